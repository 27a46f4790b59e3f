// Cabrillo files of a contest from a real logbook and contests database:
// the header by tag and version, the claimed score, the QSO lines, and every
// file read back by the independent Cabrillo reader.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "LectorCabrillo.h"
#include "PruebaSalida.h"
#include "contest/salida/FicheroCabrillo.h"
#include "platform/files/ProgramFolder.h"

namespace bv::salidatest {

namespace prueba_ficherocabrillo {

using concursos::EscribeFicheroCabrillo;
using concursos::RellenaListadosResumen;
using concursos::VaciaListadosResumen;

class Cabrillo : public BaseSalida {
public:
    void SetUp() override {
        BaseSalida::SetUp();
        s.BaseConcursos = carpeta.file(QStringLiteral("Concurso.Mdb"));
        s.PaisEstacionBase = QStringLiteral("EA");
        Ajusta(0, QStringLiteral("7"));
        Ajusta(60, QStringLiteral("Gracias"));
    }
    // The contest's ResumenCabrillo row.
    void Ajustes(const Campos& campos) {
        auto base = db::Database::open(s.BaseConcursos);
        base->execute(QStringLiteral("DELETE FROM ResumenCabrillo"));
        auto rs = base->openRecordset(QStringLiteral("ResumenCabrillo"), db::RecordsetType::Table);
        rs->addNew();
        rs->setValue(QStringLiteral("NumeroOrden"), 7);
        for (const auto& [campo, valor] : campos) rs->setValue(campo, valor);
        rs->update();
    }
    // Fills the work tables for `banda` ("1": the whole log) and writes the file.
    FicheroCabrilloLeido Escribe(const QString& banda) {
        VaciaListadosResumen(*libro);
        s.FicherosGenerados = {};
        s.BandaListado = banda;
        s.ListasPorBanda = banda != QLatin1String("1");
        RellenaListadosResumen(s, banda, s.ListasPorBanda, true);
        EscribeFicheroCabrillo(s);
        const QStringList nombres = concursos::FicherosDe(s);
        if (nombres.isEmpty()) return {};
        QFile f(carpeta.file(nombres.first()));
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        try {
            return LeeFicheroCabrillo(bytes);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << bytes.toStdString();
            return {};
        }
    }
    // The file just written, byte for byte against tests/fixtures/cabrillo/`nombre`;
    // on a difference the file written is left in the temporary folder to compare.
    void ComoReferencia(const char* nombre) const {
        QFile referencia(QDir(test::sourceDir()).filePath(QStringLiteral("tests/fixtures/cabrillo/") +
                                                          QString::fromLatin1(nombre)));
        const QByteArray esperado = referencia.open(QIODevice::ReadOnly) ? referencia.readAll() : QByteArray();
        if (bytes == esperado) return;
        QFile escrito(QDir::temp().filePath(QStringLiteral("cabrillo-") + QString::fromLatin1(nombre)));
        if (escrito.open(QIODevice::WriteOnly)) escrito.write(bytes);
        ADD_FAILURE() << nombre << " differs; written: " << escrito.fileName().toStdString();
    }
    QString Cabecera(const FicheroCabrilloLeido& f, const char* tag) const {
        return f.Valores(QString::fromLatin1(tag)).join(QLatin1Char('|'));
    }
    QByteArray bytes;
};

TEST_F(Cabrillo, UnLogArrlDxCwEnVersion30ComoElDeReferencia) {
    Ajusta(1, QStringLiteral("ARRL-DX-CW"));
    Ajustes({{"Concurso", "CABRILLO 3.0"},
             {"Categoria", "SINGLE-OP"},
             {"Banda", "ALL"},
             {"Potencia", "LOW"},
             {"Modo", "CW"},
             {"Asistido", "NON-ASSISTED"},
             {"Estacion", "FIXED"},
             {"Tx", "ONE"},
             {"Time", "NO APLICABLE"},
             {"Overlay", "NO APLICABLE"},
             {"Email", "ea4zz@example.org"},
             {"Operators", "EA4ZZ"},
             {"OffTimeInicio1", "2026-03-01 0300"},
             {"OffTimeFinal1", "2026-03-01 0500"},
             {"RstEnv", true},
             {"LetrasEnv", true},
             {"RstRec", true},
             {"LetrasRec", true},
             {"MiIndicativo", 31},
             {"MiRst", 45},
             {"MisLetras", 49},
             {"SuIndicativo", 56},
             {"SuRst", 70},
             {"SusLetras", 74}});
    const Campos cw{{"Modo", "CW"},
                    {"RsEnviado", "599"},
                    {"RsRecibido", "599"},
                    {"LiteralEnviado", "100"},
                    {"Multiplicador", 1}};
    auto con = [&](Campos mas) {
        Campos c = cw;
        for (const auto& [k, v] : mas) c[k] = v;
        return c;
    };
    Qso(1, QStringLiteral("14"), QStringLiteral("K1AAA"),
        con({{"Frecuencia", "14025"}, {"LiteralRecibido", "MA"}}));
    Qso(2, QStringLiteral("7"), QStringLiteral("W2BBB"), con({{"Barra", "/4"}, {"LiteralRecibido", "NY"}}));
    Qso(3, QStringLiteral("14"), QStringLiteral("K1AAA"),
        con({{"Duplicado", "D"}, {"LiteralRecibido", "MA"}}));
    Qso(4, QStringLiteral("21"), QStringLiteral("KE7CC"),
        con({{"Frecuencia", "21030"}, {"LiteralRecibido", "AZ"}}));
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    QFile referencia(QDir(test::sourceDir()).filePath(QStringLiteral("tests/fixtures/cabrillo/EA4ZZ.LOG")));
    ASSERT_TRUE(referencia.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, referencia.readAll()) << bytes.toStdString();
    EXPECT_EQ(f.qsos.size(), 3);
}

// The rows a QSO line is hard on, over two pages of the listing: accents
// and a tab to fold, empty and Null fields, a callsign as long as its
// field, a serial stored as text, a portable call, an own call from another
// base, odd hours and frequencies, every kind of mode, a duplicate. The file
// is the one the writer wrote before its lines went straight to bytes.
TEST_F(Cabrillo, LasFilasDificilesComoElDeReferencia) {
    Ajusta(1, QStringLiteral("ARRL-DX-CW"));
    Ajustes({{"Concurso", "CABRILLO 3.0"},
             {"Categoria", "SINGLE-OP"},
             {"Email", QString::fromUtf8("pepé@example.org")},
             {"RstEnv", true},
             {"NumeralEnv", true},
             {"LetrasEnv", true},
             {"RstRec", true},
             {"NumeralRec", true},
             {"LetrasRec", true},
             {"MiIndicativo", 31},
             {"MiRst", 45},
             {"MiNumero", 49},
             {"MisLetras", 53},
             {"SuIndicativo", 60},
             {"SuRst", 74},
             {"SuNumero", 78},
             {"SusLetras", 82}});
    const QList<Campos> raras{
        {{"LiteralRecibido", QString::fromUtf8("ÑANDÚ-Ç")}, {"Modo", "CW"}, {"RsEnviado", "599"}},
        {{"LiteralEnviado", QStringLiteral("A\tB")}, {"Modo", "SSB"}, {"RsRecibido", ""}},
        {{"RsEnviado", QVariant()}, {"RsRecibido", QVariant()}, {"Modo", QVariant()}},
        {{"Barra", "P"}, {"Modo", "PSK31"}},
        {{"Base", "EA8"}, {"Modo", "RTTY"}, {"HoraQso", "23:59"}, {"Frecuencia", "14025.75"}},
        {{"Modo", "FM"}, {"Frecuencia", "28012,5"}, {"LiteralRecibido", "-"}, {"NumeralEnviado", 0}},
        {{"Modo", ""}, {"Duplicado", "D"}},
        {{"Modo", "USB"}, {"HoraQso", "00:00"}, {"LiteralRecibido", QString::fromUtf8("º²ª")}},
    };
    const QString largo = QStringLiteral("EA1ABCDEFGHIJKLMNOPQRSTU");  // 24, the field's size
    for (int n = 1; n <= 45; ++n) {
        Campos c = raras[n % raras.size()];
        c.try_emplace(QStringLiteral("NumeralEnviado"), n);
        c.try_emplace(QStringLiteral("NumeralRecibido"), 1000 - n);
        const char* const bandas[] = {"14", "7", "28", "1.8", "3.5"};
        Qso(n, QString::fromLatin1(bandas[n % 5]), n % 7 == 0 ? largo : QStringLiteral("K%1AA").arg(n), c);
    }
    // A serial as text, which only the engine itself stores.
    libro->execute(
        QStringLiteral("UPDATE LibroRidedir SET NumeralRecibido = '12abc' WHERE NumeroQso % 8 = 3"));
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    ComoReferencia("FILAS-DIFICILES.LOG");
    EXPECT_EQ(f.qsos.size(), 40);  // the five duplicates left out
}

TEST_F(Cabrillo, Version30PorBandaConLaCategoriaYLaPuntuacionDelCnfm) {
    Ajusta(1, QStringLiteral("CNFM"));
    Ajustes({{"Concurso", "CABRILLO 3.0"},
             {"Categoria", "SINGLE-OP"},
             {"Banda", "ALL"},
             {"Potencia", "HIGH"},
             {"Modo", "SSB"},
             {"Asistido", "no aplicable"},
             {"Estacion", "NO APLICABLE"},
             {"Tx", "ONE"},
             {"Time", "NO APLICABLE"},
             {"Overlay", "NO APLICABLE"},
             {"MiIndicativo", 31},
             {"SuIndicativo", 56},
             {"RstEnv", true},
             {"MiRst", 45},
             {"RstRec", true},
             {"SuRst", 70}});
    Qso(1, QStringLiteral("1296"), QStringLiteral("EA4BBB"), {{"PuntosRecibidos", 10}, {"Multiplicador", 1}});
    Qso(2, QStringLiteral("1296"), QStringLiteral("EA4CCC"),
        {{"PuntosRecibidos", 10}, {"Multiplicador", 1}, {"Modo", "BPSK63"}});
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1296"));
    EXPECT_EQ(concursos::FicherosDe(s), QStringList{"EA4ZZ-1296.LOG"});
    EXPECT_EQ(f.version, QStringLiteral("3.0"));
    EXPECT_EQ(Cabecera(f, "CATEGORY-BAND"), QStringLiteral("1.2G"));
    EXPECT_EQ(Cabecera(f, "CATEGORY-POWER"), QStringLiteral("HIGH"));
    EXPECT_EQ(Cabecera(f, "CATEGORY-OPERATOR"), QStringLiteral("SINGLE-OP"));
    EXPECT_EQ(Cabecera(f, "CATEGORY-TRANSMITTER"), QStringLiteral("ONE"));
    EXPECT_EQ(Cabecera(f, "CATEGORY-ASSISTED"), QString());
    EXPECT_EQ(Cabecera(f, "CATEGORY"), QString());
    EXPECT_EQ(Cabecera(f, "CLAIMED-SCORE"), QStringLiteral("200"));  // (10 + 10) x 2 x 5
    // Cabrillo is ASCII: the accents are folded.
    EXPECT_EQ(Cabecera(f, "CREATED-BY"), QStringLiteral("Brivante Version 4.00"));
    EXPECT_EQ(Cabecera(f, "NAME"), QStringLiteral("Jose Perez"));
    ASSERT_EQ(f.qsos.size(), 2);
    EXPECT_EQ(f.lineasQso[0].left(30), QStringLiteral("QSO:  1.2G PH 2026-09-05 1401 "));
    EXPECT_EQ(f.qsos[1][1], QStringLiteral("DG"));
    for (char c : bytes) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 32 && c < 127)) << int(c);
    ComoReferencia("EA4ZZ-1296.LOG");
}

TEST_F(Cabrillo, Version20UnaListaConLineaDeCategoriaYLasLineasQso) {
    s.IndicativoEstacionBase = QStringLiteral("EA8/EA4ZZ");
    Ajustes({{"Concurso", "CABRILLO 2.0"},
             {"Categoria", "SINGLE-OP"},
             {"Banda", "No aplicable"},
             {"Potencia", "LOW"},
             {"Modo", "CW"},
             {"MiIndicativo", 31},
             {"SuIndicativo", 56},
             {"RstEnv", true},
             {"MiRst", 45},
             {"RstRec", true},
             {"SuRst", 70},
             {"NumeralRec", true},
             {"SuNumero", 74}});
    Qso(1, QStringLiteral("14"), QStringLiteral("K1AAA"),
        {{"Modo", "CW"}, {"Frecuencia", "14025"}, {"PuntosRecibidos", 10}, {"NumeralRecibido", 5}});
    Qso(2, QStringLiteral("14"), QStringLiteral("K1BBB"), {{"Modo", "CW"}, {"PuntosRecibidos", 25}});
    Qso(3, QStringLiteral("14"), QStringLiteral("K1AAA"), {{"Modo", "CW"}, {"Duplicado", "D"}});
    Qso(4, QStringLiteral("24"), QStringLiteral("K1CCC"),
        {{"Modo", "USB"}, {"Frecuencia", "24950"}, {"Base", "P/"}});
    Qso(5, QStringLiteral("21"), QStringLiteral("K1DDD"), {{"Modo", "PSK31"}});
    Qso(6, QStringLiteral("21"), QStringLiteral("K1EEE"), {{"Modo", "FT8"}, {"PuntosRecibidos", 0}});
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    EXPECT_EQ(concursos::FicherosDe(s), QStringList{"EA4ZZ.LOG"});
    EXPECT_EQ(f.version, QStringLiteral("2.0"));
    EXPECT_EQ(Cabecera(f, "CALLSIGN"), QStringLiteral("EA8/EA4ZZ"));
    EXPECT_EQ(Cabecera(f, "CATEGORY"), QStringLiteral("SINGLE-OP LOW CW"));
    EXPECT_EQ(Cabecera(f, "CLAIMED-SCORE"), QStringLiteral("37"));
    EXPECT_EQ(Cabecera(f, "ADDRESS"), QStringLiteral("Calle Mayor 1|28001 Madrid (MADRID)|SPAIN"));
    EXPECT_EQ(Cabecera(f, "SOAPBOX"), QStringLiteral("Gracias"));
    ASSERT_EQ(f.qsos.size(), 5);
    EXPECT_EQ(f.lineasQso[0].left(14), QStringLiteral("QSO: 14025 CW "));
    EXPECT_EQ(f.lineasQso[1].left(14), QStringLiteral("QSO: 14000 CW "));
    EXPECT_EQ(f.lineasQso[2].left(14), QStringLiteral("QSO: 24000 PH "));
    EXPECT_EQ(f.qsos[2][4], QStringLiteral("EA8/EA4ZZ/P"));
    EXPECT_EQ(f.qsos[3][1], QStringLiteral("PS"));
    // 2.0 has no code for other data modes but RTTY's.
    EXPECT_EQ(f.qsos[4][1], QStringLiteral("RY"));
    // The received serial is the last word: padded to four characters.
    EXPECT_TRUE(f.lineasQso[0].endsWith(QStringLiteral(" 005 "))) << f.lineasQso[0].toStdString();
}

TEST_F(Cabrillo, LaPuntuacionReclamada) {
    struct Caso {
        const char* nombre;
        QVariant multi1, multi2;
        const char* total;
        const char* ventana;
    };
    const Caso casos[] = {{"CONCURSO PRUEBA", QVariant(), QVariant(), "35", ""},
                          {"CONCURSO PRUEBA", 2, 3, "175", ""},
                          {"VOLTA-RTTY", 2, 3, "999", "999"},
                          {"VOLTA-RTTY", 2, 3, "175", "no es numero"}};
    Ajustes({{"Concurso", "CABRILLO 2.0"}, {"MiIndicativo", 31}, {"SuIndicativo", 56}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + c.total);
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Ajusta(1, QString::fromLatin1(c.nombre));
        s.TotalVentana = QString::fromLatin1(c.ventana);
        Qso(1, QStringLiteral("14"), QStringLiteral("G3AAA"),
            {{"PuntosRecibidos", 10}, {"Multiplicador", c.multi1}});
        Qso(2, QStringLiteral("21"), QStringLiteral("G3BBB"),
            {{"PuntosRecibidos", 25}, {"Multiplicador", c.multi2}});
        VaciaListadosResumen(*libro);
        s.ListasPorBanda = false;
        s.FicherosGenerados = {};
        RellenaListadosResumen(s, QStringLiteral("14"), true, true);
        RellenaListadosResumen(s, QStringLiteral("21"), true, true);
        libro->execute(QStringLiteral("DELETE FROM Listados"));
        RellenaListadosResumen(s, QStringLiteral("1"), false, false);
        EscribeFicheroCabrillo(s);
        const FicheroCabrilloLeido f = LeeFicheroCabrillo(carpeta.file(QStringLiteral("EA4ZZ.LOG")));
        EXPECT_EQ(Cabecera(f, "CLAIMED-SCORE"), QString::fromLatin1(c.total));
    }
    // Without a settings row and without points: version 2.0, a score of 0
    // (a contest whose layout puts the own call at 31 without settings).
    Ajusta(1, QStringLiteral("CQ-WW-RTTY"));
    db::Database::open(s.BaseConcursos)->execute(QStringLiteral("DELETE FROM ResumenCabrillo"));
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET PuntosRecibidos = NULL, Concurso = 'CQ-WW-RTTY'"));
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    EXPECT_EQ(f.version, QStringLiteral("2.0"));
    EXPECT_EQ(Cabecera(f, "CLAIMED-SCORE"), QStringLiteral("0"));
    EXPECT_EQ(Cabecera(f, "CATEGORY"), QStringLiteral("   "));
    ComoReferencia("SIN-AJUSTES.LOG");
}

TEST_F(Cabrillo, LasLineasDeLocalizacionYLasPausas) {
    struct Caso {
        const char *tag, *concurso, *version, *localizacion, *valor;
    };
    const Caso casos[] = {
        {"CABRILLO 3.0", "REF-CW", "3.0", "LOCATION", "DX"},
        {"CABRILLO 2.0", "REF-CW", "2.0", "REF-SETION", "DX"},
        {"CABRILLO 3.0", "ARRL-DX-CW", "3.0", "LOCATION", "DX"},
        {"CABRILLO 2.0", "ARRL-DX-CW (W/VE)", "2.0", "ARRL-SECTION", "DX"},
        {"CABRILLO 3.0", "CQ-WW-RTTY", "3.0", "LOCATION", "EU"},
    };
    Qso(1, QStringLiteral("14"), QStringLiteral("K1AAA"), {{"LiteralEnviado", "EU"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.concurso);
        Ajusta(1, QString::fromLatin1(c.concurso));
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = ?"), {s.Ajuste(1)});
        Ajustes({{"Concurso", QString::fromLatin1(c.tag)},
                 {"Categoria", "SINGLE-OP-ASSISTED"},
                 {"OffTimeInicio1", "2026-09-05 1500"},
                 {"OffTimeFinal1", "2026-09-05 1600"},
                 {"OffTimeInicio3", "2026-09-05 2000"},
                 {"OffTimeFinal3", "2026-09-05 2100"},
                 {"MiIndicativo", 31},
                 {"SuIndicativo", 56}});
        const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
        EXPECT_EQ(f.version, QString::fromLatin1(c.version));
        ASSERT_GE(f.cabecera.size(), 2);
        EXPECT_EQ(f.cabecera[0].first, QString::fromLatin1(c.localizacion));
        EXPECT_EQ(f.cabecera[0].second, QString::fromLatin1(c.valor));
        EXPECT_EQ(f.cabecera[1].first, QStringLiteral("CONTEST"));
        EXPECT_EQ(Cabecera(f, "OFFTIME"),
                  QStringLiteral("2026-09-05 1500 2026-09-05 1600|2026-09-05 2000 2026-09-05 2100"));
    }
}

TEST_F(Cabrillo, UnLogRefMonooperadorEnCadaVersion) {
    Ajusta(1, QStringLiteral("REF-CW"));
    const Campos cw{{"Modo", "CW"}, {"RsEnviado", "599"}, {"RsRecibido", "599"}, {"NumeralEnviado", 1}};
    Qso(1, QStringLiteral("14"), QStringLiteral("F5AAA"), cw);
    Qso(2, QStringLiteral("7"), QStringLiteral("F6BBB"), cw);
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET NumeralEnviado = NumeroQso, NumeralRecibido = 40 + "
                                  "NumeroQso, Concurso = 'REF-CW'"));
    for (const char* version : {"3.0", "2.0"}) {
        SCOPED_TRACE(version);
        Ajustes({{"Concurso", QStringLiteral("CABRILLO ") + QString::fromLatin1(version)},
                 {"Categoria", "SINGLE-OP"},
                 {"Banda", "ALL"},
                 {"Potencia", "LOW"},
                 {"Modo", "CW"},
                 {"Asistido", "NON-ASSISTED"},
                 {"Estacion", "NO APLICABLE"},
                 {"Tx", "ONE"},
                 {"Time", "NO APLICABLE"},
                 {"Overlay", "NO APLICABLE"},
                 {"Email", "ea4zz@example.org"},
                 {"Operators", "EA4ZZ"},
                 {"RstEnv", true},
                 {"NumeralEnv", true},
                 {"RstRec", true},
                 {"NumeralRec", true},
                 {"MiIndicativo", 31},
                 {"MiRst", 45},
                 {"MiNumero", 49},
                 {"SuIndicativo", 56},
                 {"SuRst", 70},
                 {"SuNumero", 74}});
        const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
        EXPECT_EQ(f.version, QString::fromLatin1(version));
        ComoReferencia(version[0] == '3' ? "REF-30.LOG" : "REF-20.LOG");
    }
}

TEST_F(Cabrillo, UnLogOtroEnVersion20ConLasColumnasConfiguradas) {
    Ajusta(1, QStringLiteral("EA-QRP"));
    Qso(1, QStringLiteral("7"), QStringLiteral("EA1AAA"),
        {{"Modo", "LSB"}, {"Frecuencia", "7085"}, {"RsEnviado", "59"}, {"RsRecibido", "57"},
         {"NumeralEnviado", 1}, {"NumeralRecibido", 12}, {"LiteralRecibido", "LU"}, {"Multiplicador", 1}});
    Qso(2, QStringLiteral("3.5"), QStringLiteral("EA7BBB"),
        {{"Modo", "LSB"}, {"RsEnviado", "59"}, {"RsRecibido", "59"}, {"NumeralEnviado", 2},
         {"NumeralRecibido", 3}, {"LiteralRecibido", "SE"}, {"Multiplicador", 1}});
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = 'EA-QRP'"));
    Ajustes({{"Concurso", "OTRO"},
             {"Categoria", "SINGLE-OP"},
             {"Banda", "ALL"},
             {"Potencia", "QRP"},
             {"Modo", "SSB"},
             {"Email", "ea4zz@example.org"},
             {"Operators", "EA4ZZ"},
             {"RstEnv", true},
             {"NumeralEnv", true},
             {"RstRec", true},
             {"NumeralRec", true},
             {"LetrasRec", true},
             {"MiIndicativo", 31},
             {"MiRst", 45},
             {"MiNumero", 48},
             {"SuIndicativo", 56},
             {"SuRst", 70},
             {"SuNumero", 73},
             {"SusLetras", 78}});
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    EXPECT_EQ(f.version, QStringLiteral("2.0"));
    ComoReferencia("OTRO-20.LOG");
}

// Serials that outgrow the places of the layout push the items after them
// right, one blank apart, and only as far as they must; those that fit stay
// in their columns.
TEST_F(Cabrillo, LasSeriesLargasNoSeJuntanConLoQueSigue) {
    Ajusta(1, QStringLiteral("EA-RTTY"));
    const struct {
        int serie;
        const char* trabajado;
        int columnaTrabajado, columnaRstRecibido, columnaSerieRecibida;
    } casos[] = {{1, "K0A", 54, 65, 69},
                 {999, "K0B", 54, 65, 69},
                 {10000, "K0C", 55, 65, 69},
                 {123456, "EA8/K0DDD/P", 56, 68, 72}};
    int n = 0;
    for (const auto& c : casos) {
        ++n;
        Qso(n, QStringLiteral("14"), QString::fromLatin1(c.trabajado),
            {{"Modo", "RTTY"}, {"RsEnviado", "599"}, {"RsRecibido", "599"}, {"NumeralEnviado", c.serie},
             {"NumeralRecibido", c.serie}});
    }
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = 'EA-RTTY'"));
    Ajustes({{"Concurso", "OTRO"},
             {"Categoria", "SINGLE-OP"},
             {"RstEnv", true},
             {"NumeralEnv", true},
             {"RstRec", true},
             {"NumeralRec", true},
             {"MiIndicativo", 31},
             {"MiRst", 45},
             {"MiNumero", 49},
             {"SuIndicativo", 54},
             {"SuRst", 65},
             {"SuNumero", 69}});
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    ASSERT_EQ(f.qsos.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& c = casos[i];
        const QString serie = QString::number(c.serie).rightJustified(3, QLatin1Char('0'));
        const QString trabajado = QString::fromLatin1(c.trabajado);
        const QString& l = f.lineasQso[i];
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(f.qsos[i].mid(4), (QStringList{"EA4ZZ", "599", serie, trabajado, "599", serie}));
        EXPECT_EQ(l.mid(44, 4), QStringLiteral("599 "));
        EXPECT_EQ(l.mid(48, serie.size()), serie);
        EXPECT_EQ(l.mid(c.columnaTrabajado - 1, trabajado.size()), trabajado);
        EXPECT_EQ(l.mid(c.columnaTrabajado - 2, 1), QStringLiteral(" "));
        EXPECT_EQ(l.mid(c.columnaRstRecibido - 1, 4), QStringLiteral("599 "));
        EXPECT_EQ(l.mid(c.columnaSerieRecibida - 1), serie + QString(qMax<qsizetype>(0, 4 - serie.size()), u' '));
    }
}

TEST_F(Cabrillo, ElTransmisorDelCqWwRttyYElFinalDelCqSaSsb) {
    Ajusta(1, QStringLiteral("CQ-WW-RTTY"));
    Qso(1, QStringLiteral("14"), QStringLiteral("K1AAA"),
        {{"Modo", "RTTY"}, {"RsEnviado", "59914"}, {"RsRecibido", "59905"}, {"LiteralRecibido", "MA"}});
    Ajustes({{"Concurso", "CQ-WW-RTTY"}, {"Tx", "TWO"}});
    FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    ASSERT_EQ(f.lineasQso.size(), 1);
    EXPECT_EQ(f.lineasQso[0].mid(80, 1), QStringLiteral("2"));
    EXPECT_EQ(f.lineasQso[0].mid(73, 5), QStringLiteral("05 MA"));
    ComoReferencia("CQ-WW-RTTY-TWO.LOG");

    Ajustes({{"Concurso", "OTRO"}, {"Tx", "TWO"}, {"MiIndicativo", 31}, {"SuIndicativo", 56}});
    f = Escribe(QStringLiteral("1"));
    ASSERT_EQ(f.lineasQso.size(), 1);
    EXPECT_LT(f.lineasQso[0].size(), 81);

    Ajusta(1, QStringLiteral("CQ SA SSB"));
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = 'CQ SA SSB'"));
    Ajustes({{"Concurso", "CABRILLO 2.0"},
             {"MiIndicativo", 31},
             {"SuIndicativo", 56},
             {"LocatorRec", -1},
             {"SuLocator", 70}});
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET QraLocatorRecibido = 'FN42'"));
    f = Escribe(QStringLiteral("1"));
    ASSERT_EQ(f.lineasQso.size(), 1);
    EXPECT_TRUE(f.lineasQso[0].endsWith(QStringLiteral("FN42   0"))) << f.lineasQso[0].toStdString();
}

// The 1-based columns where the fields of a public QSO template start: each
// run of characters other than blanks after "QSO:" is one field.
QList<int> ColumnasPlantilla(const char* plantilla) {
    QList<int> columnas;
    const QByteArray p(plantilla);
    for (int i = 0; i < p.size(); ++i)
        if (p[i] != ' ' && (i == 0 || p[i - 1] == ' ')) columnas << i + 1;
    return columnas;
}

// Every layout of the contest types, read by columns as well as by words:
// each field of a QSO line starts where its contest's template starts it.
TEST_F(Cabrillo, CadaDisposicionEnLasColumnasDeSuPlantilla) {
    const char* const universal =
        "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ****** n";
    const struct Caso {
        const char *tag, *concurso, *plantilla;
        Campos campos;
        QStringList intercambio;  // the words after the own call
    } casos[] = {
        {"ARRL-DX-CW", "ARRL-DX-CW", universal,
         {{"RsEnviado", "599"}, {"RsRecibido", "579"}, {"LiteralEnviado", "100"}, {"LiteralRecibido", "MA"}},
         {"599", "100", "K1ABC", "579", "MA", "0"}},
        {"CQ-WW-CW", "CQ-WW-CW", universal,
         {{"RsEnviado", "59914"}, {"RsRecibido", "59905"}}, {"599", "14", "K1ABC", "599", "05"}},
        {"CQ-WPX-CW", "CQ-WPX-CW", universal,
         {{"RsEnviado", "599"}, {"RsRecibido", "599"}, {"NumeralEnviado", 7}, {"NumeralRecibido", 1234}},
         {"599", "007", "K1ABC", "599", "1234", "0"}},
        {"NEQP", "NEQP", universal,
         {{"RsEnviado", "59"}, {"RsRecibido", "59"}, {"LiteralEnviado", "DX"}, {"LiteralRecibido", "MIDME"}},
         {"59", "DX", "K1ABC", "59", "MIDME", "0"}},
        {"TARA-RTTY", "TARA-RTTY", universal,
         {{"RsEnviado", "599"}, {"RsRecibido", "599"}, {"NumeralEnviado", 12}, {"LiteralRecibido", "BOB"}},
         {"599", "012", "K1ABC", "599", "BOB", "0"}},
        {"CQ-WW-RTTY", "CQ-WW-RTTY",
         "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ** *** ************* nnn ** *** n",
         {{"RsEnviado", "59914"}, {"RsRecibido", "59905"}, {"LiteralEnviado", "DX"}, {"LiteralRecibido", "MA"}},
         {"599", "14", "DX", "K1ABC", "599", "05", "MA", "0"}},
        {"NAQP-CW", "NAQP-CW",
         "QSO: ***** ** yyyy-mm-dd nnnn ************* ********** *** ************* ********** *** n",
         {{"LiteralEnviado", "PEPE-DX"}, {"LiteralRecibido", "BARBARA-CA"}},
         {"PEPE", "DX", "K1ABC", "BARBARA", "CA", "0"}},
        {"NA-SPRINT-CW", "NA-SPRINT-CW",
         "QSO: ***** ** yyyy-mm-dd nnnn ************* nnnn ********** *** ************* nnnn ********** *** n",
         {{"NumeralEnviado", 3}, {"NumeralRecibido", 41}, {"LiteralEnviado", "PEPE-DX"},
          {"LiteralRecibido", "TOM-ON"}},
         {"003", "PEPE", "DX", "K1ABC", "041", "TOM", "ON", "0"}},
        {"BARTG-RTTY", "BARTG-RTTY",
         "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn nnnn nnnn ************* nnn nnnn nnnn",
         {{"RsEnviado", "599"}, {"RsRecibido", "599"}, {"NumeralEnviado", 5}, {"NumeralRecibido", 88},
          {"LiteralEnviado", "1401"}, {"LiteralRecibido", "1359"}},
         {"599", "005", "1401", "K1ABC", "599", "088", "1359"}},
        {"STEW-PERRY", "STEW-PERRY",
         "QSO: ***** ** yyyy-mm-dd nnnn ************* **** ************* ****",
         {{"QraLocatorEnviado", "IN80DK"}, {"QraLocatorRecibido", "FN42AB"}}, {"IN80", "K1ABC", "FN42"}},
        {"OTRO", "ANARTS-RTTY",
         "QSO: ***** ** yyyy-mm-dd nnnn ************* nnn nn nnnn ************* nnn nn nnnn",
         {{"RsEnviado", "599"}, {"RsRecibido", "579"}, {"LiteralEnviado", "141401"}, {"LiteralRecibido", "05-1359"}},
         {"599", "14", "1401", "K1ABC", "579", "05", "1359"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag + std::string(" ") + c.concurso);
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Ajusta(1, QString::fromLatin1(c.concurso));
        Campos campos = c.campos;
        campos["Modo"] = QStringLiteral("CW");
        campos["Frecuencia"] = QStringLiteral("14025");
        Qso(++n, QStringLiteral("14"), QStringLiteral("K1ABC"), campos);
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = ?"), {s.Ajuste(1)});
        Ajustes({{"Concurso", QString::fromLatin1(c.tag)}, {"Categoria", "SINGLE-OP"}});
        const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
        ASSERT_EQ(f.qsos.size(), 1);
        const QString& linea = f.lineasQso[0];
        SCOPED_TRACE(linea.toStdString());
        EXPECT_EQ(f.qsos[0].mid(5), c.intercambio);
        // The columns where the words of the line start.
        QList<int> columnas;
        for (int i = 0; i < linea.size(); ++i)
            if (linea[i] != u' ' && (i == 0 || linea[i - 1] == u' ')) columnas << i + 1;
        const QList<int> plantilla = ColumnasPlantilla(c.plantilla);
        ASSERT_LE(columnas.size(), plantilla.size());
        EXPECT_EQ(columnas, plantilla.mid(0, columnas.size()));
    }
}

// The fields only some layouts print (the locators, the points, the
// country) still reach them on every line, the first and the later ones.
TEST_F(Cabrillo, LosCamposDeAlgunasDisposicionesEnCadaLinea) {
    const struct Caso {
        const char* concurso;
        Campos ajustes, campos;
        QStringList intercambio;  // the words after the own call
    } casos[] = {
        {"ARRL-DX-CW",
         {{"LocatorEnv", true}, {"LocatorRec", true}, {"MiLocator", 45}, {"SuIndicativo", 52}, {"SuLocator", 66}},
         {{"QraLocatorEnviado", "IN80DK"}, {"QraLocatorRecibido", "FN42AB"}},
         {"IN80DK", "K1ABC", "FN42AB"}},
        {"070 CLUB PSKFEST", {{"LetrasRec", true}, {"SuIndicativo", 56}, {"SusLetras", 70}}, {{"Dxcc", "K"}},
         {"K1ABC", "K"}},
        // Reports and literals each way where the settings print them.
        {"ARRL-DX-CW",
         {{"RstEnv", true}, {"LetrasEnv", true}, {"RstRec", true}, {"LetrasRec", true}, {"MiRst", 45},
          {"MisLetras", 49}, {"SuIndicativo", 56}, {"SuRst", 70}, {"SusLetras", 74}},
         {{"RsEnviado", "599"}, {"LiteralEnviado", "MA"}, {"RsRecibido", "579"}, {"LiteralRecibido", "NY"},
          {"NumeralEnviado", 4}, {"NumeralRecibido", 9}},
         {"599", "MA", "K1ABC", "579", "NY"}},
        // With no serial column, the serials go in the literals' place.
        {"ARRL-DX-CW",
         {{"LetrasEnv", true}, {"LetrasRec", true}, {"MisLetras", 45}, {"SuIndicativo", 52}, {"SusLetras", 66}},
         {{"NumeralEnviado", 7}, {"NumeralRecibido", 12}, {"RsEnviado", "599"}},
         {"007", "K1ABC", "012"}},
        {"SPRINT DCE 1.0",
         {},
         {{"RsEnviado", "599"}, {"RsRecibido", "579"}, {"PuntosEnviados", 3}, {"PuntosRecibidos", 5}},
         {"599", "-", "03", "K1ABC", "579", "-", "05"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.concurso);
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Ajusta(1, QString::fromLatin1(c.concurso));
        Campos campos = c.campos;
        campos["Modo"] = QStringLiteral("CW");
        for (int q = 0; q < 2; ++q) Qso(++n, QStringLiteral("14"), QStringLiteral("K1ABC"), campos);
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = ?"), {s.Ajuste(1)});
        Campos ajustes = c.ajustes;
        ajustes["Concurso"] = QStringLiteral("CABRILLO 3.0");
        ajustes["MiIndicativo"] = 31;
        Ajustes(ajustes);
        const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
        ASSERT_EQ(f.qsos.size(), 2);
        for (const QStringList& qso : f.qsos) EXPECT_EQ(qso.mid(5), c.intercambio);
    }
}

// A logger nobody here wrote reads our HF log by its columns: tlf converts
// the Cabrillo file into its own log with the format of the CQ WPX, and
// every QSO keeps its callsign and its received serial. Skipped where tlf
// (or the terminal it needs, from `script`) is not installed.
TEST_F(Cabrillo, TlfLeeElLogHfQsoAQso) {
    const QString tlf = QStandardPaths::findExecutable(QStringLiteral("tlf"));
    const QString terminal = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (tlf.isEmpty() || terminal.isEmpty()) GTEST_SKIP() << "tlf or script is not installed";
    Ajusta(1, QStringLiteral("CQ-WPX-CW"));
    const char* const bandas[] = {"3.5", "7", "14", "21", "28"};
    const char* const frecuencias[] = {"3525", "7025", "14025", "21025", "28025"};
    QStringList esperadas;
    for (int i = 1; i <= 24; ++i) {
        const QString indicativo = i % 5 == 0 ? QStringLiteral("VP2E%1Z").arg(i)
                                   : i % 7 == 0
                                       ? QStringLiteral("3DA0X%1").arg(i)
                                       : QStringLiteral("W%1X%2").arg(i % 10).arg(QChar(u'A' + i / 10));
        const QString barra = i % 6 == 0 ? QStringLiteral("/P") : QString();
        const int recibido = 1000 - 37 * i;
        Qso(i, QString::fromLatin1(bandas[i % 5]), indicativo,
            {{"Barra", barra},
             {"Modo", "CW"},
             {"Frecuencia", QString::fromLatin1(frecuencias[i % 5])},
             {"RsEnviado", "599"},
             {"RsRecibido", "599"},
             {"NumeralRecibido", recibido},
             {"Multiplicador", 1}});
        esperadas << QStringLiteral("%1 %2").arg(indicativo + barra).arg(recibido);
    }
    // The layout as the catalogue gives it, and the one the settings window
    // computes for a contest of its own (RST and serial each way).
    const Campos plantilla{{"Concurso", "CQ-WPX-CW"}, {"Categoria", "SINGLE-OP"}};
    const Campos columnas{{"Concurso", "CABRILLO 3.0"},
                          {"Categoria", "SINGLE-OP"},
                          {"RstEnv", true},
                          {"NumeralEnv", true},
                          {"RstRec", true},
                          {"NumeralRec", true},
                          {"MiIndicativo", 31},
                          {"MiRst", 45},
                          {"MiNumero", 49},
                          {"SuIndicativo", 56},
                          {"SuRst", 70},
                          {"SuNumero", 74}};
    // tlf waits seconds on its own screens: both conversions run side by side.
    struct Conversion {
        std::string concurso;
        QString carpeta;
        std::unique_ptr<QProcess> p;
    };
    std::vector<Conversion> conversiones;
    for (const Campos& ajustes : {plantilla, columnas}) {
        const QString concurso = ajustes.at(QStringLiteral("Concurso")).toString();
        SCOPED_TRACE(concurso.toStdString());
        Ajustes(ajustes);
        const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
        ASSERT_EQ(f.qsos.size(), 24);
        const QString carpetaTlf = carpeta.file(QStringLiteral("tlf-") + concurso.left(5));
        ASSERT_TRUE(QDir().mkpath(carpetaTlf));
        QFile cabrillo(QDir(carpetaTlf).filePath(QStringLiteral("EA4ZZ.cbr")));
        ASSERT_TRUE(cabrillo.open(QIODevice::WriteOnly));
        cabrillo.write(bytes);
        cabrillo.close();
        QFile config(QDir(carpetaTlf).filePath(QStringLiteral("logcfg.dat")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("RULES=wpx\nCALL=EA4ZZ\nTIME_OFFSET=0\n");
        config.close();
        // An empty log of its own spares tlf's pause to say it creates one.
        QFile log(QDir(carpetaTlf).filePath(QStringLiteral("wpx.log")));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.close();

        // tlf draws on a terminal of 25 lines at least: `script` lends it one.
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(carpetaTlf);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("TERM"), QStringLiteral("xterm"));
        entorno.insert(QStringLiteral("HOME"), carpetaTlf);
        p->setProcessEnvironment(entorno);
        p->start(terminal,
                 {QStringLiteral("-qfec"), QStringLiteral("stty rows 40 cols 120; %1 -i -n -r").arg(tlf),
                  QStringLiteral("/dev/null")});
        ASSERT_TRUE(p->waitForStarted(10000));
        conversiones.push_back({concurso.toStdString(), carpetaTlf, std::move(p)});
    }
    for (Conversion& c : conversiones) {
        SCOPED_TRACE(c.concurso);
        QProcess& p = *c.p;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            FAIL() << "tlf did not finish the import";
        }
        QFile importado(QDir(c.carpeta).filePath(QStringLiteral("IMPORT_wpx.log")));
        ASSERT_TRUE(importado.open(QIODevice::ReadOnly)) << p.readAll().toStdString();
        // " 20CW  05-Sep-26 14:01 0001  K1ABC  599  599  963 ...": its call and
        // the exchange received, read back as numbers.
        QStringList leidas;
        for (const QByteArray& linea : importado.readAll().split('\n')) {
            const QList<QByteArray> palabras = linea.simplified().split(' ');
            if (palabras.size() < 8) continue;
            leidas << QStringLiteral("%1 %2").arg(QString::fromLatin1(palabras[4])).arg(palabras[7].toInt());
        }
        EXPECT_EQ(leidas, esperadas);
    }
}

// A time stored without its zeros still comes out as the four digits
// "hhmm" the format wants (the independent reader refuses any other).
TEST_F(Cabrillo, LaHoraSaleConCuatroCifras) {
    Ajustes({{"Concurso", "CABRILLO 3.0"}, {"MiIndicativo", 31}, {"SuIndicativo", 56}});
    const std::pair<const char*, const char*> horas[] = {
        {"14:05", "1405"}, {"9:5", "0905"}, {"9:05", "0905"}, {"12:5", "1205"},
        {"0:00", "0000"},  {"23:59", "2359"}, {"1405", "1405"}};
    int n = 0;
    for (const auto& [hora, _] : horas) {
        ++n;
        Qso(n, QStringLiteral("14"), QStringLiteral("G3A%1").arg(n), {{"HoraQso", QString::fromLatin1(hora)}});
    }
    const FicheroCabrilloLeido f = Escribe(QStringLiteral("1"));
    ASSERT_EQ(f.qsos.size(), qsizetype(std::size(horas)));
    for (size_t i = 0; i < std::size(horas); ++i) {
        SCOPED_TRACE(horas[i].first);
        EXPECT_EQ(f.qsos[i][3], QString::fromLatin1(horas[i].second));
        EXPECT_EQ(f.lineasQso[i].mid(25, 4), QString::fromLatin1(horas[i].second));
    }
}

TEST_F(Cabrillo, UnaFilaSinIndicativoTerminaLosQso) {
    Ajustes({{"Concurso", "CABRILLO 3.0"}, {"MiIndicativo", 31}, {"SuIndicativo", 56}});
    for (int i = 1; i <= 3; ++i) Qso(i, QStringLiteral("14"), QStringLiteral("G3A%1").arg(i));
    VaciaListadosResumen(*libro);
    s.ListasPorBanda = false;
    s.FicherosGenerados = {};
    RellenaListadosResumen(s, QStringLiteral("1"), false, true);
    libro->execute(QStringLiteral("UPDATE Listados SET Indicativo = NULL WHERE NumeroQso = 2"));
    EscribeFicheroCabrillo(s);
    const FicheroCabrilloLeido f = LeeFicheroCabrillo(carpeta.file(QStringLiteral("EA4ZZ.LOG")));
    ASSERT_EQ(f.qsos.size(), 1);
    EXPECT_EQ(f.qsos[0][5], QStringLiteral("G3A1"));
}

TEST_F(Cabrillo, UnFicheroQueNoSePuedeEscribirSeAvisaYNoSeNombra) {
    Ajustes({{"Concurso", "CABRILLO 3.0"}, {"MiIndicativo", 31}, {"SuIndicativo", 56}});
    Qso(1, QStringLiteral("14"), QStringLiteral("G3ABC"));
    s.Carpeta = carpeta.file(QStringLiteral("no-existe/tampoco"));
    script.answer(ui::Answer::Ok);
    EXPECT_TRUE(Escribe(QStringLiteral("1")).qsos.isEmpty());
    EXPECT_TRUE(concursos::FicherosDe(s).isEmpty());
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_EQ(
        script.texts().last(),
        QStringLiteral("No se ha podido escribir el fichero EA4ZZ.LOG en la carpeta ") +
            files::folderText(carpeta.file(QStringLiteral("no-existe/tampoco"))) + QLatin1Char('.'));
}

}  // namespace prueba_ficherocabrillo

}  // namespace bv::salidatest
