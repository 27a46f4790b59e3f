// The address and multi-QSO label designers through their widgets, on a real
// logbook with the design tables and default designs of a first start.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "support/Rotulos.h"
#include "Apoyo.h"
#include "labels/EtiquetaDatos.h"
#include "platform/db/Database.h"
#include "schema/PasosEtiquetas.h"

namespace {

using bv::db::Database;
using bv::labels::EtiquetaDatos;
using Juego = EtiquetaDatos::Juego;

// The sample for item 2 of the multi-QSO design. It is 69 characters long, longer than the 55 that
// get stored, so the stored text ends inside the reference, at "SSB-Ref: XXX".
const char* const kLineaQso2 = "2-Date:XX-XX-XX UTC:hh:mm RST:599 MHZ:XXXX SSB-Ref: XXXXXX-DME: XXXXX";

// Adds the tables of both data designers to the base logbook and keeps their window in v_, apart
// from the base's w_. The tests reach the window through abreDatos and the stored rows through
// sql, so what is on screen and what is in the tables can be checked separately.
class EtiquetaDatosTest : public bv::test::disenadores::DisenadorTest {
protected:
    void SetUp() override {
        DisenadorTest::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function only. Without this check the
        // steps below would go on with a logbook that was not copied.
        if (IsSkipped()) return;
        using namespace bv::schema;
        CreaTablaEtiquetasDirec(libro_);
        CreaTablaEtiquetasVariosQso(libro_);
        CreaTablaControlEtiquetasDirec(libro_);
        CreaTablaControlEtiquetasVariosQso(libro_);
        CreaTablaPropiedadesEtiquetasDirec(libro_);
        CreaTablaPropiedadesEtiquetasVariosQso(libro_);
    }
    void TearDown() override {
        // The window goes first, while the locale it was tested under still holds; the base then
        // resets the locale.
        v_.reset();
        DisenadorTest::TearDown();
    }
    // The order of the default fonts matters to the tests: FuenteElemento holds a position in this
    // list, so Courier is 0, Arial 1 and Times 2.
    EtiquetaDatos& abreDatos(Juego juego, bv::labels::ProveedorFuentes fuentes = [] {
        return QStringList{"Courier", "Arial", "Times"};
    }) {
        // make_unique builds the new window before the assignment destroys the old one. A test
        // that opens a second window therefore calls v_.reset() first, so that two designers never
        // share the logbook.
        v_ = std::make_unique<EtiquetaDatos>(libro_, juego, fuentes);
        v_->show();
        v_->activateWindow();
        // EXPECT and not ASSERT, because a function that returns a value can't use the fatal form.
        // A failure here is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(v_.get()));
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(v_.get()), "");
        return *v_;
    }
    // A statement on the logbook through a connection of the test's own.
    QVariant sql(const QString& texto, const QVariantList& valores = {}) {
        // Opened and closed on each call, so a SELECT reads what the window has really written and
        // no connection stays open across the window's own writes. The statement's first word
        // picks the path: only an upper-case "SELECT" gives a value back, anything else is
        // executed and gives a null QVariant.
        auto base = Database::open(libro_);
        QVariant r;
        if (texto.startsWith(QLatin1String("SELECT")))
            r = base->scalar(texto, valores);
        else
            base->execute(texto, valores);
        base->close();
        return r;
    }
    // This and the two helpers below give the table names of a family. The tests put them into the
    // statement with arg(), since an SQL parameter can stand for a value but not for a table;
    // values go in as parameters.
    static QString tablaItems(Juego j) {
        return j == Juego::Direcciones ? "PropiedadesEtiquetasDirec" : "PropiedadesEtiquetasVariosQso";
    }
    static QString tablaCabecera(Juego j) {
        return j == Juego::Direcciones ? "EtiquetasDirec" : "EtiquetasVariosQso";
    }
    static QString tablaActivo(Juego j) {
        return j == Juego::Direcciones ? "ControlEtiquetasDirec" : "ControlEtiquetasVariosQso";
    }
    std::unique_ptr<EtiquetaDatos> v_;
};

// Runs four cases on one logbook: two families, each with an empty active table and with a row
// whose name is empty. Both states must open the same blank design, and both must end with exactly
// one active row after the first save.
TEST_F(EtiquetaDatosTest, SinDisenoActivoMuestraElBlancoYLaPrimeraGrabacionAnadeLaFila) {
    struct Caso {
        const char* nombre;
        const char* preparacion;
    };
    const Caso casos[] = {{"tabla vacía", "DELETE FROM %1"}, {"nombre vacío", "UPDATE %1 SET EtiquetaActiva = ''"}};
    for (Juego juego : {Juego::Direcciones, Juego::VariosQso}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            // The order of the cases matters. The first empties the table and its save adds a row;
            // the second needs that row, because an UPDATE on an empty table would change nothing
            // and repeat the first case.
            sql(QString::fromLatin1(c.preparacion).arg(tablaActivo(juego)));
            // The earlier case of the same family stored "Nueva" in this logbook. Its header and
            // item rows go, so that CreaEtiqueta starts from an unused name and the counts below
            // hold only new rows.
            sql(QStringLiteral("DELETE FROM %1 WHERE Etiqueta = ?").arg(tablaCabecera(juego)), {"Nueva"});
            sql(QStringLiteral("DELETE FROM %1 WHERE Etiqueta = ?").arg(tablaItems(juego)), {"Nueva"});
            EtiquetaDatos& w = abreDatos(juego);
            EXPECT_EQ(w.objectName(), juego == Juego::Direcciones ? "EtiqDirec" : "EtiqVQso");
            EXPECT_EQ(w.NombreEtiqueta->text(), "");
            // isVisibleTo looks at the item's own state up to Picture1, so the answer doesn't
            // depend on whether a parent panel happens to be shown.
            for (int i = 0; i < w.NumeroElementos(); ++i) EXPECT_FALSE(w.TextoDatos[i]->isVisibleTo(w.Picture1));
            EXPECT_EQ(w.Filas->text(), "11 Filas x 3 Etiquetas");
            EXPECT_EQ(w.AltoEtiqueta->text(), "25.4");
            EXPECT_FALSE(w.EtiquetaModificada);
            EXPECT_EQ(w.ElementoSeleccionado, -1);
            EXPECT_FALSE(w.Guardar->isEnabled());
            EXPECT_FALSE(w.Borrar->isEnabled());
            ASSERT_TRUE(w.CreaEtiqueta("Nueva"));
            // One row in both cases: the empty table gains a row, while the row with the empty
            // name is filled in and not joined by a second.
            EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM %1").arg(tablaActivo(juego))).toInt(), 1);
            EXPECT_EQ(sql(QStringLiteral("SELECT EtiquetaActiva FROM %1").arg(tablaActivo(juego))).toString(),
                      "Nueva");
            // Items that are not on the label get a row too: none was inserted here, yet the count
            // equals NumeroElementos().
            EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM %1 WHERE Etiqueta = 'Nueva' AND Item = 'Dato'")
                              .arg(tablaItems(juego)))
                          .toInt(),
                      w.NumeroElementos());
            // The four columns joined into one string: "SI" for PrimeraFila, "NO" for UltimaFila,
            // then 11 rows x 3 columns.
            EXPECT_EQ(sql(QStringLiteral("SELECT PrimeraFila || UltimaFila || Filas || 'x' || Columnas FROM %1 "
                                         "WHERE Etiqueta = 'Nueva'")
                              .arg(tablaCabecera(juego)))
                          .toString(),
                      "SINO11x3");
            v_.reset();
        }
    }
}

// The stored font names are looked up in the provider's list when the design opens. A name that is
// not there turns into Arial, and the next save writes that back.
TEST_F(EtiquetaDatosTest, FuenteQueFaltaSeMuestraEnArialYSeGuardaAsi) {
    const QString diseno = "Etiqueta Direcciones 70 x 25 (33 etiquetas)";
    // Three ways a stored name can meet the list: the right font in other letter case, a font that
    // is not listed, and an exact match. They must give positions 1, 1 and 2.
    sql("UPDATE PropiedadesEtiquetasDirec SET FontItem = 'arial' WHERE Etiqueta = ? AND Indice = 0", {diseno});
    sql("UPDATE PropiedadesEtiquetasDirec SET FontItem = 'Wingdings' WHERE Etiqueta = ? AND Indice = 1", {diseno});
    sql("UPDATE PropiedadesEtiquetasDirec SET FontItem = 'Times' WHERE Etiqueta = ? AND Indice = 2", {diseno});
    {
        EtiquetaDatos& w = abreDatos(Juego::Direcciones);
        ASSERT_EQ(w.NombreEtiqueta->text(), diseno);
        EXPECT_EQ(w.FuenteElemento[0], 1);
        EXPECT_EQ(w.FuenteElemento[1], 1);
        EXPECT_EQ(w.FuenteElemento[2], 2);
        EXPECT_EQ(w.TextoDatos[0]->font().family(), "Arial");
        // Saved with no edit at all, so a change in the stored names can only come from how they
        // were resolved on loading: "arial" takes the list's spelling and "Wingdings" is replaced.
        ASSERT_TRUE(w.GrabaEtiqueta(diseno));
        // group_concat joins the rows as they reach it, so the inner query sorts them by Indice
        // first.
        EXPECT_EQ(sql("SELECT group_concat(FontItem) FROM (SELECT FontItem FROM PropiedadesEtiquetasDirec WHERE "
                      "Etiqueta = ? AND Indice < 3 ORDER BY Indice)",
                      {diseno})
                      .toString(),
                  "Arial,Arial,Times");
        v_.reset();
    }
    // Without "Arial" the first font stands in.
    EtiquetaDatos& w = abreDatos(Juego::Direcciones, [] { return QStringList{"Courier", "Times"}; });
    // The rows now hold Arial, Arial and Times. In this list of two, Arial is missing and falls to
    // position 0, while Times is found at 1.
    EXPECT_EQ(w.FuenteElemento[0], 0);
    EXPECT_EQ(w.FuenteElemento[2], 1);
}

// An empty provider must still leave a font to choose, or the items would have no valid position
// in the list.
TEST_F(EtiquetaDatosTest, SinFuentesLaListaTieneSoloArial) {
    EtiquetaDatos& w = abreDatos(Juego::VariosQso, [] { return QStringList{}; });
    ASSERT_EQ(w.ListaFuentes->count(), 1);
    EXPECT_EQ(w.ListaFuentes->itemText(0), "Arial");
    // Eleven sizes, so the last one, "24", is at position 10. TamanoElemento holds such positions,
    // not points.
    EXPECT_EQ(w.ListaTamano->count(), 11);
    EXPECT_EQ(w.ListaTamano->itemText(10), "24");
    EXPECT_EQ(w.ListaTamano->currentText(), "8");
    // The printer's order, not sorted.
    v_.reset();
    EtiquetaDatos& x = abreDatos(Juego::VariosQso, [] { return QStringList{"Zeta", "Arial", "Beta"}; });
    EXPECT_EQ(x.ListaFuentes->itemText(0), "Zeta");
    // Arial is at 1 in the order given. A sorted list would begin with it and give 0 here.
    EXPECT_EQ(x.FuenteElemento[3], 1);
}

// Item 2 always shows the fixed sample, whatever its row holds, while items 0 and 6 show their
// stored text. Saving writes the shown text back, so the row of item 2 is overwritten too.
TEST_F(EtiquetaDatosTest, LineasDeQsoMuestranLaMuestraYGuardanSusPrimeros55) {
    const QString diseno = "Etiqueta 70 x 25 (33 etiquetas) para varios QSO";
    // A text unlike the sample, so that the check on the label fails if the stored value is ever
    // shown for this item.
    sql("UPDATE PropiedadesEtiquetasVariosQso SET TextoItem = 'cualquier cosa' WHERE Etiqueta = ? AND Indice = 2",
        {diseno});
    sql("UPDATE PropiedadesEtiquetasVariosQso SET TextoItem = 'Mi nota' WHERE Etiqueta = ? AND Indice = 6", {diseno});
    EtiquetaDatos& w = abreDatos(Juego::VariosQso);
    ASSERT_EQ(w.NombreEtiqueta->text(), diseno);
    EXPECT_EQ(w.TextoDatos[2]->text(), kLineaQso2);
    EXPECT_EQ(w.TextoDatos[6]->text(), "Mi nota");
    const QString radio = sql("SELECT TextoItem FROM PropiedadesEtiquetasVariosQso WHERE Etiqueta = ? AND Indice = 0",
                              {diseno})
                              .toString();
    EXPECT_EQ(w.TextoDatos[0]->text(), radio);
    ASSERT_TRUE(w.GrabaEtiqueta(diseno));
    // The stored text is the sample cut to 55 characters. Neither "cualquier cosa" nor the full 69
    // characters may be found here.
    EXPECT_EQ(sql("SELECT TextoItem FROM PropiedadesEtiquetasVariosQso WHERE Etiqueta = ? AND Indice = 2", {diseno})
                  .toString(),
              QString::fromLatin1(kLineaQso2).left(55));
    EXPECT_EQ(sql("SELECT TextoItem FROM PropiedadesEtiquetasVariosQso WHERE Etiqueta = ? AND Indice = 6", {diseno})
                  .toString(),
              "Mi nota");
    // The fixed note of the dimension panel.
    ASSERT_NE(w.NotaReferencias, nullptr);
    EXPECT_TRUE(w.NotaReferencias->text().startsWith(QString::fromUtf8("En este diseño se incluye por defecto")));
}

// Saves a design whose hidden item and row flags differ from the defaults, then creates a copy of
// it and reopens that. GrabaEtiqueta must leave the two row flags alone; CreaEtiqueta must write
// its own.
TEST_F(EtiquetaDatosTest, GrabarGuardaPosicionesFuentesYCuentasSinTocarPrimeraYUltimaFila) {
    const QString diseno = "Etiqueta Direcciones 70 x 25 (33 etiquetas)";
    // The opposite of what a new design gets ("SI" and "NO"), so a save that rewrote the flags
    // would show.
    sql("UPDATE EtiquetasDirec SET PrimeraFila = 'NO', UltimaFila = 'SI' WHERE Etiqueta = ?", {diseno});
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    // Item 5 is hidden in the default design: give it a place and a font.
    ASSERT_FALSE(w.TextoDatos[5]->isVisibleTo(w.Picture1));
    // The fractions show how positions are stored: 333.9 comes back as 333, so it is truncated;
    // rounding would give 334.
    w.PonPosicion(5, 100.4, 333.9);
    w.FuenteElemento[5] = 2;
    w.TamanoElemento[5] = 10;
    w.ColorElemento[5] = 15;
    w.NegritaElemento[5] = true;
    // A 38.1 mm label: six columns and the warning, stored as shown.
    w.AnchoEtiqueta->setText("38.1");
    // The eight boxes are only text until this runs. 210 / 38.1 is 5.51, which rounds to 6
    // columns.
    w.CalculaFilasColumnas();
    ASSERT_TRUE(w.EstaSeguro->isVisibleTo(&w));
    ASSERT_TRUE(w.GrabaEtiqueta(diseno));
    // In order: hidden (0), left 100, top 333, the name of font 2, size position 10, colour 15 and
    // bold (1). Font is stored by name, size and colour by number.
    EXPECT_EQ(sql("SELECT VisibleItem || '/' || LeftItem || '/' || TopItem || '/' || FontItem || '/' || SizeItem || "
                  "'/' || ColorItem || '/' || BoldItem FROM PropiedadesEtiquetasDirec WHERE Etiqueta = ? AND "
                  "Indice = 5",
                  {diseno})
                  .toString(),
              "0/100/333/Times/10/15/1");
    EXPECT_EQ(sql("SELECT PrimeraFila || UltimaFila || Filas || 'x' || Columnas || AnchoEtiqueta FROM EtiquetasDirec "
                  "WHERE Etiqueta = ?",
                  {diseno})
                  .toString(),
              "NOSI11x638.1");
    // Created from a design holding other values: "SI" and "NO" all the same.
    ASSERT_TRUE(w.CreaEtiqueta("Copia"));
    EXPECT_EQ(sql("SELECT PrimeraFila || UltimaFila FROM EtiquetasDirec WHERE Etiqueta = 'Copia'").toString(),
              "SINO");
    v_.reset();
    // Loaded again, the hidden item stays hidden with its place and font.
    EtiquetaDatos& x = abreDatos(Juego::Direcciones);
    // CreaEtiqueta also makes the new design the active one, which is why the window opens on
    // "Copia" and not on the design it was copied from.
    ASSERT_EQ(x.NombreEtiqueta->text(), "Copia");
    EXPECT_FALSE(x.TextoDatos[5]->isVisibleTo(x.Picture1));
    EXPECT_EQ(x.LeftTwips(5), 100);
    EXPECT_EQ(x.TopTwips(5), 333);
    EXPECT_EQ(x.FuenteElemento[5], 2);
    EXPECT_TRUE(x.NegritaElemento[5]);
}

// Takes one awkward name through create, activate, save, load and delete. If a routine pasted the
// name into its SQL, the quotes would end the string early and the statement would fail or touch
// other rows.
TEST_F(EtiquetaDatosTest, UnNombreConApostrofoPasaPorTodasLasRutinasYBorrarLoDejaTodo) {
    EtiquetaDatos& w = abreDatos(Juego::VariosQso);
    // Has quotes, a condition that is true for any row and a comment mark. In a pasted DELETE it
    // could empty the table, which the counts at the end would show.
    const QString nombre = "D'Artagnan's 'x' OR 1=1 --";
    w.MargenSuperior->setText("12");
    w.CalculaFilasColumnas();
    ASSERT_TRUE(w.CreaEtiqueta(nombre));
    ASSERT_TRUE(w.GuardaEtiquetaActiva(nombre));
    w.MargenSuperior->setText("13");
    // Must find the existing row and update it. If the name were compared by exact case, the load
    // below would still read the margin 12.
    ASSERT_TRUE(w.GrabaEtiqueta(nombre.toUpper()));  // the name in other letter case finds it too
    // Puts the default dimensions back in the boxes, so the 13 read after the load has to come
    // from the table.
    w.InicializaDimensiones();
    w.CargaEtiqueta(nombre);
    EXPECT_EQ(w.MargenSuperior->text(), "13");
    // Taken after the creation, so it includes the new design; one fewer must remain after
    // deleting it.
    const int otras = sql("SELECT count(*) FROM EtiquetasVariosQso").toInt();
    ASSERT_TRUE(w.BorraEtiqueta(nombre));
    EXPECT_EQ(sql("SELECT count(*) FROM EtiquetasVariosQso").toInt(), otras - 1);
    EXPECT_EQ(sql("SELECT count(*) FROM PropiedadesEtiquetasVariosQso WHERE Etiqueta = ?", {nombre}).toInt(), 0);
    // A multi-QSO design has seven item rows. The product shows that the other designs kept theirs
    // and that the deleted one left none under another spelling of its name.
    EXPECT_EQ(sql("SELECT count(*) FROM PropiedadesEtiquetasVariosQso").toInt(), 7 * (otras - 1));
    // The deleted design was the active one. Its control row stays and holds an empty string; a
    // missing row or a null would fail the check before the comparison.
    const QVariant activa = sql("SELECT EtiquetaActiva FROM ControlEtiquetasVariosQso ORDER BY rowid LIMIT 1");
    EXPECT_FALSE(activa.isNull());
    EXPECT_EQ(activa.toString(), "");
}

// Makes one item row fail inside each kind of save and compares the three tables before and after.
// A save is all or nothing: header, active name and items change together or not at all.
TEST_F(EtiquetaDatosTest, UnaEscrituraFallidaDejaLasTablasComoEstabanYLoDice) {
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    // Index 9 is the last of the ten items of an address design, so a save that goes through them
    // in order has written nine when it fails. There is a trigger for INSERT and one for UPDATE,
    // so that both creating and saving meet the error.
    sql("CREATE TRIGGER falla BEFORE INSERT ON PropiedadesEtiquetasDirec WHEN NEW.Indice = 9 "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    sql("CREATE TRIGGER falla2 BEFORE UPDATE ON PropiedadesEtiquetasDirec WHEN NEW.Indice = 9 "
        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QString diseno = w.NombreEtiqueta->text();
    // One string with the header rows, the active name and the item places. The changes made below
    // to the sheet width and to item 0 each fall in a column read here, so a half-finished save
    // would alter it.
    const QString antes =
        sql("SELECT group_concat(Etiqueta || AnchoHoja) FROM EtiquetasDirec").toString() + u'|' +
        sql("SELECT group_concat(EtiquetaActiva) FROM ControlEtiquetasDirec").toString() + u'|' +
        sql("SELECT group_concat(Etiqueta || LeftItem || TopItem) FROM PropiedadesEtiquetasDirec").toString();
    // One answer for each of the two failing saves. They are queued beforehand because the message
    // box appears inside the call.
    script_.answer(bv::ui::Answer::Ok);
    script_.answer(bv::ui::Answer::Ok);
    w.AnchoHoja->setText("200");
    w.PonPosicion(0, 999, 999);
    EXPECT_FALSE(w.CreaEtiqueta("Nueva"));
    EXPECT_FALSE(w.GrabaEtiqueta(diseno));
    const QString despues =
        sql("SELECT group_concat(Etiqueta || AnchoHoja) FROM EtiquetasDirec").toString() + u'|' +
        sql("SELECT group_concat(EtiquetaActiva) FROM ControlEtiquetasDirec").toString() + u'|' +
        sql("SELECT group_concat(Etiqueta || LeftItem || TopItem) FROM PropiedadesEtiquetasDirec").toString();
    EXPECT_EQ(despues, antes);
    ASSERT_EQ(script_.boxes().size(), 2);
    EXPECT_EQ(script_.boxes()[0].title, "ERROR");
    EXPECT_TRUE(script_.boxes()[0].text.contains("no se ha guardado nada"));
}

// Each case fills the eight boxes, recalculates and checks the text, the warning and the rules.
// Counts are rounded and not cut, with halves going to the even number: 100 / 40 = 2.5 gives 2 and
// 140 / 40 = 3.5 gives 4.
TEST_F(EtiquetaDatosTest, GeometriaDeLaHoja) {
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    struct Caso {
        const char* nombre;
        QStringList textos;  // W, H, w, h, mt, mb, ml, mr
        const char* filas;
        bool aviso;
    };
    // The rows come from the height less the margins: (297 - 8.8) / 25.4 = 11.35 gives 11. The
    // warning doesn't follow from an overrun: 4 labels of 40 mm exceed a 140 mm sheet and show
    // none, while 6 columns do. A width of 0 counts as 0.01, since 210 / 0.01 = 21000, so nothing
    // is divided by zero.
    const Caso casos[] = {
        {"arranque", {"210", "297", "70", "25.4", "8.8", "0", "0", "0"}, "11 Filas x 3 Etiquetas", false},
        {"2.5 da 2", {"100", "297", "40", "25.4", "8.8", "0", "0", "0"}, "11 Filas x 2 Etiquetas", false},
        {"3.5 da 4", {"140", "297", "40", "25.4", "8.8", "0", "0", "0"}, "11 Filas x 4 Etiquetas", false},
        {"2.6 da 3", {"104", "297", "40", "25.4", "8.8", "0", "0", "0"}, "11 Filas x 3 Etiquetas", false},
        {"38,1 da 6", {"210", "297", "38.1", "25.4", "8.8", "0", "0", "0"}, "11 Filas x 6 Etiquetas", true},
        {"ancho 0", {"210", "297", "0", "25.4", "8.8", "0", "0", "0"}, "11 Filas x 21000 Etiquetas", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The texts must follow the order of CajasDimension(), which the comment on textos gives;
        // swapping two would still run but test another sheet.
        for (int i = 0; i < 8; ++i) w.CajasDimension()[std::size_t(i)]->setText(c.textos[i]);
        w.CalculaFilasColumnas();
        EXPECT_TRUE(w.VerificaDimensiones());
        EXPECT_EQ(w.Filas->text(), c.filas);
        EXPECT_EQ(w.EstaSeguro->isVisibleTo(&w), c.aviso);
        // The warning beside the count covers none of its letters (but
        // those of a count of five digits, which leave it no room).
        if (QString::fromLatin1(c.filas).size() < 26)
            EXPECT_FALSE(w.EstaSeguro->geometry().intersects(w.Filas->geometry())) << c.filas;
        // Holds for every case, also for the 26-character text with 21000 that the overlap check
        // leaves out.
        EXPECT_TRUE(w.PanelDimensiones->rect().contains(w.EstaSeguro->geometry()));
    }
    EXPECT_EQ(w.AnchoEtiqueta->text(), "0");

    // As wide as the sheet passes; 0.1 mm more fails rule 1.
    w.InicializaDimensiones();
    // The limit itself is allowed: 210 on a sheet of 210 passes, so the rule compares with
    // "greater than".
    w.AnchoEtiqueta->setText("210");
    w.CalculaFilasColumnas();
    EXPECT_TRUE(w.VerificaDimensiones());
    script_.answer(bv::ui::Answer::Ok);
    w.AnchoEtiqueta->setText("210.1");
    w.CalculaFilasColumnas();
    EXPECT_FALSE(w.VerificaDimensiones());
    // A failed check also empties the offending box to "0", which by the last case above is a
    // width that passes, so the same error is not raised twice.
    EXPECT_EQ(w.AnchoEtiqueta->text(), "0");
    ASSERT_EQ(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes().last().text, "Error en ANCHO de etiqueta");
    EXPECT_EQ(script_.boxes().last().title, "Error");
    // A negative side fails as a wider one does.
    script_.answer(bv::ui::Answer::Ok);
    // The box held "0" after the failure above. The negative number goes straight to the check,
    // with no recalculation in between.
    w.AnchoEtiqueta->setText("-5");
    EXPECT_FALSE(w.VerificaDimensiones());
    EXPECT_EQ(script_.boxes().last().text, "Error en ANCHO de etiqueta");

    // A top margin of 50 mm scrolls to 2205, 47 mm leaves 0.
    w.InicializaDimensiones();
    w.MargenSuperior->setText("50");
    w.CalculaFilasColumnas();
    ASSERT_TRUE(w.VerificaDimensiones());
    // 50 mm is 50 x 56.7 = 2835 twips, and the scroll stands 630 short of it. At 47 mm, 2664.9
    // twips, the view stays at the top.
    EXPECT_EQ(w.VScroll1->value(), 2205);
    w.MargenSuperior->setText("47");
    w.CalculaFilasColumnas();
    ASSERT_TRUE(w.VerificaDimensiones());
    EXPECT_EQ(w.VScroll1->value(), 0);
    // 56.7 twips to the millimetre. The expected value goes through float because the width is
    // kept in single precision; a plain double product could differ in the last digits.
    EXPECT_DOUBLE_EQ(w.AnchoHojaTwips(), double(float(210 * 56.7)));
}

// Runs the keyboard through the boxes under a comma locale and a point locale. Either separator is
// accepted in both, and a box rewrites its number in the locale's own form when it is left.
TEST_F(EtiquetaDatosTest, CajasDeDimensionConTeclado) {
    for (const char* local : {"es_ES", "en_US"}) {
        SCOPED_TRACE(local);
        // Set before the window opens, so the texts it loads are already in this notation.
        // TearDown puts the C locale back.
        QLocale::setDefault(QLocale(QString::fromLatin1(local)));
        EtiquetaDatos& w = abreDatos(Juego::Direcciones);
        // The list of boxes grows through the whole test, so the second locale counts from here
        // and not from zero.
        const qsizetype antes = script_.boxes().size();
        // "25,4" in Spanish and "25.4" in English, worked out by Qt so that the expectation
        // follows the locale.
        const QString coma = QLocale().toString(25.4);
        for (const char* texto : {"25.4", "25,4"}) {
            deja(w.AltoEtiqueta, texto);
            EXPECT_EQ(w.focusWidget(), w.MargenSuperior);
            EXPECT_EQ(w.AltoEtiqueta->text(), coma);  // rewritten in the user's notation when left
        }
        EXPECT_EQ(script_.boxes().size(), antes);
        // "abc": the message each time, the focus stays.
        for (int vez = 0; vez < 2; ++vez) {
            // Each rejected text raises its own box, so each round queues one answer. The second
            // round shows that the message is not limited to the first attempt.
            script_.answer(bv::ui::Answer::Ok);
            deja(w.AnchoHoja, "abc");
            EXPECT_EQ(w.focusWidget(), w.AnchoHoja);
            EXPECT_EQ(script_.boxes().size(), antes + vez + 1);
            EXPECT_EQ(script_.boxes().last().text, "Error en FORMATO NUMERICO");
            EXPECT_EQ(script_.boxes().last().title, "VERIFICAR NUMERO ");
        }
        // The box would not let the focus go while it held "abc", so it gets a valid number before
        // the test moves on.
        w.AnchoHoja->setText("210");
        // The right margin is the last box; Enter there leads round to the first one.
        deja(w.MargenDerecho, "0");
        EXPECT_EQ(w.focusWidget(), w.AnchoHoja);
        // A sixth character is refused.
        w.MargenInferior->setFocus();
        w.MargenInferior->clear();
        QTest::keyClicks(w.MargenInferior, "123456");
        EXPECT_EQ(w.MargenInferior->text(), "12345");
        v_.reset();
    }
}

// Saves a design with two items, reopens it and looks at what is selected. With no active design
// the selection is empty (-1).
TEST_F(EtiquetaDatosTest, LaActivacionSeleccionaElPrimerDatoInsertado) {
    sql("DELETE FROM ControlEtiquetasDirec");
    {
        EtiquetaDatos& w = abreDatos(Juego::Direcciones);
        EXPECT_EQ(w.ElementoSeleccionado, -1);
        // Insertar with nothing selected marks the design and keeps its caption.
        w.Insertar->click();
        EXPECT_EQ(w.Insertar->text(), "&Insertar");
        EXPECT_TRUE(w.EtiquetaModificada);
        // Inserted as 5 and then 3 on purpose: reopening selects 3, so "first" means the lowest
        // index and not the one inserted earliest.
        for (int i : {5, 3}) {
            w.PulsaFila(i);
            w.PulsaInsertar();
        }
        ASSERT_TRUE(w.CreaEtiqueta("Dos"));
        v_.reset();
    }
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    EXPECT_EQ(w.ElementoSeleccionado, 3);
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
    EXPECT_EQ(w.focusWidget(), w.Insertar);
}

// Follows the items through insertion, removal and the font panel. The font choices reach the item
// at once, but the design counts as changed only when the panel is accepted.
TEST_F(EtiquetaDatosTest, InsertarQuitarYFuentesDeUnDato) {
    sql("DELETE FROM ControlEtiquetasDirec");
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    QLabel* nombre = w.TextoDatos[0];
    // Without a position the double click lands in the middle of the row. The first one inserts
    // the item and the second, further down, removes it.
    QTest::mouseDClick(w.Datos[0], Qt::LeftButton);
    EXPECT_TRUE(nombre->isVisibleTo(w.Picture1));
    EXPECT_EQ(nombre->text(), "OperadorXXXXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(nombre->font().family(), "Arial");
    EXPECT_EQ(nombre->font().pointSize(), 9);
    EXPECT_FALSE(nombre->font().bold());
    EXPECT_EQ(nombre->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(nombre->pos(), QPoint(0, 0));
    EXPECT_EQ(w.PosX->text(), "0.0");
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
    EXPECT_TRUE(w.EtiquetaModificada);
    QTest::mouseDClick(w.Datos[0], Qt::LeftButton);
    EXPECT_FALSE(nombre->isVisibleTo(w.Picture1));
    EXPECT_EQ(w.Insertar->text(), "&Insertar");

    // An item placed elsewhere, removed and inserted again: back at 0, 0 with its font.
    w.PulsaFila(1);
    w.PulsaInsertar();
    // Place and size are both moved off their defaults. The next two calls remove and insert, and
    // the item must come back at 0, 0 and 12 points, so the font is reset as well as the place.
    w.PonPosicion(1, 1000, 500);
    w.TamanoElemento[1] = 7;
    w.PulsaInsertar();
    w.PulsaInsertar();
    EXPECT_EQ(w.LeftTwips(1), 0);
    EXPECT_EQ(w.TopTwips(1), 0);
    EXPECT_EQ(w.TextoDatos[1]->font().pointSize(), 12);
    w.PonPosicion(1, 1000, 0);
    // Selecting the item again refreshes the position boxes: 1000 / 56.7 = 17.636, shown as
    // "17.64".
    w.SeleccionaElemento(1);
    EXPECT_EQ(w.PosX->text(), "17.64");

    w.PulsaFila(2);
    EXPECT_EQ(w.FuentePara->text(), QString::fromUtf8("Fuente para Dato de  Población"));
    // Editing the font of an item not on the label does nothing.
    w.PulsaEditarFuente();
    // Item 2 is selected but was never inserted, so the command returns before it opens the panel
    // or disables the other buttons.
    EXPECT_FALSE(w.PanelFuentes->isVisible());
    EXPECT_TRUE(w.Abrir->isEnabled());

    w.PulsaFila(1);
    w.EtiquetaModificada = false;
    w.EditarFuente->click();
    ASSERT_TRUE(w.PanelFuentes->isVisible());
    EXPECT_FALSE(w.PanelDatos->isVisible());
    EXPECT_FALSE(w.PanelDimensiones->isVisible());
    EXPECT_TRUE(w.PanelNovale->isVisible());
    EXPECT_FALSE(w.Abrir->isEnabled());
    EXPECT_EQ(w.ListaTamano->currentText(), "12");
    EXPECT_FALSE(w.EtiquetaModificada);
    // Passes through the bold style first. Going on to plain italic then has to clear bold, which
    // a direct change from normal would not show.
    w.ListaTipo->setCurrentIndex(w.ListaTipo->findText("Negrita Cursiva"));
    w.ListaTipo->setCurrentIndex(w.ListaTipo->findText("Cursiva"));
    EXPECT_TRUE(w.CursivaElemento[1]);
    EXPECT_FALSE(w.NegritaElemento[1]);
    EXPECT_TRUE(w.TextoDatos[1]->font().italic());
    w.ListaTamano->setCurrentIndex(w.ListaTamano->findText("24"));
    // Choosing "24" stores 10, its position in the list of eleven sizes.
    EXPECT_EQ(w.TamanoElemento[1], 10);
    struct Color {
        const char* nombre;
        int numero;
    };
    // The colour is kept as a number from 0 to 15 and the list shows names. Similar names such as
    // "Blanco" and "Blanco Brillante" must not be confused.
    for (const Color& c : {Color{"Blanco", 7}, Color{"Gris", 8}, Color{"Blanco Brillante", 15}}) {
        w.ListaColor->setCurrentIndex(w.ListaColor->findText(QString::fromUtf8(c.nombre)));
        EXPECT_EQ(w.ColorElemento[1], c.numero) << c.nombre;
    }
    EXPECT_EQ(w.focusWidget(), w.AceptarFuente);
    // Type, size and colour have all changed by now, yet the flag stays down until AceptarFuente
    // is clicked.
    EXPECT_FALSE(w.EtiquetaModificada);
    w.AceptarFuente->click();
    EXPECT_TRUE(w.EtiquetaModificada);
    EXPECT_FALSE(w.PanelFuentes->isVisible());
    EXPECT_TRUE(w.PanelDatos->isVisible());
    EXPECT_TRUE(w.Abrir->isEnabled());
    ASSERT_TRUE(w.CreaEtiqueta("Con fuente"));
    // "10/15/10" is size position 10, colour 15, then italic 1 and bold 0.
    EXPECT_EQ(sql("SELECT SizeItem || '/' || ColorItem || '/' || ItalicItem || BoldItem FROM PropiedadesEtiquetasDirec "
                  "WHERE Etiqueta = 'Con fuente' AND Indice = 1")
                  .toString(),
              "10/15/10");
}

// Pins the values of the seeded designs as they are loaded. A change in the seeding steps or in
// the loading would show here.
TEST_F(EtiquetaDatosTest, LosDisenosSembradosSeAbrenConSusValores) {
    {
        EtiquetaDatos& w = abreDatos(Juego::Direcciones);
        EXPECT_EQ(w.NombreEtiqueta->text(), "Etiqueta Direcciones 70 x 25 (33 etiquetas)");
        EXPECT_EQ(w.MargenSuperior->text(), "11");
        EXPECT_EQ(w.AltoEtiqueta->text(), "25");
        EXPECT_EQ(w.Filas->text(), "11 Filas x 3 Etiquetas");
        EXPECT_TRUE(w.TextoDatos[4]->isVisibleTo(w.Picture1));
        EXPECT_FALSE(w.TextoDatos[5]->isVisibleTo(w.Picture1));
        EXPECT_EQ(w.LeftTwips(0), 202);
        EXPECT_EQ(w.TopTwips(4), 1097);
        // A position in the size list, not 4 points.
        EXPECT_EQ(w.TamanoElemento[0], 4);
        EXPECT_EQ(w.ElementoSeleccionado, 0);
        EXPECT_TRUE(w.Guardar->isEnabled());
        w.CargaEtiqueta(QString::fromUtf8("Sobre de 22,5 x 11,5 con dirección y remite"));
        // CargaEtiqueta fills the boxes; the row and column text is read only after this
        // recalculation.
        w.CalculaFilasColumnas();
        EXPECT_EQ(w.AnchoHoja->text(), "225");
        EXPECT_EQ(w.Filas->text(), "1 Filas x 1 Etiquetas");
        EXPECT_EQ(w.LeftTwips(0), 5156);
        EXPECT_TRUE(w.TextoDatos[9]->isVisibleTo(w.Picture1));
        v_.reset();
    }
    EtiquetaDatos& w = abreDatos(Juego::VariosQso);
    EXPECT_EQ(w.NombreEtiqueta->text(), "Etiqueta 70 x 25 (33 etiquetas) para varios QSO");
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(w.TextoDatos[i]->isVisibleTo(w.Picture1)) << i;
        EXPECT_EQ(w.LeftTwips(i), 202) << i;
    }
    EXPECT_EQ(w.TextoDatos[2]->text(), kLineaQso2);
}

}  // namespace

namespace {

using bv::ui::Answer;

class ComandosTest : public EtiquetaDatosTest {};

const QString kAviso = QString::fromUtf8(" ¡Atención¡ La etiqueta actual ha sido modificada ¿ Grabar los cambios ?");
// Differs from the text above by the word "actual": that one belongs to Abrir, this one to Cerrar
// and to closing the window.
const QString kAvisoCerrar = QString::fromUtf8(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?");

// Gives one digit per button, in the order of the list: 1 enabled, 0 disabled. With no design name
// the result is "11111100", since Borrar and Guardar, the last two, need a stored design. While
// the list of designs is open it is "00000000".
QString Comandos(EtiquetaDatos& w) {
    QString r;
    for (QPushButton* b : {w.Ayuda, w.Abrir, w.GuardarComo, w.Cerrar, w.EditarFuente, w.Insertar, w.Borrar, w.Guardar})
        r += b->isEnabled() ? u'1' : u'0';
    return r;
}

// Opens the list for both families, leaves it with Escape and then picks a design with Enter. The
// list holds one entry per header row and starts on the design on screen.
TEST_F(ComandosTest, AbrirMuestraLosDisenosDeLaFamiliaConElDePantallaElegido) {
    for (Juego juego : {Juego::Direcciones, Juego::VariosQso}) {
        EtiquetaDatos& w = abreDatos(juego);
        const QString actual = w.NombreEtiqueta->text();
        w.Abrir->click();
        EXPECT_TRUE(script_.boxes().isEmpty());
        ASSERT_TRUE(w.PanelAbrir->isVisible());
        EXPECT_FALSE(w.PanelDimensiones->isVisible());
        EXPECT_FALSE(w.PanelDatos->isEnabled());
        EXPECT_EQ(Comandos(w), "00000000");
        const int filas = sql(QStringLiteral("SELECT count(*) FROM %1").arg(tablaCabecera(juego))).toInt();
        EXPECT_EQ(w.ListaEtiquetas->count(), filas);
        ASSERT_NE(w.ListaEtiquetas->currentItem(), nullptr);
        EXPECT_EQ(w.ListaEtiquetas->currentItem()->text(), actual);
        // Leaving with Escape has to undo everything that opening did: panels swapped back and all
        // eight buttons enabled.
        QTest::keyClick(w.ListaEtiquetas, Qt::Key_Escape);
        EXPECT_FALSE(w.PanelAbrir->isVisible());
        EXPECT_TRUE(w.PanelDimensiones->isVisible());
        EXPECT_EQ(Comandos(w), "11111111");
        v_.reset();
    }
    // The sobre selected, then its row gone: the first entry is chosen.
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    w.Abrir->click();
    w.ListaEtiquetas->setCurrentRow(1);
    // Enter loads the chosen design, recalculates, stores it as the active one and leaves it
    // unmodified, as the next checks show.
    QTest::keyClick(w.ListaEtiquetas, Qt::Key_Return);
    EXPECT_EQ(w.NombreEtiqueta->text(), QString::fromUtf8("Sobre de 22,5 x 11,5 con dirección y remite"));
    EXPECT_EQ(w.Filas->text(), "1 Filas x 1 Etiquetas");
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_EQ(sql("SELECT EtiquetaActiva FROM ControlEtiquetasDirec ORDER BY rowid LIMIT 1").toString(),
              w.NombreEtiqueta->text());
    // Deleted through the test's own connection while the window still shows the design. Its name
    // is then not in the list, and row 0 is selected so that there is always a current entry.
    sql("DELETE FROM EtiquetasDirec WHERE Etiqueta LIKE 'Sobre%'");
    w.Abrir->click();
    EXPECT_EQ(w.ListaEtiquetas->currentRow(), 0);
    w.CancelarEtiqueta->click();
}

// Answers the question about unsaved changes in each way. Cancel stops the command, No goes on
// without saving and keeps the changes on screen, and Yes saves first.
TEST_F(ComandosTest, AbrirYCerrarConCambiosPreguntan) {
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    const QString diseno = w.NombreEtiqueta->text();
    w.PonPosicion(0, 1500, 300);
    // Set by hand, so the question depends on the flag alone and not on how the item was moved.
    w.EtiquetaModificada = true;
    // Cancel: nothing.
    script_.answer(Answer::Cancel);
    w.Abrir->click();
    EXPECT_FALSE(w.PanelAbrir->isVisible());
    ASSERT_EQ(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes()[0].text, kAviso);
    EXPECT_EQ(script_.boxes()[0].title, QString::fromUtf8("Información"));
    EXPECT_EQ(script_.boxes()[0].buttons, bv::ui::Buttons::YesNoCancel);
    // No, then Cancelar: the changes stay.
    script_.answer(Answer::No);
    w.Abrir->click();
    EXPECT_TRUE(w.PanelAbrir->isVisible());
    // Cancelling the list must not lose the edit: the flag stays up and the item stays at 1500.
    w.CancelarEtiqueta->click();
    EXPECT_TRUE(w.EtiquetaModificada);
    EXPECT_EQ(w.LeftTwips(0), 1500);
    // Cerrar asks again; No leaves the stored design as it was.
    script_.answer(Answer::No);
    w.Cerrar->click();
    ASSERT_EQ(script_.boxes().size(), 3);
    EXPECT_EQ(script_.boxes()[2].text, kAvisoCerrar);
    // On closing there is no Cancel button, unlike the box of Abrir, which has three.
    EXPECT_EQ(script_.boxes()[2].buttons, bv::ui::Buttons::YesNo);
    EXPECT_FALSE(w.isVisible());
    // 202 is the seeded place, so the 1500 on screen never reached the table.
    EXPECT_EQ(sql("SELECT LeftItem FROM PropiedadesEtiquetasDirec WHERE Etiqueta = ? AND Indice = 0", {diseno}).toInt(),
              202);
    v_.reset();
    // Yes with a name saves it.
    EtiquetaDatos& x = abreDatos(Juego::Direcciones);
    x.PonPosicion(0, 1500, 300);
    x.EtiquetaModificada = true;
    script_.answer(Answer::Yes);
    // The save happens before the list opens, which is why the flag is already down and the row
    // already holds 1500.
    x.Abrir->click();
    EXPECT_TRUE(x.PanelAbrir->isVisible());
    EXPECT_FALSE(x.EtiquetaModificada);
    EXPECT_EQ(sql("SELECT LeftItem FROM PropiedadesEtiquetasDirec WHERE Etiqueta = ? AND Indice = 0", {diseno}).toInt(),
              1500);
    x.CancelarEtiqueta->click();
    EXPECT_EQ(script_.unexpected(), 0);
}

// With no name there is nothing to save under, so a Yes leads to the name entry, and the command
// that asked is not carried out. The test then tries an empty, a used and an overlong name before
// saving.
TEST_F(ComandosTest, SinNombreSiAbreLaEntradaDeNombreYDespuesCierraSinPreguntar) {
    sql("DELETE FROM ControlEtiquetasVariosQso");
    EtiquetaDatos& w = abreDatos(Juego::VariosQso);
    // No active design, so Borrar and Guardar are disabled.
    EXPECT_EQ(Comandos(w), "11111100");
    w.PulsaFila(0);
    w.PulsaInsertar();
    script_.answer(Answer::Yes);
    // The Yes ends in the name panel and the list of designs stays closed. Cancelling that panel
    // leaves the design changed, so Cerrar asks again below.
    w.Abrir->click();
    EXPECT_FALSE(w.PanelAbrir->isVisible());
    EXPECT_TRUE(w.PanelGuardarComo->isVisible());
    w.CancelarGuardarComo->click();

    script_.answer(Answer::Yes);
    w.Cerrar->click();
    // The window has to stay open, or the design would be lost before it had a name.
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(w.PanelGuardarComo->isVisible());
    EXPECT_EQ(w.focusWidget(), w.NombreGuardarComo);
    // Empty: nothing, no message.
    QTest::keyClick(w.NombreGuardarComo, Qt::Key_Return);
    EXPECT_TRUE(w.PanelGuardarComo->isVisible());
    // The two boxes are the questions of Abrir and Cerrar; the empty name added none.
    EXPECT_EQ(script_.boxes().size(), 2);
    // A stored name in other letter case is in use.
    script_.answer(Answer::Ok);
    // Typed in the opposite letter case to the stored design. Accepting it would give two designs
    // that the other routines, which ignore case, could not tell apart.
    QTest::keyClicks(w.NombreGuardarComo, "ETIQUETA 70 X 25 (33 ETIQUETAS) PARA VARIOS qso");
    QTest::keyClick(w.NombreGuardarComo, Qt::Key_Return);
    ASSERT_EQ(script_.boxes().size(), 3);
    EXPECT_EQ(script_.boxes()[2].text, "ya hay una etiqueta con el mismo nombre. Elija otro nombre");
    EXPECT_EQ(script_.boxes()[2].title, "Error en nombre de etiqueta");
    EXPECT_TRUE(w.PanelGuardarComo->isVisible());
    // 48 characters taken, a 49th refused.
    w.NombreGuardarComo->clear();
    QTest::keyClicks(w.NombreGuardarComo, QString(49, u'n'));
    EXPECT_EQ(w.NombreGuardarComo->text(), QString(48, u'n'));
    QTest::keyClick(w.NombreGuardarComo, Qt::Key_Return);
    EXPECT_FALSE(w.PanelGuardarComo->isVisible());
    EXPECT_EQ(w.NombreEtiqueta->text(), QString(48, u'n'));
    EXPECT_EQ(Comandos(w), "11111111");
    EXPECT_EQ(sql("SELECT EtiquetaActiva FROM ControlEtiquetasVariosQso").toString(), QString(48, u'n'));
    // Saving the name doesn't close the window by itself; a second click does. The design is
    // unmodified by then, so the count of boxes stays at 3.
    w.Cerrar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(script_.boxes().size(), 3);
    EXPECT_EQ(script_.unexpected(), 0);
}

// Deletes the design on screen after a No that must change nothing. What remains is a blank design
// that can be edited but not saved or deleted until it gets a name.
TEST_F(ComandosTest, BorrarDejaElDisenoEnBlancoSinNombreNiDisenoActivo) {
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    const QString diseno = w.NombreEtiqueta->text();
    // Kept to compare after the deletion: the height box goes back to 25.4 while the canvas keeps
    // the size it had.
    const double alto = w.AltoEtiquetaTwips();
    script_.answer(Answer::No);
    w.Borrar->click();
    EXPECT_EQ(w.NombreEtiqueta->text(), diseno);
    ASSERT_EQ(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes()[0].text, QString::fromUtf8("¿ De verdad quiere BORRAR esta ETIQUETA"));
    EXPECT_EQ(script_.boxes()[0].title, QString::fromUtf8("¡ ATENCION !"));
    script_.answer(Answer::Yes);
    w.Borrar->click();
    EXPECT_EQ(w.NombreEtiqueta->text(), "");
    EXPECT_EQ(Comandos(w), "11111100");
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(w.TextoDatos[i]->isVisibleTo(w.Picture1));
    EXPECT_EQ(w.AltoEtiqueta->text(), "25.4");
    EXPECT_EQ(w.AltoEtiquetaTwips(), alto);  // the canvas of the deleted design
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_EQ(sql("SELECT EtiquetaActiva FROM ControlEtiquetasDirec ORDER BY rowid LIMIT 1").toString(), "");
    EXPECT_EQ(sql("SELECT count(*) FROM PropiedadesEtiquetasDirec WHERE Etiqueta = ?", {diseno}).toInt(), 0);
    // The frame's close runs Salir.
    w.PulsaFila(3);
    // Inserting an item marks the blank design as changed, so closing has something to ask about.
    w.PulsaInsertar();
    script_.answer(Answer::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(script_.boxes().last().text, kAvisoCerrar);
}

}  // namespace

namespace {

// Drags through the window, as the platform delivers them: the pressed item
// keeps the mouse until the release. 96 dpi: 15 twips to the pixel.
class ArrastreDatosTest : public EtiquetaDatosTest {
protected:
    // Starts from a blank design with items 0 and 3 at known places, 570, 1140 and 1500, 300.
    // These are whole multiples of 15, so they fall on exact pixels and the drags can be compared
    // without rounding.
    EtiquetaDatos& preparado() {
        sql("DELETE FROM ControlEtiquetasDirec");
        EtiquetaDatos& w = abreDatos(Juego::Direcciones);
        EXPECT_EQ(w.logicalDpiY(), 96);
        for (int i : {0, 3}) {
            w.PulsaFila(i);
            w.PulsaInsertar();
        }
        w.PonPosicion(0, 570, 1140);
        w.PonPosicion(3, 1500, 300);
        // Inserting raised the flag; it is lowered so that a test can see whether the drag itself
        // raises it.
        w.EtiquetaModificada = false;
        return w;
    }
    QWindow* ventana() { return v_->windowHandle(); }
    // The events go to the window and not to the widget, so the point is translated from the
    // widget's coordinates to the window's.
    static QPoint en(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
    void press(QLabel* e, QPoint p) { QTest::mousePress(ventana(), Qt::LeftButton, {}, en(e, p)); }
    void move(QWidget* sobre, QPoint p) { QTest::mouseMove(ventana(), en(sobre, p)); }
    void release(QWidget* sobre, QPoint p) { QTest::mouseRelease(ventana(), Qt::LeftButton, {}, en(sobre, p)); }
};

TEST_F(ArrastreDatosTest, UnClicSeleccionaYMarcaSinMover) {
    EtiquetaDatos& w = preparado();
    QLabel* s = w.TextoDatos[3];
    // Written straight into the array, with the lists untouched. ListaTipo can show "Cursiva"
    // afterwards only if the click selected the item and refreshed the lists.
    w.CursivaElemento[3] = true;
    press(s, {4, 4});
    // During the drag the label loses its text and frame; the release has to restore both, even
    // when nothing moved.
    EXPECT_EQ(s->text(), "");
    EXPECT_EQ(s->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(w.Arrastrando, 1);
    release(s, {4, 4});
    EXPECT_EQ(w.ElementoSeleccionado, 3);
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
    EXPECT_EQ(w.ListaTipo->currentText(), "Cursiva");
    // A click with no movement counts as a change, because the release goes through the same path
    // as a drop.
    EXPECT_TRUE(w.EtiquetaModificada);
    EXPECT_EQ(w.LeftTwips(3), 1500);
    EXPECT_EQ(w.TopTwips(3), 300);
    EXPECT_EQ(s->text(), "ProvinciaXXXXXXXXXXX");
    EXPECT_EQ(s->frameShape(), QFrame::Box);
    EXPECT_EQ(w.Arrastrando, 0);
}

TEST_F(ArrastreDatosTest, SueltasSobreElLienzoSinLimite) {
    EtiquetaDatos& w = preparado();
    QLabel* s = w.TextoDatos[0];
    // Grab point 570 + 105, 1140 + 45; released at 1230, 900 on the canvas.
    press(s, {7, 3});
    move(w.Picture1, {82, 60});
    // The boxes already show where the item would land: from 675 to 1230 is 555 to the right, so
    // 570 + 555 = 1125 twips, or 19.84 mm. Upwards it is 1140 - 285 = 855, or 15.08 mm.
    EXPECT_EQ(w.PosX->text(), "19.84");
    EXPECT_EQ(w.PosY->text(), "15.08");
    release(w.Picture1, {82, 60});
    EXPECT_EQ(w.LeftTwips(0), 1125);
    EXPECT_EQ(w.TopTwips(0), 855);
    EXPECT_EQ(s->text(), "OperadorXXXXXXXXXXXXXXXXXXXXXXX");

    // Pressed 1005 right of its edge, released 105 from the canvas's edge.
    w.PonPosicion(0, 1995, 600);
    press(s, {67, 3});
    move(w.Picture1, {7, 43});
    EXPECT_EQ(w.PosX->text(), "-15.87");
    release(w.Picture1, {7, 43});
    // Grabbed at 1995 + 1005 = 3000 and dropped at 105, so it moves by -2895 and ends at -900. A
    // negative place is accepted and not brought back to the edge.
    EXPECT_EQ(w.LeftTwips(0), -900);
    EXPECT_EQ(w.TopTwips(0), 600);
}

TEST_F(ArrastreDatosTest, UnaSueltaFueraDelLienzoLoDevuelve) {
    EtiquetaDatos& w = preparado();
    QLabel* s = w.TextoDatos[0];
    struct Caso {
        const char* nombre;
        QWidget* sobre;
        QPoint p;
    };
    // Five places outside the canvas. The first is the corner of Picture2, part of the sheet
    // around the label, which shows that the sheet itself doesn't take a drop.
    const Caso casos[] = {
        {"hoja fuera de la etiqueta", w.Picture2, {w.Picture2->width() - 5, w.Picture2->height() - 5}},
        {"panel", w.PanelDatos, {3, 3}},
        {"botón", w.Abrir, {5, 5}},
        {"caja", w.AnchoHoja, {5, 5}},
        {"fuera de la ventana", &w, {-40, -40}},
    };
    // The same item is dragged in each round, so each one also checks that the drop before it left
    // the drag state ready for a new start.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        press(s, {5, 5});
        // Passes over the canvas first, so there is a valid place on record. The release outside
        // must ignore it and return the item to 570, 1140.
        move(w.Picture1, {200, 20});
        release(c.sobre, c.p);
        EXPECT_EQ(w.LeftTwips(0), 570);
        EXPECT_EQ(w.TopTwips(0), 1140);
        EXPECT_EQ(s->text(), "OperadorXXXXXXXXXXXXXXXXXXXXXXX");
        EXPECT_EQ(s->frameShape(), QFrame::Box);
        EXPECT_EQ(w.Arrastrando, 0);
    }
}

TEST_F(ArrastreDatosTest, SobreOtroDatoLasCajasSeParanYLaSueltaPoneElAgarreBajoElPuntero) {
    EtiquetaDatos& w = preparado();
    QLabel* s = w.TextoDatos[0];
    QLabel* otro = w.TextoDatos[3];
    press(s, {5, 5});
    move(w.Picture1, {200, 20});
    const QString x = w.PosX->text();
    // Two moves over the other item, since the boxes have to stay frozen on entering it and also
    // while moving across it.
    move(otro, {4, 4});
    move(otro, {9, 6});
    EXPECT_EQ(w.PosX->text(), x);  // frozen over items
    EXPECT_EQ(w.FaseArrastre, 2);
    release(otro, {9, 6});
    // The pointer on the canvas is 1500 + 135, 300 + 90; the grab point 645, 1215.
    EXPECT_EQ(w.LeftTwips(0), 570 + (1635 - 645));
    // The item ends at 570 + 990 = 1560 and 1140 - 825 = 315. The drop point is measured on the
    // canvas, with the other item's own place added in, and not within that item.
    EXPECT_EQ(w.TopTwips(0), 1140 + (390 - 1215));
    EXPECT_EQ(s->text(), "OperadorXXXXXXXXXXXXXXXXXXXXXXX");
}

TEST_F(EtiquetaDatosTest, LaAyudaTieneSusTextosYDevuelveLosBotones) {
    struct Caso {
        Juego juego;
        int textos;
    };
    // Each family has its own help: 7 texts for the multi-QSO design and 12 for the address one.
    for (const Caso& c : {Caso{Juego::VariosQso, 7}, Caso{Juego::Direcciones, 12}}) {
        sql(QStringLiteral("DELETE FROM %1").arg(tablaActivo(c.juego)));
        EtiquetaDatos& w = abreDatos(c.juego);
        w.Ayuda->click();
        ASSERT_TRUE(w.PanelAyuda->isVisible());
        EXPECT_EQ(w.PanelAyuda->pos(), QPoint(0, 0));
        EXPECT_FALSE(w.Picture2->isVisible());
        EXPECT_FALSE(w.PanelDimensiones->isVisible());
        EXPECT_FALSE(w.Abrir->isEnabled());
        // findChildren lists the labels in the order they are held by the panel, so first() and
        // last() are the opening and closing lines of the help.
        const QList<QLabel*> textos = w.PanelAyuda->findChildren<QLabel*>();
        EXPECT_EQ(textos.size(), c.textos);
        EXPECT_EQ(textos.first()->text(), "Para imprimir sobre ETIQUETAS");
        EXPECT_TRUE(textos.last()->text().startsWith(c.textos == 7 ? ".- El recuadro" : ".- En el momento de imprimir"));
        w.AceptarAyuda->click();
        EXPECT_FALSE(w.PanelAyuda->isVisible());
        EXPECT_TRUE(w.Picture2->isVisible());
        // Closing the help enables only what was enabled before. The design has no name, so Borrar
        // and Guardar stay off.
        EXPECT_EQ(Comandos(w), "11111100");
        v_.reset();
    }
}

}  // namespace

namespace {

TEST_F(EtiquetaDatosTest, UnaComprobacionFallidaAlAbrirSeAvisaConLaVentanaEnPantalla) {
    // A stored width of 300 mm breaks the width rule, so the check fails as soon as the design is
    // loaded.
    sql("UPDATE EtiquetasDirec SET AnchoEtiqueta = '300' WHERE Etiqueta = ?",
        {"Etiqueta Direcciones 70 x 25 (33 etiquetas)"});
    // Installed before the window is opened, because the box may appear at any time after that. v_
    // is assigned only once the constructor has returned, so a box raised during construction
    // would find it empty and fail.
    script_.onBox([this](const bv::ui::RecordedBox&) { EXPECT_TRUE(v_ && v_->isVisible()); });
    script_.answer(bv::ui::Answer::Ok);
    EtiquetaDatos& w = abreDatos(Juego::Direcciones);
    // Keeps running the event loop until the box has been recorded, because the check may come
    // after the window is shown.
    QTRY_COMPARE(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes()[0].text, "Error en ANCHO de etiqueta");
    EXPECT_EQ(script_.boxes()[0].title, "Error");
    EXPECT_EQ(w.AnchoEtiqueta->text(), "0");
    // The box that failed holds "0" and has the focus, ready for a new number.
    EXPECT_EQ(w.focusWidget(), w.AnchoEtiqueta);
}

}  // namespace
