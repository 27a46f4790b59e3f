/*
 * Turns the text of one message into a single staged row and creates the staging table when the
 * logbook has none. The reader walks from tag to tag and hands each to a field routine, which cuts
 * the value by its declared length, looks the tag up in a fixed table, converts the value as that
 * entry says and stores it by the column's type. A missing ">" or a refused date stops the
 * message; unknown tags and unusable numbers are passed over.
 */
#include "bridges/LecturaJTDX.h"

#include <QDate>
#include <cmath>

#include "bridges/ConversionesJTDX.h"
#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/VerificaCampos.h"

namespace bv::puentes {

using importadores::FilasImportacion;

namespace {

// How a value is changed before it is stored; `Normal` leaves it as read.
enum class Trato { Normal, Fecha, Hora, Banda, Frecuencia, Modo, Satelite, QslSi };

struct Campo {
    const char* nombre;
    const char* columna;
    Trato trato;
};

// Names are matched whole, from "<" to ":", against a message already in capitals, so the entries
// must be in capitals too. Two tags may share a column, as STATE and VE_PROV do.
constexpr Campo kCampos[] = {
    {"<CALL:", "Indicativo", Trato::Normal},
    {"<QSO_DATE:", "FechaQso", Trato::Fecha},
    {"<TIME_ON:", "HoraQso", Trato::Hora},
    {"<BAND:", "Banda", Trato::Banda},
    {"<FREQ:", "Frecuencia", Trato::Frecuencia},
    {"<MODE:", "Modo", Trato::Modo},
    {"<RST_SENT:", "RsEnviado", Trato::Normal},
    {"<RST_RCVD:", "RsRecibido", Trato::Normal},
    {"<NAME:", "Operador", Trato::Normal},
    {"<QTH:", "Poblacion", Trato::Normal},
    {"<STATE:", "Provincia", Trato::Normal},
    {"<VE_PROV:", "Provincia", Trato::Normal},
    {"<DME:", "CodigoMunicipio", Trato::Normal},
    {"<GRIDSQUARE:", "QraLocatorRecibido", Trato::Normal},
    {"<MY_GRIDSQUARE:", "QraLocatorEnviado", Trato::Normal},
    {"<STATION_CALLSIGN:", "IndicativoPropio", Trato::Normal},
    {"<OPERATOR:", "IndicativoPropio", Trato::Normal},
    {"<COMMENT:", "Notas", Trato::Normal},
    {"<CONTEST_ID:", "Concurso", Trato::Normal},
    {"<SRX:", "NumeralRecibido", Trato::Normal},
    {"<STX:", "NumeralEnviado", Trato::Normal},
    {"<SRX_STRING:", "LiteralRecibido", Trato::Normal},
    {"<STX_STRING:", "LiteralEnviado", Trato::Normal},
    {"<SAT_NAME:", "Satelite", Trato::Normal},
    {"<SAT_MODE:", "QsoVia", Trato::Satelite},
    {"<QSLSDATE:", "FechaEnvioQsl", Trato::Fecha},
    {"<QSLRDATE:", "FechaReciboQsl", Trato::Fecha},
    {"<QSL_SENT:", "FechaEnvioQsl", Trato::QslSi},
    {"<QSL_RCVD:", "FechaReciboQsl", Trato::QslSi},
};

const Campo* BuscaCampo(const QString& nombre) {
    for (const Campo& c : kCampos)
        if (nombre == QLatin1String(c.nombre)) return &c;
    return nullptr;
}

// "20170820" gives "20-08-2017". An empty value gives "--", which is left to the date check.
QString AFecha(const QString& v) {
    return v.mid(6, 2) + QLatin1Char('-') + v.mid(4, 2) + QLatin1Char('-') + v.left(4);
}

// "082415" gives "08:24"; the seconds are dropped.
QString AHora(const QString& v) {
    return v.left(2) + QLatin1Char(':') + v.mid(2, 2);
}

void AvisaFaltaCierre(const QString& mensaje, const QString& resto, QWidget* ventana) {
    ui::msgBox(QStringLiteral("Error en la línea ") + importadores::TextoCitado(mensaje) +
                   QStringLiteral(".Falta > en el dato ") + importadores::TextoCitado(resto),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), ventana);
}

// A value into its column by the column's type; false only for a date the
// check refused.
bool Almacena(FilasImportacion& filas, const QString& columna, QString valor) {
    const db::FieldDef* f = filas.Columna(columna);
    // A column the table lacks is no reason to drop the message.
    if (!f) return true;
    valor = valor.trimmed();
    if (f->type == db::FieldType::Date) {
        if (!qso::VerificaFecha(valor)) return false;
        // The text is parsed with dashes and a four-digit year, as AFecha builds it; an empty date
        // leaves the column unset.
        if (!valor.isEmpty()) filas.Pon(columna, QDate::fromString(valor, QStringLiteral("dd-MM-yyyy")));
        return true;
    }
    if (db::isNumeric(f->type)) {
        // A bad number, unlike a bad date, costs only its own field.
        if (!comun::VerificaNumero(valor)) return true;
        double numero = 0;
        if (comun::ConvierteTextoEnDoble(valor, numero) && std::isfinite(numero)) filas.Pon(columna, numero);
        return true;
    }
    filas.PonTexto(columna, valor);
    return true;
}

}  // namespace

void AseguraTablaImportaciones(db::Database& libro) {
    for (const QString& tabla : libro.tableNames())
        if (tabla.compare(QString::fromLatin1(importadores::kTablaImportaciones), Qt::CaseInsensitive) == 0) return;
    db::TableDef copia;
    copia.name = QString::fromLatin1(importadores::kTablaImportaciones);
    // The logbook's own columns: a widened field stays as wide in the copy.
    db::TableDef origen;
    for (const QString& tabla : libro.tableNames())
        if (tabla.compare(QStringLiteral("LibroRidedir"), Qt::CaseInsensitive) == 0)
            origen = libro.tableDef(tabla);
    // A logbook that has no such table, or no fields in it, gives way to the program's own
    // definition.
    if (origen.fields.isEmpty()) origen = qso::DefinicionLibroRidedir();
    for (db::FieldDef f : origen.fields) {
        // The staged row must not number itself, and one record fills only some of the columns:
        // the counter becomes a plain Long, empty text is allowed and nothing is required.
        if (f.type == db::FieldType::Counter) f.type = db::FieldType::Long;
        f.allowZeroLength = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
        f.required = false;
        copia.fields.append(f);
    }
    libro.beginTrans();
    try {
        libro.createTable(copia);
        libro.commitTrans();
    } catch (...) {
        libro.rollback();
        // The caller still learns of the failure, after the half-made table is rolled back.
        throw;
    }
}

bool AñadeCampoBV(const QString& mensaje, const QString& etiqueta, qsizetype posicion, FilasImportacion& filas,
                  QWidget* ventana) {
    if (etiqueta == QLatin1String("<APP_LOTW_EOF>")) return true;
    const qsizetype dosPuntos = etiqueta.indexOf(QLatin1Char(':'));
    if (dosPuntos < 0) return true;
    // The colon stays in the name, as in the table of fields.
    const QString nombre = etiqueta.left(dosPuntos + 1);
    const qsizetype cierre = etiqueta.indexOf(QLatin1Char('>'), dosPuntos);
    if (cierre < 0) {
        AvisaFaltaCierre(mensaje, etiqueta, ventana);
        return false;
    }
    // An optional type letter follows a second colon: QSO_DATE:8:D gives length "8" and type "D".
    const qsizetype segundos = etiqueta.indexOf(QLatin1Char(':'), dosPuntos + 1);
    QString largo;
    QChar tipo;
    if (segundos < 0 || segundos > cierre) {
        largo = etiqueta.mid(dosPuntos + 1, cierre - dosPuntos - 1);
    } else {
        largo = etiqueta.mid(dosPuntos + 1, segundos - dosPuntos - 1);
        if (segundos + 1 < cierre) tipo = etiqueta.at(segundos + 1);
    }
    // A length that is no whole number gives the field no value.
    bool entero = false;
    const int n = largo.toInt(&entero);
    // The value is cut from the message after the tag; `mid` stops at the end of the text when the
    // length says more.
    QString valor = entero && n > 0 ? mensaje.mid(posicion, n) : QString();

    // Remembers a conversion done by the type letter, for a second one would spoil the value:
    // "20-08-2017" would become "20-8--20-0".
    bool fechaHecha = false, horaHecha = false;
    if (tipo == QLatin1Char('D')) {
        valor = AFecha(valor);
        fechaHecha = true;
    } else if (tipo == QLatin1Char('T')) {
        valor = AHora(valor);
        horaHecha = true;
    }
    valor = valor.toUpper().trimmed();

    const Campo* campo = BuscaCampo(nombre);
    if (!campo) return true;
    const QString columna = QString::fromLatin1(campo->columna);
    switch (campo->trato) {
        case Trato::Normal:
            break;
        case Trato::Fecha:
            if (!fechaHecha) valor = AFecha(valor);
            break;
        case Trato::Hora:
            if (!horaHecha) valor = AHora(valor);
            break;
        case Trato::Banda:
            VerBandaJTDX(valor);
            // Stored as text straight away, since a label such as "47 GHz" is no number.
            filas.PonTexto(columna, valor);
            return true;
        case Trato::Frecuencia:
            VerFrecuenciaJTDX(valor);
            break;
        case Trato::Modo:
            if (valor == QLatin1String("RTY")) valor = QStringLiteral("RTTY");
            break;
        case Trato::Satelite:
            if (valor.isEmpty()) return true;
            valor = QStringLiteral("SAT");
            break;
        case Trato::QslSi:
            // An explicit date wins wherever it stands in the record.
            if (valor != QLatin1String("Y") || !filas.Valor(columna).isNull()) return true;
            // No date has come so far with the "Y", so today in UTC stands for it, in the form the
            // date check receives.
            valor = platform::Clock::nowUtc().date().toString(QStringLiteral("dd-MM-yyyy"));
            break;
    }
    return Almacena(filas, columna, valor);
}

ResultadoLecturaJTDX LeeMensajeJTDX(FilasImportacion& filas, const QString& original, QWidget* ventana) {
    ResultadoLecturaJTDX r;
    // Rows of an earlier message go first, so the insertion later finds this record alone.
    filas.Vacia();
    filas.NuevaFila();
    const QString mensaje = original.toUpper();
    qsizetype i = 0;
    while (i < mensaje.size()) {
        const qsizetype abre = mensaje.indexOf(QLatin1Char('<'), i);
        if (abre < 0) break;
        const qsizetype cierra = mensaje.indexOf(QLatin1Char('>'), abre);
        if (cierra < 0) {
            AvisaFaltaCierre(mensaje, mensaje.mid(abre), ventana);
            r.fallido = true;
            break;
        }
        const QString etiqueta = mensaje.mid(abre, cierra - abre + 1);
        if (etiqueta == QLatin1String("<EOH>")) {
            filas.NuevaFila();
        } else if (etiqueta == QLatin1String("<EOR>")) {
            filas.GuardaFila();
            r.guardada = true;
            break;
        } else if (!AñadeCampoBV(mensaje, etiqueta, cierra + 1, filas, ventana)) {
            r.fallido = true;
            break;
        }
        // The next tag may stand right after this one.
        i = cierra + 1;
    }
    // Drops the row left open by an error or by a message without its EOR tag; with no error and
    // no row saved, the insertion finds an empty table and does nothing.
    filas.DescartaFila();
    return r;
}

}  // namespace bv::puentes
