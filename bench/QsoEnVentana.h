#pragma once

// The boxes of a QSO as a QSO window fills them (number, base, date, time,
// callsign, band, own callsign), its country panel and its station card's
// callsign, for the benchmarks that save through the central save.

#include "LibroPrueba.h"
#include "VentanaQsoPrueba.h"

namespace bv::bench {

inline void RellenaQso(test::LibroPrueba& libro, test::VentanaQsoPrueba& v, qint64 numero, const QString& indicativo) {
    v.PonTextoCaja(0, QString::number(numero));
    v.PonTextoCaja(1, QStringLiteral("FIJA"));
    v.PonTextoCaja(2, QStringLiteral("05-03-2024"));
    v.PonTextoCaja(3, QStringLiteral("1230"));
    v.PonTextoCaja(4, indicativo);
    v.PonTextoCaja(9, QStringLiteral("14"));
    v.PonTextoCaja(38, QStringLiteral("EA4ZZZ"));
    libro.paises.BuscaPaisIndicativo(indicativo);
    const paises::PaisDxcc* p = libro.paises.PaisEncontrado ? libro.paises.TablaDxcc() : nullptr;
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Prefijo, p ? p->Dxcc : QString());
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Continente, p ? p->Continente : QString());
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Waz, p ? p->Waz : QString());
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Itu, p ? p->Itu : QString());
    v.PonTextoEstacion(0, indicativo);
}

}  // namespace bv::bench
