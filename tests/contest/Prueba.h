#pragma once

// A fresh installation with the shipped databases as the program folder, the
// shell's working databases on it, and the contests window opened as the
// main menu opens it.

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>
#include <memory>

#include "contest/definiciones/FConcursos.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace bv::concursostest {

// A contest row: the shipped defaults of a new contest, with `cambios` by
// field name over them.
using Fila = std::map<QString, QVariant>;

class VentanaConcursos : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The keyer's and the modem's tables, as the start-up steps leave them
    // (Abre makes them).
    void PreparaTablasEstacion();
    QString Ruta() const { return carpeta.file(QStringLiteral("Concurso.Mdb")); }
    // Adds a contest row; returns its number.
    int AnadeConcurso(int numero, const QString& nombre, const QString& edicion, const Fila& cambios = {});
    void ConcursoActivo(const QVariant& numero);
    void Ejecuta(const QString& sql, const QVariantList& valores = {});
    // Opens the window through the menu's opener; null when it did not open.
    concursos::FConcursos* Abre();
    // Closes the window as its close box does; true when it went.
    bool Cierra();
    QString Caja(int i) const;
    void Teclea(int caja, const QString& texto);
    void DobleClick(int caja);
    void Sale(int caja);  // the focus leaves the box
    void Tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* destino = nullptr);

    test::TempFolder carpeta{true};
    ui::BoxScript script;
    QWidget principal;
    concursos::FConcursos* v = nullptr;
};

}  // namespace bv::concursostest
