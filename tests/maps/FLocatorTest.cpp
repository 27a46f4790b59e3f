// The locator calculator through its widgets, with scripted boxes: the check
// chain of the coordinates task, the distance task with the display of both
// points, the keys, the focus colours and the help line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "maps/FLocator.h"
#include "geo/Locator.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace prueba_flocator {

using namespace bv;
using maps::FLocator;
using ui::RecordedBox;

// The gauge value is the bearing plus 90, brought back by 360 once it passes 360. A sum of exactly
// 360 stays: bearing 270 gives 360, and 271 gives 361, shown as 1. RumboAguja undoes the step, so
// bearing 360 goes in as 90 and comes out as 0.
TEST(BrujulaLocator, ElValorDelIndicadorMuestraElRumbo) {
    struct Caso {
        int rumbo, valor, aguja;
    };
    for (const Caso& c : {Caso{0, 90, 0}, Caso{90, 180, 90}, Caso{270, 360, 270}, Caso{271, 1, 271},
                          Caso{360, 90, 0}, Caso{359, 89, 359}}) {
        EXPECT_EQ(maps::ValorBrujula(c.rumbo), c.valor) << c.rumbo;
        // A new gauge for each case, so that a setValue with no effect cannot pass on the value
        // left by the case before.
        maps::IndicadorBrujula b;
        b.setValue(maps::ValorBrujula(c.rumbo));
        EXPECT_EQ(b.RumboAguja(), c.aguja) << c.rumbo;
    }
}

// The point comes in seconds of arc, with west and south negative, and leaves as whole parts plus
// a letter. -13350 is 3 x 3600 + 42 x 60 + 30 to the west, hence 3 42 30 O; 145575 is 40 x 3600 +
// 26 x 60 + 15, hence 40 26 15 N. Zero counts as east and north.
TEST(PuntoLocator, SeMuestraEnGradosMinutosYSegundosEnteros) {
    struct Caso {
        float lon, lat;
        const char* esperado;  // "g m s WE g m s NS"
    };
    // The fractions test the rounding of the seconds. 59.5 rounds to 60 and is carried into the
    // minutes, giving 0 1 0, while 60.5 leaves half a second that rounds down. The carry ends at
    // the minutes: 7199.6 is shown as 1 60 0, its degree unchanged.
    for (const Caso& c : {Caso{-13350, 145575, "3 42 30 O 40 26 15 N"}, Caso{0, 0, "0 0 0 E 0 0 0 N"},
                          Caso{648000, -324000, "180 0 0 E 90 0 0 S"}, Caso{3600.4f, -59.5f, "1 0 0 E 0 1 0 S"},
                          Caso{-7199.6f, 60.5f, "1 60 0 O 0 1 0 N"}}) {
        const maps::PuntoMostrado p = maps::MuestraPunto(c.lon, c.lat);
        // All eight parts are compared as one string, so a failure prints the whole point and not
        // a lone number.
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(p.gradosLg).arg(p.minutosLg).arg(p.segundosLg).arg(p.direccionWE)
                      .arg(p.gradosLt).arg(p.minutosLt).arg(p.segundosLt).arg(p.direccionNS),
                  QString::fromLatin1(c.esperado));
    }
}

// LeeNumero reports through its result whether the text is a number and hands the number back in
// its second argument. The sign is accepted here; the range is a matter for the window, which
// refuses "-1" as degrees.
TEST(NumeroLocator, AceptaComaOPuntoYRechazaLoQueNoEsNumero) {
    struct Caso {
        const char* texto;
        bool valido;
        double valor;
    };
    // The words nan and inf are in the list because QString's own conversion takes them as
    // numbers. "1,5." has one decimal mark too many, and "1 5" has a blank inside, unlike the
    // leading blank of " 7", which is accepted.
    for (const Caso& c : {Caso{"1,5", true, 1.5}, Caso{"1.5", true, 1.5}, Caso{" 7", true, 7}, Caso{"60", true, 60},
                          Caso{"-3", true, -3}, Caso{"", false, 0}, Caso{"  ", false, 0}, Caso{"W", false, 0},
                          Caso{"nan", false, 0}, Caso{"inf", false, 0}, Caso{"1,5.", false, 0},
                          Caso{"1 5", false, 0}}) {
        double v = 0;
        EXPECT_EQ(maps::LeeNumero(QString::fromLatin1(c.texto), v), c.valido) << c.texto;
        // The value is compared for accepted texts alone; what a refused text leaves in v is not
        // laid down here.
        if (c.valido) EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
    }
}

// The compass takes the program folder's picture when there is one, and
// keeps the needle over it.
TEST(BrujulaLocator, TomaElDibujoDeLaCarpetaDelPrograma) {
    for (bool conDibujo : {false, true}) {
        // A new folder on each pass keeps the picture of one pass out of the other. It has to
        // exist, with the picture saved in it, before the window is built, since the pixmap is
        // checked straight after construction.
        test::TempFolder carpeta(true);
        QImage rosa(120, 120, QImage::Format_RGB32);
        rosa.fill(Qt::green);
        if (conDibujo) ASSERT_TRUE(rosa.save(carpeta.file(QStringLiteral("Brujula.Bmp")), "BMP"));
        FLocator ventana;
        EXPECT_EQ(ventana.Brujula->pixmap().isNull(), !conDibujo);
        // The needle is drawn over the picture as over the rose of its own.
        maps::IndicadorBrujula b;
        // This gauge is handed the picture directly, so the drawing is tested apart from the
        // search in the folder.
        if (conDibujo) b.setPixmap(QPixmap::fromImage(rosa));
        b.resize(140, 140);
        b.setValue(maps::ValorBrujula(90));
        const QImage dibujo = b.grab().toImage();
        // Bearing 90 points the needle to the right. The centre of a 140 x 140 widget is (70, 70),
        // so a pixel 40 to its right lies on the needle and must have its dark blue, with or
        // without a picture beneath.
        EXPECT_EQ(QColor(dibujo.pixel(70 + 40, 70)), QColor(0, 0, 160)) << conDibujo;
        // The point (12, 20) is well away from the needle and within the reach of the 120 pixel
        // picture, so it is green exactly when the picture was given.
        EXPECT_EQ(QColor(dibujo.pixel(12, 20)) == QColor(Qt::green), conDibujo);
    }
}

// Opens a calculator for each test and closes it afterwards. The script stands in for message
// boxes and beeps, recording them in order; the answer to a box must be queued before the click
// that raises it.
class Calculadora : public ::testing::Test {
protected:
    void SetUp() override {
        ventana = new FLocator;
        // The window deletes itself on closing, so the fixture must not delete it. The QPointer
        // turns null at that moment, which is how the tests learn that it has gone.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->show();
        QApplication::setActiveWindow(ventana);
        // QApplication::focusWidget() gives null while no window of the program is active, so the
        // caret checks depend on this wait. If it fails, the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
    }
    void TearDown() override {
        // A test may already have closed the window through Salir; the pointer is then null and
        // there is nothing left to close.
        if (ventana) ventana->close();
        // Deletion on close is deferred to the event loop, so the loop has to run until the
        // pointer clears, for five seconds at most.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
    }
    QWidget* foco() const { return QApplication::focusWidget(); }
    // The eight coordinate boxes of set `set`, in order.
    QList<QLineEdit*> coordenadas(int set) const {
        return {ventana->GradosLg(set), ventana->MinutosLg(set), ventana->SegundosLg(set),
                ventana->DireccionWE(set), ventana->GradosLt(set), ventana->MinutosLt(set),
                ventana->SegundosLt(set), ventana->DireccionNS(set)};
    }
    // Empty boxes still add their separator. A cleared set therefore reads as three blanks, O,
    // four blanks and N, because the two direction boxes go back to their default letters.
    QString set(int i) const {
        QStringList r;
        for (QLineEdit* e : coordenadas(i)) r << e->text();
        return r.join(QLatin1Char(' '));
    }
    // Fills the first set through setText, which passes by the key handling and the read-only
    // state. The list must hold at least eight values, as the loop does not look at its length.
    void rellena(const QStringList& valores) {
        const auto cajas = coordenadas(0);
        for (int i = 0; i < 8; ++i) cajas[i]->setText(valores[i]);
    }
    // Counts from the start of the test, not from the last action, so callers either take the
    // difference between two readings or expect a running total.
    int pitidos() const {
        int n = 0;
        for (const RecordedBox& b : script.boxes()) n += b.kind == RecordedBox::Kind::Beep;
        return n;
    }
    // Leaves the beeps out, so a refusal that only beeps does not pass for a message.
    QList<RecordedBox> mensajes() const {
        QList<RecordedBox> r;
        for (const RecordedBox& b : script.boxes())
            if (b.kind == RecordedBox::Kind::Message) r << b;
        return r;
    }
    // The coordinates task run on `valores`.
    void calculaLocator(const QStringList& valores) {
        QTest::mouseClick(ventana->Calcular, Qt::LeftButton);
        rellena(valores);
        QTest::mouseClick(ventana->Aceptar, Qt::LeftButton);
    }

    ui::BoxScript script;
    QPointer<FLocator> ventana;
};

TEST_F(Calculadora, AbreEnReposoConLasCajasBloqueadas) {
    EXPECT_EQ(ventana->objectName(), "FLocator");
    EXPECT_EQ(foco(), ventana->Calcular);
    EXPECT_TRUE(ventana->Calcular->isEnabled());
    EXPECT_TRUE(ventana->Distancia->isEnabled());
    EXPECT_TRUE(ventana->Salir->isEnabled());
    EXPECT_FALSE(ventana->Aceptar->isEnabled());
    EXPECT_FALSE(ventana->Cancelar->isEnabled());
    EXPECT_EQ(set(0), "   O    N");
    EXPECT_EQ(set(1), "   O    N");
    EXPECT_EQ(ventana->LocatorDesde->title().trimmed(), "");
    // The window opens with these boxes read-only; a task has to be started before they can be
    // edited.
    QList<QLineEdit*> bloqueadas = coordenadas(0);
    bloqueadas << ventana->QraLocator(0) << ventana->QraLocator(1);
    for (QLineEdit* e : bloqueadas) {
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        // A locked box takes no caret from the mouse.
        QTest::mouseClick(e, Qt::LeftButton);
        EXPECT_NE(foco(), e) << e->objectName().toStdString();
    }
    // The widths follow the longest entry: three digits for a longitude up to 180, two for
    // seconds, one direction letter and six characters for a full locator.
    EXPECT_EQ(ventana->GradosLg(0)->maxLength(), 3);
    EXPECT_EQ(ventana->SegundosLt(1)->maxLength(), 2);
    EXPECT_EQ(ventana->DireccionNS(0)->maxLength(), 1);
    EXPECT_EQ(ventana->QraLocator(1)->maxLength(), 6);
}

// Each row is refused at one box, where the caret must land. A box that is wrong by itself beeps
// without a message; a total past the limit or a wrong letter also brings a message.
TEST_F(Calculadora, LasComprobacionesDeLasCoordenadas) {
    struct Caso {
        QStringList valores;
        const char* caja;     // where the caret goes; "" when the locator is computed
        const char* mensaje;  // the box shown, or "" for none
        const char* titulo;
        int pitidos;
    };
    // The totals are checked besides the single boxes. In 180 0 1 each box is within its range,
    // but the sum is 648001 seconds, one over 180 degrees. A 60 is still accepted in minutes and
    // seconds, while 61 is not, so 179 60 60 gets as far as the total and fails there with 648060.
    const Caso casos[] = {
        {{"180", "0", "1", "E", "0", "0", "0", "N"}, "GradosLg(0)", "Rebasados los 180 Grados de Longitud",
         "VERIFICAR GRADOS + MINUTOS", 1},
        {{"179", "60", "60", "E", "0", "0", "0", "N"}, "GradosLg(0)", "Rebasados los 180 Grados de Longitud",
         "VERIFICAR GRADOS + MINUTOS", 1},
        {{"181", "0", "0", "E", "0", "0", "0", "N"}, "GradosLg(0)", "", "", 1},
        {{"-1", "0", "0", "E", "0", "0", "0", "N"}, "GradosLg(0)", "", "", 1},
        {{"10", "", "0", "E", "0", "0", "0", "N"}, "MinutosLg(0)", "", "", 1},
        {{"10", "0", "61", "E", "0", "0", "0", "N"}, "SegundosLg(0)", "", "", 1},
        {{"10", "0", "0", "W", "0", "0", "0", "N"}, "DireccionWE(0)", "Solo se Admiten los valores: O(este) ó E(ste)",
         "VERIFICAR OESTE O ESTE", 2},
        {{"10", "0", "0", "E", "91", "0", "0", "N"}, "GradosLt(0)", "", "", 1},
        {{"10", "0", "0", "E", "", "0", "0", "N"}, "GradosLt(0)", "", "", 1},
        {{"10", "0", "0", "E", "0", "0", "x", "N"}, "SegundosLt(0)", "", "", 1},
        {{"10", "0", "0", "E", "90", "0", "1", "N"}, "GradosLt(0)", "Rebasados los 90 Grados de Latitud",
         "VERIFICAR GRADOS + MINUTOS", 1},
        {{"10", "0", "0", "E", "0", "0", "0", "Z"}, "DireccionNS(0)", "Solo se Admiten los valores: N(orte) ó S(ur)",
         "VERIFICAR NORTE O SUR", 1},
    };
    for (const Caso& c : casos) {
        const int antes = script.boxes().size();
        const int pitidosAntes = pitidos();
        const int mensajesAntes = mensajes().size();
        // An answer is queued just for the rows that raise a message. One too many would show up
        // as pending at the end, and one too few as unexpected.
        if (*c.mensaje) script.answer(ui::Answer::Ok);
        calculaLocator(c.valores);
        const QString donde = c.valores.join(QLatin1Char(' '));
        // Stops the test here, since the next line reads the name through this pointer.
        ASSERT_NE(foco(), nullptr) << donde.toStdString();
        EXPECT_EQ(foco()->objectName(), c.caja) << donde.toStdString();
        EXPECT_EQ(pitidos() - pitidosAntes, c.pitidos) << donde.toStdString();
        if (*c.mensaje) {
            ASSERT_EQ(mensajes().size(), mensajesAntes + 1) << donde.toStdString();
            EXPECT_EQ(mensajes().last().text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(mensajes().last().title, QString::fromUtf8(c.titulo));
            EXPECT_EQ(mensajes().last().icon, ui::Icon::Critical);
        } else {
            EXPECT_EQ(mensajes().size(), mensajesAntes) << donde.toStdString();
        }
        // Every row must leave some trace in the script: no refusal is silent.
        EXPECT_GT(script.boxes().size(), antes);
        // The task stays open and nothing is cleared.
        EXPECT_TRUE(ventana->Aceptar->isEnabled());
        EXPECT_TRUE(ventana->Cancelar->isEnabled());
        EXPECT_FALSE(ventana->Calcular->isEnabled());
        // The refused values stay as typed, so the user can correct one box without filling in the
        // rest again.
        EXPECT_EQ(set(0), donde);
        EXPECT_EQ(ventana->QraLocator(0)->text(), "");
        // Back to rest, because the next row begins with a click on Calcular, which is disabled
        // while this task is open.
        QTest::mouseClick(ventana->Cancelar, Qt::LeftButton);
    }
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(script.pending(), 0);
}

// A row names its locator, or gives in `igual` other coordinates that must lead to the same one,
// or does neither, and then just the first letter is checked.
TEST_F(Calculadora, ElLocatorDeUnasCoordenadas) {
    struct Caso {
        QStringList valores;
        const char* locator;  // or the locator of `igual`
        QStringList igual;
    };
    // IN80DK is reached on an edge: 25 minutes are 1500 seconds, and 1500 / 150 = 10 is where the
    // row K begins. Decimal degrees are allowed, 1,5 being 1 30 0, and 10 60 0 is the same point
    // as 11 0 0. Blanks around the seconds do no harm.
    const Caso casos[] = {
        {{"3", "42", "5", "O", "40", "25", "0", "N"}, "IN80DK", {}},
        {{"180", "0", "0", "E", "90", "0", "0", "N"}, nullptr, {}},
        {{"1,5", "0", "0", "E", "0", "0", "0", "N"}, nullptr, {"1", "30", "0", "E", "0", "0", "0", "N"}},
        {{"1.5", "0", "0", "E", "0", "0", "0", "N"}, nullptr, {"1", "30", "0", "E", "0", "0", "0", "N"}},
        {{"10", "60", "0", "O", "10", "60", "0", "S"}, nullptr, {"11", "0", "0", "O", "11", "0", "0", "S"}},
        {{"3", "42", " 5", "O", "40", "25", "0 ", "N"}, "IN80DK", {}},
    };
    // Marks placed in boxes that the coordinates task does not own; they must still be there after
    // all the runs.
    ventana->Rumbo->setText(QStringLiteral("123"));
    ventana->KmDistancia->setText(QStringLiteral("456"));
    ventana->GradosLg(1)->setText(QStringLiteral("7"));
    for (const Caso& c : casos) {
        const QString donde = c.valores.join(QLatin1Char(' '));
        QString esperado = c.locator ? QString::fromLatin1(c.locator) : QString();
        if (!c.igual.isEmpty()) {
            calculaLocator(c.igual);
            esperado = ventana->QraLocator(0)->text();
            // An empty result here would send the row to the check of the letter S below, so it
            // has to stop the test.
            ASSERT_EQ(esperado.size(), 6);
        }
        calculaLocator(c.valores);
        const QString locator = ventana->QraLocator(0)->text();
        // This branch is for 180 E 90 N. Counted from 180 W the longitude is 360 degrees, and 360
        // / 20 = 18 steps on from A give S, one letter past the usual last field R.
        if (esperado.isEmpty())
            EXPECT_TRUE(locator.startsWith(QLatin1String("S"))) << locator.toStdString();
        else
            EXPECT_EQ(locator, esperado) << donde.toStdString();
        EXPECT_EQ(mensajes().size(), 0) << donde.toStdString();
        EXPECT_EQ(foco(), ventana->Calcular);
        EXPECT_FALSE(ventana->Aceptar->isEnabled());
        EXPECT_FALSE(ventana->Cancelar->isEnabled());
        EXPECT_TRUE(ventana->Distancia->isEnabled());
        EXPECT_EQ(ventana->LocatorDesde->title().trimmed(), "");
        EXPECT_TRUE(ventana->GradosLg(0)->isReadOnly());
        // The state keeps the name of the task after it has ended well; Cancelar is what empties
        // it.
        EXPECT_EQ(ventana->EstadoEntrada, "LOCATOR");
    }
    EXPECT_EQ(ventana->Rumbo->text(), "123");
    EXPECT_EQ(ventana->KmDistancia->text(), "456");
    EXPECT_EQ(ventana->GradosLg(1)->text(), "7");
    EXPECT_EQ(pitidos(), 0);
}

// One window goes through four stages, each starting from what the last one left: a leg with a
// mistake corrected, the way back, a bad first locator and Cancelar. The beeps add up along the
// way.
TEST_F(Calculadora, DistanciaEntreDosLocators) {
    QTest::mouseClick(ventana->Distancia, Qt::LeftButton);
    EXPECT_EQ(ventana->EstadoEntrada, "DISTANCIA");
    EXPECT_EQ(ventana->LocatorDesde->title().trimmed(), "Desde LOCATOR");
    EXPECT_EQ(ventana->LocatorHasta->title().trimmed(), "Hasta LOCATOR");
    EXPECT_EQ(foco(), ventana->QraLocator(0));
    EXPECT_TRUE(ventana->GradosLg(0)->isReadOnly());
    // Typed in lower case, raised as it is typed.
    QTest::keyClicks(ventana->QraLocator(0), QStringLiteral("in80dk"));
    QTest::keyClick(ventana->QraLocator(0), Qt::Key_Return);
    EXPECT_EQ(foco(), ventana->QraLocator(1));
    // Three characters do not make a locator. The fourth is typed further on, after the refusal,
    // and completes JN11.
    QTest::keyClicks(ventana->QraLocator(1), QStringLiteral("jn1"));
    // An invalid second locator: the first point is shown, the caret waits.
    QTest::mouseClick(ventana->Aceptar, Qt::LeftButton);
    EXPECT_EQ(pitidos(), 1);
    EXPECT_EQ(foco(), ventana->QraLocator(1));
    // The point shown is the centre of the square. IN80DK begins at 3 45 0 west and 40 25 0 north
    // and measures 5 by 2.5 minutes, so half a square more gives 3 42 30 O and 40 26 15 N.
    EXPECT_EQ(set(0), "3 42 30 O 40 26 15 N");
    EXPECT_EQ(set(1), "   O    N");
    EXPECT_EQ(ventana->Rumbo->text(), "");
    EXPECT_TRUE(ventana->Aceptar->isEnabled());
    QTest::keyClicks(ventana->QraLocator(1), QStringLiteral("1"));
    QTest::mouseClick(ventana->Aceptar, Qt::LeftButton);
    EXPECT_EQ(ventana->QraLocator(1)->text(), "JN11");
    EXPECT_EQ(set(0), "3 42 30 O 40 26 15 N");
    // A locator of four characters is shown as if it ended in LL. From 2 E, 11 x 5 minutes plus 2
    // 30 give 57 30; from 41 N, 11 x 2.5 minutes plus 1 15 give 28 45.
    EXPECT_EQ(set(1), "2 57 30 E 41 28 45 N");
    float lonA, latA, lonB, latB, km, rumbo;
    ASSERT_TRUE(geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DK"), lonA, latA));
    ASSERT_TRUE(geo::ConvierteLocatorEnCoordenadas(QStringLiteral("JN11"), lonB, latB));
    geo::CalculaDistanciaRumbo(lonA, latA, lonB, latB, km, rumbo);
    const int r = ventana->Rumbo->text().toInt();
    // The box holds a whole number, the bearing rounded to the nearest degree, while the
    // kilometres below are cut and not rounded.
    EXPECT_NEAR(r, rumbo, 0.5);
    EXPECT_GT(r, 50);
    EXPECT_LT(r, 90);
    EXPECT_EQ(ventana->KmDistancia->text(), QString::number(int(km)));
    // Fixed limits, so that a mistake inside the geo functions, used both by the window and by
    // this test, does not go unnoticed.
    EXPECT_GT(km, 500);
    EXPECT_LT(km, 600);
    // No wrap is needed here: the bearing was found to be below 90, so the sum stays below 180.
    EXPECT_EQ(ventana->Brujula->Value(), r + 90);
    EXPECT_EQ(ventana->LocatorDesde->title().trimmed(), "");
    EXPECT_EQ(ventana->LocatorHasta->title().trimmed(), "");
    EXPECT_TRUE(ventana->QraLocator(0)->isReadOnly());
    EXPECT_EQ(foco(), ventana->Calcular);
    EXPECT_FALSE(ventana->Aceptar->isEnabled());

    // Back west: bearing above 270, the gauge past its zero.
    QTest::mouseClick(ventana->Distancia, Qt::LeftButton);
    ventana->QraLocator(0)->setText(QStringLiteral("JN11"));
    ventana->QraLocator(1)->setText(QStringLiteral("IN80DK"));
    QTest::mouseClick(ventana->Aceptar, Qt::LeftButton);
    const int vuelta = ventana->Rumbo->text().toInt();
    EXPECT_GT(vuelta, 230);
    EXPECT_LT(vuelta, 270);
    // The two limits above hold the bearing between 230 and 270, so the gauge reads bearing + 90:
    // 260 would give 350. The subtraction is for bearings over 270.
    EXPECT_EQ(ventana->Brujula->Value(), vuelta - 270 > 0 ? vuelta - 270 : vuelta + 90);
    EXPECT_EQ(ventana->Brujula->RumboAguja(), vuelta);

    // An invalid first locator: one beep, no message, nothing else changes.
    QTest::mouseClick(ventana->Distancia, Qt::LeftButton);
    ventana->QraLocator(0)->setText(QStringLiteral("IN80D"));
    QTest::mouseClick(ventana->Aceptar, Qt::LeftButton);
    EXPECT_EQ(foco(), ventana->QraLocator(0));
    // The first set still shows JN11 from the previous leg, as a refused first locator does not
    // reach the display.
    EXPECT_EQ(set(0), "2 57 30 E 41 28 45 N");
    // One beep from the incomplete JN1 and one from this IN80D.
    EXPECT_EQ(pitidos(), 2);
    EXPECT_EQ(mensajes().size(), 0);

    // Cancelar clears the boxes; the compass keeps its needle.
    const int aguja = ventana->Brujula->Value();
    QTest::mouseClick(ventana->Cancelar, Qt::LeftButton);
    EXPECT_EQ(ventana->EstadoEntrada, "");
    EXPECT_EQ(set(0), "   O    N");
    EXPECT_EQ(set(1), "   O    N");
    EXPECT_EQ(ventana->QraLocator(0)->text(), "");
    EXPECT_EQ(ventana->QraLocator(1)->text(), "");
    EXPECT_EQ(ventana->Rumbo->text(), "");
    EXPECT_EQ(ventana->KmDistancia->text(), "");
    EXPECT_EQ(ventana->LocatorDesde->title().trimmed(), "");
    EXPECT_EQ(ventana->Brujula->Value(), aguja);
    EXPECT_TRUE(ventana->QraLocator(0)->isReadOnly());
    EXPECT_FALSE(ventana->Aceptar->isEnabled());
    EXPECT_FALSE(ventana->Cancelar->isEnabled());
    EXPECT_EQ(foco(), ventana->Calcular);
    EXPECT_EQ(script.unexpected(), 0);
}

// Follows the caret with Enter, then the help line, which changes both with the focus and with the
// pointer.
TEST_F(Calculadora, TeclasColoresYLineaDeAyuda) {
    QTest::mouseClick(ventana->Calcular, Qt::LeftButton);
    EXPECT_EQ(ventana->LocatorDesde->title().trimmed(), "Calcula LOCATOR de :");
    EXPECT_EQ(foco(), ventana->GradosLg(0));
    EXPECT_EQ(ventana->MsgBoton->text(),
              " Introducir los Grados de la Longitud. No utilizar los signos '-' ó '+'");
    EXPECT_EQ(ventana->GradosLg(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Enter walks the first set and comes round; the boxes lose their blanks
    // but for the seconds.
    QTest::keyClicks(ventana->GradosLg(0), QStringLiteral(" 3 "));
    const auto cajas = coordenadas(0);
    // Eight presses visit all the boxes and the last one leads back to the first. The blanks are
    // typed at index 2, the seconds of the longitude, because that box keeps them.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(foco(), cajas[i]) << i;
        if (i == 2) QTest::keyClicks(cajas[i], QStringLiteral(" 5"));
        QTest::keyClick(cajas[i], Qt::Key_Return);
    }
    EXPECT_EQ(foco(), ventana->GradosLg(0));
    EXPECT_EQ(ventana->GradosLg(0)->text(), "3");
    EXPECT_EQ(ventana->SegundosLg(0)->text(), " 5");
    EXPECT_EQ(ventana->MinutosLg(0)->palette().color(QPalette::Base), QColor(255, 255, 255));
    // A lower-case letter becomes upper case.
    ventana->DireccionWE(0)->setFocus();
    // The box holds one character and already has its default O, so a letter typed without
    // clearing it would be refused.
    ventana->DireccionWE(0)->clear();
    QTest::keyClicks(ventana->DireccionWE(0), QStringLiteral("e"));
    EXPECT_EQ(ventana->DireccionWE(0)->text(), "E");
    EXPECT_EQ(ventana->MsgBoton->text(), " Introducir 'E' o 'O' .- ESTE u OESTE del Meridiano");
    // The second set leads back into the first.
    QTest::mouseClick(ventana->GradosLt(1), Qt::LeftButton);
    EXPECT_EQ(foco(), ventana->GradosLt(1));
    EXPECT_EQ(ventana->MsgBoton->text(),
              " Introducir los Grados de la Latitud. No utilizar los signos '-' ó '+'");
    QTest::keyClick(ventana->GradosLt(1), Qt::Key_Return);
    // Enter goes on to the next part of the latitude, but in the first set.
    EXPECT_EQ(foco(), ventana->MinutosLt(0));

    // The pointer's help.
    struct Caso {
        QWidget* control;
        const char* ayuda;
    };
    // Controls with a help text alternate with others that have none, so each empty text proves
    // that the previous help was removed.
    for (const Caso& c : {Caso{ventana->Calcular, " Pulsar para el cálculo del Locator "},
                          Caso{ventana->Aceptar, ""},
                          Caso{ventana->DireccionNS(0), " Introducir 'N' o 'S' .- NORTE o SUR del Ecuador"},
                          Caso{ventana->QraLocator(0), ""},
                          Caso{ventana->Distancia, " Pulsar para el cálculo de distancias entre 2 Locators "},
                          Caso{ventana->KmDistancia, ""},
                          Caso{ventana->SegundosLt(1),
                               " Introducir los Segundos de la Latitud. No utilizar los signos '-' ó '+'"},
                          Caso{ventana->Frame3D1, ""}}) {
        QEvent entra(QEvent::Enter);
        // The event is sent straight to the control, so the result does not depend on where the
        // real pointer is and the focus does not move.
        QApplication::sendEvent(c.control, &entra);
        EXPECT_EQ(ventana->MsgBoton->text(), QString::fromUtf8(c.ayuda)) << c.control->objectName().toStdString();
    }
}

TEST_F(Calculadora, SalirCierraLaVentana) {
    QTest::mouseClick(ventana->Salir, Qt::LeftButton);
    // The window deletes itself after closing; TearDown then finds the pointer null and does not
    // close it again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
}

}  // namespace prueba_flocator
