#pragma once

// The log category of the schema steps that report what they leave out.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEsquema)
