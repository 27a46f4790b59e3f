/*
 * Fills a window's country panel from the country state left by the last callsign resolution. It
 * empties the boxes first, then writes the country and its district, and measures distance and
 * bearing last, once both positions are known. Windows take part through the PanelPais virtuals,
 * and the form name decides what the own-station window skips.
 */
#include "countries/PanelPais.h"

#include <cmath>

#include "countries/Paises.h"
#include "geo/Locator.h"

namespace bv::paises {

namespace {

const QString kFBase = QStringLiteral("FBase");
// Lies outside any longitude in arc-seconds (180 degrees are 648000) and is exact as a float, so
// comparing with == works.
constexpr float kSinPosicion = 700000.0f;

}  // namespace

PanelPais::~PanelPais() = default;
// The optional hooks do nothing by default; a window overrides them only if it has something to
// colour or clear.
void PanelPais::PonAreaEnRojo(bool) {}
void PanelPais::LimpiaDistanciaEstacion() {}

void LimpiaDatosPais(PanelPais& panel) {
    for (CajaPanel c :
         {CajaPanel::Prefijo, CajaPanel::Pais, CajaPanel::Area, CajaPanel::Continente, CajaPanel::Waz,
          CajaPanel::Itu, CajaPanel::Latitud, CajaPanel::Longitud, CajaPanel::DistanciaPais})
        panel.PonTextoPanel(c, QString());
    if (panel.NombreFormulario() == kFBase) return;
    panel.PonTextoPanel(CajaPanel::RumboPais, QString());
    panel.LimpiaDistanciaEstacion();
}

QString TextoRumbos(float rumbo) {
    const int b = int(std::nearbyint(rumbo));
    int opuesto = b + 180;
    // 200 gives 380 and so 20, while 180 stays at 360: "180 | 360".
    if (opuesto > 360) opuesto -= 360;
    return QStringLiteral("%1 | %2").arg(b, 3, 10, QLatin1Char('0')).arg(opuesto, 3, 10, QLatin1Char('0'));
}

void MuestraDatosPais(PanelPais& panel, const EstadoPaises& paises, float longitudPropia,
                      float latitudPropia) {
    LimpiaDatosPais(panel);
    const PaisDxcc* pais = paises.TablaDxcc();
    // The pointer, like the district's below, refers into the shared state, so no callsign may be
    // resolved while the panel is being filled.
    if (!paises.PaisEncontrado || !pais) return;
    panel.PonTextoPanel(CajaPanel::Prefijo, pais->Dxcc);
    panel.PonTextoPanel(CajaPanel::Pais, pais->Pais);
    QString latitud, longitud, continente, waz, itu;
    if (const RegionPais* distrito = paises.ConsultaRegiones.filaActual()) {
        // With an unnamed district, Area stays empty from the clearing above.
        if (!distrito->Region.isEmpty()) panel.PonTextoPanel(CajaPanel::Area, distrito->Region);
        latitud = distrito->Latitud, longitud = distrito->Longitud, continente = distrito->Continente;
        waz = distrito->Waz, itu = distrito->Itu;
    } else {
        panel.PonTextoPanel(CajaPanel::Area, QString());
        latitud = pais->Latitud, longitud = pais->Longitud, continente = pais->Continente;
        waz = pais->Waz, itu = pais->Itu;
    }
    panel.PonTextoPanel(CajaPanel::Latitud, latitud);
    panel.PonTextoPanel(CajaPanel::Longitud, longitud);
    panel.PonTextoPanel(CajaPanel::Continente, continente);
    panel.PonTextoPanel(CajaPanel::Waz, waz);
    panel.PonTextoPanel(CajaPanel::Itu, itu);
    if (panel.NombreFormulario() != kFBase) {
        // Replaces a district name already written to Area.
        if (pais->PaisSinBureau) panel.PonTextoPanel(CajaPanel::Area, QStringLiteral("País SIN Bureau"));
        // Called with false too, so the red of an earlier country does not remain.
        panel.PonAreaEnRojo(pais->PaisSinBureau);
    }
    // A place without a position, or no own position, gives nothing to measure.
    if (longitudPropia == kSinPosicion || latitudPropia == kSinPosicion) return;
    float lonPais = 0.0f, latPais = 0.0f;
    // Uses the texts chosen above, so a matched district is measured from its own position.
    if (!geo::ConviertePosicionTexto(latitud, longitud, lonPais, latPais)) return;
    float km = 0.0f, rumbo = 0.0f;
    geo::CalculaDistanciaRumbo(longitudPropia, latitudPropia, lonPais, latPais, km, rumbo);
    // The cast drops the fraction: 1234.9 km shows as 1234.
    panel.PonTextoPanel(CajaPanel::DistanciaPais, QString::number(qint64(km)));
    panel.PonTextoPanel(CajaPanel::RumboPais, TextoRumbos(rumbo));
}

}  // namespace bv::paises
