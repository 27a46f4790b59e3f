// The exchange boxes of the contest logging window through its widgets:
// formats, Enter steps, where the focus goes next, the received control,
// the locators and the contest-name rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/Intercambio.h"
#include "contest/linea/TablasLogConcurso.h"
#include "geo/Locator.h"
#include "platform/clock/Clock.h"

namespace prueba_flogconcursointercambio {

using bv::concursos::FLogConcurso;
using bv::concursos::ReglaIntercambio;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;
namespace Tablas = bv::concursos::TablasIntercambio;

// Base row for the contests these tests open. Nuevo copies it and lays each test's changes on top,
// so a key missing from the test keeps the value given here. The locator also matters to the
// locator test, which expects the own position to start at IN80DO.
const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"},    {"LetrasEnviar", "M"}};

// Fixture that opens one contest at a time and drives its boxes with focus changes and key events.
// The usual order is Nuevo, then Escribe or Enter, then a look at the text, the focus and the
// recorded boxes. base_ is the index in the script's record where counting starts, so it has to be
// moved with Limpia before a step whose messages are counted alone.
class FLogConcursoIntercambio : public bv::concursostest::VentanaLogConcurso {
    int base_ = 0;

public:
    // A new contest activated from the contests window; its new line is open.
    FLogConcurso* Nuevo(const QString& nombre, const Fila& cambios = {}) {
        // Static, so the number keeps growing across tests in the same process and a test that
        // opens several contests gives each its own number.
        static int numero = 0;
        ++numero;
        Fila fila = kListo;
        // A change replaces the key if kListo has it and adds it otherwise: {"CadaCq", true} is a
        // new key, while kListo itself stays as it was.
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
        // A window left from an earlier call is closed before the next contest is added. With v
        // null the test short-circuits and Cierra is not called; v is cleared only when Cierra
        // returns true.
        if (v && Cierra()) v = nullptr;
        // The condition asks for both the title and visibility, so a window of another contest
        // does not pass for the new one. Tests that open several contests give them different
        // names for this reason.
        FLogConcurso* f = ActivaLog(
            numero, [&nombre](FLogConcurso* c) { return c->windowTitle() == nombre && c->isVisible(); });
        // Drops whatever was recorded while the window opened from the counts. When no window came
        // up, base_ stays where it was and the caller's ASSERT_NE ends the test.
        if (f) Limpia();
        return f;
    }
    // Boxes and beeps are counted from here on.
    void Limpia() { base_ = int(script.boxes().size()); }
    // Goes through the record from base_ on and adds 1 for each entry of kind Beep; other kinds
    // add 0.
    int Pitidos() const {
        int n = 0;
        for (int i = base_; i < script.boxes().size(); ++i)
            n += script.boxes()[i].kind == bv::ui::RecordedBox::Kind::Beep;
        return n;
    }
    // Everything since base_ that is not a beep. With 5 entries recorded, base_ at 3 and one beep
    // after it, the result is 5 - 3 - 1 = 1.
    int Mensajes() const { return int(script.boxes().size()) - base_ - Pitidos(); }
    // Needs at least one entry after base_, so callers first assert that Mensajes() is 1. It does
    // not skip beeps: if a beep came first, that is the entry returned.
    const bv::ui::RecordedBox& Primera() const { return script.boxes()[base_]; }
    // Joins the texts of the whole record, not just those after base_. It serves as detail in
    // failure output, not as a value to compare.
    QString Textos() const { return script.texts().join(u'|'); }
    static QLineEdit* B(FLogConcurso* f, C c) { return f->CajaActual(c); }
    static QString T(FLogConcurso* f, C c) { return B(f, c)->text(); }
    // Takes the focus before clearing, because entering a box may fill it, as the received control
    // does; clearing first would let that text mix with the typed one. The characters go in as key
    // events and the focus stays in the box, with no Enter sent. An empty text just leaves the box
    // blank.
    static void Escribe(FLogConcurso* f, C c, const QString& texto) {
        B(f, c)->setFocus();
        B(f, c)->clear();
        QTest::keyClicks(B(f, c), texto);
    }
    // Setting the focus on a box that already has it changes nothing, so Enter straight after
    // Escribe does not run the box's leave step in between.
    static void Enter(FLogConcurso* f, C c) {
        B(f, c)->setFocus();
        QTest::keyClick(B(f, c), Qt::Key_Return);
    }
    // The column of the box that has the focus ("?" for anything else).
    static std::string EnFoco(FLogConcurso* f) {
        // Compares pointers with the box of each column in turn. When none matches, the object
        // name after "?" shows in the failure where the focus went; a bare "?" means no focus
        // widget or one without a name.
        QWidget* foco = QApplication::focusWidget();
        for (int c = 0; c < bv::concursos::kColumnasLinea; ++c)
            if (foco == f->CajaActual(C(c))) return bv::concursos::NombreColumna(C(c)).toStdString();
        return "?" + (foco ? foco->objectName().toStdString() : std::string());
    }
    // Gives the same string form as EnFoco, so both sides of a comparison are column names and a
    // failure can be read directly.
    static std::string N(C c) { return bv::concursos::NombreColumna(c).toStdString(); }
    // The multiplier step paints the multiplier red.
    static bool MultiplicadorCalculado(FLogConcurso* f) {
        // Tells whether the step has run since the colour was last reset, so
        // BorraMarcaMultiplicador has to be called first; otherwise an earlier red would count.
        return B(f, C::Multiplicador)->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }
    // Changes just the text colour in a copy of the palette and sets it back, leaving the other
    // colours and the text of the box alone.
    static void BorraMarcaMultiplicador(FLogConcurso* f) {
        QPalette p = B(f, C::Multiplicador)->palette();
        p.setColor(QPalette::Text, Qt::black);
        B(f, C::Multiplicador)->setPalette(p);
    }
};

// With CadaCq on, the report box is hidden and the zone box writes into it. The zone is padded to
// two digits and becomes the tail of the report, on Enter as well as on leaving the box.
TEST_F(FLogConcursoIntercambio, LaZonaSeFormateaYEntraEnElReporte) {
    FLogConcurso* f = Nuevo(QStringLiteral("ZONAS"), {{"CadaCq", true}});
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CadaCqActivo);
    EXPECT_TRUE(B(f, C::RsRecibido)->isHidden());
    struct Caso {
        const char* reporte;
        const char* zona;
        const char* zonaQueda;
        const char* reporteQueda;
    };
    // A bare report of two or three digits gets the zone appended: 59 with 14 gives 5914, 599
    // gives 59914. A report that already carries a zone has its last two digits replaced: 5914
    // with 5 gives 5905. The last row shows that a repeated Enter does not append the zone twice.
    const Caso casos[] = {
        {"59", "14", "14", "5914"},   {"5914", "5", "05", "5905"},    {"5905", "33", "33", "5933"},
        {"599", "14", "14", "59914"}, {"59914", "14", "14", "59914"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.zona);
        B(f, C::RsRecibido)->setText(QString::fromLatin1(c.reporte));
        Escribe(f, C::ZonaRecibida, QString::fromLatin1(c.zona));
        // Aceptar is off while the typed zone is unconfirmed, and the zone step turns it on again.
        EXPECT_FALSE(f->Aceptar->isEnabled());
        Enter(f, C::ZonaRecibida);
        EXPECT_EQ(T(f, C::ZonaRecibida), QString::fromLatin1(c.zonaQueda));
        EXPECT_EQ(T(f, C::RsRecibido), QString::fromLatin1(c.reporteQueda));
        EXPECT_EQ(EnFoco(f), N(C::NumeralRecibido));  // slot 39
        EXPECT_TRUE(f->Aceptar->isEnabled());
    }
    // Leaving the zone runs the same step.
    B(f, C::RsRecibido)->setText(QStringLiteral("59"));
    Escribe(f, C::ZonaRecibida, QStringLiteral("7"));
    // Moving the focus to another box runs the leave path without any Enter: 7 becomes 07 and the
    // report 5907.
    B(f, C::Duplicado)->setFocus();
    EXPECT_EQ(T(f, C::RsRecibido), QStringLiteral("5907"));
    EXPECT_TRUE(f->Aceptar->isEnabled());

    // Three characters: Enter beeps and keeps the focus; leaving gives it back.
    B(f, C::RsRecibido)->setText(QStringLiteral("59"));
    Escribe(f, C::ZonaRecibida, QStringLiteral("123"));
    Enter(f, C::ZonaRecibida);
    // Nothing has reset the count since Nuevo, so 1 also proves that the accepted zones above made
    // no beep.
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_EQ(EnFoco(f), N(C::ZonaRecibida));
    B(f, C::Duplicado)->setFocus();
    EXPECT_EQ(EnFoco(f), N(C::ZonaRecibida));
    // A refused zone changes nothing in the line: the report is still 59 and Aceptar stays off.
    EXPECT_EQ(T(f, C::RsRecibido), QStringLiteral("59"));
    EXPECT_FALSE(f->Aceptar->isEnabled());
    EXPECT_EQ(Mensajes(), 0);
}

// The step needs two things at once: the state ALTA, and at least one of CadaCq and CqPorBanda.
// The rows cover each option alone, neither of them, and a state other than ALTA with an option
// on.
TEST_F(FLogConcursoIntercambio, ElPasoDeMultiplicadorDelReporteSoloEnAltaYConZonasCq) {
    struct Caso {
        bool cadaCq, cqPorBanda;
        const char* estado;
        bool calcula;
    };
    const Caso casos[] = {
        {true, false, "ALTA", true},       {false, true, "ALTA", true}, {false, false, "ALTA", false},
        {true, false, "MODIFICAR", false}, {false, true, "", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // The trace shows n before the name increments it, so trace 0 belongs to the contest "CQ
        // 1".
        SCOPED_TRACE(n);
        FLogConcurso* f =
            Nuevo(QStringLiteral("CQ %1").arg(++n), {{"CadaCq", c.cadaCq}, {"CqPorBanda", c.cqPorBanda}});
        ASSERT_NE(f, nullptr);
        // Set by hand after opening, so the state under test replaces the one the window opened
        // with.
        f->EstadoConcurso = QString::fromLatin1(c.estado);
        // Enter goes to the box that is in use: with CadaCq the report box is hidden and the zone
        // box takes its place.
        const C columna = c.cadaCq ? C::ZonaRecibida : C::RsRecibido;
        B(f, C::Indicativo)->setText(QStringLiteral("EA1AA"));
        B(f, C::RsRecibido)->setText(QStringLiteral("59"));
        B(f, C::ZonaRecibida)->setText(QStringLiteral("14"));
        // Done after the boxes are filled, so a red left by filling them cannot be taken for the
        // result of Enter.
        BorraMarcaMultiplicador(f);
        Enter(f, columna);
        EXPECT_EQ(MultiplicadorCalculado(f), c.calcula);
        f->close();
    }
}

// The two serials are formatted in opposite directions: the received one is padded to four digits,
// the sent one loses its leading zeros. Text that is not a number stays as typed in both.
TEST_F(FLogConcursoIntercambio, LosNumeralesSeFormateanAlSalirYElEnviadoConEnter) {
    FLogConcurso* f = Nuevo(QStringLiteral("NUMERALES"));
    ASSERT_NE(f, nullptr);
    struct Caso {
        C columna;
        const char* texto;
        const char* queda;
    };
    // The sign is dropped in both serials: -7 gives 0007 and -12 gives 12. Spaces are trimmed
    // before padding, five digits stay whole since padding does not cut, and a blank box is not
    // turned into 0000.
    const Caso alSalir[] = {
        {C::NumeralRecibido, "12", "0012"},     {C::NumeralRecibido, "-7", "0007"},
        {C::NumeralRecibido, "12345", "12345"}, {C::NumeralRecibido, " 5 ", "0005"},
        {C::NumeralRecibido, "AB", "AB"},       {C::NumeralRecibido, "", ""},
        {C::NumeralEnviado, "007", "7"},        {C::NumeralEnviado, "-12", "12"},
        {C::NumeralEnviado, "X1", "X1"},
    };
    for (const Caso& c : alSalir) {
        SCOPED_TRACE(c.texto);
        // The focus is taken first so that the later move to Duplicado is a real leave; the
        // formatting hangs on that event, not on setText.
        B(f, c.columna)->setFocus();
        B(f, c.columna)->setText(QString::fromLatin1(c.texto));
        B(f, C::Duplicado)->setFocus();
        EXPECT_EQ(T(f, c.columna), QString::fromLatin1(c.queda));
    }
    // Enter in the sent serial rewrites it before the focus moves on.
    B(f, C::NumeralEnviado)->setText(QStringLiteral("007"));
    Enter(f, C::NumeralEnviado);
    EXPECT_EQ(T(f, C::NumeralEnviado), QStringLiteral("7"));
    EXPECT_EQ(EnFoco(f), N(C::LiteralEnviado));
    // Counts since Nuevo, so texts such as AB and X1 were also left alone without a beep or a
    // message.
    EXPECT_EQ(Mensajes() + Pitidos(), 0);
}

// Each row opens its own contest, presses Enter once in desde and expects the focus in hacia. The
// next box depends on the SI/NO strings of the contest row and on three flags of the window;
// Duplicado is where a chain ends when nothing else is asked for.
TEST_F(FLogConcursoIntercambio, LasCadenasDeAjustesEligenLaCajaSiguienteEnAlta) {
    struct Caso {
        const char* descripcion;
        Fila fila;
        bool puntosManuales, multManual, literalVariable;
        C desde;
        C hacia;
    };
    const Fila sinNumeral{{"RecibeNumeral", "NO"}};
    const Fila numeralYLetras{{"RecibeLetras", "SI"}, {"EnviaLetras", "SI"}};
    const Fila letrasYPuntos{{"RecibeNumeral", "NO"}, {"RecibeLetras", "SI"}};
    const Fila locator{{"RecibeLocator", "SI"}};
    // Turning off the received serial brings the multiplier straight after the report, so the row
    // can test that step with a single Enter.
    const Fila conMult{{"Multiplicador", "SI"}, {"RecibeNumeral", "NO"}};
    // The first four rows follow one chain box by box: report, serial, literal, points, Duplicado.
    // Later rows change one setting or flag at a time; without PuntosManuales, for example, the
    // report goes to the literal and skips the points.
    const Caso casos[] = {
        {"serial", numeralYLetras, true, false, false, C::RsRecibido, C::NumeralRecibido},
        {"serial, letras", numeralYLetras, true, false, false, C::NumeralRecibido, C::LiteralRecibido},
        {"letras, puntos", numeralYLetras, true, false, false, C::LiteralRecibido, C::PuntosRecibidos},
        {"puntos, fin", numeralYLetras, true, false, false, C::PuntosRecibidos, C::Duplicado},
        // The report puts the points before the literal.
        {"puntos antes", letrasYPuntos, true, false, false, C::RsRecibido, C::PuntosRecibidos},
        {"puntos, fin 2", letrasYPuntos, true, false, false, C::PuntosRecibidos, C::Duplicado},
        {"sin puntos manuales", letrasYPuntos, false, false, false, C::RsRecibido, C::LiteralRecibido},
        // The received literal puts the sent literal before the multiplier.
        {"literal enviado", numeralYLetras, false, true, true, C::LiteralRecibido, C::LiteralEnviado},
        {"literal enviado, fin", numeralYLetras, false, true, true, C::LiteralEnviado, C::Duplicado},
        {"locator", locator, false, false, false, C::NumeralRecibido, C::QraLocatorRecibido},
        {"locator, fin", locator, false, false, false, C::QraLocatorRecibido, C::Duplicado},
        {"nada", sinNumeral, false, false, false, C::RsRecibido, C::Duplicado},
        {"mult manual", conMult, false, true, false, C::RsRecibido, C::Multiplicador},
        // Sent points go to the multiplier with slot 47, by hand or not.
        {"puntos enviados", conMult, false, false, false, C::PuntosEnviados, C::Multiplicador},
        {"puntos enviados, fin", sinNumeral, false, false, false, C::PuntosEnviados, C::Duplicado},
        {"multiplicador", conMult, false, false, false, C::Multiplicador, C::Duplicado},
        // A received locator hides the letters boxes: the sent serial's next box
        // hands the focus on.
        {"literal oculto", locator, false, false, false, C::NumeralEnviado, C::Duplicado},
        {"locator enviado",
         {{"EnviaLocator", "SI"}},
         false,
         false,
         false,
         C::NumeralEnviado,
         C::QraLocatorEnviado},
        // The sent report keeps the focus outside the modify walk.
        {"reporte enviado", numeralYLetras, false, false, false, C::RsEnviado, C::RsEnviado},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        FLogConcurso* f = Nuevo(QStringLiteral("CADENA %1").arg(++n), c.fila);
        ASSERT_NE(f, nullptr);
        // A contest with the received control uses one box in place of the received serial and
        // literal, which would make the table's targets wrong.
        ASSERT_FALSE(f->ConControlRecibido);
        // A hidden box does not take the focus, so Enter from it would prove nothing about the
        // chain.
        ASSERT_FALSE(B(f, c.desde)->isHidden());
        // The flags are set after the window has opened, so the chain must read them when Enter is
        // pressed.
        f->PuntosManuales = c.puntosManuales;
        f->MultiplicadorManual = c.multManual;
        f->LiteralVariableActivo = c.literalVariable;
        Enter(f, c.desde);
        EXPECT_EQ(EnFoco(f), N(c.hacia));
        EXPECT_EQ(Mensajes(), 0) << Textos().toStdString();
        f->close();
    }
}

// In MODIFICAR the walk visits the points, the sent boxes and the multiplier even though no manual
// flag is set, and it ends in Duplicado. Each row lists the whole path, beginning with the box
// that gets the focus by hand.
TEST_F(FLogConcursoIntercambio, EnModificarEnterRecorreTodoElIntercambio) {
    struct Caso {
        const char* nombre;
        Fila fila;
        QList<C> recorrido;
    };
    // The second and third rows reach the multiplier without asking for it in the contest row.
    // COMARCAS CATALANAS goes from the sent literal to the sent points, with no stop at the sent
    // locator despite EnviaLocator. EA-RTTY has just the control between the report and the end.
    const Caso casos[] = {
        {"RECORRIDO",
         {{"Multiplicador", "SI"}},
         {C::RsRecibido, C::NumeralRecibido, C::LiteralRecibido, C::PuntosRecibidos, C::RsEnviado,
          C::NumeralEnviado, C::LiteralEnviado, C::PuntosEnviados, C::Multiplicador, C::Duplicado}},
        {"RECORRIDO LOCATOR",
         {{"EnviaLocator", "SI"}, {"RecibeLocator", "SI"}},
         {C::RsRecibido, C::NumeralRecibido, C::QraLocatorRecibido, C::PuntosRecibidos, C::RsEnviado,
          C::NumeralEnviado, C::QraLocatorEnviado, C::PuntosEnviados, C::Multiplicador, C::Duplicado}},
        // The serials drop out; the received literal is followed by the locator.
        {"COMARCAS CATALANAS",
         {{"EnviaLocator", "SI"}, {"RecibeLocator", "SI"}},
         {C::RsRecibido, C::LiteralRecibido, C::QraLocatorRecibido, C::PuntosRecibidos, C::RsEnviado,
          C::LiteralEnviado, C::PuntosEnviados, C::Multiplicador, C::Duplicado}},
        {"EA-RTTY", {}, {C::RsRecibido, C::ControlRec, C::Duplicado}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FLogConcurso* f = Nuevo(QString::fromUtf8(c.nombre), c.fila);
        ASSERT_NE(f, nullptr);
        f->EstadoConcurso = QStringLiteral("MODIFICAR");
        // A blank sent locator raises a message and holds the focus, which would stop the walk
        // halfway.
        B(f, C::QraLocatorEnviado)->setText(QStringLiteral("IN80DO"));
        // The received control loads this serial on entry. With nothing to load, Enter there would
        // beep and stay, and the EA-RTTY walk would not reach Duplicado.
        B(f, C::NumeralRecibido)->setText(QStringLiteral("0005"));
        B(f, C::RsRecibido)->setFocus();
        std::string visto = EnFoco(f), esperado = N(c.recorrido.first());
        for (int i = 1; i < c.recorrido.size(); ++i) {
            // The key goes to whatever box has the focus, not to the expected one, so a wrong turn
            // carries on and shows up in the path.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visto += " " + EnFoco(f);
            esperado += " " + N(c.recorrido[i]);
        }
        // Comparing the two paths as whole strings shows in one failure where they part.
        EXPECT_EQ(visto, esperado);
        EXPECT_EQ(Mensajes(), 0) << Textos().toStdString();
        f->close();
    }
}

TEST_F(FLogConcursoIntercambio, ComarcasVaDelLiteralRecibidoAlLocatorEnAlta) {
    FLogConcurso* f =
        Nuevo(QStringLiteral("COMARCAS CATALANAS"), {{"EnviaLocator", "SI"}, {"RecibeLocator", "SI"}});
    ASSERT_NE(f, nullptr);
    Enter(f, C::LiteralRecibido);
    EXPECT_EQ(EnFoco(f), N(C::QraLocatorRecibido));
    // The serial the chain names first is not shown here: the chain goes on.
    ASSERT_TRUE(f->SlotSi(39));
    ASSERT_TRUE(B(f, C::NumeralRecibido)->isHidden());
    // The settings still name the serial, slot 39, but its box is hidden, so Enter in the report
    // passes over it and lands in the locator.
    Enter(f, C::RsRecibido);
    EXPECT_EQ(EnFoco(f), N(C::QraLocatorRecibido));
}

// Two contests with similar names follow different rules. In the first the received serial picks
// the received literal from the table; in the second a number in the sent literal is replaced by
// the table's text for it.
TEST_F(FLogConcursoIntercambio, LasComparsasDeCampello) {
    FLogConcurso* f = Nuevo(QStringLiteral("DIP M. Y C.CAMPELLO(CONCURSANTE)"),
                            {{"RecibeLetras", "SI"}, {"EnviaLetras", "SI"}});
    ASSERT_NE(f, nullptr);
    // The rows run in order on the same line. 18, 0 and X are expected to show the literal of the
    // row before them, 2015 or AIN KARIN, so reordering the rows would change the expected texts.
    const std::pair<const char*, const char*> recibidos[] = {{"3", "KORDOFAN"},  {"17", "2015"},
                                                             {"18", "2015"},     {"0", "2015"},
                                                             {"1", "AIN KARIN"}, {"X", "AIN KARIN"}};
    for (const auto& [numeral, literal] : recibidos) {
        SCOPED_TRACE(numeral);
        Escribe(f, C::NumeralRecibido, QString::fromLatin1(numeral));
        Enter(f, C::NumeralRecibido);
        EXPECT_EQ(T(f, C::LiteralRecibido), QString::fromLatin1(literal));
    }
    // Only the granting station's log rewrites the sent literal.
    Escribe(f, C::LiteralEnviado, QStringLiteral("10"));
    Enter(f, C::LiteralEnviado);
    EXPECT_EQ(T(f, C::LiteralEnviado), QStringLiteral("10"));
    f->close();

    f = Nuevo(QStringLiteral("DIP. M. Y C. CAMPELLO(OTORGANTE)"),
              {{"RecibeLetras", "SI"}, {"EnviaLetras", "SI"}});
    ASSERT_NE(f, nullptr);
    for (const auto& comparsa : Tablas::Comparsas()) {
        SCOPED_TRACE(comparsa.numero);
        // The bare number goes in and Enter turns it into the text to send, for each entry of the
        // table.
        B(f, C::LiteralEnviado)->setText(QString::number(comparsa.numero));
        Enter(f, C::LiteralEnviado);
        EXPECT_EQ(T(f, C::LiteralEnviado), QString::fromUtf8(comparsa.enviado));
        EXPECT_EQ(EnFoco(f), N(C::Duplicado));
        // A second Enter finds a text and leaves it.
        Enter(f, C::LiteralEnviado);
        EXPECT_EQ(T(f, C::LiteralEnviado), QString::fromUtf8(comparsa.enviado));
    }
    // The table has 17 entries, so 18 finds none and stays as typed.
    B(f, C::LiteralEnviado)->setText(QStringLiteral("18"));
    Enter(f, C::LiteralEnviado);
    EXPECT_EQ(T(f, C::LiteralEnviado), QStringLiteral("18"));
    Escribe(f, C::NumeralRecibido, QStringLiteral("3"));
    B(f, C::LiteralRecibido)->setText(QStringLiteral("EA"));
    Enter(f, C::NumeralRecibido);
    // In this log the received serial does not fill the literal: 3 would give KORDOFAN in the
    // first contest, but here EA stays.
    EXPECT_EQ(T(f, C::LiteralRecibido), QStringLiteral("EA"));
}

// A wrong reference raises one message and keeps the focus in the literal, received or sent; a
// good one lets the focus go on. The last row adds " 2" to the contest name, and the same wrong
// reference then passes without a check.
TEST_F(FLogConcursoIntercambio, EnterEnLosLiteralesCompruebaLaReferenciaDelDiploma) {
    struct Caso {
        const char* concurso;
        C columna;
        const char* referencia;
        bool refusada;
    };
    const Caso casos[] = {
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralRecibido, "XX-99", true},
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralRecibido, "LE-08", false},
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralEnviado, "XX-99", true},
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralEnviado, "C-04", false},
        // The way's name is compared exactly.
        {"DIPLOMA CAMINO DE SANTIAGO 2", C::LiteralRecibido, "XX-99", false},
    };
    QString abierto;
    FLogConcurso* f = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.concurso) + " " + c.referencia);
        // Consecutive rows with the same contest share the window, and a new one is opened only
        // when the name changes. Rows of one contest therefore have to stay together in the table.
        if (abierto != QLatin1String(c.concurso)) {
            if (f) f->close();
            abierto = QString::fromLatin1(c.concurso);
            f = Nuevo(abierto, {{"RecibeLetras", "SI"}, {"EnviaLetras", "SI"}});
            ASSERT_NE(f, nullptr);
        }
        // Turned off first so that finding it on after Enter proves that Enter did it.
        f->Libro->setEnabled(false);
        Escribe(f, c.columna, QString::fromLatin1(c.referencia));
        // Typing moves the focus and may run the leave step of the previous box, so counting
        // starts here, just before Enter.
        Limpia();
        Enter(f, c.columna);
        if (c.refusada) {
            ASSERT_EQ(Mensajes(), 1);
            EXPECT_EQ(Primera().text, QStringLiteral("Falta la referencia o no es correcta"));
            EXPECT_EQ(Primera().title, QStringLiteral("ERROR EN LA REFERENCIA"));
            EXPECT_EQ(EnFoco(f), N(c.columna));
        } else {
            EXPECT_EQ(Mensajes(), 0) << Textos().toStdString();
            // It is enough that the focus has left the box; the order of the boxes is checked in
            // the chain tests.
            EXPECT_NE(EnFoco(f), N(c.columna));
        }
        // Enter in the received literal of a new line enables Libro before the check.
        if (c.columna == C::LiteralRecibido) EXPECT_TRUE(f->Libro->isEnabled());
    }
}

// One box stands for both the received serial and literal. On entry it shows what the line holds;
// on Enter it sends a whole number to the serial and other text to the literal.
TEST_F(FLogConcursoIntercambio, ElControlRecibidoRepartePorNumeralOLiteral) {
    FLogConcurso* f = Nuevo(QStringLiteral("EA-RTTY"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ConControlRecibido);
    EXPECT_TRUE(B(f, C::NumeralRecibido)->isHidden());
    // Entering the box shows what the line holds.
    B(f, C::NumeralRecibido)->setText(QStringLiteral("0042"));
    Enter(f, C::RsRecibido);
    EXPECT_EQ(EnFoco(f), N(C::ControlRec));
    EXPECT_EQ(T(f, C::ControlRec), QStringLiteral("0042"));
    // The literal is written while the control still has the focus, so the box keeps its old text
    // until it is entered again; then it shows MD instead of 0042.
    B(f, C::LiteralRecibido)->setText(QStringLiteral("MD"));
    B(f, C::Duplicado)->setFocus();
    B(f, C::ControlRec)->setFocus();
    EXPECT_EQ(T(f, C::ControlRec), QStringLiteral("MD"));

    // Each value fills one of the two boxes and empties the other. 12A goes to the literal because
    // the whole text must be a number, and -5 counts as a number and keeps its sign.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"123", "123", ""}, {"CT", "", "CT"}, {"12A", "", "12A"}, {"-5", "-5", ""}};
    for (const auto& [control, numeral, literal] : casos) {
        SCOPED_TRACE(control);
        Escribe(f, C::ControlRec, QString::fromLatin1(control));
        Enter(f, C::ControlRec);
        EXPECT_EQ(T(f, C::NumeralRecibido), QString::fromLatin1(numeral));
        EXPECT_EQ(T(f, C::LiteralRecibido), QString::fromLatin1(literal));
        EXPECT_EQ(EnFoco(f), N(C::Duplicado));
        // Leaving the box leaves its text as typed.
        EXPECT_EQ(T(f, C::ControlRec), QString::fromLatin1(control));
    }
    Escribe(f, C::ControlRec, QString());
    // Set after the control was entered and cleared, so the control stays blank. Enter then beeps
    // and must not wipe the 7.
    B(f, C::NumeralRecibido)->setText(QStringLiteral("7"));
    Enter(f, C::ControlRec);
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_EQ(EnFoco(f), N(C::ControlRec));
    EXPECT_EQ(T(f, C::NumeralRecibido), QStringLiteral("7"));
    EXPECT_EQ(Mensajes(), 0);
}

// The sent locator is the own position of the station and may not be blank; the received one may.
// Both must be valid if filled in, and an error keeps the focus in the box.
TEST_F(FLogConcursoIntercambio, LosLocatoresSeCompruebanConSusMensajes) {
    FLogConcurso* f = Nuevo(QStringLiteral("LOCATORES"), {{"EnviaLocator", "SI"}, {"RecibeLocator", "SI"}});
    ASSERT_NE(f, nullptr);
    // These are references into the context, not copies, so the later comparisons see any change
    // the window makes to the own position.
    float& longitud = f->Contexto().LongitudPropiaEnUso();
    float& latitud = f->Contexto().LatitudPropiaEnUso();
    float lonBase = 0, latBase = 0;
    ASSERT_TRUE(bv::geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonBase, latBase));
    // The locator of the contest row has become the own position on opening. The comparison is
    // exact because both sides should come from the same conversion.
    ASSERT_EQ(longitud, lonBase);
    struct Caso {
        C columna;
        const char* texto;
        const char* mensaje;  // null: none
        C foco;
    };
    // A received locator of four characters, JN11, is accepted, while IN9 fails for its length.
    // JN11 comes last on purpose of order: it stays in the box and the distance check below uses
    // it.
    const Caso casos[] = {
        {C::QraLocatorEnviado, "", "El QraLocator de la Estacion Base no se puede dejar en blanco",
         C::QraLocatorEnviado},
        {C::QraLocatorEnviado, "ZZ99ZZ", "ERROR en QRA LOCATOR ", C::QraLocatorEnviado},
        {C::QraLocatorRecibido, "IN9", "ERROR en QRA LOCATOR ", C::QraLocatorRecibido},
        {C::QraLocatorRecibido, "", nullptr, C::Duplicado},
        {C::QraLocatorRecibido, "JN11", nullptr, C::Duplicado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Restores a valid sent locator before the focus moves. Otherwise the blank or ZZ99ZZ of
        // the row before would be checked on leaving and add its own message to the count.
        B(f, C::QraLocatorEnviado)->setText(QStringLiteral("IN80DO"));
        Limpia();
        Escribe(f, c.columna, QString::fromLatin1(c.texto));
        Enter(f, c.columna);
        if (c.mensaje) {
            // Exactly one: the check on Enter and the check on leaving must not both report the
            // same error.
            ASSERT_EQ(Mensajes(), 1);
            const auto& caja = Primera();
            EXPECT_EQ(caja.text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(caja.title, QStringLiteral("VERIFICAR QRA LOCATOR"));
            EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
        } else {
            EXPECT_EQ(Mensajes(), 0) << Textos().toStdString();
        }
        EXPECT_EQ(EnFoco(f), N(c.foco));
        // A sent locator that fails leaves the own position alone.
        EXPECT_EQ(longitud, lonBase);
        EXPECT_EQ(latitud, latBase);
    }
    // A valid sent locator is the new own position, and the distance to the
    // received locator is measured from there.
    Limpia();
    Escribe(f, C::QraLocatorEnviado, QStringLiteral("JN11CK"));
    Enter(f, C::QraLocatorEnviado);
    EXPECT_EQ(Mensajes(), 0) << Textos().toStdString();
    EXPECT_EQ(EnFoco(f), N(C::PuntosEnviados));
    float lon = 0, lat = 0;
    ASSERT_TRUE(bv::geo::ConvierteLocatorEnCoordenadas(QStringLiteral("JN11CK"), lon, lat));
    EXPECT_EQ(longitud, lon);
    EXPECT_EQ(latitud, lat);
    float km = 0;
    qint16 campo = 0;
    // JN11 is still in the received box from the last row of the table, so the expected distance
    // runs from JN11CK to it.
    ASSERT_TRUE(bv::geo::CalculaQrbLocators(QStringLiteral("JN11CK"), QStringLiteral("JN11"), km, campo));
    // The cast drops the fraction instead of rounding: 12.9 km would show as 12.
    EXPECT_EQ(f->KmDistancia->text(), QString::number(qint64(km)));

    // Leaving a locator box with a wrong pair gives the focus back.
    Limpia();
    Escribe(f, C::QraLocatorRecibido, QStringLiteral("XX"));
    // This is the leave path, which uses a message of its own naming the CORRESPONSAL, unlike the
    // one given on Enter.
    B(f, C::PuntosRecibidos)->setFocus();
    ASSERT_EQ(Mensajes(), 1);
    EXPECT_EQ(Primera().text, QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL"));
    EXPECT_EQ(EnFoco(f), N(C::QraLocatorRecibido));
}

// Leaving the received locator copies it to Text2(2), trimmed and in capitals, but only for a call
// without a portable part.
TEST_F(FLogConcursoIntercambio, ElLocatorRecibidoPasaALaFichaSinParteDePortable) {
    FLogConcurso* f = Nuevo(QStringLiteral("FICHA"), {{"RecibeLocator", "SI"}});
    ASSERT_NE(f, nullptr);
    // The rows depend on their order: the first one writes IN70, and the two portable calls, with
    // the part after or before the call, must leave it there in spite of IN71 and IN72.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"EA1AA", " in70 ", "IN70"}, {"EA1AA/P", "IN71", "IN70"}, {"F/EA1AA", "IN72", "IN70"}};
    for (const auto& [indicativo, locator, ficha] : casos) {
        SCOPED_TRACE(indicativo);
        B(f, C::Indicativo)->setText(QString::fromLatin1(indicativo));
        Escribe(f, C::QraLocatorRecibido, QString::fromLatin1(locator));
        // Typing turns Libro off and the leave step turns it on, also when the locator is not
        // copied.
        EXPECT_FALSE(f->Libro->isEnabled());
        B(f, C::Duplicado)->setFocus();
        EXPECT_EQ(f->Text2(2)->text(), QString::fromLatin1(ficha));
        EXPECT_TRUE(f->Libro->isEnabled());
    }
}

// A numeric literal is rewritten as a plain number: 007 gives 7, and " 0 " gives 0, not an empty
// text. EA is not a number and stays.
TEST_F(FLogConcursoIntercambio, ElLiteralRecibidoNumericoDeA1AClubPierdeLosCeros) {
    const std::tuple<const char*, const char*, const char*> casos[] = {{"TROFEO A1A CLUB", "007", "7"},
                                                                       {"TROFEO A1A CLUB", "EA", "EA"},
                                                                       {"TROFEO A1A CLUB", " 0 ", "0"},
                                                                       {"OTRO", "007", "007"}};
    int n = 0;
    for (const auto& [nombre, literal, queda] : casos) {
        SCOPED_TRACE(literal);
        // The counter is joined to the name, as in "TROFEO A1A CLUB1", so the rule must accept
        // text after the name. "OTRO4" falls outside it and keeps 007.
        FLogConcurso* f = Nuevo(QString::fromLatin1(nombre) + QString::number(++n),
                                {{"RecibeLetras", "SI"}, {"EnviaLetras", "SI"}});
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(B(f, C::LiteralRecibido)->isHidden());
        Escribe(f, C::LiteralRecibido, QString::fromLatin1(literal));
        EXPECT_FALSE(f->Libro->isEnabled());
        B(f, C::Duplicado)->setFocus();
        EXPECT_EQ(T(f, C::LiteralRecibido), QString::fromLatin1(queda));
        EXPECT_TRUE(f->Libro->isEnabled());
        f->close();
    }
}

// Enter in the received boxes and in the multiplier hides PanelRepeticion and shows PanelDxcc;
// Enter in the two sent boxes of the table leaves both panels as they were.
TEST_F(FLogConcursoIntercambio, EnterCierraElPanelDeQsosAnterioresEnLasCajasRecibidas) {
    FLogConcurso* f = Nuevo(QStringLiteral("PANEL"));
    ASSERT_NE(f, nullptr);
    const std::pair<C, bool> casos[] = {{C::NumeralEnviado, false}, {C::PuntosEnviados, false},
                                        {C::RsRecibido, true},      {C::NumeralRecibido, true},
                                        {C::PuntosRecibidos, true}, {C::Multiplicador, true}};
    for (const auto& [columna, cierra] : casos) {
        SCOPED_TRACE(N(columna));
        // Both panels are put back for each row, since a row that closes the panel leaves them
        // swapped for the next one.
        f->PanelRepeticion->show();
        f->PanelDxcc->hide();
        Enter(f, columna);
        EXPECT_EQ(f->PanelRepeticion->isVisible(), !cierra);
        EXPECT_EQ(f->PanelDxcc->isVisible(), cierra);
    }
}

// Checks the name table against itself: each rule accepts its own names and refuses the names of
// the others, with capitals and length taken into account.
TEST_F(FLogConcursoIntercambio, CadaReglaDeNombreSeAplicaSoloASuConcurso) {
    for (const auto& r : Tablas::Reglas()) {
        const QString nombre = QString::fromUtf8(r.nombre);
        SCOPED_TRACE(r.nombre);
        // A pattern's "*" takes any text, also none.
        const QString cumple = QString(nombre).replace(u'*', QStringLiteral("X 2024"));
        const QString justo = QString(nombre).remove(u'*');
        EXPECT_TRUE(Tablas::Aplica(cumple, r.regla));
        EXPECT_TRUE(Tablas::Aplica(justo, r.regla));
        EXPECT_FALSE(Tablas::Aplica(justo.toLower(), r.regla));
        EXPECT_FALSE(Tablas::Aplica(justo.left(justo.size() - 1), r.regla));
        // Extra text at the end passes only for a row marked as a pattern whose star is the last
        // character; an exact name, or a star elsewhere, must refuse it.
        EXPECT_EQ(Tablas::Aplica(justo + QStringLiteral(" 2"), r.regla), r.patron && nombre.endsWith(u'*'));
        // Compares by rule and not by row, because several names may share one rule. A name that
        // two different rules accepted would fail here.
        for (const auto& otra : Tablas::Reglas())
            if (otra.regla != r.regla) EXPECT_FALSE(Tablas::Aplica(cumple, otra.regla)) << otra.nombre;
    }
    EXPECT_EQ(Tablas::Comparsas().size(), 17u);
    // The text is read as a number, so 03 finds entry 3. A number outside the table or a text with
    // more than the number gives a null pointer, which callers have to test before use.
    EXPECT_EQ(Tablas::ComparsaDe(QStringLiteral("03"))->numero, 3);
    EXPECT_EQ(Tablas::ComparsaDe(QStringLiteral("18")), nullptr);
    EXPECT_EQ(Tablas::ComparsaDe(QStringLiteral("3 KORDOFAN")), nullptr);
}

}  // namespace prueba_flogconcursointercambio
