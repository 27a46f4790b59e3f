#pragma once

// The least contest logging window for the station panel: its instance
// name, its own state word EstadoEntradaConcurso and current line, twenty
// band and twelve mode buttons, Text1(46) and a small band plan. It counts
// the calls of ColocaFoco.

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "platform/ui/ControlArray.h"
#include "radio/paneles/PanelEstacion.h"

namespace bv::test {

class ConcursoPrueba : public QWidget, public radio::AnfitrionCat {
public:
    explicit ConcursoPrueba(const QString& nombre = QStringLiteral("FLogConcurso"),
                            radio::TipoVentanaCat tipo = radio::TipoVentanaCat::Concurso);

    radio::TipoVentanaCat TipoVentana() const override { return tipo_; }
    QString NombreFormulario() const override { return NombreVentanaConcurso; }
    QString EstadoEntrada() const override { return EstadoEntradaConcurso; }
    int LineaActual() const override { return LineaConcursoActual; }
    void ColocaFoco() override { ++focos; }
    QString TituloBanda(int boton) const override { return Option3D1(boton)->text(); }
    bool BandaPulsada(int boton) const override { return Option3D1(boton)->isChecked(); }
    void PulsaBanda(int boton) override { Option3D1(boton)->setChecked(true); }
    QString TituloModo(int boton) const override { return Option3D2(boton)->text(); }
    bool ModoPulsado(int boton) const override { return Option3D2(boton)->isChecked(); }
    void PulsaModo(int boton) override { Option3D2(boton)->setChecked(true); }
    void PonTextoCaja(int caja, const QString& texto) override;
    QString ModoDelPlan(const QString& frecuencia, const QString& modo) override;
    bool PasoBotonHora(int) override { return EstadoEntradaConcurso != QStringLiteral("ALTA"); }
    void GuardaHoraLocal(bool enHoraLocal) override { horaLocal = enHoraLocal; }
    void AntesDePanel() override { FormularioActivo = NombreVentanaConcurso; }

    // Shorthands on the panel.
    radio::PanelCat& Panel() { return PanelRadio->Panel(); }
    QString display(int i) const { return PanelRadio->Panel().CatDisplay(i)->text(); }
    void Pulsa(int boton) { PanelRadio->PulsaBoton(boton); }

    radio::PanelEstacion* PanelRadio = nullptr;
    ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};
    ui::ControlArray<QRadioButton> Option3D2{QStringLiteral("Option3D2")};
    QLineEdit* Text1_46 = nullptr;
    QString NombreVentanaConcurso;
    QString EstadoEntradaConcurso;
    int LineaConcursoActual = 0;
    QString FormularioActivo;
    int focos = 0;
    bool horaLocal = false;

private:
    radio::TipoVentanaCat tipo_;
    QButtonGroup bandas_;
    QButtonGroup modos_;
};

}  // namespace bv::test
