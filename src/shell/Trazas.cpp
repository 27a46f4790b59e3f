#include "shell/Trazas.h"

namespace bv::shell {

Q_LOGGING_CATEGORY(lcShell, "bv.shell")
Q_LOGGING_CATEGORY(lcLotes, "bv.lotes")

}  // namespace bv::shell
