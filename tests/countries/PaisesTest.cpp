#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "BasePaisesPrueba.h"
#include "countries/Paises.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::paises;

namespace {

struct Esperado {
    const char* indicativo;
    const char* clave;   // "" when no country is found
    const char* region;  // "" when no district matches
};

// What the index and the resolution over the handles give must be the same,
// and what the case says.
void CompruebaCaso(EstadoPaises& estado, ResolucionEnBase& referencia, const Esperado& e) {
    SCOPED_TRACE(e.indicativo);
    const QString indicativo = QString::fromLatin1(e.indicativo);
    estado.BuscaPaisIndicativo(indicativo);
    const bool hay = *e.clave != '\0';
    EXPECT_EQ(estado.PaisEncontrado, hay);
    ASSERT_EQ(estado.TablaDxcc() != nullptr, hay);
    const auto r = referencia.Resuelve(indicativo);
    ASSERT_EQ(r.pais.has_value(), hay);
    if (!hay) return;
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, QLatin1String(e.clave));
    EXPECT_EQ(r.pais->Dxcc, QLatin1String(e.clave));
    const RegionPais* distrito = estado.ConsultaRegiones.filaActual();
    EXPECT_EQ(distrito ? distrito->Region : QString(), QString::fromUtf8(e.region));
    EXPECT_EQ(estado.ConsultaRegiones.filas, r.distritos.filas);
    EXPECT_EQ(estado.ConsultaRegiones.actual, r.distritos.actual);
}

class PaisesPequena : public ::testing::Test {
protected:
    void SetUp() override {
        base = test::CreaBasePaisesVacia(carpeta.file(QStringLiteral("Paises.Mdb")));
        db::Database& b = *base;
        test::AnadePais(b, "EA", "España", "14", "EU", 281);
        test::AnadePais(b, "EA8", "Islas Canarias", "33", "AF", 29);
        test::AnadePais(b, "F", "Francia", "14", "EU", 227);
        test::AnadePais(b, "LU", "Argentina", "13", "SA", 100);
        test::AnadePais(b, "LU-X", "Argentina de prueba", "13", "SA");
        test::AnadePais(b, "SV", "Grecia", "20", "EU", 236);
        test::AnadePais(b, "SV-A", "Monte Athos", "20", "EU", 180);
        test::AnadePais(b, "XX", "Clave sin prefijos");
        test::AnadePais(b, "ZZ", "Solo por su clave");
        for (const char* p : {"EA", "EB"}) test::AnadePrefijo(b, p, "EA");
        test::AnadePrefijo(b, "EA8", "EA8");
        test::AnadePrefijo(b, "F", "F");
        test::AnadePrefijo(b, "LU", "LU");
        test::AnadePrefijo(b, "LU1A", "LU-X");   // reached from LU1B and LU1C
        test::AnadePrefijo(b, "LU2B", "LU-X");   // reached from LU2E
        test::AnadePrefijo(b, "LU3GP", "LU-X");  // reached from LU3GQ .. LU3GZ
        test::AnadePrefijo(b, "SV", "SV");
        test::AnadePrefijo(b, "SV2-A", "SV-A");   // the mark of a shared prefix
        test::AnadePrefijo(b, "SV2ASP", "SV-A");  // one station of it
        test::AnadePrefijo(b, "XX9", "NOHAY");    // a row whose country is missing
        test::AnadePrefijo(b, "eb9", "EA");       // keys compare without regard to case
        test::AnadeRegion(b, "EA1*", "EA", "Galicia");
        test::AnadeRegion(b, "EA[4*", "EA", "Roto");  // unclosed bracket: never matches
        test::AnadeRegion(b, "EA4*", "EA", "Madrid");
        test::AnadeRegion(b, "EA*", "EA", "Resto");
        test::AnadeRegion(b, "EA#C*", "EA8", "Canarias C");  // "#C": the letter after the digit
        test::AnadeRegion(b, "LU1C*", "LU-X", "Capital");
        estado.AbreBasePaises(base);
    }

    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
    EstadoPaises estado;
};

}  // namespace

TEST_F(PaisesPequena, ResuelvePrefijoClaveYDistrito) {
    const Esperado casos[] = {
        {"EA4ABC", "EA", "Madrid"},  // the broken pattern before it is skipped
        {"EB4ABC", "EA", "Madrid"},  // the pattern's own letters stand for EB
        {"EA1XX", "EA", "Galicia"},
        {"EA7XX", "EA", "Resto"},
        {"EAXYZ", "EA", "Resto"},   // no digit: only a pattern without one holds it
        {"EB9ABC", "EA", "Resto"},  // row "eb9"
        {"ea4abc", "EA", "Madrid"},
        {"EA8CAB", "EA8", "Canarias C"},
        {"EA8DAB", "EA8", ""},          // districts, none matching
        {"F5ABC", "F", ""},             // a country without districts
        {"LU1CAB", "LU-X", "Capital"},  // searched as LU1AAB, district as typed
        {"LU1BAB", "LU-X", ""},
        {"LU2EAB", "LU-X", ""},
        {"LU3GRA", "LU-X", ""},  // 5th R becomes P
        {"LU3GPA", "LU-X", ""},
        {"LU3GAA", "LU", ""},  // 5th before Q: no rewrite
        {"LU3GPX", "LU-X", ""},
        {"LU", "LU", ""},
        {"SV2ASP", "SV-A", ""},  // a whole-callsign row beats the shorter prefix
        {"SV2ABC", "SV", ""},    // the hyphenated row matches no callsign
        {"XX9ABC", "", ""},      // the row decides even with its country missing
        {"ZZ1AA", "ZZ", ""},     // no row: the leading part that is a key
        {"Q1ABC", "", ""},
    };
    ResolucionEnBase referencia(*base);
    for (const Esperado& c : casos) CompruebaCaso(estado, referencia, c);
}

// The entities deleted in 2010 take only the QSOs made before 1 October
// 2010: their rows (a moved station's callsign row, their own prefixes) and
// their keys are passed over for later QSOs, and for today without a date.
TEST(PaisesBorrados, SusFilasYClavesSoloDecidenAntesDelCambio) {
    test::TempFolder carpeta;
    auto base = test::CreaBasePaisesVacia(carpeta.file(QStringLiteral("Paises.Mdb")));
    db::Database& b = *base;
    test::AnadePais(b, "PJ2", "Curacao", "9", "SA", 517);
    test::AnadePais(b, "PJ2-A", "Antillas Holandesas", "9", "SA");
    test::AnadePais(b, "PJ7", "Sint Maarten", "8", "NA", 518);
    test::AnadePais(b, "PJ8", "ST. Maarten y Saba", "8", "NA");
    test::AnadePrefijo(b, "PJ2", "PJ2");
    test::AnadePrefijo(b, "PJ7", "PJ7");
    test::AnadePrefijo(b, "PJ8", "PJ8");
    test::AnadePrefijo(b, "=PJ2ABC", "PJ2-A");  // moved by the reassignment
    test::AnadePrefijo(b, "=PJ7XY", "pj8");     // keys compare without regard to case
    test::AnadePrefijo(b, "PJ2-A", "PJ2-A");
    EstadoPaises estado;
    estado.AbreBasePaises(base);
    ResolucionEnBase referencia(*base);

    const QDate antes(2009, 6, 1), vispera(2010, 9, 30), cambio = kCambioAntillas, despues(2024, 3, 15);
    struct Caso {
        const char* indicativo;
        std::optional<QDate> fecha;
        const char* clave;    // "" when no country is found
        const char* prefijo;  // the row that decided, "" none
    } casos[] = {
        {"PJ2ABC", antes, "PJ2-A", "=PJ2ABC"},
        {"PJ2ABC", vispera, "PJ2-A", "=PJ2ABC"},
        {"PJ2ABC", cambio, "PJ2", "PJ2"},
        {"PJ2ABC", despues, "PJ2", "PJ2"},
        {"PJ2ABC", std::nullopt, "PJ2", "PJ2"},
        {"PJ2ABC", QDate(), "PJ2", "PJ2"},  // an invalid date counts as today
        {"PJ2ABC/P", antes, "PJ2-A", "=PJ2ABC"},
        {"PJ2ABC/P", despues, "PJ2", "PJ2"},
        // Before the change the keys of 2010 stood for the deleted entities.
        {"PJ2XYZ", antes, "PJ2-A", "PJ2"},
        {"PJ2XYZ", cambio, "PJ2", "PJ2"},
        {"PJ7ZZ", vispera, "PJ8", "PJ7"},
        {"PJ7ZZ", despues, "PJ7", "PJ7"},
        {"PJ7XY", vispera, "PJ8", "=PJ7XY"},
        {"PJ7XY", cambio, "PJ7", "PJ7"},
        {"PJ8AA", antes, "PJ8", "PJ8"},
        {"PJ8AA", despues, "", ""},  // its own prefix and its key both passed over
        {"PJ8", despues, "", ""},
        {"PJ2-A", antes, "PJ2-A", "PJ2-A"},
        {"PJ2-A", despues, "PJ2", "PJ2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.indicativo) + " " +
                     (c.fecha ? c.fecha->toString(Qt::ISODate).toStdString() : std::string("hoy")));
        const QString indicativo = QString::fromLatin1(c.indicativo);
        const bool hay = *c.clave != '\0';
        estado.BuscaPaisIndicativo(indicativo, c.fecha);
        EXPECT_EQ(estado.PaisEncontrado, hay);
        EXPECT_EQ(estado.TablaDxcc() ? estado.TablaDxcc()->Dxcc : QString(), QLatin1String(c.clave));
        EXPECT_EQ(estado.TablaPrefijos() ? estado.TablaPrefijos()->Prefijo : QString(),
                  QLatin1String(c.prefijo));
        const auto r = referencia.Resuelve(indicativo, true, FechaResolucion(c.fecha));
        EXPECT_EQ(r.pais ? r.pais->Dxcc : QString(), QLatin1String(c.clave));
        EXPECT_EQ(r.prefijo ? r.prefijo->Prefijo : QString(), QLatin1String(c.prefijo));
    }
}

TEST_F(PaisesPequena, LaClaveLaDecideLaFilaDePrefijo) {
    estado.BuscaPaisIndicativo(u"SV2ASP");
    ASSERT_NE(estado.TablaPrefijos(), nullptr);
    EXPECT_EQ(estado.TablaPrefijos()->Prefijo, "SV2ASP");
    estado.BuscaPaisIndicativo(u"ZZ1AA");
    EXPECT_EQ(estado.TablaPrefijos(), nullptr);
}

TEST_F(PaisesPequena, IndicativoVacioOSinPaisDejanLosDistritos) {
    estado.BuscaPaisIndicativo(u"EA4ABC");
    ASSERT_TRUE(estado.PaisEncontrado);
    const DistritosPais antes = estado.ConsultaRegiones;
    ASSERT_EQ(antes.filaActual()->Region, "Madrid");

    estado.BuscaPaisIndicativo(u"");
    EXPECT_EQ(estado.TablaDxcc(), nullptr);
    EXPECT_TRUE(estado.PaisEncontrado);
    EXPECT_EQ(estado.ConsultaRegiones.filas, antes.filas);
    EXPECT_EQ(estado.ConsultaRegiones.actual, antes.actual);

    estado.BuscaPaisIndicativo(u"XX9ABC");
    EXPECT_EQ(estado.TablaDxcc(), nullptr);
    EXPECT_FALSE(estado.PaisEncontrado);
    EXPECT_EQ(estado.ConsultaRegiones.filaActual()->Region, "Madrid");

    estado.BuscaPaisIndicativo(u"F5ABC");
    EXPECT_TRUE(estado.PaisEncontrado);
    EXPECT_TRUE(estado.ConsultaRegiones.filas.isEmpty());
    EXPECT_TRUE(estado.ConsultaRegiones.eof());
}

TEST_F(PaisesPequena, ElIndiceSeRehaceCuandoCambianLasTablas) {
    const auto primero = estado.Indice();
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV");

    // A status mark is no change of the resolution: the index stays.
    base->execute(QStringLiteral("UPDATE Dxcc SET Banda1Cw = 'T' WHERE Dxcc = 'SV'"));
    EXPECT_EQ(estado.Indice(), primero);

    // A provisional row added through this connection...
    test::AnadePrefijo(*base, "SV2XYZ", "SV-A");
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV-A");
    EXPECT_NE(estado.Indice(), primero);

    // ...and one deleted through another, as the ambiguous-prefix dialog does.
    {
        auto otra = db::Database::open(base->path());
        otra->execute(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = 'SV2XYZ'"));
        otra->close();
    }
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV");

    // A country renamed, and a district added.
    base->execute(QStringLiteral("UPDATE Dxcc SET Pais = 'GRECIA' WHERE Dxcc = 'SV'"));
    test::AnadeRegion(*base, "SV2*", "SV", "Macedonia");
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Pais, "GRECIA");
    ASSERT_NE(estado.ConsultaRegiones.filaActual(), nullptr);
    EXPECT_EQ(estado.ConsultaRegiones.filaActual()->Region, "Macedonia");
}

TEST_F(PaisesPequena, UnCambioDeshechoNoQuedaEnElIndice) {
    base->beginTrans();
    test::AnadePrefijo(*base, "SV2XYZ", "SV-A");
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV-A");
    base->rollback();
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV");
    // A later change after the rollback is seen too.
    test::AnadePrefijo(*base, "SV2XYZ", "XX");
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "XX");
}

// Between commits the answers come from the index without a query; a
// status mark committed here keeps it, and what commits after it, here or
// through another connection, is still seen at the next call.
TEST_F(PaisesPequena, TrasUnaMarcaSeSiguenViendoLosCambios) {
    const auto primero = estado.Indice();
    for (int i = 0; i < 100; ++i) estado.BuscaPaisIndicativo(u"EA4ABC");
    base->execute(QStringLiteral("UPDATE Dxcc SET Banda1Cw = 'T' WHERE Dxcc = 'EA'"));
    for (int i = 0; i < 100; ++i) estado.BuscaPaisIndicativo(u"EA4ABC");
    EXPECT_EQ(estado.Indice(), primero);
    {
        auto otra = db::Database::open(base->path());
        otra->execute(QStringLiteral("UPDATE Prefijos SET Dxcc = 'F' WHERE Prefijo = 'EA'"));
        otra->close();
    }
    estado.BuscaPaisIndicativo(u"EA4ABC");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "F");
    base->execute(QStringLiteral("UPDATE Prefijos SET Dxcc = 'EA8' WHERE Prefijo = 'EA'"));
    estado.BuscaPaisIndicativo(u"EA4ABC");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "EA8");
}

// A second connection to the same file takes the index already built, until
// the file changes; rows seen only inside a transaction are never shared.
TEST_F(PaisesPequena, OtraConexionAlMismoFicheroCompartePorContenido) {
    const auto primero = estado.Indice();
    EstadoPaises otro;
    otro.AbreBasePaises(base->path());
    EXPECT_EQ(otro.Indice(), primero);

    base->beginTrans();
    test::AnadePrefijo(*base, "SV2XYZ", "SV-A");
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV-A");
    EstadoPaises tercero;
    tercero.AbreBasePaises(base->path());
    tercero.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(tercero.TablaDxcc()->Dxcc, "SV");
    base->commitTrans();

    EstadoPaises cuarto;
    cuarto.AbreBasePaises(base->path());
    cuarto.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(cuarto.TablaDxcc()->Dxcc, "SV-A");
    otro.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(otro.TablaDxcc()->Dxcc, "SV-A");
}

TEST_F(PaisesPequena, UnaTablaRehechaSigueVigilada) {
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    // A field inserted in the middle rebuilds the table through this connection.
    db::FieldDef nuevo = db::FieldDef::text(QStringLiteral("Nota"), 10);
    nuevo.ordinalPosition = 1;
    base->appendField(QStringLiteral("Prefijos"), nuevo);
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    test::AnadePrefijo(*base, "SV2XYZ", "SV-A");
    estado.BuscaPaisIndicativo(u"SV2XYZ");
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "SV-A");
}

TEST_F(PaisesPequena, SinBaseAbiertaNoHayPais) {
    EstadoPaises cerrado;
    cerrado.BuscaPaisIndicativo(u"EA4ABC");
    EXPECT_FALSE(cerrado.PaisEncontrado);
    EXPECT_EQ(cerrado.TablaDxcc(), nullptr);
}

TEST_F(PaisesPequena, NombreYNumeroDesdeElFichero) {
    QString nombre = QStringLiteral("sin cambiar");
    ObtieneNombrePaisIndicativo(base->path(), QStringLiteral("EB4ABC"), nombre);
    EXPECT_EQ(nombre, "España");
    nombre = QStringLiteral("sin cambiar");
    ObtieneNombrePaisIndicativo(base->path(), QStringLiteral("Q1ABC"), nombre);
    EXPECT_EQ(nombre, "sin cambiar");
    ObtieneNombrePaisIndicativo(base->path(), QString(), nombre);
    EXPECT_EQ(nombre, "sin cambiar");

    QString numero = QStringLiteral("x");
    ObtieneNumeroDxcc(base->path(), QStringLiteral("EA8"), numero);
    EXPECT_EQ(numero, "29");
    ObtieneNumeroDxcc(base->path(), QStringLiteral("LU-X"), numero);  // no number
    EXPECT_EQ(numero, "");
    numero = QStringLiteral("x");
    ObtieneNumeroDxcc(base->path(), QStringLiteral("NOHAY"), numero);
    EXPECT_EQ(numero, "");
    numero = QStringLiteral("x");
    ObtieneNumeroDxcc(base->path(), QStringLiteral("EA' OR '1'='1"), numero);
    EXPECT_EQ(numero, "");
}

// ---------------------------------------------------------------------------
// On the shipped countries database

namespace {

class PaisesDistribuida : public ::testing::Test {
protected:
    void SetUp() override {
        const QString ruta = test::CopiaPlantillaPaises(carpeta.file(QStringLiteral("PaisesDeEA4ZZZ.Mdb")));
        ASSERT_FALSE(ruta.isEmpty()) << "the shipped countries template BvPXX02 is not built";
        base = db::Database::open(ruta);
        db::Database& b = *base;
        // Districts and a shared prefix, which the shipped rows do not have.
        test::AnadeRegion(b, "EA1*", "EA", "Galicia", "14");
        test::AnadeRegion(b, "EA[4*", "EA", "Roto");
        test::AnadeRegion(b, "EA4*", "EA", "Madrid", "14");
        test::AnadeRegion(b, "EA8#C*", "EA8", "Gran Canaria");
        test::AnadeRegion(b, "W1*", "K", "Nueva Inglaterra", "5");
        test::AnadeRegion(b, "K#A*", "K", "A tras el dígito", "4");
        test::AnadeRegion(b, "W6[A-M]*", "K", "Sexto A-M", "3");
        test::AnadeRegion(b, "LU1C*", "LU", "Capital Federal", "13");
        test::AnadePrefijo(b, "ZS8-M", "ZS8");
        estado.AbreBasePaises(base);
    }

    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
    EstadoPaises estado;
};

}  // namespace

TEST_F(PaisesDistribuida, CasosDeEspanaArgentinaYFilasPropias) {
    const Esperado reales[] = {
        {"EA4ABC", "EA", "Madrid"},
        {"EC4ABC", "EA", "Madrid"},
        {"EA1ZZ", "EA", "Galicia"},
        {"EA7XX", "EA", ""},
        {"EA8ABC", "EA8", ""},
        {"EA8CZ", "EA8", "Gran Canaria"},
        {"EB8CAA", "EA8", "Gran Canaria"},
        {"EA9AB", "EA9", ""},
        {"EA6AB", "EA6", ""},
        {"EA1AK/8", "EA8", ""},  // a whole-callsign row with its portable part
        {"EA1AK", "EA", "Galicia"},
        {"DX0JP", "1S", ""},  // a whole callsign of another country than its prefix
        {"DX1ABC", "DU", ""},
        {"LU1CA", "LU", "Capital Federal"},
        {"LU1AA", "LU", ""},
        {"LU3GRX", "LU", ""},
        {"W1AW", "K", "Nueva Inglaterra"},
        {"K4AAA", "K", "A tras el dígito"},
        {"N6BB", "K", "Sexto A-M"},
        {"N6AB", "K", "A tras el dígito"},  // "#A": the letter after the digit, any prefix
        {"LU1ZB", "ANT", ""},
        {"K6XX", "K", ""},
        {"ZS8MI", "ZS8", ""},
        // A location after the slash decides where the station operates.
        {"DK1RI/EA8", "EA8", ""},
        {"W1AW/KH6", "KH6", ""},
        {"EA8/DK1RI", "EA8", ""},
        {"F/EA4ABC", "F", ""},
        {"EA4ABC/P", "EA", "Madrid"},
        {"EA4ABC/7", "EA", "Madrid"},  // a district digit is portable
        {"EA4ABC/QRP", "EA", "Madrid"},
        {"EA8/DK1RI/P", "EA8", ""},
        {"DL1ABC/A", "DL", ""},  // a suffix that is no prefix: the home country
    };
    ResolucionEnBase referencia(*base);
    for (const Esperado& c : reales) CompruebaCaso(estado, referencia, c);
}

QStringList IndicativosDeMasterScp() {
    QFile fichero(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP"));
    QStringList indicativos;
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) return indicativos;
    QTextStream lector(&fichero);
    while (!lector.atEnd()) {
        const QString linea = lector.readLine().trimmed();
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#'))) indicativos << linea;
    }
    return indicativos;
}

TEST_F(PaisesDistribuida, ElIndiceDaLoMismoQueLaBaseEnTodoMasterScp) {
    QStringList indicativos = IndicativosDeMasterScp();
    ASSERT_GT(indicativos.size(), 80000);
    // The portable forms resolve too.
    indicativos << QStringLiteral("F/EA4ABC") << QStringLiteral("EA4ABC/P") << QStringLiteral("LU1CX/MM")
                << QStringLiteral("DK1RI/EA8") << QStringLiteral("EA1AK/8") << QStringLiteral("DL1ABC/A");
    // The deleted entities of 2010 with a moved station's row, as the start-up leaves them.
    db::Database& bd = *base;
    for (const char* clave : {"PJ2-A", "PJ8"})
        if (bd.scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc WHERE Dxcc = ?"), {QLatin1String(clave)})
                .toInt() == 0)
            test::AnadePais(bd, clave, clave, "9", "SA");
    bd.execute(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo IN ('=PJ2ABC', 'PJ8')"));
    test::AnadePrefijo(bd, "=PJ2ABC", "PJ2-A");
    test::AnadePrefijo(bd, "PJ8", "PJ8");
    indicativos << QStringLiteral("PJ2ABC") << QStringLiteral("PJ2ABC/P") << QStringLiteral("PJ8AA")
                << QStringLiteral("PJ8");

    const auto indice = estado.Indice();
    ResolucionEnBase referencia(*base);
    for (const std::optional<QDate> fecha : {std::optional<QDate>(), std::optional<QDate>(QDate(2010, 9, 30)),
                                             std::optional<QDate>(kCambioAntillas)}) {
        SCOPED_TRACE(fecha ? fecha->toString(Qt::ISODate).toStdString() : std::string("hoy"));
        int encontrados = 0, distintos = 0;
        // Every callsign for today; for a dated QSO the PJ ones and one in ten of the rest.
        QStringList muestra;
        for (qsizetype i = 0; i < indicativos.size(); ++i)
            if (!fecha || i % 10 == 0 || indicativos[i].startsWith(QLatin1String("PJ")))
                muestra << indicativos[i];
        // One read snapshot for the whole pass: the file's lock is taken once
        // rather than at every look-up.
        bd.readInSnapshot([&] {
            for (const QString& c : muestra) {
                const ResultadoPais r = indice->Resuelve(c, fecha);
                const auto b = referencia.Resuelve(c, true, fecha);
                bool igual = r.encontrado() == b.pais.has_value();
                igual = igual && (r.prefijo != nullptr) == b.prefijo.has_value();
                if (igual && r.prefijo) igual = *r.prefijo == *b.prefijo;
                if (igual && r.pais) {
                    ++encontrados;
                    igual = *r.pais == *b.pais && *r.regiones == b.distritos.filas &&
                            (r.region < 0 ? b.distritos.eof() : r.region == b.distritos.actual);
                }
                if (!igual && ++distintos < 10) ADD_FAILURE() << "distinto para " << c.toStdString();
            }
        });
        EXPECT_EQ(distintos, 0);
        EXPECT_GT(encontrados, muestra.size() * 99 / 100);
        // PJ2ABC: the old entity only for a QSO before the change.
        const bool antiguo = fecha && *fecha < kCambioAntillas;
        const ResultadoPais pj2 = indice->Resuelve(u"PJ2ABC", fecha);
        ASSERT_TRUE(pj2.encontrado());
        EXPECT_EQ(pj2.pais->Dxcc, antiguo ? QStringLiteral("PJ2-A") : QStringLiteral("PJ2"));
    }
}

// The walk down the tree finds what a look-up per length finds, from the
// longest: in any letter case, with a portable part, and never a
// whole-callsign row.
TEST_F(PaisesDistribuida, ElPrefijoMasLargoEsElDeUnaBusquedaPorLargo) {
    const QStringList master = IndicativosDeMasterScp();
    ASSERT_GT(master.size(), 80000);
    QStringList indicativos;
    for (const QString& c : master)
        indicativos << c << c.toLower() << c + QStringLiteral("/P") << QStringLiteral("EA8/") + c
                    << QStringLiteral("=") + c;
    indicativos << QString() << QStringLiteral("=") << QStringLiteral("DX0JP") << QStringLiteral("Ñ4ABC");
    const auto indice = estado.Indice();
    int distintos = 0, hallados = 0;
    for (const QString& c : indicativos) {
        const FilaPrefijo* porLargo = nullptr;
        for (qsizetype n = c.size(); n > 0 && !porLargo; --n)
            porLargo = indice->BuscaPrefijo(QStringView(c).left(n));
        const FilaPrefijo* arbol = indice->PrefijoMasLargoDe(c);
        hallados += arbol != nullptr;
        if (arbol != porLargo && ++distintos < 10) ADD_FAILURE() << "distinto para " << c.toStdString();
    }
    EXPECT_EQ(distintos, 0);
    EXPECT_GT(hallados, indicativos.size() * 3 / 4);
}

TEST_F(PaisesDistribuida, PrefijoDeConcurso) {
    const struct {
        const char* indicativo;
        const char* clave;  // what the caller passes
        const char* prefijo;
        const char* claveFinal;
    } casos[] = {
        {"EA4ABC", "", "EA4", "EA4"},    // short row: up to the digit, key with it
        {"EA4ABC/P", "", "EA4", "EA4"},  // a suffix changes nothing
        {"EA4ABC/QRP", "", "EA4", "EA4"},
        {"EA4ABC/7", "", "EA7", "EA7"},  // a portable district digit
        {"EA8ABC", "", "EA8", "EA8"},    // long row: itself
        {"EA8ABC/5", "", "EA5", "EA5"},  // its last digit replaced in both
        {"EAXY4", "", "EA0", "EA4"},     // letters before the digit
        {"EAXYZ", "", "EA0", "EA"},      // no digit at all
        {"F/EA4ABC", "", "F0", "F"},     // a prefix before: followed by the slash
        {"DX0JP", "", "DX0", "DU0"},     // a whole-callsign row is no prefix
        {"RI1ANA", "", "RI1", "ANT"},    // Antarctica: cut after its first digit
        {"LU1ZB", "", "LU1", "ANT"},
        {"Q", "KEEP", "0", "KEEP"},  // nothing matches: the caller's key stays
        {"", "KEEP", "", "KEEP"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        QString prefijo = QStringLiteral("antes"), clave = QString::fromLatin1(c.clave);
        ObtienePrefijoConcurso(QString::fromLatin1(c.indicativo), prefijo, clave, estado);
        EXPECT_EQ(prefijo, QLatin1String(c.prefijo));
        EXPECT_EQ(clave, QLatin1String(c.claveFinal));
    }
    // A pass keeps its texts from call to call: nothing of one call is left
    // in the next.
    QString prefijo, clave;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.indicativo);
            clave = QString::fromLatin1(c.clave);
            ObtienePrefijoConcurso(QString::fromLatin1(c.indicativo), prefijo, clave, estado);
            EXPECT_EQ(prefijo, QLatin1String(c.prefijo));
            EXPECT_EQ(clave, QLatin1String(c.claveFinal));
        }
    }
    // The callsign may be one of the two texts.
    QString mismo = QStringLiteral("EA4ABC/7");
    ObtienePrefijoConcurso(mismo, mismo, clave, estado);
    EXPECT_EQ(mismo, QStringLiteral("EA7"));
    EXPECT_EQ(clave, QStringLiteral("EA7"));
}

TEST_F(PaisesDistribuida, IndicativoPropioConSituacion) {
    const struct {
        const char* situacion;
        const char* resultado;
    } casos[] = {
        {"", "EA4ZZZ"},     {"FIJA", "EA4ZZZ"},     {"/P", "EA4ZZZ/P"},     {"/MM/QRP", "EA4ZZZ/MM/QRP"},
        {"/7", "EA4ZZZ/7"}, {"/EA8", "EA8/EA4ZZZ"}, {"/EC1", "EA4ZZZ/EC1"}, {"/F", "F/EA4ZZZ"},
        {"F/", "F/EA4ZZZ"}, {"EA8/", "EA8/EA4ZZZ"}, {"EC1/", "EA4ZZZ/EC1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacion);
        QString indicativo = QStringLiteral("EA4ZZZ");
        ConstruyeIndicativoPropio(indicativo, QString::fromLatin1(c.situacion), estado);
        EXPECT_EQ(indicativo, QLatin1String(c.resultado));
    }
    // The prefix was resolved: the state is on its country.
    QString indicativo = QStringLiteral("EA4ZZZ");
    ConstruyeIndicativoPropio(indicativo, QStringLiteral("/CT1"), estado);
    EXPECT_EQ(indicativo, "CT1/EA4ZZZ");
    ASSERT_NE(estado.TablaDxcc(), nullptr);
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "CT");
}

TEST_F(PaisesDistribuida, NumeroDxccDeLaClave) {
    QString numero;
    ObtieneNumeroDxcc(base->path(), QStringLiteral("EA"), numero);
    EXPECT_EQ(numero, "281");
    ObtieneNumeroDxcc(base->path(), QStringLiteral("***"), numero);
    EXPECT_EQ(numero, "");
}
