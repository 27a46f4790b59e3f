#include "comun/PlanBandas.h"

namespace bv::comun {

namespace {

// A segment holds (desde, hasta], or [desde, hasta] when it opens its band.
struct Segmento {
    float desde;
    float hasta;
    const char* modo;
    const char* reporte;
    bool abre;
};

// A segment of the spot table, for one band.
struct SegmentoBanda {
    const char* banda;
    Segmento segmento;
};

// The mode of a band outside its segments.
struct ModoFuera {
    const char* banda;
    const char* modo;
};

constexpr const char* kCw = "CW";
constexpr const char* kRtty = "RTTY";
constexpr const char* kLsb = "LSB";
constexpr const char* kUsb = "USB";
constexpr const char* kFm = "FM";
constexpr const char* k599 = "599";
constexpr const char* k59 = "59";

// The spot table, each band's segments in their order.
const SegmentoBanda kPlanBandas[] = {
    {"1.8", {1800, 1838, kCw, k599, true}},        {"1.8", {1838, 1842, kRtty, k599, false}},
    {"1.8", {1842, 1850, kLsb, k59, false}},       {"3.5", {3500, 3580, kCw, k599, true}},
    {"3.5", {3580, 3600, kRtty, k599, false}},     {"3.5", {3600, 3730, kLsb, k59, false}},
    {"3.5", {3730, 3740, kRtty, k599, false}},     {"3.5", {3740, 3800, kLsb, k59, false}},
    {"7", {7000, 7035, kCw, k599, true}},          {"7", {7035, 7045, kRtty, k599, false}},
    {"7", {7045, 7200, kLsb, k59, false}},         {"10", {10100, 10140, kCw, k599, true}},
    {"10", {10140, 10150, kRtty, k599, false}},    {"14", {14000, 14070, kCw, k599, true}},
    {"14", {14070, 14099, kRtty, k599, false}},    {"14", {14101, 14112, kRtty, k599, false}},
    {"14", {14112, 14350, kUsb, k59, false}},      {"18", {18068, 18100, kCw, k599, true}},
    {"18", {18100, 18109, kRtty, k599, false}},    {"18", {18111, 18168, kUsb, k59, false}},
    {"21", {21000, 21080, kCw, k599, true}},       {"21", {21080, 21120, kRtty, k599, false}},
    {"21", {21120, 21149, kCw, k599, false}},      {"21", {21151, 21450, kUsb, k59, false}},
    {"24", {24890, 24920, kCw, k599, true}},       {"24", {24920, 24929, kRtty, k599, false}},
    {"24", {24931, 24990, kUsb, k59, false}},      {"28", {28000, 28050, kCw, k599, true}},
    {"28", {28050, 28150, kRtty, k599, false}},    {"28", {28150, 28190, kCw, k599, false}},
    {"28", {28225, 29200, kUsb, k59, false}},      {"28", {29200, 29300, kRtty, k599, false}},
    {"28", {29300, 29700, kUsb, k59, false}},      {"50", {50000, 50100, kCw, k599, true}},
    {"50", {50100, 50500, kUsb, k59, false}},      {"50", {50620, 50750, kRtty, k599, false}},
    {"144", {144035, 144150, kCw, k599, true}},    {"144", {144150, 144400, kUsb, k59, false}},
    {"144", {144800, 144990, kRtty, k599, false}}, {"432", {432000, 432150, kCw, k599, true}},
    {"432", {432150, 432500, kUsb, k59, false}},
};

const ModoFuera kModosFuera[] = {
    {"1.8", kLsb}, {"3.5", kLsb}, {"7", kLsb},  {"10", kCw},  {"14", kUsb}, {"18", kUsb},
    {"21", kUsb},  {"24", kUsb},  {"28", kUsb}, {"50", kUsb}, {"144", kFm}, {"432", kFm},
};

// The radio panel's table, over every band at once, in its order.
const Segmento kPlanCat[] = {
    {1800, 1838, kCw, nullptr, true},       {1838, 1842, kRtty, nullptr, false},
    {1842, 1850, kLsb, nullptr, false},     {3500, 3580, kCw, nullptr, true},
    {3580, 3600, kRtty, nullptr, false},    {3600, 3730, kLsb, nullptr, false},
    {3730, 3740, kRtty, nullptr, false},    {3740, 3800, kLsb, nullptr, false},
    {7000, 7035, kCw, nullptr, true},       {7035, 7045, kRtty, nullptr, false},
    {7045, 7200, kLsb, nullptr, false},     {10100, 10140, kCw, nullptr, true},
    {10140, 10150, kRtty, nullptr, false},  {14000, 14070, kCw, nullptr, true},
    {14070, 14099, kRtty, nullptr, false},  {14101, 14112, kRtty, nullptr, false},
    {14112, 14350, kUsb, nullptr, false},   {18068, 18100, kCw, nullptr, true},
    {18100, 18109, kRtty, nullptr, false},  {18111, 18168, kUsb, nullptr, false},
    {21000, 21080, kCw, nullptr, true},     {21080, 21120, kRtty, nullptr, false},
    {21120, 21149, kCw, nullptr, false},    {21151, 21450, kUsb, nullptr, false},
    {24890, 24920, kCw, nullptr, true},     {24920, 24929, kRtty, nullptr, false},
    {24931, 24990, kUsb, nullptr, false},   {28000, 28050, kCw, nullptr, true},
    {28050, 28150, kRtty, nullptr, false},  {28150, 28190, kCw, nullptr, false},
    {28225, 29200, kUsb, nullptr, false},   {29200, 29300, kRtty, nullptr, false},
    {29510, 29700, kUsb, nullptr, false},   {50000, 50100, kCw, nullptr, true},
    {50100, 50500, kUsb, nullptr, false},   {50620, 50750, kRtty, nullptr, false},
    {51210, 51990, kFm, nullptr, false},    {144035, 144150, kCw, nullptr, true},
    {144150, 144400, kUsb, nullptr, false}, {144800, 144990, kRtty, nullptr, false},
    {144000, 146000, kFm, nullptr, true},   {432000, 432150, kCw, nullptr, true},
    {432150, 432500, kUsb, nullptr, false},
};

bool Contiene(const Segmento& s, float f) {
    return (s.abre ? f >= s.desde : f > s.desde) && f <= s.hasta;
}

// Digits with at most one decimal comma; anything else is no frequency.
bool LeeFrecuencia(const QString& texto, float& valor) {
    int comas = 0;
    int cifras = 0;
    for (QChar c : texto.trimmed()) {
        if (c == QLatin1Char(','))
            ++comas;
        else if (c.isDigit() && c.unicode() < 128)
            ++cifras;
        else
            return false;
    }
    if (comas > 1 || cifras == 0) return false;
    bool bien = false;
    valor = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toFloat(&bien);
    return bien;
}

}  // namespace

void ObtieneModoPorFrecuencia(const QString& banda, QString& frecuencia, QString& modo, QString& reporte) {
    modo.clear();
    const qsizetype punto = frecuencia.indexOf(QLatin1Char('.'));
    if (punto >= 0) frecuencia[punto] = QLatin1Char(',');
    if (frecuencia.isEmpty()) return;
    float f = 0;
    if (!LeeFrecuencia(frecuencia, f)) return;
    for (const ModoFuera& fuera : kModosFuera) {
        if (banda != QLatin1String(fuera.banda)) continue;
        for (const SegmentoBanda& s : kPlanBandas) {
            if (banda != QLatin1String(s.banda) || !Contiene(s.segmento, f)) continue;
            modo = QString::fromLatin1(s.segmento.modo);
            reporte = QString::fromLatin1(s.segmento.reporte);
            return;
        }
        modo = QString::fromLatin1(fuera.modo);
        return;
    }
}

void FormateaFrecuenciaKhz(QString& frecuencia) {
    if (frecuencia.isEmpty()) return;
    QString t = frecuencia;
    t.remove(QLatin1Char('.'));
    if (t.size() < 3) {
        frecuencia.clear();
        return;
    }
    t.insert(t.size() - 3, QLatin1Char('.'));
    t.chop(2);
    frecuencia = t;
}

void ObtieneModoFrecuenciaCat(const QString& pantalla, const QString& modoMostrado, QString& modo) {
    modo.clear();
    QString khz = pantalla;
    FormateaFrecuenciaKhz(khz);
    const qsizetype punto = khz.indexOf(QLatin1Char('.'));
    if (punto >= 0) khz.truncate(punto);
    if (khz.isEmpty()) return;
    for (QChar c : khz)
        if (!c.isDigit() || c.unicode() >= 128) return;
    bool bien = false;
    const float x = float(khz.toLongLong(&bien));
    if (!bien) return;
    for (const Segmento& s : kPlanCat) {
        if (Contiene(s, x)) {
            modo = QString::fromLatin1(s.modo);
            return;
        }
    }
    modo = modoMostrado;
}

}  // namespace bv::comun
