// The QSL label designer through its widgets, on a real logbook made from the
// shipped template with the label tables of a first start, with scripted
// message boxes and a font provider of the test's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "Apoyo.h"
#include "labels/Etiqueta.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/Rotulos.h"

namespace {

using bv::db::Database;
using bv::labels::Etiqueta;
using bv::ui::Answer;
using bv::ui::BoxScript;
using Modo = Etiqueta::Modo;

using EtiquetaTest = bv::test::disenadores::DisenadorTest;

// Which controls are usable and shown, as one text per mode.
QString Estado(Etiqueta& w) {
    // The result is fourteen letters, a space and eight digits, in the order of the two lists
    // below. U is shown and usable, i is shown but disabled, and - is hidden. Qt reports a widget
    // as hidden or disabled when its parent is, so the window must be on screen for the letters to
    // mean anything.
    QStringList r;
    auto e = [](QWidget* c) { return QString(c->isVisible() ? (c->isEnabled() ? "U" : "i") : "-"); };
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.Picture1, w.PanelFunciones, w.PanelTitulos, w.PanelDatos, w.PanelNotas, w.PanelDimensiones,
             w.PanelAbrir, w.PanelGuardarComo, w.PanelFuentes, w.PanelAyuda, w.Picture2, w.HScroll1,
             w.VScroll1, w.PanelFunciones2})
        r << e(c);
    QString comandos;
    // Buttons are read by isEnabled alone, so a hidden button may still give 1. "11111100" means
    // that the first six can be used and that Borrar and Guardar cannot.
    for (QPushButton* b :
         {w.Ayuda, w.Abrir, w.GuardarComo, w.Cerrar, w.EditarFuente, w.Insertar, w.Borrar, w.Guardar})
        comandos += b->isEnabled() ? u'1' : u'0';
    return r.join(QString()) + u' ' + comandos;
}

// The cases share one window, and each must return to the exact text taken in Modo::Edicion. A
// panel left open or a button left off by one case therefore fails that case and is not passed on
// unseen to the next.
TEST_F(EtiquetaTest, LosCincoModosYLosOchoComandos) {
    Etiqueta& w = abre();
    EXPECT_EQ(w.windowTitle(), "Etiquetas QSL");
    EXPECT_FALSE(w.EtiquetaModificada);
    const QString edicion = Estado(w);
    EXPECT_EQ(edicion, "UUUUUU----UUUU 11111100");  // no design name: Borrar and Guardar off
    // The list is joined into one text so that a failure prints its entries and not just a count.
    EXPECT_EQ(bv::test::RotulosCortados(&w).join(QLatin1Char('\n')).toStdString(), "");

    struct Caso {
        const char* nombre;
        std::function<void()> entra;
        const char* estado;
        Modo modo;
        std::function<void()> sale;
    };
    const Caso casos[] = {
        {"abrir", [&] { w.Abrir->click(); }, "iiii--U---UUUU 00000000", Modo::Abrir,
         [&] { w.CancelarEtiqueta->click(); }},
        {"guardar como", [&] { w.GuardarComo->click(); }, "iiiii--U--UUUU 00000000", Modo::GuardarComo,
         [&] { w.CancelarGuardarComo->click(); }},
        {"ayuda", [&] { w.Ayuda->click(); }, "---------U---- 00000000", Modo::Ayuda,
         [&] { w.AceptarAyuda->click(); }},
        {"fuentes",
         [&] {
             // The font panel needs a selected element, so title 0 is selected and the caption of
             // Insertar is set by hand before the click.
             w.TituloSeleccionado = 0;
             w.Insertar->setText("&Eliminar");
             w.EditarFuente->click();
         },
         "Uii-----U-UUUU 00000000", Modo::Fuentes, [&] { w.AceptarFuente->click(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.entra();
        // The mode and the widgets are checked separately, because modo() could be right while a
        // panel was left in the wrong state.
        EXPECT_EQ(w.modo(), c.modo);
        EXPECT_EQ(Estado(w), c.estado);
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(&w), "");
        c.sale();
        EXPECT_EQ(w.modo(), Modo::Edicion);
        EXPECT_EQ(Estado(w), edicion);
    }
    EXPECT_EQ(w.PanelAyuda->pos(), QPoint(0, 0));
    EXPECT_EQ(script_.unexpected(), 0);
}

TEST_F(EtiquetaTest, AbrirYCerrarConCambiosPreguntan) {
    Etiqueta& w = abre();
    // Unchanged: the stored designs at once, the first one chosen.
    w.Abrir->click();
    ASSERT_EQ(w.ListaEtiquetas->count(), 3);
    EXPECT_EQ(w.ListaEtiquetas->item(0)->text(), "Ejemplo etiqueta 70 x 25 (33 etiquetas)");
    EXPECT_EQ(w.ListaEtiquetas->currentRow(), 0);
    EXPECT_TRUE(w.AceptarEtiqueta->isEnabled());
    w.CancelarEtiqueta->click();
    EXPECT_TRUE(script_.boxes().isEmpty());

    // Setting the flag directly stands in for an edit, so the question can be tested without
    // touching any field. Each answer is queued before the click, because the box is answered
    // while the click is still running.
    w.EtiquetaModificada = true;
    script_.answer(Answer::Cancel);
    w.Abrir->click();
    EXPECT_EQ(w.modo(), Modo::Edicion);
    ASSERT_EQ(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes().last().text,
              QString::fromUtf8(" ¡Atención¡ La etiqueta actual ha sido modificada ¿ Grabar los cambios ?"));
    EXPECT_EQ(script_.boxes().last().title, QString::fromUtf8("Información"));
    EXPECT_EQ(script_.boxes().last().buttons, bv::ui::Buttons::YesNoCancel);

    script_.answer(Answer::No);
    w.Abrir->click();
    EXPECT_EQ(w.modo(), Modo::Abrir);
    w.CancelarEtiqueta->click();
    // No opens the list without saving, and cancelling the list loads nothing, so the design still
    // counts as modified. The steps below rely on this and do not set the flag again.
    EXPECT_TRUE(w.EtiquetaModificada);

    // Yes without a name: the save-as panel, no list.
    w.ListaEtiquetas->clear();
    script_.answer(Answer::Yes);
    w.Abrir->click();
    EXPECT_EQ(w.modo(), Modo::GuardarComo);
    // The list held three designs before it was cleared, so a count of 0 proves that Abrir did not
    // go on to fill it behind the save-as panel.
    EXPECT_EQ(w.ListaEtiquetas->count(), 0);
    w.CancelarGuardarComo->click();

    // Salir asks again; Yes without a name stays open in the save-as panel.
    script_.answer(Answer::Yes);
    w.Cerrar->click();
    // This wording lacks the word "actual" that the question from Abrir has. They are two separate
    // texts and both are compared exactly.
    EXPECT_EQ(script_.boxes().last().text,
              QString::fromUtf8(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.modo(), Modo::GuardarComo);
    w.CancelarGuardarComo->click();
    // The frame's close asks the same; No closes.
    script_.answer(Answer::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    // The five boxes are Cancel, No and Yes from Abrir, Yes from Cerrar and No from the window's
    // own close.
    EXPECT_EQ(script_.boxes().size(), 5);
    EXPECT_EQ(script_.unexpected(), 0);
}

TEST_F(EtiquetaTest, ElNombreNuevoSeComparaComoTexto) {
    {
        // The row goes in before the designer opens the logbook, and the inner scope ends this
        // connection first. The apostrophe in the name gives the duplicate check below something
        // that would break a query built by joining texts.
        auto base = Database::open(libro_);
        base->execute("INSERT INTO EtiquetasUsuario (Etiqueta) VALUES (?)", {QStringLiteral("L'Hospitalet")});
    }
    Etiqueta& w = abre();
    w.GuardarComo->click();
    QTest::keyClick(w.AceptarGuardarComo, Qt::Key_Space);
    EXPECT_TRUE(script_.boxes().isEmpty());  // empty: refused without a message
    EXPECT_EQ(w.modo(), Modo::GuardarComo);
    // After the refusal the focus is back in the name field, so the user can type at once.
    EXPECT_TRUE(w.NombreGuardarComo->hasFocus());

    // Both names differ from stored ones in letter case alone: the first from a shipped design,
    // the second from the row inserted above. A match that respected case would accept them.
    for (const char* usado : {"ejemplo ETIQUETA 70 x 25 (33 etiquetas)", "l'hospitalet"}) {
        script_.answer(Answer::Ok);
        w.NombreGuardarComo->setText(QString::fromUtf8(usado));
        w.AceptarGuardarComo->click();
        EXPECT_EQ(script_.boxes().last().text, "ya hay una etiqueta con el mismo nombre. Elija otro nombre")
            << usado;
        EXPECT_EQ(script_.boxes().last().title, "Error en nombre de etiqueta");
        EXPECT_EQ(w.modo(), Modo::GuardarComo);
        EXPECT_EQ(w.NombreGuardarComo->text(), QString::fromUtf8(usado));
    }
    const int antes = script_.boxes().size();
    // Joined into a query, this text would alter its condition. It must be taken as a plain name
    // that matches no stored design, so no box appears and the name is shown unchanged.
    w.NombreGuardarComo->setText("D'Artagnan' OR '1'='1");
    w.AceptarGuardarComo->click();
    EXPECT_EQ(script_.boxes().size(), antes);
    EXPECT_EQ(w.modo(), Modo::Edicion);
    EXPECT_EQ(w.NombreEtiqueta->text(), "D'Artagnan' OR '1'='1");
    EXPECT_TRUE(w.Borrar->isEnabled());
    EXPECT_TRUE(w.Guardar->isEnabled());
    EXPECT_EQ(w.NombreGuardarComo->maxLength(), 48);
    EXPECT_EQ(script_.unexpected(), 0);
}

// Lengths typed in the fields become twips at 56.7 per unit: a label height of 25.4 gives 1440.18,
// a top margin of 8.8 gives 498.96, and a sheet width of 210 gives 11907, which is also the range
// of the horizontal scroll bar.
TEST_F(EtiquetaTest, LasDimensionesCuentanEtiquetasYDimensionanLaHoja) {
    Etiqueta& w = abre();
    EXPECT_EQ(w.Filas->text(), "11 Filas x 3 Etiquetas");
    EXPECT_FALSE(w.EstaSeguro->isVisible());
    EXPECT_NEAR(w.AltoEtiquetaTwips(), 1440.18, 0.01);
    EXPECT_NEAR(w.TopEtiquetaTwips(), 498.96, 0.01);
    EXPECT_EQ(w.HScroll1->maximum(), 11907);
    EXPECT_EQ(w.VScroll1->value(), 0);

    struct Caso {
        QLineEdit* campo;
        const char* texto;
        int filas, columnas;
        bool aviso;
        const char* queda;
    };
    // The rows run in order on one window, so the 70 and 25.4 rows restore the label for those
    // after them. Columns are rounded with ties going to the even number: 210 / 84 = 2.5 gives 2,
    // and 210 / 60 = 3.5 gives 4. A width of 0 counts as 0.01, hence 21000. The warning is absent
    // at 4 columns and at 99 rows, and present at 6 columns and at 103 rows.
    const Caso casos[] = {
        {w.AnchoEtiqueta, "84", 11, 2, false, "84"},    {w.AnchoEtiqueta, "60", 11, 4, false, "60"},
        {w.AnchoEtiqueta, "0", 11, 21000, true, "0"},   {w.AnchoEtiqueta, "35", 11, 6, true, "35"},
        {w.AnchoEtiqueta, "70", 11, 3, false, "70"},    {w.AltoEtiqueta, "2.9", 99, 3, false, "2.9"},
        {w.AltoEtiqueta, "2,8", 103, 3, true, "2.8"},   {w.AltoEtiqueta, "25.4", 11, 3, false, "25.4"},
        {w.MargenInferior, "", 11, 3, false, "0"},      {w.MargenInferior, "   ", 11, 3, false, "0"},
        {w.MargenSuperior, "8,8", 11, 3, false, "8.8"}, {w.AnchoHoja, "0210", 11, 3, false, "210"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.campo->objectName(), c.texto).toStdString());
        // The flag is cleared for each row, otherwise the first change would satisfy the check at
        // the end of the loop for all the others.
        w.EtiquetaModificada = false;
        deja(c.campo, QString::fromUtf8(c.texto));
        EXPECT_EQ(w.FilasEtiquetas, c.filas);
        EXPECT_EQ(w.ColumnasEtiquetas, c.columnas);
        EXPECT_EQ(w.Filas->text(), QStringLiteral("%1 Filas x %2 Etiquetas").arg(c.filas).arg(c.columnas));
        EXPECT_EQ(w.EstaSeguro->isVisible(), c.aviso);
        // Leaving a field rewrites its text as a plain number: blank becomes 0, a decimal comma
        // becomes the point of the current locale, and leading zeros go.
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.queda));
        EXPECT_TRUE(w.EtiquetaModificada);
    }
    // Leaving a field unchanged also marks the design.
    w.EtiquetaModificada = false;
    deja(w.AltoHoja, w.AltoHoja->text());
    EXPECT_TRUE(w.EtiquetaModificada);
    EXPECT_TRUE(script_.boxes().isEmpty());
}

TEST_F(EtiquetaTest, LosValoresVuelvenConLaComaOElPuntoDelSistema) {
    for (const auto& [local, esperado] :
         {std::pair{QLocale(QLocale::Spanish, QLocale::Spain), "8,8"}, std::pair{QLocale::c(), "8.8"}}) {
        // The locale is set before the window is made, because the first texts, such as 25,4, are
        // already written with its separator. C comes last, so it is the default again when the
        // loop ends.
        QLocale::setDefault(local);
        Etiqueta& w = abre();
        EXPECT_EQ(w.AltoEtiqueta->text(), QString::fromUtf8(local == QLocale::c() ? "25.4" : "25,4"));
        // Both separators are accepted as input under either locale; what changes is the one used
        // to write the value back.
        for (const char* tecleado : {"8.8", "8,8"}) {
            deja(w.MargenSuperior, QString::fromLatin1(tecleado));
            EXPECT_EQ(w.MargenSuperior->text(), QString::fromLatin1(esperado)) << tecleado;
        }
        // This destroys the window that w refers to, so w must not be used after it. The next pass
        // makes a new window under the other locale.
        w_.reset();
    }
}

TEST_F(EtiquetaTest, EnterPasaAlCampoSiguienteSinSeleccionarSuTexto) {
    Etiqueta& w = abre();
    const QColor cian(192, 255, 255);
    // Typing in the field that Enter reaches adds to its value.
    const auto& campos = w.CamposDimension();
    campos[0]->setFocus();
    // CamposDimension() gives the fields in the order Enter follows. The remainder makes the last
    // field lead back to the first, so the loop covers the full circle.
    for (std::size_t i = 0; i < campos.size(); ++i) {
        QLineEdit* siguiente = campos[(i + 1) % campos.size()];
        QTest::keyClick(campos[i], Qt::Key_Return);
        ASSERT_TRUE(siguiente->hasFocus()) << siguiente->objectName().toStdString();
        EXPECT_FALSE(siguiente->hasSelectedText()) << siguiente->objectName().toStdString();
        // The cyan background marks the field that has the focus, and it must go when the focus
        // moves on.
        EXPECT_EQ(siguiente->palette().color(QPalette::Base), cian);
        EXPECT_NE(campos[i]->palette().color(QPalette::Base), cian);  // left with a valid text
    }
    EXPECT_EQ(script_.unexpected(), 0);
}

TEST_F(EtiquetaTest, UnaDimensionMalaSeRechazaConSuMensaje) {
    Etiqueta& w = abre();
    // Letters: the format message, the text and the focus stay, nothing counted.
    script_.answer(Answer::Ok);
    w.EtiquetaModificada = false;
    deja(w.AnchoHoja, "abc");
    ASSERT_EQ(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes().last().text, "Error en FORMATO NUMERICO");
    EXPECT_EQ(script_.boxes().last().title, "VERIFICAR NUMERO ");
    EXPECT_EQ(script_.boxes().last().icon, bv::ui::Icon::Question);
    EXPECT_EQ(w.AnchoHoja->text(), "abc");
    EXPECT_TRUE(w.AnchoHoja->hasFocus());
    EXPECT_FALSE(w.EtiquetaModificada);
    // The focus is still in this field, so moving on with "abc" in it would raise the format
    // message again during the first case below.
    w.AnchoHoja->setText("210");

    // A null mensaje means that the value is accepted. aCero lists the fields reset to 0 after a
    // refusal, and foco is the field that then gets the focus, which for the margins is the label
    // size and not the field just edited.
    struct Caso {
        QLineEdit* campo;
        const char* texto;
        const char* mensaje;
        std::vector<QLineEdit*> aCero;
        QLineEdit* foco;
    };
    // Left margin 70 is accepted and stays for the next row, where 70 + 71 + 70 = 211 exceeds the
    // sheet width of 210. In the last row the heights add up to 8.8 + 270 + 25.4 = 304.2.
    const Caso casos[] = {
        {w.AnchoEtiqueta, "211", "Error en ANCHO de etiqueta", {w.AnchoEtiqueta}, w.AnchoEtiqueta},
        {w.AnchoEtiqueta, "-5", "Error en ANCHO de etiqueta", {w.AnchoEtiqueta}, w.AnchoEtiqueta},
        {w.AltoEtiqueta, "300", "Error en ALTO de etiqueta", {w.AltoEtiqueta}, w.AltoEtiqueta},
        {w.AltoEtiqueta, "-1", "Error en ALTO de etiqueta", {w.AltoEtiqueta}, w.AltoEtiqueta},
        {w.MargenIzquierdo, "70", nullptr, {}, nullptr},
        {w.MargenDerecho,
         "71",
         "Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja",
         {w.MargenIzquierdo, w.MargenDerecho},
         w.AnchoEtiqueta},
        {w.MargenInferior,
         "270",
         "Márgenes superior e inferior y alto de etiqueta mayor que el alto de la hoja",
         {w.MargenSuperior, w.MargenInferior},
         w.AltoEtiqueta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.campo->objectName(), c.texto).toStdString());
        // A refused label size is left at 0, which would change the sums of later rows, so a valid
        // size is put back first.
        if (w.AnchoEtiqueta->text() == "0") w.AnchoEtiqueta->setText("70");
        if (w.AltoEtiqueta->text() == "0") w.AltoEtiqueta->setText("25.4");
        const int cajas = script_.boxes().size();
        const double altoAntes = w.AltoEtiquetaTwips();
        c.campo->setFocus();  // leaving the field before is a change of its own
        w.EtiquetaModificada = false;
        if (c.mensaje) script_.answer(Answer::Ok);
        deja(c.campo, QString::fromLatin1(c.texto));
        if (!c.mensaje) {
            EXPECT_EQ(script_.boxes().size(), cajas);
            continue;
        }
        ASSERT_EQ(script_.boxes().size(), cajas + 1);
        EXPECT_EQ(script_.boxes().last().text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(script_.boxes().last().title, "Error");
        EXPECT_EQ(script_.boxes().last().icon, bv::ui::Icon::Critical);
        for (QLineEdit* cero : c.aCero) EXPECT_EQ(cero->text(), "0") << cero->objectName().toStdString();
        EXPECT_TRUE(c.foco->hasFocus());
        EXPECT_FALSE(w.EtiquetaModificada);
        // A refusal changes the text of the field but not the computed size: after "300" the field
        // shows 0 while the height is still 1440.18 twips.
        EXPECT_EQ(w.AltoEtiquetaTwips(), altoAntes);
    }
    EXPECT_EQ(script_.unexpected(), 0);
}

TEST_F(EtiquetaTest, UnMargenSuperiorGrandeCentraLaPrimeraEtiqueta) {
    Etiqueta& w = abre();
    // The order matters: 50 scrolls down to 2205, so 47 has to bring the bar back to 0 and not
    // merely leave it there. At 50 the label's top is at 50 × 56.7 = 2835 twips.
    for (const auto& [margen, valor] : {std::pair{"50", 2205}, std::pair{"47", 0}, std::pair{"8.8", 0}}) {
        // Moving the horizontal bar away first shows that a new top margin always returns the view
        // to the left edge in these cases.
        w.HScroll1->setValue(500);
        deja(w.MargenSuperior, QString::fromLatin1(margen));
        EXPECT_EQ(w.VScroll1->value(), valor) << margen;
        EXPECT_EQ(w.HScroll1->value(), 0);
        EXPECT_EQ(w.Picture2->x(), 0);
    }
    EXPECT_TRUE(script_.boxes().isEmpty());
}

TEST_F(EtiquetaTest, LasFuentesDelProveedorYSuBusqueda) {
    {
        Etiqueta& w = abre([] { return QStringList{"Zeta", "Beta", "arial", "Beta"}; });
        QStringList lista;
        for (int i = 0; i < w.ListaFuentes->count(); ++i) lista << w.ListaFuentes->item(i)->text();
        // The list is sorted without regard to letter case, since otherwise "arial" would come
        // after "Zeta". Duplicates are kept, and a search returns the first of them.
        EXPECT_EQ(lista, (QStringList{"arial", "Beta", "Beta", "Zeta"}));
        EXPECT_EQ(w.IndiceFuente("Beta"), 1);
        EXPECT_EQ(w.IndiceFuente("Zeta"), 3);
        EXPECT_EQ(w.IndiceFuente("Arial"), 0);  // no "Arial": the first font
        EXPECT_EQ(w.IndiceFuente("arial"), 0);
        // Sorting ignores letter case but searching does not, so "zeta" is not found and falls
        // back to index 0 although "Zeta" is at 3.
        EXPECT_EQ(w.IndiceFuente("zeta"), 0);
        w_.reset();
    }
    {
        Etiqueta& w = abre([] { return QStringList{"Courier", "Arial", "Times"}; });
        EXPECT_EQ(w.IndiceFuente("Nada"), 0);
        EXPECT_EQ(w.IndiceFuente("Times"), 2);
        EXPECT_EQ(w.FuenteTitulo.value(0), 0);
        EXPECT_EQ(w.IndiceFuente("arial"), 0);  // letter case counts
        w_.reset();
    }
    Etiqueta& w = abre([] { return QStringList{}; });
    // With no fonts from the provider the list still gets one entry, so index 0, the fallback of
    // the search, always has a font behind it.
    ASSERT_EQ(w.ListaFuentes->count(), 1);
    EXPECT_EQ(w.ListaFuentes->item(0)->text(), "Arial");
    EXPECT_EQ(w.ListaTamano->count(), 15);
    EXPECT_EQ(w.ListaColor->item(7)->text(), "Blanco");
}

TEST_F(EtiquetaTest, ElPanelDeFuentesCambiaElElementoElegido) {
    Etiqueta& w = abre([] { return QStringList{"Courier", "Arial"}; });
    // Without a selected element on the label the panel does not open.
    w.EditarFuente->click();
    EXPECT_EQ(w.modo(), Modo::Edicion);

    w.TituloSeleccionado = 2;
    // Only italic is set here. The text "Negrita Cursiva" below therefore also shows that titles
    // start out bold.
    w.CursivaTitulo[2] = true;
    w.TextoTitulo[2]->setText("DATE:");
    w.TextoTitulo[2]->show();
    w.Insertar->setText("&Eliminar");
    w.EtiquetaModificada = false;
    w.EditarFuente->click();
    ASSERT_EQ(w.modo(), Modo::Fuentes);
    EXPECT_EQ(w.TextoTipo->text(), "Negrita Cursiva");
    EXPECT_EQ(w.TextoTamano->text(), "8");
    EXPECT_EQ(w.TextoFuente->text(), "Arial");

    // A real click on the row is used because the panel reacts to the user's choice. Item views
    // take mouse events on their viewport, and the match is exact so that "8" cannot pick "80".
    // The assertion leaves just this lambda, not the test.
    auto elige = [](QListWidget* lista, const QString& texto) {
        const auto items = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << texto.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(items.first()).center());
    };
    elige(w.ListaTipo, "Negrita");
    EXPECT_TRUE(w.NegritaTitulo[2]);
    EXPECT_FALSE(w.CursivaTitulo[2]);
    EXPECT_TRUE(w.TextoTitulo[2]->font().bold());
    EXPECT_FALSE(w.TextoTitulo[2]->font().italic());
    EXPECT_TRUE(w.AceptarFuente->hasFocus());
    for (const auto& [puntos, posicion] : {std::pair{"8", 4}, std::pair{"80", 14}, std::pair{"4", 0}}) {
        elige(w.ListaTamano, QString::fromLatin1(puntos));
        // The element stores the position in the size list, not the points: 4 points is position
        // 0, 8 is position 4 and 80 is position 14, the last of fifteen.
        EXPECT_EQ(w.TamanoTitulo[2], posicion) << puntos;
        EXPECT_EQ(w.TextoTitulo[2]->font().pointSize(), QString::fromLatin1(puntos).toInt());
    }
    elige(w.ListaColor, "Rojo Claro");
    EXPECT_EQ(w.ColorTitulo[2], 12);
    EXPECT_EQ(w.TextoTitulo[2]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    elige(w.ListaFuentes, "Courier");
    EXPECT_EQ(w.FuenteTitulo[2], 1);
    EXPECT_EQ(w.TextoTitulo[2]->font().family(), "Courier");
    // The other elements keep their style.
    EXPECT_EQ(w.TamanoTitulo[1], 4);
    EXPECT_EQ(w.TamanoDato[2], 4);
    // Choices show on the label at once, but the design is not marked as modified until
    // AceptarFuente is pressed.
    EXPECT_FALSE(w.EtiquetaModificada);
    w.AceptarFuente->click();
    EXPECT_TRUE(w.EtiquetaModificada);
    EXPECT_EQ(w.modo(), Modo::Edicion);
}

TEST_F(EtiquetaTest, BorrarDejaLosValoresPorDefectoYUnaHojaQueLesCorresponde) {
    Etiqueta& w = abre();
    // Sheet and label both get 148, unlike the defaults of 210 and 70, so the checks after
    // deletion cannot pass on values that were never changed.
    deja(w.AnchoHoja, "148");
    deja(w.AnchoEtiqueta, "148");
    // Borrar is off while the design has no name, so the design is saved under one first.
    w.GuardarComo->click();
    w.NombreGuardarComo->setText("Tarjeta");
    w.AceptarGuardarComo->click();
    ASSERT_TRUE(w.Borrar->isEnabled());
    script_.answer(Answer::No);
    w.Borrar->click();
    EXPECT_EQ(w.NombreEtiqueta->text(), "Tarjeta");
    EXPECT_EQ(w.AnchoHoja->text(), "148");
    script_.answer(Answer::Yes);
    w.Borrar->click();
    EXPECT_EQ(script_.boxes().last().text, QString::fromUtf8("¿ De verdad quiere BORRAR esta ETIQUETA"));
    EXPECT_EQ(script_.boxes().last().title, QString::fromUtf8("¡ ATENCION !"));
    EXPECT_EQ(w.AnchoHoja->text(), "210");
    EXPECT_EQ(w.AnchoEtiqueta->text(), "70");
    EXPECT_EQ(w.Filas->text(), "11 Filas x 3 Etiquetas");
    // The computed sheet must follow the restored text: 210 × 56.7 = 11907 twips. Resetting the
    // fields alone would leave the drawing at the width for 148.
    EXPECT_NEAR(w.AnchoHojaTwips(), 210 * 56.7, 0.01);
    // After deletion the window is back to an unnamed, unmodified design, so leaving it raises no
    // question and Borrar is off again.
    EXPECT_FALSE(w.EtiquetaModificada);
    EXPECT_TRUE(w.NombreEtiqueta->text().isEmpty());
    EXPECT_FALSE(w.Borrar->isEnabled());
    EXPECT_EQ(script_.unexpected(), 0);
}

}  // namespace
