#include "platform/files/Volumes.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>

namespace bv::files {

namespace {

QString userName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QStringList folders(const QString& path) {
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QStringList mountRoots() {
    const QString chosen = qEnvironmentVariable("BRIVANTE_MONTAJES");
    if (!chosen.isEmpty()) return chosen.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
}

QStringList mountedVolumes() {
    const QString own = userName();
    QStringList volumes;
    for (const QString& root : mountRoots()) {
        const QDir dir(root);
        for (const QString& name : folders(root)) {
            const QString path = dir.filePath(name);
            if (name == own) {
                for (const QString& medium : folders(path)) volumes.append(withSlash(QDir(path).filePath(medium)));
            } else {
                volumes.append(withSlash(path));
            }
        }
    }
    return volumes;
}

}  // namespace bv::files
