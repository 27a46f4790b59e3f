#pragma once

// The shell's shared state: the working databases of the current logbook, the
// exit flag, the schema marker, the base station and the shared recordsets of
// the QSO windows. One struct, reached through Shell().

#include <QString>
#include <array>
#include <memory>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::shell {

// The shared recordsets that windows open on the logbook, countries and
// stations databases, in the order in which CierraTablasLibro closes them.
enum TablaLibro {
    TablaLibroEstacionBase = 0,    // the EstacionBase row of the own station window
    TablaLibroEstacionesBuscadas,  // station rows searched in the stations window
    TablaLibroConsultaQsos,        // closed with the logbook database, only the flag is cleared
    TablaLibroConcursos,
    TablaLibroControl,
    TablaLibroControlConcursos,
    TablaLibroRegiones,     // kept by the country state: its flag is PaisEncontrado
    TablaLibroIndicativos,  // callsign list walked by the backup tools
    TablaLibroBandas,
    TablaLibroEstaciones,
    NumeroTablasLibro
};

// No own position: the value that LongitudPropia and LatitudPropia take.
inline constexpr float SinPosicionPropia = 700000.0f;

struct GlobalesShell {
    GlobalesShell();
    ~GlobalesShell();
    GlobalesShell(GlobalesShell&&) noexcept;
    GlobalesShell& operator=(GlobalesShell&&) noexcept;

    // Working databases, file names relative to the program folder.
    QString BaseLibro;
    QString BasePaises;
    QString BaseDiplomas;
    QString BaseConcursos;

    // The main window closes (and the program ends) only while this is set.
    bool SalidaPermitida = false;
    int MarcaVersion2012 = 0;
    int TantoPorCienVentana = 1;
    bool RecargaEstacionPendiente = false;
    // A logbook made, chosen or replaced in the own-station window: the next
    // activation of the main window brings it up to date as a start does.
    bool LotesLibroPendientes = false;
    bool ConfiguradorPendiente = false;
    QString VersionDiplomasNueva;
    QString NombreCopiaSeguridad;
    QString SentenciaSql;
    QString IndicativoLibroPrincipal;
    QString NombreLibroPrincipal;
    // Read by the nets window; the shell only resets it. (The QRZ cookie
    // lives in the login state of the online look-ups, estaciones::LoginQrz.)
    int NumeroQsosRueda = 0;

    // Set by the main menu just before it loads that window; the window
    // initialises itself at its next activation and clears its flag.
    bool PrimeraActivacionEstaciones = false;
    bool PrimeraActivacionRuedas = false;
    bool PrimeraActivacionLibro = false;
    bool PrimeraActivacionConcursos = false;
    // Set by the main menu for the dBase import (3 or 4) and the label printing
    // ("QSL" or "DIRECCIONES").
    int VersionDBase = 0;
    QString TipoEtiqueta;
    // A DX spot client started by this run is running; telling it "OFF" clears it.
    bool ClienteDxEnMarcha = false;

    // Base station, loaded by CargaEstacionBase.
    QString IndicativoEstacionBase;
    QString LocatorEstacionBase;
    QString OperadorEstacionBase;
    QString PoblacionEstacionBase;
    QString TxEstacionBase;
    QString RxEstacionBase;
    QString AntenasEstacionBase;
    QString CodigoPostalEstacionBase;
    QString DireccionEstacionBase;
    QString ProvinciaEstacionBase;
    QString WazEstacionBase;
    QString PaisEstacionBase;
    QString DxccEstacionBase;
    QString ContinenteEstacionBase;
    float DiferenciaHoraUtc = 0.0f;
    float LongitudPropia = SinPosicionPropia;
    float LatitudPropia = SinPosicionPropia;
    float LongitudEstacionBase = SinPosicionPropia;
    float LatitudEstacionBase = SinPosicionPropia;

    // Set by AbreTablaControl.
    int IndiceBandaActual = 0;
    int IndiceModoActual = 0;
    bool EnHoraLocal = false;

    // Shared databases and recordsets of the QSO windows. The countries
    // database, its tables and the districts of the country found belong to
    // the country state (countries/Paises.h); the flag of the districts is
    // its PaisEncontrado.
    std::shared_ptr<db::Database> BaseLibroAbierta;
    std::shared_ptr<db::Database> BaseEstacionesAbierta;
    // The contests database, open while the contest definitions window is.
    std::shared_ptr<db::Database> BaseConcursosAbierta;
    std::array<bool, NumeroTablasLibro> TablasLibroAbiertas{};
    std::array<std::unique_ptr<db::Recordset>, NumeroTablasLibro> RecordsetsLibro;

    db::Recordset* TablaControl() const { return RecordsetsLibro[TablaLibroControl].get(); }
    db::Recordset* TablaBandas() const { return RecordsetsLibro[TablaLibroBandas].get(); }
    db::Recordset* TablaEstaciones() const { return RecordsetsLibro[TablaLibroEstaciones].get(); }
};

GlobalesShell& Shell();
// Back to the state of a program that has just started (tests).
void ReiniciaShell();

}  // namespace bv::shell
