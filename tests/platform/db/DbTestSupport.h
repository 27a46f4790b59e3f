/*
 * Gives the database tests a fixture that creates a new file for each test, and a macro that
 * checks which error a statement throws. Tests work through the shared db handle; reopen() closes
 * it and opens the same path again, so that later reads come from the file. createQsos() has to
 * run before addQso(), which inserts into its table.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/Database.h"
#include "support/TempFolder.h"

namespace bv::db::test {

// Runs `statement` and expects a DbError with `code`.
#define EXPECT_DB_ERROR(statement, expectedCode)                                           \
    do {                                                                                   \
        try {                                                                              \
            statement;                                                                     \
            ADD_FAILURE() << "no DbError from: " #statement;                               \
        } catch (const ::bv::db::DbError& e) {                                             \
            EXPECT_EQ(int(e.code()), int(expectedCode)) << #statement << ": " << e.what(); \
        }                                                                                  \
    } while (0)

// A fresh database file in a temporary folder.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.file(QStringLiteral("Prueba.mdb"));
        db = Database::create(path);
    }
    // Recordsets opened before this call are closed along with the old handle; open them again
    // from the new one.
    std::shared_ptr<Database> reopen() {
        db->close();
        db = Database::open(path);
        return db;
    }
    // A table Qsos(Numero Long, Indicativo Text(24), Banda Text(8), Fecha Date,
    // Notas Memo) with non-unique indexes on Indicativo and (Banda, Indicativo).
    void createQsos() {
        TableDef t;
        t.name = QStringLiteral("Qsos");
        t.fields = {FieldDef::of(QStringLiteral("Numero"), FieldType::Long),
                    FieldDef::text(QStringLiteral("Indicativo"), 24),
                    FieldDef::text(QStringLiteral("Banda"), 8),
                    FieldDef::of(QStringLiteral("Fecha"), FieldType::Date),
                    FieldDef::of(QStringLiteral("Notas"), FieldType::Memo)};
        t.indexes = {
            IndexDef{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}},
            IndexDef{QStringLiteral("ClaveBanda"), {QStringLiteral("Banda"), QStringLiteral("Indicativo")}}};
        db->createTable(t);
    }
    // The call is a QVariant so that a test can pass Null (an invalid variant) or empty text (a
    // QString, even a null one). Fecha and Notas are not set.
    void addQso(int numero, const QVariant& call, const QVariant& band = QVariant()) {
        db->execute(QStringLiteral("INSERT INTO Qsos (Numero, Indicativo, Banda) VALUES (?, ?, ?)"),
                    {numero, call, band});
    }

    // Declared before db and so destroyed after it: the handle is let go before the folder that
    // holds its file.
    bv::test::TempFolder folder;
    QString path;
    std::shared_ptr<Database> db;
};

}  // namespace bv::db::test
