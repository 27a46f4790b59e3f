// The pieces that schema steps are built from, on small databases made for
// each case in the program folder of the test.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/Database.h"
#include "schema/Ampliaciones.h"
#include "schema/Apoyo.h"
#include "schema/LibrosRidedir.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::db::DbError;
using bv::db::DbErrorCode;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::db::TableDef;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

// Gives the code of the DbError that the step throws, so a test can compare it. If the step ends
// without one, a failure is recorded and Generic comes back only as a filler. A caller that
// ignores the result still checks that some DbError was thrown. An exception of another type
// passes through to GoogleTest.
DbErrorCode CodigoDe(const std::function<void()>& paso) {
    try {
        paso();
    } catch (const DbError& error) {
        return error.code();
    }
    ADD_FAILURE() << "se esperaba un error de la base de datos";
    return DbErrorCode::Generic;
}

// Keeps the order and the letter case that tableDef reports, so comparing the list checks the
// position and exact spelling of the fields as well as their presence.
QStringList Campos(const Database& base, const QString& tabla) {
    QStringList nombres;
    for (const FieldDef& f : base.tableDef(tabla).fields) nombres << f.name;
    return nombres;
}

// The third member, the indexes, starts empty. A test that needs one appends it to the result, as
// the fixture does for its station card.
TableDef Tabla(const char* nombre, const QVector<FieldDef>& campos) {
    return TableDef{QString::fromLatin1(nombre), campos, {}};
}

// A logbook database as an older version left it: a settings row, a station
// card with a few fields and a QSO table with rows.
class PasosSobreUnLibro : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so every test starts from this same
    // folder and book, and nothing one test changes reaches the next.
    PasosSobreUnLibro() : carpeta_(true) {
        // Required, closed to empty text and part of the primary key: three properties that a
        // structure copy drops, so the copy tests need a source that has them all.
        FieldDef indicativo = FieldDef::text(QStringLiteral("Indicativo"), 24);
        indicativo.allowZeroLength = false;
        indicativo.required = true;
        TableDef estacion =
            Tabla("EstacionBase", {indicativo, FieldDef::text(QStringLiteral("Operador"), 50),
                                   FieldDef::of(QStringLiteral("HoraUtc"), FieldType::Integer)});
        estacion.indexes.append({QStringLiteral("PrimaryKey"), {QStringLiteral("Indicativo")}, true, true});
        auto base =
            CreaBase(carpeta_.file(QStringLiteral("LibroDeEA4ZZ.Mdb")),
                     {Tabla("Control", {FieldDef::of(QStringLiteral("UltimoQso"), FieldType::Long),
                                        FieldDef::text(QStringLiteral("Email"), 64)}),
                      estacion,
                      Tabla("LibroRidedir", {FieldDef::of(QStringLiteral("NumeroQso"), FieldType::Long),
                                             FieldDef::text(QStringLiteral("Indicativo"), 10),
                                             FieldDef::text(QStringLiteral("Modo"), 6)})});
        // Email gets no value here. The 7 is read back later to show that writing another field of
        // the row leaves this one alone.
        base->execute(QStringLiteral("insert into Control (UltimoQso) values (?)"), {7});
        base->execute(
            QStringLiteral("insert into LibroRidedir (NumeroQso, Indicativo, Modo) values (?, ?, ?)"),
            {1, QStringLiteral("EA8AKN"), QStringLiteral("SSB")});
        base->execute(
            QStringLiteral("insert into LibroRidedir (NumeroQso, Indicativo, Modo) values (?, ?, ?)"),
            {2, QStringLiteral("KH6ABC"), QStringLiteral("CW")});
        // The tests and the steps open the book again by its name, so the connection that built it
        // is closed first.
        base->close();
    }

    // The full path is for the dumps; the steps themselves are given the bare name kLibro and find
    // the file in the program folder.
    QString Ruta() const { return carpeta_.file(kLibro); }
    // Each call opens the book anew. Tests that go on to run a step by name keep the result in an
    // inner block, so that it is gone before the step opens the same file.
    BaseDeUnPaso Abre() const { return BaseDeUnPaso(kLibro, false); }

    const QString kLibro = QStringLiteral("LibroDeEA4ZZ.Mdb");
    TempFolder carpeta_;
};

TEST_F(PasosSobreUnLibro, LasPruebasDePresenciaDistinguenMayusculas) {
    auto base = Abre();
    EXPECT_TRUE(ExisteTabla(*base, QStringLiteral("Control")));
    // Table names are compared exactly here, although the engine treats "control" and "Control" as
    // one table. A false answer therefore does not promise that the name is free.
    EXPECT_FALSE(ExisteTabla(*base, QStringLiteral("control")));
    EXPECT_FALSE(ExisteTabla(*base, QStringLiteral("Banda")));
    // The table is the engine's look-up; only the field is compared exactly.
    EXPECT_TRUE(ExisteCampo(*base, QStringLiteral("CONTROL"), QStringLiteral("Email")));
    EXPECT_FALSE(ExisteCampo(*base, QStringLiteral("Control"), QStringLiteral("EMAIL")));
    // A table that does not exist is an error and not a plain "no", so a caller has to know that
    // the table is there before asking about its fields.
    EXPECT_EQ(CodigoDe([&] { ExisteCampo(*base, QStringLiteral("Banda"), QStringLiteral("Banda1")); }),
              DbErrorCode::ItemNotFound);
}

TEST_F(PasosSobreUnLibro, TamanoYPosicionDeUnCampoPorSuNombre) {
    auto base = Abre();
    // Here "modo" finds "Modo": this look-up ignores letter case, unlike ExisteCampo. The 6 is the
    // declared width of the text field.
    EXPECT_EQ(TamanoCampo(*base, QStringLiteral("LibroRidedir"), QStringLiteral("modo")), 6);
    // Positions count from 0: NumeroQso is 0, Indicativo 1 and Modo 2.
    EXPECT_EQ(PosicionCampo(*base, QStringLiteral("LibroRidedir"), QStringLiteral("Modo")), 2);
    EXPECT_EQ(
        CodigoDe([&] { TamanoCampo(*base, QStringLiteral("LibroRidedir"), QStringLiteral("Frecuencia")); }),
        DbErrorCode::ItemNotFound);
}

TEST_F(PasosSobreUnLibro, CamposAnadidosVanDetrasEnSuOrdenYLaSegundaVezNada) {
    // One step may touch several tables. Within each table the new fields go behind the old ones
    // in list order, so changing the order of the list changes the layout of the database.
    const QVector<CampoNuevo> paso = {
        {QStringLiteral("LibroRidedir"), CampoTexto(QStringLiteral("Pueblo"), 48)},
        {QStringLiteral("LibroRidedir"), CampoTexto(QStringLiteral("Satelite"), 10)},
        {QStringLiteral("EstacionBase"), Campo(QStringLiteral("Minutos"), FieldType::Integer)},
    };
    // The result tells whether the marker field, Pueblo, was missing when the step began. It is
    // true now and false on the second call, which finds it in place.
    EXPECT_TRUE(AnadeCamposSiFaltan(kLibro, true, QStringLiteral("Pueblo"), paso));
    // Taken after the first run, so the comparison below shows that repeating the step leaves the
    // book as it was.
    const QStringList antes = VuelcaBase(Ruta());
    EXPECT_FALSE(AnadeCamposSiFaltan(kLibro, true, QStringLiteral("Pueblo"), paso));
    EXPECT_EQ(VuelcaBase(Ruta()), antes);

    auto base = Abre();
    EXPECT_EQ(Campos(*base, QStringLiteral("LibroRidedir")),
              (QStringList{"NumeroQso", "Indicativo", "Modo", "Pueblo", "Satelite"}));
    EXPECT_EQ(Campos(*base, QStringLiteral("EstacionBase")),
              (QStringList{"Indicativo", "Operador", "HoraUtc", "Minutos"}));
    const auto def = base->tableDef(QStringLiteral("LibroRidedir"));
    EXPECT_EQ(def.field(QStringLiteral("Pueblo"))->size, 48);
    // A field made with CampoTexto accepts empty text, while the fixture's own Indicativo in the
    // station card has that switched off.
    EXPECT_TRUE(def.field(QStringLiteral("Pueblo"))->allowZeroLength);
    // Rows that were there hold no value in the new column.
    auto filas = base->openRecordset(QStringLiteral("LibroRidedir"), bv::db::RecordsetType::Snapshot);
    // An invalid QVariant stands for null here, which is different from empty text even though the
    // column would accept that too.
    EXPECT_FALSE(filas->value(QStringLiteral("Pueblo")).isValid());
    EXPECT_EQ(filas->text(QStringLiteral("Indicativo")), QStringLiteral("EA8AKN"));
}

TEST_F(PasosSobreUnLibro, UnPasoQueSeQuedoAMediasCompletaLoQueLeFalta) {
    {
        auto base = Abre();
        // Only the marker is appended, by hand, which is the state of a step cut short after its
        // first field.
        base->appendField(QStringLiteral("LibroRidedir"), CampoTexto(QStringLiteral("Pueblo"), 48));
    }
    // The marker field is there, the others are not: they are added now, and
    // the step's follow-up (meant for a step that had not run) does not run.
    EXPECT_FALSE(
        AnadeCamposSiFaltan(kLibro, false, QStringLiteral("Pueblo"),
                            {{QStringLiteral("LibroRidedir"), CampoTexto(QStringLiteral("Pueblo"), 48)},
                             {QStringLiteral("LibroRidedir"), CampoTexto(QStringLiteral("Satelite"), 10)},
                             {QStringLiteral("LibroRidedir"), CampoTexto(QStringLiteral("EntradaSat"), 6)}}));
    auto base = Abre();
    // Pueblo is not added twice: each field of the list is tested on its own, and the marker
    // decides nothing but the result and the follow-up.
    EXPECT_EQ(Campos(*base, QStringLiteral("LibroRidedir")),
              (QStringList{"NumeroQso", "Indicativo", "Modo", "Pueblo", "Satelite", "EntradaSat"}));
}

TEST_F(PasosSobreUnLibro, UnPasoQueFallaNoDejaNadaDeLoQueHizo) {
    const QStringList antes = VuelcaBase(Ruta());
    // Control has "Email": the exact test misses it and the engine refuses a
    // second field of that name, after the step appended PuertoRotor.
    const DbErrorCode codigo = CodigoDe([&] {
        // PuertoRotor is new and goes in first, so there is already something to undo when the
        // second entry fails.
        AnadeCamposSiFaltan(
            kLibro, false, QStringLiteral("PuertoRotor"),
            {{QStringLiteral("Control"), Campo(QStringLiteral("PuertoRotor"), FieldType::Integer)},
             {QStringLiteral("Control"), CampoTexto(QStringLiteral("EMAIL"), 64)}});
    });
    EXPECT_EQ(codigo, DbErrorCode::FieldExists);
    // An equal dump means that PuertoRotor is gone as well: the fields of one step are kept
    // together or not at all.
    EXPECT_EQ(VuelcaBase(Ruta()), antes);
}

TEST_F(PasosSobreUnLibro, CampoRecreadoPierdeSusValoresYLoDemasQueda) {
    {
        auto base = Abre();
        // Dropping and adding the field is what loses its values. Modo was the last field, so it
        // ends in the same place with its new width of 12.
        RecreaCampo(*base, QStringLiteral("LibroRidedir"), QStringLiteral("Modo"),
                    CampoTexto(QStringLiteral("Modo"), 12));
        RecreaCampo(*base, QStringLiteral("LibroRidedir"), QStringLiteral("NumeroQso"), [] {
            FieldDef numero = Campo(QStringLiteral("NumeroQso"), FieldType::Long);
            // The position counts among the fields left after the drop. Indicativo is then 0 and
            // Modo 1, so asking for 1 puts NumeroQso between them and gives Indicativo, NumeroQso,
            // Modo.
            numero.ordinalPosition = 1;
            return numero;
        }());
    }
    auto base = Abre();
    const auto def = base->tableDef(QStringLiteral("LibroRidedir"));
    EXPECT_EQ(Campos(*base, QStringLiteral("LibroRidedir")),
              (QStringList{"Indicativo", "NumeroQso", "Modo"}));
    EXPECT_EQ(def.field(QStringLiteral("Modo"))->size, 12);
    auto filas = base->openRecordset(QStringLiteral("LibroRidedir"), bv::db::RecordsetType::Snapshot);
    // Recreating a field empties its column but removes no row, so both QSOs are still there.
    EXPECT_EQ(filas->recordCount(), 2);
    for (; !filas->eof(); filas->moveNext()) {
        EXPECT_FALSE(filas->value(QStringLiteral("Modo")).isValid());
        EXPECT_FALSE(filas->value(QStringLiteral("NumeroQso")).isValid());
        EXPECT_FALSE(filas->text(QStringLiteral("Indicativo")).isEmpty());
    }
}

TEST_F(PasosSobreUnLibro, TablaNuevaConLaReglaDelTextoVacio) {
    FieldDef nota = FieldDef::text(QStringLiteral("Nota"), 20);
    // Set to false on purpose, here and for the memo: CreaTabla has to turn it on for text and
    // memo fields whatever the definition says.
    nota.allowZeroLength = false;
    FieldDef memo = FieldDef::of(QStringLiteral("Texto"), FieldType::Memo);
    memo.allowZeroLength = false;
    {
        auto base = Abre();
        ASSERT_FALSE(ExisteTabla(*base, QStringLiteral("QslUser")));
        CreaTabla(*base, QStringLiteral("QslUser"),
                  {Campo(QStringLiteral("Orden"), FieldType::Long), nota, memo});
    }
    auto base = Abre();
    const auto def = base->tableDef(QStringLiteral("QslUser"));
    ASSERT_EQ(def.fields.size(), 3);
    // The rule reaches only text and memo fields; the number keeps the flag as it came.
    EXPECT_FALSE(def.fields[0].allowZeroLength);
    EXPECT_TRUE(def.fields[1].allowZeroLength);
    EXPECT_TRUE(def.fields[2].allowZeroLength);
    EXPECT_TRUE(def.indexes.isEmpty());
    // A second table of the same name in other letter case: the engine refuses it.
    EXPECT_FALSE(ExisteTabla(*base, QStringLiteral("QSLUSER")));
    EXPECT_EQ(
        CodigoDe([&] { CreaTabla(*base, QStringLiteral("QSLUSER"), {CampoTexto(QStringLiteral("A"), 1)}); }),
        DbErrorCode::TableExists);
}

TEST_F(PasosSobreUnLibro, FilaSembradaUnaSolaVez) {
    auto base = Abre();
    CreaTabla(*base, QStringLiteral("QslUser"),
              {CampoTexto(QStringLiteral("Campo"), 20), Campo(QStringLiteral("X"), FieldType::Long)});
    // Pairs of field name and value for the new row. The search condition and its parameters are
    // passed separately, so the row has to satisfy that condition itself, or a second run would
    // insert it again.
    const QVector<QPair<QString, QVariant>> nota = {{QStringLiteral("Campo"), QStringLiteral("Nota")},
                                                    {QStringLiteral("X"), 120}};
    EXPECT_TRUE(SiembraFila(*base, QStringLiteral("QslUser"), QStringLiteral("Campo = ?"),
                            {QStringLiteral("Nota")}, nota));
    // The row from the first call matches "Campo = ?", so nothing is inserted and the count below
    // stays at 1.
    EXPECT_FALSE(SiembraFila(*base, QStringLiteral("QslUser"), QStringLiteral("Campo = ?"),
                             {QStringLiteral("Nota")}, nota));
    EXPECT_EQ(base->scalar(QStringLiteral("select count(*) from QslUser")).toInt(), 1);
    EXPECT_EQ(base->scalar(QStringLiteral("select X from QslUser where Campo = ?"), {QStringLiteral("Nota")})
                  .toInt(),
              120);
}

TEST_F(PasosSobreUnLibro, ValorEnLaPrimeraFilaDeControl) {
    auto base = Abre();
    // The row that is already in Control holds null in the new field until the next line writes to
    // it.
    base->appendField(QStringLiteral("Control"), Campo(QStringLiteral("PuertoJTDX"), FieldType::Integer));
    EscribeEnPrimeraFila(*base, QStringLiteral("Control"), QStringLiteral("PuertoJTDX"), 23);
    EXPECT_EQ(base->scalar(QStringLiteral("select PuertoJTDX from Control")).toInt(), 23);
    EXPECT_EQ(base->scalar(QStringLiteral("select UltimoQso from Control")).toInt(), 7);
    // With no row to write to, the call fails instead of inserting one, so a step that stores a
    // value in Control relies on its settings row being there.
    base->execute(QStringLiteral("delete from Control"));
    EXPECT_EQ(CodigoDe([&] {
                  EscribeEnPrimeraFila(*base, QStringLiteral("Control"), QStringLiteral("PuertoJTDX"), 23);
              }),
              DbErrorCode::NoCurrentRecord);
}

TEST_F(PasosSobreUnLibro, CopiaDeLaEstructuraSinIndicesNiCamposObligatorios) {
    auto base = Abre();
    // Source and target are the same database here; the index tests copy from the book into
    // another file.
    CopiaEstructuraTabla(*base, QStringLiteral("EstacionBase"), *base, QStringLiteral("Copia"));
    const auto origen = base->tableDef(QStringLiteral("EstacionBase"));
    const auto copia = base->tableDef(QStringLiteral("Copia"));
    ASSERT_EQ(copia.fields.size(), origen.fields.size());
    for (qsizetype i = 0; i < origen.fields.size(); ++i) {
        EXPECT_EQ(copia.fields[i].name, origen.fields[i].name);
        EXPECT_EQ(copia.fields[i].type, origen.fields[i].type);
        EXPECT_EQ(copia.fields[i].size, origen.fields[i].size);
        EXPECT_FALSE(copia.fields[i].required);
    }
    // The source keeps its strict setting, which shows that the looser one below comes from the
    // copy and that the original was not altered.
    EXPECT_FALSE(origen.fields[0].allowZeroLength);
    EXPECT_TRUE(copia.fields[0].allowZeroLength);
    EXPECT_TRUE(copia.indexes.isEmpty());
}

// --- the schema marker ---

TEST_F(PasosSobreUnLibro, MarcaDeEsquemaLeidaYAnadida) {
    // One state of the book before the calls, and the marker value that reading it must give.
    struct Caso {
        const char* que;
        std::optional<int> guardada;  // none: no field
        int marcaLeida;
    };
    // A missing field and a stored 0 both read as 0, so the value read cannot tell them apart. The
    // two cases part only when the field is added.
    const Caso casos[] = {{"sin campo", std::nullopt, 0}, {"guarda 1", 1, 1}, {"guarda 0", 0, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        {
            auto base = Abre();
            // The cases share one book, so the field left by the case before is dropped first.
            if (ExisteCampo(*base, QStringLiteral("Control"), QStringLiteral("Version2012")))
                base->dropField(QStringLiteral("Control"), QStringLiteral("Version2012"));
            if (caso.guardada) {
                base->appendField(QStringLiteral("Control"),
                                  Campo(QStringLiteral("Version2012"), FieldType::Integer));
                EscribeEnPrimeraFila(*base, QStringLiteral("Control"), QStringLiteral("Version2012"),
                                     *caso.guardada);
            }
        }
        const QStringList antes = VuelcaBase(Ruta());
        // No case expects 5, so a call that left the variable unwritten would be noticed.
        int marca = 5;
        CompruebaCampoVersion2012(kLibro, marca);
        EXPECT_EQ(marca, caso.marcaLeida);
        EXPECT_EQ(VuelcaBase(Ruta()), antes);

        // Adding it only writes where there is none; a stored 0 stays 0.
        marca = 0;
        AnadeCampoVersion2012(kLibro, marca);
        // The variable becomes 1 only when the field is really added. For "guarda 1" it stays at
        // the 0 passed in, although the database holds 1: an existing field is not read back here.
        EXPECT_EQ(marca, caso.guardada ? 0 : 1);
        const QStringList despues = VuelcaBase(Ruta());
        // For "sin campo" this is the first call that finds the field in place; it must not add or
        // write anything.
        AnadeCampoVersion2012(kLibro, marca);
        EXPECT_EQ(VuelcaBase(Ruta()), despues);
        auto base = Abre();
        // With no value stored beforehand the step has written 1; the other two cases keep their
        // own 1 and 0.
        EXPECT_EQ(base->scalar(QStringLiteral("select Version2012 from Control")).toInt(),
                  caso.guardada.value_or(1));
    }
}

TEST_F(PasosSobreUnLibro, MarcaDeEsquemaSinFilaEnControl) {
    {
        auto base = Abre();
        base->execute(QStringLiteral("delete from Control"));
    }
    int marca = 0;
    // The field and its value go in together or not at all.
    EXPECT_EQ(CodigoDe([&] { AnadeCampoVersion2012(kLibro, marca); }), DbErrorCode::NoCurrentRecord);
    EXPECT_EQ(marca, 0);
    // The field is appended before its value can be written. When the write finds no row, the
    // field has to be undone too, or the next run would take it for a finished step.
    EXPECT_FALSE(ExisteCampo(*Abre(), QStringLiteral("Control"), QStringLiteral("Version2012")));

    {
        auto base = Abre();
        base->appendField(QStringLiteral("Control"),
                          Campo(QStringLiteral("Version2012"), FieldType::Integer));
    }
    // Starts at 3 so that the 0 below can only come from the call, which sets it even though it
    // ends in an error.
    marca = 3;
    CodigoDe([&] { CompruebaCampoVersion2012(kLibro, marca); });
    EXPECT_EQ(marca, 0);
    {
        auto base = Abre();
        // Gives Control a row but leaves Version2012 null, so this time the failure is in the
        // value and not in the missing row.
        base->execute(QStringLiteral("insert into Control (UltimoQso) values (?)"), {1});
    }
    marca = 3;  // a marker without a value
    CodigoDe([&] { CompruebaCampoVersion2012(kLibro, marca); });
    EXPECT_EQ(marca, 0);
}

TEST(MarcaDeEsquema, SinBaseDeLibroFallaYNoTocaLaMarca) {
    TempFolder carpeta(true);
    int marca = 4;
    EXPECT_EQ(CodigoDe([&] { CompruebaCampoVersion2012(QStringLiteral("LibroDeNadie.Mdb"), marca); }),
              DbErrorCode::FileNotFound);
    // When the book cannot be opened the variable keeps its 4, whereas a book that opens but has
    // no readable marker sets it to 0.
    EXPECT_EQ(marca, 4);
    // The failed call must not leave a new, empty database behind under that name.
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("LibroDeNadie.Mdb"))));
}

// --- the logbook index and the own callsigns ---

TEST_F(PasosSobreUnLibro, IndiceDeLibrosCreadoConLaFichaDelLibroActual) {
    const QString indice = carpeta_.file(QString::fromLatin1(kBaseLibrosRidedir));
    ASSERT_FALSE(QFile::exists(indice));
    CompruebaBaseLibrosRidedir(kLibro);
    ASSERT_TRUE(QFile::exists(indice));
    // Read-only, so that looking at the index adds no commit to the count checked at the end.
    auto base = Database::open(indice, Database::Mode::ReadOnly);
    EXPECT_EQ(base->tableNames(), (QStringList{"LibrosRidedir", "LibroActual"}));
    const auto libros = base->tableDef(QStringLiteral("LibrosRidedir"));
    // The card's fields, then the two that a later step of the start adds.
    EXPECT_EQ(Campos(*base, QStringLiteral("LibrosRidedir")),
              (QStringList{"Indicativo", "Operador", "HoraUtc", "Minutos", "EMAIL"}));
    EXPECT_EQ(libros.fields[0].size, 24);
    // The card's Indicativo refuses empty text and is required. The index takes its name, type and
    // size but drops both restrictions and the primary key.
    EXPECT_TRUE(libros.fields[0].allowZeroLength);
    EXPECT_FALSE(libros.fields[0].required);
    EXPECT_TRUE(libros.indexes.isEmpty());
    const auto actual = base->tableDef(QStringLiteral("LibroActual"));
    ASSERT_EQ(actual.fields.size(), 1);
    EXPECT_EQ(actual.fields[0].name, QStringLiteral("LibroActual"));
    EXPECT_EQ(actual.fields[0].type, FieldType::Text);
    // As wide as the later widening leaves it.
    EXPECT_EQ(actual.fields[0].size, 24);
    EXPECT_TRUE(actual.fields[0].allowZeroLength);
    EXPECT_EQ(base->scalar(QStringLiteral("select count(*) from LibrosRidedir")).toInt(), 0);
    EXPECT_EQ(base->scalar(QStringLiteral("select count(*) from LibroActual")).toInt(), 0);
    // Its header, then both tables in one commit.
    EXPECT_EQ(base->commitCount(), 2u);
}

// The index made at once in its final layout is what the later steps of the
// start make from the index as older versions created it (the card's fields,
// LibroActual Text(10)), for station cards of this and of older versions; on
// it those steps change nothing and copy nothing.
TEST_F(PasosSobreUnLibro, IndiceNuevoComoLoDejanLosPasosQueSiguen) {
    FieldDef estrecho = FieldDef::text(QStringLiteral("Indicativo"), 10);
    estrecho.allowZeroLength = false;
    const struct {
        const char* caso;
        QVector<FieldDef> ficha;  // empty: the fixture's card
    } casos[] = {
        {"ficha actual", {}},
        {"ficha antigua, indicativo estrecho y segundo",
         {FieldDef::text(QStringLiteral("Operador"), 50), estrecho,
          FieldDef::of(QStringLiteral("HoraUtc"), FieldType::Integer)}},
        {"ficha con Minutos y EMAIL",
         {FieldDef::text(QStringLiteral("Indicativo"), 24), FieldDef::of(QStringLiteral("Minutos"), FieldType::Integer),
          FieldDef::text(QStringLiteral("EMAIL"), 64)}},
    };
    const QString indice = carpeta_.file(QString::fromLatin1(kBaseLibrosRidedir));
    const QString copia = carpeta_.file(QStringLiteral("CopiaLibrosRidedir.Mdb"));
    // Joins the stored CREATE statements in the order they were made, so two indexes compare equal
    // only if the text and the order of the statements match, which is stricter than comparing
    // fields.
    const auto esquema = [&] {
        return Database::open(indice, Database::Mode::ReadOnly)
            ->scalar(QStringLiteral("SELECT group_concat(sql, char(10)) FROM "
                                    "(SELECT sql FROM sqlite_master ORDER BY rowid)"))
            .toString();
    };
    // The same steps in the same order serve both routes: they bring the old index up to date, and
    // they must find nothing to do on the new one.
    const auto siguientes = [] {
        AnadeCamposLibrosRidedir();
        AmpliaLibroActual();
        AmpliaIndicativoLibrosRidedir();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // An empty list keeps the fixture's card. That works because this case comes first: the
        // later ones replace the card in the shared book for good.
        if (!c.ficha.isEmpty()) {
            auto base = Abre();
            base->dropTable(QStringLiteral("EstacionBase"));
            base->createTable(Tabla("EstacionBase", c.ficha));
        }
        {
            // Builds the index the older way by hand: the card's structure as it is and
            // LibroActual still narrow, with both tables in one transaction.
            auto viejo = Database::create(indice);
            auto libro = Abre();
            EnUnaTransaccion(*viejo, [&] {
                CopiaEstructuraTabla(*libro, QStringLiteral("EstacionBase"), *viejo, QStringLiteral("LibrosRidedir"));
                CreaTablaLibroActual(*viejo);
            });
        }
        siguientes();
        const QStringList volcado = VuelcaBase(indice);
        const QString sql = esquema();
        // An index that exists is left as it is, so the old one has to go before
        // CompruebaBaseLibrosRidedir can make its own.
        ASSERT_TRUE(QFile::remove(indice));
        // Clears any copy that the steps made while widening the old index, so the later check
        // speaks only of the new one. The result is not looked at, as there may be no such file.
        QFile::remove(copia);

        CompruebaBaseLibrosRidedir(kLibro);
        const auto commits = Database::open(indice, Database::Mode::ReadOnly)->commitCount();
        siguientes();
        // The same commit count before and after shows that the steps wrote nothing at all, not
        // merely that they ended with the same contents.
        EXPECT_EQ(Database::open(indice, Database::Mode::ReadOnly)->commitCount(), commits);
        EXPECT_FALSE(QFile::exists(copia));
        EXPECT_EQ(VuelcaBase(indice), volcado);
        EXPECT_EQ(esquema(), sql);
        // The next case creates the index from nothing again, so none may remain.
        ASSERT_TRUE(QFile::remove(indice));
    }
}

TEST_F(PasosSobreUnLibro, IndiceQueSeAbreNoSeToca) {
    CompruebaBaseLibrosRidedir(kLibro);
    const QString indice = carpeta_.file(QString::fromLatin1(kBaseLibrosRidedir));
    {
        auto base = Database::open(indice);
        // A row of the kind an index in use holds. If the next call made the index again, the row
        // would be missing from the dump.
        base->execute(QStringLiteral("insert into LibroActual (LibroActual) values (?)"),
                      {QStringLiteral("EA4ZZ")});
    }
    const QStringList antes = VuelcaBase(indice);
    CompruebaBaseLibrosRidedir(kLibro);
    EXPECT_EQ(VuelcaBase(indice), antes);
}

TEST_F(PasosSobreUnLibro, IndiceQueNoSePuedeCrearNoQuedaAMedias) {
    {
        auto base = Abre();
        base->dropTable(QStringLiteral("EstacionBase"));
    }
    // The index takes its structure from the station card of the book, so without that table it
    // cannot be built.
    EXPECT_EQ(CodigoDe([&] { CompruebaBaseLibrosRidedir(kLibro); }), DbErrorCode::ItemNotFound);
    // The next start tries again instead of finding an index without tables.
    EXPECT_FALSE(QFile::exists(carpeta_.file(QString::fromLatin1(kBaseLibrosRidedir))));
}

TEST_F(PasosSobreUnLibro, IndiceDanadoNoSeSustituye) {
    const QString indice = carpeta_.file(QString::fromLatin1(kBaseLibrosRidedir));
    {
        QFile f(indice);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bytes that are not a database. The check has to end in a DbError and leave them as they
        // are: a file that cannot be opened is not treated as one that is missing.
        f.write(QByteArray(4096, 'x'));
    }
    CodigoDe([&] { CompruebaBaseLibrosRidedir(kLibro); });
    QFile f(indice);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

TEST_F(PasosSobreUnLibro, IndicativosPropiosSoloCuandoFalta) {
    CompruebaTablaIndicativosPropios(kLibro);
    {
        auto base = Abre();
        // The table takes the station card's fields in the same order but not its primary key.
        EXPECT_EQ(Campos(*base, QStringLiteral("IndicativosPropios")),
                  Campos(*base, QStringLiteral("EstacionBase")));
        EXPECT_TRUE(base->tableDef(QStringLiteral("IndicativosPropios")).indexes.isEmpty());
        // This row tells a table that was left alone from one that was dropped and made again.
        base->execute(QStringLiteral("insert into IndicativosPropios (Indicativo) values (?)"),
                      {QStringLiteral("EA4ZZ/P")});
    }
    const QStringList antes = VuelcaBase(Ruta());
    CompruebaTablaIndicativosPropios(kLibro);
    EXPECT_EQ(VuelcaBase(Ruta()), antes);

    // One under another letter case is not seen, and the engine refuses the new one.
    {
        auto base = Abre();
        base->renameTable(QStringLiteral("IndicativosPropios"), QStringLiteral("INDICATIVOSPROPIOS"));
    }
    EXPECT_EQ(CodigoDe([&] { CompruebaTablaIndicativosPropios(kLibro); }), DbErrorCode::TableExists);
}

TEST(RutaBaseDatos, SinExtensionEsElMdbYLaCajaLaDelFichero) {
    TempFolder carpeta(true);
    CreaBase(carpeta.file(QStringLiteral("LIBROSRIDEDIR.MDB")))->close();
    // Without an extension the name is taken as an .Mdb one. The file is then found whatever its
    // letter case, and the path comes back spelled as it is on disk.
    EXPECT_EQ(RutaBaseDatos(QStringLiteral("LibrosRidedir")),
              carpeta.file(QStringLiteral("LIBROSRIDEDIR.MDB")));
    EXPECT_EQ(RutaBaseDatos(QStringLiteral("librosridedir.mdb")),
              carpeta.file(QStringLiteral("LIBROSRIDEDIR.MDB")));
    // No such file exists, so there is no spelling to adopt and the name keeps the letter case it
    // was given.
    EXPECT_EQ(RutaBaseDatos(QStringLiteral("Vortana.Mdb")), carpeta.file(QStringLiteral("Vortana.Mdb")));
}

}  // namespace

namespace {

TEST_F(PasosSobreUnLibro, ElIndiceDeLaEdicionSeCreaSiFaltaYLaSegundaVezNada) {
    {
        BaseDeUnPaso base = Abre();
        // The index covers Concurso and Edicion, which the fixture's QSO table lacks, so they have
        // to be added before it can be created.
        AnadeCamposQueFalten(*base, QStringLiteral("LibroRidedir"),
                             {CampoTexto(QStringLiteral("Concurso"), 64), CampoTexto(QStringLiteral("Edicion"), 10)});
    }
    CreaIndiceEdicionIndicativo(kLibro);
    {
        BaseDeUnPaso base = Abre();
        const TableDef def = base->tableDef(QStringLiteral("LibroRidedir"));
        const bv::db::IndexDef* indice = def.index(QStringLiteral("ClaveEdicionIndicativo"));
        // An assertion that stops the test, because the lines below dereference the pointer.
        ASSERT_NE(indice, nullptr);
        EXPECT_EQ(indice->fields,
                  QStringList({QStringLiteral("Concurso"), QStringLiteral("Edicion"), QStringLiteral("Indicativo")}));
        // Not unique, so several QSOs with the same contest, edition and callsign can be stored.
        // The two rows already there, both null in the new fields, stay as well.
        EXPECT_FALSE(indice->unique);
        // An index of that name is already there, so the call reports that it created nothing.
        EXPECT_FALSE(CreaIndiceSiFalta(*base, QStringLiteral("LibroRidedir"), *indice));
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir")).toInt(), 2);
    }
    // Nothing is compared after this second run; it passes as long as finding the index in place
    // does not raise an error.
    CreaIndiceEdicionIndicativo(kLibro);
}

}  // namespace
