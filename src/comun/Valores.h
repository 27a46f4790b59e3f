#pragma once

// Shared value helpers: blank and numeric checks, decimal numbers written with
// "," or ".", bands from frequencies, date texts and display forms of record
// values. Several of them rewrite the text they are given. The checks that
// answer with a message box are in comun/avisos.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace bv::db {
class Recordset;
struct FieldDef;
struct TableDef;
}  // namespace bv::db

namespace bv::comun {

// True for an empty text or one of spaces only (then set to "").
bool EstaEnBlanco(QString& texto);

// A decimal number with "," or "." as the decimal separator, at most six
// decimals, independent of the system locale. With both separators in the
// text the last one is the decimal separator and the others group thousands
// ("1.234,5" and "1,234.5" are 1234.5). Empty or "-" gives 0. False (and 0)
// when the text is no number.
bool ConvierteTextoEnNumero(const QString& texto, float& numero);
// The same in double precision.
bool ConvierteTextoEnDoble(const QString& texto, double& numero);
// True when the text is a number as ConvierteTextoEnNumero reads it.
bool EsNumero(const QString& texto);

// Replaces a frequency in kHz by its band in MHz ("7050" -> "7", "1840" -> "1.8").
void ObtieneBandaDeFrecuencia(QString& texto);

// A day-month-year date ("5/7/2024", "05-07-24", "5.7.2024") or year-month-day
// ("2024-07-05"); invalid when the text is no date.
QDate LeeFecha(const QString& texto);
bool NormalizaFecha(QString& texto);
bool SeparaFecha(QString& texto, const QString& separador);
void QuitaSaltosLinea(QString& texto);

// Position of the field named exactly `nombre` among the first `cuenta` fields.
bool BuscaCampoPorNombre(const db::Recordset& registros, const QString& nombre, int cuenta, int& indice);
// Display form of each value by the type of its field: Integer and Long without
// leading zeros (0 shows empty), Date as dd-mm-yyyy, the others unchanged.
void FormateaValoresCampos(const db::TableDef& definicion, QVector<QVariant>& valores);

// The station directory's one rule for a card value, for every writer of
// it: an empty value of a text field is the zero-length text, never Null (a
// Null already stored reads as empty); any other field takes Null for it.
QVariant ValorFicha(const QString& texto, const db::FieldDef& campo);

}  // namespace bv::comun
