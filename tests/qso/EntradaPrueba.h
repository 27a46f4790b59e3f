#pragma once

// The fixture of the entry-box, card and list tests: the logbook databases of
// LibroPrueba, the shipped municipalities database with a few rows, the
// shared station record, and a small QSO window shown and active.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "LibroPrueba.h"
#include "MunicipiosPrueba.h"
#include "VentanaEntradaPrueba.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "geo/Localidades.h"
#include "geo/Locator.h"
#include "geo/Municipios.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/VentanaEntrada.h"
#include "stations/Estaciones.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace bv::test {

class EntradaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        rutaMunicipios = libro.rutaLibro.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/Municip.mdb");
        if (!QFile::exists(rutaMunicipios)) {
            ASSERT_TRUE(CopiaPlantillaMunicipios(rutaMunicipios));
            auto m = db::Database::open(rutaMunicipios);
            AnadeFilasComunes(*m);
            m->close();
        }
        geo::EstableceRutaBaseMunicipios(rutaMunicipios);
        qso::Qso() = {};
        qso::EntradaQso() = {};
        geo::Elegidas() = {};
        paises::LimpiaCachePrefijo();
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonBase, latBase);
        lonPropia = lonBase;
        latPropia = latBase;
    }
    void TearDown() override {
        ventana.reset();
        registro.reset();
        geo::EstableceRutaBaseMunicipios({});
    }

    // The window, shown and active, with its context filled as a QSO window fills it.
    VentanaEntradaPrueba& Abre(
        const QString& nombre = QStringLiteral("FQsos"), int filas = 8,
        const QVector<qso::CeldaLista>& celdas = qso::FormularioEntrada::CeldasLibro()) {
        ventana = std::make_unique<VentanaEntradaPrueba>(nombre, filas, celdas);
        qso::ContextoEntrada& c = ventana->Contexto();
        c.Paises = &libro.paises;
        c.Estaciones = registro.get();
        c.Libro = libro.libro;
        c.BasePaises = libro.rutaPaises;
        c.BaseDiplomas = libro.rutaDiplomas;
        c.LongitudPropia = &lonPropia;
        c.LatitudPropia = &latPropia;
        c.LongitudEstacionBase = lonBase;
        c.LatitudEstacionBase = latBase;
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.FormularioActivo = nombre;
        qso::EntradaQso().FilasListaQsos = filas;
        qso::AjustaLongitudCamposLibro(0, *ventana);
        qso::AjustaLongitudCamposEstacion(0, *ventana);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    QLineEdit* Caja(int i) const { return ventana->Text1(i); }
    QLineEdit* Estacion(int i) const { return ventana->Text2(i); }
    int Foco() const { return ventana->Text1.indexOf(QApplication::focusWidget()); }
    int FocoEstacion() const { return ventana->Text2.indexOf(QApplication::focusWidget()); }
    // A key to the control that has the focus.
    void Tecla(Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k, Qt::NoModifier);
    }
    // Into box i from the keyboard: the focus put there, the text typed.
    void Escribe(int i, const QString& texto) {
        Caja(i)->setFocus(Qt::OtherFocusReason);
        Caja(i)->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(Caja(i), Qt::Key_Delete);
        else
            QTest::keyClicks(Caja(i), texto);
    }
    void EscribeEstacion(int i, const QString& texto) {
        Estacion(i)->setFocus(Qt::OtherFocusReason);
        Estacion(i)->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(Estacion(i), Qt::Key_Delete);
        else
            QTest::keyClicks(Estacion(i), texto);
    }
    // Leaves the box that has the focus for a box that completes nothing.
    void Sale() { Caja(27)->setFocus(Qt::OtherFocusReason); }

    void AnadeEstacion(const QVariantList& valores) {
        libro.estaciones->execute(
            QStringLiteral("INSERT INTO Estaciones VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), valores);
    }

    LibroPrueba libro;
    QString rutaMunicipios;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<VentanaEntradaPrueba> ventana;
    float lonBase = 0, latBase = 0, lonPropia = 0, latPropia = 0;
};

}  // namespace bv::test
