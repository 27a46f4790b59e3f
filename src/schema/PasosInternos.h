#pragma once

// Small pieces shared by the step files; not part of the schema library's
// interface.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/db/Database.h"
#include "schema/Pasos.h"

namespace bv::schema::interno {

inline QString Nombre(const char* texto) {
    return QString::fromUtf8(texto);
}

// Fields `prefijo`desde .. `prefijo`hasta of one type ("ModoUsuario", 5, 10).
QVector<db::FieldDef> Serie(const QString& prefijo, int desde, int hasta, db::FieldType tipo, int tamano = 0);

// In one transaction of `base`: appends the fields of `campos` that `tabla`
// lacks and writes, into the first row when there is one, the value of
// `valores` of each field just appended. Returns the names appended.
QStringList AnadeConValores(db::Database& base, const QString& tabla, const QVector<db::FieldDef>& campos,
                            const QHash<QString, QVariant>& valores = {});

// The same, opening and closing `nombreBase` around it.
QStringList AnadeConValores(const QString& nombreBase, bool conReintento, const QString& tabla,
                            const QVector<db::FieldDef>& campos,
                            const QHash<QString, QVariant>& valores = {});

// Creates `tabla` with `campos` when no table of exactly that name exists.
// Returns whether it created it.
bool CreaTablaSiFalta(db::Database& base, const QString& tabla, const QVector<db::FieldDef>& campos);

}  // namespace bv::schema::interno
