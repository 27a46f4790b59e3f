#include <QApplication>

#include "Bv40/RegistraVentanas.h"
#include "shell/Arranque.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivante"));
    bv::bv40::RegistraVentanas();
    return bv::shell::EjecutaBv40(app);
}
