#include "update/frmMain.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryFile>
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
#include "platform/ui/Manejador.h"
#include "update/AjustesActualizacion.h"
#include "update/Trazas.h"

namespace bv::actualizacion {

namespace {

// 8340 × 1404 twips at 15 to the pixel.
constexpr int kAncho = 556;
constexpr int kAlto = 94;
// How long a line saying what could not be done stays before Bv40 starts.
constexpr int kPausaAvisoMs = 2500;
std::optional<int> pausaAvisoPruebas;
// Downloads under way: hidden names beside their targets, removed unless
// they are put in place whole and verified.
const QString kPrefijoTemporal = QStringLiteral(".bvdescarga-");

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

// Where the new client waits for Bv40 to put it in place.
QString descargaDe(const DescripcionElemento& e) {
    const QString nombre = QString::fromLatin1(e.Nombre) + QStringLiteral("Descarga");
    return e.Tipo == TipoElemento::Datos ? files::resolve(nombre)
                                         : files::resolveIn(files::programsFolder(), nombre);
}

// A temporary file in the folder of `destino`, so that it is renamed over it
// in one step; it goes with the object unless it was renamed first.
std::unique_ptr<QTemporaryFile> temporalJunto(const QString& destino) {
    auto f = std::make_unique<QTemporaryFile>(QFileInfo(destino).absolutePath() + QLatin1Char('/') +
                                              kPrefijoTemporal + QStringLiteral("XXXXXX"));
    if (!f->open()) return nullptr;
    f->close();
    return f;
}

// What an earlier run cut short left behind (a crash, a power cut).
void borraTemporalesViejos(const QString& carpeta) {
    const QDir dir(carpeta);
    for (const QString& n : dir.entryList({kPrefijoTemporal + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(n));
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

// The permission bits of the file `anterior` (what the new file replaces), or
// `porDefecto` without one; a program stays runnable by its owner.
bool ponPermisos(const QString& ruta, const QString& anterior, mode_t porDefecto, bool programa) {
    struct stat info {};
    mode_t modo = ::stat(QFile::encodeName(anterior).constData(), &info) == 0 && S_ISREG(info.st_mode)
                      ? (info.st_mode & 0777)
                      : porDefecto;
    modo |= programa ? (S_IRUSR | S_IWUSR | S_IXUSR) : (S_IRUSR | S_IWUSR);
    return ::chmod(QFile::encodeName(ruta).constData(), modo) == 0;
}

// The server's reply to a refused login starts with its code.
bool loginRechazado(const QString& fallo) {
    return fallo.startsWith(QLatin1String("530"));
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent), mFTP(std::make_unique<ftp::cFTP>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Verificando nuevas versiones"));
    // A fixed dialog without a close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LabelDescarga = new QLabel(this);
    LabelDescarga->setObjectName(QStringLiteral("LabelDescarga"));
    LabelDescarga->setWordWrap(true);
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

    ui::Conecta(Aceptar, &QPushButton::clicked, this, &frmMain::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &frmMain::CancelarClick);
    ui::Conecta(mFTP.get(), &ftp::cFTP::FileTransferProgress, this, [this](qint64 actual, qint64 total) {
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

void frmMain::showEvent(QShowEvent* evento) try {
    QWidget::showEvent(evento);
    if (activado_) return;
    activado_ = true;
    QTimer::singleShot(0, this, ui::MiembroProtegido(this, &frmMain::Activacion));
} catch (...) {
    ui::InformaDelError();
}

void frmMain::closeEvent(QCloseEvent* evento) try {
    if (terminado_)
        evento->accept();
    else
        evento->ignore();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

void frmMain::keyPressEvent(QKeyEvent* evento) try {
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
} catch (...) {
    ui::InformaDelError();
}

bool frmMain::Ofreciendo() const {
    return Aceptar->isVisible() && !terminado_;
}

// Whatever fails ends in the start of the main program; a check that could
// not be made is said in the status line first, never in a box.
void frmMain::Activacion() {
    causa_.clear();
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
        causa_ = QStringLiteral("error inesperado");
    }
    TerminaConAviso(causa_.isEmpty() ? QString()
                                     : QStringLiteral(" No se han comprobado las versiones: ") + causa_ +
                                           QLatin1Char(' '));
}

bool frmMain::ConectaServidorFtp() {
    const QString servidor = ServidorActualizaciones();
    // No server set up: nothing to check, nothing to say.
    if (servidor.isEmpty()) return false;
    ui::CursorEspera espera;
    if (!mFTP->OpenConnection(servidor, UsuarioActualizaciones(), ClaveActualizaciones())) {
        const QString fallo = mFTP->GetLastErrorMessage();
        causa_ = loginRechazado(fallo) ? QStringLiteral("el servidor no acepta el usuario o la contraseña")
                                       : QStringLiteral("no se puede conectar con el servidor ") + servidor;
        qCWarning(lcActualizacion).noquote() << "Conexión con" << servidor << "fallida:" << fallo;
        return false;
    }
    LabelDescarga->setText(QStringLiteral(" Verificando Versiones "));
    return true;
}

bool frmMain::DescargaListaVersiones() {
    pb->setValue(0);
    pb->show();
    ui::CursorEspera espera;
    const QString lista = QString::fromLatin1(ListaVersiones);
    const QString destino = files::resolve(lista);
    // The list in the program folder is replaced only by a whole one.
    auto temporal = temporalJunto(destino);
    if (!temporal) {
        causa_ = QStringLiteral("no se puede escribir en la carpeta del programa");
        qCWarning(lcActualizacion).noquote() << "No se puede escribir en" << files::programFolder();
        return false;
    }
    if (!mFTP->FTPDownloadFile(temporal->fileName(), lista) ||
        !ponPermisos(temporal->fileName(), destino, 0644, false) ||
        !files::renameFile(temporal->fileName(), destino, true)) {
        causa_ = QStringLiteral("el servidor no da la lista de versiones");
        qCWarning(lcActualizacion).noquote()
            << "Lista de versiones no descargada:" << mFTP->GetLastErrorMessage();
        return false;
    }
    pb->hide();
    return true;
}

void frmMain::CierraConexionFtp() {
    mFTP->CloseConnection();
}

void frmMain::LeeListaVersiones() {
    QFile lista(files::resolve(QString::fromLatin1(ListaVersiones)));
    if (!lista.open(QIODevice::ReadOnly)) {
        causa_ = QStringLiteral("no se puede leer la lista de versiones");
        return;
    }
    actualizacion::LeeListaVersiones(lista.read(LongitudMaximaLista), elementos_);
    // A list that names no item is not a list of versions.
    bool alguno = false;
    for (const ElementoActualizable& e : elementos_) alguno = alguno || !e.VersionServidor.isEmpty();
    if (!alguno) {
        causa_ = QStringLiteral("la lista de versiones del servidor no es válida");
        qCWarning(lcActualizacion).noquote() << "La lista de versiones no nombra ningún elemento";
    }
}

bool frmMain::ComparaVersiones() {
    if (!causa_.isEmpty() || !actualizacion::ComparaVersiones(elementos_)) return false;
    // The offer names what it would fetch.
    QStringList nuevas;
    for (int i = 0; i < NumeroElementos; ++i)
        if (elementos_[i].Nueva)
            nuevas << QString::fromLatin1(Elementos()[i].Nombre) + QLatin1Char(' ') +
                          elementos_[i].VersionServidor;
    LabelDescarga->setText(QStringLiteral(" Nuevas versiones: ") + nuevas.join(QStringLiteral(", ")) +
                           QLatin1Char(' '));
    LabelAviso->show();
    Aceptar->show();
    Cancelar->show();
    AjustaAltura();
    return true;
}

void frmMain::AjustaAltura() {
    layout()->activate();
    const int alto = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                   : layout()->totalSizeHint().height();
    if (alto > height()) {
        setFixedSize(width(), alto);
        ui::CentraFormulario(this);
    }
}

bool frmMain::DescargaFichero(int elemento) {
    const DescripcionElemento& e = Elementos()[elemento];
    const QString nombre = QString::fromLatin1(e.Nombre);
    LabelDescarga->setText(QStringLiteral(" Descargando ") + nombre);
    pb->setValue(0);
    pb->show();
    ui::CursorEspera espera;
    // Both under temporary names beside the target: a cut or refused item
    // leaves nothing behind.
    const QString junto = e.Tipo == TipoElemento::Cliente ? descargaDe(e) : destino(e);
    descarga_ = temporalJunto(junto);
    firma_ = temporalJunto(junto);
    if (!descarga_ || !firma_) {
        descarga_.reset();
        firma_.reset();
        return false;
    }
    // The signature first: without one the item is not fetched at all.
    cuentaProgreso_ = false;
    const bool firma = mFTP->FTPDownloadFile(firma_->fileName(), nombre + QStringLiteral(".sig"));
    cuentaProgreso_ = true;
    if (!firma || !mFTP->FTPDownloadFile(descarga_->fileName(), nombre)) {
        qCWarning(lcActualizacion).noquote() << nombre << "no descargado:" << mFTP->GetLastErrorMessage();
        descarga_.reset();
        firma_.reset();
        return false;
    }
    pb->hide();
    return true;
}

bool frmMain::Instala(int elemento) {
    const DescripcionElemento& e = Elementos()[elemento];
    const auto fuera = qScopeGuard([this] {
        descarga_.reset();
        firma_.reset();
    });
    if (!descarga_ || !firma_) return false;
    const QString descarga = descarga_->fileName();
    if (!files::verifySignature(descarga, firma_->fileName(), comun::ClavePublicaVersiones())) {
        qCWarning(lcActualizacion).noquote() << e.Nombre << "rechazado: la firma no corresponde";
        return false;
    }
    const QString version = elementos_[elemento].VersionServidor;
    const bool programa = e.Tipo != TipoElemento::Datos;
    // Where it goes, and whose permission bits it takes: a program those of
    // the one it replaces (the client those of the running one).
    const QString lugar = e.Tipo == TipoElemento::Cliente ? descargaDe(e) : destino(e);
    const QString anterior = e.Tipo == TipoElemento::Cliente
                                 ? files::resolveIn(files::programsFolder(), sinExe(e.Fichero))
                                 : lugar;
    if (!ponPermisos(descarga, anterior, programa ? 0755 : 0644, programa)) return false;
    // One rename over the target: the installed file stays whole until then.
    if (!files::renameFile(descarga, lugar, true)) {
        qCWarning(lcActualizacion).noquote() << e.Nombre << "no se ha podido poner en" << lugar;
        return false;
    }
    if (e.Tipo == TipoElemento::Programa) return true;
    return escribeVersion(QString::fromLatin1(e.FicheroVersion), version);
}

void frmMain::DescargaNuevasVersiones() {
    causa_.clear();
    noInstalados_.clear();
    if (!ConectaServidorFtp()) return;
    borraTemporalesViejos(files::programFolder());
    borraTemporalesViejos(files::programsFolder());
    for (int i = 0; i < NumeroElementos; ++i) {
        if (!elementos_[i].Nueva) continue;
        // A failed item leaves its installed file as it was; the next items
        // are still fetched.
        if (!DescargaFichero(i) || !Instala(i)) noInstalados_ << QString::fromLatin1(Elementos()[i].Nombre);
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
    QString aviso;
    try {
        DescargaNuevasVersiones();
        if (!causa_.isEmpty())
            aviso = QStringLiteral(" No se ha descargado nada: ") + causa_ + QLatin1Char(' ');
        else if (!noInstalados_.isEmpty())
            aviso = QStringLiteral(" No se ha podido actualizar: ") +
                    noInstalados_.join(QStringLiteral(", ")) + QLatin1Char(' ');
    } catch (...) {
        aviso = QStringLiteral(" La actualización no ha terminado: error inesperado ");
    }
    TerminaConAviso(aviso);
}

void frmMain::CancelarClick() {
    if (descargando_ || terminado_) return;
    ArrancaProgramaPrincipal(QStringLiteral("Comando"));
    Termina();
}

void frmMain::TerminaConAviso(const QString& aviso, const QString& lineaComando) {
    if (aviso.isEmpty()) {
        ArrancaProgramaPrincipal(lineaComando);
        Termina();
        return;
    }
    qCWarning(lcActualizacion).noquote() << aviso.trimmed();
    avisando_ = true;
    pb->hide();
    LabelAviso->hide();
    Aceptar->hide();
    Cancelar->hide();
    LabelDescarga->setText(aviso);
    AjustaAltura();
    QTimer::singleShot(pausaAvisoPruebas.value_or(kPausaAvisoMs), this, ui::Protegido([this, lineaComando] {
        ArrancaProgramaPrincipal(lineaComando);
        Termina();
    }));
}

void frmMain::setPausaAvisoForTests(std::optional<int> ms) {
    pausaAvisoPruebas = ms;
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
    ui::Conecta(&ventana, &frmMain::Terminado, &aplicacion, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!ventana.Load(lineaComando)) return 0;
    return aplicacion.exec();
}

}  // namespace bv::actualizacion
