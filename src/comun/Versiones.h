#pragma once

// File versions "a.b.c.d", compared by value: a × 65536 + b × 256 + c × 16 + d.

#include <QString>

namespace bv::comun {

// A missing or non-numeric part counts as 0; an empty text gives 0.
qint64 ValorVersion(const QString& version);
// True when `local` is older than `remota`.
bool VersionAnterior(const QString& local, const QString& remota);

}  // namespace bv::comun
