// The CW keyer of the contest window: the element buffers of memories, their
// schedule, the default row and loader on a real contests database, and the
// panel on the contest host: keyed on a pseudo-terminal's line, sent by the
// fake modem, queued, repeated, stopped, refused.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "Apoyo.h"
#include "ConcursoCwPrueba.h"
#include "platform/audio/ModemAudio.h"
#include "platform/db/Database.h"
#include "platform/modem/SoundModem.h"
#include "platform/serial/Keying.h"
#include "platform/ui/MessageBox.h"
#include "radio/cw/ConfigCw.h"
#include "radio/cw/ConfiguracionCwConcurso.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cw/EstadoCw.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/digital/Macros.h"
#include "radio/cw/Morse.h"
#include "radio/digital/Transmision.h"
#include "schema/PasosDigitales.h"
#include "support/Pty.h"
#include "support/TempFolder.h"
#include "support/RelojManipulacion.h"
#include "support/Ventana.h"

namespace prueba_manipulador_cw {

using namespace bv::radio;
using bv::serial::Line;
using bv::test::ConcursoCwPrueba;
using bv::test::Espera;
using bv::ui::BoxScript;

constexpr int kNumero = 7;
constexpr int kCom = 3;

void Propia() {
    Digital().EstacionPropia = [] {
        EstacionMacro e;
        e.Indicativo = QStringLiteral("EA4XYZ");
        return e;
    };
}

// A contests database as the start-up steps and a contest window's load leave it.
void CreaBaseConcursos(const QString& ruta) {
    bv::db::Database::create(ruta)->close();
    bv::schema::CreaTablaConfiguracionCw(ruta);
    bv::schema::AnadeCampoCatCw(ruta);
    bv::schema::AnadeCampoCwPorAudio(ruta);
    bv::schema::AnadeCampoTarjetaSonidoCw(ruta);
    AmpliaConfiguracionCwWav(ruta);
}

// The buffers without a window: the line boxes of a macro test window.
class BufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaDigital();
        CargaVariablesMacro();
        Propia();
        CargaTablaMorseConcurso(tabla);
    }
    void TearDown() override { ReiniciaDigital(); }
    QByteArray Buffer(const QString& texto, bool fw = false, bool cortos = false) {
        return BufferMemoriaCw(tabla, ContextoCw{&ventana, 0, fw, cortos}, texto);
    }
    TablaMorse tabla;
    bv::test::ventanas_macro::VentanaConcursoMacroPrueba ventana;
};

TEST_F(BufferTest, LettersSpacingAndProsigns) {
    const QByteArray cq = QByteArray(12, '0') + "11101011101" + "000" + "1110111010111" + "000" + QByteArray(8, '0');
    EXPECT_EQ(Buffer(QStringLiteral("CQ")), cq);
    EXPECT_EQ(Buffer(QStringLiteral("  cq ")), cq);
    EXPECT_EQ(Buffer(QStringLiteral("CQ"), true),
              QByteArray(24, '0') + "11101011101" + "000000" + "1110111010111" + "000000" + QByteArray(16, '0'));
    EXPECT_EQ(Buffer(QStringLiteral(",")), QByteArray(12, '0') + "1110111010101110111" + "000" + QByteArray(8, '0'));
    // The five-element hyphen and the six-element "(".
    EXPECT_EQ(Buffer(QStringLiteral("-")), QByteArray(12, '0') + "1110101010111" + "000" + QByteArray(8, '0'));
    EXPECT_EQ(Buffer(QStringLiteral("(")), QByteArray(12, '0') + "1110101110111010111" + "000" + QByteArray(8, '0'));
    // Blanks only: five blanks of four units.
    EXPECT_EQ(Buffer(QStringLiteral("    ")), QByteArray(20, '0'));
    // Characters without a pattern give the character space; others nothing.
    EXPECT_EQ(Buffer(QStringLiteral("!")), QByteArray(12 + 3 + 8, '0'));
    EXPECT_EQ(Buffer(QStringLiteral("Ñ[_\t")), QByteArray(20, '0'));
    struct Prosigno {
        const char* texto;
        const char* elementos;
    };
    for (const Prosigno& p : {Prosigno{"$AS", "10111010101000"}, Prosigno{"$AR", "1011101011101000"},
                              Prosigno{"$SK", "101010111010111000"},
                              Prosigno{"$SOS", "10101011101110111010101000"},
                              Prosigno{"$ERROR", "101010101010101000"}}) {
        EXPECT_EQ(Buffer(QString::fromLatin1(p.texto)), QByteArray(12, '0') + p.elementos + QByteArray(8, '0'))
            << p.texto;
        // The same with FW: a prosign keeps its own spacing.
        EXPECT_EQ(Buffer(QString::fromLatin1(p.texto), true), QByteArray(24, '0') + p.elementos + QByteArray(16, '0'))
            << p.texto;
    }
}

TEST_F(BufferTest, VariablesKeyTheirValues) {
    ventana.concurso[1] = QStringLiteral("TEST CW");
    struct Caso {
        const char* memoria;
        const char* rst;
        const char* serie;
        bool cortos;
        const char* igual;  // the plain text that keys the same
    };
    const Caso casos[] = {
        {"$MIRST", "599", "", false, "599"},      {"$MIRST", "599", "", true, "5NN"},
        {"$mirst", "599", "", false, "599"},      {"$MINUM", "", "7", false, "007"},
        {"$MINUM", "", "7", true, "TT7"},         {"$MINUM", "", "100", true, "1TT"},
        {"$MINUM", "", "", false, ""},            {"$FECHAGMT", "", "", false, "FECHAGMT"},
        {"$XYZ", "", "", false, "XYZ"},           {"$MIQTH", "", "", false, ""},
        {"TU $SUQRA", "", "", false, "TU EA1ABC"}, {"$CONCURSO", "", "", false, "TEST CW"},
        {"$MIQRA", "", "", false, "EA4XYZ"},      {"$MiRst $MiNum", "599", "12", true, "5NN T12"},
    };
    ventana.PonLinea(0, CajaLinea::Indicativo, QStringLiteral("EA1ABC"));
    for (const Caso& c : casos) {
        ventana.PonLinea(0, CajaLinea::RsEnviado, QString::fromLatin1(c.rst));
        ventana.PonLinea(0, CajaLinea::NumeralEnviado, QString::fromLatin1(c.serie));
        EXPECT_EQ(Buffer(QString::fromLatin1(c.memoria), false, c.cortos), Buffer(QString::fromLatin1(c.igual)))
            << c.memoria << " " << c.serie;
    }
    // Portable without a location: /P after the own callsign.
    ventana.concurso[51] = QStringLiteral("SI");
    EXPECT_EQ(Buffer(QStringLiteral("$MIQRA")), Buffer(QStringLiteral("EA4XYZ/P")));
}

TEST_F(BufferTest, ScheduleOfAMemory) {
    // CQ at 24 words per minute: 50 ms units, the first key down after 12.
    const QByteArray cq = Buffer(QStringLiteral("CQ"));
    qint64 fin = 0;
    const auto cambios = bv::serial::plannedChanges(cq, 24, {}, &fin);
    ASSERT_FALSE(cambios.isEmpty());
    EXPECT_EQ(cambios.front().ns, 12 * 50 * 1000000LL);
    EXPECT_EQ(fin, cq.size() * 50 * 1000000LL);
    EXPECT_EQ(UnidadCwMs(32), 37.5);
}

// ---- the panel on the contest host ----

class PanelCwTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaDigital();
        ReiniciaTransmision();
        ReiniciaCat();
        ReiniciaCw();
        bv::serial::resetDevices();
        for (int n = 1; n <= 16; ++n) bv::serial::setDevice(n, carpeta.file(QStringLiteral("sin-ttyS%1").arg(n)));
        bv::serial::setDevice(kCom, pty.device());
        CargaVariablesMacro();
        Propia();
        CreaBaseConcursos(concursos);
        bv::test::ventanas_macro::CreaBaseLibroDigital(libro);
        v = std::make_unique<ConcursoCwPrueba>(concursos, libro);
        v->concurso[0] = QString::number(kNumero);
        v->concurso[1] = QStringLiteral("CONCURSO PRUEBA");
        v->show();
        QApplication::setActiveWindow(v.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
        v->Indicativo->setFocus();
    }
    void TearDown() override {
        v.reset();
        EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
        ReiniciaDigital();
        ReiniciaTransmision();
        ReiniciaCat();
        ReiniciaCw();
        bv::serial::resetDevices();
    }
    void Sql(const QString& sql) { bv::db::Database::open(concursos)->execute(sql); }
    // The default row with these changes, loaded.
    void Activa(const QString& cambios = {}) {
        InsertaDatosMemoriasCw(concursos, kNumero);
        if (!cambios.isEmpty()) Sql(QStringLiteral("UPDATE ConfiguracionCw SET ") + cambios);
        v->Panel->PrimeraActivacion();
    }
    PanelManipuladorCw& p() { return *v->Panel; }
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v.get(), tecla, mods);
    }
    QColor Fondo(QWidget* w) { return w->palette().color(QPalette::Window); }
    QColor Cara() { return QApplication::palette().color(QPalette::Button); }
    bv::modem::FakeModem& modem() { return v->transmisor.modem; }
    int Escritos(const char* miembro) { return int(modem().writesOf(QString::fromLatin1(miembro)).size()); }
    QStringList Cola() {
        QStringList c;
        for (int i = 0; i < p().ListaMemorias->count(); ++i) c << p().ListaMemorias->item(i)->text();
        return c;
    }
    // The changes of state of a line (a line set again as it was is none).
    QVector<bv::serial::LineChange> Manipulados(Line linea) {
        QVector<bv::serial::LineChange> r;
        bool estado = false;
        for (const auto& c : v->Com->lineChanges()) {
            if (c.line != linea || c.on == estado) continue;
            estado = c.on;
            r << c;
        }
        return r;
    }
    void AlIdle() { ASSERT_TRUE(Espera([&] { return !p().EnvioCwActivo; })); }
    void TerminaElementos() { ASSERT_TRUE(Espera([&] { return Cw().FinElementosCw; })); }

    bv::test::TempFolder carpeta;
    QString concursos = carpeta.file(QStringLiteral("Concursos.Mdb"));
    QString libro = carpeta.file(QStringLiteral("Libro.Mdb"));
    bv::test::Pty pty;
    BoxScript cajas;
    std::unique_ptr<ConcursoCwPrueba> v;
};

TEST_F(PanelCwTest, DefaultRowAndLoader) {
    Sql(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, Nombre0) VALUES (8, 'otro')"));
    v->Panel->PrimeraActivacion();
    v->Panel->PrimeraActivacion();  // a row exists: nothing added
    EXPECT_EQ(bv::db::Database::open(concursos)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM ConfiguracionCw WHERE NumeroOrden = 7"))
                  .toInt(),
              1);
    const char* nombres[] = {"CQ CQ", "QSL", "MiQra", "Rep.", "SuCtrl?", "SuQra?", "Su Rst?", "Su Prov?", "Repetido"};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(p().TituloMem(k)->text(), nombres[k]);
        EXPECT_EQ(Fondo(p().TituloMem(k)), QColor(0, 255, 0)) << k;
    }
    EXPECT_EQ(p().TituloMem(11)->text(), "TX Qso");
    EXPECT_EQ(p().PPM->text(), "24");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(v->panel.CatBoton(28 + k)->text(), QStringLiteral("&%1 ").arg(k + 1) + nombres[k]);
    EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label3(0)"))->text(), "ALT+F1=>Genérico Brivante");
    EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label3(3)"))->text(), "ALT+F4 No Asignada");
    EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("MemoriaCq"))->text(), "Genérico Brivante");
    EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("CtrlF1"))->text(), "ALT + F1");
    EXPECT_EQ(Digital().MemoriasMacro[0], "CQ TEST $MiQra $MiQra k");
    EXPECT_EQ(Digital().MemoriasMacro[3], "$MiRst $MiNum $MiControl $MiRst $MiNum $MiControl");
    EXPECT_TRUE(Digital().NumerosAbreviados);
    EXPECT_TRUE(Transmision().PttDigitalPorRts);  // key on DTR, PTT on RTS
    EXPECT_EQ(p().Valores.Segundos, 3);
    EXPECT_TRUE(p().Valores.RtsCq);

    // A name left empty, the key on RTS, a recording on ALT+F2.
    Sql(QStringLiteral("UPDATE ConfiguracionCw SET Nombre4 = '', RtsCw = 1, DtrCw = 0, WavCq1 = 'Mia.wav', "
                       "Ppm = 31 WHERE NumeroOrden = 7"));
    p().CargaConfiguracionCwConcurso();
    EXPECT_EQ(Fondo(p().TituloMem(4)), Cara());
    EXPECT_EQ(Fondo(p().TituloMem(11)), QColor(0, 255, 0));
    EXPECT_FALSE(Transmision().PttDigitalPorRts);
    EXPECT_EQ(p().PPM->text(), "31");
    EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label3(1)"))->text(), "ALT+F2=>Mia.wav");
}

TEST_F(PanelCwTest, OlderTableGetsTheVoiceColumnsForItsOwnRow) {
    // A table from before the voice calls, with rows of two contests.
    QFile::remove(concursos);
    auto base = bv::db::Database::create(concursos);
    base->execute(QStringLiteral("CREATE TABLE ConfiguracionCw (NumeroOrden INTEGER, Puerto SMALLINT, DtrCw BIT, "
                                 "RtsCw BIT, Ppm SMALLINT, Fw BIT, Nombre0 VARCHAR(10), Mem0 VARCHAR(80))"));
    base->execute(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, Ppm, Nombre0, Mem0) VALUES (7, 28, 'A', 'a')"));
    base->execute(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, Ppm, Nombre0, Mem0) VALUES (8, 30, 'B', 'b')"));
    base->close();
    AmpliaConfiguracionCwLlamadas(concursos, kNumero);
    AmpliaConfiguracionCwWav(concursos);
    auto leida = bv::db::Database::open(concursos);
    EXPECT_TRUE(leida->hasField(QStringLiteral("ConfiguracionCw"), QStringLiteral("WavCq5")));
    EXPECT_EQ(leida->scalar(QStringLiteral("SELECT RtsCq FROM ConfiguracionCw WHERE NumeroOrden = 7")).toInt(), 1);
    EXPECT_EQ(leida->scalar(QStringLiteral("SELECT WavCq FROM ConfiguracionCw WHERE NumeroOrden = 7")).toString(), "");
    EXPECT_TRUE(leida->scalar(QStringLiteral("SELECT PuertoCq FROM ConfiguracionCw WHERE NumeroOrden = 8")).isNull());
    EXPECT_TRUE(leida->scalar(QStringLiteral("SELECT WavCq FROM ConfiguracionCw WHERE NumeroOrden = 8")).isNull());
    leida->close();
    // Contest 8 reads the defaults where its columns hold nothing.
    v->concurso[0] = QStringLiteral("8");
    p().Valores.PuertoCq = 4;
    p().CargaConfiguracionCwConcurso();
    EXPECT_EQ(p().Valores.PuertoCq, 0);
    EXPECT_EQ(Llamadas().GrabacionesLlamada[0], "Genérico Brivante");
    EXPECT_EQ(p().PPM->text(), "30");
}

// The key on the line DtrCw names, at the schedule's spacing; the other
// line stays down; the port closes at the end.
class PanelCwLineaTest : public PanelCwTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PanelCwLineaTest, KeyedOnTheChosenLine) {
    const bool dtr = GetParam();
    Activa(QStringLiteral("Puerto = 3, Ppm = 60, DtrCw = %1, RtsCw = %2").arg(dtr).arg(!dtr));
    Digital().MemoriasMacro[1] = QStringLiteral("TEST");
    // On a clock that wakes the keyer at each deadline: the spacing is the
    // panel's doing, not how busy the machine is.
    // It outlives the panel, which keeps it.
    static bv::test::RelojManipulacion reloj;
    p().Manipulador().setClock(&reloj);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(p().EnvioCwActivo);
    EXPECT_TRUE(Cw().ManipuladorCwActivo);
    EXPECT_EQ(Fondo(p().AltF(1)), QColor(255, 0, 0));
    EXPECT_TRUE(p().SalirMorse->isEnabled());
    EXPECT_FALSE(p().Configurar->isEnabled());
    EXPECT_TRUE(v->Cancelar->isEnabled());
    EXPECT_FALSE(v->fuentesCallbook);
    EXPECT_TRUE(v->Com->isOpen());
    AlIdle();
    EXPECT_FALSE(v->Com->isOpen());
    const Line clave = dtr ? Line::Dtr : Line::Rts;
    const Line otra = dtr ? Line::Rts : Line::Dtr;
    const auto hechos = Manipulados(clave);
    const auto plan = bv::serial::plannedChanges(p().BufferElementosCw, 60);
    ASSERT_EQ(hechos.size(), plan.size());
    for (int i = 0; i < plan.size(); ++i) EXPECT_EQ(hechos[i].on, plan[i].on) << i;
    // Each change on the schedule counted from the first: no element stretched.
    for (int i = 0; i < plan.size(); ++i) EXPECT_EQ(hechos[i].ns - hechos[0].ns, plan[i].ns - plan[0].ns) << i;
    EXPECT_TRUE(Manipulados(otra).isEmpty());
    EXPECT_FALSE(v->Com->dtr());
    EXPECT_FALSE(v->Com->rts());
    // Back to idle: captions, colours, focus.
    EXPECT_EQ(p().AltF(1)->text(), "Ctrl+F2");
    EXPECT_EQ(Fondo(p().AltF(1)), Cara());
    EXPECT_EQ(Fondo(p().TituloMem(1)), QColor(0, 255, 0));
    EXPECT_TRUE(v->fuentesCallbook);
    EXPECT_TRUE(p().Configurar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v->Indicativo);
    EXPECT_EQ(v->conexiones + v->desconexiones, 0);  // the modem is left alone
}

INSTANTIATE_TEST_SUITE_P(Lineas, PanelCwLineaTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dtr" : "Rts"; });

TEST_F(PanelCwTest, BlanksKeyNothingAndAnEmptyMemoryChangesNothing) {
    Activa(QStringLiteral("Puerto = 3, Ppm = 60"));
    Digital().MemoriasMacro[2] = QStringLiteral("   ");
    Digital().MemoriasMacro[3].clear();
    Tecla(Qt::Key_F4);
    EXPECT_FALSE(p().EnvioCwActivo);
    EXPECT_EQ(Fondo(p().AltF(3)), Cara());
    Tecla(Qt::Key_F3);
    EXPECT_EQ(p().BufferElementosCw, QByteArray(20, '0'));
    AlIdle();
    EXPECT_TRUE(Manipulados(Line::Dtr).isEmpty());
    // A disabled panel (a long recalculation running) takes no memory key.
    p().HabilitaPanelCw(false);
    Tecla(Qt::Key_F3);
    EXPECT_FALSE(p().EnvioCwActivo);
    p().HabilitaPanelCw(true);
    EXPECT_TRUE(p().AltF(2)->isEnabled());
}

TEST_F(PanelCwTest, QueueKeepsPortAndPttAndStopDiscardsIt) {
    // By audio on COM3: the PTT on RTS while the modem sends.
    Activa(QStringLiteral("Puerto = 3, CWPorAudio = 1, Ppm = 60"));
    Digital().MemoriasMacro[1] = QStringLiteral("E");
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(p().EnvioCwActivo);
    EXPECT_TRUE(v->Com->rts());
    EXPECT_EQ(v->conexiones, 1);  // the modem was off
    // While a memory goes out, the labels queue; a key would stop it.
    for (int i : {4, 2, 4}) QTest::mouseClick(p().AltF(i), Qt::LeftButton);
    EXPECT_EQ(p().AltF(4)->text(), "1");
    EXPECT_EQ(p().AltF(2)->text(), "2");
    EXPECT_EQ(Cola(), QStringList({"4", "2"}));
    QTest::mouseClick(p().AltF(1), Qt::LeftButton);  // the memory being sent, once more
    EXPECT_EQ(Cola(), QStringList({"4", "2", "1"}));
    EXPECT_EQ(p().AltF(1)->text(), "3");

    // The memory ends when both the elements and the modem are done.
    TerminaElementos();
    EXPECT_EQ(p().MemoriaCwActual, 1);
    emit modem().txStateChanged(0);
    EXPECT_EQ(p().MemoriaCwActual, 4);
    EXPECT_EQ(p().AltF(4)->text(), "1");
    EXPECT_EQ(Cola(), QStringList({"2", "1"}));
    EXPECT_EQ(Escritos("CwElements"), 2);
    EXPECT_EQ(modem().writesOf(QStringLiteral("CwElements")).last().value.toString().toLatin1(),
              p().BufferElementosCw);
    // The PTT stayed up and the port open from one memory to the next.
    EXPECT_TRUE(v->Com->isOpen());
    EXPECT_TRUE(v->Com->rts());
    int bajadas = 0;
    for (const auto& c : v->Com->lineChanges())
        if (c.line == Line::Rts && !c.on) ++bajadas;
    EXPECT_EQ(bajadas, 1);  // the drop right after opening only

    QTest::mouseClick(p().SalirMorse, Qt::LeftButton);
    EXPECT_FALSE(p().EnvioCwActivo);
    EXPECT_TRUE(Cola().isEmpty());
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(p().AltF(i)->text(), QStringLiteral("Ctrl+F%1").arg(i + 1));
    EXPECT_EQ(p().AltF(11)->text(), "Ctrl+F12");
    EXPECT_FALSE(v->Com->isOpen());
    EXPECT_FALSE(v->Com->rts());
    EXPECT_EQ(v->desconexiones, 1);  // back off, as it was found
    EXPECT_FALSE(Cw().MemoriaCwEnCurso);
}

TEST_F(PanelCwTest, RepeatAfterFortyFiveSecondsBeforeTheQueue) {
    Activa(QStringLiteral("Puerto = 3, CWPorAudio = 1, Ppm = 60, Repetir = 1, Segundos = 45"));
    modem().setBActive(true);  // already running for the digital modes
    Digital().MemoriasMacro[0] = QStringLiteral("E");
    Tecla(Qt::Key_F1);
    TerminaElementos();
    emit modem().txStateChanged(0);
    ASSERT_TRUE(p().TimerMorse->isActive());
    EXPECT_EQ(p().TimerMorse->interval(), 45000);
    EXPECT_TRUE(p().EnvioCwActivo);
    // The pause releases the PTT and the port.
    EXPECT_FALSE(v->Com->isOpen());
    EXPECT_FALSE(v->Com->rts());
    QTest::mouseClick(p().AltF(2), Qt::LeftButton);
    EXPECT_EQ(Cola(), QStringList({"2"}));
    p().TimerMorse->start(1);  // the pause, shortened
    ASSERT_TRUE(Espera([&] { return Escritos("CwElements") == 2; }));
    EXPECT_EQ(p().MemoriaCwActual, 0);
    EXPECT_TRUE(v->Com->rts());
    EXPECT_EQ(Cola(), QStringList({"2"}));
    p().ParaEnvio();
    EXPECT_TRUE(Cola().isEmpty());
    EXPECT_EQ(p().AltF(2)->text(), "Ctrl+F3");
    EXPECT_FALSE(p().TimerMorse->isActive());
    EXPECT_EQ(v->conexiones + v->desconexiones, 0);  // it was running and stays so
    EXPECT_TRUE(modem().bActive());
}

TEST_F(PanelCwTest, KeyedPathArmsTheRepeatToo) {
    Activa(QStringLiteral("Puerto = 3, Ppm = 60, Repetir = 1, Segundos = 5"));
    Digital().MemoriasMacro[0] = QStringLiteral("E");
    Tecla(Qt::Key_F1);
    ASSERT_TRUE(Espera([&] { return p().TimerMorse->isActive(); }));
    EXPECT_EQ(p().TimerMorse->interval(), 5000);
    EXPECT_FALSE(v->Com->isOpen());
    Tecla(Qt::Key_A, Qt::NoModifier);  // any key stops
    EXPECT_FALSE(p().EnvioCwActivo);
    EXPECT_FALSE(p().TimerMorse->isActive());
}

// SalirMorse, a key, Cancelar: straight to idle, the queue gone; a key is
// consumed; a PTT raised by CAT command is released by command.
class PanelCwParadaTest : public PanelCwTest, public ::testing::WithParamInterface<int> {};

TEST_P(PanelCwParadaTest, StopsReleaseEverything) {
    bv::test::Pty cat;
    bv::serial::setDevice(5, cat.device());
    v->panel.ComCat->setPort(5);
    ASSERT_EQ(v->panel.ComCat->open(), bv::serial::NoError);
    QStringList comandos;
    QObject::connect(v->panel.ListaComandosCat->model(), &QAbstractItemModel::rowsInserted, v.get(),
                     [&](const QModelIndex&, int desde, int hasta) {
                         for (int i = desde; i <= hasta; ++i) comandos << v->panel.ListaComandosCat->item(i)->text();
                     });
    Activa(QStringLiteral("Puerto = 0, CWPorAudio = 1, CATDig = 1, Ppm = 60"));
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(p().EnvioCwActivo);
    QTest::mouseClick(p().AltF(2), Qt::LeftButton);
    EXPECT_EQ(comandos, QStringList({"SET_PTT-ON"}));
    switch (GetParam()) {
    case 0:
        QTest::mouseClick(p().SalirMorse, Qt::LeftButton);
        break;
    case 1:
        QTest::keyClick(v->Indicativo, Qt::Key_X);
        EXPECT_TRUE(v->Indicativo->text().isEmpty());  // consumed
        break;
    default:
        QTest::mouseClick(v->Cancelar, Qt::LeftButton);
        break;
    }
    EXPECT_FALSE(p().EnvioCwActivo);
    EXPECT_FALSE(Cw().MemoriaCwEnCurso);
    EXPECT_TRUE(Cola().isEmpty());
    EXPECT_EQ(p().AltF(2)->text(), "Ctrl+F3");
    EXPECT_EQ(comandos.last(), "SET_PTT-OFF");
    EXPECT_FALSE(p().SalirMorse->isEnabled());
    v->panel.ComCat->close();
}

static std::string NombreParada(const ::testing::TestParamInfo<int>& info) {
    static const char* const nombres[] = {"SalirMorse", "Tecla", "Cancelar"};
    return nombres[info.param];
}
INSTANTIATE_TEST_SUITE_P(Formas, PanelCwParadaTest, ::testing::Values(0, 1, 2), NombreParada);

TEST_F(PanelCwTest, SpeedLimitsAndTheModemSpeed) {
    Activa(QStringLiteral("Ppm = 60"));
    QTest::mouseClick(p().MasPPM, Qt::LeftButton);
    EXPECT_EQ(p().PPM->text(), "60");
    EXPECT_EQ(Escritos("dblCwSpeed"), 0);
    Tecla(Qt::Key_F11, Qt::AltModifier);
    EXPECT_EQ(p().PPM->text(), "59");
    EXPECT_EQ(modem().dblCwSpeed(), 59);
    EXPECT_EQ(QApplication::focusWidget(), v->Indicativo);
    p().PPM->setText(QStringLiteral("10"));
    QTest::mouseClick(p().MenosPPM, Qt::LeftButton);
    EXPECT_EQ(p().PPM->text(), "10");
    Tecla(Qt::Key_F10);
    EXPECT_EQ(p().PPM->text(), "11");
}

TEST_F(PanelCwTest, ExchangeComposedAtEveryPressAndSpeedWhileSending) {
    Activa(QStringLiteral("Puerto = 3, CWPorAudio = 1, Ppm = 30"));
    v->PonLinea(0, CajaLinea::RsEnviado, QStringLiteral("599"));
    v->PonLinea(0, CajaLinea::NumeralEnviado, QStringLiteral("5"));
    Tecla(Qt::Key_F12);
    ASSERT_TRUE(p().EnvioCwActivo);
    const QString primera = Digital().MemoriasMacro[11];
    EXPECT_FALSE(primera.isEmpty());
    EXPECT_EQ(modem().writesOf(QStringLiteral("CwElements")).last().value.toString().toLatin1(),
              p().BufferElementosCw);
    // A speed change reaches the element clock and the modem at once.
    QTest::mouseClick(p().MasPPM, Qt::LeftButton);
    EXPECT_EQ(p().Manipulador().speed(), 31);
    EXPECT_EQ(modem().dblCwSpeed(), 31);
    p().ParaEnvio();
    v->PonLinea(0, CajaLinea::RsEnviado, QStringLiteral("579"));
    const QByteArray antes = p().BufferElementosCw;
    Digital().MemoriasMacro[11] = QStringLiteral("E");
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Digital().MemoriasMacro[11], primera);  // composed again, not what the slot held
    EXPECT_NE(p().BufferElementosCw, antes);           // with the report now in the line
    p().ParaEnvio();
}

TEST_F(PanelCwTest, MemoriesThatCouldNotEndAreRefused) {
    // No port to key, no CAT port, CW by audio off.
    Activa(QStringLiteral("Puerto = 0"));
    cajas.answer(bv::ui::Answer::Ok);
    Tecla(Qt::Key_F2);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith("No hay puerto COM para manipular el CW."));
    EXPECT_FALSE(p().EnvioCwActivo);
    EXPECT_FALSE(Cw().MemoriaCwEnCurso);
    EXPECT_EQ(p().AltF(1)->text(), "Ctrl+F2");
    EXPECT_EQ(Fondo(p().AltF(1)), Cara());

    // By audio with a modem that does not start: refused, the PTT down again.
    Sql(QStringLiteral("UPDATE ConfiguracionCw SET Puerto = 3, CWPorAudio = 1"));
    p().CargaConfiguracionCwConcurso();
    modem().activeOpens = false;
    cajas.answer(bv::ui::Answer::Ok);
    Tecla(Qt::Key_F2);
    ASSERT_EQ(cajas.boxes().size(), 2);
    EXPECT_TRUE(cajas.boxes()[1].text.startsWith("No se ha podido poner en marcha el módem"));
    EXPECT_FALSE(p().EnvioCwActivo);
    EXPECT_FALSE(v->Com->isOpen());
    EXPECT_FALSE(v->Com->rts());
    EXPECT_EQ(Escritos("CwControl"), 0);
}

TEST_F(PanelCwTest, ConfigurarShowsThisWindowsSpeedAndReloads) {
    Activa();
    p().PPM->setText(QStringLiteral("33"));
    QString visto;
    bv::test::AlAbrirse<ConfigCw>([&](ConfigCw& c) {
        visto = c.findChild<QLineEdit*>(QStringLiteral("Ppm"))->text();
        c.reject();
    });
    QTest::mouseClick(p().Configurar, Qt::LeftButton);
    EXPECT_EQ(visto, "33");
    EXPECT_EQ(Cw().NumeroOrdenConcursoActivo, kNumero);
    EXPECT_EQ(p().PPM->text(), "24");  // cancelled: the stored row again

    // The digital panel's button: the digital layout, unless the modem is held.
    bool digital = false;
    bv::test::AlAbrirse<ConfigCw>([&](ConfigCw& c) {
        digital = Cw().ConfigCwModoDigital && c.findChild<QFrame*>(QStringLiteral("PanelDig"))->isVisible();
        c.reject();
    });
    p().ConfiguraDigitalConcurso(false);
    EXPECT_TRUE(digital);
    EXPECT_FALSE(Cw().ConfigCwModoDigital);
    cajas.answer(bv::ui::Answer::Ok);
    p().ConfiguraDigitalConcurso(true);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text,
              "Hay una conexión digital abierta por otro módulo y no se puede configurar desde aquí");
}

TEST_F(PanelCwTest, TheModemsToneFollowsTheKeyedSchedule) {
    // The window's modem is the real one, on a wave file device.
    const QString salida = carpeta.file(QStringLiteral("cw.wav"));
    bv::modem::SoundModem sonido;
    sonido.setDeviceFactory([&](int) {
        auto d = std::make_unique<bv::audio::WaveFileAudio>(QString(), salida);
        d->setRealTime(true);
        return d;
    });
    v = std::make_unique<ConcursoCwPrueba>(concursos, libro, &sonido);
    v->concurso[0] = QString::number(kNumero);
    v->show();
    Activa(QStringLiteral("Puerto = 0, CWPorAudio = 1, Ppm = 40"));
    Digital().MemoriasMacro[1] = QStringLiteral("TEST $MiRst");
    v->PonLinea(0, CajaLinea::RsEnviado, QStringLiteral("599"));
    v->Panel->PulsaMemoria(1);
    ASSERT_TRUE(sonido.bTX());
    ASSERT_TRUE(Espera([&] { return !v->Panel->EnvioCwActivo; }, 20000));
    EXPECT_FALSE(sonido.bActive());  // off again, as it was found
    std::vector<float> senal;
    QString error;
    ASSERT_TRUE(bv::audio::readModemWave(salida, &senal, &error)) << error.toStdString();

    // Rises and falls of the tone's envelope against the key changes of the
    // schedule, in samples at 8000 Hz from the first rise: a rise within a
    // period of the tone, a fall within its 5 ms ramp.
    const auto plan = bv::serial::plannedChanges(v->Panel->BufferElementosCw, 40);
    const auto suena = [&](std::size_t i) {
        for (std::size_t j = i >= 6 ? i - 6 : 0; j < std::min(senal.size(), i + 7); ++j)
            if (std::abs(senal[j]) > 0.02f) return true;
        return false;
    };
    QVector<qint64> subidas, bajadas;
    bool antes = false;
    for (std::size_t i = 0; i < senal.size(); ++i) {
        const bool ahora = suena(i);
        if (ahora && !antes) subidas << qint64(i);
        if (!ahora && antes) bajadas << qint64(i);
        antes = ahora;
    }
    ASSERT_EQ(subidas.size() + bajadas.size(), plan.size());
    const qint64 origen = plan.front().ns;
    int s = 0, b = 0;
    for (const auto& c : plan) {
        const qint64 muestra = (c.ns - origen) * 8000 / 1000000000;
        if (c.on) {
            EXPECT_NEAR(double(subidas[s++] - subidas[0]), double(muestra), 8.0);
        } else {
            const qint64 caida = bajadas[b++] - subidas[0] - muestra;
            EXPECT_GE(caida, 0);
            EXPECT_LE(caida, 48);
        }
    }
}

}  // namespace prueba_manipulador_cw
