#include "support/TempFolder.h"

#include <QCoreApplication>

namespace bv::test {

TempFolder::TempFolder(bool asProgramFolder) : programFolder_(asProgramFolder) {
    if (programFolder_) {
        hadHome_ = qEnvironmentVariableIsSet("BRIVANTE_HOME");
        previousHome_ = qgetenv("BRIVANTE_HOME");
        qputenv("BRIVANTE_HOME", dir_.path().toUtf8());
    }
}

TempFolder::~TempFolder() {
    if (programFolder_) {
        if (hadHome_)
            qputenv("BRIVANTE_HOME", previousHome_);
        else
            qunsetenv("BRIVANTE_HOME");
    }
}

QString binDir() {
    const QString fromEnv = qEnvironmentVariable("BV_BIN_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
}

QString sourceDir() {
    return qEnvironmentVariable("BV_SOURCE_DIR");
}

}  // namespace bv::test
