/*
 * Drives the ConfigCq dialog with simulated clicks and keys over newly made databases, and checks
 * what its widgets show and what accepting stores. The fixture prepares the tables, the wave files
 * and the named sound outputs before each case; tests open a window with Abre and read rows back
 * with Fila or FilaCw. The Concurso kind works on ConfiguracionCw by contest number, the Banda
 * kind on BandaCq by band name. A BoxScript has to be in place before the click or key whose
 * message it is to catch.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/Rotulos.h"
#include "ApoyoVoz.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "radio/voz/ConfigCq.h"
#include "radio/voz/LlamadasFonia.h"
#include "schema/PasosDigitales.h"
#include "support/TempFolder.h"

namespace prueba_config_cq {

using namespace bv;
using radio::ConfigCq;

const QString kGenerico = QString::fromUtf8(radio::kGenericoBrivante);

class ConfigCqTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state behind Llamadas() outlives the windows, and the tests write to it, so each
        // case starts by resetting it.
        radio::ReiniciaLlamadas();
        // Three names split by semicolons; the count of 3 expected in the TarjetaSonido box comes
        // from here.
        qputenv("BV_AUDIO_OUTPUTS", "Altavoces;Auriculares;Salida digital");
        concursos = carpeta.file(QStringLiteral("Concurso.Mdb"));
        libro = carpeta.file(QStringLiteral("Vortana.Mdb"));
        db::Database::create(concursos)->close();
        db::Database::create(libro)->close();
        // The table has to exist before the next two steps can add their fields to it.
        schema::CreaTablaConfiguracionCw(concursos);
        schema::AnadeCampoCatCw(concursos);
        schema::AnadeCampoTarjetaSonidoCw(concursos);
        schema::AnadeCampoCatBandaCq(libro);
        schema::AnadeCampoTarjetaSonidoCq(libro);
        // The calls of ALT+F2 .. ALT+F6.
        for (const QString& base : {concursos, libro}) {
            auto b = db::Database::open(base);
            const QString tabla = base == concursos ? QStringLiteral("ConfiguracionCw") : QStringLiteral("BandaCq");
            // Adds WavCq1 to WavCq5, which with WavCq make the six calls. The width of 64 is the
            // limit that the test on long names probes from both sides.
            for (int i = 1; i <= 5; ++i) b->appendField(tabla, db::FieldDef::text(QStringLiteral("WavCq%1").arg(i), 64));
        }
        // Two plain calls and two names that begin like the player's work files. The last differs
        // from that beginning in case, which is what tells the contest window's filter from the
        // band window's.
        for (const char* f : {"b.wav", "a.wav", "BvAudioCqN.wav", "bvaudio-mia.wav"})
            test::OndaSox(carpeta.file(QString::fromLatin1(f)), 8000, 0.01);
        // An empty file that is not a wave, there to show that the list of calls leaves it out.
        QFile nota(carpeta.file(QStringLiteral("nota.txt")));
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    }
    // The variable belongs to the whole process, so the three names would otherwise stay in force
    // for the suites that run later.
    void TearDown() override { qputenv("BV_AUDIO_OUTPUTS", ""); }

    // The key must suit the kind: a contest number for Concurso, a band name for Banda. The kind
    // also picks the database. The caller owns the window, already shown, and every opening checks
    // that its frame lies on the screen.
    std::unique_ptr<ConfigCq> Abre(ConfigCq::Tipo tipo, const QVariant& clave) {
        auto v = std::make_unique<ConfigCq>(tipo, tipo == ConfigCq::Tipo::Concurso ? concursos : libro, clave);
        v->show();
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(v.get()), "");
        return v;
    }
    static QStringList Textos(QListWidget* lista) {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
        return t;
    }
    // The assertion leaves only this helper, not the calling test, which goes on with the earlier
    // choice. The match respects case, so "A.WAV" does not pick "a.wav".
    static void Elige(QListWidget* lista, const QString& texto) {
        const auto hallados = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_FALSE(hallados.isEmpty()) << texto.toStdString();
        lista->setCurrentItem(hallados.first());
    }
    // Opens the database anew on each call, so it reads what has been stored and not what a window
    // holds. An empty list means that no row has that key; of several rows only the first would be
    // returned.
    QVariantList Fila(const QString& base, const QString& sql, const QVariant& clave) {
        auto b = db::Database::open(base);
        auto r = b->openRecordset(sql, db::RecordsetType::Snapshot, {clave});
        QVariantList v;
        if (r->eof()) return v;
        for (int i = 0; i < r->fieldCount(); ++i) v << r->value(i);
        return v;
    }
    // The tests index into this column order: 3 is RepetirCq, 4 SegundosCq, 5 to 10 the six calls
    // and 11 the card. A column put in between would shift them all.
    QVariantList FilaCw(int numero) {
        return Fila(concursos,
                    QStringLiteral("SELECT PuertoCq, RtsCq, CATDig, RepetirCq, SegundosCq, WavCq, WavCq1, WavCq2, WavCq3, "
                                   "WavCq4, WavCq5, TarjetaSonido FROM ConfiguracionCw WHERE NumeroOrden = ?"),
                    numero);
    }

    test::TempFolder carpeta{true};
    QString concursos, libro;
};

TEST_F(ConfigCqTest, AContestWithoutARowOpensWithThePresetsAndAcceptingAddsIt) {
    auto v = Abre(ConfigCq::Tipo::Concurso, 7);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Configuración llamada Fonía en Concursos"));
    EXPECT_TRUE(v->RtsCq->isChecked());
    EXPECT_FALSE(v->RepetirCq->isChecked());
    EXPECT_EQ(v->SegundosCq->text(), QStringLiteral("0"));
    // An index of -1 means nothing chosen yet, which is not the same as entry 0, NINGUNO.
    EXPECT_EQ(v->Puerto->currentIndex(), -1);
    EXPECT_EQ(v->Puerto->itemText(0), QStringLiteral("NINGUNO"));
    EXPECT_EQ(v->TarjetaSonido->currentIndex(), -1);
    EXPECT_EQ(v->TarjetaSonido->count(), 3);
    EXPECT_EQ(v->ListaWav->count(), 0);
    // The player's work files (exact case here) and other files are not offered.
    const QStringList disponibles = Textos(v->ListaLLamadas);
    EXPECT_EQ(disponibles.first(), kGenerico);
    // Three after the generic call, together with the three names looked for below, leaves no room
    // for BvAudioCqN.wav or nota.txt.
    EXPECT_EQ(QStringList(disponibles.mid(1)).size(), 3);
    for (const char* f : {"a.wav", "b.wav", "bvaudio-mia.wav"}) EXPECT_TRUE(disponibles.contains(f)) << f;
    // With three outputs the indexes run from 0 to 2, so 5 cannot come from the box and the 0
    // found at the end must have been written by accepting.
    radio::Llamadas().TarjetaSonidoCq = 5;
    QTest::mouseClick(v->AceptarCq, Qt::LeftButton);
    EXPECT_EQ(v->result(), QDialog::Accepted);
    // Nothing was chosen in either box, yet the port is stored as -1 and the card as 0.
    EXPECT_EQ(FilaCw(7), (QVariantList{-1, true, false, false, 0, "", "", "", "", "", "", 0}));
    EXPECT_EQ(radio::Llamadas().TarjetaSonidoCq, 0);
}

TEST_F(ConfigCqTest, CallsAreAssignedInKeyOrderUpToSixAndRemovedWithTheKeysMovingUp) {
    auto v = Abre(ConfigCq::Tipo::Concurso, 7);
    ui::BoxScript cajas;
    // One answer for each refusal to come: adding with nothing chosen, adding a call twice,
    // removing with nothing chosen, and a seventh call.
    for (int i = 0; i < 4; ++i) cajas.answer(ui::Answer::Ok);
    QTest::mouseClick(v->Anadir, Qt::LeftButton);  // nothing chosen
    for (const QString& n : {kGenerico, QStringLiteral("a.wav"), QStringLiteral("b.wav")}) {
        Elige(v->ListaLLamadas, n);
        QTest::mouseClick(v->Anadir, Qt::LeftButton);
    }
    Elige(v->ListaLLamadas, QStringLiteral("a.wav"));
    QTest::mouseClick(v->Anadir, Qt::LeftButton);  // already there
    EXPECT_EQ(Textos(v->ListaCtrl), (QStringList{"ALT+F1", "ALT+F2", "ALT+F3"}));
    // Clearing the selection does not clear the current row in Qt, so both are undone to leave
    // truly nothing chosen.
    v->ListaWav->clearSelection();
    v->ListaWav->setCurrentItem(nullptr);
    QTest::mouseClick(v->Eliminar, Qt::LeftButton);  // nothing chosen
    // Removing the call of ALT+F1 moves a.wav and b.wav up one key; it is the last key, ALT+F3,
    // that goes from the list.
    Elige(v->ListaWav, kGenerico);
    QTest::mouseClick(v->Eliminar, Qt::LeftButton);
    EXPECT_EQ(Textos(v->ListaWav), (QStringList{"a.wav", "b.wav"}));
    EXPECT_EQ(Textos(v->ListaCtrl), (QStringList{"ALT+F1", "ALT+F2"}));
    // Four more fill the six keys; a seventh is refused.
    v->ListaLLamadas->addItems({"c.wav", "d.wav", "e.wav", "f.wav", "A.WAV"});
    // Two calls are in place, so c, d, e and A.WAV make six and f.wav is the one refused. A.WAV
    // gets in beside a.wav because the check for repeated calls respects case.
    for (const char* n : {"c.wav", "d.wav", "e.wav", "A.WAV", "f.wav"}) {
        Elige(v->ListaLLamadas, QString::fromLatin1(n));
        QTest::mouseClick(v->Anadir, Qt::LeftButton);
    }
    EXPECT_EQ(cajas.texts(), (QStringList{"No hay ninguna llamada seleccionada", "La llamada ya está asignada",
                                          "No hay ninguna llamada seleccionada",
                                          "Ya se han asignado las 6 llamadas permitidas"}));
    for (const ui::RecordedBox& c : cajas.boxes()) {
        EXPECT_EQ(c.title, QStringLiteral("Error"));
        EXPECT_EQ(c.icon, ui::Icon::Critical);
    }
    QTest::mouseClick(v->AceptarCq, Qt::LeftButton);
    const QVariantList fila = FilaCw(7);
    EXPECT_EQ(fila.mid(5, 6), (QVariantList{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "A.WAV"}));
}

TEST_F(ConfigCqTest, TheRepeatSecondsAreCheckedOnlyWithRepetitionOn) {
    // An empty box and a 0 get the same message. A number over the top is not refused but lowered:
    // 75 is stored as 60. With repetition off the 0 passes unchecked.
    struct Caso {
        bool repetir;
        const char* segundos;
        const char* mensaje;  // "" when accepted
        int guardado;
    } casos[] = {
        {true, "", "Falta el número de segundos para repetición", 0},
        {true, "0", "Falta el número de segundos para repetición", 0},
        {true, "1a", "Solo son válidos dígitos del 0 a 9", 0},  // pasted
        {true, "75", "", 60},
        {true, "12", "", 12},
        {false, "0", "", 0},
    };
    int numero = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segundos);
        // A new contest number each time, from 101 on, so that a row stored by an earlier case
        // cannot be taken for the result of this one.
        auto v = Abre(ConfigCq::Tipo::Concurso, ++numero);
        if (c.repetir) QTest::mouseClick(v->RepetirCq, Qt::LeftButton);
        EXPECT_EQ(v->SegundosCq->isEnabled(), c.repetir);
        // Setting the text goes round the key filter, as pasting does, so "1a" gets as far as the
        // check made on accepting.
        v->SegundosCq->setText(QString::fromLatin1(c.segundos));
        ui::BoxScript cajas;
        if (*c.mensaje) cajas.answer(ui::Answer::Ok);
        QTest::mouseClick(v->AceptarCq, Qt::LeftButton);
        if (*c.mensaje) {
            ASSERT_EQ(cajas.boxes().size(), 1);
            EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(cajas.boxes()[0].title, QStringLiteral("ERROR EN CONFIGURACION"));
            // A refusal stores nothing and leaves the window open for the value to be corrected.
            EXPECT_TRUE(FilaCw(numero).isEmpty());
            EXPECT_TRUE(v->isVisible());
        } else {
            EXPECT_EQ(cajas.boxes().size(), 0);
            ASSERT_FALSE(FilaCw(numero).isEmpty());
            EXPECT_EQ(FilaCw(numero)[4].toInt(), c.guardado);
            EXPECT_EQ(FilaCw(numero)[3].toBool(), c.repetir);
        }
    }
    // The box takes digits and Backspace only.
    auto v = Abre(ConfigCq::Tipo::Concurso, 200);
    QTest::mouseClick(v->RepetirCq, Qt::LeftButton);
    v->SegundosCq->clear();
    ui::BoxScript cajas;
    // The letter is dropped with a beep and the digits on both sides stay. The script records the
    // beep as a box of its own kind, which needs no answer.
    QTest::keyClicks(v->SegundosCq, QStringLiteral("1a2"));
    EXPECT_EQ(v->SegundosCq->text(), QStringLiteral("12"));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].kind, ui::RecordedBox::Kind::Beep);
}

TEST_F(ConfigCqTest, TheSecondsBoxLightsUpAndLetsTheFocusGo) {
    auto v = Abre(ConfigCq::Tipo::Concurso, 7);
    // Qt gives the keyboard focus only inside the active window; without this the colour and
    // focusWidget checks would not hold.
    QApplication::setActiveWindow(v.get());
    QTest::mouseClick(v->RepetirCq, Qt::LeftButton);
    v->SegundosCq->setFocus();
    EXPECT_EQ(v->SegundosCq->palette().color(QPalette::Base), QColor(192, 255, 255));
    ui::BoxScript cajas;
    // Enter goes to the assigned calls.
    QTest::keyClick(v->SegundosCq, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->ListaWav);
    EXPECT_EQ(v->SegundosCq->palette().color(QPalette::Base), QColor(Qt::white));
    // The moving and editing keys are not typed characters: no beep, and Tab leaves the box.
    v->SegundosCq->setFocus();
    // Setting the text leaves the cursor at the end. Left and Home take it to the start, where
    // Delete removes the 1: "15 " becomes "5 ". The space stays until the focus leaves.
    v->SegundosCq->setText(QStringLiteral("15 "));
    QTest::keyClick(v->SegundosCq, Qt::Key_Left);
    QTest::keyClick(v->SegundosCq, Qt::Key_Home);
    QTest::keyClick(v->SegundosCq, Qt::Key_Delete);
    EXPECT_EQ(v->SegundosCq->text(), QStringLiteral("5 "));
    QTest::keyClick(v->SegundosCq, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), v->SegundosCq);
    EXPECT_EQ(v->SegundosCq->text(), QStringLiteral("5"));  // trimmed on leaving
    // The script was in place before Enter was pressed, so this covers that key as well as the
    // moving and editing ones.
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(ConfigCqTest, AStoredRowLoadsAndCancelLeavesItAsItWas) {
    {
        auto b = db::Database::open(concursos);
        // RtsCq is 0, which the window shows as DTR chosen. Port, seconds and card differ from the
        // presets, so a row that was not loaded would show.
        b->execute(QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, PuertoCq, RtsCq, CATDig, RepetirCq, "
                                  "SegundosCq, WavCq, WavCq1, TarjetaSonido) VALUES (7, 3, 0, 0, 1, 20, ?, 'a.wav', 2)"),
                   {kGenerico});
    }
    const QVariantList antes = FilaCw(7);
    // Differs from the 2 stored in the row, so a window that published its card on loading or
    // cancelling would be caught.
    radio::Llamadas().TarjetaSonidoCq = 4;
    auto v = Abre(ConfigCq::Tipo::Concurso, 7);
    EXPECT_EQ(v->Puerto->currentIndex(), 3);
    EXPECT_TRUE(v->DtrCq->isChecked());
    EXPECT_TRUE(v->RepetirCq->isChecked());
    EXPECT_EQ(v->SegundosCq->text(), QStringLiteral("20"));
    EXPECT_EQ(Textos(v->ListaWav), (QStringList{kGenerico, "a.wav"}));
    EXPECT_EQ(Textos(v->ListaCtrl), (QStringList{"ALT+F1", "ALT+F2"}));
    EXPECT_EQ(v->TarjetaSonido->currentIndex(), 2);
    // In the contest window CAT keeps the chosen port.
    QTest::mouseClick(v->CATDig, Qt::LeftButton);
    EXPECT_EQ(v->Puerto->currentIndex(), 3);
    // Makes a change that would empty the stored calls if cancelling saved anything.
    v->ListaWav->clear();
    QTest::mouseClick(v->CancelarCq, Qt::LeftButton);
    EXPECT_EQ(FilaCw(7), antes);
    EXPECT_EQ(radio::Llamadas().TarjetaSonidoCq, 4);
    auto otra = Abre(ConfigCq::Tipo::Concurso, 7);
    QTest::mouseClick(otra->CATDig, Qt::LeftButton);
    QTest::mouseClick(otra->AceptarCq, Qt::LeftButton);
    // Accepting keeps port 3 and the DTR line and adds CAT; only now does the shared card take the
    // row's 2.
    EXPECT_EQ(FilaCw(7).mid(0, 3), (QVariantList{3, false, true}));
    EXPECT_EQ(radio::Llamadas().TarjetaSonidoCq, 2);
}

TEST_F(ConfigCqTest, TheBandWindowTiesCatToNoPortAndHidesWorkFilesInAnyCase) {
    auto v = Abre(ConfigCq::Tipo::Banda, QStringLiteral("20M"));
    // No title text, and not the empty title the window system fills with the program's name.
    EXPECT_EQ(v->windowTitle(), QStringLiteral(" "));
    EXPECT_EQ(v->Puerto->itemText(0), QStringLiteral("Ninguno"));
    EXPECT_FALSE(Textos(v->ListaLLamadas).contains(QStringLiteral("bvaudio-mia.wav")));
    EXPECT_TRUE(v->Label1->text().startsWith(QStringLiteral(".- Si se quiere activar el PTT por RS232")));
    // Changing the index from code does not emit activated, which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    v->Puerto->setCurrentIndex(3);
    emit v->Puerto->activated(3);
    EXPECT_TRUE(v->DtrCq->isChecked());
    // Here CAT and a port exclude each other: CAT moves the port to entry 0 and clears and locks
    // the line choice, and choosing a port again takes CAT off.
    QTest::mouseClick(v->CATDig, Qt::LeftButton);
    EXPECT_EQ(v->Puerto->currentIndex(), 0);
    EXPECT_FALSE(v->RtsCq->isChecked());
    EXPECT_FALSE(v->DtrCq->isChecked());
    EXPECT_FALSE(v->DtrCq->isEnabled());
    EXPECT_TRUE(v->CATDig->isChecked());
    v->Puerto->setCurrentIndex(3);
    emit v->Puerto->activated(3);
    EXPECT_TRUE(v->DtrCq->isChecked());
    EXPECT_FALSE(v->CATDig->isChecked());
    Elige(v->ListaLLamadas, QStringLiteral("b.wav"));
    QTest::mouseClick(v->Anadir, Qt::LeftButton);
    QTest::mouseClick(v->AceptarCq, Qt::LeftButton);
    const QVariantList fila = Fila(libro,
                                   QStringLiteral("SELECT PuertoCq, RtsCq, CATDig, WavCq, WavCq1 FROM BandaCq "
                                                  "WHERE BandaCq = ?"),
                                   QStringLiteral("20M"));
    // The port chosen last wins over the CAT choice before it; the false in RtsCq stands for the
    // DTR line.
    EXPECT_EQ(fila, (QVariantList{3, false, false, "b.wav", ""}));
}

TEST_F(ConfigCqTest, WithNoPortTheContestWindowKeepsTheStoredLineAndTheBandWindowClearsIt) {
    // Both rows hold the same values, port 0 with RTS on and CAT off, so the different results
    // come from the kind of window alone.
    db::Database::open(concursos)->execute(
        QStringLiteral("INSERT INTO ConfiguracionCw (NumeroOrden, PuertoCq, RtsCq, CATDig) VALUES (7, 0, 1, 0)"));
    db::Database::open(libro)->execute(
        QStringLiteral("INSERT INTO BandaCq (BandaCq, PuertoCq, RtsCq, CATDig) VALUES ('40M', 0, 1, 0)"));
    auto concurso = Abre(ConfigCq::Tipo::Concurso, 7);
    EXPECT_EQ(concurso->Puerto->currentIndex(), 0);
    EXPECT_TRUE(concurso->RtsCq->isChecked());
    // The stored line is still shown in the contest window but cannot be changed while there is no
    // port.
    EXPECT_FALSE(concurso->RtsCq->isEnabled());
    auto banda = Abre(ConfigCq::Tipo::Banda, QStringLiteral("40M"));
    EXPECT_EQ(banda->Puerto->currentIndex(), 0);
    EXPECT_FALSE(banda->RtsCq->isChecked());
    EXPECT_FALSE(banda->DtrCq->isChecked());
    EXPECT_FALSE(banda->CATDig->isChecked());
}

TEST_F(ConfigCqTest, ANameLongerThanTheCallFieldsIsNotOffered) {
    // One character over the width of the call fields and, below, exactly at it: the longest name
    // that fits must still be offered.
    const QString larga = QString(61, u'x') + QStringLiteral(".wav");  // 65 characters
    const QString justa = QString(60, u'y') + QStringLiteral(".wav");  // 64
    test::OndaSox(carpeta.file(larga), 8000, 0.01);
    test::OndaSox(carpeta.file(justa), 8000, 0.01);
    auto v = Abre(ConfigCq::Tipo::Concurso, 7);
    EXPECT_FALSE(Textos(v->ListaLLamadas).contains(larga));
    EXPECT_TRUE(Textos(v->ListaLLamadas).contains(justa));
}

}  // namespace prueba_config_cq
