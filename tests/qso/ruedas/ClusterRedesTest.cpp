// The nets window's DX-cluster mode over real widgets: lines poked by a
// client in another process, the queue's filing, the spot display, the
// selection, OK taking the spot into a new line and Cancel going back, and
// the start of the spot client.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "Apoyo.h"
#include "LibroPrueba.h"
#include "VentanaRedes.h"
#include "comun/Cifrado.h"
#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "platform/channel/Channel.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "qso/ruedas/FQsos.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/ruedas/SesionRuedas.h"
#include "radio/voz/Sonidos.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"
#include "support/RechazoEnPantalla.h"

namespace prueba_cluster_redes {

using namespace bv;
using qso::ColumnaSesion;
using qso::FQsos;

// A spot line in the client's columns: frequency right-aligned in 16 to 24,
// callsign from 26, comment from 40.
QString Spot(const QString& khz, const QString& indicativo, const QString& comentario = QStringLiteral("cq")) {
    // The prefix has 13 characters and is padded to 15, so the nine of the frequency fill columns
    // 16 to 24. A blank, twelve for the callsign and two more blanks bring the comment to column
    // 40, and its thirty characters put the hour at 70. Padding does not shorten: a longer value
    // would push the rest to the right.
    QString l = QStringLiteral("DX de EA4ABC:").leftJustified(15, QLatin1Char(' '));
    l += khz.rightJustified(9, QLatin1Char(' ')) + QLatin1Char(' ');
    l += indicativo.leftJustified(12, QLatin1Char(' ')) + QStringLiteral("  ");
    l += comentario.leftJustified(30, QLatin1Char(' ')) + QStringLiteral("1200Z");
    return l;
}

// Returns the rows from top to bottom, so one comparison covers content, order and count.
QStringList Textos(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
}

// Runs the nets window with a real channel server in this process, while a helper program plays
// the client that delivers the lines. Windows get plain pointers to the server, the register and
// the band recordset, all held by the fixture.
class ClusterRedes : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        // The channel name can have one server at a time. If another process holds it, the lines
        // would go there, so the test is skipped.
        servidor = std::make_unique<channel::ChannelServer>(QStringLiteral("Bv40"));
        if (!servidor->isListening()) GTEST_SKIP() << "another Bv40 serves the channel";
        qso::Qso() = {};
        qso::EntradaQso() = {};
        qso::Sesion() = {};
        // Received lines and the started flag belong to the process, not to the window, and would
        // carry over from an earlier test.
        comun::VaciaLineasRecibidas();
        comun::ClienteDxArrancado() = false;
        // The announcements an earlier test queued would sound in this one.
        radio::ColaSonidos::instancia().Vacia();
        // Points the program lookup at an empty temporary folder, so that entering cluster mode
        // starts no real spot client.
        files::setProgramsFolder(programas.path());
        // Gives EA8AA a stored card, from which the spot display takes the operator's name.
        libro.estaciones->execute(QStringLiteral(
            "INSERT INTO Estaciones (Indicativo, Operador, QraLocator) VALUES ('EA8AA', 'JUAN', 'IL18QI')"));
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        banda = libro.libro->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Dynaset);
    }
    void TearDown() override {
        // The window goes before the recordset and the register it uses. After a skipped SetUp
        // these are null and the resets do nothing.
        ventana.reset();
        banda.reset();
        registro.reset();
        files::setProgramsFolder({});
        comun::ClienteDxArrancado() = false;
        radio::ColaSonidos::instancia().Vacia();
        qso::Sesion() = {};
    }

    FQsos& Abre() {
        qso::ContextoRuedas c = test::ContextoPrueba(libro, registro.get(), banda.get());
        // Without the server in its context the window would have no source for the lines that the
        // helper pokes.
        c.Canal = servidor.get();
        // The new window is built before the assignment destroys the old one. A test that must not
        // have two alive at once resets it first.
        ventana = std::make_unique<FQsos>(std::move(c));
        test::Muestra(ventana.get());
        return *ventana;
    }

    // Another process pokes the lines into the window's item, `pausaMs`
    // apart; true when every poke was taken.
    bool Envia(const QStringList& lineas, int pausaMs = 0) {
        const QString fichero = programas.file(QStringLiteral("lineas.txt"));
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly)) return false;
        // The final newline ends the last line in the same way as the others.
        f.write(lineas.join(QLatin1Char('\n')).toUtf8() + '\n');
        // Closing writes the buffered text out before the other process opens the file.
        f.close();
        QProcess cliente;
        QStringList args{QStringLiteral("envia"), QStringLiteral("Bv40"), QStringLiteral("TopicRuedas"),
                         QStringLiteral("BvItemRuedas"), fichero};
        if (pausaMs > 0) args << QString::number(pausaMs);
        cliente.start(QCoreApplication::applicationDirPath() + QStringLiteral("/shell_cliente_canal"), args);
        // The server that takes the pokes runs on this thread, so the wait has to keep events
        // moving; a blocking wait for the process would leave the pokes unanswered.
        if (!test::Espera([&] { return cliente.state() == QProcess::NotRunning; }, 30000)) return false;
        // The helper reports how many pokes were taken. If it could not start, its output is empty
        // and the comparison fails.
        return QString::fromUtf8(cliente.readAllStandardOutput()).trimmed() ==
               QStringLiteral("enviadas %1").arg(lineas.size());
    }

    void Clic(QListWidget* lista, int fila) {
        QListWidgetItem* item = lista->item(fila);
        // A row scrolled out of sight lies outside the viewport, where a click would miss it.
        lista->scrollToItem(item);
        // Item views take mouse events on their viewport, not on the list widget itself.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }

    // The logbook and the temporary folder are declared first and so destroyed last, after the
    // members that work on them.
    test::LibroPrueba libro;
    test::TempFolder programas;
    std::unique_ptr<channel::ChannelServer> servidor;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> banda;
    std::unique_ptr<FQsos> ventana;
};

// Checks the filter that lines must pass before they are listed, and the functions that cut a spot
// line into its parts.
TEST(LineasCluster, LaComprobacionDeUnaLinea) {
    // The opening has 17 characters, so the line is 317 long and refused. Its first 256 alone are
    // accepted, which shows that the length was the reason.
    const QString largo = QStringLiteral("To All de EA8AA: ") + QString(300, QLatin1Char('x'));
    struct Caso {
        QString linea;
        bool valida;
    } casos[] = {
        {Spot(QStringLiteral("14025.5"), QStringLiteral("EA8AA")), true},
        {Spot(QStringLiteral("14025,5"), QStringLiteral("F/EA8AA/P")), true},
        {QStringLiteral("To All de EA8AA: gracias"), true},
        {Spot(QStringLiteral("14O25.5"), QStringLiteral("EA8AA")), false},  // a letter in the kHz
        {Spot(QStringLiteral("14025.5"), QStringLiteral("EA8AA;rm")), false},
        {Spot(QStringLiteral(""), QStringLiteral("EA8AA")), false},
        {QStringLiteral("DX de EA4ABC: 3505.0 EA8AA 1300Z"), false},  // out of its columns
        {QStringLiteral("To All\x07 de EA8AA"), false},
        {QStringLiteral("To All de EA8AA\r\nDX de X"), false},
        {largo, false},
        {largo.left(256), true},
        {QString(), false},
    };
    for (const Caso& c : casos) EXPECT_EQ(comun::LineaClusterValida(c.linea), c.valida) << c.linea.toStdString();
    // The padding is removed but the decimal comma stays, so the text is returned as the cluster
    // wrote it.
    EXPECT_EQ(comun::FrecuenciaLineaSpot(casos[1].linea), QStringLiteral("14025,5"));
    EXPECT_EQ(comun::IndicativoLineaSpot(casos[1].linea), QStringLiteral("F/EA8AA/P"));
    EXPECT_EQ(comun::ComentarioLineaSpot(casos[0].linea), QStringLiteral("cq"));
    // The cut is made at a comma and not at a point: "14025,5" loses its half kHz and "14025.5"
    // keeps it.
    EXPECT_EQ(comun::FrecuenciaQsoDeSpot(QStringLiteral("14025,5")), QStringLiteral("14025"));
    EXPECT_EQ(comun::FrecuenciaQsoDeSpot(QStringLiteral("14025.5")), QStringLiteral("14025.5"));
}

TEST_F(ClusterRedes, LasLineasDeOtroProcesoSeArchivanEnOrdenYLaUltimaSeMuestra) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    v.ClusterON->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_FALSE(v.ClusterON->isEnabled());
    EXPECT_TRUE(v.ClusterOFF->isEnabled());
    EXPECT_TRUE(v.PanelCluster->isVisible());
    EXPECT_EQ(v.ListaCluster->count(), 0);  // an empty list shows nothing

    // Two good spots stand at the ends, with one announcement and three lines to drop between
    // them. The dropped ones have a letter in the frequency, too great a length and a control
    // character.
    const QStringList lineas{Spot(QStringLiteral("7005.0"), QStringLiteral("K1ABC")),
                             QStringLiteral("To All de EA8AA: gracias"),
                             Spot(QStringLiteral("14O25.0"), QStringLiteral("EA8BB")),  // malformed: dropped
                             QStringLiteral("To All de EA8AA: ") + QString(300, QLatin1Char('x')),
                             QStringLiteral("To All\x1b[2J de EA8AA"),
                             Spot(QStringLiteral("14025.0"), QStringLiteral("EA8AA"), QStringLiteral("up 2"))};
    // All six count as taken: the sender is not told about the bad lines, which are dropped on
    // this side.
    ASSERT_TRUE(Envia(lineas));
    // The last line sent is one of the two awaited, so by the time it is listed the ones before it
    // have been dealt with.
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 2; }, 15000));
    EXPECT_EQ(Textos(v.ListaCluster), (QStringList{lineas[0], lineas[5]}));
    EXPECT_EQ(Textos(v.ListaAnuncios), QStringList{lineas[1]});
    // The newest spot is shown: card, country, grid and the VerQsos caption.
    EXPECT_EQ(v.TextoEstacion(estaciones::campo::Indicativo), QStringLiteral("EA8AA"));
    // The spot line carries no name; this one comes from the station row added in SetUp.
    EXPECT_EQ(v.TextoEstacion(estaciones::campo::Operador), QStringLiteral("JUAN"));
    EXPECT_FALSE(v.Pais->text().isEmpty());
    EXPECT_EQ(v.VerQsos->text(), QStringLiteral("QSO con EA8AA"));
    // The band is worked out from the frequency, 14025.0 kHz giving "14".
    EXPECT_EQ(v.Cluster->BandaSpot, QStringLiteral("14"));
    EXPECT_EQ(v.Cluster->IndicativoSpot, QStringLiteral("EA8AA"));
    // Showing the newest spot must not select it, because a selection changes how later spots are
    // treated.
    EXPECT_EQ(v.ListaCluster->currentRow(), -1);
    EXPECT_EQ(guion.texts().size(), 0);
}

// Sends lines faster than they can be shown one by one and checks that the list still gets them
// complete and in order.
TEST_F(ClusterRedes, UnClusterDeCincoLineasPorSegundoSeArchivaEntero) {
    FQsos& v = Abre();
    v.ClusterON->click();
    QStringList lineas;
    // Frequencies 14000.0 to 14014.0 and callsigns EA8A0 to EA8A14 make each line different, so a
    // lost, doubled or swapped one would show.
    for (int i = 0; i < 15; ++i) lineas << Spot(QStringLiteral("%1.0").arg(14000 + i), QStringLiteral("EA8A%1").arg(i));
    // A pause of 200 ms gives five lines a second, about three seconds for the fifteen.
    ASSERT_TRUE(Envia(lineas, 200));
    // Lines beyond the queue's bound are listed without being shown: none is lost.
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 15; }, 20000));
    EXPECT_EQ(Textos(v.ListaCluster), lineas);
    // Nothing may stay waiting in the queue once the lines are listed.
    EXPECT_EQ(v.Cluster->Cola().Pendientes(), 0);
}

// Walks the whole path of a chosen spot: refused without a selection, taken into a new line, given
// back by Cancel, then deselected.
TEST_F(ClusterRedes, ElSpotElegidoPasaAUnaLineaNuevaYCancelarVuelveAEl) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    v.ClusterON->click();
    // OK without a selection.
    guion.answer(ui::Answer::Ok);
    v.Aceptar->click();
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes()[0].text, QStringLiteral("No hay ningún DX seleccionado"));
    EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));

    // The spot to be chosen is sent first, so that the newest one, K1ABC, is on display and the
    // click visibly changes it.
    ASSERT_TRUE(Envia({Spot(QStringLiteral("14025,5"), QStringLiteral("EA8AA"), QStringLiteral("QSX up")),
                       Spot(QStringLiteral("7005.0"), QStringLiteral("K1ABC"))}));
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 2; }, 15000));
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("K1ABC"));
    Clic(v.ListaCluster, 0);
    EXPECT_TRUE(v.Cluster->SpotSeleccionado);
    // The list position is kept along with the flag, and later arrivals are added below without
    // shifting it.
    EXPECT_EQ(v.Cluster->IndiceSpotSeleccionado, 0);
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("EA8AA"));
    EXPECT_EQ(v.Cluster->TextoComentarioSpot, QStringLiteral("QSX up"));

    // A spot arriving now is listed, not shown.
    ASSERT_TRUE(Envia({Spot(QStringLiteral("21005.0"), QStringLiteral("JA1XYZ"))}));
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 3; }, 15000));
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("EA8AA"));

    v.Aceptar->click();
    // The count still stands at one from the earlier refusal, so this OK raised no box.
    EXPECT_EQ(guion.texts().size(), 1);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    const int l = qso::Sesion().LineaQsoActual;
    EXPECT_EQ(v.Linea(ColumnaSesion::Indicativo, l)->text(), QStringLiteral("EA8AA"));
    EXPECT_EQ(v.Linea(ColumnaSesion::Banda, l)->text(), QStringLiteral("14"));
    EXPECT_EQ(v.TextoCaja(46), QStringLiteral("14025"));  // no radio: the spot's kHz, cut at the comma
    // The spot line names no mode. CW is derived for it, and the report 599 goes with that mode.
    EXPECT_EQ(v.Linea(ColumnaSesion::Modo, l)->text(), QStringLiteral("CW"));
    EXPECT_EQ(v.Linea(ColumnaSesion::RsEnviado, l)->text(), QStringLiteral("599"));
    // The cursor waits on the callsign of the new line, ready for Enter to go on with the QSO.
    EXPECT_EQ(QApplication::focusWidget(), v.Linea(ColumnaSesion::Indicativo, l));
    EXPECT_TRUE(v.Cluster->ComentarioSpot->isVisible());
    EXPECT_EQ(v.Cluster->ComentarioSpot->text(), QStringLiteral("QSX up"));
    EXPECT_FALSE(v.PanelCluster->isVisible());

    // Cancel: back in cluster mode on the same spot.
    v.Cancelar->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.PanelCluster->isVisible());
    // The selection outlasts the trip to the new line and back, so the operator finds the same
    // spot marked.
    EXPECT_TRUE(v.Cluster->SpotSeleccionado);
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("EA8AA"));

    // A second click on it deselects and shows the newest spot again.
    Clic(v.ListaCluster, 0);
    EXPECT_FALSE(v.Cluster->SpotSeleccionado);
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("JA1XYZ"));

    // ClusterOFF leaves the mode.
    v.ClusterOFF->click();
    // Three signs of leaving are checked here, as the flag, the panel and the button could get out
    // of step.
    EXPECT_FALSE(v.Cluster->ModoClusterActivo);
    EXPECT_FALSE(v.PanelCluster->isVisible());
    EXPECT_TRUE(v.ClusterON->isEnabled());
    EXPECT_NE(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_EQ(guion.unexpected(), 0);
}

// The client may be started once per process: a failed attempt must not use up that chance, and a
// second window must not repeat a successful one.
TEST_F(ClusterRedes, ElClienteDeSpotsSeArrancaUnaVezConSuToken) {
    ui::BoxScript guion;
    {
        // Missing program: nothing started, nothing said, a later entry tries again.
        FQsos& v = Abre();
        v.ClusterON->click();
        // The flag stays down after the failed attempt, which is what allows the next entry to try
        // again.
        EXPECT_FALSE(comun::ClienteDxArrancado());
        EXPECT_EQ(guion.texts().size(), 0);
        v.ClusterOFF->click();
    }
    // A stand-in records its command line.
    const QString registroArgs = programas.file(QStringLiteral("args.txt"));
    {
        QFile f(programas.file(QStringLiteral("BvDxNet")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each run appends its first argument and a newline, so the number of lines in the file is
        // the number of starts.
        f.write(("#!/bin/sh\nprintf '%s' \"$1\" >> '" + registroArgs + "'\nprintf '\\n' >> '" + registroArgs +
                 "'\n")
                    .toUtf8());
        f.close();
        // Written and closed first, then made executable, since the window is to launch it as a
        // program.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    // This is still the window from the failed attempt, entering cluster mode for the second time.
    ventana->ClusterON->click();
    EXPECT_TRUE(comun::ClienteDxArrancado());
    // The script runs in a process of its own, so the test waits for its output and not just for
    // the flag.
    ASSERT_TRUE(test::Espera([&] { return QFile(registroArgs).size() > 0; }, 10000));
    ventana->ClusterOFF->click();
    // Destroyed here, so that the next window is a second one in the same process with the flag
    // still up.
    ventana.reset();
    // A second window starts nothing.
    FQsos& otra = Abre();
    otra.ClusterON->click();
    // There is no event to wait for when nothing should happen; the pause gives a wrong second
    // start time to write its line.
    QTest::qWait(300);
    QFile f(registroArgs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The newline at the end would otherwise count as an extra, empty start.
    const QStringList arranques = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(arranques.size(), 1);
    QString indicativo;
    // The callsign comes back through the pointer and must be that of the station running the
    // window.
    EXPECT_TRUE(comun::TokenArranqueValido(arranques[0], true, &indicativo));
    EXPECT_EQ(indicativo, QStringLiteral("EA4ZZZ"));
    QString plano;
    comun::DecodificaTextoMunicipios(plano, arranques[0]);
    // The digits change from run to run, so the decoded text is matched by shape: two digits from
    // 0 to 8, a group like 12:34:56 and the callsign.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-8][0-8]\\d\\d:\\d\\d:\\d\\dEA4ZZZ$")).match(plano).hasMatch())
        << plano.toStdString();
    EXPECT_EQ(guion.texts().size(), 0);
}

TEST_F(ClusterRedes, AlertaYVozDelSpotYElQsoGrabadoDesdeElVuelveAlCluster) {
    ui::BoxScript guion;
    // Listens to the sound queue's signal, so the names and order of the sounds can be checked
    // without hearing them.
    QSignalSpy suena(&radio::ColaSonidos::instancia(), &radio::ColaSonidos::Suena);
    FQsos& v = Abre();
    // The hint of the DXCC label.
    QWidget* dxcc = v.findChild<QWidget*>(QStringLiteral("Label94(0)"));
    ASSERT_NE(dxcc, nullptr);
    // The event is built by hand and sent straight to the label, so the hint does not depend on
    // where the real pointer is.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(2, 2), dxcc->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the label has handled the event, and the title can be read at once.
    QApplication::sendEvent(dxcc, &mueve);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ruedas-Para activar el BvDxNet y conectar con un CLUSTER"));

    v.ClusterON->click();
    ASSERT_TRUE(Envia({Spot(QStringLiteral("14025,5"), QStringLiteral("EA8AA"))}));
    // Waits for both the row and the sound, whichever of the two comes first.
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 1 && suena.count() >= 1; }, 15000));
    // A country with no mark on the band: "Nuevo"; spoken spots start off.
    EXPECT_EQ(suena.first().first().toString(), QStringLiteral("Nuevo"));
    // Time for a spoken callsign to follow, which must not happen while that option is off.
    QTest::qWait(100);
    EXPECT_EQ(suena.count(), 1);

    // Spoken spots on and the alert off: the callsign, a pause, the frequency.
    v.Cluster->VozSpots = true;
    v.Cluster->NotaSpots = false;
    // Drops the earlier alert from the record, so the count below starts at zero.
    suena.clear();
    ASSERT_TRUE(Envia({Spot(QStringLiteral("7005.0"), QStringLiteral("K1A"))}));
    // Ten sounds are due: three for K1A, one pause, four for 7005, the point and the last 0.
    ASSERT_TRUE(test::Espera([&] { return suena.count() >= 10; }, 15000));
    QStringList nombres;
    for (const auto& s : suena) nombres << s.first().toString();
    EXPECT_EQ(nombres, (QStringList{"K", "1", "A", "Espacio", "7", "0", "0", "5", "Punto", "0"}));
    // Empties the queue so that no leftover announcement runs on into the QSO entry.
    radio::ColaSonidos::instancia().Vacia();

    // The first spot taken and saved: back to the spot list with it selected.
    Clic(v.ListaCluster, 0);
    v.Aceptar->click();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    const int l = qso::Sesion().LineaQsoActual;
    ASSERT_EQ(v.Linea(ColumnaSesion::Indicativo, l)->text(), QStringLiteral("EA8AA"));
    // Enter takes the entry from the session line to the QSO zone, from which F12 then saves.
    QTest::keyClick(v.Linea(ColumnaSesion::Indicativo, l), Qt::Key_Return);
    ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // The spot gave 14025,5, and the logbook keeps it cut at the comma.
    EXPECT_EQ(
        libro.libro->scalar(QStringLiteral("SELECT Frecuencia FROM LibroRidedir WHERE Indicativo = 'EA8AA'"))
            .toString(),
        QStringLiteral("14025"));
    // The QSO began from a spot, so saving it leads back to the spot list and not to another new
    // line.
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.PanelCluster->isVisible());
    EXPECT_TRUE(v.Cluster->SpotSeleccionado);
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("EA8AA"));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// With a limit of five, adding "5" drops "0" and moves the selection from row 3 to row 2; adding
// "6" drops "1" and moves it to row 1. The selection stays on the text "3" both times.
TEST(ListaConTope, GuardaLasMasNuevasYLaSeleccionSigueASuLinea) {
    QListWidget lista;
    for (int i = 0; i < 5; ++i) qso::AnadeLineaConTope(lista, QString::number(i), 5);
    lista.setCurrentRow(3);
    qso::AnadeLineaConTope(lista, QStringLiteral("5"), 5);
    qso::AnadeLineaConTope(lista, QStringLiteral("6"), 5);
    EXPECT_EQ(Textos(&lista), (QStringList{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(lista.currentRow(), 1);
    EXPECT_EQ(lista.currentItem()->text(), QStringLiteral("3"));
}

}  // namespace prueba_cluster_redes

namespace prueba_cluster_redes {

// From the cluster panel the earlier QSOs are those of the spot's station,
// and OK goes back to the spots.
TEST_F(ClusterRedes, LosQsoAnterioresDelSpotYAceptarVuelveAlCluster) {
    ui::BoxScript guion;
    // The callsign and its suffix are stored in separate columns, and the spot gives the bare
    // callsign. The row must still be found and shown as EA8AA/P.
    libro.libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, "
                                        "Banda, Modo) VALUES (900, '2024-01-02', '10:00', 'EA8AA', '/P', '14', "
                                        "'CW')"));
    FQsos& v = Abre();
    v.ClusterON->click();
    ASSERT_TRUE(Envia({Spot(QStringLiteral("14025.0"), QStringLiteral("EA8AA"))}));
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 1; }, 15000));
    // Becomes usable with a spot on display; nothing has to be selected for it.
    ASSERT_TRUE(v.VerQsos->isEnabled());
    v.VerQsos->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("VER QSOS"));
    EXPECT_FALSE(v.PanelCluster->isVisible());
    EXPECT_TRUE(v.PanelVerQsos->isVisible());
    ASSERT_EQ(v.List1->count(), 1);
    // The row is laid out in fixed columns, the callsign taking twelve characters from index 9.
    EXPECT_EQ(v.List1->item(0)->text().mid(9, 12).trimmed(), QStringLiteral("EA8AA/P"));
    // OK is the way out of this view: Cancel and the cluster button are both off while it is open.
    EXPECT_FALSE(v.Cancelar->isEnabled());
    EXPECT_FALSE(v.ClusterON->isEnabled());

    v.Aceptar->click();
    // The view remembers where it was opened from and returns to the spots, not to a new line.
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_TRUE(v.PanelCluster->isVisible());
    EXPECT_FALSE(v.PanelVerQsos->isVisible());
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace prueba_cluster_redes

namespace prueba_cluster_redes {

// Leaving the cluster while a new line was open gives that line back empty
// and ready; a QSO saved from a spot ends in the cluster, and leaving it
// brings the cluster button back.
TEST_F(ClusterRedes, SalirDelClusterDevuelveLaLineaNuevaVaciaYElBoton) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    // Keys go to whatever has the focus, as from a real keyboard, so a window that leaves the
    // focus in the wrong place fails the following steps.
    auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // Alt+O enters cluster mode from a line that is still open and empty.
    tecla(Qt::Key_O, Qt::AltModifier);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    ASSERT_TRUE(Envia({Spot(QStringLiteral("14025.0"), QStringLiteral("EA8AA"))}));
    ASSERT_TRUE(test::Espera([&] { return v.ListaCluster->count() == 1; }, 15000));
    Clic(v.ListaCluster, 0);
    // F12 does the work of OK in cluster mode; with a QSO open, the same key saves it.
    tecla(Qt::Key_F12);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // Kept for the checks after leaving, which must find this same line emptied.
    const int l = qso::Sesion().LineaQsoActual;
    ASSERT_EQ(v.Linea(ColumnaSesion::Indicativo, l)->text(), QStringLiteral("EA8AA"));
    // Escape stands for Cancel and returns to the spots with the line still unsaved.
    tecla(Qt::Key_Escape);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));

    tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(v.Linea(ColumnaSesion::Indicativo, l)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), v.Linea(ColumnaSesion::Indicativo, l));
    // These are the buttons a new line needs; one left off by cluster mode would block the
    // operator afterwards.
    for (QPushButton* b : {v.Cancelar, v.Estadistica, v.CtrlF1, v.ConfigurarCq, v.Graba, v.ClusterON})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(v.ClusterOFF->isEnabled());
    // The callsign of the spot must be gone from the caption, leaving the bare text.
    EXPECT_EQ(v.VerQsos->text(), QStringLiteral("QSO con "));
    EXPECT_TRUE(v.Sel->FrameBanda->isVisible());
    EXPECT_FALSE(v.FrameEstaciones->isVisible());

    // A QSO from the spot: saved, back in the cluster; leaving it, the button is back.
    tecla(Qt::Key_O, Qt::AltModifier);
    // The click selects the spot afresh, although it was selected before leaving. Had the
    // selection survived, this click would undo it and F12 would have no spot to take.
    Clic(v.ListaCluster, 0);
    tecla(Qt::Key_F12);
    ASSERT_EQ(v.Linea(ColumnaSesion::Indicativo, qso::Sesion().LineaQsoActual)->text(), QStringLiteral("EA8AA"));
    // Enter opens the QSO zone and the F12 after it saves the entry.
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    // An ASSERT, as the checks below describe the state after a completed save.
    ASSERT_EQ(qso::Sesion().TotalQsosSesion, 1);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_FALSE(v.ClusterON->isEnabled());
    tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(v.ClusterON->isEnabled());
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // Entering once more by keyboard shows that the button works again and is not merely drawn as
    // enabled.
    tecla(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace prueba_cluster_redes

namespace prueba_cluster_redes {

// A phone spot on 28 MHz with the band buttons on 1.8: its QSO keeps the
// spot's sideband and frequency; the next line, on 1.8, starts without the
// 28 MHz frequency and is saved as typed.
TEST_F(ClusterRedes, ElQsoTrasUnSpotDeOtraBandaNoLlevaSuFrecuencia) {
    ui::BoxScript guion;
    // Put in the received lines before the window exists, without the channel; the window has to
    // list it by itself on entering cluster mode.
    comun::AnadeLineaRecibida(Spot(QStringLiteral("28494.0"), QStringLiteral("K1ABC")));
    FQsos& v = Abre();
    auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // Sets the selector to a band far from that of the spot, so the two cannot be confused in the
    // checks.
    QTest::mouseClick(v.Sel->Option3D1(0), Qt::LeftButton);
    ASSERT_EQ(qso::Selectores().BandaActual, QStringLiteral("1.8"));
    tecla(Qt::Key_O, Qt::AltModifier);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    Clic(v.ListaCluster, 0);
    tecla(Qt::Key_F12);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    int l = qso::Sesion().LineaQsoActual;
    // The line takes the band of the spot, not the one pressed on the selector.
    EXPECT_EQ(v.Linea(ColumnaSesion::Banda, l)->text(), QStringLiteral("28"));
    EXPECT_EQ(v.Linea(ColumnaSesion::Modo, l)->text(), QStringLiteral("USB"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    ASSERT_EQ(qso::Sesion().TotalQsosSesion, 1) << guion.texts().join(QLatin1Char('|')).toStdString();
    // Three columns are joined into one text for a single comparison. A Null in one of them would
    // make the whole result Null and fail it.
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Banda || ' ' || Modo || ' ' || Frecuencia FROM "
                                                 "LibroRidedir WHERE Indicativo = 'K1ABC'"))
                  .toString(),
              QStringLiteral("28 USB 28494"));
    tecla(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    l = qso::Sesion().LineaQsoActual;
    // Back in ordinary entry the selector's own band applies again, since the spot did not change
    // it for later lines.
    EXPECT_EQ(v.Linea(ColumnaSesion::Banda, l)->text(), QStringLiteral("1.8"));
    // A leftover 28494 would not fit the 1.8 band, and the save below would be refused for it.
    EXPECT_EQ(v.TextoCaja(46), QString());
    QTest::keyClicks(v.Linea(ColumnaSesion::Indicativo, l), QStringLiteral("ea4xyz"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    EXPECT_EQ(qso::Sesion().TotalQsosSesion, 2) << guion.texts().join(QLatin1Char('|')).toStdString();
    // IFNULL is needed because this QSO may have no frequency. The expected text ends in the blank
    // that separates the band from nothing.
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Banda || ' ' || IFNULL(Frecuencia, '') FROM "
                                                 "LibroRidedir WHERE Indicativo = 'EA4XYZ'"))
                  .toString(),
              QStringLiteral("1.8 "));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// A save refused for its frequency, the message closed with Enter: the
// frequency box has the focus and the Enter went nowhere else.
TEST_F(ClusterRedes, TrasUnaGrabacionRechazadaElFocoEstaEnLaFrecuencia) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // The band is fixed at 14 so that the 7050 typed later contradicts it.
    QTest::mouseClick(v.Sel->Option3D1(4), Qt::LeftButton);
    ASSERT_EQ(qso::Selectores().BandaActual, QStringLiteral("14"));
    const int l = qso::Sesion().LineaQsoActual;
    QTest::keyClicks(v.Linea(ColumnaSesion::Indicativo, l), QStringLiteral("ea4xyz"));
    QTest::keyClick(v.Linea(ColumnaSesion::Indicativo, l), Qt::Key_Return);
    ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
    v.Text1(46)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(v.Text1(46), QStringLiteral("7050"));
    // Remembered so that an Enter meant for the message box but landing in the entry can be
    // noticed by a changed report.
    const QString rs = v.TextoCaja(12);
    // Done twice because the second refusal starts from the state the first one left behind.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(test::RechazoCerradoConIntro(guion, v),
                  QStringLiteral("La frecuencia no se corresponde con la banda"));
        EXPECT_EQ(QApplication::focusWidget(), v.Text1(46))
            << QApplication::focusWidget()->objectName().toStdString();
        EXPECT_EQ(v.TextoCaja(12), rs);
    }
    // Typing then replaces the refused 7050; without the selection the new digits would be added
    // to it.
    v.Text1(46)->selectAll();
    QTest::keyClicks(v.Text1(46), QStringLiteral("14025"));
    // With the frequency corrected, F12 saves straight from its box and nothing else has to be
    // entered again.
    QTest::keyClick(v.Text1(46), Qt::Key_F12);
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Frecuencia FROM LibroRidedir WHERE Indicativo = 'EA4XYZ'"))
                  .toString(),
              QStringLiteral("14025"));
}

}  // namespace prueba_cluster_redes
