#pragma once

// The award map "Mapa": the open award's countries, province capitals or
// grid squares over one of thirteen maps, coloured not contacted, worked or
// confirmed as the statistics list counts them; the longitude, latitude and
// locator under the pointer; dragging a map larger than the window; the
// locator grid with its square names; printing the picture. Opened by the
// statistics window's Ver Mapas, which it shows again when it closes.

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "awards/mapa/GeometriaMapa.h"
#include "platform/report/WindowPrint.h"

class QCheckBox;
class QPainter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace bv::diplomas {

// What the drawing reads, taken again at every drawing.
struct EntradaMapaDiploma {
    QString Criterio;
    // The statistics list's lines, in list order.
    QStringList Lineas;
    // The main window's lists of the award.
    QStringList ListaPaises, ListaProv, ListaCua;
    // The countries database (path).
    QString BasePaises;
};

// "España" when every entry of the country list begins with "EA" (also
// when it is empty), else "Mundo".
QString EligeMapaInicial(const QStringList& listaPaises);

// The thirteen maps: button, caption, map name.
struct BotonMapa {
    const char* boton;
    const char* titulo;
    const char* mapa;
};
extern const BotonMapa kBotonesMapas[13];

class DLocator : public QWidget {
    Q_OBJECT

public:
    // `estadistica` is shown again when the window closes.
    DLocator(std::function<EntradaMapaDiploma()> entrada, QWidget* estadistica, QWidget* parent = nullptr);
    ~DLocator() override;

    // Scaling, centring, the home position, the initial map; shows itself.
    void Load();

    // Loads map `mapa` (external first, else row `mapa`+"D" of `base`); a map
    // in neither says so and keeps the picture, its drawing and the scales.
    void CargaMapa(const QString& base, const QString& mapa);
    void DibujaMapaEntidades();
    void Imprimir();

    // The picture as shown: the map and the drawing over it.
    QImage Imagen() const;
    const VistaMapa& Vista() const { return vista_; }
    QString MapaActual;
    int MapaLeft = 0, MapaTop = 0;  // pixels

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    friend class PictureMapa;
    void construye();
    void Posicion(QPoint enPicture);
    void InicioArrastre(QPoint enPicture);
    void Arrastre(QPoint enPicture);
    void CambioVerCuadriculas();
    void CambioNombreCuadricula();
    void Progreso(qint64 hechos, qint64 total);

    void DibujaPaises(const EntradaMapaDiploma& e);
    void DibujaProvincias(const EntradaMapaDiploma& e);
    void DibujaCuadriculas(const EntradaMapaDiploma& e);
    void DibujaRejillaCuadriculas();
    void EscribeNombrePais(const QString& nombre, float longitud, float latitud, const QColor& color);
    void DibujaPuntoProvincia(const QString& locator, const QString& nombre, const QColor& color);
    void MarcaCuadricula(const QString& cuadricula, const QColor& color);
    void LimpiaDibujo();
    // Writes `texto` on the drawing with `p`'s font and pen, and keeps it for printing.
    void Escribe(QPainter& p, QPointF base, const QString& texto);

    std::function<EntradaMapaDiploma()> entrada_;
    QWidget* estadistica_;
    VistaMapa vista_;
    QImage mapa_, dibujo_;
    // The names written on the drawing, printed again as text.
    report::ImageTexts textos_;
    int arrastreX_ = 0, arrastreY_ = 0;

    QGroupBox *panelMapas_, *frameProceso_, *leyenda_, *ssFrame2_;
    QLabel *labelProceso_, *latitud_, *longitud_;
    QProgressBar* panelProceso_;
    QLineEdit* text1_;
    QCheckBox *verCuadriculas_, *nombreCuadricula_;
    QPushButton *imprimir_, *volver_;
    QWidget* picture1_;
};

}  // namespace bv::diplomas
