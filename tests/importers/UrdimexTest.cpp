/*
 * Drives the ADIF import window through whole runs on a program folder made for the test, then
 * checks the boxes shown, the rows staged in Importaciones and the rows that reached LibroRidedir.
 * A run goes through Load, the choice of kind, the choice of file and Aceptar, and that last click
 * returns when the run is over. Box answers are therefore queued beforehand, and a timer answers
 * the questions about unknown fields from inside the run. The boxes are recorded in order, so
 * their number and positions tell how far a run got. The last tests exercise the field question on
 * its own and look for the built program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "PruebaImportacion.h"
#include "countries/ParchesPaises.h"
#include "importers/PTipo.h"
#include "importers/Urdimex.h"
#include "platform/clock/Clock.h"
#include "qsl/EscribeRegistroAdif.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/Rotulos.h"
#include "support/Ventana.h"

using namespace bv::importadorestest;
using bv::importadores::PTipo;
using bv::importadores::Urdimex;
using bv::ui::Answer;
using bv::ui::BoxScript;
using bv::ui::Buttons;
using bv::ui::Icon;
using bv::ui::RecordedBox;

namespace {

// The whole text of the question when the check finds nothing to report. Tests compare it for
// equality, so any problem named before the question makes them fail.
const QString kPreguntaLog =
    QStringLiteral("- La verificación del fichero ADIF ha sido correcta.\r ¿Desea INSERTAR los contactos? ");
// Kept apart from the counts so that a failed run can be checked too: none of its boxes may end
// with this text.
const QString kFinLog =
    QStringLiteral("- El proceso de importación ha finalizado correctamente. Deberá de ejecutar la utilidad "
                   "'RENUMERAR QSOS'  para ordenarlos cronológicamente y asignarles número de QSO.\r-También debe "
                   "ejecutar la utilidad 'ACTUALIZAR ESTADÍSTICAS' para incluir los QSO importados en las mismas.");
// The closing box of a log: its counts, then the fixed text.
QString FinLog(int insertados, int repetidos, const QString& mas = {}) {
    // The order is inserted, repeated, then the lines of `mas`, then the fixed ending. FinLog(0,
    // 4) is the closing box of a file whose four QSOs were all in the logbook already.
    return QStringLiteral("- QSO insertados en el libro: %1.\r- QSO que ya estaban en el libro y no se han "
                          "insertado: %2.\r")
               .arg(insertados)
               .arg(repetidos) +
           mas + kFinLog;
}
// Closing text after answering No to the insertion question.
const QString kCancelado = QStringLiteral("El proceso de importación ha sido cancelado por el usuario.");

// Answers each field question as it opens, through its buttons: the field
// of `respuestas` for the name shown, "Ignorar" for the others.
class RespuestasPTipo {
public:
    // Must exist before the click that starts the run: that click blocks while a question is open,
    // and the 5 ms timer is what still gets a turn in the question's own event loop. With an empty
    // map every question is ignored but still recorded, so an unwanted one shows up in `nombres`
    // instead of holding the test.
    explicit RespuestasPTipo(QMap<QString, QString> respuestas) : respuestas_(std::move(respuestas)) {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Responde(); });
        reloj_.start(5);
    }

    // Parallel lists with one entry per question, as long as the counter is found: the name asked
    // about, its content, and the line the window's counter stood on.
    QStringList nombres, contenidos, lineas;
    // Goes false as soon as one question is closed by Esc or by close(), and stays false for the
    // later ones.
    bool escapeNoCierra = true;

private:
    void Responde() {
        auto* d = qobject_cast<PTipo*>(QApplication::activeModalWidget());
        // Ticks keep coming while a question is open or another window is modal. The property
        // marks the dialog object as handled, so a later tick leaves it alone, while a new
        // question is a new object without the mark.
        if (!d || !bv::test::TieneElTeclado(d) || d->property("respondido").toBool()) return;
        // Set before any key or click is sent, because those can run events and let another tick
        // in while this one is still at work.
        d->setProperty("respondido", true);
        // Read before the dialog gets any input, so the lists hold what it showed on opening.
        nombres.append(d->Text1->text());
        contenidos.append(d->Text2->text());
        // The window's counter at the question.
        if (auto* contador = d->parentWidget()->findChild<QLineEdit*>(QStringLiteral("Text1")))
            lineas.append(contador->text());
        // Esc and the close request leave the question open.
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        if (!d->isVisible()) escapeNoCierra = false;
        // A name missing from the map gives an empty string, which means Ignorar. With
        // {"<EPC_NUM:" → "NumeralRecibido"}, the question for "<SWEATER:" ends here.
        const QString campo = respuestas_.value(d->Text1->text());
        if (campo.isEmpty()) {
            d->Ignorar->click();
            return;
        }
        // The field must be spelled exactly as in the list. If it isn't found, Aceptar is clicked
        // with nothing selected, which leaves the question open, and the mark set above prevents a
        // second try.
        const QList<QListWidgetItem*> hallados = d->ListaCampos->findItems(campo, Qt::MatchExactly);
        if (!hallados.isEmpty()) hallados.first()->setSelected(true);
        d->Aceptar->click();
    }

    QMap<QString, QString> respuestas_;
    // Declared after the map so that it is destroyed first: no tick can reach `respuestas_` once
    // that is gone.
    QTimer reloj_;
};

// Counts through a connection of its own, opened and closed in the call, so a count taken before a
// run holds nothing open during it. COUNT(*) gives one row even for an empty table, hence no check
// for the end.
int FilasLibro(const CarpetaUrdimex& carpeta) {
    auto libro = carpeta.AbreLibro();
    auto rs = libro->openRecordset(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir"), bv::db::RecordsetType::Snapshot);
    const int n = rs->value(0).toInt();
    rs->close();
    libro->close();
    return n;
}

class VentanaUrdimex : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so TearDown must release it or later tests would
    // run at this date. The window is a member and is already built by now, but Load, called from
    // the test body, sees the fixed time. The valid QSO dates written out in these tests all fall
    // before it.
    void SetUp() override { bv::platform::Clock::setFixed(QDateTime(QDate(2026, 4, 10), QTime(12, 0))); }
    void TearDown() override { bv::platform::Clock::release(); }

    // The window loaded and shown on the program folder.
    void Abre() {
        // ASSERT_* leaves just the function it stands in. A failure here is reported, but the test
        // that called Abre carries on.
        ASSERT_TRUE(ventana.Load());
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    // The kind chosen and accepted, then the file of the program folder.
    void Elige(QRadioButton* tipo, const QString& fichero) {
        tipo->click();
        // The file panel is uncovered by this click, so the kind has to be accepted before a file
        // is picked.
        ventana.AceptarTipo->click();
        // Exact matching respects case, so `fichero` must be written as it is on disk.
        const QList<QListWidgetItem*> hallados = ventana.File1->findItems(fichero, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << fichero.toStdString();
        hallados.first()->setSelected(true);
    }
    // The window after a run: only "Salir" is left.
    void EsperaFinal() {
        EXPECT_FALSE(ventana.Aceptar->isEnabled());
        EXPECT_TRUE(ventana.Cancelar->isEnabled());
        EXPECT_EQ(ventana.Cancelar->text(), QStringLiteral("&Salir"));
        // After a run the window refuses a plain close request and stays visible; the button, now
        // "&Salir", is what ends it.
        ventana.close();
        EXPECT_TRUE(ventana.isVisible());
        ventana.Cancelar->click();
        EXPECT_FALSE(ventana.isVisible());
    }

    // Members are destroyed from last to first: the window goes before the script that answers its
    // boxes, and both go before the folder with the databases.
    CarpetaUrdimex carpeta;
    BoxScript script;
    Urdimex ventana;
};

TEST_F(VentanaUrdimex, AbreSobreElLibroActualConSuIndicativo) {
    carpeta.Escribe("dia.adi", Fixture("adif/registro31.adi"));
    // A file of another type, there to prove that the list filters: it must still count one entry.
    carpeta.Escribe("notas.txt", "no");
    Abre();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_TRUE(ventana.windowTitle().startsWith(QStringLiteral("Importación de ADIF-Versión ")));
    EXPECT_EQ(ventana.LibroUsado->text(), QStringLiteral("Importar al Libro de: EA4XYZ"));
    EXPECT_EQ(ventana.IndicativoUsado->text(), QStringLiteral("Con el Indicativo: EA4XYZ"));
    EXPECT_TRUE(ventana.TipoImportacion->isVisible());
    EXPECT_TRUE(ventana.ImportarLog->isChecked());
    EXPECT_TRUE(ventana.Aceptar->isVisible());
    EXPECT_EQ(ventana.Cancelar->text(), QStringLiteral("Cancelar"));
    // Joined into one string so that a failure prints the labels at fault and not just a count.
    EXPECT_EQ(bv::test::RotulosCortados(&ventana).join(QLatin1Char('\n')).toStdString(), "");
    // The lists open on the program folder, only on its ADIF files.
    EXPECT_EQ(ventana.Dir1->path(), QDir::cleanPath(carpeta.Ruta(".")));
    ASSERT_EQ(ventana.File1->count(), 1);
    EXPECT_EQ(ventana.File1->item(0)->text(), QStringLiteral("dia.adi"));
    EXPECT_EQ(ventana.TextDbase->text(), QStringLiteral("*.Adi"));
    // The logbook has its staging table, empty.
    EXPECT_TRUE(carpeta.AbreLibro()->hasTable(QStringLiteral("Importaciones"), Qt::CaseSensitive));
    EXPECT_TRUE(FilasImportadas(carpeta.Libro()).isEmpty());
}

TEST(VentanaUrdimexSinLibro, SinEstacionBaseAvisaYSigue) {
    // Built this way, the folder makes Load report that there is no base station. Load still
    // returns true after that one box, unlike the case of the missing index, where it returns
    // false.
    CarpetaUrdimex carpeta{QString(), QString()};
    BoxScript script;
    Urdimex ventana;
    ASSERT_TRUE(ventana.Load());
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("Advertencia"));
    EXPECT_EQ(script.boxes()[0].text,
              QStringLiteral("No hay creada la Estación Base.\r\nVuelva a ejecutar Brivante y utilice la opción "
                             "'Seleccionar o Crear Libro' "));
    EXPECT_EQ(script.boxes()[0].icon, Icon::Critical);
    // Without a key the labels keep what they show at design.
    EXPECT_EQ(ventana.LibroUsado->text(), QStringLiteral("Importar al libro de: QQ0QQ"));
    EXPECT_EQ(ventana.IndicativoUsado->text(), QStringLiteral("Con el Indicativo: QQ0QQ"));
    // The staging table is prepared even without a base station, so the warning doesn't cut Load
    // short.
    EXPECT_TRUE(bv::db::Database::open(carpeta.Libro())->hasTable(QStringLiteral("Importaciones"), Qt::CaseSensitive));
}

TEST(VentanaUrdimexSinLibro, SinIndiceDeLibrosTermina) {
    CarpetaUrdimex carpeta;
    ASSERT_TRUE(QFile::remove(carpeta.Ruta("LibrosRidedir.mdb")));
    BoxScript script;
    Urdimex ventana;
    EXPECT_FALSE(ventana.Load());
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    // Checked by its beginning only: what follows the line break is the reason for the failure,
    // which this test leaves open.
    EXPECT_TRUE(script.boxes()[0].text.startsWith(
        QStringLiteral("No se puede abrir la base de datos LibrosRidedir.mdb:\r\n")));
}

TEST_F(VentanaUrdimex, ElTipoDeImportacion) {
    Abre();
    // The window opens with ImportarLog checked, so the other kinds are clicked first and the
    // return to it is a real change, the one that empties the title. The QSL letter follows the
    // click itself, before AceptarTipo.
    ventana.ImportarEQSL->click();
    EXPECT_EQ(ventana.Sesion().LetraViaQsl, QStringLiteral("E"));
    ventana.ImportarLOTW->click();
    EXPECT_EQ(ventana.Sesion().LetraViaQsl, QStringLiteral("L"));
    EXPECT_EQ(ventana.TipoImportacion->title(), QStringLiteral("Tipo de Importación"));
    ventana.ImportarLog->click();
    EXPECT_TRUE(ventana.TipoImportacion->title().isEmpty());
    ventana.ImportarLOTW->click();
    // The file panel is uncovered with the kind, never half shown under it.
    EXPECT_FALSE(ventana.PanelDbf->isVisible());
    ventana.AceptarTipo->click();
    EXPECT_FALSE(ventana.TipoImportacion->isVisible());
    EXPECT_TRUE(ventana.PanelDbf->isVisible());
    EXPECT_EQ(ventana.LibroUsado->text(), QStringLiteral("Actualizar QSL recibidas de LOTW al Libro de: EA4XYZ"));
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(VentanaUrdimex, SinFicheroElegidoPitaYAvisa) {
    carpeta.Escribe("dia.adi", Fixture("adif/registro31.adi"));
    Abre();
    ventana.AceptarTipo->click();
    // Two answers for four recorded entries: a beep is recorded like a box but takes no answer.
    // Each attempt gives a beep and then a message, so the beeps are at 0 and 2 and the messages
    // at 1 and 3.
    script.answer(Answer::Ok).answer(Answer::Ok);
    ventana.Aceptar->click();
    // F12 is the same button.
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_EQ(script.boxes().size(), 4);
    for (int i : {0, 2}) {
        EXPECT_EQ(script.boxes()[i].kind, RecordedBox::Kind::Beep);
        EXPECT_EQ(script.boxes()[i + 1].text, QStringLiteral("No se ha seleccionado el fichero ADIF"));
        EXPECT_EQ(script.boxes()[i + 1].title, QStringLiteral("ERROR SELECCION FICHERO"));
    }
    // Nothing was started, so the window stays ready for another try, unlike after a run, where
    // Aceptar is disabled and the other button reads "&Salir".
    EXPECT_TRUE(ventana.Aceptar->isEnabled());
    EXPECT_EQ(ventana.Cancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(FilasImportadas(carpeta.Libro()).isEmpty());
    // Esc is "Cancelar", which ends the window.
    QTest::keyClick(&ventana, Qt::Key_Escape);
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(VentanaUrdimex, UnLogVerificadoYNoInsertado) {
    // The extension is in capitals on purpose: the file must be listed although the pattern shown
    // is "*.Adi".
    carpeta.Escribe("Registro31.ADI", Fixture("adif/registro31.adi"));
    const int antes = FilasLibro(carpeta);
    Abre();
    Elige(ventana.ImportarLog, "Registro31.ADI");
    // One name is given a field and the other is left out, so a single run covers both ways of
    // answering: "123" must end up in NumeralRecibido and "<SWEATER:" must be ignored.
    RespuestasPTipo respuestas({{"<EPC_NUM:", "NumeralRecibido"}});
    // Called for every box of the run, hence the test on the title: the closing box comes through
    // here too, when these checks no longer describe the moment.
    script.onBox([this](const RecordedBox& caja) {
        // While the question waits, the staged rows are there for another
        // program to read: nothing holds the logbook.
        if (caja.title == QStringLiteral("Insertar contactos")) {
            EXPECT_EQ(FilasImportadas(carpeta.Libro()).size(), 3);
            EXPECT_FALSE(ventana.Aceptar->isEnabled());
            // The counter stands on the file's last line.
            EXPECT_EQ(ventana.Text1->text(), QStringLiteral("26"));
        }
    });
    // No to the insertion, then Ok to the box saying that the import was cancelled.
    script.answer(Answer::No).answer(Answer::Ok);
    ventana.Aceptar->click();

    // Each unknown name asked once, in the order met.
    EXPECT_EQ(respuestas.nombres, (QStringList{"<EPC_NUM:", "<SWEATER:"}));
    EXPECT_EQ(respuestas.contenidos, (QStringList{"123", "M"}));
    EXPECT_EQ(respuestas.lineas, (QStringList{"9", "24"}));
    EXPECT_TRUE(respuestas.escapeNoCierra);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[0].text, kPreguntaLog);
    EXPECT_EQ(script.boxes()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(script.boxes()[0].icon, Icon::Question);
    EXPECT_EQ(script.boxes()[1].text, kCancelado);
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("Fin de importación"));
    EXPECT_EQ(script.unexpected(), 0);

    const QList<Fila> filas = FilasImportadas(carpeta.Libro());
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].value("Indicativo"), QStringLiteral("EA4ABC"));
    EXPECT_EQ(filas[0].value("NumeralRecibido"), QStringLiteral("123"));
    EXPECT_EQ(filas[1].value("Indicativo"), QStringLiteral("K1ABC"));
    EXPECT_EQ(filas[2].value("Modo"), QStringLiteral("RTTY"));
    // Answering No keeps the three staged rows but adds nothing to the logbook. The count is
    // compared with the one taken before the run, so the folder's logbook need not start empty.
    EXPECT_EQ(FilasLibro(carpeta), antes);
    EXPECT_EQ(ventana.Sesion().FicheroImportacion, carpeta.Ruta("Registro31.ADI"));
    EsperaFinal();
}

TEST_F(VentanaUrdimex, UnLogAceptadoEntraEnElLibro) {
    carpeta.Escribe("dia.adi", Fixture("adif/registro31.adi"));
    const int antes = FilasLibro(carpeta);
    Abre();
    Elige(ventana.ImportarLog, "dia.adi");
    // Both unknown fields are ignored in this run, which must not keep their records out: all
    // three still go in.
    RespuestasPTipo respuestas({});
    script.answer(Answer::Yes).answer(Answer::Ok);
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[0].text, kPreguntaLog);
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("Fin de importación"));
    EXPECT_EQ(script.boxes()[1].text, FinLog(3, 0));
    EXPECT_EQ(ventana.Label4->text(), QStringLiteral("Insertando QSO"));
    // Insertion copies the staged rows and doesn't consume them, so they can still be read after
    // the run.
    EXPECT_EQ(FilasImportadas(carpeta.Libro()).size(), 3);
    EXPECT_EQ(FilasLibro(carpeta), antes + 3);
    // By date, the callsigns split and the bands as labels.
    auto libro = carpeta.AbreLibro();
    auto rs = libro->openRecordset(QStringLiteral("SELECT Indicativo, Barra, Banda, IndicativoPropio FROM "
                                                  "LibroRidedir ORDER BY FechaQso"),
                                   bv::db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->moveNext())
        filas << rs->text(0) + QLatin1Char('|') + rs->text(1) + QLatin1Char('|') + rs->text(2) + QLatin1Char('|') +
                     rs->text(3);
    // The columns are callsign, prefix, band and own callsign. In the last row the prefix is
    // stored apart with its slash, "EA8/", and ON4ABC stands alone; the band is the label "144".
    EXPECT_EQ(filas, (QStringList{"EA4ABC||14|EA4XYZ", "K1ABC||7|EA4XYZ", "ON4ABC|EA8/|144|EA4XYZ"}));
    EsperaFinal();
}

// A station moved to the deleted Netherlands Antilles (its own callsign
// row): its imported QSOs made before 1 October 2010 take the old entity,
// the later ones the entity of today. A station without a row of its own
// takes the old entity for its earlier QSOs as well, at the import.
TEST_F(VentanaUrdimex, ElPaisDeUnaEstacionMovidaDependeDeLaFechaDelQso) {
    AntillasConPj2Abc(carpeta);
    QByteArray adif = "Prueba\r\n<EOH>\r\n";
    // The two middle dates are the last day of the old entity and the first day of the new one, so
    // a limit that is off by one day shows up at once.
    for (const char* dia : {"20090501", "20100930", "20101001", "20240305"})
        adif += Campo("CALL", "PJ2ABC") + Campo("QSO_DATE", dia) + Campo("TIME_ON", "1200") + Campo("BAND", "20M") +
                Campo("MODE", "CW") + "<EOR>\r\n";
    adif += Campo("CALL", "PJ2XYZ") + Campo("QSO_DATE", "20090501") + Campo("TIME_ON", "1200") +
            Campo("BAND", "20M") + Campo("MODE", "CW") + "<EOR>\r\n";
    carpeta.Escribe("antillas.adi", adif);
    Abre();
    Elige(ventana.ImportarLog, "antillas.adi");
    // No helper answers field questions here, because these records carry only names that the
    // importer knows and no question opens. A new field in the file might need a RespuestasPTipo,
    // or the run would wait on its question.
    script.answer(Answer::Yes).answer(Answer::Ok);
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[1].text, FinLog(5, 0));
    auto rs = carpeta.AbreLibro()->openRecordset(
        QStringLiteral("SELECT date(FechaQso), Dxcc FROM LibroRidedir WHERE Indicativo LIKE 'PJ2%' "
                       "ORDER BY Indicativo, FechaQso"),
        bv::db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->moveNext()) filas << rs->text(0) + QLatin1Char('|') + rs->text(1);
    // Sorted by callsign first: the first four are PJ2ABC by date, and the 2009 row at the end is
    // PJ2XYZ, the station without a row of its own.
    EXPECT_EQ(filas, (QStringList{"2009-05-01|PJ2-A", "2010-09-30|PJ2-A", "2010-10-01|PJ2", "2024-03-05|PJ2",
                                  "2009-05-01|PJ2-A"}));
    EsperaFinal();
}

// One run of a window of its own (the program takes one run a start) on
// `fichero`, answering the question `si`; the boxes it showed.
QList<RecordedBox> Importa(const QString& fichero, Answer si = Answer::Yes) {
    // A script of its own takes the boxes of this run, so the list returned starts at zero each
    // time. Tests that use this function leave the fixture's window unloaded.
    BoxScript cajas;
    // The third answer is a spare: the runs made here show two boxes, and an unused answer doesn't
    // count as unexpected.
    cajas.answer(si).answer(Answer::Ok).answer(Answer::Ok);
    Urdimex v;
    EXPECT_TRUE(v.Load());
    v.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.ImportarLog->click();
    v.AceptarTipo->click();
    const QList<QListWidgetItem*> hallados = v.File1->findItems(fichero, Qt::MatchExactly);
    // EXPECT and not ASSERT, because ASSERT_* can't be used in a function that returns a value. As
    // the function goes on after a failure, the selection below has to check for an empty list.
    EXPECT_EQ(hallados.size(), 1);
    if (!hallados.isEmpty()) hallados.first()->setSelected(true);
    v.Aceptar->click();
    EXPECT_EQ(cajas.unexpected(), 0);
    v.Cancelar->click();
    return cajas.boxes();
}

QStringList Qsos(const CarpetaUrdimex& carpeta, const char* campos) {
    // `campos` is pasted into the SELECT as it stands, so it can hold expressions such as
    // date(FechaEnvioQsl) as well as column names. Rows come by date and time, the order in which
    // the expected lists are written.
    auto rs = carpeta.AbreLibro()->openRecordset(
        QStringLiteral("SELECT %1 FROM LibroRidedir ORDER BY FechaQso, HoraQso").arg(QLatin1String(campos)),
        bv::db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList f;
        // A column without a value adds an empty piece, so the separators still show its place: a
        // callsign followed by four such columns reads "EA2BBB||||".
        for (int i = 0; i < rs->fieldCount(); ++i) f << rs->text(i);
        filas << f.join(QLatin1Char('|'));
    }
    return filas;
}

// MODE MFSK with SUBMODE FT4, as FT4 loggers write it: stored as FT4
// without a question, so that the same file again adds nothing; the
// suite's own export of the logbook adds nothing either. The closing box
// counts both.
TEST_F(VentanaUrdimex, ElSubmodoEntraSinPreguntaYUnaSegundaImportacionNoDuplica) {
    // Four cases: a submode after its mode, a submode before its mode, no submode, and a sideband
    // as submode of SSB. The stored modes must be FT4, JS8, CW and LSB, so the order of the two
    // fields in a record doesn't matter.
    QByteArray adif = "Otro programa\r\n<ADIF_VER:5>3.1.4<EOH>\r\n";
    adif += Campo("CALL", "EA1AAA") + Campo("QSO_DATE", "20260301") + Campo("TIME_ON", "101500") +
            Campo("BAND", "20m") + Campo("MODE", "MFSK") + Campo("SUBMODE", "FT4") + "<EOR>\r\n";
    adif += Campo("CALL", "EA2BBB") + Campo("QSO_DATE", "20260302") + Campo("TIME_ON", "1100") +
            Campo("BAND", "40m") + Campo("SUBMODE", "JS8") + Campo("MODE", "MFSK") + "<EOR>\r\n";
    adif += Campo("CALL", "EA3CCC") + Campo("QSO_DATE", "20260303") + Campo("TIME_ON", "1200") +
            Campo("BAND", "20m") + Campo("MODE", "CW") + "<EOR>\r\n";
    adif += Campo("CALL", "EA4DDD") + Campo("QSO_DATE", "20260304") + Campo("TIME_ON", "1300") +
            Campo("BAND", "40m") + Campo("MODE", "SSB") + Campo("SUBMODE", "LSB") + "<EOR>\r\n";
    carpeta.Escribe("ft4.adi", adif);
    // Stays alive over the three runs and gathers their questions, so the last check for an empty
    // list speaks for all of them.
    RespuestasPTipo respuestas({});

    QList<RecordedBox> cajas = Importa("ft4.adi");
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].text, kPreguntaLog);
    EXPECT_EQ(cajas[1].text, FinLog(4, 0));
    EXPECT_TRUE(respuestas.nombres.isEmpty());
    EXPECT_EQ(Qsos(carpeta, "Indicativo, Modo"),
              (QStringList{"EA1AAA|FT4", "EA2BBB|JS8", "EA3CCC|CW", "EA4DDD|LSB"}));

    cajas = Importa("ft4.adi");
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[1].text, FinLog(0, 4));
    EXPECT_EQ(Qsos(carpeta, "Indicativo").size(), 4);

    // The logbook written by the suite's own ADIF writer reads back to the same QSOs.
    {
        // The inner block lets go of the recordset and the logbook before the third run opens that
        // logbook for itself.
        auto libro = carpeta.AbreLibro();
        auto rs = libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"), bv::db::RecordsetType::Dynaset);
        QBuffer salida;
        salida.open(QIODevice::WriteOnly);
        // The header is written here, ahead of the records, because a reader takes the records
        // from <EOH> on.
        salida.write("Brivante\r\n<EOH>\r\n");
        qint32 escritos = 0;
        bv::qsl::EscribeRegistroAdif(*rs, salida, escritos, {}, nullptr);
        ASSERT_EQ(escritos, 4);
        // Makes sure that the round trip really goes through submodes. The number in the tag is
        // the length of the value, 3 for "FT4"; without these tags the third run would prove
        // nothing about them.
        ASSERT_TRUE(salida.data().contains("<SUBMODE:3>FT4"));
        ASSERT_TRUE(salida.data().contains("<SUBMODE:3>LSB"));
        carpeta.Escribe("propio.adi", salida.data());
    }
    cajas = Importa("propio.adi");
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[1].text, FinLog(0, 4));
    EXPECT_EQ(Qsos(carpeta, "Indicativo").size(), 4);
    EXPECT_TRUE(respuestas.nombres.isEmpty()) << respuestas.nombres.join(u',').toStdString();
}

// The ways of the cards reach the logbook's QSL letters, without a question,
// and a way the logbook has no letter for is named before the insertion.
TEST_F(VentanaUrdimex, LasViasDeLasQslEntranEnSusLetras) {
    QByteArray adif = "Otro programa\r\n<EOH>\r\n";
    adif += Campo("CALL", "EA1AAA") + Campo("QSO_DATE", "20260301") + Campo("TIME_ON", "1015") +
            Campo("BAND", "20m") + Campo("MODE", "CW") + Campo("QSLSDATE", "20260302") +
            Campo("QSL_SENT_VIA", "D") + Campo("QSLRDATE", "20260309") + Campo("QSL_RCVD_VIA", "B") +
            "<EOR>\r\n";
    adif += Campo("CALL", "EA2BBB") + Campo("QSO_DATE", "20260302") + Campo("TIME_ON", "1100") +
            Campo("BAND", "40m") + Campo("MODE", "CW") + Campo("QSL_SENT_VIA", "M") + "<EOR>\r\n";
    carpeta.Escribe("vias.adi", adif);
    RespuestasPTipo respuestas({});
    const QList<RecordedBox> cajas = Importa("vias.adi");
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_TRUE(
        cajas[0].text.contains(QStringLiteral("El dato QSL_SENT_VIA del registro 2 (línea 4) tiene el valor "
                                              "\"M\", que no es una vía de QSL (D, B o E)")))
        << cajas[0].text.toStdString();
    EXPECT_EQ(cajas[1].text, FinLog(2, 0));
    EXPECT_TRUE(respuestas.nombres.isEmpty()) << respuestas.nombres.join(u',').toStdString();
    // EA1AAA gets way and date for both directions: D on 2 March and B on 9 March. The way "M" of
    // EA2BBB is dropped and leaves its column empty, but the QSO itself goes in, which is why two
    // insertions are counted.
    EXPECT_EQ(Qsos(carpeta, "Indicativo, PideQsl, date(FechaEnvioQsl), QSLViaRecibida, date(FechaReciboQsl)"),
              (QStringList{"EA1AAA|D|2026-03-02|B|2026-03-09", "EA2BBB||||"}));
}

// A file cut inside its last record and a record without its date: the
// question names the cut one, the operator lets the rest in, and the closing
// box counts what went in and what was left out, with the undated callsign.
TEST_F(VentanaUrdimex, UnFicheroCortadoSeNombraYElOperadorDecide) {
    QByteArray adif = "Cabecera\r\n<EOH>\r\n";
    adif += Campo("CALL", "EA1AAA") + Campo("QSO_DATE", "20260301") + Campo("TIME_ON", "1015") +
            Campo("MODE", "CW") + "<EOR>\r\n";
    adif += Campo("CALL", "EA2BBB") + Campo("TIME_ON", "1016") + Campo("MODE", "CW") + "<EOR>\r\n";
    // The tag announces 40 bytes and just the 11 of "cortado aqu" follow, with no <EOR>. The
    // record must be refused whole and not stored with a shorter comment.
    adif += Campo("CALL", "EA3CCC") + Campo("QSO_DATE", "20260301") + "<COMMENT:40>cortado aqu";
    carpeta.Escribe("cortado.adi", adif);
    const int antes = FilasLibro(carpeta);

    // Said no: nothing goes in.
    QList<RecordedBox> cajas = Importa("cortado.adi", Answer::No);
    ASSERT_EQ(cajas.size(), 2);
    // The two records counted as read whole include EA2BBB. A missing date doesn't make a record
    // malformed; it is found out at the insertion and reported in the closing box.
    const QString pregunta =
        QStringLiteral("- La verificación del fichero ADIF ha encontrado estos problemas:\r"
                       "El registro 3 (línea 5) está cortado: el dato <COMMENT:40> pide más bytes de los que quedan "
                       "en el fichero. No se importará.\r- Los demás registros (2) se han leído enteros.\r"
                       " ¿Desea INSERTAR los contactos? ");
    EXPECT_EQ(cajas[0].text, pregunta);
    EXPECT_EQ(cajas[0].icon, Icon::Warning);
    EXPECT_EQ(cajas[1].text, kCancelado);
    EXPECT_EQ(FilasLibro(carpeta), antes);

    // The refusal left the logbook as it was, so the same file gives the same question again and
    // this time the answer is Yes.
    cajas = Importa("cortado.adi");
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].text, pregunta);
    // Three records, three outcomes: EA1AAA inserted, EA2BBB left out for its date and named, and
    // EA3CCC counted as cut.
    EXPECT_EQ(cajas[1].text,
              FinLog(1, 0,
                     QStringLiteral("- QSO sin fecha válida que no se han insertado: 1 (EA2BBB).\r"
                                    "- Registros del fichero que no se han importado por estar cortados o mal "
                                    "formados: 1.\r")));
    EXPECT_EQ(FilasLibro(carpeta), antes + 1);
    EXPECT_EQ(Qsos(carpeta, "Indicativo").last(), QStringLiteral("EA1AAA"));
}

TEST_F(VentanaUrdimex, UnaEscrituraQueFallaMuestraElFracaso) {
    carpeta.Escribe("dia.adi", Fixture("adif/registro31.adi"));
    // Makes the logbook refuse one of the three QSOs. ABORT undoes the statement that fired the
    // trigger, not earlier ones, so if the rows go in one by one, an unchanged count also needs
    // the accepted ones to be taken back.
    carpeta.AbreLibro()->execute(
        QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON LibroRidedir WHEN NEW.Indicativo = 'ON4ABC' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    const int antes = FilasLibro(carpeta);
    Abre();
    Elige(ventana.ImportarLog, "dia.adi");
    RespuestasPTipo respuestas({});
    // Three boxes are expected: the question, the error from the database, and a closing box that
    // tells of the failure.
    script.answer(Answer::Yes).answer(Answer::Ok).answer(Answer::Ok);
    ventana.Aceptar->click();
    ASSERT_EQ(script.boxes().size(), 3);
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("ERROR"));
    EXPECT_EQ(script.boxes()[2].title, QStringLiteral("Error en el proceso de importación"));
    for (const RecordedBox& caja : script.boxes()) EXPECT_FALSE(caja.text.endsWith(kFinLog));
    // All or nothing: the other two QSOs, which the trigger lets through, must not stay either.
    EXPECT_EQ(FilasLibro(carpeta), antes);
    EsperaFinal();
}

TEST_F(VentanaUrdimex, LasConfirmacionesDeEqslYLotwNoPreguntanPorLosCampos) {
    struct Caso {
        const char* fichero;
        // A pointer to the member that holds the button. The table can so name a button before any
        // window exists, and it is applied to the window of each turn as v.*c.tipo.
        QRadioButton* Urdimex::*tipo;
        const char* pregunta;
        int filas;
    };
    for (const Caso& c : {Caso{"eqsl-inbox.adi", &Urdimex::ImportarEQSL, " ¿Desea ACTUALIZAR las QSL recibidas de eQSL? ", 2},
                          Caso{"lotw-report.adi", &Urdimex::ImportarLOTW, " ¿Desea ACTUALIZAR las QSL recibidas de LOTW? ", 2}}) {
        // Adds the file name to any failure inside the loop, as both turns run the same lines. A
        // failed ASSERT ends the whole test, including the turn still to come.
        SCOPED_TRACE(c.fichero);
        // Folder, script and window are new on each turn, since a window takes one run and the
        // staged rows of one file must not be counted with those of the other.
        CarpetaUrdimex propia;
        BoxScript guion;
        Urdimex v;
        propia.Escribe(c.fichero, Fixture(QStringLiteral("adif/") + c.fichero));
        ASSERT_TRUE(v.Load());
        v.show();
        (v.*c.tipo)->click();
        v.AceptarTipo->click();
        v.File1->findItems(c.fichero, Qt::MatchExactly).value(0)->setSelected(true);
        RespuestasPTipo respuestas({});
        guion.answer(Answer::Yes).answer(Answer::Ok);
        v.Aceptar->click();
        EXPECT_TRUE(respuestas.nombres.isEmpty());
        ASSERT_EQ(guion.boxes().size(), 2);
        EXPECT_EQ(guion.boxes()[0].text,
                  QStringLiteral("- La verificación del fichero ADIF ha sido correcta.\r") + QString::fromUtf8(c.pregunta));
        EXPECT_EQ(guion.boxes()[1].text,
                  QStringLiteral("- El proceso de ACTUALIZACIÓN de QSL recibidas ha finalizado correctamente."));
        EXPECT_EQ(FilasImportadas(propia.Libro()).size(), c.filas);
        EXPECT_EQ(v.Cancelar->text(), QStringLiteral("&Salir"));
        v.Cancelar->click();
    }
}

TEST_F(VentanaUrdimex, UnFicheroRechazadoDiceSuLineaYNoPregunta) {
    // The third line is a good record. The fourth has a well formed date of eight digits that
    // doesn't exist, 31 February, so the check has to look at the calendar and not just at the
    // length.
    carpeta.Escribe("malo.adi", "Cabecera\r\n<EOH>\r\n<CALL:4>EA1A<EOR>\r\n<CALL:4>EA2B<QSO_DATE:8>20260231<EOR>\r\n");
    Abre();
    Elige(ventana.ImportarLog, "malo.adi");
    // Two messages and no question: a bad value stops the run during the check, whereas a cut
    // record beside whole ones is left to the operator.
    script.answer(Answer::Ok).answer(Answer::Ok);
    ventana.Aceptar->click();
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(script.boxes()[0].text,
              QStringLiteral("Error en la línea 4. La fecha no escorrecta en el dato <QSO_DATE:8>"));
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("Error en el proceso de importación"));
    EXPECT_EQ(script.boxes()[1].text,
              QStringLiteral("El proceso de importación NO ha finalizado correctamente, posiblemente por problemas "
                             "en el fichero ADIF, y NO se ha importado ningún QSO. Deberá revisar ese fichero y "
                             "ajustarlo a los estándares de ADIF."));
    // The whole records before the fault stay staged.
    EXPECT_EQ(FilasImportadas(carpeta.Libro()), (QList<Fila>{{{"Indicativo", "EA1A"}}}));
    EsperaFinal();
}

TEST_F(VentanaUrdimex, UnFicheroSinRegistrosEsUnError) {
    // The only record has its callsign but no <EOR> before the file ends. With no whole record to
    // offer there is nothing to ask, so this is an error and not the warning with a question given
    // for a partly good file.
    carpeta.Escribe("vacio.adi", "Solo una cabecera\r\n<ADIF_VER:5>3.1.0<EOH>\r\n<CALL:4>EA1A\r\n");
    Abre();
    Elige(ventana.ImportarLog, "vacio.adi");
    script.answer(Answer::Ok).answer(Answer::Ok);
    ventana.Aceptar->click();
    ASSERT_EQ(script.boxes().size(), 2);
    // The cause first: the one record is cut, and named.
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(script.boxes()[0].text,
              QStringLiteral("El fichero no tiene ningún registro ADIF completo que importar (cada registro acaba en "
                             "<EOR>).\rEl registro 1 (línea 3) está cortado: el fichero acaba antes de su <EOR>. No "
                             "se importará."));
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("Error en el proceso de importación"));
    EXPECT_TRUE(FilasImportadas(carpeta.Libro()).isEmpty());
    EsperaFinal();
}

TEST_F(VentanaUrdimex, UnaBaseQueFaltaAlEmpezarLaImportacion) {
    carpeta.Escribe("dia.adi", Fixture("adif/registro31.adi"));
    Abre();
    Elige(ventana.ImportarLog, "dia.adi");
    // Removed after Load and after the choice of file, so the failure comes from the start of the
    // run and not from opening the window.
    ASSERT_TRUE(QFile::remove(carpeta.Paises()));
    script.answer(Answer::Ok);
    ventana.Aceptar->click();
    // A single box: when something can't be opened, the error isn't followed by the closing box
    // that a faulty ADIF file gets. The window still ends up in its finished state.
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(script.boxes()[0].text.startsWith(
        QStringLiteral("No se puede abrir la base de datos PaisesDeEA4XYZ.Mdb:\r\n")));
    EsperaFinal();
}

TEST_F(VentanaUrdimex, UnFicheroQueDesapareceAntesDeLeerse) {
    carpeta.Escribe("dia.adi", Fixture("adif/registro31.adi"));
    Abre();
    Elige(ventana.ImportarLog, "dia.adi");
    // The list was filled earlier and still offers the name, so the file's absence comes to light
    // when the run tries to read it.
    ASSERT_TRUE(QFile::remove(carpeta.Ruta("dia.adi")));
    script.answer(Answer::Ok);
    ventana.Aceptar->click();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("No se puede abrir el fichero dia.adi:\r\n")));
    EsperaFinal();
}

TEST(PreguntaCampo, SoloSusBotonesLaCierran) {
    BoxScript script;
    PTipo pregunta(QStringLiteral("<SUBMODE:"), QStringLiteral("USB"), {"Indicativo", "Modo", "Notas"});
    // Shown with show(), which returns at once, so the test can work the buttons itself without a
    // timer.
    pregunta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pregunta));
    EXPECT_EQ(pregunta.windowTitle(), QStringLiteral("EL PROGRAMA MANIFIESTA"));
    EXPECT_EQ(pregunta.Text1->text(), QStringLiteral("<SUBMODE:"));
    EXPECT_EQ(pregunta.Text2->text(), QStringLiteral("USB"));
    EXPECT_EQ(pregunta.ListaCampos->count(), 3);
    QTest::keyClick(&pregunta, Qt::Key_Escape);
    // Both ways out that a dialog usually has are tried before the check: the question must not
    // end without a choice by the operator.
    pregunta.close();
    EXPECT_TRUE(pregunta.isVisible());

    // "Equivaler" without a field says so and waits.
    script.answer(Answer::Ok);
    pregunta.Aceptar->click();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral("No se ha seleccionado ningún campo de Brivante"));
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("Error en selección de campo"));
    EXPECT_TRUE(pregunta.isVisible());

    pregunta.ListaCampos->item(1)->setSelected(true);
    pregunta.Aceptar->click();
    EXPECT_FALSE(pregunta.isVisible());
    // Item 1 is the second name handed to the constructor, so the list keeps the order given. The
    // choice can still be read after the question has closed.
    EXPECT_EQ(pregunta.Campo(), QStringLiteral("Modo"));
}

TEST(PreguntaCampo, IgnorarNoEligeNada) {
    // The content is 202 characters long with its line break, and 200 are shown: the trailing
    // break is dropped and the long value isn't shortened.
    PTipo pregunta(QStringLiteral("<X:"), QString(200, QLatin1Char('v')) + "\r\n", {"Indicativo"});
    EXPECT_EQ(pregunta.Text2->text().size(), 200);
    // A field is selected on purpose before ignoring. Campo() must come back empty all the same,
    // or the value would go to a field that the operator had discarded.
    pregunta.ListaCampos->item(0)->setSelected(true);
    pregunta.show();
    pregunta.Ignorar->click();
    EXPECT_FALSE(pregunta.isVisible());
    EXPECT_TRUE(pregunta.Campo().isEmpty());
}

TEST(ProgramaUrdimex, ElProgramaConstruidoEstaJuntoABv40) {
    bv::files::setProgramsFolder(bv::test::binDir());
    const QString programa = bv::files::programExecutable(QStringLiteral("Urdimex.exe"));
    // The programs folder is shared by the process, so it is reset before the first check; a
    // failed ASSERT would leave the test and skip anything after it.
    bv::files::setProgramsFolder(QString());
    ASSERT_FALSE(programa.isEmpty());
    EXPECT_FALSE(bv::files::fileVersion(programa).isEmpty());
}

}  // namespace
