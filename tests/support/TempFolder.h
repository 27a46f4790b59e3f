#pragma once

#include <QString>
#include <QTemporaryDir>

namespace bv::test {

// A temporary folder for one test, removed with it; also usable as the
// program folder (sets BRIVANTE_HOME while it lives when asked to).
class TempFolder {
public:
    explicit TempFolder(bool asProgramFolder = false);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool programFolder_;
    QByteArray previousHome_;
    bool hadHome_ = false;
};

// The template of a temporary folder of this test process, in TMPDIR:
// "bv<pid>-XXXXXX", the pid of the test process that owns it (a test program
// started by a test names its parent's, which reads what it leaves).
QString PlantillaTemporal();
// At the start of a test process: owns its folders, and removes those of test
// processes that are gone (killed, crashed). At its end: removes what is left
// of its own and of the test programs it started.
void PreparaCarpetasTemporales();
void BorraCarpetasTemporales();

// Folder of the suite's executables in the build tree.
QString binDir();
// Root of the source tree (fixtures live under tests/fixtures).
QString sourceDir();
// The templates as the generator makes them, before the build gives the
// shipped ones the start-up steps: the layout of an older installation.
QString plantillasGeneradas();

}  // namespace bv::test
