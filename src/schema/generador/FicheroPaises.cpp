/*
 * Reads the country file into entities, checking the cells it uses and reducing the prefix list to
 * bare prefixes and whole callsigns. Coordinates are run through the converter only as a test
 * while reading; the entity keeps the file's own text. The first row that does not fit ends the
 * whole read, so a caller never gets a partial list.
 */
#include "schema/generador/FicheroPaises.h"

#include <QRegularExpression>
#include <stdexcept>

#include "schema/Csv.h"

namespace bv::schema::generador {

// Works on the digits as text, so no floating point rounding gets in. "3.70" with the sign flipped
// gives "3" and "7", then "-3,7". A plus sign or a missing integer part (".5") is refused.
QString CoordenadaPaises(const QString& texto, bool cambiaSigno) {
    static const QRegularExpression numero(QStringLiteral(R"(^(-?)(\d+)(?:\.(\d+))?$)"));
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    if (!m.hasMatch())
        throw std::invalid_argument(QStringLiteral("Coordenada no válida: %1").arg(texto).toStdString());
    // The last digit always stays: "007" becomes "7" and "00" becomes "0".
    QString entera = m.captured(2);
    while (entera.size() > 1 && entera.startsWith(u'0')) entera.remove(0, 1);
    QString decimales = m.captured(3);
    while (decimales.endsWith(u'0')) decimales.chop(1);
    // Tested after the zeros are trimmed, so that "0.00" counts as zero and a flipped sign cannot
    // produce "-0".
    const bool cero = entera == QStringLiteral("0") && decimales.isEmpty();
    bool negativa = !m.captured(1).isEmpty();
    if (cambiaSigno) negativa = !negativa;
    QString valor = (negativa && !cero) ? QStringLiteral("-") + entera : entera;
    if (!decimales.isEmpty()) valor += u',' + decimales;
    return valor;
}

QVector<EntidadPaises> LeeFicheroPaises(const QString& ruta) {
    // Brackets match only around digits; any other content stays in the text and fails the check
    // against `valido`.
    static const QRegularExpression ajustes(QStringLiteral(R"(\(\d+\)|\[\d+\]|<[^>]*>|\{[^}]*\}|~[^~]*~)"));
    static const QRegularExpression valido(QStringLiteral(R"(^[A-Z0-9/]+$)"));
    QVector<EntidadPaises> entidades;
    for (const FilaCsv& fila : LeeCsv(ruta)) {
        // Always leaves by an exception, so the code after a call can rely on the check having
        // passed.
        const auto falla = [&](const QString& que) {
            throw std::runtime_error(
                QStringLiteral("%1: %2").arg(Donde(ruta, fila.linea), que).toStdString());
        };
        if (fila.celdas.size() != 10)
            falla(QStringLiteral("se esperaban 10 columnas y hay %1").arg(fila.celdas.size()));
        EntidadPaises e;
        e.linea = fila.linea;
        e.prefijo = fila.celdas[0].trimmed();
        // The star goes before the test for empty cells, so a lone "*" is reported as missing
        // data.
        if (e.prefijo.startsWith(u'*')) {
            e.noDxcc = true;
            e.prefijo.remove(0, 1);
        }
        e.nombre = fila.celdas[1].trimmed();
        bool ok = false;
        e.numero = fila.celdas[2].trimmed().toInt(&ok);
        if (!ok || e.numero <= 0) falla(QStringLiteral("número de entidad no válido"));
        e.continente = fila.celdas[3].trimmed();
        e.zonaCq = fila.celdas[4].trimmed();
        e.zonaItu = fila.celdas[5].trimmed();
        e.latitud = fila.celdas[6].trimmed();
        e.longitud = fila.celdas[7].trimmed();
        if (e.prefijo.isEmpty() || e.nombre.isEmpty() || e.continente.isEmpty())
            falla(QStringLiteral("faltan datos de la entidad"));
        // The results are dropped; the point is to turn a bad number into an error that names its
        // line.
        try {
            CoordenadaPaises(e.latitud, false);
            CoordenadaPaises(e.longitud, true);
        } catch (const std::invalid_argument& error) {
            falla(QString::fromStdString(error.what()));
        }
        QString lista = fila.celdas[9].trimmed();
        // The closing ';' shows that the list is complete. A cell with only ";" passes and gives
        // an entity without prefixes.
        if (!lista.endsWith(u';')) falla(QStringLiteral("la lista de prefijos no acaba en ';'"));
        lista.chop(1);
        for (const QString& elemento : lista.split(u' ', Qt::SkipEmptyParts)) {
            PrefijoPaises p;
            p.texto = elemento;
            // Overrides go first, then the "=", which `valido` would not accept: "=AB1(5)[8]" ends
            // as "AB1" with `indicativo` set.
            p.texto.remove(ajustes);
            if (p.texto.startsWith(u'=')) {
                p.indicativo = true;
                p.texto.remove(0, 1);
            }
            if (!valido.match(p.texto).hasMatch())
                falla(QStringLiteral("prefijo no válido: %1").arg(elemento));
            e.prefijos.append(p);
        }
        entidades.append(e);
    }
    return entidades;
}

}  // namespace bv::schema::generador
