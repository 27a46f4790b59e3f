#pragma once

// Filling a benchmark's files straight through SQLite, for the hundreds of
// thousands of rows no test of speed should wait for: a statement run, an
// insert prepared or stepped, the program ending with the engine's message
// when any fails.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace bv::bench {

inline void Ejecuta(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

inline sqlite3_stmt* Prepara(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
        std::exit(1);
    }
    return st;
}

inline void Paso(sqlite3* h, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    sqlite3_reset(st);
}

}  // namespace bv::bench
