/*
 * Runs the InstBvVer window as a dialog if Carga() succeeds, and exits with 0 in either case.
 */
#include "platform/ui/Aplicacion.h"
#include "update/FInstBvVer.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("InstBvVer"));
    bv::actualizacion::FInstBvVer ventana;
    if (!ventana.Carga()) return 0;
    ventana.show();
    ventana.raise();
    ventana.activateWindow();
    ventana.exec();
    return 0;
}
