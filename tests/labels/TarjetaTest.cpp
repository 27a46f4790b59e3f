// The card for several QSOs through the designer's widgets: its station
// items, the five QSO lines inserted, removed and lined up as one, its
// dimension fields and its stored designs, on the seeded logbook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "Apoyo.h"
#include "labels/Etiqueta.h"
#include "platform/db/Database.h"
#include "schema/PasosEtiquetas.h"
#include "support/Rotulos.h"

namespace {

using bv::db::Database;
using bv::labels::Etiqueta;
using bv::ui::Answer;

// Drives the designer window for the several-QSO card with clicks and typed values, and checks its
// widgets and the rows it stores. A test sets the active design in the logbook before it opens the
// window, since the window starts on that design. The labels share one numbering: 0 to 4 for the
// station, 5 to 29 in fives for the QSO lines and 30 to 34 for their references, so a line is six
// labels that are not all consecutive. Message boxes are answered from a script, which needs its
// answer before the click that opens the box.
const QString kEjemplo = QStringLiteral("Ejemplo Impresion QSL hasta 5 QSO");

// Mouse positions here are in pixels while label positions are read and set in twips, at 15 twips
// to the pixel. Mixing the two units is the easy mistake when adding a case.
class TarjetaTest : public bv::test::disenadores::DisenadorTest {
protected:
    // The family is chosen in the constructor because GoogleTest builds the fixture before it
    // calls SetUp, so the base's SetUp already finds it set.
    TarjetaTest() { familia_ = &bv::labels::FamiliaQslVariosQso(); }
    // A skip raised in the base's SetUp only leaves that function, and control comes back here.
    // The check keeps the reference step from running on a logbook the base gave up preparing.
    void SetUp() override {
        DisenadorTest::SetUp();
        if (!IsSkipped()) bv::schema::AnadeItemsReferenciaQslVariosQso(libro_);
    }

    // The update has no WHERE, so it sets every row of the control table. Call it before abre();
    // the tests rely on the window reading the active design as it opens.
    void activa(const QString& nombre) {
        Database::open(libro_)->execute(QStringLiteral("UPDATE ControlQSLVariosQSO SET EtiquetaActiva = ?"),
                                        {nombre});
    }
    // The table name is pasted into the SQL because an identifier can't be a bound parameter, so
    // pass only literals. The design name is bound and may hold any character.
    qint64 cuenta(const QString& tabla, const QString& nombre) {
        return Database::open(libro_)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Etiqueta = ?").arg(tabla), {nombre})
            .toLongLong();
    }
    // Sends the click straight to the widget, whatever lies over it. A test that needs Qt to find
    // the widget under the pointer must click through ventana() instead.
    static void pulsa(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
    // A widget has a window handle only once its native window exists, so this is valid after
    // abre() and not before.
    QWindow* ventana() { return w_->windowHandle(); }
    static QPoint en(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
    // The press, move and release all go through the window in window coordinates. Qt keeps
    // sending the move and release to the label that took the press, even when the pointer is over
    // `sobre`, as in a real drag. `a` is relative to `sobre`, and the label is held 3 pixels
    // inside its corner.
    void arrastra(QLabel* e, QWidget* sobre, QPoint a) {
        QTest::mousePress(ventana(), Qt::LeftButton, {}, en(e, {3, 3}));
        QTest::mouseMove(ventana(), en(sobre, a));
        QTest::mouseRelease(ventana(), Qt::LeftButton, {}, en(sobre, a));
    }
    // Left of a label plus its width, in twips.
    static double derecha(const QLabel* l) { return Etiqueta::LeftTwips(l) + l->width() * 15.0; }
};

// Row r of the data list, from 5 on, stands for labels 5(r-4) to 5(r-4)+4 and reference r+25. Row
// 7 thus gives 15 to 19 and 32, which is the set followed through insertion, removal and a second
// insertion.
TEST_F(TarjetaTest, UnaLineaDeQsoSeInsertaYSeEliminaEntera) {
    activa(QString());
    Etiqueta& w = abre();
    EXPECT_EQ(w.windowTitle(), "QSL para varios QSO");
    EXPECT_EQ(bv::test::RotulosCortados(&w).join(QLatin1Char('\n')).toStdString(), "");
    // The defaults: the station titles, every data label hidden at 0, 0.
    QStringList titulos;
    for (int i = 0; i < 5; ++i) titulos << w.TituloEtiqueta[i]->text();
    EXPECT_EQ(titulos,
              (QStringList{QString::fromUtf8("Estación"), "To Radio:", "Via:", "Concurso:", "Control:"}));
    // Fatal on purpose: the loop below indexes 35 entries and would run past the end of a shorter
    // list.
    ASSERT_EQ(w.TextoDatos.size(), 35);
    for (int k = 0; k < 35; ++k) {
        EXPECT_FALSE(w.TextoDatos[k]->isVisibleTo(w.Picture1)) << k;
        EXPECT_EQ(Etiqueta::LeftTwips(w.TextoDatos[k]) + Etiqueta::TopTwips(w.TextoDatos[k]), 0) << k;
    }

    pulsa(w.Datos[7]);
    EXPECT_EQ(w.Insertar->text(), "&Insertar");
    // Picking a row selects the first label of its line before anything is inserted, and the
    // reference is kept in a separate field because its number doesn't follow on from the line's
    // five.
    EXPECT_EQ(w.DatoSeleccionado, 15);
    EXPECT_EQ(w.ReferenciaSeleccionada, 32);
    EXPECT_EQ(w.FuentePara->text(),
              "Fuente para Dato de QSO 3 : Fecha, Hora, RTS, Banda, Modo + Referencia enviada + DME");
    w.Insertar->click();
    const int linea[] = {15, 16, 17, 18, 19, 32};
    const char* muestras[] = {"DD-MM-AAAA", "HH:MM",     "RS(T)",
                              "BANDA",      "MODO-QSO ", "REFERENCIA + DME: XXXXX"};
    for (int n = 0; n < 6; ++n) {
        QLabel* l = w.TextoDatos[linea[n]];
        EXPECT_TRUE(l->isVisible()) << linea[n];
        EXPECT_EQ(l->text(), muestras[n]);
        EXPECT_EQ(Etiqueta::TopTwips(l), 0);
        // The six labels form a chain: the first at 0, each next one 200 twips after the right
        // edge of the one before. As 200 twips are 13 1/3 pixels, a gap of 13 whole pixels is 195
        // twips, so the tolerance is one pixel.
        const double esperado = n == 0 ? 0 : derecha(w.TextoDatos[linea[n - 1]]) + 200;
        EXPECT_NEAR(Etiqueta::LeftTwips(l), esperado, 15) << linea[n];
    }
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
    // Other lines stay hidden.
    EXPECT_FALSE(w.TextoDatos[20]->isVisible());
    EXPECT_FALSE(w.TextoDatos[31]->isVisible());

    // A click on the reference label picks the line's row; the removal hides all six.
    QTest::mouseClick(ventana(), Qt::LeftButton, {}, en(w.TextoDatos[32], {3, 3}));
    EXPECT_EQ(w.DatoSeleccionado, 32);
    // The selected row is told by its background, so it is compared with the unselected row beside
    // it instead of with a fixed colour.
    EXPECT_NE(w.Datos[7]->palette().color(QPalette::Window), w.Datos[6]->palette().color(QPalette::Window));
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
    w.Insertar->click();
    for (int k : linea) {
        // isVisibleTo asks whether the label would show if the card did, so a hidden parent can't
        // make this pass.
        EXPECT_FALSE(w.TextoDatos[k]->isVisibleTo(w.Picture1)) << k;
        EXPECT_EQ(Etiqueta::LeftTwips(w.TextoDatos[k]) + Etiqueta::TopTwips(w.TextoDatos[k]), 0) << k;
    }
    // Removal moves the selection from the reference back to the line's first label, which lets
    // the next click insert the same line without picking the row again.
    EXPECT_EQ(w.DatoSeleccionado, 15);
    EXPECT_EQ(w.ReferenciaSeleccionada, 32);
    EXPECT_EQ(w.Insertar->text(), "&Insertar");
    w.Insertar->click();
    for (int k : linea) EXPECT_TRUE(w.TextoDatos[k]->isVisible()) << k;
}

// Separates what a label shows from what is stored for it. On insertion the six labels are drawn
// in the first one's style, while the stored values of the others must survive.
TEST_F(TarjetaTest, LaLineaTomaElEstiloDeSuPrimeraEtiquetaYLasDemasGuardanElSuyo) {
    activa(QString());
    Etiqueta& w = abre();
    pulsa(w.Datos[5]);
    w.Insertar->click();
    // Written straight into the stored sizes to mark label 6 with a value of its own, which the
    // last check looks for after the line has been reinserted.
    w.TamanoDato[6] = 7;
    // The date label picked on the card and made bold through the font panel.
    QTest::mouseClick(ventana(), Qt::LeftButton, {}, en(w.TextoDatos[5], {3, 3}));
    ASSERT_EQ(w.DatoSeleccionado, 5);
    w.EditarFuente->click();
    const auto negrita = w.ListaTipo->findItems("Negrita", Qt::MatchExactly);
    ASSERT_FALSE(negrita.isEmpty());
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(w.ListaTipo->viewport(), Qt::LeftButton, {},
                      w.ListaTipo->visualItemRect(negrita.first()).center());
    w.AceptarFuente->click();
    EXPECT_TRUE(w.TextoDatos[5]->font().bold());
    EXPECT_FALSE(w.TextoDatos[6]->font().bold());

    // The line is on the card, so this click removes it; the click after the caption check inserts
    // it again, and that is when the bold of label 5 spreads.
    w.Insertar->click();
    EXPECT_EQ(w.Insertar->text(), "&Insertar");
    w.Insertar->click();
    for (int k : {5, 6, 7, 8, 9, 30}) EXPECT_TRUE(w.TextoDatos[k]->font().bold()) << k;
    EXPECT_FALSE(w.NegritaDato[6]);
    EXPECT_EQ(w.TamanoDato[6], 7);
}

TEST_F(TarjetaTest, LaAyudaYLasFuentesOcultanLasLineasDeQsoYLasDevuelven) {
    activa(QString());
    Etiqueta& w = abre();
    w.Ayuda->click();
    EXPECT_FALSE(w.PanelQSO->isVisible());
    // Looked up by object name, and checked fatally because the pointer is used on the next line.
    auto* regla = w.PanelAyuda->findChild<QLabel*>("Label19");
    ASSERT_NE(regla, nullptr);
    EXPECT_TRUE(regla->text().startsWith(QString::fromUtf8(".- Al insertar un QSO en la QSL virtual")));
    // The whole rule is on the panel, not cut to two lines.
    EXPECT_GE(regla->height(), regla->heightForWidth(regla->width()));
    // Gathers the text of every label on the panel, so the check holds whichever label carries the
    // rule.
    QStringList textos;
    for (QLabel* l : w.PanelAyuda->findChildren<QLabel*>()) textos << l->text();
    EXPECT_TRUE(textos.contains(QString::fromUtf8(
        ".- Para configurar una NUEVA QSL, se modificará una de las existentes y se pulsará GUARDAR COMO... "
        "dándole el nombre que queramos. La QSL original no cambiará y se creará una nueva etiqueta con el "
        "nombre que hayamos elegido.")));
    w.AceptarAyuda->click();
    EXPECT_TRUE(w.PanelQSO->isVisible());

    pulsa(w.Datos[5]);
    w.Insertar->click();
    w.EditarFuente->click();
    EXPECT_FALSE(w.PanelQSO->isVisible());
    w.AceptarFuente->click();
    EXPECT_TRUE(w.PanelQSO->isVisible());
    w.Abrir->click();
    EXPECT_TRUE(w.PanelQSO->isVisible());
    // Opening the list of designs differs from the help and font panels: the QSO panel stays in
    // view but is disabled.
    EXPECT_FALSE(w.PanelQSO->isEnabled());
}

// Starts from a valid selection, row 1, so that each refused click can be shown to leave the
// selected data, the selected title and the button caption as they were.
TEST_F(TarjetaTest, LasFilasTresYCuatroNoEstanDisponibles) {
    activa(QString());
    Etiqueta& w = abre();
    pulsa(w.Datos[1]);
    const QString insertar = w.Insertar->text();
    // The data rows 3 and 4 and the text boxes of titles 3 and 4 select nothing.
    for (QWidget* c : {static_cast<QWidget*>(w.Datos[3]), static_cast<QWidget*>(w.Datos[4]),
                       static_cast<QWidget*>(w.TituloEtiqueta[3]), static_cast<QWidget*>(w.TituloEtiqueta[4])}) {
        SCOPED_TRACE(c->objectName().toStdString());
        // One answer is queued per click. Four boxes in total at the end show that each refused
        // click opened exactly one and the caption click none.
        script_.answer(Answer::Ok);
        pulsa(c);
        EXPECT_EQ(w.DatoSeleccionado, 1);
        EXPECT_EQ(w.TituloSeleccionado, -1);
        EXPECT_EQ(w.Insertar->text(), insertar);
        ASSERT_FALSE(script_.boxes().isEmpty());
        EXPECT_EQ(script_.boxes().last().text, QString::fromUtf8("No Disponible en este tipo de diseño"));
        EXPECT_EQ(script_.boxes().last().icon, bv::ui::Icon::None);
        EXPECT_EQ(script_.boxes().last().title, QCoreApplication::applicationName());
        EXPECT_EQ(script_.boxes().last().buttons, bv::ui::Buttons::Ok);
    }
    // Their row captions select them like any other title.
    pulsa(w.Titulo[4]);
    EXPECT_EQ(w.TituloSeleccionado, 4);
    EXPECT_EQ(script_.boxes().size(), 4);
    EXPECT_EQ(script_.unexpected(), 0);
}

// Row 6 is the line of labels 10 to 14 and 31. Dragging one of them must give the rest its Top but
// leave their Left alone.
TEST_F(TarjetaTest, ArrastrarUnaEtiquetaDeLineaAlineaLasDemas) {
    activa(QString());
    Etiqueta& w = abre();
    pulsa(w.Datos[6]);
    w.Insertar->click();
    QList<double> lefts;
    for (int k : {10, 11, 13, 14, 31}) lefts << Etiqueta::LeftTwips(w.TextoDatos[k]);
    QLabel* l12 = w.TextoDatos[12];
    // The difference of the two mapped points is the grip's place on the card, so the label moves
    // by 10 pixels across and 60 down. From Top 0 that gives 60 x 15 = 900 twips.
    arrastra(l12, w.Picture1, en(l12, {3, 3}) - en(w.Picture1, {0, 0}) + QPoint(10, 60));
    const double top = Etiqueta::TopTwips(l12);
    EXPECT_NEAR(top, 60 * 15.0, 20);
    int n = 0;
    for (int k : {10, 11, 13, 14, 31}) {
        EXPECT_EQ(Etiqueta::TopTwips(w.TextoDatos[k]), top) << k;
        EXPECT_EQ(Etiqueta::LeftTwips(w.TextoDatos[k]), lefts[n++]) << k;
    }
    // Refused at the card's bottom edge: label 12 stays, the others still take its Top.
    deja(w.AltoHoja, "20");
    ASSERT_EQ(w.AltoEtiqueta->text(), "20");
    // Label 10 is first put out of line, at 300. Without this the check after the refused drag
    // would pass even if nothing had been realigned.
    w.PonPosicion(w.TextoDatos[10], Etiqueta::LeftTwips(w.TextoDatos[10]), 300);
    const QPointF antes(Etiqueta::LeftTwips(l12), top);
    arrastra(l12, w.Picture1, QPoint(20, w.Picture1->height() - 2));
    EXPECT_EQ(QPointF(Etiqueta::LeftTwips(l12), Etiqueta::TopTwips(l12)), antes);
    EXPECT_EQ(Etiqueta::TopTwips(w.TextoDatos[10]), top);
    // Dropped on another label it moves alone.
    arrastra(w.TextoDatos[13], w.TextoDatos[10], {2, 2});
    EXPECT_EQ(Etiqueta::TopTwips(w.TextoDatos[14]), top);
}

TEST_F(TarjetaTest, ElDisenoDeEjemploSeAbreConSusReferenciasYSeGuarda) {
    activa(kEjemplo);
    Etiqueta& w = abre();
    EXPECT_EQ(w.NombreEtiqueta->text(), kEjemplo);
    int referencias = 0;
    // Labels 30 to 34 are the references, one for each of the five QSO lines.
    for (int k = 30; k < 35; ++k)
        if (w.TextoDatos[k]->text() == "REFERENCIA + DME: XXXXX") ++referencias;
    EXPECT_EQ(referencias, 5);
    for (int i : {3, 4}) {
        EXPECT_FALSE(w.TextoDatos[i]->isVisibleTo(w.Picture1));
        EXPECT_EQ(w.TextoDatos[i]->text(), "");
        EXPECT_FALSE(w.TextoTitulo[i]->isVisibleTo(w.Picture1));
    }
    // The card sides are the label's; the count stays 1 by 1 and hidden.
    deja(w.AnchoHoja, "150");
    EXPECT_TRUE(w.AltoHoja->hasFocus());
    EXPECT_FALSE(w.AltoHoja->hasSelectedText());
    // The sheet width typed is copied to the label width, because one card fills its sheet.
    EXPECT_EQ(w.AnchoEtiqueta->text(), "150");
    EXPECT_EQ(w.FilasEtiquetas, 1);
    EXPECT_EQ(w.ColumnasEtiquetas, 1);
    EXPECT_FALSE(w.Filas->isVisibleTo(&w));
    w.Guardar->click();
    EXPECT_EQ(
        Database::open(libro_)
            ->scalar(QStringLiteral("SELECT AnchoEtiqueta FROM QSLVariosQso WHERE Etiqueta = ?"), {kEjemplo})
            .toString(),
        "150");
    // The same 43 rows that a newly created design has, so saving neither adds to them nor drops
    // any.
    EXPECT_EQ(cuenta("PropiedadesQSLVariosQSO", kEjemplo), 43);
    deja(w.AnchoHoja, "0");
    EXPECT_TRUE(w.EstaSeguro->isVisibleTo(&w));
}

// The default design as the designer shows it: no label of a QSO line lies
// over the next one, as none does on the printed card.
TEST_F(TarjetaTest, ElDisenoDeEjemploMuestraSusLineasSinMontarse) {
    activa(kEjemplo);
    Etiqueta& w = abre();
    QList<QLabel*> vistas;
    for (int k = 0; k < 35; ++k)
        if (QLabel* l = w.TextoDatos[k]; l->isVisibleTo(w.Picture1) && !l->text().isEmpty()) vistas << l;
    // Guards against an empty pass: with few labels in view there would be few pairs to compare.
    // Five lines of six labels make 30.
    ASSERT_GE(vistas.size(), 30);
    QStringList montadas;
    // Starting j at i + 1 compares each pair once, 435 comparisons for 30 labels. Rectangles that
    // only touch share no pixel and don't count as overlapping.
    for (int i = 0; i < vistas.size(); ++i)
        for (int j = i + 1; j < vistas.size(); ++j)
            if (vistas[i]->geometry().intersects(vistas[j]->geometry()))
                montadas << QStringLiteral("«%1» %2 sobre «%3» %4")
                                .arg(vistas[i]->text())
                                .arg(vistas[i]->x())
                                .arg(vistas[j]->text())
                                .arg(vistas[j]->x());
    EXPECT_TRUE(montadas.isEmpty()) << montadas.join(QLatin1Char('\n')).toStdString();
}

// The margins stay hidden on the card, so a failed margin check sends the
// operator back to the card side that was left.
TEST_F(TarjetaTest, UnMargenQueNoCabeDevuelveElFocoAlLadoDeLaTarjeta) {
    activa(QString());
    // Pointers to members let the table name the fields before a window exists; each case applies
    // them to the window it has just opened.
    struct Caso {
        QLineEdit* Etiqueta::*margen;
        QLineEdit* Etiqueta::*lado;
        const char* mensaje;
    };
    const Caso casos[] = {
        {&Etiqueta::MargenIzquierdo, &Etiqueta::AnchoHoja,
         "Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja"},
        {&Etiqueta::MargenSuperior, &Etiqueta::AltoHoja,
         "Márgenes superior e inferior y alto de etiqueta mayor que el alto de la hoja"},
    };
    for (const Caso& caso : casos) {
        Etiqueta& w = abre();
        (w.*caso.margen)->setText("10");
        script_.answer(Answer::Ok);
        // Leaving the side at 120 makes the label 120 as well, so a margin of 10 needs 130 and
        // fails the check. The margin then goes back to 0.
        deja(w.*caso.lado, "120");
        ASSERT_FALSE(script_.boxes().isEmpty());
        EXPECT_EQ(script_.boxes().last().text, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(QApplication::focusWidget(), w.*caso.lado) << caso.mensaje;
        EXPECT_EQ((w.*caso.margen)->text(), "0");
    }
}

// Follows one design from creation to deletion, with a delete that fails halfway in between.
TEST_F(TarjetaTest, CrearYBorrarUnDisenoEscribenSusCuarentaYTresFilas) {
    activa(QString());
    Etiqueta& w = abre();
    w.GuardarComo->click();
    w.NombreGuardarComo->setText("Mi tarjeta");
    w.AceptarGuardarComo->click();
    EXPECT_EQ(cuenta("QSLVariosQso", "Mi tarjeta"), 1);
    EXPECT_EQ(cuenta("PropiedadesQSLVariosQSO", "Mi tarjeta"), 43);
    EXPECT_EQ(
        Database::open(libro_)
            ->scalar(QStringLiteral("SELECT UltimaFila FROM QSLVariosQso WHERE Etiqueta = ?"), {"Mi tarjeta"})
            .toString(),
        "SI");
    EXPECT_EQ(Database::open(libro_)
                  ->scalar(QStringLiteral("SELECT EtiquetaActiva FROM ControlQSLVariosQSO"))
                  .toString(),
              "Mi tarjeta");
    // A failure in the middle of the delete leaves every row.
    Database::open(libro_)->execute(
        QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON PropiedadesQSLVariosQSO WHEN OLD.Indice = 20 "
                       "BEGIN SELECT RAISE(ABORT, 'disco'); END"));
    // Yes confirms the delete and Ok closes the box that reports the failure. ABORT undoes only
    // the statement it stops, so the design's own row is counted along with its 43 property rows
    // to show that the delete is undone as a whole.
    script_.answer(Answer::Yes).answer(Answer::Ok);
    w.Borrar->click();
    EXPECT_EQ(cuenta("QSLVariosQso", "Mi tarjeta"), 1);
    EXPECT_EQ(cuenta("PropiedadesQSLVariosQSO", "Mi tarjeta"), 43);
    // The trigger has to go before the second attempt, which then needs one answer only, as no
    // failure is reported.
    Database::open(libro_)->execute(QStringLiteral("DROP TRIGGER falla"));
    script_.answer(Answer::Yes);
    w.Borrar->click();
    EXPECT_EQ(cuenta("QSLVariosQso", "Mi tarjeta"), 0);
    EXPECT_EQ(cuenta("PropiedadesQSLVariosQSO", "Mi tarjeta"), 0);
}

}  // namespace
