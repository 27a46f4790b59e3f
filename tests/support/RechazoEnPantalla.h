#pragma once

// A save refused on screen: the key that saves is pressed where the focus
// is, the message box it opens is shown for real and closed with Enter, as an
// operator closes it, and the window is back with a focused widget.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "Espera.h"
#include "Ventana.h"
#include "platform/ui/MessageBox.h"

namespace bv::test {

// The text of the message box; fails the test when the window does not get
// the keyboard back.
inline QString RechazoCerradoConIntro(ui::BoxScript& guion, QWidget& ventana, Qt::Key graba = Qt::Key_F12) {
    QString texto;
    guion.answerOnScreen();
    AlAbrirse<QMessageBox>([&](QMessageBox& m) {
        texto = m.text();
        QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget(), graba);
    const bool vuelta = EsperaCondicion([&] {
        return !QApplication::activeModalWidget() && ventana.isActiveWindow() && QApplication::focusWidget();
    });
    EXPECT_TRUE(vuelta) << "the window did not get the keyboard back";
    QApplication::processEvents();
    return texto;
}

}  // namespace bv::test
