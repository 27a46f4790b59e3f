// Writes numbered rows into two databases in one transaction each time and
// prints every number once its commit returned, until it is killed.
// Usage: db_union_helper <first> <second> <count>

#include <QCoreApplication>
#include <cstdio>

#include "platform/db/Database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: db_union_helper <first> <second> <count>\n");
        return 2;
    }
    try {
        auto a = bv::db::Database::open(QString::fromLocal8Bit(argv[1]));
        auto b = bv::db::Database::open(QString::fromLocal8Bit(argv[2]));
        const int count = QString::fromLocal8Bit(argv[3]).toInt();
        qint64 next = a->scalar(QStringLiteral("SELECT coalesce(max(Numero), 0) + 1 FROM Uno")).toLongLong();
        for (int i = 0; i < count; ++i, ++next) {
            bv::db::Transaction t(a, {b});
            a->execute(QStringLiteral("INSERT INTO Uno (Numero) VALUES (?)"), {next});
            auto rs = b->openRecordset(QStringLiteral("Dos"), bv::db::RecordsetType::Table);
            rs->addNew();
            rs->setValue(QStringLiteral("Numero"), next);
            rs->update();
            b->execute(QStringLiteral("UPDATE Total SET n = n + 1"));
            t.commit();
            std::printf("%lld\n", next);
            std::fflush(stdout);
        }
    } catch (const bv::db::DbError& e) {
        std::fprintf(stderr, "%d %s\n", int(e.code()), e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
