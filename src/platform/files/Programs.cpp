/*
 * Finds the programs' executables, starts them, reads their versions and checks signatures.
 * startProgram turns a Windows file name into an executable of the programs' folder and hands it
 * to startExecutable, which puts the window state into the child's environment; the child reads it
 * back with startedWindowState. A version is found by scanning the file for a marker, and
 * signatures are checked with libsodium. Failure shows as an empty text or false, without a
 * message.
 */
#include "platform/files/Programs.h"

#include <sodium.h>

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/files/PathCase.h"
#include "platform/files/ProgramFolder.h"

namespace bv::files {

namespace {

// A static inside a function is set up at its first use, whatever the order of the globals
// elsewhere.
QString& programsFolderOverride() {
    static QString folder;
    return folder;
}

constexpr const char* kWindowStateVariable = "BV_WINDOW_STATE";

QString windowStateName(WindowState state) {
    switch (state) {
        case WindowState::Minimized:
            return QStringLiteral("Minimized");
        case WindowState::Maximized:
            return QStringLiteral("Maximized");
        case WindowState::Hidden:
            return QStringLiteral("Hidden");
        case WindowState::Normal:
            break;
    }
    return QStringLiteral("Normal");
}

// The marker that the build puts before the version. Put together at run time
// so that this library, linked into every program, holds no copy of it.
QByteArray versionMarker() {
    QByteArray marker(1, '\001');
    marker += "BVFILE";
    marker += "VERSION";
    marker += ':';
    return marker;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "a.b.c.d" at the start of `text`, ending there (no further digit or dot).
qsizetype versionLength(QByteArrayView text) {
    qsizetype i = 0;
    for (int group = 0; group < 4; ++group) {
        if (group > 0) {
            if (i >= text.size() || text[i] != '.') return 0;
            ++i;
        }
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]) && i - start < 9) ++i;
        if (i == start) return 0;
    }
    if (i < text.size() && (isDigit(text[i]) || text[i] == '.')) return 0;
    return i;
}

// fromHex skips characters that are no hex digits, so a faulty key would come out short while
// libsodium reads its full length; hence this check before decoding.
bool isHexKey(const QByteArray& text) {
    if (text.size() != qsizetype(2 * crypto_sign_PUBLICKEYBYTES)) return false;
    for (char c : text)
        if (!isDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

}  // namespace

QString programsFolder() {
    const QString& folder = programsFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void setProgramsFolder(const QString& folder) {
    programsFolderOverride() = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
}

QString programExecutable(const QString& windowsFileName) {
    QString name = windowsFileName.trimmed();
    // A bare file name only: nothing outside the programs' folder is reached.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..") ||
        name == QStringLiteral("."))
        return {};
    // The executables are looked up without the Windows ending: Vortana.EXE is searched as
    // Vortana, in any letter case.
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
    if (name.isEmpty()) return {};
    const QFileInfo info(resolveIn(programsFolder(), name));
    if (!info.isFile() || !info.isExecutable()) return {};
    return info.absoluteFilePath();
}

bool startProgram(const QString& windowsFileName, const QString& arguments, WindowState state) {
    const QString executable = programExecutable(windowsFileName);
    if (executable.isEmpty()) return false;
    return startExecutable(executable, arguments, state);
}

bool startExecutable(const QString& path, const QString& arguments, WindowState state) {
    const QFileInfo info(resolve(path));
    if (!info.isFile() || !info.isExecutable()) return false;
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    // The text goes over as one argument, spaces included, and is not split; an empty text passes
    // none.
    if (!arguments.isEmpty()) process.setArguments({arguments});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Normal is written too, because the child would otherwise inherit the state this program was
    // itself started with.
    environment.insert(QString::fromLatin1(kWindowStateVariable), windowStateName(state));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    // The child can outlive this program; true says that it started, not how it ended.
    return process.startDetached();
}

WindowState startedWindowState() {
    const QString value = qEnvironmentVariable(kWindowStateVariable);
    for (WindowState state : {WindowState::Minimized, WindowState::Maximized, WindowState::Hidden})
        if (value.compare(windowStateName(state), Qt::CaseInsensitive) == 0) return state;
    // A variable that is absent or holds an unknown word counts as Normal.
    return WindowState::Normal;
}

QString fileVersion(const QString& executablePath) {
    QFile file(resolve(executablePath));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) return {};
    // Read in blocks rather than mapped: a file cut short while being read
    // must not bring the program down.
    const QByteArray marker = versionMarker();
    constexpr qsizetype kBlock = 1 << 20;
    constexpr qsizetype kVersionRoom = 48;  // more than four 9-digit numbers and a byte
    QByteArray window;
    bool atEnd = false;
    while (!atEnd) {
        const QByteArray block = file.read(kBlock);
        // A failed read gives an empty block and so ends the scan too.
        atEnd = block.size() < kBlock;
        window += block;
        // Keep what may be the start of a marker cut by the end of the block.
        qsizetype keepFrom = std::max<qsizetype>(0, window.size() - (marker.size() - 1));
        // The bytes carried over are one fewer than the marker has, so a marker lying across two
        // blocks is found whole in the next round.
        qsizetype pos = 0;
        while ((pos = QByteArrayView(window).indexOf(marker, pos)) >= 0) {
            const qsizetype start = pos + marker.size();
            const qsizetype room = window.size() - start;
            if (!atEnd && room < kVersionRoom) {
                keepFrom = pos;  // its version may go on in the next block
                break;
            }
            const QByteArrayView rest = QByteArrayView(window).sliced(start, std::min(room, kVersionRoom));
            if (const qsizetype n = versionLength(rest); n > 0) return QString::fromLatin1(rest.first(n));
            // A marker with no valid version after it is passed over and the search goes on.
            pos = start;
        }
        window.remove(0, keepFrom);
    }
    return {};
}

QString ownFileVersion() {
    // Scanned once per run, at the first call, and kept.
    static const QString version = fileVersion(QCoreApplication::applicationFilePath());
    return version;
}

bool verifySignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyHex) {
    // sodium_init gives 1 when it has run before, so only a negative result is a failure.
    if (sodium_init() < 0) return false;
    const QByteArray keyHex = publicKeyHex.trimmed().toLatin1();
    if (!isHexKey(keyHex)) return false;
    const QByteArray key = QByteArray::fromHex(keyHex);

    QFile signatureFile(resolve(signaturePath));
    if (!QFileInfo(signatureFile.fileName()).isFile() || !signatureFile.open(QIODevice::ReadOnly))
        return false;
    // One byte more than a signature is asked for, so that a longer file shows and is refused.
    const QByteArray signature = signatureFile.read(crypto_sign_BYTES + 1);
    if (signature.size() != crypto_sign_BYTES) return false;

    QFile file(resolve(filePath));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    const qint64 length = file.size();
    const QByteArray contents = file.readAll();
    // A read that broke off, or a file that changed length meanwhile, gives a count other than the
    // size taken before.
    if (contents.size() != length) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const uchar*>(signature.constData()),
                                       reinterpret_cast<const uchar*>(contents.constData()),
                                       static_cast<unsigned long long>(contents.size()),
                                       reinterpret_cast<const uchar*>(key.constData())) == 0;
}

bool verifyBytesSignature(const QByteArray& contents, const QByteArray& signature, const QString& publicKeyHex) {
    if (sodium_init() < 0) return false;
    const QByteArray keyHex = publicKeyHex.trimmed().toLatin1();
    // Both lengths must hold before the call below, which takes bare pointers to key and signature
    // and reads fixed lengths from them.
    if (!isHexKey(keyHex) || signature.size() != crypto_sign_BYTES) return false;
    const QByteArray key = QByteArray::fromHex(keyHex);
    return crypto_sign_verify_detached(reinterpret_cast<const uchar*>(signature.constData()),
                                       reinterpret_cast<const uchar*>(contents.constData()),
                                       static_cast<unsigned long long>(contents.size()),
                                       reinterpret_cast<const uchar*>(key.constData())) == 0;
}

QString releasePublicKey() {
    return QStringLiteral("81904adf9319da6b1443a32321c112eba4351b4854315d2a61dcfa4401f3f5d8");
}

}  // namespace bv::files
