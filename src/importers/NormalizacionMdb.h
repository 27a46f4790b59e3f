#pragma once

// The database importers' routines on a source record's values: callsigns
// split at their slash and joined again (the country is the logbook's own
// resolution, paises::EstadoPaises, with the QSO's date), dates
// in the forms source logs use, and band and mode texts in the logbook's
// labels, with the operator's answers kept for the whole run.

#include <QString>
#include <QStringList>
#include <functional>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::importadores {

// The importer that runs the routines: the other-program importer cuts a
// kHz band value only from five characters on and takes no second mode list.
enum class VarianteMdb { Sarmex, Pelmex };

// "QA1BCD/P" -> "QA1BCD" and "/P"; "QB8/QA1BCD" -> "QA1BCD" and "QB8/"
// (at most three characters before the first slash make a prefix). The
// other-program importer takes a long part after the slash as the callsign:
// "QA1BCD/QB8CD" -> "QB8CD" and "QA1BCD/".
void SeparaBarraOrigen(QString& indicativo, QString& barra, VarianteMdb variante = VarianteMdb::Sarmex);
// The other way: "P/" is written "/P" (also M, MM, MA, QRP); a part that
// begins with "/" goes after the callsign, any other before it.
void UneBarraOrigen(QString& indicativo, QString& barra);

// True when the value is or has been made a date: as it stands, split at
// "-", "/", "\" or " " and put back day first, or eight or six digits year
// first (not in the other-program importer). The value changes only when
// true.
bool NormalizaFechaOrigen(QString& valor, VarianteMdb variante = VarianteMdb::Sarmex);

// The labels of the logbook's `Banda` row: bands at fields 0..13, the modes
// asked about at 14..25, the further modes taken as they stand at 30..35.
struct FilaBandas {
    QStringList bandas;
    QStringList modos;
    QStringList otrosModos;
};
// Opens the row afresh (nothing is written to it); empty lists without it.
FilaBandas AbreFilaBandas(db::Database& libro);

// The operator's answers of the run: position k holds the source text last
// equated with band label k or mode label k.
struct RespuestasMdb {
    QString banda[15];
    QString modo[12];
};
RespuestasMdb& Respuestas();

// The question about a text: the chosen line of the list, or -1.
using PreguntaMdb = std::function<int(const QString& texto)>;

// A source band value as one of the logbook's band labels (a band label, a
// metres form, MHz with a point or a comma, kHz), else an earlier answer,
// else the question; the value unchanged when nothing resolves it. An empty
// value stays empty and is not asked about.
void NormalizaBandaMdb(QString& valor, const FilaBandas& fila, RespuestasMdb& respuestas,
                       const PreguntaMdb& pregunta, VarianteMdb variante = VarianteMdb::Sarmex);
// A source mode as a mode label (upper case), else an earlier answer, else
// the question; unchanged (not upper-cased) when nothing resolves it. An
// empty value stays empty.
void NormalizaModoOrigen(QString& valor, const FilaBandas& fila, RespuestasMdb& respuestas,
                         const PreguntaMdb& pregunta, VarianteMdb variante = VarianteMdb::Sarmex);

}  // namespace bv::importadores
