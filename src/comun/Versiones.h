#pragma once

// File versions "a.b.c.d".

#include <QString>

namespace bv::comun {

// The version as one number, a × 65536 + b × 256 + c × 16 + d (so that
// 1.0.16.0 and 1.1.0.0 give the same); a missing or non-numeric part counts 0
// ("-4" is no number), a part above 10^12 counts 10^12, and an empty text
// gives 0. For showing only: versions are compared by
// VersionAnterior.
qint64 ValorVersion(const QString& version);

// True when `remota` is newer than `local`, compared part by part as numbers
// (leading zeros allowed, "04" is 4; any number of digits). A missing part
// counts 0. A part of `remota` that is no number makes it never newer; one of
// `local` counts 0, so that an unreadable installed version is replaced.
bool VersionAnterior(const QString& local, const QString& remota);

}  // namespace bv::comun
