#pragma once

// Internal to the files layer: case-insensitive path matching.

#include <QString>

namespace bv::files::detail {

QString joinPath(const QString& folder, const QString& name);
bool samePath(const QString& a, const QString& b);
// `path` made absolute (a relative one inside `folder`, itself relative to the
// program folder when relative; empty: the program folder) and cleaned.
QString absoluteIn(const QString& folder, const QString& path);
// Each component of an absolute path matched onto an existing entry without
// regard to case (an exact match first); the rest as given once one is missing.
QString matchCase(const QString& absolutePath);

// Where a copy or rename onto `path` lands: the existing entry of any case, or
// the name as given. `self` (the source) does not count as an existing target
// unless its name matches exactly, so a change of letter case can be made.
struct Target {
    QString path;
    bool exists = false;
    bool isSelf = false;
};
Target target(const QString& path, const QString& self);

}  // namespace bv::files::detail
