/*
 * Sets up the shared one-column list editor for municipalities and adds one control of its own,
 * the choice between codes and names. Two descriptions go to the base constructor: one with the
 * texts of the window, one with the table, messages and data members behind it. The constructor
 * then builds the choice panel, places the controls and finishes the set-up. The overrides below
 * are hooks for the base class: they load and store the choice, refuse a misplaced "*" and show
 * help while the mouse is over the two buttons.
 */
#include "awards/diploma/ListMun.h"
#include "platform/ui/Manejador.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace bv::diplomas::listas {

namespace {

// The six captions in cuentas stand in the same order as the six members in Miembro(): "QSOS por
// Banda" is the fourth here and QsosPorBandaMun is cuentas[3] there. Move one and the other has to
// move with it, or a count appears under the wrong caption.
ClaseLista Municipios() {
    ClaseLista c;
    c.nombre = QStringLiteral("ListMun");
    c.titulo = QStringLiteral("Municipios válidos");
    c.criterio = QStringLiteral("Municipios");
    c.entidad = QStringLiteral("Municipio");
    c.columnas = {QStringLiteral("MUNICIPIO")};
    c.obligadas = QStringLiteral("ListaMunObligados");
    c.cuentas = {QStringLiteral("Municipios necesarios"), QStringLiteral("QSOS por Municipio"),
                 QStringLiteral("Bandas por Municipio"),  QStringLiteral("QSOS por Banda"),
                 QStringLiteral("Modos por Municipio"),   QStringLiteral("QSOS por Modo")};
    c.marcoLista = QStringLiteral("Lista de Municipios");
    c.marcoObligadas = QStringLiteral("Municipios Obligados");
    c.borrar = QStringLiteral("¿ De Verdad quiere ELIMINAR este Municipio ?");
    c.yaObligada = QStringLiteral("el Municipio seleccionado ya existe en la Lista de Obligatorios");
    c.sinObligada = QStringLiteral("No se ha seleccionado un Municipio en la Lista de Obligatorios");
    c.informacion = QStringLiteral(
        ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para moverse "
        "por la lista de Municipios.\n\n.- Para insertar un nuevo Municipio, situese en la última línea y pulse "
        "<flecha-abajo>. Un * en la primera línea significa que son válidos todas los Municipios.\n.- Pulse "
        "'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n\n.- Para modificar, situese en una línea, pulse "
        "'Cambiar' y después 'Aceptar' o 'Anular'.\n\n.- Para añadir un Municipio obligatorio, situese en una "
        "línea y pulse 'Agregar.");
    c.lineas = 13;
    return c;
}

// Pointers to members tell the base which lists of ReglasDiploma and which counts of
// DiplomaCargado belong to this window, so it can read and write them without naming
// municipalities.
MiembroUnaColumna Miembro() {
    MiembroUnaColumna m;
    m.celda = QStringLiteral("Municipio");
    m.tabla = QStringLiteral("MunValidos");
    m.campo = QStringLiteral("Municipio");
    m.falta = QStringLiteral("Falta el Municipio");
    m.registrada = QStringLiteral("El Municipio ya está registrado");
    m.valida = &ReglasDiploma::ListaMunicipios;
    m.obligada = &ReglasDiploma::ListaMunObligados;
    m.cuentas[0] = &DiplomaCargado::MunNecesarios;
    m.cuentas[1] = &DiplomaCargado::QsosPorMun;
    m.cuentas[2] = &DiplomaCargado::BandasPorMun;
    m.cuentas[3] = &DiplomaCargado::QsosPorBandaMun;
    m.cuentas[4] = &DiplomaCargado::ModosPorMun;
    m.cuentas[5] = &DiplomaCargado::QsosPorModoMun;
    m.todas = QStringLiteral("*Todos");
    m.todasEnPrincipal = true;
    m.ultimaPagina = true;
    return m;
}

}  // namespace

ListMun::ListMun(FZudevivo& principal) : EditorUnaColumna(principal, Municipios(), Miembro()) {
    // The base constructor must have made SSPanel1 by now. findChild gives null for an unknown
    // name, and the group would then have no parent.
    auto* panel = findChild<QWidget*>(QStringLiteral("SSPanel1"));
    PanelSelMun = new QGroupBox(QStringLiteral("Selección de Municipio"), panel);
    // The object names set here appear again in the placement table below, so a rename has to be
    // made in both places.
    PanelSelMun->setObjectName(QStringLiteral("PanelSelMun"));
    PorCodigos = new QRadioButton(QStringLiteral("Por Códigos"), PanelSelMun);
    PorCodigos->setObjectName(QStringLiteral("PorCodigos"));
    PorNombre = new QRadioButton(QStringLiteral("Por Nombre"), PanelSelMun);
    PorNombre->setObjectName(QStringLiteral("PorNombre"));
    // Without tracking, Qt sends mouse moves only while a button is held down, and the help in
    // eventFilter would not show on a plain hover.
    for (QWidget* w : {PorCodigos, PorNombre}) w->setMouseTracking(true);
    // Each row gives left, top, width and height in twips, 1440 to the inch, so the window is
    // about 805 by 604 pixels at 96 dpi. Frame3D1 starts at 36 and is 6012 wide, ending at 6048,
    // just short of Frame3D2 at 6060.
    ColocaEnTwips(QSize(12072, 9060),
                  {{"SSPanel1", 36, 0, 11988, 2208},
                   {"LabelDiploma", 48, 144, 1080, 288},
                   {"Mensaje", 45, 30, 10020, 1140},
                   {"Label6", 45, 1410, 2010, 225},
                   {"NumEntidades", 2070, 1365, 588, 330},
                   {"Label5", 75, 1845, 1980, 225},
                   {"NumQsos", 2070, 1800, 588, 330},
                   {"Label2", 2880, 1410, 1500, 225},
                   {"Bandas", 4395, 1365, 540, 330},
                   {"Label4", 2790, 1845, 1590, 225},
                   {"QsosPorBanda", 4395, 1800, 540, 330},
                   {"Label7", 5040, 1410, 1460, 225},
                   {"Modos", 6510, 1320, 540, 330},
                   {"Label8", 5040, 1845, 1440, 225},
                   {"QsosPorModo", 6495, 1800, 540, 330},
                   {"PanelSelMun", 7248, 1176, 2844, 948},
                   {"PorCodigos", 75, 330, 1740, 255},
                   {"PorNombre", 72, 672, 1812, 204},
                   {"Aceptar", 10116, 36, 1836, 564},
                   {"Cancelar", 10116, 600, 1812, 564},
                   {"Frame3D1", 36, 2220, 6012, 6840},
                   {"Modificar", 90, 390, 1140, 855},
                   {"Borra", 1224, 396, 1116, 852},
                   {"Anular", 2328, 396, 1092, 852},
                   {"Añadir", 3408, 396, 1092, 852},
                   {"Label1", 90, 1290, 780, 330},
                   {"Label3", 870, 1290, 5025, 330},
                   {"Serie0", 90, 1650, 780, 360},
                   {"Municipio0", 870, 1650, 5025, 360},
                   {"Frame3D2", 6060, 2220, 3048, 6864},
                   {"AltaObligado", 45, 396, 1185, 855},
                   {"BorrarObligado", 1830, 396, 1140, 855},
                   {"ListaMunObligados", 45, 1290, 2940, 5532},
                   {"SSFrame1", 9096, 2220, 2928, 6840},
                   {"Informacion", 36, 156, 2832, 6672}});
    // Only the captions' places are designed: each runs up to its box.
    CabenRotulos();
    // Called here and not left to the base constructor: while that one runs, virtual calls do not
    // reach the overrides of this class and PanelSelMun is still null.
    Termina();
}

QWidget* ListMun::ControlPropio() const {
    return PanelSelMun;
}

// Anything but an exact "*" passes here at once. A refusal leaves the user in the cell to correct
// it.
bool ListMun::VerificaEntrada(const QString& texto) {
    // Only a first row "*" stands for every municipality; elsewhere it would
    // become the main window's first line and change the award's rule.
    if (texto != QLatin1String("*") || PuedeSerTodas()) return true;
    Critico(QStringLiteral("El * sólo puede ser el primer Municipio de la lista"),
            QStringLiteral("VERIFICAR Municipio"), this);
    CeldaActual(0)->setFocus();
    return false;
}

// Checking one button is enough: radio buttons with the same parent exclude each other, so the
// other is cleared.
void ListMun::PonPropio(const DiplomaCargado& d) {
    (d.CodigoMunActivo ? PorCodigos : PorNombre)->setChecked(true);
}

// One flag holds the choice, so anything but a checked PorCodigos is stored as selection by name.
void ListMun::DevuelvePropio(DiplomaCargado& d) {
    d.CodigoMunActivo = PorCodigos->isChecked();
}

// The try covers the whole body because an exception must not travel through Qt's event loop.
// After an error the event counts as handled and goes no further.
bool ListMun::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::MouseMove && (objeto == PorCodigos || objeto == PorNombre)) {
        // The text is put together on each move, so it names the criterion in force at that
        // moment.
        Mensaje->setText(QStringLiteral(".- Si el criterio de Selección de QSOS es por ") + CriterioLista() +
                         QStringLiteral(", determine si la selección de Municipios se hará por Código (DME) o por "
                                        "Nombre "));
        Mensaje->setVisible(true);
        // Brings the help above sibling controls that overlap it.
        Mensaje->raise();
    }
    // The move is not consumed: the base filter still sees it, as it does every other event.
    return EditorUnaColumna::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

}  // namespace bv::diplomas::listas
