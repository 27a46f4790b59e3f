// The contest logging window on the screen it is run on (the test runs on
// screens of 1280 x 1024 and 1600 x 1000): every caption whole and in sight,
// and only the box with the focus painted as the current one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "PruebaLog.h"
#include "contest/ventana/FLogConcurso.h"
#include "support/Rotulos.h"

namespace prueba_pantallaconcurso {

using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

const Fila kHf{{"ModoConcurso", "CW"},      {"FechaInicio", QDate(2024, 5, 4)}, {"HoraInicio", "00:00"},
               {"FechaFinal", QDate(2024, 5, 5)}, {"HoraFinal", "23:59"},       {"Categoria", "SO"},
               {"LocatorConcurso", "IN80DO"}, {"Banda4", "SI"}, {"Banda6", "SI"}, {"Modo1", "SI"}, {"Modo4", "SI"}};

class PantallaConcurso : public bv::concursostest::VentanaLogConcurso {
public:
    PantallaConcurso() : VentanaLogConcurso(QDateTime(QDate(2024, 5, 4), QTime(15, 0, 0))) {}
    void TearDown() override {
        CierraLogs();
        VentanaLogConcurso::TearDown();
    }
};

TEST_F(PantallaConcurso, RotulosEnterosYUnaSolaCajaActual) {
    const QSize pantalla = QGuiApplication::primaryScreen()->size();
    AnadeConcurso(1, QStringLiteral("HF PRUEBA"), QStringLiteral("2024"), kHf);
    FLogConcurso* f = ActivaLog(1, QStringLiteral("HF PRUEBA"));
    ASSERT_NE(f, nullptr) << script.texts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    const QString tamano = QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height());
    bv::test::Captura(f, QStringLiteral("concurso-") + tamano);
    const QStringList cortados = bv::test::RotulosCortados(f);
    EXPECT_TRUE(cortados.isEmpty()) << tamano.toStdString() << "\n" << cortados.join(QLatin1Char('\n')).toStdString();
    // The new line of the first activation: its callsign is the current box.
    auto actual = [&] {
        const QStringList marcadas = bv::test::CajasMarcadas(f);
        const QWidget* foco = f->focusWidget();
        EXPECT_LE(marcadas.size(), 1) << marcadas.join(QLatin1Char(' ')).toStdString();
        if (!marcadas.isEmpty())
            EXPECT_EQ(marcadas.first().toStdString(), foco ? foco->objectName().toStdString() : std::string());
    };
    actual();
    auto pulsa = [&](Qt::Key k) {
        QWidget* foco = f->focusWidget();
        QTest::keyClick(foco ? foco : f, k);
        QApplication::processEvents();
    };
    QTest::keyClicks(f->focusWidget(), QStringLiteral("EA1AAA"));
    pulsa(Qt::Key_Return);
    actual();
    QTest::keyClicks(f->focusWidget(), QStringLiteral("001"));
    pulsa(Qt::Key_F12);  // refused: the points are asked for
    actual();
    pulsa(Qt::Key_Up);  // back to browsing: the active line's date has the focus
    EXPECT_EQ(bv::test::CajasMarcadas(f), QStringList{QStringLiteral("FechaQso(0)")});
    pulsa(Qt::Key_Down);
    actual();
    Reposa(f);
    QApplication::processEvents();
    actual();
}

}  // namespace prueba_pantallaconcurso
