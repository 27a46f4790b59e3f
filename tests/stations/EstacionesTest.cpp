#include <gtest/gtest.h>

#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "schema/FichasEstaciones.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::estaciones;

namespace {

TEST(NotaManager, SoloConLasDiezLetras) {
    const struct {
        const char* nota;
        bool es;
        const char* manager;
    } casos[] = {{"QslManager EA4XX. via buro", true, "EA4XX"},
                 {"QSLMANAGER  K1ABC", true, "K1ABC"},
                 {"qslmanager W1AW.", true, "W1AW"},
                 {"Manager EA4XX", false, ""},
                 {"", false, ""}};
    for (const auto& c : casos) {
        QString m = QStringLiteral("x");
        EXPECT_EQ(ManagerDeNota(QString::fromLatin1(c.nota), m), c.es) << c.nota;
        EXPECT_EQ(m, QString::fromLatin1(c.manager)) << c.nota;
    }
}

TEST(CodigoPostal, SeSeparaDeLaPoblacion) {
    const struct {
        const char* guardado;
        const char* cp;
        const char* poblacion;
    } casos[] = {{"12345-TOWN", "12345", "TOWN"},
                 {"TOWN", "", "TOWN"},
                 {"12345", "12345", ""},
                 {"12345 TOWN", "12345", "TOWN"},
                 {" 28001-LAS ROZAS ", "28001", "LAS ROZAS"}};
    for (const auto& c : casos) {
        QString cp, p;
        SeparaCodigoPostal(QString::fromLatin1(c.guardado), cp, p);
        EXPECT_EQ(cp, QString::fromLatin1(c.cp)) << c.guardado;
        EXPECT_EQ(p, QString::fromLatin1(c.poblacion)) << c.guardado;
    }
}

class Directorio : public ::testing::Test {
protected:
    void SetUp() override {
        base = db::Database::create(carpeta.file(QStringLiteral("Estacion.Mdb")));
        base->createTable(DefinicionEstacionesPlantilla());
        base->execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Codigo_Postal, CodigoMunicipio, "
                           "NoEnviarQslActivacion) VALUES ('EA4ABC', 'PEPE', '28001-MADRID', '2807901', 1)"));
    }

    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
    paises::EstadoPaises paises;
};

TEST_F(Directorio, BuscaLaFilaGuardada) {
    RegistroEstacion r(base);
    EXPECT_TRUE(r.ExisteEstacion(QStringLiteral("EA4ABC/P"), paises));
    EXPECT_EQ(r.Fuente(), FuenteDatos::BaseLocal);
    const FichaEstacion f = r.Ficha();
    EXPECT_EQ(f[campo::Operador], "PEPE");
    EXPECT_EQ(f[campo::Codigo_Postal], "MADRID");
    EXPECT_EQ(f[12], "28001");
    EXPECT_EQ(f[campo::CodigoMunicipio], "28079");  // cut to five characters
    EXPECT_TRUE(r.NoEnviarQslActivacion());
    // Nothing is stored by the look-up.
    EXPECT_EQ(base->scalar("SELECT CodigoMunicipio FROM Estaciones").toString(), "2807901");
}

TEST_F(Directorio, EstacionNuevaDesdeLosCdRom) {
    int preguntasCallBook = 0;
    ConsultaCallbook hamCall = [](const QString& ind, DatosCallbook& d) {
        if (ind != "K1ABC") return false;
        d = {QStringLiteral("K1ABC"),   QStringLiteral("john"),
             QStringLiteral("main st"), QStringLiteral("boston"),
             QStringLiteral("02101"),   QStringLiteral("ma"),
             QStringLiteral("FN42"),    {}};
        return true;
    };
    ConsultaCallbook callBook = [&](const QString&, DatosCallbook& d) {
        ++preguntasCallBook;
        d.Operador = QStringLiteral("otro");
        d.QslManager = QStringLiteral("W1AW");
        return true;
    };
    RegistroEstacion r(base);
    EXPECT_FALSE(r.ExisteEstacion(QStringLiteral("K1ABC"), paises, hamCall, callBook));
    EXPECT_EQ(r.Fuente(), FuenteDatos::HamCall);
    EXPECT_EQ(preguntasCallBook, 0);
    EXPECT_EQ(r.Ficha()[campo::Operador], "JOHN");
    EXPECT_EQ(r.Ficha()[campo::QraLocator], "FN42");

    EXPECT_FALSE(r.ExisteEstacion(QStringLiteral("W9XYZ"), paises, hamCall, callBook));
    EXPECT_EQ(r.Fuente(), FuenteDatos::CallBook);
    EXPECT_EQ(r.Ficha()[campo::Notas], "QslManager W1AW");

    r.BuscaEstacionCorresponsal(QStringLiteral("W8ZZZ"), paises);
    EXPECT_EQ(r.Fuente(), FuenteDatos::Nueva);
    EXPECT_EQ(r.Ficha()[campo::Indicativo], "W8ZZZ");
    EXPECT_EQ(base->scalar("SELECT count(*) FROM Estaciones").toLongLong(), 1);
}

TEST_F(Directorio, GuardarFichaSobrescribeCampoACampo) {
    FichaEstacion f;
    f[0] = QStringLiteral("EA4ABC");
    f[1] = QStringLiteral("JOSE");
    f[4] = QStringLiteral("ALCALA");
    f[11] = QStringLiteral("28005");
    GuardaFichaEstacion(*base, f, false);
    auto rs = base->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Snapshot);
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("Operador"), "JOSE");
    EXPECT_EQ(rs->text("Codigo_Postal"), "ALCALA");
    EXPECT_FALSE(rs->value("NoEnviarQslActivacion").toBool());
    // An empty box is the zero-length text, as every other writer of the directory leaves it.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM Estaciones WHERE Poblacion = '' AND Provincia = ''").toInt(), 1);

    f[0] = QStringLiteral("EA4NEW");
    f[12] = QStringLiteral("28801");
    f[1] = QString(200, QLatin1Char('A'));
    GuardaFichaEstacion(*base, f, true);
    EXPECT_EQ(base->scalar("SELECT Codigo_Postal FROM Estaciones WHERE Indicativo = 'EA4NEW'").toString(),
              "28801-ALCALA");
    EXPECT_EQ(base->scalar("SELECT length(Operador) FROM Estaciones WHERE Indicativo = 'EA4NEW'").toInt(),
              50);

    FichaEstacion vacia;
    GuardaFichaEstacion(*base, vacia, false);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM Estaciones").toLongLong(), 2);
}

// A card saved over the stored one leaves its row as a card saved alone would
// leave it, field by field and type by type, whatever it held before.
TEST_F(Directorio, GuardarSobreUnaFichaDejaLaFilaComoGuardadaSola) {
    const auto fila = [](db::Database& b, const QString& indicativo) {
        QStringList columnas;
        for (const db::FieldDef& f : DefinicionEstacionesPlantilla().fields)
            columnas << QStringLiteral("quote(\"%1\")").arg(f.name);
        return b.scalar(QStringLiteral("SELECT %1 FROM Estaciones WHERE Indicativo = ? COLLATE BINARY")
                            .arg(columnas.join(QStringLiteral(" || '|' || "))),
                        {indicativo})
            .toString();
    };
    FichaEstacion igual;
    igual[campo::Indicativo] = QStringLiteral("EA4ABC");
    igual[campo::Operador] = QStringLiteral("PEPE");
    igual[campo::Codigo_Postal] = QStringLiteral("MADRID");
    igual[campo::CodigoMunicipio] = QStringLiteral("2807901");
    igual[12] = QStringLiteral("28001");
    const struct {
        const char* caso;
        const char* antes;  // the stored row's columns, as SQL values
        FichaEstacion ficha;
        bool noEnviar;
    } casos[] = {
        {"la misma", "'EA4ABC', 'PEPE', NULL, NULL, '28001-MADRID', '', '', NULL, '', '', '', '2807901', 1", igual,
         true},
        {"otro operador y en minúsculas",
         "'EA4ABC', 'PEPE', 'IN80', 'MADRID', '28001-MADRID', '', '', '', '', '', '', '2807901', 1",
         [] {
             FichaEstacion f;
             f[campo::Indicativo] = QStringLiteral("ea4abc");
             f[campo::Operador] = QStringLiteral("PEPE ");
             f[campo::QraLocator] = QStringLiteral("IN80");
             f[campo::Poblacion] = QStringLiteral("madrid");
             return f;
         }(),
         false},
        {"números guardados como texto",
         "'EA4ABC', 910000000, NULL, NULL, 28001, NULL, NULL, NULL, NULL, 910000000, NULL, NULL, NULL",
         [] {
             FichaEstacion f;
             f[campo::Indicativo] = QStringLiteral("EA4ABC");
             f[campo::Operador] = QStringLiteral("910000000");
             f[campo::Codigo_Postal] = QStringLiteral("28001");
             f[campo::Telefono] = QStringLiteral("910000000");
             return f;
         }(),
         false},
    };
    for (const auto& c : casos) {
        base->execute(QStringLiteral("DELETE FROM Estaciones"));
        base->execute(QStringLiteral("INSERT INTO Estaciones VALUES (%1)").arg(QString::fromUtf8(c.antes)));
        GuardaFichaEstacion(*base, c.ficha, c.noEnviar);
        test::TempFolder otra;
        auto sola = db::Database::create(otra.file(QStringLiteral("Estacion.Mdb")));
        sola->createTable(DefinicionEstacionesPlantilla());
        GuardaFichaEstacion(*sola, c.ficha, c.noEnviar);
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT count(*) FROM Estaciones")).toLongLong(), 1) << c.caso;
        const QString esperada = fila(*sola, c.ficha[campo::Indicativo]);
        ASSERT_FALSE(esperada.isEmpty()) << c.caso;
        EXPECT_EQ(fila(*base, c.ficha[campo::Indicativo]), esperada) << c.caso;
    }
}

// The built-in list meets the cards as the station window stored them: a
// name typed in capitals differs from an exact test, and a card already
// holding the data is left alone.
TEST_F(Directorio, LaListaIncorporadaEncuentraLasFichasTalComoSeGuardaron) {
    const auto tarjeta = [&](const char* indicativo, const char* operador) {
        FichaEstacion f;
        f[campo::Indicativo] = QString::fromLatin1(indicativo);
        f[campo::Operador] = QString::fromLatin1(operador);
        f[campo::Telefono] = QStringLiteral("91 000 00 00");
        GuardaFichaEstacion(*base, f, false);
    };
    tarjeta("EA0XYZ", "ANA NUEVA PRUEBA");
    tarjeta("EA0XYW", "Luis Prueba");
    const auto fila = [](const char* indicativo, const char* operador, const char* prueba, schema::ModoPrueba modo) {
        schema::FichaIncorporada f;
        f.indicativo = QString::fromLatin1(indicativo);
        f.valores = {QString::fromLatin1(operador), QStringLiteral("IN80ab"), QStringLiteral("Villa"),
                     QStringLiteral("28900-Villa"), QStringLiteral("Calle 1"), QStringLiteral("España"),
                     QStringLiteral("Madrid"), QStringLiteral("28900")};
        f.regla = schema::ReglaFicha::Sustituir;
        f.campoPrueba = QStringLiteral("Operador");
        f.modo = modo;
        f.valorPrueba = QString::fromLatin1(prueba);
        return f;
    };
    schema::AplicaFichasIncorporadas(
        *base, {fila("EA0XYZ", "Ana Nueva Prueba", "Ana Nueva Prueba", schema::ModoPrueba::Igual),
                fila("EA0XYW", "Luis Prueba", "Luis", schema::ModoPrueba::Contiene)});
    const auto telefono = [&](const char* indicativo) {
        return base->scalar(QStringLiteral("SELECT Telefono FROM Estaciones WHERE Indicativo = ?1"),
                            {QString::fromLatin1(indicativo)});
    };
    EXPECT_TRUE(telefono("EA0XYZ").isNull()) << "replaced";
    EXPECT_EQ(telefono("EA0XYW").toString(), QStringLiteral("91 000 00 00")) << "left alone";
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'EA0XYZ'")).toString(),
              QStringLiteral("Ana Nueva Prueba"));
}

}  // namespace
