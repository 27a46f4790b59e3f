// The HamCall and CallBook buttons of the nets window's station card, with
// the CD-ROM libraries replaced by the fakes, and with the libraries this
// machine has (none).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "LibroPrueba.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/callbookcd/FakeCallbook.h"
#include "platform/ui/MessageBox.h"
#include "qso/ruedas/FQsos.h"
#include "qso/entrada/VentanaEntrada.h"
#include "stations/CallbookCd.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"

namespace prueba_fuentes_cd {

using namespace bv;
using qso::ColumnaSesion;
using qso::FQsos;

// Single-byte replies as the libraries write them.
QByteArray Bytes(std::initializer_list<std::pair<int, const char*>> campos) {
    // Each field is its code byte followed directly by its text, with no length and no separator:
    // {2, "JUAN"} becomes the byte 0x02 and then JUAN. Only the next code byte, or the end of the
    // reply, closes a text.
    QByteArray b;
    for (const auto& [codigo, texto] : campos) {
        // Codes above 127 keep their bits through the cast, so 184 goes in as the byte 0xB8 even
        // where char is signed.
        b.append(char(codigo));
        b.append(texto);
    }
    return b;
}

// A test calls Discos first if it wants the discs, then Abre, then Indicativo, and only then
// presses the source buttons. Ficha and Indicativo use the open window, so neither works before
// Abre.
class FuentesCd : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp here with registro, banda and ventana still null. The test body does
        // not run but TearDown does, and its resets accept null.
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        // These objects are shared by the whole process, so a state or line number left by an
        // earlier test would otherwise carry over into this one.
        qso::Qso() = {};
        qso::EntradaQso() = {};
        qso::Sesion() = {};
        paises::LimpiaCachePrefijo();
        estaciones::ReiniciaCdRom();
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        banda = libro.libro->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Dynaset);
    }
    void TearDown() override {
        // The window goes first because it was given plain pointers to banda and registro.
        ventana.reset();
        banda.reset();
        registro.reset();
        qso::Sesion() = {};
        callbookcd::setHamCall(nullptr);
        callbookcd::setCallBook(nullptr);
        estaciones::ReiniciaCdRom();
    }

    // Both discs found, answering for EA4ABC.
    void Discos() {
        auto h = std::make_unique<callbookcd::FakeHamCallLibrary>();
        auto c = std::make_unique<callbookcd::FakeCallBookLibrary>();
        // The plain pointers are taken before the move below empties h and c. They own nothing and
        // serve only to set replies and read the recorded look-ups.
        hamCall = h.get();
        callBook = c.get();
        // The texts are in lower case and the name comes in two fields, so the card must show
        // "ana" and "ruiz" as ANA RUIZ.
        hamCall->replies[QByteArrayLiteral("EA4ABC")] = {
            0, Bytes({{184, "ana"}, {185, "ruiz"}, {191, "toledo"}, {192, "toledo"}, {193, "45001"},
                      {202, "in80ab"}})};
        // Here one field holds the whole address, cut at the commas. Its third part, "28001
        // MADRID", must end up as postal code 28001 and town MADRID in separate boxes.
        callBook->replies[QByteArrayLiteral("EA4ABC")] = {
            0, Bytes({{2, "JUAN,CALLE SOL 2,28001 MADRID,MADRID"}, {17, "Spain"}})};
        callbookcd::setHamCall(std::move(h));
        callbookcd::setCallBook(std::move(c));
        // A reference to the shared state, so the assignment below takes effect for the window
        // too. SetUp resets this state, which is why Discos belongs in the test body.
        estaciones::EstadoCdRom& cd = estaciones::CdRom();
        const QString raiz = disco.path() + QLatin1Char('/');
        cd = {true, raiz, true, raiz + QStringLiteral("HAM0/")};
    }

    FQsos& Abre() {
        qso::ContextoRuedas c;
        c.Qso = libro.contexto;
        c.Estaciones = registro.get();
        c.BasePaises = libro.rutaPaises;
        c.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        c.LocatorEstacionBase = QStringLiteral("IN80DO");
        c.NombreLibroPrincipal = QStringLiteral("EA4ZZZ");
        c.TablaBandas = banda.get();
        // The callsign's look-up asks no disc: the card starts as a new one.
        ventana = std::make_unique<FQsos>(std::move(c));
        ventana->show();
        // QApplication::focusWidget() answers for the active window only, so the focus checks need
        // this window active first.
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QApplication::processEvents();
        return *ventana;
    }
    // Types over whatever the current line's callsign box holds and confirms with Return, as an
    // operator would.
    void Indicativo(const QString& indicativo) {
        QLineEdit* linea = ventana->Linea(ColumnaSesion::Indicativo, qso::Sesion().LineaQsoActual);
        linea->setFocus(Qt::OtherFocusReason);
        linea->selectAll();
        QTest::keyClicks(linea, indicativo);
        QTest::keyClick(linea, Qt::Key_Return);
    }
    QStringList Ficha() const {
        QStringList f;
        // Box 7, the country, is left out of the list; the first test checks only that it is not
        // empty.
        for (int i : {0, 1, 2, 3, 4, 6, 8, 12}) f << ventana->TextoEstacion(i);
        return f;
    }
    static bool Marcado(const QPushButton* b) { return b->font().bold(); }

    // Declared first and so destroyed last, since registro and banda are opened on its databases.
    test::LibroPrueba libro;
    test::TempFolder disco;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> banda;
    std::unique_ptr<FQsos> ventana;
    callbookcd::FakeHamCallLibrary* hamCall = nullptr;
    callbookcd::FakeCallBookLibrary* callBook = nullptr;
    // Exists before the window is created, so boxes shown while it opens are recorded as well.
    ui::BoxScript guion;
};

// CallBook is pressed first because it fills the street, which the HamCall reply lacks. The empty
// street after the second click proves that the card was cleared and not merged.
TEST_F(FuentesCd, CallBookYHamCallReemplazanLaFichaYMarcanSuBoton) {
    Discos();
    FQsos& v = Abre();
    Indicativo(QStringLiteral("ea4abc"));
    ASSERT_EQ(qso::Qso().EstadoEntrada, "ALTA");
    ASSERT_EQ(v.TextoEstacion(0), "EA4ABC");
    ASSERT_EQ(v.TextoEstacion(1), "");
    ASSERT_TRUE(v.CallBook->isEnabled());

    QTest::mouseClick(v.CallBook, Qt::LeftButton);
    // Typed as ea4abc, the callsign reaches the disc in upper case, and just once.
    EXPECT_EQ(callBook->lookups, QVector<QByteArray>{QByteArrayLiteral("EA4ABC")});
    EXPECT_TRUE(hamCall->lookups.isEmpty());
    // Name, street, town and postal code split, province; no locator; the country of the callsign.
    EXPECT_EQ(Ficha(), QStringList({"EA4ABC", "JUAN", "", "", "MADRID", "CALLE SOL 2", "MADRID", "28001"}));
    EXPECT_FALSE(v.TextoEstacion(7).isEmpty());
    EXPECT_TRUE(Marcado(v.CallBook));
    EXPECT_FALSE(Marcado(v.HamCall));
    EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));

    // HamCall empties what the other left and writes its own.
    QTest::mouseClick(v.HamCall, Qt::LeftButton);
    EXPECT_EQ(hamCall->lookups, QVector<QByteArray>{QByteArrayLiteral("EA4ABC")});
    EXPECT_EQ(Ficha(), QStringList({"EA4ABC", "ANA RUIZ", "IN80AB", "TOLEDO", "TOLEDO", "", "TOLEDO", "45001"}));
    EXPECT_TRUE(Marcado(v.HamCall));
    EXPECT_FALSE(Marcado(v.CallBook));
    EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::HamCall);
    // Nothing is stored until the QSO is.
    EXPECT_EQ(libro.estaciones->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones WHERE Indicativo = "
                                                      "'EA4ABC'"))
                  .toInt(),
              0);
    EXPECT_EQ(guion.boxes().size(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    // The QSO's save keeps the card as the disc left it.
    v.Aceptar->click();
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    // The three columns are read as one string. The card shows 45001 alone, while the stored
    // column holds 45001-TOLEDO.
    EXPECT_EQ(libro.estaciones
                  ->scalar(QStringLiteral("SELECT Operador || '/' || QraLocator || '/' || Codigo_Postal FROM "
                                          "Estaciones WHERE Indicativo = 'EA4ABC'"))
                  .toString(),
              "ANA RUIZ/IN80AB/45001-TOLEDO");
}

TEST_F(FuentesCd, UnIndicativoQueElDiscoNoConoceDejaLaFichaComoEstaba) {
    Discos();
    FQsos& v = Abre();
    Indicativo(QStringLiteral("EA4NO"));
    const QStringList antes = Ficha();
    QTest::mouseClick(v.HamCall, Qt::LeftButton);
    QTest::mouseClick(v.CallBook, Qt::LeftButton);
    // One look-up on each disc shows that the buttons did ask; without this, a button that did
    // nothing would pass too.
    EXPECT_EQ(hamCall->lookups.size(), 1);
    EXPECT_EQ(callBook->lookups.size(), 1);
    EXPECT_EQ(Ficha(), antes);
    EXPECT_FALSE(Marcado(v.HamCall));
    EXPECT_FALSE(Marcado(v.CallBook));
    EXPECT_EQ(guion.boxes().size(), 0);
}

TEST_F(FuentesCd, SinDiscosLosBotonesNoCambianNadaNiAvisan) {
    FQsos& v = Abre();
    Indicativo(QStringLiteral("EA4ABC"));
    const QStringList antes = Ficha();
    QTest::mouseClick(v.HamCall, Qt::LeftButton);
    QTest::mouseClick(v.CallBook, Qt::LeftButton);
    EXPECT_EQ(Ficha(), antes);
    // With no disc to answer, the card still counts as a new one.
    EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::Nueva);
    EXPECT_EQ(guion.boxes().size(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));
}

TEST_F(FuentesCd, BaseLocalBuscaElIndicativoSinSuParteDePortable) {
    FQsos& v = Abre();
    Indicativo(QStringLiteral("qx1ab/p"));
    ASSERT_EQ(qso::Qso().EstadoEntrada, "ALTA");
    ASSERT_EQ(v.TextoEstacion(1), "");
    // Meanwhile the station reaches the directory under its base callsign.
    libro.estaciones->execute(QStringLiteral(
        "INSERT INTO Estaciones (Indicativo, Operador, Provincia) VALUES ('QX1AB', 'ANA', 'TOLEDO')"));
    // The card holds the portable form while the directory has only QX1AB, so a search for the
    // exact text would find nothing.
    v.PonTextoEstacion(0, QStringLiteral("QX1AB/P"));
    QTest::mouseClick(v.BaseLocal, Qt::LeftButton);
    EXPECT_EQ(v.TextoEstacion(1), "ANA");
    EXPECT_EQ(v.TextoEstacion(8), "TOLEDO");
    EXPECT_EQ(registro->Fuente(), estaciones::FuenteDatos::BaseLocal);
    // The found record is open for editing; the absent callsign further down gives AddNew instead.
    EXPECT_EQ(registro->Tabla().editMode(), db::Recordset::EditMode::Edit);
    EXPECT_TRUE(Marcado(v.BaseLocal));
    // Each station box's leave handling copied the card into the QSO boxes.
    EXPECT_EQ(v.TextoCaja(qso::CajaDeColumna(qso::col::Operador)), "ANA");
    EXPECT_EQ(QApplication::focusWidget(), v.Text1(qso::Qso().CajaActual));

    // An absent callsign: a new pending record, the card as it was, no mark.
    v.PonTextoEstacion(0, QStringLiteral("QX9ZZ"));
    QTest::mouseClick(v.BaseLocal, Qt::LeftButton);
    EXPECT_EQ(v.TextoEstacion(1), "ANA");
    // ANA is still on the card, but it now belongs to a record being added, no longer to the QX1AB
    // one.
    EXPECT_EQ(registro->Tabla().editMode(), db::Recordset::EditMode::AddNew);
    EXPECT_EQ(guion.texts(), QStringList());
}

}  // namespace prueba_fuentes_cd
