/*
 * Creates the application object, names it Zudevivo and returns EjecutaZudevivo's result as exit
 * code.
 */
#include "awards/diploma/FZudevivo.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zudevivo"));
    return bv::diplomas::EjecutaZudevivo(app);
}
