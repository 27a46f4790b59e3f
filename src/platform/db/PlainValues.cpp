/*
 * Two SQL functions that test and format values inside the engine, registered on a connection by
 * addPlainValues(). plain_values takes kind and value pairs and stops at the first that llano()
 * turns down; plain_serial writes an integer's digits itself. Both keep no state between calls.
 */
#include "platform/db/PlainValues.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/db/DbInternal.h"

namespace bv::db {

namespace {

// The characters length() counts: up to the first NUL, a lead byte with
// the continuation bytes after it, any other byte alone.
sqlite3_int64 caracteres(const unsigned char* z, int bytes) {
    sqlite3_int64 n = 0;
    const unsigned char* fin = z + bytes;
    while (z < fin && *z) {
        ++n;
        if (*z++ >= 0xC0)
            while (z < fin && (*z & 0xC0) == 0x80) ++z;
    }
    return n;
}

bool llano(int clase, sqlite3_value* v) {
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL) return true;
    switch (clase) {
        case kPlainInteger32: {
            if (tipo != SQLITE_INTEGER) return false;
            const sqlite3_int64 x = sqlite3_value_int64(v);
            return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
        }
        case kPlainWholeSingle: {
            constexpr double kLimite = 16777216;
            if (tipo == SQLITE_INTEGER) {
                const sqlite3_int64 x = sqlite3_value_int64(v);
                return x >= -sqlite3_int64(kLimite) && x <= sqlite3_int64(kLimite);
            }
            if (tipo != SQLITE_FLOAT) return false;
            const double x = sqlite3_value_double(v);
            return std::fabs(x) <= kLimite && x == std::trunc(x);
        }
        case kPlainSerial:
            if (tipo == SQLITE_TEXT) return sqlite3_value_bytes(v) == 0;
            // The lowest integer has no positive counterpart, so plainSerial() could not negate
            // it.
            return tipo == SQLITE_INTEGER &&
                   sqlite3_value_int64(v) != std::numeric_limits<sqlite3_int64>::min();
        default: {
            if (tipo != SQLITE_TEXT) return false;
            if (clase <= 0) return true;
            // The text is asked for before its length, so that the length is that of the UTF-8
            // form.
            const unsigned char* t = sqlite3_value_text(v);
            const int bytes = sqlite3_value_bytes(v);
            // Each UTF-16 unit needs at least one byte, and a character at most two units, so
            // either test is enough. For 10, five three-byte characters pass (5 * 2), but six
            // two-byte ones do not, though they take six units.
            return bytes <= clase || caracteres(t, bytes) * 2 <= clase;
        }
    }
}

void plainValues(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i + 1 < argc; i += 2)
        if (!llano(sqlite3_value_int(argv[i]), argv[i + 1])) return sqlite3_result_int(context, 0);
    // A kind left without its value gives 0; no arguments at all give 1.
    sqlite3_result_int(context, argc % 2 == 0 ? 1 : 0);
}

void plainSerial(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL || (tipo == SQLITE_TEXT && sqlite3_value_bytes(v) == 0))
        return sqlite3_result_text(context, "", 0, SQLITE_STATIC);
    if (tipo != SQLITE_INTEGER) return sqlite3_result_null(context);
    const sqlite3_int64 x = sqlite3_value_int64(v);
    if (x == 0) return sqlite3_result_text(context, "", 0, SQLITE_STATIC);
    if (x == std::numeric_limits<sqlite3_int64>::min()) return sqlite3_result_null(context);
    char cifras[24];
    char* const fin = cifras + sizeof cifras;
    char* p = fin;
    // Digits are written from the end back, with zeros up to four: 42 gives "0042", -12345 gives
    // "12345".
    for (sqlite3_uint64 a = sqlite3_uint64(x < 0 ? -x : x); a != 0 || fin - p < 4; a /= 10)
        *--p = char('0' + a % 10);
    const sqlite3_int64 tamano = sqlite3_value_int64(argv[1]);
    // The cut keeps the leading digits: 12345 with size 3 gives "123".
    const int largo = int(tamano > 0 && tamano < fin - p ? tamano : fin - p);
    // The digits live on the stack, so the engine must take its own copy.
    sqlite3_result_text(context, p, largo, SQLITE_TRANSIENT);
}

}  // namespace

void detail::addPlainValues(sqlite3* db) {
    sqlite3_create_function_v2(db, "plain_values", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY | SQLITE_DETERMINISTIC,
                               nullptr, plainValues, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "plain_serial", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY | SQLITE_DETERMINISTIC,
                               nullptr, plainSerial, nullptr, nullptr, nullptr);
}

}  // namespace bv::db
