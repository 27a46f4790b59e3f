#include "bridges/ConversionesJTDX.h"

#include "importers/ConversionesAdif.h"

namespace bv::puentes {

namespace {

struct Banda {
    const char* nombre;
    const char* etiqueta;
};

// The bands above the writer's table, each labelled at its lower edge.
constexpr Banda kBandasAltas[] = {
    {"9CM", "3300"},     {"6CM", "5660"},      {"3CM", "10000"},    {"1.25CM", "24000"},
    {"6MM", "47 GHz"},   {"4MM", "75 GHz"},    {"2.5MM", "120 GHz"}, {"2MM", "142 GHz"},
    {"1MM", "241 GHz"},
};

}  // namespace

void VerFrecuenciaJTDX(QString& frecuencia) {
    importadores::TraduceFrecuenciaAdif(frecuencia);
    // The bridge keeps whole kilohertz, as the QSO windows save them.
    const qsizetype punto = frecuencia.indexOf(QLatin1Char('.'));
    if (punto >= 0) frecuencia.truncate(punto);
}

void VerBandaJTDX(QString& banda) {
    const QString nombre = banda.trimmed().toUpper();
    for (const Banda& b : kBandasAltas)
        if (nombre == QLatin1String(b.nombre)) {
            banda = QString::fromLatin1(b.etiqueta);
            return;
        }
    importadores::TraduceBandaAdif(banda);
}

void ConvierteBandaAdif(QString& banda) {
    VerBandaJTDX(banda);
}

}  // namespace bv::puentes
