#include "shell/ventana/FBv40Rxx.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "bridges/PuenteJTDX.h"
#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "comun/avisos/BaseDanada.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Macros.h"
#include "schema/Ampliaciones.h"
#include "schema/LibrosRidedir.h"
#include "schema/Plantillas.h"
#include "shell/ventana/ActDiplo.h"
#include "shell/ventana/Arranque.h"
#include "shell/BasesDanadas.h"
#include "shell/BasesTrabajo.h"
#include "shell/EstacionPrincipal.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"
#include "shell/PanelLoginQrz.h"
#include "shell/ventana/Salida.h"
#include "shell/ServidorBv40.h"
#include "shell/UnidadesCd.h"
#include "stations/Socios.h"

namespace bv::shell {

namespace {

// The designed size of the main window; the size setting grows it from here.
constexpr int AnchoDiseno = 1000;
constexpr int AltoDiseno = 720;

QLabel* etiqueta(const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    return l;
}

QGroupBox* panel(const QString& nombre, const QString& titulo, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(nombre);
    return g;
}

QFont conTamano(QFont letra, double factor, bool negrita) {
    letra.setPointSizeF(letra.pointSizeF() * factor);
    letra.setBold(negrita);
    return letra;
}

// The picture of the welcome panel: a mast radiating under a night sky.
QPixmap dibujaEmblema(int lado) {
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja(2, 2, lado - 4, lado - 4);
    QLinearGradient cielo(caja.topLeft(), caja.bottomLeft());
    cielo.setColorAt(0, QColor(20, 40, 110));
    cielo.setColorAt(1, QColor(60, 110, 190));
    p.setPen(QPen(QColor(10, 25, 70), 2));
    p.setBrush(cielo);
    p.drawEllipse(caja);

    const double cx = lado / 2.0;
    const double cima = lado * 0.30;
    const double base = lado * 0.84;
    p.setPen(QPen(QColor(235, 235, 235), lado / 40.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath torre;
    torre.moveTo(cx - lado * 0.16, base);
    torre.lineTo(cx, cima);
    torre.lineTo(cx + lado * 0.16, base);
    p.setBrush(Qt::NoBrush);
    p.drawPath(torre);
    for (double t : {0.35, 0.6, 0.82}) {
        const double y = cima + (base - cima) * t;
        const double m = lado * 0.16 * t;
        p.drawLine(QPointF(cx - m, y), QPointF(cx + m, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 80, 60));
    p.drawEllipse(QPointF(cx, cima), lado / 22.0, lado / 22.0);
    p.setBrush(Qt::NoBrush);
    for (int onda = 1; onda <= 3; ++onda) {
        const double r = lado * 0.08 * onda;
        p.setPen(QPen(QColor(255, 220, 120, 255 - onda * 55), lado / 45.0, Qt::SolidLine, Qt::RoundCap));
        const QRectF arco(cx - r, cima - r, 2 * r, 2 * r);
        p.drawArc(arco, -40 * 16, 80 * 16);
        p.drawArc(arco, 140 * 16, 80 * 16);
    }
    return imagen;
}

// Base of the QSOs widened for the QRT awards; a logbook that cannot take it
// keeps its layout and the start goes on.
void adaptaBaseQrtDiplomas() {
    try {
        schema::AdaptaBaseParaQRTDiplomas(Shell().BaseLibro);
    } catch (const std::exception&) {
    }
}

}  // namespace

QColor FBv40Rxx::ColorBarraReposo() {
    return QColor(192, 192, 192);
}
QColor FBv40Rxx::ColorBarraResaltada() {
    return QColor(0, 0, 255);
}
QColor FBv40Rxx::ColorTextoReposo() {
    return QColor(0, 0, 0);
}
QColor FBv40Rxx::ColorTextoResaltado() {
    return QColor(255, 255, 255);
}
QColor FBv40Rxx::ColorTextoSalir() {
    return QColor(255, 0, 0);
}

FBv40Rxx::FBv40Rxx(const QString& lineaComando, QWidget* parent)
    : QWidget(parent), lineaComando_(lineaComando) {
    setObjectName(QStringLiteral("FBv40Rxx"));
    setWindowTitle(QStringLiteral("Brivante"));

    // The welcome panel: picture, logo or own callsign, notice of free use.
    FrameSaludo = new QFrame(this);
    FrameSaludo->setObjectName(QStringLiteral("FrameSaludo"));
    FrameSaludo->setFrameShape(QFrame::StyledPanel);
    FrameSaludo->setFrameShadow(QFrame::Raised);
    FrameSaludo->setMouseTracking(true);
    Image2 = etiqueta(QStringLiteral("Image2"), FrameSaludo);
    Image2->setPixmap(dibujaEmblema(72));
    Image2->setFixedSize(76, 76);
    Image2->setAlignment(Qt::AlignCenter);

    Logo = etiqueta(QStringLiteral("Logo"), FrameSaludo);
    Logo->setText(QStringLiteral("BRIVANTE"));
    Logo->setFont(conTamano(font(), 3.2, true));
    Logo->setStyleSheet(QStringLiteral("color: rgb(20, 40, 110);"));
    Label4 = etiqueta(QStringLiteral("Label4"), FrameSaludo);
    Label4->setFont(conTamano(font(), 3.2, true));
    Label4->setStyleSheet(QStringLiteral("color: rgb(20, 40, 110);"));
    Label28 = etiqueta(QStringLiteral("Label28"), FrameSaludo);
    Label28->setWordWrap(true);
    Label28->setText(TextoLabel28());
    Label28->setMouseTracking(true);

    auto* textosSaludo = new QVBoxLayout;
    textosSaludo->addStretch();
    textosSaludo->addWidget(Logo);
    textosSaludo->addWidget(Label4);
    textosSaludo->addWidget(Label28);
    textosSaludo->addStretch();
    auto* saludo = new QHBoxLayout(FrameSaludo);
    saludo->setContentsMargins(12, 6, 12, 6);
    saludo->setSpacing(16);
    saludo->addWidget(Image2);
    saludo->addLayout(textosSaludo, 1);

    // The body: the welcome notice, or the menu frames (or the design panel).
    auto* zona = new QWidget(this);
    zona->setObjectName(QStringLiteral("ZonaMenu"));
    Notifica = etiqueta(QStringLiteral("Notifica"), zona);
    Notifica->setWordWrap(true);
    Notifica->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Notifica->setFont(conTamano(font(), 1.15, false));
    Notifica->setFrameShape(QFrame::StyledPanel);
    Notifica->setFrameShadow(QFrame::Sunken);
    Notifica->setMargin(18);
    construyeMenu(zona);
    construyePaneles();

    // The foot of the window.
    IniciarBoton = new QPushButton(QStringLiteral("Iniciar"), this);
    IniciarBoton->setObjectName(QStringLiteral("Iniciar"));
    IniciarBoton->setFont(conTamano(font(), 1.1, true));
    IniciarBoton->setMinimumSize(110, 34);
    AvisoIniciar = etiqueta(QStringLiteral("AvisoIniciar"), this);
    AvisoIniciar->setText(QStringLiteral("<=== Pulse aquí para comenzar"));
    AvisoIniciar->setFont(conTamano(font(), 1.1, true));
    AvisoIniciar->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    Informa = etiqueta(QStringLiteral("Informa"), this);
    Informa->setFrameShape(QFrame::StyledPanel);
    Informa->setFrameShadow(QFrame::Sunken);
    Informa->setWordWrap(true);
    Informa->setMinimumHeight(40);
    Informa->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));

    auto* paneles = new QHBoxLayout;
    paneles->addWidget(PanelConfiguracion, 3);
    paneles->addWidget(PanelLogin, 2);
    paneles->addWidget(PanelConexionJTDX, 2);
    paneles->addWidget(PuenteJTDX->AyudaJTDX, 2);
    paneles->addWidget(PuenteJTDX->AyudaWSJT, 2);
    auto* pie = new QHBoxLayout;
    pie->addWidget(IniciarBoton);
    pie->addWidget(AvisoIniciar);
    pie->addWidget(Informa, 1);
    pie->addStretch();

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(10, 10, 10, 10);
    todo->addWidget(FrameSaludo);
    todo->addWidget(zona, 1);
    todo->addLayout(paneles);
    todo->addLayout(pie);

    ui::Conecta(IniciarBoton, &QPushButton::clicked, this, &FBv40Rxx::Iniciar);
    for (QWidget* w : std::initializer_list<QWidget*>{FrameSaludo, Label28, Image2})
        w->installEventFilter(this);

    // The welcome panel until the first Iniciar.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label4, Frame3D1, Frame3D2, SSFrame2, PanelConfiguracion, PanelLogin,
                                         PanelConexionJTDX, Notifica, Label28, Informa, PanelDiseno})
        w->hide();
    resize(AnchoDiseno, AltoDiseno);
}

FBv40Rxx::~FBv40Rxx() = default;

void FBv40Rxx::construyePaneles() {
    PanelConfiguracion =
        panel(QStringLiteral("PanelConfiguracion"), QStringLiteral("Tamaño Pantallas Programa"), this);
    opcionesTamano_ = new QButtonGroup(this);
    struct Opcion {
        QRadioButton** boton;
        const char* nombre;
        const char* titulo;
        int valor;
    };
    const Opcion opciones[] = {
        {&TamanoNormal, "TamañoNormal", "Tamaño NORMAL", 1},
        {&TamanoMedio, "TamañoMedio", "Tamaño MEDIO", 35},
        {&TamanoGrande, "TamañoGrande", "Tamaño GRANDE", 70},
        {&TamanoTotal, "TamañoTotal", "TOTAL MONITOR normal", 100},
        {&TamanoExtendido, "TamañoExtendido", "TOTAL MONITOR 16:9", 150},
    };
    auto* rejilla = new QGridLayout;
    int n = 0;
    for (const Opcion& o : opciones) {
        auto* b = new QRadioButton(QString::fromUtf8(o.titulo), PanelConfiguracion);
        b->setObjectName(QString::fromUtf8(o.nombre));
        opcionesTamano_->addButton(b, o.valor);
        const int valor = o.valor;
        ui::Conecta(b, &QRadioButton::clicked, this,
                [this, valor](bool marcado) { pulsaTamano(valor, marcado); });
        *o.boton = b;
        rejilla->addWidget(b, n % 3, n / 3);
        ++n;
    }
    MsgTamano = etiqueta(QStringLiteral("MsgTamaño"), PanelConfiguracion);
    MsgTamano->setText(QStringLiteral("Deberá REINICIAR el programa para que los cambios surtan efecto."));
    MsgTamano->setWordWrap(true);
    MsgTamano->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    MsgTamano->hide();
    auto* configuracion = new QVBoxLayout(PanelConfiguracion);
    configuracion->addLayout(rejilla);
    configuracion->addWidget(MsgTamano);

    PanelLogin = panel(QStringLiteral("PanelLogin"), QStringLiteral("USUARIO Login QRZ"), this);
    LoginQrz = new PanelLoginQrz(PanelLogin, {Frame3D1, Frame3D2, SSFrame2, PanelConfiguracion}, this);
    PanelConexionJTDX = panel(QStringLiteral("PanelConexionJTDX"), QString(), this);
    PuenteJTDX = new puentes::PuenteJTDX(PanelConexionJTDX, this, [] { return Shell().BaseLibro; }, [this] {
        puentes::DatosInsercionJTDX d;
        const QString paises = Shell().BasePaises;
        if (!paises.isEmpty()) d.basePaises = files::resolve(paises);
        d.baseEstaciones = files::resolve(QStringLiteral("Estacion.Mdb"));
        d.indicativoPropio = Label4->text();
        return d;
    });
}

bool FBv40Rxx::Load() {
    auto& g = Shell();
    if (LanzaClienteActualizacion(lineaComando_, this)) {
        g.SalidaPermitida = true;
        close();
        return false;
    }
    servidor_ = std::make_unique<ServidorBv40>();
    ReemplazaClienteActualizacion(this);
    setWindowTitle(TituloPrincipal());
    comun::UsosDeBase() = UsosDeBaseDanada;
    g.NumeroQsosRueda = 0;
    ui::PreparaControlesFormulario(this);

    if (!SeleccionaBasesLibroActual()) {
        g.SalidaPermitida = true;
        close();
        return false;
    }
    adaptaBaseQrtDiplomas();
    PasosDeCarga();
    // The macros' variable names, and the own station they read when sent.
    radio::CargaVariablesMacro();
    radio::CargaTablaImdPorSn();
    radio::Digital().EstacionPropia = [] {
        const auto& e = Shell();
        return radio::EstacionMacro{e.IndicativoEstacionBase, e.LocatorEstacionBase,   e.OperadorEstacionBase,
                                    e.PoblacionEstacionBase,  e.ProvinciaEstacionBase, e.TxEstacionBase,
                                    e.RxEstacionBase,         e.AntenasEstacionBase,   e.DiferenciaHoraUtc};
    };
    CargaTantoPorCien();
    MarcaOpcionTamano();
    ui::AjustaTamanoFormulario(this);
    ui::CentraFormulario(this);
    BuscaUnidadesCd(this);
    // The shipped (empty) member list, for an installation that lacks one.
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseSocios));
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kCatalogoConcursos));
    estaciones::PreparaTablasClaveSocios();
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

    // A logbook that became current after the start (made from the template,
    // say) gets every batch the start gives one, whatever its marker says.
    const bool libroCambiado = std::exchange(g.LotesLibroPendientes, false);
    if (libroCambiado && !primeraActivacion_) PrimerLote();
    if (primeraActivacion_) {
        primeraActivacion_ = false;
        Notifica->show();
        Label28->show();
        ActualizaDiplomasSiHaceFalta(this);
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
    // The audio player missing ends the program on the way to the menu.
    if (g.SalidaPermitida && !isVisible()) return;
    if (g.MarcaVersion2012 == 0 || libroCambiado) SegundoLote();
    TercerLote();
    g.SalidaPermitida = false;

    if (g.ConfiguradorPendiente) {
        // A downloaded contest configurator runs only with a valid signature.
        const QString configurador = files::resolve(QStringLiteral("BvConfConcurso.exe"));
        if (files::exists(configurador) &&
            files::verifySignature(configurador, configurador + QStringLiteral(".sig"),
                                   comun::ClavePublicaVersiones()))
            files::startExecutable(configurador, {}, files::WindowState::Normal);
        else
            ui::msgBox(QStringLiteral("El configurador del concurso no viene firmado por Brivante o ha sido "
                                      "alterado: no se ejecutará. Vuelva a actualizar el programa."),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("CONFIGURADOR DE CONCURSO"), this);
        g.ConfiguradorPendiente = false;
    }
    g.NombreCopiaSeguridad = QStringLiteral("BvSegV40");
    avisaBasesDanadasLuego();
    emit activado();
}

void FBv40Rxx::avisaBasesDanadasLuego() {
    // Over the painted window, once the event that found them has ended.
    QMetaObject::invokeMethod(
        this,
        ui::Protegido([this] {
            if (!isVisible()) return;
            repaint();
            comun::AvisaDanadasNuevas(this);
        }),
        Qt::QueuedConnection);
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
                                             PanelConfiguracion, PanelLogin, PanelDiseno})
            w->hide();
        // The bridge's socket stays as it is.
        PuenteJTDX->OcultaPanel();
        menuVisible_ = false;
        return;
    }
    Logo->hide();
    CargaEstacionPrincipal();
    if (g.SalidaPermitida && !isVisible()) return;
    // The stored QRZ login, once a run.
    if (!loginArrancado_) {
        loginArrancado_ = true;
        LoginQrz->ArranqueLogin(g.BaseLibro);
    }
    AvisoIniciar->hide();
    Notifica->hide();
    Label28->hide();
    PanelDiseno->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame3D1, Frame3D2, SSFrame2, PanelConfiguracion, PanelLogin})
        w->show();
    PuenteJTDX->CargaPuertoJTDX();
    PuenteJTDX->CargaOpcionJTDXWSJT();
    PuenteJTDX->MuestraPanel();
    menuVisible_ = true;
    avisaBasesDanadasLuego();
}

void FBv40Rxx::CargaEstacionPrincipal() {
    auto& g = Shell();
    switch (CargaDatosEstacionPrincipal()) {
        case EstadoEstacionPrincipal::SinEstacion:
            return;
        case EstadoEstacionPrincipal::SinIndicativo:
            Logo->show();
            Label4->hide();
            Label28->show();
            return;
        case EstadoEstacionPrincipal::ConIndicativo:
            break;
    }
    Logo->hide();
    Label28->hide();
    Label4->setText(g.IndicativoLibroPrincipal);
    Label4->show();
    adaptaBaseQrtDiplomas();
    if (indicativoPrevio_ != g.IndicativoLibroPrincipal) DesconectaClienteDx();
    ArrancaReproductorAudio();
    ArrancaClienteClub();
}

void FBv40Rxx::ArrancaClienteClub() {
    const QString indicativo = Shell().IndicativoLibroPrincipal;
    if (clubArrancado_ || indicativo.isEmpty() || comun::ServidorClub().Nombre.isEmpty()) return;
    QString token;
    comun::GeneraTokenArranque(token, indicativo);
    clubArrancado_ = files::startProgram(QStringLiteral("ClubBv.exe"), token, files::WindowState::Minimized);
}

void FBv40Rxx::ArrancaReproductorAudio() {
    if (reproductorArrancado_) return;
    if (files::startProgram(QStringLiteral("BvAudio.exe"), {}, files::WindowState::Minimized)) {
        reproductorArrancado_ = true;
        return;
    }
    auto& g = Shell();
    g.SalidaPermitida = true;
    const QString salto = QStringLiteral("\r\n\r\n");
    ui::msgBox(QStringLiteral("Falta el  programa BvAudio.exe.") + salto +
                   QStringLiteral("Verifique la carpeta ") + files::folderText(files::programsFolder()) +
                   QStringLiteral(" y compruebe la existencia de ese fichero. Si no está vuelva iniciar Brivante.") +
                   salto +
                   QStringLiteral("Si sigue ocurriendo el problema tiene que descargar e instalar el Kit de "
                                  "Actualización actual desde mi WEB."),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    terminaPrograma();
}

void FBv40Rxx::MarcaOpcionTamano() {
    const int valor = Shell().TantoPorCienVentana;
    if (QAbstractButton* b = opcionesTamano_->button(valor)) {
        b->setChecked(true);
        return;
    }
    // No option for another value: none ticked.
    opcionesTamano_->setExclusive(false);
    for (QAbstractButton* b : opcionesTamano_->buttons()) b->setChecked(false);
    opcionesTamano_->setExclusive(true);
}

void FBv40Rxx::pulsaTamano(int valor, bool marcado) {
    if (!marcado) return;
    MsgTamano->setVisible(valor != Shell().TantoPorCienVentana);
}

void FBv40Rxx::GuardaTantoPorCien() {
    const QAbstractButton* marcada = opcionesTamano_->checkedButton();
    if (!marcada) return;
    const int valor = opcionesTamano_->id(const_cast<QAbstractButton*>(marcada));
    try {
        auto libro = db::Database::open(files::resolve(Shell().BaseLibro));
        auto control = libro->openRecordset(QStringLiteral("Select TantoPorCien From Control"),
                                            db::RecordsetType::Dynaset);
        if (!control->eof()) {
            control->edit();
            control->setValue(0, valor);
            control->update();
        }
        control->close();
        libro->close();
    } catch (const db::DbError&) {
        // The setting stays as it was; the exit goes on.
    }
}

void FBv40Rxx::terminaPrograma() {
    close();
}

void FBv40Rxx::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    // Shown again by the program (a window closed): that is an activation.
    // The window system restoring it is not.
    if (!event->spontaneous()) QMetaObject::invokeMethod(this, ui::MiembroProtegido(this, &FBv40Rxx::Activate), Qt::QueuedConnection);
} catch (...) {
    ui::InformaDelError();
}

void FBv40Rxx::closeEvent(QCloseEvent* event) try {
    if (!Shell().SalidaPermitida) {
        event->ignore();
        return;
    }
    event->accept();
    // The companion programs learn at once that Bv40 has ended.
    servidor_.reset();
    QCoreApplication::quit();
} catch (...) {
    event->ignore();
    ui::InformaDelError();
}

void FBv40Rxx::keyPressEvent(QKeyEvent* event) try {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        IniciarBoton->click();
        return;
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::shell
