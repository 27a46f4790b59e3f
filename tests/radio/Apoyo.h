#pragma once

// What the CAT tests share: a program folder with the shipped CAT database,
// its Control row set to a radio, and waits on conditions.

#include <QString>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace bv::test {

class CatPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The active configuration of BvCat.Mdb.
    void PonControl(const QString& marca, const QString& modelo, int puerto, bool rts = false, bool dtr = true);
    // One field of a row of BvCat.Mdb.
    void PonCampo(const QString& tabla, const QString& donde, const QVariant& clave, const QString& campo,
                  const QVariant& valor);
    QVariant LeeCampo(const QString& tabla, const QString& donde, const QVariant& clave, const QString& campo);
    QString base() const { return carpeta.file(QStringLiteral("BvCat.Mdb")); }

    TempFolder carpeta{true};
};

// Waits up to `ms` for the condition, handling events meanwhile.
bool Espera(const std::function<bool()>& condicion, int ms = 8000);

}  // namespace bv::test
