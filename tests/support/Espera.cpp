#include "support/Espera.h"

#include <QEventLoop>
#include <QTimer>

namespace bv::test {

bool EsperaCondicion(const std::function<bool()>& hecho, int plazoMs) {
    if (hecho()) return true;
    QEventLoop bucle;
    QTimer comprueba;
    QObject::connect(&comprueba, &QTimer::timeout, &bucle, [&] {
        if (hecho()) bucle.quit();
    });
    QTimer::singleShot(plazoMs, &bucle, &QEventLoop::quit);
    comprueba.start(5);
    bucle.exec();
    return hecho();
}

}  // namespace bv::test
