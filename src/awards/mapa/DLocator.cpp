/*
 * Builds the map window and keeps two images of one size: the map picture and a transparent layer
 * that carries the drawing. Loading a map replaces both together with the scales of the view and
 * forgets the written names; the entities are then drawn again on the empty layer. Painting,
 * printing and Imagen put the layer over the map. Load has to follow construction, because it
 * records the home position that later loads and drags return to. Screen positions become twips at
 * 15 to the pixel before the view turns them into degrees.
 */
#include "awards/mapa/DLocator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <stdexcept>

#include "awards/nucleo/VentanaTwips.h"
#include "awards/nucleo/Diplomas.h"
#include "geo/Mapas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

// The order is the layout: construye puts the first seven in the upper row and gives the place
// after the last to Imprimir. The third text is what CargaMapa receives and may differ from the
// button's name, as "NorteA" does for "NAmerica". The accents are UTF-8, so these texts are read
// with fromUtf8.
const BotonMapa kBotonesMapas[13] = {
    {"Mundo", "&Mundo", "Mundo"},       {"Europa", "&Europa", "Europa"},
    {"España", "Espa&ña", "España"},    {"Canarias", "&Canarias", "Canarias"},
    {"Ceuta", "Ceu&ta", "Ceuta"},       {"Africa", "A&frica", "Africa"},
    {"Asia", "&Asia", "Asia"},          {"NAmerica", "&N.America", "NorteA"},
    {"SurA", "&S.America", "SurA"},     {"Usa", "&USA", "USA"},
    {"Caribe", "Cari&be", "Caribe"},    {"Oriente", "Oriente &P.", "ORIENTE"},
    {"Oceania", "&Oceanía", "Oceania"},
};

// One entry outside "EA" settles it, so a list led by "*" also opens on the world map.
QString EligeMapaInicial(const QStringList& listaPaises) {
    for (const QString& p : listaPaises)
        if (!p.startsWith(QLatin1String("EA"))) return QStringLiteral("Mundo");
    return QStringLiteral("España");
}

namespace {

// The sign is dropped because Posicion adds the letter of the hemisphere: -3.7 gives "3.700",
// shown as "3.700 W".
QString Grados(float v) {
    return QString::number(std::fabs(double(v)), 'f', 3);
}

}  // namespace

// The picture: the map with the drawing over it, the crosshair, the
// readout while the pointer moves and the drag with the left button.
class PictureMapa : public QWidget {
public:
    // Without tracking, Qt reports moves only while a button is held, and the readout would stand
    // still.
    explicit PictureMapa(DLocator* v) : QWidget(v), v_(v) {
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, v_->mapa_);
        p.drawImage(0, 0, v_->dibujo_);
    }
    // An exception must not escape into Qt's event loop, so the handlers of the picture report it
    // here.
    void mousePressEvent(QMouseEvent* e) override try {
        if (e->button() == Qt::LeftButton) v_->InicioArrastre(e->position().toPoint());
    } catch (...) {
        ui::InformaDelError();
    }
    // A move carries no button of its own, so the held buttons are asked. Positions are relative
    // to the picture, which itself moves during a drag; Arrastre allows for that.
    void mouseMoveEvent(QMouseEvent* e) override try {
        if (e->buttons() & Qt::LeftButton)
            v_->Arrastre(e->position().toPoint());
        else
            v_->Posicion(e->position().toPoint());
    } catch (...) {
        ui::InformaDelError();
    }

private:
    DLocator* v_;
};

// The statistics window is only borrowed; it must still exist when this window closes, since
// closeEvent shows it.
DLocator::DLocator(std::function<EntradaMapaDiploma()> entrada, QWidget* estadistica, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      entrada_(std::move(entrada)),
      estadistica_(estadistica) {
    construye();
}

DLocator::~DLocator() = default;

void DLocator::construye() {
    setObjectName(QStringLiteral("DLocator"));
    setWindowTitle(QStringLiteral("Mapa"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(7.8);
    setFont(letra);
    // The designed 12084 x 9060 twips less the border and caption.
    setGeometry(Sitio(0, 0, 11940, 8550));

    // The picture first, so that the band's frames stay above it when it
    // is dragged up under them.
    picture1_ = new PictureMapa(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(Sitio(0, 1440, 11940, 7110));

    // This panel and frameProceso_ take the same rectangle and are shown in turn. The filled
    // background hides the picture when it is dragged up under the band.
    panelMapas_ = Pon<QGroupBox>(this, "PanelMapas", QString(), Sitio(60, 0, 7500, 1410));
    panelMapas_->setAutoFillBackground(true);
    for (int i = 0; i < 14; ++i) {
        // Seven to a row: index 8 falls in column 1 of row 1, at 1140, 600 twips, and index 13,
        // the print button, ends the second row.
        const QRect sitio = Sitio(90 + (i % 7) * 1050, 180 + (i / 7) * 420, 1020, 390);
        QPushButton* b = i < 13
                             ? Pon<QPushButton>(panelMapas_, kBotonesMapas[i].boton,
                                                QString::fromUtf8(kBotonesMapas[i].titulo), sitio)
                             : Pon<QPushButton>(panelMapas_, "Imprimir", QStringLiteral("&Imprimir"), sitio);
        b->setFocusPolicy(Qt::StrongFocus);
        if (i == 13) {
            imprimir_ = b;
            ui::Conecta(b, &QPushButton::clicked, this, &DLocator::Imprimir);
        } else {
            const QString mapa = QString::fromUtf8(kBotonesMapas[i].mapa);
            // Loading leaves the drawing layer empty, so the entities are drawn again right after
            // it. The name is captured by value because the loop's variable is gone when the
            // button is clicked.
            ui::Conecta(b, &QPushButton::clicked, this, [this, mapa] {
                CargaMapa(QString::fromLatin1(geo::kBaseMapas), mapa);
                DibujaMapaEntidades();
            });
        }
    }
    verCuadriculas_ = Pon<QCheckBox>(panelMapas_, "VerCuadriculas", QStringLiteral("Cuadrículas"),
                                     Sitio(120, 1020, 1500, 300));
    nombreCuadricula_ = Pon<QCheckBox>(panelMapas_, "NombreCuadricula", QStringLiteral("Nombre Cua."),
                                       Sitio(1740, 1020, 1500, 300));
    // Names belong to the grid, so this box stays hidden until the grid is switched on.
    nombreCuadricula_->setVisible(false);
    ui::Conecta(verCuadriculas_, &QCheckBox::toggled, this, &DLocator::CambioVerCuadriculas);
    ui::Conecta(nombreCuadricula_, &QCheckBox::toggled, this, &DLocator::CambioNombreCuadricula);

    frameProceso_ = Pon<QGroupBox>(this, "FrameProceso", QString(), Sitio(60, 0, 7500, 1410));
    frameProceso_->setAutoFillBackground(true);
    labelProceso_ =
        Pon<QLabel>(frameProceso_, "LabelProceso", QStringLiteral("Procesando"), Sitio(120, 300, 7260, 420));
    Colores(labelProceso_, QColor(255, 0, 0), Qt::black);
    QFont negrita = labelProceso_->font();
    negrita.setBold(true);
    labelProceso_->setFont(negrita);
    panelProceso_ = Pon<QProgressBar>(frameProceso_, "PanelProceso", QString(), Sitio(120, 840, 7260, 360));
    panelProceso_->setRange(0, 100);
    frameProceso_->setVisible(false);

    leyenda_ = Pon<QGroupBox>(this, "Leyenda", QString(), Sitio(7620, 0, 3300, 1410));
    leyenda_->setAutoFillBackground(true);
    const struct {
        const char* muestra;
        const char* texto;
        QColor color;
    } muestras[] = {{"MuestraTrabajados", "Trabajados", QColor(255, 0, 0)},
                    {"MuestraConfirmados", "Confirmados", QColor(0, 255, 0)},
                    {"MuestraNoContactados", "No contactados", QColor(255, 255, 255)}};
    for (int i = 0; i < 3; ++i) {
        auto* m = Pon<QLabel>(leyenda_, muestras[i].muestra, QString(), Sitio(120, 240 + i * 360, 240, 240));
        Colores(m, Qt::black, muestras[i].color);
        m->setFrameShape(QFrame::Box);
        Pon<QLabel>(leyenda_, "", QString::fromUtf8(muestras[i].texto), Sitio(420, 210 + i * 360, 1320, 300));
    }
    latitud_ = Pon<QLabel>(leyenda_, "Latitud", QString(), Sitio(1800, 210, 1380, 300));
    Colores(latitud_, QColor(0, 255, 0), Qt::black);
    longitud_ = Pon<QLabel>(leyenda_, "Longitud", QString(), Sitio(1800, 570, 1380, 300));
    Colores(longitud_, QColor(0, 255, 0), QColor(64, 64, 64));
    Pon<QLabel>(leyenda_, "LabelLoc", QStringLiteral("LOC."), Sitio(1800, 930, 540, 300));
    text1_ = Pon<QLineEdit>(leyenda_, "Text1", QStringLiteral("MM99MM"), Sitio(2340, 900, 840, 360));
    Colores(text1_, QColor(0, 255, 0), Qt::black);
    text1_->setReadOnly(true);

    ssFrame2_ = Pon<QGroupBox>(this, "SSFrame2", QString(), Sitio(10980, 0, 900, 1410));
    ssFrame2_->setAutoFillBackground(true);
    volver_ = Pon<QPushButton>(ssFrame2_, "Volver", QStringLiteral("Volver"), Sitio(60, 480, 780, 450));
    ui::Conecta(volver_, &QPushButton::clicked, this, &QWidget::close);
}

// The order matters: the window is scaled before its size is fixed and before the picture's place
// is taken as home, and home must be known before CargaMapa moves the picture there. The drawing
// itself comes from the show event.
void DLocator::Load() {
    ui::AjustaTamanoFormularioPasos(this, Diplomas().TantoPorCienVentana);
    ui::CentraFormulario(this);
    setFixedSize(size());
    MapaLeft = picture1_->x();
    MapaTop = picture1_->y();
    CargaMapa(QString::fromLatin1(geo::kBaseMapas),
              EligeMapaInicial(entrada_ ? entrada_().ListaPaises : QStringList()));
    show();
    activateWindow();
    volver_->setFocus();
}

bool DLocator::event(QEvent* evento) try {
    // Drawn at every showing, so a return to it draws over the present picture.
    if (evento->type() == QEvent::Show)
        QTimer::singleShot(0, this, ui::Protegido([this] {
            if (isVisible()) DibujaMapaEntidades();
        }));
    return QWidget::event(evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void DLocator::closeEvent(QCloseEvent* evento) try {
    evento->accept();
    if (estadistica_) estadistica_->show();
} catch (...) {
    // If the statistics window cannot be shown, the close is refused and this window stays open.
    evento->ignore();
    ui::InformaDelError();
}

void DLocator::CargaMapa(const QString& base, const QString& mapa) {
    if (mapa.isEmpty()) return;
    MapaActual = mapa;
    picture1_->move(MapaLeft, MapaTop);
    // The corners are read into a copy, and vista_ changes only once a picture has loaded, so a
    // failed load leaves the scales matching the picture still on view.
    VistaMapa v = vista_;
    QImage imagen;
    QString externa;
    if (ObtieneMapaExterno(mapa, v.MapaLgX1, v.MapaLtY1, v.MapaLgX2, v.MapaLtY2, externa))
        imagen.load(externa);
    if (imagen.isNull()) {
        // No external map, or one whose picture does not read: the database's.
        const QString fila = mapa + QLatin1Char('D');
        bool hay = false;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // A database that fails counts as one without the map: the user gets the message below
        // instead of an error.
        try {
            hay = geo::ExtraeImagenMapa(base, fila, x1, y1, x2, y2);
        } catch (const db::DbError&) {
            hay = false;
        } catch (const std::runtime_error&) {
            hay = false;
        }
        if (hay) hay = imagen.load(files::resolve(QString::fromLatin1(geo::kFicheroMapa)));
        if (!hay) {
            ui::msgBox(QStringLiteral("No se dispone del Mapa de ") + fila, ui::Buttons::Ok, ui::Icon::None,
                       QString(), this);
            return;
        }
        // The database gives its corners in seconds of arc and the view works in degrees: -36000
        // becomes -10. The corners of an external map are used as they come.
        v.MapaLgX1 = x1 / 3600.0f;
        v.MapaLgX2 = x2 / 3600.0f;
        v.MapaLtY1 = y1 / 3600.0f;
        v.MapaLtY2 = y2 / 3600.0f;
    }
    mapa_ = imagen.convertToFormat(QImage::Format_RGB32);
    // The layer must have the map's size, because both are painted from the same origin. The kept
    // names go with the old layer, or they would be printed over the new map.
    dibujo_ = QImage(mapa_.size(), QImage::Format_ARGB32_Premultiplied);
    dibujo_.fill(Qt::transparent);
    textos_.clear();
    picture1_->resize(mapa_.size());
    // The view is scaled in twips: a picture 800 pixels wide counts as 12000.
    v.Escalas(float(mapa_.width()) * 15.0f, float(mapa_.height()) * 15.0f);
    vista_ = v;
    picture1_->update();
}

QImage DLocator::Imagen() const {
    // A deep copy, so that painting the layer on it leaves mapa_ without the drawing.
    QImage imagen = mapa_.copy();
    QPainter p(&imagen);
    p.drawImage(0, 0, dibujo_);
    return imagen;
}

void DLocator::Imprimir() {
    // A print the user cancelled ends quietly; the message is for a real failure.
    if (report::printImageLandscapeA4(Imagen(), this, textos_) || report::printCancelled()) return;
    ui::msgBox(QStringLiteral("No se ha podido imprimir el mapa: no se ha podido abrir la impresora o el fichero."),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
}

void DLocator::Posicion(QPoint enPicture) {
    // Until a map has loaded there are no scales to convert with.
    if (vista_.Vacia()) return;
    const float lg = vista_.Longitud(float(enPicture.x()) * 15.0f);
    const float lt = vista_.Latitud(float(enPicture.y()) * 15.0f);
    // Longitude 0 reads as E, while latitude 0 reads as S. The locator below is computed from
    // seconds, hence the factor 3600.
    longitud_->setText(Grados(lg) + (lg >= 0 ? QStringLiteral(" E") : QStringLiteral(" W")));
    latitud_->setText(Grados(lt) + (lt > 0 ? QStringLiteral(" N") : QStringLiteral(" S")));
    QString locator;
    CalculaQraLocator(locator, lg * 3600.0f, lt * 3600.0f);
    text1_->setText(locator);
}

// The point is kept in the picture's own coordinates and stays fixed for the whole drag: each move
// shifts the picture until that point is under the pointer again.
void DLocator::InicioArrastre(QPoint enPicture) {
    arrastreX_ = enPicture.x();
    arrastreY_ = enPicture.y();
}

void DLocator::Arrastre(QPoint enPicture) {
    // Never right of or below home, never the right or bottom edge inside the window.
    QPoint sitio = picture1_->pos();
    // With the picture at 0, grabbed at 300 and the pointer now at 250, the new left is -50. For a
    // picture 1000 wide in a window of 796 it must stay above -204; a step beyond that is dropped
    // and the old place kept. A picture narrower than the window does not move left at all.
    const int izquierda = sitio.x() - (arrastreX_ - enPicture.x());
    if (izquierda < 0) {
        if (izquierda > width() - picture1_->width()) sitio.setX(izquierda);
    } else {
        sitio.setX(MapaLeft);
    }
    const int arriba = sitio.y() - (arrastreY_ - enPicture.y());
    if (arriba < MapaTop) {
        if (arriba > height() - picture1_->height()) sitio.setY(arriba);
    } else {
        sitio.setY(MapaTop);
    }
    picture1_->move(sitio);
}

void DLocator::CambioVerCuadriculas() {
    if (verCuadriculas_->isChecked()) {
        nombreCuadricula_->setVisible(true);
    } else {
        // Reloading the map is what wipes the grid, since the drawing of squares does not clear
        // the layer itself.
        CargaMapa(QString::fromLatin1(geo::kBaseMapas), MapaActual);
        nombreCuadricula_->setVisible(false);
        // This fires CambioNombreCuadricula, which returns at once because the grid is already
        // unticked; the drawing is done once, below.
        nombreCuadricula_->setChecked(false);
    }
    DibujaMapaEntidades();
}

void DLocator::CambioNombreCuadricula() {
    if (!verCuadriculas_->isChecked()) return;
    // Names can be added over the present drawing, but removing them takes an empty layer.
    if (!nombreCuadricula_->isChecked()) CargaMapa(QString::fromLatin1(geo::kBaseMapas), MapaActual);
    DibujaMapaEntidades();
}

void DLocator::Progreso(qint64 hechos, qint64 total) {
    // An empty total shows as complete and avoids dividing by zero. Multiplying first keeps the
    // fraction: 7 of 18 gives 38.
    panelProceso_->setValue(total > 0 ? int(hechos * 100 / total) : 100);
}

void DLocator::LimpiaDibujo() {
    // Pixels and kept names are cleared together, so that the print matches the screen.
    dibujo_.fill(Qt::transparent);
    textos_.clear();
}

void DLocator::Escribe(QPainter& p, QPointF base, const QString& texto) {
    // The point is the left end of the baseline, so callers add the ascent to the top they want.
    // Font and pen must be set beforehand, as they are stored with the text.
    p.drawText(base, texto);
    textos_.push_back({base, texto, p.font(), p.pen().color()});
}

}  // namespace bv::diplomas
