/*
 * Checks typed dates, times and numbers and rewrites them in place in one fixed form.
 * VerificaTiposCampos goes through a row of values beside its table definition and picks the check
 * by field type; times are not among them, so VerificaHora has to be called separately. Empty
 * dates and times pass, which leaves it to the caller to demand a value. ExisteIndicativoPropio
 * stands apart and queries the logbook.
 */
#include "qso/nucleo/VerificaCampos.h"

#include <QDate>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::qso {

namespace {

// Characters from a 1-based position, as the fixed positions are written.
QString Medio(const QString& s, qsizetype desde, qsizetype cuantos = -1) {
    // A position past the end gives an empty text, so a date that is too short yields empty parts,
    // which LeeFecha then refuses.
    if (desde > s.size()) return {};
    return s.mid(desde - 1, cuantos);
}

bool SoloDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool EsSeparadorFecha(const QString& c) {
    return c == QLatin1String("/") || c == QLatin1String("-");
}

// Gives an invalid QDate for parts of the wrong length, for non-digits and for days that do not
// exist. Year "29" becomes 2029 and "30" becomes 1930.
QDate LeeFecha(const QString& dia, const QString& mes, const QString& anio) {
    if (dia.size() != 2 || mes.size() != 2 || !SoloDigitos(dia) || !SoloDigitos(mes) || !SoloDigitos(anio))
        return {};
    int a = anio.toInt();
    if (anio.size() == 2)
        a += a < 30 ? 2000 : 1900;  // the usual window of two-digit years
    else if (anio.size() != 4)
        return {};
    return QDate(a, mes.toInt(), dia.toInt());
}

}  // namespace

bool VerificaFecha(QString& fecha, AvisoQso* aviso) {
    if (comun::EstaEnBlanco(fecha)) return true;
    const QString dia = Medio(fecha, 1, 2);
    // Separators are optional, so `p` moves past one only if it is there: "010224" and
    // "01/02/2024" both end as 01-02-2024. Day and month need two digits; "1/2/2024" gives the day
    // "1/" and is refused.
    qsizetype p = EsSeparadorFecha(Medio(fecha, 3, 1)) ? 4 : 3;
    const QString mes = Medio(fecha, p, 2);
    p += 2;
    if (EsSeparadorFecha(Medio(fecha, p, 1))) ++p;
    const QString anio = Medio(fecha, p, 4);
    // Written before the check, so after a fault the caller finds the joined parts here and not
    // the typed text.
    fecha = dia + QLatin1Char('-') + mes + QLatin1Char('-') + anio;
    const QDate d = LeeFecha(dia, mes, anio);
    if (!d.isValid()) {
        Avisa(QStringLiteral("Error en FORMATO fecha"), ui::Icon::Question,
              QStringLiteral("VERIFICAR FORMATO FECHA "), aviso);
        return false;
    }
    fecha = d.toString(QStringLiteral("dd-MM-yyyy"));
    return true;
}

// The slot ends up holding text on either path, also when it came in as a date.
bool VerificaFecha(QVariant& fecha, AvisoQso* aviso) {
    // A value read back from the logbook is a date already.
    if (fecha.typeId() == QMetaType::QDate || fecha.typeId() == QMetaType::QDateTime) {
        fecha = fecha.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        return true;
    }
    QString texto = TextoValor(fecha);
    const bool correcta = VerificaFecha(texto, aviso);
    fecha = texto;
    return correcta;
}

bool VerificaHora(QString& hora, AvisoQso* aviso) {
    const auto avisa = [&] {
        Avisa(QStringLiteral(
                  "Error en formato de la hora.- Formato admitido: hh:mm. Hora igual o menor que 23 y "
                  "minutos igual o menor que 59"),
              ui::Icon::Information, QStringLiteral("VERIFICAR HORA"), aviso);
        return false;
    };
    if (hora.isEmpty()) return true;
    switch (hora.size()) {
        case 1:
            // One digit d is the hour and minute 0d: "0" midnight, "5" five past five.
            if (!SoloDigitos(hora)) return avisa();
            hora = QLatin1Char('0') + hora + QLatin1Char('0') + hora;
            break;
        case 4:
            break;
        case 5:
            if (hora[2] != u':') return false;
            break;
        default:
            return avisa();
    }
    // Four digits gain the colon, "0930" becoming "09:30", and a five-character time comes out
    // unchanged. "9:30" also has four characters, but its first two are "9:" and fail the digit
    // test below.
    hora = hora.left(2) + QLatin1Char(':') + hora.right(2);
    const QString hh = hora.left(2), mm = hora.right(2);
    if (!SoloDigitos(hh) || !SoloDigitos(mm) || hh.toInt() > 23 || mm.toInt() > 59) return avisa();
    return true;
}

// Field i of the definition describes value i, and the shorter of the two sequences ends the loop.
// `campoErroneo` is written only on a fault; values before it stay converted.
bool VerificaTiposCampos(const db::TableDef& definicion, std::span<QVariant> valores, int& campoErroneo,
                         AvisoQso* aviso) {
    const qsizetype n = std::min<qsizetype>(definicion.fields.size(), qsizetype(valores.size()));
    for (qsizetype i = 0; i < n; ++i) {
        QVariant& v = valores[size_t(i)];
        bool correcto = true;
        switch (definicion.fields[i].type) {
            case db::FieldType::Date:
                correcto = VerificaFecha(v, aviso);
                break;
            case db::FieldType::Integer:
            case db::FieldType::Long:
            case db::FieldType::Counter:
            case db::FieldType::Double: {
                // A value that already has a numeric type is left alone. Text and null go through
                // VerificaNumero, and the slot then holds the resulting text, not a number.
                if (v.typeId() == QMetaType::QString || v.isNull()) {
                    QString t = TextoValor(v);
                    correcto = VerificaNumero(t, aviso);
                    v = t;
                }
                break;
            }
            default:
                break;
        }
        if (!correcto) {
            campoErroneo = int(i);
            return false;
        }
    }
    return true;
}

// Opens and closes its own read-only connection on each call. The callsign is bound as a
// parameter, so quotes in it cannot break the query.
bool ExisteIndicativoPropio(const QString& baseLibro, const QString& indicativo) {
    auto base = db::Database::open(baseLibro, db::Database::Mode::ReadOnly);
    const bool existe =
        base->scalar(QStringLiteral("SELECT count(*) FROM IndicativosPropios WHERE Indicativo = ?"),
                     {indicativo})
            .toLongLong() > 0;
    base->close();
    return existe;
}

}  // namespace bv::qso
