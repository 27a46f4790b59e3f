// The contest window's keyboard map as data: one key, its modifiers, the
// transmissions under way and the enabled controls give one decision.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <Qt>

#include "contest/linea/TeclasConcurso.h"

namespace prueba_teclas_concurso {

using namespace bv::concursos;

// Function keys are numbered from 1, hence the minus one: F(3) is vk::F1 + 2. This relies on the
// twelve codes being consecutive, in step with the 112 and 123 that the last test expects for F1
// and F12.
constexpr int F(int n) {
    return vk::F1 + n - 1;
}
constexpr int A = kMascaraAlt, Ct = kMascaraCtrl, S = kMascaraShift;

// The first six fields set the scene and the last five are the expected decision. Rows are filled
// by position, so a field added or moved here shifts the values of the whole table, and neighbours
// of the same type would swap without a compile error.
struct Caso {
    const char* nombre;
    int tecla;
    int mascara;
    QSet<QString> habilitados;
    int transmision;  // 0 none, 1 voice call, 2 CW, 3 digital macro
    int grabacion;    // Alt+F n with a recording (0: none)
    ParoTecla paro;
    const char* control;
    int llamada;
    // Swallowing and navigating are independent, and the table holds all four pairings: F2 is
    // swallowed only, F7 navigates only, Alt+F3 does both and Alt+F9 does neither.
    bool tragada;
    bool navega;
};

TEST(TeclasConcurso, CadaTeclaSegunControlesYTransmisiones) {
    // The control names run across the keys: Alt+F3 depends on CtrlF1, while Ctrl+F1 presses
    // AltF(0). ActMult and Aceptar are enabled too, though no row expects them.
    const QSet<QString> todo{"CtrlF1",   "CatBoton(23)", "CtrlF10",    "CtrlF11",   "AltF(0)",
                             "AltF(8)",  "AltF(11)",     "Qsl",        "Libro",     "ModificarReg",
                             "Cancelar", "Listar",       "ListarHoja", "ClusterON", "CatBoton(35)",
                             "ActMult",  "Aceptar"};
    const QSet<QString> nada;
    // With both list buttons enabled F8 expects ListarHoja; this set leaves Listar alone, so that
    // F8 has to fall back on it.
    const QSet<QString> listar{"Listar"};
    const Caso casos[] = {
        // Any key, letters too, stops what is sent and goes no further.
        {"A con llamada", 'A', 0, todo, 1, 0, ParoTecla::LlamadaVoz, "", 0, true, false},
        {"F3 con CW", F(3), 0, todo, 2, 0, ParoTecla::Cw, "", 0, true, false},
        {"Abajo con macro", vk::Abajo, 0, todo, 3, 0, ParoTecla::MacroDigital, "", 0, true, false},
        {"CW antes que macro", 'X', A, todo, 2, 0, ParoTecla::Cw, "", 0, true, false},
        // Alt+F1..F6: only with a recording; either way the Alt key is swallowed.
        {"Alt+F3 grabada", F(3), A, todo, 0, 3, ParoTecla::Ninguno, "CtrlF1", 3, true, true},
        {"Alt+F3 sin grabar", F(3), A, todo, 0, 0, ParoTecla::Ninguno, "", 0, true, true},
        {"Alt+F3 CtrlF1 apagado", F(3), A, nada, 0, 3, ParoTecla::Ninguno, "", 0, true, true},
        {"Alt+F9", F(9), A, todo, 0, 0, ParoTecla::Ninguno, "CatBoton(23)", 0, false, false},
        {"Alt+F10", F(10), A, todo, 0, 0, ParoTecla::Ninguno, "CtrlF10", 0, false, false},
        {"Alt+F9 apagado", F(9), A, nada, 0, 0, ParoTecla::Ninguno, "", 0, true, true},
        {"Alt+O", 'O', A, todo, 0, 0, ParoTecla::Ninguno, "ClusterON", 0, true, true},
        {"Alt+T", 'T', A, todo, 0, 0, ParoTecla::Ninguno, "CatBoton(35)", 0, true, true},
        {"Alt+X", 'X', A, todo, 0, 0, ParoTecla::Ninguno, "", 0, true, true},
        // Ctrl+F1..F9 and Ctrl+F12: the CW memories.
        {"Ctrl+F1", F(1), Ct, todo, 0, 0, ParoTecla::Ninguno, "AltF(0)", 0, false, false},
        {"Ctrl+F9", F(9), Ct, todo, 0, 0, ParoTecla::Ninguno, "AltF(8)", 0, false, false},
        {"Ctrl+F12", F(12), Ct, todo, 0, 0, ParoTecla::Ninguno, "AltF(11)", 0, false, false},
        {"Ctrl+F11", F(11), Ct, todo, 0, 0, ParoTecla::Ninguno, "CtrlF11", 0, false, false},
        {"Ctrl+F1 apagado", F(1), Ct, nada, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
        // Plain function keys press their buttons.
        {"F2", F(2), 0, todo, 0, 0, ParoTecla::Ninguno, "Qsl", 0, true, false},
        {"F3", F(3), 0, todo, 0, 0, ParoTecla::Ninguno, "ModificarReg", 0, true, false},
        {"F10", F(10), 0, todo, 0, 0, ParoTecla::Ninguno, "Libro", 0, true, false},
        {"F3 apagado", F(3), 0, nada, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
        {"F8 hoja", F(8), 0, todo, 0, 0, ParoTecla::Ninguno, "ListarHoja", 0, true, false},
        {"F8 listar", F(8), 0, listar, 0, 0, ParoTecla::Ninguno, "Listar", 0, true, false},
        {"F8 entrando", F(8), 0, nada, 0, 0, ParoTecla::Ninguno, "", 0, true, true},
        {"F7", F(7), 0, todo, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
        {"Esc", vk::Escape, 0, todo, 0, 0, ParoTecla::Ninguno, "Cancelar", 0, true, false},
        {"Esc sin Cancelar", vk::Escape, 0, nada, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
        // Other combinations trigger nothing and reach the navigation as they are.
        {"Shift+F1", F(1), S, todo, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
        {"Ctrl+Alt+F1", F(1), Ct | A, todo, 0, 1, ParoTecla::Ninguno, "", 0, false, true},
        {"Shift+F3", F(3), S, todo, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
        {"Abajo", vk::Abajo, 0, todo, 0, 0, ParoTecla::Ninguno, "", 0, false, true},
    };
    for (const Caso& c : casos) {
        // A new state for each row, so that no flag or recording passes from one case to the next.
        EstadoTeclado e;
        e.CqFoniaEnCurso = c.transmision == 1;
        e.CwEnviando = c.transmision == 2;
        e.MacroDigitalEnCurso = c.transmision == 3;
        // The lambda holds a reference to the row, which is enough because the state dies at the
        // end of the same iteration.
        e.Habilitado = [&c](const QString& n) { return c.habilitados.contains(n); };
        // Recordings are stored from index 0, so the 3 of Alt+F3 marks entry 2. Without the guard
        // a 0 would turn into a huge index. The Ctrl+Alt+F1 row marks entry 0 and still expects no
        // call.
        if (c.grabacion > 0) e.Grabaciones[size_t(c.grabacion - 1)] = true;
        const DecisionTecla d = DecideTecla(c.tecla, c.mascara, e);
        // EXPECT rather than ASSERT lets one run show every wrong field of every row, each
        // labelled with the name of its case.
        EXPECT_EQ(d.Paro, c.paro) << c.nombre;
        EXPECT_EQ(d.Control, QString::fromLatin1(c.control)) << c.nombre;
        EXPECT_EQ(d.Llamada, c.llamada) << c.nombre;
        EXPECT_EQ(d.Tragada, c.tragada) << c.nombre;
        EXPECT_EQ(d.Navega, c.navega) << c.nombre;
    }
}

// Qt gives letters their character code, so Key_O is already 79, but its function and movement
// keys have large values of their own and need translating.
TEST(TeclasConcurso, LasTeclasDeQtTomanSuCodigoVirtual) {
    const std::pair<int, int> casos[] = {
        {Qt::Key_F1, 112},  {Qt::Key_F12, 123},        {Qt::Key_Escape, 27}, {Qt::Key_O, 79},
        {Qt::Key_R, 82},    {Qt::Key_Tab, 9},          {Qt::Key_PageUp, 33}, {Qt::Key_Home, 36},
        {Qt::Key_Down, 40}, {Qt::Key_Slash, vk::Otra},
    };
    for (const auto& [qt, codigo] : casos) EXPECT_EQ(CodigoVirtual(qt), codigo) << qt;
}

}  // namespace prueba_teclas_concurso
