// The shipped templates as the generator builds them from data/: the layout
// of every table that the suite reads by position, the first rows, and the
// byte-for-byte installation into an empty program folder.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <optional>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/Apoyo.h"
#include "schema/LibrosRidedir.h"
#include "schema/Pasos.h"
#include "schema/Plantillas.h"
#include "comun/Cifrado.h"
#include "schema/generador/Generador.h"
#include "schema/generador/Municipios.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::test::TempFolder;
using namespace bv::test::esquema;

// An expected column: its name (empty where the template chooses it), its
// type (none where the template chooses it among the numbers, or any type)
// and its Text size (0 where the template chooses it).
struct Columna {
    // ComparaColumnas skips whatever is left at its default here, so an entry with no name, no
    // type and size 0 still fixes one thing: that a column exists at its position.
    QString nombre;
    std::optional<FieldType> tipo;
    int tamano = 0;
    bool numerica = false;  // any numeric type will do
};

// With the size left at 0 the column must be Text but may have any positive size: T("HoraQso")
// accepts 4 or 40, while T("Base", 10) accepts 10 alone.
Columna T(const char* nombre, int tamano = 0) {
    return {QString::fromLatin1(nombre), FieldType::Text, tamano};
}
Columna C(const char* nombre, FieldType tipo) {
    return {QString::fromLatin1(nombre), tipo, 0};
}
// The type stays empty so that the exact comparison is skipped, and numerica hands the decision to
// EsNumerico instead. Setting both would demand the exact type as well.
Columna N(const char* nombre) {
    return {QString::fromLatin1(nombre), std::nullopt, 0, true};
}
// Holds a place in the order without fixing a type or size. Leaving such an entry out would shift
// every later column by one and make the comparison fail from there on.
Columna Libre(const char* nombre = "") {
    return {QString::fromLatin1(nombre), std::nullopt, 0};
}

// Date, Boolean and Text fall into the default branch, so a column declared with N fails if the
// template turns it into one of them.
bool EsNumerico(FieldType t) {
    switch (t) {
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double:
            return true;
        default:
            return false;
    }
}

// Compares by index, so a swapped pair of columns fails even when both names exist. The size check
// must come first and must be an ASSERT: it leaves this helper before def.fields[i] can run past
// the end of a shorter table. It leaves the helper alone, so the calling test goes on with its
// next table.
void ComparaColumnas(const bv::db::TableDef& def, const QVector<Columna>& esperadas) {
    ASSERT_EQ(def.fields.size(), esperadas.size()) << qPrintable(def.name);
    for (qsizetype i = 0; i < esperadas.size(); ++i) {
        const FieldDef& f = def.fields[i];
        const Columna& e = esperadas[i];
        // Names the table, the position and the column actually found in any failure below, since
        // the same loop serves all the tables.
        SCOPED_TRACE(QStringLiteral("%1, posición %2 (%3)").arg(def.name).arg(i).arg(f.name).toStdString());
        if (!e.nombre.isEmpty()) {
            EXPECT_EQ(f.name, e.nombre);
        }
        if (e.tipo) {
            EXPECT_EQ(f.type, *e.tipo);
        }
        if (e.numerica) {
            EXPECT_TRUE(EsNumerico(f.type));
        }
        if (e.tamano > 0) {
            EXPECT_EQ(f.size, e.tamano);
        }
        // Looks at the type found, not at the expected one, so it also covers a Libre column that
        // the template made Text: its size is free but not zero.
        if (f.type == FieldType::Text) {
            EXPECT_GT(f.size, 0);
        }
        // Holds for all compared columns, whatever the expectation leaves open: a row may be
        // stored with any of them unset.
        EXPECT_FALSE(f.required);
    }
}

// There are 58 entries and their order is the expectation: NumeroQso is position 0 and Frecuencia
// position 57. A new column in the template needs its entry at the same place here, or the count
// check stops the comparison.
QVector<Columna> ColumnasLibroRidedir() {
    return {
        C("NumeroQso", FieldType::Long),
        T("Base", 10),
        C("FechaQso", FieldType::Date),
        T("HoraQso"),
        T("Indicativo", 24),
        T("Operador"),
        T("Provincia"),
        T("Poblacion"),
        T("CodigoMunicipio"),
        T("Banda"),
        T("Modo", 12),
        T("RsEnviado"),
        T("RsRecibido"),
        T("PideQsl", 8),
        T("QsoVia"),
        T("Potencia"),
        T("Concurso", 64),
        T("Edicion"),
        T("LiteralRecibido"),
        T("QraLocatorRecibido"),
        N("NumeralRecibido"),
        T("LiteralEnviado"),
        T("QraLocatorEnviado"),
        N("NumeralEnviado"),
        N("PuntosEnviados"),
        N("PuntosRecibidos"),
        N("Multiplicador"),
        T("Duplicado"),
        C("FechaEnvioQsl", FieldType::Date),
        C("FechaReciboQsl", FieldType::Date),
        T("QslManager"),
        T("Notas"),
        C("KmDistancia", FieldType::Single),
        T("Dxcc"),
        T("Barra", 10),
        T("Continente"),
        T("Waz"),
        T("Itu"),
        T("MultPais"),
        T("MultPrefijo"),
        T("MultZona"),
        T("MultProvincia"),
        T("MarcaMultNuevo"),
        T("MultAdicional"),
        T("Pueblo", 48),
        T("Satelite", 10),
        T("EntradaSat", 6),
        T("SalidaSat", 6),
        T("IndicativoPropio", 10),
        C("Minutos", FieldType::Integer),
        T("QSLViaRecibida", 8),
        T("Diploma2", 32),
        T("LiteralRecibido2", 32),
        T("NombreRef2", 32),
        T("Diploma3", 32),
        T("LiteralRecibido3", 32),
        T("NombreRef3", 32),
        T("Frecuencia", 10),
    };
}

// The station card: the boxes whose field the suite names, by position.
QVector<Columna> ColumnasEstacionBase() {
    return {
        T("Indicativo", 24),
        Libre("Operador"),
        Libre("QraLocator"),
        Libre("Poblacion"),
        Libre("Codigo_Postal"),
        Libre(),
        Libre("Direccion"),
        Libre("Pais"),
        Libre("Provincia"),
        Libre(),
        Libre(),
        Libre(),
        Libre("Tx"),
        Libre("Rx"),
        Libre("Antenas"),
        Libre("HoraUtc"),
        Libre(),
        Libre("Waz"),
        Libre("Itu"),
        Libre("Dxcc"),
        Libre(),
        Libre("codigoMunicipio"),
        C("Minutos", FieldType::Integer),
        T("EMAIL", 64),
    };
}

// Builds the list in column order: 7 descriptive columns at positions 0 to 6, 42 marks for bands 1
// to 14 at 7 to 48, three single columns at 49 to 51, and 18 marks for bands 15 to 20 at 52 to 69.
QVector<Columna> ColumnasDxcc() {
    QVector<Columna> columnas = {T("Dxcc"), T("Pais"), T("Latitud"),   T("Longitud"),
                                 T("Waz"),  T("Itu"),  T("Continente")};
    // Appends three one-character Text columns per band, the limits included, to the list captured
    // by reference. The calls must therefore stay interleaved with the single appends below. Band
    // 1 with "Cw" gives Banda1Cw, Banda1Fonia and Banda1Datos.
    const auto marcas = [&](int desde, int hasta, const char* cw) {
        for (int banda = desde; banda <= hasta; ++banda) {
            for (const char* clase : {cw, "Fonia", "Datos"})
                columnas.append({QStringLiteral("Banda%1%2").arg(banda).arg(QString::fromLatin1(clase)),
                                 FieldType::Text, 1});
        }
    };
    marcas(1, 14, "Cw");
    columnas.append(T("Usuario"));
    columnas.append(C("NumeroDxcc", FieldType::Integer));
    columnas.append(C("PaisSinBureau", FieldType::Boolean));
    // The later bands spell the suffix "CW" and the first fourteen "Cw". The names are compared
    // with case, so the two spellings can't be merged into one call.
    marcas(15, 20, "CW");
    return columnas;
}

class Plantillas : public ::testing::Test {
protected:
    // The tests share one generated folder, so templates are opened read-only here; a test that
    // needs to write works on a copy in its own TempFolder.
    static std::shared_ptr<Database> Abre(const char* plantilla) {
        return Database::open(QDir(PlantillasGeneradas()).filePath(QString::fromLatin1(plantilla)),
                              Database::Mode::ReadOnly);
    }
};

TEST_F(Plantillas, TablasLeidasPorPosicionTienenSusColumnasEnOrden) {
    auto libro = Abre("BvLXX01");
    ComparaColumnas(libro->tableDef(QStringLiteral("LibroRidedir")), ColumnasLibroRidedir());
    ComparaColumnas(libro->tableDef(QStringLiteral("EstacionBase")), ColumnasEstacionBase());
    auto paises = Abre("BvPXX02");
    const QVector<Columna> dxcc = ColumnasDxcc();
    // Checks the helper's own arithmetic before it is used as the yardstick: 7 + 14 × 3 + 3 + 6 ×
    // 3 = 70.
    EXPECT_EQ(dxcc.size(), 70);
    ComparaColumnas(paises->tableDef(QStringLiteral("Dxcc")), dxcc);
    ComparaColumnas(paises->tableDef(QStringLiteral("Prefijos")), {T("Prefijo", 16), T("Dxcc", 16)});
    ComparaColumnas(paises->tableDef(QStringLiteral("Regiones")),
                    {T("Prefijo"), T("Dxcc"), T("Region"), T("Latitud"), T("Longitud"), T("Waz"), T("Itu"),
                     T("Continente")});
}

TEST_F(Plantillas, CamposDeTextoAdmitenTextoVacioSalvoElQueNoDebe) {
    for (const char* plantilla : {"BvLXX01", "BvPXX02"}) {
        auto base = Abre(plantilla);
        for (const QString& tabla : base->tableNames()) {
            for (const FieldDef& f : base->tableDef(tabla).fields) {
                // The zero-length rule is about text columns, so other types are left out of the
                // comparison.
                if (f.type != FieldType::Text) continue;
                // The value is compared for equality, so the exception works both ways:
                // Control.OpcionJTDXWSJT must refuse an empty string, and every other Text field
                // in the two templates must accept one.
                const bool debeAdmitir =
                    !(tabla == QStringLiteral("Control") && f.name == QStringLiteral("OpcionJTDXWSJT"));
                EXPECT_EQ(f.allowZeroLength, debeAdmitir) << qPrintable(tabla + u'.' + f.name);
            }
        }
    }
}

TEST_F(Plantillas, IndicativosPropiosCopiaLaFichaDeLaEstacion) {
    auto libro = Abre("BvLXX01");
    const auto ficha = libro->tableDef(QStringLiteral("EstacionBase"));
    const auto propios = libro->tableDef(QStringLiteral("IndicativosPropios"));
    // The same count as ColumnasEstacionBase lists. It is asserted first because the loop runs
    // over the columns of ficha and reads propios at the same index.
    ASSERT_EQ(propios.fields.size(), 24);
    for (qsizetype i = 0; i < ficha.fields.size(); ++i) {
        EXPECT_EQ(propios.fields[i].name, ficha.fields[i].name);
        EXPECT_EQ(propios.fields[i].type, ficha.fields[i].type);
        EXPECT_EQ(propios.fields[i].size, ficha.fields[i].size);
    }
    // The card's columns are copied but no key is: the table has to come without any index, and
    // without rows.
    EXPECT_TRUE(propios.indexes.isEmpty());
    EXPECT_EQ(libro->scalar(QStringLiteral("select count(*) from IndicativosPropios")).toInt(), 0);
    // A new installation has no own station yet: the start-up works on fresh copies then.
    EXPECT_EQ(libro->scalar(QStringLiteral("select count(*) from EstacionBase")).toInt(), 0);
}

TEST_F(Plantillas, IndicesConLosQueSeBuscaPorClave) {
    struct Caso {
        const char* plantilla;
        const char* tabla;
        const char* indice;
        const char* campo;
        bool unico;
    };
    // Call sign and contest repeat from one QSO to the next, so their indexes must not be unique.
    // A country key or a prefix identifies one row, so a duplicate there has to be rejected by the
    // index.
    const Caso casos[] = {
        {"BvLXX01", "LibroRidedir", "ClaveIndicativo", "Indicativo", false},
        {"BvLXX01", "LibroRidedir", "ClaveConcurso", "Concurso", false},
        {"BvPXX02", "Dxcc", "ClaveDxcc", "Dxcc", true},
        {"BvPXX02", "Prefijos", "ClavePrefijo", "Prefijo", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.indice);
        // def is a copy of the definition, since the database opened by Abre is released at the
        // end of this statement. It stays named because the index is looked up in it afterwards.
        const auto def = Abre(caso.plantilla)->tableDef(QString::fromLatin1(caso.tabla));
        const auto* indice = def.index(QString::fromLatin1(caso.indice));
        ASSERT_NE(indice, nullptr);
        // Comparing with a one-element list also rejects an index that has the right first field
        // and then further ones.
        EXPECT_EQ(indice->fields, QStringList{QString::fromLatin1(caso.campo)});
        EXPECT_EQ(indice->unique, caso.unico);
    }
}

TEST_F(Plantillas, ControlTieneSuFilaConLosValoresIniciales) {
    auto libro = Abre("BvLXX01");
    const auto def = libro->tableDef(QStringLiteral("Control"));
    // An empty tipo means that any numeric type is accepted, the same convention as in Columna.
    // The position of these fields is not checked, since they are looked up by name.
    const struct {
        const char* campo;
        std::optional<FieldType> tipo;
    } campos[] = {
        {"UltimoQso", std::nullopt},         {"UltimaQsl", std::nullopt},
        {"HoraLocal", FieldType::Boolean},   {"TantoPorCien", FieldType::Integer},
        {"LibroPrincipal", FieldType::Text}, {"OpcionQsl", FieldType::Integer},
        {"PuertoJTDX", FieldType::Integer},  {"OpcionJTDXWSJT", FieldType::Text},
        {"Version2012", FieldType::Integer}, {"PuertoRotor", FieldType::Integer},
    };
    for (const auto& c : campos) {
        const FieldDef* f = def.field(QString::fromLatin1(c.campo));
        ASSERT_NE(f, nullptr) << c.campo;
        // Compares the spelling exactly, case included, whatever spelling the lookup by name was
        // willing to accept.
        EXPECT_EQ(f->name, QString::fromLatin1(c.campo));
        if (c.tipo) {
            EXPECT_EQ(f->type, *c.tipo) << c.campo;
        } else {
            EXPECT_TRUE(EsNumerico(f->type)) << c.campo;
        }
    }
    // Four characters are just enough for the initial value "JTDX" checked below, so a longer
    // option text would need a wider field.
    EXPECT_EQ(def.field(QStringLiteral("OpcionJTDXWSJT"))->size, 4);
    EXPECT_GE(def.field(QStringLiteral("LibroPrincipal"))->size, 10);

    auto control = libro->openRecordset(QStringLiteral("Control"), bv::db::RecordsetType::Snapshot);
    // The table holds settings in a single row, and the values below are read from that row
    // without any search. An empty table would leave nothing to read, so the test stops here.
    ASSERT_EQ(control->recordCount(), 1);
    EXPECT_EQ(control->value(QStringLiteral("PuertoJTDX")).toInt(), 23);
    EXPECT_EQ(control->value(QStringLiteral("OpcionJTDXWSJT")).toString(), QStringLiteral("JTDX"));
    EXPECT_EQ(control->value(QStringLiteral("PuertoRotor")).toInt(), 0);
    EXPECT_EQ(control->value(QStringLiteral("Version2012")).toInt(), 1);
    EXPECT_EQ(control->value(QStringLiteral("UltimoQso")).toInt(), 0);
    // The field must be null. An empty string would arrive as a valid QVariant and fail, so "no
    // main logbook chosen" has one representation in a new database.
    EXPECT_FALSE(control->value(QStringLiteral("LibroPrincipal")).isValid());
}

TEST_F(Plantillas, LasCuatroSonBasesQueSeAbren) {
    // The names come from the same list that the installation tests walk, so a template added to
    // BasesDistribuidas() is opened and checked here too.
    for (const auto& base : bv::schema::BasesDistribuidas()) {
        SCOPED_TRACE(base.plantilla);
        auto abierta = Abre(base.plantilla);
        EXPECT_TRUE(abierta->integrityCheck());
    }
}

TEST_F(Plantillas, UnFicheroDeParteAnadeFilasASuTabla) {
    // Comandos.csv and Comandos.Kenwood.csv both fill Comandos of the CAT database.
    auto cat = Abre("BvCat.Mdb");
    // The two ids are queried apart, so that rows found for one can't hide the absence of the
    // other. The number of rows is left open; one is enough.
    for (int equipo : {1, 40}) {
        auto filas = cat->openRecordset(QStringLiteral("SELECT Cmd FROM Comandos WHERE IdEquipo = ?"),
                                        bv::db::RecordsetType::Snapshot, {equipo});
        EXPECT_FALSE(filas->eof()) << equipo;
    }
}

// The municipalities of data/municipios: every province, each municipality
// with its own town row, no position, names and codes unique in a province.
TEST_F(Plantillas, LaBaseDeMunicipiosTraeLosMunicipiosDeLas52Provincias) {
    auto base = Abre("Municip.mdb");
    // This count is the reference for the equalities further down. Its own range is loose, between
    // 8001 and 8199, so that a small change in the list of municipalities doesn't break the test.
    const int municipios = base->scalar(QStringLiteral("SELECT COUNT(*) FROM Municipios")).toInt();
    EXPECT_GT(municipios, 8000);
    EXPECT_LT(municipios, 8200);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(DISTINCT Prov) FROM Municipios")).toInt(), 52);
    // Joins the lowest and the highest province as text: "01" and "52" give "0152". A province
    // stored without its leading zero would change the result, which the count of 52 alone would
    // not notice.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT MIN(Prov) || MAX(Prov) FROM Municipios")).toString(), "0152");
    // Invariant 1: the same name, code and province in Poblaciones; no other town.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), municipios);
    // Codes are distinct in Municipios, as checked below, so a town row can match one municipality
    // at most. A join as large as the Poblaciones table therefore means that no town is left
    // without its municipality.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM Municipios m JOIN Poblaciones p ON "
                                          "p.Poblacion = m.Municipio AND p.Codigo = m.Codigo AND p.Prov = m.Prov"))
                  .toInt(),
              municipios);
    // Invariant 2: names and codes unique within a province.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(DISTINCT Prov || Municipio) FROM Municipios")).toInt(),
              municipios);
    // Stricter than the rule needs: the codes are unique over the whole table, not just inside one
    // province.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(DISTINCT Codigo) FROM Municipios")).toInt(), municipios);
    // The list has no positions: no locator can come from 0, 0.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM Municipios WHERE Latitud IS NOT NULL OR "
                                          "Longitud IS NOT NULL")).toInt(),
              0);
    // Codes and names are stored encoded. Decoding what the database holds and encoding a code to
    // search for it must both use this same key.
    const QString clave = QString::fromLatin1(bv::comun::ClaveCifradoPorDefecto);
    // Matching rows are counted and compared once after the loop, so a bad list gives one failure
    // with its size instead of thousands of messages.
    int conProvinciaPropia = 0;
    auto filas = base->openRecordset(QStringLiteral("SELECT Codigo, Prov FROM Municipios"),
                                     bv::db::RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) {
        QString codigo;
        // The decoding functions write their result into the first argument, while
        // CodificaCodigoMunicipio below takes the plain text first and writes into the second. All
        // the parameters are strings, so a swap would still compile in places.
        bv::comun::DecodificaCodigoMunicipio(codigo, filas->text(QStringLiteral("Codigo")), clave);
        // Invariant 3: the code's first two digits are the province.
        if (codigo.size() == 5 && codigo.left(2) == filas->text(QStringLiteral("Prov"))) ++conProvinciaPropia;
    }
    EXPECT_EQ(conProvinciaPropia, municipios);
    // Known municipalities, with the name as it is stored once decoded: upper case and the article
    // in front. Codes such as 08019 and 04902 check that a leading zero survives the round trip.
    const struct {
        const char* codigo;
        const char* nombre;
        const char* provincia;
    } conocidos[] = {{"28079", "MADRID", "28"},         {"08019", "BARCELONA", "08"},
                     {"04902", "EL EJIDO", "04"},       {"15030", "A CORUÑA", "15"},
                     {"03011", "L'ALFAS DEL PI", "03"}, {"35016", "LAS PALMAS DE GRAN CANARIA", "35"}};
    for (const auto& c : conocidos) {
        SCOPED_TRACE(c.codigo);
        QString codigo, nombre, plano;
        // The search runs on the encoded form. It works because encoding the same code with the
        // same key gives the same text as the one stored, so the database never has to decode a
        // column to compare it.
        bv::comun::CodificaCodigoMunicipio(QString::fromLatin1(c.codigo), codigo, clave);
        for (const char* tabla : {"Municipios", "Poblaciones"}) {
            SCOPED_TRACE(tabla);
            // A table name can't be bound as a parameter, so it is put into the text from the
            // fixed pair above; the code itself is bound.
            auto fila = base->openRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE Codigo = ?").arg(QString::fromLatin1(tabla)),
                bv::db::RecordsetType::Snapshot, {codigo});
            // Stops before the row is read: without a match there would be no name to decode.
            ASSERT_FALSE(fila->eof());
            // The name column differs between the two tables. The first letter of the table name
            // decides: 'M' for Municipios reads Municipio, otherwise Poblacion is read.
            bv::comun::DecodificaTextoMunicipios(
                plano, fila->text(tabla[0] == 'M' ? QStringLiteral("Municipio") : QStringLiteral("Poblacion")), clave);
            EXPECT_EQ(plano, QString::fromUtf8(c.nombre));
            EXPECT_EQ(fila->text(QStringLiteral("Prov")), QString::fromLatin1(c.provincia));
        }
    }
}

// Fixes how a published name becomes the stored one. Accents on vowels go (Móstoles, MOSTOLES) but
// Ñ and Ü stay (GÜEÑES). An article after a comma moves to the front, without a space after an
// apostrophe (L'ALFAS). Parentheses are dropped and their text kept.
TEST(NombreMunicipioGuardado, ComoLoTecleaElOperador) {
    // Two cases mark the limits of the article rule. In "Benitachell/Poble Nou de Benitatxell, el"
    // the article belongs to its own side of the slash, giving "BENITACHELL/EL POBLE NOU DE
    // BENITATXELL". In "Cruïlles, Monells i Sant Sadurní de l'Heura" no article follows the comma,
    // so the order and the comma stay.
    const struct {
        const char* ine;
        const char* guardado;
    } casos[] = {
        {"Madrid", "MADRID"},
        {"Móstoles", "MOSTOLES"},
        {"Ejido, El", "EL EJIDO"},
        {"Alfàs del Pi, l'", "L'ALFAS DEL PI"},
        {"Coruña, A", "A CORUÑA"},
        {"Alicante/Alacant", "ALICANTE/ALACANT"},
        {"Benitachell/Poble Nou de Benitatxell, el", "BENITACHELL/EL POBLE NOU DE BENITATXELL"},
        {"Noáin (Valle de Elorz)/Noain (Elortzibar)", "NOAIN VALLE DE ELORZ/NOAIN ELORTZIBAR"},
        {"Cruïlles, Monells i Sant Sadurní de l'Heura", "CRUILLES, MONELLS I SANT SADURNI DE L'HEURA"},
        {"Güeñes", "GÜEÑES"},
        {"Vilanova i la Geltrú", "VILANOVA I LA GELTRU"},
        {"Santa Coloma de Gramenet", "SANTA COLOMA DE GRAMENET"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(bv::schema::generador::NombreMunicipioGuardado(QString::fromUtf8(c.ine)), QString::fromUtf8(c.guardado))
            << c.ine;
    // The parentheses are not the reason for the error, since the Noáin case has them and passes;
    // it is what they hold here. Such a name must stop the generation with an exception instead of
    // being stored in some altered form.
    EXPECT_THROW(bv::schema::generador::NombreMunicipioGuardado(QStringLiteral("Ciudad (#1)")), std::runtime_error);
}

// --- installation into the program folder ---

QByteArray Contenido(const QString& ruta) {
    // A file that can't be opened reads as empty, so a missing file and an empty one look the same
    // to the callers. Where that matters, the expected content has to be known to be non-empty.
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InstalaBasesDistribuidas, CarpetaVaciaRecibeCopiasExactasDeLasOchoBases) {
    // The installer is given just the source folder and writes into the program folder, which is
    // carpeta in these tests. It has to exist before the call.
    TempFolder carpeta(true);
    // The returned list names what could not be installed, so an empty list means success.
    EXPECT_TRUE(bv::schema::InstalaBasesDistribuidas(PlantillasGeneradas()).isEmpty());
    for (const auto& base : bv::schema::BasesDistribuidas()) {
        const QByteArray plantilla =
            Contenido(QDir(PlantillasGeneradas()).filePath(QString::fromLatin1(base.plantilla)));
        // Without this check a template that can't be read would equal a copy that was never made,
        // as both read as empty.
        ASSERT_FALSE(plantilla.isEmpty());
        // Each template arrives twice with the same bytes: once under its own name and once under
        // the name the program works with.
        EXPECT_EQ(Contenido(carpeta.file(QString::fromLatin1(base.plantilla))), plantilla) << base.plantilla;
        EXPECT_EQ(Contenido(carpeta.file(QString::fromLatin1(base.distribuida))), plantilla)
            << base.distribuida;
    }
    // The awards template of the start-up update is the awards database's own.
    EXPECT_EQ(Contenido(carpeta.file(QStringLiteral("ActDiplo.Mdb"))),
              Contenido(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvDXX03"))));
    // Four databases under two names each, plus ActDiplo.Mdb, make 9. The exact count also shows
    // that no working file of the copy is left in the folder.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 9);
}

TEST(InstalaBasesDistribuidas, NoTocaLoQueYaEstaAunqueCambieLaCaja) {
    TempFolder carpeta(true);
    const QByteArray mio("libro del usuario");
    {
        // The inner block closes the file, which writes its buffered bytes to disk before the
        // installer looks at the folder.
        QFile f(carpeta.file(QStringLiteral("VORTANA.MDB")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mio);
    }
    EXPECT_TRUE(bv::schema::InstalaBasesDistribuidas(PlantillasGeneradas()).isEmpty());
    EXPECT_EQ(Contenido(carpeta.file(QStringLiteral("VORTANA.MDB"))), mio);
    // The existing name was matched without regard to case. On a file system that tells case
    // apart, an exact match would have put a second, empty logbook beside the user's own.
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("Vortana.Mdb"))));
    // A second start finds everything and copies nothing.
    const QStringList antes = QDir(carpeta.path()).entryList(QDir::Files);
    EXPECT_TRUE(bv::schema::InstalaBasesDistribuidas(PlantillasGeneradas()).isEmpty());
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), antes);
}

TEST(InstalaBasesDistribuidas, SinPlantillasDiceCualesFaltanYNoDejaNada) {
    TempFolder carpeta(true);
    // A source folder that exists but holds no template at all.
    TempFolder vacia;
    const QStringList faltan = bv::schema::InstalaBasesDistribuidas(vacia.path());
    // The order counts in this comparison: for each database the template name and then the
    // working name, and ActDiplo.Mdb last. The full list shows that the installer goes on after
    // the first missing file.
    EXPECT_EQ(faltan, (QStringList{"BvLXX01", "Vortana.Mdb", "BvPXX02", "Terbalo.Mdb", "BvDXX03",
                                   "Zudevivo.Mdb", "BvCXX04", "Concurso.Mdb", "ActDiplo.Mdb"}));
    // A failed copy must not leave an empty file either, since the next start would take it for an
    // installed database and keep it.
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
}

// The maps: a copy installed before newer shipped maps is replaced by them and
// kept beside them; the same data rebuilt, or older data, changes nothing.
TEST(InstalaFicheroDatosActual, UnMapaDistribuidoMasNuevoSustituyeAlInstaladoQueQuedaAparte) {
    TempFolder carpeta(true);
    TempFolder distribuidos;
    const QString nombre = QStringLiteral("Mapas.Mdb");
    // Writes a file with a chosen modification time. The ASSERTs inside leave just the lambda, not
    // the test that calls it.
    auto escribe = [](const QString& ruta, const QByteArray& bytes, const QDateTime& cuando) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // The bytes must reach the disk before the time is set; if they were written on closing,
        // the write would move the modification time to now.
        f.flush();
        // Qt sets the time through the open file, so this has to happen before f goes out of
        // scope.
        ASSERT_TRUE(f.setFileTime(cuando, QFileDevice::FileModificationTime));
    };
    // The two times lie a whole day apart, so the order between them doesn't depend on the
    // resolution of the file system's clock.
    const QDateTime antes = QDateTime::currentDateTimeUtc().addDays(-2);
    const QDateTime despues = QDateTime::currentDateTimeUtc().addDays(-1);
    // Lists the folder anew on every call, so it can be compared before and after an installation.
    // The part of the name after the hyphen is left open.
    auto apartados = [&] {
        return QDir(carpeta.path()).entryList({QStringLiteral("Mapas.Mdb.Anterior-*")}, QDir::Files);
    };
    // Replacement needs both conditions: the shipped file is newer and its bytes differ. The
    // second case is newer but equal, the third differs but is older, and in both the installed
    // file stays and nothing is set aside.
    const struct {
        const char* caso;
        QByteArray instalado, distribuido;
        QDateTime cuandoInstalado, cuandoDistribuido;
        QByteArray queda;
        int apartados;
    } casos[] = {
        {"más nuevo y distinto", "sin mapas D", "con mapas D", antes, despues, "con mapas D", 1},
        {"más nuevo e igual", "los mismos", "los mismos", antes, despues, "los mismos", 0},
        {"más viejo", "del usuario", "distribuido", despues, antes, "del usuario", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears what an earlier case set aside, so that the count below belongs to this case
        // alone.
        for (const QString& f : apartados()) QFile::remove(carpeta.file(f));
        escribe(carpeta.file(nombre), c.instalado, c.cuandoInstalado);
        escribe(QDir(distribuidos.path()).filePath(nombre), c.distribuido, c.cuandoDistribuido);
        EXPECT_TRUE(bv::schema::InstalaFicheroDatosActual(nombre, distribuidos.path()));
        EXPECT_EQ(Contenido(carpeta.file(nombre)), c.queda);
        const QStringList aparte = apartados();
        // Must stop on a mismatch, because the next line reads the first element of the list.
        ASSERT_EQ(aparte.size(), c.apartados);
        // The replaced file is kept whole: the copy set aside holds the bytes that were installed
        // before.
        if (c.apartados) EXPECT_EQ(Contenido(carpeta.file(aparte[0])), c.instalado);
        // A second start changes nothing more.
        EXPECT_TRUE(bv::schema::InstalaFicheroDatosActual(nombre, distribuidos.path()));
        EXPECT_EQ(Contenido(carpeta.file(nombre)), c.queda);
        EXPECT_EQ(apartados().size(), c.apartados);
    }
    // A folder without the file receives it.
    QFile::remove(carpeta.file(nombre));
    EXPECT_TRUE(bv::schema::InstalaFicheroDatosActual(nombre, distribuidos.path()));
    // The shipped folder still holds what the last case of the table wrote there, which is why
    // these bytes are expected.
    EXPECT_EQ(Contenido(carpeta.file(nombre)), QByteArray("distribuido"));
}

// --- the steps on a freshly installed folder ---

TEST(PasosSobrePlantillas, DosVecesSeguidasLaSegundaNoCambiaNada) {
    TempFolder carpeta(true);
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas(PlantillasGeneradas()).isEmpty());
    // The steps take the bare file name, while the dumps and BaseDeUnPaso get the full paths in
    // ficheros. Both refer to the same file in the program folder.
    const QString libro = QStringLiteral("Vortana.Mdb");
    const QStringList ficheros = {carpeta.file(libro), carpeta.file(QStringLiteral("Terbalo.Mdb")),
                                  carpeta.file(QString::fromLatin1(bv::schema::kBaseLibrosRidedir))};
    // One start-up's worth of steps, put in a lambda so that both runs are identical.
    const auto pasos = [&] {
        // Starts at 0 and is filled in by the check, so the 1 proves that the step read the
        // database: it is the Version2012 value of the Control row in the template. The same
        // variable is then passed to AnadeCampoVersion2012.
        int marca = 0;
        bv::schema::CompruebaCampoVersion2012(libro, marca);
        EXPECT_EQ(marca, 1);
        bv::schema::CompruebaBaseLibrosRidedir(libro);
        bv::schema::CompruebaTablaIndicativosPropios(libro);
        bv::schema::AnadeCampoVersion2012(libro, marca);
        // The templates already have every field of their tables.
        for (const QString& fichero : ficheros.mid(0, 2)) {
            // Limited to the first two files, which are copies of templates. Each base is opened
            // for its own loop turn and released before the next.
            bv::schema::BaseDeUnPaso base(fichero, false);
            for (const QString& tabla : base->tableNames()) {
                const auto def = base->tableDef(tabla);
                // The returned list holds the fields that had to be added. Given a table's own
                // definition, it must be empty.
                EXPECT_TRUE(bv::schema::AnadeCamposQueFalten(*base, tabla, def.fields).isEmpty())
                    << qPrintable(tabla);
            }
        }
    };
    const QStringList libroAntes = VuelcaBase(ficheros[0]);
    pasos();
    // The first run only creates the index; the templates were current.
    EXPECT_EQ(VuelcaBase(ficheros[0]), libroAntes);
    // The baseline for the second run is taken after the first, for all three files, because the
    // first run is allowed to change the index.
    QVector<QStringList> despuesPrimera;
    for (const QString& f : ficheros) despuesPrimera.append(VuelcaBase(f));
    pasos();
    for (qsizetype i = 0; i < ficheros.size(); ++i)
        EXPECT_EQ(VuelcaBase(ficheros[i]), despuesPrimera[i]) << qPrintable(ficheros[i]);
}

// --- the generator on bad data ---

void CopiaCarpeta(const QString& desde, const QString& hasta) {
    // Creates missing parent folders too and accepts a folder that already exists, which the
    // recursion and the TempFolder targets rely on.
    QDir().mkpath(hasta);
    // Without NoDotAndDotDot the list would contain the folder itself and its parent, and the
    // recursion would not end.
    for (const QFileInfo& e : QDir(desde).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (e.isDir())
            CopiaCarpeta(e.filePath(), QDir(hasta).filePath(e.fileName()));
        else
            QFile::copy(e.filePath(), QDir(hasta).filePath(e.fileName()));
    }
}

TEST(GeneraPlantillas, UnaClaveQueElFicheroNoTieneParaLaGeneracionSinTocarLaAnterior) {
    TempFolder datos;
    TempFolder destino;
    // The generator reads a full copy of the data, so the bad row below never reaches the real
    // folder.
    CopiaCarpeta(CarpetaDatos(), datos.path());
    {
        // Adds a key that the countries file doesn't contain, with its other three columns empty.
        // Everything else in the data stays valid, so this row is the one cause of the error. The
        // block closes the file before the generator reads it.
        QFile claves(datos.file(QStringLiteral("paises/claves.csv")));
        ASSERT_TRUE(claves.open(QIODevice::Append));
        claves.write("XX9Z,,,\n");
    }
    {
        // Stands for the result of an earlier generation. Its content is no database, so any
        // rewriting of the file would show.
        QFile anterior(destino.file(QStringLiteral("BvPXX02")));
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
    }
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // offending key so that the row can be found. An exception of another type is not caught and
    // fails the test.
    try {
        bv::schema::generador::GeneraPlantillas(datos.path(), FicheroPaises(), destino.path());
        FAIL() << "se esperaba un error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf(QStringLiteral("XX9Z")), -1) << error.what();
    }
    EXPECT_EQ(Contenido(destino.file(QStringLiteral("BvPXX02"))), QByteArray("anterior"));
    // The folder must also be free of half-made output: no file with the ending .nueva may remain
    // after the error.
    for (const QString& resto : QDir(destino.path()).entryList(QDir::Files))
        EXPECT_FALSE(resto.endsWith(QStringLiteral(".nueva"))) << qPrintable(resto);
}

}  // namespace
