/*
 * Runs the three lists of a picker side: available (Dispo), selected (Sel) and obligatory
 * (Obligados). Each button handler asks Lado() for the active side, does nothing when there is
 * none, checks that the source list has a highlighted row and then changes the lists. Entries are
 * matched by Clave(), not by their whole text. Obligatory entries are taken from Sel, so whatever
 * removes a selected entry also removes its obligatory one. F1 to F6 reach the same handlers
 * through the event filter, which presses the buttons that CreaBotones made.
 */
#include "awards/diploma/SelectorLista.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "awards/diploma/ReglasDiploma.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas::listas {

SelectorLista::SelectorLista(FZudevivo& principal, const QString& nombre, const QString& titulo)
    : VentanaLista(principal, nombre, titulo) {}

QStringList SelectorLista::Lineas(const QListWidget* lista) {
    QStringList l;
    l.reserve(lista->count());
    for (int i = 0; i < lista->count(); ++i) l << lista->item(i)->text();
    return l;
}

// Both tests are needed: a list can keep a current row that is no longer highlighted.
bool SelectorLista::Elegida(const QListWidget* lista) {
    const QListWidgetItem* i = lista->currentItem();
    return i && i->isSelected();
}

// Drops the highlight and the current row together, so that Elegida() is false afterwards. A null
// list is accepted.
void SelectorLista::SinEleccion(QListWidget* lista) {
    if (!lista) return;
    lista->clearSelection();
    lista->setCurrentRow(-1, QItemSelectionModel::Clear);
}

void SelectorLista::FondoGris() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    // Only the Disabled group is changed; enabled captions keep their colours.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, QColor(110, 110, 110));
    setPalette(p);
    setAutoFillBackground(true);
}

QListWidget* SelectorLista::CreaLista(const char* nombre, const QColor& fondo, const QColor& letra, QWidget* padre) {
    auto* l = new QListWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QPalette p = l->palette();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, letra);
    l->setPalette(p);
    return l;
}

// The table holds the addresses of the member pointers, so the loop fills the members themselves.
// They are null until then, which is why the connections come after it. A missing caption gives an
// empty one.
void SelectorLista::CreaBotones(QWidget* padre, const QStringList& textos) {
    QPushButton** botones[] = {&AltaSel, &TodosSel, &BorrarSel, &BorrarTodosSel, &AltaObligado, &BorrarObligado};
    const char* nombres[] = {"AltaSel", "TodosSel", "BorrarSel", "BorrarTodosSel", "AltaObligado", "BorrarObligado"};
    for (int i = 0; i < 6; ++i) *botones[i] = ui::Boton(nombres[i], textos.value(i), padre);
    ui::Conecta(AltaSel, &QPushButton::clicked, this, [this] { AltaSelClick(); });
    ui::Conecta(TodosSel, &QPushButton::clicked, this, [this] { TodosSelClick(); });
    ui::Conecta(BorrarSel, &QPushButton::clicked, this, [this] { BorrarSelClick(); });
    ui::Conecta(BorrarTodosSel, &QPushButton::clicked, this, [this] { BorrarTodosSelClick(); });
    ui::Conecta(AltaObligado, &QPushButton::clicked, this, [this] { AltaObligadoClick(); });
    ui::Conecta(BorrarObligado, &QPushButton::clicked, this, [this] { BorrarObligadoClick(); });
}

// The lambdas keep the list pointers, not `lado`, so the lists must outlive the connections but
// the struct need not. Obligados takes no part.
void SelectorLista::EnlazaListas(LadoSelector& lado) {
    QListWidget* dispo = lado.Dispo;
    QListWidget* sel = lado.Sel;
    ui::Conecta(dispo, &QListWidget::itemPressed, this, [sel] { SinEleccion(sel); });
    ui::Conecta(sel, &QListWidget::itemPressed, this, [dispo] { SinEleccion(dispo); });
}

// An ordered picker works out the row on a copy of the texts, then inserts there; the others
// append.
void SelectorLista::Anade(QListWidget* lista, const QString& texto) const {
    if (!Ordenada()) {
        lista->addItem(texto);
        return;
    }
    QStringList l = Lineas(lista);
    lista->insertItem(InsertaOrdenada(l, texto), texto);
}

// `clave` must already have gone through Clave(); only the list's entries are converted here.
bool SelectorLista::TieneClave(const QListWidget* lista, const QString& clave) const {
    for (int i = 0; i < lista->count(); ++i)
        if (Clave(lista->item(i)->text()) == clave) return true;
    return false;
}

void SelectorLista::Informa(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Question, {}, this);
}

bool SelectorLista::Pregunta(const QString& texto) {
    return ui::msgBox(texto, ui::Buttons::YesNo, ui::Icon::Critical, {}, this) == ui::Answer::Yes;
}

// ---------------------------------------------------------------------------
// The six operations

void SelectorLista::AltaSelClick() {
    LadoSelector* l = Lado();
    if (!l) return;
    if (!Elegida(l->Dispo)) {
        Informa(l->textos.sinDispo);
        return;
    }
    // With the entry for all in row 0 everything is already selected, so the click is ignored
    // without a message.
    if (l->Sel->count() > 0 && EsTodos(l->Sel->item(0)->text())) return;
    const QString texto = l->Dispo->currentItem()->text();
    if (EsMarcador(texto)) return;
    if (TieneClave(l->Sel, Clave(texto))) {
        Informa(l->textos.yaSel);
        return;
    }
    Anade(l->Sel, texto);
    SinEleccion(l->Sel);
    SinEleccion(l->Dispo);
}

// Rebuilds Sel from nothing and empties Obligados. The entry for all goes in first because
// AltaSelClick and BorrarSelClick look for it in row 0 only. With such an entry and three
// available rows, one of them a marker, Sel ends with three rows.
void SelectorLista::TodosSelClick() {
    LadoSelector* l = Lado();
    if (!l) return;
    l->Sel->clear();
    l->Obligados->clear();
    if (!EntradaTodos().isEmpty()) l->Sel->addItem(EntradaTodos());
    for (const QString& e : Lineas(l->Dispo))
        if (!EsMarcador(e)) l->Sel->addItem(e);
    SinEleccion(l->Sel);
    SinEleccion(l->Dispo);
}

void SelectorLista::BorrarSelClick() {
    LadoSelector* l = Lado();
    if (!l) return;
    if (!Elegida(l->Sel)) {
        Informa(l->textos.sinSel);
        return;
    }
    const QString texto = l->Sel->currentItem()->text();
    if (EsTodos(texto)) return;
    if (Pregunta(l->textos.borrarSel)) {
        // The obligatory entry goes by its code, as it came in.
        const QString clave = Clave(texto);
        for (int i = 0; i < l->Obligados->count(); ++i)
            if (Clave(l->Obligados->item(i)->text()) == clave) {
                // takeItem() hands the item over to the caller, so it must be deleted here. One
                // match is enough, as AltaObligadoClick refuses a second entry of the same key.
                delete l->Obligados->takeItem(i);
                break;
            }
        delete l->Sel->takeItem(l->Sel->currentRow());
        // With one entry gone the selection no longer covers all: from all, A, B, deleting A
        // leaves only B.
        if (l->Sel->count() > 0 && EsTodos(l->Sel->item(0)->text())) delete l->Sel->takeItem(0);
    }
    SinEleccion(l->Sel);
    SinEleccion(l->Dispo);
}

void SelectorLista::BorrarTodosSelClick() {
    LadoSelector* l = Lado();
    if (!l) return;
    if (l->Sel->count() == 0) {
        ui::beep();
        return;
    }
    if (Pregunta(l->textos.borrarTodos)) {
        l->Obligados->clear();
        l->Sel->clear();
    }
    SinEleccion(l->Sel);
    SinEleccion(l->Dispo);
}

void SelectorLista::AltaObligadoClick() {
    LadoSelector* l = Lado();
    if (!l) return;
    if (!Elegida(l->Sel)) {
        Informa(l->textos.sinSelObligado);
        return;
    }
    const QString texto = l->Sel->currentItem()->text();
    // The entry for all cannot be obligatory; single entries must be chosen.
    if (EsTodos(texto)) {
        Informa(l->textos.noAnadible);
        return;
    }
    if (TieneClave(l->Obligados, Clave(texto))) {
        Informa(l->textos.yaObligado);
        return;
    }
    Anade(l->Obligados, texto);
    SinEleccion(l->Obligados);
    SinEleccion(l->Sel);
}

// Only the obligatory mark goes; the entry stays in Sel.
void SelectorLista::BorrarObligadoClick() {
    LadoSelector* l = Lado();
    if (!l) return;
    if (!Elegida(l->Obligados)) {
        Informa(l->textos.sinObligado);
        return;
    }
    if (Pregunta(l->textos.borrarObligado)) delete l->Obligados->takeItem(l->Obligados->currentRow());
    SinEleccion(l->Obligados);
}

// ---------------------------------------------------------------------------
// Keys and focus

bool SelectorLista::TeclaVentana(QKeyEvent* tecla) {
    // TeclaPropia() is asked only when none of the six keys was taken.
    return ui::PulsaBotonDeTecla(tecla, {{Qt::Key_F1, AltaSel},
                                         {Qt::Key_F2, TodosSel},
                                         {Qt::Key_F3, BorrarSel},
                                         {Qt::Key_F4, BorrarTodosSel},
                                         {Qt::Key_F5, AltaObligado},
                                         {Qt::Key_F6, BorrarObligado}}) ||
           TeclaPropia(tecla);
}

bool SelectorLista::eventFilter(QObject* objeto, QEvent* evento) try {
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (TeclaVentana(tecla)) return true;
            // The casts to QLineEdit here and below rely on EsCuenta() accepting nothing but line
            // edits. A false result lets the key go on to the box.
            if (EsCuenta(objeto)) return TeclaCuenta(static_cast<QLineEdit*>(objeto), tecla);
            break;
        }
        case QEvent::FocusIn:
            // Focus events are acted on but not consumed: they still go on to the base filter.
            if (EsCuenta(objeto) && FocoReal(objeto, evento)) EntraCuenta(static_cast<QLineEdit*>(objeto));
            break;
        case QEvent::FocusOut:
            if (EsCuenta(objeto) && FocoReal(objeto, evento)) SaleCuenta(static_cast<QLineEdit*>(objeto));
            break;
        default:
            break;
    }
    return VentanaLista::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    // An exception must not pass through Qt's event loop, so it is reported here and the event
    // counts as handled.
    return true;
}

}  // namespace bv::diplomas::listas
