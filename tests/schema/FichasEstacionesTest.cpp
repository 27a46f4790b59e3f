// The built-in station records applied to a real Estacion.Mdb: the invented
// 78-row list (the shipped mix of rules and modes) on an empty table and
// again right after, the rule table on one stored record, the deletions, a
// refused addition, the loader's checks and the two start-up steps.

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <optional>

#include "platform/db/Database.h"
#include "schema/Apoyo.h"
#include "schema/FichasEstaciones.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

QString Fixture() {
    return bv::test::sourceDir() + QStringLiteral("/tests/fixtures/estaciones/FichasEstacionesIncorporadas.csv");
}

// A copy of the shipped directory, with a trace of every write on Estaciones.
std::shared_ptr<Database> Directorio(const TempFolder& carpeta) {
    const QString ruta = carpeta.file(QStringLiteral("Estacion.Mdb"));
    EXPECT_TRUE(QFile::copy(PlantillasGeneradas() + QStringLiteral("/Estacion.Mdb"), ruta));
    // QFile::copy carries the permissions over, so a read-only template would give a read-only
    // copy and the CREATE TABLE below would fail. This has to come before the database is opened.
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto base = Database::open(ruta);
    base->execute(QStringLiteral("CREATE TABLE Cambios (Que TEXT, Indicativo TEXT)"));
    for (const char* que : {"INSERT", "UPDATE", "DELETE"}) {
        // SQLite gives an INSERT trigger only NEW and a DELETE trigger only OLD. UPDATE could use
        // either; with NEW the trace shows the callsign as it stands after the write, so a change
        // from ea0xyz to EA0XYZ is traced as "UPDATE EA0XYZ".
        const QString fila = QLatin1String(que) == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        // The two-argument arg() fills every %1 and %2 in one pass. For INSERT this gives
        // TrazaINSERT AFTER INSERT, which stores 'INSERT' and NEW.Indicativo.
        base->execute(QStringLiteral("CREATE TRIGGER Traza%1 AFTER %1 ON Estaciones BEGIN "
                                     "INSERT INTO Cambios VALUES ('%1', %2.Indicativo); END")
                          .arg(QLatin1String(que), fila));
    }
    return base;
}

// Returns the traced writes in the order they happened, as "INSERT EA0XYZ", and empties the trace.
// Each call therefore reports only what was written since the call before, and a test can call it
// and ignore the result to forget its own setup.
QStringList Cambios(Database& base) {
    QStringList cambios;
    auto rs = base.openRecordset(QStringLiteral("SELECT Que, Indicativo FROM Cambios ORDER BY rowid"),
                                 bv::db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) cambios << rs->value(0).toString() + u' ' + rs->value(1).toString();
    base.execute(QStringLiteral("DELETE FROM Cambios"));
    return cambios;
}

qint64 Fichas(Database& base) {
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones")).toLongLong();
}

// The field name is pasted into the SQL because an identifier cannot be bound; the callsign is
// bound. A missing record and a Null field both come back as a null QVariant, so to find out
// whether a record exists ask for Indicativo, which the test records always fill.
QVariant Campo(Database& base, const QString& indicativo, const QString& campo) {
    return base.scalar(QStringLiteral("SELECT \"%1\" FROM Estaciones WHERE Indicativo = ?1").arg(campo), {indicativo});
}

// Goes through the same reader and filter that the loader test feeds with bad rows. A fixture row
// that breaks a check would be dropped here and show up as a size below 78.
QVector<FichaIncorporada> Lista(Database& base) {
    return FiltraFichasIncorporadas(base, LeeFichasIncorporadas(Fixture()));
}

TEST(FichasEstaciones, ListaCompletaAnadeSetentaYTresYLuegoSoloRetocaYRenueva) {
    TempFolder carpeta;
    auto base = Directorio(carpeta);
    const auto filas = Lista(*base);
    ASSERT_EQ(filas.size(), 78);  // the fixture passes its own checks

    // Of the 78 rows, 73 add a record to the empty table and five leave no trace at all.
    AplicaFichasIncorporadas(*base, filas);
    const QStringList primera = Cambios(*base);
    EXPECT_EQ(primera.size(), 73);
    // Together with the total above, this shows that every write was an addition: a single UPDATE
    // or DELETE would leave fewer than 73 INSERT lines. The whole trace is printed on failure.
    EXPECT_TRUE(primera.filter(QStringLiteral("INSERT")).size() == 73) << primera.join(u',').toStdString();
    EXPECT_EQ(Fichas(*base), 73);
    // The row with a routing note writes it; the others leave Notas Null.
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones WHERE Notas IS NOT NULL")).toInt(), 1);

    // On the second pass the records already hold what the list says. Retocar and Renovar write
    // even when the stored field passes the test, as RetocarMismo and RenovarMismo show below; the
    // other rules must stay silent.
    AplicaFichasIncorporadas(*base, filas);
    QStringList retocadas;
    for (const FichaIncorporada& f : filas)
        if (f.regla == ReglaFicha::Retocar || f.regla == ReglaFicha::Renovar)
            retocadas << QStringLiteral("UPDATE ") + f.indicativo;
    // The expected list is built in row order, so this checks the order of the writes too, with
    // one UPDATE for each such row and nothing else.
    EXPECT_EQ(Cambios(*base), retocadas);
    // Without a fixed count, a fixture that lost its Retocar and Renovar rows would compare two
    // empty lists and still pass.
    EXPECT_EQ(retocadas.size(), 4);
    EXPECT_EQ(Fichas(*base), 73);
}

// One stored record of EA0XYZ (or none) and one row; what the row does to it.
enum class Efecto { Nada, Anadida, Sustituida, Reescrita, Retocada, Corregida, Vaciada, Borrada };

// One line of the rule table: the row to apply, what is stored beforehand, and what must be there
// afterwards.
struct Caso {
    // Becomes part of the test name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* nombre;
    ReglaFicha regla;
    // Used twice: as the row's test field and as the column that receives almacenado.
    const char* campoPrueba;
    ModoPrueba modo;
    const char* valorPrueba;
    // Three states matter here: nullopt stores no record, a null QVariant stores a record whose
    // test field is Null, and an empty string stores an empty but non-Null field. The rules treat
    // the last two differently.
    std::optional<QVariant> almacenado;  // the stored test field; none: no record
    // Spelled as stored, sometimes in lower case, while the row always says EA0XYZ.
    const char* indicativoGuardado;
    Efecto efecto;
    // The exact spelling expected afterwards. The checks also look the record up by it.
    const char* indicativoFinal;
};

// The cases depend on these two values: the name equals "Ana Nueva Prueba" and contains "Nueva",
// and the locator equals the IN80ab of the locator tests. Change one and the row no longer passes
// its own test.
const QString kNombre = QStringLiteral("Ana Nueva Prueba");
const QString kLocator = QStringLiteral("IN80ab");

FichaIncorporada Fila(const Caso& c) {
    FichaIncorporada f;
    f.indicativo = QStringLiteral("EA0XYZ");
    // The values go by position, in the column order of the CSV list: Operador, QraLocator,
    // Poblacion, Codigo_Postal, Direccion, Pais, Provincia, CodigoMunicipio. Telefono is not among
    // them, which is why the checks use it to see whether an old record survived.
    f.valores = {kNombre,
                 kLocator,
                 QStringLiteral("Villanueva"),
                 QStringLiteral("28900-Villanueva"),
                 QStringLiteral("Calle Nueva 1"),
                 QStringLiteral("España"),
                 QStringLiteral("Madrid"),
                 QStringLiteral("28900")};
    // These two rules write no values of their own, so their rows carry none.
    if (c.regla == ReglaFicha::Vaciar || c.regla == ReglaFicha::Suprimir) f.valores = {};
    // A location fix carries no operator; the check for Corregida wants the stored name left as it
    // was.
    if (c.regla == ReglaFicha::CorregirUbicacion) f.valores[0] = QString();
    f.regla = c.regla;
    f.campoPrueba = QLatin1String(c.campoPrueba);
    f.modo = c.modo;
    f.valorPrueba = QString::fromUtf8(c.valorPrueba);
    // IN70zz differs from both the stored JN11aa and the row's own IN80ab, so the check can tell a
    // touch-up from a full rewrite.
    if (c.regla == ReglaFicha::Retocar) f.retoques = {{QStringLiteral("QraLocator"), QStringLiteral("IN70zz")}};
    return f;
}

class ReglaSobreUnaFicha : public ::testing::TestWithParam<Caso> {};

// Stores the record if the case has one, applies a list of just one row, and compares the result
// with the expected effect.
TEST_P(ReglaSobreUnaFicha, HaceLoQueDiceLaTabla) {
    const Caso& c = GetParam();
    TempFolder carpeta;
    auto base = Directorio(carpeta);
    const QString guardado = QLatin1String(c.indicativoGuardado);
    const QString campo = QLatin1String(c.campoPrueba);
    if (c.almacenado) {
        // Apart from the country, every value here differs from the row's, so whatever is kept or
        // overwritten can be seen.
        base->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, "
                                     "Codigo_Postal, Direccion, Pais, Provincia, CodigoMunicipio, Telefono) "
                                     "VALUES (?1, 'Operador Viejo', 'JN11aa', 'Pueblo Viejo', '08001-Pueblo Viejo', "
                                     "'Calle Vieja 9', 'España', 'Barcelona', '08001', '93 555 00 00')"),
                      {guardado});
        // No WHERE is needed, as this is the only record. It replaces the old value of the test
        // field with the one under test.
        base->execute(QStringLiteral("UPDATE Estaciones SET \"%1\" = ?1").arg(campo), {*c.almacenado});
        // Drops the trace of the two setup writes; otherwise the Nada check would find them.
        Cambios(*base);
    }
    // Read after the setup and before the rule runs, because in some cases the setup has changed
    // Operador to Null, an empty string or another name. Retocada and Corregida must leave exactly
    // this value.
    const QVariant operador = Campo(*base, guardado, QStringLiteral("Operador"));

    AplicaFichasIncorporadas(*base, {Fila(c)});

    const QString final = QLatin1String(c.indicativoFinal);
    const auto valor = [&](const char* nombre) { return Campo(*base, final, QLatin1String(nombre)); };
    const QVariant telefono = QStringLiteral("93 555 00 00");
    switch (c.efecto) {
        // Checked on the trace and not on the fields, since rewriting the same values would also
        // be a write.
        case Efecto::Nada:
            EXPECT_TRUE(Cambios(*base).isEmpty());
            break;
        case Efecto::Anadida:
            EXPECT_EQ(valor("Operador"), kNombre);
            EXPECT_TRUE(valor("Telefono").isNull());
            break;
        // Replacing means that the old record goes and a new one takes its place: the phone is
        // lost and the count stays at one, even when the old callsign was in lower case.
        case Efecto::Sustituida:
            EXPECT_EQ(valor("Operador"), kNombre);
            EXPECT_TRUE(valor("Telefono").isNull()) << "a replaced record keeps nothing of the old one";
            EXPECT_EQ(Fichas(*base), 1);
            break;
        // The same new values as Sustituida, but written over the stored record, so the phone that
        // the row knows nothing about survives.
        case Efecto::Reescrita:
            EXPECT_EQ(valor("Operador"), kNombre);
            EXPECT_EQ(valor("QraLocator"), kLocator);
            EXPECT_EQ(valor("Telefono"), telefono);
            break;
        // Only the listed touch-ups are written. The row carries Villanueva as its town, yet the
        // stored Pueblo Viejo must remain.
        case Efecto::Retocada:
            EXPECT_EQ(valor("QraLocator"), QStringLiteral("IN70zz"));
            EXPECT_EQ(valor("Operador"), operador);
            EXPECT_EQ(valor("Poblacion"), QStringLiteral("Pueblo Viejo"));
            break;
        case Efecto::Corregida:
            EXPECT_EQ(valor("QraLocator"), kLocator);
            EXPECT_EQ(valor("Codigo_Postal"), QStringLiteral("28900-Villanueva"));
            EXPECT_EQ(valor("CodigoMunicipio"), QStringLiteral("28900"));
            EXPECT_EQ(valor("Operador"), operador);
            EXPECT_EQ(valor("Telefono"), telefono);
            break;
        case Efecto::Vaciada:
            for (const char* vacio : {"Operador", "QraLocator", "Poblacion", "Codigo_Postal", "Direccion", "Provincia",
                                      "CodigoMunicipio"}) {
                // A null QString compares equal to an empty one, so the next check alone would
                // accept Null. This one demands a stored empty string.
                EXPECT_FALSE(valor(vacio).isNull()) << vacio;
                EXPECT_EQ(valor(vacio).toString(), QString()) << vacio;
            }
            // The country is not blanked, although the row's own value for it is empty.
            EXPECT_EQ(valor("Pais"), QStringLiteral("España"));
            EXPECT_EQ(valor("Telefono"), telefono);
            break;
        case Efecto::Borrada:
            EXPECT_EQ(Fichas(*base), 0);
            break;
    }
    // Leaves out the cases that end with no record: a deletion, and a rule that does nothing when
    // none was stored. For the others the stored callsign is compared exactly, so ea0xyz and
    // EA0XYZ count as different.
    if (c.efecto != Efecto::Borrada && (c.efecto != Efecto::Nada || c.almacenado)) {
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT Indicativo FROM Estaciones")).toString(), final);
    }
}

using R = ReglaFicha;
using M = ModoPrueba;
const QVariant kNulo{};
const QVariant kVacio{QStringLiteral("")};
const QVariant kOtro{QStringLiteral("Luis Otro Prueba")};
// Differs from the new name in case alone, to show that Igual is case sensitive.
const QVariant kMinusculas{QStringLiteral("ana nueva prueba")};
const QVariant kMismo{QStringLiteral("Ana Nueva Prueba")};
// Contains "Nueva" but is not equal to the full name, so an Igual test must reject it.
const QVariant kOtraForma{QStringLiteral("A. Nueva Prueba")};

// Null and empty are not the same to the rules. With a Null test field Sustituir, Vaciar, Suprimir
// and ReescribirSiDistinto do nothing, Reescribir and Renovar rewrite, Retocar touches up and
// CorregirUbicacion corrects. An empty string is a value that fails the test: Sustituir, Retocar
// and Renovar then replace the whole record and lose the phone, Reescribir rewrites and keeps it,
// CorregirUbicacion corrects, and Vaciar and Suprimir leave it alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReglaSobreUnaFicha,
    ::testing::Values(
        Caso{"SustituirAusente", R::Sustituir, "Operador", M::Igual, "Ana Nueva Prueba", std::nullopt, "EA0XYZ",
             Efecto::Anadida, "EA0XYZ"},
        Caso{"SustituirMismo", R::Sustituir, "Operador", M::Igual, "Ana Nueva Prueba", kMismo, "EA0XYZ", Efecto::Nada,
             "EA0XYZ"},
        Caso{"SustituirSoloCambiaLaCaja", R::Sustituir, "Operador", M::Igual, "Ana Nueva Prueba", kMinusculas,
             "EA0XYZ", Efecto::Sustituida, "EA0XYZ"},
        Caso{"ReescribirSoloCambiaLaCaja", R::Reescribir, "Operador", M::Igual, "Ana Nueva Prueba", kMinusculas,
             "EA0XYZ", Efecto::Reescrita, "EA0XYZ"},
        Caso{"SustituirNulo", R::Sustituir, "Operador", M::Contiene, "Nueva", kNulo, "EA0XYZ", Efecto::Nada, "EA0XYZ"},
        Caso{"ReescribirNulo", R::Reescribir, "Operador", M::Contiene, "Nueva", kNulo, "EA0XYZ", Efecto::Reescrita,
             "EA0XYZ"},
        Caso{"RetocarNulo", R::Retocar, "Operador", M::Contiene, "Nueva", kNulo, "EA0XYZ", Efecto::Retocada, "EA0XYZ"},
        Caso{"RetocarMismo", R::Retocar, "Operador", M::Contiene, "Nueva", kMismo, "EA0XYZ", Efecto::Retocada,
             "EA0XYZ"},
        Caso{"RenovarNulo", R::Renovar, "Operador", M::Contiene, "Nueva", kNulo, "EA0XYZ", Efecto::Reescrita, "EA0XYZ"},
        Caso{"RenovarMismo", R::Renovar, "Operador", M::Contiene, "Nueva", kMismo, "EA0XYZ", Efecto::Reescrita,
             "EA0XYZ"},
        Caso{"VaciarNulo", R::Vaciar, "Operador", M::Igual, "Ana Nueva Prueba", kNulo, "EA0XYZ", Efecto::Nada, "EA0XYZ"},
        Caso{"SuprimirNulo", R::Suprimir, "Operador", M::Contiene, "Nueva", kNulo, "EA0XYZ", Efecto::Nada, "EA0XYZ"},
        Caso{"SustituirVacio", R::Sustituir, "Operador", M::Contiene, "Nueva", kVacio, "EA0XYZ", Efecto::Sustituida,
             "EA0XYZ"},
        Caso{"ReescribirVacio", R::Reescribir, "Operador", M::Contiene, "Nueva", kVacio, "EA0XYZ", Efecto::Reescrita,
             "EA0XYZ"},
        Caso{"RetocarVacio", R::Retocar, "Operador", M::Contiene, "Nueva", kVacio, "EA0XYZ", Efecto::Sustituida,
             "EA0XYZ"},
        Caso{"RenovarVacio", R::Renovar, "Operador", M::Contiene, "Nueva", kVacio, "EA0XYZ", Efecto::Sustituida,
             "EA0XYZ"},
        Caso{"VaciarVacio", R::Vaciar, "Operador", M::Igual, "Ana Nueva Prueba", kVacio, "EA0XYZ", Efecto::Nada,
             "EA0XYZ"},
        Caso{"SuprimirVacio", R::Suprimir, "Operador", M::Contiene, "Nueva", kVacio, "EA0XYZ", Efecto::Nada, "EA0XYZ"},
        Caso{"RetocarOtroPierdeLoDemas", R::Retocar, "Operador", M::Contiene, "Nueva", kOtro, "EA0XYZ",
             Efecto::Sustituida, "EA0XYZ"},
        Caso{"ReescribirOtroConservaLoDemas", R::Reescribir, "Operador", M::Contiene, "Nueva", kOtro, "EA0XYZ",
             Efecto::Reescrita, "EA0XYZ"},
        Caso{"SustituirMinusculasEscribeMayusculas", R::Sustituir, "Operador", M::Contiene, "Nueva", kOtro, "ea0xyz",
             Efecto::Sustituida, "EA0XYZ"},
        Caso{"ReescribirMinusculasEscribeMayusculas", R::Reescribir, "Operador", M::Contiene, "Nueva", kOtro,
             "ea0xyz", Efecto::Reescrita, "EA0XYZ"},
        Caso{"ReescribirSiDistintoPostalDejaElIndicativo", R::ReescribirSiDistinto, "Codigo_Postal", M::Igual,
             "28900-Villanueva", QVariant(QStringLiteral("28901-Villanueva")), "ea0xyz", Efecto::Reescrita, "ea0xyz"},
        Caso{"ReescribirSiDistintoLocator", R::ReescribirSiDistinto, "QraLocator", M::Igual, "IN80ab",
             QVariant(QStringLiteral("IN80ac")), "ea0xyz", Efecto::Reescrita, "EA0XYZ"},
        Caso{"ReescribirSiDistintoNulo", R::ReescribirSiDistinto, "QraLocator", M::Igual, "IN80ab", kNulo, "EA0XYZ",
             Efecto::Nada, "EA0XYZ"},
        Caso{"CorregirAusente", R::CorregirUbicacion, "QraLocator", M::Igual, "IN80ab", std::nullopt, "EA0XYZ",
             Efecto::Nada, "EA0XYZ"},
        Caso{"CorregirMismo", R::CorregirUbicacion, "QraLocator", M::Igual, "IN80ab",
             QVariant(QStringLiteral("IN80ab")), "EA0XYZ", Efecto::Nada, "EA0XYZ"},
        Caso{"CorregirNulo", R::CorregirUbicacion, "QraLocator", M::Igual, "IN80ab", kNulo, "EA0XYZ",
             Efecto::Corregida, "EA0XYZ"},
        Caso{"CorregirVacio", R::CorregirUbicacion, "QraLocator", M::Igual, "IN80ab", kVacio, "EA0XYZ",
             Efecto::Corregida, "EA0XYZ"},
        Caso{"CorregirOtro", R::CorregirUbicacion, "QraLocator", M::Igual, "IN80ab",
             QVariant(QStringLiteral("IN80ba")), "ea0xyz", Efecto::Corregida, "ea0xyz"},
        Caso{"VaciarMismo", R::Vaciar, "Operador", M::Igual, "Ana Nueva Prueba", kMismo, "EA0XYZ", Efecto::Vaciada,
             "EA0XYZ"},
        Caso{"VaciarOtraForma", R::Vaciar, "Operador", M::Igual, "Ana Nueva Prueba", kOtraForma, "EA0XYZ",
             Efecto::Nada, "EA0XYZ"},
        Caso{"SuprimirMismo", R::Suprimir, "Operador", M::Contiene, "Nueva", kMismo, "EA0XYZ", Efecto::Borrada,
             "EA0XYZ"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

// Builds a row tested by Contiene on Operador. For a rule that writes, the operator should contain
// prueba, or the record would fail its own test on the next pass. Suprimir ignores the operator
// given.
FichaIncorporada Nueva(const QString& indicativo, const QString& operador, ReglaFicha regla, const QString& prueba) {
    FichaIncorporada f;
    f.indicativo = indicativo;
    f.valores = {operador,
                 QStringLiteral("IN80ab"),
                 QStringLiteral("Villanueva"),
                 QStringLiteral("28900-Villanueva"),
                 QStringLiteral("Calle Nueva 1"),
                 QStringLiteral("España"),
                 QStringLiteral("Madrid"),
                 QStringLiteral("28900")};
    if (regla == ReglaFicha::Suprimir) f.valores = {};
    f.regla = regla;
    f.campoPrueba = QStringLiteral("Operador");
    f.modo = ModoPrueba::Contiene;
    f.valorPrueba = prueba;
    return f;
}

// The deletion depends on the Reescribir row just before it. If EA0NEW already passes its test,
// nothing is rewritten and EA0OLD stays; if EA0NEW holds "Otra", it is rewritten and EA0OLD is
// deleted.
TEST(FichasEstaciones, SuprimirSoloCuandoSuReescribirNoEncontroLaFichaAlDia) {
    const QVector<FichaIncorporada> filas{
        Nueva(QStringLiteral("EA0NEW"), QStringLiteral("Eva Cambiada Prueba"), ReglaFicha::Reescribir,
              QStringLiteral("Cambiada")),
        Nueva(QStringLiteral("EA0OLD"), QString(), ReglaFicha::Suprimir, QStringLiteral("Cambiada"))};
    for (const bool alDia : {true, false}) {
        SCOPED_TRACE(alDia);
        TempFolder carpeta;
        auto base = Directorio(carpeta);
        // EA0OLD meets the deletion's own condition in both rounds, so only the state of EA0NEW
        // can make the difference.
        base->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES "
                                     "('EA0OLD', 'Eva Cambiada Prueba'), ('EA0NEW', ?1)"),
                      {alDia ? QStringLiteral("Eva Cambiada Prueba") : QStringLiteral("Otra")});
        AplicaFichasIncorporadas(*base, filas);
        EXPECT_EQ(Campo(*base, QStringLiteral("EA0OLD"), QStringLiteral("Indicativo")).isNull(), !alDia);
        EXPECT_EQ(Campo(*base, QStringLiteral("EA0NEW"), QStringLiteral("Operador")),
                  QStringLiteral("Eva Cambiada Prueba"));
    }
}

TEST(FichasEstaciones, UnaAltaRechazadaConservaLaFichaSustituidaYLasFilasSiguientesEsperan) {
    TempFolder carpeta;
    auto base = Directorio(carpeta);
    // This operator lacks "Nueva", so the first row has to replace the record. The phone marks the
    // old one.
    base->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Telefono) VALUES "
                                 "('EA0XYZ', 'Otro Operador', '91 000 00 00')"));
    // Refuses the addition of EA0XYZ only. EA0XYY would be accepted if it were tried, so its
    // absence afterwards shows that the list stopped at the failure.
    base->execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON Estaciones "
                                 "WHEN NEW.Indicativo = 'EA0XYZ' BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    Cambios(*base);
    const QVector<FichaIncorporada> filas{
        Nueva(QStringLiteral("EA0XYZ"), QStringLiteral("Ana Nueva Prueba"), ReglaFicha::Sustituir,
              QStringLiteral("Nueva")),
        Nueva(QStringLiteral("EA0XYY"), QStringLiteral("Otra Nueva Prueba"), ReglaFicha::Sustituir,
              QStringLiteral("Nueva"))};
    EXPECT_ANY_THROW(AplicaFichasIncorporadas(*base, filas));
    EXPECT_EQ(Campo(*base, QStringLiteral("EA0XYZ"), QStringLiteral("Telefono")), QStringLiteral("91 000 00 00"));
    EXPECT_EQ(Fichas(*base), 1);
    // The trace lives in the same database and is undone with the writes it records. Empty means
    // that nothing stayed written, not that nothing was tried.
    EXPECT_TRUE(Cambios(*base).isEmpty());

    base->execute(QStringLiteral("DROP TRIGGER Rechaza"));
    // The same list can be applied again once the cause is gone: EA0XYZ is replaced and EA0XYY
    // added, which makes two.
    AplicaFichasIncorporadas(*base, filas);
    EXPECT_EQ(Fichas(*base), 2);
}

// Each deletion condition is tried against one stored record. A Null operator meets only Siempre,
// Igual minds the case, and EmpiezaPor rejects "Nueva" because it stands in the middle of the
// name.
TEST(FichasEstaciones, BorradosConSuCondicion) {
    struct Borrado {
        ModoPrueba modo;
        const char* valor;
        QVariant operador;
        bool borrada;
    };
    const Borrado casos[] = {
        {ModoPrueba::Siempre, "", kNulo, true},
        {ModoPrueba::Siempre, "", kOtro, true},
        {ModoPrueba::Igual, "Ana Nueva Prueba", kMismo, true},
        {ModoPrueba::Igual, "Ana Nueva Prueba", kMinusculas, false},
        {ModoPrueba::Igual, "Ana Nueva Prueba", kNulo, false},
        {ModoPrueba::Contiene, "Nueva", kMismo, true},
        {ModoPrueba::Contiene, "Nueva", kOtro, false},
        {ModoPrueba::Contiene, "Nueva", kNulo, false},
        {ModoPrueba::EmpiezaPor, "Ana", kMismo, true},
        {ModoPrueba::EmpiezaPor, "Nueva", kMismo, false},
        {ModoPrueba::EmpiezaPor, "Ana", kNulo, false},
    };
    for (const Borrado& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.modo) << ' ' << c.valor << ' ' << c.operador.toString().toStdString());
        TempFolder carpeta;
        auto base = Directorio(carpeta);
        // Stored in lower case while the list below says EA0XYZ: the callsign must match whatever
        // its case, unlike the operator's name.
        base->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('ea0xyz', ?1)"),
                      {c.operador});
        AplicaFichasSuprimidas(*base, {{1, QStringLiteral("EA0XYZ"), c.modo, QString::fromUtf8(c.valor)}});
        EXPECT_EQ(Fichas(*base), c.borrada ? 0 : 1);
    }
}

// Returns void because ASSERT_TRUE needs it; a failure ends this helper but not the calling test.
// Truncate lets one path serve for two lists, and the file is closed on return, before it is read.
void Escribe(const QString& ruta, const QString& texto) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

TEST(FichasEstaciones, ElCargadorDejaFueraCadaFilaDefectuosa) {
    TempFolder carpeta;
    auto base = Directorio(carpeta);
    const QString cabecera = QStringLiteral(
        "Indicativo,Operador,QraLocator,Poblacion,Codigo_Postal,Direccion,Pais,Provincia,CodigoMunicipio,Notas,"
        "Regla,CampoPrueba,ValorPrueba,Modo,Campo1,Valor1,Campo2,Valor2,Campo3,Valor3\n");
    // Everything between the callsign and Regla, with Notas empty, so the text added after it
    // starts at the rule. Rows may stop after Modo and leave out the touch-up columns.
    const QString bien = QStringLiteral(",Ana Prueba,IN80ab,Villa,28900-Villa,Calle 1,España,Madrid,28900,,");
    const QString ruta = carpeta.file(QStringLiteral("lista.csv"));
    // One defect for each BD row, in order: unknown rule; test on Telefono; unknown mode;
    // EmpiezaPor with text that does not begin the name; touch-ups on Sustituir; Retocar without
    // any; a 57-character operator; a five-character locator; a letter in the municipality code;
    // Suprimir with no Reescribir before it; a test value that differs in case from the row's
    // operator; a lower-case callsign; an empty test value; a touch-up of the tested field that
    // would make it fail.
    Escribe(ruta, cabecera +
                      QStringLiteral("EA0OK1") + bien + QStringLiteral("Sustituir,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BD1") + bien + QStringLiteral("Cambiar,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BD2") + bien + QStringLiteral("Sustituir,Telefono,Prueba,Contiene\n") +
                      QStringLiteral("EA0BD3") + bien + QStringLiteral("Sustituir,Operador,Prueba,Parecido\n") +
                      QStringLiteral("EA0BD4") + bien + QStringLiteral("Sustituir,Operador,Prueba,EmpiezaPor\n") +
                      QStringLiteral("EA0BD5") + bien +
                      QStringLiteral("Sustituir,Operador,Prueba,Contiene,QraLocator,IN70aa\n") +
                      QStringLiteral("EA0BD6") + bien + QStringLiteral("Retocar,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BD7,%1,IN80ab,Villa,,,España,,28900,,Sustituir,Operador,Prueba,Contiene\n")
                          .arg(QString(51, u'x') + QStringLiteral("Prueba")) +
                      QStringLiteral("EA0BD8,Ana Prueba,IN80a,,,,España,,,,Sustituir,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BD9,Ana Prueba,IN80ab,,,,España,,2890A,,Sustituir,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BDA,,,,,,,,,,Suprimir,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BDB") + bien + QStringLiteral("Sustituir,Operador,Ana prueba,Igual\n") +
                      QStringLiteral("ea0bdc") + bien + QStringLiteral("Sustituir,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0BDD") + bien + QStringLiteral("Sustituir,Operador,,Contiene\n") +
                      QStringLiteral("EA0BDE") + bien + QStringLiteral("Retocar,Operador,Prueba,Contiene,Operador,Luis\n") +
                      QStringLiteral("EA0OK2") + bien +
                      QStringLiteral("Retocar,Operador,Prueba,Contiene,Direccion,Calle 2,QraLocator,IN70aa\n") +
                      QStringLiteral("EA0OK3") + bien + QStringLiteral("Reescribir,Operador,Prueba,Contiene\n") +
                      QStringLiteral("EA0OK4,,,,,,,,,,Suprimir,Operador,Prueba,Contiene\n"));
    QStringList quedan;
    for (const FichaIncorporada& f : FiltraFichasIncorporadas(*base, LeeFichasIncorporadas(ruta)))
        quedan << f.indicativo;
    // EA0OK4 has the same text as the rejected EA0BDA. It is kept because it follows a Reescribir
    // row, while EA0BDA follows a Sustituir.
    EXPECT_EQ(quedan, (QStringList{"EA0OK1", "EA0OK2", "EA0OK3", "EA0OK4"}));

    // In the deletion list an empty mode with no value is accepted, as in EA0OK1. An unknown mode,
    // Igual without a value and a 25-character callsign are dropped.
    Escribe(ruta, QStringLiteral("Indicativo,Modo,Valor\nEA0OK1,,\nEA0BD1,Parecido,x\nEA0BD2,Igual,\n"
                                 "%1,,\nEA0OK2,EmpiezaPor,Ana\n")
                      .arg(QString(25, u'X')));
    quedan.clear();
    for (const FichaSuprimida& f : FiltraFichasSuprimidas(*base, LeeFichasSuprimidas(ruta))) quedan << f.indicativo;
    EXPECT_EQ(quedan, (QStringList{"EA0OK1", "EA0OK2"}));
}

TEST(FichasEstaciones, LosPasosDeArranqueConLasListasVaciasNoEscribenYConUnaListaLaAplican) {
    TempFolder carpeta(true);
    // QFile::copy never overwrites and returns false when the target exists, so the assertion
    // below also accepts a list that is already in the templates folder.
    const QString plantillas = PlantillasGeneradas();
    // The shipped lists, as the build installs them.
    for (const char* lista : {kFichasIncorporadas, kFichasSuprimidas})
        ASSERT_TRUE(QFile::copy(CarpetaDatos() + QStringLiteral("/estaciones/") + QLatin1String(lista),
                                plantillas + u'/' + QLatin1String(lista)) ||
                    QFile::exists(plantillas + u'/' + QLatin1String(lista)));
    ASSERT_TRUE(InstalaFicheroDatos(QString::fromLatin1(kFichasIncorporadas), plantillas));
    ASSERT_TRUE(InstalaFicheroDatos(QString::fromLatin1(kFichasSuprimidas), plantillas));

    // The folder has no Estacion.Mdb yet, so the check below also shows that neither step creates
    // one when there is nothing to apply.
    CorrigeFichasEstaciones();
    ActualizaDirectorioEstaciones();
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("Estacion.Mdb"))))
        << "empty lists leave the directory alone";

    // An operator's list is kept over the shipped one and applied.
    QFile::remove(carpeta.file(QString::fromLatin1(kFichasIncorporadas)));
    // Works only because the installed list was removed first, as the copy would not replace it.
    ASSERT_TRUE(QFile::copy(Fixture(), carpeta.file(QString::fromLatin1(kFichasIncorporadas))));
    // Must succeed and leave the file already there. If it put the empty shipped list back, the
    // count at the end would be 0 instead of 73.
    ASSERT_TRUE(InstalaFicheroDatos(QString::fromLatin1(kFichasIncorporadas), plantillas));
    ASSERT_TRUE(QFile::copy(plantillas + QStringLiteral("/Estacion.Mdb"), carpeta.file(QStringLiteral("Estacion.Mdb"))));
    QFile(carpeta.file(QStringLiteral("Estacion.Mdb"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Only this step runs again, so it alone must apply the list. The database is opened
    // afterwards, to read what the step left on disk.
    ActualizaDirectorioEstaciones();
    auto base = Database::open(carpeta.file(QStringLiteral("Estacion.Mdb")));
    EXPECT_EQ(Fichas(*base), 73);
}

}  // namespace
