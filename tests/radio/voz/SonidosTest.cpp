#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "ApoyoVoz.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "radio/voz/Sonidos.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace prueba_sonidos {

using namespace bv;

// A wave of exactly `tamano` bytes: 8-bit mono at 8000 Hz, its data what the
// header leaves (an odd data size, as a recording can end, without its pad).
QByteArray OndaDeTamano(qint64 tamano) {
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const qint64 datos = tamano - 44;
    QByteArray onda = "RIFF" + u32(quint32(tamano - 8)) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
                      u32(8000) + u16(1) + u16(8) + "data" + u32(quint32(datos));
    for (qint64 i = 0; i < datos; ++i) onda.append(char(128 + (i * 7) % 50));
    return onda;
}

class SonidosTest : public ::testing::Test {
protected:
    // A sounds database of the test's own in the program folder.
    void CreaBase(const QList<QPair<QString, QByteArray>>& filas) {
        auto base = db::Database::create(carpeta.file(QStringLiteral("VazIvOro.Mdb")));
        base->execute(QStringLiteral("CREATE TABLE Sonidos (Sonido TEXT, Fichero BLOB)"));
        for (const auto& [nombre, bytes] : filas)
            base->execute(QStringLiteral("INSERT INTO Sonidos VALUES (?, ?)"),
                          {nombre, bytes.isNull() ? QVariant(QByteArray("")) : QVariant(bytes)});
    }
    QString sonido() const { return carpeta.file(QStringLiteral("Sonido.wav")); }
    test::TempFolder carpeta{true};
};

TEST_F(SonidosTest, ExtractionCopiesTheFieldByteForByteAcrossChunkEdges) {
    const QByteArray exacta = OndaDeTamano(30000), larga = OndaDeTamano(30001);
    ASSERT_EQ(exacta.size(), 30000);
    ASSERT_EQ(larga.size(), 30001);
    CreaBase({{"Vacio", QByteArray("")}, {"Exacta", exacta}, {"Larga", larga}, {"larga", OndaDeTamano(200)}});
    struct Caso {
        const char* nombre;
        QByteArray esperado;
        const char* soxi;  // "" for a file soxi cannot read
    } casos[] = {{"Vacio", QByteArray(""), ""},
                 {"Exacta", exacta, "8000 1 29956"},
                 {"LARGA", larga, "8000 1 29957"}};  // any case; the first row of the name
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString error;
        ASSERT_TRUE(radio::ExtraeSonidoWav(QString::fromLatin1(c.nombre), &error)) << error.toStdString();
        ASSERT_TRUE(QFile::exists(sonido()));
        EXPECT_EQ(test::LeeBytes(sonido()), c.esperado);
        EXPECT_EQ(test::Soxi(sonido()), QString::fromLatin1(c.soxi));
    }
    // A name without a row leaves no file behind, nor does an empty name.
    for (const char* nombre : {"Ninguno", ""}) {
        ASSERT_TRUE(radio::ExtraeSonidoWav(QStringLiteral("Exacta")));
        EXPECT_TRUE(radio::ExtraeSonidoWav(QString::fromLatin1(nombre)));
        EXPECT_FALSE(QFile::exists(sonido())) << nombre;
    }
}

TEST_F(SonidosTest, ABrokenDatabaseReachesTheCallerAndLeavesNoFile) {
    ASSERT_TRUE(radio::ExtraeSonidoWav(QStringLiteral("A")));  // the shipped database, installed
    QFile::remove(carpeta.file(QStringLiteral("VazIvOro.Mdb")));
    test::OndaSox(sonido(), 8000, 0.1);
    QFile basura(carpeta.file(QStringLiteral("VazIvOro.Mdb")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una base de datos, solo texto suficiente para que no lo parezca");
    basura.close();
    QString error;
    EXPECT_FALSE(radio::ExtraeSonidoWav(QStringLiteral("A"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(sonido()));
}

TEST_F(SonidosTest, TheShippedDatabaseHoldsAWaveForEveryNameLookedUp) {
    QStringList nombres = {"Barra", "Punto", "Espacio", "Nuevo", "Trabaja", "CqGenN",
                           "CqGenN1", "CqGenN2", "CqGenC1", "CqGenC2"};
    for (char c = 'A'; c <= 'Z'; ++c) nombres << QString(QChar(c));
    for (char c = '0'; c <= '9'; ++c) nombres << QString(QChar(c));
    for (const QString& n : nombres) {
        ASSERT_TRUE(radio::ExtraeSonidoWav(n)) << n.toStdString();
        EXPECT_FALSE(test::Soxi(sonido()).isEmpty()) << n.toStdString();
    }
}

// The announcements on a recording output: each sound of the test's database
// has a rate of its own, so the output's log names what played, in order.
class AnunciosTest : public SonidosTest {
protected:
    void SetUp() override {
        registro = carpeta.file(QStringLiteral("salida.log"));
        qputenv("BV_AUDIO_OUTPUTS", "Altavoces");
        qputenv("BV_AUDIO_LOG", QFile::encodeName(registro));
        QStringList nombres = {"Barra", "Punto", "Espacio", "Nuevo", "Trabaja"};
        for (const char* c : {"E", "A", "1", "B", "P", "7", "0", "5"}) nombres << QString::fromLatin1(c);
        QList<QPair<QString, QByteArray>> filas;
        for (int i = 0; i < nombres.size(); ++i) {
            const QString wav = carpeta.file(QStringLiteral("fuente.wav"));
            ASSERT_TRUE(test::OndaSox(wav, 8000 + 100 * i, 0.04));
            filas.append({nombres[i], test::LeeBytes(wav)});
            porTasa.insert(8000 + 100 * i, nombres[i]);
        }
        QFile::remove(carpeta.file(QStringLiteral("fuente.wav")));
        CreaBase(filas);
    }
    void TearDown() override {
        radio::ColaSonidos::instancia().Vacia();
        qputenv("BV_AUDIO_OUTPUTS", "");
        qunsetenv("BV_AUDIO_LOG");
    }
    // The sounds played, by the opens of the log; each one closed before the next opens.
    QStringList Oidos() {
        QStringList oidos;
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly)) return oidos;
        bool abierto = false;
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QList<QByteArray> p = linea.split(' ');
            if (p.value(0) == "open") {
                if (abierto) oidos << QStringLiteral("(solapado)");
                abierto = true;
                oidos << porTasa.value(p.value(2).toInt(), QStringLiteral("?"));
            } else if (p.value(0) == "close") {
                abierto = false;
            }
        }
        return oidos;
    }
    bool EsperaFin() {
        return test::Espera([] { return !radio::ColaSonidos::instancia().Ocupada(); });
    }
    QString registro;
    QMap<int, QString> porTasa;
};

TEST_F(AnunciosTest, ACallsignAndItsFrequencyAreSpelledOneSoundAfterAnotherWithoutHoldingTheWindow) {
    radio::DeletreaIndicativoVoz(QStringLiteral("EA1AB/P"), QStringLiteral("7010.5"));
    // Queued, not played inside the call: a second one waits behind it.
    EXPECT_TRUE(radio::ColaSonidos::instancia().Ocupada());
    radio::DeletreaIndicativoVoz(QStringLiteral("E"), QStringLiteral("0,5"));
    ASSERT_TRUE(EsperaFin());
    EXPECT_EQ(Oidos(), (QStringList{"E", "A", "1", "A", "B", "Barra", "P", "Espacio", "7", "0", "1", "0", "Punto",
                                    "5", "E", "Espacio", "0", "Punto", "5"}));
    EXPECT_FALSE(QFile::exists(sonido()));
}

TEST_F(AnunciosTest, TheBandOfASpotIsNewWorkedOrSilent) {
    std::array<QString, 21> trabajadas{}, confirmadas{};
    trabajadas[2] = QStringLiteral("7");
    trabajadas[4] = QStringLiteral("14");
    confirmadas[4] = QStringLiteral("14");
    struct Caso {
        const char* banda;
        QStringList oidos;
    } casos[] = {{"3.5", {"Nuevo"}}, {"7", {"Trabaja"}}, {"14", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banda);
        QFile::remove(registro);
        radio::AvisaSonidoEstacion(QString::fromLatin1(c.banda), trabajadas, confirmadas);
        ASSERT_TRUE(EsperaFin());
        EXPECT_EQ(Oidos(), c.oidos);
        EXPECT_FALSE(QFile::exists(sonido()));
    }
    // A country that was not found leaves both lists empty: every band is new.
    QFile::remove(registro);
    radio::AvisaSonidoEstacion(QStringLiteral("14"), {}, {});
    ASSERT_TRUE(EsperaFin());
    EXPECT_EQ(Oidos(), QStringList{"Nuevo"});
}

TEST_F(AnunciosTest, ACharacterWithoutARecordingGivesTheAlertAndTheRestGoesOn) {
    ui::BoxScript cajas;
    radio::DeletreaIndicativoVoz(QStringLiteral("EZ"), QString());
    ASSERT_TRUE(EsperaFin());
    EXPECT_EQ(Oidos(), (QStringList{"E", "Espacio"}));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].kind, ui::RecordedBox::Kind::Beep);
}

// Declared sizes are the file's word only as far as the file goes: a format
// chunk declaring 4 GB is refused without allocating it, a data chunk declaring
// more than is there plays what is there.
TEST_F(AnunciosTest, DeclaredChunkSizesBeyondTheFileAllocateNothing) {
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    auto onda = [&](quint32 fmt, quint32 datos, quint32 tasa) {
        return "RIFF" + u32(0xFFFFFFF0u) + "WAVEfmt " + u32(fmt) + u16(1) + u16(1) + u32(tasa) + u32(tasa) +
               u16(1) + u16(8) + "data" + u32(datos) + QByteArray(400, char(128));
    };
    {
        auto base = db::Database::open(carpeta.file(QStringLiteral("VazIvOro.Mdb")));
        base->execute(QStringLiteral("UPDATE Sonidos SET Fichero = ? WHERE Sonido = 'E'"),
                      {onda(0xFFFFFFF0u, 400, porTasa.key(QStringLiteral("E")))});
        base->execute(QStringLiteral("UPDATE Sonidos SET Fichero = ? WHERE Sonido = 'A'"),
                      {onda(16, 0xFFFFFFF0u, porTasa.key(QStringLiteral("A")))});
    }
    radio::DeletreaIndicativoVoz(QStringLiteral("EA"), QString());
    ASSERT_TRUE(EsperaFin());
    EXPECT_EQ(Oidos(), (QStringList{"A", "Espacio"}));
}

}  // namespace prueba_sonidos
