// The contest window's card for a line's callsign: a portable prefix resolves
// the country but keeps the home places out of the QSO, a repeated callsign
// is not looked up again, and two contest windows each keep their own card.

#include <gtest/gtest.h>

#include "EntradaPrueba.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/nucleo/RegistroQso.h"
#include "stations/Estaciones.h"

namespace prueba_ficha_concurso {

using namespace bv;
namespace campo = estaciones::campo;

class FichaConcurso : public test::EntradaPrueba {
protected:
    void SetUp() override {
        test::EntradaPrueba::SetUp();
        if (IsSkipped()) return;
        libro.estaciones->execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Provincia, QraLocator, Notas) VALUES "
                           "('QX1AB', 'ANA', 'TOLEDO', 'IN80AB', 'QSLMANAGER QX9ZZ. via bureau'), "
                           "('QX2CD', 'LUIS', 'AVILA', 'IN70XX', 'QSL MANAGER QX8YY')"));
    }
    QString CajaQso(int columna) const { return ventana->TextoCaja(qso::CajaDeColumna(columna)); }
};

TEST_F(FichaConcurso, PortableRepetidoYVacio) {
    auto& v = Abre(QStringLiteral("FLogConcurso"));
    QString ficha;
    qso::DatosDeEstacionConcurso(QStringLiteral("F/QX1AB"), ficha, v);
    EXPECT_EQ(ficha, QStringLiteral("F/QX1AB"));
    EXPECT_EQ(v.TextoEstacion(campo::Indicativo), QStringLiteral("QX1AB"));
    EXPECT_EQ(v.TextoEstacion(campo::Operador), QStringLiteral("ANA"));
    EXPECT_EQ(CajaQso(qso::col::Operador), QStringLiteral("ANA"));
    EXPECT_EQ(CajaQso(qso::col::QslManager), QStringLiteral("QX9ZZ"));
    // The portable part: no home province or locator in the QSO.
    EXPECT_EQ(CajaQso(qso::col::Provincia), QString());
    EXPECT_EQ(CajaQso(qso::col::QraLocatorRecibido), QString());
    EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::BaseLocal);
    EXPECT_EQ(v.distancias, QStringList{QStringLiteral("F/")});
    EXPECT_TRUE(v.estadisticas.isEmpty());  // a contest window shows no statistics here

    // The same callsign again: no new look-up, only the card shown.
    v.PonTextoEstacion(campo::Operador, QStringLiteral("CAMBIADO"));
    qso::DatosDeEstacionConcurso(QStringLiteral("F/QX1AB"), ficha, v);
    EXPECT_EQ(v.TextoEstacion(campo::Operador), QStringLiteral("CAMBIADO"));
    EXPECT_EQ(v.distancias.size(), 1);

    // An empty one in between forces a new look-up.
    qso::DatosDeEstacionConcurso(QString(), ficha, v);
    EXPECT_EQ(ficha, QString());
    EXPECT_EQ(registro->Tabla().editMode(), db::Recordset::EditMode::AddNew);
    qso::DatosDeEstacionConcurso(QStringLiteral("F/QX1AB"), ficha, v);
    EXPECT_EQ(v.TextoEstacion(campo::Operador), QStringLiteral("ANA"));

    // At home: places and locator into the QSO; a "QSL MANAGER" note with a blank gives none.
    qso::DatosDeEstacionConcurso(QStringLiteral("QX2CD"), ficha, v);
    EXPECT_EQ(CajaQso(qso::col::Provincia), QStringLiteral("AVILA"));
    EXPECT_EQ(CajaQso(qso::col::QraLocatorRecibido), QStringLiteral("IN70XX"));
    EXPECT_EQ(CajaQso(qso::col::QslManager), QString());
}

TEST_F(FichaConcurso, DosVentanasConSuPropiaFicha) {
    auto& a = Abre(QStringLiteral("FLogConcurso"));
    auto otra = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
    test::VentanaEntradaPrueba b(QStringLiteral("FLogConcurso1"));
    b.Contexto() = a.Contexto();
    b.Contexto().Estaciones = otra.get();
    QString fichaA, fichaB;
    qso::DatosDeEstacionConcurso(QStringLiteral("QX1AB"), fichaA, a);
    qso::DatosDeEstacionConcurso(QStringLiteral("QX2CD"), fichaB, b);
    // Back in the first window: its callsign is its own, so no look-up, and
    // its record still stands on its station.
    qso::DatosDeEstacionConcurso(QStringLiteral("QX1AB"), fichaA, a);
    EXPECT_EQ(fichaA, QStringLiteral("QX1AB"));
    EXPECT_EQ(fichaB, QStringLiteral("QX2CD"));
    EXPECT_EQ(registro->Tabla().value(QStringLiteral("Indicativo")).toString(), QStringLiteral("QX1AB"));
    EXPECT_EQ(otra->Tabla().value(QStringLiteral("Indicativo")).toString(), QStringLiteral("QX2CD"));
    // Each card saved writes its own station.
    estaciones::FichaEstacion f = registro->Ficha();
    f[campo::Operador] = QStringLiteral("ANA MARIA");
    estaciones::GuardaFichaEstacion(*libro.estaciones, f, false);
    estaciones::FichaEstacion g = otra->Ficha();
    g[campo::Operador] = QStringLiteral("LUIS JOSE");
    estaciones::GuardaFichaEstacion(*libro.estaciones, g, false);
    EXPECT_EQ(libro.estaciones->scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'QX1AB'"))
                  .toString(),
              QStringLiteral("ANA MARIA"));
    EXPECT_EQ(libro.estaciones->scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'QX2CD'"))
                  .toString(),
              QStringLiteral("LUIS JOSE"));
    otra.reset();
}

}  // namespace prueba_ficha_concurso
