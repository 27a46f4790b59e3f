#pragma once

// The designer tests' logbook: the shipped template with the label tables
// of a first start, and the window opened on it, shown and active. Unless a
// fixture keeps the seeded active design, no design is active, so the window
// opens on its defaults.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStringList>
#include <memory>

#include "labels/Etiqueta.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace bv::test::disenadores {

class DisenadorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    labels::Etiqueta& abre(labels::ProveedorFuentes fuentes = [] {
        return QStringList{"Courier", "Arial", "Times"};
    });
    // Types `texto` into the field and leaves it with Enter.
    static void deja(QLineEdit* campo, const QString& texto);

    bool conDisenoActivo_ = false;
    TempFolder carpeta_;
    QString libro_;
    ui::BoxScript script_;
    std::unique_ptr<labels::Etiqueta> w_;
};

}  // namespace bv::test::disenadores
