/*
 * Exercises the import of a dBASE log into the logbook and the station directory, from the small
 * text normalisers up to a whole run through the windows. The window tests write a DBF into a
 * folder, pair its fields with the database's in Equival, press F12 and then read both databases
 * back; two others call ConvierteLogDbase directly with a host that answers by itself. The answers
 * remembered in Equivalencias() are global, so the tests that use them clear them before and
 * after. Message boxes are scripted in advance and consumed in order. Steps inside a modal window
 * run from callbacks or timers, because the key press that opens it returns only when it closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../geo/MunicipiosPrueba.h"
#include "PruebaImportacion.h"
#include "geo/Municipios.h"
#include "importers/ConversionDbase.h"
#include "importers/ImportacionDbase.h"
#include "platform/db/Database.h"
#include "platform/files/Dbf.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/EscritorDbf.h"
#include "support/Ventana.h"

using namespace bv;
using namespace bv::importadores;

namespace {

// The first argument is cut down in place to the bare call and the second receives the bar. A
// country prefix wins over a suffix and is written in front form wherever it stood: EA4AB/EA8 and
// EA8/EA4AB/P both give EA4AB with "EA8/". Of two suffixes the first stays, and a lone slash or a
// digit counts as "/P".
TEST(Dbase, AdaptaIndicativo) {
    const char* casos[][3] = {
        {"EA4AB", "EA4AB", ""},         {"EA4AB/P", "EA4AB", "/P"},     {"EA4AB/", "EA4AB", "/P"},
        {"EA4AB/MM", "EA4AB", "/MM"},   {"EA4AB/QRP", "EA4AB", "/QRP"}, {"EA4AB/7", "EA4AB", "/P"},
        {"EA4AB/EA8", "EA4AB", "EA8/"}, {"EA8/EA4AB", "EA4AB", "EA8/"}, {"EA8/EA4AB/P", "EA4AB", "EA8/"},
        {"EA4AB/P/QRP", "EA4AB", "/P"}, {"EA4AB/p", "EA4AB", "/P"},     {"", "", ""}};
    for (const auto& c : casos) {
        QString i = QString::fromLatin1(c[0]), b;
        AdaptaIndicativo(i, b);
        EXPECT_EQ(i, QLatin1String(c[1])) << c[0];
        EXPECT_EQ(b, QLatin1String(c[2])) << c[0];
    }
}

// With a separator, hour and minute are padded separately, so "12.3" is 12:03. Without one, three
// digits are read as 0930 and of five only the first four count: "12345" gives 12:34. A single
// digit is an hour, and text with no digits, like an empty field, becomes 00:00 instead of being
// refused.
TEST(Dbase, NormalizaHoraDbase) {
    const char* casos[][2] = {{"1230", "12:30"}, {"12:30", "12:30"}, {"9:05", "09:05"}, {"12.3", "12:03"},
                              {"930", "09:30"},  {" 930", "09:30"},  {"1", "01:00"},    {"abc", "00:00"},
                              {"", "00:00"},     {"12345", "12:34"}};
    for (const auto& c : casos) {
        QString h = QString::fromLatin1(c[0]);
        NormalizaHoraDbase(h);
        EXPECT_EQ(h, QLatin1String(c[1])) << c[0];
    }
}

// The labels run from B0 to B19 and look like no real band, so a result such as "B5" shows that
// the text was resolved through slot 5 of the answers and not by the built-in rules.
QStringList Bandas() {
    QStringList b;
    for (int i = 0; i < 20; ++i) b << QStringLiteral("B%1").arg(i);
    return b;
}

// Two halves: first the texts that the rules settle alone, then those that need a question and its
// memory.
TEST(Dbase, NormalizaBandaDbaseAsksOnceAndRemembers) {
    // Answers left by another test in the same process would silence the questions counted here.
    Equivalencias() = {};
    // The same band is accepted in MHz with point or comma, in kHz and in metres or centimetres:
    // 14.2, 14,250 and 14200 all give 14, and 70cm gives 432. An empty band stays empty and asks
    // nothing.
    const char* casos[][2] = {
        {"29", "28"},       {"1.830", "1.8"}, {"3.7", "3.5"},   {"1830", "1.8"},    {"3550", "3.5"},
        {"144.300", "144"}, {"14.2", "14"},   {"14,250", "14"}, {"14200", "14"},    {"18.1", "18"},
        {"28.500", "28"},   {"29.6", "28"},   {"432,1", "432"}, {"1296.5", "1296"}, {"160m", "1.8"},
        {"70cm", "432"},    {"10M", "28"},    {"", ""}};
    int preguntas = 0;
    const auto nunca = [&](const QString&) { ++preguntas; };
    for (const auto& c : casos) {
        QString b = QString::fromLatin1(c[0]);
        NormalizaBandaDbase(b, Bandas(), nunca);
        EXPECT_EQ(b, QLatin1String(c[1])) << c[0];
    }
    EXPECT_EQ(preguntas, 0);
    QStringList preguntado;
    // Stands in for the user: it stores the asked text in the slot of the chosen band, and the
    // normaliser must look there again once the callback returns. Texts other than these three get
    // no answer, as when the question is closed.
    const auto responde = [&](const QString& t) {
        preguntado << t;
        if (t == u"7.050") Equivalencias().EquivalenciasBanda[5] = t;
        // Both spellings go to slot 15, which holds one text, so each answer replaces the one
        // before it.
        if (t == u"7MHZ" || t == u"7 MHZ") Equivalencias().EquivalenciasBanda[15] = t;
    };
    // Memory goes by exact text: "7.05" is asked although "7.050" was answered. With no answer the
    // text comes back as it was, as "14" does here.
    for (const char* t : {"7.050", "7.050", "7.05", "14", "7MHZ", "7 MHZ", "7MHZ"}) {
        QString b = QString::fromLatin1(t);
        NormalizaBandaDbase(b, Bandas(), responde);
        // Holds for both passes of "7.050": the first takes the answer just given, the second the
        // remembered one.
        if (QLatin1String(t) == QLatin1String("7.050")) EXPECT_EQ(b, QStringLiteral("B5"));
        if (QLatin1String(t) == QLatin1String("14")) EXPECT_EQ(b, QStringLiteral("14"));
    }
    // Seven calls, six questions. Only the second "7.050" is silent; the last "7MHZ" is asked
    // again because "7 MHZ" took its slot in between.
    EXPECT_EQ(preguntado, (QStringList{"7.050", "7.05", "14", "7MHZ", "7 MHZ", "7MHZ"}));
    Equivalencias() = {};
}

// The return value tells whether the text was a plate and got replaced. The match is exact, with
// capitals: "m" is left alone, and so are "PM", which is not in the table though "IB" is, and a
// province already written in full.
TEST(Dbase, AjustaMatriculaConProvincia) {
    const char* casos[][3] = {{"B", "BARCELONA", "1"},
                              {"IB", "BALEARES", "1"},
                              {"GI", "GERONA", "1"},
                              {"CR", "CIUDAD REAL", "1"},
                              {"M", "MADRID", "1"},
                              {"PM", "PM", "0"},
                              {"m", "m", "0"},
                              {"MADRID", "MADRID", "0"},
                              {"", "", "0"}};
    // One entry more or fewer in the table fails here, even if the plates tried below still work.
    EXPECT_EQ(CreaTablaMatriculas().size(), 52);
    for (const auto& c : casos) {
        QString p = QString::fromLatin1(c[0]);
        // The expected result travels as "1" or "0" because the table holds only strings.
        EXPECT_EQ(AjustaMatriculaConProvincia(p), c[2][0] == '1') << c[0];
        EXPECT_EQ(p, QString::fromLatin1(c[1])) << c[0];
    }
}

// A log of three QSOs (one deleted record between them) in the folder.
QString LogDbf(const importadorestest::CarpetaUrdimex& carpeta) {
    // The order of the fields is the order of the values in each record below and of the window's
    // dBASE list; the conversion test counts eight of them.
    test::EscritorDbf e({{"CALL", 'C', 14},
                         {"BAND", 'C', 8},
                         {"MODE", 'C', 6},
                         {"FECHA", 'D', 8},
                         {"HORA", 'C', 5},
                         {"QSLR", 'L', 1},
                         {"PROV", 'C', 4},
                         {"NOTAS", 'C', 20}});
    // Lower case, a band in MHz, a three-digit hour and a plate: this record goes through most of
    // the conversions at once and comes out as EA4ABC, 14, 09:30 and MADRID.
    e.Anade({"ea4abc", "14.2", "usb", "20240105", "930", "T", "M", "primero"});
    // The second argument marks the record as deleted. Its call appears nowhere else, so a card
    // for EA4XX would show that deleted records are read.
    e.Anade({"EA4XX", "7", "CW", "20240106", "1000", "F"}, true);
    // No date, so no QSO may come of it. Its bare call is again EA4ABC and its province is empty,
    // which must not blank the one the first record gave.
    e.Anade({"F/EA4ABC", "144.300", "USB", "", "1230", "F", "", "segundo"});
    // The band 7.050 has no rule and raises a question, the "?" is a logical value left unset, and
    // the plate B must stay a plain "B" for this call.
    e.Anade({"DL1AA/P", "7.050", "RTTY", "20240107", "12:30", "?", "B", ""});
    return carpeta.Escribe(QStringLiteral("LOG92.DBF"), e.Bytes());
}

// Picks one name in each list and presses F1, the key that makes the pair. `cual` chooses among
// equal target names, since "Notas" is listed twice. A failed ASSERT here leaves only this helper;
// the calling test goes on.
void Empareja(Equival& w, const QString& dbase, const QString& destino, int cual = 0) {
    const auto d = w.ListDbf()->findItems(dbase, Qt::MatchExactly);
    const auto m = w.ListMdb()->findItems(destino, Qt::MatchExactly);
    ASSERT_FALSE(d.isEmpty());
    ASSERT_GT(m.size(), cual);
    w.ListDbf()->setCurrentItem(d[0]);
    w.ListMdb()->setCurrentItem(m[cual]);
    QTest::keyClick(&w, Qt::Key_F1);
}

// One import from choosing the file to the closing message, with the questions answered on the
// way. The results are checked at the end, when the windows have finished.
TEST(Dbase, ConversionThroughTheWindows) {
    importadorestest::CarpetaUrdimex carpeta;
    const QString fichero = LogDbf(carpeta);
    const RutasConversionDbase rutas{carpeta.Libro(), carpeta.Paises(), carpeta.Ruta("Estacion.Mdb")};
    Equivalencias() = {};
    ui::BoxScript cajas;
    // In order: no table chosen, CALL already paired, the confirmation to update the logbook, and
    // the closing message. A box added or dropped in the flow shifts the rest and shows up in the
    // count of four below.
    cajas.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    // The mode question of RTTY is answered with the list's second entry; the
    // band 7.050 is closed without a choice.
    QStringList preguntas, estrechas;
    // The conversion blocks inside the F12 press, so the questions can only be answered from a
    // timer that fires in the dialog's own event loop.
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* p = qobject_cast<PreguntaDbase*>(QApplication::activeModalWidget());
        // Other modal windows are passed over, and a question is left for a later tick until it
        // holds the keyboard; a key sent earlier might not reach it.
        if (!p || !bv::test::TieneElTeclado(p)) return;
        preguntas << p->objectName();
        // Room for the caption in bold and for four title-bar buttons.
        QFont negrita = QApplication::font();
        negrita.setBold(true);
        const QFontMetrics m(negrita);
        // Two line heights are allowed for each of the four buttons, hence eight.
        if (p->width() < m.horizontalAdvance(p->windowTitle()) + 8 * m.height()) estrechas << p->objectName();
        if (p->objectName() == u"PreguntaModo") {
            const QString texto = p->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
            // Both modes are looked up by name first. USB falls back to SSB, which is what the
            // stored row must show; row 1 is chosen only when neither name is in the list.
            auto e = p->Lista()->findItems(texto == u"USB" ? QStringLiteral("USB") : QStringLiteral("RTTY"),
                                           Qt::MatchExactly);
            if (e.isEmpty() && texto == u"USB")
                e = p->Lista()->findItems(QStringLiteral("SSB"), Qt::MatchExactly);
            if (e.isEmpty())
                p->Lista()->setCurrentRow(1);
            else
                p->Lista()->setCurrentItem(e[0]);
            QTest::keyClick(p, Qt::Key_F12);
        } else {
            // Closing the band question gives no answer, so the QSO must keep the text "7.050" as
            // its band.
            p->reject();
        }
    });
    reloj.start(20);

    SelBases sel(4, rutas, carpeta.Ruta(""), nullptr);
    sel.show();
    // Consumes the first scripted Ok and must leave the window open for the real choice.
    QTest::keyClick(&sel, Qt::Key_F12);  // no file chosen
    ASSERT_EQ(cajas.texts().value(0), QStringLiteral("No se ha seleccionado la tabla Dbase"));
    const auto f = sel.File1()->findItems(QStringLiteral("LOG92.DBF"), Qt::MatchExactly);
    ASSERT_EQ(f.size(), 1);
    sel.File1()->setCurrentItem(f[0]);
    // The checks inside the callback are skipped silently if Equival never opens; this flag turns
    // that into a failure.
    bool visto = false;
    sel.AlAbrirEquival = [&](Equival& w) {
        test::AlAbrirse<Equival>([&](Equival&) {
            visto = true;
            w.activateWindow();
            QApplication::setActiveWindow(&w);
            QApplication::processEvents();
            // An ASSERT in here returns only from the callback, so the test itself would carry on.
            ASSERT_EQ(w.ListDbf()->count(), 8);
            const int mdb = w.ListMdb()->count();
            EXPECT_EQ(w.ListMdb()->findItems(QStringLiteral("Direccion"), Qt::MatchExactly).size(), 1);
            EXPECT_EQ(w.ListMdb()->item(mdb - 1)->text(), QStringLiteral("Notas"));
            Empareja(w, QStringLiteral("CALL"), QStringLiteral("Indicativo"));
            Empareja(w, QStringLiteral("CALL"), QStringLiteral("Banda"));  // refused: CALL is paired
            Empareja(w, QStringLiteral("BAND"), QStringLiteral("Banda"));
            Empareja(w, QStringLiteral("MODE"), QStringLiteral("Modo"));
            Empareja(w, QStringLiteral("FECHA"), QStringLiteral("FechaQso"));
            Empareja(w, QStringLiteral("HORA"), QStringLiteral("HoraQso"));
            // A logical field paired with a date column: the "T" of the first record must end as a
            // valid date, written as R in the row compared below.
            Empareja(w, QStringLiteral("QSLR"), QStringLiteral("FechaReciboQsl"));
            Empareja(w, QStringLiteral("PROV"), QStringLiteral("Provincia"));
            Empareja(w, QStringLiteral("NOTAS"), QStringLiteral("Notas"));
            // Nine attempts, eight pairs: the refused one must leave no trace.
            EXPECT_EQ(w.Equivalencia()->count(), 8);
            w.close();  // refused
            EXPECT_TRUE(w.isVisible());
            // The whole conversion runs within this key press, questions and the last two boxes
            // included, so the next lines already see the finished state.
            QTest::keyClick(&w, Qt::Key_F12);
            EXPECT_EQ(w.BotonCancelar()->text(), QStringLiteral("&Salir"));
            EXPECT_FALSE(w.BotonAceptar()->isEnabled());
            QTest::keyClick(&w, Qt::Key_Escape);
        });
    };
    // Returns once Equival is closed; everything set up in the callback has happened by then.
    QTest::keyClick(&sel, Qt::Key_F12);
    ASSERT_TRUE(visto);
    EXPECT_FALSE(sel.BotonAceptar()->isEnabled());
    EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
    const QStringList textos = cajas.texts();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos[1], QStringLiteral("Ya existe Equivalencia para este Campo"));
    for (const auto& caja : cajas.boxes())
        if (caja.text.startsWith(QStringLiteral("Ya existe"))) EXPECT_EQ(caja.title, QStringLiteral("CALL"));
    EXPECT_TRUE(textos[3].startsWith(QStringLiteral("El proceso de CONVERSION ha finalizado correctamente")));
    // The first record asks for its mode, the deleted one for nothing, and the third reuses the
    // answer for USB. The last asks for its band and then for its mode.
    EXPECT_EQ(preguntas, (QStringList{"PreguntaModo", "PreguntaBanda", "PreguntaModo"}));
    EXPECT_TRUE(estrechas.isEmpty()) << estrechas.join(QLatin1Char(' ')).toStdString();

    auto est = db::Database::open(rutas.estaciones);
    EXPECT_EQ(
        est->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo='EA4ABC'")).toString(),
        QStringLiteral("MADRID"));
    EXPECT_EQ(est->scalar(QStringLiteral("SELECT count(*) FROM Estaciones WHERE Indicativo='EA4XX'")).toInt(),
              0);
    EXPECT_EQ(
        est->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo='DL1AA'")).toString(),
        QStringLiteral("B"));
    auto libro = carpeta.AbreLibro();
    // By rowid the rows come in the order they were inserted, so filas[0] is the first QSO of the
    // log.
    auto q = libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY rowid"),
                                  db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !q->eof(); q->moveNext())
        filas << QStringList{q->text("Indicativo"),
                             q->text("Barra"),
                             q->text("Banda"),
                             q->text("Modo"),
                             q->value("FechaQso").toDate().toString(QStringLiteral("yyyyMMdd")),
                             q->text("HoraQso"),
                             q->text("Base"),
                             q->text("QsoVia"),
                             q->text("Provincia"),
                             q->value("FechaReciboQsl").isValid() ? QStringLiteral("R") : QString(),
                             q->text("Dxcc")}
                     .join(u',');
    // The undated F/EA4ABC is left out, and named: no date is made up for it.
    EXPECT_TRUE(textos[3].endsWith(QStringLiteral("- QSO sin fecha válida que no se han guardado: 1 (F/EA4ABC).")))
        << textos[3].toStdString();
    ASSERT_EQ(filas.size(), 2);
    // FIJA and N come from no field of the log: the conversion fills Base and QsoVia itself. Only
    // the start is compared, so the country may be longer than "EA".
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("EA4ABC,,14,SSB,20240105,09:30,FIJA,N,MADRID,R,EA")))
        << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith(QStringLiteral("DL1AA,/P,7.050,"))) << filas[1].toStdString();
    Equivalencias() = {};
}

// A file that cannot be read must stop at a message naming it, before any pairing window opens.
TEST(Dbase, AnUnreadableFileWritesNothing) {
    importadorestest::CarpetaUrdimex carpeta;
    // Five bytes are far too few for a DBF header. The letter after \x03 must not be a hexadecimal
    // digit, or the compiler would take it into the escape.
    carpeta.Escribe(QStringLiteral("MALO.DBF"), QByteArray("\x03roto", 5));
    const RutasConversionDbase rutas{carpeta.Libro(), carpeta.Paises(), carpeta.Ruta("Estacion.Mdb")};
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    SelBases sel(3, rutas, carpeta.Ruta(""), nullptr);
    // value(0) yields a null item if the file is not listed; nothing is then chosen and the
    // message check below fails, with no crash here.
    sel.File1()->setCurrentItem(
        sel.File1()->findItems(QStringLiteral("MALO.DBF"), Qt::MatchExactly).value(0));
    bool abierta = false;
    sel.AlAbrirEquival = [&](Equival&) { abierta = true; };
    sel.Aceptar();
    EXPECT_FALSE(abierta);
    ASSERT_EQ(cajas.texts().size(), 1);
    EXPECT_TRUE(cajas.texts()[0].contains(QStringLiteral("MALO.DBF")));
    // Unlike after an import, the button stays enabled, so another file can be chosen.
    EXPECT_TRUE(sel.BotonAceptar()->isEnabled());
}

// Texts in list order, so two lists can be compared whole, order and repeats included.
QStringList Textos(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

// A program folder with a log and the municipalities database with rows.
class DbaseVentanas : public ::testing::Test {
protected:
    // Each test gets its own municipalities database. It is filled and closed before its path is
    // made the global one, so the code under test finds it complete.
    void SetUp() override {
        municipios = carpeta.Ruta(QStringLiteral("Municip.mdb"));
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(municipios));
        {
            auto base = db::Database::open(municipios);
            test::AnadeFilasComunes(*base);
            base->close();
        }
        geo::EstableceRutaBaseMunicipios(municipios);
        Equivalencias() = {};
        rutas = {carpeta.Libro(), carpeta.Paises(), carpeta.Ruta(QStringLiteral("Estacion.Mdb"))};
    }
    // Both the path and the answers are global and outlive the fixture, so they are cleared even
    // after a failed test.
    void TearDown() override {
        geo::EstableceRutaBaseMunicipios({});
        Equivalencias() = {};
    }

    // The name is fixed because Importa looks for it in the file list; a test must call this
    // first. The returned path serves the tests that open the table without windows.
    QString Escribe(const test::EscritorDbf& e) {
        return carpeta.Escribe(QStringLiteral("LOG.DBF"), e.Bytes());
    }

    // SelBases on the folder, the file chosen and F12; `accion` runs inside Equival.
    void Importa(const std::function<void(Equival&)>& accion) {
        SelBases sel(4, rutas, carpeta.Ruta(QString()), nullptr);
        sel.show();
        const auto f = sel.File1()->findItems(QStringLiteral("LOG.DBF"), Qt::MatchExactly);
        ASSERT_EQ(f.size(), 1);
        sel.File1()->setCurrentItem(f[0]);
        bool visto = false;
        sel.AlAbrirEquival = [&](Equival& w) {
            test::AlAbrirse<Equival>([&](Equival&) {
                visto = true;
                QApplication::setActiveWindow(&w);
                QApplication::processEvents();
                accion(w);
                // Equival refuses to close by itself, so an action that ends early, for example by
                // a failed ASSERT, would leave the F12 press below waiting for ever. The flag
                // lifts the refusal.
                if (w.isVisible()) {
                    w.SalidaPermitida = true;
                    w.close();
                }
            });
        };
        QTest::keyClick(&sel, Qt::Key_F12);
        ASSERT_TRUE(visto);
        // One import per opening: F12 does nothing more.
        EXPECT_FALSE(sel.BotonAceptar()->isEnabled());
        bool otra = false;
        // The callback is replaced so that a second opening would only be noted and would not run
        // the action again.
        sel.AlAbrirEquival = [&](Equival&) { otra = true; };
        QTest::keyClick(&sel, Qt::Key_F12);
        EXPECT_FALSE(otra);
    }

    // Reads one card as text joined by bars. `campos` is pasted into the SQL, so expressions such
    // as "Operador IS NULL" work too, while the call is bound as a parameter. A station with no
    // card gives "(no está)", which keeps it apart from a card whose fields are empty.
    QString Estacion(const char* indicativo, const char* campos) {
        auto base = db::Database::open(rutas.estaciones, db::Database::Mode::ReadOnly);
        auto r =
            base->openRecordset(QStringLiteral("SELECT %1 FROM Estaciones WHERE Indicativo = ?").arg(campos),
                                db::RecordsetType::Snapshot, {QString::fromLatin1(indicativo)});
        QStringList t;
        if (!r->eof())
            for (int i = 0; i < r->fieldCount(); ++i) t << r->text(i);
        // The recordset is released before the database it reads from is closed.
        r.reset();
        base->close();
        return t.isEmpty() ? QStringLiteral("(no está)") : t.join(u'|');
    }

    // One string for each QSO, in order of insertion; an empty logbook gives an empty list.
    QStringList Qsos(const char* campos) {
        auto libro = carpeta.AbreLibro();
        auto r =
            libro->openRecordset(QStringLiteral("SELECT %1 FROM LibroRidedir ORDER BY rowid").arg(campos),
                                 db::RecordsetType::Snapshot);
        QStringList filas;
        for (; !r->eof(); r->moveNext()) {
            QStringList t;
            for (int i = 0; i < r->fieldCount(); ++i) t << r->text(i);
            filas << t.join(u'|');
        }
        return filas;
    }

    importadorestest::CarpetaUrdimex carpeta;
    QString municipios;
    RutasConversionDbase rutas;
};

// Covers the pairing window alone: refusing, undoing, losing the keyboard and cancelling. F12 is
// never pressed in it, so the logbook must end empty.
TEST_F(DbaseVentanas, ParesNotasDosVecesF4YSegundaActivacion) {
    test::EscritorDbf e({{"CALL", 'C', 14}, {"NOTAS", 'C', 20}, {"COMENT", 'C', 20}});
    e.Anade({"EA4ABC", "a", "b"});
    Escribe(e);
    ui::BoxScript cajas;
    Importa([&](Equival& w) {
        // Kept to compare with the lists after the window has been reactivated.
        const QStringList dbf = Textos(w.ListDbf()), mdb = Textos(w.ListMdb());
        EXPECT_EQ(dbf, (QStringList{"CALL", "NOTAS", "COMENT"}));
        // The logbook's own Notas and the directory's at the end: one target name.
        EXPECT_EQ(mdb.count(QStringLiteral("Notas")), 2);
        EXPECT_EQ(mdb.last(), "Notas");
        const int provincia = int(mdb.indexOf(QStringLiteral("Provincia")));
        // Guards the slice below, which starts four places before Provincia.
        ASSERT_GE(provincia, 4);
        EXPECT_EQ(mdb.mid(provincia - 4, 5),
                  (QStringList{"Direccion", "P_O_Box", "Poblacion", "Codigo_Postal", "Provincia"}));
        Empareja(w, QStringLiteral("NOTAS"), QStringLiteral("Notas"), 0);
        // Queued only now, so a box raised by the first, valid pair would count as unexpected.
        cajas.answer(ui::Answer::Ok);
        // The target is a different entry with the same name. Pairs are kept by name, so it is
        // refused all the same.
        Empareja(w, QStringLiteral("COMENT"), QStringLiteral("Notas"), 1);
        ASSERT_EQ(cajas.texts(), QStringList{"Ya existe Equivalencia para este Campo"});
        EXPECT_EQ(cajas.boxes().last().title, "Notas");
        EXPECT_EQ(Textos(w.Equivalencia()), QStringList{"NOTAS=Notas"});

        // F4 without a chosen pair only beeps; with one it frees both names.
        w.Equivalencia()->clearSelection();
        w.Equivalencia()->setCurrentItem(nullptr);
        QTest::keyClick(&w, Qt::Key_F4);
        EXPECT_EQ(w.Equivalencia()->count(), 1);
        EXPECT_EQ(cajas.boxes().last().kind, ui::RecordedBox::Kind::Beep);
        w.Equivalencia()->setCurrentRow(0);
        QTest::keyClick(&w, Qt::Key_F4);
        EXPECT_EQ(w.Equivalencia()->count(), 0);
        // Nothing stays selected after the removal, so a repeated F4 has no pair to act on.
        EXPECT_EQ(w.Equivalencia()->currentItem(), nullptr);
        Empareja(w, QStringLiteral("COMENT"), QStringLiteral("Notas"), 1);
        Empareja(w, QStringLiteral("CALL"), QStringLiteral("Indicativo"));
        // The pairs stand in the order they were made, and both names freed by F4 could be used
        // again.
        EXPECT_EQ(Textos(w.Equivalencia()), (QStringList{"COMENT=Notas", "CALL=Indicativo"}));

        // Another window takes the keyboard and gives it back: the lists are
        // filled again, not added to, and the pairs stay.
        QDialog otra(&w);
        otra.show();
        QApplication::setActiveWindow(&otra);
        QApplication::processEvents();
        otra.close();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        EXPECT_TRUE(w.isActiveWindow());
        EXPECT_EQ(Textos(w.ListDbf()), dbf);
        EXPECT_EQ(Textos(w.ListMdb()), mdb);
        EXPECT_EQ(w.Equivalencia()->count(), 2);
        // Its close box is refused until Cancelar.
        w.close();
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(cajas.unexpected(), 0);
    EXPECT_EQ(Qsos("Indicativo"), QStringList{});
}

// Five records meet five cases: a station already in the directory, a new one, one with a suffix,
// one whose QSO the logbook refuses and one with no date. Cards and QSOs are checked separately,
// since a record can give the first without the second.
TEST_F(DbaseVentanas, FichasNuevasYConocidasConSuMunicipioYUnRegistroRechazado) {
    {
        auto est = db::Database::open(rutas.estaciones);
        est->execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Poblacion, Provincia, Pais) "
                           "VALUES ('EA4KNO', 'ANTONIO', 'ALCALA DE HENARES', 'MADRID', 'X')"));
        est->close();
        // The logbook refuses one QSO, as it would one that breaks a rule of its own.
        carpeta.AbreLibro()->execute(QStringLiteral(
            "CREATE TRIGGER rechaza BEFORE INSERT ON LibroRidedir WHEN NEW.Indicativo = 'K1BAD' "
            "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    }
    test::EscritorDbf e({{"CALL", 'C', 14},
                         {"BAND", 'C', 8},
                         {"MODE", 'C', 6},
                         {"FECHA", 'D', 8},
                         {"PROV", 'C', 4},
                         {"POBL", 'C', 20},
                         {"NOMBRE", 'C', 10},
                         {"NOTAS", 'C', 10}});
    e.Anade({"EA4KNO", "14.200", "CW", "20240105", "M", "", "", "primero"});
    e.Anade({"ea4new", "14.200", "CW", "20240106", "B", "BADALONA", "PEPE", ""});
    e.Anade({"EA4POR/P", "14.200", "CW", "20240107", "M", "MOSTOLES", "", ""});
    e.Anade({"K1BAD", "14.200", "CW", "20240108", "", "", "", ""});
    e.Anade({"F6ABC", "14.200", "CW", "", "M", "", "", ""});
    Escribe(e);
    // CW was answered by an earlier import of this run: no question.
    const EtiquetasDbase etiquetas = LeeEtiquetasBanda(rutas.libro);
    // The slot for an answer is the position of its label in the logbook's own list, so it is
    // looked up and not written as a number.
    const int cw = int(etiquetas.modos.indexOf(QStringLiteral("CW")));
    ASSERT_GE(cw, 0);
    Equivalencias().EquivalenciasModo[cw] = QStringLiteral("CW");

    ui::BoxScript cajas;
    // One Yes for the logbook and one Ok for the summary; a question about the mode would find no
    // one to answer it.
    cajas.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    Importa([&](Equival& w) {
        for (const auto& [d, m] : {std::pair{"CALL", "Indicativo"},
                                   {"BAND", "Banda"},
                                   {"MODE", "Modo"},
                                   {"FECHA", "FechaQso"},
                                   {"PROV", "Provincia"},
                                   {"POBL", "Poblacion"},
                                   {"NOMBRE", "Operador"},
                                   {"NOTAS", "Notas"}})
            Empareja(w, QString::fromLatin1(d), QString::fromLatin1(m));
        QTest::keyClick(&w, Qt::Key_F12);
        EXPECT_EQ(w.BotonCancelar()->text(), "&Salir");
        EXPECT_TRUE(w.BotonCancelar()->isEnabled());
        EXPECT_FALSE(w.BotonAceptar()->isEnabled());
        EXPECT_FALSE(w.BotonEquivaler()->isEnabled());
        // The bar must reach the end even though two of the five records gave no QSO.
        EXPECT_EQ(w.PanelCuentas()->value(), 100);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
    const QStringList textos = cajas.texts();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], "¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?");
    // Not the closing success: the refused QSO is counted.
    EXPECT_TRUE(
        textos[1].startsWith("El proceso de CONVERSION ha terminado con registros perdidos: 0 fichas de "
                             "estación y 1 QSO no se han podido guardar (se han guardado 5 fichas y 3 QSO)"))
        << textos[1].toStdString();
    // An undated QSO is reported apart from the lost ones. Of five records one is refused and one
    // has no date, which leaves the three counted as saved.
    EXPECT_TRUE(textos[1].endsWith("\n\n- QSO sin fecha válida que no se han guardado: 1 (F6ABC)."))
        << textos[1].toStdString();
    EXPECT_EQ(cajas.boxes().last().icon, ui::Icon::Warning);

    const char* const campos = "Operador, Poblacion, Provincia, CodigoMunicipio, Pais, Notas";
    // Known: its own Poblacion and Operador stay (the log's are empty), the
    // plate becomes the province, the code is found for its town, the country
    // is looked up; the log's notes are the QSO's only.
    EXPECT_EQ(Estacion("EA4KNO", campos), "ANTONIO|ALCALA DE HENARES|MADRID|28005|España|");
    EXPECT_EQ(Estacion("EA4NEW", campos), "PEPE|BADALONA|BARCELONA|08015|España|");
    // With a suffix: no plate conversion, no code.
    EXPECT_EQ(Estacion("EA4POR", campos), "|MOSTOLES|M||España|");
    // The cards are written in a pass before the logbook's, so the refusal of the QSO does not
    // take the card away.
    EXPECT_EQ(Estacion("K1BAD", "Indicativo"), "K1BAD");
    EXPECT_TRUE(Estacion("F6ABC", campos).startsWith("||M||Franc"))
        << Estacion("F6ABC", campos).toStdString();

    // The QSO of EA4POR has an empty province although its card holds "M": the plate that was not
    // converted is not copied to the logbook.
    EXPECT_EQ(Qsos("Indicativo, Barra, Operador, Provincia, Poblacion, CodigoMunicipio, Notas, Banda, Modo"),
              (QStringList{"EA4KNO||ANTONIO|MADRID|ALCALA DE HENARES|28005|primero|14|CW",
                           "EA4NEW||PEPE|BARCELONA|BADALONA|08015||14|CW", "EA4POR|/P|||MOSTOLES|||14|CW"}));
}

// The fixed-width values are compared without their blanks, leading ones
// included: the band needs no question and the mode is asked once, as
// "CW"; the country is the
// one of the QSO's date; a new card's empty fields are zero-length text, as
// every card writer leaves them.
TEST_F(DbaseVentanas, ValoresSinBlancosPaisDeSuFechaYFichasSinNull) {
    importadorestest::AntillasConPj2Abc(carpeta);
    test::EscritorDbf e({{"CALL", 'C', 14}, {"BAND", 'C', 10}, {"MODE", 'C', 8}, {"FECHA", 'D', 8}, {"NOMBRE", 'C', 10}});
    // The same call on two dates: 2009 must give PJ2-A and 2024 PJ2.
    e.Anade({"PJ2ABC", "14.200", "CW", "20090501", ""});
    // Blanks lead the band and the mode. LUIS must not reach the card, because NOMBRE is left
    // without a pair.
    e.Anade({"PJ2ABC", "  14.200", "   CW", "20240305", "LUIS"});
    Escribe(e);
    QStringList preguntas;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* p = qobject_cast<PreguntaDbase*>(QApplication::activeModalWidget());
        // The timer can fire again while an answered question is still closing. The mark on the
        // dialog keeps it from being recorded and answered twice.
        if (!p || !bv::test::TieneElTeclado(p) || p->property("hecha").toBool()) return;
        p->setProperty("hecha", true);
        const QString texto = p->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
        preguntas << p->objectName() + QLatin1Char(':') + texto;
        const auto e = p->Lista()->findItems(texto, Qt::MatchExactly);
        if (!e.isEmpty()) p->Lista()->setCurrentItem(e[0]);
        QTest::keyClick(p, Qt::Key_F12);
    });
    reloj.start(5);
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    Importa([&](Equival& w) {
        for (const auto& [d, m] : {std::pair{"CALL", "Indicativo"}, {"BAND", "Banda"}, {"MODE", "Modo"},
                                   {"FECHA", "FechaQso"}})
            Empareja(w, QString::fromLatin1(d), QString::fromLatin1(m));
        QTest::keyClick(&w, Qt::Key_F12);
    });
    EXPECT_EQ(cajas.unexpected(), 0) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(preguntas, QStringList{"PreguntaModo:CW"});
    EXPECT_EQ(Qsos("Banda, Modo, date(FechaQso), Dxcc"),
              (QStringList{"14|CW|2009-05-01|PJ2-A", "14|CW|2024-03-05|PJ2"}));
    // SQLite gives 0 for a false IS NULL, so "0||0" means that both fields hold text, and that
    // Operador's is empty.
    EXPECT_EQ(Estacion("PJ2ABC", "Operador IS NULL, Operador, Provincia IS NULL"), "0||0");
}

// A host that says yes between the passes and runs `alPreguntar` at a question.
class AnfitrionDirecto : public AnfitrionConversionDbase {
public:
    // Does nothing by default, so a question goes unanswered unless the test sets its own action.
    std::function<void(const QString&)> alPreguntar = [](const QString&) {};
    QStringList preguntas;
    void Proceso(const QString&) override {}
    void Avance(int) override {}
    // Without this yes the conversion would stop after the cards and write no QSO.
    bool ConfirmaLibro() override { return true; }
    void PreguntaBanda(const QString& t) override {
        preguntas << t;
        alPreguntar(t);
    }
    // Band and mode questions share one list and one action, in the order asked.
    void PreguntaModo(const QString& t) override { PreguntaBanda(t); }
};

// The QSO dates of every century as the logbook takes them: a year up to
// 1914 one century on, none that this makes invalid or of less than four
// digits (left out, named).
TEST_F(DbaseVentanas, FechasDeCualquierSiglo) {
    // 19141231 moves to 2014 while 19150105 stays. 16000229 would become 29 February 1700, which
    // does not exist, and 08990101 would become the year 999, too short; both are left out.
    // 09990101 just passes, as 1099.
    struct Caso {
        const char* dbf;
        const char* guardada;  // "" when left out
    } casos[] = {
        {"20240105", "2024-01-05"}, {"19150105", "1915-01-05"}, {"19141231", "2014-12-31"},
        {"19000228", "2000-02-28"}, {"16000229", ""},           {"10000101", "1100-01-01"},
        {"09990101", "1099-01-01"}, {"08990101", ""},           {"00010101", ""},
        {"99991231", "9999-12-31"}, {"20230229", ""},           {"2024 105", ""},
    };
    test::EscritorDbf e({{"CALL", 'C', 14}, {"FECHA", 'D', 8}});
    QStringList esperadas;
    int omitidas = 0;
    // Both the expected dates and the count of those left out come from the table, so a new case
    // needs only its row.
    for (const Caso& c : casos) {
        e.Anade({"EA4ABC", c.dbf});
        if (*c.guardada) esperadas << QString::fromLatin1(c.guardada);
        else ++omitidas;
    }
    files::TablaDbf tabla;
    QString error;
    ASSERT_TRUE(tabla.Abre(Escribe(e), error)) << error.toStdString();
    AnfitrionDirecto anfitrion;
    const ResultadoConversionDbase r =
        ConvierteLogDbase(tabla, {"CALL=Indicativo", "FECHA=FechaQso"}, rutas, LeeEtiquetasBanda(rutas.libro), anfitrion);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(Qsos("date(FechaQso)"), esperadas);
    EXPECT_EQ(r.omitidos.sinFecha, omitidas);
}

// A card that another program changes while the logbook pass waits on a
// question is read again for the next QSO of that station.
TEST_F(DbaseVentanas, UnaFichaCambiadaEnMitadDeLaPasadaSeLeeDeNuevo) {
    {
        auto est = db::Database::open(rutas.estaciones);
        est->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('EA4KNO', 'ANTONIO')"));
        est->close();
    }
    test::EscritorDbf e({{"CALL", 'C', 14}, {"BAND", 'C', 8}, {"FECHA", 'D', 8}});
    e.Anade({"EA4KNO", "14.200", "20240105"});
    // The band "99" is there to raise the question, which opens a gap between the two QSOs of
    // EA4KNO.
    e.Anade({"K1ABC", "99", "20240106"});
    e.Anade({"EA4KNO", "14.200", "20240107"});
    files::TablaDbf tabla;
    QString error;
    ASSERT_TRUE(tabla.Abre(Escribe(e), error)) << error.toStdString();
    AnfitrionDirecto anfitrion;
    // Plays the other program: it changes the card through its own connection and closes it before
    // the conversion goes on.
    anfitrion.alPreguntar = [&](const QString&) {
        auto otra = db::Database::open(rutas.estaciones);
        otra->execute(QStringLiteral("UPDATE Estaciones SET Operador = 'PEPE' WHERE Indicativo = 'EA4KNO'"));
        otra->close();
    };
    const ResultadoConversionDbase r = ConvierteLogDbase(
        tabla, {"CALL=Indicativo", "BAND=Banda", "FECHA=FechaQso"}, rutas, LeeEtiquetasBanda(rutas.libro), anfitrion);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(anfitrion.preguntas, QStringList{"99"});
    // The first QSO keeps ANTONIO, as it was written before the change; the last must show PEPE. A
    // card remembered from the first QSO would give ANTONIO twice.
    EXPECT_EQ(Qsos("Indicativo, Operador"), (QStringList{"EA4KNO|ANTONIO", "K1ABC|", "EA4KNO|PEPE"}));
}

// Answering No stops only the logbook pass: the cards are already written by then and stay.
TEST_F(DbaseVentanas, ContestarNoDejaElLibroIntacto) {
    test::EscritorDbf e({{"CALL", 'C', 14}, {"PROV", 'C', 4}});
    e.Anade({"EA4ABC", "SE"});
    Escribe(e);
    // All columns are taken, so a changed row would be noticed as well as a new one.
    const QStringList antes = Qsos("*");
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::No);
    Importa([&](Equival& w) {
        Empareja(w, QStringLiteral("CALL"), QStringLiteral("Indicativo"));
        Empareja(w, QStringLiteral("PROV"), QStringLiteral("Provincia"));
        QTest::keyClick(&w, Qt::Key_F12);
        EXPECT_EQ(w.BotonCancelar()->text(), "&Salir");
        EXPECT_TRUE(w.BotonCancelar()->isEnabled());
        // After the No nothing more can be paired, undone or started; leaving is the one thing
        // left.
        for (QPushButton* b : {w.BotonAceptar(), w.BotonEquivaler(), w.BotonAnular()})
            EXPECT_FALSE(b->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    // One box in all: no closing message follows a No.
    EXPECT_EQ(cajas.texts(), QStringList{"¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?"});
    EXPECT_EQ(Estacion("EA4ABC", "Provincia"), "SEVILLA");
    EXPECT_EQ(Qsos("*"), antes);
}

}  // namespace
