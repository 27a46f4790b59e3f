// The contest window's Cabrillo run through its widgets: F8, "Formato
// Cabrillo", the settings window, and the files in the program folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "LectorCabrillo.h"
#include "PruebaLog.h"
#include "contest/salida/Cabrillo.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "shell/Globales.h"
#include "support/ZonaHoraria.h"
#include "support/Ventana.h"
#include "qso/nucleo/Satelites.h"
#include "platform/files/ProgramFolder.h"

namespace prueba_cabrillosalida {

using bv::concursos::Cabrillo;
using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

// The contest row that Anade() starts from: a weekend in May 2024, with the locator among the
// things received. A test changes single fields through the `cambios` argument and leaves this one
// as it is.
const Fila kVhf{{"ModoConcurso", "SSB"},   {"FechaInicio", QDate(2024, 5, 4)}, {"HoraInicio", "14:00"},
                {"FechaFinal", QDate(2024, 5, 5)}, {"HoraFinal", "14:00"},  {"LocatorConcurso", "IN80DO"},
                {"Categoria", "SO"},       {"Banda1", "NO"},                  {"Banda10", "SI"},
                {"Banda11", "SI"},         {"Banda12", "SI"},                 {"Banda13", "SI"},
                {"RecibeLocator", "SI"}};

// Drives a whole Cabrillo run from the widgets. A test puts QSOs in the logbook with AnadeQso(),
// opens the contest window with Activa(), runs Lista() with a function that works the settings
// window, and then checks the notices, the files and the tables. Two databases take part: Libro()
// holds the QSOs and the work tables, and the one at Ruta() holds ResumenCabrillo.
class SalidaCabrillo : public bv::concursostest::VentanaLogConcurso {
public:
    // The time given to the base is one hour after the end of the contest in kVhf.
    SalidaCabrillo() : VentanaLogConcurso(QDateTime(QDate(2024, 5, 5), QTime(15, 0, 0))) {}
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        // Starting from an empty table lets the tests read a count of 1 as "this run saved its
        // settings" and 0 as "it did not".
        bv::db::Database::open(Ruta())->execute(QStringLiteral("DELETE FROM ResumenCabrillo"));
    }
    // Writes the QSO straight into the logbook, without the contest window. All of them have
    // multiplier 1 and the same date and edition, and the received serial is the sent one plus 10,
    // so the two can be told apart.
    void AnadeQso(const QString& concurso, int numero, const QString& banda, const QString& indicativo, int km) {
        Libro()->execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                           "Concurso, Edicion, NumeralEnviado, NumeralRecibido, RsEnviado, RsRecibido, "
                           "QraLocatorRecibido, KmDistancia, Multiplicador, Dxcc) VALUES (?, ?, '15:00', ?, "
                           "'SSB', ?, ?, '2024', ?, ?, '59', '59', 'IN70AA', ?, 1, 'EA')"),
            {numero, QDate(2024, 5, 4), banda, indicativo, concurso, numero, numero + 10, km});
    }
    void Anade(const QString& nombre, int numero, const Fila& cambios = {}) {
        // The scores as logged: the listings rescore the edition first.
        Fila fila = kVhf;
        fila[QStringLiteral("GestionManualMult")] = true;
        fila[QStringLiteral("GestionManualPuntos")] = true;
        // The changes go in last, so they win over kVhf and over the two manual scoring flags.
        for (const auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
    }
    // Pass `anade` false when the contest is already in the table, as when two are prepared before
    // either is opened. The result can be null, so callers check it before use.
    FLogConcurso* Activa(const QString& nombre, int numero, bool anade = true) {
        if (anade) Anade(nombre, numero);
        FLogConcurso* f = ActivaLog(numero, nombre);
        if (f) Reposa(f);
        return f;
    }
    template <typename W>
    static W* Control(QWidget* f, const char* nombre) {
        return f->findChild<W*>(QString::fromLatin1(nombre));
    }
    // Listar with the Cabrillo format; `ventana` works the settings window
    // while it is shown modally.
    void Lista(FLogConcurso* f, bool porBanda, std::function<void(Cabrillo&)> ventana) {
        f->Formato(1)->setChecked(true);
        QTest::mouseClick(f->Listar, Qt::LeftButton);
        Control<QCheckBox>(f, porBanda ? "ListasPorBanda(0)" : "ListaPorOrden(0)")->setChecked(true);
        bool visto = false;
        // Has to be set up before the click below, which is what opens the window and then waits
        // inside it.
        bv::test::AlAbrirse<Cabrillo>([&](Cabrillo& c) {
            visto = true;
            ventana(c);
        });
        QTest::mouseClick(Control<QPushButton>(f, "AceptarListas(0)"), Qt::LeftButton);
        // Without this check a run that never showed the window would pass unnoticed, since the
        // function with the test's own steps would simply not be called.
        EXPECT_TRUE(visto);
    }
    static void Acepta30(Cabrillo& c) {
        // The version is looked up by its text, so the order of the entries in the list does not
        // matter.
        c.CatConcurso->setCurrentIndex(c.CatConcurso->findText(QStringLiteral("CABRILLO 3.0")));
        c.AceptarCabrillo->click();
    }
    // The state the contest window must return to after a run, whether it was accepted or
    // cancelled: still listing, with its buttons usable and the progress frame hidden.
    void EsperaListar(FLogConcurso* f) {
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("LISTAR"));
        EXPECT_TRUE(f->NavegacionLineas);
        EXPECT_TRUE(f->Listar->isEnabled());
        EXPECT_TRUE(f->Volver->isEnabled());
        EXPECT_TRUE(f->PanelDxcc->isVisible());
        EXPECT_FALSE(Control<QWidget>(f, "FrameProceso")->isVisible());
    }
    // The boxes of the run, the notices of work still to come left out.
    QStringList Mensajes() const {
        QStringList textos;
        for (const QString& t : script.texts())
            if (!t.contains(QStringLiteral("no está disponible"))) textos << t;
        return textos;
    }
    // Counts in the logbook only. ResumenCabrillo is in the other database, which is why the tests
    // query it separately.
    int Cuenta(const char* tabla) {
        return Libro()->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }
    // The bands are mixed on purpose of order: 144, 432, 144, 1296. By band that is 300 km in two
    // QSOs, then 50 and 70 in one each.
    void QsosVhf() {
        AnadeQso(QStringLiteral("VHF PRUEBA"), 1, QStringLiteral("144"), QStringLiteral("EA1AA"), 100);
        AnadeQso(QStringLiteral("VHF PRUEBA"), 2, QStringLiteral("432"), QStringLiteral("EA2BB"), 50);
        AnadeQso(QStringLiteral("VHF PRUEBA"), 3, QStringLiteral("144"), QStringLiteral("EA3CC"), 200);
        AnadeQso(QStringLiteral("VHF PRUEBA"), 4, QStringLiteral("1296"), QStringLiteral("EA5DD"), 70);
    }
};

// One file is written for each band that has QSOs, and a single notice names them all in band
// order.
TEST_F(SalidaCabrillo, UnFicheroPorBandaEnOrdenDeBandasYLaBandaSinQsosNoSale) {
    QsosVhf();
    FLogConcurso* f = Activa(QStringLiteral("VHF PRUEBA"), 1);
    ASSERT_NE(f, nullptr);
    // The answer has to be queued before the run, because the notice comes up while Lista() is
    // still inside its click.
    script.answer(bv::ui::Answer::Ok);
    Lista(f, true, Acepta30);
    const QString informe = QStringLiteral(
        "Se ha seleccionado el obtener listas por CADA BANDA, si no es correcto vuelva a la pantalla del LOG y "
        "seleccione 'Listas por orden de QSO'.\r\n\r\nSe han generado los siguientes ficheros en formato CABRILLO "
        "en la carpeta ") + bv::files::folderText(bv::files::programFolder()) +
        QStringLiteral(".\r\n\r\nEA4ZZ-144.LOG\r\nEA4ZZ-432.LOG\r\nEA4ZZ-1296.LOG\r\n");
    ASSERT_EQ(Mensajes(), QStringList{informe});
    EXPECT_EQ(script.boxes().last().title, QStringLiteral("INFORMACIÓN"));
    EXPECT_EQ(script.boxes().last().icon, bv::ui::Icon::Information);
    for (const auto& [nombre, qsos] : {std::pair{"EA4ZZ-144.LOG", 2}, {"EA4ZZ-432.LOG", 1}, {"EA4ZZ-1296.LOG", 1}}) {
        SCOPED_TRACE(nombre);
        bv::salidatest::FicheroCabrilloLeido leido;
        ASSERT_NO_THROW(leido = bv::salidatest::LeeFicheroCabrillo(carpeta.file(QString::fromLatin1(nombre))));
        EXPECT_EQ(leido.version, QStringLiteral("3.0"));
        // The two QSOs on 144 were not logged one after the other, so a count of 2 shows that they
        // were gathered into one file.
        EXPECT_EQ(leido.qsos.size(), qsos);
    }
    // Accepting the settings window saves one row, however many band files come out of it.
    EXPECT_EQ(bv::db::Database::open(Ruta())->scalar(QStringLiteral("SELECT COUNT(*) FROM ResumenCabrillo")).toInt(),
              1);
    // After a run by bands, both work tables are left empty.
    EXPECT_EQ(Cuenta("Listados"), 0);
    EXPECT_EQ(Cuenta("Resumen"), 0);
    EsperaListar(f);
}

// One file with all four QSOs still needs the figures of each band, so the run makes the band
// summaries as well as the single listing.
TEST_F(SalidaCabrillo, UnaListaTomaLaPuntuacionDeLosResumenesDeBanda) {
    QsosVhf();
    FLogConcurso* f = Activa(QStringLiteral("VHF PRUEBA"), 1);
    ASSERT_NE(f, nullptr);
    script.answer(bv::ui::Answer::Ok);
    Lista(f, false, Acepta30);
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].startsWith(
        QStringLiteral("Se ha seleccionado el obtener listas por ORDEN DE QSO en una única lista")));
    EXPECT_TRUE(Mensajes()[0].endsWith(bv::files::folderText(bv::files::programFolder()) +
                                       QStringLiteral(".\r\n\r\nEA4ZZ.LOG\r\n")));
    bv::salidatest::FicheroCabrilloLeido leido;
    ASSERT_NO_THROW(leido = bv::salidatest::LeeFicheroCabrillo(carpeta.file(QStringLiteral("EA4ZZ.LOG"))));
    EXPECT_EQ(leido.qsos.size(), 4);
    // (100 + 200 + 50 + 70) km times four multipliers, from the three bands' rows.
    EXPECT_EQ(leido.Valores(QStringLiteral("CLAIMED-SCORE")), QStringList{QStringLiteral("1680")});
    // Unlike the run by bands, this one leaves its summary rows in place, one for each of 144, 432
    // and 1296.
    EXPECT_EQ(Cuenta("Resumen"), 3);
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("EA4ZZ-144.LOG"))));
    EsperaListar(f);
}

// A contest that claims the score its window shows: the Cabrillo file
// carries the window's figure, not the bands' points times multipliers.
TEST_F(SalidaCabrillo, ElConcursoQueDeclaraLaPuntuacionDeLaVentanaLaLlevaAlFichero) {
    const QString nombre = QStringLiteral("NACIONAL DE V-U-SHF");
    // These are the QSOs of QsosVhf() under another contest name, so the bands' rows would again
    // give 420 × 4 = 1680.
    AnadeQso(nombre, 1, QStringLiteral("144"), QStringLiteral("EA1AA"), 100);
    AnadeQso(nombre, 2, QStringLiteral("432"), QStringLiteral("EA2BB"), 50);
    AnadeQso(nombre, 3, QStringLiteral("144"), QStringLiteral("EA3CC"), 200);
    AnadeQso(nombre, 4, QStringLiteral("1296"), QStringLiteral("EA5DD"), 70);
    FLogConcurso* f = Activa(nombre, 1);
    ASSERT_NE(f, nullptr);
    script.answer(bv::ui::Answer::Ok);
    Lista(f, false, Acepta30);
    ASSERT_EQ(Mensajes().size(), 1) << Mensajes().join(u'|').toStdString();
    bv::salidatest::FicheroCabrilloLeido leido;
    ASSERT_NO_THROW(leido = bv::salidatest::LeeFicheroCabrillo(carpeta.file(QStringLiteral("EA4ZZ.LOG"))));
    const QString ventana = f->LTotalPuntos->text();
    // Guards the next check: if the window happened to show 1680 too, the file would not tell
    // which of the two figures it had taken.
    EXPECT_NE(ventana, QStringLiteral("1680"));
    EXPECT_EQ(leido.Valores(QStringLiteral("CLAIMED-SCORE")), QStringList{ventana});
}

// Cancelling leaves no file, no notice and no saved settings, but it still empties the work tables
// and returns the window to its listing state.
TEST_F(SalidaCabrillo, CancelarNoEscribeNiAvisaYVaciaLasTablas) {
    QsosVhf();
    FLogConcurso* f = Activa(QStringLiteral("VHF PRUEBA"), 1);
    ASSERT_NE(f, nullptr);
    // A row left from before makes the count of 0 below mean something: the table has to be
    // emptied, not merely never filled.
    Libro()->execute(QStringLiteral("INSERT INTO Resumen (Concurso, Banda) VALUES ('X', '144')"));
    Lista(f, true, [](Cabrillo& c) { c.CancelarCabrillo->click(); });
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("EA4ZZ-144.LOG"))));
    EXPECT_EQ(Cuenta("Listados"), 0);
    EXPECT_EQ(Cuenta("Resumen"), 0);
    EXPECT_EQ(bv::db::Database::open(Ruta())->scalar(QStringLiteral("SELECT COUNT(*) FROM ResumenCabrillo")).toInt(),
              0);
    EsperaListar(f);
}

// With two contest windows open at once, the settings window must start from the exchange of the
// contest that opened it and not from that of the last one activated.
TEST_F(SalidaCabrillo, CadaVentanaConfiguraConSusPropiosAjustes) {
    Anade(QStringLiteral("CON NUMERO"), 1);
    // The opposite exchange to the first contest, which sends the serial number: this one sends
    // the locator instead.
    Anade(QStringLiteral("CON LOCATOR"), 2, {{"EnviaNumeral", "NO"}, {"EnviaLocator", "SI"}});
    FLogConcurso* a = Activa(QStringLiteral("CON NUMERO"), 1, false);
    ASSERT_NE(a, nullptr);
    FLogConcurso* b = Activa(QStringLiteral("CON LOCATOR"), 2, false);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    struct Visto {
        bool numero = false, locator = false;
    };
    for (const auto& [f, numero] : {std::pair{a, true}, std::pair{b, false}}) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        // The second window was opened last, so the first has to be brought to the front before
        // its run.
        f->activateWindow();
        Visto visto;
        Lista(f, true, [&visto](Cabrillo& c) {
            // The boxes are read before cancelling, while the settings window still exists.
            visto = {c.CabrilloNumSerieEnv->isChecked(), c.CabrilloLocatorEnv->isChecked()};
            c.CancelarCabrillo->click();
        });
        EXPECT_EQ(visto.numero, numero);
        EXPECT_EQ(visto.locator, !numero);
    }
}

// One instant, the PC set to three zones, in summer and in winter: the new
// line, the saved row and the Cabrillo line carry the system's UTC date and
// time.
TEST_F(SalidaCabrillo, LaLineaElQsoYElCabrilloLlevanLaHoraUtcDelSistemaSeaCualSeaLaZonaDelPc) {
    using C = bv::concursos::ColumnaLinea;
    // The start-up steps the shared save relies on.
    bv::qso::CreaTablaModosPropagacion(*Libro());
    // Both instants are 23:40 UTC, close to midnight, so that a local time would also change the
    // date. In Madrid the May one is 01:40 on the 5th and the January one 00:40 on the 14th.
    struct Caso {
        QDateTime utc;
        float diferencia;
        const char* fecha;
        const char* hora;
        const char* cabrillo;
    };
    const Caso casos[] = {
        {QDateTime(QDate(2024, 5, 4), QTime(23, 40), Qt::UTC), -2.0f, "04-05-2024", "23:40", "2024-05-04"},
        {QDateTime(QDate(2024, 1, 13), QTime(23, 40), Qt::UTC), -1.0f, "13-01-2024", "23:40", "2024-01-13"},
    };
    for (const char* zona : {"UTC", "Europe/Madrid", "Atlantic/Canary"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << zona << " " << c.fecha);
            const bv::test::ZonaHoraria z(zona);
            bv::platform::Clock::setFixedUtc(c.utc);
            // The configured difference changes with the season but not with the zone, so in some
            // rounds it disagrees with the PC's zone. The expected date and time are the same in
            // all of them.
            bv::shell::Shell().DiferenciaHoraUtc = c.diferencia;
            // The notices of earlier rounds are still in the list, so the check after saving
            // compares with this count and not with zero.
            const qsizetype avisos = Mensajes().size();
            // Each round uses contest number 1 again and expects a single QSO in the file, so the
            // logbook and the contests are cleared first.
            Libro()->execute(QStringLiteral("DELETE FROM LibroRidedir"));
            Ejecuta(QStringLiteral("DELETE FROM Concursos"));
            const QDate dia = c.utc.date();
            // The contest is moved to the day of the case; with the May dates of kVhf the January
            // instant would fall outside it.
            Anade(QStringLiteral("VHF PRUEBA"), 1, {{"FechaInicio", dia}, {"FechaFinal", dia.addDays(1)}});
            if (v && Cierra()) v = nullptr;
            FLogConcurso* f = ActivaLog(1, QStringLiteral("VHF PRUEBA"));
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
            auto caja = [f](C columna) { return f->CajaActual(columna); };
            EXPECT_EQ(caja(C::FechaQso)->text(), QString::fromLatin1(c.fecha));
            EXPECT_EQ(caja(C::HoraQso)->text(), QString::fromLatin1(c.hora));
            caja(C::Banda)->setText(QStringLiteral("144"));
            // The band button is found by its text. An index without a button gives null and is
            // passed over.
            for (int i = 0; i < 20; ++i)
                if (QRadioButton* b = f->Option3D1(i); b && b->text() == QLatin1String("144")) {
                    b->setEnabled(true);
                    b->setChecked(true);
                }
            caja(C::Indicativo)->setText(QStringLiteral("EA1AA"));
            caja(C::NumeralRecibido)->setText(QStringLiteral("011"));
            caja(C::QraLocatorRecibido)->setText(QStringLiteral("IN70AA"));
            caja(C::PuntosRecibidos)->setText(QStringLiteral("1"));
            // F12 saves the line, which is why the fields above are filled in first.
            QTest::keyClick(caja(C::Indicativo), Qt::Key_F12);
            // No new notice may have appeared; if one did, its text is printed with the failure.
            ASSERT_EQ(Mensajes().size(), avisos) << Mensajes().join(u'|').toStdString();
            auto fila = Libro()->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"),
                                               bv::db::RecordsetType::Snapshot);
            ASSERT_FALSE(fila->eof());
            EXPECT_EQ(fila->value(QStringLiteral("FechaQso")).toDate(), dia);
            EXPECT_EQ(fila->value(QStringLiteral("HoraQso")).toString(), QString::fromLatin1(c.hora));
            fila.reset();

            Reposa(f);
            script.answer(bv::ui::Answer::Ok);
            Lista(f, false, Acepta30);
            bv::salidatest::FicheroCabrilloLeido leido;
            ASSERT_NO_THROW(leido = bv::salidatest::LeeFicheroCabrillo(carpeta.file(QStringLiteral("EA4ZZ.LOG"))));
            ASSERT_EQ(leido.qsos.size(), 1);
            // Stops the test here if the line is too short, since the two checks below read its
            // third and fourth fields.
            ASSERT_GE(leido.qsos[0].size(), 4);
            EXPECT_EQ(leido.qsos[0][2], QString::fromLatin1(c.cabrillo));
            // Cabrillo writes the time without the colon, so 23:40 becomes 2340.
            EXPECT_EQ(leido.qsos[0][3], QString::fromLatin1(c.hora).remove(2, 1));
            // The windows are closed before the next round deletes the contests and changes the
            // zone and the clock.
            CierraLogs();
        }
    }
}

}  // namespace prueba_cabrillosalida
