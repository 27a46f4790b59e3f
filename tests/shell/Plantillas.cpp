#include "Plantillas.h"

#include <QDir>

#include "platform/db/Database.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace bv::shelltest {

using namespace bv::db;

namespace {

std::shared_ptr<Database> baseMarcada(const QString& ruta, const QString& marca) {
    auto base = Database::create(ruta);
    TableDef tabla{QStringLiteral("Marca"), {FieldDef::text(QStringLiteral("Origen"), 50)}, {}};
    base->createTable(tabla);
    base->execute(QStringLiteral("INSERT INTO Marca (Origen) VALUES (?)"), {marca});
    return base;
}

}  // namespace

QString PlantillasGeneradas() {
    return test::plantillasGeneradas();
}

void CreaBaseMarcada(const QString& ruta, const QString& marca) {
    baseMarcada(ruta, marca)->close();
}

void CreaPlantillas(const QString& carpeta, const QString& indicativoEstacion) {
    const QDir dir(carpeta);
    auto vortana = baseMarcada(dir.filePath(QStringLiteral("Vortana.Mdb")), QStringLiteral("Vortana"));
    TableDef estacion{
        QStringLiteral("EstacionBase"),
        {FieldDef::text(QStringLiteral("Indicativo"), 24), FieldDef::text(QStringLiteral("QraLocator"), 6),
         FieldDef::text(QStringLiteral("Dxcc"), 10),
         FieldDef::of(QStringLiteral("HoraUtc"), FieldType::Integer),
         FieldDef::of(QStringLiteral("Minutos"), FieldType::Integer)},
        {}};
    vortana->createTable(estacion);
    if (!indicativoEstacion.isEmpty())
        vortana->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo) VALUES (?)"),
                         {indicativoEstacion});
    TableDef control{
        QStringLiteral("Control"), {FieldDef::of(QStringLiteral("UltimaQsl"), FieldType::Integer)}, {}};
    vortana->createTable(control);
    vortana->execute(QStringLiteral("INSERT INTO Control (UltimaQsl) VALUES (1205)"));
    vortana->close();
    CreaBaseMarcada(dir.filePath(QStringLiteral("Terbalo.Mdb")), QStringLiteral("Terbalo"));
    CreaBaseMarcada(dir.filePath(QStringLiteral("Zudevivo.Mdb")), QStringLiteral("Zudevivo"));
    CreaBaseMarcada(dir.filePath(QStringLiteral("Concurso.Mdb")), QStringLiteral("Concurso"));
    CreaPlantillasNuevoLibro(carpeta);
}

void CreaPlantillasNuevoLibro(const QString& carpeta) {
    for (const auto& base : bv::schema::BasesDistribuidas())
        CreaBaseMarcada(QDir(carpeta).filePath(QString::fromLatin1(base.plantilla)),
                        QString::fromLatin1(base.plantilla));
}

void CreaIndice(const QString& carpeta, bool conFila, const QString& clave) {
    auto indice = Database::create(QDir(carpeta).filePath(QStringLiteral("LibrosRidedir.mdb")));
    indice->createTable(
        {QStringLiteral("LibroActual"), {FieldDef::text(QStringLiteral("LibroActual"), 24)}, {}});
    if (conFila) indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES (?)"), {clave});
    indice->close();
}

QString MarcaDe(const QString& ruta) {
    try {
        auto base = Database::open(ruta, Database::Mode::ReadOnly);
        const QString marca = base->scalar(QStringLiteral("SELECT Origen FROM Marca")).toString();
        base->close();
        return marca;
    } catch (const DbError&) {
        return {};
    }
}

}  // namespace bv::shelltest
