/*
 * Runs sox and soxi as child processes for the wave fixtures, waits by pumping the Qt event loop,
 * and plays two ends of the local channel: the player's server, which notes each item change, and
 * the Bv40 server, which carries the contest topic. The two meet in Fin(), which opens that topic,
 * so a server named Bv40 has to be up for it to succeed. ConcursoLlamadas adds the voice-call
 * panel to a contest window and passes it keys through an application-wide event filter.
 */
#include "ApoyoVoz.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QVBoxLayout>

#include "platform/channel/Channel.h"
#include "platform/files/ProgramFolder.h"
#include "radio/voz/EnlaceAudio.h"
#include "radio/cat/VentanaCat.h"

namespace bv::test {

// True only when sox ended within 30 s with exit code 0 and the file is there; a sox that cannot
// be started gives false as well.
bool OndaSox(const QString& ruta, int tasa, double segundos) {
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(tasa),
                                      QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                      QStringLiteral("16"), ruta, QStringLiteral("synth"), QString::number(segundos),
                                      QStringLiteral("sine"), QStringLiteral("440")});
    return sox.waitForFinished(30000) && sox.exitCode() == 0 && QFile::exists(ruta);
}

// Each option makes soxi print one value, hence three runs. A failure in one of them drops the
// values already read. A file of 1.5 s at 8000 Hz in mono gives "8000 1 12000".
QString Soxi(const QString& ruta) {
    QStringList partes;
    for (const char* opcion : {"-r", "-c", "-s"}) {
        QProcess soxi;
        soxi.start(QStringLiteral("soxi"), {QLatin1String(opcion), ruta});
        if (!soxi.waitForFinished(30000) || soxi.exitCode() != 0) return {};
        partes << QString::fromUtf8(soxi.readAllStandardOutput()).trimmed();
    }
    return partes.join(u' ');
}

// A file that cannot be opened and a file of no bytes both give an empty array.
QByteArray LeeBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The condition is tried before the clock, so one that already holds returns true without handling
// events. Otherwise events run in turns of up to 20 ms, which lets servers and timers of this same
// thread move on while the test waits.
bool Espera(const std::function<bool()>& hecho, int plazoMs) {
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho()) {
        if (reloj.elapsed() > plazoMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// ---- the stand-in player ----

ReproductorSuplente::ReproductorSuplente()
    : servidor_(std::make_unique<channel::ChannelServer>(QString::fromLatin1(radio::kAplicacionAudio))) {
    const QString topic = QLatin1String(radio::kTopicAudio);
    servidor_->addTopic(topic);
    servidor_->setItem(topic, QLatin1String(radio::kItemAudio), {});
    servidor_->setItem(topic, QLatin1String(radio::kItemTarjetaSonido), {});
    QObject::connect(servidor_.get(), &channel::ChannelServer::itemChanged, servidor_.get(),
                     [this](const QString&, const QString& item, const QString& texto) {
                         pokes << item + u':' + texto;
                         // Only the first hyphen separates the counter: "3-con-guion.wav" leaves
                         // "con-guion.wav". A text with no hyphen, such as a card number, leaves
                         // nothing.
                         const QString carga = texto.section(u'-', 1);
                         const bool fichero = item == QLatin1String(radio::kItemAudio) && carga.endsWith(".wav");
                         // One entry goes in for every poke, empty when no wave is named, so that
                         // ficheros and pokes share their indexes. The bytes are read on arrival,
                         // so a later change to the file does not alter them.
                         ficheros << (fichero ? LeeBytes(files::resolve(carga)) : QByteArray());
                     });
}

ReproductorSuplente::~ReproductorSuplente() = default;

QStringList ReproductorSuplente::Cargas() const {
    QStringList cargas;
    for (const QString& p : pokes)
        if (p.startsWith(QLatin1String(radio::kItemAudio) + u':')) cargas << p.section(u':', 1).section(u'-', 1);
    return cargas;
}

// Writes OFF2 over OFF1 and OFF1 over anything else, so the new text differs from the one just
// read even when two reports follow each other.
bool ReproductorSuplente::Fin() {
    auto enlace = channel::ChannelLink::open(QStringLiteral("BV40"), QLatin1String(radio::kTopicConcurso),
                                             QLatin1String(radio::kItemRadioConcurso), 5000);
    if (!enlace) return false;
    bool ok = false;
    const QString ahora = enlace->read(&ok);
    return ok && enlace->poke(ahora == QLatin1String("OFF1") ? QStringLiteral("OFF2") : QStringLiteral("OFF1"));
}

// ---- the main program's channel ----

Bv40Canal::Bv40Canal() : servidor_(std::make_unique<channel::ChannelServer>(QStringLiteral("Bv40"))) {
    servidor_->addTopic(QStringLiteral("FBv40"));
    servidor_->setItem(QStringLiteral("FBv40"), QStringLiteral("FrBv40"), {});
    radio::ServirAvisosConcurso(*servidor_);
}

Bv40Canal::~Bv40Canal() = default;

// ---- the contest host ----

ConcursoLlamadas::ConcursoLlamadas() {
    // Relies on the base window having installed a QVBoxLayout; the cast does not check it.
    auto* columna = static_cast<QVBoxLayout*>(layout());
    Indicativo = new QLineEdit(this);
    Indicativo->setObjectName(QStringLiteral("Indicativo(1)"));
    columna->addWidget(Indicativo);
    for (int i = 1; i <= 4; ++i) {
        auto* marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("FrameMenu(%1)").arg(i));
        columna->addWidget(marco);
    }
    auto boton = [&](QPushButton*& b, const QString& nombre) {
        b = new QPushButton(nombre, this);
        b->setObjectName(nombre);
        columna->addWidget(b);
    };
    boton(Cancelar, QStringLiteral("Cancelar"));
    boton(Volver, QStringLiteral("Volver"));
    boton(Mapas, QStringLiteral("Mapas"));
    boton(Estadisticas, QStringLiteral("Estadisticas"));
    Timer5.setSingleShot(false);
    PanelVoz = new radio::PanelLlamadasFonia(*this, Timer5, this);
    columna->addWidget(PanelVoz);
    QObject::connect(Cancelar, &QPushButton::clicked, PanelVoz, [this] { PanelVoz->Cancela(); });
    // The texts are copied as rows arrive, so comandosCat keeps a command even after the list is
    // emptied.
    QObject::connect(Panel().ListaComandosCat->model(), &QAbstractItemModel::rowsInserted, this,
                     [this](const QModelIndex&, int desde, int hasta) {
                         for (int i = desde; i <= hasta; ++i) comandosCat << Panel().ListaComandosCat->item(i)->text();
                     });
    // The window sees every key first.
    qApp->installEventFilter(this);
}

ConcursoLlamadas::~ConcursoLlamadas() {
    qApp->removeEventFilter(this);
}

radio::VentanaCat& ConcursoLlamadas::CatLlamadas() {
    return *PanelRadio;
}

bool ConcursoLlamadas::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // A key that travels up to the parents comes by once per widget.
    static QEvent* visto = nullptr;
    // Becomes null when the widget is destroyed, so the ancestor test below does not run on a dead
    // one.
    static QPointer<QWidget> primero;
    // The same event on an ancestor of the first widget is a repeat and is passed over; without
    // this one key press would reach the panel several times.
    if (evento->type() == QEvent::KeyPress && w && w->window() == this &&
        !(evento == visto && primero && w != primero && w->isAncestorOf(primero))) {
        visto = evento;
        primero = w;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Asked first: when it returns true the key still goes on to its widget, and TeclaLlamada
        // does not see it. A key that TeclaLlamada takes stops here.
        if (PanelVoz->TeclaDuranteLlamada()) return false;
        if (PanelVoz->TeclaLlamada(tecla->key(), tecla->modifiers())) return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace bv::test
