/*
 * Spoils SQLite files in repeatable ways and finds the pages worth spoiling. leafPages and
 * treePages ask SQLite itself which pages a table uses, so they need a file that is still sound;
 * the page writers then change raw bytes behind SQLite's back. Page numbers start at 1, as in
 * SQLite, and the caller passes the page size. Random bytes come from a seeded generator, so one
 * seed gives the same damage again. Most failures end the process through qFatal.
 */
#include "support/Damage.h"

#include <sqlite3.h>

#include <QFile>
#include <functional>
#include <random>

namespace bv::test {

namespace {

QByteArray noise(qint64 size, std::mt19937& random) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) b = char(random() & 0xff);
    return bytes;
}

// Opens without truncating, so the bytes around the written range stay as they were.
void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(at) || f.write(bytes) != bytes.size())
        qFatal("cannot damage %s", qPrintable(path));
}

void replace(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot replace %s", qPrintable(path));
}

}  // namespace

// Kept by hand: a new kind has to be added here, in damageName and in damage.
QVector<Damage> allDamages() {
    return {Damage::NoiseAfterFirstPage, Damage::CutInHalf, Damage::Empty, Damage::Png};
}

const char* damageName(Damage d) {
    switch (d) {
        case Damage::NoiseAfterFirstPage:
            return "NoiseAfterFirstPage";
        case Damage::CutInHalf:
            return "CutInHalf";
        case Damage::Empty:
            return "Empty";
        case Damage::Png:
            return "Png";
    }
    return "";
}

void damage(const QString& path, Damage kind, quint32 seed) {
    std::mt19937 random(seed);
    const QByteArray bytes = fileBytes(path);
    switch (kind) {
        case Damage::NoiseAfterFirstPage: {
            // The header stores the page size big-endian in bytes 16 and 17: 0x10 0x00 is 4096.
            // 65536 does not fit in two bytes and is stored as 1.
            const int pageSize = (uchar(bytes.at(16)) << 8 | uchar(bytes.at(17))) == 1
                                     ? 65536
                                     : (uchar(bytes.at(16)) << 8 | uchar(bytes.at(17)));
            // The first page stays whole, so the header and the start of the schema can still be
            // read. With 4096-byte pages, a file of 20480 bytes gets 16384 bytes of noise; a
            // longer one gets at most 48 KiB.
            overwrite(path, pageSize, noise(qMin<qint64>(48 * 1024, bytes.size() - pageSize), random));
            return;
        }
        case Damage::CutInHalf:
            if (!QFile::resize(path, bytes.size() / 2)) qFatal("cannot cut %s", qPrintable(path));
            return;
        case Damage::Empty:
            replace(path, {});
            return;
        case Damage::Png: {
            // The signature and the start of an image header, then pixels of noise.
            QByteArray png = QByteArray::fromHex(
                "89504e470d0a1a0a0000000d494844520000002000000020080600000073"
                "7a7af4");
            png += noise(2000, random);
            replace(path, png);
            return;
        }
    }
}

void noiseFirstPageBody(const QString& path, int pageSize, quint32 seed) {
    std::mt19937 random(seed);
    // The first 100 bytes are the database header and survive, so the file still looks like SQLite
    // while the schema's root page is noise.
    overwrite(path, 100, noise(pageSize - 100, random));
}

// Works out which rows sit on which leaf without parsing pages: dbstat gives the leaves in tree
// order with their cell counts, and the rowids are dealt out in that order. Leaves of 3 and 2
// cells with rowids 1, 2, 5, 7, 9 become {1, 2, 5} and {7, 9}.
QVector<LeafPage> leafPages(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    const auto each = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    };
    QString name = table;
    // Here the name goes inside a string literal, so single quotes are doubled; as an identifier
    // further down it needs its double quotes doubled.
    name.replace(QLatin1Char('\''), QLatin1String("''"));
    QVector<LeafPage> out;
    QVector<int> cells;
    each(QStringLiteral(
             "SELECT pageno, ncell FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' ORDER BY path")
             .arg(name),
         [&](sqlite3_stmt* st) {
             out.append(LeafPage{sqlite3_column_int(st, 0), {}});
             cells << sqlite3_column_int(st, 1);
         });
    // The k-th leaf holds the next rows in rowid order.
    int leaf = 0;
    QString quotedName = table;
    quotedName.replace(QLatin1Char('"'), QLatin1String("\"\""));
    each(QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY rowid").arg(quotedName), [&](sqlite3_stmt* st) {
        while (leaf < out.size() && out[leaf].rowids.size() >= cells[leaf]) ++leaf;
        if (leaf < out.size()) out[leaf].rowids << sqlite3_column_int64(st, 0);
    });
    sqlite3_close_v2(db);
    return out;
}

// Unlike leafPages, takes interior and overflow pages too. Indexes have their own names in dbstat
// and are left out.
QVector<int> treePages(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ? ORDER BY pageno", -1, &st, nullptr) !=
        SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QVector<int> out;
    while (sqlite3_step(st) == SQLITE_ROW) out << sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    if (out.isEmpty()) qFatal("no table %s in %s", qPrintable(table), qPrintable(path));
    return out;
}

void noisePages(const QString& path, const QVector<int>& pages, int pageSize, quint32 seed) {
    std::mt19937 random(seed);
    // Page 3 of 4096 bytes starts at 8192. Page 1 would lose the database header as well.
    for (int page : pages) overwrite(path, qint64(page - 1) * pageSize, noise(pageSize, random));
}

// Alters single bytes in the cell content area and leaves the page header and cell pointers alone,
// so the page keeps its outline while its data changes.
void changeCells(const QString& path, int page, int count, int pageSize, quint32 seed) {
    std::mt19937 random(seed);
    const QByteArray bytes = fileBytes(path);
    const qint64 start = qint64(page - 1) * pageSize;
    // On page 1 the b-tree header follows the 100-byte database header. The content offset read
    // from it still counts from the start of the page.
    const int header = page == 1 ? 100 : 0;
    if (start + pageSize > bytes.size()) qFatal("no page %d in %s", page, qPrintable(path));
    int content = uchar(bytes[start + header + 5]) << 8 | uchar(bytes[start + header + 6]);
    if (content == 0) content = 65536;
    // An empty page has its content start at the page end; stopping here also keeps the modulo
    // below from dividing by zero.
    if (content >= pageSize) qFatal("page %d of %s holds no cells", page, qPrintable(path));
    for (int n = 0; n < count; ++n) {
        // With page 3, size 4096 and content at 3900, this picks one of the 196 bytes from 12092
        // to 12287.
        const qint64 at = start + content + qint64(random() % quint32(pageSize - content));
        // Compared with the bytes read at the start, so an offset drawn twice still ends up
        // different from its first value, though fewer than `count` bytes then change.
        const char was = bytes[at];
        char now = was;
        while (now == was) now = char(random() & 0xff);
        overwrite(path, at, QByteArray(1, now));
    }
}

// Page `to` becomes a duplicate of `from`, while whatever pointed to `to` still does.
void copyPage(const QString& path, int from, int to, int pageSize) {
    const QByteArray bytes = fileBytes(path);
    overwrite(path, qint64(to - 1) * pageSize, bytes.mid(qint64(from - 1) * pageSize, pageSize));
}

void setPageSize(const QString& path, int pageSize) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    // The order matters: a new page size takes effect only with VACUUM, and not in WAL mode.
    // VACUUM rebuilds the file, so page numbers obtained earlier no longer hold.
    const QByteArray sql = "PRAGMA journal_mode = DELETE; PRAGMA page_size = " + QByteArray::number(pageSize) +
                           "; VACUUM;";
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_close_v2(db);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one; changeCells then stops with "no
    // page".
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace bv::test
