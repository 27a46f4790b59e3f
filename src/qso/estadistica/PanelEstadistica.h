#pragma once

// The statistics frame `PanelEstadistica` of the nets, logbook and stations
// windows: the two status grids as label arrays named `Banda1Fonia` ...
// `Banda14Datos` (row 2's phone array `Banda2fonia`), element 0 the station
// grid and 1 the country grid, the six user bands on elements 2 to 13 of
// the `Banda14` arrays; the row captions, the legend and the two titles.

#include <QFrame>
#include <QMap>
#include <array>
#include <memory>

#include "platform/ui/ControlArray.h"
#include "qso/estadistica/Estadistica.h"

class QLabel;

namespace bv::qso {

class PanelEstadistica : public QFrame, public CuadroEstadistica {
    Q_OBJECT
public:
    // Each window's own column headings and legend: the nets window's,
    // the logbook's ("Datos", its own spacing), the stations window's (no
    // legend).
    enum class Textos { Ruedas, Libro, Estaciones };
    // The twenty bands of each grid in one column, or in two halves side by
    // side (bands 1 to 10 and 11 to 20), half as tall.
    enum class Bandas { UnaColumna, DosMitades };

    explicit PanelEstadistica(QWidget* parent = nullptr, Textos textos = Textos::Ruedas,
                              Bandas bandas = Bandas::UnaColumna);
    ~PanelEstadistica() override;

    QLabel* TituloEstadistica;
    QLabel* TituloPais;

    // A cell array by its name ("Banda5Cw"), null when none.
    ui::ControlArray<QLabel>* Casillas(const QString& nombre) const;
    // The label of a cell, and the palette colour it shows.
    QLabel* Casilla(int banda, paises::ClaseModo clase, int cuadro) const;
    static int ColorDe(const QLabel* casilla);
    // The row captions of both grids from the band labels (empty ones keep theirs).
    void PonCabeceras(const std::array<QString, 20>& etiquetas);

    QString TextoCasilla(int banda, paises::ClaseModo clase, int cuadro) const override;
    void PonCasilla(int banda, paises::ClaseModo clase, int cuadro, const QString& texto, int color) override;
    void PonTituloEstadistica(const QString& titulo) override;
    void PonTituloPais(const QString& titulo) override;

private:
    QMap<QString, ui::ControlArray<QLabel>*> casillas_;
    std::array<ui::ControlArray<QLabel>*, 14> cabeceras_{};
};

}  // namespace bv::qso
