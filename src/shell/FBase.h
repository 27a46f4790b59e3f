#pragma once

// The own station and logbooks window "Estación Base" (FBase), opened by the
// main menu with the main window hidden; closing it shows the main window again.
// It shows the station card of the current logbook (the EstacionBase row, one
// box per field), the logbooks of the installation and the own callsigns of
// the current logbook, and creates, selects and deletes logbooks, adds and
// switches own callsigns and saves the card.

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bv::paises {
struct PaisDxcc;
}

namespace bv::shell {

class FBase : public QWidget {
    Q_OBJECT
public:
    // `principal` is shown again when this window closes.
    explicit FBase(QWidget* principal = nullptr);
    ~FBase() override;

    // Opens the databases of the current logbook, fills card and lists and
    // shows the window.
    void Load();

    // Pending action: "", "NuevoLibro", "Modificar", "Borrar", "NuevoIndicativo",
    // or "Iniciar" while the lists are filled or a list click is served.
    const QString& AccionEnCurso() const { return accionEnCurso_; }
    int CajaActual() const { return cajaActual_; }
    int UltimoCampoEstacion() const { return ultimoCampoEstacion_; }
    const QString& IndicativoMostrado() const { return indicativoMostrado_; }
    bool CajasBloqueadas() const { return bloqueadas_; }

    // Frames.
    QFrame* FrameLibrosRidedir;
    QFrame* FrameIndicativos;
    QFrame* FrameEstaciones;
    QFrame* Frame3D3;
    QFrame* Frame3D2;
    QFrame* Frame3D1;
    QFrame* PanelDxcc;
    QFrame* Frame3D4;
    QListWidget* ListaLibrosRidedir;
    QListWidget* ListaIndicativos;
    // The station card: box i shows field i of EstacionBase.
    ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};
    QRadioButton* HoraUTC;
    QRadioButton* HoraLocal;
    // Country panel.
    QLineEdit* Pais;
    QLineEdit* Prefijo;
    QLineEdit* Area;
    QLineEdit* Continente;
    QLineEdit* Waz;
    QLineEdit* Itu;
    QLineEdit* Latitud;
    QLineEdit* Longitud;
    QLineEdit* DistanciaPais;
    QLineEdit* RumboPais;
    // Commands.
    QPushButton* AltaLibro;
    QPushButton* ModificarLibro;
    QPushButton* BorrarLibro;
    QPushButton* NuevoIndicativo;
    QPushButton* Mapas;
    QPushButton* FinClientes;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* VerMunEst;
    QPushButton* VerPobEst;
    QLabel* MsgBoton;
    QLabel* LabelLibroActual;

    static constexpr int NumeroCajas = 24;

signals:
    // After each activation (tests wait for it).
    void activado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void construye();
    void activacion();
    bool teclaVentana(QKeyEvent* tecla);
    bool teclaCaja(int caja, QKeyEvent* tecla);
    void recibeFoco(int caja);
    void pierdeFoco(int caja);
    void mueveACaja(int caja);
    int cajaArriba(int desde) const;
    int cajaAbajo(int desde) const;
    void pulsa(QPushButton* boton);

    // Window routines.
    void CargaFichaEstacionBase();
    void MuestraFichaEstacionBase();
    void MuestraHoraLocal();
    void BorraCajasEstacion();
    void BloqueaCajasEstacion(int modo);
    void ActivaBotonesEdicion();
    void ActivaBotonesReposo();
    void LimpiaDatosPais();
    void MuestraDatosPais();
    void BuscaPais(const QString& indicativo);

    // Button clicks.
    void AltaLibroClick();
    void BorrarLibroClick();
    void ModificarLibroClick();
    void NuevoIndicativoClick();
    void AceptarClick();
    void CancelarClick();
    void FinClientesClick();
    void MapasClick();
    void VerMunEstClick();
    void VerPobEstClick();
    void ListaLibrosClick();
    void ListaIndicativosClick();
    // A click on either list, refused while another action is under way.
    void SeleccionaDesdeLista(void (FBase::*selecciona)());

    // Logbooks.
    bool AbreBasesLibro();
    void CierraBasesLibro();
    void CargaListaLibros();
    void CargaListaIndicativos();
    void SeleccionaLibroRidedir();
    void CargaIndicativoPropio();
    void AsignaBases(const QString& libro, const QString& paises, const QString& diplomas,
                     const QString& concursos);
    void CreaLibroRidedir();
    void BorraLibroRidedir();
    // Own callsigns and the card.
    void AnadeIndicativoPropio();
    void ModificaDatosEstacion();
    void SeleccionaIndicativoPropio();
    bool VerificaFicha(QVector<QString>& valores, bool guardaPosicion);
    QVector<QString> ValoresCajas() const;
    void EscribeCajas(const QVector<QString>& valores);

    // Card events.
    void SaleDeIndicativo();
    void SaleDePoblacion();
    void SaleDeMunicipio();
    void SaleDeCodigoMunicipio();
    void DisplayCamposEstacion(const QVector<QString>& ficha);
    void BorraCamposEstacion();
    void ReglaLocator();
    bool EsEstacionEspanola() const;
    void OlvidaLocalidades();

    db::Recordset* tablaEstacionBase() const;
    bool hayEstacionBase() const;

    QPointer<QWidget> principal_;
    QString accionEnCurso_;
    bool primeraActivacion_ = false;
    int ultimoCampoEstacion_ = NumeroCajas - 1;
    QString indicativoMostrado_;
    int cajaActual_ = 0;
    bool bloqueadas_ = true;
    db::TableDef definicionEstacionBase_;
    // The country of the last look-up of this window.
    bool paisEncontrado_ = false;
    QString dxccPais_, nombrePais_, continentePais_, wazPais_, ituPais_;
    // Whether the chosen town and municipality locators were found for the
    // card now shown (the locator is never rewritten from another card's).
    bool locatorPoblacionDeFicha_ = false;
    bool locatorMunicipioDeFicha_ = false;
};

void AbreFBase(QWidget* principal);

}  // namespace bv::shell
