// A logbook made or chosen in the own-station window while the program runs:
// back at the main window it has the tables the start-up steps give every
// logbook, so the windows that read them open on it as on the first one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Bv40/RegistraVentanas.h"
#include "EstacionFixture.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/definiciones/FConcursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/ConfDig.h"
#include "radio/cat/EstadoCat.h"
#include "shell/FBase.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "support/TempFolder.h"

using namespace bv::shell;
using bv::db::Database;
using bv::ui::Answer;

namespace {

class LibroNuevoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaShell();
        bv::radio::ReiniciaCat();
        // During the contest below.
        bv::platform::Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 15, 0)));
        bv::bv40::RegistraVentanas();
        bv::files::setProgramsFolder(programas.path());
        bv::shelltest::CreaProgramaPrueba(programas.path(), QStringLiteral("BvAudio"),
                                          home.file("BvAudio.marca"));
        // A fresh installation: the shipped databases, the first start's batches.
        ventana = std::make_unique<FBv40Rxx>(QStringLiteral("Comando"));
        ASSERT_TRUE(ventana->Load());
        QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
        ventana->show();
        ASSERT_TRUE(activado.wait(5000));
    }
    void TearDown() override {
        Shell().SalidaPermitida = true;
        QList<QPointer<QWidget>> otras;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != ventana.get() && w->isWindow()) otras << w;
        for (const QPointer<QWidget>& w : otras)
            if (w && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ventana.reset();
        bv::concursos::ReiniciaConcursos();
        bv::files::setProgramsFolder(QString());
        bv::platform::Clock::release();
    }

    // The own-station window from its menu entry.
    FBase* abreFBase() {
        ventana->EjecutaOpcionMenuPrincipal(5);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FBase*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    static void escribe(FBase* f, int i, const QString& texto) {
        f->Text2(i)->setFocus(Qt::MouseFocusReason);
        f->Text2(i)->selectAll();
        QTest::keyClicks(f->Text2(i), texto);
    }
    static void tecla(FBase* f, Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : f, k);
    }
    // F1, the card, F12: a new logbook under `indicativo`.
    void creaLibro(FBase* f, const QString& indicativo) {
        tecla(f, Qt::Key_F1);
        escribe(f, 0, indicativo);
        escribe(f, 1, QStringLiteral("Pepe"));
        escribe(f, 2, QStringLiteral("IN80DO"));
        escribe(f, 8, QStringLiteral("Madrid"));
        script.answer(Answer::Ok);
        tecla(f, Qt::Key_F12);
        ASSERT_EQ(script.texts().last(), "El nuevo Libro de Ridedir ha sido creado");
    }
    // Salir: the main window comes back and runs its activation.
    void vuelveAlMenu(FBase* f) {
        QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
        QTest::mouseClick(f->FinClientes, Qt::LeftButton);
        ASSERT_TRUE(activado.count() > 0 || activado.wait(5000));
    }

    // The digital, voice-call and keyer tables with the fields added to them later.
    void tieneLasTablasDigitales(const QString& libro, const QString& concursos) {
        auto l = Database::open(home.file(libro), Database::Mode::ReadOnly);
        for (const char* campo : {"Nombre22", "TarjetaSonido", "CATDig"})
            EXPECT_TRUE(l->hasField("ConfiguracionDigital", campo)) << campo;
        EXPECT_EQ(l->scalar("SELECT Nombre1 FROM ConfiguracionDigital").toString(), "CQ CQ");
        for (const char* campo : {"CATDig", "TarjetaSonido", "WavCq5"})
            EXPECT_TRUE(l->hasField("BandaCq", campo)) << campo;
        auto c = Database::open(home.file(concursos), Database::Mode::ReadOnly);
        for (const char* campo : {"CATDig", "CWPorAudio", "TarjetaSonido"})
            EXPECT_TRUE(c->hasField("ConfiguracionCw", campo)) << campo;
    }

    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
    bv::ui::BoxScript script;
    std::unique_ptr<FBv40Rxx> ventana;
};

TEST_F(LibroNuevoTest, UnLibroCreadoTieneLasTablasYLasVentanasLoAbren) {
    FBase* f = abreFBase();
    ASSERT_NE(f, nullptr);
    creaLibro(f, QStringLiteral("EA4XX"));
    vuelveAlMenu(f);
    ASSERT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    tieneLasTablasDigitales("LibroDeEA4XX.Mdb", "ConcursosDeEA4XX.Mdb");
    // Once brought up to date, the next activations are as before.
    EXPECT_FALSE(Shell().LotesLibroPendientes);

    // The digital settings window shows the first set and saves it.
    {
        bv::radio::ConfDig conf(home.file("LibroDeEA4XX.Mdb"));
        conf.show();
        QApplication::processEvents();
        EXPECT_EQ(conf.Nombre(1)->text(), "CQ CQ");
        EXPECT_EQ(conf.Nombre(12)->text(), "M0 Set 2");
        conf.SegundosDig->setText(QStringLiteral("7"));
        const qsizetype antes = script.boxes().size();
        QTest::mouseClick(conf.AceptarDig, Qt::LeftButton);
        EXPECT_EQ(script.boxes().size(), antes);
        EXPECT_EQ(conf.result(), QDialog::Accepted);
    }
    EXPECT_EQ(
        Database::open(home.file("LibroDeEA4XX.Mdb"))->scalar("SELECT SegundosDig FROM ConfiguracionDigital"),
        7);

    // A CW contest of the new logbook (of this year's edition, which the
    // load's purge keeps): its window opens without a word about its settings.
    {
        auto c = Database::open(home.file("ConcursosDeEA4XX.Mdb"));
        c->execute(
            "INSERT INTO Concursos (NumeroOrden, Concurso, Edicion, Version, ModoConcurso, FechaInicio, "
            "HoraInicio, "
            "FechaFinal, HoraFinal, LocatorConcurso, Categoria, EnviaNumeral, EnviaLocator, EnviaLetras, "
            "EnviaPuntos, RecibeNumeral, "
            "RecibeLocator, RecibeLetras, RecibePuntos, Multiplicador, Fija, Portable, Movil, Banda1, Modo4, "
            "PuntosMismo160, PuntosEnviados, PuntosMismoPais) VALUES (1, 'CONCURSO CW', ?, 1, 'CW', ?, "
            "'08:00', ?, '20:00', 'IN80DO', 'QRP', 'SI', 'NO', 'NO', 'SI', 'SI', 'NO', 'NO', 'SI', 'NO', "
            "'SI', 'NO', 'NO', "
            "'SI', "
            "'SI', 1, 1, 1)",
            {QString::number(QDate::currentDate().year()), QDate(2024, 5, 1), QDate(2024, 5, 2)});
    }
    ventana->EjecutaOpcionMenuPrincipal(4);
    bv::concursos::FConcursos* lista = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<bv::concursos::FConcursos*>(w); c && c->isVisible()) lista = c;
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista->ConsultaReg, Qt::LeftButton);
    lista->Combo1->setCurrentIndex(lista->Combo1->findData(1));
    QTest::mouseClick(lista->Aceptar, Qt::LeftButton);
    const qsizetype antes = script.boxes().size();
    QTest::mouseClick(lista->Amplia, Qt::LeftButton);
    bv::concursos::FLogConcurso* log = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<bv::concursos::FLogConcurso*>(w)) log = c;
    ASSERT_NE(log, nullptr);
    log->activateWindow();
    if (!QTest::qWaitForWindowActive(log)) {
        QEvent activa(QEvent::WindowActivate);
        QApplication::sendEvent(log, &activa);
    }
    for (const auto& b : script.boxes().mid(antes))
        EXPECT_EQ(b.kind, bv::ui::RecordedBox::Kind::Beep) << b.text.toStdString();
}

TEST_F(LibroNuevoTest, VolverAUnLibroDeLaMismaSesionLoPoneAlDia) {
    // Two logbooks made from the template in one visit; the first one, its
    // digital table gone, chosen again in a later visit.
    FBase* f = abreFBase();
    ASSERT_NE(f, nullptr);
    creaLibro(f, QStringLiteral("EA4XX"));
    creaLibro(f, QStringLiteral("EA4YY"));
    vuelveAlMenu(f);
    tieneLasTablasDigitales("LibroDeEA4YY.Mdb", "ConcursosDeEA4YY.Mdb");
    Database::open(home.file("LibroDeEA4XX.Mdb"))->execute("DROP TABLE IF EXISTS ConfiguracionDigital");

    f = abreFBase();
    ASSERT_NE(f, nullptr);
    QListWidget* libros = f->ListaLibrosRidedir;
    const auto items = libros->findItems(QStringLiteral("EA4XX"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    script.answer(Answer::Ok);
    QTest::mouseClick(libros->viewport(), Qt::LeftButton, {}, libros->visualItemRect(items.first()).center());
    ASSERT_EQ(script.texts().last(), "El Libro de Ridedir está disponible");
    vuelveAlMenu(f);
    ASSERT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    tieneLasTablasDigitales("LibroDeEA4XX.Mdb", "ConcursosDeEA4XX.Mdb");
}

}  // namespace
