/*
 * Lets the shared QSO routines run without a real form: whatever they write through the VentanaQso
 * interface goes into plain members and is read back from the same place. Calls that would move
 * the focus, fill a list or show data leave their arguments in public members, which a test reads
 * afterwards. Box and caption indices go through at(), so one out of range throws instead of
 * touching other memory.
 */
#pragma once

// A QSO window without widgets: the boxes, the country panel and the band
// and mode captions held in plain arrays.

#include <QStringList>
#include <array>
#include <map>

#include "qso/nucleo/RegistroQso.h"

namespace bv::test {

class VentanaQsoPrueba : public qso::VentanaQso {
public:
    // The captions are written with an unchecked index, so the two lists must not be longer than
    // kBotonesBanda and kBotonesModo. A button beyond the end of a list keeps an empty caption.
    explicit VentanaQsoPrueba(QString nombre = QStringLiteral("FQsos")) : nombre_(std::move(nombre)) {
        const QStringList bandas = {"1.8", "3.5", "7",  "10",  "14",  "18",  "21",
                                    "24",  "28",  "50", "144", "432", "1296"};
        for (int i = 0; i < bandas.size(); ++i) bandas_[i] = bandas[i];
        const QStringList modos = {"CW", "SSB", "LSB", "USB", "FM", "AM", "RTTY", "PSK31", "FT8", "SSTV"};
        for (int i = 0; i < modos.size(); ++i) modos_[i] = modos[i];
    }

    QString NombreFormulario() const override { return nombre_; }
    QString TextoCaja(int caja) const override { return cajas_.at(caja); }
    void PonTextoCaja(int caja, const QString& texto) override { cajas_.at(caja) = texto; }
    QString TextoEstacion(int caja) const override { return estacion_.at(caja); }
    void PonTextoEstacion(int caja, const QString& texto) override { estacion_.at(caja) = texto; }
    bool NoEnviaQslActivacion() const override { return noEnvia_; }
    void PonNoEnviaQslActivacion(bool marcado) override { noEnvia_ = marcado; }
    // A box that was never written reads as an empty string, and asking for it adds no entry to
    // the map.
    QString TextoPanelPais(CajaPais caja) const override {
        auto it = panel_.find(caja);
        return it == panel_.end() ? QString() : it->second;
    }
    void PonTextoPanelPais(CajaPais caja, const QString& texto) override { panel_[caja] = texto; }
    QString TituloBanda(int boton) const override { return bandas_.at(boton); }
    QString TituloModo(int boton) const override { return modos_.at(boton); }

    // Not part of the interface: it lets a test change one caption after construction.
    void PonTituloBanda(int boton, const QString& titulo) { bandas_.at(boton) = titulo; }

    void EnfocaCaja(int caja) override { foco = caja; }
    // A second call for the same list number replaces the earlier items.
    void PonElementosLista(int lista, const QStringList& elementos) override { listas[lista] = elementos; }
    void MuestraEstadistica(const QString& indicativo) override { estadisticas << indicativo; }
    void CalculaDistanciaCorresponsal(const QString& barra) override { distancias << barra; }
    bool DatosQsosVisible() const override { return datosQsosVisible; }
    // The flag starts as true, so a test must set it to false first to see that this was called.
    void MuestraDatosQsos() override { datosQsosVisible = true; }

    // What the shared routines asked of the window.
    int foco = -1;
    std::map<int, QStringList> listas;
    QStringList estadisticas;
    QStringList distancias;
    bool datosQsosVisible = true;

private:
    QString nombre_;
    std::array<QString, qso::kCajasQso> cajas_;
    std::array<QString, qso::kCajasEstacion> estacion_;
    bool noEnvia_ = false;
    std::map<CajaPais, QString> panel_;
    std::array<QString, qso::kBotonesBanda> bandas_;
    std::array<QString, qso::kBotonesModo> modos_;
};

}  // namespace bv::test
