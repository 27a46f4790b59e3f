/*
 * Builds the countries database for the tests, either table by table in a new file or as a copy of
 * the template, and fills it one row at a time. The Database returned by CreaBasePaisesVacia is
 * what the three Anade functions take. Their inserts name only some of the columns, so a test that
 * reads another one finds whatever the engine leaves there.
 */
#include "BasePaisesPrueba.h"

#include <QDir>
#include <QFile>

#include "schema/Plantillas.h"

namespace bv::test {

using db::FieldDef;
using db::FieldType;

std::shared_ptr<db::Database> CreaBasePaisesVacia(const QString& ruta) {
    auto base = db::Database::create(ruta);
    db::TableDef dxcc{QStringLiteral("Dxcc"), {}, {}};
    for (const char* campo : {"Dxcc", "Pais", "Latitud", "Longitud", "Waz", "Itu", "Continente"})
        dxcc.fields.append(FieldDef::text(QLatin1String(campo), 50));
    // 14 bands by 3 classes give 42 one-character columns, from Banda1Cw to Banda14Datos.
    for (int banda = 1; banda <= 14; ++banda)
        for (const char* clase : {"Cw", "Fonia", "Datos"})
            dxcc.fields.append(
                FieldDef::text(QStringLiteral("Banda%1%2").arg(banda).arg(QLatin1String(clase)), 1));
    dxcc.fields.append(FieldDef::text(QStringLiteral("Usuario"), 1));
    dxcc.fields.append(FieldDef::of(QStringLiteral("NumeroDxcc"), FieldType::Integer));
    dxcc.fields.append(FieldDef::of(QStringLiteral("PaisSinBureau"), FieldType::Boolean));
    dxcc.indexes.append({QStringLiteral("ClaveDxcc"), {QStringLiteral("Dxcc")}, false, true});
    base->createTable(dxcc);

    db::TableDef prefijos{
        QStringLiteral("Prefijos"),
        {FieldDef::text(QStringLiteral("Prefijo"), 16), FieldDef::text(QStringLiteral("Dxcc"), 16)},
        {{QStringLiteral("ClavePrefijo"), {QStringLiteral("Prefijo")}, false, true}}};
    base->createTable(prefijos);

    // No index is declared here, unlike the two tables above.
    db::TableDef regiones{QStringLiteral("Regiones"), {}, {}};
    for (const char* campo : {"Prefijo", "Dxcc", "Region", "Latitud", "Longitud", "Waz", "Itu", "Continente"})
        regiones.fields.append(FieldDef::text(QLatin1String(campo), 50));
    base->createTable(regiones);
    return base;
}

QString CopiaPlantillaPaises(const QString& ruta) {
    const QString plantilla = QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvPXX02"));
    // QFile::copy does not overwrite, so a file already at `ruta` also gives the empty result; use
    // a fresh path.
    if (!QFile::exists(plantilla) || !QFile::copy(plantilla, ruta)) return {};
    // The copy inherits the template's permissions; without this a read-only template would give a
    // database that refuses the rows a test adds.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return ruta;
}

void AnadePais(db::Database& base, const QString& clave, const QString& nombre, const QString& waz,
               const QString& continente, const QVariant& numero) {
    base.execute(
        QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Waz, Continente, NumeroDxcc) VALUES (?, ?, ?, ?, ?)"),
        {clave, nombre, waz, continente, numero});
}

void AnadePrefijo(db::Database& base, const QString& prefijo, const QString& clave) {
    base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {prefijo, clave});
}

// `patron` is stored in the Prefijo column just as it is given, with no check that `clave` exists
// in Dxcc.
void AnadeRegion(db::Database& base, const QString& patron, const QString& clave, const QString& region,
                 const QString& waz) {
    base.execute(QStringLiteral("INSERT INTO Regiones (Prefijo, Dxcc, Region, Waz) VALUES (?, ?, ?, ?)"),
                 {patron, clave, region, waz});
}

}  // namespace bv::test
