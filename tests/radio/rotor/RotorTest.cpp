#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLineF>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "Apoyo.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/EstadoCat.h"
#include "radio/rotor/Rotor.h"
#include "support/Pty.h"
#include "support/TempFolder.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::BoxScript;

namespace prueba_rotor {

// A rotor controller at the far end of a pseudo-terminal: it keeps every
// line the PC writes and answers what the test tells it to.
class RotorSimulado {
public:
    RotorSimulado() {
        QObject::connect(&pty, &Pty::received, [this](const QByteArray& b) { recibido += b; });
    }
    Pty pty;
    QByteArray recibido;
};

class RotorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCat();
        bv::serial::resetDevices();
        // No port of the machine takes part: every number names no device.
        for (int i = 1; i <= 16; ++i) bv::serial::setDevice(i, carpeta.file(QStringLiteral("sin-puerto-%1").arg(i)));
        libro = bv::db::Database::create(carpeta.file(QStringLiteral("Libro.mdb")));
        libro->execute(QStringLiteral("CREATE TABLE Control (IdControl INTEGER PRIMARY KEY, PuertoRotor INTEGER)"));
        libro->execute(QStringLiteral("INSERT INTO Control (IdControl, PuertoRotor) VALUES (1, 0)"));
        control = libro->openRecordset(QStringLiteral("Control"), bv::db::RecordsetType::Dynaset);
        CreaControlesRotor(panel, &ventana);
        new QVBoxLayout(&ventana);
        ventana.layout()->addWidget(ColocaControlesRotor(panel, &ventana));
        panel.TablaControl = control.get();
        rumbo = new QLineEdit(&ventana);
        ConectaControlesRotor(panel, &ventana, [this] { return rumbo->text(); }, {});
        IniciaLineasRotor(panel);
        ventana.show();
    }
    void TearDown() override {
        panel.ComRotor->close();
        control.reset();
        libro.reset();
        ReiniciaCat();
        bv::serial::resetDevices();
    }
    void PonPuertoGuardado(int puerto) {
        control->edit();
        control->setValue(QStringLiteral("PuertoRotor"), puerto);
        control->update();
    }
    int PuertoGuardado() {
        return libro->scalar(QStringLiteral("SELECT PuertoRotor FROM Control")).toInt();
    }
    QStringList Lista() const {
        QStringList l;
        for (int i = 0; i < panel.Puerto->count(); ++i) l << panel.Puerto->itemText(i);
        return l;
    }
    bool ControlesApagados() const {
        return !panel.Rotor->isEnabled() && !panel.MoverRotor->isEnabled() &&
               !panel.Compas->LineaRotor->visible() && !panel.TimerRotor->isActive();
    }

    TempFolder carpeta;
    std::shared_ptr<bv::db::Database> libro;
    std::unique_ptr<bv::db::Recordset> control;
    QWidget ventana;
    PanelRotor panel;
    QLineEdit* rumbo = nullptr;
};

QStringList TodosNoHay() {
    QStringList l{QStringLiteral("Ninguno")};
    for (int i = 1; i <= 16; ++i) l << QStringLiteral("COM%1 No Hay").arg(i);
    return l;
}

}  // namespace prueba_rotor

using prueba_rotor::RotorSimulado;
using prueba_rotor::RotorTest;

TEST_F(RotorTest, SinPuertosLaListaNoTieneNingunoYElRotorQuedaApagado) {
    PonPuertoGuardado(5);
    CargaPuertosRotor(panel);
    EXPECT_EQ(Lista(), prueba_rotor::TodosNoHay());
    EXPECT_EQ(panel.Puerto->currentIndex(), 0);
    EXPECT_TRUE(ControlesApagados());
    // The stored port no longer exists: forgotten.
    EXPECT_EQ(PuertoGuardado(), 0);
    EXPECT_FALSE(Cat().PuertosAbiertos[1]);
}

TEST_F(RotorTest, PuertoGuardadoLibreSeAbreA19200YConsultaCadaSegundo) {
    RotorSimulado rotor;
    bv::serial::setDevice(3, rotor.pty.device());
    RotorSimulado otro;
    bv::serial::setDevice(7, otro.pty.device());
    PonPuertoGuardado(3);
    CargaPuertosRotor(panel);
    QStringList esperada = prueba_rotor::TodosNoHay();
    esperada[3] = QStringLiteral("COM3 Rotor");
    esperada[7] = QStringLiteral("COM7 Libre");
    EXPECT_EQ(Lista(), esperada);
    EXPECT_EQ(panel.Puerto->currentIndex(), 3);
    ASSERT_TRUE(panel.ComRotor->isOpen());
    EXPECT_EQ(panel.ComRotor->port(), 3);
    EXPECT_EQ(panel.ComRotor->settings(), QStringLiteral("19200,N,8,1"));
    EXPECT_EQ(rotor.pty.baud(), 19200);
    EXPECT_TRUE(panel.Rotor->isEnabled());
    EXPECT_TRUE(panel.MoverRotor->isEnabled());
    EXPECT_TRUE(panel.Compas->LineaRotor->visible());
    EXPECT_TRUE(panel.TimerRotor->isActive());
    EXPECT_EQ(panel.TimerRotor->interval(), 1000);
    EXPECT_EQ(PuertoGuardado(), 3);

    // The position query on the timer's ticks.
    ASSERT_TRUE(Espera([&] { return rotor.recibido.size() >= 6; }, 4000));
    EXPECT_EQ(rotor.recibido.left(6), QByteArrayLiteral("C\r\nC\r\n"));
}

TEST_F(RotorTest, PuertoGuardadoEnUsoPorOtroProgramaSeOlvida) {
    RotorSimulado rotor;
    bv::serial::setDevice(3, rotor.pty.device());
    PonPuertoGuardado(3);
    QProcess otro;
    otro.start(QStringLiteral(BV_OCUPA_PUERTO), {rotor.pty.device()});
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    CargaPuertosRotor(panel);
    otro.closeWriteChannel();
    otro.waitForFinished(10000);
    QStringList esperada = prueba_rotor::TodosNoHay();
    esperada[3] = QStringLiteral("COM3 En Uso");
    EXPECT_EQ(Lista(), esperada);
    EXPECT_EQ(panel.Puerto->currentIndex(), 0);
    EXPECT_EQ(PuertoGuardado(), 0);
    EXPECT_TRUE(ControlesApagados());
    EXPECT_FALSE(panel.ComRotor->isOpen());
}

TEST_F(RotorTest, ElegirPuertoQueFallaAvisaYVuelveANinguno) {
    RotorSimulado rotor;
    bv::serial::setDevice(2, rotor.pty.device());
    CargaPuertosRotor(panel);
    ASSERT_EQ(panel.Puerto->itemText(2), QStringLiteral("COM2 Libre"));

    // Between the list and the choice another program takes the port.
    QProcess otro;
    otro.start(QStringLiteral(BV_OCUPA_PUERTO), {rotor.pty.device()});
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    BoxScript cajas;
    cajas.answer(bv::ui::Answer::Ok);
    panel.Puerto->setCurrentIndex(2);
    emit panel.Puerto->activated(2);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, QStringLiteral("Error en puerto COM"));
    EXPECT_EQ(cajas.boxes()[0].text, QStringLiteral("Puerto COM no disponible. Cancele el programa que lo está "
                                                     "usando o seleccione otro puerto"));
    EXPECT_EQ(cajas.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_EQ(panel.Puerto->currentIndex(), 0);
    EXPECT_EQ(panel.Puerto->currentText(), QStringLiteral("Ninguno"));
    EXPECT_EQ(PuertoGuardado(), 0);
    EXPECT_TRUE(ControlesApagados());
    otro.closeWriteChannel();
    otro.waitForFinished(10000);

    // Free again: the choice is stored and the port opened by the refill.
    emit panel.Puerto->activated(2);
    EXPECT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(PuertoGuardado(), 2);
    EXPECT_EQ(panel.Puerto->itemText(2), QStringLiteral("COM2 Rotor"));
    EXPECT_TRUE(panel.ComRotor->isOpen());
    // The stored port chosen again changes nothing; "Ninguno" closes it.
    emit panel.Puerto->activated(2);
    EXPECT_TRUE(panel.ComRotor->isOpen());
    emit panel.Puerto->activated(0);
    EXPECT_EQ(PuertoGuardado(), 0);
    EXPECT_FALSE(panel.ComRotor->isOpen());
    EXPECT_TRUE(ControlesApagados());
    EXPECT_EQ(panel.Puerto->itemText(2), QStringLiteral("COM2 Libre"));
}

TEST_F(RotorTest, ComandosDeGiroYRespuestasDelControlador) {
    RotorSimulado rotor;
    bv::serial::setDevice(4, rotor.pty.device());
    PonPuertoGuardado(4);
    CargaPuertosRotor(panel);
    panel.TimerRotor->stop();  // no queries among the turns
    ASSERT_TRUE(panel.ComRotor->isOpen());

    EnviaRumboRotor(7, panel);
    EnviaRumboRotor(270, panel);
    ASSERT_TRUE(Espera([&] { return rotor.recibido.size() >= 12; }));
    EXPECT_EQ(rotor.recibido, QByteArrayLiteral("M007\r\nM270\r\n"));

    // The buttons: the short path of Rumbo, a typed bearing inside 0 < v < 361.
    struct Caso {
        const char* rumbo;
        const char* mover;
        bool pulsaRotor;
        QByteArray enviado;
        int pitidos;
    };
    const Caso casos[] = {
        {"076 | 256", "", true, "M076\r\n", 0},
        {"", "", true, "", 1},
        {"abc", "", true, "", 1},
        {"", "360", false, "M360\r\n", 0},
        {"", "361", false, "", 0},
        {"", "0", false, "", 0},
        {"", "-5", false, "", 0},
        {"", "norte", false, "", 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.rumbo) + "/" + caso.mover);
        rotor.recibido.clear();
        BoxScript cajas;
        rumbo->setText(QString::fromLatin1(caso.rumbo));
        panel.MoverRotorA->setText(QString::fromLatin1(caso.mover));
        QTest::mouseClick(caso.pulsaRotor ? panel.Rotor : panel.MoverRotor, Qt::LeftButton);
        if (!caso.enviado.isEmpty()) {
            ASSERT_TRUE(Espera([&] { return rotor.recibido.size() >= caso.enviado.size(); }));
        } else {
            QTest::qWait(50);
        }
        EXPECT_EQ(rotor.recibido, caso.enviado);
        EXPECT_EQ(cajas.boxes().size(), caso.pitidos);
    }

    // Replies: the bearing after "+", one line per receive event.
    rotor.pty.write("+0123\r\n");
    ASSERT_TRUE(Espera([&] { return panel.Compas->LineaRotor->X2 != 1620; }));
    // 123 degrees on a compass 1620 wide: (sin a + 1) r, r (1 - cos a).
    EXPECT_EQ(panel.Compas->LineaRotor->X2, 1489);
    EXPECT_EQ(panel.Compas->LineaRotor->Y2, 1251);
    rotor.pty.write("?\r\n");
    QTest::qWait(100);
    EXPECT_EQ(panel.Compas->LineaRotor->X2, 1489);

    // Two lines in one burst: the second waits for the next event.
    rotor.pty.write("AZ=+0090\r\n+0180\r\n");
    ASSERT_TRUE(Espera([&] { return panel.Compas->LineaRotor->Y2 == 810; }));
    EXPECT_EQ(panel.Compas->LineaRotor->X2, 1620);
    EXPECT_EQ(panel.BufferRotor, QStringLiteral("+0180\r\n"));
    // A split line is taken when its CR LF arrives, after the waiting one.
    rotor.pty.write("+02");
    ASSERT_TRUE(Espera([&] { return panel.Compas->LineaRotor->Y2 == 1620; }));
    EXPECT_EQ(panel.Compas->LineaRotor->X2, 810);
    EXPECT_EQ(panel.BufferRotor, QStringLiteral("+02"));
    rotor.pty.write("70\r\n");
    ASSERT_TRUE(Espera([&] { return panel.Compas->LineaRotor->X2 == 0; }));
    EXPECT_EQ(panel.Compas->LineaRotor->Y2, 810);
    EXPECT_TRUE(panel.BufferRotor.isEmpty());
}

TEST_F(RotorTest, GeometriaDeLaBrujula) {
    // Both pointers start at the centre: the rotor's to the right, the station's up.
    EXPECT_EQ(panel.Compas->LineaRotor->X1, 810);
    EXPECT_EQ(panel.Compas->LineaRotor->Y1, 810);
    EXPECT_EQ(panel.Compas->LineaRotor->X2, 1620);
    EXPECT_EQ(panel.Compas->LineaRotor->Y2, 810);
    EXPECT_EQ(panel.Compas->LineaBrujula->X2, 810);
    EXPECT_EQ(panel.Compas->LineaBrujula->Y2, 200);

    struct Caso {
        double rumbo;
        int rotorX, rotorY, estacionX, estacionY;
    };
    const Caso casos[] = {{90, 1620, 810, 1420, 810},
                          {0, 810, 0, 810, 200},
                          {180, 810, 1620, 810, 1420},
                          {270, 0, 810, 200, 810}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rumbo);
        IndicaRumboRotor(panel, c.rumbo);
        IndicaRumboBrujula(*panel.Compas, c.rumbo);
        EXPECT_EQ(panel.Compas->LineaRotor->X2, c.rotorX);
        EXPECT_EQ(panel.Compas->LineaRotor->Y2, c.rotorY);
        EXPECT_EQ(panel.Compas->LineaBrujula->X2, c.estacionX);
        EXPECT_EQ(panel.Compas->LineaBrujula->Y2, c.estacionY);
        // The starts stay at the centre.
        EXPECT_EQ(panel.Compas->LineaBrujula->X1, 810);
        EXPECT_EQ(panel.Compas->LineaBrujula->Y1, 810);
    }
}

namespace {

// The bearing the station's pointer is drawn at: from the widget's centre to
// its farthest blue pixel, clockwise from up.
double RumboDibujado(const QImage& imagen) {
    const QPointF centro(imagen.width() / 2.0, imagen.height() / 2.0);
    QPointF punta = centro;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.blue() < 180 || c.red() > 100 || c.green() > 100) continue;
            const QPointF p(x + 0.5, y + 0.5);
            if (QLineF(centro, p).length() > QLineF(centro, punta).length()) punta = p;
        }
    const double grados =
        std::atan2(punta.x() - centro.x(), centro.y() - punta.y()) * 180.0 / std::numbers::pi;
    return grados < 0 ? grados + 360.0 : grados;
}

}  // namespace

// A window scaled more one way than the other (the stations window's 64 x 64
// compass became 96 x 58) still shows a round dial and the true bearing.
TEST(Brujula, ElRumboSeDibujaConSuAnguloEnUnaCajaNoCuadrada) {
    struct Caso {
        int ancho, alto;
        double rumbo;
    };
    const Caso casos[] = {{300, 180, 296}, {300, 180, 45}, {180, 300, 296}, {180, 300, 160}, {200, 200, 296}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.ancho).arg(c.alto).arg(c.rumbo).toStdString());
        Brujula b;
        b.setMinimumSize(0, 0);
        b.resize(c.ancho, c.alto);
        b.LineaRotor->setVisible(false);
        b.LineaBrujula->Mueve(810, 810, 810, 200);
        IndicaRumboBrujula(b, c.rumbo);
        const QRectF esfera = b.Esfera();
        EXPECT_DOUBLE_EQ(esfera.width(), esfera.height());
        EXPECT_EQ(esfera.center(), QRectF(b.rect()).center());
        EXPECT_NEAR(RumboDibujado(b.grab().toImage()), c.rumbo, 1.5);
    }
}
