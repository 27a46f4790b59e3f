#pragma once

// The nets window as its tests open it (defined with the window's own tests).

#include <gtest/gtest.h>

#include <memory>

#include "LibroPrueba.h"
#include "platform/db/Database.h"
#include "qso/ruedas/FQsos.h"
#include "stations/Estaciones.h"

class QWidget;

namespace bv::estaciones {
class RegistroEstacion;
}
namespace bv::db {
class Recordset;
}

namespace bv::test {

qso::ContextoRuedas ContextoPrueba(LibroPrueba& libro, estaciones::RegistroEstacion* registro,
                                   db::Recordset* banda);
// Shows the window and waits until it is the active one.
void Muestra(QWidget* ventana);

// A fresh logbook for the nets window, the session and the QSO state cleared
// first; the window, once opened, goes before what it was given.
class RedesPreparadas : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> banda;
    std::unique_ptr<qso::FQsos> ventana;
};

// The same with the window open and shown.
class RedesAbiertas : public RedesPreparadas {
protected:
    void SetUp() override;
};

}  // namespace bv::test
