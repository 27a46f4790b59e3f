// Adds reference rows to an awards database in a loop, as Bv40 does when it
// stores QSOs, while the test runs the awards program on the same file.
// Arguments: the database path, the number of rows; optionally the award
// number and "renombra", and then each round also gives the reference added
// in the round before a new entity name in a write of its own, as Bv40
// writes it to the awards file when a QSO brings one. Exit code 0 when every write went in; the first error on
// stderr otherwise.

#include <QCoreApplication>
#include <cstdio>

#include "platform/db/Database.h"
#include "qso/nucleo/ReferenciasDiploma.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const int filas = args[2].toInt();
    const qint32 numero = args.size() > 3 ? args[3].toInt() : 7;
    const bool renombra = args.size() > 4 && args[4] == QLatin1String("renombra");
    std::fputs("empieza\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < filas; ++i) {
        try {
            bv::qso::AltaReferenciaValida(args[1], QStringLiteral("TST-%1").arg(i), QStringLiteral("Entidad"), numero);
            if (renombra && i > 0) {
                auto base = bv::db::Database::open(args[1]);
                bv::db::Transaction t(*base);
                base->executeRows(QStringLiteral("UPDATE RefValidas SET Entidad = ? WHERE NumeroDiploma = ? AND "
                                                 "Referencia = ?"),
                                  {QStringLiteral("Nueva %1").arg(i - 1), numero, QString::number(i - 1)});
                t.commit();
            }
        } catch (const bv::db::DbError& error) {
            std::fprintf(stderr, "fila %d: %s\n", i, error.message().toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
