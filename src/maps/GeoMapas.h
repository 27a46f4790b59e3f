#pragma once

// The general maps window "Mapas Generales" (GeoMapas): one general map of
// Mapas.Mdb with the own station and the correspondent marked by their
// callsigns, the coordinates under the pointer, the locator of a clicked
// point, distance legs with a rubber band, the other maps, and the detail
// maps of a point, the own station or the correspondent.

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace bv::maps {

// What the opening window hands over (positions in arc-seconds, 700000 when
// not known). The correspondent's position is the country's, as filled.
struct EntradaMapas {
    QString FormularioOrigen;
    float LongitudPropia = 700000.0f, LatitudPropia = 700000.0f;
    QString IndicativoMapaBase;
    QString IndicativoCorresponsal;
    QString LocatorCorresponsal;         // received locator of the QSO or line
    QString ProvinciaCorresponsal;       // province of the QSO or line
    QString LocatorFichaCorresponsal;    // locator of the station panel
    QString ProvinciaFichaCorresponsal;  // province of the station panel
    float LongitudCorresponsal = 700000.0f, LatitudCorresponsal = 700000.0f;
    QString RutaMapas;  // folder of GeoMapas.Mdb, ending in "/"; empty: the program folder
};

// The correspondent's position from the hand-off values: the country's,
// then the panel province's capital, the panel locator, the QSO province's
// capital when it differs, the country's again for a portable callsign, and
// the received locator. A locator that does not convert leaves the
// position of the steps before.
void PosicionCorresponsal(const EntradaMapas& e, float& longitud, float& latitud);

// A coordinate as the window writes it: "3º 42' 5'' O".
QString TextoCoordenada(float valor, bool longitud);

// The point the detail map window is asked to show.
struct DetallePedido {
    QString MapaDetalle;  // the sheet of GeoMapas.Mdb
    float LongitudDetalle = 0, LatitudDetalle = 0;
    QString LabelEstacion;  // the callsign under the station frame, empty for a clicked point
    QString RutaBase;       // the detail database
};

// The picture area: the map at its natural size from the top left, and the
// rubber band of a distance leg over it.
class ImagenMapa : public QWidget {
    Q_OBJECT
public:
    explicit ImagenMapa(QWidget* parent = nullptr);
    void PonImagen(const QPixmap& imagen);
    const QPixmap& Imagen() const { return imagen_; }
    void BorraDibujos();
    void Linea(QPointF desde, QPointF hasta);
    bool HayLinea() const { return hayLinea_; }
    QPointF FinLinea() const { return hasta_; }

signals:
    void pulsado(QPointF punto, Qt::MouseButton boton);
    void movido(QPointF punto);
    void soltado(QPointF punto);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap imagen_;
    bool hayLinea_ = false;
    QPointF desde_, hasta_;
};

class GeoMapas : public QWidget {
    Q_OBJECT
public:
    // `alCerrar` runs when the window closes (it shows the opener again).
    GeoMapas(EntradaMapas entrada, std::function<void()> alCerrar, QWidget* parent = nullptr);
    ~GeoMapas() override;

    // The detail map window; without one a detail request says so.
    std::function<void(const DetallePedido&)> AbreDetalle;

    // Window state, read by the tests.
    int Modo() const { return modo_; }
    int FamiliaMapa() const { return familia_; }
    int OpcionNombres() const { return opcionNombres_; }
    QString MapaMostrado() const { return mapaMostrado_; }
    float EscalaX() const { return escalaX_; }
    float EscalaY() const { return escalaY_; }
    float Oeste() const { return oeste_; }
    float Este() const { return este_; }
    float Norte() const { return norte_; }
    float Sur() const { return sur_; }
    float LongitudOrigen() const { return origenLg_; }
    float LatitudOrigen() const { return origenLt_; }
    float LongitudCorresponsalMapa() const { return corrLg_; }
    float LatitudCorresponsalMapa() const { return corrLt_; }
    int AyudaMostrada() const { return ayuda_; }
    static bool Resaltado(const QPushButton* b);

    ImagenMapa* Image1;
    QScrollArea* Area;
    QFrame* PosicionBase;
    QLabel* LabelBase;
    QFrame* PosicionContacto;
    QLabel* LabelContacto;
    QLabel* QraLocator;
    QLabel* Mensaje;
    QLabel* LOrigen;
    QLineEdit* OrigenLg;
    QLineEdit* OrigenLt;
    QLabel* LDestino;
    QLineEdit* DestinoLg;
    QLineEdit* DestinoLt;
    QLabel* LKm;
    QLineEdit* Km;
    QLabel* LRumbo;
    QLineEdit* Rumbo;
    QPushButton* Coordenadas;
    QPushButton* Distancias;
    QGroupBox* OpcionesEA;
    QPushButton* DetallePunto;
    QPushButton* DetalleCorresponsal;
    QPushButton* DetalleBase;
    QGroupBox* OtrosMapas;
    QPushButton* DetalleCeuta;
    QPushButton* DetalleCanarias;
    QGroupBox* Informacion;
    std::array<QRadioButton*, 2> SSOption1;
    QPushButton* Espana;
    QPushButton* Europa;
    QPushButton* Mundo;
    QPushButton* Asia;
    QPushButton* Africa;
    QPushButton* Oceania;
    QPushButton* NAmerica;
    QPushButton* Usa;
    QPushButton* Salir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Construye();
    void MuestraMapa();
    void CalculaEscala();
    void SituarEstaciones(QFrame* marca, QLabel* etiqueta, const QString& indicativo, float lon, float lat);
    void CalculaCoordenadas(QPointF p);
    void CalculaDistancias(QPointF p);
    void Pulsado(QPointF p, Qt::MouseButton boton);
    void InvierteBotones();
    void InicializaBotones();
    void ActivaControles(bool activo);
    void Resalta(QPushButton* b, bool resaltado);
    void BotonMapa(int familia);
    void BotonDetalleBase(bool base);
    void PideDetalle(const QString& mapa, float lon, float lat, const QString& estacion);
    void MuestraFrames();
    void Ayuda(int cual);
    void OcultaAyuda();
    QString RutaGeoMapas() const;

    EntradaMapas e_;
    std::function<void()> alCerrar_;
    float escalaX_ = 1, escalaY_ = 1;
    float oeste_ = 0, este_ = 0, norte_ = 0, sur_ = 0;
    float origenLg_ = 0, origenLt_ = 0, destinoLg_ = 0, destinoLt_ = 0;
    QPointF inicioLinea_;
    int modo_ = 1;
    int ayuda_ = 0;
    int opcionNombres_ = 2;
    int familia_ = 3;
    float corrLg_ = 700000.0f, corrLt_ = 700000.0f;
    QString mapaMostrado_;
};

}  // namespace bv::maps
