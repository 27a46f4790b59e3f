#pragma once

// The country panel that every window showing a station carries: the
// country's key and name, its district (or the mark that it has no QSL
// bureau), continent, zones, position, and the distance and bearing from the
// own position. One routine fills the panel of any window from the last
// callsign resolution.

#include <QString>

namespace bv::paises {

class EstadoPaises;

// The ten boxes, by the names the windows give them.
enum class CajaPanel {
    Prefijo,  // the country key ("DXCC")
    Pais,
    Area,  // district, or "País SIN Bureau"
    Continente,
    Waz,
    Itu,
    Latitud,
    Longitud,
    DistanciaPais,
    RumboPais,
};

class PanelPais {
public:
    virtual ~PanelPais();

    // "FBase" for the own-station window, which shows no bureau mark.
    virtual QString NombreFormulario() const = 0;
    virtual QString TextoPanel(CajaPanel caja) const = 0;
    virtual void PonTextoPanel(CajaPanel caja, const QString& texto) = 0;
    // Text colour of `Area`: red for the bureau mark, else the system's window text.
    virtual void PonAreaEnRojo(bool rojo);
    // The correspondent's distance and bearing (`KmDistancia` to 0, `Rumbo`
    // empty); the own-station window has neither.
    virtual void LimpiaDistanciaEstacion();
};

// Empties the nine boxes from Prefijo to DistanciaPais and, on every window but
// FBase, RumboPais and the correspondent's distance and bearing.
void LimpiaDatosPais(PanelPais& panel);

// Clears the panel and, when the last resolution found a country, shows it:
// the district's position, continent and zones when a district matched (an
// empty district field leaves its box empty), else the country's; the bureau
// mark in red on every window but FBase; the distance and bearing from the own
// position (arc-seconds) as "045 | 225". A country without coordinates, or no
// own position (700000), shows no distance or bearing.
void MuestraDatosPais(PanelPais& panel, const EstadoPaises& paises, float longitudPropia,
                      float latitudPropia);

// "045 | 225": the bearing rounded (a half to the even degree), three digits,
// and its opposite.
QString TextoRumbos(float rumbo);

}  // namespace bv::paises
