#pragma once

// The small look-ups of the named-contest rules: the countries of the
// south-east Asian contest, the call-area patterns of the Russian one, the
// European Union countries, and the prefix of a callsign as the countries
// table keys it.

#include <QString>
#include <array>

namespace bv::paises {
class IndicePaises;
}

namespace bv::concursos {

// The contest settings (Brivante.ini) of the named-contest rules, empty by
// default: the special station of the Tàrrega VHF contest, and the club
// station and member callsigns (separated by commas) of the anniversary
// contest.
inline constexpr const char* AjusteEstacionEspecialTarrega = "EstacionEspecialTarrega";
inline constexpr const char* AjusteEstacionClubAniversario = "EstacionClubAniversario";
inline constexpr const char* AjusteSociosClubAniversario = "SociosClubAniversario";

// True when the country prefix is one of the contest's Asian and Pacific
// countries.
bool EsPrefijoAsiatico(const QString& prefijo);

// The call-area patterns, in the order they are tried ("*1N*" ...).
const std::array<const char*, 32>& PatronesIndicativoEspecial();

// The first call-area pattern the callsign matches, into `patron`; false
// (and `patron` as it was) when none does.
bool EsIndicativoEspecial(const QString& indicativo, QString& patron);

// The window's table of European Union country prefixes; its last three
// entries stay empty.
using TablaPrefijosUnionEuropea = std::array<QString, 51>;
void CargaPrefijosUnionEuropea(TablaPrefijosUnionEuropea& tabla);
// An empty prefix is no country of the table, whatever its empty entries.
bool EsPaisUnionEuropea(const TablaPrefijosUnionEuropea& tabla, const QString& prefijo);

// The longest leading part of the base callsign that is a key of the
// countries' prefix table, as that row writes it; without one, the base
// callsign's first character ("" for an empty callsign).
void ObtienePrefijoIndicativo(const paises::IndicePaises* paises, const QString& indicativo,
                              QString& prefijo);

}  // namespace bv::concursos
