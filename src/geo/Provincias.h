#pragma once

// The 52 Spanish provinces by name and number, and the locator of each
// capital. The number ("01" to "52") is the key of the municipalities
// database; the capital stands for a station of the province when nothing
// better is known.

#include <QString>
#include <QStringList>

namespace bv::geo {

inline constexpr int kNumeroProvincias = 52;

// Entry n (1 to 52): "-ALAVA-ARABA-", a hyphen, the name, a hyphen, and for
// some provinces a second name and one more hyphen. "" outside the range.
QString NombresProvincias(int numero);
// The 6-character locator of the capital of province n; "" outside the range.
QString LocatorsProvincias(int numero);
// The first name of entry n: the text between its first and second hyphen.
QString PrimerNombreProvincia(int numero);

// The two-digit number of the first entry that holds "-" + name + "-". The
// name is read as a pattern ("?" one character, "*" any run, "#" a digit,
// "[...]" one of a set), exactly and with case. False, with `numero` as it
// was, when no entry matches.
bool ObtieneNumeroProvincia(const QString& nombre, QString& numero);
// The same rule over another table of entries of that form (entry n at
// index n - 1).
bool ObtieneNumeroProvincia(const QStringList& nombres, const QString& nombre, QString& numero);
// The capital's locator of the province named; false, with `locator` as it
// was, when the name is not a province.
bool ObtieneLocatorProvincia(const QString& nombre, QString& locator);

// ADIF's subdivision code of a Spanish province ("M" for Madrid, "C" for La
// Coruna, "GC" for Las Palmas), from any of its names in any case, accents
// or none; "" when the name is not a province.
QString CodigoAdifProvincia(const QString& nombre);
// The other way: the first name of the province of an ADIF code ("M" gives
// "MADRID"); "" for a code that is none.
QString ProvinciaDeCodigoAdif(const QString& codigo);

// Whether `texto` matches the pattern as a whole (the pattern language above).
bool CoincidePatron(const QString& texto, const QString& patron);

}  // namespace bv::geo
