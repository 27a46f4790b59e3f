// Alt with an underlined letter: the one control shown and enabled that
// underlines it, the first of the window's when several do, the control a
// window's map binds the letter to, and nothing, not even a typed letter,
// when no control takes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/TeclasAcceso.h"

namespace {

using namespace bv;

class TeclasAccesoTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* capa = new QVBoxLayout(&ventana);
        caja = new QLineEdit(&ventana);
        primero = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
        segundo = new QPushButton(QStringLiteral("&Altas"), &ventana);
        otro = new QPushButton(QStringLiteral("Re&cibir"), &ventana);
        for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(primero),
                           static_cast<QWidget*>(segundo), static_cast<QWidget*>(otro)})
            capa->addWidget(w);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus();
        caja->setText(QStringLiteral("EA4"));
    }

    // The buttons pressed by Alt with `letra`, in order.
    QList<QPushButton*> Pulsa(char letra) {
        QList<QPushButton*> pulsados;
        QList<QMetaObject::Connection> conexiones;
        for (QPushButton* b : {primero, segundo, otro})
            conexiones << QObject::connect(b, &QPushButton::clicked, [&pulsados, b] { pulsados << b; });
        QTest::keyClick(caja, Qt::Key(Qt::Key_A + (letra - 'A')), Qt::AltModifier);
        QTest::qWait(250);  // the press a shortcut gives lasts a moment
        for (auto& c : conexiones) QObject::disconnect(c);
        return pulsados;
    }

    QWidget ventana;
    QLineEdit* caja = nullptr;
    QPushButton* primero = nullptr;
    QPushButton* segundo = nullptr;
    QPushButton* otro = nullptr;
};

TEST_F(TeclasAccesoTest, LaLetraDeUnSoloControlLoPulsa) {
    EXPECT_EQ(Pulsa('C'), QList<QPushButton*>{otro});
    EXPECT_EQ(caja->text(), QStringLiteral("EA4"));
}

TEST_F(TeclasAccesoTest, DeDosConLaMismaLetraPulsaElPrimeroDeLaVentana) {
    EXPECT_EQ(Pulsa('A'), QList<QPushButton*>{primero});
    primero->setEnabled(false);
    EXPECT_EQ(Pulsa('A'), QList<QPushButton*>{segundo});
    primero->setEnabled(true);
    primero->hide();
    EXPECT_EQ(Pulsa('A'), QList<QPushButton*>{segundo});
}

TEST_F(TeclasAccesoTest, LaLetraDeUnControlDeshabilitadoNoHaceNadaNiSeEscribe) {
    otro->setEnabled(false);
    EXPECT_TRUE(Pulsa('C').isEmpty());
    EXPECT_TRUE(Pulsa('Z').isEmpty());
    EXPECT_EQ(caja->text(), QStringLiteral("EA4"));
    // Without Alt the letters are typed as ever.
    QTest::keyClicks(caja, QStringLiteral("c"));
    EXPECT_EQ(caja->text(), QStringLiteral("EA4c"));
}

TEST_F(TeclasAccesoTest, UnaLetraReservadaVaSoloASuControl) {
    segundo->setObjectName(QStringLiteral("Reservado"));
    ui::ReservaTeclasAlt(&ventana, {{QLatin1Char('A'), QStringLiteral("Reservado")}});
    EXPECT_EQ(Pulsa('A'), QList<QPushButton*>{segundo});
    // Disabled, nobody else takes its letter; the window's own map may.
    segundo->setEnabled(false);
    int vistas = 0;
    class Mapa : public QObject {
    public:
        explicit Mapa(int& n) : n_(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_A) return false;
            ++n_;
            return true;
        }
        int& n_;
    } mapa(vistas);
    caja->installEventFilter(&mapa);
    EXPECT_TRUE(Pulsa('A').isEmpty());
    EXPECT_EQ(vistas, 1);
    caja->removeEventFilter(&mapa);
}

}  // namespace
