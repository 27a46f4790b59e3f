#pragma once

// The log categories of the shell: the main window and its services, and the
// batches of start-up steps, which trace each step that fails.

#include <QLoggingCategory>

namespace bv::shell {

Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcLotes)

}  // namespace bv::shell
