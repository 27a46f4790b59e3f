// The logbook window's satellite caption follows the QSO's record: a QSO not
// via satellite names none, whatever satellite the band frame still shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/selectores/Selectores.h"
#include "stations/Estaciones.h"

namespace {

using namespace bv;

TEST(SateliteLibro, UnQsoSinSateliteNoLoNombraEnElBoton) {
    test::LibroPrueba libro;
    if (!libro.listo()) GTEST_SKIP() << "templates not built";
    qso::Qso() = {};
    qso::EntradaQso() = {};
    {
        QFile f(files::resolve(QStringLiteral("BvSat01")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AO-16\r\n");
    }
    ui::BoxScript guion;
    estaciones::RegistroEstacion registro(libro.estaciones);
    auto bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
    if (!bandas->eof()) bandas->edit();
    float lon = 700000.0f, lat = 700000.0f;
    qso::ContextoLibro c = test::ContextoLibroPrueba(libro, &registro, bandas.get(), &lon, &lat);
    c.LocatorEstacionBase = QStringLiteral("IN80DO");
    auto v = std::make_unique<qso::FLibroG>(std::move(c));
    v->show();
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    QApplication::processEvents();
    ASSERT_EQ(v->Sel->TextoSatelite(0), QStringLiteral("AO-16"));
    auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    tecla(Qt::Key_F1);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(v->Sel->GestionSAT->text(), QStringLiteral("Gestión Satélites "));
    QTest::keyClicks(v->Text1(qso::col::Indicativo), QStringLiteral("ea4bcd"));
    // OK waits until the callsign box is left.
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    ASSERT_EQ(libro.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE Indicativo = 'EA4BCD'"))
                  .toInt(),
              1);
    EXPECT_EQ(v->Sel->GestionVia->text(), QStringLiteral("Gestión VÍA QSO (N)"));
    EXPECT_EQ(v->Sel->GestionSAT->text(), QStringLiteral("Gestión Satélites "));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    v.reset();
}

}  // namespace
