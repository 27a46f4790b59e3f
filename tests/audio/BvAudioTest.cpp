#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <xcb/xcb.h>

#include "ApoyoAudio.h"
#include "audio/BvAudio.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"
#include "support/Espera.h"
#include "support/TempFolder.h"

using namespace bv::audiotest;
using bv::reproductor::BvAudio;
using bv::ui::BoxScript;

namespace {

QStringList elementos(const QListWidget* lista) {
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i) textos << lista->item(i)->text();
    return textos;
}

QStringList elementos(const QComboBox* combo) {
    QStringList textos;
    for (int i = 0; i < combo->count(); ++i) textos << combo->itemText(i);
    return textos;
}

// The player window in this process, beside a stand-in main program.
class BvAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        bv::files::setProgramsFolder(bv::test::binDir());
        qputenv("BV_AUDIO_LOG", QFile::encodeName(registro));
        ASSERT_TRUE(bv40->Sirve());
    }
    void TearDown() override {
        ventana.reset();
        bv::files::setProgramsFolder(QString());
        qunsetenv("BV_AUDIO_LOG");
        qunsetenv("BV_WINDOW_STATE");
        qputenv("BV_AUDIO_OUTPUTS", "");
    }

    void carga() {
        ventana.reset();
        ventana = std::make_unique<BvAudio>();
        ASSERT_TRUE(ventana->Load());
    }
    void graba(const QString& nombre, const QByteArray& datos) { EscribeFichero(home.file(nombre), datos); }
    // A poke as the main program's voice calls make it.
    void envia(const QString& item, const QString& texto) {
        auto enlace = bv::channel::ChannelLink::open(QStringLiteral("BvAudio"), QStringLiteral("AudioTopic"), item, 5000);
        ASSERT_NE(enlace, nullptr);
        ASSERT_TRUE(enlace->poke(texto));
    }
    void pulsaFila(int fila) {
        QListWidget* lista = ventana->ListaLLamadas;
        const QRect zona = lista->visualItemRect(lista->item(fila));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, zona.center());
    }
    QStringList log() const { return LeeRegistro(registro); }

    bv::test::TempFolder home{true};
    QString registro = home.file(QStringLiteral("salida.log"));
    BoxScript cajas;
    std::unique_ptr<Bv40Suplente> bv40 = std::make_unique<Bv40Suplente>();
    std::unique_ptr<BvAudio> ventana;
};

}  // namespace

TEST_F(BvAudioTest, AlCargarMuestraSuVersionLasLlamadasYLasSalidas) {
    graba(QStringLiteral("Cq.wav"), Onda(1, 8000, 8, 100));
    graba(QStringLiteral("BvAudioCq1.wav"), Onda(1, 8000, 8, 100));  // built for a call: left out
    graba(QStringLiteral("bvaudioMinusculas.wav"), Onda(1, 22050, 8, 100));
    graba(QStringLiteral("Otra.WAV"), Onda(1, 8000, 8, 100));
    graba(QStringLiteral("nota.txt"), "texto");
    qputenv("BV_AUDIO_OUTPUTS", "Altavoces (Realtek HD);;SinBlanco;Auriculares USB 2.0");
    carga();

    const QString version = bv::files::fileVersion(bv::test::binDir() + QStringLiteral("/BvAudio"));
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("BvAudio versión: ") + version);
    EXPECT_EQ(elementos(ventana->ListaLLamadas), (QStringList{"bvaudioMinusculas.wav", "Cq.wav", "Otra.WAV"}));
    // The first one is chosen and open.
    EXPECT_EQ(ventana->ListaLLamadas->currentRow(), 0);
    EXPECT_TRUE(ventana->Reproduccion().FicheroAbierto());
    EXPECT_EQ(ventana->Reproduccion().Cabecera().formato.samplesPerSec, 22050u);
    // A device without a name keeps its place.
    EXPECT_EQ(elementos(ventana->TarjetaSonido), (QStringList{"Altavoces", "Dispositivo 1", "SinBlanco", "Auriculares"}));
    EXPECT_EQ(ventana->TarjetaSonido->currentIndex(), 0);
    EXPECT_EQ(ventana->Reproduccion().NumeroDispositivo, 0);

    EXPECT_TRUE(ventana->Timer3->isActive());
    EXPECT_EQ(ventana->Timer3->interval(), 2000);
    EXPECT_FALSE(ventana->Timer1->isActive());
    EXPECT_FALSE(ventana->Timer2->isActive());
    EXPECT_EQ(ventana->HScroll1->minimum(), 0);
    EXPECT_EQ(ventana->HScroll1->maximum(), 100);
    EXPECT_EQ(ventana->HScroll1->singleStep(), 1);
    EXPECT_EQ(ventana->HScroll1->pageStep(), 5);
    EXPECT_EQ(ventana->Command1->text(), "Play");
    EXPECT_EQ(ventana->Command2->text(), "Stop");
    EXPECT_EQ(ventana->Label8->text(), "LLAMADAS DISPONIBLES");
    EXPECT_EQ(ventana->Frame1->title(), " SALIDA AUDIO");
    EXPECT_FALSE(ventana->windowFlags() & Qt::WindowMaximizeButtonHint);
    ventana->show();
    for (QWidget* oculto : std::initializer_list<QWidget*>{ventana->AudioItem, ventana->ItemTarjetaSonido,
                                                           ventana->LinkBv40, ventana->Text1, ventana->ListaRecibidas})
        EXPECT_FALSE(oculto->isVisible());
    EXPECT_TRUE(ventana->HScroll1->isVisible());
    EXPECT_TRUE(cajas.boxes().isEmpty());

    // Without any device: "Altavoces" alone.
    qputenv("BV_AUDIO_OUTPUTS", "");
    carga();
    EXPECT_EQ(elementos(ventana->TarjetaSonido), QStringList{"Altavoces"});
    EXPECT_EQ(ventana->Reproduccion().NumeroDispositivo, 0);
}

namespace {

// Whether the window is on the screen as a window, not as an icon: on an X
// server, whether the server draws it (with no window manager a minimised
// window is drawn as it is); elsewhere, its own state.
bool SeVeEnPantalla(QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return w->isVisible() && !w->isMinimized();
    xcb_connection_t* x = x11->connection();
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, xcb_window_t(w->winId())), nullptr);
    const bool dibujada = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return dibujada;
}

}  // namespace

TEST_F(BvAudioTest, SeMuestraComoLaArrancaron) {
    const struct {
        const char* estado;
        bool enPantalla;
    } casos[] = {{"Minimized", false}, {"Hidden", false}, {"", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.estado);
        qputenv("BV_WINDOW_STATE", caso.estado);
        carga();
        bv::ui::showAsStarted(ventana.get());
        EXPECT_EQ(ventana->isMinimized(), caso.estado == QLatin1String("Minimized"));
        if (caso.enPantalla) {
            EXPECT_TRUE(bv::test::EsperaCondicion([&] { return SeVeEnPantalla(ventana.get()); }, 10000));
        } else {
            QApplication::processEvents();
            EXPECT_FALSE(SeVeEnPantalla(ventana.get()));
        }
    }
}

TEST_F(BvAudioTest, ElOperadorNoLaCierraYTerminaCuandoBv40YaNoResponde) {
    carga();
    ventana->show();
    ventana->close();
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->PuedeCerrar());
    // A probe while the main program runs changes nothing.
    QSignalSpy sondeo(ventana->Timer3, &QTimer::timeout);
    ASSERT_TRUE(sondeo.wait(5000));
    EXPECT_TRUE(ventana->isVisible());

    bv40.reset();
    ASSERT_TRUE(Espera([&] { return !ventana->isVisible(); }, 10000));
    EXPECT_TRUE(ventana->PuedeCerrar());
    EXPECT_TRUE(cajas.boxes().isEmpty());
}

TEST_F(BvAudioTest, ItemTarjetaSonidoEligeLaEntradaYLoQueNoEsUnaEntradaSeIgnora) {
    graba(QStringLiteral("Cq.wav"), Onda(1, 8000, 8, 400));
    qputenv("BV_AUDIO_OUTPUTS", "Altavoces HD;Auriculares USB;Salida digital");
    carga();
    struct Caso {
        const char* valor;
        int entrada;
    };
    const Caso casos[] = {{"2", 2}, {"x", 2}, {"7", 2}, {"-1", 2}, {"", 2}, {" 1 ", 1}, {"0", 0}, {"2", 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        envia(QStringLiteral("ItemTarjetaSonido"), QString::fromLatin1(c.valor));
        EXPECT_EQ(ventana->ItemTarjetaSonido->text(), QString::fromLatin1(c.valor));
        EXPECT_EQ(ventana->TarjetaSonido->currentIndex(), c.entrada);
        EXPECT_EQ(ventana->Reproduccion().NumeroDispositivo, c.entrada);
    }
    envia(QStringLiteral("AudioItem"), QStringLiteral("1-Cq.wav"));
    ASSERT_TRUE(Espera([&] { return bv40->Avisos().size() == 2; }));
    EXPECT_EQ(log(), RegistroCompleto(2, 8000, 1, 8, 400, 800));

    // The operator's choice does the same.
    ventana->TarjetaSonido->setCurrentIndex(1);
    EXPECT_EQ(ventana->Reproduccion().NumeroDispositivo, 1);
    EXPECT_TRUE(cajas.boxes().isEmpty());
}

TEST_F(BvAudioTest, UnaGrabacionQueNoSeAbreNoDetieneLaCola) {
    graba(QStringLiteral("mala.wav"), "no es una grabación");
    graba(QStringLiteral("buena.wav"), Onda(1, 8000, 8, 1000));
    carga();
    QFile::remove(registro);  // the load opened the first recording
    envia(QStringLiteral("AudioItem"), QStringLiteral("1-mala.wav"));
    envia(QStringLiteral("AudioItem"), QStringLiteral("2-buena.wav"));
    envia(QStringLiteral("AudioItem"), QStringLiteral("3-"));  // an empty name
    envia(QStringLiteral("AudioItem"), QStringLiteral("4-no-esta.wav"));
    ASSERT_TRUE(Espera([&] { return bv40->Avisos().size() == 2; }));
    EXPECT_EQ(cajas.texts(), (QStringList{"El fichero no es de AUDIO.", "Error al abrir el fichero, rc = 257"}));
    EXPECT_EQ(log(), RegistroCompleto(0, 8000, 1, 8, 1000, 800));
    EXPECT_EQ(bv40->Avisos(), (QStringList{"TopicRuedas/BvItemRadio/OFF1", "TopicConcurso/BvItemRadio/OFF1"}));
    EXPECT_EQ(ventana->Text1->text(), "no-esta.wav");
    EXPECT_EQ(ventana->ListaRecibidas->count(), 0);
    EXPECT_FALSE(ventana->Timer2->isActive());
}

TEST_F(BvAudioTest, LaListaAbreLaLlamadaElegidaYPlayYStopLaTocan) {
    graba(QStringLiteral("a.wav"), Onda(1, 8000, 8, 16000));
    graba(QStringLiteral("b.wav"), Onda(1, 11025, 16, 100));
    graba(QStringLiteral("c.wav"), "tampoco es una grabación");
    carga();
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));

    pulsaFila(1);
    EXPECT_EQ(ventana->Reproduccion().Cabecera().formato.samplesPerSec, 11025u);
    // A bad one says so once per click, also on the row already chosen.
    pulsaFila(2);
    EXPECT_EQ(cajas.texts(), QStringList{"El fichero no es de AUDIO."});
    pulsaFila(2);
    EXPECT_EQ(cajas.texts().size(), 2);
    EXPECT_FALSE(ventana->Reproduccion().FicheroAbierto());

    pulsaFila(0);
    ASSERT_TRUE(ventana->Reproduccion().FicheroAbierto());
    QFile::remove(registro);
    QTest::mouseClick(ventana->Command1, Qt::LeftButton);
    EXPECT_TRUE(ventana->Reproduccion().EstaReproduciendo());
    EXPECT_TRUE(ventana->Timer1->isActive());
    ASSERT_TRUE(Espera([&] { return ventana->HScroll1->value() >= 10; }));
    ventana->ListaRecibidas->addItem(QStringLiteral("pendiente.wav"));
    QTest::mouseClick(ventana->Command2, Qt::LeftButton);
    EXPECT_FALSE(ventana->Timer1->isActive());
    EXPECT_EQ(ventana->ListaRecibidas->count(), 0);
    ASSERT_TRUE(Espera([&] { return !ventana->Reproduccion().EstaReproduciendo(); }));
    EXPECT_EQ(log().first(), "open 0 8000 1 8");
    EXPECT_EQ(log().mid(log().size() - 2), (QStringList{"reset", "close"}));
    EXPECT_EQ(cajas.texts().size(), 2);
}

TEST_F(BvAudioTest, ArrastrarLaBarraMueveLaReproduccionYSusOtrosCambiosNo) {
    graba(QStringLiteral("a.wav"), Onda(1, 8000, 8, 16000));
    carga();
    QTest::mouseClick(ventana->Command1, Qt::LeftButton);
    auto& reproduccion = ventana->Reproduccion();
    ASSERT_TRUE(Espera([&] { return reproduccion.ObtienePosicionWav() >= 800; }));
    // A change that no drag started: the display's own, or a click beside the thumb.
    ventana->HScroll1->setValue(80);
    EXPECT_LT(reproduccion.ObtienePosicionWav(), 4000);

    QScrollBar* barra = ventana->HScroll1;
    barra->setSliderDown(true);
    barra->setSliderPosition(75);
    barra->setSliderDown(false);
    EXPECT_GE(reproduccion.ObtienePosicionWav(), 12000 - 5 * 800);
    EXPECT_LE(reproduccion.ObtienePosicionWav(), 12000);
    // The display follows from there.
    ASSERT_TRUE(Espera([&] { return barra->value() >= 70 && barra->value() <= 100; }));
    ASSERT_TRUE(Espera([&] { return !reproduccion.EstaReproduciendo(); }));
    EXPECT_TRUE(cajas.boxes().isEmpty());
}
