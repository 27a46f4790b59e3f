// The two list editors of a contest on real widgets: paging, the row states,
// the row checks, the default Spanish codes and the hand-over with the
// contest window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QSignalBlocker>
#include <memory>

#include "support/Rotulos.h"
#include "Prueba.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/definiciones/ListEsp.h"
#include "contest/definiciones/ListProv.h"
#include "qso/nucleo/RegistroQso.h"
#include "support/Ventana.h"

namespace prueba_listas {

using bv::concursos::Concursos;
using bv::concursos::EditorPaginado;
using bv::concursos::ListEsp;
using bv::concursos::ListProv;
using bv::ui::Answer;
using bv::ui::RecordedBox;

// Shared setup for both editors. The base class supplies the contest window `v`, and `script`,
// which records the beeps and messages and gives the answers queued in advance. An editor is built
// on `*v`, starts from its lists and format, and hands its own copy back only through Aceptar, so
// a test compares `v` before and after.
class Listas : public bv::concursostest::VentanaConcursos {
public:
    void SetUp() override {
        VentanaConcursos::SetUp();
        // Banda1 is on and Banda2 off so that the band rule has one band to accept and one to
        // refuse. ReglasDeLasEstacionesEspeciales asserts both states before it uses them.
        AnadeConcurso(1, QStringLiteral("CQ WW"), QStringLiteral("2024"),
                      {{"Multiplicador", "SI"},
                       {"CadaProv", true},
                       {"CadaDistrito", true},
                       {"CadaPais", true},
                       {"CadaPrefijo", true},
                       {"CadaCq", true},
                       {"CadaEstacion", true},
                       {"PorCadaSubfijo", true},
                       {"RecibePuntos", "SI"},
                       {"Banda1", "SI"},
                       {"Banda2", "NO"}});
        ConcursoActivo(1);
        ASSERT_NE(Abre(), nullptr);
        // Some options exclude each other in the window; the editors only read them.
        for (const char* o : {"CadaProv", "CadaDistrito", "CadaPais", "CadaPrefijo", "CadaCq", "CadaEstacion",
                              "CadaSubfijo"}) {
            // While the blocker lives, setChecked emits no signal, so ticking one option cannot
            // make the window's handlers untick another. It goes out of scope at the end of each
            // turn of the loop, which restores the signals.
            QSignalBlocker quieto(v->Opcion(QString::fromLatin1(o)));
            v->Opcion(QString::fromLatin1(o))->setChecked(true);
        }
    }
    // n special stations EA1..EAn with 2 points each.
    void Especiales(int n) {
        // The seven lists are parallel: the same index in each describes one station, so they must
        // grow together. The code appends without clearing, so a second call on a filled window
        // adds to what is there.
        auto& l = v->Listas;
        for (int i = 1; i <= n; ++i) {
            l.ListaEstEsp << QStringLiteral("EA%1").arg(i);
            l.ListaPreEsp << QStringLiteral("*");
            l.ListaDistEsp << QStringLiteral("*");
            l.ListaProvEsp << QStringLiteral("*");
            l.ListaBandaEsp << QStringLiteral("*");
            l.ListaPuntosEsp << QStringLiteral("2");
            l.ListaPuntosRefEsp << QStringLiteral("*");
        }
    }
    // Opens an editor of type E over `v`: `solo` 0 edits, 1 only views. The mode is written to the
    // shared contest state before the constructor runs, because the editor's captions and buttons
    // depend on it. The caller owns the editor, and the end of the scope destroys it.
    template <class E>
    std::unique_ptr<E> Editor(qint16 solo) {
        Concursos().SoloConsultaListas = solo;
        auto e = std::make_unique<E>(*v);
        e->show();
        QApplication::setActiveWindow(e.get());
        // QApplication::focusWidget() gives a widget only while the application has an active
        // window. Without this wait the focus checks and Tecla could run too early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(e.get()));
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(e.get()), "");
        return e;
    }
    // Sends the key to the widget that has the focus, as a keyboard would, so the handling by the
    // boxes and by the window are both exercised. With no focus, or with the focus in another
    // window, the key goes to the editor itself.
    void Tecla(QWidget* e, int tecla) {
        QWidget* w = QApplication::focusWidget();
        if (!w || (w != e && !e->isAncestorOf(w))) w = e;
        QTest::keyClick(w, Qt::Key(tecla));
    }
    // Reads column 0 of every row on the visible page and drops the empty rows at the foot. With
    // 20 items, page 2 gives 16 to 20 and its ten blank rows disappear. A blank row between two
    // numbers stays in the result, so a gap makes the comparison fail.
    static QStringList Numeros(EditorPaginado& e) {
        QStringList s;
        for (int f = 1; f <= e.Activo()->filas; ++f) s << e.Caja(f, 0)->text();
        while (!s.isEmpty() && s.last().isEmpty()) s.removeLast();
        return s;
    }
    // Both ends are included: De(16, 20) gives five texts. If `hasta` is below `desde` the list is
    // empty.
    static QStringList De(int desde, int hasta) {
        QStringList s;
        for (int i = desde; i <= hasta; ++i) s << QString::number(i);
        return s;
    }
    // `desde` is an index into all the recorded boxes, messages included, and not a number of
    // beeps.
    int Pitidos(int desde = 0) const {
        int n = 0;
        for (int i = desde; i < script.boxes().size(); ++i) n += script.boxes()[i].kind == RecordedBox::Kind::Beep;
        return n;
    }
    // Gives each message as "title: text", in the order shown. Taking script.boxes().size() before
    // an action and passing it here leaves only the messages that action caused.
    QStringList Mensajes(int desde = 0) const {
        QStringList s;
        for (int i = desde; i < script.boxes().size(); ++i)
            if (script.boxes()[i].kind == RecordedBox::Kind::Message)
                s << script.boxes()[i].title + QStringLiteral(": ") + script.boxes()[i].text;
        return s;
    }
};

// A page holds 15 rows, and PosicionActual counts through the whole list: row 3 of page 2 is item
// 15 + 3 = 18. Each block opens a new editor on whatever `v` holds then, and the first one runs
// with empty lists.
TEST_F(Listas, PaginasDelEditorDeEspeciales) {
    {
        SCOPED_TRACE("vacía");
        auto e = Editor<ListEsp>(0);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Estaciones Especiales"));
        EXPECT_EQ(e->ConfProv->text(), QStringLiteral("Insertar Especiales"));
        EXPECT_EQ(QApplication::focusWidget(), e->Cancelar);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, 0));
        EXPECT_FALSE(e->Modificar->isEnabled());
        // With no items there is nothing to move to, so Down opens a new row at once. It is
        // numbered 1, gets "*" in Banda and leaves Puntos empty, since the points have to be
        // typed.
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->EstadoFila, QStringLiteral("ALTA"));
        EXPECT_EQ(e->Caja(1, 0)->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, ListEsp::Estacion));
        EXPECT_EQ(e->Caja(1, ListEsp::Banda)->text(), QStringLiteral("*"));
        EXPECT_TRUE(e->Caja(1, ListEsp::Puntos)->text().isEmpty());
        const int antes = Pitidos();
        // Up on a row not yet saved drops it with one beep. The list was empty, so no current row
        // is left (FilaActual 0) and there is nothing to modify or delete.
        Tecla(e.get(), Qt::Key_Up);
        EXPECT_EQ(Pitidos(antes), 1);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        EXPECT_EQ(e->FilaActual, 0);
        EXPECT_TRUE(Numeros(*e).isEmpty());
        EXPECT_FALSE(e->Modificar->isEnabled());
        EXPECT_FALSE(e->Borra->isEnabled());
    }
    {
        SCOPED_TRACE("15 con Fin, Abajo y Arriba");
        // Fifteen items fill one page exactly, so the next new row has to open on a page of its
        // own.
        Especiales(15);
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        EXPECT_TRUE(e->FilaMarcada(1));
        Tecla(e.get(), Qt::Key_End);
        EXPECT_EQ(Numeros(*e), De(1, 15));
        EXPECT_EQ(e->FilaActual, 15);
        EXPECT_TRUE(e->FilaMarcada(15));
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(Numeros(*e), QStringList{QStringLiteral("16")});
        EXPECT_EQ(e->FilaActual, 1);
        // The new row is shown as number 16 on row 1 of page 2, but the position stays at 15, the
        // last saved item, until the row is saved. Up relies on that to return to item 15.
        EXPECT_EQ(e->PosicionActual, 15);
        Tecla(e.get(), Qt::Key_Up);
        EXPECT_EQ(Numeros(*e), De(1, 15));
        EXPECT_EQ(e->FilaActual, 15);
        EXPECT_EQ(e->PosicionActual, 15);
        EXPECT_TRUE(e->FilaMarcada(15));
        // Home, then Down at the foot of the page turns it.
        Tecla(e.get(), Qt::Key_Home);
        EXPECT_EQ(e->PosicionActual, 1);
        // Especiales appends, so without this the next block would start with 35 stations instead
        // of 20.
        v->Listas.Vacia();
    }
    {
        SCOPED_TRACE("20 con Av-Pág y Re-Pág");
        Especiales(20);
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        // The list opens on item 1, so 14 presses reach item 15 at the foot of the page. The next
        // press turns the page instead of opening a new row, because item 16 exists.
        for (int i = 1; i < 15; ++i) Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->FilaActual, 15);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(Numeros(*e), De(16, 20));
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 16);
        Tecla(e.get(), Qt::Key_Down);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->PosicionActual, 18);
        // There is no page 3, yet Page Down from item 18 still moves to the first row of the page,
        // item 16. On the last item, tried below, it beeps and stays where it is.
        Tecla(e.get(), Qt::Key_PageDown);
        EXPECT_EQ(Numeros(*e), De(16, 20));
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 16);
        Tecla(e.get(), Qt::Key_End);
        EXPECT_EQ(e->PosicionActual, 20);
        int antes = Pitidos();
        Tecla(e.get(), Qt::Key_PageDown);
        EXPECT_EQ(Pitidos(antes), 1);
        EXPECT_EQ(e->PosicionActual, 20);
        // Page up on page 2 shows page 1 with the cursor at its foot.
        Tecla(e.get(), Qt::Key_PageUp);
        EXPECT_EQ(Numeros(*e), De(1, 15));
        EXPECT_EQ(e->FilaActual, 15);
        EXPECT_EQ(e->PosicionActual, 15);
        // And on page 1 it beeps and goes to item 1.
        Tecla(e.get(), Qt::Key_Up);
        antes = Pitidos();
        Tecla(e.get(), Qt::Key_PageUp);
        EXPECT_EQ(Pitidos(antes), 1);
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 1);
        EXPECT_EQ(Numeros(*e), De(1, 15));

        // Adding shows the last page with the new item marked.
        Tecla(e.get(), Qt::Key_End);
        Tecla(e.get(), Qt::Key_Down);
        // The new item would be number 21, and 21 - 15 = 6 gives its row on page 2.
        EXPECT_EQ(e->FilaActual, 6);
        e->Caja(6, ListEsp::Prefijo)->setFocus();
        // Setting the focus from code does not ensure that the "*" is selected, so the text is
        // selected by hand for "ec" to replace it. Puntos starts empty and needs no such step.
        e->Caja(6, ListEsp::Prefijo)->selectAll();
        QTest::keyClicks(e->Caja(6, ListEsp::Prefijo), QStringLiteral("ec"));
        e->Caja(6, ListEsp::Puntos)->setFocus();
        QTest::keyClicks(e->Caja(6, ListEsp::Puntos), QStringLiteral("3"));
        Tecla(e.get(), Qt::Key_F12);
        EXPECT_TRUE(e->EstadoFila.isEmpty()) << Mensajes().join(u'|').toStdString();
        EXPECT_EQ(e->NumElementos, 21);
        EXPECT_EQ(Numeros(*e), De(16, 21));
        EXPECT_EQ(e->PosicionActual, 21);
        EXPECT_TRUE(e->FilaMarcada(6));
        // Column 0 is the item number and is not stored, so column n of the page is listas[n - 1]:
        // Prefijo is column 2 and index 1. The typed "ec" is stored in upper case.
        EXPECT_EQ(e->Activo()->listas[1].last(), QStringLiteral("EC"));
        // Deleting item 3 (first page) shows the last page on the last item.
        Tecla(e.get(), Qt::Key_Home);
        Tecla(e.get(), Qt::Key_Down);
        Tecla(e.get(), Qt::Key_Down);
        // Deleting asks for confirmation, so the answer must be queued before F4 is pressed.
        script.answer(Answer::Yes);
        Tecla(e.get(), Qt::Key_F4);
        EXPECT_EQ(e->NumElementos, 20);
        EXPECT_EQ(Numeros(*e), De(16, 20));
        EXPECT_EQ(e->PosicionActual, 20);
        // EA3 has gone and EA4 has moved up to index 2.
        EXPECT_EQ(e->Activo()->listas[0].mid(0, 3),
                  (QStringList{QStringLiteral("EA1"), QStringLiteral("EA2"), QStringLiteral("EA4")}));
        EXPECT_EQ(e->Activo()->listas[1].last(), QStringLiteral("EC"));
        // Every parallel list must lose the same index. If one kept its entry, the values of all
        // later stations would shift by one against the others.
        for (const auto& lista : e->Activo()->listas) EXPECT_EQ(lista.size(), 20);
        // Counts the boxes that appeared without a queued answer. Zero shows that the deletion was
        // the only step here that had to ask.
        EXPECT_EQ(script.unexpected(), 0);
    }
}

TEST_F(Listas, SoloConsultaNoCambiaNadaYCancelarNoDevuelveNada) {
    Especiales(3);
    // A copy by value, used both to refill the window further down and to show that leaving
    // without Aceptar changed nothing.
    const auto antes = v->Listas;
    {
        auto e = Editor<ListEsp>(1);
        EXPECT_EQ(e->ConfProv->text(), QStringLiteral("Explorar Lista"));
        EXPECT_FALSE(e->Aceptar->isEnabled());
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        for (QPushButton* b : {e->Modificar, e->Añadir, e->Borra, e->Anular, e->Aceptar})
            EXPECT_FALSE(b->isEnabled());
        // In an editable list, Down on the last item would open a new row. In view mode it must
        // leave the state empty and the count at 3.
        Tecla(e.get(), Qt::Key_End);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        EXPECT_EQ(e->NumElementos, 3);
        // When editing, Finalizar turns Aceptar on, as the loop below asserts. In view mode it
        // stays off and Cancelar is a way out.
        QTest::mouseClick(e->Finalizar, Qt::LeftButton);
        EXPECT_FALSE(e->Aceptar->isEnabled());
        EXPECT_TRUE(e->Cancelar->isEnabled());
    }
    {
        // No special stations and view only: the list button only moves the focus.
        v->Listas.Vacia();
        auto e = Editor<ListEsp>(1);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), e->Cancelar);
        EXPECT_FALSE(e->Finalizar->isEnabled());
        // Puts the three stations back, since the loop that follows deletes one of them in each
        // turn.
        v->Listas = antes;
    }
    // The ways out are 0 Cancelar, 1 closing the window and 2 Aceptar. Aceptar has to come last:
    // it writes the shortened list to `v`, and a later turn would start with two stations and fail
    // the count below.
    for (int salida = 0; salida < 3; ++salida) {
        SCOPED_TRACE(salida);
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        // The list opens on item 1, so F4 removes EA1 and leaves EA2 and EA3.
        script.answer(Answer::Yes);
        Tecla(e.get(), Qt::Key_F4);
        ASSERT_EQ(e->NumElementos, 2);
        QTest::mouseClick(e->Finalizar, Qt::LeftButton);
        // Aceptar must be enabled before it is clicked, because a click on a disabled button does
        // nothing.
        ASSERT_TRUE(e->Aceptar->isEnabled());
        if (salida == 0) QTest::mouseClick(e->Cancelar, Qt::LeftButton);
        if (salida == 1) e->close();
        if (salida == 2) {
            QTest::mouseClick(e->Aceptar, Qt::LeftButton);
            EXPECT_EQ(v->Listas.ListaEstEsp, (QStringList{QStringLiteral("EA2"), QStringLiteral("EA3")}));
            EXPECT_EQ(v->Listas.ListaPuntosEsp.size(), 2);
        } else {
            EXPECT_TRUE(v->Listas == antes);
        }
        EXPECT_FALSE(e->isVisible());
    }
}

TEST_F(Listas, ReglasDeLasEstacionesEspeciales) {
    // An entry of `valores` belongs to the column one higher, and an empty one clears the box.
    // `foco` is the column that must hold the focus after a refusal and is not read when the row
    // is accepted.
    struct Caso {
        const char* nombre;
        QStringList valores;  // Estacion, Prefijo, Distrito, Provincia, Banda, Puntos, PuntosRef as typed
        QString mensaje;      // "" accepted
        int foco;
    };
    const QString todo = QStringLiteral("*");
    const QString malPuntos = QStringLiteral("El valor de los puntos debe ser númerico y mayor de 0");
    const Caso casos[] = {
        {"todo *", {"", "", "", "", "", "5", ""}, "VERIFICAR ESTACIONES ESPECIALES: La configuración no es correcta ", ListEsp::Estacion},
        {"0", {"ea1zz", "", "", "", "", "0", ""}, "VERIFICAR ESTACIONES ESPECIALES: " + malPuntos, ListEsp::Puntos},
        {"-1", {"EA1ZZ", "", "", "", "", "-1", ""}, "VERIFICAR ESTACIONES ESPECIALES: " + malPuntos, ListEsp::Puntos},
        {"AB", {"EA1ZZ", "", "", "", "", "ab", ""}, "VERIFICAR ESTACIONES ESPECIALES: " + malPuntos, ListEsp::Puntos},
        {"sin puntos", {"EA1ZZ", "", "", "", "", "", ""}, "VERIFICAR ESTACIONES ESPECIALES: Faltan los puntos", ListEsp::Puntos},
        {"banda sin marcar", {"EA1ZZ", "", "", "", "80M", "2", ""}, "ERROR EN BANDA: Banda no permitida o no existente", ListEsp::Banda},
        {"banda marcada", {"EA1ZZ", "", "", "", "", "2", ""}, "", 0},
        {"por referencia 3", {"", "", "", "", "", "", "3"}, "", 0},
        {"distrito", {"", "", "ea4", "m", "", "1", ""}, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v->Listas.Vacia();
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        Tecla(e.get(), Qt::Key_Down);
        QStringList valores = c.valores;
        // The band text is taken from the window's own check boxes, so the case does not depend on
        // how a band is written. The "80M" in the table is only a placeholder. The cases are found
        // by name, so renaming one means changing it here too.
        if (QString::fromUtf8(c.nombre) == QStringLiteral("banda marcada"))
            valores[4] = v->SSCheck2(1)->text();
        if (QString::fromUtf8(c.nombre) == QStringLiteral("banda sin marcar"))
            valores[4] = v->SSCheck2(2)->text();
        // The two band cases prove something only if band 1 is ticked and band 2 is not, as
        // SetUp's contest defines them.
        ASSERT_TRUE(v->SSCheck2(1)->isChecked());
        ASSERT_FALSE(v->SSCheck2(2)->isChecked());
        // Moving the focus to the next box runs the leave rule of the one before it, as when a
        // user fills in the row from left to right.
        for (int col = 1; col <= 7; ++col) {
            QLineEdit* caja = e->Caja(1, col);
            caja->setFocus();
            caja->selectAll();
            if (valores[col - 1].isEmpty())
                QTest::keyClick(caja, Qt::Key_Backspace);
            else
                QTest::keyClicks(caja, valores[col - 1]);
        }
        const int antes = script.boxes().size();
        Tecla(e.get(), Qt::Key_F12);
        const QStringList m = Mensajes(antes);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << m.join(u'|').toStdString();
            EXPECT_EQ(e->NumElementos, 1);
        } else {
            // Exactly one message is expected, so the checks stop at the first failure. The row
            // stays open in ALTA with the focus on the box to correct, and nothing has been added.
            EXPECT_EQ(m, QStringList{c.mensaje});
            EXPECT_EQ(e->EstadoFila, QStringLiteral("ALTA"));
            EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, c.foco));
            EXPECT_EQ(e->NumElementos, 0);
        }
    }
    // The leave rules: a district takes the station and the code; upper case.
    auto e = Editor<ListEsp>(0);
    QTest::mouseClick(e->ConfProv, Qt::LeftButton);
    Tecla(e.get(), Qt::Key_Down);
    e->Caja(1, ListEsp::Estacion)->selectAll();
    QTest::keyClicks(e->Caja(1, ListEsp::Estacion), QStringLiteral("ea1zz"));
    // Enter leaves the box, which puts the text in upper case, and moves on to the next column.
    QTest::keyClick(e->Caja(1, ListEsp::Estacion), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, ListEsp::Prefijo));
    EXPECT_EQ(e->Caja(1, ListEsp::Estacion)->text(), QStringLiteral("EA1ZZ"));
    EXPECT_EQ(e->Caja(1, ListEsp::Provincia)->text(), todo);
    e->Caja(1, ListEsp::Distrito)->setFocus();
    e->Caja(1, ListEsp::Distrito)->selectAll();
    QTest::keyClicks(e->Caja(1, ListEsp::Distrito), QStringLiteral("ea4"));
    // Taking the focus off Distrito is what runs its leave rule. With "ea4" in it, Estacion goes
    // from "EA1ZZ" back to "*".
    e->Caja(1, ListEsp::Puntos)->setFocus();
    QTest::keyClicks(e->Caja(1, ListEsp::Puntos), QStringLiteral("123"));
    EXPECT_EQ(e->Caja(1, ListEsp::Estacion)->text(), todo);
    // Puntos takes two characters, so the third digit typed is lost.
    EXPECT_EQ(e->Caja(1, ListEsp::Puntos)->text(), QStringLiteral("12"));
    // Number boxes take no typing.
    const int antes = Pitidos();
    QTest::keyClicks(e->Caja(1, 0), QStringLiteral("7"));
    EXPECT_EQ(Pitidos(antes), 1);
    EXPECT_EQ(e->Caja(1, 0)->text(), QStringLiteral("1"));
}

// What is typed into a new row's box replaces its "*", whether the box was
// reached by the Down arrow that opened the row or by Enter.
TEST_F(Listas, LoTecleadoEnUnaFilaNuevaSustituyeAlAsterisco) {
    // The typing below is done without selectAll: the new row itself must have the "*" selected.
    // Otherwise "ea8" would be added to the "*" and the stored value would not be "EA8".
    auto e = Editor<ListEsp>(0);
    QTest::mouseClick(e->ConfProv, Qt::LeftButton);
    struct Caso {
        int enter;  // Enter presses from Estacion
        int columna;
        const char* tecleado;
        const char* guardado;
    };
    for (const Caso& c : {Caso{0, ListEsp::Estacion, "ea8", "EA8"}, Caso{1, ListEsp::Prefijo, "eb", "EB"}}) {
        SCOPED_TRACE(c.guardado);
        // End goes to the last saved item, so that Down opens a new row. In the first turn the
        // list is empty and Down opens row 1; in the second it opens row 2, below EA8.
        Tecla(e.get(), Qt::Key_End);
        Tecla(e.get(), Qt::Key_Down);
        ASSERT_EQ(e->EstadoFila, QStringLiteral("ALTA"));
        const int fila = e->FilaActual;
        for (int i = 0; i < c.enter; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), e->Caja(fila, c.columna));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
        e->Caja(fila, ListEsp::Puntos)->setFocus();
        QTest::keyClicks(e->Caja(fila, ListEsp::Puntos), QStringLiteral("2"));
        Tecla(e.get(), Qt::Key_F12);
        ASSERT_TRUE(e->EstadoFila.isEmpty()) << Mensajes().join(u'|').toStdString();
        EXPECT_EQ(e->Activo()->listas[c.columna - 1].last(), QString::fromLatin1(c.guardado));
    }
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(Listas, AvanzadaPanelesRotulosYEntrega) {
    // The two lists are parallel: "SI" marks MI as excluded and an empty text leaves M included.
    v->Listas.ListaProv = {QStringLiteral("MI"), QStringLiteral("M")};
    v->Listas.ListaExProv = {QStringLiteral("SI"), QString()};
    v->Formato.TerceraLetra = true;
    const auto antes = v->Listas;
    const auto formato = v->Formato;
    {
        auto e = Editor<ListProv>(1);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Configuración avanzada"));
        EXPECT_EQ(e->Conf[ListProv::Paises]->text(), QStringLiteral("Ver Paises excluidos"));
        EXPECT_EQ(e->Conf[ListProv::ZonasCq]->text(), QStringLiteral("Configurar Zona Cq"));
        // Each frame's column headings.
        const QStringList cabeceras[ListProv::kPaneles] = {
            {"Núm.", "Código", "Exc", "Provincia-Estado"}, {"Núm.", "Prefijo", "Distrito", "Exc"},
            {"Núm.", "DXCC", "País Excluido"},              {"Núm.", "Prefijo", "Excluido"},
            {"Núm.", "Zona CQ", "Excluida"},                {"Núm.", "Estación"}};
        for (int p = 0; p < ListProv::kPaneles; ++p) {
            QStringList vistas;
            for (QLabel* l : e->Marcos[p]->findChildren<QLabel*>())
                if (l->isVisibleTo(e.get())) vistas << l->text();
            QStringList esperadas = cabeceras[p];
            // findChildren need not return the labels in reading order, so both lists are sorted.
            // This checks which headings are visible in a frame, not their order on the screen.
            vistas.sort();
            esperadas.sort();
            EXPECT_EQ(vistas, esperadas) << p;
        }
        EXPECT_EQ(e->Finalizar->text(), QStringLiteral("F10   &Finalizar Ver"));
        EXPECT_FALSE(e->Aceptar->isEnabled());
        EXPECT_FALSE(e->FormatoSubfijo->isEnabled());
        EXPECT_TRUE(e->TerceraLetra->isChecked());
        // No country is listed and the editor only views, so there is nothing to open: the focus
        // goes to Cancelar and PanelActivo stays at -1, which means no panel.
        QTest::mouseClick(e->Conf[ListProv::Paises], Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), e->Cancelar);
        EXPECT_EQ(e->PanelActivo, -1);
        // No panel: the navigation keys do nothing.
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
        EXPECT_EQ(e->PanelActivo, ListProv::Provincias);
        EXPECT_FALSE(e->InsertarProv->isEnabled());
        // While one panel is open the buttons of all the panels are off, so Finalizar or F10 has
        // to close it before another can be opened.
        for (int p = 0; p < ListProv::kPaneles; ++p) EXPECT_FALSE(e->Conf[p]->isEnabled()) << p;
        // The first Down moves to the second province and the next one is past the end, where an
        // editable panel would open a new row.
        Tecla(e.get(), Qt::Key_Down);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        e->close();
    }
    EXPECT_TRUE(v->Listas == antes);
    {
        auto e = Editor<ListProv>(0);
        EXPECT_EQ(e->Conf[ListProv::Provincias]->text(), QStringLiteral("Configurar Provincias"));
        EXPECT_TRUE(e->Aceptar->isEnabled());
        EXPECT_FALSE(e->InsertarProv->isEnabled());
        // Suffix flags exclude each other.
        QTest::mouseClick(e->UltimaLetra, Qt::LeftButton);
        EXPECT_FALSE(e->TerceraLetra->isChecked());
        QTest::mouseClick(e->TerceraLetra, Qt::LeftButton);
        EXPECT_FALSE(e->UltimaLetra->isChecked());
        // PrimerNumero does not belong to the pair that exclude each other: after Aceptar both it
        // and TerceraLetra are set.
        QTest::mouseClick(e->PrimerNumero, Qt::LeftButton);
        QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
        // A button that inserts defaults works only while its own panel is open, and it goes off
        // again while a row is being added, as the loop below checks.
        EXPECT_TRUE(e->InsertarProv->isEnabled());
        EXPECT_FALSE(e->InsertarDist->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, 0));
        EXPECT_TRUE(e->FilaMarcada(1));
        // Three codes added, Finalizar, then the panel again shows them all.
        for (const char* codigo : {"ab", "CC", "x", "mi"}) {
            Tecla(e.get(), Qt::Key_End);
            Tecla(e.get(), Qt::Key_Down);
            EXPECT_FALSE(e->InsertarProv->isEnabled());
            QTest::keyClicks(e->Caja(e->FilaActual, 1), QString::fromLatin1(codigo));
            Tecla(e.get(), Qt::Key_F12);
        }
        // Called without a start, Mensajes covers the whole test, so the first three codes gave no
        // message. "mi" is refused because it is compared in upper case with the MI already in the
        // list.
        EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("VERIFICAR PROVINCIA: El Código de Provincia ya está registrado")});
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(e->FilaActual, 1));
        // Up drops the refused row, which leaves the 2 provinces from the start plus the 3 added.
        Tecla(e.get(), Qt::Key_Up);
        EXPECT_EQ(e->NumElementos, 5);
        Tecla(e.get(), Qt::Key_F10);
        EXPECT_FALSE(e->InsertarProv->isEnabled());
        QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
        EXPECT_EQ(Numeros(*e), De(1, 5));
        EXPECT_EQ(e->Paneles[ListProv::Provincias].listas[0],
                  (QStringList{QStringLiteral("MI"), QStringLiteral("M"), QStringLiteral("AB"), QStringLiteral("CC"),
                               QStringLiteral("X")}));
        Tecla(e.get(), Qt::Key_F10);
        QTest::mouseClick(e->Aceptar, Qt::LeftButton);
    }
    EXPECT_EQ(v->Listas.ListaProv.size(), 5);
    // Each province added without an exclusion still gets an empty entry, which keeps this list as
    // long as ListaProv.
    EXPECT_EQ(v->Listas.ListaExProv, (QStringList{QStringLiteral("SI"), QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(v->Formato.PrimerNumero);
    EXPECT_TRUE(v->Formato.TerceraLetra);
    EXPECT_FALSE(v->Formato.UltimaLetra);
    // The copy taken before editing had this flag off, so the value now in the window came from
    // the editor.
    EXPECT_FALSE(formato.PrimerNumero);
}

TEST_F(Listas, ComprobacionesDeFilaPorPanel) {
    // These entries are what the repeated codes run into: district EA1, zone 14 and the two
    // stations. Provinces, countries and prefixes start empty.
    v->Listas.ListaDistritos = {QStringLiteral("EA1")};
    v->Listas.ListaExDistritos = {QString()};
    v->Listas.ListaExZonasCq = {QStringLiteral("14")};
    v->Listas.ListaMultEstEsp = {QStringLiteral("EA4A"), QStringLiteral("EA4B")};
    // `panel` chooses the list to open, and `foco` is a column of the current row. For an accepted
    // row `foco` is not read.
    struct Caso {
        const char* nombre;
        int panel;
        bool modifica;  // F3 on the first item instead of a new row
        QString codigo, exclusion;
        QString mensaje;  // "" accepted
        int foco;         // -1 the Añadir button
    };
    const Caso casos[] = {
        {"provincia vacía", ListProv::Provincias, false, "", "", "VERIFICAR PROVINCIA: Falta Código de la Provincia", -1},
        {"excluida si", ListProv::Provincias, false, "m", "si", "", 0},
        {"excluida no", ListProv::Provincias, false, "v", "no", "VERIFICAR ESCLUIR: Solo se admite SI o nada", 2},
        {"distrito repetido", ListProv::Distritos, false, "ea1", "", "VERIFICAR DISTRITO: El Distrito ya está registrado", 1},
        {"país vacío", ListProv::Paises, false, "", "", "VERIFICAR PAÍS: Falta el Prefijo del País", -1},
        {"prefijo", ListProv::Prefijos, false, "eb", "", "", 0},
        {"zona con blanco", ListProv::ZonasCq, false, " 14", "", "", 0},
        {"zona repetida", ListProv::ZonasCq, false, "14", "", "VERIFICAR ZONA CQ: La Zona Cq ya está registrada", 1},
        {"estación propia", ListProv::Estaciones, true, "EA4A", "", "", 0},
        {"estación de otra", ListProv::Estaciones, true, "EA4B", "", "VERIFICAR Estacion: La Estación ya está registrada", 1},
        {"estación vacía", ListProv::Estaciones, false, "", "", "VERIFICAR ESTACIÓN: Falta la Estación Multiplicadora", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case opens its own editor and never presses Aceptar, so what one case adds does not
        // reach the next.
        auto e = Editor<ListProv>(0);
        QTest::mouseClick(e->Conf[c.panel], Qt::LeftButton);
        const int antes = e->NumElementos;
        if (c.modifica) {
            Tecla(e.get(), Qt::Key_F3);
            EXPECT_EQ(e->EstadoFila, QStringLiteral("MODIFICAR"));
            // A saved code is being replaced, so it is selected first. Typing "EA4A" over itself
            // must pass, because the duplicate check leaves out the row being edited, while "EA4B"
            // belongs to the second item and is refused.
            e->Caja(e->FilaActual, 1)->selectAll();
        } else {
            Tecla(e.get(), Qt::Key_End);
            Tecla(e.get(), Qt::Key_Down);
            EXPECT_EQ(e->EstadoFila, QStringLiteral("ALTA"));
        }
        QLineEdit* codigo = e->Caja(e->FilaActual, 1);
        EXPECT_EQ(QApplication::focusWidget(), codigo);
        QTest::keyClicks(codigo, c.codigo);
        // Enter moves from the code to the exclusion column. Cases without an exclusion save
        // straight from the code box.
        if (!c.exclusion.isEmpty()) {
            QTest::keyClick(codigo, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), e->Caja(e->FilaActual, 2));
            QTest::keyClicks(e->Caja(e->FilaActual, 2), c.exclusion);
        }
        const int cajas = script.boxes().size();
        Tecla(e.get(), Qt::Key_F12);
        const QStringList m = Mensajes(cajas);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << m.join(u'|').toStdString();
            EXPECT_TRUE(e->EstadoFila.isEmpty());
            EXPECT_EQ(e->NumElementos, antes + (c.modifica ? 0 : 1));
            // A modified item keeps index 0, while a new one goes to the end of the list.
            const int pos = c.modifica ? 0 : e->NumElementos - 1;
            // Zones are stored as typed and the other codes are trimmed and put in upper case. So
            // " 14" keeps its blank, counts as different from the "14" already listed and is
            // accepted.
            const QString esperado = c.panel == ListProv::ZonasCq ? c.codigo : c.codigo.trimmed().toUpper();
            EXPECT_EQ(e->Paneles[c.panel].listas[0][pos], esperado);
            if (!c.exclusion.isEmpty()) EXPECT_EQ(e->Paneles[c.panel].listas[1][pos], QStringLiteral("SI"));
            for (const auto& lista : e->Paneles[c.panel].listas) EXPECT_EQ(lista.size(), e->NumElementos);
        } else {
            EXPECT_EQ(m, QStringList{c.mensaje});
            EXPECT_FALSE(e->EstadoFila.isEmpty());
            // A missing code sends the focus to the Añadir button. A repeated code or a wrong
            // exclusion sends it to the box at fault, with the row still open.
            EXPECT_EQ(QApplication::focusWidget(),
                      c.foco < 0 ? static_cast<QWidget*>(e->Añadir) : e->Caja(e->FilaActual, c.foco));
            EXPECT_EQ(e->NumElementos, antes);
        }
    }
}

TEST_F(Listas, CodigosEspañolesPorDefecto) {
    // XX is not one of the default codes and M is, but marked as excluded. Afterwards XX must be
    // gone and M's exclusion empty, which shows that the button replaces the list and does not
    // merge into it.
    v->Listas.ListaProv = {QStringLiteral("XX"), QStringLiteral("M")};
    v->Listas.ListaExProv = {QStringLiteral("SI"), QStringLiteral("SI")};
    auto e = Editor<ListProv>(0);
    QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
    // The second click must leave the same 52 codes, not 104.
    for (int vez = 0; vez < 2; ++vez) QTest::mouseClick(e->InsertarProv, Qt::LeftButton);
    // The order is part of the check: the list is compared entry by entry, and the page checks
    // below expect VA in place 15 and ML in place 52.
    const QStringList codigos = QStringLiteral(
                                    "AV BU C LE LO LU O OU P PO S SA SG SO VA ZA BI HU NA SS TE VI Z B GI L T BA CC CR "
                                    "CU GU M TO A AB CS MU V IB AL CA CO GR H J MA SE GC TF CE ML")
                                    .split(u' ');
    ASSERT_EQ(codigos.size(), 52);
    const auto& p = e->Paneles[ListProv::Provincias];
    EXPECT_EQ(p.listas[0], codigos);
    EXPECT_EQ(p.listas[1], QStringList(52, QString()));
    EXPECT_EQ(e->NumElementos, 52);
    EXPECT_EQ(Numeros(*e), De(1, 15));
    EXPECT_EQ(e->Caja(15, 1)->text(), QStringLiteral("VA"));
    EXPECT_TRUE(e->FilaMarcada(1));
    EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, 0));
    // The pages start at 1, 16, 31 and 46, so three presses reach the last one. It holds items 46
    // to 52, which puts ML on row 7.
    for (int i = 0; i < 3; ++i) Tecla(e.get(), Qt::Key_PageDown);
    EXPECT_EQ(Numeros(*e), De(46, 52));
    EXPECT_EQ(e->Caja(7, 1)->text(), QStringLiteral("ML"));
    // The district button acts only on its own panel.
    EXPECT_FALSE(e->InsertarDist->isEnabled());
    // F10 closes the province panel, which is needed before the district button can be clicked.
    Tecla(e.get(), Qt::Key_F10);
    QTest::mouseClick(e->Conf[ListProv::Distritos], Qt::LeftButton);
    EXPECT_FALSE(e->InsertarProv->isEnabled());
    QTest::mouseClick(e->InsertarDist, Qt::LeftButton);
    QTest::mouseClick(e->InsertarDist, Qt::LeftButton);
    QStringList ea;
    for (int i = 1; i <= 9; ++i) ea << QStringLiteral("EA%1").arg(i);
    EXPECT_EQ(e->Paneles[ListProv::Distritos].listas[0], ea);
    EXPECT_EQ(Numeros(*e), De(1, 9));
    EXPECT_TRUE(e->FilaMarcada(1));
    Tecla(e.get(), Qt::Key_F10);
    EXPECT_FALSE(e->InsertarDist->isEnabled());
    QTest::mouseClick(e->Aceptar, Qt::LeftButton);
    EXPECT_EQ(v->Listas.ListaProv, codigos);
    EXPECT_EQ(v->Listas.ListaDistritos, ea);
    // The defaults fill the exclusion list as well, with one empty text for each of the nine
    // districts.
    EXPECT_EQ(v->Listas.ListaExDistritos, QStringList(9, QString()));
}

TEST_F(Listas, UnaOpcionApagadaDejaSuListaVaciaYElBotonDeLaVentanaAbreElEditor) {
    // Here the signals are not blocked, so the window reacts as it would to a user. The province
    // and the format set below are there so that the editor has something to empty.
    v->Opcion(QStringLiteral("CadaProv"))->setChecked(false);
    v->Opcion(QStringLiteral("CadaSubfijo"))->setChecked(false);
    v->Listas.ListaProv = {QStringLiteral("M")};
    v->Listas.ListaExProv = {QString()};
    v->Formato.PrimerNumero = true;
    // Set by hand because the window opens this editor itself and the Editor helper is not used.
    Concursos().SoloConsultaListas = 0;
    // This state is shared and outlives the test, so the last statement clears it again.
    bv::qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    bool visto = false;
    // Has to be registered before the click. The checks after the click expect the editor to have
    // opened and closed already, so this function is where it is inspected and accepted.
    bv::test::AlAbrirse<ListProv>([&](ListProv& e) {
        visto = true;
        // The contest window is hidden while the editor is open and must be visible again once it
        // closes.
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(e.Conf[ListProv::Provincias]->isEnabled());
        EXPECT_FALSE(e.Marcos[ListProv::Provincias]->isEnabled());
        EXPECT_FALSE(e.PrimerNumero->isChecked());
        EXPECT_FALSE(e.FormatoSubfijo->isEnabled());
        EXPECT_TRUE(e.Paneles[ListProv::Provincias].listas[0].isEmpty());
        // Accepting hands over the emptied province lists and the cleared format, which is what
        // the checks on `v` below look at.
        e.Aceptar->click();
    });
    QTest::mouseClick(v->ConfMult, Qt::LeftButton);
    // If the editor had never opened, none of the checks inside the function would have run and
    // nothing there could have failed.
    EXPECT_TRUE(visto);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->Listas.ListaProv.isEmpty());
    EXPECT_TRUE(v->Listas.ListaExProv.isEmpty());
    // With CadaSubfijo off, the format returns with its default values, so the PrimerNumero set
    // above is lost.
    EXPECT_TRUE(v->Formato == bv::concursos::FormatoSubfijo{});
    bv::qso::Qso().EstadoEntrada.clear();
}

}  // namespace prueba_listas
