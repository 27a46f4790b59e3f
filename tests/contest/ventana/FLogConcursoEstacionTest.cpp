// The contest window's station side through its widgets: the cluster mode
// fed on TopicConcurso (lines listed as they come, a spot on an allowed band
// into the active line, one on another band refused), the band, mode,
// propagation and satellite choices, the station card with its own record
// per window, an online look-up, and a stations database that cannot be
// opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "PruebaLog.h"
#include "comun/Ajustes.h"
#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/channel/Channel.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"
#include "radio/paneles/ConsultaConcurso.h"
#include "radio/paneles/PanelConcurso.h"
#include "shell/GlobalesComun.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stations/LoginQrz.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"
#include "support/RechazoEnPantalla.h"

namespace prueba_flogconcurso_estacion {

using bv::concursos::FLogConcurso;
using bv::test::FakeServer;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;
namespace col = bv::qso::col;

// A spot line in the client's columns.
QString Spot(const QString& khz, const QString& indicativo,
             const QString& comentario = QStringLiteral("TEST")) {
    return QStringLiteral("DX de EA4ABC:").leftJustified(15, u' ') + khz.rightJustified(9, u' ') + u' ' +
           indicativo.leftJustified(12, u' ') + QStringLiteral("  ") + comentario.leftJustified(30, u' ') +
           QStringLiteral("1200Z");
}

class EstacionConcursoTest : public bv::concursostest::VentanaLogConcurso {
public:
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        previo_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        bv::estaciones::ReiniciaLoginQrz();
        bv::comun::VaciaLineasRecibidas();
        bv::comun::ClienteDxArrancado() = false;
        bv::files::setProgramsFolder(programas.path());  // no spot client there
        servidor = std::make_unique<bv::channel::ChannelServer>(QStringLiteral("Bv40"));
        if (servidor->isListening()) bv::shell::Comun().ServidorCanal = servidor.get();
        auto estaciones = bv::db::Database::open(carpeta.file(QStringLiteral("Estacion.Mdb")));
        estaciones->execute(QStringLiteral(
            "INSERT INTO Estaciones (Indicativo, Operador, Provincia, QraLocator, Notas) VALUES "
            "('QX1AB', 'ANA', 'TOLEDO', 'IN80AB', 'QSLMANAGER QX9ZZ. via bureau'), "
            "('QX2CD', 'LUIS', 'AVILA', 'IN70XX', '')"));
    }
    void TearDown() override {
        VentanaLogConcurso::TearDown();
        bv::shell::Comun().ServidorCanal = nullptr;
        servidor.reset();
        bv::files::setProgramsFolder({});
        bv::estaciones::ReiniciaLoginQrz();
        qputenv("XDG_CONFIG_HOME", previo_);
    }
    // Contest `numero`, on 3.5 and 14 MHz in CW and SSB, activated; its
    // window after its first activation, on a new line.
    void Anade(int numero, const QString& nombre) {
        Fila fila{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Banda4", "SI"},        {"Modo1", "SI"},
                  {"Categoria", "QRP"}};
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
    }
    // The contests window lists what it finds when it opens: every contest first.
    FLogConcurso* Activa(int numero, const QString& nombre) {
        FLogConcurso* f = ActivaLog(
            numero, [&nombre](FLogConcurso* c) { return c->windowTitle() == nombre && c->isVisible(); });
        if (!f) ADD_FAILURE() << script.texts().join(u'|').toStdString();
        return f;
    }
    FLogConcurso* Abierta() {
        Anade(1, QStringLiteral("CONCURSO"));
        return Activa(1, QStringLiteral("CONCURSO"));
    }
    static QString T(FLogConcurso* f, C c) { return f->CajaActual(c)->text(); }
    // The callsign typed on the active line and Enter, then `serie` where the focus went.
    static void Entra(FLogConcurso* f, const QString& indicativo, const QString& serie) {
        QLineEdit* caja = f->CajaActual(C::Indicativo);
        caja->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(caja, indicativo);
        QTest::keyClick(caja, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), serie);
    }
    // Contest 1 on 3.5 and 14 MHz in SSB, with no received points, activated.
    FLogConcurso* AbiertaSinPuntosRecibidos() {
        AnadeConcurso(1, QStringLiteral("CONCURSO"), QStringLiteral("2024"),
                      Fila{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)}, {"HoraInicio", "08:00"},
                           {"FechaFinal", QDate(2024, 5, 2)}, {"HoraFinal", "20:00"},
                           {"LocatorConcurso", "IN80DO"}, {"Banda4", "SI"}, {"Modo1", "SI"},
                           {"Categoria", "QRP"}, {"RecibePuntos", "NO"}});
        return Activa(1, QStringLiteral("CONCURSO"));
    }
    static QRadioButton* BotonBanda(FLogConcurso* f, const char* banda) {
        for (int i = 0; i < 20; ++i)
            if (QRadioButton* b = f->Option3D1(i); b && b->text() == QLatin1String(banda)) return b;
        return nullptr;
    }
    // "band mode frequency" of the logbook row of `indicativo`.
    QString BandaModoFrecuencia(const char* indicativo) {
        return Libro()
            ->scalar(QStringLiteral("SELECT Banda || ' ' || Modo || ' ' || IFNULL(Frecuencia, '') FROM LibroRidedir "
                                    "WHERE Indicativo = ?"),
                     {QString::fromLatin1(indicativo)})
            .toString();
    }
    static void Clic(QListWidget* lista, int fila) {
        QListWidgetItem* item = lista->item(fila);
        lista->scrollToItem(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }
    void Envia(const QStringList& lineas) {
        auto enlace = bv::channel::ChannelLink::open(QStringLiteral("Bv40"), QStringLiteral("TopicConcurso"),
                                                     QStringLiteral("BvItemConcurso"), 5000);
        ASSERT_NE(enlace, nullptr);
        for (const QString& l : lineas) ASSERT_TRUE(enlace->poke(l));
    }

    bv::test::TempFolder programas;
    std::unique_ptr<bv::channel::ChannelServer> servidor;
    QTemporaryDir config_{bv::test::PlantillaTemporal()};
    QByteArray previo_;
};

TEST_F(EstacionConcursoTest, ClusterDeLaVentanaListaLoQueLlegaYLlevaElSpotPermitidoALaLinea) {
    if (!bv::shell::Comun().ServidorCanal) GTEST_SKIP() << "another Bv40 serves the channel";
    bv::comun::AnadeLineaRecibida(Spot(QStringLiteral("3505.0"), QStringLiteral("K1ABC")));
    FLogConcurso* f = Abierta();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    // The backlog first, then the ending empty entry.
    ASSERT_EQ(f->ListaCluster->count(), 2);
    EXPECT_EQ(f->ListaCluster->item(1)->text(), QString());

    ASSERT_TRUE(f->ClusterON->isEnabled());
    const int previas = script.boxes().size();
    QTest::mouseClick(f->ClusterON, Qt::LeftButton);
    EXPECT_TRUE(f->FrameCluster->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(f->FrameBanda), static_cast<QWidget*>(f->FrameModo),
                       static_cast<QWidget*>(f->FrameQsoVia), static_cast<QWidget*>(f->FrameBase),
                       static_cast<QWidget*>(f->FrameEstaciones)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(f->ClusterON->isEnabled());
    EXPECT_TRUE(f->ClusterOFF->isEnabled());
    EXPECT_TRUE(f->ModoCluster);
    // No spot client in the program folder: nothing started, nothing said.
    EXPECT_FALSE(bv::comun::ClienteDxArrancado());
    EXPECT_EQ(script.boxes().size(), previas);
    const int textos = script.texts().size();

    Envia({Spot(QStringLiteral("14195,5"), QStringLiteral("EA8AA"), QStringLiteral("QSX 14200")),
           QStringLiteral("To All de EA8AA: gracias"),
           Spot(QStringLiteral("7005.0"), QStringLiteral("F5XYZ")), QStringLiteral("To All\x01")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->ListaCluster->count() == 5; }, 10000));
    QTest::qWait(200);
    ASSERT_EQ(f->ListaCluster->count(), 5);  // the control-character line was dropped
    EXPECT_EQ(f->ListaCluster->item(2)->text(), QStringLiteral("To All de EA8AA: gracias"));
    EXPECT_EQ(f->ListaCluster->item(4)->text(), QString());
    EXPECT_EQ(f->BvItemConcurso->text(), QStringLiteral("To All\x01"));

    // The 14 MHz spot: band, mode (the plan's USB as SSB), reports, callsign, frequency.
    Clic(f->ListaCluster, 1);
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("14"));
    EXPECT_EQ(T(f, C::Modo), QStringLiteral("SSB"));
    EXPECT_EQ(T(f, C::RsEnviado), QStringLiteral("59"));
    EXPECT_EQ(T(f, C::RsRecibido), QStringLiteral("59"));
    EXPECT_EQ(T(f, C::Indicativo), QStringLiteral("EA8AA"));
    EXPECT_EQ(f->FrecuenciaActual->text(), QStringLiteral("14195"));
    EXPECT_TRUE(f->ComentarioSpot->isVisible());
    EXPECT_EQ(f->ComentarioSpot->text(), QStringLiteral("QSX 14200"));
    EXPECT_FALSE(f->InfFrecuencia->isVisible());
    EXPECT_TRUE(f->Cluster->SpotSeleccionado);

    // 7 MHz is not the contest's: the message, the line as it was.
    Clic(f->ListaCluster, 3);
    ASSERT_EQ(script.texts().size(), textos + 1);
    EXPECT_EQ(script.texts().last(),
              QStringLiteral("La banda no es válida según la configuración del concurso"));
    EXPECT_EQ(T(f, C::Indicativo), QStringLiteral("EA8AA"));
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("14"));

    // An announcement: a beep, the selection as it was.
    const int cajas = script.boxes().size();
    Clic(f->ListaCluster, 2);
    EXPECT_EQ(script.boxes().size(), cajas + 1);
    EXPECT_EQ(script.texts().size(), textos + 1);
    EXPECT_EQ(T(f, C::Indicativo), QStringLiteral("EA8AA"));

    QTest::mouseClick(f->ClusterOFF, Qt::LeftButton);
    EXPECT_FALSE(f->FrameCluster->isVisible());
    EXPECT_TRUE(f->FrameBanda->isVisible());
    EXPECT_TRUE(f->FrameQsoVia->isVisible());
    EXPECT_FALSE(f->FrameEstaciones->isVisible());
    EXPECT_TRUE(f->ClusterON->isEnabled());
    EXPECT_FALSE(f->ModoCluster);

    // Down and Up on the line: the spot's comment goes, the frequency hint comes
    // back, and Up paints the statistics button magenta.
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_Down);
    EXPECT_FALSE(f->ComentarioSpot->isVisible());
    EXPECT_FALSE(f->EtiquetaComentarioSpot->isVisible());
    EXPECT_TRUE(f->InfFrecuencia->isVisible());
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_Up);
    EXPECT_EQ(f->Estadisticas->palette().color(QPalette::ButtonText), QColor(255, 0, 255));

    // Closing the window takes the topic off the channel.
    f->close();
    QTest::qWait(50);
    EXPECT_FALSE(servidor->hasTopic(QStringLiteral("TopicConcurso")));
}

// The spot's frequency serves its QSO only: the next line gives back what
// the operator had typed, and the QSOs after the cluster are stored with it.
// A phone spot on another band of the contest chooses that band, and its QSO
// is saved.
TEST_F(EstacionConcursoTest, LaFrecuenciaDelSpotNoPasaALosQsosSiguientes) {
    if (!bv::shell::Comun().ServidorCanal) GTEST_SKIP() << "another Bv40 serves the channel";
    bv::comun::AnadeLineaRecibida(Spot(QStringLiteral("14195,5"), QStringLiteral("EA8AA")));
    bv::comun::AnadeLineaRecibida(Spot(QStringLiteral("3750.0"), QStringLiteral("EA8BB")));
    FLogConcurso* f = AbiertaSinPuntosRecibidos();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    auto boton = [f](const char* banda) { return BotonBanda(f, banda); };
    ASSERT_TRUE(boton("14") && boton("14")->isEnabled());
    QTest::mouseClick(boton("14"), Qt::LeftButton);
    ASSERT_EQ(T(f, C::Banda), QStringLiteral("14"));
    const QString propia = QStringLiteral("14050");
    f->FrecuenciaActual->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f->FrecuenciaActual, propia);
    const int textos = script.texts().size();
    auto graba = [&](int total) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("005"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        ASSERT_EQ(script.texts().size(), textos) << script.texts().join(u'|').toStdString();
        ASSERT_EQ(f->TotalQsosConcurso, total);
    };
    auto fila = [this](const char* indicativo) { return BandaModoFrecuencia(indicativo); };
    QTest::mouseClick(f->ClusterON, Qt::LeftButton);
    Clic(f->ListaCluster, 0);
    ASSERT_EQ(T(f, C::Indicativo), QStringLiteral("EA8AA"));
    EXPECT_EQ(f->FrecuenciaActual->text(), QStringLiteral("14195"));
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_Return);
    graba(1);
    EXPECT_EQ(fila("EA8AA"), QStringLiteral("14 SSB 14195"));
    QTest::mouseClick(f->ClusterOFF, Qt::LeftButton);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(f->FrecuenciaActual->text(), propia);
    QLineEdit* indicativo = f->CajaActual(C::Indicativo);
    indicativo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(indicativo, QStringLiteral("ea3xx"));
    QTest::keyClick(indicativo, Qt::Key_Return);
    graba(2);
    EXPECT_EQ(fila("EA3XX"), QStringLiteral("14 SSB 14050"));

    // The 3.5 MHz phone spot while 14 is chosen.
    ASSERT_TRUE(boton("3.5") && boton("3.5")->isEnabled());
    QTest::mouseClick(f->ClusterON, Qt::LeftButton);
    Clic(f->ListaCluster, 1);
    ASSERT_EQ(T(f, C::Indicativo), QStringLiteral("EA8BB"));
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("3.5"));
    EXPECT_TRUE(boton("3.5")->isChecked());
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_Return);
    graba(3);
    EXPECT_EQ(fila("EA8BB"), QStringLiteral("3.5 SSB 3750"));

    // A frequency of another band: the refusal shows the record card with
    // the frequency box in the focus, and the QSO is saved once it is mended.
    QTest::mouseClick(f->ClusterOFF, Qt::LeftButton);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    f->FrecuenciaActual->setFocus(Qt::OtherFocusReason);
    f->FrecuenciaActual->selectAll();
    QTest::keyClicks(f->FrecuenciaActual, QStringLiteral("14020"));
    indicativo = f->CajaActual(C::Indicativo);
    indicativo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(indicativo, QStringLiteral("ea5rr"));
    QTest::keyClick(indicativo, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("006"));
    EXPECT_EQ(bv::test::RechazoCerradoConIntro(script, *f),
              QStringLiteral("La frecuencia no se corresponde con la banda"));
    EXPECT_TRUE(f->DatosQsos->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->Text1(46)) << QApplication::focusWidget()->objectName().toStdString();
    f->Text1(46)->selectAll();
    QTest::keyClicks(f->Text1(46), QStringLiteral("3520"));
    QTest::keyClick(f->Text1(46), Qt::Key_F12);
    ASSERT_EQ(f->TotalQsosConcurso, 4) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(fila("EA5RR"), QStringLiteral("3.5 SSB 3520"));
}

TEST_F(EstacionConcursoTest, LaFrecuenciaCorregidaEnLaFichaQuedaParaLosQsosSiguientes) {
    FLogConcurso* f = AbiertaSinPuntosRecibidos();
    ASSERT_NE(f, nullptr);
    QRadioButton* banda = BotonBanda(f, "3.5");
    ASSERT_TRUE(banda && banda->isEnabled());
    QTest::mouseClick(banda, Qt::LeftButton);
    ASSERT_EQ(T(f, C::Banda), QStringLiteral("3.5"));
    // A frequency of another band typed over the lines.
    f->FrecuenciaActual->setFocus(Qt::OtherFocusReason);
    f->FrecuenciaActual->selectAll();
    QTest::keyClicks(f->FrecuenciaActual, QStringLiteral("14020"));
    auto entra = [f](const QString& indicativo, const QString& serie) { Entra(f, indicativo, serie); };
    auto fila = [this](const char* indicativo) { return BandaModoFrecuencia(indicativo); };
    entra(QStringLiteral("ea5rr"), QStringLiteral("005"));
    EXPECT_EQ(bv::test::RechazoCerradoConIntro(script, *f),
              QStringLiteral("La frecuencia no se corresponde con la banda"));
    ASSERT_TRUE(f->DatosQsos->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), f->Text1(46));
    // Mended on the card and saved.
    f->Text1(46)->selectAll();
    QTest::keyClicks(f->Text1(46), QStringLiteral("3520"));
    const int textos = script.texts().size();
    QTest::keyClick(f->Text1(46), Qt::Key_F12);
    ASSERT_EQ(f->TotalQsosConcurso, 1) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(f->FrecuenciaActual->text(), QStringLiteral("3520"));
    // The next QSO goes in on the mended frequency, with no refusal.
    entra(QStringLiteral("ea6tt"), QStringLiteral("006"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(script.texts().size(), textos) << script.texts().join(u'|').toStdString();
    ASSERT_EQ(f->TotalQsosConcurso, 2);
    EXPECT_EQ(fila("EA5RR"), QStringLiteral("3.5 SSB 3520"));
    EXPECT_EQ(fila("EA6TT"), QStringLiteral("3.5 SSB 3520"));
}

// After a refused save the operator may mend the frequency over the lines
// instead of on the card: the QSO is saved on what he typed there.
TEST_F(EstacionConcursoTest, LaFrecuenciaCorregidaSobreLasLineasTrasUnRechazoEsLaDelQso) {
    FLogConcurso* f = AbiertaSinPuntosRecibidos();
    ASSERT_NE(f, nullptr);
    QRadioButton* banda = BotonBanda(f, "3.5");
    ASSERT_TRUE(banda && banda->isEnabled());
    QTest::mouseClick(banda, Qt::LeftButton);
    f->FrecuenciaActual->setFocus(Qt::OtherFocusReason);
    f->FrecuenciaActual->selectAll();
    QTest::keyClicks(f->FrecuenciaActual, QStringLiteral("14020"));
    auto entra = [f](const QString& indicativo, const QString& serie) { Entra(f, indicativo, serie); };
    entra(QStringLiteral("ea5rr"), QStringLiteral("005"));
    EXPECT_EQ(bv::test::RechazoCerradoConIntro(script, *f),
              QStringLiteral("La frecuencia no se corresponde con la banda"));
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    // Mended in the top box; the card still showed the refused value.
    f->FrecuenciaActual->setFocus(Qt::OtherFocusReason);
    f->FrecuenciaActual->selectAll();
    QTest::keyClicks(f->FrecuenciaActual, QStringLiteral("3520"));
    const int textos = script.texts().size();
    QTest::keyClick(f->FrecuenciaActual, Qt::Key_F12);
    EXPECT_EQ(script.texts().size(), textos) << script.texts().join(u'|').toStdString();
    ASSERT_EQ(f->TotalQsosConcurso, 1);
    EXPECT_EQ(BandaModoFrecuencia("EA5RR"), QStringLiteral("3.5 SSB 3520"));
    entra(QStringLiteral("ea6tt"), QStringLiteral("006"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(script.texts().size(), textos) << script.texts().join(u'|').toStdString();
    ASSERT_EQ(f->TotalQsosConcurso, 2);
    EXPECT_EQ(BandaModoFrecuencia("EA6TT"), QStringLiteral("3.5 SSB 3520"));
}

// A stored QSO keeps its own band: its modify is saved while the band
// buttons show another band of the contest.
TEST_F(EstacionConcursoTest, ModificarUnQsoDeOtraBandaQueLaElegidaLoGuarda) {
    FLogConcurso* f = AbiertaSinPuntosRecibidos();
    ASSERT_NE(f, nullptr);
    const int textos = script.texts().size();
    auto entra = [&](const char* boton, const QString& khz, const QString& indicativo, const QString& serie) {
        QRadioButton* banda = BotonBanda(f, boton);
        ASSERT_TRUE(banda && banda->isEnabled());
        QTest::mouseClick(banda, Qt::LeftButton);
        f->FrecuenciaActual->setFocus(Qt::OtherFocusReason);
        f->FrecuenciaActual->selectAll();
        QTest::keyClicks(f->FrecuenciaActual, khz);
        Entra(f, indicativo, serie);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        ASSERT_EQ(script.texts().size(), textos) << script.texts().join(u'|').toStdString();
    };
    entra("14", QStringLiteral("14050"), QStringLiteral("ea5rr"), QStringLiteral("005"));
    entra("3.5", QStringLiteral("3520"), QStringLiteral("ea6tt"), QStringLiteral("006"));
    ASSERT_EQ(f->TotalQsosConcurso, 2);
    auto numeral = [this] {
        return Libro()
            ->scalar(QStringLiteral("SELECT NumeralRecibido FROM LibroRidedir WHERE Indicativo = 'EA5RR'"))
            .toString();
    };
    ASSERT_EQ(numeral().toInt(), 5);
    // Up twice: the new line goes, then the 14 MHz QSO is the active one.
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(T(f, C::Indicativo), QStringLiteral("EA5RR"));
    ASSERT_TRUE(BotonBanda(f, "3.5")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("MODIFICAR"));
    QLineEdit* num = f->CajaActual(C::NumeralRecibido);
    num->setFocus(Qt::OtherFocusReason);
    num->selectAll();
    QTest::keyClicks(num, QStringLiteral("0013"));
    QTest::keyClick(num, Qt::Key_F12);
    EXPECT_EQ(script.texts().size(), textos) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral(""));
    EXPECT_EQ(f->TotalQsosConcurso, 2);
    EXPECT_EQ(numeral().toInt(), 13);
    EXPECT_EQ(BandaModoFrecuencia("EA5RR"), QStringLiteral("14 SSB 14050"));
    EXPECT_EQ(BandaModoFrecuencia("EA6TT"), QStringLiteral("3.5 SSB 3520"));
}

TEST_F(EstacionConcursoTest, BandaModoPaginaDeModosYVia) {
    // The propagation modes as the program loads them.
    bv::qso::CargaModosPropagacionPredefinidos();
    FLogConcurso* f = Abierta();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    QTest::mouseClick(f->Option3D1(1), Qt::LeftButton);
    ASSERT_TRUE(f->Option3D1(1)->isChecked());
    f->NumeralPorBanda = true;
    bv::db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")))
        ->execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                           "Concurso, Edicion, NumeralEnviado) VALUES (1, ?, '09:00', '14', 'SSB', 'EA1AA', "
                           "'CONCURSO', '2024', 37)"),
            {QDate(2024, 5, 1)});

    // The band already pressed keeps the frequency; another empties it.
    f->Text1(46)->setText(QStringLiteral("3520"));
    f->FrecuenciaActual->setText(QStringLiteral("3520"));
    QTest::mouseClick(f->Option3D1(1), Qt::LeftButton);
    EXPECT_EQ(f->Text1(46)->text(), QStringLiteral("3520"));
    EXPECT_EQ(f->FrecuenciaActual->text(), QStringLiteral("3520"));
    QTest::mouseClick(f->Option3D1(4), Qt::LeftButton);
    EXPECT_EQ(f->Text1(46)->text(), QString());
    EXPECT_EQ(f->FrecuenciaActual->text(), QString());
    EXPECT_EQ(f->IndiceBandaActual, 4);
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("14"));
    EXPECT_EQ(T(f, C::NumeralEnviado), QStringLiteral("0038"));
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::Indicativo));

    // CW: three-figure reports into the line.
    QTest::mouseClick(f->Option3D2(1), Qt::LeftButton);
    EXPECT_EQ(T(f, C::Modo), QStringLiteral("CW"));
    EXPECT_EQ(T(f, C::RsEnviado), QStringLiteral("599"));
    EXPECT_EQ(T(f, C::RsRecibido), QStringLiteral("599"));
    EXPECT_EQ(f->ModoLinea, QStringLiteral("CW"));

    // The second mode page and back.
    QTest::mouseClick(f->MasModos(0), Qt::LeftButton);
    EXPECT_TRUE(f->FrameModoDos->isVisible());
    EXPECT_FALSE(f->FrameModo->isVisible());
    EXPECT_FALSE(bv::qso::Selectores().PrimeraPaginaModos);
    QTest::mouseClick(f->MasModos(1), Qt::LeftButton);
    EXPECT_TRUE(f->FrameModo->isVisible());
    EXPECT_TRUE(bv::qso::Selectores().PrimeraPaginaModos);

    // SAT fills the QSO from the four satellite boxes, even with no list entry matching.
    QListWidget* via = f->ListaBandasModos(9);
    const auto sat = via->findItems(QStringLiteral("SAT"), Qt::MatchExactly);
    QStringList textos;
    for (int i = 0; i < via->count(); ++i) textos << via->item(i)->text();
    ASSERT_FALSE(sat.isEmpty()) << textos.join(u'|').toStdString();
    const QString valores[] = {QStringLiteral("NINGUNO-1"), QStringLiteral("144"), QStringLiteral("FM"),
                               QStringLiteral("432")};
    for (int i = 0; i < 4; ++i) f->Satelite(i)->setText(valores[i]);
    Clic(via, via->row(sat.first()));
    auto caja = [f](int columna) { return f->Text1(bv::qso::CajaDeColumna(columna))->text(); };
    EXPECT_EQ(caja(col::Satelite), QStringLiteral("NINGUNO-1"));
    EXPECT_EQ(caja(col::Banda), QStringLiteral("144"));
    EXPECT_EQ(caja(col::EntradaSat), QStringLiteral("144"));
    EXPECT_EQ(caja(col::Modo), QStringLiteral("FM"));
    EXPECT_EQ(caja(col::SalidaSat), QStringLiteral("432"));
    EXPECT_EQ(caja(col::QsoVia), QStringLiteral("SAT"));
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("144"));
    EXPECT_TRUE(f->ListaBandasModos(10)->isEnabled());
    // Normal: "N", the satellite list off, the line back to the window's band and mode.
    const auto normal = via->findItems(QStringLiteral("Normal"), Qt::MatchExactly);
    ASSERT_FALSE(normal.isEmpty());
    Clic(via, via->row(normal.first()));
    EXPECT_EQ(caja(col::QsoVia), QStringLiteral("N"));
    EXPECT_EQ(caja(col::Satelite), QString());
    EXPECT_FALSE(f->ListaBandasModos(10)->isEnabled());
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("14"));
    EXPECT_EQ(T(f, C::Modo), QStringLiteral("CW"));
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::Indicativo));

    // Back from minimised, the first button to take the focus hands it on.
    f->VentanaMinimizada = true;
    f->Option3D1(4)->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(f->VentanaMinimizada);
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::Indicativo));
}

TEST_F(EstacionConcursoTest, FichaDeLaLineaYCadaVentanaConSuRegistro) {
    Anade(1, QStringLiteral("UNO"));
    Anade(2, QStringLiteral("DOS"));
    FLogConcurso* a = Activa(1, QStringLiteral("UNO"));
    ASSERT_NE(a, nullptr);
    a->DatosDeEstacionConcurso(QStringLiteral("F/QX1AB"));
    EXPECT_EQ(a->IndicativoLinea, QStringLiteral("F/QX1AB"));
    EXPECT_TRUE(a->FrameEstaciones->isVisible());
    EXPECT_EQ(a->TextoEstacion(0), QStringLiteral("QX1AB"));
    EXPECT_EQ(a->TextoCaja(bv::qso::CajaDeColumna(col::Operador)), QStringLiteral("ANA"));
    EXPECT_EQ(a->TextoCaja(bv::qso::CajaDeColumna(col::QslManager)), QStringLiteral("QX9ZZ"));
    // Portable: the home locator stays out of the QSO.
    EXPECT_EQ(a->TextoCaja(bv::qso::CajaDeColumna(col::QraLocatorRecibido)), QString());

    // BaseLocal copies the card's locator into the line.
    a->PonTextoEstacion(0, QStringLiteral("QX1AB"));
    QTest::mouseClick(a->BaseLocal, Qt::LeftButton);
    EXPECT_EQ(T(a, C::QraLocatorRecibido), QStringLiteral("IN80AB"));
    EXPECT_TRUE(a->BaseLocal->isEnabled());
    // A disc that does not know it: the card as it was, the focus to the received report.
    QTest::mouseClick(a->HamCall, Qt::LeftButton);
    EXPECT_EQ(a->TextoEstacion(1), QStringLiteral("ANA"));
    EXPECT_TRUE(a->HamCall->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), a->CajaActual(C::RsRecibido));

    // A second window looks up another station on its own record.
    FLogConcurso* b = Activa(2, QStringLiteral("DOS"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->Contexto().Estaciones, b->Contexto().Estaciones);
    b->DatosDeEstacionConcurso(QStringLiteral("QX2CD"));
    EXPECT_EQ(a->Contexto().Estaciones->Tabla().text(QStringLiteral("Indicativo")), QStringLiteral("QX1AB"));
    EXPECT_EQ(b->Contexto().Estaciones->Tabla().text(QStringLiteral("Indicativo")), QStringLiteral("QX2CD"));
    EXPECT_EQ(b->TextoCaja(bv::qso::CajaDeColumna(col::QraLocatorRecibido)), QStringLiteral("IN70XX"));
    // The same callsign again in the first window: no new look-up.
    a->PonTextoEstacion(1, QStringLiteral("CAMBIADO"));
    a->DatosDeEstacionConcurso(QStringLiteral("F/QX1AB"));
    EXPECT_EQ(a->TextoEstacion(1), QStringLiteral("CAMBIADO"));
}

TEST_F(EstacionConcursoTest, ConsultaQrzDesdeLaVentanaLlenaLaFichaYDevuelveElEstado) {
    FakeServer web(false);
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteServidorWebQrz), web.host());
    web.addReply(
        FakeServer::Reply{{"HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">X<br /></span>"
                           "Luis Gomez<br /></span><br />Calle Real 3<br/>28400 Collado<br/>Spain<br/>"
                           "</body></html>"},
                          300});
    FLogConcurso* f = Abierta();
    ASSERT_NE(f, nullptr);
    f->PonTextoEstacion(0, QStringLiteral("EA4ABC"));
    const bool libro = f->Libro->isEnabled();
    QTest::mouseClick(f->QrzCom, Qt::LeftButton);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("QrzCom1"));
    EXPECT_FALSE(f->QrzCom->isEnabled());
    EXPECT_FALSE(f->Aceptar->isEnabled());
    EXPECT_TRUE(f->Cancelar->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->EstadoConcurso == QLatin1String("ALTA"); }, 10000));
    EXPECT_EQ(f->TextoEstacion(1), QStringLiteral("LUIS GOMEZ"));
    EXPECT_EQ(f->Contexto().Estaciones->Fuente(), bv::estaciones::FuenteDatos::QrzCom);
    EXPECT_TRUE(f->QrzCom->isEnabled());
    EXPECT_EQ(f->Libro->isEnabled(), libro);

    // Cancel during a second one gives the state back; its late page fills nothing.
    web.addReply(FakeServer::Reply{{"HTTP/1.1 200 OK\r\n\r\n<html><body>Otro<br/></body></html>"}, 600});
    f->PonTextoEstacion(0, QStringLiteral("EA8XYZ"));
    QTest::mouseClick(f->QrzCom, Qt::LeftButton);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("QrzCom1"));
    QTest::mouseClick(f->Cancelar, Qt::LeftButton);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    QTest::qWait(900);
    EXPECT_EQ(f->TextoEstacion(1), QStringLiteral("LUIS GOMEZ"));
}

TEST_F(EstacionConcursoTest, SinBaseDeEstacionesLaVentanaAvisaYSeCierra) {
    // The contests window has its databases; the contest window's stations file is not there.
    auto completa = bv::concursos::CompletaContextoLogConcurso();
    bv::concursos::CompletaContextoLogConcurso() = [completa](bv::concursos::ContextoLogConcurso& c) {
        completa(c);
        c.BaseEstaciones = QStringLiteral("NoEsta.mdb");
    };
    script.answer(bv::ui::Answer::Ok);
    AnadeConcurso(1, QStringLiteral("CONCURSO"), QStringLiteral("2024"),
                  {{"FechaInicio", QDate(2024, 5, 1)},
                   {"HoraInicio", "08:00"},
                   {"FechaFinal", QDate(2024, 5, 2)},
                   {"HoraFinal", "20:00"},
                   {"LocatorConcurso", "IN80DO"},
                   {"Categoria", "QRP"}});
    v = Abre();
    ASSERT_NE(v, nullptr);
    QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
    v->Combo1->setCurrentIndex(v->Combo1->findData(1));
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    QTest::mouseClick(v->Amplia, Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_TRUE(script.texts().last().startsWith(
        QStringLiteral("No se pueden abrir las bases de datos del concurso")));
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<FLogConcurso*>(w), nullptr);
    EXPECT_FALSE(bv::concursos::Concursos().VentanaConcursoAbierta[0]);
}

}  // namespace prueba_flogconcurso_estacion
