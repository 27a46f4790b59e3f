#pragma once

// What the digital macros need of a QSO window: the record and line boxes
// the "$" variables read, the station type, the contest's settings, the
// controls a macro locks, the memory buttons, and the transmit side of its
// digital panel. The nets, logbook and contest windows implement it; the
// window's kind comes from its name.

#include <QString>

namespace bv::radio {

class VentanaCat;

// The transmit side of a digital panel: the box TxDigital, the modem's bTX
// and the box's key handling (a backspace code goes to the modem).
class TransmisorDigital {
public:
    virtual ~TransmisorDigital();
    virtual QString TextoTx() const = 0;
    virtual void PonTextoTx(const QString& texto) = 0;
    virtual void PonTransmision(bool tx) = 0;
    virtual void TeclaTx(int codigo) = 0;
};

enum class TipoVentanaMacro { Ruedas, Libro, Concurso, Otra };
// "FQsos", "FLibroG", a name beginning "FLogConcurs"; anything else is Otra.
TipoVentanaMacro TipoVentana(const QString& nombreFormulario);

// The boxes of a QSO line (nets and contest windows).
enum class CajaLinea { Indicativo, RsEnviado, NumeroQso, NumeralEnviado, LiteralEnviado, QraLocatorEnviado };

// Buttons of the digital panel (CatBoton indices).
inline constexpr int kBotonTxDigital = 35;
inline constexpr int kBotonRxDigital = 36;
inline constexpr int kBotonConectaDigital = 37;
inline constexpr int kBotonConfiguraDigital = 38;
inline constexpr int kBotonIntercambio = 45;
inline constexpr int kBotonJuego1 = 50;
inline constexpr int kBotonJuego2 = 51;

class VentanaMacro {
public:
    virtual ~VentanaMacro();

    virtual QString NombreFormulario() const = 0;
    // Text1(caja) of the QSO record.
    virtual QString TextoCaja(int caja) const = 0;
    // A box of QSO line `linea`; "" where the window has none.
    virtual QString TextoLineaMacro(CajaLinea caja, int linea) const = 0;
    // The input is in the QSO lines (ZonaEntrada "LINEAQSOS").
    virtual bool EntradaEnLineas() const = 0;
    // Caption of the first selected station-type option Option3D3, "" for none.
    virtual QString SituacionEstacion() const = 0;
    // The portable-location box TextBase.
    virtual QString TextoBasePortable() const = 0;
    // The correspondent-name box OperadorDig.
    virtual QString TextoOperadorDig() const = 0;
    // TextoConcursoActivo(slot) of a contest window; "" elsewhere.
    virtual QString ValorConcursoActivo(int slot) const = 0;
    // File of the logbook database.
    virtual QString RutaBaseLibro() const = 0;

    // The window's own part of the lock while a macro goes out: the
    // statistics button, or the contest side panel, and Mapas.
    virtual void BloqueaVentanaMacro() = 0;
    // The receive boxes (the window's and the channel windows'): caret to the
    // end and blue for the text that enters while the macro is sent.
    virtual void PreparaRecepcionMacro() {}
    // Caption of a digital memory button; no-op where the button is missing.
    virtual void PonTituloBotonDigital(int boton, const QString& titulo) = 0;
    virtual void PonColorBotonDigital(int boton, int color) = 0;

    // The digital panel's transmit side; null while the window has none.
    virtual TransmisorDigital* Transmisor() = 0;
    // The CAT side of the window (PTT by command or on a CAT line); null
    // for a window without one.
    virtual VentanaCat* CatDeVentana() = 0;
};

}  // namespace bv::radio
