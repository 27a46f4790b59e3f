#pragma once

// QSO windows of real widgets for the digital macros: the kind comes from the
// name given ("FQsos", "FLibroG", "FLogConcurso1", any other), the record and
// line boxes and the contest settings are boxes the test fills, the CAT panel
// carries the digital buttons 28 to 51, and a transmit side records what a
// macro hands the modem. The contest one stands for the contest window until
// it lands; its name is its own.

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "platform/modem/FakeModem.h"
#include "radio/cat/VentanaCat.h"
#include "radio/digital/VentanaMacro.h"

namespace bv::test::ventanas_macro {

// TxDigital, the modem's bTX (on the fake modem) and the keys handed to the box.
class TransmisorPrueba : public radio::TransmisorDigital {
public:
    QString TextoTx() const override { return texto; }
    void PonTextoTx(const QString& t) override { texto = t; }
    void PonTransmision(bool tx) override {
        modem.setBTX(tx);
        transmitiendo = tx;
        if (tx) ++arranques;
    }
    void TeclaTx(int codigo) override { teclas += QChar(codigo); }

    modem::FakeModem modem;
    QString texto;
    bool transmitiendo = false;
    int arranques = 0;
    QString teclas;
};

class VentanaMacroPrueba : public QWidget, public radio::VentanaCat, public radio::VentanaMacro {
public:
    explicit VentanaMacroPrueba(QString nombre) : nombre_(std::move(nombre)) {
        setObjectName(nombre_);
        radio::CreaControlesCat(panel, this);
        panel.FrameMenu.create(3, this);
        for (int i = 26; i <= 51; ++i) panel.CatBoton.create(i, panel.FrameMenu(2));
        panel.CatBoton(45)->setText(QStringLiteral("&Q TX_QSO"));
        Estadistica = new QPushButton(QStringLiteral("Estadística"), this);
        Mapas = new QPushButton(QStringLiteral("Mapas"), this);
    }

    // VentanaCat
    radio::PanelCat& Panel() override { return panel; }
    QString NombreFormulario() const override { return nombre_; }
    QString EstadoEntrada() const override { return {}; }
    QString TituloBanda(int) const override { return {}; }
    bool BandaPulsada(int) const override { return false; }
    void PulsaBanda(int) override {}
    QString TituloModo(int) const override { return {}; }
    bool ModoPulsado(int) const override { return false; }
    void PulsaModo(int) override {}
    void PonTextoCaja(int caja, const QString& texto) override { cajas[caja] = texto; }
    QString ObtieneModoFrecuenciaCat() override { return {}; }

    // VentanaMacro
    QString TextoCaja(int caja) const override { return cajas.value(caja); }
    QString TextoLineaMacro(radio::CajaLinea caja, int linea) const override {
        return lineas.value(linea).value(int(caja));
    }
    bool EntradaEnLineas() const override { return enLineas; }
    QString SituacionEstacion() const override { return situacion; }
    QString TextoBasePortable() const override { return textoBase; }
    QString TextoOperadorDig() const override { return operadorDig; }
    QString ValorConcursoActivo(int slot) const override { return concurso.value(slot); }
    QString RutaBaseLibro() const override { return baseLibro; }
    void BloqueaVentanaMacro() override {
        Estadistica->setEnabled(false);
        Mapas->setEnabled(false);
    }
    void PreparaRecepcionMacro() override { ++recepcionesPreparadas; }
    void PonTituloBotonDigital(int boton, const QString& titulo) override {
        if (QPushButton* b = panel.CatBoton(boton)) b->setText(titulo);
    }
    void PonColorBotonDigital(int boton, int color) override {
        if (QPushButton* b = panel.CatBoton(boton)) radio::PonColorBotonCat(b, color);
    }
    radio::TransmisorDigital* Transmisor() override { return conTransmisor ? &transmisor : nullptr; }
    radio::VentanaCat* CatDeVentana() override { return this; }

    // The boxes of line n, by CajaLinea.
    void PonLinea(int n, radio::CajaLinea caja, const QString& texto) { lineas[n][int(caja)] = texto; }

    radio::PanelCat panel;
    QPushButton* Estadistica;
    QPushButton* Mapas;
    QMap<int, QString> cajas;
    QMap<int, QMap<int, QString>> lineas;
    QMap<int, QString> concurso;
    bool enLineas = false;
    QString situacion;
    QString textoBase;
    QString operadorDig;
    QString baseLibro;
    int recepcionesPreparadas = 0;
    bool conTransmisor = true;
    TransmisorPrueba transmisor;

private:
    QString nombre_;
};

// The contest window as the macros see it, with its name.
class VentanaConcursoMacroPrueba : public VentanaMacroPrueba {
public:
    explicit VentanaConcursoMacroPrueba(const QString& nombre = QStringLiteral("FLogConcurso1"))
        : VentanaMacroPrueba(nombre) {}
};

// A logbook database with ConfiguracionDigital as the start-up steps leave it.
void CreaBaseLibroDigital(const QString& ruta);

}  // namespace bv::test::ventanas_macro
