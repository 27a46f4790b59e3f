#pragma once

// Query by example: in a query state the operator types conditions into the
// boxes that otherwise hold a record, one filter text per field, and the
// window asks for the statement that selects the matching rows. The logbook,
// stations and countries query forms use this one builder.
//
// A filter text is read from its left end: ">" greater, "<>" different, "<"
// less, "=" equal, then the value; a value with "*" at an end is a LIKE
// pattern on a Text field ("*" any run of characters) and loses those stars
// on any other; two values joined by "|" give a range, both ends included.
// Field names and operators come from the table definition; every value is a
// bound parameter, so no filter text can change the statement's shape.

#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

#include "platform/db/Database.h"

namespace bv::comun {

// The statement with "?" for each value, and the values in their order
// (Null for an empty value, a date as a date, a number as a number).
struct ConsultaFiltro {
    QString Sentencia;
    QVariantList Valores;
};

// The comparison at the start of `filtro` (" = ", " > ", " < ", " <> " or
// " LIKE "), removed from it. False when the field takes no part: a filter
// without operator that is blank (it is then emptied).
bool ObtieneOperadorFiltro(QString& filtro, db::FieldType tipo, QString& operador);

// The date check of the calling form: normalises the value to dd-mm-yyyy (a
// blank one passes) or shows its message and refuses it.
using VerificaFechaFiltro = std::function<bool(QString&)>;

// Filter k belongs to field k of the definition. True with the statement
// (all columns of the table, one condition per filter, joined by " And ");
// false with `campoErroneo` on the first field whose number or date the
// check refused (the check shows its own message), or whose range has a
// blank half. On success `campoErroneo` is the number of fields. A date
// filter is taken as typed when no date check is given.
bool ConstruyeConsultaFiltro(const db::TableDef& definicion, const QVector<QString>& filtros,
                             ConsultaFiltro& consulta, int& campoErroneo,
                             const VerificaFechaFiltro& verificaFecha = {});

}  // namespace bv::comun
