// Reading what is left of a damaged file, as the engine's own shell does when
// it dumps one: it loads as much of the list of tables as it can and reads
// each table in rowid order, and from the end backwards past a bad page.
// Rowids between two bad stretches are found by ranges. What no sound tree
// reaches is then read page by page (LoosePages.h).

#include "platform/db/Salvage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <vector>

#include "platform/db/DbInternal.h"
#include "platform/db/LoosePages.h"
#include "platform/db/SizeChecks.h"

namespace bv::db {

using namespace detail;

namespace {

// Reads of one table's damaged stretches before giving up on what is left
// there (the pages are read one by one afterwards): in all; in a row
// without finding a row; and so within one stretch and those split from it.
constexpr int kProbesPerTable = 50000;
constexpr int kFruitlessProbes = 256;
constexpr int kFruitlessPerStretch = 12;

// A statement of the damaged connection; any failure is an answer, not an error.
class Query {
public:
    Query(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
        }
    }
    ~Query() { sqlite3_finalize(st_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    bool ok() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }
    void bindText(int i, const QString& t) {
        const QByteArray b = t.toUtf8();
        sqlite3_bind_text(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or the failure.
    int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
    QString text(int c) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)),
                                 sqlite3_column_bytes(st_, c));
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

void openDamaged(const QString& path, Connection& c) {
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                           QByteArrayLiteral("?mode=ro&immutable=1");
    const int rc = sqlite3_open_v2(uri.constData(), &c.db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(
            DbErrorCode::Generic,
            QStringLiteral("No se puede abrir '%1': %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    // Tables whose entries can be read are loaded even when others cannot,
    // and a cell that does not fit its page is taken as damage at once.
    sqlite3_exec(c.db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_exec(c.db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    // What the file's own definitions name runs nothing with side effects.
    sqlite3_exec(c.db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
}

// An entry of the file's list of tables.
struct Listed {
    qint64 rowid = 0;
    QString type, name, table, sql;
    qint64 rootpage = 0;
};

Listed listedRow(Query& q) {
    return {sqlite3_column_int64(q.get(), 0), q.text(1), q.text(2), q.text(3), q.text(5),
            sqlite3_column_int64(q.get(), 4)};
}

// The entries of the file's list of tables that can be read, in rowid order:
// from the start, from the end, and one by one in between.
QVector<Listed> readList(sqlite3* db, bool& damaged) {
    const QString select =
        QStringLiteral("SELECT rowid, type, name, tbl_name, rootpage, sql FROM sqlite_master");
    std::map<qint64, Listed> found;
    std::optional<qint64> first, last;
    for (const bool desc : {false, true}) {
        Query q(db,
                select + (desc ? QStringLiteral(" ORDER BY rowid DESC") : QStringLiteral(" ORDER BY rowid")));
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) {
            const Listed l = listedRow(q);
            found.emplace(l.rowid, l);
            (desc ? first : last) = l.rowid;
        }
        if (rc == SQLITE_DONE) break;
        damaged = true;
        if (desc) {
            const qint64 from = last ? *last + 1 : 1;
            const qint64 to = first ? *first - 1 : from + 1000;
            Query one(db, select + QStringLiteral(" WHERE rowid = ?1"));
            for (qint64 r = from; r <= to && r - from < 10000; ++r) {
                sqlite3_reset(one.get());
                sqlite3_bind_int64(one.get(), 1, r);
                if (one.step() == SQLITE_ROW) found.emplace(r, listedRow(one));
            }
        }
    }
    QVector<Listed> out;
    for (const auto& [rowid, l] : found) out.append(l);
    return out;
}

quint32 be32(const QByteArray& b, int at) {
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8 |
           quint32(uchar(b[at + 3]));
}

void putBe32(QByteArray& b, int at, quint32 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = char(v >> (24 - 8 * k));
}

// A copy of the damaged file, `scratch`, whose first page holds a list of
// tables made anew from the entries that could be read, so that the engine
// finds the tables listed after a damaged part of the list. Every other page
// stays as it was; the new list's own pages go past the end. False when no
// such copy can be made.
bool rebuildList(const QString& damaged, const QVector<Listed>& list, const QString& scratch) {
    QFile::remove(scratch);
    if (!QFile::copy(damaged, scratch)) return false;
    QFile file(scratch);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray head = file.read(100);
    if (head.size() < 100) return false;
    const int sizeField = uchar(head[16]) << 8 | uchar(head[17]);
    const int pageSize = sizeField == 1 ? 65536 : sizeField;
    const int usable = pageSize - uchar(head[20]);
    // Incremental vacuum keeps maps of pages that a rebuilt list would not match.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || be32(head, 52) != 0) return false;
    putBe32(head, 32, 0);  // no free pages to reuse: they may be damaged
    putBe32(head, 36, 0);
    const quint32 pages = quint32((file.size() + pageSize - 1) / pageSize);
    if (be32(head, 28) < pages) putBe32(head, 28, pages);
    putBe32(head, 92, be32(head, 24));
    QByteArray first(pageSize, '\0');
    first.replace(0, 100, head);
    first[100] = char(0x0d);  // an empty leaf of a table
    first[105] = char((usable >> 8) & 0xff);
    first[106] = char(usable & 0xff);
    if (!file.seek(0) || file.write(first) != pageSize) return false;
    file.close();

    Connection c;
    if (sqlite3_open_v2(QFile::encodeName(scratch).constData(), &c.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return false;
    sqlite3_exec(c.db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_exec(c.db, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    if (sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Query insert(c.db,
                 QStringLiteral("INSERT INTO sqlite_master (rowid, type, name, tbl_name, rootpage, sql) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    int entries = 0;
    for (const Listed& l : list) {
        // Only what reads rows: tables and their indexes.
        if ((l.type != QLatin1String("table") && l.type != QLatin1String("index")) || l.rootpage < 2 ||
            l.sql.isEmpty())
            continue;
        sqlite3_reset(insert.get());
        sqlite3_bind_int64(insert.get(), 1, l.rowid);
        insert.bindText(2, l.type);
        insert.bindText(3, l.name);
        insert.bindText(4, l.table);
        sqlite3_bind_int64(insert.get(), 5, l.rootpage);
        insert.bindText(6, l.sql);
        if (insert.step() == SQLITE_DONE) ++entries;
    }
    return entries > 0 && sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool internal(const QString& name) {
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

struct Column {
    QString name;
    QString declared;
};

QVector<Column> columnsOf(sqlite3* db, const QString& table) {
    QVector<Column> out;
    Query q(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    q.bindText(1, table);
    while (q.step() == SQLITE_ROW) out.append({q.text(0), q.text(1)});
    return out;
}

QStringList indexesOf(sqlite3* db, const QString& table) {
    QStringList out;
    Query q(db, QStringLiteral("SELECT name FROM pragma_index_list(?1)"));
    q.bindText(1, table);
    while (q.step() == SQLITE_ROW) out << q.text(0);
    return out;
}

QString createSqlOf(sqlite3* db, const QString& table) {
    Query q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"));
    q.bindText(1, table);
    return q.step() == SQLITE_ROW ? q.text(0) : QString();
}

// The damaged file's definition of a table, from what the engine loaded of it.
TableDef definitionOf(sqlite3* db, const QString& table, const QVector<Column>& columns,
                      const QString& createSql) {
    TableDef def;
    def.name = table;
    const QStringList required = markers(createSql, QStringLiteral("required"));
    const QStringList noZero = markers(createSql, QStringLiteral("nozerolength"));
    for (const Column& c : columns) {
        FieldDef f = fieldFromDeclared(c.name, c.declared);
        f.required = required.contains(f.name, Qt::CaseInsensitive);
        f.allowZeroLength = isText(f.type) && !noZero.contains(f.name, Qt::CaseInsensitive);
        def.fields.append(f);
    }
    // As the layer lists them: no partial index, which a definition cannot state.
    Query list(db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?1) WHERE origin = 'c' AND "
                                  "NOT partial"));
    list.bindText(1, table);
    while (list.step() == SQLITE_ROW) {
        const QString physical = list.text(0);
        IndexDef idx;
        idx.unique = sqlite3_column_int(list.get(), 1) != 0;
        if (physical.startsWith(table + QLatin1Char('.'), Qt::CaseInsensitive)) {
            idx.name = physical.mid(table.size() + 1);
        } else if (physical.startsWith(table + QLatin1Char('!'), Qt::CaseInsensitive)) {
            idx.name = physical.mid(table.size() + 1);
            idx.primary = true;
        } else {
            idx.name = physical;
        }
        Query cols(db, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        cols.bindText(1, physical);
        bool expression = false;
        while (cols.step() == SQLITE_ROW) {
            if (sqlite3_column_type(cols.get(), 0) == SQLITE_NULL) expression = true;
            idx.fields << cols.text(0);
        }
        if (!expression && !idx.fields.isEmpty() && !def.index(idx.name)) def.indexes.append(idx);
    }
    return def;
}

std::optional<qint64> countRows(sqlite3* db, const QString& table) {
    QStringList ways{QString(), QStringLiteral(" NOT INDEXED")};
    for (const QString& index : indexesOf(db, table)) ways << QStringLiteral(" INDEXED BY ") + quoted(index);
    for (const QString& way : ways) {
        Query q(db, QStringLiteral("SELECT count(*) FROM %1%2").arg(quoted(table), way));
        if (q.step() == SQLITE_ROW) return sqlite3_column_int64(q.get(), 0);
    }
    return std::nullopt;
}

// The lowest and highest rowid that an index of the table holds.
std::optional<std::pair<qint64, qint64>> rowidBounds(sqlite3* db, const QString& table) {
    for (const QString& index : indexesOf(db, table)) {
        Query q(db, QStringLiteral("SELECT min(rowid), max(rowid) FROM %1 INDEXED BY %2")
                        .arg(quoted(table), quoted(index)));
        if (q.step() == SQLITE_ROW && sqlite3_column_type(q.get(), 0) != SQLITE_NULL)
            return std::make_pair(sqlite3_column_int64(q.get(), 0), sqlite3_column_int64(q.get(), 1));
    }
    return std::nullopt;
}

struct Scan {
    std::optional<qint64> last;  // the last rowid read
    bool failed = false;         // ended on a damaged page, not at the end
};

// Copies one table's rows that can be read into the open transaction of `to`.
class TableCopy {
public:
    TableCopy(sqlite3* from, sqlite3* to, const QString& table, const QVector<Column>& columns)
        : from_(from), to_(to), table_(table) {
        QStringList names, marks;
        for (const Column& c : columns) {
            names << quoted(c.name);
            marks << QStringLiteral("?");
        }
        select_ =
            QStringLiteral("SELECT rowid, %1 FROM %2").arg(names.join(QStringLiteral(", ")), quoted(table));
        names_ = names.join(QStringLiteral(", "));
        columns_ = int(columns.size());
        // A row that the new table's own rules refuse is left out, never
        // changed to fit; it does not count as copied.
        const QByteArray insert =
            QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (?, %3)")
                .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                .toUtf8();
        const int rc = sqlite3_prepare_v2(to_, insert.constData(), int(insert.size()), &insert_, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(insert_);
            insert_ = nullptr;
            raise(to_, rc);
        }
    }
    ~TableCopy() {
        sqlite3_finalize(insert_);
        for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
    }
    TableCopy(const TableCopy&) = delete;
    TableCopy& operator=(const TableCopy&) = delete;

    // Rows with rowids from `lo` to `hi` (either open), upwards or downwards.
    // A row out of order, or outside the stretch, comes from a damaged tree
    // (a page copied over another, a changed cell): the read ends there, so
    // that no row is read twice and each read starts past the last.
    Scan scan(bool down, std::optional<qint64> lo = {}, std::optional<qint64> hi = {}) {
        ++probes;
        sqlite3_stmt*& st = statements_[(down ? 1 : 0) + (lo ? 2 : 0) + (hi ? 4 : 0)];
        Scan out;
        if (!st) {
            QString sql = select_;
            if (lo && hi)
                sql += QStringLiteral(" WHERE rowid BETWEEN ?1 AND ?2");
            else if (lo)
                sql += QStringLiteral(" WHERE rowid >= ?1");
            else if (hi)
                sql += QStringLiteral(" WHERE rowid <= ?2");
            sql += down ? QStringLiteral(" ORDER BY rowid DESC") : QStringLiteral(" ORDER BY rowid");
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(from_, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
                sqlite3_finalize(st);
                st = nullptr;
                out.failed = true;
                damaged = true;
                return out;
            }
        }
        if (lo) sqlite3_bind_int64(st, 1, *lo);
        if (hi) sqlite3_bind_int64(st, 2, *hi);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            if ((out.last && (down ? rowid >= *out.last : rowid <= *out.last)) || (lo && rowid < *lo) ||
                (hi && rowid > *hi)) {
                rc = SQLITE_CORRUPT;
                break;
            }
            write(st);
            ++read;
            out.last = rowid;
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            out.failed = true;
            damaged = true;
        }
        return out;
    }

    // The whole table read forward in one statement of the new file's
    // connection, from the same file attached to it as `schema`: what scan()
    // reads and writes row by row, without a call per value. False at the
    // first failure or row out of order: the connection then writes nothing
    // more until its transaction is rolled back (the engine keeps the
    // attached file's failure), and the fill is made again without it.
    bool readAttached(const QString& schema) {
        Order order;
        if (sqlite3_create_function(to_, kOrderFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &order,
                                    &Order::call, nullptr, nullptr) != SQLITE_OK)
            return false;
        clear();
        const QByteArray sql = QStringLiteral("INSERT OR IGNORE INTO main.%1 (rowid, %2) SELECT rowid, %2 FROM %3.%1 "
                                              "WHERE %4(rowid) ORDER BY rowid")
                                   .arg(quoted(table_), names_, quoted(schema), QLatin1String(kOrderFunction))
                                   .toUtf8();
        const bool ok = sqlite3_exec(to_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) copied += sqlite3_changes64(to_);
        sqlite3_create_function(to_, kOrderFunction, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
        if (!ok) return false;
        ++probes;
        read += order.rows;
        return true;
    }

    // The rows of a table read whole: the new table keeps only these.
    void readWhole() { clear(); }
    // The new table's own rows are gone: it holds only the damaged file's.
    bool cleared() const { return cleared_; }

    int probes = 0;
    qint64 read = 0;
    qint64 copied = 0;
    bool damaged = false;

private:
    void clear() {
        if (cleared_) return;
        cleared_ = true;
        const QByteArray sql = QStringLiteral("DELETE FROM %1").arg(quoted(table_)).toUtf8();
        char* err = nullptr;
        const int rc = sqlite3_exec(to_, sql.constData(), nullptr, nullptr, &err);
        sqlite3_free(err);
        if (rc != SQLITE_OK) raise(to_, rc);
    }

    void write(sqlite3_stmt* row) {
        clear();
        for (int k = 0; k <= columns_; ++k) sqlite3_bind_value(insert_, k + 1, sqlite3_column_value(row, k));
        const int rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        if (rc != SQLITE_DONE) raise(to_, rc);
        copied += sqlite3_changes(to_);
    }

    // The rowids of the attached read rising, each counted; a row out of
    // order ends the statement as damage.
    static constexpr const char* kOrderFunction = "bv_salvage_order";
    struct Order {
        std::optional<qint64> last;
        qint64 rows = 0;
        static void call(sqlite3_context* c, int, sqlite3_value** v) {
            auto* o = static_cast<Order*>(sqlite3_user_data(c));
            const qint64 rowid = sqlite3_value_int64(v[0]);
            if (o->last && rowid <= *o->last) {
                sqlite3_result_error_code(c, SQLITE_CORRUPT);
                return;
            }
            o->last = rowid;
            ++o->rows;
            sqlite3_result_int(c, 1);
        }
    };

    sqlite3* from_;
    sqlite3* to_;
    QString table_;
    QString select_;
    QString names_;
    int columns_ = 0;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* statements_[8] = {};  // the reads, by direction and the bounds they take
    bool cleared_ = false;
};

constexpr qint64 kMaxRowid = std::numeric_limits<qint64>::max();
constexpr qint64 kMinRowid = std::numeric_limits<qint64>::min();

struct Range {
    qint64 a, b;
    int fruitless = 0;  // probes in a row that found nothing, in the stretches it was split from
    quint64 length() const { return quint64(b) - quint64(a); }
};

// The rowids still to read, the shortest stretch first: rows near the ones
// read lie in the short ones, and a long one may hold nothing at all.
class Pending {
public:
    void add(qint64 a, qint64 b, int fruitless = 0) {
        if (a <= b) heap_.push({a, b, fruitless});
    }
    bool empty() const { return heap_.empty(); }
    Range take() {
        const Range r = heap_.top();
        heap_.pop();
        return r;
    }

private:
    struct Longer {
        bool operator()(const Range& x, const Range& y) const { return x.length() > y.length(); }
    };
    std::priority_queue<Range, std::vector<Range>, Longer> heap_;
};

// Ranges of growing length from `from` upwards (or downwards), to the end of
// the rowids: a few reads that find the rows of a table whose end cannot be
// read, however far they lie. What a read leaves unread goes to `pending`.
void gallop(TableCopy& copy, qint64 from, bool down, Pending& pending) {
    for (int k = 0; k < 63; ++k) {
        // 2^(k+1) - 1 without passing 2^63 on the last step.
        const qint64 near = qint64(1) << k, far = near + (near - 1);
        qint64 x, y;
        if (!down) {
            if (from > kMaxRowid - far) {
                if (from > kMaxRowid - near) return;
                x = from + near - 1;
                y = kMaxRowid;
            } else {
                x = from + near - 1;
                y = from + far - 1;
            }
            const Scan s = copy.scan(false, x, y);
            if (s.failed) pending.add(s.last ? *s.last + 1 : x + 1, y);
            if (y == kMaxRowid) return;
        } else {
            if (from < kMinRowid + far) {
                if (from < kMinRowid + near) return;
                x = kMinRowid;
                y = from - near + 1;
            } else {
                x = from - far + 1;
                y = from - near + 1;
            }
            const Scan s = copy.scan(true, x, y);
            if (s.failed) pending.add(x, s.last ? *s.last - 1 : y - 1);
            if (x == kMinRowid) return;
        }
    }
}

// Each stretch between damaged pages is read up from its middle and down from
// below it; what stays unread on either side is split again, each part
// starting past the rows read. A stretch is given up when the reads of it
// and of those it was split from find nothing for long: its pages are
// damaged through, and what they still hold is read page by page.
void readBetween(TableCopy& copy, Pending& pending) {
    int inARow = 0;
    while (!pending.empty() && copy.probes < kProbesPerTable && inARow < kFruitlessProbes) {
        const Range r = pending.take();
        const qint64 mid = r.a + qint64(r.length() / 2);
        const qint64 before = copy.read;
        const int probesBefore = copy.probes;
        std::optional<Range> above, below;
        const Scan up = copy.scan(false, mid, r.b);
        if (up.failed) {
            const qint64 from = up.last ? *up.last : mid;
            if (from < r.b) above = Range{from + 1, r.b};
        }
        if (mid > r.a) {
            const Scan down = copy.scan(true, r.a, mid - 1);
            if (down.failed) {
                const qint64 last = down.last ? *down.last : mid - 1;
                if (last > r.a) below = Range{r.a, last - 1};
            }
        }
        const bool found = copy.read != before;
        inARow = found ? 0 : inARow + (copy.probes - probesBefore);
        const int fruitless = found ? 0 : r.fruitless + (copy.probes - probesBefore);
        if (fruitless >= kFruitlessPerStretch) continue;
        if (above) pending.add(above->a, above->b, fruitless);
        if (below) pending.add(below->a, below->b, fruitless);
    }
}

// A table of the attached copy that the new file's connection could not
// read whole: its transaction is rolled back, the copy detached, and the
// fill made again.
struct AttachedReadFailed {};

// `attached`: the schema of the new file's connection where the file that
// `from` reads is attached too; empty where it is not.
SalvagedTable salvageTable(sqlite3* from, Database& into, const QString& table, const QString& attached,
                           bool& cleared) {
    cleared = false;
    SalvagedTable out;
    out.name = table;
    const QVector<Column> columns = columnsOf(from, table);
    if (columns.isEmpty()) {
        // Listed, but its definition could not be read: nothing to read it by.
        out.damaged = true;
        out.unreadable = true;
        return out;
    }
    out.before = countRows(from, table).value_or(-1);

    sqlite3* to = into.handle();
    TableCopy copy(from, to, table, columns);
    if (!attached.isEmpty() && !copy.readAttached(attached)) throw AttachedReadFailed{};
    const Scan forward = !attached.isEmpty() ? Scan{} : copy.scan(false);
    if (!forward.failed) {
        copy.readWhole();
    } else {
        // From the end down to the rows read already, never past them.
        const Scan backward =
            forward.last && *forward.last < kMaxRowid ? copy.scan(true, *forward.last + 1) : copy.scan(true);
        Pending pending;
        if (forward.last && backward.last) {
            pending.add(*forward.last + 1, *backward.last - 1);
        } else if (const auto bounds = rowidBounds(from, table)) {
            // A sound index holds every rowid: the rows lie within its bounds.
            pending.add(forward.last ? *forward.last + 1 : bounds->first,
                        backward.last ? *backward.last - 1 : bounds->second);
        } else {
            if (forward.last || !backward.last)
                gallop(copy, forward.last ? *forward.last + 1 : 1, false, pending);
            if (backward.last || !forward.last)
                gallop(copy, backward.last ? *backward.last - 1 : 0, true, pending);
        }
        readBetween(copy, pending);
    }
    out.copied = copy.copied;
    out.read = copy.read;
    out.probes = copy.probes;
    cleared = copy.cleared();
    out.damaged = copy.damaged;
    out.unreadable = copy.damaged && copy.read == 0;
    return out;
}

// The new file's connection while the rows go in, as it was afterwards. The
// file is new and replaces nothing until its caller has made it whole and
// synced (REPARAR compacts it with durable commits before the swap), so its
// commit need not wait for the disk; the journal stays, in memory, so that
// a failure still takes every row back. A page cache that holds the whole
// new file keeps the writes to one pass over it.
class FillSettings {
public:
    explicit FillSettings(sqlite3* db) : db_(db) {
        cache_ = read("PRAGMA main.cache_size");
        synchronous_ = read("PRAGMA main.synchronous");
        journal_ = read("PRAGMA main.journal_mode");
        exec("PRAGMA main.cache_size = -262144");
        exec("PRAGMA main.synchronous = OFF");
        exec("PRAGMA main.journal_mode = MEMORY");
    }
    ~FillSettings() {
        if (!journal_.isEmpty()) exec("PRAGMA main.journal_mode = " + journal_);
        if (!synchronous_.isEmpty()) exec("PRAGMA main.synchronous = " + synchronous_);
        if (!cache_.isEmpty()) exec("PRAGMA main.cache_size = " + cache_);
    }
    FillSettings(const FillSettings&) = delete;
    FillSettings& operator=(const FillSettings&) = delete;

private:
    // The pragma's value as the engine gives it: a number or a mode's name.
    QByteArray read(const char* sql) const {
        Query q(db_, QString::fromLatin1(sql));
        if (q.step() != SQLITE_ROW) return {};
        const QByteArray v = q.text(0).toLatin1();
        for (char c : v)
            if (!QChar::isLetterOrNumber(uchar(c)) && c != '-') return {};
        return v;
    }
    void exec(const QByteArray& sql) { sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr); }

    sqlite3* db_;
    QByteArray cache_, synchronous_, journal_;
};

// A file attached to the new file's connection while the rows go in, the
// damaged file's checks of each cell on; detached when it goes.
class AttachedCopy {
public:
    AttachedCopy(sqlite3* db, const QString& path) : db_(db) {
        if (path.isEmpty()) return;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "ATTACH ?1 AS bv_salvage_source", -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray p = QFile::encodeName(path);
            sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
            attached_ = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        if (!attached_) return;
        Query q(db_, QStringLiteral("PRAGMA cell_size_check"));
        checks_ = q.step() == SQLITE_ROW && sqlite3_column_int(q.get(), 0) != 0;
        sqlite3_exec(db_, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    }
    ~AttachedCopy() { detach(); }
    AttachedCopy(const AttachedCopy&) = delete;
    AttachedCopy& operator=(const AttachedCopy&) = delete;
    QString schema() const { return attached_ ? QStringLiteral("bv_salvage_source") : QString(); }
    // Outside a transaction only.
    void detach() {
        if (!attached_) return;
        if (!checks_) sqlite3_exec(db_, "PRAGMA cell_size_check = OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "DETACH bv_salvage_source", nullptr, nullptr, nullptr);
        attached_ = false;
    }

private:
    sqlite3* db_;
    bool attached_ = false;
    bool checks_ = false;
};

// The fields of each index of a table, by column number (-1 for the rowid,
// -2 for an expression), in the order the engine lists them.
QVector<QVector<int>> indexColumns(sqlite3* db, const QString& table) {
    QVector<QVector<int>> out;
    Query list(db, QStringLiteral("SELECT name FROM pragma_index_list(?1)"));
    list.bindText(1, table);
    while (list.step() == SQLITE_ROW) {
        Query info(db, QStringLiteral("SELECT cid FROM pragma_index_info(?1) ORDER BY seqno"));
        info.bindText(1, list.text(0));
        QVector<int> fields;
        while (info.step() == SQLITE_ROW) fields << sqlite3_column_int(info.get(), 0);
        out << fields;
    }
    return out;
}

// The new file's indexes that decide nothing about which rows go in (none
// unique), dropped inside the transaction while the rows go in and made
// again from their own definitions before it commits: one sort each, where
// every row would otherwise be put in its place in each of them. A unique
// index stays, for it is what refuses a row.
class IndexesAside {
public:
    explicit IndexesAside(sqlite3* db) : db_(db) {
        Query q(db, QStringLiteral("SELECT m.name, m.sql FROM sqlite_master AS m, "
                                   "pragma_index_list(m.tbl_name) AS l WHERE m.type = 'index' AND "
                                   "m.sql IS NOT NULL AND l.name = m.name AND l.\"unique\" = 0 "
                                   "ORDER BY m.rowid"));
        while (q.step() == SQLITE_ROW) aside_.append({q.text(0), q.text(1)});
        for (const auto& [name, sql] : aside_) run(QStringLiteral("DROP INDEX %1").arg(quoted(name)));
    }
    void restore() {
        for (const auto& [name, sql] : aside_) run(sql);
        aside_.clear();
    }

private:
    void run(const QString& sql) {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_exec(db_, text.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) raise(db_, rc);
    }
    sqlite3* db_;
    QVector<std::pair<QString, QString>> aside_;
};

// Removes a scratch file when it goes.
struct Scratch {
    QString path;
    ~Scratch() {
        if (!path.isEmpty()) QFile::remove(path);
    }
};

QStringList loadedTables(sqlite3* db) {
    QStringList out;
    Query q(db,
            QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table'"));
    while (q.step() == SQLITE_ROW)
        if (!internal(q.text(0))) out << q.text(0);
    return out;
}

// The page size that the file's header gives; 0 without a header.
int pageSizeOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(100);
    if (head.size() < 100) return 0;
    const int size = uchar(head[16]) << 8 | uchar(head[17]);
    return size == 1 ? 65536 : size;
}

// A copy of the whole pages of a file cut in the middle of one: the engine
// reads the missing part of a page as zeros, and such a page can pass for
// rows that never were.
bool wholePages(const QString& path, int pageSize, const QString& copy) {
    QFile::remove(copy);
    QFile in(path), out(copy);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    qint64 left = in.size() / pageSize * pageSize;
    while (left > 0) {
        const QByteArray chunk = in.read(qMin<qint64>(left, 1 << 20));
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
        left -= chunk.size();
    }
    return true;
}

// The kinds of value a column holds on disk, by the affinity its declared
// type gives it: a number never lies in a text column, nor a text in a
// number column, when the suite wrote them.
constexpr quint8 bit(StoredKind k) {
    return quint8(1u << unsigned(k));
}
constexpr quint8 kAnyKind = 0x1f;

quint8 kindsOf(const QString& declared) {
    const QString t = declared.toUpper();
    const quint8 numbers = bit(StoredKind::Null) | bit(StoredKind::Integer) | bit(StoredKind::Real);
    if (t.contains(QLatin1String("INT"))) return numbers;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return bit(StoredKind::Null) | bit(StoredKind::Text);
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return kAnyKind;
    return numbers;
}

// An entry of the list of tables, as a row of a leaf page of that list.
bool isListEntry(const LooseRow& row) {
    if (row.values.size() != 5) return false;
    const auto& v = row.values;
    if (v[0].kind != StoredKind::Text || v[1].kind != StoredKind::Text || v[2].kind != StoredKind::Text)
        return false;
    const QByteArray type = row.payload.mid(v[0].offset, v[0].size);
    return (type == "table" || type == "index" || type == "view" || type == "trigger") &&
           (v[3].kind == StoredKind::Integer || v[3].kind == StoredKind::Null);
}

// Rows of loose pages written into the tables of the new file.
class LooseRows {
public:
    // `indexes`: the fields of each index of each table of `into`, by table
    // in lower case; `skip`: the pages whose index entries are not read.
    LooseRows(Database& into, const PageFile& pages, const QSet<QString>& cleared,
              const QHash<QString, QVector<QVector<int>>>& indexes, const QSet<quint32>& skip)
        : to_(into.handle()), pages_(pages), skip_(skip) {
        {
            Query q(to_, QStringLiteral("PRAGMA main.encoding"));
            utf8_ = q.step() == SQLITE_ROW && q.text(0) == QLatin1String("UTF-8");
        }
        for (const QString& name : into.tableNames()) {
            if (internal(name)) continue;
            Target t;
            t.name = name;
            t.cleared = cleared.contains(name.toLower());
            Query q(to_, QStringLiteral(
                             "SELECT name, type, pk, dflt_value FROM pragma_table_info(?1) ORDER BY cid"));
            q.bindText(1, name);
            int keys = 0, key = -1;
            QVector<bool> defaulted;
            while (q.step() == SQLITE_ROW) {
                if (sqlite3_column_int(q.get(), 2) > 0) {
                    ++keys;
                    if (q.text(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        key = int(t.kinds.size());
                }
                t.columns << quoted(q.text(0));
                t.kinds.append(kindsOf(q.text(1)));
                defaulted << (sqlite3_column_type(q.get(), 3) != SQLITE_NULL);
            }
            // A key of its own type only is the rowid itself, kept as Null in the record.
            if (keys == 1 && key >= 0) {
                t.alias = key;
                t.kinds[key] = bit(StoredKind::Null);
            }
            rulesOf(t, defaulted);
            t.defaulted = defaulted;
            for (const QVector<int>& fields : indexes.value(name.toLower())) {
                const bool plain = std::all_of(fields.begin(), fields.end(),
                                               [&](int cid) { return cid >= 0 && cid != t.alias; });
                if (plain && !fields.isEmpty()) t.indexes << fields;
            }
            if (!t.columns.isEmpty()) targets_.push_back(std::move(t));
        }
        // The engine leaves out the checks of every statement it makes while
        // this is on (and makes them all anew when it changes): only when
        // every table's rules are judged here.
        rulesInCode_ = std::all_of(targets_.begin(), targets_.end(),
                                   [](const Target& t) { return t.rulesInCode; });
        for (Target& t : targets_) t.rulesInCode = rulesInCode_;
        if (rulesInCode_)
            sqlite3_exec(to_, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    }
    ~LooseRows() {
        for (Target& t : targets_)
            for (auto& [n, st] : t.inserts) sqlite3_finalize(st);
        if (rulesInCode_)
            sqlite3_exec(to_, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    }
    LooseRows(const LooseRows&) = delete;
    LooseRows& operator=(const LooseRows&) = delete;

    // The root page of each table in the new file, by table.
    std::vector<std::pair<quint32, int>> roots() const {
        std::vector<std::pair<quint32, int>> out;
        Query q(to_, QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'table'"));
        while (q.step() == SQLITE_ROW) {
            const int t = target(q.text(0));
            if (t >= 0 && sqlite3_column_int64(q.get(), 1) > 1)
                out.emplace_back(quint32(sqlite3_column_int64(q.get(), 1)), t);
        }
        return out;
    }

    // The table of the new file by that name; -1 without one.
    int target(const QString& name) const {
        for (size_t i = 0; i < targets_.size(); ++i)
            if (targets_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }

    // The rows of one leaf page, into `known` when its table is known.
    // `placed`: the table whose place in the new file's layout the page's
    // tree has, the last word between tables of one layout (-1 without one).
    void page(quint32 n, int known, int placed, SalvageReport& report) {
        QVector<LooseRow>& rows = rows_;
        pages_.leafRows(n, rows);
        rows.erase(std::remove_if(rows.begin(), rows.end(), isListEntry), rows.end());
        if (rows.isEmpty()) return;
        report.looseRows += rows.size();
        // A page under a table's own tree is that table's, when its rows fit it.
        if (known >= 0 && std::all_of(rows.begin(), rows.end(),
                                      [&](const LooseRow& r) { return fits(targets_[size_t(known)], r); })) {
            for (const LooseRow& r : rows) write(targets_[size_t(known)], r, report);
            return;
        }
        // The rows of a page are one table's: the one every row fits, when
        // there is a single one; else row by row.
        std::vector<std::vector<int>> fit(size_t(rows.size()));
        std::vector<int> common;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            fit[size_t(i)] = fittingKinds(rows[i]);
            if (i == 0) {
                common = fit[0];
            } else {
                std::vector<int> both;
                std::set_intersection(common.begin(), common.end(), fit[size_t(i)].begin(),
                                      fit[size_t(i)].end(), std::back_inserter(both));
                common.swap(both);
            }
        }
        // Tables of one layout are told apart by their indexes: the table
        // whose index entries for these rows are in the file.
        if (common.size() > 1) {
            std::vector<int> indexed;
            for (int t : common) {
                if (std::any_of(rows.begin(), rows.end(),
                                [&](const LooseRow& r) { return inIndex(targets_[size_t(t)], r); }))
                    indexed.push_back(t);
                if (indexed.size() > 1) break;  // no longer tells them apart
            }
            if (indexed.size() == 1) common = indexed;
        }
        if (common.size() > 1 && std::find(common.begin(), common.end(), placed) != common.end())
            common = {placed};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            std::vector<int> f = common.empty() ? fit[size_t(i)] : common;
            if (common.empty() && f.size() > 1) {
                std::vector<int> indexed;
                for (int t : f)
                    if (inIndex(targets_[size_t(t)], rows[i])) indexed.push_back(t);
                if (indexed.size() == 1)
                    f = indexed;
                else if (std::find(f.begin(), f.end(), placed) != f.end())
                    f = {placed};
            }
            if (f.size() == 1)
                write(targets_[size_t(f.front())], rows[i], report);
            else if (f.empty())
                ++report.looseUnfit;
            else
                ++report.looseAmbiguous;
        }
    }

    // The rows taken into each table, by name.
    std::vector<std::pair<QString, qint64>> taken() const {
        std::vector<std::pair<QString, qint64>> out;
        for (const Target& t : targets_)
            if (t.taken > 0) out.emplace_back(t.name, t.taken);
        return out;
    }

private:
    struct Rule {
        enum Kind { Size, Required, Empty } kind = Size;
        int column = -1;
        qint64 size = 0;
    };
    struct Target {
        QString name;
        QVector<Rule> rules;
        bool rulesInCode = false;  // the rules judged here, the engine's checks left out
        QStringList columns;  // quoted
        QVector<quint8> kinds;
        QVector<QVector<int>> indexes;  // the fields of each index
        int alias = -1;
        bool cleared = false;
        qint64 taken = 0;
        QVector<bool> defaulted;  // by column: a default of its own
        // By the values of the record each binds ('1') or leaves to the
        // column's Null ('0'); '-' for the rowid's alias, never bound.
        std::map<QByteArray, sqlite3_stmt*> inserts;
    };

    // A value as the index entries hash it: numbers by value, whether stored
    // as integer or real.
    static constexpr quint64 kHashStart = 14695981039346656037ull;
    static quint64 mixBytes(quint64 h, const void* data, size_t n) {
        const auto* p = static_cast<const uchar*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }
    static quint64 hashValue(quint64 h, const LooseRow& r, const StoredValue& v) {
        const uchar tag = v.kind == StoredKind::Null   ? 0
                          : v.kind == StoredKind::Text ? 2
                          : v.kind == StoredKind::Blob ? 3
                                                       : 1;
        h = mixBytes(h, &tag, 1);
        if (tag == 1) {
            const double d = v.kind == StoredKind::Real ? v.real : double(v.integer);
            h = mixBytes(h, &d, sizeof d);
        } else if (tag >= 2) {
            h = mixBytes(h, r.payload.constData() + v.offset, size_t(v.size));
        }
        return h;
    }
    // The entries of every index page, for telling tables apart: read when
    // first needed, for most files have no two tables of one layout.
    void readIndexEntries() {
        entriesRead_ = true;
        QVector<LooseRow> read;
        for (quint32 n = 2; n <= pages_.pageCount(); ++n) {
            if (skip_.contains(n) || !pages_.isIndexPage(n)) continue;
            pages_.indexEntries(n, read);
            for (const LooseRow& e : read) {
                quint64 h = kHashStart;
                for (const StoredValue& v : e.values) h = hashValue(h, e, v);
                entries_.push_back(h);
            }
        }
        std::sort(entries_.begin(), entries_.end());
    }
    bool inIndex(const Target& t, const LooseRow& r) {
        static const StoredValue null;
        if (!t.indexes.isEmpty() && !entriesRead_) readIndexEntries();
        for (const QVector<int>& fields : t.indexes) {
            quint64 h = kHashStart;
            for (int f : fields) h = hashValue(h, r, f < r.values.size() ? r.values[f] : null);
            StoredValue rowid;
            rowid.kind = StoredKind::Integer;
            rowid.integer = r.rowid;
            if (std::binary_search(entries_.begin(), entries_.end(), hashValue(h, r, rowid))) return true;
        }
        return false;
    }

    // A record holds every field of its table, or the first ones of a table
    // whose later fields were appended after it was written.
    static bool fits(const Target& t, const LooseRow& r) {
        if (r.values.size() > t.kinds.size()) return false;
        for (qsizetype i = 0; i < r.values.size(); ++i)
            if (!(t.kinds[i] & bit(r.values[i].kind))) return false;
        return true;
    }

    // The tables a record fits with all their fields; else those it fits with its first ones.
    std::vector<int> fitting(const LooseRow& r) const {
        std::vector<int> whole, first;
        for (size_t i = 0; i < targets_.size(); ++i) {
            if (!fits(targets_[i], r)) continue;
            (targets_[i].kinds.size() == r.values.size() ? whole : first).push_back(int(i));
        }
        return whole.empty() ? first : whole;
    }

    // fitting(), remembered by the kinds of the record's values, which alone
    // it depends on: the rows of a table come in a few such kinds.
    static constexpr size_t kMaxKindsRemembered = 4096;
    const std::vector<int>& fittingKinds(const LooseRow& r) {
        kinds_.resize(r.values.size());
        for (qsizetype i = 0; i < r.values.size(); ++i) kinds_[i] = char(r.values[i].kind);
        auto it = fits_.find(kinds_);
        if (it != fits_.end()) return it->second;
        if (fits_.size() >= kMaxKindsRemembered) fits_.clear();
        return fits_.emplace(kinds_, fitting(r)).first->second;
    }

    // The table's own rules, when each is one the layer writes (a text's
    // size, a required field, no empty text) on a field whose values a
    // loose row can only hold as text or Null, and no such field has a
    // default of its own: the row is then judged here, as the engine would
    // judge it, and the engine leaves them out of its inserts (they cost it
    // a call per field and row). Any other rule leaves them all to the engine.
    void rulesOf(Target& t, const QVector<bool>& defaulted) const {
        if (pages_.textEncoding() != 1 || !utf8_) return;
        Query q(to_, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"));
        q.bindText(1, t.name);
        if (q.step() != SQLITE_ROW) return;
        const QString sql = q.text(0);
        static const QRegularExpression check(QStringLiteral(R"(\bCHECK\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QString name = QStringLiteral(R"(((?:[^"]|"")+))");
        static const QString field = QStringLiteral(R"(("(?:[^"]|"")+"))");
        static const QRegularExpression forms[] = {
            QRegularExpression(QStringLiteral(R"(CONSTRAINT "size:%1" CHECK \(length\(%2\) <= (\d+)\))")
                                   .arg(name, field)),
            QRegularExpression(
                QStringLiteral(R"(CONSTRAINT "required:%1" CHECK \(%2 IS NOT NULL\))").arg(name, field)),
            QRegularExpression(
                QStringLiteral(R"(CONSTRAINT "nozerolength:%1" CHECK \(%2 <> ''\))").arg(name, field)),
        };
        QVector<Rule> rules;
        qsizetype known = 0;
        for (int kind = 0; kind < 3; ++kind) {
            for (auto it = forms[kind].globalMatch(sql); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                ++known;
                Rule r;
                r.kind = Rule::Kind(kind);
                r.column = int(t.columns.indexOf(m.captured(2)));
                if (r.column < 0)
                    for (qsizetype i = 0; i < t.columns.size(); ++i)
                        if (t.columns[i].compare(m.captured(2), Qt::CaseInsensitive) == 0) r.column = int(i);
                if (r.column < 0 || r.column == t.alias || defaulted.value(r.column)) return;
                if (r.kind != Rule::Required &&
                    t.kinds[r.column] != (bit(StoredKind::Null) | bit(StoredKind::Text)))
                    return;
                if (r.kind == Rule::Size) {
                    bool ok = false;
                    r.size = m.captured(3).toLongLong(&ok);
                    if (!ok) return;
                }
                rules << r;
            }
        }
        qsizetype checks = 0;
        for (auto it = check.globalMatch(sql); it.hasNext(); it.next()) ++checks;
        if (checks != known) return;
        t.rules = rules;
        t.rulesInCode = true;
    }

    // Whether the table's rules take the row, as the engine's checks would.
    static bool allowed(const Target& t, const LooseRow& r) {
        for (const Rule& u : t.rules) {
            const StoredValue* v = u.column < r.values.size() ? &r.values[u.column] : nullptr;
            if (!v || v->kind == StoredKind::Null) {
                if (u.kind == Rule::Required) return false;
                continue;
            }
            if (u.kind == Rule::Empty && v->kind == StoredKind::Text && v->size == 0) return false;
            if (u.kind == Rule::Size && v->kind == StoredKind::Text && characters(r, *v) > u.size) return false;
        }
        return true;
    }
    // The characters the engine's length() counts in a UTF-8 text: up to
    // its first NUL, a byte from 0xc0 on taking the continuation bytes after it.
    static qint64 characters(const LooseRow& r, const StoredValue& v) {
        const auto* z = reinterpret_cast<const uchar*>(r.payload.constData()) + v.offset;
        const uchar* end = z + v.size;
        qint64 n = 0;
        while (z < end && *z) {
            const uchar c = *z++;
            ++n;
            if (c >= 0xc0)
                while (z < end && (*z & 0xc0) == 0x80) ++z;
        }
        return n;
    }

    // Statements for this many shapes of row per table at most; past them
    // every value of a row is bound.
    static constexpr size_t kMaxShapes = 64;

    // The values of the row that its insert binds: a Null in a field
    // without a default of its own is what the insert gives it when it is
    // left out, and most fields of a logbook's rows are Null.
    static void shapeOf(const Target& t, const LooseRow& r, bool all, QByteArray& shape) {
        shape.fill('1', r.values.size());
        for (qsizetype i = 0; i < r.values.size(); ++i) {
            if (i == t.alias)
                shape[i] = '-';
            else if (!all && r.values[i].kind == StoredKind::Null && !t.defaulted.value(i))
                shape[i] = '0';
        }
    }

    // The insert of the row's shape, and that shape.
    const std::pair<const QByteArray, sqlite3_stmt*>& insertFor(Target& t, const LooseRow& r) {
        QByteArray& shape = shape_;
        shapeOf(t, r, false, shape);
        auto it = t.inserts.find(shape);
        if (it != t.inserts.end()) return *it;
        if (t.inserts.size() >= kMaxShapes) {
            shapeOf(t, r, true, shape);
            it = t.inserts.find(shape);
            if (it != t.inserts.end()) return *it;
        }
        QStringList names, marks;
        for (qsizetype i = 0; i < shape.size(); ++i) {
            if (shape[i] != '1') continue;
            names << t.columns[i];
            marks << QStringLiteral("?");
        }
        QString sql = QStringLiteral("INSERT OR IGNORE INTO %1 (rowid").arg(quoted(t.name));
        for (const QString& n : names) sql += QStringLiteral(", ") + n;
        sql += QStringLiteral(") VALUES (?");
        for (const QString& m : marks) sql += QStringLiteral(", ") + m;
        sql += QLatin1Char(')');
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(to_, text.constData(), int(text.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            raise(to_, rc);
        }
        return *t.inserts.emplace(shape, st).first;
    }

    void write(Target& t, const LooseRow& r, SalvageReport& report) {
        if (!t.cleared) {
            // The new file's own rows give way to the damaged file's.
            t.cleared = true;
            const QByteArray sql = QStringLiteral("DELETE FROM %1").arg(quoted(t.name)).toUtf8();
            const int rc = sqlite3_exec(to_, sql.constData(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) raise(to_, rc);
        }
        if (t.rulesInCode && !allowed(t, r)) {
            ++report.looseKnown;
            return;
        }
        const auto& [shape, st] = insertFor(t, r);
        sqlite3_bind_int64(st, 1, r.rowid);
        int at = 2;
        for (qsizetype i = 0; i < r.values.size(); ++i) {
            if (shape[i] != '1') continue;
            const StoredValue& v = r.values[i];
            switch (v.kind) {
                case StoredKind::Null:
                    sqlite3_bind_null(st, at);
                    break;
                case StoredKind::Integer:
                    sqlite3_bind_int64(st, at, v.integer);
                    break;
                case StoredKind::Real:
                    sqlite3_bind_double(st, at, v.real);
                    break;
                case StoredKind::Text:
                    if (pages_.textEncoding() == 1) {
                        sqlite3_bind_text(st, at, r.payload.constData() + v.offset, v.size, SQLITE_STATIC);
                    } else {
                        const QByteArray u = pages_.utf8(r, v);
                        sqlite3_bind_text(st, at, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                    }
                    break;
                case StoredKind::Blob:
                    sqlite3_bind_blob(st, at, r.payload.constData() + v.offset, v.size, SQLITE_STATIC);
                    break;
            }
            ++at;
        }
        // The payload outlives the step; every value is bound again for the next row.
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) raise(to_, rc);
        if (sqlite3_changes(to_) > 0) {
            ++t.taken;
            ++report.looseTaken;
        } else {
            ++report.looseKnown;
        }
    }

    sqlite3* to_;
    const PageFile& pages_;
    std::vector<Target> targets_;
    const QSet<quint32>& skip_;
    bool utf8_ = false;  // the new file keeps its texts in UTF-8
    bool rulesInCode_ = false;
    std::vector<quint64> entries_;  // hashes of the index entries found in the file, sorted
    bool entriesRead_ = false;
    QByteArray shape_;  // the shape of the row being written
    QByteArray kinds_;  // the kinds of the values of the row being placed
    std::map<QByteArray, std::vector<int>> fits_;
    QVector<LooseRow> rows_;  // the rows of the page being read, kept for the next
};

// Every table leaf page of `source` that no sound tree gave to the ordinary
// read, its rows into the tables of `into`. The pages of the tables read
// whole, of the list of tables, of indexes and of the freelist are skipped.
void readLoosePages(const QString& source, const QVector<Listed>& list, const QSet<QString>& whole,
                    const QSet<QString>& cleared, const QHash<QString, QVector<QVector<int>>>& indexes,
                    Database& into, SalvageReport& report) {
    const PageFile pages(source);
    if (!pages.ok()) return;
    report.pagesRead = true;
    // The pages no row is read from; complete before the first row is.
    QSet<quint32> skip = pages.freePages();
    LooseRows rows(into, pages, cleared, indexes, skip);
    QHash<quint32, int> owner;
    QVector<quint32> leaves;
    for (const Listed& l : list) {
        if (l.type != QLatin1String("table") || l.rootpage < 2 || l.rootpage > qint64(pages.pageCount()))
            continue;
        leaves.clear();
        if (internal(l.name) || whole.contains(l.name.toLower())) {
            pages.walkTableTree(quint32(l.rootpage), skip, leaves);
            continue;
        }
        QSet<quint32> tree;
        pages.walkTableTree(quint32(l.rootpage), tree, leaves);
        const int t = rows.target(l.name);
        for (quint32 leaf : leaves)
            if (t >= 0) owner.insert(leaf, t);
    }
    // The new file is the template of the damaged one's kind, whose tables
    // keep the root pages they were made with: the tree found at a table's
    // place is most likely that table's.
    QHash<quint32, int> placed;
    for (const auto& [root, t] : rows.roots()) {
        if (skip.contains(root) || owner.contains(root)) continue;
        QSet<quint32> tree;
        QVector<quint32> found;
        pages.walkTableTree(root, tree, found);
        for (quint32 leaf : found)
            if (!placed.contains(leaf)) placed.insert(leaf, t);
    }
    for (quint32 n = 2; n <= pages.pageCount(); ++n) {
        if (skip.contains(n) || !pages.isTableLeaf(n)) continue;
        rows.page(n, owner.value(n, -1), placed.value(n, -1), report);
    }
    for (const auto& entry : rows.taken()) {
        const QString& name = entry.first;
        const qint64 taken = entry.second;
        auto it = std::find_if(report.tables.begin(), report.tables.end(), [&](const SalvagedTable& t) {
            return t.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == report.tables.end()) {
            SalvagedTable t;
            t.name = name;
            t.damaged = true;
            report.tables.append(t);
            it = report.tables.end() - 1;
        }
        it->copied += taken;
        it->loose = taken;
        it->unreadable = false;
    }
}

}  // namespace

SalvageReport salvageRows(const QString& damaged, Database& into) {
    SalvageReport report;
    QString source = damaged;
    Scratch trimmed;
    const int pageSize = pageSizeOf(damaged);
    if (pageSize >= 512 && QFileInfo(damaged).size() % pageSize != 0) {
        trimmed.path = into.path() + QStringLiteral(".paginas");
        if (wholePages(damaged, pageSize, trimmed.path)) source = trimmed.path;
    }
    Connection from;
    openDamaged(source, from);

    const QVector<Listed> list = readList(from.db, report.listDamaged);
    QStringList loaded = loadedTables(from.db);
    // Tables listed after a damaged part of the list are not loaded: a copy
    // with the list made anew gives them to the engine.
    Scratch scratch;
    const bool unloaded = std::any_of(list.begin(), list.end(), [&](const Listed& l) {
        return l.type == QLatin1String("table") && !internal(l.name) &&
               !loaded.contains(l.name, Qt::CaseInsensitive);
    });
    if (report.listDamaged && unloaded) {
        scratch.path = into.path() + QStringLiteral(".lista");
        if (rebuildList(source, list, scratch.path)) {
            Connection rebuilt;
            openDamaged(scratch.path, rebuilt);
            if (loadedTables(rebuilt.db).size() > loaded.size()) {
                std::swap(from.db, rebuilt.db);
                loaded = loadedTables(from.db);
            }
        }
    }

    // The tables in the order of the list, then any the engine loaded that no
    // read of the list reached.
    QStringList tables;
    for (const Listed& l : list)
        if (l.type == QLatin1String("table") && !internal(l.name) &&
            !tables.contains(l.name, Qt::CaseInsensitive))
            tables << l.name;
    for (const QString& t : loaded)
        if (!tables.contains(t, Qt::CaseInsensitive)) tables << t;

    // Tables and fields first: the layout changes are writes of their own.
    for (const QString& table : tables) {
        const QVector<Column> columns = columnsOf(from.db, table);
        if (columns.isEmpty()) continue;
        if (!into.hasTable(table)) {
            const QString createSql = createSqlOf(from.db, table);
            const TableDef def = definitionOf(from.db, table, columns, createSql);
            into.createTable(def);
            if (!createSql.isEmpty() && !checksSizes(createSql, def.fields))
                setChecksSizes(into, table, false);
            continue;
        }
        const TableDef have = into.tableDef(table);
        for (const Column& c : columns)
            if (have.fieldIndex(c.name) < 0) into.appendField(table, fieldFromDeclared(c.name, c.declared));
    }

    FillSettings settings(into.handle());
    // A copy of the damaged file made here (its whole pages, its list made
    // anew) is attached to the new file's connection, which then reads a
    // sound table whole in one statement. The damaged file itself is never
    // attached: the connection would play back a journal beside it.
    const QString reading = QFileInfo(QString::fromUtf8(sqlite3_db_filename(from.db, "main"))).absoluteFilePath();
    const auto same = [&](const QString& path) {
        return !path.isEmpty() && QFileInfo(path).absoluteFilePath() == reading;
    };
    AttachedCopy attached(into.handle(), same(scratch.path) || same(trimmed.path) ? reading : QString());
    // What tells tables of one layout apart, read before their indexes go aside.
    QHash<QString, QVector<QVector<int>>> indexes;
    for (const QString& name : into.tableNames())
        if (!internal(name)) indexes.insert(name.toLower(), indexColumns(into.handle(), name));
    const SalvageReport start = report;
    for (;;) {
        into.beginTrans();
        try {
            IndexesAside aside(into.handle());
            QSet<QString> whole, cleared;
            bool anyDamaged = false;
            for (const QString& table : tables) {
                bool emptied = false;
                const SalvagedTable t = salvageTable(from.db, into, table, attached.schema(), emptied);
                if (emptied) cleared.insert(table.toLower());
                if (t.damaged)
                    anyDamaged = true;
                else
                    whole.insert(table.toLower());
                report.tables.append(t);
            }
            // What the engine cannot reach through a damaged tree: page by page.
            if (report.listDamaged || anyDamaged)
                readLoosePages(source, list, whole, cleared, indexes, into, report);
            aside.restore();
            into.commitTrans();
            break;
        } catch (const AttachedReadFailed&) {
            into.rollback();
            attached.detach();
            report = start;
        } catch (...) {
            into.rollback();
            throw;
        }
    }
    return report;
}

}  // namespace bv::db
