#pragma once

// A QSO window for the CAT engine, of real widgets: the CAT panel, twenty
// band and twelve mode buttons, the QSO's frequency box Text1(46) and a small
// band plan. Its port, timer and button 20 reach the engine as the QSO
// windows' handlers do.

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include "radio/cat/VentanaCat.h"

namespace bv::test {

class VentanaCatPrueba : public QWidget, public radio::VentanaCat {
public:
    VentanaCatPrueba();

    radio::PanelCat& Panel() override { return panel; }
    QString NombreFormulario() const override { return QStringLiteral("FQsos"); }
    QString EstadoEntrada() const override { return estadoEntrada; }
    QString TituloBanda(int boton) const override;
    bool BandaPulsada(int boton) const override;
    void PulsaBanda(int boton) override;
    QString TituloModo(int boton) const override;
    bool ModoPulsado(int boton) const override;
    void PulsaModo(int boton) override;
    void PonTextoCaja(int caja, const QString& texto) override;
    QString ObtieneModoFrecuenciaCat() override;

    // Captions of the mode buttons 0 to 11 (the rest empty).
    void PonModos(const QStringList& titulos);
    // Text of a display, for short checks.
    QString display(int i) const;

    radio::PanelCat panel;
    ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};
    ui::ControlArray<QRadioButton> Option3D2{QStringLiteral("Option3D2")};
    QLineEdit* Text1_46 = nullptr;
    QString estadoEntrada;
    // Captions of the buttons the handlers ran for, in order.
    QStringList bandasPulsadas;
    QStringList modosPulsados;

private:
    QButtonGroup bandas_;
    QButtonGroup modos_;
};

}  // namespace bv::test
