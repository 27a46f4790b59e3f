#pragma once

// The large windows of the suite, opened as the menu opens them on a fresh
// installation, and the states of their panels, each reached from the one
// before as the operator would reach it.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <ostream>
#include <vector>

#include "PruebaLog.h"

namespace bv::ventanastest {

struct Estado {
    const char* nombre;
    std::function<void(QWidget*)> paso;
};
struct Caso {
    const char* ventana;
    std::vector<Estado> estados;
};

const std::vector<Caso>& Casos();

inline void PrintTo(const Caso& c, std::ostream* os) { *os << c.ventana; }

// A key or text typed where the keyboard focus of `ventana` is.
void Tecla(QWidget* ventana, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
void Teclea(QWidget* ventana, const QString& texto);

class VentanasSuite : public concursostest::VentanaLogConcurso, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window of the entry, shown and through its first activation.
    QWidget* Abre(const QString& nombre);
};

inline std::string NombreCaso(const ::testing::TestParamInfo<Caso>& info) {
    return std::string(info.param.ventana);
}

}  // namespace bv::ventanastest
