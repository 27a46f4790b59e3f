// "Configuración CW" on real contests and logbook databases, with scripted
// boxes and COM3 on a pseudo-terminal.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/Rotulos.h"
#include "VentanasMacroPrueba.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cw/ConfigCw.h"
#include "radio/cw/ConfiguracionCwConcurso.h"
#include "radio/cat/EstadoCat.h"
#include "radio/digital/EstadoDigital.h"
#include "schema/PasosDigitales.h"
#include "support/Pty.h"
#include "support/TempFolder.h"

namespace prueba_configcw {

using namespace bv::radio;
using bv::ui::Answer;
using bv::ui::BoxScript;

// Contest number whose row the tests use. Campo writes the same 7 into its SELECT as a literal, so
// the two have to change together.
constexpr int kNumero = 7;
const QString kTitulo = QStringLiteral("ERROR EN CONFIGURACION");

// A test usually stores a row with Fila, opens the dialog with Abre, works its widgets, presses
// Accept through Acepta and reads the result back with Campo. Contests and logbook are separate
// files in a temporary folder, since the dialog keeps its CW settings in one and the sound device
// in the other. Boxes are answered by cajas, so a refusal does not wait for a user.
class ConfigCwTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The digital and CAT state and the device table outlive a single test, so they are reset
        // here and again in TearDown; otherwise a test could see what an earlier one left.
        ReiniciaDigital();
        ReiniciaCat();
        bv::serial::resetDevices();
        // COM1 to COM16 first point at paths that do not exist, which hides the machine's real
        // ports from the dialog's list. COM3 gets its pseudo-terminal afterwards, because the loop
        // would overwrite it.
        for (int n = 1; n <= 16; ++n) bv::serial::setDevice(n, carpeta.file(QStringLiteral("sin-ttyS%1").arg(n)));
        bv::serial::setDevice(3, pty.device());
        qputenv("BV_AUDIO_OUTPUTS", "Altavoz A;Altavoz B");
        // Created and closed at once, since the schema steps that follow take the path. The table
        // has to exist before the steps that add fields to it.
        bv::db::Database::create(concursos)->close();
        bv::schema::CreaTablaConfiguracionCw(concursos);
        bv::schema::AnadeCampoCatCw(concursos);
        bv::schema::AnadeCampoCwPorAudio(concursos);
        bv::schema::AnadeCampoTarjetaSonidoCw(concursos);
        AmpliaConfiguracionCwWav(concursos);
        bv::test::ventanas_macro::CreaBaseLibroDigital(libro);
    }
    void TearDown() override {
        // The dialog goes first, so a box raised while it is destroyed still counts in the check
        // below, and the shared state is not reset under a live window.
        c.reset();
        EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
        qunsetenv("BV_AUDIO_OUTPUTS");
        ReiniciaDigital();
        ReiniciaCat();
        bv::serial::resetDevices();
    }
    void Sql(const QString& sql) { bv::db::Database::open(concursos)->execute(sql); }
    // The column name is spliced in because SQL cannot bind identifiers. Without a row for the
    // contest the result is a null QVariant, which the Cancel test relies on.
    QVariant Campo(const QString& campo) {
        return bv::db::Database::open(concursos)->scalar(
            QStringLiteral("SELECT %1 FROM ConfiguracionCw WHERE NumeroOrden = 7").arg(campo));
    }
    // The default row with these changes.
    void Fila(const QString& cambios = {}) {
        // cambios is the SET list alone, such as "Puerto = 3". The UPDATE has no WHERE, so it
        // reaches whatever rows the table holds; the tests insert just the one for kNumero.
        InsertaDatosMemoriasCw(concursos, kNumero);
        if (!cambios.isEmpty()) Sql(QStringLiteral("UPDATE ConfiguracionCw SET ") + cambios);
    }
    // Can be called again in the same test: the new dialog is built from the stored row, then
    // replaces and destroys the previous one. "27" is the speed handed over by the opener.
    void Abre(bool digital = false) {
        c = std::make_unique<ConfigCw>(concursos, libro, kNumero, digital, QStringLiteral("27"));
        c->show();
        // QApplication::focusWidget() is null while the application has no active window, so the
        // focus checks in the tests depend on this activation.
        QApplication::setActiveWindow(c.get());
        QApplication::processEvents();
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(c.get()), "");
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand to run the dialog's port rules. Entry 0 is "NINGUNO", which makes the index
    // equal to the COM number.
    void Elige(int puerto) {
        c->Puerto->setCurrentIndex(puerto);
        emit c->Puerto->activated(puerto);
    }
    // Accept; the error expected, or "" for a save.
    void Acepta(const QString& error = {}) {
        // The answer is queued before the click because click() runs the handler synchronously,
        // and the box appears and closes inside it.
        if (!error.isEmpty()) cajas.answer(Answer::Ok);
        // Counted beforehand so that boxes from earlier steps of the same test, beeps included, do
        // not disturb the comparison.
        const int antes = int(cajas.boxes().size());
        c->AceptarMorse->click();
        if (error.isEmpty()) {
            EXPECT_EQ(c->result(), QDialog::Accepted);
            EXPECT_EQ(int(cajas.boxes().size()), antes);
            return;
        }
        // Also guards last() below against an empty list. A failure here returns from this helper
        // only; the calling test carries on.
        ASSERT_EQ(int(cajas.boxes().size()), antes + 1);
        const auto& caja = cajas.boxes().last();
        EXPECT_EQ(caja.text, error);
        EXPECT_EQ(caja.title, kTitulo);
        EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
        EXPECT_NE(c->result(), QDialog::Accepted);
    }
    // State of the four line buttons in the order DtrCw, RtsCw, DtrPtt, RtsPtt. The first
    // character is E for enabled or - for disabled, the second X for checked or o for unchecked,
    // so "EX" is a line in use.
    QStringList Lineas() const {
        QStringList r;
        for (QRadioButton* b : {c->DtrCw, c->RtsCw, c->DtrPtt, c->RtsPtt})
            r << QStringLiteral("%1%2").arg(b->isEnabled() ? "E" : "-", b->isChecked() ? "X" : "o");
        return r;
    }

    // Has to stay ahead of the two paths, whose initialisers call it: members are initialised in
    // declaration order.
    bv::test::TempFolder carpeta;
    QString concursos = carpeta.file(QStringLiteral("Concursos.Mdb"));
    QString libro = carpeta.file(QStringLiteral("Libro.Mdb"));
    bv::test::Pty pty;
    BoxScript cajas;
    std::unique_ptr<ConfigCw> c;
};

TEST_F(ConfigCwTest, PortRequiredInTheCwLayoutOnly) {
    Fila();
    Abre();
    EXPECT_EQ(c->windowTitle(), "Configuración CW");
    EXPECT_EQ(c->Puerto->itemText(0), "NINGUNO");
    // COM3 is free because the pseudo-terminal answers for it, while COM4 still points at a
    // missing path.
    EXPECT_EQ(c->Puerto->itemText(3), "COM3 Libre");
    EXPECT_EQ(c->Puerto->itemText(4), "COM4 No Hay");
    EXPECT_EQ(c->Ppm->text(), "27");  // the opener's speed
    EXPECT_TRUE(c->FrameCW->isVisible());
    EXPECT_FALSE(c->FrameCAT->isVisible());
    EXPECT_FALSE(c->PanelDig->isVisible());
    // With no port chosen the line buttons are disabled and also unchecked, so the screen never
    // suggests a line that would not be driven.
    EXPECT_EQ(Lineas(), QStringList({"-o", "-o", "-o", "-o"}));
    Acepta(QStringLiteral("Debe seleccionar un puerto COM"));
    // A refused Accept leaves the dialog open with the focus on the field to correct.
    EXPECT_EQ(QApplication::focusWidget(), c->Puerto);
    Elige(3);
    EXPECT_EQ(Lineas(), QStringList({"EX", "Eo", "Eo", "EX"}));  // key on DTR, PTT on RTS
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("Puerto")).toInt(), 3);
    EXPECT_EQ(Campo(QStringLiteral("Ppm")).toInt(), 27);
    EXPECT_EQ(Campo(QStringLiteral("DtrCw")).toInt(), 1);

    // The digital layout needs no port.
    Sql(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = 0"));
    // The same port 0 that was refused above is now accepted, so the rule depends on the layout
    // and not on the stored row.
    Abre(true);
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("Puerto")).toInt(), 0);
}

TEST_F(ConfigCwTest, CatCommandTakesThePortAway) {
    Fila(QStringLiteral("Puerto = 3"));
    Abre(true);
    EXPECT_TRUE(c->FrameCAT->isVisible());
    EXPECT_TRUE(c->PanelDig->isVisible());
    // CAT and a COM port exclude each other for PTT: ticking CAT puts the port back to entry 0 and
    // clears the four lines, and the saved row then holds both results.
    c->CATDig->click();
    EXPECT_EQ(c->Puerto->currentIndex(), 0);
    EXPECT_EQ(Lineas(), QStringList({"-o", "-o", "-o", "-o"}));
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("Puerto")).toInt(), 0);
    EXPECT_EQ(Campo(QStringLiteral("CATDig")).toInt(), 1);

    // Opened in the CW layout, the CAT row shows no port until one is chosen.
    Abre(false);
    EXPECT_TRUE(c->CATDig->isChecked());
    EXPECT_EQ(c->Puerto->currentIndex(), 0);
    EXPECT_EQ(Lineas(), QStringList({"-o", "-o", "-o", "-o"}));
    Acepta(QStringLiteral("Debe seleccionar un puerto COM"));
    // The exclusion works the other way too: choosing COM3 unticks CAT, and the row is saved with
    // CATDig 0.
    Elige(3);
    EXPECT_FALSE(c->CATDig->isChecked());
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("CATDig")).toInt(), 0);
}

TEST_F(ConfigCwTest, LinesAlwaysDifferAndTheLabelSaysWhich) {
    Fila(QStringLiteral("Puerto = 3"));
    Abre();
    EXPECT_TRUE(c->CWPorManipulador->isChecked());
    EXPECT_EQ(c->LabelSalidaCW->text(), "Manipulador Por DTR del puerto COM");
    // Key and PTT may not share a line, so moving the key from DTR to RTS pushes PTT from RTS to
    // DTR. The state goes from EX Eo Eo EX to Eo EX EX Eo.
    c->RtsCw->click();
    EXPECT_EQ(c->LabelSalidaCW->text(), "Manipulador por RTS del puerto COM");
    EXPECT_EQ(Lineas(), QStringList({"Eo", "EX", "EX", "Eo"}));
    // With CW sent as audio nothing is keyed on the port, so the label names the PTT line instead.
    // The key line chosen before is kept and still saved, as the RtsCw check shows.
    c->CWPorAudio->click();
    EXPECT_FALSE(c->CWPorManipulador->isChecked());
    EXPECT_EQ(c->LabelSalidaCW->text(), "PTT por DTR del puerto COM");
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("RtsCw")).toInt(), 1);
    EXPECT_EQ(Campo(QStringLiteral("DtrCw")).toInt(), 0);
    EXPECT_EQ(Campo(QStringLiteral("CWPorAudio")).toInt(), 1);

    Abre(true);
    EXPECT_TRUE(c->CWPorAudio->isChecked());
    EXPECT_EQ(Lineas(), QStringList({"Eo", "EX", "EX", "Eo"}));
    // Clicked from the PTT side this time: PTT on RTS sends the key back to DTR.
    c->RtsPtt->click();
    EXPECT_EQ(Lineas(), QStringList({"EX", "Eo", "Eo", "EX"}));
}

TEST_F(ConfigCwTest, SpeedRange) {
    Fila(QStringLiteral("Puerto = 3"));
    struct Caso {
        const char* ppm;
        const char* error;
        int guardado;
    };
    // guardado is the speed expected in the row, and 0 marks a refused case. Both limits are
    // accepted, and a fraction is cut rather than rounded: 24.7 is stored as 24.
    const Caso casos[] = {{"10", "", 10},
                          {"60", "", 60},
                          {"24.7", "", 24},
                          {"9", "La velocidad debe estar entre 10 y 60 PPM", 0},
                          {"61", "La velocidad debe estar entre 10 y 60 PPM", 0},
                          {"", "Introducir un valor entre 5 y 100", 0}};
    for (const Caso& k : casos) {
        Abre();
        c->Ppm->setText(QString::fromLatin1(k.ppm));
        Acepta(QString::fromUtf8(k.error));
        // A refused speed has nothing new in the row to compare, so the focus on the speed box is
        // checked instead.
        if (k.guardado)
            EXPECT_EQ(Campo(QStringLiteral("Ppm")).toInt(), k.guardado) << k.ppm;
        else
            EXPECT_EQ(QApplication::focusWidget(), c->Ppm) << k.ppm;
    }
}

TEST_F(ConfigCwTest, RepeatSeconds) {
    Fila(QStringLiteral("Puerto = 3"));
    Abre();
    EXPECT_FALSE(c->Segundos->isEnabled());
    c->Repetir->click();
    EXPECT_TRUE(c->Segundos->isEnabled());
    // Zero is treated like a missing number, with the same message. Both attempts use the same
    // open dialog, as a refusal does not close it.
    for (const char* malo : {"0", ""}) {
        c->Segundos->setText(QString::fromLatin1(malo));
        Acepta(QStringLiteral("Falta el número de segundos para repetición"));
        EXPECT_EQ(QApplication::focusWidget(), c->Segundos);
    }
    // Too many seconds are not an error: 75 is lowered to 60 and saved.
    c->Segundos->setText(QStringLiteral("75"));
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("Segundos")).toInt(), 60);
    EXPECT_EQ(Campo(QStringLiteral("Repetir")).toInt(), 1);

    // No name for memory 1: the box cannot be ticked.
    Abre();
    EXPECT_TRUE(c->Repetir->isChecked());
    // Repeating needs a name in memory 1. The box was loaded ticked, so it is switched off first;
    // the refusal then happens on the second click, which unticks it and moves the focus to the
    // missing name.
    c->Nombre(0)->clear();
    c->Repetir->click();  // off
    c->Repetir->click();  // on again: refused
    EXPECT_FALSE(c->Repetir->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), c->Nombre(0));
}

TEST_F(ConfigCwTest, MemoryChecksInOrderAndTidying) {
    Fila(QStringLiteral("Puerto = 3"));
    Abre();
    // Indexes start at 0, so Mem(3) belongs to memory 4. Both faults exist at once, and memory 4
    // is reported first although memory 2 comes earlier: names without text are looked for before
    // texts without name.
    c->Mem(3)->clear();       // memory 4: a name, no text
    c->Nombre(1)->clear();    // memory 2: a text, no name
    Acepta(QStringLiteral("Falta el texto para esta memoria"));
    EXPECT_EQ(QApplication::focusWidget(), c->Mem(3));
    c->Mem(3)->setText(QStringLiteral("QRZ?"));
    Acepta(QStringLiteral("Falta el nombre para el texto de esta memoria"));
    EXPECT_EQ(QApplication::focusWidget(), c->Nombre(1));
    // Memory 2 erased: its comment goes with it.
    c->Mem(1)->clear();
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("Info1")).toString(), "");
    EXPECT_EQ(Campo(QStringLiteral("Mem3")).toString(), "QRZ?");
}

TEST_F(ConfigCwTest, DigitalLayoutShowsSixAndKeepsTheOthers) {
    Fila(QStringLiteral("Puerto = 3"));
    Abre(true);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(c->Label4(k)->text(), QStringLiteral("ALT + %1").arg(k + 1));
    // Memories 7 to 9 are hidden here but keep their loaded values, so saving from this layout
    // does not wipe them: Nombre8 and Mem8 still hold the default row's texts.
    for (int k = 6; k < 9; ++k) {
        EXPECT_FALSE(c->Nombre(k)->isVisible());
        EXPECT_FALSE(c->Mem(k)->isVisible());
    }
    c->Mem(0)->setText(QStringLiteral("CQ $MiQra"));
    Acepta();
    EXPECT_EQ(Campo(QStringLiteral("Mem0")).toString(), "CQ $MiQra");
    EXPECT_EQ(Campo(QStringLiteral("Nombre8")).toString(), "Repetido");
    EXPECT_EQ(Campo(QStringLiteral("Mem8")).toString(), "B4");
}

TEST_F(ConfigCwTest, SoundDeviceIntoTheLogbookAndCancelStoresNothing) {
    // Fila is not called in this test either, so both tables start without a row for the dialog to
    // load.
    bv::db::Database::open(libro)->execute(QStringLiteral("DELETE FROM ConfiguracionDigital"));
    Abre();  // no row yet: the load's defaults
    EXPECT_EQ(c->Ppm->text(), "27");
    EXPECT_TRUE(c->DtrCw->isChecked());
    EXPECT_EQ(c->TarjetaSonido->count(), 2);
    c->Nombre(0)->setText(QStringLiteral("x"));
    c->Cancelar->click();
    EXPECT_TRUE(Campo(QStringLiteral("Nombre0")).isNull());

    Abre();
    // Needed because the CW layout refuses to save without a port, and there is no stored row to
    // supply one.
    Elige(3);
    c->TarjetaSonido->setCurrentIndex(1);
    Acepta();
    EXPECT_EQ(bv::db::Database::open(libro)
                  ->scalar(QStringLiteral("SELECT TarjetaSonido FROM ConfiguracionDigital"))
                  .toInt(),
              1);
    // Accept updates the shared digital state as well as the logbook, so the new device applies
    // without reading the table again.
    EXPECT_EQ(Digital().TarjetaSonidoDigital, 1);
    EXPECT_EQ(Campo(QStringLiteral("Puerto")).toInt(), 3);  // Accept created the row

    // No device chosen: 0 in a new row.
    bv::db::Database::open(libro)->execute(QStringLiteral("DELETE FROM ConfiguracionDigital"));
    // No call to Elige this time: port 3 comes from the row saved above. The list shows no
    // selection (-1), yet 0 is what gets stored.
    Abre();
    EXPECT_EQ(c->TarjetaSonido->currentIndex(), -1);
    Acepta();
    EXPECT_EQ(bv::db::Database::open(libro)
                  ->scalar(QStringLiteral("SELECT TarjetaSonido FROM ConfiguracionDigital"))
                  .toInt(),
              0);
}

TEST_F(ConfigCwTest, KeysAndPanels) {
    Fila(QStringLiteral("Puerto = 3"));
    Abre();
    c->Ppm->setFocus();
    c->Ppm->clear();
    // The digits go in and the letter is dropped, leaving 35. The beep for it is recorded as a
    // box, which is why the count is 1.
    QTest::keyClicks(c->Ppm, QStringLiteral("3a5"));
    EXPECT_EQ(c->Ppm->text(), "35");
    EXPECT_EQ(cajas.boxes().size(), 1);  // the beep
    QTest::keyClick(c->Ppm, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Nombre(0));
    // The key event goes straight to the widget named, focused or not. Return walks round one
    // memory: name, text, comment and back to the name.
    QTest::keyClick(c->Nombre(2), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Mem(2));
    QTest::keyClick(c->Mem(2), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Info(2));
    // A box gives its text back trimmed.
    c->Info(2)->setText(QStringLiteral("  nota  "));
    // Moving the focus away is what triggers the trimming; the text is untouched while the box is
    // being edited.
    c->Nombre(2)->setFocus();
    EXPECT_EQ(c->Info(2)->text(), "nota");

    // Focus colours: cyan while held, white again (comments light grey) after.
    EXPECT_EQ(c->Nombre(2)->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(c->Info(2)->palette().color(QPalette::Base), QColor(192, 192, 192));
    QTest::keyClick(c->Nombre(2), Qt::Key_Return);
    EXPECT_EQ(c->Mem(2)->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(c->Nombre(2)->palette().color(QPalette::Base), QColor(Qt::white));
    c->Info(2)->setFocus();
    QTest::keyClick(c->Info(2), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Nombre(2));
    // Memory 1's text leads to the seconds only while it repeats; the seconds take digits and lead back.
    c->Repetir->setChecked(false);
    QTest::keyClick(c->Mem(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Nombre(0));
    c->Repetir->click();
    ASSERT_TRUE(c->Repetir->isChecked());
    c->Segundos->clear();
    // Taken as a base, because the letter typed into the speed box has already left one beep in
    // the list.
    const auto pitidos = cajas.boxes().size();
    QTest::keyClicks(c->Segundos, QStringLiteral("4x5"));
    EXPECT_EQ(c->Segundos->text(), "45");
    EXPECT_EQ(cajas.boxes().size(), pitidos + 1);  // the beep of x
    QTest::keyClick(c->Mem(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Segundos);
    QTest::keyClick(c->Segundos, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->Nombre(0));

    c->Esquemas->click();
    EXPECT_FALSE(c->ConfiguracionMorse->isVisible());
    EXPECT_TRUE(c->PanelInterfaces->isVisible());
    // Checked again with this panel showing, because Abre tested the frame only with the main
    // panel.
    EXPECT_EQ(bv::test::MarcoFueraDePantalla(c.get()), "");
    c->AceptarInterface->click();
    c->Ayuda->click();
    EXPECT_TRUE(c->PanelAyuda->isVisible());
    EXPECT_EQ(bv::test::MarcoFueraDePantalla(c.get()), "");
    c->AceptarAyuda->click();
    EXPECT_TRUE(c->ConfiguracionMorse->isVisible());
}

TEST_F(ConfigCwTest, FwAndShortNumbersAreStoredAndLoaded) {
    Fila(QStringLiteral("Puerto = 3"));
    // The true pass runs first, so the false pass starts from a row with both options set and has
    // to clear them.
    for (const bool marcado : {true, false}) {
        Abre();
        // A click toggles the box, so it is clicked only when its loaded state differs from the
        // wanted one.
        if (c->FW->isChecked() != marcado) c->FW->click();
        (marcado ? c->NumAbreviada : c->NumNormal)->click();
        Acepta();
        EXPECT_EQ(Campo(QStringLiteral("Fw")).toBool(), marcado);
        EXPECT_EQ(Campo(QStringLiteral("NumAbreviada")).toBool(), marcado);
        // Reopened from the row, which tests loading apart from saving.
        Abre();
        EXPECT_EQ(c->FW->isChecked(), marcado);
        EXPECT_EQ(c->NumAbreviada->isChecked(), marcado);
        EXPECT_EQ(c->NumNormal->isChecked(), !marcado);
    }
}

}  // namespace prueba_configcw
