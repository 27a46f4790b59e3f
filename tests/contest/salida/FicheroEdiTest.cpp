// EDI (REG1TEST) files of a contest from a real logbook: golden files of a
// 144/432 MHz log compared byte for byte, every file written read back by
// the independent reader, and the rules of the header, the records, the
// file names and the run over the bands.

#include <QDate>
#include <QDir>
#include <QFile>

#include "LectorEdi.h"
#include "PruebaSalida.h"
#include "contest/salida/FicheroEdi.h"
#include "support/TempFolder.h"
#include "contest/salida/FicherosSalida.h"

namespace bv::salidatest {

namespace prueba_ficheroedi {

using concursos::GeneraFicherosEdi;

// Bands offered to each run, in a fixed order that the kSlot constants follow: a band's setting
// number is its position here plus 9.
const QStringList kBandas{"1.8", "3.5", "7",  "10",  "14",  "18",   "21",
                          "24",  "28",  "50", "144", "432", "1296", "User1"};
// Setting numbers that switch a band on with SI or off with NO. "14" is at position 4, hence 13;
// "144" is at position 10, hence 19. Moving an entry of kBandas would break this match.
constexpr int kSlot144 = 19, kSlot432 = 20, kSlot50 = 18, kSlot1296 = 21, kSlot14 = 13;

// The opening of the run's report, ending in a blank line; the file names follow it, one per line.
// It is the whole report when bands are enabled but no file gets written.
QString CabeceraInforme(const concursos::SalidaConcurso& s) {
    return QStringLiteral("Se han generado los siguientes ficheros en formato EDI en la carpeta ") +
           concursos::CarpetaDeSalida(s) + QStringLiteral(".\r\n\r\n");
}

// Holds a contest with its settings and logbook, plus the files read back from the last runs.
// Tests fill the log, call Genera and then check the parsed files in leidos.
class Edi : public BaseSalida {
public:
    // The base set-up runs first because the settings below are changes on top of it. Setting 1 is
    // the contest name, 49 the section that ends up in PSect, and 60 the text expected back as
    // remarks.
    void SetUp() override {
        BaseSalida::SetUp();
        Ajusta(1, QStringLiteral("CONCURSO V-UHF"));
        Ajusta(49, QStringLiteral("SO"));
        Ajusta(60, QStringLiteral("73 y gracias"));
        // Points are claimed by distance: two QSOs of 120 and 80 km are expected to give 200,
        // although PuntosRecibidos is 1 in both.
        s.PuntuacionKm = QStringLiteral("KM");
    }

    QByteArray Lee(const QString& nombre) const {
        // Opened without the Text flag, so line endings reach the byte comparison exactly as they
        // were written. A file that cannot be opened gives an empty array.
        QFile f(carpeta.file(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs the driver and reads every file it names back.
    QString Genera() {
        const QString informe = GeneraFicherosEdi(s, kBandas);
        // The list has to be asked for after the run, since it names what that run wrote.
        for (const QString& f : concursos::FicherosDe(s)) {
            try {
                // A failed read is recorded against its file name and the loop goes on, so one bad
                // file does not hide the others.
                leidos[f] = LeeFicheroEdi(carpeta.file(f));
            } catch (const std::exception& e) {
                ADD_FAILURE() << f.toStdString() << ": " << e.what();
            }
        }
        return informe;
    }
    // A one-band log of 144 MHz with the given QSOs (points, km, multiplier).
    void Qsos144(const QList<std::tuple<int, QVariant, QVariant>>& qsos) {
        // The band is enabled here, so callers need no setting of their own.
        Ajusta(kSlot144, QStringLiteral("SI"));
        int n = 0;
        for (const auto& [puntos, km, mult] : qsos) {
            ++n;
            // The calls are EA1XYZ, EA2XYZ and so on, with locators IN71AA, IN72AA and so on. The
            // digit is n % 10, so up to ten QSOs fall in different squares; an eleventh would
            // repeat IN71.
            Qso(n, QStringLiteral("144"), QStringLiteral("EA%1XYZ").arg(n),
                {{"PuntosRecibidos", puntos},
                 {"KmDistancia", km},
                 {"Multiplicador", mult},
                 {"QraLocatorRecibido", QStringLiteral("IN7%1AA").arg(n % 10)},
                 {"Dxcc", "EA"}});
        }
    }

    // Parsed files by name. It is not cleared between runs: a later run replaces the entry of the
    // same name, and names from earlier runs stay.
    std::map<QString, FicheroEdiLeido> leidos;
};

// Reads the golden file from the source tree, so the result does not depend on the working
// directory. It also opens without the Text flag, to keep the bytes as stored.
QByteArray Fixture(const QString& nombre) {
    QFile f(QDir(test::sourceDir()).filePath(QStringLiteral("tests/fixtures/edi/") + nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Seven QSOs over two bands vary mode, call affixes, locator length, date and duplicate flag. The
// 144 file is also checked field by field; for the 432 one the byte comparison does that work.
TEST_F(Edi, UnLogDe144Y432ComoLosFicherosDeReferencia) {
    Ajusta(kSlot144, QStringLiteral("SI"));
    Ajusta(kSlot432, QStringLiteral("SI"));
    const QString b144 = QStringLiteral("144"), b432 = QStringLiteral("432");
    Qso(1, b144, "EA1AAA",
        {{"NumeralRecibido", 12},
         {"QraLocatorRecibido", "IN53UG"},
         {"KmDistancia", 400},
         {"Multiplicador", 1},
         {"Dxcc", "EA"},
         {"FechaQso", QDate(2026, 9, 5)}});
    Qso(2, b144, "F6XYZ",
        {{"Barra", "/P"},
         {"Modo", "CW"},
         {"RsEnviado", "599"},
         {"RsRecibido", "579"},
         {"NumeralRecibido", 45},
         {"QraLocatorRecibido", "JN18AA"},
         {"KmDistancia", 1050},
         {"Multiplicador", 1},
         {"Dxcc", "F"}});
    // Same call and band as QSO 1, flagged D. It must still appear as a record, which is why five
    // records go with a claim of four QSOs.
    Qso(3, b144, "EA1AAA",
        {{"Duplicado", "D"},
         {"NumeralRecibido", 13},
         {"QraLocatorRecibido", "IN53UG"},
         {"KmDistancia", 400},
         {"Multiplicador", 0},
         {"Dxcc", "EA"}});
    Qso(4, b144, "CT1ZZ",
        {{"Modo", "FM"},
         {"NumeralRecibido", 7},
         {"QraLocatorRecibido", "IN51QA"},
         {"KmDistancia", 480},
         {"Multiplicador", 1},
         {"Dxcc", "CT"},
         {"FechaQso", QDate(2026, 9, 6)},
         {"HoraQso", "09:05"}});
    // The affix ends in a slash, so it goes before the call: EA8/DL1ABC in the record. The
    // best-distance claim gives the bare DL1ABC instead. Its Dxcc is EA8, which makes it a new
    // country.
    Qso(5, b144, "DL1ABC",
        {{"Barra", "EA8/"},
         {"Modo", "USB"},
         {"NumeralRecibido", 101},
         {"QraLocatorRecibido", "IL18"},
         {"KmDistancia", 1750},
         {"Multiplicador", 1},
         {"Dxcc", "EA8"},
         {"FechaQso", QDate(2026, 9, 6)}});
    Qso(6, b432, "EA2BBB",
        {{"NumeralRecibido", 3},
         {"QraLocatorRecibido", "IN83FE"},
         {"KmDistancia", 300},
         {"Multiplicador", 1},
         {"Dxcc", "EA"}});
    Qso(7, b432, "EA3CCC",
        {{"Modo", "CW"},
         {"RsEnviado", "599"},
         {"RsRecibido", "599"},
         {"NumeralRecibido", 21},
         {"QraLocatorRecibido", "JN11CK"},
         {"KmDistancia", 350},
         {"Multiplicador", 0},
         {"Dxcc", "EA"},
         {"LiteralRecibido", "B-1"}});

    const QString informe = Genera();
    EXPECT_EQ(informe, CabeceraInforme(s) + QStringLiteral("EA4ZZ-144.edi\r\nEA4ZZ-432.edi\r\n"));
    for (const char* nombre : {"EA4ZZ-144.edi", "EA4ZZ-432.edi"}) {
        SCOPED_TRACE(nombre);
        const QByteArray escrito = Lee(QString::fromLatin1(nombre));
        // Not an EXPECT on the arrays, which would print both files in full; the written bytes are
        // kept as a copy outside the test's folder and the loop continues with the other band.
        if (escrito != Fixture(QString::fromLatin1(nombre))) {
            // Left in the temporary folder to compare.
            QFile copia(QDir::temp().filePath(QStringLiteral("edi-") + QString::fromLatin1(nombre)));
            if (copia.open(QIODevice::WriteOnly)) copia.write(escrito);
            ADD_FAILURE() << nombre << " differs; written: " << copia.fileName().toStdString();
        }
    }
    const FicheroEdiLeido& f144 = leidos[QStringLiteral("EA4ZZ-144.edi")];
    EXPECT_EQ(f144.Clave("TDate"), QStringLiteral("20260905;20260906"));
    EXPECT_EQ(f144.Clave("PBand"), QStringLiteral("144 MHz"));
    EXPECT_EQ(f144.Clave("CODXC"), QStringLiteral("DL1ABC;IL18;1750"));
    EXPECT_EQ(f144.Clave("CQSOs"), QStringLiteral("4;1"));
    // Fatal on a mismatch, because the lines below index records 2 and 4 directly.
    ASSERT_EQ(f144.registros.size(), 5);
    EXPECT_EQ(f144.registros[2][14], QStringLiteral("D"));
    EXPECT_EQ(f144.registros[4][2], QStringLiteral("EA8/DL1ABC"));
    EXPECT_EQ(f144.registros[4][3], QStringLiteral("1"));
    // New-country marks: the first EA, F, CT and EA8 of the band; the second EA is not.
    QStringList nuevos;
    // Record fields count from 0: 2 is the call, 3 the mode code, 13 the new-country mark and 14
    // the duplicate mark.
    for (const QStringList& r : f144.registros) nuevos << r[13];
    EXPECT_EQ(nuevos, (QStringList{"N", "N", "", "N", "N"}));
    // The work tables are left empty.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Listados")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Resumen")), QStringLiteral("0"));
}

// The claims against a count of the records: the valid QSOs, the sum of
// their points, the squares they reach; the total is the scoring's.
TEST_F(Edi, LosTotalesYElOdxDeLaCabecera) {
    // Each tuple is points, km and multiplier; the strings are the header values expected from
    // them.
    struct Caso {
        const char* nombre;
        QList<std::tuple<int, QVariant, QVariant>> qsos;
        const char *cqsos, *cqsop, *ctosc, *cwwls, *codxc;
    };
    // In the tie case 300 + 300 + 10 gives 610 points, and three multipliers make the total 1830.
    // Without multipliers 200 stays 200. With no distance at all, the best-distance claim has
    // empty call and locator and a 0.
    const Caso casos[] = {
        // Without multipliers M is 1 and the score is the band's points.
        {"sin multiplicadores", {{1, 120, 0}, {1, 80, 0}}, "2;1", "200", "200", "2;0;1", "EA1XYZ;IN71AA;120"},
        // Two at the greatest distance: the one stored first.
        {"empate", {{1, 300, 1}, {1, 300, 1}, {1, 10, 1}}, "3;1", "610", "1830", "3;0;1", "EA1XYZ;IN71AA;300"},
        {"sin distancia", {{1, 0, 1}, {1, 0, 1}}, "2;1", "0", "0", "2;0;1", ";;0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // QSO numbers restart at 1 in each case, and rows left from the previous one would enter
        // its totals.
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Qsos144(c.qsos);
        Genera();
        // Each case writes the same file name, so this entry is the one Genera has just replaced.
        const FicheroEdiLeido& f = leidos[QStringLiteral("EA4ZZ-144.edi")];
        EXPECT_EQ(f.Clave("CQSOs"), QString::fromLatin1(c.cqsos));
        EXPECT_EQ(f.Clave("CQSOP"), QString::fromLatin1(c.cqsop));
        EXPECT_EQ(f.Clave("CToSc"), QString::fromLatin1(c.ctosc));
        EXPECT_EQ(f.Clave("CWWLs"), QString::fromLatin1(c.cwwls));
        EXPECT_EQ(f.Clave("CODXC"), QString::fromLatin1(c.codxc));
        EXPECT_EQ(f.registros.size(), c.qsos.size());
        // The remarks are the text of setting 60 followed by one empty line.
        EXPECT_EQ(f.observaciones, (QStringList{"73 y gracias", ""}));
        // The header keeps the operator's accents, one byte each.
        EXPECT_EQ(f.Clave("RName"), QStringLiteral("José Pérez"));
    }
}

// A duplicate in the log: written and flagged, with no points, and left out
// of every claim; the claims agree with a count of the records.
TEST_F(Edi, UnDuplicadoSeMarcaYNoCuenta) {
    Ajusta(kSlot144, QStringLiteral("SI"));
    Ajusta(48, QStringLiteral("IN80"));
    const QString b = QStringLiteral("144");
    // The rows cover how the locator is chosen: a fuller one in the literal completes IN83 to
    // IN83FE, lower case becomes JN11CK, and "-" is written as empty. EA5DDD repeats square IN53
    // with another subsquare.
    const struct {
        const char *indicativo, *locator, *literal;
        int km;
        const char* duplicado;
    } qsos[] = {{"EA1AAA", "IN53UG", "", 400, ""},
                {"EA2BBB", "IN83", "IN83FE", 300, ""},
                {"EA1AAA", "IN53UG", "", 400, "D"},
                {"EA3CCC", "jn11ck", "", 350, ""},
                {"EA5DDD", "IN53AB", "", 380, ""},
                {"EA6EEE", "-", "", 0, ""}};
    int n = 0;
    for (const auto& q : qsos)
        Qso(++n, b, QString::fromLatin1(q.indicativo),
            {{"QraLocatorRecibido", q.locator},
             {"LiteralRecibido", q.literal},
             {"QraLocatorEnviado", "IN80DK"},
             {"KmDistancia", q.km},
             {"Multiplicador", 1},
             {"Duplicado", q.duplicado}});
    Genera();
    const FicheroEdiLeido& f = leidos[QStringLiteral("EA4ZZ-144.edi")];
    ASSERT_EQ(f.registros.size(), 6);
    // The totals are recounted from the written records alone, so the header is compared with what
    // the file really contains. Expected: 400 + 300 + 350 + 380 + 0 = 1430 points over five valid
    // QSOs.
    qint64 validos = 0, puntos = 0;
    QStringList cuadros, nuevos, locators;
    for (const QStringList& r : f.registros) {
        locators << r[9];
        // Field 12 is the new-square mark, unlike field 13, which marks countries. IN53, IN83 and
        // JN11 get an N; the duplicate, the second IN53 and the empty locator do not.
        nuevos << r[12];
        if (r[14] == QLatin1String("D")) {
            // The stored distance is 400 km, but a duplicate must be written with 0 points.
            EXPECT_EQ(r[10], QStringLiteral("0"));
            continue;
        }
        ++validos;
        puntos += r[10].toLongLong();
        // A square is the first four characters. The length test keeps the QSO without locator out
        // of the squares, though it still counts as valid.
        if (r[9].size() >= 4 && !cuadros.contains(r[9].left(4))) cuadros << r[9].left(4);
    }
    EXPECT_EQ(f.registros[2][14], QStringLiteral("D"));
    EXPECT_EQ(locators, (QStringList{"IN53UG", "IN83FE", "IN53UG", "JN11CK", "IN53AB", ""}));
    EXPECT_EQ(nuevos, (QStringList{"N", "N", "", "N", "", ""}));
    EXPECT_EQ(f.Clave("CQSOs"), QStringLiteral("%1;1").arg(validos));
    EXPECT_EQ(validos, 5);
    EXPECT_EQ(f.Clave("CQSOP"), QString::number(puntos));
    EXPECT_EQ(puntos, 1430);
    EXPECT_EQ(f.Clave("CWWLs"), QStringLiteral("%1;0;1").arg(cuadros.size()));
    EXPECT_EQ(cuadros.size(), 3);
    // The contest's square, to the subsquare the QSOs were sent from.
    EXPECT_EQ(f.Clave("PWWLo"), QStringLiteral("IN80DK"));
}

TEST_F(Edi, ElIndicativoDeLaEstacionSegunSuSituacion) {
    struct Caso {
        const char *fija, *portable, *prefijo, *movil, *pcall;
    };
    // Settings 50 to 53 in order, then the expected call. Neither fixed nor portable gives an
    // empty call. When portable, "P", "5" and "EA5" go after the call, while "F" goes before it.
    // With no prefix the suffix is /P, or /M when mobile.
    const Caso casos[] = {
        {"NO", "NO", "", "NO", ""},         {"SI", "NO", "", "NO", "EA4ZZ"},
        {"SI", "SI", "", "NO", "EA4ZZ/P"},  {"NO", "SI", "P", "NO", "EA4ZZ/P"},
        {"NO", "SI", "5", "NO", "EA4ZZ/5"}, {"NO", "SI", "EA5", "NO", "EA4ZZ/EA5"},
        {"NO", "SI", "F", "NO", "F/EA4ZZ"}, {"NO", "SI", "", "SI", "EA4ZZ/M"},
    };
    for (const Caso& c : casos) {
        Ajusta(50, QString::fromLatin1(c.fija));
        Ajusta(51, QString::fromLatin1(c.portable));
        Ajusta(52, QString::fromLatin1(c.prefijo));
        Ajusta(53, QString::fromLatin1(c.movil));
        EXPECT_EQ(concursos::IndicativoEdi(s), QString::fromLatin1(c.pcall))
            << c.fija << c.portable << c.prefijo << c.movil;
    }
}

TEST_F(Edi, ElNombreDelFicheroLlevaElIndicativoBaseYLaSeccionSegura) {
    s.IndicativoEstacionBase = QStringLiteral("EA4ZZ/P");
    Qsos144({{1, 100, 1}});
    Genera();
    // The file name drops the /P of the station's call, while RCall keeps it whole.
    ASSERT_EQ(concursos::FicherosDe(s), QStringList{"EA4ZZ-144.edi"});
    EXPECT_EQ(leidos[QStringLiteral("EA4ZZ-144.edi")].Clave("RCall"), QStringLiteral("EA4ZZ/P"));

    struct Caso {
        const char *seccion, *nombre;
    };
    // This contest puts the section before the call in the file name; the one of SetUp does not.
    // The setting and the stored QSO change together so that both go on naming the same contest.
    Ajusta(1, QStringLiteral("ALPE-ADRIA VHF"));
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = 'ALPE-ADRIA VHF'"));
    // Each slash and backslash becomes an underscore and the dots stay, so "../A/B\C" turns into
    // ".._A_B_C" and remains a single file name.
    for (const Caso& c : {Caso{"SOLP", "SOLP_EA4ZZ-144.edi"}, Caso{"../A/B\\C", ".._A_B_C_EA4ZZ-144.edi"}}) {
        SCOPED_TRACE(c.seccion);
        Ajusta(49, QString::fromLatin1(c.seccion));
        Genera();
        EXPECT_EQ(concursos::FicherosDe(s), QStringList{QString::fromLatin1(c.nombre)});
        EXPECT_TRUE(QFile::exists(carpeta.file(QString::fromLatin1(c.nombre))));
        // Only the file name is altered; PSect carries the section as it was typed.
        EXPECT_EQ(leidos[QString::fromLatin1(c.nombre)].Clave("PSect"), QString::fromLatin1(c.seccion));
    }
    EXPECT_FALSE(QDir(carpeta.path()).exists(QStringLiteral("A")));
}

TEST_F(Edi, LasBandasDelConcursoYLasQueNoTienenQsos) {
    // 50 enabled without QSOs, 1296 and 14 with QSOs; 432 has QSOs but is not enabled.
    Ajusta(kSlot50, QStringLiteral("SI"));
    Ajusta(kSlot1296, QStringLiteral("SI"));
    Ajusta(kSlot14, QStringLiteral("SI"));
    Qso(1, QStringLiteral("14"), QStringLiteral("G3AAA"),
        {{"KmDistancia", 1200}, {"QraLocatorRecibido", "IO91"}});
    Qso(2, QStringLiteral("1296"), QStringLiteral("EA4BBB"),
        {{"KmDistancia", 5}, {"QraLocatorRecibido", "IN80DP"}});
    Qso(3, QStringLiteral("432"), QStringLiteral("EA4CCC"), {{"KmDistancia", 7}});
    // 50 is left out for having no QSOs and 432 for not being enabled: a file needs both
    // conditions.
    EXPECT_EQ(Genera(), CabeceraInforme(s) + QStringLiteral("EA4ZZ-14.edi\r\nEA4ZZ-1296.edi\r\n"));
    // 14 still gets its file, but with an empty PBand; 1296 is named "1,3 GHz", with a decimal
    // comma.
    EXPECT_EQ(leidos[QStringLiteral("EA4ZZ-14.edi")].Clave("PBand"), QString());
    EXPECT_EQ(leidos[QStringLiteral("EA4ZZ-1296.edi")].Clave("PBand"), QStringLiteral("1,3 GHz"));
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("EA4ZZ-50.edi"))));

    Ajusta(kSlot1296, QStringLiteral("NO"));
    Ajusta(kSlot14, QStringLiteral("NO"));
    // Only 50 remains enabled and it has no QSOs, so the report is the bare opening and the list
    // of files from the previous run is gone.
    EXPECT_EQ(Genera(), CabeceraInforme(s));
    EXPECT_TRUE(concursos::FicherosDe(s).isEmpty());
    Ajusta(kSlot50, QStringLiteral("NO"));
    // With no band enabled the report is empty, without even its opening.
    EXPECT_EQ(Genera(), QString());
}

TEST_F(Edi, LaFechaDelConcursoYLosCodigosDeModo) {
    struct Modo {
        const char *modo, *codigo;
    };
    // The sidebands share the code of SSB. Modes outside the table's known ones, and an empty
    // mode, give 0.
    const Modo modos[] = {{"SSB", "1"},  {"CW", "2"},    {"AM", "5"},  {"FM", "6"},
                          {"RTTY", "7"}, {"SSTV", "8"},  {"ATV", "9"}, {"USB", "1"},
                          {"LSB", "1"},  {"PSK31", "0"}, {"FT8", "0"}, {"", "0"}};
    for (const Modo& m : modos)
        EXPECT_EQ(concursos::CodigoModoEdi(QString::fromLatin1(m.modo)), QString::fromLatin1(m.codigo))
            << m.modo;

    // Without usable contest dates the band's first and last QSO dates; a
    // QSO without country gets no new-country mark.
    Ajusta(5, QString());
    // Settings 5 and 7 are the contest dates; one is left empty and the other is text that is no
    // date, so both ways of being unusable are covered.
    Ajusta(7, QStringLiteral("no es fecha"));
    Ajusta(kSlot144, QStringLiteral("SI"));
    Qso(1, QStringLiteral("144"), QStringLiteral("EA1AAA"),
        {{"FechaQso", QDate(2026, 7, 4)}, {"KmDistancia", 1}});
    // A time stored without its zeros still gets the record's four digits.
    Qso(2, QStringLiteral("144"), QStringLiteral("EA1BBB"),
        {{"FechaQso", QDate(2026, 7, 3)}, {"KmDistancia", 1}, {"HoraQso", "9:5"}});
    Genera();
    const FicheroEdiLeido& f = leidos[QStringLiteral("EA4ZZ-144.edi")];
    // The QSO of 3 July is stored after the one of 4 July, so the range has to come from the dates
    // and not from the storing order.
    EXPECT_EQ(f.Clave("TDate"), QStringLiteral("20260703;20260704"));
    ASSERT_EQ(f.registros.size(), 2);
    EXPECT_EQ(f.registros[0][13], QString());
    EXPECT_EQ(f.registros[1][1], QStringLiteral("0905"));
}

// Asks the new-country check directly, without writing files. Number 1 is the first F on 144; 2
// and 3 come later on that band, and 4 is new again because it is on 432.
TEST_F(Edi, ElPrimeroDeSuPaisEnSuBanda) {
    Qso(1, QStringLiteral("144"), QStringLiteral("F1AAA"), {{"Dxcc", "F"}});
    Qso(2, QStringLiteral("144"), QStringLiteral("F1BBB"), {{"Dxcc", "F"}, {"Duplicado", "D"}});
    Qso(3, QStringLiteral("144"), QStringLiteral("F1CCC"), {{"Dxcc", "F"}});
    Qso(4, QStringLiteral("432"), QStringLiteral("F1DDD"), {{"Dxcc", "F"}});
    // Setting 2 is the edition, changed just while QSO 0 is stored and then put back. Being
    // numbered below 4 on the same band and country, that QSO would take the mark from it if
    // editions were mixed.
    Ajusta(2, QStringLiteral("2025"));
    Qso(0, QStringLiteral("432"), QStringLiteral("F1EEE"), {{"Dxcc", "F"}});  // another edition
    Ajusta(2, QStringLiteral("2026"));
    struct Caso {
        const char* banda;
        int numero;
        bool nuevo;
    };
    for (const Caso c :
         {Caso{"144", 1, true}, Caso{"144", 2, false}, Caso{"144", 3, false}, Caso{"432", 4, true}})
        EXPECT_EQ(
            concursos::CompruebaDxccNuevoEdi(s, QStringLiteral("F"), QString::fromLatin1(c.banda), c.numero),
            c.nuevo)
            << c.banda << " " << c.numero;
}

TEST_F(Edi, UnFicheroQueNoSePuedeEscribirSeDiceYNoSeNombra) {
    Qsos144({{1, 100, 1}});
    // A folder with the name of the output file makes opening it for writing fail, which forces
    // the error path.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("EA4ZZ-144.edi")));
    // The answer is queued before the run, because the message box appears inside Genera.
    script.answer(ui::Answer::Ok);
    EXPECT_EQ(Genera(), CabeceraInforme(s));
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_TRUE(script.texts().first().contains(QStringLiteral("EA4ZZ-144.edi")));
    // The unwritten file must not be listed; otherwise Genera would also have tried to read it
    // back.
    EXPECT_TRUE(concursos::FicherosDe(s).isEmpty());
}

}  // namespace prueba_ficheroedi

}  // namespace bv::salidatest
