#pragma once

// Reading and writing BvCat.Mdb: each call opens the file, does its work and
// closes it again, so another program may replace or change it meanwhile.
// Failures throw db::DbError.

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace bv::db {
class Database;
}

namespace bv::radio {

struct FilaComando {
    QString Cmd, CmdTx, CmdRx, CmdRxOK, CmdRxNG1, CmdRxNG2, CmdRxNG3;
};

// FileNotFound when the program folder has no BvCat.Mdb.
std::shared_ptr<db::Database> AbreBaseCat();
std::optional<FilaComando> LeeComandoCat(int idEquipo, const QString& cmd);
// The connected model's row of `cmd`; none also when the database cannot be
// read (what a sender needs: a command it cannot find is dropped).
std::optional<FilaComando> ComandoDelEquipo(const QString& cmd);
// Every row of the model, in table order.
QVector<FilaComando> LeeComandosCat(int idEquipo);

}  // namespace bv::radio
