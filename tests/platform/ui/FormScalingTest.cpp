#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/FormScaling.h"
#include "support/TempFolder.h"
#include "support/Espera.h"
#include "support/Rotulos.h"
#include "support/Ventana.h"

using namespace bv::ui;

namespace {

class FormScalingTest : public ::testing::Test {
protected:
    void SetUp() override { Escala() = {}; }
    void TearDown() override { Escala() = {}; }
};

QSizeF pantalla(const QWidget& w) {
    return w.screen()->availableGeometry().size();
}

}  // namespace

TEST_F(FormScalingTest, FactoresDeCadaAjuste) {
    struct Caso {
        int tanto;
        QSizeF pantalla;
        float alto, ancho;
    };
    const QSizeF xga(15360, 11520), fullHd(28800, 16200), ventana(9600, 7200);
    const Caso casos[] = {
        {1, xga, 1.006f, 1.006f},
        {35, xga, 1.21f, 1.21f},
        {70, xga, 1.42f, 1.42f},
        {100, xga, 1.6f, 1.6f},
        {150, xga, 1.6f, 1.6f},
        {100, fullHd, 2.25f, 2.25f},
        {150, fullHd, 2.25f, 3.0f},
        {50, xga, 1.3f, 1.3f},
        // A window larger than the screen shrinks.
        {100, QSizeF(9600, 5400), 0.75f, 0.75f},
    };
    for (const Caso& c : casos) {
        const FactoresEscala f = CalculaFactores(c.tanto, ventana, c.pantalla);
        EXPECT_FLOAT_EQ(f.alto, c.alto) << c.tanto << " " << c.pantalla.width();
        EXPECT_FLOAT_EQ(f.ancho, c.ancho) << c.tanto << " " << c.pantalla.width();
    }
    // At 100 the window takes the screen height and 4:3 of it; at 150 the whole screen.
    EXPECT_FLOAT_EQ(9600 * CalculaFactores(100, ventana, fullHd).ancho, 21600);
    EXPECT_FLOAT_EQ(9600 * CalculaFactores(150, ventana, fullHd).ancho, 28800);
}

TEST_F(FormScalingTest, LaVentanaYSusControlesCrecenConSusLetras) {
    Escala().TantoPorCienVentana = 100;
    QWidget ventana;
    ventana.setObjectName("FBase");
    ventana.resize(400, 300);
    auto* marco = new QWidget(&ventana);
    marco->setObjectName("Marco");
    marco->setGeometry(20, 30, 200, 100);
    auto* caja = new QLineEdit(marco);  // inside a frame: relative to it
    caja->setObjectName("Caja");
    caja->setGeometry(10, 10, 80, 20);
    QFont diez = caja->font();
    diez.setPointSizeF(10);
    caja->setFont(diez);
    auto* temporizador = new QTimer(&ventana);  // nothing to scale
    Q_UNUSED(temporizador);

    const FactoresEscala f = CalculaFactores(100, QSizeF(400, 300), pantalla(ventana));
    AjustaTamanoFormulario(&ventana);
    EXPECT_FLOAT_EQ(Escala().FactorAlto, f.alto);
    EXPECT_FLOAT_EQ(Escala().FactorAncho, f.ancho);
    EXPECT_EQ(ventana.height(), qRound(300 * f.alto));
    EXPECT_EQ(ventana.height(), int(pantalla(ventana).height()));
    EXPECT_EQ(ventana.width(), qRound(400 * f.ancho));
    EXPECT_EQ(marco->geometry(),
              QRect(qRound(20 * f.ancho), qRound(30 * f.alto), qRound(200 * f.ancho), qRound(100 * f.alto)));
    EXPECT_EQ(caja->geometry(),
              QRect(qRound(10 * f.ancho), qRound(10 * f.alto), qRound(80 * f.ancho), qRound(20 * f.alto)));
    EXPECT_NEAR(caja->font().pointSizeF(), 10 * f.ancho, 0.01);
    // The frame's inherited font grew once, not once per level.
    EXPECT_NEAR(marco->font().pointSizeF(), ventana.font().pointSizeF() * f.ancho, 0.01);

    // SeleccionarCat takes the factors of the window scaled before it.
    QWidget cat;
    cat.setObjectName("SeleccionarCat");
    cat.resize(100, 50);
    AjustaTamanoFormulario(&cat);
    EXPECT_EQ(cat.size(), QSize(qRound(100 * f.ancho), qRound(50 * f.alto)));
}

TEST_F(FormScalingTest, ConLayoutCrecenLosTamanosMinimosYLasLetras) {
    Escala().TantoPorCienVentana = 150;
    QWidget ventana;
    ventana.setObjectName("FBv40Rxx");
    auto* columna = new QVBoxLayout(&ventana);
    auto* boton = new QPushButton("Aceptar", &ventana);
    boton->setMinimumSize(100, 30);
    QFont ocho = boton->font();
    ocho.setPointSizeF(8);
    boton->setFont(ocho);
    columna->addWidget(boton);
    ventana.resize(320, 240);
    const FactoresEscala f = CalculaFactores(150, QSizeF(320, 240), pantalla(ventana));
    AjustaTamanoFormulario(&ventana);
    EXPECT_EQ(boton->minimumSize(), QSize(qRound(100 * f.ancho), qRound(30 * f.alto)));
    EXPECT_NEAR(boton->font().pointSizeF(), 8 * f.ancho, 0.01);
    EXPECT_EQ(ventana.size(), pantalla(ventana).toSize());
}

TEST_F(FormScalingTest, PrepararQuitaLasTabulacionesCargaLaBrujulaYCentra) {
    bv::test::TempFolder home(true);
    QImage brujula(8, 8, QImage::Format_RGB32);
    brujula.fill(Qt::red);
    ASSERT_TRUE(brujula.save(home.file("BRUJULA.BMP"), "BMP"));
    Escala().TantoPorCienVentana = 35;

    QWidget ventana;
    ventana.setObjectName("FPaises");
    ventana.resize(300, 200);
    auto* caja = new QLineEdit(&ventana);
    auto* boton = new QPushButton("Salir", &ventana);
    auto* dibujo = new QLabel(&ventana);
    dibujo->setObjectName("Brujula");
    PreparaFormulario(&ventana);
    EXPECT_FALSE(caja->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(caja->focusPolicy() & Qt::ClickFocus) << "a click still gives it the focus";
    EXPECT_FALSE(boton->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(dibujo->pixmap().size(), QSize(8, 8));
    EXPECT_GT(ventana.width(), 300) << "FPaises is one of the windows that scale";
    const QRect area = ventana.screen()->availableGeometry();
    EXPECT_EQ(ventana.pos(), QPoint(area.x() + area.width() / 2 - ventana.width() / 2,
                                    area.y() + area.height() / 2 - ventana.height() / 2));

    // A window that does not scale; no compass picture to load.
    QFile::remove(home.file("BRUJULA.BMP"));
    QWidget otra;
    otra.setObjectName("CopiaSeg");
    otra.resize(300, 200);
    auto* otraBrujula = new QLabel(&otra);
    otraBrujula->setObjectName("Brujula");
    PreparaFormulario(&otra);
    EXPECT_EQ(otra.size(), QSize(300, 200));
    EXPECT_TRUE(otraBrujula->pixmap().isNull());
    // Larger than the screen: its top-left corner stays on it.
    QWidget grande;
    grande.setObjectName("CopiaSeg");
    const QRect libre = grande.screen()->availableGeometry();
    grande.resize(libre.width() + 400, libre.height() / 2);
    PreparaFormulario(&grande);
    EXPECT_EQ(grande.pos(), QPoint(libre.x(), libre.y() + libre.height() / 2 - grande.height() / 2));
    EXPECT_TRUE(EsVentanaEscalable("GeoMapas"));
    EXPECT_FALSE(EsVentanaEscalable("CopiaSeg"));
}

// A window that never set its size starts from what its layout asks for,
// not from the default size of a window that has not been shown, whether it
// scales or is only centred.
TEST_F(FormScalingTest, SinTamanoPropioPartaDelQuePideSuLayout) {
    Escala().TantoPorCienVentana = 35;
    for (const char* nombre : {"FBase", "CopiaSeg"}) {
        SCOPED_TRACE(nombre);
        QWidget ventana;
        ventana.setObjectName(nombre);
        auto* columna = new QVBoxLayout(&ventana);
        auto* boton = new QPushButton("Aceptar", &ventana);
        boton->setMinimumSize(150, 90);
        columna->addWidget(boton);
        const QSize pedido = ventana.sizeHint();
        ASSERT_NE(pedido, QSize(640, 480));
        PreparaFormulario(&ventana);
        QSize esperado = pedido;
        if (EsVentanaEscalable(nombre)) {
            const FactoresEscala f = CalculaFactores(35, QSizeF(pedido), pantalla(ventana));
            esperado = QSize(qRound(pedido.width() * f.ancho), qRound(pedido.height() * f.alto));
        }
        EXPECT_EQ(ventana.size(), esperado);
        const QRect area = ventana.screen()->availableGeometry();
        // Centred, its frame (as wide as the windows' shown before, the
        // platform's few pixels) counted.
        EXPECT_NEAR(ventana.pos().x(), area.x() + area.width() / 2 - esperado.width() / 2, 4);
        EXPECT_NEAR(ventana.pos().y(), area.y() + area.height() / 2 - esperado.height() / 2, 4);
        ventana.show();
        EXPECT_EQ(ventana.size(), esperado) << "showing it keeps the size";
    }
}

// A window that asks for more than the screen comes out within it: a tall
// one takes the screen's height and its lists shrink; one whose buttons
// cannot shrink that far is laid out tighter, each button as narrow as its
// caption. One that fits keeps its layout as it is.
TEST_F(FormScalingTest, UnaVentanaMayorQueLaPantallaCabeEnElla) {
    Escala().TantoPorCienVentana = 1;
    QWidget principal;  // its frame tells the frame of the next window
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    const QRect area = principal.screen()->availableGeometry();

    QWidget alta;
    alta.setObjectName("FBase");
    auto* columna = new QVBoxLayout(&alta);
    for (int i = 0; i < area.height() / 150 + 2; ++i) columna->addWidget(new QListWidget(&alta));
    ASSERT_GT(alta.sizeHint().height(), area.height());

    QWidget ancha;
    ancha.setObjectName("FLibroG");
    auto* fila = new QHBoxLayout(&ancha);
    QList<QPushButton*> botones;
    for (int i = 0; i < area.width() / 80 + 4; ++i) {
        botones << new QPushButton(QStringLiteral("F%1").arg(i), &ancha);
        fila->addWidget(botones.last());
    }
    ASSERT_GT(ancha.minimumSizeHint().width(), area.width());

    for (QWidget* v : {&alta, &ancha}) {
        SCOPED_TRACE(v->objectName().toStdString());
        PreparaFormulario(v);
        v->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        EXPECT_TRUE(area.contains(v->frameGeometry()));
    }
    for (int i = 0; i < botones.size(); ++i) {
        EXPECT_TRUE(ancha.rect().contains(botones[i]->geometry())) << i;
        if (i > 0) EXPECT_FALSE(botones[i]->geometry().intersects(botones[i - 1]->geometry())) << i;
    }

    QWidget cabe;
    cabe.setObjectName("FPaises");
    auto* capa = new QHBoxLayout(&cabe);
    auto* boton = new QPushButton(QStringLiteral("F1"), &cabe);
    capa->addWidget(boton);
    const int espacio = capa->spacing();
    const QMargins margenes = capa->contentsMargins();
    const int ancho = boton->sizeHint().width();
    PreparaFormulario(&cabe);
    EXPECT_EQ(capa->spacing(), espacio);
    EXPECT_EQ(capa->contentsMargins(), margenes);
    EXPECT_EQ(boton->minimumWidth(), 0);
    EXPECT_EQ(boton->sizeHint().width(), ancho);
}

// Shown at its size, a window whose hidden panel shows later is put back on
// the screen: laid out tighter when that is enough, its content scrolling
// inside it when not, with its controls, their names and the focus as they
// were.
TEST_F(FormScalingTest, UnPanelQueApareceDejaLaVentanaEnLaPantalla) {
    Escala().TantoPorCienVentana = 1;
    QWidget principal;
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    const QRect area = principal.screen()->availableGeometry();
    const int alto = QLineEdit().minimumSizeHint().height();

    struct Caso {
        const char* nombre;
        int cajas;      // in the panel that shows later
        bool desplaza;  // not even the tightest layout fits
    };
    const Caso casos[] = {{"FPaises", area.height() / (alto + 4), false},
                          {"FLibroG", area.height() / alto + 6, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget v;
        v.setObjectName(QString::fromLatin1(c.nombre));
        auto* columna = new QVBoxLayout(&v);
        auto* arriba = new QLineEdit(&v);
        arriba->setObjectName(QStringLiteral("Arriba"));
        columna->addWidget(arriba);
        auto* panel = new QWidget(&v);
        auto* filas = new QVBoxLayout(panel);
        for (int i = 0; i < c.cajas; ++i) filas->addWidget(new QLineEdit(panel));
        panel->hide();
        columna->addWidget(panel);
        // A control placed by hand, outside the layout.
        auto* suelto = new QLabel(QStringLiteral("suelto"), &v);
        suelto->setObjectName(QStringLiteral("Suelto"));
        suelto->setGeometry(3, 4, 40, 12);
        PreparaFormulario(&v);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_TRUE(area.contains(v.frameGeometry()));
        arriba->setFocus();
        QApplication::setActiveWindow(&v);
        const QRect sitio = suelto->geometry();

        panel->show();
        // The window settles within a few turns of the event loop, however
        // busy the machine.
        QElapsedTimer espera;
        espera.start();
        do {
            QTest::qWait(20);
        } while (espera.elapsed() < 3000 &&
                 (!area.contains(v.frameGeometry()) ||
                  (v.findChild<QScrollArea*>(QStringLiteral("ContenidoDesplazable")) != nullptr) != c.desplaza));
        EXPECT_TRUE(area.contains(v.frameGeometry())) << v.frameGeometry().height() << " " << area.height();
        auto* desplazable = v.findChild<QScrollArea*>(QStringLiteral("ContenidoDesplazable"));
        EXPECT_EQ(desplazable != nullptr, c.desplaza);
        // The area lays its content out a turn later.
        if (desplazable) (void)QTest::qWaitFor([&] { return desplazable->verticalScrollBar()->isVisible(); }, 3000);
        EXPECT_EQ(v.findChild<QLineEdit*>(QStringLiteral("Arriba")), arriba);
        EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Suelto")), suelto);
        EXPECT_EQ(suelto->geometry(), sitio);
        EXPECT_TRUE(suelto->isVisibleTo(&v));
        EXPECT_EQ(v.focusWidget(), arriba);
        if (desplazable) {
            EXPECT_TRUE(desplazable->widget()->isAncestorOf(arriba));
            EXPECT_TRUE(desplazable->widget()->isAncestorOf(suelto));
            EXPECT_TRUE(desplazable->verticalScrollBar()->isVisible());
            // A click on a box closed to the mouse leaves the focus where it was.
            QLineEdit* cerrada = panel->findChildren<QLineEdit*>().first();
            cerrada->setFocusPolicy(Qt::NoFocus);
            desplazable->ensureWidgetVisible(cerrada);
            QTest::mouseClick(cerrada, Qt::LeftButton, {}, cerrada->rect().center());
            EXPECT_EQ(v.focusWidget(), arriba);
            EXPECT_EQ(QApplication::focusWidget(), arriba);
            // The last box is reached by scrolling.
            QLineEdit* ultima = panel->findChildren<QLineEdit*>().last();
            desplazable->ensureWidgetVisible(ultima);
            const QPoint enVista = ultima->mapTo(desplazable->viewport(), QPoint(0, 0));
            EXPECT_TRUE(desplazable->viewport()->rect().contains(QRect(enVista, ultima->size())));
        } else {
            // Only the tighter spacing made it fit.
            EXPECT_LE(filas->spacing(), 2);
            EXPECT_TRUE(v.rect().contains(QRect(panel->mapTo(&v, QPoint(0, 0)), panel->size())));
        }
    }
}

// A box that a handler of the window runs over it waits with the window as it
// is: the content goes into its scrolling area only after the box is gone, not
// halfway through the handler that opened it.
TEST_F(FormScalingTest, ConUnCuadroEncimaLaVentanaEsperaAQueSeCierre) {
    Escala().TantoPorCienVentana = 1;
    QWidget principal;
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    const QRect area = principal.screen()->availableGeometry();
    const int alto = QLineEdit().minimumSizeHint().height();

    QWidget v;
    v.setObjectName(QStringLiteral("FLibroG"));
    auto* columna = new QVBoxLayout(&v);
    auto* arriba = new QLineEdit(&v);
    columna->addWidget(arriba);
    auto* panel = new QWidget(&v);
    auto* filas = new QVBoxLayout(panel);
    for (int i = 0; i < area.height() / alto + 6; ++i) filas->addWidget(new QLineEdit(panel));
    panel->hide();
    columna->addWidget(panel);
    PreparaFormulario(&v);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const auto desplazable = [&] { return v.findChild<QScrollArea*>(QStringLiteral("ContenidoDesplazable")); };

    panel->show();
    QDialog cuadro(&v);
    bool desplazadaConElCuadro = false;
    bv::test::AlAbrirse<QDialog>([&](QDialog& d) {
        QTest::qWait(300);
        desplazadaConElCuadro = desplazable() != nullptr;
        d.accept();
    });
    cuadro.exec();
    EXPECT_FALSE(desplazadaConElCuadro);
    EXPECT_EQ(desplazable(), nullptr);
    EXPECT_TRUE(bv::test::EsperaCondicion([&] { return desplazable() != nullptr; }));
    EXPECT_TRUE(area.contains(v.frameGeometry()));
}

// Under a window manager (con_gestor_de_ventanas.sh): a window taller than
// the screen, scaled while the only other window is hidden (its frame gone
// with it, or not yet known), keeps its whole frame on the screen, title bar
// included; and so does one that grows after it was placed.
TEST_F(FormScalingTest, ElMarcoDelGestorDeVentanasQuedaEnLaPantalla) {
    if (!qEnvironmentVariableIsSet("BV_GESTOR_VENTANAS")) GTEST_SKIP() << "sin gestor de ventanas";
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    auto alta = [](QWidget& w, int alto) {
        w.setObjectName(QStringLiteral("FBase"));
        auto* l = new QVBoxLayout(&w);
        auto* relleno = new QLabel(QStringLiteral("relleno"), &w);
        relleno->setMinimumSize(600, 100);
        l->addWidget(relleno);
        w.resize(800, alto);
        return relleno;
    };
    for (bool vistaAntes : {false, true}) {
        SCOPED_TRACE(vistaAntes ? "otra ventana vista antes" : "la primera ventana");
        QWidget primera;
        if (vistaAntes) {
            primera.resize(300, 200);
            primera.show();
            ASSERT_TRUE(bv::test::EsperaMarco(&primera));
            primera.hide();
        }
        QWidget ventana;
        QLabel* relleno = alta(ventana, 2000);
        PreparaFormulario(&ventana);
        ventana.show();
        ASSERT_TRUE(bv::test::EsperaMarco(&ventana));
        EXPECT_TRUE(libre.contains(ventana.frameGeometry()))
            << ventana.frameGeometry().y() << "+" << ventana.frameGeometry().height();
        // A panel shown later grows the window past the screen's foot.
        relleno->setMinimumHeight(libre.height() + 100);
        ASSERT_TRUE(bv::test::EsperaMarco(&ventana));
        EXPECT_TRUE(libre.contains(ventana.frameGeometry()))
            << ventana.frameGeometry().y() << "+" << ventana.frameGeometry().height();
    }
}
