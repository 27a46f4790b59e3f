#pragma once

// The CAT engine's state, one set for the whole program: one radio is
// connected at a time, from one QSO window. Reached through Cat().

#include <QString>
#include <array>

namespace bv::radio {

inline constexpr int kModosCat = 17;
inline constexpr int kMemoriasCat = 12;

// Poll states: what the next tick of TimerPolling has to do.
enum EstadoSondeo : int {
    SondeoColaVacia = 1,    // queue the periodic reads of the make
    SondeoSinRespuesta = 2, // the head needs no reply: drop it
    SondeoEsperando = 3,    // a reply is awaited: a tick means it came late
    SondeoArranque = 4,     // the start-up list is queued
};

struct GlobalesCat {
    // The connected radio, from Control and its Equipos row.
    QString MarcaEquipoCat;
    QString ModeloEquipoCat;
    int IdEquipoCat = 0;
    QString TipoControlCat;
    QString DireccionCivCat;
    QString FrecuenciaMaximaCat;
    QString FrecuenciaMinimaCat;
    std::array<QString, kModosCat> ModosEquipoCat;
    std::array<QString, kModosCat> CodigosModoCat;
    std::array<QString, kMemoriasCat + 1> MemoriasCat;  // 1 to 12

    // (0) the radio has answered since it was connected; (1) the rotor's
    // port list is being refilled.
    std::array<bool, 2> PuertosAbiertos{};
    int PuertoCatConfigurado = 0;
    std::array<bool, 2> LineasPuertoCat{};  // RTS, DTR
    bool CatConfigurado = false;
    bool ConexionCatPedida = false;
    int MenuPanelVisible = 0;
    QString VentanaCatConcurso;

    int EstadoSondeoCat = 0;
    // The operating panel: 0 idle, 1 a frequency typed on the keypad, 2 one
    // typed on the keyboard into a display box, 3 VFO, 4 mode, 9 memory choice.
    int EstadoPanelCat = 0;
    int PasoSintoniaCat = 0;     // group stepped by "+" and "-": 0 MHz, 1 kHz, 2 Hz
    int SentidoSintoniaCat = 0;  // held tuning button: 1 up, 2 down
    bool TecleoFrecuenciaIniciado = false;
    // Top, left and width of the QSO window that opened the selector.
    std::array<int, 3> PosicionVentanaQso{};
    QString BufferCat;  // one character per received byte (Latin-1)
    bool RespuestaKenwoodRecibida = false;
    // Bytes of the reply a YAESU radio sends to the command in progress.
    int LongitudRespuestaYaesu = 0;
    // FT-767GX: the length kept while the echo is awaited, the hex text of
    // the command whose echo is awaited, and the block after "CAT_ON" to skip.
    int LongitudRespuestaGuardadaYaesu = 0;
    QString UltimoComandoYaesu;
    bool CatOnPendienteYaesu = false;
    // Set while the digital-mode channels of the window are connected.
    bool CanalesDigitalesConectados = false;

    // Panel saved before a send, for the reply handlers to undo a refusal.
    QString EtiquetaVfoGuardadaCat;
    QString FrecuenciaGuardadaCat;
    QString FrecuenciaAnteriorCat;
    QString FrecuenciaOtroVfoGuardadaCat;
    QString ModoGuardadoCat;
    // Hexadecimal text of the last ICOM frame written, to know its echo.
    QString UltimoComandoCat;

    // The exchange is traced to TestCat.txt for the rest of the run once set.
    bool TrazaCatActiva = false;
};

GlobalesCat& Cat();
// Back to the state of a program that has just started (tests).
void ReiniciaCat();

}  // namespace bv::radio
