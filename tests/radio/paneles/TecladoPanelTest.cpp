// The operating panel's keys, typed keys and held tuning buttons, on the
// station panel of a small QSO window; the queue is read before any sender
// takes it (a make without one) or as the commands go in.

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Apoyo.h"
#include "ConcursoPrueba.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "support/Pty.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::BoxScript;
using bv::ui::RecordedBox;

namespace prueba_teclado_panel {

class TecladoPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCat();
        bv::serial::resetDevices();
        v = std::make_unique<ConcursoPrueba>(QStringLiteral("FQsos"), TipoVentanaCat::Ruedas);
        v->show();
        QApplication::setActiveWindow(v.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    }
    void TearDown() override {
        v.reset();
        ReiniciaCat();
        bv::serial::resetDevices();
    }
    // A link up on a pseudo-terminal, for a make whose commands nobody sends
    // unless given: what a key queues stays in the queue.
    void Conecta(const QString& marca = QStringLiteral("OTRA"), const QString& modelo = {}) {
        Cat().MarcaEquipoCat = marca;
        Cat().ModeloEquipoCat = modelo;
        Cat().PuertosAbiertos[0] = true;
        bv::serial::setDevice(5, pty.device());
        P().ComCat->setPort(5);
        ASSERT_EQ(P().ComCat->open(), bv::serial::NoError);
        ActivaControlesCat(*v->PanelRadio);
        Pon(0, "14.195.000");
        Pon(6, "14.195.000");
        Pon(1, "7.050.000");
        Pon(7, "VFO A");
        Pon(2, "USB");
    }
    PanelCat& P() { return v->Panel(); }
    void Pon(int caja, const char* texto) { P().CatDisplay(caja)->setText(QString::fromUtf8(texto)); }
    QStringList Cola() {
        QStringList c;
        for (int i = 0; i < P().ListaComandosCat->count(); ++i) c << P().ListaComandosCat->item(i)->text();
        return c;
    }
    // The commands as they go into the queue (a sender may take them at once).
    QStringList* Registra() {
        encoladas.clear();
        QObject::connect(P().ListaComandosCat->model(), &QAbstractItemModel::rowsInserted, v.get(),
                         [this](const QModelIndex&, int primera, int ultima) {
                             for (int i = primera; i <= ultima; ++i)
                                 encoladas << P().ListaComandosCat->item(i)->text();
                         });
        return &encoladas;
    }
    void Teclea(const QString& teclas) {
        for (QChar t : teclas) v->Pulsa(t == u'.' ? 10 : t.digitValue());
    }
    static int Pitidos(const BoxScript& guion) {
        int n = 0;
        for (const RecordedBox& b : guion.boxes())
            if (b.kind == RecordedBox::Kind::Beep) ++n;
        return n;
    }
    int Color(int boton) { return ColorBotonCat(P().CatBoton(boton)); }

    Pty pty;
    std::unique_ptr<ConcursoPrueba> v;
    QStringList encoladas;
};

TEST_F(TecladoPanel, ElTecladoEscribeLaFrecuenciaEIntroLaAplica) {
    Conecta();
    P().TimerPolling->start(1000);
    BoxScript guion;
    Teclea(QStringLiteral("14232.5"));
    EXPECT_EQ(v->display(0), QStringLiteral("14232.5"));
    EXPECT_EQ(v->display(6), QStringLiteral("14232.5"));
    EXPECT_EQ(Cat().EstadoPanelCat, 1);
    EXPECT_FALSE(P().TimerPolling->isActive());
    EXPECT_EQ(Color(11), kColorAzul);
    EXPECT_EQ(Color(12), kColorRojo);
    v->Pulsa(11);
    EXPECT_EQ(v->display(0), QStringLiteral("14.232.500"));
    EXPECT_EQ(v->display(6), QStringLiteral("14.232.500"));
    EXPECT_EQ(Cola(), (QStringList{"SET_USB", "SET_VFOA"}));
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_EQ(Color(11), 0);
    EXPECT_EQ(Color(12), 0);
    EXPECT_TRUE(v->Option3D1(4)->isChecked());  // 14

    // "<" drops the last character, on an empty box nothing; the 14th digit
    // beeps, "." goes in at any length.
    P().ListaComandosCat->clear();
    Teclea(QStringLiteral("1"));
    v->Pulsa(13);
    EXPECT_EQ(v->display(0), QString());
    v->Pulsa(13);
    EXPECT_EQ(v->display(0), QString());
    Teclea(QStringLiteral("1234567890123"));
    EXPECT_EQ(Pitidos(guion), 0);
    Teclea(QStringLiteral("4"));
    EXPECT_EQ(Pitidos(guion), 1);
    EXPECT_EQ(v->display(0), QStringLiteral("1234567890123"));
    v->Pulsa(10);
    EXPECT_EQ(v->display(0), QStringLiteral("1234567890123."));
    // "Cancela" brings the frequency back and the poll with it.
    v->Pulsa(12);
    EXPECT_EQ(v->display(0), QStringLiteral("14.232.500"));
    EXPECT_TRUE(P().TimerPolling->isActive());
}

TEST_F(TecladoPanel, UnaFrecuenciaRechazadaVuelveYElSondeoSigue) {
    Conecta();
    BoxScript guion;
    guion.answer(bv::ui::Answer::Ok);
    Teclea(QStringLiteral("14.232.1"));
    v->Pulsa(11);
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("ERRROR EN FRECUENCIA"));
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v->display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(Pitidos(guion), 1);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_TRUE(Cola().isEmpty());
    EXPECT_TRUE(P().TimerPolling->isActive());
}

TEST_F(TecladoPanel, ColasDeFt767GxYDeTenTec) {
    Conecta(QStringLiteral("YAESU"), QStringLiteral("FT-767GX"));
    QStringList* cola = Registra();
    Teclea(QStringLiteral("14232"));
    v->Pulsa(11);
    EXPECT_EQ(*cola, (QStringList{"CAT_ON", "ACK", "SET_USB", "ACK", "SET_VFOA", "ACK", "CAT_OFF", "ACK"}));
    // Outside the plan (and no mode shown): the VFO only.
    Pon(2, "");
    cola->clear();
    Teclea(QStringLiteral("10120"));
    v->Pulsa(11);
    EXPECT_EQ(*cola, (QStringList{"SET_VFOA", "ACK", "CAT_OFF", "ACK"}));

    P().ListaComandosCat->clear();
    Conecta(QStringLiteral("TEN-TEC"), QStringLiteral("Orion 565"));
    Cat().ModosEquipoCat = {QStringLiteral("USB"), QStringLiteral("LSB"), QStringLiteral("UCW")};
    Pon(2, "LSB");
    v->Pulsa(19);
    EXPECT_EQ(v->display(2), QStringLiteral("UCW"));
    v->Pulsa(19);
    EXPECT_EQ(v->display(2), QStringLiteral("USB"));
    cola->clear();
    // The plain "SET_USB" is queued and dropped with the queue: the radio's
    // rows name a mode per receiver.
    QObject::connect(P().ListaComandosCat->model(), &QAbstractItemModel::modelReset, v.get(),
                     [cola] { cola->append(QStringLiteral("(vacía)")); });
    v->Pulsa(11);
    EXPECT_EQ(*cola, (QStringList{"SET_USB", "(vacía)", "SET_USB_A", "SET_USB_B", "GET_INFO", "GET_QRGA",
                                  "GET_QRGB", "GET_MODO_A", "GET_MODO_B"}));
}

TEST_F(TecladoPanel, LecturasTrasElegirVfoOModoPorMarca) {
    struct Caso {
        const char* marca;
        const char* modelo;
        const char* tipo;
        int boton;  // 18 VFO, 19 mode
        QStringList cola;
    } casos[] = {
        {"ICOM", "IC-7300", "", 18, {"SEL_VFOB", "GET_QRG", "GET_MODO"}},
        {"ICOM", "IC-7300", "", 19, {"SET_LSB", "GET_MODO"}},
        {"KENWOOD", "TS-590S", "", 18, {"SEL_VFOB", "GET_INFO"}},
        {"FLEX RADIO", "FLEX-6600", "", 19, {"SET_LSB", "GET_INFO"}},
        {"TEN-TEC",
         "Orion 565",
         "",
         18,
         {"SEL_VFOB", "GET_INFO", "GET_VFOA", "GET_VFOB", "GET_MODO_A", "GET_MODO_B"}},
        {"YAESU", "FT-990", "32", 18, {"SEL_VFOB", "GET_STATUS", "GET_INFO"}},
        {"YAESU", "FT-1000MP MARK V", "32", 19, {"SET_LSB", "SET_VFOA", "GET_INFO"}},
        {"YAESU", "FT-950", "1", 18, {"SEL_VFOB", "GET_VFOA", "GET_VFOB"}},
        {"YAESU", "FT-950", "1", 19, {"SET_LSB", "SET_VFOA", "GET_VFOA"}},
        {"YAESU", "FT-767GX", "86", 18, {"CAT_ON", "ACK", "SEL_VFOB", "ACK", "CAT_OFF", "ACK"}},
        {"YAESU",
         "FT-767GX",
         "86",
         19,
         {"CAT_ON", "ACK", "SET_LSB", "ACK", "SET_VFOA", "ACK", "CAT_OFF", "ACK"}},
        {"OTRA", "", "", 18, {"SEL_VFOB"}},
    };
    QStringList* cola = Registra();
    for (const Caso& caso : casos) {
        Conecta(QString::fromLatin1(caso.marca), QString::fromLatin1(caso.modelo));
        Cat().TipoControlCat = QString::fromLatin1(caso.tipo);
        Cat().ModosEquipoCat = {QStringLiteral("USB"), QStringLiteral("LSB")};
        v->Pulsa(caso.boton);
        EXPECT_EQ(Cat().EstadoPanelCat, caso.boton == 18 ? 3 : 4);
        cola->clear();
        v->Pulsa(11);
        EXPECT_EQ(*cola, caso.cola) << caso.marca << " " << caso.modelo << " " << caso.boton;
        EXPECT_EQ(Cat().EstadoPanelCat, 0);
        P().ListaComandosCat->clear();
    }
}

// With no VFO label there is nothing to change from or to: the VFO key and
// Intro beep, the panel stays idle and the radio is followed on.
TEST_F(TecladoPanel, SinEtiquetaDeVfoLasTeclasNoParanElSondeo) {
    Conecta(QStringLiteral("YAESU"), QStringLiteral("FT-1000MP MARK V"));
    Cat().TipoControlCat = QStringLiteral("32");
    Pon(7, "");
    P().TimerPolling->start(1000);
    BoxScript guion;
    v->Pulsa(18);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_TRUE(P().TimerPolling->isActive());
    v->Pulsa(11);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_TRUE(P().TimerPolling->isActive());
    EXPECT_EQ(Pitidos(guion), 1);
    // A label emptied while the choice is open: Intro ends it as Cancela does.
    Pon(7, "VFO A");
    v->Pulsa(18);
    ASSERT_EQ(Cat().EstadoPanelCat, 3);
    EXPECT_FALSE(P().TimerPolling->isActive());
    Pon(7, "");
    v->Pulsa(11);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_TRUE(P().TimerPolling->isActive());
    EXPECT_EQ(v->display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.000"));
    EXPECT_TRUE(Cola().isEmpty());
}

TEST_F(TecladoPanel, VfoSinCambioSigueAbiertoYCancelaRestaura) {
    Conecta();
    v->Pulsa(18);
    EXPECT_EQ(v->display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v->display(0), QStringLiteral("7.050.000"));
    EXPECT_EQ(v->display(1), QStringLiteral("14.195.000"));
    v->Pulsa(18);  // back to A: unchanged
    v->Pulsa(11);
    EXPECT_EQ(Cat().EstadoPanelCat, 3);
    EXPECT_TRUE(Cola().isEmpty());
    EXPECT_FALSE(P().TimerPolling->isActive());
    v->Pulsa(18);
    v->Pulsa(12);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_EQ(v->display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v->display(11), QStringLiteral("VFO A"));
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v->display(6), QStringLiteral("14.195.000"));
    EXPECT_EQ(v->display(1), QStringLiteral("7.050.000"));
    EXPECT_TRUE(P().TimerPolling->isActive());

    // "Cancela" when idle: the poll again, both keys black.
    P().TimerPolling->stop();
    PonColorBotonCat(P().CatBoton(11), kColorAzul);
    v->Pulsa(12);
    EXPECT_TRUE(P().TimerPolling->isActive());
    EXPECT_EQ(Color(11), 0);
}

// A reply that was on its way when a choice began finds the queue empty:
// the poll is not re-armed until the choice ends, and then it reads again
// instead of taking the reply as lost.
TEST_F(TecladoPanel, UnaEleccionPendienteDetieneElSondeoHastaQueTermina) {
    Conecta(QStringLiteral("ICOM"), QStringLiteral("IC-7300"));
    Cat().EstadoSondeoCat = SondeoEsperando;
    P().TimerPolling->start(1000);
    v->Pulsa(18);
    EXPECT_FALSE(P().TimerPolling->isActive());
    // The reply of the read sent before (the radio's frequency).
    ProcesaRespuestaCat(*v->PanelRadio, QByteArray::fromHex("FEFEE0940300501914FD"));
    EXPECT_FALSE(P().TimerPolling->isActive());
    v->Pulsa(12);
    EXPECT_TRUE(P().TimerPolling->isActive());
    EXPECT_EQ(Cat().EstadoSondeoCat, SondeoSinRespuesta);
}

TEST_F(TecladoPanel, MemoriasDanLaVueltaYUnaVaciaPita) {
    Conecta();
    Cat().MemoriasCat[11] = QStringLiteral("14232.5");
    P().CatBoton(21)->setText(QStringLiteral("Mem 11"));
    BoxScript guion;
    v->Pulsa(21);
    EXPECT_EQ(Cat().EstadoPanelCat, 9);
    EXPECT_TRUE(P().CatDisplay(8)->isVisible());
    EXPECT_TRUE(P().CatBoton(22)->isVisible());
    EXPECT_EQ(v->display(8), QStringLiteral("14.232.500"));
    v->Pulsa(21);
    EXPECT_EQ(P().CatBoton(21)->text(), QStringLiteral("Mem 12"));
    EXPECT_EQ(v->display(8), QStringLiteral("---.---.---"));
    v->Pulsa(21);
    EXPECT_EQ(P().CatBoton(21)->text(), QStringLiteral("Mem 1"));
    v->Pulsa(11);
    EXPECT_EQ(Pitidos(guion), 1);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_FALSE(P().CatDisplay(8)->isVisible());
    EXPECT_FALSE(P().CatBoton(22)->isVisible());
    EXPECT_TRUE(P().TimerPolling->isActive());

    // A memory that holds a frequency tunes the VFO shown.
    P().CatBoton(21)->setText(QStringLiteral("Mem 11"));
    v->Pulsa(21);
    v->Pulsa(11);
    EXPECT_EQ(v->display(0), QStringLiteral("14.232.500"));
    EXPECT_EQ(Cola(), QStringList{"SET_VFOA"});
}

TEST_F(TecladoPanel, SinEnlaceSoloVanLosBotonesDesdeEl20) {
    BoxScript guion;
    ActivaControlesCat(*v->PanelRadio);
    Pon(0, "14.195.000");
    for (int b : {0, 5, 11, 12, 14, 15, 18, 19}) v->Pulsa(b);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.000"));
    v->Pulsa(25);
    EXPECT_TRUE(v->horaLocal);
    EXPECT_EQ(Color(25), kColorVerde);
    EXPECT_EQ(Color(24), kColorGris);
    v->Pulsa(27);
    EXPECT_EQ(Color(24), 0);
    EXPECT_EQ(Color(25), 0);
    EXPECT_EQ(Color(27), kColorAzul);
    EXPECT_TRUE(P().FrameMenu(4)->isVisible());
    EXPECT_FALSE(P().FrameMenu(2)->isVisible());
    v->Pulsa(26);
    EXPECT_EQ(Cat().MenuPanelVisible, 3);
    EXPECT_TRUE(P().FrameMenu(3)->isVisible());
    // A key typed into a display box is dropped and the focus goes to "Conectar CAT".
    P().FrameMenu(2)->show();
    v->activateWindow();
    P().CatDisplay(0)->setFocus();
    QTest::keyClick(P().CatDisplay(0), Qt::Key_1);
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.000"));
    EXPECT_TRUE(P().CatBoton(20)->hasFocus());
}

TEST_F(TecladoPanel, MarcaDeSintoniaYPasosEnUnaEleccion) {
    Conecta();
    EXPECT_EQ(P().Label48(13)->text(), QStringLiteral("-----"));
    EXPECT_EQ(Cat().PasoSintoniaCat, 2);
    v->Pulsa(14);
    EXPECT_EQ(P().Label48(11)->text(), QStringLiteral("-----"));
    EXPECT_EQ(P().Label48(13)->text(), QString());
    EXPECT_EQ(Cat().PasoSintoniaCat, 0);
    v->Pulsa(14);
    EXPECT_EQ(Cat().PasoSintoniaCat, 1);
    QTest::mouseClick(P().Label48(13), Qt::LeftButton);
    EXPECT_EQ(Cat().PasoSintoniaCat, 2);
    EXPECT_EQ(P().Label48(12)->text(), QString());
    // ">" waits for the end of a choice; "+" does not.
    v->Pulsa(19);
    v->Pulsa(14);
    EXPECT_EQ(Cat().PasoSintoniaCat, 2);
    P().ComCat->close();
    v->Pulsa(15);
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.100"));
}

TEST_F(TecladoPanel, ElBotonSostenidoRepiteA500YLuego50) {
    Conecta();
    P().ComCat->close();  // the steps are shown; nothing is sent
    QPushButton* mas = P().CatBoton(15);
    QTest::mousePress(mas, Qt::LeftButton);
    EXPECT_EQ(Cat().SentidoSintoniaCat, 1);
    EXPECT_TRUE(P().Timer3->isActive());
    EXPECT_EQ(P().Timer3->interval(), 500);
    ASSERT_TRUE(Espera([&] { return P().Timer3->interval() == 50; }, 3000));
    EXPECT_EQ(v->display(0), QStringLiteral("14.195.100"));
    ASSERT_TRUE(Espera([&] { return v->display(0) == QStringLiteral("14.195.300"); }, 3000));
    QTest::mouseRelease(mas, Qt::LeftButton);
    EXPECT_FALSE(P().Timer3->isActive());
    const QString soltado = v->display(0);
    // The tick of a direction that is none does nothing.
    Cat().SentidoSintoniaCat = 0;
    P().Timer3->setInterval(500);
    RepiteSintoniaPanel(*v->PanelRadio);
    EXPECT_EQ(P().Timer3->interval(), 500);
    EXPECT_EQ(v->display(0), soltado);
    // Down.
    Cat().SentidoSintoniaCat = 2;
    RepiteSintoniaPanel(*v->PanelRadio);
    EXPECT_EQ(P().Timer3->interval(), 50);
}

TEST_F(TecladoPanel, TecleoEnUnaCajaDelPanel) {
    Conecta();
    BoxScript guion;
    P().TimerPolling->start(1000);
    P().ListaComandosCat->addItem(QStringLiteral("GET_QRG"));
    v->activateWindow();
    QLineEdit* caja = P().CatDisplay(0);
    caja->setFocus();
    // A key that starts nothing leaves the panel idle.
    QTest::keyClick(caja, Qt::Key_X);
    EXPECT_EQ(Pitidos(guion), 1);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_TRUE(P().TimerPolling->isActive());
    // The first digit: typing, the poll stopped and its queue emptied.
    QTest::keyClicks(caja, QStringLiteral("7050"));
    EXPECT_EQ(Cat().EstadoPanelCat, 2);
    EXPECT_EQ(v->display(0), QStringLiteral("7050"));
    EXPECT_FALSE(P().TimerPolling->isActive());
    EXPECT_TRUE(Cola().isEmpty());
    // Every panel key is ignored meanwhile.
    v->Pulsa(12);
    EXPECT_EQ(Cat().EstadoPanelCat, 2);
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(v->display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_EQ(Cola(), (QStringList{"SET_RTTY", "SET_VFOA"}));
    EXPECT_GE(v->focos, 1);

    // "c" cancels; a digit typed into another box goes to the frequency.
    P().ListaComandosCat->clear();
    P().CatDisplay(2)->setFocus();
    QTest::keyClicks(P().CatDisplay(2), QStringLiteral("14"));
    EXPECT_EQ(v->display(0), QStringLiteral("14"));
    EXPECT_EQ(v->display(2), QStringLiteral("RTTY"));
    QTest::keyClick(P().CatDisplay(0), Qt::Key_C);
    EXPECT_EQ(v->display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_TRUE(P().TimerPolling->isActive());

    // The link goes down while typing: the entry is cancelled, the panel free.
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("21"));
    Cat().PuertosAbiertos[0] = false;
    QTest::keyClick(caja, Qt::Key_0);
    EXPECT_EQ(Cat().EstadoPanelCat, 0);
    EXPECT_EQ(v->display(0), QStringLiteral("07.050.000"));
    EXPECT_TRUE(P().CatBoton(20)->hasFocus());
}

TEST_F(TecladoPanel, DuranteUnaEleccionLasCajasDanElFocoAlPanel) {
    Conecta();
    v->activateWindow();
    P().CatBoton(20)->setFocus();
    v->Pulsa(19);  // mode choice
    P().CatDisplay(0)->setFocus();
    ASSERT_TRUE(Espera([&] { return P().CatBoton(11)->hasFocus(); }, 3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    v->Pulsa(12);
    v->Pulsa(21);  // memory choice: to "VFO=>M"
    P().CatBoton(20)->setFocus();
    P().CatDisplay(2)->setFocus();
    ASSERT_TRUE(Espera([&] { return P().CatBoton(22)->hasFocus(); }, 3000));
}

// The contest side: only the window that connected the radio drives it.
TEST_F(TecladoPanel, OtraVentanaDeConcursoConElCatRechazaSusBotones) {
    ConcursoPrueba esta(QStringLiteral("FLogConcurso1"));
    Cat().CatConfigurado = true;
    Cat().PuertosAbiertos[0] = true;
    Cat().VentanaCatConcurso = QStringLiteral("FLogConcurso");
    ActivaControlesCat(*esta.PanelRadio);
    for (int b = 0; b <= 20; ++b) {
        esta.focos = 0;
        esta.Pulsa(b);
        EXPECT_EQ(esta.focos, 1) << b;
        EXPECT_EQ(Cat().EstadoPanelCat, 0) << b;
    }
    EXPECT_EQ(esta.PanelRadio->Panel().CatDisplay(0)->text(), QStringLiteral("000.000"));
    esta.Pulsa(25);
    EXPECT_FALSE(esta.horaLocal);
    EXPECT_TRUE(esta.FormularioActivo.isEmpty());
    PonColorBotonCat(esta.Panel().CatBoton(24), 0);
    esta.Pulsa(24);
    EXPECT_EQ(ColorBotonCat(esta.Panel().CatBoton(24)), kColorVerde);
    EXPECT_EQ(esta.FormularioActivo, QStringLiteral("FLogConcurso1"));
    // In "ALTA" the time buttons only give the focus back.
    esta.EstadoEntradaConcurso = QStringLiteral("ALTA");
    PonColorBotonCat(esta.Panel().CatBoton(24), 0);
    esta.Pulsa(24);
    EXPECT_EQ(ColorBotonCat(esta.Panel().CatBoton(24)), 0);
    // The window that holds the link passes them on; its button 20 names it.
    Cat().VentanaCatConcurso = QStringLiteral("FLogConcurso1");
    esta.Pulsa(7);
    EXPECT_EQ(Cat().EstadoPanelCat, 1);
    esta.Pulsa(12);
    Cat().CatConfigurado = false;
    Cat().VentanaCatConcurso.clear();
    esta.Panel().CatBoton(20)->setText(QStringLiteral("DesConectar CAT"));
    esta.Pulsa(20);
    EXPECT_EQ(Cat().VentanaCatConcurso, QStringLiteral("FLogConcurso1"));
    // No buttons 41 to 45, 50 and 51; the spot button has its caption.
    EXPECT_TRUE(esta.Panel().CatBoton(50)->isHidden());
    EXPECT_TRUE(esta.Panel().CatBoton(43)->isHidden());
    EXPECT_EQ(esta.Panel().CatBoton(23)->text(), QStringLiteral("Enviar SPOT (ALT + F9)"));
}

}  // namespace prueba_teclado_panel
