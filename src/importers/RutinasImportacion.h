#pragma once

// The small routines of the log importers that turn the texts read from a
// file into the forms the logbook stores. They follow the importers' rules,
// not the main program's: a date is read day first, a number takes "," or
// "." as its decimal sign (comun::LeeFecha, comun::EsNumero). The country of
// an imported QSO is the logbook's own resolution (paises::IndicePaises).

#include <QString>

namespace bv::importadores {

// A time text as "hh:mm": the first one or two digits are the hours, the
// next run of digits the minutes (cut to two); a text that starts with three
// digits is h mm ("930" gives "09:30"). Empty, or without digits, gives
// "00:00". No range check.
void ConvierteHoraImportada(QString& hora);

// The two importers differ in what they do with a text that their fixed
// positions cut wrongly: the text importer still takes it when it is a date
// as it stands ("5/7/2003"); the ADIF importer refuses it and keeps the
// rearranged text.
enum class VarianteFecha { Texto, Adif };

// A date text as "dd-mm-yyyy". The text is read at fixed positions: two
// characters of day, an optional "/" or "-", two of month, an optional
// separator and up to four of year, and that rearranged text must be a date.
// True for an empty text (left empty) and for a date; false otherwise, with
// the text as the variant leaves it.
bool ConvierteFechaImportada(QString& fecha, VarianteFecha variante);

// True when the value stands as a number: empty (which becomes "0"), "-", or
// digits with an optional sign, one decimal sign "," or "." and blanks
// around.
bool VerificaNumeroImportado(QString& valor);

// Splits a callsign at its first "/" into the base callsign and the portable
// part: the left part is a prefix ("EA8/") when the right part is longer than
// three characters or the left part at most three long, otherwise the right
// part is a suffix ("/P"). Without "/" the callsign stays and the part is
// empty.
void SeparaBarraImportada(QString& indicativo, QString& barra);

// Outside text quoted in a message or a dialog: at most 200 characters,
// control and format characters, separators and broken surrogates as blanks.
QString TextoCitado(const QString& texto);

}  // namespace bv::importadores
