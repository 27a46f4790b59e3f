#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <tuple>

#include "Apoyo.h"
#include "RadioYaesu.h"
#include "VentanaCatPrueba.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/CatYaesu.h"
#include "radio/cat/EstadoCat.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::BoxScript;

namespace prueba_yaesu {

// The 86-byte FT-767GX block as the radio sends it: the last byte first of
// the reversed layout (flags), mode at 7, VFO A at 15-18, VFO B at 21-24.
QString Bloque767(const QString& vfoA, const QString& vfoB, quint8 modo, quint8 indicadores) {
    QByteArray r(86, '\0');
    r[0] = char(indicadores);
    r[6] = char(modo);
    const QByteArray a = QByteArray::fromHex(vfoA.toLatin1());
    const QByteArray b = QByteArray::fromHex(vfoB.toLatin1());
    for (int i = 0; i < 4; ++i) {
        r[14 + i] = a[i];
        r[20 + i] = b[i];
    }
    std::reverse(r.begin(), r.end());
    return QString::fromLatin1(r.toHex().toUpper());
}

// A 16-byte FT-990 VFO record: band, three frequency bytes, flags, clarifier, mode.
QString Registro990(const QString& frecuencia, const QString& modo) {
    return QStringLiteral("00") + frecuencia + QStringLiteral("000000") + modo + QString(16, u'0');
}

class YaesuTest : public CatPrueba {
protected:
    void Prepara(const QString& modelo, RadioYaesu& r) {
        bv::serial::setDevice(3, r.dispositivo());
        PonControl(QStringLiteral("YAESU"), modelo, 3);
        v.show();
        DesconectaCat(v);
    }
    void TearDown() override {
        DesconectaCat(v);
        radio_.reset();
        CatPrueba::TearDown();
    }
    RadioYaesu& Nueva(bool texto = false, bool ecoYAck = false) {
        radio_ = std::make_unique<RadioYaesu>(texto, ecoYAck);
        return *radio_;
    }
    void Conecta() {
        QTest::mouseClick(v.panel.CatBoton(20), Qt::LeftButton);
        ASSERT_TRUE(Espera([&] {
            return Cat().EstadoSondeoCat == SondeoColaVacia && Cat().PuertosAbiertos[0] && Inactiva();
        }));
    }
    // An FT-950 on VFO A at 14.195.000 USB, VFO B at 7.074.000, connected.
    RadioYaesu& ConectaFt950() {
        RadioYaesu& radio = Nueva(true);
        radio.responde(QStringLiteral("VS;"), {QStringLiteral("VS0;")});
        // IF: memory channel, VFO A frequency, clarifier, its two switches, mode, and the rest.
        radio.responde(QStringLiteral("IF;"), {QStringLiteral("IF00114195000+000000200000;")});
        radio.responde(QStringLiteral("FB;"), {QStringLiteral("FB07074000;")});
        Prepara(QStringLiteral("FT-950"), radio);
        Conecta();
        return radio;
    }
    // What the panel does before it changes the radio, between two polls.
    void Opera(const QStringList& comandos) {
        ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
        Cat().EstadoPanelCat = 1;
        v.panel.TimerPolling->stop();
        v.panel.ListaComandosCat->clear();
        v.panel.ListaComandosCat->addItems(comandos);
        EnviaSiguienteComandoCat(v);
    }
    bool Inactiva() { return v.panel.ListaComandosCat->count() == 0; }
    QStringList Cola() {
        QStringList cola;
        for (int i = 0; i < v.panel.ListaComandosCat->count(); ++i)
            cola << v.panel.ListaComandosCat->item(i)->text();
        return cola;
    }
    void PonPlantilla(int equipo, const QString& cmd, const QString& campo, const QString& valor) {
        auto db = bv::db::Database::open(base());
        db->execute(QStringLiteral("UPDATE Comandos SET %1 = ? WHERE IdEquipo = ? AND Cmd = ?").arg(campo),
                    {valor, equipo, cmd});
    }

    VentanaCatPrueba v;
    std::unique_ptr<RadioYaesu> radio_;
};

}  // namespace prueba_yaesu

using prueba_yaesu::YaesuTest;

TEST_F(YaesuTest, Ft817ArranqueSintoniaYRespuestaEnDosTrozos) {
    RadioYaesu& radio = Nueva();
    radio.responde(QStringLiteral("0000000003"), {QStringLiteral("0141950001")});
    Prepara(QStringLiteral("FT-817"), radio);
    Conecta();
    // CAT_ON has no row on this model: skipped; the A/B switch has only a toggle.
    EXPECT_EQ(radio.recibidas.mid(0, 5),
              (QStringList{"0000000003", "0000000081", "0000000003", "0000000081", "0000000003"}));
    EXPECT_EQ(v.display(9), QStringLiteral("FT-817"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.bandasPulsadas.last(), QStringLiteral("14"));
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("SSB"));
    // Read again about once a second.
    const int leidas = radio.recibidas.size();
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > leidas; }, 3000));
    EXPECT_EQ(radio.recibidas.last(), QStringLiteral("0000000003"));

    // Tuned to 14.195.000: the BCD digits most significant first, then the opcode.
    Opera({"SET_VFOA"});
    ASSERT_TRUE(Espera([&] { return radio.recibidas.contains(QStringLiteral("0141950001")); }));
    v.panel.CatDisplay(0)->setText(QStringLiteral("07.074.000"));
    Opera({"SET_VFOB"});
    ASSERT_TRUE(Espera([&] { return radio.recibidas.contains(QStringLiteral("0070740001")); }));
    // From 1000 MHz up the frequency does not fit: nothing goes out, the tick drops it.
    v.panel.CatDisplay(0)->setText(QStringLiteral("1296.000.000"));
    const int antes = radio.recibidas.size();
    Opera({"SET_VFOA"});
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoSinRespuesta);
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.recibidas.size(), antes);

    // A reply in two pieces is handled once it is whole.
    v.panel.CatDisplay(0)->setText(QStringLiteral("14.195.000"));
    radio.respondeUnaVez(QStringLiteral("0000000003"), {QStringLiteral("0070"), QStringLiteral("74000C")});
    Opera({"GET_INFO"});
    ASSERT_TRUE(Espera([&] { return Cat().BufferCat.size() == 2; }));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.panel.ListaComandosCat->count(), 1);
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("07.074.000"); }));
    EXPECT_EQ(v.display(2), QStringLiteral("PKT"));
    EXPECT_TRUE(Cat().BufferCat.isEmpty());
}

TEST_F(YaesuTest, SetVfoRechazadoDevuelveLaFrecuenciaConPitido) {
    RadioYaesu& radio = Nueva();
    radio.responde(QStringLiteral("0000000003"), {QStringLiteral("0141950001")});
    Prepara(QStringLiteral("FT-817"), radio);
    // A template that waits for one byte: 00 accepts, anything else refuses.
    PonPlantilla(21, QStringLiteral("SET_VFOA"), QStringLiteral("CmdRx"), QStringLiteral("00"));
    radio.respondeUnaVez(QStringLiteral("0070740001"), {QStringLiteral("F0")});
    radio.respondeUnaVez(QStringLiteral("0070500001"), {QStringLiteral("00")});
    Conecta();
    BoxScript cajas;
    Cat().FrecuenciaAnteriorCat = v.display(0);
    v.panel.CatDisplay(0)->setText(QStringLiteral("07.074.000"));
    v.panel.CatDisplay(6)->setText(QStringLiteral("07.074.000"));
    Opera({"SET_VFOA"});
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("14.195.000"); }));
    EXPECT_EQ(v.display(6), QStringLiteral("14.195.000"));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].kind, bv::ui::RecordedBox::Kind::Beep);

    // Accepted: the display keeps the new frequency, no beep.
    v.panel.TimerPolling->stop();
    v.panel.CatDisplay(0)->setText(QStringLiteral("07.050.000"));
    radio.responde(QStringLiteral("0000000003"), {QStringLiteral("0070500000")});
    Opera({"SET_VFOA", "GET_INFO"});
    ASSERT_TRUE(Espera([&] { return Inactiva() && radio.recibidas.contains(QStringLiteral("0070500001")); }));
    ASSERT_TRUE(Espera([&] { return v.display(2) == QStringLiteral("LSB"); }));
    EXPECT_EQ(v.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(cajas.boxes().size(), 1);
}

TEST_F(YaesuTest, PlantillaSinMarcaReconectaYNoSeSaltaElArranque) {
    RadioYaesu& radio = Nueva();
    radio.responde(QStringLiteral("0000000003"), {QStringLiteral("0141950001")});
    Prepara(QStringLiteral("FT-817"), radio);
    Conecta();
    PonPlantilla(21, QStringLiteral("GET_INFO"), QStringLiteral("CmdRx"), QStringLiteral("0000000000"));
    v.panel.TimerPolling->stop();
    v.panel.ListaComandosCat->clear();
    v.panel.ListaComandosCat->addItem(QStringLiteral("GET_INFO"));
    ProcesaRespuestaCatYaesu(v, QByteArray::fromHex("0707400001"));
    EXPECT_FALSE(Cat().PuertosAbiertos[0]);
    EXPECT_EQ(v.display(9), QStringLiteral("Conectando"));
    EXPECT_TRUE(v.panel.ComCat->isOpen());
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoArranque);
    // The fresh start-up list is whole: its first command has not been removed.
    EXPECT_EQ(Cola(), (QStringList{"CAT_ON", "GET_INFO", "SEL_VFOB", "GET_INFO", "SEL_VFOA", "GET_INFO"}));
    // Through the port the same: each reply reconnects, and the start-up list goes out again.
    const int antes = radio.recibidas.size();
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() >= antes + 2; }, 5000));
    EXPECT_EQ(radio.recibidas.mid(antes, 2), (QStringList{"0000000003", "0000000003"}));
    EXPECT_TRUE(v.panel.ComCat->isOpen());
    EXPECT_FALSE(Cat().PuertosAbiertos[0]);
}

TEST_F(YaesuTest, Ft990EstadoEInformacionDeLosDosVfo) {
    RadioYaesu& radio = Nueva();
    const QString info = prueba_yaesu::Registro990(QStringLiteral("15A8EC"), QStringLiteral("01")) +
                         prueba_yaesu::Registro990(QStringLiteral("0ACB48"), QStringLiteral("00"));
    radio.responde(QStringLiteral("00000000FA"), {QStringLiteral("0200000990")});
    // 32 bytes in three pieces.
    radio.responde(QStringLiteral("0000000310"), {info.left(10), info.mid(10, 30), info.mid(40)});
    Prepara(QStringLiteral("FT-990"), radio);
    Conecta();
    EXPECT_EQ(radio.recibidas.mid(0, 2), (QStringList{"00000000FA", "0000000310"}));
    // Status flag bit 1: VFO B in use.
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("LSB"));
    radio.responde(QStringLiteral("00000000FA"), {QStringLiteral("0000000990")});
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("14.195.000"); }, 4000));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(radio.recibidas.mid(2, 2), (QStringList{"00000000FA", "0000000310"}));
    // A mode change: the mode byte after the opcode's parameter, least significant first frequency.
    Opera({"SET_CW", "SET_VFOA"});
    ASSERT_TRUE(Espera([&] {
        return radio.recibidas.contains(
            QStringLiteral("00954101"
                           "0A"));
    }));
    EXPECT_TRUE(radio.recibidas.contains(QStringLiteral("000000020C")));
}

TEST_F(YaesuTest, Ft950TextoConDigitoDeVfo) {
    RadioYaesu& radio = ConectaFt950();
    EXPECT_EQ(radio.recibidas.mid(0, 3), (QStringList{"VS;", "IF;", "FB;"}));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.display(10), QStringLiteral("USB"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));

    Opera({"SET_CW", "SET_VFOA"});
    ASSERT_TRUE(Espera([&] { return radio.recibidas.contains(QStringLiteral("FA14195000;")); }));
    EXPECT_TRUE(radio.recibidas.contains(QStringLiteral("MD03;")));
    // With VFO B shown the mode command names VFO 1.
    radio.responde(QStringLiteral("VS;"), {QStringLiteral("VS1;")});
    ASSERT_TRUE(Espera([&] { return v.display(7) == QStringLiteral("VFO B"); }, 4000));
    Opera({"SET_LSB"});
    ASSERT_TRUE(Espera([&] { return radio.recibidas.contains(QStringLiteral("MD11;")); }));
    // 144 MHz does not fit the radio's eight digits: nothing is written.
    v.panel.CatDisplay(0)->setText(QStringLiteral("144.174.000"));
    const int antes = radio.recibidas.size();
    Opera({"SET_VFOB"});
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.recibidas.size(), antes);
}

// An IF reply that ends after the frequency shows it and leaves the mode as it was.
TEST_F(YaesuTest, Ft950RespuestaSinModoDejaElModo) {
    RadioYaesu& radio = ConectaFt950();
    ASSERT_EQ(v.display(2), QStringLiteral("USB"));
    radio.responde(QStringLiteral("IF;"), {QStringLiteral("IF00114123150;")});
    ASSERT_TRUE(Espera([&] { return v.display(0) == QStringLiteral("14.123.150"); }, 4000));
    EXPECT_EQ(v.display(6), QStringLiteral("14.123.150"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.display(10), QStringLiteral("USB"));
}

TEST_F(YaesuTest, Ft767EcoAckYBloqueTrasCatOn) {
    RadioYaesu& radio = Nueva(false, true);
    // After CAT ON the radio sends a block that is not shown; then CHECK and CAT OFF.
    radio.responde(
        QStringLiteral("0000000000"),
        {prueba_yaesu::Bloque767(QStringLiteral("02100000"), QStringLiteral("02100000"), 0x02, 0)});
    const QString bloque =
        prueba_yaesu::Bloque767(QStringLiteral("01419500"), QStringLiteral("00707400"), 0x01, 0);
    radio.responde(QStringLiteral("0000000001"), {bloque.left(100), bloque.mid(100)});
    radio.responde(QStringLiteral("0000000100"), {bloque});
    Prepara(QStringLiteral("FT-767GX"), radio);
    QStringList vistos;
    QObject::connect(v.panel.CatDisplay(0), &QLineEdit::textChanged, [&](const QString& t) { vistos << t; });
    Conecta();
    EXPECT_EQ(radio.recibidas.mid(0, 6), (QStringList{"0000000000", "000000000B", "0000000001", "000000000B",
                                                      "0000000100", "000000000B"}));
    EXPECT_FALSE(vistos.contains(QStringLiteral("21.000.000")));
    EXPECT_FALSE(Cat().CatOnPendienteYaesu);
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));

    // Flag bit 4: VFO B in use.
    radio.responde(
        QStringLiteral("0000000001"),
        {prueba_yaesu::Bloque767(QStringLiteral("01419500"), QStringLiteral("00707400"), 0x00, 0x10)});
    radio.responde(
        QStringLiteral("0000000100"),
        {prueba_yaesu::Bloque767(QStringLiteral("01419500"), QStringLiteral("00707400"), 0x00, 0x10)});
    ASSERT_TRUE(Espera([&] { return v.display(7) == QStringLiteral("VFO B"); }, 5000));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("LSB"));

    // A wrong echo drops the command: no ACK follows, and the radio is found lost.
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
    radio.ecoErroneo(QStringLiteral("0000000001"), QStringLiteral("0000000002"));
    const int desde = radio.recibidas.size();
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() >= desde + 4; }, 5000));
    EXPECT_EQ(radio.recibidas.mid(desde, 4),
              (QStringList{"0000000000", "000000000B", "0000000001", "0000000000"}));
    EXPECT_EQ(v.display(9), QStringLiteral("Conectando"));
}

TEST_F(YaesuTest, RespuestaSinPeticionNoParaElSondeo) {
    RadioYaesu& radio = Nueva();
    radio.responde(QStringLiteral("0000000003"), {QStringLiteral("0141950001")});
    Prepara(QStringLiteral("FT-817"), radio);
    Conecta();
    ASSERT_TRUE(Espera([&] { return Cat().EstadoSondeoCat == SondeoColaVacia; }));
    const int antes = radio.recibidas.size();
    radio.envia(QStringLiteral("0070740001"));
    // The radio is read again as before; the unasked block changed nothing.
    ASSERT_TRUE(Espera([&] { return radio.recibidas.size() > antes; }, 3000));
    EXPECT_EQ(radio.recibidas.last(), QStringLiteral("0000000003"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
}

// Models the database does not ship, as fixture rows: the FT-1000 whose every
// reply is as long as its control type says, and the FT-920 without VFO select.
TEST_F(YaesuTest, LongitudFijaDelFt1000YSinSeleccionDeVfoEnElFt920) {
    RadioYaesu& radio = Nueva();
    {
        auto db = bv::db::Database::open(base());
        for (const auto& [modelo, id, tipo] :
             {std::tuple{"FT-1000", 90, "1636"}, std::tuple{"FT-920", 91, "28"}})
            db->execute(
                QStringLiteral("INSERT INTO Equipos (Marca, Modelo, IdEquipo, TipoControl, Baudios, Bits, "
                               "Paridad, BitStop, ControlFlujo) VALUES ('YAESU', ?, ?, ?, '4800', '8', 'N', "
                               "'2', '0')"),
                {QString::fromLatin1(modelo), id, QString::fromLatin1(tipo)});
        // A short template: only the first bytes of the 1636 are read.
        db->execute(
            QStringLiteral("INSERT INTO Comandos (IdEquipo, Cmd, CmdTx, CmdRx) VALUES (90, 'GET_INFO', "
                           "'0000000010', '00000000??????00##????????????##')"));
        db->execute(
            QStringLiteral("INSERT INTO Comandos (IdEquipo, Cmd, CmdTx, CmdRx) VALUES (91, 'GET_INFO', "
                           "'0000000310', '????????##????????##')"));
        db->execute(QStringLiteral(
            "INSERT INTO Comandos (IdEquipo, Cmd, CmdTx) VALUES (91, 'SEL_VFOB', '0000000105')"));
    }
    QString bloque = QStringLiteral("0000000015A8EC00010ACB480000") + QString(1636 * 2 - 28, u'0');
    radio.responde(QStringLiteral("0000000010"), {bloque.left(1000), bloque.mid(1000)});
    Prepara(QStringLiteral("FT-1000"), radio);
    v.panel.CatDisplay(7)->setText(QStringLiteral("VFO A"));
    Conecta();
    EXPECT_EQ(Cat().LongitudRespuestaYaesu, 1636);
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));
    DesconectaCat(v);

    radio.responde(QStringLiteral("0000000310"), {QStringLiteral("00D8993801006BF0D000")});
    PonControl(QStringLiteral("YAESU"), QStringLiteral("FT-920"), 3);
    ReiniciaCat();
    v.panel.CatDisplay(7)->setText(QStringLiteral("VFO A"));
    Conecta();
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));
    const int antes = radio.recibidas.size();
    v.panel.CatDisplay(7)->setText(QStringLiteral("VFO A"));
    Opera({"SEL_VFOB"});
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoSinRespuesta);
    ASSERT_TRUE(Espera([&] { return Inactiva(); }));
    EXPECT_EQ(radio.recibidas.size(), antes);
}

// The FT-1000MP's block holds VFO A, then VFO B, and says not which is in
// use: the connection selects VFO A, so the label is known and the mode shown
// is that VFO's.
TEST_F(YaesuTest, Ft1000MpSeleccionaElVfoAAlConectarYMuestraSuModo) {
    RadioYaesu& radio = Nueva();
    // VFO A 14.195.000 USB (01), VFO B 7.050.000 LSB (00), in the template's places.
    const QString bloque = QStringLiteral("00015A8EC0000001") + QString(18, u'0') +
                           QStringLiteral("00AC1E80000000") + QString(16, u'0');
    radio.responde(QStringLiteral("0000000310"), {bloque});
    Prepara(QStringLiteral("FT-1000MP MARK V"), radio);
    Conecta();
    EXPECT_EQ(radio.recibidas.mid(0, 2), (QStringList{"0000000005", "0000000310"}));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("SSB"));
}
