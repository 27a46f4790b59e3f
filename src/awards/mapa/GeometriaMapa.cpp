/*
 * Turns grid squares, locators and the corner texts of a map description into degrees, and
 * projects degrees onto a picture and back. A description passes from ObtieneMapaExterno through
 * LeerFicheroInfo and LeerInfo to SeparaLatitudLongitud, which hands each half to
 * ConvertirGradosInfo and from there to ConvertirASingle. North and east are positive, south and
 * west negative. VistaMapa needs its four edges filled in first, then Escalas, and only then the
 * projections, which all work from those stored scales.
 */
#include "awards/mapa/GeometriaMapa.h"

#include <QFile>
#include <QIODevice>
#include <cmath>

#include "platform/files/ProgramFolder.h"

namespace bv::diplomas {

namespace {

// Past the end of the text the result is -1, which stays negative after the caller subtracts 65 or
// 48, so a locator that is too short fails the range checks.
int Codigo(const QString& t, int i) {
    return i < t.size() ? int(t.at(i).unicode()) : -1;
}

// Whole digits only; an empty text is 0.
bool Entero(const QString& t, float& valor) {
    // isDigit alone also accepts digits of other scripts; the limit of 127 leaves 0 to 9, so
    // signs, spaces and exponents are refused too.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return false;
    valor = t.isEmpty() ? 0.0f : float(t.toDouble());
    return true;
}

// At most four digits after the separator, as a fraction.
bool Fraccion(const QString& t, float& valor) {
    // Further digits are cut off, not rounded, and are not checked either. The divisor follows the
    // digits kept: "05" is 5 / 100, and an empty text is 0 / 1.
    const QString cifras = t.left(4);
    float n = 0;
    if (!Entero(cifras, n)) return false;
    valor = n / float(std::pow(10.0, cifras.size()));
    return true;
}

QString SinFinDeLinea(QByteArray linea) {
    while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
    return QString::fromLatin1(linea);
}

}  // namespace

// Works in minutes from 180 west and 90 south: a field is 1200 by 600 minutes, a square 120 by 60.
// For "IN80" the longitude is 8 * 1200 + 8 * 120 - 10800 = -240 minutes, or -4 degrees. Characters
// after the fourth are ignored.
bool CalculaGradosCuadricula(const QString& qraLocator, float& lgLocator, float& ltLocator) {
    const int a = Codigo(qraLocator, 0) - 65;
    if (a < 0 || a > 18) return false;
    lgLocator = float(a) * 1200.0f;
    const int b = Codigo(qraLocator, 2) - 48;
    if (b < 0 || b > 9) return false;
    lgLocator = (float(b) * 120.0f + lgLocator - 10800.0f) / 60.0f;
    const int c = Codigo(qraLocator, 1) - 65;
    if (c < 0 || c > 18) return false;
    ltLocator = float(c) * 600.0f;
    const int d = Codigo(qraLocator, 3) - 48;
    if (d < 0 || d > 9) return false;
    ltLocator = (float(d) * 60.0f + ltLocator - 5400.0f) / 60.0f;
    return true;
}

// Each step takes the whole cells and carries the remainder to the next finer one. Longitude
// -13320 seconds becomes 10578 minutes: field 8, square 8, 18 minutes left, subsquare 3. With
// latitude 145440 the result is "IN80DJ".
void CalculaQraLocator(QString& qraLocator, float segundosLg, float segundosLt) {
    float m = segundosLg / 60.0f + 10800.0f;
    const float f = std::floor(m / 1200.0f);
    float r = m - f * 1200.0f;
    const float s = std::floor(r / 120.0f);
    r = r - s * 120.0f;
    const float ss = std::floor(r / 5.0f);
    float n = segundosLt / 60.0f + 5400.0f;
    const float g = std::floor(n / 600.0f);
    float q = n - g * 600.0f;
    const float t = std::floor(q / 60.0f);
    // Latitude subsquares are 2.5 minutes high, so the remainder is scaled by ten and divided by
    // 25: 24 minutes give 240 / 25, cell 9.
    q = (q - t * 60.0f) * 10.0f;
    const float tt = std::floor(q / 25.0f);
    qraLocator.clear();
    for (const auto& [valor, base] : {std::pair{f, 65}, {g, 65}, {s, 48}, {t, 48}, {ss, 65}, {tt, 65}})
        qraLocator += QChar(char16_t(base + int(valor)));
}

// The sign is taken off first because Entero accepts digits only, and is put back on the sum, so
// "-12,5" gives -(12 + 0.5). An empty text reads as 0 and succeeds; callers that need a value must
// check for one themselves.
bool ConvertirASingle(const QString& alfa, float& numerico) {
    QString texto = alfa;
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo) texto.remove(0, 1);
    // After a comma only its (at most four) digits are looked at further.
    QString entera = texto, mirado = texto, cifras;
    const int coma = texto.indexOf(QLatin1Char(','));
    if (coma >= 0) {
        entera = texto.left(coma);
        mirado = cifras = texto.mid(coma + 1).left(4);
    }
    const int punto = mirado.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        entera = mirado.left(punto);
        cifras = mirado.mid(punto + 1);
    }
    float entero = 0, fraccion = 0;
    if (!Entero(entera.trimmed(), entero) || !Fraccion(cifras, fraccion)) return false;
    numerico = negativo ? -(entero + fraccion) : entero + fraccion;
    return true;
}

// Only the first point separates degrees from minutes, so the minutes may have a fraction of their
// own: "3.45.5W" is 3 degrees 45.5 minutes west. "43.30N" gives 43 + 30 / 60 = 43.5. The minutes
// are not limited to 59.
bool ConvertirGradosInfo(const QString& info, float& gr) {
    const int punto = info.indexOf(QLatin1Char('.'));
    if (punto < 0) return false;
    const QString grados = info.left(punto).trimmed();
    const QString resto = info.mid(punto + 1).trimmed();
    if (resto.isEmpty()) return false;
    const QChar letra = resto.back();
    bool negativo = false;
    if (letra == QLatin1Char('S') || letra == QLatin1Char('W'))
        negativo = true;
    else if (letra != QLatin1Char('N') && letra != QLatin1Char('E'))
        return false;
    float g = 0, m = 0;
    if (!ConvertirASingle(grados, g) || !ConvertirASingle(resto.chopped(1), m)) return false;
    gr = g + m / 60.0f;
    if (negativo) gr = -gr;
    return true;
}

// The first comma splits the pair, so the numbers themselves must use a point. "43.30N, 3.45W"
// does not start with a longitude, so the halves are swapped and give longitude -3.75 and latitude
// 43.5. Both outputs stay as they were on failure.
bool SeparaLatitudLongitud(const QString& linea, float& longitud, float& latitud) {
    const int coma = linea.indexOf(QLatin1Char(','));
    if (coma < 0) return false;
    QString primero = linea.left(coma).trimmed(), segundo = linea.mid(coma + 1).trimmed();
    const bool longitudPrimero =
        !primero.isEmpty() && (primero.back() == QLatin1Char('W') || primero.back() == QLatin1Char('E'));
    if (!longitudPrimero) std::swap(primero, segundo);
    float lg = 0, lt = 0;
    if (!ConvertirGradosInfo(primero, lg) || !ConvertirGradosInfo(segundo, lt)) return false;
    longitud = lg;
    latitud = lt;
    return true;
}

bool LeerInfo(QIODevice& fichero, float& x1, float& y1, float& x2, float& y2) {
    // An empty file, or one of a single line, describes nothing.
    if (fichero.atEnd()) return false;
    const QString linea1 = SinFinDeLinea(fichero.readLine());
    if (fichero.atEnd()) return false;
    const QString linea2 = SinFinDeLinea(fichero.readLine());
    // Both lines are read into locals so that a bad second line does not leave the caller with
    // half a map.
    float a = 0, b = 0, c = 0, d = 0;
    if (!SeparaLatitudLongitud(linea1, a, b) || !SeparaLatitudLongitud(linea2, c, d)) return false;
    x1 = a;
    y1 = b;
    x2 = c;
    y2 = d;
    return true;
}

bool LeerFicheroInfo(const QString& fichero, float& x1, float& y1, float& x2, float& y2) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return LeerInfo(f, x1, y1, x2, y2);
}

bool ObtieneMapaExterno(const QString& mapa, float& x1, float& y1, float& x2, float& y2, QString& formato) {
    const QString info = files::resolve(mapa + QStringLiteral(".inf"));
    if (!files::exists(info)) return false;
    float a = 0, b = 0, c = 0, d = 0;
    if (!LeerFicheroInfo(info, a, b, c, d)) return false;
    // The order of the extensions decides which image wins when several exist. The corners are
    // handed over only together with an image, so a failed call changes none of the outputs.
    for (const char* extension : {".gif", ".jpg", ".bmp"}) {
        const QString imagen = files::resolve(mapa + QString::fromLatin1(extension));
        if (!files::exists(imagen) || files::size(imagen) < 0) continue;
        x1 = a;
        y1 = b;
        x2 = c;
        y2 = d;
        formato = imagen;
        return true;
    }
    return false;
}

// From 170 to -170 the span is -340 + 360 = 20 degrees, so a picture 12000 twips wide gets 12000 /
// (20 * 60) = 10 twips per minute. Equal edges count as the full circle. The top latitude must be
// greater than the bottom one for a positive vertical scale.
void VistaMapa::Escalas(float anchoTwips, float altoTwips) {
    float tramo = MapaLgX2 - MapaLgX1;
    if (MapaLgX1 >= MapaLgX2) tramo += 360.0f;
    EscalaX = anchoTwips / (tramo * 60.0f);
    EscalaY = altoTwips / ((MapaLtY1 - MapaLtY2) * 60.0f);
}

// On a map that crosses 180 degrees, points on both sides must land to the right of the left edge.
// With that edge at 170, longitude -175 gives -345 + 360 = 15 degrees, while 175 gives 365,
// brought back to 5. Points outside the map are not clipped.
float VistaMapa::X(float longitud) const {
    float d = longitud - MapaLgX1;
    if (MapaLgX2 < MapaLgX1) d += 360.0f;
    if (d > 360.0f) d -= 360.0f;
    return d * 60.0f * EscalaX;
}

float VistaMapa::Y(float latitud) const {
    return (MapaLtY1 - latitud) * 60.0f * EscalaY;
}

// Undoes X, so the scale must not be zero; Vacia tells. With the left edge at 170 and 10 twips per
// minute, x = 9000 gives 185, which wraps to -175.
float VistaMapa::Longitud(float x) const {
    float l = x / (EscalaX * 60.0f) + MapaLgX1;
    if (l > 180.0f) l -= 360.0f;
    return l;
}

float VistaMapa::Latitud(float y) const {
    return MapaLtY1 - y / (EscalaY * 60.0f);
}

}  // namespace bv::diplomas
