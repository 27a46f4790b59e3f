#include "shell/FBv40Rxx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "shell/comun/Ajustes.h"
#include "shell/Arranque.h"
#include "shell/BasesTrabajo.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"

namespace bv::shell {

namespace {

QFrame* marco(const QString& nombre, QWidget* padre) {
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setMinimumSize(220, 260);
    return f;
}

QLabel* etiqueta(const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    return l;
}

}  // namespace

FBv40Rxx::FBv40Rxx(const QString& lineaComando, QWidget* parent)
    : QWidget(parent), lineaComando_(lineaComando) {
    setObjectName(QStringLiteral("FBv40Rxx"));
    setWindowTitle(QStringLiteral("Brivante"));

    Logo = etiqueta(QStringLiteral("Logo"), this);
    Logo->setText(QStringLiteral("BRIVANTE"));
    Logo->setAlignment(Qt::AlignCenter);
    QFont letraLogo = Logo->font();
    letraLogo.setPointSize(letraLogo.pointSize() * 4);
    letraLogo.setBold(true);
    Logo->setFont(letraLogo);

    Label4 = etiqueta(QStringLiteral("Label4"), this);
    Label4->setAlignment(Qt::AlignCenter);

    Notifica = etiqueta(QStringLiteral("Notifica"), this);
    Notifica->setWordWrap(true);
    Label28 = etiqueta(QStringLiteral("Label28"), this);
    Label28->setWordWrap(true);
    Label28->setText(TextoLabel28());

    Frame3D1 = marco(QStringLiteral("Frame3D1"), this);
    Frame3D2 = marco(QStringLiteral("Frame3D2"), this);
    SSFrame2 = marco(QStringLiteral("SSFrame2"), this);
    PanelConfiguracion = marco(QStringLiteral("PanelConfiguracion"), this);
    PanelLogin = marco(QStringLiteral("PanelLogin"), this);
    PanelConexionJTDX = marco(QStringLiteral("PanelConexionJTDX"), this);
    for (QFrame* panel : {PanelConfiguracion, PanelLogin, PanelConexionJTDX}) panel->setMinimumSize(220, 80);

    Informa = etiqueta(QStringLiteral("Informa"), this);
    IniciarBoton = new QPushButton(QStringLiteral("Iniciar"), this);
    IniciarBoton->setObjectName(QStringLiteral("Iniciar"));
    AvisoIniciar = etiqueta(QStringLiteral("AvisoIniciar"), this);
    AvisoIniciar->setText(QStringLiteral("<=== Pulse aquí para comenzar"));

    auto* menu = new QHBoxLayout;
    menu->addWidget(Frame3D1);
    menu->addWidget(Frame3D2);
    menu->addWidget(SSFrame2);
    auto* paneles = new QHBoxLayout;
    paneles->addWidget(PanelConfiguracion);
    paneles->addWidget(PanelLogin);
    paneles->addWidget(PanelConexionJTDX);
    auto* pie = new QHBoxLayout;
    pie->addWidget(IniciarBoton);
    pie->addWidget(AvisoIniciar);
    pie->addWidget(Informa, 1);
    pie->addStretch();

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Logo);
    todo->addWidget(Label4);
    todo->addWidget(Notifica);
    todo->addWidget(Label28);
    todo->addLayout(menu, 1);
    todo->addLayout(paneles);
    todo->addStretch();
    todo->addLayout(pie);

    connect(IniciarBoton, &QPushButton::clicked, this, &FBv40Rxx::Iniciar);

    // The welcome panel until the first Iniciar.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label4, Frame3D1, Frame3D2, SSFrame2, PanelConfiguracion, PanelLogin,
                                         PanelConexionJTDX, Notifica, Label28, Informa})
        w->hide();
    resize(900, 640);
}

FBv40Rxx::~FBv40Rxx() = default;

bool FBv40Rxx::Load() {
    auto& g = Shell();
    if (LanzaClienteActualizacion(lineaComando_, this)) {
        g.SalidaPermitida = true;
        close();
        return false;
    }
    ReemplazaClienteActualizacion(this);
    setWindowTitle(TituloPrincipal());
    g.NumeroQsosRueda = 0;

    if (!SeleccionaBasesLibroActual()) {
        g.SalidaPermitida = true;
        close();
        return false;
    }
    PasosDeCarga();
    CargaTantoPorCien();
    CompruebaCampoVersion2012();
    g.MarcaVersion2012 = 0;

    g.TablasLibroAbiertas.fill(false);
    g.ConfiguradorPendiente = false;
    g.SalidaPermitida = false;
    primeraActivacion_ = true;
    g.RecargaEstacionPendiente = false;
    indicativoPrevio_.clear();
    reproductorArrancado_ = false;

    // The notice separates its paragraphs with carriage returns; a label
    // breaks lines on line feeds.
    Notifica->setText(QString(TextoNotifica()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return true;
}

void FBv40Rxx::Activate() {
    auto& g = Shell();
    files::removeFile(files::resolve(QStringLiteral("Sonido.wav")));

    if (primeraActivacion_) {
        primeraActivacion_ = false;
        Notifica->show();
        Label28->show();
        // The awards-update window comes with the database migrations; until
        // then the version waiting is only noted in VersionDiplomasNueva.
        CompruebaVersionDiplomas();
        if (g.MarcaVersion2012 == 0) PrimerLote();
    } else if (g.RecargaEstacionPendiente) {
        repaint();
        menuVisible_ = false;
        Iniciar();
    } else {
        menuVisible_ = false;
        indicativoPrevio_.clear();
        Iniciar();
    }
    if (g.MarcaVersion2012 == 0) SegundoLote();
    TercerLote();
    g.SalidaPermitida = false;

    if (g.ConfiguradorPendiente) {
        // A downloaded contest configurator runs only with a valid signature.
        const QString configurador = files::resolve(QStringLiteral("BvConfConcurso.exe"));
        const QString clave = Ajuste(QString::fromLatin1(AjusteClavePublicaVersiones), QString());
        if (files::exists(configurador) && !clave.isEmpty() &&
            files::verifySignature(configurador, configurador + QStringLiteral(".sig"), clave))
            files::startExecutable(configurador, {}, files::WindowState::Normal);
        g.ConfiguradorPendiente = false;
    }
    g.NombreCopiaSeguridad = QStringLiteral("BvSegV40");
    emit activado();
}

void FBv40Rxx::Iniciar() {
    auto& g = Shell();
    Informa->hide();
    g.RecargaEstacionPendiente = false;
    if (menuVisible_) {
        Logo->show();
        AvisoIniciar->show();
        for (QWidget* w :
             std::initializer_list<QWidget*>{Label4, Frame3D1, Frame3D2, SSFrame2, Notifica, Label28,
                                             PanelConfiguracion, PanelLogin, PanelConexionJTDX})
            w->hide();
        menuVisible_ = false;
        return;
    }
    Logo->hide();
    AvisoIniciar->hide();
    Notifica->hide();
    Label28->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3D1, Frame3D2, SSFrame2, PanelConfiguracion,
                                                      PanelLogin, PanelConexionJTDX})
        w->show();
    menuVisible_ = true;
}

void FBv40Rxx::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again by the program (a window closed): that is an activation.
    // The window system restoring it is not.
    if (!event->spontaneous()) QMetaObject::invokeMethod(this, &FBv40Rxx::Activate, Qt::QueuedConnection);
}

void FBv40Rxx::closeEvent(QCloseEvent* event) {
    if (!Shell().SalidaPermitida) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void FBv40Rxx::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        IniciarBoton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace bv::shell
