/*
 * Drives the shell's main window with simulated mouse and keyboard input and checks where its menu
 * entries lead, what they leave in the databases and how the program ends. The fixture builds a
 * temporary home folder with a logbook, a folder of small test programs that leave a mark file
 * when run, and a script of message box answers. A typical test calls arranca() to load and show
 * the window, alMenu() to pass the welcome panel, and pulsa() to click an entry. Box answers and
 * hooks for modal windows must be in place before the click, because the click returns after the
 * modal window has closed. Process-wide state such as Shell(), Qso() and Cat() is shared by the
 * tests, so SetUp() puts it back.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Bv40/RegistraVentanas.h"
#include "labels/Etiqueta.h"
#include "labels/EtiquetaDatos.h"
#include "maps/FLocator.h"
#include "qsl/FQslUser.h"
#include "EstacionFixture.h"
#include "support/Rotulos.h"
#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "shell/ventana/Arranque.h"
#include "platform/channel/Channel.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/cat/EstadoCat.h"
#include "schema/Plantillas.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "shell/ventana/MenuPrincipal.h"
#include "shell/ventana/Ventanas.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

using namespace bv::shell;
using namespace bv::comun;
using bv::db::Database;
using bv::shelltest::LeeMarca;
using bv::ui::Answer;
using bv::ui::BoxScript;

namespace {

// programa() hands this name to the program that will write the file and arrancado() reads it
// back, so both must build it here. For "BvAudio" it gives "BvAudio.marca".
QString marcaDe(const char* programa) {
    return QStringLiteral("%1.marca").arg(QString::fromLatin1(programa));
}

// The complete wording shown for an entry whose window is not registered. Tests compare it for
// equality, so a change of wording in the shell must be made here too.
QString pendiente(const QString& nombre) {
    return QStringLiteral("«%1» aún no está disponible en esta versión de Brivante.").arg(nombre);
}

// Members are destroyed in reverse order, so the window would go before the box script and the two
// folders it depends on, even if TearDown() had not emptied it already.
class MenuTest : public ::testing::Test {
protected:
    // The globals outlive a test, as the tests share one process. Without these resets a flag such
    // as SalidaPermitida, left true by a test that exits, would reach the next one.
    void SetUp() override {
        ReiniciaShell();
        bv::radio::ReiniciaCat();
        // One test empties the window table and another replaces an entry in it, so the table is
        // filled again before a test begins.
        bv::bv40::RegistraVentanas();
        // Tests compare this word with "REPARAR", "RENUMERAR" or an empty text, so the value of an
        // earlier test must not survive.
        bv::qso::Qso().EstadoEntrada.clear();
        bv::ui::Escala() = {};
        // Set before the main window exists, so that programs are looked for among the test's own
        // files.
        bv::files::setProgramsFolder(programas.path());
    }
    // Other visible windows are closed while the main window still exists, since closing them may
    // show it again. It is destroyed after them.
    void TearDown() override {
        // Marks the exit as permitted before windows start to close, the same state the shell is
        // in after SALIR.
        Shell().SalidaPermitida = true;
        // topLevelWidgets() returns a list by value, so closing windows inside the loop does not
        // disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != ventana.get() && w->isVisible()) w->close();
        ventana.reset();
        // The folder set in SetUp() belongs to this fixture, so its path must not stay in the
        // global setting.
        bv::files::setProgramsFolder(QString());
    }

    // The program folder with an own station, Bv40 loaded and its first
    // activation run: the welcome panel.
    void arranca(const QString& indicativo = QStringLiteral("EA4XYZ"), bool sinFila = false,
                 bool conAudio = true, int tantoPorCien = 0) {
        // The databases have to be there before Load(). The callsign given here is the one that
        // later appears as own station, and sinFila asks for a logbook without a station row.
        bv::shelltest::CreaPlantillasConEstacion(home.path(), indicativo, sinFila);
        // Zero leaves the size stored in the template. Another value is written before the window
        // is built, because the run keeps the size it started with.
        if (tantoPorCien != 0)
            Database::open(home.file("Vortana.Mdb"))
                ->execute("UPDATE Control SET TantoPorCien = ?", {tantoPorCien});
        // Present by default, because without BvAudio the first click on the welcome panel ends in
        // an error box and the program closes.
        if (conAudio) programa("BvAudio");
        ventana = std::make_unique<FBv40Rxx>(QStringLiteral("Comando"));
        // A failing ASSERT in a helper returns from the helper alone. The test that called it goes
        // on, so look at the first failure reported.
        ASSERT_TRUE(ventana->Load());
        muestra();
    }
    // A stand-in program beside Bv40.
    void programa(const char* nombre, const QByteArray& extra = {}) {
        // The program gets the path of its mark file when it is created. extra supplies further
        // bytes for the file, which the signed installer test uses for a version marker.
        bv::shelltest::CreaProgramaPrueba(programas.path(), QString::fromLatin1(nombre),
                                          home.file(marcaDe(nombre)), extra);
    }
    // Returns what the program noted at its start: the window state, a bar and its argument, as in
    // "Minimized|". It is empty if no mark appeared within esperaMs, so checks that nothing
    // started pass a short wait.
    QString arrancado(const char* nombre, int esperaMs = 5000) {
        return LeeMarca(home.file(marcaDe(nombre)), esperaMs);
    }
    // Shows the window and waits until it has handled its activation, which is where the station
    // is reloaded and the menu refreshed.
    void muestra() {
        // QSignalSpy::wait() succeeds for a signal that arrives during the wait. The helper
        // therefore relies on activado coming from the event loop after show(), not from inside
        // show() itself.
        QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
        ventana->show();
        ASSERT_TRUE(activado.wait(5000));
        // The check returns a text, empty when the frame lies within the screen, so a failure
        // prints what was wrong.
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(ventana.get()), "");
    }
    // The first click loads the own station and starts the audio player before the menu appears.
    // Tests that need settings, programs or answers for that moment must prepare them earlier.
    void alMenu() {
        QTest::mouseClick(ventana->IniciarBoton, Qt::LeftButton);
        ASSERT_TRUE(ventana->MenuVisible());
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(ventana.get()), "");
    }
    // Another window has closed: the main window is shown again.
    void vuelve() {
        // Hiding first is what makes show() produce a new activation. On a window already visible,
        // show() would change nothing and muestra() would time out.
        ventana->hide();
        muestra();
    }

    // Widgets carry the names of control arrays, with frames counted from 1 and entries from 0.
    // Utilidades has the value 1, so its entry 4 is "Opcion2(4)". The result is null when no such
    // widget exists.
    QLabel* barra(MarcoMenu marco, int i) const {
        return ventana->findChild<QLabel*>(QStringLiteral("Opcion%1(%2)").arg(int(marco) + 1).arg(i));
    }
    // Same numbering as barra(): entry 8 of Importaciones, frame value 2, is "Label3(8)".
    QLabel* titulo(MarcoMenu marco, int i) const {
        return ventana->findChild<QLabel*>(QStringLiteral("Label%1(%2)").arg(int(marco) + 1).arg(i));
    }
    // The click is handled synchronously. If the entry opens a modal window, this call does not
    // return until that window closes, so answers and AlAbrirse hooks must be set beforehand.
    void pulsa(MarcoMenu marco, int i) {
        QLabel* b = barra(marco, i);
        ASSERT_NE(b, nullptr);
        // Hits the bar four pixels from its left edge, at half its height, and not at the centre.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    // A default QPoint means the centre of the widget. As QPoint(0, 0) also counts as null, the
    // top left corner cannot be asked for this way.
    void apunta(QWidget* w, QPoint donde = {}) {
        QTest::mouseMove(w, donde.isNull() ? w->rect().center() : donde);
    }
    // Entries with the highlighted bar, as "frame:index".
    QStringList resaltadas() const {
        // Reads the colour the user sees instead of the window's internal state. All the entries
        // are visited in order, so comparing the result with a single item also proves that no
        // second bar is lit.
        QStringList r;
        for (MarcoMenu m : {MarcoMenu::Programas, MarcoMenu::Utilidades, MarcoMenu::Importaciones})
            for (int i = 0; i < EntradasPorMarco; ++i)
                if (barra(m, i)->palette().color(QPalette::Window) == FBv40Rxx::ColorBarraResaltada())
                    r << QStringLiteral("%1:%2").arg(int(m)).arg(i);
        return r;
    }
    // BaseLibro is relative to the home folder and is read at each call, so the path follows the
    // logbook the shell has selected at that moment.
    QString libro() const { return home.file(Shell().BaseLibro); }

    // What must hold after the welcome panel when no callsign was found, whether its field is
    // empty or the row is absent: no name shown, no player started and no message, yet the menu is
    // open.
    void sinEstacionPropia() {
        EXPECT_EQ(Shell().IndicativoLibroPrincipal, "");
        EXPECT_FALSE(ventana->Label4->isVisible());
        EXPECT_FALSE(ventana->ReproductorArrancado());
        EXPECT_EQ(arrancado("BvAudio", 300), "");
        // NULL, not an empty text: the logbook has not been claimed by a callsign.
        EXPECT_TRUE(Database::open(libro())->scalar("SELECT LibroPrincipal FROM Control").isNull());
        EXPECT_TRUE(script.boxes().isEmpty());
        EXPECT_TRUE(ventana->MenuVisible());
    }

    // The own station window (or what stands for it) is left through "Salir".
    void dejaEstacionPropia() {
        // Raised before a window closes, because the activation that follows the closing is the
        // one that has to find it.
        Shell().RecargaEstacionPendiente = true;
        QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != ventana.get() && w->isVisible()) w->close();
        // Closing the station window may show the main window by itself, and its signal may come
        // at once, a little later or not at all. A signal already counted needs nothing more; a
        // visible window without one gets 300 ms before it is hidden and shown; a hidden one is
        // shown directly.
        if (ventana->isVisible() && activado.count() == 0) {
            if (!activado.wait(300)) vuelve();
        } else if (!ventana->isVisible()) {
            vuelve();
        }
        ASSERT_TRUE(ventana->MenuVisible());
    }

    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
    // boxes() grows through the whole test and is not emptied between clicks, so later checks
    // count on from the earlier boxes or look at the last one.
    BoxScript script;
    std::unique_ptr<FBv40Rxx> ventana;
};

}  // namespace

// Follows the first click through its effects: the station in Shell(), the labels, the logbook and
// its index, the 27 captions, and the player that must start once.
TEST_F(MenuTest, IniciarCargaLaEstacionPropiaYMuestraElMenu) {
    arranca();
    alMenu();
    EXPECT_EQ(Shell().IndicativoLibroPrincipal, "EA4XYZ");
    EXPECT_EQ(Shell().NombreLibroPrincipal, "EA4XYZ");
    // The callsign label takes the place of the logo and of Label28, so the three are checked
    // together.
    EXPECT_TRUE(ventana->Label4->isVisible());
    EXPECT_EQ(ventana->Label4->text(), "EA4XYZ");
    EXPECT_FALSE(ventana->Logo->isVisible());
    EXPECT_FALSE(ventana->Label28->isVisible());
    // The logbook took its name and is listed in the index.
    auto base = Database::open(libro());
    EXPECT_EQ(base->scalar("SELECT LibroPrincipal FROM Control").toString(), "EA4XYZ");
    EXPECT_EQ(base->scalar("SELECT Indicativo FROM IndicativosPropios").toString(), "EA4XYZ");
    EXPECT_EQ(Database::open(home.file("LibrosRidedir.mdb"))
                  ->scalar("SELECT Indicativo FROM LibrosRidedir")
                  .toString(),
              "EA4XYZ");

    // Three frames of nine entries with their captions.
    const QStringList marcos{"Programas", "Utilidades", "Importaciones"};
    for (MarcoMenu m : {MarcoMenu::Programas, MarcoMenu::Utilidades, MarcoMenu::Importaciones}) {
        auto* marco = qobject_cast<QGroupBox*>(barra(m, 0)->parentWidget());
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(marco->title(), marcos[int(m)]);
        EXPECT_TRUE(marco->isVisible());
        for (int i = 0; i < EntradasPorMarco; ++i) {
            EXPECT_TRUE(barra(m, i)->isVisible());
            EXPECT_EQ(titulo(m, i)->text(), TituloEntrada(m, i));
        }
    }
    // The exit caption starts out red. It loses that colour as soon as the highlight has passed
    // over it, so this is checked before the pointer moves.
    EXPECT_EQ(titulo(MarcoMenu::Programas, 8)->text(), "SALIR");
    EXPECT_EQ(titulo(MarcoMenu::Programas, 8)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(titulo(MarcoMenu::Importaciones, 3)->text(), "LOG en ADIF o QSL recibidas de LOTW y eQSL");
    // Joined into one text so that a failure lists the captions that are cut off.
    EXPECT_EQ(bv::test::RotulosCortados(ventana.get()).join(QLatin1Char('\n')).toStdString(), "");

    // The audio player, minimised, once per run.
    EXPECT_EQ(arrancado("BvAudio"), "Minimized|");
    EXPECT_TRUE(ventana->ReproductorArrancado());
    // The old mark has to go, or the next read would find it and could not show whether the player
    // was started a second time.
    QFile::remove(home.file(marcaDe("BvAudio")));
    vuelve();
    EXPECT_TRUE(ventana->MenuVisible());
    EXPECT_EQ(arrancado("BvAudio", 500), "");
    EXPECT_EQ(script.boxes().size(), 0);
}

// Passes false for conAudio, so the program folder lacks BvAudio when the first click looks for
// it.
TEST_F(MenuTest, SinReproductorDeAudioElProgramaAvisaYTermina) {
    arranca(QStringLiteral("EA4XYZ"), false, false);
    QTest::mouseClick(ventana->IniciarBoton, Qt::LeftButton);
    // Must stop the test on failure, since the next lines index the first box.
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, "ERROR");
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
    // Compared by its beginning, with the folder in the form the shell prints it, as the temporary
    // path differs from run to run.
    EXPECT_TRUE(script.boxes()[0].text.startsWith(
        QStringLiteral("Falta el  programa BvAudio.exe.\r\n\r\nVerifique la carpeta ") +
        bv::files::folderText(bv::files::programsFolder()) + QStringLiteral(" y compruebe")));
    // The error is fatal: the exit is permitted and the window has gone, though SALIR was not
    // clicked.
    EXPECT_TRUE(Shell().SalidaPermitida);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(MenuTest, ConServidorDelClubIniciarArrancaElClienteMinimizadoUnaVez) {
    // Without a club server neither the client nor the notice's paragraph.
    EXPECT_FALSE(TextoNotifica().contains("ClubBv"));
    // Stored before the window loads. It also changes TextoNotifica(), which had no ClubBv
    // paragraph a line earlier.
    GuardaAjuste(AjusteServidorClub, QStringLiteral("127.0.0.1:41042"));
    programa("ClubBv");
    arranca();
    // Two separators mean three paragraphs, the last of them about the club client.
    EXPECT_EQ(TextoNotifica().count("\r\r"), 2);
    EXPECT_TRUE(TextoNotifica().endsWith(
        "\r\r.- Brivante se conectará automáticamente a la Red de Usuarios de Brivante en Internet. El programa "
        "ClubBv, MINIMIZADO en el panel del escritorio, mantiene la conexión con el servidor del Club y recibe "
        "las nuevas versiones de los programas que este envía, que se instalan al salir de Brivante. Puede "
        "MAXIMIZARLO para ver el estado de la conexión y los ficheros recibidos."));
    EXPECT_EQ(arrancado("ClubBv", 300), "") << "not before the own station is loaded";
    alMenu();
    const QString marca = arrancado("ClubBv");
    // "Minimized|" has ten characters, so mid(10) below starts exactly at the token passed to the
    // client.
    ASSERT_TRUE(marca.startsWith("Minimized|")) << marca.toStdString();
    QString indicativo;
    // Beyond being valid, the token must carry the callsign of the station just loaded, which is
    // why the client cannot start before the first click.
    EXPECT_TRUE(bv::comun::TokenArranqueValido(marca.mid(10), true, &indicativo)) << marca.toStdString();
    EXPECT_EQ(indicativo, "EA4XYZ");
    EXPECT_TRUE(ventana->ClubArrancado());
    // Removed so that a second start after vuelve() would be noticed.
    QFile::remove(home.file(marcaDe("ClubBv")));
    vuelve();
    EXPECT_EQ(arrancado("ClubBv", 300), "") << "once per run";
}

TEST_F(MenuTest, SinServidorDelClubNoSeArrancaElCliente) {
    // The client is installed on purpose: with it in place, the missing mark can be put down to
    // the absent server setting.
    programa("ClubBv");
    arranca();
    alMenu();
    EXPECT_EQ(arrancado("ClubBv", 300), "");
    EXPECT_FALSE(ventana->ClubArrancado());
}

TEST_F(MenuTest, SinIndicativoSeVeElLogoYNoHayReproductor) {
    // A station row exists here, but its callsign is empty. The next test covers a logbook with no
    // row at all.
    arranca(QStringLiteral(""));
    alMenu();
    sinEstacionPropia();
    EXPECT_TRUE(ventana->Logo->isVisible());
}

TEST_F(MenuTest, SinFilaDeEstacionNoSeCargaNada) {
    // The second argument leaves the station row out, so the callsign passed with it has nowhere
    // to go.
    arranca(QString(), true);
    alMenu();
    sinEstacionPropia();
}

// Moves the pointer over bars, captions, frame background and welcome frame, and reads back the
// lit bar, the caption colours and the help line after each kind of move.
TEST_F(MenuTest, ElPunteroResaltaUnaSolaEntradaYMuestraSuAyuda) {
    arranca();
    alMenu();
    EXPECT_TRUE(resaltadas().isEmpty());
    EXPECT_FALSE(ventana->Informa->isVisible());

    apunta(barra(MarcoMenu::Programas, 2));
    EXPECT_EQ(resaltadas(), QStringList({"0:2"}));
    EXPECT_TRUE(ventana->Informa->isVisible());
    EXPECT_EQ(ventana->Informa->text(), AyudaEntrada(MarcoMenu::Programas, 2));
    EXPECT_EQ(titulo(MarcoMenu::Programas, 2)->palette().color(QPalette::WindowText), QColor(255, 255, 255));

    // Across the frames, bars and captions alike.
    apunta(titulo(MarcoMenu::Utilidades, 4));
    EXPECT_EQ(resaltadas(), QStringList({"1:4"}));
    // The caption left behind must return to black when the highlight moves to another frame.
    EXPECT_EQ(titulo(MarcoMenu::Programas, 2)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    apunta(barra(MarcoMenu::Importaciones, 8));
    EXPECT_EQ(resaltadas(), QStringList({"2:8"}));
    EXPECT_EQ(ventana->Informa->text(), " Para importar Libro de Ridedir de cualquier Programa");
    // A move inside the bar that is already lit must not turn it off.
    apunta(barra(MarcoMenu::Importaciones, 8), QPoint(3, 3));
    EXPECT_EQ(resaltadas(), QStringList({"2:8"}));

    // SALIR: highlighted, without a help line.
    apunta(barra(MarcoMenu::Programas, EntradaSalir));
    EXPECT_EQ(resaltadas(), QStringList({"0:8"}));
    // Both visibility and text are checked: the help of the entry pointed at before must not
    // linger for SALIR.
    EXPECT_FALSE(ventana->Informa->isVisible());
    EXPECT_EQ(ventana->Informa->text(), "");

    // The frame's background clears it; SALIR's caption is black from now on.
    auto* marco = barra(MarcoMenu::Utilidades, 0)->parentWidget();
    // Three pixels above the lower edge of the frame, on its background and clear of the entries.
    apunta(marco, QPoint(marco->width() / 2, marco->height() - 3));
    EXPECT_TRUE(resaltadas().isEmpty());
    EXPECT_EQ(titulo(MarcoMenu::Programas, 8)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    apunta(barra(MarcoMenu::Utilidades, 6));
    EXPECT_TRUE(ventana->Informa->isVisible());
    // Leaving the frames altogether clears the highlight too. An entry was lit just before so that
    // there is something to clear.
    apunta(ventana->FrameSaludo, QPoint(ventana->FrameSaludo->width() - 3, 3));
    EXPECT_TRUE(resaltadas().isEmpty());
    EXPECT_FALSE(ventana->Informa->isVisible());

    // Indexes outside the frame do nothing.
    ventana->ResaltaOpcionMenuImportar(9);
    ventana->MuestraAyudaMenuUtilidades(-1);
    // Valid indexes run from 0 to 8, so 9 and -1 are the nearest ones outside. Executing such an
    // entry must not even show a message.
    ventana->EjecutaOpcionMenuPrincipal(9);
    EXPECT_TRUE(resaltadas().isEmpty());
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(MenuTest, LaImagenDelSaludoActivaLaTrazaCat) {
    arranca();
    // Confirms the starting state first, since the flag is global and would otherwise prove
    // nothing after the click.
    EXPECT_FALSE(bv::radio::Cat().TrazaCatActiva);
    QTest::mouseClick(ventana->Image2, Qt::LeftButton);
    EXPECT_TRUE(bv::radio::Cat().TrazaCatActiva);
}

// ---- each entry reaches its target ----

struct Destino {
    // One row of the destination table: which entry is clicked, how many boxes are confirmed on
    // the way, and what must be found afterwards. The text pointers may be null, which switches
    // off the checks that belong to them.
    MarcoMenu marco;
    int indice;
    int confirmaciones;     // boxes answered OK before the target
    const char* pendiente;  // the window not built yet
    const char* programa;   // or the program started
    const char* estado;     // in this window state
    bool termina;           // and Bv40 ends
    // Runs after the common checks, for what is particular to one entry. An empty function is
    // skipped.
    std::function<void()> comprueba;
    // Has a default so that rows without a modal window can leave it out.
    const char* modal = nullptr;  // the window that opens modally over the hidden menu
};

// GoogleTest finds this function by argument type and prints a row as "2:4" in its messages
// instead of dumping the bytes of the struct.
void PrintTo(const Destino& d, std::ostream* os) {
    *os << int(d.marco) << ":" << d.indice;
}

// Joins the menu fixture with a table row, so that a row gets its own window, folders and box
// script.
class DestinoTest : public MenuTest, public ::testing::WithParamInterface<Destino> {};

TEST_P(DestinoTest, LaEntradaLlegaASuDestino) {
    const Destino& d = GetParam();
    arranca();
    // The five programs are installed for every row, even where none should start. A wrong target
    // thus leaves a mark that the loop further down can find.
    for (const char* p : {"Zudevivo", "Sarmex", "Urdimex", "Tolvex", "Pelmex"}) programa(p);
    alMenu();
    // Queued before the click, because the boxes appear while pulsa() is still running.
    for (int i = 0; i < d.confirmaciones; ++i) script.answer(Answer::Ok);
    if (d.pendiente) script.answer(Answer::Ok);
    // The backup window and the dBase import's open modally: each is seen and closed.
    QString modal;
    bool menuOculto = false;
    // The backup row names no modal window, so the entry is recognised by its position. Its dialog
    // is checked by name, without asking whether the menu was hidden.
    const bool copia = d.marco == MarcoMenu::Programas && d.indice == 6;
    // Installed before the click: the modal loop runs inside pulsa(), and without reject() from
    // this hook the click would not return.
    if (copia || d.modal) bv::test::AlAbrirse<QDialog>([&](QDialog& dlg) {
        modal = dlg.objectName();
        // Sampled while the dialog is open, as the menu is visible again by the time pulsa()
        // returns.
        menuOculto = !ventana->isVisible();
        dlg.reject();
    });
    pulsa(d.marco, d.indice);
    if (copia) EXPECT_EQ(modal, "CopiaSeg");
    if (d.modal) {
        EXPECT_EQ(modal, d.modal);
        EXPECT_TRUE(menuOculto);
    }

    EXPECT_EQ(script.unexpected(), 0);
    // No answer may be left over: fewer boxes than the row announces is as wrong as more.
    EXPECT_EQ(script.pending(), 0);
    if (d.pendiente) {
        ASSERT_EQ(script.boxes().size(), d.confirmaciones + 1);
        EXPECT_EQ(script.boxes().last().text, pendiente(QString::fromUtf8(d.pendiente)));
        EXPECT_EQ(script.boxes().last().title, "INFORMACIÓN");
    }
    if (d.programa) {
        // The expected state followed by a bare bar also states that the program received no
        // argument.
        EXPECT_EQ(arrancado(d.programa), QString::fromLatin1(d.estado) + "|");
        EXPECT_EQ(script.boxes().size(), d.confirmaciones);
    }
    for (const char* p : {"Zudevivo", "Sarmex", "Urdimex", "Tolvex", "Pelmex"})
        if (!d.programa || qstrcmp(p, d.programa) != 0) {
            // Waits no time at all and just looks at the marks present now.
            EXPECT_EQ(arrancado(p, 0), "") << p;
        }
    // Starting an external importer ends the main program, while the windows opened inside it
    // leave it running with the menu in view.
    EXPECT_EQ(Shell().SalidaPermitida, d.termina);
    EXPECT_EQ(ventana->isVisible(), !d.termina);
    if (!d.termina) {
        EXPECT_TRUE(ventana->MenuVisible());
    }
    if (d.comprueba) d.comprueba();
}

// Short names for the table below. Inside MenuTest tests the fixture's folder member hides this
// one, so they have to write MarcoMenu::Programas in full.
const auto programas = MarcoMenu::Programas;
const auto utilidades = MarcoMenu::Utilidades;
const auto importaciones = MarcoMenu::Importaciones;

// Gives names such as "Importaciones4". GoogleTest requires them to be unique and made of letters,
// digits or underscores, so an entry may appear once in the table.
static std::string NombreDestino(const ::testing::TestParamInfo<Destino>& i) {
    static const char* const marcos[] = {"Programas", "Utilidades", "Importaciones"};
    return marcos[int(i.param.marco)] + std::to_string(i.param.indice);
}

// Imports that need two confirmations show the general warning first and then the importer's own
// message. Several entries share a target: 4, 7 and 8 of Importaciones start Tolvex, and 0, 1 and
// 6 open SelBases with VersionDBase 3, 4 and 4.
INSTANTIATE_TEST_SUITE_P(
    Menu, DestinoTest,
    ::testing::Values(Destino{programas, 0, 0, nullptr, "Zudevivo", "Maximized", false, {}},
                      Destino{programas, 6, 0, nullptr, nullptr, nullptr, false, {}},
                      Destino{utilidades, 5, 1, nullptr, nullptr, nullptr, false, {}, "ImporLog"},
                      Destino{utilidades, 7, 1, nullptr, nullptr, nullptr, false,
                              [] {
                                  // Two entries open the same imetiqsl window, and this word is
                                  // what tells QSL labels from address labels.
                                  EXPECT_EQ(Shell().TipoEtiqueta, "QSL");
                                  // The check runs after the dialog was dismissed, so the logbook
                                  // must have been closed again by then.
                                  EXPECT_EQ(Shell().BaseLibroAbierta, nullptr);
                              },
                              "imetiqsl"},
                      Destino{utilidades, 8, 1, nullptr, nullptr, nullptr, false,
                              [] { EXPECT_EQ(Shell().TipoEtiqueta, "DIRECCIONES"); }, "imetiqsl"},
                      Destino{importaciones, 0, 1, nullptr, nullptr, nullptr, false,
                              [] { EXPECT_EQ(Shell().VersionDBase, 3); }, "SelBases"},
                      Destino{importaciones, 1, 1, nullptr, nullptr, nullptr, false,
                              [] { EXPECT_EQ(Shell().VersionDBase, 4); }, "SelBases"},
                      Destino{importaciones, 2, 2, nullptr, "Sarmex", "Normal", true, {}},
                      Destino{importaciones, 3, 2, nullptr, "Urdimex", "Normal", true, {}},
                      Destino{importaciones, 4, 2, nullptr, "Tolvex", "Normal", true, {}},
                      Destino{importaciones, 5, 2, nullptr, "Pelmex", "Normal", true, {}},
                      Destino{importaciones, 6, 2, nullptr, nullptr, nullptr, false,
                              [] { EXPECT_EQ(Shell().VersionDBase, 4); }, "SelBases"},
                      Destino{importaciones, 7, 2, nullptr, "Tolvex", "Normal", true, {}},
                      Destino{importaciones, 8, 2, nullptr, "Tolvex", "Normal", true, {}}),
    NombreDestino);

// The statistics rebuild, the repair and the renumbering open their dialogs
// over the menu, the last two with the state word of their task.
TEST_F(MenuTest, LasUtilidadesDeMantenimientoAbrenSusDialogos) {
    arranca();
    alMenu();
    struct Caso {
        int indice;
        // Entries 3 and 4 open the same dialog, so its name is not enough and the state word
        // distinguishes them.
        const char* dialogo;
        const char* estado;
    };
    // The rebuild opens the logbook and countries databases of the logbook.
    for (const auto& [plantilla, base] :
         {std::pair{"BvLXX01", Shell().BaseLibro}, std::pair{"BvPXX02", Shell().BasePaises}}) {
        // QFile::copy() refuses to overwrite and returns false, so a database that is already
        // there must be skipped or the assertion would fail.
        if (!bv::files::exists(base)) {
            ASSERT_TRUE(QFile::copy(QDir(bv::schema::CarpetaPlantillas()).filePath(QLatin1String(plantilla)),
                                    bv::files::resolve(base)));
        }
    }
    for (const Caso c :
         {Caso{2, "ActEstad", nullptr}, Caso{3, "RepRnum", "REPARAR"}, Caso{4, "RepRnum", "RENUMERAR"}}) {
        QString visto;
        bv::test::AlAbrirse<QDialog>([&](QDialog& d) {
            visto = d.objectName();
            d.reject();
        });
        pulsa(utilidades, c.indice);
        EXPECT_EQ(visto, QString::fromLatin1(c.dialogo)) << c.indice;
        if (c.estado) {
            // EstadoEntrada outlives the rejected dialog, which is why it can be read after the
            // click.
            EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QString::fromLatin1(c.estado));
        }
        // None of the three may show a message on the way. The texts are joined so that a failure
        // prints them.
        EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(), "");
        EXPECT_TRUE(ventana->MenuVisible());
    }
}

// The dBase imports take nothing from the own station's locator: one the
// station lacks is not told on their way, and each reaches its window.
TEST_F(MenuTest, LasImportacionesDBaseNoPidenElLocatorDeLaEstacion) {
    arranca();
    alMenu();
    // Cleared after alMenu(), so the station itself was loaded in the normal way and what is
    // tested is the import alone.
    Database::open(bv::files::resolve(Shell().BaseLibro))
        ->execute("UPDATE EstacionBase SET QraLocator = NULL");
    struct Caso {
        int indice;
        int confirmaciones;
        int version;
    };
    for (const Caso c : {Caso{0, 1, 3}, Caso{1, 1, 4}, Caso{6, 2, 4}}) {
        SCOPED_TRACE(c.indice);
        // Two of the cases expect 4, so a value left by the previous round would make the check
        // pass without proof.
        Shell().VersionDBase = 0;
        // Boxes of earlier rounds stay in the list. The rounds add 1, 1 and 2, so antes is 0, 1
        // and 2, and the loop below looks at the new ones.
        const qsizetype antes = script.boxes().size();
        for (int i = 0; i < c.confirmaciones; ++i) script.answer(Answer::Ok);
        QString modal;
        bv::test::AlAbrirse<QDialog>([&](QDialog& dlg) {
            modal = dlg.objectName();
            dlg.reject();
        });
        pulsa(MarcoMenu::Importaciones, c.indice);
        EXPECT_EQ(modal, "SelBases");
        EXPECT_EQ(Shell().VersionDBase, c.version);
        ASSERT_EQ(script.boxes().size(), antes + c.confirmaciones);
        for (qsizetype i = antes; i < script.boxes().size(); ++i)
            EXPECT_NE(script.boxes()[i].title, "VERIFICAR QRA LOCATOR")
                << script.boxes()[i].text.toStdString();
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_TRUE(ventana->MenuVisible());
    }
}

TEST_F(MenuTest, LosMensajesDeLasImportacionesYLasEtiquetas) {
    arranca();
    for (const char* p : {"Tolvex"}) programa(p);
    alMenu();
    // The first answer is for the warning about logbook and callsign, the second for the
    // instructions of the importer.
    script.answer(Answer::Ok).answer(Answer::Ok);
    pulsa(MarcoMenu::Importaciones, 8);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[0].title, "ADVERTENCIA");
    // Logbook name and callsign are the same here because the logbook took its name from the
    // station. ConfirmaImportacion is tested below with two different ones.
    EXPECT_TRUE(
        script.boxes()[0].text.startsWith("Se van a importar datos al Libro de: EA4XYZ\r\n\r\n"
                                          "Con el indicativo: EA4XYZ"));
    EXPECT_EQ(script.boxes()[1].title, "Información");
    EXPECT_EQ(script.boxes()[1].buttons, bv::ui::Buttons::OkCancel);
    // The message is compared whole, with the folder taken from the running program, since its
    // path depends on where the tests run.
    EXPECT_EQ(
        script.boxes()[1].text,
        QStringLiteral("-Todos los programas son capaces de obtener una lista del Libro de Ridedir en ficheros de "
                       "texto con extensión .Txt\r\r-Deberá previamente obtener una lista con dicha extensión e "
                       "imprimir el manual Tolvex.Txt del directorio ") +
            bv::files::folderText(bv::files::programFolder()) +
            QStringLiteral(" donde se dan instrucciones para una correcta importación "
                           "con la utilidad 'Importar de Ficheros de Texto'."));
    // The remaining texts are asked for directly by entry index, so no importer is started and no
    // box is answered.
    EXPECT_EQ(MensajeImportacion(2),
              QStringLiteral("-Para importar de Access deberá imprimir el manual Sarmex.Txt, del directorio ") +
                  bv::files::folderText(bv::files::programFolder()) +
                  QStringLiteral(", donde se dan instrucciones para una correcta importación."));
    EXPECT_EQ(MensajeImpresionEtiquetas("QSL"),
              "   Los datos de las etiquetas a imprimir deben de haber sido previamente almacenados con la "
              "opción 'IMPRIMIR QSL' de los diferentes módulos");
}

// Needs no window, so it is a plain test with a box script of its own for each answer.
TEST(MenuPrincipalTest, ConfirmaImportacion) {
    for (const Answer respuesta : {Answer::Ok, Answer::Cancel}) {
        BoxScript script;
        script.answer(respuesta);
        // Logbook and callsign differ on purpose: were the two arguments swapped, the text below
        // would no longer match.
        EXPECT_EQ(ConfirmaImportacion(QStringLiteral("EA4XX"), QStringLiteral("EA4XX/P")),
                  respuesta == Answer::Ok);
        ASSERT_EQ(script.boxes().size(), 1);
        const auto& caja = script.boxes()[0];
        EXPECT_EQ(caja.title, QStringLiteral("ADVERTENCIA"));
        EXPECT_EQ(caja.buttons, bv::ui::Buttons::OkCancel);
        EXPECT_EQ(caja.text,
                  QStringLiteral(
                      "Se van a importar datos al Libro de: EA4XX\r\n\r\nCon el indicativo: EA4XX/P\r\n\r\n"
                      "Pulse ACEPTAR si está conforme, pulse CANCELAR para anular la importación\r\n\r\n"
                      "Si CANCELA la importación deberá ir a la opción 'Seleccionar o Crear Libro de R.' "
                      "y seleccionar el Libro e Indicativo correctos"));
    }
}

TEST_F(MenuTest, ElLibroDeRidedirOcultaElMenuYAlCerrarseLoMuestra) {
    arranca();
    alMenu();
    pulsa(MarcoMenu::Programas, 3);
    EXPECT_TRUE(Shell().PrimeraActivacionLibro);
    QWidget* libro = nullptr;
    // The window is found by object name and visibility among the top level widgets, as pulsa()
    // returns no handle to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FLibroG") && w->isVisible()) libro = w;
    // Prints the boxes shown so far, which usually tell why a window did not open.
    ASSERT_NE(libro, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_NE(Shell().BaseLibroAbierta, nullptr);
    // Becomes null when the window is destroyed, so the test can wait for the deletion without
    // touching a dangling pointer.
    QPointer<QWidget> sigue(libro);
    QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
    libro->close();
    // Deletion happens from the event loop after close(), so events have to be processed until the
    // pointer is null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull(); }, 5000));
    EXPECT_TRUE(ventana->isVisible());
    // The logbook was open while its window lived and must be released with it, or the menu would
    // keep the database open.
    EXPECT_EQ(Shell().BaseLibroAbierta, nullptr);
    EXPECT_EQ(script.unexpected(), 0);
}

// The contests window on the logbook's contests database, a copy of the
// shipped template.
TEST_F(MenuTest, LosConcursosOcultanElMenuYAlCerrarseLoMuestran) {
    arranca();
    alMenu();
    const QString concursos = bv::files::resolve(Shell().BaseConcursos);
    // Removed first because QFile::copy() does not replace an existing file.
    QFile::remove(concursos);
    ASSERT_TRUE(QFile::copy(bv::test::binDir() + QStringLiteral("/Plantillas/BvCXX04"), concursos));
    // A copy takes over the permissions of its source. If the template is read-only, the database
    // could not be written without this line.
    QFile(concursos).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    script.answer(Answer::Ok);  // no contests defined yet
    pulsa(MarcoMenu::Programas, 4);
    QWidget* ventanaConcursos = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FConcursos") && w->isVisible()) ventanaConcursos = w;
    ASSERT_NE(ventanaConcursos, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventana->isVisible());
    // Held while the window is open. The same pointer must be null again after it closes.
    EXPECT_NE(Shell().BaseConcursosAbierta, nullptr);
    QPointer<QWidget> sigue(ventanaConcursos);
    ventanaConcursos->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull(); }, 5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Shell().BaseConcursosAbierta, nullptr);
    // Comparing the full list proves that this notice was the one and only box of the test.
    EXPECT_EQ(script.texts(), QStringList{"No hay Concursos Definidos"});
}

TEST_F(MenuTest, SinEstacionPropiaLosConcursosNoSeAbren) {
    arranca(QString(), true);
    alMenu();
    pulsa(MarcoMenu::Programas, 4);
    // The window is looked for anyway, so that one opened without hiding the menu would also be
    // noticed.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("FConcursos") && w->isVisible());
    EXPECT_TRUE(ventana->isVisible());
    // The refusal must come before the flag for a first activation is raised.
    EXPECT_FALSE(Shell().PrimeraActivacionConcursos);
}

TEST_F(MenuTest, LosPaisesOcultanElMenuYAlCerrarseLoMuestran) {
    arranca();
    alMenu();
    pulsa(MarcoMenu::Programas, 7);
    QWidget* paises = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FPaises") && w->isVisible()) paises = w;
    ASSERT_NE(paises, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(paises->windowTitle(), QStringLiteral("Países"));
    EXPECT_FALSE(ventana->isVisible());
    auto* base = paises->findChild<QLabel*>(QStringLiteral("LabelBase"));
    ASSERT_NE(base, nullptr);
    // The window has to show the callsign of the own station, proof that it was opened on the
    // logbook loaded by alMenu().
    EXPECT_EQ(base->text(), QStringLiteral("EA4XYZ"));
    QPointer<QWidget> sigue(paises);
    paises->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull(); }, 5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(MenuTest, ElDibujoParaQslOcultaElMenuYEscapeLoMuestra) {
    arranca();
    alMenu();
    pulsa(MarcoMenu::Utilidades, 0);
    QWidget* dibujo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QslBmp") && w->isVisible()) dibujo = w;
    ASSERT_NE(dibujo, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dibujo->windowTitle(), QStringLiteral("Imprimir dibujo para QSL"));
    EXPECT_FALSE(ventana->isVisible());
    // The drawing window works on the logbook, so the database must be open now and closed once
    // Escape has ended the window.
    EXPECT_NE(Shell().BaseLibroAbierta, nullptr);
    QPointer<QWidget> sigue(dibujo);
    // The key goes to the widget with the focus, as a real key press would. The window itself
    // receives it when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dibujo, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull(); }, 5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Shell().BaseLibroAbierta, nullptr);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(MenuTest, LaEntradaAbreLaVentanaQueElProgramaRegistra) {
    arranca();
    alMenu();
    QWidget* principal = nullptr;
    int aperturas = 0;
    // Replaces the registered opening function for this entry. It captures locals by reference, so
    // it must not stay in the table after the test; BorraVentanas() below drops it.
    RegistraVentana(entrada::FPaises, [&](QWidget* w) {
        principal = w;
        ++aperturas;
    });
    pulsa(MarcoMenu::Programas, 7);
    EXPECT_EQ(aperturas, 1);
    // The opening function receives the main window, which it needs in order to hide it and show
    // it again.
    EXPECT_EQ(principal, ventana.get());
    EXPECT_TRUE(script.boxes().isEmpty());

    // An entry left out of the table: told as a window not in this version.
    BorraVentanas();
    // The shell's warnings are silenced for this click, whose missing entry is intended, and
    // allowed again right after it.
    QLoggingCategory::setFilterRules(QStringLiteral("bv.shell.warning=false"));
    script.answer(Answer::Ok);
    pulsa(MarcoMenu::Programas, 7);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, pendiente("FPaises"));
    EXPECT_EQ(script.unexpected(), 0);
    // Still one: the function removed from the table was not called by the second click.
    EXPECT_EQ(aperturas, 1);
    EXPECT_TRUE(ventana->MenuVisible());
}

TEST_F(MenuTest, CancelarOUnaBaseQueFallaDejanElMenuComoEstaba) {
    arranca();
    programa("Tolvex");
    alMenu();
    // Cancel at the import confirmation, and at the importer's message.
    script.answer(Answer::Cancel);
    // The first refusal is at the general warning, so the importer's message does not appear. The
    // next two clicks confirm the warning and cancel at that message, which makes 1 + 2 + 2 = 5
    // boxes.
    pulsa(MarcoMenu::Importaciones, 4);
    script.answer(Answer::Ok).answer(Answer::Cancel);
    pulsa(MarcoMenu::Importaciones, 7);
    script.answer(Answer::Ok).answer(Answer::Cancel);
    pulsa(MarcoMenu::Importaciones, 6);
    EXPECT_EQ(script.boxes().size(), 5);
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(arrancado("Tolvex", 300), "");
    // Cancelling entry 6 must happen before the dBase version is set, so the value from SetUp() is
    // still there.
    EXPECT_EQ(Shell().VersionDBase, 0);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(Shell().SalidaPermitida);

    // A missing importer: said so, and Bv40 goes on.
    QFile::remove(programas.file("Tolvex"));
    // Two answers for the usual boxes and a third for the error, which brings the total from 5 to
    // 8.
    script.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
    pulsa(MarcoMenu::Importaciones, 4);
    ASSERT_EQ(script.boxes().size(), 8);
    EXPECT_EQ(script.boxes().last().title, "ERROR");
    EXPECT_TRUE(script.boxes().last().text.startsWith("No se encuentra el programa Tolvex de Brivante"));
    // A program that could not be started must not end the main one, unlike a successful start of
    // the same entry.
    EXPECT_FALSE(Shell().SalidaPermitida);
    EXPECT_TRUE(ventana->isVisible());

    // The same for the awards program.
    script.answer(Answer::Ok);
    pulsa(MarcoMenu::Programas, 0);
    ASSERT_EQ(script.boxes().size(), 9);
    EXPECT_TRUE(script.boxes().last().text.startsWith("No se encuentra el programa Zudevivo de Brivante"));
}

TEST_F(MenuTest, SinLibroSeleccionadoSoloAbrenLasEntradasQueNoLoNecesitan) {
    arranca(QString(), true);
    alMenu();
    // The trailing space is part of the message and counts in the comparison.
    const QString sinLibro =
        "No hay Libro de Ridedir seleccionado. Utilice la opción 'Seleccionar o Crear Libro' ";
    // Entries from the three frames, so the check for a selected logbook is seen to work in each
    // of them.
    for (auto [marco, indice] :
         {std::pair{MarcoMenu::Programas, 1}, std::pair{MarcoMenu::Programas, 7},
          std::pair{MarcoMenu::Utilidades, 3}, std::pair{MarcoMenu::Importaciones, 2}}) {
        script.answer(Answer::Ok);
        pulsa(marco, indice);
        EXPECT_EQ(script.boxes().last().text, sinLibro) << int(marco) << ":" << indice;
    }
    EXPECT_EQ(script.boxes().size(), 4);
    EXPECT_FALSE(Shell().PrimeraActivacionEstaciones);
    // Entry 3 of Utilidades would have written "REPARAR" here. It was refused before it could.
    EXPECT_EQ(bv::qso::Qso().EstadoEntrada, "");
    // The backups and the locator work all the same.
    QString modal;
    bv::test::AlAbrirse<QDialog>([&](QDialog& dlg) {
        modal = dlg.objectName();
        dlg.reject();
    });
    pulsa(MarcoMenu::Programas, 6);
    EXPECT_EQ(modal, "CopiaSeg");
    pulsa(MarcoMenu::Utilidades, 1);
    // A guarded pointer again, as the window deletes itself some time after close().
    QPointer<bv::maps::FLocator> calculadora;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<bv::maps::FLocator*>(w)) calculadora = f;
    ASSERT_FALSE(calculadora.isNull());
    calculadora->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return calculadora.isNull(); }, 5000));
    // Still the four refusals from above: these two entries added no box.
    EXPECT_EQ(script.boxes().size(), 4);
    EXPECT_EQ(script.unexpected(), 0);
}

// The locator calculator takes the place of the menu; Salir brings it back.
TEST_F(MenuTest, LaCalculadoraDeLocatorSeAbreEnLugarDelMenu) {
    arranca();
    alMenu();
    pulsa(MarcoMenu::Utilidades, 1);
    QPointer<bv::maps::FLocator> calculadora;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<bv::maps::FLocator*>(w)) calculadora = f;
    ASSERT_FALSE(calculadora.isNull());
    EXPECT_TRUE(calculadora->isVisible());
    EXPECT_EQ(calculadora->windowTitle(), "Calcula Locator");
    EXPECT_FALSE(ventana->isVisible());
    // Leaves through the window's own button and not through close(), so the handler of the button
    // is covered as well.
    calculadora->Salir->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return calculadora.isNull(); }, 5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->MenuVisible());
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(MenuTest, ElPanelDeDisenoAbreLaOpcionElegida) {
    arranca();
    alMenu();
    pulsa(MarcoMenu::Utilidades, 6);
    // The panel is open and no choice has been made yet, so the flag is false until "Aceptar" is
    // clicked.
    EXPECT_FALSE(ventana->DisenoElegido());
    EXPECT_TRUE(ventana->PanelDiseno->isVisible());
    // The members have different pointer types, and the braced list needs one common type, hence
    // the casts.
    for (QWidget* m : {static_cast<QWidget*>(ventana->Frame3D1), static_cast<QWidget*>(ventana->Frame3D2),
                       static_cast<QWidget*>(ventana->SSFrame2)})
        EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(ventana->findChild<QRadioButton*>("EtiquetaVariosQso")->text(),
              "Diseño ETIQUETAS para QSL (Varios QSO por etiqueta)");

    // "Aceptar" with no option: the menu again, nothing opened.
    QTest::mouseClick(ventana->findChild<QPushButton*>("AceptarDiseño"), Qt::LeftButton);
    // Accepting counts as having chosen even when no option is marked: the panel closes and the
    // frames return.
    EXPECT_TRUE(ventana->DisenoElegido());
    EXPECT_FALSE(ventana->PanelDiseno->isVisible());
    EXPECT_TRUE(ventana->Frame3D2->isVisible());
    EXPECT_TRUE(script.boxes().isEmpty());

    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(MenuTest, LaTarjetaQslDeUsuarioSeDisenaEnLugarDelMenu) {
    arranca();
    alMenu();
    pulsa(MarcoMenu::Utilidades, 6);
    // A radio button need not react over its whole rectangle, so the click aims near the left
    // edge, where its indicator is.
    QTest::mouseClick(ventana->findChild<QRadioButton*>("TarjetaQSL"), Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseClick(ventana->AceptarDiseno, Qt::LeftButton);
    QPointer<bv::qsl::FQslUser> editor;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<bv::qsl::FQslUser*>(w)) editor = f;
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(editor->UltimaFila(), 17);
    // The editor keeps the logbook open for as long as it is shown. Leaving through Salir must
    // close it.
    EXPECT_NE(Shell().BaseLibroAbierta, nullptr);
    QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
    editor->Salir->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Shell().BaseLibroAbierta, nullptr);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
}

// The QSL label and card designers: modal, with the main window hidden while
// they are open and shown again after their Salir.
TEST_F(MenuTest, LosDisenadoresQslSeAbrenDesdeElPanelDeDiseno) {
    arranca();
    alMenu();
    struct Caso {
        const char* opcion;
        const char* titulo;
        // Receives the open designer and checks what differs between the label and the card
        // variant.
        std::function<void(bv::labels::Etiqueta&)> comprueba;
    };
    const Caso casos[] = {
        {"EtiquetaQsl", "Etiquetas QSL",
         [](bv::labels::Etiqueta& d) {
             EXPECT_EQ(d.Filas->text(), "11 Filas x 3 Etiquetas");
             // The label designer does not create this panel at all, so code that shares both
             // variants must test the pointer before using it.
             EXPECT_EQ(d.PanelQSO, nullptr);
         }},
        {"TarjetaQslVariosQso", "QSL para varios QSO",
         [](bv::labels::Etiqueta& d) {
             // On failure it leaves this lambda before the pointer is used. The hook then goes on
             // to close the window.
             ASSERT_NE(d.PanelQSO, nullptr);
             EXPECT_TRUE(d.PanelQSO->isVisible());
             EXPECT_FALSE(d.Filas->isVisible());
             EXPECT_FALSE(d.AnchoEtiqueta->isVisible());
             EXPECT_TRUE(d.findChild<QLabel*>("Label23")->isVisible());
         }},
    };
    for (const Caso& caso : casos) {
        pulsa(MarcoMenu::Utilidades, 6);
        QTest::mouseClick(ventana->findChild<QRadioButton*>(caso.opcion), Qt::LeftButton, {}, QPoint(6, 6));
        bool visto = false;
        // Prepared before "Aceptar" is clicked. The designer is modal, so its checks and its
        // closing have to run from this hook.
        bv::test::AlAbrirse<bv::labels::Etiqueta>([&](bv::labels::Etiqueta& e) {
            bv::labels::Etiqueta* disenador = &e;
            visto = true;
            EXPECT_FALSE(ventana->isVisible());
            EXPECT_EQ(disenador->windowTitle(), QString::fromUtf8(caso.titulo));
            caso.comprueba(*disenador);
            disenador->Cerrar->click();
        });
        QTest::mouseClick(ventana->AceptarDiseno, Qt::LeftButton);
        // Without this flag a designer that did not open would go unnoticed, as the expectations
        // inside the hook would simply not run.
        EXPECT_TRUE(visto) << caso.opcion;
        EXPECT_TRUE(ventana->isVisible());
    }
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
}

// The address and multi-QSO label designers: modal on the logbook's active
// design, the main window hidden while they are open and shown after Salir.
TEST_F(MenuTest, LosDisenadoresDeDireccionesYVariosQsoSeAbrenDesdeElPanelDeDiseno) {
    arranca();
    alMenu();
    const std::pair<const char*, const char*> opciones[] = {
        {"EtiquetaDirec", "Etiquetas direcciones"}, {"EtiquetaVariosQso", "Etiquetas Varios Qso"}};
    for (const auto& [opcion, titulo] : opciones) {
        pulsa(MarcoMenu::Utilidades, 6);
        QTest::mouseClick(ventana->findChild<QRadioButton*>(opcion), Qt::LeftButton, {}, QPoint(6, 6));
        bool visto = false;
        // Before C++20 a lambda cannot capture a structured binding directly, so titulo is copied
        // into a capture of the same name.
        bv::test::AlAbrirse<bv::labels::EtiquetaDatos>([&, titulo = titulo](bv::labels::EtiquetaDatos& e) {
            bv::labels::EtiquetaDatos* disenador = &e;
            visto = true;
            EXPECT_FALSE(ventana->isVisible());
            EXPECT_EQ(disenador->windowTitle(), QString::fromUtf8(titulo));
            // A name in this field shows that the active design was loaded when the window opened.
            EXPECT_FALSE(disenador->NombreEtiqueta->text().isEmpty());
            disenador->Cerrar->click();
        });
        QTest::mouseClick(ventana->AceptarDiseno, Qt::LeftButton);
        EXPECT_TRUE(visto) << opcion;
        EXPECT_TRUE(ventana->isVisible());
    }
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
}

// Each seeded design opened in the designer that the menu opens and saved
// unchanged keeps its rows, but for a font this machine lacks, which is
// stored as the one that took its place.
TEST_F(MenuTest, LosDisenosDeEjemploAbiertosYGuardadosSinCambiosQuedanIgual) {
    // Compares the stored rows of the designs before and after an unchanged save, through the same
    // buttons a user would press.
    arranca();
    alMenu();
    pulsa(MarcoMenu::Utilidades, 6);
    QTest::mouseClick(ventana->findChild<QRadioButton*>("EtiquetaQsl"), Qt::LeftButton, {}, QPoint(6, 6));
    // Turns the rows of a design in both tables into lines of fields joined by bars. The rowid is
    // included, so a save that deletes and inserts rows under other numbers shows up as a
    // difference.
    auto filas = [this](const QString& nombre) {
        // Opened again at each call, so the rows come from the stored file and not from what the
        // designer holds.
        auto base = Database::open(libro());
        QStringList r;
        for (const char* tabla : {"EtiquetasUsuario", "PropiedadesEtiquetas"}) {
            auto rs = base->openRecordset(
                QStringLiteral("SELECT rowid, * FROM %1 WHERE Etiqueta = ? ORDER BY rowid").arg(tabla),
                bv::db::RecordsetType::Snapshot, {nombre});
            for (; !rs->eof(); rs->moveNext()) {
                QStringList campos;
                // A database NULL becomes "<null>", which keeps it distinct from an empty text in
                // the comparison.
                for (int i = 0; i < rs->fieldCount(); ++i)
                    campos << (rs->value(i).isValid() ? rs->value(i).toString() : QStringLiteral("<null>"));
                r << campos.join(u'|');
            }
        }
        return r;
    };
    int vistos = 0;
    bv::test::AlAbrirse<bv::labels::Etiqueta>([&](bv::labels::Etiqueta& e) {
        bv::labels::Etiqueta* w = &e;
        // The entry of the font list that the designer uses for Arial, whatever its name on this
        // machine.
        const QString sustituta = w->ListaFuentes->item(w->IndiceFuente("Arial"))->text();
        w->Abrir->click();
        QStringList nombres;
        // The names are collected first and the list is cancelled, so that each design can then be
        // opened from a closed list.
        for (int i = 0; i < w->ListaEtiquetas->count(); ++i) nombres << w->ListaEtiquetas->item(i)->text();
        w->CancelarEtiqueta->click();
        EXPECT_EQ(nombres.size(), 3);
        for (const QString& nombre : nombres) {
            SCOPED_TRACE(nombre.toStdString());
            QStringList antes = filas(nombre);
            // The two tables together must give 24 lines for a design. An empty result would
            // otherwise equal another empty result and prove nothing.
            ASSERT_EQ(antes.size(), 24);
            // The bars on both sides restrict the change to a field that is exactly Arial. If the
            // font is installed, it is replaced by itself and nothing changes.
            antes.replaceInStrings(QStringLiteral("|Arial|"), u'|' + sustituta + u'|');
            w->Abrir->click();
            // value(0) yields a null item when the name is not found, instead of reading past the
            // end of the list.
            w->ListaEtiquetas->setCurrentItem(w->ListaEtiquetas->findItems(nombre, Qt::MatchExactly).value(0));
            w->AceptarEtiqueta->click();
            EXPECT_EQ(w->NombreEtiqueta->text(), nombre);
            w->Guardar->click();
            EXPECT_EQ(filas(nombre), antes);
            ++vistos;
        }
        w->Cerrar->click();
    });
    QTest::mouseClick(ventana->AceptarDiseno, Qt::LeftButton);
    // Counts the designs that went through the whole cycle, so an early end of the hook cannot
    // pass as success.
    EXPECT_EQ(vistos, 3);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
}

// ---- the hide/show choreography and the own station window ----

TEST_F(MenuTest, LaEntradaDeRuedasAbreLaVentanaYAlCerrarseVuelveElMenu) {
    arranca();
    ASSERT_TRUE(QFile::exists(home.file("Estacion.Mdb")));  // installed at start
    alMenu();
    pulsa(MarcoMenu::Programas, 2);
    QWidget* ruedas = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FQsos" && w->isVisible()) ruedas = w;
    ASSERT_NE(ruedas, nullptr);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(script.unexpected(), 0);
    // Created before close(), since the activation may follow as soon as events are processed.
    QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
    ruedas->close();
    // Carries out pending deletions now, so the window is really gone before the wait for the main
    // one begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(activado.wait(5000));
    EXPECT_TRUE(ventana->MenuVisible());
    // The table of bands belongs to the window just closed and must not stay open behind the menu.
    EXPECT_EQ(Shell().TablaBandas(), nullptr);

    // Without the stations directory: a message, and the menu stays.
    QFile::remove(home.file("Estacion.Mdb"));
    script.answer(Answer::Ok);
    // The directory is missing now, so the entry reports it and returns without hiding the menu.
    pulsa(MarcoMenu::Programas, 2);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_TRUE(script.boxes().last().text.startsWith("No se ha podido abrir la base de datos Estacion.mdb"));
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(MenuTest, UnaVentanaCargadaOcultaElMenuYLoMuestraAlCerrarse) {
    arranca();
    alMenu();
    // Lights an entry and its help line first, so the check after the return can tell that the
    // help was cleared.
    apunta(barra(MarcoMenu::Programas, 3));
    auto* otra = new QWidget;
    // Hides the main window and shows the other one. Closing that one is enough to bring the menu
    // back, with no further call.
    CargaVentana(otra, ventana.get());
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(otra->isVisible());
    QSignalSpy activado(ventana.get(), &FBv40Rxx::activado);
    otra->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(activado.wait(5000));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->MenuVisible());
    EXPECT_TRUE(ventana->Frame3D1->isVisible());
    EXPECT_FALSE(ventana->Informa->isVisible());

    // A dialog with the main window hidden: shown again when it closes.
    QDialog dialogo;
    bool ocultaDurante = false;
    bv::test::AlAbrirse<QDialog>([&](QDialog& d) {
        EXPECT_EQ(&d, &dialogo);
        // Looked at from inside the modal loop, the one moment at which the main window should be
        // hidden.
        ocultaDurante = !ventana->isVisible();
        d.accept();
    });
    // Passes on the result of the dialog, here Accepted from the hook, after the main window is
    // visible again.
    EXPECT_EQ(MuestraModalOcultando(dialogo, ventana.get()), QDialog::Accepted);
    EXPECT_TRUE(ocultaDurante);
    EXPECT_TRUE(ventana->isVisible());
    // The activation arrives from the event loop after the call has returned, so it is waited for
    // separately.
    ASSERT_TRUE(activado.wait(5000));
    EXPECT_TRUE(ventana->MenuVisible());
}

TEST_F(MenuTest, AlClienteDxSeLeDiceOffCuandoCambiaElIndicativo) {
    // The test plays the part of the spot client by serving its channel, and so sees what the
    // shell sends to it.
    bv::channel::ChannelServer cliente(QStringLiteral("BvDxNet"));
    ASSERT_TRUE(cliente.isListening());
    // The topic must exist before the shell writes to it.
    cliente.addTopic(QStringLiteral("DxTopic"));
    QSignalSpy off(&cliente, &bv::channel::ChannelServer::itemChanged);
    arranca();
    alMenu();
    EXPECT_EQ(off.count(), 0) << "no spot client was started";

    // Back from the own station window through "Salir" with the same callsign.
    Shell().ClienteDxEnMarcha = true;
    // An answer kept ready for a box that this entry may show. The test does not depend on one
    // appearing.
    script.answer(Answer::Ok);
    pulsa(MarcoMenu::Programas, 5);
    // The callsign is remembered when the station entry is chosen, so that the return can tell
    // whether it changed.
    EXPECT_EQ(ventana->IndicativoPrevio(), "EA4XYZ");
    dejaEstacionPropia();
    // Gives a message sent by mistake time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(off.count(), 0);
    EXPECT_TRUE(Shell().ClienteDxEnMarcha);

    // The callsign changed there.
    script.answer(Answer::Ok);
    pulsa(MarcoMenu::Programas, 5);
    // Changes the row straight in the database, which is where the reload after the return reads
    // the callsign from.
    Database::open(libro())->execute("UPDATE EstacionBase SET Indicativo = 'EA4NEW'");
    dejaEstacionPropia();
    // The count is tested first because wait() reacts to new signals and would miss one that has
    // already come.
    ASSERT_TRUE(off.count() == 1 || off.wait(3000));
    // The third argument of the signal carries the text written to the channel.
    EXPECT_EQ(off[0][2].toString(), "OFF");
    // Once told, the client is no longer taken as running. The last part of the test has to raise
    // the flag again.
    EXPECT_FALSE(Shell().ClienteDxEnMarcha);
    EXPECT_EQ(ventana->Label4->text(), "EA4NEW");

    // Back from any other window: told again.
    Shell().ClienteDxEnMarcha = true;
    // No callsign is remembered this time, so the client is told although EA4NEW has not changed.
    vuelve();
    ASSERT_TRUE(off.count() == 2 || off.wait(3000));
    EXPECT_EQ(ventana->IndicativoPrevio(), "");
}

// ---- window size and exit ----

TEST_F(MenuTest, LasOpcionesDeTamano) {
    arranca(QStringLiteral("EA4XYZ"), false, true, 70);
    alMenu();
    // The stored percentage reaches the shell and the scaling module, which hold separate copies.
    EXPECT_EQ(Shell().TantoPorCienVentana, 70);
    EXPECT_EQ(bv::ui::Escala().TantoPorCienVentana, 70);
    auto* grande = ventana->findChild<QRadioButton*>("TamañoGrande");
    auto* total = ventana->findChild<QRadioButton*>("TamañoTotal");
    // 70 corresponds to this option, which must be marked without a click.
    EXPECT_TRUE(grande->isChecked());
    EXPECT_EQ(total->text(), "TOTAL MONITOR normal");
    auto* aviso = ventana->findChild<QLabel*>("MsgTamaño");
    EXPECT_FALSE(aviso->isVisible());
    QTest::mouseClick(total, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(total->isChecked());
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), "Deberá REINICIAR el programa para que los cambios surtan efecto.");
    QTest::mouseClick(grande, Qt::LeftButton, {}, QPoint(6, 6));
    // Going back to the size in use takes the notice away, as nothing is left that a restart would
    // change.
    EXPECT_FALSE(aviso->isVisible());
    // The run keeps the size it started with.
    QTest::mouseClick(total, Qt::LeftButton, {}, QPoint(6, 6));
    // The choice is for the next start. Changing the scale of open windows now would mix two sizes
    // in one run.
    EXPECT_EQ(bv::ui::Escala().TantoPorCienVentana, 70);
}

TEST_F(MenuTest, UnValorSinOpcionNoMarcaNingunaYLaSalidaLoConserva) {
    // 50 matches none of the five size options, so the window must not mark the nearest one.
    arranca(QStringLiteral("EA4XYZ"), false, true, 50);
    programa("InstBvVer");
    alMenu();
    for (const char* n : {"TamañoNormal", "TamañoMedio", "TamañoGrande", "TamañoTotal", "TamañoExtendido"})
        EXPECT_FALSE(ventana->findChild<QRadioButton*>(n)->isChecked()) << n;
    pulsa(MarcoMenu::Programas, EntradaSalir);
    // With no option marked, the exit must keep the stored number and not write a default over it.
    EXPECT_EQ(Database::open(libro())->scalar("SELECT TantoPorCien FROM Control").toInt(), 50);
    EXPECT_TRUE(Shell().SalidaPermitida);
}

TEST_F(MenuTest, SalirGuardaElTamanoLimpiaYArrancaElInstalador) {
    arranca();
    programa("InstBvVer");
    // Leftover report and picture files that the exit is expected to delete from the home folder.
    for (const char* f : {"Informe.rpt", "Mapa.bmp"}) bv::shelltest::EscribeFichero(home.file(f), "x");
    alMenu();
    Shell().ClienteDxEnMarcha = true;
    QTest::mouseClick(ventana->findChild<QRadioButton*>("TamañoExtendido"), Qt::LeftButton, {}, QPoint(6, 6));
    pulsa(MarcoMenu::Programas, EntradaSalir);
    // This option stands for 150, and the click on SALIR is what writes it to the logbook.
    EXPECT_EQ(Database::open(libro())->scalar("SELECT TantoPorCien FROM Control").toInt(), 150);
    EXPECT_FALSE(QFile::exists(home.file("Informe.rpt")));
    EXPECT_FALSE(QFile::exists(home.file("Mapa.bmp")));
    EXPECT_FALSE(Shell().ClienteDxEnMarcha);
    // The installer starts in a normal window, with no argument after the bar.
    EXPECT_EQ(arrancado("InstBvVer"), "Normal|");
    EXPECT_TRUE(Shell().SalidaPermitida);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(MenuTest, SalirRechazaUnaImagenSinFirmaYTerminaIgual) {
    arranca();
    programa("InstBvVer");
    // Kept to show afterwards that the refused image did not alter a byte of the installed file.
    const QByteArray antes = bv::shelltest::LeeFichero(programas.file("InstBvVer"));
    // The image is a 32 byte header followed by the contents of the new program.
    bv::shelltest::EscribeFichero(programas.file("InstBvVer.Bvt"),
                                  QByteArray(32, ' ') + "#!/bin/sh\ntouch /tmp/no-deberia\n");
    // It has the 64 bytes of a libsodium signature, but it was not made by signing the contents
    // above.
    bv::shelltest::EscribeFichero(programas.file("InstBvVer.Bvt.sig"), QByteArray(64, '\0'));
    alMenu();
    script.answer(Answer::Ok);
    pulsa(MarcoMenu::Programas, EntradaSalir);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, "ERROR");
    // The refusal is told to the user, yet it does not stop the exit.
    EXPECT_TRUE(script.boxes()[0].text.contains("no lleva una firma válida"));
    EXPECT_EQ(bv::shelltest::LeeFichero(programas.file("InstBvVer")), antes);
    // The installer that was there still runs, and the program ends.
    EXPECT_EQ(arrancado("InstBvVer"), "Normal|");
    EXPECT_TRUE(Shell().SalidaPermitida);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(MenuTest, SalirInstalaUnaImagenFirmadaYArrancaElNuevoInstalador) {
    // Required before other libsodium calls. It returns 1 if the library is already initialised,
    // so anything from 0 up is success.
    ASSERT_GE(sodium_init(), 0);
    unsigned char publica[crypto_sign_PUBLICKEYBYTES], secreta[crypto_sign_SECRETKEYBYTES];
    // A new pair for each run. The public half goes into the settings in hexadecimal, before the
    // window loads, and the secret half signs the image below.
    crypto_sign_keypair(publica, secreta);
    GuardaAjuste(AjusteClavePublicaVersiones,
                 QString::fromLatin1(QByteArray(reinterpret_cast<char*>(publica), sizeof publica).toHex()));
    arranca();
    // The version marker in the old installer supplies the number that later names its backup,
    // InstBvVer.exe_Rev_1.2.3.4.
    programa("InstBvVer", QByteArray("\001BVFILE") + "VERSION:1.2.3.4\001");
    const QByteArray viejo = bv::shelltest::LeeFichero(programas.file("InstBvVer"));
    // The new installer notes its start in a file of its own, written aside
    // and renamed, so the mark is never seen half-written.
    const QByteArray marcaNueva = home.file("nuevo.marca").toUtf8();
    // This script is also the exact content the installed file must have at the end, so it is
    // compared as well as run.
    const QByteArray nuevo = "#!/bin/sh\nprintf '%s|' \"$BV_WINDOW_STATE\" > '" + marcaNueva + ".tmp'\nmv '" +
                             marcaNueva + ".tmp' '" + marcaNueva + "'\n";
    // Sized in advance, since the signing function writes crypto_sign_BYTES bytes into the buffer
    // it is given.
    QByteArray firma(crypto_sign_BYTES, 0);
    // The signature covers the contents without the 32 byte header. Signing the whole image would
    // give one that does not match.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(firma.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(nuevo.constData()), nuevo.size(), secreta);
    // The name field has 15 characters, so 17 spaces fill the header to 32 bytes and the contents
    // begin right after it.
    bv::shelltest::EscribeFichero(programas.file("InstBvVer.Bvt"),
                                  QByteArray("InstBvVer.exe:0").leftJustified(32, ' ') + nuevo);
    bv::shelltest::EscribeFichero(programas.file("InstBvVer.Bvt.sig"), firma);
    alMenu();
    pulsa(MarcoMenu::Programas, EntradaSalir);
    EXPECT_TRUE(script.boxes().isEmpty());
    // The previous installer is kept under its version number before the new one takes its place.
    EXPECT_EQ(bv::shelltest::LeeFichero(programas.file("VersionesAnteriores/InstBvVer.exe_Rev_1.2.3.4")),
              viejo);
    EXPECT_EQ(bv::shelltest::LeeFichero(programas.file("InstBvVer")), nuevo);
    // Reads the mark of the new program, which proves that the replaced file was the one started.
    EXPECT_EQ(LeeMarca(QString::fromUtf8(marcaNueva)), "Normal|");
    EXPECT_EQ(arrancado("InstBvVer", 200), "") << "the old installer did not run";
    EXPECT_TRUE(Shell().SalidaPermitida);
}

TEST_F(MenuTest, SalirSinInstaladorNiImagenTerminaIgual) {
    arranca();
    alMenu();
    // The extension is in capitals here, so the cleaning must not depend on the case in which it
    // is written.
    bv::shelltest::EscribeFichero(home.file("Etiquetas.RPT"), "x");
    pulsa(MarcoMenu::Programas, EntradaSalir);
    // A missing installer is no error on the way out: no box appears and the program ends.
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(home.file("Etiquetas.RPT")));
    EXPECT_TRUE(Shell().SalidaPermitida);
    EXPECT_FALSE(ventana->isVisible());
}

// The menu at the size that fills the screen: every caption whole on screen.
TEST_F(MenuTest, ElMenuATamanoTotalSeVeEntero) {
    arranca(QStringLiteral("EA4XYZ"), false, true, 100);
    // Names a file for screenshots of the menu; without the variable none are taken. For
    // "menu.png" the welcome panel goes to "menu-bienvenida.png", and the name is copied because
    // replace() changes it in place.
    const QString captura = qEnvironmentVariable("BV_CAPTURA_MENU");
    if (!captura.isEmpty()) ventana->grab().save(QString(captura).replace(".png", "-bienvenida.png"));
    alMenu();
    // Lets pending layout and resize events run before the geometry is measured.
    QTest::qWait(20);
    // The available area, without panels or task bars, is what the window has to fill.
    const QRect pantalla = ventana->screen()->availableGeometry();
    // The whole window, frame included, as high as the screen.
    EXPECT_EQ(ventana->frameGeometry().height(), pantalla.height());
    // Four thirds of the screen height wide, whatever the shape of the screen.
    EXPECT_NEAR(ventana->width(), pantalla.height() * 4 / 3, 1);
    for (MarcoMenu m : {MarcoMenu::Programas, MarcoMenu::Utilidades, MarcoMenu::Importaciones})
        for (int i = 0; i < EntradasPorMarco; ++i) {
            // Checks the 27 captions one by one, first the wrapped height and then the single
            // words, as a word wider than the label would be cut even if the height fits.
            QLabel* t = titulo(m, i);
            EXPECT_TRUE(t->isVisible());
            // Whole: wrapped into the height it has, no word wider than the bar.
            EXPECT_LE(t->heightForWidth(t->width()), t->height() + 1) << t->text().toStdString();
            // Word wrapping breaks at spaces, so the widest word decides whether a caption can fit
            // its label.
            for (const QString& palabra : t->text().split(' ', Qt::SkipEmptyParts))
                EXPECT_LE(t->fontMetrics().horizontalAdvance(palabra), t->contentsRect().width())
                    << palabra.toStdString();
        }
    // Lights an entry so that the picture also shows the highlight and the help line.
    apunta(barra(MarcoMenu::Programas, 3));
    if (!captura.isEmpty()) ventana->grab().save(captura);
}
