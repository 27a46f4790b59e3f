/*
 * Opens the nets window over the shell's shared databases and supplies the map callback that this
 * window and the logbook window both use. Opening fills the shared slots for the logbook, stations
 * and countries, then the control and band rows, then a stations record kept in a function static.
 * The context given to the window borrows from these, so they must stay in place until the window
 * calls AlCerrar, which releases them.
 */
#include "Bv40/AbreRuedas.h"

#include <QWidget>

#include "Bv40/DatosMapas.h"
#include "comun/avisos/BaseDanada.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "qso/ruedas/FQsos.h"
#include "shell/EstacionBase.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "shell/GlobalesComun.h"
#include "shell/ventana/Ventanas.h"
#include "stations/CallbookCd.h"
#include "stations/Socios.h"

namespace bv::bv40 {

// The lambda captures nothing and reads the base callsign from the shell when a map is opened. The
// own coordinates come from the calling window's data, unlike the stations window, which takes
// them from the shell.
qso::AbreMapasEntrada MapasDeEntrada() {
    return [](const qso::DatosMapaEntrada& d, std::function<void()> alCerrar) {
        shell::DatosMapa datos = CorresponsalDelMapa(d);
        datos.FormularioOrigen = d.FormularioOrigen;
        datos.LongitudPropia = d.LongitudPropia;
        datos.LatitudPropia = d.LatitudPropia;
        datos.IndicativoPropioMapa = shell::Shell().IndicativoEstacionBase;
        return shell::Localidades().AbreMapas(datos, std::move(alCerrar));
    };
}


namespace {

// The stations record of the window, kept while it is open.
std::unique_ptr<estaciones::RegistroEstacion>& RegistroRuedas() {
    // A static holder makes the record reachable from the captureless AlCerrar below. Opening the
    // window again replaces its content.
    static std::unique_ptr<estaciones::RegistroEstacion> registro;
    return registro;
}

}  // namespace

void AbreRuedas(QWidget* principal) {
    auto& g = shell::Shell();
    // The menu has loaded the own station (CargaEstacionBase) before.
    QString fichero = g.BaseLibro;
    // `fichero` is set before each database is opened, so that the message can name the one that
    // failed.
    try {
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
        fichero = QStringLiteral("Estacion.mdb");
        g.BaseEstacionesAbierta = db::Database::open(files::resolve(fichero));
        fichero = g.BasePaises;
        paises::Paises().AbreBasePaises(files::resolve(g.BasePaises));
        shell::AbreTablaControl(nullptr);
        shell::AbreTablaBandas();
    } catch (const db::DbError& e) {
        if (!comun::AvisaSiDanada(e, principal))
            ui::msgBox(
                QStringLiteral("No se ha podido abrir la base de datos %1: %2").arg(fichero, e.message()),
                ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        shell::CierraTablasLibro();
        return;
    }
    RegistroRuedas() = std::make_unique<estaciones::RegistroEstacion>(g.BaseEstacionesAbierta);

    qso::ContextoRuedas c;
    c.Qso.Libro = g.BaseLibroAbierta;
    c.Qso.Estaciones = g.BaseEstacionesAbierta;
    c.Qso.Paises = &paises::Paises();
    c.Qso.Entorno = {g.IndicativoEstacionBase, files::resolve(g.BaseLibro), files::resolve(g.BaseDiplomas)};
    c.Qso.IndiceBandaActual = g.IndiceBandaActual;
    c.Qso.IndiceModoActual = g.IndiceModoActual;
    // The window borrows the record; RegistroRuedas keeps the ownership until AlCerrar.
    c.Estaciones = RegistroRuedas().get();
    c.BasePaises = files::resolve(g.BasePaises);
    c.IndicativoEstacionBase = g.IndicativoEstacionBase;
    c.LocatorEstacionBase = g.LocatorEstacionBase;
    c.NombreLibroPrincipal = g.NombreLibroPrincipal;
    c.DiferenciaHoraUtc = g.DiferenciaHoraUtc;
    c.EnHoraLocal = g.EnHoraLocal;
    // The context received a copy of EnHoraLocal, so a change made in the window has to be written
    // back to the shell for the next window to open with it.
    c.GuardaHoraLocal = [](bool local) {
        shell::Shell().EnHoraLocal = local;
        shell::GuardaHoraLocal(local);
    };
    c.LongitudPropia = &g.LongitudPropia;
    c.LatitudPropia = &g.LatitudPropia;
    c.LongitudEstacionBase = g.LongitudEstacionBase;
    c.LatitudEstacionBase = g.LatitudEstacionBase;
    c.TablaBandas = g.TablaBandas();
    c.TablaControl = g.TablaControl();
    c.HamCall = estaciones::ConsultaHamCallCd;
    c.CallBook = estaciones::ConsultaCallBookCd;
    c.EsSocioAsociacion = [](const QString& indicativo) {
        return estaciones::MarcaSocioAsociacion(indicativo).socio;
    };
    c.Canal = shell::ServidorCanalBv40();
    c.AbreMapas = MapasDeEntrada();
    // The tables and the record go before the databases they were opened on.
    c.AlCerrar = [] {
        auto& g = shell::Shell();
        shell::CierraTablasLibro();
        RegistroRuedas().reset();
        g.BaseEstacionesAbierta.reset();
        g.BaseLibroAbierta.reset();
        paises::Paises().CierraBasePaises();
    };
    g.PrimeraActivacionRuedas = false;
    shell::CargaVentana(new qso::FQsos(std::move(c)), principal);
}

}  // namespace bv::bv40
