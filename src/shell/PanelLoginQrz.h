#pragma once

// The QRZ login panel of the main window: user name and password typed in,
// the login asked of the QRZ XML service over TLS on the panel's socket
// TcpCliente, the session key, subscription and XML choice kept in the
// login state of the online look-ups (estaciones::LoginQrz()), and the login
// stored in the one row of LoginQRZ of LibrosRidedir.mdb, so that each start
// logs in again. Password, key and cookie are stored sealed
// (files::sealSecret), never shown or traced; the password box echoes
// nothing and TexPassw shows one "*" per character.

#include <QObject>
#include <QString>
#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSslSocket;
class QTimer;
class QWidget;

namespace bv::shell {

class PanelLoginQrz : public QObject {
    Q_OBJECT
public:
    // Builds the controls inside `panel`; `marcos` are the main window's
    // frames that the entry state disables.
    PanelLoginQrz(QGroupBox* panel, QVector<QWidget*> marcos, QObject* parent = nullptr);
    ~PanelLoginQrz() override;

    // The first press of Iniciar in a run: the table steps, the stored login
    // loaded and, with a user name, the login asked again.
    void ArranqueLogin(const QString& baseLibro);

    void LimpiaDatosLogin();
    bool CargaLoginQrz();
    void GuardaLoginQrz();
    void EnviaLoginQrzXml();
    // LoginQRZ out of the logbook database, where it does not belong.
    static void BorraTablaLoginQrz(const QString& baseLibro);
    // A LoginQRZ of the index without EstadoLoginQRZSubscripcion is dropped.
    static void RenuevaTablaLoginQrz();

    void DarLoginClick();
    void AceptarLoginClick();
    void AyudaLoginClick();
    static QString TextoAyudaLogin();

    // A login exchange is running.
    bool EnCurso() const { return enCurso_; }

    QGroupBox* PanelLogin;
    QLabel* EtiquetaUsuario;
    QLabel* EtiquetaClave;
    QLineEdit* Login;
    QLineEdit* Passw;
    QLineEdit* TexPassw;
    QRadioButton* LoginLibre;
    QRadioButton* LoginCanon;
    QPushButton* AceptarLogin;
    QPushButton* AyudaLogin;
    QPushButton* DarLogin;
    QLabel* LabelLogin;
    QSslSocket* TcpCliente;

signals:
    // A login exchange has ended and its result is shown and stored.
    void loginTerminado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void conecta();
    void alConectar();
    void alRecibir();
    void alCerrar();
    void muestraResultado();
    void terminaIntercambio();
    void sincronizaOpciones();

    QVector<QWidget*> marcos_;
    QTimer* espera_;
    QString respuesta_;
    bool enCurso_ = false;
};

}  // namespace bv::shell
