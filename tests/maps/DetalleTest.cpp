// The detail map window on the sheets the build draws, through its widgets:
// the view's arithmetic, the frames, the pointer, the neighbours and
// printing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "support/Rotulos.h"
#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "maps/Detalle.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::maps;

namespace {

// Madrid's subsquare, the station of most cases: its centre.
const float kMadridLg = -13350, kMadridLt = 145575;

// Opens the real window on a private copy of the map database and works it with synthetic mouse
// events. Most expected numbers rest on one geometry: a sheet of 1800 x 900 pixels, a view of 803
// x 554, and 4 arc seconds to the pixel. The view can therefore start no further than 1800 - 803 =
// 997 across and 900 - 554 = 346 down. Coordinates are arc seconds, negative to the west and
// south.
class DetalleTest : public ::testing::Test {
protected:
    test::TempFolder carpeta{true};
    // The window deletes itself on closing, and QPointer then turns null. The tests use that both
    // to wait for the end and to avoid a dangling pointer.
    QPointer<Detalle> v;
    int cerrada = 0;
    ui::BoxScript script;

    // The copy keeps the tests off the built database. A fatal failure here stops GoogleTest from
    // running the test body.
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QDir(test::binDir()).filePath(QStringLiteral("Plantillas/GeoMapas.Mdb")),
                                carpeta.file(QStringLiteral("GeoMapas.Mdb"))));
    }
    // Deletion on close is deferred to the event loop, so the loop has to run until the pointer is
    // null. The print file is a setting outside the fixture and is cleared so that it doesn't
    // reach the next test.
    void TearDown() override {
        if (v) v->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 5000));
        report::setWindowPrintFile({});
    }
    // Opens sheet `hoja` on the point, the view at its designed size.
    Detalle* Abre(const char* hoja, float lon, float lat, const char* estacion = "EA4XX") {
        DetallePedido d{QString::fromLatin1(hoja), lon, lat, QString::fromLatin1(estacion),
                        carpeta.file(QStringLiteral("GeoMapas.Mdb"))};
        // Nothing else owns the window: it lives until it is closed, and the callback counts the
        // closings.
        v = new Detalle(d, [this] { ++cerrada; });
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->Picture1->resize(803, 554);
        v->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull() || v->Picture1->AnchoHoja() > 0; }, 5000));
        if (v) EXPECT_EQ(bv::test::MarcoFueraDePantalla(v.data()), "");
        return v;
    }
    // Sends the event straight to the view, so points far outside it, such as -3000, arrive
    // unchanged. `boton` is the button that caused the event and `botones` those still held after
    // it.
    void Raton(QEvent::Type tipo, QPoint p, Qt::MouseButton boton, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, QPointF(p), v->Picture1->mapToGlobal(QPointF(p)), boton, botones, Qt::NoModifier);
        QApplication::sendEvent(v->Picture1, &e);
    }
    void Pulsa(QPoint p, Qt::MouseButton b = Qt::LeftButton) { Raton(QEvent::MouseButtonPress, p, b, b); }
    // A move has no causing button; a drag is told only by the held ones, so pass the button here
    // while dragging.
    void Mueve(QPoint p, Qt::MouseButtons b = Qt::NoButton) { Raton(QEvent::MouseMove, p, Qt::NoButton, b); }
    // By the time of a release the button is no longer held, hence the empty set.
    void Suelta(QPoint p, Qt::MouseButton b = Qt::LeftButton) { Raton(QEvent::MouseButtonRelease, p, b, {}); }
    QPoint Clip() const { return {v->Picture1->ClipX, v->Picture1->ClipY}; }
};

}  // namespace

TEST(EsquinaLocator, EsLaEsquinaNoroesteDelSubcuadro) {
    struct Caso {
        const char* locator;
        float lon, lat;
    };
    for (const Caso& c : {Caso{"IN80DK", -13500, 145650}, Caso{"AA00AA", -648000, -323850},
                          Caso{"RR99XX", 647700, 324000}, Caso{"JN11AA", 7200, 147750}}) {
        float lon = 0, lat = 0;
        ConvierteLocatorEnEsquina(QString::fromLatin1(c.locator), lon, lat);
        EXPECT_FLOAT_EQ(lon, c.lon) << c.locator;
        EXPECT_FLOAT_EQ(lat, c.lat) << c.locator;
        // The corner's subsquare is the locator's own.
        QString dentro;
        // The corner itself lies on the border with other subsquares. One second east and one
        // south is inside the right one.
        geo::ConvierteCoordenadasEnLocator(dentro, lon + 1, lat - 1);
        EXPECT_EQ(dentro, QString::fromLatin1(c.locator));
    }
}

// The sign chooses the letter and the flag tells longitude from latitude. The first value is 13325
// seconds: 3 degrees leave 2525, 42 minutes leave 5.
TEST(TextoPuntero, GradosMinutosYSegundosSinRelleno) {
    EXPECT_EQ(TextoCoordenada(-(3 * 3600 + 42 * 60 + 5), true), "3º 42' 5'' O");
    EXPECT_EQ(TextoCoordenada(40 * 3600 + 25 * 60, false), "40º 25' 0'' N");
    EXPECT_EQ(TextoCoordenada(-3600, false), "1º 0' 0'' S");
}

TEST_F(DetalleTest, LaEstacionEnSuSubcuadroConLocatorEIndicativo) {
    Abre("IN80", kMadridLg, kMadridLt);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Mapa de Detalle");
    EXPECT_FALSE(v->LabelCarga->isVisible());
    EXPECT_FLOAT_EQ(v->Oeste(), -14400);
    EXPECT_FLOAT_EQ(v->Norte(), 147600);
    // At a quarter pixel per second the station is at 1050 / 4 = 262.5 across and 2025 / 4 =
    // 506.25 down. Centring needs -139 across, which stops at 0, and 506.25 - 277 = 229 down.
    EXPECT_FLOAT_EQ(v->EscalaX(), 0.25f);
    // Near the sheet's west edge the view stops at it.
    EXPECT_EQ(Clip(), QPoint(0, 229));
    EXPECT_EQ(v->Picture1->ClipWidth, 803);
    EXPECT_EQ(v->Picture1->ClipHeight, 554);
    EXPECT_TRUE(v->Shape1->isVisible());
    // The subsquare's corner is 900 seconds east and 1950 south of the sheet's, so 225 and 487.5 -
    // 229 = 258.5. Its size is 300 x 150 seconds, or 75 x 37.5 pixels. The expected 258 and 38
    // both fit rounding halves to the even number.
    EXPECT_EQ(v->Shape1->pos(), QPoint(225, 258));
    EXPECT_EQ(v->Shape1->size(), QSize(75, 38));
    EXPECT_EQ(v->LabelQraLocatorB->text(), "IN80DK");
    EXPECT_EQ(v->LabelEstacion->text(), "EA4XX");
    EXPECT_TRUE(v->LabelEstacion->isVisible());
    EXPECT_GT(v->LabelEstacion->y(), v->LabelQraLocatorB->y());
    EXPECT_FALSE(v->Shape2->isVisible());
    // The flags of the sheet: IN80 has neighbours on all four sides.
    for (QPushButton* b : {v->Superior, v->Inferior, v->Derecha, v->Izquierda})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The view shows the sheet's pixels unscaled from the clip origin.
    const QImage vista = v->Picture1->Vista();
    EXPECT_EQ(vista.pixel(10, 10), v->Picture1->Imagen().pixel(10, 229 + 10));
    EXPECT_EQ(script.boxes().size(), 0);
}

// Centring on the middle of the sheet gives 900 - 401.5 = 498 and 450 - 277 = 173. The sides are
// not alike: a point left of the sheet stops only the horizontal origin at 0, while one to its
// right sends both to 0.
TEST_F(DetalleTest, ElCentradoYElDesplazamientoSeParanEnLosBordes) {
    Abre("IN80", kMadridLg, kMadridLt);
    ASSERT_TRUE(v);
    struct Caso {
        qint32 lon, lat;
        QPoint clip;
    };
    for (const Caso& c : {Caso{-10800, 145800, {498, 173}},  // the middle of the sheet
                          Caso{-7300, 144100, {997, 346}},   // near its south-east corner
                          Caso{-7000, 143900, {0, 0}},       // beyond it: the top-left corner
                          Caso{-7000, 145800, {0, 0}},       // right of it
                          Caso{-15000, 148000, {0, 0}},      // left of and above it
                          Caso{-15000, 145800, {0, 173}}}) {
        v->CentraVistaEnPunto(c.lon, c.lat);
        EXPECT_EQ(Clip(), c.clip) << c.lon << " " << c.lat;
    }
    // The origin moves against the drag and is then held within 0 to 997 and 0 to 346. From 900, a
    // step of -200 asks for 1100 and gets 997.
    struct Paso {
        QPoint desde, d, hasta;
    };
    for (const Paso& p : {Paso{{500, 200}, {100, 50}, {400, 150}}, Paso{{50, 20}, {100, 50}, {0, 0}},
                          Paso{{900, 300}, {-200, -100}, {997, 346}}, Paso{{997, 346}, {0, 0}, {997, 346}}}) {
        v->Picture1->ClipX = p.desde.x();
        v->Picture1->ClipY = p.desde.y();
        v->DesplazaVista(p.d.x(), p.d.y());
        EXPECT_EQ(Clip(), p.hasta) << p.desde.x() << "," << p.desde.y();
        EXPECT_EQ(v->Picture1->ClipWidth, 803);
    }
    // A partial rectangle at the sheet's end.
    v->Picture1->ClipX = 1500;
    v->MuestraVista();
    // Only 1800 - 1500 = 300 pixels of the sheet are left from there, so the clip is narrower than
    // the view.
    EXPECT_EQ(v->Picture1->ClipWidth, 300);
}

// Each case puts a subsquare frame, 75 pixels wide and about 38 high, across a different edge of
// the view. With the origin at 30 down and the point at 2, the sheet row is 32, inside the first
// subsquare, so the frame starts at -30.
TEST_F(DetalleTest, LosRotulosCambianDeLadoEnLosBordesDeLaVista) {
    Abre("IN80", kMadridLg, kMadridLt, "");
    ASSERT_TRUE(v);
    QLabel* r = v->LabelQraLocatorC;
    enum Lado { Dentro, Arriba, Abajo, Derecha, Izquierda };
    struct Caso {
        QPoint clip, punto;
        Lado lado;
    };
    for (const Caso& c : {Caso{{0, 0}, {400, 310}, Dentro}, Caso{{0, 30}, {400, 2}, Arriba},
                          Caso{{0, 0}, {400, 550}, Abajo}, Caso{{0, 0}, {800, 310}, Derecha},
                          Caso{{30, 0}, {2, 310}, Izquierda}}) {
        v->Picture1->ClipX = c.clip.x();
        v->Picture1->ClipY = c.clip.y();
        v->MarcaCuadriculaPunto(c.punto.x(), c.punto.y(), v->Shape2, r);
        const QRect f = v->Shape2->geometry();
        EXPECT_TRUE(f.contains(c.punto)) << c.lado;
        const int centrado = f.left() + (f.width() - r->width()) / 2;
        switch (c.lado) {
            case Dentro:
                EXPECT_EQ(r->pos(), QPoint(centrado, f.top() + 25));
                break;
            case Arriba:
                EXPECT_EQ(f.top(), -30);
                EXPECT_EQ(r->pos(), QPoint(centrado, f.top() + f.height()));
                break;
            case Abajo:
                EXPECT_EQ(r->pos(), QPoint(centrado, f.top() + 25 - f.height() + 35));
                break;
            case Derecha:
                EXPECT_EQ(r->pos(), QPoint(f.left() - r->width() - 10, f.top() + 25));
                break;
            case Izquierda:
                EXPECT_LT(f.left(), 0);
                // QRect::right() is the last column inside the rectangle, so one is added to reach
                // the edge before the gap of 10.
                EXPECT_EQ(r->pos(), QPoint(f.right() + 1 + 10, f.top() + 25));
                break;
        }
    }
    // A clicked point has no callsign to show.
    EXPECT_FALSE(v->LabelEstacion->isVisible());
}

TEST_F(DetalleTest, UnClicEnCualquierPuntoDeUnSubcuadroDaElMismoMarcoYLocator) {
    Abre("IN80", kMadridLg, kMadridLt);
    ASSERT_TRUE(v);
    // The station's subsquare in the view.
    const QRect estacion = v->Shape1->geometry();
    // One pixel in from the edges, because subsquare borders can fall on half pixels and a point
    // right on the frame could belong to the neighbour.
    QList<QPoint> puntos = {estacion.topLeft() + QPoint(1, 1), estacion.center(),
                            estacion.bottomRight() - QPoint(1, 1), {estacion.left() + 1, estacion.bottom() - 1}};
    for (const QPoint& p : puntos) {
        Pulsa(p);
        EXPECT_EQ(v->ModoBoton(), 1);
        EXPECT_TRUE(v->Shape2->isVisible());
        // The station's frame serves as the reference: a click anywhere in the subsquare must snap
        // to the same rectangle.
        EXPECT_EQ(v->Shape2->geometry(), estacion) << p.x() << "," << p.y();
        EXPECT_EQ(v->LabelQraLocatorC->text(), "IN80DK");
        Mueve(p, Qt::LeftButton);
        Suelta(p);
        EXPECT_FALSE(v->Shape2->isVisible());
        EXPECT_FALSE(v->LabelQraLocatorC->isVisible());
    }
    // The read-out follows the pointer once the left button was pressed.
    Mueve(estacion.center());
    EXPECT_TRUE(v->OrigenLg->text().endsWith(" O"));
    EXPECT_TRUE(v->OrigenLg->text().startsWith("3º 4")) << v->OrigenLg->text().toStdString();
    EXPECT_TRUE(v->OrigenLt->text().startsWith("40º 2")) << v->OrigenLt->text().toStdString();
    EXPECT_TRUE(v->OrigenLt->text().endsWith(" N"));
    // A pixel is 4'' across: 3º 42' 4'' W and 3º 42' 0'' W are pixels 269 and 270.
    ASSERT_EQ(v->Picture1->ClipX, 0);
    // With the origin at 0 a view pixel is a sheet pixel. Pixel 269 is -14400 + 269 x 4 = -13324,
    // which is 3º 42' 4''; the next one is -13320.
    Mueve({269, 300});
    EXPECT_EQ(v->OrigenLg->text(), "3º 42' 4'' O");
    Mueve({270, 300});
    EXPECT_EQ(v->OrigenLg->text(), "3º 42' 0'' O");
}

TEST_F(DetalleTest, ArrastrarSeParaEnLosBordesYLaEstacionSigueAlMapa) {
    Abre("IN80", kMadridLg, kMadridLt);
    ASSERT_TRUE(v);
    const QPoint antes = v->Shape1->pos();
    Pulsa({400, 300}, Qt::RightButton);
    EXPECT_EQ(v->ModoBoton(), 2);
    Mueve({300, 250}, Qt::RightButton);  // the map goes left and up
    // Dragging 100 left and 50 up adds the same to the origin: 0 + 100 and 229 + 50. The station's
    // frame moves with the map by the same amount the other way.
    EXPECT_EQ(Clip(), QPoint(100, 279));
    EXPECT_EQ(v->Shape1->pos(), antes - QPoint(100, 50));
    Mueve({2000, 2000}, Qt::RightButton);  // far beyond the top-left
    EXPECT_EQ(Clip(), QPoint(0, 0));
    EXPECT_EQ(v->Shape1->pos(), QPoint(225, 488));
    Mueve({-3000, -3000}, Qt::RightButton);  // far beyond the bottom-right
    EXPECT_EQ(Clip(), QPoint(1800 - 803, 900 - 554));
    Suelta({-3000, -3000}, Qt::RightButton);
    Mueve({100, 100});  // released: the view stays
    EXPECT_EQ(Clip(), QPoint(997, 346));
    // The read-out stays empty because the left button was never pressed in this test.
    EXPECT_EQ(v->OrigenLg->text(), "");
}

TEST_F(DetalleTest, LasHojasVecinas) {
    Abre("IN80", kMadridLg, kMadridLt);
    ASSERT_TRUE(v);
    // The sheet line at the middle of the view, 229 + 277 = 506, kept so that it can be compared
    // after the change of sheet.
    const int medio = v->Picture1->ClipY + 554 / 2;
    QTest::mouseClick(v->Derecha, Qt::LeftButton);
    EXPECT_EQ(v->MapaDetalle(), "IN90");
    EXPECT_FLOAT_EQ(v->Oeste(), -7200);
    // The view shows the new sheet's west edge on the same line.
    EXPECT_EQ(v->Picture1->ClipX, 0);
    EXPECT_NEAR(v->Picture1->ClipY + 554 / 2, medio, 1);
    // Longitudes run from -648000 to 648000, so no place has this one. The station's frame is
    // checked next to be out of view.
    EXPECT_EQ(v->MarcaLongitud(), 700000);
    EXPECT_FALSE(v->Picture1->rect().intersects(v->Shape1->geometry()));
    // The pointer's frame and read-out still work.
    Pulsa({100, 100});
    EXPECT_TRUE(v->Shape2->isVisible());
    EXPECT_TRUE(v->LabelQraLocatorC->text().startsWith("IN9"));
    Mueve({100, 100}, Qt::LeftButton);
    EXPECT_TRUE(v->OrigenLg->text().startsWith("1º ")) << v->OrigenLg->text().toStdString();
    Suelta({100, 100});
    // Along the row to its last sheet, whose flag stops it.
    QTest::mouseClick(v->Derecha, Qt::LeftButton);
    // After IN90 the longitude digit starts again at 0 and the field letter moves on, so the next
    // sheet east is JN00.
    EXPECT_EQ(v->MapaDetalle(), "JN00");
    QTest::mouseClick(v->Derecha, Qt::LeftButton);
    EXPECT_EQ(v->MapaDetalle(), "JN10");
    EXPECT_FALSE(v->Derecha->isEnabled());
    EXPECT_EQ(script.boxes().size(), 0);
    // With no sheet beyond, the message and nothing else.
    v->Derecha->setEnabled(true);
    // The button was enabled by force, since a disabled one ignores clicks and the missing-sheet
    // path would not be reached. The origin is kept to show that the failed step leaves the view
    // alone.
    const QPoint clip = Clip();
    script.answer(ui::Answer::Ok);
    QTest::mouseClick(v->Derecha, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "Mapa de Detalle no disponible");
    EXPECT_EQ(script.boxes()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(v->MapaDetalle(), "JN10");
    EXPECT_EQ(Clip(), clip);
    // Up and down.
    QTest::mouseClick(v->Izquierda, Qt::LeftButton);
    EXPECT_EQ(v->MapaDetalle(), "JN00");
    QTest::mouseClick(v->Superior, Qt::LeftButton);
    EXPECT_EQ(v->MapaDetalle(), "JN01");
    // Going up lands on the new sheet's bottom edge, and going down on its top edge, so the view
    // stays beside the border just crossed.
    EXPECT_EQ(v->Picture1->ClipY, 900 - 554);
    QTest::mouseClick(v->Inferior, Qt::LeftButton);
    EXPECT_EQ(v->MapaDetalle(), "JN00");
    EXPECT_EQ(v->Picture1->ClipY, 0);
}

TEST_F(DetalleTest, ImprimeUnaPaginaA4Apaisada) {
    const QString pdf = carpeta.file(QStringLiteral("Detalle.pdf"));
    // Set before the button is pressed so that the page goes to a file in the test's folder;
    // TearDown clears it.
    report::setWindowPrintFile(pdf);
    Abre("IN80", kMadridLg, kMadridLt);
    ASSERT_TRUE(v);
    QTest::mouseClick(v->Imprimir, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf));
    // The page details can only be read with pdfinfo. Without it the test is skipped after having
    // checked that the file was produced.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no pdfinfo";
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString info = QString::fromLatin1(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    // A4 across: 842 x 595 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+841\\.[0-9]+ x 595\\.[0-9]+"))) ||
                info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595"))))
        << info.toStdString();
    EXPECT_EQ(script.boxes().size(), 0);
}

// Both failures must end alike: one message, the window gone and the closing callback called once.
// The blocked file comes second because the folder put in its place stays there.
TEST_F(DetalleTest, UnaHojaIlegibleAvisaYVuelve) {
    struct Caso {
        const char* hoja;
        bool rompeFichero;
    };
    for (const Caso& c : {Caso{"XX99", false}, Caso{"IN80", true}}) {
        if (c.rompeFichero) {
            // Mapa.bmp cannot be written where a folder stands.
            QFile::remove(carpeta.file(QStringLiteral("Mapa.bmp")));
            ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("Mapa.bmp")));
        }
        // Queued before opening, because the box appears while Abre is still waiting. That wait
        // then ends by the window's deletion instead of by a loaded sheet.
        script.answer(ui::Answer::Ok);
        const int antes = cerrada;
        Abre(c.hoja, kMadridLg, kMadridLt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 5000)) << c.hoja;
        EXPECT_EQ(cerrada, antes + 1);
        ASSERT_FALSE(script.boxes().isEmpty());
        EXPECT_EQ(script.boxes().last().text, "Mapa de Detalle no disponible");
    }
    EXPECT_EQ(script.unexpected(), 0);
}
