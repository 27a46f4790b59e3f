/*
 * Drives the text import window and its pairing dialog with clicks and keys, then reads
 * LibroRidedir back to see what was stored. A test writes a file, picks the kind of list and the
 * file, pairs the numbered pieces of a line with logbook fields and accepts. Dialogs open in the
 * middle of the call that triggers them, so what acts on them is set up beforehand: a callback for
 * the pairing dialog, a timer for band and mode questions, and a script for message boxes. The
 * clock is fixed, because some stored dates come from the current day.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "PruebaImportacion.h"
#include "importers/Tolvex.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/Espera.h"
#include "support/Rotulos.h"
#include "support/Ventana.h"

using namespace bv::importadorestest;
using bv::importadores::EquivTxt;
using bv::importadores::PreguntaTxt;
using bv::importadores::Tolvex;
using bv::ui::Answer;
using bv::ui::BoxScript;
using bv::ui::Icon;

namespace {

// Compared as a whole, including the double space before "para" and the final line break, after
// which the list of skipped contacts is appended.
const QString kFin = QStringLiteral(
    ".- El proceso de importación ha finalizado correctamente. Deberá de ejecutar la utilidad 'RENUMERAR QSOS'  para "
    "ordenarlos cronológicamente y asignarles número de QSO.\n");
const QString kFalla = QStringLiteral(
    "El proceso de importación NO ha finalizado correctamente, posiblemente por problemas en el fichero de Texto, y "
    "NO se ha importado ningún QSO. Deberá revisar ese fichero y ajustarlo a los requerimientos de Brivante.");

// The logbook's QSOs: the named columns, dates as dd-mm-yyyy.
QList<Fila> Qsos(const CarpetaUrdimex& carpeta, const QStringList& columnas) {
    QList<Fila> qsos;
    auto libro = carpeta.AbreLibro();
    // The names are joined in the order given, so result column i belongs to columnas[i]. Sorting
    // by rowid keeps the rows in table order, whatever their dates, and lets the tests address
    // them by position.
    auto rs = libro->openRecordset(QStringLiteral("SELECT %1 FROM LibroRidedir ORDER BY rowid").arg(columnas.join(',')),
                                   bv::db::RecordsetType::Snapshot);
    while (!rs->eof()) {
        Fila f;
        for (int i = 0; i < columnas.size(); ++i) {
            const QVariant v = rs->value(i);
            // Date values lose their time of day here; other values, such as an HoraQso of 10:15,
            // pass through as plain text.
            f.insert(columnas[i], v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                                      ? v.toDate().toString(QStringLiteral("dd-MM-yyyy"))
                                      : v.toString());
        }
        qsos.append(f);
        rs->moveNext();
    }
    return qsos;
}

// Answers the band and mode questions as they open: the line of
// `respuestas` for the text asked, no line for the others.
class Preguntas {
public:
    QMap<QString, QString> respuestas;
    // One entry per question, in the order they opened, as the dialog's object name, a colon and
    // the text asked, for example PModoTxt:XX. Tests compare the list to prove what was asked and
    // what was not.
    QStringList hechas;
    std::function<void()> alPreguntar;  // runs with each question open
    Preguntas() {
        // The click or key that starts the import does not return while a question is open, so the
        // answer has to come from a timer, which the dialog's own event loop keeps running.
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            auto* p = qobject_cast<PreguntaTxt*>(QApplication::activeModalWidget());
            // The timer can fire again before an answered dialog has gone; the property set on it
            // keeps it from being recorded and answered twice. Waiting for keyboard focus makes
            // the keys below arrive as they would from a user.
            if (!p || !bv::test::TieneElTeclado(p) || p->property("hecha").toBool()) return;
            p->setProperty("hecha", true);
            hechas.append(p->objectName() + QLatin1Char(':') + p->Text1->text());
            if (alPreguntar) alPreguntar();
            QTest::keyClick(p, Qt::Key_Escape);  // no way out but Aceptar
            // The current line moves only if the list holds the exact answer; otherwise F12
            // accepts the dialog as it opened.
            const auto items = p->Lista->findItems(respuestas.value(p->Text1->text()), Qt::MatchExactly);
            if (!items.isEmpty()) p->Lista->setCurrentItem(items.first());
            QTest::keyClick(p, Qt::Key_F12);
        });
        reloj_.start(5);
    }

private:
    QTimer reloj_;
};

class VentanaTolvex : public ::testing::Test {
protected:
    // The fixed day shows up in the data: an "S" in the QSL column is stored as 10-04-2026. It is
    // released after each test because the setting is static and would outlast the fixture.
    void SetUp() override { bv::platform::Clock::setFixed(QDateTime(QDate(2026, 4, 10), QTime(12, 0))); }
    void TearDown() override { bv::platform::Clock::release(); }

    // Files are normally written before this call, so that the list finds them; a test that writes
    // one later sets the path of Dir1 again.
    void Abre() {
        ASSERT_TRUE(ventana.Load());
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    // Making the line current is enough to select the file, and for Cabrillo logs it also fills in
    // contest and edition from the header.
    void EligeFichero(const QString& nombre) {
        const auto hallados = ventana.File1->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << nombre.toStdString();
        ventana.File1->setCurrentItem(hallados.first());
    }
    // Aceptar; in EquivTxt `accion` runs, then its Cancelar closes it.
    void Importa(const std::function<void(EquivTxt&)>& accion) {
        // Without this flag, a dialog that never opened would skip the checks inside `accion` and
        // the test could still pass.
        bool visto = false;
        bv::test::AlAbrirse<EquivTxt>([&](EquivTxt& e) {
            visto = true;
            accion(e);
            // Cancelar is pressed after a finished import too, as the way out of the dialog; the
            // rows already stored stay in the logbook.
            e.Cancelar->click();
        });
        ventana.Aceptar->click();
        EXPECT_TRUE(visto);
    }
    // The numbers are those of the Dato labels, counted from 1, while list rows count from 0: {2,
    // "FechaQso"} selects row 1, Dato02. Pairs add up over several calls, since nothing is cleared
    // here.
    static void Empareja(EquivTxt& e, std::initializer_list<std::pair<int, const char*>> pares) {
        for (const auto& [dato, campo] : pares) {
            e.ListTxt->setCurrentRow(dato - 1);
            const auto items = e.ListMdb->findItems(QLatin1String(campo), Qt::MatchExactly);
            // A fatal assertion leaves just this helper, so the remaining pairs are not made and
            // the caller goes on.
            ASSERT_EQ(items.size(), 1) << campo;
            e.ListMdb->setCurrentItem(items.first());
            QTest::keyClick(&e, Qt::Key_F1);
        }
    }

    // Members are built in this order and destroyed in reverse, so the folder and the box script
    // exist before the window and outlive it.
    CarpetaUrdimex carpeta;
    BoxScript script;
    Tolvex ventana;
};

}  // namespace

TEST_F(VentanaTolvex, TiposDeListaYComprobacionesDeConcurso) {
    carpeta.Escribe("log.txt", "EA1ABC 01/03/2026\n");
    Abre();
    EXPECT_TRUE(ventana.windowTitle().startsWith(QStringLiteral("Tolvex.- Importar de ficheros de texto Versión  ")));
    EXPECT_TRUE(ventana.SSOption1->isChecked());
    // Joined into one string, so that a failure prints the labels concerned.
    EXPECT_EQ(bv::test::RotulosCortados(&ventana).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_FALSE(ventana.Concurso->isVisible());
    // The keyboard is on the file list, not on the pattern shown above it.
    EXPECT_TRUE(bv::test::EsperaCondicion([&] { return ventana.File1->hasFocus(); }));
    // SSOption2 is tried again after SSOption4 because both write their note into the same label:
    // the second pass shows that the text is put back. A null note skips the text check.
    struct Caso {
        QRadioButton* opcion;
        const char* patron;
        bool concurso, modo, notaConcurso, notaCabrillo;
        const char* nota;
    } casos[] = {
        {ventana.SSOption2, "*.TXT", true, true, true, false,
         "El MODO configurado para este concurso será utilizado si el fichero TXT no incluye el modo"},
        {ventana.SSOption4, "*TXT", false, false, true, false,
         "Se actualiza la VÍA de recepción de QSL marcándola con X (QSL acreditada por otras vías)."},
        {ventana.SSOption2, "*.TXT", true, true, true, false,
         "El MODO configurado para este concurso será utilizado si el fichero TXT no incluye el modo"},
        {ventana.SSOption3, "*.LOG", true, false, false, true, nullptr},
        {ventana.SSOption1, "*TXT", false, false, false, false, nullptr},
    };
    for (const Caso& c : casos) {
        c.opcion->click();
        EXPECT_EQ(ventana.File1->pattern(), QLatin1String(c.patron));
        EXPECT_EQ(ventana.TextDbase->text(), QLatin1String(c.patron));
        EXPECT_EQ(ventana.Concurso->isVisible(), c.concurso) << c.patron;
        EXPECT_EQ(ventana.Edicion->isVisible(), c.concurso);
        EXPECT_EQ(ventana.Modo->isVisible(), c.modo);
        EXPECT_EQ(ventana.LModoConcurso->isVisible(), c.notaConcurso);
        EXPECT_EQ(ventana.LModoCabrillo->isVisible(), c.notaCabrillo);
        if (c.nota) EXPECT_EQ(ventana.LModoConcurso->text(), QString::fromUtf8(c.nota));
        if (c.concurso) EXPECT_TRUE(ventana.Concurso->hasFocus());
    }

    // No file chosen: the beep alone for the log list; a box for the contest kinds.
    ventana.Aceptar->click();
    ventana.SSOption2->click();
    ventana.Aceptar->click();
    // The list holds one text after two clicks, which proves that the first, with the plain log
    // list, opened no box.
    ASSERT_EQ(script.texts(), QStringList{"No se ha seleccionado el fichero de TEXTO"});

    // Typing: upper case, Enter order by kind, the colour of the focus.
    QTest::keyClicks(ventana.Concurso, "cq wpx");
    EXPECT_EQ(ventana.Concurso->text(), "CQ WPX");
    EXPECT_EQ(ventana.Concurso->palette().color(QPalette::Base), QColor(192, 255, 255));
    QTest::keyClick(ventana.Concurso, Qt::Key_Return);
    EXPECT_TRUE(ventana.Edicion->hasFocus());
    EXPECT_EQ(ventana.Concurso->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::keyClick(ventana.Edicion, Qt::Key_Return);
    EXPECT_TRUE(ventana.Modo->hasFocus());
    // Cabrillo logs hide Modo, so Enter on Edicion goes back to Concurso instead of on to a field
    // that cannot be seen.
    ventana.SSOption3->click();
    ventana.Edicion->setFocus();
    QTest::keyClick(ventana.Edicion, Qt::Key_Return);
    EXPECT_TRUE(ventana.Concurso->hasFocus());
    ventana.SSOption2->click();

    carpeta.Escribe("c.TXT", "EA1ABC\n");
    // The file was written after the window had loaded its list, so the path is set again to have
    // the folder read anew.
    ventana.Dir1->setPath(carpeta.Ruta("."));
    EligeFichero("c.TXT");
    const std::pair<const char*, const char*> ediciones[] = {
        {"", "Falta el año de Edicion del concurso"},
        {"-", "El año de Edicion debe ser númerico"},
        {"AB", "El año de Edicion debe ser númerico"},
        {"-5", "El año de Edicion debe ser númerico y positivo"},
    };
    for (const auto& [edicion, mensaje] : ediciones) {
        ventana.Edicion->setText(QLatin1String(edicion));
        // The count taken before the click proves that each bad edition opens one box of its own;
        // the text alone could belong to the previous round, as "-" and "AB" share a message.
        const int antes = script.boxes().size();
        ventana.Aceptar->click();
        ASSERT_EQ(script.boxes().size(), antes + 1) << edicion;
        EXPECT_EQ(script.boxes().back().text, QString::fromUtf8(mensaje));
        EXPECT_EQ(script.boxes().back().title, "Error en concurso");
        EXPECT_TRUE(ventana.Edicion->hasFocus());
    }
    // Edicion still holds "-5" here, yet the box complains about the name: the contest name is
    // checked before the edition.
    ventana.Concurso->clear();
    ventana.Aceptar->click();
    EXPECT_EQ(script.boxes().back().text, "Falta el nombre del Concurso");
    EXPECT_TRUE(ventana.Concurso->hasFocus());
    ventana.Concurso->setText("X");
    // Zero passes, so the sign check turns down just the values below it. Calling the check
    // directly avoids starting an import.
    ventana.Edicion->setText("0");
    EXPECT_TRUE(ventana.VerificaConcursoEdicion());
}

// Covers how the header is read: the tag in any case, the value trimmed and put in upper case, and
// the first CONTEST line winning over a later one. The edition is the year in the date of the QSO
// line, so 2024-10-26 gives 2024.
TEST_F(VentanaTolvex, CabeceraCabrilloAlElegirElFichero) {
    carpeta.Escribe("cq.LOG",
                    "START-OF-LOG: 3.0\ncontest:  cq-ww-ssb \nQSO: 14200 PH 2024-10-26 0000 EA4XYZ 59 14 K1AB 59 05\n"
                    "CONTEST: OTRO\n");
    carpeta.Escribe("sin.LOG", "QSO: 14200 PH 2023-10-26 0000 EA4XYZ 59 14 K1AB 59 05\n");
    Abre();
    ventana.SSOption3->click();
    EligeFichero("cq.LOG");
    EXPECT_EQ(ventana.Concurso->text(), "CQ-WW-SSB");
    EXPECT_EQ(ventana.Edicion->text(), "2024");
    // This file names no contest, so the name from the previous file must be cleared and not
    // carried over, while the year is still found.
    EligeFichero("sin.LOG");
    EXPECT_EQ(ventana.Concurso->text(), "");
    EXPECT_EQ(ventana.Edicion->text(), "2023");
}

// Follows one fixed-width file through pairing, recutting and storing. On its first line EA1ABC/P
// is split into call and suffix, 14.200 becomes band 14, LSB becomes SSB, the quotes go and the
// Windows-1252 byte comes out as Ñ.
TEST_F(VentanaTolvex, UnLibroDeTextoEntraEnElLibro) {
    // Windows-1252, quotes, an RS with blanks, LSB, "S" and "N", a blank line.
    carpeta.Escribe("log.txt", QByteArray("EA1ABC/P   01/03/2026 10:15 14.200 LSB 5 9 59 \"LOGRO\xD1O\" S\n"
                                          "\n"
                                          "F5XYZ      02/03/2026 1130  3650   CW  599 579 PARIS N\n"));
    Abre();
    EligeFichero("log.txt");
    Importa([&](EquivTxt& e) {
        EXPECT_FALSE(e.SeparadoTabulador());
        // There are ten pieces and not nine because the blank inside "5 9" cuts that report in
        // two.
        EXPECT_EQ(e.Campos().size(), 10u);
        EXPECT_TRUE(e.findChild<QLabel*>("LibroUsado")->text().endsWith("EA4XYZ"));
        // "5 9" joined: Dato06 becomes 4 wide, the rest cut anew.
        e.ListTxt->setCurrentRow(5);
        // The list stays disabled until the new width is entered, so the selection cannot move
        // away from the piece being changed.
        e.Cambiar->click();
        EXPECT_FALSE(e.ListTxt->isEnabled());
        e.NuevaLongitud->setText("4");
        QTest::keyClick(e.NuevaLongitud, Qt::Key_Return);
        EXPECT_TRUE(e.ListTxt->isEnabled());
        EXPECT_EQ(e.Campos()[5].contenido, "5 9 ");
        // The numbers follow the new cut: with "5 9 " joined as Dato06, the received report moves
        // from Dato08 to Dato07 and the last piece is Dato09.
        Empareja(e, {{1, "Indicativo"}, {2, "FechaQso"}, {3, "HoraQso"}, {4, "Banda"}, {5, "Modo"},
                     {6, "RsEnviado"}, {7, "RsRecibido"}, {8, "Poblacion"}, {9, "FechaEnvioQsl"}});
        // A pair already made.
        Empareja(e, {{1, "Operador"}});
        EXPECT_EQ(script.boxes().back().text, "Ya existe Equivalencia para este Campo");
        EXPECT_EQ(script.boxes().back().title, "Dato01");
        // The refused pair is not added and does not replace the earlier one, so the count stays
        // at nine.
        EXPECT_EQ(e.Equivalencia->count(), 9);
        // The answer is lined up before the key, because the box it is meant for opens while the
        // key is being handled.
        script.answer(Answer::Ok);
        QTest::keyClick(&e, Qt::Key_F12);
        EXPECT_EQ(script.boxes().back().text, kFin);
        EXPECT_EQ(script.boxes().back().title, ".- Fin de importación");
        // A finished import cannot be started a second time from this dialog; Cancelar is what
        // remains.
        EXPECT_FALSE(e.Aceptar->isEnabled());
        EXPECT_TRUE(e.Cancelar->isEnabled());
        // The last line read is the one shown beside its number.
        EXPECT_EQ(e.LineaTxt->text(), "3");
        EXPECT_TRUE(e.Text1->text().startsWith("F5XYZ")) << e.Text1->text().toStdString();
    });
    EXPECT_EQ(ventana.Cancelar->text(), "&Salir");
    EXPECT_FALSE(ventana.Aceptar->isEnabled());
    // IndicativoPropio and Base were never paired; the import fills them in by itself.
    const auto qsos = Qsos(carpeta, {"Indicativo", "Barra", "FechaQso", "HoraQso", "Banda", "Modo", "RsEnviado",
                                     "RsRecibido", "Poblacion", "FechaEnvioQsl", "IndicativoPropio", "Base"});
    ASSERT_EQ(qsos.size(), 2);
    EXPECT_EQ(qsos[0], (Fila{{"Indicativo", "EA1ABC"}, {"Barra", "/P"}, {"FechaQso", "01-03-2026"},
                             {"HoraQso", "10:15"}, {"Banda", "14"}, {"Modo", "SSB"}, {"RsEnviado", "59"},
                             {"RsRecibido", "59"}, {"Poblacion", "LOGROÑO"}, {"FechaEnvioQsl", "10-04-2026"},
                             {"IndicativoPropio", "EA4XYZ"}, {"Base", "FIJA"}}));
    // A whole number is taken as kHz, so 3650 is stored as 3.5, where the 14.200 of the other line
    // was read as MHz.
    EXPECT_EQ(qsos[1].value("Banda"), "3.5");
    EXPECT_EQ(qsos[1].value("HoraQso"), "11:30");
    EXPECT_EQ(qsos[1].value("FechaEnvioQsl"), "");
}

TEST_F(VentanaTolvex, UnaFechaMalaParaEnSuLineaYNoSeImportaNada) {
    carpeta.Escribe("log.txt", "EA1ABC 01/03/2026\n\nF5XYZ  31/02/2026\n");
    Abre();
    EligeFichero("log.txt");
    Importa([&](EquivTxt& e) {
        // Without the callsign's pair nothing is read.
        Empareja(e, {{2, "FechaQso"}});
        e.Aceptar->click();
        EXPECT_TRUE(script.boxes().back().text.startsWith("Falta la equivalencia del campo Indicativo"));
        EXPECT_TRUE(e.Aceptar->isEnabled());
        // The refusal keeps the FechaQso pair and leaves Aceptar enabled, so adding the callsign
        // is enough to try again.
        Empareja(e, {{1, "Indicativo"}});
        e.Aceptar->click();
    });
    const QStringList textos = script.texts();
    ASSERT_GE(textos.size(), 2);
    // Two boxes close the attempt: first the one naming line and piece, then the general failure.
    EXPECT_EQ(textos[textos.size() - 2], "Error en la línea 3. Hay un fecha que no es correcta en Dato02");
    EXPECT_EQ(textos.last(), kFalla);
    // EA1ABC stood on a valid line before the error, so an empty logbook shows that the import is
    // all or nothing.
    EXPECT_TRUE(Qsos(carpeta, {"Indicativo"}).isEmpty());
}

// Covers a Cabrillo log whose mode the program does not know. Two lines carry XX, but the answer
// to the first is reused for the second.
TEST_F(VentanaTolvex, CabrilloConPreguntaDeBandaYModo) {
    carpeta.Escribe("cq.LOG",
                    "START-OF-LOG: 3.0\nCONTEST: CQ-WW-CW\nCALLSIGN: EA4XYZ\n"
                    "QSO:  1830 CW 2024-11-23 0001 EA4XYZ        599 14     K1AB          599 05\n"
                    "QSO: 24900 XX 2024-11-23 0002 EA4XYZ        599 14     W1CD          599 05\n"
                    "QSO: 24900 XX 2024-11-23 0003 EA4XYZ        599 14     W2EF          599 05\n"
                    "END-OF-LOG:\n");
    Abre();
    ventana.SSOption3->click();
    EligeFichero("cq.LOG");
    Preguntas preguntas;
    preguntas.respuestas = {{"XX", "RTTY"}};
    Importa([&](EquivTxt& e) {
        ASSERT_EQ(e.Campos().size(), 11u);
        // Pieces keep their leading blanks: this one is six wide, two blanks and 1830 here, one
        // blank and 24900 on the lines below.
        EXPECT_EQ(e.Campos()[1].contenido, "  1830");
        // Dato01 is the QSO: tag and Dato06 the station's own call; both are left unpaired, which
        // the import accepts.
        Empareja(e, {{2, "Banda"}, {3, "Modo"}, {4, "FechaQso"}, {5, "HoraQso"}, {7, "RsEnviado"},
                     {8, "NumeralEnviado"}, {9, "Indicativo"}, {10, "RsRecibido"}, {11, "NumeralRecibido"}});
        // The buttons go disabled while the file is read: the focus they
        // leave never selects the ruler or the line shown under it.
        preguntas.alPreguntar = [&e] {
            for (QLineEdit* t : {e.Text3, e.Text2, e.Text1}) {
                EXPECT_NE(e.focusWidget(), t) << t->objectName().toStdString();
                EXPECT_FALSE(t->hasSelectedText()) << t->objectName().toStdString();
            }
        };
        script.answer(Answer::Ok);
        QTest::keyClick(&e, Qt::Key_F12);
        EXPECT_EQ(script.boxes().back().text, kFin);
    });
    // 24900 is 24 MHz in kHz: no question; the mode once.
    EXPECT_EQ(preguntas.hechas, QStringList{"PModoTxt:XX"});
    const auto qsos = Qsos(carpeta, {"Indicativo", "Banda", "Modo", "Concurso", "Edicion", "NumeralRecibido"});
    ASSERT_EQ(qsos.size(), 3);
    // Concurso and Edicion come from the window's fields, which the header filled, not from a
    // pair. The serial 05 is stored as the number 5, and 1830 kHz as band 1.8.
    EXPECT_EQ(qsos[0], (Fila{{"Indicativo", "K1AB"}, {"Banda", "1.8"}, {"Modo", "CW"}, {"Concurso", "CQ-WW-CW"},
                             {"Edicion", "2024"}, {"NumeralRecibido", "5"}}));
    EXPECT_EQ(qsos[2].value("Banda"), "24");
    EXPECT_EQ(qsos[2].value("Modo"), "RTTY");
}

// A line without its date is left out and named in the closing box; no
// date is made up for it.
TEST_F(VentanaTolvex, LasLineasSinFechaSeNombran) {
    // Two tabs in a row stand for an empty date, so 1130 remains the third piece and does not
    // slide into the date's place.
    carpeta.Escribe("log.txt", "EA1ABC\t01/03/2026\t1015\r\nF5XYZ\t\t1130\r\nG0AAA\t\t1300\r\n");
    Abre();
    EligeFichero("log.txt");
    Importa([&](EquivTxt& e) {
        Empareja(e, {{1, "Indicativo"}, {2, "FechaQso"}, {3, "HoraQso"}});
        script.answer(Answer::Ok);
        e.Aceptar->click();
        // The import still counts as finished: the usual closing text is followed by the number of
        // lines left out and their callsigns in file order.
        EXPECT_EQ(script.boxes().back().text,
                  kFin + "- QSO sin fecha válida que no se han insertado: 2 (F5XYZ, G0AAA).\n");
    });
    const auto qsos = Qsos(carpeta, {"Indicativo", "FechaQso"});
    EXPECT_EQ(qsos, (QList<Fila>{{{"Indicativo", "EA1ABC"}, {"FechaQso", "01-03-2026"}}}));
}

// The Cabrillo modes: PH is phone, RY teletype, with no question.
TEST_F(VentanaTolvex, CabrilloPhEsFonia) {
    carpeta.Escribe("ph.LOG",
                    "START-OF-LOG: 3.0\nCONTEST: CQ-WW-SSB\nCALLSIGN: EA4XYZ\n"
                    "QSO: 14200 PH 2024-10-26 0001 EA4XYZ        59  14     K1AB          59  05\n"
                    "QSO: 14080 RY 2024-10-26 0002 EA4XYZ        599 14     W1CD          599 05\n"
                    "END-OF-LOG:\n");
    Abre();
    ventana.SSOption3->click();
    EligeFichero("ph.LOG");
    Preguntas preguntas;
    Importa([&](EquivTxt& e) {
        // The mode is paired, so PH and RY do pass through the conversion; the empty list of
        // questions below proves they were recognised.
        Empareja(e, {{2, "Banda"}, {3, "Modo"}, {4, "FechaQso"}, {5, "HoraQso"}, {9, "Indicativo"}});
        script.answer(Answer::Ok);
        e.Aceptar->click();
        EXPECT_EQ(script.boxes().back().text, kFin);
    });
    EXPECT_TRUE(preguntas.hechas.isEmpty()) << preguntas.hechas.join(u',').toStdString();
    const auto qsos = Qsos(carpeta, {"Indicativo", "Modo"});
    EXPECT_EQ(qsos, (QList<Fila>{{{"Indicativo", "K1AB"}, {"Modo", "SSB"}}, {{"Indicativo", "W1CD"}, {"Modo", "RTTY"}}}));
}

// This kind of list marks contacts already in the logbook instead of adding any, so two contacts
// are stored first and the file matches just one of them.
TEST_F(VentanaTolvex, ListaTabuladaDeQslPorOtrasVias) {
    carpeta.AbreLibro()->execute(
        "INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo) VALUES "
        "('EA1ABC', '2026-03-01 00:00:00', '10:15', '14', 'SSB'), ('F5XYZ', '2026-03-02 00:00:00', '11:30', '7', "
        "'CW')");
    // Written as UTF-16 with a byte order mark, so reading the callsigns correctly depends on the
    // encoding being detected.
    QStringEncoder a16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    carpeta.Escribe("qsl.txt", a16.encode(QStringLiteral("EA1ABC\t01-03-2026\t14\tSSB\r\nG0AAA\t05-03-2026\r\n")));
    Abre();
    ventana.SSOption4->click();
    EligeFichero("qsl.txt");
    // "SSB" is no label of this logbook; the short line's band is the text
    // after its last tab, asked and left as it is.
    Preguntas preguntas;
    preguntas.respuestas = {{"SSB", "USB"}};
    Importa([&](EquivTxt& e) {
        EXPECT_TRUE(e.SeparadoTabulador());
        // Tab-separated pieces have no width to change, so the button for it is hidden.
        EXPECT_FALSE(e.Cambiar->isVisible());
        Empareja(e, {{1, "Indicativo"}, {2, "FechaQso"}, {3, "Banda"}, {4, "Modo"}});
        script.answer(Answer::Ok);
        e.Aceptar->click();
        EXPECT_EQ(script.boxes().back().text,
                  "La acreditación de la QSL por OTRAS VÍAS se ha efectuado correctamente. La acreditación solo se "
                  "ha efectuado en los contactos coincidentes.");
    });
    // The second line ends after its date, so band and mode both take 05-03-2026 and each asks
    // about it; the band 14 on the first line needs no question.
    EXPECT_EQ(preguntas.hechas, (QStringList{"PModoTxt:SSB", "PBandaTxt:05-03-2026", "PModoTxt:05-03-2026"}));
    const auto qsos = Qsos(carpeta, {"Indicativo", "QSLViaRecibida"});
    // G0AAA matches no contact and must not create one, so the logbook still has its two rows.
    ASSERT_EQ(qsos.size(), 2);
    // The stored mode is SSB and the answer given was USB, and the contact is still credited.
    EXPECT_EQ(qsos[0].value("QSLViaRecibida"), "X");
    EXPECT_EQ(qsos[1].value("QSLViaRecibida"), "");
}
