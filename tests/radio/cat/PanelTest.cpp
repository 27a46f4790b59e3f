/*
 * Runs the panel's CAT operations without a radio: frequency steps, memories, VFO swap, mode
 * advance, typed frequencies, and the band and mode buttons. A test writes texts into the
 * displays, calls an operation on the window and reads back the displays, the recorded button
 * presses or the command queue. The state behind Cat() and the table of serial devices are shared
 * between tests, so the fixture resets both before and after each one. One test also checks the
 * queue, and it opens the port on a pseudo-terminal first.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Apoyo.h"
#include "VentanaCatPrueba.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "support/Pty.h"

using namespace bv::radio;
using namespace bv::test;

namespace {

class PanelCatTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCat();
        bv::serial::resetDevices();
    }
    void TearDown() override {
        v.panel.ComCat->close();
        ReiniciaCat();
        bv::serial::resetDevices();
    }
    // The port open on a pseudo-terminal, for a make without a sender, so that
    // what an operation queues stays in the queue.
    void AbrePuerto(const QString& marca, const QString& modelo = {}) {
        Cat().MarcaEquipoCat = marca;
        Cat().ModeloEquipoCat = modelo;
        bv::serial::setDevice(5, pty.device());
        v.panel.ComCat->setPort(5);
        // A failed ASSERT leaves only this helper; the calling test would go on without an open
        // port.
        ASSERT_EQ(v.panel.ComCat->open(), bv::serial::NoError);
    }
    QStringList Cola() {
        QStringList c;
        for (int i = 0; i < v.panel.ListaComandosCat->count(); ++i) c << v.panel.ListaComandosCat->item(i)->text();
        return c;
    }
    // Displays come in pairs that the operations keep equal: 0 and 6 hold the frequency, 2 and 10
    // the mode, 7 and 11 the VFO. Display 1 holds the other VFO's frequency and 8 that of the
    // memory.
    void Pon(int display, const char* texto) { v.panel.CatDisplay(display)->setText(QString::fromUtf8(texto)); }

    // Declared before the window, so it is destroyed after it and the port does not outlive its
    // device.
    Pty pty;
    VentanaCatPrueba v;
};

}  // namespace

TEST_F(PanelCatTest, PasosConAcarreoYPrestamo) {
    struct Caso {
        const char* antes;
        int grupo;
        bool sube;
        const char* despues;
    } casos[] = {
        {"14.999.000", 1, true, "15.000.000"},   {"14.195.900", 2, true, "14.196.000"},
        {"999.999.900", 2, true, "1.000.000.000"}, {"14.195.000", 0, true, "15.195.000"},
        {"14.000.000", 1, false, "13.999.000"},  {"14.001.000", 1, false, "14.000.000"},
        {"14.195.000", 2, false, "14.194.900"},  {"0.000.500", 1, false, "0.000.500"},
        {"0.000.000", 2, false, "0.000.000"},    {"0.195.000", 0, false, "0.195.000"},
        {"195.000", 1, true, "0.196.000"},       {"07.050.000", 1, true, "7.051.000"},
        {"1.296.100.100", 1, false, "1.296.099.100"}, {"1.000.000.000", 2, false, "999.999.900"},
    };
    for (const Caso& c : casos) {
        Pon(0, c.antes);
        Pon(7, "VFO A");
        if (c.sube)
            SubeFrecuenciaCat(v, c.grupo);
        else
            BajaFrecuenciaCat(v, c.grupo);
        EXPECT_EQ(v.display(0), QString::fromLatin1(c.despues)) << c.antes << " grupo " << c.grupo;
        EXPECT_EQ(v.display(6), QString::fromLatin1(c.despues));
    }
    // A display without a dot has no groups: the step is left out.
    Pon(0, "14232");
    SubeFrecuenciaCat(v, 1);
    EXPECT_EQ(v.display(0), QStringLiteral("14232"));
}

TEST_F(PanelCatTest, UnPasoPoneElModoDelPlanYEncolaPorMarca) {
    // Any make but YAESU queues the VFO first.
    AbrePuerto(QStringLiteral("OTRA"));
    Pon(0, "14.069.000");
    Pon(7, "VFO B");
    Pon(2, "USB");
    // 14.069.000 plus 1 kHz is 14.070.000, where the plan says RTTY, so the USB shown is replaced.
    // The mode follows the new frequency, not the old one: the step back down ends in CW.
    SubeFrecuenciaCat(v, 1);
    EXPECT_EQ(v.display(2), QStringLiteral("RTTY"));
    EXPECT_EQ(v.display(10), QStringLiteral("RTTY"));
    EXPECT_EQ(Cola(), (QStringList{"SET_VFOB", "SET_RTTY"}));
    EXPECT_EQ(v.bandasPulsadas, QStringList{"14"});
    EXPECT_EQ(v.modosPulsados, QStringList{"RTTY"});

    // The YAESU sender takes the commands at once (here they have no rows):
    // what the operation queued is recorded as it goes in.
    v.panel.ListaComandosCat->clear();
    QStringList encoladas;
    // The slot runs inside the insertion, so it sees a row before the sender can take it away. It
    // holds references to locals of this test while the list lives on in the fixture, hence the
    // disconnect further down.
    const auto registro = QObject::connect(v.panel.ListaComandosCat->model(), &QAbstractItemModel::rowsInserted,
                                           [&](const QModelIndex&, int primera, int ultima) {
                                               for (int i = primera; i <= ultima; ++i)
                                                   encoladas << v.panel.ListaComandosCat->item(i)->text();
                                           });
    Cat().MarcaEquipoCat = QStringLiteral("YAESU");
    Cat().ModeloEquipoCat = QStringLiteral("FT-990");
    Pon(7, "VFO A");
    BajaFrecuenciaCat(v, 1);  // 14.069.000, CW
    EXPECT_EQ(encoladas, (QStringList{"SET_CW", "SET_VFOA"}));

    encoladas.clear();
    Cat().ModeloEquipoCat = QStringLiteral("FT-767GX");
    BajaFrecuenciaCat(v, 1);
    EXPECT_EQ(encoladas, (QStringList{"CAT_ON", "ACK", "SET_CW", "ACK", "SET_VFOA", "ACK", "CAT_OFF", "ACK"}));
    // Outside the plan no mode goes, but the radio still needs CAT_ON before the VFO.
    encoladas.clear();
    Pon(0, "10.120.000");
    Pon(2, "");
    // Group 0 takes 10.120.000 to 11.120.000, and with display 2 empty there is no earlier mode to
    // send either.
    SubeFrecuenciaCat(v, 0);
    EXPECT_EQ(encoladas, (QStringList{"CAT_ON", "ACK", "SET_VFOA", "ACK", "CAT_OFF", "ACK"}));
    QObject::disconnect(registro);

    // Outside the plan the mode stays; no VFO shown, no VFO command.
    v.panel.ListaComandosCat->clear();
    Cat().MarcaEquipoCat = QStringLiteral("OTRA");
    Pon(0, "10.120.000");
    Pon(2, "CW");
    Pon(7, "");
    SubeFrecuenciaCat(v, 0);
    EXPECT_EQ(Cola(), QStringList{"SET_CW"});
}

TEST_F(PanelCatTest, BotonDeMemoria) {
    // Memories are kept in kHz with optional decimals; the caption of button 21 holds the current
    // number. The display fills the decimals to three digits and the MHz to two: 14195.5 becomes
    // 14.195.500 and 7050 becomes 07.050.000.
    Cat().MemoriasCat[12] = QStringLiteral("14195.5");
    Cat().MemoriasCat[1] = QStringLiteral("7050");
    Cat().MemoriasCat[2] = QStringLiteral("1296234.500");
    QPushButton* mem = v.panel.CatBoton(21);
    mem->setText(QStringLiteral("Mem 12"));
    // With true the current memory is shown again, with false the next one is, and after 12 comes
    // 1.
    CambiaMemoriaPanelCat(v, true);
    EXPECT_EQ(mem->text(), QStringLiteral("Mem 12"));
    EXPECT_EQ(v.display(8), QStringLiteral("14.195.500"));
    CambiaMemoriaPanelCat(v, false);
    EXPECT_EQ(mem->text(), QStringLiteral("Mem 1"));
    EXPECT_EQ(v.display(8), QStringLiteral("07.050.000"));
    CambiaMemoriaPanelCat(v, false);
    EXPECT_EQ(v.display(8), QStringLiteral("1296.234.500"));
    CambiaMemoriaPanelCat(v, false);
    EXPECT_EQ(mem->text(), QStringLiteral("Mem 3"));
    EXPECT_EQ(v.display(8), QStringLiteral("---.---.---"));
}

TEST_F(PanelCatTest, IntercambioDeVfoYModos) {
    // The swap takes its values from this saved state: displays 0 and 1 are not filled here, yet
    // both show the right frequency afterwards.
    Cat().EtiquetaVfoGuardadaCat = QStringLiteral("VFO A");
    Cat().FrecuenciaGuardadaCat = QStringLiteral("14.195.000");
    Cat().FrecuenciaOtroVfoGuardadaCat = QStringLiteral("07.050.000");
    Pon(7, "VFO A");
    IntercambiaVfoPanelCat(v);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(6), QStringLiteral("07.050.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    IntercambiaVfoPanelCat(v);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.050.000"));

    // Five modes go round; seventeen wrap after the last.
    const QStringList cinco{"LSB", "USB", "AM", "CW", "FM"};
    // Entries after the fifth stay empty, and the advance has to wrap there and not at kModosCat:
    // after FM comes LSB.
    for (int i = 0; i < cinco.size(); ++i) Cat().ModosEquipoCat[i] = cinco[i];
    Pon(2, "LSB");
    QStringList vistos;
    for (int i = 0; i < 5; ++i) {
        AvanzaModoPanelCat(v);
        vistos << v.display(2);
    }
    EXPECT_EQ(vistos, (QStringList{"USB", "AM", "CW", "FM", "LSB"}));
    EXPECT_EQ(v.display(10), QStringLiteral("LSB"));
    for (int i = 0; i < kModosCat; ++i) Cat().ModosEquipoCat[i] = QStringLiteral("M%1").arg(i);
    Pon(2, "M16");
    AvanzaModoPanelCat(v);
    EXPECT_EQ(v.display(2), QStringLiteral("M0"));
    // A mode the table does not name starts at its first entry.
    Pon(2, "DIGI");
    AvanzaModoPanelCat(v);
    EXPECT_EQ(v.display(2), QStringLiteral("M0"));
}

TEST_F(PanelCatTest, FrecuenciaTecleada) {
    // Input is in kHz. The display gets at least two MHz digits and no dot after the GHz digit, so
    // 7074 gives 07.074.000 and 1296100.25 gives 1296.100.250, whereas the frequency steps write
    // that range as 1.296.100.100.
    const std::pair<const char*, const char*> buenas[] = {
        {"014232", "14.232.000"}, {"14232.5", "14.232.500"}, {"7074", "07.074.000"}, {"1296100.25", "1296.100.250"}};
    for (const auto& [tecleado, pantalla] : buenas) {
        Pon(0, tecleado);
        EXPECT_TRUE(ValidaFrecuenciaManual(v)) << tecleado;
        EXPECT_EQ(v.display(0), QString::fromLatin1(pantalla));
        EXPECT_EQ(v.display(6), QString::fromLatin1(pantalla));
    }
    // Refused without a box: no number, more than three decimals, more than ten digits.
    bv::ui::BoxScript cajas;
    for (const char* mala : {"14a32", "14232.5001", "99999999999"}) {
        Pon(0, mala);
        EXPECT_FALSE(ValidaFrecuenciaManual(v)) << mala;
        EXPECT_EQ(v.display(0), QString::fromLatin1(mala));
    }
    EXPECT_TRUE(cajas.boxes().isEmpty());

    cajas.answer(bv::ui::Answer::Ok);
    // A second dot means that thousands were separated, and this case opens the box and clears
    // both displays. Display 6 is filled first so that its clearing can be seen.
    Pon(0, "14.232.5");
    Pon(6, "14.195.000");
    EXPECT_FALSE(ValidaFrecuenciaManual(v));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, QStringLiteral("ERRROR EN FRECUENCIA"));
    EXPECT_EQ(cajas.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_EQ(cajas.boxes()[0].text,
              QStringLiteral("La frecuencia hay que introducirla sin puntos separadores de miles y solo se admite el "
                             "punto decimal separador de ciclos. Por ejemplo se puede escribir 14232.0 ó 14232 "));
    EXPECT_TRUE(v.display(0).isEmpty());
    EXPECT_TRUE(v.display(6).isEmpty());
    EXPECT_EQ(cajas.unexpected(), 0);
}

TEST_F(PanelCatTest, FrecuenciaAlQsoEnKhzEnteros) {
    const std::pair<const char*, const char*> casos[] = {
        {"14.195.000", "14195"}, {"07.050.000", "7050"}, {"1296.100.000", "1296100"}, {"1.296.100.100", "1296100"}};
    for (const auto& [pantalla, khz] : casos) {
        Pon(6, pantalla);
        QString salida;
        CopiaFrecuenciaCatQso(v, salida);
        EXPECT_EQ(salida, QString::fromLatin1(khz));
        EXPECT_EQ(v.Text1_46->text(), QString::fromLatin1(khz));
    }
    Pon(6, "");
    QString salida = QStringLiteral("x");
    // With no frequency on display the output is emptied, but the QSO field keeps the 1296100 of
    // the last case above.
    CopiaFrecuenciaCatQso(v, salida);
    EXPECT_TRUE(salida.isEmpty());
    EXPECT_EQ(v.Text1_46->text(), QStringLiteral("1296100"));
}

TEST_F(PanelCatTest, BotonesDeBandaYModoSiguenALaEmisora) {
    Pon(0, "07.074.000");
    Pon(6, "07.074.000");
    Pon(2, "CW-R");
    // The frequency is copied to the QSO field only in this entry state; the end of the test
    // clears the state and the field keeps 7074.
    v.estadoEntrada = QStringLiteral("ALTA");
    SincronizaBandaCat(v);
    SincronizaModoCat(v);
    EXPECT_EQ(v.bandasPulsadas, QStringList{"7"});
    EXPECT_EQ(v.modosPulsados, QStringList{"CW"});
    EXPECT_EQ(v.Text1_46->text(), QStringLiteral("7074"));
    // A button already pressed is not pressed again.
    SincronizaBandaCat(v);
    EXPECT_EQ(v.bandasPulsadas, QStringList{"7"});

    // USB and LSB press "SSB" when the mode set has it, else their own caption.
    Pon(2, "USB");
    SincronizaModoCat(v);
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("SSB"));
    v.PonModos({"CW", "LSB", "USB", "FM", "AM", "RTTY"});
    Pon(2, " USB ");
    SincronizaModoCat(v);
    EXPECT_EQ(v.modosPulsados.last(), QStringLiteral("USB"));
    // No matching button, or the digital channels connected: nothing pressed.
    const int antes = v.modosPulsados.size();
    Pon(2, "WFM");
    SincronizaModoCat(v);
    // FM has a button in this set, so only this flag can hold the press back.
    Cat().CanalesDigitalesConectados = true;
    Pon(2, "FM");
    SincronizaModoCat(v);
    EXPECT_EQ(v.modosPulsados.size(), antes);
    // Out of the band buttons' captions: nothing pressed; outside ALTA no copy.
    v.estadoEntrada.clear();
    Pon(0, "05.000.000");
    Pon(6, "05.000.000");
    SincronizaBandaCat(v);
    EXPECT_EQ(v.bandasPulsadas, QStringList{"7"});
    EXPECT_EQ(v.Text1_46->text(), QStringLiteral("7074"));
}
