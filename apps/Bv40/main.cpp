#include <QApplication>

#include "shell/Arranque.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivante"));
    return bv::shell::EjecutaBv40(app);
}
