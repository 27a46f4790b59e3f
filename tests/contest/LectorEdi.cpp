#include "LectorEdi.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

namespace bv::salidatest {

namespace {

[[noreturn]] void Falla(const QString& que) {
    throw std::runtime_error(que.toStdString());
}

// The header keys of the format, in the order it lists them.
const QStringList& ClavesCabecera() {
    static const QStringList claves{"TName", "TDate", "PCall", "PWWLo", "PExch", "PAdr1", "PAdr2", "PSect",
                                    "PBand", "PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity",
                                    "RCoun", "RPhon", "RHBBS", "MOpe1", "MOpe2", "STXEq", "SPowe", "SRXEq",
                                    "SAnte", "SAntH", "CQSOs", "CQSOP", "CWWLs", "CWWLB", "CExcs", "CExcB",
                                    "CDXCs", "CDXCB", "CToSc", "CODXC"};
    return claves;
}

// The band names of the format above 30 MHz.
const QStringList& Bandas() {
    static const QStringList bandas{"50 MHz",  "70 MHz",  "144 MHz", "432 MHz", "1,3 GHz", "2,3 GHz",
                                    "3,4 GHz", "5,7 GHz", "10 GHz",  "24 GHz",  "47 GHz",  "76 GHz"};
    return bandas;
}

bool Coincide(const QString& patron, const QString& texto) {
    return QRegularExpression(QRegularExpression::anchoredPattern(patron)).match(texto).hasMatch();
}

void CampoRegistro(int n, const QString& campo, const QString& patron, const QString& nombre) {
    if (!Coincide(patron, campo))
        Falla(QStringLiteral("registro %1: el campo %2 \"%3\" no tiene la forma del formato")
                  .arg(n)
                  .arg(nombre, campo));
}

void CompruebaRegistro(int n, const QStringList& f) {
    if (f.size() != 15) Falla(QStringLiteral("registro %1: %2 campos").arg(n).arg(f.size()));
    CampoRegistro(n, f[0], QStringLiteral("\\d{6}"), QStringLiteral("fecha"));
    if (!QDate::fromString(QStringLiteral("20") + f[0], QStringLiteral("yyyyMMdd")).isValid())
        Falla(QStringLiteral("registro %1: fecha %2").arg(n).arg(f[0]));
    CampoRegistro(n, f[1], QStringLiteral("\\d{4}"), QStringLiteral("hora"));
    if (!QTime::fromString(f[1], QStringLiteral("HHmm")).isValid())
        Falla(QStringLiteral("registro %1: hora %2").arg(n).arg(f[1]));
    CampoRegistro(n, f[2], QStringLiteral("[A-Z0-9/]{3,14}"), QStringLiteral("indicativo"));
    CampoRegistro(n, f[3], QStringLiteral("[0-9]?"), QStringLiteral("modo"));
    CampoRegistro(n, f[4], QStringLiteral("(\\d{2,3})?"), QStringLiteral("RST enviado"));
    CampoRegistro(n, f[5], QStringLiteral("(\\d{3,4})?"), QStringLiteral("número enviado"));
    CampoRegistro(n, f[6], QStringLiteral("(\\d{2,3})?"), QStringLiteral("RST recibido"));
    CampoRegistro(n, f[7], QStringLiteral("(\\d{3,4})?"), QStringLiteral("número recibido"));
    CampoRegistro(n, f[8], QStringLiteral("[^;]{0,6}"), QStringLiteral("intercambio"));
    CampoRegistro(n, f[9], QStringLiteral("([A-R]{2}\\d{2}([A-X]{2})?)?"), QStringLiteral("locator"));
    CampoRegistro(n, f[10], QStringLiteral("\\d{1,6}"), QStringLiteral("puntos"));
    for (int i : {11, 12, 13}) CampoRegistro(n, f[i], QStringLiteral("N?"), QStringLiteral("nuevo"));
    CampoRegistro(n, f[14], QStringLiteral("D?"), QStringLiteral("duplicado"));
}

}  // namespace

QString FicheroEdiLeido::Clave(const QString& clave) const {
    for (const auto& [k, v] : cabecera)
        if (k == clave) return v;
    Falla(QStringLiteral("falta la clave ") + clave);
}

FicheroEdiLeido LeeFicheroEdi(const QByteArray& bytes) {
    if (!bytes.endsWith("\r\n")) Falla(QStringLiteral("la última línea no acaba en CR LF"));
    QList<QByteArray> crudas = bytes.chopped(2).split('\n');
    QStringList lineas;
    // The last line had its CR LF taken off before the split.
    for (qsizetype k = 0; k < crudas.size(); ++k) {
        QByteArray l = crudas[k];
        if (k + 1 < crudas.size()) {
            if (!l.endsWith('\r')) Falla(QStringLiteral("una línea no acaba en CR LF"));
            l.chop(1);
        }
        if (l.contains('\r')) Falla(QStringLiteral("un CR suelto"));
        lineas << QString::fromLatin1(l);
    }
    FicheroEdiLeido f;
    qsizetype i = 0;
    if (lineas.value(i++) != QLatin1String("[REG1TEST;1]")) Falla(QStringLiteral("falta el identificador"));
    for (const QString& clave : ClavesCabecera()) {
        const QString linea = lineas.value(i++);
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual < 0 || linea.left(igual) != clave)
            Falla(QStringLiteral("se esperaba %1= y hay \"%2\"").arg(clave, linea));
        f.cabecera.append({clave, linea.mid(igual + 1)});
    }
    const QString tdate = f.Clave(QStringLiteral("TDate"));
    if (!tdate.isEmpty()) {
        if (!Coincide(QStringLiteral("\\d{8};\\d{8}"), tdate)) Falla(QStringLiteral("TDate ") + tdate);
        const QDate desde = QDate::fromString(tdate.left(8), QStringLiteral("yyyyMMdd"));
        const QDate hasta = QDate::fromString(tdate.mid(9), QStringLiteral("yyyyMMdd"));
        if (!desde.isValid() || !hasta.isValid() || hasta < desde) Falla(QStringLiteral("TDate ") + tdate);
    }
    const QString pband = f.Clave(QStringLiteral("PBand"));
    if (!pband.isEmpty() && !Bandas().contains(pband)) Falla(QStringLiteral("PBand ") + pband);
    if (!Coincide(QStringLiteral("\\d+;\\d+"), f.Clave(QStringLiteral("CQSOs"))))
        Falla(QStringLiteral("CQSOs"));
    for (const char* numero : {"CQSOP", "CToSc"})
        if (!Coincide(QStringLiteral("\\d+"), f.Clave(QString::fromLatin1(numero))))
            Falla(QString::fromLatin1(numero));
    if (!Coincide(QStringLiteral("\\d+;\\d+;\\d+"), f.Clave(QStringLiteral("CWWLs"))))
        Falla(QStringLiteral("CWWLs"));
    if (!Coincide(QStringLiteral("[^;]*;([A-R]{2}\\d{2}([A-X]{2})?)?;\\d+"),
                  f.Clave(QStringLiteral("CODXC"))))
        Falla(QStringLiteral("CODXC ") + f.Clave(QStringLiteral("CODXC")));

    if (lineas.value(i++) != QLatin1String("[Remarks]")) Falla(QStringLiteral("falta [Remarks]"));
    static const QRegularExpression seccion(QStringLiteral("^\\[QSORecords;(\\d+)\\]$"));
    QRegularExpressionMatch m;
    while (i < lineas.size() && !(m = seccion.match(lineas[i])).hasMatch()) {
        if (lineas[i].startsWith(QLatin1Char('['))) Falla(QStringLiteral("sección inesperada ") + lineas[i]);
        f.observaciones << lineas[i++];
    }
    if (i >= lineas.size()) Falla(QStringLiteral("falta [QSORecords;N]"));
    ++i;
    const int n = m.captured(1).toInt();
    if (lineas.size() - i != n)
        Falla(QStringLiteral("[QSORecords;%1] con %2 registros").arg(n).arg(lineas.size() - i));
    for (int r = 1; i < lineas.size(); ++r, ++i) {
        const QStringList campos = lineas[i].split(QLatin1Char(';'));
        CompruebaRegistro(r, campos);
        f.registros << campos;
    }
    return f;
}

FicheroEdiLeido LeeFicheroEdi(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) Falla(QStringLiteral("no se abre ") + ruta);
    return LeeFicheroEdi(fichero.readAll());
}

}  // namespace bv::salidatest
