#pragma once

// A word clicked in a receive box of the modem, taken into the QSO being
// logged: the word around the caret, what it is (a number, a locator, a
// callsign or another word), and what the contest window does with it. The
// nets and logbook windows place the word by rules of their own.

#include <QString>

class QTextEdit;

namespace bv::radio {

class PanelEstacion;

// The word around the caret of `caja`, selected in the box, trimmed and in
// upper case; blanks and line ends delimit it. Empty on a blank or at the end.
QString TomaPalabraRecibida(QTextEdit& caja);

enum class ClasePalabra { Numero, Locator, Indicativo, Otra };
bool EsNumeroPalabra(const QString& palabra);
// A 6-character locator, or a 4-character square.
bool EsLocatorPalabra(const QString& palabra);
bool TieneDigito(const QString& palabra);

// The caption of the mode button that stands for the modem's mode; "" for none.
QString TituloModoDeModem(const QString& modo);
// The band follows the radio (when connected over CAT and, for a contest
// window, when it holds the CAT panel) and the mode follows the modem.
void SigueRadioYModem(PanelEstacion& panel);

// The line of a contest window the word picking writes.
class LineaConcursoDigital {
public:
    enum class Caja { Indicativo, RsEnviado, NumeralRecibido, LiteralRecibido };
    virtual ~LineaConcursoDigital();
    // EstadoEntradaConcurso.
    virtual QString EstadoLinea() const = 0;
    // The active line's position among the contest's QSOs (1 the first), and their number.
    virtual int PosicionLineaActiva() const = 0;
    virtual int QsosConcurso() const = 0;
    // One Down-arrow step of the line navigation.
    virtual void BajaLinea() = 0;
    virtual QString TextoLinea(Caja caja) const = 0;
    virtual void PonTextoLinea(Caja caja, const QString& texto) = 0;
};

// RxDigitalFLogConcurso: the clicked word into the contest window's active line.
void RxDigitalConcurso(PanelEstacion& panel, QTextEdit& caja, LineaConcursoDigital& linea);

}  // namespace bv::radio
