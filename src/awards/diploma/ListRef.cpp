/*
 * Lets the user edit an award's valid references, their entity names, the obligatory references,
 * the six counts and the type mnemonic. The rule lists come from the main window through
 * LeeReglas() and go back through PonReglas(), while the counts, the mnemonic and the checkbox are
 * read from and written to the shared loaded award, Diplomas().Diploma. Listas[0] holds the
 * references and Listas[1] the entities, paired by position, and both must keep the same length.
 * The other methods check a line or the mnemonic and handle the keys and focus of the mnemonic
 * box.
 */
#include "awards/diploma/ListRef.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "awards/diploma/ReglasDiploma.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas::listas {

namespace {

const QString kTituloTipo = QStringLiteral("VERIFICAR TIPO REFERENCIA");
const QString kTituloReferencia = QStringLiteral("VERIFICAR Referencia");

// The order of the columns fixes the column numbers used below: 0 is the reference and 1 the
// entity, in TextoCelda(), CeldaActual() and LongitudColumna() as well as in Listas.
ClaseLista Referencias() {
    ClaseLista c;
    c.nombre = QStringLiteral("ListRef");
    c.titulo = QStringLiteral("Referecnias válidas");
    c.criterio = QStringLiteral("Referencias");
    c.entidad = QStringLiteral("Referencia");
    c.columnas = {QStringLiteral("REFERENCIA"), QStringLiteral("ENTIDAD")};
    c.cuentas = {QStringLiteral("Referencias necesarias"), QStringLiteral("QSOS por Referencia"),
                 QStringLiteral("Bandas por Referencia"),  QStringLiteral("QSOS por Banda"),
                 QStringLiteral("Modos por Referencia"),   QStringLiteral("QSOS por Modo")};
    c.marcoLista = QStringLiteral("Lista de Referencias");
    c.marcoObligadas = QStringLiteral("Referencias Obligatorias");
    c.borrar = QStringLiteral("¿ De Verdad quiere ELIMINAR esta Referencia ?");
    c.yaObligada = QStringLiteral("La Referencia seleccionada ya existe en la Lista de Obligatorias");
    c.sinObligada = QStringLiteral("No se ha seleccionado una Referencia en la Lista de Obligatorias");
    c.informacion = QStringLiteral(
        ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para moverse "
        "por la lista de Referencias.\n\n.- Para insertar una nueva Referencia, situese en la última línea y pulse "
        "<flecha-abajo>.\n.- Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n\n.- Para modificar, "
        "situese en una línea, pulse 'Cambiar' y después 'Aceptar' o 'Anular'.\n\n.- Para añadir una Referencia "
        "obligatoria, situese en una línea y pulse 'Agregar.");
    c.lineas = 14;
    return c;
}

}  // namespace

// The dialog's own controls are added between Construye() and Termina(). They go into Cabecera,
// MarcoLista and BotonesLista of the common form, and VentanaLista::Prepara() puts its event
// filter only on children that exist when it runs, so a control created later would miss
// TeclaPropia() and FocoPropio().
ListRef::ListRef(FZudevivo& principal) : EditorLista(principal, Referencias()) {
    Construye();
    NoRequiereNombreEntidad =
        new QCheckBox(QStringLiteral("NO requiere Nombre de la Entidad con la referencia"), this);
    NoRequiereNombreEntidad->setObjectName(QStringLiteral("NoRequiereNombreEntidad"));
    MensajeTipo = new QLabel(this);
    MensajeTipo->setObjectName(QStringLiteral("MensajeTipo"));
    MensajeTipo->setWordWrap(true);
    {
        QPalette p = MensajeTipo->palette();
        p.setColor(QPalette::WindowText, QColor(0, 255, 0));
        p.setColor(QPalette::Window, Qt::black);
        MensajeTipo->setPalette(p);
        // A label does not paint its Window colour by itself; without this the green text would
        // stand on the normal background.
        MensajeTipo->setAutoFillBackground(true);
    }
    // Hidden until RefTipo gets the focus; FocoPropio() shows it and hides it again.
    MensajeTipo->setVisible(false);
    Cabecera->addWidget(MensajeTipo);
    Cabecera->addWidget(NoRequiereNombreEntidad);
    auto* rotulo = new QLabel(QStringLiteral("Referencia Tipo"), MarcoLista);
    {
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        rotulo->setPalette(p);
    }
    RefTipo = new QLineEdit(MarcoLista);
    RefTipo->setObjectName(QStringLiteral("RefTipo"));
    // The six characters include the closing hyphen that VerificaRefTipo() demands, so at most
    // five can stand before it.
    RefTipo->setMaxLength(6);
    RefTipo->setMaximumWidth(80);
    rotulo->setBuddy(RefTipo);
    BotonesLista->addWidget(rotulo, 0, 4);
    BotonesLista->addWidget(RefTipo, 0, 5);
    Termina();
}

// Hands the checkbox to ActivaControlesLista() and DesactivaControlesLista(). RefTipo is not
// covered by this, so those routines do not switch it.
QWidget* ListRef::ControlPropio() const {
    return NoRequiereNombreEntidad;
}

// The limit is the field's length in RefValidas, or 0 when LongitudCampo() can't find one.
int ListRef::LongitudColumna(int columna) const {
    return LongitudCampo(QStringLiteral("RefValidas"),
                         columna == 0 ? QStringLiteral("Referencia") : QStringLiteral("Entidad"));
}

// The lists are appended to Listas, not assigned, so Listas must be empty when this runs.
void ListRef::CopiaListasDeDiplomas() {
    const ReglasDiploma r = principal_.LeeReglas();
    Listas[0] += r.ListaRef;
    Listas[1] += r.ListaEntidades;
    // The entity list goes with the references line by line.
    while (Listas[1].size() < Listas[0].size()) Listas[1].append(QString());
    // Surplus names are cut off. With 5 references and 3 names the loop above adds 2 blanks; with
    // 3 references and 5 names only the first 3 names stay. An index valid in one list is then
    // valid in the other.
    Listas[1] = Listas[1].mid(0, Listas[0].size());
    ListaObligadas->addItems(r.ListaRefObligadas);
}

void ListRef::PonCuentas() {
    const DiplomaCargado& d = Diplomas().Diploma;
    RefTipo->setText(d.ReferenciaTipo);
    NumEntidades->setText(Numero(d.RefNecesarias));
    NumQsos->setText(Numero(d.QsosPorRef));
    Bandas->setText(Numero(d.BandasPorRef));
    Modos->setText(Numero(d.ModosPorRef));
    QsosPorBanda->setText(Numero(d.QsosPorBandaRef));
    QsosPorModo->setText(Numero(d.QsosPorModoRef));
    NoRequiereNombreEntidad->setChecked(d.NoRequiereEntidad);
}

void ListRef::TrasPrimeraPagina() {
    if (Diplomas().EstadoDiplomas == 1) return;
    ui::msgBox(QStringLiteral(".- NO es necesario introducir la lista de Referencias completa e incluso se puede "
                              "dejar en blanco. Cuando se introduzca un QSO con una Referencia, el Programa "
                              "pedirá que complete los datos y los añadirá a la Lista de Referencias.\n.- El "
                              "nemotécnico de la Referencia Tipo es obligatorio."),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN DE UTILIDAD"), this);
}

// Checks the line being edited, stopping at the first fault: a reference is required and must not
// be repeated. Each refusal shows a message, puts the focus in the cell at fault and returns
// false.
bool ListRef::VerificaLinea() {
    const QString referencia = TextoCelda(0);
    const QString entidad = TextoCelda(1);
    if (referencia.isEmpty()) {
        Critico(QStringLiteral("Falta la Referencia"), kTituloReferencia, this);
        CeldaActual(0)->setFocus();
        return false;
    }
    if (!TextoNoRepetido(referencia, Listas[0])) {
        CeldaActual(0)->setFocus();
        Critico(QStringLiteral("La Referencia ya está registrada"), kTituloReferencia, this);
        return false;
    }
    // A missing entity is accepted before the duplicate check, so several references may go
    // without a name. A name that is given must belong to one reference only.
    if (entidad.isEmpty()) return true;
    if (!TextoNoRepetido(entidad, Listas[1])) {
        Critico(QStringLiteral("La Entidad ") + entidad + QStringLiteral(" ya está asignada a otra Referencia"),
                QStringLiteral("VERIFICAR ENTIDAD"), this);
        CeldaActual(1)->setFocus();
        return false;
    }
    return true;
}

bool ListRef::VerificaRefTipo() {
    const QString tipo = RefTipo->text();
    if (tipo.isEmpty()) {
        Critico(QStringLiteral("El Tipo de Referencia no se puede dejar en Blanco"), kTituloTipo, this);
        return false;
    }
    // "DIE-" passes and "DIE" is refused. The hyphen is what later separates the mnemonic from the
    // reference.
    if (!tipo.endsWith(QLatin1Char('-'))) {
        Critico(QStringLiteral("El Tipo de Referencia tiene que finalizar en - (guión)"), kTituloTipo, this);
        return false;
    }
    ProgramaDiplomas& e = Diplomas();
    // Under any other criterion only the form of the mnemonic matters, and the awards table is not
    // consulted.
    if (e.Diploma.Criterio != QLatin1String("Referencias")) return true;
    bool usado = false;
    try {
        // The award being modified keeps its own mnemonic without a question.
        const bool propio = e.EstadoDiplomas == 3;
        // The parameters must match the chosen text: mnemonic and award number for the two
        // placeholders, the mnemonic alone for one.
        auto rs = e.BaseDiplomasAbierta->openRecordset(
            propio ? QStringLiteral("SELECT NumeroDiploma FROM Diploma WHERE ReferenciaTipo = ? AND NumeroDiploma <> ?")
                   : QStringLiteral("SELECT NumeroDiploma FROM Diploma WHERE ReferenciaTipo = ?"),
            db::RecordsetType::Snapshot, propio ? QVariantList{tipo, e.DiplomaNumero} : QVariantList{tipo});
        usado = !rs->eof();
    } catch (const db::DbError& error) {
        // A failed query counts as a refusal, so a mnemonic is not accepted without having been
        // compared with the other awards.
        Critico(QStringLiteral("No se ha podido consultar la tabla Diploma:\r\n") + error.message(), kTituloTipo,
                this);
        return false;
    }
    if (!usado) return true;
    return ui::msgBox(QStringLiteral("Ya hay un diploma con este mismo tipo de referencia.- Pulsar el botón de "
                                     "Aceptar si se trata de una variante del Diploma Base, en caso contrario "
                                     "pulse Cancelar"),
                      ui::Buttons::OkCancel, ui::Icon::Question, kTituloTipo, this) == ui::Answer::Ok;
}

// VerificaRefTipo() has already told the user what is wrong; this only brings the focus back to
// the box.
bool ListRef::VerificaPropia() {
    if (VerificaRefTipo()) return true;
    RefTipo->setFocus();
    return false;
}

// Starts from the current rules and replaces just the three reference lists, so the lists of the
// other kinds go back unchanged. The obligatory references are read from the list widget, because
// Listas holds only the two grid columns.
void ListRef::DevuelveListas() {
    ReglasDiploma r = principal_.LeeReglas();
    r.ListaRef = Listas[0];
    r.ListaEntidades = Listas[1];
    r.ListaRefObligadas.clear();
    for (int i = 0; i < ListaObligadas->count(); ++i) r.ListaRefObligadas << ListaObligadas->item(i)->text();
    principal_.PonReglas(r);
    // Cuenta() turns a blank box into 0, so a count left empty is stored as 0.
    DiplomaCargado& d = Diplomas().Diploma;
    d.ReferenciaTipo = RefTipo->text();
    // The counts have passed their checks: each is a whole number.
    d.RefNecesarias = Cuenta(NumEntidades->text()).value_or(0);
    d.QsosPorRef = Cuenta(NumQsos->text()).value_or(0);
    d.BandasPorRef = Cuenta(Bandas->text()).value_or(0);
    d.ModosPorRef = Cuenta(Modos->text()).value_or(0);
    d.QsosPorBandaRef = Cuenta(QsosPorBanda->text()).value_or(0);
    d.QsosPorModoRef = Cuenta(QsosPorModo->text()).value_or(0);
    d.NoRequiereEntidad = NoRequiereNombreEntidad->isChecked();
}

// Returning true means the key has been dealt with. Enter moves to the grid row; for other keys
// Mayusculas() decides, and a key it leaves alone goes on to the box.
bool ListRef::TeclaPropia(QObject* objeto, QKeyEvent* tecla) {
    if (objeto != RefTipo) return false;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        FocoFila();
        return true;
    }
    return Mayusculas(RefTipo, tecla);
}

void ListRef::FocoPropio(QObject* objeto, bool entra) {
    if (objeto != RefTipo) return;
    Resalta(RefTipo, entra);
    if (entra) {
        MensajeTipo->setText(
            QStringLiteral(".- En Referencia Tipo colocar un nemotécnico que identifique el Diploma seguido por un - "
                           "(guión).\n.- Cuando se introduzca, en su momento, un QSO válido, se pondrá el "
                           "nemotécnico seguido de la propia Referencia.\n.- Ejemplo para Diploma Islas Españolas: "
                           "DIE-E-077."));
    } else {
        // Trimmed on leaving, since a trailing space, as in "DIE- ", would fail the closing hyphen
        // test.
        RefTipo->setText(RefTipo->text().trimmed());
    }
    // The two count boxes and the help change places: the boxes are hidden while the mnemonic is
    // being typed and come back when the focus leaves it.
    NumEntidades->setVisible(!entra);
    NumQsos->setVisible(!entra);
    MensajeTipo->setVisible(entra);
}

}  // namespace bv::diplomas::listas
