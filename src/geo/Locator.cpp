#include "geo/Locator.h"

#include <cmath>

#include "platform/ui/MessageBox.h"

namespace bv::geo {

namespace {

constexpr float kPi = 3.141592f;  // the value every stored distance was computed with

float Suelo(float v) {
    return std::floor(v);
}

QString TextoDe(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

}  // namespace

void ConvierteCoordenadasEnLocator(QString& locator, float longitud, float latitud) {
    float m = longitud / 60.0f + 10800.0f;
    const float f = Suelo(m / 1200.0f);
    m = m - f * 1200.0f;
    const float s = Suelo(m / 120.0f);
    m = m - s * 120.0f;
    const float u = Suelo(m / 5.0f);
    float n = latitud / 60.0f + 5400.0f;
    const float g = Suelo(n / 600.0f);
    n = n - g * 600.0f;
    const float t = Suelo(n / 60.0f);
    n = (n - t * 60.0f) * 10.0f;
    const float v = Suelo(n / 25.0f);
    locator.clear();
    for (const auto& [valor, base] : {std::pair{f, 'A'}, {g, 'A'}, {s, '0'}, {t, '0'}, {u, 'A'}, {v, 'A'}})
        locator += QChar(char16_t(int(base) + int(valor)));
}

bool ConvierteLocatorEnCoordenadas(const QVariant& valor, float& longitud, float& latitud) {
    QString t = TextoDe(valor);
    if (t.size() < 6) t += QStringLiteral("LL");
    if (t.size() != 6) return false;
    auto codigo = [&](int i, char base, int maximo, int& v) {
        v = int(t.at(i).unicode()) - base;
        return v >= 0 && v <= maximo;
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

void ConvierteLocatorEnSegundos(const QString& locator, float& longitud, float& latitud) {
    auto c = [&](int i) { return i < locator.size() ? float(locator.at(i).unicode()) : 0.0f; };
    longitud = ((c(0) - 65.0f) * 1200.0f + (c(2) - 48.0f) * 120.0f + (c(4) - 65.0f) * 5.0f - 10800.0f) * 60.0f;
    latitud = ((c(1) - 65.0f) * 600.0f + (c(3) - 48.0f) * 60.0f + (c(5) - 65.0f) * 2.5f - 5400.0f) * 60.0f + 150.0f;
}

void CalculaDistanciaRumbo(float longitudA, float latitudA, float longitudB, float latitudB, float& distancia,
                           float& rumbo) {
    const float dLat = (latitudA - latitudB) / 3600.0f;
    const float dLon = (longitudA - longitudB) / 3600.0f;
    const float k = kPi / 180.0f;
    const float coLatA = 90.0f - latitudA / 3600.0f;
    const float coLatB = 90.0f - latitudB / 3600.0f;
    const float cosB = float(std::cos(double(k * coLatB)));
    const float sinB = float(std::sin(double(k * coLatB)));
    const float cosA = float(std::cos(double(k * coLatA)));
    const float sinA = float(std::sin(double(k * coLatA)));
    const float cd = float(std::cos(double(std::fabs(dLon * k))));
    const float x = sinA * sinB * cd + cosA * cosB;
    const float s = float(std::sqrt(double(std::fabs(1.0f - x * x))));
    // Exactly 90 degrees of arc apart: the quotient has no value, the angle does.
    const double angulo = x == 0.0f ? double(kPi) / 2.0 : std::atan(double(s) / double(x));
    float km = float(std::floor(angulo * (180.0 / double(kPi)) * 111.2));
    if (km < 0.0f) km += 20000.0f;
    distancia = km;

    float r;
    if (dLon == 0.0f) {
        r = dLat == 0.0f ? 0.0f : dLat < 0.0f ? 360.0f : 180.0f;
    } else {
        const float m = sinA * s;
        float c = (cosB - cosA * x) / (m == 0.0f ? 1e-8f : m);
        const float s2 = float(std::sqrt(double(std::fabs(1.0f - c * c))));
        if (c == 0.0f) c = 1e-8f;
        const float w = float(std::atan(double(s2) / double(c)) * 180.0 / double(kPi));
        if (dLon < 0.0f)
            r = w >= 0.0f ? w : w + 180.0f;
        else
            r = w > 0.0f ? 360.0f - w : 180.0f - w;
    }
    if (r == 0.0f) r = 360.0f;
    rumbo = r;
}

bool CalculaQrbLocators(const QVariant& enviado, const QVariant& recibido, float& distancia, qint16& campo) {
    const QString titulo = QStringLiteral("VERIFICAR QRA LOCATOR");
    float lonS = 0, latS = 0, lonR = 0, latR = 0;
    if (TextoDe(enviado).isEmpty()) {
        distancia = 0;
        return true;
    }
    if (!ConvierteLocatorEnCoordenadas(enviado, lonS, latS)) {
        ui::msgBox(QStringLiteral("ERROR en QRA LOCATOR ENVIADO"), ui::Buttons::Ok, ui::Icon::Critical,
                   titulo);
        campo = 22;
        return false;
    }
    if (TextoDe(recibido).isEmpty()) {
        distancia = 0;
        return true;
    }
    if (!ConvierteLocatorEnCoordenadas(recibido, lonR, latR)) {
        ui::msgBox(QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL"), ui::Buttons::Ok,
                   ui::Icon::Critical, titulo);
        campo = 19;
        return false;
    }
    float rumbo = 0;
    CalculaDistanciaRumbo(lonR, latR, lonS, latS, distancia, rumbo);
    return true;
}

bool ConviertePosicionTexto(const QString& latitud, const QString& longitud, float& longitudSegundos,
                            float& latitudSegundos) {
    auto lee = [](QString t, float& grados) {
        t = t.trimmed();
        if (t.isEmpty()) return false;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        grados = t.toFloat(&ok);
        return ok;
    };
    float lat = 0, lon = 0;
    if (!lee(latitud, lat) || !lee(longitud, lon)) return false;
    longitudSegundos = lon * 3600.0f;
    latitudSegundos = lat * 3600.0f;
    return true;
}

}  // namespace bv::geo
