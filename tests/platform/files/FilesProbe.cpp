// Started by the files layer's tests: writes what it received (its arguments,
// its window state, its own file version) to FilesProbe.json in the program
// folder, whole or not at all, and ends.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QJsonObject report;
    report.insert(QStringLiteral("arguments"), QJsonArray::fromStringList(app.arguments().mid(1)));
    report.insert(QStringLiteral("stateVariable"), qEnvironmentVariable("BV_WINDOW_STATE"));
    report.insert(QStringLiteral("state"), int(bv::files::startedWindowState()));
    report.insert(QStringLiteral("version"), bv::files::ownFileVersion());
    QSaveFile out(bv::files::programFolder() + QStringLiteral("/FilesProbe.json"));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    out.write(QJsonDocument(report).toJson());
    return out.commit() ? 0 : 1;
}
