#pragma once

// The awards program's own tables of the 52 Spanish provinces: names with
// their second name, the capital's locator and the call district. They
// differ from the maps subsystem's on purpose (other second names, province
// 38 named TENERIFE), as the awards' rules were written for these.

#include <QString>

#include "awards/nucleo/Diplomas.h"

namespace bv::diplomas {

// NombreProvincia ("-ALAVA-ARABA-", "-ALBACETE-") and LocatorProvincia.
void CargaTablaProvincias(ProgramaDiplomas& e);
// DistritoProvincia, "EA1" to "EA9".
void CargaTablaDistritos(ProgramaDiplomas& e);

// The two-digit number of the first entry of NombreProvincia that holds
// "-" + name + "-" (the maps subsystem's matching rule); false when none does.
bool ObtieneNumeroProvincia(const ProgramaDiplomas& e, const QString& nombre, QString& numero);

}  // namespace bv::diplomas
