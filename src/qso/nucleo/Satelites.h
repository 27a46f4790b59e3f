#pragma once

// Satellites and propagation modes of the logbook: tables `Satelites` and
// `ModoPropagacion`, the shared lists loaded from them (51 entries each, a
// list ends at its first empty entry), the built-in contents of a new
// logbook, the one-time renaming of the early built-in satellite names, and
// the learning of a new satellite or mode when a QSO is saved. Also the two
// pieces of selector state that outlive a window: the transverter indexes in
// the `Banda` row and the last satellite in the file `BvSat01`.

#include <QString>
#include <QStringList>
#include <array>

#include "qso/nucleo/RegistroQso.h"

namespace bv::db {
class Database;
}

namespace bv::qso {

constexpr int kEntradasLista = 51;

struct SateliteDisponible {
    QString Nombre, BandaSubida, Modo, BandaBajada;
};

struct ListasSelectores {
    std::array<SateliteDisponible, kEntradasLista> SatelitesDisponibles;
    std::array<QString, kEntradasLista> ModosPropagacionDisponibles;
    std::array<QString, 16> NombresSatelitesAntiguos;
    int IndiceBandaTransverterDe = 0;
    int IndiceBandaTransverterA = 0;
    // The choice on the band, mode and base buttons, shared by the QSO
    // windows (qso/Selectores.h); the next QSO of any of them starts from it.
    QString BandaActual, ModoActual, BandaCqActual;
    int IndiceBandaActual = 0;
    int IndiceModoActual = 0;
    QString RstActual = QStringLiteral("59");
    QString SituacionBaseActual = QStringLiteral("FIJA");  // "FIJA" or a callsign suffix
    bool PrimeraPaginaModos = true;
    // The satellite chosen in the satellite editor when it closed, -1 for none.
    int IndiceSateliteElegido = -1;
};

ListasSelectores& Selectores();

// Built-in contents, into the lists (entries 0 to 15 and 0 to 9).
void CargaSatelitesPredefinidos();
void CargaModosPropagacionPredefinidos();

// Create the table when the logbook lacks it and seed it from the built-ins.
void CreaTablaSatelites(db::Database& libro);
void GrabaSatelites(db::Database& libro);
void CreaTablaModosPropagacion(db::Database& libro);
void GrabaModosPropagacion(db::Database& libro);

// Rebuild the lists from the tables (early built-in names renamed in the
// table on the way).
void CargaListaSatelites(db::Database& libro);
void CargaListaModosPropagacion(db::Database& libro);

// "ISS" becomes "ARISS", the other early names get a hyphen after two
// characters ("AO7" -> "AO-7"); any other name is left as it is.
QString ConvierteNombreSatelite(const QString& nombre);
// The same rule over the satellites of the logbook's QSOs.
void ConvierteNombresSatelitesLibro(db::Database& libro);

// The window's pick lists ListaBandasModos(10) and (9) from the lists.
void LlenaListaSatelites(VentanaQso& ventana);
void LlenaListaModosPropagacion(VentanaQso& ventana);

// A saved QSO's via (slot 14, "N" standing for "Normal") joins the
// propagation modes when it is not known yet; true when a row was added.
// Texts longer than a field are cut to it. With a window, the list and its
// pick list are rebuilt at once; the save rebuilds them after its commit.
bool ActualizaModoPropagacion(const ValoresQso& valores, db::Database& libro, VentanaQso* ventana = nullptr);
// A saved satellite QSO's satellite (slot 45) is added or takes the QSO's
// mode (10), uplink (46) and downlink band (47); false without a satellite.
bool ActualizaSatelite(const ValoresQso& valores, db::Database& libro, VentanaQso* ventana = nullptr);

// The selector controls of an entry window that this state needs.
class VentanaSelectores {
public:
    virtual ~VentanaSelectores();
    virtual QString TituloBanda(int boton) const = 0;   // Option3D1(0..19)
    virtual QString TextoSatelite(int caja) const = 0;  // Satelite(0..3)
    virtual void PonTextoSatelite(int caja, const QString& texto) = 0;
    // Adds an item to both combos TransverterDe and TransverterA.
    virtual void AnadeTransverter(const QString& banda) = 0;
    virtual void SeleccionaTransverter(int de, int a) = 0;
    // The list box ListaSatelites, where the window has one.
    virtual bool TieneListaSatelites() const { return false; }
    virtual QStringList ElementosListaSatelites() const { return {}; }
    virtual void SeleccionaListaSatelites(int) {}
};

void CargaListasTransverter(VentanaSelectores& ventana);
// Store the shared transverter index in the `Banda` row (a row is added when
// the table has none).
void GuardaTransverterDe(db::Database& libro);
void GuardaTransverterA(db::Database& libro);
// A band chosen in a window's TransverterDe (`de`) or TransverterA: the shared
// index and, when it changed, the `Banda` row.
void GuardaTransverterElegido(bool de, int indice, db::Database& libro);

// `BvSat01` of the program folder: the name of the last satellite, one line.
void GuardaSatelite(const VentanaSelectores& ventana);
void RestauraSatelite(VentanaSelectores& ventana);
void RestauraSateliteConcurso(VentanaSelectores& ventana);

}  // namespace bv::qso
