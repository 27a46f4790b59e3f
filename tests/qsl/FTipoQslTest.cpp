// The QSL type dialog through its widgets on a copy of the shipped logbook
// template: the options by route letter, the option restored from `Control`,
// the stored-label count and deletion, the keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"
#include "VentanaQslPrueba.h"
#include "platform/files/ProgramFolder.h"

namespace prueba_ftipoqsl {

using namespace bv;
using qsl::FTipoQsl;

// The dialog is one shared object that survives being closed, and its choices go to the shared
// Seleccion. SetUp clears the choices and TearDown drops the dialog, so within a test one opening
// can influence the next, but not from one test to another.
class TipoQsl : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
        if (!test::CopiaLibroPlantilla(ruta)) GTEST_SKIP() << "templates not built";
        libro = db::Database::open(ruta);
        qsl::Seleccion() = {};
    }
    void TearDown() override {
        qsl::DescargaTipoQsl();
        libro.reset();
    }
    // The opening with a route letter, `accion` while it is shown, then Cancelar.
    FTipoQsl& Abre(const QString& via, std::function<void(FTipoQsl&)> accion = {}) {
        // The route has to be in Seleccion before the dialog is shown, and the action has to be
        // registered too, because MuestraTipoQsl comes back after the dialog has closed. The
        // reference returned is the same dialog, now hidden but alive, so its widgets can still be
        // read.
        qsl::Seleccion().ViaQslSeleccionada = via;
        test::AlAbrirse<FTipoQsl>([accion](FTipoQsl& d) {
            EXPECT_EQ(test::MarcoFueraDePantalla(&d), "");
            if (accion) accion(d);
            // The action may have closed the dialog itself, as the Escape test does; Cancelar is
            // pressed just when it is still open.
            if (d.isVisible()) d.Cancelar->click();
        });
        qsl::MuestraTipoQsl(libro);
        return qsl::TipoQsl(libro);
    }
    QList<int> Habilitadas(const FTipoQsl& d) const {
        QList<int> r;
        for (int i = 0; i < FTipoQsl::kOpciones; ++i)
            if (d.Option3D1(i)->isEnabled()) r << i;
        return r;
    }
    // Null until an option has been stored for the first time, which the first test relies on.
    QVariant OpcionGuardada() { return libro->scalar(QStringLiteral("SELECT OpcionQsl FROM Control")); }

    test::TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<db::Database> libro;
};

// Opens the same dialog again and again with different route letters. `d` refers to it throughout
// and shows the result of the latest opening, so the order of the openings is part of what is
// tested.
TEST_F(TipoQsl, LasOpcionesDeCadaViaYLaUltimaRestablecida) {
    ASSERT_TRUE(OpcionGuardada().isNull());
    // First opening, nothing stored: option 0.
    FTipoQsl& d = Abre({});
    EXPECT_EQ(d.OpcionSeleccionada(), 0);
    EXPECT_TRUE(d.Option3D1(0)->isChecked());
    EXPECT_EQ(d.Aceptar->text(), "&Aceptar");
    // The dialog is already closed here, so isVisible() would be false for all its widgets.
    // isVisibleTo asks whether the widget would show if the dialog did.
    EXPECT_TRUE(d.Frame3D3->isVisibleTo(&d));
    EXPECT_FALSE(d.Frame3D5->isVisibleTo(&d));
    EXPECT_TRUE(d.QslViaAsociacion->isChecked());
    EXPECT_TRUE(d.NoQSLNoSocioURE->isChecked());
    EXPECT_FALSE(d.NoQSLNoSocioURE->isEnabled());
    // Cancelar closed the dialog, yet the option is in `Control`: storing it does not depend on
    // Aceptar.
    EXPECT_EQ(OpcionGuardada().toInt(), 0);

    const struct {
        const char* via;
        QList<int> habilitadas;
        // The option selected on opening. "E", "L" and "Q" leave one option enabled and select it;
        // "D" and "B" enable six, and coming from option 8 or from 0 they select 0.
        int opcion;
    } casos[] = {{"E", {5}, 5}, {"L", {7}, 7}, {"Q", {8}, 8}, {"D", {0, 1, 2, 3, 4, 6}, 0}, {"B", {0, 1, 2, 3, 4, 6}, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.via);
        Abre(QString::fromLatin1(c.via));
        EXPECT_EQ(Habilitadas(d), c.habilitadas);
        EXPECT_EQ(d.OpcionSeleccionada(), c.opcion);
        EXPECT_TRUE(d.Option3D1(c.opcion)->isChecked());
        EXPECT_EQ(OpcionGuardada().toInt(), c.opcion);
    }
    // After "B": the bureau route, its member check ticked and fixed.
    EXPECT_TRUE(d.QslViaAsociacion->isChecked());
    EXPECT_FALSE(d.QslViaDirecta->isEnabled());
    EXPECT_TRUE(d.NoQSLNoSocioURE->isChecked());

    Abre(QStringLiteral("D"));
    EXPECT_TRUE(d.QslViaDirecta->isChecked());
    EXPECT_FALSE(d.QslViaAsociacion->isEnabled());
    EXPECT_FALSE(d.QslOtrasVias->isEnabled());
    EXPECT_FALSE(d.NoQSLNoSocioURE->isChecked());
    EXPECT_FALSE(d.NoQSLNoSocioURE->isEnabled());

    Abre(QStringLiteral("E"));
    EXPECT_EQ(d.Aceptar->text(), "&Almacenar");
    EXPECT_TRUE(d.PaneleQsl->isVisibleTo(&d));
    EXPECT_EQ(d.Label6->text(), QStringLiteral("El fichero se obtiene en el directorio ") + files::folderText(files::programFolder()) +
                                    QStringLiteral(" con el nombre eQSL.ADI"));
    EXPECT_EQ(d.FicheroAdif(), "eQSL.ADI");
    EXPECT_FALSE(d.QslViaDirecta->isVisibleTo(&d));
    EXPECT_FALSE(d.Label1->isVisibleTo(&d));
    EXPECT_TRUE(d.NotaQsl->isVisibleTo(&d));

    Abre(QStringLiteral("Q"));
    EXPECT_TRUE(d.NoQSLNoSocioURE->isEnabled());
    EXPECT_FALSE(d.NoQSLNoSocioURE->isChecked());
    EXPECT_FALSE(d.QslViaAsociacion->isChecked());
    EXPECT_EQ(d.FicheroAdif(), "QDure.ADI");

    // "X" leaves everything as the previous opening did.
    Abre(QStringLiteral("X"));
    // The previous opening was "Q", so option 8 is still the one enabled and selected.
    EXPECT_EQ(Habilitadas(d), QList<int>{8});
    EXPECT_EQ(d.OpcionSeleccionada(), 8);

    // Without a route after "L": all nine, and option 7, in this run and the next.
    Abre(QStringLiteral("L"));
    Abre({});
    EXPECT_EQ(Habilitadas(d), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(d.OpcionSeleccionada(), 7);
    EXPECT_TRUE(d.QslViaDirecta->isEnabled());
    EXPECT_FALSE(d.QslOtrasVias->isEnabled());
    // Deletes the dialog, after which `d` must not be used. The new one has no earlier state to go
    // by, so the 7 it selects comes from `Control`.
    qsl::DescargaTipoQsl();
    FTipoQsl& otra = Abre({});
    EXPECT_EQ(otra.OpcionSeleccionada(), 7);
    EXPECT_TRUE(otra.Option3D1(7)->isChecked());
}

// Options 6 and 3 switch between several contacts a card and labels, and the caption of the delete
// button changes with them. Deletion is tried with both answers while the dialog is open, since
// Abre closes it afterwards.
TEST_F(TipoQsl, OpcionesDeEtiquetasYSuEliminacion) {
    libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoNumQso) VALUES ('EA4AA', 1), "
                                  "('EA4AB', 2)"));
    ui::BoxScript guion;
    Abre({}, [&](FTipoQsl& d) {
        d.Option3D1(6)->click();
        EXPECT_TRUE(qsl::Seleccion().ImprimirVariosQsoPorQsl);
        EXPECT_EQ(d.Eliminar->text(), "ELIMINAR QSL almacenadas");
        EXPECT_EQ(d.NumEtiquetas->text(), "2");
        EXPECT_TRUE(d.Eliminar->isEnabled());
        // With two labels stored, Imprimir is still disabled under option 6, while Eliminar
        // follows the count.
        EXPECT_FALSE(d.Imprimir->isEnabled());
        EXPECT_FALSE(d.NotaQsl->isVisible());
        d.Option3D1(3)->click();
        EXPECT_FALSE(qsl::Seleccion().ImprimirVariosQsoPorQsl);
        EXPECT_EQ(d.Eliminar->text(), "ELIMINAR etiquetas almacenadas");
        EXPECT_EQ(d.Label3->text().left(30), "   Esta opción de utilizar ETI");

        // Declined, nothing goes; accepted, the stored labels go.
        guion.answer(ui::Answer::No);
        d.Eliminar->click();
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 2);
        EXPECT_EQ(d.NumEtiquetas->text(), "2");
        guion.answer(ui::Answer::Yes);
        d.Eliminar->click();
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 0);
        EXPECT_EQ(d.NumEtiquetas->text(), "0");
        EXPECT_FALSE(d.Eliminar->isEnabled());

    });
    // One question for each of the two clicks; asserted because the first one is read by index
    // below.
    ASSERT_EQ(guion.boxes().size(), 2);
    EXPECT_EQ(guion.boxes()[0].title, "¿Eliminar ALMACENADAS?");
    EXPECT_EQ(guion.boxes()[0].text,
              "¿De verdad quiere ELIMINAR las etiquetas almacenadas?\r\n\r\nEn cualquier caso se pueden recuperar "
              "pulsando ALMACENAR antes de salir de la gestión de QSL");
    EXPECT_TRUE(qsl::Seleccion().TipoQslCancelado);
    EXPECT_EQ(guion.unexpected(), 0);
}

// The picture files, the ADIF file and the stored option are all in place before the dialog opens.
TEST_F(TipoQsl, TeclasDibujosYFicheroExistente) {
    for (const char* f : {"zeta.bmp", "QSL.BMP", "alfa.bmp"}) {
        QFile fichero(carpeta.file(QString::fromLatin1(f)));
        // Empty files are enough, because the test looks at the names in the list and loads no
        // picture.
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    {
        // The inner block closes the file, and so writes it out, before the dialog reads it. It
        // holds two records ending in <EOR>, which gives the count of 2 expected on opening.
        QFile adif(carpeta.file(QStringLiteral("LOTW.ADI")));
        ASSERT_TRUE(adif.open(QIODevice::WriteOnly));
        adif.write("cabecera <EOH>\r\n<CALL:5>EA4AA\r\n<EOR>\r\n\r\n<CALL:5>EA4AB\r\n<EOR>\r\n\r\n");
    }
    libro->execute(QStringLiteral("UPDATE Control SET OpcionQsl = 7"));
    ui::BoxScript guion;
    bool cerrado = false;
    Abre({}, [&](FTipoQsl& d) {
        EXPECT_EQ(d.NumContactosActuales->text(), "2");
        d.NuevoFichero->click();
        EXPECT_FALSE(d.FicheroExistente->isChecked());
        // A new file starts without contacts, so the count falls to 0; going back to the existing
        // file counts its two records again.
        EXPECT_EQ(d.NumContactosActuales->text(), "0");
        d.FicheroExistente->click();
        EXPECT_EQ(d.NumContactosActuales->text(), "2");

        d.Option3D1(0)->click();
        ASSERT_EQ(d.FicherosBmp->count(), 3);
        // QSL.BMP leads the list and is selected, ahead of alfa.bmp, which would come first by
        // name.
        EXPECT_EQ(d.FicherosBmp->itemText(0), "QSL.BMP");
        EXPECT_EQ(d.FicherosBmp->currentIndex(), 0);
        EXPECT_TRUE(d.FicherosBmp->isVisible());

        // Escape with Control and F12 with Shift must do nothing; the plain Escape that follows
        // closes the dialog.
        QTest::keyClick(d.NotaQsl, Qt::Key_Escape, Qt::ControlModifier);
        QTest::keyClick(d.NotaQsl, Qt::Key_F12, Qt::ShiftModifier);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.NotaQsl, Qt::Key_Escape);
        // Noted inside the action, because Abre would otherwise close the dialog and hide the
        // difference.
        cerrado = !d.isVisible();
    });
    EXPECT_TRUE(cerrado);
    EXPECT_TRUE(guion.boxes().isEmpty());
}

}  // namespace prueba_ftipoqsl
