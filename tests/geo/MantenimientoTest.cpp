/*
 * Drives the list window with keystrokes against a copy of the municipality database, then reads
 * the tables back through separate connections to see what was really written. The fixture makes
 * the copy, adds rows and points the application's database path at it before a window opens, and
 * the path is global, so it is taken back after each test. Mode and province go into the window
 * through the shared EntregaLista structure, and the chosen entry comes back by the same way.
 * Message boxes are answered by a BoxScript, whose answers must be queued before the key that
 * brings up the box. The window's state is compared as a short text that packs buttons, list and
 * boxes together.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "MunicipiosPrueba.h"
#include "comun/Cifrado.h"
#include "geo/FListMun.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

// gtest finds PrintTo by argument-dependent lookup, so the overloads have to live in the namespace
// of QString itself, which these macros open when Qt was built with one. Without them a failed
// comparison would not show the text in a readable form.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Elements are joined by a comma and a space, so the decimal commas inside a row, as in
// GETAFE|28065|28|40,3|-3,7, can still be told from the separators.
inline void PrintTo(const QList<QString>& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
QT_END_NAMESPACE

using namespace bv;
using namespace bv::geo;

namespace {

// Compared character by character, spacing included. It stands apart because a case table below
// refers to it by a null message.
const QString kMensajeNombrePoblacion = QStringLiteral(
    "Ya hay una POBLACIÓN (que no es Municipio) con el mismo nombre en esta provincia.- Si quiere asignar un "
    "Codigo DME a esa población debe abrir la carpeta de Poblaciones y borrar previamente la población.");

// The list window on a copy of the shipped database with the common rows.
class MantenimientoTest : public ::testing::Test {
protected:
    // The order matters: the file must exist and hold the extra rows before its path is published.
    // If the copy fails, the ASSERT leaves SetUp and gtest skips the test body, though TearDown
    // still runs.
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("Municip.mdb"));
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(ruta)) << "falta la plantilla Municip.mdb";
        {
            // The block closes and destroys this connection before the path is set, so a window
            // never starts beside it.
            auto base = db::Database::open(ruta);
            test::AnadeFilasComunes(*base);
            base->close();
        }
        EstableceRutaBaseMunicipios(ruta);
    }
    // The path outlives the fixture object, so it is cleared here and the next test cannot inherit
    // one that points into this test's folder.
    void TearDown() override { EstableceRutaBaseMunicipios({}); }

    // One statement on the file, from a connection of its own.
    void Ejecuta(const QString& sql, const QVariantList& valores = {}) {
        // Closed before returning, so the window's own writes never meet a connection still held
        // by the test.
        auto base = db::Database::open(ruta);
        base->execute(sql, valores);
        base->close();
    }

    std::unique_ptr<FListMun> Abre(bool municipios, const QString& provincia) {
        // Emptying the shared structure first drops the mode, province and chosen text left by an
        // earlier window. The new values must be in place before the window is constructed and
        // loads its list.
        EntregaLista() = {};
        EntregaLista().ListaDeMunicipios = municipios;
        EntregaLista().ProvinciaLista = provincia;
        auto lista = std::make_unique<FListMun>();
        // The spy has to be connected before show(), and wait() counts just the emissions that
        // arrive while it runs. The load is therefore expected to finish from the event loop, not
        // inside show().
        QSignalSpy cargada(lista.get(), &FListMun::listaCargada);
        lista->show();
        lista->activateWindow();
        // EXPECT and not ASSERT, because gtest's fatal assertions work only in functions that
        // return void. After a timeout the window is still returned and the test goes on with the
        // failure recorded.
        EXPECT_TRUE(cargada.wait(5000));
        // QApplication::focusWidget() gives null unless a window of the application is active, and
        // the tests compare the focus constantly.
        EXPECT_TRUE(QTest::qWaitForWindowActive(lista.get()));
        return lista;
    }

    // Every row of a table as "NAME|CODE|PROV|LAT|LON", plain, in the table's order.
    QStringList Filas(const QString& tabla) {
        auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        QStringList filas;
        {
            // Rowid order puts a newly inserted row at the end, which the tests rely on when they
            // look at last(). An updated row keeps its place. The table name is pasted in because
            // SQL cannot bind it as a parameter.
            auto r = base->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla),
                                         db::RecordsetType::Snapshot);
            for (; !r->eof(); r->moveNext()) {
                QString nombre, codigo;
                // Name and code are stored encoded and decoded here by column position, so the
                // table's column order is part of what is tested. The decoders take the
                // destination first.
                comun::DecodificaTextoMunicipios(nombre, r->text(0));
                // A plain town has no code, and its empty column skips the decoder. Such a row
                // reads POZUELO||28|40,43|-3,81, with nothing between the first two bars.
                if (!r->text(1).isEmpty()) comun::DecodificaCodigoMunicipio(codigo, r->text(1));
                filas << QStringList{nombre, codigo, r->text(2), r->text(3), r->text(4)}.join(
                    QLatin1Char('|'));
            }
        }
        base->close();
        return filas;
    }
    QStringList Municipios() { return Filas(QStringLiteral("Municipios")); }
    QStringList Poblaciones() { return Filas(QStringLiteral("Poblaciones")); }

    // gtest builds a new fixture object for each test, so every test gets its own folder and may
    // change or delete the database freely.
    test::TempFolder carpeta;
    QString ruta;
};

QStringList Lineas(const FListMun& l) {
    // Entries come in display order as the operator sees them, for example ALCALA DE HENARES
    // (28005) ===>IN80HL. An entry without a position ends at the arrow.
    QStringList lineas;
    for (int i = 0; i < l.ListMun->count(); ++i) lineas << l.ListMun->item(i)->text();
    return lineas;
}

void HazActual(FListMun& l, const QString& inicio) {
    // With several matches the first in list order wins. A save or delete leaves no entry current,
    // so the tests call this again before the next F3 or F4. The ASSERT leaves just this helper:
    // the caller carries on with whatever entry was current.
    const QList<QListWidgetItem*> items = l.ListMun->findItems(inicio, Qt::MatchStartsWith);
    ASSERT_FALSE(items.isEmpty()) << inicio.toStdString();
    l.ListMun->setCurrentItem(items.first());
}

void Rellena(FListMun& l, const QString& nombre, const QString& codigo, const QString& latitud,
             const QString& longitud) {
    // setText goes around the key handling that capitals and digits pass through when typed. That
    // is how the tests get values such as "x" or "madrid" into the boxes and reach the checks made
    // on saving.
    l.NombreMunicipio->setText(nombre);
    l.CodigoDme->setText(codigo);
    l.Latitud->setText(latitud);
    l.Longitud->setText(longitud);
}

// The controls that the list, edit and busy states set, as one text.
QString Estado(const FListMun& l) {
    // Seven digits for the buttons, in the order of the list below, then the list, then one letter
    // for each box and the label. So "0000011 -v.vv." means that only Grabar and CancelarGrabar
    // are enabled, the list is disabled, and the code box and Label3 are hidden. isVisible() also
    // needs every parent to be visible, so a closed window gives five dots.
    QString e;
    for (const QPushButton* b :
         {l.Aceptar, l.Cancelar, l.Nuevo, l.Modifica, l.Borra, l.Grabar, l.CancelarGrabar})
        e += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    e += l.ListMun->isEnabled() ? QStringLiteral(" lista") : QStringLiteral(" -");
    // The casts give the braced list one element type; with line edits and a label mixed, the
    // range-for could not deduce it.
    for (const QWidget* w : {static_cast<const QWidget*>(l.NombreMunicipio),
                             static_cast<const QWidget*>(l.CodigoDme), static_cast<const QWidget*>(l.Latitud),
                             static_cast<const QWidget*>(l.Longitud), static_cast<const QWidget*>(l.Label3)})
        e += w->isVisible() ? QLatin1Char('v') : QLatin1Char('.');
    return e;
}

// Without a current entry only Modifica and Borra are off. Aceptar stays enabled, also when the
// list is empty.
const QString kListaSinActual = QStringLiteral("1110000 lista.....");
const QString kListaConActual = QStringLiteral("1111100 lista.....");
// While editing, saving and cancelling are the only buttons left and the list cannot change its
// current entry.
const QString kEdicionMunicipio = QStringLiteral("0000011 -vvvvv");
const QString kEdicionPoblacion = QStringLiteral("0000011 -v.vv.");
// The state while a write is under way: no button, no list and no box, so the operator cannot
// start a second action.
const QString kOcupado = QStringLiteral("0000000 -.....");

// The checks run as name, latitude, longitude and code as numbers, form of the code, its province,
// latitude range, longitude range. Nearly every case carries further errors in later fields, so
// the single box that appears shows which check comes first.
TEST_F(MantenimientoTest, LasComprobacionesVanEnOrdenYNoGrabanNada) {
    struct Caso {
        const char* nombre;
        const char* codigo;
        const char* latitud;
        const char* longitud;
        const char* mensaje;
        const char* titulo;
        const char* foco;
    };
    // 2806 and 280650 fail for having four and six digits. 08065 has five but begins with 08 where
    // MADRID needs 28. With 90,5 and 190 both coordinates are out of range, and the latitude is
    // the one reported.
    const Caso casos[] = {
        {"", "x", "x", "x", "El Nombre de la Población no se puede dejar en blanco", "Error en dato numérico",
         "NombreMunicipio"},
        {"  ", "28001", "40", "-3", "El Nombre de la Población no se puede dejar en blanco",
         "Error en dato numérico", "NombreMunicipio"},
        {"GETAFE", "x", "", "x", "Estos datos tienen que ser numéricos", "Error en dato numérico", "Latitud"},
        {"GETAFE", "x", "-", "x", "Estos datos tienen que ser numéricos", "Error en dato numérico",
         "Latitud"},
        {"GETAFE", "x", "40,3", "-", "Estos datos tienen que ser numéricos", "Error en dato numérico",
         "Longitud"},
        {"GETAFE", "-", "40,3", "-3,7", "Estos datos tienen que ser numéricos", "Error en dato numérico",
         "CodigoDme"},
        {"GETAFE", "2806", "95", "-3,7", "El código DME no es correcto", "Error en DME", "CodigoDme"},
        {"GETAFE", "280650", "95", "-3,7", "El código DME no es correcto", "Error en DME", "CodigoDme"},
        {"GETAFE", "08065", "95", "-3,7", "El código DME no se corresponde con la Provincia", "Error en DME",
         "CodigoDme"},
        {"GETAFE", "28065", "90,5", "190", "La Latitud tiene que estar comprendida entre -90 y 90 grados",
         "Error en Latitud", "Latitud"},
        {"GETAFE", "28065", "-90,5", "0", "La Latitud tiene que estar comprendida entre -90 y 90 grados",
         "Error en Latitud", "Latitud"},
        {"GETAFE", "28065", "-90", "180,01",
         "La Longitud tiene que estar comprendida entre -180 y 180 grados", "Error en Longitud", "Longitud"},
    };
    // Read before the window opens, so the comparison after the loop covers everything the window
    // did.
    const QStringList municipiosAntes = Municipios(), poblacionesAntes = Poblaciones();
    auto l = Abre(true, QStringLiteral("MADRID"));
    QTest::keyClick(l.get(), Qt::Key_F1);
    ASSERT_EQ(Estado(*l), kEdicionMunicipio);
    for (const Caso& c : casos) {
        Rellena(*l, QString::fromUtf8(c.nombre), QString::fromUtf8(c.codigo), QString::fromUtf8(c.latitud),
                QString::fromUtf8(c.longitud));
        // A new script for each case keeps the count of boxes at one. The size is asserted before
        // boxes()[0] is read.
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        QTest::keyClick(l->Grabar, Qt::Key_F12);
        ASSERT_EQ(guion.boxes().size(), 1) << c.mensaje;
        EXPECT_EQ(guion.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(guion.boxes()[0].title, QString::fromUtf8(c.titulo)) << c.mensaje;
        EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(guion.boxes()[0].buttons, ui::Buttons::Ok);
        // Stops the test before the next line would follow a null pointer if no widget has the
        // focus.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.foco)) << c.mensaje;
        // A refusal leaves the edit open, which is why the next case can fill the boxes without
        // pressing F1 again.
        EXPECT_EQ(Estado(*l), kEdicionMunicipio) << c.mensaje;
    }
    EXPECT_EQ(Municipios(), municipiosAntes);
    EXPECT_EQ(Poblaciones(), poblacionesAntes);

    // The limits themselves pass; the coordinates are written as typed.
    Rellena(*l, QStringLiteral("GETAFE"), QStringLiteral("28065"), QStringLiteral("-90"),
            QStringLiteral("180"));
    ui::BoxScript guion;
    QTest::keyClick(l->Grabar, Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    EXPECT_EQ(Estado(*l), kListaSinActual);
    EXPECT_EQ(l->ListMun->currentItem(), nullptr);
    // The first 19 characters end with the arrow. The locator after it is left out of the
    // comparison, since this position is just a limit value.
    EXPECT_EQ(Lineas(*l).filter("GETAFE").join("").left(19), "GETAFE (28065) ===>");
    // A new municipality is written twice, with the same content in both tables. The third field
    // is the province number, 28 for MADRID.
    EXPECT_EQ(Municipios().last(), "GETAFE|28065|28|-90|180");
    EXPECT_EQ(Poblaciones().last(), "GETAFE|28065|28|-90|180");
}

// Follows a code with a leading zero from the keyboard to the row, the list entry and the value
// handed back. Treated as a number anywhere on the way, 01059 would become 1059.
TEST_F(MantenimientoTest, UnaProvinciaVaciaRecibeSuPrimerMunicipioConCeroDelante) {
    auto l = Abre(true, QStringLiteral("ALAVA"));
    EXPECT_TRUE(Lineas(*l).isEmpty());
    EXPECT_EQ(Estado(*l), kListaSinActual);  // Nuevo once the province is known
    QTest::keyClick(l->EdicionListMun, Qt::Key_F1);
    EXPECT_EQ(Estado(*l), kEdicionMunicipio);
    EXPECT_EQ(QApplication::focusWidget(), l->NombreMunicipio);
    // The keys as the operator types them: capitals, only digits in the code,
    // digits, "-" and "," in the coordinates; Enter walks the boxes.
    QTest::keyClicks(l->NombreMunicipio, QStringLiteral("vitoria-gasteiz "));
    QTest::keyClick(l->NombreMunicipio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), l->CodigoDme);
    // The letter, the space and the hyphen are dropped as they are typed, which leaves 01059.
    QTest::keyClicks(l->CodigoDme, QStringLiteral("01a 05-9"));
    QTest::keyClick(l->CodigoDme, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), l->Latitud);
    // The point is refused, so the box holds 42,84, and Backspace then leaves 42,8.
    QTest::keyClicks(l->Latitud, QStringLiteral("42,8.4"));
    QTest::keyClick(l->Latitud, Qt::Key_Backspace);
    QTest::keyClick(l->Latitud, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), l->Longitud);
    QTest::keyClicks(l->Longitud, QStringLiteral("-2,67e"));
    QTest::keyClick(l->Longitud, Qt::Key_Return);
    // Enter in the last box goes round to the first one.
    EXPECT_EQ(QApplication::focusWidget(), l->NombreMunicipio);
    EXPECT_EQ(l->NombreMunicipio->text(), "VITORIA-GASTEIZ");  // trimmed on leaving
    EXPECT_EQ(l->CodigoDme->text(), "01059");
    EXPECT_EQ(l->Latitud->text(), "42,8");
    EXPECT_EQ(l->Longitud->text(), "-2,67");
    ui::BoxScript guion;
    QTest::keyClick(l->NombreMunicipio, Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    // The end of the entry is the Maidenhead locator of 42,8 and -2,67. Longitude plus 180 is
    // 177,33, giving I, 8 and P; latitude plus 90 is 132,8, giving N, 2 and T. Interleaved, that
    // is IN82PT.
    EXPECT_EQ(Lineas(*l).join("|").toStdString(), "VITORIA-GASTEIZ (01059) ===>IN82PT");
    EXPECT_EQ(Municipios().last(), "VITORIA-GASTEIZ|01059|01|42,8|-2,67");
    EXPECT_EQ(Poblaciones().last(), "VITORIA-GASTEIZ|01059|01|42,8|-2,67");
    // Chosen at once, its code comes back with the leading zero.
    HazActual(*l, QStringLiteral("VITORIA"));
    EXPECT_EQ(Estado(*l), kListaConActual);
    // In the list state F12 accepts the current entry: the window closes and leaves the text and
    // the code in the shared structure.
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(EntregaLista().TextoElegidoLista.toStdString(), "VITORIA-GASTEIZ (01059) ===>IN82PT");
    EXPECT_EQ(EntregaLista().CodigoElegidoLista, "01059");
}

// Goes through the three refusals of a new municipality: its name belongs to a plain town, to
// another municipality, or its code is taken. MADRID also has a row among the towns, yet it gets
// the municipality message, so the town message is kept for rows that are no municipality.
TEST_F(MantenimientoTest, LosDuplicadosDeMunicipiosVuelvenALaEdicionConElTexto) {
    struct Caso {
        const char* nombre;
        const char* codigo;
        const char* mensaje;  // nullptr: the town-name message
        const char* titulo;
    };
    const Caso casos[] = {
        {"EL SOTO", "28999", nullptr, "Error en nombre de Municipio"},
        {"madrid", "28999", "Ya hay un MUNICIPIO con el mismo nombre en esta provincia",
         "Error en nombre de Municipio"},
        {"GETAFE", "28079", "Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia",
         "Error en Codigo DME"},
    };
    const QStringList municipiosAntes = Municipios(), poblacionesAntes = Poblaciones();
    auto l = Abre(true, QStringLiteral("MADRID"));
    QTest::keyClick(l.get(), Qt::Key_F1);
    for (const Caso& c : casos) {
        Rellena(*l, QString::fromUtf8(c.nombre), QString::fromUtf8(c.codigo), QStringLiteral("40,3"),
                QStringLiteral("-3,7"));
        // The focus starts on another box, so finding it on the name afterwards proves that the
        // window moved it. It goes to the name even when the code is the duplicate.
        l->Latitud->setFocus();
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok);
        QTest::keyClick(l->Latitud, Qt::Key_F12);
        ASSERT_EQ(guion.boxes().size(), 1) << c.titulo;
        EXPECT_EQ(guion.boxes()[0].text, c.mensaje ? QString::fromUtf8(c.mensaje) : kMensajeNombrePoblacion);
        EXPECT_EQ(guion.boxes()[0].title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(Estado(*l), kEdicionMunicipio);
        EXPECT_EQ(QApplication::focusWidget(), l->NombreMunicipio);
        EXPECT_EQ(l->NombreMunicipio->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(l->CodigoDme->text(), QString::fromUtf8(c.codigo));
    }
    // A name or code of another province is no duplicate here.
    Rellena(*l, QStringLiteral("SEVILLA"), QStringLiteral("28091"), QStringLiteral("40,3"),
            QStringLiteral("-3,7"));
    ui::BoxScript guion;
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    // Comparing whole tables shows that exactly one row was added at the end of each and that the
    // refused attempts left nothing behind.
    EXPECT_EQ(Municipios(), municipiosAntes + QStringList{"SEVILLA|28091|28|40,3|-3,7"});
    EXPECT_EQ(Poblaciones(), poblacionesAntes + QStringList{"SEVILLA|28091|28|40,3|-3,7"});
}

// Covers the change of a code, then of a name, then both kinds of collision with another
// municipality. The two tables must move together at each step.
TEST_F(MantenimientoTest, CambiarUnMunicipioCambiaSusDosFilas) {
    auto l = Abre(true, QStringLiteral("MADRID"));
    HazActual(*l, QStringLiteral("ALCALA"));
    QTest::keyClick(l.get(), Qt::Key_F3);
    EXPECT_EQ(Estado(*l), kEdicionMunicipio);
    EXPECT_EQ(l->NombreMunicipio->text(), "ALCALA DE HENARES");
    EXPECT_EQ(l->CodigoDme->text(), "28005");
    EXPECT_EQ(l->Latitud->text(), "40.4819");  // as stored; the point still reads as a number
    // The name and code from before the edit are held apart from the boxes, which the operator
    // types over.
    EXPECT_EQ(l->NombreAnterior, "ALCALA DE HENARES");
    EXPECT_EQ(l->CodigoAnterior, "28005");
    // Only the code: the name check passes on its own name.
    l->CodigoDme->setText(QStringLiteral("28006"));
    ui::BoxScript guion;
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    EXPECT_TRUE(Municipios().contains("ALCALA DE HENARES|28006|28|40.4819|-3.3636"));
    EXPECT_TRUE(Poblaciones().contains("ALCALA DE HENARES|28006|28|40.4819|-3.3636"));
    // Then the name: its own town row moves with it, other towns stay.
    HazActual(*l, QStringLiteral("ALCALA"));
    QTest::keyClick(l.get(), Qt::Key_F3);
    l->NombreMunicipio->setText(QStringLiteral("ALCALA"));
    l->Latitud->setText(QStringLiteral("40,48"));
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    // The old name ALCALA DE HENARES would pass this filter too, so a single match means that the
    // row was renamed and not added beside the old one.
    EXPECT_EQ(Municipios().filter("ALCALA"), QStringList{"ALCALA|28006|28|40,48|-3.3636"});
    EXPECT_EQ(Poblaciones().filter("ALCALA"), QStringList{"ALCALA|28006|28|40,48|-3.3636"});
    EXPECT_EQ(Poblaciones().size(), 9);
    // The name of another municipality, or a code that is another's, is refused.
    HazActual(*l, QStringLiteral("ALCALA"));
    QTest::keyClick(l.get(), Qt::Key_F3);
    // The edit stays open after the first refusal, so the second attempt follows without F3. It
    // goes back to its own name and takes 28092, the code of MOSTOLES.
    l->NombreMunicipio->setText(QStringLiteral("MADRID"));
    guion.answer(ui::Answer::Ok);
    QTest::keyClick(l.get(), Qt::Key_F12);
    l->NombreMunicipio->setText(QStringLiteral("ALCALA"));
    l->CodigoDme->setText(QStringLiteral("28092"));
    guion.answer(ui::Answer::Ok);
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_EQ(guion.texts(), (QStringList{"Ya hay un MUNICIPIO con el mismo nombre en esta provincia",
                                          "Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia"}));
    // An entry without a position puts "-" in both boxes, which is no number.
    QTest::keyClick(l.get(), Qt::Key_Escape);
    EXPECT_EQ(Estado(*l), kListaConActual);  // ALCALA still current
    HazActual(*l, QStringLiteral("MOSTOLES"));
    QTest::keyClick(l.get(), Qt::Key_F3);
    EXPECT_EQ(l->Latitud->text(), "-");
    EXPECT_EQ(l->Longitud->text(), "-");
    guion.answer(ui::Answer::Ok);
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_EQ(guion.texts().last(), "Estos datos tienen que ser numéricos");
    EXPECT_EQ(QApplication::focusWidget(), l->Latitud);
}

// Changing a municipality must also create its town row when none exists to be updated.
TEST_F(MantenimientoTest, UnMunicipioSinSuFilaDePoblacionLaRecuperaAlCambiar) {
    QString clave, nombre = QStringLiteral("MOSTOLES");
    // The names in the table are encoded, so the WHERE needs the encoded form. This function takes
    // its source first and the destination second, the reverse of the decoders used above.
    comun::CodificaTextoMunicipios(nombre, clave);
    Ejecuta(QStringLiteral("DELETE FROM Poblaciones WHERE Poblacion = ? AND Prov = '28'"), {clave});
    auto l = Abre(true, QStringLiteral("MADRID"));
    HazActual(*l, QStringLiteral("MOSTOLES"));
    QTest::keyClick(l.get(), Qt::Key_F3);
    // MOSTOLES has no position and its boxes open with "-", which the number check refuses, so
    // both coordinates are filled in before saving.
    l->Latitud->setText(QStringLiteral("40,32"));
    l->Longitud->setText(QStringLiteral("-3,86"));
    ui::BoxScript guion;
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    EXPECT_TRUE(Municipios().contains("MOSTOLES|28092|28|40,32|-3,86"));
    // The filter spans the end of the name and the start of the code, so a town of the same name
    // with another code or none would not count.
    EXPECT_EQ(Poblaciones().filter("MOSTOLES|28"), QStringList{"MOSTOLES|28092|28|40,32|-3,86"});
}

// A refused question must change nothing; a confirmed one removes the row from both tables and the
// entry from the list. One round uses F4 and the other the button, and both lead to the same
// delete.
TEST_F(MantenimientoTest, BorrarPreguntaYQuitaLasDosFilasDelMunicipio) {
    auto l = Abre(true, QStringLiteral("MADRID"));
    HazActual(*l, QStringLiteral("MADRID"));
    {
        // The inner block ends this script before the next one is created, so each sees just its
        // own boxes.
        ui::BoxScript guion;
        guion.answer(ui::Answer::No);
        QTest::keyClick(l.get(), Qt::Key_F4);
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].text, "De verdad quiere BORRAR este MUNICIPIO");
        EXPECT_EQ(guion.boxes()[0].title, "VERIFICAR BORRADO DE MUNICIPIO");
        EXPECT_EQ(guion.boxes()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(guion.boxes()[0].defaultAnswer, ui::Answer::No);
    }
    // The bar after the name ties the match to the end of the name field, so a longer name such as
    // MADRID CAPITAL would not match.
    EXPECT_EQ(Municipios().filter("MADRID|").size(), 1);
    EXPECT_EQ(Estado(*l), kListaConActual);
    ui::BoxScript guion;
    guion.answer(ui::Answer::Yes);
    l->Borra->click();
    EXPECT_TRUE(Municipios().filter("MADRID|").isEmpty());
    EXPECT_TRUE(Poblaciones().filter("MADRID|").isEmpty());
    EXPECT_EQ(Municipios().size(), 6);
    EXPECT_EQ(Poblaciones().size(), 8);  // ARAVACA and EL SOTO stay
    EXPECT_EQ(Lineas(*l), (QStringList{"ALCALA DE HENARES (28005) ===>IN80HL", "MOSTOLES (28092) ===>"}));
    EXPECT_EQ(Estado(*l), kListaSinActual);
}

// Town mode shows the municipalities' own rows but lets them be neither changed nor deleted, and
// leaves the Municipios table as it was. The outer block closes that window before the last part
// opens one in municipality mode.
TEST_F(MantenimientoTest, ElModoPoblacionesSoloTocaPueblosSinCodigo) {
    const QStringList municipiosAntes = Municipios();
    {
        auto l = Abre(false, QStringLiteral("MADRID"));
        // A municipality's own row cannot be changed here, a plain town can.
        HazActual(*l, QStringLiteral("MADRID"));
        EXPECT_EQ(Estado(*l), kListaSinActual);
        QTest::keyClick(l.get(), Qt::Key_F1);
        EXPECT_EQ(Estado(*l), kEdicionPoblacion);
        QTest::keyClick(l.get(), Qt::Key_Escape);
        EXPECT_EQ(Estado(*l), kListaSinActual);
        HazActual(*l, QStringLiteral("ARAVACA"));
        EXPECT_EQ(Estado(*l), kListaConActual);
        // Duplicates among every town row, the municipalities' own ones too.
        QTest::keyClick(l.get(), Qt::Key_F1);
        // A new entry starts with an empty name although ARAVACA is current.
        EXPECT_EQ(l->NombreMunicipio->text(), "");
        ui::BoxScript guion;
        for (const char* nombre : {"ARAVACA", "MOSTOLES"}) {
            Rellena(*l, QString::fromLatin1(nombre), {}, QStringLiteral("40"), QStringLiteral("-3"));
            guion.answer(ui::Answer::Ok);
            QTest::keyClick(l.get(), Qt::Key_F12);
        }
        EXPECT_EQ(guion.texts(),
                  QStringList(2, "Ya hay una población con el mismo nombre en esta provincia"));
        EXPECT_EQ(guion.boxes()[0].title, "Error en nombre de poblacion");
        // Enter skips the code box, which town mode never shows.
        l->NombreMunicipio->setFocus();
        QTest::keyClick(l->NombreMunicipio, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), l->Latitud);
        Rellena(*l, QStringLiteral("POZUELO"), {}, QStringLiteral("40,43"), QStringLiteral("-3,81"));
        QTest::keyClick(l.get(), Qt::Key_F12);
        // The count stays at the two earlier refusals, which shows that this save raised no box.
        EXPECT_EQ(guion.boxes().size(), 2);
        EXPECT_EQ(Poblaciones().last(), "POZUELO||28|40,43|-3,81");
        // Saved under its own name, the duplicate check is skipped; another town's name is refused.
        HazActual(*l, QStringLiteral("POZUELO"));
        QTest::keyClick(l.get(), Qt::Key_F3);
        // The hidden code box holds "-" for a town without a code. The row read back below still
        // has an empty code, so the dash never reaches the table.
        EXPECT_EQ(l->CodigoDme->text(), "-");
        l->Latitud->setText(QStringLiteral("40,44"));
        QTest::keyClick(l.get(), Qt::Key_F12);
        EXPECT_EQ(guion.boxes().size(), 2);
        EXPECT_EQ(Poblaciones().last(), "POZUELO||28|40,44|-3,81");
        HazActual(*l, QStringLiteral("POZUELO"));
        QTest::keyClick(l.get(), Qt::Key_F3);
        l->NombreMunicipio->setText(QStringLiteral("EL SOTO"));
        guion.answer(ui::Answer::Ok);
        QTest::keyClick(l.get(), Qt::Key_F12);
        // Changing a town words this refusal differently from adding one: POBLACIÓN in capitals
        // here, and a capital in the title. The texts are compared exactly, so they must not be
        // merged.
        EXPECT_EQ(guion.texts().last(), "Ya hay una POBLACIÓN con el mismo nombre en esta provincia");
        EXPECT_EQ(guion.boxes().last().title, "Error en nombre de Poblacion");
        l->NombreMunicipio->setText(QStringLiteral("POZUELO DE ALARCON"));
        QTest::keyClick(l.get(), Qt::Key_F12);
        EXPECT_EQ(Poblaciones().last(), "POZUELO DE ALARCON||28|40,44|-3,81");
        // Deleting EL SOTO in town mode touches no municipality.
        HazActual(*l, QStringLiteral("EL SOTO"));
        guion.answer(ui::Answer::Yes);
        QTest::keyClick(l.get(), Qt::Key_F4);
        EXPECT_EQ(guion.boxes().last().text, "De verdad quiere BORRAR esta POBLACIÓN");
        EXPECT_EQ(guion.boxes().last().title, "VERIFICAR BORRADO DE POBLACIÓN");
        EXPECT_TRUE(Poblaciones().filter("EL SOTO").isEmpty());
        EXPECT_EQ(guion.unexpected(), 0);
    }
    EXPECT_EQ(Municipios(), municipiosAntes);
    // Now EL SOTO can be a municipality.
    auto l = Abre(true, QStringLiteral("MADRID"));
    QTest::keyClick(l.get(), Qt::Key_F1);
    Rellena(*l, QStringLiteral("EL SOTO"), QStringLiteral("28150"), QStringLiteral("40"),
            QStringLiteral("-3"));
    ui::BoxScript guion;
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_TRUE(guion.boxes().isEmpty());
    EXPECT_TRUE(Lineas(*l).contains("EL SOTO (28150) ===>IN80MA"));
}

TEST_F(MantenimientoTest, EscYF12EnCadaEstado) {
    auto l = Abre(true, QStringLiteral("MADRID"));
    // Edit state: F12 saves, Esc leaves the edit; the boxes keep their text, hidden.
    QTest::keyClick(l.get(), Qt::Key_F1);
    l->NombreMunicipio->setText(QStringLiteral("GETAFE"));
    QTest::keyClick(l->NombreMunicipio, Qt::Key_Escape);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(Estado(*l), kListaSinActual);
    EXPECT_EQ(l->NombreMunicipio->text(), "GETAFE");
    // F1, F3, F4 with their button unavailable, or with a modifier, do nothing.
    for (auto tecla : {Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(l.get(), tecla);
    QTest::keyClick(l.get(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(Estado(*l), kListaSinActual);
    // Busy state (the box of a failed write shows in it): neither key acts.
    QFile::remove(ruta);
    QTest::keyClick(l.get(), Qt::Key_F1);
    Rellena(*l, QStringLiteral("GETAFE"), QStringLiteral("28065"), QStringLiteral("40,3"),
            QStringLiteral("-3,7"));
    ui::BoxScript guion;
    QString durante;
    // Runs while the failure box is open. The state is taken before and after the three keys, so a
    // key that acted would show as a difference between the two halves.
    guion.onBox([&](const ui::RecordedBox&) {
        durante = Estado(*l);
        QTest::keyClick(l.get(), Qt::Key_Escape);
        QTest::keyClick(l.get(), Qt::Key_F12);
        QTest::keyClick(l.get(), Qt::Key_F1);
        durante += QStringLiteral(" / ") + Estado(*l);
    });
    guion.answer(ui::Answer::Ok);
    // The key press returns only after the box has been answered, so the recorded text is complete
    // on the next line.
    QTest::keyClick(l.get(), Qt::Key_F12);
    EXPECT_EQ(durante, kOcupado + QStringLiteral(" / ") + kOcupado);
    ASSERT_EQ(guion.boxes().size(), 1);
    // Just the start and the end are fixed; the words between them are left out of the comparison.
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido grabar en la base de municipios"))
        << guion.boxes()[0].text.toStdString();
    EXPECT_TRUE(guion.boxes()[0].text.endsWith("No se ha grabado nada."))
        << guion.boxes()[0].text.toStdString();
    EXPECT_EQ(Estado(*l), kEdicionMunicipio);
    EXPECT_EQ(l->CodigoDme->text(), "28065");
    EXPECT_FALSE(QFile::exists(ruta));  // nothing created in its place
    // List state: Esc is Cancelar and closes the window, handing back nothing.
    QTest::keyClick(l.get(), Qt::Key_Escape);
    EXPECT_EQ(Estado(*l), kListaSinActual);
    QTest::keyClick(l.get(), Qt::Key_Escape);
    EXPECT_FALSE(l->isVisible());
    EXPECT_TRUE(EntregaLista().TextoElegidoLista.isEmpty());
}

TEST_F(MantenimientoTest, UnaSegundaEscrituraQueFallaNoDejaNadaAMedias) {
    // The engine refuses the town row (the second write of a municipality's
    // save), then the commit itself.
    const QStringList municipiosAntes = Municipios(), poblacionesAntes = Poblaciones();
    auto l = Abre(true, QStringLiteral("MADRID"));
    // RAISE(ABORT) undoes only the statement that fired the trigger. The row already inserted into
    // Municipios stays in the open transaction until that is rolled back, so finding the table
    // unchanged proves the rollback.
    Ejecuta(
        QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON Poblaciones BEGIN SELECT RAISE(ABORT, 'fila "
                       "rechazada'); END"));
    QTest::keyClick(l.get(), Qt::Key_F1);
    Rellena(*l, QStringLiteral("GETAFE"), QStringLiteral("28065"), QStringLiteral("40,3"),
            QStringLiteral("-3,7"));
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    QTest::keyClick(l.get(), Qt::Key_F12);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_TRUE(guion.boxes()[0].text.contains("fila rechazada")) << guion.boxes()[0].text.toStdString();
    EXPECT_EQ(Municipios(), municipiosAntes);
    EXPECT_EQ(Poblaciones(), poblacionesAntes);
    EXPECT_EQ(Estado(*l), kEdicionMunicipio);
    EXPECT_EQ(l->NombreMunicipio->text(), "GETAFE");
    EXPECT_EQ(QApplication::focusWidget(), l->NombreMunicipio);
    Ejecuta(QStringLiteral("DROP TRIGGER rechaza"));
    // A failing commit: neither of the two changes of a municipality lands.
    QTest::keyClick(l.get(), Qt::Key_Escape);
    HazActual(*l, QStringLiteral("MADRID"));
    QTest::keyClick(l.get(), Qt::Key_F3);
    l->NombreMunicipio->setText(QStringLiteral("MADRID CAPITAL"));
    // Armed right before F12, so that no other commit can use up the failure first.
    db::testing::failNextCommit();
    guion.answer(ui::Answer::Ok);
    QTest::keyClick(l.get(), Qt::Key_F12);
    ASSERT_EQ(guion.boxes().size(), 2);
    EXPECT_TRUE(guion.boxes()[1].text.startsWith("No se ha podido grabar"))
        << guion.boxes()[1].text.toStdString();
    EXPECT_EQ(Municipios(), municipiosAntes);
    EXPECT_EQ(Poblaciones(), poblacionesAntes);
    EXPECT_EQ(l->NombreMunicipio->text(), "MADRID CAPITAL");
    // And a delete whose commit fails keeps both rows.
    QTest::keyClick(l.get(), Qt::Key_Escape);
    HazActual(*l, QStringLiteral("MADRID"));
    db::testing::failNextCommit();
    // Two boxes follow each other: the question takes Yes and the failure message takes Ok. With
    // the two earlier failures that makes four, so the last has index 3.
    guion.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    QTest::keyClick(l.get(), Qt::Key_F4);
    ASSERT_EQ(guion.boxes().size(), 4);
    EXPECT_TRUE(guion.boxes()[3].text.startsWith("No se ha podido borrar"))
        << guion.boxes()[3].text.toStdString();
    EXPECT_EQ(Municipios(), municipiosAntes);
    EXPECT_EQ(Poblaciones(), poblacionesAntes);
    // A failed delete returns to the list with no current entry, whereas a failed save returns to
    // the edit with its text.
    EXPECT_EQ(Estado(*l), kListaSinActual);
}

}  // namespace
