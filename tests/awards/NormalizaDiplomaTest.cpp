// The logbook brought in line with the award before its QSOs are picked:
// province aliases and municipality codes, on real logbook and
// municipalities files.

#include <gtest/gtest.h>

#include "../geo/MunicipiosPrueba.h"
#include "ApoyoFiltro.h"
#include "awards/nucleo/NormalizaDiploma.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "geo/Municipios.h"

namespace bv::test {
namespace {

using M = QMap<QString, QVariant>;

// Each test gets its own municipalities file, filled with rows chosen for the cases below, and an
// award working by the given criterion. A test adds its rules and QSOs, runs PreparaCriterio on
// ventana, then reads the logbook back with Campo or Selecciona.
struct Normaliza : Premio {
    QString municipios;
    explicit Normaliza(const QString& criterio = QStringLiteral("Municipios")) : Premio(criterio) {
        municipios = file(QStringLiteral("Municip.mdb"));
        if (!CopiaPlantillaMunicipios(municipios)) ADD_FAILURE() << "no Municip.mdb template";
        // This path is held outside the fixture, so it outlives the object unless the destructor
        // clears it.
        geo::EstableceRutaBaseMunicipios(municipios);
        diplomas::CargaTablaProvincias(diplomas::Diplomas());
        auto b = db::Database::open(municipios);
        AnadeFilasComunes(*b);
        // TELDE first in another province: the name alone would take it.
        AnadeMunicipio(*b, QStringLiteral("TELDE"), QStringLiteral("38999"), QStringLiteral("38"));
        // The same name now has 38999 first and 35026 second. A search that ignored the province
        // would stop at 38999, so the GRAN CANARIA case, which expects 35026, fails if the
        // province is dropped.
        AnadeMunicipio(*b, QStringLiteral("TELDE"), QStringLiteral("35026"), QStringLiteral("35"));
        AnadeMunicipio(*b, QStringLiteral("CASTAÑEDA"), QStringLiteral("39019"), QStringLiteral("39"));
        AnadeMunicipio(*b, QStringLiteral("SANTANDER"), QStringLiteral("39075"), QStringLiteral("39"));
        AnadeMunicipio(*b, QStringLiteral("VOTO"), QStringLiteral("39102"), QStringLiteral("39"));
        b->close();
        // One valid band and one valid mode: a test that checks Selecciona has to give its QSOs
        // Banda 14 and Modo SSB, or they drop out for a reason unrelated to the province or code.
        Valores("BandasValidas", {QStringLiteral("14")});
        Valores("ModosValidos", {QStringLiteral("SSB")});
    }
    ~Normaliza() { geo::EstableceRutaBaseMunicipios({}); }
    void Municipio(int n, const QVariant& poblacion, const QVariant& provincia, const QVariant& codigo) {
        Qso(n, {{QStringLiteral("Poblacion"), poblacion},
                {QStringLiteral("Provincia"), provincia},
                {QStringLiteral("CodigoMunicipio"), codigo}});
    }
    // Compared before and after a repeated run: an equal count means that the run committed
    // nothing to the logbook.
    std::optional<quint32> Escrituras() const { return ventana.libro->commitCount(); }
};

TEST(NormalizaDiploma, AliasDeProvincias) {
    Normaliza n(QStringLiteral("Provincias"));
    // Each pair is a province of the award and its alias. BIZKAIA stands under both VIZCAYA and
    // BILBAO, so QSO 1 shows which pair wins. The alias of GUIPUZCOA ends in a blank: QSO 2 has
    // that blank and is renamed, QSO 3 lacks it and keeps GIPUZKOA.
    n.Reglas("ProvValidas", {{QStringLiteral("VIZCAYA"), QStringLiteral("BIZKAIA")},
                             {QStringLiteral("GUIPUZCOA"), QStringLiteral("GIPUZKOA ")},
                             {QStringLiteral("ALAVA"), QString()},
                             {QStringLiteral("BILBAO"), QStringLiteral("BIZKAIA")}});
    const char* antes[] = {"BIZKAIA", "GIPUZKOA ", "GIPUZKOA", "VIZCAYA", "MADRID", "bizkaia"};
    for (int i = 0; i < 6; ++i)
        n.Qso(i + 1, {{QStringLiteral("Provincia"), QString::fromLatin1(antes[i])},
                      {QStringLiteral("Banda"), QStringLiteral("14")},
                      {QStringLiteral("Modo"), QStringLiteral("SSB")}});
    diplomas::PreparaCriterio(n.ventana);
    // The stored alias, untrimmed, selects; the first province of an alias names it.
    const char* despues[] = {"VIZCAYA", "GUIPUZCOA", "GIPUZKOA", "VIZCAYA", "MADRID", "bizkaia"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(n.Campo(i + 1, "Provincia"), QString::fromLatin1(despues[i])) << i + 1;
    EXPECT_TRUE(n.ventana.pasos.contains(QStringLiteral("Procesando Alias")));
    EXPECT_EQ(n.ventana.progreso.last(), 100);
    // QSOs 1, 2 and 4 now hold a province of the rules. GIPUZKOA without the blank, MADRID and the
    // lower-case bizkaia were not renamed and stay out.
    EXPECT_EQ(n.Selecciona(diplomas::Filtros().FiltroDiploma), (QList<int>{1, 2, 4}));

    const auto antesDeOtra = n.Escrituras();
    diplomas::PreparaCriterio(n.ventana);
    EXPECT_EQ(n.Escrituras(), antesDeOtra);  // the second run writes nothing
}

TEST(NormalizaDiploma, CodigosDeMunicipio) {
    Normaliza n;
    // Switches on the code step. SinCodigosActivosNadaCambia leaves the flag alone, and there a
    // wrong code stays as it was.
    n.D().CodigoMunActivo = true;
    n.Valores("MunValidos", {QStringLiteral("*")});
    // Name, province and code as logged, then the code expected after the run. An empty and a null
    // code both have to read back as empty text.
    const struct {
        const char* poblacion;
        const char* provincia;
        QVariant codigo;
        const char* esperado;
    } casos[] = {
        {"MOSTOLES", "MADRID", QStringLiteral("28999"), "28092"},        // within its province
        {"MOSTOLES", "SEVILLA", QStringLiteral("28092"), "41999"},       // same name, other province
        {"MOSTOLES", "", QStringLiteral("41999"), "41999"},              // no province: a code the name has stays
        {"MOSTOLES", "", QStringLiteral("12345"), "28092"},              // no province: the first of the name
        {"TELDE", "GRAN CANARIA", QStringLiteral("35000"), "35026"},     // the awards' second name
        {"Castañeda", "CANTABRIA", QStringLiteral("39000"), "39019"},    // Ñ found, case ignored
        {"MADRID", "MADRID", QString(), ""},                             // no code: never given one
        {"MADRID", "MADRID", QVariant(), ""},
        {"NINGUNO", "MADRID", QStringLiteral("28079"), "28079"},         // a name not found keeps its code
        {"", "MADRID", QStringLiteral("28005"), "28005"},
    };
    int i = 0;
    // The name goes through fromUtf8 because of the ñ in Castañeda. Read as Latin-1 its two bytes
    // would become two characters and the name would match no row.
    for (const auto& c : casos)
        n.Municipio(++i, QString::fromUtf8(c.poblacion), QString::fromLatin1(c.provincia), c.codigo);
    diplomas::PreparaCriterio(n.ventana);
    // The counter doubles as the QSO number, so it restarts to pair each case with its own QSO.
    i = 0;
    for (const auto& c : casos) EXPECT_EQ(n.Campo(++i, "CodigoMunicipio"), QString::fromLatin1(c.esperado)) << i;
    EXPECT_EQ(n.Campo(6, "Poblacion"), QStringLiteral("Castañeda"));  // only the code is written
    EXPECT_EQ(n.ventana.progreso.last(), 100);
    EXPECT_TRUE(n.ventana.pasos.contains(QStringLiteral("Procesando Codigos")));

    const auto antes = n.Escrituras();
    diplomas::PreparaCriterio(n.ventana);
    EXPECT_EQ(n.Escrituras(), antes);
}

TEST(NormalizaDiploma, SinCodigosActivosNadaCambia) {
    Normaliza n;
    n.Valores("MunValidos", {QStringLiteral("MOSTOLES")});
    n.Municipio(1, QStringLiteral("MOSTOLES"), QStringLiteral("MADRID"), QStringLiteral("28999"));
    diplomas::PreparaCriterio(n.ventana);
    EXPECT_EQ(n.Campo(1, "CodigoMunicipio"), QStringLiteral("28999"));
    // With a named municipality and no active codes, the filter compares Poblacion, so the logged
    // code plays no part in the selection.
    EXPECT_EQ(diplomas::Filtros().Municipios.Texto.Jet(), QStringLiteral("(Poblacion = 'MOSTOLES')"));
    EXPECT_FALSE(n.ventana.pasos.contains(QStringLiteral("Obteniendo Poblaciones")));
}

// CodigoMunActivo is not set here, yet QSO 2 is corrected. The range ends at 39102 inclusive:
// SANTANDER logged with 39102 becomes 39075, while 39103, one past the end, stays.
TEST(NormalizaDiploma, CantabriaHastaVoto) {
    Normaliza n;
    n.D().Nombre = QStringLiteral("DIPLOMA COMARCAS DE CANTABRIA");
    n.Valores("MunValidos", {QStringLiteral("*")});
    n.Municipio(1, QStringLiteral("VOTO"), QStringLiteral("CANTABRIA"), QStringLiteral("39102"));
    n.Municipio(2, QStringLiteral("SANTANDER"), QStringLiteral("CANTABRIA"), QStringLiteral("39102"));
    n.Municipio(3, QStringLiteral("SANTANDER"), QStringLiteral("CANTABRIA"), QStringLiteral("39103"));
    n.Municipio(4, QStringLiteral("SANTANDER"), QStringLiteral("CANTABRIA"), QString());
    // Municipio() passes just the place fields. Band and mode are set here so that the code alone
    // decides the selection at the end.
    for (int q = 1; q <= 4; ++q)
        n.ventana.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Banda = '14', Modo = 'SSB' WHERE NumeroQso = ?"),
                                 {q});
    diplomas::PreparaCriterio(n.ventana);
    EXPECT_EQ(n.Campo(2, "CodigoMunicipio"), QStringLiteral("39075"));
    EXPECT_EQ(n.Campo(3, "CodigoMunicipio"), QStringLiteral("39103"));  // outside the range: untouched
    EXPECT_EQ(n.Campo(4, "CodigoMunicipio"), QString());
    // QSO 1 holds 39102, the last code of the range, and QSO 2 the corrected 39075. QSO 3 is past
    // the end and QSO 4 has no code.
    EXPECT_EQ(n.Selecciona(diplomas::Filtros().FiltroDiploma), (QList<int>{1, 2}));
}

TEST(NormalizaDiploma, SinBaseDeMunicipiosElErrorLlegaAlQueLlama) {
    Normaliza n;
    n.D().CodigoMunActivo = true;
    n.Valores("MunValidos", {QStringLiteral("*")});
    n.Municipio(1, QStringLiteral("MOSTOLES"), QStringLiteral("MADRID"), QStringLiteral("28999"));
    // Replaces the path set by the constructor with a file that was not created, so the failure
    // comes when PreparaCriterio needs the municipalities.
    geo::EstableceRutaBaseMunicipios(n.file(QStringLiteral("NoEsta.mdb")));
    EXPECT_THROW(diplomas::PreparaCriterio(n.ventana), db::DbError);
    // With the base present this QSO would get 28092, as in CodigosDeMunicipio. After the error
    // the logged code must be intact.
    EXPECT_EQ(n.Campo(1, "CodigoMunicipio"), QStringLiteral("28999"));
}

}  // namespace
}  // namespace bv::test
