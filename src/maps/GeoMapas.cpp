/*
 * Shows a general map and turns pointer positions on it into coordinates, locators, distances and
 * requests for a detail map. ImagenMapa draws the picture plus at most one measuring line and
 * passes mouse events on as signals; GeoMapas interprets them according to modo_: 1 reads
 * coordinates, 2 waits for the start of a measurement, 3 measures from it, 4 waits for the point
 * to detail. Positions are floats in arc-seconds, east and north positive. MuestraMapa has to load
 * a picture and its edges before pixels mean anything, since the scale comes from both. A press
 * relies on the coordinates stored by the preceding mouse move.
 */
#include "maps/GeoMapas.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <cmath>
#include <stdexcept>

#include "countries/Indicativo.h"
#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "geo/Provincias.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::maps {

namespace {

// A full circle in arc-seconds, 360 * 3600. Half of it, 648000, is the 180 degree limit that the
// longitude checks below compare against.
constexpr float kVuelta = 1296000.0f;
// The window is measured in pixels: the gaps of the marks' labels.
constexpr int kHuecoEtiqueta = 2;
// Sideways gap between the pointer and the locator label; also used upwards when the label has to
// flip above the pointer.
constexpr int kHuecoLocator = 13;

// Colours 13 and 15 of the 16-colour palette.
const char* const kResaltado = "QPushButton { color: #FF55FF; background: #203050; border: 2px inset #8080a0; }";
const char* const kLlano = "QPushButton { color: #FFFFFF; background: #203050; border: 2px outset #8080a0; }";

// Converts into temporaries so that a locator that fails to convert leaves lon and lat exactly as
// the caller had them. PosicionCorresponsal depends on this to fall back on an earlier position.
bool Convierte(const QString& locator, float& lon, float& lat) {
    float x = 0, y = 0;
    if (!geo::ConvierteLocatorEnCoordenadas(locator, x, y)) return false;
    lon = x;
    lat = y;
    return true;
}

// Keeps the same promise as Convierte: an empty or unknown province returns false and does not
// touch lon or lat.
bool DeProvincia(const QString& provincia, float& lon, float& lat) {
    QString locator;
    return !provincia.isEmpty() && geo::ObtieneLocatorProvincia(provincia, locator) && Convierte(locator, lon, lat);
}

// The index is not range checked: cual must be 0 to 8, the numbers that eventFilter assigns to the
// controls. Entry 0 is the empty text. The array is static, so the returned reference stays valid.
const QString& TextoAyuda(int cual) {
    static const QString textos[] = {
        QString(),
        QStringLiteral("Pulsar para obtener las Coordenadas de un punto desplazando "
                       "el puntero del ratón sobre el Mapa. Haciendo"
                       " CLICK sobre un punto se muestra su CUADRÍCULA"),
        QStringLiteral("Pulsar para medir la distancia entre dos puntos. Hacer "
                       "CLICK sobre el punto ORIGEN y desplazar el "
                       "puntero hasta el punto DESTINO"),
        QStringLiteral("Pulsar para obtener el MAPA de DETALLE de un Punto del Mapa."
                       " Para ello, situar el puntero del ratón sobre el "
                       "punto del que se quiere obtener el detalle y "
                       "hacer CLICK sobre el mismo. "
                       "Se aconseja iniciar la exploración por la Capital de la Provincia"),
        QStringLiteral("Pulsar para obtener el MAPA de DETALLE de la Estación Base"),
        QStringLiteral("Pulsar para obtener el MAPA de DETALLE de la Estación contactada.\n"
                       "La ubicación es EXACTA si se ha facilitado su LOCATOR, en caso contrario, se centrará "
                       "en la CAPITAL de la Provincia. Si no se facilita"
                       " el Locator ni la Provincia, el Mapa se centra en"
                       " el Distrito"),
        QStringLiteral("Pulsar para obtener el Mapa Base de las Islas Canarias"),
        QStringLiteral("Pulsar para obtener el Mapa Base de CEUTA y MELILLA "),
        QStringLiteral("Para seleccionar la presentación de nombres de Capitales o de Estados"),
    };
    return textos[cual];
}

// Row familia - 1 holds the two picture names of a family: the first for opcion 1, the second for
// any other value. Family 8 with option 1 gives "UsaE", with option 2 "UsaC"; rows with the same
// name twice ignore the option. A family outside 1 to 10 gives an empty name, which makes
// MuestraMapa skip the extraction.
QString NombreMapa(int familia, int opcion) {
    static const char* const nombres[][2] = {
        {"España", "España"},     {"EuropaE", "EuropaC"}, {"MundoE", "MundoC"},     {"AsiaE", "AsiaE"},
        {"AfricaE", "AfricaE"},   {"OceaniaE", "OceaniaC"}, {"NorteAE", "NorteAC"}, {"UsaE", "UsaC"},
        {"Canarias", "Canarias"}, {"Plazas", "Plazas"},
    };
    if (familia < 1 || familia > 10) return {};
    return QString::fromUtf8(nombres[familia - 1][opcion == 1 ? 0 : 1]);
}

// True for the maps on which Pulsado shows the whole locator instead of its first four characters.
// The same test decides whether the detail and other-maps frames are offered.
bool SeisCaracteres(int familia) {
    return familia == geo::kFamiliaEspana || familia == geo::kFamiliaCanarias || familia == geo::kFamiliaPlazas;
}

}  // namespace

// Works from the least to the most specific source, each successful step overwriting the one
// before: country, province on file, locator on file, current province, current locator. A source
// that is empty or cannot be converted simply leaves the previous result standing, so the order of
// the steps is the order of precedence.
void PosicionCorresponsal(const EntradaMapas& e, float& longitud, float& latitud) {
    const float paisLg = e.LongitudCorresponsal, paisLt = e.LatitudCorresponsal;
    longitud = paisLg;
    latitud = paisLt;
    QString llamada = e.IndicativoCorresponsal, barra;
    paises::SeparaIndicativoBarra(llamada, barra);
    DeProvincia(e.ProvinciaFichaCorresponsal, longitud, latitud);
    if (!e.LocatorFichaCorresponsal.isEmpty()) Convierte(e.LocatorFichaCorresponsal, longitud, latitud);
    // Looked up only when it differs from the province on file. With equal provinces a second
    // lookup would replace the finer position just taken from the locator on file with the
    // province's own point.
    if (e.ProvinciaFichaCorresponsal != e.ProvinciaCorresponsal)
        DeProvincia(e.ProvinciaCorresponsal, longitud, latitud);
    // When the split of the call sign leaves something in barra, the positions from provinces and
    // from the locator on file are dropped for the country's. This must come before the last step,
    // because a current locator still wins.
    if (!barra.isEmpty()) {
        longitud = paisLg;
        latitud = paisLt;
    }
    if (!e.LocatorCorresponsal.isEmpty()) Convierte(e.LocatorCorresponsal, longitud, latitud);
}

// Works on the absolute value and puts the sign into the letter, with zero counting as E or N. For
// example -13530 as a longitude is 3 * 3600 + 45 * 60 + 30, shown as 3º 45' 30'' O.
QString TextoCoordenada(float valor, bool longitud) {
    const double a = std::fabs(double(valor));
    const qint64 grados = qint64(std::floor(a / 3600.0));
    const qint64 s = qint64(std::nearbyint(a));  // halves to even
    const qint64 minutos = (s % 3600) / 60, segundos = s % 60;
    const QString lado = longitud ? (valor >= 0 ? QStringLiteral(" E") : QStringLiteral(" O"))
                                  : (valor >= 0 ? QStringLiteral(" N") : QStringLiteral(" S"));
    return QStringLiteral("%1º %2' %3''").arg(grados).arg(minutos).arg(segundos) + lado;
}

// ---------------------------------------------------------------------------

ImagenMapa::ImagenMapa(QWidget* parent) : QWidget(parent) {
    // Without tracking Qt sends move events only while a button is held, and the coordinates must
    // follow the free pointer.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

// Takes the size of the picture, so one widget pixel is one picture pixel; CalculaEscala relies on
// that. A null picture keeps the former size and leaves a white area. The measuring line goes too,
// as it belonged to the previous map.
void ImagenMapa::PonImagen(const QPixmap& imagen) {
    imagen_ = imagen;
    hayLinea_ = false;
    if (!imagen.isNull()) setFixedSize(imagen.size());
    update();
}

void ImagenMapa::BorraDibujos() {
    hayLinea_ = false;
    update();
}

// Only one line is kept, so a new one replaces the last. The ends are in widget pixels, not in
// coordinates.
void ImagenMapa::Linea(QPointF desde, QPointF hasta) {
    desde_ = desde;
    hasta_ = hasta;
    hayLinea_ = true;
    update();
}

// Qt does not support exceptions leaving an event handler, so this handler and the mouse ones
// below catch everything and report it here.
void ImagenMapa::paintEvent(QPaintEvent*) try {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!imagen_.isNull()) p.drawPixmap(0, 0, imagen_);
    if (hayLinea_) {
        // White, edged in black so that it shows on the white of the map too.
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(desde_, hasta_);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(desde_, hasta_);
    }
} catch (...) {
    ui::InformaDelError();
}

void ImagenMapa::mousePressEvent(QMouseEvent* e) try {
    emit pulsado(e->position(), e->button());
} catch (...) {
    ui::InformaDelError();
}

void ImagenMapa::mouseMoveEvent(QMouseEvent* e) try {
    emit movido(e->position());
} catch (...) {
    ui::InformaDelError();
}

void ImagenMapa::mouseReleaseEvent(QMouseEvent* e) try {
    emit soltado(e->position());
} catch (...) {
    ui::InformaDelError();
}

// ---------------------------------------------------------------------------

GeoMapas::GeoMapas(EntradaMapas entrada, std::function<void()> alCerrar, QWidget* parent)
    : QWidget(parent), e_(std::move(entrada)), alCerrar_(std::move(alCerrar)) {
    setObjectName(QStringLiteral("GeoMapas"));
    setWindowTitle(QStringLiteral("Mapas Generales"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Everything after this uses the widgets, so they must be built first.
    Construye();

    ui::PreparaControlesFormulario(this);
    ui::AjustaTamanoFormulario(this);
    ui::CentraFormulario(this);
    LabelBase->hide();
    LabelContacto->hide();
    Image1->BorraDibujos();
    PosicionCorresponsal(e_, corrLg_, corrLt_);
    // The frames and the distance controls start as the reset leaves them.
    InicializaBotones();
    modo_ = 1;
    opcionNombres_ = 2;
    // setChecked does not emit clicked, so the handler in Construye does not run and no map is
    // drawn before the family is chosen.
    SSOption1[1]->setChecked(true);
    // Must precede MuestraMapa, which picks the picture by familia_, and must follow
    // PosicionCorresponsal, which fills in the correspondent's position used here.
    geo::EligeMapaParaPuntos(familia_, e_.LongitudPropia, e_.LatitudPropia, corrLg_, corrLt_);
    MuestraMapa();
}

GeoMapas::~GeoMapas() = default;

void GeoMapas::Construye() {
    resize(1000, 640);
    setMouseTracking(true);
    // Mouse tracking and the event filter go together: the filter receives the moves over the
    // button and shows its help text in Mensaje.
    auto boton = [this](const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int w = 120) {
        auto* b = new QPushButton(texto, padre);
        b->setObjectName(nombre);
        b->setGeometry(x, y, w, 28);
        b->setStyleSheet(QString::fromLatin1(kLlano));
        b->setMouseTracking(true);
        b->installEventFilter(this);
        return b;
    };
    auto etiqueta = [this](const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int w = 120) {
        auto* l = new QLabel(texto, padre);
        l->setObjectName(nombre);
        l->setGeometry(x, y, w, 18);
        l->installEventFilter(this);
        return l;
    };
    auto caja = [this](const QString& nombre, QWidget* padre, int x, int y, int w) {
        auto* c = new QLineEdit(padre);
        c->setObjectName(nombre);
        c->setGeometry(x, y, w, 22);
        c->setReadOnly(true);
        c->installEventFilter(this);
        return c;
    };

    Area = new QScrollArea(this);
    Area->setObjectName(QStringLiteral("AreaMapa"));
    Area->setGeometry(8, 8, 724, 484);
    Area->setFrameShape(QFrame::NoFrame);
    Image1 = new ImagenMapa;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(720, 480);
    Image1->installEventFilter(this);
    Area->setWidget(Image1);
    // In mode 3 a move changes the destination and the origin stays fixed; in the other modes it
    // changes the origin. This is why Pulsado can use origenLg_ and origenLt_ as the point under
    // the pointer.
    ui::Conecta(Image1, &ImagenMapa::movido, this, [this](QPointF p) {
        OcultaAyuda();
        if (modo_ == 3)
            CalculaDistancias(p);
        else
            CalculaCoordenadas(p);
    });
    ui::Conecta(Image1, &ImagenMapa::pulsado, this, &GeoMapas::Pulsado);
    // The locator label is visible only while the button is held down.
    ui::Conecta(Image1, &ImagenMapa::soltado, this, [this](QPointF) { QraLocator->hide(); });

    auto marca = [this](const QString& nombre, const char* color) {
        auto* f = new QFrame(Image1);
        f->setObjectName(nombre);
        f->setFixedSize(9, 9);
        // A mark is drawn on the map, not a control: the pointer over it is on the map.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(QLatin1String(color)));
        f->hide();
        return f;
    };
    // The labels are children of the image, like the marks, so they scroll with the map and are
    // placed in its pixels.
    auto rotulo = [this](const QString& nombre) {
        auto* l = new QLabel(Image1);
        l->setObjectName(nombre);
        l->setStyleSheet(QStringLiteral("background: #FFFFC0; color: black; border: 1px solid black; padding: 0 2px;"));
        l->hide();
        return l;
    };
    PosicionBase = marca(QStringLiteral("PosicionBase"), "#E00000");
    LabelBase = rotulo(QStringLiteral("LabelBase"));
    PosicionContacto = marca(QStringLiteral("PosicionContacto"), "#00A000");
    LabelContacto = rotulo(QStringLiteral("LabelContacto"));
    QraLocator = rotulo(QStringLiteral("QraLocator"));

    Coordenadas = boton(QStringLiteral("Coordenadas"), QStringLiteral("C&oordenadas"), this, 744, 8);
    Distancias = boton(QStringLiteral("Distancias"), QStringLiteral("&Distancia"), this, 870, 8);
    Espana = boton(QStringLiteral("España"), QStringLiteral("Espa&ña"), this, 744, 44);
    Europa = boton(QStringLiteral("Europa"), QStringLiteral("&Europa"), this, 870, 44);
    Mundo = boton(QStringLiteral("Mundo"), QStringLiteral("&Mundo"), this, 744, 78);
    Asia = boton(QStringLiteral("Asia"), QStringLiteral("&Asia"), this, 870, 78);
    Africa = boton(QStringLiteral("Africa"), QStringLiteral("A&frica"), this, 744, 112);
    Oceania = boton(QStringLiteral("Oceania"), QStringLiteral("&Pácifico S."), this, 870, 112);
    NAmerica = boton(QStringLiteral("NAmerica"), QStringLiteral("&N.America"), this, 744, 146);
    Usa = boton(QStringLiteral("Usa"), QStringLiteral("&USA"), this, 870, 146);

    // These boxes occupy the same place as the map buttons from Espana to Usa. ActivaControles
    // shows one group or the other, never both.
    LDestino = etiqueta(QStringLiteral("LDestino"), QStringLiteral("Coordenadas Destino"), this, 744, 44, 246);
    DestinoLg = caja(QStringLiteral("DestinoLg"), this, 744, 62, 246);
    DestinoLt = caja(QStringLiteral("DestinoLt"), this, 744, 88, 246);
    LKm = etiqueta(QStringLiteral("LKm"), QStringLiteral("KM."), this, 744, 118, 40);
    Km = caja(QStringLiteral("Km"), this, 786, 116, 84);
    LRumbo = etiqueta(QStringLiteral("LRumbo"), QStringLiteral("Rumbo"), this, 878, 118, 44);
    Rumbo = caja(QStringLiteral("Rumbo"), this, 926, 116, 64);

    for (int i = 0; i < 2; ++i) {
        SSOption1[i] = new QRadioButton(i == 0 ? QStringLiteral("Estados") : QStringLiteral("Capitales"), this);
        SSOption1[i]->setObjectName(QStringLiteral("SSOption1_%1").arg(i));
        SSOption1[i]->setGeometry(744 + 126 * i, 184, 120, 22);
        SSOption1[i]->setMouseTracking(true);
        SSOption1[i]->installEventFilter(this);
        ui::Conecta(SSOption1[i], &QRadioButton::clicked, this, [this, i] {
            // Button 0 stands for option 1 and button 1 for option 2, the values NombreMapa
            // expects.
            opcionNombres_ = i == 0 ? 1 : 2;
            MuestraMapa();
        });
    }

    LOrigen = etiqueta(QStringLiteral("LOrigen"), QStringLiteral("Coordenadas Origen"), this, 744, 214, 246);
    OrigenLg = caja(QStringLiteral("OrigenLg"), this, 744, 232, 246);
    OrigenLt = caja(QStringLiteral("OrigenLt"), this, 744, 258, 246);

    OpcionesEA = new QGroupBox(QStringLiteral("MAPAS DE DETALLE"), this);
    OpcionesEA->setObjectName(QStringLiteral("OpcionesEA"));
    OpcionesEA->setGeometry(744, 290, 246, 124);
    OpcionesEA->setMouseTracking(true);
    OpcionesEA->installEventFilter(this);
    DetallePunto = boton(QStringLiteral("DetallePunto"), QStringLiteral("De un &Punto"), OpcionesEA, 8, 22, 230);
    DetalleCorresponsal =
        boton(QStringLiteral("DetalleCorresponsal"), QStringLiteral("Del  &Corresponsal"), OpcionesEA, 8, 56, 230);
    DetalleBase = boton(QStringLiteral("DetalleBase"), QStringLiteral("De la Estación &Base"), OpcionesEA, 8, 90, 230);

    OtrosMapas = new QGroupBox(QStringLiteral("OTROS MAPAS"), this);
    OtrosMapas->setObjectName(QStringLiteral("OtrosMapas"));
    OtrosMapas->setGeometry(744, 420, 246, 90);
    OtrosMapas->setMouseTracking(true);
    OtrosMapas->installEventFilter(this);
    DetalleCeuta = boton(QStringLiteral("DetalleCeuta"), QStringLiteral("Ceuta y Melilla"), OtrosMapas, 8, 22, 230);
    DetalleCanarias =
        boton(QStringLiteral("DetalleCanarias"), QStringLiteral("&ISLAS Canarias"), OtrosMapas, 8, 56, 230);

    Informacion = new QGroupBox(QStringLiteral("INFORMACIÓN"), this);
    Informacion->setObjectName(QStringLiteral("Informacion"));
    Informacion->setGeometry(8, 498, 724, 56);
    auto* info = new QLabel(QStringLiteral("La precisión del LOCATOR  está limitada por la escala del mapa. Para mas "
                                           "precisión obtener el mapa de DETALLE de un PUNTO"),
                            Informacion);
    info->setWordWrap(true);
    info->setGeometry(8, 18, 708, 34);

    Mensaje = new QLabel(this);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    Mensaje->setGeometry(8, 560, 724, 72);
    Mensaje->setWordWrap(true);
    Mensaje->setStyleSheet(QStringLiteral("background: #FFFFC0; color: black; border: 1px solid black; padding: 4px;"));
    Mensaje->hide();

    Salir = boton(QStringLiteral("Salir"), QStringLiteral("Salir"), this, 870, 604);

    ui::Conecta(Coordenadas, &QPushButton::clicked, this, [this] {
        // The reset hides both frames, so they are shown again afterwards on the maps that offer
        // them.
        InicializaBotones();
        if (SeisCaracteres(familia_)) MuestraFrames();
    });
    ui::Conecta(Distancias, &QPushButton::clicked, this, [this] {
        InvierteBotones();
        Resalta(Distancias, true);
        ActivaControles(true);
        DestinoLg->clear();
        DestinoLt->clear();
        Km->clear();
        Rumbo->clear();
        // The next press on the map fixes the origin; until then moves go on updating the origin
        // boxes.
        modo_ = 2;
    });
    ui::Conecta(DetallePunto, &QPushButton::clicked, this, [this] {
        InvierteBotones();
        Resalta(DetallePunto, true);
        ActivaControles(false);
        // The next press on the map asks for the detail of that point. The map buttons come back
        // in case a measurement had replaced them.
        modo_ = 4;
    });
    ui::Conecta(DetalleBase, &QPushButton::clicked, this, [this] { BotonDetalleBase(true); });
    ui::Conecta(DetalleCorresponsal, &QPushButton::clicked, this, [this] { BotonDetalleBase(false); });
    // The numbers must match the row order in NombreMapa, which starts at 1.
    const std::pair<QPushButton*, int> mapas[] = {{Espana, 1}, {Europa, 2}, {Mundo, 3},    {Asia, 4},
                                                  {Africa, 5}, {Oceania, 6}, {NAmerica, 7}, {Usa, 8}};
    // The init-capture gives each handler its own copy of the family number, which outlives the
    // loop and the local array.
    for (const auto& [b, familia] : mapas)
        ui::Conecta(b, &QPushButton::clicked, this, [this, familia = familia] { BotonMapa(familia); });
    ui::Conecta(DetalleCanarias, &QPushButton::clicked, this, [this] { BotonMapa(geo::kFamiliaCanarias); });
    ui::Conecta(DetalleCeuta, &QPushButton::clicked, this, [this] { BotonMapa(geo::kFamiliaPlazas); });
    ui::Conecta(Salir, &QPushButton::clicked, this, &QWidget::close);
}

// A button that never went through Resalta has no such property and reads as false.
bool GeoMapas::Resaltado(const QPushButton* b) {
    return b->property("resaltado").toBool();
}

// The property and the style are changed together, so that Resaltado always agrees with the
// colours on screen.
void GeoMapas::Resalta(QPushButton* b, bool resaltado) {
    b->setProperty("resaltado", resaltado);
    b->setStyleSheet(QString::fromLatin1(resaltado ? kResaltado : kLlano));
}

// The two parts are joined as they are, with no separator added between them.
QString GeoMapas::RutaGeoMapas() const {
    return e_.RutaMapas + QString::fromLatin1(geo::kBaseGeoMapas);
}

// Extracts the picture of the current family and its four edges, loads it, then derives the scale
// and places the stations. A failed extraction or an unreadable picture ends in an empty area with
// no marks, not in an exception for the caller.
void GeoMapas::MuestraMapa() {
    const QString nombre = NombreMapa(familia_, opcionNombres_);
    bool leida = true;
    if (!nombre.isEmpty()) {
        try {
            geo::ExtraeImagenMapa(QString::fromLatin1(geo::kBaseMapas), nombre, oeste_, norte_, este_, sur_);
        } catch (const db::DbError&) {
            leida = false;
        } catch (const std::runtime_error&) {
            leida = false;
        }
        mapaMostrado_ = nombre;
    }
    const QPixmap imagen(files::resolve(QString::fromLatin1(geo::kFicheroMapa)));
    if (!leida || imagen.isNull()) {
        // Without its picture the area stays empty and no station is marked.
        Image1->PonImagen(QPixmap());
        PosicionBase->hide();
        LabelBase->hide();
        PosicionContacto->hide();
        LabelContacto->hide();
        return;
    }
    Image1->PonImagen(imagen);
    // Has to follow PonImagen, which gives Image1 the size this divides by, and precede the marks,
    // which are placed with the new scale.
    CalculaEscala();
    SituarEstaciones(PosicionBase, LabelBase, e_.IndicativoMapaBase, e_.LongitudPropia, e_.LatitudPropia);
    SituarEstaciones(PosicionContacto, LabelContacto, e_.IndicativoCorresponsal, corrLg_, corrLt_);
}

// Arc-seconds per pixel on each axis. A map that crosses the 180 degree meridian has its west edge
// numerically above its east edge, so a full turn is added: from 612000 (170 E) to -612000 (170 O)
// the span is 72000, and 720 pixels give a scale of 100.
void GeoMapas::CalculaEscala() {
    const float tramo = oeste_ < este_ ? este_ - oeste_ : este_ + kVuelta - oeste_;
    escalaX_ = tramo / float(Image1->width());
    escalaY_ = (norte_ - sur_) / float(Image1->height());
}

// Hides mark and label first, so every early return leaves the station off the map. A longitude
// above 648000 is not a position and is not placed.
void GeoMapas::SituarEstaciones(QFrame* marca, QLabel* etiqueta, const QString& indicativo, float lon, float lat) {
    marca->hide();
    etiqueta->hide();
    if (lon > 648000.0f) return;
    // The Spain map needs its own correction before scaling; CalculaCoordenadas applies one in the
    // other direction of the conversion, after scaling.
    if (familia_ == geo::kFamiliaEspana) {
        lon = geo::CorrigePosicionLg(lon);
        lat = geo::CorrigePosicionLt(lat);
    }
    // Offset from the west edge, wrapped when the station lies across the 180 degree meridian.
    // With west edge 612000 and scale 100, longitude -630000 gives 54000, that is pixel 540. A
    // station just west of an ordinary map also wraps, ending far beyond the right edge, where Qt
    // clips it.
    const float desvio = lon >= oeste_ ? lon - oeste_ : lon - oeste_ + kVuelta;
    float x = desvio / escalaX_;
    if (x > 648000.0f) x -= kVuelta;
    const float y = (norte_ - lat) / escalaY_;
    // Centres the mark on the point: with a 9 pixel mark, pixel 540 gives a left edge of 536.
    const int izquierda = int(std::lround(x - marca->width() / 2.0f));
    const int arriba = int(std::lround(y - marca->height() / 2.0f));
    marca->move(izquierda, arriba);
    // A mark that would stick out at the left or top, or one without a call sign, stays hidden.
    if (izquierda < 0 || arriba < 0 || indicativo.isEmpty()) return;
    etiqueta->setText(indicativo);
    etiqueta->adjustSize();
    // The label goes to the left of the mark, so its width must be settled by adjustSize first: a
    // 40 pixel label beside a mark at 536 starts at 494.
    etiqueta->move(izquierda - (etiqueta->width() + kHuecoEtiqueta), arriba);
    etiqueta->show();
    marca->show();
    etiqueta->raise();
    marca->raise();
}

// Turns a pixel into arc-seconds and keeps it as the origin. Latitude falls as y grows, because
// pixel 0 is the north edge.
void GeoMapas::CalculaCoordenadas(QPointF p) {
    float lon = escalaX_ * float(p.x()) + oeste_;
    float lat = norte_ - escalaY_ * float(p.y());
    if (familia_ == geo::kFamiliaEspana) lon = geo::CorrigeLongitud(lon);
    // Brings longitudes past the 180 degree meridian back into range: west edge 612000, scale 100
    // and pixel 540 give 666000, which becomes -630000.
    if (lon > 648000.0f) lon -= kVuelta;
    if (familia_ == geo::kFamiliaEspana) lat = geo::CorrigeLatitud(lat);
    origenLg_ = lon;
    origenLt_ = lat;
    OrigenLg->setText(TextoCoordenada(lon, true));
    OrigenLt->setText(TextoCoordenada(lat, false));
}

// Converts the pixel as CalculaCoordenadas does, but into the destination, and measures from the
// stored origin. It runs on every move in mode 3, so line, distance and bearing follow the
// pointer.
void GeoMapas::CalculaDistancias(QPointF p) {
    Image1->BorraDibujos();
    Image1->Linea(inicioLinea_, p);
    float lon = escalaX_ * float(p.x()) + oeste_;
    float lat = norte_ - escalaY_ * float(p.y());
    if (familia_ == geo::kFamiliaEspana) lon = geo::CorrigeLongitud(lon);
    if (lon > 648000.0f) lon -= kVuelta;
    if (familia_ == geo::kFamiliaEspana) lat = geo::CorrigeLatitud(lat);
    destinoLg_ = lon;
    destinoLt_ = lat;
    DestinoLg->setText(TextoCoordenada(lon, true));
    DestinoLt->setText(TextoCoordenada(lat, false));
    float distancia = 0, rumbo = 0;
    geo::CalculaDistanciaRumbo(origenLg_, origenLt_, destinoLg_, destinoLt_, distancia, rumbo);
    // In this form QString::number writes at most six significant digits, so 512.3456 appears as
    // 512.346.
    Km->setText(QString::number(double(distancia)));
    Rumbo->setText(QString::number(double(rumbo)));
}

// Acts according to modo_ and ignores which mouse button was pressed. The point p only places the
// label or the start of the line; the coordinates come from the last move.
void GeoMapas::Pulsado(QPointF p, Qt::MouseButton) {
    switch (modo_) {
        case 1: {
            QString locator;
            geo::ConvierteCoordenadasEnLocator(locator, origenLg_, origenLt_);
            QraLocator->setText(SeisCaracteres(familia_) ? locator : locator.left(4));
            QraLocator->adjustSize();
            const int x = int(std::lround(p.x())), y = int(std::lround(p.y()));
            int izquierda = x + kHuecoLocator, arriba = y;
            // Flips the label to the other side of the pointer when it would leave the map: on a
            // 720 pixel map, a 50 pixel label at x 700 would end at 763, so it starts at 637.
            if (izquierda + QraLocator->width() > Image1->width()) izquierda = x - (QraLocator->width() + kHuecoLocator);
            if (arriba + QraLocator->height() > Image1->height()) arriba = y - (QraLocator->height() + kHuecoLocator);
            QraLocator->move(izquierda, arriba);
            QraLocator->show();
            QraLocator->raise();
            break;
        }
        case 2:
            // From here on moves no longer touch the origin, which keeps the value it had at this
            // press.
            inicioLinea_ = QPointF(std::round(p.x()), std::round(p.y()));
            modo_ = 3;
            break;
        case 3:
            Image1->BorraDibujos();
            // Chains the legs: the end of this measurement becomes the start of the next and the
            // mode stays 3, so each press begins a new leg.
            origenLg_ = destinoLg_;
            origenLt_ = destinoLt_;
            OrigenLg->setText(DestinoLg->text());
            OrigenLt->setText(DestinoLt->text());
            inicioLinea_ = QPointF(std::round(p.x()), std::round(p.y()));
            break;
        case 4: {
            QString nombre;
            if (geo::ObtieneZonaMapaDePunto(RutaGeoMapas(), nombre, origenLg_, origenLt_)) {
                PideDetalle(nombre, origenLg_, origenLt_, QString());
                // Only a successful request returns to mode 1. When there is no detail map, mode 4
                // stays on and another point can be tried at once.
                InicializaBotones();
                MuestraFrames();
            } else {
                ui::msgBox(QStringLiteral("Mapa de Detalle no disponible"), ui::Buttons::Ok, ui::Icon::None, QString(),
                           this);
            }
            break;
        }
        default:
            break;
    }
}

// The flag chooses both the position and the call sign passed on: the own station when true, the
// correspondent when false. The mode is not changed.
void GeoMapas::BotonDetalleBase(bool base) {
    const float lon = base ? e_.LongitudPropia : corrLg_, lat = base ? e_.LatitudPropia : corrLt_;
    QString nombre;
    if (geo::ObtieneZonaMapaDePunto(RutaGeoMapas(), nombre, lon, lat))
        PideDetalle(nombre, lon, lat, base ? e_.IndicativoMapaBase : e_.IndicativoCorresponsal);
    else
        ui::msgBox(QStringLiteral("Mapa de Detalle no disponible"), ui::Buttons::Ok, ui::Icon::None, QString(), this);
}

void GeoMapas::PideDetalle(const QString& mapa, float lon, float lat, const QString& estacion) {
    DetallePedido d{mapa, lon, lat, estacion, RutaGeoMapas()};
    // AbreDetalle is an optional callback. Without it the user gets a message and this window
    // stays visible.
    if (!AbreDetalle) {
        ui::msgBox(QStringLiteral("La ventana de Mapa de Detalle no está disponible en esta versión."),
                   ui::Buttons::Ok, ui::Icon::Information, QString(), this);
        return;
    }
    // Hides rather than closes: closing would run alCerrar_ and delete the window through
    // WA_DeleteOnClose. Pulsado goes on using this object after the call, so AbreDetalle must not
    // destroy it.
    hide();
    AbreDetalle(d);
}

// Removes the measuring line and the highlight of these buttons. It leaves modo_ alone, so the
// caller must set it.
void GeoMapas::InvierteBotones() {
    Image1->BorraDibujos();
    for (QPushButton* b :
         {Coordenadas, Distancias, DetallePunto, DetalleCorresponsal, DetalleBase, DetalleCanarias, DetalleCeuta})
        Resalta(b, false);
}

// The way back to mode 1 from any other mode. It always hides the two frames, so callers that want
// them must call MuestraFrames afterwards.
void GeoMapas::InicializaBotones() {
    InvierteBotones();
    OtrosMapas->hide();
    OpcionesEA->hide();
    for (QPushButton* b : {Coordenadas, DetalleCorresponsal, DetalleBase, DetalleCanarias, DetalleCeuta})
        Resalta(b, true);
    Resalta(DetallePunto, false);
    ActivaControles(false);
    modo_ = 1;
}

void GeoMapas::ActivaControles(bool activo) {
    // The list type is spelled out because the pointers are of different widget classes and no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{LDestino, DestinoLg, DestinoLt, LKm, Km, LRumbo, Rumbo})
        w->setVisible(activo);
    for (QWidget* w : std::initializer_list<QWidget*>{Espana, Europa, Mundo, Asia, Africa, Oceania, NAmerica, Usa})
        w->setVisible(!activo);
}

void GeoMapas::MuestraFrames() {
    OtrosMapas->show();
    OpcionesEA->show();
}

// Resets first, since a measurement under way refers to the old map. The names option is enabled
// only for families 2 to 8. The family must be stored before MuestraMapa reads it, and the frames
// come last because the reset hid them.
void GeoMapas::BotonMapa(int familia) {
    InicializaBotones();
    const bool opciones = familia >= 2 && familia <= 8;
    SSOption1[0]->setEnabled(opciones);
    SSOption1[1]->setEnabled(opciones);
    familia_ = familia;
    MuestraMapa();
    if (SeisCaracteres(familia)) MuestraFrames();
}

void GeoMapas::Ayuda(int cual) {
    // Mouse moves arrive continuously, so the text is set only when the control under the pointer
    // changes.
    if (ayuda_ == cual) return;
    ayuda_ = cual;
    Mensaje->setText(TextoAyuda(cual));
    Mensaje->show();
    Mensaje->raise();
}

void GeoMapas::OcultaAyuda() {
    Mensaje->hide();
    // Forgetting the number lets the same text appear again when the pointer returns to that
    // control.
    ayuda_ = 0;
}

// Maps the control under the pointer to a help text: above 0 shows it, 0 hides the message, and
// -1, for the remaining controls, leaves it as it is. The event then goes to the base class, so
// the controls still work normally; after an exception, true stops it here.
bool GeoMapas::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) {
        int cual = -1;
        if (objeto == Coordenadas) cual = 1;
        else if (objeto == Distancias) cual = 2;
        else if (objeto == DetallePunto) cual = 3;
        else if (objeto == DetalleBase) cual = 4;
        else if (objeto == DetalleCorresponsal) cual = 5;
        else if (objeto == DetalleCanarias) cual = 6;
        else if (objeto == DetalleCeuta) cual = 7;
        else if (objeto == SSOption1[0] || objeto == SSOption1[1]) cual = 8;
        else if (objeto == Image1 || objeto == OpcionesEA || objeto == OtrosMapas || objeto == LRumbo ||
                 objeto == Rumbo || objeto == Salir)
            cual = 0;
        if (cual > 0) Ayuda(cual);
        else if (cual == 0) OcultaAyuda();
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// Covers the bare parts of the window, which report moves without a button held because Construye
// turned tracking on.
void GeoMapas::mouseMoveEvent(QMouseEvent* e) try {
    OcultaAyuda();
    QWidget::mouseMoveEvent(e);
} catch (...) {
    ui::InformaDelError();
}

void GeoMapas::closeEvent(QCloseEvent* e) try {
    QWidget::closeEvent(e);
    if (alCerrar_) {
        // The callback is moved out and the member cleared before the call, so it runs at most
        // once even if it leads to another close. Clearing is needed because a moved-from
        // std::function has an unspecified value.
        auto alCerrar = std::move(alCerrar_);
        alCerrar_ = nullptr;
        alCerrar();
    }
} catch (...) {
    // Ignoring the event keeps the window open when the callback throws.
    e->ignore();
    ui::InformaDelError();
}

}  // namespace bv::maps
