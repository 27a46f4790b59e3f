// The contest window's station side: its databases and own station record
// at load, the station card of a line's callsign, the local and online
// look-up buttons, the DX-cluster mode with its receive item on TopicConcurso,
// and the band, mode, propagation and satellite choices.

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/TablasLogConcurso.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "platform/channel/Channel.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "comun/PlanBandas.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"
#include "radio/paneles/ConsultaConcurso.h"
#include "radio/paneles/PanelConcurso.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stations/FuentesCallbook.h"

namespace bv::concursos {

namespace flogconcurso_estacion {

// The topic and item names are shared by the set-up, the receive handler and the removal, so all
// three must use these constants; the handler compares them without regard to case.
const QString kTopic = QStringLiteral("TopicConcurso");
const QString kItem = QStringLiteral("BvItemConcurso");
const QString kAlta = QStringLiteral("ALTA");
const QString kQrzCom1 = QStringLiteral("QrzCom1");
const QString kQrzCom2 = QStringLiteral("QrzCom2");

// Contest windows serving the topic: the last one to go takes it off.
int& ServidoresTopic() {
    // One counter for all the contest windows of the process: ConstruyePanelesEstacion raises it
    // and QuitaPanelesEstacion lowers it.
    static int n = 0;
    return n;
}

ColumnaLinea ColumnaDe(radio::CajaLineaConcurso caja) {
    using radio::CajaLineaConcurso;
    // The switch has no default, so a compiler that checks enumerations can point out a box added
    // without its column. A value outside the listed ones falls through to the callsign.
    switch (caja) {
        case CajaLineaConcurso::Indicativo:
            return ColumnaLinea::Indicativo;
        case CajaLineaConcurso::Banda:
            return ColumnaLinea::Banda;
        case CajaLineaConcurso::Modo:
            return ColumnaLinea::Modo;
        case CajaLineaConcurso::RsEnviado:
            return ColumnaLinea::RsEnviado;
        case CajaLineaConcurso::RsRecibido:
            return ColumnaLinea::RsRecibido;
        case CajaLineaConcurso::NumeralEnviado:
            return ColumnaLinea::NumeralEnviado;
        case CajaLineaConcurso::FechaQso:
            return ColumnaLinea::FechaQso;
    }
    return ColumnaLinea::Indicativo;
}

// The backlog's view of a contest window: every line into ListaCluster.
class ListasCluster : public comun::VentanaCluster {
public:
    // Holds the cluster by reference, so an object of this class must not outlive it;
    // ConstruyePanelesEstacion uses one as a local just to copy the backlog.
    ListasCluster(const QString& nombre, radio::ClusterConcurso& cluster)
        : nombre_(nombre), cluster_(cluster) {}
    QString NombreFormulario() const override { return nombre_; }
    void AnadeListaCluster(const QString& linea) override { cluster_.Recibe(linea); }

private:
    QString nombre_;
    radio::ClusterConcurso& cluster_;
};

}  // namespace flogconcurso_estacion

using namespace flogconcurso_estacion;

// What the band and mode panel and the cluster mode reach of the window.
class FLogConcurso::AnfitrionPanel : public radio::AnfitrionConcurso {
public:
    // As a nested class it reaches the window's own members. It keeps a plain reference, so it
    // must not be used once the window is gone.
    explicit AnfitrionPanel(FLogConcurso& v) : v_(v) {}

    QString EstadoConcurso() const override { return v_.EstadoConcurso; }
    QString ZonaEntradaConcurso() const override { return qso::Qso().ZonaEntrada; }
    QString ValorConcurso(int slot) const override { return v_.Slot(slot); }
    void PonValorConcurso(int slot, const QString& valor) override {
        // A slot without an active text box is skipped silently, as are absent line boxes in the
        // methods below.
        if (QLineEdit* caja = v_.TextoConcursoActivo(slot)) caja->setText(valor);
    }
    QAbstractButton* BotonBanda(int boton) const override { return v_.Option3D1(boton); }
    QAbstractButton* BotonModo(int boton) const override { return v_.Option3D2(boton); }
    // Both indices are handed out by reference: the panel changes the window's own variables,
    // which CargaModosUsuarioConcurso and ClusterOFFClick read later.
    int& IndiceBanda() override { return v_.IndiceBandaActual; }
    int& IndiceModo() override { return v_.IndiceModoActual; }
    QString TextoLinea(radio::CajaLineaConcurso caja) const override {
        QLineEdit* c = v_.CajaActual(ColumnaDe(caja));
        return c ? c->text() : QString();
    }
    void PonTextoLinea(radio::CajaLineaConcurso caja, const QString& texto) override {
        if (QLineEdit* c = v_.CajaActual(ColumnaDe(caja))) c->setText(texto);
    }
    void EnfocaLinea(radio::CajaLineaConcurso caja) override {
        if (QLineEdit* c = v_.CajaActual(ColumnaDe(caja))) c->setFocus(Qt::OtherFocusReason);
    }
    void PonFrecuenciaQso(const QString& khz) override {
        v_.PonTextoCaja(qso::CajaDeColumna(qso::col::Frecuencia), khz);
    }
    QString FrecuenciaActual() const override { return v_.FrecuenciaActual->text(); }
    void PonFrecuenciaActual(const QString& khz) override {
        v_.FrecuenciaActual->setText(khz);
        // A frequency set this way replaces the operator's own, so the value saved before a spot
        // no longer applies and is dropped.
        v_.frecuenciaDeSpot_.reset();
    }
    void PonFrecuenciaSpot(const QString& khz) override {
        // Only the first spot saves the operator's frequency. With 14200.0 in the box, spots at
        // 14025.0 and then 14030.0 leave 14200.0 saved; saving each time would keep 14025.0
        // instead.
        if (!v_.frecuenciaDeSpot_) v_.frecuenciaDeSpot_ = v_.FrecuenciaActual->text();
        v_.FrecuenciaActual->setText(khz);
    }
    void EnfocaCancelar() override { v_.Cancelar->setFocus(Qt::OtherFocusReason); }
    bool FrameListaVisible() const override { return v_.FrameLista->isVisible(); }
    void ColocaFocoConcurso() override { v_.ColocaFoco(); }
    int UltimoNumeral(bool porBanda, const QString& valor) override {
        return porBanda ? v_.ObtieneNumeralPorBanda(valor) : v_.ObtieneNumeralPorModo(valor);
    }
    void ModoPorFrecuencia(const QString& banda, const QString& khz, QString& modo,
                           QString& reporte) override {
        // The call takes a modifiable string, so it gets a copy and the caller's khz stays as it
        // was.
        QString copia = khz;
        comun::ObtieneModoPorFrecuencia(banda, copia, modo, reporte);
    }
    void MuestraPaisSpot(const QString& indicativo, const QString& barra) override {
        qso::ContextoEntrada& c = v_.Contexto();
        paises::EstadoPaises& paises = c.PaisesEnUso();
        // The search leaves its result in the shared country state, which the next call puts on
        // the window, so it has to come first.
        paises.BuscaPaisIndicativo(indicativo);
        paises::MuestraDatosPais(v_, paises, c.LongitudPropiaEnUso(), c.LatitudPropiaEnUso());
        v_.CalculaDistanciaCorresponsal(barra);
    }
    void NavegaAbajo() override {
        // The key travels by reference and needs a variable of its own; the effect is that of the
        // operator pressing the down key on the line.
        qint16 tecla = qso::kTeclaAbajo;
        v_.NavegaLineasQso(tecla);
    }
    int QsosConcurso() const override { return v_.TotalQsosConcurso; }
    int PosicionLineaActiva() const override { return v_.PosicionUltimaLinea; }
    QString FrecuenciaRadio() const override {
        QLineEdit* display = v_.PanelRadio ? v_.PanelRadio->Panel().CatDisplay(6) : nullptr;
        // An empty text covers both a missing radio panel and a missing display.
        return display ? display->text() : QString();
    }
    radio::VentanaCat* CatConcurso() override { return v_.PanelRadio; }
    void MuestraMarcosCluster(bool cluster) override {
        // The two frames take turns: showing one hides the other.
        v_.FrameCluster->setVisible(cluster);
        v_.FrameEstaciones->setVisible(!cluster);
    }
    void MuestraInfFrecuencia(bool visible) override { v_.InfFrecuencia->setVisible(visible); }
    void MuestraComentarioSpot(const QString& comentario) override {
        v_.ComentarioSpot->setText(comentario);
        v_.ComentarioSpot->show();
        v_.EtiquetaComentarioSpot->show();
    }
    void EnfocaDeNuevo() override { v_.ColocaFoco(); }

private:
    FLogConcurso& v_;
};

// What the online look-ups reach of the window, and the card they fill.
class FLogConcurso::AnfitrionConsulta : public radio::AnfitrionConsultaConcurso,
                                        public estaciones::VentanaConsulta {
public:
    // This single object is both the look-up's host and the card it fills, which is why Ficha()
    // returns itself.
    explicit AnfitrionConsulta(FLogConcurso& v) : v_(v), botones_(&v) {}

    estaciones::VentanaConsulta& Ficha() override { return *this; }
    // By reference, so the look-up can change the window's state and not just read it.
    QString& EstadoConcurso() override { return v_.EstadoConcurso; }
    QPushButton* BotonLibro() override { return v_.Libro; }
    QPushButton* BotonAceptar() override { return v_.Aceptar; }
    QPushButton* BotonCancelar() override { return v_.Cancelar; }
    void EnterIndicativo() override { v_.EnterIndicativoConcurso(); }
    void EnfocaRecepcion() override {
        // With CadaCqActivo the zone is the first thing to copy from the other station, otherwise
        // the report; FuenteLocalClick makes the same choice.
        QLineEdit* c = v_.CajaActual(v_.CadaCqActivo ? ColumnaLinea::ZonaRecibida : ColumnaLinea::RsRecibido);
        if (c) c->setFocus(Qt::OtherFocusReason);
    }

    QString IndicativoConsulta() const override { return v_.Text2(0) ? v_.Text2(0)->text() : QString(); }
    estaciones::BotonesFuenteDatos& Fuentes() override { return botones_; }
    void DeshabilitaComandos() override { v_.Mapas->setEnabled(false); }
    void RestauraComandos() override { v_.Mapas->setEnabled(true); }
    // Can be null: a failed AbreBaseEstacionesConcurso and QuitaPanelesEstacion both clear it, so
    // users test it first.
    estaciones::RegistroEstacion* Registro() override { return v_.Contexto().Estaciones; }
    QString NombrePais(const QString& indicativo) override {
        QString nombre;
        // Without a configured country database the name stays empty and no file is looked for.
        if (!v_.contexto_.BasePaises.isEmpty())
            paises::ObtieneNombrePaisIndicativo(files::resolve(v_.contexto_.BasePaises), indicativo, nombre);
        return nombre;
    }
    void MuestraConsulta() override {
        // The boxes are emptied before the new card is shown, so a field that this station lacks
        // does not keep the previous station's text.
        qso::LimpiaCajasEstacion(v_);
        qso::MuestraDatosEstacion(v_);
        estaciones::RegistroEstacion* r = Registro();
        const int n = r ? int(r->Definicion().fields.size()) : 0;
        // Goes over indices 0 to n - 2, one fewer than the fields of the definition: 20 fields
        // give 0 to 18. With no register n is 0 and the loop does not run.
        for (int i = 0; i <= n - 2; ++i) v_.EnfocaEstacion(i);
    }

private:
    FLogConcurso& v_;
    estaciones::BotonesFuentePorNombre botones_;
};

// Fills the entry context that the rest of the window works with. Returns false after telling the
// operator when a database is missing or fails to open; the message announces that the window
// closes, and closing it is left to the caller.
bool FLogConcurso::AbreBaseEstacionesConcurso() {
    qso::ContextoEntrada& c = Contexto();
    c.BasePaises = contexto_.BasePaises.isEmpty() ? QString() : files::resolve(contexto_.BasePaises);
    try {
        // A missing connection is thrown as a database error so that it ends in the same message
        // and clean-up as a failed opening.
        if (!contexto_.Libro || !contexto_.Concursos)
            throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("sin libro o concursos"));
        paises::EstadoPaises& paises = c.PaisesEnUso();
        // The country state may already be open, in which case it is used as it stands.
        if (!contexto_.BasePaises.isEmpty() && !paises.BasePaisesAbierta())
            paises.AbreBasePaises(c.BasePaises);
        // A register given by the context is borrowed. Otherwise the window opens its own and
        // registroEstacion_ owns it, with c.Estaciones merely pointing at it.
        if (contexto_.Estaciones) {
            c.Estaciones = contexto_.Estaciones;
        } else {
            auto base = db::Database::open(files::resolve(contexto_.BaseEstaciones));
            registroEstacion_ = std::make_unique<estaciones::RegistroEstacion>(base);
            // The save writes the card through the window's own connection.
            contexto_.Grabacion.Estaciones = base;
            c.Estaciones = registroEstacion_.get();
        }
        // A country state already chosen for the save is respected; this one only fills the gap.
        if (!contexto_.Grabacion.Paises) contexto_.Grabacion.Paises = &paises;
        c.DefinicionLibro = contexto_.Libro->tableDef(QStringLiteral("LibroRidedir"));
        c.DefinicionEstaciones = c.Estaciones->Definicion();
    } catch (const db::DbError& error) {
        // The pointer is cleared along with the register it may point to, so nobody is left with a
        // dangling one.
        c.Estaciones = nullptr;
        registroEstacion_.reset();
        ui::msgBox(QStringLiteral("No se pueden abrir las bases de datos del concurso: %1\r\nLa ventana del "
                                  "concurso se cerrará.")
                       .arg(error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    return true;
}

void FLogConcurso::DatosDeEstacionConcurso(const QString& indicativo) {
    qso::DatosDeEstacionConcurso(indicativo, IndicativoLinea, *this);
}

bool FLogConcurso::EsBandaPermitidaConcurso(const QString& banda) {
    return radio::EsBandaPermitidaConcurso(*anfitrionPanel_, banda);
}

// Replays Enter in the callsign box, so a finished look-up follows the same path as the operator's
// own key. Nothing happens once the window is unloaded or when the line has no such box.
void FLogConcurso::EnterIndicativoConcurso() {
    QLineEdit* caja = CajaActual(ColumnaLinea::Indicativo);
    if (!caja || descargada_) return;
    ui::PulsaEnter(caja);
}

void FLogConcurso::ConstruyePanelesEstacion() {
    // Both hosts come first because the look-up, the cluster and the band and mode panel are built
    // on references to them, and they must stay alive as long as those parts do.
    anfitrionPanel_ = std::make_shared<AnfitrionPanel>(*this);
    anfitrionConsulta_ = std::make_shared<AnfitrionConsulta>(*this);

    BaseLocal->setText(QStringLiteral("F5 - Base local"));
    HamCall->setText(QStringLiteral("HamCall"));
    CallBook->setText(QStringLiteral("Callbook"));
    QrzCom->setText(QStringLiteral("F1 - QRZ.com"));
    DatosBrivante->setText(QStringLiteral("F6 - Brivante"));
    ui::Conecta(BaseLocal, &QPushButton::clicked, this,
            [this] { FuenteLocalClick(estaciones::FuenteDatos::BaseLocal); });
    ui::Conecta(HamCall, &QPushButton::clicked, this,
            [this] { FuenteLocalClick(estaciones::FuenteDatos::HamCall); });
    ui::Conecta(CallBook, &QPushButton::clicked, this,
            [this] { FuenteLocalClick(estaciones::FuenteDatos::CallBook); });

    Consulta = new radio::ConsultaConcurso(*anfitrionConsulta_, this);
    Consulta->Consulta->IndicativoEstacionBase = contexto_.IndicativoEstacionBase;
    // The handlers test Consulta because QuitaPanelesEstacion deletes it and leaves it null. The
    // argument tells the two online sources apart: true for QRZ.com, false for Brivante.
    ui::Conecta(QrzCom, &QPushButton::clicked, this, [this] {
        if (Consulta) Consulta->Inicia(true);
    });
    ui::Conecta(DatosBrivante, &QPushButton::clicked, this, [this] {
        if (Consulta) Consulta->Inicia(false);
    });
    // Cancel during a look-up is CancelarClick's (it ends the look-up first).

    // The spot comment over the lines, with the frequency typed by the operator.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto* fila = new QHBoxLayout;
    InfFrecuencia = new QLabel(QStringLiteral("Frecuencia kHz"), this);
    InfFrecuencia->setObjectName(QStringLiteral("InfFrecuencia"));
    FrecuenciaActual = new QLineEdit(this);
    FrecuenciaActual->setObjectName(QStringLiteral("FrecuenciaActual"));
    // Wide enough for seven digits, the point and one decimal in the current font, plus 8 pixels
    // of margin.
    FrecuenciaActual->setFixedWidth(
        FrecuenciaActual->fontMetrics().horizontalAdvance(QStringLiteral("0000000.0")) + 8);
    // What the operator types is his frequency, no longer the spot's. On the
    // QSO being entered the top box and the record card's are one frequency:
    // a refused save mended in either is not refused again for the other's
    // old value, and the next QSOs take it. A satellite's frequency and a
    // stored QSO's changes stay on their QSO.
    auto frecuenciaDeLaLinea = [this] {
        return EstadoConcurso == QLatin1String("ALTA") && ViaQsoLinea != QLatin1String("SAT");
    };
    // textEdited comes only from typing, not from setText, so the two boxes can copy to each other
    // without a loop, and a spot's frequency written by the panel is not mistaken for a typed one.
    ui::Conecta(FrecuenciaActual, &QLineEdit::textEdited, this, [this, frecuenciaDeLaLinea](const QString& khz) {
        frecuenciaDeSpot_.reset();
        if (frecuenciaDeLaLinea()) PonTextoCaja(qso::CajaDeColumna(qso::col::Frecuencia), khz);
    });
    ui::Conecta(Text1(qso::CajaDeColumna(qso::col::Frecuencia)), &QLineEdit::textEdited, this,
                [this, frecuenciaDeLaLinea](const QString& khz) {
                    // When the line does not share its frequency, typing in the card leaves both
                    // the top box and the value saved before the spot alone.
                    if (!frecuenciaDeLaLinea()) return;
                    FrecuenciaActual->setText(khz);
                    frecuenciaDeSpot_.reset();
                });
    EtiquetaComentarioSpot = new QLabel(QStringLiteral("Comentario SPOT"), this);
    EtiquetaComentarioSpot->setObjectName(QStringLiteral("Label38(25)"));
    ComentarioSpot = new QLineEdit(this);
    ComentarioSpot->setObjectName(QStringLiteral("ComentarioSpot"));
    ComentarioSpot->setReadOnly(true);
    // The comment is only for reading; without focus it cannot take the keyboard away from the
    // line.
    ComentarioSpot->setFocusPolicy(Qt::NoFocus);
    EtiquetaComentarioSpot->hide();
    ComentarioSpot->hide();
    for (QWidget* w : {static_cast<QWidget*>(InfFrecuencia), static_cast<QWidget*>(FrecuenciaActual),
                       static_cast<QWidget*>(EtiquetaComentarioSpot), static_cast<QWidget*>(ComentarioSpot)})
        fila->addWidget(w);
    fila->addStretch();
    // Position 1 places the row just below the first element of the window's layout.
    raiz->insertLayout(1, fila);

    // The cluster frame: the follow switch above the list, the item hidden.
    FrameCluster->hide();
    auto* columna = static_cast<QVBoxLayout*>(FrameCluster->layout());
    FijarDx = new QCheckBox(QStringLiteral("Fijar Lista Spot para detener su desplazamiento"), FrameCluster);
    FijarDx->setObjectName(QStringLiteral("FijarDx"));
    FijarDx->setFocusPolicy(Qt::ClickFocus);
    columna->insertWidget(0, FijarDx);
    BvItemConcurso = new QLineEdit(FrameCluster);
    BvItemConcurso->setObjectName(kItem);
    BvItemConcurso->hide();
    // A fixed-pitch font keeps the columns of the cluster lines aligned.
    ListaCluster->setFont(ui::LetraFija());
    raiz->addWidget(FrameCluster);
    cluster_ = std::make_shared<radio::ClusterConcurso>(*anfitrionPanel_, *ListaCluster, *FijarDx);
    // cluster_ owns the object and Cluster is just a short way to it, valid while cluster_ holds
    // it.
    Cluster = cluster_.get();
    // Ticking the box takes the focus, so it is handed back for the operator to go on typing.
    ui::Conecta(FijarDx, &QCheckBox::clicked, this, [this] { ColocaFoco(); });

    // Without this menu frame the two cluster buttons are not created here.
    if (QWidget* marco = FrameMenu(3)) {
        ClusterON =
            ui::Boton(QStringLiteral("ClusterON"), QStringLiteral("&O CLUSTER ON"), marco, Qt::ClickFocus);
        ClusterOFF =
            ui::Boton(QStringLiteral("ClusterOFF"), QStringLiteral("&F CLUSTER OFF"), marco, Qt::ClickFocus);
        // The window opens outside the cluster mode, so OFF has nothing to end yet; the two click
        // handlers swap which button is enabled.
        ClusterOFF->setEnabled(false);
        if (auto* rejilla = qobject_cast<QGridLayout*>(marco->layout())) {
            // The row count is read once, before adding anything: the first addWidget makes the
            // grid grow, and a second reading would give another number.
            const int r = rejilla->rowCount();
            rejilla->addWidget(ClusterON, r, 0);
            rejilla->addWidget(ClusterOFF, r + 1, 0);
        } else if (marco->layout()) {
            marco->layout()->addWidget(ClusterON);
            marco->layout()->addWidget(ClusterOFF);
        }
        ui::Conecta(ClusterON, &QPushButton::clicked, this, &FLogConcurso::ClusterONClick);
        ui::Conecta(ClusterOFF, &QPushButton::clicked, this, &FLogConcurso::ClusterOFFClick);
    }

    // The band and mode buttons, the second mode page and the two pick lists.
    panelBandasModos_ = std::make_shared<radio::PanelBandasModosConcurso>(*anfitrionPanel_);
    PanelBandasModos = panelBandasModos_.get();
    for (int i = 0; i < radio::kBotonesBandaConcurso; ++i)
        if (QRadioButton* b = Option3D1(i)) {
            b->installEventFilter(this);
            // The button's number is captured by value, since the loop variable no longer exists
            // when the click arrives.
            ui::Conecta(b, &QRadioButton::clicked, this, [this, i] { BandaClick(i); });
        }
    for (int i = 0; i < radio::kBotonesModoConcurso; ++i)
        if (QRadioButton* b = Option3D2(i)) {
            b->installEventFilter(this);
            ui::Conecta(b, &QRadioButton::clicked, this, [this, i] { ModoClick(i); });
        }
    QPushButton* mas =
        ui::Boton(QStringLiteral("MasModos"), QStringLiteral("Mas Modos >>"), FrameModo, Qt::ClickFocus);
    // Both buttons carry the same object name; what tells them apart is the index, 0 for going on
    // to the second page and 1 for coming back.
    MasModos.add(0, mas);
    static_cast<QGridLayout*>(FrameModo->layout())->addWidget(mas, 3, 0, 1, 6);
    QPushButton* menos =
        ui::Boton(QStringLiteral("MasModos"), QStringLiteral("<<< Mas Modos"), FrameModoDos, Qt::ClickFocus);
    MasModos.add(1, menos);
    static_cast<QGridLayout*>(FrameModoDos->layout())->addWidget(menos, 3, 0, 1, 6);
    ui::Conecta(mas, &QPushButton::clicked, this, [this] { MasModosClick(0); });
    ui::Conecta(menos, &QPushButton::clicked, this, [this] { MasModosClick(1); });
    FrameQsoVia->setTitle(QStringLiteral("Vía QSO y SATÉLITE"));
    for (int l : {9, 10})
        if (QListWidget* lista = ListaBandasModos(l))
            ui::Conecta(lista, &QListWidget::itemClicked, this, [this, l] { ListaBandasModosClick(l); });
    // Satellites can be picked only after SAT is chosen in list 9, whose handler enables this
    // list.
    ListaBandasModos(10)->setEnabled(false);
    CargaModosUsuarioConcurso();
    CargaTransverters();

    // The lines received before the window opened, then the item on Bv40's channel.
    ListasCluster listas(NombreInstancia, *Cluster);
    // Done before connecting to the channel, so the old lines reach the list ahead of the new
    // ones.
    comun::CopiaLineasCluster(listas);
    if (channel::ChannelServer* canal = contexto_.Canal) {
        // The counter goes up whatever the test gives. The first window creates the topic; a later
        // one finds the count above 0 and creates it again only if it is gone, which leaves the
        // item's current text alone.
        if (ServidoresTopic()++ == 0 || !canal->hasTopic(kTopic)) {
            canal->addTopic(kTopic);
            canal->setItem(kTopic, kItem, {});
        }
        // Having the window as context ends the connection with it, while descargada_ covers the
        // time between unloading and destruction.
        ui::Conecta(canal, &channel::ChannelServer::itemChanged, this,
                [this](const QString& topic, const QString& item, const QString& texto) {
                    if (descargada_ || topic.compare(kTopic, Qt::CaseInsensitive) != 0 ||
                        item.compare(kItem, Qt::CaseInsensitive) != 0)
                        return;
                    BvItemConcurso->setText(texto);
                    Cluster->Recibe(texto);
                });
    }
}

void FLogConcurso::QuitaPanelesEstacion() {
    // The look-ups and the list's handlers go before the window's parts they reach.
    if (Consulta) {
        // No blocker object: its destructor would reach the deleted look-up.
        Consulta->blockSignals(true);
        // Deleted here although the window is its parent: waiting for the parent's own clean-up
        // would leave it alive while the parts it reaches are being removed.
        delete Consulta;
        Consulta = nullptr;
    }
    if (ListaCluster) {
        // Cuts the handlers that have the list as their context, first those on its own signals
        // and then those on its model's.
        QObject::disconnect(ListaCluster, nullptr, ListaCluster, nullptr);
        QObject::disconnect(ListaCluster->model(), nullptr, ListaCluster, nullptr);
    }
    if (channel::ChannelServer* canal = contexto_.Canal) {
        // The window stops listening before the topic goes, so the removal cannot run its receive
        // handler.
        disconnect(canal, nullptr, this, nullptr);
        // With two windows open the first to leave takes the count from 2 to 1 and keeps the
        // topic; the second takes it to 0 and removes it.
        if (--ServidoresTopic() <= 0) {
            ServidoresTopic() = 0;
            canal->removeTopic(kTopic);
        }
        // Forgetting the channel makes a second call skip this block, so the window is not
        // discounted twice.
        contexto_.Canal = nullptr;
    }
    Contexto().Estaciones = nullptr;
}

void FLogConcurso::CargaModosUsuarioConcurso() {
    if (!contexto_.Libro) return;
    try {
        auto banda = contexto_.Libro->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Snapshot);
        if (banda->eof()) return;
        // The panel puts the logbook's captions on the buttons, so the loop that restores the
        // first eight must come after it.
        PanelBandasModos->CargaModosUsuarioConcurso(*banda);
        // The contest's mode flags count SSB among the eight fixed modes,
        // which the logbook's row does not hold: those eight keep the
        // contest's own captions, so the button a flag enables is its mode.
        for (int m = 0; m < 8; ++m)
            if (QRadioButton* b = Option3D2(m)) b->setText(TablasLogConcurso::TituloModoInicial(m));
        qso::Selectores().IndiceBandaTransverterDe = PanelBandasModos->IndiceBandaTransverterDe;
        qso::Selectores().IndiceBandaTransverterA = PanelBandasModos->IndiceBandaTransverterA;
    } catch (const db::DbError&) {
        // Without the row the built-in captions stay.
    }
    // Read once the captions are final, so the line's band and mode are the very texts that the
    // buttons show.
    if (QRadioButton* b = Option3D1(IndiceBandaActual)) BandaLinea = b->text();
    if (QRadioButton* b = Option3D2(IndiceModoActual)) ModoLinea = b->text();
}

// --- the band and mode buttons ---

void FLogConcurso::BandaClick(int boton) {
    radio::PanelBandasModosConcurso& p = *PanelBandasModos;
    // The panel works on its own copies: the window's values go in before the click and the result
    // comes out after it. Without this the panel would reckon with what an earlier click left.
    p.BandaVentanaConcurso = BandaLinea;
    p.ModoVentanaConcurso = ModoLinea;
    p.RstVentanaConcurso = RstPorDefecto;
    p.NumeracionPorBanda = NumeralPorBanda;
    p.NumeracionPorModo = NumeralPorModo;
    p.PulsaBanda(boton);
    // Of the values lent to the panel, a band click brings back only the band.
    BandaLinea = p.BandaVentanaConcurso;
}

void FLogConcurso::ModoClick(int boton) {
    radio::PanelBandasModosConcurso& p = *PanelBandasModos;
    p.BandaVentanaConcurso = BandaLinea;
    p.ModoVentanaConcurso = ModoLinea;
    p.NumeracionPorBanda = NumeralPorBanda;
    p.NumeracionPorModo = NumeralPorModo;
    p.PulsaModo(boton);
    // A mode click brings back the mode and also the default report, since the usual one changes
    // with the mode, such as 59 in phone and 599 in telegraphy.
    ModoLinea = p.ModoVentanaConcurso;
    RstPorDefecto = p.RstVentanaConcurso;
}

void FLogConcurso::MasModosClick(int indice) {
    // Index 1 is the button on the second page, the one that goes back to the first.
    const bool primero = indice == 1;
    // The page shown is also noted in the shared selectors, so it must change together with the
    // two frames.
    qso::Selectores().PrimeraPaginaModos = primero;
    FrameModoDos->setVisible(!primero);
    FrameModo->setVisible(primero);
    ColocaFoco();
}

void FLogConcurso::ListaBandasModosClick(int lista) {
    namespace col = qso::col;
    const auto caja = [](int columna) { return qso::CajaDeColumna(columna); };
    QListWidget* propagacion = ListaBandasModos(9);
    QListWidget* satelites = ListaBandasModos(10);
    // A missing satellite box reads as an empty text.
    auto satelite = [this](int i) { return Satelite(i) ? Satelite(i)->text() : QString(); };
    // The satellite's boxes into the QSO: name, uplink band, mode, downlink band.
    auto copiaSatelite = [&] {
        PonTextoCaja(caja(col::Satelite), satelite(0));
        PonTextoCaja(caja(col::Banda), satelite(1));
        // The uplink band is taken from the box just filled, so Banda must be written before this
        // line; the other way round it would copy the previous QSO band.
        PonTextoCaja(caja(col::EntradaSat), TextoCaja(caja(col::Banda)));
        PonTextoCaja(caja(col::Modo), satelite(2));
        PonTextoCaja(caja(col::SalidaSat), satelite(3));
    };
    if (lista == 9) {
        QListWidgetItem* elegido = propagacion->currentItem();
        // With no row selected the way is left empty and the choice is treated below as any other
        // that is not SAT.
        ViaQsoLinea = elegido ? elegido->text() : QString();
        // Cleared for any choice, so leaving SAT does not keep the old satellite in the QSO;
        // choosing SAT fills them again at once.
        for (int c : {col::Satelite, col::EntradaSat, col::SalidaSat}) PonTextoCaja(caja(c), {});
        // The line goes back to the band and mode of the buttons first. That undoes a satellite's
        // values when the operator leaves SAT; when SAT is chosen, they are overwritten just
        // below.
        CajaActual(ColumnaLinea::Banda)->setText(BandaLinea);
        CajaActual(ColumnaLinea::Modo)->setText(ModoLinea);
        if (ViaQsoLinea == QLatin1String("SAT")) {
            copiaSatelite();
            CajaActual(ColumnaLinea::Banda)->setText(satelite(1));
            CajaActual(ColumnaLinea::Modo)->setText(satelite(2));
            // Marks in the list the satellite already held in the boxes, stopping at the first
            // empty name. Setting the row from code does not emit itemClicked, so this handler is
            // not entered again.
            for (int i = 0; i < satelites->count() && i < qso::kEntradasLista; ++i) {
                const QString nombre = satelites->item(i)->text();
                if (nombre.isEmpty()) break;
                if (nombre == satelite(0)) {
                    satelites->setCurrentRow(i);
                    break;
                }
            }
            satelites->setEnabled(true);
        } else {
            if (ViaQsoLinea == QLatin1String("Normal")) {
                // The list shows Normal but the QSO stores N, so the change has to be made before
                // QsoVia is written at the end of this branch.
                ViaQsoLinea = QStringLiteral("N");
                if (propagacion->count() > 0) propagacion->setCurrentRow(0);
            }
            satelites->setCurrentRow(-1);
            satelites->clearSelection();
            // Outside SAT the satellite list is left with no selection and locked, as it is when
            // the window opens.
            satelites->setEnabled(false);
        }
        PonTextoCaja(caja(col::QsoVia), ViaQsoLinea);
    } else if (lista == 10) {
        if (ViaQsoLinea != QLatin1String("SAT")) {
            PonTextoCaja(caja(col::Satelite), {});
            PonTextoCaja(caja(col::EntradaSat), {});
        } else {
            // The row is used directly as an index into SatelitesDisponibles, so the list and that
            // array must keep the same order.
            const int fila = satelites->currentRow();
            if (fila >= 0 && fila < qso::kEntradasLista) {
                const qso::SateliteDisponible& s = qso::Selectores().SatelitesDisponibles[size_t(fila)];
                // Name, uplink band, mode and downlink band, in the order in which copiaSatelite
                // reads boxes 0 to 3.
                const QString valores[] = {s.Nombre, s.BandaSubida, s.Modo, s.BandaBajada};
                for (int i = 0; i < 4; ++i)
                    if (Satelite(i)) Satelite(i)->setText(valores[i]);
            }
            // Runs also when no row was valid, in which case the QSO takes what the boxes already
            // held.
            copiaSatelite();
        }
    }
    // Whichever list was clicked, the operator goes on with the callsign.
    CajaActual(ColumnaLinea::Indicativo)->setFocus(Qt::OtherFocusReason);
}

// --- the cluster mode ---

void FLogConcurso::ClusterONClick() {
    for (QWidget* w : {static_cast<QWidget*>(FrameEstaciones), static_cast<QWidget*>(FrameBanda),
                       static_cast<QWidget*>(FrameModo), static_cast<QWidget*>(FrameModoDos),
                       static_cast<QWidget*>(FrameQsoVia), static_cast<QWidget*>(FrameBase)})
        w->hide();
    FrameCluster->show();
    ClusterON->setEnabled(false);
    ClusterOFF->setEnabled(true);
    // The window and the cluster each keep a flag for the mode, and they must change together here
    // and in ClusterOFFClick.
    ModoCluster = Cluster->ModoClusterActivo = true;
    comun::ArrancaClienteDx(contexto_.IndicativoEstacionBase);
    // A QSO being entered goes on at the callsign and an idle window at the date; in any other
    // state, such as MODIFICAR, the focus is not moved.
    if (EstadoConcurso == kAlta)
        CajaActual(ColumnaLinea::Indicativo)->setFocus(Qt::OtherFocusReason);
    else if (EstadoConcurso.isEmpty())
        CajaActual(ColumnaLinea::FechaQso)->setFocus(Qt::OtherFocusReason);
}

void FLogConcurso::ClusterOFFClick() {
    FrameCluster->hide();
    ModoCluster = Cluster->ModoClusterActivo = false;
    ClusterON->setEnabled(true);
    ClusterOFF->setEnabled(false);
    // What comes back depends on the state: entering a QSO needs the band, mode and way frames,
    // while the idle window shows the stations instead. Other states get no frame back here.
    if (EstadoConcurso == kAlta) {
        CajaActual(ColumnaLinea::Indicativo)->setFocus(Qt::OtherFocusReason);
        FrameEstaciones->hide();
        FrameBanda->show();
        // Modes 0 to 17 are on the first page and the rest on the second: index 17 shows FrameModo
        // and 18 shows FrameModoDos, so the chosen button is in sight.
        FrameModoDos->setVisible(IndiceModoActual > 17);
        FrameModo->setVisible(IndiceModoActual <= 17);
        FrameQsoVia->show();
        FrameBase->show();
    } else if (EstadoConcurso.isEmpty()) {
        CajaActual(ColumnaLinea::FechaQso)->setFocus(Qt::OtherFocusReason);
        FrameEstaciones->show();
        for (QWidget* w : {static_cast<QWidget*>(FrameBanda), static_cast<QWidget*>(FrameModo),
                           static_cast<QWidget*>(FrameModoDos), static_cast<QWidget*>(FrameQsoVia),
                           static_cast<QWidget*>(FrameBase)})
            w->hide();
    }
}

// --- the local look-up buttons of the card ---

void FLogConcurso::FuenteLocalClick(estaciones::FuenteDatos fuente) {
    estaciones::BotonesFuentePorNombre botones(this);
    // The source buttons stay disabled during the search so that a second one cannot be started
    // from them. There must be no return between here and the call that enables them again.
    estaciones::HabilitaFuentesCallbook(botones, false);
    if (fuente == estaciones::FuenteDatos::BaseLocal) {
        qso::BuscaFichaBaseLocal(*this);
    } else if (qso::CompletaFichaDesdeCd(fuente, *this)) {
        const int n = Contexto().Estaciones ? int(Contexto().Estaciones->Definicion().fields.size()) : 0;
        // The same walk as in MuestraConsulta, over indices 0 to n - 2, and only when the source
        // completed the card.
        for (int i = 0; i <= n - 2; ++i) EnfocaEstacion(i);
    }
    estaciones::HabilitaFuentesCallbook(botones, true);
    const QString locator = TextoEstacion(estaciones::campo::QraLocator);
    // An empty locator on the card does not erase the one already in the line.
    if (!locator.isEmpty()) CajaActual(ColumnaLinea::QraLocatorRecibido)->setText(locator);
    if (fuente == estaciones::FuenteDatos::BaseLocal) {
        // The local database replays Enter on the callsign, so the line goes through its usual
        // checks; the other sources only fill in the card and move on to the reception box.
        EnterIndicativoConcurso();
    } else if (QLineEdit* c =
                   CajaActual(CadaCqActivo ? ColumnaLinea::ZonaRecibida : ColumnaLinea::RsRecibido)) {
        c->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace bv::concursos
