// A word clicked in received text: where the caret stands, what the word is,
// and the contest line it goes into, on the station panel of a contest host.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "ConcursoPrueba.h"
#include "platform/modem/FakeModem.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/paneles/PalabraDigital.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"

using namespace bv::radio;
using Caja = LineaConcursoDigital::Caja;

namespace prueba_palabra_digital {

// A contest window with its active line; a mode button pressed in "ALTA"
// writes its default report, as the window's mode handling does.
class Concurso : public bv::test::ConcursoPrueba, public LineaConcursoDigital {
public:
    Concurso() : ConcursoPrueba(QStringLiteral("FLogConcurso1")) {}
    QString EstadoLinea() const override { return EstadoEntradaConcurso; }
    int PosicionLineaActiva() const override { return posicion; }
    int QsosConcurso() const override { return qsos; }
    // Counts the step but leaves posicion alone, so a test can tell one step down from none or
    // several.
    void BajaLinea() override { ++bajadas; }
    // A box that was never written reads as an empty string, and the read adds no entry to the
    // map.
    QString TextoLinea(Caja c) const override { return cajas.value(c); }
    void PonTextoLinea(Caja c, const QString& t) override { cajas[c] = t; }
    // The base handles the press first, then 599 replaces the sent report. A measured report
    // survives a press only if it is written afterwards.
    void PulsaModo(int boton) override {
        ConcursoPrueba::PulsaModo(boton);
        if (EstadoEntradaConcurso == QLatin1String("ALTA")) cajas[Caja::RsEnviado] = QStringLiteral("599");
    }
    // Hands the box to the same function the other contest tests call directly, with this object
    // as the line to fill.
    void PalabraDigital(QTextEdit& caja) override { RxDigitalConcurso(*PanelRadio, caja, *this); }
    ControlesDigitales& c() { return PanelRadio->ModemDigital().Digitales(); }

    int posicion = 1, qsos = 0, bajadas = 0;
    QMap<Caja, QString> cajas;
};

// textCursor() returns a copy, so the moved cursor has to be set back on the box. The plain
// setPosition also drops the selection left by an earlier case.
void Caret(QTextEdit& caja, int posicion) {
    QTextCursor c = caja.textCursor();
    c.setPosition(posicion);
    caja.setTextCursor(c);
}

class PalabraDigitalTest : public ::testing::Test {
protected:
    // The factory must be in place before a test body builds its Concurso, so that a modem made
    // through it is a FakeModem.
    void SetUp() override {
        ReiniciaEnlaceDigital();
        ReiniciaTransmision();
        CargaTablaImdPorSn();
        PanelDigital::PonFabricaModem([](QObject* p) { return new bv::modem::FakeModem(p); });
    }
    // The factory is set on the class, not on one panel, so it would outlive the test; an empty
    // one replaces it.
    void TearDown() override {
        ReiniciaEnlaceDigital();
        PanelDigital::PonFabricaModem({});
    }
};

TEST_F(PalabraDigitalTest, LaPalabraAlrededorDelCaret) {
    QTextEdit caja;
    caja.setPlainText(QStringLiteral("cq de  EA4XYZ\nK9abc 599"));
    // Carets count from 0, and the word is the one that holds the character right of the caret.
    // Caret 10 lies inside "EA4XYZ" (characters 7 to 12); 13, just behind it, meets the line break
    // and gives nothing, and 23 is the end of the text.
    const struct {
        int caret;
        const char* palabra;
    } casos[] = {{0, "CQ"}, {1, "CQ"}, {2, ""}, {6, ""}, {7, "EA4XYZ"}, {10, "EA4XYZ"}, {13, ""},
                 {14, "K9ABC"}, {19, ""}, {20, "599"}, {23, ""}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caret);
        Caret(caja, caso.caret);
        EXPECT_EQ(TomaPalabraRecibida(caja), QString::fromLatin1(caso.palabra));
        // The selection keeps the case of the text while the result is in capitals, and it may be
        // wider than the word. Where no word is expected the selection is not checked.
        if (*caso.palabra) EXPECT_TRUE(caja.textCursor().selectedText().contains(QString::fromLatin1(caso.palabra), Qt::CaseInsensitive));
    }
    EXPECT_EQ(caja.toPlainText(), QStringLiteral("cq de  EA4XYZ\nK9abc 599"));  // only its selection changes
    QTextEdit vacia;
    EXPECT_EQ(TomaPalabraRecibida(vacia), QString());
}

TEST_F(PalabraDigitalTest, ClasesDePalabra) {
    const struct {
        const char* palabra;
        // The classes overlap. A number is digits throughout, so "5NN" is none; a locator is two
        // letters and two digits, with or without two more letters, so "RR73" counts as one and
        // "IN8" is too short.
        bool numero, locator, digito;
    } casos[] = {{"599", true, false, true},     {"001", true, false, true},     {"RR73", false, true, true},
                 {"5NN", false, false, true},    {"IN80", false, true, true},    {"IN80DK", false, true, true},
                 {"EA4XYZ", false, false, true}, {"JUAN", false, false, false}, {"IN8", false, false, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.palabra);
        const QString p = QString::fromLatin1(caso.palabra);
        EXPECT_EQ(EsNumeroPalabra(p), caso.numero);
        EXPECT_EQ(EsLocatorPalabra(p), caso.locator);
        EXPECT_EQ(TieneDigito(p), caso.digito);
    }
    // Two modem names can share one button title, and the match is case-sensitive: "rtty" gives an
    // empty title.
    EXPECT_EQ(TituloModoDeModem(QStringLiteral("BPSK")), QStringLiteral("PSK31"));
    EXPECT_EQ(TituloModoDeModem(QStringLiteral("FSK-W")), QStringLiteral("RTTY"));
    EXPECT_EQ(TituloModoDeModem(QStringLiteral("RTTY")), QStringLiteral("RTTY"));
    EXPECT_EQ(TituloModoDeModem(QStringLiteral("rtty")), QString());
}

// The class of the word picks the boxes: digits go to the serial with "-" as the literal, letters
// to the literal with 0 as the serial, and a mix of both to the callsign together with the
// measured report. Locators and "5NN" count as such a mix.
TEST_F(PalabraDigitalTest, ElConcursoColocaCadaClaseEnSuLinea) {
    const struct {
        const char* palabra;
        const char *indicativo, *informe, *numeral, *literal;
    } casos[] = {{"599", "", "", "599", "-"},          {"rr73", "RR73", "577", "", ""},
                 {"IN80DK", "IN80DK", "577", "", ""}, {"juan", "", "", "0", "JUAN"},
                 {"5NN", "5NN", "577", "", ""}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.palabra);
        Concurso v;
        v.EstadoEntradaConcurso = QStringLiteral("ALTA");
        // The report is worked out from the texts of these two labels: 25 and -22 give 577, while
        // 31 and -31 give 599 in the next test.
        v.c().Label38(34)->setText(QStringLiteral("25"));
        v.c().Label38(37)->setText(QStringLiteral("-22"));
        v.c().RxDigital->setPlainText(QStringLiteral("de ") + QString::fromLatin1(caso.palabra));
        // "de " takes three characters, so caret 4 stands behind the first letter of the word in
        // each case.
        Caret(*v.c().RxDigital, 4);
        RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
        EXPECT_EQ(v.cajas.value(Caja::Indicativo), QString::fromLatin1(caso.indicativo));
        EXPECT_EQ(v.cajas.value(Caja::RsEnviado), QString::fromLatin1(caso.informe));
        EXPECT_EQ(v.cajas.value(Caja::NumeralRecibido), QString::fromLatin1(caso.numeral));
        EXPECT_EQ(v.cajas.value(Caja::LiteralRecibido), QString::fromLatin1(caso.literal));
        EXPECT_EQ(v.bajadas, 0);
        EXPECT_GT(v.focos, 0);
    }
}

TEST_F(PalabraDigitalTest, ConcursoLineaNuevaPalabraVaciaYModoDelModem) {
    // Outside "ALTA" and "MODIFICAR" on a logged QSO, or with none, one step down.
    const struct {
        // With 5 QSOs, position 6 is already the new line and needs no step. "MODIFICAR" stays on
        // QSO 3, the one being changed.
        const char* estado;
        int posicion, qsos, bajadas;
    } pasos[] = {{"", 3, 5, 1}, {"", 6, 5, 0}, {"", 1, 0, 1}, {"MODIFICAR", 3, 5, 0}};
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.posicion);
        Concurso v;
        v.EstadoEntradaConcurso = QString::fromLatin1(paso.estado);
        v.posicion = paso.posicion;
        v.qsos = paso.qsos;
        v.c().RxDigital->setPlainText(QStringLiteral("EA4XYZ"));
        Caret(*v.c().RxDigital, 1);
        RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
        EXPECT_EQ(v.bajadas, paso.bajadas);
    }

    Concurso v;
    v.EstadoEntradaConcurso = QStringLiteral("ALTA");
    v.cajas[Caja::LiteralRecibido] = QStringLiteral("MADRID");
    // The text is eight characters long, so caret 8 touches the K but has no character to its
    // right.
    v.c().RxDigital->setPlainText(QStringLiteral("EA4XYZ K"));
    // A click behind the last word leaves the exchange typed alone.
    Caret(*v.c().RxDigital, 8);
    RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
    EXPECT_EQ(v.cajas.value(Caja::LiteralRecibido), QStringLiteral("MADRID"));

    // The mode follows the modem; the measured report stays over the button's default.
    {
        // Filling an empty combo box already changes its current index. The blocker keeps that
        // quiet until the closing brace.
        const QSignalBlocker bloqueo(v.c().CBmode);
        v.c().CBmode->addItems({QStringLiteral("BPSK"), QStringLiteral("RTTY")});
        v.c().CBmode->setCurrentIndex(0);
    }
    v.c().Label38(34)->setText(QStringLiteral("31"));
    v.c().Label38(37)->setText(QStringLiteral("-31"));
    Caret(*v.c().RxDigital, 2);
    RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
    EXPECT_TRUE(v.Option3D2(7)->isChecked());  // "PSK31"
    EXPECT_EQ(v.cajas.value(Caja::RsEnviado), QStringLiteral("599"));
    v.c().Label38(34)->setText(QStringLiteral("25"));
    v.c().Label38(37)->setText(QStringLiteral("-22"));
    RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
    // 599 could also have come from the button's default; 577 can come only from the labels.
    EXPECT_EQ(v.cajas.value(Caja::RsEnviado), QStringLiteral("577"));
    // A modem mode without a button presses none.
    v.Option3D2(0)->setChecked(true);
    v.c().CBmode->setCurrentIndex(1);
    RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
    EXPECT_TRUE(v.Option3D2(6)->isChecked());  // "RTTY"
    {
        const QSignalBlocker bloqueo(v.c().CBmode);
        v.c().CBmode->addItem(QStringLiteral("MFSK16"));
        v.c().CBmode->setCurrentIndex(2);
    }
    RxDigitalConcurso(*v.PanelRadio, *v.c().RxDigital, v);
    EXPECT_TRUE(v.Option3D2(6)->isChecked());
}

TEST_F(PalabraDigitalTest, UnClicEnElTextoPrincipalLlegaAlConcurso) {
    Concurso v;
    v.EstadoEntradaConcurso = QStringLiteral("ALTA");
    v.c().RxDigital->setPlainText(QStringLiteral("EA4XYZ"));
    // A text edit receives its mouse events on the viewport. The point must fall within the word,
    // since a caret behind the last letter finds none.
    QTest::mouseClick(v.c().RxDigital->viewport(), Qt::LeftButton, {}, QPoint(6, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(v.cajas.value(Caja::Indicativo), QStringLiteral("EA4XYZ"));
}

}  // namespace prueba_palabra_digital
