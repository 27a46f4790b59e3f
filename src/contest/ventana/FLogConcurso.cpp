// The contest window's controls, load, activation and unload.

#include "contest/ventana/FLogConcurso.h"
#include "platform/ui/LugarCompartido.h"
#include "contest/linea/DuplicadoConcurso.h"

#include <QApplication>
#include <utility>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/DiplomasConcurso.h"
#include "contest/ventana/PlacasProvincias.h"
#include "contest/linea/TablasLogConcurso.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "countries/Indicativo.h"
#include "platform/clock/Clock.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/nucleo/GrabaQso.h"
#include "qso/nucleo/Satelites.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "stations/FuentesCallbook.h"

namespace bv::concursos {

namespace flogconcurso {

// Indexed by the value of ColumnaLinea, so the order must follow that enum. The same names go to
// the control arrays of the line boxes, and the widths in kAnchos follow the same order.
const char* const kNombresColumnas[kColumnasLinea] = {
    "NumeroQso",          "FechaQso",        "HoraQso",        "Banda",          "Modo",
    "Indicativo",         "IndicativoPropio", "RsRecibido",    "ZonaRecibida",   "NumeralRecibido",
    "QraLocatorRecibido", "PuntosRecibidos", "LiteralRecibido", "ControlRec",    "RsEnviado",
    "NumeralEnviado",     "LiteralEnviado",  "QraLocatorEnviado", "PuntosEnviados", "Multiplicador",
    "Duplicado",          "Operador",        "Provincia"};

// Width of each column, in characters.
const int kAnchos[kColumnasLinea] = {4, 7, 4, 3, 4, 8, 6, 3, 2, 4, 5, 2, 7, 7, 3, 4, 7, 5, 2, 2, 1, 6, 3};

// The object name matters beyond debugging: ColocaLugares finds panels of FrameMenu(0) by theirs.
QFrame* Marco(const QString& nombre, QWidget* padre) {
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace flogconcurso

using namespace flogconcurso;

// A static inside the function is built on first use, so the hook can be set from another static's
// initialisation whatever the start order. It starts empty; a caller has to test it before
// calling.
std::function<void(ContextoLogConcurso&)>& CompletaContextoLogConcurso() {
    static std::function<void(ContextoLogConcurso&)> completa;
    return completa;
}

QString NombreColumna(ColumnaLinea columna) {
    return QString::fromLatin1(kNombresColumnas[int(columna)]);
}

// Concursos() must already hold this window's values when the constructor runs, since even the
// base class takes its name from there. They are copied into members because that state is shared
// by the contest windows and the next activation can replace them.
FLogConcurso::FLogConcurso(ContextoLogConcurso contexto)
    : FormularioEntrada(Concursos().NombreVentanaConcurso, 0, {}), contexto_(std::move(contexto)) {
    // 1. The values activation published.
    EstadoConcursos& e = Concursos();
    IndiceInstancia = e.IndiceVentanaConcurso;
    NombreInstancia = e.NombreVentanaConcurso;
    PuntosManuales = e.PuntosManualesConcurso;
    MultiplicadorManual = e.MultManualesConcurso;
    LiteralVariableActivo = e.LiteralVariableConcurso;
    CadaCqActivo = e.MultPorZonaCqConcurso;
    CadaBandaActivo = e.ModoMultBandaConcurso;
    LocatorRecibidoActivo = e.RecibeLocatorConcurso;
    // The window deletes itself once closed, so its creator must not delete it or use the pointer
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    qso::ContextoEntrada& c = Contexto();
    c.Libro = contexto_.Libro;
    c.LongitudPropia = contexto_.LongitudPropia;
    c.LatitudPropia = contexto_.LatitudPropia;
    c.FormularioActivo = NombreInstancia;
    qso::AbreDiplomasVentana(contexto_.Grabacion);

    // 2. The settings copy: elements 0 and 1 come with the entry boxes.
    for (int i = 0; i < kCajasConcurso; ++i) {
        // The boxes the base class made are reused and the missing ones created. They stay hidden
        // and serve as the window's own copy of the settings, read through Slot(); a null or
        // invalid value becomes an empty text.
        QLineEdit* caja = i < CajasConcursoActivo.size() ? CajasConcursoActivo(i) : CajasConcursoActivo.create(i, this);
        caja->setVisible(false);
        const QVariant& valor = e.ValoresConcursoActivo[size_t(i)];
        caja->setText(valor.isValid() && !valor.isNull() ? valor.toString() : QString());
    }
    ConstruyeVentana();
    ConstruyeEntradaLinea();
    // 3.
    AbreRegistroConcurso();
    // Has to come before the title of FrameBase is set, because it can replace
    // NombreLibroPrincipal, which that title shows. It also needs the mode frames that
    // ConstruyeVentana made, as it chooses which of them is visible.
    LeeControlLibro();
    // A failure is remembered and acted on at the end: the rest of the construction still runs, so
    // the unload finds the controls in place.
    const bool basesAbiertas = AbreBaseEstacionesConcurso();
    // 9.
    FrameBase->setTitle(QStringLiteral("Libro de ") + Contexto().NombreLibroPrincipal);
    // 4. Without a configured radio the panel starts disconnected.
    radio::DesconectaCat(*PanelRadio);

    // 7. The window is not scaled: its slots cascade 450 twips apart.
    ui::PreparaControlesFormulario(this);
    // 8. Top 0; each slot 450 twips right of where the slot before it last was.
    const int k = IndiceInstancia;
    const int izquierda = k == 0 ? 0 : e.LeftInstancia[size_t(k - 1)] + kDesplazamientoInstancia;
    move(izquierda / kTwipsPorPixel, 0);
    // Stored from the position actually reached, converted back to twips. The next slot therefore
    // counts from where this window really stands, without the fraction of a pixel lost in the
    // division.
    e.LeftInstancia[size_t(k)] = pos().x() * kTwipsPorPixel;
    // Not scaled, but kept on the screen as its panels come and go.
    ui::MantieneEnPantalla(this);

    // 10, 11.
    qso::EntradaQso().FilasListaQsos = kLineasConcurso;
    DisponeColumnasConcurso();
    qso::Qso().ZonaEntrada = QStringLiteral("LINEAQSOS");
    // 13.
    AjustaLongitudCamposConcurso();
    qso::AjustaLongitudCamposLibro(0, *this);
    qso::AjustaLongitudCamposEstacion(0, *this);
    // 15. The contest locator is the own position.
    float longitud = 0, latitud = 0;
    // When the locator does not convert, the message is shown and the position in use is not set
    // here; the construction goes on.
    if (geo::ConvierteLocatorEnCoordenadas(Slot(48), longitud, latitud)) {
        c.LongitudPropiaEnUso() = longitud;
        c.LatitudPropiaEnUso() = latitud;
    } else {
        ui::msgBox(QStringLiteral("ERROR en QRA LOCATOR de la Estación Base"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("VERIFICAR QRA LOCATOR"), this);
    }
    // 16. The compass's pointers start at its centre.
    CargaPrefijosUnionEuropea();
    radio::IniciaLineasRotor(PanelRadio->Rotor());
    // A click beside the controls of these frames puts the focus back.
    for (QWidget* marco : std::initializer_list<QWidget*>{FrameBanda, FrameModo, FrameModoDos, FrameQsoVia, FrameBase,
                                                          FrameCluster, FrameEstaciones, FrameLista, FrameMenu0_,
                                                          ProcesoMult, PanelDxcc})
        marco->installEventFilter(this);
    for (int i = 1; i <= 4; ++i)
        if (QFrame* f = FrameMenu(i)) f->installEventFilter(this);
    // 17.
    Label5->setText(contexto_.IndicativoEstacionBase);
    if (!basesAbiertas) {
        // Its message given, the window goes without taking any input.
        Unload();
        // The close waits for the event loop. Closing at once would start the deletion of a window
        // whose constructor is still running. Unload has already marked it as unloaded, so an
        // activation arriving in between does nothing.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // A new window takes the input: its first activation fills the lines.
    ui::ActivacionAlMostrar(this);
    // Showing comes last because it can bring the first activation, which uses the line boxes, the
    // radio panel and the lists built above.
    show();
}

FLogConcurso::~FLogConcurso() {
    // The key filter watches every object of the program: the children torn
    // down below must not reach a window whose destructor has run.
    delete filtroTeclas_;
    filtroTeclas_ = nullptr;
    // Covers a window destroyed without a close event; after a normal close descargada_ is set and
    // the call returns at once.
    Unload();
    // ConstruyeLineas creates these arrays with new and gives them no parent, so they have to be
    // freed by hand.
    for (auto* columna : columnas_) delete columna;
}

// An index without a box gives an empty text, the same answer as an empty setting.
QString FLogConcurso::Slot(int i) const {
    const QLineEdit* caja = CajasConcursoActivo(i);
    return caja ? caja->text() : QString();
}

// Frame 0 belongs to this window and the others to the radio panel. The result is null while that
// panel has not been built, so callers test it.
QFrame* FLogConcurso::FrameMenu(int i) const {
    if (i == 0) return FrameMenu0_;
    return PanelRadio ? PanelRadio->Panel().FrameMenu(i) : nullptr;
}

void FLogConcurso::ConstruyeVentana() {
    // The cast is unchecked: the layout set up by the base class must be a QVBoxLayout.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    // The record card is shown by its own command; the lines are the entry.
    DatosQsos->hide();
    FrameEstaciones->hide();

    auto* cabecera = new QHBoxLayout;
    raiz->insertLayout(0, cabecera);
    cabecera->addWidget(new QLabel(QStringLiteral("Indicativo en USO"), this));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    cabecera->addWidget(Label5);
    FechaActual = new QLineEdit(this);
    FechaActual->setObjectName(QStringLiteral("FechaActual"));
    FechaActual->setMaxLength(10);
    FechaActual->setFixedWidth(FechaActual->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 8);
    cabecera->addWidget(FechaActual);
    NumQsos = new QLineEdit(this);
    NumQsos->setObjectName(QStringLiteral("NumQsos"));
    NumQsos->setReadOnly(true);
    NumQsos->setFocusPolicy(Qt::NoFocus);
    NumQsos->setFixedWidth(NumQsos->fontMetrics().horizontalAdvance(QStringLiteral("Pulse ENTER ")) + 8);
    cabecera->addWidget(NumQsos);
    cabecera->addWidget(new QLabel(QStringLiteral("Multiplicadores"), this));
    LTotalMul = new QLabel(this);
    LTotalMul->setObjectName(QStringLiteral("LTotalMul"));
    cabecera->addWidget(LTotalMul);
    cabecera->addWidget(new QLabel(QStringLiteral("Puntos"), this));
    LTotalPuntos = new QLabel(this);
    LTotalPuntos->setObjectName(QStringLiteral("LTotalPuntos"));
    cabecera->addWidget(LTotalPuntos);
    ConstruyeDiplomas(*cabecera);
    cabecera->addStretch();

    // The order counts. ConstruyeEstadisticas needs the list that ConstruyeMenu creates, and
    // ColocaLugares comes after the other builders because it moves panels they have made. The Tab
    // loop below follows them so that it reaches the controls of every builder.
    ConstruyeLineas();
    ConstruyeBotonesSeleccion();
    ConstruyeMenu();
    ConstruyeListados();
    ConstruyeRecalculo();
    ConstruyeEstadisticas();

    PanelRadio = new radio::PanelEstacion(*this, this);
    raiz->addWidget(PanelRadio);
    ConstruyePanelesLaterales();
    ConstruyePanelesEstacion();
    ConstruyeFicha();
    ColocaLugares();

    // Clears the Tab bit and keeps the rest, so a box that took focus by Tab and click still takes
    // it by click. Controls created after this loop are not touched by it.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    ui::Conecta(Timer2, &QTimer::timeout, this, &FLogConcurso::Timer2Tick);
    // The connection is kept because qApp outlives the window: Unload cuts it so that focus
    // changes during the teardown no longer reach these members.
    cambioFoco_ = ui::Conecta(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        PintaFechaMarcada();
        if (ahora && EsOtraVentana(ahora->window())) otraVentana_ = true;
    });
}

// The window keeps one layout: the selectors, the station card and the spot
// list take one place in turn (the card over the selectors when both are
// shown), and the listing options and their progress frame cover them while
// a listing is asked for; the ADIF notes take the place of the lines, the
// earlier QSO with a station the country panel's and its list that of the
// station-panel frame hidden for it;
// the digital operator and the chooser buttons go with the record card, and
// a window taller than its rows leaves the room below them.
void FLogConcurso::ColocaLugares() {
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto* lugar = new QWidget(this);
    lugar->setObjectName(QStringLiteral("LugarEstacion"));
    auto* capa = new ui::LugarCompartido(lugar);
    // The panels leave the root layout first; a widget must not be managed by two layouts at once.
    raiz->removeWidget(FrameEstaciones);
    raiz->removeWidget(FrameCluster);
    capa->AnadePanel(filaSelectores_, ui::LugarCompartido::Propio,
                     {FrameBanda, FrameModo, FrameModoDos, FrameBase, FrameQsoVia});
    capa->AnadePanel(FrameEstaciones, ui::LugarCompartido::Relleno);
    capa->AnadePanel(FrameCluster, ui::LugarCompartido::Elastico);
    QList<QWidget*> encima{FrameEstaciones, FrameCluster};
    for (const char* nombre : {"TipoDeListas(0)", "FrameProceso"}) {
        // Direct children are searched by object name. A panel that is not found is skipped, and
        // the rest of the arrangement goes on without it.
        auto* panel = FrameMenu0_->findChild<QWidget*>(QLatin1String(nombre), Qt::FindDirectChildrenOnly);
        if (!panel) continue;
        FrameMenu0_->layout()->removeWidget(panel);
        capa->AnadePanel(panel, ui::LugarCompartido::Relleno);
        encima << panel;
    }
    // A child widget paints no background of its own by default, so the selectors lying under
    // these panels would show through.
    for (QWidget* w : encima) w->setAutoFillBackground(true);
    // The card's rows stay together at the top of the place.
    if (auto* rejilla = qobject_cast<QGridLayout*>(FrameEstaciones->layout()))
        rejilla->setRowStretch(rejilla->rowCount(), 1);
    // The ADIF notes are shown with the lines hidden: they take the lines'
    // place, which the record card, a row of its own, leaves empty.
    auto* lugarLineas = new QWidget(this);
    lugarLineas->setObjectName(QStringLiteral("LugarLineas"));
    auto* lineas = new ui::LugarCompartido(lugarLineas);
    lineas->RecogeSinPaneles();
    // The row is read before FrameLista is taken out; afterwards indexOf would give -1 and the new
    // place could not go back to the same row.
    const int filaLineas = raiz->indexOf(FrameLista);
    raiz->removeWidget(FrameLista);
    lineas->AnadePanel(FrameLista, ui::LugarCompartido::Relleno);
    if (auto* adif =
            FrameMenu0_->findChild<QWidget*>(QStringLiteral("PanelAdif"), Qt::FindDirectChildrenOnly)) {
        FrameMenu0_->layout()->removeWidget(adif);
        lineas->AnadePanel(adif, ui::LugarCompartido::Relleno, {FrameLista});
        adif->setAutoFillBackground(true);
    }
    raiz->insertWidget(filaLineas, lugarLineas);
    raiz->insertWidget(filaLineas + 1, lugar);

    auto* lugarDxcc = new QWidget(this);
    lugarDxcc->setObjectName(QStringLiteral("LugarDxcc"));
    auto* dxcc = new ui::LugarCompartido(lugarDxcc);
    // As with the lines, the row is noted before the country panel leaves the layout, so that the
    // shared place takes it over.
    const int fila = raiz->indexOf(PanelDxcc);
    raiz->removeWidget(PanelDxcc);
    raiz->removeWidget(PanelRepeticion);
    dxcc->AnadePanel(PanelDxcc, ui::LugarCompartido::Relleno);
    dxcc->AnadePanel(PanelRepeticion, ui::LugarCompartido::Relleno);
    PanelRepeticion->setAutoFillBackground(true);
    raiz->insertWidget(fila, lugarDxcc);

    if (auto* ficha = qobject_cast<QGridLayout*>(DatosQsos->layout())) {
        // Read once, before the loop: the first control added makes the grid grow, and a fresh
        // count would put the next one on another row.
        const int filaFicha = ficha->rowCount();
        int columna = 0;
        for (QWidget* w : {static_cast<QWidget*>(OperadorDig), static_cast<QWidget*>(VerMunLibro),
                           static_cast<QWidget*>(VerPobLibro)}) {
            w->setParent(DatosQsos);
            ficha->addWidget(w, filaFicha, columna++);
        }
    }
    raiz->addStretch(1);
}

void FLogConcurso::ConstruyeLineas() {
    auto* rejilla = static_cast<QGridLayout*>(FrameLista->layout());
    Label7 = new QLabel(QStringLiteral("RST"), FrameLista);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(FrameLista);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label14 = new QLabel(FrameLista);
    Label14->setObjectName(QStringLiteral("Label14"));
    for (int i : {6, 8, 10}) {
        QLabel* l = Label9.create(i, FrameLista);
        l->setText(i == 10 ? QStringLiteral("Control Recibido") : QStringLiteral("Num."));
    }
    Label9(10)->hide();
    for (int col = 0; col < kColumnasLinea; ++col) {
        columnas_[size_t(col)] = new ui::ControlArray<QLineEdit>(QString::fromLatin1(kNombresColumnas[col]));
        // Line 0 is the design's; DisponeColumnasConcurso creates 1 to 6.
        QLineEdit* caja = columnas_[size_t(col)]->create(0, FrameLista);
        // Room for the widest letter: with a "W" of 10 pixels, a date of 7 characters gets 70 and
        // then 8 more for the frame, 78 in all.
        int ancho = caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * kAnchos[col];
        // The points of a locator contest are the distance in km: up to five figures.
        if (col == int(ColumnaLinea::PuntosRecibidos) || col == int(ColumnaLinea::PuntosEnviados))
            ancho = std::max(ancho, caja->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        caja->setFixedWidth(ancho + 8);
        caja->setFocusPolicy(col == int(ColumnaLinea::NumeroQso) ? Qt::ClickFocus : Qt::StrongFocus);
        caja->installEventFilter(this);
        rejilla->addWidget(caja, 1, col);
    }
    // Headers over the columns that carry one.
    QLabel* cabeceras[kColumnasLinea] = {};
    auto cabecera = [&](ColumnaLinea c, const QString& texto) {
        auto* l = new QLabel(texto, FrameLista);
        cabeceras[int(c)] = l;
        rejilla->addWidget(l, 0, int(c));
    };
    cabecera(ColumnaLinea::FechaQso, QStringLiteral("Fecha"));
    cabecera(ColumnaLinea::HoraQso, QStringLiteral("Hora"));
    cabecera(ColumnaLinea::Banda, QStringLiteral("Banda"));
    cabecera(ColumnaLinea::Modo, QStringLiteral("Modo"));
    cabecera(ColumnaLinea::Indicativo, QStringLiteral("Indicativo"));
    rejilla->addWidget(Label7, 0, int(ColumnaLinea::RsRecibido));
    rejilla->addWidget(Label9(6), 0, int(ColumnaLinea::NumeralRecibido));
    rejilla->addWidget(Label14, 0, int(ColumnaLinea::LiteralRecibido));
    rejilla->addWidget(Label9(10), 0, int(ColumnaLinea::ControlRec));
    cabecera(ColumnaLinea::PuntosRecibidos, QStringLiteral("Ptos."));
    cabecera(ColumnaLinea::RsEnviado, QStringLiteral("RST"));
    rejilla->addWidget(Label9(8), 0, int(ColumnaLinea::NumeralEnviado));
    rejilla->addWidget(Label8, 0, int(ColumnaLinea::LiteralEnviado));
    cabecera(ColumnaLinea::PuntosEnviados, QStringLiteral("Ptos."));
    cabecera(ColumnaLinea::Multiplicador, QStringLiteral("Mult."));
    cabecera(ColumnaLinea::Duplicado, QStringLiteral("Dup"));
    Label11 = new QLabel(FrameLista);
    Label11->setObjectName(QStringLiteral("Label11"));
    // The header is row 0 and the lines take rows 1 to kLineasConcurso, so this is the first free
    // row below them.
    rejilla->addWidget(Label11, kLineasConcurso + 1, 0, 1, kColumnasLinea);
    // The empty column after the last one takes the spare width, which keeps the boxes packed to
    // the left.
    rejilla->setColumnStretch(kColumnasLinea, 1);
}

void FLogConcurso::ConstruyeBotonesSeleccion() {
    // The row takes its place with the station card and the spot list (ColocaLugares).
    filaSelectores_ = new QWidget(this);
    filaSelectores_->setObjectName(QStringLiteral("FilaSelectores"));
    auto* fila = new QHBoxLayout(filaSelectores_);
    fila->setContentsMargins(0, 0, 0, 0);
    FrameBanda = new QGroupBox(QStringLiteral("BANDA MHz"), this);
    FrameBanda->setObjectName(QStringLiteral("FrameBanda"));
    auto* bandas = new QGridLayout(FrameBanda);
    for (int i = 0; i < qso::kBotonesBanda; ++i) {
        QRadioButton* b = Option3D1.create(i, FrameBanda);
        b->setText(TablasLogConcurso::TituloBandaInicial(i));
        // Seven buttons to a row: button 9 goes to row 1, column 2.
        bandas->addWidget(b, i / 7, i % 7);
        ui::Conecta(b, &QRadioButton::toggled, this, [this, i](bool pulsado) {
            // IndiceBandaActual moves with the press (BandaClick), which
            // compares it with the band before.
            if (!pulsado) return;
            BandaLinea = Option3D1(i)->text();
        });
    }
    fila->addWidget(FrameBanda);
    FrameModo = new QGroupBox(QStringLiteral("Modo"), this);
    FrameModo->setObjectName(QStringLiteral("FrameModo"));
    FrameModoDos = new QGroupBox(QStringLiteral("Modo"), this);
    FrameModoDos->setObjectName(QStringLiteral("FrameModoDos"));
    auto* modos = new QGridLayout(FrameModo);
    auto* modosDos = new QGridLayout(FrameModoDos);
    // One group for the 33 buttons of both pages.
    auto* grupoModos = new QButtonGroup(this);
    // Buttons 0 to 17 go to the first page and the rest to the second, where the position starts
    // again from 0: button 20 has j = 2 and stands in row 0, column 2.
    for (int i = 0; i < qso::kBotonesModo; ++i) {
        QGroupBox* marco = i < 18 ? FrameModo : FrameModoDos;
        QRadioButton* b = Option3D2.create(i, marco);
        b->setText(TablasLogConcurso::TituloModoInicial(i));
        // Radio buttons exclude each other within one parent. The buttons sit in two frames, so
        // without the common group each page could keep one checked.
        grupoModos->addButton(b, i);
        const int j = i < 18 ? i : i - 18;
        (i < 18 ? modos : modosDos)->addWidget(b, j / 6, j % 6);
        ui::Conecta(b, &QRadioButton::toggled, this, [this, i](bool pulsado) {
            // A change of mode brings two signals, one for the button released and one for the
            // button pressed; the first is ignored so that it cannot overwrite the new mode.
            if (!pulsado) return;
            IndiceModoActual = i;
            ModoLinea = Option3D2(i)->text();
        });
    }
    FrameModoDos->hide();
    fila->addWidget(FrameModo);
    fila->addWidget(FrameModoDos);
    FrameBase = new QGroupBox(this);
    FrameBase->setObjectName(QStringLiteral("FrameBase"));
    auto* base = new QGridLayout(FrameBase);
    // These captions are data as well: ObtieneSufijoBase takes the checked one and converts it
    // into the callsign's suffix, so a changed text must still be known to that conversion.
    const char* const situaciones[] = {"FIJA", "Móvil", "Móvil A.", "Móvil M.", "Portable"};
    for (int i = 0; i < 5; ++i) {
        QRadioButton* b = Option3D3.create(i, FrameBase);
        b->setText(QString::fromUtf8(situaciones[i]));
        // The filter catches the focus landing on these options after the window has been
        // minimised and sends it back with ColocaFoco.
        b->installEventFilter(this);
        base->addWidget(b, i, 0);
    }
    TextBase = new QLineEdit(FrameBase);
    TextBase->setObjectName(QStringLiteral("TextBase"));
    base->addWidget(TextBase, 4, 1);
    fila->addWidget(FrameBase);
    FrameQsoVia = new QGroupBox(QStringLiteral("Vía QSO y SATÉLITE"), this);
    FrameQsoVia->setObjectName(QStringLiteral("FrameQsoVia"));
    auto* via = new QGridLayout(FrameQsoVia);
    via->addWidget(new QLabel(QStringLiteral("Vía QSO"), FrameQsoVia), 0, 0, 1, 2);
    via->addWidget(new QLabel(QStringLiteral("Satélite"), FrameQsoVia), 0, 2, 1, 2);
    for (int i = 0; i < 4; ++i) via->addWidget(Satelite.create(i, FrameQsoVia), 2, i);
    for (int i : {9, 10}) {
        QListWidget* l = ListaBandasModos.create(i, FrameQsoVia);
        l->setMaximumHeight(60);
        // Lists 9 and 10 span two columns each, starting at columns 0 and 2, over the four
        // satellite boxes of the row below.
        via->addWidget(l, 1, (i - 9) * 2, 1, 2);
    }
    fila->addWidget(FrameQsoVia);
}

void FLogConcurso::ConstruyeMenu() {
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto* fila = new QHBoxLayout;
    raiz->addLayout(fila);
    // On a low screen the lines and the commands stay in sight; the panels below scroll.
    ui::FilasFijasAlDesplazar(this, fila);
    FrameMenu0_ = Marco(QStringLiteral("FrameMenu(0)"), this);
    auto* menu = new QGridLayout(FrameMenu0_);
    ModificarReg = ui::Boton(QStringLiteral("ModificarReg"), QStringLiteral("F3 Modificar"), FrameMenu0_,
                             Qt::ClickFocus);
    BorrarReg =
        ui::Boton(QStringLiteral("BorrarReg"), QStringLiteral("F4 Borrar"), FrameMenu0_, Qt::ClickFocus);
    Libro = ui::Boton(QStringLiteral("Libro"), QStringLiteral("F10 Ficha QSO"), FrameMenu0_, Qt::ClickFocus);
    ActMult =
        ui::Boton(QStringLiteral("ActMult"), QStringLiteral("F9 Recalcular"), FrameMenu0_, Qt::ClickFocus);
    Listar = ui::Boton(QStringLiteral("Listar"), QStringLiteral("F8 Listar"), FrameMenu0_, Qt::ClickFocus);
    ListarHoja =
        ui::Boton(QStringLiteral("ListarHoja"), QStringLiteral("Hoja Resumen"), FrameMenu0_, Qt::ClickFocus);
    Volver = ui::Boton(QStringLiteral("Volver"), QStringLiteral("FIN"), FrameMenu0_, Qt::ClickFocus);
    Cancelar =
        ui::Boton(QStringLiteral("Cancelar"), QStringLiteral("Esc Cancelar"), FrameMenu0_, Qt::ClickFocus);
    Aceptar->setParent(FrameMenu0_);
    Aceptar->setText(QStringLiteral("F12 Aceptar"));
    Estadisticas = ui::Boton(QStringLiteral("Estadisticas"), QStringLiteral("Estadísticas Concurso"),
                             FrameMenu0_, Qt::ClickFocus);
    Mapas = ui::Boton(QStringLiteral("Mapas"), QStringLiteral("Mapas"), FrameMenu0_, Qt::ClickFocus);
    int n = 0;
    // Six buttons to a row: the eleven fill row 0 and five places of row 1. The panels added
    // further down start at row 2, so a twelfth button fits and a thirteenth would collide with
    // them.
    for (QPushButton* b : {Aceptar, Cancelar, ModificarReg, BorrarReg, Libro, ActMult, Listar, ListarHoja,
                           Estadisticas, Mapas, Volver})
        menu->addWidget(b, n / 6, n % 6), ++n;
    TipoViaEnvioQSL = Marco(QStringLiteral("TipoViaEnvioQSL"), FrameMenu0_);
    menu->addWidget(TipoViaEnvioQSL, 2, 0, 1, 3);
    TipoDeHoja = new QGroupBox(QStringLiteral("Tipo de Hoja resumen"), FrameMenu0_);
    TipoDeHoja->setObjectName(QStringLiteral("TipoDeHoja"));
    TipoDeHoja->hide();
    menu->addWidget(TipoDeHoja, 2, 3, 1, 3);
    ProcesoMult = Marco(QStringLiteral("ProcesoMult"), FrameMenu0_);
    ProcesoMult->hide();
    menu->addWidget(ProcesoMult, 3, 0, 1, 6);
    fila->addWidget(FrameMenu0_, 3);

    // The side panels and their buttons.
    auto* lado = new QVBoxLayout;
    fila->addLayout(lado, 2);
    auto* botones = new QHBoxLayout;
    lado->addLayout(botones);
    ImprimirQsl =
        ui::Boton(QStringLiteral("ImprimirQsl"), QStringLiteral("Imprimir QSL"), this, Qt::ClickFocus);
    FormatoLog =
        ui::Boton(QStringLiteral("FormatoLog"), QStringLiteral("Formato del LOG"), this, Qt::ClickFocus);
    LLamadasFonia =
        ui::Boton(QStringLiteral("LLamadasFonia"), QStringLiteral("Llamadas Fonía"), this, Qt::ClickFocus);
    ManipuladorCw =
        ui::Boton(QStringLiteral("ManipuladorCw"), QStringLiteral("Manipulador CW"), this, Qt::ClickFocus);
    for (QPushButton* b : {ImprimirQsl, FormatoLog, LLamadasFonia, ManipuladorCw}) botones->addWidget(b);
    PanelImprimirQSL = Marco(QStringLiteral("PanelImprimirQSL"), this);
    auto* qsl = new QVBoxLayout(PanelImprimirQSL);
    QslQso = new QCheckBox(QStringLiteral("QSL del QSO seleccionado"), PanelImprimirQSL);
    QslQso->setObjectName(QStringLiteral("QslQso"));
    QslTodos = new QCheckBox(QStringLiteral("QSL de todos los QSO"), PanelImprimirQSL);
    QslTodos->setObjectName(QStringLiteral("QslTodos"));
    Qsl = ui::Boton(QStringLiteral("Qsl"), QStringLiteral("Imprimir"), PanelImprimirQSL, Qt::ClickFocus);
    qsl->addWidget(QslQso);
    qsl->addWidget(QslTodos);
    qsl->addWidget(Qsl);
    PanelFormatoLog = Marco(QStringLiteral("PanelFormatoLog"), this);
    auto* formatos = new QVBoxLayout(PanelFormatoLog);
    formatos->addWidget(new QLabel(QStringLiteral("SELECCIONE EL FORMATO DE LAS LISTAS"), PanelFormatoLog));
    const char* const titulos[] = {"Formato Imp. VUD", "Formato Cabrillo", "Formato ADIF",
                                   "Formato Texto",    "Formato EDI",      "Formato Comarcas"};
    // Two columns: the panel is no taller than the command area beside it.
    auto* opciones = new QGridLayout;
    formatos->addLayout(opciones);
    for (int i = 0; i < 6; ++i) {
        QRadioButton* b = Formato.create(i, PanelFormatoLog);
        b->setText(QString::fromLatin1(titulos[i]));
        opciones->addWidget(b, i % 3, i / 3);
    }
    // The default format is ADIF. The first activation may check another one when the contest's
    // name has a format of its own.
    Formato(2)->setChecked(true);
    PanelFormatoLog->setAcceptDrops(true);
    PanelFormatoLog->installEventFilter(this);
    // Filled by the voice-call, CW keyer and digital-mode panels.
    PanelLLamadasFonia = Marco(QStringLiteral("PanelLLamadasFonia"), this);
    PanelManipuladorCw = Marco(QStringLiteral("PanelManipuladorCw"), this);
    PanelDigital = Marco(QStringLiteral("PanelDigital"), this);
    // The panels share one column and start hidden; a button's PanelLateralClick call brings one
    // up.
    for (QFrame* p : {PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw, PanelDigital}) {
        p->hide();
        lado->addWidget(p);
    }
    // A temporary home: ConstruyeEstadisticas moves the list into its own panel. It is created
    // here so that it exists by then.
    ListaEstadisticas = new QListWidget(this);
    ListaEstadisticas->setObjectName(QStringLiteral("ListaEstadisticas"));
    ListaEstadisticas->hide();
    lado->addWidget(ListaEstadisticas);
    // The earlier-QSO panel takes the place of the station panels while shown.
    PanelRepeticion = Marco(QStringLiteral("PanelRepeticion"), this);
    PanelRepeticion->hide();
    raiz->addWidget(PanelRepeticion);
    ListaCluster = new QListWidget(FrameCluster);
    ListaCluster->setObjectName(QStringLiteral("ListaCluster"));
    (new QVBoxLayout(FrameCluster))->addWidget(ListaCluster);

    // The numbers 1 to 4 follow the order of the buttons in the row. PrimeraActivacionConcurso
    // uses the same numbering when it calls PanelLateralClick(2) for the log format.
    ui::Conecta(ImprimirQsl, &QPushButton::clicked, this, [this] { PanelLateralClick(1); });
    ui::Conecta(FormatoLog, &QPushButton::clicked, this, [this] { PanelLateralClick(2); });
    ui::Conecta(LLamadasFonia, &QPushButton::clicked, this, [this] { PanelLateralClick(3); });
    ui::Conecta(ManipuladorCw, &QPushButton::clicked, this, [this] { PanelLateralClick(4); });
    ui::Conecta(ActMult, &QPushButton::clicked, this, &FLogConcurso::ActMultClick);
    ui::Conecta(Listar, &QPushButton::clicked, this, &FLogConcurso::ListarClick);
    ui::Conecta(ListarHoja, &QPushButton::clicked, this, &FLogConcurso::ListarHojaClick);
    ui::Conecta(Estadisticas, &QPushButton::clicked, this, &FLogConcurso::EstadisticasClick);
    ConectaAceptar();
}

// Leaves registroConcurso_ null when there is no contest database, when the row does not exist or
// when the query fails, so later users have to test the pointer, as Unload does. Slot(0) holds the
// contest's NumeroOrden and must be filled before this call.
void FLogConcurso::AbreRegistroConcurso() {
    if (!contexto_.Concursos) return;
    try {
        registroConcurso_ = contexto_.Concursos->openRecordset(
            QStringLiteral("SELECT * FROM Concursos WHERE NumeroOrden = ?"), db::RecordsetType::Dynaset,
            {Slot(0).toLongLong()});
        if (registroConcurso_->eof()) registroConcurso_.reset();
    } catch (const db::DbError&) {
        registroConcurso_.reset();
    }
}

QVariant FLogConcurso::CampoConcurso(const QString& nombre) const {
    if (!contexto_.Concursos) return {};
    try {
        // A column name cannot be bound as a parameter, so it is written into the statement as a
        // quoted identifier. Quotes inside the name are removed first, since one of them would end
        // the identifier early.
        return contexto_.Concursos->scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?")
                                               .arg(QString(nombre).remove(u'"')),
                                           {Slot(0).toLongLong()});
    } catch (const db::DbError&) {
        return {};
    }
}

// A missing column, a failed query and a null value come out as false, so an option counts as off
// unless the database says otherwise.
bool FLogConcurso::OpcionConcurso(const QString& nombre) const {
    const QVariant v = CampoConcurso(nombre);
    return v.isValid() && !v.isNull() && v.toBool();
}

// The logbook's last Control row: last band and mode, local time.
void FLogConcurso::LeeControlLibro() {
    if (!contexto_.Libro) return;
    try {
        auto control = contexto_.Libro->openRecordset(QStringLiteral("SELECT * FROM Control"),
                                                      db::RecordsetType::Snapshot);
        if (control->eof()) return;
        control->moveLast();
        const int ultima = control->value(QStringLiteral("UltimaQsl")).toInt();
        // One number packs band and mode as band * 100 + mode: 1405 gives band 14 and mode 5. A
        // band of 20 or more, or a mode above 32, has no button and is replaced by 4, so 2140 ends
        // as 4 and 4.
        IndiceBandaActual = ultima / 100 >= 20 ? 4 : ultima / 100;
        IndiceModoActual = ultima % 100 > 32 ? 4 : ultima % 100;
        // fieldIndex is negative when the table lacks the column; local time then stays off.
        const int hora = control->fieldIndex(QStringLiteral("HoraLocal"));
        HoraLocalActiva = hora >= 0 && control->value(hora).toBool();
        const int libro = control->fieldIndex(QStringLiteral("LibroPrincipal"));
        if (libro >= 0) Contexto().NombreLibroPrincipal = control->text(libro);
    } catch (const db::DbError&) {
    }
    // Shows the page that holds the mode's button: mode 17 is on the first, mode 18 on the second.
    // An error while reading still ends here, with the indexes as they stood.
    FrameModo->setVisible(IndiceModoActual <= 17);
    FrameModoDos->setVisible(IndiceModoActual > 17);
}

// The whole body is under try because an exception must not travel through Qt's event loop. After
// an error the event is reported as handled.
bool FLogConcurso::event(QEvent* evento) try {
    if (evento->type() == QEvent::WindowDeactivate && EsOtraVentana(QApplication::activeWindow()))
        otraVentana_ = true;
    if (evento->type() == QEvent::WindowActivate) Activate();
    return FormularioEntrada::event(evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void FLogConcurso::changeEvent(QEvent* evento) try {
    if (evento->type() == QEvent::WindowStateChange) {
        // The mark outlives the restore on purpose: eventFilter clears it when the focus next
        // falls on a band, mode or situation button, and moves that focus to its proper place.
        if (isMinimized()) VentanaMinimizada = true;
        ColocaFoco();
    }
    FormularioEntrada::changeEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

// Runs each time the window becomes active, but fills the lines the first time only. The focus is
// placed when the user comes back from another window, not after one of this window's own message
// boxes, so a box being typed in keeps it.
void FLogConcurso::Activate() {
    if (descargada_) return;
    const bool primera = PrimeraActivacion;
    if (primera) PrimeraActivacionConcurso();
    PreparaListaEstadisticas();
    // Reads the mark and clears it in one step, so one trip to another window moves the focus
    // once.
    const bool otraVentana = std::exchange(otraVentana_, false);
    if (ComprobacionIndicativoPropio() && !primera && otraVentana) ColocaFoco();
}

// Climbs from a modal box to the window that owns it. A message box over a modal dialog of this
// window takes two steps and ends here, so it is not foreign. A modal box without a parent, or a
// window that is not modal, counts as another window.
bool FLogConcurso::EsOtraVentana(const QWidget* ventana) const {
    if (!ventana || ventana == this) return false;
    // A modal box of this window, or one over another of its boxes, is its own.
    for (const QWidget* w = ventana; w && w->isModal();) {
        const QWidget* padre = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (padre == this) return false;
        w = padre;
    }
    return true;
}

// PrimeraActivacion stays true until the last step. Meanwhile eventFilter does not paint a line
// box that receives the focus, so the filling of the lines leaves no coloured boxes behind.
void FLogConcurso::PrimeraActivacionConcurso() {
    // 1, 2.
    VentanaMinimizada = false;
    {
        estaciones::BotonesFuentePorNombre botones(this);
        estaciones::HabilitaFuentesCallbook(botones, false);
    }
    QsoEnEntrada = false;
    FechaActual->setText(platform::Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
    FechaEsHoy = true;
    // 3.
    RecorreLineasQso();
    if (contexto_.Libro) CargaLineasQsoConcurso();
    CalculaTotalesConcurso();
    // 4.
    CargaMatriculasProvincias(*this);
    // 5.
    qso::LlenaListaSatelites(*this);
    qso::LlenaListaModosPropagacion(*this);
    ViaQsoLinea = QStringLiteral("N");
    SalidaSatConservada.clear();
    RestauraSatelites();
    // 6.
    const QString nombre = NombreConcurso();
    // The contest's full name is looked up, so a variant of a listed name does not get a serial
    // for each band or mode.
    NumeralPorBanda = TablasLogConcurso::NumeralPorBanda().contains(nombre);
    NumeralPorModo = TablasLogConcurso::NumeralPorModo().contains(nombre);
    // 7.
    for (const auto& f : TablasLogConcurso::FormatosPorNombre())
        if (nombre == QString::fromUtf8(f.nombre)) Formato(f.formato)->setChecked(true);
    // 8.
    PreparaDiplomasPrimeraActivacion(*this);
    // 9. Locked line, the buttons, and Down: a new line after the last QSO.
    BloqueaCamposLinea(1);
    NavegacionLineas = true;
    HabilitaBotonesConcurso();
    // 10, 11.
    if (!radio::Cat().CatConfigurado) radio::Cat().VentanaCatConcurso = NombreInstancia;
    if (QFrame* rotor = FrameMenu(1)) rotor->show();
    Concursos().IndiceFrameMenu = 1;
    HabilitaBandasModosConcurso();
    ObtieneSufijoBase();
    if (contexto_.Libro) {
        qint16 abajo = qso::kTeclaAbajo;
        NavegaLineasQso(abajo);
    }
    PanelLateralClick(2);
    if (ListaBandasModos(9)->count() > 0) ListaBandasModos(9)->setCurrentRow(0);
    if (contexto_.Concursos) {
        // The keyer and the voice calls are prepared when there is a contest database; without it
        // both are left as they were built.
        Manipulador->PrimeraActivacion();
        LlamadasVoz->MuestraLlamadas();
    }
    // 12.
    PrimeraActivacion = false;
}

// Works out the suffix of the own callsign from the checked situation. With none checked, the
// earlier SufijoBase is kept.
void FLogConcurso::ObtieneSufijoBase() {
    for (int i = 0; i < 5; ++i) {
        if (!Option3D3(i)->isChecked()) continue;
        SufijoBase = Option3D3(i)->text();
        paises::ConvierteTipoEstacionEnBarra(SufijoBase);
    }
    const QString prefijo = TextBase->text();
    // A typed place replaces the plain "/P": "5" becomes "/5", while "EA8/" already carries its
    // bar at the end and is taken as it is. For other situations the typed text is ignored.
    if (SufijoBase == QLatin1String("/P") && !prefijo.isEmpty())
        SufijoBase = prefijo.endsWith(u'/') ? prefijo : QLatin1Char('/') + prefijo;
}

// The edition was started with another own callsign: the window closes.
bool FLogConcurso::ComprobacionIndicativoPropio() {
    const QString& propio = contexto_.IndicativoEstacionBase;
    // An edition with no own callsign recorded has nothing to contradict and passes.
    if (IndicativoPropioConcurso.isEmpty() || IndicativoPropioConcurso == propio) return true;
    // The callsign shown comes from the current QSO when the recordset stands on one, otherwise
    // from the value kept in the window. It is copied before Unload, which releases that
    // recordset.
    const QString delConcurso =
        QsosConcurso && !QsosConcurso->eof() && !QsosConcurso->bof() ? QsosConcurso->text(QStringLiteral("IndicativoPropio"))
                                                                     : IndicativoPropioConcurso;
    ui::msgBox(QStringLiteral("El concurso se ha iniciado con el indicativo %1\r\nActualmente está usando otro "
                              "indicativo (%2)\r\nDeberá volver al menú principal de Brivante y seleccionar el "
                              "indicativo %1\r\n")
                   .arg(delConcurso, propio),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    // The close is left to the event loop because this runs inside the handling of an activation.
    // Unload follows at once, so that the window does no more work until then.
    QTimer::singleShot(0, this, &QWidget::close);
    Unload();
    return false;
}

bool FLogConcurso::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // A line box is known by its control array property and by having FrameLista as parent. The
    // record card's boxes fail the second test and go on to the shared handling below.
    const bool linea = caja && caja->property("arrayName").isValid() && caja->parent() == FrameLista;
    if (linea && !descargada_) {
        switch (evento->type()) {
            // A locked box cannot be clicked into; it can be dragged.
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                if (EventoArrastre(caja, evento)) return true;
                break;
            case QEvent::KeyPress:
                // The entry keys are tried first and plain typing second. A key that neither takes
                // goes on to EventoIntercambio and, if that declines it too, to the box itself.
                if (TeclaEntradaLinea(caja, static_cast<QKeyEvent*>(evento))) return true;
                if (TeclaLinea(caja, static_cast<QKeyEvent*>(evento))) return true;
                break;
            case QEvent::FocusIn:
                if (!PrimeraActivacion) {
                    QPalette p = caja->palette();
                    // The date box of the current line is left out of the colouring both on
                    // entering and on leaving; the two tests must stay alike, or the box would
                    // keep a wrong background.
                    if (caja != Caja(ColumnaLinea::FechaQso, lineaActual_)) {
                        p.setColor(QPalette::Base, QColor(0, 255, 255));
                        caja->setPalette(p);
                    }
                }
                FocoEntradaLinea(caja, evento);
                break;
            case QEvent::FocusOut:
                if (caja != Caja(ColumnaLinea::FechaQso, lineaActual_)) {
                    QPalette p = caja->palette();
                    p.setColor(QPalette::Base, FormularioEntrada::ColorPaleta(qso::kColorBlanco));
                    caja->setPalette(p);
                }
                FocoEntradaLinea(caja, evento);
                break;
            default:
                break;
        }
        // Line boxes end here, so the base class filter does not see their events while the window
        // is loaded.
        return EventoIntercambio(caja, evento);
    }
    if (!descargada_ && EventoCabecera(objeto, evento)) return true;
    if (objeto == PanelFormatoLog && !descargada_ && EventoPanelFormatoLog(evento)) return true;
    if (evento->type() == QEvent::MouseButtonPress && !descargada_ && EsMarcoDeFoco(objeto)) {
        // The focus moves, but the click is not consumed: the frame still receives it.
        ColocaFoco();
        return false;
    }
    // The record boxes' shared routines read the window's state. The event's
    // type first: the boxes are looked through for these three alone.
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::KeyPress || evento->type() == QEvent::FocusOut) &&
        (Text1.indexOf(objeto) >= 0 || Text2.indexOf(objeto) >= 0))
        qso::Qso().EstadoEntrada = EstadoConcurso;
    // An own-situation option after a restore from minimised.
    if (evento->type() == QEvent::FocusIn && VentanaMinimizada &&
        (Option3D3.indexOf(objeto) >= 0 || Option3D1.indexOf(objeto) >= 0 || Option3D2.indexOf(objeto) >= 0)) {
        // Cleared before ColocaFoco, so that the focus change it causes does not bring the filter
        // back into this branch.
        VentanaMinimizada = false;
        ColocaFoco();
    }
    return FormularioEntrada::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// Takes frames 0 to 4 through FrameMenu. One that does not exist comes back null and matches no
// object, so no separate test is needed.
bool FLogConcurso::EsMarcoDeFoco(const QObject* objeto) const {
    for (const QObject* marco : {static_cast<const QObject*>(FrameBanda), static_cast<const QObject*>(FrameModo),
                                 static_cast<const QObject*>(FrameModoDos), static_cast<const QObject*>(FrameQsoVia),
                                 static_cast<const QObject*>(FrameBase), static_cast<const QObject*>(FrameCluster),
                                 static_cast<const QObject*>(FrameEstaciones), static_cast<const QObject*>(FrameLista),
                                 static_cast<const QObject*>(ProcesoMult), static_cast<const QObject*>(PanelDxcc)})
        if (objeto == marco) return true;
    for (int i = 0; i <= 4; ++i)
        if (objeto == FrameMenu(i)) return true;
    return false;
}

// A key on a line box: the QSO number takes none, letters go upper case
// and stop at the box's length.
bool FLogConcurso::TeclaLinea(QLineEdit* caja, QKeyEvent* tecla) {
    // Returning true swallows the key, which keeps the number unchanged although the box can be
    // clicked.
    if (Columna(ColumnaLinea::NumeroQso).indexOf(caja) >= 0) return true;
    // The navigation keys are handled by the window's key map (TeclaVentana).
    const QString texto = tecla->text();
    // Keys without a printable character, such as Backspace or the arrows, are left to the box and
    // the window.
    if (texto.size() != 1 || !texto.at(0).isPrint()) return false;
    // Browsing: typed text goes nowhere.
    if (EstadoConcurso.isEmpty() && !QsoEnEntrada) return true;
    // A limit of 0 means none. Selected text lifts the test because the new letter replaces it: a
    // full box of 6 characters beeps at a seventh, but accepts a letter over a selection.
    const int maximo = LongitudMaximaLinea(caja);
    if (maximo > 0 && !caja->hasSelectedText() && caja->text().size() >= maximo) {
        ui::beep();
        return true;
    }
    // The letter is inserted here in upper case and true is returned, otherwise the box would type
    // it a second time.
    caja->insert(texto.toUpper());
    return true;
}

// If the unload throws, the close is refused and the error shown. A second attempt then closes,
// because descargada_ was set at the start of the first.
void FLogConcurso::closeEvent(QCloseEvent* evento) try {
    Unload();
    evento->accept();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

void FLogConcurso::Unload() {
    if (descargada_) return;
    // Set before any of the work, so that events raised by the steps below, or a second call from
    // the destructor, find the window already unloaded.
    descargada_ = true;
    disconnect(cambioFoco_);
    Timer2->stop();
    QuitaPanelesEstacion();
    // A serial reserved for a line that was never saved goes back, unless
    // someone has moved the contest's counter since.
    if (NumeralReservado != 0 && registroConcurso_) {
        try {
            // The last condition compares the counter with the reserved serial: with 58 reserved,
            // it goes back to 57 if it still reads 58. If another window has already taken 59, no
            // row matches and the counter stays.
            contexto_.Concursos->execute(
                QStringLiteral("UPDATE Concursos SET Numeral = ? WHERE NumeroOrden = ? AND Numeral = ?"),
                {NumeralReservado - 1, Slot(0).toLongLong(), NumeralReservado});
        } catch (const db::DbError&) {
        }
        NumeralReservado = 0;
    }
    QsosConcurso.reset();
    contexto_.Grabacion.Diplomas.reset();
    buscadorDuplicados_.reset();
    Contexto().ConsultaQsos = nullptr;
    registroConcurso_.reset();
    // Voice calls, the keyer and the digital modem are stopped before the radio is disconnected,
    // so that no transmission is left running without its control.
    if (LlamadasVoz && LlamadasVoz->LlamadaCqActiva) LlamadasVoz->DetenerCq();
    if (Manipulador && Manipulador->EnvioCwActivo) Manipulador->ParaEnvio();
    if (ApagaModemDigital) ApagaModemDigital();
    // The radio stays with the window that holds it.
    if (PanelRadio && radio::Cat().VentanaCatConcurso == NombreInstancia && radio::Cat().CatConfigurado)
        radio::DesconectaCat(*PanelRadio);
    const int k = IndiceInstancia;
    // The index is checked before it is used on the shared arrays. Freeing the slot is the last
    // step, when this window no longer holds anything that a new window in the same place would
    // open.
    if (k < 0 || k >= kVentanasConcurso) return;
    Concursos().VentanaConcursoAbierta[size_t(k)] = false;
    Concursos().NumeroConcursoVentana[size_t(k)] = -1;
}

// Replaces the whole content of the list; a list that does not exist is ignored.
void FLogConcurso::PonElementosLista(int lista, const QStringList& elementos) {
    if (QListWidget* l = ListaBandasModos(lista)) {
        l->clear();
        l->addItems(elementos);
    }
}

// --- AnfitrionCat ---

QString FLogConcurso::TituloBanda(int boton) const {
    // The radio side passes button numbers that may have no button here; they give an empty title,
    // and BandaPulsada answers false for them.
    const QRadioButton* b = Option3D1(boton);
    return b ? b->text() : QString();
}

bool FLogConcurso::BandaPulsada(int boton) const {
    const QRadioButton* b = Option3D1(boton);
    return b && b->isChecked();
}

void FLogConcurso::PulsaBanda(int boton) {
    // A disabled band is one the contest does not allow: the request is dropped, and the index
    // stays with the band in use.
    if (QRadioButton* b = Option3D1(boton); b && b->isEnabled()) {
        b->setChecked(true);
        // Set by hand because the band button's handler updates BandaLinea alone. PulsaModo has no
        // such line, as the mode handler sets its own index.
        IndiceBandaActual = boton;
    }
}

QString FLogConcurso::TituloModo(int boton) const {
    const QRadioButton* b = Option3D2(boton);
    return b ? b->text() : QString();
}

bool FLogConcurso::ModoPulsado(int boton) const {
    const QRadioButton* b = Option3D2(boton);
    return b && b->isChecked();
}

void FLogConcurso::PulsaModo(int boton) {
    // Checking the button fires its handler, which updates IndiceModoActual and ModoLinea. If it
    // is already checked no signal comes, and both keep their values.
    if (QRadioButton* b = Option3D2(boton); b && b->isEnabled()) b->setChecked(true);
}

// The mode is returned unchanged whatever the first argument, so no band plan alters the mode
// chosen for the contest.
QString FLogConcurso::ModoDelPlan(const QString&, const QString& modo) {
    return modo;
}

// Several contest windows can be open and share one entry state, so this one puts its name there
// before a panel acts.
void FLogConcurso::AntesDePanel() {
    qso::Qso().FormularioActivo = NombreInstancia;
}

}  // namespace bv::concursos
