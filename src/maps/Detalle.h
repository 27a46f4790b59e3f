#pragma once

// The detail map window "Mapa de Detalle" (Detalle): one sheet of
// GeoMapas.Mdb centred on the point the general maps window asks for, the
// point's subsquare framed with its locator and the station's callsign. A
// left press frames and names the subsquare under the pointer and starts the
// pointer's coordinates read-out; a right drag scrolls the sheet; the arrow
// buttons go to the neighbouring sheets; Imprimir prints the visible map on
// a landscape A4 page.

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "maps/GeoMapas.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::maps {

// The north-west corner (arc-seconds) of the subsquare of a 6-character
// locator in capitals, as ConvierteCoordenadasEnLocator writes it; the
// characters are not checked.
void ConvierteLocatorEnEsquina(const QString& locator, float& longitud, float& latitud);

// The view of the sheet: the whole sheet held in memory, the rectangle from
// the clip origin painted unscaled at the top left.
class RecorteMapa : public QWidget {
    Q_OBJECT
public:
    explicit RecorteMapa(QWidget* parent = nullptr);
    void PonImagen(QImage imagen);
    const QImage& Imagen() const { return imagen_; }
    int AnchoHoja() const { return imagen_.width(); }
    int AltoHoja() const { return imagen_.height(); }
    int ClipX = 0, ClipY = 0;
    // The rectangle painted by the last MuestraVista.
    int ClipWidth = 0, ClipHeight = 0;
    // The picture the view shows (what Imprimir prints).
    QImage Vista() const;

signals:
    void pulsado(QPoint punto, Qt::MouseButton boton);
    void movido(QPoint punto);
    void soltado(QPoint punto, Qt::MouseButton boton);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage imagen_;
};

class Detalle : public QWidget {
    Q_OBJECT
public:
    // `alCerrar` runs when the window closes (it shows GeoMapas again).
    Detalle(DetallePedido pedido, std::function<void()> alCerrar, QWidget* parent = nullptr);
    ~Detalle() override;

    void ActivarBotonesMapas();
    void CalculaEscalasMapa();
    void CentraVistaEnPunto(qint32 longitud, qint32 latitud);
    void MuestraVista();
    void DesplazaVista(qint32 dx, qint32 dy);
    void MarcaCuadriculaPunto(int x, int y, QFrame* marco, QLabel* rotulo);
    void SituaMarcaEstacion(qint32 longitud, qint32 latitud);
    void OcultaMarcaPuntero();

    // Window state, read by the tests.
    QString MapaDetalle() const { return pedido_.MapaDetalle; }
    float Oeste() const { return oeste_; }
    float Este() const { return este_; }
    float Norte() const { return norte_; }
    float Sur() const { return sur_; }
    float EscalaX() const { return escalaX_; }
    float EscalaY() const { return escalaY_; }
    qint32 MarcaLongitud() const { return marcaLg_; }
    qint32 MarcaLatitud() const { return marcaLt_; }
    int ModoBoton() const { return modoBoton_; }

    RecorteMapa* Picture1;
    RecorteMapa* PicClip1;  // the same control: it holds the sheet and shows its clip
    QLabel* LabelCarga;
    QFrame* Shape1;
    QLabel* LabelQraLocatorB;
    QLabel* LabelEstacion;
    QFrame* Shape2;
    QLabel* LabelQraLocatorC;
    QLabel* AyudaBotones;
    QLabel* LOrigen;
    QLineEdit* OrigenLg;
    QLineEdit* OrigenLt;
    QPushButton* Superior;
    QPushButton* Inferior;
    QPushButton* Derecha;
    QPushButton* Izquierda;
    QPushButton* Imprimir;
    QPushButton* Salir;
    QLabel* Label1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Loads sheet MapaDetalle; false (after the message) when it cannot be read.
    bool CargaHoja();
    void Abre();
    void Vecina(QPushButton* boton);
    void Pulsado(QPoint p, Qt::MouseButton boton);
    void Movido(QPoint p);
    void Soltado(QPoint p, Qt::MouseButton boton);

    DetallePedido pedido_;
    std::function<void()> alCerrar_;
    float oeste_ = 0, este_ = 0, norte_ = 0, sur_ = 0;
    float escalaX_ = 1, escalaY_ = 1;
    qint32 marcaLg_ = 700000, marcaLt_ = 700000;
    int modoBoton_ = 0;
    bool arrastrando_ = false;
    int ultimoX_ = 0, ultimoY_ = 0;
    bool abierta_ = false;
};

}  // namespace bv::maps
