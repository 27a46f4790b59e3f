/*
 * Opens the logbook, countries and stations databases into the shell's shared slots, builds the
 * stations record and the control and band rows, and loads the stations window on them. Opening
 * runs inside one try block, so a DbError at any step undoes the earlier ones, is reported, and
 * the main window stays. After that the context is filled with values, addresses of shell
 * variables and callbacks. The window's AlCerrar callback drops the record and then the databases,
 * the same teardown as after a failure.
 */
#include "Bv40/AbreEstaciones.h"

#include <QWidget>
#include <memory>

#include "Bv40/DatosMapas.h"
#include "comun/avisos/BaseDanada.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "shell/EstacionBase.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "stations/CallbookCd.h"
#include "stations/Estaciones.h"
#include "stations/Socios.h"
#include "stationswindow/FEstaciones.h"

namespace bv::bv40 {

namespace {

// The stations window shows neither the mode frames nor the time buttons.
class TablaControlEstaciones : public shell::VentanaTablaControl {
public:
    void MuestraPaginaModos(bool) override {}
    void MarcaBotonesHora(bool) override {}
    bool EsVentanaEstaciones() const override { return true; }
};

// Closes the shared tables before the databases they were opened on are released. It also serves a
// half-finished opening, where some of the slots are still empty.
void CierraBases() {
    auto& g = shell::Shell();
    shell::CierraTablasLibro();
    g.BaseLibroAbierta.reset();
    g.BaseEstacionesAbierta.reset();
    paises::Paises().CierraBasePaises();
}

}  // namespace

void AbreEstaciones(QWidget* principal) {
    auto& g = shell::Shell();
    // The record is built later, inside the try block, but the failure path and AlCerrar both have
    // to destroy it. A shared holder keeps the callback copyable, which a captured unique_ptr
    // would not.
    auto registro = std::make_shared<std::unique_ptr<estaciones::RegistroEstacion>>();
    estaciones::ContextoEstaciones c;
    // Follows the file being worked on, for the error message: if Estacion.mdb fails to open, that
    // name is shown and not the logbook's.
    QString fichero = g.BaseLibro;
    try {
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
        fichero = g.BasePaises;
        paises::Paises().AbreBasePaises(files::resolve(g.BasePaises));
        fichero = QStringLiteral("Estacion.mdb");
        g.BaseEstacionesAbierta = db::Database::open(files::resolve(fichero));
        c.DefinicionLibro = g.BaseLibroAbierta->tableDef(QStringLiteral("LibroRidedir"));
        c.DefinicionEstaciones = g.BaseEstacionesAbierta->tableDef(QStringLiteral("Estaciones"));
        *registro = std::make_unique<estaciones::RegistroEstacion>(g.BaseEstacionesAbierta);
        // A failure in the control or band rows is reported against the logbook again, not against
        // Estacion.mdb.
        fichero = g.BaseLibro;
        TablaControlEstaciones control;
        shell::AbreTablaControl(&control);
        shell::AbreTablaBandas();
    } catch (const db::DbError& e) {
        registro->reset();
        CierraBases();
        if (!comun::AvisaSiDanada(e, principal))
            ui::msgBox(
                QStringLiteral("No se ha podido abrir la base de datos %1: %2").arg(fichero, e.message()),
                ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        g.PrimeraActivacionEstaciones = false;
        return;
    }
    c.Libro = g.BaseLibroAbierta;
    c.Estaciones = g.BaseEstacionesAbierta;
    c.Paises = &paises::Paises();
    // A borrowed pointer, valid until AlCerrar resets the holder.
    c.TablaEstaciones = registro->get();
    c.TablaBandas = g.TablaBandas();
    c.FichasEstaciones = &g.RecordsetsLibro[shell::TablaLibroEstacionesBuscadas];
    c.FichasAbiertas = &g.TablasLibroAbiertas[shell::TablaLibroEstacionesBuscadas];
    c.QsosAbiertos = &g.TablasLibroAbiertas[shell::TablaLibroConsultaQsos];
    c.PrimeraActivacionEstaciones = &g.PrimeraActivacionEstaciones;
    c.NombreLibroPrincipal = g.NombreLibroPrincipal;
    // Given by address, so the window works on the same own position that the AbreMapas callback
    // below reads when a map is opened.
    c.LongitudPropia = &g.LongitudPropia;
    c.LatitudPropia = &g.LatitudPropia;
    c.LongitudEstacionBase = g.LongitudEstacionBase;
    c.LatitudEstacionBase = g.LatitudEstacionBase;
    c.HamCall = estaciones::ConsultaHamCallCd;
    c.CallBook = estaciones::ConsultaCallBookCd;
    c.EsSocioAsociacion = [](const QString& indicativo) {
        return estaciones::MarcaSocioAsociacion(indicativo).socio;
    };
    // An empty name stays empty instead of being resolved into a path.
    c.BaseDiplomas = g.BaseDiplomas.isEmpty() ? QString() : files::resolve(g.BaseDiplomas);
    c.IndicativoEstacionBase = g.IndicativoEstacionBase;
    c.TablaControl = g.TablaControl();
    c.EnHoraLocal = g.EnHoraLocal;
    c.GuardaHoraLocal = [](bool enHoraLocal) {
        shell::Shell().EnHoraLocal = enHoraLocal;
        shell::GuardaHoraLocal(enHoraLocal);
    };
    c.EligeLocalidad = [](bool municipios, const QString& provincia, QString& linea, QString& codigo,
                          QWidget* padre) {
        return shell::Localidades().EligeLocalidad(municipios, provincia, linea, codigo, padre);
    };
    c.AbreMapas = [](const estaciones::DatosMapaEstaciones& d, std::function<void()> alCerrar) {
        auto& g = shell::Shell();
        shell::DatosMapa datos = CorresponsalDelMapa(d);
        datos.FormularioOrigen = QStringLiteral("FEstaciones");
        datos.LongitudPropia = g.LongitudPropia;
        datos.LatitudPropia = g.LatitudPropia;
        datos.IndicativoPropioMapa = g.IndicativoEstacionBase;
        return shell::Localidades().AbreMapas(datos, std::move(alCerrar));
    };
    // The record was built on the stations database, so it goes first.
    c.AlCerrar = [registro] {
        registro->reset();
        CierraBases();
    };
    shell::CargaVentana(new estaciones::FEstaciones(std::move(c)), principal);
}

}  // namespace bv::bv40
