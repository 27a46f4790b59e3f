/*
 * Creates the application object, registers the windows and then hands control to EjecutaBv40,
 * whose result is the exit code.
 */
#include "Bv40/RegistraVentanas.h"
#include "platform/ui/Aplicacion.h"
#include "shell/ventana/Arranque.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivante"));
    bv::bv40::RegistraVentanas();
    return bv::shell::EjecutaBv40(app);
}
