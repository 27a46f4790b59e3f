#pragma once

// The contest outputs of a logging window read the QSOs of its edition from
// the two work tables of the logbook, `Listados` (one row per line of a
// 40-line listing page, QSO lines then the fillers that complete the last
// page) and `Resumen` (one summary row per band). `RellenaListadosResumen`
// fills them for one band or for the whole log; the drivers empty them
// before a run and between the files of a per-band run.
//
// None of this needs the window: it works on a `SalidaConcurso`, which the
// window fills from its controls (the settings boxes, the listing order,
// the own station) and whose run state (`TotalPaginas`, `CategoriaListado`,
// `FicherosGenerados`) it shows.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace bv::db {
class Database;
}
namespace bv::paises {
class EstadoPaises;
}

namespace bv::concursos {

inline constexpr int kLineasPaginaConcurso = 40;
inline constexpr int kFicherosGenerados = 26;

// The listing order of the listing panel.
enum class OrdenListado { Qso, NumeralRecibido, LiteralRecibido };

struct SalidaConcurso {
    // The open logbook (`BaseLibroAbierta`) and its file (`BaseLibro`), which
    // the new-country check opens on a connection of its own.
    std::shared_ptr<db::Database> Libro;
    QString BaseLibro;
    // Resolves the prefix of a portable own callsign; the program's own
    // country state when null.
    paises::EstadoPaises* Paises = nullptr;
    // The window's copy of the contest settings, slot i the text of box i.
    QStringList Ajustes;
    QString Ajuste(int slot) const { return slot >= 0 && slot < Ajustes.size() ? Ajustes[slot] : QString(); }

    // The own station.
    QString IndicativoEstacionBase, OperadorEstacionBase, DireccionEstacionBase, CodigoPostalEstacionBase,
        PoblacionEstacionBase, ProvinciaEstacionBase, PaisEstacionBase;
    // The contests database file and the score the window shows
    // (`LTotalPuntos`), which some contests claim.
    QString BaseConcursos;
    QString TotalVentana;
    // Where the files go (the program folder).
    QString Carpeta;

    OrdenListado Orden = OrdenListado::Qso;
    QString PuntuacionKm = QStringLiteral("KM");  // "KM" or "NOKM"
    bool ListasPorBanda = false;

    // Run state.
    int TotalPaginas = 0;
    QString CategoriaListado;
    QString BandaListado;
    std::array<QString, kFicherosGenerados> FicherosGenerados;

    // The progress frame: its caption, the fill percentage, one pass of the
    // event queue.
    std::function<void(const QString&)> TituloProceso;
    std::function<void(int)> Progreso;
    std::function<void()> ProcesaEventos;
};

// A contest scored by distance counts a line of a band above 28 MHz by its
// kilometres. A band caption that is no number is an HF band.
bool EsLineaAltaBanda(const QString& banda);

// The suffix of a portable station's own callsign on a QSO line (rule A) and
// on a filler line (rule B); empty unless setting 51 holds "SI".
QString SufijoLineaQso(const SalidaConcurso& s);
QString SufijoLineaRelleno(const SalidaConcurso& s);

// How a fill writes the QSO lines: in one statement, where the logbook's
// layout and every QSO of the set allow SQL to give the same values, or row
// by row. The rows written are the same either way.
enum class Relleno { UnaSentencia, FilaAFila };

// Appends the QSOs of the edition (of `banda` only with `porBanda`) to
// `Listados`, page after page from TotalPaginas + 1, with the fillers of the
// last page, and with `conResumen` the band's `Resumen` row. False, with
// nothing written, when no QSO matched. All of it is one commit; a database
// error leaves the tables as they were and reaches the caller. `pedido`
// FilaAFila keeps to the row loop; `hecho` receives the way taken.
bool RellenaListadosResumen(SalidaConcurso& s, const QString& banda, bool porBanda, bool conResumen,
                            Relleno pedido = Relleno::UnaSentencia, Relleno* hecho = nullptr);

// Empties both work tables ("Delete From Listados", "Delete From Resumen"),
// in one commit.
void VaciaListadosResumen(db::Database& libro);
// Empties `Listados` alone, in one commit.
void VaciaListados(db::Database& libro);

// The program fills what a window's run takes of the shell: the own
// station. Unset in tests that give their own.
std::function<void(SalidaConcurso&)>& CompletaSalidaConcurso();

// The first `FicherosGenerados` entries up to the first empty one.
QStringList FicherosDe(const SalidaConcurso& s);

}  // namespace bv::concursos
