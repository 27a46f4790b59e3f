#pragma once

// The station panel of the QSO windows: the CAT operating panel (displays,
// keypad, choices, tuning), the rotor frame, the time buttons and the menu
// tabs, with their event handlers. It is the CAT engine's window
// (VentanaCat); the QSO window that holds it answers through AnfitrionCat:
// its kind, name, state word and current line, ColocaFoco, its band and
// mode buttons, its frequency box and its band plan.

#include <QFrame>
#include <QString>

#include "radio/rotor/Rotor.h"
#include "radio/cat/VentanaCat.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QTextEdit;

namespace bv::radio {

class PanelDigital;
class VentanaMacro;

enum class TipoVentanaCat { Ruedas, Libro, Concurso };

class AnfitrionCat {
public:
    virtual ~AnfitrionCat();

    virtual TipoVentanaCat TipoVentana() const = 0;
    // "FQsos", "FLibroG", "FLogConcurso" ... "FLogConcurso7".
    virtual QString NombreFormulario() const = 0;
    // EstadoEntrada, or a contest window's EstadoEntradaConcurso.
    virtual QString EstadoEntrada() const = 0;
    // LineaQsoActual, FilaListaQsos or LineaConcursoActual.
    virtual int LineaActual() const = 0;
    virtual void ColocaFoco() = 0;

    virtual QString TituloBanda(int boton) const = 0;
    virtual bool BandaPulsada(int boton) const = 0;
    virtual void PulsaBanda(int boton) = 0;
    virtual QString TituloModo(int boton) const = 0;
    virtual bool ModoPulsado(int boton) const = 0;
    virtual void PulsaModo(int boton) = 0;
    virtual void PonTextoCaja(int caja, const QString& texto) = 0;
    // The band-plan mode of `frecuencia` (the display form); `modo` outside the plan.
    virtual QString ModoDelPlan(const QString& frecuencia, const QString& modo) = 0;

    // "Hora UTC" (24) or the local-time button (25) is pressed: the window's
    // own step (a date and time into the current line); false when the
    // press only gives the focus back.
    virtual bool PasoBotonHora(int /*boton*/) { return true; }
    virtual bool EnHoraLocal() const { return false; }
    virtual void GuardaHoraLocal(bool /*enHoraLocal*/) {}
    // Around a press handed to the panel (the cluster mode put aside and the
    // digital memories read again; a contest window names itself active).
    virtual void AntesDePanel() {}
    virtual void DespuesDePanel() {}
    // The panel's "Conectar Digitales" (37) has just connected (`conectada`)
    // or disconnected the modem: the window shows the panel that fits.
    virtual void TrasConexionDigital(bool /*conectada*/) {}
    // The digital-mode memories captioned on the macro buttons.
    virtual void LeeMemoriasDigitales() {}
    // The window's digital-macro side, which the set buttons 50 and 51
    // switch; null for a window whose panel has no memory sets.
    virtual VentanaMacro* Macros() { return nullptr; }
    // A band chosen in TransverterDe (`de`) or TransverterA, by list index.
    virtual void EligeTransverter(bool /*de*/, int /*indice*/) {}
    // The window's Rumbo box: short and long path to the station.
    virtual QString RumboEstacion() const { return {}; }
    // A click in a receive box of the modem: the word under its caret into
    // the QSO (RxDigitalFqsos, RxDigitalFLibroG, RxDigitalFLogConcurso).
    virtual void PalabraDigital(QTextEdit& /*caja*/) {}
    // The contest window's keyer ends the CW memory it sent as sound.
    virtual void DetenerMorse() {}
    // CatBoton(38): true when the window shows its own digital settings;
    // false leaves it to ConfDig over Macros(), the window hidden meanwhile.
    virtual bool ConfiguraDigital() { return false; }
};

class PanelEstacion : public QFrame, public VentanaCat {
    Q_OBJECT
public:
    PanelEstacion(AnfitrionCat& anfitrion, QWidget* padre);
    ~PanelEstacion() override;

    // The click of CatBoton(n), as the windows handle it.
    void PulsaBoton(int boton);

    // The rotor frame's controls (port list, Rotor, "Mover Rotor a", compass).
    PanelRotor& Rotor() { return rotor_; }
    // The sound-card modem side: its controls, and the window's VentanaDigital.
    PanelDigital& ModemDigital() { return *digital_; }
    // A control of the window's own in the row of the menu frames, first: it
    // takes the place of the frame the window hides while it shows it.
    void AnadeAFilaDeMarcos(QWidget* control);

    // The transverter of cluster spots: apply it, the band converted from and to.
    QCheckBox* Transverter = nullptr;
    QComboBox* TransverterDe = nullptr;
    QComboBox* TransverterA = nullptr;

    // VentanaCat
    PanelCat& Panel() override { return panel_; }
    QString NombreFormulario() const override { return anfitrion_.NombreFormulario(); }
    QString EstadoEntrada() const override { return anfitrion_.EstadoEntrada(); }
    QString TituloBanda(int boton) const override { return anfitrion_.TituloBanda(boton); }
    bool BandaPulsada(int boton) const override { return anfitrion_.BandaPulsada(boton); }
    void PulsaBanda(int boton) override { anfitrion_.PulsaBanda(boton); }
    QString TituloModo(int boton) const override { return anfitrion_.TituloModo(boton); }
    bool ModoPulsado(int boton) const override { return anfitrion_.ModoPulsado(boton); }
    void PulsaModo(int boton) override { anfitrion_.PulsaModo(boton); }
    void PonTextoCaja(int caja, const QString& texto) override { anfitrion_.PonTextoCaja(caja, texto); }
    QString ObtieneModoFrecuenciaCat() override;
    void ColocaFoco() override { anfitrion_.ColocaFoco(); }
    QWidget* VentanaQso() override { return window(); }
    void GuardaHoraLocal(bool enHoraLocal) override { anfitrion_.GuardaHoraLocal(enHoraLocal); }
    // The QSO window: the spot, transmission and compass routines find its
    // other controls by name there.
    QWidget* Formulario() override { return window(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Coloca();
    bool EventoDisplay(int caja, QEvent* evento);
    bool TeclaDisplay(int caja, class QKeyEvent* tecla);

    AnfitrionCat& anfitrion_;
    PanelCat panel_;
    PanelRotor rotor_;
    PanelDigital* digital_ = nullptr;
    QHBoxLayout* filaMarcos_ = nullptr;
    // The logbook stopped the poll at a click on a display box.
    bool sondeoParadoPorClic_ = false;
};

}  // namespace bv::radio
