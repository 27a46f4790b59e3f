#pragma once

// The log category of the contest windows: what a load or a display could
// not read.

#include <QLoggingCategory>

namespace bv::concursos {

Q_DECLARE_LOGGING_CATEGORY(bvConcursos)

}  // namespace bv::concursos
