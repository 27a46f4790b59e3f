#include <gtest/gtest.h>

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "importers/ImportacionDbase.h"
#include "PruebaImportacion.h"
#include "platform/db/Database.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/EscritorDbf.h"

using namespace bv;
using namespace bv::importadores;

namespace {

TEST(Dbase, AdaptaIndicativo) {
    const char* casos[][3] = {{"EA4AB", "EA4AB", ""},        {"EA4AB/P", "EA4AB", "/P"},  {"EA4AB/", "EA4AB", "/P"},
                              {"EA4AB/MM", "EA4AB", "/MM"},  {"EA4AB/QRP", "EA4AB", "/QRP"}, {"EA4AB/7", "EA4AB", "/P"},
                              {"EA4AB/EA8", "EA4AB", "EA8/"}, {"EA8/EA4AB", "EA4AB", "EA8/"}, {"EA8/EA4AB/P", "EA4AB", "EA8/"},
                              {"EA4AB/P/QRP", "EA4AB", "/P"}, {"EA4AB/p", "EA4AB", "/P"},  {"", "", ""}};
    for (const auto& c : casos) {
        QString i = QString::fromLatin1(c[0]), b;
        AdaptaIndicativo(i, b);
        EXPECT_EQ(i, QLatin1String(c[1])) << c[0];
        EXPECT_EQ(b, QLatin1String(c[2])) << c[0];
    }
}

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

QStringList Bandas() {
    QStringList b;
    for (int i = 0; i < 20; ++i) b << QStringLiteral("B%1").arg(i);
    return b;
}

TEST(Dbase, NormalizaBandaDbaseAsksOnceAndRemembers) {
    Equivalencias() = {};
    const char* casos[][2] = {{"29", "28"},      {"1.830", "1.8"},   {"3.7", "3.5"},    {"1830", "1.8"},
                              {"3550", "3.5"},   {"144.300", "144"}, {"14.2", "14"},    {"14,250", "14"},
                              {"14200", "14"},   {"18.1", "18"},     {"28.500", "28"},  {"29.6", "28"},
                              {"432,1", "432"},  {"1296.5", "1296"}, {"160m", "1.8"},   {"70cm", "432"},
                              {"10M", "28"},     {"", ""}};
    int preguntas = 0;
    const auto nunca = [&](const QString&) { ++preguntas; };
    for (const auto& c : casos) {
        QString b = QString::fromLatin1(c[0]);
        NormalizaBandaDbase(b, Bandas(), nunca);
        EXPECT_EQ(b, QLatin1String(c[1])) << c[0];
    }
    EXPECT_EQ(preguntas, 0);
    QStringList preguntado;
    const auto responde = [&](const QString& t) {
        preguntado << t;
        if (t == u"7.050") Equivalencias().EquivalenciasBanda[5] = t;
        if (t == u"7MHZ" || t == u"7 MHZ") Equivalencias().EquivalenciasBanda[15] = t;
    };
    for (const char* t : {"7.050", "7.050", "7.05", "14", "7MHZ", "7 MHZ", "7MHZ"}) {
        QString b = QString::fromLatin1(t);
        NormalizaBandaDbase(b, Bandas(), responde);
        if (QLatin1String(t) == QLatin1String("7.050")) EXPECT_EQ(b, QStringLiteral("B5"));
        if (QLatin1String(t) == QLatin1String("14")) EXPECT_EQ(b, QStringLiteral("14"));
    }
    EXPECT_EQ(preguntado, (QStringList{"7.050", "7.05", "14", "7MHZ", "7 MHZ", "7MHZ"}));
    Equivalencias() = {};
}

TEST(Dbase, AjustaMatriculaConProvincia) {
    const char* casos[][3] = {{"B", "BARCELONA", "1"}, {"IB", "BALEARES", "1"}, {"GI", "GERONA", "1"},
                              {"CR", "CIUDAD REAL", "1"}, {"M", "MADRID", "1"}, {"PM", "PM", "0"},
                              {"m", "m", "0"}, {"MADRID", "MADRID", "0"}, {"", "", "0"}};
    EXPECT_EQ(CreaTablaMatriculas().size(), 52);
    for (const auto& c : casos) {
        QString p = QString::fromLatin1(c[0]);
        EXPECT_EQ(AjustaMatriculaConProvincia(p), c[2][0] == '1') << c[0];
        EXPECT_EQ(p, QString::fromLatin1(c[1])) << c[0];
    }
}

// A log of three QSOs (one deleted record between them) in the folder.
QString LogDbf(const importadorestest::CarpetaUrdimex& carpeta) {
    test::EscritorDbf e({{"CALL", 'C', 14}, {"BAND", 'C', 8}, {"MODE", 'C', 6}, {"FECHA", 'D', 8},
                         {"HORA", 'C', 5}, {"QSLR", 'L', 1}, {"PROV", 'C', 4}, {"NOTAS", 'C', 20}});
    e.Anade({"ea4abc", "14.2", "usb", "20240105", "930", "T", "M", "primero"});
    e.Anade({"EA4XX", "7", "CW", "20240106", "1000", "F"}, true);
    e.Anade({"F/EA4ABC", "144.300", "USB", "", "1230", "F", "", "segundo"});
    e.Anade({"DL1AA/P", "7.050", "RTTY", "20240107", "12:30", "?", "B", ""});
    return carpeta.Escribe(QStringLiteral("LOG92.DBF"), e.Bytes());
}

void Empareja(Equival& w, const QString& dbase, const QString& destino, int cual = 0) {
    const auto d = w.ListDbf()->findItems(dbase, Qt::MatchExactly);
    const auto m = w.ListMdb()->findItems(destino, Qt::MatchExactly);
    ASSERT_FALSE(d.isEmpty());
    ASSERT_GT(m.size(), cual);
    w.ListDbf()->setCurrentItem(d[0]);
    w.ListMdb()->setCurrentItem(m[cual]);
    QTest::keyClick(&w, Qt::Key_F1);
}

TEST(Dbase, ConversionThroughTheWindows) {
    importadorestest::CarpetaUrdimex carpeta;
    const QString fichero = LogDbf(carpeta);
    const RutasConversionDbase rutas{carpeta.Libro(), carpeta.Paises(), carpeta.Ruta("Estacion.Mdb")};
    Equivalencias() = {};
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    // The mode question of RTTY is answered with the list's second entry; the
    // band 7.050 is closed without a choice.
    QStringList preguntas;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* p = qobject_cast<PreguntaDbase*>(QApplication::activeModalWidget());
        if (!p) return;
        preguntas << p->objectName();
        if (p->objectName() == u"PreguntaModo") {
            const QString texto = p->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
            auto e = p->Lista()->findItems(texto == u"USB" ? QStringLiteral("USB") : QStringLiteral("RTTY"),
                                           Qt::MatchExactly);
            if (e.isEmpty() && texto == u"USB") e = p->Lista()->findItems(QStringLiteral("SSB"), Qt::MatchExactly);
            if (e.isEmpty()) p->Lista()->setCurrentRow(1);
            else p->Lista()->setCurrentItem(e[0]);
            QTest::keyClick(p, Qt::Key_F12);
        } else {
            p->reject();
        }
    });
    reloj.start(20);

    SelBases sel(4, rutas, carpeta.Ruta(""), nullptr);
    sel.show();
    QTest::keyClick(&sel, Qt::Key_F12);  // no file chosen
    ASSERT_EQ(cajas.texts().value(0), QStringLiteral("No se ha seleccionado la tabla Dbase"));
    const auto f = sel.File1()->findItems(QStringLiteral("LOG92.DBF"), Qt::MatchExactly);
    ASSERT_EQ(f.size(), 1);
    sel.File1()->setCurrentItem(f[0]);
    bool visto = false;
    sel.AlAbrirEquival = [&](Equival& w) {
        QTimer::singleShot(0, &w, [&] {
            visto = true;
            w.activateWindow();
            QApplication::setActiveWindow(&w);
            QApplication::processEvents();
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
            Empareja(w, QStringLiteral("QSLR"), QStringLiteral("FechaReciboQsl"));
            Empareja(w, QStringLiteral("PROV"), QStringLiteral("Provincia"));
            Empareja(w, QStringLiteral("NOTAS"), QStringLiteral("Notas"));
            EXPECT_EQ(w.Equivalencia()->count(), 8);
            w.close();  // refused
            EXPECT_TRUE(w.isVisible());
            QTest::keyClick(&w, Qt::Key_F12);
            EXPECT_EQ(w.BotonCancelar()->text(), QStringLiteral("&Salir"));
            EXPECT_FALSE(w.BotonAceptar()->isEnabled());
            QTest::keyClick(&w, Qt::Key_Escape);
        });
    };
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
    EXPECT_EQ(preguntas, (QStringList{"PreguntaModo", "PreguntaBanda", "PreguntaModo"}));

    auto est = db::Database::open(rutas.estaciones);
    EXPECT_EQ(est->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo='EA4ABC'")).toString(),
              QStringLiteral("MADRID"));
    EXPECT_EQ(est->scalar(QStringLiteral("SELECT count(*) FROM Estaciones WHERE Indicativo='EA4XX'")).toInt(), 0);
    EXPECT_EQ(est->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo='DL1AA'")).toString(),
              QStringLiteral("B"));
    auto libro = carpeta.AbreLibro();
    auto q = libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY rowid"), db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !q->eof(); q->moveNext())
        filas << QStringList{q->text("Indicativo"), q->text("Barra"), q->text("Banda"), q->text("Modo"),
                             q->value("FechaQso").toDate().toString(QStringLiteral("yyyyMMdd")), q->text("HoraQso"),
                             q->text("Base"), q->text("QsoVia"), q->text("Provincia"),
                             q->value("FechaReciboQsl").isValid() ? QStringLiteral("R") : QString(), q->text("Dxcc")}
                     .join(u',');
    ASSERT_EQ(filas.size(), 3);
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("EA4ABC,,14,SSB,20240105,09:30,FIJA,N,MADRID,R,EA")))
        << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith(QStringLiteral("EA4ABC,F/,144,SSB,20240105,12:30,FIJA,N,,,F")))
        << filas[1].toStdString();
    EXPECT_TRUE(filas[2].startsWith(QStringLiteral("DL1AA,/P,7.050,"))) << filas[2].toStdString();
    Equivalencias() = {};
}

TEST(Dbase, AnUnreadableFileWritesNothing) {
    importadorestest::CarpetaUrdimex carpeta;
    carpeta.Escribe(QStringLiteral("MALO.DBF"), QByteArray("\x03roto", 5));
    const RutasConversionDbase rutas{carpeta.Libro(), carpeta.Paises(), carpeta.Ruta("Estacion.Mdb")};
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    SelBases sel(3, rutas, carpeta.Ruta(""), nullptr);
    sel.File1()->setCurrentItem(sel.File1()->findItems(QStringLiteral("MALO.DBF"), Qt::MatchExactly).value(0));
    bool abierta = false;
    sel.AlAbrirEquival = [&](Equival&) { abierta = true; };
    sel.Aceptar();
    EXPECT_FALSE(abierta);
    ASSERT_EQ(cajas.texts().size(), 1);
    EXPECT_TRUE(cajas.texts()[0].contains(QStringLiteral("MALO.DBF")));
    EXPECT_TRUE(sel.BotonAceptar()->isEnabled());
}

}  // namespace
