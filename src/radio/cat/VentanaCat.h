#pragma once

// What a QSO window carries for the CAT engine: the panel's controls, which
// the engine reaches by name, and the few calls into the window's own parts
// (band and mode buttons, the QSO's frequency box, its band plan). The nets,
// logbook and contest windows implement it; each connects its ComCat receive
// signal to RecibeDatosCat and its TimerPolling tick to SondeaEquipoCat.

#include <QString>

#include "platform/ui/ControlArray.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QWidget;

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

inline constexpr int kDisplaysCat = 12;  // CatDisplay(0..11)
inline constexpr int kBotonesCat = 52;   // CatBoton(0..51)
inline constexpr int kBotonesBandaCat = 20;  // Option3D1(0..19)
inline constexpr int kBotonesModoCat = 12;   // Option3D2(0..11), the standard set
inline constexpr int kCajaFrecuenciaQso = 46;  // Text1(46): the QSO's frequency in kHz

// Caption colours of the panel buttons, as the windows store them.
inline constexpr int kColorAzul = 16711680;
inline constexpr int kColorRojo = 255;
inline constexpr int kColorVerde = 65280;
inline constexpr int kColorGris = 8421504;

struct PanelCat {
    serial::SerialPort* ComCat = nullptr;
    QTimer* TimerPolling = nullptr;  // single shot, re-armed by each step
    QTimer* Timer3 = nullptr;        // repeat of a held "+" or "-"
    QListWidget* ListaComandosCat = nullptr;  // item 0 is the head
    // (1) rotor, (2) CAT keypad, (3) transverter and spot, (4) sound-card modem
    ui::ControlArray<QFrame> FrameMenu{QStringLiteral("FrameMenu")};
    ui::ControlArray<QLineEdit> CatDisplay{QStringLiteral("CatDisplay")};  // 0 to 11
    ui::ControlArray<QPushButton> CatBoton{QStringLiteral("CatBoton")};    // 0 to 51
    ui::ControlArray<QLabel> Label48{QStringLiteral("Label48")};           // (11) to (13): the step mark; (19)
};

// Builds the panel's controls inside `padre` with their names, captions and
// the port, timer and queue; the window lays them out as it likes.
void CreaControlesCat(PanelCat& panel, QWidget* padre);

// A button caption's colour, by its stored value (kColorAzul ...).
void PonColorBotonCat(QPushButton* boton, int color);
int ColorBotonCat(const QPushButton* boton);

class VentanaCat {
public:
    virtual ~VentanaCat();

    virtual PanelCat& Panel() = 0;
    // "FQsos", "FLibroG", "FLogConcurso" ...
    virtual QString NombreFormulario() const = 0;
    // The window state word: "ALTA" while a new QSO is entered.
    virtual QString EstadoEntrada() const = 0;

    // Band buttons Option3D1(0..19) and mode buttons Option3D2(0..11):
    // pressing one runs the window's own button handler, which makes that band
    // or mode the current one.
    virtual QString TituloBanda(int boton) const = 0;
    virtual bool BandaPulsada(int boton) const = 0;
    virtual void PulsaBanda(int boton) = 0;
    virtual QString TituloModo(int boton) const = 0;
    virtual bool ModoPulsado(int boton) const = 0;
    virtual void PulsaModo(int boton) = 0;

    // Text1(caja) of the QSO being entered.
    virtual void PonTextoCaja(int caja, const QString& texto) = 0;

    // The band-plan mode of the frequency shown in CatDisplay(0): "CW",
    // "RTTY", "LSB", "USB" or "FM"; CatDisplay(2) outside the plan; empty
    // when the display is no number.
    virtual QString ObtieneModoFrecuenciaCat() = 0;

    // Puts the focus where the window's state wants it.
    virtual void ColocaFoco() {}
    // The QSO window itself (its position hands the selector its place).
    virtual QWidget* VentanaQso() { return nullptr; }
    // The time buttons: QSO times in local time (true) or UTC, kept in Control.
    virtual void GuardaHoraLocal(bool /*enHoraLocal*/) {}

    // The window whose other controls (transverter, PTT port, buttons given
    // back after transmitting) are found by name; by default this object
    // itself when it is a widget.
    virtual QWidget* Formulario();
};

}  // namespace bv::radio
