#pragma once

// The log category of the shared helpers. Every library that logs declares its
// own "bv.<subsystem>" category in its Trazas.h, so that a trace can be switched
// on for one subsystem (QT_LOGGING_RULES="bv.db.debug=true").

#include <QLoggingCategory>

namespace bv::comun {

Q_DECLARE_LOGGING_CATEGORY(lcComun)

}  // namespace bv::comun
