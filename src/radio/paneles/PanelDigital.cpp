/*
 * Builds the modem half of a station panel and forwards to the EnlaceDigital routines what the
 * user does in it. The constructor creates the modem, views, lists and text boxes, lays them out
 * in the grid it is handed, connects the signals and only then registers the panel under its
 * window's name. List choices, timer ticks and keys typed for sending then reach the shared
 * routines with this object as their argument, and questions about focus, window kind or received
 * words go back to the host window. The destructor undoes the modem connection and the shared
 * flags that go with it.
 */
#include "radio/paneles/PanelDigital.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "platform/modem/SoundModem.h"
#include "platform/modem/Views.h"
#include "platform/ui/Manejador.h"
#include "radio/digital/CanalDigital.h"
#include "radio/paneles/PanelEstacion.h"

namespace bv::radio {

namespace {

PanelDigital::FabricaModem& Fabrica() {
    // One factory shared by every panel, built on first use. It starts empty, which the
    // constructor reads as a request for the sound-card modem.
    static PanelDigital::FabricaModem fabrica;
    return fabrica;
}

QComboBox* Lista(QWidget* marco, const char* nombre, const QStringList& entradas, bool editable) {
    auto* l = new QComboBox(marco);
    l->setObjectName(QString::fromLatin1(nombre));
    l->addItems(entradas);
    l->setEditable(editable);
    // The lists start disabled, and nothing in the constructor enables them.
    l->setEnabled(false);
    return l;
}

}  // namespace

// Affects just the panels built afterwards, since the factory is read once in each constructor. An
// empty function brings the sound-card modem back.
void PanelDigital::PonFabricaModem(FabricaModem fabrica) { Fabrica() = std::move(fabrica); }

PanelDigital::PanelDigital(PanelEstacion& panel, AnfitrionCat& anfitrion, QWidget* marco, QGridLayout* rejilla,
                           int fila)
    : QObject(&panel), panel_(panel), anfitrion_(anfitrion) {
    // The captions go onto buttons that PanelEstacion has to create before it builds this object.
    PonTitulosDiseno();
    c_.MMVARI = Fabrica() ? Fabrica()(this) : new modem::SoundModem(this);
    c_.MMVARI->setObjectName(QStringLiteral("MMVARI"));
    c_.XMMVView = new modem::XMMVView(marco);
    c_.XMMVView->setObjectName(QStringLiteral("XMMVView"));
    c_.XMMVLvl = new modem::XMMVLvl(marco);
    c_.XMMVLvl->setObjectName(QStringLiteral("XMMVLvl"));
    c_.AFCLvl = new modem::AFCLvl(marco);
    c_.AFCLvl->setObjectName(QStringLiteral("AFCLvl"));
    const QStringList portadoras{QStringLiteral("1200"), QStringLiteral("1500"), QStringLiteral("1750"),
                                 QStringLiteral("2000")};
    c_.AnchoBanda = Lista(marco, "AnchoBanda",
                          {QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("3000")},
                          false);
    c_.TipoFiltro = Lista(marco, "TipoFiltro",
                          {QStringLiteral("Ancho"), QStringLiteral("Medio"), QStringLiteral("Estrecho"),
                           QStringLiteral("Ultra-Estr.")},
                          false);
    c_.FormaOnda = Lista(marco, "FormaOnda", {QStringLiteral("Espectro"), QStringLiteral("Cascada")}, false);
    c_.CBmode = Lista(marco, "CBmode", {}, false);
    c_.CBSpeed = Lista(marco, "CBSpeed", {}, true);
    c_.CBTX = Lista(marco, "CBTX", portadoras, true);
    c_.CBRX = Lista(marco, "CBRX", portadoras, true);
    c_.RxDigital = new QTextEdit(marco);
    c_.RxDigital->setObjectName(QStringLiteral("RxDigital"));
    c_.RxDigital->setAcceptRichText(false);
    c_.RxDigital->setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags with its own. Keyboard selection
    // gives the read-only box a caret, and a click on a received word relies on that caret.
    c_.RxDigital->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    c_.TxDigital = new QTextEdit(marco);
    c_.TxDigital->setObjectName(QStringLiteral("TxDigital"));
    c_.TxDigital->setAcceptRichText(false);
    c_.Timer5 = new QTimer(this);
    c_.Timer5->setObjectName(QStringLiteral("Timer5"));
    const char* titulos[][2] = {{"S/N", "0"}, {"IMD", "0"}};
    // Counts the columns the lists fill. Seven lists leave it at 7, so the measures go in column 7
    // with a span of 8 - 7 = 1; an eighth list would leave them no column.
    int columna = 0;
    auto* medidas = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* titulo = new QLabel(QString::fromLatin1(titulos[i][0]), marco);
        QLabel* valor = c_.Label38.create(i == 0 ? 34 : 37, marco);
        valor->setText(QString::fromLatin1(titulos[i][1]));
        medidas->addWidget(titulo);
        medidas->addWidget(valor);
        medidas->addWidget(new QLabel(QStringLiteral("dB"), marco));
    }
    medidas->addStretch();

    // Lists and views above the two text boxes.
    for (QWidget* w : {static_cast<QWidget*>(c_.CBmode), static_cast<QWidget*>(c_.CBSpeed),
                       static_cast<QWidget*>(c_.CBTX), static_cast<QWidget*>(c_.CBRX),
                       static_cast<QWidget*>(c_.AnchoBanda), static_cast<QWidget*>(c_.TipoFiltro),
                       static_cast<QWidget*>(c_.FormaOnda)})
        rejilla->addWidget(w, fila, columna++);
    c_.XMMVLvl->setFixedWidth(20);
    c_.XMMVLvl->setFocusPolicy(Qt::StrongFocus);
    rejilla->addWidget(c_.XMMVLvl, fila + 1, 0);
    rejilla->addWidget(c_.XMMVView, fila + 1, 1, 1, 5);
    rejilla->addWidget(c_.AFCLvl, fila + 1, 6, 1, 2);
    // The signal measures close the row of lists; the text boxes need three
    // lines until the modem is connected, so the panel needs little more room
    // than the other station panels, and take the room the window has.
    rejilla->addLayout(medidas, fila, columna, 1, 8 - columna);
    for (QTextEdit* texto : {c_.RxDigital, c_.TxDigital}) AlturaDiseno(*texto);
    for (int c = 0; c < 8; ++c) rejilla->setColumnStretch(c, 1);
    // Received text on the left, the text to send beside it.
    rejilla->addWidget(c_.RxDigital, fila + 2, 0, 1, 5);
    rejilla->addWidget(c_.TxDigital, fila + 2, 5, 1, 3);

    // Wraps a routine so that the focus returns to the window once the choice is applied. The
    // routine gets the panel and not the chosen index, so it has to read the list itself. These
    // connections use activated, which QComboBox emits for a user's choice but not when code
    // changes the selection.
    const auto tras = [this](auto aplica) {
        return [this, aplica] {
            aplica(*this);
            anfitrion_.ColocaFoco();
        };
    };
    ui::Conecta(c_.AnchoBanda, &QComboBox::activated, this, tras(AplicaAnchoBandaDigital));
    ui::Conecta(c_.TipoFiltro, &QComboBox::activated, this, tras(AplicaFiltroDigital));
    ui::Conecta(c_.FormaOnda, &QComboBox::activated, this, tras(AplicaFormaOndaDigital));
    ui::Conecta(c_.CBSpeed, &QComboBox::activated, this, tras(AplicaVelocidadDigital));
    ui::Conecta(c_.CBTX, &QComboBox::activated, this, tras(AplicaPortadoraTx));
    ui::Conecta(c_.CBRX, &QComboBox::activated, this, tras(AplicaPortadoraRx));
    // A mode the modem reports selects its entry, which writes it back.
    ui::Conecta(c_.CBmode, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Unlike activated, currentIndexChanged also fires when code moves the selection, even
        // when the first entry is added to the empty list (-1 to 0). Emptying the list gives -1,
        // which is no mode to apply.
        if (i < 0) return;
        AplicaModoDigital(*this);
        anfitrion_.ColocaFoco();
    });
    ui::Conecta(c_.Timer5, &QTimer::timeout, this, [this] { RepiteCq(); });
    c_.TxDigital->installEventFilter(this);
    // A text edit receives its mouse events in the viewport and its keys in the widget itself, so
    // the two boxes are filtered on different objects.
    c_.RxDigital->viewport()->installEventFilter(this);
    ConectaEventosModem(*this, this);
    RegistraVentanaDigital(anfitrion_.NombreFormulario(), this, this);
}

PanelDigital::~PanelDigital() {
    // No event of a modem still running reaches a half-destroyed panel.
    c_.MMVARI->disconnect(this);
    // A window closing with the modem connected gives the connection back.
    if (c_.MMVARI->bActive()) {
        // The modem's signals are already cut here, so closing it cannot call back into this
        // panel.
        c_.MMVARI->setBActive(false);
        GlobalesEnlaceDigital& e = EnlaceDigital();
        e.ConexionDigitalAbierta = false;
        // Its channel windows go with it, without their closing steps: the
        // panel they would reset is being destroyed.
        for (int n = 1; n <= 3; ++n) {
            // Channels are numbered from 1 but their flags are indexed from 0: channel 3 is flag
            // 2. The flag is cleared before the delete, so code that runs during the deletion
            // already finds the channel closed.
            if (!e.CanalDigitalAbierto[std::size_t(n - 1)]) continue;
            e.CanalDigitalAbierto[std::size_t(n - 1)] = false;
            delete CanalDigitalExistente(n);
        }
    }
}

// Captions depend on the window kind, and a button the panel lacks is skipped.
void PanelDigital::PonTitulosDiseno() {
    PanelCat& p = panel_.Panel();
    const TipoVentanaCat tipo = anfitrion_.TipoVentana();
    const bool concurso = tipo == TipoVentanaCat::Concurso;
    const auto titulo = [&p](int i, const QString& texto) {
        if (QPushButton* b = p.CatBoton(i)) b->setText(texto);
    };
    titulo(28, tipo == TipoVentanaCat::Libro ? QStringLiteral("&1 Mem1") : QStringLiteral("&1 SuQra?"));
    // The number shown is the button index less 27, used as shortcut and as label: button 29 reads
    // "&2 Mem2" in the other windows and "&2 Men2" in a contest window, where 34 is the QSO
    // transmit button instead of a seventh memory.
    for (int i = 29; i <= 34; ++i)
        titulo(i, !concurso ? QStringLiteral("&%1 Mem%1").arg(i - 27)
                  : i < 34  ? QStringLiteral("&%1 Men%1").arg(i - 27)
                            : QStringLiteral("&Q TX_QSO"));
    for (int i = 41; i <= 44; ++i) titulo(i, QStringLiteral("&%1 Mem%1").arg(i - 33));
    titulo(45, QStringLiteral("&Q TX_QSO"));
    titulo(35, QStringLiteral("&T TX"));
    titulo(36, QStringLiteral("&R RX"));
    // PanelEstacion::PulsaBoton compares this button's text with this exact caption to tell
    // whether the modem is connected, so both strings must change together.
    titulo(37, QStringLiteral("Conectar Digitales"));
    titulo(38, QStringLiteral("Configurar"));
    titulo(39, QStringLiteral("RX=TX"));
    titulo(40, QStringLiteral("AFC"));
    for (int n = 1; n <= 3; ++n) titulo(45 + n, QStringLiteral("Canal %1 ON").arg(n));
    titulo(49, concurso ? QStringLiteral("Fijar ==> Ventana Modos Digitales") : QStringLiteral("Fijar ==>"));
}

PanelCat& PanelDigital::Botones() { return panel_.Panel(); }
VentanaCat& PanelDigital::CatDeDigital() { return panel_; }
QString PanelDigital::NombreFormulario() const { return anfitrion_.NombreFormulario(); }
void PanelDigital::ColocaFoco() { anfitrion_.ColocaFoco(); }
void PanelDigital::DetenerMorse() { anfitrion_.DetenerMorse(); }
void PanelDigital::AlturaDiseno(QTextEdit& texto) {
    texto.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Three text lines, the frame above and below, and 6 pixels more: a line spacing of 16 with a
    // frame of 1 gives 48 + 2 + 6 = 56. It is a minimum, and the expanding policy lets the box
    // grow.
    texto.setMinimumHeight(texto.fontMetrics().lineSpacing() * 3 + 2 * texto.frameWidth() + 6);
}

void PanelDigital::PalabraRecibida(QTextEdit& caja) { anfitrion_.PalabraDigital(caja); }

QString PanelDigital::TextoTx() const { return c_.TxDigital->toPlainText(); }
void PanelDigital::PonTextoTx(const QString& texto) { c_.TxDigital->setPlainText(texto); }
void PanelDigital::PonTransmision(bool tx) { c_.MMVARI->setBTX(tx); }
void PanelDigital::TeclaTx(int codigo) { TeclaTxDigital(*this, codigo); }

bool PanelDigital::eventFilter(QObject* objeto, QEvent* evento) try {
    // The release is passed on and the word is taken in the next turn of the event loop. That call
    // runs outside this function's try block, hence its own Protegido wrapper; with this as
    // context it is dropped if the panel dies first.
    if (objeto == c_.RxDigital->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        // Once the box has placed the caret.
        QTimer::singleShot(0, this, ui::Protegido([this] { PalabraRecibida(*c_.RxDigital); }));
        return false;
    }
    // Only the contest window watches what is typed to be sent.
    if (objeto == c_.TxDigital && evento->type() == QEvent::KeyPress &&
        anfitrion_.TipoVentana() == TipoVentanaCat::Concurso) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Backspace and Enter become 8 and 13, other keys the code of their single character, so
        // "A" gives 65. Keys without text, such as arrows or Shift, stay at 0 and are not
        // reported.
        int codigo = 0;
        if (tecla->key() == Qt::Key_Backspace)
            codigo = 8;
        else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            codigo = 13;
        else if (tecla->text().size() == 1)
            codigo = tecla->text().at(0).unicode();
        if (codigo != 0) TeclaTxDigital(*this, codigo);
    }
    // The key still reaches the box, because the base filter returns false.
    return QObject::eventFilter(objeto, evento);
} catch (...) {
    // An exception must not pass through Qt's event dispatch, so it is reported here and the event
    // is swallowed.
    ui::InformaDelError();
    return true;
}

}  // namespace bv::radio
