// The nets window's Graba button: the voice recorder, modal, and the focus
// back on the entry box that had it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "LibroPrueba.h"
#include "qso/FQsos.h"
#include "qso/SesionRuedas.h"
#include "radio/FGraba.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"

namespace bv::test {
qso::ContextoRuedas ContextoPrueba(LibroPrueba& libro, estaciones::RegistroEstacion* registro,
                                   db::Recordset* banda);
void Muestra(QWidget* ventana);
}  // namespace bv::test

namespace prueba_grabadora_redes {

using namespace bv;

TEST(GrabadoraRedes, GrabaOpensTheRecorderModallyAndTheEntryKeepsTheFocus) {
    test::LibroPrueba libro;
    if (!libro.listo()) GTEST_SKIP() << "templates not built";
    qso::Qso() = {};
    qso::EntradaQso() = {};
    qso::Sesion() = {};
    auto registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
    auto banda = libro.libro->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Dynaset);
    qso::FQsos v(test::ContextoPrueba(libro, registro.get(), banda.get()));
    test::Muestra(&v);
    QWidget* entrada = QApplication::focusWidget();
    ASSERT_NE(entrada, nullptr);
    QString abierta;
    QTimer::singleShot(100, [&] {
        if (auto* grabadora = qobject_cast<radio::FGraba*>(QApplication::activeModalWidget())) {
            abierta = grabadora->objectName();
            grabadora->Off->click();
        }
    });
    v.Graba->click();
    EXPECT_EQ(abierta, QStringLiteral("FGraba"));
    EXPECT_EQ(v.focusWidget(), entrada);
}

}  // namespace prueba_grabadora_redes
