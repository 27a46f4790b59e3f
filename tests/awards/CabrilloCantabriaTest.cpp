// The Cabrillo log of the Cantabria comarcas award on a logbook made from the
// shipped template: compared byte for byte with the file kept in
// tests/fixtures/diplomas and read back by the strict Cabrillo reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ApoyoDiplomas.h"
#include "awards/cantabria/CabrilloCantabria.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "contest/LectorCabrillo.h"
#include "platform/db/Database.h"

namespace bv::test {
namespace {

using namespace diplomas;

const QString kNombre = QStringLiteral("DIPLOMA COMARCAS DE CANTABRIA");

struct Qso {
    const char* fecha;  // yyyy-MM-dd
    const char* hora;
    const char* indicativo;
    const char* banda;
    const char* modo;
    const char* rsEnviado;
    const char* rsRecibido;
    const char* municipio;
    QVariant base;
    QVariant duplicado;
};

class Cabrillo : public ::testing::Test {
protected:
    void SetUp() override {
        estacion_.IndicativoEstacionBase = QStringLiteral("EA1CAN");
        estacion_.OperadorEstacionBase = QStringLiteral("Íñigo Ruiz");
        estacion_.DireccionEstacionBase = QStringLiteral("Calle Mayor 1");
        estacion_.CodigoPostalEstacionBase = QStringLiteral("39001");
        estacion_.PoblacionEstacionBase = QStringLiteral("Santander");
        estacion_.ProvinciaEstacionBase = QStringLiteral("CANTABRIA");
        estacion_.PaisEstacionBase = QStringLiteral("EA - ESPAÑA");
        estacion_.CodigoMunicipioEstacionBase = QStringLiteral("39075");
    }
    void Pon(std::initializer_list<Qso> qsos) {
        auto libro = c_.Abre(QStringLiteral("Vortana.Mdb"));
        for (const Qso& q : qsos)
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                          "Modo, RsEnviado, RsRecibido, CodigoMunicipio, Base, Duplicado) VALUES "
                                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {++numero_, QDate::fromString(QString::fromLatin1(q.fecha), Qt::ISODate),
                            QString::fromLatin1(q.hora), QString::fromLatin1(q.indicativo),
                            QString::fromLatin1(q.banda), QString::fromLatin1(q.modo),
                            QString::fromLatin1(q.rsEnviado), QString::fromLatin1(q.rsRecibido),
                            QString::fromLatin1(q.municipio), q.base, q.duplicado});
    }
    ResultadoCabrilloCantabria Escribe() {
        return EscribeCabrilloCantabria(c_.path(), QStringLiteral("Vortana.Mdb"), estacion_, kNombre);
    }
    QByteArray Lee(const QString& nombre) const {
        QFile f(c_.file(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The reader wants a number after CLAIMED-SCORE; the award's log claims none.
    static salidatest::FicheroCabrilloLeido Reader(QByteArray texto) {
        texto.replace("CLAIMED-SCORE: -\r\n", "CLAIMED-SCORE: 0\r\n");
        return salidatest::LeeFicheroCabrillo(texto);
    }

    CarpetaDiplomas c_;
    EstacionBaseDiplomas estacion_;
    int numero_ = 0;
};

TEST_F(Cabrillo, ElLogDeLasComarcasEsElDeReferencia) {
    const QVariant fija = QStringLiteral("FIJA"), nula;
    // The first time is stored without its zeros; the line has them.
    Pon({
        {"2012-01-01", "9:5", "EA1AAA", "1296", "USB", "59", "57", "39075", fija, nula},
        {"2013-05-06", "10:30", "EA1BBB", "21", "CW", "599", "579", "39020", QStringLiteral("/P"), QString()},
        {"2014-02-03", "11:00", "EA1CCC", "3.5", "PSK63", "599", "", "39102", fija, nula},
        {"2015-03-04", "12:00", "EA1DDD", "14", "RTTY", "599", "599", "39001", fija, QStringLiteral("D")},
        {"2015-03-04", "12:05", "EA1EEE", "2300", "JT65", "-10", "-12", "39035", QString(), nula},
        {"2011-12-31", "23:59", "EA1FFF", "7", "SSB", "59", "59", "39002", fija, nula},
        {"2016-01-01", "08:00", "EA1GGG", "7", "SSB", "59", "59", "39103", fija, nula},
        {"2016-01-01", "08:01", "EA3HHH", "7", "SSB", "59", "59", "08019", fija, nula},
        {"2016-06-07", "07:07", "EA1ABCDEFGHIJKL", "144", "FM", "59", "59", "39057", fija, nula},
        {"2017-08-09", "18:45", "EA1JJJ", "1.8", "AM", "59", "59", "39000", fija, nula},
        {"2017-08-09", "18:50", "EA1KKK", "7", "RTTY", "599", "599", "39083", QStringLiteral("3"), nula},
        {"2018-01-01", "00:00", "EA1LLL", "50", "LSB", "59", "59", "39011", fija, nula},
    });
    const ResultadoCabrilloCantabria r = Escribe();
    ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
    EXPECT_EQ(r.Fichero, QStringLiteral("EA1CAN.LOG"));
    EXPECT_EQ(r.Qsos, 8);
    const QByteArray texto = Lee(r.Fichero);
    QFile referencia(sourceDir() + QStringLiteral("/tests/fixtures/diplomas/EA1CAN.LOG"));
    ASSERT_TRUE(referencia.open(QIODevice::ReadOnly));
    EXPECT_EQ(texto, referencia.readAll());

    const auto f = Reader(texto);
    EXPECT_EQ(f.version, QStringLiteral("2.0"));
    EXPECT_EQ(f.Valores(QStringLiteral("CONTEST")), QStringList{kNombre});
    EXPECT_EQ(f.Valores(QStringLiteral("ADDRESS")),
              (QStringList{"Calle Mayor 1", "39001 Santander (CANTABRIA)", "SPAIN"}));
    ASSERT_EQ(f.qsos.size(), 8);
    // Band, mode and the worked station of each QSO line, in the logbook's order.
    QStringList vistos;
    for (const QStringList& q : f.qsos) vistos << q[0] + u' ' + q[1] + u' ' + q[3] + u' ' + q[4] + u' ' + q.last();
    EXPECT_EQ(vistos, (QStringList{"1.2G PH 0905 EA1CAN 39075", "21000 CW 1030 EA1CAN/P 39020",
                                   "3500 RY 1100 EA1CAN 39102", "2.3G RY 1205 EA1CAN 39035",
                                   "144 FM 0707 EA1CAN 39057", "1800 PH 1845 EA1CAN 39000",
                                   "7000 RY 1850 EA1CAN 39083", "50 PH 0000 EA1CAN 39011"}));
    // Columns: the band right-aligned in 6-10, an empty received report
    // leaves the code at 74, a long callsign pushes what follows.
    EXPECT_EQ(f.lineasQso[0].mid(5, 5), QStringLiteral(" 1.2G"));
    EXPECT_EQ(f.lineasQso[2].mid(69), QStringLiteral("    39102"));
    EXPECT_EQ(f.lineasQso[4].mid(55), QStringLiteral("EA1ABCDEFGHIJKL 59 39057"));
    EXPECT_TRUE(Filtros().SentenciaSql.contains(QStringLiteral("CodigoMunicipio <= '39102'")));
    EXPECT_TRUE(Filtros().SentenciaSql.contains(QStringLiteral("CVDate('01/01/2012')")));
}

TEST_F(Cabrillo, SinQsosYConOtraEstacionPropia) {
    const struct {
        const char* indicativo;
        const char* pais;
        const char* fichero;
        const char* direccion;
    } casos[] = {
        {"EA1CAN/P", "EA", "EA1CAN.LOG", "ADDRESS: SPAIN"},
        {"F/EA1CAN", "FRANCIA", "EA1CAN.LOG", "ADDRESS: FRANCIA"},
        {"EA1CAN", "ea", "EA1CAN.LOG", "ADDRESS: ea"},
        {"EA1/CAN", "EA", "CAN.LOG", "ADDRESS: SPAIN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        estacion_.IndicativoEstacionBase = QString::fromLatin1(c.indicativo);
        estacion_.PaisEstacionBase = QString::fromLatin1(c.pais);
        estacion_.OperadorEstacionBase.clear();
        const ResultadoCabrilloCantabria r = Escribe();
        ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
        EXPECT_EQ(r.Fichero, QString::fromLatin1(c.fichero));
        const QByteArray texto = Lee(r.Fichero);
        const QList<QByteArray> lineas = texto.split('\n');
        ASSERT_EQ(lineas.size(), 14);  // twelve header lines, the end, and after its CR LF nothing
        EXPECT_EQ(lineas[2], "CALLSIGN: " + QByteArray(c.indicativo) + "\r");
        EXPECT_EQ(lineas[7], "NAME: \r");
        EXPECT_EQ(lineas[10], QByteArray(c.direccion) + "\r");
        EXPECT_EQ(lineas[12], "END-OF-LOG:\r");
        EXPECT_TRUE(Reader(texto).qsos.isEmpty());
        QFile::remove(c_.file(r.Fichero));
    }
}

TEST_F(Cabrillo, UnFalloLoDiceYNoDejaFicheroAMedias) {
    Pon({{"2013-05-06", "10:30", "EA1BBB", "21", "CW", "599", "579", "39020", QString(), QString()}});
    // A file of the name in other letters is replaced whole.
    QFile viejo(c_.file(QStringLiteral("ea1can.log")));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    ResultadoCabrilloCantabria r = Escribe();
    ASSERT_TRUE(r.Hecho);
    EXPECT_TRUE(Lee(QStringLiteral("ea1can.log")).startsWith("START-OF-LOG: 2.0\r\n"));
    ASSERT_TRUE(QFile::remove(c_.file(QStringLiteral("ea1can.log"))));

    // The name taken by a folder: nothing can be written there.
    ASSERT_TRUE(QDir(c_.path()).mkdir(QStringLiteral("EA1CAN.LOG")));
    r = Escribe();
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("EA1CAN.LOG"))) << r.Error.toStdString();
    EXPECT_EQ(QDir(c_.path()).entryList({QStringLiteral("*.LOG*")}, QDir::Files), QStringList());

    // A logbook that cannot be opened is named.
    r = EscribeCabrilloCantabria(c_.path(), QStringLiteral("NoEsta.Mdb"), estacion_, kNombre);
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("NoEsta.Mdb"))) << r.Error.toStdString();
}

}  // namespace
}  // namespace bv::test
