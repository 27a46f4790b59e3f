#pragma once

// Query by example on the logbook and station windows: the shared builder
// with the QSO record's date check, from the value array the window filled
// from its boxes.

#include "comun/avisos/ConsultaFiltro.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::qso {

// Slot k of `valores` is the filter of field k of `definicion`.
bool ConstruyeConsultaFiltro(const db::TableDef& definicion, const ValoresQso& valores,
                             comun::ConsultaFiltro& consulta, int& campoErroneo);

}  // namespace bv::qso
