// The label printing window and the address label window through their
// widgets, on a copy of the shipped logbook template: the stored sheet
// format, the start checks, the first and last rows, user designs, deletion,
// printing to a PDF, and storing station addresses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Bv40/RegistraVentanas.h"
#include "labels/Etiqueta.h"
#include "labels/EtiquetaDatos.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "qsl/Imetidir.h"
#include "qsl/Imetiqsl.h"
#include "qsl/Paleta.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "stations/Estaciones.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

#include "EtiquetasPrueba.h"
#include "support/Rotulos.h"

namespace prueba_imetiqsl {

using namespace bv;
using qsl::Imetiqsl;
using qsl::TipoEtiquetas;
using ui::Answer;

// Opens the label window directly with show(), so a test keeps control and drives the widgets
// itself, without the modal loop the program's openers run. The window works on the same `libro`
// the tests use to prepare and check the tables. Messages are caught by a BoxScript local to each
// test or block, so its count starts from zero there.
class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = prueba_etiquetas::CopiaLibroDePrueba(carpeta);
        ASSERT_FALSE(ruta.isEmpty());
        // The design tables come with the start-up steps.
        for (auto crea : {schema::CreaTablaEtiquetasUsuario, schema::CreaTablaControlEtiquetas,
                          schema::CreaTablaEtiquetasVariosQso, schema::CreaTablaControlEtiquetasVariosQso,
                          schema::CreaTablaEtiquetasDirec, schema::CreaTablaControlEtiquetasDirec})
            crea(ruta);
        // Opened after the steps above, which take the path of the file and not this handle.
        libro = db::Database::open(ruta);
    }
    // The caller owns the window, and it is destroyed when the pointer goes out of scope; tests
    // use inner blocks to end one window before opening the next.
    std::unique_ptr<Imetiqsl> Abre(TipoEtiquetas tipo = TipoEtiquetas::Qsl) {
        auto v = std::make_unique<Imetiqsl>(libro, tipo);
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        EXPECT_EQ(test::MarcoFueraDePantalla(v.get()), "");
        return v;
    }
    // Adds n labels, "EA1ZZ" up to "EAnZZ", all on the same band.
    void Etiquetas(int n) {
        for (int i = 1; i <= n; ++i)
            libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoBanda) VALUES (?, '14')"),
                           {QStringLiteral("EA%1ZZ").arg(i)});
    }
    // The first design has an accent and quotes in its name, written doubled in SQL, so that a
    // query that does not quote names properly fails. Table names cannot be bound as parameters
    // and are put into the text. The old active row is deleted first, leaving this design as the
    // one active entry.
    void Disenos(const char* tabla, const char* activa) {
        libro->execute(QStringLiteral("INSERT INTO %1 (Etiqueta, Filas, Columnas, PrimeraFila, UltimaFila) VALUES "
                                      "('Mía ''1''', 5, 2, 'SI', 'SI'), ('Otra', 4, 1, 'NO', 'NO')")
                           .arg(QString::fromLatin1(tabla)));
        libro->execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(activa)));
        libro->execute(QStringLiteral("INSERT INTO %1 (EtiquetaActiva) VALUES ('Mía ''1''')").arg(QString::fromLatin1(activa)));
    }
    // Sends the focus-out event to the box directly, so its check runs even when the window
    // manager has not made the window active. The focus itself does not move.
    static void Deja(QLineEdit* caja, const QString& texto) {
        caja->setText(texto);
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(caja, &fuera);
    }
    // Gives the format marked red, counted from 1, or 0 when none is. With more than one marked it
    // gives -1, and a third mark keeps it at -1 because that is not zero, so a comparison with a
    // real format number also proves the mark is unique.
    static int Rojo(const Imetiqsl& v) {
        int elegido = 0;
        for (int n = 0; n < 11; ++n)
            if (v.Shape[n]->property("rojo").toBool()) elegido = elegido ? -1 : n + 1;
        return elegido;
    }
    QVariant Valor(const QString& sql) { return libro->scalar(sql); }

    test::TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<db::Database> libro;
};

// `NumFilas` in `Control` holds the number of the chosen format, not a count of rows: 8 selects
// format 8, which has 9 rows and 3 columns. Nothing stored gives format 1, the values 0 and 12
// outside the range give 10, and 11 is the user design, whose 5 by 2 comes from the design table.
TEST_F(Ventana, ElFormatoGuardadoSeVuelveAElegirAlAbrir) {
    Disenos("EtiquetasUsuario", "ControlEtiquetas");
    const struct {
        QVariant guardado;
        int formato;
        const char* filas;
        const char* columnas;
    } casos[] = {{8, 8, "9", "3"}, {QVariant(), 1, "10", "2"}, {0, 10, "11", "2"}, {12, 10, "11", "2"},
                 {11, 11, "5", "2"}};
    for (const auto& c : casos) {
        // Set anew in each pass, together with a stored start row of 4 that must not show up in
        // the window.
        libro->execute(QStringLiteral("UPDATE Control SET NumFilas = ?, FilaInicial = 4"), {c.guardado});
        auto v = Abre();
        EXPECT_EQ(Rojo(*v), c.formato) << c.formato;
        EXPECT_EQ(v->FormatoEtiqueta, c.formato);
        EXPECT_EQ(v->DisenoUsuarioActivo, c.formato == 11);
        EXPECT_EQ(v->NumFilas->text(), c.filas);
        EXPECT_EQ(v->NumCol->text(), c.columnas);
        EXPECT_EQ(v->FilaInicial->text(), "1");  // the stored start is never shown
        EXPECT_EQ(v->ColInicial->text(), "1");
        EXPECT_EQ(v->PanelEtiquetaUsuario->isEnabled(), c.formato == 11);
        // One QSO a label: neither the order list nor the five-QSO options.
        EXPECT_TRUE(v->UnQsoEtiqueta->isChecked());
        EXPECT_FALSE(v->OrdenarQso->isVisible());
        EXPECT_FALSE(v->NoImprimirDME->isVisible());
    }
}

// Format 1 has 10 rows and 2 columns, so 11 and 3 are the first values too large. They bring a
// message but stay in the box. "0" and an empty box become 1, and "2,5" is cut to 2.
TEST_F(Ventana, InicioDeFilaYColumnaComprobadosAlSalirDeLaCaja) {
    const struct {
        bool fila;
        const char* texto;
        bool aviso;
        const char* queda;
        // What PrimeraFila says afterwards. It starts at "NO" in each case and turns to "SI" when
        // the start row ends up as 1, be it typed or replaced; the column has no such effect, as
        // its "0" shows.
        const char* primera;
    } casos[] = {
        {true, "0", false, "1", "SI"},  {true, "", false, "1", "SI"},   {true, "10", false, "10", "NO"},
        {true, "11", true, "11", "NO"}, {true, "-3", false, "-3", "NO"}, {true, "2,5", false, "2", "NO"},
        {true, "99999", true, "99999", "NO"}, {true, "1", false, "1", "SI"}, {false, "3", true, "3", "NO"},
        {false, "2", false, "2", "NO"}, {false, "0", false, "1", "NO"},
    };
    auto v = Abre();
    EXPECT_EQ(test::RotulosCortados(v.get()).join(QLatin1Char('\n')).toStdString(), "");
    // Fixes the format the limits of the table are based on, whatever the window selected on
    // opening.
    v->SeleccionaFormato(1);
    for (const auto& c : casos) {
        ui::BoxScript guion;
        v->PrimeraFila->setText(QStringLiteral("NO"));
        Deja(c.fila ? v->FilaInicial : v->ColInicial, QString::fromLatin1(c.texto));
        EXPECT_EQ((c.fila ? v->FilaInicial : v->ColInicial)->text(), c.queda) << c.texto;
        EXPECT_EQ(v->PrimeraFila->text(), c.primera) << c.texto;
        ASSERT_EQ(guion.boxes().size(), c.aviso ? 1 : 0) << c.texto;
        if (c.aviso) {
            EXPECT_EQ(guion.boxes()[0].title, "VERIFICAR");
            EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
            EXPECT_EQ(guion.boxes()[0].text, c.fila ? "Inicio de impresion en fila inicial mayor que el número de Filas "
                                                    : "El inicio de impresión en columna es mayor que el número de "
                                                      "columnas ");
        }
    }
    ui::BoxScript guion;
    // Text that is no number at all gets the message on the format instead of the one on the
    // limits.
    Deja(v->FilaInicial, QStringLiteral("x1"));
    EXPECT_EQ(guion.texts(), QStringList{"Error en FORMATO NUMERICO"});
}

TEST_F(Ventana, FilasPrimeraYUltimaConDobleClicYMayusculas) {
    auto v = Abre();
    v->PrimeraFila->setText(QStringLiteral("SI"));
    v->FilaInicial->setText(QStringLiteral("1"));
    QTest::mouseDClick(v->PrimeraFila, Qt::LeftButton);
    EXPECT_EQ(v->PrimeraFila->text(), "NO");
    // A first row left unused cannot be the start row, so switching it to "NO" moves the start
    // from 1 to 2.
    EXPECT_EQ(v->FilaInicial->text(), "2");
    v->UltimaFila->setFocus();
    // Cleared first, so that the two letters typed are the whole text; they come out in capitals.
    v->UltimaFila->clear();
    QTest::keyClicks(v->UltimaFila, QStringLiteral("si"));
    EXPECT_EQ(v->UltimaFila->text(), "SI");
    ui::BoxScript guion;
    Deja(v->UltimaFila, QStringLiteral("QUIZA"));
    EXPECT_EQ(guion.texts(), QStringList{"Solo se admite 'SI' o 'NO'"});
    QTest::keyClick(v->FilaInicial, Qt::Key_Return);
    // Without an active window the application's focus widget says nothing about this one, so the
    // focus is checked just when the window is active.
    EXPECT_EQ(QApplication::focusWidget() == v->ColInicial || !v->isActiveWindow(), true);
}

// Works with real focus changes instead of the events Deja sends, because background colours and
// the return of the focus depend on them. Hence the window must be active, which is asserted
// before anything else.
TEST_F(Ventana, LasCajasDeFilasYLaNotaConElFocoDeVerdad) {
    auto v = Abre();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    auto fondo = [](QLineEdit* c) { return c->palette().color(QPalette::Base); };
    v->NotaQsl->setFocus();
    // The note has a focus colour of its own; the row boxes use palette entry 14. Both go back to
    // entry 15 when left.
    EXPECT_EQ(fondo(v->NotaQsl), QColor(192, 255, 255));
    v->PrimeraFila->setFocus();
    EXPECT_EQ(fondo(v->NotaQsl), qsl::ColorPaleta(15));
    EXPECT_EQ(fondo(v->PrimeraFila), qsl::ColorPaleta(14));
    QTest::keyClick(v->PrimeraFila, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->UltimaFila);
    EXPECT_EQ(fondo(v->PrimeraFila), qsl::ColorPaleta(15));

    // "S" is refused on leaving, with a bare box, and the focus comes back.
    v->UltimaFila->selectAll();
    QTest::keyClicks(v->UltimaFila, QStringLiteral("s"));
    EXPECT_EQ(v->UltimaFila->text(), "S");
    {
        ui::BoxScript guion;
        QTest::keyClick(v->UltimaFila, Qt::Key_Return);
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].text, "Solo se admite 'SI' o 'NO'");
        EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::None);
        EXPECT_EQ(guion.boxes()[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(guion.boxes()[0].title, QCoreApplication::applicationName());
        // Gives the event loop a moment, so that a focus change put off until after the box has
        // been carried out before it is checked.
        QTest::qWait(20);
        EXPECT_EQ(QApplication::focusWidget(), v->UltimaFila);
        EXPECT_EQ(fondo(v->UltimaFila), qsl::ColorPaleta(14));
    }
    // The refused "S" is still in the box, and one more letter completes it to "SI".
    QTest::keyClicks(v->UltimaFila, QStringLiteral("i"));
    ui::BoxScript guion;
    QTest::keyClick(v->UltimaFila, Qt::Key_Return);
    EXPECT_EQ(guion.boxes().size(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v->FilaInicial);
    EXPECT_EQ(fondo(v->UltimaFila), qsl::ColorPaleta(15));
}

// Salir writes the sheet settings to `Control` and the row flags to the design as one unit. The
// first block makes half of it fail and then closes the window without saving; the second saves
// with Escape; the end opens the window again on the result.
TEST_F(Ventana, SalirGuardaHojaYDisenoJuntosYCerrarNoGuardaNada) {
    Disenos("EtiquetasUsuario", "ControlEtiquetas");
    libro->execute(QStringLiteral("UPDATE Control SET NumFilas = 3, NumCol = 2, NumFilasDir = 7"));
    // Clicking the caption selects the user design, so the "NO" set in UltimaFila belongs to that
    // design, while the start row and column belong to the sheet.
    auto ajusta = [](Imetiqsl& v) {
        QTest::mouseClick(v.Label34, Qt::LeftButton);
        v.FilaInicial->setText(QStringLiteral("3"));
        v.ColInicial->setText(QStringLiteral("2"));
        v.UltimaFila->setText(QStringLiteral("NO"));
    };
    const QString diseno = QStringLiteral("SELECT UltimaFila FROM EtiquetasUsuario WHERE Etiqueta = 'Mía ''1'''");
    {
        // A failing write of the settings keeps the design's too, and the window.
        auto v = Abre();
        ajusta(*v);
        // The trigger makes any update of `Control` fail inside SQLite, without the window
        // knowing. The design's flag must then stay at "SI" as well, which shows that the two
        // writes stand or fall together.
        libro->execute(QStringLiteral("CREATE TRIGGER SinControl BEFORE UPDATE ON Control "
                                      "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
        ui::BoxScript guion;
        v->Salir->click();
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_TRUE(guion.boxes()[0].text.contains("no se ha guardado nada"));
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(Valor(diseno), "SI");
        // Removed again before the next block, whose save has to succeed.
        libro->execute(QStringLiteral("DROP TRIGGER SinControl"));
        // Closed otherwise: nothing stored.
        v->close();
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(Valor(QStringLiteral("SELECT NumFilas FROM Control")).toInt(), 3);
        EXPECT_EQ(Valor(diseno), "SI");
    }
    {
        auto v = Abre();
        ajusta(*v);
        ui::BoxScript guion;
        // Escape does the same as Salir: it stores and closes, where close() above stored nothing.
        QTest::keyClick(v.get(), Qt::Key_Escape);
        EXPECT_EQ(guion.boxes().size(), 0);
        EXPECT_FALSE(v->isVisible());
    }
    EXPECT_EQ(Valor(diseno), "NO");
    auto fila = libro->openRecordset(QStringLiteral("SELECT NumFilas, NumCol, FilaInicial, ColInicial, PrimeraFila, "
                                                    "UltimaFila, NumFilasDir FROM Control"),
                                     db::RecordsetType::Snapshot);
    QStringList guardado;
    for (int i = 0; i < 7; ++i) guardado << fila->text(i);
    // The first value is the format number 11, not the design's 5 rows. The address setting 7 at
    // the end must come through a save in QSL mode unchanged.
    EXPECT_EQ(guardado, (QStringList{"11", "2", "3", "2", "SI", "NO", "7"}));
    // The snapshot is released before another window is opened on the same logbook.
    fila.reset();
    auto v = Abre();
    EXPECT_EQ(Rojo(*v), 11);
    EXPECT_EQ(v->NombreEtiqueta->text(), "Mía '1'");
    EXPECT_EQ(v->UltimaFila->text(), "NO");
}

// Goes from the user design to a fixed format and back, then picks another design in the chooser,
// and checks what is stored at each change.
TEST_F(Ventana, ElDisenoDeUsuarioSeEligeYSeGuardaAlDejarlo) {
    Disenos("EtiquetasUsuario", "ControlEtiquetas");
    auto v = Abre();
    QTest::mouseClick(v->Label34, Qt::LeftButton);
    EXPECT_EQ(Rojo(*v), 11);
    EXPECT_EQ(v->NombreEtiqueta->text(), "Mía '1'");
    EXPECT_EQ(v->NumFilas->text(), "5");
    EXPECT_EQ(v->ColumnasFormato, 2);
    v->PrimeraFila->setText(QStringLiteral("NO"));
    v->VariosQsoEtiqueta->setChecked(false);
    // The array counts from 0 and formats from 1, so Image[6] is format 7. Leaving the user design
    // is what writes its changed flag to the table; Salir is not pressed in this test.
    QTest::mouseClick(v->Image[6], Qt::LeftButton);
    EXPECT_EQ(Rojo(*v), 7);
    EXPECT_TRUE(v->UnQsoEtiqueta->isChecked());
    EXPECT_EQ(v->NumFilas->text(), "11");
    EXPECT_EQ(v->ColumnasFormato, 3);
    EXPECT_EQ(v->PrimeraFila->text(), "NO");  // the sheet settings stay
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrimeraFila FROM EtiquetasUsuario WHERE Etiqueta = 'Mía ''1'''")), "NO");
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrimeraFila FROM EtiquetasUsuario WHERE Etiqueta = 'Otra'")), "NO");

    // The chooser, after the designs every logbook gets at its first start:
    // the other design becomes the active one.
    QTest::mouseClick(v->Picture1, Qt::LeftButton);
    v->AbrirEtiqueta->click();
    EXPECT_TRUE(v->PanelAbrir->isVisible());
    EXPECT_FALSE(v->Frame3D1->isEnabled());
    EXPECT_FALSE(v->NotaQsl->isEnabled());
    QStringList lista;
    for (int i = 0; i < v->ListaEtiquetas->count(); ++i) lista << v->ListaEtiquetas->item(i)->text();
    // Asserted because the rows below are chosen by index: row 3 is the active design, which the
    // chooser preselects, and row 4 is "Otra".
    ASSERT_EQ(lista, (QStringList{"Ejemplo etiqueta 70 x 25 (33 etiquetas)", "Ejemplo impresion en Tarjeta QSL",
                                  "Imprimir en espacio para etiqueta en Tarjeta QSL", "Mía '1'", "Otra"}));
    EXPECT_EQ(v->ListaEtiquetas->currentRow(), 3);
    v->ListaEtiquetas->setCurrentRow(4);
    v->AceptarEtiqueta->click();
    EXPECT_EQ(v->NombreEtiqueta->text(), "Otra");
    EXPECT_EQ(v->NumFilas->text(), "4");
    EXPECT_EQ(v->UltimaFila->text(), "NO");
    // Accepting stores the choice at once, without waiting for Salir.
    EXPECT_EQ(Valor(QStringLiteral("SELECT EtiquetaActiva FROM ControlEtiquetas")), "Otra");
    EXPECT_TRUE(v->Frame3D1->isEnabled());
    EXPECT_TRUE(v->NotaQsl->isEnabled());
    EXPECT_FALSE(v->PanelAbrir->isVisible());

    // A family whose designs were all deleted: an empty list, nothing to accept.
    libro->execute(QStringLiteral("DELETE FROM EtiquetasVariosQso"));
    v->VariosQsoEtiqueta->setChecked(true);
    v->AbrirEtiqueta->click();
    EXPECT_EQ(v->ListaEtiquetas->count(), 0);
    EXPECT_FALSE(v->AceptarEtiqueta->isEnabled());
    v->CancelarEtiqueta->click();
    // Cancelling the chooser has to bring back the panel and the controls it had blocked, even
    // when the list was empty.
    EXPECT_TRUE(v->PanelEtiquetaUsuario->isVisible());
    EXPECT_TRUE(v->Frame3D4->isEnabled());
}

// Puts rows in the stored labels, the print list and the addresses. Eliminar in QSL mode must
// empty the first two and leave the addresses alone.
TEST_F(Ventana, EliminarPreguntaYBorraSoloLasDelModo) {
    Etiquetas(3);
    libro->execute(QStringLiteral("INSERT INTO ListadoEtiquetasQsl (DatoQso) VALUES ('X')"));
    libro->execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre) VALUES ('EA1AA-Ana')"));
    auto v = Abre();
    EXPECT_EQ(v->NumEtiquetas->text(), "3");
    {
        // In a block of its own, so this script is gone before the next one starts and its "No"
        // cannot answer the second question.
        ui::BoxScript guion;
        guion.answer(Answer::No);
        v->Eliminar->click();
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].text, "¿De verdad quiere ELIMINAR las etiquetas almacenadas?\r\n\r\n");
        EXPECT_EQ(guion.boxes()[0].title, "¿Eliminar ALMACENADAS?");
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 3);
    }
    ui::BoxScript guion;
    guion.answer(Answer::Yes);
    v->Eliminar->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ListadoEtiquetasQsl")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DatosDirecciones")).toInt(), 1);
    EXPECT_EQ(v->NumEtiquetas->text(), "0");
    // With nothing stored there is nothing to delete or print, and Salir is the one of the three
    // buttons that stays enabled.
    EXPECT_FALSE(v->Eliminar->isEnabled());
    EXPECT_FALSE(v->Imprimir->isEnabled());
    EXPECT_TRUE(v->Salir->isEnabled());
}

// The same window serves the address labels with its own columns of `Control`, those ending in
// "Dir". QSL settings are neither read nor written in this mode.
TEST_F(Ventana, ModoDireccionesSinLosControlesDeQsl) {
    libro->execute(QStringLiteral("UPDATE Control SET NumFilasDir = 9, PrimeraFilaDir = 'NO'"));
    auto v = Abre(TipoEtiquetas::Direcciones);
    for (QWidget* w : {static_cast<QWidget*>(v->UnQsoEtiqueta), static_cast<QWidget*>(v->VariosQsoEtiqueta),
                       static_cast<QWidget*>(v->VariosQSOporQSL), static_cast<QWidget*>(v->OrdenarQso),
                       static_cast<QWidget*>(v->Label40), static_cast<QWidget*>(v->NotaQsl),
                       static_cast<QWidget*>(v->Label32)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(v->Label16->text(), "DIRECCIONES");
    // Comes from `NumFilasDir`; `NumFilas`, which the QSL mode reads, is empty here.
    EXPECT_EQ(Rojo(*v), 9);
    EXPECT_EQ(v->PrimeraFila->text(), "NO");
    EXPECT_EQ(v->NumEtiquetas->text(), "0");
    EXPECT_FALSE(v->Imprimir->isEnabled());
    EXPECT_EQ(v->Familia().cabecera, "EtiquetasDirec");
    // Leaving stores the address settings, not the QSL ones.
    v->Salir->click();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumFilasDir FROM Control")).toInt(), 9);
    // Format 9 has three columns, and the count is stored along with the format.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumColDir FROM Control")).toInt(), 3);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT NumFilas FROM Control")).isNull());
}

TEST_F(Ventana, LaEntradaVaciaDeDibujosNoCargaNada) {
    QDir::setCurrent(carpeta.path());
    // A real picture, if a small one, because this test checks that it is loaded and not just
    // listed.
    QPixmap dibujo(8, 8);
    dibujo.fill(Qt::blue);
    ASSERT_TRUE(dibujo.save(carpeta.file(QStringLiteral("Logo.bmp")), "BMP"));
    auto v = Abre();
    // The empty entry comes before the one picture, and it is the way to remove a picture again.
    ASSERT_EQ(v->FicherosBmp->count(), 2);
    EXPECT_EQ(v->FicherosBmp->item(0)->text(), "");
    EXPECT_FALSE(v->DibujoCargado);
    QTest::mouseClick(v->Picture1, Qt::LeftButton);  // the picture belongs to the user design
    // List items are not widgets and cannot be clicked as such, so the click goes to the viewport
    // at the middle of the item's rectangle.
    QTest::mouseClick(v->FicherosBmp->viewport(), Qt::LeftButton, {},
                      v->FicherosBmp->visualItemRect(v->FicherosBmp->item(1)).center());
    EXPECT_TRUE(v->DibujoCargado);
    EXPECT_FALSE(v->Image11->pixmap().isNull());
    QTest::mouseClick(v->FicherosBmp->viewport(), Qt::LeftButton, {},
                      v->FicherosBmp->visualItemRect(v->FicherosBmp->item(0)).center());
    EXPECT_FALSE(v->DibujoCargado);
    EXPECT_TRUE(v->Image11->pixmap().isNull());
}

// The row settings are checked again on Imprimir, since setText in these cases goes around the
// check on leaving a box. A refusal must come before the print list is refilled or a file is
// written.
TEST_F(Ventana, ImprimirRechazaLasFilasAntesDeTocarNada) {
    Etiquetas(2);
    // Printing refills this table, so the marker row still being there proves that the refusal
    // came first.
    libro->execute(QStringLiteral("INSERT INTO ListadoEtiquetasQsl (DatoQso) VALUES ('ANTES')"));
    auto v = Abre();
    // Format 1 has 10 rows and 2 columns: start row 1 clashes with an unused first row, 10 with an
    // unused last row, and row 11 or column 3 lie off the sheet.
    v->SeleccionaFormato(1);
    v->SalidaPdf = carpeta.file(QStringLiteral("e.pdf"));
    const struct {
        const char* primera;
        const char* ultima;
        const char* fila;
        const char* columna;
        const char* aviso;
    } casos[] = {
        {"NO", "SI", "1", "1", "Ha optado por 'NO imprimir en primera fila'"},
        {"SI", "NO", "10", "1", "Ha optado por 'NO imprimir en última fila'"},
        {"SI", "SI", "11", "1", "Inicio de impresion en fila inicial mayor que el número de Filas "},
        {"SI", "SI", "1", "3", "El inicio de impresión en columna es mayor que el número de columnas "},
    };
    for (const auto& c : casos) {
        v->PrimeraFila->setText(QString::fromLatin1(c.primera));
        v->UltimaFila->setText(QString::fromLatin1(c.ultima));
        v->FilaInicial->setText(QString::fromLatin1(c.fila));
        v->ColInicial->setText(QString::fromLatin1(c.columna));
        ui::BoxScript guion;
        v->Imprimir->click();
        EXPECT_EQ(guion.texts(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(Valor(QStringLiteral("SELECT DatoQso FROM ListadoEtiquetasQsl")), "ANTES");
        EXPECT_FALSE(QFile::exists(v->SalidaPdf));
        EXPECT_TRUE(v->Imprimir->isEnabled());
    }
    // One less than the rows passes with the last row unused; the second start row with the first.
    for (const auto& [primera, ultima, fila] : {std::tuple{"SI", "NO", "9"}, std::tuple{"NO", "SI", "2"}}) {
        v->PrimeraFila->setText(QString::fromLatin1(primera));
        v->UltimaFila->setText(QString::fromLatin1(ultima));
        v->FilaInicial->setText(QString::fromLatin1(fila));
        v->ColInicial->setText(QStringLiteral("1"));
        ui::BoxScript guion;
        v->Imprimir->click();
        EXPECT_TRUE(guion.boxes().isEmpty()) << guion.texts().join('|').toStdString();
        EXPECT_TRUE(QFile::exists(v->SalidaPdf));
        // Removed after each pass, so that the next one proves its own file and not this one.
        QFile::remove(v->SalidaPdf);
    }
}

// Prints the same labels twice, then once with the report template missing. Labels stay stored
// after printing, and a failed print must leave the window usable.
TEST_F(Ventana, ImprimirDosVecesLasMismasYUnFalloDejaLaHojaDesbloqueada) {
    Etiquetas(4);
    auto v = Abre();
    // Format 10, as the array starts at 0.
    QTest::mouseClick(v->Image[9], Qt::LeftButton);
    v->PrimeraFila->setText(QStringLiteral("SI"));
    v->VariosQsoEtiqueta->setChecked(true);
    v->OrdenarQso->setCurrentIndex(2);
    EXPECT_EQ(v->OrdenQsos, "DatoBanda");
    v->SalidaPdf = carpeta.file(QStringLiteral("e.pdf"));
    for (int vez = 0; vez < 2; ++vez) {
        ui::BoxScript guion;
        v->Imprimir->click();
        EXPECT_TRUE(guion.boxes().isEmpty());
        EXPECT_TRUE(QFile::exists(files::resolve(QStringLiteral("EQslV0.rpt"))));
        // Four after the second pass too: the list is replaced for each print, not added to.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ListadoEtiquetasQsl")).toInt(), 4);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 4);
    }
    // A store without the template: a message while the sheet stays locked, then all unlocked.
    {
        // The inner block closes this handle on the report store before the window prints from it.
        auto almacen = db::Database::open(files::resolve(QString::fromLatin1(schema::kBaseInformes)));
        almacen->execute(QStringLiteral("DELETE FROM Report WHERE Report = 'EQslV0'"));
    }
    ui::BoxScript guion;
    // Both start with the wrong value, so the test also fails if no box ever comes up.
    bool bloqueada = false, botones = true;
    // Looks at the window while the message is on screen, the one moment at which sheet and
    // buttons can be seen locked. After the click they are enabled again.
    guion.onBox([&](const ui::RecordedBox&) {
        bloqueada = v->DatosHojaBloqueados() && !v->FilaInicial->isEnabled();
        botones = v->Imprimir->isEnabled() || v->Salir->isEnabled() || v->Eliminar->isEnabled();
    });
    v->Imprimir->click();
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se han podido imprimir las etiquetas."));
    EXPECT_TRUE(bloqueada);
    EXPECT_FALSE(botones);
    EXPECT_FALSE(v->DatosHojaBloqueados());
    EXPECT_TRUE(v->FilaInicial->isEnabled());
    for (QPushButton* b : {v->Imprimir, v->Salir, v->Eliminar}) EXPECT_TRUE(b->isEnabled());
}

// The QSL type dialog's Imprimir opens the window in QSL mode and recounts.
TEST_F(Ventana, ElDialogoDeTipoDeQslLaAbre) {
    Etiquetas(2);
    qsl::Seleccion() = {};
    QString abierta;
    test::AlAbrirse<qsl::FTipoQsl>([&](qsl::FTipoQsl& d) {
        // Registered inside the action of the outer dialog and before Imprimir is pressed, because
        // that click does not return until the label window has closed.
        test::AlAbrirse<Imetiqsl>([&](Imetiqsl& e) {
            abierta = e.objectName() + e.Label16->text() + e.NumEtiquetas->text();
            e.Salir->click();
        });
        d.Imprimir->click();
        d.Cancelar->click();
    });
    qsl::MuestraTipoQsl(libro);
    qsl::DescargaTipoQsl();
    // Three texts run together: the object name "imetiqsl", the heading "Etiquetas QSL" and the
    // count 2.
    EXPECT_EQ(abierta, "imetiqslEtiquetas QSL2");
}

// "Ir a Diseño" with the program's openers: the family's designer opens over
// the label window, which stays on screen and, when the designer closes, has
// the design chosen there and takes keys and clicks; so does the QSL dialog
// under it afterwards.
class IrADiseno : public Ventana {
protected:
    void SetUp() override {
        Ventana::SetUp();
        // The designers' tables of the elements of each design.
        for (auto crea : {schema::CreaTablaQslVariosQso, schema::CreaTablaControlQslVariosQso,
                          schema::CreaTablaPropiedadesEtiquetas, schema::CreaTablaPropiedadesQslVariosQso,
                          schema::CreaTablaPropiedadesEtiquetasDirec, schema::CreaTablaPropiedadesEtiquetasVariosQso})
            crea(ruta);
        // The openers work from the shell globals and not from the fixture's handle, so the
        // logbook has to be named there as well.
        shell::Shell().BaseLibro = ruta;
        bv40::RegistraVentanas();
    }
    void TearDown() override {
        shell::BorraVentanas();
        qsl::DescargaTipoQsl();
        // A modal window left open would block the next test, so the list of what is on screen
        // goes into the message.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << test::LoQueHayEnPantalla().toStdString();
    }
    // Presses "Ir a Diseño" of `e`; `enDisenador` runs in the designer of type
    // D, which is then left by its Salir. True when it was shown over `e`.
    template <class D>
    bool VaYVuelve(Imetiqsl& e, const std::function<void(D&)>& enDisenador = {}) {
        // Stays false when the designer never appears, so the caller's check covers that case too.
        // It is worked out while the designer is open: the label window must be visible behind it,
        // be its parent and have handed over the modal state.
        bool encima = false;
        test::AlAbrirse<D>([&](D& d) {
            encima = e.isVisible() && d.parentWidget() == &e && QApplication::activeModalWidget() == &d;
            if (enDisenador) enDisenador(d);
            QTest::mouseClick(d.Cerrar, Qt::LeftButton);
        });
        // Returns after the designer has closed, so the caller goes on with the label window as
        // the operator would find it.
        QTest::mouseClick(e.DisenarEtiqueta, Qt::LeftButton);
        return encima;
    }
    // Queues a press of Salir for when `e`'s own event loop takes over again,
    // after the action that runs in it; `salio` tells that it was pressed.
    static void SaleLuego(Imetiqsl& e, bool& salio) {
        // The connection writes through `salio` when the button is pressed, so the caller's
        // variable has to live until the label window is gone.
        QObject::connect(e.Salir, &QPushButton::clicked, &e, [&salio] { salio = true; });
        // Posted, not sent: the keys wait in the queue until the window's loop runs again. If the
        // window has closed by itself before that, the button is not pressed and `salio` stays
        // false. Qt takes ownership of posted events, hence the `new`.
        QCoreApplication::postEvent(e.Salir, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        QCoreApplication::postEvent(e.Salir, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
    }
};

// Goes three windows deep: the QSL dialog opens the label window, which opens the designer. Each
// action is registered inside the one before it, and the checks run on the way back out, where the
// window underneath must be modal and answer keys and clicks again.
TEST_F(IrADiseno, ElDisenadorSeAbreEncimaYLaVentanaVuelveConElDisenoElegido) {
    Disenos("EtiquetasUsuario", "ControlEtiquetas");
    Etiquetas(2);
    qsl::Seleccion() = {};
    ui::BoxScript guion;
    bool encima = false, salio = false;
    QString vuelta;
    test::AlAbrirse<qsl::FTipoQsl>([&](qsl::FTipoQsl& d) {
        test::AlAbrirse<Imetiqsl>([&](Imetiqsl& e) {
            QTest::mouseClick(e.Label34, Qt::LeftButton);
            ASSERT_EQ(e.NombreEtiqueta->text(), "Mía '1'");
            ASSERT_TRUE(e.DisenarEtiqueta->isEnabled());
            encima = VaYVuelve<labels::Etiqueta>(e, [](labels::Etiqueta& w) {
                // Changes the active design from within the designer, so that the label window can
                // show on return that it reads the choice again.
                w.Abrir->click();
                const auto otra = w.ListaEtiquetas->findItems(QStringLiteral("Otra"), Qt::MatchExactly);
                ASSERT_EQ(otra.size(), 1);
                w.ListaEtiquetas->setCurrentItem(otra.first());
                w.AceptarEtiqueta->click();
            });
            // Back, with the design the designer left active, and modal again.
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), &e);
            // The name and the 4 rows belong to the design chosen in the designer; before it the
            // window showed the other one, with 5.
            EXPECT_EQ(e.NombreEtiqueta->text(), "Otra");
            EXPECT_EQ(e.NumFilas->text(), "4");
            QTest::mouseClick(e.NotaQsl, Qt::LeftButton);
            // Typing proves more than being visible: a window still blocked by a modal one would
            // not get these keys.
            QTest::keyClicks(e.NotaQsl, QStringLiteral("GRACIAS"));
            vuelta = e.NotaQsl->text();
            // Still waiting for the operator once this action is over.
            SaleLuego(e, salio);
        });
        // Comes back when the label window closes, by the key press that SaleLuego queued.
        QTest::mouseClick(d.Imprimir, Qt::LeftButton);
        EXPECT_TRUE(salio) << "the label window went by itself";
        // The QSL dialog answers its options, its deletion and Escape.
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        QTest::mouseClick(d.Option3D1(6), Qt::LeftButton);
        EXPECT_EQ(d.Eliminar->text(), "ELIMINAR QSL almacenadas");
        QTest::mouseClick(d.Option3D1(3), Qt::LeftButton);
        EXPECT_EQ(d.Eliminar->text(), "ELIMINAR etiquetas almacenadas");
        guion.answer(Answer::Yes);
        QTest::mouseClick(d.Eliminar, Qt::LeftButton);
        EXPECT_EQ(d.NumEtiquetas->text(), "0");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    qsl::MuestraTipoQsl(libro);
    EXPECT_TRUE(encima);
    EXPECT_EQ(vuelta, "GRACIAS");
    EXPECT_EQ(Valor(QStringLiteral("SELECT EtiquetaActiva FROM ControlEtiquetas")), "Otra");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 0);
    EXPECT_TRUE(qsl::Seleccion().TipoQslCancelado);
    // The one question asked in the whole round; neither the designer nor the way back may bring
    // up a box.
    EXPECT_EQ(guion.texts(), QStringList{QStringLiteral(
                                 "¿De verdad quiere ELIMINAR las etiquetas almacenadas?\r\n\r\nEn cualquier caso se "
                                 "pueden recuperar pulsando ALMACENAR antes de salir de la gestión de QSL")});
    EXPECT_EQ(guion.unexpected(), 0);
}

// The other families' designers go through the same opener.
TEST_F(IrADiseno, CadaFamiliaAbreSuDisenadorEncimaYVuelve) {
    // On its round mark: a click beside the text is no click on the option.
    const auto marca = [](QRadioButton* r) {
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
    };
    const struct {
        const char* familia;
        TipoEtiquetas tipo;
        // How the family is chosen in the window. Two of them go by a radio button; the address
        // mode has a single family and needs just the user design.
        std::function<void(Imetiqsl&)> elige;
        bool datos;  // the designer of data labels, not the QSL one
    } casos[] = {
        {"varios QSO por etiqueta", TipoEtiquetas::Qsl,
         [&](Imetiqsl& e) {
             marca(e.VariosQsoEtiqueta);
             // The picture, not its caption: the caption goes back to one QSO a label.
             QTest::mouseClick(e.Picture1, Qt::LeftButton, {}, QPoint(2, 2));
         },
         true},
        {"tarjeta de varios QSO", TipoEtiquetas::Qsl,
         [&](Imetiqsl& e) { marca(e.VariosQSOporQSL); }, false},
        {"direcciones", TipoEtiquetas::Direcciones,
         [](Imetiqsl& e) { QTest::mouseClick(e.Label34, Qt::LeftButton); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        bool encima = false, vuelta = false, salio = false;
        test::AlAbrirse<Imetiqsl>([&](Imetiqsl& e) {
            c.elige(e);
            ASSERT_TRUE(e.DisenarEtiqueta->isEnabled());
            encima = c.datos ? VaYVuelve<labels::EtiquetaDatos>(e) : VaYVuelve<labels::Etiqueta>(e);
            vuelta = e.isVisible() && QApplication::activeModalWidget() == &e;
            SaleLuego(e, salio);
        });
        // Runs the window until it is closed, so the local variables the actions write to are
        // still alive when the queued key arrives.
        qsl::AbreImetiqsl(libro, c.tipo, false, nullptr);
        EXPECT_TRUE(encima);
        EXPECT_TRUE(vuelta);
        EXPECT_TRUE(salio);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// ---- stored address labels ----

TEST(DireccionEtiqueta, LasCuatroLineasDeLaEstacion) {
    using qsl::DatosEstacionEtiqueta;
    // Each case gives the station's data and the four lines expected. "123" as a post office box
    // wins over the street and gives "P.O.BOX 123". A separate town replaces the one after the
    // code: "28001-Madrid" with "Getafe" gives "28001 Getafe". A province equal to the town is
    // left out.
    const struct {
        const char* caso;
        DatosEstacionEtiqueta e;
        QStringList lineas;  // Nombre, Direccion, Poblacion, Provincia
        // True when the station's country is the home country, here "España". For a foreign one it
        // is false and the last line carries the country in capitals instead of the province; with
        // no country given it is false and that line stays empty.
        bool conPais;
    } casos[] = {
        {"apartado y calle", {"EA1AA", "Ana", "123", "Rua 1", "27001-Lugo", "Lugo", "Lugo", "España"},
         {"EA1AA-Ana", "P.O.BOX 123", "27001 Lugo", ""}, true},
        {"en el extranjero", {"F5XX", "Jean", "", "Rue 2", "", "Paris", "Ile", "Francia"},
         {"F5XX-Jean", "Rue 2", "Paris", "FRANCIA"}, false},
        {"en casa con provincia", {"EA4BB", "", "", "", "28001-Madrid", "Getafe", "Madrid", "España"},
         {"EA4BB-", "", "28001 Getafe", "Madrid"}, true},
        {"población tras el código", {"F5XYZ", "JEAN", "", "RUE 2", "75002-PARIS", "", "PARIS", "Francia"},
         {"F5XYZ-JEAN", "RUE 2", "75002 PARIS", "FRANCIA"}, false},
        {"provincia igual a la población del código", {"EA1BB", "", "", "", "27001-Lugo", "", "Lugo", "España"},
         {"EA1BB-", "", "27001 Lugo", ""}, true},
        {"código sin población", {"EA2CC", "Luis", "", "", "48001", "", "", ""}, {"EA2CC-Luis", "", "48001 ", ""},
         false},
        {"nombre largo", {"EA3DDDDDDD", "Bartolomé de las Casas Fernández", "", "", "", "", "", ""},
         {"EA3DDDDDDD-Bartolomé de las Casa", "", "", ""}, false},
    };
    for (const auto& c : casos) {
        const auto f = qsl::DireccionDeEstacion(c.e, QStringLiteral("España"), 60);
        EXPECT_EQ((QStringList{f.Nombre, f.Direccion, f.Poblacion, f.Provincia}), c.lineas) << c.caso;
        EXPECT_EQ(f.conPais, c.conPais) << c.caso;
        // The first line is cut at 32 characters, callsign and hyphen included: "EA3DDDDDDD-"
        // takes 11 of them and leaves 21 for the name.
        EXPECT_LE(f.Nombre.size(), 32);
    }
}

// Takes the tables and helpers of Ventana but hides its Abre with one for the window that stores
// addresses. The station is in France and the home country is Spain, so the label has to carry the
// country.
class Direcciones : public Ventana {
protected:
    std::unique_ptr<qsl::Imetidir> Abre() {
        auto v = std::make_unique<qsl::Imetidir>(
            libro,
            qsl::DatosEstacionEtiqueta{"EA1AA", "Ana", "", "Rua Nova 1", "27001-Lugo", "Lugo", "Lugo", "Francia"},
            QStringLiteral("España"));
        v->show();
        return v;
    }
};

// Button and F12 both store, and the same address may be stored twice. After storing, Imprimir
// takes the place of Eliminar, and once printing has been visited both are gone.
TEST_F(Direcciones, AlmacenarDosVecesCuentaDosYCambiaLosBotones) {
    auto v = Abre();
    EXPECT_EQ(v->NumEtiquetas->text(), "0");
    EXPECT_FALSE(v->Eliminar->isEnabled());
    EXPECT_TRUE(v->Eliminar->isVisible());
    EXPECT_FALSE(v->Imprimir->isVisible());
    v->Aceptar->click();
    QTest::keyClick(v.get(), Qt::Key_F12);
    EXPECT_EQ(v->NumEtiquetas->text(), "2");
    EXPECT_FALSE(v->Eliminar->isVisible());
    EXPECT_TRUE(v->Imprimir->isVisible());
    // Compares the four lines of the two rows joined together; a single distinct value means that
    // both ways of storing wrote the same label.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT Nombre || Direccion || Poblacion || Provincia) FROM "
                                   "DatosDirecciones")).toInt(), 1);
    // The country is written in capitals into the province column, and `Pais` is left empty.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Provincia FROM DatosDirecciones")), "FRANCIA");
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Pais FROM DatosDirecciones")).isNull());

    // Printing opens the window in address mode; the labels stay.
    QString abierta;
    test::AlAbrirse<Imetiqsl>([&](Imetiqsl& e) {
        abierta = e.Label16->text() + e.NumEtiquetas->text();
        e.Salir->click();
    });
    v->Imprimir->click();
    EXPECT_EQ(abierta, "DIRECCIONES2");
    EXPECT_FALSE(v->Imprimir->isVisible());
    EXPECT_FALSE(v->Eliminar->isVisible());
    EXPECT_EQ(v->NumEtiquetas->text(), "2");
}

// Unlike the label window, this one deletes without a question, so the script is there just to
// prove that no box appeared. The print list is emptied along with the stored addresses.
TEST_F(Direcciones, EliminarSinPreguntarVaciaLasDosTablas) {
    libro->execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre) VALUES ('A'), ('B')"));
    libro->execute(QStringLiteral("INSERT INTO ListadoDirecciones (Nombre) VALUES ('A')"));
    auto v = Abre();
    EXPECT_EQ(v->NumEtiquetas->text(), "2");
    ui::BoxScript guion;
    v->Eliminar->click();
    EXPECT_TRUE(guion.boxes().isEmpty());
    EXPECT_EQ(v->NumEtiquetas->text(), "0");
    EXPECT_FALSE(v->Eliminar->isEnabled());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ListadoDirecciones")).toInt(), 0);
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(Direcciones, SinEstacionEnPantallaSeRechaza) {
    ui::BoxScript guion;
    // The null station must be met with a message and no window: this call would otherwise wait
    // for someone to close it.
    qsl::AbreImetidir(libro, nullptr, nullptr);
    EXPECT_EQ(guion.texts(), QStringList{"No hay ninguna estación en pantalla para almacenar su etiqueta."});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DatosDirecciones")).toInt(), 0);
}

}  // namespace prueba_imetiqsl
