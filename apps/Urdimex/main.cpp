/*
 * Creates the application object, names it Urdimex and returns EjecutaUrdimex's result as exit
 * code.
 */
#include "importers/Urdimex.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Urdimex"));
    return bv::importadores::EjecutaUrdimex(app);
}
