#pragma once

// The contest outputs over a fresh installation: the shipped logbook and
// countries databases in a temporary program folder, a contest's settings
// as a logging window holds them, and QSOs of its edition added row by row.

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "contest/salida/ListadosConcurso.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace bv::salidatest {

using Campos = std::map<QString, QVariant>;

class BaseSalida : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    void Ajusta(int slot, const QString& valor) { s.Ajustes[slot] = valor; }
    // Adds a QSO of the edition: number, band, callsign, then any field by name.
    void Qso(int numero, const QString& banda, const QString& indicativo, const Campos& campos = {});
    // Rows of a work table in stored order, the named columns as text.
    QList<QStringList> Filas(const QString& tabla, const QStringList& columnas) const;
    QString Valor(const QString& sql) const;

    test::TempFolder carpeta{true};
    ui::BoxScript script;
    std::shared_ptr<db::Database> libro;
    paises::EstadoPaises paises;
    concursos::SalidaConcurso s;
};

}  // namespace bv::salidatest
