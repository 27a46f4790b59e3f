/*
 * Copies card fields from the safety copy of the station directory into the restored one, for
 * callsigns that appear in the logbook. The logbook is walked one distinct callsign per call, and
 * the position lives in the caller's `PaseoIndicativos` together with `anterior` and the counters,
 * so the same variables must go back in on each call. The update loop pulls callsigns from that
 * walk and writes inside a single transaction on the restored directory.
 */
#include "tools/GuiaCopia.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"

namespace bv::herramientas {

// Also runs on a walk that never opened, hence the test of `base`. The recordset goes before the
// database it reads from.
void PaseoIndicativos::Cierra() {
    consulta.reset();
    if (base) base->close();
    base.reset();
    abierto = false;
}

bool SiguienteIndicativoCopia(PaseoIndicativos& paseo, QString& anterior, qint32& total, qint32& leidos,
                              const QString& carpeta, const QString& baseLibro) {
    if (!paseo.abierto) {
        // A caller may have cleared `abierto` with the old recordset still held.
        paseo.Cierra();
        try {
            paseo.base = db::Database::open(files::resolveIn(carpeta, baseLibro), db::Database::Mode::ReadOnly);
            paseo.consulta = paseo.base->openRecordset(
                QStringLiteral("Select Indicativo From LibroRidedir Order By Indicativo"), db::RecordsetType::Snapshot);
        } catch (const db::DbError&) {
            paseo.Cierra();
            return false;
        }
        if (paseo.consulta->eof()) {
            paseo.Cierra();
            return false;
        }
        total = static_cast<qint32>(paseo.consulta->recordCount());
        paseo.abierto = true;
    }
    auto& q = *paseo.consulta;
    // Skipping repeats relies on the query's order. Rows A, A, B give A with `leidos` at 1, then B
    // with `leidos` at 3. The cursor moves on before the return, so the next call starts at the
    // following row.
    while (!q.eof()) {
        ++leidos;
        const QString indicativo = q.text(0);
        q.moveNext();
        if (indicativo != anterior) {
            anterior = indicativo;
            return true;
        }
    }
    // Closing here means that another call after False would start again from the first row.
    paseo.Cierra();
    return false;
}

bool ActualizaGuiaIndicativos(const QString& carpeta, const QString& baseLibro,
                              const std::function<void(int)>& avance) {
    std::shared_ptr<db::Database> guia, copia;
    try {
        guia = db::Database::open(files::resolveIn(carpeta, QStringLiteral("Estacion.Mdb")));
    } catch (const db::DbError&) {
        return false;
    }
    const QString rutaCopia = files::resolveIn(carpeta, QStringLiteral("BackEst.Mdb"));
    if (!files::exists(rutaCopia)) return true;
    try {
        copia = db::Database::open(rutaCopia, db::Database::Mode::ReadOnly);
    } catch (const db::DbError&) {
        // A copy that exists but cannot be opened counts as a missing one: the directory stays as
        // restored.
        return true;
    }
    try {
        if (!copia->hasTable(QStringLiteral("Estaciones"))) return true;
        const db::TableDef def = guia->tableDef(QStringLiteral("Estaciones"));
        const db::TableDef defCopia = copia->tableDef(QStringLiteral("Estaciones"));
        // Fields of the restored table that the copy has under the same name,
        // letter case included: (restored ordinal, copy ordinal).
        QVector<std::pair<int, int>> comunes;
        // Pairing by name lets the two tables differ in field order: a field at 3 here and 5 in
        // the copy gives (3, 5).
        for (int i = 0; i < def.fields.size(); ++i)
            for (int j = 0; j < defCopia.fields.size(); ++j)
                if (def.fields[i].name == defCopia.fields[j].name) comunes.append({i, j});

        // An exception in the loop leaves this scope without reaching the commit.
        db::Transaction escritura(*guia);
        PaseoIndicativos paseo;
        QString anterior;
        qint32 total = 0, leidos = 0;
        const QString porIndicativo = QStringLiteral("Select * From Estaciones Where Indicativo = ?");
        while (SiguienteIndicativoCopia(paseo, anterior, total, leidos, carpeta, baseLibro)) {
            auto ficha = copia->openRecordset(porIndicativo, db::RecordsetType::Snapshot, {anterior});
            if (!ficha->eof()) {
                auto destino = guia->openRecordset(porIndicativo, db::RecordsetType::Dynaset, {anterior});
                // A callsign missing from the restored directory gets a new card.
                if (destino->eof())
                    destino->addNew();
                else
                    destino->edit();
                for (const auto& [i, j] : comunes) {
                    const QVariant v = ficha->value(j);
                    // Blanks in the copy never erase restored data, but a numeric zero is written.
                    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) continue;
                    destino->setValue(i, v);
                }
                destino->update();
            }
            // Progress follows rows, not distinct callsigns: 50 of 200 gives 25. The 64-bit
            // product avoids overflow, and the minimum caps the result at 100.
            if (avance && total > 0) avance(static_cast<int>(qint64(std::min(leidos, total)) * 100 / total));
        }
        escritura.commit();
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

}  // namespace bv::herramientas
