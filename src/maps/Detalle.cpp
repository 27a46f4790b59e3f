/*
 * Shows one sheet of a detail map, marks the locator cell of a station or of a clicked point, and
 * lets the user drag the view, print it or step to the adjoining sheet. CargaHoja takes the
 * picture and its bounds from the geo functions and derives the scales; CentraVistaEnPunto or
 * DesplazaVista then picks the corner of the cut, and MuestraVista sizes and repaints it. Sheet
 * coordinates are seconds of arc, and a pair of scales turns them into sheet pixels; subtracting
 * ClipX and ClipY gives view pixels. The marks are child widgets placed in view pixels, so they
 * must be placed again whenever the cut moves.
 */
#include "maps/Detalle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <cmath>
#include <exception>

#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::maps {

namespace {

const QString kNoDisponible = QStringLiteral("Mapa de Detalle no disponible");

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The
// value must fit in 32 bits.
qint32 Redondea(double v) { return qint32(std::nearbyint(v)); }

// '8' gives 8 and 'D' gives 3. Letters must be capitals, since they are counted from 'A'.
int Valor(QChar c) {
    return c.isDigit() ? c.digitValue() : int(c.unicode()) - int('A');
}

}  // namespace

// Gives the north-west corner of a six-character locator, in seconds of arc with east and north
// positive. IN80DK: longitude 8*1200 + 8*120 + 3*5 - 10800 = -225 minutes, or -13500 s; latitude
// 13*600 + 0*60 + 10*2.5 - 5400 = 2425 minutes, or 145500 s, plus 150 s for the top edge, 145650.
void ConvierteLocatorEnEsquina(const QString& locator, float& longitud, float& latitud) {
    // A position past the end of a short locator counts as zero.
    auto c = [&locator](int i) { return i < locator.size() ? Valor(locator.at(i)) : 0; };
    const double minutosLg = c(0) * 1200.0 + c(2) * 120.0 + c(4) * 5.0 - 10800.0;
    const double minutosLt = c(1) * 600.0 + c(3) * 60.0 + c(5) * 2.5 - 5400.0;
    longitud = float(minutosLg * 60.0);
    // The sum yields the cell's south edge; 150 s, the 2.5 minutes of its height, raise it to the
    // north edge, where the frame's top goes.
    latitud = float(minutosLt * 60.0 + 150.0);
}

// ---------------------------------------------------------------------------
// The view

RecorteMapa::RecorteMapa(QWidget* parent) : QWidget(parent) {
    // Moves must arrive with no button held, because the coordinates keep following the pointer
    // after a left click is released.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Resets the cut as well, because the old one belongs to the old sheet. The caller then chooses
// the origin and calls MuestraVista, which gives the cut its size.
void RecorteMapa::PonImagen(QImage imagen) {
    imagen_ = std::move(imagen);
    ClipX = ClipY = ClipWidth = ClipHeight = 0;
    update();
}

// The visible cut at one sheet pixel per image pixel, white where the sheet does not reach. Frames
// and labels are child widgets, so they do not appear in it or on the printed page.
QImage RecorteMapa::Vista() const {
    QImage vista(size(), QImage::Format_RGB32);
    vista.fill(Qt::white);
    QPainter p(&vista);
    p.drawImage(QPoint(0, 0), imagen_, QRect(ClipX, ClipY, ClipWidth, ClipHeight));
    return vista;
}

void RecorteMapa::paintEvent(QPaintEvent*) try {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!imagen_.isNull()) p.drawImage(QPoint(0, 0), imagen_, QRect(ClipX, ClipY, ClipWidth, ClipHeight));
} catch (...) {
    ui::InformaDelError();
}

// The three signals carry positions in view pixels; the window adds ClipX and ClipY to reach sheet
// pixels.
void RecorteMapa::mousePressEvent(QMouseEvent* e) { emit pulsado(e->position().toPoint(), e->button()); }
void RecorteMapa::mouseMoveEvent(QMouseEvent* e) { emit movido(e->position().toPoint()); }
void RecorteMapa::mouseReleaseEvent(QMouseEvent* e) { emit soltado(e->position().toPoint(), e->button()); }

// ---------------------------------------------------------------------------
// Window

Detalle::Detalle(DetallePedido pedido, std::function<void()> alCerrar, QWidget* parent)
    : QWidget(parent), pedido_(std::move(pedido)), alCerrar_(std::move(alCerrar)) {
    setObjectName(QStringLiteral("Detalle"));
    setWindowTitle(QStringLiteral("Mapa de Detalle"));
    // Without tracking, mouseMoveEvent would run only with a button held and the help label would
    // stay on when the pointer leaves the arrow buttons.
    setMouseTracking(true);
    // The form's own layout in pixels (15 twips each); the window scaling
    // grows it like the other large windows.
    resize(820, 660);

    Picture1 = new RecorteMapa(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(8, 8, 803, 554);
    PicClip1 = Picture1;
    ui::Conecta(Picture1, &RecorteMapa::pulsado, this, &Detalle::Pulsado);
    ui::Conecta(Picture1, &RecorteMapa::movido, this, &Detalle::Movido);
    ui::Conecta(Picture1, &RecorteMapa::soltado, this, &Detalle::Soltado);

    auto etiqueta = [this](const char* nombre, const QString& texto) {
        // Child of the map view, so it is placed in view pixels. Being transparent to the mouse,
        // it lets a click on a label reach the map beneath.
        auto* l = new QLabel(texto, Picture1);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    auto marco = [this](const char* nombre) {
        auto* f = new QFrame(Picture1);
        f->setObjectName(QString::fromLatin1(nombre));
        // An outline in a colour the sheet does not use.
        f->setStyleSheet(QStringLiteral("QFrame { border: 2px solid rgb(220, 0, 0); background: transparent; }"));
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->hide();
        return f;
    };
    LabelCarga = etiqueta("LabelCarga", QStringLiteral("CARGANDO MAPA SOLICITADO"));
    LabelCarga->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 160); font-weight: bold; }"));
    LabelCarga->adjustSize();
    LabelCarga->move((Picture1->width() - LabelCarga->width()) / 2, Picture1->height() / 2);
    Shape1 = marco("Shape1");
    Shape2 = marco("Shape2");
    const QString estiloRotulo =
        QStringLiteral("QLabel { color: rgb(220, 0, 0); background: rgb(255, 255, 220); font-weight: bold; }");
    LabelQraLocatorB = etiqueta("LabelQraLocatorB", QString());
    LabelQraLocatorC = etiqueta("LabelQraLocatorC", QString());
    LabelEstacion = etiqueta("LabelEstacion", pedido_.LabelEstacion);
    // These stay hidden until MarcaCuadriculaPunto has a place for them.
    for (QLabel* l : {LabelQraLocatorB, LabelQraLocatorC, LabelEstacion}) {
        l->setStyleSheet(estiloRotulo);
        l->hide();
    }
    AyudaBotones = etiqueta("AyudaBotones",
                            QStringLiteral("Pulsar para obtener la continuación del mapa por la Izquierda, Arriba, "
                                           "Abajo o Derecha"));
    AyudaBotones->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 255, 200); border: 1px solid gray; }"));
    AyudaBotones->adjustSize();
    AyudaBotones->move(Picture1->width() - AyudaBotones->width() - 4, Picture1->height() - AyudaBotones->height() - 4);
    AyudaBotones->hide();

    LOrigen = new QLabel(QStringLiteral("Coordenadas Origen"), this);
    LOrigen->setObjectName(QStringLiteral("LOrigen"));
    LOrigen->setGeometry(8, 570, 150, 20);
    OrigenLg = new QLineEdit(this);
    OrigenLg->setObjectName(QStringLiteral("OrigenLg"));
    OrigenLg->setGeometry(8, 592, 150, 24);
    OrigenLt = new QLineEdit(this);
    OrigenLt->setObjectName(QStringLiteral("OrigenLt"));
    OrigenLt->setGeometry(8, 620, 150, 24);
    for (QLineEdit* e : {OrigenLg, OrigenLt}) {
        e->setReadOnly(true);
        // The filter lets the window see the pointer enter its child controls, events that its own
        // mouse handler does not get.
        e->installEventFilter(this);
    }

    auto boton = [this](const char* nombre, const QString& texto, QStyle::StandardPixmap flecha, int x, int y) {
        QPushButton* b = ui::Boton(nombre, texto, this);
        // SP_CustomBase serves here as the mark for a button without an arrow.
        if (flecha != QStyle::SP_CustomBase) b->setIcon(style()->standardIcon(flecha));
        b->setGeometry(x, y, 100, 28);
        b->installEventFilter(this);
        return b;
    };
    Superior = boton("Superior", QStringLiteral("Arriba"), QStyle::SP_ArrowUp, 280, 572);
    Izquierda = boton("Izquierda", QStringLiteral("Izquierda"), QStyle::SP_ArrowLeft, 175, 604);
    Derecha = boton("Derecha", QStringLiteral("Derecha"), QStyle::SP_ArrowRight, 385, 604);
    Inferior = boton("Inferior", QStringLiteral("Abajo"), QStyle::SP_ArrowDown, 280, 628);
    Imprimir = boton("Imprimir", QStringLiteral("&Imprimir"), QStyle::SP_CustomBase, 600, 572);
    Salir = boton("Salir", QStringLiteral("Salir"), QStyle::SP_CustomBase, 710, 572);
    Label1 = new QLabel(
        QStringLiteral("Pulse el botón Izdo. del ratón para obtener el Locator. Pulse el botón Dcho. para mover el mapa"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(500, 606, 312, 48);

    ui::Conecta(Superior, &QPushButton::clicked, this, [this] { Vecina(Superior); });
    ui::Conecta(Inferior, &QPushButton::clicked, this, [this] { Vecina(Inferior); });
    ui::Conecta(Derecha, &QPushButton::clicked, this, [this] { Vecina(Derecha); });
    ui::Conecta(Izquierda, &QPushButton::clicked, this, [this] { Vecina(Izquierda); });
    ui::Conecta(Imprimir, &QPushButton::clicked, this, [this] {
        // A cancelled print also returns false, so it is told apart from a failure and gets no
        // message.
        if (!report::printImageLandscapeA4(Picture1->Vista(), this) && !report::printCancelled())
            ui::msgBox(QStringLiteral("No se ha podido imprimir el mapa."), ui::Buttons::Ok, ui::Icon::Critical,
                       QStringLiteral("ERROR"), this);
    });
    ui::Conecta(Salir, &QPushButton::clicked, this, &QWidget::close);

    ui::PreparaFormulario(this);
    LabelCarga->show();
}

Detalle::~Detalle() = default;

void Detalle::showEvent(QShowEvent* e) try {
    QWidget::showEvent(e);
    // Show events come again when the window is hidden and shown; the sheet is loaded on the first
    // one only.
    if (abierta_) return;
    abierta_ = true;
    // The loading label is painted before the sheet is read.
    QTimer::singleShot(0, this, ui::MiembroProtegido(this, &Detalle::Abre));
} catch (...) {
    ui::InformaDelError();
}

// The order matters: CargaHoja sets the bounds and scales that centring uses, and the mark is
// placed from the ClipX and ClipY that centring leaves. If the sheet cannot be loaded, the window
// closes and closeEvent still tells the owner.
void Detalle::Abre() {
    if (!CargaHoja()) {
        close();
        return;
    }
    marcaLg_ = Redondea(pedido_.LongitudDetalle);
    marcaLt_ = Redondea(pedido_.LatitudDetalle);
    CentraVistaEnPunto(marcaLg_, marcaLt_);
    MuestraVista();
    SituaMarcaEstacion(marcaLg_, marcaLt_);
}

void Detalle::closeEvent(QCloseEvent* e) try {
    QWidget::closeEvent(e);
    if (alCerrar_) {
        // The callback is taken out of the member before it runs, so it is called once even if it
        // closes the window again. The explicit null is needed because a moved-from std::function
        // has no specified content. If the callback throws, the window stays open and the next
        // close finds nothing to call.
        auto alCerrar = std::move(alCerrar_);
        alCerrar_ = nullptr;
        alCerrar();
    }
} catch (...) {
    e->ignore();
    ui::InformaDelError();
}

// Returns false after its own message. Bounds and picture are held in locals until both prove
// usable, so a failed load leaves the displayed picture, its bounds and its scales as they were.
bool Detalle::CargaHoja() {
    LabelCarga->show();
    // Lets the loading label be painted before the blocking read. User input is held back, so a
    // second press on an arrow cannot start another load inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    float oeste = 0, norte = 0, este = 0, sur = 0;
    QImage hoja;
    try {
        geo::ExtraeImagenMapa(pedido_.RutaBase, pedido_.MapaDetalle, oeste, norte, este, sur);
        hoja.load(files::resolve(QString::fromLatin1(geo::kFicheroMapa)));
    } catch (const std::exception&) {
        hoja = QImage();
    }
    LabelCarga->hide();
    // A sheet without bounds cannot be placed: it is as unreadable as a
    // missing picture.
    if (hoja.isNull() || oeste == este || norte == sur) {
        ui::msgBox(kNoDisponible, ui::Buttons::Ok, ui::Icon::None, QString(), this);
        return false;
    }
    oeste_ = oeste;
    norte_ = norte;
    este_ = este;
    sur_ = sur;
    // The picture goes in before the scales are computed, since they divide its size in pixels by
    // its span in seconds.
    Picture1->PonImagen(std::move(hoja));
    ActivarBotonesMapas();
    CalculaEscalasMapa();
    return true;
}

void Detalle::ActivarBotonesMapas() {
    // A neighbour number of zero means that there is no sheet on that side.
    const geo::HojaDetalle& h = geo::HojaActual();
    Superior->setEnabled(h.MapaSuperior != 0);
    Inferior->setEnabled(h.MapaInferior != 0);
    Derecha->setEnabled(h.MapaDerecha != 0);
    Izquierda->setEnabled(h.MapaIzquierda != 0);
}

// Scales are pixels per second of arc. A sheet 1200 pixels wide that spans 7200 s gives 1/6.
void Detalle::CalculaEscalasMapa() {
    escalaX_ = float(Picture1->AnchoHoja()) / std::fabs(oeste_ - este_);
    escalaY_ = float(Picture1->AltoHoja()) / std::fabs(norte_ - sur_);
    // One six-character locator cell is 300 s wide and 150 s high; at 1/6 pixel per second the
    // frame is 50 pixels wide.
    const int ancho = int(std::nearbyint(300.0 * escalaX_)), alto = int(std::nearbyint(150.0 * escalaY_));
    Shape1->resize(ancho, alto);
    Shape2->resize(ancho, alto);
}

// Sets only the origin of the cut; MuestraVista must follow to size it. A point beyond the right
// or bottom edge leaves the view at the sheet's top-left corner.
void Detalle::CentraVistaEnPunto(qint32 longitud, qint32 latitud) {
    RecorteMapa* v = Picture1;
    v->ClipX = v->ClipY = 0;
    const qint32 x = Redondea((double(longitud) - oeste_) * escalaX_);
    const qint32 y = Redondea((norte_ - double(latitud)) * escalaY_);
    if (x > v->AnchoHoja() || y > v->AltoHoja()) return;
    // Near an edge the view stops at it; a sheet smaller than the view keeps
    // its top-left corner.
    auto origen = [](qint32 centro, int vista, int hoja) {
        // With a view of 800 on a sheet of 2000, centre 1000 gives origin 600, centre 300 gives
        // -100 and so 0, and centre 1800 would end at 2200, so the origin is 1200.
        const qint32 a = Redondea(centro - vista / 2.0), b = Redondea(centro + vista / 2.0);
        if (a < 0) return 0;
        if (b > hoja) return std::max(0, hoja - vista);
        return int(a);
    };
    v->ClipX = origen(x, v->width(), v->AnchoHoja());
    v->ClipY = origen(y, v->height(), v->AltoHoja());
}

void Detalle::MuestraVista() {
    RecorteMapa* v = Picture1;
    // The cut never runs past the sheet: a sheet narrower than the view gives a narrower cut, and
    // the rest of the view stays white.
    v->ClipWidth = std::max(0, std::min(v->width(), v->AnchoHoja() - v->ClipX));
    v->ClipHeight = std::max(0, std::min(v->height(), v->AltoHoja() - v->ClipY));
    v->update();
}

// Positive steps move the sheet right and down, so the origin goes down. From ClipX 30 a step of
// 50 is cut to 30 and stops at 0. A step of (0, 0) just checks the limits again and repaints.
void Detalle::DesplazaVista(qint32 dx, qint32 dy) {
    RecorteMapa* v = Picture1;
    if (v->ClipX - dx < 0) dx = v->ClipX;
    if (v->ClipY - dy < 0) dy = v->ClipY;
    v->ClipX -= dx;
    v->ClipY -= dy;
    // The inner limit is negative when the sheet is smaller than the view; the outer max then
    // keeps the origin at 0.
    v->ClipX = std::max(0, std::min(v->ClipX, v->AnchoHoja() - v->width()));
    v->ClipY = std::max(0, std::min(v->ClipY, v->AltoHoja() - v->height()));
    MuestraVista();
}

// Takes a point in view pixels and frames the whole locator cell that contains it: pixel to
// coordinates, to locator, to the cell's corner and back to pixels. Every point of a cell
// therefore gives the same frame. The frame's size must already be set by CalculaEscalasMapa.
void Detalle::MarcaCuadriculaPunto(int x, int y, QFrame* marco, QLabel* rotulo) {
    const RecorteMapa* v = Picture1;
    const float longitud = float((v->ClipX + x) / double(escalaX_) + oeste_);
    const float latitud = float(norte_ - (v->ClipY + y) / double(escalaY_));
    QString locator;
    geo::ConvierteCoordenadasEnLocator(locator, longitud, latitud);
    rotulo->setText(locator);
    rotulo->adjustSize();
    float esquinaLg = 0, esquinaLt = 0;
    ConvierteLocatorEnEsquina(locator, esquinaLg, esquinaLt);
    const int izquierda = Redondea((double(esquinaLg) - oeste_) * escalaX_ - v->ClipX);
    const int arriba = Redondea((norte_ - double(esquinaLt)) * escalaY_ - v->ClipY);
    marco->move(izquierda, arriba);
    marco->show();
    const int anchoRotulo = rotulo->width(), altoRotulo = rotulo->height();
    // The label starts 25 pixels below the frame's top, centred across it, and the next tests move
    // it when it would leave the view.
    int rotuloArriba = arriba + 25;
    int rotuloIzquierda = izquierda + (marco->width() - anchoRotulo) / 2;
    // Above the view, the label goes to the frame's lower edge, since the 25 cancels out.
    if (rotuloArriba < 0) rotuloArriba = rotuloArriba + marco->height() - 25;
    // In a view 554 high, a frame at 540 that is 90 high puts a 20-pixel label at 565; it moves to
    // 565 - 90 + 35 = 510.
    if (rotuloArriba + altoRotulo > v->height()) rotuloArriba = rotuloArriba - marco->height() + 35;
    // Past the right edge the label goes to the left of the frame. The test after it comes second
    // on purpose: it also catches a label that this move pushed off the left side.
    if (rotuloIzquierda >= 0 && rotuloIzquierda > v->width() - anchoRotulo)
        rotuloIzquierda = izquierda - anchoRotulo - 10;
    if (rotuloIzquierda < 0) rotuloIzquierda = izquierda + marco->width() + 10;
    rotulo->move(rotuloIzquierda, rotuloArriba);
    // Only the station's frame moves the callsign, so marking a clicked point leaves it where it
    // was.
    if (marco == Shape1)
        LabelEstacion->move(rotuloIzquierda, rotuloArriba + altoRotulo + Redondea(10 * escalaY_));
    LabelEstacion->adjustSize();
    // A clicked point has no callsign: no empty label on the map.
    LabelEstacion->setVisible(!LabelEstacion->text().isEmpty());
    rotulo->show();
    rotulo->raise();
}

// Converts to sheet pixels and then to view pixels, so it must be called again after each change
// of the cut.
void Detalle::SituaMarcaEstacion(qint32 longitud, qint32 latitud) {
    const qint32 x = Redondea((double(longitud) - oeste_) * escalaX_);
    const qint32 y = Redondea((norte_ - double(latitud)) * escalaY_);
    MarcaCuadriculaPunto(x - Picture1->ClipX, y - Picture1->ClipY, Shape1, LabelQraLocatorB);
    Picture1->update();
}

void Detalle::OcultaMarcaPuntero() {
    Shape2->hide();
    LabelQraLocatorC->hide();
}

// Finds the adjoining sheet by a point just over the edge, level with the middle of the view: 180
// s beyond the east or west bound, 60 s beyond the north or south one. The new sheet is then
// centred on that point, which brings the view up against the edge just crossed.
void Detalle::Vecina(QPushButton* boton) {
    const RecorteMapa* v = Picture1;
    const float medioLg = float(oeste_ + (v->ClipX + v->width() / 2.0) / escalaX_);
    const float medioLt = float(norte_ - (v->ClipY + v->height() / 2.0) / escalaY_);
    float lg = medioLg, lt = medioLt;
    if (boton == Derecha)
        lg = este_ + 180;
    else if (boton == Izquierda)
        lg = oeste_ - 180;
    else if (boton == Superior)
        lt = norte_ + 60;
    else
        lt = sur_ - 60;
    QString nombre;
    if (!geo::ObtieneZonaMapaDePunto(pedido_.RutaBase, nombre, lg, lt)) {
        ui::msgBox(kNoDisponible, ui::Buttons::Ok, ui::Icon::None, QString(), this);
        return;
    }
    // CargaHoja reads the sheet's name from pedido_, so the name changes before the load and the
    // copy restores it on failure.
    const DetallePedido anterior = pedido_;
    pedido_.MapaDetalle = nombre;
    if (!CargaHoja()) {
        // The sheet that was shown stays, with its view and marks.
        pedido_ = anterior;
        return;
    }
    CentraVistaEnPunto(Redondea(lg), Redondea(lt));
    // 180 degrees are 648000 s, so 700000 is no real coordinate: the station's mark is not carried
    // over to the new sheet.
    marcaLg_ = marcaLt_ = 700000;
    MuestraVista();
    SituaMarcaEstacion(marcaLg_, marcaLt_);
}

// ---------------------------------------------------------------------------
// Pointer

void Detalle::Pulsado(QPoint p, Qt::MouseButton boton) {
    if (boton == Qt::LeftButton) {
        // The mode outlasts the release: after a left click, moves go on showing coordinates until
        // the right button is pressed.
        modoBoton_ = 1;
        Picture1->setCursor(Qt::CrossCursor);
        MarcaCuadriculaPunto(p.x(), p.y(), Shape2, LabelQraLocatorC);
        DesplazaVista(0, 0);
    } else if (boton == Qt::RightButton) {
        Picture1->setCursor(Qt::ClosedHandCursor);
        modoBoton_ = 2;
        arrastrando_ = true;
        ultimoX_ = p.x();
        ultimoY_ = p.y();
    }
}

void Detalle::Movido(QPoint p) {
    if (modoBoton_ == 1) {
        AyudaBotones->hide();
        const double lg = (Picture1->ClipX + p.x()) / double(escalaX_) + oeste_;
        const double lt = norte_ - (Picture1->ClipY + p.y()) / double(escalaY_);
        OrigenLg->setText(TextoCoordenada(float(std::nearbyint(lg)), true));
        OrigenLt->setText(TextoCoordenada(float(std::nearbyint(lt)), false));
    } else if (modoBoton_ == 2) {
        if (arrastrando_) {
            // Each move applies only the step since the last one: from 100 to 130 the origin drops
            // by 30. The last point advances even when the view is stopped at an edge, so the
            // sheet follows at once when the pointer turns back.
            DesplazaVista(p.x() - ultimoX_, p.y() - ultimoY_);
            ultimoX_ = p.x();
            ultimoY_ = p.y();
            SituaMarcaEstacion(marcaLg_, marcaLt_);
        } else {
            AyudaBotones->hide();
        }
    }
}

// Goes by the mode of the last press, not by the button released. The station's mark stays; only
// the clicked point's mark is hidden.
void Detalle::Soltado(QPoint, Qt::MouseButton) {
    Picture1->setCursor(Qt::CrossCursor);
    if (modoBoton_ == 1)
        OcultaMarcaPuntero();
    else if (modoBoton_ == 2)
        arrastrando_ = false;
}

void Detalle::mouseMoveEvent(QMouseEvent* e) try {
    AyudaBotones->hide();
    DesplazaVista(0, 0);
    QWidget::mouseMoveEvent(e);
} catch (...) {
    ui::InformaDelError();
}

bool Detalle::eventFilter(QObject* objeto, QEvent* evento) try {
    // Enter covers controls without mouse tracking, which send moves only while a button is held.
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) {
        if (objeto == Superior || objeto == Inferior || objeto == Derecha || objeto == Izquierda) {
            AyudaBotones->show();
            AyudaBotones->raise();
        } else if (objeto == Salir) {
            AyudaBotones->hide();
        } else if (objeto == OrigenLg) {
            AyudaBotones->hide();
            DesplazaVista(0, 0);
        }
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    // Returning true stops the event here, so the control does not process it after an error.
    return true;
}

}  // namespace bv::maps
