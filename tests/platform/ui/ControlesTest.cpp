#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/Controles.h"

namespace {

using bv::ui::Boton;

// In a dialog, where a button left as it comes would take Enter as the
// default one.
TEST(Controles, BotonConSuNombreYSuFoco) {
    QDialog dialogo;
    auto* caja = new QLineEdit(&dialogo);
    auto* porDefecto = Boton("Aceptar", QStringLiteral("&Aceptar"), &dialogo);
    auto* clic = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), &dialogo, Qt::ClickFocus);
    auto* nunca = Boton("Salir", QStringLiteral("Salir"), &dialogo, Qt::NoFocus);
    EXPECT_EQ(porDefecto->objectName(), QStringLiteral("Aceptar"));
    EXPECT_EQ(clic->objectName(), QStringLiteral("Cancelar"));
    EXPECT_EQ(porDefecto->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(porDefecto->parentWidget(), &dialogo);
    EXPECT_EQ(porDefecto->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(clic->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(nunca->focusPolicy(), Qt::NoFocus);

    int pulsados = 0;
    for (QPushButton* b : {porDefecto, clic, nunca}) {
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
        QObject::connect(b, &QPushButton::clicked, [&pulsados] { ++pulsados; });
    }
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(pulsados, 0);
    EXPECT_TRUE(dialogo.isVisible());
}

TEST(Controles, SinModificadores) {
    struct Caso {
        Qt::KeyboardModifiers mods;
        bool libre;
    };
    const Caso casos[] = {
        {Qt::NoModifier, true},
        {Qt::KeypadModifier, true},
        {Qt::MetaModifier, true},
        {Qt::ShiftModifier, false},
        {Qt::ControlModifier, false},
        {Qt::AltModifier, false},
        {Qt::KeypadModifier | Qt::ShiftModifier, false},
    };
    for (const Caso& c : casos) {
        const QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F12, c.mods);
        EXPECT_EQ(bv::ui::SinModificadores(&tecla), c.libre) << int(c.mods);
    }
}

// The key reaches the box's own handling, and the focus does not move.
TEST(Controles, PulsaEnterSinMoverElFoco) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* caja = new QLineEdit(&ventana);
    auto* otra = new QLineEdit(&ventana);
    capa->addWidget(caja);
    capa->addWidget(otra);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    otra->setFocus();
    int enter = 0;
    QObject::connect(caja, &QLineEdit::returnPressed, [&enter] { ++enter; });
    bv::ui::PulsaEnter(caja);
    EXPECT_EQ(enter, 1);
    EXPECT_TRUE(otra->hasFocus());
}

// The font of the lists laid out in columns is of fixed pitch with the
// machine's fonts as they are, and again when fontconfig gives "monospace" to
// a proportional font (a second run of this case, with FONTCONFIG_FILE set).
TEST(Controles, LaLetraFijaEsDePasoFijo) {
    const QFont letra = bv::ui::LetraFija();
    const QFontInfo info(letra);
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    const QFontMetrics m(letra);
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("iiiiiiiiii")), m.horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
    EXPECT_EQ(letra.pointSizeF(), QApplication::font().pointSizeF());
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) {
        // The setup does stand for the fault: the system's fixed font is not.
        EXPECT_FALSE(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch());
    }
}

}  // namespace
