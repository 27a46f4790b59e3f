/*
 * Runs a small player window fed from two sides: channel items written by another program, and the
 * operator's list, buttons and scroll bar. A recording that arrives by channel joins a list, and a
 * 100 ms timer takes the next one once the device is idle, then tells two topics that playback has
 * ended. Both sides share one playback object, so opening a recording from either replaces what
 * the other works on. The constructor builds and wires the controls; Load must follow, since it
 * serves the channel and starts the probe that eventually lets the window close.
 */
#include "audio/BvAudio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "platform/audio/OutputDevices.h"
#include "platform/channel/Channel.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Manejador.h"

namespace bv::reproductor {

namespace {

const QString kAplicacion = QStringLiteral("BvAudio");
const QString kTopic = QStringLiteral("AudioTopic");
const QString kItemAudio = QStringLiteral("AudioItem");
const QString kItemTarjeta = QStringLiteral("ItemTarjetaSonido");
// The main program's topics, written application|topic.
const QString kTopicBv40 = QStringLiteral("BV40|FBv40");
const QString kItemBv40 = QStringLiteral("FrBv40");
const QString kTopicRuedas = QStringLiteral("BV40|TopicRuedas");
const QString kTopicConcurso = QStringLiteral("BV40|TopicConcurso");
const QString kItemRadio = QStringLiteral("BvItemRadio");
constexpr int kPlazoEnlaceMs = 50000;  // 500 tenths of a second

// Twips of the design, at 15 to the pixel.
QRect enTwips(int x, int y, int ancho, int alto) {
    // Whole-number division drops the remainder: a width of 1692 twips gives 112 pixels, not 113.
    return {x / 15, y / 15, ancho / 15, alto / 15};
}

QFont arial(double puntos, bool negrita) {
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    return letra;
}

// Without Arial its stand-in is wider: the caption keeps to its box all the same.
void ajustaLetra(QWidget* control, const QString& texto) {
    // Goes down in half points, from 9 to 8.5 and so on, until the text fits with 4 pixels to
    // spare or the size reaches 6. It measures against the current width, so geometry and font
    // must be set before the call.
    QFont letra = control->font();
    while (letra.pointSizeF() > 6 && QFontMetrics(letra).horizontalAdvance(texto) > control->width() - 4)
        letra.setPointSizeF(letra.pointSizeF() - 0.5);
    control->setFont(letra);
}

QLineEdit* cajaOculta(const QString& nombre, QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->hide();
    return caja;
}

QTimer* temporizador(const QString& nombre, QObject* padre) {
    auto* t = new QTimer(padre);
    t->setObjectName(nombre);
    return t;
}

}  // namespace

BvAudio::BvAudio(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BvAudio"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    AudioItem = cajaOculta(QStringLiteral("AudioItem"), this);
    ItemTarjetaSonido = cajaOculta(QStringLiteral("ItemTarjetaSonido"), this);
    LinkBv40 = cajaOculta(QStringLiteral("LinkBv40"), this);
    Text1 = cajaOculta(QStringLiteral("Text1"), this);
    ListaRecibidas = new QListWidget(this);
    ListaRecibidas->setObjectName(QStringLiteral("ListaRecibidas"));
    ListaRecibidas->hide();

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(enTwips(120, 240, 1692, 372));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(enTwips(2160, 240, 1692, 372));

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(enTwips(0, 840, 3855, 252));
    // A drag moves the playback once, when the thumb is let go.
    HScroll1->setTracking(false);

    Label8 = new QLabel(QStringLiteral("LLAMADAS DISPONIBLES"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(enTwips(0, 1320, 1815, 300));
    Label8->setFont(arial(9, true));
    ajustaLetra(Label8, Label8->text());
    Label8->setFrameShape(QFrame::Box);
    Label8->setAlignment(Qt::AlignCenter);

    ListaLLamadas = new QListWidget(this);
    ListaLLamadas->setObjectName(QStringLiteral("ListaLLamadas"));
    ListaLLamadas->setGeometry(enTwips(0, 1560, 1815, 1410));
    ListaLLamadas->setFont(arial(9, false));
    // Mouse events of a list reach its viewport, not the list itself, so the filter has to sit
    // there.
    ListaLLamadas->viewport()->installEventFilter(this);

    Frame1 = new QGroupBox(QStringLiteral(" SALIDA AUDIO"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(enTwips(1920, 1200, 1935, 1812));
    Frame1->setFont(arial(10.5, true));
    ajustaLetra(Frame1, Frame1->title());
    TarjetaSonido = new QComboBox(Frame1);
    TarjetaSonido->setObjectName(QStringLiteral("TarjetaSonido"));
    TarjetaSonido->setGeometry(enTwips(120, 360, 1695, 315));
    TarjetaSonido->setFont(font());

    Timer1 = temporizador(QStringLiteral("Timer1"), this);
    Timer2 = temporizador(QStringLiteral("Timer2"), this);
    Timer3 = temporizador(QStringLiteral("Timer3"), this);

    // Room for every control of the design.
    setFixedSize(3885 / 15, 3012 / 15 + 1);

    ui::Conecta(Command1, &QPushButton::clicked, this, &BvAudio::Play);
    ui::Conecta(Command2, &QPushButton::clicked, this, &BvAudio::Stop);
    // Runs for a change of row by mouse, keyboard or code. During a mouse press it leaves a mark,
    // so that the click that follows does not open the same recording again. Row -1, no current
    // row, is passed over.
    ui::Conecta(ListaLLamadas, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila < 0) return;
        if (pulsandoLista_) filaCambiadaAlPulsar_ = true;
        EligeLlamada();
    });
    // Covers a click on the row already current, where no row change is signalled. Clicking row 2
    // while on row 0 opens it at the press and this skips it; clicking row 2 again opens it here.
    ui::Conecta(ListaLLamadas, &QListWidget::itemClicked, this, [this] {
        const bool yaAbierta = filaCambiadaAlPulsar_;
        filaCambiadaAlPulsar_ = false;
        if (!yaAbierta) EligeLlamada();
    });
    // Clearing the combo signals index -1, which must not become a device number.
    ui::Conecta(TarjetaSonido, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0) reproduccion_.NumeroDispositivo = indice;
    });
    ui::Conecta(HScroll1, &QScrollBar::sliderMoved, this, &BvAudio::ArrastraPosicion);
    // This signal also comes when MuestraPosicion moves the thumb; CambiaPosicion tells the two
    // apart by arrastrando_.
    ui::Conecta(HScroll1, &QScrollBar::valueChanged, this, &BvAudio::CambiaPosicion);
    // Let go where it was taken: no change follows, the drag ends all the same.
    ui::Conecta(HScroll1, &QScrollBar::sliderReleased, this,
            [this] { QTimer::singleShot(0, this, ui::Protegido([this] { if (arrastrando_) CambiaPosicion(); })); });
    ui::Conecta(Timer1, &QTimer::timeout, this, &BvAudio::MuestraPosicion);
    ui::Conecta(Timer2, &QTimer::timeout, this, &BvAudio::AtiendeCola);
    ui::Conecta(Timer3, &QTimer::timeout, this, &BvAudio::SondeaBv40);
}

BvAudio::~BvAudio() = default;

bool BvAudio::Load() {
    servidor_ = std::make_unique<channel::ChannelServer>(kAplicacion);
    // Leaving here, before the timers start and the list is filled, keeps a second player from
    // doing anything.
    if (!servidor_->isListening()) return false;
    servidor_->addTopic(kTopic);
    servidor_->setItem(kTopic, kItemAudio, QString());
    servidor_->setItem(kTopic, kItemTarjeta, QString());
    ui::Conecta(servidor_.get(), &channel::ChannelServer::itemChanged, this,
            [this](const QString& topic, const QString& item, const QString& texto) {
                if (topic.compare(kTopic, Qt::CaseInsensitive) != 0) return;
                if (item.compare(kItemAudio, Qt::CaseInsensitive) == 0) {
                    AudioItem->setText(texto);
                    CambiaAudioItem();
                } else if (item.compare(kItemTarjeta, Qt::CaseInsensitive) == 0) {
                    ItemTarjetaSonido->setText(texto);
                    CambiaItemTarjetaSonido();
                }
            });

    puedeCerrar_ = false;
    // Before the first recording opens, so that it counts as open.
    reproduccion_.SubclasificaVentana(this);
    setWindowTitle(QStringLiteral("BvAudio versión: ") +
                   files::fileVersion(files::programExecutable(QStringLiteral("BvAudio.exe"))));

    // The recordings the main program builds for each call, and deletes
    // after it, are not offered.
    for (const QString& nombre : files::list(files::programFolder(), QStringLiteral("*.wav")))
        if (!nombre.startsWith(QLatin1String("BvAudio"))) ListaLLamadas->addItem(nombre);
    // Selecting the row signals a change, which opens the first recording, so Play has something
    // to work on at once.
    if (ListaLLamadas->count() > 0) ListaLLamadas->setCurrentRow(0);

    VerificaTarjetaSonido();
    // The bar counts in percent of the recording, the scale MuestraPosicion and CambiaPosicion
    // convert to and from.
    HScroll1->setRange(0, 100);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(5);
    Command1->setText(QStringLiteral("Play"));
    Command2->setText(QStringLiteral("Stop"));
    Timer3->start(2000);
    // Set here as well because with no outputs the combo stays at -1 and its handler assigns
    // nothing.
    reproduccion_.NumeroDispositivo = 0;
    return true;
}

void BvAudio::VerificaTarjetaSonido() {
    TarjetaSonido->clear();
    const QList<audio::OutputDevice> salidas = audio::outputDevices();
    for (int i = 0; i < salidas.size(); ++i) {
        const QString nombre = salidas[i].name;
        // The product name up to its first blank; a device without a name
        // keeps its place under its label, so a position names the same device
        // here and in the main program.
        QString entrada = nombre.section(QLatin1Char(' '), 0, 0);
        // A name that starts with a blank also gives an empty first word and takes the label. "USB
        // Audio" is listed as "USB".
        if (entrada.isEmpty()) entrada = salidas[i].label(i);
        TarjetaSonido->addItem(entrada);
    }
    TarjetaSonido->setCurrentIndex(0);
}

// The text after the first hyphen is the argument and what comes before it is ignored: "7-a-b.wav"
// queues "a-b.wav". A value with no hyphen queues nothing.
void BvAudio::CambiaAudioItem() {
    // The pump starts whatever the value, so after SET-OFF too its next idle tick closes the
    // recording and sends the end notices.
    Timer2->start(100);
    const QString valor = AudioItem->text();
    const qsizetype guion = valor.indexOf(QLatin1Char('-'));
    if (guion < 0) return;
    const QString argumento = valor.mid(guion + 1);
    if (argumento == QLatin1String("SET-OFF"))
        Stop();
    else
        ListaRecibidas->addItem(argumento);
}

void BvAudio::CambiaItemTarjetaSonido() {
    bool numero = false;
    const int indice = ItemTarjetaSonido->text().trimmed().toInt(&numero);
    // What is no entry of the list changes nothing.
    if (!numero || indice < 0 || indice >= TarjetaSonido->count()) return;
    TarjetaSonido->setCurrentIndex(indice);
    // Choosing the entry already current signals nothing, so the device number is also assigned
    // directly.
    reproduccion_.NumeroDispositivo = indice;
}

// Plays whatever recording is open, from its start. AtiendeCola uses it too, right after opening
// the next one in the queue.
void BvAudio::Play() {
    Timer1->start(100);
    reproduccion_.SituaPosicionWav(0);
    reproduccion_.ReproduceWav();
}

void BvAudio::Stop() {
    Timer1->stop();
    // The queue is emptied along with the stop; otherwise the pump would go on to the next
    // recording. Timer2 is left alone, so if it is running it still sends the end notices.
    ListaRecibidas->clear();
    reproduccion_.DetieneReproduccion();
}

void BvAudio::EligeLlamada() {
    // Opens the recording without playing it; that waits for Play.
    if (QListWidgetItem* elegida = ListaLLamadas->currentItem()) reproduccion_.AbreFicheroWav(elegida->text());
}

void BvAudio::MuestraPosicion() {
    // While the operator holds the thumb, moving it here would pull it from under the mouse.
    if (arrastrando_) return;
    // The timer stops but this pass goes on, so the bar still shows the last position reached.
    if (!reproduccion_.EstaReproduciendo()) Timer1->stop();
    const qint32 longitud = reproduccion_.ObtieneLongitudWav();
    // A length of zero would make the division below meaningless.
    if (longitud == 0) return;
    // Position 11025 of 44100 gives 25.
    const double valor = std::nearbyint(double(reproduccion_.ObtienePosicionWav()) / longitud * 100.0);
    if (valor < 0 || valor > 100) return;
    HScroll1->setValue(int(valor));
}

void BvAudio::ArrastraPosicion() {
    arrastrando_ = true;
}

void BvAudio::CambiaPosicion() {
    // Values set by MuestraPosicion arrive here too. Without this test each refresh of the bar
    // would seek to a rounded percentage and make the playback jump.
    if (!arrastrando_) return;
    // Lowered at the first call, so the delayed one after the release finds nothing left to do.
    arrastrando_ = false;
    // The reverse of MuestraPosicion: 25 on the bar with a length of 44100 goes to 11025.
    const double muestra = std::nearbyint(HScroll1->value() / 100.0 * reproduccion_.ObtieneLongitudWav());
    reproduccion_.SituaPosicionWav(qint32(muestra));
}

void BvAudio::AtiendeCola() {
    // The device still open: a recording plays, or its last buffers drain.
    if (reproduccion_.EstaReproduciendo()) return;
    // The finished recording is closed before the next is opened, and also when none is waiting.
    reproduccion_.CierraFicheroWav();
    if (ListaRecibidas->count() > 0) {
        const QString nombre = ListaRecibidas->item(0)->text();
        Text1->setText(nombre);
        // takeItem hands the item over to the caller, who must delete it. The name was copied out
        // above.
        delete ListaRecibidas->takeItem(0);
        reproduccion_.AbreFicheroWav(nombre);
        Play();
        return;
    }
    // Stopped before the notices, so they go out once for a drained queue. The next change of
    // AudioItem starts the pump again.
    Timer2->stop();
    AvisaFinReproduccion(kTopicRuedas);
    AvisaFinReproduccion(kTopicConcurso);
}

bool BvAudio::EnlazaBv40(const QString& topic, const QString& item) {
    // Lets go of the old link before opening the new one; a plain assignment would hold both for a
    // moment. One member serves the probe and the notices, so a link lasts until the next call.
    enlace_.reset();
    enlace_ = channel::ChannelLink::open(topic.section(QLatin1Char('|'), 0, 0),
                                         topic.section(QLatin1Char('|'), 1), item, kPlazoEnlaceMs);
    return enlace_ != nullptr;
}

void BvAudio::AvisaFinReproduccion(const QString& topic) {
    // A window that does not answer is not there: skipped.
    if (!EnlazaBv40(topic, kItemRadio)) return;
    // The notice depends on the value now in the item, so a failed read sends none. An empty item
    // gets "OFF1", the next notice "OFF2", then "OFF1" again.
    bool leido = false;
    LinkBv40->setText(enlace_->read(&leido));
    if (!leido) return;
    // Always the other value, so that every notice changes the item.
    const QString aviso = LinkBv40->text() == QLatin1String("OFF1") ? QStringLiteral("OFF2") : QStringLiteral("OFF1");
    LinkBv40->setText(aviso);
    enlace_->poke(aviso);
}

void BvAudio::SondeaBv40() {
    // An answer is all the probe wants; the link it leaves open is replaced at the next call.
    if (EnlazaBv40(kTopicBv40, kItemBv40)) return;
    // Must be raised before close(), which runs closeEvent at once and would be refused there.
    puedeCerrar_ = true;
    // The program ends with its window, also with one kept off the screen
    // (minimised where no window manager is), which Qt does not count.
    if (close()) QCoreApplication::quit();
}

void BvAudio::closeEvent(QCloseEvent* evento) try {
    // Refuses a close by the operator; the flag goes up when SondeaBv40 gets no link.
    if (!puedeCerrar_) {
        evento->ignore();
        return;
    }
    if (reproduccion_.EstaReproduciendo()) reproduccion_.DetieneReproduccion();
    reproduccion_.CierraFicheroWav();
    // A timer still running could reopen a recording or a link after the window has closed.
    for (QTimer* t : {Timer1, Timer2, Timer3}) t->stop();
    enlace_.reset();
    evento->accept();
} catch (...) {
    // An exception must not travel through Qt's event loop. It is reported here and the window
    // stays open.
    evento->ignore();
    ui::InformaDelError();
}

// Watches the mouse and lets the events through. The filter runs before the list handles the
// event, so a press is marked before the row change it causes.
bool BvAudio::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == ListaLLamadas->viewport()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            pulsandoLista_ = true;
            // Clears a mark left by a press whose click never came, as when the button was let go
            // off the item.
            filaCambiadaAlPulsar_ = false;
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            // The click is signalled after this, which is why the changed row has a flag of its
            // own that outlives the press.
            pulsandoLista_ = false;
        }
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    // After an error the event counts as handled and does not reach the list.
    return true;
}

int EjecutaBvAudio(QApplication& aplicacion) {
    BvAudio ventana;
    // When the channel is already served the program ends with code 0, its window not shown and
    // the event loop not entered.
    if (!ventana.Load()) return 0;
    ui::showAsStarted(&ventana);
    return aplicacion.exec();
}

}  // namespace bv::reproductor
