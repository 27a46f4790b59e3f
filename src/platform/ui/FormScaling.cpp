#include "platform/ui/FormScaling.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/files/ProgramFolder.h"
#include "platform/ui/CursorEspera.h"

namespace bv::ui {

namespace {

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
    const QSize tamano = ventana->size();
    if (ventana->objectName() != QLatin1String("SeleccionarCat")) {
        const QRect pantalla = areaPantalla(ventana);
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
}

void CentraFormulario(QWidget* ventana) {
    if (!ventana) return;
    const CursorEspera espera;
    fijaTamanoDiseno(ventana);
    const QRect pantalla = areaPantalla(ventana);
    if (!pantalla.isEmpty()) {
        const QSize tamano = ventana->isVisible() ? ventana->frameGeometry().size() : ventana->size();
        // A window larger than the screen keeps its top-left corner, with its
        // commands and first boxes, on it.
        ventana->move(std::max(pantalla.x(), pantalla.x() + pantalla.width() / 2 - tamano.width() / 2),
                      std::max(pantalla.y(), pantalla.y() + pantalla.height() / 2 - tamano.height() / 2));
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
