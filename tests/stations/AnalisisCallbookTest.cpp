// The callbook reply parsers on recorded replies, and the station record
// they fill.

#include <gtest/gtest.h>

#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "stations/AnalisisCallbook.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"

namespace prueba_analisis_callbook {

using namespace bv;
using namespace bv::estaciones;

// The parsers receive the whole HTTP reply, headers included, so the recorded replies start with
// them.
const char* const kCabecera = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n";

// Wraps `registro` as a QRZ reply. The closing Session has a key and no error, so in the error
// cases the parser must notice the Error in an earlier Session although a good one follows.
QString Qrz(const char* registro) {
    return QString::fromLatin1(kCabecera) +
           QStringLiteral("<?xml version=\"1.0\" ?><QRZDatabase version=\"1.34\">") +
           QString::fromUtf8(registro) +
           QStringLiteral("<Session><Key>abc</Key><Count>12</Count></Session></QRZDatabase>");
}

// Unlike Qrz(), this adds no session element, so an error reply has to bring its own.
QString HamQth(const char* registro) {
    return QString::fromLatin1(kCabecera) +
           QStringLiteral("<?xml version=\"1.0\"?><HamQTH version=\"2.7\">") + QString::fromUtf8(registro) +
           QStringLiteral("</HamQTH>");
}

// Builds the HTML card. The name follows the first "<br /></span>" after the csign span, and
// street, town and country follow in that order, separated by breaks. The line feed after the
// street must not reach the parsed address. `resto` comes after the card and carries the QSL text
// or the script with the coordinates.
QString Pagina(const char* poblacion, const char* pais, const char* resto = "") {
    return QStringLiteral(
               "HTTP/1.1 200 OK\r\n\r\n<html><body><div><span class=\"csign\">EA4XX<br /></span>"
               "Juan Perez<br /></span><br />Calle Mayor 1\n<br/>") +
           QString::fromLatin1(poblacion) + QStringLiteral("<br/>") + QString::fromLatin1(pais) +
           QStringLiteral("<br/></div>") + QString::fromLatin1(resto) + QStringLiteral("</body></html>");
}

// One row of the table. The three parsers share a signature, so a pointer picks the one to run;
// `esperado` is compared only when `bien` is true.
struct Caso {
    const char* nombre;
    QString respuesta;
    bool (*analiza)(const QString&, ResultadoCallbook&);
    bool bien;
    ResultadoCallbook esperado;
};

// The expected values are in the order operator, street, town, postal code, province, locator,
// QSL. First name and surname are joined with a blank, so a record without fname gives " Perez". A
// flag of 0 adds nothing to the QSL text, while an empty qslmgr element still adds "-QSLMgr:". A
// HamQTH record without a postal code repeats the town in that field. A QRZ reply cut inside its
// first field still counts as a success, with empty fields.
TEST(AnalisisCallbook, RespuestasGrabadas) {
    QString locatorMadrid;
    // Longitude goes first and both are in seconds of arc: -3.7 degrees is -13320. The page case
    // uses the same two coordinates in degrees.
    geo::ConvierteCoordenadasEnLocator(locatorMadrid, -3.7f * 3600, 40.4167f * 3600);
    // In the page cases the town line is split: "Newington, CT 06111" gives town, state and code,
    // while "Madrid 123" has no five digits and goes whole into both town and code. Coordinates 0,
    // 0 give no locator. A page cut within the name keeps what there is, but one without the csign
    // span or without the break that precedes the name fails.
    const Caso casos[] = {
        {"qrz completo",
         Qrz("<Callsign><call>EA4XX</call><fname> Juan </fname><name>Perez</name><addr1>Calle Mayor 1</addr1>"
             "<addr2>Madrid</addr2><zip>28001</zip><state>md</state><grid>in80do</grid><lotw>1</lotw>"
             "<eqsl>1</eqsl><qslmgr>EA4ZZ</qslmgr></Callsign>"),
         AnalizaXmlQrz,
         true,
         {"Juan Perez", "Calle Mayor 1", "Madrid", "28001", "MD", "IN80DO",
          "QSL:por LOTW;por eQSL-QSLMgr:EA4ZZ"}},
        {"qrz sin fname, con mqsl y email",
         Qrz("<Callsign><name>Perez</name><mqsl>1</mqsl><email>a@b.es</email><lotw>0</lotw></Callsign>"),
         AnalizaXmlQrz,
         true,
         {" Perez", "", "", "", "", "", "QSL:por EMail-EMail:a@b.es"}},
        {"qrz eqsl solo y gestor vacio",
         Qrz("<Callsign><eqsl>1</eqsl><qslmgr></qslmgr></Callsign>"),
         AnalizaXmlQrz,
         true,
         {"", "", "", "", "", "", "QSL:por eQSL-QSLMgr:"}},
        {"qrz clave no valida",
         Qrz("<Session><Error>Invalid session key</Error></Session>"),
         AnalizaXmlQrz,
         false,
         {}},
        {"qrz no encontrado",
         Qrz("<Session><Error>Not found: EA4XX</Error></Session>"),
         AnalizaXmlQrz,
         false,
         {}},
        {"qrz otro error sin registro",
         Qrz("<Session><Error>Connection refused</Error></Session>"),
         AnalizaXmlQrz,
         false,
         {}},
        {"qrz cortado", QStringLiteral("<QRZDatabase><Callsign><fname>Juan"), AnalizaXmlQrz, true, {}},
        {"hamqth con nick y nombre",
         HamQth("<search><callsign>ea4xx</callsign><nick>Juanito</nick><adr_name>Juan Perez</adr_name>"
                "<adr_street1>Calle Mayor 1</adr_street1><adr_city>Madrid</adr_city><adr_zip>28001</adr_zip>"
                "<grid>in80do</grid><qslmgr>via buro</qslmgr></search>"),
         AnalizaXmlHamQth,
         true,
         {"Juan Perez", "Calle Mayor 1", "Madrid", "28001", "", "IN80DO", "QSL:VIA BURO"}},
        {"hamqth poblacion sin codigo",
         HamQth("<search><nick>Juan</nick><adr_city>Madrid</adr_city></search>"),
         AnalizaXmlHamQth,
         true,
         {"Juan", "", "Madrid", "Madrid", "", "", ""}},
        {"hamqth error",
         HamQth("<session><error>Callsign not found</error></session>"),
         AnalizaXmlHamQth,
         false,
         {}},
        {"pagina espanola",
         Pagina(
             " 28001 Madrid ", "Spain",
             "<p>QSL:    via buro<br/></p><script>var cs_lat = \"40.4167\";var cs_lon = \"-3.7\";</script>"),
         AnalizaPaginaQrz,
         true,
         {"Juan Perez", "Calle Mayor 1", "Madrid", "28001", "", locatorMadrid, "QSL:VIA BURO"}},
        {"pagina numero al final",
         Pagina("Madrid 28001", "Spain"),
         AnalizaPaginaQrz,
         true,
         {"Juan Perez", "Calle Mayor 1", "Madrid", "28001", "", "", ""}},
        {"pagina sin codigo",
         Pagina("Madrid 123", "Spain"),
         AnalizaPaginaQrz,
         true,
         {"Juan Perez", "Calle Mayor 1", "Madrid 123", "Madrid 123", "", "", ""}},
        {"pagina usa",
         Pagina("Newington, CT 06111", "USA", "var cs_lat = \"0\";var cs_lon = \"0\";"),
         AnalizaPaginaQrz,
         true,
         {"Juan Perez", "Calle Mayor 1", "Newington", "06111", "CT", "", ""}},
        {"pagina sin resultado",
         QStringLiteral("<html>search produced no results</body>"),
         AnalizaPaginaQrz,
         false,
         {}},
        {"pagina no listado",
         QStringLiteral("<span class=csign>Not listed by QRZ</body>"),
         AnalizaPaginaQrz,
         false,
         {}},
        {"pagina sin csign", QStringLiteral("<html><br /></span>Juan</body>"), AnalizaPaginaQrz, false, {}},
        {"pagina sin fin de nombre",
         QStringLiteral("<span class=\"csign\">EA4XX</span>"),
         AnalizaPaginaQrz,
         false,
         {}},
        {"pagina cortada",
         QStringLiteral("<span class=\"csign\">EA4XX<br /></span>Juan Per"),
         AnalizaPaginaQrz,
         true,
         {"Juan Per", "", "", "", "", "", ""}},
    };
    for (const Caso& c : casos) {
        ResultadoCallbook r;
        // A leftover from an earlier lookup: the cut QRZ reply expects an empty operator, so a
        // successful parse has to overwrite it.
        r.Operador = QStringLiteral("viejo");
        EXPECT_EQ(c.analiza(c.respuesta, r), c.bien) << c.nombre;
        // After a failure the contents of `r` are left unchecked, so callers should go by the
        // return value.
        if (!c.bien) continue;
        EXPECT_EQ(r.Operador, c.esperado.Operador) << c.nombre;
        EXPECT_EQ(r.Direccion, c.esperado.Direccion) << c.nombre;
        EXPECT_EQ(r.Poblacion, c.esperado.Poblacion) << c.nombre;
        EXPECT_EQ(r.CodigoPostal, c.esperado.CodigoPostal) << c.nombre;
        EXPECT_EQ(r.Provincia, c.esperado.Provincia) << c.nombre;
        EXPECT_EQ(r.Locator, c.esperado.Locator) << c.nombre;
        EXPECT_EQ(r.Qsl, c.esperado.Qsl) << c.nombre;
    }
}

// The page's coordinates come from the page: a point off the globe, or no
// number at all, gives no locator and the rest of the card as usual.
TEST(AnalisisCallbook, CoordenadasFueraDelGloboSinLocator) {
    QString borde;
    geo::ConvierteCoordenadasEnLocator(borde, -180.0f * 3600, -90.0f * 3600);
    // A number of 401 digits is beyond the range of a double, so it tests the conversion itself
    // and not just the range check.
    const QString enorme = QStringLiteral("1") + QString(400, u'0');
    // The limits are half open: latitude 90 and longitude 180 give no locator, while -90 and -180
    // are accepted and give the first square, AA00AA.
    const struct {
        QString lat, lon;
        const char* locator;
    } casos[] = {{QStringLiteral("10000000000"), QStringLiteral("-3.7"), ""},
                 {QStringLiteral("40.4"), QStringLiteral("99999999999"), ""},
                 {enorme, QStringLiteral("-3.7"), ""},
                 {QStringLiteral("-") + enorme, QStringLiteral("-") + enorme, ""},
                 {QStringLiteral("90"), QStringLiteral("0"), ""},
                 {QStringLiteral("0"), QStringLiteral("180"), ""},
                 {QStringLiteral("-91"), QStringLiteral("10"), ""},
                 {QStringLiteral("-90"), QStringLiteral("-180"), "AA00AA"}};
    // Confirms that the literal in the last row is what the converter gives for that corner.
    ASSERT_EQ(borde, QStringLiteral("AA00AA"));
    for (const auto& c : casos) {
        // The bytes need a name of their own because Pagina() takes a plain pointer into them.
        const QByteArray coordenadas =
            QStringLiteral("<script>var cs_lat = \"%1\";var cs_lon = \"%2\";</script>").arg(c.lat, c.lon).toLatin1();
        ResultadoCallbook r;
        // Twelve characters are enough to tell the cases apart without printing 401 digits.
        const std::string donde = (c.lat.left(12) + u' ' + c.lon.left(12)).toStdString();
        ASSERT_TRUE(AnalizaPaginaQrz(Pagina("28001 Madrid", "Spain", coordenadas.constData()), r)) << donde;
        EXPECT_EQ(r.Locator, QString::fromLatin1(c.locator)) << donde;
        EXPECT_EQ(r.CodigoPostal, QStringLiteral("28001")) << donde;
    }
}

// The five digits are replaced by five blanks and the ends are trimmed. In "123456 TOWN" the last
// five digits are taken, so the town keeps the leading 1, the five blanks and the original one:
// six blanks before TOWN.
TEST(AnalisisCallbook, CodigoPostalDeCincoCifras) {
    const struct {
        const char* texto;
        bool hay;
        const char* codigo;
        const char* poblacion;
    } casos[] = {{"28001 MADRID", true, "28001", "MADRID"},
                 {"MADRID 28001", true, "28001", "MADRID"},
                 {"123456 TOWN", true, "23456", "1      TOWN"},
                 {"1234 TOWN", false, "", ""},
                 {"", false, "", ""}};
    for (const auto& c : casos) {
        // Fresh strings for each case, so the empty results expected without a code show that
        // nothing was written to them.
        QString codigo, poblacion;
        EXPECT_EQ(BuscaCodigoPostal(QString::fromLatin1(c.texto), codigo, poblacion), c.hay) << c.texto;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo)) << c.texto;
        EXPECT_EQ(poblacion, QString::fromLatin1(c.poblacion)) << c.texto;
    }
}

TEST(AnalisisCallbook, RellenaElRegistroAbierto) {
    test::TempFolder carpeta;
    auto base = db::Database::create(carpeta.file(QStringLiteral("Estacion.Mdb")));
    base->createTable(DefinicionEstacionesPlantilla());
    // The old phone, notes and flag are there to show which fields the filling clears and which it
    // keeps.
    base->execute(
        QStringLiteral("INSERT INTO Estaciones (Indicativo, Telefono, Notas, NoEnviarQslActivacion) "
                       "VALUES ('EA4XX', '911', 'vieja', 1)"));
    RegistroEstacion registro(base);
    auto& t = registro.Tabla();
    t.seek(QStringLiteral("="), {QStringLiteral("EA4XX")});
    ASSERT_FALSE(t.noMatch());
    // The record must be open for editing before it is filled; both fillings below work on this
    // same open edit.
    t.edit();
    // The operator has 65 characters, so the result is cut to 50: "JUAN " and 45 X. Town and
    // province are in lower case to show that they are raised.
    ResultadoCallbook r{QStringLiteral("Juan ") + QString(60, u'x'),
                        QStringLiteral("calle"),
                        QStringLiteral(" madrid"),
                        QStringLiteral("28001"),
                        QStringLiteral("md"),
                        QStringLiteral("IN80DO"),
                        QString()};
    RellenaRegistroCallbook(t, registro.Definicion(), QStringLiteral("ea4xx/p"), r, QStringLiteral("Spain"),
                            true);
    // The callsign is stored as passed, without raising its case, and replaces the one the record
    // was found by.
    EXPECT_EQ(t.text(QStringLiteral("Indicativo")), QStringLiteral("ea4xx/p"));
    EXPECT_EQ(t.text(QStringLiteral("Operador")), (QStringLiteral("JUAN ") + QString(60, u'X')).left(50));
    EXPECT_EQ(t.text(QStringLiteral("Codigo_Postal")), QStringLiteral("28001- MADRID"));
    EXPECT_EQ(t.text(QStringLiteral("Provincia")), QStringLiteral("MD"));
    // The reply carries no phone or notes, so the old ones are cleared rather than left beside the
    // new data.
    EXPECT_EQ(t.text(QStringLiteral("Telefono")), QString());
    EXPECT_EQ(t.text(QStringLiteral("Notas")), QString());
    EXPECT_EQ(t.text(QStringLiteral("Pais")), QStringLiteral("Spain"));
    // The flag is the user's choice and not callbook data, so it survives.
    EXPECT_TRUE(t.value(QStringLiteral("NoEnviarQslActivacion")).toBool());

    // Nothing at all still gives the "-".
    RellenaRegistroCallbook(t, registro.Definicion(), QStringLiteral("EA4XX"), {}, QString(), false);
    // This replaces the "28001- MADRID" of the first filling, so the field is rewritten even when
    // code and town are both empty.
    EXPECT_EQ(t.text(QStringLiteral("Codigo_Postal")), QStringLiteral("-"));
    // Drops the edit, so the row in the file keeps its inserted values; the checks above read the
    // pending ones.
    t.cancelUpdate();
}

}  // namespace prueba_analisis_callbook
