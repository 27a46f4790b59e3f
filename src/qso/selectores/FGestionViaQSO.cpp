/*
 * Runs the propagation-mode editor, in which a single name box serves as display, input and final
 * choice. Nuevo, Modifica or Borra sets the pending operation, and GrabarClick carries it out
 * through the matching database method. A successful change goes through TerminaCambio, which
 * reloads the shared list before the widget is filled from it. On leaving, the text in the box
 * becomes the via of the current QSO, so the exit button is disabled while that text is being
 * edited.
 */
#include "qso/selectores/FGestionViaQSO.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/selectores/EdicionListas.h"
#include "qso/nucleo/Satelites.h"

namespace bv::qso {

namespace {

// The table and its one column used here share this name, so the constant serves for both.
const QString kTabla = QStringLiteral("ModoPropagacion");
const QString kNormal = QStringLiteral("Normal");

}  // namespace

FGestionViaQSO::FGestionViaQSO(db::Database& libro, QWidget* parent) : QDialog(parent), libro_(libro) {
    setObjectName(QStringLiteral("FGestionViaQSO"));
    setWindowTitle(QString());

    auto* raiz = new QHBoxLayout(this);
    auto* lista = new QGroupBox(QStringLiteral("Vía QSO"), this);
    auto* columnaLista = new QVBoxLayout(lista);
    columnaLista->addWidget(new QLabel(QStringLiteral("Seleccione una Vía QSO"), lista));
    ListaViaQso = new QListWidget(lista);
    ListaViaQso->setObjectName(QStringLiteral("ListaViaQso"));
    columnaLista->addWidget(ListaViaQso);
    raiz->addWidget(lista);

    auto* datos = new QVBoxLayout;
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("ViaQSO"), this));
    NombreViaQSO = new QLineEdit(this);
    NombreViaQSO->setObjectName(QStringLiteral("NombreViaQSO"));
    NombreViaQSO->setReadOnly(true);
    fila->addWidget(NombreViaQSO);
    datos->addLayout(fila);

    // Fills in the six button pointers, which the connections and Load() below depend on.
    datos->addWidget(
        edicion::GrupoOpciones(this, Nuevo, Modifica, Borra, Grabar, CancelarGrabar, CancelarSalir));
    datos->addStretch();
    raiz->addLayout(datos);

    NombreViaQSO->installEventFilter(this);
    ui::Conecta(ListaViaQso, &QListWidget::itemClicked, this, &FGestionViaQSO::ListaViaQsoClick);
    ui::Conecta(Nuevo, &QPushButton::clicked, this, &FGestionViaQSO::NuevoClick);
    ui::Conecta(Modifica, &QPushButton::clicked, this, &FGestionViaQSO::ModificaClick);
    ui::Conecta(Borra, &QPushButton::clicked, this, &FGestionViaQSO::BorraClick);
    ui::Conecta(Grabar, &QPushButton::clicked, this, &FGestionViaQSO::GrabarClick);
    ui::Conecta(CancelarGrabar, &QPushButton::clicked, this, &FGestionViaQSO::CancelarGrabarClick);
    ui::Conecta(CancelarSalir, &QPushButton::clicked, this, &FGestionViaQSO::CancelarSalirClick);
    Load();
}

FGestionViaQSO::~FGestionViaQSO() = default;

// The constant appears twice in the size lookup, first as table and then as field; 6 characters
// apply when no size is declared. With nothing chosen, adding and leaving are the two actions
// offered.
void FGestionViaQSO::Load() {
    ui::PreparaFormulario(this);
    MuestraListaViaQso();
    NombreViaQSO->setMaxLength(edicion::TamanoCampoTexto(libro_, kTabla, kTabla, 6));
    Botones(true, false, false, false, false);
    CancelarSalir->setEnabled(true);
}

// Exceptions are stopped here because Qt does not support them passing through its event delivery;
// the event then counts as handled.
bool FGestionViaQSO::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == NombreViaQSO && edicion::FiltraCajaNombre(NombreViaQSO, evento)) return true;
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// Stops at the first empty entry, which marks the end of the used part of the shared list.
void FGestionViaQSO::MuestraListaViaQso() {
    ListaViaQso->clear();
    for (const QString& modo : Selectores().ModosPropagacionDisponibles) {
        if (modo.isEmpty()) break;
        ListaViaQso->addItem(modo);
    }
}

// The exit button is not among these: the callers switch it separately, since it depends on
// whether an operation is pending.
void FGestionViaQSO::Botones(bool nuevo, bool modifica, bool borra, bool grabar, bool cancelarGrabar) {
    Nuevo->setEnabled(nuevo);
    Modifica->setEnabled(modifica);
    Borra->setEnabled(borra);
    Grabar->setEnabled(grabar);
    CancelarGrabar->setEnabled(cancelarGrabar);
}

// Works on the text of the selected item, not on its row, so unlike the satellite editor it does
// not need rows and shared entries to match.
void FGestionViaQSO::ListaViaQsoClick() {
    const QList<QListWidgetItem*> elegidos = ListaViaQso->selectedItems();
    if (elegidos.isEmpty()) return;
    const QString nombre = elegidos.first()->text();
    // The normal way is chosen as "N" and is neither renamed nor deleted.
    if (nombre == kNormal) {
        // "N" is the code that CancelarSalirClick passes on as it stands; no row lookup is made
        // with it, because Modifica and Borra are disabled here.
        NombreViaQSO->setText(QStringLiteral("N"));
        Botones(true, false, false, false, false);
        return;
    }
    NombreViaQSO->setText(nombre);
    Botones(true, true, true, false, false);
}

// The list is disabled so that a click cannot replace the name being typed, and leaving is blocked
// because the unfinished text would become the via of the QSO.
void FGestionViaQSO::NuevoClick() {
    ListaViaQso->setCurrentRow(-1);
    ListaViaQso->clearSelection();
    ListaViaQso->setEnabled(false);
    Botones(false, false, false, true, true);
    CancelarSalir->setEnabled(false);
    NombreViaQSO->clear();
    NombreViaQSO->setReadOnly(false);
    NombreViaQSO->setFocus();
    operacion_ = QStringLiteral("Nuevo");
}

void FGestionViaQSO::ModificaClick() {
    ListaViaQso->setCurrentRow(-1);
    ListaViaQso->clearSelection();
    ListaViaQso->setEnabled(false);
    Botones(false, false, false, true, true);
    CancelarSalir->setEnabled(false);
    // The old name has to be kept before the box is unlocked, as it is the key by which
    // ModificaViaQso finds the row once the text has changed. The text stays in the box as the
    // starting point for the new name.
    nombreAnterior_ = NombreViaQSO->text();
    NombreViaQSO->setReadOnly(false);
    NombreViaQSO->setFocus();
    operacion_ = QStringLiteral("Modificar");
}

// Only prepares the deletion. The name is locked because BorraViaQso takes it from the box when
// Grabar confirms.
void FGestionViaQSO::BorraClick() {
    ListaViaQso->setEnabled(false);
    Botones(false, false, false, true, true);
    CancelarSalir->setEnabled(false);
    NombreViaQSO->setReadOnly(true);
    operacion_ = QStringLiteral("Borrar");
}

void FGestionViaQSO::Error(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    NombreViaQSO->setFocus();
}

// Counts the rows that bear a name; the insert and the rename use it to refuse duplicates. The
// name is bound as a parameter, so quotes in it do not disturb the SQL.
int FGestionViaQSO::Filas(const QString& nombre) {
    return libro_
        .scalar(QStringLiteral("SELECT count(*) FROM ModoPropagacion WHERE ModoPropagacion = ?"), {nombre})
        .toInt();
}

// The name is required for all three operations, as a deletion also finds its row by it. A method
// that refuses shows its own message and returns false; a database error is shown here.
void FGestionViaQSO::GrabarClick() {
    if (NombreViaQSO->text().isEmpty()) {
        Error(QStringLiteral("El nombre de la VÍA QSO no se puede dejar en blanco."));
        return;
    }
    bool hecho = true;
    try {
        if (operacion_ == QLatin1String("Nuevo"))
            hecho = InsertaViaQso();
        else if (operacion_ == QLatin1String("Modificar"))
            hecho = ModificaViaQso();
        else if (operacion_ == QLatin1String("Borrar"))
            hecho = BorraViaQso();
    } catch (const db::DbError& e) {
        Error(QStringLiteral("No se ha podido guardar la VÍA QSO: ") + e.message());
        return;
    }
    // A refused operation stays pending with its text and buttons unchanged, so it can be
    // corrected and tried again, or cancelled.
    if (!hecho) return;
    NombreViaQSO->setReadOnly(true);
    CancelarSalir->setEnabled(true);
}

// The duplicate and room checks both precede the write. The count does not include the new row: 50
// existing rows leave room for one more, 51 do not.
bool FGestionViaQSO::InsertaViaQso() {
    const QString nombre = NombreViaQSO->text();
    if (Filas(nombre) > 0) {
        Error(QStringLiteral("Ya existe una VÍA QSO  con el mismo nombre."));
        return false;
    }
    // The shared list holds 51: a row more would never be shown nor chosen.
    if (edicion::FilasTabla(libro_, kTabla) >= kEntradasLista) {
        Error(QStringLiteral("No caben más VÍAS QSO: la lista admite %1.").arg(kEntradasLista));
        return false;
    }
    auto tabla = libro_.openRecordset(kTabla, db::RecordsetType::Table);
    tabla->addNew();
    tabla->setValue(kTabla, nombre);
    tabla->update();
    tabla->close();
    ui::msgBox(QStringLiteral("La nueva VÍA QSO ha sido incluida."), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("CONFORME"), this);
    TerminaCambio();
    return true;
}

// The row is found by the old name and receives the new one. The duplicate check is skipped when
// the two differ at most in case, since the count could then find the very row being renamed:
// "Tropo" to "TROPO" goes through, while "TROPO" to a name that another row has is refused before
// edit() starts.
bool FGestionViaQSO::ModificaViaQso() {
    const QString nombre = NombreViaQSO->text();
    auto filas =
        libro_.openRecordset(QStringLiteral("SELECT * FROM ModoPropagacion WHERE ModoPropagacion = ?"),
                             db::RecordsetType::Dynaset, {nombreAnterior_});
    if (filas->eof()) {
        Error(QStringLiteral("No se encuentra una VÍA QSO con ese nombre."));
        return false;
    }
    // Two rows of one name would be one entry of the list twice.
    if (nombre.compare(nombreAnterior_, Qt::CaseInsensitive) != 0 && Filas(nombre) > 0) {
        Error(QStringLiteral("Ya existe una VÍA QSO  con el mismo nombre."));
        return false;
    }
    filas->edit();
    filas->setValue(kTabla, nombre);
    filas->update();
    filas->close();
    ui::msgBox(QStringLiteral("La VÍA QSO ha sido modificada."), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("CONFORME"), this);
    TerminaCambio();
    return true;
}

// If no row has the name any more, the message is shown and false keeps the operation pending;
// otherwise the row is deleted and the list rebuilt.
bool FGestionViaQSO::BorraViaQso() {
    auto filas =
        libro_.openRecordset(QStringLiteral("SELECT * FROM ModoPropagacion WHERE ModoPropagacion = ?"),
                             db::RecordsetType::Dynaset, {NombreViaQSO->text()});
    if (filas->eof()) {
        Error(QStringLiteral("No se encuentra una VÍA QSO con ese nombre."));
        return false;
    }
    filas->deleteRecord();
    filas->close();
    ui::msgBox(QStringLiteral("La VÍA QSO ha sido eleminada."), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("CONFORME"), this);
    TerminaCambio();
    return true;
}

// The reload comes before the repaint because the widget is filled from the shared list. With the
// box emptied, leaving now would store "N" until a via is clicked again. GrabarClick restores the
// read-only state and the exit button after this returns.
void FGestionViaQSO::TerminaCambio() {
    CargaListaModosPropagacion(libro_);
    MuestraListaViaQso();
    NombreViaQSO->clear();
    Botones(true, false, false, false, false);
    ListaViaQso->setEnabled(true);
}

// Resets just the widgets, as nothing is written before Grabar. Emptying the box also discards the
// earlier choice, so the via must be clicked again to be taken on leaving.
void FGestionViaQSO::CancelarGrabarClick() {
    Botones(true, false, false, false, false);
    CancelarSalir->setEnabled(true);
    NombreViaQSO->clear();
    NombreViaQSO->setReadOnly(true);
    ListaViaQso->setEnabled(true);
    ListaViaQso->setCurrentRow(-1);
    ListaViaQso->clearSelection();
    Nuevo->setFocus();
}

// An empty box means the normal way: leaving without a choice and leaving after a click on
// "Normal" both store "N", while a click on "TROPO" stores "TROPO". The previous via of the QSO is
// therefore replaced in every case.
void FGestionViaQSO::CancelarSalirClick() {
    const QString nombre = NombreViaQSO->text();
    Qso().ViaQsoActual = nombre.isEmpty() ? QStringLiteral("N") : nombre;
    accept();
}

}  // namespace bv::qso
