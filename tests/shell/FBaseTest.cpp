/*
 * Drives the own-station window through key presses and mouse clicks, then checks the screen, the
 * shared shell state and the database files on disk. The fixture sets up a temporary installation,
 * a fixed clock and a script of message-box answers; its helpers type a card, create a logbook and
 * click list entries. Answers are queued before the action that shows the box, because the box is
 * answered while that key or click is still being handled. Shell state, services, clock and size
 * setting are global, so the fixture resets them around its tests. The last tests compare the
 * window with the schema, the QSO panel and the municipalities list.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "comun/Cifrado.h"
#include "countries/PanelPais.h"
#include "countries/Paises.h"
#include "geo/FListMun.h"
#include "geo/Locator.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/FormularioEntrada.h"
#include "schema/Ampliaciones.h"
#include "schema/LibrosRidedir.h"
#include "schema/Plantillas.h"
#include "schema/TablaBanda.h"
#include "shell/ventana/Arranque.h"
#include "shell/BasesTrabajo.h"
#include "shell/EstacionBase.h"
#include "shell/FBase.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"
#include "shell/PasosLibros.h"
#include "support/TempFolder.h"
#include "support/Espera.h"
#include "support/Ventana.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace of QString itself. The macros open that namespace when Qt is built inside one and
// expand to nothing otherwise. With it, a failed comparison prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace bv::shell;
using namespace bv::db;
using bv::geo::ConvierteLocatorEnCoordenadas;
using bv::platform::Clock;
using bv::ui::Answer;
using bv::ui::BoxScript;
using bv::ui::Icon;

namespace {

// Message texts are compared character by character, so the expected strings need the same
// carriage return and line feed pairs as the boxes.
const QString CrLf = QStringLiteral("\r\n");

// Reads one value through a connection of its own, so a test sees what reached the file and not
// what the window holds in memory. A null comes back as "<null>" to keep it apart from an empty
// text: the index's EMAIL is expected null, while LibroActual after a deletion is expected empty.
QString unaFila(const QString& ruta, const QString& sql, const QVariantList& p = {}) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    const QVariant v = base->scalar(sql, p);
    base->close();
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}
// The integer counterpart of unaFila, used with count(*). A null or non-numeric result would also
// read as 0, so it cannot tell a missing value from a zero.
int cuenta(const QString& ruta, const QString& sql, const QVariantList& p = {}) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    const int n = base->scalar(sql, p).toInt();
    base->close();
    return n;
}

// A fresh installation: the shipped databases in the program folder, the
// working databases chosen and the logbook index made by the first batch.
class FBaseTest : public ::testing::Test {
protected:
    // The shell state is cleared first because it is global and may carry values from the test
    // before. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ReiniciaShell();
        // The minute matters as well as the season: deleted files get their suffix from this
        // clock, 5 March 2012 at 14:07 giving ".050312.1407".
        Clock::setFixed(QDateTime(QDate(2012, 3, 5), QTime(14, 7, 30)));  // winter: EA is UTC-1
        ASSERT_TRUE(SeleccionaBasesLibroActual(bv::schema::CarpetaPlantillas()));
        PrimerLote();
        // Some tests index the shown boxes from 0, so a box shown during start-up would shift
        // their numbers.
        ASSERT_TRUE(script.boxes().isEmpty());
    }
    // The window goes before the tables and the logbook base it works on. The registration of a
    // municipalities service is withdrawn because the service is a local object of the test body
    // and no longer exists at this point.
    void TearDown() override {
        ventana.reset();
        CierraTablasLibro();
        Shell().BaseLibroAbierta.reset();
        EstableceServiciosLocalidades(nullptr);
        Elegidas() = {};
        Clock::release();
        bv::ui::Escala() = {};
    }

    // Builds and loads a new window and returns once it is active. It is void because ASSERT needs
    // a void function; a failure inside leaves the helper but does not by itself end the calling
    // test.
    void abre() {
        ventana = std::make_unique<FBase>(&principal);
        // The spy has to exist before Load, or an activation signalled during the load would go
        // uncounted.
        QSignalSpy activado(ventana.get(), &FBase::activado);
        ventana->Load();
        // QApplication::focusWidget gives a widget just for the active window, and the helper
        // tecla sends its keys to that widget.
        QApplication::setActiveWindow(ventana.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        // QSignalSpy::wait reports just signals that arrive after it is called. The count is
        // looked at first so that a signal already received does not cost five seconds and a false
        // failure.
        ASSERT_TRUE(activado.count() > 0 || activado.wait(5000));
    }

    // Box numbers throughout the tests are indexes of Text2. Those seen here include 0 callsign, 1
    // operator, 2 locator, 3 town, 4 postal code, 7 country, 8 province, 10 last QSO number, 15
    // UTC hours, 20 municipality, 21 its code, 22 minutes and 23 e-mail.
    QLineEdit* caja(int i) const { return ventana->Text2(i); }
    // A key as the operator presses it: to the control with the focus.
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // With no focused widget the key goes to the window itself, so shortcuts can still be
        // pressed in that state.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k, m);
    }
    // Uses the same numbering as caja, so a focus move can be checked against a plain box number.
    int foco() const { return ventana->Text2.indexOf(QApplication::focusWidget()); }
    // Types into box i as the operator does: focus, select all, type.
    void escribe(int i, const QString& texto) {
        // Moving the focus here also takes it from the previous box, and leaving some boxes starts
        // a lookup. The order of escribe calls is therefore part of what a test does: writing box
        // 1 after box 0 is what makes the country appear.
        caja(i)->setFocus(Qt::MouseFocusReason);
        caja(i)->selectAll();
        // Typing an empty string sends no key and would leave the selected text in place, so an
        // empty value is entered by deleting the selection.
        if (texto.isEmpty())
            QTest::keyClick(caja(i), Qt::Key_Delete);
        else
            QTest::keyClicks(caja(i), texto);
    }
    // A whole card for a new logbook; the focus leaves box 0 so its country is found.
    void rellenaFicha(const QString& indicativo, const QString& locator = QStringLiteral("IN80DO")) {
        // The callsign goes first because leaving its box refills other boxes from the directory;
        // anything typed before it could be overwritten. Boxes such as 10, 15 and 22 are not
        // written here and keep what the window or the test puts in them.
        escribe(0, indicativo);
        escribe(1, QStringLiteral("Pepe"));
        escribe(2, locator);
        escribe(8, QStringLiteral("Madrid"));
        escribe(23, QStringLiteral("pepe@example.org"));
    }
    // F1, the card, F12 with the scripted answers; the box texts shown.
    QStringList creaLibro(const QString& indicativo) {
        // F1 must find the window idle, since it opens the blank card. The answer is queued before
        // F12, and the count taken before F12 cuts off earlier boxes, so the caller gets just the
        // texts that this creation showed.
        tecla(Qt::Key_F1);
        rellenaFicha(indicativo);
        script.answer(Answer::Ok);
        const qsizetype antes = script.boxes().size();
        tecla(Qt::Key_F12);
        return script.texts().mid(antes);
    }
    // The exact match keeps "EA4XX" from finding "EA4XX/P". A text not in the list gives a null
    // pointer.
    QListWidgetItem* entrada(QListWidget* lista, const QString& texto) const {
        const auto items = lista->findItems(texto, Qt::MatchExactly);
        return items.isEmpty() ? nullptr : items.first();
    }
    // Item views receive their mouse events in the viewport, and visualItemRect is given in
    // viewport coordinates, so the click has to be aimed there and not at the list widget.
    void pulsaEntrada(QListWidget* lista, const QString& texto) {
        QListWidgetItem* item = entrada(lista, texto);
        ASSERT_NE(item, nullptr) << texto.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
    }
    QString indice() const { return home.file("LibrosRidedir.mdb"); }

    // Members are destroyed from the last to the first, so the window goes before the widget it
    // was built on, then the box script, and the folder with the open files goes last. Keep this
    // order when adding members.
    bv::test::TempFolder home{true};
    BoxScript script;
    QWidget principal;
    std::unique_ptr<FBase> ventana;
};

// Covers the start state: with no logbook chosen, creating one and leaving are the two enabled
// actions, the card is locked and the other keys are ignored.
TEST_F(FBaseTest, ALaCargaMuestraUnaFichaVaciaSinLibro) {
    abre();
    EXPECT_EQ(ventana->windowTitle(), "Estación Base");
    EXPECT_EQ(ventana->LabelLibroActual->text(), "Crear o Seleccionar nuevo LIBRO");
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_EQ(ventana->UltimoCampoEstacion(), 23);
    EXPECT_TRUE(ventana->CajasBloqueadas());
    EXPECT_EQ(QApplication::focusWidget(), ventana->AltaLibro);
    EXPECT_TRUE(ventana->AltaLibro->isEnabled());
    EXPECT_TRUE(ventana->FinClientes->isEnabled());
    for (QPushButton* b : {ventana->ModificarLibro, ventana->BorrarLibro, ventana->NuevoIndicativo,
                           ventana->Aceptar, ventana->Cancelar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(ventana->ListaLibrosRidedir->count(), 0);
    // Box limits come from the field types: Text sizes, Long 11, Integer 6.
    EXPECT_EQ(caja(2)->maxLength(), 6);
    EXPECT_EQ(caja(10)->maxLength(), 11);
    EXPECT_EQ(caja(15)->maxLength(), 6);
    EXPECT_EQ(caja(23)->maxLength(), 64);
    // Box 0 takes more than the 24 characters a callsign may have, so an overlong one can be typed
    // and is reported by the card check instead of being cut while typing.
    EXPECT_GT(caja(0)->maxLength(), 24);
    // F4 and F3 do nothing without a base station; neither does Shift+F1.
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F3);
    tecla(Qt::Key_F1, Qt::ShiftModifier);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_TRUE(script.boxes().isEmpty());
}

// Follows one creation from card to files. The callsign typed with a suffix, "ea4xx/p", is stored
// as the station EA4XX/P, while the key EA4XX names the files, the Control row and the index
// entry.
TEST_F(FBaseTest, CreaElLibroBajoElIndicativoSinSufijo) {
    abre();
    tecla(Qt::Key_F1);
    EXPECT_EQ(ventana->AccionEnCurso(), "NuevoLibro");
    EXPECT_EQ(ventana->LabelLibroActual->text(), "Nuevo LIBRO DE RIDEDIR");
    EXPECT_FALSE(ventana->CajasBloqueadas());
    EXPECT_EQ(foco(), 0);
    EXPECT_TRUE(ventana->HoraUTC->isChecked());
    // Typed in capitals; leaving the box finds the country.
    rellenaFicha(QStringLiteral("ea4xx/p"));
    EXPECT_EQ(caja(0)->text(), "EA4XX/P");
    // These values come from the country lookup that ran when the focus left box 0. The -1 in box
    // 15 is the winter offset and depends on the March date fixed in SetUp.
    EXPECT_EQ(caja(7)->text(), "España");
    EXPECT_EQ(caja(16)->text(), "EU");
    EXPECT_EQ(caja(19)->text(), "EA");
    EXPECT_EQ(caja(15)->text(), "-1");
    EXPECT_EQ(ventana->Prefijo->text(), "EA");
    // Blank numeric boxes are written as zeros: Minutos and UltimoQso are both expected as "0"
    // below, and the boxes show 0 once the logbook exists.
    escribe(10, QString());
    escribe(22, QString());
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    ASSERT_EQ(script.texts(), QStringList{"El nuevo Libro de Ridedir ha sido creado"});
    EXPECT_EQ(script.boxes().last().title, "INFORMACIÓN");
    EXPECT_EQ(script.boxes().last().icon, Icon::Information);

    for (const char* f :
         {"LibroDeEA4XX.Mdb", "PaisesDeEA4XX.Mdb", "DiplomasDeEA4XX.Mdb", "ConcursosDeEA4XX.Mdb"})
        EXPECT_TRUE(QFile::exists(home.file(f))) << f;
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    EXPECT_EQ(Shell().BaseConcursos, "ConcursosDeEA4XX.Mdb");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XX");
    const QString libro = home.file("LibroDeEA4XX.Mdb");
    EXPECT_EQ(unaFila(libro, "SELECT Indicativo FROM EstacionBase"), "EA4XX/P");
    EXPECT_EQ(unaFila(libro, "SELECT Operador FROM EstacionBase"), "Pepe");
    EXPECT_EQ(unaFila(libro, "SELECT Minutos FROM EstacionBase"), "0");
    EXPECT_EQ(unaFila(libro, "SELECT HoraUtc FROM EstacionBase"), "-1");
    EXPECT_EQ(unaFila(libro, "SELECT EMAIL FROM EstacionBase"), "pepe@example.org");
    // group_concat folds the whole table into one text, so a single comparison checks the values
    // and also that there is no further row.
    EXPECT_EQ(unaFila(libro, "SELECT group_concat(Indicativo) FROM IndicativosPropios"), "EA4XX/P");
    EXPECT_EQ(unaFila(libro, "SELECT LibroPrincipal FROM Control"), "EA4XX");
    EXPECT_EQ(unaFila(libro, "SELECT UltimoQso FROM Control"), "0");
    EXPECT_EQ(unaFila(indice(), "SELECT group_concat(Indicativo) FROM LibrosRidedir"), "EA4XX");
    EXPECT_EQ(unaFila(indice(), "SELECT Operador FROM LibrosRidedir"), "Pepe");
    // The index row takes the operator but not the e-mail, although the station row of the same
    // card has it.
    EXPECT_EQ(unaFila(indice(), "SELECT EMAIL FROM LibrosRidedir"), "<null>");
    EXPECT_EQ(unaFila(indice(), "SELECT LibroActual FROM LibroActual"), "EA4XX");

    // Idle on the new logbook, the zeros shown for the blank boxes.
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_TRUE(ventana->CajasBloqueadas());
    EXPECT_EQ(caja(10)->text(), "0");
    EXPECT_EQ(caja(22)->text(), "0");
    EXPECT_EQ(ventana->LabelLibroActual->text(), "LIBRO DE RIDEDIR DE EA4XX");
    // A null current item has to stop the test here, since the next line dereferences it.
    ASSERT_NE(ventana->ListaLibrosRidedir->currentItem(), nullptr);
    EXPECT_EQ(ventana->ListaLibrosRidedir->currentItem()->text(), "EA4XX");
    ASSERT_NE(ventana->ListaIndicativos->currentItem(), nullptr);
    EXPECT_EQ(ventana->ListaIndicativos->currentItem()->text(), "EA4XX/P");
    EXPECT_TRUE(ventana->ModificarLibro->isEnabled());
    EXPECT_TRUE(ventana->BorrarLibro->isEnabled());
    EXPECT_TRUE(ventana->NuevoIndicativo->isEnabled());
    EXPECT_FALSE(ventana->Aceptar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ventana->AltaLibro);
    EXPECT_EQ(script.unexpected(), 0);
}

// EA4XX/M reduces to the key EA4XX, which the index already holds. The index row decides, not the
// presence of files, so the creation is refused and no logbook file appears.
TEST_F(FBaseTest, UnLibroQueYaExisteNoSeCreaDeNuevo) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    // Its files gone, the key is still taken.
    for (const char* f : {"LibroDeEA4XX.Mdb", "PaisesDeEA4XX.Mdb"}) QFile::remove(home.file(f));
    tecla(Qt::Key_F1);
    rellenaFicha(QStringLiteral("EA4XX/M"));
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(script.texts().last(), "Ya existe un Libro de Ridedir con este indicativo" + CrLf + CrLf);
    EXPECT_EQ(script.boxes().last().icon, Icon::None);
    // This box is shown without a title of its own, and Qt's application name stands in its place.
    EXPECT_EQ(script.boxes().last().title, QCoreApplication::applicationName());
    // The refusal keeps the card open with the focus on the callsign, so the operator can correct
    // it without typing the rest again.
    EXPECT_EQ(ventana->AccionEnCurso(), "NuevoLibro");
    EXPECT_EQ(foco(), 0);
    EXPECT_FALSE(QFile::exists(home.file("LibroDeEA4XX.Mdb")));
    EXPECT_EQ(cuenta(indice(), "SELECT count(*) FROM LibrosRidedir"), 1);
}

// Each of the four files found is asked about separately, and each answer acts on its own file
// alone.
TEST_F(FBaseTest, FicherosDeUnaInstalacionAnteriorSeConservanOSeReemplazan) {
    abre();
    // An earlier installation left all four files of EA4XX, each marked.
    const char* ficheros[] = {"LibroDeEA4XX.Mdb", "PaisesDeEA4XX.Mdb", "DiplomasDeEA4XX.Mdb",
                              "ConcursosDeEA4XX.Mdb"};
    // The first letter of the file name picks the shipped database to copy: L, P and D have their
    // own and the remaining C takes the last branch. The extra table Anterior marks the copy, so
    // its presence later tells a kept file from a replaced one.
    for (const char* f : ficheros) {
        QFile::copy(home.file(f[0] == 'L'   ? "BvLXX01"
                              : f[0] == 'P' ? "BvPXX02"
                              : f[0] == 'D' ? "BvDXX03"
                                            : "BvCXX04"),
                    home.file(f));
        auto base = Database::open(home.file(f));
        base->createTable({"Anterior", {FieldDef::text("Marca", 10)}, {}});
        base->close();
    }
    tecla(Qt::Key_F1);
    rellenaFicha(QStringLiteral("EA4XX"));
    // The answers follow the order of the questions: logbook yes, countries no, awards yes,
    // contests no, and Ok for the closing message.
    script.answer(Answer::Yes).answer(Answer::No).answer(Answer::Yes).answer(Answer::No).answer(Answer::Ok);
    tecla(Qt::Key_F12);
    const auto& cajas = script.boxes();
    // The lines below index the boxes directly, so a different number has to stop the test here.
    ASSERT_EQ(cajas.size(), 5);
    EXPECT_EQ(cajas[0].text,
              "Se ha encontrado un Libro de EA4XX de una instalación anterior." + CrLf + CrLf +
                  "¿Quiere conservarlo?" + CrLf + CrLf + "  .- Si pulsa SI se conservará el Libro anterior" +
                  CrLf + "  .- Si pulsa NO se creará un Libro vacio y perderá los datos anteriores" + CrLf);
    // The countries text differs in small details from the two after it, a full stop and a verb
    // form, so it is written out whole and does not share their ending.
    EXPECT_EQ(cajas[1].text, "Se ha encontrado una Base de Países de EA4XX de una instalación anterior." +
                                 CrLf + CrLf + "¿Quiere conservarla?" + CrLf + CrLf +
                                 "  .- Si pulsa SI se conservarán los datos anteriores." + CrLf +
                                 "  .- Si pulsa NO se creará una nueva Base de Países y perderán los datos "
                                 "anteriores" +
                                 CrLf);
    // The two configuration databases share this ending word for word; just the beginning of their
    // texts changes.
    const QString resto = " de una instalación anterior." + CrLf + CrLf + "¿Quiere conservarla?" + CrLf +
                          CrLf + "  .- Si pulsa SI se conservarán los datos anteriores" + CrLf +
                          "  .- Si pulsa NO se creará una nueva Base de configuracion y perderá los datos "
                          "anteriores" +
                          CrLf;
    EXPECT_EQ(cajas[2].text, "Se ha encontrado una Base de configuración de Zudevivo de EA4XX" + resto);
    EXPECT_EQ(cajas[3].text, "Se ha encontrado una Base de configuración de Concursos de EA4XX" + resto);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cajas[i].title, "INFORMACIÓN");
        EXPECT_EQ(cajas[i].icon, Icon::Critical);
        EXPECT_EQ(cajas[i].buttons, bv::ui::Buttons::YesNo);
    }
    EXPECT_EQ(cajas[4].text, "El nuevo Libro de Ridedir ha sido creado");
    // Yes kept the earlier file (its station row overwritten by the card); No replaced it.
    for (int i = 0; i < 4; ++i) {
        auto base = Database::open(home.file(ficheros[i]), Database::Mode::ReadOnly);
        // Positions 0 and 2 were answered Yes and still hold the marker table; 1 and 3 were
        // answered No and lost it with the old file.
        EXPECT_EQ(base->hasTable("Anterior"), i % 2 == 0) << ficheros[i];
    }
    EXPECT_EQ(unaFila(home.file("LibroDeEA4XX.Mdb"), "SELECT Operador FROM EstacionBase"), "Pepe");
}

// A creation that cannot be completed has to leave no trace: the previous logbook stays current
// and the index keeps its single row.
TEST_F(FBaseTest, SinPlantillaVuelveAlLibroAnteriorSinPerderElFicheroAnterior) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    QFile::remove(home.file("BvPXX02"));
    // An earlier countries file of EA5YY that the operator chooses to replace.
    QFile::copy(home.file("PaisesDeEA4XX.Mdb"), home.file("PaisesDeEA5YY.Mdb"));
    tecla(Qt::Key_F1);
    rellenaFicha(QStringLiteral("EA5YY"));
    // No asks for the earlier countries file to be replaced, and Ok closes the error about the
    // template that is not there.
    script.answer(Answer::No).answer(Answer::Ok);
    const qsizetype antes = script.boxes().size();
    tecla(Qt::Key_F12);
    const auto textos = script.texts().mid(antes);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[1], "NO se ha encontrado el fichero BvPXX02" + CrLf + CrLf +
                             "No es posible crear nuevos Libros de Ridedir" + CrLf + CrLf);
    EXPECT_EQ(script.boxes().last().title, "ERROR");
    // The operator agreed to lose this file, yet it must survive, because no template exists to
    // make its replacement. Removing it before looking for the template would lose the data for
    // nothing.
    EXPECT_TRUE(QFile::exists(home.file("PaisesDeEA5YY.Mdb")));
    // Back on EA4XX, idle; nothing of EA5YY in the index.
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XX");
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_EQ(caja(0)->text(), "EA4XX");
    EXPECT_EQ(cuenta(indice(), "SELECT count(*) FROM LibrosRidedir"), 1);
    EXPECT_EQ(unaFila(indice(), "SELECT LibroActual FROM LibroActual"), "EA4XX");
}

// Runs the whole table against one open card: F1 is pressed once, and after each refusal the
// window is still in "NuevoLibro", which is what lets the next case go on.
TEST_F(FBaseTest, LasComprobacionesDeLaFichaParanEnLaCajaQueCorregir) {
    abre();
    tecla(Qt::Key_F1);
    struct Caso {
        // The box that gets the wrong value; the rest of the card is filled correctly, so one
        // fault at a time is tested.
        int cajaMala;
        QString valor;
        QString texto;
        QString titulo;
        // The box that must hold the focus after the message. In these cases it is the same as
        // cajaMala.
        int cajaFoco;
    };
    // Shared by the two locator cases, the one that is too short and the one with letters outside
    // the locator grid.
    const QString locator =
        "ERROR en QTH LOCATOR.- Utilice, si es necesario, el acceso a MAPAS con la opción MAPA "
        "DE DETALLE DE UN PUNTO, o la utilidad CALCULAR LOCATOR del módulo UTILES";
    // The numeric cases sit just outside the accepted range: 24 and -24 for the hours, 61 and -1
    // for the minutes. "ZZ99ZZ" has the right shape but fails, since the first pair of a
    // Maidenhead locator runs from A to R.
    const Caso casos[] = {
        {0, "EA4-XX",
         "Según normativa internacional, en el INDICATIVO solo se pueden utilizar números, letras o el "
         "signo '/' de portable.",
         "ERROR EN INDICATIVO", 0},
        {0, "EA4 XX",
         "Según normativa internacional, en el INDICATIVO solo se pueden utilizar números, letras o el "
         "signo '/' de portable.",
         "ERROR EN INDICATIVO", 0},
        {0, "", "Este dato no se puede dejar en blanco", "Indicativo", 0},
        {10, "12a", "Error en FORMATO NUMERICO", "VERIFICAR NUMERO ", 10},
        {15, "24", "Error en la hora UTC", "VERIFICAR HORA UTC", 15},
        {15, "-24", "Error en la hora UTC", "VERIFICAR HORA UTC", 15},
        {22, "61", "Error en los MINUTOS", "VERIFICAR MINUTOS", 22},
        {22, "-1", "Error en los MINUTOS", "VERIFICAR MINUTOS", 22},
        {2, "IN8", locator, "VERIFICAR QRA LOCATOR", 2},
        {2, "ZZ99ZZ", locator, "VERIFICAR QRA LOCATOR", 2},
        {11, "x", "Error en FORMATO NUMERICO", "VERIFICAR NUMERO ", 11},
        {0, "EA4XXXXXXXXXXXXXXXXXXXXXX", "El INDICATIVO no puede tener más de 24 caracteres",
         "ERROR EN INDICATIVO", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        // The card is typed again for every case, which wipes the wrong value that the previous
        // case left in boxes 0 or 2.
        rellenaFicha(QStringLiteral("EA4XX"));
        // rellenaFicha does not write these numeric boxes, so they are emptied here. Otherwise the
        // "12a" of one case would still be in box 10 in the next, and its message would come up in
        // place of the expected one.
        for (int i : {10, 11, 15, 22}) caja(i)->clear();
        escribe(c.cajaMala, c.valor);
        // Leaving box 0 shows the directory's card for it: the rest is typed again.
        if (c.cajaMala == 0) {
            escribe(1, QStringLiteral("Pepe"));
            escribe(2, QStringLiteral("IN80DO"));
        }
        script.answer(Answer::Ok);
        const qsizetype antes = script.boxes().size();
        tecla(Qt::Key_F12);
        // A blank callsign shows two boxes for one F12, and the other cases show one. The texts
        // checked next are those of the last box.
        ASSERT_EQ(script.boxes().size(), antes + 1 + (c.texto.startsWith("Este dato") ? 1 : 0));
        EXPECT_EQ(script.texts().last(), c.texto);
        EXPECT_EQ(script.boxes().last().title, c.titulo);
        EXPECT_EQ(foco(), c.cajaFoco);
        EXPECT_EQ(ventana->AccionEnCurso(), "NuevoLibro");
        // A failed check leaves blank boxes blank.
        if (c.cajaMala != 10) {
            EXPECT_EQ(caja(10)->text(), "");
        }
    }
    EXPECT_FALSE(QFile::exists(home.file("LibroDeEA4XX.Mdb")));
    EXPECT_EQ(cuenta(indice(), "SELECT count(*) FROM LibrosRidedir"), 0);
    // The edges that pass: 60 minutes, -23 and 23 hours, a four-character locator.
    escribe(0, "EA4XX");
    escribe(1, "Pepe");
    escribe(22, "60");
    // The hours are written after the callsign box has been left, since the lookup for a Spanish
    // callsign sets box 15 itself and would replace a value typed earlier.
    escribe(15, "23");
    escribe(2, "IN80");
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(script.texts().last(), "El nuevo Libro de Ridedir ha sido creado");
    EXPECT_EQ(unaFila(home.file("LibroDeEA4XX.Mdb"), "SELECT Minutos FROM EstacionBase"), "60");
}

// Selecting a logbook has to change everything together: the file names and key in the shell, the
// stored current logbook, the title, the card and the list of own callsigns.
TEST_F(FBaseTest, SeleccionaOtroLibroYLoHaceActual) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    creaLibro(QStringLiteral("EA5YY/P"));
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA5YY");
    ASSERT_EQ(ventana->ListaLibrosRidedir->count(), 2);
    EXPECT_EQ(ventana->ListaLibrosRidedir->item(0)->text(), "EA4XX");

    // Selecting also ends in a message, so it needs a queued answer just like a creation.
    script.answer(Answer::Ok);
    pulsaEntrada(ventana->ListaLibrosRidedir, "EA4XX");
    EXPECT_EQ(script.texts().last(), "El Libro de Ridedir está disponible");
    EXPECT_EQ(script.boxes().last().icon, Icon::Information);
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    EXPECT_EQ(Shell().BasePaises, "PaisesDeEA4XX.Mdb");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XX");
    EXPECT_EQ(unaFila(indice(), "SELECT LibroActual FROM LibroActual"), "EA4XX");
    EXPECT_EQ(ventana->LabelLibroActual->text(), "LIBRO DE RIDEDIR DE EA4XX");
    EXPECT_EQ(caja(0)->text(), "EA4XX");
    // The list of callsigns is that of the chosen logbook alone; the EA5YY/P of the other one must
    // be gone from it.
    ASSERT_EQ(ventana->ListaIndicativos->count(), 1);
    EXPECT_EQ(ventana->ListaIndicativos->currentItem()->text(), "EA4XX");
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_EQ(QApplication::focusWidget(), ventana->AltaLibro);

    // The current one again: nothing is reopened.
    script.answer(Answer::Ok);
    pulsaEntrada(ventana->ListaLibrosRidedir, "EA4XX");
    EXPECT_EQ(script.texts().last(), "El Librode Ridedir seleccionado ya está presente");
    EXPECT_EQ(script.boxes().last().title, "ERROR");

    // While a new logbook is typed, list clicks do nothing.
    tecla(Qt::Key_F1);
    // No answer is queued for the next click, and the unchanged count shows that the click brought
    // up no message at all.
    const qsizetype antes = script.boxes().size();
    pulsaEntrada(ventana->ListaLibrosRidedir, "EA5YY");
    EXPECT_EQ(script.boxes().size(), antes);
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XX");
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    // Esc drops the unfinished card and shows the current station's data again.
    EXPECT_EQ(caja(0)->text(), "EA4XX");
    EXPECT_TRUE(ventana->CajasBloqueadas());
    EXPECT_EQ(script.unexpected(), 0);
}

// Logbook keys become part of file names, so a key read from the index is checked before any name
// is built from it. "../EA4XX" would otherwise point outside the program folder.
TEST_F(FBaseTest, UnaClaveDelIndiceQueNoEsUnIndicativoNoNombraFicheros) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    // The row is written straight into the index, since a key like this is refused when it is
    // typed as a callsign.
    auto base = Database::open(indice());
    base->execute("INSERT INTO LibrosRidedir (Indicativo) VALUES ('../EA4XX')");
    base->close();
    // A new window is opened so that the row just inserted is among those it lists.
    ventana.reset();
    abre();
    script.answer(Answer::Ok);
    pulsaEntrada(ventana->ListaLibrosRidedir, "../EA4XX");
    EXPECT_EQ(script.texts().last(),
              "El Libro de Ridedir seleccionado no tiene un indicativo válido: ../EA4XX");
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    // Capitals, digits and the slash are accepted, and a digit may come first.
    for (const char* clave : {"EA4XX", "EA4XX/P", "3D2AB", "F/EA4XX"})
        EXPECT_TRUE(ClaveLibroValida(clave)) << clave;
    // Refused are the empty key, lower case, the space, the backslash and the dot. As the slash
    // alone is allowed in "F/EA4XX", it is the dots that rule out "../EA4XX".
    for (const char* clave : {"", "../EA4XX", "ea4xx", "EA4 XX", "EA4\\XX", "EA4.XX"})
        EXPECT_FALSE(ClaveLibroValida(clave)) << clave;
}

// An own callsign shares the logbook: adding or choosing one changes the row in EstacionBase,
// while the key, the Control row and the index stay with EA4XX.
TEST_F(FBaseTest, AnadeYCambiaIndicativosPropios) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(ventana->AccionEnCurso(), "NuevoIndicativo");
    EXPECT_EQ(ventana->LabelLibroActual->text(), "Nuevo INDICATIVO");
    EXPECT_EQ(caja(0)->text(), "");
    // The locator differs from the IN80DO of EA4XX, so the QraLocator in EstacionBase tells which
    // of the two rows was copied there.
    rellenaFicha(QStringLiteral("EA4XX/M"), QStringLiteral("IN70AA"));
    escribe(22, QString());
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(script.texts().last(), "El nuevo indicativo ha sido añadido");
    const QString libro = home.file("LibroDeEA4XX.Mdb");
    // Both callsigns are there in the order they were added, the first having been stored when the
    // logbook was created.
    EXPECT_EQ(unaFila(libro, "SELECT group_concat(Indicativo, ',') FROM IndicativosPropios"),
              "EA4XX,EA4XX/M");
    EXPECT_EQ(unaFila(libro, "SELECT Indicativo FROM EstacionBase"), "EA4XX/M");
    EXPECT_EQ(unaFila(libro, "SELECT QraLocator FROM EstacionBase"), "IN70AA");
    // The logbook key, Control and the index are not touched.
    EXPECT_EQ(unaFila(libro, "SELECT LibroPrincipal FROM Control"), "EA4XX");
    EXPECT_EQ(unaFila(indice(), "SELECT group_concat(Indicativo) FROM LibrosRidedir"), "EA4XX");
    ASSERT_EQ(ventana->ListaIndicativos->count(), 2);
    EXPECT_EQ(ventana->ListaIndicativos->currentItem()->text(), "EA4XX/M");
    EXPECT_EQ(ventana->AccionEnCurso(), "");

    // The same callsign twice: refused, nothing written.
    tecla(Qt::Key_F5);
    rellenaFicha(QStringLiteral("EA4XX/M"));
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(script.texts().last(), "El indicativo ya esta incluido en el Libro");
    EXPECT_EQ(script.boxes().last().title, "ERROR");
    EXPECT_EQ(foco(), 0);
    EXPECT_EQ(ventana->AccionEnCurso(), "NuevoIndicativo");
    EXPECT_EQ(cuenta(libro, "SELECT count(*) FROM IndicativosPropios"), 2);
    tecla(Qt::Key_Escape);
    // Esc goes back to the station in use, now EA4XX/M and no longer the callsign the logbook was
    // created with.
    EXPECT_EQ(caja(0)->text(), "EA4XX/M");

    // Back to the key callsign: its row becomes the base station again.
    {
        // The stored minutes are set to null so that the copy has a blank to deal with:
        // EstacionBase and box 22 must both show 0 afterwards. The block closes this connection
        // before the window reads the row.
        auto base = Database::open(libro);
        base->execute("UPDATE IndicativosPropios SET Minutos = NULL WHERE Indicativo = 'EA4XX'");
        base->close();
    }
    script.answer(Answer::Ok);
    pulsaEntrada(ventana->ListaIndicativos, "EA4XX");
    EXPECT_EQ(script.texts().last(), "El Indicativo seleccionado está disponible");
    EXPECT_EQ(unaFila(libro, "SELECT Indicativo FROM EstacionBase"), "EA4XX");
    // The locator is IN80DO again, which shows that the whole row of EA4XX was copied and not just
    // its callsign.
    EXPECT_EQ(unaFila(libro, "SELECT QraLocator FROM EstacionBase"), "IN80DO");
    EXPECT_EQ(unaFila(libro, "SELECT Minutos FROM EstacionBase"), "0");
    EXPECT_EQ(caja(0)->text(), "EA4XX");
    EXPECT_EQ(caja(22)->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), ventana->AltaLibro);
    // The one in use: nothing changes.
    script.answer(Answer::Ok);
    pulsaEntrada(ventana->ListaIndicativos, "EA4XX");
    EXPECT_EQ(script.texts().last(), "El Indicativo seleccionado ya está presente");
    EXPECT_EQ(script.unexpected(), 0);
}

// Follows where a change is written. With the key callsign in use it goes to EstacionBase and the
// index; with another own callsign it goes to that callsign's row and leaves the index alone.
TEST_F(FBaseTest, ModificarGuardaElIndiceSoloParaElIndicativoDelLibro) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    const QString libro = home.file("LibroDeEA4XX.Mdb");
    tecla(Qt::Key_F3);
    EXPECT_EQ(ventana->AccionEnCurso(), "Modificar");
    // Box 0 is locked while modifying, so the focus starts on the operator.
    EXPECT_EQ(foco(), 1);
    EXPECT_TRUE(caja(0)->isReadOnly());
    EXPECT_FALSE(caja(1)->isReadOnly());
    escribe(1, QStringLiteral("Juan"));
    escribe(10, QStringLiteral("125"));
    ventana->HoraLocal->click();
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(script.texts().last(), "Los datos de la Estación han sido modificados");
    EXPECT_EQ(unaFila(libro, "SELECT Operador FROM EstacionBase"), "Juan");
    EXPECT_EQ(unaFila(indice(), "SELECT Operador FROM LibrosRidedir"), "Juan");
    // The callsign's own row keeps the earlier operator: for the key callsign the change reaches
    // the station and the index but not this table.
    EXPECT_EQ(unaFila(libro, "SELECT Operador FROM IndicativosPropios WHERE Indicativo = 'EA4XX'"), "Pepe");
    // Box 10 and the choice between local and UTC time are kept in the Control table, not in the
    // station row.
    EXPECT_EQ(unaFila(libro, "SELECT UltimoQso FROM Control"), "125");
    EXPECT_EQ(unaFila(libro, "SELECT HoraLocal FROM Control"), "true");
    EXPECT_EQ(unaFila(indice(), "SELECT EMAIL FROM LibrosRidedir"), "<null>");

    // Another own callsign: its own row, never the index.
    tecla(Qt::Key_F5);
    rellenaFicha(QStringLiteral("EA4XX/P"));
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    tecla(Qt::Key_F3);
    escribe(1, QStringLiteral("Ana"));
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(unaFila(libro, "SELECT Operador FROM IndicativosPropios WHERE Indicativo = 'EA4XX/P'"), "Ana");
    EXPECT_EQ(unaFila(indice(), "SELECT Operador FROM LibrosRidedir"), "Juan");
    EXPECT_EQ(unaFila(libro, "SELECT LibroPrincipal FROM Control"), "EA4XX");
    EXPECT_EQ(script.unexpected(), 0);
}

// Deleting moves the four files into LibrosBorrados with a date and time suffix. The program then
// works on copies of the shipped databases, with no current logbook.
TEST_F(FBaseTest, BorrarMueveLosFicherosYDejaCopiasDeTrabajo) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    creaLibro(QStringLiteral("EA5YY"));
    // Declined: nothing changes.
    tecla(Qt::Key_F4);
    EXPECT_EQ(ventana->AccionEnCurso(), "Borrar");
    EXPECT_EQ(QApplication::focusWidget(), ventana->Cancelar);
    script.answer(Answer::No);
    tecla(Qt::Key_F12);
    const auto& pregunta = script.boxes().last();
    EXPECT_EQ(pregunta.text, "De verdad quiere BORRAR el Libro de Ridedir de EA5YY");
    EXPECT_EQ(pregunta.title, "VERIFICAR BORRADO DE LIBRO DE RIDEDIR");
    EXPECT_EQ(pregunta.icon, Icon::Critical);
    EXPECT_EQ(pregunta.buttons, bv::ui::Buttons::YesNo);
    // The optional is tested with ASSERT because the next line dereferences it.
    ASSERT_TRUE(pregunta.defaultAnswer.has_value());
    EXPECT_EQ(*pregunta.defaultAnswer, Answer::No);
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_TRUE(QFile::exists(home.file("LibroDeEA5YY.Mdb")));
    // The folder is not made until a deletion really goes ahead.
    EXPECT_FALSE(QDir(home.file("LibrosBorrados")).exists());
    // Esc while "Borrar" is pending: idle, no file touched.
    tecla(Qt::Key_F4);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_TRUE(QFile::exists(home.file("LibroDeEA5YY.Mdb")));

    tecla(Qt::Key_F4);
    script.answer(Answer::Yes);
    tecla(Qt::Key_F12);
    const QString borrados = home.file("LibrosBorrados");
    for (const char* f :
         {"LibroDeEA5YY.Mdb", "PaisesDeEA5YY.Mdb", "DiplomasDeEA5YY.Mdb", "ConcursosDeEA5YY.Mdb"}) {
        // The suffix is day, month and two-digit year, then hour and minute: the fixed clock gives
        // 050312 and 1407. The seconds are not part of it, which is why two deletions can meet on
        // one name.
        EXPECT_TRUE(QFile::exists(borrados + "/" + f + ".050312.1407")) << f;
        EXPECT_FALSE(QFile::exists(home.file(f))) << f;
    }
    // Working copies carry the .Mdb ending that the shipped databases lack, so using them does not
    // alter the originals.
    for (const char* f : {"BvLXX01.Mdb", "BvPXX02.Mdb", "BvDX003.Mdb", "BvCXX04.Mdb"})
        EXPECT_TRUE(QFile::exists(home.file(f))) << f;
    EXPECT_EQ(Shell().BaseLibro, "BvLXX01.Mdb");
    EXPECT_EQ(Shell().BaseDiplomas, "BvDX003.Mdb");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "");
    EXPECT_EQ(unaFila(indice(), "SELECT group_concat(Indicativo) FROM LibrosRidedir"), "EA4XX");
    // The stored current logbook becomes an empty text, not null, which unaFila would have shown
    // as "<null>".
    EXPECT_EQ(unaFila(indice(), "SELECT LibroActual FROM LibroActual"), "");
    ASSERT_EQ(ventana->ListaLibrosRidedir->count(), 1);
    EXPECT_EQ(ventana->ListaIndicativos->count(), 0);
    EXPECT_EQ(ventana->LabelLibroActual->text(), "Crear o Seleccionar nuevo LIBRO");
    EXPECT_FALSE(ventana->ModificarLibro->isEnabled());
    EXPECT_FALSE(ventana->BorrarLibro->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ventana->AltaLibro);
    // The moved logbook is whole.
    EXPECT_EQ(unaFila(borrados + "/LibroDeEA5YY.Mdb.050312.1407", "SELECT Indicativo FROM EstacionBase"),
              "EA5YY");

    // A second deletion of the same names within the same minute keeps both copies.
    script.answer(Answer::Ok);
    pulsaEntrada(ventana->ListaLibrosRidedir, "EA4XX");
    tecla(Qt::Key_F4);
    script.answer(Answer::Yes);
    tecla(Qt::Key_F12);
    EXPECT_TRUE(QFile::exists(borrados + "/LibroDeEA4XX.Mdb.050312.1407"));
    // The clock is fixed, so this second EA4XX is deleted in the same minute as the first.
    creaLibro(QStringLiteral("EA4XX"));
    tecla(Qt::Key_F4);
    script.answer(Answer::Yes);
    tecla(Qt::Key_F12);
    for (const char* f : {"LibroDeEA4XX.Mdb", "ConcursosDeEA4XX.Mdb"}) {
        EXPECT_TRUE(QFile::exists(borrados + "/" + f + ".050312.1407")) << f;
        // The name was taken, so the later copy gets ".2" added and the earlier one is not
        // overwritten.
        EXPECT_TRUE(QFile::exists(borrados + "/" + f + ".050312.1407.2")) << f;
    }
    EXPECT_EQ(script.unexpected(), 0);
}

// A deletion has several steps, and a failure in a later one must undo those already done: files,
// shell state, card and buttons all have to be as before.
TEST_F(FBaseTest, UnBorradoQueFallaDejaElLibroComoEstaba) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    // The index cannot be written: the files go back where they were.
    QFile::remove(indice());
    {
        // A block of x characters takes the place of the index, so it exists but cannot be used as
        // a database. The inner scope closes the file, which writes the bytes out before F12 is
        // pressed.
        QFile basura(indice());
        ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
        basura.write(QByteArray(4096, 'x'));
    }
    tecla(Qt::Key_F4);
    script.answer(Answer::Yes).answer(Answer::Ok);
    tecla(Qt::Key_F12);
    // Just the beginning of the message is compared, leaving room for further text after it.
    EXPECT_TRUE(
        script.texts().last().startsWith("No se puede actualizar la base de datos LibrosRidedir.mdb"));
    for (const char* f :
         {"LibroDeEA4XX.Mdb", "PaisesDeEA4XX.Mdb", "DiplomasDeEA4XX.Mdb", "ConcursosDeEA4XX.Mdb"})
        EXPECT_TRUE(QFile::exists(home.file(f))) << f;
    // The folder may have been created by the attempt, but no file may be left in it.
    EXPECT_TRUE(QDir(home.file("LibrosBorrados")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XX");
    EXPECT_EQ(caja(0)->text(), "EA4XX");
    EXPECT_EQ(ventana->AccionEnCurso(), "");
    EXPECT_TRUE(ventana->BorrarLibro->isEnabled());

    // No LibrosBorrados folder can be made: nothing moves either.
    QDir(home.file("LibrosBorrados")).removeRecursively();
    // Opening for writing creates a plain file with the folder's name, so the folder cannot be
    // made.
    QFile(home.file("LibrosBorrados")).open(QIODevice::WriteOnly);
    tecla(Qt::Key_F4);
    script.answer(Answer::Yes).answer(Answer::Ok);
    tecla(Qt::Key_F12);
    EXPECT_EQ(script.texts().last(), "No se puede crear la carpeta LibrosBorrados");
    EXPECT_TRUE(QFile::exists(home.file("LibroDeEA4XX.Mdb")));
    EXPECT_EQ(Shell().BaseLibro, "LibroDeEA4XX.Mdb");
}

// The order in which keys visit the boxes does not follow their index numbers, so the expected
// walks are written out in full.
TEST_F(FBaseTest, FlechasYEnterRecorrenLaFichaEnSuOrden) {
    abre();
    tecla(Qt::Key_F1);
    // Presses the same key a number of times and notes the box that has the focus after each
    // press. It starts from the current focus, so that has to be set first.
    auto recorre = [&](Qt::Key k, int pasos) {
        QVector<int> visto;
        for (int i = 0; i < pasos; ++i) {
            tecla(k);
            visto.append(foco());
        }
        return visto;
    };
    ventana->Text2(0)->setFocus();
    // The walk takes in 20 of the 24 boxes and closes the circle, going from 17 back to 0. Boxes
    // 11, 18, 19 and 22 are not on it.
    EXPECT_EQ(recorre(Qt::Key_Down, 20),
              (QVector<int>{1, 2, 6, 5, 8, 7, 9, 3, 4, 20, 21, 23, 10, 12, 13, 14, 15, 16, 17, 0}));
    // Up runs the same circle backwards, so the first step from box 0 wraps round to 17.
    EXPECT_EQ(recorre(Qt::Key_Up, 2), (QVector<int>{17, 16}));
    // Box 11 is not on the circle, so Up from 12 lands on 10.
    ventana->Text2(12)->setFocus();
    EXPECT_EQ(recorre(Qt::Key_Up, 1), QVector<int>{10});
    ventana->Text2(0)->setFocus();
    // Enter passes over the country and telephone boxes (7 and 9), which
    // keep their own pair.
    EXPECT_EQ(recorre(Qt::Key_Return, 17),
              (QVector<int>{1, 2, 6, 5, 8, 3, 4, 20, 21, 23, 10, 12, 13, 14, 15, 22, 0}));
    ventana->Text2(7)->setFocus();
    EXPECT_EQ(recorre(Qt::Key_Return, 2), (QVector<int>{9, 7}));
    // Box 11 is not reached by these walks, but Enter leads out of it to 12.
    ventana->Text2(11)->setFocus();
    EXPECT_EQ(recorre(Qt::Key_Return, 1), QVector<int>{12});
    // Tab is consumed: the focus stays.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), 12);
    // Enter in box 0 with a refused character keeps the focus there.
    ventana->Text2(0)->setFocus();
    // The text is set directly, without typing, so that the check made by Enter is what meets the
    // refused character.
    caja(0)->setText("EA-4");
    script.answer(Answer::Ok);
    tecla(Qt::Key_Return);
    EXPECT_EQ(script.boxes().last().title, "ERROR EN INDICATIVO");
    EXPECT_EQ(foco(), 0);
    // The new card has to be dropped here, because creaLibro begins with an F1 that expects an
    // idle window.
    tecla(Qt::Key_Escape);

    // While modifying, the locked callsign box is skipped.
    creaLibro(QStringLiteral("EA4XX"));
    tecla(Qt::Key_F3);
    ventana->Text2(17)->setFocus();
    // Each way that led to box 0 now goes one further: Down from 17 and Enter from 22 both land on
    // 1, and Up from 1 returns to 17.
    EXPECT_EQ(recorre(Qt::Key_Down, 1), QVector<int>{1});
    EXPECT_EQ(recorre(Qt::Key_Up, 1), QVector<int>{17});
    ventana->Text2(22)->setFocus();
    EXPECT_EQ(recorre(Qt::Key_Return, 1), QVector<int>{1});
    // Capitals in boxes 0, 2 and 20 only.
    escribe(1, "pepe");
    escribe(2, "in80do");
    escribe(20, "madrid");
    EXPECT_EQ(caja(1)->text(), "pepe");
    EXPECT_EQ(caja(2)->text(), "IN80DO");
    EXPECT_EQ(caja(20)->text(), "MADRID");
}

// The offset in box 15 follows country and date: EA4 has -2 in July, EA8 has -1 in July and 0 in
// December, while the hours of a French station are left as typed.
TEST_F(FBaseTest, HoraUtcDeLasEstacionesEspanolasSegunElVerano) {
    // Replaces the March date of SetUp and has to come before the card is filled, as the lookup
    // takes the date from this clock.
    Clock::setFixed(QDateTime(QDate(2012, 7, 5), QTime(12, 0)));
    abre();
    tecla(Qt::Key_F1);
    escribe(0, "EA8AB");
    escribe(1, "x");
    EXPECT_EQ(caja(19)->text(), "EA8");
    EXPECT_EQ(caja(15)->text(), "-1");
    // Leaving the box unchanged sets the hours again.
    escribe(15, "5");
    escribe(0, "EA8AB");
    escribe(1, "x");
    EXPECT_EQ(caja(15)->text(), "-1");
    escribe(0, "EA4AB");
    escribe(1, "x");
    EXPECT_EQ(caja(15)->text(), "-2");
    escribe(0, "F5AB");
    // Writing box 15 takes the focus from box 0, so the lookup for F5AB runs first and the 1 is
    // typed after it. That it is still there later shows that the lookup left it alone.
    escribe(15, "1");
    escribe(1, "x");
    EXPECT_EQ(caja(7)->text(), "Francia");
    EXPECT_EQ(caja(15)->text(), "1");
    // A stored EA8 station follows the date at every load; a French one keeps its hours.
    escribe(0, "EA8AB");
    escribe(2, "IL18AA");
    script.answer(Answer::Ok);
    tecla(Qt::Key_F12);
    const QString libro = home.file("LibroDeEA8AB.Mdb");
    // The logbook was stored in July with -1. The window opened after moving the clock to December
    // writes the new value, 0, into the file as well as into the box.
    Clock::setFixed(QDateTime(QDate(2012, 12, 5), QTime(12, 0)));
    ventana.reset();
    abre();
    EXPECT_EQ(unaFila(libro, "SELECT HoraUtc FROM EstacionBase"), "0");
    EXPECT_EQ(caja(15)->text(), "0");
    EXPECT_EQ(ventana->Prefijo->text(), "EA8");
    EXPECT_EQ(ventana->Continente->text(), "AF");
    EXPECT_FALSE(ventana->DistanciaPais->text().isEmpty());
}

// A municipalities service that answers from a small table, as the maps
// subsystem will from its database.
struct LocalidadesDePrueba : ServiciosLocalidades {
    // A name the table does not know gives an empty locator, which stands for a town without a
    // position.
    void ObtieneLocatorMunicipio(const QString& nombre, QString& locator, const QString&, bool) override {
        locator = nombre == "ALCALA" ? "IN80FL" : nombre == "MOSTOLES" ? "IN80CH" : "";
    }
    void ObtieneCodigoPoblacion(const QString& poblacion, QString& codigo, const QString&) override {
        // For another town the code is left as the caller passed it.
        if (poblacion == "MOSTOLES") codigo = "28092";
    }
    void AjustaMunicipioConCodigo(QString& nombre, const QString& codigo) override {
        if (codigo == "28092") nombre = "MOSTOLES";
    }
};

// A locator found from a town or municipality may replace the typed one, but just on the card
// where that place was chosen.
TEST_F(FBaseTest, ElLocatorSoloSeReescribeConLocalidadesDeEstaFicha) {
    LocalidadesDePrueba localidades;
    // The service is registered by its address, so it must live as long as the window may use it;
    // here that is the body of the test.
    EstableceServiciosLocalidades(&localidades);
    abre();
    tecla(Qt::Key_F1);
    // The typed locator differs from those the service gives, so any replacement can be seen.
    rellenaFicha("EA4XX", "IN70AA");
    // A Spanish town gives its locator, code and municipality.
    escribe(3, "MOSTOLES");
    escribe(4, "");
    EXPECT_EQ(caja(2)->text(), "IN80CH");
    EXPECT_EQ(caja(21)->text(), "28092");
    EXPECT_EQ(caja(20)->text(), "MOSTOLES");
    // ALCALA alone would give IN80FL. The locator stays at IN80CH because MOSTOLES, in the town
    // box, already supplied one.
    escribe(20, "ALCALA");
    escribe(21, "");
    EXPECT_EQ(caja(2)->text(), "IN80CH");  // the town's locator comes first
    tecla(Qt::Key_Escape);
    // A French station: the chosen locators belong to another card.
    tecla(Qt::Key_F1);
    rellenaFicha("F5XX", "JN18DU");
    escribe(3, "PARIS");
    escribe(20, "PARIS");
    escribe(1, "x");
    EXPECT_EQ(caja(2)->text(), "JN18DU");
    EXPECT_EQ(ventana->Prefijo->text(), "F");
}

// The maps window as the maps subsystem will offer it: it records what it is given.
struct MapasDePrueba : ServiciosLocalidades {
    // Just the exact text "Madrid" is known; for others it returns false and leaves the locator
    // untouched.
    bool ObtieneLocatorProvincia(const QString& provincia, QString& locator) override {
        if (provincia != "Madrid") return false;
        locator = "IN80DK";
        return true;
    }
    // No window is opened. The data and the closing callback are kept, and the test itself runs
    // the callback to act as the maps being closed.
    bool AbreMapas(const DatosMapa& d, std::function<void()> cerrar) override {
        datos.append(d);
        alCerrar = std::move(cerrar);
        return true;
    }
    // One entry for each opening, so the index tells which click on Mapas it came from.
    QVector<DatosMapa> datos;
    std::function<void()> alCerrar;
};

// The position sent to the maps is looked for in order: first the card's locator, then that of its
// province, and with neither a fixed figure takes its place.
TEST_F(FBaseTest, LosMapasRecibenLaPosicionDelLocatorODeLaProvincia) {
    abre();
    // The maps window opens in place of this one, and closing it brings this one back.
    const auto textos = script.texts().size();
    tecla(Qt::Key_F11);
    QWidget* general = nullptr;
    // The test holds no pointer to the maps window, so it is looked up among the top-level widgets
    // by its object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "GeoMapas" && w->isVisible()) general = w;
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->windowTitle(), "Mapas Generales");
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(script.texts().size(), textos);
    {
        // The spy is made before the close so that the activation caused by it is not missed.
        QSignalSpy vuelta(ventana.get(), &FBase::activado);
        general->close();
        ASSERT_TRUE(vuelta.wait(5000));
    }
    EXPECT_TRUE(ventana->isVisible());
    MapasDePrueba mapas;
    // The service is registered after the window has been loaded, and the click below already
    // reaches it.
    EstableceServiciosLocalidades(&mapas);
    tecla(Qt::Key_F1);
    rellenaFicha("EA4XX", "IN80DO");
    ventana->Mapas->click();
    ASSERT_EQ(mapas.datos.size(), 1);
    float lon = 0, lat = 0;
    // The expected figures come from the same conversion the program uses, so the float values can
    // be compared exactly.
    ConvierteLocatorEnCoordenadas("IN80DO", lon, lat);
    EXPECT_EQ(mapas.datos[0].LongitudPropia, lon);
    EXPECT_EQ(mapas.datos[0].LatitudPropia, lat);
    EXPECT_EQ(mapas.datos[0].FormularioOrigen, "FBase");
    EXPECT_EQ(mapas.datos[0].IndicativoPropioMapa, "EA4XX");
    EXPECT_EQ(mapas.datos[0].LatitudPaisMapa, 700000.0f);
    EXPECT_FALSE(ventana->isVisible());
    // Closing the maps shows the window again, the focus on the locator while editing.
    QSignalSpy activado(ventana.get(), &FBase::activado);
    mapas.alCerrar();
    ASSERT_TRUE(activado.wait(5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->focusWidget(), caja(2));
    // With the locator empty, the province Madrid answers with IN80DK, and that is the position
    // expected in the second entry.
    caja(2)->clear();
    ventana->Mapas->click();
    ConvierteLocatorEnCoordenadas("IN80DK", lon, lat);
    EXPECT_EQ(mapas.datos[1].LongitudPropia, lon);
    caja(8)->clear();
    // click() needs an enabled button but not a visible one, so the maps need not be closed
    // between the second and the third opening.
    ventana->Mapas->click();
    // Locator and province are both blank here, so longitude and latitude take the same figure
    // that the country's latitude had in the first opening.
    EXPECT_EQ(mapas.datos[2].LongitudPropia, 700000.0f);
    EXPECT_EQ(mapas.datos[2].LatitudPropia, 700000.0f);
}

// The directory's Codigo_Postal may hold a code, a town or both, and the card has to put each part
// in its own box.
TEST_F(FBaseTest, LaFichaDelDirectorioSeParteEnCodigoPostalYPoblacion) {
    {
        // The shipped directory is removed from where the program finds it, so that the small one
        // made here is the one consulted.
        QFile::remove(bv::files::resolve("Estacion.mdb"));
        auto estaciones = Database::create(home.file("Estacion.mdb"));
        QVector<FieldDef> campos;
        for (const char* c : {"Indicativo", "Operador", "QraLocator", "Poblacion", "Codigo_Postal", "P_O_Box",
                              "Direccion", "Pais", "Provincia", "Telefono"})
            campos.append(FieldDef::text(c, 40));
        estaciones->createTable({"Estaciones", campos, {}});
        // The three forms are split as follows: "28001-Madrid" gives code 28001 and town Madrid,
        // "Getafe" gives a town alone, and "28905" a code alone. Poblacion holds Madrid in each
        // row, yet EA4ZW expects an empty town, so box 3 is filled from Codigo_Postal.
        for (auto [indicativo, cp] :
             {std::pair{"EA4ZZ", "28001-Madrid"}, {"EA4ZY", "Getafe"}, {"EA4ZW", "28905"}})
            estaciones->execute(
                "INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, Codigo_Postal, "
                "Provincia) VALUES (?, 'Pepe Perez', 'IN80DK', 'Madrid', ?, 'Madrid')",
                {indicativo, cp});
        estaciones->close();
    }
    abre();
    tecla(Qt::Key_F1);
    struct Caso {
        const char* indicativo;
        const char* cp;
        const char* poblacion;
    };
    for (const Caso& c :
         {Caso{"EA4ZZ", "28001", "Madrid"}, Caso{"EA4ZY", "", "Getafe"}, Caso{"EA4ZW", "28905", ""}}) {
        escribe(0, c.indicativo);
        // The focus is moved without typing, so what the lookup wrote in box 1 is still there to
        // be checked.
        caja(1)->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(caja(4)->text(), c.cp) << c.indicativo;
        EXPECT_EQ(caja(3)->text(), c.poblacion) << c.indicativo;
        EXPECT_EQ(caja(1)->text(), "Pepe Perez");
        EXPECT_EQ(caja(2)->text(), "IN80DK");
        EXPECT_EQ(caja(7)->text(), "España");
    }
    // A callsign the directory does not know empties the station boxes.
    escribe(0, "EA4QQ");
    caja(1)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(caja(1)->text(), "");
    EXPECT_EQ(caja(2)->text(), "");
    EXPECT_EQ(caja(8)->text(), "");
}

// There are two ways out. Closing the window returns to the main one with the logbook still open;
// the FinClientes button also closes the logbook and leaves the reload flag set.
TEST_F(FBaseTest, SalirPideRecargarYCerrarNo) {
    abre();
    creaLibro(QStringLiteral("EA4XX"));
    // The main window is hidden first, so that finding it visible proves the own-station window
    // showed it again.
    principal.hide();
    ventana->close();
    EXPECT_TRUE(principal.isVisible());
    EXPECT_FALSE(Shell().RecargaEstacionPendiente);
    EXPECT_FALSE(Shell().TablasLibroAbiertas[TablaLibroEstacionBase]);
    EXPECT_TRUE(Shell().BaseLibroAbierta != nullptr);

    ventana.reset();
    abre();
    principal.hide();
    // The flag tells the shell to load the station data again, and the open base is released here.
    QTest::mouseClick(ventana->FinClientes, Qt::LeftButton);
    EXPECT_TRUE(principal.isVisible());
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(Shell().RecargaEstacionPendiente);
    EXPECT_EQ(Shell().BaseLibroAbierta, nullptr);
    EXPECT_FALSE(Shell().TablasLibroAbiertas[TablaLibroEstacionBase]);
    // The file is opened afresh after the exit, when the shell has let go of it.
    EXPECT_TRUE(Database::open(home.file("LibroDeEA4XX.Mdb"))->hasField("Control", "TantoPorCien"));
}

TEST_F(FBaseTest, ElMenuAbreLaVentanaYLaVentanaDevuelveElMenu) {
    principal.show();
    // This function makes its own window and returns nothing, so the fixture's pointer stays empty
    // and the window is found among the top-level widgets.
    AbreFBase(&principal);
    FBase* abierta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FBase*>(w); f && f->isVisible()) abierta = f;
    ASSERT_NE(abierta, nullptr);
    EXPECT_FALSE(principal.isVisible());
    // QPointer turns null when its object is destroyed, which makes the deletion visible to the
    // test.
    QPointer<FBase> vigila(abierta);
    abierta->close();
    EXPECT_TRUE(principal.isVisible());
    // Deferred deletions wait for an event loop to run them, so they are delivered here by hand
    // before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigila.isNull());
}

// The pointer itself moved over each control: the move a button leaves
// unhandled goes on to its frame, which must not wipe the button's hint.
TEST_F(FBaseTest, PistasDeLasCajasYLosBotones) {
    abre();
    // Moves the pointer over a widget and returns the hint line. A null point means the centre, so
    // the corner at 0,0 cannot be asked for.
    auto pista = [&](QWidget* w, QPoint punto = {}) {
        QTest::mouseMove(w, punto.isNull() ? w->rect().center() : punto);
        return ventana->MsgBoton->text();
    };
    EXPECT_EQ(pista(caja(0)), " Indicativo de llamada de la Estación Base");
    EXPECT_EQ(pista(caja(12)),
              " Para introducir marca,modelo,potencia, ect de los equipos y tipo de antenas");
    EXPECT_EQ(pista(caja(3)), "");
    EXPECT_EQ(pista(ventana->FinClientes), " Para salir del programa");
    EXPECT_EQ(pista(ventana->Mapas),
              "Pulsar para acceder al sistema de MAPAS donde se puede obtener el LOCATOR de cualquier punto "
              "de España");
    // The frame's own border, beside none of its boxes.
    EXPECT_EQ(pista(ventana->Frame3D1, {ventana->Frame3D1->width() - 2, ventana->Frame3D1->height() - 2}), "");

    // Every hint shows whole in the hint line.
    QList<QWidget*> conPista{ventana->Mapas, ventana->FinClientes};
    // Hidden boxes cannot be pointed at, so just those on screen are measured.
    for (int i = 0; i < FBase::NumeroCajas; ++i)
        if (caja(i)->isVisible()) conPista << caja(i);
    for (QWidget* w : conPista) {
        const QString texto = pista(w);
        const QRect sitio = ventana->MsgBoton->contentsRect();
        // The text is laid out with the real width of the label and a height far greater than
        // needed, which gives the wrapped size it wants. That size is then compared with the space
        // the label has.
        const QRect ocupa = ventana->MsgBoton->fontMetrics().boundingRect(
            QRect(0, 0, sitio.width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, texto);
        EXPECT_TRUE(ocupa.width() <= sitio.width() && ocupa.height() <= sitio.height())
            << w->objectName().toStdString() << ": " << texto.toStdString() << " " << ocupa.width() << "x"
            << ocupa.height() << " en " << sitio.width() << "x" << sitio.height();
    }
}

// Older logbooks keep own callsigns and keys in Text(10) fields.
TEST(PasosLibros, AmpliaLosCamposDeIndicativoPropioConservandoLosValores) {
    // This test does without the fixture, so it makes its own folder and resets the shell state
    // itself.
    bv::test::TempFolder home(true);
    ReiniciaShell();
    {
        auto libro = Database::create(home.file("LibroDeEA4XX.Mdb"));
        // The key field is the second of the table on purpose: the position is checked after
        // widening, because inserts without a column list, like the ones below, depend on it.
        libro->createTable(
            {"Control",
             {FieldDef::of("UltimoQso", FieldType::Long), FieldDef::text("LibroPrincipal", 10)},
             {}});
        libro->createTable({"LibroRidedir",
                            {FieldDef::of("NumeroQso", FieldType::Long),
                             FieldDef::text("IndicativoPropio", 10), FieldDef::text("Notas", 20)},
                            {}});
        libro->execute("INSERT INTO Control VALUES (7, 'EA4XX')");
        // The second row has a null callsign, to check that widening the field keeps it null.
        libro->execute("INSERT INTO LibroRidedir VALUES (1, 'EA4XX/P', 'a'), (2, NULL, 'b')");
        libro->close();
        auto indice = Database::create(home.file("LibrosRidedir.mdb"));
        indice->createTable({"LibroActual", {FieldDef::text("LibroActual", 10)}, {}});
        indice->execute("INSERT INTO LibroActual VALUES ('EA4XX')");
        indice->close();
    }
    // Besides widening the fields this leaves a file CopiaLibroDe.Mdb in the folder. The index is
    // not part of this step and is widened by the next call.
    AmpliaCamposIndicativoPropio("LibroDeEA4XX.Mdb");
    EXPECT_TRUE(QFile::exists(home.file("CopiaLibroDe.Mdb")));
    bv::schema::AmpliaLibroActual();
    AmpliaCamposIndicativoPropio("LibroDeEA4XX.Mdb");  // a second run changes nothing
    auto libro = Database::open(home.file("LibroDeEA4XX.Mdb"));
    EXPECT_EQ(libro->tableDef("Control").field("LibroPrincipal")->size, 24);
    EXPECT_EQ(libro->tableDef("Control").fieldIndex("LibroPrincipal"), 1);
    EXPECT_EQ(libro->tableDef("LibroRidedir").field("IndicativoPropio")->size, 24);
    EXPECT_EQ(libro->scalar("SELECT LibroPrincipal FROM Control").toString(), "EA4XX");
    // Joining a null with || gives null, and group_concat skips nulls, so the second row would
    // vanish without ifnull. Row one gives "EA4XX/P" plus "a", row two "-" plus "b".
    EXPECT_EQ(libro->scalar("SELECT group_concat(ifnull(IndicativoPropio, '-') || Notas) FROM LibroRidedir")
                  .toString(),
              "EA4XX/Pa,-b");
    // A key that fills all 24 places must be stored whole, which the old size of 10 did not
    // provide for.
    libro->execute("UPDATE Control SET LibroPrincipal = ?", {QString("EA4XXXXXXXXXXXXXXXXXXXXX")});
    EXPECT_EQ(libro->scalar("SELECT LibroPrincipal FROM Control").toString().size(), 24);
    libro->close();
    auto indice = Database::open(home.file("LibrosRidedir.mdb"));
    EXPECT_EQ(indice->tableDef("LibroActual").field("LibroActual")->size, 24);
    EXPECT_EQ(indice->scalar("SELECT LibroActual FROM LibroActual").toString(), "EA4XX");
}

}  // namespace

// The size setting that the main window read at its load: the designed size
// (what the window's layout asks for) grown or shrunk by the factors of the
// setting, in the middle of the screen.
TEST_F(FBaseTest, AbreConElTamanoYEnElSitioQueDaElAjuste) {
    // A passing window, not loaded, gives the size the layout asks for before any setting is
    // applied.
    const QSize diseno = FBase(&principal).sizeHint();
    for (int ajuste : {1, 35}) {
        SCOPED_TRACE(ajuste);
        // The database object is a temporary and ends with this statement, so the change is made
        // before the setting is read again.
        Database::open(home.file(Shell().BaseLibro))
            ->execute("UPDATE Control SET TantoPorCien = ?", {ajuste});
        // The setting is copied from the logbook into the global scale, so this has to come before
        // the window is opened.
        CargaTantoPorCien();
        ASSERT_EQ(bv::ui::Escala().TantoPorCienVentana, ajuste);
        abre();
        const QRect pantalla = ventana->screen()->availableGeometry();
        // What the layout asks for within the screen, less the window's frame.
        const QSize marco = ventana->frameGeometry().size() - ventana->size();
        // The designed size is first limited to what fits on the screen with the frame, and the
        // factors are applied to that limited size, not to the original.
        const QSize inicial = diseno.boundedTo(pantalla.size() - marco);
        const auto f = bv::ui::CalculaFactores(ajuste, inicial, pantalla.size());
        // The grown size is limited once more by the screen less the frame. The tolerance of one
        // pixel allows for rounding the factor to whole pixels.
        EXPECT_NEAR(ventana->height(), std::min<double>(inicial.height() * f.alto, pantalla.height() - marco.height()), 1);
        EXPECT_NEAR(ventana->width(), std::min<double>(inicial.width() * f.ancho, pantalla.width() - marco.width()), 1);
        // Centred, its whole frame on the screen.
        EXPECT_TRUE(pantalla.contains(ventana->frameGeometry()));
        EXPECT_NEAR(ventana->frameGeometry().center().x(), pantalla.center().x(), 2);
        // The window is destroyed so that the next setting gets a new one that reads it at load.
        ventana.reset();
    }
}

// A logbook created here during the run has its band and mode row already:
// the window's exit steps and the batch of the next activations (the first
// two are skipped until the next start) find nothing to add to it.
TEST_F(FBaseTest, UnLibroCreadoAquiTraeSuFilaDeBandasYModos) {
    abre();
    ASSERT_EQ(creaLibro(QStringLiteral("EA4XX")), QStringList{"El nuevo Libro de Ridedir ha sido creado"});
    principal.hide();
    QTest::mouseClick(ventana->FinClientes, Qt::LeftButton);
    EXPECT_EQ(Shell().MarcaVersion2012, 1);
    // Runs the later batch by hand; its failed steps are then read from FallosUltimoLote.
    TercerLote();
    for (const FalloPaso& fallo : FallosUltimoLote())
        EXPECT_FALSE(fallo.paso.contains(QStringLiteral("Banda")) &&
                     !fallo.paso.contains(QStringLiteral("Cq")))
            << fallo.paso.toStdString() << ": " << fallo.error.toStdString();
    auto libro = Database::open(home.file("LibroDeEA4XX.Mdb"), Database::Mode::ReadOnly);
    const QVector<FieldDef> campos = libro->tableDef("Banda").fields;
    const QVector<FieldDef> esperados = bv::schema::CamposTablaBanda();
    // The loop indexes 80 fields, so a different number has to stop the test before it.
    ASSERT_EQ(campos.size(), 80);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(campos[i].name, esperados[i].name) << i;
    auto fila = libro->openRecordset("Banda", RecordsetType::Snapshot);
    ASSERT_EQ(fila->recordCount(), 1);
    const QVector<QVariant> valores = bv::schema::FilaInicialBanda();
    // Values are compared by position, which is sound because the field names were checked in the
    // same order above.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(fila->value(i), valores[i]) << i;
}

namespace {

// A QSO window's panel beside the own-station window's.
class VentanaPanel : public bv::qso::FormularioEntrada {
public:
    VentanaPanel() : FormularioEntrada(QStringLiteral("FQsos"), 1) {}
    // The band and mode titles play no part in the country panel, so the two overrides return
    // empty texts.
    QString TituloBanda(int) const override { return {}; }
    QString TituloModo(int) const override { return {}; }
};

}  // namespace

TEST_F(FBaseTest, ElPanelDePaisEsElDeLasVentanasDeQsoSalvoLaMarcaRoja) {
    abre();
    auto& g = Shell();
    // Distance and bearing are measured from the own position in the shell state, so it is set
    // before the lookup and then handed to the other panel too.
    ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), g.LongitudPropia, g.LatitudPropia);
    tecla(Qt::Key_F1);
    // 3B8 has no QSL bureau; leaving the callsign box looks the country up.
    escribe(0, QStringLiteral("3B8AB"));
    escribe(1, QStringLiteral("Pepe"));
    ASSERT_FALSE(ventana->Prefijo->text().isEmpty());
    VentanaPanel qso;
    // The search leaves its result in the shared Paises object, and the next call displays what it
    // finds there, so the two must stay in this order.
    bv::paises::Paises().BuscaPaisIndicativo(u"3B8AB");
    bv::paises::MuestraDatosPais(qso, bv::paises::Paises(), g.LongitudPropia, g.LatitudPropia);
    // Area is missing from this list because it is the field where the two windows are meant to
    // differ: the notice about the bureau, in red, belongs to the QSO window.
    for (auto [deBase, deQso] : {std::pair{ventana->Prefijo, qso.Prefijo}, {ventana->Pais, qso.Pais},
                                 {ventana->Continente, qso.Continente}, {ventana->Waz, qso.Waz},
                                 {ventana->Itu, qso.Itu}, {ventana->Latitud, qso.Latitud},
                                 {ventana->Longitud, qso.Longitud}, {ventana->DistanciaPais, qso.DistanciaPais},
                                 {ventana->RumboPais, qso.RumboPais}})
        EXPECT_EQ(deBase->text(), deQso->text()) << deBase->objectName().toStdString();
    // Two empty labels would also be equal, so this makes sure that a bearing was really shown.
    EXPECT_FALSE(ventana->RumboPais->text().isEmpty());
    EXPECT_EQ(qso.Area->text(), "País SIN Bureau");
    EXPECT_EQ(qso.Area->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_NE(ventana->Area->text(), "País SIN Bureau");
    EXPECT_NE(ventana->Area->palette().color(QPalette::Text), QColor(255, 0, 0));
    // A callsign without country clears the whole panel, the bearing included.
    escribe(0, QStringLiteral("1Z9"));
    escribe(1, QStringLiteral("Pepe"));
    EXPECT_EQ(ventana->Prefijo->text(), "");
    EXPECT_EQ(ventana->RumboPais->text(), "");
    EXPECT_EQ(ventana->DistanciaPais->text(), "");
    tecla(Qt::Key_Escape);
}

TEST_F(FBaseTest, LaListaDeMunicipiosSaleDeLaBaseDeMunicipios) {
    // The shipped municipalities have no position; Madrid is given one as the maintenance would.
    {
        auto municipios = Database::open(bv::files::resolve(QStringLiteral("Municip.mdb")));
        QString codigo;
        // The codes are stored in encoded form, so the plain "28079" has to be encoded before it
        // can match a row.
        bv::comun::CodificaCodigoMunicipio(QStringLiteral("28079"), codigo);
        // The returned number of changed rows proves that the municipality was found. The
        // position, 40.4168 north and 3.7038 west, works out as IN80DK: the longitude gives I, 8
        // and D, the latitude N, 0 and K.
        ASSERT_EQ(municipios->executeRows(
                      QStringLiteral("UPDATE Municipios SET Latitud = '40,4168', Longitud = '-3,7038' WHERE Codigo = ?"),
                      {codigo}),
                  1);
        municipios->close();
    }
    abre();
    tecla(Qt::Key_F1);
    rellenaFicha(QStringLiteral("EA4XX"));
    escribe(8, QStringLiteral("madrid"));
    QStringList lineas;
    // The actions on the list window are set up before the click that opens it, because the lines
    // they collect are read as soon as that click returns.
    bv::test::AlAbrirse<bv::geo::FListMun>([&](bv::geo::FListMun& lista) {
        // Cancelar is enabled once the list is filled or refused.
        ASSERT_TRUE(bv::test::EsperaCondicion([&] { return lista.Cancelar->isEnabled(); }));
        for (int i = 0; i < lista.ListMun->count(); ++i) lineas << lista.ListMun->item(i)->text();
        // If the line is not there, indexOf gives -1 and no row is selected, so the checks on
        // boxes 20 and 21 would fail.
        lista.ListMun->setCurrentRow(int(lineas.indexOf(QStringLiteral("MADRID (28079) ===>IN80DK"))));
        lista.Aceptar->click();
    });
    ventana->VerMunEst->click();
    // The province's municipalities, Madrid with its locator, the others without.
    EXPECT_GT(lineas.size(), 100);
    EXPECT_TRUE(lineas.contains(QStringLiteral("MADRID (28079) ===>IN80DK")));
    // A municipality without a position ends at the arrow, with no locator after it.
    EXPECT_TRUE(lineas.contains(QStringLiteral("MOSTOLES (28092) ===>"))) << lineas.mid(0, 5).join(u'|').toStdString();
    // Accepting the list puts the bare name and the plain code into the card, without the
    // decoration of the line.
    EXPECT_EQ(caja(20)->text(), "MADRID");
    EXPECT_EQ(caja(21)->text(), "28079");
    tecla(Qt::Key_Escape);
}
