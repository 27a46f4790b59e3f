/*
 * SQL functions that number rows and add up values while a statement runs, leaving their state in
 * the RunningValues object active on the thread. Constructing the object makes it active and
 * destroying it brings back the one before, so objects must end in reverse order of creation, on
 * the thread that steps the statement. The results come with flags for possible ties, overflow and
 * values that are not integers, which the functions set and never clear. With no object active
 * they return NULL.
 */
#include "platform/db/RunningValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "platform/db/DbInternal.h"

namespace bv::db {

namespace {

thread_local RunningValues* tActive = nullptr;

// Ignores case for ASCII letters only: "Ab" matches "aB", while bytes outside A-Z and a-z must be
// identical. `largo` counts bytes, not characters.
bool mismoTexto(const std::string& antes, const unsigned char* texto, int largo) {
    if (int(antes.size()) != largo) return false;
    for (int i = 0; i < largo; ++i) {
        unsigned char a = static_cast<unsigned char>(antes[size_t(i)]), b = texto[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
        if (a != b) return false;
    }
    return true;
}

// Whether `v` may equal the key kept, as IS compares them (leaning to yes).
bool igual(const RunningValues::Key& k, sqlite3_value* v) {
    const int tipo = sqlite3_value_type(v);
    if (k.kind == SQLITE_NULL || tipo == SQLITE_NULL) return k.kind == tipo;
    if (k.kind != tipo) return true;  // affinity may make them equal
    switch (tipo) {
        case SQLITE_INTEGER:
            return k.integer == sqlite3_value_int64(v);
        case SQLITE_FLOAT:
            return k.real == sqlite3_value_double(v);
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_value_text(v);
            return mismoTexto(k.bytes, t, sqlite3_value_bytes(v));
        }
        default: {
            // The size is asked for after the pointer, as SQLite advises, and an empty blob gives
            // a null pointer, hence the test of n before memcmp.
            const void* b = sqlite3_value_blob(v);
            const int n = sqlite3_value_bytes(v);
            return int(k.bytes.size()) == n && (n == 0 || std::memcmp(k.bytes.data(), b, size_t(n)) == 0);
        }
    }
}

// Copies the content, because SQLite's argument values do not outlive the call. Only the member
// that matches `kind` is current; the others may hold an earlier row's data.
void guarda(RunningValues::Key& k, sqlite3_value* v) {
    k.kind = sqlite3_value_type(v);
    switch (k.kind) {
        case SQLITE_INTEGER:
            k.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            k.real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT: {
            const unsigned char* t = sqlite3_value_text(v);
            k.bytes.assign(reinterpret_cast<const char*>(t), size_t(sqlite3_value_bytes(v)));
            break;
        }
        case SQLITE_BLOB: {
            const void* b = sqlite3_value_blob(v);
            k.bytes.assign(static_cast<const char*>(b), size_t(sqlite3_value_bytes(v)));
            break;
        }
        default:
            break;
    }
}

void runNumber(sqlite3_context* context, int argc, sqlite3_value** argv) {
    RunningValues* r = tActive;
    if (!r) return sqlite3_result_null(context);
    // A tie needs a previous row with as many keys. Only neighbouring rows are compared, so equal
    // keys must arrive together to be noticed; without arguments, each row after the first counts
    // as a tie.
    bool empate = r->rows > 0 && int(r->keys.size()) == argc;
    r->keys.resize(size_t(argc));
    for (int i = 0; i < argc; ++i) {
        if (empate) empate = igual(r->keys[size_t(i)], argv[i]);
        // Stored even once a difference is found, since the next row is compared with all the keys
        // of this one.
        guarda(r->keys[size_t(i)], argv[i]);
    }
    if (empate) r->mayTie = true;
    sqlite3_result_int64(context, ++r->rows);
}

void suma(RunningValues& r, qint64& a, qint64 v) {
    // The wrapped result is still stored in `a`, so the totals mean nothing once `overflow` is
    // set.
    if (__builtin_add_overflow(a, v, &a)) r.overflow = true;
}

void runTotal(sqlite3_context* context, int, sqlite3_value** argv) {
    RunningValues* r = tActive;
    if (!r) return sqlite3_result_null(context);
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_INTEGER)
        suma(*r, r->total, sqlite3_value_int64(argv[0]));
    else if (tipo != SQLITE_NULL)
        r->notInteger = true;
    // Taken after the addition: from a total of 0, the values 5, -8 and 4 give 5, -3 and 1, and
    // the range widens to take in -3 and 5.
    r->lowestTotal = std::min(r->lowestTotal, r->total);
    r->highestTotal = std::max(r->highestTotal, r->total);
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL && sqlite3_value_int64(argv[1]) != 0) ++r->counted;
    sqlite3_result_int64(context, r->total);
}

void runSum(sqlite3_context* context, int, sqlite3_value** argv) {
    RunningValues* r = tActive;
    if (!r) return sqlite3_result_null(context);
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_INTEGER) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        suma(*r, r->sum, v);
        // The lowest qint64 has no positive counterpart, so negating it would itself overflow.
        if (v == std::numeric_limits<qint64>::min())
            r->overflow = true;
        else
            suma(*r, r->absSum, v < 0 ? -v : v);
    } else if (tipo != SQLITE_NULL) {
        r->notInteger = true;
    }
    // The argument is handed back unchanged, so the call can wrap a column without altering what
    // the statement yields.
    sqlite3_result_value(context, argv[0]);
}

}  // namespace

RunningValues::RunningValues() : outer_(tActive) {
    tActive = this;
}

RunningValues::~RunningValues() {
    tActive = outer_;
}

void detail::addRunningValues(sqlite3* db) {
    // Not declared deterministic, as each result depends on the rows before it. SQLITE_DIRECTONLY
    // keeps the functions out of triggers and views.
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    sqlite3_create_function_v2(db, "run_number", -1, flags, nullptr, runNumber, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "run_total", 2, flags, nullptr, runTotal, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "run_sum", 1, flags, nullptr, runSum, nullptr, nullptr, nullptr);
}

}  // namespace bv::db
