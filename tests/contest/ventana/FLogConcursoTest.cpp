// The contest logging window through its widgets: its lifecycle, the grid
// each contest gets, focus and button states, paging over the edition and
// the new line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QDropEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "PruebaLog.h"
#include "comun/Ajustes.h"
#include "platform/files/ProgramFolder.h"
#include "qso/nucleo/Satelites.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/TablasLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/rotor/Rotor.h"
#include "shell/Globales.h"
#include "support/Ventana.h"

namespace prueba_flogconcurso {

using bv::concursos::ColumnaLinea;
using bv::concursos::Concursos;
using bv::concursos::FLogConcurso;
using C = ColumnaLinea;
using Fila = bv::concursostest::Fila;

// The row each Nuevo call starts from; a test passes just the keys it changes or adds. The dates
// take in 1 May 2024, the day AnadeQsos gives its QSOs.
const Fila kListo{{"ModoConcurso", "SSB"},         {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"},         {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},          {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"}};

// An aggregate filled by position, so the order of the fields is part of its use: Qso{1, "14",
// "SSB", 7} sets the sent serial to 7. Only the number lacks a default; Qso{5} is an SSB contact
// on 14 with no serial, made as EA4ZZ.
struct Qso {
    int numero;
    QString banda = QStringLiteral("14");
    QString modo = QStringLiteral("SSB");
    QVariant numeral = QVariant();
    // A null string is stored as SQL NULL, whereas an empty but non-null one would be stored as
    // text.
    QString literal = QString();
    QString propio = QStringLiteral("EA4ZZ");
};

// The usual order is AnadeQsos, then Nuevo, then keys and checks. The logbook is filled first
// because the window counts and pages the edition's QSOs as it opens. Message boxes and beeps go
// to the script, where Mensajes and Pitidos tell them apart.
class FLogConcursoTest : public bv::concursostest::VentanaLogConcurso {
public:
    // QSOs of edition 2024 of a contest, numbered in order.
    void AnadeQsos(const QString& concurso, const QList<Qso>& qsos) {
        auto libro = Libro();
        // The callsign is derived from the number, so QSO 3 is with EA1A3. The time and the
        // edition are fixed in the statement, and the nine bound values fill the remaining columns
        // in order.
        for (const Qso& q : qsos)
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                                          "Indicativo, Concurso, Edicion, NumeralEnviado, LiteralRecibido, "
                                          "IndicativoPropio) VALUES (?, ?, '10:00', ?, ?, ?, ?, '2024', ?, ?, ?)"),
                           {q.numero, QDate(2024, 5, 1), q.banda, q.modo, QStringLiteral("EA1A%1").arg(q.numero),
                            concurso, q.numeral, q.literal.isNull() ? QVariant() : QVariant(q.literal), q.propio});
    }
    // Numbers run from 1 to n with the defaults of Qso; n = 0 inserts nothing.
    void AnadeQsos(const QString& concurso, int n) {
        QList<Qso> qsos;
        for (int i = 1; i <= n; ++i) qsos << Qso{i};
        AnadeQsos(concurso, qsos);
    }
    // Activates contest `numero` and runs the window's first activation.
    FLogConcurso* Activa(int numero) {
        // The activation is taken as done once the log window's title matches the name box of the
        // contests window, so v has to point to an open contests window when this condition runs.
        return ActivaLog(numero, [this](FLogConcurso* c) { return c->windowTitle() == v->Text3(1)->text(); });
    }
    // Changes are laid over a copy of kListo, replacing a key or adding it. The number becomes the
    // row's NumeroOrden, so a test that opens several contests passes a different one each time,
    // and the same one again to Numeral.
    FLogConcurso* Nuevo(const QString& nombre, Fila cambios = {}, int numero = 1) {
        Fila fila = kListo;
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
        // The contests window lists what it finds when it opens.
        if (v && Cierra()) v = nullptr;
        // The row is already stored and an earlier contests window has been closed, so the list
        // that opens now contains the new contest.
        return Activa(numero);
    }
    // Beeps are recorded in the same list as message boxes; each comparison adds 1 or 0 to the
    // count.
    int Pitidos() const {
        int n = 0;
        for (const auto& b : script.boxes()) n += b.kind == bv::ui::RecordedBox::Kind::Beep;
        return n;
    }
    // What is left after taking out the beeps. Opening an edition without QSOs records one beep,
    // which gives Pitidos 1 and Mensajes 0.
    int Mensajes() const { return int(script.boxes().size()) - Pitidos(); }
    static QString T(FLogConcurso* f, C c, int linea) { return f->Caja(c, linea)->text(); }
    // The date box stands for the whole line, because browsing marks the active line on its date.
    // The comparison is with pure yellow, so another shade would count as unmarked.
    static bool Amarilla(FLogConcurso* f, int linea) {
        return f->Caja(C::FechaQso, linea)->palette().color(QPalette::Base) == QColor(255, 255, 0);
    }
    // Sends the key where a user's key would land. If nothing has the focus, or it is in another
    // window, the key goes to the date box of the active line, so a lost focus does not send it
    // astray.
    static void Pulsa(FLogConcurso* f, int tecla) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f->CajaActual(C::FechaQso), Qt::Key(tecla));
    }
};

TEST_F(FLogConcursoTest, LaVentanaAbreUnaLineaNuevaTrasElUltimoQso) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString().c_str();
    // Down on an edition without QSOs beeps and opens the new line on line 0.
    EXPECT_EQ(Pitidos(), 1);
    // The callsign being typed is the current box; the line's date is not marked besides.
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(C::Indicativo, 0));
    EXPECT_FALSE(Amarilla(f, 0));
    EXPECT_FALSE(f->PrimeraActivacion);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(f->LineaActual(), 0);
    EXPECT_EQ(f->PosicionUltimaLinea, 1);
    EXPECT_EQ(T(f, C::NumeroQso, 0), QStringLiteral("1"));
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QStringLiteral("0001"));
    EXPECT_EQ(T(f, C::FechaQso, 0), QStringLiteral("01-05-2024"));
    EXPECT_EQ(T(f, C::IndicativoPropio, 0), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("EA4ZZ"));
    // The serial is written to the contest's row as soon as the line opens, before a QSO is saved,
    // so the row already holds the number shown as 0001.
    EXPECT_EQ(Numeral(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(C::Indicativo, 0));
}


// As on the nets and logbook windows, both pointers of the compass start at
// its centre and the station's points to the bearing shown for it.
TEST_F(FLogConcursoTest, LaAgujaDeLaBrujulaSaleDelCentroYApuntaAlRumboDeLaEstacion) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    auto* compas = f->findChild<bv::radio::Brujula*>(QStringLiteral("Brujula"));
    ASSERT_NE(compas, nullptr);
    // Half the scale's width and half its height give the centre. They are kept apart because the
    // X and Y coordinates are checked against different halves.
    const int r = compas->AnchoEscala() / 2, h = compas->AltoEscala() / 2;
    for (const bv::radio::LineaCompas* l : {compas->LineaBrujula, compas->LineaRotor}) {
        EXPECT_EQ(l->X1, r);
        EXPECT_EQ(l->Y1, h);
    }
    // Before a callsign is entered the needle's end shares the centre's X, so it stands upright.
    EXPECT_EQ(compas->LineaBrujula->X2, r);
    EXPECT_EQ(compas->LineaBrujula->Y2, 200);

    QLineEdit* indicativo = f->Caja(C::Indicativo, 0);
    indicativo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(indicativo, QStringLiteral("ea1aa"));
    QTest::keyClick(indicativo, Qt::Key_Return);
    // The label can carry more text after a bar, so just the part before the first one is read as
    // a number. toInt gives 0 for text it cannot read, which is why an empty label is ruled out
    // next.
    const int rumbo = f->Rumbo->text().section(QLatin1Char('|'), 0, 0).trimmed().toInt();
    ASSERT_FALSE(f->Rumbo->text().isEmpty());
    // The expected end point comes from the same drawing function applied to a compass of its own.
    // The test therefore checks that the window passes on the bearing it shows, not the
    // trigonometry.
    bv::radio::Brujula esperado;
    bv::radio::IndicaRumboBrujula(esperado, rumbo);
    EXPECT_EQ(compas->LineaBrujula->X1, r);
    EXPECT_EQ(compas->LineaBrujula->Y1, h);
    EXPECT_EQ(compas->LineaBrujula->X2, esperado.LineaBrujula->X2);
    EXPECT_EQ(compas->LineaBrujula->Y2, esperado.LineaBrujula->Y2);
}

// Opening reserves Numeral + 1, and closing puts back the old value if the row still holds the
// reserved one. From 24 the row goes to 25 and back to 24; if someone writes 40 meanwhile, it
// stays at 40, since taking it back would hand out serials already used.
TEST_F(FLogConcursoTest, AlCerrarDevuelveElNumeralReservadoSiNadieLoHaMovido) {
    struct Caso {
        const char* envia;  // slot 35
        int numeral;        // Numeral before the window opens
        int otro;           // -1: nobody else writes; else Numeral set while the window is open
        int tras;           // Numeral after the close
    };
    const Caso casos[] = {
        {"SI", 24, -1, 24},  // 25 reserved, given back
        {"SI", 24, 40, 40},  // someone moved it: left alone
        {"NO", 24, -1, 24},  // nothing reserved, nothing written
    };
    int numero = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(numero);
        FLogConcurso* f = Nuevo(QStringLiteral("CIERRE %1").arg(numero),
                                {{"EnviaNumeral", c.envia}, {"Numeral", c.numeral}}, numero);
        ASSERT_NE(f, nullptr);
        const bool envia = QLatin1String(c.envia) == QLatin1String("SI");
        // Zero means that nothing is reserved, the state of a contest that sends no serial.
        EXPECT_EQ(f->NumeralReservado, envia ? c.numeral + 1 : 0);
        EXPECT_EQ(Numeral(numero), envia ? c.numeral + 1 : c.numeral);
        if (c.otro >= 0)
            Ejecuta(QStringLiteral("UPDATE Concursos SET Numeral = ? WHERE NumeroOrden = ?"), {c.otro, numero});
        f->close();
        // The window is deleted through a deferred delete, which waits for the event loop. Sending
        // it by hand destroys the window here, so the checks and the next case do not meet the old
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Numeral(numero), c.tras);
        EXPECT_FALSE(Concursos().VentanaConcursoAbierta[0]);
        ++numero;
    }
}

// ZZ is outside the A to R range of a locator's first pair, so the conversion fails. The error is
// a warning to the operator and not a reason to stop: the window still reaches its new line.
TEST_F(FLogConcursoTest, UnLocatorDelConcursoQueNoConvierteAvisaYLaVentanaAbre) {
    FLogConcurso* f = Nuevo(QStringLiteral("LOCATOR MALO"), {{"LocatorConcurso", "ZZ99ZZ"}});
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Mensajes(), 1);
    // The list holds beeps too. The locator's message comes before the beep of the new line, so it
    // is the first entry.
    const auto& caja = script.boxes().constFirst();
    EXPECT_EQ(caja.text, QStringLiteral("ERROR en QRA LOCATOR de la Estación Base"));
    EXPECT_EQ(caja.title, QStringLiteral("VERIFICAR QRA LOCATOR"));
    EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
}

// The stored QSO was made as EA4XX while the station now runs as EA4ZZ. Going on would mix two own
// callsigns in one edition, so the window explains it and closes itself.
TEST_F(FLogConcursoTest, OtroIndicativoPropioQueElDeLosQsosAvisaYCierra) {
    AnadeQsos(QStringLiteral("AJENO"), {Qso{1, "14", "SSB", 1, {}, QStringLiteral("EA4XX")}});
    // Queued before opening because the box appears during the activation, while Nuevo is still
    // running.
    script.answer(bv::ui::Answer::Ok);
    // A QPointer turns null when its object is destroyed, so the test can ask whether the window
    // is gone without touching freed memory.
    QPointer<FLogConcurso> f = Nuevo(QStringLiteral("AJENO"));
    ASSERT_FALSE(f.isNull());
    ASSERT_EQ(Mensajes(), 1);
    const auto& caja = script.boxes().constFirst();
    EXPECT_EQ(caja.title, QStringLiteral("ERROR"));
    EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
    EXPECT_EQ(caja.text, QStringLiteral("El concurso se ha iniciado con el indicativo EA4XX\r\nActualmente está usando "
                                        "otro indicativo (EA4ZZ)\r\nDeberá volver al menú principal de Brivante y "
                                        "seleccionar el indicativo EA4XX\r\n"));
    // First the pending events run, among them what the window queued in order to close; then the
    // deferred delete is sent explicitly, as processEvents does not handle it at this loop level.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(Concursos().VentanaConcursoAbierta[0]);
    // Nothing stays reserved by the window that closed.
    EXPECT_EQ(Numeral(), 0);
}

// Opens one contest per case and compares the whole grid: which columns show, the headers, the
// length of the serial and the place of each header. The layout comes from the row's exchange
// fields together with the contest's name.
TEST_F(FLogConcursoTest, LasColumnasSiguenAlIntercambioDeCadaConcurso) {
    struct Caso {
        const char* nombre;
        Fila cambios;
        std::vector<C> vistas;    // shown on lines 1 to 6
        std::vector<C> ocultas;   // hidden on lines 0 to 6
        const char* literal;      // Label14 and Label8
        const char* rst;          // Label7
        bool control;             // ConControlRecibido
        int numeral;              // maximum length of the sent serial
    };
    // Cases with no changes get their layout from the name alone. The name can also outweigh a
    // field: RecibeLetras gives SERIE Y LETRAS a control column, but RSGB-IOTA with the same field
    // shows serial and literal apart, and SMR-PRIMAVERA gets the control column without the field.
    const Caso casos[] = {
        {"LOCATOR RECIBIDO", {{"RecibeLocator", "SI"}}, {C::QraLocatorRecibido, C::QraLocatorEnviado, C::NumeralRecibido},
         {C::LiteralRecibido, C::LiteralEnviado, C::ControlRec}, "LOCATOR", "RST", false, 4},
        {"LOCATOR ENVIADO", {{"EnviaLocator", "SI"}}, {C::QraLocatorRecibido, C::QraLocatorEnviado},
         {C::LiteralRecibido, C::LiteralEnviado}, "LOCATOR", "RST", false, 4},
        {"IARU-HF", {}, {C::LiteralRecibido, C::LiteralEnviado, C::NumeralEnviado},
         {C::QraLocatorRecibido, C::ControlRec}, "CONTROL", "RST", false, 4},
        {"COMARCAS CATALANAS", {}, {C::LiteralRecibido, C::LiteralEnviado},
         {C::NumeralRecibido, C::NumeralEnviado, C::QraLocatorRecibido}, "Siglas,Ref.", "RST", false, 4},
        {"SERIE Y LETRAS", {{"RecibeLetras", "SI"}}, {C::ControlRec, C::NumeralEnviado},
         {C::NumeralRecibido, C::LiteralRecibido}, "Siglas,Ref.", "RST", true, 4},
        {"RSGB-IOTA", {{"RecibeLetras", "SI"}}, {C::NumeralRecibido, C::LiteralRecibido},
         {C::ControlRec}, "REFER.", "RST", false, 4},
        {"SMR-PRIMAVERA", {}, {C::ControlRec}, {C::NumeralRecibido, C::LiteralRecibido}, "Siglas,Ref.", "RST", true, 4},
        {"ZONA", {{"CadaCq", true}}, {C::ZonaRecibida}, {C::RsRecibido}, "Siglas,Ref.", "ZONA", false, 4},
        {"SORTEO", {}, {C::RsRecibido}, {C::ZonaRecibida, C::NumeroQso}, "Siglas,Ref.", "RST", false, 5},
        {"AMBOS ENVIADOS", Fila{{"RecibeLetras", "SI"}, {"EnviaLetras", "SI"}, {"LetrasEnviar", "M"}, {"LiteralFijo", true}},
         {C::NumeralRecibido, C::LiteralRecibido}, {C::ControlRec}, "Siglas,Ref.", "RST", false, 4},
    };
    int numero = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FLogConcurso* f = Nuevo(QString::fromUtf8(c.nombre), c.cambios, numero++);
        ASSERT_NE(f, nullptr);
        for (C col : c.vistas)
            for (int l = 1; l < 7; ++l) EXPECT_FALSE(f->Caja(col, l)->isHidden()) << bv::concursos::NombreColumna(col).toStdString() << l;
        for (C col : c.ocultas)
            for (int l = (col == C::NumeroQso ? 1 : 0); l < 7; ++l)
                EXPECT_TRUE(f->Caja(col, l)->isHidden()) << bv::concursos::NombreColumna(col).toStdString() << l;
        for (C col : {C::IndicativoPropio, C::Operador, C::Provincia})
            EXPECT_TRUE(f->Caja(col, 3)->isHidden());
        EXPECT_EQ(f->Label14->text(), QString::fromUtf8(c.literal));
        EXPECT_EQ(f->Label8->text(), QString::fromUtf8(c.literal));
        EXPECT_EQ(f->Label7->text(), QString::fromUtf8(c.rst));
        EXPECT_EQ(f->ConControlRecibido, c.control);
        // The header of the control column has to follow the column, or it would stand over
        // nothing.
        EXPECT_EQ(f->Label9(10)->isHidden(), !c.control);
        for (int l = 0; l < 7; ++l)
            EXPECT_EQ(FLogConcurso::LongitudMaximaLinea(f->Caja(C::NumeralEnviado, l)), c.numeral);
        // Both headers stand over the boxes they name.
        {
            // The cast relies on FrameLista being laid out by a QGridLayout; a different kind of
            // layout there would make it undefined behaviour.
            auto* rejilla = static_cast<QGridLayout*>(f->FrameLista->layout());
            // getItemPosition answers through four output variables, of which just the column
            // matters here. It starts at -1, a value no real column has, and keeps it if the
            // widget is not in the layout.
            auto columnaDe = [rejilla](QWidget* w) {
                int fila = 0, columna = -1, filas = 0, columnas = 0;
                rejilla->getItemPosition(rejilla->indexOf(w), &fila, &columna, &filas, &columnas);
                return columna;
            };
            // The header's text tells which pair of columns it names: LOCATOR stands over the
            // locator boxes, other texts over the literal ones.
            const bool locator = QString::fromUtf8(c.literal) == QLatin1String("LOCATOR");
            if (!f->Label14->isHidden())
                EXPECT_EQ(columnaDe(f->Label14),
                          columnaDe(f->Caja(locator ? C::QraLocatorRecibido : C::LiteralRecibido, 1)));
            EXPECT_EQ(columnaDe(f->Label8),
                      columnaDe(f->Caja(locator ? C::QraLocatorEnviado : C::LiteralEnviado, 1)));
        }
        // The lines line up under line 0, one under the other.
        for (int l = 1; l < 7; ++l) EXPECT_GT(f->Caja(C::Indicativo, l)->y(), f->Caja(C::Indicativo, l - 1)->y());
        // This contest has no serials, so the literal boxes move into the grid columns of the
        // hidden serial boxes. The check compares the grid column with the enum value, so the
        // order of ColumnaLinea is also the order of the columns.
        if (QString::fromUtf8(c.nombre) == QLatin1String("COMARCAS CATALANAS")) {
            EXPECT_EQ(f->Label9(6)->text(), QStringLiteral("Control"));
            EXPECT_EQ(f->Label9(8)->text(), QStringLiteral("Control"));
            auto* rejilla = static_cast<QGridLayout*>(f->FrameLista->layout());
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            rejilla->getItemPosition(rejilla->indexOf(f->Caja(C::LiteralRecibido, 2)), &fila, &columna, &filas, &columnas);
            EXPECT_EQ(columna, int(C::NumeralRecibido));
            rejilla->getItemPosition(rejilla->indexOf(f->Caja(C::LiteralEnviado, 2)), &fila, &columna, &filas, &columnas);
            EXPECT_EQ(columna, int(C::NumeralEnviado));
        }
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The limit belongs to the keyboard. QLineEdit's own maxLength would also cut text set by code,
// and the eight characters of "10:15:30" would lose their seconds in a box limited to 5.
TEST_F(FLogConcursoTest, UnaLongitudMaximaLimitaLoTecleadoNuncaLoQuePoneElPrograma) {
    FLogConcurso* f = Nuevo(QStringLiteral("LARGO"));
    ASSERT_NE(f, nullptr);
    QLineEdit* hora = f->CajaActual(C::HoraQso);
    EXPECT_EQ(FLogConcurso::LongitudMaximaLinea(hora), 5);
    hora->setText(QStringLiteral("10:15:30"));
    EXPECT_EQ(hora->text(), QStringLiteral("10:15:30"));
    hora->clear();
    hora->setFocus();
    // Six characters are typed into a box of five: "10:15" fills it and the last 1 is dropped.
    QTest::keyClicks(hora, QStringLiteral("10:151"));
    EXPECT_EQ(hora->text(), QStringLiteral("10:15"));
    // The callsign box turns what is typed into capitals, so the text compared is not the text
    // sent.
    QTest::keyClicks(f->CajaActual(C::Indicativo), QStringLiteral("ea4a"));
    EXPECT_EQ(f->CajaActual(C::Indicativo)->text(), QStringLiteral("EA4A"));
    // Lines 1 to 6 take what line 0 takes.
    for (int l = 1; l < 7; ++l)
        EXPECT_EQ(FLogConcurso::LongitudMaximaLinea(f->Caja(C::Indicativo, l)),
                  FLogConcurso::LongitudMaximaLinea(f->Caja(C::Indicativo, 0)));
    // Without this the loop above would also pass if all seven boxes had no limit at all.
    EXPECT_GT(FLogConcurso::LongitudMaximaLinea(f->Caja(C::Indicativo, 0)), 0);
}

// UltimaQsl 404 asks for band index 4 and mode index 4 (404 / 100 and 404 % 100). The contest
// allows bands 0 to 3, so the band ends at 3, which is 10, while mode 4, SSB, is allowed and
// stays.
TEST_F(FLogConcursoTest, BandasModosYSituacionPermitidos) {
    Libro()->execute(QStringLiteral("UPDATE Control SET UltimaQsl = 404"));
    Fila f1{{"Banda0", "SI"}, {"Banda1", "SI"}, {"Banda2", "SI"}, {"Banda3", "SI"}, {"Banda4", "NO"},
            {"Modo4", "SI"},  {"Fija", "SI"},   {"Movil", "SI"},  {"Portable", "SI"}, {"PrefijoPortable", "EA8"}};
    for (int i = 5; i <= 13; ++i) f1[QStringLiteral("Banda%1").arg(i)] = "NO";
    FLogConcurso* f = Nuevo(QStringLiteral("BANDAS"), f1);
    ASSERT_NE(f, nullptr);
    // Indexes 14 to 19 have no key in this row and must come out disabled as well.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(f->Option3D1(i)->isEnabled(), i <= 3) << i;
    EXPECT_EQ(f->IndiceBandaActual, 3);
    EXPECT_TRUE(f->Option3D1(3)->isChecked());
    EXPECT_EQ(f->BandaLinea, QStringLiteral("10"));
    EXPECT_EQ(T(f, C::Banda, 0), QStringLiteral("10"));
    EXPECT_TRUE(f->Option3D2(4)->isChecked());
    EXPECT_EQ(T(f, C::Modo, 0), QStringLiteral("SSB"));
    // An empty Boolean slot is written as False.
    EXPECT_EQ(f->Slot(151), QStringLiteral("0"));
    // All three situations are set to SI, and mobile wins: option 1 is checked and the suffix is
    // /M. The portable prefix still shows in its box, but the box and the options are locked
    // because the contest has fixed the situation.
    EXPECT_TRUE(f->Option3D3(1)->isChecked());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(f->Option3D3(i)->isEnabled());
    EXPECT_EQ(f->TextBase->text(), QStringLiteral("EA8"));
    EXPECT_FALSE(f->TextBase->isEnabled());
    EXPECT_EQ(f->SufijoBase, QStringLiteral("/M"));
}

// The own-situation suffix the QSOs take as Base, from the contest's situation.
TEST_F(FLogConcursoTest, ElSufijoDeLaSituacionPropia) {
    struct Caso {
        const char *fija, *portable, *prefijo, *esperado;
    };
    // Fixed beats the rest here and has no slash. Portable without a prefix gives /P; a bare
    // prefix gets a slash in front, EA8 to /EA8; one that already ends in a slash is taken as it
    // is, EA8/.
    const Caso casos[] = {
        {"SI", "NO", "", "FIJA"},     {"NO", "SI", "", "/P"},
        {"NO", "SI", "EA8", "/EA8"},  {"NO", "SI", "EA8/", "EA8/"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        Fila cambios{{"Fija", c.fija}, {"Portable", c.portable}, {"Movil", "NO"}, {"PrefijoPortable", c.prefijo}};
        ++n;
        FLogConcurso* f = Nuevo(QStringLiteral("SITUACION%1").arg(n), cambios, n);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->SufijoBase, QString::fromLatin1(c.esperado));
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Looks at the buttons twice per case: first with the new line open, then after
// HabilitaBotonesConcurso, where the commands depend on whether the edition has QSOs.
TEST_F(FLogConcursoTest, EstadoDeLosBotonesYDestinoDelFoco) {
    struct Caso {
        const char* nombre;
        int qsos;
        bool comarcas;
    };
    int numero = 1;
    // The same contest comes with and without QSOs to separate its two effects on format 5: the
    // name selects it, but it is enabled just when there is also something to list.
    for (const Caso& c : {Caso{"SIN QSOS", 0, false}, Caso{"CON QSOS", 2, false}, Caso{"COMARCAS CATALANAS", 2, true},
                          Caso{"COMARCAS CATALANAS", 0, true}}) {
        SCOPED_TRACE(numero);
        const QString nombre = QString::fromUtf8(c.nombre);
        // The two COMARCAS CATALANAS cases share name and edition, so QSOs left from the first
        // would make the second one look filled.
        Libro()->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        if (c.qsos) AnadeQsos(nombre, c.qsos);
        // Each case its own edition of its own contest.
        Fila cambios;
        FLogConcurso* f = Nuevo(nombre, cambios, numero);
        ASSERT_NE(f, nullptr);
        // The new line disables the commands and enables F12 and Esc.
        for (QWidget* w : {static_cast<QWidget*>(f->ModificarReg), static_cast<QWidget*>(f->Listar),
                           static_cast<QWidget*>(f->Volver), static_cast<QWidget*>(f->FechaActual)})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(f->Aceptar->isEnabled());
        EXPECT_TRUE(f->Cancelar->isEnabled());
        // Called directly while the line is still open, which exercises the rule for the buttons
        // without leaving the line by key.
        f->HabilitaBotonesConcurso();
        const bool hay = c.qsos > 0;
        for (QWidget* w : {static_cast<QWidget*>(f->ModificarReg), static_cast<QWidget*>(f->BorrarReg),
                           static_cast<QWidget*>(f->Libro), static_cast<QWidget*>(f->ActMult),
                           static_cast<QWidget*>(f->Listar), static_cast<QWidget*>(f->TipoViaEnvioQSL),
                           static_cast<QWidget*>(f->Qsl), static_cast<QWidget*>(f->QslQso),
                           static_cast<QWidget*>(f->QslTodos)})
            EXPECT_EQ(w->isEnabled(), hay) << w->objectName().toStdString();
        for (int i = 0; i <= 4; ++i) EXPECT_EQ(f->Formato(i)->isEnabled(), hay);
        EXPECT_EQ(f->Formato(5)->isEnabled(), hay && c.comarcas);
        EXPECT_FALSE(f->ListarHoja->isEnabled());
        EXPECT_FALSE(f->Aceptar->isEnabled());
        EXPECT_FALSE(f->Cancelar->isEnabled());
        EXPECT_TRUE(f->Volver->isEnabled());
        EXPECT_TRUE(f->FechaActual->isEnabled());
        // Checked even in the case with no QSOs, where the button is disabled: the choice and the
        // permission are separate states.
        if (c.comarcas) EXPECT_TRUE(f->Formato(5)->isChecked());
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++numero;
    }
}

// ColocaFoco picks a widget from three shared values, the entry zone, the state and QsoEnEntrada.
// The table covers their combinations; after it come the events that call for the focus to be
// placed: clicks on frames, a return from minimised and a return from other windows.
TEST_F(FLogConcursoTest, ColocaFocoSegunZonaYEstado) {
    AnadeQsos(QStringLiteral("FOCO"), 3);
    FLogConcurso* f = Nuevo(QStringLiteral("FOCO"));
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* zona;
        const char* estado;
        bool enEntrada;
        QWidget* destino;  // null: the focus stays where it was
    };
    // The time box is not the destination of any case, so finding the focus there afterwards
    // proves that it was not moved.
    QLineEdit* otra = f->Caja(C::HoraQso, 0);
    const Caso casos[] = {
        {"LINEAQSOS", "ALTA", false, f->CajaActual(C::Indicativo)},
        {"LINEAQSOS", "MODIFICAR", false, f->CajaActual(C::Indicativo)},
        {"LINEAQSOS", "BORRAR", false, f->Cancelar},
        {"LINEAQSOS", "Estadistica", false, nullptr},
        {"LINEAQSOS", "", true, f->CajaActual(C::Indicativo)},
        {"LINEAQSOS", "", false, f->CajaActual(C::FechaQso)},
        {"QSO", "ALTA", false, f->Text1(4)},
        {"QSO", "", false, nullptr},
        {"OTRA", "ALTA", false, nullptr},
    };
    const QString estado = f->EstadoConcurso;
    // BORRAR sends the focus to this button, and Qt does not give the focus to a disabled widget.
    f->Cancelar->setEnabled(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.zona) + "/" + c.estado);
        otra->setFocus();
        // ZonaEntrada lives in the state shared by the QSO windows and not in this one, so each
        // case sets it afresh.
        bv::qso::Qso().ZonaEntrada = QString::fromLatin1(c.zona);
        f->EstadoConcurso = QString::fromLatin1(c.estado);
        f->QsoEnEntrada = c.enEntrada;
        f->ColocaFoco();
        EXPECT_EQ(QApplication::focusWidget(), c.destino ? c.destino : otra);
        // Browsing marks the active line by its date, which has the focus.
        EXPECT_EQ(Amarilla(f, f->LineaActual()), c.destino == f->CajaActual(C::FechaQso));
    }
    // A click beside the controls of a frame puts the focus back where the state wants it.
    f->EstadoConcurso = QStringLiteral("ALTA");
    bv::qso::Qso().ZonaEntrada = QStringLiteral("LINEAQSOS");
    // The point (2, 2) lies in the frame's corner, so the press reaches the frame itself and not
    // one of its controls.
    for (QWidget* marco : {static_cast<QWidget*>(f->FrameBanda), static_cast<QWidget*>(f->FrameLista),
                           static_cast<QWidget*>(f->FrameMenu(0)), static_cast<QWidget*>(f->FrameMenu(1))}) {
        otra->setFocus();
        QTest::mouseClick(marco, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::Indicativo)) << marco->objectName().toStdString();
    }
    // Back from minimised, the first own-situation option to get the focus puts it back
    // (the focus is off the callsign box first: leaving that box takes the mark itself).
    otra->setFocus();
    f->VentanaMinimizada = true;
    // Sending the event by hand runs the option's focus handler without moving the real focus. It
    // therefore stays on the time box unless the handler moves it.
    QFocusEvent foco(QEvent::FocusIn);
    QApplication::sendEvent(f->Option3D3(0), &foco);
    EXPECT_FALSE(f->VentanaMinimizada);
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::Indicativo));
    // The flag was used up by the first event. A second one must leave the focus alone, or an
    // operator could not stay on these options.
    otra->setFocus();
    QApplication::sendEvent(f->Option3D3(0), &foco);
    EXPECT_EQ(QApplication::focusWidget(), otra);
    // Nothing moves during the first activation.
    f->PrimeraActivacion = true;
    otra->setFocus();
    // The saved state returns to ALTA in the row of LINEAQSOS, a combination that moved the focus
    // in the table above. Only PrimeraActivacion holds it back now.
    f->EstadoConcurso = estado;
    bv::qso::Qso().ZonaEntrada = QStringLiteral("LINEAQSOS");
    f->ColocaFoco();
    EXPECT_EQ(QApplication::focusWidget(), otra);
    f->PrimeraActivacion = false;
    // Back from a box of its own the focus stays on the box its caller chose
    // (a refused line's box to correct); back from another window it goes
    // where the state wants it.
    f->EstadoConcurso = QStringLiteral("ALTA");
    bv::qso::Qso().ZonaEntrada = QStringLiteral("LINEAQSOS");
    for (const bool propia : {true, false}) {
        SCOPED_TRACE(propia ? "caja propia" : "otra ventana");
        otra->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), otra);
        if (propia) {
            QDialog caja(f);
            caja.setWindowTitle(QStringLiteral("ERROR"));
            // Armed before exec, which blocks until the dialog ends; the hook rejects the dialog
            // once it opens.
            bv::test::AlAbrirse<QDialog>([](QDialog& d) { d.reject(); });
            caja.exec();
        } else {
            // A widget without a parent is a window unrelated to the log, unlike the dialog above,
            // whose parent is f. The window tells the two returns apart.
            QWidget ajena;
            ajena.show();
            QApplication::setActiveWindow(&ajena);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ajena));
        }
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        // Lets whatever the activation queued run before the focus is read; otherwise a move still
        // to come would go unseen.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), propia ? otra : f->CajaActual(C::Indicativo));
    }
    // The digital panel leaves the chosen side panel as it was.
    QTest::mouseClick(f->ManipuladorCw, Qt::LeftButton);
    EXPECT_EQ(f->PanelLateralActual, 4);
    EXPECT_EQ(f->ManipuladorCw->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    // The digital panel hides the keyer without changing PanelLateralActual, so
    // MuestraPanelLateral can bring back panel 4 afterwards.
    f->MuestraPanelDigital();
    EXPECT_FALSE(f->PanelManipuladorCw->isVisible());
    f->MuestraPanelLateral(true);
    EXPECT_TRUE(f->PanelManipuladorCw->isVisible());
    EXPECT_EQ(f->PanelLateralActual, 4);
}


// A locked line box dropped on the list-format panel shows that panel alone,
// with the chosen panel and the buttons' colours as they were; other drops
// are refused.
TEST_F(FLogConcursoTest, UnaCajaDeLineaSueltaEnElPanelDeFormatosLoMuestra) {
    AnadeQsos(QStringLiteral("ARRASTRE"), 2);
    FLogConcurso* f = Nuevo(QStringLiteral("ARRASTRE"));
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->ManipuladorCw, Qt::LeftButton);
    ASSERT_TRUE(f->PanelManipuladorCw->isVisible());
    const QPoint punto(4, 4);
    // Plays a drag entering the panel and then the drop, both with the given data type, and
    // answers true when both events were accepted. The payload is the same in the two calls, so
    // the type alone decides.
    const auto suelta = [&](const QString& tipo) {
        QMimeData datos;
        datos.setData(tipo, "Indicativo");
        QDragEnterEvent entra(punto, Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->PanelFormatoLog, &entra);
        QDropEvent suelta(QPointF(punto), Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->PanelFormatoLog, &suelta);
        return entra.isAccepted() && suelta.isAccepted();
    };
    // The refused type goes first, while the keyer is still showing, to prove that a refusal
    // leaves the panels as they were.
    EXPECT_FALSE(suelta(QStringLiteral("text/plain")));
    EXPECT_TRUE(f->PanelManipuladorCw->isVisible());
    EXPECT_FALSE(f->PanelFormatoLog->isVisible());
    EXPECT_TRUE(suelta(QStringLiteral("application/x-brivante-caja-linea")));
    EXPECT_TRUE(f->PanelFormatoLog->isVisible());
    for (QWidget* p : {f->PanelImprimirQSL, f->PanelLLamadasFonia, f->PanelManipuladorCw, f->PanelDigital})
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    // The panel is shown without being chosen: the index and the blue text stay with the keyer,
    // and the format button stays black.
    EXPECT_EQ(f->PanelLateralActual, 4);
    EXPECT_EQ(f->ManipuladorCw->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    EXPECT_EQ(f->FormatoLog->palette().color(QPalette::ButtonText), QColor(Qt::black));
    // A press on a locked box is held for the drag, never a click into it.
    QLineEdit* bloqueada = nullptr;
    // Takes the first box that is both locked and visible. Which boxes are locked depends on the
    // line, so the test searches for one; once found, the inner condition stops later columns from
    // replacing it.
    for (C c : {C::FechaQso, C::HoraQso, C::Indicativo, C::Banda, C::Modo})
        for (int l = 0; l < 7 && !bloqueada; ++l)
            if (FLogConcurso::ArrastreCaja(f->Caja(c, l)) == 1 && f->Caja(c, l)->isVisible()) bloqueada = f->Caja(c, l);
    ASSERT_NE(bloqueada, nullptr);
    // The focus is compared with what it was and not with a given widget, since the test is about
    // the press changing nothing.
    QWidget* antes = QApplication::focusWidget();
    QTest::mouseClick(bloqueada, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), antes);
}

// The page shown: the QSO number on each line, 0 for an empty line.
std::vector<int> Pagina(FLogConcurso* f) {
    std::vector<int> r;
    for (int l = 0; l < 7; ++l) r.push_back(f->Caja(C::NumeroQso, l)->text().toInt());
    return r;
}

// Builds the page expected from QSO numbers: up to seven from the first one, then zeros. Desde(8,
// 10) is 8, 9, 10, 0, 0, 0, 0, and Desde(1, 0) is a page of seven empty lines.
std::vector<int> Desde(int primero, int hasta) {
    std::vector<int> r;
    for (int n = primero; n <= hasta && r.size() < 7; ++n) r.push_back(n);
    while (r.size() < 7) r.push_back(0);
    return r;
}

TEST_F(FLogConcursoTest, PaginasDeSieteSobreLosQsosDeLaEdicion) {
    struct Paso {
        int tecla;
        std::vector<int> pagina;  // empty: as it was
        int linea;                // active line
        int posicion;             // PosicionUltimaLinea
        bool pita;
    };
    // The four sizes cover the edges: a page partly filled, one exactly full, a second page partly
    // filled and two full ones.
    struct Caso {
        int qsos;
        std::vector<int> carga;  // the page after the load and Up
        int linea;
        std::vector<Paso> pasos;
    };
    const int PgUp = Qt::Key_PageUp, PgDn = Qt::Key_PageDown, Ini = Qt::Key_Home, Fin = Qt::Key_End,
              Arr = Qt::Key_Up, Aba = Qt::Key_Down;
    // Keys that cross a page land on the nearest end: Page Up and Up go to the last line of the
    // page before, Page Down and Down to the first line of the next. End goes to the first line of
    // the last page and not to the last QSO, so with 14 QSOs it lands on position 8. A key with
    // nowhere to go beeps and moves nothing.
    const Caso casos[] = {
        {3, Desde(1, 3), 2,
         {{PgUp, {}, 2, 3, true}, {PgDn, {}, 2, 3, true}, {Arr, {}, 1, 2, false}, {Ini, Desde(1, 3), 0, 1, false},
          {Arr, {}, 0, 1, true}, {Fin, Desde(1, 3), 0, 1, false}}},
        {7, Desde(1, 7), 6, {{Arr, {}, 5, 6, false}, {Aba, {}, 6, 7, false}, {PgDn, {}, 6, 7, true}}},
        {10, Desde(8, 10), 2,
         {{PgUp, Desde(1, 7), 6, 7, false}, {PgDn, Desde(8, 10), 0, 8, false}, {PgDn, {}, 0, 8, true},
          {Arr, Desde(1, 7), 6, 7, false}, {Aba, Desde(8, 10), 0, 8, false}, {Ini, Desde(1, 7), 0, 1, false},
          {Fin, Desde(8, 10), 0, 8, false}}},
        {14, Desde(8, 14), 6,
         {{Ini, Desde(1, 7), 0, 1, false}, {Aba, {}, 1, 2, false}, {PgDn, Desde(8, 14), 0, 8, false},
          {Arr, Desde(1, 7), 6, 7, false}, {Aba, Desde(8, 14), 0, 8, false}, {Fin, Desde(8, 14), 0, 8, false},
          {PgUp, Desde(1, 7), 6, 7, false}}},
    };
    int numero = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qsos);
        const QString nombre = QStringLiteral("PAGINAS %1").arg(c.qsos);
        Libro()->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        QList<Qso> qsos;
        // Each QSO carries its own number as the literal, L1, L2 and so on, so the test can later
        // tell which QSO a literal was taken from.
        for (int i = 1; i <= c.qsos; ++i) qsos << Qso{i, "14", "SSB", i, QStringLiteral("L%1").arg(i)};
        AnadeQsos(nombre, qsos);
        FLogConcurso* f = Nuevo(nombre, {}, numero++);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->TotalQsosConcurso, c.qsos);
        EXPECT_EQ(f->NumQsos->text(), QStringLiteral("Pulse ENTER"));
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
        // The open line counts as one more position: with 10 QSOs it is position 11.
        EXPECT_EQ(f->PosicionUltimaLinea, c.qsos + 1);
        // In "ALTA" the page keys beep and change nothing.
        for (int tecla : {PgUp, PgDn, Ini, Fin, Aba}) {
            // Up is missing from this loop because in ALTA it does not beep: it abandons the line,
            // as the next step shows.
            const int antes = Pitidos();
            Pulsa(f, tecla);
            EXPECT_EQ(Pitidos(), antes + 1) << tecla;
            EXPECT_EQ(f->PosicionUltimaLinea, c.qsos + 1);
        }
        EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::Indicativo));
        Pulsa(f, Arr);  // the new line abandoned
        EXPECT_EQ(f->EstadoConcurso, QString());
        EXPECT_EQ(Pagina(f), c.carga);
        EXPECT_EQ(f->LineaActual(), c.linea);
        EXPECT_EQ(f->PosicionUltimaLinea, c.qsos);
        EXPECT_EQ(f->NumQsos->text(), QStringLiteral(" %1 QSO").arg(c.qsos));
        for (const Paso& p : c.pasos) {
            SCOPED_TRACE(p.tecla);
            // A step with an empty page means that the page must not change, so the page is read
            // before the key.
            const std::vector<int> antes = Pagina(f);
            const int pitidos = Pitidos();
            Pulsa(f, p.tecla);
            EXPECT_EQ(Pagina(f), p.pagina.empty() ? antes : p.pagina);
            EXPECT_EQ(f->LineaActual(), p.linea);
            EXPECT_EQ(f->PosicionUltimaLinea, p.posicion);
            // Asks whether the key beeped at all, not how many times.
            EXPECT_EQ(Pitidos() > pitidos, p.pita);
            EXPECT_TRUE(Amarilla(f, f->LineaActual()));
            for (int l = 0; l < 7; ++l)
                if (l != f->LineaActual()) EXPECT_FALSE(Amarilla(f, l)) << l;
            // The current row is the active line's QSO.
            EXPECT_EQ(f->QsosConcurso->value(QStringLiteral("NumeroQso")).toInt(), p.posicion);
            EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::FechaQso));
        }
        // End, then Down to the last QSO and once more: a new line below it.
        Pulsa(f, Fin);
        while (f->PosicionUltimaLinea < c.qsos) Pulsa(f, Aba);
        // End left the position on the first line of the last page, and the loop walked down to
        // the last QSO. One more Down has no QSO to go to and opens the new line.
        Pulsa(f, Aba);
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
        // The new line remembers what the last QSO received; contests whose literal repeats part
        // of the previous one build on it.
        EXPECT_EQ(f->LiteralRecibidoAnterior, QStringLiteral("L%1").arg(c.qsos));
        EXPECT_EQ(f->LineaActual(), c.qsos % 7);
        // "LISTAR": any key ends it and is swallowed.
        Pulsa(f, Arr);
        // Set by hand to stand for a listing in progress. Down would normally move or open a line,
        // so an unchanged line shows that the key did no more than end the state.
        f->EstadoConcurso = QStringLiteral("LISTAR");
        const int linea = f->LineaActual();
        QTest::keyClick(f->CajaActual(C::FechaQso), Qt::Key_Down);
        EXPECT_EQ(f->EstadoConcurso, QString());
        EXPECT_EQ(f->LineaActual(), linea);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With no QSOs the position stays at 1 and the page stays empty whichever key is pressed. Down is
// not in the loop because it is the key that opens the line again.
TEST_F(FLogConcursoTest, UnaEdicionSinQsosPitaEnLosBordes) {
    FLogConcurso* f = Nuevo(QStringLiteral("VACIO"), {{"Numeral", 12344}});
    ASSERT_NE(f, nullptr);
    // Four digits are a minimum width and not a limit: 12344 + 1 is shown in full.
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QStringLiteral("12345"));
    EXPECT_EQ(T(f, C::NumeroQso, 0), QStringLiteral("1"));
    Pulsa(f, Qt::Key_Up);
    EXPECT_EQ(f->EstadoConcurso, QString());
    // Abandoning clears the line on the screen, stops its clock and returns to browsing, but the
    // serial stays reserved for this window.
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QString());
    EXPECT_TRUE(f->NavegacionLineas);
    EXPECT_FALSE(f->QsoEnEntrada);
    EXPECT_FALSE(f->Timer2->isActive());
    for (int tecla : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}) {
        const int antes = Pitidos();
        Pulsa(f, tecla);
        EXPECT_EQ(Pitidos(), antes + 1) << tecla;
        EXPECT_EQ(Pagina(f), Desde(1, 0));
        EXPECT_EQ(f->PosicionUltimaLinea, 1);
    }
    // The abandoned line comes back with its number and serial, reserved once.
    Pulsa(f, Qt::Key_Down);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(T(f, C::NumeroQso, 0), QStringLiteral("1"));
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QStringLiteral("12345"));
    // Still 12345: opening the line a second time takes the reserved serial again. A second
    // reservation would leave 12346 and a gap in the serials sent.
    EXPECT_EQ(Numeral(), 12345);
}


// The serial comes from one of two sources. An ordinary contest takes the counter in its own row
// and reserves the next; a contest numbered by band or by mode works it out from the logbook and
// leaves the counter at 0.
TEST_F(FLogConcursoTest, ElNumeralEnviadoDeLaLineaNueva) {
    struct Caso {
        const char* nombre;
        Fila cambios;
        QList<Qso> qsos;
        int ultimaQsl;  // band index x 100 + mode index
        const char* numeral;
        bool bloqueado;
        int reservado;  // Numeral of the contest row afterwards
    };
    // Serial 7 on band 14 and serial 3 on band 7. The third QSO, on band 7 with no serial, checks
    // that a missing one does not restart the count.
    const QList<Qso> porBanda = {Qso{1, "14", "SSB", 7}, Qso{2, "7", "SSB", 3}, Qso{3, "7", "SSB", QVariant()}};
    const Fila bandas{{"Banda2", "SI"}, {"Banda4", "SI"}};
    // Stored before a window opens, so the setting is already there when the contest's name is
    // compared with it.
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteConcursoMemorialPorBanda),
                            QStringLiteral("MEMORIAL EA4XYZ"));
    const Caso casos[] = {
        {"PRIMERO", {}, {}, 404, "0001", false, 1},
        {"SORTEO", {}, {}, 404, "00001", false, 1},
        {"SIN SERIE", {{"EnviaNumeral", "NO"}}, {}, 404, "0", true, 0},
        {"CNFM", bandas, porBanda, 204, "0004", false, 0},
        {"CNFM", bandas, porBanda, 404, "0008", false, 0},
        {"CNFM", bandas, {}, 204, "0001", false, 0},
        // The memorial contest's name is a setting.
        {"MEMORIAL EA4XYZ", bandas, porBanda, 204, "0004", false, 0},
        {"MEMORIAL EA4XY", bandas, porBanda, 204, "0001", false, 1},
        {"SPDX-CONTEST", Fila{{"Banda4", "SI"}, {"Modo1", "SI"}, {"Modo4", "SI"}}, {Qso{1, "14", "CW", 5}, Qso{2, "14", "SSB", 9}}, 401,
         "0006", false, 0},
    };
    int numero = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(numero);
        const QString nombre = QString::fromUtf8(c.nombre);
        // Names repeat from case to case, so the rows and QSOs of the case before are removed
        // first.
        Ejecuta(QStringLiteral("DELETE FROM Concursos"));
        Libro()->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Libro()->execute(QStringLiteral("UPDATE Control SET UltimaQsl = ?"), {c.ultimaQsl});
        AnadeQsos(nombre, c.qsos);
        FLogConcurso* f = Nuevo(nombre, c.cambios, numero);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(T(f, C::NumeralEnviado, f->LineaActual()), QString::fromLatin1(c.numeral));
        // A contest that sends no serial shows a 0 that cannot be typed over; ArrastreCaja is 1
        // for a locked box.
        EXPECT_EQ(FLogConcurso::ArrastreCaja(f->CajaActual(C::NumeralEnviado)), c.bloqueado ? 1 : 0);
        EXPECT_EQ(Numeral(numero).toInt(), c.reservado);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++numero;
    }
}

// Opens a contest that sends points without saying how many, so the line falls back to 1, and
// checks which boxes the defaults fill and which of them end up locked.
TEST_F(FLogConcursoTest, ValoresPorDefectoDeLaLineaNueva) {
    FLogConcurso* f = Nuevo(QStringLiteral("DEFECTOS"),
                            {{"EnviaPuntos", "SI"}, {"PuntosEnviados", QVariant()}, {"RecibeNumeral", "NO"},
                             {"Manager", "EA4QSL"}, {"LocatorConcurso", "IN80DO"}});
    ASSERT_NE(f, nullptr);
    const int l = f->LineaActual();
    EXPECT_EQ(T(f, C::PuntosEnviados, l), QStringLiteral("1"));
    EXPECT_EQ(T(f, C::QraLocatorEnviado, l), QStringLiteral("IN80DO"));
    EXPECT_EQ(FLogConcurso::ArrastreCaja(f->CajaActual(C::QraLocatorEnviado)), 1);
    // Locked by the defaults; the line's unlock takes it back, as the serial is always typed.
    EXPECT_EQ(T(f, C::NumeralRecibido, l), QStringLiteral("0"));
    EXPECT_EQ(FLogConcurso::ArrastreCaja(f->CajaActual(C::NumeralRecibido)), 0);
    EXPECT_EQ(FLogConcurso::ArrastreCaja(f->CajaActual(C::LiteralEnviado)), 1);
    EXPECT_EQ(FLogConcurso::ArrastreCaja(f->CajaActual(C::Indicativo)), 0);
    EXPECT_EQ(f->Text1(30)->text(), QStringLiteral("EA4QSL"));
    EXPECT_EQ(f->Text1(38)->text(), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(f->Text1(14)->text(), QStringLiteral("N"));
    EXPECT_EQ(f->Label11->text(), QStringLiteral("Pulse [FLECHA-Arriba] o CANCELAR"));
    // While a line is open its clock runs each 30 seconds, so the time shown does not fall behind
    // by a whole minute.
    EXPECT_TRUE(f->Timer2->isActive());
    EXPECT_EQ(f->Timer2->interval(), 30000);
    EXPECT_FALSE(f->Estadisticas->isEnabled());
    // A locked box cannot be clicked into.
    QLineEdit* bloqueada = f->CajaActual(C::LiteralEnviado);
    f->CajaActual(C::Indicativo)->setFocus();
    QTest::mouseClick(bloqueada, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), bloqueada);

    // Slot 79 gives the sent points.
    Ejecuta(QStringLiteral("DELETE FROM Concursos"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same contest settings but with 3 points given, under a number of its own.
    f = Nuevo(QStringLiteral("PUNTOS"), {{"EnviaPuntos", "SI"}, {"PuntosEnviados", 3}}, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(T(f, C::PuntosEnviados, f->LineaActual()), QStringLiteral("3"));
}

TEST_F(FLogConcursoTest, InformesPorDefectoSegunElModo) {
    FLogConcurso* f = Nuevo(QStringLiteral("INFORMES"));
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* modo;
        int indice;
        bool rstUser;  // RstUser of the mode's button, for 8 to 17
        const char* rst;
    };
    // The first four modes have a fixed report whatever the button says: SSB stays at 59 with the
    // flag set, and CW at 599 without it. Indexes 8 to 17 follow their flag. Index 18 is past that
    // range and gets 59 although the flag is on.
    const Caso casos[] = {{"CW", 1, false, "599"},     {"RTTY", 6, false, "599"},  {"PACKET", 7, false, "599"},
                          {"SSB", 4, true, "59"},      {"PSK31", 8, true, "599"},  {"PSK31", 8, false, "59"},
                          {"FT8", 17, true, "599"},    {"JT65", 18, true, "59"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        // A button's column number is its index less 7: index 8 reads RstUser1 and index 17 reads
        // RstUser10, the two ends of the range.
        Libro()->execute(QStringLiteral("UPDATE Banda SET RstUser1 = ?, RstUser10 = ?"), {c.rstUser, c.rstUser});
        // The mode is set in the window's fields and the line is prepared directly, without
        // pressing the mode buttons, so the report depends on these two values alone.
        f->ModoLinea = QString::fromLatin1(c.modo);
        f->IndiceModoActual = c.indice;
        f->PreparaLineaNuevoQso();
        EXPECT_EQ(f->RstPorDefecto, QString::fromLatin1(c.rst));
        EXPECT_EQ(T(f, C::RsEnviado, f->LineaActual()), QString::fromLatin1(c.rst));
        EXPECT_EQ(T(f, C::RsRecibido, f->LineaActual()), QString::fromLatin1(c.rst));
        EXPECT_EQ(T(f, C::Modo, f->LineaActual()), QString::fromLatin1(c.modo));
    }
}

TEST_F(FLogConcursoTest, FechaHoraYReglasDeConcursoDeLaLineaNueva) {
    auto& g = bv::shell::Shell();
    // The difference is taken away from UTC to give local time: 08:15 less -2 hours is 10:15.
    g.DiferenciaHoraUtc = -2.0f;
    // A fixed clock makes the times exact; it moves only when the test advances it. Both windows
    // use the same clock, so the second one opens at 08:16 UTC and shows 10:16.
    bv::platform::Clock::setFixedUtc(QDateTime(QDate(2024, 5, 1), QTime(8, 15), Qt::UTC));
    // UTC for an ordinary contest, the station's local time for "COMARCAS
    // CATALANAS", before and after the clock's tick.
    FLogConcurso* f = Nuevo(QStringLiteral("UTC"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(T(f, C::HoraQso, 0), QStringLiteral("08:15"));
    bv::platform::Clock::advance(60 * 1000);
    // Called by hand because the real timer would take 30 seconds to fire.
    f->Timer2Tick();
    EXPECT_EQ(T(f, C::HoraQso, 0), QStringLiteral("08:16"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = Nuevo(QStringLiteral("COMARCAS CATALANAS"), {}, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(T(f, C::HoraQso, 0), QStringLiteral("10:16"));
    bv::platform::Clock::advance(60 * 1000);
    f->Timer2Tick();
    EXPECT_EQ(T(f, C::HoraQso, 0), QStringLiteral("10:17"));
    EXPECT_EQ(T(f, C::FechaQso, 0), QStringLiteral("01-05-2024"));

    // Another day in FechaActual: that date, no time, no clock, the focus on the time.
    Pulsa(f, Qt::Key_Up);
    f->FechaActual->setText(QStringLiteral("30-04-2024"));
    // The text and the flag are set together: the flag tells the window that the date shown is not
    // today's.
    f->FechaEsHoy = false;
    Pulsa(f, Qt::Key_Down);
    EXPECT_EQ(T(f, C::FechaQso, 0), QStringLiteral("30-04-2024"));
    // The present time means nothing for a QSO of another day, so the box stays empty, the clock
    // does not run over it and the focus waits there for the operator.
    EXPECT_EQ(T(f, C::HoraQso, 0), QString());
    EXPECT_FALSE(f->Timer2->isActive());
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(C::HoraQso, 0));
}

// In this contest the sent literal is the serial in three digits and the first three characters of
// the last literal received. With nothing received yet it is "001 000"; serial 2 after ABCDE gives
// "002 ABC".
TEST_F(FLogConcursoTest, LzOpenCwYLineaPorSatelite) {
    Ejecuta(QStringLiteral("DELETE FROM Concursos"));
    FLogConcurso* f = Nuevo(QStringLiteral("LZ OPEN CW"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(T(f, C::LiteralEnviado, 0), QStringLiteral("001 000"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnadeQsos(QStringLiteral("LZ OPEN CW 2"), {Qso{1, "14", "SSB", 1, QStringLiteral("ABCDE")}});
    f = Nuevo(QStringLiteral("LZ OPEN CW 2"), {{"Numeral", 1}}, 2);
    ASSERT_NE(f, nullptr);
    // Only the exact name has the rule.
    EXPECT_EQ(T(f, C::LiteralEnviado, 1), QString());
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnadeQsos(QStringLiteral("LZ OPEN CW"), {Qso{2, "14", "SSB", 1, QStringLiteral("ABCDE")}});
    // Puts the counter at 1, as if that QSO had used it, so the line that opens next takes serial
    // 2.
    Ejecuta(QStringLiteral("UPDATE Concursos SET Numeral = 1 WHERE NumeroOrden = 1"));
    // The contest's row is still there from the start of the test, so it is activated again and
    // not created.
    f = Activa(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(T(f, C::NumeralEnviado, 1), QStringLiteral("0002"));
    EXPECT_EQ(T(f, C::LiteralEnviado, 1), QStringLiteral("002 ABC"));

    // Via satellite the line takes the satellite's uplink band and mode.
    Pulsa(f, Qt::Key_Up);
    f->ViaQsoLinea = QStringLiteral("SAT");
    // The four boxes are name, uplink band, mode and downlink band. The line takes its band from
    // the uplink, 144, and keeps 432 as the receiving band.
    const char* const sat[] = {"AO-7", "144", "CW", "432"};
    for (int i = 0; i < 4; ++i) f->Satelite(i)->setText(QString::fromLatin1(sat[i]));
    f->ListaBandasModos(10)->clear();
    // The list is refilled with AO-7 in second place, so that row 1 can only come from a search by
    // name and not from a default.
    f->ListaBandasModos(10)->addItems({QStringLiteral("FO-29"), QStringLiteral("AO-7"), QString()});
    Pulsa(f, Qt::Key_Down);
    EXPECT_EQ(T(f, C::Banda, 1), QStringLiteral("144"));
    EXPECT_EQ(T(f, C::Modo, 1), QStringLiteral("CW"));
    EXPECT_EQ(f->Text1(35)->text(), QStringLiteral("AO-7"));
    EXPECT_EQ(f->Text1(36)->text(), QStringLiteral("144"));
    EXPECT_EQ(f->Text1(37)->text(), QStringLiteral("432"));
    EXPECT_EQ(f->Text1(14)->text(), QStringLiteral("SAT"));
    EXPECT_EQ(f->ListaBandasModos(10)->currentRow(), 1);
}


// If the row vanishes while the window is open, the window keeps working with the serial it
// already had. Neither opening the line again nor closing may bring the row back or raise a
// message.
TEST_F(FLogConcursoTest, UnConcursoBorradoDejaLaVentanaSinReservaNiDevolucion) {
    FLogConcurso* f = Nuevo(QStringLiteral("BORRADO"), {{"Numeral", 5}});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QStringLiteral("0006"));
    Ejecuta(QStringLiteral("DELETE FROM Concursos"));
    Pulsa(f, Qt::Key_Up);
    Pulsa(f, Qt::Key_Down);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QStringLiteral("0006"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The count shows that giving back the serial did not create a row for the deleted contest.
    EXPECT_EQ(bv::db::Database::open(Ruta())->scalar(QStringLiteral("SELECT COUNT(*) FROM Concursos")).toInt(), 0);
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString().c_str();
}


// Every contest named in the window's tables gets its rule in a real window.
TEST_F(FLogConcursoTest, CadaNombreDeLasTablasTieneSuRegla) {
    namespace t = bv::concursos::TablasLogConcurso;
    int numero = 1;
    // Deletes the other contests first, so just one row exists at a time, and counts the number up
    // through a captured reference.
    auto abre = [&](const QString& nombre) {
        Ejecuta(QStringLiteral("DELETE FROM Concursos"));
        return Nuevo(nombre, {}, numero++);
    };
    auto cierra = [](FLogConcurso* f) {
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The loops walk the tables themselves, so a name added to one of them is tested without
    // touching this code.
    for (const QString& nombre : t::NumeralPorBandaFijos()) {
        SCOPED_TRACE(nombre.toStdString());
        FLogConcurso* f = abre(nombre);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->NumeralPorBanda);
        // Both kinds of numbering work out the serial from the logbook, so a contest may follow
        // one of them but not both.
        EXPECT_FALSE(f->NumeralPorModo);
        cierra(f);
    }
    for (const QString& nombre : t::NumeralPorModo()) {
        FLogConcurso* f = abre(nombre);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->NumeralPorModo);
        EXPECT_FALSE(f->NumeralPorBanda);
        cierra(f);
    }
    for (const auto& fila : t::FormatosPorNombre()) {
        SCOPED_TRACE(fila.nombre);
        FLogConcurso* f = abre(QString::fromUtf8(fila.nombre));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Formato(fila.formato)->isChecked());
        cierra(f);
    }
    for (const auto& fila : t::CabecerasLiteral()) {
        SCOPED_TRACE(fila.nombre);
        FLogConcurso* f = abre(QString::fromUtf8(fila.nombre));
        ASSERT_NE(f, nullptr);
        // One table value feeds both headers, the received literal's and the sent one's.
        EXPECT_EQ(f->Label14->text(), QString::fromUtf8(fila.valor));
        EXPECT_EQ(f->Label8->text(), QString::fromUtf8(fila.valor));
        cierra(f);
    }
    for (const QString& nombre : t::ControlRecibidoNombres()) {
        SCOPED_TRACE(nombre.toStdString());
        FLogConcurso* f = abre(nombre);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->ConControlRecibido);
        cierra(f);
    }
    // A name only like a listed one has none of the rules.
    FLogConcurso* f = abre(QStringLiteral("CNFM 2"));
    // CNFM is listed, so "CNFM 2" shows that names are compared whole and not by how they begin.
    // It gets the general header and format 2, the choice for a contest without a rule.
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->NumeralPorBanda);
    EXPECT_FALSE(f->ConControlRecibido);
    EXPECT_EQ(f->Label14->text(), QStringLiteral("Siglas,Ref."));
    EXPECT_TRUE(f->Formato(2)->isChecked());
    cierra(f);
}

// The last satellite used comes back at the first activation, in the boxes
// and as the selection of the satellite list; the transverter combos hold
// the band captions but 1.8 and 3.5, show the stored choice and store a new one.
TEST_F(FLogConcursoTest, LaPrimeraActivacionRestauraElUltimoSateliteYElTransverter) {
    // Loaded before the file is written, since the name to store is taken from the fourth
    // satellite of this list.
    bv::qso::CargaSatelitesPredefinidos();
    const auto& lista = bv::qso::Selectores().SatelitesDisponibles;
    ASSERT_FALSE(lista[3].Nombre.isEmpty());
    // The remembered satellite is a file in the program folder holding its name on one line. It
    // has to be there before the window opens, because it is read during the first activation.
    const QString fichero = bv::files::resolve(QStringLiteral("BvSat01"));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lista[3].Nombre.toLatin1() + "\r\n");
    }
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    // The file holds just the name; the bands and the mode come from looking it up in the list.
    EXPECT_EQ((QStringList{f->Satelite(0)->text(), f->Satelite(1)->text(), f->Satelite(2)->text(),
                           f->Satelite(3)->text()}),
              (QStringList{lista[3].Nombre, lista[3].BandaSubida, lista[3].Modo, lista[3].BandaBajada}));
    EXPECT_EQ(f->ListaBandasModos(10)->currentRow(), 3);

    QComboBox* de = f->PanelRadio->TransverterDe;
    QComboBox* a = f->PanelRadio->TransverterA;
    // Eighteen items, since 1.8 and 3.5 are left out. The first item is therefore 7, and an item's
    // position is two less than the band's index in the option buttons.
    ASSERT_EQ(de->count(), 18);
    EXPECT_EQ(a->count(), 18);
    EXPECT_EQ(de->itemText(0), QStringLiteral("7"));
    EXPECT_EQ(de->currentIndex(), bv::qso::Selectores().IndiceBandaTransverterDe);
    // A choice is the item's position, kept in the logbook's Banda row.
    de->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, which Qt sends when a user makes a choice, so the
    // test emits it to run the code that stores it.
    emit de->activated(5);
    EXPECT_EQ(bv::qso::Selectores().IndiceBandaTransverterDe, 5);
    // Checked in the shared state and in the logbook: the first serves the open windows, and the
    // second is what a later start can read.
    EXPECT_EQ(Libro()->scalar(QStringLiteral("SELECT IndiceTransverterDe FROM Banda")).toInt(), 5);
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString().c_str();
}

}  // namespace prueba_flogconcurso
