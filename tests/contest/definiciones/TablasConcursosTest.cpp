// The contest tables of the shipped template, the steps that the contests
// window runs at its load on older files, and the lengths of the field boxes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>

#include "Prueba.h"
#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "schema/PasosConcursos.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"

namespace prueba_tablasconcursos {

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;

// One expected field of Concursos. posicion is its zero-based index in the table and is checked as
// strictly as the name, because fields are also read by index. tamano is compared for Text fields
// only, so the other entries leave it at 0.
struct Esperado {
    int posicion;
    const char* nombre;
    FieldType tipo;
    int tamano;  // Text only
};

// Where the window and the landed steps look.
const Esperado kConcursos[] = {
    {0, "NumeroOrden", FieldType::Long, 0},
    {1, "Concurso", FieldType::Text, 64},
    {2, "Edicion", FieldType::Text, 10},
    {5, "FechaInicio", FieldType::Date, 0},
    {7, "FechaFinal", FieldType::Date, 0},
    {9, "Banda0", FieldType::Text, 2},
    {34, "Modo11", FieldType::Text, 2},
    {46, "Numeral", FieldType::Long, 0},
    {80, "PuntosMismoPais", FieldType::Integer, 0},
    {81, "CadaPais", FieldType::Boolean, 0},
    {123, "UltimaLetra", FieldType::Boolean, 0},
    {124, "LiteralFijo", FieldType::Boolean, 0},
    {125, "LiteralVariable", FieldType::Boolean, 0},
    {126, "ModoNuevoUser5", FieldType::Text, 2},
    {131, "ModoNuevoUser10", FieldType::Text, 2},
    {132, "CadaEstacion", FieldType::Boolean, 0},
    {135, "EstacionPorDia", FieldType::Boolean, 0},
    {136, "ModoUsuario11", FieldType::Boolean, 0},
    {150, "ModoUsuario25", FieldType::Boolean, 0},
    {151, "BandaUsuario6", FieldType::Boolean, 0},
    {156, "BandaUsuario11", FieldType::Boolean, 0},
    {157, "Version", FieldType::Integer, 0},
};

// The names come in table order, so comparing two lists also compares positions.
QStringList Nombres(const bv::db::TableDef& def) {
    QStringList n;
    for (const FieldDef& f : def.fields) n << f.name;
    return n;
}

// Every table with its fields and rows.
QStringList Vuelca(const QString& ruta) {
    // Flattens the file into lines, one per field and one per row, so that two dumps are equal
    // when no table, field or row has changed. Types and sizes are included, allowZeroLength
    // isn't; and a null prints like an empty text, so a change between those two doesn't show
    // here.
    QStringList volcado;
    auto db = Database::open(ruta, Database::Mode::ReadOnly);
    for (const QString& tabla : db->tableNames()) {
        const bv::db::TableDef def = db->tableDef(tabla);
        for (const FieldDef& f : def.fields)
            volcado << QStringLiteral("%1.%2 %3 %4").arg(tabla, f.name).arg(int(f.type)).arg(f.size);
        auto rs = db->openRecordset(tabla, bv::db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fila;
            for (int i = 0; i < rs->fieldCount(); ++i) fila << rs->value(i).toString();
            volcado << fila.join(u'|');
        }
    }
    return volcado;
}

class TablasConcursos : public bv::concursostest::VentanaConcursos {};

TEST_F(TablasConcursos, LaPlantillaTraeLasTablasDeConcursosEnSuOrden) {
    auto base = Database::open(Ruta(), Database::Mode::ReadOnly);
    const bv::db::TableDef concursos = base->tableDef(QStringLiteral("Concursos"));
    // An ASSERT, not an EXPECT: the loops below use indexes up to 157 and would read past the end
    // of a shorter list.
    ASSERT_EQ(concursos.fields.size(), 158);
    for (const Esperado& e : kConcursos) {
        const FieldDef& f = concursos.fields[e.posicion];
        EXPECT_EQ(f.name, QString::fromLatin1(e.nombre)) << e.posicion;
        EXPECT_EQ(f.type, e.tipo) << e.nombre;
        if (e.tipo == FieldType::Text) {
            EXPECT_EQ(f.size, e.tamano) << e.nombre;
            EXPECT_TRUE(f.allowZeroLength) << e.nombre;
        }
    }
    int banderas = 0;
    // From 81 to 123 there are 123 - 81 + 1 = 43 fields, so a count of 43 means that each of them
    // is a Boolean, including those kConcursos doesn't name.
    for (int i = 81; i <= 123; ++i) banderas += concursos.fields[i].type == FieldType::Boolean;
    EXPECT_EQ(banderas, 43);
    for (int i = 0; i <= 80; ++i)
        if (concursos.fields[i].type == FieldType::Text)
            EXPECT_TRUE(concursos.fields[i].allowZeroLength) << i;

    auto control = base->openRecordset(QStringLiteral("ControlConcursos"), bv::db::RecordsetType::Snapshot);
    ASSERT_EQ(control->recordCount(), 1);
    EXPECT_EQ(control->value(QStringLiteral("UltimoConcurso")).toInt(), 0);
    EXPECT_EQ(control->value(QStringLiteral("ConcursoActivo")).toInt(), 0);

    const std::pair<const char*, QStringList> listas[] = {
        {"ListaProv", {"NumeroOrden", "CodigoProv", "ProvExcluida"}},
        {"ListaDistritos", {"NumeroOrden", "CodigoDistrito", "DistritoExcluido"}},
        {"ListaPaises", {"NumeroOrden", "DxccExcluido"}},
        {"ListaPrefijos", {"NumeroOrden", "PrefijoExcluido"}},
        {"ListaCq", {"NumeroOrden", "CqExcluido"}},
        {"ListaEspeciales",
         {"NumeroOrden", "Estacion", "Prefijo", "Distrito", "Provincia", "Puntos", "Banda", "PuntosRef"}},
        {"ListaMultEspeciales", {"NumeroOrden", "MultEstacion"}},
    };
    for (const auto& [tabla, campos] : listas)
        EXPECT_EQ(Nombres(base->tableDef(QString::fromLatin1(tabla))), campos) << tabla;
    const bv::db::TableDef especiales = base->tableDef(QStringLiteral("ListaEspeciales"));
    EXPECT_EQ(especiales.field(QStringLiteral("Banda"))->size, 6);
    EXPECT_EQ(especiales.field(QStringLiteral("PuntosRef"))->size, 6);
    EXPECT_EQ(base->tableDef(QStringLiteral("ResumenCabrillo")).fields.size(), 37);
}

// A fresh installation: the batches fail in no contest step and leave the
// contest tables as they were shipped.
TEST_F(TablasConcursos, LosLotesNoCambianLasTablasDeConcursosDeUnaInstalacionNueva) {
    const QStringList antes = Vuelca(Ruta());
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    QStringList fallidos;
    for (auto lote : {bv::shell::PrimerLote, bv::shell::SegundoLote, bv::shell::TercerLote}) {
        lote();
        // Read after each batch, inside the loop, so the failures of the first two are kept as
        // well as those of the last. Other steps may fail here without failing the test; only the
        // contest steps named below must not be among them.
        for (const auto& fallo : bv::shell::FallosUltimoLote()) fallidos << fallo.paso;
    }
    // An empty rule set brings the default logging back, so later tests see the batch warnings
    // again.
    QLoggingCategory::setFilterRules(QString());
    for (const char* paso :
         {"CreaTablasEspecialesCabrillo", "AnadeCamposPorDiaPorModo", "RenombraModosUsuarioConcursos",
          "CreaTablaListaMultEspeciales", "AnadeCamposEstacionConcursos", "AnadeModosUsuarioConcursos",
          "ArreglaTablaConcursos", "AnadeLiteralesConcursos", "AnadeCamposResumenCabrillo"})
        EXPECT_FALSE(fallidos.contains(QString::fromLatin1(paso))) << paso;
    // The template already carries what the batches make (ConfiguracionCw too).
    EXPECT_EQ(Vuelca(Ruta()), antes);
}

// A contests file of an earlier version: no Version, no BandaUsuario6, no
// literal fields, and ListaEspeciales without Banda and PuntosRef.
TEST_F(TablasConcursos, UnFicheroAnteriorLlegaAlDisenoYUnaSegundaCargaNoCambiaNada) {
    {
        // The inner block closes the database before the window opens the same file.
        auto base = Database::open(Ruta());
        for (const char* campo : {"Version", "BandaUsuario6", "BandaUsuario7", "BandaUsuario8",
                                  "BandaUsuario9", "BandaUsuario10", "BandaUsuario11"})
            base->dropField(QStringLiteral("Concursos"), QString::fromLatin1(campo));
        base->dropField(QStringLiteral("ListaEspeciales"), QStringLiteral("PuntosRef"));
        base->dropField(QStringLiteral("ListaEspeciales"), QStringLiteral("Banda"));
        base->dropTable(QStringLiteral("ListaMultEspeciales"));
    }
    // A contest and a list row go in after the fields are dropped, so the load has to add fields
    // to tables that already hold data.
    AnadeConcurso(3, QStringLiteral("CQ WW"), QStringLiteral("2023"));
    Ejecuta(QStringLiteral(
        "INSERT INTO ListaEspeciales (NumeroOrden, Estacion, Puntos) VALUES (3, 'EA4URE', 5)"));
    ASSERT_NE(Abre(), nullptr);
    EXPECT_TRUE(Cierra());
    auto base = Database::open(Ruta(), Database::Mode::ReadOnly);
    const bv::db::TableDef concursos = base->tableDef(QStringLiteral("Concursos"));
    ASSERT_EQ(concursos.fields.size(), 158);
    // BandaUsuario6 belongs at 145 + 6 = 151 and BandaUsuario11 at 156, with Version behind them
    // at 157. New fields are appended, so this order comes out only if the load adds the bands
    // before Version.
    for (int b = 6; b <= 11; ++b)
        EXPECT_EQ(concursos.fields[145 + b].name, QStringLiteral("BandaUsuario%1").arg(b));
    EXPECT_EQ(concursos.fields[157].name, QStringLiteral("Version"));
    EXPECT_EQ(concursos.fields[157].type, FieldType::Integer);
    auto fila = base->openRecordset(QStringLiteral("Concursos"), bv::db::RecordsetType::Snapshot);
    // The row existed before the field did, so its Version is null and not 0.
    EXPECT_TRUE(fila->value(QStringLiteral("Version")).isNull());
    const bv::db::TableDef especiales = base->tableDef(QStringLiteral("ListaEspeciales"));
    ASSERT_EQ(especiales.fields.size(), 8);
    EXPECT_EQ(especiales.fields[6].name, QStringLiteral("Banda"));
    EXPECT_EQ(especiales.fields[7].name, QStringLiteral("PuntosRef"));
    for (int i : {6, 7}) {
        EXPECT_EQ(especiales.fields[i].size, 6);
        EXPECT_TRUE(especiales.fields[i].allowZeroLength);
    }
    EXPECT_TRUE(base->hasTable(QStringLiteral("ListaMultEspeciales"), Qt::CaseSensitive));
    // Closed by hand before the dump and the second load use the file.
    base.reset();

    const QStringList antes = Vuelca(Ruta());
    ASSERT_NE(Abre(), nullptr);
    EXPECT_TRUE(Cierra());
    EXPECT_EQ(Vuelca(Ruta()), antes);
}

// A group that an earlier version left half-done gets its missing fields,
// and a step on a file that has them all leaves it as it is.
TEST_F(TablasConcursos, UnPasoCompletaLosCamposQueFaltanDeSuGrupo) {
    {
        auto base = Database::open(Ruta());
        base->dropField(QStringLiteral("Concursos"), QStringLiteral("BandaUsuario9"));
        base->dropField(QStringLiteral("Concursos"), QStringLiteral("LiteralVariable"));
        base->dropField(QStringLiteral("ListaEspeciales"), QStringLiteral("PuntosRef"));
    }
    // Three fields are missing, two of them from Concursos, which is down to 156. A step adds what
    // its group lacks at the end, so BandaUsuario9 lands at 156 and LiteralVariable at 157, and
    // not back at 154 and 125. Calling the first two steps the other way round would swap them.
    bv::schema::AñadeNuevasBandasConcurso(Ruta());
    bv::schema::AmpliaConcursosLiterales(Ruta());
    bv::schema::AmpliaListaEspecialesPuntosRef(Ruta());
    auto base = Database::open(Ruta(), Database::Mode::ReadOnly);
    const QStringList concursos = Nombres(base->tableDef(QStringLiteral("Concursos")));
    EXPECT_EQ(concursos.size(), 158);
    EXPECT_EQ(concursos.mid(156), (QStringList{"BandaUsuario9", "LiteralVariable"}));
    EXPECT_EQ(Nombres(base->tableDef(QStringLiteral("ListaEspeciales"))).last(), QStringLiteral("PuntosRef"));
    base.reset();
    const QStringList antes = Vuelca(Ruta());
    for (auto paso : {bv::schema::AmpliaListaEspecialesBanda, bv::schema::AmpliaListaEspecialesPuntosRef,
                      bv::schema::AmpliaConcursosLiterales, bv::schema::AñadeNuevasBandasConcurso,
                      bv::schema::AmpliaConcursosVersion})
        paso(Ruta());
    EXPECT_EQ(Vuelca(Ruta()), antes);
}

// A contests file of an earlier version whose literal pair stands behind
// more than 124 fields and that lacks the mode block: one start (not two)
// leaves the layout of the shipped file, and a contest created then keeps
// each user mode in its own field.
TEST_F(TablasConcursos, UnArranqueColocaElFicheroAnteriorYElAltaGuardaCadaModoEnSuCampo) {
    {
        // The shipped file without its literal pair and mode block (124 to 150).
        auto base = Database::open(Ruta());
        // The names are read before the first drop, because each drop moves the later fields
        // forward. Taking 27 names from index 124 covers 124 to 150 and leaves 158 - 27 = 131
        // fields.
        const QStringList campos = Nombres(base->tableDef(QStringLiteral("Concursos")));
        for (const QString& campo : campos.mid(124, 27)) base->dropField(QStringLiteral("Concursos"), campo);
    }
    // As the contests window of that version appended them.
    bv::schema::AmpliaConcursosLiterales(Ruta());
    // Proves the starting point: with 131 fields left, the pair is appended from index 131 on,
    // away from its place at 124 and 125. Without this check the test could pass on a file that
    // never needed rearranging.
    ASSERT_GT(Nombres(Database::open(Ruta())->tableDef(QStringLiteral("Concursos")))
                  .indexOf(QStringLiteral("LiteralFijo")),
              126);

    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    for (auto lote : {bv::shell::PrimerLote, bv::shell::SegundoLote, bv::shell::TercerLote}) lote();
    QLoggingCategory::setFilterRules(QString());
    {
        auto base = Database::open(Ruta(), Database::Mode::ReadOnly);
        const bv::db::TableDef concursos = base->tableDef(QStringLiteral("Concursos"));
        ASSERT_EQ(concursos.fields.size(), 158);
        // The pair has to be back at 124 and 125 and the missing mode fields at their own places.
        // Names at the right index show this; the count of 158 alone wouldn't.
        for (const Esperado& e : kConcursos)
            EXPECT_EQ(concursos.fields[e.posicion].name, QString::fromLatin1(e.nombre)) << e.posicion;
    }

    // Two prepared answers for the two message boxes that creating the contest brings up. Their
    // number is asserted further down, before the second box is read.
    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    ASSERT_NE(Abre(), nullptr);
    QTest::mouseClick(v->AltaReg, Qt::LeftButton);
    const std::pair<int, const char*> cajas[] = {{1, "PRUEBA"}, {3, "SSB"},        {5, "01/03/2025"},
                                                 {6, "0800"},   {7, "02-03-2025"}, {8, "2359"}};
    for (const auto& [caja, texto] : cajas) v->Text3(caja)->setText(QString::fromLatin1(texto));
    // User modes 5, 7 and 10 (boxes 12, 14 and 17 of the modes).
    for (int m : {12, 14, 17}) v->SSCheck1(m)->setChecked(true);
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 2) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(script.boxes()[1].text, QStringLiteral("Alta de Concurso efectuada"));

    auto base = Database::open(Ruta(), Database::Mode::ReadOnly);
    auto fila = base->openRecordset(QStringLiteral("SELECT * FROM Concursos WHERE Concurso = 'PRUEBA'"),
                                    bv::db::RecordsetType::Snapshot);
    ASSERT_FALSE(fila->eof());
    // The number of the mode box less 7 gives the user mode: 12 - 7 = 5, 14 - 7 = 7, 17 - 7 = 10.
    // As 6, 8 and 9 must be NO, a write shifted by one field shows up: mode 5 stored in the field
    // of mode 6 would fail at both.
    for (int n = 5; n <= 10; ++n)
        EXPECT_EQ(fila->value(QStringLiteral("ModoNuevoUser%1").arg(n)).toString(),
                  n == 5 || n == 7 || n == 10 ? QStringLiteral("SI") : QStringLiteral("NO"))
            << n;
    for (int b = 6; b <= 11; ++b)
        EXPECT_FALSE(fila->value(QStringLiteral("BandaUsuario%1").arg(b)).toBool()) << b;
    // CadaEstacion stands at 132, right behind ModoNuevoUser10 at 131, so it would catch a mode
    // written one field too far.
    EXPECT_FALSE(fila->value(QStringLiteral("CadaEstacion")).toBool());
}

TEST(LongitudCajas, SiguenAlTipoDelCampoYLosPuntosTomanDos) {
    struct Caso {
        int caja;
        FieldDef campo;
        // Added to the length that the field gives: Edicion holds 10 characters, and with a margin
        // of 3 its box takes 13.
        int margen;
        int largo;
    };
    // The type sets the base length: a text its own size, a date 10, a Long or Double 11, an
    // Integer 4, and a Boolean -1. Boxes 61, 70 and 80 go by their number instead: they take 2
    // whatever the type, so a text of 30 in box 70 with margin 1 gives 2 + 1 = 3 and not 31.
    const Caso casos[] = {
        {1, FieldDef::text(QStringLiteral("Concurso"), 64), 0, 64},
        {2, FieldDef::text(QStringLiteral("Edicion"), 10), 3, 13},
        {5, FieldDef::of(QStringLiteral("FechaInicio"), FieldType::Date), 0, 10},
        {46, FieldDef::of(QStringLiteral("Numeral"), FieldType::Long), 0, 11},
        {44, FieldDef::of(QStringLiteral("X"), FieldType::Double), 1, 12},
        {40, FieldDef::of(QStringLiteral("X"), FieldType::Integer), 0, 4},
        {40, FieldDef::of(QStringLiteral("X"), FieldType::Boolean), 0, -1},
        {61, FieldDef::of(QStringLiteral("PuntosMismo160"), FieldType::Integer), 0, 2},
        {80, FieldDef::of(QStringLiteral("PuntosMismoPais"), FieldType::Long), 0, 2},
        {70, FieldDef::text(QStringLiteral("X"), 30), 1, 3},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(bv::concursos::LongitudCajaConcurso(c.caja, c.campo, c.margen), c.largo) << c.caja;
}

TEST_F(TablasConcursos, LasCajasTomanLaLongitudDeSusCampos) {
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(v->Text3(1)->maxLength(), 64);
    // 10 is the size of Edicion itself, so the window adds no margin here.
    EXPECT_EQ(v->Text3(2)->maxLength(), 10);
    EXPECT_EQ(v->Text3(5)->maxLength(), 10);
    EXPECT_EQ(v->Text3(46)->maxLength(), 11);
    for (int i = 61; i <= 80; ++i) EXPECT_EQ(v->Text3(i)->maxLength(), 2) << i;
}

}  // namespace prueba_tablasconcursos
