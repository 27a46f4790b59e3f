#pragma once

// The contest window as the CW keyer sees it, until the real one carries the
// panel: the macro test window (line boxes, contest settings, CAT panel and a
// fake modem) with the keyer panel, ComMorse, the buttons and frames the
// keyer switches, the voice-call labels its loader captions, and the
// window's key preview (every key reaches the keyer first).

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "VentanasMacroPrueba.h"
#include "platform/serial/SerialPort.h"
#include "radio/paneles/PanelManipuladorCw.h"

namespace bv::test {

class ConcursoCwPrueba : public ventanas_macro::VentanaConcursoMacroPrueba, public radio::AnfitrionManipuladorCw {
public:
    // `modem`: the window's modem in place of the fake one (the window does not own it).
    ConcursoCwPrueba(QString baseConcursos, QString baseLibro, modem::MMVARI* modem = nullptr);
    ~ConcursoCwPrueba() override;

    // AnfitrionManipuladorCw
    radio::VentanaMacro& MacrosCw() override { return *this; }
    radio::VentanaCat& CatCw() override { return *this; }
    serial::SerialPort* ComMorse() override { return Com; }
    modem::MMVARI* ModemCw() override { return modem_ ? modem_ : &transmisor.modem; }
    void ConectaDigitales() override {
        ++conexiones;
        ModemCw()->setBActive(true);
    }
    void DesconectaDigitales() override {
        ++desconexiones;
        ModemCw()->setBActive(false);
    }
    QString RutaBaseConcursos() const override { return baseConcursos_; }
    int LineaActualCw() const override { return 0; }
    bool LineaQsoAbierta() const override { return lineaAbierta; }
    bool MuestraCluster() const override { return cluster; }
    void HabilitaBotonesConcurso() override { ++botonesHabilitados; }
    void DeshabilitaBotonesConcurso() override { ++botonesDeshabilitados; }
    void HabilitaFuentesCallbook(bool habilitar) override { fuentesCallbook = habilitar; }
    void FocoIndicativo() override { Indicativo->setFocus(); }
    void FocoFechaQso() override { FechaQso->setFocus(); }

    radio::PanelManipuladorCw* Panel = nullptr;
    serial::SerialPort* Com = nullptr;
    QLineEdit* Indicativo = nullptr;
    QLineEdit* FechaQso = nullptr;
    QPushButton* Cancelar = nullptr;
    bool lineaAbierta = true;
    bool cluster = false;
    bool fuentesCallbook = true;
    int conexiones = 0;
    int desconexiones = 0;
    int botonesHabilitados = 0;
    int botonesDeshabilitados = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString baseConcursos_;
    modem::MMVARI* modem_;
};

}  // namespace bv::test
