// The stored QSL label designs through the designer's widgets: the active
// design it opens on, loading, saving, creating and deleting, on the seeded
// logbook's tables, with failures injected through the database layer and
// through triggers on the real file.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "Apoyo.h"
#include "labels/Etiqueta.h"
#include "platform/db/Database.h"
#include "support/Rotulos.h"

namespace {

using bv::db::Database;
using bv::labels::Etiqueta;
using bv::ui::Answer;
using Modo = Etiqueta::Modo;

// The tests rely on this being the active design of the seeded logbook: abre() loads it with no
// further choice. Its 33 labels are the 11 rows by 3 columns the first test expects.
const QString kPrimero = QStringLiteral("Ejemplo etiqueta 70 x 25 (33 etiquetas)");
const QString kTarjeta = QStringLiteral("Ejemplo impresion en Tarjeta QSL");

class AlmacenTest : public bv::test::disenadores::DisenadorTest {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // flag already holds there.
    AlmacenTest() { conDisenoActivo_ = true; }

    // Works on the logbook file directly, past the widgets. Values go in as bound parameters; the
    // statement text itself is run as given.
    void sql(const QString& orden, const QVariantList& valores = {}) {
        Database::open(libro_)->execute(orden, valores);
    }
    // Every row of a table, or of a query, one text per row.
    QStringList filas(const QString& consulta, const QVariantList& valores = {}) {
        // Held in a local so that the database stays open for as long as the recordset below is
        // being read.
        auto base = Database::open(libro_);
        // A space decides the case: "ControlEtiquetas" becomes a SELECT over the whole table,
        // while text with a space runs as it stands. The table form puts the rowid first in the
        // row, so a comparison also notices a row that was deleted and added again under another
        // rowid.
        auto rs = base->openRecordset(
            consulta.contains(u' ') ? consulta
                                    : QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(consulta),
            bv::db::RecordsetType::Snapshot, valores);
        QStringList r;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                // Null gets its own mark, so it does not compare equal to an empty text. Booleans
                // come out as "true" and "false", which the expected rows below use.
                campos << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
            }
            // Nothing escapes the separator, so a caller that splits a row again needs fields
            // without "|".
            r << campos.join(u'|');
        }
        return r;
    }
    // Joins the three tables into one list, so a single comparison shows that an operation left
    // all of them as they were.
    QStringList todo() {
        return filas("EtiquetasUsuario") + filas("PropiedadesEtiquetas") + filas("ControlEtiquetas");
    }
    // The design's own row comes first, then its element rows in the order they were written. The
    // list is empty only when neither table holds the name, which is how the delete test checks
    // that nothing stayed behind.
    QStringList diseno(const QString& nombre) {
        return filas("SELECT * FROM EtiquetasUsuario WHERE Etiqueta = ?", {nombre}) +
               filas("SELECT * FROM PropiedadesEtiquetas WHERE Etiqueta = ? ORDER BY rowid", {nombre});
    }
    // Tells three states apart: a name or an empty text from the first row, "<null>" for a Null
    // name, and "<sin fila>" when the table has no rows.
    QString activa() {
        const QStringList r = filas("SELECT EtiquetaActiva FROM ControlEtiquetas ORDER BY rowid LIMIT 1");
        return r.value(0, QStringLiteral("<sin fila>"));
    }
    // The texts follow the order of CamposDimension() and are compared as shown, so the decimal
    // sign of the current locale counts too.
    QString dimensiones(Etiqueta& w) {
        QStringList r;
        for (QLineEdit* c : w.CamposDimension()) r << c->text();
        return r.join(u' ');
    }
    // Needs a window without pending changes, since Abrir asks about those first. The ASSERT
    // leaves only this helper when the name is not listed exactly once; the calling test goes on.
    void abreDiseno(Etiqueta& w, const QString& nombre) {
        w.Abrir->click();
        const auto items = w.ListaEtiquetas->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        w.ListaEtiquetas->setCurrentItem(items.first());
        w.AceptarEtiqueta->click();
    }
    // Drives the whole save-as path. If creating fails, the window stays in its save-as mode and
    // the caller has to cancel it before using the other commands.
    void creaComo(Etiqueta& w, const QString& nombre) {
        w.GuardarComo->click();
        w.NombreGuardarComo->setText(nombre);
        w.AceptarGuardarComo->click();
    }
};

TEST_F(AlmacenTest, AbreSobreElDisenoActivoSinCambiosYCerrarNoPregunta) {
    Etiqueta& w = abre();
    EXPECT_EQ(w.NombreEtiqueta->text(), kPrimero);
    EXPECT_EQ(dimensiones(w), "210 297 70 25 11 0 0 0");
    EXPECT_EQ(w.Filas->text(), "11 Filas x 3 Etiquetas");
    // The design's name and the sheet's count show whole (the design's own
    // elements lie where the design puts them, over one another).
    QStringList cortados = bv::test::RotulosCortados(&w);
    cortados.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QLabel 'Texto")); });
    EXPECT_EQ(cortados.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_TRUE(w.Guardar->isEnabled());
    EXPECT_TRUE(w.Borrar->isEnabled());
    // Counts by isVisibleTo(), which asks whether an element would show if Picture1 did, so the
    // result does not depend on the window itself being on screen.
    int visibles = 0;
    for (auto* lista : {&w.TextoTitulo, &w.TextoDatos, &w.TextoNota})
        for (int i = 0; i < lista->size(); ++i) visibles += lista->at(i)->isVisibleTo(w.Picture1);
    const int guardados =
        filas("SELECT * FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND VisibleItem <> 0", {kPrimero})
            .size();
    // Without this, a design with no visible rows would pass the next comparison as 0 against 0.
    EXPECT_GT(guardados, 0);
    EXPECT_EQ(visibles, guardados);
    w.Cerrar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(script_.boxes().isEmpty());
}

TEST_F(AlmacenTest, SinDisenoActivoSeVenLosValoresPorDefecto) {
    const struct {
        const char* caso;
        const char* orden;
    } casos[] = {
        {"tabla vacía", "DELETE FROM ControlEtiquetas"},
        {"nombre vacío", "UPDATE ControlEtiquetas SET EtiquetaActiva = ''"},
        {"nombre nulo", "UPDATE ControlEtiquetas SET EtiquetaActiva = NULL"},
        {"nombre sin diseño", "UPDATE ControlEtiquetas SET EtiquetaActiva = 'No existe'"},
    };
    // ControlEtiquetas is left out because the cases below change it themselves.
    const QStringList antes = filas("EtiquetasUsuario") + filas("PropiedadesEtiquetas");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QString::fromUtf8(c.orden));
        Etiqueta& w = abre();
        EXPECT_EQ(w.NombreEtiqueta->text(), "");
        EXPECT_EQ(dimensiones(w), "210 297 70 25.4 8.8 0 0 0");
        EXPECT_FALSE(w.Guardar->isEnabled());
        EXPECT_FALSE(w.Borrar->isEnabled());
        EXPECT_FALSE(w.TextoTitulo[0]->isVisibleTo(w.Picture1));
        EXPECT_FALSE(w.EtiquetaModificada);
        // Destroys the window so that the next case opens a new one, which reads the tables again.
        // The reference w must not be used after this.
        w_.reset();
    }
    EXPECT_TRUE(script_.boxes().isEmpty());
    // Nothing was written by opening.
    EXPECT_EQ(filas("EtiquetasUsuario") + filas("PropiedadesEtiquetas"), antes);
}

TEST_F(AlmacenTest, CargaCadaFilaEnSuElemento) {
    const QString n = kPrimero;
    // Only the item and index are bound; the list of changes is pasted into the statement, so it
    // has to be valid SQL. An UPDATE that matches no row raises no error, so the rows named below
    // must exist in the seeded design.
    auto fila = [&](const char* item, int indice, const QString& cambios) {
        sql(QStringLiteral(
                "UPDATE PropiedadesEtiquetas SET %1 WHERE Etiqueta = ? AND Item = ? AND Indice = ?")
                .arg(cambios),
            {n, QString::fromLatin1(item), indice});
    };
    fila("Nota", 0, "TextoItem = 'Mi nota', VisibleItem = 1");
    fila("Nota", 1, "TextoItem = 'Segunda'");
    fila("Nota", 2, "TextoItem = 'Tercera'");
    // SizeItem is a position in the window's list of sizes, not a point size: 4 shows as 8 points,
    // 7 as 12 and 14 as 80, as checked below.
    fila("Titulo", 0, "TextoItem = 'To Radio:', SizeItem = 4, ColorItem = 0");
    fila("Titulo", 1, "SizeItem = 14, ColorItem = 12, BoldItem = 0, ItalicItem = 1");
    fila("Titulo", 2, "VisibleItem = 0, TextoItem = 'FECHA', LeftItem = 567, TopItem = 1134, SizeItem = 7");
    fila("Dato", 0, "FontItem = 'Letra inexistente'");
    // An incomplete design: values out of their lists, Nulls and a row of no element.
    fila("Dato", 1, "SizeItem = 99, ColorItem = 16");
    fila("Dato", 2, "ColorItem = NULL, LeftItem = NULL, TextoItem = NULL");
    // Data elements run from 0 to 9, so index 12 has no label to load into. The row must neither
    // disturb the load nor be changed by the later save.
    sql("INSERT INTO PropiedadesEtiquetas (Etiqueta, Indice, Item, TextoItem) VALUES (?, 12, 'Dato', "
        "'fuera')",
        {n});
    fila("Titulo", 3, "FontItem = 'Times', SizeItem = 9, TopItem = 300");

    Etiqueta& w = abre();
    // The first note differs from the other two: its stored text goes to the caption, while the
    // label on the design shows a sample. Notes 1 and 2 show their text in both places.
    EXPECT_EQ(w.TituloNota[0]->text(), "Mi nota");
    EXPECT_EQ(w.TextoNota[0]->text(), "Nota1XXXXXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(w.TituloNota[1]->text(), "Segunda");
    EXPECT_EQ(w.TextoNota[1]->text(), "Segunda");
    EXPECT_EQ(w.TituloNota[2]->text(), "Tercera");
    EXPECT_EQ(w.TextoNota[2]->text(), "Tercera");
    EXPECT_EQ(w.TextoTitulo[0]->text(), "To Radio:");
    EXPECT_EQ(w.TituloEtiqueta[0]->text(), "To Radio:");
    EXPECT_EQ(w.TextoTitulo[0]->font().pointSize(), 8);
    EXPECT_EQ(w.TextoTitulo[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(w.TextoTitulo[1]->font().pointSize(), 80);
    EXPECT_EQ(w.TamanoTitulo[1], 14);
    EXPECT_EQ(w.ColorTitulo[1], 12);
    EXPECT_FALSE(w.TextoTitulo[1]->font().bold());
    EXPECT_TRUE(w.CursivaTitulo[1]);
    // Hidden but loaded whole.
    QLabel* oculto = w.TextoTitulo[2];
    EXPECT_FALSE(oculto->isVisibleTo(w.Picture1));
    EXPECT_EQ(oculto->text(), "FECHA");
    // Positions are stored in twips, 1440 to the inch, so 567 is about 1 cm and 1134 about 2 cm.
    EXPECT_EQ(Etiqueta::LeftTwips(oculto), 567);
    EXPECT_EQ(Etiqueta::TopTwips(oculto), 1134);
    EXPECT_EQ(w.TamanoTitulo[2], 7);
    EXPECT_EQ(oculto->font().pointSize(), 12);
    // The font list of the window is sorted: Arial, Courier, Times.
    EXPECT_EQ(w.FuenteDato[0], 0);
    EXPECT_EQ(w.TextoDatos[0]->font().family(), "Arial");
    EXPECT_EQ(w.FuenteTitulo[3], 2);
    EXPECT_EQ(w.TextoTitulo[3]->font().family(), "Times");
    // Values outside their lists fall back instead of failing: size 99 becomes position 4 and
    // colour 16 becomes 0. The Nulls of element 2 load as colour 0, left 0 and an empty text.
    EXPECT_EQ(w.TamanoDato[1], 4);
    EXPECT_EQ(w.ColorDato[1], 0);
    EXPECT_EQ(w.ColorDato[2], 0);
    EXPECT_EQ(Etiqueta::LeftTwips(w.TextoDatos[2]), 0);
    EXPECT_EQ(w.TextoDatos[2]->text(), "");
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_TRUE(script_.boxes().isEmpty());

    // Saved back: the missing font as the one shown, the row of no element untouched.
    const QStringList fuera =
        filas("SELECT * FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND Indice = 12", {n});
    w.Guardar->click();
    EXPECT_EQ(filas("SELECT FontItem FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND Item = 'Dato' AND "
                    "Indice = 0",
                    {n}),
              QStringList{"Arial"});
    EXPECT_EQ(filas("SELECT SizeItem, ColorItem, VisibleItem, LeftItem, TopItem FROM PropiedadesEtiquetas "
                    "WHERE Etiqueta = ? AND Item = 'Titulo' AND Indice = 2",
                    {n}),
              QStringList{"7|0|false|567|1134"});
    EXPECT_EQ(filas("SELECT * FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND Indice = 12", {n}), fuera);
    EXPECT_TRUE(script_.boxes().isEmpty());
}

TEST_F(AlmacenTest, UnSegundoDisenoReemplazaAlPrimeroYQuedaActivo) {
    // Only the first row of the active-design table is read and written.
    const QStringList restoActivas = filas("ControlEtiquetas").mid(1);
    Etiqueta& w = abre();
    // Kept to check further down that loading another design refills the same label objects
    // instead of building new ones, so pointers to them stay valid.
    QLabel* t0 = w.TextoTitulo[0];
    abreDiseno(w, kTarjeta);
    EXPECT_EQ(w.NombreEtiqueta->text(), kTarjeta);
    EXPECT_EQ(dimensiones(w), "140 110 140 110 0 0 0 0");
    EXPECT_EQ(w.Filas->text(), "1 Filas x 1 Etiquetas");
    EXPECT_FALSE(w.EtiquetaModificada);
    // Opening a design records it as active at once, without a save.
    EXPECT_EQ(activa(), kTarjeta);
    EXPECT_EQ(filas("ControlEtiquetas").mid(1), restoActivas);
    // Every element with a row shows the second design's values.
    for (const char* item : {"Titulo", "Dato", "Nota"}) {
        const auto guardadas = filas(
            "SELECT Indice, TextoItem, LeftItem, TopItem, VisibleItem FROM PropiedadesEtiquetas WHERE "
            "Etiqueta = ? AND Item = ? ORDER BY Indice",
            {kTarjeta, QString::fromLatin1(item)});
        for (const QString& g : guardadas) {
            const QStringList c = g.split(u'|');
            const int i = c[0].toInt();
            // Comparing with std::string compares the characters; two bare const char pointers
            // would compare addresses.
            QLabel* l = item == std::string("Titulo") ? w.TextoTitulo[i]
                        : item == std::string("Dato") ? w.TextoDatos[i]
                                                      : w.TextoNota[i];
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(item).arg(i).toStdString());
            // Note 0 shows its sample text and not the stored one, so its text is not compared
            // here.
            if (item != std::string("Nota") || i != 0) EXPECT_EQ(l->text(), c[1]);
            EXPECT_EQ(Etiqueta::LeftTwips(l), c[2].toInt());
            EXPECT_EQ(Etiqueta::TopTwips(l), c[3].toInt());
            EXPECT_EQ(l->isVisibleTo(w.Picture1), c[4] == "true");
        }
    }
    EXPECT_EQ(w.TextoTitulo[0], t0);
    // Open the first again over it, then reopen the window: it opens on the last one opened.
    abreDiseno(w, kPrimero);
    EXPECT_EQ(dimensiones(w), "210 297 70 25 11 0 0 0");
    w_.reset();
    // With no row to update, the first opening has to add one and the second has to reuse it: the
    // count stays at 1 and the name changes from kTarjeta to kPrimero.
    sql("DELETE FROM ControlEtiquetas");
    Etiqueta& otra = abre();
    abreDiseno(otra, kTarjeta);
    EXPECT_EQ(filas("ControlEtiquetas").size(), 1);
    abreDiseno(otra, kPrimero);
    EXPECT_EQ(filas("SELECT EtiquetaActiva FROM ControlEtiquetas"), QStringList{kPrimero});
    EXPECT_TRUE(script_.boxes().isEmpty());
}

TEST_F(AlmacenTest, CrearGuardarYBorrarUnDisenoConApostrofo) {
    // Pasted into a statement, the first apostrophe would end the text and the rest would be read
    // as a condition that holds for every row. The comparisons with the other designs would show
    // that.
    const QString nombre = QStringLiteral("D'Artagnan' OR '1'='1");
    // Has to come before abre(), so that the window is built and its numbers are shown with the
    // comma.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));  // the comma, as typed in Spain
    Etiqueta& w = abre();
    const QStringList otros = diseno(kPrimero) + diseno(kTarjeta);
    const int activas = filas("ControlEtiquetas").size();
    deja(w.AltoEtiqueta, "25,4");
    creaComo(w, nombre);
    EXPECT_EQ(w.NombreEtiqueta->text(), nombre);
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_EQ(activa(), nombre);
    EXPECT_EQ(filas("ControlEtiquetas").size(), activas);
    EXPECT_EQ(diseno(kPrimero) + diseno(kTarjeta), otros);
    // The height is stored as typed, with its comma. The taller label leaves the grid at 11 by 3,
    // as 11 + 11 x 25.4 = 290.4 still fits in 297.
    EXPECT_EQ(
        filas("SELECT AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior, Filas, Columnas, "
              "PrimeraFila, UltimaFila FROM EtiquetasUsuario WHERE Etiqueta = ?",
              {nombre}),
        QStringList{"210|297|70|25,4|11|11|3|SI|NO"});
    QStringList orden;
    for (const QString& f :
         filas("SELECT Item, Indice FROM PropiedadesEtiquetas WHERE Etiqueta = ? ORDER BY rowid", {nombre}))
        orden << f;
    // A new design gets 10 titles, 10 data elements and 3 notes, 23 rows in this order, whether or
    // not they are visible.
    QStringList esperado;
    for (int i = 0; i < 10; ++i) esperado << QStringLiteral("Titulo|%1").arg(i);
    for (int i = 0; i < 10; ++i) esperado << QStringLiteral("Dato|%1").arg(i);
    for (int i = 0; i < 3; ++i) esperado << QStringLiteral("Nota|%1").arg(i);
    EXPECT_EQ(orden, esperado);
    // The copy holds what the first design held, item for item.
    const QString campos =
        "Item, Indice, TextoItem, FontItem, SizeItem, ColorItem, VisibleItem, BoldItem, "
        "ItalicItem, LeftItem, TopItem";
    const QString porDiseno =
        QStringLiteral("SELECT %1 FROM PropiedadesEtiquetas WHERE Etiqueta = ? ORDER BY rowid").arg(campos);
    QStringList copia = filas(porDiseno, {nombre}), original = filas(porDiseno, {kPrimero});
    // Sorted because the seeded rows may have been written in another order than the copy's; only
    // the content has to agree.
    std::sort(copia.begin(), copia.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(copia, original);

    // Save: an element removed from the label keeps its style; stored flags stay.
    sql("UPDATE EtiquetasUsuario SET PrimeraFila = 'NO', UltimaFila = 'SI' WHERE Etiqueta = ?", {nombre});
    // Nothing but a visible title ends this search, so the design must have at least one.
    int i = 0;
    while (!w.TextoTitulo[i]->isVisibleTo(w.Picture1)) ++i;
    // The click selects the element, and Insertar then acts on the selected one: it removes an
    // element that is on the label and puts back one that is not.
    QTest::mouseClick(w.Titulo[i], Qt::LeftButton, {}, QPoint(3, 3));
    w.ColorTitulo[i] = 9;
    w.Insertar->click();  // removes it
    ASSERT_FALSE(w.TextoTitulo[i]->isVisibleTo(w.Picture1));
    // Fractions test the conversion to whole twips: the row must hold 100 and 200, so 200.5 is not
    // rounded up to 201.
    w.PonPosicion(w.TextoTitulo[i], 100.4, 200.5);
    deja(w.MargenSuperior, "9,5");
    ASSERT_TRUE(w.EtiquetaModificada);
    w.Guardar->click();
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_EQ(filas("SELECT VisibleItem, ColorItem, LeftItem, TopItem FROM PropiedadesEtiquetas WHERE "
                    "Etiqueta = ? AND Item = 'Titulo' AND Indice = ?",
                    {nombre, i}),
              QStringList{"false|9|100|200"});
    EXPECT_EQ(filas("SELECT MargenSuperior, PrimeraFila, UltimaFila FROM EtiquetasUsuario WHERE Etiqueta = ?",
                    {nombre}),
              QStringList{"9,5|NO|SI"});
    EXPECT_EQ(diseno(kPrimero) + diseno(kTarjeta), otros);

    // Reopened, it loads; deleted, its rows go and the first active row is emptied.
    w_.reset();
    Etiqueta& otra = abre();
    EXPECT_EQ(otra.NombreEtiqueta->text(), nombre);
    EXPECT_EQ(otra.MargenSuperior->text(), "9,5");
    EXPECT_EQ(otra.ColorTitulo[i], 9);
    const QStringList activasDetras = filas("ControlEtiquetas").mid(1);
    // The answer is queued before the click because the question opens, and is answered, while
    // click() is still running.
    script_.answer(Answer::Yes);
    otra.Borrar->click();
    EXPECT_EQ(otra.NombreEtiqueta->text(), "");
    EXPECT_TRUE(diseno(nombre).isEmpty());
    // An empty text and not "<sin fila>": the active row stays in the table and only its name is
    // cleared.
    EXPECT_EQ(activa(), "");
    EXPECT_EQ(filas("ControlEtiquetas").mid(1), activasDetras);
    EXPECT_EQ(diseno(kPrimero) + diseno(kTarjeta), otros);
    EXPECT_EQ(script_.unexpected(), 0);
}

TEST_F(AlmacenTest, SinUnaFilaDeElementoSeGuardanLasDemasYNoSeAnade) {
    // The window still has an element 4, now without a stored row. Saving must update the nine
    // rows that exist and pass over the missing one.
    sql("DELETE FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND Item = 'Dato' AND Indice = 4", {kPrimero});
    Etiqueta& w = abre();
    for (int i = 0; i < 10; ++i) w.ColorDato[i] = 5;
    w.Guardar->click();
    EXPECT_EQ(filas("SELECT Indice, ColorItem FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND Item = 'Dato' "
                    "ORDER BY Indice",
                    {kPrimero}),
              (QStringList{"0|5", "1|5", "2|5", "3|5", "5|5", "6|5", "7|5", "8|5", "9|5"}));
    // 23 element rows less the deleted one; 23 here would mean that the save had added it again.
    EXPECT_EQ(filas("SELECT * FROM PropiedadesEtiquetas WHERE Etiqueta = ?", {kPrimero}).size(), 22);
    EXPECT_TRUE(script_.boxes().isEmpty());
}

// The contest sample runs as long as the logbook's field (64), the column holds 32.
TEST_F(AlmacenTest, UnaMuestraMasLargaQueSuColumnaSeGuardaCortada) {
    Etiqueta& w = abre();
    QTest::mouseClick(w.Datos[7], Qt::LeftButton, {}, QPoint(3, 3));
    // The button reads "&Eliminar" when the element is already on the label. Taking it off first
    // means the next click always inserts it, which is what fills in the sample text.
    if (w.Insertar->text() == "&Eliminar") w.Insertar->click();
    w.Insertar->click();
    ASSERT_EQ(w.TextoDatos[7]->text(), QString(64, u'X'));
    w.Guardar->click();
    EXPECT_TRUE(script_.boxes().isEmpty()) << script_.texts().join(u'|').toStdString();
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_EQ(filas("SELECT TextoItem, VisibleItem FROM PropiedadesEtiquetas WHERE Etiqueta = ? AND "
                    "Item = 'Dato' AND Indice = 7",
                    {kPrimero}),
              QStringList{QString(32, u'X') + "|true"});
}

TEST_F(AlmacenTest, UnFalloAMitadDejaCadaFilaComoEstaba) {
    // Indexed by operation. Cases 3 and 4 use entry 1, because what fails in them is the save they
    // ask for.
    const char* const kMensajes[] = {
        "No se ha podido crear la etiqueta. No se ha grabado nada.",
        "No se ha podido grabar la etiqueta. La etiqueta guardada no ha cambiado.",
        "No se ha podido borrar la etiqueta. No se ha borrado nada.",
    };
    const struct {
        const char* caso;
        int operacion;           // 0 create, 1 save, 2 delete; a save asked for by 3 Abrir, 4 Salir
        const char* disparador;  // nullptr: the commit itself fails
    } casos[] = {
        {"crear, commit", 0, nullptr},
        {"crear, elemento", 0, "BEFORE INSERT ON PropiedadesEtiquetas WHEN NEW.Item = 'Nota'"},
        {"guardar, commit", 1, nullptr},
        {"guardar, elemento", 1, "BEFORE UPDATE ON PropiedadesEtiquetas WHEN NEW.Item = 'Nota'"},
        {"borrar, commit", 2, nullptr},
        {"borrar, elemento", 2, "BEFORE DELETE ON PropiedadesEtiquetas WHEN OLD.Item = 'Nota'"},
        {"abrir con cambios, commit", 3, nullptr},
        {"salir con cambios, elemento", 4, "BEFORE UPDATE ON PropiedadesEtiquetas WHEN NEW.Item = 'Dato'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // RAISE(ABORT) undoes only the statement that fired it. Rows written earlier in the same
        // operation go back only if the whole transaction is rolled back. In a create the notes
        // come last, so 20 element rows are already in when it fires.
        if (c.disparador)
            sql(QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                    .arg(QString::fromLatin1(c.disparador)));
        Etiqueta& w = abre();
        // Changes every data element, so a save that stopped halfway would leave visible
        // differences in the stored rows.
        for (int i = 0; i < 10; ++i) w.ColorDato[i] = 3;
        deja(w.MargenIzquierdo, "1");
        const QStringList antes = todo();
        // The recorder keeps the boxes of earlier cases, so a new box shows as growth over this
        // count.
        const int cajas = script_.boxes().size();
        // Delete, open and close ask first; the commit to fail is the one after the answer.
        const bool pregunta = c.operacion >= 2;
        // Answers are used in order: Yes for the question, where there is one, then Ok for the
        // error box.
        if (pregunta) script_.answer(Answer::Yes);
        script_.answer(Answer::Ok);
        if (!c.disparador) {
            if (pregunta)
                script_.onBox([](const bv::ui::RecordedBox& b) {
                    // The error box also passes through here. Arming on it would leave a failure
                    // waiting for the next commit, which is the save that has to succeed at the
                    // end of the case.
                    if (b.title != "ERROR") bv::db::testing::failNextCommit();
                });
            else
                bv::db::testing::failNextCommit();
        }
        // The order must match the numbers in the operacion column, which index this array.
        const std::function<void()> operaciones[] = {[&] { creaComo(w, "Nueva"); },
                                                     [&] { w.Guardar->click(); }, [&] { w.Borrar->click(); },
                                                     [&] { w.Abrir->click(); }, [&] { w.Cerrar->click(); }};
        operaciones[c.operacion]();
        // Removes the hook, so that a box in a later case does not arm another failure.
        script_.onBox({});
        EXPECT_EQ(todo(), antes);
        // Fatal on purpose: last() on an empty list is not allowed, and with no new box the next
        // checks would read an old one.
        ASSERT_GT(script_.boxes().size(), cajas);
        EXPECT_EQ(script_.boxes().last().text,
                  QString::fromUtf8(kMensajes[c.operacion >= 3 ? 1 : c.operacion]));
        EXPECT_EQ(script_.boxes().last().title, "ERROR");
        // The window keeps what it showed and answers the next command.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.NombreEtiqueta->text(), kPrimero);
        EXPECT_EQ(w.MargenIzquierdo->text(), "1");
        EXPECT_TRUE(w.EtiquetaModificada);
        EXPECT_EQ(w.modo(), c.operacion == 0 ? Modo::GuardarComo : Modo::Edicion);
        // A failed create leaves the save-as panel open; the edit controls checked next are
        // expected back only once it is cancelled.
        if (c.operacion == 0) w.CancelarGuardarComo->click();
        EXPECT_TRUE(w.Guardar->isEnabled());
        EXPECT_TRUE(w.PanelDimensiones->isEnabled());
        // Must go before the save below, which it would abort, and before the next case creates a
        // trigger with the same name.
        if (c.disparador) sql("DROP TRIGGER falla");
        // The same window must now save without trouble, which shows that the failure left no
        // transaction open and no pending change lost.
        w.Guardar->click();
        EXPECT_FALSE(w.EtiquetaModificada);
        EXPECT_EQ(filas("SELECT MargenIzquierdo FROM EtiquetasUsuario WHERE Etiqueta = ?", {kPrimero}),
                  QStringList{"1"});
        // Puts the margin back, so that typing "1" in the next case is a real change and marks the
        // design as modified.
        sql("UPDATE EtiquetasUsuario SET MargenIzquierdo = '0' WHERE Etiqueta = ?", {kPrimero});
        w_.reset();
    }
    EXPECT_EQ(script_.unexpected(), 0) << script_.texts().join(u'|').toStdString();
}

}  // namespace
