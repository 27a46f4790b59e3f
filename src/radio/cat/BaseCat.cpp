#include "radio/cat/BaseCat.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "radio/cat/EstadoCat.h"
#include "schema/Plantillas.h"

namespace bv::radio {

namespace {

const QString kSelectComandos = QStringLiteral(
    "SELECT Cmd, CmdTx, CmdRx, CmdRxOK, CmdRxNG1, CmdRxNG2, CmdRxNG3 FROM Comandos WHERE IdEquipo = ?");

FilaComando Fila(const db::Recordset& r) {
    return {r.text(QStringLiteral("Cmd")),      r.text(QStringLiteral("CmdTx")),
            r.text(QStringLiteral("CmdRx")),    r.text(QStringLiteral("CmdRxOK")),
            r.text(QStringLiteral("CmdRxNG1")), r.text(QStringLiteral("CmdRxNG2")),
            r.text(QStringLiteral("CmdRxNG3"))};
}

}  // namespace

std::shared_ptr<db::Database> AbreBaseCat() {
    const QString ruta = files::resolve(QString::fromLatin1(schema::kBaseCat));
    if (!files::exists(ruta))
        throw db::DbError(db::DbErrorCode::FileNotFound,
                          QStringLiteral("No se encuentra el fichero %1").arg(QString::fromLatin1(schema::kBaseCat)));
    return db::Database::open(ruta);
}

std::optional<FilaComando> LeeComandoCat(int idEquipo, const QString& cmd) {
    auto base = AbreBaseCat();
    auto filas = base->openRecordset(kSelectComandos + QStringLiteral(" AND Cmd = ?"), db::RecordsetType::Snapshot,
                                     {idEquipo, cmd});
    if (filas->eof()) return std::nullopt;
    return Fila(*filas);
}

std::optional<FilaComando> ComandoDelEquipo(const QString& cmd) {
    try {
        return LeeComandoCat(Cat().IdEquipoCat, cmd);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

QVector<FilaComando> LeeComandosCat(int idEquipo) {
    auto base = AbreBaseCat();
    auto filas = base->openRecordset(kSelectComandos, db::RecordsetType::Snapshot,
                                     {idEquipo});
    QVector<FilaComando> todas;
    for (; !filas->eof(); filas->moveNext()) todas.append(Fila(*filas));
    return todas;
}

}  // namespace bv::radio
