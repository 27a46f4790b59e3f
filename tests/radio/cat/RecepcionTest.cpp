// Framing of the received CAT bytes by make, fed in chunks on a
// pseudo-terminal: what each receive event hands on (the trace's
// "Recibido:" lines) and what stays in BufferCat.

#include <QFile>
#include <QListWidget>

#include "Apoyo.h"
#include "RadioSimulada.h"
#include "VentanaCatPrueba.h"
#include "platform/serial/SerialPort.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "support/Pty.h"

using namespace bv::radio;
using namespace bv::test;

namespace prueba_recepcion {

class Recepcion : public CatPrueba {
protected:
    void SetUp() override {
        CatPrueba::SetUp();
        Cat().TrazaCatActiva = true;
        Cat().PuertosAbiertos[0] = true;
        bv::serial::setDevice(5, pty.device());
        v.panel.ComCat->setPort(5);
        ASSERT_EQ(v.panel.ComCat->open(), bv::serial::NoError);
    }
    void TearDown() override {
        v.panel.ComCat->close();
        CatPrueba::TearDown();
    }
    void Equipo(const char* marca, const char* modelo, const char* cabeza = nullptr, int largo = 0) {
        Cat().MarcaEquipoCat = QString::fromLatin1(marca);
        Cat().ModeloEquipoCat = QString::fromLatin1(modelo);
        Cat().LongitudRespuestaYaesu = largo;
        v.panel.ListaComandosCat->clear();
        if (cabeza) v.panel.ListaComandosCat->addItem(QString::fromLatin1(cabeza));
    }
    QByteArray Traza() {
        QFile f(carpeta.file(QStringLiteral("TestCat.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int Entregadas() { return int(Traza().count("Recibido:")); }
    // Writes one chunk and waits for its receive event to have taken it.
    void Llega(const QByteArray& trozo) {
        const int antes = llegadas;
        pty.write(trozo);
        ASSERT_TRUE(Espera([&] { return llegadas > antes; }));
    }
    QByteArray Resto() { return Cat().BufferCat.toLatin1(); }

    Pty pty;
    VentanaCatPrueba v;
    int llegadas = 0;
    QMetaObject::Connection cuenta =
        QObject::connect(v.panel.ComCat, &bv::serial::SerialPort::received, [this] { ++llegadas; });
};

TEST_F(Recepcion, TextoTerminadoUnaRespuestaPorLlegada) {
    for (const char* marca : {"KENWOOD", "ELECRAFT", "FLEX RADIO"}) {
        Cat().BufferCat.clear();
        Equipo(marca, "X");
        const int antes = Entregadas();
        Llega("FA00014195000;FB000070");
        EXPECT_EQ(Entregadas(), antes + 1) << marca;
        EXPECT_EQ(Resto(), QByteArray("FB000070")) << marca;
        Llega("50000;IF");
        EXPECT_EQ(Entregadas(), antes + 2) << marca;
        EXPECT_TRUE(Traza().contains("Recibido:FB00007050000;,FB00007050000;"));
        EXPECT_EQ(Resto(), QByteArray("IF"));
        // Two whole replies in one chunk: the second waits for the next arrival.
        Cat().BufferCat.clear();
        Llega("ID020;PS1;");
        EXPECT_EQ(Entregadas(), antes + 3);
        EXPECT_EQ(Resto(), QByteArray("PS1;"));
        Llega("F");
        EXPECT_EQ(Entregadas(), antes + 4);
        EXPECT_EQ(Resto(), QByteArray("F"));
    }
    // TEN-TEC ends its replies with a carriage return, the mark included.
    Cat().BufferCat.clear();
    Equipo("TEN-TEC", "Orion 565");
    const int antes = Entregadas();
    Llega("@AF14195000\r@BF0705");
    EXPECT_EQ(Entregadas(), antes + 1);
    EXPECT_TRUE(Traza().contains("Recibido:@AF14195000\r,@AF14195000\r"));
    EXPECT_EQ(Resto(), QByteArray("@BF0705"));
    Llega("0000;");
    EXPECT_EQ(Entregadas(), antes + 1);
    Llega("\r");
    EXPECT_EQ(Entregadas(), antes + 2);
    EXPECT_TRUE(Resto().isEmpty());
}

TEST_F(Recepcion, IcomEntregaTodasLasTramasCompletas) {
    Equipo("ICOM", "IC-7300");
    Llega(Bytes(QStringLiteral("FEFEE09403005019140000FDFEFEE0940401")));
    EXPECT_EQ(Entregadas(), 1);
    Llega(Bytes(QStringLiteral("01FDFEFEE094000050")));
    EXPECT_EQ(Entregadas(), 2);
    EXPECT_EQ(Hex(Resto()), QStringLiteral("FEFEE094000050"));
    // Two whole frames and half a third in one chunk.
    Cat().BufferCat.clear();
    Llega(Bytes(QStringLiteral("FEFEE0940401FDFEFEE0940300501914FDFEFEE0")));
    EXPECT_EQ(Entregadas(), 4);
    EXPECT_TRUE(Traza().contains("Recibido:FEFEE0940300501914FD,"));
    EXPECT_EQ(Hex(Resto()), QStringLiteral("FEFEE0"));
}

TEST_F(Recepcion, YaesuPorLongitudPorPuntoYComaYElEstadoDelFt890) {
    // Fixed length, in two chunks; what goes beyond stays.
    Equipo("YAESU", "FT-990", "GET_INFO", 5);
    Llega(Bytes(QStringLiteral("001419")));
    EXPECT_EQ(Entregadas(), 0);
    Llega(Bytes(QStringLiteral("50000102")));
    EXPECT_EQ(Entregadas(), 1);
    EXPECT_TRUE(Traza().contains("Recibido:0014195000,"));
    EXPECT_EQ(Hex(Resto()), QStringLiteral("0102"));

    // A model of the ";" list: to the first ";", but by length under "GET_STATUS".
    Cat().BufferCat.clear();
    Equipo("YAESU", "FT-950", "GET_INFO", 5);
    Llega("FA014;195000;");
    EXPECT_EQ(Entregadas(), 2);
    EXPECT_EQ(Resto(), QByteArray("195000;"));
    Cat().BufferCat.clear();
    Equipo("YAESU", "FT-950", "GET_STATUS", 5);
    Llega("AB;CDEF");
    EXPECT_EQ(Entregadas(), 3);
    EXPECT_TRUE(Traza().contains("Recibido:41423B4344,"));
    EXPECT_EQ(Resto(), QByteArray("EF"));

    // FT-890 status: found by its last two bytes; stray bytes before it go with it.
    Cat().BufferCat.clear();
    Equipo("YAESU", "FT-890", "GET_STATUS", 5);
    Llega(Bytes(QStringLiteral("0102112233")));
    EXPECT_EQ(Entregadas(), 3);
    Llega(Bytes(QStringLiteral("085044")));
    EXPECT_EQ(Entregadas(), 4);
    EXPECT_TRUE(Traza().contains("Recibido:1122330850,"));
    EXPECT_EQ(Hex(Resto()), QStringLiteral("44"));
}

TEST_F(Recepcion, UnaMarcaSinReglaGuardaLosBytes) {
    Equipo("OTRA", "X");
    Llega("FA014195000;\r");
    Llega(Bytes(QStringLiteral("FEFEE0FD")));
    EXPECT_EQ(Entregadas(), 0);
    EXPECT_EQ(Resto(), QByteArray("FA014195000;\r") + Bytes(QStringLiteral("FEFEE0FD")));
}

}  // namespace prueba_recepcion
