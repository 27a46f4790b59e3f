#pragma once

// The contest-name rules of the contest logging window, kept whole as data:
// which contests count their sent serials per band or per mode, their
// default list format, the header of the letters columns and the contests
// that take the received exchange as one control. Names compare exactly
// and case-sensitively; a pattern's "*" stands for any text.

#include <QString>
#include <QStringList>
#include <vector>

namespace bv::concursos {

// `Like` with "*" only: case-sensitive, the whole text.
bool CumplePatron(const QString& texto, const QString& patron);

struct NombreValor {
    const char* nombre;
    const char* valor;
};

namespace TablasLogConcurso {

// Contests whose sent serials restart per band: the fixed names, and the two
// whose names carry a callsign, read from the settings
// (comun::AjusteConcursoRegionalPorBanda, AjusteConcursoMemorialPorBanda).
const QStringList& NumeralPorBandaFijos();
QStringList NumeralPorBanda();
const QStringList& NumeralPorModo();
// Default list format by name: the index of its Formato option.
struct FormatoPorNombre {
    const char* nombre;
    int formato;
};
const std::vector<FormatoPorNombre>& FormatosPorNombre();
// The header of the letters columns when no locator is exchanged.
const std::vector<NombreValor>& CabecerasLiteral();
QString CabeceraLiteral(const QString& concurso);
// ConControlRecibido by name: exact names and patterns; the exception wins.
const QStringList& ControlRecibidoNombres();
const QStringList& ControlRecibidoPatrones();
inline constexpr const char* kSinControlRecibido = "RSGB-IOTA";

// Captions of the band and mode buttons before the logbook's band row
// names the user ones.
QString TituloBandaInicial(int boton);
QString TituloModoInicial(int boton);

}  // namespace TablasLogConcurso

}  // namespace bv::concursos
