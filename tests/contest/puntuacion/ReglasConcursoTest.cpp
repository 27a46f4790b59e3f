// The rules of named contests on real files: the multipliers after the
// engine's families, the special-stations points, the contest-name point
// rules and the small look-ups they use.

#include <gtest/gtest.h>

#include <QDate>

#include "countries/BasePaisesPrueba.h"
#include "EdicionPrueba.h"
#include "comun/Ajustes.h"
#include "contest/salida/BaseComarcas.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/RecalculoConcurso.h"
#include "contest/puntuacion/ReglasConcurso.h"
#include "countries/IndicePaises.h"
#include "platform/db/Database.h"

namespace prueba_reglasconcurso {

using bv::concursos::BloqueQsoConcurso;
using bv::puntuaciontest::EdicionPrueba;
using bv::puntuaciontest::FilaQso;

// Each text goes in both as the country and as its prefix, so a look-up that finds a row gives
// back the very text listed by the caller. The index is returned on its own: the base it was built
// from goes out of scope here, and callers hold the index alone.
std::shared_ptr<const bv::paises::IndicePaises> Paises(const QString& ruta,
                                                       std::initializer_list<const char*> prefijos) {
    auto base = bv::test::CreaBasePaisesVacia(ruta);
    for (const char* p : prefijos) {
        bv::test::AnadePais(*base, p, p);
        bv::test::AnadePrefijo(*base, p, p);
    }
    return bv::paises::IndicePaises::Construye(*base);
}

// A QSO of a step and what the multiplier engine must give it.
struct Q {
    // Every field has a default, so a step names just what matters to it. Designated initialisers
    // must follow the order of declaration: a new field has to go where the steps that use it can
    // still list their fields in order.
    const char* indicativo = "EA3XX";
    const char* banda = "144";
    // A day of March 2026. Bloque and Guarda both build their date from it, and the two must stay
    // on the same month and year or the saved QSO would not be the scored one.
    int dia = 1;
    const char* hora = "10:00";
    const char* modo = "SSB";
    const char* dxcc = "EA";
    const char* continente = "EU";
    const char* literal = "";
    const char* locator = "";
    // Compared in each step, unlike the columns below: a step that leaves it out asserts that the
    // QSO gives no multiplier.
    const char* mult = "";
    // Expected result columns, unchecked when null.
    const char* multDxcc = nullptr;
    // Null and "" differ: null skips the check, while "" demands an empty column, as for EA3TAR on
    // day 2, which counts 1 without a square.
    const char* multPrefijo = nullptr;
    const char* multProvincia = nullptr;
    const char* marca = nullptr;
};

// Fills in just what the QSO brings. The result columns stay as a new block has them, so what
// Ejecuta compares afterwards was put there by the calculation.
BloqueQsoConcurso Bloque(const Q& q) {
    BloqueQsoConcurso b;
    b.Indicativo = QString::fromUtf8(q.indicativo);
    b.Banda = QString::fromUtf8(q.banda);
    // The block carries the date as text, day first: dia 2 becomes "02-03-2026". Guarda hands the
    // same day to the log row as a QDate.
    b.FechaQso = QDate(2026, 3, q.dia).toString(QStringLiteral("dd-MM-yyyy"));
    b.HoraQso = QString::fromUtf8(q.hora);
    b.Modo = QString::fromUtf8(q.modo);
    b.Dxcc = QString::fromUtf8(q.dxcc);
    b.Continente = QString::fromUtf8(q.continente);
    b.LiteralRecibido = QString::fromUtf8(q.literal);
    b.QraLocatorRecibido = QString::fromUtf8(q.locator);
    return b;
}

// Saved as the QSO was scored.
void Guarda(EdicionPrueba& e, const Q& q, const BloqueQsoConcurso& b) {
    // The texts come from the block after scoring, not from the step, so a value changed by the
    // calculation would be saved as changed. The multiplier results themselves are not copied to
    // the row.
    FilaQso f;
    QString base = b.Indicativo;
    // The row keeps the callsign in two parts, cut at the first slash, which stays with the second
    // part: "K1AA/MM" is saved as "K1AA" and "/MM". Without a slash, barra keeps its default.
    const qsizetype barra = base.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        f.barra = base.mid(barra);
        base.truncate(barra);
    }
    f.indicativo = base;
    f.banda = b.Banda;
    f.modo = b.Modo;
    f.fecha = QDate(2026, 3, q.dia);
    f.hora = b.HoraQso;
    // An unknown country goes in as a null QVariant and not as an empty text; the received literal
    // and the locator below are treated the same way. XX1XX in the UBA case is saved like this.
    f.dxcc = b.Dxcc.isEmpty() ? QVariant() : QVariant(b.Dxcc);
    f.continente = b.Continente;
    f.literal = b.LiteralRecibido.isEmpty() ? QVariant() : QVariant(b.LiteralRecibido);
    f.locator = b.QraLocatorRecibido.isEmpty() ? QVariant() : QVariant(b.QraLocatorRecibido);
    e.Anade(f);
}

// A setting stored by its key through GuardaAjuste, apart from the numbered slots of an edition
// that e.Ajuste(n) reaches.
struct Ajuste {
    const char* clave;
    const char* valor;
};

// The lists do not own their elements. Their arrays live as long as the Caso only when it is
// brace-initialised straight into a variable, as the tests do; a Caso built in a function and
// returned would point to arrays already gone.
struct Caso {
    const char* nombre;
    std::initializer_list<const char*> opciones;
    bool locator;  // settings slot 40 "SI"
    // Stored before the first step and blanked again after the last one, so that the next case
    // does not start with them.
    std::initializer_list<Ajuste> ajustes;
    // Texts put into ListaProv for the edition. In the La Palma case "TF" and "GC" are listed, and
    // the "XX" received there gives nothing.
    std::initializer_list<const char*> provincias;
    // Run in order on one edition, each saved before the next is scored, so moving a step changes
    // what the later ones must expect.
    std::initializer_list<Q> pasos;
};

// A null expectation means the step says nothing about that column. EXPECT and not ASSERT, so one
// wrong column does not hide the others; que tells them apart in the failure message.
void Comprueba(const char* esperado, const QString& valor, const char* que) {
    if (esperado) EXPECT_EQ(valor, QString::fromUtf8(esperado)) << que;
}

// Plays one case on an edition of its own: it prepares the countries, the settings and the
// provinces, then scores, compares and saves the steps one by one. The edition ends with the
// function, so nothing in its log passes to the next case.
void Ejecuta(const Caso& caso, QStringList* avisos = nullptr) {
    SCOPED_TRACE(caso.nombre);
    EdicionPrueba e(QString::fromUtf8(caso.nombre), caso.opciones);
    // These are the prefixes the index knows. The country of a step does not come from here, since
    // Bloque copies it from the step: F, G or JA can be used without a row.
    e.paises =
        Paises(e.carpeta.file(QStringLiteral("Paises.Mdb")), {"EA", "DL", "ON", "K", "PY", "LU", "9K"});
    if (caso.locator) e.Ajuste(40) = QStringLiteral("SI");
    // These calls name no edition, so the values are not tied to e and do not go away with it.
    // That is why the end of the function has to blank them.
    for (const Ajuste& a : caso.ajustes)
        bv::comun::GuardaAjuste(QString::fromUtf8(a.clave), QString::fromUtf8(a.valor));
    // The leading 1 is the edition's number in the list tables; the tests of the special stations
    // use the same number for entries that must apply.
    for (const char* p : caso.provincias)
        e.concursos->execute(QStringLiteral("INSERT INTO ListaProv VALUES (1, ?, 0)"),
                             {QString::fromUtf8(p)});
    int paso = 0;
    for (const Q& q : caso.pasos) {
        // Puts the step's number, counted from 1, and its main data on each failure below, since
        // the checks share the same source lines for every step of every case.
        SCOPED_TRACE(QStringLiteral("paso %1: %2 %3 %4 %5")
                         .arg(++paso)
                         .arg(q.indicativo, q.banda, q.hora, q.literal)
                         .toStdString());
        BloqueQsoConcurso b = Bloque(q);
        // Scoring comes before Guarda, so the QSO is judged against the earlier steps alone. Saved
        // first, a square such as JN11 would already be in the log when asked whether it is new,
        // and the expected "1" could not be told from a repeat.
        e.p->CalculaMultiplicadorQso(b);
        EXPECT_EQ(b.Multiplicador, QString::fromUtf8(q.mult));
        Comprueba(q.multDxcc, b.MultDxcc, "MultDxcc");
        Comprueba(q.multPrefijo, b.MultPrefijo, "MultPrefijo");
        Comprueba(q.multProvincia, b.MultProvincia, "MultProvincia");
        Comprueba(q.marca, b.MarcaMultBanda, "MarcaMultBanda");
        Guarda(e, q, b);
    }
    // Stores a null text over each key the case has set. The EXPECT checks above do not leave the
    // function when they fail, so a failed step still gets here.
    for (const Ajuste& a : caso.ajustes) bv::comun::GuardaAjuste(QString::fromUtf8(a.clave), QString());
    // The notices belong to the edition, which is destroyed on return, so a caller that wants them
    // gets a copy.
    if (avisos) *avisos = e.avisos;
}

// The cases differ in what makes a square new again. In LOCATOR GENERAL, JN11 counts once:
// "JN11AB" is the same square by its first four characters, and 432 does not renew it. In PZK
// SUMMER the other band does, so JN11 gives 1 on 144 and 1 on 432. In TARREGA the other day does,
// and the special station adds its own 1 per day: on day 3 EA3TAR with the new JN02 takes 2. In
// COMARCAS, EA3COM likewise gives 1 on day 1, nothing the second time, and 1 again on day 2.
TEST(ReglasConcurso, CuadriculasPorEdicionPorBandaYPorDia) {
    const Caso casos[] = {
        {"LOCATOR GENERAL",
         {},
         true,
         {},
         {},
         {{.locator = "JN11", .mult = "1", .multPrefijo = "JN11"},
          {.locator = "JN11AB", .mult = ""},
          {.banda = "432", .locator = "JN11", .mult = ""},
          {.locator = "JN12", .mult = "1"},
          {.banda = "10GHZ", .locator = "JN13", .mult = ""}}},
        {"PZK SUMMER V-U-SHF",
         {},
         true,
         {},
         {},
         {{.locator = "JN11", .mult = "1", .multPrefijo = "JN11"},
          {.locator = "JN11AB", .mult = ""},
          {.banda = "432", .locator = "JN11", .mult = "1", .multPrefijo = "JN11"}}},
        // Without the locator setting no square counts.
        {"SIN LOCATOR", {}, false, {}, {}, {{.locator = "JN11", .mult = ""}}},
        {"CIUTAT DE TARREGA VHF",
         {},
         true,
         {{bv::concursos::AjusteEstacionEspecialTarrega, "EA3TAR"}},
         {},
         {{.locator = "JN01", .mult = "1", .multPrefijo = "JN01"},
          {.dia = 1, .locator = "JN01XA", .mult = ""},
          {.dia = 2, .locator = "JN01", .mult = "1"},
          {.indicativo = "EA3TAR", .dia = 2, .mult = "1", .multPrefijo = ""},
          {.indicativo = "EA3TAR", .dia = 2, .mult = ""},
          {.indicativo = "EA3TAR", .dia = 3, .locator = "JN02", .mult = "2", .multPrefijo = "JN02"}}},
        {"COMARCAS CATALANAS",
         {},
         true,
         {{bv::concursos::AjusteEstacionEspecialComarcas, "EA3COM"}},
         {},
         {{.modo = "CW", .locator = "JN11"},
          {.modo = "CW"},
          {.modo = "SSB"},
          {.modo = "CW"},
          {.modo = "CW"},
          {.modo = "CW", .mult = "1"},
          {.modo = "CW"},
          {.dia = 2, .modo = "SSB"},
          {.indicativo = "EA3COM", .mult = "1"},
          {.indicativo = "EA3COM", .mult = ""},
          {.indicativo = "EA3COM", .dia = 2, .mult = "1"}}},
        {"CORDOBA PATRIMONIO 2010",
         {},
         false,
         {},
         {},
         {{.literal = "CO", .mult = "1"},
          {.literal = "CO", .mult = "1"},
          {.literal = "SE", .mult = ""},
          {.literal = "CO", .mult = "1"}}},
        {"CQ SA SSB",
         {},
         false,
         {},
         {},
         {{.indicativo = "PY1AA", .dxcc = "PY", .continente = "SA", .mult = "2"},
          {.indicativo = "LU1AA", .dxcc = "LU", .continente = "SA", .mult = "1"},
          {.indicativo = "PY2BB", .dxcc = "PY", .continente = "SA", .mult = ""},
          {.indicativo = "DL1AA", .dxcc = "DL", .continente = "EU", .mult = "1"},
          {.indicativo = "K1AA/MM", .dxcc = "K", .continente = "NA", .mult = "0"}}},
        {"BARTG-SPRINT",
         {},
         false,
         {},
         {},
         {{.indicativo = "DL1AA", .continente = "EU", .mult = "1"},
          {.indicativo = "F1AA", .continente = "EU", .mult = ""},
          {.indicativo = "K1AA", .continente = "NA", .mult = "1"}}},
        {"9KCC 15M",
         {},
         false,
         {},
         {},
         {{.indicativo = "9K2AA",
           .banda = "21",
           .dxcc = "9K",
           .mult = "1",
           .multDxcc = "9K",
           .multPrefijo = "9K"},
          {.indicativo = "9K2AA", .banda = "21", .dxcc = "9K", .mult = ""},
          {.indicativo = "9K2AA", .banda = "14", .dxcc = "9K", .mult = "1"},
          {.indicativo = "DL1AA", .banda = "21", .dxcc = "DL", .mult = ""}}},
        // The member number alone, whatever the families found.
        {"XX A1A CLUB CW",
         {"CadaPais", "CadaBanda"},
         false,
         {},
         {},
         {{.indicativo = "DL1AA",
           .banda = "14",
           .dxcc = "DL",
           .literal = "1234",
           .mult = "1",
           .multProvincia = "1234"},
          {.indicativo = "F1AA", .banda = "7", .dxcc = "F", .literal = "NM", .mult = "2"},
          {.indicativo = "G1AA", .banda = "21", .dxcc = "G", .literal = "1234", .mult = ""}}},
        {"OK DX RTTY 2026",
         {},
         false,
         {},
         {},
         {{.indicativo = "OK1AA", .banda = "14", .dxcc = "OK", .mult = "1", .multDxcc = "OK", .marca = "x"},
          {.indicativo = "OK1AA", .banda = "14", .dxcc = "OK", .mult = ""},
          {.indicativo = "OK1AA", .banda = "7", .dxcc = "OK", .mult = "1"},
          {.indicativo = "OM1AA", .banda = "7", .dxcc = "OM", .mult = ""}}},
        {"CQ-M 2026",
         {},
         false,
         {},
         {},
         {{.indicativo = "UA0BAA", .banda = "14", .dxcc = "UA9", .mult = "1"},
          {.indicativo = "RA0BCC", .banda = "14", .dxcc = "UA9", .mult = ""},
          {.indicativo = "RA0BCC", .banda = "7", .dxcc = "UA9", .mult = "1"},
          {.indicativo = "UA3AA", .banda = "21", .dxcc = "UA", .mult = ""}}},
        // With the families' country on: the rule's count alone remains.
        {"SEANET",
         {"CadaPais"},
         false,
         {},
         {},
         {{.indicativo = "AP2AA", .banda = "14", .dxcc = "AP", .mult = "1"},
          {.indicativo = "AP2BB", .banda = "14", .dxcc = "AP", .mult = ""},
          {.indicativo = "AP2AA", .banda = "7", .dxcc = "AP", .mult = "1"},
          {.indicativo = "VK2AA", .banda = "7", .dxcc = "VK", .mult = "1"},
          {.indicativo = "DL1AA", .banda = "14", .dxcc = "DL", .mult = ""}}},
        {"ALL ASIAN DX CW",
         {"CadaPais"},
         false,
         {},
         {},
         {{.indicativo = "DL1AA", .dxcc = "DL", .continente = "EU", .mult = ""},
          {.indicativo = "JA1AA", .dxcc = "JA", .continente = "AS", .mult = "1"}}},
        {"UBA-DX CW",
         {},
         false,
         {},
         {},
         {{.indicativo = "DL1AA", .banda = "14", .dxcc = "DL", .mult = "1", .multDxcc = "DL", .marca = "x"},
          {.indicativo = "DL2BB", .banda = "14", .dxcc = "DL", .mult = ""},
          {.indicativo = "DL1AA", .banda = "7", .dxcc = "DL", .mult = "1"},
          {.indicativo = "ON4AA",
           .banda = "14",
           .dxcc = "ON",
           .mult = "1",
           .multDxcc = "",
           .multPrefijo = "ON4",
           .marca = "x"},
          {.indicativo = "ON4BB", .banda = "14", .dxcc = "ON", .mult = ""},
          {.indicativo = "ON5AA", .banda = "14", .dxcc = "ON", .mult = "1", .multPrefijo = "ON5"},
          {.indicativo = "W1AW", .banda = "14", .dxcc = "K", .mult = ""},
          {.indicativo = "XX1XX", .banda = "14", .dxcc = "", .mult = ""}}},
    };
    // Expected texts are compared as texts, so "0" and "" are different results: in CQ SA the
    // maritime mobile K1AA/MM must get a written "0", while a repeated country stays empty. The
    // UBA case mixes two kinds of multiplier: DL counts as a country, in MultDxcc, and Belgian
    // stations by prefix, in MultPrefijo, so ON4 and ON5 give 1 each on 14 while ON4BB adds
    // nothing. W1AW gives nothing there, its country K being outside the European Union table.
    for (const Caso& c : casos) Ejecuta(c);
}

// Half hours from 16:00 to 20:00, the first one an hour long.
TEST(ReglasConcurso, ProvinciasPorMediaHoraEnLaPalma) {
    // The slot 16:00 to 16:59 is one unit, so TF at 16:40 counts and TF at 16:10 does not,
    // although its hour is earlier: what matters is the order of saving. At 17:30 a new slot opens
    // and TF counts again, one minute after it counted at 17:29. "TF-12" counts as province TF,
    // and "XX" is not in the list.
    const Caso caso{"LA PALMA ISLA BONITA VHF",
                    {"CadaBanda"},
                    false,
                    {},
                    {"TF", "GC"},
                    {{.hora = "15:59", .literal = "TF", .mult = ""},
                     {.hora = "16:40", .literal = "TF", .mult = "1", .multProvincia = "TF"},
                     {.hora = "16:10", .literal = "TF", .mult = ""},
                     {.hora = "17:05", .literal = "TF-12", .mult = "1", .multProvincia = "TF"},
                     // The earlier one received "TF-12": not the same text.
                     {.hora = "17:29", .literal = "TF", .mult = "1"},
                     {.hora = "17:30", .literal = "TF", .mult = "1"},
                     {.hora = "20:00", .literal = "TF", .mult = ""},
                     {.hora = "20:00", .literal = "GC", .mult = "1"},
                     {.hora = "18:10", .literal = "XX", .mult = ""},
                     {.hora = "20:01", .literal = "GC", .mult = ""}}};
    // Two notices are expected from ten steps, for 15:59 and 20:01, the minutes just outside the
    // contest. 20:00 itself is still inside: GC counts then, without a notice.
    QStringList avisos;
    Ejecuta(caso, &avisos);
    // QStringList(2, text) is a list of two equal texts, so this checks the wording and the number
    // of notices at once.
    EXPECT_EQ(avisos, QStringList(2, QStringLiteral("Hora fuera de concurso. Debe trabajar en horario GMT")));
}

// Calls the look-ups directly, without an edition. Several of them answer through a reference
// argument, so the tests put a recognisable text there first to see whether it was written.
TEST(ReglasConcurso, BusquedasDeLasReglas) {
    QString patron = QStringLiteral("sin cambio");
    // "UA1N0B" holds both 1N and 0B. The expected "*1N*" fixes which of the two patterns is
    // reported when both fit.
    EXPECT_TRUE(bv::concursos::EsIndicativoEspecial(QStringLiteral("UA1N0B"), patron));
    EXPECT_EQ(patron, QStringLiteral("*1N*"));
    EXPECT_TRUE(bv::concursos::EsIndicativoEspecial(QStringLiteral("RA0BA"), patron));
    EXPECT_EQ(patron, QStringLiteral("*0B*"));
    // The letter O after the digit, not a zero.
    EXPECT_FALSE(bv::concursos::EsIndicativoEspecial(QStringLiteral("UA100A"), patron));
    // Still the pattern of the previous hit: a callsign that matches nothing leaves the argument
    // untouched, so a caller must look at the returned bool before using it.
    EXPECT_EQ(patron, QStringLiteral("*0B*"));

    for (const char* si : {"AP", "9M2", "VK9X", "ZL7", "3D2R", "JA"})
        EXPECT_TRUE(bv::concursos::EsPrefijoAsiatico(QString::fromLatin1(si))) << si;
    // The whole prefix has to match, in upper case: "9M" fails although "9M2" is in the list, and
    // so does "ap" although "AP" is there. An empty prefix is not Asian.
    for (const char* no : {"DL", "9M", "", "ap"})
        EXPECT_FALSE(bv::concursos::EsPrefijoAsiatico(QString::fromLatin1(no))) << no;

    // The table is the caller's and has to be loaded before EsPaisUnionEuropea can find anything
    // in it.
    bv::concursos::TablaPrefijosUnionEuropea ue;
    bv::concursos::CargaPrefijosUnionEuropea(ue);
    EXPECT_EQ(ue[0], QStringLiteral("5B"));
    // The last filled place is 47, as the ones checked after it are empty. A change in the number
    // of prefixes moves this limit and these checks with it.
    EXPECT_EQ(ue[47], QStringLiteral("YO"));
    EXPECT_TRUE(ue[48].isEmpty() && ue[50].isEmpty());
    EXPECT_TRUE(bv::concursos::EsPaisUnionEuropea(ue, QStringLiteral("DL")));
    // The empty text matters here: the table ends in empty places, and a plain comparison with
    // each place would take a QSO without a country for a European Union one. ON is left out of
    // the table because the UBA rules treat Belgium apart, with 10 points against the 3 of DL.
    for (const char* no : {"ON", "W", ""})
        EXPECT_FALSE(bv::concursos::EsPaisUnionEuropea(ue, QString::fromLatin1(no))) << no;

    bv::test::TempFolder carpeta{true};
    // Two indexes that differ in the EA6 row alone, each on its own file, show that the longest
    // listed prefix wins: EA6XX gives "EA6" with the row and "EA" without it.
    const auto conEa6 = Paises(carpeta.file(QStringLiteral("A.Mdb")), {"EA", "EA6"});
    const auto sinEa6 = Paises(carpeta.file(QStringLiteral("B.Mdb")), {"EA"});
    // The raw pointers are borrowed from the two indexes above, which live until the end of the
    // test. The null one is a case of its own.
    const struct {
        const bv::paises::IndicePaises* paises;
        const char* indicativo;
        const char* prefijo;
    } casos[] = {{conEa6.get(), "EA6XX", "EA6"},   {sinEa6.get(), "EA6XX", "EA"},
                 {conEa6.get(), "EA6XX/P", "EA6"}, {conEa6.get(), "ZZ9ZZ", "Z"},
                 {conEa6.get(), "", ""},           {nullptr, "EA6XX", "E"}};
    for (const auto& c : casos) {
        // The earlier text must be replaced in each case, even by an empty one when the callsign
        // is empty. Where no row fits, or there is no index at all, the first character is the
        // answer: "ZZ9ZZ" gives "Z" and EA6XX with a null index gives "E".
        QString prefijo = QStringLiteral("previo");
        bv::concursos::ObtienePrefijoIndicativo(c.paises, QString::fromLatin1(c.indicativo), prefijo);
        EXPECT_EQ(prefijo, QString::fromLatin1(c.prefijo)) << c.indicativo;
    }
}

// ---------------------------------------------------------------------------
// Points.

struct P {
    // Has no default, so each row has to name its contest. The name picks the rule, and several
    // rows add a year or other text around it, as in "NEQP 2026" or "XX URS RTTY", so a rule
    // cannot depend on the whole name being equal.
    const char* concurso;
    const char* indicativo = "EA3XX";
    const char* banda = "14";
    const char* modo = "SSB";
    const char* dxcc = "EA";
    const char* continente = "EU";
    const char* literal = "";
    // The literal sent, which some rules compare with the received one: in IARU-HF, 27 against 27
    // gives 1 point, 14 against 27 gives 3 in the own continent and 5 from another.
    const char* enviado = "";
    const char* puntos = "";  // expected PuntosRecibidos
};

// The table of the contest settings gives 7 on 14 MHz to the own continent
// and 9 to another: a QSO that reaches it was decided by no rule.
TEST(ReglasConcurso, CadenaDeReglasDePuntos) {
    // A 7 on 14 MHz from the own continent can be the table's answer, as in the last row, PRUEBA,
    // whose name has no rule. A rule may also decide just some QSOs: CQ-WPX-RTTY gives 1 to the
    // own country on 14 and leaves DL to the table. "0" is a decision too, as for F in DL-DX-RTTY,
    // and does not fall through to the 7.
    const P casos[] = {
        {.concurso = "RSGB-IOTA", .literal = "EU-001", .enviado = "EU-001", .puntos = "3"},
        {.concurso = "RSGB-IOTA", .literal = "-", .enviado = "EU-001", .puntos = "3"},
        {.concurso = "RSGB-IOTA", .literal = "EU-005", .enviado = "EU-001", .puntos = "15"},
        {.concurso = "DL-DX-RTTY", .dxcc = "DL", .puntos = "13"},
        {.concurso = "DL-DX-RTTY", .dxcc = "F", .puntos = "0"},
        {.concurso = "IARU-HF", .literal = "27", .enviado = "27", .puntos = "1"},
        {.concurso = "IARU-HF", .literal = "URE", .enviado = "27", .puntos = "1"},
        {.concurso = "IARU-HF", .literal = "14", .enviado = "27", .puntos = "3"},
        {.concurso = "IARU-HF", .continente = "NA", .literal = "14", .enviado = "27", .puntos = "5"},
        {.concurso = "NEQP 2026", .modo = "CW", .puntos = "2"},
        {.concurso = "NEQP 2026", .modo = "RTTY", .puntos = "0"},
        {.concurso = "CQ-VHF 2026", .banda = "50", .puntos = "2"},
        {.concurso = "ARRL-VHF-JAN", .banda = "1296", .puntos = "4"},
        {.concurso = "ARRL-VHF-SEP", .banda = "2300", .puntos = "4"},
        {.concurso = "ARRL-UHF-JUN", .banda = "432", .puntos = "3"},
        {.concurso = "ARRL-10 2026", .indicativo = "W1AW/N", .modo = "CW", .puntos = "8"},
        {.concurso = "ARRL-10 2026", .modo = "SSB", .puntos = "2"},
        {.concurso = "UBA-DX SSB", .dxcc = "ON", .puntos = "10"},
        {.concurso = "UBA-DX SSB", .dxcc = "DL", .puntos = "3"},
        {.concurso = "UBA-DX SSB", .dxcc = "K", .puntos = "1"},
        {.concurso = "UBA-DX SSB", .dxcc = "", .puntos = "1"},
        {.concurso = "UBA SPRING 2026", .dxcc = "F", .puntos = "0"},
        {.concurso = "RSGB-160", .dxcc = "G", .literal = "KE", .puntos = "5"},
        {.concurso = "RSGB-160", .dxcc = "F", .puntos = "7"},
        {.concurso = "SCH CW", .literal = "NM", .puntos = "1"},
        {.concurso = "ES OPEN HF", .modo = "CW", .puntos = "2"},
        {.concurso = "CQ-WPX-RTTY", .indicativo = "EA3XX/MM", .banda = "3.5", .puntos = "4"},
        {.concurso = "CQ-WPX-RTTY", .banda = "7", .puntos = "2"},
        {.concurso = "CQ-WPX-RTTY", .puntos = "1"},
        {.concurso = "CQ-WPX-RTTY", .dxcc = "DL", .puntos = "7"},
        {.concurso = "SMR-2026", .puntos = "2"},
        {.concurso = "XX URS RTTY", .dxcc = "DL", .puntos = "1"},
        {.concurso = "GACW WWSA CW", .dxcc = "PY", .continente = "SA", .puntos = "6"},
        {.concurso = "GACW WWSA CW", .dxcc = "DL", .puntos = "7"},
        {.concurso = "DIPLOMA SANTO ANGEL HF 2026", .indicativo = "EH3XX", .modo = "CW", .puntos = "10"},
        {.concurso = "DIPLOMA SANTO ANGEL HF 2026",
         .indicativo = "EA3XX",
         .dxcc = "DL",
         .continente = "NA",
         .puntos = "9"},
        {.concurso = "XX A1A CLUB", .literal = "1234", .puntos = "5"},
        {.concurso = "XX A1A CLUB", .literal = "NM", .puntos = "1"},
        {.concurso = "PRUEBA", .dxcc = "DL", .puntos = "7"},
    };
    for (const P& c : casos) {
        // A new edition for each row, and nothing is saved, so no row is scored as a repeat of
        // another.
        EdicionPrueba e(QString::fromUtf8(c.concurso));
        e.Ajuste(42) = QStringLiteral("SI");
        // Slots 69 and 70 hold the 14 MHz points for the own continent and for another. They have
        // different values so that the result shows which one was read: the Santo Angel row with
        // NA gets 9.
        e.Ajuste(69) = QStringLiteral("7");
        e.Ajuste(70) = QStringLiteral("9");
        BloqueQsoConcurso b;
        b.Indicativo = QString::fromUtf8(c.indicativo);
        b.Banda = QString::fromUtf8(c.banda);
        b.Modo = QString::fromUtf8(c.modo);
        b.Dxcc = QString::fromUtf8(c.dxcc);
        b.Continente = QString::fromUtf8(c.continente);
        b.LiteralRecibido = QString::fromUtf8(c.literal);
        b.LiteralEnviado = QString::fromUtf8(c.enviado);
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, QString::fromUtf8(c.puntos))
            << c.concurso << " " << c.indicativo << " " << c.dxcc << " " << c.literal;
    }
}

// Each step is scored and then saved with its duplicate mark. A row marked "D" does not count as
// an earlier QSO: FM after the marked FM still gets 10, and SSB after the unmarked FM gets 0.
// RSGB-160 works alike with the district: KE gives 5 until an unmarked KE is saved, then 3, and
// the new MX gives 5 again.
TEST(ReglasConcurso, PuntosQueMiranLosQsosAnteriores) {
    struct Paso {
        const char* concurso;
        const char* modo;
        const char* literal;
        const char* duplicado;
        const char* puntos;
    };
    const Paso pasos[] = {
        // SEANET: one callsign on one band, the phone modes as one.
        {"SEANET", "FM", "", "D", "10"},    {"SEANET", "FM", "", "", "10"},
        {"SEANET", "SSB", "", "", "0"},     {"SEANET", "CW", "", "", "10"},
        {"SEANET", "CW", "", "", "0"},      {"SEANET", "RTTY", "", "", "0"},
        {"RSGB-160", "CW", "KE", "D", "5"}, {"RSGB-160", "CW", "KE", "", "5"},
        {"RSGB-160", "CW", "KE", "", "3"},  {"RSGB-160", "CW", "MX", "", "5"},
    };
    std::unique_ptr<EdicionPrueba> e;
    QString concurso;
    for (const Paso& p : pasos) {
        // A change of contest name starts a new edition with an empty log, so the steps of one
        // contest must stay together in the table. The name starts out null, which makes the first
        // step create its edition.
        if (concurso != QLatin1String(p.concurso)) {
            concurso = QString::fromLatin1(p.concurso);
            e = std::make_unique<EdicionPrueba>(concurso);
            e->Ajuste(42) = QStringLiteral("SI");
        }
        BloqueQsoConcurso b;
        b.Indicativo = QStringLiteral("AP2AA");
        b.Banda = QStringLiteral("14");
        b.Modo = QString::fromLatin1(p.modo);
        b.Dxcc = concurso == QLatin1String("RSGB-160") ? QStringLiteral("G") : QStringLiteral("AP");
        b.LiteralRecibido = QString::fromLatin1(p.literal);
        e->p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, QString::fromLatin1(p.puntos))
            << p.concurso << " " << p.modo << " " << p.literal;
        // The band is left at FilaQso's default; the expected repeats need it to be the same as
        // the block's 14.
        FilaQso f;
        f.indicativo = b.Indicativo;
        f.modo = b.Modo;
        f.dxcc = b.Dxcc;
        f.literal = b.LiteralRecibido;
        // Set after scoring and on the saved row alone: the mark affects how later steps see this
        // QSO, not its own points.
        if (*p.duplicado) f.duplicado = QString::fromLatin1(p.duplicado);
        e->Anade(f);
    }
}

// One QSO for each level: 10 for the club's station, 5 for a member, 4 for another station of the
// own country, 3 for the rest. EA1AA/P gets 4 and not 5 although EA1AA is in the list, so a member
// is looked up by the whole callsign. EA2BB is found in spite of the space after the comma.
TEST(ReglasConcurso, AniversarioDelClub) {
    const struct {
        const char *indicativo, *dxcc, *puntos;
    } casos[] = {{"EA1OLM", "EA", "10"}, {"EA2BB", "EA", "5"}, {"EA1AA/P", "EA", "4"}, {"DL1AA", "DL", "3"}};
    for (const auto& c : casos) {
        EdicionPrueba e(QStringLiteral("XX ANIVERSARIO OlmaCB"));
        bv::comun::GuardaAjuste(QString::fromLatin1(bv::concursos::AjusteEstacionClubAniversario),
                                QStringLiteral("EA1OLM"));
        bv::comun::GuardaAjuste(QString::fromLatin1(bv::concursos::AjusteSociosClubAniversario),
                                QStringLiteral("EA1AA, EA2BB"));
        e.Ajuste(42) = QStringLiteral("SI");
        BloqueQsoConcurso b;
        b.Indicativo = QString::fromLatin1(c.indicativo);
        b.Dxcc = QString::fromLatin1(c.dxcc);
        b.Banda = QStringLiteral("14");
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, QString::fromLatin1(c.puntos)) << c.indicativo;
    }
}

// The DIE contest: the special-stations points, 3 for a new prefix on the
// band, the bonus of the reference's form; 0 is written as 1.
TEST(ReglasConcurso, BonificacionesDelConcursoDie) {
    // The order matters, because a prefix is new until a QSO with it is saved. EA1AA takes 3 for
    // EA1, and the later EA1 stations get their bonus alone: 5 for the letter D with four digits,
    // 8 for three digits. The sums follow from these: EA2ESP has 10 + 3 + 5 = 18 and EA3AA has 3 +
    // 8 = 11. Prefix here means EA1, EA2 or EA3, not the country EA that they share.
    const struct {
        const char *indicativo, *literal, *puntosLinea, *puntos;
    } pasos[] = {
        {"EA1AA", "D-12", "", "3"},      // a new prefix on the band
        {"EA1BB", "D-1234", "", "5"},    // letters D, four digits
        {"EA1CC", "E-123", "", "8"},     // three digits
        {"EA1DD", "D-12", "7", "1"},     // nothing: no special station decided the 7
        {"EA1DD", "D-12", "1", "1"},     // a second Enter adds nothing twice
        {"EA2ESP", "D-1234", "", "18"},  // a special station's 10, a new prefix, letters D
        {"EA3AA", "E-123", "", "11"},    // a new prefix and three digits
    };
    EdicionPrueba e(QStringLiteral("CONCURSO DIE"));
    e.Ajuste(42) = QStringLiteral("SI");
    e.paises = Paises(e.carpeta.file(QStringLiteral("Paises.Mdb")), {"EA"});
    // An entry that names the station and leaves the other keys as "*"; the 10 is its fixed
    // points.
    e.concursos->execute(
        QStringLiteral("INSERT INTO ListaEspeciales VALUES (1, 'EA2ESP', '*', '*', '*', 10, '*', '*')"));
    for (const auto& p : pasos) {
        BloqueQsoConcurso b;
        b.Indicativo = QString::fromLatin1(p.indicativo);
        b.Dxcc = QStringLiteral("EA");
        b.Banda = QStringLiteral("14");
        b.LiteralRecibido = QString::fromLatin1(p.literal);
        // The points already on the line before scoring. They must not be added to the result:
        // EA1DD comes in with 7 and then with 1, and ends with 1 both times.
        b.PuntosRecibidos = QString::fromLatin1(p.puntosLinea);
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, QString::fromLatin1(p.puntos)) << p.indicativo << " " << p.literal;
        FilaQso f;
        f.indicativo = b.Indicativo;
        f.dxcc = b.Dxcc;
        f.literal = b.LiteralRecibido;
        e.Anade(f);
    }
}

struct CasoEspecial {
    const char *indicativo, *banda, *literal, *puntos;
};

// Each QSO scored on the line, then all of them in one pass, which reads the
// entries once and scores QSOs whose keys it has seen before: each as the
// line did.
void PuntosEnLineaYEnPasada(EdicionPrueba& e, std::initializer_list<CasoEspecial> casos) {
    // The edition must come with an empty log. The QSOs are saved in the order of the list, and
    // the second half relies on that to find each one by number.
    for (const auto& c : casos) {
        BloqueQsoConcurso b;
        b.Indicativo = QString::fromLatin1(c.indicativo);
        b.Banda = QString::fromLatin1(c.banda);
        b.Dxcc = QStringLiteral("EA");
        b.Continente = QStringLiteral("EU");
        b.LiteralRecibido = QString::fromLatin1(c.literal);
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, QString::fromLatin1(c.puntos))
            << c.indicativo << " " << c.banda << " " << c.literal;
        // The points just worked out are not copied to the row, so the values read back below come
        // from the pass and not from this first scoring.
        FilaQso f;
        f.indicativo = b.Indicativo;
        f.banda = b.Banda;
        f.dxcc = b.Dxcc;
        f.continente = b.Continente;
        if (!b.LiteralRecibido.isEmpty()) f.literal = b.LiteralRecibido;
        e.Anade(f);
    }
    // The pass must report as many QSOs as were saved, which also shows that the log held no
    // others. A failed ASSERT leaves this helper alone, and the calling test goes on after the
    // call.
    ASSERT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), qint64(casos.size()));
    // QSO numbers start at 1 and follow the order of saving, so raising the counter before each
    // query keeps it in step with the list.
    qint64 numero = 0;
    for (const auto& c : casos)
        EXPECT_EQ(e.libro
                      ->scalar(QStringLiteral("SELECT PuntosRecibidos FROM LibroRidedir WHERE NumeroQso = ?"),
                               {++numero})
                      .toString(),
                  QString::fromLatin1(c.puntos))
            << c.indicativo << " " << c.banda << " " << c.literal;
}

// The entries of the special-stations list: stations first, then the
// highest offer of fixed and reference points.
TEST(ReglasConcurso, OfertasDeLaListaDeEstacionesEspeciales) {
    // In an entry come the edition, the station, the prefix, a key left as "*" here, the
    // reference's letters, the fixed points, the band and the reference points.
    EdicionPrueba e(QStringLiteral("PROVINCIAS"));
    e.Ajuste(42) = QStringLiteral("SI");
    // No entry below offers 7, so a 7 in the results can only be the table's points.
    e.Ajuste(69) = QStringLiteral("7");
    e.paises = Paises(e.carpeta.file(QStringLiteral("Paises.Mdb")), {"EA", "EA3", "EA5", "EA7"});
    for (const char* fila :
         {"1, 'EA3EST', '*', '*', '*', 6, '14', '*'", "1, '*', '*', '*', 'B', 5, '*', '*'",
          "1, '*', 'EA3', '*', '*', 3, '*', '*'", "1, '*', 'EA5', '*', '*', 0, '*', '4'",
          "1, '*', 'EA5', '*', '*', 2, '*', '*'", "1, '*', 'EA7', '*', '*', 3, '*', '9'",
          "1, 'EA9EST', '*', '*', '*', 0, '*', '*'", "2, '*', 'EA7', '*', '*', 8, '*', '*'"})
        e.concursos->execute(
            QStringLiteral("INSERT INTO ListaEspeciales VALUES (%1)").arg(QLatin1String(fila)));
    // The EA7 entry of edition 1 has both 3 and 9 and so offers nothing, and the 8 for EA7 belongs
    // to edition 2: EA7XX falls back to the table's 7. "-12" has a hyphen but no letters before
    // it, so it earns no reference points and EA5XX keeps the fixed 2.
    PuntosEnLineaYEnPasada(
        e, {
               {"EA3EST", "14", "", "6"},    {"EA3EST", "7", "", "6"},     // the one-band entry on another band
               {"EA3EST/P", "7", "", "6"},                                 // the base callsign
               {"EA9EST", "14", "", "0"},                                  // a station entry decides with 0 too
               {"EA3XX", "14", "B-12", "5"},                               // 5 over 3
               {"EA3XX", "14", "L-12", "3"}, {"EA5XX", "14", "V-1", "4"},  // reference 4 over fixed 2
               {"EA5XX", "14", "", "2"},                                   // no reference points without a literal
               {"EA5XX", "14", "-12", "2"},  {"EA7XX", "14", "L-1", "7"},  // fixed and reference together: neither
           });
}

// A list whose prefixes are all "*": only a callsign that holds a "*" can
// have that prefix (its first character, with no countries row for it), and
// such a QSO takes the entry's offer, on the line and in a pass alike.
TEST(ReglasConcurso, PrefijoEstrellaDeLaListaEspecial) {
    EdicionPrueba e(QStringLiteral("PROVINCIAS"));
    e.Ajuste(42) = QStringLiteral("SI");
    e.Ajuste(69) = QStringLiteral("7");
    // With EA as the only row, a callsign that begins with "*" finds no prefix in the index and
    // falls back to its first character, which is the "*" of the entry.
    e.paises = Paises(e.carpeta.file(QStringLiteral("Paises.Mdb")), {"EA"});
    // An entry made of "*" alone is not an offer to everybody: EA1AB gets the table's 7 and not
    // this 4.
    e.concursos->execute(
        QStringLiteral("INSERT INTO ListaEspeciales VALUES (1, '*', '*', '*', '*', 4, '*', '*')"));
    PuntosEnLineaYEnPasada(e, {
                                  {"*1AB", "14", "", "4"},    // its prefix is "*"
                                  {"*EA1AB", "14", "", "4"},  // no countries row begins with "*"
                                  {"EA1AB", "14", "", "7"},   // the table's points
                                  {"EA1*B", "14", "", "7"},   // a "*" further on: the prefix is EA
                                  {"*", "14", "", "4"},
                              });
}

// The entries are found by their keys without regard to ASCII case, in
// their order; an entry or a QSO key with other characters still equals
// what it equals case-insensitively (the Kelvin sign and "k").
TEST(ReglasConcurso, EntradasEspecialesPorSusClaves) {
    // Covers which entry wins when several share a key. For a station, the entry of the QSO's band
    // goes before the general one: EA4EST gets 6 on 7 MHz and 4 elsewhere. For letters, equal keys
    // on the same band are settled by order, so "m" with 5 hides "M" with 7, and then the higher
    // offer wins: on 14, the general 3 beats the band's 2.
    EdicionPrueba e(QStringLiteral("PROVINCIAS"));
    e.Ajuste(42) = QStringLiteral("SI");
    // The table gives 1, a value that none of the eight entries below offers, so it marks the QSOs
    // for which no entry was found.
    e.Ajuste(65) = e.Ajuste(69) = QStringLiteral("1");  // 7 and 14 MHz
    for (const char* fila :
         {"1, 'EA4EST', '*', '*', '*', 4, '*', '*'", "1, 'ea4est', '*', '*', '*', 6, '7', '*'",
          "1, '\u00c9A5EST', '*', '*', '*', 8, '*', '*'", "1, '*', '*', '*', '\u212a', 9, '*', '*'",
          "1, '*', '*', '*', 'm', 5, '*', '*'", "1, '*', '*', '*', 'M', 7, '*', '*'",
          "1, '*', '*', '*', 'b', 3, '*', '*'", "1, '*', '*', '*', 'B', 2, '14', '*'"})
        e.concursos->execute(
            QStringLiteral("INSERT INTO ListaEspeciales VALUES (%1)").arg(QString::fromUtf8(fila)));
    const struct {
        const char *indicativo, *banda, *literal, *puntos;
    } casos[] = {
        {"EA4EST", "7", "", "6"},        {"EA4EST/P", "7", "", "6"},    // the band's entry first
        {"ea4est", "14", "", "4"},       {"EA4EST", "21", "M-1", "4"},  // then the first one
        {"\u00e9a5est", "7", "", "8"},                                  // a key with other characters
        {"EA1XX", "7", "K-1", "9"},      {"EA1XX", "7", "k-2", "9"},    // the Kelvin sign
        {"EA1XX", "7", "\u212a-3", "9"}, {"EA1XX", "7", "M-1", "5"},
        {"EA1XX", "7", "m", "5"},                                      // the first of two equal keys
        {"EA1XX", "7", "b-1", "3"},      {"EA1XX", "14", "B-1", "3"},  // 3 over the band's 2
        {"EA1XX", "7", "Z-1", "1"},      {"EA1XX", "7", "", "1"},      // nothing: the table's points
    };
    // With few keys in a field, and with many (entries that none of the QSOs equals).
    for (bool muchas : {false, true}) {
        // The second round adds six entries to the same edition, with keys that no QSO here has,
        // and expects exactly the same points. The single arg(i) replaces each %1 in the text, so
        // one number makes the station, prefix, letters and band of an entry.
        if (muchas)
            for (int i = 1; i <= 6; ++i)
                e.concursos->execute(
                    QStringLiteral(
                        "INSERT INTO ListaEspeciales VALUES (1, 'ZZ%1ZZ', 'P%1', '*', 'Q%1', 1, 'B%1', '*')")
                        .arg(i));
        // These QSOs are scored and not saved, so the second round starts with the same empty log
        // as the first and differs from it in the entries alone.
        for (const auto& c : casos) {
            BloqueQsoConcurso b;
            b.Indicativo = QString::fromUtf8(c.indicativo);
            b.Banda = QString::fromLatin1(c.banda);
            b.Dxcc = QStringLiteral("EA");
            b.Continente = QStringLiteral("EU");
            b.LiteralRecibido = QString::fromUtf8(c.literal);
            e.p->CalculaPuntosQso(b);
            EXPECT_EQ(b.PuntosRecibidos, QString::fromLatin1(c.puntos))
                << muchas << " " << c.indicativo << " " << c.banda << " " << c.literal;
        }
    }
}

}  // namespace prueba_reglasconcurso
