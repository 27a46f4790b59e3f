#pragma once

// Baselines: the least work a measured path must do, done straight through
// SQLite and stdio in the same run, so that an absolute target can be read
// against what this machine does at that moment.

#include <sqlite3.h>

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

#include "SqliteDirecto.h"

namespace bv::bench {

// Every row of `consulta` written to `fichero` as one line of its columns'
// text, each as "<n:len>value" (the shape of an ADIF field). Returns the rows.
inline long long LeeYEscribeFilas(sqlite3* h, const char* consulta, const char* fichero) {
    std::FILE* f = std::fopen(fichero, "wb");
    if (!f) {
        std::fprintf(stderr, "no se puede escribir %s\n", fichero);
        std::exit(1);
    }
    sqlite3_stmt* st = Prepara(h, consulta);
    const int columnas = sqlite3_column_count(st);
    long long filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columnas; ++c) {
            const unsigned char* texto = sqlite3_column_text(st, c);
            if (!texto) continue;
            const int n = sqlite3_column_bytes(st, c);
            std::fprintf(f, "<%d:%d>", c, n);
            std::fwrite(texto, 1, size_t(n), f);
        }
        std::fputs("<EOR>\n", f);
        ++filas;
    }
    sqlite3_finalize(st);
    std::fclose(f);
    return filas;
}

// Every row of `consulta` (its first column a key) read, and `cambio` run for
// it with the key and a value from the row's second column's length bound,
// all in one transaction: a pass that reads and rewrites each row once.
inline long long LeeYReescribeFilas(sqlite3* h, const char* consulta, const char* cambio) {
    Ejecuta(h, "BEGIN");
    sqlite3_stmt* lee = Prepara(h, consulta);
    sqlite3_stmt* escribe = Prepara(h, cambio);
    long long filas = 0;
    while (sqlite3_step(lee) == SQLITE_ROW) {
        sqlite3_bind_int(escribe, 1, sqlite3_column_bytes(lee, 1) % 3 + 1);
        sqlite3_bind_int64(escribe, 2, sqlite3_column_int64(lee, 0));
        Paso(h, escribe);
        ++filas;
    }
    sqlite3_finalize(lee);
    sqlite3_finalize(escribe);
    Ejecuta(h, "COMMIT");
    return filas;
}

}  // namespace bv::bench
