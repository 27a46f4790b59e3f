#pragma once

// Filling a benchmark's files straight through SQLite, for the hundreds of
// thousands of rows no test of speed should wait for: a statement run or a
// prepared insert stepped, the program ending with the engine's message when
// either fails.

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

inline void Paso(sqlite3* h, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    sqlite3_reset(st);
}

}  // namespace bv::bench
