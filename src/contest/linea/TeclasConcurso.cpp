// The contest window's keyboard map as tables, worked through in order.

#include "contest/linea/TeclasConcurso.h"

#include <Qt>

namespace bv::concursos {

namespace teclas_concurso {

// Counts from 1, as the keys are labelled: F(1) is 112 and F(12) is 123.
constexpr int F(int n) {
    return vk::F1 + n - 1;
}
// Codes of the capital letters, the same ones CodigoVirtual returns for A to Z.
constexpr int kLetraO = 79, kLetraF = 70, kLetraT = 84, kLetraR = 82;

// One row: a key and the control that must be enabled and is clicked.
struct Fila {
    int tecla;
    const char* control;
};

// Alt with a function key (Alt+F1 .. Alt+F6 are the voice calls, apart).
const Fila kAltFuncion[] = {
    {F(9), "CatBoton(23)"},
    {F(10), "CtrlF10"},
    {F(11), "CtrlF11"},
};

const Fila kCtrlFuncion[] = {
    {F(1), "AltF(0)"}, {F(2), "AltF(1)"},   {F(3), "AltF(2)"},  {F(4), "AltF(3)"},
    {F(5), "AltF(4)"}, {F(6), "AltF(5)"},   {F(7), "AltF(6)"},  {F(8), "AltF(7)"},
    {F(9), "AltF(8)"}, {F(12), "AltF(11)"}, {F(10), "CtrlF10"}, {F(11), "CtrlF11"},
};

// Plain keys: the command buttons (F7 has none, F8 is apart).
const Fila kSinModificador[] = {
    {F(1), "QrzCom"},    {F(2), "Qsl"},           {F(3), "ModificarReg"},   {F(4), "BorrarReg"},
    {F(5), "BaseLocal"}, {F(6), "DatosBrivante"}, {F(9), "ActMult"},        {F(10), "Libro"},
    {F(11), "Rotor"},    {F(12), "Aceptar"},      {vk::Escape, "Cancelar"},
};

// F8: the summary sheet when it is ready, else the listings.
const Fila kListarHoja{F(8), "ListarHoja"};
// Tried only after kListarHoja turns out not to be enabled.
const Fila kListar{F(8), "Listar"};

const Fila kAltLetra[] = {
    {kLetraO, "ClusterON"},
    {kLetraF, "ClusterOFF"},
    {kLetraT, "CatBoton(35)"},
    {kLetraR, "CatBoton(36)"},
};

// The size is deduced from the array, so a row can be added without touching a count. The pointer
// leads into the constant table and is null when the key has no row.
template <std::size_t N>
const Fila* Busca(const Fila (&tabla)[N], int tecla) {
    for (const Fila& f : tabla)
        if (f.tecla == tecla) return &f;
    return nullptr;
}

// With no function set nothing counts as enabled, so no control is ever chosen.
bool Habilitado(const EstadoTeclado& e, const QString& control) {
    return e.Habilitado && e.Habilitado(control);
}

}  // namespace teclas_concurso

using namespace teclas_concurso;

int CodigoVirtual(int t) {
    // Both sets of codes run without gaps, so the distance from F1 carries over: F3 is 112 + 2 =
    // 114.
    if (t >= Qt::Key_F1 && t <= Qt::Key_F12) return vk::F1 + (t - Qt::Key_F1);
    if (t >= Qt::Key_A && t <= Qt::Key_Z) return t;  // the same codes
    if (t >= Qt::Key_0 && t <= Qt::Key_9) return t;
    switch (t) {
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab; the direction is then told only by Shift in the mask.
        case Qt::Key_Backtab:
            return vk::Tab;
        case Qt::Key_PageUp:
            return vk::RePag;
        case Qt::Key_PageDown:
            return vk::AvPag;
        case Qt::Key_End:
            return vk::Fin;
        case Qt::Key_Home:
            return vk::Inicio;
        case Qt::Key_Up:
            return vk::Arriba;
        case Qt::Key_Down:
            return vk::Abajo;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        default:
            return vk::Otra;
    }
}

// The map compares the whole mask, so Ctrl+Alt, which is 6, matches neither the Ctrl nor the Alt
// tables and goes straight to navigation.
int MascaraModificadores(bool shift, bool ctrl, bool alt) {
    return (shift ? kMascaraShift : 0) | (ctrl ? kMascaraCtrl : 0) | (alt ? kMascaraAlt : 0);
}

DecisionTecla DecideTecla(int tecla, int mascara, const EstadoTeclado& e) {
    DecisionTecla d;
    // 1. Any key stops a transmission under way, and goes no further.
    if (e.CqFoniaEnCurso || e.CwEnviando || e.MacroDigitalEnCurso) {
        // One transmission is stopped per key, voice before CW before the digital macro.
        d.Paro = e.CqFoniaEnCurso ? ParoTecla::LlamadaVoz
                 : e.CwEnviando   ? ParoTecla::Cw
                                  : ParoTecla::MacroDigital;
        d.Tragada = true;
        return d;
    }
    // Records the control only if the row exists and its control is enabled; otherwise the
    // decision is unchanged and the next table can be tried.
    auto pulsa = [&](const Fila* f) {
        if (!f || !Habilitado(e, QString::fromLatin1(f->control))) return false;
        d.Control = QString::fromLatin1(f->control);
        return true;
    };
    if (mascara == kMascaraAlt) {
        // 2.
        if (tecla >= F(1) && tecla <= F(6)) {
            // Alt+F3 gives n = 3, which is kept for the click, while its recording sits at index
            // 2.
            const int n = tecla - F(1) + 1;
            // With no recording, or the button disabled, nothing is chosen, but the key is still
            // swallowed below.
            if (Habilitado(e, QStringLiteral("CtrlF1")) && e.Grabaciones[std::size_t(n - 1)]) {
                d.Control = QStringLiteral("CtrlF1");
                d.Llamada = n;
            }
        } else if (pulsa(Busca(kAltFuncion, tecla))) {
            // Returns before the flags are set: a clicked Alt+F9 to F11 is neither swallowed nor
            // passed to navigation.
            return d;
        }
        // 5. An Alt key goes no further than here.
        if (d.Control.isEmpty()) pulsa(Busca(kAltLetra, tecla));
        d.Tragada = true;
        d.Navega = true;
        return d;
    }
    if (mascara == kMascaraCtrl) {
        // 3.
        if (pulsa(Busca(kCtrlFuncion, tecla))) return d;
    } else if (mascara == 0) {
        // 4.
        if (tecla == F(8)) {
            // Set before the buttons are tried, so F8 is swallowed even when neither is enabled.
            d.Tragada = true;
            if (pulsa(&kListarHoja) || pulsa(&kListar)) {
                d.Enfoca = true;
                return d;
            }
            d.Navega = true;
            return d;
        }
        // If the button is disabled the key is not swallowed and still navigates, as Escape does
        // without "Cancelar".
        if (pulsa(Busca(kSinModificador, tecla))) {
            d.Enfoca = true;
            d.Tragada = true;
            return d;
        }
    }
    // 6.
    d.Navega = true;
    return d;
}

}  // namespace bv::concursos
