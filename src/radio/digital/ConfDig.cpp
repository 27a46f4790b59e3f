/*
 * Edits the digital-mode settings, which are one row of ConfiguracionDigital: 22 memories in two
 * sets, the repeat pause, the PTT line, the sound output and the number style. The constructor
 * only builds controls; the first showing fills the lists and then loads the row, in that order
 * because ports and outputs are stored as list positions. All 22 memories keep their own boxes
 * throughout, and primerJuego_ says which set the eleven shared buttons address. Nothing is
 * written until Accept, which checks, saves and closes; Cancel just drops the edits.
 */
#include "radio/digital/ConfDig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Conversiones.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/cat/PuertosCom.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio {

namespace {

// Counted with a line break as one character. Saving turns each break into CR LF, so 512
// characters with 10 breaks are stored as 522.
constexpr int kLargoTexto = 512;
constexpr int kLargoInfo = 100;
constexpr int kLargoNombre = 10;  // as Nombre1..Nombre22 hold
// A longer pause is lowered to this on saving, not refused.
constexpr int kSegundosMaximos = 60;
const QColor kColorFoco(192, 255, 255);
const QString kTitulo = QStringLiteral("ERROR EN CONFIGURACION");

const char16_t* const kAyuda1 =
    u"   Hay 2 juegos de memorias: el SET 1 y el SET 2, en cada juego se dispone de 11 memorias por lo que podemos "
    u"programar hasta 22 memorias. Es aconsejable utilizar el Set 1 para textos en español y el Set 2 para textos "
    u"en ingles. Pulse el botón 'Set 1 Mem' o 'Set 2 Mem' para seleccionar uno de ellos.";
const char16_t* const kAyuda2 =
    u"   El NOMBRE de la memoria va a servir para recordarnos su contenido en la pantalla de introducción de QSO. "
    u"Para facilitar la operación en la TX  el usuario puede utilizar palabras comodines en el texto de las "
    u"memorias. Estas palabras comenzaran siempre con el signo $ (dolar) y son las siguientes:";
const char16_t* const kAyuda3 =
    u"   Aprovechando estas posibilidades se han programado algunas memorias para propósitos específicos, no "
    u"obstante el usuario puede variar el contenido y uso de las memorias para adaptarlas a su gusto personal. La "
    u"función ALT + 12  envía automáticamente los datos y controles del QSO al corresponsal.";

const char16_t* const kLeyenda[][2] = {
    {u"$MiQra", u"Se envía mi indicativo"},
    {u"$MiRst", u"Se envía su control RST"},
    {u"$MiQth", u"Se envía Población y Prov."},
    {u"$MiEquipo", u"Se envía mis condiciones"},
    {u"$MiLocator", u"Se envía mi Locator"},
    {u"$MiNombre", u"Se envía mi nombre"},
    {u"$SuQra", u"Se envía el indicativo del corresponsal"},
    {u"$SuNombre", u"Se envía el nombre del corresponsal"},
    {u"$FechaGMT", u"Se envía fecha y hora GMT"},
    {u"Otros", u"$NumQso, $ERROR, $SOS, $AS, $AR, $SK"},
};

const char16_t* const kFlechasIzquierda[] = {
    u"Nivel de la señal y la posicion del squelch ===>",
    u"En azul: portadora igual en TX y RX ===>",
    u"Portadora en RX ===>",
    u"Portadora en TX ===>",
    u"Conectar o desconectar los sistemas Digitales ===>",
};
const char16_t* const kFlechasDerecha[] = {
    u"<=== Forma de onda del display: 'Espectro' o 'Cascada'",
    u"<=== AFC en azul: Control Automático de Frecuencia activado",
    u"<=== Ancho de Banda del Display y selección del Modo Digital",
    u"<=== Filtro activo y velocidad del modo activo",
    u"<=== Para acceder a la configuración de los modos digitales.",
};

QString T(const char16_t* s) { return QString::fromUtf16(s); }

// Outer blanks only: line breaks at the ends stay.
QString SinBlancos(const QString& s) {
    // trimmed() would also strip the line breaks that a memory may need to send. Here "  CQ \n "
    // becomes "CQ \n": the blank before the break stays because the scan from the end halts at the
    // break. A text of blanks alone becomes empty.
    qsizetype i = 0, j = s.size();
    while (i < j && s[i] == QLatin1Char(' ')) ++i;
    while (j > i && s[j - 1] == QLatin1Char(' ')) --j;
    return s.mid(i, j - i);
}

// A null field reads as false.
bool Logico(const QVariant& v) { return !v.isNull() && v.toBool(); }


// The digital panel of the QSO windows as its controls stand, drawn once.
QPixmap DibujoPanelDigital() {
    // The panel lives on the stack and owns its child controls, so they all go when the function
    // returns and only the pixmap survives. The controls are unconnected samples.
    QFrame panel;
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.setFrameShape(QFrame::Box);
    auto* rejilla = new QGridLayout(&panel);
    auto* nivel = new QFrame(&panel);
    nivel->setFrameShape(QFrame::Panel);
    nivel->setMinimumSize(300, 60);
    nivel->setStyleSheet(QStringLiteral("background: black"));
    rejilla->addWidget(nivel, 0, 0, 1, 4);
    auto* onda = new QComboBox(&panel);
    onda->addItem(QStringLiteral("Espectro"));
    rejilla->addWidget(onda, 0, 4);
    auto* afc = new QPushButton(QStringLiteral("AFC"), &panel);
    rejilla->addWidget(afc, 1, 4);
    auto* rxtx = new QPushButton(QStringLiteral("RX = TX"), &panel);
    rejilla->addWidget(rxtx, 1, 0);
    auto* ancho = new QComboBox(&panel);
    ancho->addItem(QStringLiteral("1000"));
    auto* modo = new QComboBox(&panel);
    modo->addItem(QStringLiteral("BPSK"));
    rejilla->addWidget(ancho, 2, 3);
    rejilla->addWidget(modo, 2, 4);
    auto* rx = new QComboBox(&panel);
    rx->addItem(QStringLiteral("1500"));
    auto* tx = new QComboBox(&panel);
    tx->addItem(QStringLiteral("1500"));
    rejilla->addWidget(rx, 2, 0);
    rejilla->addWidget(tx, 3, 0);
    auto* filtro = new QComboBox(&panel);
    filtro->addItem(QStringLiteral("Filtro 2"));
    auto* velocidad = new QComboBox(&panel);
    velocidad->addItem(QStringLiteral("31.25"));
    rejilla->addWidget(filtro, 3, 3);
    rejilla->addWidget(velocidad, 3, 4);
    rejilla->addWidget(new QPushButton(QStringLiteral("Conectar Digitales"), &panel), 4, 0);
    rejilla->addWidget(new QPushButton(QStringLiteral("TX"), &panel), 4, 1);
    rejilla->addWidget(new QPushButton(QStringLiteral("RX"), &panel), 4, 2);
    rejilla->addWidget(new QPushButton(QStringLiteral("Configurar"), &panel), 4, 4);
    // The layout must have settled the size before the pixmap is made from it; rendering then
    // needs no visible window.
    panel.adjustSize();
    QPixmap dibujo(panel.size());
    dibujo.fill(Qt::lightGray);
    panel.render(&dibujo);
    return dibujo;
}

}  // namespace

QPixmap DibujoPanelDigitalQso() { return DibujoPanelDigital(); }

// baseLibro is kept as the name of the base to open; loading and saving each open it anew, so the
// dialog holds no connection while it is on screen.
ConfDig::ConfDig(QString baseLibro, QWidget* parent) : QDialog(parent), baseLibro_(std::move(baseLibro)) {
    setObjectName(QStringLiteral("ConfDig"));
    setWindowTitle(QStringLiteral("Configuración Digitales"));
    setModal(true);
    // Handed to CargaSalidasYPuertos when the port list is filled.
    ComCat = new serial::SerialPort(this);

    auto* columna = new QVBoxLayout(this);

    // Memory buttons, and the name boxes of both sets under them.
    auto* memorias = new QGridLayout;
    memorias->addWidget(new QLabel(QStringLiteral("Memorias"), this), 0, 0);
    memorias->addWidget(new QLabel(QStringLiteral("Nombre"), this), 1, 0);
    for (int p = 1; p <= kMemoriasPorJuego; ++p) {
        QPushButton* b = BotonMem.create(p, this);
        // Button 1 reads ALT + 0, button 10 ALT + 9 and button 11 ALT + A. The same eleven buttons
        // serve both sets: button p stands for memory p in set 1 and p + 11 in set 2.
        b->setText(p <= 10 ? QStringLiteral("ALT + %1").arg(p - 1) : QStringLiteral("ALT + A"));
        memorias->addWidget(b, 0, p);
        ui::Conecta(b, &QPushButton::clicked, this, [this, p] { BotonMemClick(p); });
    }
    for (int k = 1; k <= kMemoriasDigitales; ++k) {
        QLineEdit* n = Nombre.create(k, this);
        n->setAlignment(Qt::AlignCenter);
        n->setMaxLength(kLargoNombre);
        // A placeholder, like "Text1" below; it stays if the table has no row to load.
        n->setText(QStringLiteral("CQ CQ"));
        // Memories k and k + 11 share a grid cell, so 1 and 12 both sit in column 1. One set must
        // therefore be hidden whenever the other is shown.
        memorias->addWidget(n, 1, k <= kMemoriasPorJuego ? k : k - kMemoriasPorJuego);
        n->installEventFilter(this);
    }
    columna->addLayout(memorias);

    // Set buttons and repeat panel; the text and help line of the memory on screen.
    auto* centro = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    SetMem1 = new QPushButton(QStringLiteral("Set 1 Mem"), this);
    SetMem1->setObjectName(QStringLiteral("SetMem1"));
    SetMem2 = new QPushButton(QStringLiteral("Set 2 Mem"), this);
    SetMem2->setObjectName(QStringLiteral("SetMem2"));
    ui::Conecta(SetMem1, &QPushButton::clicked, this, &ConfDig::SetMem1Click);
    ui::Conecta(SetMem2, &QPushButton::clicked, this, &ConfDig::SetMem2Click);
    izquierda->addWidget(SetMem1);
    izquierda->addWidget(SetMem2);
    PanelRepetir = new QFrame(this);
    PanelRepetir->setObjectName(QStringLiteral("PanelRepetir"));
    PanelRepetir->setFrameShape(QFrame::Box);
    auto* repetir = new QHBoxLayout(PanelRepetir);
    RepetirDig = new QCheckBox(QStringLiteral("Repetir"), PanelRepetir);
    RepetirDig->setObjectName(QStringLiteral("RepetirDig"));
    SegundosDig = new QLineEdit(PanelRepetir);
    SegundosDig->setObjectName(QStringLiteral("SegundosDig"));
    SegundosDig->setMaximumWidth(50);
    SegundosDig->installEventFilter(this);
    repetir->addWidget(RepetirDig);
    repetir->addWidget(new QLabel(QStringLiteral("Cada"), PanelRepetir));
    repetir->addWidget(SegundosDig);
    repetir->addWidget(new QLabel(QStringLiteral("Segundos"), PanelRepetir));
    izquierda->addWidget(PanelRepetir);
    izquierda->addStretch();
    centro->addLayout(izquierda);
    auto* textos = new QGridLayout;
    for (int k = 1; k <= kMemoriasDigitales; ++k) {
        QPlainTextEdit* t = Texto.create(k, this);
        t->setPlainText(QStringLiteral("Text1"));
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setMinimumHeight(90);
        ui::Conecta(t, &QPlainTextEdit::textChanged, this, [t] {
            if (t->toPlainText().size() > kLargoTexto) {
                // setPlainText would emit textChanged again from inside this handler; the blocker
                // stops that for the length of the cut. The box itself has no limit property, so
                // the excess is removed after it has been typed or pasted.
                const QSignalBlocker bloqueo(t);
                t->setPlainText(t->toPlainText().left(kLargoTexto));
            }
        });
        t->installEventFilter(this);
        // The 22 texts lie on top of each other in one cell, and the help lines likewise in the
        // cell below. MuestraMemoria keeps a single pair of them visible.
        textos->addWidget(t, 0, 0);
        QLineEdit* i = Info.create(k, this);
        i->setMaxLength(kLargoInfo);
        // Green on black at rest. The focus colour is light, so eventFilter also darkens the text
        // while the line has the keyboard.
        QPalette paleta = i->palette();
        paleta.setColor(QPalette::Base, Qt::black);
        paleta.setColor(QPalette::Text, Qt::green);
        i->setPalette(paleta);
        i->installEventFilter(this);
        textos->addWidget(i, 1, 0);
    }
    centro->addLayout(textos, 1);
    columna->addLayout(centro);

    // Help texts and the legend of the variables.
    for (const char16_t* texto : {kAyuda1, kAyuda2}) {
        auto* l = new QLabel(T(texto), this);
        l->setWordWrap(true);
        columna->addWidget(l);
    }
    auto* leyenda = new QGridLayout;
    int fila = 0;
    for (const auto& par : kLeyenda) {
        // Two pairs to a row: entry 3 goes to row 1, columns 2 and 3. The ten entries fill five
        // rows.
        leyenda->addWidget(new QLabel(T(par[0]), this), fila / 2, (fila % 2) * 2);
        leyenda->addWidget(new QLabel(T(par[1]), this), fila / 2, (fila % 2) * 2 + 1);
        ++fila;
    }
    columna->addLayout(leyenda);
    auto* ayuda3 = new QLabel(T(kAyuda3), this);
    ayuda3->setWordWrap(true);
    columna->addWidget(ayuda3);

    // The picture of the digital panel with its pointers.
    PanelDig = new QFrame(this);
    PanelDig->setObjectName(QStringLiteral("PanelDig"));
    auto* dig = new QHBoxLayout(PanelDig);
    auto* flechasI = new QVBoxLayout;
    for (const char16_t* t : kFlechasIzquierda) {
        auto* l = new QLabel(T(t), PanelDig);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setWordWrap(true);
        l->setMaximumWidth(240);
        flechasI->addWidget(l);
    }
    dig->addLayout(flechasI);
    auto* centroDig = new QVBoxLayout;
    auto* dibujo = new QLabel(PanelDig);
    dibujo->setObjectName(QStringLiteral("DibujoPanelDig"));
    dibujo->setPixmap(DibujoPanelDigital());
    centroDig->addWidget(dibujo);
    auto* bajo = new QHBoxLayout;
    bajo->addWidget(new QLabel(QStringLiteral(" ALT + T pasa a TX  ___^"), PanelDig));
    bajo->addWidget(new QLabel(QStringLiteral("^___  ALT + R pasa a RX"), PanelDig));
    centroDig->addLayout(bajo);
    dig->addLayout(centroDig);
    auto* flechasD = new QVBoxLayout;
    for (const char16_t* t : kFlechasDerecha) {
        auto* l = new QLabel(T(t), PanelDig);
        l->setWordWrap(true);
        l->setMaximumWidth(240);
        flechasD->addWidget(l);
    }
    dig->addLayout(flechasD);
    columna->addWidget(PanelDig);

    // The four setting frames.
    auto* marcos = new QHBoxLayout;
    auto* marcoPuerto = new QGroupBox(QStringLiteral("Puerto COM para PTT"), this);
    auto* cPuerto = new QVBoxLayout(marcoPuerto);
    Puerto = new QComboBox(marcoPuerto);
    Puerto->setObjectName(QStringLiteral("Puerto"));
    // activated fires only on the user's choice. Code that sets the index must call
    // AplicaReglaPuerto itself, as the loader and AplicaReglaCat do.
    ui::Conecta(Puerto, &QComboBox::activated, this, &ConfDig::PuertoClick);
    PttVox = new QLabel(QStringLiteral("PTT activado por VOX"), marcoPuerto);
    PttVox->setObjectName(QStringLiteral("PttVox"));
    cPuerto->addWidget(Puerto);
    cPuerto->addWidget(PttVox);
    marcos->addWidget(marcoPuerto);

    auto* marcoPtt = new QGroupBox(QStringLiteral("Señal RTS o DTR para PTT"), this);
    auto* cPtt = new QVBoxLayout(marcoPtt);
    cPtt->addWidget(new QLabel(QStringLiteral("PTT por"), marcoPtt));
    DtrDig = new QRadioButton(QStringLiteral("DTR"), marcoPtt);
    DtrDig->setObjectName(QStringLiteral("DtrDig"));
    RtsDig = new QRadioButton(QStringLiteral("RTS"), marcoPtt);
    RtsDig->setObjectName(QStringLiteral("RtsDig"));
    CATDig = new QRadioButton(QStringLiteral("Por COMANDO CAT"), marcoPtt);
    CATDig->setObjectName(QStringLiteral("CATDig"));
    // One of the three or none (VOX): the exclusion is kept by hand.
    for (QRadioButton* b : {DtrDig, RtsDig, CATDig}) {
        // With automatic exclusion Qt ignores setChecked(false) on the button that is checked, so
        // the group could never be emptied for VOX.
        b->setAutoExclusive(false);
        cPtt->addWidget(b);
    }
    ui::Conecta(DtrDig, &QRadioButton::clicked, this, [this] {
        // Without automatic exclusion a click on the checked button toggles it off; setting it
        // again keeps the choice. clicked is not emitted by setChecked, so these handlers do not
        // call one another.
        DtrDig->setChecked(true);
        RtsDig->setChecked(false);
        CATDig->setChecked(false);
    });
    ui::Conecta(RtsDig, &QRadioButton::clicked, this, [this] {
        RtsDig->setChecked(true);
        DtrDig->setChecked(false);
        CATDig->setChecked(false);
    });
    ui::Conecta(CATDig, &QRadioButton::clicked, this, &ConfDig::CatDigClick);
    cPtt->addWidget(new QLabel(QStringLiteral("SOLO emisoras que lo soporten"), marcoPtt));
    marcos->addWidget(marcoPtt);

    auto* marcoAudio = new QGroupBox(QStringLiteral("Seleccionar Salida de AUDIO"), this);
    auto* cAudio = new QVBoxLayout(marcoAudio);
    TarjetaSonido = new QComboBox(marcoAudio);
    TarjetaSonido->setObjectName(QStringLiteral("TarjetaSonido"));
    cAudio->addWidget(TarjetaSonido);
    marcos->addWidget(marcoAudio);

    auto* marcoNumeros = new QGroupBox(QStringLiteral("Números"), this);
    auto* cNumeros = new QVBoxLayout(marcoNumeros);
    // These two keep Qt's automatic exclusion inside their own frame, so checking one clears the
    // other. The loader relies on that and sets just one.
    NumAbreviada = new QRadioButton(QStringLiteral("Núm. abreviada"), marcoNumeros);
    NumAbreviada->setObjectName(QStringLiteral("NumAbreviada"));
    NumNormal = new QRadioButton(QStringLiteral("Núm. Normal"), marcoNumeros);
    NumNormal->setObjectName(QStringLiteral("NumNormal"));
    cNumeros->addWidget(NumAbreviada);
    cNumeros->addWidget(NumNormal);
    auto* explica = new QLabel(QStringLiteral("En Abreviada el RTS se enviará como 5NN y en normal como 599."),
                               marcoNumeros);
    explica->setWordWrap(true);
    cNumeros->addWidget(explica);
    marcos->addWidget(marcoNumeros);
    columna->addLayout(marcos);

    auto* botones = new QHBoxLayout;
    AceptarDig = new QPushButton(QStringLiteral("&Aceptar cambios y SALIR"), this);
    AceptarDig->setObjectName(QStringLiteral("AceptarDig"));
    PonColorBotonCat(AceptarDig, kColorVerde);
    CancelarDig = new QPushButton(QStringLiteral("&Cancelar cambios y SALIR"), this);
    CancelarDig->setObjectName(QStringLiteral("CancelarDig"));
    PonColorBotonCat(CancelarDig, kColorRojo);
    ui::Conecta(AceptarDig, &QPushButton::clicked, this, &ConfDig::AceptarDigClick);
    // reject() closes without touching the base. The stored row changes only through
    // AceptarDigClick.
    ui::Conecta(CancelarDig, &QPushButton::clicked, this, &QDialog::reject);
    botones->addWidget(AceptarDig);
    botones->addWidget(CancelarDig);
    columna->addLayout(botones);

    // Set 2 hidden and closed from the start; set 1 names shown.
    for (int k = kMemoriasPorJuego + 1; k <= kMemoriasDigitales; ++k) {
        // Set 2 starts hidden to match primerJuego_, which Activacion sets to true. Its names are
        // disabled too, since MuestraMemoria enables just the name of the memory on screen.
        Nombre(k)->hide();
        Nombre(k)->setEnabled(false);
        Texto(k)->hide();
        Info(k)->hide();
    }
    resize(qMax(minimumSizeHint().width(), 1000), sizeHint().height());
    ui::PreparaFormulario(this);
}

ConfDig::~ConfDig() = default;

// A dialog can get further show events, for example after being minimised. The flag stops those
// from loading the row again over unsaved edits, and it is raised before Activacion so that a
// failed start is not repeated either.
void ConfDig::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    if (!activada_) {
        activada_ = true;
        Activacion();
    }
} catch (...) {
    ui::InformaDelError();
}

void ConfDig::Activacion() {
    // Must run before the row is loaded: the stored positions are checked against the number of
    // entries in these lists, and against empty lists no port could be selected.
    CargaSalidasYPuertos(TarjetaSonido, Puerto, *ComCat, QString::fromLatin1(kPrimeraEntradaConfDig));
    primerJuego_ = true;
    PonColorBotonCat(SetMem1, kColorAzul);
    PonColorBotonCat(SetMem2, kColorGris);
    for (int p = 1; p <= kMemoriasPorJuego; ++p) PonColorBotonCat(BotonMem(p), 0);
    CargaConfiguracionDigital();
    // Hides the whole set first and then opens memory 1 with its repeat panel. Names stay visible
    // but closed, so a name can be edited only together with its text.
    for (int k = 1; k <= kMemoriasPorJuego; ++k) {
        Texto(k)->hide();
        Info(k)->hide();
        Nombre(k)->setEnabled(false);
    }
    Texto(1)->show();
    Info(1)->show();
    Nombre(1)->setEnabled(true);
    PanelRepetir->show();
}

// Copies the row into the controls. A database error is reported here and not passed on, so the
// dialog stays usable with whatever had been loaded up to then.
void ConfDig::CargaConfiguracionDigital() {
    try {
        auto base = db::Database::open(baseLibro_);
        auto fila =
            base->openRecordset(QStringLiteral("Select * From ConfiguracionDigital"), db::RecordsetType::Dynaset);
        // With no row yet the controls keep their initial values, and the first save adds the row.
        if (fila->eof()) return;
        const QVariant puerto = fila->value(QStringLiteral("PuertoDig"));
        if (!puerto.isNull()) {
            const int n = puerto.toInt();
            // A position that no longer exists in the list selects nothing (-1), and the port rule
            // then changes nothing either.
            Puerto->setCurrentIndex(n >= 0 && n < Puerto->count() ? n : -1);
            // Has to come before the stored PTT options, because the rule itself selects DTR. For
            // a port stored with RTS it sets DTR, and the lines below then clear DTR and check
            // RTS.
            AplicaReglaPuerto();
        }
        const QVariant tarjeta = fila->value(QStringLiteral("TarjetaSonido"));
        // A null, or a position past the end, falls back to the first output: 5 stored with 3
        // outputs gives 0. A negative one leaves the list without a choice.
        if (tarjeta.isNull() || tarjeta.toInt() >= TarjetaSonido->count())
            TarjetaSonido->setCurrentIndex(0);
        else
            TarjetaSonido->setCurrentIndex(tarjeta.toInt() >= 0 ? tarjeta.toInt() : -1);
        // An option set True clears the other two, as in their frame.
        const auto opcion = [this](QRadioButton* b, bool valor) {
            // The options are applied in the order DTR, RTS, CAT, so if the row held more than one
            // as true the last would win.
            if (valor) {
                for (QRadioButton* o : {DtrDig, RtsDig, CATDig}) o->setChecked(o == b);
            } else {
                b->setChecked(false);
            }
        };
        opcion(DtrDig, Logico(fila->value(QStringLiteral("DtrDig"))));
        opcion(RtsDig, Logico(fila->value(QStringLiteral("RtsDig"))));
        opcion(CATDig, Logico(fila->value(QStringLiteral("CATDig"))));
        // CAT needs no port, so this overrides the port stored in the row with the first entry.
        if (CATDig->isChecked()) AplicaReglaCat();
        RepetirDig->setChecked(Logico(fila->value(QStringLiteral("RepetirDig"))));
        const QVariant segundos = fila->value(QStringLiteral("SegundosDig"));
        SegundosDig->setText(segundos.isNull() ? QString() : QString::number(segundos.toInt()));
        const QVariant abreviada = fila->value(QStringLiteral("NumAbreviadaDig"));
        // Abbreviated numbers are the default: a null field chooses them, and only an explicit
        // false chooses the normal form.
        if (!abreviada.isNull() && !abreviada.toBool())
            NumNormal->setChecked(true);
        else
            NumAbreviada->setChecked(true);
        for (int k = 1; k <= kMemoriasDigitales; ++k) {
            const QString n = QString::number(k);
            QString nombre = fila->value(QStringLiteral("Nombre") + n).toString();
            // Default names of the old form are renamed: memory 5 with "Mem 4" becomes "M4 Set 1".
            // A name the user chose differs from that pattern and is left alone.
            if (k >= 4 && k <= kMemoriasPorJuego && nombre == QStringLiteral("Mem %1").arg(k - 1))
                nombre = k == 4 ? QStringLiteral("M3 Set1") : QStringLiteral("M%1 Set 1").arg(k - 1);
            // Blank names in set 2 are filled from the button numbering: memory 12 becomes "M0 Set
            // 2" and memory 22 "M10 Set 2". Either kind of new name reaches the base only if the
            // user accepts.
            if (k > kMemoriasPorJuego && nombre.isEmpty()) nombre = QStringLiteral("M%1 Set 2").arg(k - 12);
            Nombre(k)->setText(nombre);
            Texto(k)->setPlainText(fila->value(QStringLiteral("Mem") + n).toString());
            Info(k)->setText(fila->value(QStringLiteral("Info") + n).toString());
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido leer la configuración digital: ") + QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, kTitulo, this);
    }
}

// Brings the PTT options into line with the port list. A real port (1 and up) opens DTR and RTS,
// selects DTR and drops CAT. The first entry means no port: both lines are cleared and closed, and
// the VOX label shows unless CAT is checked. With no selection (-1) everything stays.
void ConfDig::AplicaReglaPuerto() {
    const int n = Puerto->currentIndex();
    if (n >= 1) {
        DtrDig->setEnabled(true);
        RtsDig->setEnabled(true);
        DtrDig->setChecked(true);
        RtsDig->setChecked(false);
        CATDig->setChecked(false);
        PttVox->hide();
    } else if (n == 0) {
        DtrDig->setChecked(false);
        RtsDig->setChecked(false);
        DtrDig->setEnabled(false);
        RtsDig->setEnabled(false);
        PttVox->setVisible(!CATDig->isChecked());
    }
}

// Expects CATDig to be checked already: the rule for entry 0 leaves CAT alone and reads it to
// decide on the VOX label. Setting the index from code does not trigger PuertoClick, hence the
// direct call.
void ConfDig::AplicaReglaCat() {
    Puerto->setCurrentIndex(0);
    AplicaReglaPuerto();
    PttVox->hide();
}

void ConfDig::PuertoClick() { AplicaReglaPuerto(); }

void ConfDig::CatDigClick() {
    // Set by hand because a second click would otherwise toggle CAT off. It must precede
    // AplicaReglaCat, which assumes the choice is made.
    CATDig->setChecked(true);
    DtrDig->setChecked(false);
    RtsDig->setChecked(false);
    AplicaReglaCat();
}

// Puts memory k on screen within its own set. The other set is not touched, so a caller that
// changes set must hide it first, as SetMem1Click and SetMem2Click do. For k = 14 the loop clears
// memories 12 to 22 and button 3 turns blue.
void ConfDig::MuestraMemoria(int k) {
    const bool primero = k <= kMemoriasPorJuego;
    const int desde = primero ? 1 : kMemoriasPorJuego + 1;
    for (int i = desde; i < desde + kMemoriasPorJuego; ++i) {
        Texto(i)->hide();
        Info(i)->hide();
        Nombre(i)->setEnabled(false);
    }
    for (int p = 1; p <= kMemoriasPorJuego; ++p) PonColorBotonCat(BotonMem(p), 0);
    Texto(k)->show();
    Info(k)->show();
    Nombre(k)->setEnabled(true);
    PonColorBotonCat(BotonMem(primero ? k : k - kMemoriasPorJuego), kColorAzul);
}

// Translates a shared button into a memory number. The repeat panel belongs to memory 1 alone, so
// it shows only for button 1 of set 1.
void ConfDig::BotonMemClick(int p) {
    if (primerJuego_) {
        MuestraMemoria(p);
        PanelRepetir->setVisible(p == 1);
    } else {
        MuestraMemoria(p + kMemoriasPorJuego);
        PanelRepetir->hide();
    }
}

void ConfDig::SetMem1Click() {
    // Pressing the button of the set already shown leaves the current memory open. A real change
    // always starts at the first memory of the set.
    if (primerJuego_) return;
    primerJuego_ = true;
    PonColorBotonCat(SetMem1, kColorAzul);
    PonColorBotonCat(SetMem2, kColorGris);
    // All of set 2 goes before the names of set 1 appear, since they occupy the same cells.
    for (int k = kMemoriasPorJuego + 1; k <= kMemoriasDigitales; ++k) {
        Texto(k)->hide();
        Info(k)->hide();
        Nombre(k)->hide();
        Nombre(k)->setEnabled(false);
    }
    for (int k = 1; k <= kMemoriasPorJuego; ++k) Nombre(k)->show();
    MuestraMemoria(1);
    PanelRepetir->show();
}

void ConfDig::SetMem2Click() {
    // Mirror of SetMem1Click: opens memory 12, and the repeat panel goes because no memory of set
    // 2 repeats.
    if (!primerJuego_) return;
    primerJuego_ = false;
    PonColorBotonCat(SetMem2, kColorAzul);
    PonColorBotonCat(SetMem1, kColorGris);
    for (int k = 1; k <= kMemoriasPorJuego; ++k) {
        Texto(k)->hide();
        Info(k)->hide();
        Nombre(k)->hide();
        Nombre(k)->setEnabled(false);
    }
    for (int k = kMemoriasPorJuego + 1; k <= kMemoriasDigitales; ++k) Nombre(k)->show();
    MuestraMemoria(kMemoriasPorJuego + 1);
    PanelRepetir->hide();
}

// Focus is set after the message, so that closing the box does not take it away. A hidden or
// disabled control cannot take the keyboard, so callers first bring the memory concerned on
// screen.
void ConfDig::Error(const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, kTitulo, this);
    foco->setFocus();
}

// Tidies the fields and then tests them, stopping at the first error with its memory open and the
// faulty box focused. A false result keeps the dialog open. The tidying stays in the controls even
// when a later test fails.
bool ConfDig::VerificaConfiguracionDigital() {
    const auto vacia = [this](int k) {
        return Nombre(k)->text().isEmpty() && Texto(k)->toPlainText().isEmpty();
    };
    // A help line with neither name nor text beside it describes nothing, so it is emptied.
    for (int k = 1; k <= kMemoriasPorJuego; ++k)
        if (vacia(k)) Info(k)->clear();
    // Memory 1 is the one that repeats. When it is empty the repeat is switched off here, which
    // also spares the user the test of the seconds below.
    if (vacia(1)) {
        RepetirDig->setChecked(false);
        SegundosDig->setText(QStringLiteral("0"));
    }
    for (int k = 1; k <= kMemoriasPorJuego; ++k) {
        if (!Texto(k)->toPlainText().isEmpty() && Nombre(k)->text().isEmpty()) {
            // The set must be changed first, because BotonMemClick reads button k against the set
            // on screen: with set 2 open it would show memory k + 11.
            SetMem1Click();
            BotonMemClick(k);
            Error(QStringLiteral("Falta el nombre para el texto de esta memoria"), Nombre(k));
            return false;
        }
    }
    if (SegundosDig->text().isEmpty()) SegundosDig->setText(QStringLiteral("0"));
    // The seconds matter only with repeat on. Otherwise they may hold anything at this point, and
    // saving turns what is not a number into 0.
    if (!RepetirDig->isChecked()) return true;
    const QString segundos = SegundosDig->text().trimmed();
    // Digits only: a pasted "-5" is no pause.
    const bool numero = SoloDigitos(segundos);
    // Catches "0" and "00" alike by counting zeros, without converting a text that could be too
    // long for a number. "00" reports missing seconds, "5a" reports invalid digits.
    const bool cero = numero && segundos.count(QLatin1Char('0')) == segundos.size();
    if (!numero || cero) {
        SetMem1Click();
        BotonMemClick(1);
        Error(numero ? QStringLiteral("Falta el número de segundos para repetición")
                     : QStringLiteral("Solo son válidos dígitos del 0 a 9"),
              SegundosDig);
        return false;
    }
    return true;
}

// Writes every control to the single row. Database errors are left to AceptarDigClick, which
// reports them and keeps the dialog open.
void ConfDig::GrabaConfiguracionDigital() {
    auto base = db::Database::open(baseLibro_);
    auto fila = base->openRecordset(QStringLiteral("Select * From ConfiguracionDigital"), db::RecordsetType::Dynaset);
    // The first save adds the row; later ones edit it, so the table keeps one configuration.
    if (fila->eof())
        fila->addNew();
    else
        fila->edit();
    // Positions in the lists are stored, not names. If the outputs or ports of the computer
    // change, the same number may mean another entry.
    fila->setValue(QStringLiteral("TarjetaSonido"), TarjetaSonido->currentIndex());
    fila->setValue(QStringLiteral("PuertoDig"), Puerto->currentIndex());
    fila->setValue(QStringLiteral("DtrDig"), DtrDig->isChecked());
    fila->setValue(QStringLiteral("RtsDig"), RtsDig->isChecked());
    fila->setValue(QStringLiteral("CATDig"), CATDig->isChecked());
    fila->setValue(QStringLiteral("RepetirDig"), RepetirDig->isChecked());
    fila->setValue(QStringLiteral("NumAbreviadaDig"), NumAbreviada->isChecked());
    QString segundos = SegundosDig->text().trimmed();
    if (segundos.isEmpty() || !SoloDigitos(segundos)) segundos = QStringLiteral("0");
    // toLongLong gives 0 when the digits overflow it, which would pass the first test; the length
    // test catches those. "90" is stored as 60, and so is a run of 20 nines.
    if (segundos.toLongLong() > kSegundosMaximos || segundos.size() > 9) segundos = QString::number(kSegundosMaximos);
    SegundosDig->setText(segundos);
    fila->setValue(QStringLiteral("SegundosDig"), segundos.toInt());
    for (int k = 1; k <= kMemoriasDigitales; ++k) {
        const QString n = QString::number(k);
        fila->setValue(QStringLiteral("Nombre") + n, Nombre(k)->text());
        // The box breaks lines on LF; the memories keep CR LF, as sent.
        fila->setValue(QStringLiteral("Mem") + n, Texto(k)->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        fila->setValue(QStringLiteral("Info") + n, Info(k)->text());
    }
    // The values set above reach the table here.
    fila->update();
    fila->close();
    base->close();
}

void ConfDig::AceptarDigClick() {
    // Check, save, close: each step runs only if the one before succeeded. After a failed save the
    // edits are still on screen for another attempt.
    if (!VerificaConfiguracionDigital()) return;
    try {
        GrabaConfiguracionDigital();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido guardar la configuración digital: ") + QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, kTitulo, this);
        return;
    }
    accept();
}

// Serves the names, texts, help lines and the seconds box. It colours the box that has the
// keyboard, restores and trims it when it loses it, and filters the keys of the seconds.
bool ConfDig::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QWidget*>(objeto);
    if (caja && evento->type() == QEvent::FocusIn) {
        // The resting palette is stored once, on the first focus. Storing it each time could save
        // the focus colours themselves if a box were focused twice without losing the keyboard in
        // between.
        if (!caja->property("paletaReposo").isValid())
            caja->setProperty("paletaReposo", QVariant::fromValue(caja->palette()));
        QPalette paleta = caja->palette();
        paleta.setColor(QPalette::Base, kColorFoco);
        // Membership in Info is tested by index, since these are line edits just like the names.
        if (Info.indexOf(caja) >= 0) paleta.setColor(QPalette::Text, Qt::black);
        caja->setPalette(paleta);
    } else if (caja && evento->type() == QEvent::FocusOut) {
        const QVariant reposo = caja->property("paletaReposo");
        if (reposo.isValid()) caja->setPalette(reposo.value<QPalette>());
        if (auto* linea = qobject_cast<QLineEdit*>(caja)) {
            // Written back only when something changes; setText would otherwise reset the caret
            // and the undo history for nothing.
            if (linea->text() != SinBlancos(linea->text())) linea->setText(SinBlancos(linea->text()));
        } else if (auto* texto = qobject_cast<QPlainTextEdit*>(caja)) {
            const QString limpio = SinBlancos(texto->toPlainText());
            // Line breaks at either end survive, so a memory may begin or end with an empty line.
            if (texto->toPlainText() != limpio) texto->setPlainText(limpio);
        }
    } else if (objeto == SegundosDig && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        // Exactly one character from 0 to 9 passes, and Backspace by its key code; other keys beep
        // and are swallowed. Text pasted with the mouse sends no key event, which is why the
        // seconds are tested again on accepting.
        const bool digito = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        if (!digito && tecla->key() != Qt::Key_Backspace) {
            ui::beep();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    // After an error the event counts as handled and does not reach the control.
    return true;
}

}  // namespace bv::radio
