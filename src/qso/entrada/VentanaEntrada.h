#pragma once

// A QSO window as the entry-box engine, the correspondent's card and the
// paged QSO list see it: besides the QSO record (VentanaQso), the ten boxes
// of the country panel, the look of each entry box (background, mouse lock,
// maximum length), the window title, the station frame, the data-source
// buttons and the cells of its QSO list. The nets, logbook and contest
// windows implement it; FormularioEntrada does so over real widgets.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

#include "countries/PanelPais.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "stations/CallbookCd.h"
#include "stations/Estaciones.h"
#include "stations/Socios.h"

namespace bv::paises {
class EstadoPaises;
}

namespace bv::qso {

// Palette indexes of the entry boxes' backgrounds.
inline constexpr int kColorAmarillo = 14;  // the box with the focus
inline constexpr int kColorBlanco = 15;

// Drag modes: 1 makes a click start a drag, so the box cannot be entered
// with the mouse (the keyboard and the program still reach it).
inline constexpr int kArrastreManual = 0;
inline constexpr int kArrastreAutomatico = 1;

// The cells of a row of the QSO list; row r is element r of each column.
enum class CeldaLista {
    NumeroQso,
    IndicativoPropio,
    FechaQso,
    HoraQso,
    ViaQso,
    Banda,
    Modo,
    Indicativo,
    RsEnviado,
    RsRecibido,
    Operador,
    Provincia,
    FechaEnvioQsl,
    FechaReciboQsl,
    EnvioQsl,
    ReciboQsl,
    // The contest window's list.
    ZonaRecibida,
    NumeralRecibido,
    QraLocatorRecibido,
    LiteralRecibido,
    PuntosRecibidos,
    NumeralEnviado,
    QraLocatorEnviado,
    LiteralEnviado,
    PuntosEnviados,
    Multiplicador,
    Duplicado,
    // The station window's list.
    Concurso,
};

// What the routines need beyond the window's own controls: the databases
// and records the window keeps open and the shell's shared values. The
// window fills it when it loads; the own position is the shell's, reached
// through the two pointers.
struct ContextoEntrada {
    paises::EstadoPaises* Paises = nullptr;  // null: paises::Paises()
    // `TablaEstaciones`, the shared station record on the station directory.
    estaciones::RegistroEstacion* Estaciones = nullptr;
    std::shared_ptr<db::Database> Libro;  // `BaseLibroAbierta`
    QString BasePaises;                   // countries file, for the ambiguous-prefix check
    QString BaseDiplomas;                 // awards file, for the award names
    // The table definitions of `LibroRidedir` and `Estaciones` (field types
    // and sizes); empty: the layouts this program ships.
    db::TableDef DefinicionLibro;
    db::TableDef DefinicionEstaciones;
    // `ConsultaQsos`: the QSOs the window lists; its current record is the
    // marked one.
    db::Recordset* ConsultaQsos = nullptr;
    // The own position (arc-seconds, 700000: none), the shell's when the
    // pointers are set, and the base station's.
    float* LongitudPropia = nullptr;
    float* LatitudPropia = nullptr;
    float LongitudEstacionBase = 700000.0f;
    float LatitudEstacionBase = 700000.0f;
    QString NombreLibroPrincipal;  // shown for a QSO without own callsign
    QString FormularioActivo;      // the last QSO-type window loaded
    // The callbook CD-ROMs, the discs found at start-up; empty: none answers.
    estaciones::ConsultaCallbook HamCall = estaciones::ConsultaHamCallCd;
    estaciones::ConsultaCallbook CallBook = estaciones::ConsultaCallBookCd;
    // Whether a callsign is in the association's member list; empty: it is not.
    std::function<bool(const QString&)> EsSocioAsociacion = [](const QString& indicativo) {
        return estaciones::MarcaSocioAsociacion(indicativo).socio;
    };

    const db::TableDef& DefinicionLibroEnUso() const;
    const db::TableDef& DefinicionEstacionesEnUso() const;
    paises::EstadoPaises& PaisesEnUso() const;
    float& LongitudPropiaEnUso();
    float& LatitudPropiaEnUso();
    // Back to the base station's position.
    void RestablecePosicionPropia();

private:
    float longitudPropia_ = 700000.0f;
    float latitudPropia_ = 700000.0f;
};

class VentanaEntrada : public VentanaQso, public paises::PanelPais {
public:
    ~VentanaEntrada() override;

    QString NombreFormulario() const override = 0;

    // The four panel boxes of the record are four of the ten.
    QString TextoPanelPais(CajaPais caja) const final;
    void PonTextoPanelPais(CajaPais caja, const QString& texto) final;

    virtual ContextoEntrada& Contexto() = 0;

    // Entry boxes: background (palette index), drag mode, maximum length.
    virtual void PonColorCaja(int caja, int color) = 0;
    virtual void PonColorEstacion(int caja, int color) = 0;
    virtual void PonArrastreCaja(int caja, int modo) = 0;
    virtual void PonArrastreEstacion(int caja, int modo) = 0;
    virtual void PonArrastreOperadorDig(int modo) = 0;
    virtual void PonArrastreNoEnviaQsl(int modo) = 0;
    virtual void PonLongitudMaximaCaja(int caja, int longitud) = 0;
    virtual void PonLongitudMaximaEstacion(int caja, int longitud) = 0;
    virtual int LongitudMaximaEstacion(int caja) const = 0;
    virtual void EnfocaEstacion(int caja) = 0;
    // The window's caption.
    virtual void PonTitulo(const QString& titulo) = 0;
    // Element 1 of `TextoConcursoActivo` (contest windows): the active contest.
    virtual QString TextoConcursoActivo() const;
    // `Timer2`, which keeps the date and time of a new QSO on the clock.
    virtual void DetieneReloj();
    virtual void HabilitaAceptar(bool habilitado);
    // Parent of the dialogs the routines open.
    virtual QWidget* PadreDialogos() const;

    // The station frame and, on contest windows, the cluster frame.
    virtual bool FrameEstacionesVisible() const;
    virtual void MuestraFrameEstaciones(bool visible);
    virtual void MuestraFrameCluster(bool visible);
    // The data-source buttons BaseLocal, HamCall, CallBook, QrzCom and
    // DatosBrivante: green and bold when marked.
    virtual void MarcaBotonFuente(estaciones::FuenteDatos fuente, bool marcado);
    // Station box 13, the association mark: "SI" in green or "NO" in red.
    virtual void PonMarcaSocio(const QString& texto, bool socio);
    // The correspondent's distance and bearing to a locator (the country's
    // values without one, or for a portable part); filled by the own position
    // and distance display.
    virtual void MuestraDistanciaRumbo(const QString& locator, const QString& barra);

    // The cells of the QSO list (nothing on a window without a list).
    virtual QString TextoCelda(CeldaLista celda, int fila) const;
    virtual void PonTextoCelda(CeldaLista celda, int fila, const QString& texto);
    // Background (palette index) of the NumeroQso cell of a row.
    virtual void PonColorCelda(int fila, int color);
    virtual void EnfocaCelda(int fila);
};

// The shared state of the entry boxes, the card and the list (one copy for
// every window, as the windows call in turn).
struct EstadoEntradaQso {
    bool RelojEnMarcha = false;         // date and time of a new QSO follow the clock
    QString UltimoIndicativoProcesado;  // the callsign last processed
    bool PanelClusterVisible = false;   // the window shows its cluster panel
    // The paged list: rows per page n, marked row r, position p of the
    // marked record (from 1), record count N, last colour of a mark.
    qint32 FilasListaQsos = 0;
    qint32 FilaListaQsos = 0;
    qint32 PosicionListaQsos = 0;
    qint32 TotalRegistrosLista = 0;
    qint16 ColorFilaSeleccionada = kColorBlanco;
};

EstadoEntradaQso& EntradaQso();

}  // namespace bv::qso
