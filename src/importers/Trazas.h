#pragma once

// The log category of the importers ("bv.importers"): how long each write
// of an import held a shared file's lock, which another program's save
// waits behind.

#include <QLoggingCategory>

namespace bv::importadores {

Q_DECLARE_LOGGING_CATEGORY(lcImportadores)

}  // namespace bv::importadores
