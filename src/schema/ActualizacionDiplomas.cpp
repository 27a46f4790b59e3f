/*
 * Rebuilds the awards database on the layout of a newer template. Everything is done in a work
 * copy: the old tables are poured into it, the version and some known misspellings are set right,
 * and only then is the old database saved and replaced. A Fallo or a DbError on the way becomes
 * the returned message, and the work copy is removed in either case.
 */
#include "schema/ActualizacionDiplomas.h"

#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"

namespace bv::schema {

namespace {

// A failure of the update, in the operator's words.
struct Fallo {
    QString texto;
};

// Quotes a table name for SQL, doubling inner quotes: a"b becomes "a""b". Names cannot be bound as
// parameters, so they pass through here.
QString Identificador(const QString& nombre) {
    QString n = nombre;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Rows of award 26 the last copy brought beyond the template's own list.
constexpr int kSobranteDiploma26 = 52;

// Zero when the table is absent, so it can be called on a template without it.
qint64 FilasDiploma26(db::Database& base) {
    if (!base.hasTable(QStringLiteral("ProvValidas"))) return 0;
    return base.scalar(QStringLiteral("SELECT count(*) FROM ProvValidas WHERE NumeroDiploma = 26")).toLongLong();
}

}  // namespace

void CopiaTablaDiplomas(db::Database& diplomas, db::Database& plantilla, const QString& tabla) {
    if (!plantilla.hasTable(tabla))
        throw Fallo{QStringLiteral("La tabla %1 no existe en la plantilla de Zudevivo").arg(tabla)};
    const db::TableDef origen = diplomas.tableDef(tabla);
    const db::TableDef destino = plantilla.tableDef(tabla);
    // Checked before anything is deleted. Extra fields at the end of the template's table are
    // allowed, and the copy sets no value in them.
    if (destino.fields.size() < origen.fields.size())
        throw Fallo{QStringLiteral("La tabla %1 de la plantilla de Zudevivo tiene menos campos").arg(tabla)};
    plantilla.execute(QStringLiteral("DELETE FROM ") + Identificador(destino.name));
    auto desde = diplomas.openRecordset(origen.name, db::RecordsetType::Table);
    auto hacia = plantilla.openRecordset(destino.name, db::RecordsetType::Table);
    qint64 fila = 0;
    try {
        for (; !desde->eof(); desde->moveNext()) {
            ++fila;
            hacia->addNew();
            // Columns are paired by number and their names are not compared, so the template must
            // keep the old fields first and in the same order.
            for (int c = 0; c < origen.fields.size(); ++c) hacia->setValue(c, desde->value(c));
            hacia->update();
        }
    } catch (const db::DbError& e) {
        // The count goes up before the row is written, so a failure in the third row is reported
        // as record 3.
        throw Fallo{QStringLiteral("Tabla %1, registro %2: %3").arg(tabla).arg(fila).arg(e.message())};
    }
    hacia->close();
    desde->close();
}

QString ActualizaBaseDiplomas(const RutasActualizacionDiplomas& rutas, const QString& version) {
    // The template is never written: the new database is built in a copy.
    const QString trabajo = rutas.diplomas + QStringLiteral(".Act");
    // A work file left by an interrupted run would otherwise be in the way of the new copy.
    QFile::remove(trabajo);
    QString error;
    try {
        db::copyDatabase(rutas.plantilla, trabajo);
        {
            auto viejo = db::Database::open(rutas.diplomas, db::Database::Mode::ReadOnly);
            auto nuevo = db::Database::open(trabajo);
            // Counted before the copying replaces the template's rows, because the later test
            // compares against the template's own number.
            const qint64 propias26 = FilasDiploma26(*nuevo);
            db::Transaction escritura(*nuevo);
            for (const QString& tabla : viejo->tableNames()) {
                // These are the Access system tables, which are not user data.
                if (tabla.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) continue;
                CopiaTablaDiplomas(*viejo, *nuevo, tabla);
            }
            // Exactly one row must change. With an empty table min(rowid) is null, no row matches,
            // and the update is given up.
            if (!nuevo->hasTable(QStringLiteral("AdmDiplomas")) ||
                nuevo->execute(QStringLiteral("UPDATE AdmDiplomas SET Version = ? WHERE rowid = "
                                              "(SELECT min(rowid) FROM AdmDiplomas)"),
                               {version}) != 1)
                throw Fallo{QStringLiteral("La tabla AdmDiplomas no tiene ningún registro")};
            // For award 26, a template with 100 rows makes 152 the limit: a copied list of 152
            // loses the 52 rows with the highest rowid, and one of 151 is left whole.
            if (nuevo->hasTable(QStringLiteral("ProvValidas"))) {
                nuevo->execute(QStringLiteral("UPDATE ProvValidas SET Provincia = 'GUIPUZCOA' "
                                              "WHERE Provincia = 'GUIPUZCUA'"));
                nuevo->execute(QStringLiteral("UPDATE ProvValidas SET Alias = 'GRAN CANARIA' "
                                              "WHERE Provincia = 'LAS PALMAS'"));
                // Only a list that an earlier template left 52 rows too long is cut.
                if (FilasDiploma26(*nuevo) >= propias26 + kSobranteDiploma26)
                    nuevo->execute(QStringLiteral("DELETE FROM ProvValidas WHERE rowid IN (SELECT rowid FROM "
                                                  "ProvValidas WHERE NumeroDiploma = 26 ORDER BY rowid DESC "
                                                  "LIMIT %1)")
                                       .arg(kSobranteDiploma26));
            }
            if (nuevo->hasTable(QStringLiteral("Diploma"))) {
                auto rs = nuevo->openRecordset(QStringLiteral("SELECT rowid, Diploma FROM Diploma"),
                                               db::RecordsetType::Snapshot);
                // Changes are gathered first and written once the recordset is closed, so the
                // table is not altered while it is being read.
                QList<std::pair<qint64, QString>> cambios;
                for (; !rs->eof(); rs->moveNext()) {
                    QString nombre = rs->value(1).toString();
                    if (nombre.left(6).toUpper() != QStringLiteral("EAPAÑA")) continue;
                    // Only the second letter is replaced: "EAPAÑA VHF" becomes "ESPAÑA VHF".
                    nombre[1] = QLatin1Char('S');
                    cambios.append({rs->value(0).toLongLong(), nombre});
                }
                rs->close();
                for (const auto& [id, nombre] : cambios)
                    nuevo->execute(QStringLiteral("UPDATE Diploma SET Diploma = ? WHERE rowid = ?"), {nombre, id});
            }
            escritura.commit();
            nuevo->close();
            viejo->close();
        }
        // Both databases are closed by now. The old one is saved before it is replaced, so a
        // failed backup leaves it in place.
        db::copyDatabase(rutas.diplomas, rutas.copia);
        db::replaceDatabase(trabajo, rutas.diplomas);
    } catch (const Fallo& f) {
        error = f.texto;
    } catch (const db::DbError& e) {
        error = e.message();
    }
    QFile::remove(trabajo);
    if (!error.isEmpty())
        return QStringLiteral("No se ha podido actualizar la base de datos de Zudevivo (%1). Sigue como estaba.")
            .arg(error);
    return {};
}

}  // namespace bv::schema
