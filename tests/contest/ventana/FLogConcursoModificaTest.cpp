// The contest window's commands on stored QSOs through its widgets: modify,
// delete and cancel, the keyboard map, the record card, QSL output and the
// QSL-way marking, QRP, the maps and leaving the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "qso/entrada/CajasEntrada.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "qsl/FTipoQsl.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"
#include "radio/cw/ConfiguracionCwConcurso.h"
#include "radio/cw/EstadoCw.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/paneles/PanelManipuladorCw.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "support/Pty.h"
#include "support/Ventana.h"

namespace prueba_flogconcurso_modifica {

using bv::concursos::ColumnaLinea;
using bv::concursos::FLogConcurso;
using bv::ui::Answer;
using C = ColumnaLinea;
using Fila = bv::concursostest::Fila;

// Values each test contest is created with. The edition runs from 1 May 2024 08:00 to 2 May 20:00,
// so the default QSO of AnadeQso, 1 May at 10:00, falls inside it.
const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"},    {"Banda4", "SI"}};

// Shared fixture. Tests write their QSOs into LibroRidedir by SQL, open the contest window on
// them, drive it with key and mouse events, and then compare both the boxes and the stored rows.
// What AnadeQso stores by default is what most checks expect to find again.
class ModificaConcursoTest : public bv::concursostest::VentanaLogConcurso {
public:
    // The base goes first because Libro() needs the logbook it sets up. The radio resets work on
    // state held outside the fixture, which would otherwise carry a call or a setting over from
    // the test before.
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        bv::radio::ReiniciaDigital();
        bv::radio::ReiniciaCw();
        bv::radio::ReiniciaLlamadas();
        // The start-up steps give the logbook its propagation modes.
        bv::qso::CreaTablaModosPropagacion(*Libro());
    }
    // Windows are closed before the base class takes down what they stand on, and the radio state
    // is reset after that, when the contest windows no longer use it.
    void TearDown() override {
        CierraLogs();
        bv::qsl::DescargaTipoQsl();
        VentanaLogConcurso::TearDown();
        bv::radio::ReiniciaDigital();
        bv::radio::ReiniciaCw();
    }
    // QSO `numero` of edition 2024 of `concurso`, with `campos` over the defaults.
    void AnadeQso(const QString& concurso, int numero, const Fila& campos = {}) {
        // The callsign is built from the number, so QSO 2 is EA1A2, and the number sent equals the
        // QSO number. Tests rely on these values and on the time 10:00 to tell an untouched row
        // from a changed one.
        Fila f{{"NumeroQso", numero},
               {"FechaQso", QDate(2024, 5, 1)},
               {"HoraQso", "10:00"},
               {"Banda", "14"},
               {"Modo", "SSB"},
               {"Indicativo", QStringLiteral("EA1A%1").arg(numero)},
               {"Concurso", concurso},
               {"Edicion", "2024"},
               {"IndicativoPropio", "EA4ZZ"},
               {"RsEnviado", "59"},
               {"Base", "FIJA"},
               {"RsRecibido", "59"},
               {"NumeralEnviado", numero},
               {"PuntosEnviados", 1},
               {"PuntosRecibidos", 1},
               {"NumeralRecibido", "005"}};
        // An entry in `campos` replaces the default of the same name or adds a new column, as
        // PideQsl does in the QSL-way test. The map keeps one value per name, so no column can
        // appear twice in the INSERT.
        for (const auto& [k, v] : campos) f[k] = v;
        QStringList nombres, marcas;
        QVariantList valores;
        // One pass fills the three lists, so the nth name, the nth mark and the nth value belong
        // together. Column names have to go into the text because SQL cannot bind them; the values
        // are bound.
        for (const auto& [k, v] : f) {
            nombres << k;
            marcas << QStringLiteral("?");
            valores << v;
        }
        Libro()->execute(QStringLiteral("INSERT INTO LibroRidedir (%1) VALUES (%2)")
                             .arg(nombres.join(u','), marcas.join(u',')),
                         valores);
    }
    // Rows are numbered 1 to n, and the counter in Control is set to n so that the next new QSO
    // gets n + 1. AnadeQso alone leaves that counter as it is, so a test that calls it directly
    // and needs the next number sets UltimoQso itself.
    void AnadeQsos(const QString& concurso, int n) {
        for (int i = 1; i <= n; ++i) AnadeQso(concurso, i);
        Libro()->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {n});
    }
    // Several contest windows can be open at once. The condition picks the one whose index is that
    // of the active contest window, not just the first of its class.
    FLogConcurso* Activa(int numero) {
        return ActivaLog(
            numero, [](FLogConcurso* c) { return c->IndiceInstancia == Concursos().IndiceVentanaConcurso; });
    }
    static bv::concursos::EstadoConcursos& Concursos() { return bv::concursos::Concursos(); }
    // A contest and its window, browsing its last QSO (the new line given up).
    FLogConcurso* Nuevo(const QString& nombre, int numero = 1) {
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), kListo);
        // A window left from an earlier call is closed first, and the pointer is dropped only if
        // closing worked. Tests that need two windows together therefore use Activa and not this
        // method.
        if (v && Cierra()) v = nullptr;
        FLogConcurso* f = Activa(numero);
        // A window may open on a new line, state ALTA. Key Up gives that line up and lands on the
        // last stored QSO; without it F3, F4 or F10 would meet a line in entry. The result can be
        // null, so callers check it before use.
        if (f && f->EstadoConcurso == QLatin1String("ALTA")) Pulsa(f, Qt::Key_Up);
        return f;
    }
    // The key goes to the focused widget when that belongs to this window, as with a real
    // keyboard. If the focus is elsewhere or nowhere, the date box of the active line gets it, so
    // a key meant for one contest window cannot end up in another.
    static void Pulsa(FLogConcurso* f, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f->CajaActual(C::FechaQso), Qt::Key(tecla),
                        mods);
    }
    static QString T(FLogConcurso* f, C c) { return f->CajaActual(c)->text(); }
    // A yellow date box marks the active line while browsing.
    static bool Amarilla(FLogConcurso* f) {
        return f->CajaActual(C::FechaQso)->palette().color(QPalette::Base) == QColor(255, 255, 0);
    }
    // Without `concurso` the number alone must identify the row, so tests give distinct numbers to
    // QSOs of different contests that they read this way. The field name is put into the SQL text,
    // while the number and the contest are bound.
    QVariant Campo(int numero, const QString& campo, const QString& concurso = {}) {
        return Libro()->scalar(
            QStringLiteral("SELECT %1 FROM LibroRidedir WHERE NumeroQso = ?%2")
                .arg(campo, concurso.isEmpty() ? QString() : QStringLiteral(" AND Concurso = ?")),
            concurso.isEmpty() ? QVariantList{numero} : QVariantList{numero, concurso});
    }
    // `donde` is SQL text placed after WHERE; any value in it written as ? must be given in
    // `valores` in the same order.
    qint64 Cuenta(const QString& donde, const QVariantList& valores = {}) {
        return Libro()
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE ") + donde, valores)
            .toLongLong();
    }
    // Line to the QSO of number `numero` of a single-page edition.
    static void VaAQso(FLogConcurso* f, int numero) {
        // The count is of lines from the top, not of stored numbers: with QSOs 21, 22 and 23,
        // passing 3 reaches 23. The window must be browsing, since in other states the arrows need
        // not move between lines.
        Pulsa(f, Qt::Key_Home);
        for (int i = 1; i < numero; ++i) Pulsa(f, Qt::Key_Down);
    }
    // Puts a QSO in the award list, which makes the window ask again before it changes or deletes
    // that QSO. The table is created on the first call only, because the delete test calls this
    // twice on the same file.
    void ListaDiploma(int numero) {
        auto d = bv::db::Database::open(carpeta.file(QStringLiteral("Zudevivo.Mdb")));
        if (!d->hasTable(QStringLiteral("ListaLog")))
            d->createTable({QStringLiteral("ListaLog"),
                            {bv::db::FieldDef::of(QStringLiteral("NumeroQso"), bv::db::FieldType::Long)},
                            {}});
        d->execute(QStringLiteral("INSERT INTO ListaLog (NumeroQso) VALUES (?)"), {numero});
    }
    // Reads one mark of a country from the file itself, so the check sees what was stored and not
    // what the window holds.
    QString Marca(const QString& clave, const QString& campo) {
        return bv::db::Database::open(carpeta.file(QStringLiteral("Terbalo.Mdb")))
            ->scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(campo), {clave})
            .toString();
    }
};

// --- modify ---

TEST_F(ModificaConcursoTest, ModificarGuardaElQsoConSuNumeroYLasColumnasDelConcurso) {
    AnadeQsos(QStringLiteral("MODIFICA"), 3);
    // The result columns get values beforehand, so the test can see F3 load them and the
    // recalculation after the save clear them.
    Libro()->execute(
        QStringLiteral("UPDATE LibroRidedir SET MultPais = 'EA', MultZona = '14', SalidaSat = '14' "
                       "WHERE NumeroQso = 2"));
    FLogConcurso* f = Nuevo(QStringLiteral("MODIFICA"));
    ASSERT_NE(f, nullptr);
    VaAQso(f, 2);
    ASSERT_EQ(T(f, C::NumeroQso), "2");
    // F3 unlocks the active line: Aceptar and ModificarReg swap their enabled state and the focus
    // moves from the date box to the time box.
    Pulsa(f, Qt::Key_F3);
    EXPECT_EQ(f->EstadoConcurso, "MODIFICAR");
    EXPECT_TRUE(f->Aceptar->isEnabled());
    EXPECT_FALSE(f->ModificarReg->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::HoraQso));
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("11:11"));
    f->CajaActual(C::RsRecibido)->setText(QStringLiteral("57"));
    // F3 loaded the stored contest values; a longer one is cut to the column.
    EXPECT_EQ(f->ValoresCampos()[40].toString(), "14");
    f->ValoresCampos()[38] = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // The fixture's script keeps all boxes since the start, so the present count marks where this
    // save begins. Texts shown after it, beeps left out, go into the failure message and tell why
    // a save was refused.
    const auto antes = script.boxes().size();
    Pulsa(f, Qt::Key_F12);
    QStringList textos;
    for (auto i = antes; i < script.boxes().size(); ++i)
        if (script.boxes()[i].kind != bv::ui::RecordedBox::Kind::Beep) textos << script.boxes()[i].text;
    EXPECT_EQ(f->EstadoConcurso, "") << textos.join(u'|').toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("Concurso = 'MODIFICA'")), 3);
    EXPECT_EQ(Campo(2, QStringLiteral("HoraQso")).toString(), "11:11");
    EXPECT_EQ(Campo(2, QStringLiteral("RsRecibido")).toString(), "57");
    EXPECT_EQ(Campo(2, QStringLiteral("Indicativo")).toString(), "EA1A2");
    // The downlink band of the changed QSO is kept for the next one.
    EXPECT_EQ(f->SalidaSatConservada, "14");
    // The recalculation after the save rescores the result columns.
    EXPECT_EQ(Campo(2, QStringLiteral("MultPais")).toString(), "");
    EXPECT_EQ(Campo(2, QStringLiteral("MultZona")).toString(), "");
    EXPECT_TRUE(f->NavegacionLineas);
    EXPECT_TRUE(f->ModificarReg->isEnabled());
    EXPECT_FALSE(f->Aceptar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::FechaQso));
}

TEST_F(ModificaConcursoTest, UnaModificacionRechazadaNoEscribeNadaYSigueEnModificar) {
    AnadeQsos(QStringLiteral("RECHAZA"), 2);
    Libro()->execute(QStringLiteral("UPDATE LibroRidedir SET MultPais = 'EA' WHERE NumeroQso = 2"));
    // Only QSO 1 is in the award list. The first case works on QSO 2, so its refusal comes from
    // the empty callsign and not from the award warning.
    ListaDiploma(1);
    FLogConcurso* f = Nuevo(QStringLiteral("RECHAZA"));
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* nombre;
        int numero;
        bool vaciaIndicativo;  // a line the checks refuse
        Answer respuesta;      // to the award-list warning
    };
    // The first case is refused by the checks and Ok just closes the message. The second has a
    // valid line, but the answer No to the award warning stops the save. Both must end the same
    // way: nothing written, still modifying.
    const Caso casos[] = {
        {"sin indicativo", 2, true, Answer::Ok},
        {"lista de diploma declinada", 1, false, Answer::No},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VaAQso(f, c.numero);
        Pulsa(f, Qt::Key_F3);
        ASSERT_EQ(f->EstadoConcurso, "MODIFICAR");
        f->CajaActual(C::HoraQso)->setText(QStringLiteral("12:34"));
        if (c.vaciaIndicativo) f->CajaActual(C::Indicativo)->clear();
        f->ValoresCampos()[38] = QStringLiteral("X");
        bv::ui::BoxScript guion;
        guion.answer(c.respuesta);
        Pulsa(f, Qt::Key_F12);
        // At least one box must have appeared, which shows that the save was tried and refused and
        // that F12 was not simply ignored.
        EXPECT_GE(guion.boxes().size(), 1);
        EXPECT_EQ(f->EstadoConcurso, "MODIFICAR");
        EXPECT_EQ(Campo(c.numero, QStringLiteral("HoraQso")).toString(), "10:00");
        // The contest columns were not written either.
        if (c.numero == 2) EXPECT_EQ(Campo(2, QStringLiteral("MultPais")).toString(), "EA");
        // Cancelling reads the stored QSO back, so 12:34 gives way to 10:00. It also returns the
        // window to browsing, which the next case needs before VaAQso can move between lines.
        QTest::mouseClick(f->Cancelar, Qt::LeftButton);
        EXPECT_EQ(f->EstadoConcurso, "");
        EXPECT_EQ(T(f, C::HoraQso), "10:00");
    }
}

// --- delete ---

TEST_F(ModificaConcursoTest, BorrarSegunLaRespuestaYLoQueQueda) {
    struct Caso {
        const char* nombre;
        int qsos;
        int borra;
        bool enLista;
        QList<Answer> respuestas;
        bool borrado;
    };
    const Caso casos[] = {
        {"el unico", 1, 1, false, {Answer::Yes}, true},
        {"el mas alto", 3, 3, false, {Answer::Yes}, true},
        {"no a la pregunta", 3, 2, false, {Answer::No}, false},
        {"en lista declinado", 3, 2, true, {Answer::Yes, Answer::No}, false},
        {"en lista aceptado", 3, 2, true, {Answer::Yes, Answer::Yes}, true},
    };
    // Each case gets its own contest name and its own block of ten numbers: the first case has QSO
    // 11, the second 21 to 23. They share one logbook, so this keeps rows and award-list entries
    // of one case out of the next.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++numero;
        const QString nombre = QStringLiteral("BORRA %1").arg(numero);
        for (int i = 1; i <= c.qsos; ++i) AnadeQso(nombre, numero * 10 + i);
        Libro()->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {numero * 10 + c.qsos});
        if (c.enLista) ListaDiploma(numero * 10 + c.borra);
        FLogConcurso* f = Nuevo(nombre, numero);
        ASSERT_NE(f, nullptr);
        VaAQso(f, c.borra);
        // F4 deletes nothing yet. It sets the state BORRAR and paints the callsign red; F12 then
        // asks the question and carries out the delete.
        Pulsa(f, Qt::Key_F4);
        EXPECT_EQ(f->EstadoConcurso, "BORRAR");
        EXPECT_EQ(f->CajaActual(C::Indicativo)->palette().color(QPalette::Base), QColor(255, 0, 0));
        bv::ui::BoxScript guion;
        for (Answer a : c.respuestas) guion.answer(a);
        Pulsa(f, Qt::Key_F12);
        // No answer may be left over. In the award-list cases this proves that the second question
        // was really asked, and in the others the first box is checked by its text.
        EXPECT_EQ(guion.pending(), 0);
        EXPECT_EQ(guion.boxes().value(0).text, "De verdad quiere BORRAR este Contacto");
        EXPECT_EQ(guion.boxes().value(0).title, "VERIFICAR BORRADO DE CONTACTO");
        EXPECT_EQ(Cuenta(QStringLiteral("Concurso = ?"), {nombre}), c.borrado ? c.qsos - 1 : c.qsos);
        // The window's own count has to follow the table, otherwise its line positions would no
        // longer match the stored QSOs.
        EXPECT_EQ(f->TotalQsosConcurso, c.borrado ? c.qsos - 1 : c.qsos);
        EXPECT_EQ(f->EstadoConcurso, "");
        EXPECT_TRUE(f->NavegacionLineas);
        EXPECT_EQ(f->CajaActual(C::Indicativo)->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::FechaQso));
        if (c.qsos == 1) {
            // Nothing left: empty lines and the selection frames.
            EXPECT_EQ(T(f, C::Indicativo), "");
            EXPECT_TRUE(f->FrameBanda->isVisibleTo(f));
            EXPECT_TRUE(f->FrameQsoVia->isVisibleTo(f));
            EXPECT_TRUE(f->FrameBase->isVisibleTo(f));
            EXPECT_FALSE(f->FrameEstaciones->isVisibleTo(f));
        }
        // The next new QSO still takes the number after the last one given.
        if (c.borrado && c.borra == c.qsos) {
            // After deleting 23 the new line must offer 24, not 23 again, and after deleting the
            // only QSO, 11, it must offer 12. The loop is limited to 8 keys so that a window that
            // never reaches ALTA fails the test and does not hang it.
            Pulsa(f, Qt::Key_End);
            for (int i = 0; i < 8 && f->EstadoConcurso != QLatin1String("ALTA"); ++i) Pulsa(f, Qt::Key_Down);
            ASSERT_EQ(f->EstadoConcurso, "ALTA");
            EXPECT_EQ(T(f, C::NumeroQso), QString::number(numero * 10 + c.qsos + 1));
        }
        delete f;
    }
}

TEST_F(ModificaConcursoTest, BorrarRebajaLaMarcaDelPais) {
    // Two QSOs with the same country, but only the first has a received QSL. That difference
    // decides what is left of the mark after each delete.
    AnadeQso(QStringLiteral("MARCAS"), 1, {{"Dxcc", "EA"}, {"FechaReciboQsl", QDate(2024, 5, 3)}});
    AnadeQso(QStringLiteral("MARCAS"), 2, {{"Dxcc", "EA"}});
    bv::db::Database::open(carpeta.file(QStringLiteral("Terbalo.Mdb")))
        ->execute(QStringLiteral("UPDATE Dxcc SET Banda5Fonia = 'C' WHERE Dxcc = 'EA'"));
    FLogConcurso* f = Nuevo(QStringLiteral("MARCAS"));
    ASSERT_NE(f, nullptr);
    for (const char* marca : {"T", ""}) {
        SCOPED_TRACE(marca);
        VaAQso(f, 1);
        Pulsa(f, Qt::Key_F4);
        bv::ui::BoxScript guion;
        guion.answer(Answer::Yes);
        Pulsa(f, Qt::Key_F12);
        EXPECT_EQ(Marca(QStringLiteral("EA"), QStringLiteral("Banda5Fonia")), QString::fromLatin1(marca));
    }
    EXPECT_EQ(f->TotalQsosConcurso, 0);
}

// --- cancel ---

TEST_F(ModificaConcursoTest, CancelarSegunElEstado) {
    AnadeQsos(QStringLiteral("CANCELA"), 3);
    FLogConcurso* f = Nuevo(QStringLiteral("CANCELA"));
    ASSERT_NE(f, nullptr);
    // A new line: given up, the QSO before it active.
    Pulsa(f, Qt::Key_Down);
    ASSERT_EQ(f->EstadoConcurso, "ALTA");
    Pulsa(f, Qt::Key_Escape);
    EXPECT_EQ(f->EstadoConcurso, "");
    // The line given up no longer counts: the last position is 3 again, the number of stored QSOs,
    // and not the 4 of the new line.
    EXPECT_EQ(f->PosicionUltimaLinea, 3);
    EXPECT_EQ(T(f, C::NumeroQso), "3");
    // A modification: the stored QSO back on the line, locked again.
    VaAQso(f, 2);
    Pulsa(f, Qt::Key_F3);
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("23:59"));
    Pulsa(f, Qt::Key_Escape);
    EXPECT_EQ(f->EstadoConcurso, "");
    EXPECT_EQ(T(f, C::HoraQso), "10:00");
    EXPECT_EQ(FLogConcurso::ArrastreCaja(f->CajaActual(C::HoraQso)), 1);
    EXPECT_TRUE(f->ModificarReg->isEnabled());
    EXPECT_TRUE(Amarilla(f));
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::FechaQso));
    // A pending delete: nothing deleted, the callsign white again.
    Pulsa(f, Qt::Key_F4);
    // Esc between F4 and F12 drops the pending delete before any question is asked, so no box
    // answer is prepared here.
    Pulsa(f, Qt::Key_Escape);
    EXPECT_EQ(f->EstadoConcurso, "");
    EXPECT_EQ(Cuenta(QStringLiteral("Concurso = 'CANCELA'")), 3);
    EXPECT_EQ(f->CajaActual(C::Indicativo)->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_TRUE(f->BorrarReg->isEnabled());
}

// While a voice call is running, the first Esc or click on Cancelar is used up by stopping it. The
// modification goes on, so an operator who silences a call does not lose what was typed.
TEST_F(ModificaConcursoTest, EscConUnaLlamadaDeVozAlModificarSoloParaLaLlamada) {
    AnadeQsos(QStringLiteral("VOZ"), 2);
    FLogConcurso* f = Nuevo(QStringLiteral("VOZ"));
    ASSERT_NE(f, nullptr);
    Pulsa(f, Qt::Key_F3);
    ASSERT_EQ(f->EstadoConcurso, "MODIFICAR");
    // Esc on the keyboard and the Cancelar button: only the call stops.
    for (bool tecla : {true, false}) {
        SCOPED_TRACE(tecla);
        // The flag is set by hand, which plays the running call without any sound. Cancelar is
        // enabled again in each round because a click on a disabled button does nothing.
        f->LlamadasVoz->LlamadaCqActiva = true;
        f->Cancelar->setEnabled(true);
        if (tecla)
            Pulsa(f, Qt::Key_Escape);
        else
            QTest::mouseClick(f->Cancelar, Qt::LeftButton);
        EXPECT_FALSE(f->LlamadasVoz->LlamadaCqActiva);
        EXPECT_EQ(f->EstadoConcurso, "MODIFICAR");
        EXPECT_EQ(T(f, C::HoraQso), "10:00");
    }
    // With Cancelar disabled Esc reaches the navigation, which ends "LISTAR".
    f->CancelarClick();
    ASSERT_EQ(f->EstadoConcurso, "");
    f->Cancelar->setEnabled(false);
    f->EstadoConcurso = QStringLiteral("LISTAR");
    Pulsa(f, Qt::Key_Escape);
    EXPECT_EQ(f->EstadoConcurso, "");
}

// --- keys ---

TEST_F(ModificaConcursoTest, UnaTeclaParaLaLlamadaDeVozYNoLlegaALaCaja) {
    AnadeQsos(QStringLiteral("TECLAS"), 1);
    FLogConcurso* f = Nuevo(QStringLiteral("TECLAS"));
    ASSERT_NE(f, nullptr);
    Pulsa(f, Qt::Key_Down);
    ASSERT_EQ(f->EstadoConcurso, "ALTA");
    QLineEdit* indicativo = f->CajaActual(C::Indicativo);
    indicativo->setFocus();
    // The first key only stops the call and its letter is lost; the second reaches the box. QTest
    // sends Key_A without Shift as a small letter, so the "A" found there also shows that entry is
    // turned into capitals.
    f->LlamadasVoz->LlamadaCqActiva = true;
    QTest::keyClick(indicativo, Qt::Key_A);
    EXPECT_FALSE(f->LlamadasVoz->LlamadaCqActiva);
    EXPECT_EQ(indicativo->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), indicativo);
    QTest::keyClick(indicativo, Qt::Key_A);
    EXPECT_EQ(indicativo->text(), "A");
    // F8 while a QSO is entered: swallowed, nothing runs.
    QTest::keyClick(indicativo, Qt::Key_F8);
    EXPECT_EQ(f->EstadoConcurso, "ALTA");
    // F7, Shift+F1 and Ctrl+Alt+F1 trigger nothing.
    for (auto [tecla, mods] :
         {std::pair{Qt::Key_F7, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F1, Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::pair{Qt::Key_F1, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}}) {
        QTest::keyClick(indicativo, tecla, mods);
        EXPECT_EQ(f->EstadoConcurso, "ALTA");
        EXPECT_EQ(indicativo->text(), "A");
    }
    // Every Alt key is swallowed.
    QTest::keyClick(indicativo, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(indicativo->text(), "A");
}

TEST_F(ModificaConcursoTest, UnaTeclaParaElCwRepetidoYDescartaLaMemoriaEnCola) {
    PreparaTablasEstacion();
    bv::test::Pty pty;
    bv::serial::resetDevices();
    // All 16 port numbers first point to names that do not exist in the test folder, so no real
    // port of the machine is opened. Port 3 is then given the pseudo-terminal; done the other way
    // round, the loop would overwrite it.
    for (int n = 1; n <= 16; ++n) bv::serial::setDevice(n, carpeta.file(QStringLiteral("sin-ttyS%1").arg(n)));
    bv::serial::setDevice(3, pty.device());
    bv::radio::InsertaDatosMemoriasCw(Ruta(), 1);
    // Port 3 here must match the device set above. The row is in place before the window opens,
    // and memory 0 has two words so that it is still being sent when the next keys arrive.
    bv::db::Database::open(Ruta())->execute(QStringLiteral(
        "UPDATE ConfiguracionCw SET Puerto = 3, Ppm = 10, DtrCw = 1, RtsCw = 0, Mem0 = 'TEST TEST', "
        "Mem1 = 'TEST' WHERE NumeroOrden = 1"));
    AnadeQsos(QStringLiteral("CW"), 1);
    FLogConcurso* f = Nuevo(QStringLiteral("CW"));
    ASSERT_NE(f, nullptr);
    auto* panel = f->Manipulador;
    Pulsa(f, Qt::Key_F1, Qt::ControlModifier);
    ASSERT_TRUE(panel->EnvioCwActivo);
    // The repeat is switched on by hand. Memory 1 is pressed while memory 0 is being sent, so it
    // waits in the list and does not start, which gives the stop something to discard.
    panel->RepetirCwActivo = true;
    panel->PulsaMemoria(1);
    ASSERT_EQ(panel->ListaMemorias->count(), 1);
    // Cancelar is disabled beforehand so that the check below can show that the stop enables it
    // again.
    f->Cancelar->setEnabled(false);
    Pulsa(f, Qt::Key_X);
    EXPECT_FALSE(panel->EnvioCwActivo);
    EXPECT_FALSE(panel->RepetirCwActivo);
    EXPECT_FALSE(panel->TimerMorse->isActive());
    EXPECT_EQ(panel->ListaMemorias->count(), 0);
    EXPECT_TRUE(f->Cancelar->isEnabled());
    // The event loop runs for a while so that a timer left behind would have time to start the
    // sending again.
    QTest::qWait(200);
    EXPECT_FALSE(panel->EnvioCwActivo);
    // The window goes before the port table is reset, and `pty` lives until the end of the test,
    // so the port it uses is there for as long as the window is.
    delete f;
    bv::serial::resetDevices();
}

TEST_F(ModificaConcursoTest, AltF3ConYSinGrabacion) {
    AnadeQsos(QStringLiteral("ALT"), 1);
    FLogConcurso* f = Nuevo(QStringLiteral("ALT"));
    ASSERT_NE(f, nullptr);
    auto& grabaciones = bv::radio::Llamadas().GrabacionesLlamada;
    // The list counts from 0, so Alt+F3 takes entry 2. With that entry empty the key must leave
    // the caption as it was; with a name in it the caption and the memory box change.
    grabaciones[2].clear();
    const QString titulo = f->LlamadasVoz->CtrlF1->text();
    Pulsa(f, Qt::Key_F3, Qt::AltModifier);
    EXPECT_EQ(f->LlamadasVoz->CtrlF1->text(), titulo);
    grabaciones[2] = QStringLiteral("Tercera.wav");
    bv::ui::BoxScript guion;  // the missing file is reported by the call
    Pulsa(f, Qt::Key_F3, Qt::AltModifier);
    EXPECT_EQ(f->LlamadasVoz->MemoriaCq->text(), "Tercera.wav");
    EXPECT_EQ(f->LlamadasVoz->CtrlF1->text(), "ALT + F3");
}

TEST_F(ModificaConcursoTest, AbajoEnLaFichaTrasPulsarEnOperador) {
    AnadeQsos(QStringLiteral("FICHA"), 2);
    FLogConcurso* f = Nuevo(QStringLiteral("FICHA"));
    ASSERT_NE(f, nullptr);
    Pulsa(f, Qt::Key_End);
    for (int i = 0; i < 4 && f->EstadoConcurso != QLatin1String("ALTA"); ++i) Pulsa(f, Qt::Key_Down);
    ASSERT_EQ(f->EstadoConcurso, "ALTA");
    f->Libro->setEnabled(true);
    Pulsa(f, Qt::Key_F10);
    ASSERT_TRUE(f->DatosQsos->isVisible());
    // The operator's click: the focus moves there from the callsign box.
    f->Text1(4)->setFocus();
    // The focus is moved with the mouse reason, as a click would do. Box 4 had it just before, so
    // the Down key could wrongly start from there.
    f->Text1(5)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), f->Text1(5));
    QTest::keyClick(f->Text1(5), Qt::Key_Down);
    QWidget* despues = QApplication::focusWidget();
    // Down must neither stay on box 5 nor go back to 4. It has to land on another box of the card:
    // indexOf gives -1 for a widget outside that set.
    EXPECT_NE(despues, f->Text1(5));
    EXPECT_NE(despues, f->Text1(4));
    EXPECT_GE(f->Text1.indexOf(despues), 0);
}

// --- the record card ---

TEST_F(ModificaConcursoTest, LaFichaDesdeUnaLineaNuevaYDesdeLasLineas) {
    AnadeQsos(QStringLiteral("CARTA"), 2);
    FLogConcurso* f = Nuevo(QStringLiteral("CARTA"));
    ASSERT_NE(f, nullptr);
    // Browsing: the stored QSO of the active line.
    Pulsa(f, Qt::Key_F10);
    EXPECT_TRUE(f->DatosQsos->isVisible());
    EXPECT_FALSE(f->FrameLista->isVisible());
    EXPECT_EQ(f->Libro->text(), "F10 Líneas QSO");
    EXPECT_EQ(bv::qso::Qso().ZonaEntrada, "QSO");
    EXPECT_EQ(f->Text1(4)->text(), "EA1A2");
    EXPECT_EQ(QApplication::focusWidget(), f->Libro);
    EXPECT_FALSE(f->ModificarReg->isEnabled());
    // The pointer over a record box gives the box's help in the caption.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(2, 2), f->Text1(5)->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->Text1(5), &mueve);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CARTA-") + bv::qso::AyudaCampo(5));
    // If the help were empty, the caption check above would pass with the bare contest name.
    EXPECT_FALSE(bv::qso::AyudaCampo(5).isEmpty());
    Pulsa(f, Qt::Key_F10);
    EXPECT_FALSE(f->DatosQsos->isVisible());
    EXPECT_EQ(f->Libro->text(), "F10 Ficha QSO");
    EXPECT_TRUE(f->ModificarReg->isEnabled());
    EXPECT_EQ(bv::qso::Qso().ZonaEntrada, "LINEAQSOS");
    // A new line: what is typed goes to the card, the focus to Operador.
    Pulsa(f, Qt::Key_Down);
    ASSERT_EQ(f->EstadoConcurso, "ALTA");
    // Only the box is filled and nothing is saved, so the card can have this callsign from the
    // line alone and not from the logbook.
    f->CajaActual(C::Indicativo)->setText(QStringLiteral("EA2XYZ"));
    f->Libro->setEnabled(true);
    Pulsa(f, Qt::Key_F10);
    EXPECT_EQ(f->Text1(4)->text(), "EA2XYZ");
    EXPECT_EQ(QApplication::focusWidget(), f->Text1(5));
    EXPECT_FALSE(f->Aceptar->isEnabled() && f->ModificarReg->isEnabled());
}

// --- QSL ---

TEST_F(ModificaConcursoTest, QslDeUnQsoODeTodos) {
    AnadeQsos(QStringLiteral("QSL"), 4);
    // QSO 9 of another contest must stay out of the selection when all QSOs are asked for.
    AnadeQso(QStringLiteral("OTRO"), 9);
    FLogConcurso* f = Nuevo(QStringLiteral("QSL"));
    ASSERT_NE(f, nullptr);
    VaAQso(f, 2);
    for (bool todos : {false, true}) {
        SCOPED_TRACE(todos);
        (todos ? f->QslTodos : f->QslQso)->click();
        EXPECT_EQ(f->QslQso->isChecked(), !todos);
        EXPECT_EQ(f->QslTodos->isChecked(), todos);
        QStringList numeros;
        // The handler is prepared before F2, because the dialog holds the key press until it
        // closes. The selection is read inside, while it exists, and Cancelar then closes the
        // dialog; afterwards ConsultaQsl must be null again.
        bv::test::AlAbrirse<bv::qsl::FTipoQsl>([&](bv::qsl::FTipoQsl& d) {
            bv::db::Recordset* rs = bv::qsl::Seleccion().ConsultaQsl;
            ASSERT_NE(rs, nullptr);
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                numeros << rs->text(QStringLiteral("NumeroQso"));
            d.Cancelar->click();
        });
        Pulsa(f, Qt::Key_F2);
        EXPECT_EQ(numeros, todos ? QStringList({"1", "2", "3", "4"}) : QStringList({"2"}));
        EXPECT_EQ(bv::qsl::Seleccion().ConsultaQsl, nullptr);
        EXPECT_TRUE(f->Qsl->isEnabled());
    }
}

TEST_F(ModificaConcursoTest, LaViaDeLasQslDeTodaLaEdicion) {
    // 120 QSOs need more than one page, so the marking has to reach beyond the lines on screen.
    // QSO 500 is of another contest and 501 of another edition; both must keep their way. QSO 7
    // already has one and must be overwritten.
    AnadeQsos(QStringLiteral("VIA"), 120);
    AnadeQso(QStringLiteral("OTRO"), 500, {{"PideQsl", "D"}});
    AnadeQso(QStringLiteral("VIA"), 501, {{"Edicion", "2023"}, {"PideQsl", "E"}});
    Libro()->execute(QStringLiteral("UPDATE LibroRidedir SET PideQsl = 'XY' WHERE NumeroQso = 7"));
    FLogConcurso* f = Nuevo(QStringLiteral("VIA"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListaViaEnvioQsl->count(), 7);
    EXPECT_EQ(f->ListaViaEnvioQsl->item(3)->text(), "B -->Se envían vía BUREAU");
    Pulsa(f, Qt::Key_Home);
    f->VerTipoQSL->click();
    EXPECT_TRUE(f->ListaViaEnvioQsl->isVisibleTo(f));
    // The signal is emitted directly, so no pointer position matters. Item 3 reads "B -->..." and
    // only the code before the arrow goes to the box and the table.
    f->ListaViaEnvioQsl->itemClicked(f->ListaViaEnvioQsl->item(3));
    EXPECT_FALSE(f->ListaViaEnvioQsl->isVisibleTo(f));
    EXPECT_EQ(f->ViaEnvioQsl->text(), "B");
    // The two counts work together: 120 in the whole table and 120 inside the edition mean that no
    // row outside it was marked.
    EXPECT_EQ(Cuenta(QStringLiteral("PideQsl = 'B'")), 120);
    EXPECT_EQ(Cuenta(QStringLiteral("Concurso = 'VIA' AND Edicion = '2024' AND PideQsl = 'B'")), 120);
    EXPECT_EQ(Campo(500, QStringLiteral("PideQsl")).toString(), "D");
    EXPECT_EQ(Campo(501, QStringLiteral("PideQsl")).toString(), "E");
    // The last page, the last QSO active, the count unchanged.
    EXPECT_EQ(f->TotalQsosConcurso, 120);
    EXPECT_EQ(f->PosicionUltimaLinea, 120);
    EXPECT_EQ(T(f, C::NumeroQso), "120");
    EXPECT_TRUE(f->ModificarReg->isEnabled());
    EXPECT_TRUE(f->TipoViaEnvioQSL->isVisibleTo(f));
    EXPECT_FALSE(f->ProcesoMult->isVisibleTo(f));
    // "En BLANCO" empties the way of every QSO of the edition.
    f->ListaViaEnvioQsl->itemClicked(f->ListaViaEnvioQsl->item(0));
    EXPECT_EQ(f->ViaEnvioQsl->text(), "");
    EXPECT_EQ(Cuenta(QStringLiteral("Concurso = 'VIA' AND Edicion = '2024' AND IFNULL(PideQsl, '') = ''")),
              120);
    EXPECT_EQ(Campo(500, QStringLiteral("PideQsl")).toString(), "D");
    // The help.
    bv::ui::BoxScript guion;
    f->AyudaViaQsl->click();
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "AYUDA");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith(
        "PROCEDIMIENTO PARA MARCAR TODOS LOS CONTACTOS CON UN TIPO DE ENVÍO DE QSL.\r\n\r\n.- Se marca"));
    EXPECT_TRUE(guion.boxes()[0].text.endsWith("introducción de un contacto.\r\n\r\n"));
}

// --- QRP, maps, leaving ---

TEST_F(ModificaConcursoTest, QrpDejaUnaSolaMarca) {
    AnadeQsos(QStringLiteral("QRP"), 1);
    FLogConcurso* f = Nuevo(QStringLiteral("QRP"));
    ASSERT_NE(f, nullptr);
    const QString base = f->SufijoBase;
    ASSERT_FALSE(f->SSCheck1->isChecked());
    // Three clicks switch the mark on, off and on again. The third would show a suffix that was
    // not removed before, as "/QRP/QRP".
    const QStringList esperados{base + "/QRP", base, base + "/QRP"};
    for (const QString& esperado : esperados) {
        QTest::mouseClick(f->SSCheck1, Qt::LeftButton);
        EXPECT_EQ(f->SufijoBase, esperado);
        EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::FechaQso));
    }
    EXPECT_EQ(f->SSCheck1->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

// Maps that only record who opened them.
class MapasGrabados : public bv::shell::ServiciosLocalidades {
public:
    // Opens nothing: it keeps a copy of the data and the closing callback, and returns true as if
    // the maps were open. The test calls `cierre` to play the user closing them. A second call
    // replaces the callback, so it must be run before the next opening.
    bool AbreMapas(const bv::shell::DatosMapa& datos, std::function<void()> alCerrar) override {
        abiertos << datos;
        cierre = std::move(alCerrar);
        return true;
    }
    QList<bv::shell::DatosMapa> abiertos;
    std::function<void()> cierre;
};

TEST_F(ModificaConcursoTest, LosMapasVuelvenALaVentanaQueLosAbrio) {
    AnadeQsos(QStringLiteral("UNO"), 1);
    AnadeQso(QStringLiteral("DOS"), 2, {{"Provincia", "M"}, {"QraLocatorRecibido", "IN80DO"}});
    AnadeConcurso(1, QStringLiteral("UNO"), QStringLiteral("2024"), kListo);
    AnadeConcurso(2, QStringLiteral("DOS"), QStringLiteral("2024"), kListo);
    // Both windows have to stay open, so Nuevo is not used here; it would close an earlier window.
    FLogConcurso* uno = Activa(1);
    ASSERT_NE(uno, nullptr);
    FLogConcurso* dos = Activa(2);
    ASSERT_NE(dos, nullptr);
    // Leaves the new line for stored QSO 2, whose callsign, province and locator the maps are to
    // receive.
    Pulsa(dos, Qt::Key_Up);
    ASSERT_NE(uno, dos);
    {
        // The general maps take the window's place until they close.
        bv::ui::BoxScript guion;
        dos->Mapas->click();
        EXPECT_TRUE(guion.boxes().isEmpty());
        EXPECT_FALSE(dos->isVisible());
        QWidget* general = nullptr;
        // The general maps are a window of their own that the test has no pointer to, so it is
        // looked for by object name among the visible top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "GeoMapas" && w->isVisible()) general = w;
        ASSERT_NE(general, nullptr);
        general->close();
        EXPECT_TRUE(dos->isVisible());
        EXPECT_TRUE(uno->isVisible());
    }
    MapasGrabados mapas;
    // From here the Mapas button reaches the recorder and not the general maps. The service keeps
    // a plain pointer to a local object, so it is set back to null before the test ends.
    bv::shell::EstableceServiciosLocalidades(&mapas);
    // The line's received locator only when the contest asks for one.
    dos->TextoConcursoActivo(40)->setText(QStringLiteral("SI"));
    dos->Mapas->click();
    ASSERT_EQ(mapas.abiertos.size(), 1);
    EXPECT_EQ(mapas.abiertos[0].FormularioOrigen, "FLogConcurso");
    EXPECT_EQ(mapas.abiertos[0].IndicativoCorresponsalMapa, "EA1A2");
    EXPECT_EQ(mapas.abiertos[0].ProvinciaQsoMapa, "M");
    EXPECT_EQ(mapas.abiertos[0].LocatorQsoMapa, "IN80DO");
    EXPECT_FALSE(dos->isVisible());
    EXPECT_TRUE(uno->isVisible());
    mapas.cierre();
    EXPECT_TRUE(dos->isVisible());
    // The same QSO is sent again with the contest's setting at NO. Callsign and province still go
    // to the maps, but the locator must be empty although the row has one.
    dos->TextoConcursoActivo(40)->setText(QStringLiteral("NO"));
    dos->Mapas->click();
    bv::shell::EstableceServiciosLocalidades(nullptr);
    ASSERT_EQ(mapas.abiertos.size(), 2);
    EXPECT_EQ(mapas.abiertos[1].IndicativoCorresponsalMapa, "EA1A2");
    EXPECT_EQ(mapas.abiertos[1].ProvinciaQsoMapa, "M");
    EXPECT_TRUE(mapas.abiertos[1].LocatorQsoMapa.isEmpty());
    mapas.cierre();
    EXPECT_TRUE(dos->isVisible());
}

TEST_F(ModificaConcursoTest, AlSalirQuedanVaciosLosCerosYLosGuiones) {
    const QString n = QStringLiteral("SALIDA");
    // Zeros and lone dashes stand here for values that were not exchanged, and leaving the window
    // should turn them into null. "M-" only contains a dash and must stay, and so must the numbers
    // 2 and 15.
    AnadeQso(n, 1, {{"NumeralEnviado", 0}, {"LiteralRecibido", "-"}});
    AnadeQso(n, 2, {{"NumeralRecibido", 0}, {"LiteralEnviado", "-"}, {"LiteralRecibido", "MA"}});
    AnadeQso(n, 3, {{"NumeralRecibido", 15}, {"LiteralEnviado", "M-"}});
    // Has the same zero and dash but belongs to another contest, so leaving SALIDA must not touch
    // it.
    AnadeQso(QStringLiteral("OTRO"), 4, {{"NumeralEnviado", 0}, {"LiteralRecibido", "-"}});
    FLogConcurso* f = Nuevo(n);
    ASSERT_NE(f, nullptr);
    QPointer<FLogConcurso> ventana = f;
    f->Volver->click();
    EXPECT_TRUE(Campo(1, QStringLiteral("NumeralEnviado")).isNull());
    EXPECT_TRUE(Campo(1, QStringLiteral("LiteralRecibido")).isNull());
    EXPECT_TRUE(Campo(2, QStringLiteral("NumeralRecibido")).isNull());
    EXPECT_TRUE(Campo(2, QStringLiteral("LiteralEnviado")).isNull());
    EXPECT_EQ(Campo(2, QStringLiteral("LiteralRecibido")).toString(), "MA");
    EXPECT_EQ(Campo(2, QStringLiteral("NumeralEnviado")).toInt(), 2);
    EXPECT_EQ(Campo(3, QStringLiteral("NumeralRecibido")).toInt(), 15);
    EXPECT_EQ(Campo(3, QStringLiteral("LiteralEnviado")).toString(), "M-");
    EXPECT_EQ(Campo(4, QStringLiteral("NumeralEnviado")).toInt(), 0);
    EXPECT_EQ(Campo(4, QStringLiteral("LiteralRecibido")).toString(), "-");
    EXPECT_FALSE(Concursos().VentanaConcursoAbierta[0]);
    // Gives events posted while leaving a turn before TearDown starts.
    QTest::qWait(0);
}

}  // namespace prueba_flogconcurso_modifica
