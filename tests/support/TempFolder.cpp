/*
 * Names temporary folders after the process that owns the test run, so that leftovers can be told
 * from folders in use, and finds the program's build and source folders. The owner's pid travels
 * in an environment variable that child processes inherit. PreparaCarpetasTemporales() must run
 * before the first folder is made, since it sets that variable.
 */
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace bv::test {

TempFolder::TempFolder(bool asProgramFolder) : dir_(PlantillaTemporal()), programFolder_(asProgramFolder) {
    if (programFolder_) {
        // An unset variable and an empty one both read as empty, so the flag is what lets the
        // destructor restore the right state.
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

namespace {

QByteArray Dueno() { return qgetenv("BV_PRUEBAS_PID"); }

// Signal 0 only asks whether the process exists. A refusal for lack of permission still proves it
// does, so only ESRCH counts as dead.
bool Vivo(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH); }

// The folders in TMPDIR named for `pid`, or for any pid when it is 0, with it.
QList<QPair<QString, qint64>> Carpetas(qint64 pid) {
    QList<QPair<QString, qint64>> r;
    const QDir tmp(QDir::tempPath());
    static const QRegularExpression nombre(QStringLiteral("^bv(\\d+)-.{6}$"));
    // The wildcard only narrows the listing; the expression then takes the pid, 1234 from
    // "bv1234-a1B2c3".
    for (const QString& n : tmp.entryList({QStringLiteral("bv*-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto m = nombre.match(n);
        if (!m.hasMatch()) continue;
        const qint64 de = m.captured(1).toLongLong();
        if (pid == 0 || de == pid) r.append({tmp.filePath(n), de});
    }
    return r;
}

}  // namespace

QString PlantillaTemporal() {
    return QDir::tempPath() + QStringLiteral("/bv%1-XXXXXX").arg(QString::fromLatin1(Dueno()));
}

void PreparaCarpetasTemporales() {
    bool ok = false;
    const qint64 padre = Dueno().toLongLong(&ok);
    if (ok && padre != ::getpid() && Vivo(padre)) return;  // its parent's folders
    qputenv("BV_PRUEBAS_PID", QByteArray::number(qint64(::getpid())));
    for (const auto& [ruta, pid] : Carpetas(0))
        if (!Vivo(pid)) QDir(ruta).removeRecursively();
}

void BorraCarpetasTemporales() {
    // A child that inherited the variable returns here, leaving the folders to the owner.
    if (Dueno() != QByteArray::number(qint64(::getpid()))) return;
    for (const auto& [ruta, pid] : Carpetas(::getpid())) QDir(ruta).removeRecursively();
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

QString plantillasGeneradas() {
    return QDir::cleanPath(binDir() + QStringLiteral("/../herramientas/Plantillas"));
}

}  // namespace bv::test
