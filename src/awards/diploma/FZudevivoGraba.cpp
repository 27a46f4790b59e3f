// Saving a new or modified award and deleting one: each is one write on the
// open awards database, so a failure leaves every table as it was and Bv40,
// adding references to the same file meanwhile, waits for it or it for Bv40.

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "awards/diploma/GrabaDiploma.h"
#include "awards/diploma/ReglasDiploma.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

const char* const kListas[] = {"ListaPaises",     "ListaPaisesObligados", "ListaProv",
                               "ListaAliasProv",  "ListaProvObligadas",   "ListaRef",
                               "ListaEntidades",  "ListaRefObligadas",    "ListaCua",
                               "ListaCuaObligadas", "ListaDist",          "ListaDistObligados",
                               "ListaEst",        "ListaEstObligadas",    "ListaBandas",
                               "ListaBandasObligadas", "ListaModos",      "ListaModosObligados",
                               "ListaMunicipios", "ListaMunObligados"};

// Gives a pointer into the caller's r, so it is good only while r lives. The index is not checked:
// it must be 0 to 19.
QStringList* Destino(ReglasDiploma& r, int i) {
    QStringList* d[] = {&r.ListaPaises,     &r.ListaPaisesObligados, &r.ListaProv,          &r.ListaAliasProv,
                        &r.ListaProvObligadas, &r.ListaRef,          &r.ListaEntidades,     &r.ListaRefObligadas,
                        &r.ListaCua,        &r.ListaCuaObligadas,    &r.ListaDist,          &r.ListaDistObligados,
                        &r.ListaEst,        &r.ListaEstObligadas,    &r.ListaBandas,        &r.ListaBandasObligadas,
                        &r.ListaModos,      &r.ListaModosObligados,  &r.ListaMunicipios,    &r.ListaMunObligados};
    return d[i];
}

// Yes keeps the award's ListaLog rows, No deletes them within the save, and any other answer ends
// ModificaDiploma before it has changed anything.
const QString kPregunta = QStringLiteral(
    "La modificación de los parámetros de este diploma puede suponer que algunos QSO, incluidos ya en una LISTA "
    "o ENDOSO no cumplan con las nuevas bases al haber podido variar las condiciones de obtención del mismo."
    "\r\n\r\n"
    "¿Quiere CONSERVAR las LISTAS y ENDOSOS actuales?.\r\n\r\n"
    "PULSE SI, si quiere CONSERVAR las listas y endosos.\r\n\r\n"
    "PULSE NO, si NO quiere CONSERVAR las listas y endosos, en este caso deberá crear nuevas listas y endosos."
    "\r\n\r\n"
    "PULSE CANCELAR, Si quiere ANULAR esta modificación y volver a la pantalla inicial.\r\n\r\n");

}  // namespace

// Copies the texts row by row, so line j of ListaAliasProv still belongs to line j of ListaProv,
// and ListaEntidades to ListaRef in the same way. The writers pair them by that index.
ReglasDiploma FZudevivo::LeeReglas() const {
    ReglasDiploma r;
    for (int i = 0; i < 20; ++i) {
        const QListWidget* l = Lista(kListas[i]);
        QStringList* d = Destino(r, i);
        d->reserve(l->count());
        for (int j = 0; j < l->count(); ++j) d->append(l->item(j)->text());
    }
    return r;
}

// The save runs to its end inside one event handler, so without the call below the caption and bar
// might not be painted until it is over. The excluded input stays queued; it is not thrown away.
void FZudevivo::MuestraProceso(bool visible) {
    findChild<QLabel*>(QStringLiteral("LabelProceso"))->setVisible(visible);
    findChild<QProgressBar*>(QStringLiteral("PanelProceso"))->setVisible(visible);
    // Painted, but no key or click can reach a command while a save is open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// After a failed save: the mode and the operator's entries as they were.
void FZudevivo::VuelveAEditar() {
    MuestraProceso(false);
    const ProgramaDiplomas& e = Diplomas();
    // InsertaDiploma marks only its own copy as Usuario, so after a failed new award e.Diploma
    // still has the old mark; mode 2 has to be tested as well.
    if (e.EstadoDiplomas == 2 || e.Diploma.Usuario)
        ActivaDatos();
    for (QLineEdit* f : {fechaDesde_, fechaHasta_}) {
        f->setFocusPolicy(Qt::StrongFocus);
        f->setEnabled(true);
    }
    ActivaPaneles();
    // Comes after ActivaPaneles so that this frame ends disabled whatever that call did to it.
    Marco("PanelDiploma")->setEnabled(false);
    Orden("Aceptar")->setEnabled(true);
    Orden("Cancelar")->setEnabled(true);
    Orden("Aceptar")->setFocus();
}

// `que` is an infinitive that completes the sentence, such as "guardar". The callers come here
// from their catch block, where the transaction object has already been destroyed without a
// commit, which is what makes "no se ha escrito nada" true. Both texts go in with one arg call, so
// a "%1" inside the error text is left alone.
void FZudevivo::FalloGrabacion(const QString& que, const QString& error) {
    ui::msgBox(QStringLiteral("No se ha podido %1 el diploma; no se ha escrito nada:\r\n%2").arg(que, error),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
}

// The award is prepared on copies, written in one transaction, and only after the commit carried
// into the shared state and the list. A failure therefore has only the controls to restore.
void FZudevivo::InsertaDiploma() {
    ProgramaDiplomas& e = Diplomas();
    DesactivaBotones();
    DesactivaDatos();
    DiplomaCargado d = e.Diploma;
    d.Usuario = true;
    d.Criterio = listaCriterios_->currentText();
    const CajasDiploma cajas{diploma_->text(), fechaDesde_->text(), fechaHasta_->text(), modo_->text()};
    const ReglasDiploma reglas = LeeReglas();
    auto* rotulo = findChild<QLabel*>(QStringLiteral("LabelProceso"));
    auto* barra = findChild<QProgressBar*>(QStringLiteral("PanelProceso"));
    const AvanceGrabacion avance{[rotulo](const QString& t) { rotulo->setText(t); },
                                 [barra](int p) { barra->setValue(p); }, {}};
    qint32 numero = 0;
    try {
        db::Transaction t(*e.BaseDiplomasAbierta);
        // The number is read, used and stored inside the same transaction. With a counter of 41
        // the award gets 42; if a later write fails, the counter is still 41 and the next attempt
        // gets 42 again.
        numero = ContadorDiplomas(*e.BaseDiplomasAbierta) + 1;
        MuestraProceso(true);
        AltaReglas(e.BaseDiplomasAbierta, numero, reglas, avance);
        AltaDiploma(*e.BaseDiplomasAbierta, d, cajas, numero);
        GuardaContador(*e.BaseDiplomasAbierta, numero);
        t.commit();
    } catch (const db::DbError& error) {
        FalloGrabacion(QStringLiteral("guardar"), error.message());
        VuelveAEditar();
        return;
    }
    e.Diploma = d;
    QStringList nombres;
    for (int i = 0; i < listaDiplomas_->count(); ++i) nombres << listaDiplomas_->item(i)->text();
    const int sitio = InsertaOrdenada(nombres, cajas.Diploma);
    auto* item = new QListWidgetItem(cajas.Diploma);
    item->setData(Qt::UserRole, numero);
    listaDiplomas_->insertItem(sitio, item);
    listaDiplomas_->setEnabled(true);
    Marco("PanelDiploma")->setEnabled(true);
    SeleccionaDiploma(sitio);
    MuestraProceso(false);
    panelMensaje_->setVisible(false);
    e.EstadoDiplomas = 1;
    ActivaBotones();
    Orden("Aceptar")->setEnabled(false);
    Orden("Cancelar")->setEnabled(false);
}

void FZudevivo::ModificaDiploma() {
    ProgramaDiplomas& e = Diplomas();
    const ui::Answer respuesta = ui::msgBox(kPregunta, ui::Buttons::YesNoCancel, ui::Icon::Critical, QString(),
                                            this, ui::Answer::Yes);
    // Leaves before any control is disabled, so the operator goes on with the edit exactly as it
    // was.
    if (respuesta != ui::Answer::Yes && respuesta != ui::Answer::No) return;
    const bool conserva = respuesta == ui::Answer::Yes;
    DesactivaBotones();
    DesactivaDatos();
    if (!conserva) DesactivaPaneles();
    const qint32 numero = e.DiplomaNumero;
    DiplomaCargado d = e.Diploma;
    d.Criterio = listaCriterios_->currentText();
    const CajasDiploma cajas{diploma_->text(), fechaDesde_->text(), fechaHasta_->text(), modo_->text()};
    const ReglasDiploma reglas = LeeReglas();
    // Without a loading the record is empty. Reescribe then finds no row it may delete and only
    // adds the lines that have none.
    const ReglasCargadas cargadas = cargadas_ ? *cargadas_ : ReglasCargadas{};
    auto* rotulo = findChild<QLabel*>(QStringLiteral("LabelProceso"));
    auto* barra = findChild<QProgressBar*>(QStringLiteral("PanelProceso"));
    const AvanceGrabacion avance{[rotulo](const QString& t) { rotulo->setText(t); },
                                 [barra](int p) { barra->setValue(p); },
                                 [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }};
    bool existe = true;
    try {
        db::Transaction t(*e.BaseDiplomasAbierta);
        // Tested inside the transaction: ModReglas would otherwise insert rule rows for a number
        // that has no row in Diploma. When the award is gone, the block ends without a commit.
        existe = ExisteDiploma(*e.BaseDiplomasAbierta, numero);
        if (existe) {
            MuestraProceso(true);
            if (!conserva) BorraListaLog(*e.BaseDiplomasAbierta, numero);
            ModReglas(e.BaseDiplomasAbierta, numero, reglas, cargadas, avance);
            ModDiploma(*e.BaseDiplomasAbierta, d, cajas, numero);
            t.commit();
        }
    } catch (const db::DbError& error) {
        FalloGrabacion(QStringLiteral("modificar"), error.message());
        VuelveAEditar();
        return;
    }
    panelMensaje_->setVisible(false);
    if (!existe) {
        ui::msgBox(QStringLiteral("El diploma \"%1\" ya no existe: otro programa lo ha borrado. "
                                  "No se ha guardado la modificación.")
                       .arg(e.Diploma.Nombre),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        ActivaPaneles();
        TrasBorrado();
        return;
    }
    if (QListWidgetItem* item = listaDiplomas_->currentItem()) item->setText(cajas.Diploma);
    listaDiplomas_->setEnabled(true);
    ListaDiplomasClick();
    MuestraProceso(false);
    e.EstadoDiplomas = 1;
    ActivaBotones();
    ActivaPaneles();
    Orden("Aceptar")->setEnabled(false);
    Orden("Cancelar")->setEnabled(false);
}

// The rule rows and ListaLog rows go with the award or not at all, since one commit covers the
// three deletions. After a failure the buttons are opened again and the list is left as shown.
void FZudevivo::Borrar() {
    ProgramaDiplomas& e = Diplomas();
    DesactivaBotones();
    DesactivaDatos();
    const qint32 numero = e.DiplomaNumero;
    try {
        db::Transaction t(*e.BaseDiplomasAbierta);
        BorraReglas(*e.BaseDiplomasAbierta, numero);
        BorraListaLog(*e.BaseDiplomasAbierta, numero);
        BorraDiploma(*e.BaseDiplomasAbierta, numero);
        t.commit();
    } catch (const db::DbError& error) {
        FalloGrabacion(QStringLiteral("borrar"), error.message());
        ActivaBotones();
        return;
    }
    TrasBorrado();
}

// The award list again; the first award shown, or mode 0.
void FZudevivo::TrasBorrado() {
    ProgramaDiplomas& e = Diplomas();
    // A false result ends the method here, with no award selected and no button enabled.
    if (!paso(e.BaseDiplomas, [&] { RellenaListaDiplomas(); })) return;
    listaDiplomas_->setEnabled(true);
    Marco("PanelDiploma")->setEnabled(true);
    // Read after the refill, not before: the branch depends on the mode in force once the list is
    // filled again.
    if (e.EstadoDiplomas > 0) {
        SeleccionaDiploma(0);
        ActivaBotones();
    } else {
        ActivaBotones();
        Orden("Alta")->setFocus();
    }
    Orden("Aceptar")->setEnabled(false);
    Orden("Cancelar")->setEnabled(false);
}

}  // namespace bv::diplomas
