#include "schema/Apoyo.h"

#include <algorithm>

#include "schema/Plantillas.h"

namespace bv::test::esquema {

QString CarpetaDatos() {
    return QStringLiteral(BV_DATA_DIR);
}

QString FicheroPaises() {
    return QStringLiteral(BV_CTY_CSV);
}

const QString& PlantillasGeneradas() {
    // The build makes them with the same generator from the same files; a
    // generation per test program cost each one about two seconds. These are
    // the generator's own, before the build gives them the start-up steps.
    static const QString ruta = QStringLiteral(BV_PLANTILLAS_GENERADAS);
    return ruta;
}

std::shared_ptr<db::Database> CreaBase(const QString& ruta, const QVector<db::TableDef>& tablas) {
    auto base = db::Database::create(ruta);
    for (const db::TableDef& tabla : tablas) base->createTable(tabla);
    return base;
}

namespace {

QString Texto(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QStringLiteral("<Null>");
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(valor.typeName()), valor.toString());
}

}  // namespace

QStringList VuelcaBase(const QString& ruta) {
    auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    QStringList volcado;
    QStringList tablas = base->tableNames();
    for (const QString& tabla : tablas) {
        const db::TableDef def = base->tableDef(tabla);
        volcado << QStringLiteral("tabla %1").arg(def.name);
        for (const db::FieldDef& f : def.fields) {
            volcado << QStringLiteral("  %1 %2 %3 cero=%4 req=%5")
                           .arg(f.name)
                           .arg(static_cast<int>(f.type))
                           .arg(f.size)
                           .arg(f.allowZeroLength)
                           .arg(f.required);
        }
        for (const db::IndexDef& i : def.indexes) {
            volcado << QStringLiteral("  indice %1 (%2) p=%3 u=%4")
                           .arg(i.name, i.fields.join(u','))
                           .arg(i.primary)
                           .arg(i.unique);
        }
        auto filas = base->openRecordset(tabla, db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            QStringList valores;
            for (int c = 0; c < filas->fieldCount(); ++c) valores << Texto(filas->value(c));
            volcado << QStringLiteral("  fila ") + valores.join(u'|');
        }
    }
    base->close();
    return volcado;
}

}  // namespace bv::test::esquema
