/*
 * Sets up the editor for an award's valid and obligatory grid squares on top of EditorUnaColumna.
 * One helper gathers the texts to show, the other the award fields behind the controls, and the
 * constructor hands both to the base before it places anything. An entry is judged by
 * VerificaEntrada, which asks VerificaQra and reports a refusal. Captions and fields are paired by
 * position, so the two helpers have to be changed together.
 */
#include "awards/diploma/ListCua.h"

#include <QLineEdit>

namespace bv::diplomas::listas {

namespace {

ClaseLista Cuadriculas() {
    ClaseLista c;
    c.nombre = QStringLiteral("ListCua");
    c.titulo = QStringLiteral("Cuadrículas válidas");
    c.criterio = QStringLiteral("Cuadrículas");
    c.entidad = QStringLiteral("Cuadrícula");
    c.columnas = {QStringLiteral("CUADRÍCULA")};
    // The constructor's layout places the obligatory list under this same name, so the two strings
    // must stay equal.
    c.obligadas = QStringLiteral("ListaCuaObligadas");
    // The order is shared with the cuentas array in Miembro: text 0 belongs to CuaNecesarias, text
    // 3 to QsosPorBandaCua.
    c.cuentas = {QStringLiteral("Cuadrículas necesarias"), QStringLiteral("QSOS por Cuadrícula"),
                 QStringLiteral("Bandas por Cuadrícula"),  QStringLiteral("QSOS por Banda"),
                 QStringLiteral("Modos por Cuadrícula"),   QStringLiteral("QSOS por Modo")};
    c.marcoLista = QStringLiteral("Lista de Cuadrículas");
    c.marcoObligadas = QStringLiteral("Cuadrículas Obligadas");
    c.borrar = QStringLiteral("¿ De Verdad quiere ELIMINAR esta Cuadrícula ?");
    c.yaObligada = QStringLiteral("La Cuadrícula seleccionada ya existe en la Lista de Obligatorias");
    c.sinObligada = QStringLiteral("No se ha seleccionado una Cuadrícula en la Lista de Obligatorias");
    c.informacion = QStringLiteral(
        ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para moverse "
        "por la lista de Cuadrículas.\n\n.- Para insertar una nueva Cuadrícula, situese en la última línea y "
        "pulse <flecha-abajo>. Un * en la primera línea significa que son válidas todas las Cuadrículas.\n.- "
        "Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n\n.- Para modificar, situese en una "
        "línea, pulse 'Cambiar' y después 'Aceptar' o 'Anular'.\n\n.- Para añadir una Cuadrícula obligatoria, "
        "situese en una línea y pulse 'Agregar.");
    // Rows of 330 twips starting at 1770 end at 6390 for fourteen, inside the 6876 of Frame3D1; a
    // sixteenth would end at 7050 and be cut off.
    c.lineas = 14;
    return c;
}

// Binds the editor to this criterion through pointers to members, so the shared code needs no
// names of squares. The six counts have one pointer type: a swapped pair would still compile and
// would show and store one count as another.
MiembroUnaColumna Miembro() {
    MiembroUnaColumna m;
    m.celda = QStringLiteral("Entidad");
    // The edit length comes through AjustaLongitudEntidad below.
    m.falta = QStringLiteral("Falta la Cuadrícula");
    m.registrada = QStringLiteral("La Cuadrícula ya está registrada");
    m.valida = &ReglasDiploma::ListaCua;
    m.obligada = &ReglasDiploma::ListaCuaObligadas;
    m.cuentas[0] = &DiplomaCargado::CuaNecesarias;
    m.cuentas[1] = &DiplomaCargado::QsosPorCua;
    m.cuentas[2] = &DiplomaCargado::BandasPorCua;
    m.cuentas[3] = &DiplomaCargado::QsosPorBandaCua;
    m.cuentas[4] = &DiplomaCargado::ModosPorCua;
    m.cuentas[5] = &DiplomaCargado::QsosPorModoCua;
    m.todas = QStringLiteral("*Todas");
    m.todasEnPrincipal = true;
    m.ultimaPagina = true;
    return m;
}

// Both ends are included. Comparing codes keeps out accented letters and digits of other scripts,
// which QChar::isDigit would let in.
bool Entre(QChar c, char desde, char hasta) {
    return c.unicode() >= ushort(desde) && c.unicode() <= ushort(hasta);
}

}  // namespace

ListCua::ListCua(FZudevivo& principal) : EditorUnaColumna(principal, Cuadriculas(), Miembro()) {
    // Each entry gives name, left, top, width and height. Positions inside a frame count from that
    // frame: Modificar at 72, 420 lies within Frame3D1. At 96 dpi 15 twips make a pixel, so the
    // window is 804 by 604.
    ColocaEnTwips(QSize(12060, 9060),
                  {{"SSPanel1", 36, 36, 12012, 2112},
                   {"LabelDiploma", 48, 144, 1080, 288},
                   {"Mensaje", 45, 30, 9920, 1090},
                   {"Label6", 90, 1350, 2145, 225},
                   {"NumEntidades", 2310, 1290, 588, 330},
                   {"Label5", 90, 1740, 1995, 225},
                   {"NumQsos", 2310, 1650, 588, 330},
                   {"Label2", 3060, 1350, 2055, 225},
                   {"Bandas", 5160, 1290, 540, 330},
                   {"Label4", 3090, 1710, 1890, 225},
                   {"QsosPorBanda", 5160, 1650, 540, 330},
                   {"Label7", 6060, 1380, 2055, 225},
                   {"Modos", 8190, 1320, 540, 330},
                   {"Label8", 6060, 1710, 1890, 225},
                   {"QsosPorModo", 8190, 1680, 540, 330},
                   {"Aceptar", 10140, 30, 1785, 540},
                   {"Cancelar", 10140, 570, 1785, 540},
                   {"Frame3D1", 36, 2160, 6012, 6876},
                   {"Modificar", 72, 420, 1428, 876},
                   {"Borra", 1500, 420, 1425, 870},
                   {"Anular", 2928, 420, 1428, 876},
                   {"Añadir", 4344, 420, 1320, 876},
                   {"Label1", 45, 1440, 675, 330},
                   {"Label3", 720, 1440, 5220, 330},
                   {"Serie0", 45, 1770, 675, 330},
                   {"Entidad0", 720, 1770, 5220, 330},
                   {"Frame3D2", 6060, 2160, 3048, 6876},
                   {"AltaObligado", 45, 420, 1425, 870},
                   {"BorrarObligado", 1530, 420, 1425, 870},
                   {"ListaCuaObligadas", 45, 1440, 2916, 5388},
                   {"SSFrame1", 9120, 2160, 2928, 6876},
                   {"Informacion", 36, 156, 2832, 6672}});
    AjustaLongitudEntidad(Celdas[0][0], QStringLiteral("CuaValidas"), QStringLiteral("Cuadricula"));
    // The layout and the length above deal with row 0 alone; this call gets the whole column and
    // comes after both.
    CreaLineasEntidad(Serie, Celdas[0], LineasVisibles);
    CabenRotulos();
    Termina();
}

// The star is settled first because it would fail the length test, and that test must precede the
// indexing. "IN80" passes; "IT80" fails since T is 84 and S is 83; "in80" fails since i is 105;
// "IN80AB" and an empty text fail on length.
bool ListCua::VerificaQra(const QString& texto) const {
    if (texto == QLatin1String("*")) return PuedeSerTodas();
    if (texto.size() != 4) return false;
    // By character code: lower case is no square.
    return Entre(texto[0], 'A', 'S') && Entre(texto[2], '0', '9') && Entre(texto[1], 'A', 'S') &&
           Entre(texto[3], '0', '9');
}

// On refusal the typed text is left as it is, and the focus returns to the current line's only
// cell once the message has been given.
bool ListCua::VerificaEntrada(const QString& texto) {
    if (VerificaQra(texto)) return true;
    Critico(QStringLiteral("La Cuadrícula no es válida"), QStringLiteral("VERIFICAR Cuadrícula"), this);
    CeldaActual(0)->setFocus();
    return false;
}

}  // namespace bv::diplomas::listas
