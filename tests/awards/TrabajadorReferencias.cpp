// Adds reference rows to an awards database in a loop, as Bv40 does when it
// stores QSOs, while the test starts the awards program on the same file.
// Arguments: the database path, the number of rows. Exit code 0 when every
// row went in; the first error on stderr otherwise.

#include <QCoreApplication>
#include <cstdio>

#include "platform/db/Database.h"
#include "qso/nucleo/ReferenciasDiploma.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const int filas = args[2].toInt();
    std::fputs("empieza\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < filas; ++i) {
        try {
            bv::qso::AltaReferenciaValida(args[1], QStringLiteral("TST-%1").arg(i), QStringLiteral("Entidad"), 7);
        } catch (const bv::db::DbError& error) {
            std::fprintf(stderr, "fila %d: %s\n", i, error.message().toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
