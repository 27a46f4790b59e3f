// The user QSL layout window through its widgets, opened by its menu entry on
// a copy of the shipped logbook, in a locale with the decimal comma: the
// checks of every box on leaving it, the position check of Aceptar, the save
// in twips, Cancelar, the keys, the one-row and empty layouts, and the main
// window coming back. Also the test print to a PDF file, read back with
// pdftotext: every printed item at its place.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <QTest>

#include "Bv40/RegistraVentanas.h"
#include "platform/db/Database.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FQslUser.h"
#include "qsl/TarjetasQsl.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"
#include "VentanaQslPrueba.h"

namespace prueba_fqsluser {

using namespace bv;
using qsl::FQslUser;
using ui::RecordedBox;

// Gives each test its own copy of the logbook, the process-wide state the window works with (shell
// globals, screen scale, default locale) and the registered openers that Abre depends on. `libro`
// is the test's own handle on the file: tests prepare tables through it before Abre and read back
// through it what Aceptar stored. TearDown closes a window that is still open before it drops
// openers, cards and logbook, so a failed assertion in one test does not leave a window standing
// for the next.
class QslUsuario : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
        // A skip leaves SetUp at this point, yet gtest still runs TearDown. The window pointer and
        // `libro` are null then, and `localeAnterior`, built with the fixture, already holds the
        // default locale, so restoring it changes nothing.
        if (!test::CopiaLibroPlantilla(ruta)) GTEST_SKIP() << "templates not built";
        libro = db::Database::open(ruta);
        // The default locale belongs to the whole process, so it is kept before the change and put
        // back in TearDown. Spanish of Spain writes 8.76 as "8,76", the form used in the expected
        // texts.
        localeAnterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        auto& g = shell::Shell();
        g.BaseLibro = QStringLiteral("LibroDeEA4ZZZ.Mdb");
        g.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        g.LocatorEstacionBase = QStringLiteral("IN80DK");
        ui::Escala() = {};
        // Drops cards left over from an earlier test, so that the ones used here are built after
        // the station globals above have been set.
        qsl::DescargaTarjetasQsl();
        bv40::RegistraVentanas();
    }
    void TearDown() override {
        // The window is still open when a test ends without Salir or stops at a failed ASSERT.
        // Cancelar comes first to leave edit mode; in view mode the button is disabled and click()
        // does nothing. Deletion may come later from the event loop, so the QPointer is watched
        // for up to five seconds before the logbook goes.
        if (ventana) {
            ventana->Cancelar->click();
            ventana->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
        }
        shell::BorraVentanas();
        qsl::DescargaTarjetasQsl();
        // The print file is shared state too: left set, a print in a later test would still go to
        // this test's folder.
        report::setWindowPrintFile({});
        QLocale::setDefault(localeAnterior);
        libro.reset();
    }

    // Opens the window by its menu entry over `principal`.
    FQslUser* Abre() {
        // Kept in the fixture and not just returned, because FilaDe, the closing checks and
        // TearDown all work on `ventana`. The result is null when no window came up, so tests
        // assert on it before touching a widget.
        ventana = test::AbreEntradaMenu<FQslUser>(shell::entrada::FQslUser, principal);
        return ventana;
    }
    // Types `texto` over the box's text and leaves it with Enter.
    void Escribe(QLineEdit* caja, const QString& texto) {
        // Taking the focus makes the box left behind run its own check first, so a box holding a
        // refused text must be corrected before another one is typed into. Selecting everything
        // makes the typed text replace the old one instead of adding to it.
        caja->setFocus();
        caja->selectAll();
        // An empty string produces no key presses at all and the old text would stay, so the
        // selection is deleted with a key of its own.
        if (texto.isEmpty())
            QTest::keyClick(caja, Qt::Key_Delete);
        else
            QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // Rows are found by the text of their name label, matched exactly and with case. UltimaFila is
    // an index, not a count, hence the `<=`; with an empty table it is -1, the loop does not run
    // and the answer is -1.
    int FilaDe(const char* campo) const {
        for (int i = 0; i <= ventana->UltimaFila(); ++i)
            if (ventana->Campo(i)->text() == QLatin1String(campo)) return i;
        return -1;
    }
    // Needs at least one recorded box, so callers first assert the number of boxes. Beeps are
    // recorded in the same list and are told apart by their kind.
    const RecordedBox& Ultima() const { return guion.boxes().last(); }

    // Declared first and therefore destroyed last, after the logbook handle and the widgets that
    // use files inside the folder.
    test::TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<db::Database> libro;
    QLocale localeAnterior;
    QWidget principal;
    // Turns null by itself when the window is deleted, which is how the tests notice that it has
    // really gone and is not merely hidden.
    QPointer<FQslUser> ventana;
    ui::BoxScript guion;
};

TEST_F(QslUsuario, AbreEnVistaConElFormatoGuardadoEnCentimetros) {
    ASSERT_NE(Abre(), nullptr);
    EXPECT_FALSE(principal.isVisible());
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Formatizar QSL de usuario"));
    // The highest row index, so 17 means eighteen rows, numbered from 0.
    EXPECT_EQ(ventana->UltimaFila(), 17);
    EXPECT_EQ(ventana->Campo(0)->text(), QStringLiteral("Estacion Base"));
    // Rows touch: each one a row height under the one above.
    EXPECT_EQ(ventana->Col(1)->y() - ventana->Col(0)->y(), ventana->Campo(0)->height());
    const int nota = FilaDe("Nota");
    ASSERT_GE(nota, 0);
    // The table holds twips and the boxes show centimetres with two decimals, at 567 twips to the
    // centimetre. The card height of 5953.5 twips reads "10,50" and its width of 8419.95 reads
    // "14,85". The font size is shown without that conversion.
    EXPECT_EQ(ventana->Col(nota)->text(), QStringLiteral("8,76"));
    EXPECT_EQ(ventana->Fila(nota)->text(), QStringLiteral("8,82"));
    EXPECT_EQ(ventana->TextFont(nota)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(ventana->Imprimir(nota)->text(), QStringLiteral("SI"));
    EXPECT_EQ(ventana->Alto->text(), QStringLiteral("10,50"));
    EXPECT_EQ(ventana->Ancho->text(), QStringLiteral("14,85"));
    EXPECT_EQ(ventana->VerColor(FilaDe("Corresponsal"))->palette().color(QPalette::Window), qsl::ColorPaleta(4));
    // The legend's swatches.
    EXPECT_EQ(ventana->findChild<QLabel*>(QStringLiteral("Label28"))->palette().color(QPalette::Window),
              QColor(0, 0, 0));
    EXPECT_EQ(ventana->findChild<QLabel*>(QStringLiteral("Label51"))->palette().color(QPalette::Window),
              QColor(255, 255, 255));
    EXPECT_EQ(ventana->findChild<QLabel*>(QStringLiteral("Label43"))->text(), QStringLiteral("15 = "));
    // View mode: the boxes take no input.
    for (QPushButton* b : {ventana->Modificar, ventana->Visualizar, ventana->PruebaImprimir, ventana->Salir})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(ventana->Aceptar->isEnabled());
    EXPECT_FALSE(ventana->Cancelar->isEnabled());
    EXPECT_TRUE(ventana->Col(0)->isReadOnly());
    EXPECT_TRUE(ventana->Alto->isReadOnly());
    // Read-only alone would still let a click or Tab put the focus in the box, and leaving it
    // would then run its check. NoFocus keeps that from happening in view mode.
    EXPECT_EQ(ventana->Col(0)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Foco(), ventana->Modificar);
    // The card template carries the base station's callsign and locator.
    EXPECT_EQ(qsl::TarjetaUsuario().EstacionBase->text(), QStringLiteral("EA4ZZZ"));
    EXPECT_EQ(qsl::TarjetaUsuario().Locator->text(), QStringLiteral("IN80DK"));

    // Salir: the main window again, the logbook closed.
    ventana->Salir->click();
    // The click returns before the window is necessarily deleted, so events are processed until
    // the pointer is null. The checks after it describe the state once the window is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(shell::Shell().BaseLibroAbierta, nullptr);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Runs one table of inputs through the boxes of row 2 and the two card sizes, in order and in a
// single editing session. Later cases lean on earlier ones: column and row positions are checked
// against the card size typed a few cases before, here 14,85 wide and 10,5 high.
TEST_F(QslUsuario, CadaCajaSeCompruebaAlSalirYConservaElFoco) {
    ASSERT_NE(Abre(), nullptr);
    ventana->Modificar->click();
    EXPECT_EQ(Foco(), ventana->Col(0));
    EXPECT_FALSE(ventana->Modificar->isEnabled());
    EXPECT_TRUE(ventana->Aceptar->isEnabled());
    EXPECT_EQ(ventana->Col(0)->palette().color(QPalette::Base), qsl::ColorPaleta(14));

    // Texts are compared whole, so trailing spaces count: the message for colour 16 ends in ")"
    // and the one for -1 in ") ". The limits belong to the allowed range: 12,78 passes and 12,79
    // does not, 7,5 passes and 7,49 does not.
    const QString kAlto = QStringLiteral("El alto de la Qsl no está entre los limites permitidos (7,5 - 12,78) ");
    const QString kAncho = QStringLiteral("El Ancho de la Qsl no está entre los limites permitidos (7,5 - 16,93) ");
    const QString kCol = QStringLiteral("La posicion de la columna excede el ancho de la QSL");
    const QString kFila = QStringLiteral("La posicion de la Fila excede el alto de la QSL");
    // A refused box keeps the focus, so a refused case must be followed by another one for the
    // same box until a text is accepted. Going straight to a different box would run the check of
    // the refused text again and add a box that the counts do not expect.
    const struct {
        QLineEdit* caja;
        const char* tecleado;
        // The accepted text can differ from the typed one: "8.5" becomes "8,5" and "no" becomes
        // "NO". Refused cases leave this empty because their text is not compared.
        const char* queda;  // the text after leaving, when accepted
        // Empty or unreadable numbers, such as "abc" as a width, and an empty print flag give just
        // a beep. Readable values outside the limits give a message box with a title.
        QString mensaje;    // empty: accepted; "beep": only a beep
        const char* titulo;
    } casos[] = {
        {ventana->Col(2), "8.5", "8,5", {}, ""},
        {ventana->Col(2), "8,5", "8,5", {}, ""},
        {ventana->Alto, "7,5", "7,5", {}, ""},
        {ventana->Alto, "12,78", "12,78", {}, ""},
        {ventana->Alto, "12,79", "", kAlto, "Comprobar Alto"},
        {ventana->Alto, "7,49", "", kAlto, "Comprobar Alto"},
        {ventana->Alto, "10,5", "10,5", {}, ""},
        {ventana->Ancho, "16,93", "16,93", {}, ""},
        {ventana->Ancho, "16,94", "", kAncho, "Comprobar Ancho"},
        {ventana->Ancho, "14,85", "14,85", {}, ""},
        {ventana->Ancho, "abc", "", QStringLiteral("beep"), ""},
        {ventana->Ancho, "14,85", "14,85", {}, ""},
        {ventana->Col(2), "14,85", "14,85", {}, ""},  // on the right edge
        {ventana->Col(2), "-1", "", kCol, "Comprobar colunna"},
        {ventana->Col(2), "1", "1", {}, ""},
        {ventana->Fila(2), "12", "", kFila, "Comprobar fila"},  // over the height, under the width
        {ventana->Fila(2), "-0,5", "", kFila, "Comprobar fila"},
        {ventana->Fila(2), "", "", QStringLiteral("beep"), ""},
        {ventana->Fila(2), "2", "2", {}, ""},
        {ventana->TextFont(2), "5", "", QStringLiteral("Font excede los limites ( 6 a 60) "), "Comprobar Font"},
        {ventana->TextFont(2), "61", "", QStringLiteral("Font excede los limites ( 6 a 60) "), "Comprobar Font"},
        {ventana->TextFont(2), "60", "60", {}, ""},
        {ventana->Color(2), "16", "",
         QStringLiteral("El número de color excede los limites ( 0 a 15 )"), "Comprobar color"},
        {ventana->Color(2), "-1", "",
         QStringLiteral("El número de color excede los limites ( 0 a 15 ) "), "Comprobar color"},
        {ventana->Color(2), "", "", QStringLiteral("beep"), ""},
        {ventana->Color(2), "x", "", QStringLiteral("beep"), ""},
        {ventana->Color(2), "12", "12", {}, ""},
        {ventana->Imprimir(2), "n", "", QStringLiteral("Solo se admite 'SI' ó 'NO'"), "Comprobar Imprimir"},
        {ventana->Imprimir(2), "", "", QStringLiteral("beep"), ""},
        {ventana->Imprimir(2), "no", "NO", {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja->objectName().toStdString() + " " + c.tecleado);
        const qsizetype antes = guion.boxes().size();
        // The answer has to be queued before the keys are sent, because the box comes up and is
        // closed while Enter is being handled. A beep waits for nobody and gets no answer.
        if (!c.mensaje.isEmpty() && c.mensaje != QLatin1String("beep")) guion.answer(ui::Answer::Ok);
        Escribe(c.caja, QString::fromUtf8(c.tecleado));
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(guion.boxes().size(), antes);
            EXPECT_EQ(c.caja->text(), QString::fromUtf8(c.queda));
            EXPECT_NE(Foco(), c.caja);
            // The background follows the focus: palette entry 14 while the box has it, entry 15
            // once it has been left. A refused box must therefore still show 14, as checked in the
            // other branch.
            EXPECT_EQ(c.caja->palette().color(QPalette::Base), qsl::ColorPaleta(15));
        } else {
            // Exactly one new entry, asserted, because Ultima would otherwise compare a box that
            // belongs to an earlier case.
            ASSERT_EQ(guion.boxes().size(), antes + 1);
            if (c.mensaje == QLatin1String("beep")) {
                EXPECT_EQ(Ultima().kind, RecordedBox::Kind::Beep);
            } else {
                EXPECT_EQ(Ultima().text, c.mensaje);
                EXPECT_EQ(Ultima().title, QString::fromUtf8(c.titulo));
                EXPECT_EQ(Ultima().icon, ui::Icon::Critical);
            }
            EXPECT_EQ(Foco(), c.caja);
            EXPECT_EQ(c.caja->palette().color(QPalette::Base), qsl::ColorPaleta(14));
        }
    }
    // A valid colour repaints its sample at once.
    EXPECT_EQ(ventana->VerColor(2)->palette().color(QPalette::Window), qsl::ColorPaleta(12));
    // A double click toggles the print flag.
    QTest::mouseDClick(ventana->Imprimir(2), Qt::LeftButton);
    // The last case of the table left "NO" here, so the first double click gives "SI" and the
    // second brings "NO" back.
    EXPECT_EQ(ventana->Imprimir(2)->text(), QStringLiteral("SI"));
    QTest::mouseDClick(ventana->Imprimir(2), Qt::LeftButton);
    EXPECT_EQ(ventana->Imprimir(2)->text(), QStringLiteral("NO"));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Enter walks a row from column to row, colour, font and print flag, then on to the column of the
// next row. The last row leads back to the first box, and the two card sizes form a small loop of
// their own.
TEST_F(QslUsuario, IntroRecorreLasCajasYVuelveAlPrincipio) {
    ASSERT_NE(Abre(), nullptr);
    ventana->Modificar->click();
    const QList<QLineEdit*> ciclo{ventana->Col(0),      ventana->Fila(0),    ventana->Color(0),
                                  ventana->TextFont(0), ventana->Imprimir(0), ventana->Col(1)};
    // Stops one short of the end: the last box is where the walk must arrive, and it gets no Enter
    // of its own.
    for (int i = 0; i + 1 < ciclo.size(); ++i) {
        ASSERT_EQ(Foco(), ciclo[i]) << i;
        QTest::keyClick(ciclo[i], Qt::Key_Return);
    }
    EXPECT_EQ(Foco(), ciclo.last());
    ventana->Imprimir(17)->setFocus();
    QTest::keyClick(ventana->Imprimir(17), Qt::Key_Return);
    EXPECT_EQ(Foco(), ventana->Col(0));
    ventana->Alto->setFocus();
    QTest::keyClick(ventana->Alto, Qt::Key_Return);
    EXPECT_EQ(Foco(), ventana->Ancho);
    QTest::keyClick(ventana->Ancho, Qt::Key_Return);
    EXPECT_EQ(Foco(), ventana->Alto);
    // Walking with Enter also leaves each box and so runs its check; the stored layout has to pass
    // them without a box or a beep.
    EXPECT_TRUE(guion.boxes().isEmpty());
}

// Each box is checked against the card size at the moment it is left, so shrinking the card
// afterwards can strand a position that was accepted before. Aceptar checks the positions again
// and stores nothing when one fails. The test then goes through Cancelar and a successful save in
// the same window.
TEST_F(QslUsuario, AceptarCompruebaLasPosicionesYGuardaEnTwips) {
    ASSERT_NE(Abre(), nullptr);
    // Name, column and row of the whole table joined into one string, compared again after the two
    // refusals to show that no position was written.
    const QString volcado = libro->scalar(QStringLiteral("SELECT group_concat(Campo || Col || Fila, ';') FROM QslUser"))
                                .toString();
    ventana->Modificar->click();
    // A column inside the card, then the card made narrower: caught by Aceptar only.
    Escribe(ventana->Col(3), QStringLiteral("12"));
    // Column 12 was accepted with the card at 14,85; with the width now at 10 it lies outside. The
    // column box has already been left, so its own check does not run again.
    Escribe(ventana->Ancho, QStringLiteral("10"));
    EXPECT_TRUE(guion.boxes().isEmpty());
    guion.answer(ui::Answer::Ok);
    ventana->Aceptar->click();
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(Ultima().text, QStringLiteral("La posicion de la columna excede el ancho de la QSL"));
    EXPECT_EQ(Ultima().title, QStringLiteral("Comprobar colunna"));
    EXPECT_EQ(Foco(), ventana->Col(3));
    EXPECT_TRUE(ventana->Aceptar->isEnabled());
    // A row under a card made lower: the row's first box gets the focus.
    Escribe(ventana->Col(3), QStringLiteral("2"));
    // Column 3 was put back to 2 first, so Aceptar gets past the columns and reaches the rows. Row
    // 9 is fine under a height of 10,5 and wrong once the height is 8.
    Escribe(ventana->Fila(5), QStringLiteral("9"));
    Escribe(ventana->Alto, QStringLiteral("8"));
    guion.answer(ui::Answer::Ok);
    ventana->Aceptar->click();
    ASSERT_EQ(guion.boxes().size(), 2);
    // Aceptar words this differently from the check on leaving a row box: "Alto" and the "Fila" of
    // the title have capitals here. The two texts are not interchangeable in comparisons.
    EXPECT_EQ(Ultima().text, QStringLiteral("La posicion de la Fila excede el Alto de la QSL"));
    EXPECT_EQ(Ultima().title, QStringLiteral("Comprobar Fila"));
    EXPECT_EQ(Foco(), ventana->Col(5));
    // Nothing was written.
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT group_concat(Campo || Col || Fila, ';') FROM QslUser")).toString(),
              volcado);

    // Cancelar: the stored layout again, in view mode.
    ventana->Cancelar->click();
    // The typed 2 is gone and the stored 3,00 is back, although the box had accepted the 2.
    EXPECT_EQ(ventana->Col(3)->text(), QStringLiteral("3,00"));
    EXPECT_EQ(ventana->Alto->text(), QStringLiteral("10,50"));
    EXPECT_EQ(ventana->Ancho->text(), QStringLiteral("14,85"));
    EXPECT_TRUE(ventana->Modificar->isEnabled());
    EXPECT_TRUE(ventana->Col(3)->isReadOnly());
    EXPECT_EQ(Foco(), ventana->Modificar);

    // Saved untouched: every position rounded to the two decimals shown.
    ventana->Modificar->click();
    Escribe(ventana->Color(0), QStringLiteral("9"));
    Escribe(ventana->Imprimir(1), QStringLiteral("no"));
    ventana->Aceptar->click();
    // Still the two boxes of the refusals above: a successful save shows no message.
    EXPECT_EQ(guion.boxes().size(), 2);
    EXPECT_TRUE(ventana->Modificar->isEnabled());
    EXPECT_FALSE(ventana->Aceptar->isEnabled());
    EXPECT_EQ(Foco(), ventana->Modificar);
    auto nota = libro->openRecordset(QStringLiteral("SELECT * FROM QslUser WHERE Campo = 'Nota'"),
                                     db::RecordsetType::Snapshot);
    ASSERT_FALSE(nota->eof());
    // The value saved is the one shown, converted back: 8,76 × 567 = 4966.92. Digits beyond the
    // two decimals on screen do not survive a save.
    EXPECT_NEAR(nota->value(QStringLiteral("Col")).toDouble(), 4966.92, 0.01);
    EXPECT_NEAR(nota->value(QStringLiteral("Fila")).toDouble(), 8.82 * 567, 0.01);
    EXPECT_NEAR(nota->value(QStringLiteral("Font")).toDouble(), 10.0, 1e-6);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT Color FROM QslUser WHERE Campo = 'Estacion Base'")).toInt(), 9);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT Imprimir FROM QslUser WHERE Campo = 'Pais'")),
              QStringLiteral("NO"));
    EXPECT_NEAR(libro->scalar(QStringLiteral("SELECT AltoQsl FROM Control")).toDouble(), 5953.5, 0.01);
    EXPECT_NEAR(libro->scalar(QStringLiteral("SELECT AnchoQsl FROM Control")).toDouble(), 8419.95, 0.01);
    // The save must neither lose a row nor add one, so the table still has its eighteen.
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM QslUser")).toInt(), 18);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Covers the small ends of the row range: with one row the Enter cycle closes on itself, and with
// none the row boxes are hidden while the card size stays editable. Rows are deleted before Abre
// because the window takes its layout from the table as it opens.
TEST_F(QslUsuario, UnaSolaFilaYUnaTablaVacia) {
    libro->execute(QStringLiteral("DELETE FROM QslUser WHERE Campo <> 'Nota'"));
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(ventana->UltimaFila(), 0);
    // An index past the last row gives null, not a hidden box.
    EXPECT_EQ(ventana->Col(1), nullptr);
    ventana->Modificar->click();
    ventana->Imprimir(0)->setFocus();
    QTest::keyClick(ventana->Imprimir(0), Qt::Key_Return);
    EXPECT_EQ(Foco(), ventana->Col(0));
    ventana->Cancelar->click();
    ventana->Salir->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));

    libro->execute(QStringLiteral("DELETE FROM QslUser"));
    // Queued before Abre, since the message about the empty table comes up while the window is
    // opening.
    guion.answer(ui::Answer::Ok);
    ASSERT_NE(Abre(), nullptr);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_TRUE(Ultima().text.contains(QStringLiteral("QslUser")));
    EXPECT_EQ(ventana->UltimaFila(), -1);
    // The first row's box exists even without data, so it can be asked for here; it is just not
    // visible.
    EXPECT_FALSE(ventana->Col(0)->isVisible());
    // The card size can still be changed and saved.
    ventana->Modificar->click();
    EXPECT_EQ(Foco(), ventana->Alto);
    Escribe(ventana->Alto, QStringLiteral("9"));
    ventana->Aceptar->click();
    EXPECT_NEAR(libro->scalar(QStringLiteral("SELECT AltoQsl FROM Control")).toDouble(), 9 * 567.0, 0.01);
    EXPECT_EQ(guion.unexpected(), 0);
}

// ---- the card printed to a PDF ----

struct Palabra {
    QString texto;
    // Points, with the origin at the top left of the page and y growing downwards, as pdftotext
    // reports them.
    double xMin, yMin, xMax, yMax;
};

// Has pdftotext write the page and its words with their boxes to standard output and picks both
// out with regular expressions. A run that fails to start or takes over 30 seconds gives an empty
// list and leaves `pagina` as it was; `pagina` may also be null. The size comes from the first
// page in the output, the words from all of it.
QVector<Palabra> Palabras(const QString& pdf, QSizeF* pagina) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const auto m = pag.match(html);
    if (m.hasMatch() && pagina) *pagina = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QRegularExpression palabra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QVector<Palabra> r;
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
        const auto w = it.next();
        // The word is the last group of the pattern but the first field of Palabra, hence the 5
        // before the 1.
        r.append({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                  w.captured(4).toDouble()});
    }
    return r;
}

TEST_F(QslUsuario, LaPruebaDeImpresionPoneCadaDatoEnSuSitio) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    // A hidden note, a flag in small letters, and a later row of "Modo" that wins.
    libro->execute(QStringLiteral("UPDATE QslUser SET Imprimir = 'NO' WHERE Campo = 'Nota'"));
    // The flag is matched with case: "si" does not count as "SI", so this item must be missing
    // from the page, just like the one set to "NO".
    libro->execute(QStringLiteral("UPDATE QslUser SET Imprimir = 'si' WHERE Campo = 'QslManager'"));
    // Two more rows for one item. "Modo" at 5000, 5000 must win over the template's row, while
    // "modo" at 100, 100, though it comes later, must not move the item, because names are matched
    // with case too.
    libro->execute(QStringLiteral("INSERT INTO QslUser (Campo, Col, Fila, Color, Font, Imprimir) "
                                  "VALUES ('Modo', 5000, 5000, 12, 20, 'SI'), ('modo', 100, 100, 0, 10, 'SI')"));
    libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
    libro->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Pais, Waz, Itu, Operador) "
                                  "VALUES ('EA4ZZZ', 'España', '14', '37', 'Ana')"));
    const QString pdf = carpeta.file(QStringLiteral("Prueba.pdf"));
    // Has to be set before the test print, which then writes to this file.
    report::setWindowPrintFile(pdf);
    ASSERT_NE(Abre(), nullptr);
    ventana->PruebaImprimir->click();
    EXPECT_TRUE(guion.boxes().isEmpty()) << guion.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QSizeF pagina;
    const QVector<Palabra> palabras = Palabras(pdf, &pagina);
    ASSERT_FALSE(palabras.isEmpty());
    // One page of the card's size (twips are twentieths of a point).
    EXPECT_NEAR(pagina.width(), 8419.95 / 20, 1.0);
    EXPECT_NEAR(pagina.height(), 5953.5 / 20, 1.0);
    // Gives the first word with exactly this text, or null. The pointer leads into `palabras`,
    // which stays unchanged to the end of the test.
    auto busca = [&](const QString& texto) -> const Palabra* {
        for (const Palabra& p : palabras)
            if (p.texto == texto) return &p;
        return nullptr;
    };
    const struct {
        const char* palabra;
        double col, fila;  // twips
    } impresos[] = {
        {"EA4ZZZ", 567, 793.8},  {"ESPAÑA", 567, 1474.2}, {"WAZ", 567, 1927.8},   {"ITU", 1701, 1927.8},
        {"IN80DK", 2835, 1927.8}, {"Ana", 4649.4, 567},   {"DD-MM-AA", 567, 3855.6}, {"HH:MM", 2041.2, 3855.6},
        {"SSB", 5000, 5000},
    };
    for (const auto& e : impresos) {
        SCOPED_TRACE(e.palabra);
        const Palabra* p = busca(QString::fromUtf8(e.palabra));
        ASSERT_NE(p, nullptr);
        // The column is the left edge of the text. For "EA4ZZZ" 567 twips are 28.35 points, with
        // 1.5 points allowed for the shape of the letters.
        EXPECT_NEAR(p->xMin, e.col / 20, 1.5);
        // The row is compared with the middle of the word's height, not with its top: 793.8 twips
        // put the centre of "EA4ZZZ" at 39.69 points.
        EXPECT_NEAR((p->yMin + p->yMax) / 2, e.fila / 20, 2.0);
    }
    for (const char* oculto : {"Nota", "QSLMANAGER"}) EXPECT_EQ(busca(QLatin1String(oculto)), nullptr) << oculto;
}

TEST_F(QslUsuario, LaVistaPreviaTerminaConDobleClicSobreLaTarjeta) {
    ASSERT_NE(Abre(), nullptr);
    guion.answer(ui::Answer::Ok);
    bool vista = false;
    // Registered before the click, because the preview is over by the time the click returns. What
    // is seen inside is carried out in `vista`.
    test::AlAbrirse<qsl::FImpQsl>([&](qsl::FImpQsl& t) {
        EXPECT_EQ(&t, &qsl::TarjetaUsuario());
        vista = t.isVisible();
        // On an item it stays; on the card it ends.
        QTest::mouseDClick(t.Pais, Qt::LeftButton);
        if (!t.isVisible()) return;
        // Three pixels in from the bottom right corner, so that the click lands on the card itself
        // and not on one of its items.
        QTest::mouseDClick(&t, Qt::LeftButton, {}, QPoint(t.width() - 3, t.height() - 3));
    });
    ventana->Visualizar->click();
    EXPECT_TRUE(vista);
    EXPECT_FALSE(qsl::TarjetaUsuario().isVisible());
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(Ultima().text, QStringLiteral("Para finalizar la visualización haga DOBLE CLICK sobre la QSL"));
    EXPECT_EQ(Ultima().title, QStringLiteral("INFORMACION"));
    EXPECT_EQ(Ultima().icon, ui::Icon::Information);
    // The card is as wide as the stored 8419.95 twips at its own resolution, rounded to the
    // nearest pixel and not cut off.
    EXPECT_EQ(qsl::TarjetaUsuario().width(), int(std::lround(qsl::PixelesDeTwips(8419.95, &qsl::TarjetaUsuario()))));
}

}  // namespace prueba_fqsluser
