#include "update/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ftp/Ftp.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "update/AjustesActualizacion.h"

namespace bv::actualizacion {

namespace {

// 8340 × 1404 twips at 15 to the pixel.
constexpr int kAncho = 556;
constexpr int kAlto = 94;

QString sinExe(const char* fichero) {
    QString nombre = QString::fromLatin1(fichero);
    if (nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) nombre.chop(4);
    return nombre;
}

// Where an item's installed file is (or goes): programs beside the programs,
// data files in the program folder.
QString destino(const DescripcionElemento& e) {
    return e.Tipo == TipoElemento::Datos ? files::resolve(QString::fromLatin1(e.Fichero))
                                         : files::resolveIn(files::programsFolder(), sinExe(e.Fichero));
}

// The download file, beside its target so that it is renamed over it in one step.
QString descargaDe(const DescripcionElemento& e) {
    const QString nombre = QString::fromLatin1(e.Nombre) + QStringLiteral("Descarga");
    return e.Tipo == TipoElemento::Datos ? files::resolve(nombre)
                                         : files::resolveIn(files::programsFolder(), nombre);
}

QString primeraLinea(const QString& fichero) {
    QFile f(files::resolve(fichero));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray linea = f.readLine(4096);
    while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
    return QString::fromUtf8(linea).trimmed();
}

// One line ended by CR LF, replacing the whole file, never half-written.
bool escribeVersion(const QString& fichero, const QString& version) {
    QSaveFile f(files::resolve(fichero));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(version.toUtf8() + "\r\n");
    return f.commit();
}

void haceEjecutable(const QString& ruta) {
    QFile f(ruta);
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ReadOwner);
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent), mFTP(std::make_unique<ftp::cFTP>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Verificando nuevas versiones"));
    // A fixed dialog without a close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LabelDescarga = new QLabel(this);
    LabelDescarga->setObjectName(QStringLiteral("LabelDescarga"));
    LabelAviso = new QLabel(QStringLiteral("Hay nuevas versiones de Brivante ¿descargar ahora?"), this);
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    Aceptar = ui::Boton("Aceptar", QStringLiteral("Aceptar"), this);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), this);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 100);
    pb->setValue(0);

    auto* columna = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    columna->addWidget(LabelDescarga);
    fila->addWidget(LabelAviso, 1);
    fila->addWidget(Aceptar);
    fila->addWidget(Cancelar);
    columna->addLayout(fila);
    columna->addWidget(pb);
    // What is hidden keeps its room: the window does not change size as the
    // offer and the progress come and go.
    for (QWidget* w : {static_cast<QWidget*>(LabelAviso), static_cast<QWidget*>(Aceptar),
                       static_cast<QWidget*>(Cancelar), static_cast<QWidget*>(pb)}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
        w->hide();
    }
    setFixedSize(sizeHint().expandedTo(QSize(kAncho, kAlto)));

    connect(Aceptar, &QPushButton::clicked, this, &frmMain::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, &frmMain::CancelarClick);
    connect(mFTP.get(), &ftp::cFTP::FileTransferProgress, this, [this](qint64 actual, qint64 total) {
        if (cuentaProgreso_ && total > 0) pb->setValue(int(std::min<qint64>(100, actual * 100 / total)));
    });
}

frmMain::~frmMain() = default;

bool frmMain::Load(const QString& lineaComando) {
    ui::CentraFormulario(this);
    if (!VerificaIdentidad(lineaComando)) return false;
    LeeVersionesLocales();
    mFTP->SetModeActive();
    mFTP->SetTransferBinary();
    LabelDescarga->setText(QStringLiteral(" Verificando versiones "));
    show();
    raise();
    activateWindow();
    setFocus();
    return true;
}

bool frmMain::VerificaIdentidad(const QString& token) const {
    return comun::TokenArranqueValido(token);
}

void frmMain::LeeVersionesLocales() {
    const auto& tabla = Elementos();
    for (int i = 0; i < NumeroElementos; ++i) {
        const DescripcionElemento& e = tabla[i];
        // A program whose version cannot be read counts 0, like a missing version file.
        const QString version = e.Tipo == TipoElemento::Programa
                                    ? files::fileVersion(destino(e))
                                    : primeraLinea(QString::fromLatin1(e.FicheroVersion));
        elementos_[i].VersionLocal = version.isEmpty() ? QStringLiteral("0") : version;
    }
}

void frmMain::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (activado_) return;
    activado_ = true;
    QTimer::singleShot(0, this, &frmMain::Activacion);
}

void frmMain::closeEvent(QCloseEvent* evento) {
    if (terminado_)
        evento->accept();
    else
        evento->ignore();
}

void frmMain::keyPressEvent(QKeyEvent* evento) {
    if (ui::SinModificadores(evento)) {
        QPushButton* boton = evento->key() == Qt::Key_F12      ? Aceptar
                             : evento->key() == Qt::Key_Escape ? Cancelar
                                                               : nullptr;
        if (boton && boton->isVisible() && boton->isEnabled()) {
            boton->click();
            return;
        }
    }
    QWidget::keyPressEvent(evento);
}

bool frmMain::Ofreciendo() const {
    return Aceptar->isVisible() && !terminado_;
}

void frmMain::Activacion() {
    try {
        if (ConectaServidorFtp() && DescargaListaVersiones()) {
            CierraConexionFtp();
            LeeListaVersiones();
            if (ComparaVersiones()) {
                Aceptar->setFocus();
                return;  // the offer waits for the operator
            }
        }
    } catch (...) {
        // No error reaches the operator: the main program starts as usual.
    }
    ArrancaProgramaPrincipal();
    Termina();
}

bool frmMain::ConectaServidorFtp() {
    const QString servidor = ServidorActualizaciones();
    if (servidor.isEmpty()) return false;
    ui::CursorEspera espera;
    if (!mFTP->OpenConnection(servidor, UsuarioActualizaciones(), ClaveActualizaciones())) return false;
    LabelDescarga->setText(QStringLiteral(" Verificando Versiones "));
    return true;
}

bool frmMain::DescargaListaVersiones() {
    pb->setValue(0);
    pb->show();
    ui::CursorEspera espera;
    const QString lista = QString::fromLatin1(ListaVersiones);
    if (!mFTP->FTPDownloadFile(files::resolve(lista), lista)) return false;
    pb->hide();
    return true;
}

void frmMain::CierraConexionFtp() {
    mFTP->CloseConnection();
}

void frmMain::LeeListaVersiones() {
    QFile lista(files::resolve(QString::fromLatin1(ListaVersiones)));
    if (!lista.open(QIODevice::ReadOnly)) return;
    actualizacion::LeeListaVersiones(lista.read(LongitudMaximaLista), elementos_);
}

bool frmMain::ComparaVersiones() {
    if (!actualizacion::ComparaVersiones(elementos_)) return false;
    LabelAviso->show();
    Aceptar->show();
    Cancelar->show();
    return true;
}

bool frmMain::DescargaFichero(int elemento) {
    const DescripcionElemento& e = Elementos()[elemento];
    const QString nombre = QString::fromLatin1(e.Nombre);
    LabelDescarga->setText(QStringLiteral(" Descargando ") + nombre);
    pb->setValue(0);
    pb->show();
    ui::CursorEspera espera;
    const QString descarga = descargaDe(e);
    // The signature first: without one the item is not fetched at all.
    cuentaProgreso_ = false;
    const bool firma =
        mFTP->FTPDownloadFile(descarga + QStringLiteral(".sig"), nombre + QStringLiteral(".sig"));
    cuentaProgreso_ = true;
    if (!firma) {
        files::removeFile(descarga + QStringLiteral(".sig"));
        return false;
    }
    if (!mFTP->FTPDownloadFile(descarga, nombre)) {
        files::removeFile(descarga + QStringLiteral(".sig"));
        return false;
    }
    pb->hide();
    return true;
}

bool frmMain::Instala(int elemento, const QString& descarga) {
    const DescripcionElemento& e = Elementos()[elemento];
    const QString firma = descarga + QStringLiteral(".sig");
    const bool valida = files::verifySignature(descarga, firma, comun::ClavePublicaVersiones());
    files::removeFile(firma);
    if (!valida) {
        files::removeFile(descarga);
        return false;
    }
    const QString version = elementos_[elemento].VersionServidor;
    if (e.Tipo == TipoElemento::Cliente) {
        // Bv40 puts it in place at its next start.
        haceEjecutable(descarga);
        return escribeVersion(QString::fromLatin1(e.FicheroVersion), version);
    }
    if (e.Tipo == TipoElemento::Programa) haceEjecutable(descarga);
    // One rename over the target: the installed file stays whole until then.
    if (!files::renameFile(descarga, destino(e), true)) {
        files::removeFile(descarga);
        return false;
    }
    if (e.Tipo == TipoElemento::Datos) return escribeVersion(QString::fromLatin1(e.FicheroVersion), version);
    return true;
}

void frmMain::DescargaNuevasVersiones() {
    if (!ConectaServidorFtp()) return;
    for (int i = 0; i < NumeroElementos; ++i) {
        if (!elementos_[i].Nueva) continue;
        // A failed download leaves the installed file as it was and its
        // download file behind; the next items are still fetched.
        if (DescargaFichero(i)) Instala(i, descargaDe(Elementos()[i]));
    }
}

void frmMain::ArrancaProgramaPrincipal(const QString& lineaComando) {
    files::startProgram(QStringLiteral("Bv40.exe"), lineaComando, files::WindowState::Normal);
}

void frmMain::AceptarClick() {
    if (descargando_ || terminado_) return;
    descargando_ = true;
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    try {
        DescargaNuevasVersiones();
    } catch (...) {
        // As any failure: the main program starts.
    }
    ArrancaProgramaPrincipal();
    Termina();
}

void frmMain::CancelarClick() {
    if (descargando_ || terminado_) return;
    ArrancaProgramaPrincipal(QStringLiteral("Comando"));
    Termina();
}

void frmMain::Termina() {
    terminado_ = true;
    mFTP->CloseConnection();
    close();
    emit Terminado();
}

int EjecutaGarzil(QApplication& aplicacion) {
    const QString lineaComando = aplicacion.arguments().mid(1).join(QLatin1Char(' '));
    frmMain ventana;
    QObject::connect(&ventana, &frmMain::Terminado, &aplicacion, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!ventana.Load(lineaComando)) return 0;
    return aplicacion.exec();
}

}  // namespace bv::actualizacion
