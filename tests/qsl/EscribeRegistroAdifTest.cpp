// The ADIF record writer on rows of a logbook made from the shipped
// template, each file read back with the strict reader.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "countries/IndicePaises.h"
#include "platform/db/Database.h"
#include "qsl/EscribeRegistroAdif.h"
#include "schema/Plantillas.h"
#include "support/LectorAdif.h"
#include "support/ValidaAdif.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;
using bv::test::LeeAdif;
using bv::test::TempFolder;
using bv::test::Valor;

class Escritor : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir plantillas(schema::CarpetaPlantillas());
        ASSERT_TRUE(QFile::copy(plantillas.filePath(QStringLiteral("BvLXX01")),
                                carpeta_.file(QStringLiteral("Libro.Mdb"))));
        ASSERT_TRUE(QFile::copy(plantillas.filePath(QStringLiteral("BvPXX02")),
                                carpeta_.file(QStringLiteral("Paises.Mdb"))));
        QFile::setPermissions(carpeta_.file(QStringLiteral("Libro.Mdb")),
                              QFile::ReadOwner | QFile::WriteOwner);
        libro_ = db::Database::open(carpeta_.file(QStringLiteral("Libro.Mdb")));
        auto paises =
            db::Database::open(carpeta_.file(QStringLiteral("Paises.Mdb")), db::Database::Mode::ReadOnly);
        datos_.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        datos_.BasePaises = carpeta_.file(QStringLiteral("Paises.Mdb"));
        datos_.Indice = paises::IndicePaises::Construye(*paises);
    }

    // One QSO: the usual values, then those of the case.
    void Qso(const QVariantMap& valores) {
        QVariantMap v{{"NumeroQso", ++numero_}, {"Base", "FIJA"},         {"FechaQso", QDate(2026, 12, 14)},
                      {"HoraQso", "23:59"},     {"Indicativo", "EA4ABC"}, {"Banda", "14"},
                      {"Modo", "SSB"}};
        for (auto it = valores.begin(); it != valores.end(); ++it) v[it.key()] = it.value();
        auto rs = libro_->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        rs->addNew();
        for (auto it = v.begin(); it != v.end(); ++it) rs->setValue(it.key(), it.value());
        rs->update();
    }

    QByteArray Escribe(qint32& escritos, qsl::SeguimientoAdif* ventana = nullptr) {
        auto rs = libro_->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY NumeroQso"));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        buffer.write("cabecera\r\n<EOH>\r\n\r\n");
        qsl::EscribeRegistroAdif(*rs, buffer, escritos, datos_, ventana);
        return buffer.data();
    }

    TempFolder carpeta_;
    std::shared_ptr<db::Database> libro_;
    qsl::DatosAdif datos_;
    int numero_ = 0;
};

struct Caso {
    const char* nombre;
    QVariantMap qso;
    // Fields with their value, and fields that must be absent ("!TAG").
    QStringList esperado;
};

TEST_F(Escritor, CadaCampoSaleConSuValorOFalta) {
    const QList<Caso> casos = {
        {"frecuencia 14195", {{"Frecuencia", "14195"}}, {"FREQ=14.195000"}},
        {"frecuencia 144395", {{"Frecuencia", "144395"}}, {"FREQ=144.395000"}},
        {"frecuencia 7012", {{"Frecuencia", "7012"}}, {"FREQ=7.012000"}},
        {"frecuencia 475", {{"Frecuencia", "475"}}, {"FREQ=0.475000"}},
        {"frecuencia al hercio", {{"Frecuencia", "14074.5"}}, {"FREQ=14.074500"}},
        {"frecuencia al decihercio", {{"Frecuencia", "7074.1234"}}, {"FREQ=7.0741234"}},
        {"frecuencia que no es numero", {{"Frecuencia", "14O74"}}, {"!FREQ"}},
        {"frecuencia 50", {{"Frecuencia", "50"}}, {"!FREQ"}},
        {"banda fuera de la tabla", {{"Banda", "2400"}}, {"BAND="}},
        {"bajada 432", {{"SalidaSat", "432"}}, {"BAND_RX=70CM"}},
        {"bajada 5", {{"SalidaSat", "5"}}, {"BAND_RX=60M"}},
        {"bajada 2400", {{"SalidaSat", "2400"}}, {"!BAND_RX"}},
        {"recibido 59914", {{"RsRecibido", "59914"}}, {"RST_RCVD=599", "SRX_STRING=14"}},
        {"recibido con literal", {{"RsRecibido", "59914"}, {"LiteralRecibido", "MD"}}, {"SRX_STRING=14 MD"}},
        {"enviado 5905", {{"RsEnviado", "5905"}}, {"RST_SENT=59", "STX_STRING=05"}},
        {"enviado 599", {{"RsEnviado", "599"}}, {"RST_SENT=599", "!STX_STRING"}},
        {"zonas", {{"Waz", "14-15"}, {"Itu", "37"}}, {"!CQZ", "ITUZ=37"}},
        {"notas", {{"Notas", "QSL OK"}}, {"COMMENT=QSL OK", "QSLMSG=QSL OK"}},
        {"ISS", {{"QsoVia", "SAT"}, {"Satelite", "ISS"}}, {"SAT_NAME=ARISS", "PROP_MODE=SAT"}},
        {"SO50", {{"QsoVia", "SAT"}, {"Satelite", "SO50"}}, {"SAT_NAME=SO-50"}},
        {"AO-51", {{"QsoVia", "SAT"}, {"Satelite", "AO-51"}}, {"SAT_NAME=AO-51"}},
        {"repetidor", {{"QsoVia", "REP"}, {"Satelite", "SO50"}}, {"!SAT_NAME", "PROP_MODE=RPT"}},
        {"vía normal", {{"QsoVia", "N"}}, {"!PROP_MODE"}},
        {"base QRP", {{"Base", "/QRP"}}, {"OPERATOR=EA4ZZZ/P"}},
        {"base EA8", {{"Base", "/EA8"}}, {"OPERATOR=EA4ZZZ/8"}},
        {"fija sin propio", {{"Base", "FIJA"}}, {"OPERATOR=EA4ZZZ"}},
        {"fija con propio", {{"Base", "FIJA"}, {"IndicativoPropio", "AM4Z"}}, {"OPERATOR=AM4Z"}},
        {"QSL enviada",
         {{"FechaEnvioQsl", QDate(2026, 1, 2)}},
         {"QSLSDATE=20260102", "!QSLRDATE", "QSL_RCVD=N", "QSL_SENT=Y"}},
        {"sin modo", {{"Modo", QVariant()}}, {"MODE=SSB"}},
        {"USB como submodo", {{"Modo", "USB"}}, {"MODE=SSB", "SUBMODE=USB"}},
        {"BPSK63 como submodo", {{"Modo", "BPSK63"}}, {"MODE=PSK", "SUBMODE=PSK63"}},
        {"PACKET", {{"Modo", "PACKET"}}, {"MODE=PKT", "!SUBMODE"}},
        {"Q65", {{"Modo", "Q65"}}, {"MODE=MFSK", "SUBMODE=Q65"}},
        {"DSTAR", {{"Modo", "DSTAR"}}, {"MODE=DIGITALVOICE", "SUBMODE=DSTAR"}},
        {"FT8", {{"Modo", "FT8"}}, {"MODE=FT8", "!SUBMODE"}},
        {"modo propio", {{"Modo", "XYZ9"}}, {"MODE=XYZ9", "!SUBMODE"}},
        {"potencia", {{"Potencia", "100"}}, {"TX_PWR=100"}},
        {"potencia en vatios", {{"Potencia", "2,5 W"}}, {"TX_PWR=2.5"}},
        {"potencia QRP", {{"Potencia", "QRP"}}, {"!TX_PWR"}},
        {"poblacion", {{"Poblacion", "Getafe"}}, {"QTH=Getafe"}},
        {"QSL enviada por bureau",
         {{"FechaEnvioQsl", QDate(2026, 1, 2)}, {"PideQsl", "SB"}},
         {"QSL_SENT_VIA=B", "!QSL_RCVD_VIA"}},
        {"QSL pedida, no enviada", {{"PideQsl", "SD"}}, {"!QSL_SENT_VIA"}},
        {"QSL recibida directa",
         {{"FechaReciboQsl", QDate(2026, 1, 3)}, {"QSLViaRecibida", "D"}},
         {"QSL_RCVD_VIA=D", "QSL_RCVD=Y"}},
        {"QSL por QDure", {{"FechaReciboQsl", QDate(2026, 1, 3)}, {"QSLViaRecibida", "Q"}}, {"QSL_RCVD_VIA=B"}},
        {"QSL solo por LoTW", {{"FechaReciboQsl", QDate(2026, 1, 3)}, {"QSLViaRecibida", "L"}}, {"!QSL_RCVD_VIA"}},
        {"provincia espanola", {{"Dxcc", "EA"}, {"Provincia", "La Coruña"}}, {"STATE=C", "DXCC=281"}},
        {"provincia canaria", {{"Dxcc", "EA8"}, {"Provincia", "LAS PALMAS"}}, {"STATE=GC"}},
        {"provincia de otra entidad", {{"Dxcc", "EA"}, {"Provincia", "LAS PALMAS"}}, {"!STATE"}},
        {"provincia desconocida", {{"Dxcc", "EA"}, {"Provincia", "NARNIA"}}, {"!STATE"}},
        {"CW sin submodo", {{"Modo", "CW"}}, {"MODE=CW", "!SUBMODE"}},
        {"internet", {{"QsoVia", "NET"}}, {"PROP_MODE=INTERNET"}},
        {"portable y guion", {{"Indicativo", "EA4-XABC"}, {"Barra", "/P"}}, {"CALL=EA4ABC/P"}},
        {"ZZZ", {{"Indicativo", "ZZZ-/EA4ABC"}}, {"CALL=EA4ABC"}},
        {"estado", {{"Dxcc", "K"}, {"Provincia", "TX"}}, {"STATE=TX", "!VE_PROV", "DXCC=291"}},
        {"provincia canadiense", {{"Dxcc", "VE"}, {"Provincia", "ON"}}, {"VE_PROV=ON", "!STATE"}},
        {"numerales", {{"NumeralEnviado", 12}, {"NumeralRecibido", 0}}, {"STX=12", "!SRX"}},
        {"concurso", {{"Concurso", "CQ WW"}}, {"CONTEST_ID=CQ WW"}},
        {"prefijo", {{"Indicativo", "EA4ABC"}}, {"PFX=EA4", "QSO_DATE=20261214", "TIME_ON=2359"}},
        {"hora guardada sin ceros", {{"HoraQso", "9:5"}}, {"TIME_ON=0905"}},
        {"hora sin el cero de la hora", {{"HoraQso", "7:45"}}, {"TIME_ON=0745"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        libro_->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Qso(c.qso);
        qint32 escritos = -1;
        const auto fichero = LeeAdif(Escribe(escritos));
        ASSERT_EQ(escritos, 1);
        ASSERT_EQ(fichero.registros.size(), 1);
        const auto& r = fichero.registros.first();
        for (const QString& e : c.esperado) {
            if (e.startsWith(QLatin1Char('!'))) {
                EXPECT_EQ(Valor(r, e.mid(1).toLatin1().constData()), nullptr) << e.toStdString();
                continue;
            }
            const QStringList p = e.split(QLatin1Char('='));
            const QByteArray* v = Valor(r, p[0].toLatin1().constData());
            ASSERT_NE(v, nullptr) << e.toStdString();
            EXPECT_EQ(QString::fromLatin1(*v), p[1]) << e.toStdString();
        }
    }
}

// The own station goes with every record, never in the header; the header
// and the records pass a strict reader.
TEST_F(Escritor, LaEstacionPropiaEnCadaRegistroYLaCabeceraDelPrograma) {
    datos_.Estacion = {QStringLiteral("José Pérez"), QStringLiteral("Calle Mayor 1"), QStringLiteral("28001"),
                       QStringLiteral("Madrid"),     QStringLiteral("MADRID"),        QStringLiteral("SPAIN"),
                       QString()};
    Qso({{"Dxcc", "EA"}, {"Provincia", "VIZCAYA"}});
    Qso({{"Modo", "PSK31"}});
    auto rs = libro_->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY NumeroQso"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write(qsl::CabeceraAdif({QStringLiteral("Sección: <SO>")}));
    qint32 escritos = 0;
    qsl::EscribeRegistroAdif(*rs, buffer, escritos, datos_, nullptr);
    const auto f = LeeAdif(buffer.data());
    EXPECT_EQ(test::ValidaAdif(f), QStringList());
    EXPECT_TRUE(f.textoCabecera.startsWith("Exportacion a ADIF por Brivante Version 4.0")) << f.textoCabecera.toStdString();
    EXPECT_TRUE(f.textoCabecera.contains("Seccion: (SO>")) << f.textoCabecera.toStdString();
    ASSERT_EQ(f.registros.size(), 2);
    for (const auto& r : f.registros) {
        EXPECT_EQ(*Valor(r, "MY_NAME"), QByteArray("Jos\xe9 P\xe9rez"));
        EXPECT_EQ(*Valor(r, "MY_CITY"), QByteArray("Madrid"));
        EXPECT_EQ(*Valor(r, "MY_STATE"), QByteArray("M"));
        EXPECT_EQ(*Valor(r, "MY_COUNTRY"), QByteArray("SPAIN"));
        EXPECT_EQ(Valor(r, "MY_IOTA"), nullptr);
    }
    EXPECT_EQ(*Valor(f.registros[0], "STATE"), QByteArray("BI"));
}

// Every mode the program's lists hold is written from ADIF's enumerations
// and read back through the same table as the mode logged.
TEST_F(Escritor, LosModosDeLasListasSonDeAdifEnLasDosDirecciones) {
    const char* const modos[] = {"AM",    "CW",   "USB",   "LSB",   "SSB",   "FM",    "RTTY",  "PACKET",
                                 "SSTV",  "ATV",  "PSK31", "PSK63", "BPSK31", "BPSK63", "PSK125", "FT8",
                                 "FT4",   "JT65", "JT9",   "Q65",   "JS8",   "MSK144", "FSK441", "WSPR",
                                 "MFSK16", "OLIVIA", "HELL", "DSTAR", "C4FM", "DMR",   "FREEDV", "MT63"};
    for (const char* m : modos) Qso({{"Modo", m}});
    qint32 escritos = 0;
    const auto f = LeeAdif(Escribe(escritos));
    ASSERT_EQ(f.registros.size(), int(std::size(modos)));
    for (qsizetype i = 0; i < f.registros.size(); ++i) {
        SCOPED_TRACE(modos[i]);
        const auto& r = f.registros[i];
        const QByteArray* submodo = Valor(r, "SUBMODE");
        ASSERT_NE(Valor(r, "MODE"), nullptr);
        EXPECT_TRUE(test::ModosAdifValidos().contains(*Valor(r, "MODE")));
        if (submodo) EXPECT_TRUE(test::ModosAdifValidos().value(*Valor(r, "MODE")).contains(*submodo));
        const QString leido = qsl::ModoLibroDe(QString::fromLatin1(*Valor(r, "MODE")),
                                               submodo ? QString::fromLatin1(*submodo) : QString());
        const QString logged = QString::fromLatin1(modos[i]);
        // BPSK is read back under ADIF's name of the same mode.
        EXPECT_EQ(leido, logged.startsWith(QLatin1String("BPSK")) ? logged.mid(1) : logged);
    }
    // Older files name submodes as modes; any case is read.
    EXPECT_EQ(qsl::ModoLibroDe(QStringLiteral("PSK31"), {}), QStringLiteral("PSK31"));
    EXPECT_EQ(qsl::ModoLibroDe(QStringLiteral("mfsk"), QStringLiteral("q65")), QStringLiteral("Q65"));
    EXPECT_EQ(qsl::ModoLibroDe(QStringLiteral("PKT"), {}), QStringLiteral("PACKET"));
    EXPECT_EQ(qsl::ModoLibroDe(QStringLiteral("SSB"), QStringLiteral("FT8")), QStringLiteral("SSB"));
    EXPECT_EQ(qsl::ModoAdifDe(QStringLiteral("usb")).submodo, QStringLiteral("USB"));
    EXPECT_TRUE(qsl::ModoAdifDe(QStringLiteral("XYZ9")).modo.isEmpty());
}

TEST_F(Escritor, UnRegistroSinDatosOpcionalesTieneSoloDosLineas) {
    Qso({});
    datos_.Indice.reset();  // no prefix either
    qint32 escritos = 0;
    const QByteArray texto = Escribe(escritos);
    EXPECT_EQ(texto.mid(texto.indexOf("<EOH>\r\n\r\n") + 9),
              QByteArray("<CALL:6>EA4ABC<BAND:3>20M<MODE:3>SSB<QSO_DATE:8>20261214<TIME_ON:4>2359"
                         "<OPERATOR:6>EA4ZZZ\r\n<QSL_RCVD:1>N<QSL_SENT:1>N\r\n<EOR>\r\n\r\n"));
}

TEST_F(Escritor, LasMarcasDeSaltoSeQuitanYElQsoNoSale) {
    Qso({{"PideQsl", "S-"}});
    Qso({{"PideQsl", "-"}});
    Qso({{"Indicativo", QVariant()}});
    Qso({{"PideQsl", "SB"}, {"Operador", QStringLiteral("José Muñoz")}});
    qint32 escritos = 0;
    const QByteArray texto = Escribe(escritos);
    EXPECT_EQ(escritos, 1);
    const auto fichero = LeeAdif(texto);
    ASSERT_EQ(fichero.registros.size(), 1);
    // One byte a letter, accented or not.
    EXPECT_TRUE(texto.contains(QByteArray("<NAME:10>Jos\xE9 Mu\xF1oz")));
    auto rs = libro_->openRecordset(QStringLiteral("SELECT PideQsl FROM LibroRidedir ORDER BY NumeroQso"),
                                    db::RecordsetType::Snapshot);
    QStringList marcas;
    for (; !rs->eof(); rs->moveNext()) marcas << rs->text(QStringLiteral("PideQsl"));
    EXPECT_EQ(marcas, (QStringList{"S", "", "", "SB"}));
}

TEST_F(Escritor, ConservandoMarcasLosMarcadosSalenYNadaCambiaEnElLibro) {
    Qso({{"PideQsl", "S-"}});
    Qso({{"PideQsl", "-"}, {"Indicativo", "EA4XYZ"}});
    Qso({{"Indicativo", QVariant()}, {"PideQsl", "-"}});
    datos_.ConservaMarcas = true;
    qint32 escritos = 0;
    const auto fichero = LeeAdif(Escribe(escritos));
    EXPECT_EQ(escritos, 2);
    ASSERT_EQ(fichero.registros.size(), 2);
    EXPECT_EQ(*Valor(fichero.registros[1], "CALL"), "EA4XYZ");
    auto rs = libro_->openRecordset(QStringLiteral("SELECT PideQsl FROM LibroRidedir ORDER BY NumeroQso"),
                                    db::RecordsetType::Snapshot);
    QStringList marcas;
    for (; !rs->eof(); rs->moveNext()) marcas << rs->text(QStringLiteral("PideQsl"));
    EXPECT_EQ(marcas, (QStringList{"S-", "-", "-"}));
}

// QSOs whose values are hard to carry: letters outside ASCII and outside the
// code page, Null against empty, a long note, every form a date or a number
// can be stored in (some written by SQL, as other programs leave them). The
// file must be byte for byte the one kept in the fixtures, whichever way the
// recordset reads its rows: in the order they were added, in another order,
// as a snapshot or as a table.
TEST_F(Escritor, LosQsosDificilesDanElFicheroDeReferenciaPorCualquierLectura) {
    datos_.Estacion = qsl::EstacionAdifEspana(QStringLiteral("José Pérez"), QStringLiteral("Calle Ñ 1"),
                                              QStringLiteral("28001"), QStringLiteral("Madrid"),
                                              QStringLiteral("La Coruña"));
    struct Dificil {
        QVariantMap qso;
        const char* sql;  // SET clause run on the row after it is saved
    };
    const QString larga = (QStringLiteral("Señal débil ").repeated(30) + QStringLiteral("fin")).right(255);
    const QList<Dificil> dificiles = {
        {{{"Operador", QStringLiteral("José Ñúñez – “el de Ávila”")},
          {"Notas", QStringLiteral("73 € y Ω, 😀")},
          {"Poblacion", QStringLiteral("Alcalá")},
          {"Frecuencia", "14074.1234"}},
         nullptr},
        {{{"Base", QVariant()}, {"IndicativoPropio", QVariant()}, {"Notas", ""}, {"Modo", ""}}, nullptr},
        {{{"Base", ""}, {"IndicativoPropio", ""}, {"Provincia", ""}, {"Dxcc", ""}}, nullptr},
        {{{"Notas", larga}, {"Frecuencia", "1296000.5"}, {"QSLViaRecibida", "E"}},
         "FechaReciboQsl = '2026-03-04'"},
        {{{"Frecuencia", "14,195"}}, "FechaQso = '2026-12-14 10:20:30'"},
        {{{"Frecuencia", "7.1"}}, "FechaQso = 'no es fecha', FechaEnvioQsl = '14/12/2026'"},
        {{{"Frecuencia", "0144390"}}, "FechaQso = 46000, FechaEnvioQsl = 46000.5"},
        {{{"HoraQso", "1:2:3"}, {"Potencia", " 5w "}}, "FechaQso = '2026-02-30T00:00:00'"},
        {{{"HoraQso", ""}, {"Potencia", "2,5 W"}}, "NumeralEnviado = '7', NumeralRecibido = 'x12'"},
        {{{"HoraQso", QStringLiteral("1ª")}}, "NumeralEnviado = 3.5, Notas = x'41c32842'"},
        {{{"Indicativo", QStringLiteral("EA4ÑAB")}, {"Dxcc", "EA"}, {"Provincia", QStringLiteral("ÁVILA")}},
         "Frecuencia = 14195.5"},
        {{{"Indicativo", "ea8/dl1abc/p"}, {"Dxcc", "EA8"}, {"Provincia", "tenerife"}, {"Modo", "usb"}},
         "Notas = CAST(x'41c32842' AS TEXT)"},
        {{{"RsEnviado", QStringLiteral("5ñ9")}, {"RsRecibido", QStringLiteral("59ÁB")},
          {"LiteralEnviado", QStringLiteral("Ávila")}, {"LiteralRecibido", ""}},
         nullptr},
        {{{"Modo", QStringLiteral("RÜTTY")}, {"Banda", QStringLiteral("14ñ")}, {"SalidaSat", "2"}}, nullptr},
        {{{"Base", QStringLiteral("/Móvil3")}, {"Concurso", QStringLiteral("CQ-Ñ")},
          {"CodigoMunicipio", QStringLiteral("AV-Ñ")}},
         nullptr},
        {{{"Waz", QStringLiteral("1ª")}, {"Itu", ""}, {"Continente", QStringLiteral("ÉU")}}, "Waz = 14"},
        {{{"QsoVia", "SAT"}, {"Satelite", QStringLiteral("AO-7ñ")}, {"QslManager", QStringLiteral("EA4ÑÑ")}},
         nullptr},
        {{{"QraLocatorRecibido", "IN80dj"}, {"QraLocatorEnviado", QStringLiteral("IN80ñ")}},
         "FechaQso = '2026-12-14T00:00:00.000'"},
    };
    // Saved with the last NumeroQso first, so that the order by number is not
    // the order the rows were added in.
    int numero = int(dificiles.size()) + 1;
    for (const Dificil& d : dificiles) {
        QVariantMap v = d.qso;
        v.insert(QStringLiteral("NumeroQso"), --numero);
        Qso(v);
        if (d.sql)
            ASSERT_EQ(libro_->execute(QStringLiteral("UPDATE LibroRidedir SET %1 WHERE NumeroQso = %2")
                                          .arg(QString::fromLatin1(d.sql))
                                          .arg(numero)),
                      1);
    }
    QFile referencia(test::sourceDir() + QStringLiteral("/tests/fixtures/adif/RegistrosDificiles.adi"));
    const QByteArray esperado = referencia.open(QIODevice::ReadOnly) ? referencia.readAll() : QByteArray();
    // The same records the other way round, for the order by number.
    QByteArray alReves;
    for (qsizetype fin = esperado.size(); fin > 0;) {
        const qsizetype inicio = esperado.lastIndexOf("<EOR>\r\n\r\n", fin - 10 - 1);
        const qsizetype desde = inicio < 0 ? 0 : inicio + 9;
        alReves += esperado.mid(desde, fin - desde);
        fin = desde;
    }
    const struct {
        const char* sql;
        db::RecordsetType tipo;
        const QByteArray& fichero;
    } lecturas[] = {
        {"SELECT * FROM LibroRidedir", db::RecordsetType::Dynaset, esperado},
        {"SELECT * FROM LibroRidedir ORDER BY NumeroQso DESC", db::RecordsetType::Dynaset, esperado},
        {"SELECT * FROM LibroRidedir ORDER BY NumeroQso", db::RecordsetType::Dynaset, alReves},
        {"SELECT * FROM LibroRidedir", db::RecordsetType::Snapshot, esperado},
        {"LibroRidedir", db::RecordsetType::Table, esperado},
    };
    int n = 0;
    for (const auto& l : lecturas) {
        SCOPED_TRACE(l.sql);
        auto rs = libro_->openRecordset(QString::fromLatin1(l.sql), l.tipo);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        qint32 escritos = 0;
        qsl::EscribeRegistroAdif(*rs, buffer, escritos, datos_, nullptr);
        EXPECT_EQ(escritos, dificiles.size());
        ++n;
        if (buffer.data() == l.fichero) continue;
        QFile escrito(QDir::temp().filePath(QStringLiteral("RegistrosDificiles-%1.adi").arg(n)));
        if (escrito.open(QIODevice::WriteOnly)) escrito.write(buffer.data());
        ADD_FAILURE() << "differs; written: " << escrito.fileName().toStdString();
    }
}

class VentanaPrueba : public qsl::SeguimientoAdif {
public:
    int paraEn = -1;  // the row before which Cancel is pressed
    int filas = 0;
    int ultimo = -1;
    void ProcesaEventos() override { ++filas; }
    bool Cancelado() const override { return paraEn >= 0 && filas > paraEn; }
    bool MuestraProgreso() const override { return true; }
    void Progreso(int p) override { ultimo = p; }
};

TEST_F(Escritor, ElProgresoCuentaLosEscritosSobreElTotalYUnaParadaCierraElFichero) {
    libro_->beginTrans();
    for (int i = 0; i < 200; ++i) Qso({{"PideQsl", i % 2 ? "-" : ""}});
    libro_->commitTrans();
    VentanaPrueba ventana;
    qint32 escritos = 0;
    Escribe(escritos, &ventana);
    EXPECT_EQ(escritos, 100);
    EXPECT_EQ(ventana.ultimo, 50);

    VentanaPrueba parada;
    parada.paraEn = 3;
    auto rs = libro_->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY NumeroQso"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write("x<EOH>");
    qsl::EscribeRegistroAdif(*rs, buffer, escritos, datos_, &parada);
    EXPECT_FALSE(buffer.isOpen());
    EXPECT_EQ(escritos, 3);
    EXPECT_EQ(LeeAdif(buffer.data()).registros.size(), 3);
}

TEST_F(Escritor, SinFilasNoEscribeNada) {
    qint32 escritos = 7;
    VentanaPrueba ventana;
    const QByteArray texto = Escribe(escritos, &ventana);
    EXPECT_EQ(escritos, 0);
    EXPECT_EQ(texto, QByteArray("cabecera\r\n<EOH>\r\n\r\n"));
    EXPECT_EQ(ventana.ultimo, 0);
}

}  // namespace
