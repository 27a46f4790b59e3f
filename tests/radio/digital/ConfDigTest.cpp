// The digital memories read by the nets and logbook windows, the window
// "Configuración Digitales" on a real logbook database with scripted boxes,
// and the COM-port probe of the configuration windows on pseudo-terminals.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/Rotulos.h"
#include "VentanasMacroPrueba.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/ConfDig.h"
#include "radio/cat/EstadoCat.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Macros.h"
#include "radio/digital/Transmision.h"
#include "radio/digital/MemoriasDigitales.h"
#include "radio/cat/PuertosCom.h"
#include "schema/PasosDigitales.h"
#include "support/Pty.h"
#include "support/TempFolder.h"

namespace prueba_confdig {

using namespace bv::radio;
using bv::test::ventanas_macro::CreaBaseLibroDigital;
using bv::test::ventanas_macro::VentanaMacroPrueba;
using bv::ui::Answer;
using bv::ui::BoxScript;

// Title expected on the refusals of the configuration window, compared exactly.
const QString kTitulo = QStringLiteral("ERROR EN CONFIGURACION");

// Shared by the three groups of tests: two use it under another name and the port probe derives
// from it. The logbook in ruta is the meeting point, because the configuration window writes its
// single row and the macro window reads it into the shared state and onto its buttons. Tests that
// expect boxes declare their own BoxScript.
class ConDigitales : public ::testing::Test {
protected:
    void SetUp() override {
        // These three states and the device table live outside the fixture, so they are reset on
        // the way in and on the way out. A test may then assign to them freely.
        ReiniciaDigital();
        ReiniciaTransmision();
        ReiniciaCat();
        bv::serial::resetDevices();
        // No serial port on this machine, two sound outputs.
        for (int n = 1; n <= 16; ++n) bv::serial::setDevice(n, carpeta.file(QStringLiteral("sin-ttyS%1").arg(n)));
        // Outputs are separated by semicolons, so the sound list has two entries whatever hardware
        // the machine has.
        qputenv("BV_AUDIO_OUTPUTS", "Altavoz A;Altavoz B");
        CreaBaseLibroDigital(ruta);
        // baseLibro decides which logbook LeeMemoriasDigitalesQso reads for this window; the test
        // with the old table points it at another file.
        ventana.baseLibro = ruta;
        CargaVariablesMacro();
    }
    void TearDown() override {
        qunsetenv("BV_AUDIO_OUTPUTS");
        ReiniciaDigital();
        ReiniciaTransmision();
        ReiniciaCat();
        bv::serial::resetDevices();
    }
    void Sql(const QString& sql, const QVariantList& valores = {}) {
        bv::db::Database::open(ruta)->execute(sql, valores);
    }
    // There is no WHERE because the table is meant to hold one row. With more than one, the row
    // read would be arbitrary.
    QVariant Campo(const QString& campo) {
        return bv::db::Database::open(ruta)->scalar(QStringLiteral("SELECT %1 FROM ConfiguracionDigital").arg(campo));
    }
    // The window shown, through its activation.
    std::unique_ptr<ConfDig> Abre() {
        // The caller owns the window, and several may be open at once. Each one loads the row when
        // it is built, so a second call is how the tests see what an earlier Accept stored. Unlike
        // the CW fixture this does not activate the window.
        auto c = std::make_unique<ConfDig>(ruta);
        c->show();
        QApplication::processEvents();
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(c.get()), "");
        return c;
    }
    // Button numbers do not run on: 28 to 34 carry &0 to &6, 41 to 43 carry &7 to &9, 44 is &A and
    // 45 is &Q.
    QString Titulo(int boton) const { return ventana.panel.CatBoton(boton)->text(); }

    // Declared before ruta, whose initialiser uses it.
    bv::test::TempFolder carpeta;
    QString ruta = carpeta.file(QStringLiteral("Libro.Mdb"));
    VentanaMacroPrueba ventana{QStringLiteral("FQsos")};
};

// ---- the memories of the nets and logbook windows ----

using MemoriasDigitalesTest = ConDigitales;

TEST_F(MemoriasDigitalesTest, PrimerJuegoYAjustes) {
    // Slots 0 and 12 and the repetition at index 0 lie outside what the load fills. They get
    // recognisable values here so that the checks below can prove they are left alone.
    Digital().MemoriasMacro[0] = QStringLiteral("cero");
    Digital().MemoriasMacro[12] = QStringLiteral("doce");
    Digital().RepeticionCqDigital[0] = 2;
    Sql(QStringLiteral("UPDATE ConfiguracionDigital SET PuertoDig = 4, RtsDig = 1, CATDig = 1, RepetirDig = 1, "
                       "SegundosDig = 7, NumAbreviadaDig = 0, TarjetaSonido = 1"));
    LeeMemoriasDigitalesQso(ventana);
    EXPECT_EQ(Titulo(28), "&0 CQ CQ");
    EXPECT_EQ(Titulo(29), "&1 MiEstac.");
    EXPECT_EQ(Titulo(31), "&3 TU");
    // The button shows the name as stored. The configuration window turns this same field,
    // Nombre7, into "M6 Set 1" when it loads it.
    EXPECT_EQ(Titulo(34), "&6 Mem 6");
    EXPECT_EQ(Titulo(41), "&7 Mem 7");
    EXPECT_EQ(Titulo(43), "&9 Mem 9");
    EXPECT_EQ(Titulo(44), "&A Mem A");
    EXPECT_EQ(Titulo(45), "&Q TX_QSO");
    const GlobalesDigital& d = Digital();
    // The slots follow the field numbers and not the digit on the button: &0 is slot 1 and &3 is
    // slot 4.
    EXPECT_EQ(d.MemoriasMacro[1], "CQ CQ CQ DE $MiQra $MiQra K");
    EXPECT_EQ(d.MemoriasMacro[4], "TU $MiQra");
    EXPECT_TRUE(d.MemoriasMacro[5].isEmpty());
    EXPECT_EQ(d.MemoriasMacro[0], "cero");
    EXPECT_EQ(d.MemoriasMacro[12], "doce");
    EXPECT_EQ(d.RepeticionCqDigital[0], 2);
    // The row is split between two shared states: port and RTS go to the transmission, the other
    // settings to the digital state.
    EXPECT_EQ(Transmision().PuertoPttDigital, 4);
    EXPECT_TRUE(Transmision().PttDigitalPorRts);
    EXPECT_TRUE(d.PttDigitalPorCat);
    EXPECT_TRUE(d.RepetirMemoriaCq);
    EXPECT_EQ(d.RepeticionCqDigital[1], 7);
    EXPECT_FALSE(d.NumerosAbreviados);
    EXPECT_EQ(d.TarjetaSonidoDigital, 1);
}

TEST_F(MemoriasDigitalesTest, SegundoJuegoNulosYSinFila) {
    // The second set occupies fields 12 to 22 and is loaded over slots 1 to 11, so a field lands
    // 11 places lower. Mem13 becomes slot 2, and Nombre15 becomes name 4, the one on button &3.
    Sql(QStringLiteral("UPDATE ConfiguracionDigital SET Mem13 = 'segundo $MiQra', Nombre15 = NULL"));
    // Buttons 50 and 51 stand for the two sets. Painting 50 blue by hand gives the switch
    // something to undo, so its turn to grey can be checked.
    PonColorBotonCat(ventana.panel.CatBoton(50), kColorAzul);
    CambiaJuegoMemorias(ventana, true);  // set 1 already on the buttons: nothing
    // Still blank, which shows that asking for the set already in use does not even read the row.
    EXPECT_TRUE(Titulo(28).isEmpty());
    CambiaJuegoMemorias(ventana, false);
    EXPECT_FALSE(Digital().PrimerJuegoMemorias);
    EXPECT_EQ(ColorBotonCat(ventana.panel.CatBoton(51)), kColorAzul);
    EXPECT_EQ(ColorBotonCat(ventana.panel.CatBoton(50)), kColorGris);
    EXPECT_EQ(Titulo(28), "&0 M0 Set 2");
    EXPECT_EQ(Titulo(30), "&2 M2 Set 2");
    // The null name leaves just the key prefix, without borrowing a default.
    EXPECT_EQ(Titulo(31), "&3 ");
    EXPECT_EQ(Titulo(44), "&A M10 Set 2");
    EXPECT_EQ(Titulo(45), "&Q TX_QSO");
    EXPECT_EQ(Digital().MemoriasMacro[2], "segundo $MiQra");
    EXPECT_TRUE(Digital().MemoriasMacro[1].isEmpty());  // Null in the row
    EXPECT_EQ(Digital().TarjetaSonidoDigital, 0);       // Null

    // An empty memory shows its name but sends nothing.
    int linea = 0;
    // Slot 1 has a caption on its button but no text, so the transmitter must not be started at
    // all.
    IniciaMacroDigital(ventana, 1, linea);
    EXPECT_EQ(ventana.transmisor.arranques, 0);

    // No row: memories, settings and captions stay.
    Sql(QStringLiteral("DELETE FROM ConfiguracionDigital"));
    // The switch back to set 1 finds no row, so the names and texts of set 2 stay in place, as do
    // the 3 seconds read before.
    CambiaJuegoMemorias(ventana, true);
    EXPECT_EQ(Titulo(28), "&0 M0 Set 2");
    EXPECT_EQ(Digital().MemoriasMacro[2], "segundo $MiQra");
    EXPECT_EQ(Digital().RepeticionCqDigital[1], 3);
}

TEST_F(MemoriasDigitalesTest, LasDelConcursoHastaQueSeCarganOtraVez) {
    // Supplies the station whose callsign replaces $MiQra. The stored text keeps the variable, and
    // the replacement takes place when the macro is sent.
    Digital().EstacionPropia = [] {
        EstacionMacro e;
        e.Indicativo = QStringLiteral("EA4ZZZ");
        return e;
    };
    LeeMemoriasDigitalesQso(ventana);
    // A contest window loads its own memories into the same table.
    Digital().MemoriasMacro[1] = QStringLiteral("CQ TEST $MiQra");
    int linea = 0;
    IniciaMacroDigital(ventana, 1, linea);
    EXPECT_EQ(ventana.transmisor.teclas, "CQ TEST EA4ZZZ");
    // Loading the logbook's memories again is enough to displace the contest text in slot 1.
    LeeMemoriasDigitalesQso(ventana);
    // Emptied so that the next comparison sees only what the second macro sends.
    ventana.transmisor.teclas.clear();
    IniciaMacroDigital(ventana, 1, linea);
    EXPECT_EQ(ventana.transmisor.teclas, "CQ CQ CQ DE EA4ZZZ EA4ZZZ K");
}

// A logbook whose table predates the sound card, CAT and second-set fields.
TEST_F(MemoriasDigitalesTest, TablaSinLosCamposAnadidosDespues) {
    const QString antigua = carpeta.file(QStringLiteral("Antiguo.Mdb"));
    bv::db::Database::create(antigua)->close();
    // Only the first step of the schema is applied, so the fields added by later steps are absent.
    bv::schema::CreaTablaMemoriasDigitales(antigua);
    {
        // The inner block releases this connection before the code being tested opens the same
        // file.
        auto base = bv::db::Database::open(antigua);
        // Checks the premise: if the first step ever created these fields, the rest of the test
        // would pass without proving anything.
        ASSERT_FALSE(base->hasField(QStringLiteral("ConfiguracionDigital"), QStringLiteral("TarjetaSonido")));
        ASSERT_FALSE(base->hasField(QStringLiteral("ConfiguracionDigital"), QStringLiteral("CATDig")));
    }
    // Set to values other than the defaults, so that the 0 and false expected later can only come
    // from the load.
    Digital().TarjetaSonidoDigital = 1;
    Digital().PttDigitalPorCat = true;
    ventana.baseLibro = antigua;
    LeeMemoriasDigitalesQso(ventana);
    EXPECT_EQ(Titulo(28), "&0 CQ CQ");
    EXPECT_EQ(Digital().MemoriasMacro[1], "CQ CQ CQ DE $MiQra $MiQra K");
    EXPECT_EQ(Digital().TarjetaSonidoDigital, 0);
    EXPECT_FALSE(Digital().PttDigitalPorCat);
    // Missing fields are handled differently from a missing row: here the second set reads as
    // blank and clears captions and texts, while without a row the old ones would stay.
    CambiaJuegoMemorias(ventana, false);
    EXPECT_EQ(Titulo(28), "&0 ");
    EXPECT_TRUE(Digital().MemoriasMacro[1].isEmpty());
}

// ---- the configuration window ----

using ConfDigTest = ConDigitales;

// Names from desde to hasta, both included. Memory numbers start at 1: 1 to 11 are the first set
// and 12 to 22 the second.
QStringList Nombres(ConfDig& c, int desde, int hasta) {
    QStringList l;
    for (int k = desde; k <= hasta; ++k) l << c.Nombre(k)->text();
    return l;
}

TEST_F(ConfDigTest, FilaSembradaSeMuestraYSeGuardaComoSeVe) {
    auto c = Abre();
    EXPECT_EQ(c->windowTitle(), "Configuración Digitales");
    EXPECT_EQ(Nombres(*c, 1, 11), (QStringList{"CQ CQ", "MiEstac.", "MyEstac.", "TU", "M4 Set 1", "M5 Set 1",
                                               "M6 Set 1", "M7 Set 1", "M8 Set 1", "M9 Set 1", "Mem A"}));
    EXPECT_EQ(Nombres(*c, 12, 22), (QStringList{"M0 Set 2", "M1 Set 2", "M2 Set 2", "M3 Set 2", "M4 Set 2", "M5 Set 2",
                                                "M6 Set 2", "M7 Set 2", "M8 Set 2", "M9 Set 2", "M10 Set 2"}));
    // "NinGuno" plus COM1 to COM16, which again makes the index equal to the COM number.
    EXPECT_EQ(c->Puerto->count(), 17);
    EXPECT_EQ(c->Puerto->itemText(0), "NinGuno");
    EXPECT_EQ(c->Puerto->currentIndex(), 0);
    EXPECT_FALSE(c->DtrDig->isEnabled());
    EXPECT_FALSE(c->PttVox->isHidden());
    EXPECT_EQ(c->TarjetaSonido->currentIndex(), 0);  // Null
    EXPECT_TRUE(c->NumAbreviada->isChecked());
    EXPECT_EQ(c->SegundosDig->text(), "3");
    // Memory 1 on screen, set 1, no memory button blue.
    EXPECT_TRUE(c->Texto(1)->isVisible());
    // The text boxes are shown one at a time, whereas the names of a set are visible together with
    // just the current one enabled.
    EXPECT_FALSE(c->Texto(2)->isVisible());
    EXPECT_TRUE(c->Nombre(1)->isEnabled());
    EXPECT_FALSE(c->Nombre(2)->isEnabled());
    EXPECT_TRUE(c->Nombre(2)->isVisible());
    EXPECT_FALSE(c->Nombre(12)->isVisible());
    EXPECT_TRUE(c->PanelRepetir->isVisible());
    EXPECT_EQ(ColorBotonCat(c->SetMem1), kColorAzul);
    EXPECT_EQ(ColorBotonCat(c->SetMem2), kColorGris);
    for (int p = 1; p <= 11; ++p) EXPECT_EQ(ColorBotonCat(c->BotonMem(p)), 0);

    BoxScript cajas;
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_EQ(c->result(), QDialog::Accepted);
    // The row held the older default name until now. The window replaced it on loading, and Accept
    // makes the replacement permanent.
    EXPECT_EQ(Campo("Nombre5").toString(), "M4 Set 1");
    EXPECT_EQ(Campo("Nombre22").toString(), "M10 Set 2");
    EXPECT_EQ(Campo("Mem22").toString(), "");
    // The edit box hands back its lines separated by \n, so the \r\n found here shows that saving
    // restores the pair.
    EXPECT_EQ(Campo("Mem2").toString(), "$SuQra DE $MiQra $MiNombre $MiQth $MiEquipo\r\n$SuQra de $MiQra PSE K\r\n");
    EXPECT_EQ(Campo("TarjetaSonido").toInt(), 0);
    EXPECT_EQ(Campo("SegundosDig").toInt(), 3);
}

TEST_F(ConfDigTest, NombresAntiguosYMemoriasPorBoton) {
    // An old default name is replaced only in its own position, where the number is one less than
    // the field's. "Mem 3" in field 4 and "Mem 10" in field 11 qualify; "Mem 4" in field 6 does
    // not, so it is taken for the user's own and kept.
    Sql(QStringLiteral("UPDATE ConfiguracionDigital SET Nombre4 = 'Mem 3', Nombre11 = 'Mem 10', Nombre6 = 'Mem 4'"));
    auto c = Abre();
    EXPECT_EQ(c->Nombre(4)->text(), "M3 Set1");
    EXPECT_EQ(c->Nombre(11)->text(), "M10 Set 1");
    EXPECT_EQ(c->Nombre(6)->text(), "Mem 4");
    QTest::mouseClick(c->BotonMem(4), Qt::LeftButton);
    EXPECT_TRUE(c->Texto(4)->isVisible());
    EXPECT_FALSE(c->Texto(1)->isVisible());
    EXPECT_EQ(ColorBotonCat(c->BotonMem(4)), kColorAzul);
    // The repeat settings belong to memory 1 of the first set, so they disappear with any other
    // memory.
    EXPECT_FALSE(c->PanelRepetir->isVisible());
    QTest::mouseClick(c->SetMem2, Qt::LeftButton);
    EXPECT_TRUE(c->Texto(12)->isVisible());
    EXPECT_EQ(bv::test::MarcoFueraDePantalla(c.get()), "");
    EXPECT_TRUE(c->Nombre(12)->isEnabled());
    EXPECT_FALSE(c->Nombre(1)->isVisible());
    // Changing set goes to its first memory and paints that button blue, which opening the window
    // does not do.
    EXPECT_EQ(ColorBotonCat(c->BotonMem(1)), kColorAzul);
    EXPECT_EQ(ColorBotonCat(c->BotonMem(4)), 0);
    EXPECT_EQ(ColorBotonCat(c->SetMem2), kColorAzul);
    // The buttons are shared by both sets: button 3 with set 2 active means memory 3 + 11 = 14.
    QTest::mouseClick(c->BotonMem(3), Qt::LeftButton);
    EXPECT_TRUE(c->Texto(14)->isVisible());
    EXPECT_FALSE(c->PanelRepetir->isVisible());
    // Names take what their fields hold.
    c->Nombre(14)->setText(QStringLiteral("UN NOMBRE LARGO"));
    // Cut at 10 characters, which leaves the blank after NOMBRE as the tenth.
    EXPECT_EQ(c->Nombre(14)->text(), "UN NOMBRE ");
}

TEST_F(ConfDigTest, TextoSinNombreEnElPrimerJuego) {
    auto c = Abre();
    // Three cases are prepared: memory 3 has a text and no name, memory 5 has nothing but its
    // help, and memory 14 in the second set has a text and no name. Only the first one stops
    // Accept.
    c->Nombre(3)->clear();
    c->Nombre(5)->clear();
    c->Texto(5)->clear();
    c->Info(5)->setText(QStringLiteral("ayuda que sobra"));
    c->Nombre(14)->clear();
    c->Texto(14)->setPlainText(QStringLiteral("sin nombre"));
    // Leaves set 2 on screen, so the refusal has to bring back set 1 and memory 3 before it can
    // place the focus.
    QTest::mouseClick(c->SetMem2, Qt::LeftButton);
    BoxScript cajas;
    cajas.answer(Answer::Ok);
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text, "Falta el nombre para el texto de esta memoria");
    EXPECT_EQ(cajas.boxes()[0].title, kTitulo);
    EXPECT_EQ(cajas.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->PrimerJuegoEnPantalla());
    EXPECT_TRUE(c->Texto(3)->isVisible());
    // This asks the window for its own focus child, which is known even when the window is not
    // active, unlike QApplication::focusWidget().
    EXPECT_EQ(c->focusWidget(), c->Nombre(3));
    EXPECT_TRUE(c->Info(5)->text().isEmpty());  // cleaned although refused
    // A refusal writes nothing, so the row still has the name that was cleared on screen.
    EXPECT_EQ(Campo("Nombre3").toString(), "MyEstac.");

    // A set-2 memory without a name passes, and shows its default next time.
    c->Nombre(3)->setText(QStringLiteral("MyEstac."));
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    EXPECT_EQ(c->result(), QDialog::Accepted);
    EXPECT_EQ(Campo("Nombre14").toString(), "");
    EXPECT_EQ(Campo("Mem14").toString(), "sin nombre");
    auto otra = Abre();
    EXPECT_EQ(otra->Nombre(14)->text(), "M2 Set 2");
}

TEST_F(ConfDigTest, SegundosDeRepeticion) {
    // With repeat on, the text must be digits and above zero, and large numbers are lowered to 60,
    // even one too long for an integer. With repeat off nothing is refused and unusable text is
    // stored as 0. In the refused rows guardado is not looked at.
    const struct {
        const char* segundos;
        bool repetir;
        const char* mensaje;  // "" accepted
        int guardado;
    } casos[] = {
        {"abc", true, "Solo son válidos dígitos del 0 a 9", 0},
        {"-5", true, "Solo son válidos dígitos del 0 a 9", 0},
        {"", true, "Falta el número de segundos para repetición", 0},
        {"0", true, "Falta el número de segundos para repetición", 0},
        {"75", true, "", 60},
        {"00", true, "Falta el número de segundos para repetición", 0},
        {"99999999999999999999", true, "", 60},
        {"12", true, "", 12},
        {"-5", false, "", 0},
        {"abc", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.segundos);
        auto c = Abre();
        c->RepetirDig->setChecked(caso.repetir);
        // setText does not pass through the key filter of the box, so these values reach the check
        // made by Accept.
        c->SegundosDig->setText(QString::fromUtf8(caso.segundos));
        // Moves away from memory 1, which hides the repeat panel. A refusal must then return to
        // memory 1 before the seconds can take the focus.
        QTest::mouseClick(c->BotonMem(4), Qt::LeftButton);
        BoxScript cajas;
        // Queued for each case alike; in the accepted ones no box appears and the answer goes
        // unused.
        cajas.answer(Answer::Ok);
        QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
        if (*caso.mensaje) {
            ASSERT_EQ(cajas.boxes().size(), 1);
            EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(caso.mensaje));
            EXPECT_EQ(cajas.boxes()[0].title, kTitulo);
            EXPECT_TRUE(c->PanelRepetir->isVisible());
            EXPECT_TRUE(c->Texto(1)->isVisible());
            EXPECT_EQ(c->focusWidget(), c->SegundosDig);
            EXPECT_NE(c->result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(cajas.boxes().isEmpty());
            EXPECT_EQ(c->result(), QDialog::Accepted);
            EXPECT_EQ(Campo("SegundosDig").toInt(), caso.guardado);
            EXPECT_EQ(Campo("RepetirDig").toBool(), caso.repetir);
        }
    }
    // Memory 1 empty: the repeat is dropped and Accept goes through.
    auto c = Abre();
    c->RepetirDig->setChecked(true);
    // This text was refused in the table above. It passes here because the repeat is switched off
    // before the seconds are examined.
    c->SegundosDig->setText(QStringLiteral("abc"));
    c->Nombre(1)->clear();
    c->Texto(1)->clear();
    BoxScript cajas;
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_FALSE(Campo("RepetirDig").toBool());
    EXPECT_EQ(Campo("SegundosDig").toInt(), 0);
    // Keys other than digits and Backspace are dropped with a beep.
    auto d = Abre();
    d->SegundosDig->clear();
    d->SegundosDig->setFocus();
    // Four keys are typed and two survive, so "1a-5" leaves 15. The minus sign is filtered like a
    // letter.
    QTest::keyClicks(d->SegundosDig, QStringLiteral("1a-5"));
    EXPECT_EQ(d->SegundosDig->text(), "15");
}

TEST_F(ConfDigTest, ReglasDelPuertoYDelCat) {
    auto c = Abre();
    c->Puerto->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, and the port rules hang on that signal.
    emit c->Puerto->activated(3);
    EXPECT_TRUE(c->DtrDig->isEnabled());
    // Choosing a port without a line selected picks DTR, so a port does not remain without a PTT
    // line.
    EXPECT_TRUE(c->DtrDig->isChecked());
    EXPECT_TRUE(c->PttVox->isHidden());
    c->CATDig->click();
    EXPECT_EQ(c->Puerto->currentIndex(), 0);
    EXPECT_FALSE(c->DtrDig->isChecked());
    EXPECT_FALSE(c->RtsDig->isChecked());
    EXPECT_FALSE(c->DtrDig->isEnabled());
    EXPECT_FALSE(c->RtsDig->isEnabled());
    EXPECT_TRUE(c->CATDig->isChecked());
    // The VOX notice belongs to having neither a port nor CAT, so it stays hidden although the
    // port has gone back to entry 0.
    EXPECT_TRUE(c->PttVox->isHidden());
    c->Puerto->setCurrentIndex(3);
    emit c->Puerto->activated(3);
    EXPECT_TRUE(c->DtrDig->isChecked());
    EXPECT_FALSE(c->CATDig->isChecked());
    // DTR and RTS exclude each other, and this click moves PTT to RTS before saving.
    c->RtsDig->click();
    EXPECT_FALSE(c->DtrDig->isChecked());
    c->NumNormal->setChecked(true);
    BoxScript cajas;
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    EXPECT_EQ(Campo("PuertoDig").toInt(), 3);
    EXPECT_TRUE(Campo("RtsDig").toBool());
    EXPECT_FALSE(Campo("DtrDig").toBool());
    EXPECT_FALSE(Campo("CATDig").toBool());
    EXPECT_FALSE(Campo("NumAbreviadaDig").toBool());

    // Stored back: COM3 with RTS, normal numbers.
    auto d = Abre();
    EXPECT_EQ(d->Puerto->currentIndex(), 3);
    EXPECT_TRUE(d->RtsDig->isChecked());
    EXPECT_TRUE(d->NumNormal->isChecked());
    d->Puerto->setCurrentIndex(0);
    emit d->Puerto->activated(0);
    EXPECT_FALSE(d->PttVox->isHidden());

    // A stored CAT choice brings "NinGuno" with it.
    Sql(QStringLiteral("UPDATE ConfiguracionDigital SET PuertoDig = 5, CATDig = 1, DtrDig = 0, RtsDig = 0"));
    auto e = Abre();
    EXPECT_EQ(e->Puerto->currentIndex(), 0);
    EXPECT_TRUE(e->CATDig->isChecked());
    EXPECT_TRUE(e->PttVox->isHidden());
}

TEST_F(ConfDigTest, PuertoVacioYDispositivos) {
    Sql(QStringLiteral("UPDATE ConfiguracionDigital SET PuertoDig = NULL, TarjetaSonido = 2"));
    auto c = Abre();
    // A null port is not the same as "NinGuno": nothing is selected, and saving stores that index,
    // -1.
    EXPECT_EQ(c->Puerto->currentIndex(), -1);
    EXPECT_EQ(c->TarjetaSonido->count(), 2);
    // The stored device is 2, but two outputs give indexes 0 and 1 only, so the list falls back to
    // its first entry.
    EXPECT_EQ(c->TarjetaSonido->currentIndex(), 0);  // not below the count
    BoxScript cajas;
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    EXPECT_EQ(Campo("PuertoDig").toInt(), -1);
    Sql(QStringLiteral("UPDATE ConfiguracionDigital SET TarjetaSonido = 1"));
    EXPECT_EQ(Abre()->TarjetaSonido->currentIndex(), 1);
    qputenv("BV_AUDIO_OUTPUTS", "");
    auto d = Abre();
    ASSERT_EQ(d->TarjetaSonido->count(), 1);
    EXPECT_EQ(d->TarjetaSonido->itemText(0), "Altavoces");
}

TEST_F(ConfDigTest, CajasConFocoYLimites) {
    auto c = Abre();
    QApplication::setActiveWindow(c.get());
    // The colours and the trimming depend on focus events, which need an active window; without
    // one the checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    // Read before the focus arrives, so the resting colour is compared with itself and not with a
    // fixed value.
    const QColor reposo = c->Nombre(1)->palette().color(QPalette::Base);
    c->Nombre(1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c->Nombre(1)->palette().color(QPalette::Base), QColor(192, 255, 255));
    c->Nombre(1)->setText(QStringLiteral("  CQ  "));
    c->Texto(1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c->Nombre(1)->palette().color(QPalette::Base), reposo);
    EXPECT_EQ(c->Nombre(1)->text(), "CQ");
    EXPECT_EQ(c->Texto(1)->palette().color(QPalette::Base), QColor(192, 255, 255));
    // Line breaks at the ends of a text stay; blanks go.
    c->Texto(1)->setPlainText(QStringLiteral("  CQ\r\n "));
    c->Info(1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c->Texto(1)->toPlainText(), "CQ\n");
    EXPECT_EQ(c->Info(1)->palette().color(QPalette::Base), QColor(192, 255, 255));
    c->Nombre(1)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c->Info(1)->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(c->Info(1)->palette().color(QPalette::Text), QColor(Qt::green));
    // The limit also holds for text set by the program: 600 characters become 512, and below 150
    // become 100 in the help line.
    c->Texto(1)->setPlainText(QString(600, QLatin1Char('x')));
    EXPECT_EQ(c->Texto(1)->toPlainText().size(), 512);
    c->Info(1)->setText(QString(150, QLatin1Char('y')));
    EXPECT_EQ(c->Info(1)->text().size(), 100);
}

TEST_F(ConfDigTest, CancelarNoGuarda) {
    auto c = Abre();
    c->Nombre(2)->setText(QStringLiteral("OTRO"));
    c->Texto(2)->setPlainText(QStringLiteral("otro texto"));
    QTest::mouseClick(c->CancelarDig, Qt::LeftButton);
    EXPECT_EQ(c->result(), QDialog::Rejected);
    EXPECT_EQ(Campo("Nombre2").toString(), "MiEstac.");
    auto d = Abre();
    d->Nombre(2)->setText(QStringLiteral("OTRO"));
    // Closing the window must discard the edits just as the Cancel button does.
    d->close();
    EXPECT_EQ(Campo("Nombre2").toString(), "MiEstac.");
}

TEST_F(ConfDigTest, SinFilaMuestraLoDeDisenoYAnadeLaFila) {
    Sql(QStringLiteral("DELETE FROM ConfiguracionDigital"));
    auto c = Abre();
    // Without a row the widgets keep the texts they were designed with, which is why different
    // memories show the same name.
    EXPECT_EQ(Nombres(*c, 1, 3), (QStringList{"CQ CQ", "CQ CQ", "CQ CQ"}));
    EXPECT_EQ(c->Nombre(22)->text(), "CQ CQ");
    EXPECT_EQ(c->Texto(9)->toPlainText(), "Text1");
    EXPECT_TRUE(c->Info(1)->text().isEmpty());
    EXPECT_TRUE(c->SegundosDig->text().isEmpty());
    EXPECT_EQ(c->Puerto->currentIndex(), -1);
    EXPECT_EQ(c->TarjetaSonido->currentIndex(), -1);
    BoxScript cajas;
    QTest::mouseClick(c->AceptarDig, Qt::LeftButton);
    EXPECT_TRUE(cajas.boxes().isEmpty());
    // The count proves that Accept inserted a row; an UPDATE alone would have had nothing to
    // change.
    EXPECT_EQ(bv::db::Database::open(ruta)->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguracionDigital")).toInt(),
              1);
    EXPECT_EQ(Campo("Mem9").toString(), "Text1");
    EXPECT_EQ(Campo("PuertoDig").toInt(), -1);
    // No selection is stored here as -1, whereas the CW window stores 0 in the same case.
    EXPECT_EQ(Campo("TarjetaSonido").toInt(), -1);
    EXPECT_EQ(Campo("SegundosDig").toInt(), 0);
}

// ---- the COM-port probe ----

class PuertosComTest : public ConDigitales {
protected:
    // The port opened by the test is closed before the base class resets the device table behind
    // it.
    void TearDown() override {
        cat.close();
        ConDigitales::TearDown();
    }
    // cat plays the CAT link that this program holds open; sonda is the port object lent to the
    // probe for its attempts.
    bv::serial::SerialPort cat;
    bv::serial::SerialPort sonda;
    bv::test::Pty libre, ocupado, delCat;
};

TEST_F(PuertosComTest, CadaPuertoEnSuPosicion) {
    // Overrides three of the missing paths set by SetUp; the remaining numbers keep theirs and
    // must read "No Hay".
    bv::serial::setDevice(2, libre.device());
    bv::serial::setDevice(5, ocupado.device());
    bv::serial::setDevice(7, delCat.device());
    cat.setPort(7);
    ASSERT_EQ(cat.open(), bv::serial::NoError);
    // The probe needs both facts, a configured link and its port number, to name CAT as the holder
    // of COM7.
    Cat().CatConfigurado = true;
    Cat().PuertoCatConfigurado = 7;
    // A second process holds COM5, so that the port is busy because of another program and not
    // this one.
    QProcess otro;
    otro.start(QStringLiteral(BV_OCUPA_PUERTO), {ocupado.device()});
    // The helper's first output is taken as the sign that it holds the port. Probing earlier could
    // still find COM5 free.
    ASSERT_TRUE(otro.waitForReadyRead(10000));

    QComboBox lista;
    // The same list is loaded three times and must still count 17, so each load has to empty it
    // first.
    for (const char* primera : {kPrimeraEntradaConfigCw, kPrimeraEntradaConfCqN, kPrimeraEntradaConfDig}) {
        CargaPuertosCom(&lista, sonda, QString::fromLatin1(primera));
        ASSERT_EQ(lista.count(), 17);
        EXPECT_EQ(lista.itemText(0), QString::fromLatin1(primera));
        EXPECT_EQ(lista.itemText(1), "COM1 No Hay");
        EXPECT_EQ(lista.itemText(2), "COM2 Libre");
        EXPECT_EQ(lista.itemText(5), "COM5 En Uso");
        EXPECT_EQ(lista.itemText(7), "COM7 En Uso por CAT");
        EXPECT_EQ(lista.itemText(16), "COM16 No Hay");
    }
    // The probe leaves its own port closed and does not disturb the open CAT link.
    EXPECT_FALSE(sonda.isOpen());
    EXPECT_TRUE(cat.isOpen());
    // Held by this program with no CAT link configured on it: in use.
    Cat().CatConfigurado = false;
    CargaPuertosCom(&lista, sonda, QString::fromLatin1(kPrimeraEntradaConfDig));
    EXPECT_EQ(lista.itemText(7), "COM7 En Uso");
    // Closing its input tells the helper to end. Waiting for the exit matters, because the port is
    // released with the process and the next probe expects COM5 free.
    otro.closeWriteChannel();
    otro.waitForFinished(10000);
    CargaPuertosCom(&lista, sonda, QString::fromLatin1(kPrimeraEntradaConfDig));
    EXPECT_EQ(lista.itemText(5), "COM5 Libre");
}

}  // namespace prueba_confdig
