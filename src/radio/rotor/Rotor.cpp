/*
 * Drives an antenna rotor over a serial port and draws its bearing, and the station's, as two
 * lines on a compass. The handlers work on a PanelRotor, which holds the controls, the port, the
 * timer and the receive buffer. CargaPuertosRotor probes the ports, opens the stored one and
 * starts the timer; each tick sends a position query, and the reply passes through
 * RecibeDatosRotor and ProcesaRespuestaRotor to move the rotor's line. CreaControlesRotor must run
 * first, and IniciaLineasRotor must set the centre of the lines before a bearing is drawn.
 */
#include "radio/rotor/Rotor.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/EstadoCat.h"

namespace bv::radio {

namespace {

const QString kCampoPuerto = QStringLiteral("PuertoRotor");

// Halves round away from zero, so 44.5 becomes 45.
int Redondea(double valor) { return int(std::lround(valor)); }

// Four times the arctangent of 1 is pi, so 180 degrees give pi and 90 give half of it.
double Radianes(double grados) { return grados * (4.0 * std::atan(1.0)) / 180.0; }

// A bearing typed or received: a number, "," or "." for decimals.
bool LeeNumero(const QString& texto, double& valor) {
    const QString t = texto.trimmed();
    float numero = 0.0f;
    // An empty text or a lone "-" is no number. On failure `valor` is left untouched, so callers
    // must look at the result first.
    if (t.isEmpty() || t == QStringLiteral("-") || !comun::ConvierteTextoEnNumero(t, numero)) return false;
    valor = numero;
    return true;
}

// Shows the rotor as out of use and stops the queries. It does not close the port or change the
// stored setting.
void ApagaRotor(PanelRotor& p) {
    p.Rotor->setEnabled(false);
    p.MoverRotor->setEnabled(false);
    p.Compas->LineaRotor->setVisible(false);
    p.TimerRotor->stop();
}

}  // namespace

// The compass is the parent: it owns the line, and it is the widget that setVisible and Mueve ask
// to repaint.
LineaCompas::LineaCompas(const QString& nombre, QWidget* brujula) : QObject(brujula) { setObjectName(nombre); }

void LineaCompas::setVisible(bool visible) {
    visible_ = visible;
    if (auto* w = qobject_cast<QWidget*>(parent())) w->update();
}

// Takes both ends in the compass's scale, not in pixels; paintEvent converts them, so a resized
// window needs no new call.
void LineaCompas::Mueve(int x1, int y1, int x2, int y2) {
    X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
    if (auto* w = qobject_cast<QWidget*>(parent())) w->update();
}

Brujula::Brujula(QWidget* padre, int anchoEscala, int altoEscala)
    : QLabel(padre),
      LineaRotor(new LineaCompas(QStringLiteral("LineaRotor"), this)),
      LineaBrujula(new LineaCompas(QStringLiteral("LineaBrujula"), this)),
      ancho_(anchoEscala),
      alto_(altoEscala) {
    setObjectName(QStringLiteral("Brujula"));
    // 15 twips to a pixel, as the design's picture.
    setMinimumSize(ancho_ / 15, alto_ / 15);
}

// The lines keep their old coordinates, so they have to be set again for the new scale. Both
// values must be above zero because Esfera divides by them.
void Brujula::PonEscala(int ancho, int alto) {
    ancho_ = ancho;
    alto_ = alto;
    update();
}

QRectF Brujula::Esfera() const {
    // The smaller of the two factors keeps the dial's shape and leaves the spare room as equal
    // margins. With a scale of 1620 x 1620 in a widget of 216 x 108 pixels the dial is 108 x 108,
    // starting 54 pixels from the left.
    const double f = std::min(double(width()) / ancho_, double(height()) / alto_);
    const double w = ancho_ * f, h = alto_ * f;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h);
}

QPointF Brujula::EnPantalla(int x, int y) const {
    const QRectF esfera = Esfera();
    // In that same example the centre 810, 810 falls on pixel 108, 54, the middle of the widget.
    return {esfera.left() + x * esfera.width() / ancho_, esfera.top() + y * esfera.height() / alto_};
}

// The whole body is inside the try, so an exception is reported here and does not pass into Qt's
// event handling.
void Brujula::paintEvent(QPaintEvent*) try {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = Esfera().adjusted(0, 0, -1, -1);
    const QPixmap rosa = pixmap();
    if (!rosa.isNull()) {
        p.drawPixmap(caja.toRect(), rosa);
    } else {
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawEllipse(caja.adjusted(2, 2, -2, -2));
        p.drawText(caja, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("N"));
        p.drawText(caja, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("S"));
        p.drawText(caja, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("W"));
        p.drawText(caja, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("E"));
    }
    auto dibuja = [&](const LineaCompas* l, const QColor& color, int grosor) {
        if (!l->visible()) return;
        p.setPen(QPen(color, grosor));
        p.drawLine(EnPantalla(l->X1, l->Y1), EnPantalla(l->X2, l->Y2));
    };
    // The station's line is drawn last and thinner, so that both colours can be seen when the
    // bearings coincide.
    dibuja(LineaRotor, Qt::red, 3);
    dibuja(LineaBrujula, Qt::blue, 2);
} catch (...) {
    ui::InformaDelError();
}

void CreaControlesRotor(PanelRotor& p, QWidget* padre, QPushButton* moverRotor) {
    p.Puerto = new QComboBox(padre);
    p.Puerto->setObjectName(QStringLiteral("Puerto"));
    p.Puerto->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    p.ComRotor = new serial::SerialPort(padre);
    p.ComRotor->setObjectName(QStringLiteral("ComRotor"));
    p.ComRotor->setSettings(QString::fromLatin1(kAjustesRotor));
    p.Rotor = new QPushButton(QStringLiteral("Rotor"), padre);
    p.Rotor->setObjectName(QStringLiteral("Rotor"));
    p.MoverRotor = moverRotor;
    // A button passed in keeps its own name and properties. One made here gets the same array name
    // and index, so it can be found in the same way.
    if (!p.MoverRotor) {
        p.MoverRotor = new QPushButton(QStringLiteral("Mover Rotor a"), padre);
        p.MoverRotor->setObjectName(QStringLiteral("CatBoton(17)"));
        p.MoverRotor->setProperty("arrayName", QStringLiteral("CatBoton"));
        p.MoverRotor->setProperty("index", 17);
    }
    p.MoverRotorA = new QLineEdit(padre);
    p.MoverRotorA->setObjectName(QStringLiteral("MoverRotorA"));
    p.MoverRotorA->setMaxLength(3);
    p.MoverRotorA->setMaximumWidth(p.MoverRotorA->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    p.TimerRotor = new QTimer(padre);
    p.TimerRotor->setObjectName(QStringLiteral("TimerRotor"));
    // The timer is only prepared here; CargaPuertosRotor starts it when a port is stored.
    p.TimerRotor->setInterval(kIntervaloRotor);
    p.PanelBrujula = new QFrame(padre);
    p.PanelBrujula->setObjectName(QStringLiteral("PanelBrujula"));
    p.Compas = new Brujula(p.PanelBrujula);
    auto* caja = new QHBoxLayout(p.PanelBrujula);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(p.Compas);
}

QFrame* ColocaControlesRotor(PanelRotor& p, QWidget* padre) {
    auto* fila = new QFrame(padre);
    fila->setObjectName(QStringLiteral("FilaRotor"));
    auto* caja = new QHBoxLayout(fila);
    auto* titulo = new QLabel(QStringLiteral("Puerto Rotor"), fila);
    titulo->setObjectName(QStringLiteral("Label48(19)"));
    caja->addWidget(titulo);
    // The casts give the list one common type. Adding a widget to the layout makes `fila` its
    // parent, and this includes a button that came from the CAT panel.
    for (QWidget* w : {static_cast<QWidget*>(p.Puerto), static_cast<QWidget*>(p.Rotor),
                       static_cast<QWidget*>(p.MoverRotor), static_cast<QWidget*>(p.MoverRotorA),
                       static_cast<QWidget*>(p.PanelBrujula)})
        caja->addWidget(w);
    caja->addStretch();
    return fila;
}

int PuertoRotor(const PanelRotor& p) {
    if (!p.TablaControl) return 0;
    try {
        // A field that is empty or not a number converts to 0, which also means no port.
        const int puerto = p.TablaControl->value(kCampoPuerto).toInt();
        // Only COM1 to COM16 are ports; anything else stored counts as none.
        return puerto >= serial::kPrimerPuerto && puerto <= serial::kUltimoPuerto ? puerto : 0;
    } catch (const db::DbError&) {
        return 0;
    }
}

void GuardaPuertoRotor(PanelRotor& p, int puerto) {
    if (!p.TablaControl) return;
    try {
        p.TablaControl->edit();
        p.TablaControl->setValue(kCampoPuerto, puerto);
        p.TablaControl->update();
    } catch (const db::DbError&) {
        // The setting stays as it was; the window goes on with the port chosen.
    }
}

// Both lines start at the centre, and that end is kept by later moves. With a scale of 1620 the
// rotor's line goes from 810, 810 to 1620, 810, pointing east, and the station's goes to 810, 200,
// pointing north.
void IniciaLineasRotor(PanelRotor& p) {
    const int r = Redondea(p.Compas->AnchoEscala() / 2.0);
    const int h = Redondea(p.Compas->AltoEscala() / 2.0);
    p.Compas->LineaRotor->Mueve(r, h, 2 * r, h);
    p.Compas->LineaBrujula->Mueve(r, h, r, 200);
}

// Each port is tried by opening it, so ComRotor should be closed on entry. Every port adds one
// item, whatever the outcome, which keeps item i equal to COMi; skipping one would break the use
// of the index as port number.
void CargaPuertosRotor(PanelRotor& p) {
    GlobalesCat& c = Cat();
    p.Puerto->clear();
    p.Puerto->addItem(QStringLiteral("Ninguno"));
    // Raised while the ports are probed, so that EligePuertoRotor ignores a choice made meanwhile.
    c.PuertosAbiertos[1] = true;
    for (int i = serial::kPrimerPuerto; i <= serial::kUltimoPuerto; ++i) {
        p.ComRotor->setPort(i);
        const int error = p.ComRotor->open();
        const QString com = QStringLiteral("COM") + QString::number(i);
        if (error == serial::NoError) {
            p.Puerto->addItem(com + QStringLiteral(" Libre"));
            p.ComRotor->close();
            continue;
        }
        p.Puerto->addItem(com + (error == serial::PortInUse ? QStringLiteral(" En Uso") : QStringLiteral(" No Hay")));
        // A port no longer usable is forgotten.
        if (PuertoRotor(p) == i) GuardaPuertoRotor(p, 0);
    }
    c.PuertosAbiertos[1] = false;
    const int puerto = PuertoRotor(p);
    p.Puerto->setCurrentIndex(puerto);
    if (puerto == 0) {
        ApagaRotor(p);
        return;
    }
    p.Puerto->setItemText(puerto, QStringLiteral("COM") + QString::number(puerto) + QStringLiteral(" Rotor"));
    p.Rotor->setEnabled(true);
    p.MoverRotor->setEnabled(true);
    p.Compas->LineaRotor->setVisible(true);
    p.TimerRotor->setInterval(kIntervaloRotor);
    // The first tick comes a full interval later, after the port has been opened below.
    p.TimerRotor->start();
    p.ComRotor->setPort(puerto);
    p.ComRotor->setSettings(QString::fromLatin1(kAjustesRotor));
    p.ComRotor->setHandshaking(0);
    p.ComRotor->open();
}

void CambiaPuertoRotor(PanelRotor& p, int puerto) {
    if (puerto == 0) {
        GuardaPuertoRotor(p, 0);
        return;
    }
    p.ComRotor->setPort(puerto);
    p.ComRotor->setSettings(QString::fromLatin1(kAjustesRotor));
    if (p.ComRotor->open() == serial::NoError) {
        // This was only a test: the port is closed again, and CargaPuertosRotor opens it for use
        // after the list is rebuilt.
        p.ComRotor->close();
        GuardaPuertoRotor(p, puerto);
        return;
    }
    ui::msgBox(QStringLiteral("Puerto COM no disponible. Cancele el programa que lo está usando o seleccione otro puerto"),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error en puerto COM"), p.Puerto->window());
    // Selecting an item from code does not emit `activated`, so this does not come back as a new
    // choice.
    p.Puerto->setCurrentIndex(0);
    GuardaPuertoRotor(p, 0);
    ApagaRotor(p);
}

void EnviaRumboRotor(double rumbo, PanelRotor& p) {
    // The command carries whole degrees in at least three digits: 45.4 is sent as "M045" with CR
    // LF.
    const QString grados = QString::number(Redondea(rumbo)).rightJustified(3, u'0');
    p.ComRotor->write((QStringLiteral("M") + grados + QStringLiteral("\r\n")).toLatin1());
}

void ProcesaRespuestaRotor(PanelRotor& p, const QString& linea) {
    // The bearing is what follows the first "+", so "+0180" gives 180; a line without "+" is
    // ignored and the pointer stays where it was.
    const qsizetype mas = linea.indexOf(u'+');
    if (mas < 0) return;
    double rumbo = 0.0;
    if (LeeNumero(linea.mid(mas + 1), rumbo)) IndicaRumboRotor(p, rumbo);
}

void IndicaRumboRotor(PanelRotor& p, double rumbo) {
    LineaCompas* l = p.Compas->LineaRotor;
    const int r = Redondea(p.Compas->AnchoEscala() / 2.0);
    const double a = Radianes(rumbo);
    // The angle runs clockwise from north with y growing downwards, hence sine for x and 1 minus
    // cosine for y. With r = 810, a bearing of 0 ends at 810, 0 and one of 90 at 1620, 810. The
    // height is taken from the width too, so the formula assumes a square scale.
    l->Mueve(l->X1, l->Y1, Redondea((std::sin(a) + 1.0) * r), Redondea(r * (1.0 - std::cos(a))));
}

void IndicaRumboBrujula(Brujula& b, double rumbo) {
    LineaCompas* l = b.LineaBrujula;
    // This pointer stays 200 units short of the edge. With a scale of 1620, s is 610: bearing 0
    // ends at 810, 200, where IniciaLineasRotor puts it, and bearing 90 at 1420, 810.
    const int s = Redondea(b.AnchoEscala() / 2.0) - 200;
    const double a = Radianes(rumbo);
    l->Mueve(l->X1, l->Y1, Redondea((std::sin(a) + 1.0) * s) + 200, Redondea(s * (1.0 - std::cos(a))) + 200);
}

void ConsultaRumboRotor(PanelRotor& p) {
    // The timer runs only with a port open; a port closed meanwhile gets nothing.
    if (p.ComRotor->isOpen()) p.ComRotor->write(QByteArrayLiteral("C\r\n"));
}

void CierraRotor(PanelRotor& p) {
    p.TimerRotor->stop();
    p.ComRotor->close();
    // The record set belongs to the window and is only let go here. From then on PuertoRotor gives
    // 0 and GuardaPuertoRotor does nothing.
    p.TablaControl = nullptr;
}

void RecibeDatosRotor(PanelRotor& p) {
    if (!p.ComRotor->isOpen()) return;
    p.BufferRotor += QString::fromLatin1(p.ComRotor->readAll());
    const qsizetype fin = p.BufferRotor.indexOf(QStringLiteral("\r\n"));
    // An incomplete reply waits in the buffer: "+01" followed later by "80" and CR LF is read as
    // one line, "+0180".
    if (fin < 0) return;
    const QString linea = p.BufferRotor.left(fin);
    p.BufferRotor.remove(0, fin + 2);
    ProcesaRespuestaRotor(p, linea);
}

void EligePuertoRotor(PanelRotor& p, int indice) {
    // Choosing the stored port again must not close a working link.
    if (indice == PuertoRotor(p) || Cat().PuertosAbiertos[1]) return;
    // The current port is released before the new one is tested on the same object; the list is
    // then rebuilt, which opens whatever port is now stored.
    p.ComRotor->close();
    CambiaPuertoRotor(p, indice);
    CargaPuertosRotor(p);
}

void PulsaRotor(PanelRotor& p, const QString& rumbo) {
    double grados = 0.0;
    // Empty, or not starting with a bearing: nothing to turn to.
    if (rumbo.isEmpty() || !LeeNumero(rumbo.left(3), grados)) {
        ui::beep();
        return;
    }
    EnviaRumboRotor(grados, p);
}

void PulsaMoverRotor(PanelRotor& p) {
    double grados = 0.0;
    if (!LeeNumero(p.MoverRotorA->text(), grados)) {
        ui::beep();
        return;
    }
    // A typed 0 sends nothing, so north has to be typed as 360. A number outside the range is
    // dropped without the beep given for unreadable text.
    if (grados > 0.0 && grados < 361.0) EnviaRumboRotor(grados, p);
}

void ConectaControlesRotor(PanelRotor& p, QObject* ventana, std::function<QString()> rumbo,
                           std::function<void()> colocaFoco) {
    // The handlers keep this address, not a copy, so the PanelRotor must stay in place for as long
    // as they can be called.
    PanelRotor* panel = &p;
    // The operator's choice only: the list's own refills are no choice.
    ui::Conecta(p.Puerto, &QComboBox::activated, ventana, [panel, colocaFoco](int indice) {
        EligePuertoRotor(*panel, indice);
        if (colocaFoco) colocaFoco();
    });
    ui::Conecta(p.Rotor, &QPushButton::clicked, ventana, [panel, rumbo, colocaFoco] {
        // Without a `rumbo` function the text is empty, and PulsaRotor answers with a beep.
        PulsaRotor(*panel, rumbo ? rumbo() : QString());
        if (colocaFoco) colocaFoco();
    });
    ui::Conecta(p.MoverRotor, &QPushButton::clicked, ventana, [panel, colocaFoco] {
        PulsaMoverRotor(*panel);
        if (colocaFoco) colocaFoco();
    });
    ui::Conecta(p.ComRotor, &serial::SerialPort::received, ventana, [panel] { RecibeDatosRotor(*panel); });
    ui::Conecta(p.TimerRotor, &QTimer::timeout, ventana, [panel] { ConsultaRumboRotor(*panel); });
}

}  // namespace bv::radio
