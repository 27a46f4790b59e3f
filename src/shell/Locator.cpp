#include "shell/Locator.h"

namespace bv::shell {

bool ConvierteLocatorEnCoordenadas(const QString& locator, float& longitud, float& latitud) {
    QString t = locator;
    if (t.size() < 6) t += QStringLiteral("LL");
    if (t.size() != 6) return false;
    auto codigo = [&](int i, char base, int maximo, int& valor) {
        valor = t.at(i).unicode() - base;
        return valor >= 0 && valor <= maximo;
    };
    int a, b, d, e, h, l;
    if (!codigo(0, 'A', 18, a)) return false;
    longitud = float(a * 1200);
    if (!codigo(2, '0', 9, b)) return false;
    longitud = longitud + float(b * 120);
    if (!codigo(4, 'A', 23, d)) return false;
    longitud = (float(d * 5) + longitud - 10800.0f) * 60.0f + 150.0f;
    if (!codigo(1, 'A', 18, e)) return false;
    latitud = float(e * 600);
    if (!codigo(3, '0', 9, h)) return false;
    latitud = latitud + float(h * 60);
    if (!codigo(5, 'A', 23, l)) return false;
    latitud = (float(l) * 2.5f + latitud - 5400.0f) * 60.0f + 75.0f;
    return true;
}

}  // namespace bv::shell
