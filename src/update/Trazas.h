#pragma once

// The log category of the update programs.

#include <QLoggingCategory>

namespace bv::actualizacion {

Q_DECLARE_LOGGING_CATEGORY(lcActualizacion)

}  // namespace bv::actualizacion
