/*
 * Runs the dBase import through its real windows by key presses and then reads the databases back
 * to see what was stored. A test puts LOG.DBF in the folder, queues the answers to the message
 * boxes, and calls Importa, which goes from SelBases to Equival and hands the open Equival to the
 * test's own steps. Escribe has to come before Importa, because the file is looked up in the list
 * as soon as SelBases is shown. The pairing answers and the municipalities path are global state,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../geo/MunicipiosPrueba.h"
#include "PruebaImportacion.h"
#include "geo/Municipios.h"
#include "importers/ImportacionDbase.h"
#include "platform/db/Database.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/EscritorDbf.h"

using namespace bv;
using namespace bv::importadores;

namespace {

// Keeps the row order, so comparing two results checks the order of the entries as well as their
// texts.
QStringList Textos(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

// Selects the two names (the `cual`-th entry of the target name) and presses F1.
void Empareja(Equival& w, const QString& dbase, const QString& destino, int cual = 0) {
    const auto d = w.ListDbf()->findItems(dbase, Qt::MatchExactly);
    const auto m = w.ListMdb()->findItems(destino, Qt::MatchExactly);
    // A failed ASSERT returns from this helper only: the calling test goes on with its next step
    // without the pair.
    ASSERT_FALSE(d.isEmpty()) << dbase.toStdString();
    // Guards m[cual]: asking for entry 1 of Notas needs two matches, 2 > 1.
    ASSERT_GT(m.size(), cual) << destino.toStdString();
    w.ListDbf()->setCurrentItem(d[0]);
    w.ListMdb()->setCurrentItem(m[cual]);
    QTest::keyClick(&w, Qt::Key_F1);
}

// A program folder with a log and the municipalities database with rows.
class DbaseVentanas : public ::testing::Test {
protected:
    void SetUp() override {
        municipios = carpeta.Ruta(QStringLiteral("Municip.mdb"));
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(municipios));
        {
            // The rows are added and the connection closed before the path is set below, so the
            // import finds a finished database.
            auto base = db::Database::open(municipios);
            test::AnadeFilasComunes(*base);
            base->close();
        }
        geo::EstableceRutaBaseMunicipios(municipios);
        // These answers outlive a window: a mode answered in one test would otherwise spare the
        // next one its question.
        Equivalencias() = {};
        rutas = {carpeta.Libro(), carpeta.Paises(), carpeta.Ruta(QStringLiteral("Estacion.Mdb"))};
    }
    // gtest runs this even when SetUp or the test stopped at a fatal failure, so neither the path
    // nor the answers reach the next test.
    void TearDown() override {
        geo::EstableceRutaBaseMunicipios({});
        Equivalencias() = {};
    }

    // The name is fixed because Importa searches the file list for exactly LOG.DBF.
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
        // Must be set before F12. The hook only queues the work: accion runs from the event loop
        // once Equival is up, while the F12 click below is still in progress, and visto proves
        // that it ran. With &w as context, the timer is dropped if the window dies first.
        sel.AlAbrirEquival = [&](Equival& w) {
            QTimer::singleShot(0, &w, [&] {
                visto = true;
                // Equival fills its lists when it is activated, so the activation is processed
                // before accion looks for names in them.
                QApplication::setActiveWindow(&w);
                QApplication::processEvents();
                accion(w);
                // An ASSERT that fails inside accion leaves the window open. Since Equival refuses
                // a plain close(), SalidaPermitida has to be set first for the F12 click to
                // return.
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
        // Replaces the first hook, which would run accion again if a second Equival opened; this
        // one only records the opening.
        sel.AlAbrirEquival = [&](Equival&) { otra = true; };
        QTest::keyClick(&sel, Qt::Key_F12);
        EXPECT_FALSE(otra);
    }

    // The column list is pasted into the SQL and the call sign is bound. Columns are joined with
    // "|", an empty one leaving nothing between its bars, so a row of six columns shows five bars.
    QString Estacion(const char* indicativo, const char* campos) {
        auto base = db::Database::open(rutas.estaciones, db::Database::Mode::ReadOnly);
        auto r =
            base->openRecordset(QStringLiteral("SELECT %1 FROM Estaciones WHERE Indicativo = ?").arg(campos),
                                db::RecordsetType::Snapshot, {QString::fromLatin1(indicativo)});
        QStringList t;
        if (!r->eof())
            for (int i = 0; i < r->fieldCount(); ++i) t << r->text(i);
        // The recordset reads through the connection, so it is released before the close.
        r.reset();
        base->close();
        // A row gives at least one text, even if blank, so an empty list means that the station
        // has no row.
        return t.isEmpty() ? QStringLiteral("(no está)") : t.join(u'|');
    }

    // Rows come in rowid order, the order of insertion here, which lets a test take the last row
    // as the last record imported.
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

TEST_F(DbaseVentanas, ParesNotasDosVecesF4YSegundaActivacion) {
    test::EscritorDbf e({{"CALL", 'C', 14}, {"NOTAS", 'C', 20}, {"COMENT", 'C', 20}});
    e.Anade({"EA4ABC", "a", "b"});
    Escribe(e);
    ui::BoxScript cajas;
    Importa([&](Equival& w) {
        const QStringList dbf = Textos(w.ListDbf()), mdb = Textos(w.ListMdb());
        EXPECT_EQ(dbf, (QStringList{"CALL", "NOTAS", "COMENT"}));
        // The logbook's own Notas and the directory's at the end: one target name.
        EXPECT_EQ(mdb.count(QStringLiteral("Notas")), 2);
        EXPECT_EQ(mdb.last(), "Notas");
        const int provincia = int(mdb.indexOf(QStringLiteral("Provincia")));
        // Makes sure there are four names before Provincia for mid(); a missing Provincia gives -1
        // and fails here too.
        ASSERT_GE(provincia, 4);
        EXPECT_EQ(mdb.mid(provincia - 4, 5),
                  (QStringList{"Direccion", "P_O_Box", "Poblacion", "Codigo_Postal", "Provincia"}));
        Empareja(w, QStringLiteral("NOTAS"), QStringLiteral("Notas"), 0);
        // Queued before the keys because the box appears, and must be answered, inside the F1
        // click.
        cajas.answer(ui::Answer::Ok);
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
        EXPECT_EQ(w.Equivalencia()->currentItem(), nullptr);
        // The same pair that was refused above: it goes in now only because F4 freed Notas.
        Empareja(w, QStringLiteral("COMENT"), QStringLiteral("Notas"), 1);
        Empareja(w, QStringLiteral("CALL"), QStringLiteral("Indicativo"));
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
        // Compared with the lists taken on first opening: entries added twice, or lost, would show
        // here.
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
    // F12 was never pressed in Equival, so pairing alone must leave the logbook empty.
    EXPECT_EQ(Qsos("Indicativo"), QStringList{});
}

// Each record carries one case: a known station, a new one in lower case, a call with a suffix, a
// QSO the logbook refuses, and a foreign call without a date.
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
    // The position of CW among the labels is also its index in EquivalenciasModo; indexOf gives -1
    // when it is missing, hence the check before indexing.
    const int cw = int(etiquetas.modos.indexOf(QStringLiteral("CW")));
    ASSERT_GE(cw, 0);
    Equivalencias().EquivalenciasModo[cw] = QStringLiteral("CW");

    ui::BoxScript cajas;
    // Used in this order: Yes to updating the logbook, Ok to the closing notice.
    cajas.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    Importa([&](Equival& w) {
        // NOTAS is paired with the first Notas entry, the logbook's own, so "primero" ends in the
        // QSO and the station's notes stay blank.
        for (const auto& [d, m] : {std::pair{"CALL", "Indicativo"},
                                   {"BAND", "Banda"},
                                   {"MODE", "Modo"},
                                   {"FECHA", "FechaQso"},
                                   {"PROV", "Provincia"},
                                   {"POBL", "Poblacion"},
                                   {"NOMBRE", "Operador"},
                                   {"NOTAS", "Notas"}})
            Empareja(w, QString::fromLatin1(d), QString::fromLatin1(m));
        // The whole conversion, both boxes included, runs inside this click, so the checks that
        // follow see its final state.
        QTest::keyClick(&w, Qt::Key_F12);
        EXPECT_EQ(w.BotonCancelar()->text(), "&Salir");
        EXPECT_TRUE(w.BotonCancelar()->isEnabled());
        EXPECT_FALSE(w.BotonAceptar()->isEnabled());
        EXPECT_FALSE(w.BotonEquivaler()->isEnabled());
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
                             "estación y 1 QSO no se han podido guardar (se han guardado 5 fichas y 4 QSO)"))
        << textos[1].toStdString();
    // Five records give five stations, the updated EA4KNO among them; the trigger stops one QSO,
    // so 5 - 1 = 4 are kept.
    EXPECT_EQ(cajas.boxes().last().icon, ui::Icon::Warning);

    const char* const campos = "Operador, Poblacion, Provincia, CodigoMunicipio, Pais, Notas";
    // Known: its own Poblacion and Operador stay (the log's are empty), the
    // plate becomes the province, the code is found for its town, the country
    // is looked up; the log's notes are the QSO's only.
    EXPECT_EQ(Estacion("EA4KNO", campos), "ANTONIO|ALCALA DE HENARES|MADRID|28005|España|");
    EXPECT_EQ(Estacion("EA4NEW", campos), "PEPE|BADALONA|BARCELONA|08015|España|");
    // With a suffix: no plate conversion, no code.
    EXPECT_EQ(Estacion("EA4POR", campos), "|MOSTOLES|M||España|");
    // The trigger guards LibroRidedir only, so the station is stored although its QSO is refused.
    EXPECT_EQ(Estacion("K1BAD", "Indicativo"), "K1BAD");
    // M stays a plain M here: the plate becomes MADRID for EA4KNO but not for a French call.
    EXPECT_TRUE(Estacion("F6ABC", campos).startsWith("||M||Franc"))
        << Estacion("F6ABC", campos).toStdString();

    // The QSO of EA4KNO takes its operator and town from the station, as the log left them blank.
    // EA4POR/P is split into call and Barra, and BAND 14.200 is stored as 14.
    EXPECT_EQ(Qsos("Indicativo, Barra, Operador, Provincia, Poblacion, CodigoMunicipio, Notas, Banda, Modo"),
              (QStringList{"EA4KNO||ANTONIO|MADRID|ALCALA DE HENARES|28005|primero|14|CW",
                           "EA4NEW||PEPE|BARCELONA|BADALONA|08015||14|CW", "EA4POR|/P|||MOSTOLES|||14|CW",
                           "F6ABC|||M||||14|CW"}));
    // The undated last QSO takes the last date read, the refused record's.
    EXPECT_TRUE(Qsos("FechaQso").last().startsWith("2024-01-08")) << Qsos("FechaQso").last().toStdString();
}

TEST_F(DbaseVentanas, ContestarNoDejaElLibroIntacto) {
    test::EscritorDbf e({{"CALL", 'C', 14}, {"PROV", 'C', 4}});
    e.Anade({"EA4ABC", "SE"});
    Escribe(e);
    // Takes all columns, so a changed value would show as well as an added row.
    const QStringList antes = Qsos("*");
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::No);
    Importa([&](Equival& w) {
        Empareja(w, QStringLiteral("CALL"), QStringLiteral("Indicativo"));
        Empareja(w, QStringLiteral("PROV"), QStringLiteral("Provincia"));
        QTest::keyClick(&w, Qt::Key_F12);
        EXPECT_EQ(w.BotonCancelar()->text(), "&Salir");
        EXPECT_TRUE(w.BotonCancelar()->isEnabled());
        // After a No the window ends as it does after a full run: only the way out stays enabled.
        for (QPushButton* b : {w.BotonAceptar(), w.BotonEquivaler(), w.BotonAnular()})
            EXPECT_FALSE(b->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    // One box in all: without a logbook update there is no closing notice.
    EXPECT_EQ(cajas.texts(), QStringList{"¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?"});
    // The answer covers the logbook only: the station is stored all the same, with its plate SE
    // turned into SEVILLA.
    EXPECT_EQ(Estacion("EA4ABC", "Provincia"), "SEVILLA");
    EXPECT_EQ(Qsos("*"), antes);
}

}  // namespace
