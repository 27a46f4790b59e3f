#pragma once

// The main window of Bv40: the welcome panel, the main menu, the start-up
// sequence (Load), the per-activation work (Activate), the own station loaded
// on the way to the menu, the exit entry and the exit rule (the window closes
// only while SalidaPermitida is set).

#include <QWidget>
#include <memory>

#include "platform/ui/ControlArray.h"
#include "shell/EstacionBase.h"
#include "shell/ventana/MenuPrincipal.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace bv::puentes {
class PuenteJTDX;
}

namespace bv::shell {

class PanelLoginQrz;
class ServidorBv40;

class FBv40Rxx : public QWidget {
    Q_OBJECT
public:
    explicit FBv40Rxx(const QString& lineaComando, QWidget* parent = nullptr);
    ~FBv40Rxx() override;

    // The start-up sequence. False when the program ends here: the hand-over
    // to the update client, or working databases that cannot be prepared.
    // From here until the program ends the window serves Bv40's channel.
    bool Load();
    // Runs each time the window is shown again (and at the first show).
    void Activate();
    // Welcome panel <-> main menu.
    void Iniciar();

    // The own station of the current logbook, on the way to the menu.
    void CargaEstacionPrincipal();
    // Starts the audio player once per run; without it the program ends.
    void ArrancaReproductorAudio();
    // The club client, minimised, once per run, when a club server is set.
    void ArrancaClienteClub();
    // The size option of the setting in force; the ticked one into Control.
    void MarcaOpcionTamano();
    void GuardaTantoPorCien();

    // The menu: entries 0 to 8 of each frame; another index does nothing.
    void EjecutaOpcionMenuPrincipal(int indice);
    void EjecutaOpcionMenuUtilidades(int indice);
    void EjecutaOpcionMenuImportar(int indice);
    void MuestraAyudaMenuPrincipal(int indice);
    void MuestraAyudaMenuUtilidades(int indice);
    void MuestraAyudaMenuImportar(int indice);
    void ResaltaOpcionMenuPrincipal(int indice);
    void ResaltaOpcionMenuUtilidades(int indice);
    void ResaltaOpcionMenuImportar(int indice);
    void RestauraColoresMenu();
    // The exit entry: stores the size, renews the installer, cleans up, ends.
    void Salir();

    bool MenuVisible() const { return menuVisible_; }
    bool PrimeraActivacion() const { return primeraActivacion_; }
    bool ReproductorArrancado() const { return reproductorArrancado_; }
    bool ClubArrancado() const { return clubArrancado_; }
    const QString& IndicativoPrevio() const { return indicativoPrevio_; }
    bool DisenoElegido() const { return disenoElegido_; }
    int UltimaOpcion(MarcoMenu marco) const { return ultimaOpcion_[int(marco)]; }

    // Colours of the menu entries.
    static QColor ColorBarraReposo();
    static QColor ColorBarraResaltada();
    static QColor ColorTextoReposo();
    static QColor ColorTextoResaltado();
    static QColor ColorTextoSalir();

    QFrame* FrameSaludo;
    QLabel* Image2;
    QLabel* Logo;
    QLabel* Notifica;
    QLabel* Label28;
    QLabel* AvisoIniciar;
    QLabel* Informa;
    QLabel* Label4;
    QPushButton* IniciarBoton;  // objectName "Iniciar"

    QGroupBox* Frame3D1;  // "Programas"
    QGroupBox* Frame3D2;  // "Utilidades"
    QGroupBox* SSFrame2;  // "Importaciones"
    // Entry i of a frame: the caption LabelN(i) on the bar OpcionN(i).
    ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ui::ControlArray<QLabel> Opcion1{QStringLiteral("Opcion1")};
    ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
    ui::ControlArray<QLabel> Opcion2{QStringLiteral("Opcion2")};
    ui::ControlArray<QLabel> Label3{QStringLiteral("Label3")};
    ui::ControlArray<QLabel> Opcion3{QStringLiteral("Opcion3")};

    QGroupBox* PanelConfiguracion;  // "Tamaño Pantallas Programa"
    QRadioButton* TamanoNormal;     // objectNames "TamañoNormal" and so on
    QRadioButton* TamanoMedio;
    QRadioButton* TamanoGrande;
    QRadioButton* TamanoTotal;
    QRadioButton* TamanoExtendido;
    QLabel* MsgTamano;  // "MsgTamaño"
    QGroupBox* PanelLogin;
    PanelLoginQrz* LoginQrz;  // the QRZ login inside PanelLogin
    QGroupBox* PanelConexionJTDX;
    puentes::PuenteJTDX* PuenteJTDX;  // the JTDX and WSJT-X bridge inside PanelConexionJTDX

    QGroupBox* PanelDiseno;  // "PanelDiseño"
    QRadioButton* TarjetaQSL;
    QRadioButton* TarjetaQslVariosQso;
    QRadioButton* EtiquetaQsl;
    QRadioButton* EtiquetaVariosQso;
    QRadioButton* EtiquetaDirec;
    QLabel* Label5;
    QPushButton* AceptarDiseno;  // "AceptarDiseño"

signals:
    // After each run of Activate (tests and the windows that wait for it).
    void activado();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construyeMenu(QWidget* zona);
    QGroupBox* construyeMarco(MarcoMenu marco, const QString& nombre, ui::ControlArray<QLabel>& titulos,
                              ui::ControlArray<QLabel>& barras);
    void construyePaneles();
    void construyeDiseno();

    ui::ControlArray<QLabel>& titulos(MarcoMenu marco);
    ui::ControlArray<QLabel>& barras(MarcoMenu marco);
    void muestraAyuda(MarcoMenu marco, int indice);
    void resalta(MarcoMenu marco, int indice);
    void apagaResaltados();
    void muestraMarcosMenu(bool visibles);

    bool compruebaBase(UsoLocator locator = UsoLocator::Necesario);
    bool confirmaImportacion();
    void entregaAImportador(int indice, const QString& programa);
    void importaDBase(int version);
    void imprimeEtiquetas(const QString& tipo);
    void abreDiseno();
    void aceptaDiseno();
    bool arrancaPrograma(const QString& programa, const QString& nombre, int estado);
    void terminaPrograma();
    // Tells the damaged databases found and not yet told, after this event.
    void avisaBasesDanadasLuego();
    void pulsaTamano(int valor, bool marcado);

    QString lineaComando_;
    bool primeraActivacion_ = true;
    bool menuVisible_ = false;
    bool reproductorArrancado_ = false;
    bool clubArrancado_ = false;
    bool disenoElegido_ = false;
    bool loginArrancado_ = false;
    QString indicativoPrevio_;
    int ultimaOpcion_[3] = {0, 0, 0};
    QButtonGroup* opcionesTamano_ = nullptr;
    std::unique_ptr<ServidorBv40> servidor_;
};

}  // namespace bv::shell
