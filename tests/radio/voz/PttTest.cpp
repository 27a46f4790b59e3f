// Raising and dropping the PTT of a QSO window: by CAT command, on a free
// line of the CAT port, on ComMorse, or not at all; with scripted boxes and
// ports on pseudo-terminals.

#include <gtest/gtest.h>

#include <QListWidget>

#include "ConcursoCwPrueba.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cw/EstadoCw.h"
#include "radio/voz/Ptt.h"
#include "support/Pty.h"
#include "support/TempFolder.h"

namespace prueba_ptt {

using namespace bv::radio;
using bv::serial::Line;
using bv::ui::Answer;

class PttTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCat();
        ReiniciaCw();
        bv::serial::resetDevices();
        for (int n = 1; n <= 16; ++n) bv::serial::setDevice(n, carpeta.file(QStringLiteral("sin-ttyS%1").arg(n)));
        bv::serial::setDevice(2, cat.device());
        bv::serial::setDevice(3, ptt.device());
        QObject::connect(v.panel.ListaComandosCat->model(), &QAbstractItemModel::rowsInserted, &v,
                         [this](const QModelIndex&, int desde, int hasta) {
                             for (int i = desde; i <= hasta; ++i) comandos << v.panel.ListaComandosCat->item(i)->text();
                         });
    }
    void TearDown() override {
        v.panel.ComCat->close();
        EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
        ReiniciaCat();
        ReiniciaCw();
        bv::serial::resetDevices();
    }
    void AbreCat(bool rts, bool dtr) {
        Cat().PuertoCatConfigurado = 2;
        Cat().LineasPuertoCat = {rts, dtr};
        v.panel.ComCat->setPort(2);
        ASSERT_EQ(v.panel.ComCat->open(), bv::serial::NoError);
        v.panel.ComCat->clearLineChanges();
    }

    bv::test::TempFolder carpeta;
    bv::test::Pty cat, ptt;
    bv::ui::BoxScript cajas;
    bv::test::ConcursoCwPrueba v{carpeta.file(QStringLiteral("c.Mdb")), QString()};
    QStringList comandos;
};

TEST_F(PttTest, NoPortIsVoxOrTheCatCommand) {
    EXPECT_TRUE(ActivaPtt(v, 0, false, false));
    EXPECT_TRUE(comandos.isEmpty());
    // By command with the CAT link down: refused, nothing would key the radio.
    cajas.answer(Answer::Ok);
    EXPECT_FALSE(ActivaPtt(v, 0, false, true));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, "ERROR");
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith("El CAT no está conectado"));
    AbreCat(false, false);
    v.panel.ListaComandosCat->addItem(QStringLiteral("GET_FREQ"));
    comandos.clear();
    EXPECT_TRUE(ActivaPtt(v, 0, false, true));
    EXPECT_EQ(comandos, QStringList({"SET_PTT-ON"}));  // the pending command dropped for it
}

TEST_F(PttTest, TheCatPortsFreeLineOnly) {
    AbreCat(true, false);  // the CAT link drives RTS
    EXPECT_TRUE(ActivaPtt(v, 2, false, false));
    EXPECT_TRUE(v.panel.ComCat->dtr());
    EXPECT_FALSE(v.Com->isOpen());
    v.panel.ComCat->clearLineChanges();
    cajas.answer(Answer::Ok);
    EXPECT_FALSE(ActivaPtt(v, 2, true, false));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, " ¡¡¡ ADVERTENCIA !!!");
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith(
        "   Va a compatir el puerto con el CAT pero la señal RTS es siendo utilizada por el CAT y no puede"));
    EXPECT_TRUE(cajas.boxes()[0].text.contains("fonía.\r\n\r\n   Muchos interfaces"));
    EXPECT_TRUE(v.panel.ComCat->lineChanges().isEmpty());
    // While a CW memory goes out the keyer keys its own line.
    Cw().MemoriaCwEnCurso = true;
    v.panel.ComCat->setDtr(false);
    EXPECT_TRUE(ActivaPtt(v, 2, false, false));
    EXPECT_FALSE(v.panel.ComCat->dtr());
}

TEST_F(PttTest, AnotherPortOnComMorse) {
    EXPECT_TRUE(ActivaPtt(v, 3, true, false));
    EXPECT_TRUE(v.Com->isOpen());
    EXPECT_TRUE(v.Com->rts());
    EXPECT_FALSE(v.Com->dtr());  // dropped right after the opening
    v.Com->close();
    Cw().MemoriaCwEnCurso = true;
    EXPECT_TRUE(ActivaPtt(v, 3, true, false));
    EXPECT_TRUE(v.Com->isOpen());
    EXPECT_FALSE(v.Com->rts());
    v.Com->close();
    cajas.answer(Answer::Ok);
    EXPECT_FALSE(ActivaPtt(v, 5, true, false));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text, "Puerto COM no disponible para activar el PTT\r\nSeleccione otro puerto o "
                                     "seleccione NINGUNO para activar el PTT por VOX");
    EXPECT_EQ(cajas.boxes()[0].icon, bv::ui::Icon::Critical);
}

TEST_F(PttTest, DroppingLeavesTheLinesTheCatLinkDrives) {
    // No port: the command only when asked for.
    LiberaPtt(v, 0, true, false);
    EXPECT_TRUE(comandos.isEmpty());
    LiberaPtt(v, 0, true, true);
    EXPECT_EQ(comandos, QStringList({"SET_PTT-OFF"}));

    // The CAT port: its free line drops, the one the link drives stays up.
    AbreCat(true, false);
    v.panel.ComCat->setRts(true);
    v.panel.ComCat->setDtr(true);
    LiberaPtt(v, 2, true, true);
    EXPECT_TRUE(v.panel.ComCat->rts());
    LiberaPtt(v, 2, false, true);
    EXPECT_FALSE(v.panel.ComCat->dtr());
    EXPECT_TRUE(v.panel.ComCat->isOpen());
    EXPECT_EQ(comandos.size(), 1);

    // A port of its own: both lines down and closed.
    ASSERT_TRUE(ActivaPtt(v, 3, false, false));
    ASSERT_TRUE(v.Com->dtr());
    LiberaPtt(v, 3, false, true);
    EXPECT_FALSE(v.Com->dtr());
    EXPECT_FALSE(v.Com->rts());
    EXPECT_FALSE(v.Com->isOpen());
}

}  // namespace prueba_ptt
