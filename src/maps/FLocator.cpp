/*
 * Runs the calculator window, which either turns typed coordinates into a locator or two locators
 * into distance and bearing. A task button records its task in EstadoEntrada and unlocks the boxes
 * it needs; Aceptar then dispatches on that state. A good result is written to the boxes, which
 * are locked again before Reposo offers both tasks anew, while a bad entry goes through Falla and
 * leaves the task open. Set 0 is the first point and set 1 the second, and points travel as signed
 * arc-seconds, west and south negative. The event filter serves the boxes and buttons with key
 * handling, focus colours and the help line.
 */
#include "maps/FLocator.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>

#include "geo/Locator.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::maps {

namespace {

// Values of EstadoEntrada, set by the task buttons and compared by Aceptar. Cancelar empties the
// state, and with an empty state Aceptar does nothing.
const QString kLocator = QStringLiteral("LOCATOR");
const QString kDistancia = QStringLiteral("DISTANCIA");

QString Entero(int n) { return QString::number(n); }

// An empty caption keeps its room (a blank), so the boxes stay where they
// are when a task names its frames.
void Titulo(QGroupBox* marco, const QString& texto) {
    marco->setTitle(texto.isEmpty() ? QStringLiteral(" ") : texto);
}

}  // namespace

// ---------------------------------------------------------------------------
// Arithmetic

int ValorBrujula(int rumbo) { return rumbo + 90 <= 360 ? rumbo + 90 : rumbo - 270; }

// Splits signed arc-seconds into the letters and whole numbers the boxes show. For example,
// longitude -13265 gives "O", 3 degrees (10800), then 2465 left over: 41 minutes and 5 seconds.
// Zero counts as east and as north.
PuntoMostrado MuestraPunto(float longitud, float latitud) {
    // Whole degrees, the rest to the nearest second (halves to even).
    auto parte = [](float valor, int& grados, int& minutos, int& segundos) {
        // The sign is dropped here because the direction letter already carries it, so the three
        // numbers are never negative.
        const double v = std::fabs(double(valor));
        grados = int(std::trunc(v / 3600.0));
        const double resto = std::nearbyint(v - grados * 3600.0);
        minutos = int(std::trunc(resto / 60.0));
        segundos = int(resto - minutos * 60.0);
    };
    PuntoMostrado p;
    p.direccionWE = longitud >= 0 ? QStringLiteral("E") : QStringLiteral("O");
    parte(longitud, p.gradosLg, p.minutosLg, p.segundosLg);
    p.direccionNS = latitud >= 0 ? QStringLiteral("N") : QStringLiteral("S");
    parte(latitud, p.gradosLt, p.minutosLt, p.segundosLt);
    return p;
}

// Reads a number typed with a point or a comma: "12,5" gives 12.5. An empty or blank text fails,
// and valor then keeps what it had, so callers must test the result before using it.
bool LeeNumero(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    // Either separator, whatever the locale; one of them at most.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('+'))
            return false;
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok && std::isfinite(valor);
}

// ---------------------------------------------------------------------------
// Compass

IndicadorBrujula::IndicadorBrujula(QWidget* parent) : QLabel(parent) {
    // The drawing uses fixed pixel offsets from the radius, the largest being 36. At 140 pixels
    // radio is 66, so the rose points still reach 30 pixels from the centre.
    setMinimumSize(140, 140);
    setAlignment(Qt::AlignCenter);
}

// Takes the control's own scale, that is the result of ValorBrujula and not a plain bearing.
// Values outside 0 to 360 are held at the nearer end, and the repaint is left to Qt's event loop.
void IndicadorBrujula::setValue(int valor) {
    valor_ = qBound(0, valor, 360);
    update();
}

// Back from the control's scale to degrees clockwise from north. The added 360 is needed because %
// keeps the sign in C++: a value of 30 gives -60, which becomes 300.
int IndicadorBrujula::RumboAguja() const { return ((valor_ - 90) % 360 + 360) % 360; }

// With a pixmap set, QLabel paints it and just the needle is added on top; without one the whole
// dial is drawn first. The handler wraps the whole body so that no exception escapes into Qt's
// event dispatch.
void IndicadorBrujula::paintEvent(QPaintEvent* evento) try {
    const QPixmap dibujo = pixmap();
    if (!dibujo.isNull()) QLabel::paintEvent(evento);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centro = QRectF(rect()).center();
    const double radio = std::min(width(), height()) / 2.0 - 4;
    if (dibujo.isNull()) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(250, 250, 235));
        p.drawEllipse(centro, radio, radio);
        for (int grado = 0; grado < 360; grado += 15) {
            const double a = qDegreesToRadians(double(grado));
            const double largo = grado % 90 == 0 ? 12 : (grado % 45 == 0 ? 8 : 4);
            // Unit vector for an angle measured clockwise from the top. The cosine is negated
            // because y grows downwards on the widget: 0 degrees gives (0, -1), up, and 90 gives
            // (1, 0), right.
            const QPointF dir(std::sin(a), -std::cos(a));
            p.drawLine(centro + dir * radio, centro + dir * (radio - largo));
        }
        // The rose's four points, north in red.
        for (int i = 0; i < 4; ++i) {
            const double a = qDegreesToRadians(90.0 * i);
            const QPointF dir(std::sin(a), -std::cos(a));
            // Perpendicular to dir, it spreads the base of the point 5 pixels to each side of the
            // centre.
            const QPointF lado(std::cos(a), std::sin(a));
            QPainterPath punta;
            punta.moveTo(centro + dir * (radio - 36));
            punta.lineTo(centro + lado * 5);
            punta.lineTo(centro - lado * 5);
            punta.closeSubpath();
            p.setBrush(i == 0 ? QColor(235, 160, 160) : QColor(205, 205, 205));
            p.drawPath(punta);
        }
        QFont letra = font();
        letra.setBold(true);
        p.setFont(letra);
        const char* puntos[] = {"N", "E", "S", "O"};
        for (int i = 0; i < 4; ++i) {
            const double a = qDegreesToRadians(90.0 * i);
            const QPointF sitio = centro + QPointF(std::sin(a), -std::cos(a)) * (radio - 22);
            p.setPen(Qt::black);
            p.drawText(QRectF(sitio - QPointF(10, 10), QSizeF(20, 20)), Qt::AlignCenter,
                       QString::fromLatin1(puntos[i]));
        }
    }
    const double a = qDegreesToRadians(double(RumboAguja()));
    const QPointF dir(std::sin(a), -std::cos(a));
    p.setPen(QPen(QColor(0, 0, 160), 3, Qt::SolidLine, Qt::RoundCap));
    // The needle passes through the centre: a short tail of a quarter of the radius behind it and
    // the tip 6 pixels inside the rim, so the long end is the one that shows the bearing.
    p.drawLine(centro - dir * (radio * 0.25), centro + dir * (radio - 6));
    p.setBrush(QColor(0, 0, 160));
    p.drawEllipse(centro, 4, 4);
} catch (...) {
    ui::InformaDelError();
}

// ---------------------------------------------------------------------------
// Window

FLocator::FLocator(QWidget* parent) : QWidget(parent) {
    // Builds the window and wires it. The boxes and MsgBoton must exist before LimpiaCamposLocator
    // and the help line are used, which is why the starting state is set at the very end.
    setObjectName(QStringLiteral("FLocator"));
    setWindowTitle(QStringLiteral("Calcula Locator"));

    auto* principal = new QVBoxLayout(this);
    auto* sets = new QHBoxLayout;
    principal->addLayout(sets);
    LocatorDesde = new QGroupBox(this);
    LocatorDesde->setObjectName(QStringLiteral("LocatorDesde"));
    LocatorHasta = new QGroupBox(this);
    LocatorHasta->setObjectName(QStringLiteral("LocatorHasta"));
    // Creates one box under the index of its set, so that GradosLg(0) belongs to the first point
    // and GradosLg(1) to the second. Each box gets the event filter here, without which it would
    // have neither capitals, Enter order, focus colour nor help.
    auto caja = [this](ui::ControlArray<QLineEdit>& array, int set, QWidget* padre, int largo) {
        QLineEdit* e = array.create(set, padre);
        e->setMaxLength(largo);
        e->setFixedWidth(largo >= 6 ? 80 : 44);
        e->installEventFilter(this);
        return e;
    };
    for (int set = 0; set < 2; ++set) {
        QGroupBox* marco = set == 0 ? LocatorDesde : LocatorHasta;
        auto* rejilla = new QGridLayout(marco);
        auto marca = [marco](const char* texto) { return new QLabel(QString::fromUtf8(texto), marco); };
        rejilla->addWidget(marca("LONGITUD"), 0, 0);
        rejilla->addWidget(caja(GradosLg, set, marco, 3), 0, 1);
        rejilla->addWidget(marca("o"), 0, 2, Qt::AlignTop);
        rejilla->addWidget(caja(MinutosLg, set, marco, 2), 0, 3);
        rejilla->addWidget(marca("'"), 0, 4, Qt::AlignTop);
        rejilla->addWidget(caja(SegundosLg, set, marco, 2), 0, 5);
        rejilla->addWidget(marca("\""), 0, 6, Qt::AlignTop);
        rejilla->addWidget(caja(DireccionWE, set, marco, 1), 0, 7);
        rejilla->addWidget(marca("LATITUD"), 1, 0);
        rejilla->addWidget(caja(GradosLt, set, marco, 3), 1, 1);
        rejilla->addWidget(marca("o"), 1, 2, Qt::AlignTop);
        rejilla->addWidget(caja(MinutosLt, set, marco, 2), 1, 3);
        rejilla->addWidget(marca("'"), 1, 4, Qt::AlignTop);
        rejilla->addWidget(caja(SegundosLt, set, marco, 2), 1, 5);
        rejilla->addWidget(marca("\""), 1, 6, Qt::AlignTop);
        rejilla->addWidget(caja(DireccionNS, set, marco, 1), 1, 7);
        rejilla->addWidget(marca("LOCATOR"), 2, 0);
        rejilla->addWidget(caja(QraLocator, set, marco, 6), 2, 1, 1, 5);
        // Tracking makes the frame report moves with no button pressed; the filter uses them to
        // clear the help once the pointer leaves a box for the frame around it.
        marco->setMouseTracking(true);
        marco->installEventFilter(this);
        sets->addWidget(marco);
    }

    auto* abajo = new QHBoxLayout;
    principal->addLayout(abajo);
    Frame3D1 = new QGroupBox(this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    Frame3D1->setMouseTracking(true);
    Frame3D1->installEventFilter(this);
    auto* rejillaBrujula = new QGridLayout(Frame3D1);
    Brujula = new IndicadorBrujula(Frame3D1);
    Brujula->setObjectName(QStringLiteral("Brujula"));
    rejillaBrujula->addWidget(Brujula, 0, 0, 4, 1);
    rejillaBrujula->addWidget(new QLabel(QStringLiteral("RUMBO"), Frame3D1), 0, 1);
    Rumbo = new QLineEdit(Frame3D1);
    Rumbo->setObjectName(QStringLiteral("Rumbo"));
    rejillaBrujula->addWidget(Rumbo, 1, 1);
    rejillaBrujula->addWidget(new QLabel(QStringLiteral("DISTANCIA"), Frame3D1), 2, 1);
    KmDistancia = new QLineEdit(Frame3D1);
    KmDistancia->setObjectName(QStringLiteral("KmDistancia"));
    // Filtered just to clear the help line on hover; eventFilter leaves this box out of the key
    // and focus handling.
    KmDistancia->installEventFilter(this);
    rejillaBrujula->addWidget(KmDistancia, 3, 1);
    for (QLineEdit* e : {Rumbo, KmDistancia}) {
        e->setReadOnly(true);
        e->setFixedWidth(90);
    }
    abajo->addWidget(Frame3D1);

    auto* botones = new QVBoxLayout;
    abajo->addLayout(botones);
    Calcular = ui::Boton("Calcular", QStringLiteral("Calcular &Locator"), this);
    Distancia = ui::Boton("Distancia", QStringLiteral("Calcular &Distancia"), this);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), this);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("&Cancelar"), this);
    Salir = ui::Boton("Salir", QStringLiteral("Salir"), this);
    for (QPushButton* b : {Calcular, Distancia, Aceptar, Cancelar, Salir}) {
        b->installEventFilter(this);
        botones->addWidget(b);
    }
    botones->addStretch();

    Frame3D2 = new QGroupBox(this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* lineaAyuda = new QHBoxLayout(Frame3D2);
    MsgBoton = new QLineEdit(Frame3D2);
    MsgBoton->setObjectName(QStringLiteral("MsgBoton"));
    MsgBoton->setReadOnly(true);
    // The help line never takes the caret by click or Tab, so it cannot pull the focus out of a
    // box being filled in.
    MsgBoton->setFocusPolicy(Qt::NoFocus);
    MsgBoton->setMinimumWidth(520);
    lineaAyuda->addWidget(MsgBoton);
    principal->addWidget(Frame3D2);

    // Opens the coordinates task. Both task buttons go off so that a second task cannot start
    // before Aceptar succeeds or Cancelar is pressed. Earlier figures stay in the boxes, ready to
    // be edited.
    ui::Conecta(Calcular, &QPushButton::clicked, this, [this] {
        EstadoEntrada = kLocator;
        Titulo(LocatorDesde, QStringLiteral("Calcula LOCATOR de :"));
        Aceptar->setEnabled(true);
        Cancelar->setEnabled(true);
        Calcular->setEnabled(false);
        Distancia->setEnabled(false);
        BloqueaCoordenadas(false);
        GradosLg(0)->setFocus(Qt::OtherFocusReason);
    });
    // Opens the distance task: the two locator boxes are unlocked and the first set's coordinates
    // stay locked, since here they are results.
    ui::Conecta(Distancia, &QPushButton::clicked, this, [this] {
        EstadoEntrada = kDistancia;
        Titulo(LocatorDesde, QStringLiteral("Desde LOCATOR"));
        Titulo(LocatorHasta, QStringLiteral("Hasta LOCATOR"));
        Aceptar->setEnabled(true);
        Cancelar->setEnabled(true);
        Calcular->setEnabled(false);
        Distancia->setEnabled(false);
        Bloquea(QraLocator(0), false);
        Bloquea(QraLocator(1), false);
        QraLocator(0)->setFocus(Qt::OtherFocusReason);
    });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] {
        if (EstadoEntrada == kLocator)
            CalculaLocatorCoordenadas();
        else if (EstadoEntrada == kDistancia)
            CalculaDistanciaLocators();
    });
    // The fields are cleared and locked while Calcular is still disabled and cannot take the
    // focus; Reposo, coming last, enables it and puts the focus there.
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] {
        EstadoEntrada.clear();
        LimpiaCamposLocator();
        Reposo();
    });
    ui::Conecta(Salir, &QPushButton::clicked, this, &QWidget::close);

    ui::CursorEspera espera;
    ui::PreparaFormulario(this);
    MsgBoton->clear();
    LimpiaCamposLocator();
    // The same button state as Reposo sets, but without moving the focus: changeEvent places it
    // when the window becomes active.
    Calcular->setEnabled(true);
    Distancia->setEnabled(true);
    Salir->setEnabled(true);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
}

// Gives the eight coordinate boxes a numeric order, longitude 0 to 3 and latitude 4 to 7. Other
// methods depend on it: Enter advances along it, and LimpiaCamposLocator treats 3 and 7 as the
// direction letters. Any other number ends at DireccionNS.
QLineEdit* FLocator::Coordenada(int orden, int set) const {
    switch (orden) {
        case 0: return GradosLg(set);
        case 1: return MinutosLg(set);
        case 2: return SegundosLg(set);
        case 3: return DireccionWE(set);
        case 4: return GradosLt(set);
        case 5: return MinutosLt(set);
        case 6: return SegundosLt(set);
        default: return DireccionNS(set);
    }
}

// A locked box takes no caret, from the mouse either.
void FLocator::Bloquea(QLineEdit* caja, bool bloqueada) {
    caja->setReadOnly(bloqueada);
    // An unlocked box takes focus by click but not by Tab; movement by keyboard goes through Enter
    // in TeclaCaja.
    caja->setFocusPolicy(bloqueada ? Qt::NoFocus : Qt::ClickFocus);
    if (bloqueada && caja->hasFocus()) Calcular->setFocus(Qt::OtherFocusReason);
}

// Acts on the first set alone, the one whose coordinates are typed in.
void FLocator::BloqueaCoordenadas(bool bloqueadas) {
    for (int orden = 0; orden < 8; ++orden) Bloquea(Coordenada(orden, 0), bloqueadas);
}

// Returns to waiting for a task. Calcular must be enabled before it is given the focus, because Qt
// ignores setFocus on a disabled widget.
void FLocator::Reposo() {
    Calcular->setEnabled(true);
    Distancia->setEnabled(true);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    Calcular->setFocus(Qt::OtherFocusReason);
}

void FLocator::LimpiaCamposLocator() {
    BloqueaCoordenadas(true);
    Bloquea(QraLocator(0), true);
    Bloquea(QraLocator(1), true);
    for (int set = 0; set < 2; ++set) {
        // The direction letters are skipped because they go back to their defaults, O and N,
        // instead of being emptied.
        for (int orden = 0; orden < 8; ++orden)
            if (orden != 3 && orden != 7) Coordenada(orden, set)->clear();
        QraLocator(set)->clear();
        DireccionWE(set)->setText(QStringLiteral("O"));
        DireccionNS(set)->setText(QStringLiteral("N"));
        // The second set only shows results and is never locked.
        if (set == 1)
            for (int orden = 0; orden < 8; ++orden) Bloquea(Coordenada(orden, 1), false);
    }
    KmDistancia->clear();
    Rumbo->clear();
    Titulo(LocatorDesde, QString());
    Titulo(LocatorHasta, QString());
}

// Common end of a failed check: the beeps, a message if there is one, and the caret on the
// offending box. EstadoEntrada and the locks are left alone, so the user can correct the box and
// press Aceptar again.
void FLocator::Falla(QLineEdit* caja, int pitidos, const QString& mensaje, const QString& titulo) {
    for (int i = 0; i < pitidos; ++i) ui::beep();
    if (!mensaje.isEmpty()) ui::msgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    caja->setFocus(Qt::OtherFocusReason);
}

// Checks the first set box by box and stops at the first failure, so one error is reported at a
// time. Nothing is written to the boxes until every check has passed.
void FLocator::CalculaLocatorCoordenadas() {
    // A box's own range; false (and the caret there) when it fails.
    auto enRango = [this](QLineEdit* caja, double maximo, double& valor) {
        // An empty box fails too, so zero minutes or seconds must be typed. Both limits are
        // included and decimals are accepted; a negative number is refused because direction
        // belongs to the letter.
        if (LeeNumero(caja->text(), valor) && valor <= maximo && valor >= 0) return true;
        Falla(caja);
        return false;
    };
    double gLg, mLg, sLg, gLt, mLt, sLt;
    // The || chain stops at the first bad box. Variables after it stay unset, which is harmless
    // because the method returns before reading them.
    if (!enRango(GradosLg(0), 180, gLg) || !enRango(MinutosLg(0), 60, mLg) || !enRango(SegundosLg(0), 60, sLg))
        return;
    // Each box can be in range while the sum is not, so the total is compared in minutes. 180° 0'
    // 1" gives 10800.02 and fails; 179° 59' 60" gives exactly 10800 and passes.
    if (gLg * 60 + mLg + sLg / 60 > 10800) {
        Falla(GradosLg(0), 1, QStringLiteral("Rebasados los 180 Grados de Longitud"),
              QStringLiteral("VERIFICAR GRADOS + MINUTOS"));
        return;
    }
    // The comparison is exact and in capitals. Typed letters arrive as capitals through TeclaCaja,
    // but a pasted "o" is refused.
    const QString we = DireccionWE(0)->text();
    if (we != QLatin1String("O") && we != QLatin1String("E")) {
        Falla(DireccionWE(0), 2, QStringLiteral("Solo se Admiten los valores: O(este) ó E(ste)"),
              QStringLiteral("VERIFICAR OESTE O ESTE"));
        return;
    }
    if (!enRango(GradosLt(0), 90, gLt) || !enRango(MinutosLt(0), 60, mLt) || !enRango(SegundosLt(0), 60, sLt))
        return;
    if (gLt * 60 + mLt + sLt / 60 > 5400) {
        Falla(GradosLt(0), 1, QStringLiteral("Rebasados los 90 Grados de Latitud"),
              QStringLiteral("VERIFICAR GRADOS + MINUTOS"));
        return;
    }
    const QString ns = DireccionNS(0)->text();
    if (ns != QLatin1String("S") && ns != QLatin1String("N")) {
        Falla(DireccionNS(0), 1, QStringLiteral("Solo se Admiten los valores: N(orte) ó S(ur)"),
              QStringLiteral("VERIFICAR NORTE O SUR"));
        return;
    }
    // Joins the parts into signed arc-seconds, the form MuestraPunto takes apart. 3° 41' 5" O
    // gives 5 + 2460 + 10800 = 13265, stored as -13265.
    const float longitud = float((we == QLatin1String("O") ? -1 : 1) * (sLg + 60 * mLg + 3600 * gLg));
    const float latitud = float((ns == QLatin1String("S") ? -1 : 1) * (sLt + 60 * mLt + 3600 * gLt));
    QString locator;
    geo::ConvierteCoordenadasEnLocator(locator, longitud, latitud);
    QraLocator(0)->setText(locator);
    Titulo(LocatorDesde, QString());
    BloqueaCoordenadas(true);
    Reposo();
}

// Writes a point into the eight boxes of a set. The read-only state does not matter here, since it
// blocks typing but not setText.
void FLocator::ExponePunto(int set, float longitud, float latitud) {
    const PuntoMostrado p = MuestraPunto(longitud, latitud);
    DireccionWE(set)->setText(p.direccionWE);
    GradosLg(set)->setText(Entero(p.gradosLg));
    MinutosLg(set)->setText(Entero(p.minutosLg));
    SegundosLg(set)->setText(Entero(p.segundosLg));
    DireccionNS(set)->setText(p.direccionNS);
    GradosLt(set)->setText(Entero(p.gradosLt));
    MinutosLt(set)->setText(Entero(p.minutosLt));
    SegundosLt(set)->setText(Entero(p.segundosLt));
}

// Converts both locators, shows their coordinates and then the results. The first point is shown
// before the second locator is checked, so it stays visible when the second one fails.
void FLocator::CalculaDistanciaLocators() {
    float lonA = 0, latA = 0, lonB = 0, latB = 0;
    if (!geo::ConvierteLocatorEnCoordenadas(QraLocator(0)->text(), lonA, latA)) {
        Falla(QraLocator(0));
        return;
    }
    ExponePunto(0, lonA, latA);
    if (!geo::ConvierteLocatorEnCoordenadas(QraLocator(1)->text(), lonB, latB)) {
        Falla(QraLocator(1));
        return;
    }
    ExponePunto(1, lonB, latB);
    float distancia = 0, rumbo = 0;
    geo::CalculaDistanciaRumbo(lonA, latA, lonB, latB, distancia, rumbo);
    // The bearing is rounded to a whole degree but the distance is cut: 512.9 shows as 512. The
    // rounded bearing feeds both the Rumbo box and the needle, so the two agree.
    const int r = int(std::nearbyint(double(rumbo)));
    Rumbo->setText(Entero(r));
    KmDistancia->setText(Entero(int(std::trunc(double(distancia)))));
    Brujula->setValue(ValorBrujula(r));
    Titulo(LocatorDesde, QString());
    Titulo(LocatorHasta, QString());
    Bloquea(QraLocator(0), true);
    Bloquea(QraLocator(1), true);
    Reposo();
}

// ---------------------------------------------------------------------------
// Keys, focus and help

QString FLocator::Ayuda(const QObject* control) const {
    auto es = [control](const ui::ControlArray<QLineEdit>& a) { return a.indexOf(control) >= 0; };
    if (es(GradosLg)) return QStringLiteral(" Introducir los Grados de la Longitud. No utilizar los signos '-' ó '+'");
    if (es(MinutosLg))
        return QStringLiteral(" Introducir los Minutos de la Longitud. No utilizar los signos '-' ó '+'");
    if (es(SegundosLg))
        return QStringLiteral(" Introducir los Segundos de la Longitud. No utilizar los signos '-' ó '+'");
    if (es(DireccionWE)) return QStringLiteral(" Introducir 'E' o 'O' .- ESTE u OESTE del Meridiano");
    if (es(GradosLt)) return QStringLiteral(" Introducir los Grados de la Latitud. No utilizar los signos '-' ó '+'");
    if (es(MinutosLt))
        return QStringLiteral(" Introducir los Minutos de la Latitud. No utilizar los signos '-' ó '+'");
    if (es(SegundosLt))
        return QStringLiteral(" Introducir los Segundos de la Latitud. No utilizar los signos '-' ó '+'");
    if (es(DireccionNS)) return QStringLiteral(" Introducir 'N' o 'S' .- NORTE o SUR del Ecuador");
    return {};
}

// Handles a key before the box sees it; true means the key has been used up and the box must not
// process it again.
bool FLocator::TeclaCaja(QLineEdit* caja, QKeyEvent* tecla) {
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        QLineEdit* siguiente = nullptr;
        if (QraLocator.indexOf(caja) >= 0) {
            // Enter jumps back and forth between the two locator boxes.
            siguiente = QraLocator(QraLocator.indexOf(caja) == 0 ? 1 : 0);
        } else {
            for (int set = 0; set < 2 && !siguiente; ++set)
                for (int orden = 0; orden < 8; ++orden)
                    if (Coordenada(orden, set) == caja) {
                        // The next box is always taken in the first set and wraps around: after
                        // DireccionNS (7) comes (7 + 1) % 8 = 0, GradosLg.
                        siguiente = Coordenada((orden + 1) % 8, 0);
                        break;
                    }
        }
        if (siguiente) siguiente->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const QString texto = tecla->text();
    // Catches just printable text that changes when capitalised; digits and capitals go on to the
    // box as usual. Ctrl and Alt combinations are let through so that shortcuts keep working.
    if (!caja->isReadOnly() && !texto.isEmpty() && texto.at(0).isPrint() && texto != texto.toUpper() &&
        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // insert behaves like typing: it replaces the selection and respects the box's maximum
        // length, which setText at this point would not do with the caret and selection.
        caja->insert(texto.toUpper());
        return true;
    }
    return false;
}

bool FLocator::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // Separates the entry boxes from the read-only fields, which are line edits too. It is also
    // false for buttons and frames, where the cast gives null.
    const bool esCaja = caja && caja != KmDistancia && caja != Rumbo && caja != MsgBoton;
    switch (evento->type()) {
        case QEvent::KeyPress:
            if (esCaja) return TeclaCaja(caja, static_cast<QKeyEvent*>(evento));
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (!esCaja) break;
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            // Leaving the window (a message box) is not leaving the box.
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) break;
            QPalette p = caja->palette();
            if (evento->type() == QEvent::FocusIn) {
                p.setColor(QPalette::Base, QColor(255, 255, 0));
                // Locator boxes leave the help line as it is when they gain the focus, having no
                // text of their own.
                if (QraLocator.indexOf(caja) < 0) MsgBoton->setText(Ayuda(caja));
            } else {
                p.setColor(QPalette::Base, QColor(255, 255, 255));
                // Leaving a box trims its blanks, except in the seconds boxes; those are still
                // read correctly because LeeNumero trims its own copy. The text is set again only
                // when it changed, as setText also resets the caret and the undo history.
                if (SegundosLg.indexOf(caja) < 0 && SegundosLt.indexOf(caja) < 0) {
                    const QString recortado = caja->text().trimmed();
                    if (recortado != caja->text()) caja->setText(recortado);
                }
            }
            caja->setPalette(p);
            break;
        }
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (esCaja)
                MsgBoton->setText(Ayuda(caja));
            else if (objeto == Calcular)
                MsgBoton->setText(QStringLiteral(" Pulsar para el cálculo del Locator "));
            else if (objeto == Distancia)
                MsgBoton->setText(QStringLiteral(" Pulsar para el cálculo de distancias entre 2 Locators "));
            else if (objeto == Aceptar || objeto == Cancelar || objeto == Salir || objeto == KmDistancia ||
                     objeto == LocatorDesde || objeto == LocatorHasta || objeto == Frame3D1)
                MsgBoton->clear();
            break;
        default:
            break;
    }
    // Focus and mouse events end here after their side effects and go on to the control, so its
    // normal behaviour is kept.
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    // After an error the event counts as handled, so the control does not receive it.
    return true;
}

void FLocator::changeEvent(QEvent* evento) try {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !QApplication::activePopupWidget()) {
        // On becoming active the calculator waits on Calcular, as it opened.
        QWidget* foco = focusWidget();
        // A box that already holds the window's focus keeps it, so returning from another window
        // or a message does not interrupt an entry.
        if (!foco || foco == this) Calcular->setFocus(Qt::ActiveWindowFocusReason);
    }
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::maps
