/*
 * Turns a click in the modem's receive box into entries of a contest line. RxDigitalConcurso
 * drives it: it cuts the word out of the text, moves to a line that can take it, classes the word
 * as number, callsign or other text, and writes it through LineaConcursoDigital. Band and mode are
 * then matched to radio and modem, which can press a mode button and overwrite the report, so the
 * order of these steps matters. The word tests work on plain strings and keep no state.
 */
#include "radio/paneles/PalabraDigital.h"

#include <QComboBox>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "geo/Locator.h"
#include "radio/cat/Cat.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/cat/EstadoCat.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/paneles/PanelEstacion.h"

namespace bv::radio {

LineaConcursoDigital::~LineaConcursoDigital() = default;

namespace {

// Blanks, and the line ends the received text is broken into.
bool Separa(QChar c) {
    return c == QLatin1Char(' ') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

}  // namespace

QString TomaPalabraRecibida(QTextEdit& caja) {
    const QTextDocument* doc = caja.document();
    const int n = doc->characterCount() - 1;  // without the document's closing separator
    const int p = std::clamp(caja.textCursor().selectionStart(), 0, n);
    // Past the text there is no character.
    const auto caracter = [doc, n](int i) { return i < n ? doc->characterAt(i) : QChar(); };
    // From the caret, a runs forward and b backward to the nearest separator. In "CQ EA1ABC K"
    // with the caret at 5, a stops at 9 and b at 2, so " EA1ABC " is selected and trimmed. On a
    // blank both stay put and the result is empty.
    int a = p;
    while (a < n && !Separa(caracter(a))) ++a;
    int b = p;
    while (b > 0 && !caracter(b).isNull() && !Separa(caracter(b))) --b;
    QTextCursor seleccion(caja.document());
    seleccion.setPosition(b);
    seleccion.setPosition(std::min(a + 1, n), QTextCursor::KeepAnchor);
    caja.setTextCursor(seleccion);
    QString palabra = seleccion.selectedText();
    for (QChar& c : palabra)
        if (Separa(c)) c = QLatin1Char(' ');
    return palabra.trimmed().toUpper();
}

bool EsNumeroPalabra(const QString& palabra) {
    bool numero = false;
    // The C locale takes a decimal point, the user's own locale its own form, such as a comma. An
    // exponent passes too, so "1E3" is a number.
    QLocale::c().toDouble(palabra, &numero);
    if (!numero) QLocale().toDouble(palabra, &numero);
    return numero;
}

bool EsLocatorPalabra(const QString& palabra) {
    // "IN80" is tested as "IN80LL"; five characters become seven and fail the length check.
    const QString seis = palabra.size() < 6 ? palabra + QStringLiteral("LL") : palabra;
    if (seis.size() != 6) return false;
    float longitud = 0, latitud = 0;
    return geo::ConvierteLocatorEnCoordenadas(seis, longitud, latitud);
}

bool TieneDigito(const QString& palabra) {
    return std::any_of(palabra.begin(), palabra.end(), [](QChar c) { return c.isDigit(); });
}

QString TituloModoDeModem(const QString& modo) {
    if (modo == QLatin1String("BPSK") || modo == QLatin1String("bpsk")) return QStringLiteral("PSK31");
    // "RTTY" is what the suite's own modem calls it.
    for (const char* rtty : {"rtty-L", "rtty-U", "FSK", "FSK-W", "RTTY"})
        if (modo == QLatin1String(rtty)) return QStringLiteral("RTTY");
    return {};
}

void SigueRadioYModem(PanelEstacion& panel) {
    const GlobalesCat& c = Cat();
    const bool concurso = panel.NombreFormulario().startsWith(QLatin1String("FLogConcurs"));
    if (c.PuertosAbiertos[0] && (!concurso || c.VentanaCatConcurso == panel.NombreFormulario()))
        SincronizaBandaCat(panel);
    // No mode to follow: a button without a caption is no mode either.
    const QString titulo = TituloModoDeModem(panel.ModemDigital().Digitales().CBmode->currentText());
    if (titulo.isEmpty()) return;
    for (int i = 0; i < kBotonesModoCat; ++i)
        if (panel.TituloModo(i) == titulo) {
            // The first button with the caption wins. In a contest window this press may write its
            // default report into the line.
            panel.PulsaModo(i);
            return;
        }
}

void RxDigitalConcurso(PanelEstacion& panel, QTextEdit& caja, LineaConcursoDigital& linea) {
    using Caja = LineaConcursoDigital::Caja;
    const QString palabra = TomaPalabraRecibida(caja);
    // A click on a blank or behind a word would empty the exchange typed.
    if (palabra.isEmpty()) {
        panel.ColocaFoco();
        return;
    }
    const QString estado = linea.EstadoLinea();
    // One step down at most, taken when no line is being entered or corrected and the active one
    // is a logged QSO, or the log is empty.
    if (estado != QLatin1String("ALTA") && estado != QLatin1String("MODIFICAR") &&
        (linea.PosicionLineaActiva() <= linea.QsosConcurso() || linea.QsosConcurso() == 0))
        linea.BajaLinea();
    CalculaRstDigital(panel.ModemDigital());
    const QString informe = QString::number(EnlaceDigital().RstDigitalEstimado);
    bool indicativo = false;
    // The number test comes before the digit test, because "599" would pass both and land in the
    // callsign box.
    if (EsNumeroPalabra(palabra)) {
        linea.PonTextoLinea(Caja::NumeralRecibido, palabra);
        // The exchange has two halves; the one not received gets a filler, "-" here and "0" for a
        // missing number, and text already there is kept.
        if (linea.TextoLinea(Caja::LiteralRecibido).isEmpty()) linea.PonTextoLinea(Caja::LiteralRecibido, QStringLiteral("-"));
    } else if (TieneDigito(palabra)) {
        linea.PonTextoLinea(Caja::RsEnviado, informe);
        linea.PonTextoLinea(Caja::Indicativo, palabra);
        indicativo = true;
    } else {
        linea.PonTextoLinea(Caja::LiteralRecibido, palabra);
        if (linea.TextoLinea(Caja::NumeralRecibido).isEmpty()) linea.PonTextoLinea(Caja::NumeralRecibido, QStringLiteral("0"));
    }
    SigueRadioYModem(panel);
    // The mode button's default report must not replace the measured one.
    if (indicativo && linea.EstadoLinea() == QLatin1String("ALTA")) linea.PonTextoLinea(Caja::RsEnviado, informe);
    panel.ColocaFoco();
}

}  // namespace bv::radio
