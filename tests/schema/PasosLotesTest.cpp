// The steps of the start-up batches on older layouts built here with rows:
// what each step leaves, that re-created and moved columns keep their values,
// and that a second run changes nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "platform/db/Database.h"
#include "schema/Ampliaciones.h"
#include "schema/Apoyo.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"
#include "schema/PasosCat.h"
#include "schema/PasosConcursos.h"
#include "schema/PasosDigitales.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::db::DbError;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::db::RecordsetType;
using bv::db::TableDef;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

// Bare file names, as the steps take them. The tests create the files through the temporary folder
// and read them through RutaBaseDatos, so both ways have to lead to the same file; each folder
// here is built with true.
const QString kLibro = QStringLiteral("LibroDeEA4ZZ.Mdb");
const QString kConcursos = QStringLiteral("ConcursosDeEA4ZZ.Mdb");

FieldDef T(const QString& nombre, int tamano) {
    return FieldDef::text(nombre, tamano);
}
FieldDef De(const QString& nombre, FieldType tipo) {
    return FieldDef::of(nombre, tipo);
}

// Field names in table order, which many tests compare by position. The database is opened anew on
// each call, so the result is what the step left on disk.
QStringList Campos(const QString& base, const QString& tabla) {
    auto db = Database::open(bv::schema::RutaBaseDatos(base));
    QStringList nombres;
    for (const FieldDef& f : db->tableDef(tabla).fields) nombres << f.name;
    return nombres;
}

// Returns a copy, because the pointer from field() goes into the local definition. A missing field
// gives a default FieldDef, so a wrong expectation fails a comparison instead of dereferencing
// null.
FieldDef CampoDe(const QString& base, const QString& tabla, const QString& campo) {
    auto db = Database::open(bv::schema::RutaBaseDatos(base));
    const TableDef def = db->tableDef(tabla);
    const FieldDef* f = def.field(campo);
    return f ? *f : FieldDef{};
}

// Column `campo` of every row, in row order, as text (<Null> for Null).
QStringList Columna(const QString& base, const QString& tabla, const QString& campo) {
    auto db = Database::open(bv::schema::RutaBaseDatos(base));
    QStringList valores;
    auto filas = db->openRecordset(tabla, RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) {
        // An invalid variant is a Null; an empty text is valid and stays "". The tests rely on
        // this difference to see whether a step kept one from turning into the other.
        const QVariant v = filas->value(campo);
        valores << (v.isValid() ? v.toString() : QStringLiteral("<Null>"));
    }
    return valores;
}

// Adds one row with bound values, which must match campos in number and order. For the fields
// Campo and Col it builds "insert into QslUser (Campo,Col) values (?,?)". Fields not named are
// left without a value.
void Inserta(Database& db, const QString& tabla, const QStringList& campos, const QVariantList& valores) {
    QStringList marcas;
    for (int i = 0; i < campos.size(); ++i) marcas << QStringLiteral("?");
    db.execute(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(tabla, campos.join(u','), marcas.join(u',')),
        valores);
}

// Runs `pasos` twice: the second run must leave every file as the first left it.
void DosVeces(const QStringList& ficheros, const std::function<void()>& pasos) {
    pasos();
    QStringList antes;
    // Each dump is appended to one list in the order of ficheros, and the second pass uses the
    // same order, so the two lists can be compared directly.
    for (const QString& f : ficheros) antes += VuelcaBase(bv::schema::RutaBaseDatos(f));
    // The checks that a test makes after DosVeces therefore see the files as two runs leave them.
    pasos();
    QStringList despues;
    for (const QString& f : ficheros) despues += VuelcaBase(bv::schema::RutaBaseDatos(f));
    EXPECT_EQ(despues, antes);
}

// --- label and listing tables ---

class TablasDeEtiquetas : public ::testing::Test {
protected:
    // Built again for each test, so every one starts from the same old layout and the same stored
    // rows.
    TablasDeEtiquetas() : carpeta_(true) {
        // The layouts of an early version: narrow callsign, mode and band
        // columns, no label lines, the own station in Listados.EstacionBase.
        auto db =
            CreaBase(carpeta_.file(kLibro),
                     {{QStringLiteral("DatosEtiquetasQsl"),
                       {T("DatoQso", 10), T("DatoFecha", 10), T("DatoHora", 5), T("DatoRst", 3),
                        T("DatoVia", 1), T("DatoModo", 4), T("DatoBanda", 10), T("DatoConcurso", 20)},
                       {}},
                      {QStringLiteral("ListadoEtiquetasQsl"),
                       {T("DatoQso", 10), T("DatoFecha", 10), T("DatoHora", 5), T("DatoRst", 3),
                        T("DatoVia", 1), T("DatoModo", 4), T("DatoBanda", 10), T("DatoConcurso", 20)},
                       {}},
                      {QStringLiteral("DatosDirecciones"), {T("Nombre", 50), T("Direccion", 50)}, {}},
                      {QStringLiteral("Listados"),
                       {De("NumeroQso", FieldType::Long), T("Base", 10), T("Fecha", 10), T("Hora", 5),
                        T("Indicativo", 10), T("PideQsl", 10), T("EstacionBase", 10), T("Concurso", 20)},
                       {}},
                      {QStringLiteral("QslUser"),
                       {T("Campo", 20), De("Col", FieldType::Single), De("Fila", FieldType::Single),
                        De("Color", FieldType::Integer), T("Imprimir", 2), De("Font", FieldType::Single)},
                       {}}});
        // Names the columns for the three label rows below, whose values follow this order. The
        // columns left out, such as DatoHora, get no value.
        const QStringList etiqueta{"DatoQso", "DatoFecha", "DatoModo", "DatoBanda", "DatoConcurso"};
        Inserta(*db, QStringLiteral("DatosEtiquetasQsl"), etiqueta,
                {QStringLiteral("EA8AKN"), QStringLiteral("01-02-2003"), QStringLiteral("SSB"),
                 QStringLiteral("20"), QStringLiteral("CQ WW")});
        // A second label with other values in every column, so a step that mixed up rows or copied
        // just the first would be noticed. Its contest is an empty text and has to come back as
        // one.
        Inserta(*db, QStringLiteral("DatosEtiquetasQsl"), etiqueta,
                {QStringLiteral("KH6ABC"), QStringLiteral("04-05-2006"), QStringLiteral("CW"),
                 QStringLiteral("40"), QString()});
        Inserta(*db, QStringLiteral("ListadoEtiquetasQsl"), etiqueta,
                {QStringLiteral("EA8AKN"), QStringLiteral("01-02-2003"), QStringLiteral("SSB"),
                 QStringLiteral("20"), QStringLiteral("CQ WW")});
        // The station FIJA is stored under EstacionBase and must be found later under
        // IndicativoPropio, after the rename.
        Inserta(*db, QStringLiteral("Listados"), {"NumeroQso", "Indicativo", "PideQsl", "EstacionBase"},
                {1, QStringLiteral("EA8AKN"), QStringLiteral("B"), QStringLiteral("FIJA")});
        // An item other than "Nota", so the table is not empty when ActualizaQslUsuarioConNota
        // looks for its own.
        Inserta(*db, QStringLiteral("QslUser"), {"Campo", "Col"}, {QStringLiteral("Indicativo"), 100.0});
        // Closed before the steps run, since they open the same file by name.
        db->close();
    }

    // The label steps in the order the batches run them.
    static void Pasos() {
        AmpliaDatoQsoEtiquetas(kLibro);
        AmpliaDatoModoEtiquetas(kLibro);
        AmpliaDatoBandaEtiquetas(kLibro);
        ActualizaQslUsuarioConNota(kLibro);
        AmpliaDatoQsoListado(kLibro);
        // Creates the label lines that AmpliaLineasEtiqueta widens further down, so it has to come
        // first.
        AnadeLineasEtiqueta1a6(kLibro);
        AnadeCampoEstacionBaseEtiquetas(kLibro);
        AnadeCampoPaisDirecciones(kLibro);
        AmpliaLineasEtiqueta(kLibro);
        AnadeCampoLinea7Etiqueta(kLibro);
        AnadeCampoDatoNumQso(kLibro);
        // Sets the callsign width of the stored labels, 20 in the end; the work table gets its own
        // from AmpliaDatoQsoListado and ends with 25.
        AmpliaDatoQsoDatosEtiquetas(kLibro);
        AnadeCampoDatoDME(kLibro);
        AmpliaPideQslListados(kLibro);
        AnadeCampoFrecuenciaListados(kLibro);
        RenombraEstacionBaseListados(kLibro);
        AnadeCampoPaginaEtiquetas(kLibro);
    }

    TempFolder carpeta_;
};

// Starts from the narrow layout of the constructor and checks the three things a step can spoil:
// the order of the columns, their widths and types, and the values in the rows.
TEST_F(TablasDeEtiquetas, LlegaAlDisenoActualSinPerderEtiquetasGuardadas) {
    DosVeces({kLibro}, Pasos);

    // DatoBanda now stands before DatoModo, the reverse of the constructor's order. The expected
    // list fixes this, so re-creating these columns in another order would fail here.
    EXPECT_EQ(
        Campos(kLibro, QStringLiteral("ListadoEtiquetasQsl")),
        (QStringList{"DatoQso", "DatoFecha", "DatoHora", "DatoRst", "DatoVia", "DatoBanda", "DatoModo",
                     "DatoConcurso", "Linea1Etiqueta", "Linea2Etiqueta", "Linea3Etiqueta", "Linea4Etiqueta",
                     "Linea5Etiqueta", "Linea6Etiqueta", "Linea7Etiqueta", "DatoNumQso"}));
    // Widened from 10 to 25 in the work table, whereas the stored labels stop at 20 below; the two
    // tables do not share a width.
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoQso")).size, 25);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(
            CampoDe(kLibro, QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("Linea%1Etiqueta").arg(i))
                .size,
            60)
            << i;
    EXPECT_EQ(
        Campos(kLibro, QStringLiteral("DatosEtiquetasQsl")),
        (QStringList{"DatoQso", "DatoFecha", "DatoHora", "DatoRst", "DatoVia", "DatoBanda", "DatoModo",
                     "DatoConcurso", "DatoManager", "EstacionBase", "DatoNumQso", "DatoDME", "Pagina"}));
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoQso")).size, 20);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoModo")).size, 6);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoBanda")).size, 22);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("Pagina")).type,
              FieldType::Long);

    // Every stored label keeps its callsign, mode, band and the rest.
    const QString datos = QStringLiteral("DatosEtiquetasQsl");
    // The row order has to survive too: both callsigns are compared by position, and so are the
    // columns that follow.
    EXPECT_EQ(Columna(kLibro, datos, QStringLiteral("DatoQso")), (QStringList{"EA8AKN", "KH6ABC"}));
    EXPECT_EQ(Columna(kLibro, datos, QStringLiteral("DatoModo")), (QStringList{"SSB", "CW"}));
    EXPECT_EQ(Columna(kLibro, datos, QStringLiteral("DatoBanda")), (QStringList{"20", "40"}));
    EXPECT_EQ(Columna(kLibro, datos, QStringLiteral("DatoFecha")), (QStringList{"01-02-2003", "04-05-2006"}));
    // The empty contest of the second label is still "" and not "<Null>", so the steps have not
    // turned an empty text into a missing value.
    EXPECT_EQ(Columna(kLibro, datos, QStringLiteral("DatoConcurso")), (QStringList{"CQ WW", ""}));
    EXPECT_EQ(Columna(kLibro, QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoQso")),
              (QStringList{"EA8AKN"}));

    // Listados: PideQsl Text(8) in place, the own station renamed in place.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("Listados")),
              (QStringList{"NumeroQso", "Base", "Fecha", "Hora", "Indicativo", "PideQsl", "IndicativoPropio",
                           "Concurso", "Frecuencia"}));
    // The column held 10 characters and ends with 8. This works because the stored value, "B", is
    // short enough; a longer one is the subject of a later test.
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("Listados"), QStringLiteral("PideQsl")).size, 8);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("Listados"), QStringLiteral("IndicativoPropio")).size, 24);
    EXPECT_EQ(Columna(kLibro, QStringLiteral("Listados"), QStringLiteral("PideQsl")), (QStringList{"B"}));
    EXPECT_EQ(Columna(kLibro, QStringLiteral("Listados"), QStringLiteral("IndicativoPropio")),
              (QStringList{"FIJA"}));
    EXPECT_EQ(Campos(kLibro, QStringLiteral("DatosDirecciones")),
              (QStringList{"Nombre", "Direccion", "Pais"}));

    // The "Nota" item, once, with the single-precision values.
    auto db = Database::open(carpeta_.file(kLibro));
    auto nota = db->openRecordset(QStringLiteral("Select * from QslUser where Campo = 'Nota'"),
                                  RecordsetType::Snapshot);
    // Stops before the reads below, which need a current row.
    ASSERT_FALSE(nota->eof());
    // One row after two runs: the step has to find its earlier "Nota" and not add another.
    EXPECT_EQ(nota->recordCount(), 1);
    // The column is single precision, so the stored number is the float nearest to 4968.621 and
    // not the double. Widening the float literal gives the same bits, and the comparison can be
    // exact.
    EXPECT_EQ(nota->value(QStringLiteral("Col")).toDouble(), static_cast<double>(4968.621f));
    EXPECT_EQ(nota->value(QStringLiteral("Fila")).toDouble(), static_cast<double>(4999.806f));
    EXPECT_EQ(nota->value(QStringLiteral("Color")).toInt(), 0);
    EXPECT_EQ(nota->text(QStringLiteral("Imprimir")), QStringLiteral("SI"));
    EXPECT_EQ(nota->value(QStringLiteral("Font")).toDouble(), 10.0);
}

// Steps that serve both label tables look at ListadoEtiquetasQsl to decide. When it needs nothing,
// DatosEtiquetasQsl is left as it is, even if that table is still narrow.
TEST_F(TablasDeEtiquetas, LosPasosDeDosTablasSoloTocanLaSegundaCuandoLaPrimeraLoNecesito) {
    {
        auto db = Database::open(carpeta_.file(kLibro));
        // The work table is already wide and numbered; the stored labels are not.
        db->recreateField(QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoModo"), T("DatoModo", 8),
                          true);
        // Neither the old width of 10 nor the 25 of the final layout: a column of 22 shows what
        // AmpliaDatoQsoListado takes as wide enough.
        db->recreateField(QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoQso"), T("DatoQso", 22),
                          true);
        db->appendField(QStringLiteral("ListadoEtiquetasQsl"), De("DatoNumQso", FieldType::Long));
        // DatoManager there already: no second one, no failure.
        db->appendField(QStringLiteral("DatosEtiquetasQsl"), T("DatoManager", 10));
    }
    AmpliaDatoModoEtiquetas(kLibro);
    AnadeCampoDatoNumQso(kLibro);
    AmpliaDatoQsoListado(kLibro);
    // Still 4, although the full run ends with 6: the work table's DatoModo was already 8, so the
    // step stopped before reaching this table.
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoModo")).size, 4);
    EXPECT_FALSE(Campos(kLibro, QStringLiteral("DatosEtiquetasQsl")).contains(QStringLiteral("DatoNumQso")));
    // The step has left 22 alone and not brought it to 25.
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoQso")).size, 22);

    {
        // Narrows the work table again so that AmpliaDatoQsoEtiquetas has something to do and
        // really reaches the DatoManager that is already in the second table. The stored callsign
        // has six characters and fits in 10.
        auto db = Database::open(carpeta_.file(kLibro));
        db->recreateField(QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoQso"), T("DatoQso", 10),
                          true);
    }
    AmpliaDatoQsoEtiquetas(kLibro);
    // Exactly one DatoManager: the step neither fails on the existing field nor adds another.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("DatosEtiquetasQsl")).count(QStringLiteral("DatoManager")), 1);
}

TEST_F(TablasDeEtiquetas, LasLineasSeAmplianHastaLaPrimeraQueYaEsAncha) {
    {
        auto db = Database::open(carpeta_.file(kLibro));
        for (int i = 1; i <= 6; ++i)
            db->appendField(QStringLiteral("ListadoEtiquetasQsl"),
                            T(QStringLiteral("Linea%1Etiqueta").arg(i), i == 2 ? 60 : 50));
    }
    AmpliaLineasEtiqueta(kLibro);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("Linea1Etiqueta")).size,
              60);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("Linea3Etiqueta")).size,
              50);
    // The widened column is last because it has been re-created at the end of the table; the lines
    // not reached keep their places.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("ListadoEtiquetasQsl")).last(), QStringLiteral("Linea1Etiqueta"));
}

// A value too long for the new width must stop the step with an error and must not be cut.
TEST_F(TablasDeEtiquetas, UnValorQueNoCabeDejaLaTablaComoEstaba) {
    {
        auto db = Database::open(carpeta_.file(kLibro));
        db->execute(QStringLiteral("update Listados set PideQsl = ?"), {QStringLiteral("BURODIRE")});
        db->recreateField(QStringLiteral("Listados"), QStringLiteral("PideQsl"), T("PideQsl", 10), true);
        // Ten characters, which fill the present Text(10) but do not fit in the Text(8) that
        // AmpliaPideQslListados wants.
        db->execute(QStringLiteral("update Listados set PideQsl = ?"), {QStringLiteral("BURO+DIREC")});
    }
    // Taken after the long value is in place and compared after the exception, so a half-finished
    // replacement of the column would show.
    const QStringList antes = VuelcaBase(carpeta_.file(kLibro));
    EXPECT_THROW(AmpliaPideQslListados(kLibro), DbError);
    EXPECT_EQ(VuelcaBase(carpeta_.file(kLibro)), antes);
}

TEST(TablasDeDisenos, CabecerasYDisenoActivoCreadosVaciosYUnaSolaVez) {
    TempFolder carpeta(true);
    // One of the eight tables exists beforehand with a field that none of the steps would give it,
    // so any touch by CreaTablaControlEtiquetas is visible.
    CreaBase(carpeta.file(kLibro), {{QStringLiteral("ControlEtiquetas"), {T("Otro", 5)}, {}}})->close();
    DosVeces({kLibro}, [] {
        CreaTablaEtiquetasUsuario(kLibro);
        CreaTablaControlEtiquetas(kLibro);
        CreaTablaQslVariosQso(kLibro);
        CreaTablaControlQslVariosQso(kLibro);
        CreaTablaEtiquetasDirec(kLibro);
        CreaTablaControlEtiquetasDirec(kLibro);
        CreaTablaEtiquetasVariosQso(kLibro);
        CreaTablaControlEtiquetasVariosQso(kLibro);
    });
    // The four layout tables share these thirteen columns, in this order; only the table names
    // differ.
    const QStringList cabecera{"Etiqueta",      "AnchoHoja",      "AltoHoja",       "AnchoEtiqueta",
                               "AltoEtiqueta",  "MargenSuperior", "MargenInferior", "MargenIzquierdo",
                               "MargenDerecho", "Filas",          "Columnas",       "PrimeraFila",
                               "UltimaFila"};
    for (const char* tabla : {"EtiquetasUsuario", "QSLVariosQso", "EtiquetasDirec", "EtiquetasVariosQso"})
        EXPECT_EQ(Campos(kLibro, QString::fromLatin1(tabla)), cabecera) << tabla;
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("EtiquetasUsuario"), QStringLiteral("Etiqueta")).size, 48);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("EtiquetasUsuario"), QStringLiteral("Filas")).type,
              FieldType::Integer);
    // ControlEtiquetas is not in this loop, because the test made it beforehand and it has to keep
    // its own field.
    for (const char* tabla : {"ControlQSLVariosQSO", "ControlEtiquetasDirec", "ControlEtiquetasVariosQso"})
        EXPECT_EQ(Campos(kLibro, QString::fromLatin1(tabla)), QStringList{"EtiquetaActiva"}) << tabla;
    // A table that was there is left alone, whatever it holds.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("ControlEtiquetas")), QStringList{"Otro"});
}

// --- digital modes, CQ memories, keyer ---

TEST(TablasDigitales, ConfiguracionDigitalNuevaConSuFilaYLasMemoriasDelSegundoJuego) {
    TempFolder carpeta(true);
    // A database without tables, so the steps below have to create ConfiguracionDigital and
    // BandaCq before they can add fields to them.
    CreaBase(carpeta.file(kLibro))->close();
    DosVeces({kLibro}, [] {
        CreaTablaMemoriasDigitales(kLibro);
        AnadeMemoriasDigitales12a22(kLibro);
        AnadeCampoTarjetaSonidoDigital(kLibro);
        CrearTablaMemoriasCqN(kLibro);
        AnadeCampoCatDigital(kLibro);
        AnadeCampoCatBandaCq(kLibro);
        AnadeCampoTarjetaSonidoCq(kLibro);
    });
    const QStringList campos = Campos(kLibro, QStringLiteral("ConfiguracionDigital"));
    // The 77 columns are 6 port and timing fields, 33 for the first eleven memories (name, text
    // and description of each), 3 for repetition and numbering, 33 for memories 12 to 22, and 2
    // that later steps append.
    ASSERT_EQ(campos.size(), 77);
    EXPECT_EQ(campos.mid(0, 7),
              (QStringList{"NumeroOrden", "PuertoDig", "DtrDig", "RtsDig", "Ppm", "FwDig", "Nombre1"}));
    // Position 39 follows from 6 + 33. The second set of memories starts at 42, behind the three
    // fields that closed the first layout.
    EXPECT_EQ(campos.mid(39, 4), (QStringList{"RepetirDig", "SegundosDig", "NumAbreviadaDig", "Nombre12"}));
    EXPECT_EQ(campos.mid(75), (QStringList{"TarjetaSonido", "CATDig"}));
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("ConfiguracionDigital"), QStringLiteral("Mem1")).type,
              FieldType::Memo);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("ConfiguracionDigital"), QStringLiteral("Info11")).size, 100);

    auto db = Database::open(carpeta.file(kLibro));
    auto fila = db->openRecordset(QStringLiteral("ConfiguracionDigital"), RecordsetType::Snapshot);
    // One row even after the second run. The reads below take its values from the current record.
    ASSERT_EQ(fila->recordCount(), 1);
    EXPECT_EQ(fila->value(QStringLiteral("NumeroOrden")).toInt(), 1);
    EXPECT_EQ(fila->value(QStringLiteral("PuertoDig")).toInt(), 0);
    EXPECT_TRUE(fila->value(QStringLiteral("DtrDig")).toBool());
    EXPECT_FALSE(fila->value(QStringLiteral("RtsDig")).toBool());
    EXPECT_EQ(fila->value(QStringLiteral("Ppm")).toInt(), 24);
    EXPECT_TRUE(fila->value(QStringLiteral("FwDig")).toBool());
    EXPECT_FALSE(fila->value(QStringLiteral("RepetirDig")).toBool());
    EXPECT_EQ(fila->value(QStringLiteral("SegundosDig")).toInt(), 3);
    EXPECT_TRUE(fila->value(QStringLiteral("NumAbreviadaDig")).toBool());
    // Captions of memories 1 to 11 in field order. The array starts at 0 and the fields at 1, so
    // entry i belongs to Nombre(i + 1): "Mem 4" is the caption of the fifth.
    const char* const nombres[] = {"CQ CQ", "MiEstac.", "MyEstac.", "TU",    "Mem 4", "Mem 5",
                                   "Mem 6", "Mem 7",    "Mem 8",    "Mem 9", "Mem A"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(fila->text(QStringLiteral("Nombre%1").arg(i + 1)), QString::fromLatin1(nombres[i]));
    // The words that begin with "$" are stored as they stand; the step does not replace them with
    // station data.
    EXPECT_EQ(fila->text(QStringLiteral("Mem1")), QStringLiteral("CQ CQ CQ DE $MiQra $MiQra K"));
    EXPECT_EQ(fila->text(QStringLiteral("Mem2")),
              QStringLiteral("$SuQra DE $MiQra $MiNombre $MiQth $MiEquipo\r\n$SuQra de $MiQra PSE K\r\n"));
    EXPECT_EQ(
        fila->text(QStringLiteral("Mem3")),
        QStringLiteral("$SuQra DE $MiQra\r\n My NAME IS xxxxxxxx\r\n My QTH IS xxxxxxxx (SPAIN)\r\n"
                       " My RIG IS xxxxxxxx \r\n My ANTENNA IS xxxxxxxx \r\n$SuQra de $MiQra PSE K\r\n"));
    EXPECT_EQ(fila->text(QStringLiteral("Mem4")), QStringLiteral("TU $MiQra"));
    EXPECT_EQ(
        fila->text(QStringLiteral("Info1")),
        QStringLiteral("Hace llamada general. Esta memoria se puede programar para repetir cada X segundos"));
    EXPECT_EQ(fila->text(QStringLiteral("Info2")), QStringLiteral("Envia las condiciones de mi estación"));
    EXPECT_EQ(fila->text(QStringLiteral("Info3")),
              QStringLiteral(
                  "Envia las condiciones de mi estación en INGLES. Debera sustituir por sus datos reales"));
    EXPECT_EQ(fila->text(QStringLiteral("Info4")), QStringLiteral("Acuse de recibo"));
    for (int i = 5; i <= 11; ++i) {
        // Empty texts, not missing values.
        EXPECT_TRUE(fila->value(QStringLiteral("Mem%1").arg(i)).isValid()) << i;
        EXPECT_EQ(fila->text(QStringLiteral("Mem%1").arg(i)), QString()) << i;
        EXPECT_TRUE(fila->value(QStringLiteral("Info%1").arg(i)).isValid()) << i;
    }
    // Memories 12 to 22 get a caption alone. Its number starts again at 0, so field 12 reads "M0
    // Set 2" and field 22 "M10 Set 2". Text and description stay Null, unlike the empty texts of
    // memories 5 to 11.
    for (int n = 12; n <= 22; ++n) {
        EXPECT_EQ(fila->text(QStringLiteral("Nombre%1").arg(n)), QStringLiteral("M%1 Set 2").arg(n - 12));
        EXPECT_FALSE(fila->value(QStringLiteral("Mem%1").arg(n)).isValid());
        EXPECT_FALSE(fila->value(QStringLiteral("Info%1").arg(n)).isValid());
    }
    // A field appended without a first value: the row that was there has Null in it.
    EXPECT_FALSE(fila->value(QStringLiteral("TarjetaSonido")).isValid());
    EXPECT_FALSE(fila->value(QStringLiteral("CATDig")).toBool());

    // CATDig and TarjetaSonido come last since their steps append them to the table that
    // CrearTablaMemoriasCqN makes.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("BandaCq")),
              (QStringList{"BandaCq", "PuertoCq", "RtsCq", "RepetirCq", "SegundosCq", "WavCq", "CATDig",
                           "TarjetaSonido"}));
    // Unlike ConfiguracionDigital, this table is created without a row.
    EXPECT_EQ(db->openRecordset(QStringLiteral("BandaCq"), RecordsetType::Snapshot)->recordCount(), 0);
}

// A user's own settings must outlast the steps. The row is changed after creation, and then both
// the step that adds memories and the one that inserts the first row run over it.
TEST(TablasDigitales, UnaConfiguracionConFilaLaConserva) {
    TempFolder carpeta(true);
    CreaBase(carpeta.file(kLibro))->close();
    CreaTablaMemoriasDigitales(kLibro);
    {
        auto db = Database::open(carpeta.file(kLibro));
        db->execute(QStringLiteral("update ConfiguracionDigital set Mem1 = ?, Ppm = 30"),
                    {QStringLiteral("CQ TEST")});
        // Present before AnadeMemoriasDigitales12a22 runs, so that step meets a table with one of
        // its fields already there and the others missing.
        db->appendField(QStringLiteral("ConfiguracionDigital"), T("Nombre12", 10));
    }
    AnadeMemoriasDigitales12a22(kLibro);
    // Called directly on a table that has its row. The database is a temporary that closes at the
    // end of the statement, before Columna opens the file again.
    InsertaDatosMemoriasDigitales(*Database::open(carpeta.file(kLibro)));
    // A list with one element proves two things: the text was not overwritten and no second row
    // was inserted.
    EXPECT_EQ(Columna(kLibro, QStringLiteral("ConfiguracionDigital"), QStringLiteral("Mem1")),
              QStringList{"CQ TEST"});
    // The caption of a field that was there is not written; those added are.
    EXPECT_EQ(Columna(kLibro, QStringLiteral("ConfiguracionDigital"), QStringLiteral("Nombre12")),
              QStringList{"<Null>"});
    EXPECT_EQ(Columna(kLibro, QStringLiteral("ConfiguracionDigital"), QStringLiteral("Nombre13")),
              QStringList{"M1 Set 2"});
}

TEST(TablasDigitales, ConfiguracionCwCreadaConSusCamposYLosQueSeAnaden) {
    TempFolder carpeta(true);
    // No ConfiguracionCw in it. The steps that add fields must therefore also provide the table.
    CreaBase(carpeta.file(kConcursos))->close();
    DosVeces({kConcursos}, [] {
        AnadeCampoCatCw(kConcursos);
        AnadeCampoCwPorAudio(kConcursos);
        AnadeCampoTarjetaSonidoCw(kConcursos);
    });
    const QStringList campos = Campos(kConcursos, QStringLiteral("ConfiguracionCw"));
    // The tail starts at position 36 and has ten names, which makes 46. The last three, CATDig,
    // CWPorAudio and TarjetaSonido, are in the order of the three calls above.
    ASSERT_EQ(campos.size(), 46);
    EXPECT_EQ(campos.mid(0, 7),
              (QStringList{"NumeroOrden", "Puerto", "DtrCw", "RtsCw", "Ppm", "Fw", "Nombre0"}));
    EXPECT_EQ(campos.mid(36), (QStringList{"Info8", "PuertoCq", "RtsCq", "WavCq", "RepetirCq", "SegundosCq",
                                           "NumAbreviada", "CATDig", "CWPorAudio", "TarjetaSonido"}));
    EXPECT_EQ(CampoDe(kConcursos, QStringLiteral("ConfiguracionCw"), QStringLiteral("Mem11")).size, 80);
    EXPECT_EQ(CampoDe(kConcursos, QStringLiteral("ConfiguracionCw"), QStringLiteral("Info1")).size, 40);
}

// --- contests ---

class TablaConcursos : public ::testing::Test {
protected:
    // Makes a contests table whose options begin at position 124, the place that the later steps
    // work from, with the four option fields in an older order.
    TablaConcursos() : carpeta_(true) {
        // 124 columns of the contest definition, then the old layout's
        // options where the contests window and older steps appended them.
        QVector<FieldDef> campos{De("NumeroOrden", FieldType::Long), T("NombreConcurso", 64)};
        // Starts at 2 because two fields come before, so the number in each name is also its
        // position: Dato123 is the last column before the options.
        for (int i = 2; i < 124; ++i) campos.append(T(QStringLiteral("Dato%1").arg(i), 10));
        campos += {T("ModoUser6", 2), T("ModoUser8", 2), De("LiteralFijo", FieldType::Boolean),
                   De("LiteralVariable", FieldType::Boolean)};
        auto db = CreaBase(carpeta_.file(kConcursos), {{QStringLiteral("Concursos"), campos, {}}});
        const QStringList nombres{"NumeroOrden", "NombreConcurso", "Dato2",          "Dato123",
                                  "ModoUser6",   "LiteralFijo",    "LiteralVariable"};
        // The two rows hold opposite values in the options and different ones in Dato2 and
        // Dato123. Swapped rows, or a column filled from its neighbour, would then show.
        Inserta(*db, QStringLiteral("Concursos"), nombres,
                {1, QStringLiteral("CQ WW"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("SI"),
                 true, false});
        Inserta(*db, QStringLiteral("Concursos"), nombres,
                {2, QStringLiteral("Rally"), QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("NO"),
                 false, true});
        db->close();
    }

    // The order counts: fields are appended or put at fixed positions, so the layout that the test
    // expects depends on which steps have already run. AnadeLiteralesConcursos is last and finds
    // the other options in place.
    static void Pasos() {
        // First batch, second batch, third batch, as they run.
        CreaTablasEspecialesCabrillo(kConcursos);
        AnadeCamposPorDiaPorModo(kConcursos);
        AnadeColumnasResumenCabrillo(kConcursos);
        AnadeColumnasLocatorCabrillo(kConcursos);
        AmpliaCategoriaCabrillo(kConcursos);
        AnadeCamposAsistidoCabrillo(kConcursos);
        AnadeCamposOffTimeCabrillo(kConcursos);
        RenombraModosUsuarioConcursos(kConcursos);
        CreaTablaListaMultEspeciales(kConcursos);
        AnadeCamposEstacionConcursos(kConcursos);
        AnadeModosUsuarioConcursos(kConcursos);
        ArreglaTablaConcursos(kConcursos);
        AnadeCamposResumenCabrillo(kConcursos);
        AnadeLiteralesConcursos(kConcursos);
    }

    TempFolder carpeta_;
};

// Fixes the positions of the options, not just their presence. The two literals go to 124 and 125
// and the block of 25 follows, while the first 124 columns and the values of the rows stay as they
// were.
TEST_F(TablaConcursos, LasOpcionesQuedanEnSusPosicionesConSusValores) {
    // One start gives the layout; a second changes nothing.
    DosVeces({kConcursos}, Pasos);

    const QStringList campos = Campos(kConcursos, QStringLiteral("Concursos"));
    // The fixed part ends at 124 + 2 + 25 = 151, and at least 16 more columns must come after it.
    // The check also stops the test before positions are read from a short list.
    ASSERT_GE(campos.size(), 151 + 16);
    EXPECT_EQ(campos.mid(124, 2), (QStringList{"LiteralFijo", "LiteralVariable"}));
    // Builds the expected 25 names: six ModoNuevoUser (5 to 10), four station options and fifteen
    // ModoUsuario (11 to 25).
    QStringList bloque;
    for (int n = 5; n <= 10; ++n) bloque << QStringLiteral("ModoNuevoUser%1").arg(n);
    bloque << "CadaEstacion"
           << "EstacionPorBanda"
           << "EstacionPorModo"
           << "EstacionPorDia";
    for (int n = 11; n <= 25; ++n) bloque << QStringLiteral("ModoUsuario%1").arg(n);
    EXPECT_EQ(campos.mid(126, 25), bloque);
    EXPECT_EQ(campos.mid(0, 2), (QStringList{"NumeroOrden", "NombreConcurso"}));
    EXPECT_EQ(campos.at(123), QStringLiteral("Dato123"));
    // The old name must be gone, so the renaming step has not left the former column beside the
    // new one.
    EXPECT_FALSE(campos.contains(QStringLiteral("ModoUser6")));
    EXPECT_TRUE(campos.contains(QStringLiteral("OtrosPorModo")));
    EXPECT_EQ(CampoDe(kConcursos, QStringLiteral("Concursos"), QStringLiteral("ModoNuevoUser5")).size, 2);

    const QString tabla = QStringLiteral("Concursos");
    EXPECT_EQ(Columna(kConcursos, tabla, QStringLiteral("NombreConcurso")), (QStringList{"CQ WW", "Rally"}));
    EXPECT_EQ(Columna(kConcursos, tabla, QStringLiteral("Dato123")), (QStringList{"z", "y"}));
    // Set to opposite values in the two rows by the constructor, so these lists show that moving
    // the literals carried each value along with its own row and column.
    EXPECT_EQ(Columna(kConcursos, tabla, QStringLiteral("LiteralFijo")), (QStringList{"true", "false"}));
    EXPECT_EQ(Columna(kConcursos, tabla, QStringLiteral("LiteralVariable")), (QStringList{"false", "true"}));

    EXPECT_EQ(Campos(kConcursos, QStringLiteral("ListaEspeciales")),
              (QStringList{"NumeroOrden", "Estacion", "Prefijo", "Distrito", "Provincia", "Puntos"}));
    EXPECT_EQ(Campos(kConcursos, QStringLiteral("ListaMultEspeciales")),
              (QStringList{"NumeroOrden", "MultEstacion"}));
    const QStringList resumen = Campos(kConcursos, QStringLiteral("ResumenCabrillo"));
    EXPECT_EQ(resumen.size(), 37);
    // Four fields stand in front of NumeroOrden, which puts Categoria at 6; in a freshly created
    // table it is at 2, as the next test shows.
    EXPECT_EQ(resumen.mid(0, 7),
              (QStringList{"Asistido", "Estacion", "Tx", "Time", "NumeroOrden", "Concurso", "Categoria"}));
    // Position 32 plus these five gives the 37 columns.
    EXPECT_EQ(resumen.mid(32),
              (QStringList{"OffTimeFinal1", "OffTimeFinal2", "OffTimeFinal3", "Operators", "Email"}));
    EXPECT_EQ(CampoDe(kConcursos, QStringLiteral("ResumenCabrillo"), QStringLiteral("Categoria")).size, 64);
}

// Widens Categoria in a table that already has a summary, which the full run above does not cover
// because its ResumenCabrillo has no rows inserted.
TEST_F(TablaConcursos, LaCategoriaAmpliadaConservaLasCategoriasGuardadas) {
    {
        auto db = Database::open(carpeta_.file(kConcursos));
        // Creates the table on the open database, so the row can be inserted through the same
        // connection. The block closes it before the step opens the file by name.
        CreaTablaResumenCabrillo(*db);
        Inserta(*db, QStringLiteral("ResumenCabrillo"), {"NumeroOrden", "Concurso", "Categoria", "Modo"},
                {1, QStringLiteral("CQ-WW-SSB"), QStringLiteral("SINGLE-OP"), QStringLiteral("SSB")});
    }
    AmpliaCategoriaCabrillo(kConcursos);
    // The widened column keeps its place and is not moved to the end, as happens to the label
    // lines.
    EXPECT_EQ(Campos(kConcursos, QStringLiteral("ResumenCabrillo")).indexOf(QStringLiteral("Categoria")), 2);
    EXPECT_EQ(Columna(kConcursos, QStringLiteral("ResumenCabrillo"), QStringLiteral("Categoria")),
              QStringList{"SINGLE-OP"});
    // Modo is checked as a neighbour: re-creating Categoria must not disturb the other columns of
    // the row.
    EXPECT_EQ(Columna(kConcursos, QStringLiteral("ResumenCabrillo"), QStringLiteral("Modo")),
              QStringList{"SSB"});
}

// Both steps put columns at fixed positions beyond the hundredth. With three columns there is no
// such place, so they have to throw before they change anything.
TEST(TablaConcursosCorta, SinColumnasBastantesNoSeMueveNada) {
    TempFolder carpeta(true);
    CreaBase(
        carpeta.file(kConcursos),
        {{QStringLiteral("Concursos"),
          {De("NumeroOrden", FieldType::Long), De("LiteralFijo", FieldType::Boolean), T("ModoNuevoUser5", 2)},
          {}}})
        ->close();
    // One dump serves both steps: it is compared after the two have failed, so neither may leave a
    // trace.
    const QStringList antes = VuelcaBase(carpeta.file(kConcursos));
    EXPECT_THROW(AnadeLiteralesConcursos(kConcursos), DbError);
    EXPECT_THROW(ArreglaTablaConcursos(kConcursos), DbError);
    EXPECT_EQ(VuelcaBase(carpeta.file(kConcursos)), antes);
}

TEST(Diplomas, NoRequiereEntidadAlFinalYFalsoEnLosQueHabia) {
    TempFolder carpeta(true);
    const QString diplomas = QStringLiteral("DiplomasDeEA4ZZ.Mdb");
    auto db = CreaBase(carpeta.file(diplomas), {{QStringLiteral("Diploma"), {T("Diploma", 20)}, {}}});
    // A row that exists before the field does, to see what value the new column takes in it:
    // false, and not Null.
    Inserta(*db, QStringLiteral("Diploma"), {"Diploma"}, {QStringLiteral("DME")});
    db->close();
    // Captures by reference because the file name is local to this test; the other lambdas use the
    // constants of the namespace and need no capture.
    DosVeces({diplomas}, [&] { AñadeCampoDiplomasNoRequiereEntidad(diplomas); });
    EXPECT_EQ(Campos(diplomas, QStringLiteral("Diploma")), (QStringList{"Diploma", "NoRequiereEntidad"}));
    EXPECT_EQ(Columna(diplomas, QStringLiteral("Diploma"), QStringLiteral("NoRequiereEntidad")),
              QStringList{"false"});
}

// --- CAT database ---

TEST(BaseCat, MemoriasYConfiguracionesGuardadasDesdeElControlActivo) {
    TempFolder carpeta(true);
    // The file is created as BVCAT.MDB and looked for below as BvCat.Mdb, so finding it must not
    // depend on the case of the letters.
    auto db = CreaBase(
        carpeta.file(QStringLiteral("BVCAT.MDB")),
        {{QStringLiteral("Control"),
          {De("Clave", FieldType::Long), T("MarcaActual", 32), T("ModeloActual", 32),
           De("Puerto", FieldType::Integer), De("RTS", FieldType::Boolean), De("DTR", FieldType::Boolean)},
          {}}});
    // The active settings, from which CreaTablaConfiguracionesCat takes its first row. RTS and DTR
    // differ so that an exchange of the two would be seen.
    Inserta(*db, QStringLiteral("Control"), {"Clave", "MarcaActual", "ModeloActual", "Puerto", "RTS", "DTR"},
            {1, QStringLiteral("YAESU"), QStringLiteral("FT-990"), 3, false, true});
    db->close();
    DosVeces({QStringLiteral("BvCat.Mdb")}, [] {
        AnadeMemoriasCat();
        CreaTablaConfiguracionesCat();
    });
    const QString cat = QStringLiteral("BvCat.Mdb");
    const QStringList control = Campos(cat, QStringLiteral("Control"));
    // Six original fields and twelve memories, so MemCat1 is at 6 and MemCat12 at 17.
    ASSERT_EQ(control.size(), 18);
    EXPECT_EQ(control.at(6), QStringLiteral("MemCat1"));
    EXPECT_EQ(control.at(17), QStringLiteral("MemCat12"));
    const QStringList guardadas = Campos(cat, QStringLiteral("ConfiguracionesCAT"));
    ASSERT_EQ(guardadas.size(), 18);
    // This table has IdControl where Control has Clave, and its memories are spelled MenCat, not
    // MemCat. Both spellings belong to the stored layouts, so code that copies between the tables
    // has to map the names.
    EXPECT_EQ(guardadas.mid(0, 7),
              (QStringList{"IdControl", "MarcaActual", "ModeloActual", "Puerto", "RTS", "DTR", "MenCat1"}));
    const QString tabla = QStringLiteral("ConfiguracionesCAT");
    // Four rows after two runs: the first copies Control, and the other three are blank settings
    // under the brand "Sin CAT".
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("IdControl")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("MarcaActual")),
              (QStringList{"YAESU", "Sin CAT", "Sin CAT", "Sin CAT"}));
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("ModeloActual")),
              (QStringList{"FT-990", "<Null>", "<Null>", "<Null>"}));
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("Puerto")), (QStringList{"3", "0", "0", "0"}));
    // Control keeps RTS as Boolean, while here the flag reads back as a number, 0 for false and -1
    // for true. The copied row has 0 and the blank ones -1.
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("RTS")), (QStringList{"0", "-1", "-1", "-1"}));
    // The true of Control appears as -1. The blank rows get no DTR at all, although they do get an
    // RTS.
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("DTR")), (QStringList{"-1", "<Null>", "<Null>", "<Null>"}));
    EXPECT_EQ(Columna(cat, tabla, QStringLiteral("MenCat12")),
              (QStringList{"<Null>", "<Null>", "<Null>", "<Null>"}));
}

// Starts with an empty folder. The first step has to bring in the distributed database, and since
// the dumps must be equal, neither step may change anything in it afterwards.
TEST(BaseCat, SinFicheroSeInstalaElDistribuido) {
    TempFolder carpeta(true);
    AnadeMemoriasCat();
    CreaTablaConfiguracionesCat();
    EXPECT_EQ(VuelcaBase(carpeta.file(QStringLiteral("BvCat.Mdb"))),
              VuelcaBase(QDir(CarpetaPlantillas()).filePath(QStringLiteral("BvCat.Mdb"))));
}

// --- logbook fields ---

TEST(CamposDelLibro, BandaYLibroRidedirEnElOrdenDeLasPosiciones) {
    TempFolder carpeta(true);
    // Banda as shipped long ago: 14 band captions, 8 fixed modes, user modes 1 to 4.
    QVector<FieldDef> banda;
    // Thirteen captions, one more, eight modes and four user modes make 26 columns, so the first
    // field that a step appends is at 26.
    for (int i = 1; i <= 13; ++i) banda.append(T(QStringLiteral("Banda%1").arg(i), 5));
    banda.append(T("BandaUsuario5", 5));
    for (int i = 1; i <= 8; ++i) banda.append(T(QStringLiteral("Modo%1").arg(i), 6));
    for (int i = 1; i <= 4; ++i) banda.append(T(QStringLiteral("ModoUsuario%1").arg(i), 6));
    QVector<FieldDef> libro;
    // Forty-four filler columns, C0 to C43. Their names do not matter; they make the new logbook
    // fields begin at position 44.
    for (int i = 0; i < 44; ++i) libro.append(T(QStringLiteral("C%1").arg(i), 10));
    auto db =
        CreaBase(carpeta.file(kLibro), {{QStringLiteral("Banda"), banda, {}},
                                        {QStringLiteral("LibroRidedir"), libro, {}},
                                        {QStringLiteral("Control"), {De("UltimoQso", FieldType::Long)}, {}},
                                        {QStringLiteral("EstacionBase"), {T("Indicativo", 24)}, {}},
                                        {QStringLiteral("IndicativosPropios"), {T("Indicativo", 24)}, {}}});
    // The steps that write first values need a row to write to. The "PSK" put in here must still
    // be there after the new modes receive their captions.
    Inserta(*db, QStringLiteral("Banda"), {"Banda1", "ModoUsuario1"},
            {QStringLiteral("160"), QStringLiteral("PSK")});
    Inserta(*db, QStringLiteral("Control"), {"UltimoQso"}, {12});
    db->close();

    DosVeces({kLibro}, [] {
        // The sequence decides the layout: each step appends behind the ones before it, and the
        // positions checked below follow from this order.
        AnadeCamposPuebloSatelite(kLibro);
        AnadeCampoOpcionQsl(kLibro);
        AnadeCamposRstUsuario(kLibro);
        AnadeCampoLibroPrincipal(kLibro);
        AnadeCampoIndicativoPropio(kLibro);
        AnadeModosUsuario5a10(kLibro);
        AnadeCampoMinutos(kLibro);
        AnadeCampoEmailEstacionBase(kLibro);
        AnadeCampoPuertoJTDX(kLibro);
        AnadeCampoOpcionJTDXWSJT(kLibro);
        AnadeCamposTransverter(kLibro);
        AnadeModosUsuario11a25(kLibro);
        AnadeCampoQslViaRecibida(kLibro);
        AnadeCamposDiplomas2y3(kLibro);
        AnadeCampoPuertoRotor(kLibro);
        AmpliaIndicativosPropiosEmail(kLibro);
        AnadeBandasUsuario6a11(kLibro);
        CorrigeBandaUsuario7(kLibro);
        AnadeCampoFrecuenciaLibro(kLibro);
    });

    const QStringList b = Campos(kLibro, QStringLiteral("Banda"));
    // The sum is 26 original columns, 4 RstUser, 12 for modes 5 to 10 with their RstUser, 2
    // transverter indexes, 30 for modes 11 to 25, and 6 bands: 80.
    ASSERT_EQ(b.size(), 80);
    EXPECT_EQ(b.mid(26, 4), (QStringList{"RstUser1", "RstUser2", "RstUser3", "RstUser4"}));
    EXPECT_EQ(b.at(30), QStringLiteral("ModoUsuario5"));
    // Modes 5 to 10 and their flags fill positions 30 to 41, so RstUser10 closes the group.
    EXPECT_EQ(b.at(41), QStringLiteral("RstUser10"));
    EXPECT_EQ(b.mid(42, 2), (QStringList{"IndiceTransverterDe", "IndiceTransverterA"}));
    EXPECT_EQ(b.at(44), QStringLiteral("ModoUsuario11"));
    EXPECT_EQ(b.at(73), QStringLiteral("RstUser25"));
    EXPECT_EQ(b.at(74), QStringLiteral("BandaUsuario6"));
    EXPECT_EQ(b.at(79), QStringLiteral("BandaUsuario11"));
    auto abierta = Database::open(carpeta.file(kLibro));
    auto fila = abierta->openRecordset(QStringLiteral("Banda"), RecordsetType::Snapshot);
    EXPECT_EQ(fila->text(QStringLiteral("ModoUsuario1")), QStringLiteral("PSK"));
    // The new modes take "User" and their number as caption. Modes 1 to 4 existed before and are
    // not in this range, so mode 1 still reads "PSK".
    for (int n = 5; n <= 25; ++n)
        EXPECT_EQ(fila->text(QStringLiteral("ModoUsuario%1").arg(n)), QStringLiteral("User%1").arg(n));
    EXPECT_FALSE(fila->value(QStringLiteral("RstUser20")).toBool());
    QStringList bandas;
    for (int n = 6; n <= 11; ++n) bandas << fila->text(QStringLiteral("BandaUsuario%1").arg(n));
    // These captions do not follow the field numbers: field 8 has "70" and field 9 has "User2".
    // "User5" in field 7 is also the text that CorrigeBandaUsuario7 writes in place of "20".
    EXPECT_EQ(bandas, (QStringList{"5", "User5", "70", "User2", "User3", "User4"}));

    const QStringList l = Campos(kLibro, QStringLiteral("LibroRidedir"));
    // The order of the calls shows here: the town and satellite fields come first and Frecuencia,
    // from the last call, ends the list.
    EXPECT_EQ(l.mid(44),
              (QStringList{"Pueblo", "Satelite", "EntradaSat", "SalidaSat", "IndicativoPropio", "Minutos",
                           "QSLViaRecibida", "Diploma2", "LiteralRecibido2", "NombreRef2", "Diploma3",
                           "LiteralRecibido3", "NombreRef3", "Frecuencia"}));
    EXPECT_EQ(Campos(kLibro, QStringLiteral("EstacionBase")),
              (QStringList{"Indicativo", "Minutos", "EMAIL"}));
    EXPECT_EQ(Campos(kLibro, QStringLiteral("IndicativosPropios")),
              (QStringList{"Indicativo", "Minutos", "EMAIL"}));
    auto control = abierta->openRecordset(QStringLiteral("Control"), RecordsetType::Snapshot);
    // The value stored before the steps is still there, so the first values were written into the
    // existing row.
    EXPECT_EQ(control->value(QStringLiteral("UltimoQso")).toInt(), 12);
    EXPECT_EQ(control->value(QStringLiteral("PuertoJTDX")).toInt(), 23);
    EXPECT_EQ(control->text(QStringLiteral("OpcionJTDXWSJT")), QStringLiteral("JTDX"));
    EXPECT_EQ(control->value(QStringLiteral("PuertoRotor")).toInt(), 0);
    // A field without a first value stays Null, unlike PuertoRotor, which is set to 0.
    EXPECT_FALSE(control->value(QStringLiteral("OpcionQsl")).isValid());
    EXPECT_FALSE(
        CampoDe(kLibro, QStringLiteral("Control"), QStringLiteral("OpcionJTDXWSJT")).allowZeroLength);
}

// Two different policies: a first value is written only together with its new field, so an
// existing PuertoJTDX keeps the user's number, while the "20" in BandaUsuario7 is replaced
// wherever it is found.
TEST(CamposDelLibro, LosPrimerosValoresNoPisanLosDelUsuarioYLaBanda20SiempreSeCorrige) {
    TempFolder carpeta(true);
    auto db = CreaBase(carpeta.file(kLibro),
                       {{QStringLiteral("Control"), {De("PuertoJTDX", FieldType::Integer)}, {}},
                        {QStringLiteral("Banda"), {T("BandaUsuario7", 5)}, {}}});
    // Differs from the first value of 23, so an overwrite could not pass unnoticed.
    Inserta(*db, QStringLiteral("Control"), {"PuertoJTDX"}, {2237});
    Inserta(*db, QStringLiteral("Banda"), {"BandaUsuario7"}, {QStringLiteral("20")});
    db->close();
    AnadeCampoPuertoJTDX(kLibro);
    AnadeCampoOpcionJTDXWSJT(kLibro);
    CorrigeBandaUsuario7(kLibro);
    EXPECT_EQ(Columna(kLibro, QStringLiteral("Control"), QStringLiteral("PuertoJTDX")), QStringList{"2237"});
    EXPECT_EQ(Columna(kLibro, QStringLiteral("Control"), QStringLiteral("OpcionJTDXWSJT")),
              QStringList{"JTDX"});
    EXPECT_EQ(Columna(kLibro, QStringLiteral("Banda"), QStringLiteral("BandaUsuario7")),
              QStringList{"User5"});
    // Near misses of "20": a leading blank, a leading zero and an empty text. They must stay as
    // they are, so the match is on the exact text and not on the number.
    for (const char* otro : {" 20", "020", ""}) {
        // The connection is a temporary and closes with this statement, so the step that follows
        // can open the file on its own.
        Database::open(carpeta.file(kLibro))
            ->execute(QStringLiteral("update Banda set BandaUsuario7 = ?"), {QString::fromLatin1(otro)});
        CorrigeBandaUsuario7(kLibro);
        EXPECT_EQ(Columna(kLibro, QStringLiteral("Banda"), QStringLiteral("BandaUsuario7")),
                  QStringList{QString::fromLatin1(otro)});
    }
}

// --- widenings ---

TEST(Ampliaciones, ElIndicativoSeAmpliaConSusValoresSuIndiceYUnaCopia) {
    TempFolder carpeta(true);
    // The index on Indicativo is here on purpose: a column that is re-created loses its indexes
    // unless the step makes them again.
    TableDef libro{QStringLiteral("LibroRidedir"),
                   {De("NumeroQso", FieldType::Long), T("Base", 10), T("FechaQso", 10), T("HoraQso", 5),
                    T("Indicativo", 12), T("Concurso", 20)},
                   {{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}, false, false}}};
    auto db = CreaBase(carpeta.file(kLibro), {libro});
    // The callsign has exactly 12 characters and fills the old column, which is the longest value
    // that the widening has to carry over.
    Inserta(*db, QStringLiteral("LibroRidedir"), {"NumeroQso", "Indicativo", "Concurso"},
            {1, QStringLiteral("EA8/DL1ABC/P"), QStringLiteral("CQ WW")});
    // An empty callsign, and in the next row none at all. The widened column must keep the two
    // apart.
    Inserta(*db, QStringLiteral("LibroRidedir"), {"NumeroQso", "Indicativo"}, {2, QString()});
    Inserta(*db, QStringLiteral("LibroRidedir"), {"NumeroQso"}, {3});
    db->close();

    // The order matters for the copy checked below: Indicativo is widened first and Concurso after
    // it.
    DosVeces({kLibro}, [] {
        AmpliaIndicativoLibro(kLibro);
        AmpliaConcursoLibro(kLibro);
    });
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Indicativo")).size, 24);
    // Still at position 4, where it was before, so code that reads the logbook by position finds
    // it.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("LibroRidedir")).indexOf(QStringLiteral("Indicativo")), 4);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Concurso")).size, 64);
    EXPECT_EQ(Columna(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Indicativo")),
              (QStringList{"EA8/DL1ABC/P", "", "<Null>"}));
    auto abierta = Database::open(carpeta.file(kLibro));
    const TableDef def = abierta->tableDef(QStringLiteral("LibroRidedir"));
    // ClaveIndicativo must have come back after the widening. ClaveConcurso is new, since the
    // table began without it.
    ASSERT_NE(def.index(QStringLiteral("ClaveIndicativo")), nullptr);
    ASSERT_NE(def.index(QStringLiteral("ClaveConcurso")), nullptr);
    EXPECT_FALSE(def.index(QStringLiteral("ClaveIndicativo"))->unique);
    // The copy holds the logbook as the last widening found it.
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("CopiaLibroDe.Mdb"))));
    auto copia = Database::open(carpeta.file(QStringLiteral("CopiaLibroDe.Mdb")));
    // The copy has Indicativo at 24 and Concurso still at 20: it was made between the two
    // widenings. It also shows that the second run made no new copy, because that one would have
    // Concurso at 64.
    EXPECT_EQ(copia->tableDef(QStringLiteral("LibroRidedir")).field(QStringLiteral("Indicativo"))->size, 24);
    EXPECT_EQ(copia->tableDef(QStringLiteral("LibroRidedir")).field(QStringLiteral("Concurso"))->size, 20);
}

// Here the column is already wider than needed and holds 25 characters. The step has to fail with
// DbError and leave the file as it was, because fitting the column to its own width would lose
// part of the callsign.
TEST(Ampliaciones, UnCampoMasAnchoConValoresLargosNoSeEstrecha) {
    TempFolder carpeta(true);
    auto db = CreaBase(carpeta.file(kLibro), {{QStringLiteral("EstacionBase"), {T("Indicativo", 30)}, {}}});
    Inserta(*db, QStringLiteral("EstacionBase"), {"Indicativo"},
            {QStringLiteral("EA4ZZ/CONCURSO/LARGO/2024")});
    db->close();
    const QStringList antes = VuelcaBase(carpeta.file(kLibro));
    EXPECT_THROW(AmpliaIndicativoEstacionBase(kLibro), DbError);
    EXPECT_EQ(VuelcaBase(carpeta.file(kLibro)), antes);
}

TEST(Ampliaciones, ModosDeTodasLasTablasYDirectorioConIndiceUnico) {
    TempFolder carpeta(true);
    QVector<FieldDef> libro;
    // Ten fillers put Modo at position 10; the fillers of Banda below likewise put each user mode
    // where the table has it.
    for (int i = 0; i < 10; ++i) libro.append(T(QStringLiteral("C%1").arg(i), 10));
    libro.append(T("Modo", 6));
    QVector<FieldDef> banda;
    // Twenty-two fillers, four modes and four flags make 30, so modes 5 to 10 are at 30 to 35.
    for (int i = 0; i < 22; ++i) banda.append(T(QStringLiteral("B%1").arg(i), 5));
    for (int n = 1; n <= 4; ++n) banda.append(T(QStringLiteral("ModoUsuario%1").arg(n), 6));
    for (int n = 1; n <= 4; ++n) banda.append(De(QStringLiteral("RstUser%1").arg(n), FieldType::Boolean));
    for (int n = 5; n <= 10; ++n) banda.append(T(QStringLiteral("ModoUsuario%1").arg(n), 6));
    auto db = CreaBase(carpeta.file(kLibro),
                       {{QStringLiteral("LibroRidedir"), libro, {}}, {QStringLiteral("Banda"), banda, {}}});
    Inserta(*db, QStringLiteral("LibroRidedir"), {"Modo"}, {QStringLiteral("RTTY")});
    // Values in the first and the last mode, which stand in the two separate groups of user modes.
    Inserta(*db, QStringLiteral("Banda"), {"ModoUsuario1", "ModoUsuario10"},
            {QStringLiteral("PSK31"), QStringLiteral("JT65")});
    db->close();
    AmpliaCamposModo(kLibro);  // no label, listing or summary tables here: passed over
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Modo")).size, 12);
    // Position 35 is where the column was created, so widening has not moved it.
    EXPECT_EQ(Campos(kLibro, QStringLiteral("Banda")).indexOf(QStringLiteral("ModoUsuario10")), 35);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("Banda"), QStringLiteral("ModoUsuario10")).size, 12);
    EXPECT_EQ(Columna(kLibro, QStringLiteral("Banda"), QStringLiteral("ModoUsuario10")), QStringList{"JT65"});
    EXPECT_EQ(Columna(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Modo")), QStringList{"RTTY"});

    auto est = CreaBase(carpeta.file(QStringLiteral("Estacion.Mdb")),
                        {{QStringLiteral("Estaciones"), {T("Indicativo", 10), T("Operador", 50)}, {}}});
    // The two stations have different callsigns, as the unique index on Indicativo that is checked
    // below requires.
    Inserta(*est, QStringLiteral("Estaciones"), {"Indicativo", "Operador"},
            {QStringLiteral("EA8AKN"), QStringLiteral("Juan")});
    Inserta(*est, QStringLiteral("Estaciones"), {"Indicativo", "Operador"},
            {QStringLiteral("KH6ABC"), QStringLiteral("Ann")});
    est->close();
    // The file name is fixed inside these steps, which take no argument, so the database has to be
    // called Estacion.Mdb.
    DosVeces({QStringLiteral("Estacion.Mdb")}, [] {
        AmpliaIndicativoEstaciones();
        AnadeCampoNoEnviarQslActivacion();
    });
    EXPECT_EQ(Campos(QStringLiteral("Estacion.Mdb"), QStringLiteral("Estaciones")),
              (QStringList{"Indicativo", "Operador", "NoEnviarQslActivacion"}));
    EXPECT_EQ(
        Columna(QStringLiteral("Estacion.Mdb"), QStringLiteral("Estaciones"), QStringLiteral("Indicativo")),
        (QStringList{"EA8AKN", "KH6ABC"}));
    auto abierta = Database::open(carpeta.file(QStringLiteral("Estacion.Mdb")));
    const auto* indice =
        abierta->tableDef(QStringLiteral("Estaciones")).index(QStringLiteral("ClaveIndicativo"));
    ASSERT_NE(indice, nullptr);
    EXPECT_TRUE(indice->unique);
    // Widening the directory leaves a copy of it too, under a name of its own beside the file.
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("CopiaEstacion.Mdb"))));
}

// Widens Base in both tables and fills the gaps: an empty text and a Null both become "FIJA",
// while a value such as "MOVI" is kept.
TEST(Ampliaciones, SituacionVaciaPasaASerFija) {
    TempFolder carpeta(true);
    auto db =
        CreaBase(carpeta.file(kLibro),
                 {{QStringLiteral("LibroRidedir"), {De("NumeroQso", FieldType::Long), T("Base", 4)}, {}},
                  {QStringLiteral("Listados"), {De("NumeroQso", FieldType::Long), T("Base", 4)}, {}}});
    Inserta(*db, QStringLiteral("LibroRidedir"), {"NumeroQso", "Base"}, {1, QStringLiteral("MOVI")});
    // The empty case; the next row names no Base at all and is the Null case. Code that tested for
    // just one of them would leave the other unfilled.
    Inserta(*db, QStringLiteral("LibroRidedir"), {"NumeroQso", "Base"}, {2, QString()});
    Inserta(*db, QStringLiteral("LibroRidedir"), {"NumeroQso"}, {3});
    db->close();
    AdaptaBaseParaQRTDiplomas(kLibro);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Base")).size, 10);
    EXPECT_EQ(CampoDe(kLibro, QStringLiteral("Listados"), QStringLiteral("Base")).size, 10);
    EXPECT_EQ(Columna(kLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Base")),
              (QStringList{"MOVI", "FIJA", "FIJA"}));
    // Here the copy takes the full name of the logbook after "Copia", whereas the callsign and
    // contest widenings write CopiaLibroDe.Mdb, so the two copies do not overwrite each other.
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("Copia") + kLibro)));
}

}  // namespace
