#pragma once

// Small helpers of the QSL window tests: a copy of the shipped logbook
// template, and a window opened by its main menu entry.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <QWidget>

#include "schema/Plantillas.h"
#include "shell/ventana/Ventanas.h"
#include "support/Rotulos.h"

namespace bv::test {

// Copies the shipped logbook template to `ruta`, writable; false when the
// templates are not built.
inline bool CopiaLibroPlantilla(const QString& ruta) {
    if (!QFile::copy(QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01")), ruta)) return false;
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Opens menu entry `entrada` over `principal` and returns its window, active,
// or null; under a window manager its frame lies on the screen.
template <class Ventana>
Ventana* AbreEntradaMenu(const char* entrada, QWidget& principal) {
    principal.show();
    shell::AbreEntrada(QString::fromLatin1(entrada), &principal);
    Ventana* ventana = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Ventana*>(w)) ventana = f;
    if (!ventana) return nullptr;
    QApplication::setActiveWindow(ventana);
    if (!QTest::qWaitForWindowActive(ventana)) return nullptr;
    EXPECT_EQ(MarcoFueraDePantalla(ventana), "");
    return ventana;
}

}  // namespace bv::test
