/*
 * Builds a throwaway QSL environment for each test and offers helpers to fill it, run an export
 * and inspect the result. SetUp prepares the databases and describes them in entorno. A test then
 * adds rows with Qso, calls Exporta, which selects rows and applies freshly built rules, and
 * checks the outcome through Marcas and Ficheros. TearDown resets the qsl state that lives outside
 * the fixture.
 */
#pragma once

// A temporary program folder with the databases a QSL run reads: the shipped
// logbook and countries templates with a few countries of our own, a station
// directory, an awards database and a member list; QSOs are added by Qso().

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QVariantMap>
#include <memory>

#include "platform/db/Database.h"
#include "qsl/ExportaQslAdif.h"
#include "qsl/FTipoQsl.h"
#include "qsl/ReglasEnvioQsl.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace bv::test {

using qsl::OpcionesEnvioQsl;
using qsl::ServicioQsl;

inline const QSet<QString> kSocios{QStringLiteral("EA4SOC"), QStringLiteral("EA8MGR")};

class LibroQsl : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir plantillas(schema::CarpetaPlantillas());
        const QString rutaLibro = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
        const QString rutaPaises = carpeta.file(QStringLiteral("PaisesDeEA4ZZZ.Mdb"));
        // GTEST_SKIP returns from SetUp at once, so libro and entorno stay unset, the test body
        // does not run, and TearDown still does.
        if (!QFile::copy(plantillas.filePath(QStringLiteral("BvLXX01")), rutaLibro) ||
            !QFile::copy(plantillas.filePath(QStringLiteral("BvPXX02")), rutaPaises))
            GTEST_SKIP() << "templates not built";
        // QFile::copy carries over the permissions of the source, so a read-only template would
        // give a copy that cannot be written.
        for (const QString& r : {rutaLibro, rutaPaises}) QFile::setPermissions(r, QFile::ReadOwner | QFile::WriteOwner);
        libro = db::Database::open(rutaLibro);
        {
            // The inner block drops this pointer before entorno hands the same path to the code
            // under test.
            auto paises = db::Database::open(rutaPaises);
            // The shipped rows go first, so only the four prefixes inserted below can resolve to a
            // country.
            for (const char* t : {"Regiones", "Prefijos", "Dxcc"})
                paises->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            struct P {
                const char* clave;
                bool sinBureau;
            };
            // T5 is the one entry with PaisSinBureau set; the key also serves as the country name.
            for (const P p : {P{"EA", false}, P{"EA8", false}, P{"K", false}, P{"T5", true}})
                paises->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, PaisSinBureau) VALUES (?, ?, ?)"),
                                {QLatin1String(p.clave), QLatin1String(p.clave), p.sinBureau});
            for (const char* p : {"EA", "EA8", "K", "T5"})
                paises->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                                {QLatin1String(p), QLatin1String(p)});
        }
        estaciones = db::Database::create(carpeta.file(QStringLiteral("Estacion.Mdb")));
        estaciones->createTable({QStringLiteral("Estaciones"),
                                 {db::FieldDef::text(QStringLiteral("Indicativo"), 24),
                                  db::FieldDef::of(QStringLiteral("NoEnviarQslActivacion"), db::FieldType::Boolean)},
                                 {}});
        // Values are positional and must follow the column order given to createTable: EA4ACT has
        // NoEnviarQslActivacion set, EA4NOA does not.
        estaciones->execute(QStringLiteral("INSERT INTO Estaciones VALUES ('EA4ACT', 1), ('EA4NOA', 0)"));
        {
            auto diplomas = db::Database::create(carpeta.file(QStringLiteral("DiplomasDeEA4ZZZ.Mdb")));
            diplomas->createTable({QStringLiteral("Diploma"),
                                   {db::FieldDef::text(QStringLiteral("Diploma"), 50),
                                    db::FieldDef::text(QStringLiteral("ReferenciaTipo"), 10)},
                                   {}});
            diplomas->execute(QStringLiteral("INSERT INTO Diploma VALUES ('Municipios', 'DME-')"));
        }
        // Stations are passed as an open shared handle, while countries and awards are passed as
        // file paths.
        entorno.Estaciones = estaciones;
        entorno.BasePaises = rutaPaises;
        entorno.BaseDiplomas = carpeta.file(QStringLiteral("DiplomasDeEA4ZZZ.Mdb"));
        entorno.EsSocio = [](const QString& c) { return kSocios.contains(c); };
        entorno.Adif.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        entorno.Carpeta = carpeta.path();
        // Sent before: the same-band test finds them.
        Qso({{"NumeroQso", 100}, {"Indicativo", "EA4YA"}, {"FechaEnvioQsl", QDate(2026, 1, 2)}});
        // Numbers 100 and 101 lie above the default upper bound of Seleccion, so Exporta never
        // selects them, yet they remain in the logbook for lookups. Both take band 14 from the
        // defaults in Qso.
        Qso({{"NumeroQso", 101}, {"Indicativo", "EA4YB"}, {"Barra", "/P"}, {"FechaEnvioQsl", QDate(2026, 1, 2)}});
    }
    void TearDown() override {
        qsl::DescargaTipoQsl();
        // The qualifier is needed because the fixture has its own Seleccion, which would hide this
        // one.
        qsl::Seleccion() = {};
    }

public:
    void Qso(const QVariantMap& valores) {
        QVariantMap v{{"Base", "FIJA"}, {"FechaQso", QDate(2026, 3, 1)}, {"HoraQso", "10:00"}, {"Banda", "14"},
                      {"Modo", "SSB"},  {"RsEnviado", "59"},             {"RsRecibido", "59"}, {"PideQsl", ""}};
        // Given values replace the defaults or add fields: passing NumeroQso 1 and Banda 7 keeps
        // SSB and 59 but changes the band. NumeroQso has no default, so callers supply it.
        for (auto it = valores.begin(); it != valores.end(); ++it) v[it.key()] = it.value();
        auto rs = libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        rs->addNew();
        for (auto it = v.begin(); it != v.end(); ++it) rs->setValue(it.key(), it.value());
        rs->update();
    }
protected:
    // Both bounds are inclusive, and the ordering keeps the export sequence predictable.
    std::unique_ptr<db::Recordset> Seleccion(int desde = 1, int hasta = 99) {
        return libro->openRecordset(
            QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso BETWEEN ? AND ? ORDER BY NumeroQso"),
            db::RecordsetType::Dynaset, {desde, hasta});
    }
    // "PideQsl|date sent" of a QSO.
    QString Marcas(int numero) {
        // The number must belong to an existing QSO. A null date shows as "~", so row 100 gives
        // "|2026-01-02" until something changes it.
        auto rs = libro->openRecordset(
            QStringLiteral("SELECT PideQsl, FechaEnvioQsl FROM LibroRidedir WHERE NumeroQso = ?"),
            db::RecordsetType::Snapshot, {numero});
        const QVariant fecha = rs->value(1);
        return rs->text(QStringLiteral("PideQsl")) + QLatin1Char('|') +
               (fecha.isNull() ? QStringLiteral("~") : fecha.toDate().toString(Qt::ISODate));
    }
    // The fixed default for ahora keeps time-dependent output repeatable.
    qsl::ResultadoExportacion Exporta(ServicioQsl s, bool nuevo, OpcionesEnvioQsl o,
                                      const QDateTime& ahora = QDateTime(QDate(2026, 12, 14), QTime(20, 31)),
                                      qsl::SeguimientoExportacion seguimiento = {}) {
        auto consulta = Seleccion();
        qsl::ReglasEnvioQsl reglas(o, *libro, entorno);
        return qsl::ExportaQslAdif(s, nuevo, *libro, *consulta, reglas, entorno, seguimiento, ahora);
    }
    QStringList Ficheros() {
        // Directories are listed too, and name filters ignore case by default, so "x.adi" also
        // matches; sorting by name gives a stable order to compare.
        QStringList r = QDir(carpeta.path()).entryList({QStringLiteral("*.ADI"), QStringLiteral("*.old")},
                                                      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return r;
    }

    // Declared first so that it is destroyed last, after the database handles below have been
    // released.
    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> libro, estaciones;
    qsl::EntornoQsl entorno;
};


}  // namespace bv::test
