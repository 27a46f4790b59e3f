#pragma once

// The contest window's keyboard map as data: which key, with which
// modifiers, clicks which control of the window, given the transmissions
// under way and which controls are enabled. The window carries out what the
// map decides (FLogConcursoTeclas.cpp); the map itself touches no widget.
// Keys are the Windows virtual-key codes the line navigation works with.

#include <QString>
#include <array>
#include <functional>

namespace bv::concursos {

// Virtual-key codes.
namespace vk {
inline constexpr int Tab = 9;
inline constexpr int Escape = 27;
inline constexpr int RePag = 33;
inline constexpr int AvPag = 34;
inline constexpr int Fin = 35;
inline constexpr int Inicio = 36;
inline constexpr int Arriba = 38;
inline constexpr int Abajo = 40;
inline constexpr int F1 = 112;
inline constexpr int F12 = 123;
// A key without a code of its own.
inline constexpr int Otra = 255;
}  // namespace vk

// Modifier mask: 1 Shift, 2 Ctrl, 4 Alt.
inline constexpr int kMascaraShift = 1;
inline constexpr int kMascaraCtrl = 2;
inline constexpr int kMascaraAlt = 4;

// A Qt key as its virtual-key code (vk::Otra for a key without one); the
// one place where the two meet.
int CodigoVirtual(int teclaQt);
int MascaraModificadores(bool shift, bool ctrl, bool alt);

// A transmission a key stops before anything else.
enum class ParoTecla { Ninguno, LlamadaVoz, Cw, MacroDigital };

// What the window tells the map.
struct EstadoTeclado {
    bool CqFoniaEnCurso = false;
    bool CwEnviando = false;
    bool MacroDigitalEnCurso = false;
    // Whether the control of this name ("CtrlF1", "AltF(3)", "CatBoton(23)",
    // "Libro" ...) exists and is enabled.
    std::function<bool(const QString&)> Habilitado;
    // Alt+F1 .. Alt+F6 have a recording (`MemoriasCqFonia`).
    std::array<bool, 6> Grabaciones{};
};

// What the map decided for one key.
struct DecisionTecla {
    ParoTecla Paro = ParoTecla::Ninguno;
    // The control to click; empty: none.
    QString Control;
    // Alt+F1 .. Alt+F6: the recording chosen (1..6) for the click of "CtrlF1".
    int Llamada = 0;
    // A command button takes the focus before its click.
    bool Enfoca = false;
    // The key never reaches the control that has the focus.
    bool Tragada = false;
    // The key goes on to the line or record-card navigation (with code 0
    // when swallowed).
    bool Navega = false;
};

DecisionTecla DecideTecla(int tecla, int mascara, const EstadoTeclado& estado);

}  // namespace bv::concursos
