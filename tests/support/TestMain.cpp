#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The databases keep a rollback journal with full flushes; on a disk
    // whose flush takes milliseconds the suite would spend its time waiting
    // for them, so temporary folders go to memory when the machine has it.
    if (qEnvironmentVariableIsEmpty("BV_TEST_TMPDIR")) {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (shm.isDir() && shm.isWritable()) qputenv("TMPDIR", "/dev/shm");
    } else {
        qputenv("TMPDIR", qgetenv("BV_TEST_TMPDIR"));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
