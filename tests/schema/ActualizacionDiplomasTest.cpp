// The awards database brought to the shipped template: small awards
// databases and templates written here as real files.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "platform/db/Database.h"
#include "schema/ActualizacionDiplomas.h"
#include "support/TempFolder.h"

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::schema::ActualizaBaseDiplomas;

namespace {

FieldDef T(const char* n, int largo = 40) {
    return FieldDef::text(QString::fromLatin1(n), largo);
}
FieldDef L(const char* n) {
    return FieldDef::of(QString::fromLatin1(n), FieldType::Long);
}

struct Tabla {
    QString nombre;
    QVector<FieldDef> campos;
    QVector<QVariantList> filas;
};

void Escribe(const QString& ruta, const QVector<Tabla>& tablas) {
    auto base = Database::create(ruta);
    for (const Tabla& t : tablas) {
        base->createTable({t.nombre, t.campos, {}});
        for (const QVariantList& f : t.filas) {
            QStringList marcas;
            for (int i = 0; i < f.size(); ++i) marcas << QStringLiteral("?");
            QStringList nombres;
            for (int i = 0; i < f.size(); ++i) nombres << QLatin1Char('"') + t.campos[i].name + QLatin1Char('"');
            base->execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                              .arg(t.nombre, nombres.join(','), marcas.join(',')),
                          f);
        }
    }
    base->close();
}

QVector<QVariantList> Provincias(int diploma, int desde, int cuantas) {
    QVector<QVariantList> f;
    for (int i = 0; i < cuantas; ++i) f << QVariantList{diploma, QStringLiteral("P%1").arg(desde + i), QString()};
    return f;
}

QStringList Columna(const QString& ruta, const QString& sql) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    auto rs = base->openRecordset(sql, bv::db::RecordsetType::Snapshot);
    QStringList out;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList fila;
        for (int i = 0; i < rs->fieldCount(); ++i) fila << (rs->value(i).isNull() ? "<null>" : rs->value(i).toString());
        out << fila.join('|');
    }
    return out;
}

QByteArray Huella(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class ActualizacionDiplomas : public ::testing::Test {
protected:
    void SetUp() override {
        rutas = {carpeta.file("DiplomasDeEA4XYZ.Mdb"), carpeta.file("ActDiplo.Mdb"), carpeta.file("Zudevivo.Bak")};
        // The template: a field added to Diploma, a table of its own, award 26 with 3 provinces.
        QVector<QVariantList> prov26 = Provincias(26, 0, 3);
        Escribe(rutas.plantilla,
                {{"AdmDiplomas", {T("Version")}, {{"2.0"}}},
                 {"Diploma", {L("NumeroDiploma"), T("Diploma"), T("Nuevo")}, {{1, "PLANTILLA", "x"}}},
                 {"ProvValidas", {L("NumeroDiploma"), T("Provincia"), T("Alias")}, prov26},
                 {"SoloPlantilla", {T("A")}, {{"propia"}}}});
    }
    void Viejo(const QVector<QVariantList>& provincias) {
        Escribe(rutas.diplomas,
                {{"AdmDiplomas", {T("Version")}, {{"1.0"}}},
                 {"Diploma", {L("NumeroDiploma"), T("Diploma")},
                  {{1, "EAPAÑA DE LOS CASTILLOS"}, {2, "eapaña Faros"}, {3, "OTRO EAPAÑA"}}},
                 {"ProvValidas", {L("NumeroDiploma"), T("Provincia"), T("Alias")}, provincias}});
    }

    bv::test::TempFolder carpeta;
    bv::schema::RutasActualizacionDiplomas rutas;
};

TEST_F(ActualizacionDiplomas, FilasPorPosicionYCorrecciones) {
    QVector<QVariantList> prov{{7, "GUIPUZCUA", "G"}, {7, "LAS PALMAS", "LP"}};
    prov += Provincias(26, 0, 3 + 52);  // an old list 52 rows longer than the template's
    Viejo(prov);
    Escribe(rutas.copia, {{"Vieja", {T("A")}, {}}});
    const QByteArray plantilla = Huella(rutas.plantilla);

    EXPECT_EQ(ActualizaBaseDiplomas(rutas, "2.0"), "");
    EXPECT_EQ(Huella(rutas.plantilla), plantilla);
    // The earlier backup is replaced by a snapshot of the old database.
    EXPECT_EQ(Columna(rutas.copia, "SELECT Version FROM AdmDiplomas"), QStringList{"1.0"});
    EXPECT_EQ(Columna(rutas.copia, "SELECT count(*) FROM ProvValidas"), QStringList{"57"});
    EXPECT_FALSE(QFile::exists(rutas.diplomas + ".Act"));
    EXPECT_EQ(Columna(rutas.diplomas, "SELECT Version FROM AdmDiplomas"), QStringList{"2.0"});
    EXPECT_EQ(Columna(rutas.diplomas, "SELECT NumeroDiploma, Diploma, Nuevo FROM Diploma"),
              (QStringList{"1|ESPAÑA DE LOS CASTILLOS|<null>", "2|eSpaña Faros|<null>", "3|OTRO EAPAÑA|<null>"}));
    EXPECT_EQ(Columna(rutas.diplomas, "SELECT A FROM SoloPlantilla"), QStringList{"propia"});
    EXPECT_EQ(Columna(rutas.diplomas, "SELECT Provincia, Alias FROM ProvValidas WHERE NumeroDiploma = 7"),
              (QStringList{"GUIPUZCOA|G", "LAS PALMAS|GRAN CANARIA"}));
    EXPECT_EQ(Columna(rutas.diplomas, "SELECT Provincia FROM ProvValidas WHERE NumeroDiploma = 26"),
              (QStringList{"P0", "P1", "P2"}));
}

TEST_F(ActualizacionDiplomas, Diploma26SinSobranteNoSeCorta) {
    Viejo(Provincias(26, 0, 3 + 51));
    EXPECT_EQ(ActualizaBaseDiplomas(rutas, "2.0"), "");
    EXPECT_EQ(Columna(rutas.diplomas, "SELECT count(*) FROM ProvValidas WHERE NumeroDiploma = 26"),
              QStringList{"54"});
}

TEST_F(ActualizacionDiplomas, DosLibrosSeguidosNoSeMezclan) {
    Viejo(Provincias(5, 0, 2));
    EXPECT_EQ(ActualizaBaseDiplomas(rutas, "2.0"), "");
    const QString otro = carpeta.file("DiplomasDeEA4ZZZ.Mdb");
    Escribe(otro, {{"AdmDiplomas", {T("Version")}, {{"1.5"}}}, {"Diploma", {L("NumeroDiploma"), T("Diploma")}, {}}});
    auto segundas = rutas;
    segundas.diplomas = otro;
    EXPECT_EQ(ActualizaBaseDiplomas(segundas, "2.0"), "");
    // The second logbook lacks ProvValidas: it gets the template's, not the first logbook's.
    EXPECT_EQ(Columna(otro, "SELECT Provincia FROM ProvValidas"), (QStringList{"P0", "P1", "P2"}));
    EXPECT_TRUE(Columna(otro, "SELECT * FROM Diploma").isEmpty());
    EXPECT_EQ(Columna(rutas.copia, "SELECT Version FROM AdmDiplomas"), QStringList{"1.5"});
}

TEST_F(ActualizacionDiplomas, UnFalloDejaLaBaseComoEstaba) {
    struct Caso {
        const char* que;
        QVector<Tabla> viejo;
        QVector<Tabla> plantilla;  // empty: the fixture's
        const char* mensaje;
    };
    const QVector<Caso> casos{
        {"tabla que la plantilla no tiene",
         {{"AdmDiplomas", {T("Version")}, {{"1.0"}}}, {"Ajena", {T("A")}, {{"a"}}}}, {}, "Ajena"},
        {"plantilla con menos campos",
         {{"AdmDiplomas", {T("Version")}, {{"1.0"}}}, {"SoloPlantilla", {T("A"), T("B")}, {{"a", "b"}}}}, {},
         "SoloPlantilla"},
        {"valor que no convierte",
         {{"AdmDiplomas", {T("Version")}, {{"1.0"}}},
          {"Diploma", {T("NumeroDiploma"), T("Diploma")}, {{"uno", "X"}}}},
         {},
         "Diploma"},
        {"sin fila de AdmDiplomas", {{"AdmDiplomas", {T("Version")}, {}}}, {}, "AdmDiplomas"},
        {"plantilla que no es una base",
         {{"AdmDiplomas", {T("Version")}, {{"1.0"}}}}, {{"", {}, {}}}, "ActDiplo"},
    };
    for (const Caso& c : casos) {
        QFile::remove(rutas.diplomas);
        QFile::remove(rutas.copia);
        Escribe(rutas.diplomas, c.viejo);
        if (!c.plantilla.isEmpty()) {
            QFile::remove(rutas.plantilla);
            QFile f(rutas.plantilla);
            f.open(QIODevice::WriteOnly);
            f.write("no es una base de datos");
        }
        const QByteArray antes = Huella(rutas.diplomas);
        const QString error = ActualizaBaseDiplomas(rutas, "2.0");
        EXPECT_TRUE(error.startsWith("No se ha podido actualizar la base de datos de Zudevivo")) << c.que;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << c.que << ": " << error.toStdString();
        EXPECT_EQ(Huella(rutas.diplomas), antes) << c.que;
        EXPECT_FALSE(QFile::exists(rutas.copia)) << c.que;
        EXPECT_FALSE(QFile::exists(rutas.diplomas + ".Act")) << c.que;
    }
}

}  // namespace
