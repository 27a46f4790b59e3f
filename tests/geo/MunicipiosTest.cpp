/*
 * Checks the province tables, the municipality and town look-ups, the list window, and the code
 * that carries a picked locality into a window's boxes. The look-ups find their database through a
 * shared path, which the tests put back to empty when they finish. EntregaLista takes the province
 * to the list and brings the chosen line back, and Elegidas remembers earlier picks, so the
 * fixture clears both before a test. A test that opens the list modally must schedule its action
 * first, because the opening call does not return until the window closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "MunicipiosPrueba.h"
#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "geo/FListMun.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"
#include "support/Espera.h"
#include "support/Ventana.h"

// GoogleTest finds PrintTo through the namespace of its argument, so it has to sit in QString's
// own, which these macros open and close when Qt is built inside one. Failures then print the text
// in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace bv;
using namespace bv::geo;

namespace {

// The name goes into a pattern searched for between hyphens in text such as "-ALAVA-ARABA-". That
// is why "ALAVA-ARABA" and "MAD*" are found, while "CORUÑA", just a part of "A CORUÑA", is not.
// Case and accents must match the table, so "Madrid" and "ÁLAVA" fail.
TEST(ProvinciasTest, NombresNumerosYLocatorsDeLaTabla) {
    struct Caso {
        const char* nombre;
        const char* numero;  // nullptr: not a province
        const char* locator;
    };
    const Caso casos[] = {
        {"ALAVA", "01", "IN82PU"},    {"ARABA", "01", "IN82PU"},
        {"LA RIOJA", "26", "IN82SL"}, {"LOGROÑO", "26", "IN82SL"},
        {"A CORUÑA", "15", "IN53TI"}, {"ALAVA-ARABA", "01", "IN82PU"},
        {"MADRID", "28", "IN80DK"},   {"MELILLA", "52", "IM85MH"},
        {"MAD*", "28", "IN80DK"},  // a pattern, as the table is searched
        {"CORUÑA", nullptr, nullptr}, {"Madrid", nullptr, nullptr},
        {"ÁLAVA", nullptr, nullptr},  {"", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        const QString nombre = QString::fromUtf8(c.nombre);
        QString numero = QStringLiteral("sin"), locator = QStringLiteral("sin");
        EXPECT_EQ(ObtieneNumeroProvincia(nombre, numero), c.numero != nullptr) << c.nombre;
        EXPECT_EQ(ObtieneLocatorProvincia(nombre, locator), c.numero != nullptr) << c.nombre;
        // A failed look-up leaves the caller's value as it was.
        EXPECT_EQ(numero, c.numero ? QString::fromLatin1(c.numero) : QStringLiteral("sin")) << c.nombre;
        EXPECT_EQ(locator, c.locator ? QString::fromLatin1(c.locator) : QStringLiteral("sin")) << c.nombre;
    }
    // Number 1 has the names ALAVA and ARABA, and the first is given. A number past the end gives
    // empty text.
    EXPECT_EQ(PrimerNombreProvincia(1), "ALAVA");
    EXPECT_EQ(PrimerNombreProvincia(38), "SANTA CRUZ DE TENERIFE");
    EXPECT_EQ(PrimerNombreProvincia(53), "");
}

// This search is looser with spelling than the one by number, ignoring case, outer blanks and
// missing accents, but it takes whole names only: "MAD*" and "MADRID-ARABA", patterns or joined
// names, give nothing.
TEST(ProvinciasTest, CodigosAdifDeCualquierNombreYNombreDeCadaCodigo) {
    struct Caso {
        const char* nombre;
        const char* codigo;  // "": not a province
    };
    const Caso nombres[] = {
        {"MADRID", "M"},         {" madrid ", "M"},     {"GERONA", "GI"},   {"Girona", "GI"},
        {"a coruña", "C"},       {"LA CORUNA", "C"},    {"Álava", "VI"},    {"LOGROÑO", "LO"},
        {"la rioja", "LO"},      {"TENERIFE", "TF"},    {"LAS PALMAS", "GC"}, {"MELILLA", "ML"},
        {"MAD*", ""},            {"MADRID-ARABA", ""},  {"CORUÑA", ""},     {"", ""},
    };
    for (const Caso& c : nombres)
        EXPECT_EQ(CodigoAdifProvincia(QString::fromUtf8(c.nombre)), QString::fromLatin1(c.codigo)) << c.nombre;
    // The fields change roles here: `nombre` holds the ADIF code and `codigo` the province
    // expected for it. A province with several names gives one of them, ALAVA for VI.
    const Caso codigos[] = {
        {"m", "MADRID"}, {" GC ", "LAS PALMAS"}, {"VI", "ALAVA"}, {"C", "LA CORUÑA"}, {"ZZ", ""}, {"", ""},
    };
    for (const Caso& c : codigos)
        EXPECT_EQ(ProvinciaDeCodigoAdif(QString::fromLatin1(c.nombre)), QString::fromUtf8(c.codigo)) << c.nombre;
}

// In these patterns * stands for any run of characters, ? for one, # for one digit, and brackets
// for one character of a set or range, or outside it after "!". So "#8" matches the 28 of "-28-".
// The pattern must cover the whole text, which is why a bare "MADRID" fails against "-MADRID-".
TEST(ProvinciasTest, PatronesDeLaBusqueda) {
    EXPECT_TRUE(CoincidePatron("-ALAVA-ARABA-", "*-AL?VA-*"));
    EXPECT_TRUE(CoincidePatron("-28-", "*-#8-*"));
    EXPECT_TRUE(CoincidePatron("-MADRID-", "*-[L-N]ADRID-*"));
    EXPECT_FALSE(CoincidePatron("-MADRID-", "*-[!M]ADRID-*"));
    EXPECT_FALSE(CoincidePatron("-MADRID-", "*-[MADRID-*"));  // a set never closed matches nothing
    EXPECT_FALSE(CoincidePatron("-MADRID-", "MADRID"));
}

// A temporary copy of the shipped database with the common rows.
class MunicipiosTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, which for that reason checks
    // `base` before closing it.
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("Municip.mdb"));
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(ruta)) << "falta la plantilla Municip.mdb";
        base = db::Database::open(ruta);
        test::AnadeFilasComunes(*base);
        EstableceRutaBaseMunicipios(ruta);
        // Picks left by an earlier test would change the result: a repeated municipality is not
        // written to the card again, and a town's locator outlasts later picks.
        Elegidas() = {};
        EntregaLista() = {};
    }
    void TearDown() override {
        // The folder goes away with the fixture, so the shared path must not keep pointing into
        // it.
        EstableceRutaBaseMunicipios({});
        if (base) base->close();
    }

    // Declared before `base`, so it is destroyed after it and the folder outlives the open
    // database.
    test::TempFolder carpeta;
    QString ruta;
    std::shared_ptr<db::Database> base;
};

// The shipped file as the look-ups read it: names typed in small letters and
// codes find each other, the province follows the code, and a municipality
// without a position gives no locator.
TEST(MunicipiosDistribuidos, LosMunicipiosDeLaPlantillaSeEncuentranSinLocator) {
    // The only test here that reads the template's own rows; it skips when the template is not
    // there, while those that need a copy of it fail.
    const QString plantilla = QDir(test::binDir()).filePath(QStringLiteral("Plantillas/Municip.mdb"));
    if (!QFile::exists(plantilla)) GTEST_SKIP() << "falta la plantilla Municip.mdb";
    EstableceRutaBaseMunicipios(plantilla);
    const struct {
        const char* nombre;
        const char* provincia;
        const char* codigo;
        const char* provinciaDelCodigo;
    } casos[] = {
        {"madrid", "MADRID", "28079", "MADRID"},
        {"El Ejido", "ALMERIA", "04902", "ALMERIA"},
        {"MOSTOLES", "", "28092", "MADRID"},
        {"A CORUÑA", "LA CORUÑA", "15030", "LA CORUÑA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString nombre = QString::fromUtf8(c.nombre), codigo;
        // Turns `nombre` into capitals as well, so "El Ejido" is "EL EJIDO" by the time the name
        // found from the code is compared with it.
        ObtieneCodigoMunicipio(nombre, codigo, QString::fromUtf8(c.provincia));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        QString provincia;
        ObtieneProvinciaDeCodigo(provincia, codigo);
        EXPECT_EQ(provincia, QString::fromUtf8(c.provinciaDelCodigo));
        QString ajustado;
        AjustaMunicipioConCodigo(ajustado, codigo);
        EXPECT_EQ(ajustado, nombre);
        // Starts with a locator to show that a municipality found without a position clears the
        // old value instead of keeping it.
        QString locator = QStringLiteral("IN80DO");
        ObtieneLocatorMunicipio(QStringLiteral("EA"), nombre, locator, QString::fromUtf8(c.provincia), true);
        EXPECT_EQ(locator, QString());
        QString deLaPoblacion;
        // A copy, because the town search also changes the name it is given.
        QString pueblo = nombre;
        ObtieneCodigoPoblacion(QStringLiteral("EA"), pueblo, deLaPoblacion, QString::fromUtf8(c.provincia));
        EXPECT_EQ(deLaPoblacion, QString::fromLatin1(c.codigo));  // its own town row
    }
    EstableceRutaBaseMunicipios({});
}

TEST_F(MunicipiosTest, LaCopiaDeLaPlantillaTraeLasTablasYLosIndicesSinFilas) {
    auto vacia = carpeta.file(QStringLiteral("Vacia.mdb"));
    ASSERT_TRUE(test::CopiaPlantillaMunicipios(vacia));
    auto b = db::Database::open(vacia, db::Database::Mode::ReadOnly);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT COUNT(*) FROM Municipios")).toInt(), 0);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT COUNT(*) FROM Poblaciones")).toInt(), 0);
    // Deleting the rows must not take the indexes along; `index` gives null for a name the table
    // lacks.
    const db::TableDef m = b->tableDef(QStringLiteral("Municipios"));
    ASSERT_NE(m.index(QStringLiteral("ClaveCodigo")), nullptr);
    ASSERT_NE(m.index(QStringLiteral("ClaveMunicipio")), nullptr);
    EXPECT_NE(b->tableDef(QStringLiteral("Poblaciones")).index(QStringLiteral("ClaveCodigo")), nullptr);
    b->close();
}

// The code goes in with its old value and may be cleared. GETAFE has no row: 08019 belongs to
// BARCELONA, so it cannot be GETAFE's and is removed, while 99999 belongs to nobody here and is
// kept. "Sevilla" is not in capitals, so it counts as no province and the search takes the first
// MOSTOLES.
TEST_F(MunicipiosTest, CodigoDelNombre) {
    struct Caso {
        const char* nombre;
        const char* codigoAntes;
        const char* provincia;
        const char* codigo;
    };
    const Caso casos[] = {
        {"madrid", "", "MADRID", "28079"},        // small letters are found
        {"MOSTOLES", "", "SEVILLA", "41999"},     // the province decides
        {"MOSTOLES", "", "Sevilla", "28092"},     // no province: the first row
        {"GETAFE", "08019", "", ""},              // another municipality's code goes
        {"GETAFE", "99999", "", "99999"},         // a code of none stays
        {"BARCELONA", "", "BARCELONA", "08019"},  // the leading zero stays
    };
    for (const Caso& c : casos) {
        QString nombre = QString::fromUtf8(c.nombre), codigo = QString::fromLatin1(c.codigoAntes);
        ObtieneCodigoMunicipio(nombre, codigo, QString::fromUtf8(c.provincia));
        EXPECT_EQ(nombre, nombre.toUpper()) << c.nombre;
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo)) << c.nombre << " " << c.provincia;
    }
}

// A code with a row imposes its municipality's name. If the code has no row, a name that has one
// is cleared, because the two contradict each other: MADRID is 28079, not 99999. When neither has
// a row there is nothing to compare and the name stays.
TEST_F(MunicipiosTest, NombreQueConcuerdaConElCodigo) {
    struct Caso {
        const char* nombre;
        const char* codigo;
        const char* resultado;
    };
    const Caso casos[] = {
        {"BARCELONA", "28079", "MADRID"},                           // the code decides
        {"MADRID", "28079", "MADRID"},    {"MADRID", "99999", ""},  // a known name with a code of none
        {"GETAFE", "99999", "GETAFE"},                              // neither known
        {"getafe", "", "getafe"},  // no code: nothing happens, not even capitals
    };
    for (const Caso& c : casos) {
        QString nombre = QString::fromUtf8(c.nombre);
        AjustaMunicipioConCodigo(nombre, QString::fromLatin1(c.codigo));
        EXPECT_EQ(nombre, QString::fromUtf8(c.resultado)) << c.nombre << " " << c.codigo;
    }
    // Unlike the name above, the province is overwritten in every case: an unknown or empty code
    // leaves it empty.
    QString provincia = QStringLiteral("x");
    ObtieneProvinciaDeCodigo(provincia, QStringLiteral("08015"));
    EXPECT_EQ(provincia, "BARCELONA");
    ObtieneProvinciaDeCodigo(provincia, QStringLiteral("99999"));
    EXPECT_EQ(provincia, "");
    provincia = QStringLiteral("x");
    ObtieneProvinciaDeCodigo(provincia, QString());
    EXPECT_EQ(provincia, "");
}

// The passes over a whole logbook read the scrambler key once; it must still
// be the key of the settings, not the default one.
TEST(MunicipiosClave, LasPasadasUsanLaClaveDeLosAjustes) {
    test::TempFolder programa(true);
    // Saved before the rows are added, so they are scrambled with this key; a pass that used the
    // default key would not find them.
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteClaveCifrado), QStringLiteral("QWERTYUI"));
    const QString ruta = programa.file(QStringLiteral("Municip.mdb"));
    ASSERT_TRUE(test::CopiaPlantillaMunicipios(ruta)) << "falta la plantilla Municip.mdb";
    {
        auto base = db::Database::open(ruta);
        test::AnadeFilasComunes(*base);
        base->close();
    }
    EstableceRutaBaseMunicipios(ruta);
    {
        // The names go in by province number, so entry n - 1 of the list belongs to province n.
        QStringList provincias;
        for (int n = 1; n <= kNumeroProvincias; ++n) provincias << NombresProvincias(n);
        // These two objects serve a whole pass over a logbook. The block ends them before the path
        // is put back.
        CodigosMunicipio codigos(provincias);
        QString nombre = QStringLiteral("Mostoles"), codigo;
        codigos.Obtiene(nombre, codigo, QStringLiteral("SEVILLA"));
        EXPECT_EQ(codigo, QStringLiteral("41999"));
        MunicipiosPorCodigo porCodigo;
        QString municipio, provincia;
        ASSERT_TRUE(porCodigo.Busca(QStringLiteral("08015"), municipio, provincia));
        EXPECT_EQ(municipio, QStringLiteral("BADALONA"));
    }
    EstableceRutaBaseMunicipios({});
}

// The last argument chooses the search: true for municipalities, false for towns. Alcalá, at
// 40.4819 and -3.3636, gives IN80HL: longitude + 180 is 176.6364, or I, 8 and then 0.6364 * 12 =
// 7.6 for H; latitude + 90 is 130.4819, or N, 0 and then 0.4819 * 24 = 11.6 for L.
TEST_F(MunicipiosTest, LocatorYCodigoDePoblacionSoloParaEA) {
    QString nombre = QStringLiteral("alcala de henares"), locator = QStringLiteral("antes");
    ObtieneLocatorMunicipio(QStringLiteral("EA"), nombre, locator, QStringLiteral("MADRID"), true);
    EXPECT_EQ(locator, "IN80HL");  // stored with a decimal point
    EXPECT_EQ(nombre, "ALCALA DE HENARES");
    nombre = QStringLiteral("MADRID");
    ObtieneLocatorMunicipio(QStringLiteral("EA"), nombre, locator, QString(), true);
    EXPECT_EQ(locator, "IN80DK");  // stored with a decimal comma
    nombre = QStringLiteral("MOSTOLES");
    ObtieneLocatorMunicipio(QStringLiteral("EA"), nombre, locator, QStringLiteral("MADRID"), true);
    EXPECT_EQ(locator, "");  // no position
    nombre = QStringLiteral("ARAVACA");
    ObtieneLocatorMunicipio(QStringLiteral("EA"), nombre, locator, QStringLiteral("MADRID"), false);
    EXPECT_EQ(locator, "IN80CK");
    // A character the scrambler does not carry comes back as a blank and is not found.
    nombre = QStringLiteral("MÖSTOLES");
    ObtieneLocatorMunicipio(QStringLiteral("EA"), nombre, locator, QString(), true);
    EXPECT_EQ(nombre, "M STOLES");
    EXPECT_EQ(locator, "");
    // Another country: nothing changes.
    nombre = QStringLiteral("madrid");
    locator = QStringLiteral("JN18DU");
    ObtieneLocatorMunicipio(QStringLiteral("EA8"), nombre, locator, QString(), true);
    EXPECT_EQ(locator, "JN18DU");

    // ARAVACA has a row without a code, so the 28079 that came in is removed.
    QString pueblo = QStringLiteral("aravaca"), codigo = QStringLiteral("28079");
    ObtieneCodigoPoblacion(QStringLiteral("EA"), pueblo, codigo, QStringLiteral("MADRID"));
    EXPECT_EQ(pueblo, "ARAVACA");
    EXPECT_EQ(codigo, "");  // a town that is no municipality has no code
    pueblo = QStringLiteral("BADALONA");
    ObtieneCodigoPoblacion(QStringLiteral("EA"), pueblo, codigo, QString());
    EXPECT_EQ(codigo, "08015");  // a municipality's own town row
    // `codigo` still holds 08015 from the step before. NINGUNO has no row and that code belongs to
    // another town, so it goes; 12345, which no town has, stays.
    pueblo = QStringLiteral("NINGUNO");
    ObtieneCodigoPoblacion(QStringLiteral("EA"), pueblo, codigo, QString());
    EXPECT_EQ(codigo, "");  // a town row's code goes
    codigo = QStringLiteral("12345");
    ObtieneCodigoPoblacion(QStringLiteral("EA"), pueblo, codigo, QString());
    EXPECT_EQ(codigo, "12345");
    // Outside EA the code is kept, although BADALONA has one of its own.
    pueblo = QStringLiteral("BADALONA");
    ObtieneCodigoPoblacion(QStringLiteral("F"), pueblo, codigo, QString());
    EXPECT_EQ(codigo, "12345");
}

// The row is added through the fixture's open database and found by a look-up that goes by the
// path, so what `base` writes has to be visible there straight away.
TEST_F(MunicipiosTest, UnApostrofoSeGuardaYSeBuscaComoCualquierNombre) {
    test::AnadeMunicipio(*base, QStringLiteral("L'HOSPITALET"), QStringLiteral("08101"),
                         QStringLiteral("08"));
    QString nombre = QStringLiteral("L'HOSPITALET"), codigo;
    ObtieneCodigoMunicipio(nombre, codigo, QStringLiteral("BARCELONA"));
    EXPECT_EQ(codigo, "08101");
    // The quotes are part of the name. No row has it, so 99999 stays; read as a condition, it
    // would match rows and bring in a code.
    nombre = QStringLiteral("' OR '1'='1");
    codigo = QStringLiteral("99999");
    ObtieneCodigoMunicipio(nombre, codigo, QString());
    EXPECT_EQ(codigo, "99999");
}

// The error reaches the caller, and the name has already changed by then, so a caller that catches
// it does not get its original text back.
TEST_F(MunicipiosTest, SinLaBaseLaBusquedaFallaHaciaQuienLlama) {
    EstableceRutaBaseMunicipios(carpeta.file(QStringLiteral("NoExiste.mdb")));
    QString nombre = QStringLiteral("madrid"), codigo;
    EXPECT_THROW(ObtieneCodigoMunicipio(nombre, codigo, QString()), db::DbError);
    EXPECT_EQ(nombre, "MADRID");  // already in capitals
}

// Acts on the list window once it is open and loaded, from inside its modal loop.
void AlCargarLista(std::function<void(FListMun&)> accion) {
    test::AlAbrirse<FListMun>([accion](FListMun& lista) {
        // Cancelar is enabled once the list is filled or refused.
        ASSERT_TRUE(test::EsperaCondicion([&] { return lista.Cancelar->isEnabled(); }))
            << "la lista de municipios no se ha cargado";
        accion(lista);
    });
}

// Picks the entry whose line starts with `inicio` and accepts it.
void Elige(FListMun& lista, const QString& inicio) {
    const QList<QListWidgetItem*> items = lista.ListMun->findItems(inicio, Qt::MatchStartsWith);
    ASSERT_FALSE(items.isEmpty()) << inicio.toStdString();
    lista.ListMun->setCurrentItem(items.first());
    QTest::keyClick(&lista, Qt::Key_F12);
}

// With ListaDeMunicipios false the list holds towns, including those that are no municipality. A
// line is the name, the code in brackets or dashes for none, and the locator after the arrow,
// empty without a position. BARCELONA and the MOSTOLES of Sevilla are left out because they belong
// to other provinces.
TEST_F(MunicipiosTest, LaListaMuestraLasEntradasDeLaProvinciaOrdenadas) {
    EntregaLista().ListaDeMunicipios = false;
    EntregaLista().ProvinciaLista = QStringLiteral("MADRID");
    FListMun lista;
    // Set up before show(), so the signal that ends the loading cannot be missed.
    QSignalSpy cargada(&lista, &FListMun::listaCargada);
    lista.show();
    ASSERT_TRUE(cargada.wait(5000));
    QStringList lineas;
    for (int i = 0; i < lista.ListMun->count(); ++i) lineas << lista.ListMun->item(i)->text();
    EXPECT_EQ(lineas,
              (QStringList{"ALCALA DE HENARES (28005) ===>IN80HL", "ARAVACA (-----) ===>IN80CK",
                           "EL SOTO (-----) ===>", "MADRID (28079) ===>IN80DK", "MOSTOLES (28092) ===>"}));
    EXPECT_EQ(lista.windowTitle(), "Municipios");
    EXPECT_EQ(lista.Label2->text(),
              "Se le recuerda que aquí solo se pueden modificar, borrar o añadir Poblaciones que NO sean "
              "Municipios");
    EXPECT_TRUE(lista.Aceptar->isEnabled());
    EXPECT_EQ(lista.ListMun->currentItem(), nullptr);
    // Aceptar without an entry: the message, nothing handed back, the window stays.
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    lista.Aceptar->click();
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].text, "Hay que selecionar una localidad");
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(lista.isVisible());
    EXPECT_TRUE(EntregaLista().TextoElegidoLista.isEmpty());
    // Typing the first letters (small ones turn into capitals) makes the entry current.
    lista.EdicionListMun->setFocus();
    // "EL" leads to EL SOTO. It has no code, and the dashes of its line come back as 00000.
    QTest::keyClicks(lista.EdicionListMun, QStringLiteral("el"));
    EXPECT_EQ(lista.EdicionListMun->text(), "EL");
    ASSERT_NE(lista.ListMun->currentItem(), nullptr);
    QTest::keyClick(&lista, Qt::Key_F12);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(EntregaLista().TextoElegidoLista, "EL SOTO (-----) ===>");
    EXPECT_EQ(EntregaLista().CodigoElegidoLista, "00000");
}

// Province names are matched in capitals, so "Madrid" is refused. The loaded signal still comes,
// and waiting callers depend on it. The old text must be gone after cancelling, or the caller
// would take it for a new pick.
TEST_F(MunicipiosTest, UnaProvinciaDesconocidaSoloDejaCancelar) {
    EntregaLista().ProvinciaLista = QStringLiteral("Madrid");
    EntregaLista().TextoElegidoLista = QStringLiteral("anterior");
    FListMun lista;
    QSignalSpy cargada(&lista, &FListMun::listaCargada);
    lista.show();
    ASSERT_TRUE(cargada.wait(5000));
    EXPECT_EQ(lista.Label1->text(), " Falta la Provincia o el nombre es erróneo");
    EXPECT_FALSE(lista.Aceptar->isEnabled());
    EXPECT_FALSE(lista.ListMun->isEnabled());
    QTest::keyClick(&lista, Qt::Key_Escape);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_TRUE(EntregaLista().TextoElegidoLista.isEmpty());
}

TEST_F(MunicipiosTest, CerrarLaVentanaNoEntregaNada) {
    EntregaLista().ProvinciaLista = QStringLiteral("BARCELONA");
    FListMun lista;
    QSignalSpy cargada(&lista, &FListMun::listaCargada);
    lista.show();
    ASSERT_TRUE(cargada.wait(5000));
    // An entry is current but has not been accepted, so closing the window must count as
    // cancelling.
    lista.ListMun->setCurrentRow(0);
    lista.close();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_TRUE(EntregaLista().TextoElegidoLista.isEmpty());
    EXPECT_TRUE(EntregaLista().CodigoElegidoLista.isEmpty());
}

// A window's boxes in plain arrays.
class VentanaPrueba : public VentanaLocalidades {
public:
    QString TextoCaja(int c) const override { return qso[c]; }
    void PonTextoCaja(int c, const QString& t) override { qso[c] = t; }
    QString TextoEstacion(int c) const override { return estacion[c]; }
    void PonTextoEstacion(int c, const QString& t) override { estacion[c] = t; }
    QString BarraIndicativo() const override { return barra; }
    void EnfocaCaja(int c) override { foco = QStringLiteral("Text1(%1)").arg(c); }
    void EnfocaEstacion(int c) override { foco = QStringLiteral("Text2(%1)").arg(c); }
    QWidget* PadreDialogos() const override { return nullptr; }

    // Boxes by index. On the QSO side 6 is the province, 7 the municipality, 8 its code, 19 the
    // locator and 34 the town; on the station card 8 is the province, 3 the municipality, 11 its
    // code, 2 the locator and 4 the town. Indexes are not checked, so a box beyond 46 or 13 needs
    // larger arrays.
    QString qso[47];
    QString estacion[14];
    // What follows the call sign; with "/P" a pick for the QSO does not reach the card.
    QString barra;
    QString foco;
};

// With nothing in `barra` the station is at home, so the pick fills the card and the card is
// copied to the QSO.
TEST_F(MunicipiosTest, ElegirMunicipioParaLaFichaDeUnaEstacionEnCasa) {
    VentanaPrueba v;
    v.estacion[8] = QStringLiteral("MADRID");
    AlCargarLista([](FListMun& l) { Elige(l, QStringLiteral("MADRID")); });
    EligeMunicipioEstacion(v);
    EXPECT_EQ(v.estacion[3], "MADRID");
    EXPECT_EQ(v.estacion[11], "28079");
    EXPECT_EQ(v.estacion[2], "IN80DK");
    EXPECT_EQ(v.qso[7], "MADRID");
    EXPECT_EQ(v.qso[8], "28079");
    EXPECT_EQ(v.qso[19], "IN80DK");
    EXPECT_EQ(v.foco, "Text2(3)");
    // The same pick again changes no card box, but the card still reaches the QSO.
    v.estacion[11] = QStringLiteral("28");
    v.qso[7].clear();
    AlCargarLista([](FListMun& l) { Elige(l, QStringLiteral("MADRID")); });
    EligeMunicipioEstacion(v);
    EXPECT_EQ(v.estacion[11], "28");
    EXPECT_EQ(v.qso[7], "MADRID");
    EXPECT_EQ(v.qso[8], "28");
}

TEST_F(MunicipiosTest, UnaEstacionPortableSoloCambiaUnLado) {
    VentanaPrueba v;
    v.barra = QStringLiteral("/P");
    v.qso[6] = QStringLiteral("BARCELONA");
    AlCargarLista([](FListMun& l) { Elige(l, QStringLiteral("BADALONA")); });
    EligeMunicipioQso(v);
    EXPECT_EQ(v.qso[7], "BADALONA");
    EXPECT_EQ(v.qso[8], "08015");
    EXPECT_EQ(v.qso[19], "JN11CK");
    EXPECT_EQ(v.estacion[3], "");
    EXPECT_EQ(v.estacion[2], "");
    EXPECT_EQ(v.foco, "Text1(7)");
    EXPECT_EQ(Elegidas().MunicipioElegidoQso, "BADALONA");
}

// The three picks share the memory in Elegidas, so their order matters. ARAVACA leaves IN80CK
// behind, and ALCALA DE HENARES then changes the municipality but not the locator, which would
// otherwise be IN80HL. MOSTOLES replaces the town, and having no position it empties the locator.
TEST_F(MunicipiosTest, UnPuebloSinCodigoNoTocaElMunicipioYSuLocatorManda) {
    VentanaPrueba v;
    v.estacion[8] = QStringLiteral("MADRID");
    v.estacion[3] = QStringLiteral("MADRID");
    v.estacion[11] = QStringLiteral("28079");
    AlCargarLista([](FListMun& l) { Elige(l, QStringLiteral("ARAVACA")); });
    EligePoblacionEstacion(v);
    EXPECT_EQ(v.estacion[4], "ARAVACA");
    EXPECT_EQ(v.estacion[3], "MADRID");
    EXPECT_EQ(v.estacion[11], "28079");
    EXPECT_EQ(v.estacion[2], "IN80CK");
    EXPECT_EQ(v.qso[34], "ARAVACA");
    EXPECT_EQ(v.qso[19], "IN80CK");
    // A later municipality pick still writes the town's locator.
    AlCargarLista([](FListMun& l) { Elige(l, QStringLiteral("ALCALA")); });
    EligeMunicipioEstacion(v);
    EXPECT_EQ(v.estacion[3], "ALCALA DE HENARES");
    EXPECT_EQ(v.estacion[2], "IN80CK");
    // A town that is a municipality brings the municipality with its code.
    AlCargarLista([](FListMun& l) { Elige(l, QStringLiteral("MOSTOLES")); });
    EligePoblacionEstacion(v);
    EXPECT_EQ(v.estacion[3], "MOSTOLES");
    EXPECT_EQ(v.estacion[11], "28092");
    EXPECT_EQ(v.estacion[2], "");  // MOSTOLES has no position
    EXPECT_EQ(v.foco, "Text2(4)");
}

// GETAFE has no row in the database, so what reaches the QSO can only be the card's own text,
// copied although nothing was picked.
TEST_F(MunicipiosTest, CancelarLaListaAunCopiaLaFichaAlQso) {
    VentanaPrueba v;
    v.estacion[8] = QStringLiteral("MADRID");
    v.estacion[3] = QStringLiteral("GETAFE");
    v.estacion[11] = QStringLiteral("28065");
    AlCargarLista([](FListMun& l) { QTest::keyClick(&l, Qt::Key_Escape); });
    EligeMunicipioEstacion(v);
    EXPECT_EQ(v.estacion[3], "GETAFE");
    EXPECT_EQ(v.qso[7], "GETAFE");
    EXPECT_EQ(v.qso[8], "28065");
}

// The name is what comes before the bracket and the locator what follows the arrow. A line without
// brackets empties both, so values from the line before do not linger.
TEST(LocalidadesTest, LineasDeLaListaYCodigosPostales) {
    QString nombre, locator;
    LeeLineaLista(QStringLiteral("MADRID (28079) ===>IN80DK"), nombre, locator);
    EXPECT_EQ(nombre, "MADRID");
    EXPECT_EQ(locator, "IN80DK");
    LeeLineaLista(QStringLiteral("SIN PARENTESIS"), nombre, locator);
    EXPECT_EQ(nombre, "");
    EXPECT_EQ(locator, "");
    struct Caso {
        const char* antes;
        const char* poblacion;
        const char* postal;
    };
    // The postal code is split off only when a name follows it: "28001" alone stays as the town.
    // Without a code the old "x" is cleared, and town and province lose their outer blanks.
    for (const Caso& c : {Caso{" 28001 MADRID ", "MADRID", "28001"}, Caso{"MADRID", "MADRID", ""},
                          Caso{"28001", "28001", ""}}) {
        QString poblacion = QString::fromLatin1(c.antes), provincia = QStringLiteral(" MADRID "),
                postal = "x";
        SeparaCodigoPostalPoblacion(poblacion, provincia, postal);
        EXPECT_EQ(poblacion, QString::fromLatin1(c.poblacion));
        EXPECT_EQ(postal, QString::fromLatin1(c.postal));
        EXPECT_EQ(provincia, "MADRID");
    }
}

}  // namespace
