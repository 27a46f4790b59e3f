/*
 * Builds a window per extra receive channel and passes its settings to the modem. Canales() holds
 * one slot per channel; VentanaCanalDigital fills a slot on demand and publishes the window's text
 * box in Transmision(). Mode, speed and word events look up the active QSO window anew and reach
 * the modem through it, so without such a window they do nothing. Closing switches the channel off
 * and destroys the window, which empties its slot for the next request.
 */
#include "radio/digital/CanalDigital.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

#include "platform/modem/Views.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio {

namespace {

// Twips of the design per pixel at the base size.
constexpr int kTwipsPorPixel = 15;
constexpr int kAnchoCliente = 3852;
constexpr int kAltoCliente = 3156;

// QPointer turns null by itself when a window is destroyed, so a slot holds a live window or
// nothing. Channel n is at n - 1.
std::array<QPointer<CanalDigital>, 3>& Canales() {
    static std::array<QPointer<CanalDigital>, 3> canales;
    return canales;
}

// The bottom row: "S/N", its value, "dB", "IMD", its value, "dB".
constexpr int kIzquierdasFila[3][6] = {
    {0, 360, 720, 1200, 1680, 2040}, {0, 480, 960, 1560, 2040, 2520}, {0, 480, 840, 1320, 1800, 2160}};
// Numbers in Label38 from left to right: the S/N value is label 34 and the IMD value label 37.
constexpr int kEtiquetasFila[6] = {0, 34, 2, 1, 37, 4};

}  // namespace

int CanalDigital::Pixeles(int twips, bool ancho) {
    const ui::EscalaFormularios& e = ui::Escala();
    const float factor = ancho ? e.FactorAncho : e.FactorAlto;
    // A factor of zero or less counts as 1. At 1, 3852 twips are 256.8, rounded to 257 pixels; at
    // 1.25 they are 321.
    const double f = factor > 0.0f ? double(factor) : 1.0;
    return int(std::lround(double(twips) / kTwipsPorPixel * f));
}

// canal must be 1 to 3, as it indexes kIzquierdasFila directly. The window has no parent: it lives
// until it is closed or BorraCanalesDigitales deletes it.
CanalDigital::CanalDigital(int canal) : canal_(canal) {
    setObjectName(QStringLiteral("CanalDigital%1").arg(canal));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    const auto coloca = [](QWidget* w, int x, int y, int ancho, int alto) {
        w->setGeometry(Pixeles(x, true), Pixeles(y, false), Pixeles(ancho, true), Pixeles(alto, false));
    };
    QLabel* modo = Label38.create(13, this);
    modo->setText(QStringLiteral("Modo Canal %1").arg(canal));
    coloca(modo, 0, 0, 1095, 315);
    CBmode = new QComboBox(this);
    CBmode->setObjectName(QStringLiteral("CBmode"));
    coloca(CBmode, 1080, 0, 1005, 330);
    QLabel* velocidad = Label38.create(12, this);
    velocidad->setText(QStringLiteral("Vel %1").arg(canal));
    coloca(velocidad, 2040, 0, 690, 315);
    CBSpeed = new QComboBox(this);
    CBSpeed->setObjectName(QStringLiteral("CBSpeed"));
    CBSpeed->setEditable(true);
    coloca(CBSpeed, 2760, 0, 1065, 330);
    XMMVLvl = new modem::XMMVLvl(this);
    XMMVLvl->setObjectName(QStringLiteral("XMMVLvl"));
    XMMVLvl->setFocusPolicy(Qt::StrongFocus);
    coloca(XMMVLvl, 0, 360, 315, 825);
    XMMVView = new modem::XMMVView(this);
    XMMVView->setObjectName(QStringLiteral("XMMVView"));
    coloca(XMMVView, 360, 360, 3450, 825);
    RxDigital = new QTextEdit(this);
    RxDigital->setObjectName(QStringLiteral("RxDigital"));
    RxDigital->setAcceptRichText(false);
    RxDigital->setReadOnly(true);
    RxDigital->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    coloca(RxDigital, 0, 1200, 3795, 1635);
    const char* textos[6] = {"S/N", "0", "dB", "IMD", "0", "dB"};
    const int anchos[6] = {345, 345, 345, 345, 330, 345};
    for (int i = 0; i < 6; ++i) {
        QLabel* l = Label38.create(kEtiquetasFila[i], this);
        l->setText(QString::fromLatin1(textos[i]));
        coloca(l, kIzquierdasFila[canal - 1][i], 2880, anchos[i], i == 5 ? 390 : 210);
    }
    setFixedSize(Pixeles(kAnchoCliente, true), Pixeles(kAltoCliente, false));
    // Placement at load: side by side from the screen's left edge.
    const int separacion = Pixeles(100, true);
    // Needs the fixed size set above. At factor 1, channel 3 stands at 2 * (257 + 7) = 528.
    move((canal - 1) * (width() + separacion), 0);

    // currentIndexChanged also fires when code changes the mode; activated answers only to the
    // user's own choice of speed.
    ui::Conecta(CBmode, &QComboBox::currentIndexChanged, this, [this] { EligeModo(); });
    ui::Conecta(CBSpeed, &QComboBox::activated, this, [this] { EligeVelocidad(); });
    // Focus events reach the box itself, mouse events its viewport, hence the two filters.
    RxDigital->installEventFilter(this);
    RxDigital->viewport()->installEventFilter(this);
}

void CanalDigital::EligeModo() {
    if (VentanaDigital* v = VentanaDigitalActiva())
        if (modem::MMVARI* m = v->Digitales().MMVARI) m->setStrMode(canal_, CBmode->currentText());
}

void CanalDigital::EligeVelocidad() {
    const double velocidad = ConvierteNumeroDecimal(CBSpeed->currentText());
    if (VentanaDigital* v = VentanaDigitalActiva())
        if (modem::MMVARI* m = v->Digitales().MMVARI) m->setDblSpeed(canal_, velocidad);
}

bool CanalDigital::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == RxDigital && evento->type() == QEvent::FocusIn) {
        // The box never keeps the keyboard; the caret the click set stays.
        XMMVLvl->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (objeto == RxDigital->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        // After the box has placed the caret: the word under it goes to the QSO.
        QPointer<QTextEdit> caja = RxDigital;
        // The zero timer runs once the release has been handled. The guarded pointer and the
        // context object cover a window destroyed meanwhile.
        QTimer::singleShot(0, this, [caja] {
            if (!caja) return;
            if (VentanaDigital* v = VentanaDigitalActiva()) v->PalabraRecibida(*caja);
        });
        return false;
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void CanalDigital::closeEvent(QCloseEvent* evento) try {
    if (VentanaDigital* v = VentanaDigitalActiva()) {
        if (modem::MMVARI* m = v->Digitales().MMVARI) m->setBRxEnabled(canal_, false);
        // Channels 1 to 3 have buttons 46 to 48.
        if (QPushButton* b = v->Botones().CatBoton(45 + canal_)) {
            PonColorBotonCat(b, kColorAzul);
            b->setText(QStringLiteral("Canal %1 ON").arg(canal_));
        }
    }
    // Cleared even when no QSO window is active.
    EnlaceDigital().CanalDigitalAbierto[std::size_t(canal_ - 1)] = false;
    QWidget::closeEvent(evento);
} catch (...) {
    // An error keeps the window open.
    evento->ignore();
    ui::InformaDelError();
}

CanalDigital& VentanaCanalDigital(int canal) {
    auto& c = Canales()[std::size_t(canal - 1)];
    if (!c) {
        c = new CanalDigital(canal);
        // A rebuilt window has a new text box, so the shared pointer must be set again.
        Transmision().RxCanalesDigitales[std::size_t(canal - 1)] = c->RxDigital;
    }
    return *c;
}

CanalDigital* CanalDigitalExistente(int canal) {
    if (canal < 1 || canal > 3) return nullptr;
    return Canales()[std::size_t(canal - 1)];
}

void BorraCanalesDigitales() {
    // delete sends no close event, so the modem's channel, the button and CanalDigitalAbierto stay
    // as they are. On an empty slot it does nothing.
    for (auto& c : Canales()) delete c.data();
}

}  // namespace bv::radio
