// The satellite and propagation-mode editors on a real logbook: adding,
// changing and deleting with their messages, the shared lists reloaded from
// the tables, the limit of the lists and what leaving hands back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AnfitrionPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/selectores/FGestionSAT.h"
#include "qso/selectores/FGestionViaQSO.h"
#include "qso/nucleo/Satelites.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// QString, which these macros open when Qt was built inside one. Failed comparisons then print the
// text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using bv::qso::FGestionSAT;
using bv::qso::FGestionViaQSO;
using bv::qso::Qso;
using bv::qso::Selectores;
using bv::test::LibroSelectores;
using bv::ui::Answer;
using bv::ui::BoxScript;
using bv::ui::Icon;

// Scrolls first, because a click on an item outside the visible part of the viewport would not
// reach it. The -1 that Fila() gives for a missing text fails the first check; a failed ASSERT
// leaves this helper but not the test that called it.
void Click(QListWidget* lista, int fila) {
    ASSERT_GE(fila, 0);
    ASSERT_LT(fila, lista->count());
    lista->scrollToItem(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(fila)).center());
}

// Compares the whole text and gives the first matching row, or -1 when there is none.
int Fila(QListWidget* lista, const QString& texto) {
    const auto items = lista->findItems(texto, Qt::MatchExactly);
    return items.isEmpty() ? -1 : lista->row(items.first());
}

QStringList Elementos(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

// Each test gets its own logbook and its own box script. The editors are locals of the test
// bodies, so they are destroyed before the logbook whose database and band recordset they were
// given.
class EditoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(libro.listo()) << "sin plantillas";
        // The via and the chosen satellite outlive a test, so both start from known values: the
        // normal way and no satellite.
        Qso().ViaQsoActual = QStringLiteral("N");
        Selectores().IndiceSateliteElegido = -1;
    }
    // Waits for the window to be active, since QApplication::focusWidget() and the simulated
    // typing depend on it.
    template <typename Editor>
    void Muestra(Editor& e) {
        e.show();
        QApplication::setActiveWindow(&e);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    }
    int Cuenta(const QString& sql, const QVariantList& p = {}) { return libro.libro->scalar(sql, p).toInt(); }
    // The last box shown: its text, title and icon.
    void UltimaCaja(const char* texto, const char* titulo, Icon icono) {
        // Stops here when no box was shown, because last() must not be called on an empty list.
        ASSERT_FALSE(script.boxes().isEmpty());
        const auto& b = script.boxes().last();
        EXPECT_EQ(b.text, QString::fromUtf8(texto));
        EXPECT_EQ(b.title, QString::fromUtf8(titulo));
        EXPECT_EQ(b.icon, icono);
    }

    // "&Aceptar", with the answer to the box it shows.
    template <typename Editor>
    void Graba(Editor& e) {
        // The answer is queued before the click, as the box comes up while the click is still
        // being handled. The check on pending() then fails if no box took the answer, so this
        // helper suits just those saves that show one, refused or not.
        script.answer(Answer::Ok);
        QTest::mouseClick(e.Grabar, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
    }

    LibroSelectores libro;
    BoxScript script;
};

// Follows one addition from the idle editor through three refusals to the stored row, then tries
// the same name again.
TEST_F(EditoresTest, AnadirUnSateliteConSusBandasYSuModo) {
    FGestionSAT e(*libro.libro, libro.tablaBandas());
    Muestra(e);
    EXPECT_TRUE(e.Nuevo->isEnabled());
    EXPECT_TRUE(e.CancelarSalir->isEnabled());
    EXPECT_FALSE(e.Grabar->isEnabled());
    EXPECT_FALSE(e.Modifica->isEnabled());
    EXPECT_EQ(e.ListaSatelites->count(), 16);
    EXPECT_EQ(e.NombreSatelite->maxLength(), 10);

    QTest::mouseClick(e.Nuevo, Qt::LeftButton);
    // While an operation is pending, the satellite list and the exit button are off, so it has to
    // be saved or cancelled first.
    EXPECT_EQ(e.Operacion(), QStringLiteral("Nuevo"));
    EXPECT_FALSE(e.ListaSatelites->isEnabled());
    EXPECT_FALSE(e.CancelarSalir->isEnabled());
    EXPECT_EQ(e.BandaSubida->count(), 20);
    EXPECT_EQ(Elementos(e.ModoSAT), (QStringList{"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSTV"}));
    EXPECT_FALSE(e.NombreSatelite->isReadOnly());
    // Typed text is turned into capitals and cut at ten characters: "ao-92 long name" ends as
    // "AO-92 LONG".
    QTest::keyClicks(e.NombreSatelite, QStringLiteral("ao-92 long name"));
    EXPECT_EQ(e.NombreSatelite->text(), QStringLiteral("AO-92 LONG"));

    // Each box is asked for in its order.
    struct Falta {
        QListWidget* lista;
        int fila;
        const char* mensaje;
    } faltas[] = {
        {e.BandaSubida, 11, "La BANDA DE SUBIDA no se puede dejar en blanco."},
        {e.BandaBajada, 10, "La BANDA DE BAJADA no se puede dejar en blanco."},
        {e.ModoSAT, 4, "El MODO SATÉLITE no se puede dejar en blanco."},
    };
    // Each pass saves with one gap fewer. With just the name, the uplink is reported; after row 11
    // is clicked, the downlink; after row 10, the mode. The last click fills the mode, so the save
    // after the loop goes through. A refusal keeps the operation open and puts the focus on the
    // name.
    for (const Falta& f : faltas) {
        Graba(e);
        UltimaCaja(f.mensaje, "ERROR", Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), e.NombreSatelite);
        Click(f.lista, f.fila);
    }
    // Row 11 of the uplink list is 432, row 10 of the downlink list is 144 and row 4 of the modes
    // is FM.
    EXPECT_EQ((QStringList{e.TxSubida->text(), e.RxBajada->text(), e.ModoSatelite->text()}),
              (QStringList{"432", "144", "FM"}));
    Graba(e);
    UltimaCaja("El nuevo SATÉLITE ha sido incluido.", "CONFORME", Icon::Information);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM Satelites WHERE Satelite = 'AO-92 LONG' AND "
                                    "BandaSubida = '432' AND BandaBajada = '144' AND Modo = 'FM'")),
              1);
    // In the shared list and the editor's, at its place in name order.
    const int fila = Fila(e.ListaSatelites, QStringLiteral("AO-92 LONG"));
    // The row in the editor's list also serves as the index into the shared list, so both must be
    // in the same order.
    EXPECT_EQ(Selectores().SatelitesDisponibles[fila].Nombre, QStringLiteral("AO-92 LONG"));
    EXPECT_LT(fila, Fila(e.ListaSatelites, QStringLiteral("FO-20")));
    EXPECT_GT(fila, Fila(e.ListaSatelites, QStringLiteral("AO-73")));
    EXPECT_EQ(e.ListaSatelites->count(), 17);
    // A successful save returns the editor to its idle state: name emptied and locked, exit and
    // Nuevo on, Grabar off.
    EXPECT_TRUE(e.NombreSatelite->text().isEmpty());
    EXPECT_TRUE(e.NombreSatelite->isReadOnly());
    EXPECT_TRUE(e.CancelarSalir->isEnabled());
    EXPECT_TRUE(e.Nuevo->isEnabled());
    EXPECT_FALSE(e.Grabar->isEnabled());

    // The same name again.
    QTest::mouseClick(e.Nuevo, Qt::LeftButton);
    // The bands are swapped and the mode is CW this time, yet the satellite is refused: the name
    // alone decides what counts as a duplicate.
    QTest::keyClicks(e.NombreSatelite, QStringLiteral("ao-92 long"));
    Click(e.BandaSubida, 10);
    Click(e.BandaBajada, 11);
    Click(e.ModoSAT, 1);
    Graba(e);
    UltimaCaja("Ya existe un SATÉLITE con el mismo nombre.", "ERROR", Icon::Critical);
    // The 16 satellites of the start plus the one added above; the refused one left no row.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM Satelites")), 17);
    EXPECT_TRUE(e.Grabar->isEnabled());  // still pending
    // Cancelling ends the pending operation: the uplink list is emptied and disabled, and the
    // focus goes back to Nuevo.
    QTest::mouseClick(e.CancelarGrabar, Qt::LeftButton);
    EXPECT_EQ(e.BandaSubida->count(), 0);
    EXPECT_FALSE(e.BandaSubida->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), e.Nuevo);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(EditoresTest, CambiarYBorrarUnSatelite) {
    // A satellite whose row lacks its mode.
    libro.libro->execute(QStringLiteral("UPDATE Satelites SET Modo = NULL WHERE Satelite = 'SO-50'"));
    // The shared list was loaded when the logbook was set up, so a row changed directly by SQL
    // shows up just after a reload, done here before the editor is built.
    bv::qso::CargaListaSatelites(*libro.libro);
    FGestionSAT e(*libro.libro, libro.tablaBandas());
    Muestra(e);

    Click(e.ListaSatelites, Fila(e.ListaSatelites, QStringLiteral("FO-29")));
    EXPECT_EQ((QStringList{e.NombreSatelite->text(), e.TxSubida->text(), e.ModoSatelite->text(),
                           e.RxBajada->text()}),
              (QStringList{"FO-29", "144", "SSB", "432"}));
    EXPECT_TRUE(e.Modifica->isEnabled());
    EXPECT_TRUE(e.Borra->isEnabled());
    // A change keeps the name, locked, to identify the row, and empties the uplink so that it is
    // chosen anew. FO-29 goes from 144 up, 432 down and SSB to 432 up, 144 down and CW.
    QTest::mouseClick(e.Modifica, Qt::LeftButton);
    EXPECT_TRUE(e.NombreSatelite->isReadOnly());
    EXPECT_EQ(e.NombreSatelite->text(), QStringLiteral("FO-29"));
    EXPECT_TRUE(e.TxSubida->text().isEmpty());
    Click(e.BandaSubida, 11);
    Click(e.BandaBajada, 10);
    Click(e.ModoSAT, 1);
    Graba(e);
    UltimaCaja("Los datos del SATÉLITE han sido modificados.", "CONFORME", Icon::Information);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM Satelites WHERE Satelite = 'FO-29' AND "
                                    "BandaSubida = '432' AND BandaBajada = '144' AND Modo = 'CW'")),
              1);
    // The count is still 16, so the row was updated in place and no second one was added.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM Satelites")), 16);

    // Deleting needs the name only.
    Click(e.ListaSatelites, Fila(e.ListaSatelites, QStringLiteral("SO-50")));
    // The NULL mode shows as an empty box. An addition would be refused in this state, but the
    // deletion below goes through.
    EXPECT_TRUE(e.ModoSatelite->text().isEmpty());
    QTest::mouseClick(e.Borra, Qt::LeftButton);
    EXPECT_EQ(e.Operacion(), QStringLiteral("Borrar"));
    EXPECT_FALSE(e.ListaSatelites->isEnabled());
    Graba(e);
    UltimaCaja("El SATÉLITE ha sido eleminado.", "CONFORME", Icon::Information);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM Satelites WHERE Satelite = 'SO-50'")), 0);
    EXPECT_EQ(Fila(e.ListaSatelites, QStringLiteral("SO-50")), -1);
    // Fifteen satellites remain in entries 0 to 14, so entry 15, the last one in use before, must
    // have been emptied by the reload.
    EXPECT_EQ(Selectores().SatelitesDisponibles[15].Nombre, QString());

    // A satellite deleted meanwhile by another program.
    Click(e.ListaSatelites, Fila(e.ListaSatelites, QStringLiteral("VO-52")));
    // The row goes after it was selected, so the editor still shows VO-52 and its own deletion
    // finds nothing to delete. As with other refusals, the operation stays pending.
    libro.libro->execute(QStringLiteral("DELETE FROM Satelites WHERE Satelite = 'VO-52'"));
    QTest::mouseClick(e.Borra, Qt::LeftButton);
    Graba(e);
    UltimaCaja("No se encuentra un SATÉLITE con ese nombre.", "ERROR", Icon::Critical);
    EXPECT_TRUE(e.Grabar->isEnabled());
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(EditoresTest, NoCabenMasSatelitesQueLosDeLaLista) {
    // Fills the table up to the limit: i runs from 16 to 50, which adds 35 rows to the 16 present
    // and makes 51.
    for (int i = 16; i < bv::qso::kEntradasLista; ++i)
        libro.libro->execute(QStringLiteral("INSERT INTO Satelites VALUES (?, 'FM', '144', '432')"),
                             {QStringLiteral("ZZ%1").arg(i)});
    bv::qso::CargaListaSatelites(*libro.libro);
    FGestionSAT e(*libro.libro, libro.tablaBandas());
    Muestra(e);
    EXPECT_EQ(e.ListaSatelites->count(), 51);
    QTest::mouseClick(e.Nuevo, Qt::LeftButton);
    QTest::keyClicks(e.NombreSatelite, QStringLiteral("NUEVO"));
    Click(e.BandaSubida, 10);
    Click(e.BandaBajada, 11);
    Click(e.ModoSAT, 4);
    Graba(e);
    // Name, bands and mode are all filled in and the name is new, which leaves the full list as
    // the reason for the box. The count below shows that the row was not stored.
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM Satelites")), 51);
    EXPECT_TRUE(e.Grabar->isEnabled());
}

TEST_F(EditoresTest, AlSalirElSateliteElegidoONinguno) {
    {
        FGestionSAT e(*libro.libro, libro.tablaBandas());
        Muestra(e);
        Click(e.ListaSatelites, 2);
        QTest::mouseClick(e.CancelarSalir, Qt::LeftButton);
        // Leaving through the button with a row chosen hands over its index and switches the via
        // from "N" to "SAT".
        EXPECT_EQ(Selectores().IndiceSateliteElegido, 2);
        EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("SAT"));
        EXPECT_EQ(e.result(), QDialog::Accepted);
    }
    Qso().ViaQsoActual = QStringLiteral("EME");
    {
        FGestionSAT e(*libro.libro, libro.tablaBandas());
        Muestra(e);
        Click(e.ListaSatelites, 2);
        QTest::mouseClick(e.Nuevo, Qt::LeftButton);
        QTest::mouseClick(e.CancelarGrabar, Qt::LeftButton);
        QTest::mouseClick(e.CancelarSalir, Qt::LeftButton);
        // Starting and cancelling an addition drops the choice of row 2. The index was 2 after the
        // first editor, so -1 shows that leaving writes "none", while the via is left alone.
        EXPECT_EQ(Selectores().IndiceSateliteElegido, -1);
        EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("EME"));
    }
    // Closed by its own box: nothing handed back.
    Selectores().IndiceSateliteElegido = 4;
    {
        FGestionSAT e(*libro.libro, libro.tablaBandas());
        Muestra(e);
        Click(e.ListaSatelites, 2);
        e.close();
        // The 4 set beforehand differs both from the chosen row 2 and from -1, so either kind of
        // hand-over would be noticed.
        EXPECT_EQ(Selectores().IndiceSateliteElegido, 4);
        EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("EME"));
    }
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(EditoresTest, LasViasSeAnadenRenombranYBorran) {
    FGestionViaQSO e(*libro.libro);
    Muestra(e);
    EXPECT_EQ(e.ListaViaQso->count(), 10);
    EXPECT_EQ(e.NombreViaQSO->maxLength(), 6);
    EXPECT_TRUE(e.NombreViaQSO->isReadOnly());

    // "Normal" is chosen as "N" and can be neither renamed nor deleted.
    Click(e.ListaViaQso, 0);
    EXPECT_EQ(e.NombreViaQSO->text(), QStringLiteral("N"));
    EXPECT_FALSE(e.Modifica->isEnabled());
    EXPECT_FALSE(e.Borra->isEnabled());
    EXPECT_TRUE(e.Nuevo->isEnabled());

    QTest::mouseClick(e.Nuevo, Qt::LeftButton);
    EXPECT_TRUE(e.NombreViaQSO->text().isEmpty());
    // The refusal leaves the addition open, so the name typed next belongs to the same operation
    // and needs no second click on Nuevo.
    Graba(e);
    UltimaCaja("El nombre de la VÍA QSO no se puede dejar en blanco.", "ERROR", Icon::Critical);
    QTest::keyClicks(e.NombreViaQSO, QStringLiteral("tep-long"));
    // Capitals again, with a limit of six characters here: "tep-long" becomes "TEP-LO".
    EXPECT_EQ(e.NombreViaQSO->text(), QStringLiteral("TEP-LO"));
    Graba(e);
    UltimaCaja("La nueva VÍA QSO ha sido incluida.", "CONFORME", Icon::Information);
    EXPECT_EQ(Elementos(e.ListaViaQso).last(), QStringLiteral("TEP-LO"));
    // A new via goes to the end, not to its place in name order as a satellite does: the ten
    // present fill entries 0 to 9, and this one takes entry 10.
    EXPECT_EQ(Selectores().ModosPropagacionDisponibles[10], QStringLiteral("TEP-LO"));

    QTest::mouseClick(e.Nuevo, Qt::LeftButton);
    QTest::keyClicks(e.NombreViaQSO, QStringLiteral("eme"));
    Graba(e);
    UltimaCaja("Ya existe una VÍA QSO  con el mismo nombre.", "ERROR", Icon::Critical);
    // The refused addition is still pending, so it is cancelled before another row is picked.
    QTest::mouseClick(e.CancelarGrabar, Qt::LeftButton);

    // A rename to a name another row has is refused; to a free one it keeps the place.
    Click(e.ListaViaQso, Fila(e.ListaViaQso, QStringLiteral("EME")));
    QTest::mouseClick(e.Modifica, Qt::LeftButton);
    EXPECT_FALSE(e.NombreViaQSO->isReadOnly());
    e.NombreViaQSO->setText(QStringLiteral("MS"));
    Graba(e);
    UltimaCaja("Ya existe una VÍA QSO  con el mismo nombre.", "ERROR", Icon::Critical);
    // A count of one means that the refused rename did not reach the table; otherwise both the old
    // EME row and the MS row would carry this name.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM ModoPropagacion WHERE ModoPropagacion = 'MS'")), 1);
    e.NombreViaQSO->setText(QStringLiteral("EME2"));
    Graba(e);
    UltimaCaja("La VÍA QSO ha sido modificada.", "CONFORME", Icon::Information);
    EXPECT_EQ(Selectores().ModosPropagacionDisponibles[2], QStringLiteral("EME2"));

    Click(e.ListaViaQso, Fila(e.ListaViaQso, QStringLiteral("REP")));
    QTest::mouseClick(e.Borra, Qt::LeftButton);
    EXPECT_TRUE(e.NombreViaQSO->isReadOnly());
    Graba(e);
    UltimaCaja("La VÍA QSO ha sido eleminada.", "CONFORME", Icon::Information);
    EXPECT_EQ(Fila(e.ListaViaQso, QStringLiteral("REP")), -1);
    // Ten at the start, one added and one deleted; the rename does not alter the count.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM ModoPropagacion")), 10);

    // Left after a change with nothing chosen: the normal way.
    Qso().ViaQsoActual = QStringLiteral("EME");
    // The deletion left no via chosen, and the editor then sets "N" over the "EME" just stored.
    // The satellite editor differs: left with nothing chosen, it keeps the via.
    QTest::mouseClick(e.CancelarSalir, Qt::LeftButton);
    EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("N"));
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(EditoresTest, AlSalirLaViaElegidaYElLimiteDeLaLista) {
    {
        FGestionViaQSO e(*libro.libro);
        Muestra(e);
        Click(e.ListaViaQso, Fila(e.ListaViaQso, QStringLiteral("EME")));
        QTest::mouseClick(e.CancelarSalir, Qt::LeftButton);
        EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("EME"));
    }
    // Here i runs from 10 to 50, so 41 rows join the ten present and reach the limit of 51. The
    // shared list is reloaded afterwards, before the second editor is built.
    for (int i = 10; i < bv::qso::kEntradasLista; ++i)
        libro.libro->execute(QStringLiteral("INSERT INTO ModoPropagacion VALUES (?)"),
                             {QStringLiteral("V%1").arg(i)});
    bv::qso::CargaListaModosPropagacion(*libro.libro);
    FGestionViaQSO e(*libro.libro);
    Muestra(e);
    QTest::mouseClick(e.Nuevo, Qt::LeftButton);
    QTest::keyClicks(e.NombreViaQSO, QStringLiteral("TEP"));
    Graba(e);
    // The first editor closed without a box, so the single box logged is the refusal of this
    // addition.
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM ModoPropagacion")), 51);
    // Closed by its own box: the via stays.
    e.close();
    // "EME" comes from the first editor above. Leaving by the button with nothing chosen would
    // have set "N", so the value shows that closing the window writes nothing.
    EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("EME"));
}

}  // namespace
