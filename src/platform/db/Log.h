#pragma once

// The db layer's log category, "bv.db".

#include <QLoggingCategory>

namespace bv::db {

Q_DECLARE_LOGGING_CATEGORY(lcDb)

}  // namespace bv::db
