/*
 * Starts the BvDxNet program: EjecutaBvDxNet runs it and gives the exit code.
 */
#include "dxnet/BvDxNet.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BvDxNet"));
    return bv::clientedx::EjecutaBvDxNet(app);
}
