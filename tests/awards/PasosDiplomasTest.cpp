// The awards database steps on older files: the award fields by groups, the
// widening of the mode lists with its one backup, the scratch tables cloned
// from the logbook.

#include <gtest/gtest.h>

#include <QFile>

#include "ApoyoDiplomas.h"
#include "awards/nucleo/PasosDiplomas.h"
#include "platform/db/Database.h"

using namespace bv::diplomas;
using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::test::CarpetaDiplomas;

namespace {

// The steps take this bare name, while the checks open the full path from c.file(). The backup is
// the same name with Copia in front: CopiaAntiguo.Mdb.
const QString kDiplomas = QStringLiteral("Antiguo.Mdb");

// An awards database of an old template: a Diploma with QRP but without
// MiEstacionQRP, and the two mode lists with Modo of the given sizes.
void CreaAntigua(const CarpetaDiplomas& c, int validos, int obligados) {
    auto b = Database::create(c.file(kDiplomas));
    bv::db::TableDef diploma{QStringLiteral("Diploma"),
                             {FieldDef::of(QStringLiteral("NumeroDiploma"), FieldType::Long),
                              FieldDef::text(QStringLiteral("Diploma"), 32),
                              FieldDef::of(QStringLiteral("QRP"), FieldType::Boolean)},
                             {}};
    b->createTable(diploma);
    // QRP is stored as true so that a later check can tell a kept value from the False that new
    // fields receive.
    b->execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, QRP) VALUES (1, 'DME', 1)"));
    for (const auto& [tabla, tamano] : {std::pair{QStringLiteral("ModosValidos"), validos},
                                        std::pair{QStringLiteral("ModosObligados"), obligados}}) {
        b->createTable({tabla,
                        {FieldDef::of(QStringLiteral("NumeroDiploma"), FieldType::Long),
                         FieldDef::text(QStringLiteral("Modo"), tamano)},
                        {}});
        // The empty text is there on purpose: a rebuilt Modo column that refused zero-length text
        // would lose or reject this row.
        for (const char* modo : {"SSB", "RTTY", "", "PSK31"})
            b->execute(QStringLiteral("INSERT INTO %1 (NumeroDiploma, Modo) VALUES (1, ?)").arg(tabla),
                       {QString::fromLatin1(modo)});
    }
    // Closed here because the steps and the readers below open the file by themselves.
    b->close();
}

// Runs the steps in a fixed order. New fields go to the end of Diploma, so the column list
// expected by the first test follows this order, and moving a call changes it. The last step works
// on the mode lists, not on Diploma.
void TodasLasMejoras(const QString& base) {
    AnadeCamposMiEstacion(base);
    AnadeCamposQRP(base);
    AnadeCamposPortableQRP(base);
    AnadeCamposMovilQRP(base);
    AnadeCampoFechaHasta(base);
    AnadeCamposConfirmadoPor(base);
    AnadeCampoConfirmadoPorQDure(base);
    AnadeCampoNoRequiereEntidad(base);
    AmpliaCampoModoDiplomas(base);
}

// Rows come in the order the table gives them, with no sorting, so comparing the list also checks
// that a rebuild kept the order.
QStringList Modos(const CarpetaDiplomas& c, const QString& tabla) {
    auto b = Database::open(c.file(kDiplomas), Database::Mode::ReadOnly);
    auto rs = b->openRecordset(tabla, bv::db::RecordsetType::Snapshot);
    QStringList modos;
    for (; !rs->eof(); rs->moveNext()) modos << rs->text(QStringLiteral("Modo"));
    return modos;
}

int Tamano(const CarpetaDiplomas& c, const QString& tabla) {
    auto b = Database::open(c.file(kDiplomas), Database::Mode::ReadOnly);
    return b->tableDef(tabla).field(QStringLiteral("Modo"))->size;
}

// Opening read-only keeps the measurement itself from adding a commit. A file without a count
// gives 0.
quint32 Cambios(const CarpetaDiplomas& c) {
    auto b = Database::open(c.file(kDiplomas), Database::Mode::ReadOnly);
    return b->commitCount().value_or(0);
}

// A group is skipped whole when its first field exists. QRP is already in the old table, so
// MiEstacionQRP is not added and does not appear in the expected list. Both mode lists are 12
// wide, so the widening has nothing to do.
TEST(MejorasDiplomas, LosGruposSePruebanPorSuPrimerCampoYSeAnadenAlFinal) {
    CarpetaDiplomas c;
    CreaAntigua(c, 12, 12);
    TodasLasMejoras(kDiplomas);
    EXPECT_EQ(c.Campos(kDiplomas, QStringLiteral("Diploma")),
              (QStringList{"NumeroDiploma", "Diploma", "QRP", "MiEstacionFija", "MiEstacionPortable",
                           "MiEstacionMovil", "MiEstacionMovilMaritima", "MiEstacionMovilAerea", "PortableQRP",
                           "MiEstacionPortableQRP", "MovilQRP", "MovilAereaQRP", "MovilMaritimaQRP",
                           "MiEstacionMovilQRP", "MiEstacionMovilAereaQRP", "MiEstacionMovilMaritimaQRP",
                           "FechaHasta", "ConfirmadoPorLOTW", "ConfirmadoPorEQSL", "ConfirmadoPorOTROS",
                           "ConfirmadoPorQDure", "NoRequiereEntidad"}));
    auto b = c.Abre(kDiplomas);
    const bv::db::TableDef def = b->tableDef(QStringLiteral("Diploma"));
    // FechaHasta is the one date among the new fields checked here; MiEstacionFija stands for the
    // yes/no ones.
    EXPECT_EQ(def.field(QStringLiteral("FechaHasta"))->type, FieldType::Date);
    EXPECT_EQ(def.field(QStringLiteral("MiEstacionFija"))->type, FieldType::Boolean);
    // The row that was there holds False in the new fields.
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT MiEstacionFija FROM Diploma")).toBool(), false);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT QRP FROM Diploma")).toBool(), true);
}

// Starts with lists 10 wide, so the first run does all the work: it adds fields, widens both lists
// and leaves a backup. The second must find nothing to do.
TEST(MejorasDiplomas, UnSegundoArranqueNoEscribeNada) {
    CarpetaDiplomas c;
    CreaAntigua(c, 10, 10);
    TodasLasMejoras(kDiplomas);
    // Without this removal the backup of the first run would still be there, and the last check
    // could not tell whether the second run made another.
    QFile::remove(c.file(QStringLiteral("Copia") + kDiplomas));
    const quint32 antes = Cambios(c);
    TodasLasMejoras(kDiplomas);
    EXPECT_EQ(Cambios(c), antes);
    EXPECT_FALSE(QFile::exists(c.file(QStringLiteral("Copia") + kDiplomas)));
}

TEST(MejorasDiplomas, ElPlantillaNuevaYaLlevaTodoYNoCambia) {
    CarpetaDiplomas c;
    auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
    const quint32 antes = b->commitCount().value_or(0);
    // The handle is released before the steps open the file, and a new one is taken afterwards to
    // read the count they left.
    b->close();
    TodasLasMejoras(QStringLiteral("Zudevivo.Mdb"));
    b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
    EXPECT_EQ(b->commitCount().value_or(0), antes);
    // The field count backs up the commit count: a step that failed to recognise an existing field
    // would make it grow.
    EXPECT_EQ(b->tableDef(QStringLiteral("Diploma")).fields.size(), 84);
    EXPECT_FALSE(QFile::exists(c.file(QStringLiteral("CopiaZudevivo.Mdb"))));
}

// Widths of Modo in the two lists before and after the step, and whether a backup is expected.
struct CasoModo {
    int validos, obligados;
    int validosDespues, obligadosDespues;
    bool copia;
};

class AmpliaModo : public ::testing::TestWithParam<CasoModo> {};

// The width of ModosValidos decides whether the step runs at all. With 12 and 10 nothing happens
// and ModosObligados stays at 10. With 10 and 20 the step runs, ModosValidos grows to 12 and
// ModosObligados, already wider, keeps its 20.
TEST_P(AmpliaModo, SoloUnModoMasEstrechoQueDoceSeRehaceConSusFilasYUnaCopia) {
    const CasoModo& caso = GetParam();
    CarpetaDiplomas c;
    CreaAntigua(c, caso.validos, caso.obligados);
    const quint32 antes = Cambios(c);
    const QStringList esperados{"SSB", "RTTY", "", "PSK31"};
    AmpliaCampoModoDiplomas(kDiplomas);
    EXPECT_EQ(Tamano(c, QStringLiteral("ModosValidos")), caso.validosDespues);
    EXPECT_EQ(Tamano(c, QStringLiteral("ModosObligados")), caso.obligadosDespues);
    EXPECT_EQ(Modos(c, QStringLiteral("ModosValidos")), esperados);
    EXPECT_EQ(Modos(c, QStringLiteral("ModosObligados")), esperados);
    EXPECT_EQ(QFile::exists(c.file(QStringLiteral("Copia") + kDiplomas)), caso.copia);
    // No backup goes with no write at all: the commit count must equal the one taken before the
    // step.
    if (!caso.copia) EXPECT_EQ(Cambios(c), antes);
    if (caso.copia) {
        // The copy holds the lists as they were.
        auto copia = Database::open(c.file(QStringLiteral("Copia") + kDiplomas), Database::Mode::ReadOnly);
        EXPECT_EQ(copia->tableDef(QStringLiteral("ModosValidos")).field(QStringLiteral("Modo"))->size, caso.validos);
        // Modo stays the second column and allows the empty text.
        auto b = c.Abre(kDiplomas);
        const FieldDef* modo = b->tableDef(QStringLiteral("ModosValidos")).field(QStringLiteral("Modo"));
        // Positions count from 0, so 1 is the place after NumeroDiploma.
        EXPECT_EQ(modo->ordinalPosition, 1);
        EXPECT_TRUE(modo->allowZeroLength);
    }
}

// Both lists narrow, just the second narrow (twice, beside a first of 12 and of 20), and just the
// first narrow.
INSTANTIATE_TEST_SUITE_P(Tamanos, AmpliaModo,
                         ::testing::Values(CasoModo{10, 10, 12, 12, true}, CasoModo{12, 10, 12, 10, false},
                                           CasoModo{20, 10, 20, 10, false}, CasoModo{10, 20, 12, 20, true}),
                         [](const ::testing::TestParamInfo<CasoModo>& i) {
                             // Gives names such as Validos10Obligados20. GoogleTest accepts
                             // letters, digits and underscores here and needs each name to be
                             // unique, so a new case must not repeat a pair of starting widths.
                             return "Validos" + std::to_string(i.param.validos) + "Obligados" +
                                    std::to_string(i.param.obligados);
                         });

TEST(AmpliaModo, UnaCopiaAnteriorSeSustituye) {
    CarpetaDiplomas c;
    CreaAntigua(c, 10, 10);
    QFile vieja(c.file(QStringLiteral("Copia") + kDiplomas));
    ASSERT_TRUE(vieja.open(QIODevice::WriteOnly));
    // Five bytes that are no database: if the old file survived, the copy could not be opened and
    // read below.
    vieja.write("vieja");
    vieja.close();
    AmpliaCampoModoDiplomas(kDiplomas);
    auto copia = Database::open(c.file(QStringLiteral("Copia") + kDiplomas), Database::Mode::ReadOnly);
    // Width 10, not 12, shows that the copy was taken before the lists were widened.
    EXPECT_EQ(copia->tableDef(QStringLiteral("ModosValidos")).field(QStringLiteral("Modo"))->size, 10);
}

TEST(TablasDeTrabajo, CopianLasColumnasDelLibroVaciasYSinIndice) {
    CarpetaDiplomas c;
    const QString diplomas = QStringLiteral("Zudevivo.Mdb");
    const QString libro = QStringLiteral("Vortana.Mdb");
    {
        // An upgrade of the main program added a field; the last run left rows.
        auto l = c.Abre(libro);
        // A column outside the template shows that the scratch tables take their columns from the
        // logbook as it stands, not from a fixed list.
        l->appendField(QStringLiteral("LibroRidedir"), FieldDef::text(QStringLiteral("CampoNuevo"), 7));
        auto d = c.Abre(diplomas);
        // LibroPaises already exists with a foreign column and one row. The step has to replace
        // the table, since keeping it would fail both the field comparison and the zero row count.
        d->createTable({QStringLiteral("LibroPaises"), {FieldDef::text(QStringLiteral("Viejo"), 3)}, {}});
        d->execute(QStringLiteral("INSERT INTO LibroPaises (Viejo) VALUES ('x')"));
    }
    // Both handles above went out of scope with their block, so the steps open the two files
    // afresh.
    CreaTablaLibroTemporal(diplomas, libro);
    CreaTablaLibroPaises(diplomas, libro);
    CreaTablaLibroProvincias(diplomas, libro);

    auto l = Database::open(c.file(libro), Database::Mode::ReadOnly);
    const bv::db::TableDef origen = l->tableDef(QStringLiteral("LibroRidedir"));
    // The logbook table must have indexes, or finding none in the copies would prove nothing.
    ASSERT_FALSE(origen.indexes.isEmpty());
    auto d = Database::open(c.file(diplomas), Database::Mode::ReadOnly);
    for (const char* tabla : {"LibroRidedir", "LibroPaises", "LibroProvincias"}) {
        const bv::db::TableDef copia = d->tableDef(QString::fromLatin1(tabla));
        // An ASSERT, because the loop indexes both lists by the same i and would run past the end
        // of a shorter copy.
        ASSERT_EQ(copia.fields.size(), origen.fields.size()) << tabla;
        for (int i = 0; i < origen.fields.size(); ++i) {
            const FieldDef& o = origen.fields[i];
            const FieldDef& n = copia.fields[i];
            EXPECT_EQ(n.name, o.name) << tabla;
            // A Counter in the logbook becomes a plain Long of 4 bytes in the copy, which takes
            // the number written to it instead of generating one. Other types and sizes pass
            // unchanged.
            EXPECT_EQ(n.type, o.type == FieldType::Counter ? FieldType::Long : o.type) << o.name.toStdString();
            EXPECT_EQ(n.size, o.type == FieldType::Counter ? 4 : o.size) << o.name.toStdString();
            EXPECT_EQ(n.allowZeroLength, o.allowZeroLength) << o.name.toStdString();
            // Unlike type, size and zero-length permission, this is not compared with the logbook:
            // no scratch column may be required, whatever its source says.
            EXPECT_FALSE(n.required);
        }
        EXPECT_TRUE(copia.indexes.isEmpty()) << tabla;
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toInt(), 0);
    }
    // The field added at the start of the test sits last in the logbook and keeps that place in
    // the copy.
    EXPECT_EQ(d->tableDef(QStringLiteral("LibroRidedir")).fields.last().name, QStringLiteral("CampoNuevo"));
}

}  // namespace
