/*
 * Builds the data that contest benchmarks run on, and opens and closes the window that reads it.
 * The base constructor puts the shipped files in place first, since the derived one then opens two
 * databases by path and fills them. A missing template or a QSO that fails to insert ends the
 * process, so no benchmark times a half-filled logbook. Windows share both databases and the
 * global contest state, which each opening rewrites.
 */
#include "LibroConcursoBench.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <cstdlib>

#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "schema/Plantillas.h"

namespace bv::bench {

CarpetaBench::CarpetaBench(std::initializer_list<const char*> otros) {
    bool instalados = schema::InstalaBasesDistribuidas().isEmpty() &&
                      schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseEstaciones));
    for (const char* fichero : otros)
        instalados = instalados && schema::InstalaFicheroDistribuido(QString::fromLatin1(fichero));
    if (!instalados) {
        std::fprintf(stderr, "no se encuentran las plantillas\n");
        std::exit(1);
    }
}

void Ejecuta(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

void InsertaQsos(db::Database& libro, const char* sql, int n,
                 const std::function<void(sqlite3_stmt*, int)>& enlaza) {
    sqlite3* h = libro.handle();
    // One transaction for all n rows; otherwise SQLite would commit after each insert.
    Ejecuta(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
        std::exit(1);
    }
    for (int q = 1; q <= n; ++q) {
        enlaza(st, q);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        // SQLite refuses new bindings on a stepped statement until it is reset. The reset keeps
        // the old values, so enlaza has to bind whatever changes.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Ejecuta(h, "COMMIT");
}

LibroConcursoBench::LibroConcursoBench() {
    concursos = db::Database::open(carpeta.file(QStringLiteral("Concurso.Mdb")));
    concursos->execute(
        QStringLiteral("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion, Numeral) "
                       "VALUES (1, 'BENCH', '2024', 0)"));
    libro = db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
    InsertaQsos(
        *libro,
        "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
        "QsoVia, Concurso, Edicion, NumeralEnviado, IndicativoPropio) VALUES (?, "
        "'2024-05-01T00:00:00', '12:00', ?, '14', 'SSB', 'N', ?, '2024', ?, 'EA4ZZ')",
        kQsosLibro, [](sqlite3_stmt* st, int q) {
            // 250000 / 10000 = 25, so QSO 50 is in BENCH and QSO 51 in OTRO 11. All rows carry
            // edition 2024, so only the name tells them apart.
            const bool edicion = q % (kQsosLibro / kQsosEdicion) == 0;
            const QByteArray concurso = edicion ? QByteArray("BENCH") : "OTRO " + QByteArray::number(q % 40);
            const QByteArray indicativo = "EA1" + QByteArray::number(q);
            sqlite3_bind_int(st, 1, q);
            // SQLITE_TRANSIENT makes SQLite copy the bytes: the arrays die when the lambda
            // returns, before the row is stepped.
            sqlite3_bind_text(st, 2, indicativo.constData(), int(indicativo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, concurso.constData(), int(concurso.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, q);
        });
}

concursos::FLogConcurso* AbreVentanaConcurso(LibroConcursoBench& datos,
                                             std::initializer_list<std::pair<int, const char*>> ajustes) {
    concursos::EstadoConcursos& e = concursos::Concursos();
    // Clears the slots that an earlier window left in the shared state.
    e.ValoresConcursoActivo = {};
    for (const auto& [slot, valor] : ajustes)
        e.ValoresConcursoActivo[size_t(slot)] = QString::fromLatin1(valor);
    e.IndiceVentanaConcurso = 0;
    e.NombreVentanaConcurso = QStringLiteral("FLogConcurso");
    e.VentanaConcursoAbierta[0] = true;
    concursos::ContextoLogConcurso c;
    c.Libro = datos.libro;
    c.Concursos = datos.concursos;
    c.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    c.Grabacion.Entorno = {c.IndicativoEstacionBase, datos.carpeta.file(QStringLiteral("Vortana.Mdb")),
                           datos.carpeta.file(QStringLiteral("Zudevivo.Mdb"))};
    auto* f = new concursos::FLogConcurso(std::move(c));
    QEvent activa(QEvent::WindowActivate);
    // Delivered at once, without an event loop, so the activation is handled before the caller
    // gets the window.
    QApplication::sendEvent(f, &activa);
    return f;
}

void CierraVentanaConcurso(concursos::FLogConcurso* f) {
    // Turns null if closing destroys the window, at once or through the deferred delete flushed
    // below; the last delete then does nothing, and otherwise frees it.
    QPointer<concursos::FLogConcurso> p(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete p.data();
}

}  // namespace bv::bench
