#pragma once

// The main window of Bv40: the welcome panel, the frames of the main menu and
// the start-up sequence (Load), the per-activation work (Activate) and the
// exit rule (the window closes only while SalidaPermitida is set).

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace bv::shell {

class FBv40Rxx : public QWidget {
    Q_OBJECT
public:
    explicit FBv40Rxx(const QString& lineaComando, QWidget* parent = nullptr);
    ~FBv40Rxx() override;

    // The start-up sequence. False when the program ends here: the hand-over
    // to the update client, or working databases that cannot be prepared.
    bool Load();
    // Runs each time the window is shown again (and at the first show).
    void Activate();
    // Welcome panel <-> main menu.
    void Iniciar();

    bool MenuVisible() const { return menuVisible_; }
    bool PrimeraActivacion() const { return primeraActivacion_; }

    QLabel* Logo;
    QLabel* Notifica;
    QLabel* Label28;
    QLabel* AvisoIniciar;
    QLabel* Informa;
    QLabel* Label4;
    QPushButton* IniciarBoton;  // objectName "Iniciar"
    QFrame* Frame3D1;
    QFrame* Frame3D2;
    QFrame* SSFrame2;
    QFrame* PanelConfiguracion;
    QFrame* PanelLogin;
    QFrame* PanelConexionJTDX;

signals:
    // After each run of Activate (tests and the windows that wait for it).
    void activado();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString lineaComando_;
    bool primeraActivacion_ = true;
    bool menuVisible_ = false;
    bool reproductorArrancado_ = false;
    QString indicativoPrevio_;
};

}  // namespace bv::shell
