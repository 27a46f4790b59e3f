/*
 * Sets up the editor for an award's valid and obligatory stations and adds a choice to it: whether
 * a station may count again on another band. The constructor creates the two radio buttons inside
 * a frame the base has already made, then places everything by name. PonPropio brings the stored
 * choice to the buttons and DevuelvePropio takes it back to the award. The choice also changes the
 * caption of the first count and switches off the check of that count against the list.
 */
#include "awards/diploma/ListEst.h"
#include "platform/ui/Manejador.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace bv::diplomas::listas {

namespace {

ClaseLista Estaciones() {
    ClaseLista c;
    c.nombre = QStringLiteral("ListEst");
    c.titulo = QStringLiteral("Estaciones válidas");
    c.criterio = QStringLiteral("Estaciones");
    c.entidad = QStringLiteral("Estación");
    c.columnas = {QStringLiteral("ESTACIONES")};
    c.obligadas = QStringLiteral("ListaEstObligadas");
    // The first caption is only the starting text; Rotula rewrites it according to the repeat
    // choice.
    c.cuentas = {QStringLiteral("Estaciones necesarias"), QStringLiteral("QSOS por Estación"),
                 QStringLiteral("Bandas por Estación"),   QStringLiteral("QSOS por Banda"),
                 QStringLiteral("Modos por Estación"),    QStringLiteral("QSOS por Modo")};
    c.marcoLista = QStringLiteral("Lista de Estaciones");
    c.marcoObligadas = QStringLiteral("Estaciones Obligadas");
    c.borrar = QStringLiteral("¿ De Verdad quiere ELIMINAR esta Estación ?");
    c.yaObligada = QStringLiteral("La Estación seleccionada ya existe en la Lista de Obligatorias");
    c.sinObligada = QStringLiteral("No se ha seleccionado una Estación en la Lista de Obligatorias");
    c.informacion = QStringLiteral(
        ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para moverse "
        "por la lista de Estacións.\n\n.- Para insertar una nueva Estación, situese en la última línea y pulse "
        "<flecha-abajo>. Un * en la primera línea significa que son válidas todas las Estacións.\n.- Pulse "
        "'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n\n.- Para modificar, situese en una línea, pulse "
        "'Cambiar' y después 'Aceptar' o 'Anular'.\n\n.- Para añadir una Estación obligatoria, situese en una "
        "línea y pulse 'Agregar.");
    c.lineas = 14;
    return c;
}

MiembroUnaColumna Miembro() {
    MiembroUnaColumna m;
    m.celda = QStringLiteral("Estacion");
    m.tabla = QStringLiteral("EstValidas");
    m.campo = QStringLiteral("Estacion");
    m.falta = QStringLiteral("Falta la Estación");
    m.registrada = QStringLiteral("La Estación ya está registrada");
    m.valida = &ReglasDiploma::ListaEst;
    m.obligada = &ReglasDiploma::ListaEstObligadas;
    // Index 0 must remain the needed count, because Rotula changes the caption at that same index.
    m.cuentas[0] = &DiplomaCargado::EstNecesarias;
    m.cuentas[1] = &DiplomaCargado::QsosPorEst;
    m.cuentas[2] = &DiplomaCargado::BandasPorEst;
    m.cuentas[3] = &DiplomaCargado::QsosPorBandaEst;
    m.cuentas[4] = &DiplomaCargado::ModosPorEst;
    m.cuentas[5] = &DiplomaCargado::QsosPorModoEst;
    // Unlike ListCua, this list leaves todasEnPrincipal and ultimaPagina as MiembroUnaColumna
    // starts them.
    m.todas = QStringLiteral("*Todas");
    return m;
}

}  // namespace

ListEst::ListEst(FZudevivo& principal) : EditorUnaColumna(principal, Estaciones(), Miembro()) {
    // The frame comes from the base constructor, so this lookup cannot move ahead of it. As
    // parent, the frame owns the new box and gives the origin for its position.
    auto* obligadas = findChild<QGroupBox*>(QStringLiteral("Frame3D2"));
    RepetirEstacion = new QGroupBox(QStringLiteral("Repetir Estación"), obligadas);
    // The object name is what ties a control to its entry in the layout below, so it has to be set
    // before ColocaEnTwips runs.
    RepetirEstacion->setObjectName(QStringLiteral("RepetirEstacion"));
    NoRepetir = new QRadioButton(QStringLiteral("NO Repetir"), RepetirEstacion);
    NoRepetir->setObjectName(QStringLiteral("NoRepetir"));
    SiRepetir = new QRadioButton(QStringLiteral("SI, en distinta Banda"), RepetirEstacion);
    SiRepetir->setObjectName(QStringLiteral("SiRepetir"));
    // Starts the group with a choice made. Radio buttons under one parent exclude each other, so
    // from here on exactly one of the two is checked.
    NoRepetir->setChecked(true);
    // Qt emits clicked for a user's click but not for setChecked, so code that sets a button has
    // to call Rotula itself.
    ui::Conecta(NoRepetir, &QRadioButton::clicked, this, [this] { Rotula(); });
    ui::Conecta(SiRepetir, &QRadioButton::clicked, this, [this] { Rotula(); });
    // The obligatory list is 4308 high here, against 5388 in ListCua, to make room for the repeat
    // box: the list ends at 5748 and the box runs from 5760 to 6732, inside the 6876 of Frame3D2.
    ColocaEnTwips(QSize(12036, 9060),
                  {{"SSPanel1", 36, 0, 11952, 2148},
                   {"LabelDiploma", 48, 168, 1080, 288},
                   {"Mensaje", 30, 30, 9765, 1245},
                   {"Label6", 60, 1380, 2070, 225},
                   {"NumEntidades", 2190, 1320, 732, 330},
                   {"Label5", 120, 1770, 1785, 225},
                   {"NumQsos", 2190, 1710, 732, 330},
                   {"Label2", 3060, 1410, 1890, 225},
                   {"Bandas", 5100, 1320, 540, 330},
                   {"Label4", 3030, 1770, 1890, 225},
                   {"QsosPorBanda", 5100, 1710, 540, 330},
                   {"Label7", 5760, 1380, 1845, 225},
                   {"Modos", 7710, 1320, 540, 330},
                   {"Label8", 5790, 1770, 1635, 225},
                   {"QsosPorModo", 7710, 1710, 540, 330},
                   {"Aceptar", 9810, 30, 2025, 615},
                   {"Cancelar", 9816, 648, 2028, 612},
                   {"Frame3D1", 36, 2160, 5988, 6876},
                   {"Modificar", 120, 465, 1095, 855},
                   {"Borra", 1215, 450, 1110, 855},
                   {"Anular", 2328, 456, 1092, 852},
                   {"Añadir", 3408, 456, 1044, 852},
                   {"Label1", 120, 1440, 675, 330},
                   {"Label3", 780, 1440, 4995, 330},
                   {"Serie0", 120, 1770, 675, 330},
                   {"Estacion0", 780, 1770, 4995, 330},
                   {"Frame3D2", 6000, 2160, 3048, 6876},
                   {"AltaObligado", 96, 456, 1188, 852},
                   {"BorrarObligado", 1830, 456, 1140, 855},
                   {"ListaEstObligadas", 60, 1440, 2928, 4308},
                   {"RepetirEstacion", 72, 5760, 2892, 972},
                   {"NoRepetir", 60, 360, 2004, 204},
                   {"SiRepetir", 60, 660, 2472, 204},
                   {"SSFrame1", 9060, 2160, 2928, 6876},
                   {"Informacion", 36, 156, 2832, 6672}});
    CabenRotulos();
    Termina();
}

QWidget* ListEst::ControlPropio() const {
    return RepetirEstacion;
}

// With two stations listed and three bands each, six contacts can be reached, so a needed count of
// 6 is valid although it exceeds the two rows. Without repeats the base's answer stands.
bool ListEst::CompruebaNecesarias() const {
    // A station that may repeat counts once per band: the rows are no bound.
    return EditorUnaColumna::CompruebaNecesarias() && !SiRepetir->isChecked();
}

// Asking SiRepetir alone is enough, as the buttons exclude each other. Only the caption changes;
// the number typed beside it stays.
void ListEst::Rotula() {
    RotulosCuentas[0]->setText(SiRepetir->isChecked() ? QStringLiteral("Contactos Necesarios")
                                                      : QStringLiteral("Estaciones Necesarias"));
}

// Checking one button unchecks the other, so the choice left by a previously loaded award is
// replaced in both directions.
void ListEst::PonPropio(const DiplomaCargado& d) {
    (d.RepetirEstacion ? SiRepetir : NoRepetir)->setChecked(true);
    // The caption follows the stored choice as a click would set it.
    if (d.RepetirEstacion) Rotula();
}

// Writes the field for either choice, so going back to NoRepetir clears a stored true.
void ListEst::DevuelvePropio(DiplomaCargado& d) {
    d.RepetirEstacion = SiRepetir->isChecked();
}

}  // namespace bv::diplomas::listas
