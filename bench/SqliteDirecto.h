#pragma once

// Filling a benchmark's files straight through SQLite, for the hundreds of
// thousands of rows no test of speed should wait for: a statement run, an
// insert prepared or stepped, the program ending with the engine's message
// when any fails.

#include <sqlite3.h>

#include <QByteArray>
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

// `qsos` QSOs numbered 1.. in the LibroRidedir table of a logbook, each with
// a callsign of its own, in one transaction.
inline void LlenaLibroRidedir(sqlite3* h, int qsos) {
    Ejecuta(h, "BEGIN");
    sqlite3_stmt* st =
        Prepara(h,
                "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                "QsoVia, RsEnviado, RsRecibido, IndicativoPropio, QraLocatorEnviado, "
                "QraLocatorRecibido) VALUES (?, '2020-01-01T00:00:00', '12:00', ?, '14', 'SSB', "
                "'N', '59', '59', 'EA4ZZZ', 'IN80DO', 'JN11CJ')");
    for (int i = 1; i <= qsos; ++i) {
        const QByteArray indicativo = "EA4" + QByteArray::number(i, 36).toUpper();
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
        Paso(h, st);
    }
    sqlite3_finalize(st);
    Ejecuta(h, "COMMIT");
}

}  // namespace bv::bench
