/*
 * Sets up the editor for an award's valid and obligatory call districts. It gives EditorUnaColumna
 * only data, namely texts, field bindings and positions, and adds no check of its own to what is
 * typed. The layout runs after the base constructor because it places by name the controls made
 * there. Names in the two helpers therefore have to agree with those in the layout.
 */
#include "awards/diploma/ListDist.h"

namespace bv::diplomas::listas {

namespace {

ClaseLista Distritos() {
    ClaseLista c;
    c.nombre = QStringLiteral("ListDist");
    c.titulo = QStringLiteral("Distritos válidos");
    c.criterio = QStringLiteral("Distritos");
    c.entidad = QStringLiteral("Distrito");
    c.columnas = {QStringLiteral("DISTRITO")};
    c.obligadas = QStringLiteral("ListaDistObligados");
    // After the needed districts and the contacts per district come two pairs, bands with contacts
    // per band and modes with contacts per mode. Miembro fills its array in this order.
    c.cuentas = {QStringLiteral("Distritos necesarios"), QStringLiteral("QSOS por Distrito"),
                 QStringLiteral("Bandas por Distrito"),  QStringLiteral("QSOS por Banda"),
                 QStringLiteral("Modos por Distrito"),   QStringLiteral("QSOS por Modo")};
    c.marcoLista = QStringLiteral("Lista de Distritos");
    c.marcoObligadas = QStringLiteral("Distritos Obligatorios");
    c.borrar = QStringLiteral("¿ De Verdad quiere ELIMINAR este Distrito ?");
    c.yaObligada = QStringLiteral("El Distrito seleccionado ya existe en la Lista de Obligatorios");
    c.sinObligada = QStringLiteral("No se ha seleccionado un Distrito en la Lista de Obligatorios");
    // No "*" line is offered here, in step with Miembro, which leaves todas unset; the lists of
    // squares and stations do both.
    c.informacion = QStringLiteral(
        ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para moverse "
        "por la lista de Distritos.\n\n.- Para insertar un nuevo Distrito, situese en la última línea y pulse "
        "<flecha-abajo>.\n.- Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n\n.- Para modificar, "
        "situese en una línea, pulse 'Cambiar' y después 'Aceptar' o 'Anular'.\n\n.- Para añadir un Distrito "
        "obligatorio, situese en una línea y pulse 'Agregar.");
    // Fourteen rows of 330 twips from 1740 end at 6360, within the 6792 of Frame3D1.
    c.lineas = 14;
    return c;
}

// The lists of squares and stations have a function of this same name and signature; the unnamed
// namespace keeps each one private to its list, where otherwise the linker would meet duplicate
// definitions.
MiembroUnaColumna Miembro() {
    MiembroUnaColumna m;
    // The first cell in the layout, Distrito0, is this name followed by the row number.
    m.celda = QStringLiteral("Distrito");
    // With table and column given here, the constructor makes no AjustaLongitudEntidad call of its
    // own, unlike that of ListCua.
    m.tabla = QStringLiteral("DistValidos");
    m.campo = QStringLiteral("Distrito");
    m.falta = QStringLiteral("Falta el Distrito");
    m.registrada = QStringLiteral("El Distrito ya está registrado");
    // The two lists are reached through ReglasDiploma, the counts below through DiplomaCargado.
    m.valida = &ReglasDiploma::ListaDist;
    m.obligada = &ReglasDiploma::ListaDistObligados;
    m.cuentas[0] = &DiplomaCargado::DistNecesarios;
    m.cuentas[1] = &DiplomaCargado::QsosPorDist;
    m.cuentas[2] = &DiplomaCargado::BandasPorDist;
    m.cuentas[3] = &DiplomaCargado::QsosPorBandaDist;
    m.cuentas[4] = &DiplomaCargado::ModosPorDist;
    m.cuentas[5] = &DiplomaCargado::QsosPorModoDist;
    return m;
}

}  // namespace

ListDist::ListDist(FZudevivo& principal) : EditorUnaColumna(principal, Distritos(), Miembro()) {
    // The columns adjoin: Serie0 starts at 90 and is 660 wide, so Distrito0 begins at 750. A
    // change to one width has to move its neighbour and the heading above it.
    ColocaEnTwips(QSize(12060, 9060),
                  {{"SSPanel1", 36, 0, 11988, 2208},
                   {"LabelDiploma", 48, 168, 1080, 288},
                   {"Mensaje", 60, 60, 9435, 1275},
                   {"Label6", 150, 1440, 1815, 225},
                   {"NumEntidades", 2040, 1380, 780, 330},
                   {"Label5", 120, 1830, 1695, 225},
                   {"NumQsos", 2040, 1770, 780, 330},
                   {"Label2", 2970, 1440, 1755, 225},
                   {"Bandas", 4800, 1380, 540, 330},
                   {"Label4", 2970, 1830, 1725, 225},
                   {"QsosPorBanda", 4800, 1770, 540, 330},
                   {"Label7", 5430, 1440, 1695, 225},
                   {"Modos", 7320, 1380, 540, 330},
                   {"Label8", 5430, 1830, 1665, 225},
                   {"QsosPorModo", 7320, 1770, 540, 330},
                   {"Aceptar", 9510, 60, 2355, 615},
                   {"Cancelar", 9516, 672, 2352, 612},
                   {"Frame3D1", 36, 2220, 6012, 6792},
                   {"Modificar", 90, 435, 1140, 870},
                   {"Borra", 1200, 435, 1170, 870},
                   {"Anular", 2376, 432, 1068, 876},
                   {"Añadir", 3432, 432, 1068, 876},
                   {"Label1", 90, 1410, 660, 330},
                   {"Label3", 750, 1410, 4005, 330},
                   {"Serie0", 90, 1740, 660, 330},
                   {"Distrito0", 750, 1740, 4005, 330},
                   {"Frame3D2", 6072, 2184, 3048, 6816},
                   {"AltaObligado", 30, 432, 1185, 870},
                   {"BorrarObligado", 1848, 432, 1140, 876},
                   {"ListaDistObligados", 45, 1410, 2940, 5364},
                   {"SSFrame1", 9120, 2220, 2928, 6792},
                   {"Informacion", 60, 156, 2820, 6600}});
    CabenRotulos();
    Termina();
}

}  // namespace bv::diplomas::listas
