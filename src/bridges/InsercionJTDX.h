#pragma once

// Where a staged bridge QSO goes into the logbook: its country, municipality
// and province, the station directory, the duplicate test and the QSO
// number. Still to come: until then the staged row stays in
// `Importaciones` and nothing is written to the logbook.

class QPlainTextEdit;

namespace bv::db {
class Database;
}

namespace bv::importadores {
class FilasImportacion;
}

namespace bv::puentes {

// `registro` is the bridge's log box, one line per message handed on.
void InsertaQsoJTDX(db::Database& libro, importadores::FilasImportacion& filas, QPlainTextEdit* registro);

}  // namespace bv::puentes
