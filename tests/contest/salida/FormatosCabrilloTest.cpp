// The exchange columns of a Cabrillo QSO line, layout by layout, and the
// contest's Cabrillo settings read from a real contests database.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contest/salida/FormatosCabrillo.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace prueba_formatoscabrillo {

using namespace bv::concursos;

// A text and its place on the line. columna counts from 1, as a Cabrillo template does, so
// Esperada writes it at index columna - 1; a value below 1 doesn't fit that arithmetic.
struct Texto {
    int columna;
    const char* texto;
};

// The line the texts give, each at the column given, written over 200
// blanks, trailing blanks cut.
std::string Esperada(const std::vector<Texto>& textos) {
    // 200 is the full line length that LineaCabrillo gives, so a text cut at the end of the real
    // line is cut at the same place here.
    std::string l(200, ' ');
    for (const Texto& t : textos) {
        const std::string s = t.texto;
        // Texts go in list order, so a later one overwrites an earlier one where they meet. The
        // bound drops what passes the last column: six letters from column 198 would leave three.
        for (size_t i = 0; i < s.size() && t.columna - 1 + i < l.size(); ++i) l[t.columna - 1 + i] = s[i];
    }
    // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase
    // leaves an empty string.
    l.erase(l.find_last_not_of(' ') + 1);
    return l;
}

// Cuts the real line the same way as Esperada, so the two compare equal whatever blanks follow the
// last text. Leading blanks stay, which is what makes the comparison check columns and not just
// words.
std::string Recortada(const QString& linea) {
    std::string l = linea.toStdString();
    l.erase(l.find_last_not_of(' ') + 1);
    return l;
}

// One row of the layout table. formatea has a single signature for all layouts; those that take a
// further argument, a mode or a serial flag, have it fixed by a lambda or a bind.
struct Caso {
    const char* nombre;
    FilaCabrillo fila;
    std::function<void(LineaCabrillo&, const FilaCabrillo&)> formatea;
    std::vector<Texto> esperado;
};

// Sets where each field would go and leaves the Env and Rec flags untouched, so a test must switch
// on what it wants written. Each sent field has room up to the next position: the report has 42 to
// 45, the serial 46 to 52.
DatosCabrillo Columnas() {
    DatosCabrillo d;
    d.MiIndicativo = 31;
    d.MiRst = 42;
    d.MiNumero = 46;
    d.MisLetras = 53;
    d.MiLocator = 60;
    d.SuIndicativo = 67;
    d.SuRst = 81;
    d.SuNumero = 85;
    d.SusLetras = 92;
    d.SuLocator = 99;
    return d;
}

// The same positions with all eight exchange flags on, so that a case only has to switch off or
// move what it is about.
DatosCabrillo TodoActivo() {
    DatosCabrillo d = Columnas();
    d.RstEnv = d.NumeralEnv = d.LetrasEnv = d.LocatorEnv = true;
    d.RstRec = d.NumeralRec = d.LetrasRec = d.LocatorRec = true;
    return d;
}

// Runs each fixed layout on a row picked to take one of its branches and compares the whole line,
// so a text in an unexpected column fails as well as a missing one.
TEST(FormatosCabrillo, CadaDisposicionPoneSusColumnas) {
    using std::placeholders::_1;
    using std::placeholders::_2;
    // The row with serials. The sent one comes with four digits and is expected as 007, while 1234
    // has no leading zero to lose and stays whole.
    FilaCabrillo serie7;
    serie7.Indicativo = "K1AB";
    serie7.NumeralEnviado = "0007";
    serie7.NumeralRecibido = "1234";
    serie7.LiteralEnviado = "CT-MA";
    serie7.LiteralRecibido = "NY";
    serie7.RsEnviado = "599";
    serie7.RsRecibido = "599";
    // Here the report field carries report and zone together: in CW the first three characters are
    // the report, so 59914 splits into 599 and 14.
    FilaCabrillo zona;
    zona.Indicativo = "JA1XYZ";
    zona.RsEnviado = "59914";
    zona.RsRecibido = "59925";
    zona.LiteralEnviado = "-";
    zona.LiteralRecibido = "AB";
    // In PH the report takes two characters, so 5914 gives 59 and 14. The received 599 shows that
    // the cut goes by the mode and not by the text: it gives 59 and a zone of 9.
    FilaCabrillo fonia = zona;
    fonia.RsEnviado = "5914";
    fonia.RsRecibido = "599";
    // Two ways to write a two-part literal: 141200 is split after two characters and 14-1200 at
    // its dash, both giving 14 and 1200. The call loses its dash and the character after it, so
    // EA8-1AAA comes out as EA8AAA.
    FilaCabrillo partidas;
    partidas.Indicativo = "EA8-1AAA";
    partidas.RsEnviado = "599";
    partidas.RsRecibido = "579";
    partidas.LiteralEnviado = "141200";
    partidas.LiteralRecibido = "14-1200";
    // The call is joined with its Barra, DL1A and P/ giving DL1A/P. A received literal of just "-"
    // counts as none, so RstLetrasONum falls back to the serial, 0012 written as 012.
    FilaCabrillo sinLiteral;
    sinLiteral.Indicativo = "DL1A";
    sinLiteral.Barra = "P/";
    sinLiteral.RsEnviado = "59";
    sinLiteral.RsRecibido = "59";
    sinLiteral.LiteralRecibido = "-";
    sinLiteral.NumeralRecibido = "0012";
    sinLiteral.NumeralEnviado = "0003";
    // With something after the dash the literal wins over the serial: -5 is written as 5 and the
    // 0012 is not used.
    FilaCabrillo menos5 = sinLiteral;
    menos5.LiteralRecibido = "-5";

    // Several layouts close with a "0", which also moves to keep a blank before it. In
    // RstNumOLetras it stands at 81, but 14-1200 fills columns 74 to 80, so there it goes to 82.
    // In "RstZona sin zona" the report 599 uses up the whole field in CW and nothing is written as
    // zone.
    const Caso casos[] = {
        {"NumLetrasPartidas con serie",
         serie7,
         [](LineaCabrillo& l, const FilaCabrillo& f) { FormateaCabrilloNumLetrasPartidas(l, f, true); },
         {{45, "007"}, {50, "CT"}, {61, "MA"}, {65, "K1AB"}, {79, "1234"}, {84, "NY"}, {99, "0"}}},
        {"NumLetrasPartidas sin serie, recibido partido",
         partidas,
         [](LineaCabrillo& l, const FilaCabrillo& f) { FormateaCabrilloNumLetrasPartidas(l, f, false); },
         {{45, "141200"}, {60, "EA8AAA"}, {74, "14"}, {85, "1200"}, {90, "0"}}},
        {"RstNumeralLetras",
         serie7,
         FormateaCabrilloRstNumeralLetras,
         {{45, "599"}, {49, "007"}, {54, "CT-MA"}, {60, "K1AB"}, {73, "599"}, {77, "1234"}, {82, "NY"}}},
        {"RstZona CW",
         zona,
         std::bind(FormateaCabrilloRstZona, _1, _2, QStringLiteral("CW")),
         {{45, "599"}, {49, "14"}, {56, "JA1XYZ"}, {70, "599"}, {74, "25"}}},
        {"RstZona PH",
         fonia,
         std::bind(FormateaCabrilloRstZona, _1, _2, QStringLiteral("PH")),
         {{45, "59"}, {49, "14"}, {56, "JA1XYZ"}, {70, "59"}, {74, "9"}}},
        {"RstZona sin zona",
         serie7,
         std::bind(FormateaCabrilloRstZona, _1, _2, QStringLiteral("CW")),
         {{45, "599"}, {56, "K1AB"}, {70, "599"}}},
        {"RstZonaLetras",
         zona,
         std::bind(FormateaCabrilloRstZonaLetras, _1, _2, QStringLiteral("RY")),
         {{45, "599"}, {49, "14 "}, {56, "JA1XYZ"}, {70, "599"}, {74, "25 AB"}, {81, "0"}}},
        {"RstLetrasONum serie recibida",
         sinLiteral,
         FormateaCabrilloRstLetrasONum,
         {{45, "59"}, {49, "003"}, {56, "DL1A/P"}, {70, "59"}, {74, "012"}, {81, "0"}}},
        {"RstLetrasONum literal -5",
         menos5,
         FormateaCabrilloRstLetrasONum,
         {{45, "59"}, {49, "003"}, {56, "DL1A/P"}, {70, "59"}, {74, "5"}, {81, "0"}}},
        {"RstLetrasPartidas",
         partidas,
         FormateaCabrilloRstLetrasPartidas,
         {{45, "599"}, {49, "14"}, {52, "1200"}, {57, "EA8AAA"}, {71, "579"}, {75, "14"}, {78, "1200"}}},
        {"RstNumOLetras",
         serie7,
         FormateaCabrilloRstNumOLetras,
         {{45, "599"}, {49, "007"}, {56, "K1AB"}, {70, "599"}, {74, "1234"}, {81, "0"}}},
        {"RstNumOLetras sin serie",
         partidas,
         FormateaCabrilloRstNumOLetras,
         {{45, "599"}, {49, "141200"}, {56, "EA8AAA"}, {70, "579"}, {74, "14-1200"}, {82, "0"}}},
        {"RstLetras",
         zona,
         FormateaCabrilloRstLetras,
         // The reports run past their places: each literal moves to leave a blank.
         {{45, "59914"}, {51, "-"}, {56, "JA1XYZ"}, {70, "59925"}, {76, "AB"}, {81, "0"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        LineaCabrillo linea;
        c.formatea(linea, c.fila);
        // Checked on the untrimmed line, since Recortada would hide a line that had grown or
        // shrunk by some blanks.
        EXPECT_EQ(linea.Texto().size(), 200);
        EXPECT_EQ(Recortada(linea.Texto()), Esperada(c.esperado));
    }
}

// In this layout only the own call takes its column from the settings; the other texts stand at
// fixed places. Points are filled to two digits, 5 giving 05, a sent literal that is not set
// becomes "-", and the call keeps its dash.
TEST(FormatosCabrillo, ElSprintDceLlevaElPropioEnSuColumnaYLosPuntos) {
    FilaCabrillo f;
    f.Indicativo = "EA1-AB";
    f.RsEnviado = "59";
    f.RsRecibido = "59";
    f.PuntosEnviados = "5";
    f.PuntosRecibidos = "12";
    f.LiteralRecibido = "M";
    DatosCabrillo d;
    d.MiIndicativo = 31;
    LineaCabrillo linea;
    FormateaCabrilloRstLetrasPuntos(linea, f, QStringLiteral("EA4ZZ/P"), d);
    EXPECT_EQ(Recortada(linea.Texto()), Esperada({{31, "EA4ZZ/P"},
                                          {45, "59"},
                                          {49, "-"},
                                          {57, "05"},
                                          {60, "EA1-AB"},
                                          {74, "59"},
                                          {78, "M"},
                                          {87, "12"}}));
    // Without a column for the own call the rest is still written.
    d.MiIndicativo = 0;
    // Without this the own call written by the first pass could still be on the line and the check
    // below would say nothing about the second.
    linea.Vacia();
    FormateaCabrilloRstLetrasPuntos(linea, f, QStringLiteral("EA4ZZ/P"), d);
    // The first 44 columns are those before the report. The report at 45 keeps the trimmed line
    // longer than that, so substr gives 44 characters only if the rest was really written.
    EXPECT_EQ(Recortada(linea.Texto()).substr(0, 44), std::string(44, ' '));
}

// Checks the layout driven by the settings: each field goes to its own column if its flag is on.
// The base row has no literals and no received serial, so each case adds or changes just what its
// rule needs.
TEST(FormatosCabrillo, LasColumnasDeLaConfiguracion) {
    FilaCabrillo f;
    f.Indicativo = "ON4XX";
    f.RsEnviado = "599";
    f.RsRecibido = "579";
    f.NumeralEnviado = "0045";
    f.QraLocatorEnviado = "IN80DO";
    f.QraLocatorRecibido = "JO20AA";
    // cambia alters the row and the settings before formatting. contest is passed both as the
    // contest's name and as its CONTEST: value, so these cases don't tell the two apart.
    struct CasoColumnas {
        const char* nombre;
        std::function<void(FilaCabrillo&, DatosCabrillo&)> cambia;
        const char* contest;
        std::vector<Texto> esperado;
    };
    // What most cases share. The sent serial at 46 is left out because its width and place are
    // what several of them vary.
    const std::vector<Texto> comun{{31, "EA4ZZ"}, {42, "599"}, {60, "IN80DO"},
                                   {67, "ON4XX"}, {81, "579"}, {99, "JO20AA"}};
    // Appends to a copy, so comun stays the same for the next case. The order of the list doesn't
    // matter while the texts don't overlap.
    auto con = [&](std::vector<Texto> mas) {
        std::vector<Texto> t = comun;
        t.insert(t.end(), mas.begin(), mas.end());
        return t;
    };
    // The serial 0045 becomes 045 by default, keeps its four digits in VOLTA and is filled with
    // blanks to six in SARTG. With the sent numeral off it goes to the letters column, 53. In the
    // overlapping case the report 599 fills 42 to 44, so a serial placed at 43 is pushed to 46,
    // leaving 45 blank.
    const CasoColumnas casos[] = {
        {"serie normal", [](FilaCabrillo&, DatosCabrillo&) {}, "OTRO", con({{46, "045"}})},
        {"VOLTA", [](FilaCabrillo&, DatosCabrillo&) {}, "VOLTA-RTTY", con({{46, "0045"}})},
        {"SARTG", [](FilaCabrillo&, DatosCabrillo&) {}, "SARTG-RTTY", con({{46, "   045"}})},
        {"literal - no se escribe", [](FilaCabrillo& f, DatosCabrillo&) { f.LiteralEnviado = "-"; }, "OTRO",
         con({{46, "045"}})},
        {"serie en letras sin numeral activo", [](FilaCabrillo&, DatosCabrillo& d) { d.NumeralEnv = false; },
         "OTRO", con({{53, "045"}})},
        {"literal recibido con guion", [](FilaCabrillo& f, DatosCabrillo&) { f.LiteralRecibido = "-BA"; },
         "OTRO", con({{46, "045"}, {92, "BA"}})},
        {"UBA-DX sin nada", [](FilaCabrillo&, DatosCabrillo&) {}, "UBA-DX-SSB",
         con({{46, "045"}, {92, "--"}})},
        {"UBA-DX con serie sin numeral activo",
         [](FilaCabrillo& f, DatosCabrillo& d) {
             // With its flag off, the received serial goes to the letters column, 0009 as 009 at
             // 92, and takes the place of the "--" that the case before expects there.
             f.NumeralRecibido = "0009";
             d.NumeralRec = false;
         },
         "UBA-DX-SSB", con({{46, "045"}, {92, "009"}})},
        {"PSKFEST", [](FilaCabrillo&, DatosCabrillo& d) { d.Dxcc = "ON"; }, "070 CLUB PSKFEST",
         con({{46, "045"}, {92, "ON"}})},
        {"columnas solapadas",
         [](FilaCabrillo&, DatosCabrillo& d) { d.MiNumero = 43; },
         "OTRO",
         {{31, "EA4ZZ"}, {42, "599"}, {46, "045"}, {60, "IN80DO"}, {67, "ON4XX"}, {81, "579"}, {99, "JO20AA"}}},
        {"columna 200 y fuera de la linea",
         [](FilaCabrillo&, DatosCabrillo& d) {
             // Only columns 198, 199 and 200 are left, so JO20AA is cut to JO2 and the line
             // doesn't grow.
             d.SuLocator = 198;
             // Column 0 means the field has no place: it is left out although its flag is on.
             d.MiLocator = 0;
             // 201 is the first column past the line, so the received report is not written at
             // all.
             d.SuRst = 201;
         },
         "OTRO",
         {{31, "EA4ZZ"}, {42, "599"}, {46, "045"}, {67, "ON4XX"}, {198, "JO2"}}},
    };
    for (const CasoColumnas& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Row and settings are taken afresh for each case, so a change made by one cambia can't
        // reach the next.
        FilaCabrillo fila = f;
        DatosCabrillo d = TodoActivo();
        c.cambia(fila, d);
        LineaCabrillo linea;
        FormateaCabrilloColumnas(linea, fila, QStringLiteral("EA4ZZ"), d, QString::fromLatin1(c.contest),
                                 QString::fromLatin1(c.contest));
        EXPECT_EQ(linea.Texto().size(), 200);
        EXPECT_EQ(Recortada(linea.Texto()), Esperada(c.esperado));
    }
}

// A serial made of digits loses its leading zeros and is then filled to three, so 7 and 0007 give
// the same text. Only NumeralEnv is on, which keeps the other exchange fields off the columns read
// below.
TEST(FormatosCabrillo, UnaSerieDeCifrasSeRellenaComoElNumeroQueEs) {
    DatosCabrillo d = Columnas();
    d.NumeralEnv = true;
    // The width counts the sign, so -7 becomes -07. 12A is not a number and stays as it is. The
    // twenty nines pass the range of a 64-bit integer and must also come out unchanged, not
    // wrapped or emptied.
    const std::pair<const char*, const char*> casos[] = {{"7", "007"},
                                                         {"0007", "007"},
                                                         {"0", "000"},
                                                         {"000", "000"},
                                                         {"1234", "1234"},
                                                         {"0012345", "12345"},
                                                         {"-7", "-07"},
                                                         {"12A", "12A"},
                                                         {"000000000000000042", "042"},
                                                         {"123456789012345678", "123456789012345678"},
                                                         {"99999999999999999999", "99999999999999999999"}};
    for (const auto& [numeral, serie] : casos) {
        SCOPED_TRACE(numeral);
        FilaCabrillo f;
        f.NumeralEnviado = QString::fromLatin1(numeral);
        LineaCabrillo linea;
        FormateaCabrilloColumnas(linea, f, QStringLiteral("EA4ZZ"), d, QStringLiteral("OTRO"),
                                 QStringLiteral("OTRO"));
        // Columns 46 to 66, from the sent serial up to the worked call at 67. That leaves room for
        // the twenty digits, which end at 65.
        EXPECT_EQ(linea.Texto().mid(45, 21).trimmed(), QString::fromLatin1(serie));
    }
}

// The serial's width goes by the contest's name; the CONTEST: line is that
// name cut before any "(", which leaves the width of any other contest.
TEST(FormatosCabrillo, ElAnchoDeLaSerieVaPorElNombreDelConcurso) {
    struct Caso {
        const char* concurso;
        const char* contest;
        const char* serie;  // six columns from MiNumero
    };
    // The name must match as a whole: VOLTA-RTTY (x) gets the default three digits although its
    // CONTEST: value is VOLTA-RTTY, and so does a name that only contains it between brackets.
    const Caso casos[] = {{"VOLTA-RTTY", "VOLTA-RTTY", "0045  "},
                          {"VOLTA-RTTY (x)", "VOLTA-RTTY", "045   "},
                          {"SARTG-RTTY", "SARTG-RTTY", "   045"},
                          {"SARTG-RTTY (2024)", "SARTG-RTTY", "045   "},
                          {"OTRO (VOLTA-RTTY)", "OTRO", "045   "}};
    DatosCabrillo d = Columnas();
    d.NumeralEnv = true;
    FilaCabrillo f;
    f.NumeralEnviado = QStringLiteral("0045");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.concurso);
        const QString concurso = QString::fromLatin1(c.concurso), contest = QString::fromLatin1(c.contest);
        LineaCabrillo linea;
        FormateaCabrilloColumnas(linea, f, QStringLiteral("EA4ZZ"), d, concurso, contest);
        // Not trimmed, because the side on which the blanks fall is what tells SARTG's "   045"
        // from the default "045   ".
        EXPECT_EQ(linea.Texto().mid(d.MiNumero - 1, 6), QString::fromLatin1(c.serie));
        FilaBytes b;
        b.NumeralEnviado = "0045";
        LineaBytes bytes;
        // The byte version doesn't take the names; ReglasDe turns them into rules beforehand. The
        // same line must come out, so the rules have to be drawn from both names in the same way.
        ascii::FormateaCabrilloColumnas(bytes, b, "EA4ZZ", d, {}, ReglasDe(concurso, contest));
        EXPECT_EQ(bytes.Texto(), linea.Texto());
    }
}

// Two layouts that share the column settings but treat the same row differently. Die puts the sent
// serial in the letters column as 007 and leaves the received 0012 out, since there is a literal.
// Iota keeps both serials with four digits in their own columns and fills a sent literal that is
// not set with six dashes.
TEST(FormatosCabrillo, DieEIota) {
    FilaCabrillo f;
    f.Indicativo = "EA2XX";
    f.RsEnviado = "59";
    f.RsRecibido = "59";
    f.NumeralEnviado = "0007";
    f.NumeralRecibido = "0012";
    f.LiteralRecibido = "BI";
    DatosCabrillo d = TodoActivo();
    LineaCabrillo linea;
    FormateaCabrilloDie(linea, f, QStringLiteral("EA4ZZ"), d);
    EXPECT_EQ(Recortada(linea.Texto()),
              Esperada({{31, "EA4ZZ"}, {42, "59"}, {53, "007"}, {67, "EA2XX"}, {81, "59"}, {92, "BI"}}));

    linea.Vacia();
    FormateaCabrilloIota(linea, f, QStringLiteral("EA4ZZ"), d);
    EXPECT_EQ(Recortada(linea.Texto()), Esperada({{31, "EA4ZZ"},
                                          {42, "59"},
                                          {46, "0007"},
                                          {53, "------"},
                                          {67, "EA2XX"},
                                          {81, "59"},
                                          {85, "0012"},
                                          {92, "BI"}}));
    // Unlike FormateaCabrilloColumnas, which leaves out a literal of "-", Iota writes it as given:
    // one dash, not the six of an empty literal.
    f.LiteralEnviado = "-";
    linea.Vacia();
    FormateaCabrilloIota(linea, f, QStringLiteral("EA4ZZ"), d);
    // Index 52 is column 53, MisLetras; the six characters read cover the whole place of the
    // dashes.
    EXPECT_EQ(linea.Texto().mid(52, 6), QStringLiteral("-     "));
}

// Writes one settings row to a database and reads it back by its number, then asks for numbers
// that match no row.
TEST(FormatosCabrillo, LaConfiguracionDelConcursoSeLeeDeSuFila) {
    bv::test::TempFolder carpeta(true);
    // An ASSERT, because everything below needs the database that this installs.
    ASSERT_TRUE(bv::schema::InstalaBasesDistribuidas().isEmpty());
    const QString ruta = carpeta.file(QStringLiteral("Concurso.Mdb"));
    {
        // The handle is kept to this block, so it is gone before LeeResumenCabrillo opens the same
        // file.
        auto base = bv::db::Database::open(ruta);
        // The values cover the forms a field may come in: a flag as 1 and as -1, a column as NULL
        // and as a number, and fields not named at all, such as LocatorEnv.
        base->execute(
            QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso, Categoria, RstEnv, "
                           "LocatorRec, MiRst, SuRst, OffTimeInicio1, OffTimeFinal1, OffTimeInicio2, "
                           "OffTimeFinal2) VALUES (7, 'CQ-WW-CW', 'SINGLE-OP', 1, -1, NULL, 70, "
                           "'2026-11-28 0100', '2026-11-28 0300', '2026-11-29 0100', "
                           "'2026-11-29 0200')"));
    }
    DatosCabrillo d;
    LeeResumenCabrillo(ruta, QStringLiteral("7"), d);
    EXPECT_EQ(d.Concurso, QStringLiteral("CQ-WW-CW"));
    EXPECT_EQ(d.Categoria, QStringLiteral("SINGLE-OP"));
    EXPECT_TRUE(d.RstEnv);
    // Stored as -1: any value other than 0 has to be read as true, not just 1.
    EXPECT_TRUE(d.LocatorRec);
    EXPECT_FALSE(d.LocatorEnv);
    // NULL ends as 0, the same value that makes the layouts skip a field.
    EXPECT_EQ(d.MiRst, 0);
    EXPECT_EQ(d.SuRst, 70);
    EXPECT_EQ(d.OffTimeInicio2, QStringLiteral("2026-11-29 0100"));
    EXPECT_EQ(d.OffTimeFinal2, QStringLiteral("2026-11-29 0200"));
    // The third pair was not in the INSERT, so its text stays empty.
    EXPECT_EQ(d.OffTimeInicio3, QString());

    // No row: the record stays as it was; the number is a value, never SQL.
    DatosCabrillo vacio;
    vacio.Concurso = QStringLiteral("SIN CAMBIOS");
    // If the second text were pasted into the query it would match row 7 and change Concurso to
    // CQ-WW-CW; the third would remove the table, which the last check of the test looks for.
    for (const char* numero : {"8", "7 OR 1=1", "7; DROP TABLE ResumenCabrillo"}) {
        LeeResumenCabrillo(ruta, QString::fromLatin1(numero), vacio);
        EXPECT_EQ(vacio.Concurso, QStringLiteral("SIN CAMBIOS")) << numero;
    }
    EXPECT_TRUE(bv::db::Database::open(ruta)->hasTable(QStringLiteral("ResumenCabrillo")));
}


// Every layout gives the same line from a row's bytes as from its texts,
// over rows and settings that take each rule's other branch.
TEST(FormatosCabrillo, LaLineaDeBytesEsLaDeLosTextos) {
    // Fills a row by position, so the order of campos is the order of the texts in filas. There
    // may be at most twelve; with fewer, the remaining fields stay unset.
    auto fila = [](std::initializer_list<const char*> v) {
        const std::vector<const char*> t(v);
        FilaCabrillo f;
        QString* const campos[] = {&f.Indicativo,         &f.Barra,           &f.RsEnviado,
                                   &f.RsRecibido,         &f.NumeralEnviado,  &f.NumeralRecibido,
                                   &f.LiteralEnviado,     &f.LiteralRecibido, &f.QraLocatorEnviado,
                                   &f.QraLocatorRecibido, &f.PuntosEnviados,  &f.PuntosRecibidos};
        for (size_t k = 0; k < t.size(); ++k) *campos[k] = QString::fromLatin1(t[k]);
        return f;
    };
    // The rows mix forms that the two versions could treat differently: blanks around a number or
    // a report, empty fields, calls with two dashes, a Barra with the slash at either end or in
    // the middle, digits beyond 64 bits and a literal of 24 characters.
    const FilaCabrillo filas[] = {
        fila({"K1AB", "", "599", "579", "0007", "1234", "CT-MA", "NY", "IN80DO", "JO20AA", "5", "12"}),
        fila({"EA8-1AAA", "P/", "59914", "5925", "-7", "12A", "-", "-5", "IN80", "", "-3", "0"}),
        fila({"DL1A", "/P", "5", "", "99999999999999999999", "000000000000000042", "141200", "14-1200", "", "",
              "007", "x"}),
        fila({"G4ABC", "EA8/", "599", "599", " 12", "0", "AB-", "-", "", "JO20", "", ""}),
        fila({"OH2XX", "MM/", "", "59", "", "", "", "", "", "", "", ""}),
        fila({"W1AW", "F/MM", "599", "599", "0012345", "", "--", "-BA", "", "", "", ""}),
        fila({"JA1-XYZ-9", "QRP/", "599 ", " 599", "0000", "7", "A-B-C", "123456789012345678901234", "", "",
              "", ""}),
    };
    // The braces fill FilaBytes by position, so this order must follow its members. The texts are
    // ASCII, so each character gives one byte and columns count the same in both versions.
    auto bytes = [](const FilaCabrillo& f) {
        auto b = [](const QString& t) { return t.toStdString(); };
        return FilaBytes{b(f.Indicativo),         b(f.Barra),           b(f.RsEnviado),
                         b(f.RsRecibido),         b(f.NumeralEnviado),  b(f.NumeralRecibido),
                         b(f.LiteralEnviado),     b(f.LiteralRecibido), b(f.QraLocatorEnviado),
                         b(f.QraLocatorRecibido), b(f.PuntosEnviados),  b(f.PuntosRecibidos)};
    };
    DatosCabrillo todo = TodoActivo();
    // With the numerals off but the letters on, serials have to go through the letters columns;
    // the received report is left out too.
    DatosCabrillo sinNumeros = TodoActivo();
    sinNumeros.NumeralEnv = sinNumeros.NumeralRec = sinNumeros.RstRec = false;
    // Built on Columnas, so only the sent report and the received serial are switched on, and the
    // own call has no column.
    DatosCabrillo sinLetras = Columnas();
    sinLetras.RstEnv = sinLetras.NumeralRec = true;
    sinLetras.MiIndicativo = 0;
    const DatosCabrillo* const datos[] = {&todo, &sinNumeros, &sinLetras};
    // One name for each contest rule tried above, and OTRO for the default.
    const char* const contests[] = {"OTRO", "VOLTA-RTTY", "SARTG-RTTY", "UBA-DX-CW", "070 CLUB PSKFEST"};
    const char* const modos[] = {"CW", "PH", "FM", "RY"};
    const QString propio = QStringLiteral("EA4ZZ/P");
    const std::string propioBytes = "EA4ZZ/P";
    const std::string dxcc = "ON";

    // Compares the composed bytes and also the texts. The ASSERTs leave only this lambda, so after
    // a failure the test goes on with the next layout; caso tells which one failed.
    auto compara = [](const char* caso, const LineaCabrillo& texto, const LineaBytes& bytes) {
        QByteArray deTexto, deBytes;
        ASSERT_TRUE(texto.ComponeAscii(deTexto)) << caso;
        ASSERT_TRUE(bytes.ComponeAscii(deBytes)) << caso;
        EXPECT_EQ(deBytes, deTexto) << caso;
        EXPECT_EQ(bytes.Texto(), texto.Texto()) << caso;
    };
    for (const FilaCabrillo& f : filas) {
        SCOPED_TRACE(f.Indicativo.toStdString());
        const FilaBytes b = bytes(f);
        QString trabajado = f.Indicativo;
        // Joins the Barra into trabajado in place, giving the reference for ascii::Trabajado; with
        // an empty Barra the call must come back as it is.
        if (!f.Barra.isEmpty()) bv::paises::UneIndicativoBarra(trabajado, f.Barra);
        EXPECT_EQ(ascii::Trabajado(b), trabajado.toStdString());
        for (const DatosCabrillo* d : datos) {
            // The text version reads the country from the settings and the byte version takes it
            // as an argument. Both need the same one, or the PSKFEST lines would differ.
            DatosCabrillo conPais = *d;
            conPais.Dxcc = QString::fromStdString(dxcc);
            for (const char* contest : contests) {
                LineaCabrillo t;
                LineaBytes l;
                FormateaCabrilloColumnas(t, f, propio, conPais, QString::fromLatin1(contest),
                                         QString::fromLatin1(contest));
                ascii::FormateaCabrilloColumnas(
                    l, b, propioBytes, conPais, dxcc,
                    ReglasDe(QString::fromLatin1(contest), QString::fromLatin1(contest)));
                compara(contest, t, l);
            }
            LineaCabrillo t;
            LineaBytes l;
            FormateaCabrilloDie(t, f, propio, *d);
            ascii::FormateaCabrilloDie(l, b, propioBytes, *d);
            compara("Die", t, l);
            // Both lines are used again, so both are emptied; otherwise texts from the layout
            // before could remain and blur the comparison.
            t.Vacia();
            l.Vacia();
            FormateaCabrilloIota(t, f, propio, *d);
            ascii::FormateaCabrilloIota(l, b, propioBytes, *d);
            compara("Iota", t, l);
            t.Vacia();
            l.Vacia();
            FormateaCabrilloRstLetrasPuntos(t, f, propio, *d);
            ascii::FormateaCabrilloRstLetrasPuntos(l, b, propioBytes, *d);
            compara("RstLetrasPuntos", t, l);
        }
        // PH and the other modes cut the joined report and zone at different lengths, so the same
        // rows split in more than one way.
        for (const char* modo : modos) {
            LineaCabrillo t;
            LineaBytes l;
            FormateaCabrilloRstZona(t, f, QString::fromLatin1(modo));
            ascii::FormateaCabrilloRstZona(l, b, modo);
            compara(modo, t, l);
            t.Vacia();
            l.Vacia();
            FormateaCabrilloRstZonaLetras(t, f, QString::fromLatin1(modo));
            ascii::FormateaCabrilloRstZonaLetras(l, b, modo);
            compara(modo, t, l);
        }
        // The layouts that need only the line and the row, paired with their byte versions so that
        // one loop covers them.
        const std::pair<void (*)(LineaCabrillo&, const FilaCabrillo&), void (*)(LineaBytes&, const FilaBytes&)>
            sinMas[] = {{FormateaCabrilloRstLetras, ascii::FormateaCabrilloRstLetras},
                        {FormateaCabrilloRstLetrasONum, ascii::FormateaCabrilloRstLetrasONum},
                        {FormateaCabrilloRstLetrasPartidas, ascii::FormateaCabrilloRstLetrasPartidas},
                        {FormateaCabrilloRstNumOLetras, ascii::FormateaCabrilloRstNumOLetras},
                        {FormateaCabrilloRstNumeralLetras, ascii::FormateaCabrilloRstNumeralLetras}};
        for (const auto& [deTexto, deBytes] : sinMas) {
            LineaCabrillo t;
            LineaBytes l;
            deTexto(t, f);
            deBytes(l, b);
            compara("sin mas", t, l);
        }
        // The flag moves the columns as well as adding the serial: in the first test the worked
        // call is at 65 with it and at 60 without.
        for (const bool conSerie : {true, false}) {
            LineaCabrillo t;
            LineaBytes l;
            FormateaCabrilloNumLetrasPartidas(t, f, conSerie);
            ascii::FormateaCabrilloNumLetrasPartidas(l, b, conSerie);
            compara("Partidas", t, l);
        }
    }
}

}  // namespace prueba_formatoscabrillo
