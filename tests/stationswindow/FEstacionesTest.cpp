// The stations window through its widgets, opened from the main menu on a
// program folder with the shipped logbook and countries templates, a station
// directory and a municipalities database: opening state and keys, query by
// example, browsing and sorting, the station's QSO list and statistics, and
// the card's display and boxes.

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>

#include "Bv40/RegistraVentanas.h"
#include "LibroPrueba.h"
#include "MunicipiosPrueba.h"
#include "comun/Ajustes.h"
#include "countries/MarcasEstado.h"
#include "countries/Paises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "geo/Localidades.h"
#include "geo/Locator.h"
#include "geo/Municipios.h"
#include "platform/callbookcd/FakeCallbook.h"
#include "platform/clock/Clock.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "qsl/Imetidir.h"
#include "qso/nucleo/ConfirmaPais.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/estadistica/Estadistica.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/rotor/Rotor.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "stations/CallbookCd.h"
#include "stations/ConsultaInternet.h"
#include "stations/LoginQrz.h"
#include "stationswindow/FEstaciones.h"
#include "support/FakeServer.h"
#include "support/Pty.h"
#include "support/Rotulos.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to live in the
// namespace of QString. The two macros open and close that namespace when Qt is built inside one
// and expand to nothing otherwise. Without the overload a failed comparison would not print the
// text in readable form.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace prueba_festaciones {

using namespace bv;
using estaciones::FEstaciones;
using qso::CeldaLista;
using ui::Answer;
using ui::RecordedBox;

// One row for the station directory, as UTF-8 literals that AnadeEstacion converts. An empty
// literal is stored as an empty text, not as NULL. codigoPostal carries the postal code and the
// town in one value, "27001-LUGO", because that is how the Codigo_Postal column holds them.
struct Estacion {
    const char* indicativo;
    const char* operador;
    const char* locator;
    const char* pais;
    const char* codigoPostal;
    const char* provincia;
};

// In callsign order: EA3DDD lies beyond "EA1|EA3".
const Estacion kEstaciones[] = {
    {"EA1AAA", "ANA", "IN73AA", "ESPAÑA", "27001-LUGO", "LUGO"},
    {"EA1BBB", "BERTA", "", "ESPAÑA", "", ""},
    {"EA2CCC", "CARLOS", "", "ESPAÑA", "", ""},
    {"EA3DDD", "DIEGO", "", "ESPAÑA", "", ""},
    {"EA4EEE", "MARIA", "", "ESPAÑA", "", ""},
    {"F5ABC", "PIERRE", "", "FRANCIA", "", ""},
    {"G4XYZ", "O'NEILL", "", "ALEMANIA", "", ""},
};

// Base of the tests here. A test calls Abre once, drives the window with real key presses and
// clicks, and then reads three places: the widgets, the global state in qso::Qso() and
// shell::Shell(), and the database files through the fixture's own connections. Message boxes and
// beeps do not appear on screen; they end up in guion.
class FEstacionesTest : public ::testing::Test {
protected:
    // The query state, the entry state, the chosen towns and the prefix cache are global to the
    // process, so each test starts by clearing what the one before it left there.
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, but TearDown still runs. That
        // is why TearDown has to cope with a window that was never opened.
        if (!libro->listo()) GTEST_SKIP() << "templates not built";
        qso::Qso() = {};
        qso::EntradaQso() = {};
        // The towns chosen by an earlier test would stand for the ones typed here.
        geo::Elegidas() = {};
        paises::LimpiaCachePrefijo();
        for (const Estacion& e : kEstaciones) AnadeEstacion(e);
        // EA1AAA: 9 QSOs, the third portable, the first with a received locator; EA1BBB: 10.
        for (int i = 1; i <= 19; ++i) {
            // QSOs 1 to 9 go to EA1AAA and 10 to 19 to EA1BBB. With four rows to a page that gives
            // pages of 4, 4 and 1 and pages of 4, 4 and 2, so both a last page with one row and
            // one with two are covered.
            const bool aaa = i <= 9;
            // The date is January i, so number order and date order agree. Barra and
            // QraLocatorRecibido are NULL except in QSO 3 and QSO 1. Dxcc is not given here; tests
            // that count QSOs by country or mark a country set it themselves with an UPDATE.
            libro->libro->execute(
                QStringLiteral(
                    "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, "
                    "Modo, QraLocatorRecibido) VALUES (?, ?, '10:00', ?, ?, '14', 'SSB', ?)"),
                {i, QDateTime(QDate(2024, 1, i), QTime(0, 0)),
                 aaa ? QStringLiteral("EA1AAA") : QStringLiteral("EA1BBB"),
                 i == 3 ? QVariant(QStringLiteral("/P")) : QVariant(),
                 i == 1 ? QVariant(QStringLiteral("JN11CJ")) : QVariant()});
        }
        // A fatal failure in SetUp also keeps the test body from running, so no test works without
        // the municipalities file.
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(carpeta.file(QStringLiteral("Municip.mdb"))));
        // The path is a global setting that outlives the test. TearDown sets it back to empty,
        // since the folder it points into goes away with the fixture.
        geo::EstableceRutaBaseMunicipios(carpeta.file(QStringLiteral("Municip.mdb")));
        auto municipios = db::Database::open(carpeta.file(QStringLiteral("Municip.mdb")));
        test::AnadeFilasComunes(*municipios);
        // The position is text with decimal commas, as the municipalities table stores it. Tests
        // that expect this town's locator convert the same two strings themselves, so a change
        // here must be repeated there.
        test::AnadeMunicipio(*municipios, QStringLiteral("GETAFE"), QStringLiteral("28065"),
                             QStringLiteral("28"), QStringLiteral("40,3057"), QStringLiteral("-3,7329"));
    }
    // The window deletes itself after closing, which needs the event loop to run, so this waits
    // until the QPointer turns null, two seconds at most. Only then are the path and the window
    // registry reset, and only after that are the databases and the folder destroyed, so the
    // window does not outlive what it uses.
    void TearDown() override {
        if (ventana) ventana->close();
        (void)QTest::qWaitFor([&] { return ventana.isNull(); }, 2000);
        geo::EstableceRutaBaseMunicipios({});
        shell::BorraVentanas();
    }

    // The column names mislead: municipio goes into Poblacion, while the town itself travels
    // inside Codigo_Postal after the postal code. The card shows the first in box 3 and the second
    // in box 4. Both optional arguments default to a null string, and the "no QSL" mark is stored
    // as 0.
    void AnadeEstacion(const Estacion& e, const QString& municipio = {}, const QString& codigo = {}) {
        libro->estaciones->execute(
            QStringLiteral(
                "INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, Codigo_Postal, Pais, "
                "Provincia, CodigoMunicipio, NoEnviarQslActivacion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {QString::fromUtf8(e.indicativo), QString::fromUtf8(e.operador), QString::fromUtf8(e.locator),
             municipio, QString::fromUtf8(e.codigoPostal), QString::fromUtf8(e.pais),
             QString::fromUtf8(e.provincia), codigo});
    }

    // Entry 1 of the main menu, as the menu runs it.
    FEstaciones* Abre() {
        // The shell is reset first and filled in afterwards, so that these values are the ones
        // standing when the window opens. The station callsign and file names are those of the
        // test logbook's owner, EA4ZZZ.
        auto& g = shell::Shell();
        shell::ReiniciaShell();
        g.BaseLibro = QStringLiteral("LibroDeEA4ZZZ.Mdb");
        g.BasePaises = QStringLiteral("PaisesDeEA4ZZZ.Mdb");
        g.BaseDiplomas = QStringLiteral("DiplomasDeEA4ZZZ.Mdb");
        g.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        // The home position comes from locator IN80DO and is written into the two output
        // arguments. The distance and bearing test computes its expected values from the same
        // locator, so the two must be changed together.
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), g.LongitudEstacionBase,
                                           g.LatitudEstacionBase);
        g.LongitudPropia = g.LongitudEstacionBase;
        g.LatitudPropia = g.LatitudEstacionBase;
        // The windows have to be registered before AbreEntrada, which is given only the name of
        // the entry and not a type.
        bv40::RegistraVentanas();
        principal.show();
        // Raised before opening so that the first activation does its work; the first test checks
        // that the window has lowered it again.
        g.PrimeraActivacionEstaciones = true;
        shell::AbreEntrada(QString::fromLatin1(shell::entrada::FEstaciones), &principal);
        // AbreEntrada hands back no pointer that is used here, so the window is looked up among
        // the top-level widgets. If none is found the result is null, which is how the test
        // without a station directory sees that the window did not open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FEstaciones*>(w)) ventana = f;
        if (!ventana) return nullptr;
        // Keys are sent to the focus widget, and there is one only while a window of the
        // application is active. Without this wait the first key press of a test could go to the
        // wrong widget.
        QApplication::setActiveWindow(ventana);
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        return ventana;
    }

    // The key goes to whichever widget holds the focus, as from a keyboard, so the window's own
    // key routing is tested too. With no focus widget it goes to the window itself. A call made
    // before Abre has nothing to send to.
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.data(), k, m);
    }
    // The text is typed key by key at the cursor, so the boxes' key handling runs, such as the
    // change to capitals. Nothing is selected or cleared first: text already in the box stays and
    // the new text is added to it. Tests that want to replace text select it all beforehand.
    void Escribe(int caja, const QString& texto) {
        ventana->Text2(caja)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(ventana->Text2(caja), texto);
    }
    // F2 opens the query form, each pair fills one box by its index, and F12 runs the query. With
    // no pairs the form stays empty and the query finds all stations.
    void Consulta(const std::vector<std::pair<int, QString>>& criterios = {}) {
        Tecla(Qt::Key_F2);
        for (const auto& [caja, texto] : criterios) Escribe(caja, texto);
        Tecla(Qt::Key_F12);
    }
    // The callsigns of the found set, walked with F8 up to its end message.
    QStringList Recorre() {
        // Starts from the card on show and presses F8 until the end is reported. A step that moves
        // on records no box; the step past the end records a beep and then the message, so the
        // count grows by two. With two cards the first F8 adds the second callsign and the second
        // F8 ends the walk. A single card leaves SigReg disabled and the loop does not start.
        // Twenty steps are the upper limit.
        QStringList r{ventana->Text2(0)->text()};
        for (int i = 0; i < 20 && ventana->SigReg->isEnabled(); ++i) {
            const int antes = guion.boxes().size();
            // The answer has to be queued before the key press, because a message box is answered
            // while the key is still being handled. Whether this step will raise one is not known
            // beforehand.
            guion.answer(Answer::Ok);
            Tecla(Qt::Key_F8);
            if (guion.boxes().size() > antes + 1 &&
                guion.boxes().last().text == QLatin1String("Ha llegado al final de la lista"))
                break;
            r << ventana->Text2(0)->text();
        }
        return r;
    }
    // The QSO numbers of the visible page from top to bottom. Rows past the last QSO give empty
    // texts, so a last page with one QSO reads as "9", "", "", "".
    QStringList Numeros() const {
        QStringList r;
        for (int f = 0; f < FEstaciones::kFilas; ++f) r << ventana->TextoCelda(CeldaLista::NumeroQso, f);
        return r;
    }
    // Beeps are kept among the recorded boxes but are not part of guion.texts(). The count runs
    // from the start of the test, so the expected values grow from one check to the next.
    int Pitidos() const {
        int n = 0;
        for (const RecordedBox& b : guion.boxes()) n += b.kind == RecordedBox::Kind::Beep;
        return n;
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    QWidget* CeldaNumero(int fila) const { return (*ventana->Celdas(CeldaLista::NumeroQso))(fila); }
    // Gives 14 for a yellow background and 15 for any other colour, so 15 only says that the row
    // is not marked, not that it is white.
    int Fondo(int fila) const {
        return CeldaNumero(fila)->palette().color(QPalette::Base) == QColor(255, 255, 0) ? 14 : 15;
    }
    // Activates another window and this one again.
    void Reactiva() {
        // The second window must really take the activation, otherwise the station window would
        // see no change and its activation handler would not run again. It is hidden before the
        // station window is activated, so that it cannot keep the focus.
        QWidget otra;
        otra.show();
        QApplication::setActiveWindow(&otra);
        (void)QTest::qWaitForWindowActive(&otra);
        otra.hide();
        QApplication::setActiveWindow(ventana);
        (void)QTest::qWaitForWindowActive(ventana);
    }

    // The order of these members matters. The folder is created first because the logbook files
    // are written into it, and as members are destroyed in reverse order the databases are closed
    // before the folder is removed.
    test::TempFolder carpeta{true};
    std::unique_ptr<test::LibroPrueba> libro = std::make_unique<test::LibroPrueba>(carpeta.path());
    QWidget principal;
    // A QPointer and not a plain pointer, because the window destroys itself on closing. It turns
    // null at that moment, and both TearDown and the closing test wait for that.
    QPointer<FEstaciones> ventana;
    // Takes the place of the real message boxes: it records every box and beep and gives the
    // queued answers. A box raised with no answer waiting is counted by unexpected(), so a test
    // expecting silence checks that count for zero.
    ui::BoxScript guion;
};

// Covers the full life of the window: the main window hides while it is open, only three commands
// are available before a query, and closing brings the main window back and releases the databases
// and recordsets held in the shell.
TEST_F(FEstacionesTest, SeAbreDesdeElMenuSoloConAltasConsultaYFinYVuelveAlCerrar) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(v->windowTitle(), "Base de Datos de Estaciones");
    EXPECT_FALSE(principal.isVisible());
    EXPECT_FALSE(shell::Shell().PrimeraActivacionEstaciones);
    EXPECT_TRUE(v->AltaReg->isEnabled());
    EXPECT_TRUE(v->ConsultaReg->isEnabled());
    EXPECT_TRUE(v->FinClientes->isVisible());
    for (QPushButton* b :
         {v->ModificarReg, v->BorrarReg, v->Qsl, v->RecibirQsl, v->AntReg, v->SigReg, v->Ordenar, v->Aceptar,
          v->Cancelar, v->Direccion, v->Mapas, v->BaseLocal, v->HamCall})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(v->ComboOrdenar->count(), 13);
    EXPECT_EQ(v->ComboOrdenar->itemText(7), "Pais");
    EXPECT_EQ(v->Label69->text(),
              "Seleccione el concepto por el que serán ordenados las Estaciones.  Por defecto "
              "se ordenarán por INDICATIVO");
    // F3 on a disabled button: nothing but the list's refusal, as no station is shown.
    Tecla(Qt::Key_F3);
    EXPECT_EQ(guion.texts().size(), 0);
    // The help line.
    QTest::mouseMove(v->ConsultaReg);
    EXPECT_EQ(v->MsgBoton->text(), "Para realizar CONSULTAS en la base de datos de ESTACIONES");

    // The empty query makes the window open its recordset in the shell's tables, so that the
    // checks after closing have something to see released.
    Consulta();
    EXPECT_TRUE(shell::Shell().TablasLibroAbiertas[shell::TablaLibroEstacionesBuscadas]);
    EXPECT_NE(shell::Shell().RecordsetsLibro[shell::TablaLibroEstacionesBuscadas], nullptr);
    // From here on v points to a window that is being destroyed. Only the QPointer, the main
    // window and the shell's state are read after the click.
    v->FinClientes->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(shell::Shell().BaseLibroAbierta, nullptr);
    EXPECT_EQ(shell::Shell().BaseEstacionesAbierta, nullptr);
    EXPECT_EQ(shell::Shell().RecordsetsLibro[shell::TablaLibroEstacionesBuscadas], nullptr);
    EXPECT_FALSE(shell::Shell().TablasLibroAbiertas[shell::TablaLibroEstacionesBuscadas]);
    EXPECT_FALSE(shell::Shell().TablasLibroAbiertas[shell::TablaLibroConsultaQsos]);
}

// Each key of the command row stands over its button while the button is
// there: Esc over Cancelar only while Cancelar is shown, never over Fin.
TEST_F(FEstacionesTest, CadaTeclaMostradaEstaSobreSuBotonYSoloMientrasEste) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // Each key label is found by name, as "Tecla" followed by the object name of its button. A
    // button without such a label gives null, and sobre then answers false.
    auto tecla = [v](QPushButton* b) { return v->findChild<QLabel*>(QStringLiteral("Tecla") + b->objectName()); };
    // A label counts as standing over its button when the two overlap sideways and the label's
    // lower edge is not below the button's upper edge. Both rectangles are relative to their
    // parent, so the comparison only means something for widgets that share one.
    auto sobre = [&](QPushButton* b) {
        const QLabel* t = tecla(b);
        return t && t->isVisible() && t->geometry().right() > b->geometry().left() &&
               t->geometry().left() < b->geometry().right() && t->geometry().bottom() <= b->geometry().top();
    };
    ASSERT_NE(tecla(v->Cancelar), nullptr);
    EXPECT_EQ(tecla(v->Cancelar)->text(), "Esc");
    EXPECT_FALSE(tecla(v->Cancelar)->isVisible());
    EXPECT_TRUE(tecla(v->FinClientes)->text().isEmpty());
    // Nothing shown over Fin says Esc.
    for (QLabel* l : v->FrameMenu->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == QLatin1String("Esc")) ADD_FAILURE() << "Esc a la vista";
    EXPECT_TRUE(sobre(v->AltaReg));
    EXPECT_EQ(tecla(v->AltaReg)->text(), "F1");

    // F1 starts a new card, the state in which Cancelar and its Esc label come into view. Esc then
    // cancels the card and both disappear again.
    Tecla(Qt::Key_F1);
    ASSERT_TRUE(v->Cancelar->isVisible());
    EXPECT_TRUE(sobre(v->Cancelar));
    EXPECT_TRUE(sobre(v->Aceptar));
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_FALSE(tecla(v->Cancelar)->isVisible());
    EXPECT_TRUE(v->AltaReg->isEnabled());
}

// With no directory the window must not open at all: one error box, no window, the main menu still
// visible, and the logbook not left open in the shell.
TEST_F(FEstacionesTest, SinLaBaseDeEstacionesLoDiceYElMenuSigue) {
    // The fixture's own connection is closed before the file is deleted, since on some systems an
    // open file cannot be removed.
    libro->estaciones.reset();
    ASSERT_TRUE(QFile::remove(carpeta.file(QStringLiteral("Estacion.Mdb"))));
    guion.answer(Answer::Ok);
    EXPECT_EQ(Abre(), nullptr);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido abrir la base de datos Estacion.mdb"));
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(shell::Shell().BaseLibroAbierta, nullptr);
}

// Activating the window again does not put the focus back where it was. The window chooses it
// anew: the callsign box while a query is typed, the number cell of the current row while the list
// is in use, and Cancelar while a deletion waits for its answer.
TEST_F(FEstacionesTest, ElFocoDeCadaActivacionSigueLaZonaYElEstado) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(v->ZonaFicha(), "ESTACIONES");
    // The typing leaves the focus in box 1, so finding it in box 0 after the activation shows that
    // the window moved it.
    Escribe(1, QStringLiteral("ANA"));
    Reactiva();
    EXPECT_EQ(Foco(), v->Text2(0));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v->ZonaFicha(), "CONTACTOS");
    EXPECT_EQ(qso::Qso().EstadoEntrada, "CONSULTA");
    Tecla(Qt::Key_Down);
    EXPECT_EQ(v->FilaActual(), 1);
    v->Text2(5)->setFocus();  // anywhere else
    Reactiva();
    EXPECT_EQ(Foco(), CeldaNumero(1));
    // A deletion being confirmed (its state entry shows Cancelar).
    qso::Qso().EstadoEntrada = QStringLiteral("BORRAR");
    // The deletion state is set by hand here, without F4, so the button has to be shown and
    // enabled too: a hidden or disabled widget cannot take the focus.
    v->Cancelar->setVisible(true);
    v->Cancelar->setEnabled(true);
    Reactiva();
    EXPECT_EQ(Foco(), v->Cancelar);
    // The state is global, so the one put in by hand is taken out again before TearDown closes the
    // window.
    qso::Qso().EstadoEntrada.clear();
}

// One query by example: the index of the box to fill, the text typed in it, and the callsigns it
// must find in the order they are browsed. An empty filter types nothing, and nombre becomes part
// of the test's name.
struct CasoConsulta {
    const char* nombre;
    int caja;
    const char* filtro;
    const char* encontradas;  // callsigns, "|" between them
};

class ConsultaTest : public FEstacionesTest, public ::testing::WithParamInterface<CasoConsulta> {};

// Checks the same query in three ways: the count kept by the window, the caption that shows it,
// and the cards reached by walking with F8. The walk comes last because it leaves the window on
// the last card.
TEST_P(ConsultaTest, EncuentraLasEstacionesDelEjemploEnOrdenDeIndicativo) {
    const CasoConsulta& c = GetParam();
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // The callsign box takes two characters more than its database field while a query is typed
    // and goes back to the field's size once the query has run.
    Tecla(Qt::Key_F2);
    // Room for an operator while the query is typed.
    EXPECT_EQ(v->Text2(0)->maxLength(),
              libro->estaciones->tableDef(QStringLiteral("Estaciones")).fields[0].size + 2);
    if (*c.filtro) Escribe(c.caja, QString::fromUtf8(c.filtro));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v->Text2(0)->maxLength(),
              libro->estaciones->tableDef(QStringLiteral("Estaciones")).fields[0].size);
    const QStringList esperadas = QString::fromUtf8(c.encontradas).split(QLatin1Char('|'));
    EXPECT_EQ(v->NumeroFichas(), esperadas.size());
    EXPECT_EQ(v->NumEstaciones->text(), QStringLiteral("Nº Estaciones  %1").arg(esperadas.size()));
    EXPECT_EQ(Recorre(), esperadas);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Filters compare as text. In "EA1|EA3" the upper end stops before EA3DDD, which is longer than
// "EA3" and so sorts after it. ">M" finds MARIA, O'NEILL and PIERRE. The apostrophe case shows
// that a quote in the filter does not break the query, and the one in small letters that the name
// is found however it is typed. The names may hold only characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(Filtros, ConsultaTest,
                         ::testing::Values(CasoConsulta{"Vacia", 0, "",
                                                        "EA1AAA|EA1BBB|EA2CCC|EA3DDD|EA4EEE|F5ABC|G4XYZ"},
                                           CasoConsulta{"Patron", 0, "EA1*", "EA1AAA|EA1BBB"},
                                           CasoConsulta{"Intervalo", 0, "EA1|EA3", "EA1AAA|EA1BBB|EA2CCC"},
                                           CasoConsulta{"MayorQue", 1, ">M", "EA4EEE|F5ABC|G4XYZ"},
                                           CasoConsulta{"Comilla", 1, "O'NEILL", "G4XYZ"},
                                           CasoConsulta{"Minusculas", 1, "o'neill", "G4XYZ"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Two cards are enough to reach both ends. F7 on the first and F8 on the last each give one beep
// and one message, and the card on show does not change.
TEST_F(FEstacionesTest, LosExtremosDeLaListaDeFichasSeAvisanYLaFichaSeQueda) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1*")}});
    guion.answer(Answer::Ok);
    Tecla(Qt::Key_F7);
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().title, "VER FICHA ANTERIOR");
    EXPECT_EQ(guion.boxes().last().text, "Ha llegado al principio de la lista");
    EXPECT_EQ(guion.boxes().last().icon, ui::Icon::Information);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    Tecla(Qt::Key_F8);
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    guion.answer(Answer::Ok);
    Tecla(Qt::Key_F8);
    EXPECT_EQ(guion.boxes().last().title, "VER SIGUIENTE FICHA");
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    // EA1BBB has QSOs 10 to 19. The count shows that the QSO list followed the card, and that the
    // refused step past the end did not disturb it.
    EXPECT_EQ(v->NumeroQsosEstacion(), 10);
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(Pitidos(), 2);
}

// With one card the browsing buttons are disabled, so F7 and F8 are not taken as commands. The key
// goes on to the QSO list, which answers one it has no use for with a beep and no message.
TEST_F(FEstacionesTest, ConUnaSolaFichaF7YF8VanALaListaDeQsos) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    EXPECT_EQ(v->NumeroFichas(), 1);
    EXPECT_FALSE(v->SigReg->isEnabled());
    EXPECT_FALSE(v->AntReg->isEnabled());
    for (QPushButton* b :
         {v->ModificarReg, v->BorrarReg, v->Ordenar, v->Mapas, v->Direccion, v->Qsl, v->RecibirQsl})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    Tecla(Qt::Key_F8);  // a key the list has no use for
    EXPECT_EQ(guion.texts().size(), 0);
    EXPECT_EQ(Pitidos(), 1);
    Tecla(Qt::Key_Escape);  // Cancelar is off: the list's too
    EXPECT_EQ(Pitidos(), 2);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
}

// A query that finds nothing does not fall back to the idle state. The form stays open for another
// try, with a record pending in AddNew mode, and only Esc leads back to the start.
TEST_F(FEstacionesTest, SinFichasAvisaYDejaLaConsultaAbiertaConUnaFichaPendiente) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    guion.answer(Answer::Ok);
    Consulta({{1, QStringLiteral("NADIE")}});
    ASSERT_EQ(guion.texts().size(), 1);
    // Index 1 because the beep for the empty result is recorded before the message.
    EXPECT_EQ(guion.boxes()[1].text, "No se han encontrado fichas con estas condiciones");
    EXPECT_EQ(guion.boxes()[1].title, "CONSULTA");
    // One beep for nothing found, one for the statistics without a callsign.
    EXPECT_EQ(guion.boxes()[0].kind, RecordedBox::Kind::Beep);
    EXPECT_EQ(Pitidos(), 2);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "CONSULTA");
    EXPECT_TRUE(v->Aceptar->isEnabled());
    EXPECT_TRUE(v->Cancelar->isEnabled());
    EXPECT_TRUE(v->BaseLocal->isEnabled());
    EXPECT_EQ(v->Prefijo->text(), "");
    ASSERT_NE(v->FichasEstaciones(), nullptr);
    EXPECT_EQ(v->FichasEstaciones()->editMode(), db::Recordset::EditMode::AddNew);
    EXPECT_EQ(Foco(), v->Text2(0));
    // Esc back to idle with an empty window.
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
    EXPECT_EQ(v->Text2(1)->text(), "");
    EXPECT_FALSE(v->Aceptar->isEnabled());
    EXPECT_FALSE(v->TeclasActivas());
    EXPECT_EQ(Foco(), v->AltaReg);
}

// F9 opens the sorting panel, and as Aceptar is disabled then, F12 reaches the panel's own button
// instead.
TEST_F(FEstacionesTest, OrdenaPorPaisYDentroPorIndicativo) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta();
    Tecla(Qt::Key_F9);
    EXPECT_TRUE(v->PanelOrdenar->isVisible());
    EXPECT_EQ(Foco(), v->Continuar);
    EXPECT_EQ(v->ComboOrdenar->currentText(), "Indicativo");
    EXPECT_FALSE(v->Mapas->isEnabled());
    v->ComboOrdenar->setCurrentIndex(v->ComboOrdenar->findText(QStringLiteral("Pais")));
    Tecla(Qt::Key_F12);  // Aceptar is off: the panel's own button
    EXPECT_FALSE(v->PanelOrdenar->isVisible());
    EXPECT_EQ(v->NumEstaciones->text(), "Nº Estaciones  7");
    // G4XYZ is stored with ALEMANIA, so by country it comes first although its callsign is the
    // last of all. The five Spanish stations follow in callsign order and the French one closes
    // the list. Were the country ignored, G4XYZ would be at the end.
    EXPECT_EQ(Recorre(), QStringList({"G4XYZ", "EA1AAA", "EA1BBB", "EA2CCC", "EA3DDD", "EA4EEE", "F5ABC"}));
    EXPECT_TRUE(v->ConsultaActual().Sentencia.startsWith("Select * From Estaciones"));
}

// Sorting runs the query again rather than rearranging the cards already read, so it can find
// nothing where there were two cards before. The window must then empty itself and offer only the
// idle commands, without a message.
TEST_F(FEstacionesTest, UnaOrdenacionQueYaNoEncuentraNadaVaciaLaVentana) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1*")}});
    // Another program deletes them meanwhile.
    auto otra = db::Database::open(carpeta.file(QStringLiteral("Estacion.Mdb")));
    // The rows go through a second connection to the same file, so the window is not told about
    // the change.
    otra->execute(QStringLiteral("DELETE FROM Estaciones WHERE Indicativo LIKE 'EA1%'"));
    Tecla(Qt::Key_F9);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v->NumeroFichas(), 0);
    EXPECT_EQ(v->NumEstaciones->text(), "Nº Estaciones  0");
    EXPECT_EQ(v->Text2(0)->text(), "");
    EXPECT_EQ(Numeros(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(v->AltaReg->isEnabled());
    EXPECT_TRUE(v->ConsultaReg->isEnabled());
    EXPECT_FALSE(v->ModificarReg->isEnabled());
    EXPECT_FALSE(v->Ordenar->isEnabled());
    EXPECT_EQ(Foco(), v->AltaReg);
    EXPECT_EQ(guion.unexpected(), 0);
}

// Three pages: 1 to 4, 5 to 8, and 9 alone. The window keeps the row on the page and the position
// in the whole list apart, and both are checked along with the recordset, which has to stand on
// the marked QSO.
TEST_F(FEstacionesTest, LaListaDeNueveQsosPasaPaginasYPitaEnLosExtremos) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    EXPECT_EQ(Numeros(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(v->TextoCelda(CeldaLista::Indicativo, 2), "EA1AAA/P");
    EXPECT_EQ(v->TextoCelda(CeldaLista::FechaQso, 0), "01-01-2024");
    EXPECT_EQ(v->TextoCelda(CeldaLista::QraLocatorRecibido, 0), "JN11CJ");
    EXPECT_EQ(v->AyudaVentana(),
              "Utilize las teclas [INICIO] [FIN] [RE-PAG] [AV-PAG] para recorrer la lista de QSO's");
    EXPECT_EQ(Fondo(0), 14);
    Tecla(Qt::Key_Up);      // on the first QSO
    Tecla(Qt::Key_PageUp);  // on the first page
    EXPECT_EQ(Pitidos(), 2);
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(Numeros(), QStringList({"5", "6", "7", "8"}));
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(Numeros(), QStringList({"9", "", "", ""}));
    // Nine is the position in the station's list, not the number of the QSO; for this station the
    // two happen to agree.
    EXPECT_EQ(v->OrdenQsoActual(), 9);
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Pitidos(), 4);
    // Going up from the top row turns the page back and marks its bottom row, so the mark moves
    // from QSO 9 to QSO 8, in row 3 of the page 5 to 8.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Numeros(), QStringList({"5", "6", "7", "8"}));
    EXPECT_EQ(v->FilaActual(), 3);
    EXPECT_EQ(Fondo(3), 14);
    EXPECT_EQ(Fondo(0), 15);
    Tecla(Qt::Key_Home);
    EXPECT_EQ(Numeros(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(v->OrdenQsoActual(), 1);
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(v->ConsultaQsos()->value(QStringLiteral("NumeroQso")).toInt(), 1);
}

// For this station the QSO number is the position plus 9, so position 8 is QSO 17. That tells the
// two apart, which the list of nine cannot do.
TEST_F(FEstacionesTest, LaListaDeDiezQsosConFinYReturnoDePagina) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1BBB")}});
    // End shows the last page with its first row marked, not the last QSO: position 9 of 10. One
    // Down reaches the last one and the next Down beeps.
    Tecla(Qt::Key_End);
    EXPECT_EQ(Numeros(), QStringList({"18", "19", "", ""}));
    EXPECT_EQ(v->FilaActual(), 0);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(v->OrdenQsoActual(), 10);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Pitidos(), 1);
    // Page Up, unlike Page Down, marks the bottom row of the page it shows: position 8, row 3. For
    // that reason, after the refused Page Up on the first page, a single Down goes straight on to
    // the page with 14 to 17.
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Numeros(), QStringList({"14", "15", "16", "17"}));
    EXPECT_EQ(v->FilaActual(), 3);
    EXPECT_EQ(v->OrdenQsoActual(), 8);
    EXPECT_EQ(v->ConsultaQsos()->value(QStringLiteral("NumeroQso")).toInt(), 17);
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Numeros(), QStringList({"10", "11", "12", "13"}));
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Pitidos(), 2);
    Tecla(Qt::Key_Down);  // the bottom row's Down: the next page
    EXPECT_EQ(Numeros(), QStringList({"14", "15", "16", "17"}));
    EXPECT_EQ(v->FilaActual(), 0);
    EXPECT_EQ(v->OrdenQsoActual(), 5);
}

TEST_F(FEstacionesTest, DistanciaAlLocatorRecibidoDelQsoMarcadoYEstadisticas) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    // The expected distance is worked out from the home locator with the same geo functions. The
    // conversion to an integer cuts the decimals off, so the window's label has to be cut in the
    // same way and not rounded.
    const auto distancia = [](const char* locator) {
        float lon = 0, lat = 0, lonP = 0, latP = 0, d = 0, r = 0;
        geo::ConvierteLocatorEnCoordenadas(QString::fromLatin1(locator), lon, lat);
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonP, latP);
        geo::CalculaDistanciaRumbo(lonP, latP, lon, lat, d, r);
        return QString::number(qint64(d));
    };
    // The compass pointer's end at the bearing to the locator, whole degrees.
    const auto punta = [&](const char* locator) {
        float lon = 0, lat = 0, lonP = 0, latP = 0, d = 0, r = 0;
        geo::ConvierteLocatorEnCoordenadas(QString::fromLatin1(locator), lon, lat);
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonP, latP);
        geo::CalculaDistanciaRumbo(lonP, latP, lon, lat, d, r);
        // A second compass of the same scale is turned to the expected bearing, and the ends of
        // the two pointers are compared. The scale has to match, because the end of the line is
        // given in those units.
        radio::Brujula esperada(nullptr, v->Brujula->AnchoEscala(), v->Brujula->AltoEscala());
        radio::IndicaRumboBrujula(esperada, std::floor(r));
        return QPoint(esperada.LineaBrujula->X2, esperada.LineaBrujula->Y2);
    };
    const auto apunta = [&] { return QPoint(v->Brujula->LineaBrujula->X2, v->Brujula->LineaBrujula->Y2); };
    EXPECT_EQ(v->Text2(2)->text(), "IN73AA");
    // The received locator of the marked QSO goes before the locator of the card. QSO 1 has one,
    // so the distance is to JN11CJ although the card says IN73AA. QSO 2 has none, and after Down
    // the card's locator counts.
    EXPECT_EQ(v->KmDistancia->text(), distancia("JN11CJ"));  // QSO 1's received locator
    EXPECT_EQ(v->EstacionA->text(), "ESTACIÓN A");
    EXPECT_EQ(apunta(), punta("JN11CJ"));
    Tecla(Qt::Key_Down);
    EXPECT_EQ(v->KmDistancia->text(), distancia("IN73AA"));  // the card's
    EXPECT_EQ(apunta(), punta("IN73AA"));
    // Makes sure that the two locators give different pointer positions; otherwise the checks
    // above would pass even if the pointer never moved.
    EXPECT_NE(punta("IN73AA"), punta("JN11CJ"));
    EXPECT_EQ(v->Estadisticas->TituloEstadistica->text(), "Estadísticas ESTACIÓN: 9 QSO");
    EXPECT_TRUE(v->Estadisticas->TituloPais->text().startsWith("Estadísticas PAÍS: "));
    const paises::BandasLibro bandas = paises::LeeBandasLibro(*libro->libro);
    // The column of a band depends on the bands set up in the logbook, so its number is looked up
    // and not fixed. All the QSOs inserted are SSB on this band, so the phone square is marked and
    // the CW one stays empty.
    const int n = paises::NumeroBanda(bandas, QStringLiteral("14"));
    EXPECT_EQ(v->Estadisticas->TextoCasilla(n, paises::ClaseModo::Fonia, qso::kCuadroEstacion), "T");
    EXPECT_EQ(v->Estadisticas->TextoCasilla(n, paises::ClaseModo::Cw, qso::kCuadroEstacion), "");
    // The logbook's own user band, the same in both grids.
    for (int e : {4, 10})
        EXPECT_EQ(v->Estadisticas->findChild<QLabel*>(QStringLiteral("LabelUser5(%1)").arg(e))->text(),
                  "2.4G");
    EXPECT_TRUE(v->Qsl->isEnabled());
    // The grids carry no legend here.
    for (QLabel* l : v->Estadisticas->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QLatin1Char('='))) << l->text().toStdString();
    // A query puts the plain titles back.
    Tecla(Qt::Key_F2);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(v->Estadisticas->TituloEstadistica->text(), "Estadísticas ESTACIÓN");
    EXPECT_EQ(v->Estadisticas->TituloPais->text(), "Estadísticas PAÍS");
}

// The window scales the compass more sideways than down: the dial stays round
// and a bearing is drawn at its own angle.
TEST_F(FEstacionesTest, LaBrujulaEsRedondaYMarcaElRumboConSuAngulo) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // The compass gives its pointer in its own units, and EnPantalla turns them into widget
    // coordinates. The angle has to be measured after that step, because a different scale
    // sideways and downwards would bend it.
    const radio::Brujula& b = *v->Brujula;
    const QRectF esfera = b.Esfera();
    EXPECT_DOUBLE_EQ(esfera.width(), esfera.height());
    EXPECT_DOUBLE_EQ(esfera.height(), double(std::min(b.width(), b.height()))) << b.width() << "x" << b.height();
    for (double rumbo : {296.0, 45.0, 160.0}) {
        radio::IndicaRumboBrujula(*v->Brujula, rumbo);
        const QPointF desde = b.EnPantalla(b.LineaBrujula->X1, b.LineaBrujula->Y1);
        const QPointF hasta = b.EnPantalla(b.LineaBrujula->X2, b.LineaBrujula->Y2);
        EXPECT_EQ(desde, esfera.center());
        // Screen y grows downwards, so the vertical difference is taken the other way round and
        // the angle runs clockwise from the top. atan2 gives values from -180 to 180: the bearing
        // 296 comes out as -64, and adding 360 brings it back.
        double grados =
            std::atan2(hasta.x() - desde.x(), desde.y() - hasta.y()) * 180.0 / std::numbers::pi;
        if (grados < 0) grados += 360.0;
        EXPECT_NEAR(grados, rumbo, 0.2);
    }
}

TEST_F(FEstacionesTest, ElTituloDelPaisCuentaSusQsoYSigueAOtroPrograma) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    // The country key is read from the window and not written here, because it depends on the
    // countries template.
    const QString clave = v->Prefijo->text();
    ASSERT_FALSE(clave.isEmpty());
    libro->libro->execute(QStringLiteral("UPDATE LibroRidedir SET Dxcc = ? WHERE NumeroQso <= 3"), {clave});
    // The fourth QSO gets the key in small letters. The title must count it as well, so the total
    // of 4 shows that the count ignores case.
    libro->libro->execute(QStringLiteral("UPDATE LibroRidedir SET Dxcc = ? WHERE NumeroQso = 4"),
                          {clave.toLower()});
    Consulta({{0, QStringLiteral("EA1*")}});
    EXPECT_EQ(v->Estadisticas->TituloPais->text(), "Estadísticas PAÍS: 4 QSO");
    // Another program logs one more with that country meanwhile.
    auto otra = db::Database::open(libro->rutaLibro);
    otra->execute(
        QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Indicativo, Dxcc) VALUES (99, 'EA1ZZZ', ?)"),
        {clave});
    // EA1BBB belongs to the same country, so a total kept from the card before would still say 4.
    // The 5 shows that the count is read from the logbook again for each card.
    Tecla(Qt::Key_F8);
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    EXPECT_EQ(v->Estadisticas->TituloPais->text(), "Estadísticas PAÍS: 5 QSO");
}

// The stored value is split only when it begins with the five digits, followed by a hyphen, a
// blank or nothing. With a blank in front no postal code is recognised and the whole text,
// trimmed, becomes the town. The municipality code is cut to its first five characters, "4109123"
// to "41091".
TEST_F(FEstacionesTest, LaFichaSeparaElCodigoPostalYCortaElCodigoDeMunicipio) {
    struct Caso {
        const char* indicativo;
        const char* guardado;
        const char* cp;
        const char* poblacion;
    };
    const Caso casos[] = {
        {"EA7AA1", "28001-MADRID", "28001", "MADRID"},
        {"EA7AA2", "28001 MADRID", "28001", "MADRID"},
        {"EA7AA3", "28001", "28001", ""},
        {"EA7AA4", "MADRID", "", "MADRID"},
        {"EA7AA5", " 28001 MADRID", "", "28001 MADRID"},
    };
    for (const Caso& c : casos)
        AnadeEstacion({c.indicativo, "", "JM77AA", "ESPAÑA", c.guardado, ""}, QString(),
                      QStringLiteral("4109123"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA7*")}});
    for (const Caso& c : casos) {
        EXPECT_EQ(v->Text2(0)->text(), c.indicativo);
        EXPECT_EQ(v->Text2(12)->text(), c.cp) << c.guardado;
        EXPECT_EQ(v->Text2(4)->text(), c.poblacion) << c.guardado;
        EXPECT_EQ(v->Text2(11)->text(), "41091");
        EXPECT_EQ(v->Text2(13)->text(), "NO");
        // An answer is queued on each pass because F8 on the last card raises the end message.
        guion.answer(Answer::Ok);
        Tecla(Qt::Key_F8);
    }
}

TEST_F(FEstacionesTest, LasCajasEscribenEnMayusculasYSiguenSuCiclo) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F2);
    QTest::keyClicks(v->Text2(0), QStringLiteral("ea1aaa"));
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    QStringList orden;
    // Thirteen Enters go once through all the boxes that can be reached and end where they began.
    // The order follows the layout of the form and not the indexes, and box 13 is not part of it.
    for (int i = 0; i < 13; ++i) {
        Tecla(Qt::Key_Return);
        orden << QString::number(v->Text2.indexOf(Foco()));
    }
    EXPECT_EQ(orden.join(QLatin1Char(',')), "1,2,6,5,8,7,9,4,12,3,11,10,0");
    EXPECT_EQ(v->Prefijo->text(), "");  // the query form shows no country
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Foco(), v->Text2(10));
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Foco(), v->Text2(0));
    // Tab is not used for moving between the boxes, so the focus stays where it is.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(Foco(), v->Text2(0));
    // The focus colours.
    EXPECT_EQ(v->Text2(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(v->Text2(10)->palette().color(QPalette::Base), QColor(255, 255, 255));

    // A card being modified: box 10 turns back to 1, and Up from 1 to 10.
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    v->Text2(10)->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), v->Text2(1));
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Foco(), v->Text2(10));

    // A new card: Enter in the callsign box shows its country and statistics.
    qso::Qso().EstadoEntrada = QStringLiteral("ALTA");
    // Box 0 still holds the EA1AAA typed at the start, hence the 9 QSOs. Only in this state does
    // leaving the box look up the country; in the query form above the same key left it empty.
    v->Text2(0)->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), v->Text2(1));
    EXPECT_FALSE(v->Prefijo->text().isEmpty());
    EXPECT_EQ(v->Text2(7)->text(), v->Pais->text());
    EXPECT_EQ(v->Estadisticas->TituloEstadistica->text(), "Estadísticas ESTACIÓN: 9 QSO");
    // Back to the state that belongs to the form really open, so that the window closes in a
    // consistent state.
    qso::Qso().EstadoEntrada = QStringLiteral("CONSULTA");
}

TEST_F(FEstacionesTest, UnaEstacionEspanolaCompletaLocatorYMunicipioDesdeLaPoblacionOElMunicipio) {
    // The first station has its town after the postal code and no municipality. The second has a
    // town that is in no table and the municipality MADRID. The two cover both ways of finding a
    // locator, by the town and by the municipality.
    AnadeEstacion({"EA4MUN", "", "", "ESPAÑA", "28901-GETAFE", "MADRID"});
    AnadeEstacion({"EA4MUO", "", "", "ESPAÑA", "NOSEXISTE", "MADRID"}, QStringLiteral("MADRID"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA4MU*")}});
    const QString prefijo = v->Prefijo->text();
    ASSERT_FALSE(prefijo.isEmpty());
    // The stored card again, with the country shown: the town decides.
    v->BaseLocal->click();
    QString getafe, madrid;
    float lon = 0, lat = 0;
    // The expected locators are made from the coordinates with the same two conversions, first the
    // decimal text to degrees and then degrees to a locator.
    geo::ConviertePosicionTexto(QStringLiteral("40,3057"), QStringLiteral("-3,7329"), lon, lat);
    geo::ConvierteCoordenadasEnLocator(getafe, lon, lat);
    geo::ConviertePosicionTexto(QStringLiteral("40,4168"), QStringLiteral("-3,7038"), lon, lat);
    geo::ConvierteCoordenadasEnLocator(madrid, lon, lat);
    // The completion applies to Spanish stations, recognised by the prefix "EA". If the countries
    // template gave another prefix for EA4 the expected values would mean nothing, so that case is
    // reported as a failure of its own.
    if (prefijo == QLatin1String("EA")) {
        EXPECT_EQ(v->Text2(2)->text(), getafe);
        EXPECT_EQ(v->Text2(3)->text(), "GETAFE");
        EXPECT_EQ(v->Text2(11)->text(), "28065");
        EXPECT_EQ(v->FuenteDatosEstacion(), estaciones::FuenteDatos::BaseLocal);
        // A town it does not know: the municipality's.
        guion.answer(Answer::Ok);
        Tecla(Qt::Key_F8);
        v->BaseLocal->click();
        EXPECT_EQ(v->Text2(0)->text(), "EA4MUO");
        EXPECT_EQ(v->Text2(2)->text(), madrid);
        EXPECT_EQ(v->Text2(11)->text(), "28079");
    } else {
        ADD_FAILURE() << "the countries template gives " << prefijo.toStdString() << " for EA4";
    }
    EXPECT_EQ(Foco(), CeldaNumero(0));
}

TEST_F(FEstacionesTest, AlSalirDeLasCajasDeLugarSeCompletanCodigoYLocator) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // A card being edited (the card boxes unlocked, the keys on them) of a
    // Spanish station in Madrid.
    Tecla(Qt::Key_F2);
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    // The query form leaves the country empty, so the prefix and the province are written straight
    // into the widgets. They tell the window that the station is Spanish and in which province to
    // look for the town.
    v->Prefijo->setText(QStringLiteral("EA"));
    v->Text2(8)->setText(QStringLiteral("MADRID"));
    QString getafe;
    float lon = 0, lat = 0;
    geo::ConviertePosicionTexto(QStringLiteral("40,3057"), QStringLiteral("-3,7329"), lon, lat);
    geo::ConvierteCoordenadasEnLocator(getafe, lon, lat);
    // A town that is a municipality: its code, name and locator.
    v->Text2(4)->setFocus();
    QTest::keyClicks(v->Text2(4), QStringLiteral("getafe"));
    // Leaving the box is what starts the completion, so the Enter is part of the test and not just
    // a way to the next box.
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), v->Text2(12));
    EXPECT_EQ(v->Text2(4)->text(), "GETAFE");
    EXPECT_EQ(v->Text2(3)->text(), "GETAFE");
    EXPECT_EQ(v->Text2(11)->text(), "28065");
    EXPECT_EQ(v->Text2(2)->text(), getafe);
    // A code typed: the municipality of that code.
    v->Text2(11)->setFocus();
    // Box 11 already holds 28065 from the step before. Without the selection the new digits would
    // be added to the old code instead of replacing it.
    v->Text2(11)->selectAll();
    QTest::keyClicks(v->Text2(11), QStringLiteral("28079"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v->Text2(3)->text(), "MADRID");
    EXPECT_EQ(v->Text2(11)->text(), "28079");
    // The town's locator still wins over the municipality's.
    EXPECT_EQ(v->Text2(2)->text(), getafe);
    qso::Qso().EstadoEntrada.clear();
}

// A town that gives no locator leaves the one typed in box 2.
TEST_F(FEstacionesTest, UnaPoblacionSinLocatorDejaElLocatorEscrito) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F2);
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    struct Caso {
        const char* prefijo;
        const char* provincia;
        const char* poblacion;
    };
    // One town is Spanish but unknown, the other lies outside Spain. Neither leads to a locator,
    // and in both cases the one typed earlier must survive and not be cleared.
    for (const Caso& c : {Caso{"EA", "MADRID", "VILLANADA"}, Caso{"F", "", "PARIS"}}) {
        SCOPED_TRACE(c.poblacion);
        v->Prefijo->setText(QString::fromLatin1(c.prefijo));
        v->Text2(8)->setText(QString::fromLatin1(c.provincia));
        v->Text2(2)->setText(QStringLiteral("IN80DO"));
        v->Text2(4)->setFocus();
        // On the second pass the box still holds the first town, so it has to be selected for the
        // typing to replace it.
        v->Text2(4)->selectAll();
        QTest::keyClicks(v->Text2(4), QString::fromLatin1(c.poblacion));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(v->Text2(4)->text(), QString::fromLatin1(c.poblacion));
        EXPECT_EQ(v->Text2(2)->text(), "IN80DO");
    }
    // The state was forced by hand and is cleared here, as it is shared with the tests that
    // follow.
    qso::Qso().EstadoEntrada.clear();
}

TEST_F(FEstacionesTest, UnErrorDeLaBaseAlRecorrerSeAvisaYLaVentanaSigue) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1*")}});
    auto otra = db::Database::open(libro->rutaLibro);
    // With its table renamed, the logbook cannot be read for the next card. The file itself stays
    // valid, so the error comes from an ordinary step with F8 and disappears once the table has
    // its name back.
    otra->execute(QStringLiteral("ALTER TABLE LibroRidedir RENAME TO LibroAparte"));
    guion.answer(Answer::Ok);
    Tecla(Qt::Key_F8);
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().title, "ERROR");
    EXPECT_TRUE(guion.boxes().last().text.startsWith("No se ha podido leer la ficha"));
    otra->execute(QStringLiteral("ALTER TABLE LibroAparte RENAME TO LibroRidedir"));
    // Still usable: browsing goes on.
    EXPECT_TRUE(v->AntReg->isEnabled());
    // The failed step must not leave the browsing stuck. F7 leads to EA1AAA with its 9 QSOs read
    // in full from the restored table.
    Tecla(Qt::Key_F7);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    EXPECT_EQ(v->NumeroQsosEstacion(), 9);
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_festaciones

// --- adding, modifying and deleting cards ---

namespace prueba_festaciones {

// Adds helpers for storing a card and for reading it back. The reading goes through the fixture's
// connection, so it shows what is in the file and not what the window has on display.
class EdicionTest : public FEstacionesTest {
protected:
    // A new card: F1, the boxes, F12.
    void Alta(const std::vector<std::pair<int, QString>>& cajas) {
        Tecla(Qt::Key_F1);
        for (const auto& [caja, texto] : cajas) {
            // The text is set in one go and replaces what was there, unlike Escribe, which types
            // it. The handling of single keys does not run, but each box still receives and loses
            // the focus.
            ventana->Text2(caja)->setFocus(Qt::OtherFocusReason);
            ventana->Text2(caja)->setText(texto);
        }
        Tecla(Qt::Key_F12);
    }
    // The column name is put into the statement because SQL parameters can stand only for values;
    // the callsign is bound as a parameter. The name must therefore be a fixed text of the test.
    QVariant Campo(const QString& indicativo, const char* campo) {
        return libro->estaciones->scalar(
            QStringLiteral("SELECT %1 FROM Estaciones WHERE Indicativo = ?").arg(QLatin1String(campo)),
            {indicativo});
    }
    // A count tells a card that does not exist from one whose field is empty, which Campo alone
    // cannot do.
    int Filas(const QString& indicativo) {
        return libro->estaciones
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones WHERE Indicativo = ?"), {indicativo})
            .toInt();
    }
};


TEST_F(EdicionTest, UnaFichaNuevaGuardaElCodigoPostalConLaPoblacionYElPaisDelDxcc) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // Box 12 is the postal code and box 4 the town; they are joined with a hyphen when stored. The
    // country in box 7 is a made-up one so that it can be seen to be replaced.
    Alta({{0, QStringLiteral("EA4ABC")}, {1, QStringLiteral("LUIS")}, {12, QStringLiteral("28001")},
          {4, QStringLiteral("MADRID")}, {7, QStringLiteral("NARNIA")}});
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Campo(QStringLiteral("EA4ABC"), "Codigo_Postal").toString(), "28001-MADRID");
    EXPECT_EQ(Campo(QStringLiteral("EA4ABC"), "Operador").toString(), "LUIS");
    // The country is the DXCC entity's, whatever was typed.
    const QString pais = Campo(QStringLiteral("EA4ABC"), "Pais").toString();
    EXPECT_NE(pais, "NARNIA");
    EXPECT_EQ(pais, v->Pais->text());
    EXPECT_FALSE(pais.isEmpty());
    // A box left empty is stored as NULL and not as an empty text.
    EXPECT_TRUE(Campo(QStringLiteral("EA4ABC"), "P_O_Box").isNull());
    // Back to a neutral state: only Altas, Consulta and Fin; the card stays.
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
    EXPECT_TRUE(v->AltaReg->isEnabled());
    EXPECT_TRUE(v->ConsultaReg->isEnabled());
    EXPECT_FALSE(v->ModificarReg->isEnabled());
    EXPECT_FALSE(v->Aceptar->isEnabled());
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_TRUE(v->Text2(1)->isReadOnly());
    EXPECT_EQ(v->Text2(0)->text(), "EA4ABC");
    EXPECT_EQ(Foco(), v->AltaReg);
    // Shown again: split into postal code and town.
    Consulta({{0, QStringLiteral("EA4ABC")}});
    EXPECT_EQ(v->Text2(12)->text(), "28001");
    EXPECT_EQ(v->Text2(4)->text(), "MADRID");

    // Without a postal code the town stands alone; a portable part is not part of the key.
    Alta({{0, QStringLiteral("EA4XYZ/P")}, {4, QStringLiteral("GETAFE")}});
    EXPECT_EQ(Campo(QStringLiteral("EA4XYZ"), "Codigo_Postal").toString(), "GETAFE");
    EXPECT_EQ(Filas(QStringLiteral("EA4XYZ/P")), 0);
    EXPECT_EQ(v->Text2(0)->text(), "EA4XYZ");
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Both refusals must leave the card open in the ALTA state with the focus on the callsign, so that
// it can be corrected and tried again. The total of cards and the operator of EA1AAA show that
// nothing was added or overwritten.
TEST_F(EdicionTest, UnIndicativoEnBlancoOYaGuardadoSeRechazaYLaFichaSigueEnAlta) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    const int antes = libro->estaciones->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones")).toInt();
    guion.answer(Answer::Ok);
    // Two blanks and not an empty box: a callsign made only of blanks counts as empty.
    Alta({{0, QStringLiteral("  ")}, {1, QStringLiteral("NADIE")}});
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().title, "INDICATIVO");
    EXPECT_EQ(guion.boxes().last().text, "Este dato no se puede dejar en blanco");
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "ALTA");
    EXPECT_EQ(Foco(), v->Text2(0));

    // Stored already, also when typed with a portable part.
    for (const char* indicativo : {"EA1AAA", "EA1AAA/P"}) {
        guion.answer(Answer::Ok);
        // F1 is not pressed again, because the card refused before is still being added. The
        // second callsign is cut to EA1AAA before the search, so it is found as a duplicate as
        // well.
        v->Text2(0)->setText(QString::fromLatin1(indicativo));
        Tecla(Qt::Key_F12);
        EXPECT_EQ(guion.boxes().last().title, "VERIFICAR INDICATIVO") << indicativo;
        EXPECT_EQ(guion.boxes().last().text, "El Indicativo ya esta registrado");
        EXPECT_EQ(guion.boxes().last().icon, ui::Icon::Information);
        EXPECT_EQ(qso::Qso().EstadoEntrada, "ALTA");
        EXPECT_EQ(Foco(), v->Text2(0));
    }
    EXPECT_EQ(libro->estaciones->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones")).toInt(), antes);
    EXPECT_EQ(Campo(QStringLiteral("EA1AAA"), "Operador").toString(), "ANA");
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(EdicionTest, UnaBaseQueRechazaLaEscrituraLoDiceYNoGuardaNada) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // The window's connection waits 500 ms here instead of the 10 s every
    // connection gets (checked in the db tests): the same path, sooner.
    db::Database& propia = *shell::Shell().BaseEstacionesAbierta;
    propia.execute(QStringLiteral("PRAGMA busy_timeout = 500"));
    ASSERT_EQ(propia.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 500);
    // Another program holds the directory locked while the card is stored.
    auto otra = db::Database::open(libro->rutaEstaciones);
    // An exclusive SQLite transaction keeps other connections from writing to the file. The
    // window's attempt waits out its 500 ms and then fails with a busy error.
    otra->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    guion.answer(Answer::Ok);
    Alta({{0, QStringLiteral("EA5NEW")}});
    // The lock is released before the checks, since the count through the fixture's connection has
    // to be able to read the file.
    otra->execute(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().title, "ERROR");
    EXPECT_TRUE(guion.boxes().last().text.startsWith("No se ha podido grabar la ficha"));
    EXPECT_EQ(qso::Qso().EstadoEntrada, "ALTA");
    EXPECT_EQ(Filas(QStringLiteral("EA5NEW")), 0);
    // Once the file is free again the same card is stored.
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Filas(QStringLiteral("EA5NEW")), 1);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
}

TEST_F(EdicionTest, ModificarGuardaSobreLaFichaQueSigueEnSuSitioDeLaLista) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // Finds the five Spanish stations, so EA1BBB has a neighbour on either side and its place in
    // the list can be checked after the change.
    Consulta({{0, QStringLiteral("EA*")}});
    Tecla(Qt::Key_F8);
    ASSERT_EQ(v->Text2(0)->text(), "EA1BBB");
    Tecla(Qt::Key_F3);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "MODIFICAR");
    // The callsign is the key of the card, so it is locked while the rest can be edited, and the
    // focus starts in box 1.
    EXPECT_TRUE(v->Text2(0)->isReadOnly());
    EXPECT_FALSE(v->Text2(1)->isReadOnly());
    EXPECT_EQ(Foco(), v->Text2(1));
    v->Text2(1)->setText(QStringLiteral("BEATRIZ"));
    v->Text2(12)->setText(QStringLiteral("15001"));
    v->Text2(4)->setText(QStringLiteral("CORUÑA"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Operador").toString(), "BEATRIZ");
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Codigo_Postal").toString(), "15001-CORUÑA");
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
    EXPECT_EQ(v->ZonaFicha(), "CONTACTOS");
    EXPECT_TRUE(v->ModificarReg->isEnabled());
    EXPECT_EQ(Foco(), CeldaNumero(0));
    // The list was not read again: the neighbours are where they were.
    Tecla(Qt::Key_F8);
    EXPECT_EQ(v->Text2(0)->text(), "EA2CCC");
    Tecla(Qt::Key_F7);
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    EXPECT_EQ(v->Text2(1)->text(), "BEATRIZ");
}

// F4 only prepares the deletion and puts the focus on Cancelar; F12 then asks. No is the default,
// and it leaves the card on show with its commands. Yes removes the card from the directory but
// not its QSOs, which belong to the logbook.
TEST_F(EdicionTest, BorrarPreguntaConNoPorDefectoYDejaLosQsoEnElLibro) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    Tecla(Qt::Key_F4);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "BORRAR");
    EXPECT_EQ(Foco(), v->Cancelar);
    guion.answer(Answer::No);
    Tecla(Qt::Key_F12);
    ASSERT_EQ(guion.boxes().size(), 1);
    const RecordedBox& pregunta = guion.boxes().last();
    EXPECT_EQ(pregunta.text, "De verdad quiere BORRAR esta ESTACION");
    EXPECT_EQ(pregunta.title, "VERIFICAR BORRADO DE COMUNIDAD");
    EXPECT_EQ(pregunta.icon, ui::Icon::Critical);
    EXPECT_EQ(pregunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pregunta.defaultAnswer, Answer::No);
    EXPECT_EQ(Filas(QStringLiteral("EA1AAA")), 1);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    EXPECT_TRUE(v->BorrarReg->isEnabled());

    Tecla(Qt::Key_F4);
    guion.answer(Answer::Yes);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Filas(QStringLiteral("EA1AAA")), 0);
    // The logbook still holds all nine QSOs of the deleted station.
    EXPECT_EQ(libro->libro
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE Indicativo = 'EA1AAA'"))
                  .toInt(),
              9);
    EXPECT_EQ(v->Text2(0)->text(), "");
    // The deleted card was the only one found, so the list is empty and the window goes back to
    // the idle commands.
    EXPECT_EQ(v->NumeroFichas(), 0);
    EXPECT_FALSE(v->ModificarReg->isEnabled());
    EXPECT_TRUE(v->AltaReg->isEnabled());
    EXPECT_EQ(Foco(), v->AltaReg);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// --- QSL, rotor, time, maps, pickers and the callbook buttons ---

template <typename D>
void AlAbrir(std::function<void(D*)> accion) {
    // Gives the action a pointer to the dialog instead of a reference. It has to be armed before
    // the click that opens the dialog, because that click returns only when the dialog has closed.
    // The action is copied into the lambda, since it runs later than this call.
    test::AlAbrirse<D>([accion](D& d) { accion(&d); });
}

// The municipality list and the maps as the test scripts them.
class LocalidadesPrueba : public shell::ServiciosLocalidades {
public:
    // Notes each request as "M:" or "P:" and the province, then hands back the line and the code
    // set by the test. An empty line stands for a list closed without a choice and gives false.
    bool EligeLocalidad(bool municipios, const QString& provincia, QString& entrada, QString& codigo,
                        QWidget*) override {
        pedidas << QStringLiteral("%1:%2").arg(municipios ? QStringLiteral("M") : QStringLiteral("P"), provincia);
        entrada = linea;
        codigo = codigoElegido;
        return !entrada.isEmpty();
    }
    // Keeps the data for the map and the function that brings the window back, so that the test
    // can end the map when it wants. It answers hayMapas, which is false until a test says that
    // there are maps.
    bool AbreMapas(const shell::DatosMapa& d, std::function<void()> alCerrar) override {
        datos = d;
        cerrar = std::move(alCerrar);
        return hayMapas;
    }
    QString linea, codigoElegido;
    QStringList pedidas;
    bool hayMapas = false;
    shell::DatosMapa datos;
    std::function<void()> cerrar;
};

class AccionesTest : public EdicionTest {
protected:
    void SetUp() override {
        EdicionTest::SetUp();
        previo_ = qgetenv("XDG_CONFIG_HOME");
        // The settings written by these tests go into a temporary folder and not into those of the
        // user running them.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        shell::EstableceServiciosLocalidades(&localidades);
        geo::Elegidas() = {};
        serial::resetDevices();
        // Every port number points to a file that does not exist, so no test can open a real
        // serial port by accident. The rotor test replaces two of them with pseudo-terminals.
        for (int i = 1; i <= 16; ++i) serial::setDevice(i, carpeta.file(QStringLiteral("sin-puerto-%1").arg(i)));
        // With the clock held at 5 March 2024, a QSL sent or received "today" has a fixed date to
        // compare with, shown as 05-03-2024.
        platform::Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    }
    void TearDown() override {
        // The base goes first because it closes the window, which may still use the services until
        // then. The pointer to localidades is removed afterwards, before that member is destroyed.
        EdicionTest::TearDown();
        shell::EstableceServiciosLocalidades(nullptr);
        serial::resetDevices();
        platform::Clock::release();
        qputenv("XDG_CONFIG_HOME", previo_);
    }
    // Reads the country's mark for phone on the band "14". The column depends on the band's place
    // in the logbook and on the mode, so its name is worked out first. The file is opened anew on
    // every call, so the value is the one stored at that moment.
    QString Marca(const QString& clave) {
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*libro->libro);
        const QString campo = paises::CampoMarca(paises::NumeroBanda(bandas, QStringLiteral("14")),
                                                 paises::ClaseModo::Fonia);
        return db::Database::open(libro->rutaPaises)
            ->scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(campo), {clave})
            .toString();
    }
    QString Celda(CeldaLista c, int fila) const { return ventana->TextoCelda(c, fila); }

    LocalidadesPrueba localidades;
    QTemporaryDir config_{bv::test::PlantillaTemporal()};
    QByteArray previo_;
};

TEST_F(AccionesTest, LaQslEmitidaMuestraHoyYQuitaLaPeticionYLaCanceladaNoCambiaNada) {
    // The request is stored before the window opens, so the list shows the "S" in the row of QSO 2
    // from the start.
    libro->libro->execute(QStringLiteral("UPDATE LibroRidedir SET PideQsl = 'S' WHERE NumeroQso = 2"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    Tecla(Qt::Key_Down);
    ASSERT_EQ(Celda(CeldaLista::NumeroQso, 1), "2");
    ASSERT_EQ(Celda(CeldaLista::EnvioQsl, 1), "S");
    QList<int> vistos;
    QString estado;
    // Runs while the dialog is open. It notes the state and walks the recordset the window has
    // prepared, which must hold the marked QSO alone, and then cancels.
    AlAbrir<qsl::FTipoQsl>([&](qsl::FTipoQsl* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        estado = qso::Qso().EstadoEntrada;
        auto* c = qsl::Seleccion().ConsultaQsl;
        for (c->moveFirst(); !c->eof(); c->moveNext()) vistos << int(c->value(QStringLiteral("NumeroQso")).toInt());
        d->Cancelar->click();
    });
    v->Qsl->click();
    EXPECT_EQ(estado, "QSL");
    EXPECT_EQ(vistos, (QList<int>{2}));
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
    EXPECT_EQ(Celda(CeldaLista::FechaEnvioQsl, 1), "");
    EXPECT_EQ(Celda(CeldaLista::EnvioQsl, 1), "S");

    // Produced: what an output of the dialog leaves.
    AlAbrir<qsl::FTipoQsl>([&](qsl::FTipoQsl* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        // The window decides by this flag whether a QSL was produced. With the flag lowered, the
        // same click on Cancelar counts as a finished output: today's date appears in the row and
        // the request disappears.
        qsl::Seleccion().TipoQslCancelado = false;
        d->Cancelar->click();
    });
    v->Qsl->click();
    EXPECT_EQ(Celda(CeldaLista::FechaEnvioQsl, 1), "05-03-2024");
    EXPECT_EQ(Celda(CeldaLista::EnvioQsl, 1), "");
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(AccionesTest, LaQslRecibidaDeUnPortableBuscaElIndicativoBaseYMarcaSuPais) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    const QString clave = v->Prefijo->text();
    ASSERT_FALSE(clave.isEmpty());
    // QSO 3 is the portable one. It is given the country and its zones so that confirming it has a
    // country to mark.
    libro->libro->execute(
        QStringLiteral("UPDATE LibroRidedir SET Dxcc = ?, Waz = '14', Itu = '37', Continente = 'EU' WHERE NumeroQso = 3"),
        {clave});
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(Celda(CeldaLista::NumeroQso, 2), "3");
    ASSERT_TRUE(Celda(CeldaLista::Indicativo, 2).endsWith("/P"));
    // The whole logbook is compared as text after the cancelled dialog, so a change in any field
    // would be seen, not only in the date.
    const QString antes = libro->Volcado();
    const QString marcaAntes = Marca(clave);

    AlAbrir<qso::ConfirmaPais>([](qso::ConfirmaPais* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        d->Cancelar->click();
    });
    v->RecibirQsl->click();
    EXPECT_EQ(libro->Volcado(), antes);
    EXPECT_EQ(Marca(clave), marcaAntes);
    EXPECT_EQ(Celda(CeldaLista::FechaReciboQsl, 2), "");

    AlAbrir<qso::ConfirmaPais>([this](qso::ConfirmaPais* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        d->Aceptar->click();
        // If the dialog refuses the data it stays open, and the click on RecibirQsl would never
        // return. Cancelling it here turns a hang into a failure that shows the messages.
        if (d->isVisible()) {
            ADD_FAILURE() << guion.texts().join(QLatin1Char('|')).toStdString();
            d->Cancelar->click();
        }
    });
    v->RecibirQsl->click();
    EXPECT_EQ(libro->libro->scalar(QStringLiteral("SELECT FechaReciboQsl FROM LibroRidedir WHERE NumeroQso = 3"))
                  .toDate(),
              QDate(2024, 3, 5));
    EXPECT_EQ(Marca(clave), "C");
    EXPECT_EQ(Celda(CeldaLista::FechaReciboQsl, 2), "05-03-2024");
}

TEST_F(AccionesTest, ElRotorGiraAlRumboDeLaEstacionOAlEscritoYAtiendeSusRespuestas) {
    test::Pty rotor;
    QByteArray recibido;
    QObject::connect(&rotor, &test::Pty::received, [&](const QByteArray& b) { recibido += b; });
    serial::setDevice(3, rotor.device());
    // The port is stored before the window opens, because the window takes it from the Control
    // table at that point. The index in the list equals the port number.
    libro->libro->execute(QStringLiteral("UPDATE Control SET PuertoRotor = 3"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->Puerto->currentIndex(), 3);
    // Waits up to three seconds for the bytes and then empties the buffer, so that each check sees
    // only what was sent after the one before.
    auto espera = [&](const QByteArray& esperado) {
        (void)QTest::qWaitFor([&] { return recibido.contains(esperado); }, 3000);
        const bool visto = recibido.contains(esperado);
        recibido.clear();
        return visto;
    };
    // The text holds two bearings, and the rotor is sent to the first: "045 | 225" gives M045.
    // With the text empty there is only a beep.
    v->Rumbo->setText(QStringLiteral("045 | 225"));
    v->Rotor->click();
    EXPECT_TRUE(espera("M045\r\n"));
    v->Rumbo->clear();
    v->Rotor->click();
    EXPECT_EQ(Pitidos(), 1);

    v->MoverRotorA->setText(QStringLiteral("360"));
    v->MoverRotor->click();
    EXPECT_TRUE(espera("M360\r\n"));
    // 360 is the highest value that turns the rotor. 0 and 361 are ignored without a beep, while
    // something that is not a number beeps.
    for (const char* fuera : {"0", "361"}) {
        v->MoverRotorA->setText(QString::fromLatin1(fuera));
        v->MoverRotor->click();
    }
    // Nothing is expected here, so there is no condition to wait for. The pause gives an unwanted
    // command time to arrive.
    QTest::qWait(200);
    EXPECT_FALSE(recibido.contains("M0")) << recibido.toStdString();
    EXPECT_FALSE(recibido.contains("M361"));
    EXPECT_EQ(Pitidos(), 1);
    v->MoverRotorA->setText(QStringLiteral("A"));
    v->MoverRotor->click();
    EXPECT_EQ(Pitidos(), 2);

    // Two lines in one burst: one per receive event; a split line waits for its end.
    const radio::LineaCompas* linea = v->Brujula->LineaRotor;
    // The first receive event handles one line and leaves "+0180\r\n" in the buffer. The next one
    // adds "+02" and handles the waiting line, which leaves only the unfinished piece.
    rotor.write("+0123\r\n+0180\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return linea->X2 == 1489; }, 3000)) << linea->X2;
    EXPECT_EQ(v->PanelDelRotor().BufferRotor, "+0180\r\n");
    rotor.write("+02");
    QTest::qWait(100);
    EXPECT_EQ(v->PanelDelRotor().BufferRotor, "+02");

    // Another port chosen in the list: stored, opened, and the next turn goes there.
    test::Pty otro;
    QByteArray enOtro;
    QObject::connect(&otro, &test::Pty::received, [&](const QByteArray& b) { enOtro += b; });
    serial::setDevice(5, otro.device());
    v->Puerto->setCurrentIndex(5);
    // Setting the index from the program does not emit activated, which Qt sends only for a choice
    // by the user, so the test emits it itself.
    emit v->Puerto->activated(5);
    EXPECT_EQ(libro->libro->scalar(QStringLiteral("SELECT PuertoRotor FROM Control")).toInt(), 5);
    EXPECT_EQ(v->Puerto->currentIndex(), 5);
    EXPECT_EQ(Foco(), CeldaNumero(0));
    v->Rumbo->setText(QStringLiteral("090 | 270"));
    v->Rotor->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return enOtro.contains("M090\r\n"); }, 3000)) << enOtro.toStdString();
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// The choice is written to the Control table at once, and the captions of both buttons change with
// it, green for the one in force and grey for the other.
TEST_F(AccionesTest, LosBotonesDeHoraGuardanLaEleccionYSeMarcanEnVerde) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    auto horaLocal = [&] {
        return libro->libro->scalar(QStringLiteral("SELECT HoraLocal FROM Control")).toBool();
    };
    v->HoraLocal->click();
    EXPECT_TRUE(horaLocal());
    EXPECT_TRUE(v->EnHoraLocal());
    EXPECT_EQ(v->HoraLocal->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    EXPECT_EQ(v->HoraUtc->palette().color(QPalette::ButtonText), QColor(128, 128, 128));
    v->HoraUtc->click();
    EXPECT_FALSE(horaLocal());
    EXPECT_FALSE(shell::Shell().EnHoraLocal);
    EXPECT_EQ(v->HoraUtc->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
}

TEST_F(AccionesTest, LosSelectoresDeMunicipioYPoblacionRellenanNombreCodigoYLocator) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F1);
    v->Text2(8)->setText(QStringLiteral("MADRID"));
    struct Caso {
        bool municipios;
        const char* linea;
        const char* codigo;
        const char* caja3;
        const char* caja4;
        const char* caja11;
        const char* caja2;
    };
    // The cases run one after another on the same card, so each expected value includes what the
    // earlier ones left. The third changes only the town and its locator, and VILLA and 28999 come
    // from the second.
    const Caso casos[] = {
        // No town locator: the municipality's.
        {true, "GETAFE (28065) ===>IN80DH", "28065", "GETAFE", "", "28065", "IN80DH"},
        // A name holding "(" is cut there.
        {true, "VILLA (NUEVA) (28999) ===>IN80AA", "28999", "VILLA", "", "28999", "IN80AA"},
        // A town without a municipality code: the town and its locator only.
        {false, "ALDEA (-----) ===>IN71BB", "00000", "VILLA", "ALDEA", "28999", "IN71BB"},
        // A town of a municipality with a code: the municipality from the database.
        {false, "PERALES (28065) ===>IN80DG", "28065", "GETAFE", "PERALES", "28065", "IN80DG"},
        // Closed without a choice: nothing changes.
        {true, "", "", "GETAFE", "PERALES", "28065", "IN80DG"},
    };
    for (const Caso& c : casos) {
        // The line has the form of the list shown to the user: name, code in brackets, and the
        // locator after the arrow. The window takes the name and the locator out of it, while the
        // code is also handed over on its own.
        localidades.linea = QString::fromUtf8(c.linea);
        localidades.codigoElegido = QString::fromLatin1(c.codigo);
        (c.municipios ? v->VerMunEst : v->VerPobEst)->click();
        // The name's blank stays until the box is left.
        EXPECT_EQ(v->Text2(3)->text().trimmed(), c.caja3) << c.linea;
        EXPECT_EQ(v->Text2(4)->text().trimmed(), c.caja4) << c.linea;
        EXPECT_EQ(v->Text2(11)->text(), c.caja11) << c.linea;
        EXPECT_EQ(v->Text2(2)->text(), c.caja2) << c.linea;
        EXPECT_EQ(Foco(), v->Text2(c.municipios ? 3 : 4)) << c.linea;
    }
    // The province asked for is the one in box 8 of the card. The third request is the first one
    // for a town, hence the P.
    EXPECT_EQ(localidades.pedidas.first(), "M:MADRID");
    EXPECT_EQ(localidades.pedidas[2], "P:MADRID");
}

TEST_F(AccionesTest, LosMapasSinServicioLoDicenYConServicioOcultanLaVentanaHastaVolver) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1BBB")}});
    // Without a map service the window answers with a message and stays in view.
    guion.answer(Answer::Ok);
    v->Mapas->click();
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().text, "El sistema de MAPAS no está disponible en esta versión.");
    EXPECT_TRUE(v->isVisible());

    localidades.hayMapas = true;
    // Moves to EA1AAA because that card has a locator and a province, and its first QSO has a
    // received locator, so the data handed to the map can be told apart.
    Consulta({{0, QStringLiteral("EA1AAA")}});
    v->Mapas->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(localidades.datos.FormularioOrigen, "FEstaciones");
    EXPECT_EQ(localidades.datos.LocatorEstacionMapa, "IN73AA");
    EXPECT_EQ(localidades.datos.ProvinciaEstacionMapa, "LUGO");
    EXPECT_EQ(localidades.datos.LocatorQsoMapa, "JN11CJ");
    ASSERT_TRUE(localidades.cerrar);
    // The window comes back only through this function, which the service has to call when the map
    // is closed.
    localidades.cerrar();
    EXPECT_TRUE(v->isVisible());
}

TEST_F(AccionesTest, CallBookDejaLosDatosPendientesYBaseLocalVuelveALaFichaGuardada) {
    auto c = std::make_unique<callbookcd::FakeCallBookLibrary>();
    // The library is handed over to the program on the line that installs it, so a plain pointer
    // is kept to read its list of lookups. It is valid only until the library is replaced at the
    // end of the test.
    callbookcd::FakeCallBookLibrary* disco = c.get();
    // The literal is split after \x04 on purpose. A hexadecimal escape takes in all the
    // hexadecimal digits that follow, and the B of BOSTON would be read as one of them.
    c->replies[QByteArrayLiteral("EA1BBB")] = callbookcd::FakeReply{0, QByteArray("\x02SMITH,JOHN,12 MAIN ST,XX\x04" "BOSTON")};
    callbookcd::setCallBook(std::move(c));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    estaciones::CdRom().CallBookEncontrado = true;
    estaciones::CdRom().UnidadCallBook = carpeta.path() + QLatin1Char('/');
    Consulta({{0, QStringLiteral("EA1BBB")}});
    ASSERT_EQ(v->Text2(1)->text(), "BERTA");
    ASSERT_TRUE(v->CallBook->isEnabled());
    v->CallBook->click();
    ASSERT_FALSE(disco->lookups.isEmpty());
    EXPECT_EQ(disco->lookups.last(), "EA1BBB");
    // The disc's answer on the card, as its reader takes it apart.
    estaciones::DatosCallbook d;
    // The expected operator comes from the same reader that takes the disc's answer apart, so this
    // test checks that the card shows it, in capitals, and not how the answer is split.
    ASSERT_TRUE(estaciones::ConsultaCallBookCd(QStringLiteral("EA1BBB"), d));
    EXPECT_EQ(v->Text2(1)->text(), d.Operador.toUpper());
    EXPECT_NE(v->Text2(1)->text(), "BERTA");
    EXPECT_EQ(v->FuenteDatosEstacion(), estaciones::FuenteDatos::CallBook);
    // What comes from the disc is only on display. The stored card still says BERTA, and for that
    // reason BaseLocal can bring it back.
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Operador").toString(), "BERTA");
    EXPECT_EQ(Foco(), CeldaNumero(0));
    v->BaseLocal->click();
    EXPECT_EQ(v->Text2(1)->text(), "BERTA");
    callbookcd::setCallBook(nullptr);
    estaciones::ReiniciaCdRom();
}

const QByteArray kPaginaQrz =
    "HTTP/1.1 200 OK\r\n\r\n<html><body><span class=\"csign\">EA1BBB<br /></span>Berta Gil<br /></span><br "
    "/>Plaza 2<br/>45001 Toledo<br/>Spain<br/></body></html>";

TEST_F(AccionesTest, UnaConsultaQrzAlModificarVuelveAModificarConAceptar) {
    test::FakeServer web(false);
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorWebQrz), web.host());
    estaciones::ReiniciaLoginQrz();
    // The reply is queued before the click, so it is there when the request comes in.
    web.addReply(kPaginaQrz);
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1BBB")}});
    Tecla(Qt::Key_F3);
    v->QrzCom->click();
    // QrzCom1 is the state of a query started while a card is modified, and QrzCom2 that of one
    // started while browsing. The window needs the difference to know which state to return to. It
    // is read right after the click, before the event loop can bring the reply.
    EXPECT_EQ(qso::Qso().EstadoEntrada, "QrzCom1");
    EXPECT_FALSE(v->Aceptar->isEnabled());
    EXPECT_FALSE(v->QrzCom->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return qso::Qso().EstadoEntrada == "MODIFICAR"; }, 10000));
    EXPECT_TRUE(v->Aceptar->isEnabled());
    EXPECT_TRUE(v->QrzCom->isEnabled());
    EXPECT_EQ(v->Text2(1)->text(), "BERTA GIL");
    // Stored only by the modification.
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Operador").toString(), "BERTA");
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Operador").toString(), "BERTA GIL");
    estaciones::ReiniciaLoginQrz();
}

TEST_F(AccionesTest, CancelarUnaConsultaQrzCierraLaConexionYLaRespuestaTardiaSeDescarta) {
    test::FakeServer web(false);
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorWebQrz), web.host());
    estaciones::ReiniciaLoginQrz();
    // The reply is held back so that the query can be cancelled while the server still owes its
    // answer.
    web.addReply(test::FakeServer::Reply{{QByteArray(), kPaginaQrz}, 600});
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1BBB")}});
    v->QrzCom->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, "QrzCom2");
    EXPECT_TRUE(v->Cancelar->isVisible());
    // Makes sure that the request has reached the server. Cancelling any sooner would test a query
    // never sent, not a late answer.
    ASSERT_TRUE(web.waitForRequests(1));
    v->Cancelar->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_TRUE(v->ModificarReg->isEnabled());
    EXPECT_TRUE(v->QrzCom->isEnabled());
    EXPECT_FALSE(v->Consulta->EnCurso());
    // Waits longer than the reply was held back, so that it has had time to arrive. The card and
    // the stored operator must both still say BERTA.
    QTest::qWait(1000);
    EXPECT_EQ(v->Text2(1)->text(), "BERTA");
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Operador").toString(), "BERTA");
    estaciones::ReiniciaLoginQrz();
}

TEST_F(AccionesTest, UnaConsultaQrzXmlPorTlsAlNavegarMuestraLaFichaYVuelveAlMenu) {
    test::FakeServer::trustTestCertificate();
    test::FakeServer xml(true);
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorXmlQrz), xml.host());
    xml.addReply(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\" ?><QRZDatabase>"
                            "<Callsign><call>EA1BBB</call><fname>Bea</fname><name>Ruiz</name></Callsign>"
                            "<Session><Key>k</Key></Session></QRZDatabase>\r\n"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    estaciones::ReiniciaLoginQrz();
    // With the XML mode on and a session key already present no login is needed, so a single
    // connection must be enough.
    estaciones::LoginQrz().ModoXmlQrz = true;
    estaciones::LoginQrz().ClaveSesionQrz = QStringLiteral("k");
    Consulta({{0, QStringLiteral("EA1BBB")}});
    v->QrzCom->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, "QrzCom2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qso::Qso().EstadoEntrada.isEmpty(); }, 10000));
    EXPECT_EQ(xml.connections(), 1);
    EXPECT_EQ(v->Text2(1)->text(), "BEA RUIZ");
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_TRUE(v->ModificarReg->isEnabled());
    // Shown, not stored.
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Operador").toString(), "BERTA");
    estaciones::ReiniciaLoginQrz();
}

}  // namespace prueba_festaciones

namespace prueba_festaciones {

// The "no QSL for activations" mark is stored with a new card and with a
// modification, and shown again with the card.
TEST_F(EdicionTest, LaMarcaDeNoEnviarQslSeGuardaConLaFichaYSeMuestra) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F1);
    v->Text2(0)->setFocus(Qt::OtherFocusReason);
    v->Text2(0)->setText(QStringLiteral("EA5QSL"));
    // The mark can be changed only while a card is being edited; the click below would do nothing
    // on a disabled box.
    ASSERT_TRUE(v->MarcaNoEnviaQsl->isEnabled());
    v->MarcaNoEnviaQsl->click();
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Campo(QStringLiteral("EA5QSL"), "NoEnviarQslActivacion").toInt(), 1);

    // Another card is shown in between, so that the mark of EA5QSL is read from the directory
    // again and not left over on the window.
    Consulta({{0, QStringLiteral("EA1AAA")}});
    ASSERT_EQ(v->Text2(0)->text(), "EA1AAA");
    EXPECT_FALSE(v->NoEnviaQslActivacion());
    Consulta({{0, QStringLiteral("EA5QSL")}});
    ASSERT_EQ(v->Text2(0)->text(), "EA5QSL");
    EXPECT_TRUE(v->NoEnviaQslActivacion());
    Tecla(Qt::Key_F3);
    // The click switches the mark the other way. It was on, so the modification must store 0.
    v->MarcaNoEnviaQsl->click();
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Campo(QStringLiteral("EA5QSL"), "NoEnviarQslActivacion").toInt(), 0);
    EXPECT_FALSE(v->NoEnviaQslActivacion());
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// F10 ("E&tiqueta") opens the address-label window on the station of the
// card; its Almacenar stores that station's address as one label.
TEST_F(EdicionTest, F10AlmacenaLaEtiquetaDeLaEstacionDeLaFicha) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // The address is written straight into the directory before the query, so that the label has a
    // text that can be recognised.
    libro->estaciones->execute(
        QStringLiteral("UPDATE Estaciones SET Direccion = 'RUA NOVA 3' WHERE Indicativo = 'EA1AAA'"));
    Consulta({{0, QStringLiteral("EA1AAA")}});
    ASSERT_EQ(v->Text2(0)->text(), "EA1AAA");
    ASSERT_TRUE(v->Direccion->isEnabled());
    const auto filas = [&] {
        return libro->libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosDirecciones")).toInt();
    };
    const int antes = filas();
    QString contadas;
    // Stores the label, reads the counter and closes the window, all from inside the dialog. The
    // texts must be copied out here because the dialog is gone when the key press returns.
    auto respuesta = test::AlAbrirse<qsl::Imetidir>([&](qsl::Imetidir& d) {
        d.Aceptar->click();
        contadas = d.NumEtiquetas->text();
        d.Cancelar->click();
    });
    Tecla(Qt::Key_F10);
    ASSERT_TRUE(respuesta.espera());
    EXPECT_EQ(filas(), antes + 1);
    EXPECT_EQ(contadas.trimmed(), QString::number(antes + 1));
    // The table may hold labels already, so the newest row is taken by descending rowid.
    const QString nombre = libro->libro
                               ->scalar(QStringLiteral("SELECT Nombre FROM DatosDirecciones ORDER BY rowid DESC"))
                               .toString();
    const QString direccion =
        libro->libro->scalar(QStringLiteral("SELECT Direccion FROM DatosDirecciones ORDER BY rowid DESC"))
            .toString();
    EXPECT_TRUE(nombre.contains(QStringLiteral("EA1AAA"))) << nombre.toStdString();
    EXPECT_TRUE(nombre.contains(QStringLiteral("ANA"))) << nombre.toStdString();
    EXPECT_TRUE(direccion.contains(QStringLiteral("RUA NOVA 3"))) << direccion.toStdString();
    // Back on the window, which keeps its station.
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// The help line over the QSO list's VIA column and over the frames, which
// give the window's own text: the list keys while the station has QSOs; a
// button on a frame keeps its own text.
TEST_F(FEstacionesTest, LaLineaDeAyudaDeLaListaYDeLosMarcos) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    QTest::mouseMove((*v->Celdas(CeldaLista::EnvioQsl))(2));
    EXPECT_EQ(v->MsgBoton->text(), "Contiene una 'S' si el corresponsal ha solicitado QSL");
    // The point lies close to the corner, on the frame itself, so that no cell or button inside it
    // receives the movement.
    QTest::mouseMove(v->FrameLista, QPoint(2, 2));
    EXPECT_EQ(v->MsgBoton->text(), "");
    Consulta({{0, QStringLiteral("EA1AAA")}});
    // Goes over a button first, so that the text seen afterwards on the frame must have been put
    // there by the frame.
    QTest::mouseMove(v->Direccion);
    EXPECT_EQ(v->MsgBoton->text(), "Para IMPRIMIR los datos de la Estación en ETIQUETA autoadhesiva");
    QTest::mouseMove(v->FrameLista, QPoint(2, 2));
    EXPECT_EQ(v->MsgBoton->text(),
              "Utilize las teclas [INICIO] [FIN] [RE-PAG] [AV-PAG] para recorrer la lista de QSO's");
    // A station without QSOs: empty.
    Consulta({{0, QStringLiteral("F5ABC")}});
    QTest::mouseMove(v->Ordenar);
    QTest::mouseMove(v->FrameEstaciones, QPoint(2, 2));
    EXPECT_EQ(v->MsgBoton->text(), "");
}

// The HamQTH button ("DatosBrivante") while browsing: login and query on the
// direct route, the card shown from the reply with its source marked, the
// browsing menu back; nothing stored.
TEST_F(AccionesTest, UnaConsultaHamQthAlNavegarMuestraLaFichaConSuFuente) {
    test::FakeServer::trustTestCertificate();
    test::FakeServer ham(true);
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteServidorHamQth), ham.host());
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteUsuarioHamQth), QStringLiteral("usuario"));
    comun::GuardaClaveHamQth(QStringLiteral("clave"));
    // The replies are used in the order in which they are added: the login gives the session
    // number, and the second answers the query. The check further down looks for that number in
    // the second request.
    ham.addReply(QByteArray("HTTP/1.1 200 OK\r\n\r\n<?xml version=\"1.0\"?><HamQTH><session><session_id>"
                            "5e55</session_id></session></HamQTH>"));
    ham.addReply(QByteArray("HTTP/1.1 200 OK\r\n\r\n<?xml version=\"1.0\"?><HamQTH><search><nick>Berta"
                            "</nick><adr_city>Toledo</adr_city><adr_zip>45001</adr_zip></search></HamQTH>"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // The stored card has no postal code and no town, so what boxes 12 and 4 show afterwards can
    // only come from the reply.
    Consulta({{0, QStringLiteral("EA1BBB")}});
    ASSERT_TRUE(v->DatosBrivante->isEnabled());
    v->DatosBrivante->click();
    EXPECT_EQ(qso::Qso().EstadoEntrada, "QrzCom2");
    EXPECT_TRUE(v->Cancelar->isVisible());
    EXPECT_FALSE(v->ModificarReg->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return qso::Qso().EstadoEntrada.isEmpty(); }, 10000));
    EXPECT_EQ(ham.connections(), 2);
    ASSERT_EQ(ham.received().size(), 2);
    EXPECT_TRUE(ham.received()[1].contains("id=5e55&callsign=EA1BBB")) << ham.received()[1].constData();
    EXPECT_EQ(v->Text2(1)->text(), "BERTA");
    EXPECT_EQ(v->Text2(12)->text(), "45001");
    EXPECT_EQ(v->Text2(4)->text(), "TOLEDO");
    // The bold caption tells the user where the data on show come from; BaseLocal must have lost
    // it.
    EXPECT_TRUE(v->DatosBrivante->font().bold());
    EXPECT_FALSE(v->BaseLocal->font().bold());
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_TRUE(v->ModificarReg->isEnabled());
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(Campo(QStringLiteral("EA1BBB"), "Codigo_Postal").toString(), "");
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// A callsign queried that the directory lacks but the CallBook disc knows is
// added from the disc and found by the same query.
TEST_F(AccionesTest, UnaConsultaDeUnIndicativoDelDiscoLoAnadeYLoEncuentra) {
    auto c = std::make_unique<callbookcd::FakeCallBookLibrary>();
    c->replies[QByteArrayLiteral("W1XYZ")] =
        callbookcd::FakeReply{0, QByteArray("\x02SMITH,JOHN,12 MAIN ST,XX\x04" "BOSTON")};
    callbookcd::setCallBook(std::move(c));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    estaciones::CdRom().CallBookEncontrado = true;
    estaciones::CdRom().UnidadCallBook = carpeta.path() + QLatin1Char('/');
    // Checks that the callsign is not stored beforehand, so the row found after the query must
    // have been added by it.
    ASSERT_EQ(Filas(QStringLiteral("W1XYZ")), 0);
    Consulta({{0, QStringLiteral("W1XYZ")}});
    EXPECT_EQ(Filas(QStringLiteral("W1XYZ")), 1);
    EXPECT_EQ(v->NumeroFichas(), 1);
    EXPECT_EQ(v->Text2(0)->text(), "W1XYZ");
    EXPECT_FALSE(v->Text2(1)->text().isEmpty());
    EXPECT_EQ(v->Text2(1)->text(), Campo(QStringLiteral("W1XYZ"), "Operador").toString());
    // Already stored: the same query finds the one card, nothing is added.
    Consulta({{0, QStringLiteral("W1XYZ")}});
    EXPECT_EQ(Filas(QStringLiteral("W1XYZ")), 1);
    EXPECT_EQ(v->NumeroFichas(), 1);
    // The drive's state is global, so it is switched off again for the tests that follow.
    estaciones::CdRom().CallBookEncontrado = false;
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// On the screen it runs on (1280 x 1024 and 1600 x 1000 in the runs of this
// case), with a station and its QSOs shown: every caption whole and in sight.
TEST_F(FEstacionesTest, RotulosEnterosEnLaPantalla) {
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1280)
        GTEST_SKIP() << "a screen narrower than 1280 pixels";
    ASSERT_NE(Abre(), nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    ASSERT_EQ(ventana->Text2(0)->text(), "EA1AAA");
    QApplication::processEvents();
    const QSize pantalla = QGuiApplication::primaryScreen()->size();
    // The size becomes part of the picture's name, so runs on different screens do not overwrite
    // each other.
    const QString tamano = QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height());
    test::Captura(ventana, QStringLiteral("estaciones-") + tamano);
    const QStringList cortados = test::RotulosCortados(ventana);
    EXPECT_TRUE(cortados.isEmpty()) << tamano.toStdString() << ", " << cortados.size() << "\n"
                                    << cortados.join(QLatin1Char('\n')).toStdString();
}

// The selected row of the QSO list is marked while the focus is in it; with
// the focus in a card box, that box alone is yellow.
TEST_F(FEstacionesTest, SoloLaCajaConElFocoEsLaActual) {
    ASSERT_NE(Abre(), nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    ASSERT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(Fondo(0), 14);
    Tecla(Qt::Key_F3);
    ASSERT_EQ(qso::Qso().EstadoEntrada, "MODIFICAR");
    QApplication::processEvents();
    // The box is taken from the actual focus and not from an index, so the check holds for
    // whichever box the window chooses when the modification starts.
    QWidget* caja = Foco();
    ASSERT_NE(caja, nullptr);
    const QStringList marcadas = test::CajasMarcadas(ventana);
    // Exactly one marked box is allowed. If the list's row kept its yellow, its cells would appear
    // here as well.
    EXPECT_EQ(marcadas, QStringList{caja->objectName()});
    EXPECT_EQ(Fondo(0), 15);
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    // The row is checked only when the focus has come back to the list, since it is marked only
    // while the focus is in it.
    if (Foco() == CeldaNumero(0)) EXPECT_EQ(Fondo(0), 14);
    EXPECT_LE(test::CajasMarcadas(ventana).size(), 15);
}

}  // namespace prueba_festaciones
