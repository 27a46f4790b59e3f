#pragma once

// A callsign as typed may carry a portable part: a suffix after a slash
// ("/P", "/QRP", "/7"), a foreign prefix before it ("F/"), or both. The
// logbook keeps the base callsign and the portable part apart (`Indicativo`
// and `Barra`) and joins them for display. Comparisons are exact; callers
// pass callsigns in upper case.

#include <QString>

namespace bv::paises {

// Splits `indicativo` in place into the base callsign; `barra` receives the
// portable part ("" when there is none).
void SeparaIndicativoBarra(QString& indicativo, QString& barra);

// Joins `barra` to the base callsign held in `indicativo`, in place.
void UneIndicativoBarra(QString& indicativo, const QString& barra);

// The importers' join: a portable part that reads "P/", "M/", "MM/", "MA/"
// or "QRP/" becomes "/P" ... "/QRP" (in `barra` too); then the part goes after
// the callsign when it begins with "/", before it otherwise; an empty part
// leaves the callsign.
void ComponeIndicativoBarra(QString& indicativo, QString& barra);

// Puts a callsign with a slash into its usual order, in place.
void NormalizaIndicativoBarra(QString& indicativo);

// Replaces a situation name ("Portable", "QRP Móvil", ...) by its suffix;
// any other value is left as it is.
void ConvierteTipoEstacionEnBarra(QString& situacion);

// True for the texts after the first slash that are suffixes by themselves.
bool EsSufijoConocido(const QString& texto);

}  // namespace bv::paises
