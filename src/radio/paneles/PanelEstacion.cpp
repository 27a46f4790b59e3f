/*
 * Runs the panel through which a QSO window works the radio, the rotor and the modem. The
 * constructor creates the CAT controls, arranges them with the rotor and modem parts, and then
 * connects buttons, timers and the serial port. Clicks go through PulsaBoton, which decides
 * whether the window may act and hands the press to the CAT, digital or memory routines; clicks
 * and keys in the display boxes come in through the event filter. The CAT state is global and
 * shared between windows, so what one panel does to EstadoPanelCat or the poll is seen by the
 * others. Host hooks run before and after a press, and the focus usually ends up back in the
 * window.
 */
#include "radio/paneles/PanelEstacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/serial/SerialPort.h"
#include "platform/ui/Manejador.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/cat/Internos.h"
#include "radio/digital/MemoriasDigitales.h"
#include "radio/paneles/PanelDigital.h"

namespace bv::radio {

using namespace interno;

AnfitrionCat::~AnfitrionCat() = default;

namespace {

const QString kMarca = QStringLiteral("-----");

// Both ends are included. Button 38 lies in the range, but PulsaBoton treats it separately.
bool EsDigital(int boton) {
    return boton >= 28 && boton <= 49;
}

}  // namespace

PanelEstacion::PanelEstacion(AnfitrionCat& anfitrion, QWidget* padre) : QFrame(padre), anfitrion_(anfitrion) {
    setObjectName(QStringLiteral("PanelEstacion"));
    // A QSO window loads with the panel idle.
    Cat().EstadoPanelCat = 0;
    // Shared state as well: a frequency entry left half typed must not carry on in the new panel.
    Cat().TecleoFrecuenciaIniciado = false;
    // Comes before the rest of the constructor, which takes its buttons, displays, timers and port
    // from panel_.
    CreaControlesCat(panel_, this);
    const TipoVentanaCat tipo = anfitrion_.TipoVentana();
    panel_.CatBoton(25)->setText(tipo == TipoVentanaCat::Ruedas ? QStringLiteral("Hora Local")
                                                                : QStringLiteral("Hora LOCAL"));
    if (tipo == TipoVentanaCat::Concurso)
        panel_.CatBoton(23)->setText(QStringLiteral("Enviar SPOT (ALT + F9)"));
    // The digital buttons but the memories, the connect button and the
    // configuration wait for the modem.
    for (int i = 28; i <= 49; ++i)
        panel_.CatBoton(i)->setEnabled(i <= 34 || (i >= 41 && i <= 45) || i == 37 || i == 38);
    panel_.CatBoton(22)->hide();
    panel_.CatDisplay(8)->hide();
    // Creates the transverter lists, the rotor controls and the modem side, so it must run before
    // the connections below use them.
    Coloca();

    for (int i = 0; i < kBotonesCat; ++i) {
        QPushButton* b = panel_.CatBoton(i);
        // In a dialog an auto-default button is pressed by Enter, which here is also a key of the
        // frequency boxes.
        b->setAutoDefault(false);
        ui::Conecta(b, &QPushButton::clicked, this, [this, i] { PulsaBoton(i); });
    }
    // Holding a tuning button repeats the step. The press notes the direction (15 gives 1, 16
    // gives 2) and starts Timer3, whose first tick comes after 500 ms. A shorter press ends before
    // any tick and leaves just the ordinary click, which the loop above connected.
    for (int i : {15, 16}) {
        ui::Conecta(panel_.CatBoton(i), &QPushButton::pressed, this, [this, i] {
            Cat().SentidoSintoniaCat = i == 15 ? 1 : 2;
            panel_.Timer3->setInterval(500);
            panel_.Timer3->start();
        });
        ui::Conecta(panel_.CatBoton(i), &QPushButton::released, this, [this] { panel_.Timer3->stop(); });
    }
    ui::Conecta(TransverterDe, &QComboBox::activated, this,
            [this](int i) { anfitrion_.EligeTransverter(true, i); });
    ui::Conecta(TransverterA, &QComboBox::activated, this,
            [this](int i) { anfitrion_.EligeTransverter(false, i); });
    ConectaControlesRotor(
        rotor_, this, [this] { return anfitrion_.RumboEstacion(); }, [this] { anfitrion_.ColocaFoco(); });
    ui::Conecta(panel_.Timer3, &QTimer::timeout, this, [this] { RepiteSintoniaPanel(*this); });
    ui::Conecta(panel_.TimerPolling, &QTimer::timeout, this, [this] { SondeaEquipoCat(*this); });
    ui::Conecta(panel_.ComCat, &serial::SerialPort::received, this, [this] { RecibeDatosCat(*this); });
    for (int i = 0; i < kDisplaysCat; ++i) panel_.CatDisplay(i)->installEventFilter(this);
    for (int i = 11; i <= 13; ++i) panel_.Label48(i)->installEventFilter(this);

    const bool local = anfitrion_.EnHoraLocal();
    PonColorBotonCat(panel_.CatBoton(local ? 25 : 24), kColorVerde);
    PonColorBotonCat(panel_.CatBoton(local ? 24 : 25), kColorGris);
    // Blue marks the memory set in use, with button 50 standing for the first and 51 for the
    // second.
    PonColorBotonCat(panel_.CatBoton(50), Digital().PrimerJuegoMemorias ? kColorAzul : kColorGris);
    PonColorBotonCat(panel_.CatBoton(51), Digital().PrimerJuegoMemorias ? kColorGris : kColorAzul);
}

PanelEstacion::~PanelEstacion() {
    // The modem side filters its text boxes' events: it goes before the
    // frames that hold them, which are torn down with the panel's children.
    delete digital_;
    digital_ = nullptr;
    // The receive and tick handlers must not run on a half-destroyed panel.
    panel_.ComCat->disconnect(this);
    // The timers would otherwise stay armed while the rotor is closed and the members are torn
    // down.
    panel_.TimerPolling->stop();
    panel_.Timer3->stop();
    CierraRotor(rotor_);
}

void PanelEstacion::Coloca() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);

    // The copies of the frequency and mode and, on the same row, the time
    // and panel buttons.
    auto* pestanas = new QHBoxLayout;
    // The displays get twice the stretch of the buttons beside them.
    for (int i : {6, 10, 11}) pestanas->addWidget(panel_.CatDisplay(i), 2);
    for (int i = 24; i <= 27; ++i) pestanas->addWidget(panel_.CatBoton(i), 1);
    raiz->addLayout(pestanas);

    // Rotor: the port, the two turn commands, the bearing typed, the compass.
    CreaControlesRotor(rotor_, panel_.FrameMenu(1), panel_.CatBoton(17));
    auto* rotor = new QGridLayout(panel_.FrameMenu(1));
    rotor->addWidget(panel_.Label48(19), 0, 0);
    rotor->addWidget(rotor_.Puerto, 0, 1, 1, 2);
    // The captions over the station's distance and bearing.
    panel_.CatDisplay(3)->setText(QStringLiteral("ESTACIÓN a"));
    panel_.CatDisplay(4)->setText(QStringLiteral("KM"));
    panel_.CatDisplay(5)->setText(QStringLiteral("Rumbo"));
    for (int i = 3; i <= 5; ++i) {
        panel_.CatDisplay(i)->setMaximumWidth(90);
        rotor->addWidget(panel_.CatDisplay(i), 1, i - 3);
    }
    rotor->addWidget(rotor_.Rotor, 2, 0);
    rotor->addWidget(panel_.CatBoton(17), 3, 0);
    rotor->addWidget(rotor_.MoverRotorA, 3, 1);
    // The compass keeps its round shape.
    rotor_.PanelBrujula->setFixedSize(rotor_.Compas->minimumSize());
    rotor->addWidget(rotor_.PanelBrujula, 0, 3, 4, 1);
    auto* menus = new QHBoxLayout;
    // Kept so that AnadeAFilaDeMarcos can add a control to this row later.
    filaMarcos_ = menus;
    raiz->addLayout(menus);
    menus->addWidget(panel_.FrameMenu(1));

    // CAT keypad: the displays, the step marks, the keys.
    auto* cat = new QGridLayout(panel_.FrameMenu(2));
    cat->addWidget(panel_.CatDisplay(9), 0, 0, 1, 3);
    cat->addWidget(panel_.CatDisplay(7), 0, 3, 1, 2);
    cat->addWidget(panel_.CatDisplay(2), 0, 5, 1, 2);
    cat->addWidget(panel_.CatDisplay(0), 1, 0, 1, 5);
    cat->addWidget(panel_.CatDisplay(1), 1, 5, 1, 3);
    for (int i = 11; i <= 13; ++i) {
        panel_.Label48(i)->setCursor(Qt::PointingHandCursor);
        // Each mark spans two columns: 11, 12 and 13 start at columns 0, 2 and 4.
        cat->addWidget(panel_.Label48(i), 2, (i - 11) * 2, 1, 2);
    }
    cat->addWidget(panel_.CatDisplay(8), 3, 0, 1, 4);
    cat->addWidget(panel_.CatBoton(22), 3, 4, 1, 2);
    // Button indexes in keypad order, one line for each grid row from row 4 on. The -1 ends a line
    // and must stay, as the inner loop has no other limit. In the third line, entry 3 is button 0,
    // placed at row 6, column 3.
    const int teclas[][8] = {
        {7, 8, 9, 13, 14, 15, 16, -1}, {4, 5, 6, 11, 12, 18, 19, -1}, {1, 2, 3, 0, 10, 21, 20, -1}};
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; teclas[fila][col] >= 0; ++col)
            cat->addWidget(panel_.CatBoton(teclas[fila][col]), 4 + fila, col);
    menus->addWidget(panel_.FrameMenu(2));

    // Transverter and cluster spot.
    auto* spot = new QGridLayout(panel_.FrameMenu(3));
    Transverter = new QCheckBox(QStringLiteral("Transverter"), panel_.FrameMenu(3));
    Transverter->setObjectName(QStringLiteral("Transverter"));
    TransverterDe = new QComboBox(panel_.FrameMenu(3));
    TransverterDe->setObjectName(QStringLiteral("TransverterDe"));
    TransverterA = new QComboBox(panel_.FrameMenu(3));
    TransverterA->setObjectName(QStringLiteral("TransverterA"));
    auto* nota =
        new QLabel(QStringLiteral("El transverter, si lo tiene activado, solo afectará a la frecuencia del "
                                  "CAT de los 'Spot\" seleccionados del CLUSTER."),
                   panel_.FrameMenu(3));
    nota->setWordWrap(true);
    spot->addWidget(Transverter, 0, 0);
    spot->addWidget(TransverterDe, 0, 1);
    spot->addWidget(TransverterA, 0, 2);
    spot->addWidget(nota, 1, 0, 1, 3);
    spot->addWidget(panel_.CatBoton(23), 2, 0, 1, 3);
    menus->addWidget(panel_.FrameMenu(3));

    // Sound-card modem.
    auto* digital = new QGridLayout(panel_.FrameMenu(4));
    const bool concurso = anfitrion_.TipoVentana() == TipoVentanaCat::Concurso;
    // Counts the buttons placed rather than the index, so the hidden ones leave no gaps. In a
    // contest window button 46 follows 40 with n = 13, which is row 1, column 5.
    int n = 0;
    for (int i = 28; i < kBotonesCat; ++i) {
        // The contest window has no buttons 41 to 45, 50 and 51.
        if (concurso && ((i >= 41 && i <= 45) || i >= 50)) {
            panel_.CatBoton(i)->hide();
            continue;
        }
        digital->addWidget(panel_.CatBoton(i), n / 8, n % 8);
        ++n;
    }
    // The modem controls start on the first free row, n / 8 rounded up. A contest window places 17
    // buttons, so (17 + 7) / 8 = 3 and rows 0 to 2 stay with the buttons.
    digital_ = new PanelDigital(*this, anfitrion_, panel_.FrameMenu(4), digital, (n + 7) / 8);
    menus->addWidget(panel_.FrameMenu(4));
    raiz->addWidget(panel_.ListaComandosCat);
    panel_.FrameMenu(1)->show();
    panel_.FrameMenu(2)->show();
}

void PanelEstacion::AnadeAFilaDeMarcos(QWidget* control) {
    // Inserts at the front, so a later control stands before an earlier one. A null control is
    // ignored.
    if (filaMarcos_ && control) filaMarcos_->insertWidget(0, control);
}

QString PanelEstacion::ObtieneModoFrecuenciaCat() {
    return anfitrion_.ModoDelPlan(panel_.CatDisplay(0)->text(), panel_.CatDisplay(2)->text());
}

// The order of the checks matters: each one that applies returns, and just the presses left over
// reach the CAT routine at the end.
void PanelEstacion::PulsaBoton(int boton) {
    GlobalesCat& c = Cat();
    const TipoVentanaCat tipo = anfitrion_.TipoVentana();
    const QString nombre = anfitrion_.NombreFormulario();
    // A contest window using its panel is the one the channel windows address.
    if (tipo == TipoVentanaCat::Concurso) EnlaceDigital().FormularioActivo = nombre;
    // Applies while the radio is configured and another contest window holds it. If "FLogConcurso"
    // connected it, button 5 in "FLogConcurso2" merely returns the focus, while 21 to 24 and the
    // digital buttons still go on.
    if (tipo == TipoVentanaCat::Concurso && ((boton >= 0 && boton <= 20) || boton == 25) &&
        c.CatConfigurado && c.VentanaCatConcurso != nombre) {
        // Only the contest window that connected the radio drives it.
        anfitrion_.ColocaFoco();
        return;
    }
    if ((boton == 24 || boton == 25) && !anfitrion_.PasoBotonHora(boton)) {
        anfitrion_.ColocaFoco();
        return;
    }
    if (boton == 50 || boton == 51) {
        if (tipo == TipoVentanaCat::Concurso) return;
        const bool primero = boton == 50;
        VentanaMacro* macros = anfitrion_.Macros();
        // Choosing the set already in use does nothing, and the focus is not moved either.
        if (!macros || Digital().PrimerJuegoMemorias == primero) return;
        CambiaJuegoMemorias(*macros, primero);
        anfitrion_.ColocaFoco();
        return;
    }
    if (EsDigital(boton) && boton != 38) {
        anfitrion_.AntesDePanel();
        // State 2 is a frequency being typed. The digital press is not carried out then, though
        // the hooks before and after it still run.
        if (c.EstadoPanelCat != 2) digital_->PulsaBoton(boton, anfitrion_.LineaActual());
        anfitrion_.DespuesDePanel();
        // The state is read again because the hooks and the press may have changed it. The
        // connection is judged by the caption: while button 37 still says "Conectar Digitales",
        // the window is told false.
        if (boton == 37 && c.EstadoPanelCat != 2)
            anfitrion_.TrasConexionDigital(panel_.CatBoton(37)->text() != QLatin1String("Conectar Digitales"));
        anfitrion_.ColocaFoco();
        return;
    }
    if (boton == 38) {
        // The window's own settings come first. A window without them needs a macro side, and with
        // neither the press just returns the focus.
        if (!anfitrion_.ConfiguraDigital())
            if (VentanaMacro* macros = anfitrion_.Macros()) ConfiguraDigitalesQso(*macros, window());
        anfitrion_.ColocaFoco();
        return;
    }
    anfitrion_.AntesDePanel();
    PulsaBotonPanel(*this, boton, anfitrion_.EstadoEntrada(), anfitrion_.LineaActual());
    anfitrion_.DespuesDePanel();
    // Records which window the ownership check above lets through. The name alone blocks nobody,
    // since that check also needs CatConfigurado.
    if (tipo == TipoVentanaCat::Concurso && boton == 20) c.VentanaCatConcurso = nombre;
    // When the press has started a frequency entry, the next keys belong in display 0 and not in
    // the QSO.
    if (c.EstadoPanelCat == 2)
        panel_.CatDisplay(0)->setFocus(Qt::OtherFocusReason);
    else
        anfitrion_.ColocaFoco();
}

bool PanelEstacion::eventFilter(QObject* objeto, QEvent* evento) try {
    // The position in the control array tells which box sent the event; a negative one means it
    // was none of them.
    const int caja = panel_.CatDisplay.indexOf(objeto);
    if (caja >= 0) return EventoDisplay(caja, evento);
    const int etiqueta = panel_.Label48.indexOf(objeto);
    if (etiqueta >= 11 && etiqueta <= 13 && evento->type() == QEvent::MouseButtonPress) {
        for (int i = 11; i <= 13; ++i) panel_.Label48(i)->setText(i == etiqueta ? kMarca : QString());
        // The three marks give steps 0 to 2, so a click on mark 12 stores 1. The dashes move to
        // the chosen mark and the other two are blanked.
        Cat().PasoSintoniaCat = etiqueta - 11;
        return true;
    }
    return QFrame::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// True swallows the event; false lets the box handle it as usual.
bool PanelEstacion::EventoDisplay(int caja, QEvent* evento) {
    GlobalesCat& c = Cat();
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
            // With the first port closed there is no radio to type a frequency for, so the click
            // never reaches the box and the focus goes to button 20.
            if (!c.PuertosAbiertos[0]) {
                panel_.CatBoton(20)->setFocus(Qt::MouseFocusReason);
                return true;
            }
            // In the logbook a click on an idle panel halts the poll, so that radio answers do not
            // overwrite the box while the user starts typing. The flag lets FocusOut resume it if
            // nothing was typed.
            if (anfitrion_.TipoVentana() == TipoVentanaCat::Libro && c.EstadoPanelCat == 0) {
                ParaTimer(*this);
                VaciaCola(*this);
                sondeoParadoPorClic_ = true;
            }
            return false;
        case QEvent::FocusIn:
            if (c.EstadoPanelCat != 0 && c.EstadoPanelCat != 2) {
                // A pending choice: off the boxes, to "VFO=>M" or else to "Intro".
                QPushButton* destino =
                    panel_.CatBoton(22)->isVisible() ? panel_.CatBoton(22) : panel_.CatBoton(11);
                // Deferred until this focus change has finished, because moving the focus from
                // inside it would nest one change in another. The button is the timer's context,
                // so nothing runs if it is destroyed first.
                QTimer::singleShot(0, destino, [destino] { destino->setFocus(Qt::OtherFocusReason); });
            }
            return false;
        case QEvent::FocusOut:
            if (sondeoParadoPorClic_ && c.EstadoPanelCat == 0) {
                // No entry began: the radio is followed again.
                sondeoParadoPorClic_ = false;
                // The click emptied the queue, so an answer still awaited is written off before
                // the poll restarts; the timer starts again only with the port open.
                if (c.EstadoSondeoCat == SondeoEsperando) c.EstadoSondeoCat = SondeoSinRespuesta;
                if (panel_.ComCat->isOpen()) panel_.TimerPolling->start();
            } else if (c.EstadoPanelCat != 0) {
                // An entry or choice is under way, so the flag is dropped and the poll is not
                // restarted from here.
                sondeoParadoPorClic_ = false;
            }
            return false;
        case QEvent::KeyPress:
            return TeclaDisplay(caja, static_cast<QKeyEvent*>(evento));
        default:
            return false;
    }
}

// Turns the key into a code, 8 for Backspace, 13 for Enter or the character itself. Anything below
// 32 is left to the box, so Ctrl+C, whose text is code 3, still copies.
bool PanelEstacion::TeclaDisplay(int caja, QKeyEvent* evento) {
    int tecla = 0;
    if (evento->key() == Qt::Key_Backspace)
        tecla = 8;
    else if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        tecla = 13;
    else if (evento->text().size() == 1 && evento->text().at(0).unicode() >= 32)
        tecla = evento->text().at(0).unicode();
    else
        return false;  // no character: cursor and modifier keys
    TecleaFrecuenciaPanel(tecla, *this, anfitrion_.EstadoEntrada());
    // The code was not 0 before the call, so a 0 now means the routine has dealt with the key and
    // the box must not see it.
    if (tecla == 0) return true;
    // The state is read after the call, which may itself have begun the entry. In box 0 this step
    // is skipped and the box inserts the key on its own.
    if (caja != 0 && Cat().EstadoPanelCat == 2) {
        // The frequency is typed into box 0, whichever box took the key.
        QLineEdit* frecuencia = panel_.CatDisplay(0);
        frecuencia->setFocus(Qt::OtherFocusReason);
        if (tecla == 8)
            frecuencia->backspace();
        else
            frecuencia->insert(QString(QChar(tecla)));
        return true;
    }
    return false;
}

}  // namespace bv::radio
