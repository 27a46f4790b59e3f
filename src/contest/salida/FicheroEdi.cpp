/*
 * Builds one REG1TEST text per band from two work tables and hands it over to be written to disk.
 * `GeneraFicherosEdi` drives the run: for each switched-on band it fills `Listados` and `Resumen`,
 * calls `EscribeFicheroEdi` and empties the tables, so the next band starts from nothing.
 * `EscribeFicheroEdi` reads the QSOs once, collecting record lines and claimed counts together,
 * because the header that carries the counts goes before the records. The remaining functions turn
 * single values (locator, band, mode, callsign, date) into the text the format takes. State passes
 * between the steps through `SalidaConcurso`, above all `BandaListado` and `FicherosGenerados`.
 */
#include "contest/salida/FicheroEdi.h"

#include <QDateTime>
#include <QDir>
#include <cmath>
#include <optional>

#include "comun/HoraQso.h"
#include "contest/salida/FicherosSalida.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "qsl/Windows1252.h"

namespace bv::concursos {

namespace {

// What a switch setting holds when it is on. The comparisons are exact, so any other text, "si"
// included, counts as off.
const QString kSiTexto = QStringLiteral("SI");

// The best DX so far. It starts at distance 0 with empty texts, which is what CODXC shows when no
// valid QSO has a distance.
struct Odx {
    QString indicativo, locator;
    qint64 distancia = 0;
};

// Rounds a numeric field to a whole number, with null and empty text as 0. Besides distances it
// also reads the points and multipliers of `Resumen`.
qint64 Km(const QVariant& v) {
    if (v.isNull() || v.toString().isEmpty()) return 0;
    return std::llround(v.toDouble());
}

// A date of the settings ("dd-mm-yyyy", as the contest boxes show it) or of
// the database.
std::optional<QDate> Fecha(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    const QString t = v.toString().trimmed();
    // The first form that gives a valid date wins, and day comes before month in the ones that
    // begin with the day: "03-04-2024" is 3 April. Only the first ten characters are tried, so a
    // time after a full-width date is ignored: "2024-04-03 12:00:00" matches the third form.
    for (const char* forma : {"dd-MM-yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "d-M-yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(forma));
        if (d.isValid()) return d;
    }
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid()) return dt.date();
    return std::nullopt;
}

// A section typed by the operator heads a file name: nothing in it may lead
// out of the program folder or out of one name.
QString NombreSeguro(const QString& texto) {
    QString limpio = texto;
    // Each slash, backslash or control character becomes one underscore, so "A/B" gives "A_B" and
    // the length stays the same.
    for (QChar& c : limpio)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) c = u'_';
    return limpio;
}

// A negative column index reads as empty text, so a column that was not found leaves its field
// blank.
QString Texto(const db::Recordset& rs, int c) {
    return c >= 0 ? rs.text(c) : QString();
}

}  // namespace

QString LocatorEdi(const QString& locator, const QString& literal) {
    // Accepts two letters A to R, two digits and, with six characters, two letters A to X. It
    // expects capitals, so the callers' text is converted before it gets here.
    auto valido = [](const QString& l) {
        if (l.size() != 4 && l.size() != 6) return false;
        for (int i = 0; i < l.size(); ++i) {
            const QChar c = l[i];
            const bool ok = i < 2 ? (c >= u'A' && c <= u'R')
                                  : i < 4 ? (c >= u'0' && c <= u'9') : (c >= u'A' && c <= u'X');
            if (!ok) return false;
        }
        return true;
    };
    const QString l = locator.trimmed().toUpper();
    const QString otro = literal.trimmed().toUpper();
    // The finer literal has to be tried first, since the plain 4-character locator would also pass
    // the last check. "IN80" with the literal "IN80DK" gives "IN80DK"; with "IN81DK" it stays
    // "IN80".
    if (l.size() == 4 && valido(l) && otro.size() == 6 && otro.startsWith(l) && valido(otro)) return otro;
    if (l.size() > 6 && valido(l.left(6))) return l.left(6);
    return valido(l) ? l : QString();
}

// Looks for one earlier QSO with the same contest, edition, country and band; a null answer means
// there is none. The comparison is strictly below `numeroQso`, so the QSO being asked about does
// not find itself.
bool CompruebaDxccNuevoEdi(db::Database& libro, const QString& concurso, const QString& edicion,
                           const QString& dxcc, const QString& banda, qint32 numeroQso) {
    const QVariant hay =
        libro.scalar(QStringLiteral("SELECT 1 FROM LibroRidedir WHERE Concurso = ? AND "
                                    "Edicion = ? AND Dxcc = ? AND Banda = ? AND NumeroQso < ? "
                                    "LIMIT 1"),
                     {concurso, edicion, dxcc, banda, numeroQso});
    return hay.isNull();
}

// Opens and closes the log on each call. `EscribeFicheroEdi` asks once per QSO and therefore uses
// the other form, on the connection it already has.
bool CompruebaDxccNuevoEdi(const SalidaConcurso& s, const QString& dxcc, const QString& banda,
                           qint32 numeroQso) {
    auto libro = db::Database::open(s.BaseLibro, db::Database::Mode::ReadOnly);
    const bool nuevo = CompruebaDxccNuevoEdi(*libro, s.Ajuste(1), s.Ajuste(2), dxcc, banda, numeroQso);
    libro->close();
    return nuevo;
}

// Captions are matched exactly, and some bands have two: "2300" and "2320" both give "2,3 GHz".
QString BandaEdi(const QString& banda) {
    static const struct {
        const char* banda;
        const char* texto;
    } kTabla[] = {{"50", "50 MHz"},    {"70", "70 MHz"},    {"144", "144 MHz"},  {"432", "432 MHz"},
                  {"1296", "1,3 GHz"}, {"2300", "2,3 GHz"}, {"2320", "2,3 GHz"}, {"3400", "3,4 GHz"},
                  {"5760", "5,7 GHz"}, {"5700", "5,7 GHz"}, {"10368", "10 GHz"}, {"10000", "10 GHz"},
                  {"24048", "24 GHz"}, {"24000", "24 GHz"}};
    for (const auto& f : kTabla)
        if (banda == QLatin1String(f.banda)) return QString::fromLatin1(f.texto);
    return {};
}

QString CodigoModoEdi(const QString& modo) {
    static const struct {
        const char* modo;
        const char* codigo;
    } kTabla[] = {{"SSB", "1"}, {"USB", "1"},  {"LSB", "1"},  {"CW", "2"}, {"AM", "5"},
                  {"FM", "6"},  {"RTTY", "7"}, {"SSTV", "8"}, {"ATV", "9"}};
    for (const auto& f : kTabla)
        if (modo == QLatin1String(f.modo)) return QString::fromLatin1(f.codigo);
    return QStringLiteral("0");
}

// The three switches are read in turn and a later one overwrites an earlier one, so 53 (mobile)
// wins over 51, and 51 over 50. With none of them on, the result is empty.
QString IndicativoEdi(const SalidaConcurso& s) {
    const QString propio = s.IndicativoEstacionBase;
    QString pcall;
    if (s.Ajuste(50) == kSiTexto) pcall = propio;
    if (s.Ajuste(51) == kSiTexto) {
        const QString p = s.Ajuste(52);
        // Decides on which side of the slash the text of setting 52 goes. A single digit 1 to 9,
        // "P" or a text starting with "EA" follows the own callsign ("3" gives the callsign and
        // "/3"); anything else goes in front ("CT" gives "CT/" and the callsign).
        const bool unDigito = p.size() == 1 && p[0] >= u'1' && p[0] <= u'9';
        if (p.isEmpty())
            pcall = propio + QStringLiteral("/P");
        else if (p.startsWith(QLatin1String("EA")) || p == QLatin1String("P") || unDigito)
            pcall = propio + QLatin1Char('/') + p;
        else
            pcall = p + QLatin1Char('/') + propio;
    }
    if (s.Ajuste(53) == kSiTexto) pcall = propio + QStringLiteral("/M");
    return pcall;
}

QString NombreFicheroEdi(const SalidaConcurso& s, const QString& banda) {
    QString base = s.IndicativoEstacionBase;
    QString barra;
    // Splits `base` in place. The part left in `barra` is not used, so the file name carries the
    // base callsign alone.
    paises::SeparaIndicativoBarra(base, barra);
    QString nombre = NombreSeguro(base) + QLatin1Char('-') + NombreSeguro(banda) + QStringLiteral(".edi");
    // This contest also puts the section of setting 49 in front: section "A" on band "144" gives
    // "A_", the base callsign and "-144.edi".
    if (s.Ajuste(1) == QLatin1String("ALPE-ADRIA VHF"))
        nombre = NombreSeguro(s.Ajuste(49)) + QLatin1Char('_') + nombre;
    return nombre;
}

void EscribeFicheroEdi(SalidaConcurso& s) {
    db::Database& libro = *s.Libro;
    auto listados =
        libro.openRecordset(QStringLiteral("SELECT * FROM Listados"), db::RecordsetType::Snapshot);
    if (listados->bof() && listados->eof()) return;

    auto c = [&](const char* nombre) { return listados->fieldIndex(QString::fromLatin1(nombre)); };
    const int cIndicativo = c("Indicativo"), cBarra = c("Barra"), cFecha = c("FechaQso"),
              cHora = c("HoraQso"), cModo = c("Modo"), cRsEnv = c("RsEnviado"), cNumEnv = c("NumeralEnviado"),
              cRsRec = c("RsRecibido"), cNumRec = c("NumeralRecibido"), cLiteral = c("LiteralRecibido"),
              cLocator = c("QraLocatorRecibido"), cLocatorEnv = c("QraLocatorEnviado"), cKm = c("KmDistancia"),
              cDxcc = c("Dxcc"), cBanda = c("Banda"), cNumero = c("NumeroQso"), cDuplicado = c("Duplicado");

    // The records as written, and the claims counted from them: the valid
    // QSOs, their points, the squares they reach (a square is new at its
    // first valid QSO), the best DX. A duplicate is written, flagged, with
    // 0 points, and counts in none of them.
    struct Registro {
        QStringList campos;
    };
    QList<Registro> registros;
    Odx odx;
    qint64 validos = 0, puntosQso = 0;
    QStringList cuadros;
    QString propio6;  // the own 6-character locator of the QSOs
    std::optional<QDate> primera, ultima;
    const QString concurso = s.Ajuste(1), edicion = s.Ajuste(2);
    for (listados->moveFirst(); !listados->eof(); listados->moveNext()) {
        QString indicativo = Texto(*listados, cIndicativo);
        // A row with no callsign is left out altogether: no record, no count, and its date does
        // not touch the range.
        if (indicativo.isEmpty()) continue;
        const bool duplicado = !Texto(*listados, cDuplicado).trimmed().isEmpty();
        const QString locator = LocatorEdi(Texto(*listados, cLocator), Texto(*listados, cLiteral));
        const qint64 km = duplicado ? 0 : Km(listados->value(cKm));
        // Duplicates widen the date range too, as this runs before they are set apart.
        if (const auto f = Fecha(listados->value(cFecha))) {
            if (!primera || *f < *primera) primera = f;
            if (!ultima || *f > *ultima) ultima = f;
        }
        QString cuadroNuevo;
        if (!duplicado) {
            ++validos;
            puntosQso += km;
            // The comparison is strict, so of two QSOs at the same distance the first one read
            // stays as the best DX.
            if (km > 0 && km > odx.distancia) odx = {indicativo, locator, km};
            // Squares are told apart by the first four characters: "IN80DK" and "IN80AA" are one
            // square, and only the first of them read gets the "N". A QSO whose locator came out
            // empty reaches no square.
            const QString cuadro = locator.left(4);
            if (cuadro.size() == 4 && !cuadros.contains(cuadro)) {
                cuadros << cuadro;
                cuadroNuevo = QStringLiteral("N");
            }
            const QString enviado = LocatorEdi(Texto(*listados, cLocatorEnv), {});
            if (propio6.isEmpty() && enviado.size() == 6) propio6 = enviado;
        }
        paises::UneIndicativoBarra(indicativo, Texto(*listados, cBarra));
        const auto fecha = Fecha(listados->value(cFecha));
        const QString hora = Texto(*listados, cHora);
        const QVariant kmCampo = listados->value(cKm);
        const QString dxcc = Texto(*listados, cDxcc);
        QString nuevoDxcc;
        // The duplicate and empty-country tests come first and spare the query. Unlike the new
        // square, which depends on the rows read so far, the new country is judged by QSO number
        // in the log.
        if (!duplicado && !dxcc.isEmpty() &&
            CompruebaDxccNuevoEdi(libro, concurso, edicion, dxcc, Texto(*listados, cBanda),
                                  qint32(listados->value(cNumero).toLongLong())))
            nuevoDxcc = QStringLiteral("N");
        // The position of a field is its meaning in the format, so the fifteen entries must keep
        // their order and an unused one stays as an empty text. A valid QSO with no stored
        // distance gets a blank in the points field, while a duplicate gets "0".
        registros.append({QStringList{
            fecha ? fecha->toString(QStringLiteral("yyMMdd")) : QString(),
            comun::HoraCuatroCifras(hora),
            indicativo,
            CodigoModoEdi(Texto(*listados, cModo)),
            Texto(*listados, cRsEnv),
            Texto(*listados, cNumEnv),
            Texto(*listados, cRsRec),
            Texto(*listados, cNumRec),
            Texto(*listados, cLiteral),
            locator,
            duplicado ? QStringLiteral("0")
                      : (kmCampo.isNull() || kmCampo.toString().isEmpty() ? QString() : QString::number(km)),
            QString(),
            cuadroNuevo,
            nuevoDxcc,
            duplicado ? QStringLiteral("D") : QString(),
        }});
    }
    listados->close();

    qint64 p = 0, m = 0;
    QString mensaje;
    std::optional<QDate> desde, hasta;
    {
        auto resumen =
            libro.openRecordset(QStringLiteral("SELECT * FROM Resumen"), db::RecordsetType::Snapshot);
        // Points and multipliers are added up over the rows, whereas the message and the dates are
        // those of the last row.
        for (; !resumen->eof(); resumen->moveNext()) {
            p += Km(resumen->value(QStringLiteral("Puntos")));
            m += Km(resumen->value(QStringLiteral("Multi")));
            mensaje = resumen->text(QStringLiteral("MsgHojaResumen"));
            desde = Fecha(resumen->value(QStringLiteral("FechaDesde")));
            hasta = Fecha(resumen->value(QStringLiteral("FechaHasta")));
        }
    }
    // A contest without multipliers would otherwise claim 0: 12500 points with multiplier 0 claim
    // 12500.
    if (m == 0) m = 1;
    const qint64 total = p * m;
    // The dates of `Resumen` take precedence; the range seen in the QSOs only fills in one that is
    // missing.
    if (!desde) desde = primera;
    if (!hasta) hasta = ultima;
    // The contest's locator, to the subsquare the QSOs give when it has only the square.
    QString pwwlo = s.Ajuste(48).trimmed().toUpper();
    // "IN80" becomes "IN80DK" when the first 6-character own locator among the valid QSOs is
    // "IN80DK". If that lies in another square, the setting stays as it is.
    if (pwwlo.size() == 4 && propio6.startsWith(pwwlo)) pwwlo = propio6;

    const QString nombre = NombreFicheroEdi(s, s.BandaListado);

    QByteArray texto;
    // Every line of the file goes through here, which keeps the encoding and the CR LF the same
    // throughout.
    auto linea = [&](const QString& l) {
        qsl::Anade1252(texto, l);
        texto += "\r\n";
    };
    // A key with no value is still written, as "PClub=", so the header has the same keys in every
    // file.
    auto clave = [&](const char* k, const QString& v = {}) {
        linea(QString::fromLatin1(k) + QLatin1Char('=') + v);
    };
    auto fechaEdi = [](const std::optional<QDate>& d) {
        return d ? d->toString(QStringLiteral("yyyyMMdd")) : QString();
    };

    linea(QStringLiteral("[REG1TEST;1]"));
    clave("TName", s.Ajuste(1));
    // With one date known the semicolon stays and the other side is blank; with neither, the whole
    // value is empty.
    clave("TDate", desde || hasta ? fechaEdi(desde) + QLatin1Char(';') + fechaEdi(hasta) : QString());
    clave("PCall", IndicativoEdi(s));
    clave("PWWLo", pwwlo);
    clave("PExch");
    clave("PAdr1");
    clave("PAdr2");
    clave("PSect", s.Ajuste(49));
    clave("PBand", BandaEdi(s.BandaListado));
    clave("PClub");
    clave("RName", s.OperadorEstacionBase);
    clave("RCall", s.IndicativoEstacionBase);
    clave("RAdr1", s.DireccionEstacionBase);
    clave("RAdr2");
    clave("RPoCo", s.CodigoPostalEstacionBase);
    clave("RCity", s.PoblacionEstacionBase);
    clave("RCoun", s.ProvinciaEstacionBase + QStringLiteral("(SPAIN)"));
    for (const char* k : {"RPhon", "RHBBS", "MOpe1", "MOpe2", "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH"})
        clave(k);
    clave("CQSOs", QString::number(validos) + QStringLiteral(";1"));
    // This sum comes from the distances of the listed QSOs, while CToSc below comes from
    // `Resumen`, so the two are worked out separately.
    clave("CQSOP", QString::number(puntosQso));
    clave("CWWLs", QStringLiteral("%1;0;1").arg(cuadros.size()));
    for (const char* k : {"CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB"}) clave(k);
    clave("CToSc", QString::number(total));
    clave("CODXC", odx.indicativo + QLatin1Char(';') + odx.locator + QLatin1Char(';') +
                       QString::number(odx.distancia));
    linea(QStringLiteral("[Remarks]"));
    linea(mensaje);
    linea(QString());
    // Counts the records written, duplicates included, so it can be higher than the number in
    // CQSOs.
    linea(QStringLiteral("[QSORecords;%1]").arg(registros.size()));
    for (const Registro& r : registros) linea(r.campos.join(QLatin1Char(';')));

    // The name is recorded only after a successful write, so the report of the run lists no file
    // that failed.
    if (EscribeFicheroSalida(s, nombre, texto)) AnotaFicheroGenerado(s, nombre);
}

QString GeneraFicherosEdi(SalidaConcurso& s, const QStringList& bandas) {
    // Rows left from an earlier run would otherwise mix with the first band, and old names would
    // show up in the report.
    VaciaListadosResumen(*s.Libro);
    s.FicherosGenerados = {};
    s.ListasPorBanda = true;
    QString informe;
    // Setting 9 belongs to button 0 and setting 22 to button 13. A button beyond the end of
    // `bandas` gives an empty band.
    for (int slot = 9; slot <= 22; ++slot) {
        if (s.Ajuste(slot) != kSiTexto) continue;
        const int boton = slot - 9;
        s.BandaListado = boton < bandas.size() ? bandas[boton] : QString();
        // `BandaListado` has to be set by now: `EscribeFicheroEdi` takes the file name and the
        // PBand text from it.
        RellenaListadosResumen(s, s.BandaListado, true, true);
        // Assigned, not appended, so the heading appears once however many bands are on. The file
        // names follow after the loop, when all of them are known.
        informe = QStringLiteral(
            "Se han generado los siguientes ficheros en formato EDI en la carpeta ") +
                  CarpetaDeSalida(s) + QStringLiteral(".\r\n\r\n");
        EscribeFicheroEdi(s);
        VaciaListadosResumen(*s.Libro);
    }
    for (const QString& f : FicherosDe(s)) informe += f + QStringLiteral("\r\n");
    return informe;
}

}  // namespace bv::concursos
