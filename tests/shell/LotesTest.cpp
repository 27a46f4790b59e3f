// The three start-up batches on the working databases of Shell(): on the
// shipped databases of a fresh installation and on an older installation
// built here from earlier column lists, with rows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "schema/LibrosRidedir.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"
#include "schema/TablaBanda.h"
#include "schema/TablaEtiquetasQsl.h"
#include "schema/TablasListados.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"
#include "Plantillas.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::db::RecordsetType;
using bv::db::TableDef;
using bv::shell::Shell;
using bv::test::TempFolder;

// Short form for text fields, to keep the table layouts below readable as lists.
FieldDef T(const QString& nombre, int tamano) {
    return FieldDef::text(nombre, tamano);
}
// For the types whose size follows from the type, such as Long or Boolean.
FieldDef De(const QString& nombre, FieldType tipo) {
    return FieldDef::of(nombre, tipo);
}
// Both ends are included: ("ModoUsuario", 1, 4, 6) gives ModoUsuario1 to ModoUsuario4, six
// characters each. With hasta below desde the list is empty.
QVector<FieldDef> Serie(const QString& prefijo, int desde, int hasta, int tamano) {
    QVector<FieldDef> campos;
    for (int i = desde; i <= hasta; ++i) campos.append(T(prefijo + QString::number(i), tamano));
    return campos;
}

// The positions are used as numbers throughout: 0 logbook, 1 countries, 2 awards, 3 contests, then
// the index, the CAT and the station files. The first four have to stay in the order of the
// parameters of UsaBases.
const QStringList kFicheros{"LibroDeEA4ZZ.Mdb",     "PaisesDeEA4ZZ.Mdb", "DiplomasDeEA4ZZ.Mdb",
                            "ConcursosDeEA4ZZ.Mdb", "LibrosRidedir.mdb", "BvCat.Mdb",
                            "Estacion.Mdb"};

// The batches take no file names as arguments; they work on the four names set here in the global
// state. Each test must therefore set them before its first batch, or it would run on the names of
// the test before.
void UsaBases(const QString& libro, const QString& paises, const QString& diplomas,
              const QString& concursos) {
    auto& g = Shell();
    g.BaseLibro = libro;
    g.BasePaises = paises;
    g.BaseDiplomas = diplomas;
    g.BaseConcursos = concursos;
}

// Every table with its fields (name, type, size) and every row.
QStringList Vuelca(const QString& ruta) {
    QStringList volcado;
    auto db = Database::open(ruta, Database::Mode::ReadOnly);
    QStringList tablas = db->tableNames();
    // Tables are sorted so that a table made again elsewhere in the file does not count as a
    // change. Fields are left in their own order, because a field that moves is a change that
    // readers by position would notice.
    tablas.sort();
    for (const QString& tabla : tablas) {
        const TableDef def = db->tableDef(tabla);
        volcado << QStringLiteral("tabla ") + def.name;
        for (const FieldDef& f : def.fields)
            volcado << QStringLiteral("  %1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.size);
        // Indexes are dumped by name and uniqueness. Partial ones are missing from the table
        // definition and are read by IndicesSinDefinicion instead.
        for (const auto& i : def.indexes)
            volcado << QStringLiteral("  indice %1 %2").arg(i.name).arg(i.unique);
        auto filas = db->openRecordset(tabla, RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            QStringList valores;
            for (int c = 0; c < filas->fieldCount(); ++c) {
                const QVariant v = filas->value(c);
                // A Null and an empty text would look the same after toString(), so Null gets a
                // mark of its own. A step that turned one into the other would then show up in the
                // comparison.
                valores << (v.isValid() ? v.toString() : QStringLiteral("<Null>"));
            }
            volcado << QStringLiteral("  fila ") + valores.join(u'|');
        }
    }
    return volcado;
}

// Each file gets a heading line ahead of its dump, so a difference in a long comparison can be
// traced to its file. The order of the list is the order of the result; two dumps compare only
// with the same list.
QStringList VuelcaTodo(const TempFolder& carpeta, const QStringList& ficheros) {
    QStringList todo;
    for (const QString& f : ficheros) todo << QStringLiteral("== ") + f << Vuelca(carpeta.file(f));
    return todo;
}

// The list of failures covers only the last batch run. It has to be read after each batch, before
// the next one replaces it.
QStringList Fallidos() {
    QStringList pasos;
    for (const auto& fallo : bv::shell::FallosUltimoLote()) pasos << fallo.paso;
    return pasos;
}

// The start as the main window makes it: first, second and third batch.
QStringList Arranque() {
    // The marker is put to 0 because the second batch is kept out once it is set. Without this a
    // second call in the same process would skip that batch, and its step count below would not
    // hold.
    auto& g = Shell();
    g.MarcaVersion2012 = 0;
    QStringList fallidos;
    bv::shell::PrimerLote();
    // The sizes count the steps tried, failed ones included, so they hold for an old installation
    // as well as a new one. Adding or removing a step in a batch means changing its number here.
    EXPECT_EQ(bv::shell::PasosUltimoLote().size(), 45);
    fallidos += Fallidos();
    bv::shell::SegundoLote();
    EXPECT_EQ(bv::shell::PasosUltimoLote().size(), 57);
    fallidos += Fallidos();
    bv::shell::TercerLote();
    EXPECT_EQ(bv::shell::PasosUltimoLote().size(), 40);
    fallidos += Fallidos();
    return fallidos;
}

// The whole start as Load and the first Activate make it: the load steps,
// the marker read and then reset, the three batches.
QStringList ArranqueCompleto() {
    // Loading comes first because it supplies tables that steps of the batches work on, Banda and
    // Listados among them. Reading the marker can set it; Arranque then resets it, so the second
    // batch runs in any case.
    bv::shell::PasosDeCarga();
    QStringList fallidos = Fallidos();
    bv::shell::CompruebaCampoVersion2012();
    fallidos += Fallidos();
    // The failures of loading, of the marker check and of the three batches come back as one list,
    // so an empty list means that no step of the start failed.
    return fallidos + Arranque();
}

// The names come in the order of the table, so comparing two lists checks the positions of the
// fields as well as their presence.
QStringList CamposDe(const QString& ruta, const QString& tabla) {
    auto db = Database::open(ruta);
    QStringList nombres;
    for (const FieldDef& f : db->tableDef(tabla).fields) nombres << f.name;
    return nombres;
}

// The statements of a file's indexes that no table definition lists (partial ones).
QStringList IndicesSinDefinicion(const QString& ruta) {
    // Reads the catalogue of SQLite itself. Each index in sqlite_master is matched by name with
    // the index list of its table, where the partial flag is set for an index with a WHERE clause.
    // The result is the full creation text, so a change in fields or condition also shows.
    auto db = Database::open(ruta, Database::Mode::ReadOnly);
    QStringList sqls;
    auto filas = db->openRecordset(QStringLiteral("SELECT m.sql FROM sqlite_master AS m, pragma_index_list(m.tbl_name) "
                                                  "AS l WHERE m.type = 'index' AND l.name = m.name AND l.partial "
                                                  "ORDER BY m.name"),
                                   RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) sqls << filas->value(0).toString();
    return sqls;
}

// Counterpart of CamposDe for a layout given in code: tests compare the two to see that a table in
// a file has exactly the designed fields in the designed order.
QStringList NombresDe(const QVector<FieldDef>& campos) {
    QStringList nombres;
    for (const FieldDef& f : campos) nombres << f.name;
    return nombres;
}

// Checks the lists of steps and not their effect. The databases named here do not exist, yet each
// batch still records its steps in order, so the test needs no data.
TEST(Lotes, LosPasosEnSuOrdenConLosQueRepitenEntreLotes) {
    TempFolder carpeta(true);
    UsaBases(QStringLiteral("NoHay.Mdb"), QStringLiteral("NoHay.Mdb"), QStringLiteral("NoHay.Mdb"),
             QStringLiteral("NoHay.Mdb"));
    // Failing steps are expected here and would fill the output with warnings. The empty rule at
    // the end of the test restores the usual logging for the tests that follow.
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    bv::shell::PrimerLote();
    // Copied at once, because the next batch replaces the list of steps.
    const QStringList primero = bv::shell::PasosUltimoLote();
    EXPECT_EQ(primero.first(), QStringLiteral("CreaTablasEspecialesCabrillo"));
    EXPECT_EQ(primero.indexOf(QStringLiteral("CompruebaBaseLibrosRidedir")), 32);
    EXPECT_EQ(primero.last(), QStringLiteral("AnadeCampoOpcionJTDXWSJT"));
    bv::shell::SegundoLote();
    const QStringList segundo = bv::shell::PasosUltimoLote();
    // Positions 35 and 36 of the first batch come again as the first two steps of the second, so
    // both must be able to run twice on the same database.
    EXPECT_EQ(segundo.mid(0, 2), primero.mid(35, 2));  // AnadeModosUsuario5a10, AnadeMemoriasCat
    // The two steps must be neighbours. A name that is not found gives -1, and with both missing
    // the comparison would be -1 against 0, so a renamed step makes this fail instead of pass.
    EXPECT_EQ(segundo.indexOf(QStringLiteral("ArreglaTablaConcursos")),
              segundo.indexOf(QStringLiteral("AplicaCambiosAntillasHolandesas")) + 1);
    // The index of what the Antilles look finds, once the letter step has emptied it.
    EXPECT_EQ(segundo.indexOf(QStringLiteral("CreaIndicePendientes")),
              segundo.indexOf(QStringLiteral("CambiaCodigoQslAaB")) + 1);
    // The second batch has 57 steps, so 55 is the last but one: the marker field is added near the
    // end, after the other work of the batch.
    EXPECT_EQ(segundo.at(55), QStringLiteral("AnadeCampoVersion2012"));
    bv::shell::TercerLote();
    const QStringList tercero = bv::shell::PasosUltimoLote();
    EXPECT_EQ(tercero.first(), segundo.last());  // AñadeCampoDiplomasNoRequiereEntidad
    // The closing steps of the third batch are fixed as a group; a new step at the end has to be
    // entered here too.
    EXPECT_EQ(tercero.mid(tercero.size() - 3),
              (QStringList{"ConvierteNombresSatelitesLibro", "AmpliaCamposDatosEtiquetasQsl", "AnadeCamposAreaImpresion"}));
    // Without databases every step that opens one fails, and each is tried.
    EXPECT_TRUE(bv::shell::FallosUltimoLote().size() > 20);
    QLoggingCategory::setFilterRules(QString());
}

// Runs the three batches on the databases as shipped, without the load steps, and checks the
// layouts they end with. It then runs them again to show that a finished installation is left as
// it is.
TEST(Lotes, InstalacionNuevaLlegaAlDisenoYLaSegundaVezNoCambiaNada) {
    TempFolder carpeta(true);
    // The call returns a list that is empty on success. The check is an ASSERT because without the
    // four files the rest of the test would say nothing.
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas().isEmpty());
    UsaBases(QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
             QStringLiteral("Concurso.Mdb"));
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    // The failures are kept, as the second start is compared with them further down.
    const QStringList fallidos = Arranque();
    // The shipped databases carry every table their steps work on.
    EXPECT_EQ(fallidos, QStringList());
    EXPECT_EQ(Shell().MarcaVersion2012, 0);  // the shipped logbook has its marker
    // The band and mode row as the QSO windows read it by position.
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("Banda")),
              NombresDe(bv::schema::CamposTablaBanda()));
    // The expected layout comes from the schema code and not from a list written here, so a change
    // of design needs no change in this test as long as the start and the design agree.
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("Listados")),
              NombresDe(bv::schema::CamposTablaListados()));
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("Resumen")),
              NombresDe(bv::schema::CamposTablaResumen()));

    // For the wide tables only the number of fields is compared; a step that adds one to them has
    // to raise it here.
    EXPECT_EQ(
        CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("ConfiguracionDigital")).size(),
        77);
    // The recordings of Alt+F2..Alt+F6 after the fields of the other steps.
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("BandaCq")),
              (QStringList{"BandaCq", "PuertoCq", "RtsCq", "RepetirCq", "SegundosCq", "WavCq", "CATDig",
                           "TarjetaSonido", "WavCq1", "WavCq2", "WavCq3", "WavCq4", "WavCq5"}));
    EXPECT_EQ(
        CamposDe(carpeta.file(QStringLiteral("Concurso.Mdb")), QStringLiteral("ConfiguracionCw")).size(), 46);
    EXPECT_EQ(
        CamposDe(carpeta.file(QStringLiteral("Concurso.Mdb")), QStringLiteral("ResumenCabrillo")).size(), 37);
    EXPECT_EQ(
        CamposDe(carpeta.file(QStringLiteral("Concurso.Mdb")), QStringLiteral("ListaEspeciales")).size(), 8);
    // These tables are checked only for being there with fields; their contents are the subject of
    // the test on label designs.
    for (const char* tabla : {"EtiquetasUsuario", "ControlEtiquetas", "EtiquetasDirec",
                              "ControlEtiquetasDirec", "EtiquetasVariosQso", "ControlEtiquetasVariosQso",
                              "QSLVariosQso", "ControlQSLVariosQSO", "IndicativosPropios"})
        EXPECT_FALSE(
            CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QString::fromLatin1(tabla)).isEmpty());
    // None of these three is among the names given to UsaBases, yet a new installation must have
    // them after its start.
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("LibrosRidedir.mdb"))));
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("BvCat.Mdb"))));
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("Estacion.Mdb"))));

    const QStringList ficheros{"Vortana.Mdb",       "Terbalo.Mdb", "Zudevivo.Mdb", "Concurso.Mdb",
                               "LibrosRidedir.mdb", "BvCat.Mdb",   "Estacion.Mdb"};
    // Taken after the first start and over the shared files too, so the comparison shows changes
    // that the second start makes in structure or rows.
    const QStringList antes = VuelcaTodo(carpeta, ficheros);
    // The list of failures must be the same as well: a step that works once and fails when its
    // work is already done would show here.
    EXPECT_EQ(Arranque(), fallidos);
    EXPECT_EQ(VuelcaTodo(carpeta, ficheros), antes);
    QLoggingCategory::setFilterRules(QString());
}

// The shipped templates are the generated ones as the whole start leaves
// them, tables, fields, indexes and rows; so a new installation's start finds
// every step done and commits nothing to any of its four files.
TEST(Lotes, LasPlantillasDistribuidasTraenHechoElArranqueYUnaInstalacionNuevaNoLasToca) {
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    // Each entry pairs a template file with the name under which it is installed. The order is
    // logbook, countries, awards and contests, as UsaBases expects.
    const auto& bases = bv::schema::BasesDistribuidas();
    UsaBases(QString::fromLatin1(bases[0].distribuida), QString::fromLatin1(bases[1].distribuida),
             QString::fromLatin1(bases[2].distribuida), QString::fromLatin1(bases[3].distribuida));
    {
        // This folder lives only inside the block, so the second half of the test starts with a
        // new one and installs its files again.
        TempFolder carpeta(true);
        ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas(bv::shelltest::PlantillasGeneradas()).isEmpty());
        EXPECT_EQ(ArranqueCompleto(), QStringList());
        for (const auto& base : bases) {
            SCOPED_TRACE(base.plantilla);
            // Compared as one text with line breaks, because gtest prints a line by line
            // difference for strings of several lines. If this fails, the shipped template no
            // longer matches the generated one after a start.
            EXPECT_EQ(Vuelca(carpeta.file(QString::fromLatin1(base.distribuida))).join(u'\n').toStdString(),
                      Vuelca(QDir(bv::schema::CarpetaPlantillas()).filePath(QString::fromLatin1(base.plantilla)))
                          .join(u'\n')
                          .toStdString());
        }
    }
    TempFolder carpeta(true);
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas().isEmpty());
    // Opens the file anew at each call and read-only, so asking for the count neither adds to it
    // nor keeps a connection open during the start.
    const auto commits = [&](const char* fichero) {
        return Database::open(carpeta.file(QString::fromLatin1(fichero)), Database::Mode::ReadOnly)->commitCount();
    };
    std::vector<std::optional<quint32>> antes;
    for (const auto& base : bases) antes.push_back(commits(base.distribuida));
    EXPECT_EQ(ArranqueCompleto(), QStringList());
    // Stricter than comparing contents: a step that wrote the same values again would leave an
    // equal dump but a higher count.
    for (size_t i = 0; i < bases.size(); ++i)
        EXPECT_EQ(commits(bases[i].distribuida), antes[i]) << bases[i].distribuida;
    QLoggingCategory::setFilterRules(QString());
}

// The ADIF numbers are a fill of their own after the field: one that was cut
// short (the numbers still Null) is made at the next start.
// A logbook of an earlier template, without the index of what the Antilles
// look finds and with a narrower Concurso: the start gives it the shipped
// logbook's index, which the third batch's widening of Concurso keeps.
TEST(Lotes, UnLibroSinElIndiceDeLoPendienteLoRecibeYLaAmpliacionLoConserva) {
    TempFolder carpeta(true);
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas().isEmpty());
    UsaBases(QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
             QStringLiteral("Concurso.Mdb"));
    const QString libro = carpeta.file(QStringLiteral("Vortana.Mdb"));
    // The shipped logbook serves as the model: its partial index is read before it is dropped, so
    // the test does not repeat its text.
    const QStringList distribuido = IndicesSinDefinicion(libro);
    ASSERT_EQ(distribuido.size(), 1);
    {
        auto db = Database::open(libro);
        // The name of the index contains a dot, so it has to be quoted; without the quotes SQLite
        // would read the first part as the name of a database.
        db->execute(QStringLiteral("DROP INDEX \"LibroRidedir.PendientesParches\""));
        // Narrows Concurso to 20 characters, so that the third batch has to widen it to 64.
        // Rebuilding the field is the moment at which an index depending on it could be lost.
        db->recreateField(QStringLiteral("LibroRidedir"), QStringLiteral("Concurso"), T("Concurso", 20), true);
    }
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    EXPECT_EQ(Arranque(), QStringList());
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(Database::open(libro)->tableDef(QStringLiteral("LibroRidedir")).field(QStringLiteral("Concurso"))->size,
              64);
    // Equal creation text means that the index came back with the same fields and condition, and
    // that it outlasted the widening, since the start adds it in the second batch and widens in
    // the third.
    EXPECT_EQ(IndicesSinDefinicion(libro), distribuido);
}

TEST(Lotes, LosNumerosAdifQueFaltanSeRellenanEnElArranqueSiguiente) {
    TempFolder carpeta(true);
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas().isEmpty());
    UsaBases(QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
             QStringLiteral("Concurso.Mdb"));
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    Arranque();
    const QString paises = carpeta.file(QStringLiteral("Terbalo.Mdb"));
    // Opens the countries database for each question and lets it go again, so no connection is
    // held while a start works on the file.
    auto numeroDe = [&](const char* clave) {
        return Database::open(paises)
            ->scalar(QStringLiteral("SELECT NumeroDxcc FROM Dxcc WHERE Dxcc = ?"), {QString::fromLatin1(clave)})
            .toString();
    };
    // Makes sure that the first start filled the number; without this the later check could not
    // tell a refill from a number that had been missing from the beginning.
    ASSERT_EQ(numeroDe("EA"), QStringLiteral("281"));
    // Empties the values but leaves the field, which is the state after a fill that was cut short.
    // A step that only looked for the field would take its work as done.
    Database::open(paises)->execute(QStringLiteral("UPDATE Dxcc SET NumeroDxcc = NULL"));
    Arranque();
    EXPECT_EQ(numeroDe("EA"), QStringLiteral("281"));
    // A second entity is checked to see that the fill covers more than one row.
    EXPECT_EQ(numeroDe("K"), QStringLiteral("291"));
    QLoggingCategory::setFilterRules(QString());
}

// A logbook made from the earlier template, which had no band and mode row:
// the load gives it the table and its row before the batches, which then
// fail on none of its steps.
TEST(Lotes, UnLibroSinBandaLaRecibeAlCargarAntesDeLosLotes) {
    TempFolder carpeta(true);
    // Starts from the generated templates, which have not been through a start yet, so the later
    // steps still have work to do on the rebuilt table.
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas(bv::shelltest::PlantillasGeneradas()).isEmpty());
    Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")))->dropTable(QStringLiteral("Banda"));
    UsaBases(QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
             QStringLiteral("Concurso.Mdb"));
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    bv::shell::PasosDeCarga();
    // Loading records its steps in the same list as the batches do. The name shows that the table
    // was made by this step and not by a later one.
    EXPECT_TRUE(bv::shell::PasosUltimoLote().contains(QStringLiteral("CreaTablaBanda")));
    EXPECT_TRUE(Fallidos().isEmpty());
    const QStringList fallidos = Arranque();
    // Steps that work on Banda. They can succeed only because loading made the table before them;
    // other steps are not judged here.
    const QStringList pasosBanda{"AnadeCamposRstUsuario",  "AnadeModosUsuario5a10",  "AnadeCamposTransverter",
                                 "AnadeModosUsuario11a25", "AnadeBandasUsuario6a11", "CorrigeBandaUsuario7"};
    for (const QString& paso : pasosBanda) EXPECT_FALSE(fallidos.contains(paso)) << paso.toStdString();
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("Banda")),
              NombresDe(bv::schema::CamposTablaBanda()));
    auto libro = Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
    auto fila = libro->openRecordset(QStringLiteral("Banda"), RecordsetType::Snapshot);
    // Exactly one row: the program reads Banda as a single record, and a second start must not add
    // another.
    ASSERT_EQ(fila->recordCount(), 1);
    const QVector<QVariant> valores = bv::schema::FilaInicialBanda();
    // The comparison comes after all three batches, so it also shows that the steps on Banda leave
    // the values of a new row as the design gives them.
    for (int i = 0; i < bv::schema::kCamposBanda; ++i) EXPECT_EQ(fila->value(i), valores[i]) << i;
    QLoggingCategory::setFilterRules(QString());
}

// A logbook of the template before the work tables: the load gives it both,
// and the steps on their fields then fail on none of them.
TEST(Lotes, UnLibroSinListadosLosRecibeAlCargar) {
    TempFolder carpeta(true);
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas(bv::shelltest::PlantillasGeneradas()).isEmpty());
    {
        auto libro = Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
        // Takes away the two work tables, the four label and address tables, and the fields that
        // the labels use in Control, which together make the layout of an earlier logbook.
        libro->dropTable(QStringLiteral("Listados"));
        libro->dropTable(QStringLiteral("Resumen"));
        libro->dropTable(QStringLiteral("DatosEtiquetasQsl"));
        for (const char* t : {"ListadoEtiquetasQsl", "DatosDirecciones", "ListadoDirecciones"})
            libro->dropTable(QString::fromLatin1(t));
        // Control itself stays with its row; only its label fields go, so loading has to add them
        // to a table that is already in use.
        for (const auto& f : bv::schema::CamposControlEtiquetas()) libro->dropField(QStringLiteral("Control"), f.name);
    }
    UsaBases(QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
             QStringLiteral("Concurso.Mdb"));
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    bv::shell::PasosDeCarga();
    EXPECT_TRUE(Fallidos().isEmpty());
    const QStringList fallidos = Arranque();
    // The steps that touch the removed tables. Each would fail if loading had not supplied its
    // table, and a failure names the step in the message.
    for (const char* paso : {"AmpliaIndicativoListados", "AmpliaPideQslListados", "AmpliaConcursoListados",
                             "AmpliaConcursoResumen", "AnadeCampoFrecuenciaListados",
                             "RenombraEstacionBaseListados", "AmpliaCamposModo", "AnadeCampoEstacionBaseEtiquetas",
                             "AmpliaDatoQsoDatosEtiquetas", "AnadeCampoDatoDME", "AnadeCampoPaginaEtiquetas",
                             "AmpliaDatoConcursoDatosEtiquetas", "AmpliaDatoQsoEtiquetas", "AmpliaDatoModoEtiquetas",
                             "AmpliaDatoBandaEtiquetas", "AmpliaDatoQsoListado", "AnadeLineasEtiqueta1a6",
                             "AnadeCampoPaisDirecciones", "AmpliaLineasEtiqueta", "AnadeCampoLinea7Etiqueta",
                             "AnadeCampoDatoNumQso", "AmpliaDatoConcursoListado"})
        EXPECT_FALSE(fallidos.contains(QString::fromLatin1(paso))) << paso;
    // The tables go through both loading and the widening steps, so these checks show that the two
    // ways of building a layout end at the same one.
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("DatosEtiquetasQsl")),
              NombresDe(bv::schema::CamposDatosEtiquetasQsl()));
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("Listados")),
              NombresDe(bv::schema::CamposTablaListados()));
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("Resumen")),
              NombresDe(bv::schema::CamposTablaResumen()));
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("ListadoEtiquetasQsl")),
              NombresDe(bv::schema::CamposListadoEtiquetasQsl()));
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("DatosDirecciones")),
              NombresDe(bv::schema::CamposDatosDirecciones()));
    EXPECT_EQ(CamposDe(carpeta.file(QStringLiteral("Vortana.Mdb")), QStringLiteral("ListadoDirecciones")),
              NombresDe(bv::schema::CamposListadoDirecciones()));
    auto libro = Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")), Database::Mode::ReadOnly);
    // Checks a value and not only a field: a label field added to the existing row must come with
    // its setting, not with Null.
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT PrimeraFilaDir FROM Control")).toString(), "SI");
    QLoggingCategory::setFilterRules(QString());
}

// The label design families at the first start of a new logbook: each item
// table with its default designs, the multi-QSO card with its reference
// items. A family whose writing fails is traced under its step, leaves
// nothing, and comes whole at the next start.
TEST(Lotes, UnLibroNuevoRecibeSusDisenosDeEtiquetasYUnaFamiliaFallidaVuelveAIntentarse) {
    // The address labels are made to fail on purpose while the other families go on as usual. The
    // counts show that a failure stays within its own family, and the second start shows that it
    // is made good.
    TempFolder carpeta(true);
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas(bv::shelltest::PlantillasGeneradas()).isEmpty());
    const QString libro = carpeta.file(QStringLiteral("Vortana.Mdb"));
    // The table is created ahead of the start because a trigger can only be attached to a table
    // that exists.
    bv::schema::CreaTablaEtiquetasDirec(libro);
    {
        auto db = Database::open(libro);
        // Refuses each insert into EtiquetasDirec. ABORT raises an error in the inserting
        // statement, so the step fails while writing its rows, after part of its work may have
        // been done.
        db->execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON EtiquetasDirec "
                                   "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END"));
    }
    UsaBases(QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
             QStringLiteral("Concurso.Mdb"));
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    // Read through a new read-only connection each time, so a count shows what has been stored in
    // the file. The table must exist, or the query itself would fail.
    auto cuenta = [&](const char* tabla) {
        auto db = Database::open(libro, Database::Mode::ReadOnly);
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)).toInt();
    };
    // The active design of the first row of a control table, which is the design a new logbook
    // starts with.
    auto primera = [&](const char* tabla) {
        auto db = Database::open(libro, Database::Mode::ReadOnly);
        return db->scalar(QStringLiteral("SELECT EtiquetaActiva FROM ") + QString::fromLatin1(tabla)).toString();
    };
    EXPECT_TRUE(Arranque().contains(QStringLiteral("CreaTablaPropiedadesEtiquetasDirec")));
    // The properties table is absent although the step that makes it was run: the failure took
    // back what belonged to the family. The control table is there but empty.
    EXPECT_FALSE(Database::open(libro)->hasTable(QStringLiteral("PropiedadesEtiquetasDirec")));
    EXPECT_EQ(cuenta("ControlEtiquetasDirec"), 0);
    EXPECT_EQ(cuenta("EtiquetasUsuario"), 3);
    // The other families are complete in the same start: 3 designs with 69 items for the labels, 1
    // with 7 for several QSOs, and 1 with 43 for the card.
    EXPECT_EQ(cuenta("PropiedadesEtiquetas"), 69);
    EXPECT_EQ(primera("ControlEtiquetas"), QStringLiteral("Ejemplo etiqueta 70 x 25 (33 etiquetas)"));
    EXPECT_EQ(cuenta("EtiquetasVariosQso"), 1);
    EXPECT_EQ(cuenta("PropiedadesEtiquetasVariosQso"), 7);
    EXPECT_EQ(primera("ControlEtiquetasVariosQso"), QStringLiteral("Etiqueta 70 x 25 (33 etiquetas) para varios QSO"));
    EXPECT_EQ(cuenta("QSLVariosQso"), 1);
    EXPECT_EQ(cuenta("PropiedadesQSLVariosQSO"), 43);
    EXPECT_EQ(primera("ControlQSLVariosQSO"), QStringLiteral("Ejemplo Impresion QSL hasta 5 QSO"));

    // With the trigger gone nothing stands in the way of the rows, and the same step has to find
    // that its family is still missing.
    Database::open(libro)->execute(QStringLiteral("DROP TRIGGER Rechaza"));
    EXPECT_FALSE(Arranque().contains(QStringLiteral("CreaTablaPropiedadesEtiquetasDirec")));
    EXPECT_EQ(cuenta("EtiquetasDirec"), 2);
    EXPECT_EQ(cuenta("PropiedadesEtiquetasDirec"), 20);
    EXPECT_EQ(primera("ControlEtiquetasDirec"), QStringLiteral("Etiqueta Direcciones 70 x 25 (33 etiquetas)"));
    // The families that were complete keep their counts. A start that wrote its designs again
    // would show 138 items here instead of 69.
    EXPECT_EQ(cuenta("PropiedadesEtiquetas"), 69);
    EXPECT_EQ(cuenta("PropiedadesQSLVariosQSO"), 43);
    QLoggingCategory::setFilterRules(QString());
}

// Each layout a start brings up to date: the four templates under a new
// logbook's names, and logbooks of the earlier templates. The whole start
// fails on no step, and a second start, or a later activation, changes
// nothing in any file.
TEST(Lotes, CadaDisenoAnteriorLlegaAlDisenoYElArranqueSiguienteNoCambiaNada) {
    // Builds a preparation for a case: the returned function drops the listed tables from the
    // logbook. The list is captured by value because the function runs later, when the list passed
    // in no longer exists.
    const auto sinTablas = [](const QStringList& tablas) {
        return [tablas](const TempFolder& carpeta) {
            auto libro = Database::open(carpeta.file(kFicheros[0]));
            for (const QString& t : tablas) libro->dropTable(t);
            // A logbook without label tables had no label fields in Control either, so both go
            // together. The one table name stands for the whole group.
            if (tablas.contains(QStringLiteral("ListadoEtiquetasQsl")))
                for (const auto& f : bv::schema::CamposControlEtiquetas())
                    libro->dropField(QStringLiteral("Control"), f.name);
        };
    };
    // The earlier layouts start from the templates before the start-up steps.
    const struct {
        // Name of the case, shown with a failure by the trace in the loop.
        const char* caso;
        // Changes the copied files into the layout of the case before the first start.
        std::function<void(const TempFolder&)> prepara;
        // True takes the templates as they were generated, before the start steps; false takes the
        // shipped ones. It is true unless a case says otherwise, so only the first case gives it.
        bool anterior = true;
    } casos[] = {
        {"las plantillas de un libro nuevo", [](const TempFolder&) {}, false},
        {"las plantillas antes de los pasos", [](const TempFolder&) {}},
        {"un libro sin Banda", sinTablas({QStringLiteral("Banda")})},
        {"un libro sin listados ni etiquetas",
         sinTablas({QStringLiteral("Listados"), QStringLiteral("Resumen"), QStringLiteral("DatosEtiquetasQsl"),
                    QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatosDirecciones"),
                    QStringLiteral("ListadoDirecciones")})},
        {"un libro sin Banda, listados ni etiquetas",
         sinTablas({QStringLiteral("Banda"), QStringLiteral("Listados"), QStringLiteral("Resumen"),
                    QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("ListadoEtiquetasQsl"),
                    QStringLiteral("DatosDirecciones"), QStringLiteral("ListadoDirecciones")})},
    };
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case has its own folder. QFile::copy does not overwrite, so copying into a folder
        // already used would fail.
        TempFolder carpeta(true);
        // A new logbook's four files are copies of the templates of their roles.
        for (int i = 0; i < 4; ++i) {
            if (c.anterior)
                ASSERT_TRUE(QFile::copy(
                    bv::schema::PlantillaDeBase(kFicheros[i], bv::shelltest::PlantillasGeneradas()),
                    carpeta.file(kFicheros[i])));
            else
                bv::schema::CreaDesdePlantilla(kFicheros[i], carpeta.file(kFicheros[i]));
        }
        c.prepara(carpeta);
        UsaBases(kFicheros[0], kFicheros[1], kFicheros[2], kFicheros[3]);
        EXPECT_EQ(ArranqueCompleto(), QStringList());
        EXPECT_EQ(CamposDe(carpeta.file(kFicheros[0]), QStringLiteral("Banda")),
                  NombresDe(bv::schema::CamposTablaBanda()));
        EXPECT_EQ(CamposDe(carpeta.file(kFicheros[0]), QStringLiteral("Listados")),
                  NombresDe(bv::schema::CamposTablaListados()));
        EXPECT_EQ(CamposDe(carpeta.file(kFicheros[0]), QStringLiteral("DatosEtiquetasQsl")),
                  NombresDe(bv::schema::CamposDatosEtiquetasQsl()));
        // All seven files are dumped, the three shared ones included, although only four were
        // copied: the start has made the others by now.
        const QStringList antes = VuelcaTodo(carpeta, kFicheros);
        // The third batch alone stands for a later activation of the window in the same run. It
        // must neither fail nor change a file that the start has finished.
        bv::shell::TercerLote();
        EXPECT_EQ(Fallidos(), QStringList());
        EXPECT_EQ(VuelcaTodo(carpeta, kFicheros), antes);
        // The whole start once more, load steps included, against the same dump; a step that is
        // not content with its own result would show here.
        EXPECT_EQ(ArranqueCompleto(), QStringList());
        EXPECT_EQ(VuelcaTodo(carpeta, kFicheros), antes);
    }
    QLoggingCategory::setFilterRules(QString());
}

// An installation of an early version: every table that the steps touch, in
// an earlier layout, with rows.
class InstalacionAntigua : public ::testing::Test {
protected:
    // The names are set first, then each method makes one file and closes it. The tests find seven
    // closed files, as a program finds them at its start.
    InstalacionAntigua() : carpeta_(true) {
        UsaBases(kFicheros[0], kFicheros[1], kFicheros[2], kFicheros[3]);
        CreaLibro();
        CreaPaises();
        CreaDiplomas();
        CreaConcursos();
        CreaIndice();
        CreaCat();
        CreaEstaciones();
    }

    // Creates the file and its tables and returns the open database, so that the caller can add
    // the rows. The caller also closes it.
    std::shared_ptr<Database> Crea(const QString& fichero, const QVector<TableDef>& tablas) {
        auto db = Database::create(carpeta_.file(fichero));
        for (const TableDef& t : tablas) db->createTable(t);
        return db;
    }

    void CreaLibro() {
        // LibroRidedir up to position 43: Indicativo Text(10) at 4, Modo
        // Text(6) at 10, PideQsl Text(1) at 13, Concurso Text(20) at 30.
        QVector<FieldDef> libro{De("NumeroQso", FieldType::Long), T("Base", 10), T("FechaQso", 10),
                                T("HoraQso", 5), T("Indicativo", 10)};
        // Fills positions 5 to 43, so the table ends with 44 fields and the first one the start
        // appends lands at 44. The fields to be widened sit among fillers, which would shift if a
        // widening moved them.
        for (int i = 5; i < 44; ++i) {
            if (i == 10)
                libro.append(T("Modo", 6));
            else if (i == 13)
                libro.append(T("PideQsl", 1));
            else if (i == 30)
                libro.append(T("Concurso", 20));
            else
                libro.append(T(QStringLiteral("Dato%1").arg(i), 10));
        }
        // Both indexes are on fields that the start widens, Indicativo from 10 to 24 and Concurso
        // from 20 to 64, so the widening has to work on indexed fields.
        TableDef qsos{QStringLiteral("LibroRidedir"),
                      libro,
                      {{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}, false, false},
                       {QStringLiteral("ClaveConcurso"), {QStringLiteral("Concurso")}, false, false}}};
        // 13 bands, one user band, 8 modes and 4 user modes: 26 fields, which the start brings to
        // 80.
        QVector<FieldDef> banda;
        for (int i = 1; i <= 13; ++i) banda.append(T(QStringLiteral("Banda%1").arg(i), 5));
        banda.append(T("BandaUsuario5", 5));
        for (int i = 1; i <= 8; ++i) banda.append(T(QStringLiteral("Modo%1").arg(i), 6));
        banda += Serie(QStringLiteral("ModoUsuario"), 1, 4, 6);
        QVector<FieldDef> estacion{T("Indicativo", 10), T("Operador", 50), De("HoraUtc", FieldType::Integer)};
        // One layout serves two tables, the stored labels and their listing, so the widening steps
        // of both start from the same widths.
        QVector<FieldDef> etiquetas{T("DatoQso", 10),   T("DatoFecha", 10),   T("DatoHora", 5),
                                    T("DatoRst", 3),    T("DatoVia", 1),      T("DatoModo", 4),
                                    T("DatoBanda", 10), T("DatoConcurso", 20)};
        QVector<FieldDef> listados{De("NumeroQso", FieldType::Long),
                                   T("Base", 10),
                                   T("Fecha", 10),
                                   T("Hora", 5),
                                   T("Indicativo", 10),
                                   T("PideQsl", 10),
                                   T("EstacionBase", 10)};
        // Fillers at 7 to 9 put Modo at 10 and Concurso at 11. The field EstacionBase at 6 is the
        // one that the start renames.
        for (int i = 7; i < 10; ++i) listados.append(T(QStringLiteral("Dato%1").arg(i), 5));
        listados += {T("Modo", 6), T("Concurso", 20)};
        QVector<FieldDef> resumen{De("Linea", FieldType::Long), T("Concurso", 20)};
        // Fillers at 2 to 24 put ModoConcurso at 25, where the test looks for it again after the
        // widening.
        for (int i = 2; i < 25; ++i) resumen.append(T(QStringLiteral("Dato%1").arg(i), 5));
        resumen.append(T("ModoConcurso", 6));
        auto db = Crea(kFicheros[0],
                       {qsos,
                        {QStringLiteral("Banda"), banda, {}},
                        {QStringLiteral("Control"),
                         {De("UltimoQso", FieldType::Long), De("TantoPorCien", FieldType::Integer)},
                         {}},
                        {QStringLiteral("EstacionBase"), estacion, {}},
                        {QStringLiteral("DatosEtiquetasQsl"), etiquetas, {}},
                        {QStringLiteral("ListadoEtiquetasQsl"), etiquetas, {}},
                        {QStringLiteral("DatosDirecciones"), {T("Nombre", 50)}, {}},
                        {QStringLiteral("Listados"), listados, {}},
                        {QStringLiteral("Resumen"), resumen, {}},
                        {QStringLiteral("Satelites"),
                         {T("Satelite", 8), T("BandaSubida", 6), T("Modo", 12), T("BandaBajada", 6)},
                         {}},
                        {QStringLiteral("QslUser"),
                         {T("Campo", 20), De("Col", FieldType::Single), De("Fila", FieldType::Single),
                          De("Color", FieldType::Integer), T("Imprimir", 2), De("Font", FieldType::Single)},
                         {}}});
        // The three rows mix the delicate values: a Null contest in the second, an empty PideQsl
        // in the third, and filled ones beside them. A widening that copies the values must keep
        // Null and empty text apart.
        db->execute(
            QStringLiteral("insert into LibroRidedir (NumeroQso, Base, Indicativo, Modo, PideQsl, Concurso) "
                           "values (1, 'FIJA', 'EA8AKN', 'SSB', 'B', 'CQ WW'), (2, 'MOVIL', 'KH6ABC', "
                           "'RTTY', 'D', NULL), (3, 'FIJA', 'DL1ABC', 'CW', '', 'Rally')"));
        db->execute(QStringLiteral("insert into Banda (Banda1, ModoUsuario1) values ('160', 'PSK')"));
        db->execute(QStringLiteral("insert into Control (UltimoQso, TantoPorCien) values (3, 70)"));
        db->execute(QStringLiteral(
            "insert into EstacionBase (Indicativo, Operador, HoraUtc) values ('EA4ZZ', 'Ana', 1)"));
        // The second row leaves the contest as Null, so the label table is tested for the same
        // difference as the logbook.
        db->execute(QStringLiteral(
            "insert into DatosEtiquetasQsl (DatoQso, DatoModo, DatoBanda, DatoConcurso) values "
            "('EA8AKN', 'SSB', '20', 'CQ WW'), ('KH6ABC', 'RTTY', '40', NULL)"));
        // The value 'FIJA' is stored under the old name EstacionBase, to be found later under the
        // new one.
        db->execute(QStringLiteral(
            "insert into Listados (NumeroQso, Indicativo, PideQsl, EstacionBase, Modo, Concurso) "
            "values (1, 'EA8AKN', 'B', 'FIJA', 'SSB', 'CQ WW')"));
        db->execute(
            QStringLiteral("insert into Resumen (Linea, Concurso, ModoConcurso) values (1, 'CQ WW', 'SSB')"));
        db->execute(QStringLiteral("insert into Satelites (Satelite) values ('AO-7'), ('FO-29')"));
        db->close();
    }

    void CreaPaises() {
        // The layout the countries patches write into, of an older template.
        auto db = Crea(kFicheros[1],
                       {{QStringLiteral("Dxcc"),
                         {T("Dxcc", 6), T("Pais", 50), T("Latitud", 10), T("Longitud", 10), T("Waz", 16),
                          T("Itu", 16), T("Continente", 10)},
                         {}},
                        {QStringLiteral("Prefijos"), {T("Prefijo", 16), T("Dxcc", 16)}, {}},
                        {QStringLiteral("Regiones"), {T("Prefijo", 16), T("Dxcc", 16)}, {}}});
        // Only two entities and neither a number nor a bureau field, so the start has to add both
        // fields and the entities that its patches bring.
        db->execute(
            QStringLiteral("insert into Dxcc (Dxcc, Pais) values ('EA8', 'Canarias'), ('KH6', 'Hawaii')"));
        db->close();
    }

    void CreaDiplomas() {
        QVector<FieldDef> paises{T("Dxcc", 6), T("Pais", 50)};
        // Nine band fields at positions 2 to 10, followed by fillers at 11 to 15, which put
        // Indicativo1 and Indicativo2 at 16 and 17.
        for (const char* b : {"28", "24", "21", "18", "14", "10", "7", "3-5", "1-8"})
            paises.append(T(QStringLiteral("Indicativo") + QLatin1String(b), 12));
        for (int i = 11; i < 16; ++i) paises.append(T(QStringLiteral("Dato%1").arg(i), 5));
        paises += {T("Indicativo1", 12), T("Indicativo2", 12)};
        auto db = Crea(
            kFicheros[2],
            {{QStringLiteral("Diploma"), {T("Diploma", 20)}, {}},
             {QStringLiteral("ListaPaises"), paises, {}},
             {QStringLiteral("ListaGenerico"),
              {T("Diploma", 20), T("Referencia", 10), T("Entidad", 50), T("Banda", 5), T("Indicativo", 12)},
              {}}});
        db->execute(QStringLiteral("insert into Diploma (Diploma) values ('DME')"));
        // Fills one field from the band block and the last field of the row, so a value lost or
        // moved at the end of the table would be noticed.
        db->execute(QStringLiteral(
            "insert into ListaPaises (Dxcc, Indicativo28, Indicativo2) values ('EA8', 'EA8AKN', 'EA8ZZ')"));
        db->execute(
            QStringLiteral("insert into ListaGenerico (Diploma, Indicativo) values ('DME', 'EA4ZZ')"));
        db->close();
    }

    void CreaConcursos() {
        // Literals at 124 and 125 where the contests window left them, then
        // the user-mode fields of an older layout.
        QVector<FieldDef> campos{De("NumeroOrden", FieldType::Long), T("NombreConcurso", 64)};
        // Positions 2 to 123, so that the two literals come to 124 and 125 and the older mode
        // fields to 126 and 127.
        for (int i = 2; i < 124; ++i) campos.append(T(QStringLiteral("Dato%1").arg(i), 4));
        campos += {De("LiteralFijo", FieldType::Boolean), De("LiteralVariable", FieldType::Boolean),
                   T("ModoUser6", 2), T("ModoUser7", 2)};
        auto db = Crea(kFicheros[3], {{QStringLiteral("Concursos"), campos, {}}});
        // The rows differ in LiteralFijo, 1 and 0, and in Dato123, the field just before it. If
        // the new block pushed the values by one position, both columns would show it.
        db->execute(
            QStringLiteral("insert into Concursos (NumeroOrden, NombreConcurso, Dato123, LiteralFijo) values "
                           "(1, 'CQ WW', 'x', 1), (2, 'Rally', 'y', 0)"));
        db->close();
    }

    void CreaIndice() {
        // The table of stations has only two fields; the start is expected to add Minutos and
        // EMAIL after them.
        auto db = Crea(QStringLiteral("LibrosRidedir.mdb"),
                       {{QStringLiteral("LibrosRidedir"), {T("Indicativo", 10), T("Operador", 50)}, {}},
                        {QStringLiteral("LibroActual"), {T("LibroActual", 10)}, {}}});
        db->execute(QStringLiteral("insert into LibrosRidedir values ('EA4ZZ', 'Ana')"));
        db->execute(QStringLiteral("insert into LibroActual values ('EA4ZZ')"));
        db->close();
    }

    void CreaCat() {
        // This file holds a single configuration in Control. The start carries its values into
        // ConfiguracionesCAT, which has room for four.
        auto db = Crea(QStringLiteral("BvCat.Mdb"),
                       {{QStringLiteral("Control"),
                         {De("Clave", FieldType::Long), T("MarcaActual", 32), T("ModeloActual", 32),
                          De("Puerto", FieldType::Integer), De("RTS", FieldType::Boolean),
                          De("DTR", FieldType::Boolean)},
                         {}}});
        db->execute(QStringLiteral("insert into Control values (1, 'ICOM', 'IC-706', 2, 1, 0)"));
        db->close();
    }

    void CreaEstaciones() {
        // The index is on the key field of a table that the start extends at its end, and the two
        // rows must come through in their order.
        auto db =
            Crea(QStringLiteral("Estacion.Mdb"),
                 {{QStringLiteral("Estaciones"),
                   {T("Indicativo", 10), T("Operador", 50)},
                   {{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}, false, true}}}});
        db->execute(QStringLiteral("insert into Estaciones values ('EA8AKN', 'Juan'), ('KH6ABC', 'Ann')"));
        db->close();
    }

    // Lets the four main databases be named by position in kFicheros; the shared files are named
    // in full through the other overload.
    QStringList Columna(int fichero, const QString& tabla, const QString& campo) const {
        return Columna(kFicheros[fichero], tabla, campo);
    }
    // The values of one field over the rows of a table, in the order in which the table gives
    // them. Null comes out as "<Null>", as in Vuelca, so it differs from an empty text.
    QStringList Columna(const QString& fichero, const QString& tabla, const QString& campo) const {
        auto db = Database::open(carpeta_.file(fichero));
        QStringList valores;
        auto filas = db->openRecordset(tabla, RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            const QVariant v = filas->value(campo);
            valores << (v.isValid() ? v.toString() : QStringLiteral("<Null>"));
        }
        return valores;
    }
    QStringList Campos(int fichero, const QString& tabla) const {
        return CamposDe(carpeta_.file(kFicheros[fichero]), tabla);
    }
    // The width of a field as the table definition states it. The field must exist: its definition
    // is used without a check.
    int Tamano(int fichero, const QString& tabla, const QString& campo) const {
        auto db = Database::open(carpeta_.file(kFicheros[fichero]));
        return db->tableDef(tabla).field(campo)->size;
    }

    // Has to be ready before the constructor body runs, because the methods called there create
    // their files in it.
    TempFolder carpeta_;
    // The countries of the no-bureau list that the old countries database lacks are told.
    bv::ui::BoxScript guion_;
};

TEST_F(InstalacionAntigua, UnArranqueLaPoneAlDiaSinPerderUnaFilaNiUnValor) {
    const QStringList fallidos = Arranque();
    EXPECT_TRUE(fallidos.isEmpty()) << fallidos.join(u' ').toStdString();
    // The old logbook had no marker field, so adding it sets the marker. The shipped logbook
    // already has the field, and there the marker stays at 0.
    EXPECT_EQ(Shell().MarcaVersion2012, 1);

    // QSOs: positions 44 to 57 in order, the widened fields with their values.
    const QStringList libro = Campos(0, QStringLiteral("LibroRidedir"));
    EXPECT_EQ(libro.mid(44),
              (QStringList{"Pueblo", "Satelite", "EntradaSat", "SalidaSat", "IndicativoPropio", "Minutos",
                           "QSLViaRecibida", "Diploma2", "LiteralRecibido2", "NombreRef2", "Diploma3",
                           "LiteralRecibido3", "NombreRef3", "Frecuencia"}));
    // A widened field is made again but has to keep its place: positions 4, 10, 13 and 30 are
    // those given in CreaLibro.
    EXPECT_EQ(libro.at(4), QStringLiteral("Indicativo"));
    EXPECT_EQ(libro.at(10), QStringLiteral("Modo"));
    EXPECT_EQ(libro.at(13), QStringLiteral("PideQsl"));
    EXPECT_EQ(libro.at(30), QStringLiteral("Concurso"));
    // The widths grow from 10 to 24, from 6 to 12, from 1 to 8 and from 20 to 64. QSLViaRecibida
    // is new and follows the width of PideQsl.
    EXPECT_EQ(Tamano(0, QStringLiteral("LibroRidedir"), QStringLiteral("Indicativo")), 24);
    EXPECT_EQ(Tamano(0, QStringLiteral("LibroRidedir"), QStringLiteral("Modo")), 12);
    EXPECT_EQ(Tamano(0, QStringLiteral("LibroRidedir"), QStringLiteral("PideQsl")), 8);
    EXPECT_EQ(Tamano(0, QStringLiteral("LibroRidedir"), QStringLiteral("QSLViaRecibida")), 8);
    EXPECT_EQ(Tamano(0, QStringLiteral("LibroRidedir"), QStringLiteral("Concurso")), 64);
    const QString qsos = QStringLiteral("LibroRidedir");
    EXPECT_EQ(Columna(0, qsos, QStringLiteral("Indicativo")), (QStringList{"EA8AKN", "KH6ABC", "DL1ABC"}));
    EXPECT_EQ(Columna(0, qsos, QStringLiteral("Modo")), (QStringList{"SSB", "RTTY", "CW"}));
    // The third value is an empty text and must not have become Null; in the next line the second
    // value is Null and must not have become empty.
    EXPECT_EQ(Columna(0, qsos, QStringLiteral("PideQsl")), (QStringList{"B", "D", ""}));
    EXPECT_EQ(Columna(0, qsos, QStringLiteral("Concurso")), (QStringList{"CQ WW", "<Null>", "Rally"}));
    EXPECT_EQ(Columna(0, qsos, QStringLiteral("Base")), (QStringList{"FIJA", "MOVIL", "FIJA"}));

    // Band and mode row: 80 columns, the user bands at 74 to 79.
    const QStringList banda = Campos(0, QStringLiteral("Banda"));
    ASSERT_EQ(banda.size(), 80);
    // Six user bands fill positions 74 to 79, the end of the row, so the first of them tells
    // whether everything before it is in place.
    EXPECT_EQ(banda.at(74), QStringLiteral("BandaUsuario6"));
    // The value stored by the old version stays, while the added mode fields come with a preset
    // text instead of Null.
    EXPECT_EQ(Columna(0, QStringLiteral("Banda"), QStringLiteral("ModoUsuario1")), QStringList{"PSK"});
    EXPECT_EQ(Columna(0, QStringLiteral("Banda"), QStringLiteral("ModoUsuario10")), QStringList{"User10"});
    EXPECT_EQ(Columna(0, QStringLiteral("Banda"), QStringLiteral("BandaUsuario7")), QStringList{"User5"});
    EXPECT_EQ(Tamano(0, QStringLiteral("Banda"), QStringLiteral("ModoUsuario5")), 12);

    // Settings row and station card.
    EXPECT_EQ(Columna(0, QStringLiteral("Control"), QStringLiteral("TantoPorCien")), QStringList{"70"});
    EXPECT_EQ(Columna(0, QStringLiteral("Control"), QStringLiteral("PuertoJTDX")), QStringList{"23"});
    EXPECT_EQ(Columna(0, QStringLiteral("Control"), QStringLiteral("Version2012")), QStringList{"1"});
    EXPECT_EQ(Campos(0, QStringLiteral("EstacionBase")),
              (QStringList{"Indicativo", "Operador", "HoraUtc", "Minutos", "EMAIL"}));
    // The table of own call signs has to have the layout that the station card ends with, the two
    // added fields included.
    EXPECT_EQ(Campos(0, QStringLiteral("IndicativosPropios")), Campos(0, QStringLiteral("EstacionBase")));
    EXPECT_EQ(Columna(0, QStringLiteral("EstacionBase"), QStringLiteral("Indicativo")), QStringList{"EA4ZZ"});

    // Stored labels, listings, summary and satellites keep their texts.
    EXPECT_EQ(Columna(0, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoQso")),
              (QStringList{"EA8AKN", "KH6ABC"}));
    EXPECT_EQ(Columna(0, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoModo")),
              (QStringList{"SSB", "RTTY"}));
    EXPECT_EQ(Columna(0, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoBanda")),
              (QStringList{"20", "40"}));
    EXPECT_EQ(Columna(0, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoConcurso")),
              (QStringList{"CQ WW", "<Null>"}));
    // The width shows that the field was widened, so the unchanged texts above were copied through
    // the change and not simply left alone.
    EXPECT_EQ(Tamano(0, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoModo")), 12);
    // The value written as EstacionBase now stands under IndicativoPropio: the field was renamed
    // together with its contents.
    EXPECT_EQ(Columna(0, QStringLiteral("Listados"), QStringLiteral("IndicativoPropio")),
              QStringList{"FIJA"});
    EXPECT_EQ(Columna(0, QStringLiteral("Listados"), QStringLiteral("PideQsl")), QStringList{"B"});
    EXPECT_EQ(Columna(0, QStringLiteral("Listados"), QStringLiteral("Indicativo")), QStringList{"EA8AKN"});
    EXPECT_EQ(Columna(0, QStringLiteral("Resumen"), QStringLiteral("ModoConcurso")), QStringList{"SSB"});
    EXPECT_EQ(Campos(0, QStringLiteral("Resumen")).indexOf(QStringLiteral("ModoConcurso")), 25);
    EXPECT_EQ(Columna(0, QStringLiteral("Satelites"), QStringLiteral("Satelite")),
              (QStringList{"AO-7", "FO-29"}));
    EXPECT_EQ(Tamano(0, QStringLiteral("Satelites"), QStringLiteral("Satelite")), 10);

    // Countries and awards.
    EXPECT_EQ(Campos(1, QStringLiteral("Dxcc")).mid(6, 2), (QStringList{"Continente", "NumeroDxcc"}));
    // PaisSinBureau was added, so the no-bureau list was marked: none of its
    // countries is in this database, each is told once.
    EXPECT_EQ(guion_.texts().size(), 70);  // FJ and 4W came with the entity patches
    EXPECT_EQ(guion_.texts().value(0), QStringLiteral("No hay País = 3B8"));
    // Its own rows stay; the patches add the entities and the marker after them.
    const QStringList nombres = Columna(1, QStringLiteral("Dxcc"), QStringLiteral("Pais"));
    // The two rows of the old database come first and keep their names, which shows that the
    // patches add rows and do not rebuild the table.
    EXPECT_EQ(nombres.mid(0, 2), (QStringList{"Canarias", "Hawaii"}));
    EXPECT_TRUE(nombres.contains(QStringLiteral("Versión 2.0")));
    EXPECT_EQ(Columna(2, QStringLiteral("ListaPaises"), QStringLiteral("Indicativo2")), QStringList{"EA8ZZ"});
    EXPECT_EQ(Tamano(2, QStringLiteral("ListaPaises"), QStringLiteral("Indicativo2")), 24);
    EXPECT_EQ(Columna(2, QStringLiteral("ListaGenerico"), QStringLiteral("Indicativo")),
              QStringList{"EA4ZZ"});
    EXPECT_EQ(Campos(2, QStringLiteral("Diploma")), (QStringList{"Diploma", "NoRequiereEntidad"}));

    // Contests: literals and block in place, their rows whole.
    const QStringList concursos = Campos(3, QStringLiteral("Concursos"));
    // The literals stay at 124 and 125, and the new block starts at 126, where the older mode
    // fields used to be. With 25 fields it ends at 150.
    EXPECT_EQ(concursos.mid(124, 3), (QStringList{"LiteralFijo", "LiteralVariable", "ModoNuevoUser5"}));
    EXPECT_EQ(concursos.at(150), QStringLiteral("ModoUsuario25"));
    // Read back as Boolean values, in the order of the rows: the 1 and the 0 stored by
    // CreaConcursos.
    EXPECT_EQ(Columna(3, QStringLiteral("Concursos"), QStringLiteral("LiteralFijo")),
              (QStringList{"true", "false"}));
    EXPECT_EQ(Columna(3, QStringLiteral("Concursos"), QStringLiteral("Dato123")), (QStringList{"x", "y"}));

    // Shared files.
    EXPECT_EQ(Columna(QStringLiteral("LibrosRidedir.mdb"), QStringLiteral("LibroActual"),
                      QStringLiteral("LibroActual")),
              QStringList{"EA4ZZ"});
    EXPECT_EQ(CamposDe(carpeta_.file(QStringLiteral("LibrosRidedir.mdb")), QStringLiteral("LibrosRidedir")),
              (QStringList{"Indicativo", "Operador", "Minutos", "EMAIL"}));
    // The old configuration becomes the first of four, and the other three are marked as having no
    // CAT.
    EXPECT_EQ(Columna(QStringLiteral("BvCat.Mdb"), QStringLiteral("ConfiguracionesCAT"),
                      QStringLiteral("MarcaActual")),
              (QStringList{"ICOM", "Sin CAT", "Sin CAT", "Sin CAT"}));
    EXPECT_EQ(
        Columna(QStringLiteral("Estacion.Mdb"), QStringLiteral("Estaciones"), QStringLiteral("Indicativo")),
        (QStringList{"EA8AKN", "KH6ABC"}));
    EXPECT_EQ(CamposDe(carpeta_.file(QStringLiteral("Estacion.Mdb")), QStringLiteral("Estaciones")).last(),
              QStringLiteral("NoEnviarQslActivacion"));
}

TEST_F(InstalacionAntigua, LasActivacionesYArranquesSiguientesNoCambianNada) {
    Arranque();
    // Taken after a complete start, so the third batch and the second start below are both
    // measured against the same finished state.
    const QStringList antes = VuelcaTodo(carpeta_, kFicheros);
    // A later activation of the same run: the marker keeps the second batch out.
    bv::shell::TercerLote();
    // The second batch is not called here, which is the case the marker makes: after the first
    // start it holds 1.
    EXPECT_TRUE(bv::shell::FallosUltimoLote().isEmpty());
    EXPECT_EQ(VuelcaTodo(carpeta_, kFicheros), antes);
    // The next start runs the three again.
    EXPECT_TRUE(Arranque().isEmpty());
    EXPECT_EQ(VuelcaTodo(carpeta_, kFicheros), antes);
}

// With the load steps as well: the settings row gains its load fields at the
// first start, and the second start changes nothing.
TEST_F(InstalacionAntigua, ElArranqueEnteroDosVecesLaSegundaNoCambiaNada) {
    EXPECT_EQ(ArranqueCompleto(), QStringList());
    // This field is added by the load steps and not by the batches, so the test shows that they
    // ran on the old settings row, whose percentage is kept.
    EXPECT_TRUE(Campos(0, QStringLiteral("Control")).contains(QStringLiteral("HoraLocal")));
    EXPECT_EQ(Columna(0, QStringLiteral("Control"), QStringLiteral("TantoPorCien")), QStringList{"70"});
    const QStringList antes = VuelcaTodo(carpeta_, kFicheros);
    EXPECT_EQ(ArranqueCompleto(), QStringList());
    EXPECT_EQ(VuelcaTodo(carpeta_, kFicheros), antes);
}

TEST_F(InstalacionAntigua, UnPasoQueFallaNoParaElLoteNiDejaSuTablaAMedias) {
    {
        // A stored category that the wider field cannot take back is not the
        // case here; a Banda field under the marker's name in other case is:
        // the engine refuses the append, and the step changes nothing.
        auto db = Database::open(carpeta_.file(kFicheros[0]));
        // The names of fields do not depend on upper or lower case, so this field blocks the
        // RstUser1 that the step AnadeCamposRstUsuario wants to add.
        db->appendField(QStringLiteral("Banda"), T("rstuser1", 1));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("bv.lotes.warning=false"));
    Shell().MarcaVersion2012 = 0;
    // Only the first batch is needed: the blocked step belongs to it, and so do the later steps
    // that are checked.
    bv::shell::PrimerLote();
    QLoggingCategory::setFilterRules(QString());
    // Exactly one failure, so the steps after it that use the same table were not drawn into it.
    EXPECT_EQ(Fallidos(), QStringList{"AnadeCamposRstUsuario"});
    // The second field of the same step is not blocked by its name. Its absence shows that the
    // step is done whole or not at all.
    EXPECT_FALSE(Campos(0, QStringLiteral("Banda")).contains(QStringLiteral("RstUser2")));
    // The steps after it ran.
    EXPECT_TRUE(Campos(0, QStringLiteral("Banda")).contains(QStringLiteral("ModoUsuario5")));
    // This field comes from the last step of the first batch, so finding it shows that the batch
    // went on to its end.
    EXPECT_TRUE(Campos(0, QStringLiteral("Control")).contains(QStringLiteral("OpcionJTDXWSJT")));
}

}  // namespace
