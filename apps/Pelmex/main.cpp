/*
 * Creates the application object, names it Pelmex and returns EjecutaPelmex's result as exit code.
 */
#include "importers/Sarmex.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmex"));
    return bv::importadores::EjecutaPelmex(app);
}
