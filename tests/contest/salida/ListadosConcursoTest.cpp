// The listing work tables of a contest filled from a real logbook: pages
// and fillers, the exchange as the listings show it, duplicates, distance
// scoring, the own callsign of a portable station and the summary row.

#include <QDate>
#include <QDateTime>

#include "PruebaSalida.h"
#include "platform/db/Database.h"

namespace bv::salidatest {

namespace prueba_listados {

using concursos::OrdenListado;
using concursos::RellenaListadosResumen;
using concursos::VaciaListadosResumen;

// Each test logs QSOs with Qso(), sets contest settings with Ajusta(), fills the work tables
// through RellenaListadosResumen() and reads them back with Filas() or Valor(). The fill appends
// and continues from s.TotalPaginas, so a test that fills more than once empties the tables in
// between unless it wants the pages to go on. VaciaListadosResumen() leaves the logbook alone:
// QSOs stay until LibroRidedir is cleared separately.
class Listados : public BaseSalida {};

// A page holds 40 lines, and the last one is topped up with filler rows. 40 QSOs fill one page
// exactly and get no filler; 41 open a second page and leave 39 fillers, so 80 rows in all.
TEST_F(Listados, CuarentaLineasPorPaginaYRellenoHastaElFinalDeLaUltima) {
    struct Caso {
        int qsos, filas, paginas;
    };
    for (const Caso c : {Caso{40, 40, 1}, Caso{41, 80, 2}}) {
        SCOPED_TRACE(c.qsos);
        // Both cases number their QSOs from 1 in the same logbook, so the QSOs and the listing
        // rows of the first case have to go before the second is logged.
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        VaciaListadosResumen(*libro);
        for (int i = 1; i <= c.qsos; ++i) Qso(i, QStringLiteral("144"), QStringLiteral("EA1A%1").arg(i));
        // TotalPaginas goes in as the number of pages already used and comes out raised by the
        // pages just written. Starting at 3 makes the first new page number 4.
        s.TotalPaginas = 3;
        QStringList titulos;
        // Starting at -1 means that a progress callback that is never called cannot pass the check
        // for 100 below.
        int ultimoProgreso = -1;
        s.TituloProceso = [&](const QString& t) { titulos << t; };
        s.Progreso = [&](int p) { ultimoProgreso = p; };
        ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("144"), true, true));
        EXPECT_EQ(titulos, QStringList{QStringLiteral("PROCESANDO LOG DE BANDA 144")});
        EXPECT_EQ(ultimoProgreso, 100);
        EXPECT_EQ(s.TotalPaginas, 3 + c.paginas);
        const auto filas = Filas(QStringLiteral("Listados"), {"Indicativo", "Pagina", "Linea",
                                                              "IndicativoPropio", "SubTotal", "Seccion"});
        ASSERT_EQ(filas.size(), c.filas);
        for (int i = 0; i < c.filas; ++i) {
            // Rows are compared by position: the first c.qsos are QSOs and the rest fillers. For
            // 41 QSOs the fillers are indexes 41 to 79.
            const bool relleno = i >= c.qsos;
            EXPECT_EQ(filas[i][0].isEmpty(), relleno) << i;
            EXPECT_EQ(filas[i][1], QString::number(4 + i / 40)) << i;
            EXPECT_EQ(filas[i][2], QString::number(i % 40 + 1)) << i;
            // Each QSO here adds one point to the running subtotal. Fillers add nothing and repeat
            // the final figure, so with 41 QSOs the indexes 40 to 79 all show 41.
            EXPECT_EQ(filas[i][4], QString::number(std::min(i + 1, c.qsos))) << i;
            // Seccion is written on fillers only, from setting 49; a QSO row leaves it empty.
            EXPECT_EQ(filas[i][5], relleno ? s.Ajuste(49) : QString()) << i;
            if (relleno) EXPECT_EQ(filas[i][3], QStringLiteral("EA4ZZ"));
        }
    }
}

// The page counter runs on from one band to the next: 45 QSOs on 14 take pages 1 and 2, and the 3
// on 21 start on page 3, not in the free lines of page 2.
TEST_F(Listados, LasBandasSiguenLaNumeracionYUnaBandaSinQsosNoDejaNada) {
    for (int i = 1; i <= 45; ++i) Qso(i, QStringLiteral("14"), QStringLiteral("EA1B%1").arg(i));
    for (int i = 46; i <= 48; ++i) Qso(i, QStringLiteral("21"), QStringLiteral("EA1C%1").arg(i));

    EXPECT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, true));
    // A band with no QSOs returns false, moves no page counter and adds neither listing rows nor a
    // summary row.
    EXPECT_FALSE(RellenaListadosResumen(s, QStringLiteral("28"), true, true));
    EXPECT_EQ(s.TotalPaginas, 2);
    EXPECT_TRUE(RellenaListadosResumen(s, QStringLiteral("21"), true, true));
    EXPECT_EQ(s.TotalPaginas, 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(Pagina) FROM Listados WHERE Banda = '21'")),
              QStringLiteral("3"));
    // Two pages for band 14 and one for band 21, 40 rows each with the fillers counted, make 120.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados")), QStringLiteral("120"));
    EXPECT_EQ(Filas(QStringLiteral("Resumen"), {"Banda", "NumeroQsos", "Puntos"}),
              (QList<QStringList>{{"14", "45", "45"}, {"21", "3", "3"}}));

    // The whole log in one run of pages; the band rows stay.
    libro->execute(QStringLiteral("DELETE FROM Listados"));
    // With the listing rows deleted by hand, the counter has to be put back to 0 as well, or the
    // new run would start at page 4.
    s.TotalPaginas = 0;
    // With the third argument false the band text does not select anything: "1" still lists the
    // QSOs of 14 and 21 together. With the fourth false no summary row is written, which is why
    // Resumen still counts two below.
    EXPECT_TRUE(RellenaListadosResumen(s, QStringLiteral("1"), false, false));
    EXPECT_EQ(s.TotalPaginas, 2);
    // Fillers have a null Indicativo, so this counts the 48 QSOs among the 80 rows of two pages.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados WHERE Indicativo IS NOT NULL")),
              QStringLiteral("48"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(SubTotal) FROM Listados")), QStringLiteral("48"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Resumen")), QStringLiteral("2"));
}

// The hyphen of a received exchange is dropped in the listing, except for contests whose name asks
// to keep it. Serial numbers are padded to four digits.
TEST_F(Listados, ElIntercambioYLosNumerosComoLosMuestranLasListas) {
    struct Caso {
        const char *concurso, *recibido, *listado;
    };
    // The last two rows mark the limits of the rule: an ordinary contest turns CA-12 into CA12,
    // and "SPRINT DCE 1." without the final 0 is treated as ordinary too, so A-1 becomes A1. A
    // lone "-" in the IOTA contest stands for no exchange and is listed as empty.
    const Caso casos[] = {
        {"RSGB-IOTA", "-", ""},
        {"RSGB-IOTA", "EU-005", "EU-005"},
        {"CONCURSO DIE", "M-28", "M-28"},
        {"SPRINT DCE 1.0 OTOÑO", "A-1", "A-1"},
        {"CONCURSO PRUEBA", "CA-12", "CA12"},
        {"SPRINT DCE 1.", "A-1", "A1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.concurso);
        VaciaListadosResumen(*libro);
        // Setting 1 is the contest name. It is changed before the QSO is logged, so that the QSO
        // and the fill work under the same name.
        Ajusta(1, QString::fromUtf8(c.concurso));
        Qso(1, QStringLiteral("14"), QStringLiteral("G3AAA"),
            {{"LiteralRecibido", QString::fromUtf8(c.recibido)}});
        ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, false));
        EXPECT_EQ(Valor(QStringLiteral("SELECT LiteralRecibido FROM Listados WHERE Linea = 1")),
                  QString::fromUtf8(c.listado));
        // QSO number 1 is used again by the next case, and the serial number part below also needs
        // an empty logbook.
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
    }

    VaciaListadosResumen(*libro);
    Ajusta(1, QStringLiteral("CONCURSO PRUEBA"));
    // The padding works on the absolute value: 7 gives 0007 and -3 gives 0003. A number longer
    // than four digits is kept whole, and both 0 and null give an empty text.
    const QVariant numeros[] = {7, 12345, -3, 0, QVariant()};
    for (int i = 0; i < 5; ++i)
        Qso(i + 1, QStringLiteral("14"), QStringLiteral("G3AA%1").arg(i),
            {{"NumeralRecibido", numeros[i]}, {"NumeralEnviado", numeros[i]}});
    ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, false));
    const QList<QStringList> esperado{
        {"0007", "0007"}, {"12345", "12345"}, {"0003", "0003"}, {"", ""}, {"", ""}};
    // Only the first five rows are compared, since the other 35 of the page are fillers.
    EXPECT_EQ(Filas(QStringLiteral("Listados"), {"NumeralRecibido", "NumeralEnviado"}).mid(0, 5), esperado);
}

// A duplicate stays in the listing as a row of its own, but it adds nothing to the points, the
// multipliers or the number of QSOs.
TEST_F(Listados, UnDuplicadoNoPuntuaYSeCuentaAparte) {
    // points, km, multiplier, duplicate
    struct Linea {
        QVariant puntos, km, mult;
        const char* duplicado;
    };
    // The second line is the duplicate. The points that count are 2 + 3 + 1 = 6, the null adding
    // nothing, and the multipliers 1 + 0 + 1 = 2, so a mistake that counted the duplicate would
    // give 8 and 3.
    const Linea lineas[] = {
        {2, 10, 1, ""}, {2, 50, 1, "D"}, {3, 20, 0, ""}, {1, 30, QVariant(), ""}, {QVariant(), 40, 1, ""}};
    // The two contests differ only in how the duplicate's received points are shown; the totals
    // have to come out the same.
    for (const char* concurso : {"CONCURSO PRUEBA", "SPRINT DCE 1.0"}) {
        SCOPED_TRACE(concurso);
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        VaciaListadosResumen(*libro);
        Ajusta(1, QString::fromLatin1(concurso));
        // Distance scoring is switched off so that the kilometres of the lines cannot enter the
        // subtotal.
        s.PuntuacionKm = QStringLiteral("NOKM");
        int n = 0;
        for (const Linea& l : lineas) {
            ++n;
            Campos campos{{"PuntosRecibidos", l.puntos},
                          {"PuntosEnviados", 4},
                          {"KmDistancia", l.km},
                          {"Multiplicador", l.mult}};
            // The field is set only for the duplicate; the other QSOs are logged without naming
            // it.
            if (*l.duplicado) campos["Duplicado"] = QString::fromLatin1(l.duplicado);
            Qso(n, QStringLiteral("14"), QStringLiteral("DL%1AA").arg(n), campos);
        }
        ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, true));
        const bool sprint = QString::fromLatin1(concurso).startsWith(QStringLiteral("SPRINT"));
        const auto filas = Filas(QStringLiteral("Listados"),
                                 {"PuntosRecibidos", "PuntosEnviados", "KmDistancia", "Multi", "SubTotal"});
        // The duplicate shows 0 kilometres and multiplier 0 in place of its 50 and 1, while the
        // points sent stay at 4. The sprint still prints its 2 received points, but the subtotal
        // remains at the 2 of the first line in both contests.
        EXPECT_EQ(filas[1], (QStringList{sprint ? "2" : "0", "4", "0", "0", "2"}));
        EXPECT_EQ(filas[4][4], QStringLiteral("6"));
        // A null multiplier is listed as empty and not as 0, unlike that of the duplicate.
        EXPECT_EQ(filas[3][3], QString());
        // NumeroQsos leaves the duplicate out: five lines logged are 4 QSOs and 1 duplicate.
        EXPECT_EQ(Filas(QStringLiteral("Resumen"), {"NumeroQsos", "Duplicados", "Puntos", "Multi"}),
                  (QList<QStringList>{{"4", "1", "6", "2"}}));
    }
}

// Whether points or kilometres are added up depends on the contest, the band and PuntuacionKm
// together, and the same choice sets the greatest distance and the category.
TEST_F(Listados, PuntosYDistanciaDeLosConcursosPorKilometros) {
    struct Qsl {
        QVariant puntos, km;
    };
    struct Caso {
        const char *concurso, *banda, *puntuacion;
        QList<Qsl> qsos;
        const char *puntos, *multi, *maxima, *categoria;
    };
    // The second case adds kilometres: 100 + 250 = 350, and the QSO without a distance brings
    // nothing even though it has 30 points. The third has the same setting on 3.5, so the points 2
    // + 3 = 5 count and the greatest distance is 0. PZK and COMARCAS add points (10 + 20, 7 + 8)
    // yet still report the distance, and PZK has no multipliers. The band User1, which is no
    // number, is handled as HF.
    const Caso casos[] = {
        {"PZK SUMMER V-U-SHF", "144", "KM", {{10, 100}, {20, 300}}, "30", "0", "300", "MAF"},
        {"CONCURSO PRUEBA", "144", "KM", {{10, 100}, {20, 250}, {30, QVariant()}}, "350", "3", "250", "MAF"},
        {"CONCURSO PRUEBA", "3.5", "KM", {{2, 500}, {3, QVariant()}}, "5", "2", "0", "HF"},
        {"CONCURSO PRUEBA", "144", "NOKM", {{2, 500}, {3, 100}}, "5", "2", "0", "MAF1"},
        {"COMARCAS CATALANAS", "432", "KM", {{7, 120}, {8, 90}}, "15", "2", "120", "MAF"},
        {"CONCURSO PRUEBA", "User1", "KM", {{2, 500}}, "2", "1", "0", "HF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.concurso) + " " + c.banda + " " + c.puntuacion);
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        VaciaListadosResumen(*libro);
        Ajusta(1, QString::fromLatin1(c.concurso));
        s.PuntuacionKm = QString::fromLatin1(c.puntuacion);
        // The category is an output kept in s from one case to the next, so it is cleared to make
        // sure that this fill wrote it.
        s.CategoriaListado.clear();
        int n = 0;
        for (const Qsl& q : c.qsos) {
            ++n;
            // Every QSO carries multiplier 1, so the expected Multi is the number of QSOs except
            // where the contest does not count them.
            Qso(n, QString::fromLatin1(c.banda), QStringLiteral("SP%1AA").arg(n),
                {{"PuntosRecibidos", q.puntos}, {"KmDistancia", q.km}, {"Multiplicador", 1}});
        }
        ASSERT_TRUE(RellenaListadosResumen(s, QString::fromLatin1(c.banda), true, true));
        EXPECT_EQ(Filas(QStringLiteral("Resumen"), {"Puntos", "Multi", "MaximaDistancia"}),
                  (QList<QStringList>{{c.puntos, c.multi, c.maxima}}));
        EXPECT_EQ(s.CategoriaListado, QString::fromLatin1(c.categoria));
    }
}

// Settings 51 and 52 say whether the station is portable and with which prefix. When portable they
// decide the callsign, even over the one logged with the QSO; otherwise the QSO row keeps its
// logged EA4ZZ/M and the fillers show plain EA4ZZ.
TEST_F(Listados, ElIndicativoPropioDeUnaEstacionPortable) {
    struct Caso {
        const char *portable, *prefijo, *lineaQso, *relleno;
    };
    // The addition goes in front or behind depending on what it is: F gives F/EA4ZZ, while 5 gives
    // EA4ZZ/5 and the station's own EA4 gives EA4ZZ/EA4. An empty one falls back to /P.
    const Caso casos[] = {
        {"SI", "EA4", "EA4ZZ/EA4", "EA4ZZ/EA4"}, {"SI", "/P", "EA4ZZ/P", "/P/EA4ZZ"},
        {"SI", "", "EA4ZZ/P", "EA4ZZ/P"},        {"SI", "F", "F/EA4ZZ", "F/EA4ZZ"},
        {"SI", "5", "EA4ZZ/5", "EA4ZZ/5"},       {"NO", "EA4", "EA4ZZ/M", "EA4ZZ"},
    };
    // One QSO serves all the cases, because only the work tables are emptied in the loop.
    Qso(1, QStringLiteral("144"), QStringLiteral("F1AAA"), {{"IndicativoPropio", QStringLiteral("EA4ZZ/M")}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.portable) + " " + c.prefijo);
        VaciaListadosResumen(*libro);
        Ajusta(51, QString::fromLatin1(c.portable));
        Ajusta(52, QString::fromLatin1(c.prefijo));
        ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("144"), true, false));
        const auto filas = Filas(QStringLiteral("Listados"), {"IndicativoPropio"});
        // One QSO makes a full page, so row 0 is the QSO and row 39 is certain to be a filler; the
        // two take their callsign by different rules.
        ASSERT_EQ(filas.size(), 40);
        EXPECT_EQ(filas[0][0], QString::fromLatin1(c.lineaQso));
        EXPECT_EQ(filas[39][0], QString::fromLatin1(c.relleno));
    }
}

TEST_F(Listados, LaFilaDeResumenYLasColumnasCopiadas) {
    for (int slot = 50; slot <= 59; ++slot) Ajusta(slot, QStringLiteral("SI"));
    // The loop above has just put SI in slot 52 too, where it would be read as the portable
    // prefix. This line and the next must therefore follow the loop.
    Ajusta(52, QStringLiteral(""));
    Ajusta(55, QStringLiteral("NO"));
    Ajusta(60, QStringLiteral("Buen concurso"));
    // Values are given to the columns that the listing copies unchanged from the logbook; the
    // other two QSOs are there for their modes.
    Qso(1, QStringLiteral("144"), QStringLiteral("F1AAA"),
        {{"Modo", "SSB"}, {"Frecuencia", "144300"}, {"Potencia", "QRP"}, {"MultPais", "F"}, {"Barra", "/P"}});
    Qso(2, QStringLiteral("144"), QStringLiteral("F1BBB"), {{"Modo", "CW"}});
    Qso(3, QStringLiteral("144"), QStringLiteral("F1CCC"), {{"Modo", QVariant()}});
    ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("144"), true, true));

    // The first row is a QSO, hence the empty Seccion; the section text appears in the summary row
    // further down.
    EXPECT_EQ(
        Filas(QStringLiteral("Listados"), {"Frecuencia", "Potencia", "MultPais", "Barra", "EdicionConcurso",
                                           "FechaConcurso", "ModoConcurso", "Seccion"})
            .first(),
        (QStringList{"144300", "QRP", "F", "/P", "2026", "05-09-2026", "MIXTO", ""}));
    // The order of these names has to match the expected values below one by one, since the
    // comparison is by position.
    const QStringList columnas{
        "Concurso",   "Banda",     "FechaDesde",      "HoraDesde",    "FechaHasta",     "HoraHasta",
        "QthLocator", "Qth",       "EdicionConcurso", "ModoConcurso", "Seccion",        "MsgHojaResumen",
        "ModoCw",     "ModoRtty",  "ModoFonia",       "TipoEstacion", "Base",           "MonoOperador",
        "UnaBanda",   "TodaBanda", "MultiOperador",   "Untransmisor", "Multitransmisor"};
    // The X of the mode is under ModoCw: the last QSO has no mode and the one before it is CW, and
    // the SSB of the first does not mark ModoFonia. Among the category boxes, UnaBanda is the
    // empty one, as slot 55 is the one set to NO. Base holds a single blank, not an empty text.
    EXPECT_EQ(Filas(QStringLiteral("Resumen"), columnas).first(), (QStringList{"CONCURSO PRUEBA",
                                                                               "144",
                                                                               "05-09-2026",
                                                                               "14:00",
                                                                               "06-09-2026",
                                                                               "14:00",
                                                                               "IN80DO",
                                                                               "",
                                                                               "2026",
                                                                               "MIXTO",
                                                                               "BAJA POTENCIA (100 W)",
                                                                               "Buen concurso",
                                                                               "X",
                                                                               "",
                                                                               "",
                                                                               "Movil",
                                                                               " ",
                                                                               "X",
                                                                               "",
                                                                               "X",
                                                                               "X",
                                                                               "X",
                                                                               "X"}));

    VaciaListadosResumen(*libro);
    // The first three QSOs are still in the logbook, so the CW one is listed again; the PSK31
    // logged last takes the mark away from it. A mode that is neither CW nor RTTY goes under
    // ModoFonia.
    Qso(4, QStringLiteral("144"), QStringLiteral("F1DDD"), {{"Modo", "PSK31"}});
    ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("144"), true, true));
    EXPECT_EQ(Filas(QStringLiteral("Resumen"), {"ModoCw", "ModoRtty", "ModoFonia"}).first(),
              (QStringList{"", "", "X"}));
}

// Each column is copied with its own type, and only a text too long for the listing is shortened.
// The fill must succeed in that case and not fail on the width.
TEST_F(Listados, UnaColumnaDelLibroMasAnchaQueLaDelListadoSeCortaYLasDemasPasanTalCual) {
    // An older logbook whose Operador is wider than the listing's Text(50).
    libro->recreateField(QStringLiteral("LibroRidedir"), QStringLiteral("Operador"),
                         db::FieldDef::text(QStringLiteral("Operador"), 80), true);
    // 60 characters fit the widened logbook field of 80 but not the listing's 50, so the cut has
    // to happen in the fill.
    const QString largo = QString(60, QLatin1Char('O'));
    Qso(1, QStringLiteral("14"), QStringLiteral("EA1AA"),
        {{"Operador", largo},
         {"FechaQso", QDateTime(QDate(2026, 9, 5), QTime(14, 7))},
         {"KmDistancia", 12.5},
         {"Notas", QStringLiteral("ñandú")}});
    ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, false));
    EXPECT_EQ(
        Filas(QStringLiteral("Listados"), {"Operador", "FechaQso", "KmDistancia", "Notas", "Indicativo"})
            .first(),
        (QStringList{largo.left(50), "2026-09-05T14:07:00", "12.5", "ñandú", "EA1AA"}));
}

// The order is taken from the values as logged, not from the text the listing ends up showing.
TEST_F(Listados, ElOrdenPorLetrasSigueLoAnotadoYElOrdenPorNumero) {
    // The hyphen sorts before the digits, so the logged order is A-1, A-2, A1, B. Sorted by the
    // shown text, the two A1 would stand together ahead of A2.
    const struct {
        const char* literal;
        QVariant numero;
    } qsos[] = {{"A1", 30}, {"A-2", 5}, {"A-1", QVariant()}, {"B", 12}};
    for (int i = 0; i < 4; ++i)
        Qso(i + 1, QStringLiteral("14"), QStringLiteral("ON%1AA").arg(i + 1),
            {{"LiteralRecibido", QString::fromLatin1(qsos[i].literal)}, {"NumeralRecibido", qsos[i].numero}});
    s.Orden = OrdenListado::LiteralRecibido;
    ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, false));
    EXPECT_EQ(Filas(QStringLiteral("Listados"), {"NumeroQso", "LiteralRecibido"}).mid(0, 4),
              (QList<QStringList>{{"3", "A1"}, {"2", "A2"}, {"1", "A1"}, {"4", "B"}}));

    VaciaListadosResumen(*libro);
    s.Orden = OrdenListado::NumeralRecibido;
    ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("14"), true, false));
    // A null number comes first and the rest follow by value: 5, 12, 30. Compared as text, 5 would
    // come last.
    EXPECT_EQ(Filas(QStringLiteral("Listados"), {"NumeroQso"}).mid(0, 4),
              (QList<QStringList>{{"3"}, {"2"}, {"4"}, {"1"}}));
}

// The listing rows, the summary row and the page counter go together: when the commit fails, all
// three must be as they were before the call.
TEST_F(Listados, UnaEscrituraQueFallaNoDejaNadaAMedias) {
    for (int i = 1; i <= 3; ++i) Qso(i, QStringLiteral("144"), QStringLiteral("EA2A%1").arg(i));
    s.TotalPaginas = 1;
    // The failure is armed for the next commit only, so nothing may commit between this line and
    // the fill.
    db::testing::failNextCommit();
    EXPECT_THROW(RellenaListadosResumen(s, QStringLiteral("144"), true, true), db::DbError);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Resumen")), QStringLiteral("0"));
    // The counter starts at 1 and not 0 so that a reset would be noticed as well as an advance. If
    // it moved on a failed fill, a retry would leave a gap in the page numbers.
    EXPECT_EQ(s.TotalPaginas, 1);
}

// The emptying leaves the freed pages as they are, but only for itself: later
// deletions of the connection keep its own setting, also after a failure.
TEST_F(Listados, VaciarDejaElBorradoSeguroDeLaConexionComoEstaba) {
    for (int i = 1; i <= 3; ++i) Qso(i, QStringLiteral("144"), QStringLiteral("EA3A%1").arg(i));
    // Both values are tried, because with only one of them an emptying that always left that same
    // value behind would pass.
    for (const char* ajuste : {"0", "1"}) {
        SCOPED_TRACE(ajuste);
        libro->execute(QStringLiteral("PRAGMA secure_delete = ") + QLatin1String(ajuste));
        ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("144"), true, true));
        // First the successful path: both tables are empty and the connection's setting reads as
        // it did before.
        VaciaListadosResumen(*libro);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Resumen")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("PRAGMA secure_delete")), QLatin1String(ajuste));

        ASSERT_TRUE(RellenaListadosResumen(s, QStringLiteral("144"), true, true));
        db::testing::failNextCommit();
        // Now the failing path: the deletion is rolled back, so the 40 rows (3 QSOs and 37
        // fillers) are still there, and the setting must have been put back in spite of the
        // exception.
        EXPECT_THROW(concursos::VaciaListados(*libro), db::DbError);
        EXPECT_EQ(Valor(QStringLiteral("PRAGMA secure_delete")), QLatin1String(ajuste));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados")), QStringLiteral("40"));
        // The same call without the failure empties Listados alone; the summary row survives,
        // unlike with VaciaListadosResumen().
        concursos::VaciaListados(*libro);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Resumen")), QStringLiteral("1"));
        VaciaListadosResumen(*libro);
    }
}

// The fill in one statement and the row loop give the same rows, rowids and
// summary on every kind of value; a set with any row that SQL cannot give as
// the loop does (a serial stored as text, a fraction of a kilometre, a text
// cut inside a character pair, a tie in the order, distance scoring above
// 28 MHz) goes row by row.
TEST_F(Listados, UnaSentenciaYFilaAFilaEscribenLasMismasFilas) {
    using concursos::Relleno;
    const QString medianoche = QStringLiteral("2026-09-05T00:00:00");
    const QString largo = QStringLiteral("EA1ABCDEFGHIJKLMNOPQRSTU");          // 24, the field's size
    // This character lies outside the basic plane and takes two UTF-16 units. A length limit
    // counted in units can split it, while SQLite's substr counts whole characters, so the two
    // ways of cutting can differ.
    const QString clave = QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(17);  // 34 UTF-16 units
    struct Caso {
        const char* nombre;
        const char* concurso;
        QList<Campos> qsos;
        Relleno esperado;
        // Optional change to the settings for one case; left empty, it tests false and is skipped.
        std::function<void(concursos::SalidaConcurso&)> ajusta = {};
    };
    // Four QSOs that mix null, empty text and zero in the same columns, with negative numbers, a
    // serial beyond 32 bits, accented letters and a duplicate. They are inserted as 3, 1, 2, 4, so
    // a fill that kept the insertion order would show.
    const QList<Campos> variados{{{"NumeroQso", 3},
                                  {"Banda", "14"},
                                  {"Indicativo", largo},
                                  {"FechaQso", medianoche},
                                  {"LiteralRecibido", QString::fromUtf8("Ñ-ÁB-1")},
                                  {"NumeralRecibido", 7},
                                  {"NumeralEnviado", ""},
                                  {"PuntosRecibidos", 3},
                                  {"Multiplicador", 1},
                                  {"KmDistancia", 100.0},
                                  {"IndicativoPropio", ""}},
                                 {{"NumeroQso", 1},
                                  {"Banda", "21"},
                                  {"Indicativo", "DL1AA"},
                                  {"Modo", "CW"},
                                  {"LiteralRecibido", "-"},
                                  {"NumeralRecibido", -3},
                                  {"NumeralEnviado", 12345678901LL},
                                  {"PuntosRecibidos", QVariant()},
                                  {"Multiplicador", 0},
                                  {"IndicativoPropio", QString::fromUtf8("EA4ZZ/Ñ")}},
                                 {{"NumeroQso", 2},
                                  {"Banda", "14"},
                                  {"Indicativo", "G3AAA"},
                                  {"Modo", ""},
                                  {"LiteralRecibido", ""},
                                  {"NumeralRecibido", 0},
                                  {"NumeralEnviado", QVariant()},
                                  {"PuntosRecibidos", 2},
                                  {"PuntosEnviados", 4},
                                  {"Multiplicador", 2},
                                  {"Duplicado", "D"},
                                  {"KmDistancia", 50.0},
                                  {"Notas", QString::fromUtf8("ñandú")}},
                                 {{"NumeroQso", 4},
                                  {"Banda", "14"},
                                  {"Indicativo", "F5ZZ"},
                                  {"Modo", QVariant()},
                                  {"LiteralRecibido", QVariant()},
                                  {"NumeralRecibido", QVariant()},
                                  {"PuntosRecibidos", -2},
                                  {"Multiplicador", QVariant()},
                                  {"Duplicado", ""},
                                  {"FechaQso", QVariant()}}};
    // Returns a copy of the four QSOs with some fields of the second one replaced. Changing its
    // NumeroQso to 3, for example, makes it tie with the first.
    auto con = [&](const Campos& cambio) {
        QList<Campos> qsos = variados;
        for (const auto& [campo, valor] : cambio) qsos[1][campo] = valor;
        return qsos;
    };
    // The expected value is the way really taken when the single statement is asked for. The two
    // kilometre cases show the limit: with bands 14 and 21 the statement is still used, and one
    // QSO on 144 sends the whole set row by row.
    const Caso casos[] = {
        {"de todo", "CONCURSO PRUEBA", variados, Relleno::UnaSentencia},
        {"IOTA", "RSGB-IOTA", variados, Relleno::UnaSentencia},
        {"DIE", "CONCURSO DIE", variados, Relleno::UnaSentencia},
        {"sprint", "SPRINT DCE 1.0 OTOÑO", variados, Relleno::UnaSentencia},
        {"portable", "CONCURSO PRUEBA", variados, Relleno::UnaSentencia,
         [](auto& s) { s.Ajustes[51] = QStringLiteral("SI"), s.Ajustes[52] = QStringLiteral("EA4"); }},
        {"por letras", "CONCURSO PRUEBA", con({{"LiteralRecibido", "ñ-1"}}), Relleno::UnaSentencia,
         [](auto& s) { s.Orden = OrdenListado::LiteralRecibido; }},
        {"por número", "CONCURSO PRUEBA", variados, Relleno::UnaSentencia,
         [](auto& s) { s.Orden = OrdenListado::NumeralRecibido; }},
        {"kilómetros en HF", "CONCURSO PRUEBA", variados, Relleno::UnaSentencia,
         [](auto& s) { s.PuntuacionKm = QStringLiteral("KM"); }},
        {"kilómetros en 144", "CONCURSO PRUEBA", con({{"Banda", "144"}, {"KmDistancia", 300.0}}),
         Relleno::FilaAFila, [](auto& s) { s.PuntuacionKm = QStringLiteral("KM"); }},
        {"número como texto", "CONCURSO PRUEBA", con({{"NumeralRecibido", "12abc"}}), Relleno::FilaAFila},
        {"fracción de kilómetro", "CONCURSO PRUEBA", con({{"KmDistancia", 12.3}}), Relleno::FilaAFila},
        {"puntos con decimales", "CONCURSO PRUEBA", con({{"PuntosRecibidos", 2.5}}), Relleno::FilaAFila},
        {"literal cortado", "CONCURSO PRUEBA", con({{"LiteralRecibido", clave}}), Relleno::FilaAFila},
        {"mismo número", "CONCURSO PRUEBA", con({{"NumeroQso", 3}}), Relleno::FilaAFila},
    };
    // Every column of both tables, typed, with the rowid.
    auto tabla = [&](const QString& nombre) {
        QStringList columnas{QStringLiteral("rowid")};
        // SQLite's quote() writes each value as an SQL literal, so the number 7 and the text '7'
        // differ, as do NULL and ''. The columns are taken from the table definition, so a column
        // added later is compared too.
        for (const db::FieldDef& f : libro->tableDef(nombre).fields)
            columnas << QStringLiteral("quote(\"%1\")").arg(f.name);
        std::vector<std::string> filas;
        auto rs = libro->openRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columnas.join(u','), nombre),
            db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fila;
            for (int i = 0; i < columnas.size(); ++i) fila << rs->text(i);
            filas.push_back(fila.join(u'|').toStdString());
        }
        return filas;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        VaciaListadosResumen(*libro);
        Ajusta(1, QString::fromUtf8(c.concurso));
        for (const Campos& qso : c.qsos) {
            // Common fields first, then those of the case on top. A case that sets Modo to null
            // therefore logs a null and not SSB.
            Campos fila{{"Concurso", s.Ajuste(1)}, {"Edicion", s.Ajuste(2)}, {"Modo", "SSB"}};
            for (const auto& [campo, valor] : qso) fila[campo] = valor;
            QStringList nombres, marcas;
            QVariantList valores;
            for (const auto& [campo, valor] : fila)
                nombres << campo, marcas << QStringLiteral("?"), valores << valor;
            // The column list is built from the fields present, so one the case does not mention
            // is left out of the INSERT, while one set to a null QVariant is named and bound as
            // NULL.
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (%1) VALUES (%2)")
                               .arg(nombres.join(u','), marcas.join(u',')),
                           valores);
        }
        // A QSO of another edition stays out.
        Qso(9, QStringLiteral("7"), QStringLiteral("EA9ZZ"));
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET Edicion = 'OTRA' WHERE NumeroQso = 9"));
        // Everything a fill leaves behind that a caller can see, plus the way it was done, so that
        // two runs can be compared whole.
        struct Salida {
            std::vector<std::vector<std::string>> tablas;
            int paginas;
            QString categoria;
            Relleno hecho;
        };
        // Runs one fill from a fixed starting point. It works on a copy of s, so the page count,
        // the category and the case's own settings reach neither the second run nor the next case.
        auto rellena = [&](Relleno pedido) {
            VaciaListadosResumen(*libro);
            concursos::SalidaConcurso t = s;
            if (c.ajusta) c.ajusta(t);
            // Two pages already listed: the pages and rowids go on from them.
            t.TotalPaginas = 2;
            libro->execute(QStringLiteral("INSERT INTO Listados (Pagina, Linea) VALUES (1, 1), (2, 1)"));
            Salida salida{{}, 0, {}, Relleno::FilaAFila};
            // The way passed in is a request, and the last argument receives the one really used.
            // EXPECT is needed here because googletest's ASSERT macros return without a value,
            // which a lambda returning Salida does not allow.
            EXPECT_TRUE(RellenaListadosResumen(t, QStringLiteral("1"), false, true, pedido, &salida.hecho));
            salida.tablas = {tabla(QStringLiteral("Listados")), tabla(QStringLiteral("Resumen"))};
            salida.paginas = t.TotalPaginas;
            salida.categoria = t.CategoriaListado;
            return salida;
        };
        // The row loop is the reference. Both runs begin by emptying the tables and adding the
        // same two rows, so even the rowids have to agree.
        const Salida filaAFila = rellena(Relleno::FilaAFila);
        const Salida una = rellena(Relleno::UnaSentencia);
        EXPECT_EQ(filaAFila.hecho, Relleno::FilaAFila);
        EXPECT_EQ(una.hecho, c.esperado);
        EXPECT_EQ(una.tablas, filaAFila.tablas);
        EXPECT_EQ(una.paginas, filaAFila.paginas);
        EXPECT_EQ(una.categoria, filaAFila.categoria);
        // The 2 rows put in beforehand plus one page of 40. It also rules out two empty tables
        // passing as equal.
        EXPECT_EQ(filaAFila.tablas[0].size(), 42);
    }
}

}  // namespace prueba_listados

}  // namespace bv::salidatest
