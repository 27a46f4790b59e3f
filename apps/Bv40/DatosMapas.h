#pragma once

// The correspondent's part of what an entry window hands to the maps, the
// same in the stations, nets, logbook and contest fillings.

#include "shell/FichaEstacion.h"

namespace bv::bv40 {

template <class Datos>
shell::DatosMapa CorresponsalDelMapa(const Datos& d) {
    shell::DatosMapa datos;
    datos.IndicativoCorresponsalMapa = d.IndicativoCorresponsal;
    datos.LocatorEstacionMapa = d.LocatorEstacion;
    datos.LocatorQsoMapa = d.LocatorQso;
    datos.ProvinciaEstacionMapa = d.ProvinciaEstacion;
    datos.ProvinciaQsoMapa = d.ProvinciaQso;
    datos.LatitudPaisMapa = d.LatitudPais;
    datos.LongitudPaisMapa = d.LongitudPais;
    return datos;
}

}  // namespace bv::bv40
