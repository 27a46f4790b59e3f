#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/TempFolder.h"

namespace bv::test {
namespace {

// A folder of a test process that is gone (killed before its end) goes when
// a test process starts; one of a process still running stays.
TEST(CarpetasTemporales, LasDeUnProcesoQueYaNoEstaSeBorranAlEmpezar) {
    // A pid no process has: past the kernel's highest.
    const QDir tmp(QDir::tempPath());
    const QString huerfana = tmp.filePath(QStringLiteral("bv%1-abcdef").arg(99999999));
    const QString propia = tmp.filePath(QStringLiteral("bv%1-ghijkl").arg(::getpid()));
    for (const QString& c : {huerfana, propia}) {
        // Made under a name no sweep takes, then put in place whole: another
        // test program starting meanwhile sweeps the orphan away, never half.
        const QString obra = c + QStringLiteral(".obra");
        QDir(obra).removeRecursively();
        QDir(c).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(obra + QStringLiteral("/dentro")));
        QFile f(obra + QStringLiteral("/dentro/Libro.Mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(QDir().rename(obra, c));
    }
    TempFolder mia;
    EXPECT_TRUE(QFileInfo(mia.path()).fileName().startsWith(QStringLiteral("bv%1-").arg(::getpid())));

    PreparaCarpetasTemporales();
    EXPECT_FALSE(QFileInfo::exists(huerfana));
    EXPECT_TRUE(QFileInfo::exists(propia));
    EXPECT_TRUE(QFileInfo::exists(mia.path()));
    QDir(propia).removeRecursively();
}

}  // namespace
}  // namespace bv::test
