// The elements of a QSL label design through the designer's widgets: rows,
// text boxes and the command that inserts and removes, then drags with
// real mouse events on the virtual label.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "Apoyo.h"
#include "labels/Etiqueta.h"
#include "platform/db/Database.h"

namespace {

using bv::db::Database;
using bv::labels::Etiqueta;
using bv::ui::Answer;
using ElementosTest = bv::test::disenadores::DisenadorTest;

void Pulsa(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
}

TEST_F(ElementosTest, InsertarYEliminarUnTituloConSuEstiloYSuPosicion) {
    Etiqueta& w = abre();
    Pulsa(w.Titulo[2]);
    EXPECT_EQ(w.TituloSeleccionado, 2);
    EXPECT_EQ(w.FuentePara->text(), QString::fromUtf8("Fuente para Título de Fecha QSO"));
    w.EtiquetaModificada = false;
    w.Insertar->click();
    QLabel* t = w.TextoTitulo[2];
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->text(), "DATE:");
    EXPECT_TRUE(t->font().bold());
    EXPECT_EQ(t->font().pointSize(), 8);
    EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Etiqueta::LeftTwips(t), 0);
    EXPECT_EQ(Etiqueta::TopTwips(t), 0);
    EXPECT_EQ(w.PosX->text(), "0.0");
    EXPECT_EQ(w.PosY->text(), "0.0");
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
    EXPECT_TRUE(w.EtiquetaModificada);

    w.PonPosicion(t, 567, 1234);
    w.Insertar->click();
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(Etiqueta::LeftTwips(t), 0);
    EXPECT_EQ(w.Insertar->text(), "&Insertar");
    w.Insertar->click();
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(Etiqueta::TopTwips(t), 0);

    // A data selection leaves no title or note selected.
    Pulsa(w.Datos[4]);
    EXPECT_EQ(w.TituloSeleccionado, -1);
    EXPECT_EQ(w.NotaSeleccionada, -1);
    EXPECT_EQ(w.DatoSeleccionado, 4);
    EXPECT_EQ(w.Insertar->text(), "&Insertar");
    EXPECT_NE(w.Titulo[2]->palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_EQ(w.Datos[4]->palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_TRUE(script_.boxes().isEmpty());
}

TEST_F(ElementosTest, LaLecturaEnMilimetros) {
    const std::tuple<double, const char*, const char*> casos[] = {{567, "10.0", "10,0"},
                                                                  {1234, "21.76", "21,76"},
                                                                  {0, "0.0", "0,0"},
                                                                  {-283.5, "-5.0", "-5,0"},
                                                                  {56.7 * 12345, "12345.0", "12345,0"}};
    for (const auto& [twips, punto, coma] : casos) {
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(Etiqueta::TextoPosicion(twips), QString::fromLatin1(punto));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        EXPECT_EQ(Etiqueta::TextoPosicion(twips), QString::fromLatin1(coma));
    }
}

TEST_F(ElementosTest, LasMuestrasDeLosDatosSalenDelLibro) {
    {
        auto base = Database::open(libro_);
        ASSERT_EQ(base->tableDef("LibroRidedir").field("Concurso")->size, 64);
        base->recreateField("LibroRidedir", "LiteralEnviado", bv::db::FieldDef::text("literalEnviado", 12),
                            false);
    }
    Etiqueta& w = abre();
    const std::pair<int, QString> casos[] = {{7, QString(64, u'X')}, {8, "XXXXX"}, {2, "00-00-2000"}};
    for (const auto& [i, muestra] : casos) {
        Pulsa(w.Datos[i]);
        w.Insertar->click();
        EXPECT_EQ(w.TextoDatos[i]->text(), muestra) << i;
    }
    // Double clicks insert and remove.
    QTest::mouseDClick(w.Datos[3], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(w.TextoDatos[3]->isVisible());
    EXPECT_EQ(w.TextoDatos[3]->text(), "00:00");
    QTest::mouseDClick(w.Datos[3], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(w.TextoDatos[3]->isVisible());
    QTest::mouseDClick(w.Titulo[5], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(w.TextoTitulo[5]->text(), "2X:");
    EXPECT_TRUE(w.TextoTitulo[5]->isVisible());
}

TEST_F(ElementosTest, LosTextosDeTitulosYNotas) {
    Etiqueta& w = abre();
    // Note 2: typed, Enter, inserted.
    Pulsa(w.TituloNota[1]);
    w.TituloNota[1]->setFocus();
    QTest::keyClicks(w.TituloNota[1], "Recibida");
    QTest::keyClick(w.TituloNota[1], Qt::Key_Return);
    EXPECT_TRUE(w.Insertar->hasFocus());
    w.Insertar->click();
    EXPECT_EQ(w.TextoNota[1]->text(), "Recibida");
    // Note 1 takes no typing; its label shows the placeholder.
    Pulsa(w.TituloNota[0]);
    w.TituloNota[0]->setFocus();
    QTest::keyClicks(w.TituloNota[0], "abc");
    EXPECT_EQ(w.TituloNota[0]->text(), "");
    w.Insertar->setFocus();
    EXPECT_EQ(w.TextoNota[0]->text(), "NOTA 1XXXXXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(w.TextoNota[1]->text(), "Recibida");
    Pulsa(w.Nota[0]);
    w.Insertar->click();
    EXPECT_TRUE(w.TextoNota[0]->isVisible());

    // An inserted title emptied and Enter: removed.
    Pulsa(w.Titulo[0]);
    w.Insertar->click();
    ASSERT_TRUE(w.TextoTitulo[0]->isVisible());
    Pulsa(w.TituloEtiqueta[0]);
    w.TituloEtiqueta[0]->setFocus();
    w.TituloEtiqueta[0]->clear();
    w.EtiquetaModificada = false;
    QTest::keyClick(w.TituloEtiqueta[0], Qt::Key_Return);
    EXPECT_FALSE(w.TextoTitulo[0]->isVisible());
    EXPECT_TRUE(w.EtiquetaModificada);

    // " QSO " on an inserted title: "QSO", the design changed, Salir asks.
    Pulsa(w.Titulo[1]);
    w.Insertar->click();
    w.EtiquetaModificada = false;
    Pulsa(w.TituloEtiqueta[1]);
    w.TituloEtiqueta[1]->setFocus();
    w.TituloEtiqueta[1]->setText(" QSO ");
    w.Insertar->setFocus();
    EXPECT_EQ(w.TextoTitulo[1]->text(), "QSO");
    EXPECT_TRUE(w.EtiquetaModificada);
    script_.answer(Answer::No);
    w.Cerrar->click();
    ASSERT_EQ(script_.boxes().size(), 1);
    EXPECT_EQ(script_.boxes().last().text,
              QString::fromUtf8(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"));

    EXPECT_EQ(w.TituloEtiqueta[0]->maxLength(), 32);
    EXPECT_EQ(script_.unexpected(), 0);
}

// An emptied title left for another row acts on the emptied one.
TEST_F(ElementosTest, UnTituloVaciadoQueSeDejaPorOtraFilaSeQuitaElMismo) {
    Etiqueta& w = abre();
    Pulsa(w.Titulo[3]);
    w.Insertar->click();
    Pulsa(w.Datos[1]);
    w.Insertar->click();
    Pulsa(w.TituloEtiqueta[3]);
    w.TituloEtiqueta[3]->setFocus();
    w.TituloEtiqueta[3]->clear();
    Pulsa(w.Datos[1]);  // selects the data item and takes the focus to Insertar
    EXPECT_FALSE(w.TextoTitulo[3]->isVisible());
    EXPECT_TRUE(w.TextoDatos[1]->isVisible());
    EXPECT_EQ(w.DatoSeleccionado, 1);
    EXPECT_EQ(w.Insertar->text(), "&Eliminar");
}

// ---- drags ----

class ArrastreTest : public ElementosTest {
protected:
    Etiqueta& preparado() {
        Etiqueta& w = abre();
        Pulsa(w.Datos[0]);
        w.Insertar->click();
        Pulsa(w.Datos[5]);
        w.Insertar->click();
        w.PonPosicion(w.TextoDatos[5], 1500, 600);
        w.EtiquetaModificada = false;
        return w;
    }
    // Through the window, as the platform delivers them: the pressed element
    // keeps the mouse until the release.
    QWindow* ventana() { return w_->windowHandle(); }
    static QPoint en(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
    void press(QLabel* e, QPoint p) { QTest::mousePress(ventana(), Qt::LeftButton, {}, en(e, p)); }
    void move(QWidget* sobre, QPoint p) { QTest::mouseMove(ventana(), en(sobre, p)); }
    void release(QWidget* sobre, QPoint p) {
        QTest::mouseRelease(ventana(), Qt::LeftButton, {}, en(sobre, p));
    }
    static double tpp() { return 15.0; }
};

TEST_F(ArrastreTest, UnClicEnUnElementoLoSeleccionaSinMoverlo) {
    Etiqueta& w = preparado();
    ASSERT_EQ(w.logicalDpiY(), 96);
    QLabel* s = w.TextoDatos[0];
    w.CursivaDato[0] = true;
    press(s, {4, 4});
    EXPECT_EQ(s->text(), "");
    EXPECT_EQ(s->frameShape(), QFrame::NoFrame);
    release(s, {4, 4});
    EXPECT_EQ(w.DatoSeleccionado, 0);
    EXPECT_EQ(w.TextoTipo->text(), "Cursiva");
    EXPECT_TRUE(w.EtiquetaModificada);
    EXPECT_EQ(Etiqueta::LeftTwips(s), 0);
    EXPECT_EQ(Etiqueta::TopTwips(s), 0);
    EXPECT_EQ(s->text(), "XX1/YY1YYY");
    EXPECT_EQ(s->frameShape(), QFrame::Box);
    EXPECT_EQ(w.ArrastreIniciado, 0);
}

TEST_F(ArrastreTest, LasSueltasSobreLaEtiquetaYSobreOtroElemento) {
    Etiqueta& w = preparado();
    QLabel* s = w.TextoDatos[0];
    QLabel* otro = w.TextoDatos[5];
    // A short move within the element moves it by the displacement.
    press(s, {5, 5});
    move(s, {8, 6});
    release(s, {8, 6});
    EXPECT_DOUBLE_EQ(Etiqueta::LeftTwips(s), 3 * tpp());
    EXPECT_DOUBLE_EQ(Etiqueta::TopTwips(s), 1 * tpp());

    // Onto another element: the grab point lands under the pointer.
    press(s, {5, 5});
    move(otro, {4, 4});
    release(otro, {4, 4});
    EXPECT_DOUBLE_EQ(Etiqueta::LeftTwips(s), 1500 + (4 - 5) * tpp());
    EXPECT_DOUBLE_EQ(Etiqueta::TopTwips(s), 600 + (4 - 5) * tpp());
    EXPECT_EQ(s->text(), "XX1/YY1YYY");

    // Over the other element and off it again, then a release that reaches
    // the element with no move over it first: the leave holds, it stays.
    w.PonPosicion(s, 0, 300);
    press(s, {5, 5});
    move(otro, {4, 4});
    move(w.Picture1, {200, 80});
    EXPECT_EQ(w.EstadoArrastre, 1);
    QTest::mouseRelease(s, Qt::LeftButton, {}, s->mapFromGlobal(otro->mapToGlobal(QPoint(4, 4))));
    EXPECT_EQ(Etiqueta::LeftTwips(s), 0);
    EXPECT_EQ(Etiqueta::TopTwips(s), 300);
    EXPECT_EQ(s->text(), "XX1/YY1YYY");
    EXPECT_EQ(w.ArrastreIniciado, 0);
    release(otro, {4, 4});  // the platform's own release, after the drop: nothing more
    EXPECT_EQ(Etiqueta::TopTwips(s), 300);

    // Sticking out left and top, then right: accepted.
    press(s, {10, 3});
    move(w.Picture1, {2, 1});
    EXPECT_EQ(w.PosX->text(), Etiqueta::TextoPosicion(-8 * tpp()));
    release(w.Picture1, {2, 1});
    EXPECT_DOUBLE_EQ(Etiqueta::LeftTwips(s), -8 * tpp());
    EXPECT_DOUBLE_EQ(Etiqueta::TopTwips(s), -2 * tpp());
    // Its visible part starts 8 pixels in: the press goes there.
    press(s, {10, 3});
    release(w.Picture1, {w.Picture1->width() - 5, 3});
    EXPECT_GT(Etiqueta::LeftTwips(s) + s->width() * tpp(), w.AnchoEtiquetaTwips());

    // The bottom edge on a 50 mm label (2835 twips, 189 pixels): reaching
    // the label's bottom is refused, a pixel higher is not.
    deja(w.AltoEtiqueta, "50");
    ASSERT_EQ(w.Picture1->height(), 189);
    w.PonPosicion(s, 0, 0);
    const int y = 189 - s->height();
    press(s, {1, 0});
    release(w.Picture1, {1, y});
    EXPECT_EQ(Etiqueta::TopTwips(s), 0);
    press(s, {1, 0});
    release(w.Picture1, {1, y - 1});
    EXPECT_DOUBLE_EQ(Etiqueta::TopTwips(s), (y - 1) * tpp());
    EXPECT_EQ(script_.boxes().size(), 0);
}

TEST_F(ArrastreTest, LaLecturaSigueAlFondoYSeQuedaSobreLosElementos) {
    Etiqueta& w = preparado();
    QLabel* s = w.TextoDatos[0];
    w.PonPosicion(s, 300, 300);
    press(s, {2, 2});
    EXPECT_EQ(w.PosX->text(), Etiqueta::TextoPosicion(300));
    move(w.Picture1, {60, 40});
    const QString x = w.PosX->text();
    EXPECT_EQ(x, Etiqueta::TextoPosicion(300 + (60 - 20 - 2) * tpp()));
    EXPECT_EQ(w.PosY->text(), Etiqueta::TextoPosicion(300 + (40 - 20 - 2) * tpp()));
    move(w.TextoDatos[5], {3, 3});
    EXPECT_EQ(w.PosX->text(), x);
    EXPECT_EQ(w.EstadoArrastre, 2);
    // A second drag start during the drag changes nothing.
    EXPECT_EQ(w.DatoSeleccionado, 0);
    EXPECT_EQ(w.TextoDatos[5]->text(), "MODO-QSO");
    move(w.Picture1, {0, 0});
    EXPECT_EQ(w.EstadoArrastre, 1);
    EXPECT_EQ(w.PosX->text(), Etiqueta::TextoPosicion(300 + (0 - 20 - 2) * tpp()));
    EXPECT_TRUE(w.PosX->text().startsWith(u'-'));
    // On a panel: cancelled, back in place with its text.
    release(w.PanelDimensiones, {20, 20});
    EXPECT_EQ(Etiqueta::LeftTwips(s), 300);
    EXPECT_EQ(s->text(), "XX1/YY1YYY");
    EXPECT_EQ(w.ArrastreIniciado, 0);
    EXPECT_TRUE(w.EtiquetaModificada);
}

TEST_F(ArrastreTest, SinAltoDeEtiquetaOFueraDeLaVentanaNoSeMueve) {
    Etiqueta& w = preparado();
    QLabel* s = w.TextoDatos[0];
    for (const char* alto : {"", "abc"}) {
        w.AltoEtiqueta->setText(QString::fromLatin1(alto));
        press(s, {1, 1});
        release(w.Picture1, {20, 50});
        EXPECT_EQ(Etiqueta::LeftTwips(s), 0) << alto;
        EXPECT_EQ(s->text(), "XX1/YY1YYY");
    }
    w.AltoEtiqueta->setText("25.4");
    press(s, {1, 1});
    QTest::mouseRelease(ventana(), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_EQ(Etiqueta::LeftTwips(s), 0);
    EXPECT_EQ(s->text(), "XX1/YY1YYY");
    EXPECT_EQ(s->frameShape(), QFrame::Box);
    EXPECT_EQ(w.ArrastreIniciado, 0);
    // The next drag starts afresh.
    press(s, {1, 1});
    EXPECT_EQ(w.ArrastreIniciado, 1);
    release(s, {1, 1});
}

}  // namespace
