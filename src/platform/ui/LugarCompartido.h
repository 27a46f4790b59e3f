#pragma once

// One place of a window that several panels take in turn: the place keeps
// the height of the tallest of them, shown or not, so the window neither
// grows nor stretches its other rows as they come and go. A panel shown
// over another one covers it; the one added last is on top.

#include <QLayout>
#include <QList>

namespace bv::ui {

class LugarCompartido : public QLayout {
public:
    enum Modo {
        Propio = 0,          // its own height, at the top of the place
        Relleno = 1,         // the whole place
        Elastico = Relleno | 2,  // the whole place; only its least height counts for the place's
    };

    explicit LugarCompartido(QWidget* padre);
    ~LugarCompartido() override;

    // `widget` takes the place in `modo`; `reserva` are the controls whose
    // height the place keeps for it (the widget itself when empty): a row of
    // frames shown one or two at a time keeps the tallest frame's.
    void AnadePanel(QWidget* widget, Modo modo, const QList<QWidget*>& reserva = {});
    // The place takes no height while none of its panels is shown (another
    // row of the window stands in for all of them then).
    void RecogeSinPaneles() { recoge_ = true; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& r) override;

private:
    struct Panel {
        QLayoutItem* item;
        Modo modo;
        QList<QWidget*> reserva;
    };
    QSize Reservado(bool minimo) const;
    QList<Panel> paneles_;
    bool recoge_ = false;
};

}  // namespace bv::ui
