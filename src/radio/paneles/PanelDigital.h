#pragma once

// The sound-card modem side of the station panel: the modem and its views,
// the seven lists, the receive and transmit boxes, the S/N and IMD labels and
// Timer5, laid out in FrameMenu(4) beside the digital buttons. It is the
// panel's VentanaDigital and the transmit side its window's macros use; the
// modem's events and the lists' choices reach the routines of EnlaceDigital.

#include <QObject>
#include <functional>

#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/VentanaMacro.h"

class QGridLayout;

namespace bv::radio {

class AnfitrionCat;
class PanelEstacion;

class PanelDigital : public QObject, public VentanaDigital, public TransmisorDigital {
    Q_OBJECT
public:
    // Builds the controls in `marco` and lays them out in `rejilla` from row `fila`.
    PanelDigital(PanelEstacion& panel, AnfitrionCat& anfitrion, QWidget* marco, QGridLayout* rejilla, int fila);
    ~PanelDigital() override;

    // Where each panel gets its modem: the sound-card modem unless a test says otherwise.
    using FabricaModem = std::function<modem::MMVARI*(QObject* padre)>;
    static void PonFabricaModem(FabricaModem fabrica);

    // A digital button of the panel, CatBoton(28) .. CatBoton(49) but 38;
    // `linea` is the window's current line, for the macros.
    void PulsaBoton(int boton, int linea);

    // VentanaDigital
    ControlesDigitales& Digitales() override { return c_; }
    PanelCat& Botones() override;
    VentanaCat& CatDeDigital() override;
    QString NombreFormulario() const override;
    void ColocaFoco() override;
    void DetenerMorse() override;
    void PalabraRecibida(QTextEdit& caja) override;

    // TransmisorDigital
    QString TextoTx() const override;
    void PonTextoTx(const QString& texto) override;
    void PonTransmision(bool tx) override;
    void TeclaTx(int codigo) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void PonTitulosDiseno();
    // A receive or transmit box as it is while the modem is off.
    static void AlturaDiseno(QTextEdit& texto);
    bool ActivaPtt();
    void Transmite();
    void ConectaODesconecta();
    void BotonCanal(int canal);
    void RepiteCq();

    PanelEstacion& panel_;
    AnfitrionCat& anfitrion_;
    ControlesDigitales c_;
};

}  // namespace bv::radio
