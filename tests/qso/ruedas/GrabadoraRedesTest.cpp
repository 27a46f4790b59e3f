// The nets window's Graba button: the voice recorder, modal, and the focus
// after it placed by the entry zone; and the voice-call settings refused
// while no band is chosen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "LibroPrueba.h"
#include "VentanaRedes.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/ruedas/FQsos.h"
#include "qso/selectores/Selectores.h"
#include "qso/ruedas/SesionRuedas.h"
#include "radio/voz/ConfigCq.h"
#include "radio/voz/FGraba.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

namespace prueba_grabadora_redes {

using namespace bv;
using qso::ColumnaSesion;

class GrabadoraRedes : public test::RedesAbiertas {};

TEST_F(GrabadoraRedes, AfterTheRecorderTheFocusGoesWhereTheZoneSays) {
    qso::FQsos& v = *ventana;
    const int l = qso::Sesion().LineaQsoActual;
    // The recorder opened and closed by its Off button; the focus elsewhere first.
    const auto graba = [&](QWidget* antes) {
        antes->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(v.focusWidget(), antes);
        QString abierta;
        auto grabadora = test::AlAbrirse<radio::FGraba>([&](radio::FGraba& g) {
            abierta = g.objectName();
            g.Off->click();
        });
        v.Graba->click();
        EXPECT_TRUE(grabadora.espera());
        EXPECT_EQ(abierta, QStringLiteral("FGraba"));
        return v.focusWidget();
    };
    ASSERT_EQ(qso::Qso().ZonaEntrada, "LINEAQSOS");
    ASSERT_EQ(qso::Qso().EstadoEntrada, "ALTA");
    QLineEdit* operador = v.Linea(ColumnaSesion::Operador, l);
    EXPECT_EQ(graba(operador), v.Linea(ColumnaSesion::Indicativo, l));
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    EXPECT_EQ(graba(operador), v.Linea(ColumnaSesion::NumeroQso, l));
    qso::Qso().EstadoEntrada = QStringLiteral("ALTA");

    // Enter in the line's callsign opens the QSO boxes: back to the box last in use.
    QLineEdit* indicativo = v.Linea(ColumnaSesion::Indicativo, l);
    indicativo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(indicativo, QStringLiteral("EA1AAA"));
    ui::BoxScript cajas;
    QTest::keyClick(indicativo, Qt::Key_Return);
    ASSERT_EQ(qso::Qso().ZonaEntrada, "QSO");
    QLineEdit* caja = v.Text1(qso::Qso().CajaActual);
    ASSERT_TRUE(caja && caja->isVisible());
    EXPECT_EQ(graba(v.Cancelar), caja);

    // Any other zone: the focus stays where it was.
    qso::Qso().ZonaEntrada.clear();
    EXPECT_EQ(graba(v.Cancelar), v.Cancelar);
}

TEST_F(GrabadoraRedes, ConfigurarWithNoBandSaysSoAndStoresNothing) {
    qso::FQsos& v = *ventana;
    const auto filas = [&](const QString& donde) {
        if (!libro.libro->hasTable(QStringLiteral("BandaCq"))) return 0;
        return libro.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM BandaCq") + donde).toInt();
    };
    const int antes = filas({});
    qso::Selectores().BandaActual.clear();
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    v.ConfigurarCq->click();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<radio::ConfigCq*>(w) && w->isVisible());
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text,
              QStringLiteral("Seleccione primero la banda cuya llamada de fonía quiere configurar."));
    EXPECT_EQ(cajas.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(filas({}), antes);
    EXPECT_EQ(filas(QStringLiteral(" WHERE BandaCq = ''")), 0);
}

}  // namespace prueba_grabadora_redes
