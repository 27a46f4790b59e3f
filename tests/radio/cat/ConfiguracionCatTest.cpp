// The CAT set-up windows on a copy of the shipped CAT database: the
// configuration selector and ConectarCat, with ports on pseudo-terminals.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Apoyo.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/FConectarCat.h"
#include "radio/cat/FSeleccionarCat.h"
#include "support/Espera.h"
#include "support/Pty.h"
#include "support/Rotulos.h"

using namespace bv::radio;
using namespace bv::test;
using bv::ui::Answer;
using bv::ui::BoxScript;

namespace prueba_configuracion_cat {

class ConfiguracionCat : public CatPrueba {
protected:
    void SetUp() override {
        CatPrueba::SetUp();
        // Only the ports a test gives exist.
        for (int i = 1; i <= 16; ++i)
            bv::serial::setDevice(i, carpeta.file(QStringLiteral("no-hay-tty%1").arg(i)));
    }
    void PonGuardada(int n, const QString& marca, const QString& modelo, int puerto) {
        PonCampo(QStringLiteral("ConfiguracionesCAT"), QStringLiteral("IdControl"), n,
                 QStringLiteral("MarcaActual"), marca);
        PonCampo(QStringLiteral("ConfiguracionesCAT"), QStringLiteral("IdControl"), n,
                 QStringLiteral("ModeloActual"), modelo);
        PonCampo(QStringLiteral("ConfiguracionesCAT"), QStringLiteral("IdControl"), n,
                 QStringLiteral("Puerto"), puerto);
    }
    QVariant Control(const char* campo) {
        return LeeCampo(QStringLiteral("Control"), QStringLiteral("1"), 1, QString::fromLatin1(campo));
    }
    QVariant Guardada(int n, const char* campo) {
        return LeeCampo(QStringLiteral("ConfiguracionesCAT"), QStringLiteral("IdControl"), n,
                        QString::fromLatin1(campo));
    }
    std::unique_ptr<FConectarCat> Abre() {
        auto d = std::make_unique<FConectarCat>();
        d->show();
        QApplication::setActiveWindow(d.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        EXPECT_EQ(bv::test::MarcoFueraDePantalla(d.get()), "");
        return d;
    }
    static void Elige(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }
};

TEST_F(ConfiguracionCat, ElSelectorTitulaActivaYCancela) {
    PonGuardada(1, QStringLiteral("YAESU"), QStringLiteral("FT-990"), 2);
    PonGuardada(4, QStringLiteral("YAESU"), QStringLiteral("FT-990"), 2);
    Cat().PosicionVentanaQso = {100, 1200, 12000};
    {
        FSeleccionarCat s;
        EXPECT_EQ(s.ActivarConfiguracionUna->text(), QStringLiteral("Activar modelo FT-990"));
        EXPECT_EQ(s.ActivarConfiguracionDos->text(), QStringLiteral("Activar configuración 2 (Sin CAT)"));
        EXPECT_EQ(s.ActivarConfiguracionTres->text(), QStringLiteral("Activar Configuración 3 (Sin CAT)"));
        EXPECT_EQ(s.ActivarConfiguracionCuatro->text(), QStringLiteral("Activar para modelo FT-990"));
        EXPECT_EQ(s.x(), 1200 + 12000 - s.width() - 2);
        EXPECT_EQ(s.y(), 100);
        // Aceptar with nothing chosen: no connection.
        s.Aceptar->click();
        EXPECT_FALSE(Cat().ConexionCatPedida);
    }
    {
        FSeleccionarCat s;
        s.Cancelar->click();
        EXPECT_TRUE(Cat().ConexionCatPedida);  // with what Control holds
        EXPECT_EQ(Control("MarcaActual").toString(), QStringLiteral("Sin CAT"));
    }
    // Activating configuration 3 copies its twelve memories, empty ones too.
    PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 3);
    PonCampo(QStringLiteral("Control"), QStringLiteral("1"), 1, QStringLiteral("MemCat2"),
             QStringLiteral("7050"));
    PonGuardada(3, QStringLiteral("KENWOOD"), QStringLiteral("TS-590S"), 6);
    PonCampo(QStringLiteral("ConfiguracionesCAT"), QStringLiteral("IdControl"), 3, QStringLiteral("MenCat1"),
             QStringLiteral("14195.5"));
    Cat().ConexionCatPedida = false;
    FSeleccionarCat s;
    s.ActivarConfiguracionTres->setChecked(true);
    s.Aceptar->click();
    EXPECT_TRUE(Cat().ConexionCatPedida);
    EXPECT_EQ(Control("MarcaActual").toString(), QStringLiteral("KENWOOD"));
    EXPECT_EQ(Control("ModeloActual").toString(), QStringLiteral("TS-590S"));
    EXPECT_EQ(Control("Puerto").toInt(), 6);
    EXPECT_TRUE(Control("RTS").toBool());
    EXPECT_EQ(Control("MemCat1").toString(), QStringLiteral("14195.5"));
    EXPECT_EQ(Control("MemCat2").toString(), QString());
}

// Placed at the top right of a QSO window as wide as the screen, its frame
// (title bar and borders, where a window manager draws them) stays on it.
TEST_F(ConfiguracionCat, ElSelectorJuntoAUnaVentanaQsoAnchaQuedaEnLaPantalla) {
    if (!qEnvironmentVariableIsSet("BV_GESTOR_VENTANAS")) GTEST_SKIP() << "sin gestor de ventanas";
    PonGuardada(1, QStringLiteral("YAESU"), QStringLiteral("FT-990"), 2);
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    Cat().PosicionVentanaQso = {libre.top(), libre.left(), libre.width()};
    FSeleccionarCat s;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    EXPECT_EQ(MarcoFueraDePantalla(&s), "");
}

TEST_F(ConfiguracionCat, UnaBaseIlegibleAvisaYNoCambiaNada) {
    QFile::remove(base());
    BoxScript guion;
    guion.answer(Answer::Ok).answer(Answer::Ok);
    FSeleccionarCat s;
    s.ActivarConfiguracionDos->setChecked(true);
    s.Aceptar->click();
    EXPECT_FALSE(Cat().ConexionCatPedida);
    ASSERT_EQ(guion.texts().size(), 2);
    EXPECT_TRUE(
        guion.texts()[1].startsWith(QStringLiteral("No se puede leer o escribir la base de datos del CAT")));
}

TEST_F(ConfiguracionCat, LosPuertosConSuEstadoYCancelarDevuelveElControl) {
    Pty otro, delCat, libre;
    bv::serial::setDevice(2, otro.device());
    bv::serial::setDevice(4, delCat.device());
    bv::serial::setDevice(5, libre.device());
    QProcess ocupa;
    ocupa.start(QStringLiteral(BV_OCUPA_PUERTO), {otro.device()});
    ASSERT_TRUE(ocupa.waitForReadyRead(10000));
    bv::serial::SerialPort cat;
    cat.setPort(4);
    ASSERT_EQ(cat.open(), bv::serial::NoError);
    Cat().CatConfigurado = true;
    Cat().PuertoCatConfigurado = 4;
    PonControl(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 3);

    BoxScript guion;
    auto d = Abre();
    ASSERT_EQ(d->Puerto->count(), 17);
    EXPECT_EQ(d->Puerto->itemText(0), QString());
    EXPECT_EQ(d->Puerto->itemText(1), QStringLiteral("COM1 No Hay"));
    EXPECT_EQ(d->Puerto->itemText(2), QStringLiteral("COM2 En Uso"));
    EXPECT_EQ(d->Puerto->itemText(4), QStringLiteral("COM4 En Uso por CAT"));
    EXPECT_EQ(d->Puerto->itemText(5), QStringLiteral("COM5 Libre"));
    EXPECT_EQ(d->Puerto->itemText(16), QStringLiteral("COM16 No Hay"));
    ocupa.closeWriteChannel();
    ocupa.waitForFinished(10000);
    // Opening made configuration 1 active at once.
    EXPECT_EQ(Control("MarcaActual").toString(), QStringLiteral("Sin CAT"));
    EXPECT_TRUE(d->ConfiguracionUna->isChecked());
    EXPECT_EQ(d->Marca->currentText(), QStringLiteral("Sin CAT"));
    for (const char* marca : {"ICOM", "YAESU", "KENWOOD", "ELECRAFT", "FLEX RADIO", "TEN-TEC"})
        EXPECT_GT(d->Marca->findText(QString::fromLatin1(marca), Qt::MatchExactly), 0) << marca;
    EXPECT_EQ(d->Marca->count(), 7);  // "Sin CAT" and each make once

    // The CAT's port fails its test-open like any busy one.
    guion.answer(Answer::Ok);
    Elige(d->Puerto, QStringLiteral("COM4 En Uso por CAT"));
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("Error en puerto COM"));
    EXPECT_EQ(d->Puerto->currentIndex(), 0);

    // Configuration 4 loads like the others; Cancel puts Control back.
    d->ConfiguracionCuatro->setChecked(true);
    EXPECT_EQ(Control("RTS").toBool(), true);
    d->Cancelar->click();
    EXPECT_EQ(Control("MarcaActual").toString(), QStringLiteral("ICOM"));
    EXPECT_EQ(Control("ModeloActual").toString(), QStringLiteral("IC-7300"));
    EXPECT_EQ(Control("Puerto").toInt(), 3);
    EXPECT_FALSE(Cat().ConexionCatPedida);
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(ConfiguracionCat, AceptarGuardaControlYLaConfiguracionConSusMemorias) {
    Pty libre;
    bv::serial::setDevice(5, libre.device());
    BoxScript guion;
    auto d = Abre();
    d->ConfiguracionDos->setChecked(true);
    Elige(d->Marca, QStringLiteral("ICOM"));
    Elige(d->Modelo, QStringLiteral("IC-7300"));
    EXPECT_EQ(d->Baudios->currentText(), QStringLiteral("19200"));
    EXPECT_FALSE(d->Direccion->isHidden());
    EXPECT_TRUE(d->InfoEquipo2->text().startsWith(QStringLiteral("===> Algunos interfaces requieren")));
    Elige(d->Puerto, QStringLiteral("COM5 Libre"));
    EXPECT_EQ(guion.texts().size(), 0);
    d->ActivarDTR->setChecked(true);
    d->MemCat(0)->setText(QStringLiteral("014232.5678"));
    d->MemCat(11)->setText(QStringLiteral("7050"));
    d->Aceptar->click();
    EXPECT_EQ(guion.texts().size(), 0);
    EXPECT_TRUE(Cat().ConexionCatPedida);
    EXPECT_TRUE(Cat().CatConfigurado);
    EXPECT_EQ(Cat().PuertoCatConfigurado, 5);
    EXPECT_EQ(Control("MarcaActual").toString(), QStringLiteral("ICOM"));
    EXPECT_EQ(Control("Puerto").toInt(), 5);
    EXPECT_TRUE(Control("DTR").toBool());
    EXPECT_EQ(Control("MemCat1").toString(), QStringLiteral("14232.567"));
    EXPECT_EQ(Guardada(2, "ModeloActual").toString(), QStringLiteral("IC-7300"));
    EXPECT_EQ(Guardada(2, "Puerto").toInt(), 5);
    EXPECT_EQ(Guardada(2, "DTR").toInt(), -1);
    EXPECT_EQ(Guardada(2, "MenCat1").toString(), QStringLiteral("14232.567"));
    EXPECT_EQ(Guardada(2, "MenCat12").toString(), QStringLiteral("7050"));
}

// Each make's two help texts whole on the screen: each label as tall as its
// wrapped text, covered by no other control, inside a window that fits the
// screen (also run on a 1366 x 768 one).
TEST_F(ConfiguracionCat, LaAyudaDeCadaMarcaCabeEnteraEnLaPantalla) {
    auto d = Abre();
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* marca : {"ICOM", "YAESU", "KENWOOD", "ELECRAFT", "FLEX RADIO"}) {
        SCOPED_TRACE(marca);
        Elige(d->Marca, QString::fromLatin1(marca));
        ASSERT_GT(d->Modelo->count(), 0);
        Elige(d->Modelo, QString::fromLatin1(marca) == QStringLiteral("ICOM") ? QStringLiteral("IC-7300")
                                                                              : d->Modelo->itemText(0));
        // The layout settles over a few passes of the event loop.
        const auto enteras = [&] {
            for (QLabel* l : {d->InfoEquipo2, d->InfoEquipo})
                if (l->height() < l->heightForWidth(l->width())) return false;
            return true;
        };
        EsperaCondicion(enteras, 5000);
        EXPECT_EQ(MarcoFueraDePantalla(d.get()), "");
        Captura(d.get(), QStringLiteral("conectarcat-") + QString::fromLatin1(marca).replace(u' ', u'-'));
        EXPECT_TRUE(pantalla.contains(d->frameGeometry())) << d->frameGeometry().height();
        const auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(d.get(), QPoint(0, 0)), w->size()); };
        for (QLabel* ayuda : {d->InfoEquipo2, d->InfoEquipo}) {
            SCOPED_TRACE(ayuda->objectName().toStdString());
            ASSERT_FALSE(ayuda->text().isEmpty());
            ASSERT_TRUE(ayuda->isVisible());
            EXPECT_GE(ayuda->height(), ayuda->heightForWidth(ayuda->width()));
            const QRect sitio = enVentana(ayuda);
            EXPECT_TRUE(d->rect().contains(sitio));
            for (QWidget* otro : d->findChildren<QWidget*>()) {
                if (otro == ayuda || !otro->isVisible() || otro->isAncestorOf(ayuda) || otro->isWindow()) continue;
                if (qobject_cast<QGroupBox*>(otro)) continue;
                EXPECT_FALSE(sitio.intersects(enVentana(otro))) << otro->objectName().toStdString() << " "
                                                                << otro->metaObject()->className();
            }
        }
    }
}

TEST_F(ConfiguracionCat, ComprobacionesDeEquipoDireccionYMemorias) {
    Pty libre;
    bv::serial::setDevice(5, libre.device());
    BoxScript guion;
    auto d = Abre();
    // A model missing.
    Elige(d->Marca, QStringLiteral("KENWOOD"));
    EXPECT_EQ(d->Modelo->currentIndex(), -1);
    EXPECT_TRUE(d->InfoEquipo->text().isEmpty());
    guion.answer(Answer::Ok);
    d->Aceptar->click();
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.texts()[0], QStringLiteral("Debe seleccionar un modelo de equipo"));
    EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("ERROR DE CONFIGURACIÓN"));
    EXPECT_TRUE(d->isVisible());
    // RTS/CTS clears and locks "Activar RTS"; "NO" frees it, still cleared.
    Elige(d->Modelo, QStringLiteral("TS-590S"));
    EXPECT_EQ(d->ControlFlujo->currentText(), QStringLiteral("RTS/CTS"));
    EXPECT_FALSE(d->ActivarRts->isEnabled());
    EXPECT_FALSE(d->ActivarRts->isChecked());
    EXPECT_TRUE(d->Direccion->isHidden());
    EXPECT_TRUE(d->InfoEquipo2->text().startsWith(QStringLiteral("===> KENWOOD utiliza de forma estándar")));
    d->Modificar->click();
    EXPECT_FALSE(d->Aceptar->isEnabled());
    EXPECT_TRUE(d->ControlFlujo->isEnabled());
    d->ControlFlujo->setCurrentIndex(0);
    EXPECT_TRUE(d->ActivarRts->isEnabledTo(d->FrameEquipo));
    EXPECT_FALSE(d->ActivarRts->isChecked());
    d->CancelarBaudios->click();
    EXPECT_EQ(d->ControlFlujo->currentText(), QStringLiteral("RTS/CTS"));
    EXPECT_TRUE(d->Aceptar->isEnabled());

    // The ICOM address: exactly two hexadecimal digits.
    Elige(d->Marca, QStringLiteral("ICOM"));
    Elige(d->Modelo, QStringLiteral("IC-7300"));
    Elige(d->Puerto, QStringLiteral("COM5 Libre"));
    d->Modificar->click();
    struct Caso {
        const char* direccion;
        const char* mensaje;
    } casos[] = {{"", "Falta la dirección del equipo ICOM"},
                 {"A", "La dirección debe ser con 2 digitos HEXADECIMALES"},
                 {"ABC", "La dirección debe ser con 2 digitos HEXADECIMALES"},
                 {"ZZ", "La dirección debe ser con 2 digitos HEXADECIMALES"}};
    for (const Caso& c : casos) {
        guion.answer(Answer::Ok);
        const int antes = int(guion.texts().size());
        d->Direccion->setText(QString::fromLatin1(c.direccion));
        d->AceptarBaudios->click();
        ASSERT_EQ(guion.texts().size(), antes + 1) << c.direccion;
        EXPECT_EQ(guion.texts().last(), QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(d->AceptarBaudios->isEnabled());  // still editing
    }
    d->Direccion->setText(QStringLiteral("0A"));
    d->Baudios->setCurrentIndex(d->Baudios->findText(QStringLiteral("9600")));
    d->AceptarBaudios->click();
    EXPECT_FALSE(d->AceptarBaudios->isEnabled());
    EXPECT_EQ(LeeCampo(QStringLiteral("Equipos"), QStringLiteral("Modelo"), QStringLiteral("IC-7300"),
                       QStringLiteral("Direccion"))
                  .toString(),
              QStringLiteral("0A"));
    EXPECT_EQ(LeeCampo(QStringLiteral("Equipos"), QStringLiteral("Modelo"), QStringLiteral("IC-7300"),
                       QStringLiteral("Baudios"))
                  .toString(),
              QStringLiteral("9600"));

    // Memories: a point cuts to three decimals, two points are refused,
    // Enter in the last goes to the first; a letter beeps.
    struct Memoria {
        const char* escrito;
        bool valida;
        const char* queda;
    } memorias[] = {
        {"014232.5678", true, "14232.567"}, {"014232", true, "014232"}, {"14.232.0", false, "14.232.0"}};
    for (const Memoria& m : memorias) {
        d->MemCat(3)->setText(QString::fromLatin1(m.escrito));
        if (!m.valida) guion.answer(Answer::Ok);
        EXPECT_EQ(d->VerificaMemoriaCat(3), m.valida) << m.escrito;
        EXPECT_EQ(d->MemCat(3)->text(), QString::fromLatin1(m.queda));
    }
    EXPECT_EQ(guion.boxes().last().title, QStringLiteral("ERRROR EN FRECUENCIA"));
    d->MemCat(3)->clear();
    d->MemCat(11)->setFocus();
    QTest::keyClick(d->MemCat(11), Qt::Key_X);
    EXPECT_EQ(d->MemCat(11)->text(), QString());
    QTest::keyClick(d->MemCat(11), Qt::Key_Return);
    EXPECT_TRUE(d->MemCat(0)->hasFocus());
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_configuracion_cat
