// The contest window's outputs through its widgets: F8, the listing panel,
// the EDI run into the program folder and the formats still to come.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "LectorEdi.h"
#include "PruebaLog.h"
#include "comun/Ajustes.h"
#include "contest/linea/TablasLogConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "shell/Globales.h"

namespace prueba_flogconcursolistar {

using bv::concursos::ColumnaLinea;
using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

// Base contest row shared by the tests. It runs from 14:00 on 4 May to 14:00 on 5 May 2024, so the
// QSOs that AnadeQso logs at 15:00 on the 4th fall one hour inside it. Activa copies the row
// before changing it, so one test's changes never reach another.
const Fila kVhf{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 4)},
                {"HoraInicio", "14:00"}, {"FechaFinal", QDate(2024, 5, 5)},
                {"HoraFinal", "14:00"},  {"LocatorConcurso", "IN80DO"},
                {"Categoria", "SO"},     {"Banda1", "NO"},
                {"Banda10", "SI"},       {"Banda11", "SI"},
                {"RecibeLocator", "SI"}};

// Fixture for tests that drive the window by keys and clicks. The usual order is AnadeQso, Activa,
// queue the answers in script, press, then compare Mensajes, the files in carpeta and the state of
// the window.
class Listar : public bv::concursostest::VentanaLogConcurso {
public:
    // The clock is set to 15:00 on 5 May, one hour after the end given in kVhf, so the contest is
    // already over when the window lists it.
    Listar() : VentanaLogConcurso(QDateTime(QDate(2024, 5, 5), QTime(15, 0, 0))) {}
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        auto& g = bv::shell::Shell();
        // The EDI test reads this name back from the RName key of each file, so the two must
        // change together.
        g.OperadorEstacionBase = QStringLiteral("Ana");
        g.ProvinciaEstacionBase = QStringLiteral("MADRID");
    }
    // Logs one contact in edition 2024, the same edition that Activa and the per-band test give
    // their contests. The number sent is numero and the number received is numero + 10, so QSO 3
    // sends 3 and receives 13.
    void AnadeQso(const QString& concurso, int numero, const QString& banda, const QString& indicativo,
                  int km) {
        // The values bind by position: number, date, band, callsign, contest, number sent, number
        // received and distance. Time, mode, edition, reports, locator, multiplier and Dxcc are
        // literals in the SQL, so a new placeholder must keep both lists in step.
        Libro()->execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                           "Indicativo, Concurso, Edicion, NumeralEnviado, NumeralRecibido, RsEnviado, "
                           "RsRecibido, QraLocatorRecibido, KmDistancia, Multiplicador, Dxcc) VALUES "
                           "(?, ?, '15:00', ?, 'SSB', ?, ?, '2024', ?, ?, '59', '59', 'IN70AA', ?, 1, "
                           "'EA')"),
            {numero, QDate(2024, 5, 4), banda, indicativo, concurso, numero, numero + 10, km});
    }
    // Activates the contest and leaves the window idle on its QSOs.
    FLogConcurso* Activa(const QString& nombre, const Fila& cambios = {}, int numero = 1, bool anade = true) {
        Fila fila = kVhf;
        // Entries of cambios replace those of the base row or add to it: {"Banda4", "SI"} adds a
        // key that kVhf lacks and leaves the rest as it was.
        for (const auto& [k, val] : cambios) fila[k] = val;
        // With anade false the row must already exist under this numero, and cambios then has no
        // effect because fila is not stored.
        if (anade) AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
        FLogConcurso* f = ActivaLog(numero, nombre);
        // A null window is passed on to the caller, which is why each test asserts the result
        // before using it.
        if (f) Reposa(f);
        return f;
    }
    // Looks a control up by its object name and its type among all descendants of the window. The
    // result is null when either does not match, so a misspelt name shows up as a null pointer.
    // The "(0)" in some names is plain text, not an index.
    template <typename W>
    static W* Control(FLogConcurso* f, const char* nombre) {
        return f->findChild<W*>(QString::fromLatin1(nombre));
    }
    void PulsaF8(FLogConcurso* f) {
        // The key goes to the focused widget, as a real key press would, so the handling under the
        // focus is tested too. If the focus is nowhere or in another window, the window itself
        // gets the key.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f, Qt::Key_F8);
    }
    // The boxes of the run, the availability notices of work still to come left out.
    QStringList Mensajes() const {
        // The script keeps the boxes of the whole test, so a test that runs several passes takes
        // the size of this list first and checks how much it grew.
        QStringList textos;
        for (const QString& t : script.texts())
            if (!t.contains(QStringLiteral("no está disponible"))) textos << t;
        return textos;
    }
};

// Three contacts on 144 and one on 432 must give two EDI files, one for each band, and the window
// must end ready for the next command. The contacts are logged before Activa so that they are
// there when the window opens.
TEST_F(Listar, F8FormatoEdiYAceptarDejaLosFicherosYLaVentanaLista) {
    for (int i = 1; i <= 3; ++i)
        AnadeQso(QStringLiteral("VHF PRUEBA"), i, QStringLiteral("144"), "EA1AA" + QString::number(i),
                 100 * i);
    AnadeQso(QStringLiteral("VHF PRUEBA"), 4, QStringLiteral("432"), QStringLiteral("EA2BB"), 50);
    FLogConcurso* f = Activa(QStringLiteral("VHF PRUEBA"));
    ASSERT_NE(f, nullptr);
    f->Formato(4)->setChecked(true);
    // On failure the message shows the contest state, which helps to tell why listing is not
    // enabled.
    ASSERT_TRUE(f->Listar->isEnabled()) << f->EstadoConcurso.toStdString();

    PulsaF8(f);
    auto* panel = Control<QGroupBox>(f, "TipoDeListas(0)");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(Control<QRadioButton>(f, "OrdenQso(0)")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(f, "ListaPorOrden(0)")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(f, "ListasPorBanda(0)")->isChecked());
    // F8 again while the panel waits does nothing.
    PulsaF8(f);

    // The answer has to be queued before the click, because the click runs the whole listing, its
    // message box included, before it returns.
    script.answer(bv::ui::Answer::Ok);
    QTest::mouseClick(Control<QPushButton>(f, "AceptarListas(0)"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    const QString informe = QStringLiteral(
        "Se han generado los siguientes ficheros en formato EDI en la carpeta ") +
        bv::files::folderText(bv::files::programFolder()) + QStringLiteral(".\r\n\r\nEA4ZZ-144.edi\r\nEA4ZZ-432.edi\r\n");
    EXPECT_EQ(Mensajes(), QStringList{informe});
    // The comparison above already demands that this box exists, so the loop only has to find it
    // again to check its title.
    for (const auto& b : script.boxes())
        if (b.text == informe) EXPECT_EQ(b.title, QStringLiteral("INFORMACIÓN"));
    for (const char* nombre : {"EA4ZZ-144.edi", "EA4ZZ-432.edi"}) {
        SCOPED_TRACE(nombre);
        // Declared outside the assertion because the macro runs its statement in a block of its
        // own, and the checks below still need the result.
        bv::salidatest::FicheroEdiLeido leido;
        ASSERT_NO_THROW(leido = bv::salidatest::LeeFicheroEdi(carpeta.file(QString::fromLatin1(nombre))));
        // Start and end dates of kVhf joined as yyyymmdd;yyyymmdd.
        EXPECT_EQ(leido.Clave(QStringLiteral("TDate")), QStringLiteral("20240504;20240505"));
        EXPECT_EQ(leido.Clave(QStringLiteral("RName")), QStringLiteral("Ana"));
    }
    // Only QSOs 1 to 3 are on 144; a count of 4 would mean that the 432 contact had leaked into
    // this file.
    EXPECT_EQ(bv::salidatest::LeeFicheroEdi(carpeta.file(QStringLiteral("EA4ZZ-144.edi"))).registros.size(),
              3);
    // The box was clear when the panel opened; the EDI run leaves it checked.
    EXPECT_TRUE(Control<QCheckBox>(f, "ListasPorBanda(0)")->isChecked());
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("LISTAR"));
    EXPECT_TRUE(f->NavegacionLineas);
    EXPECT_TRUE(f->Listar->isEnabled());
    EXPECT_TRUE(f->Volver->isEnabled());
    EXPECT_TRUE(f->PanelDxcc->isVisible());
    EXPECT_FALSE(Control<QWidget>(f, "FrameProceso")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(ColumnaLinea::FechaQso, f->LineaActual()));
    // The run must leave no rows behind in either of these tables.
    EXPECT_EQ(Libro()->scalar(QStringLiteral("SELECT COUNT(*) FROM Listados")).toInt(), 0);
    EXPECT_EQ(Libro()->scalar(QStringLiteral("SELECT COUNT(*) FROM Resumen")).toInt(), 0);
}

TEST_F(Listar, FormatoAdifMuestraSuPanelYAceptarOCancelarDevuelvenLaVentana) {
    AnadeQso(QStringLiteral("HF PRUEBA"), 1, QStringLiteral("14"), QStringLiteral("G3AAA"), 0);
    AnadeQso(QStringLiteral("HF PRUEBA"), 2, QStringLiteral("14"), QStringLiteral("F5BBB"), 0);
    FLogConcurso* f = Activa(QStringLiteral("HF PRUEBA"), {{"Banda4", "SI"}});
    ASSERT_NE(f, nullptr);
    f->Formato(2)->setChecked(true);
    auto* panel = Control<QGroupBox>(f, "PanelAdif");
    ASSERT_NE(panel, nullptr);
    const QString fichero = carpeta.file(QStringLiteral("EA4ZZ.adi"));
    // Cancel has to come first: its pass checks that no file exists, which could not hold once the
    // accept pass had written one.
    for (const char* boton : {"CancelarAdif", "AceptarAdif"}) {
        SCOPED_TRACE(boton);
        const int antes = Mensajes().size();
        PulsaF8(f);
        QTest::mouseClick(Control<QPushButton>(f, "AceptarListas(0)"), Qt::LeftButton);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->title(), QStringLiteral("Información sobre el formato ADIF"));
        // The file's folder by its path.
        EXPECT_TRUE(Control<QLabel>(f, "NotaAdif3")
                        ->text()
                        .startsWith(QStringLiteral(".- El programa genera un fichero MiIndicativo.Adi en el directorio ") +
                                    bv::files::folderText(bv::files::programFolder()) + QStringLiteral(". Si tiene")));
        EXPECT_FALSE(f->PanelDxcc->isVisible());
        EXPECT_FALSE(f->FrameLista->isVisible());
        script.answer(bv::ui::Answer::Ok);
        QTest::mouseClick(Control<QPushButton>(f, boton), Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        if (QByteArray(boton) == "CancelarAdif") {
            // Cancelling shows no message and writes nothing; the accept pass adds exactly one
            // message.
            EXPECT_EQ(Mensajes().size(), antes);
            EXPECT_FALSE(QFile::exists(fichero));
        } else {
            ASSERT_EQ(Mensajes().size(), antes + 1);
            EXPECT_EQ(script.boxes().last().title, QStringLiteral("INFORMACIÓN"));
            EXPECT_TRUE(Mensajes().last().endsWith(QStringLiteral("EA4ZZ.adi con 2 contactos.\r\n")));
            QFile leido(fichero);
            ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
            // ADIF closes each record with an end-of-record tag, so two tags confirm in the file
            // itself the 2 contacts that the message reports.
            EXPECT_EQ(leido.readAll().count("<EOR>"), 2);
        }
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("LISTAR"));
        EXPECT_TRUE(f->NavegacionLineas);
        EXPECT_TRUE(f->Listar->isEnabled());
        EXPECT_TRUE(f->Volver->isEnabled());
        EXPECT_TRUE(f->PanelDxcc->isVisible());
        EXPECT_TRUE(f->FrameLista->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f->Caja(ColumnaLinea::FechaQso, f->LineaActual()));
    }
}

// The listing options and the ADIF notes wait for their Aceptar: it has the
// focus, Enter presses it wherever the focus is, Space presses it when it has
// the focus, and the lines take neither key meanwhile.
TEST_F(Listar, IntroYEspacioPulsanElAceptarDeCadaPanel) {
    AnadeQso(QStringLiteral("HF PRUEBA"), 1, QStringLiteral("14"), QStringLiteral("G3AAA"), 0);
    AnadeQso(QStringLiteral("HF PRUEBA"), 2, QStringLiteral("14"), QStringLiteral("F5BBB"), 0);
    FLogConcurso* f = Activa(QStringLiteral("HF PRUEBA"), {{"Banda4", "SI"}});
    ASSERT_NE(f, nullptr);
    f->Formato(2)->setChecked(true);
    auto* listados = Control<QGroupBox>(f, "TipoDeListas(0)");
    auto* aceptarListas = Control<QPushButton>(f, "AceptarListas(0)");
    auto* adif = Control<QGroupBox>(f, "PanelAdif");
    auto* aceptarAdif = Control<QPushButton>(f, "AceptarAdif");
    ASSERT_TRUE(listados && aceptarListas && adif && aceptarAdif);
    // Sends any key by the same route as PulsaF8, then runs the pending events so that changes of
    // focus and visibility have settled before the next check.
    auto pulsa = [&](Qt::Key tecla) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f, tecla);
        QCoreApplication::processEvents();
    };
    const struct {
        Qt::Key tecla;
        bool trasUnaOpcion;  // the focus on the line's date after a click on an option
    } casos[] = {
        {Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Space, false}, {Qt::Key_Return, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QKeySequence(c.tecla).toString().toStdString());
        SCOPED_TRACE(c.trasUnaOpcion);
        const int antes = Mensajes().size();
        // Each pass starts without the file, so finding it at the end proves that this pass wrote
        // it and not an earlier one.
        QFile::remove(carpeta.file(QStringLiteral("EA4ZZ.adi")));
        // Taken before F8 so that the later check can tell that a click on an option gives the
        // focus back to this very box.
        QLineEdit* fecha = f->Caja(ColumnaLinea::FechaQso, f->LineaActual());
        PulsaF8(f);
        ASSERT_TRUE(listados->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), aceptarListas);
        if (c.trasUnaOpcion) {
            auto* orden = Control<QCheckBox>(f, "ListaPorOrden(0)");
            // Two clicks clear the box and check it again, so the option ends as it began and only
            // the focus has moved. The click lands 4 pixels from the left edge, on the check mark,
            // since the middle of a wide box may lie outside its active area.
            for (int vez = 0; vez < 2; ++vez)
                QTest::mouseClick(orden, Qt::LeftButton, {}, QPoint(4, orden->height() / 2));
            ASSERT_TRUE(orden->isChecked());
            ASSERT_EQ(QApplication::focusWidget(), fecha);
            // Space and the arrows reach no line while the panel waits.
            const int linea = f->LineaActual();
            for (Qt::Key k : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Down}) pulsa(k);
            EXPECT_EQ(f->LineaActual(), linea);
            EXPECT_TRUE(listados->isVisible());
        }
        // The same key is pressed twice in each pass: here it accepts the listing options and
        // opens the ADIF notes, and further down it accepts the notes and writes the file.
        pulsa(c.tecla);
        EXPECT_FALSE(listados->isVisible());
        ASSERT_TRUE(adif->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), aceptarAdif);
        script.answer(bv::ui::Answer::Ok);
        pulsa(c.tecla);
        EXPECT_FALSE(adif->isVisible());
        ASSERT_EQ(Mensajes().size(), antes + 1);
        EXPECT_TRUE(Mensajes().last().endsWith(QStringLiteral("EA4ZZ.adi con 2 contactos.\r\n")));
        EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("EA4ZZ.adi"))));
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("LISTAR"));
        EXPECT_EQ(QApplication::focusWidget(), f->Caja(ColumnaLinea::FechaQso, f->LineaActual()));
    }
}

// This format skips the options panel: F8 alone leads to the finished database and its message.
TEST_F(Listar, FormatoComarcasCreaLaBaseSinPanelYDevuelveLaVentana) {
    AnadeQso(QStringLiteral("COMARCAS CATALANAS"), 1, QStringLiteral("144"), QStringLiteral("EA3AAA"), 40);
    // Multipliers and points kept as logged: F8 rescores the edition first.
    FLogConcurso* f = Activa(QStringLiteral("COMARCAS CATALANAS"),
                             {{"GestionManualMult", true}, {"GestionManualPuntos", true}});
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Formato(5)->isEnabled());
    f->Formato(5)->setChecked(true);
    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    PulsaF8(f);
    EXPECT_FALSE(Control<QGroupBox>(f, "TipoDeListas(0)")->isVisible());
    EXPECT_EQ(Mensajes(),
              QStringList{QStringLiteral("La lista ha sido creada como: VUEA4ZZ.MDB en la carpeta ") +
                          bv::files::folderText(bv::files::programFolder())});
    // Opening the file and reading the callsign back proves that it is a usable database holding
    // the logged contact, not just a file with the right name.
    auto base = bv::db::Database::open(carpeta.file(QStringLiteral("VUEA4ZZ.MDB")));
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT Indicatiu FROM QSO")).toString(), QStringLiteral("EA3AAA"));
    base->close();
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("LISTAR"));
    EXPECT_TRUE(f->NavegacionLineas);
    EXPECT_TRUE(f->Listar->isEnabled());
    EXPECT_TRUE(f->PanelDxcc->isVisible());
    EXPECT_FALSE(Control<QWidget>(f, "FrameProceso")->isVisible());
}

TEST_F(Listar, LosConcursosPorBandaEmpiezanConListasPorCadaBanda) {
    // These two settings name the contests that list by band. That is why MEMORIAL EA4ABC is
    // expected to start by band while MEMORIAL EA4XYZ, which neither setting names, is not.
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteConcursoRegionalPorBanda),
                            QStringLiteral("SEGOVIA-EA4RCS"));
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteConcursoMemorialPorBanda),
                            QStringLiteral("MEMORIAL EA4ABC"));
    struct Caso {
        const char* nombre;
        bool porBanda;
    };
    const Caso casos[] = {{"CNFM", true},
                          {"PZK SUMMER V-U-SHF", true},
                          {"SEGOVIA-EA4RCS", true},
                          {"MEMORIAL EA4ABC", true},
                          {"MEMORIAL EA4XYZ", false},
                          {"OTRO CONCURSO", false}};
    int numero = 0;
    for (const Caso& c : casos) {
        AnadeConcurso(++numero, QString::fromLatin1(c.nombre), QStringLiteral("2024"), kVhf);
        AnadeQso(QString::fromLatin1(c.nombre), numero, QStringLiteral("144"), QStringLiteral("EA1AAA"), 10);
    }
    // The count starts again so that each contest is opened under the number it was stored with in
    // the first loop: CNFM is 1 and OTRO CONCURSO is 6.
    numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromLatin1(c.nombre);
        FLogConcurso* f = Activa(nombre, {}, ++numero, false);
        ASSERT_NE(f, nullptr);
        // The operator's choice of the last run does not carry over.
        auto* porBanda = Control<QCheckBox>(f, "ListasPorBanda(0)");
        auto* porOrden = Control<QCheckBox>(f, "ListaPorOrden(0)");
        // The box is first set to the opposite of what is expected, so the check passes only if
        // opening the panel really sets it. For CNFM it is cleared here and must come back
        // checked.
        porBanda->setChecked(!c.porBanda);
        QTest::mouseClick(f->Listar, Qt::LeftButton);
        EXPECT_EQ(porBanda->isChecked(), c.porBanda);
        EXPECT_NE(porOrden->isChecked(), porBanda->isChecked());
        // A click on either box clears the other and gives the focus back to the line.
        QTest::mouseClick(porOrden, Qt::LeftButton, {}, QPoint(4, porOrden->height() / 2));
        EXPECT_NE(porOrden->isChecked(), porBanda->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), f->Caja(ColumnaLinea::FechaQso, f->LineaActual()));
    }
}

// The two options of the summary sheet exclude each other: checking the second must clear the one
// that starts checked.
TEST_F(Listar, LasOpcionesDeLaHojaResumenSeExcluyen) {
    AnadeQso(QStringLiteral("VHF PRUEBA"), 1, QStringLiteral("144"), QStringLiteral("EA1AAA"), 10);
    FLogConcurso* f = Activa(QStringLiteral("VHF PRUEBA"));
    ASSERT_NE(f, nullptr);
    // The panel is shown directly, without a listing run, and the events are processed so that it
    // is laid out before it is clicked.
    f->TipoDeHoja->show();
    QCoreApplication::processEvents();
    auto* puntos = Control<QCheckBox>(f, "PuntuacionPorBanda");
    auto* multis = Control<QCheckBox>(f, "MultPorBanda");
    ASSERT_TRUE(puntos && multis);
    EXPECT_TRUE(puntos->isChecked());
    QTest::mouseClick(multis, Qt::LeftButton, {}, QPoint(4, multis->height() / 2));
    EXPECT_TRUE(multis->isChecked());
    EXPECT_FALSE(puntos->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(ColumnaLinea::FechaQso, f->LineaActual()));
    // Having the focus is not enough: the date box of the current line must also show the yellow
    // background.
    EXPECT_EQ(f->Caja(ColumnaLinea::FechaQso, f->LineaActual())->palette().color(QPalette::Base),
              QColor(255, 255, 0));
}

}  // namespace prueba_flogconcursolistar
