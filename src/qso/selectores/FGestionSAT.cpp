/*
 * Runs the satellite editor as a small state machine over its buttons. Choosing a list row fills
 * the boxes; Nuevo, Modifica or Borra then records the pending operation in operacion_ and leaves
 * just Grabar and CancelarGrabar usable. GrabarClick checks the boxes and hands over to the
 * insert, update or delete method, each of which ends in TerminaCambio to reload the shared list
 * and reset the window. Leaving stores the chosen row as an index into that same shared list, so
 * the order of the visible rows must match it.
 */
#include "qso/selectores/FGestionSAT.h"

#include <QEvent>
#include <QGridLayout>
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

const QString kTabla = QStringLiteral("Satelites");

// Reads a caption of the current row by column position. The null test has to come first, as the
// later tests use the pointer; a missing row, a position past the last column and a database NULL
// all give an empty text.
QString Texto(const db::Recordset* fila, int posicion) {
    if (!fila || fila->eof() || posicion >= fila->fieldCount()) return {};
    const QVariant v = fila->value(posicion);
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

FGestionSAT::FGestionSAT(db::Database& libro, db::Recordset* tablaBandas, QWidget* parent)
    : QDialog(parent), libro_(libro), tablaBandas_(tablaBandas) {
    setObjectName(QStringLiteral("FGestionSAT"));
    setWindowTitle(QStringLiteral("Gestión SATELITES"));

    auto* raiz = new QHBoxLayout(this);
    auto* lista = new QGroupBox(QStringLiteral("SATÉLITES"), this);
    auto* columnaLista = new QVBoxLayout(lista);
    columnaLista->addWidget(new QLabel(QStringLiteral("Seleccione un SATÉLITE"), lista));
    ListaSatelites = new QListWidget(lista);
    ListaSatelites->setObjectName(QStringLiteral("ListaSatelites"));
    columnaLista->addWidget(ListaSatelites);
    raiz->addWidget(lista);

    auto* datos = new QVBoxLayout;
    auto* cajas = new QGridLayout;
    auto caja = [&](const char* nombre, const QString& rotulo, int fila) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QLatin1String(nombre));
        cajas->addWidget(new QLabel(rotulo, this), fila, 0);
        cajas->addWidget(c, fila, 1);
        return c;
    };
    NombreSatelite = caja("NombreSatelite", QStringLiteral("Satélite"), 0);
    TxSubida = caja("TxSubida", QStringLiteral("TX Subida"), 1);
    RxBajada = caja("RxBajada", QStringLiteral("RX Bajada"), 2);
    ModoSatelite = caja("ModoSatelite", QStringLiteral("Modo"), 3);
    // The band and mode boxes stay read-only for the life of the window and are filled by clicks
    // in the lists, so the operator can enter just the offered captions. Only the name box is
    // unlocked, by NuevoClick.
    for (QLineEdit* c : {NombreSatelite, TxSubida, RxBajada, ModoSatelite}) c->setReadOnly(true);
    datos->addLayout(cajas);

    auto* nuevo = new QLabel(
        QStringLiteral("Para configurar un NUEVO SATÉLITE  seleccione el dato correspondiente"), this);
    nuevo->setWordWrap(true);
    datos->addWidget(nuevo);
    auto* listas = new QGridLayout;
    auto selector = [&](const char* nombre, const QString& rotulo, int columna) {
        auto* l = new QListWidget(this);
        l->setObjectName(QLatin1String(nombre));
        listas->addWidget(new QLabel(rotulo, this), 0, columna);
        listas->addWidget(l, 1, columna);
        l->setEnabled(false);
        return l;
    };
    BandaSubida = selector("BandaSubida", QStringLiteral("TX Subida"), 0);
    BandaBajada = selector("BandaBajada", QStringLiteral("RX Bajada"), 1);
    ModoSAT = selector("ModoSAT", QStringLiteral("Modo"), 2);
    datos->addLayout(listas);

    // This call assigns the six button pointers, which hold no value before it, so it must precede
    // the connections below and Load().
    datos->addWidget(
        edicion::GrupoOpciones(this, Nuevo, Modifica, Borra, Grabar, CancelarGrabar, CancelarSalir));
    raiz->addLayout(datos);

    NombreSatelite->installEventFilter(this);
    ui::Conecta(ListaSatelites, &QListWidget::itemClicked, this, &FGestionSAT::ListaSatelitesClick);
    // A pick goes straight into its box, and the focus returns to the name box so that typing can
    // continue there.
    ui::Conecta(BandaSubida, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        TxSubida->setText(i->text());
        NombreSatelite->setFocus();
    });
    ui::Conecta(BandaBajada, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        RxBajada->setText(i->text());
        NombreSatelite->setFocus();
    });
    ui::Conecta(ModoSAT, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        ModoSatelite->setText(i->text());
        NombreSatelite->setFocus();
    });
    ui::Conecta(Nuevo, &QPushButton::clicked, this, &FGestionSAT::NuevoClick);
    ui::Conecta(Modifica, &QPushButton::clicked, this, &FGestionSAT::ModificaClick);
    ui::Conecta(Borra, &QPushButton::clicked, this, &FGestionSAT::BorraClick);
    ui::Conecta(Grabar, &QPushButton::clicked, this, &FGestionSAT::GrabarClick);
    ui::Conecta(CancelarGrabar, &QPushButton::clicked, this, &FGestionSAT::CancelarGrabarClick);
    ui::Conecta(CancelarSalir, &QPushButton::clicked, this, &FGestionSAT::CancelarSalirClick);
    Load();
}

FGestionSAT::~FGestionSAT() = default;

// Runs last in the constructor because it uses the widgets, the shared list and the button
// pointers.
void FGestionSAT::Load() {
    ui::PreparaFormulario(this);
    MuestraListaSatelites();
    AjustaLongitudCamposSatelite();
    // Nothing is chosen yet: a new satellite can be added, or the editor left.
    Botones(true, false, false, false, false);
    CancelarSalir->setEnabled(true);
}

// The try block covers the whole function, so an exception is reported here instead of passing
// through Qt's event delivery, which does not support it. After such an error the event counts as
// handled.
bool FGestionSAT::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == NombreSatelite && edicion::FiltraCajaNombre(NombreSatelite, evento)) return true;
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// The first empty name marks the end of the used entries. Rows are added in the order of the
// array, so row k shows entry k; ListaSatelitesClick and CancelarSalirClick both depend on this,
// and sorting or filtering the widget would break them.
void FGestionSAT::MuestraListaSatelites() {
    ListaSatelites->clear();
    for (const SateliteDisponible& s : Selectores().SatelitesDisponibles) {
        if (s.Nombre.isEmpty()) break;
        ListaSatelites->addItem(s.Nombre);
    }
}

// Limits each box to the size its column declares, with 10 or 6 characters if that is unknown. The
// limit also applies to setText(), so with a size of 6 a picked caption of 8 characters is cut to
// its first 6.
void FGestionSAT::AjustaLongitudCamposSatelite() {
    NombreSatelite->setMaxLength(edicion::TamanoCampoTexto(libro_, kTabla, QStringLiteral("Satelite"), 10));
    ModoSatelite->setMaxLength(edicion::TamanoCampoTexto(libro_, kTabla, QStringLiteral("Modo"), 6));
    TxSubida->setMaxLength(edicion::TamanoCampoTexto(libro_, kTabla, QStringLiteral("BandaSubida"), 6));
    RxBajada->setMaxLength(edicion::TamanoCampoTexto(libro_, kTabla, QStringLiteral("BandaBajada"), 6));
}

// Captions are found by column position, so the column order of the row matters: 0 to 13 and 74 to
// 79 give 20 bands for both lists, and 14 to 21 give 8 modes. The lists are emptied first because
// each new operation fills them again. An empty caption still adds a blank entry; picking it
// leaves the box empty, which GrabarClick refuses.
void FGestionSAT::CargaListasBandasModo() {
    BandaSubida->clear();
    BandaBajada->clear();
    ModoSAT->clear();
    auto banda = [&](int posicion) {
        const QString t = Texto(tablaBandas_, posicion);
        BandaSubida->addItem(t);
        BandaBajada->addItem(t);
    };
    for (int p = 0; p <= 13; ++p) banda(p);
    for (int p = 74; p <= 79; ++p) banda(p);
    for (int p = 14; p <= 21; ++p) ModoSAT->addItem(Texto(tablaBandas_, p));
}

// CancelarSalir is left out on purpose of this set: callers switch it themselves, as it is
// disabled for as long as an operation is pending.
void FGestionSAT::Botones(bool nuevo, bool modifica, bool borra, bool grabar, bool cancelarGrabar) {
    Nuevo->setEnabled(nuevo);
    Modifica->setEnabled(modifica);
    Borra->setEnabled(borra);
    Grabar->setEnabled(grabar);
    CancelarGrabar->setEnabled(cancelarGrabar);
}

void FGestionSAT::VaciaCajas() {
    for (QLineEdit* c : {NombreSatelite, TxSubida, RxBajada, ModoSatelite}) c->clear();
}

// The row doubles as the index into the shared array, hence the range test before it is used.
// Having a satellite in the boxes is what makes Modifica and Borra available.
void FGestionSAT::ListaSatelitesClick() {
    const int k = ListaSatelites->currentRow();
    if (k < 0 || k >= kEntradasLista) return;
    const SateliteDisponible& s = Selectores().SatelitesDisponibles[k];
    NombreSatelite->setText(s.Nombre);
    TxSubida->setText(s.BandaSubida);
    ModoSatelite->setText(s.Modo);
    RxBajada->setText(s.BandaBajada);
    Botones(true, true, true, false, false);
}

// Leaving is blocked while the operation is pending, because CancelarSalirClick would take a
// half-typed name as the chosen satellite. The list is deselected and disabled so that a click
// cannot overwrite the boxes meanwhile.
void FGestionSAT::NuevoClick() {
    ListaSatelites->setCurrentRow(-1);
    ListaSatelites->clearSelection();
    ListaSatelites->setEnabled(false);
    Botones(false, false, false, true, true);
    CancelarSalir->setEnabled(false);
    CargaListasBandasModo();
    for (QListWidget* l : {BandaSubida, BandaBajada, ModoSAT}) l->setEnabled(true);
    VaciaCajas();
    NombreSatelite->setReadOnly(false);
    NombreSatelite->setFocus();
    operacion_ = QStringLiteral("Nuevo");
}

// The name left in the box is the key with which ModificaSatelite finds the row, so it is locked.
// The other three values are emptied and must all be picked again before GrabarClick accepts them,
// even those that stay the same.
void FGestionSAT::ModificaClick() {
    ListaSatelites->setCurrentRow(-1);
    ListaSatelites->clearSelection();
    ListaSatelites->setEnabled(false);
    Botones(false, false, false, true, true);
    CancelarSalir->setEnabled(false);
    CargaListasBandasModo();
    for (QListWidget* l : {BandaSubida, BandaBajada, ModoSAT}) l->setEnabled(true);
    // The name stays: another name is a delete and a new satellite.
    for (QLineEdit* c : {TxSubida, RxBajada, ModoSatelite}) c->clear();
    NombreSatelite->setReadOnly(true);
    NombreSatelite->setFocus();
    operacion_ = QStringLiteral("Modificar");
}

// Nothing is deleted yet: the boxes keep showing the satellite, and the row goes when Grabar
// confirms it.
void FGestionSAT::BorraClick() {
    ListaSatelites->setEnabled(false);
    Botones(false, false, false, true, true);
    CancelarSalir->setEnabled(false);
    NombreSatelite->setReadOnly(true);
    operacion_ = QStringLiteral("Borrar");
}

void FGestionSAT::Error(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    NombreSatelite->setFocus();
}

// The checks run in table order and stop at the first empty box, so one message appears at a time.
// The methods called here return false after showing their own error, while a database error is
// caught and shown here.
void FGestionSAT::GrabarClick() {
    const bool borrando = operacion_ == QLatin1String("Borrar");
    const struct {
        QLineEdit* caja;
        const char* mensaje;
    } obligatorias[] = {
        {NombreSatelite, "El nombre del SATÉLITE no se puede dejar en blanco."},
        {TxSubida, "La BANDA DE SUBIDA no se puede dejar en blanco."},
        {RxBajada, "La BANDA DE BAJADA no se puede dejar en blanco."},
        {ModoSatelite, "El MODO SATÉLITE no se puede dejar en blanco."},
    };
    for (const auto& o : obligatorias) {
        // A satellite whose row lacks a band or its mode can still be deleted.
        if (borrando && o.caja != NombreSatelite) continue;
        if (o.caja->text().isEmpty()) {
            Error(QString::fromUtf8(o.mensaje));
            return;
        }
    }
    bool hecho = true;
    try {
        if (operacion_ == QLatin1String("Nuevo"))
            hecho = InsertaSatelite();
        else if (operacion_ == QLatin1String("Modificar"))
            hecho = ModificaSatelite();
        else if (borrando)
            hecho = BorraSatelite();
    } catch (const db::DbError& e) {
        Error(QStringLiteral("No se ha podido guardar el SATÉLITE: ") + e.message());
        return;
    }
    // After a refusal the boxes, the buttons and operacion_ stay as they are, so the operator can
    // correct the data and press Grabar again, or cancel.
    if (!hecho) return;
    // TerminaCambio has already reset the rest of the window; the name box that NuevoClick
    // unlocked and the exit button remain to be restored. operacion_ keeps its last value, which
    // does no work while Grabar is disabled.
    NombreSatelite->setReadOnly(true);
    CancelarSalir->setEnabled(true);
}

// Both refusals come before the table is opened, so they leave it unchanged. The row count is
// taken before the insert: with 50 rows the new one becomes the 51st and is accepted, with 51 it
// is refused.
bool FGestionSAT::InsertaSatelite() {
    const QString nombre = NombreSatelite->text();
    if (libro_.scalar(QStringLiteral("SELECT count(*) FROM Satelites WHERE Satelite = ?"), {nombre}).toInt() >
        0) {
        Error(QStringLiteral("Ya existe un SATÉLITE con el mismo nombre."));
        return false;
    }
    // The shared list holds 51: a row more would never be shown nor chosen.
    if (edicion::FilasTabla(libro_, kTabla) >= kEntradasLista) {
        Error(QStringLiteral("No caben más SATÉLITES: la lista admite %1.").arg(kEntradasLista));
        return false;
    }
    auto tabla = libro_.openRecordset(kTabla, db::RecordsetType::Table);
    // The values belong between addNew() and update(), which writes the row; TerminaCambio must
    // come afterwards, as it reads the table again.
    tabla->addNew();
    tabla->setValue(QStringLiteral("Satelite"), nombre);
    tabla->setValue(QStringLiteral("Modo"), ModoSatelite->text());
    tabla->setValue(QStringLiteral("BandaSubida"), TxSubida->text());
    tabla->setValue(QStringLiteral("BandaBajada"), RxBajada->text());
    tabla->update();
    tabla->close();
    ui::msgBox(QStringLiteral("El nuevo SATÉLITE ha sido incluido."), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("CONFORME"), this);
    TerminaCambio();
    return true;
}

// Looks the row up by the locked name and changes the row the recordset stands on; the name column
// itself is not written. If the row has gone in the meantime, eof() is true and the operation
// stays pending.
bool FGestionSAT::ModificaSatelite() {
    auto filas = libro_.openRecordset(QStringLiteral("SELECT * FROM Satelites WHERE Satelite = ?"),
                                      db::RecordsetType::Dynaset, {NombreSatelite->text()});
    if (filas->eof()) {
        Error(QStringLiteral("No se encuentra un SATÉLITE con ese nombre."));
        return false;
    }
    filas->edit();
    filas->setValue(QStringLiteral("Modo"), ModoSatelite->text());
    filas->setValue(QStringLiteral("BandaSubida"), TxSubida->text());
    filas->setValue(QStringLiteral("BandaBajada"), RxBajada->text());
    filas->update();
    filas->close();
    ui::msgBox(QStringLiteral("Los datos del SATÉLITE han sido modificados."), ui::Buttons::Ok,
               ui::Icon::Information, QStringLiteral("CONFORME"), this);
    TerminaCambio();
    return true;
}

// Uses the same lookup by name as ModificaSatelite and needs no band or mode, which is why
// GrabarClick skips those checks for a deletion.
bool FGestionSAT::BorraSatelite() {
    auto filas = libro_.openRecordset(QStringLiteral("SELECT * FROM Satelites WHERE Satelite = ?"),
                                      db::RecordsetType::Dynaset, {NombreSatelite->text()});
    if (filas->eof()) {
        Error(QStringLiteral("No se encuentra un SATÉLITE con ese nombre."));
        return false;
    }
    filas->deleteRecord();
    filas->close();
    ui::msgBox(QStringLiteral("El SATÉLITE ha sido eleminado."), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("CONFORME"), this);
    TerminaCambio();
    return true;
}

// The shared array must be reloaded first, since MuestraListaSatelites reads it and not the table.
// Emptying the boxes also drops the choice: leaving right after a change stores index -1 unless a
// satellite is clicked again.
void FGestionSAT::TerminaCambio() {
    CargaListaSatelites(libro_);
    MuestraListaSatelites();
    VaciaCajas();
    Botones(true, false, false, false, false);
    ListaSatelites->setEnabled(true);
}

// No write has taken place before Grabar, so cancelling is a matter of resetting widgets. The pick
// lists can be emptied because NuevoClick and ModificaClick fill them anew.
void FGestionSAT::CancelarGrabarClick() {
    Botones(true, false, false, false, false);
    CancelarSalir->setEnabled(true);
    VaciaCajas();
    NombreSatelite->setReadOnly(true);
    for (QListWidget* l : {BandaSubida, BandaBajada, ModoSAT}) {
        l->clear();
        l->setEnabled(false);
    }
    ListaSatelites->setEnabled(true);
    ListaSatelites->setCurrentRow(-1);
    ListaSatelites->clearSelection();
    Nuevo->setFocus();
}

// The name box decides whether a satellite was chosen. With the third row selected the via becomes
// "SAT" and the index 2; index 0 is a real satellite, so -1 stands for none. An empty box leaves
// ViaQsoActual untouched. Both paths close with accept(), so the caller learns the choice from the
// shared state and not from the dialog result.
void FGestionSAT::CancelarSalirClick() {
    ListasSelectores& s = Selectores();
    if (!NombreSatelite->text().isEmpty()) {
        Qso().ViaQsoActual = QStringLiteral("SAT");
        const QList<QListWidgetItem*> elegidos = ListaSatelites->selectedItems();
        s.IndiceSateliteElegido = elegidos.isEmpty() ? -1 : ListaSatelites->row(elegidos.first());
    } else {
        s.IndiceSateliteElegido = -1;
    }
    accept();
}

}  // namespace bv::qso
