#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "VentanaCatPrueba.h"
#include "platform/serial/SerialPort.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "support/Pty.h"
#include "Apoyo.h"

using namespace bv::radio;
using namespace bv::test;

namespace {

// With the shipped catalogue in the program folder, so that a make's sender finds its rows.
class ColaCatTest : public CatPrueba {
protected:
    void SetUp() override {
        CatPrueba::SetUp();
        bv::serial::setDevice(5, pty.device());
        v.panel.ComCat->setPort(5);
        ASSERT_EQ(v.panel.ComCat->open(), bv::serial::NoError);
    }
    void TearDown() override {
        v.panel.ComCat->close();
        CatPrueba::TearDown();
    }
    QStringList Cola() {
        QStringList c;
        for (int i = 0; i < v.panel.ListaComandosCat->count(); ++i) c << v.panel.ListaComandosCat->item(i)->text();
        return c;
    }
    void Marca(const char* marca, const char* tipo = "", const char* modelo = "") {
        Cat().MarcaEquipoCat = QString::fromLatin1(marca);
        Cat().TipoControlCat = QString::fromLatin1(tipo);
        Cat().ModeloEquipoCat = QString::fromLatin1(modelo);
    }

    Pty pty;
    VentanaCatPrueba v;
};

}  // namespace

TEST_F(ColaCatTest, ListasDeArranqueYLecturasPeriodicas) {
    struct Caso {
        const char *marca, *tipo, *modelo;
        QStringList arranque, periodicas;
    } casos[] = {
        {"YAESU", "5", "", {"CAT_ON", "GET_INFO", "SEL_VFOB", "GET_INFO", "SEL_VFOA", "GET_INFO"}, {"GET_INFO"}},
        {"YAESU", "16", "", {"GET_INFO"}, {"GET_INFO"}},
        {"YAESU", "18", "", {"GET_STATUS", "GET_INFO"}, {"GET_STATUS", "GET_INFO"}},
        {"YAESU", "32", "FT-990", {"GET_STATUS", "GET_INFO"}, {"GET_STATUS", "GET_INFO"}},
        {"YAESU", "32", "FT-100", {"SEL_VFOA", "GET_INFO"}, {"GET_INFO"}},
        {"YAESU", "32", "FT-900", {"GET_INFO"}, {"GET_INFO"}},
        {"YAESU", "86", "", {"CAT_ON", "ACK", "GET_STATUS", "ACK", "CAT_OFF", "ACK"},
         {"CAT_ON", "ACK", "GET_STATUS", "ACK", "CAT_OFF", "ACK"}},
        {"YAESU", "1", "", {"VFO_INFO", "GET_VFOA", "GET_VFOB"}, {"VFO_INFO", "GET_VFOA", "GET_VFOB"}},
        {"KENWOOD", "", "", {"AUTO_INFO_OFF", "GET_QRGA", "GET_QRGB", "GET_INFO"}, {"GET_INFO"}},
        {"FLEX RADIO", "", "", {"AUTO_INFO_OFF", "GET_QRGA", "GET_QRGB", "GET_INFO"}, {"GET_INFO"}},
        {"TEN-TEC", "", "", {"GET_INFO", "GET_QRGA", "GET_QRGB", "GET_MODO_A", "GET_MODO_B"},
         {"GET_INFO", "GET_QRGA", "GET_QRGB", "GET_MODO_A", "GET_MODO_B"}},
        {"OTRA", "", "", {}, {}},
    };
    // A make with a sender takes the commands at once (here they have no rows):
    // what the tick queued is recorded as it goes in.
    QStringList encoladas;
    const auto registro = QObject::connect(v.panel.ListaComandosCat->model(), &QAbstractItemModel::rowsInserted,
                                           [&](const QModelIndex&, int primera, int ultima) {
                                               for (int i = primera; i <= ultima; ++i)
                                                   encoladas << v.panel.ListaComandosCat->item(i)->text();
                                           });
    for (const Caso& c : casos) {
        Marca(c.marca, c.tipo, c.modelo);
        v.panel.ListaComandosCat->addItem(QStringLiteral("VIEJO"));
        CargaComandosInicioCat(v);
        EXPECT_EQ(Cola(), c.arranque) << c.marca << " " << c.tipo << " " << c.modelo;
        v.panel.ListaComandosCat->clear();
        Cat().EstadoSondeoCat = SondeoColaVacia;
        encoladas.clear();
        SondeaEquipoCat(v);
        EXPECT_EQ(encoladas, c.periodicas) << c.marca << " " << c.tipo << " " << c.modelo;
        v.panel.ListaComandosCat->clear();
    }
    QObject::disconnect(registro);
    // The last make has no sender, so nothing re-arms the timer.
    EXPECT_FALSE(v.panel.TimerPolling->isActive());
}

TEST_F(ColaCatTest, EstadosDelSondeo) {
    Marca("KENWOOD");
    Cat().IdEquipoCat = 40;  // the shipped TS-590S
    // State 2 drops the head and sends the next, and with an empty queue drops nothing.
    v.panel.ListaComandosCat->addItems({"GET_INFO", "GET_QRGA"});
    Cat().EstadoSondeoCat = SondeoSinRespuesta;
    SondeaEquipoCat(v);
    EXPECT_EQ(Cola(), QStringList{"GET_QRGA"});
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoEsperando);
    v.panel.ListaComandosCat->clear();
    Cat().EstadoSondeoCat = SondeoSinRespuesta;
    SondeaEquipoCat(v);
    EXPECT_TRUE(Cola().isEmpty());
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoColaVacia);

    // Three late replies in a row: the box alternates, the start-up list comes back.
    Cat().ModeloEquipoCat = QStringLiteral("TS-2000");
    v.panel.CatDisplay(9)->setText(QStringLiteral("TS-2000"));
    v.panel.CatBoton(20)->setText(QStringLiteral("DesConectar CAT"));
    Cat().PuertosAbiertos[0] = true;
    Cat().RespuestaKenwoodRecibida = true;
    QStringList vistos;
    for (int i = 0; i < 3; ++i) {
        Cat().EstadoSondeoCat = SondeoEsperando;
        SondeaEquipoCat(v);
        vistos << v.display(9);
    }
    EXPECT_EQ(vistos, (QStringList{"Conectando", "TS-2000", "Conectando"}));
    // The start-up list is sent at once: its first command needs no reply.
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoSinRespuesta);
    EXPECT_EQ(v.panel.TimerPolling->interval(), 500);
    EXPECT_FALSE(Cat().PuertosAbiertos[0]);
    EXPECT_FALSE(Cat().RespuestaKenwoodRecibida);
    EXPECT_EQ(Cola(), (QStringList{"AUTO_INFO_OFF", "GET_QRGA", "GET_QRGB", "GET_INFO"}));
    EXPECT_EQ(v.panel.CatBoton(20)->text(), QStringLiteral("DesConectar CAT"));
    EXPECT_EQ(ColorBotonCat(v.panel.CatBoton(20)), kColorRojo);
    EXPECT_FALSE(v.panel.CatBoton(15)->isEnabled());

    // Any other state leaves the timer off and the queue alone.
    Cat().EstadoSondeoCat = 7;
    v.panel.TimerPolling->start(1000);
    SondeaEquipoCat(v);
    EXPECT_FALSE(v.panel.TimerPolling->isActive());
    EXPECT_EQ(Cola().size(), 4);

    // A closed port: the sender empties the queue and the timer stays off.
    v.panel.ComCat->close();
    Marca("ICOM");
    Cat().EstadoSondeoCat = SondeoArranque;
    SondeaEquipoCat(v);
    EXPECT_TRUE(Cola().isEmpty());
    EXPECT_FALSE(v.panel.TimerPolling->isActive());
}

TEST_F(ColaCatTest, RespuestasCortadasPorMarca) {
    QSignalSpy llegadas(v.panel.ComCat, &bv::serial::SerialPort::received);
    auto llega = [&](const QByteArray& bytes) {
        const int antes = llegadas.count();
        pty.write(bytes);
        ASSERT_TRUE(Espera([&] { return llegadas.count() > antes; }));
        Espera([] { return false; }, 50);  // what else is already on its way
    };
    // KENWOOD: one reply per arrival; the second waits.
    Marca("KENWOOD");
    llega("FA00014195000;FB00007050000;");
    EXPECT_EQ(Cat().BufferCat, QStringLiteral("FB00007050000;"));
    Cat().BufferCat.clear();
    // TEN-TEC: up to the carriage return.
    Marca("TEN-TEC");
    llega("A0123\rB0");
    EXPECT_EQ(Cat().BufferCat, QStringLiteral("B0"));
    Cat().BufferCat.clear();
    // YAESU of fixed length, in two arrivals; the bytes after it stay.
    Marca("YAESU", "32", "FT-900");
    Cat().LongitudRespuestaYaesu = 5;
    llega(QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(Cat().BufferCat.size(), 3);
    llega(QByteArray("\x04\x05\x06", 3));
    EXPECT_EQ(Cat().BufferCat, QString(QChar(6)));
    Cat().BufferCat.clear();
    // A ";" model asked for its status is framed by length, not by ";".
    Marca("YAESU", "", "FT-950");
    v.panel.ListaComandosCat->addItem(QStringLiteral("GET_STATUS"));
    llega("AB;CDEF");
    EXPECT_EQ(Cat().BufferCat, QStringLiteral("EF"));
    v.panel.ListaComandosCat->clear();
    Cat().BufferCat.clear();
    // The FT-890 status reply ends with 08 50; stray bytes before it go with it.
    Marca("YAESU", "", "FT-890");
    v.panel.ListaComandosCat->addItem(QStringLiteral("GET_STATUS"));
    llega(QByteArray("\x77\x77\x01\x02\x03\x08\x50\x09", 8));
    EXPECT_EQ(Cat().BufferCat, QString(QChar(9)));
    Cat().BufferCat.clear();
    // Bytes of a make without framing stay.
    Marca("OTRA");
    llega("xyz;");
    EXPECT_EQ(Cat().BufferCat, QStringLiteral("xyz;"));
}
