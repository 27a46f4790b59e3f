#include "platform/ui/Aplicacion.h"
#include "shell/Arranque.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivante"));
    return bv::shell::EjecutaBv40(app);
}
