/*
 * Lets the operator edit the keying set-up of one contest: port, control lines, speed, number
 * style and nine message memories, plus the sound output kept in the log book. The constructor
 * only builds the controls; the first showEvent lists ports and outputs and reads the stored row.
 * From then on small rule methods keep port, key line, PTT line and CAT command consistent,
 * whether a change comes from a click or from loading. Accepting runs the checks, which also tidy
 * the boxes, then writes the databases in one transaction and closes the window only if that
 * worked.
 */
#include "radio/cw/ConfigCw.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/ConfDig.h"
#include "radio/cat/Conversiones.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/cat/PuertosCom.h"

namespace bv::radio {

namespace {

const QColor kColorFoco(192, 255, 255);
const QColor kGrisInfo(192, 192, 192);
const QString kTitulo = QStringLiteral("ERROR EN CONFIGURACION");
constexpr int kMemorias = 9;
constexpr int kSegundosMaximos = 60;

QString T(const char16_t* s) { return QString::fromUtf16(s); }


// A number as the configuration reads one: digits with one optional decimal part.
bool EsNumero(const QString& s, double& valor) {
    QString t = s.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

const char16_t* const kLeyenda[][2] = {
    {u"$MiQra", u"En su lugar se envía mi indicativo"},
    {u"$SuQra", u"En su lugar se envía el indicativo del corresponsal"},
    {u"$MiRst", u"En su lugar se envía mi RST"},
    {u"$Concurso", u"En su lugar se envía el nombre o siglas del concurso"},
    {u"$MiNum", u"En su lugar se envía mi número serie"},
    {u"$MiLocator", u"En su lugar se envía mi Locator"},
    {u"$MiControl", u"En su lugar se envía mis Letras o control"},
    {u"Otros", u"$NumQSO, $ERROR, $SOS, $AS, $AR, $SK"},
};

const char16_t* const kAyuda[] = {
    u"MEMORIAS",
    u"      Hay nueve memorias programables por el usuario que se activan desde la pantalla de introducción de "
    u"contactos con la combinación de la tecla [CRTL] mas una de la teclas de función (de la F1 a la F9). A cada "
    u"memoria se le puede dar un NOMBRE, introducir un TEXTO y poner un comentario explicativo. El NOMBRE de la "
    u"memoria debe expresar resumida o sintéticamente el contenido del TEXTO y aparecerá, en la pantalla de "
    u"introducción de contactos, asociado al titulo [Ctrl + Fx]  para que el usuario recuerde, mas facilmente, el "
    u"contenido de la memoria",
    u"      Para modos digitales hay seis memorias programables por el usuario de igual forma que se activan desde la "
    u"pantalla de introducción de contactos con la combinación de la tecla [ALT] más el número correspondiente a "
    u"la memoria.",
    u"       La memoria activada por la combinación [Ctrl+F1] puede ser programada para repetición automática cada "
    u"un número determinado de segundos por lo que es apropiada para realizar llamadas CQ.",
    u"       En modos digitales, la memoria activada por la combinación [ALT + 1] puede ser programada para "
    u"repetición automática cada un número determinado de segundos por lo que es apropiada para realizar llamadas "
    u"CQ.",
    u"       La memoria activada por la combinación [CTRL+F12] está reservada por el programa, su activación inicia "
    u"automáticamente la transmisión de nuestros controles al corresponsal (RST, Número serie, Letras, etc.)",
    u"       En modos digitales, la memoria activada por la combinación [ALT + 7] está reservada por el programa, su "
    u"activación inicia automáticamente la transmisión de nuestros controles al corresponsal (RST, Número serie, "
    u"Letras, etc.)",
    u"       Además de las memorias programables, el usuario dispone de las funciones [ALT+F10] y [ALT+F11], en la "
    u"pantalla de introducción de contactos, para incrementar o disminuir, en tiempo real, la velocidad de "
    u"manipulación en PPM.",
    u"       Brivante, por cada concurso que se trabaje, presenta una configuración de memorias mas o menos estándar "
    u"que el usuario puede variar acomodándola a sus gustos personales o a las características del concurso. Por "
    u"ejemplo una de ellas se puede programa para solicitar el Locator del corresponsal en vez de la provincia en "
    u"determinados concursos",
    u"       Las memorias que hayan sido configuradas se presentarán con fondo verde en la pantalla de introducción "
    u"de contactos",
    u"¿COMO SE USAN?",
    u"       El usuario dispone, en la pantalla de introducción de contactos, de un título de función, [Ctrl+Fx], "
    u"asociado al NOMBRE de la memoria. Se puede iniciar la TX del contenido de la memoria haciendo Click con el "
    u"ratón sobre el titulo respectivo o la combinación [Ctrl+Fx] que corresponda.",
    u"       Las memorias se pueden 'encadenar', es decir se puede activar la transmisión de varias memorias "
    u"simultáneamente. El orden de transmisión se hará en el orden en que fueron activadas y este orden se "
    u"mostrará en el título de función.",
    u"       La memoria que está siendo transmitida fluctuará en color ROJO siguiendo los puntos y rayas que se "
    u"envíen.",
    u"       La TX se puede detener bien pulsando el botón \"TX OFF\" o bien la tecla [ESC]",
};

// The arrow decides the side: a text beginning with "<===" goes to the right of the drawing and
// any other to the left, in the order given here. Five of each match the five grid rows that the
// drawing spans.
const char16_t* const kFlechasDig[] = {
    u"Nivel de la señal y la posicion del squelch ===>",
    u"<=== Forma de onda del display: 'Espectro\" o 'Cascada' ",
    u"<=== AFC en azul: Control Automático de Frecuencia activado",
    u"En azul: portadora igual en TX y RX ===>",
    u"Portadora en RX ===>",
    u"<=== Ancho de Banda del Display y selección del Modo Digital",
    u"<=== Filtro activo y velocidad del modo activo",
    u"Portadora en TX ===>",
    u"Conectar o desconectar los sistemas Digitales ===>",
    u"<=== ALT + T pasa a TX - ALT + R pasa a RX",
};

// The COM connector, a resistor, and what the line drives; drawn on 700 x 250.
void DibujaEntrada(QPainter& p, int y, const QString& linea) {
    // `y` is the height of the wire. With y = 125 the connector box runs from 95 to 155. The wire
    // leaves the resistor and ends at x = 260, where each circuit takes it up, so both must start
    // there.
    p.drawRect(20, y - 30, 70, 60);
    p.drawText(QRect(20, y - 30, 70, 60), Qt::AlignCenter, QStringLiteral("COM\n") + linea);
    p.drawLine(90, y, 140, y);
    p.drawRect(140, y - 8, 60, 16);
    p.drawText(QRect(140, y - 30, 60, 20), Qt::AlignCenter, QStringLiteral("4K7"));
    p.drawLine(200, y, 260, y);
}

QPixmap CircuitoTransistor() {
    QPixmap dibujo(700, 250);
    dibujo.fill(Qt::white);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    DibujaEntrada(p, 125, QStringLiteral("DTR / RTS"));
    // The diode against the negative swing of the line.
    p.drawLine(230, 125, 230, 160);
    p.drawLine(220, 160, 240, 160);
    // The triangle points up to the bar on the line's side, so this diode conducts only when the
    // line falls below ground; otherwise the current goes on to the base.
    p.drawPolygon(QPolygon({QPoint(220, 175), QPoint(240, 175), QPoint(230, 160)}));
    p.drawLine(230, 175, 230, 215);
    // NPN: base, collector up to KEY/PTT, emitter down to ground.
    p.drawEllipse(QPoint(300, 125), 40, 40);
    p.drawLine(260, 125, 285, 125);
    p.drawLine(285, 100, 285, 150);
    p.drawLine(285, 112, 320, 90);
    p.drawLine(285, 138, 320, 160);
    p.drawLine(320, 160, 312, 148);
    p.drawLine(320, 90, 320, 40);
    p.drawLine(320, 40, 560, 40);
    p.drawLine(320, 160, 320, 215);
    p.drawLine(200, 215, 560, 215);
    p.drawText(QRect(330, 115, 120, 20), QStringLiteral("BC547"));
    p.drawRect(560, 20, 110, 215);
    p.drawText(QRect(560, 20, 110, 100), Qt::AlignCenter, QStringLiteral("KEY / PTT\ndel equipo"));
    p.drawText(QRect(560, 150, 110, 80), Qt::AlignCenter, QStringLiteral("Masa"));
    return dibujo;
}

QPixmap CircuitoOptoacoplador() {
    QPixmap dibujo(700, 250);
    dibujo.fill(Qt::white);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    DibujaEntrada(p, 80, QStringLiteral("DTR / RTS"));
    // The LED of the optocoupler, returned to the port's ground.
    p.drawRect(260, 30, 180, 180);
    p.drawText(QRect(260, 190, 180, 20), Qt::AlignCenter, QStringLiteral("4N25"));
    p.drawLine(260, 80, 300, 80);
    p.drawLine(300, 80, 300, 100);
    p.drawPolygon(QPolygon({QPoint(288, 100), QPoint(312, 100), QPoint(300, 120)}));
    p.drawLine(288, 120, 312, 120);
    p.drawLine(300, 120, 300, 160);
    p.drawLine(300, 160, 260, 160);
    // The LED current goes back to the computer's side at x = 20, below the COM box, and not to
    // the radio's ground drawn at the right.
    p.drawLine(20, 160, 260, 160);
    p.drawText(QRect(20, 165, 120, 20), QStringLiteral("Masa PC"));
    p.drawLine(325, 105, 355, 105);
    p.drawLine(325, 115, 355, 115);
    p.drawLine(355, 105, 348, 100);
    p.drawLine(355, 115, 348, 110);
    // The phototransistor drives the radio, on a ground of its own.
    p.drawLine(375, 90, 375, 140);
    p.drawLine(375, 100, 410, 80);
    p.drawLine(375, 130, 410, 150);
    p.drawLine(410, 80, 440, 80);
    p.drawLine(410, 150, 440, 150);
    p.drawLine(440, 80, 560, 80);
    p.drawLine(440, 150, 560, 150);
    p.drawRect(560, 40, 110, 150);
    p.drawText(QRect(560, 40, 110, 80), Qt::AlignCenter, QStringLiteral("KEY / PTT\ndel equipo"));
    p.drawText(QRect(560, 120, 110, 70), Qt::AlignCenter, QStringLiteral("Masa equipo"));
    return dibujo;
}

QLabel* Etiqueta(const QString& texto, QWidget* padre, const char* nombre = nullptr) {
    auto* l = new QLabel(texto, padre);
    if (nombre) l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

}  // namespace

// Builds all four panels, hides all but the main one and makes the connections; the databases are
// not touched until the window is first shown. Activacion probes the ports with the ComCat made
// here under PanelDig, so that object must exist even in CW mode, where the panel is not seen.
// Widgets belong to their Qt parents, so nothing is deleted by hand.
ConfigCw::ConfigCw(QString baseConcursos, QString baseLibro, int numeroConcurso, bool modoDigital,
                   QString ppmVentana, QWidget* parent)
    : QDialog(parent),
      baseConcursos_(std::move(baseConcursos)),
      baseLibro_(std::move(baseLibro)),
      numero_(numeroConcurso),
      modoDigital_(modoDigital),
      ppmVentana_(std::move(ppmVentana)) {
    setObjectName(QStringLiteral("ConfigCw"));
    setWindowTitle(QStringLiteral("Configuración CW"));
    setModal(true);
    auto* columna = new QVBoxLayout(this);

    ConfiguracionMorse = new QFrame(this);
    ConfiguracionMorse->setObjectName(QStringLiteral("ConfiguracionMorse"));
    auto* principal = new QGridLayout(ConfiguracionMorse);

    // Port, lines, speed, numbers.
    auto* marcoPuerto = new QGroupBox(QStringLiteral("Seleccionar puerto COM"), ConfiguracionMorse);
    auto* lp = new QHBoxLayout(marcoPuerto);
    lp->addWidget(Etiqueta(QStringLiteral("Puerto"), marcoPuerto));
    Puerto = new QComboBox(marcoPuerto);
    Puerto->setObjectName(QStringLiteral("Puerto"));
    lp->addWidget(Puerto);
    principal->addWidget(marcoPuerto, 0, 0);

    auto* ss = new QGroupBox(QStringLiteral("Configurar señales RTS y DTR"), ConfiguracionMorse);
    ss->setObjectName(QStringLiteral("SSFrame2"));
    auto* lss = new QHBoxLayout(ss);
    FrameCW = new QFrame(ss);
    FrameCW->setObjectName(QStringLiteral("FrameCW"));
    auto* lcw = new QGridLayout(FrameCW);
    lcw->addWidget(Etiqueta(QStringLiteral("Manipulador CW por"), FrameCW), 0, 0, 1, 2);
    CWPorManipulador = new QCheckBox(QStringLiteral("Por Manipulador"), FrameCW);
    CWPorManipulador->setObjectName(QStringLiteral("CWPorManipulador"));
    CWPorAudio = new QCheckBox(QStringLiteral("Por Audio"), FrameCW);
    CWPorAudio->setObjectName(QStringLiteral("CWPorAudio"));
    lcw->addWidget(CWPorManipulador, 1, 0);
    lcw->addWidget(CWPorAudio, 1, 1);
    lcw->addWidget(Etiqueta(QStringLiteral("Salida CW por"), FrameCW), 2, 0, 1, 2);
    DtrCw = new QRadioButton(QStringLiteral("DTR"), FrameCW);
    DtrCw->setObjectName(QStringLiteral("DtrCw"));
    RtsCw = new QRadioButton(QStringLiteral("RTS"), FrameCW);
    RtsCw->setObjectName(QStringLiteral("RtsCw"));
    lcw->addWidget(DtrCw, 3, 0);
    lcw->addWidget(RtsCw, 3, 1);
    LabelSalidaCW = Etiqueta(QStringLiteral("Manipulador por RTS del puerto COM"), FrameCW, "LabelSalidaCW");
    lcw->addWidget(LabelSalidaCW, 4, 0, 1, 2);
    lss->addWidget(FrameCW);
    FrameCAT = new QFrame(ss);
    FrameCAT->setObjectName(QStringLiteral("FrameCAT"));
    auto* lcat = new QGridLayout(FrameCAT);
    lcat->addWidget(Etiqueta(QStringLiteral("PTT por"), FrameCAT), 0, 0, 1, 2);
    RtsPtt = new QRadioButton(QStringLiteral("RTS"), FrameCAT);
    RtsPtt->setObjectName(QStringLiteral("RtsPtt"));
    DtrPtt = new QRadioButton(QStringLiteral("DTR"), FrameCAT);
    DtrPtt->setObjectName(QStringLiteral("DtrPtt"));
    CATDig = new QRadioButton(QStringLiteral("Por COMANDO CAT"), FrameCAT);
    CATDig->setObjectName(QStringLiteral("CATDig"));
    lcat->addWidget(RtsPtt, 1, 0);
    lcat->addWidget(DtrPtt, 1, 1);
    lcat->addWidget(CATDig, 2, 0, 1, 2);
    lcat->addWidget(Etiqueta(QStringLiteral("SOLO emisoras que lo soporten"), FrameCAT), 3, 0, 1, 2);
    lss->addWidget(FrameCAT);
    // The rules keep the options apart; no option clears another by itself.
    for (QRadioButton* b : {DtrCw, RtsCw, RtsPtt, DtrPtt, CATDig}) b->setAutoExclusive(false);
    principal->addWidget(ss, 0, 1, 2, 1);

    auto* marcoPpm = new QGroupBox(QStringLiteral("PPM (solo CW)"), ConfiguracionMorse);
    auto* lppm = new QHBoxLayout(marcoPpm);
    lppm->addWidget(Etiqueta(QStringLiteral("PPM"), marcoPpm));
    Ppm = new QLineEdit(marcoPpm);
    Ppm->setObjectName(QStringLiteral("Ppm"));
    Ppm->setMaxLength(3);
    lppm->addWidget(Ppm);
    FW = new QCheckBox(QStringLiteral("FW"), marcoPpm);
    FW->setObjectName(QStringLiteral("FW"));
    lppm->addWidget(FW);
    lppm->addWidget(Etiqueta(QStringLiteral("FW aumenta la separación entre letras "), marcoPpm));
    principal->addWidget(marcoPpm, 1, 0);

    auto* marcoNum = new QGroupBox(QStringLiteral("Números"), ConfiguracionMorse);
    auto* lnum = new QHBoxLayout(marcoNum);
    NumNormal = new QRadioButton(QStringLiteral("Núm. Normal"), marcoNum);
    NumNormal->setObjectName(QStringLiteral("NumNormal"));
    NumAbreviada = new QRadioButton(QStringLiteral("Núm. abreviada"), marcoNum);
    NumAbreviada->setObjectName(QStringLiteral("NumAbreviada"));
    lnum->addWidget(NumNormal);
    lnum->addWidget(NumAbreviada);
    auto* notaNum = Etiqueta(QStringLiteral("En Abreviada el RTS se enviará como 5NN y en normal como 599."), marcoNum);
    notaNum->setWordWrap(true);
    lnum->addWidget(notaNum, 1);
    principal->addWidget(marcoNum, 2, 0);

    auto* marcoAudio = new QGroupBox(QStringLiteral("Salida de AUDIO por"), ConfiguracionMorse);
    auto* laudio = new QHBoxLayout(marcoAudio);
    TarjetaSonido = new QComboBox(marcoAudio);
    TarjetaSonido->setObjectName(QStringLiteral("TarjetaSonido"));
    laudio->addWidget(TarjetaSonido);
    principal->addWidget(marcoAudio, 2, 1);

    // The memory grid.
    auto* rejilla = new QGridLayout;
    const char16_t* const cabeceras[] = {u"Función", u"Nombre", u"Texto", u"Repetir", u"Cada", u"Segundos"};
    for (int c = 0; c < 6; ++c) rejilla->addWidget(Etiqueta(T(cabeceras[c]), ConfiguracionMorse), 0, c == 5 ? 6 : c);
    // A memory takes two grid rows, the second for its comment: k = 0 starts at row 1, k = 1 at
    // row 3 with its comment at row 4, and k = 8 at row 17. Memory 0 has the repetition controls
    // instead of a comment, so Info(0) is never created and loops over Info must not start at 0.
    for (int k = 0; k < kMemorias; ++k) {
        QLabel* tecla = Label4.create(k, ConfiguracionMorse);
        tecla->setText(QStringLiteral("Ctrl + F%1").arg(k + 1));
        QLineEdit* nombre = Nombre.create(k, ConfiguracionMorse);
        nombre->setMaxLength(10);
        nombre->setMaximumWidth(90);
        QLineEdit* texto = Mem.create(k, ConfiguracionMorse);
        texto->setMaxLength(80);
        texto->setMinimumWidth(380);
        const int fila = 1 + 2 * k;
        rejilla->addWidget(tecla, fila, 0);
        rejilla->addWidget(nombre, fila, 1);
        rejilla->addWidget(texto, fila, 2);
        for (QLineEdit* caja : {nombre, texto}) caja->installEventFilter(this);
        if (k == 0) {
            Repetir = new QCheckBox(ConfiguracionMorse);
            Repetir->setObjectName(QStringLiteral("Repetir"));
            Segundos = new QLineEdit(ConfiguracionMorse);
            Segundos->setObjectName(QStringLiteral("Segundos"));
            Segundos->setMaximumWidth(40);
            Segundos->installEventFilter(this);
            rejilla->addWidget(Repetir, fila, 3);
            rejilla->addWidget(Etiqueta(QStringLiteral("Cada"), ConfiguracionMorse), fila, 4);
            rejilla->addWidget(Segundos, fila, 5);
            rejilla->addWidget(Etiqueta(QStringLiteral("Segundos"), ConfiguracionMorse), fila, 6);
        } else {
            QLineEdit* info = Info.create(k, ConfiguracionMorse);
            info->setMaxLength(40);
            QPalette gris = info->palette();
            gris.setColor(QPalette::Base, kGrisInfo);
            info->setPalette(gris);
            info->installEventFilter(this);
            rejilla->addWidget(info, fila + 1, 2, 1, 5);
        }
    }
    principal->addLayout(rejilla, 3, 0, 1, 2);

    auto* ayudas = new QGridLayout;
    auto* l18 = Etiqueta(
        T(u"   El NOMBRE de la memoria va a servir para recordarnos su contenido en la pantalla de introducción de "
          u"QSO. Para facilitar la operación en la TX de CW el usuario puede utilizar palabras comodines en el texto "
          u"de las memorias. Estas palabras comenzaran siempre con el signo $ (dolar) y son las siguientes:"),
        ConfiguracionMorse, "Label18");
    l18->setWordWrap(true);
    ayudas->addWidget(l18, 0, 0, 1, 4);
    int i = 0;
    for (const auto& par : kLeyenda) {
        ayudas->addWidget(Etiqueta(T(par[0]), ConfiguracionMorse), 1 + i / 2, (i % 2) * 2);
        ayudas->addWidget(Etiqueta(T(par[1]), ConfiguracionMorse), 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto* l37 = Etiqueta(
        T(u"   Aprovechando estas posibilidades se han programado algunas memorias para propósitos específicos, no "
          u"obstante el usuario puede variar el contenido y uso de las memorias para adaptarlas a su gusto personal. "
          u"La función [Ctrl + F12] (ALT + NÚMERO para modos digitales) envía automáticamente los datos y controles "
          u"del QSO al corresponsal"),
        ConfiguracionMorse, "Label37");
    l37->setWordWrap(true);
    ayudas->addWidget(l37, 6, 0, 1, 4);
    Label60 = Etiqueta(QString(), ConfiguracionMorse, "Label60");
    Label60->setWordWrap(true);
    ayudas->addWidget(Label60, 7, 0, 1, 4);
    principal->addLayout(ayudas, 4, 0, 1, 2);

    auto* botones = new QHBoxLayout;
    AceptarMorse = new QPushButton(QStringLiteral("&Aceptar cambios y SALIR"), ConfiguracionMorse);
    AceptarMorse->setObjectName(QStringLiteral("AceptarMorse"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them and close the window; here Enter is the key that moves between the boxes.
    AceptarMorse->setAutoDefault(false);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar cambios y SALIR"), ConfiguracionMorse);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setAutoDefault(false);
    Ayuda = new QPushButton(QStringLiteral("&?   Ayuda"), ConfiguracionMorse);
    Ayuda->setObjectName(QStringLiteral("Ayuda"));
    Ayuda->setAutoDefault(false);
    Esquemas = new QPushButton(QStringLiteral("&Esquemas de interfaces"), ConfiguracionMorse);
    Esquemas->setObjectName(QStringLiteral("Esquemas"));
    Esquemas->setAutoDefault(false);
    for (QPushButton* b : {AceptarMorse, Cancelar, Ayuda, Esquemas}) botones->addWidget(b);
    principal->addLayout(botones, 5, 0, 1, 2);
    columna->addWidget(ConfiguracionMorse);

    PanelAyuda = new QFrame(this);
    PanelAyuda->setObjectName(QStringLiteral("PanelAyuda"));
    auto* layuda = new QVBoxLayout(PanelAyuda);
    for (const char16_t* texto : kAyuda) {
        auto* l = Etiqueta(T(texto), PanelAyuda);
        l->setWordWrap(true);
        layuda->addWidget(l);
    }
    AceptarAyuda = new QPushButton(QStringLiteral("&Aceptar y SALIR"), PanelAyuda);
    AceptarAyuda->setObjectName(QStringLiteral("AceptarAyuda"));
    AceptarAyuda->setAutoDefault(false);
    layuda->addWidget(AceptarAyuda);
    PanelAyuda->hide();
    columna->addWidget(PanelAyuda);

    PanelInterfaces = new QFrame(this);
    PanelInterfaces->setObjectName(QStringLiteral("PanelInterfaces"));
    auto* linter = new QVBoxLayout(PanelInterfaces);
    auto* transistor = new QLabel(PanelInterfaces);
    transistor->setObjectName(QStringLiteral("CircuitoTransistor"));
    transistor->setPixmap(CircuitoTransistor());
    auto* opto = new QLabel(PanelInterfaces);
    opto->setObjectName(QStringLiteral("CircuitoOptoacoplador"));
    opto->setPixmap(CircuitoOptoacoplador());
    linter->addWidget(transistor);
    linter->addWidget(opto);
    auto* textoInter = Etiqueta(
        T(u"   Aquí se presentan 2 circuitos para activar el KEY de CW o el PTT, uno de ellos está basado en "
          u"transitores corrientes y el otro en optoacopladores, este último aisla el PC del equipo por lo que "
          u"proporciona mas seguridad frente a cortocircuitos."),
        PanelInterfaces);
    textoInter->setWordWrap(true);
    linter->addWidget(textoInter);
    AceptarInterface = new QPushButton(QStringLiteral("&Aceptar y SALIR"), PanelInterfaces);
    AceptarInterface->setObjectName(QStringLiteral("AceptarInterface"));
    AceptarInterface->setAutoDefault(false);
    linter->addWidget(AceptarInterface);
    PanelInterfaces->hide();
    columna->addWidget(PanelInterfaces);

    PanelDig = new QFrame(this);
    PanelDig->setObjectName(QStringLiteral("PanelDig"));
    auto* ldig = new QGridLayout(PanelDig);
    auto* dibujo = new QLabel(PanelDig);
    dibujo->setObjectName(QStringLiteral("DibujoPanelDig"));
    dibujo->setPixmap(DibujoPanelDigitalQso());
    ldig->addWidget(dibujo, 0, 1, 5, 1);
    int izquierda = 0, derecha = 0;
    for (const char16_t* texto : kFlechasDig) {
        const QString t = T(texto);
        if (t.startsWith(QStringLiteral("<===")))
            ldig->addWidget(Etiqueta(t, PanelDig), derecha++, 2);
        else
            ldig->addWidget(Etiqueta(t, PanelDig), izquierda++, 0);
    }
    ComCat = new serial::SerialPort(PanelDig);
    ComCat->setObjectName(QStringLiteral("ComCat"));
    PanelDig->hide();
    columna->addWidget(PanelDig);

    for (QLineEdit* caja : {Ppm}) caja->installEventFilter(this);

    // `activated` is sent only for a choice made by the operator, so setCurrentIndex from code
    // does not run the rule. That is why loading and ReglaCatDig call ReglaPuerto themselves.
    ui::Conecta(Puerto, qOverload<int>(&QComboBox::activated), this, [this](int) { ReglaPuerto(); });
    // `clicked` is not sent by setChecked, so the rules can set the other buttons without setting
    // each other off in a loop.
    ui::Conecta(DtrCw, &QRadioButton::clicked, this, [this] { EligeDtrCw(); });
    ui::Conecta(RtsCw, &QRadioButton::clicked, this, [this] { EligeRtsCw(); });
    // The PTT buttons use the key handlers crosswise: PTT on RTS leaves DTR for the key, so it
    // ends in the same state as choosing DTR for the key.
    ui::Conecta(RtsPtt, &QRadioButton::clicked, this, [this] { EligeDtrCw(); });
    ui::Conecta(DtrPtt, &QRadioButton::clicked, this, [this] { EligeRtsCw(); });
    ui::Conecta(CATDig, &QRadioButton::clicked, this, [this] {
        // With exclusivity off, clicking a radio button that is already on would turn it off.
        // Setting it again keeps CATDig on after a second click.
        CATDig->setChecked(true);
        ReglaCatDig();
    });
    ui::Conecta(CWPorManipulador, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado) CWPorAudio->setChecked(false);
        ActualizaSalidaCw();
    });
    ui::Conecta(CWPorAudio, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado) CWPorManipulador->setChecked(false);
        ActualizaSalidaCw();
    });
    ui::Conecta(Repetir, &QCheckBox::clicked, this, [this] { RepetirClick(); });
    ui::Conecta(AceptarMorse, &QPushButton::clicked, this, &ConfigCw::AceptarMorseClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::Conecta(Ayuda, &QPushButton::clicked, this, [this] { MuestraPanel(PanelAyuda); });
    ui::Conecta(Esquemas, &QPushButton::clicked, this, [this] { MuestraPanel(PanelInterfaces); });
    ui::Conecta(AceptarAyuda, &QPushButton::clicked, this, [this] { MuestraPanel(nullptr); });
    ui::Conecta(AceptarInterface, &QPushButton::clicked, this, [this] { MuestraPanel(nullptr); });

    // Load.
    ui::AjustaTamanoFormulario(this);
    ui::CentraFormulario(this);
    Label60->setText(
        T(u"   Las señales RTS y DTR de un puerto COM se utilizarán para activar el manipulador de CW o para activar ") +
        T(u"el PPT en Modos Digitales o en TX de llamadas de fonía. Si se activa el DTR para el manipulador ") +
        T(u"la señal RTS queda asignada al PTT y viceversa.") + QStringLiteral("\r\n") +
        T(u"   Si se utiliza el mismo puerto COM del CAT, algunos interfaces requieren ser alimentados por la ") +
        T(u"señal RTS o DTR por lo que solo una de ellas puede ser utilizada para el manipulador o el PTT, ") +
        T(u"En todo caso se atenderá a las especificaciones del interface."));
}

ConfigCw::~ConfigCw() = default;

// Loads only on the first show, since this event also comes when a hidden window is shown again: a
// second load would discard what was typed and append the sound outputs to their list once more.
// The catch around the whole body keeps exceptions from leaving a Qt event handler.
void ConfigCw::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    if (!activada_) {
        activada_ = true;
        Activacion();
    }
} catch (...) {
    ui::InformaDelError();
}

// The lists must be filled before the stored row is read, because entries are chosen in them by
// position. The speed handed over by the caller is put in after loading and so replaces both the
// default and the stored one. The rest adapts the window to its use: digital mode works with six
// memories on ALT + 1 to ALT + 6 and shows the PTT frame instead of the CW one.
void ConfigCw::Activacion() {
    CargaSalidasYPuertos(TarjetaSonido, Puerto, *ComCat, QString::fromLatin1(kPrimeraEntradaConfigCw));
    CargaConfiguracionCw();
    Ppm->setText(ppmVentana_);
    if (!modoDigital_) {
        FrameCW->show();
        FrameCAT->hide();
        PanelDig->hide();
        return;
    }
    // The last three memories are only hidden. They were loaded with the others and are written
    // back on saving, so a save in digital mode does not lose them.
    for (int k = 6; k < kMemorias; ++k) {
        Nombre(k)->hide();
        Mem(k)->hide();
        Info(k)->hide();
        Label4(k)->hide();
    }
    for (int k = 0; k < 6; ++k) Label4(k)->setText(QStringLiteral("ALT + %1").arg(k + 1));
    FrameCW->hide();
    FrameCAT->show();
    PanelDig->show();
}

// Puts the defaults in first, so a contest without a stored row still opens with DTR for the key
// and FW off, then lays the stored row over them. A database error is shown and the window stays
// open with whatever was loaded up to that point.
void ConfigCw::CargaConfiguracionCw() {
    DtrCw->setChecked(true);
    RtsCw->setChecked(false);
    Ppm->setText(QStringLiteral("24"));
    FW->setChecked(false);
    NumAbreviada->setChecked(false);
    try {
        {
            auto base = db::Database::open(baseConcursos_);
            auto fila =
                base->openRecordset(QStringLiteral("Select * From ConfiguracionCw Where NumeroOrden = ?"),
                                    db::RecordsetType::Snapshot, {numero_});
            if (!fila->eof()) {
                // A column that the table lacks reads as null without being asked of the
                // recordset, and `logico` takes null as false. Options read this way can therefore
                // be absent from the table.
                const auto valor = [&](const char* nombre) {
                    const QString n = QString::fromLatin1(nombre);
                    return base->hasField(QStringLiteral("ConfiguracionCw"), n) ? fila->value(n) : QVariant();
                };
                const auto logico = [&](const char* nombre) {
                    const QVariant v = valor(nombre);
                    return !v.isNull() && v.toBool();
                };
                // A null or an index outside the list falls back to 0, the entry for no port. With
                // the 17 entries of NINGUNO and COM1 to COM16, a stored 3 chooses COM3 and a
                // stored 20 chooses NINGUNO.
                const int puerto = valor("Puerto").toInt();
                Puerto->setCurrentIndex(puerto >= 0 && puerto < Puerto->count() ? puerto : 0);
                // Must come before the stored lines are applied: with a port it sets DTR for the
                // key and RTS for the PTT, and that would overwrite a stored choice of RTS.
                ReglaPuerto();
                CWPorAudio->setChecked(logico("CWPorAudio"));
                // Only the audio flag is stored, so the other box is set as its opposite and
                // exactly one of the two is on after loading.
                CWPorManipulador->setChecked(!CWPorAudio->isChecked());
                // Without a port the line buttons have just been disabled, and calling these rules
                // would tick them all the same. If both flags are false the defaults of
                // ReglaPuerto stand; if both are true DTR wins.
                if (Puerto->currentIndex() > 0) {
                    if (logico("DtrCw"))
                        EligeDtrCw();
                    else if (logico("RtsCw"))
                        EligeRtsCw();
                }
                // Applied after the lines because it takes the port away again: ReglaCatDig
                // returns the list to its first entry and unticks the lines set above.
                if (logico("CATDig")) {
                    CATDig->setChecked(true);
                    ReglaCatDig();
                }
                ActualizaSalidaCw();
                Ppm->setText(valor("Ppm").isNull() ? QString() : QString::number(valor("Ppm").toInt()));
                FW->setChecked(logico("Fw"));
                (logico("NumAbreviada") ? NumAbreviada : NumNormal)->setChecked(true);
                for (int k = 0; k < kMemorias; ++k) {
                    Nombre(k)->setText(fila->value(QStringLiteral("Nombre%1").arg(k)).toString());
                    Mem(k)->setText(fila->value(QStringLiteral("Mem%1").arg(k)).toString());
                    if (k == 0) {
                        Repetir->setChecked(logico("Repetir"));
                        Segundos->setText(QString::number(valor("Segundos").toInt()));
                        // Called once the name, text and seconds of memory 0 are in their boxes,
                        // since RepetirClick looks at the first two and unticks the repetition if
                        // either is empty. When both are there it enables the seconds box.
                        if (Repetir->isChecked()) RepetirClick();
                    } else {
                        Info(k)->setText(fila->value(QStringLiteral("Info%1").arg(k)).toString());
                    }
                }
            }
        }
        if (!Repetir->isChecked()) Segundos->setEnabled(false);
        if (baseLibro_.isEmpty()) return;
        auto libro = db::Database::open(baseLibro_, db::Database::Mode::ReadOnly);
        auto digital =
            libro->openRecordset(QStringLiteral("Select * From ConfiguracionDigital"), db::RecordsetType::Snapshot);
        if (digital->eof()) return;
        const QVariant tarjeta = digital->value(QStringLiteral("TarjetaSonido"));
        const int n = tarjeta.isNull() ? 0 : tarjeta.toInt();
        // A device no longer in the list leaves the choice to the operator.
        TarjetaSonido->setCurrentIndex(n >= 0 && n < TarjetaSonido->count() ? n : -1);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido leer la configuración CW: ") + QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, kTitulo, this);
    }
}

// Sets what follows from the port. Without one (index 0 or -1) no line can be driven, so the four
// line buttons are disabled and unticked, and CATDig is left as it is. With one, any earlier line
// choice is replaced by key on DTR and PTT on RTS, and CATDig goes off because the PTT now has a
// line of its own.
void ConfigCw::ReglaPuerto() {
    const bool conPuerto = Puerto->currentIndex() > 0;
    for (QRadioButton* b : {DtrCw, RtsCw, DtrPtt, RtsPtt}) {
        b->setEnabled(conPuerto);
        if (!conPuerto) b->setChecked(false);
    }
    if (!conPuerto) return;
    DtrCw->setChecked(true);
    RtsCw->setChecked(false);
    RtsPtt->setChecked(true);
    DtrPtt->setChecked(false);
    CATDig->setChecked(false);
    ActualizaSalidaCw();
}

// Key on DTR, PTT on RTS (DtrCw or RtsPtt chosen).
void ConfigCw::EligeDtrCw() {
    // All four buttons are written on each call because their exclusivity is off: key and PTT must
    // take different lines of the port, and a pair left untouched could end up sharing one.
    DtrCw->setChecked(true);
    RtsCw->setChecked(false);
    RtsPtt->setChecked(true);
    DtrPtt->setChecked(false);
    ActualizaSalidaCw();
}

void ConfigCw::EligeRtsCw() {
    RtsCw->setChecked(true);
    DtrCw->setChecked(false);
    DtrPtt->setChecked(true);
    RtsPtt->setChecked(false);
    ActualizaSalidaCw();
}

// PTT by CAT command needs no control line, so the port goes back to the first entry and
// ReglaPuerto clears the lines. With no port that method returns before the statement that unticks
// CATDig, which therefore stays on.
void ConfigCw::ReglaCatDig() {
    Puerto->setCurrentIndex(0);
    ReglaPuerto();
}

// Names the line that matters for the chosen way of keying: the key line when keying by line, the
// PTT line when CW goes out as audio. The PTT takes the line the key leaves free, so RtsCw with
// audio reads as PTT on DTR. If no pair matches, as when no line is ticked, the text is left
// unchanged.
void ConfigCw::ActualizaSalidaCw() {
    const bool manipulador = CWPorManipulador->isChecked();
    const bool audio = CWPorAudio->isChecked();
    if (DtrCw->isChecked() && manipulador)
        LabelSalidaCW->setText(QStringLiteral("Manipulador Por DTR del puerto COM"));
    else if (RtsCw->isChecked() && manipulador)
        LabelSalidaCW->setText(QStringLiteral("Manipulador por RTS del puerto COM"));
    else if (RtsCw->isChecked() && audio)
        LabelSalidaCW->setText(QStringLiteral("PTT por DTR del puerto COM"));
    else if (DtrCw->isChecked() && audio)
        LabelSalidaCW->setText(QStringLiteral("PTT por RTS del puerto COM"));
}

// Repetition belongs to memory 0 alone and needs both its name and its text; if one is missing the
// tick is taken back and the focus goes to the empty box. Unticking writes 0 seconds, so no old
// interval is stored. Loading calls this too, with the tick already set from the database.
void ConfigCw::RepetirClick() {
    if (Nombre(0)->text().isEmpty()) {
        Repetir->setChecked(false);
        Nombre(0)->setFocus();
        return;
    }
    if (Mem(0)->text().isEmpty()) {
        Repetir->setChecked(false);
        Mem(0)->setFocus();
        return;
    }
    if (Repetir->isChecked()) {
        Segundos->setEnabled(true);
        Segundos->setFocus();
    } else {
        Segundos->setEnabled(false);
        Segundos->setText(QStringLiteral("0"));
    }
}

// Shows one of three panels and hides the other two; null brings the main one back. PanelDig takes
// no part in the exchange: its visibility depends on the mode and is set in Activacion.
void ConfigCw::MuestraPanel(QFrame* panel) {
    ConfiguracionMorse->setVisible(panel == nullptr);
    PanelAyuda->setVisible(panel == PanelAyuda);
    PanelInterfaces->setVisible(panel == PanelInterfaces);
}

void ConfigCw::Error(const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, kTitulo, this);
    if (foco) foco->setFocus();
}

// Stops at the first problem, reports it through Error and returns false, so later boxes have not
// been looked at yet. It also changes boxes as it goes: comments of empty memories are cleared,
// blank seconds become 0 and the speed is rewritten as a whole number. These changes remain even
// when a later check fails.
bool ConfigCw::VerificaConfiguracionCw() {
    if (!modoDigital_ && Puerto->currentIndex() <= 0) {
        Error(QStringLiteral("Debe seleccionar un puerto COM"), Puerto);
        return false;
    }
    // A memory counts as empty only when both name and text are; one without the other is refused
    // below. Memory 0 has no comment box, so when it is empty the repetition is reset instead.
    const auto vacia = [this](int k) { return Nombre(k)->text().isEmpty() && Mem(k)->text().isEmpty(); };
    for (int k = 1; k < kMemorias; ++k)
        if (vacia(k)) Info(k)->clear();
    if (vacia(0)) {
        Repetir->setChecked(false);
        Segundos->setText(QStringLiteral("0"));
    }
    // Two passes are made over the memories, so a missing text is reported before any missing
    // name: with F2 lacking its name and F7 its text, the message is about F7.
    for (int k = 0; k < kMemorias; ++k) {
        if (!Nombre(k)->text().isEmpty() && Mem(k)->text().isEmpty()) {
            Error(QStringLiteral("Falta el texto para esta memoria"), Mem(k));
            return false;
        }
    }
    for (int k = 0; k < kMemorias; ++k) {
        if (!Mem(k)->text().isEmpty() && Nombre(k)->text().isEmpty()) {
            Error(QStringLiteral("Falta el nombre para el texto de esta memoria"), Nombre(k));
            return false;
        }
    }
    // Done before the repetition is tested, so a blank box with Repetir on is reported as a
    // missing number of seconds and not as a wrong digit.
    if (Segundos->text().trimmed().isEmpty()) Segundos->setText(QStringLiteral("0"));
    if (Repetir->isChecked()) {
        double s = 0;
        if (!EsNumero(Segundos->text(), s)) {
            Error(QStringLiteral("Solo son válidos dígitos del 0 a 9"), Segundos);
            return false;
        }
        if (s == 0) {
            Error(QStringLiteral("Falta el número de segundos para repetición"), Segundos);
            return false;
        }
    }
    if (Ppm->text().trimmed().isEmpty()) {
        Error(QStringLiteral("Introducir un valor entre 5 y 100"), Ppm);
        return false;
    }
    double ppm = 0;
    if (!EsNumero(Ppm->text(), ppm)) {
        Error(QStringLiteral("Solo son válidos dígitos del 0 a 9"), Ppm);
        return false;
    }
    // The decimals are dropped before the range is tested and the result is written back: "24,"
    // becomes 24, while "9,9" becomes 9 and is refused. Both 10 and 60 are accepted. Saving reads
    // the box with toInt, which needs this whole-number form.
    const long long entera = static_cast<long long>(ppm);
    Ppm->setText(QString::number(entera));
    if (entera < 10 || entera > 60) {
        Error(QStringLiteral("La velocidad debe estar entre 10 y 60 PPM"), Ppm);
        return false;
    }
    return true;
}

// Writes the contest's row and, when there is a log book, the sound output. Nothing is caught
// here: a database error leaves the method before the commit, and AceptarMorseClick reports it.
// The running digital state is changed only after the commit, so it does not take a value that was
// never written.
void ConfigCw::GrabaConfiguracionCw() {
    auto base = db::Database::open(baseConcursos_);
    std::shared_ptr<db::Database> libro;
    if (!baseLibro_.isEmpty()) libro = db::Database::open(baseLibro_);
    // Both files or neither.
    db::Transaction t(base, {libro});
    auto fila = base->openRecordset(QStringLiteral("Select * From ConfiguracionCw Where NumeroOrden = ?"),
                                    db::RecordsetType::Dynaset, {numero_});
    // The first save for a contest creates its row and must give it the contest number, by which
    // loading looks it up; later saves change that same row.
    if (fila->eof()) {
        fila->addNew();
        fila->setValue(QStringLiteral("NumeroOrden"), numero_);
    } else {
        fila->edit();
    }
    fila->setValue(QStringLiteral("Puerto"), std::max(0, Puerto->currentIndex()));
    // Of the line choices only those of the key are stored. RtsPtt and DtrPtt follow from them
    // through EligeDtrCw and EligeRtsCw when the row is read.
    fila->setValue(QStringLiteral("DtrCw"), DtrCw->isChecked());
    fila->setValue(QStringLiteral("RtsCw"), RtsCw->isChecked());
    fila->setValue(QStringLiteral("CWPorAudio"), CWPorAudio->isChecked());
    fila->setValue(QStringLiteral("CATDig"), CATDig->isChecked());
    fila->setValue(QStringLiteral("Ppm"), Ppm->text().toInt());
    fila->setValue(QStringLiteral("Fw"), FW->isChecked());
    fila->setValue(QStringLiteral("NumAbreviada"), NumAbreviada->isChecked());
    if (Segundos->text().trimmed().isEmpty()) Segundos->setText(QStringLiteral("0"));
    fila->setValue(QStringLiteral("Nombre0"), Nombre(0)->text());
    fila->setValue(QStringLiteral("Mem0"), Mem(0)->text());
    fila->setValue(QStringLiteral("Repetir"), Repetir->isChecked());
    // Only digits reach here with Repetir; anything else is stored as 0.
    const QString segundos = Segundos->text().trimmed();
    // More than nine digits go straight to the limit of 60 without being converted. Thus "45" is
    // stored as 45, "90" is cut to 60 and shown so, and a text that SoloDigitos refuses gives 0.
    long long s = SoloDigitos(segundos) ? (segundos.size() > 9 ? kSegundosMaximos : segundos.toLongLong()) : 0;
    if (s > kSegundosMaximos) {
        s = kSegundosMaximos;
        Segundos->setText(QString::number(kSegundosMaximos));
    }
    fila->setValue(QStringLiteral("Segundos"), int(s));
    for (int k = 1; k < kMemorias; ++k) {
        fila->setValue(QStringLiteral("Nombre%1").arg(k), Nombre(k)->text());
        fila->setValue(QStringLiteral("Mem%1").arg(k), Mem(k)->text());
        fila->setValue(QStringLiteral("Info%1").arg(k), Info(k)->text());
    }
    fila->update();
    fila->close();
    int tarjeta = 0;
    if (libro) {
        auto digital =
            libro->openRecordset(QStringLiteral("Select * From ConfiguracionDigital"), db::RecordsetType::Dynaset);
        if (digital->eof())
            digital->addNew();
        else
            digital->edit();
        tarjeta = std::max(0, TarjetaSonido->currentIndex());
        digital->setValue(QStringLiteral("TarjetaSonido"), tarjeta);
        digital->update();
        digital->close();
    }
    t.commit();
    if (libro) Digital().TarjetaSonidoDigital = tarjeta;
}

// The window closes only after a successful save. On a database error the message is shown and the
// edits stay in the boxes for another try.
void ConfigCw::AceptarMorseClick() {
    if (!VerificaConfiguracionCw()) return;
    try {
        GrabaConfiguracionCw();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido guardar la configuración CW: ") + QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, kTitulo, this);
        return;
    }
    accept();
}

// Handles a key press before the box sees it: true means the key is used up, false lets QLineEdit
// act on it. Enter moves the focus, and the two number boxes also turn away other characters with
// a beep.
bool ConfigCw::TeclaCaja(QLineEdit* caja, QKeyEvent* tecla) {
    const int k = tecla->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool cifra = !tecla->text().isEmpty() && tecla->text().at(0) >= u'0' && tecla->text().at(0) <= u'9';
    const bool retroceso = k == Qt::Key_Backspace;
    if (caja == Segundos || caja == Ppm) {
        // Backspace and Tab carry a control character as their text, so they are named apart; a
        // test for digits or for empty text would not let them through. Arrow keys have no text
        // and pass.
        if (cifra || retroceso) return false;
        if (enter) {
            Nombre(0)->setFocus();
            if (caja == Segundos) return true;
        } else if (tecla->text().isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            return false;  // moving keys are not typed characters
        }
        ui::beep();
        return true;
    }
    if (!enter) return false;
    // Enter goes round within one memory: name, text, comment and back to the name. Memory 0 has
    // no comment, so its text leads to the seconds if repetition is on and otherwise back to its
    // name.
    if (const int n = Nombre.indexOf(caja); n >= 0) {
        Mem(n)->setFocus();
    } else if (const int m = Mem.indexOf(caja); m >= 0) {
        if (m == 0)
            (Repetir->isChecked() ? static_cast<QWidget*>(Segundos) : Nombre(0))->setFocus();
        else
            Info(m)->setFocus();
    } else if (const int i = Info.indexOf(caja); i >= 0) {
        Nombre(i)->setFocus();
    }
    return true;
}

// Qt calls this for the events of the boxes it was installed on; those not handled here go on to
// QDialog. After an exception the event counts as handled, because the error has already been
// shown and nothing may be thrown through Qt's event delivery.
bool ConfigCw::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja) return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, kColorFoco);
        caja->setPalette(p);
    } else if (evento->type() == QEvent::FocusOut) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, Info.indexOf(caja) >= 0 ? kGrisInfo : QColor(Qt::white));
        caja->setPalette(p);
        // Trimming on leaving the box turns a name made of spaces into an empty one for the
        // checks, which use isEmpty without trimming. The text is set only if it differs, because
        // setText moves the cursor and clears the undo history.
        if (caja->text() != caja->text().trimmed()) caja->setText(caja->text().trimmed());
    } else if (evento->type() == QEvent::KeyPress) {
        return TeclaCaja(caja, static_cast<QKeyEvent*>(evento));
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

}  // namespace bv::radio
