// Adds reference rows to an awards database in a loop, as Bv40 does when it
// stores QSOs, while the test runs the awards program on the same file.
// Arguments: the database path, the number of rows; optionally the award
// number, "renombra" and the logbook path, and then each round also gives
// the reference added in the round before a new entity name, in the award's
// list and in the logbook's QSOs, as Bv40 does when a QSO brings one. Exit
// code 0 when every write went in; the first error on stderr otherwise.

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
    const bool renombra = args.size() > 5 && args[4] == QLatin1String("renombra");
    std::shared_ptr<bv::db::Database> libro;
    std::fputs("empieza\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < filas; ++i) {
        try {
            bv::qso::AltaReferenciaValida(args[1], QStringLiteral("TST-%1").arg(i), QStringLiteral("Entidad"), numero);
            if (renombra && i > 0) {
                if (!libro) libro = bv::db::Database::open(args[5]);
                bv::qso::CambiaEntidadReferencia(args[1], *libro, QStringLiteral("TST-%1").arg(i - 1),
                                                 QStringLiteral("Nueva %1").arg(i - 1), numero);
            }
        } catch (const bv::db::DbError& error) {
            std::fprintf(stderr, "fila %d: %s\n", i, error.message().toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
