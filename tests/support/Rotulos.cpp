/*
 * Walks the child widgets of a window and reports, as lines of text, what an operator would see
 * wrong or marked: captions cut or covered, controls off the window or the screen, access letters
 * used twice. The checks share the small helpers at the top, which decide what counts as shown,
 * strip mnemonic marks and describe a widget. They read the geometry as it stands at the call, so
 * a framed window should first go through EsperaMarco(), which waits until it has settled.
 */
#include "support/Rotulos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include "support/Espera.h"

namespace bv::test {

namespace {

// The position is relative to the parent widget, not to the window.
QString Nombre(const QWidget* w) {
    const QRect g = w->geometry();
    return QStringLiteral("%1 '%2' (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// A doubled ampersand stands for a real one, so it is set aside before the single marks go:
// "Ra&dio && TV" becomes "Radio & TV".
QString SinAtajo(QString texto) {
    texto.replace(QLatin1String("&&"), QLatin1String("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

QString TextoDe(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

// An item holds a widget, a nested layout or a spacer. For the last two widget() is null, and
// layout() is null for all but a nested layout, which ends the recursion.
bool EnLayout(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || EnLayout(item->layout(), w)) return true;
    }
    return false;
}

// Placed by a layout of its parent, nested ones too.
bool EnLayout(const QWidget* w) {
    const QWidget* padre = w->parentWidget();
    return padre && EnLayout(padre->layout(), w);
}

// isVisibleTo() also holds for a window not shown yet, as long as the control itself is not
// hidden. The window() test leaves out child dialogs, and the name test Qt's own inner widgets,
// such as a scroll area's viewport.
bool Visible(const QWidget* w, const QWidget* ventana) {
    return w->window() == ventana && w->isVisibleTo(ventana) && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The part of `w` that a later sibling shown over it covers, in the parent,
// and the first such sibling.
QRect Tapado(const QWidget* w, const QWidget* ventana, const QWidget** quien) {
    const QWidget* padre = w->parentWidget();
    if (!padre) return {};
    const QObjectList& hermanos = padre->children();
    // Qt keeps siblings in stacking order, so only those after `w` in the list are painted over
    // it.
    bool despues = false;
    QRect tapa;
    for (const QObject* o : hermanos) {
        if (o == w) {
            despues = true;
            continue;
        }
        const auto* h = qobject_cast<const QWidget*>(o);
        if (!despues || !h || !Visible(h, ventana) || h->isWindow()) continue;
        const QRect cruce = h->geometry() & w->geometry();
        if (cruce.isEmpty()) continue;
        if (tapa.isEmpty()) *quien = h;
        // This grows a bounding box, not an exact area: siblings over the first 5 px and the last
        // 5 px of a label 100 px wide give a cover 100 px wide. `quien` keeps the first of them.
        tapa |= cruce;
    }
    return tapa;
}

QString Rectangulo(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's frame off its screen's free area, or "".
QString MarcoFuera(const QWidget* ventana) {
    const QRect pantalla = ventana->screen()->availableGeometry();
    if (pantalla.contains(ventana->frameGeometry())) return {};
    return QStringLiteral("ventana %1 en %2").arg(Rectangulo(ventana->frameGeometry()), Rectangulo(pantalla));
}

}  // namespace

QStringList RotulosCortados(QWidget* ventana) {
    QStringList cortados;
    auto corto = [&](const QWidget* w, const QString& texto, int necesita, int tiene) {
        cortados << QStringLiteral("%1 \"%2\": %3 px de %4").arg(Nombre(w), texto).arg(tiene).arg(necesita);
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!Visible(w, ventana)) continue;
        const QFontMetrics m = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wrapped text, pictures and rich text are not laid out as plain lines, so the width
            // measured below would say nothing about them.
            const QString texto = l->text();
            if (texto.trimmed().isEmpty() || l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(texto))
                continue;
            const QString visto = l->textFormat() == Qt::PlainText ? texto : SinAtajo(texto);
            int necesita = 0;
            // The widest line decides: lines of 40, 75 and 60 px need 75.
            for (const QString& linea : visto.split(QLatin1Char('\n')))
                necesita = std::max(necesita, m.horizontalAdvance(linea.trimmed()));
            // A caption placed by position keeps a few pixels from the next one.
            if (!EnLayout(l)) necesita += 4;
            // The margin counts on both sides and the indent once. A negative indent means Qt
            // picks it and counts as 0 here: a contents width of 100 with margin 2 and indent 5
            // leaves 91.
            const int tiene = l->contentsRect().width() - 2 * l->margin() - l->indent() * (l->indent() > 0);
            if (necesita > tiene) corto(l, texto, necesita, tiene);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString texto = SinAtajo(b->text());
            if (texto.trimmed().isEmpty()) continue;
            int necesita = m.horizontalAdvance(texto);
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                const bool caja = qobject_cast<QCheckBox*>(b);
                // The indicator and the gap beside it take room from the text, and their sizes
                // depend on the style: a text of 80 px with an indicator of 13 and a gap of 6
                // needs 99.
                necesita += b->style()->pixelMetric(caja ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                                    nullptr, b) +
                            b->style()->pixelMetric(caja ? QStyle::PM_CheckBoxLabelSpacing
                                                         : QStyle::PM_RadioButtonLabelSpacing,
                                                    nullptr, b);
            } else {
                necesita += 4;  // the least the button's bevel leaves
            }
            if (necesita > b->width()) corto(b, texto, necesita, b->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString texto = SinAtajo(g->title());
            if (!texto.trimmed().isEmpty() && m.horizontalAdvance(texto) + 8 > g->width())
                corto(g, texto, m.horizontalAdvance(texto) + 8, g->width());
        } else {
            continue;
        }
        // A caption under a control shown over it is not seen either.
        const QWidget* encima = nullptr;
        const QRect tapa = Tapado(w, ventana, &encima);
        // A slight overlap is let pass. On a caption 20 px high, a cover of 10 px is not reported
        // and one of 11 is, provided it is also more than 4 px wide.
        if (!tapa.isEmpty() && tapa.height() * 2 > w->height() && tapa.width() > 4)
            cortados << QStringLiteral("%1 \"%2\" bajo %3").arg(Nombre(w), TextoDe(w), Nombre(encima));
    }
    return cortados;
}

QStringList CajasMarcadas(QWidget* ventana) {
    QStringList marcadas;
    // The colour must match exactly; another shade of yellow does not count as marked.
    for (QLineEdit* c : ventana->findChildren<QLineEdit*>())
        if (Visible(c, ventana) && c->palette().color(QPalette::Base) == QColor(255, 255, 0))
            marcadas << c->objectName();
    return marcadas;
}

QStringList FueraDePantalla(QWidget* ventana) {
    QStringList fuera;
    const QRect pantalla = ventana->screen()->availableGeometry();
    if (const QString marco = MarcoFuera(ventana); !marco.isEmpty()) fuera << marco;
    // A scroll bar whose maximum is above 0 has content beyond its viewport. Only areas with this
    // object name are asked.
    for (auto* area : ventana->findChildren<QScrollArea*>(QStringLiteral("ContenidoDesplazable")))
        if (area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0)
            fuera << QStringLiteral("el contenido se desplaza");
    // Both rectangles are in global coordinates, and this one leaves out the frame. With the
    // window at x 100 and 200 px wide, it ends at 299, so a control from 290 to 309 is reported.
    const QRect dentro(ventana->mapToGlobal(QPoint(0, 0)), ventana->size());
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != ventana || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (w->width() <= 0 || w->height() <= 0) continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!dentro.contains(r) || !pantalla.contains(r)) fuera << Nombre(w) + QStringLiteral(" en ") + Rectangulo(r);
    }
    return fuera;
}

void Captura(QWidget* ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("BV_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    const QString ruta = QDir(carpeta).filePath(nombre + QStringLiteral(".png"));
    QApplication::processEvents();
    // If `import` cannot start or returns an error, the result is not 0 and the window is painted
    // into the file instead.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QString::number(ventana->window()->winId()), ruta}) == 0)
        return;
    ventana->grab().save(ruta);
}

std::map<QChar, QStringList> LetrasSubrayadas(QWidget* ventana) {
    std::map<QChar, QStringList> porLetra;
    auto anota = [&](QWidget* w, const QString& texto) {
        if (w->window() != ventana || !w->isVisibleTo(ventana) || !w->isEnabled()) return;
        // For "&Guardar" this gives Alt+G, filed under 'G' without the modifier. A caption with no
        // mnemonic, or only with "&&", gives an empty sequence.
        const QKeySequence k = QKeySequence::mnemonic(texto);
        if (k.isEmpty()) return;
        porLetra[QChar(k[0].key()).toUpper()] << QStringLiteral("%1 «%2»").arg(w->objectName(), texto);
    };
    for (auto* b : ventana->findChildren<QAbstractButton*>()) anota(b, b->text());
    for (auto* g : ventana->findChildren<QGroupBox*>()) anota(g, g->title());
    // A label's letter moves the focus only through its buddy, so labels without one take no
    // letter.
    for (auto* l : ventana->findChildren<QLabel*>())
        if (l->buddy()) anota(l, l->text());
    return porLetra;
}

QStringList LetrasRepetidas(QWidget* ventana) {
    QStringList repetidas;
    for (const auto& [letra, controles] : LetrasSubrayadas(ventana))
        if (controles.size() > 1)
            repetidas << QStringLiteral("%1: Alt+%2: %3")
                             .arg(ventana->objectName(), QString(letra), controles.join(QStringLiteral(", ")));
    return repetidas;
}

bool EsperaMarco(QWidget* ventana) {
    QApplication::processEvents();
    if (!qEnvironmentVariableIsSet("BV_GESTOR_VENTANAS")) return true;
    // Until the window manager adds its frame, both geometries are equal.
    const bool enmarcada =
        EsperaCondicion([ventana] { return ventana->frameGeometry() != ventana->geometry(); }, 20000);
    // The window puts itself back on the screen a turn or two after the
    // frame comes: settled once nothing has changed for a while.
    QRect antes = ventana->frameGeometry();
    QElapsedTimer quieta;
    quieta.start();
    EsperaCondicion(
        [&] {
            if (ventana->frameGeometry() != antes) {
                antes = ventana->frameGeometry();
                quieta.restart();
            }
            // Each change restarts the clock, so this asks for 300 ms in a row without movement.
            // The outcome of this second wait is not returned: the result tells only whether a
            // frame came.
            return quieta.hasExpired(300);
        },
        20000);
    return enmarcada;
}

std::string MarcoFueraDePantalla(QWidget* ventana) {
    if (!qEnvironmentVariableIsSet("BV_GESTOR_VENTANAS")) return {};
    if (!EsperaMarco(ventana)) return "no hay marco";
    return MarcoFuera(ventana).toStdString();
}

}  // namespace bv::test
