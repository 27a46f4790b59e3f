// The logbook window on the screen it is run on (the tests run on screens of
// 1366 x 768, 1280 x 1024 and 1600 x 1000): in every state it takes, every
// control shown lies whole in the window and on the screen, nothing scrolls
// and the window never grows past the height it opened with.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/libro/FLibroG.h"
#include "stations/Estaciones.h"
#include "support/Rotulos.h"
#include "support/TempFolder.h"

namespace prueba_pantalla_libro {

using namespace bv;

class PantallaLibro : public ::testing::Test {
protected:
    void SetUp() override {
        const QSize pantalla = QGuiApplication::primaryScreen()->size();
        // Run on the screens it is laid out for (see CMakeLists.txt), not on the default small one.
        if (pantalla.width() < 1280 || pantalla.height() < 768) GTEST_SKIP() << "a screen smaller than a laptop's";
        // A skip returns from SetUp here, so nothing below touches a logbook that is not ready.
        // TearDown still runs, with null pointers, and resetting those does nothing.
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        // These objects belong to the process, not to the window, so what an earlier test left in
        // them would decide the state this one opens in.
        qso::Qso() = {};
        qso::EntradaQso() = {};
        comun::VaciaLineasRecibidas();
        comun::ClienteDxArrancado() = false;
        files::setProgramsFolder(programas.path());  // no spot client there
        for (int i = 1; i <= 12; ++i)
            libro.libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, "
                                                "Indicativo, Banda, Modo, QsoVia, RsEnviado, RsRecibido, "
                                                "IndicativoPropio) VALUES (?, 'FIJA', ?, '10:00', ?, '14', 'CW', "
                                                "'N', '599', '599', 'EA4ZZZ')"),
                                 {i, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QStringLiteral("EA1A%1").arg(i)});
        // The rows above went in by SQL, past the window, so the counter of the last QSO has to be
        // brought level with them by hand.
        libro.libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = 12"));
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        // An empty recordset has no current row to edit, hence the look at eof first.
        if (!bandas->eof()) bandas->edit();
    }
    void TearDown() override {
        // The window goes first because it was given plain pointers to `registro` and `bandas`.
        // Both come from `libro`, a member that lives on until the fixture is destroyed.
        ventana.reset();
        bandas.reset();
        registro.reset();
        files::setProgramsFolder({});
    }
    qso::FLibroG& Abre() {
        qso::ContextoLibro c = test::ContextoLibroPrueba(libro, registro.get(), bandas.get(), &lon, &lat);
        c.LocatorEstacionBase = QStringLiteral("IN80DO");
        ventana = std::make_unique<qso::FLibroG>(std::move(c));
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }
    void Tecla(Qt::Key k) {
        // The focus can be nowhere or in another window; the key then goes to the logbook window
        // itself.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == ventana.get() ? foco : ventana.get(), k);
        QApplication::processEvents();
    }
    // Every control of the state on the screen, the window no taller than it opened.
    void TodoEnPantalla(const char* paso) {
        SCOPED_TRACE(paso);
        // Showing or hiding a panel posts layout work that can post more in turn. Events are
        // handled on both sides of a zero wait so that the final geometry is what gets measured.
        QApplication::processEvents();
        QTest::qWait(0);
        QApplication::processEvents();
        const QRect pantalla = ventana->screen()->availableGeometry();
        test::Captura(ventana.get(), QStringLiteral("libro-%1x%2-%3")
                                         .arg(pantalla.width())
                                         .arg(pantalla.height())
                                         .arg(QString::fromUtf8(paso).replace(u' ', u'-')));
        // Zero means not yet measured, so the first call sets the limit. If the window opens 700
        // high, a later 690 passes and 720 fails.
        if (alto == 0) alto = ventana->height();
        EXPECT_LE(ventana->height(), alto);
        const QStringList fuera = test::FueraDePantalla(ventana.get());
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join(QLatin1Char('\n')).toStdString();
    }

    test::LibroPrueba libro;
    test::TempFolder programas;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<qso::FLibroG> ventana;
    float lon = 700000.0f, lat = 700000.0f;
    int alto = 0;
};

// Builds a cluster line in fixed columns, counted from 0: frequency ending at 23, callsign from
// 25, comment from 39, time from 69. "14025.0" has seven characters and gets two blanks before it.
// Nothing is cut, so a field too long for its column would push the rest to the right.
QString Spot(const QString& khz, const QString& indicativo, const QString& comentario) {
    return QStringLiteral("DX de EA4ABC:").leftJustified(15, u' ') + khz.rightJustified(9, u' ') + u' ' +
           indicativo.leftJustified(12, u' ') + QStringLiteral("  ") + comentario.leftJustified(30, u' ') +
           QStringLiteral("1200Z");
}

TEST_F(PantallaLibro, TodoEnPantallaEnCadaEstadoDeLaVentana) {
    ui::BoxScript guion;
    // Added before the window opens, and to an emptied store, so this spot is the one expected at
    // row 0 of the list.
    comun::AnadeLineaRecibida(Spot(QStringLiteral("14025.0"), QStringLiteral("EA8AA"), QStringLiteral("cq cq")));
    qso::FLibroG& v = Abre();
    TodoEnPantalla("al abrir");

    // The spot list, a spot's QSO with its comment, and back.
    ASSERT_TRUE(v.ClusterON->isEnabled());
    v.ClusterON->click();
    ASSERT_TRUE(v.PanelCluster->isVisible());
    TodoEnPantalla("modo cluster");
    QListWidgetItem* spot = v.ListaCluster->item(0);
    ASSERT_NE(spot, nullptr);
    // A list takes its mouse clicks on the viewport, and visualItemRect gives the row in the
    // viewport's coordinates.
    QTest::mouseClick(v.ListaCluster->viewport(), Qt::LeftButton, {}, v.ListaCluster->visualItemRect(spot).center());
    v.Aceptar->click();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    ASSERT_TRUE(v.Cluster->ComentarioSpot->isVisible());
    TodoEnPantalla("qso de un spot");
    // Two steps back: Cancelar leaves the QSO and ClusterOFF leaves the spot list, so that F1
    // below starts from the ordinary window.
    v.Cancelar->click();
    v.ClusterOFF->click();
    TodoEnPantalla("tras el cluster");

    // A QSO by hand, then the list of the logbook.
    Tecla(Qt::Key_F1);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    TodoEnPantalla("alta");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("EA4BCD"));
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_F12);
    // The state becomes QSL once the QSO is saved. If a message box stopped the saving, its text
    // is printed with the failure.
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("QSL")) << guion.texts().join(u'|').toStdString();
    TodoEnPantalla("tras grabar");
    // F2 and F12 with no criterion typed between them list the whole logbook.
    Tecla(Qt::Key_F2);
    Tecla(Qt::Key_F12);
    ASSERT_FALSE(v.DatosQsos->isVisible());
    TodoEnPantalla("en la lista");

    // The panels that take another one's place.
    v.Estadistica->click();
    ASSERT_TRUE(v.Estadisticas->isVisible());
    TodoEnPantalla("estadistica");
    v.ModosDigitales->click();
    ASSERT_FALSE(v.Estadisticas->isVisible());
    TodoEnPantalla("panel digital");
    Tecla(Qt::Key_F3);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("MODIFICAR"));
    TodoEnPantalla("modificando");
    // Leaves the modification before F8, which is to be tried from the list.
    Tecla(Qt::Key_Escape);
    Tecla(Qt::Key_F8);
    ASSERT_TRUE(v.FrameProceso->isVisible());
    TodoEnPantalla("listar");
    Tecla(Qt::Key_Escape);
    Tecla(Qt::Key_F9);
    ASSERT_TRUE(v.PanelOrdenar->isVisible());
    TodoEnPantalla("ordenar");
    v.Continuar->click();
    Tecla(Qt::Key_F5);
    ASSERT_TRUE(v.SelTipoQsl->isVisible()) << guion.texts().join(u'|').toStdString();
    TodoEnPantalla("qsl");
    Tecla(Qt::Key_Escape);
    TodoEnPantalla("de vuelta en la lista");
    // Any message box the script did not expect fails the test here, even if every layout was
    // right.
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(u'|').toStdString();
}

}  // namespace prueba_pantalla_libro
