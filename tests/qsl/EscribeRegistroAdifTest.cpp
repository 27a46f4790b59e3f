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
        {"frecuencia 475", {{"Frecuencia", "475"}}, {"FREQ=.475000"}},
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
        {"BPSK63 como submodo", {{"Modo", "BPSK63"}}, {"MODE=PSK", "SUBMODE=BPSK63"}},
        {"CW sin submodo", {{"Modo", "CW"}}, {"MODE=CW", "!SUBMODE"}},
        {"internet", {{"QsoVia", "NET"}}, {"PROP_MODE=INTERNET"}},
        {"portable y guion", {{"Indicativo", "EA4-XABC"}, {"Barra", "/P"}}, {"CALL=EA4ABC/P"}},
        {"ZZZ", {{"Indicativo", "ZZZ-/EA4ABC"}}, {"CALL=EA4ABC"}},
        {"estado", {{"Dxcc", "K"}, {"Provincia", "TX"}}, {"STATE=TX", "!VE_PROV", "DXCC=291"}},
        {"provincia canadiense", {{"Dxcc", "VE"}, {"Provincia", "ON"}}, {"VE_PROV=ON", "!STATE"}},
        {"numerales", {{"NumeralEnviado", 12}, {"NumeralRecibido", 0}}, {"STX=12", "!SRX"}},
        {"concurso", {{"Concurso", "CQ WW"}}, {"CONTEST_ID=CQ WW"}},
        {"prefijo", {{"Indicativo", "EA4ABC"}}, {"PFX=EA4", "QSO_DATE=20261214", "TIME_ON=2359"}},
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
