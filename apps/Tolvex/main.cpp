/*
 * Creates the application object, names it Tolvex and returns EjecutaTolvex's result as exit code.
 */
#include "importers/Tolvex.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    return bv::importadores::EjecutaTolvex(app);
}
