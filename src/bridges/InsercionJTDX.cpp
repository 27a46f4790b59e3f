#include "bridges/InsercionJTDX.h"

namespace bv::puentes {

void InsertaQsoJTDX(db::Database& libro, importadores::FilasImportacion& filas, QPlainTextEdit* registro) {
    (void)libro;
    (void)filas;
    (void)registro;
}

}  // namespace bv::puentes
