#include "LectorCabrillo.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

namespace bv::salidatest {

namespace {

[[noreturn]] void Falla(const QString& que) {
    throw std::runtime_error(que.toStdString());
}

const QStringList& Tags30() {
    static const QStringList tags{"START-OF-LOG",
                                  "END-OF-LOG",
                                  "CALLSIGN",
                                  "CONTEST",
                                  "CATEGORY-ASSISTED",
                                  "CATEGORY-BAND",
                                  "CATEGORY-MODE",
                                  "CATEGORY-OPERATOR",
                                  "CATEGORY-POWER",
                                  "CATEGORY-STATION",
                                  "CATEGORY-TIME",
                                  "CATEGORY-TRANSMITTER",
                                  "CATEGORY-OVERLAY",
                                  "CERTIFICATE",
                                  "CLAIMED-SCORE",
                                  "CLUB",
                                  "CREATED-BY",
                                  "EMAIL",
                                  "GRID-LOCATOR",
                                  "LOCATION",
                                  "NAME",
                                  "ADDRESS",
                                  "ADDRESS-CITY",
                                  "ADDRESS-STATE-PROVINCE",
                                  "ADDRESS-POSTALCODE",
                                  "ADDRESS-COUNTRY",
                                  "OPERATORS",
                                  "OFFTIME",
                                  "SOAPBOX",
                                  "QSO",
                                  "X-QSO"};
    return tags;
}

const QStringList& Tags20() {
    static const QStringList tags{
        "START-OF-LOG",  "END-OF-LOG", "ARRL-SECTION", "CALLSIGN",   "CATEGORY", "CATEGORY-OVERLAY",
        "CLAIMED-SCORE", "CLUB",       "CONTEST",      "CREATED-BY", "EMAIL",    "IOTA-ISLAND-NAME",
        "NAME",          "ADDRESS",    "OPERATORS",    "OFFTIME",    "SOAPBOX",  "QSO",
        "REF-SETION"};
    return tags;
}

bool Coincide(const QString& patron, const QString& texto) {
    return QRegularExpression(QRegularExpression::anchoredPattern(patron)).match(texto).hasMatch();
}

}  // namespace

QStringList FicheroCabrilloLeido::Valores(const QString& tag) const {
    QStringList valores;
    for (const auto& [t, v] : cabecera)
        if (t == tag) valores << v;
    return valores;
}

FicheroCabrilloLeido LeeFicheroCabrillo(const QByteArray& bytes) {
    if (!bytes.endsWith("\r\n")) Falla(QStringLiteral("la última línea no acaba en CR LF"));
    const QList<QByteArray> crudas = bytes.chopped(2).split('\n');
    QStringList lineas;
    for (qsizetype k = 0; k < crudas.size(); ++k) {
        QByteArray l = crudas[k];
        if (k + 1 < crudas.size()) {
            if (!l.endsWith('\r')) Falla(QStringLiteral("una línea no acaba en CR LF"));
            l.chop(1);
        }
        if (l.contains('\r')) Falla(QStringLiteral("un CR suelto"));
        lineas << QString::fromLatin1(l);
    }
    FicheroCabrilloLeido f;
    if (lineas.first() == QLatin1String("START-OF-LOG: 3.0"))
        f.version = QStringLiteral("3.0");
    else if (lineas.first() == QLatin1String("START-OF-LOG: 2.0"))
        f.version = QStringLiteral("2.0");
    else
        Falla(QStringLiteral("primera línea ") + lineas.first());
    if (lineas.last() != QLatin1String("END-OF-LOG:")) Falla(QStringLiteral("última línea ") + lineas.last());
    const QStringList& tags = f.version == QLatin1String("3.0") ? Tags30() : Tags20();
    const QStringList modos = f.version == QLatin1String("3.0") ? QStringList{"CW", "PH", "FM", "RY", "DG"}
                                                                : QStringList{"CW", "PH", "FM", "RY", "PS"};
    for (qsizetype i = 1; i + 1 < lineas.size(); ++i) {
        const QString& l = lineas[i];
        const qsizetype dos = l.indexOf(QLatin1Char(':'));
        if (dos < 0) Falla(QStringLiteral("línea sin etiqueta: ") + l);
        const QString tag = l.left(dos);
        if (!tags.contains(tag)) Falla(QStringLiteral("etiqueta de otra versión: ") + tag);
        QString valor = l.mid(dos + 1);
        if (valor.startsWith(QLatin1Char(' '))) valor.remove(0, 1);
        if (tag != QLatin1String("QSO")) {
            if (!f.qsos.isEmpty()) Falla(QStringLiteral("cabecera tras los QSO: ") + l);
            f.cabecera.append({tag, valor});
            continue;
        }
        const QStringList campos = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campos.size() < 6) Falla(QStringLiteral("QSO corto: ") + l);
        if (!Coincide(
                QStringLiteral("\\d{3,5}|50|70|144|222|432|902|1\\.2G|2\\.3G|3\\.4G|5\\.7G|10G|24G|47G|75G"),
                campos[0]))
            Falla(QStringLiteral("frecuencia ") + campos[0]);
        if (!modos.contains(campos[1])) Falla(QStringLiteral("modo ") + campos[1]);
        if (!QDate::fromString(campos[2], QStringLiteral("yyyy-MM-dd")).isValid())
            Falla(QStringLiteral("fecha ") + campos[2]);
        if (!Coincide(QStringLiteral("\\d{4}"), campos[3]) ||
            !QTime::fromString(campos[3], QStringLiteral("HHmm")).isValid())
            Falla(QStringLiteral("hora ") + campos[3]);
        if (!Coincide(QStringLiteral("[A-Z0-9]+(/[A-Z0-9]+)*"), campos[4]) ||
            !campos[4].contains(QRegularExpression("\\d")))
            Falla(QStringLiteral("indicativo propio ") + campos[4]);
        f.qsos << campos;
        f.lineasQso << l;
    }
    for (const QString& puntos : f.Valores(QStringLiteral("CLAIMED-SCORE")))
        if (!Coincide(QStringLiteral("\\d+"), puntos)) Falla(QStringLiteral("CLAIMED-SCORE ") + puntos);
    return f;
}

FicheroCabrilloLeido LeeFicheroCabrillo(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) Falla(QStringLiteral("no se abre ") + ruta);
    return LeeFicheroCabrillo(fichero.readAll());
}

}  // namespace bv::salidatest
