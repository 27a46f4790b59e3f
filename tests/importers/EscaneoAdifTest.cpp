#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QRandomGenerator>

#include "PruebaImportacion.h"
#include "importers/EscaneoAdif.h"
#include "qsl/EscribeRegistroAdif.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"

using namespace bv::importadorestest;
using bv::importadores::ResultadoEscaneo;
using bv::importadores::TipoImportacion;
using Fin = ResultadoEscaneo::Fin;

namespace {

const QByteArray kCrLf = "\r\n";

class Escaneo : public ::testing::Test {
protected:
    void SetUp() override { bv::platform::Clock::setFixed(QDateTime(QDate(2026, 4, 10), QTime(12, 0))); }
    void TearDown() override { bv::platform::Clock::release(); }

    ResultadoEscaneo Lee(const QByteArray& datos, TipoImportacion tipo = TipoImportacion::Log) {
        return Escanea(carpeta.Libro(), datos, tipo, anfitrion);
    }
    QList<Fila> Filas() const { return FilasImportadas(carpeta.Libro()); }
    // The one row of a file with a header and one record of these fields.
    Fila Registro(const QByteArray& campos, TipoImportacion tipo = TipoImportacion::Log) {
        const ResultadoEscaneo r = Lee("Cabecera\r\n<EOH>\r\n" + campos + "<EOR>\r\n", tipo);
        EXPECT_EQ(r.fin, Fin::Correcto) << r.mensaje.toStdString();
        const QList<Fila> filas = Filas();
        EXPECT_EQ(filas.size(), 1);
        return filas.value(0);
    }

    CarpetaUrdimex carpeta;
    AnfitrionPrueba anfitrion;
    QByteArray escrito;
};

// The rows of tests/fixtures/adif/registro31.adi with the answers below.
const QList<Fila> kFilasRegistro31 = {
    {{"Indicativo", "EA4ABC"},
     {"FechaQso", "01-03-2026"},
     {"HoraQso", "10:15"},
     {"Banda", "14"},
     {"Frecuencia", "14195"},
     {"Modo", "USB"},
     {"RsEnviado", "59"},
     {"RsRecibido", "57"},
     {"Operador", "JOSÉ MUÑOZ"},
     {"NumeralRecibido", "123"},
     {"Poblacion", "GETAFE"},
     {"QraLocatorRecibido", "IN80DH"}},
    {{"Indicativo", "K1ABC"},
     {"FechaQso", "02-03-2026"},
     {"HoraQso", "23:59"},
     {"Banda", "7"},
     {"Frecuencia", "7025"},
     {"Modo", "CW"},
     {"NumeralRecibido", "15"},
     {"NumeralEnviado", "42"},
     {"Provincia", "MA"},
     {"Notas", "SIN PRISA"}},
    {{"Indicativo", "EA8/ON4ABC"},
     {"FechaQso", "03-03-2026"},
     {"HoraQso", "00:05"},
     {"Banda", "144"},
     {"Modo", "RTTY"},
     {"QsoVia", "SAT"},
     {"Satelite", "AO-7"},
     {"Potencia", "50"},
     {"FechaReciboQsl", "10-03-2026"}},
};

void RespondeRegistro31(AnfitrionPrueba& a) {
    a.respuestas = {{"<EPC_NUM:", "NumeralRecibido"}};  // SWEATER ignored
}

// The file with other line ends, also inside its two multiline values,
// whose lengths follow.
QByteArray ConFinesDeLinea(QByteArray datos, const QByteArray& fin) {
    datos.replace(kCrLf, fin);
    if (fin.size() == 1) datos.replace("<notes:42:M>", "<notes:41:M>").replace("<comment:37>", "<comment:36>");
    return datos;
}

// A header with the version, program, time stamp and user fields, a record
// on one line and one with a field per line in lower case, a multiline
// value with tags in its later lines and a UTF-8 name counted in bytes:
// each unknown name asked once, the header never.
TEST_F(Escaneo, UnRegistroAdif31SeGuardaCampoACampoConCadaFinDeLinea) {
    const QByteArray registro = Fixture("adif/registro31.adi");
    struct Caso {
        const char* nombre;
        QByteArray fin;
        qint64 lineas;
    };
    for (const Caso& c : {Caso{"CR LF", kCrLf, 26}, Caso{"LF", "\n", 26}, Caso{"CR", "\r", 26}}) {
        SCOPED_TRACE(c.nombre);
        anfitrion = {};
        RespondeRegistro31(anfitrion);
        const ResultadoEscaneo r = Lee(ConFinesDeLinea(registro, c.fin));
        EXPECT_EQ(r.fin, Fin::Correcto) << r.mensaje.toStdString();
        EXPECT_EQ(r.registros, 3);
        EXPECT_EQ(r.lineas, c.lineas);
        EXPECT_EQ(anfitrion.lineas, c.lineas);
        EXPECT_EQ(anfitrion.terminada, c.lineas);
        EXPECT_TRUE(anfitrion.lineasSeguidas);
        // SUBMODE is read, never asked: USB under SSB is the mode USB.
        EXPECT_EQ(anfitrion.preguntas, QStringList({"<EPC_NUM:", "<SWEATER:"}));
        EXPECT_EQ(anfitrion.contenidos, QStringList({"123", "M"}));
        EXPECT_EQ(Filas(), kFilasRegistro31);
    }
}

// The file is read in blocks of 64 KiB: with every byte of its records in
// turn the last one of a block (tags, values, a CR LF cut in two), the rows
// and the line count are those of the file read at once.
TEST_F(Escaneo, LosRegistrosSonLosMismosDondeQuieraQueCaigaElCorteDeBloque) {
    const QByteArray registro = Fixture("adif/registro31.adi");
    constexpr int kBloque = 64 * 1024;
    const auto marca = [&](int i) { return i >= 0 && QByteArrayView("\r\n<>:").contains(registro[i]); };
    for (int k = 0; k < registro.size(); ++k) {
        // Every cut around a mark or a line end, and every third elsewhere.
        if (k % 3 != 0 && !marca(k) && !marca(k - 1) && !marca(k + 1)) continue;
        SCOPED_TRACE(k);
        anfitrion = {};
        RespondeRegistro31(anfitrion);
        // A first line of filler puts byte k of the file at the block's end.
        const QByteArray relleno = QByteArray(kBloque - k - 3, 'x') + kCrLf;
        const ResultadoEscaneo r = Lee(relleno + registro);
        ASSERT_EQ(r.fin, Fin::Correcto) << r.mensaje.toStdString();
        ASSERT_EQ(r.lineas, 27);
        ASSERT_EQ(Filas(), kFilasRegistro31);
    }
}

TEST_F(Escaneo, UnFicheroSinCabeceraEmpiezaPorSuPrimerRegistro) {
    const QByteArray registros = Campo("CALL", "EA1AA") + Campo("BAND", "80M") + "<EOR>\n" + Campo("CALL", "EA2BB") +
                                 "\n<EOR>\n";
    EXPECT_EQ(Lee(registros).fin, Fin::Correcto);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Indicativo", "EA1AA"}, {"Banda", "3.5"}}, {{"Indicativo", "EA2BB"}}}));
    // After a byte-order mark too.
    EXPECT_EQ(Lee("\xEF\xBB\xBF" + registros).fin, Fin::Correcto);
    EXPECT_EQ(Filas().size(), 2);
    // Without "<" first and without "<EOH>" it is all header: nothing is staged.
    EXPECT_EQ(Lee(" " + registros).fin, Fin::SinRegistros);
    EXPECT_TRUE(Filas().isEmpty());
}

// Lengths count bytes: a UTF-8 value and a Windows-1252 one read alike; a
// header after a byte-order mark is read as a header.
TEST_F(Escaneo, LosValoresSeLeenEnUtf8OEnWindows1252) {
    struct Caso {
        const char* nombre;
        QByteArray valor;
        QString esperado;
    };
    for (const Caso& c : {Caso{"UTF-8", "Peña Gómez", "PEÑA GÓMEZ"}, Caso{"Windows-1252", "Pe\xF1" "a G\xF3mez", "PEÑA GÓMEZ"},
                          Caso{"Windows-1252, comillas", "\x93" "Ed\x94", "“ED”"},
                          Caso{"UTF-8 cortado: Windows-1252", QByteArray("G\xC3", 2), "GÃ"}}) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Registro(Campo("CALL", "EA4A") + Campo("NAME", c.valor)).value("Operador"), c.esperado);
    }
    const QByteArray conMarca = "\xEF\xBB\xBF" "Cabecera\r\n" + Campo("ADIF_VER", "3.1.0") + "<EOH>\r\n" +
                                Campo("QTH", "Logroño") + "<EOR>\r\n";
    EXPECT_EQ(Lee(conMarca).fin, Fin::Correcto);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Poblacion", "LOGROÑO"}}}));
    EXPECT_TRUE(anfitrion.preguntas.isEmpty());
}

// Every name of the reader's table to its column, with its treatment.
TEST_F(Escaneo, LaTablaDeCamposLlevaCadaNombreASuColumna) {
    struct Caso {
        QByteArray campo;
        const char* columna;  // null: nothing is stored
        const char* valor;
    };
    const Caso casos[] = {
        {Campo("ADDRESS", "Calle 1"), nullptr, nullptr},
        {Campo("AGE", "40"), nullptr, nullptr},
        {Campo("ARRL_SECT", "EMA"), nullptr, nullptr},
        {Campo("CONT", "EU"), nullptr, nullptr},
        {Campo("CQZ", "14"), nullptr, nullptr},
        {Campo("DXCC", "281"), nullptr, nullptr},
        {Campo("IOTA", "EU-004"), nullptr, nullptr},
        {Campo("ITUZ", "37"), nullptr, nullptr},
        {Campo("NOTES", "nota"), nullptr, nullptr},
        {Campo("PFX", "EA4"), nullptr, nullptr},
        {Campo("PROP_MODE", "SAT"), nullptr, nullptr},
        {Campo("QSLMSG", "73"), nullptr, nullptr},
        {Campo("RX_PWR", "100"), nullptr, nullptr},
        {Campo("TEN_TEN", "1234"), nullptr, nullptr},
        {Campo("TIME_OFF", "1010"), nullptr, nullptr},
        {Campo("FREQ", "14.074"), "Frecuencia", "14074"},
        {Campo("BAND", "17m"), "Banda", "18"},
        {Campo("CALL", "ea4abc"), "Indicativo", "EA4ABC"},
        {Campo("SRX_STRING", "14 md"), "LiteralRecibido", "14 MD"},
        {Campo("STX_STRING", "15 M"), "LiteralEnviado", "15 M"},
        {Campo("DME", "28065"), "CodigoMunicipio", "28065"},
        {Campo("COMMENT", " buen dx "), "Notas", "BUEN DX"},
        {Campo("CONTEST_ID", "CQ-WW-CW"), "Concurso", "CQ-WW-CW"},
        {Campo("GRIDSQUARE", "in80dk"), "QraLocatorRecibido", "IN80DK"},
        {Campo("MODE", "RTY"), "Modo", "RTTY"},
        {Campo("NAME", "Ana"), "Operador", "ANA"},
        {Campo("OPERATOR", "EA4XYZ"), "IndicativoPropio", "EA4XYZ"},
        {Campo("QSLRDATE", "20260105"), "FechaReciboQsl", "05-01-2026"},
        {Campo("QSLSDATE", "20260106"), "FechaEnvioQsl", "06-01-2026"},
        {Campo("QSL_RCVD", "Y"), "FechaReciboQsl", "10-04-2026"},
        {Campo("QSL_RCVD", "N"), nullptr, nullptr},
        {Campo("QSL_SENT", "y"), "FechaEnvioQsl", "10-04-2026"},
        {Campo("QSO_DATE", "20251231"), "FechaQso", "31-12-2025"},
        {Campo("QTH", "Madrid"), "Poblacion", "MADRID"},
        {Campo("RST_RCVD", "599"), "RsRecibido", "599"},
        {Campo("RST_SENT", "57"), "RsEnviado", "57"},
        {Campo("SAT_MODE", "V/U"), "QsoVia", "SAT"},
        {Campo("SAT_MODE", ""), nullptr, nullptr},
        {Campo("SAT_NAME", "ISS"), "Satelite", "ISS"},
        {Campo("SRX", "0012"), "NumeralRecibido", "12"},
        {Campo("STATE", "ma"), "Provincia", "MA"},
        {Campo("STX", "7"), "NumeralEnviado", "7"},
        {Campo("TIME_ON", "093015"), "HoraQso", "09:30"},
        {Campo("TX_PWR", "100"), "Potencia", "100"},
        {Campo("VE_PROV", "ON"), "Provincia", "ON"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        Fila esperada;
        if (c.columna) esperada.insert(c.columna, c.valor);
        EXPECT_EQ(Registro(c.campo), esperada);
    }
    EXPECT_TRUE(anfitrion.preguntas.isEmpty());
}

// The values the reader is decided to give for band and frequency, and the
// cases of the format it must read alike.
TEST_F(Escaneo, LosCasosDelFormatoDanLosValoresDecididos) {
    struct Caso {
        QByteArray campos;
        Fila esperada;
    };
    const Caso casos[] = {
        {Campo("QSO_DATE", "20260301", "D"), {{"FechaQso", "01-03-2026"}}},
        {Campo("QSO_DATE", "20260301"), {{"FechaQso", "01-03-2026"}}},
        {Campo("TIME_ON", "101530"), {{"HoraQso", "10:15"}}},
        {Campo("TIME_ON", "1015", "T"), {{"HoraQso", "10:15"}}},
        {Campo("QSLSDATE", "20260402", "D"), {{"FechaEnvioQsl", "02-04-2026"}}},
        {Campo("BAND", "20m"), {{"Banda", "14"}}},
        {Campo("BAND", "60M"), {{"Banda", "5"}}},
        {Campo("BAND", "4M"), {{"Banda", "70"}}},
        {Campo("BAND", "1.25M"), {{"Banda", "220"}}},
        {Campo("BAND", "33CM"), {{"Banda", "902"}}},
        {Campo("BAND", "23cm"), {{"Banda", "1296"}}},
        {Campo("BAND", "13CM"), {{"Banda", "2300"}}},
        {Campo("BAND", "3CM"), {{"Banda", "10000"}}},
        {Campo("BAND", "1.25cm"), {{"Banda", "24000"}}},
        {Campo("BAND", "3MM"), {{"Banda", "3MM"}}},
        {Campo("FREQ", "7.074"), {{"Frecuencia", "7074"}}},
        {Campo("FREQ", "7,074"), {{"Frecuencia", "7074"}}},
        {Campo("FREQ", "7.05"), {{"Frecuencia", "7050"}}},
        {Campo("FREQ", "3.5"), {{"Frecuencia", "3500"}}},
        {Campo("FREQ", "7074"), {{"Frecuencia", "7074"}}},
        {Campo("FREQ", "144.300100"), {{"Frecuencia", "144300.1"}}},
        {Campo("MODE", "rty"), {{"Modo", "RTTY"}}},
        {Campo("QSL_RCVD", "Y") + Campo("QSLRDATE", "20260102"), {{"FechaReciboQsl", "02-01-2026"}}},
        {Campo("QSLRDATE", "20260102") + Campo("QSL_RCVD", "Y"), {{"FechaReciboQsl", "02-01-2026"}}},
        // A value with "<" and ">" is read whole, by its length.
        {Campo("COMMENT", "a<EOR>b<CALL:2>") + Campo("CALL", "EA4A"), {{"Notas", "A<EOR>B<CALL:2>"}, {"Indicativo", "EA4A"}}},
        // A later field of the same column wins.
        {Campo("STATE", "MA") + Campo("VE_PROV", "ON"), {{"Provincia", "ON"}}},
        // Only the first line of a value is kept, and the scan goes on after it.
        {Campo("COMMENT", "uno\r\n<dos>") + "\r\n" + Campo("CALL", "EA4A"), {{"Notas", "UNO"}, {"Indicativo", "EA4A"}}},
        // A length that is no whole number, or is negative, skips the field.
        {"<CALL:X>EA4A" + Campo("QTH", "Ávila"), {{"Poblacion", "ÁVILA"}}},
        {"<CALL:-3>EA4" + Campo("QTH", "Soria"), {{"Poblacion", "SORIA"}}},
        {"<CALL:>EA4" + Campo("QTH", "Soria"), {{"Poblacion", "SORIA"}}},
        // A length over 16 bits is honoured.
        {Campo("COMMENT", QByteArray(40000, 'x')) + Campo("CALL", "EA4A"),
         {{"Notas", QString(255, QLatin1Char('X'))}, {"Indicativo", "EA4A"}}},
        // Texts are cut to their column.
        {Campo("CALL", "EA4ABCDEFGHIJKLMNOPQRSTUVWXYZ"), {{"Indicativo", "EA4ABCDEFGHIJKLMNOPQRSTU"}}},
        // A number the column does not take is passed over without a word.
        {Campo("SRX", "ABC") + Campo("STX", "12,4"), {{"NumeralEnviado", "12"}}},
        {Campo("SRX", "99999999999"), {}},
        {Campo("SRX", ""), {{"NumeralRecibido", "0"}}},
        // Spain's subdivision codes go back to the province's name; another
        // entity's STATE (MA is Massachusetts there) stays as it came.
        {Campo("DXCC", "281") + Campo("STATE", "M"), {{"Provincia", "MADRID"}}},
        {Campo("DXCC", "21") + Campo("STATE", "IB"), {{"Provincia", "BALEARES"}}},
        {Campo("DXCC", "291") + Campo("STATE", "MA"), {{"Provincia", "MA"}}},
        {Campo("STATE", "MA"), {{"Provincia", "MA"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos.left(80).toStdString());
        EXPECT_EQ(Registro(c.campos), c.esperada);
    }
    EXPECT_TRUE(anfitrion.preguntas.isEmpty());
}

TEST_F(Escaneo, LosMarcadoresCierranRegistrosAunqueTodoVayaEnUnaLinea) {
    const QByteArray fichero = "Texto <EOH>" + Campo("CALL", "EA1A") + "<eor>" + Campo("CALL", "EA2B") + "<EOR>" +
                               Campo("CALL", "EA3C") + "<EoR>" + Campo("CALL", "EA4D");
    EXPECT_EQ(Lee(fichero).fin, Fin::Correcto);
    // The last record has no "<EOR>": it is not staged.
    EXPECT_EQ(Filas(),
              (QList<Fila>{{{"Indicativo", "EA1A"}}, {{"Indicativo", "EA2B"}}, {{"Indicativo", "EA3C"}}}));
    EXPECT_EQ(anfitrion.lineas, 1);
    // A second "<EOH>" drops the record it interrupts.
    EXPECT_EQ(Lee("<EOH>" + Campo("CALL", "EA1A") + "<EOH>" + Campo("CALL", "EA2B") + "<EOR>").fin, Fin::Correcto);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Indicativo", "EA2B"}}}));
}

// BAND fills the band once it comes; a field the operator sent to Banda
// only fills it while no BAND has.
TEST_F(Escaneo, LaBandaDeBandGanaALaDeOtroCampo) {
    anfitrion.respuestas = {{"<BANDA_PROPIA:", "Banda"}};
    EXPECT_EQ(Lee("<EOH>" + Campo("BANDA_PROPIA", "x") + Campo("BAND", "20M") + Campo("BANDA_PROPIA", "y") + "<EOR>" +
                  Campo("BANDA_PROPIA", "Z") + "<EOR>")
                  .fin,
              Fin::Correcto);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Banda", "14"}}, {{"Banda", "Z"}}}));
    EXPECT_EQ(anfitrion.preguntas, QStringList{"<BANDA_PROPIA:"});
}

TEST_F(Escaneo, UnaEtiquetaSinDosPuntosOUnaFechaMalaRechazanElFicheroConSuLinea) {
    // In the header a tag without ":" is passed over.
    const QByteArray cabecera = "Cabecera <RARO>\r\n<EOH>\r\n";
    const QByteArray bueno = Campo("CALL", "EA1A") + "<EOR>\r\n";
    struct Caso {
        QByteArray resto;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"<APP_LoTW_EOF><RARO>", "Error en la línea 4. Faltan : en el dato <RARO>"},
                          Caso{Campo("QSO_DATE", "20260231"), "Error en la línea 4. La fecha no escorrecta en el dato <QSO_DATE:8>"},
                          Caso{"\r\n" + Campo("QSLRDATE", "2026", "D"),
                               "Error en la línea 5. La fecha no escorrecta en el dato <QSLRDATE:4:D>"}}) {
        SCOPED_TRACE(c.mensaje);
        anfitrion = {};
        const ResultadoEscaneo r = Lee(cabecera + bueno + c.resto + Campo("CALL", "EA2B") + "<EOR>\r\n");
        EXPECT_EQ(r.fin, Fin::Rechazado);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
        // The end is announced on the line of the fault.
        EXPECT_EQ(anfitrion.terminada, r.lineas);
        EXPECT_TRUE(QString::fromUtf8(c.mensaje).startsWith(QStringLiteral("Error en la línea %1.").arg(r.lineas)));
        // What was staged before stays; nothing after.
        EXPECT_EQ(Filas(), (QList<Fila>{{{"Indicativo", "EA1A"}}}));
    }
    // A quoted tag is cut to 200 characters, its control characters blank.
    const ResultadoEscaneo largo = Lee("<EOH><RARO\t" + QByteArray(500, 'z') + ">");
    EXPECT_EQ(largo.fin, Fin::Rechazado);
    EXPECT_EQ(largo.mensaje, "Error en la línea 1. Faltan : en el dato <RARO " + QString(194, QLatin1Char('Z')));
}

// A date of eight digits is stored as the same date given with its type
// letter, which takes the text forms of every other date; a day that does
// not exist rejects the file either way.
TEST_F(Escaneo, UnaFechaDeOchoCifrasSeGuardaComoConSuLetraDeTipo) {
    const QByteArray cabecera = "Cabecera\r\n<EOH>\r\n";
    for (const char* dia : {"20240229", "20260301", "00010101", "09991231", "19000101", " 20261231 "}) {
        SCOPED_TRACE(dia);
        const QByteArray d(dia);
        ASSERT_EQ(Lee(cabecera + Campo("CALL", "EA1A") + Campo("QSO_DATE", d) + Campo("QSLRDATE", d) + "<EOR>" +
                      Campo("CALL", "EA2B") + Campo("QSO_DATE", d.trimmed(), "D") +
                      Campo("QSLRDATE", d.trimmed(), "D") + "<EOR>\r\n")
                      .fin,
                  Fin::Correcto);
        auto libro = carpeta.AbreLibro();
        const QString sql = QStringLiteral(
            "SELECT typeof(FechaQso) || ':' || FechaQso || '/' || typeof(FechaReciboQsl) || ':' || FechaReciboQsl "
            "FROM Importaciones ORDER BY rowid LIMIT 1 OFFSET ?1");
        const QString llana = libro->scalar(sql, {0}).toString();
        EXPECT_EQ(llana, libro->scalar(sql, {1}).toString());
        const QString iso = QString::fromLatin1(d.trimmed()).insert(6, u'-').insert(4, u'-');
        EXPECT_TRUE(llana.startsWith(QStringLiteral("text:") + iso)) << llana.toStdString();
        libro->close();
    }
    for (const char* dia : {"20250229", "20261301", "20260100", "00000101", "2026031A"}) {
        SCOPED_TRACE(dia);
        for (const char* tipo : {static_cast<const char*>(nullptr), "D"}) {
            const ResultadoEscaneo r =
                Lee(cabecera + Campo("CALL", "EA1A") + Campo("QSO_DATE", dia, tipo) + "<EOR>\r\n");
            EXPECT_EQ(r.fin, Fin::Rechazado);
            EXPECT_TRUE(r.mensaje.contains(QStringLiteral("La fecha no escorrecta en el dato <QSO_DATE:8")))
                << r.mensaje.toStdString();
        }
    }
}

TEST_F(Escaneo, LasConfirmacionesDeEqslYLotwNoPreguntanNada) {
    EXPECT_EQ(Lee(Fixture("adif/eqsl-inbox.adi"), TipoImportacion::Eqsl).fin, Fin::Correcto);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Indicativo", "DL1ABC"},
                                      {"FechaQso", "05-01-2026"},
                                      {"HoraQso", "18:12"},
                                      {"Banda", "14"},
                                      {"Modo", "FT8"},
                                      {"RsEnviado", "-10"},
                                      {"FechaReciboQsl", "10-04-2026"},
                                      {"QraLocatorRecibido", "JO62"}},
                                     {{"Indicativo", "F5ABC"},
                                      {"FechaQso", "06-01-2026"},
                                      {"HoraQso", "07:30"},
                                      {"Banda", "7"},
                                      {"Modo", "SSB"},
                                      {"RsEnviado", "59"},
                                      {"FechaReciboQsl", "01-02-2026"}}}));

    EXPECT_EQ(Lee(Fixture("adif/lotw-report.adi"), TipoImportacion::Lotw).fin, Fin::Correcto);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Indicativo", "W1ABC"},
                                      {"Banda", "14"},
                                      {"Frecuencia", "14074"},
                                      {"Modo", "FT8"},
                                      {"FechaQso", "01-02-2026"},
                                      {"HoraQso", "12:00"},
                                      {"FechaReciboQsl", "08-03-2026"}},
                                     {{"Indicativo", "JA1ABC"},
                                      {"Banda", "21"},
                                      {"Frecuencia", "21074"},
                                      {"Modo", "FT8"},
                                      {"FechaQso", "03-02-2026"},
                                      {"HoraQso", "08:30"},
                                      {"FechaReciboQsl", "09-03-2026"}}}));
    EXPECT_TRUE(anfitrion.preguntas.isEmpty());

    // Read as a log, the same inbox asks about its own names and sends the
    // sent date where a log keeps it.
    EXPECT_EQ(Lee(Fixture("adif/eqsl-inbox.adi")).fin, Fin::Correcto);
    EXPECT_EQ(anfitrion.preguntas, QStringList({"<APP_EQSL_AG:"}));
    EXPECT_EQ(Filas().value(1).value("FechaEnvioQsl"), "01-02-2026");
    EXPECT_EQ(Filas().value(1).value("PideQsl"), "E");
    EXPECT_FALSE(Filas().value(1).contains("FechaReciboQsl"));
}

// A QSO of the logbook through the one ADIF writer and back through the
// scan: every field the file carries of it comes back as it was logged.
TEST_F(Escaneo, UnQsoEscritoVuelveConTodoLoQueElFicheroLleva) {
    {
        auto libro = carpeta.AbreLibro();
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        auto rs = libro->openRecordset(QStringLiteral("LibroRidedir"), bv::db::RecordsetType::Table);
        rs->addNew();
        const QVariantMap qso{{"NumeroQso", 1},
                              {"Base", "FIJA"},
                              {"FechaQso", QDate(2026, 3, 1)},
                              {"HoraQso", "10:15"},
                              {"Indicativo", "K2UA"},
                              {"Barra", "/P"},
                              {"Banda", "14"},
                              {"Frecuencia", "14074.5"},
                              {"Modo", "Q65"},
                              {"RsEnviado", "-10"},
                              {"RsRecibido", "-07"},
                              {"Operador", "JOHN"},
                              {"Poblacion", "ALBANY"},
                              {"Potencia", "100"},
                              {"Provincia", "NY"},
                              {"Dxcc", "K"},
                              {"QraLocatorRecibido", "FN32"},
                              {"Notas", "TNX"},
                              {"QslManager", "W2XYZ"},
                              {"FechaReciboQsl", QDate(2026, 3, 9)},
                              {"QSLViaRecibida", "B"},
                              {"FechaEnvioQsl", QDate(2026, 3, 2)},
                              {"PideQsl", "D"},
                              {"IndicativoPropio", "EA4XYZ"},
                              {"QraLocatorEnviado", "IN80DK"},
                              {"SalidaSat", "432"}};
        for (auto it = qso.begin(); it != qso.end(); ++it) rs->setValue(it.key(), it.value());
        rs->update();
        auto todos = libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"));
        QBuffer fichero;
        fichero.open(QIODevice::WriteOnly);
        fichero.write(bv::qsl::CabeceraAdif());
        bv::qsl::DatosAdif datos;
        datos.IndicativoEstacionBase = QStringLiteral("EA4XYZ");
        datos.Estacion.Nombre = QStringLiteral("PEPE");
        qint32 escritos = 0;
        bv::qsl::EscribeRegistroAdif(*todos, fichero, escritos, datos);
        ASSERT_EQ(escritos, 1);
        escrito = fichero.data();
    }
    const ResultadoEscaneo r = Lee(escrito);
    ASSERT_EQ(r.fin, Fin::Correcto) << r.mensaje.toStdString();
    EXPECT_EQ(anfitrion.preguntas, QStringList()) << escrito.toStdString();
    const QList<Fila> filas = Filas();
    ASSERT_EQ(filas.size(), 1);
    const Fila esperada{{"Indicativo", "K2UA/P"},
                        {"Banda", "14"},
                        {"Frecuencia", "14074.5"},
                        {"Modo", "Q65"},
                        {"FechaQso", "01-03-2026"},
                        {"HoraQso", "10:15"},
                        {"IndicativoPropio", "EA4XYZ"},
                        {"RsEnviado", "-10"},
                        {"RsRecibido", "-07"},
                        {"Operador", "JOHN"},
                        {"Poblacion", "ALBANY"},
                        {"Potencia", "100"},
                        {"Provincia", "NY"},
                        {"QraLocatorRecibido", "FN32"},
                        {"Notas", "TNX"},
                        {"FechaReciboQsl", "09-03-2026"},
                        {"QslManager", "W2XYZ"},
                        {"QSLViaRecibida", "B"},
                        {"FechaEnvioQsl", "02-03-2026"},
                        {"PideQsl", "D"},
                        {"QraLocatorEnviado", "IN80DK"},
                        {"SalidaSat", "432"}};
    for (auto it = esperada.begin(); it != esperada.end(); ++it)
        EXPECT_EQ(filas[0].value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_TRUE(escrito.contains("<MODE:4>MFSK<SUBMODE:3>Q65")) << escrito.toStdString();
    // The logbook's PACKET goes as ADIF's PKT and comes back.
    EXPECT_EQ(Registro("<CALL:4>K2UA<MODE:3>PKT<QSO_DATE:8>20260301<TIME_ON:4>1015").value("Modo"), "PACKET");
}

// The logbook export of the suite reads back to its own labels, with no
// question about a field the suite writes.
TEST_F(Escaneo, LaExportacionDelLibroVuelveASusEtiquetas) {
    EXPECT_EQ(Lee(Fixture("LRidedir.adi")).fin, Fin::Correcto);
    EXPECT_EQ(anfitrion.preguntas, QStringList());
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Indicativo", "EA4ABC"},
                                      {"Banda", "14"},
                                      {"Frecuencia", "14195"},
                                      {"Modo", "SSB"},
                                      {"FechaQso", "01-03-2026"},
                                      {"HoraQso", "10:00"},
                                      {"IndicativoPropio", "EA4ZZZ"},
                                      {"RsEnviado", "59"},
                                      {"RsRecibido", "59"},
                                      {"QraLocatorRecibido", "IN80DK"},
                                      {"Operador", "JOSÉ"}},
                                     {{"Concurso", "CQ WW"},
                                      {"Indicativo", "K1ABC"},
                                      {"Banda", "14"},
                                      {"Modo", "CW"},
                                      {"FechaQso", "01-03-2026"},
                                      {"HoraQso", "10:00"},
                                      {"IndicativoPropio", "EA4ZZZ"},
                                      {"RsEnviado", "59"},
                                      {"RsRecibido", "599"},
                                      {"NumeralEnviado", "15"},
                                      {"LiteralEnviado", "91"},
                                      {"LiteralRecibido", "14 MD"},
                                      {"FechaReciboQsl", "03-05-2026"},
                                      {"FechaEnvioQsl", "02-04-2026"},
                                      {"Provincia", "MA"}},
                                     {{"Indicativo", "EA8AA/P"},
                                      {"Banda", "432"},
                                      {"Modo", "SSB"},
                                      {"FechaQso", "01-03-2026"},
                                      {"HoraQso", "10:00"},
                                      {"IndicativoPropio", "EA4ZZZ/P"},
                                      {"RsEnviado", "59"},
                                      {"RsRecibido", "59"},
                                      {"Notas", "MUY BIEN"},
                                      {"Satelite", "AO-7"},
                                      {"SalidaSat", "144"}}}));
}

// More unknown names than the table of the original answers held: each is
// asked once and its answer kept for the whole file.
TEST_F(Escaneo, SesentaNombresDesconocidosSePreguntanUnaVezCadaUno) {
    QByteArray registro;
    QStringList esperadas;
    for (int i = 0; i < 60; ++i) {
        const QByteArray nombre = "APP_PRUEBA_" + QByteArray::number(i);
        registro += Campo(nombre.constData(), "v" + QByteArray::number(i));
        esperadas.append("<" + QString::fromLatin1(nombre) + ":");
    }
    anfitrion.respuestas = {{"<APP_PRUEBA_7:", "Notas"}, {"<APP_PRUEBA_59:", "Poblacion"}};
    EXPECT_EQ(Lee("<EOH>" + registro + "<EOR>" + registro + "<EOR>").fin, Fin::Correcto);
    EXPECT_EQ(anfitrion.preguntas, esperadas);
    EXPECT_EQ(Filas(), (QList<Fila>{{{"Notas", "V7"}, {"Poblacion", "V59"}}, {{"Notas", "V7"}, {"Poblacion", "V59"}}}));
}

// Whatever the bytes, the run ends with its outcome and the table holds
// whole records only: those closed before the damage.
TEST_F(Escaneo, LosFicherosDanadosTerminanConSuMensajeYRegistrosEnteros) {
    RespondeRegistro31(anfitrion);
    const QByteArray registro = Fixture("adif/registro31.adi");
    // Cut anywhere: the rows are those whose "<EOR>" lies before the cut.
    for (qsizetype corte = 0; corte < registro.size(); corte += 11) {
        SCOPED_TRACE(corte);
        const QByteArray parte = registro.left(corte);
        const ResultadoEscaneo r = Lee(parte);
        const qsizetype cerrados = parte.toUpper().count("<EOR>");
        EXPECT_EQ(r.fin, cerrados ? Fin::Correcto : Fin::SinRegistros);
        EXPECT_EQ(Filas(), kFilasRegistro31.mid(0, cerrados));
    }

    struct Caso {
        const char* nombre;
        QByteArray datos;
        qsizetype filas;
    };
    QByteArray ruido(64 * 1024, Qt::Uninitialized);
    QRandomGenerator azar(20260410);
    for (char& b : ruido) b = char(azar.bounded(256));
    QByteArray imagen;
    {
        QImage dibujo(64, 48, QImage::Format_RGB32);
        dibujo.fill(Qt::darkCyan);
        QBuffer b(&imagen);
        b.open(QIODevice::WriteOnly);
        dibujo.save(&b, "PNG");
    }
    const QByteArray uno = "<EOH>" + Campo("CALL", "EA1A") + "<EOR>";
    const Caso casos[] = {
        {"longitud que pasa del final", uno + Campo("CALL", "EA2B").replace(":4>", ":400>"), 1},
        {"longitud que pasa del final, sin cierre", uno + "<CALL:99999999999999>EA2B<EOR>", 1},
        {"longitudes negativas o no numéricas", uno + "<CALL:-4>EA2B<EOR><CALL:1e3>EA3C<EOR>", 3},
        {"un valor de 1 MB", uno + Campo("COMMENT", QByteArray(1 << 20, 'a')) + Campo("CALL", "EA2B") + "<EOR>", 2},
        {"bytes nulos", uno + QByteArray("\0<CALL:5>EA\0B2<EOR>\0\0", 22), 2},
        {"ruido", ruido, -1},
        {"un dibujo", imagen, -1},
        {"vacío", QByteArray(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoEscaneo r = Lee(c.datos);
        const QList<Fila> filas = Filas();
        EXPECT_EQ(filas.size(), r.registros);
        if (c.filas >= 0) {
            EXPECT_EQ(r.registros, c.filas);
        }
        if (r.fin == Fin::Rechazado) {
            EXPECT_TRUE(r.mensaje.startsWith("Error en la línea ")) << r.mensaje.toStdString();
            EXPECT_LE(r.mensaje.size(), 260);
        }
        EXPECT_NE(r.fin, Fin::ErrorEscritura) << r.mensaje.toStdString();
        QString informe;
        EXPECT_TRUE(carpeta.AbreLibro()->integrityCheck(&informe)) << informe.toStdString();
    }
    // The 1 MB value is cut to its column.
    Lee(casos[3].datos);
    EXPECT_EQ(Filas().value(1).value("Notas"), QString(255, QLatin1Char('A')));
    EXPECT_EQ(Filas().value(1).value("Indicativo"), "EA2B");
}

// Nothing is left out in silence: each record the file cuts or breaks is
// named with its number and line, the others are staged, and the operator
// is the one to decide (the run asks). A value longer than its column is
// named too.
TEST_F(Escaneo, LosRegistrosCortadosOMalFormadosSeNombran) {
    const QByteArray uno = "Cabecera\r\n<EOH>\r\n" + Campo("CALL", "EA1A") + "<EOR>\r\n";
    struct Caso {
        const char* nombre;
        QByteArray datos;
        qint64 registros, omitidos;
        const char* aviso;
    };
    const Caso casos[] = {
        {"cortado dentro de un valor", uno + Campo("CALL", "EA2B") + "<COMMENT:20>corto", 1, 1,
         "El registro 2 (línea 4) está cortado: el dato <COMMENT:20> pide más bytes de los que quedan en el "
         "fichero. No se importará."},
        {"cortado dentro de una etiqueta", uno + Campo("CALL", "EA2B") + "<QSO_DA", 1, 1,
         "El registro 2 (línea 4) está cortado: el fichero acaba dentro de una etiqueta, sin su \">\". No se "
         "importará."},
        {"sin su <EOR>", uno + "\r\n" + Campo("CALL", "EA2B") + "\r\n", 1, 1,
         "El registro 2 (línea 5) está cortado: el fichero acaba antes de su <EOR>. No se importará."},
        {"una etiqueta sin cierre", uno + Campo("CALL", "EA2B") + "<QTH:5 Soria\r\n<EOR>\r\n" + Campo("CALL", "EA3C") + "<EOR>", 2, 1,
         "El registro 2 (línea 4) tiene una etiqueta sin \">\" en la línea 4: no se importará."},
        {"un valor que no cabe", uno + Campo("COMMENT", QByteArray(100000, 'x')) + "<EOR>", 2, 0,
         "El dato COMMENT del registro 2 (línea 4) tiene 100000 bytes y el campo Notas admite 255: se "
         "guardarán los 255 primeros."},
        {"un valor que no cabe, en caracteres", uno + Campo("CALL", "EA4ABCDEFGHIJKLMNOPQRSTUVWXYZ") + "<EOR>", 2, 0,
         "El dato CALL del registro 2 (línea 4) tiene 29 caracteres y el campo Indicativo admite 24: se "
         "guardarán los 24 primeros."},
        {"una frecuencia que no cabe", uno + Campo("FREQ", "1296.123456") + "<EOR>", 2, 0,
         "El dato FREQ del registro 2 (línea 4) tiene 11 caracteres y el campo Frecuencia admite 10: se "
         "guardarán los 10 primeros."},
        // After the last record, only the LoTW end mark and blanks: nothing to name.
        {"sin nada que nombrar", uno + "<APP_LoTW_EOF>\r\n  \r\n", 1, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoEscaneo r = Lee(c.datos);
        EXPECT_EQ(r.fin, Fin::Correcto) << r.mensaje.toStdString();
        EXPECT_EQ(r.registros, c.registros);
        EXPECT_EQ(r.omitidos, c.omitidos);
        EXPECT_EQ(Filas().size(), c.registros);
        EXPECT_EQ(r.avisos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
    // A file full of damage names the first twenty and counts the rest.
    QByteArray rotos = "<EOH>";
    for (int i = 0; i < 30; ++i) rotos += Campo("CALL", "EA1A") + "<QTH:3\r\n<EOR>\r\n";
    const ResultadoEscaneo r = Lee(rotos + Campo("CALL", "EA2B") + "<EOR>");
    EXPECT_EQ(r.registros, 1);
    EXPECT_EQ(r.omitidos, 30);
    EXPECT_EQ(r.avisos.size(), 20);
    EXPECT_EQ(r.otrosAvisos, 10);
}

// The ways of the cards: ADIF's D, B and E are the logbook's letters; any
// other value, and a way of reception without the card's date, is named
// and left out; the confirmation files credit their way themselves.
TEST_F(Escaneo, LasViasDeLaQslSeLeenOSeNombran) {
    const QByteArray qso = Campo("CALL", "EA1A") + Campo("QSO_DATE", "20260301");
    struct Caso {
        const char* nombre;
        QByteArray campos;
        Fila esperada;
        const char* aviso;
        TipoImportacion tipo = TipoImportacion::Log;
    };
    const Fila base{{"Indicativo", "EA1A"}, {"FechaQso", "01-03-2026"}};
    auto con = [&](const Fila& mas) {
        Fila f = base;
        for (auto it = mas.begin(); it != mas.end(); ++it) f.insert(it.key(), it.value());
        return f;
    };
    const Caso casos[] = {
        {"directa", Campo("QSL_SENT_VIA", "d") + Campo("QSLSDATE", "20260302"),
         con({{"PideQsl", "D"}, {"FechaEnvioQsl", "02-03-2026"}}), nullptr},
        {"por el bureau, sin enviar aún", Campo("QSL_SENT", "N") + Campo("QSL_SENT_VIA", "B"),
         con({{"PideQsl", "B"}}), nullptr},
        {"recibida electrónica, la fecha después", Campo("QSL_RCVD_VIA", "E") + Campo("QSLRDATE", "20260309"),
         con({{"QSLViaRecibida", "E"}, {"FechaReciboQsl", "09-03-2026"}}), nullptr},
        {"recibida con QSL_RCVD Y", Campo("QSL_RCVD", "Y") + Campo("QSL_RCVD_VIA", "B"),
         con({{"QSLViaRecibida", "B"}, {"FechaReciboQsl", "10-04-2026"}}), nullptr},
        {"vacía", Campo("QSL_SENT_VIA", ""), base, nullptr},
        {"manager", Campo("QSL_SENT_VIA", "M"), base,
         "El dato QSL_SENT_VIA del registro 1 (línea 3) tiene el valor \"M\", que no es una vía de QSL (D, B "
         "o E): "
         "no se importará."},
        {"desconocida", Campo("QSLRDATE", "20260309") + Campo("QSL_RCVD_VIA", "LOTW"),
         con({{"FechaReciboQsl", "09-03-2026"}}),
         "El dato QSL_RCVD_VIA del registro 1 (línea 3) tiene el valor \"LOTW\", que no es una vía de QSL "
         "(D, B o "
         "E): no se importará."},
        {"recibida sin fecha", Campo("QSL_RCVD", "N") + Campo("QSL_RCVD_VIA", "D"), base,
         "El registro 1 (línea 3) trae QSL_RCVD_VIA sin la fecha de la QSL recibida (QSLRDATE o QSL_RCVD "
         "\"Y\"): "
         "se importará sin la vía de recepción."},
        {"un fichero de eQSL", Campo("QSL_SENT", "Y") + Campo("QSL_SENT_VIA", "E"),
         con({{"FechaReciboQsl", "10-04-2026"}}), nullptr, TipoImportacion::Eqsl},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoEscaneo r = Lee("Cabecera\r\n<EOH>\r\n" + qso + c.campos + "<EOR>\r\n", c.tipo);
        EXPECT_EQ(r.fin, Fin::Correcto) << r.mensaje.toStdString();
        EXPECT_EQ(Filas(), QList<Fila>{c.esperada});
        EXPECT_EQ(r.avisos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
    EXPECT_TRUE(anfitrion.preguntas.isEmpty());
}

// A file without a record says why: no ADIF tag at all, or none closed.
TEST_F(Escaneo, UnFicheroSinRegistrosDiceElPorque) {
    QByteArray binario(4096, Qt::Uninitialized);
    for (int i = 0; i < binario.size(); ++i) binario[i] = char((i * 37 + 11) % 256 == '<' ? 0 : (i * 37 + 11) % 256);
    for (const QByteArray& datos : {binario, QByteArray("Hola\r\nsin etiquetas\r\n"), QByteArray()}) {
        const ResultadoEscaneo r = Lee(datos);
        EXPECT_EQ(r.fin, Fin::SinRegistros);
        EXPECT_EQ(r.mensaje, QStringLiteral("El fichero no tiene ninguna etiqueta ADIF (como <CALL:6> o <EOR>): no es "
                                            "un fichero ADIF."));
    }
    const ResultadoEscaneo r = Lee("<ADIF_VER:5>3.1.0<EOH>" + Campo("CALL", "EA1A"));
    EXPECT_EQ(r.fin, Fin::SinRegistros);
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("El fichero no tiene ningún registro ADIF completo")));
    EXPECT_EQ(r.avisos.size(), 1);
}

// SUBMODE as ADIF 3 has it: a submode the suite's writer knows is the
// QSO's mode, whichever field comes first; any other leaves MODE. It is
// never asked about.
TEST_F(Escaneo, ElSubmodoConocidoEsElModo) {
    struct Caso {
        QByteArray campos;
        const char* modo;
    };
    const Caso casos[] = {
        {Campo("MODE", "MFSK") + Campo("SUBMODE", "FT4"), "FT4"},
        {Campo("SUBMODE", "ft4") + Campo("MODE", "MFSK"), "FT4"},
        {Campo("MODE", "MFSK") + Campo("SUBMODE", "JS8"), "JS8"},
        {Campo("MODE", "PSK") + Campo("SUBMODE", "PSK31"), "PSK31"},
        {Campo("MODE", "SSB") + Campo("SUBMODE", "USB"), "USB"},
        {Campo("MODE", "MFSK") + Campo("SUBMODE", "INVENTADO"), "MFSK"},
        {Campo("MODE", "CW") + Campo("SUBMODE", ""), "CW"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos.toStdString());
        EXPECT_EQ(Registro(c.campos).value("Modo"), QString::fromLatin1(c.modo));
    }
    EXPECT_TRUE(anfitrion.preguntas.isEmpty());
}

}  // namespace
