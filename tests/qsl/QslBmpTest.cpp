// The picture QSL window through its menu entry and widgets, on a copy of the
// shipped logbook template in a temporary program folder: the folder and
// file lists, the checks of Aceptar, the page printed to a PDF file (read
// back with pdftoppm), the stored area and the keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "Bv40/RegistraVentanas.h"
#include "platform/db/Database.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qsl/QslBmp.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "support/TempFolder.h"
#include "VentanaQslPrueba.h"

namespace prueba_qslbmp {

using namespace bv;
using qsl::QslBmp;
using ui::RecordedBox;

// Drives the picture window as a user would and checks what it leaves behind. The fixture copies
// the logbook template into a temporary folder, adds sample pictures and sends the printer to a
// PDF file, so results can be read from the widgets, the Control table or the rendered page. Each
// test opens the window itself through Abre, and TearDown closes it before the window, printer and
// locale state shared by the process is put back.
void Dibujo(const QString& ruta, Qt::GlobalColor color, const char* formato = "BMP") {
    QImage i(80, 60, QImage::Format_RGB32);
    i.fill(color);
    ASSERT_TRUE(i.save(ruta, formato));
}

// The window is held in a QPointer, which turns null by itself when the window is destroyed. The
// tests wait on that to know that a close has finished, and TearDown uses it to see whether there
// is still something to close.
class DibujoQsl : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
        // A skip returns from SetUp, but gtest still calls TearDown. The saved locale then holds
        // the default it was constructed with, so restoring it changes nothing.
        if (!test::CopiaLibroPlantilla(ruta)) GTEST_SKIP() << "templates not built";
        localeAnterior = QLocale();
        // The Spanish locale gives the decimal comma expected in texts such as 0,00 and 10,50.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        shell::Shell().BaseLibro = QStringLiteral("LibroDeEA4ZZZ.Mdb");
        ui::Escala() = {};
        bv40::RegistraVentanas();
        // Both spellings of the extension must appear in the file list, and the PNG below must
        // not.
        Dibujo(carpeta.file(QStringLiteral("a.BMP")), Qt::red);
        Dibujo(carpeta.file(QStringLiteral("b.bmp")), Qt::green);
        Dibujo(carpeta.file(QStringLiteral("c.png")), Qt::blue, "PNG");
        // Opening for writing creates an empty file: its extension is right but it holds no
        // picture.
        ASSERT_TRUE(QFile(carpeta.file(QStringLiteral("rota.bmp"))).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("sub")));
        Dibujo(carpeta.file(QStringLiteral("sub/d.bmp")), Qt::green);
        pdf = carpeta.file(QStringLiteral("Dibujo.pdf"));
        report::setWindowPrintFile(pdf);
    }
    void TearDown() override {
        if (ventana) {
            ventana->close();
            // The wait runs the event loop until the window is really destroyed, for at most 5
            // seconds, so that the clean-up below does not start while it still exists.
            EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
        }
        shell::BorraVentanas();
        report::setWindowPrintFile({});
        QLocale::setDefault(localeAnterior);
    }
    // Opened by its menu entry over `principal`.
    QslBmp* Abre() {
        ventana = test::AbreEntradaMenu<QslBmp>(shell::entrada::QslBmp, principal);
        return ventana;
    }
    QStringList Lista(const QListWidget* l) const {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    void Elige(const char* fichero) {
        // The whole name has to match, and just once; otherwise the failure is recorded and the
        // selection stays as it was.
        const auto items = ventana->File1->findItems(QLatin1String(fichero), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        ventana->File1->setCurrentItem(items[0]);
    }
    QVariant Control(const char* campo) {
        // A separate read-only connection reads what has reached the file, not a value still held
        // by the window. The column name is put into the SQL text because a name cannot be a bound
        // parameter.
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        return libro->scalar(QStringLiteral("SELECT %1 FROM Control").arg(QLatin1String(campo)));
    }
    // The green rectangle of the PDF's page at 72 dpi: its size in points.
    QSize Verde() {
        // An invalid size comes back if pdftoppm fails or nothing green is found; otherwise the
        // top left corner is left in origen as well.
        QProcess p;
        const QString png = carpeta.file(QStringLiteral("pagina"));
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                 pdf, png});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
        const QImage pagina(png + QStringLiteral(".png"));
        // The limits start inside out, the minimum past the last pixel and the maximum at -1. The
        // first green pixel therefore sets all four, and a maximum still at -1 means that there
        // was none.
        int x0 = pagina.width(), y0 = pagina.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) {
                const QColor c = pagina.pixelColor(x, y);
                if (c.green() > 200 && c.red() < 60 && c.blue() < 60) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        if (x1 < 0) return {};
        origen = QPoint(x0, y0);
        // Both ends are part of the rectangle: green from column 3 to column 423 is 421 wide.
        return QSize(x1 - x0 + 1, y1 - y0 + 1);
    }

    test::TempFolder carpeta{true};
    QString ruta, pdf;
    QLocale localeAnterior;
    QWidget principal;
    QPointer<QslBmp> ventana;
    QPoint origen;
};

// One window goes through the folder list, the drive list and an unreadable folder in turn, so
// each part starts from the folder where the one before ended.
TEST_F(DibujoQsl, LasUnidadesCarpetasYSusDibujosBmp) {
    // One mounted volume of the test's own, "USB", with a picture at its root.
    const QByteArray montajes = qgetenv("BRIVANTE_MONTAJES");
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("media/USB")));
    Dibujo(carpeta.file(QStringLiteral("media/USB/e.bmp")), Qt::green);
    qputenv("BRIVANTE_MONTAJES", QFile::encodeName(carpeta.file(QStringLiteral("media"))));
    // The destructor restores the variable even when an ASSERT leaves the test early. The window
    // is opened after the change, so that it finds the test's volume and not the real ones.
    struct Restaura {
        QByteArray v;
        ~Restaura() { qputenv("BRIVANTE_MONTAJES", v); }
    } restaura{montajes};

    ASSERT_NE(Abre(), nullptr);
    EXPECT_FALSE(principal.isVisible());
    EXPECT_EQ(ventana->windowTitle(), "Imprimir dibujo para QSL");
    // Compared as QDir and not as text, so two spellings of the same path count as equal.
    EXPECT_EQ(QDir(ventana->Carpeta()), QDir(carpeta.path()));
    // The empty rota.bmp is listed too: the list goes by the extension and not by the content.
    EXPECT_EQ(Lista(ventana->File1), (QStringList{"a.BMP", "b.bmp", "rota.bmp"}));
    // The folder list: the chain from the root, then the sub-folders.
    const auto entrada = [this](const QString& nombre) {
        // The list is read afresh on each call because its rows change with the folder. Names are
        // trimmed before comparing, and -1 means not found.
        const QStringList l = Lista(ventana->Dir1);
        for (int i = 0; i < l.size(); ++i)
            if (l[i].trimmed() == nombre) return i;
        return -1;
    };
    ASSERT_GE(entrada("sub"), 0);
    ventana->Dir1->setCurrentRow(entrada("sub"));
    QTest::keyClick(ventana->Dir1, Qt::Key_Return);
    EXPECT_EQ(QDir(ventana->Carpeta()), QDir(carpeta.file(QStringLiteral("sub"))));
    EXPECT_EQ(Lista(ventana->File1), QStringList{"d.bmp"});
    Elige("d.bmp");
    EXPECT_FALSE(ventana->FicheroElegido().isEmpty());
    // The way back up: the parent folder is itself a row of the chain, found by the last part of
    // its path.
    ventana->Dir1->setCurrentRow(entrada(QFileInfo(carpeta.path()).fileName()));
    QTest::keyClick(ventana->Dir1, Qt::Key_Return);
    EXPECT_EQ(QDir(ventana->Carpeta()), QDir(carpeta.path()));
    EXPECT_TRUE(ventana->FicheroElegido().isEmpty());  // a new folder forgets the picture

    // The drive list: "/" and the mounted volume; choosing the volume opens its root.
    ASSERT_EQ(ventana->Drive1->count(), 2);
    EXPECT_EQ(ventana->Drive1->itemText(0), "/");
    EXPECT_EQ(ventana->Drive1->currentIndex(), 0);
    QTest::keyClick(ventana->Drive1, Qt::Key_Down);
    EXPECT_EQ(ventana->Drive1->currentIndex(), 1);
    EXPECT_EQ(QDir(ventana->Carpeta()), QDir(carpeta.file(QStringLiteral("media/USB"))));
    EXPECT_EQ(Lista(ventana->File1), QStringList{"e.bmp"});
    Elige("e.bmp");
    EXPECT_EQ(QFileInfo(ventana->FicheroElegido()), QFileInfo(carpeta.file(QStringLiteral("media/USB/e.bmp"))));

    // A folder that cannot be read: the system drive, with a beep.
    {
        ui::BoxScript guion;
        ventana->CambiaCarpeta(carpeta.file(QStringLiteral("no-existe")));
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].kind, RecordedBox::Kind::Beep);
    }
    EXPECT_EQ(ventana->Drive1->currentIndex(), 0);
    EXPECT_EQ(ventana->Carpeta(), "/");
    // An empty area in Control shows 0,00.
    EXPECT_EQ(ventana->AltoBmp->text(), "0,00");
    EXPECT_EQ(ventana->AnchoBmp->text(), "0,00");
}

// The order of the cases matters. A picture once chosen stays chosen, so the case without one has
// to come first. Its area of 20 x 5 breaks both limits and still gives no message, which shows
// that the picture is checked before the area.
TEST_F(DibujoQsl, LasComprobacionesDeAceptar) {
    ASSERT_NE(Abre(), nullptr);
    const struct {
        const char* fichero;  // nullptr: none chosen
        const char* alto;
        const char* ancho;
        const char* mensaje;
        // A pointer to member, because the table names a box before it is applied to the open
        // window. Null means that the focus is not checked.
        QLineEdit* QslBmp::*foco;
    } casos[] = {
        {nullptr, "20", "5", nullptr, nullptr},
        {"rota.bmp", "10", "14", nullptr, nullptr},
        {"b.bmp", "10,51", "14", "Sobrepasado el alto Máximo", &QslBmp::AltoBmp},
        {"b.bmp", "6,99", "14", "Sobrepasado el alto Mínimo", &QslBmp::AltoBmp},
        {"b.bmp", "", "14", nullptr, &QslBmp::AltoBmp},
        {"b.bmp", "diez", "14", nullptr, &QslBmp::AltoBmp},
        {"b.bmp", "10", "x", nullptr, &QslBmp::AnchoBmp},
        {"b.bmp", "10", "14.85", "Sobrepasado el ancho Máximo", &QslBmp::AnchoBmp},
        {"b.bmp", "10", "9,99", "Sobrepasado el ancho Mínimo", &QslBmp::AnchoBmp},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fichero ? c.fichero : "-") + " " + c.alto + " x " + c.ancho);
        if (c.fichero) Elige(c.fichero);
        ventana->AltoBmp->setText(QString::fromUtf8(c.alto));
        ventana->AnchoBmp->setText(QString::fromUtf8(c.ancho));
        // The focus is parked on Cancelar and click() does not move it, so finding it on a box
        // afterwards shows that the check put it there.
        ventana->Cancelar->setFocus();
        ui::BoxScript guion;
        ventana->Aceptar->click();
        ASSERT_GE(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].kind, RecordedBox::Kind::Beep);
        // A beep is recorded like a box, so a refusal with a message counts 2 and one without
        // counts 1.
        EXPECT_EQ(guion.boxes().size(), c.mensaje ? 2 : 1);
        if (c.mensaje) EXPECT_EQ(guion.boxes()[1].text, QString::fromUtf8(c.mensaje));
        if (c.foco) EXPECT_EQ(QApplication::focusWidget(), ventana->*c.foco);
        EXPECT_FALSE(QFile::exists(pdf));
        // The boxes keep what was typed.
        EXPECT_EQ(ventana->AltoBmp->text(), QString::fromUtf8(c.alto));
    }
    // None of the refused areas has been stored.
    EXPECT_TRUE(Control("AltoBmp").isNull());
}

TEST_F(DibujoQsl, ImprimeElDibujoDelTamanoDelAreaYLaGuarda) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no pdftoppm";
    ASSERT_NE(Abre(), nullptr);
    Elige("b.bmp");
    QSize tamanos[2];
    const char* altos[2] = {"10.5", "10,5"};
    for (int i = 0; i < 2; ++i) {
        // Removed before each pass, so that a file found afterwards comes from this pass.
        QFile::remove(pdf);
        ventana->AltoBmp->setText(QLatin1String(altos[i]));
        ventana->AnchoBmp->setText(QStringLiteral("14,84"));
        ui::BoxScript guion;
        QTest::keyClick(ventana->AltoBmp, Qt::Key_F12);
        EXPECT_TRUE(guion.boxes().isEmpty());
        ASSERT_TRUE(QFile::exists(pdf));
        tamanos[i] = Verde();
    }
    EXPECT_EQ(tamanos[0], tamanos[1]);
    // 1 pt = 20 twips: the area's size at 60 x 150 twips from the top left.
    EXPECT_NEAR(tamanos[0].width(), 8414.28 / 20, 1.5);
    // At 567 twips per centimetre, 14.84 gives 8414.28 twips or 420.7 points, and 10.5 gives
    // 5953.5 twips or 297.7 points. The margin leaves room for whole pixels.
    EXPECT_NEAR(tamanos[0].height(), 5953.5 / 20, 1.5);
    EXPECT_NEAR(origen.x(), 60 / 20.0, 1.5);
    EXPECT_NEAR(origen.y(), 150 / 20.0, 1.5);
    // A float holds 5953.5 exactly but not 8414.28, hence the tolerance for the width.
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 5953.5f);
    EXPECT_NEAR(Control("AnchoBmp").toDouble(), 8414.28, 0.01);
    EXPECT_EQ(ventana->AltoBmp->text(), "10,5");

    // Escape closes it and the main window comes back; reopened, the area
    // with two decimals.
    QTest::keyClick(ventana->File1, Qt::Key_Escape);
    // The old window must be gone before Abre puts a new one in the same pointer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
    EXPECT_TRUE(principal.isVisible());
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(ventana->AltoBmp->text(), "10,50");
    EXPECT_EQ(ventana->AnchoBmp->text(), "14,84");
}

// Picture and area are valid here, so the disabled button is what keeps F12 from printing; not
// even a beep is given. Escape with Control held down does not close the window.
TEST_F(DibujoQsl, LasTeclasConAceptarDesactivadoYConModificador) {
    ASSERT_NE(Abre(), nullptr);
    Elige("b.bmp");
    ventana->AltoBmp->setText(QStringLiteral("10"));
    ventana->AnchoBmp->setText(QStringLiteral("14"));
    ventana->Aceptar->setEnabled(false);
    ui::BoxScript guion;
    QTest::keyClick(ventana->AltoBmp, Qt::Key_F12);
    EXPECT_FALSE(QFile::exists(pdf));
    QTest::keyClick(ventana->AltoBmp, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(guion.boxes().isEmpty());
}

}  // namespace prueba_qslbmp
