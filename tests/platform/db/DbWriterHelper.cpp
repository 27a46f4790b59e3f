// Appends rows to table Filas of a database, one autocommitted row at a time,
// as another program of the suite would while the test writes too.
// Usage: db_writer_helper <file> <tag> <count> <go-file>
// It starts writing once <go-file> exists and, after its first row, waits
// for the other helper's first row, so that the two really overlap.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "platform/db/Database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: db_writer_helper <file> <tag> <count> <go-file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(QString::fromLocal8Bit(argv[4]))) {
        if (waited.elapsed() > 60000) return 3;
        QThread::msleep(1);
    }
    try {
        auto db = bv::db::Database::open(path);
        auto rs = db->openRecordset(QStringLiteral("Filas"), bv::db::RecordsetType::Table);
        for (int i = 0; i < count; ++i) {
            rs->addNew();
            rs->setValue(QStringLiteral("Origen"), tag);
            rs->setValue(QStringLiteral("Numero"), i);
            rs->update();
            // After the first row, wait for the other program's first row:
            // from then on both are writing.
            while (i == 0 && db->scalar(QStringLiteral("SELECT count(*) FROM Filas WHERE Origen <> ?"), {tag})
                                     .toLongLong() == 0) {
                if (waited.elapsed() > 60000) return 3;
                QThread::msleep(1);
            }
        }
        rs->close();
        db->close();
    } catch (const bv::db::DbError& e) {
        std::fprintf(stderr, "%d %s\n", int(e.code()), e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
