// The logbook window's DX-cluster mode: lines poked into its item BvItem on
// Bv40's channel are filed, a clicked spot is taken into a new QSO on OK
// (the band-plan's USB as the logbook's USB, the frequency cut at its comma), and
// Cancel of that QSO goes back to the spot list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/entrada/ModoCluster.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"
#include "support/RechazoEnPantalla.h"

namespace prueba_flibrog_cluster {

using namespace bv;

// Builds a spot line in fixed columns: the announcer fills 15 characters, the frequency ends at
// the 24th, the callsign starts at the 26th, the comment at the 40th and the time at the 70th. The
// padding never cuts, so a longer text would push the rest of the line to the right.
QString Spot(const QString& khz, const QString& indicativo, const QString& comentario) {
    return QStringLiteral("DX de EA4ABC:").leftJustified(15, u' ') + khz.rightJustified(9, u' ') + u' ' +
           indicativo.leftJustified(12, u' ') + QStringLiteral("  ") + comentario.leftJustified(30, u' ') +
           QStringLiteral("1200Z");
}

// Runs the real logbook window against a channel server in the same process. Much of the state it
// checks is global, such as Qso(), EntradaQso() and the received lines, so it is emptied before
// each test.
class LibroCluster : public ::testing::Test {
protected:
    // A skip here leaves the later members null, and TearDown still runs; resetting an empty
    // pointer does nothing, so that is no problem.
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        servidor = std::make_unique<channel::ChannelServer>(QStringLiteral("Bv40"));
        if (!servidor->isListening()) GTEST_SKIP() << "another Bv40 serves the channel";
        // Selectores() isn't reset with the others, so a test that needs a certain band or mode
        // sets its indices itself before the window opens.
        qso::Qso() = {};
        qso::EntradaQso() = {};
        comun::VaciaLineasRecibidas();
        comun::ClienteDxArrancado() = false;
        files::setProgramsFolder(programas.path());  // no spot client there
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        if (!bandas->eof()) bandas->edit();
    }
    // The window goes first because its context holds plain pointers to the bands, the station
    // record and the channel server. The programs folder is set back because it is not part of the
    // fixture and would carry over to later tests.
    void TearDown() override {
        ventana.reset();
        bandas.reset();
        registro.reset();
        files::setProgramsFolder({});
    }
    // Lines already received and the selectors must be in place before this call, as the window
    // picks them up when it opens. Waiting until it is active matters for the tests that check the
    // focus or type into a box.
    qso::FLibroG& Abre() {
        qso::ContextoLibro c = test::ContextoLibroPrueba(libro, registro.get(), bandas.get(), &lon, &lat);
        c.Canal = servidor.get();
        ventana = std::make_unique<qso::FLibroG>(std::move(c));
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }
    // Pokes the lines as another program would, through a link to the channel by name. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void Envia(const QStringList& lineas) {
        auto enlace = channel::ChannelLink::open(QStringLiteral("Bv40"), QStringLiteral("BvTopic"),
                                                 QStringLiteral("BvItem"), 5000);
        ASSERT_NE(enlace, nullptr);
        for (const QString& l : lineas) ASSERT_TRUE(enlace->poke(l));
    }
    // The item's rectangle is in the coordinates of the viewport, so the click goes there and not
    // to the list itself. Scrolling first brings the row into view, where it can be hit.
    void Clic(int fila) {
        QListWidget* lista = ventana->ListaCluster;
        QListWidgetItem* item = lista->item(fila);
        lista->scrollToItem(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }

    // Members are destroyed from last to first, so the window, declared after what it points to,
    // also goes before it when TearDown isn't what ends it.
    test::LibroPrueba libro;
    test::TempFolder programas;
    std::unique_ptr<channel::ChannelServer> servidor;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<qso::FLibroG> ventana;
    float lon = 700000.0f, lat = 700000.0f;
};

TEST_F(LibroCluster, ElSpotElegidoEntraEnUnQsoNuevoYCancelarVuelveALaLista) {
    ui::BoxScript guion;
    comun::AnadeLineaRecibida(Spot(QStringLiteral("7005.0"), QStringLiteral("K1ABC"), QStringLiteral("antes")));
    qso::FLibroG& v = Abre();
    EXPECT_EQ(v.ListaCluster->count(), 1);  // the lines received before the window opened
    ASSERT_TRUE(v.ClusterON->isEnabled());
    v.ClusterON->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.PanelCluster->isVisible());
    EXPECT_TRUE(v.ClusterOFF->isEnabled());
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("K1ABC"));

    // One line for each way of filing: a spot, an announcement and a line with a control character
    // that belongs in neither list.
    Envia({Spot(QStringLiteral("14195,5"), QStringLiteral("EA8AA"), QStringLiteral("QSX 14200")),
           QStringLiteral("To All de EA8AA: gracias"), QStringLiteral("To All\x01")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.ListaAnuncios->count() == 1 && v.ListaCluster->count() == 2; }, 10000));
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("EA8AA"));
    // The dropped line changes no count, so there is nothing to wait for as with the other two;
    // the pause gives the queue time to get through it.
    QTest::qWait(700);
    EXPECT_EQ(v.Cluster->Cola().Pendientes(), 0);  // the control-character line was dropped

    // Spots are listed in the order they came, so row 1 is EA8AA and row 0 is still the K1ABC
    // received before the window opened.
    Clic(1);
    EXPECT_TRUE(v.Cluster->SpotSeleccionado);
    EXPECT_EQ(v.Cluster->FrecuenciaSpot, QStringLiteral("14195"));  // no radio: the spot's, cut at the comma
    v.Aceptar->click();
    EXPECT_EQ(guion.texts(), QStringList());
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(v.TextoCaja(4), QStringLiteral("EA8AA"));
    // Band and mode aren't in the spot line; they follow from its frequency, 14195 giving band 14
    // and USB.
    EXPECT_EQ(v.TextoCaja(9), QStringLiteral("14"));
    EXPECT_EQ(v.TextoCaja(46), QStringLiteral("14195"));
    EXPECT_EQ(v.TextoCaja(10), QStringLiteral("USB"));  // the plan's: the logbook has no "SSB" button
    EXPECT_EQ(v.TextoCaja(11), QStringLiteral("59"));
    EXPECT_EQ(v.Cluster->ComentarioSpot->text(), QStringLiteral("QSX 14200"));
    EXPECT_FALSE(v.PanelCluster->isVisible());

    // Cancelling drops the QSO but not the choice of spot: the list comes back with the same one
    // still selected.
    v.Cancelar->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.PanelCluster->isVisible());
    EXPECT_TRUE(v.Cluster->SpotSeleccionado);

    v.ClusterOFF->click();
    EXPECT_FALSE(v.PanelCluster->isVisible());
    EXPECT_EQ(qso::Qso().EstadoEntrada, QString());
    EXPECT_TRUE(v.ClusterON->isEnabled());
    EXPECT_FALSE(v.ClusterOFF->isEnabled());
    EXPECT_EQ(guion.unexpected(), 0);

    // Closed: the topic is no longer served.
    ventana.reset();
    EXPECT_FALSE(servidor->hasTopic(QStringLiteral("BvTopic")));
}

TEST_F(LibroCluster, ElQsoDeUnSpotGrabadoVuelveALaListaDeSpots) {
    ui::BoxScript guion;
    comun::AnadeLineaRecibida(Spot(QStringLiteral("14025.0"), QStringLiteral("EA8AA"), QStringLiteral("cq")));
    qso::FLibroG& v = Abre();
    v.ClusterON->click();
    // 14025 lies in the CW part of the band, so this spot brings CW where the 14195 of the test
    // before brought USB.
    Clic(0);
    v.Aceptar->click();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    ASSERT_EQ(v.TextoCaja(10), QStringLiteral("CW"));
    // OK waits while the callsign box has the focus: Enter leaves it.
    EXPECT_FALSE(v.Aceptar->isEnabled());
    QTest::keyClick(v.Text1(4), Qt::Key_Return);
    v.Aceptar->click();  // the save
    // The messages are joined into one plain string so that a failure prints the text of the box
    // that got in the way.
    EXPECT_EQ(guion.texts().join(u'|').toStdString(), "");
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE Indicativo = 'EA8AA'"))
                  .toInt(),
              1);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.PanelCluster->isVisible());
    EXPECT_TRUE(v.ClusterOFF->isEnabled());
    EXPECT_TRUE(v.Aceptar->isEnabled());
    EXPECT_FALSE(v.Cluster->ComentarioSpot->isVisible());  // the saved spot's comment goes with it

    // A QSO begun by hand after the cluster is left ends in "QSL", not in the spot list.
    v.ClusterOFF->click();
    v.AltaReg->click();
    v.PonTextoCaja(4, QStringLiteral("EA8BB"));
    v.PonTextoCaja(9, QStringLiteral("14"));
    v.PonTextoCaja(10, QStringLiteral("CW"));
    QTest::keyClick(v.Text1(4), Qt::Key_Return);
    v.Aceptar->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("QSL")) << guion.texts().join(u'|').toStdString();
    EXPECT_FALSE(v.PanelCluster->isVisible());
    EXPECT_EQ(guion.unexpected(), 0);
}

// A phone spot on 28 MHz while the band buttons stand on 1.8: its QSO is
// saved with the spot's own sideband (a new logbook has no "SSB" button), and
// the next QSO, begun on 1.8, does not carry the 28 MHz frequency.
TEST_F(LibroCluster, ElQsoDeUnSpotDeFoniaEnOtraBandaYElSiguienteSeGraban) {
    ui::BoxScript guion;
    // Both indices are set before the window opens, which turns them into the current band, as the
    // ASSERT on "1.8" confirms. The spot then has to win over these buttons for its own QSO only.
    qso::Selectores().IndiceBandaActual = 0;  // 1.8
    qso::Selectores().IndiceModoActual = 1;   // CW
    comun::AnadeLineaRecibida(Spot(QStringLiteral("28494.0"), QStringLiteral("K1ABC"), QStringLiteral("59")));
    qso::FLibroG& v = Abre();
    ASSERT_EQ(qso::Selectores().BandaActual, QStringLiteral("1.8"));
    v.ClusterON->click();
    Clic(0);
    v.Aceptar->click();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(v.TextoCaja(9), QStringLiteral("28"));
    // A decimal point stays in the box, unlike the comma of 14195,5, which was cut with what
    // followed it. The saved value below is 28494, without the decimal.
    EXPECT_EQ(v.TextoCaja(46), QStringLiteral("28494.0"));
    EXPECT_EQ(v.TextoCaja(10), QStringLiteral("USB"));
    QTest::keyClick(v.Text1(4), Qt::Key_Return);
    v.Aceptar->click();
    EXPECT_EQ(guion.texts().join(u'|').toStdString(), "");
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Banda || ' ' || Modo || ' ' || Frecuencia FROM "
                                                 "LibroRidedir WHERE Indicativo = 'K1ABC'"))
                  .toString(),
              QStringLiteral("28 USB 28494"));

    v.ClusterOFF->click();
    v.AltaReg->click();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(v.TextoCaja(9), QStringLiteral("1.8"));
    EXPECT_EQ(v.TextoCaja(46), QString());  // 28494 is no frequency of 1.8
    v.Text1(4)->setFocus(Qt::OtherFocusReason);
    // Typed key by key in lower case, as an operator might, and looked up below in capitals.
    QTest::keyClicks(v.Text1(4), QStringLiteral("ea4xyz"));
    QTest::keyClick(v.Text1(4), Qt::Key_Return);
    v.Aceptar->click();
    EXPECT_EQ(guion.texts().join(u'|').toStdString(), "");
    // In SQL, joining a NULL with || makes the whole text NULL, so an empty frequency needs the
    // IFNULL. The expected text therefore ends in the blank after CW.
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Banda || ' ' || Modo || ' ' || IFNULL(Frecuencia, '') "
                                                 "FROM LibroRidedir WHERE Indicativo = 'EA4XYZ'"))
                  .toString(),
              QStringLiteral("1.8 CW "));
    EXPECT_EQ(guion.unexpected(), 0);
}

// A save refused for its frequency: the message box is closed with the keys
// an operator uses, the frequency box has the focus and nothing he typed
// there reached another box.
TEST_F(LibroCluster, TrasUnaGrabacionRechazadaElFocoEstaEnLaCajaNombrada) {
    ui::BoxScript guion;
    qso::Selectores().IndiceBandaActual = 4;  // 14
    qso::Selectores().IndiceModoActual = 1;   // CW
    qso::FLibroG& v = Abre();
    v.AltaReg->click();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    v.Text1(4)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(v.Text1(4), QStringLiteral("ea4xyz"));
    QTest::keyClick(v.Text1(4), Qt::Key_Return);
    v.Text1(46)->setFocus(Qt::OtherFocusReason);
    // 7050 belongs to the 7 MHz band while the QSO is on 14, which is what the save refuses.
    QTest::keyClicks(v.Text1(46), QStringLiteral("7050"));
    // Kept to compare after the refusal: the Enter that closes the message must not change the
    // text of this box.
    const QString rs12 = v.TextoCaja(12);
    // The second round shows that a refusal leaves the window as it was, still in "ALTA" and ready
    // to refuse the same value again in the same way.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(test::RechazoCerradoConIntro(guion, v),
                  QStringLiteral("La frecuencia no se corresponde con la banda"));
        EXPECT_EQ(QApplication::focusWidget(), v.Text1(46))
            << QApplication::focusWidget()->objectName().toStdString();
        EXPECT_EQ(v.TextoCaja(12), rs12);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    }
    // Corrected where the focus is, the QSO is saved.
    v.Text1(46)->selectAll();
    QTest::keyClicks(v.Text1(46), QStringLiteral("14025"));
    QTest::keyClick(v.Text1(46), Qt::Key_F12);
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Frecuencia FROM LibroRidedir WHERE Indicativo = 'EA4XYZ'"))
                  .toString(),
              QStringLiteral("14025"));
}

TEST_F(LibroCluster, BaseLocalEnModoClusterDejaElFocoEnLaLista) {
    ui::BoxScript guion;
    libro.estaciones->execute(
        QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('QX1AB', 'ANA')"));
    comun::AnadeLineaRecibida(Spot(QStringLiteral("14025.0"), QStringLiteral("QX1AB/P"), QStringLiteral("cq")));
    qso::FLibroG& v = Abre();
    v.ClusterON->click();
    ASSERT_EQ(v.TextoEstacion(0), QStringLiteral("QX1AB"));
    // Emptying the operator and putting the portable callsign back undoes what the spot had filled
    // in, so the "ANA" found after the click can only come from the button's look-up, which has to
    // find QX1AB from QX1AB/P.
    v.PonTextoEstacion(1, QString());
    v.PonTextoEstacion(0, QStringLiteral("QX1AB/P"));
    v.BaseLocal->click();
    EXPECT_EQ(v.TextoEstacion(1), QStringLiteral("ANA"));
    EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::BaseLocal);
    // In cluster mode the focus must end on the spot list, not on the button just clicked or on a
    // box of the QSO.
    EXPECT_EQ(QApplication::focusWidget(), v.ListaCluster);
    EXPECT_EQ(guion.texts(), QStringList());
}

}  // namespace prueba_flibrog_cluster
