#include "importers/ConversionesAdif.h"

#include "qsl/EscribeRegistroAdif.h"

namespace bv::importadores {

void TraduceBandaAdif(QString& banda) {
    const QString nombre = banda.trimmed().toUpper();
    QString etiqueta = qsl::EtiquetaBandaAdif(nombre);
    // A band the writer never writes, but that the files bring.
    if (etiqueta.isEmpty() && nombre == QLatin1String("1.25M")) etiqueta = QStringLiteral("220");
    if (!etiqueta.isEmpty()) banda = etiqueta;
}

void TraduceFrecuenciaAdif(QString& frecuencia) {
    qsizetype signo = frecuencia.indexOf(QLatin1Char('.'));
    if (signo < 0) signo = frecuencia.indexOf(QLatin1Char(','));
    if (signo < 0) return;
    QString decimales = frecuencia.mid(signo + 1, 3);
    while (decimales.size() < 3) decimales.append(QLatin1Char('0'));
    frecuencia = frecuencia.left(signo) + decimales;
}

}  // namespace bv::importadores
