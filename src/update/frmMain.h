#pragma once

// The update client's only window, "Verificando nuevas versiones": it checks
// the launch token, reads the update server's version list, offers what is
// newer, downloads and puts in place each item whose signature verifies, and
// starts the main program again. Whatever fails ends in that start; a check
// or a download that could not be made is said in the status line for a
// moment before it, never in a box. The operator cannot close the window.

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "update/ElementosActualizables.h"

class QApplication;
class QLabel;
class QProgressBar;
class QPushButton;
class QTemporaryFile;

namespace bv::ftp {
class cFTP;
}

namespace bv::actualizacion {

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load: false (and nothing shown) for a launch token that is not
    // fresh; otherwise reads the installed versions and shows the window,
    // whose first activation then checks the server.
    bool Load(const QString& lineaComando);

    bool VerificaIdentidad(const QString& token) const;
    bool ConectaServidorFtp();
    bool DescargaListaVersiones();
    void CierraConexionFtp();
    void LeeListaVersiones();
    bool ComparaVersiones();
    bool DescargaFichero(int elemento);
    void DescargaNuevasVersiones();
    void ArrancaProgramaPrincipal(const QString& lineaComando = QStringLiteral("comando"));

    const Elementos13& ElementosActualizables() const { return elementos_; }
    ftp::cFTP& FTP() { return *mFTP; }
    bool Ofreciendo() const;
    bool HaTerminado() const { return terminado_; }
    // The status line says what could not be done, before the main program starts.
    bool Avisando() const { return avisando_ && !terminado_; }
    // How long that line stays, for the tests; nullopt: the shipped pause.
    static void setPausaAvisoForTests(std::optional<int> ms);

    QLabel* LabelDescarga;
    QLabel* LabelAviso;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QProgressBar* pb;

signals:
    // The main program has been started; the client ends.
    void Terminado();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Activacion();
    void AceptarClick();
    void CancelarClick();
    void LeeVersionesLocales();
    void Termina();
    void TerminaConAviso(const QString& aviso, const QString& lineaComando = QStringLiteral("comando"));
    void AjustaAltura();
    // Puts the item just downloaded in place when its signature verifies.
    bool Instala(int elemento);

    std::unique_ptr<ftp::cFTP> mFTP;
    Elementos13 elementos_;
    bool activado_ = false;
    bool descargando_ = false;
    bool cuentaProgreso_ = true;
    bool terminado_ = false;
    bool avisando_ = false;
    QString causa_;                                     // why the last check or connection could not be made
    QStringList noInstalados_;                          // items of this run left as they were
    std::unique_ptr<QTemporaryFile> descarga_, firma_;  // the item under way
};

// The program: the window on the command line's token, until it ends.
int EjecutaGarzil(QApplication& aplicacion);

}  // namespace bv::actualizacion
