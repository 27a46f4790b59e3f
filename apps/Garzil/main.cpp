/*
 * Starts the Garzil program from the update code: EjecutaGarzil gives the exit code.
 */
#include "platform/ui/Aplicacion.h"
#include "update/frmMain.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Garzil"));
    return bv::actualizacion::EjecutaGarzil(app);
}
