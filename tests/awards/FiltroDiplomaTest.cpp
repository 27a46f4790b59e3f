// The award QSO filter: the shown texts for the award kinds and their edge
// cases, and the QSOs the bound SQL picks on a real logbook.

#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "ApoyoFiltro.h"
#include "awards/nucleo/Condicion.h"
#include "awards/nucleo/FiltroDiploma.h"

namespace bv::test {
namespace {

using diplomas::Condicion;
using diplomas::Filtros;
using diplomas::FiltrosDiploma;

// Bands 14 and 7, mode SSB: what most cases need to pass the gate.
void BandasYModo(Premio& p) {
    p.Valores("BandasValidas", {QStringLiteral("14"), QStringLiteral("7")});
    p.Valores("ModosValidos", {QStringLiteral("SSB")});
}

// One row of the text table. The award kind and prepara describe the award; texto runs only after
// PreparaCriterio, because the shared filters it reads hold that award's conditions only from then
// on.
struct CasoJet {
    const char* nombre;
    const char* criterio;
    std::function<void(Premio&)> prepara;
    // A callable rather than a string: the table is built before any award is prepared, so a text
    // evaluated there would not belong to its row.
    std::function<QString()> texto;  // what is compared
    // Compared character by character, so the mix of "Or" and "or", the double spaces and a
    // leading " And " are all part of the expectation.
    const char* esperado;
};

// Reads the shared filters, so it gives the text of whichever award PreparaCriterio handled last.
QString Filtro() {
    return Filtros().FiltroDiploma.Jet();
}

// Each row builds its award, prepares it and compares the displayed Jet text, then checks that the
// SQL form of the same condition carries no quoted value.
TEST(FiltroDiploma, TextosMostradosPorCaso) {
    const CasoJet casos[] = {
        {"ejemplo de paises", "Paises",
         [](Premio& p) {
             // Entered as 281 then 230 but expected as 230 then 281: the text does not follow the
             // order of entry.
             p.Valores("PaisesValidos", {QStringLiteral("281"), QStringLiteral("230")});
             BandasYModo(p);
             p.D().Fija = true;
             // Day first, with dashes; the filter shows it with slashes inside CVDate, so
             // 01-02-2020 becomes CVDate('01/02/2020').
             p.D().FechaDesde = QStringLiteral("01-02-2020");
         },
         Filtro,
         "(Dxcc = '230' Or Dxcc = '281') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB') And "
         "(Barra = '' or Barra = Null) and (FechaQso >= CVDate('01/02/2020'))"},
        {"asterisco primero entre los paises", "Paises",
         [](Premio& p) {
             // One asterisk anywhere in the list replaces the whole list: neither 230 nor 281
             // survives, only "has some country".
             p.Valores("PaisesValidos", {QStringLiteral("230"), QStringLiteral("*"), QStringLiteral("281")});
             BandasYModo(p);
         },
         Filtro, "(Dxcc <> ' ') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB')"},
        {"asterisco entre las estaciones", "Estaciones",
         [](Premio& p) {
             p.Valores("EstValidas", {QStringLiteral("EA4AA"), QStringLiteral("*")});
             BandasYModo(p);
         },
         Filtro, "(Indicativo <> ' ') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB')"},
        {"distritos EA1 F5 y 7", "Distritos",
         [](Premio& p) {
             p.Valores("DistValidos", {QStringLiteral("EA1"), QStringLiteral("F5"), QStringLiteral("7")});
             BandasYModo(p);
         },
         [] { return Filtros().Distritos.Texto.Jet() + u'|' + Filtro(); },
         "(Indicativo Like '??1*' Or Indicativo Like '?5*' or Indicativo Like '??5*' Or Indicativo Like '7*' or "
         "Indicativo Like '?7*')| And (Banda = '14' Or Banda = '7') And (Modo = 'SSB')"},
        {"lista de cuadriculas en un diploma de paises", "Paises",
         [](Premio& p) {
             p.Valores("PaisesValidos", {QStringLiteral("281")});
             // Explicit squares add nothing to the filter of a country award; they only raise Hay,
             // seen as the 1 after the bar.
             p.Valores("CuaValidas", {QStringLiteral("IN80"), QStringLiteral("IM79")});
             BandasYModo(p);
         },
         [] { return Filtro() + QStringLiteral("|%1").arg(Filtros().Cuadriculas.Hay); },
         "(Dxcc = '281') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB')|1"},
        {"asterisco de cuadriculas en un diploma de paises", "Paises",
         [](Premio& p) {
             p.Valores("PaisesValidos", {QStringLiteral("281")});
             // Unlike a plain list, the asterisk does reach the filter, as a last condition asking
             // for any received locator.
             p.Valores("CuaValidas", {QStringLiteral("IN80"), QStringLiteral("*")});
             BandasYModo(p);
         },
         Filtro,
         "(Dxcc = '281') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB') And (QraLocatorRecibido <> ' ')"},
        {"municipios sin cuadriculas", "Municipios",
         [](Premio& p) {
             p.Valores("MunValidos", {QStringLiteral("MOSTOLES")});
             // The same asterisk that adds a locator condition to a country award adds none to a
             // municipality award.
             p.Valores("CuaValidas", {QStringLiteral("*")});
             BandasYModo(p);
         },
         Filtro, "(Poblacion = 'MOSTOLES') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB')"},
        {"sin bandas", "Paises",
         [](Premio& p) {
             // With no band row the whole filter is empty; even the country condition is dropped.
             p.Valores("PaisesValidos", {QStringLiteral("281")});
             p.Valores("ModosValidos", {QStringLiteral("SSB")});
         },
         Filtro, ""},
        {"sin modos", "Paises",
         [](Premio& p) {
             // Without modes the text stops after the bands: neither the country nor the start
             // date set below appears, and the leading " And " remains.
             p.Valores("PaisesValidos", {QStringLiteral("281")});
             p.Valores("BandasValidas", {QStringLiteral("14")});
             p.D().FechaDesde = QStringLiteral("01-02-2020");
         },
         Filtro, " And (Banda = '14')"},
        {"solo la fecha final", "Paises",
         [](Premio& p) {
             p.Valores("PaisesValidos", {QStringLiteral("281")});
             BandasYModo(p);
             // A single limit gives a single comparison, and it is inclusive: QSOs dated
             // 31/12/2021 count.
             p.D().FechaHasta = QStringLiteral("31-12-2021");
         },
         Filtro,
         "(Dxcc = '281') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB') and "
         "(FechaQso <= CVDate('31/12/2021'))"},
        {"referencias DME sin filas", "Referencias",
         [](Premio& p) {
             // With no RefValidas rows the type alone becomes a prefix pattern, tried on the three
             // received-literal columns.
             p.D().ReferenciaTipo = QStringLiteral("DME-");
             BandasYModo(p);
         },
         Filtro,
         "(LiteralRecibido Like 'DME-*' or LiteralRecibido2 like 'DME-*' or LiteralRecibido3 like 'DME-*') And "
         "(Banda = '14' Or Banda = '7') And (Modo = 'SSB')"},
        {"referencias validas en otro diploma", "Paises",
         [](Premio& p) {
             p.D().ReferenciaTipo = QStringLiteral("DME-");
             p.Valores("PaisesValidos", {QStringLiteral("*")});
             // The reference text is filled even though the award is of another kind. Type and
             // number are joined, 'DME-' plus '28079', and the second column, MADRID, is not part
             // of the condition.
             p.Reglas("RefValidas", {{QStringLiteral("28079"), QStringLiteral("MADRID")}});
             BandasYModo(p);
         },
         [] { return Filtros().Referencias.Texto.Jet(); }, "(LiteralRecibido = 'DME-28079')"},
        {"situaciones de distritos", "Distritos",
         [](Premio& p) {
             // In the expected text "and" binds tighter than "Or", so the exclusions of /MM, /MA
             // and /M limit only the Like branch; an empty or null Barra passes on its own.
             p.D().Fija = p.D().Portable = p.D().Movil = true;
             p.D().MiEstacionFija = p.D().MiEstacionPortable = p.D().MiEstacionMovil = true;
         },
         [] { return Filtros().Barra.Texto.Jet() + u'|' + Filtros().Base.Texto.Jet(); },
         "(Barra = '' or Barra = Null Or Barra Like '*/*' and Barra <> '/MM' and Barra <> '/MA' and Barra <> '/M')|"
         "(Base = 'FIJA' or Base = Null Or Base like '/*' and Base <> '/MM' and Base <> '/MA' and Base <> '/M')"},
        {"situaciones y vias de otros criterios", "Paises",
         [](Premio& p) {
             // Outside the district kind, portable is spelled out form by form: '/P', a prefix
             // ending in a slash, '/EA...' and a slash followed by one digit.
             p.D().Portable = p.D().MovilQRP = true;
             p.D().MiEstacionQRP = true;
             p.D().ViaNormal = p.D().ViaRepetidor = true;
         },
         [] {
             return Filtros().Barra.Texto.Jet() + u'|' + Filtros().Base.Texto.Jet() + u'|' +
                    Filtros().QsoVia.Texto.Jet();
         },
         "(Barra = '/P' or Barra like '*/'  or Barra like '/EA*' or Barra like '*/#' Or Barra = '/M/QRP')|"
         "(Base = '/QRP')|(QsoVia = 'N' Or QsoVia = 'REP')"},
        {"apostrofo en municipio y provincia", "Municipios",
         [](Premio& p) {
             // The displayed text doubles the apostrophe, L'HOSPITALET becoming 'L''HOSPITALET'.
             // The bound SQL needs no doubling, which the quote check in the loop confirms for
             // this row.
             p.Valores("MunValidos", {QStringLiteral("L'HOSPITALET")});
             p.Reglas("ProvValidas", {{QStringLiteral("L'ALACANT"), QString()}});
             BandasYModo(p);
         },
         Filtro,
         "(Poblacion = 'L''HOSPITALET') And (Banda = '14' Or Banda = '7') And (Modo = 'SSB') And "
         "(Provincia = 'L''ALACANT')"},
        {"Cantabria con lista", "Municipios",
         [](Premio& p) {
             // The award's name changes the result here: with a municipality list both the entity
             // text and the filter come out empty, bands and modes included.
             p.D().Nombre = QStringLiteral("DIPLOMA COMARCAS DE CANTABRIA");
             p.Valores("MunValidos", {QStringLiteral("SANTANDER")});
             BandasYModo(p);
         },
         [] { return Filtros().Municipios.Texto.Jet() + u'|' + Filtro(); }, "|"},
        {"Cantabria con asterisco", "Municipios",
         [](Premio& p) {
             p.D().Nombre = QStringLiteral("DIPLOMA COMARCAS DE CANTABRIA");
             // With the asterisk the same name gives a range of municipality codes, 39000 to 39102
             // with both ends included, instead of the usual test on Poblacion.
             p.Valores("MunValidos", {QStringLiteral("*")});
             BandasYModo(p);
         },
         Filtro,
         "(CodigoMunicipio >= '39000' and CodigoMunicipio <= '39102') And (Banda = '14' Or Banda = '7') And "
         "(Modo = 'SSB')"},
        {"municipios con codigo", "Municipios",
         [](Premio& p) {
             // With codes active the asterisk asks for both a town and a code; the two spaces
             // before the next And belong to the text.
             p.D().CodigoMunActivo = true;
             p.Valores("MunValidos", {QStringLiteral("*")});
             BandasYModo(p);
         },
         Filtro,
         "(Poblacion <> '') and (CodigoMunicipio <> '')  And (Banda = '14' Or Banda = '7') And (Modo = 'SSB')"},
    };
    for (const CasoJet& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Built inside the loop so that each row starts from its own award rather than the rows
        // and flags of the previous one.
        Premio p(QString::fromUtf8(c.criterio));
        c.prepara(p);
        diplomas::PreparaCriterio(p.ventana);
        // texto has to be called after PreparaCriterio; before it, the filters would not be those
        // of this row.
        EXPECT_EQ(c.texto().toStdString(), std::string(c.esperado));
        // Every value goes bound: the run text holds no literal but the escape.
        QString sql = Filtros().FiltroDiploma.Sql();
        // The escape clause is the one quoted piece allowed. Once it is removed, any apostrophe
        // left means that a value was written into the SQL instead of being bound.
        sql.remove(QStringLiteral("ESCAPE '\\'"));
        EXPECT_FALSE(sql.contains(u'\'')) << sql.toStdString();
    }
}

TEST(FiltroDiploma, TitulosOrdenesYTextosSinEntidad) {
    Premio p(QStringLiteral("Provincias"));
    p.Reglas("ProvValidas", {{QStringLiteral("MADRID"), QString()}});
    BandasYModo(p);
    p.D().ViaSatelite = true;
    diplomas::PreparaCriterio(p.ventana);
    // A reference to the shared filters, not a copy: the checks after the second PreparaCriterio
    // read the new contents through it.
    const FiltrosDiploma& f = Filtros();
    EXPECT_EQ(p.ventana.titulos, (QStringList{QStringLiteral("Trabajadas"), QStringLiteral("Confirmadas"),
                                              QStringLiteral("&Provincia"), QStringLiteral("Provincias")}));
    EXPECT_EQ(f.SelectCriterio, QStringLiteral("Select * "));
    EXPECT_EQ(f.OrdenPorBandaModo, QStringLiteral(" Order By Provincia,Banda,Modo"));
    // Everything except the province, in the order bands, mode, propagation. The leading " And "
    // lets it follow a condition on one entity.
    const QString sin = QStringLiteral(" And (Banda = '14' Or Banda = '7') And (Modo = 'SSB') And (QsoVia = 'SAT')");
    EXPECT_EQ(f.FiltroDiplomaSinEntidad.Jet(), sin);
    EXPECT_EQ(f.FiltroSinEntidadPaisProv.Jet(), sin);

    // A later kind stopped at its gate leaves no entity-free text of the one
    // before; only the country and province kinds write their own.
    diplomas::Diplomas().Diploma.Criterio = QStringLiteral("Cuadrículas");
    // No squares were entered, so this kind stops at its gate although bands and mode are still
    // there. Titles and orderings are set all the same, as the last checks show.
    diplomas::PreparaCriterio(p.ventana);
    EXPECT_TRUE(f.FiltroDiploma.Vacia());
    EXPECT_TRUE(f.FiltroDiplomaSinEntidad.Vacia());
    // Still the text written by the province award: the squares kind leaves this one as it was.
    EXPECT_EQ(f.FiltroSinEntidadPaisProv.Jet(), sin);
    EXPECT_EQ(p.ventana.titulos.at(2), QStringLiteral("&Cuadrícula"));
    EXPECT_EQ(f.OrdenPorBanda, QStringLiteral(" Order By Banda,QraLocatorRecibido"));
}

// An award without modes after a complete one: an entity's QSOs are picked by
// its own bands, not by the modes, propagation and dates of the award before.
TEST(FiltroDiploma, SinModosLasListasNoHeredanElDiplomaAnterior) {
    Premio p(QStringLiteral("Provincias"));
    p.Reglas("ProvValidas", {{QStringLiteral("MADRID"), QString()}});
    BandasYModo(p);
    p.D().ViaSatelite = true;
    p.D().FechaDesde = QStringLiteral("01-05-2020");
    diplomas::PreparaCriterio(p.ventana);
    // The first award must really leave a text behind, otherwise the later checks could pass
    // without testing anything; hence ASSERT, which ends the test.
    ASSERT_FALSE(Filtros().FiltroDiplomaSinEntidad.Vacia());

    // Equal to the first award's start date, so a QSO of this day passes that date limit.
    const QDate dia(2020, 5, 1);
    const auto q = [&](int n, const char* banda, const char* modo, const char* via, QDate fecha) {
        p.Qso(n, {{QStringLiteral("Provincia"), QStringLiteral("MADRID")},
                  {QStringLiteral("Banda"), QString::fromLatin1(banda)},
                  {QStringLiteral("Modo"), QString::fromLatin1(modo)},
                  {QStringLiteral("QsoVia"), QString::fromLatin1(via)},
                  {QStringLiteral("FechaQso"), fecha}});
    };
    // QSO 1 meets every condition of the first award. QSO 2 fails its mode, propagation and date,
    // QSO 3 only its propagation, and QSO 4 only its bands. A leftover filter would therefore pick
    // QSO 1 alone.
    q(1, "14", "SSB", "SAT", dia);
    q(2, "14", "CW", "N", dia.addYears(-3));
    q(3, "7", "SSB", "N", dia);
    q(4, "10", "SSB", "SAT", dia);

    // Award 2: MADRID on 14 and 7, no mode.
    diplomas::Diplomas().DiplomaNumero = 2;
    // With propagation and start date cleared, such a condition in the new text could only come
    // from the earlier run.
    p.D().ViaSatelite = false;
    p.D().FechaDesde.clear();
    p.diplomas->execute(QStringLiteral("INSERT INTO ProvValidas (NumeroDiploma, Provincia) VALUES (2, 'MADRID')"));
    // Award 2 gets bands but no row in ModosValidos, which is the case under test.
    p.diplomas->execute(QStringLiteral("INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (2, '14'), (2, '7')"));
    diplomas::PreparaCriterio(p.ventana);
    const FiltrosDiploma& f = Filtros();
    const QString bandas = QStringLiteral(" And (Banda = '14' Or Banda = '7')");
    EXPECT_EQ(f.FiltroDiploma.Jet(), bandas);
    EXPECT_EQ(f.FiltroDiplomaSinEntidad.Jet(), bandas);
    EXPECT_EQ(f.FiltroSinEntidadPaisProv.Jet(), bandas);
    Condicion madrid;
    madrid.Compara("Provincia", "=", QStringLiteral("MADRID"));
    // The entity condition goes first because the filter text begins with " And ". QSOs 1, 2 and 3
    // are on 14 or 7 and are picked whatever their mode, propagation or date; QSO 4, on 10, is
    // left out.
    EXPECT_EQ(p.Selecciona(Condicion(madrid).Anade(f.FiltroDiplomaSinEntidad)), (QList<int>{1, 2, 3}));

    // Award 3: no band either; nothing of award 2 is left behind.
    diplomas::Diplomas().DiplomaNumero = 3;
    p.diplomas->execute(QStringLiteral("INSERT INTO ProvValidas (NumeroDiploma, Provincia) VALUES (3, 'MADRID')"));
    diplomas::PreparaCriterio(p.ventana);
    EXPECT_TRUE(f.FiltroDiploma.Vacia());
    EXPECT_TRUE(f.FiltroDiplomaSinEntidad.Vacia());
    // Emptied here, unlike after the switch to squares in the test above, because a province award
    // writes this text itself even when it stops at its gate.
    EXPECT_TRUE(f.FiltroSinEntidadPaisProv.Vacia());
}

// For an award of squares the entered values go to the window's lists, while the entity condition
// stays empty.
TEST(FiltroDiploma, ListasDeDistritosYCuadriculasDeLaVentana) {
    Premio p(QStringLiteral("Cuadrículas"));
    p.Valores("DistValidos", {QStringLiteral("EA1"), QStringLiteral("EA2")});
    p.Valores("CuaValidas", {QStringLiteral("IN80"), QStringLiteral("IM79")});
    BandasYModo(p);
    diplomas::PreparaCriterio(p.ventana);
    EXPECT_EQ(p.ventana.distritos, (QStringList{QStringLiteral("EA1"), QStringLiteral("EA2")}));
    // The squares come back in sorted order, IM79 before IN80, not in the order they were entered.
    EXPECT_EQ(p.ventana.cuadriculas, (QStringList{QStringLiteral("IM79"), QStringLiteral("IN80")}));
    EXPECT_TRUE(Filtros().Cuadriculas.Texto.Vacia());
    // Five characters, both spaces included: the filter opens with the bands and names no square.
    EXPECT_EQ(Filtro().left(5), QStringLiteral(" And "));
}

// QSOs of one logbook, each award selecting its numbers.
TEST(FiltroDiploma, SeleccionSobreElLibro) {
    // One award run against the same ten QSOs; esperados holds the numbers it must select.
    struct Caso {
        const char* nombre;
        const char* criterio;
        std::function<void(Premio&)> prepara;
        QList<int> esperados;
        bool soloCondicion;  // squares and districts: their entity condition in front
    };
    const QDate dia(2020, 5, 1);
    const Caso casos[] = {
        {"paises, fija, desde", "Paises",
         [](Premio& p) {
             p.Valores("PaisesValidos", {QStringLiteral("281"), QStringLiteral("230")});
             BandasYModo(p);
             // Fixed accepts both an empty and a null Barra, so QSOs 1, 2 and 8 pass. QSO 4 falls
             // out by '/P', 9 and 10 by '/MM', and 3 by its CW mode.
             p.D().Fija = true;
             p.D().FechaDesde = QStringLiteral("01-05-2020");
         },
         {1, 2, 8}, false},
        {"paises hasta el mismo dia", "Paises",
         [](Premio& p) {
             p.Valores("PaisesValidos", {QStringLiteral("*")});
             p.Valores("BandasValidas", {QStringLiteral("14")});
             p.Valores("ModosValidos", {QStringLiteral("SSB")});
             // The end day itself counts: QSOs 1, 4 and 7 are dated exactly that day and are
             // selected.
             p.D().FechaHasta = QStringLiteral("01-05-2020");
         },
         {1, 4, 5, 6, 7}, false},
        {"portable", "Paises",
         [](Premio& p) {
             p.Valores("PaisesValidos", {QStringLiteral("*")});
             BandasYModo(p);
             // Each selected QSO matches a different portable form: 4 has '/P', 5 has '/3' (slash
             // and digit) and 6 has 'EA8/' (ends in a slash).
             p.D().Portable = true;
         },
         {4, 5, 6}, false},
        {"distritos con comodin: solo su texto", "Distritos",
         [](Premio& p) {
             // Wildcards typed in a district are literal characters. E* finds EA*1B and E*X, E?
             // finds E?Y, and E*1 becomes the pattern for a 1 in third place, finding EA1AA, EB1Z
             // and EB1W. EA3DD stays out, though a working E* would have taken it.
             p.Valores("DistValidos", {QStringLiteral("E*"), QStringLiteral("E?"), QStringLiteral("E*1")});
             BandasYModo(p);
         },
         {1, 2, 7, 8, 9, 10}, true},
        {"tipo de referencia con almohadilla", "Referencias",
         [](Premio& p) {
             // The # is a literal too: QSO 9 has D#E-07 in its third literal and matches, while
             // QSO 10 has D1E-07, which a digit wildcard would accept.
             p.D().ReferenciaTipo = QStringLiteral("D#E-");
             BandasYModo(p);
         },
         {9}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Premio p(QString::fromUtf8(c.criterio));
        using M = QMap<QString, QVariant>;
        const auto q = [&](int n, const char* dxcc, const char* indicativo, const char* banda, const char* modo,
                           QVariant barra, QDate fecha, M mas = {}) {
            M m{{QStringLiteral("Dxcc"), QString::fromLatin1(dxcc)},
                {QStringLiteral("Indicativo"), QString::fromLatin1(indicativo)},
                {QStringLiteral("Banda"), QString::fromLatin1(banda)},
                {QStringLiteral("Modo"), QString::fromLatin1(modo)},
                {QStringLiteral("Barra"), barra},
                {QStringLiteral("FechaQso"), fecha}};
            // Merged last, so an extra field would replace a basic one of the same name.
            m.insert(mas);
            p.Qso(n, m);
        };
        q(1, "281", "EA1AA", "14", "SSB", QString(), dia);
        // Lower-case mode and null Barra on purpose: this QSO must still count as SSB and as
        // fixed.
        q(2, "230", "EA*1B", "7", "ssb", QVariant(), dia.addDays(3));
        q(3, "230", "DL1CC", "7", "CW", QString(), dia);
        q(4, "281", "EA3DD", "14", "SSB", QStringLiteral("/P"), dia);
        q(5, "227", "F5EE", "14", "SSB", QStringLiteral("/3"), dia.addDays(-1));
        q(6, "227", "F6FF", "14", "SSB", QStringLiteral("EA8/"), dia.addYears(-2));
        q(7, "227", "E*X", "14", "SSB", QStringLiteral("/M"), dia);
        q(8, "281", "E?Y", "7", "SSB", QString(), dia.addDays(1));
        q(9, "281", "EB1Z", "7", "SSB", QStringLiteral("/MM"), dia.addDays(1),
          {{QStringLiteral("LiteralRecibido"), QStringLiteral("XX-1")},
           {QStringLiteral("LiteralRecibido3"), QStringLiteral("D#E-07")}});
        q(10, "281", "EB1W", "7", "SSB", QStringLiteral("/MM"), dia.addDays(1),
          {{QStringLiteral("LiteralRecibido"), QStringLiteral("D1E-07")}});
        c.prepara(p);
        diplomas::PreparaCriterio(p.ventana);
        Condicion filtro = Filtros().FiltroDiploma;
        // The district filter starts with " And ", so its entity text has to come first to form a
        // complete condition. The other rows already carry theirs.
        if (c.soloCondicion) filtro = Condicion(Filtros().Distritos.Texto).Anade(filtro);
        EXPECT_EQ(p.Selecciona(filtro), c.esperados);
    }
}

// Runs single patterns through the database: ? is one character, # one digit, * any run, and
// brackets make a character literal. Case is ignored, and % and _ have no special meaning.
TEST(Condicion, PatronesYValoresLiterales) {
    struct Caso {
        const char* patron;
        const char* valor;
        bool casa;
    };
    const Caso casos[] = {
        {"??1*", "ea1abc", true},   {"??1*", "EA2ABC", false}, {"*/#", "/3", true},
        {"*/#", "/P", false},       {"*/#", "ea8/7", true},    {"?[*]*", "E*X", true},
        {"?[*]*", "EAX", false},    {"D[#]E-*", "d#e-1", true}, {"D[#]E-*", "D1E-1", false},
        {"*%*", "50%", true},       {"*%*", "50", false},      {"a_b", "a_b", true},
        {"a_b", "axb", false},      {"#[?]", "1?", true},      {"#[?]", "1x", false},
    };
    Premio p;
    db::Database& base = *p.ventana.libro;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.patron);
        Condicion k;
        // Only the empty prefix goes through PatronLiteral; the pattern from the table is appended
        // as it is, so its wildcards stay active.
        k.Como("?", "Like", diplomas::PatronLiteral(QString()) + QString::fromLatin1(c.patron));
        // "?" as the field: the value itself is tested.
        const QVariantList v = QVariantList{QString::fromLatin1(c.valor)} + k.Valores();
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT ") + k.Sql(), v).toBool(), c.casa) << k.Sql().toStdString();
    }
    // Each wildcard and the opening bracket is wrapped in brackets, so a typed value matches only
    // itself.
    EXPECT_EQ(diplomas::PatronLiteral(QStringLiteral("A*B?C#D[")), QStringLiteral("A[*]B[?]C[#]D[[]"));
    Condicion n;
    // Comparisons with Null have to become IS NULL and IS NOT NULL, since in SQL "= NULL" is not
    // true for any row. The quoted empty text turns into a placeholder, leaving exactly one bound
    // value.
    n.Fija("Barra = '' or Barra = Null or Base <> Null");
    EXPECT_EQ(n.Sql(), QStringLiteral("Barra = ? or Barra IS NULL or Base IS NOT NULL"));
    EXPECT_EQ(n.Valores(), QVariantList{QString()});
}

}  // namespace
}  // namespace bv::test
