// The entry of a contest line through the window's widgets: the header
// boxes and the current date, the callsign's Enter, the earlier-QSO panel
// and the duplicate mark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"

namespace prueba_entradaconcurso {

using bv::concursos::FLogConcurso;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;

// The contest row that Nuevo starts from. RecibeNumeral "NO" with RecibeLetras "SI" is what sends
// the focus from the callsign to the received letters, so tests that check the focus after Enter
// depend on these two values.
const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"},    {"RecibeNumeral", "NO"},
                  {"RecibeLetras", "SI"},  {"RecibeLocator", "NO"},
                  {"EnviaLocator", "NO"},  {"RepiteEstacion", "NO"}};

// Red marks a band or mode in the earlier-QSO panel that equals the line's. Cyan marks a band that
// differs from it, and is also the background of the box that has the focus.
const QColor kRojo(255, 0, 0), kCian(0, 255, 255);

// Fixture for one contest window: Guarda writes the earlier QSOs, Nuevo opens the window on
// contest 1, and Teclea works the line as an operator would.
class EntradaLinea : public bv::concursostest::VentanaLogConcurso {
public:
    // Filled by position in the tests, so the order of the fields matters: {1, "EA8AA", "14", {},
    // "10:00", "SSB", "L-0001"} sets the band, leaves the barra empty, then gives time, mode and
    // received literal.
    struct Anterior {
        int numero;
        QString indicativo;
        QString banda = QStringLiteral("14");
        QString barra = {};
        QString hora = QStringLiteral("10:00");
        QString modo = QStringLiteral("SSB");
        QString literal = {};
        QDate fecha = QDate(2024, 5, 1);
    };
    // Writes the QSOs as edition 2024, the edition Nuevo gives its contest, so that the window
    // finds them as its own. An empty barra or literal goes in as NULL, not as an empty text.
    void Guarda(const QString& concurso, const QList<Anterior>& qsos) {
        auto libro = Libro();
        for (const Anterior& q : qsos)
            libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                               "Indicativo, Barra, LiteralRecibido, RsRecibido, Concurso, Edicion, "
                               "IndicativoPropio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '59', ?, '2024', "
                               "'EA4ZZ')"),
                {q.numero, q.fecha, q.hora, q.banda, q.modo, q.indicativo,
                 q.barra.isEmpty() ? QVariant() : QVariant(q.barra),
                 q.literal.isEmpty() ? QVariant() : QVariant(q.literal), concurso});
    }
    // Lays `cambios` over a copy of kListo: a key that is there is replaced, a new one such as
    // HorasRepeticion is added. The result may be null, so each test asserts on it before using
    // the window.
    FLogConcurso* Nuevo(const QString& nombre, const Fila& cambios = {}) {
        Fila fila = kListo;
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(1, nombre, QStringLiteral("2024"), fila);
        return ActivaLog(1, nombre);
    }
    // Counts the beeps recorded since the script began, adding one for each box whose kind is
    // Beep. The number only grows while nothing resets the script, so tests keep an earlier value
    // and compare against that value plus one.
    int Pitidos() const {
        int n = 0;
        for (const auto& b : script.boxes()) n += b.kind == bv::ui::RecordedBox::Kind::Beep;
        return n;
    }
    // Everything recorded that is not a beep is a message, so the two counters split the script's
    // boxes between them.
    int Mensajes() const { return int(script.boxes().size()) - Pitidos(); }
    static QString T(FLogConcurso* f, C c) { return f->CajaActual(c)->text(); }
    // Lets pending events run first, so that a focus change still in the queue counts before the
    // widget is read.
    static QWidget* Foco() {
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Types into the box that has the focus, then Enter.
    static void Teclea(FLogConcurso* f, C c, const QString& texto, bool enter = true) {
        // QLineEdit does not select its text on OtherFocusReason, so the keys are added to what
        // the box holds: "/P" typed over "EA2XYZ" gives "EA2XYZ/P". An empty text with Enter is
        // therefore a second Enter on the same callsign.
        QLineEdit* caja = f->CajaActual(c);
        caja->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(caja, texto);
        // Without Enter the text stays typed but not taken, which lets a test look at what the
        // keys alone or the loss of focus do.
        if (enter) QTest::keyClick(caja, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Base is the palette role a line edit paints behind its text.
    static QColor Fondo(const QLineEdit* caja) { return caja->palette().color(QPalette::Base); }
};

// Follows one callsign from the empty box to the next field: focus, empty Enter, typing in lower
// case, a valid Enter, and last the /QRP ending.
TEST_F(EntradaLinea, ElIndicativoTecleadoEnLaLinea) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    // Opening the window may already have recorded beeps, so later checks count from here.
    const int pitidos = Pitidos();
    QLineEdit* caja = f->CajaActual(C::Indicativo);
    ASSERT_EQ(Foco(), caja);
    // The focus coming into the box disables F12 until the callsign is taken.
    f->CajaActual(C::HoraQso)->setFocus(Qt::OtherFocusReason);
    // The box already had the focus, and setting it again would send no focus-in event. The detour
    // through the time box makes one, and that event is what turns Aceptar off.
    caja->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(Foco(), caja);
    EXPECT_FALSE(f->Aceptar->isEnabled());
    EXPECT_EQ(Fondo(caja), kCian);
    // An empty Enter only beeps.
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(Pitidos(), pitidos + 1);
    EXPECT_FALSE(f->Aceptar->isEnabled());
    EXPECT_FALSE(f->IndicativoTecleado);
    // Set by hand before Enter so that box 1 can be seen to take it further down.
    f->SufijoBase = QStringLiteral("/P");
    QTest::keyClicks(caja, QStringLiteral("ea4/abc"));
    // The letters turn to capitals while they are typed, before any Enter, and the slash is
    // accepted.
    EXPECT_EQ(caja->text(), QStringLiteral("EA4/ABC"));
    caja->clear();
    QTest::keyClicks(caja, QStringLiteral("ea4abc"));
    QTest::keyClick(caja, Qt::Key_Return);
    // Still the one beep of the empty Enter: a callsign that is taken makes no sound.
    EXPECT_EQ(Pitidos(), pitidos + 1);
    EXPECT_TRUE(f->IndicativoTecleado);
    EXPECT_TRUE(f->Aceptar->isEnabled());
    // Box 1 receives SufijoBase. Box 14 holds the way the QSO was made, "N" here and "SAT" in the
    // satellite test.
    EXPECT_EQ(f->TextoCaja(1), QStringLiteral("/P"));
    EXPECT_EQ(f->TextoCaja(14), QStringLiteral("N"));
    EXPECT_EQ(f->Text2(0)->text(), QStringLiteral("EA4ABC"));
    EXPECT_FALSE(f->FrameBanda->isVisible());
    // Slot 39 "NO", slot 41 "SI": the received letters are next.
    EXPECT_EQ(Foco(), f->CajaActual(C::LiteralRecibido));
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString();
    // Leaving a callsign that ends in /QRP marks the QSO.
    Teclea(f, C::Indicativo, QStringLiteral("/qrp"), false);
    // No Enter was pressed on "EA4ABC/QRP"; it is the focus leaving the callsign box that writes
    // box 15.
    f->CajaActual(C::Duplicado)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(f->TextoCaja(15), QStringLiteral("QRP"));
}

// With the line's via at "SAT", Enter on the callsign copies the four satellite boxes into the
// QSO: name to box 35, 144 to the band and box 36, SSB to the mode, 432 to box 37.
TEST_F(EntradaLinea, ElSateliteDaBandaYModoSinTocarLaFrecuencia) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    f->ViaQsoLinea = QStringLiteral("SAT");
    const QString sat[] = {"AO-7", "144", "SSB", "432"};
    for (int k = 0; k < 4; ++k) f->Satelite(k)->setText(sat[k]);
    // A frequency that does not belong to the 144 band, put in before Enter to show that the copy
    // leaves box 46 as it was.
    f->PonTextoCaja(46, QStringLiteral("14200"));
    Teclea(f, C::Indicativo, QStringLiteral("EA4ABC"));
    EXPECT_EQ(T(f, C::Banda), QStringLiteral("144"));
    EXPECT_EQ(T(f, C::Modo), QStringLiteral("SSB"));
    EXPECT_EQ(f->TextoCaja(35), QStringLiteral("AO-7"));
    EXPECT_EQ(f->TextoCaja(36), QStringLiteral("144"));
    EXPECT_EQ(f->TextoCaja(37), QStringLiteral("432"));
    EXPECT_EQ(f->TextoCaja(46), QStringLiteral("14200"));
    EXPECT_EQ(f->TextoCaja(14), QStringLiteral("SAT"));
}

// The panel is a warning and not a refusal: it beeps and shows the earlier QSOs, but the duplicate
// mark is left to the operator.
TEST_F(EntradaLinea, UnQsoAnteriorConLaEstacionAbreElPanel) {
    Guarda(QStringLiteral("PRUEBA"),
           {{1, QStringLiteral("EA4XYZ"), QStringLiteral("7")},
            {2, QStringLiteral("EA4XYZ"), QStringLiteral("14"), QStringLiteral("/P")},
            {3, QStringLiteral("EA4OTRO")}});
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    f->CajaActual(C::Banda)->setText(QStringLiteral("14"));
    const int pitidos = Pitidos();
    // The base callsign finds both, with or without a portable part.
    Teclea(f, C::Indicativo, QStringLiteral("EA4XYZ/P"));
    EXPECT_EQ(Pitidos(), pitidos + 1);
    EXPECT_TRUE(f->PanelRepeticion->isVisible());
    EXPECT_TRUE(f->ListaRepeticion->isVisible());
    EXPECT_FALSE(f->PanelDxcc->isVisible());
    // The row of EA4OTRO stays out, so two of the three stored QSOs are listed.
    ASSERT_EQ(f->ListaRepeticion->count(), 2);
    // A list entry reads date, time, band and mode, without the callsign.
    EXPECT_EQ(f->ListaRepeticion->item(0)->text(), QStringLiteral("01-05-2024 10:00 7 SSB"));
    // QSO 2 is shown because it is on the line's band, 14. Its callsign is put together from the
    // two stored columns, "EA4XYZ" and "/P".
    EXPECT_EQ(f->IndicativoRep->text(), QStringLiteral("EA4XYZ/P"));
    EXPECT_EQ(Fondo(f->BandaRep), kRojo);
    EXPECT_EQ(Fondo(f->ModoRep), kRojo);
    EXPECT_EQ(f->RsRecibidoRep->text(), QStringLiteral("59"));
    // The box must still be empty here, since the program only warns.
    EXPECT_TRUE(f->CajaActual(C::Duplicado)->text().isEmpty());
    // On another band the first earlier QSO is shown, its band cyan.
    f->CajaActual(C::Banda)->setText(QStringLiteral("21"));
    // An empty text means Enter again on "EA4XYZ/P", now with band 21. No earlier QSO is on 21, so
    // the first of the list, on 7, fills the panel.
    Teclea(f, C::Indicativo, {});
    EXPECT_EQ(Pitidos(), pitidos + 2);
    EXPECT_EQ(f->IndicativoRep->text(), QStringLiteral("EA4XYZ"));
    EXPECT_EQ(f->BandaRep->text(), QStringLiteral("7"));
    EXPECT_EQ(Fondo(f->BandaRep), kCian);
    // The operator marks the duplicate; Enter there closes the panel.
    ASSERT_EQ(Foco(), f->CajaActual(C::LiteralRecibido));
    // The typed "d" becomes "D", and Enter closes panel and list, brings the DXCC panel back and
    // moves the focus to the time box.
    Teclea(f, C::Duplicado, QStringLiteral("d"));
    EXPECT_EQ(T(f, C::Duplicado), QStringLiteral("D"));
    EXPECT_FALSE(f->PanelRepeticion->isVisible());
    EXPECT_FALSE(f->ListaRepeticion->isVisible());
    EXPECT_TRUE(f->PanelDxcc->isVisible());
    EXPECT_EQ(Foco(), f->CajaActual(C::HoraQso));
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString();
}

// Calls the check directly, without Enter. It returns 0 when nothing counts as a duplicate and
// otherwise the earlier QSO, here 2. The list is filled apart from that result.
TEST_F(EntradaLinea, FueraDeLaVentanaDeRepeticionNoAvisaPeroLlenaLaLista) {
    Guarda(QStringLiteral("PRUEBA"),
           {{1, QStringLiteral("EA4XYZ")}, {2, QStringLiteral("EA4XYZ"), "7", {}, "10:30"}});
    FLogConcurso* f =
        Nuevo(QStringLiteral("PRUEBA"), {{"RepiteEstacion", "SI"}, {"HorasRepeticion", "01:00"}});
    ASSERT_NE(f, nullptr);
    // At 12:00 the QSOs of 10:00 and 10:30 are 2:00 and 1:30 old, both past the one hour of
    // HorasRepeticion, so the result is 0.
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("1200"));
    const int pitidos = Pitidos();
    QLineEdit* caja = f->CajaActual(C::Indicativo);
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    // The check also rewrites the time box: "1200" typed without a colon comes out as "12:00".
    EXPECT_EQ(T(f, C::HoraQso), QStringLiteral("12:00"));
    EXPECT_EQ(f->ListaRepeticion->count(), 0);  // an empty callsign has no earlier QSO
    caja->setText(QStringLiteral("EA4XYZ"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    // Both QSOs are listed although neither is recent enough to give a warning.
    EXPECT_EQ(f->ListaRepeticion->count(), 2);
    // At 11:29 the QSO of 10:30 is 59 minutes old and falls inside the hour, while that of 10:00
    // is 89 minutes old. The result is therefore 2.
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("11:29"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 2);
    // A time that is no time: its message, the focus on the time box.
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("25:99"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    EXPECT_EQ(Mensajes(), 1);
    EXPECT_EQ(Foco(), f->CajaActual(C::HoraQso));
    // A line without a valid date is not checked.
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("11:00"));
    // The time is back at 11:00, only 30 minutes after QSO 2, so the 0 can come only from the
    // date, as February has no day 31.
    f->CajaActual(C::FechaQso)->setText(QStringLiteral("31-02-2024"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    // None of the direct calls beeped or opened the panel.
    EXPECT_EQ(Pitidos(), pitidos);
    EXPECT_FALSE(f->PanelRepeticion->isVisible());
}

// In WLOTA the received reference and the mode decide, not the callsign: EA8ZZ is in no stored row
// and still gives a duplicate.
TEST_F(EntradaLinea, WlotaPorReferenciaYModo) {
    Guarda(QStringLiteral("WLOTA"), {{1, QStringLiteral("EA8AA"), "14", {}, "10:00", "SSB", "L-0001"},
                                     {2, QStringLiteral("EA8BB"), "7", {}, "10:05", "CW", "L-0002"}});
    FLogConcurso* f = Nuevo(QStringLiteral("WLOTA"));
    ASSERT_NE(f, nullptr);
    QLineEdit* caja = f->CajaActual(C::Indicativo);
    caja->setText(QStringLiteral("EA8ZZ"));
    f->CajaActual(C::Modo)->setText(QStringLiteral("SSB"));
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("L-0001"));
    // L-0001 in SSB is QSO 1. The same reference in CW is free, and L-0002 in CW is QSO 2.
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 1);
    f->CajaActual(C::Modo)->setText(QStringLiteral("CW"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("L-0002"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 2);
}

// Runs through three states of the window in turn: the entry it opens with, browsing, and the
// change of the current date, then back to browsing and into a new entry.
TEST_F(EntradaLinea, LaFechaActualYLasCajasDeCabecera) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    // During an entry a date key empties the line's time; the time box stops the clock.
    ASSERT_TRUE(f->Timer2->isActive());
    ASSERT_FALSE(T(f, C::HoraQso).isEmpty());
    // One key without Enter is enough to empty the time.
    Teclea(f, C::FechaQso, QStringLiteral("2"), false);
    EXPECT_TRUE(T(f, C::HoraQso).isEmpty());
    // The typed time stops Timer2, and from here plain Enters walk the line: time, band, mode,
    // callsign.
    Teclea(f, C::HoraQso, QStringLiteral("1012"));
    EXPECT_FALSE(f->Timer2->isActive());
    EXPECT_EQ(Foco(), f->CajaActual(C::Banda));
    QTest::keyClick(f->CajaActual(C::Banda), Qt::Key_Return);
    EXPECT_EQ(Foco(), f->CajaActual(C::Modo));
    QTest::keyClick(f->CajaActual(C::Modo), Qt::Key_Return);
    EXPECT_EQ(Foco(), f->CajaActual(C::Indicativo));

    // Browsing: the date box takes no keys, the time box starts an entry.
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_Up);
    // The empty state is browsing; Up on the new line has left the entry.
    ASSERT_EQ(f->EstadoConcurso, QString());
    // Kept to show that neither the key nor Enter changes the date while browsing.
    const QString fecha = T(f, C::FechaQso);
    QTest::keyClicks(f->CajaActual(C::FechaQso), QStringLiteral("9"));
    QTest::keyClick(f->CajaActual(C::FechaQso), Qt::Key_Return);
    EXPECT_EQ(T(f, C::FechaQso), fecha);

    ASSERT_TRUE(f->FechaActual->isEnabled());
    // `hoy` is what FechaEsHoy must be after an accepted date. The refused cases end before it is
    // read, so their value has no effect.
    struct Caso {
        const char* tecleado;
        const char* queda;  // "" refused
        bool hoy;
    };
    // The accepted dates are typed with slashes and come out with dashes. Only 1 May 2024 counts
    // as today. A date that does not exist and an empty box are both refused.
    const Caso casos[] = {{"02/05/2024", "02-05-2024", false},
                          {"01/05/2024", "01-05-2024", true},
                          {"31-02-2024", "", true},
                          {"", "", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const int mensajes = Mensajes();
        f->FechaActual->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // Taking the focus is enough to enter CAMBIOFECHA and switch VistaPreviaTeclas off; an
        // accepted date switches it on again.
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("CAMBIOFECHA"));
        EXPECT_FALSE(f->VistaPreviaTeclas);
        f->FechaActual->clear();
        QTest::keyClicks(f->FechaActual, QString::fromLatin1(c.tecleado));
        QTest::keyClick(f->FechaActual, Qt::Key_Return);
        // An empty `queda` has the terminating zero as its first character, so this test is false
        // for the refused cases.
        if (*c.queda) {
            EXPECT_EQ(Foco(), f->CajaActual(C::FechaQso));
            EXPECT_EQ(f->FechaActual->text(), QString::fromLatin1(c.queda));
            EXPECT_EQ(f->FechaEsHoy, c.hoy);
            EXPECT_TRUE(f->VistaPreviaTeclas);
            EXPECT_EQ(Mensajes(), mensajes);
        } else {
            // A refused date keeps the focus, the state and VistaPreviaTeclas as they were, so the
            // next case starts inside the same box.
            EXPECT_EQ(Foco(), f->FechaActual);
            EXPECT_EQ(f->EstadoConcurso, QStringLiteral("CAMBIOFECHA"));
            EXPECT_FALSE(f->VistaPreviaTeclas);
            // Asserted, not just expected, because the next line reads the last recorded box.
            ASSERT_EQ(Mensajes(), mensajes + 1);
            EXPECT_EQ(script.boxes().constLast().text, QStringLiteral("Error en FORMATO fecha"));
        }
    }
    // The last case left the box empty and the state in CAMBIOFECHA. With a valid date in it,
    // moving to the line's date box ends the change and returns to browsing.
    f->FechaActual->setText(QStringLiteral("01-05-2024"));
    f->CajaActual(C::FechaQso)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->EstadoConcurso, QString());
    f->CajaActual(C::HoraQso)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
}

// Enter in a satellite box copies the four values in an entry or a modification and copies nothing
// while browsing. The state also decides where the focus goes.
TEST_F(EntradaLinea, EnterEnElSateliteSegunElEstado) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    const QString sat[] = {"AO-7", "144", "SSB", "432"};
    for (int k = 0; k < 4; ++k) f->Satelite(k)->setText(sat[k]);
    // `foco` is the column that must have the focus after Enter, and `copia` tells whether the
    // satellite values reach the QSO.
    struct Caso {
        const char* estado;
        C foco;
        bool copia;
    };
    for (const Caso& c : {Caso{"ALTA", C::Indicativo, true}, Caso{"MODIFICAR", C::Banda, true},
                          Caso{"", C::FechaQso, false}}) {
        SCOPED_TRACE(c.estado);
        // Emptied in every round, or the browsing case would find the values copied by the two
        // before it.
        for (int caja : {9, 10, 35, 36, 37}) f->PonTextoCaja(caja, {});
        // The state is set directly, without the steps that would lead to it, so only the Enter
        // itself is tested.
        f->EstadoConcurso = QString::fromLatin1(c.estado);
        f->Satelite(2)->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(f->Satelite(2), Qt::LeftButton);
        EXPECT_EQ(Fondo(f->Satelite(2)), kCian);
        QTest::keyClick(f->Satelite(2), Qt::Key_Return);
        EXPECT_EQ(Foco(), f->CajaActual(c.foco));
        // The entry value 144 goes to two boxes, the band (9) and box 36; the mode goes to 10 and
        // 432 to box 37.
        EXPECT_EQ(f->TextoCaja(35), c.copia ? QStringLiteral("AO-7") : QString());
        EXPECT_EQ(f->TextoCaja(9), c.copia ? QStringLiteral("144") : QString());
        EXPECT_EQ(f->TextoCaja(36), c.copia ? QStringLiteral("144") : QString());
        EXPECT_EQ(f->TextoCaja(10), c.copia ? QStringLiteral("SSB") : QString());
        EXPECT_EQ(f->TextoCaja(37), c.copia ? QStringLiteral("432") : QString());
    }
}

}  // namespace prueba_entradaconcurso

namespace prueba_entradaconcurso {

// A station of the directory with its province and locator: the plate of
// "CONCURSO ARAGON" on the first Enter only, the locator for the base call
// only, and the typed frequency when the radio shows none.
TEST_F(EntradaLinea, LaFichaDaLaPlacaYElLocatorYUnSegundoEnterGuardaLoEditado) {
    // The province is stored in small letters and still has to give the plate "Z".
    bv::db::Database::open(carpeta.file(QStringLiteral("Estacion.Mdb")))
        ->execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Provincia, QraLocator) VALUES "
                           "('EA2XYZ', 'ANA', 'zaragoza', 'IN91DP')"));
    FLogConcurso* f = Nuevo(QStringLiteral("CONCURSO ARAGON"), {{"RecibeNumeral", "SI"}});
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->FrecuenciaActual, nullptr);
    f->FrecuenciaActual->setText(QStringLiteral("14250"));
    // An old number put in by hand, to show that the first Enter on a callsign empties the
    // received number.
    f->CajaActual(C::NumeralRecibido)->setText(QStringLiteral("007"));
    Teclea(f, C::Indicativo, QStringLiteral("ea2xyz"));
    // The frequency typed in the header reaches box 46 of the QSO when the callsign is taken.
    EXPECT_EQ(f->TextoCaja(46), QStringLiteral("14250"));
    EXPECT_EQ(f->Text2(8)->text().toUpper(), QStringLiteral("ZARAGOZA"));
    EXPECT_EQ(T(f, C::LiteralRecibido), QStringLiteral("Z"));
    EXPECT_TRUE(T(f, C::NumeralRecibido).isEmpty());
    EXPECT_EQ(T(f, C::QraLocatorRecibido), QStringLiteral("IN91DP"));
    // The letters are already filled from the province, and here the focus goes to ControlRec.
    EXPECT_EQ(Foco(), f->CajaActual(C::ControlRec));
    // The operator corrects the exchange; Enter again on the same callsign keeps it.
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("HU"));
    f->CajaActual(C::NumeralRecibido)->setText(QStringLiteral("12"));
    // Enter on the unchanged "EA2XYZ" must not run the filling again: that would bring "Z" back
    // over "HU" and empty the "12".
    Teclea(f, C::Indicativo, {});
    EXPECT_EQ(T(f, C::LiteralRecibido), QStringLiteral("HU"));
    EXPECT_EQ(T(f, C::NumeralRecibido), QStringLiteral("12"));
    // With a portable part the received locator stays empty; the card shows the base call.
    Teclea(f, C::Indicativo, QStringLiteral("/P"));
    EXPECT_EQ(T(f, C::Indicativo), QStringLiteral("EA2XYZ/P"));
    EXPECT_TRUE(T(f, C::QraLocatorRecibido).isEmpty());
    EXPECT_EQ(f->Text2(0)->text(), QStringLiteral("EA2XYZ"));
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString();
}

}  // namespace prueba_entradaconcurso

namespace prueba_entradaconcurso {

// Only Spain, Portugal and Andorra in the "NARANJA" contests: a French
// station is refused, the entry stays in the callsign box and F12 stays off.
TEST_F(EntradaLinea, UnConcursoNaranjaRechazaUnaEstacionDeFuera) {
    // The rule goes by the contest's name, which contains "NARANJA"; the row itself is plain
    // kListo.
    FLogConcurso* f = Nuevo(QStringLiteral("TROFEO NARANJA"));
    ASSERT_NE(f, nullptr);
    f->CajaActual(C::HoraQso)->setFocus(Qt::OtherFocusReason);
    // Queued beforehand, because the message comes up while Teclea is still running.
    script.answer(bv::ui::Answer::Ok);
    Teclea(f, C::Indicativo, QStringLiteral("f5ab"));
    ASSERT_EQ(Mensajes(), 1);
    const auto& caja = script.boxes().constLast();
    EXPECT_EQ(
        caja.text,
        QStringLiteral("Solo se permiten contactos con estaciones españolas, portuguesas o de Andorra"));
    EXPECT_EQ(caja.title, QStringLiteral("VERIFICAR INDICATIVO"));
    EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
    // The prefix is looked up before the refusal and stays on show.
    EXPECT_EQ(f->Prefijo->text(), QStringLiteral("F"));
    EXPECT_EQ(Foco(), f->CajaActual(C::Indicativo));
    EXPECT_FALSE(f->Aceptar->isEnabled());
    // A Portuguese station passes with its district.
    f->CajaActual(C::Indicativo)->clear();
    // The box was cleared first because the refused callsign stays in it, and new keys would be
    // added after "F5AB".
    Teclea(f, C::Indicativo, QStringLiteral("CT1ABC"));
    EXPECT_EQ(Mensajes(), 1);
    EXPECT_EQ(T(f, C::LiteralRecibido), QStringLiteral("CT1"));
    EXPECT_TRUE(f->Aceptar->isEnabled());
}

}  // namespace prueba_entradaconcurso
