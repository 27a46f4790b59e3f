#pragma once

// The designer tests' logbook: the shipped template with the label tables
// of a first start, and the window opened on it, shown and active.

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

    TempFolder carpeta_;
    QString libro_;
    ui::BoxScript script_;
    std::unique_ptr<labels::Etiqueta> w_;
};

}  // namespace bv::test::disenadores
