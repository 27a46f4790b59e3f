/*
 * Lays several widgets over one another in a single rectangle and sizes that rectangle from all of
 * them, hidden ones included. AnadePanel fills the panel list; sizeHint and minimumSize both go
 * through Reservado, and setGeometry then hands the resulting rectangle to the panels that are not
 * hidden. Stacking follows the order of the AnadePanel calls.
 */
#include "platform/ui/LugarCompartido.h"

#include <QWidget>
#include <algorithm>

namespace bv::ui {

LugarCompartido::LugarCompartido(QWidget* padre) : QLayout(padre) {
    setContentsMargins(0, 0, 0, 0);
}

LugarCompartido::~LugarCompartido() {
    while (!paneles_.isEmpty()) delete paneles_.takeLast().item;
}

void LugarCompartido::AnadePanel(QWidget* widget, Modo modo, const QList<QWidget*>& reserva) {
    addChildWidget(widget);
    paneles_.append({new QWidgetItem(widget), modo, reserva.isEmpty() ? QList<QWidget*>{widget} : reserva});
    // The one added last covers the others.
    widget->raise();
    invalidate();
}

void LugarCompartido::addItem(QLayoutItem* item) {
    paneles_.append({item, Propio, item->widget() ? QList<QWidget*>{item->widget()} : QList<QWidget*>{}});
}

QLayoutItem* LugarCompartido::itemAt(int indice) const {
    return indice >= 0 && indice < paneles_.size() ? paneles_[indice].item : nullptr;
}

QLayoutItem* LugarCompartido::takeAt(int indice) {
    if (indice < 0 || indice >= paneles_.size()) return nullptr;
    // The item leaves the list undeleted, so the caller now owns it.
    return paneles_.takeAt(indice).item;
}

int LugarCompartido::count() const {
    return int(paneles_.size());
}

// What the panels ask for, shown or hidden: a hidden panel's layout item
// answers nothing, its widget still tells.
QSize LugarCompartido::Reservado(bool minimo) const {
    QSize r(0, 0);
    if (recoge_ &&
        std::all_of(paneles_.begin(), paneles_.end(), [](const Panel& p) { return p.item->isEmpty(); }))
        return r;
    for (const Panel& p : paneles_) {
        for (const QWidget* w : p.reserva) {
            if (!w) continue;
            // With size hints 80 (Propio) and 120 (Elastico, least 50), the preferred height is
            // 80, since Elastico counts only its 50.
            const QSize pide = minimo || p.modo == Elastico ? w->minimumSizeHint() : w->sizeHint();
            r.setHeight(std::max(r.height(), pide.height()));
            // A hidden Propio panel adds no width to the minimum, only to the preferred size.
            if (!minimo || p.modo != Propio) r.setWidth(std::max(r.width(), w->minimumSizeHint().width()));
        }
        if (!p.item->isEmpty()) {
            const QSize ancho = minimo ? p.item->minimumSize() : p.item->sizeHint();
            r.setWidth(std::max(r.width(), ancho.width()));
        }
    }
    const QMargins m = contentsMargins();
    return r.grownBy(m);
}

QSize LugarCompartido::sizeHint() const {
    return Reservado(false);
}

QSize LugarCompartido::minimumSize() const {
    return Reservado(true);
}

void LugarCompartido::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    const QRect dentro = r.marginsRemoved(contentsMargins());
    for (const Panel& p : paneles_) {
        if (p.item->isEmpty()) continue;
        QRect g = dentro;
        // A panel that asks for 120 gets 120 in a place 200 high, but 90 in one of 90.
        if (p.modo == Propio) g.setHeight(std::min(dentro.height(), p.item->sizeHint().height()));
        p.item->setGeometry(g);
    }
}

}  // namespace bv::ui
