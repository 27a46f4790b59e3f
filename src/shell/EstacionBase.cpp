/*
 * Reads the EstacionBase row of the current logbook into the shared state behind Shell() and
 * manages the recordsets and the logbook key that the windows share. CargaEstacionBase opens the
 * countries and logbook databases, corrects the UTC offset of Spanish stations, converts the
 * locator, resolves the country of the own callsign and closes both databases again.
 * AbreTablaControl and AbreTablaBandas instead leave their recordsets open in RecordsetsLibro and
 * need BaseLibroAbierta open beforehand. CierraTablasLibro undoes them, going by the
 * TablasLibroAbiertas flags they set.
 */
#include "shell/EstacionBase.h"

#include <cmath>

#include "comun/avisos/BaseDanada.h"
#include "countries/Paises.h"
#include "geo/Locator.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

// Steps back from the last day of the month, so six steps at most are needed. For October 2024 it
// starts on Thursday 31 and stops on Sunday 27.
QDate ultimoDomingo(int anio, int mes) {
    QDate dia(anio, mes, QDate(anio, mes, 1).daysInMonth());
    while (dia.dayOfWeek() != Qt::Sunday) dia = dia.addDays(-1);
    return dia;
}

QString textoCampo(const db::Recordset& r, const char* campo) {
    const int i = r.fieldIndex(QString::fromLatin1(campo));
    return i < 0 ? QString() : r.value(i).toString();
}

// With `danada` a damaged file only sets the flag and the caller has to tell the user; any other
// failure to open shows the box in both cases.
void avisaSinAbrir(const QString& base, const db::DbError& error, bool* danada) {
    if (error.damaged()) {
        if (danada)
            *danada = true;
        else
            comun::AvisaSiDanada(error, nullptr);
        return;
    }
    ui::msgBox(QStringLiteral("No se puede abrir la base de datos %1").arg(base), ui::Buttons::Ok,
               ui::Icon::Critical, QStringLiteral("ERROR"));
}

// Closes what CargaEstacionBase opened, in the reverse order.
void cierraCarga(std::unique_ptr<db::Recordset>& estacion) {
    // CargaEstacionBase leaves through here at whatever stage it stopped, so each pointer is
    // tested first. On the normal way out the logbook is already closed and only the countries
    // remain.
    auto& g = Shell();
    if (estacion) estacion->close();
    estacion.reset();
    auto& paises = paises::Paises();
    paises.PaisEncontrado = false;
    paises.ConsultaRegiones = {};
    paises.CierraBasePaises();
    if (g.BaseLibroAbierta) g.BaseLibroAbierta->close();
    g.BaseLibroAbierta.reset();
}

}  // namespace

int HoraVeranoEn(const QDateTime& local) {
    const QDate hoy = local.date();
    const QTime hora = local.time();
    const QDate marzo = ultimoDomingo(hoy.year(), 3);
    const QDate octubre = ultimoDomingo(hoy.year(), 10);
    // On the two changeover Sundays the hour decides. In March 02:00:00 sharp still gives -1 and
    // 02:00:01 gives -2; in October 02:59:59 gives -2 and 03:00:00 gives -1.
    if (hoy == marzo) return hora > QTime(2, 0, 0) ? -2 : -1;
    if (hoy == octubre) return hora > QTime(3, 0, 0) ? -1 : (hora < QTime(3, 0, 0) ? -2 : -1);
    if (hoy > marzo && hoy < octubre) return -2;
    return -1;
}

void CalculaHoraVerano(int& diferencia) {
    diferencia = HoraVeranoEn(platform::Clock::now());
}

// Null or empty values count as 0. The magnitude is built first and then takes the sign of the
// hours, so -3 hours and 30 minutes give -3.5 and not -2.5. With 0 hours the result is positive: 0
// and 30 give 0.5.
float DiferenciaDeHoraUtc(const QVariant& horaUtc, const QVariant& minutos) {
    const int h = horaUtc.isNull() || horaUtc.toString().isEmpty() ? 0 : horaUtc.toInt();
    const int m = minutos.isNull() || minutos.toString().isEmpty() ? 0 : minutos.toInt();
    const float magnitud = float(std::abs(h)) + float(m) / 60.0f;
    return h < 0 ? -magnitud : magnitud;
}

// "14-15" gives "14" and "5" gives "05"; a zone that is no number is kept as text and an empty one
// stays empty.
QString ZonaWaz(const QString& waz) {
    const QString zona = waz.section(QLatin1Char('-'), 0, 0).trimmed();
    if (zona.isEmpty()) return {};
    bool numero = false;
    const int valor = zona.toInt(&numero);
    return numero ? QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')) : zona;
}

bool CargaEstacionBase(bool* danada, UsoLocator locator) {
    auto& g = Shell();
    std::unique_ptr<db::Recordset> estacion;
    auto& paises = paises::Paises();
    try {
        paises.AbreBasePaises(files::resolve(g.BasePaises));
    } catch (const db::DbError& error) {
        avisaSinAbrir(g.BasePaises, error, danada);
        cierraCarga(estacion);
        return false;
    }
    try {
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
        g.SentenciaSql = QStringLiteral("EstacionBase");
        estacion =
            g.BaseLibroAbierta->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
    } catch (const db::DbError& error) {
        avisaSinAbrir(g.BaseLibro, error, danada);
        cierraCarga(estacion);
        return false;
    }

    if (estacion->eof()) {
        ui::msgBox(QStringLiteral(
            "No hay Libro de Ridedir seleccionado. Utilice la opción 'Seleccionar o Crear Libro' "));
        cierraCarga(estacion);
        return false;
    }

    const QString dxcc = textoCampo(*estacion, "Dxcc");
    QVariant horaUtc = estacion->value(QStringLiteral("HoraUtc"));
    // Covers every prefix that begins with EA. EA8 runs one hour behind the peninsula, so its
    // offset is -1 in summer and 0 in winter.
    if (dxcc.startsWith(QLatin1String("EA"))) {
        int diferencia = 0;
        CalculaHoraVerano(diferencia);
        if (dxcc == QLatin1String("EA8")) diferencia += 1;
        horaUtc = diferencia;
        try {
            estacion->edit();
            estacion->setValue(QStringLiteral("HoraUtc"), diferencia);
            estacion->update();
        } catch (const db::DbError&) {
            // A read-only logbook keeps its stored value; this run uses the right one.
            if (estacion->editMode() != db::Recordset::EditMode::None) estacion->cancelUpdate();
        }
    }
    g.DiferenciaHoraUtc = DiferenciaDeHoraUtc(horaUtc, estacion->value(QStringLiteral("Minutos")));

    g.LocatorEstacionBase = textoCampo(*estacion, "QraLocator");
    g.IndicativoEstacionBase = textoCampo(*estacion, "Indicativo");
    g.OperadorEstacionBase = textoCampo(*estacion, "Operador");
    g.PoblacionEstacionBase = textoCampo(*estacion, "Poblacion");
    g.TxEstacionBase = textoCampo(*estacion, "Tx");
    g.RxEstacionBase = textoCampo(*estacion, "Rx");
    g.AntenasEstacionBase = textoCampo(*estacion, "Antenas");
    g.CodigoPostalEstacionBase = textoCampo(*estacion, "Codigo_Postal");
    g.DireccionEstacionBase = textoCampo(*estacion, "Direccion");
    g.ProvinciaEstacionBase = textoCampo(*estacion, "Provincia");
    g.WazEstacionBase = ZonaWaz(textoCampo(*estacion, "Waz"));
    g.PaisEstacionBase = textoCampo(*estacion, "Pais");
    bool resultado = true;

    // The conversion stands first in the condition because it has to run for both values of
    // `locator`: it fills the own position. With the operands swapped, NoSeUsa would skip it.
    if (!geo::ConvierteLocatorEnCoordenadas(g.LocatorEstacionBase, g.LongitudPropia, g.LatitudPropia) &&
        locator == UsoLocator::Necesario) {
        ui::msgBox(QStringLiteral("ERROR en QRA LOCATOR de la Estación Base"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("VERIFICAR QRA LOCATOR"));
        // There is no return here: the country is still resolved and the databases are closed
        // below, and the refusal shows only in the result.
        resultado = false;
    }
    g.LongitudEstacionBase = g.LongitudPropia;
    g.LatitudEstacionBase = g.LatitudPropia;
    estacion->close();
    estacion.reset();
    g.BaseLibroAbierta->close();
    g.BaseLibroAbierta.reset();

    try {
        paises.BuscaPaisIndicativo(g.IndicativoEstacionBase);
        if (const paises::PaisDxcc* pais = paises.TablaDxcc(); !paises.PaisEncontrado || !pais) {
            resultado = false;
        } else {
            g.DxccEstacionBase = pais->Dxcc;
            // A matching region row gives the continent in place of the country's; an empty
            // continent leaves the global as it was.
            const paises::RegionPais* distrito = paises.ConsultaRegiones.filaActual();
            const QString continente = distrito ? distrito->Continente : pais->Continente;
            if (!continente.isEmpty()) g.ContinenteEstacionBase = continente;
        }
    } catch (const db::DbError&) {
        resultado = false;
    }
    cierraCarga(estacion);
    return resultado;
}

void AbreTablaControl(VentanaTablaControl* ventana) {
    auto& g = Shell();
    g.SentenciaSql = QStringLiteral("Select * From control");
    g.TablasLibroAbiertas[TablaLibroControl] = true;
    auto& control = g.RecordsetsLibro[TablaLibroControl];
    control = g.BaseLibroAbierta->openRecordset(g.SentenciaSql, db::RecordsetType::Dynaset);
    int ultimaQsl = 0;
    bool horaLocal = false;
    if (!control->eof()) {
        control->moveLast();
        ultimaQsl = control->value(QStringLiteral("UltimaQsl")).toInt();
        const int campoHora = control->fieldIndex(QStringLiteral("HoraLocal"));
        horaLocal = campoHora >= 0 && control->value(campoHora).toBool();
    }
    // UltimaQsl packs both indexes as band * 100 + mode: 1205 gives band 12 and mode 5. A band of
    // 20 or more and a mode above 32 are each replaced by 4, so 2033 ends as band 4, mode 4.
    g.IndiceBandaActual = ultimaQsl / 100;
    if (g.IndiceBandaActual >= 20) g.IndiceBandaActual = 4;
    g.IndiceModoActual = ultimaQsl % 100;
    if (g.IndiceModoActual > 32) g.IndiceModoActual = 4;
    if (ventana && !ventana->EsVentanaEstaciones()) ventana->MuestraPaginaModos(g.IndiceModoActual > 17);
    g.EnHoraLocal = horaLocal;
    if (ventana) ventana->MarcaBotonesHora(g.EnHoraLocal);
}

void AbreTablaBandas() {
    auto& g = Shell();
    g.TablasLibroAbiertas[TablaLibroBandas] = true;
    auto& bandas = g.RecordsetsLibro[TablaLibroBandas];
    bandas =
        g.BaseLibroAbierta->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
    // Optimistic: edit mode locks nothing until the row is written.
    if (!bandas->eof()) bandas->edit();
}

void CierraTablasLibro() {
    auto& g = Shell();
    paises::Paises().PaisEncontrado = false;
    for (int i = 0; i < NumeroTablasLibro; ++i) {
        if (!g.TablasLibroAbiertas[i]) continue;
        // The QSO list goes with the logbook database.
        if (i != TablaLibroConsultaQsos && g.RecordsetsLibro[i]) {
            try {
                g.RecordsetsLibro[i]->close();
            } catch (const db::DbError&) {
            }
            // The slot is emptied even when the close failed, so one broken table does not keep
            // the others from being released.
            g.RecordsetsLibro[i].reset();
        }
        g.TablasLibroAbiertas[i] = false;
    }
}

void GuardaLibroActual(const QString& clave) {
    try {
        auto indice = db::Database::open(files::resolve(QStringLiteral("LibrosRidedir.mdb")));
        auto tabla = indice->openRecordset(QStringLiteral("LibroActual"), db::RecordsetType::Table);
        if (tabla->eof())
            tabla->addNew();
        else
            tabla->edit();
        tabla->setValue(QStringLiteral("LibroActual"), clave);
        tabla->update();
        tabla->close();
        indice->close();
    } catch (const db::DbError&) {
        // The key is then simply not stored.
    }
}

// Without an open control table the choice is not stored. A database error is not caught here and
// goes on to the caller.
void GuardaHoraLocal(bool enHoraLocal) {
    auto* control = Shell().TablaControl();
    if (!control) return;
    control->edit();
    control->setValue(QStringLiteral("HoraLocal"), enHoraLocal);
    control->update();
}

}  // namespace bv::shell
