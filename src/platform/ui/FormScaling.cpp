#include "platform/ui/FormScaling.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/files/ProgramFolder.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Manejador.h"

namespace bv::ui {

namespace {

constexpr const char* kFilasFijas = "bvFilasFijasAlDesplazar";
// What the scrolling part keeps at least below the rows kept in sight, and
// the least room for keeping rows in sight at all: on a screen lower than
// 768 pixels the whole content scrolls.
constexpr int kAltoMinimoDesplazable = 100;
constexpr int kAltoMinimoConFilasFijas = 700;

QRect areaPantalla(const QWidget* ventana) {
    const QScreen* pantalla = ventana->screen();
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

bool enLayout(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (enLayout(item->layout(), w)) return true;
    }
    return false;
}

// The window's own controls: not Qt's inner parts of a control, not the
// controls of another window that has this one as parent.
std::vector<QWidget*> controlesDe(QWidget* ventana) {
    std::vector<QWidget*> controles;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana) continue;
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        controles.push_back(w);
    }
    return controles;
}

int escalado(int valor, float factor) {
    return qRound(float(valor) * factor);
}

// A window laid out without a size of its own has, until it is shown, Qt's
// default size; its designed size is the one its layout asks for.
void fijaTamanoDiseno(QWidget* ventana) {
    if (ventana->isVisible() || ventana->testAttribute(Qt::WA_Resized)) return;
    const QSize pedido = ventana->sizeHint();
    if (pedido.isValid()) ventana->resize(pedido);
}

// The room a window has on its screen: the free area less the frame that the
// window manager puts round a window, as it does round the windows already
// shown.
// The largest frame the window manager has put round any of the program's
// windows: a window hidden and shown again may have lost it for a while, and
// the window about to show is framed like the others.
QMargins& marcoVisto() {
    static QMargins marco;
    return marco;
}

QMargins mayor(QMargins a, const QMargins& b) {
    a.setLeft(std::max(a.left(), b.left()));
    a.setTop(std::max(a.top(), b.top()));
    a.setRight(std::max(a.right(), b.right()));
    a.setBottom(std::max(a.bottom(), b.bottom()));
    return a;
}

QMargins marcoDe(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// The frame the window manager will put round `ventana`: its own once it
// has one, else the largest round the program's other windows.
QMargins marcoPrevisto(const QWidget* ventana) {
    QMargins marco = marcoVisto();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == ventana || w->isMinimized() || !w->isWindow()) continue;
        if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) continue;
        // A window hidden meanwhile (the main window under the one it opened)
        // keeps the frame the window manager gave it.
        QMargins m;
        if (w->isVisible())
            m = marcoDe(w);
        else if (const QWindow* h = w->windowHandle())
            m = h->frameMargins();
        marco = mayor(marco, m);
    }
    marcoVisto() = marco;
    // Once framed, the window's own frame; until then the one seen.
    if (ventana->isVisible() && !marcoDe(ventana).isNull()) {
        marco = marcoDe(ventana);
        marcoVisto() = mayor(marcoVisto(), marco);
    }
    return marco;
}

QSize espacioLibre(const QWidget* ventana, const QRect& pantalla) {
    QSize libre = pantalla.size().shrunkBy(marcoPrevisto(ventana));
    // "TOTAL MONITOR normal" is four thirds of the screen height wide,
    // whatever the shape of the screen.
    if (Escala().TantoPorCienVentana == 100)
        libre.setWidth(std::max(libre.width(), qRound(float(pantalla.height()) * 4.0f / 3.0f)));
    return libre;
}

bool cabe(QSize tamano, QSize libre) {
    return tamano.width() <= libre.width() && tamano.height() <= libre.height();
}

// The least a window can take: what its layout needs, or what it was given.
// A change of spacing or font reaches the layouts above it through posted
// events; here every cached size is dropped at once instead.
QSize tamanoMinimo(QWidget* ventana) {
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->window() == ventana) w->updateGeometry();
    for (QLayout* l : ventana->findChildren<QLayout*>()) l->invalidate();
    // The layout sets the window's least size again from what it needs now.
    if (QLayout* l = ventana->layout()) l->activate();
    return ventana->minimumSizeHint().expandedTo(ventana->minimumSize());
}

// A window's least size leaves out what its wrapped texts need at the
// window's width, which the layout would then take from its other rows: the
// window grows to it, within its room.
void creceParaTextos(QWidget* ventana, QSize libre) {
    QLayout* l = ventana->layout();
    if (!l || !l->hasHeightForWidth()) return;
    const int alto = std::min(libre.height(), l->totalHeightForWidth(ventana->width()));
    if (alto > ventana->height()) ventana->resize(ventana->width(), alto);
}

std::vector<QLayout*> layoutsDe(QWidget* ventana) {
    std::vector<QLayout*> layouts;
    if (ventana->layout()) layouts.push_back(ventana->layout());
    for (QLayout* l : ventana->findChildren<QLayout*>()) {
        const QWidget* w = l->parentWidget();
        if (!w || w->window() != ventana || l == ventana->layout()) continue;
        layouts.push_back(l);
    }
    return layouts;
}

// A push button as narrow as its caption: the style's least width of a
// button (80 pixels) is wider than most of the forms' buttons.
void ajustaBotones(const std::vector<QWidget*>& controles) {
    for (QWidget* w : controles) {
        auto* b = qobject_cast<QPushButton*>(w);
        if (!b || b->text().isEmpty() || b->property("bvAnchoPropio").toBool()) continue;
        // One placed by hand keeps the size it was given.
        if (!b->parentWidget() || !enLayout(b->parentWidget()->layout(), b)) continue;
        if (b->minimumWidth() > 0 && !b->property("bvAnchoCompacto").isValid()) {
            b->setProperty("bvAnchoPropio", true);  // set by the window itself
            continue;
        }
        QStyleOptionButton opcion;
        opcion.initFrom(b);
        opcion.text = b->text();
        opcion.icon = b->icon();
        opcion.iconSize = b->iconSize();
        const QSize texto = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        QSize contenido = texto;
        if (!b->icon().isNull()) contenido.rwidth() += b->iconSize().width() + 4;
        // The style's padding round the caption, without its floor.
        const int relleno = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opcion, b) / 2 +
                                 b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, b)) + 4;
        const int ancho = std::min(contenido.width() + relleno, b->sizeHint().width());
        b->setMinimumWidth(ancho);
        b->setProperty("bvAnchoCompacto", ancho);
    }
}

constexpr double kPuntosMinimos = 8.0;

// Our controls come out larger than the forms' design: the layouts' spacing
// and margins, the style's least button width and a font larger than the
// design's. A window whose layout cannot be as small as its room is laid
// out tighter, a step at a time, until it fits: spacing and margins, then
// buttons as narrow as their captions, then a smaller font.
void compacta(QWidget* ventana, QSize libre) {
    if (!ventana->layout() || cabe(tamanoMinimo(ventana), libre)) return;
    for (QLayout* l : layoutsDe(ventana)) {
        l->setSpacing(std::min(l->spacing() < 0 ? 6 : l->spacing(), 2));
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            g->setHorizontalSpacing(std::min(g->horizontalSpacing() < 0 ? 6 : g->horizontalSpacing(), 2));
            g->setVerticalSpacing(std::min(g->verticalSpacing() < 0 ? 6 : g->verticalSpacing(), 2));
        }
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(std::min(m.left(), 2), std::min(m.top(), 2), std::min(m.right(), 2),
                              std::min(m.bottom(), 2));
    }
    const std::vector<QWidget*> controles = controlesDe(ventana);
    ajustaBotones(controles);
    QSize minimo = tamanoMinimo(ventana);
    if (cabe(minimo, libre)) return;

    struct Letra {
        QWidget* w;
        QFont letra;
    };
    std::vector<Letra> letras;
    letras.push_back({ventana, ventana->font()});
    for (QWidget* w : controles) letras.push_back({w, w->font()});
    // Not below the design's 8 points.
    const double puntos = ventana->font().pointSizeF();
    const double menor = puntos > 0 ? std::min(1.0, kPuntosMinimos / puntos) : 0.9;
    double factor = 1.0;
    for (int paso = 0; paso < 8 && !cabe(minimo, libre) && factor > menor; ++paso) {
        const double ratio = std::min(double(libre.width()) / minimo.width(), double(libre.height()) / minimo.height());
        factor = std::max(menor, factor * std::clamp(ratio, 0.9, 0.98));
        for (const Letra& l : letras) {
            QFont f = l.letra;
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * factor);
            else if (f.pixelSize() > 0)
                f.setPixelSize(std::max(1, qRound(f.pixelSize() * factor)));
            l.w->setFont(f);
        }
        ajustaBotones(controles);
        minimo = tamanoMinimo(ventana);
    }
}

// While the content moves into its scrolling area the focus leaves and comes
// back to the same control: the window's handlers must not take that for
// the operator leaving a box.
class SinEventosFoco : public QObject {
public:
    explicit SinEventosFoco(QWidget* ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
    ~SinEventosFoco() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QEvent::Type t = evento->type();
        if (t != QEvent::FocusIn && t != QEvent::FocusOut && t != QEvent::FocusAboutToChange) return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        return w && (w == ventana_ || ventana_->isAncestorOf(w));
    }

private:
    QWidget* ventana_;
};

// A window that cannot fit its room even at the smallest letters shows its
// content in a scrolling area of its own size instead of leaving the
// screen: the window's layout, with what it holds, and the controls placed
// by hand go into the area's content as they are.
void desplazable(QWidget* ventana, QSize libre) {
    if (ventana->findChild<QScrollArea*>(QStringLiteral("ContenidoDesplazable"), Qt::FindDirectChildrenOnly)) return;
    const SinEventosFoco sinFoco(ventana);
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco->window() != ventana) foco = nullptr;
    if (!foco) foco = ventana->focusWidget();
    QLayout* layout = ventana->layout();
    std::vector<QWidget*> sueltos;
    for (QObject* o : ventana->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (layout && enLayout(layout, w)) continue;
        sueltos.push_back(w);
    }
    // The first rows of a window laid out top to bottom that it keeps in
    // sight (FilasFijasAlDesplazar) leave its layout before the rest moves.
    // Only when they leave the scrolling part room of its own.
    std::vector<QLayoutItem*> fijos;
    if (auto* columna = qobject_cast<QVBoxLayout*>(layout)) {
        // Up to the row named, wherever rows inserted later have put it.
        const QObject* ultima = ventana->property(kFilasFijas).value<QObject*>();
        int n = 0;
        for (int i = 0; ultima && i < columna->count() - 1; ++i) {
            QLayoutItem* item = columna->itemAt(i);
            if (item->widget() == ultima || item->layout() == ultima) n = i + 1;
        }
        int alto = 0;
        for (int i = 0; i < n; ++i)
            if (!columna->itemAt(i)->isEmpty()) alto += columna->itemAt(i)->sizeHint().height() + columna->spacing();
        if (n > 0 && libre.height() >= kAltoMinimoConFilasFijas && alto <= libre.height() - kAltoMinimoDesplazable)
            for (int i = 0; i < n; ++i) fijos.push_back(columna->takeAt(0));
    }
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("Contenido"));
    if (layout)
        contenido->setLayout(layout);  // takes the layout over, with the controls in it
    else
        contenido->setMinimumSize(ventana->size());
    for (QWidget* w : sueltos) {
        const bool visible = !w->isHidden();
        const QRect geometria = w->geometry();
        w->setParent(contenido);
        w->setGeometry(geometria);
        if (visible) w->show();
    }
    auto* area = new QScrollArea(ventana);
    area->setObjectName(QStringLiteral("ContenidoDesplazable"));
    area->setFrameShape(QFrame::NoFrame);
    // Only a scrolling frame: a click on a box closed to the mouse must not
    // take the focus out of the box that holds it.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(contenido);
    auto* raiz = new QVBoxLayout(ventana);
    raiz->setContentsMargins(0, 0, 0, 0);
    // The rows the window keeps in sight stay above the scrolling part.
    if (!fijos.empty()) {
        raiz->setSpacing(layout ? layout->spacing() : -1);
        auto* arriba = new QVBoxLayout;
        if (layout) {
            const QMargins m = layout->contentsMargins();
            arriba->setContentsMargins(m.left(), m.top(), m.right(), 0);
        }
        for (QLayoutItem* item : fijos) {
            if (QLayout* l = item->layout())
                arriba->addLayout(l);
            else
                arriba->addItem(item);
        }
        raiz->addLayout(arriba);
    }
    raiz->addWidget(area, 1);
    area->show();
    // The control that takes the focus is scrolled into sight, however it
    // got it (a key of the window's own, a box's Enter).
    ui::Conecta(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* ahora) {
        QWidget* contenido = area->widget();
        if (!ahora || !contenido || !contenido->isAncestorOf(ahora)) return;
        // The whole box, not only its caret.
        const QRect r(ahora->mapTo(contenido, QPoint(0, 0)), ahora->size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
    });
    if (foco) foco->setFocus(Qt::OtherFocusReason);
}

// Fits the window to its room: tighter first and never larger than the
// room; with `desplazar`, scrolling when even the tightest layout is larger.
// Answers whether the window's least size fits.
bool ajustaAlEspacio(QWidget* ventana, QSize libre, bool desplazar) {
    if (!ventana->layout()) {
        if (cabe(ventana->size(), libre)) return true;
        if (!desplazar) return false;
        desplazable(ventana, libre);
    }
    compacta(ventana, libre);
    bool cabeMinimo = cabe(tamanoMinimo(ventana), libre);
    if (!cabeMinimo && desplazar) {
        desplazable(ventana, libre);
        cabeMinimo = true;
    }
    const QSize tamano = ventana->size().boundedTo(libre).expandedTo(tamanoMinimo(ventana));
    if (tamano != ventana->size()) ventana->resize(tamano);
    return cabeMinimo;
}

// Keeps a large window's frame on the screen once it is shown: the window
// manager's frame is known only then, and a panel that shows later grows the
// window by what it needs.
class GuardaPantalla : public QObject {
public:
    explicit GuardaPantalla(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
        setObjectName(QStringLiteral("GuardaPantalla"));
        ventana->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != ventana_) return false;
        const bool visible = ventana_->isVisible();
        if (evento->type() == QEvent::Show || (visible && evento->type() == QEvent::Resize)) {
            coloca(Paso::Mover);
            // The frame may come a moment after the window shows; a panel
            // shown may be followed by another one hidden.
            colocaLuego();
        } else if (visible && evento->type() == QEvent::Move && marcoDe(ventana_) != marco_) {
            // The window manager's frame has come (or changed): the window
            // is fitted again with the frame counted.
            marco_ = marcoDe(ventana_);
            colocaLuego();
        } else if (visible && evento->type() == QEvent::LayoutRequest) {
            // A panel shown or hidden: the layout settles first, then the
            // window is put back on the screen.
            colocaLuego();
        }
        return false;
    }

private:
    // What a turn does: at once only moving the frame back on the screen; once
    // the events that showed and hid panels have passed, fitting the window
    // to its room; and when even the tightest layout is larger, scrolling,
    // but only if that is still so a turn later (the first activation's
    // panels, say, come and go in between).
    enum class Paso { Mover, Ajustar, Desplazar };

    void coloca(Paso paso) {
        if (colocando_ || !ventana_->isVisible()) return;
        if (ventana_->isMaximized() || ventana_->isFullScreen() || ventana_->isMinimized()) return;
        // A box over the window runs its own event loop inside one of the
        // window's handlers, maybe halfway through a key: the window is laid
        // out anew only once the box is gone and that handler has returned.
        const QWidget* modal = QApplication::activeModalWidget();
        if (paso != Paso::Mover && modal && modal != ventana_) {
            trasModal_ = std::max(trasModal_, paso);
            if (!esperando_) {
                esperando_ = true;
                QTimer::singleShot(50, this, [this] {
                    esperando_ = false;
                    coloca(std::exchange(trasModal_, Paso::Mover));
                });
            }
            return;
        }
        const QRect pantalla = areaPantalla(ventana_);
        if (pantalla.isEmpty()) return;
        colocando_ = true;
        const QRect marco = ventana_->frameGeometry();
        const QSize bordes = marco.size() - ventana_->size();
        const QSize libre = espacioLibre(ventana_, pantalla);
        if (paso != Paso::Mover && !cabe(ventana_->size(), libre) &&
            !ajustaAlEspacio(ventana_, libre, paso == Paso::Desplazar))
            confirmaLuego();
        if (paso != Paso::Mover) {
            vuelveASuTamano();
            creceParaTextos(ventana_, libre);
        }
        const QSize total = ventana_->size() + bordes;
        const int x = std::max(pantalla.x(), std::min(marco.x(), pantalla.right() + 1 - total.width()));
        const int y = std::max(pantalla.y(), std::min(marco.y(), pantalla.bottom() + 1 - total.height()));
        if (QPoint(x, y) != marco.topLeft()) ventana_->move(x, y);
        colocando_ = false;
    }

    // A panel shown grows the window by what it needs; when panels hide
    // again the window goes back to the size it had before it grew (never
    // below what the rest needs), so no band is left empty. Only that growth
    // is given back: a window the operator made larger stays so.
    struct Crecimiento {
        int anterior = -1;
        int minimoAnterior = 0;
        int antesDeCrecer = 0;
        bool crecido = false;

        // The length to take for one side of `actual` whose least is `minimo`.
        int sigue(int actual, int minimo) {
            int nuevo = actual;
            if (anterior >= 0) {
                if (minimo > minimoAnterior && actual > anterior) {
                    if (!crecido) antesDeCrecer = anterior;
                    crecido = true;
                } else if (minimo < minimoAnterior && crecido) {
                    nuevo = std::min(actual, std::max(antesDeCrecer, minimo));
                    crecido = nuevo > antesDeCrecer;
                }
            }
            anterior = nuevo;
            minimoAnterior = minimo;
            return nuevo;
        }
    };

    void vuelveASuTamano() {
        const QSize minimo = ventana_->minimumSizeHint().expandedTo(ventana_->minimumSize());
        const QSize nuevo(ancho_.sigue(ventana_->width(), minimo.width()),
                          alto_.sigue(ventana_->height(), minimo.height()));
        if (nuevo != ventana_->size()) ventana_->resize(nuevo);
    }

    void colocaLuego() {
        if (pendiente_) return;
        pendiente_ = true;
        QTimer::singleShot(0, this, [this] {
            pendiente_ = false;
            coloca(Paso::Ajustar);
        });
    }
    void confirmaLuego() {
        if (confirmando_) return;
        confirmando_ = true;
        QTimer::singleShot(0, this, [this] {
            QTimer::singleShot(0, this, [this] {
                confirmando_ = false;
                coloca(Paso::Desplazar);
            });
        });
    }

    QWidget* ventana_;
    QMargins marco_;
    bool colocando_ = false;
    bool pendiente_ = false;
    bool confirmando_ = false;
    bool esperando_ = false;
    Paso trasModal_ = Paso::Mover;
    Crecimiento ancho_;
    Crecimiento alto_;
};

}  // namespace

EscalaFormularios& Escala() {
    static EscalaFormularios escala;
    return escala;
}

FactoresEscala CalculaFactores(int tantoPorCien, QSizeF ventana, QSizeF pantalla) {
    FactoresEscala f;
    const float h = float(ventana.height());
    const float w = float(ventana.width());
    if (h <= 0.0f || w <= 0.0f) return f;
    const float p = tantoPorCien == 150 ? 1.0f : float(tantoPorCien) / 100.0f;
    const float sh = float(pantalla.height());
    const float x = tantoPorCien == 150 ? float(pantalla.width()) : sh * 4.0f / 3.0f;
    f.alto = 1.0f + p * (sh - h) / h;
    f.ancho = 1.0f + p * (x - w) / w;
    return f;
}

FactoresEscala CalculaFactoresPasos(int tantoPorCien, QSizeF ventana, QSizeF pantalla) {
    FactoresEscala f;
    const float h0 = float(ventana.height());
    const float w0 = float(ventana.width());
    if (h0 <= 0.0f || w0 <= 0.0f) return f;
    const float sh = float(pantalla.height());
    const float sw = float(pantalla.width());
    const float p = float(tantoPorCien);
    // nearbyint rounds halves to even in the default rounding mode.
    const float pH = (sh - h0) * 100.0f / h0;
    const float iH = std::nearbyint(tantoPorCien == 150 ? pH : p * pH / 100.0f);
    const float pW = tantoPorCien == 150 ? (sw - w0) * 100.0f / w0 : (sh * 4.0f / 3.0f - w0) * 100.0f / w0;
    const float iW = std::nearbyint(tantoPorCien == 150 ? pW : p * pW / 100.0f);
    f.alto = 1.0f + iH / 100.0f;
    f.ancho = 1.0f + iW / 100.0f;
    return f;
}

void AjustaTamanoFormularioPasos(QWidget* ventana, int tantoPorCien) {
    if (!ventana) return;
    constexpr float kTwips = 15.0f;
    const QRect pantalla = areaPantalla(ventana);
    if (pantalla.isEmpty()) return;
    // The screen less the window manager's frame, so that the frame stays on it.
    const QSize sitio = pantalla.size().shrunkBy(marcoPrevisto(ventana));
    const FactoresEscala f =
        CalculaFactoresPasos(tantoPorCien, QSizeF(ventana->size()) * kTwips, QSizeF(sitio) * kTwips);
    auto& escala = Escala();
    escala.FactorAlto = f.alto;
    escala.FactorAncho = f.ancho;
    ventana->resize(escalado(ventana->width(), f.ancho), escalado(ventana->height(), f.alto));
    // Letters are read before any changes: a control's font may come from its frame.
    const std::vector<QWidget*> controles = controlesDe(ventana);
    std::vector<QFont> letras;
    for (QWidget* w : controles) letras.push_back(w->font());
    for (size_t i = 0; i < controles.size(); ++i) {
        QWidget* w = controles[i];
        // Each assignment reads what the control holds then, as the one before may have been refused.
        w->resize(escalado(w->width(), f.ancho), w->height());
        w->move(escalado(w->x(), f.ancho), w->y());
        w->resize(w->width(), escalado(w->height(), f.alto));
        w->move(w->x(), escalado(w->y(), f.alto));
        QFont letra = letras[i];
        if (letra.pointSizeF() > 0)
            letra.setPointSizeF(letra.pointSizeF() * double(f.ancho));
        else if (letra.pixelSize() > 0)
            letra.setPixelSize(std::max(1, escalado(letra.pixelSize(), f.ancho)));
        w->setFont(letra);
    }
}

bool EsVentanaEscalable(const QString& nombre) {
    static const QStringList escalables{
        QStringLiteral("FBv40Rxx"),       QStringLiteral("FBase"),       QStringLiteral("FEstaciones"),
        QStringLiteral("FQsos"),          QStringLiteral("FLibroG"),     QStringLiteral("FConcursos"),
        QStringLiteral("FLogConcurso"),   QStringLiteral("FPaises"),     QStringLiteral("QslBmp"),
        QStringLiteral("FQslUser"),       QStringLiteral("FTipoQsl"),    QStringLiteral("imetiqsl"),
        QStringLiteral("Etiqueta"),       QStringLiteral("EtiqQSLvQSO"), QStringLiteral("EtiqVQso"),
        QStringLiteral("EtiqDirec"),      QStringLiteral("Cabrillo"),    QStringLiteral("ConectarCat"),
        QStringLiteral("SeleccionarCat"), QStringLiteral("ConfigCw"),    QStringLiteral("ConfigCq"),
        QStringLiteral("ConfCqN"),        QStringLiteral("ConfDig"),     QStringLiteral("GeoMapas"),
        QStringLiteral("Detalle"),        QStringLiteral("ListEsp"),     QStringLiteral("ListProv")};
    return escalables.contains(nombre);
}

void AjustaTamanoFormulario(QWidget* ventana) {
    if (!ventana) return;
    auto& escala = Escala();
    fijaTamanoDiseno(ventana);
    const QRect pantalla = areaPantalla(ventana);
    const QSize libre = pantalla.isEmpty() ? QSize() : espacioLibre(ventana, pantalla);
    // The designed size is what the window asks for, within its room; a
    // window that places its controls itself keeps its size, or they would
    // be cut.
    if (libre.isValid() && ventana->layout()) {
        compacta(ventana, libre);
        ventana->resize(ventana->size().boundedTo(libre).expandedTo(tamanoMinimo(ventana)));
    }
    const QSize tamano = ventana->size();
    if (ventana->objectName() != QLatin1String("SeleccionarCat")) {
        if (pantalla.isEmpty()) return;
        const FactoresEscala f = CalculaFactores(escala.TantoPorCienVentana, tamano, pantalla.size());
        escala.FactorAlto = f.alto;
        escala.FactorAncho = f.ancho;
    }
    const float alto = escala.FactorAlto;
    const float ancho = escala.FactorAncho;
    if (alto <= 0.0f || ancho <= 0.0f) return;

    // Everything is read before anything changes: a control's inherited font
    // or a layout's reaction to one change must not feed the next.
    struct Original {
        QWidget* w;
        QRect geometria;
        QSize minimo, maximo;
        QFont letra;
        bool enLayout;
    };
    std::vector<Original> originales;
    for (QWidget* w : controlesDe(ventana)) {
        const QWidget* padre = w->parentWidget();
        originales.push_back({w, w->geometry(), w->minimumSize(), w->maximumSize(), w->font(),
                              padre && enLayout(padre->layout(), w)});
    }

    ventana->resize(escalado(tamano.width(), ancho), escalado(tamano.height(), alto));
    for (const Original& o : originales) {
        QWidget* w = o.w;
        const QSize maximo(
            o.maximo.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : escalado(o.maximo.width(), ancho),
            o.maximo.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : escalado(o.maximo.height(), alto));
        w->setMaximumSize(maximo);
        w->setMinimumSize(escalado(o.minimo.width(), ancho), escalado(o.minimo.height(), alto));
        if (!o.enLayout)
            w->setGeometry(escalado(o.geometria.x(), ancho), escalado(o.geometria.y(), alto),
                           escalado(o.geometria.width(), ancho), escalado(o.geometria.height(), alto));
        QFont letra = o.letra;
        if (letra.pointSizeF() > 0)
            letra.setPointSizeF(letra.pointSizeF() * double(ancho));
        else if (letra.pixelSize() > 0)
            letra.setPixelSize(std::max(1, escalado(letra.pixelSize(), ancho)));
        w->setFont(letra);
    }
    MantieneEnPantalla(ventana);
    // Grown controls and letters may ask for more than the screen has; the
    // panels the window hides at its first activation are still shown here.
    if (libre.isValid()) ajustaAlEspacio(ventana, libre, false);
}

void FilasFijasAlDesplazar(QWidget* ventana, QObject* ultima) {
    if (ventana) ventana->setProperty(kFilasFijas, QVariant::fromValue(ultima));
}

QSize EspacioEnPantalla(const QWidget* ventana) {
    const QRect pantalla = ventana ? areaPantalla(ventana) : QRect();
    return pantalla.isEmpty() ? QSize() : pantalla.size().shrunkBy(marcoPrevisto(ventana));
}

void MantieneEnPantalla(QWidget* ventana) {
    if (!ventana) return;
    if (!ventana->findChild<GuardaPantalla*>(QStringLiteral("GuardaPantalla"), Qt::FindDirectChildrenOnly))
        new GuardaPantalla(ventana);
}

void CentraFormulario(QWidget* ventana) {
    if (!ventana) return;
    const CursorEspera espera;
    fijaTamanoDiseno(ventana);
    const QRect pantalla = areaPantalla(ventana);
    if (!pantalla.isEmpty()) {
        // Centred by the size it will be shown at: a layout that needs more
        // than the size set grows the window when it shows.
        QSize tamano = ventana->isVisible() ? ventana->frameGeometry().size() : ventana->size();
        if (!ventana->isVisible() && ventana->layout()) tamano = tamano.expandedTo(tamanoMinimo(ventana));
        // With the frame the window manager will put round it.
        if (!ventana->isVisible()) tamano = tamano.grownBy(marcoPrevisto(ventana));
        // Within the screen when it fits; one larger than the screen keeps
        // its top-left corner, with its commands and first boxes, on it.
        int x = pantalla.x() + pantalla.width() / 2 - tamano.width() / 2;
        int y = pantalla.y() + pantalla.height() / 2 - tamano.height() / 2;
        x = std::max(pantalla.x(), std::min(x, pantalla.right() + 1 - tamano.width()));
        y = std::max(pantalla.y(), std::min(y, pantalla.bottom() + 1 - tamano.height()));
        ventana->move(x, y);
    }
}

void PreparaControlesFormulario(QWidget* ventana) {
    if (!ventana) return;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana) continue;
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    }
    auto* brujula = ventana->findChild<QLabel*>(QStringLiteral("Brujula"));
    if (!brujula) return;
    const QPixmap imagen(files::resolve(QStringLiteral("Brujula.Bmp")));
    if (!imagen.isNull()) brujula->setPixmap(imagen);
}

void ActivaFormulario(QWidget* ventana) {
    if (!ventana) return;
    if (ventana->isMinimized()) ventana->showNormal();
    ventana->raise();
    ventana->activateWindow();
}

void PreparaFormulario(QWidget* ventana) {
    if (!ventana) return;
    PreparaControlesFormulario(ventana);
    if (EsVentanaEscalable(ventana->objectName())) AjustaTamanoFormulario(ventana);
    CentraFormulario(ventana);
}

}  // namespace bv::ui
