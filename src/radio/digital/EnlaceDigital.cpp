/*
 * Connects a QSO window's controls to its modem and carries values both ways between them.
 * ConectaDigitales fills the lists, pushes the starting settings and activates the modem, and
 * DesconectaDigitales undoes this and also serves as the failure path. The Aplica routines send a
 * list's choice to the modem, while the Muestra, Indica and Dibuja routines, called from the
 * events wired in ConectaEventosModem, bring its reports back to the controls. Link state sits in
 * the one object returned by EnlaceDigital(), including the drawing handle that ConectaDigitales
 * must store before the displays are painted. A separate registry finds windows by form name.
 */
#include "radio/digital/EnlaceDigital.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <cmath>

#include "platform/audio/OutputDevices.h"
#include "platform/modem/Views.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/CanalDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio {

VentanaDigital::~VentanaDigital() = default;

namespace {

// VentanaDigital is not a QObject and cannot be tracked by itself, so the bare pointer is used
// only while the accompanying QObject `vida` still exists.
struct Registrada {
    QPointer<QObject> vida;
    VentanaDigital* ventana = nullptr;
};

// Built on first use and shared by the whole program. Entries are not removed when a window goes;
// they are recognised as dead through `vida`.
QHash<QString, Registrada>& Registro() {
    static QHash<QString, Registrada> registro;
    return registro;
}

// Written with a decimal point in the source; the loaders turn each into a number and then into
// locale text, so "31.25" is listed as "31,25" where the comma is the decimal sign.
const char* const kVelocidades[] = {"15.625", "31.25", "45.45", "62.45", "125", "250"};

QPushButton* Boton(VentanaDigital& v, int i) { return v.Botones().CatBoton(i); }

void Habilita(QWidget* w, bool si) {
    if (w) w->setEnabled(si);
}

// A null `titulo` leaves the caption as it is, so callers can change the colour alone. A button
// that the panel lacks is ignored.
void PonBoton(VentanaDigital& v, int i, int color, const QString& titulo = {}) {
    QPushButton* b = Boton(v, i);
    if (!b) return;
    PonColorBotonCat(b, color);
    if (!titulo.isNull()) b->setText(titulo);
}

// Text that is not a whole number gives 0, which the callers pass on unchanged.
int Entero(const QString& texto) { return texto.trimmed().toInt(); }

// The name of a sound output for a message.
QString NombreTarjeta(int tarjeta) {
    // The device number is a position in this list, so it is checked against the present size:
    // with two outputs, 0 and 1 get their label and 2 falls back to "número 2".
    const QList<audio::OutputDevice> lista = audio::outputDevices();
    if (tarjeta >= 0 && tarjeta < lista.size()) return lista[tarjeta].label(tarjeta);
    return QStringLiteral("número %1").arg(tarjeta);
}

// Adds items without their selection change reaching the modem.
void Anade(QComboBox* lista, const QString& texto) {
    // Adding the first item to an empty combo box selects it and emits the change signals; without
    // the blocker merely filling a list would look like a user's choice.
    const QSignalBlocker bloqueo(lista);
    lista->addItem(texto);
}

void Vacia(QComboBox* lista) {
    const QSignalBlocker bloqueo(lista);
    lista->clear();
}

// The character set is kept as a dynamic property of the text box. Reading it from a box where it
// was never set gives 0.
void Charset(QTextEdit* caja, int charset) { caja->setProperty("Charset", charset); }
int Charset(const QTextEdit* caja) { return caja->property("Charset").toInt(); }

}  // namespace

GlobalesEnlaceDigital& EnlaceDigital() {
    static GlobalesEnlaceDigital estado;
    return estado;
}

// Puts the drawing handle back to null and empties FormularioActivo, so a connection is needed
// before drawing again. The window registry is not touched.
void ReiniciaEnlaceDigital() {
    BorraCanalesDigitales();
    EnlaceDigital() = GlobalesEnlaceDigital();
}

// Registering a name again replaces its earlier entry, so a reopened window takes over from the
// closed one.
void RegistraVentanaDigital(const QString& nombre, VentanaDigital* ventana, QObject* vida) {
    Registro().insert(nombre, Registrada{vida, ventana});
}

// Returns null both for a name never registered and for one whose `vida` object has been
// destroyed.
VentanaDigital* VentanaDigitalDe(const QString& nombre) {
    const auto it = Registro().constFind(nombre);
    if (it == Registro().constEnd() || !it->vida) return nullptr;
    return it->ventana;
}

// FormularioActivo can name a form outside this list; such a name gives null even if it is
// registered.
VentanaDigital* VentanaDigitalActiva() {
    const QString& nombre = EnlaceDigital().FormularioActivo;
    static const QStringList ventanas{
        QStringLiteral("FQsos"),         QStringLiteral("FLibroG"),       QStringLiteral("FLogConcurso"),
        QStringLiteral("FLogConcurso1"), QStringLiteral("FLogConcurso2"), QStringLiteral("FLogConcurso3"),
        QStringLiteral("FLogConcurso4"), QStringLiteral("FLogConcurso5"), QStringLiteral("FLogConcurso6"),
        QStringLiteral("FLogConcurso7")};
    return ventanas.contains(nombre) ? VentanaDigitalDe(nombre) : nullptr;
}

// --- connecting ---

bool ConectaDigitales(VentanaDigital& v) {
    ControlesDigitales& c = v.Digitales();
    GlobalesEnlaceDigital& e = EnlaceDigital();
    modem::MMVARI* m = c.MMVARI;
    for (QWidget* w : {static_cast<QWidget*>(c.CBTX), static_cast<QWidget*>(c.CBRX),
                       static_cast<QWidget*>(c.CBmode), static_cast<QWidget*>(c.CBSpeed),
                       static_cast<QWidget*>(c.AnchoBanda), static_cast<QWidget*>(c.TipoFiltro),
                       static_cast<QWidget*>(c.FormaOnda)})
        Habilita(w, true);
    // Buttons 46 to 48 belong to channels 1 to 3, the button number being 45 plus the channel.
    for (int i = 46; i <= 48; ++i) Habilita(Boton(v, i), true);
    e.ManejadorModemDigital = m->dwHandle();
    // The modem's default is stored on the boxes first and handed back per channel further down,
    // so each box and its channel agree on the character set.
    Charset(c.RxDigital, m->wDefaultCharset());
    for (int n = 1; n <= 3; ++n) Charset(VentanaCanalDigital(n).RxDigital, m->wDefaultCharset());
    // The loaders below only append, so without emptying the lists a second connection would show
    // every mode and speed twice.
    Vacia(c.CBmode);
    Vacia(c.CBSpeed);
    for (int n = 1; n <= 3; ++n) {
        Vacia(VentanaCanalDigital(n).CBmode);
        Vacia(VentanaCanalDigital(n).CBSpeed);
    }
    // Entries go in by the modem's own index, which lets MuestraModoCanal use a reported mode
    // number directly as the list position.
    for (int i = 0; i < m->wModeMax(); ++i) Anade(c.CBmode, m->strModeList(i));
    CargaModosCanalesDigitales(v);
    CargaVelocidadesDigital(v);
    CargaVelocidadesCanales(v);
    // The lists show what the modem holds, not their first entries.
    const auto muestra = [m](QComboBox* modos, QComboBox* velocidades, int canal) {
        // Signals stay blocked so that showing the modem's values does not send them back to it. A
        // mode name missing from the list gives -1, which leaves nothing selected.
        const QSignalBlocker b1(modos), b2(velocidades);
        modos->setCurrentIndex(modos->findText(m->strMode(canal)));
        velocidades->setEditText(TextoVelocidad(m->dblSpeed(canal)));
    };
    muestra(c.CBmode, c.CBSpeed, 0);
    for (int n = 1; n <= 3; ++n) muestra(VentanaCanalDigital(n).CBmode, VentanaCanalDigital(n).CBSpeed, n);
    m->setWCharset(0, Charset(c.RxDigital));
    for (int n = 1; n <= 3; ++n) m->setWCharset(n, Charset(VentanaCanalDigital(n).RxDigital));
    // Matches the setBNET(true) and setBAFC calls below and the blue buttons set at the end; these
    // must change together.
    e.RxIgualTx = true;
    e.AfcDigital = true;
    Transmision().FinTxAutomatico = false;
    Transmision().TransmisionDigitalActiva = false;
    {
        // With signals blocked these selections reach nobody, so the lines after the block pass
        // the three values on explicitly.
        const QSignalBlocker b1(c.AnchoBanda), b2(c.TipoFiltro), b3(c.FormaOnda);
        c.AnchoBanda->setCurrentText(QStringLiteral("1000"));
        c.TipoFiltro->setCurrentText(QStringLiteral("Ancho"));
        c.FormaOnda->setCurrentText(QStringLiteral("Espectro"));
    }
    // The view type and the filter are sent as list positions, so the order of the entries in
    // FormaOnda and TipoFiltro matters: "Espectro" in first place gives 0. The width is sent as
    // the number in the text.
    c.XMMVView->setWType(c.FormaOnda->currentIndex());
    m->setWCollectType(0);
    c.XMMVView->setWWidthFreq(Entero(c.AnchoBanda->currentText()));
    m->setNBPF(c.TipoFiltro->currentIndex());
    m->setBNET(true);
    m->setBAFC(0, e.AfcDigital);
    // The sound device is chosen before activation, since activating is what opens it.
    const int tarjeta = Digital().TarjetaSonidoDigital;
    m->setStrSoundID(QString::number(tarjeta));
    m->setBActive(true);
    // Activation is judged by reading the property back, as the setter's result is not used here.
    if (!m->bActive()) {
        // The panel must not show a link that does not exist.
        DesconectaDigitales(v);
        // Shown after the panel has been reset, because events keep being handled while the
        // message box is open.
        ui::msgBox(QStringLiteral("No se ha podido abrir la tarjeta de sonido \"%1\" para los modos digitales.\r\n"
                                  "Compruebe que el dispositivo existe y que ningún otro programa lo está usando, "
                                  "o elija otra tarjeta en la configuración de los modos digitales.")
                       .arg(NombreTarjeta(tarjeta)),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
        return false;
    }
    // Button 38 is available only while disconnected; DesconectaDigitales enables it again.
    Habilita(Boton(v, 38), false);
    Habilita(Boton(v, 39), true);
    PonBoton(v, 39, kColorAzul, QStringLiteral("RX = TX"));
    Habilita(Boton(v, 40), true);
    PonBoton(v, 40, kColorAzul);
    Habilita(Boton(v, 35), true);
    Habilita(Boton(v, 36), true);
    PonBoton(v, 36, kColorAzul);
    PonBoton(v, 37, kColorRojo);
    Habilita(Boton(v, 49), true);
    PonBoton(v, 49, kColorAzul);
    Transmision().FijarTextoDigital = false;
    PonBoton(v, 37, kColorRojo, QStringLiteral("DesConecta Digitales"));
    return true;
}

// Also runs when activation has just failed, so it must cope with a modem that never became active
// and with no extra channels open.
void DesconectaDigitales(VentanaDigital& v) {
    ControlesDigitales& c = v.Digitales();
    GlobalesEnlaceDigital& e = EnlaceDigital();
    for (QWidget* w : {static_cast<QWidget*>(c.CBTX), static_cast<QWidget*>(c.CBRX),
                       static_cast<QWidget*>(c.CBmode), static_cast<QWidget*>(c.CBSpeed),
                       static_cast<QWidget*>(c.AnchoBanda), static_cast<QWidget*>(c.TipoFiltro),
                       static_cast<QWidget*>(c.FormaOnda)})
        Habilita(w, false);
    for (int n = 1; n <= 3; ++n) {
        PonBoton(v, 45 + n, kColorAzul, QStringLiteral("Canal %1 ON").arg(n));
        Habilita(Boton(v, 45 + n), false);
    }
    for (int n = 1; n <= 3; ++n) {
        // Channels count from 1 but the array from 0, so channel 3 is element 2.
        if (!e.CanalDigitalAbierto[std::size_t(n - 1)]) continue;
        c.MMVARI->setBRxEnabled(n, false);
        // Cleared before the window is closed, so whatever runs during close() already finds the
        // channel marked as not open.
        e.CanalDigitalAbierto[std::size_t(n - 1)] = false;
        // The lookup may return null, in which case there is no window to close.
        if (CanalDigital* canal = CanalDigitalExistente(n)) canal->close();
    }
    c.MMVARI->setBActive(false);
    PonBoton(v, 38, kColorAzul);
    Habilita(Boton(v, 38), true);
    PonBoton(v, 39, kColorAzul);
    Habilita(Boton(v, 49), false);
    PonBoton(v, 49, kColorAzul);
    Transmision().FijarTextoDigital = false;
    for (int i : {35, 36, 39, 40}) {
        Habilita(Boton(v, i), false);
        PonBoton(v, i, 0);
    }
    PonBoton(v, 37, kColorAzul, QStringLiteral("Conectar Digitales"));
}

// --- the panel's choices ---

void AplicaAnchoBandaDigital(VentanaDigital& v) {
    // The one width is applied to the main view and to the views of all three extra channels.
    const int hz = Entero(v.Digitales().AnchoBanda->currentText());
    v.Digitales().XMMVView->setWWidthFreq(hz);
    for (int n = 1; n <= 3; ++n) VentanaCanalDigital(n).XMMVView->setWWidthFreq(hz);
}

void AplicaFiltroDigital(VentanaDigital& v) {
    v.Digitales().MMVARI->setNBPF(v.Digitales().TipoFiltro->currentIndex());
}

void AplicaFormaOndaDigital(VentanaDigital& v) {
    v.Digitales().XMMVView->setWType(v.Digitales().FormaOnda->currentIndex());
    v.Digitales().MMVARI->setWCollectType(0);
}

// The mode travels to the modem by name, but its reports arrive as an index; see MuestraModoCanal.
void AplicaModoDigital(VentanaDigital& v) {
    v.Digitales().MMVARI->setStrMode(0, v.Digitales().CBmode->currentText());
}

void AplicaVelocidadDigital(VentanaDigital& v) {
    v.Digitales().MMVARI->setDblSpeed(0, ConvierteNumeroDecimal(v.Digitales().CBSpeed->currentText()));
}

void AplicaPortadoraRx(VentanaDigital& v) {
    v.Digitales().MMVARI->setWRxCarrier(0, Entero(v.Digitales().CBRX->currentText()));
}

void AplicaPortadoraTx(VentanaDigital& v) {
    v.Digitales().MMVARI->setWTxCarrier(Entero(v.Digitales().CBTX->currentText()));
}

// Appends without clearing; the caller empties the list first.
void CargaVelocidadesDigital(VentanaDigital& v) {
    for (const char* t : kVelocidades)
        Anade(v.Digitales().CBSpeed, TextoVelocidad(ConvierteNumeroDecimal(QString::fromLatin1(t))));
}

void CargaModosCanalesDigitales(VentanaDigital& v) {
    modem::MMVARI* m = v.Digitales().MMVARI;
    for (int i = 0; i < m->wModeMax(); ++i)
        for (int n = 1; n <= 3; ++n) Anade(VentanaCanalDigital(n).CBmode, m->strModeList(i));
}

void CargaVelocidadesCanales(VentanaDigital& /*v*/) {
    for (const char* t : kVelocidades) {
        const QString texto = TextoVelocidad(ConvierteNumeroDecimal(QString::fromLatin1(t)));
        for (int n = 1; n <= 3; ++n) Anade(VentanaCanalDigital(n).CBSpeed, texto);
    }
}

// Splits at the separator and joins the two whole numbers. "15,625" gives "15" and "625", so 15 +
// 625/1000 = 15.625; with a point the second block does the same. Without a separator the text is
// read as a whole number, and empty or unreadable text gives 0.
double ConvierteNumeroDecimal(const QString& texto) {
    // The sign is taken off first and put back at the end, otherwise "-0.5" would lose it: its
    // whole part is just 0.
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    QString trabajo = negativo ? texto.mid(1) : texto;
    QString entera = trabajo;
    double fraccion = 0;
    const auto parte = [](const QString& digitos) {
        // Dividing by the count of digits keeps leading zeros significant: "05" is 5/100 = 0.05,
        // not 0.5.
        return double(digitos.toLongLong()) / std::pow(10.0, double(digitos.size()));
    };
    qsizetype p = trabajo.indexOf(QLatin1Char(','));
    if (p >= 0) {
        entera = trabajo.left(p);
        // At most six decimals are read; further ones are cut off, not rounded.
        trabajo = trabajo.mid(p + 1, 6);
        fraccion = trabajo.isEmpty() ? 0 : parte(trabajo);
    }
    p = trabajo.indexOf(QLatin1Char('.'));
    if (p >= 0) {
        entera = trabajo.left(p);
        trabajo = trabajo.mid(p + 1, 6);
        if (!trabajo.isEmpty()) fraccion = parte(trabajo);
    }
    const double resultado = double(entera.isEmpty() ? 0 : entera.toLongLong()) + fraccion;
    return negativo ? -resultado : resultado;
}

// The 'g' format with 12 digits drops trailing zeros, so 250 appears as "250" and 31.25 keeps its
// two decimals. ConvierteNumeroDecimal reads the result back with either decimal sign.
QString TextoVelocidad(double velocidad) { return QLocale().toString(velocidad, 'g', 12); }

// --- what the modem reports ---

void DibujaNivelesDigitales(VentanaDigital& v) {
    ControlesDigitales& c = v.Digitales();
    const modem::DrawHandle h = EnlaceDigital().ManejadorModemDigital;
    modem::MMVARI* m = c.MMVARI;
    c.XMMVView->Draw(h);
    c.XMMVLvl->Draw(0, h);
    c.AFCLvl->DrawFreqErr(0, h);
    c.Label38(34)->setText(QString::number(m->wSN(0)));
    // The IMD is looked up from the S/N caption, so that caption must be written first. The table
    // holds positive values and the minus sign is added here.
    c.Label38(37)->setText(QLatin1Char('-') + QString::number(ObtieneImdPorSn(c.Label38(34)->text())));
    // All three channels are refreshed, whether or not CanalDigitalAbierto marks them as open.
    for (int n = 1; n <= 3; ++n) {
        CanalDigital& canal = VentanaCanalDigital(n);
        canal.XMMVLvl->Draw(n, h);
        canal.XMMVView->Draw(n, h);
        canal.Label38(34)->setText(QString::number(m->wSN(n)));
        canal.Label38(37)->setText(QLatin1Char('-') +
                                   QString::number(ObtieneImdPorSn(canal.Label38(34)->text())));
    }
}

void DibujaOndaDigital(VentanaDigital& v) {
    v.Digitales().XMMVView->DrawWave(EnlaceDigital().ManejadorModemDigital);
}

// Any nonzero `activo` counts as on. Besides the button it updates RxIgualTx, keeping the shared
// state in step with the modem.
void IndicaRxIgualTx(VentanaDigital& v, int activo) {
    EnlaceDigital().RxIgualTx = activo != 0;
    if (activo != 0)
        PonBoton(v, 39, kColorAzul, QStringLiteral("RX = TX"));
    else
        PonBoton(v, 39, kColorRojo, QStringLiteral("RX <> TX"));
}

void MuestraFrecuenciaRx(VentanaDigital& v, int canal, int hz) {
    // Carrier reports for the extra channels are dropped; only the main channel's is shown here.
    if (canal == 0) v.Digitales().CBRX->setEditText(QString::number(hz));
}

void MuestraPortadoraTx(VentanaDigital& v, int hz) { v.Digitales().CBTX->setEditText(QString::number(hz)); }

void MuestraModoCanal(VentanaDigital& v, int canal, int modo) {
    QComboBox* lista = nullptr;
    if (canal == 0)
        lista = v.Digitales().CBmode;
    else if (canal >= 1 && canal <= 3)
        lista = VentanaCanalDigital(canal).CBmode;
    // A channel outside 0 to 3 leaves `lista` null, and an index beyond the loaded modes is
    // ignored, so the present selection stays.
    if (lista && modo >= 0 && modo < lista->count()) lista->setCurrentIndex(modo);
}

// Writes the edit text instead of picking an entry, so a speed that is not in the list can be
// shown too.
void MuestraVelocidadCanal(VentanaDigital& v, int canal, double velocidad) {
    if (canal == 0)
        v.Digitales().CBSpeed->setEditText(TextoVelocidad(velocidad));
    else if (canal >= 1 && canal <= 3)
        VentanaCanalDigital(canal).CBSpeed->setEditText(TextoVelocidad(velocidad));
}

void ConectaEventosModem(VentanaDigital& v, QObject* contexto) {
    modem::MMVARI* m = v.Digitales().MMVARI;
    // The handlers keep this bare pointer, so the window must outlive every event that can still
    // reach them.
    VentanaDigital* w = &v;
    using modem::MMVARI;
    ui::Conecta(m, &MMVARI::levelReady, contexto, [w] { DibujaNivelesDigitales(*w); });
    ui::Conecta(m, &MMVARI::waveReady, contexto, [w] { DibujaOndaDigital(*w); });
    ui::Conecta(m, &MMVARI::txCharacterRequested, contexto, [w] { TransmiteSiguienteCaracter(*w); });
    ui::Conecta(m, &MMVARI::txStateChanged, contexto, [w](int s) { CambiaEstadoTxDigital(*w, s); });
    ui::Conecta(m, &MMVARI::speedChanged, contexto,
                     [w](int canal, double vel) { MuestraVelocidadCanal(*w, canal, vel); });
    ui::Conecta(m, &MMVARI::txCarrierChanged, contexto, [w](int hz) { MuestraPortadoraTx(*w, hz); });
    ui::Conecta(m, &MMVARI::rxCarrierChanged, contexto,
                     [w](int canal, int hz) { MuestraFrecuenciaRx(*w, canal, hz); });
    ui::Conecta(m, &MMVARI::netChanged, contexto, [w](int on) { IndicaRxIgualTx(*w, on); });
    // The mode's name also arrives but is dropped; the index is enough because the lists follow
    // the modem's order.
    ui::Conecta(m, &MMVARI::modeChanged, contexto,
                     [w](int canal, int modo, const QString&) { MuestraModoCanal(*w, canal, modo); });
    ui::Conecta(m, &MMVARI::characterReceived, contexto,
                     [w](int canal, const QString& texto, int) { RecibeCaracterDigital(*w, canal, texto); });
}

}  // namespace bv::radio
