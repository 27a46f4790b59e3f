// Recordsets: table type (pages through an index by key, never the whole
// table), dynasets over one table (a keyset of rowids, written back by
// rowid) and read-only results (copied into a temporary table).

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>

#include "platform/db/DbInternal.h"

namespace bv::db {

using namespace detail;

namespace detail {

// What the cursors share with their recordset.
struct RsState {
    // Not owned. The recordset fills it in after construction, from the Database it then holds
    // through Impl::owner, so the pointer stays good until close() lets go of that owner.
    Core* core = nullptr;
    StatementCache stmts{64};
    StatementCache::Lease prepare(const QString& sql) {
        PreparingFor mine(core);
        return stmts.get(core->db, sql, &core->pool);
    }
    // A statement for this recordset alone, from those others left.
    std::unique_ptr<Statement> own(const QString& sql) {
        PreparingFor mine(core);
        return core->pool.take(core->db, sql);
    }
    // Takes the statement over in either case. With the connection already gone it cannot go back
    // to the pool, and is destroyed when the call returns. The caller's pointer is left empty both
    // ways, which is how KeysetCursor knows that it must prepare a new pass statement.
    void giveBack(std::unique_ptr<Statement> st) {
        if (core && core->db) core->pool.give(std::move(st), core->db);
    }
};

}  // namespace detail

namespace {

// Also the number of placeholders in the keyset's query by rowids, so a shorter stretch has to
// fill the rest of them by repeating its last rowid.
constexpr int kPage = 64;        // keys fetched at a time, and rows of a positional window
constexpr int kNarrowPage = 256;  // rows of a window read with a few fields
// Counts the current row: a table cursor on entry 10 of its page, moving forwards, reads entries
// 10 to 41 in one statement, or fewer when the page ends before that.
constexpr int kRowBatch = 32;    // table rows read at a time, ahead in the direction of travel
constexpr int kFindChunk = 256;  // keyset rows tested by one find query
// Rows one statement of a pass reads (passTexts): its read lock is held that long.
constexpr int kPassRows = 4096;

// A Gap still has a place. A table cursor keeps the deleted row's keys and rowid and goes on from
// them; a keyset cursor keeps the index, where the following row now stands.
enum class Where { Bof, Eof, Row, Gap };  // Gap: the current row was deleted
enum class Dir { Forward, Backward };
enum class FindKind { First, Last, Next, Previous };

// Two 8-byte halves in the machine's own byte order: the rowid, then the position where the row
// was last seen. Row 42 at position 7 is the pair 42, 7. A hint of -1 means that no position is
// known; the table cursor and the temporary copy leave it so and go by the first half alone.
Bookmark encodeBookmark(qint64 id, qint64 hint = -1) {
    Bookmark b(16, Qt::Uninitialized);
    std::memcpy(b.data(), &id, 8);
    std::memcpy(b.data() + 8, &hint, 8);
    return b;
}

// Checks the length and nothing else. Whether the row still exists is for each cursor's toBookmark
// to find out, and both cases end there as InvalidBookmark.
bool decodeBookmark(const Bookmark& b, qint64* id, qint64* hint) {
    if (b.size() != 16) return false;
    std::memcpy(id, b.constData(), 8);
    std::memcpy(hint, b.constData() + 8, 8);
    return true;
}

// The place of a recordset in its rows. Moving changes the place alone, and values are read when
// row() asks for them. After a write of its own the recordset must call inserted(), updated() or
// deleted(), so that the cursor can mend its place and its cached counts. It holds a reference to
// the recordset's state and must be gone before that state is.
class Cursor {
public:
    explicit Cursor(RsState& s) : s_(s) {}
    virtual ~Cursor() = default;

    Where where = Where::Bof;
    // next() starts from Bof, Row or Gap, prev() from Eof, Row or Gap; both
    // answer false at the end (where is then Eof or Bof).
    virtual bool next() = 0;
    virtual bool prev() = 0;
    // Works by standing before the first row and stepping once, so every next() has to accept Bof
    // as a start. On an empty set it gives false and leaves the cursor at Eof; last() mirrors it
    // and ends at Bof.
    bool first() {
        where = Where::Bof;
        return next();
    }
    bool last() {
        where = Where::Eof;
        return prev();
    }
    virtual qint64 count() = 0;
    virtual qint64 position() = 0;          // with a current row
    virtual void toPosition(qint64 p) = 0;  // 0 <= p < count()
    virtual qint64 id() const = 0;          // rowid of the current (or deleted) row
    // The stored values of the current row, in field order; `fresh` reads
    // them again from the file. Throws RecordDeleted when the row is gone.
    virtual const StoredRow& row(bool fresh) = 0;
    virtual Bookmark bookmark() const = 0;
    virtual Bookmark bookmarkFor(qint64 id) const = 0;
    virtual void toBookmark(const Bookmark& b) = 0;
    // The criteria are SQL text set in parentheses inside the cursor's own WHERE, and params are
    // the values for their placeholders. When nothing matches, the answer is false and the cursor
    // stays where it was.
    virtual bool find(FindKind kind, const QString& criteria, const QVariantList& params) = 0;
    // `before` is the generation read just before the write. A cached number stamped with it was
    // right up to that moment and can be adjusted by one; one with an older stamp was stale
    // already and is left to be counted again.
    virtual void inserted(qint64 /*id*/, const Generation& /*before*/) {}
    virtual void updated(qint64 /*id*/) {}
    virtual void deleted(const Generation& before) = 0;
    virtual void reset() = 0;
    // Called by close() while the connection is still open, for what has to be given back through
    // it: the temporary table of a copy, or the pass statement of a keyset.
    virtual void release() {}
    // From now on rows are read with `fields` alone (`columns` their
    // columns in the base table, quoted), larger batches at a time; row(true)
    // still reads the current row whole. An empty list reads whole rows
    // again. A cursor that cannot narrow its reads ignores it.
    virtual void narrow(const std::vector<int>& /*fields*/, const QStringList& /*columns*/) {}
    // The narrowed fields of the current row (column k + 1 for the k-th),
    // straight from a statement that reads a stretch of rows ahead; null when
    // the cursor reads them only through its batches.
    virtual sqlite3_stmt* passRow() { return nullptr; }
    // Closes that statement, and with it the read lock it holds.
    virtual void endPass() {}

protected:
    RsState& s_;
};

// Statements a cursor keeps for itself, by what they do.
// Those it no longer keeps go back to its database's pool.
template <typename Key>
class OwnStatements {
public:
    OwnStatements() = default;
    OwnStatements(const OwnStatements&) = delete;
    OwnStatements& operator=(const OwnStatements&) = delete;
    ~OwnStatements() { release(); }
    void clear() { release(); }

    // `build` makes the SQL and runs only when no statement is kept under the key. The reference
    // holds until a later call empties the map, so a caller must be done with one statement, and
    // have reset it, before it asks for the next.
    template <typename Build>
    Statement& get(Core* core, const Key& key, Build build) {
        sqlite3* db = core->db;
        core_ = core;
        if (db != db_) {
            release();  // prepared on the connection used before
            db_ = db;
        }
        auto it = map_.find(key);
        if (it == map_.end()) {
            // The whole map is emptied, not just its oldest entry. Criteria are part of a table
            // cursor's key, so a program that searches with ever new criteria would otherwise pile
            // up statements without end.
            if (map_.size() >= 64) release();  // none is in use between calls
            PreparingFor mine(core);
            it = map_.emplace(key, core->pool.take(db, build())).first;
        }
        return *it->second;
    }

private:
    void release() {
        for (auto& [key, st] : map_)
            if (core_ && core_->db) core_->pool.give(std::move(st), core_->db);
        map_.clear();
    }
    std::map<Key, std::unique_ptr<Statement>> map_;
    sqlite3* db_ = nullptr;
    Core* core_ = nullptr;
};

// Resets on the way out of the scope, also when a step throws. A statement left in mid-read would
// hold its read lock, and SQLite would refuse to bind new values to it on its next use.
struct Resetting {
    Statement& s;
    ~Resetting() { s.reset(); }
};

// `mine` is the number of placeholders the cursor added itself. Criteria with two placeholders in
// a range that binds two values, plus the LIMIT, make five: five less three leaves two wanted, and
// one given value is refused with the number 2 in the message. Too many values are refused under
// the same code.
void checkParameters(sqlite3_stmt* st, int mine, qsizetype given) {
    const int wanted = sqlite3_bind_parameter_count(st) - mine;
    if (wanted != given)
        throw DbError(DbErrorCode::TooFewParameters,
                      messageFor(DbErrorCode::TooFewParameters, QString::number(wanted)));
}

// --- table type ---------------------------------------------------------------

struct Entry {
    QVector<QVariant> keys;  // stored values of the index fields
    qint64 rowid = 0;
    // Also false again after a read that did not find the row any more, which is how row() learns
    // that it was deleted.
    bool hasRow = false;
    StoredRow row;  // stored values of every field, once read
};

// A copy of the current entry's place, kept apart from the page so that it outlives it. After a
// deletion or a change of the page, the next fetch goes on from these values.
struct Anchor {
    QVector<QVariant> keys;  // stored values of the index fields
    qint64 rowid = 0;
};

// Knows its place by key and rowid, not by number. Moves within a page of entries need no SQL;
// beyond the page, range queries go on from the anchor. The page, the position and the count each
// carry the generation they were read in and are not relied on under another one, so a new method
// that changes one of them has to set its stamp as well.
class TableCursor : public Cursor {
public:
    TableCursor(RsState& s, const Core::TableShape& shape, const QVector<int>& keyOrdinals,
                const QString& physicalIndex)
        : Cursor(s), table_(shape.quotedTable), selectRow_(shape.selectRow) {
        from_ = table_;
        // INDEXED BY makes SQLite walk this index or refuse the statement, so the order and the
        // ranges come from the index the caller chose. Look-ups by rowid and the plain count use
        // table_ without it, since the rowid is their way in.
        if (!physicalIndex.isEmpty()) from_ += QLatin1String(" INDEXED BY ") + quoted(physicalIndex);
        for (int k : keyOrdinals) keys_ << quoted(shape.columns[k]);
        // The rowid comes last, after the keys: for keys a and b the list is a, b, rowid.
        // readEntry() counts on that order.
        selectKeys_ =
            (keys_.isEmpty() ? QString() : keys_.join(QStringLiteral(", ")) + QStringLiteral(", ")) +
            QStringLiteral("rowid");
    }

    bool next() override {
        backward_ = false;
        // Read before the query, so that a change made after this point leaves the new page with
        // an old stamp and has it read again.
        const Generation g = s_.core->generation();
        if (where == Where::Bof) {
            // The first row alone: a recordset is mostly opened to seek or to
            // add a row, and a scan reads its pages from the next row on.
            auto p = fetch(Dir::Forward, {Seg{0, Op::None, -1}}, {}, 0, 1);
            if (p.empty()) {
                where = Where::Eof;
                return false;
            }
            setPage(std::move(p), 0, g);
            pos_ = 0;
            posGen_ = g;
            return true;
        }
        // A known position can be carried along by one only from a real row and within one
        // generation. From a Gap, or after a change, it becomes -1 and position() counts it when
        // somebody asks.
        const bool posOk = where == Where::Row && pos_ >= 0 && posGen_ == g;
        if (where == Where::Row && pageGen_ == g && pageIdx_ + 1 < int(page_.size())) {
            setIndex(pageIdx_ + 1);
            if (posOk) ++pos_;
            return true;
        }
        // Goes on from the anchor's keys and rowid, not from an offset. This works when the anchor
        // row itself has been deleted, and the rowid separates rows with equal keys, so none is
        // given twice or skipped.
        auto p = fetch(Dir::Forward, after(Dir::Forward, anchor_.keys, true, false), anchor_.keys,
                       anchor_.rowid, kPage);
        if (p.empty()) {
            where = Where::Eof;
            return false;
        }
        setPage(std::move(p), 0, g);
        pos_ = posOk ? pos_ + 1 : -1;
        return true;
    }

    // Rows arrive in descending order and are turned round, because a page is kept in index order
    // whatever the direction. The row just before the old place is therefore the last entry, and
    // the entries below it serve the next steps back.
    bool prev() override {
        backward_ = true;
        const Generation g = s_.core->generation();
        if (where == Where::Eof) {
            auto p = fetch(Dir::Backward, {Seg{0, Op::None, -1}}, {}, 0, kPage);
            if (p.empty()) {
                where = Where::Bof;
                return false;
            }
            std::reverse(p.begin(), p.end());
            const int last = int(p.size()) - 1;
            setPage(std::move(p), last, g);
            // The number of the last row is left unknown: working it out would take a count of the
            // whole table, which position() does if asked.
            pos_ = -1;
            return true;
        }
        const bool posOk = where == Where::Row && pos_ >= 0 && posGen_ == g;
        if (where == Where::Row && pageGen_ == g && pageIdx_ > 0) {
            setIndex(pageIdx_ - 1);
            if (posOk) --pos_;
            return true;
        }
        auto p = fetch(Dir::Backward, after(Dir::Backward, anchor_.keys, true, false), anchor_.keys,
                       anchor_.rowid, kPage);
        if (p.empty()) {
            where = Where::Bof;
            return false;
        }
        std::reverse(p.begin(), p.end());
        const int last = int(p.size()) - 1;
        setPage(std::move(p), last, g);
        pos_ = posOk ? pos_ - 1 : -1;
        return true;
    }

    qint64 count() override {
        const Generation g = s_.core->generation();
        const qint64 dv = s_.core->dataVersion();
        // Both stamps must match. inserted() and deleted() renew the generation alone, so a data
        // version that has changed still leads to a new count.
        if (count_ >= 0 && countGen_ == g && countData_ == dv) return count_;
        Statement& st = stmts_.get(s_.core, SqlKey{Kind::Count, 0, 0, 0, 0, {}},
                                   [&] { return QStringLiteral("SELECT count(*) FROM ") + table_; });
        Resetting r{st};
        st.step();
        count_ = sqlite3_column_int64(st.get(), 0);
        countGen_ = g;
        countData_ = dv;
        return count_;
    }

    qint64 position() override {
        const Generation g = s_.core->generation();
        if (pos_ >= 0 && posGen_ == g) return pos_;
        // Rows before the current one, counted by key ranges of the index.
        qint64 n = 0;
        // The ranges before a row do not overlap, so their counts add up to its zero-based
        // position. For one key with value 5 and rowid 9 they are key 5 with a lower rowid, keys
        // below 5, and Null keys: counts of 2, 10 and 1 give position 13.
        for (const Seg& seg : after(Dir::Backward, anchor_.keys, true, false)) {
            Statement& st =
                stmts_.get(s_.core, SqlKey{Kind::CountBefore, 1, seg.eq, int(seg.op), seg.col, {}}, [&] {
                    QString sql = QStringLiteral("SELECT count(*) FROM ") + from_;
                    const QString w = segWhere(seg, {});
                    if (!w.isEmpty()) sql += QStringLiteral(" WHERE ") + w;
                    return sql;
                });
            Resetting r{st};
            Binder b(st.get());
            int idx = 1;
            bindSeg(b, idx, seg, anchor_.keys, anchor_.rowid);
            st.step();
            n += sqlite3_column_int64(st.get(), 0);
        }
        pos_ = n;
        posGen_ = g;
        return n;
    }

    void toPosition(qint64 p) override {
        const qint64 c = count();
        // From whichever end is nearer: OFFSET walks the index entry by entry.
        const bool fromEnd = p >= c / 2;
        Statement& st = stmts_.get(s_.core, SqlKey{Kind::Offset, fromEnd ? 1 : 0, 0, 0, 0, {}}, [&] {
            return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1 OFFSET ?")
                .arg(selectKeys_, from_, orderBy(fromEnd ? Dir::Backward : Dir::Forward));
        });
        Entry e;
        {
            Resetting r{st};
            Binder b(st.get());
            b.bind(1, QVariant(fromEnd ? c - 1 - p : p));
            // The count was taken by another statement, so the row can be missing here even though
            // the position was in range. That is reported as a bad position.
            if (!st.step()) fail(DbErrorCode::InvalidArgument);
            e = readEntry(st.get());
        }
        const Generation g = s_.core->generation();
        std::vector<Entry> page;
        page.push_back(std::move(e));
        setPage(std::move(page), 0, g);
        pos_ = p;
        posGen_ = g;
    }

    qint64 id() const override { return anchor_.rowid; }

    const StoredRow& row(bool fresh) override {
        const Generation g = s_.core->generation();
        // The page is stale, or there is none after a deletion. The row is looked up by rowid and
        // its present keys become the anchor, so later moves go on from where it now sorts. A
        // rowid that finds nothing means the row is gone.
        if (pageGen_ != g || pageIdx_ < 0) {
            // Keys changed under the page: start again from this row alone.
            Entry e;
            if (!readKeys(anchor_.rowid, &e)) fail(DbErrorCode::RecordDeleted);
            std::vector<Entry> page;
            page.push_back(std::move(e));
            const qint64 keep = pos_;
            setPage(std::move(page), 0, g);
            pos_ = keep;
        }
        Entry& cur = page_[size_t(pageIdx_)];
        if (fresh || !cur.hasRow) readRows(fresh);
        // The entry's keys can still be in the page when its row has left the file; readRows()
        // then finds nothing for it.
        if (!cur.hasRow) fail(DbErrorCode::RecordDeleted);
        return cur.row;
    }

    Bookmark bookmark() const override { return encodeBookmark(anchor_.rowid); }
    Bookmark bookmarkFor(qint64 id) const override { return encodeBookmark(id); }

    // Goes by rowid, so a bookmark still leads to its row after the keys have changed or another
    // index was chosen. The page starts as this one row, and its position is unknown until asked
    // for.
    void toBookmark(const Bookmark& bm) override {
        qint64 id = 0, hint = 0;
        if (!decodeBookmark(bm, &id, &hint)) fail(DbErrorCode::InvalidBookmark);
        Entry e;
        if (!readKeys(id, &e)) fail(DbErrorCode::InvalidBookmark);
        std::vector<Entry> page;
        page.push_back(std::move(e));
        setPage(std::move(page), 0, s_.core->generation());
        pos_ = -1;
    }

    bool find(FindKind kind, const QString& criteria, const QVariantList& params) override {
        std::vector<Entry> r;
        const Seg all{0, Op::None, -1};
        // Before the first row there is no anchor to go on from, so Next means First there, and
        // Previous means Last after the last row. The opposite ends have nothing left to search
        // and answer false below.
        if (kind == FindKind::Next && where == Where::Bof) kind = FindKind::First;
        if (kind == FindKind::Previous && where == Where::Eof) kind = FindKind::Last;
        switch (kind) {
            case FindKind::First:
                r = fetch(Dir::Forward, {all}, {}, 0, 1, criteria, params);
                break;
            case FindKind::Last:
                r = fetch(Dir::Backward, {all}, {}, 0, 1, criteria, params);
                break;
            case FindKind::Next:
                if (where == Where::Eof) return false;
                r = fetch(Dir::Forward, after(Dir::Forward, anchor_.keys, true, false), anchor_.keys,
                          anchor_.rowid, 1, criteria, params);
                break;
            case FindKind::Previous:
                if (where == Where::Bof) return false;
                r = fetch(Dir::Backward, after(Dir::Backward, anchor_.keys, true, false), anchor_.keys,
                          anchor_.rowid, 1, criteria, params);
                break;
        }
        if (r.empty()) return false;
        setPage(std::move(r), 0, s_.core->generation());
        pos_ = -1;
        return true;
    }

    // op: "=", ">=", ">", "<=", "<"; keys: a prefix of the index fields.
    bool seek(const QString& op, const QVector<QVariant>& keys) {
        const int m = int(keys.size());
        std::vector<Entry> r;
        // The keys may be fewer than the index has. With keys 3 on an index over a and b, = finds
        // the first row with a 3, > the first row with a greater a, and <= the last row with a 3
        // or, failing that, the nearest row before it.
        if (op == QLatin1String("="))
            r = fetch(Dir::Forward, {Seg{m, Op::None, -1}}, keys, 0, 1);
        else if (op == QLatin1String(">="))
            r = fetch(Dir::Forward, after(Dir::Forward, keys, false, true), keys, 0, 1);
        else if (op == QLatin1String(">"))
            r = fetch(Dir::Forward, after(Dir::Forward, keys, false, false), keys, 0, 1);
        else if (op == QLatin1String("<="))
            r = fetch(Dir::Backward, after(Dir::Backward, keys, false, true), keys, 0, 1);
        else if (op == QLatin1String("<"))
            r = fetch(Dir::Backward, after(Dir::Backward, keys, false, false), keys, 0, 1);
        else
            fail(DbErrorCode::InvalidArgument);
        // Nothing is touched on a miss: page, anchor and state stay those of the row the cursor
        // was on.
        if (r.empty()) return false;
        setPage(std::move(r), 0, s_.core->generation());
        pos_ = -1;
        return true;
    }

    // The most keys seek() can take. Its callers check against this, because a longer list would
    // reach past the index columns when the ranges are built.
    int keyCount() const { return int(keys_.size()); }

    // The page is left alone and the current row stays current; the new row is met when a later
    // fetch passes its place.
    void inserted(qint64, const Generation& before) override {
        if (count_ >= 0 && countGen_ == before) {
            ++count_;
            countGen_ = s_.core->generation();
        }
    }
    void updated(qint64 id) override {
        Entry e;
        // Only the row the cursor stands on matters here. If its key went from 3 to 9, the anchor
        // moves with it and next() goes on from 9, not from 3.
        if (id == anchor_.rowid && readKeys(id, &e)) {
            // Its keys may have changed: it moved in the order.
            std::vector<Entry> page;
            page.push_back(std::move(e));
            setPage(std::move(page), 0, s_.core->generation());
            pos_ = -1;
        }
    }
    // The anchor keeps the deleted row's keys and rowid on purpose: next() and prev() start from
    // them, and so reach the neighbours of a row that no longer exists.
    void deleted(const Generation& before) override {
        if (count_ >= 0 && countGen_ == before) {
            --count_;
            countGen_ = s_.core->generation();
        }
        where = Where::Gap;
        pageGen_ = Generation{};
        pageIdx_ = -1;
    }
    void reset() override {
        where = Where::Bof;
        page_.clear();
        pageIdx_ = -1;
        pageGen_ = Generation{};
        pos_ = -1;
        count_ = -1;
    }

private:
    enum class Op { None, Gt, Lt, NotNull, IsNull };
    // A key range: the first `eq` keys equal, then `op` on key `col` (the
    // rowid when col is the key count). Each is one index range, in order.
    struct Seg {
        int eq;
        Op op;
        // Is -1 when op is None, where no column is looked at.
        int col;
    };
    enum class Kind { Fetch, Count, CountBefore, Offset, KeysById, Rows };
    struct SqlKey {
        Kind kind;
        // Members a kind does not need are 0. For Rows, col holds the number of rowids asked for,
        // since each number needs its own list of placeholders.
        int dir, eq, op, col;
        QString criteria;
        bool operator<(const SqlKey& o) const {
            return std::tie(kind, dir, eq, op, col, criteria) <
                   std::tie(o.kind, o.dir, o.eq, o.op, o.col, o.criteria);
        }
    };

    static bool isNull(const QVariant& v) { return !v.isValid(); }

    // The ranges that follow (or precede) the key `vals` (a prefix of the
    // keys; with the rowid when `withRowid`), in index order. Null keys sort
    // first, as in the index.
    std::vector<Seg> after(Dir dir, const QVector<QVariant>& vals, bool withRowid, bool includeEqual) const {
        std::vector<Seg> segs;
        const int n = int(keys_.size());
        const int m = withRowid ? n : int(vals.size());
        // The equal range goes first in both directions, because it is the one nearest to the key.
        // With fewer keys than the index has, it covers every row that begins with them.
        if (includeEqual) segs.push_back({m, Op::None, -1});
        if (dir == Dir::Forward) {
            // From the longest shared prefix to none, which is index order. After a = 2, b = 5,
            // rowid 9 come: a 2 and b 5 with rowid above 9; a 2 with b above 5; a above 2. Each is
            // a single stretch of the index, where one condition with OR might not be read as
            // such.
            if (withRowid) segs.push_back({n, Op::Gt, n});
            // Comparing with Null is not true for any value, so "greater than Null" has to be
            // written as IS NOT NULL.
            for (int i = m - 1; i >= 0; --i) segs.push_back({i, isNull(vals[i]) ? Op::NotNull : Op::Gt, i});
        } else {
            if (withRowid) segs.push_back({n, Op::Lt, n});
            for (int i = m - 1; i >= 0; --i) {
                if (isNull(vals[i])) continue;  // nothing sorts before Null
                // Descending, the smaller values come first and the Nulls after them. The Nulls
                // need a range of their own because "less than" does not match them.
                segs.push_back({i, Op::Lt, i});
                segs.push_back({i, Op::IsNull, i});
            }
        }
        return segs;
    }

    // A column number equal to the number of keys stands for the rowid, which sorts after all of
    // them.
    QString column(int col) const { return col == keys_.size() ? QStringLiteral("rowid") : keys_[col]; }

    QString segWhere(const Seg& seg, const QString& criteria) const {
        QStringList parts;
        if (!criteria.isEmpty()) parts << QLatin1Char('(') + criteria + QLatin1Char(')');
        // IS and not =, so that a Null key finds the rows that hold Null.
        for (int j = 0; j < seg.eq; ++j) parts << keys_[j] + QStringLiteral(" IS ?");
        switch (seg.op) {
            case Op::None:
                break;
            case Op::Gt:
                parts << column(seg.col) + QStringLiteral(" > ?");
                break;
            case Op::Lt:
                parts << column(seg.col) + QStringLiteral(" < ?");
                break;
            case Op::NotNull:
                parts << column(seg.col) + QStringLiteral(" IS NOT NULL");
                break;
            case Op::IsNull:
                parts << column(seg.col) + QStringLiteral(" IS NULL");
                break;
        }
        return parts.join(QStringLiteral(" AND "));
    }

    // Has to agree with what segWhere() writes and bindSeg() binds. A wrong number here would make
    // checkParameters() blame the caller's values.
    static int segParams(const Seg& seg) { return seg.eq + (seg.op == Op::Gt || seg.op == Op::Lt ? 1 : 0); }

    // Binds in the order in which segWhere() writes the placeholders, and leaves idx on the next
    // free one, where fetch() binds its LIMIT.
    void bindSeg(Binder& b, int& idx, const Seg& seg, const QVector<QVariant>& vals, qint64 rowid) const {
        for (int j = 0; j < seg.eq; ++j) b.bind(idx++, vals[j]);
        if (seg.op == Op::Gt || seg.op == Op::Lt) {
            if (seg.col == keys_.size())
                b.bind(idx++, QVariant(rowid));
            else
                b.bind(idx++, vals[seg.col]);
        }
    }

    // Ending with the rowid makes the order complete: rows with equal keys keep one fixed order,
    // so that a page can go on exactly where the one before it stopped.
    QString orderBy(Dir dir) const {
        const QString desc = dir == Dir::Backward ? QStringLiteral(" DESC") : QString();
        QString s;
        for (const QString& k : keys_) s += k + desc + QStringLiteral(", ");
        return s + QStringLiteral("rowid") + desc;
    }

    std::vector<Entry> fetch(Dir dir, const std::vector<Seg>& segs, const QVector<QVariant>& vals,
                             qint64 rowid, int limit, const QString& criteria = {},
                             const QVariantList& cparams = {}) {
        std::vector<Entry> out;
        for (const Seg& seg : segs) {
            // The ranges are read in turn until the limit is reached, each asking for what is
            // still missing: with a limit of 64, ten rows from the first range leave a LIMIT of 54
            // for the second. Later ranges are not run once there are enough.
            if (int(out.size()) >= limit) break;
            Statement& st = stmts_.get(
                s_.core, SqlKey{Kind::Fetch, int(dir), seg.eq, int(seg.op), seg.col, criteria}, [&] {
                    QString sql = QStringLiteral("SELECT ") + selectKeys_ + QStringLiteral(" FROM ") + from_;
                    const QString w = segWhere(seg, criteria);
                    if (!w.isEmpty()) sql += QStringLiteral(" WHERE ") + w;
                    return sql + QStringLiteral(" ORDER BY ") + orderBy(dir) + QStringLiteral(" LIMIT ?");
                });
            Resetting r{st};
            checkParameters(st.get(), segParams(seg) + 1, cparams.size());
            Binder b(st.get());
            int idx = 1;
            // The criteria stand first in the WHERE, so their values take the first places, then
            // those of the range, and the LIMIT comes last.
            for (const QVariant& p : cparams) b.bind(idx++, p);
            bindSeg(b, idx, seg, vals, rowid);
            b.bind(idx, QVariant(qlonglong(limit - int(out.size()))));
            while (st.step()) out.push_back(readEntry(st.get()));
        }
        return out;
    }

    Entry readEntry(sqlite3_stmt* st) const {
        Entry e;
        const int n = int(keys_.size());
        e.keys.resize(n);
        for (int i = 0; i < n; ++i) e.keys[i] = readRaw(st, i);
        e.rowid = sqlite3_column_int64(st, n);
        return e;
    }

    // By rowid and without the index. False means that there is no such row, which each caller
    // takes in its own way: deleted, a bad bookmark, or nothing to do.
    bool readKeys(qint64 id, Entry* e) {
        Statement& st = stmts_.get(s_.core, SqlKey{Kind::KeysById, 0, 0, 0, 0, {}}, [&] {
            return QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectKeys_, table_);
        });
        Resetting r{st};
        Binder b(st.get());
        b.bind(1, QVariant(id));
        if (!st.step()) return false;
        *e = readEntry(st.get());
        return true;
    }

    // Reads the rows of the current entry and of those after it (before it,
    // when moving backwards) that are not read yet, in one statement.
    void readRows(bool onlyCurrent) {
        std::vector<size_t> want;
        want.push_back(size_t(pageIdx_));
        if (!onlyCurrent) {
            for (int k = 1; k < kRowBatch; ++k) {
                const int i = backward_ ? pageIdx_ - k : pageIdx_ + k;
                if (i < 0 || i >= int(page_.size())) break;
                // Neighbours that are already read are left out but still count towards the batch,
                // so the look ahead stays bounded.
                if (!page_[size_t(i)].hasRow) want.push_back(size_t(i));
            }
        }
        const int n = int(want.size());
        Statement& st = stmts_.get(s_.core, SqlKey{Kind::Rows, 0, 0, 0, n, {}}, [&] {
            // One rowid needs no list. The statement differs for each number of rows, hence n in
            // the key.
            if (n == 1) return QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectRow_, table_);
            QString marks;
            for (int k = 0; k < n; ++k) marks += k ? QStringLiteral(", ?") : QStringLiteral("?");
            return QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)").arg(selectRow_, table_, marks);
        });
        Resetting r{st};
        Binder b(st.get());
        for (int k = 0; k < n; ++k) b.bind(k + 1, QVariant(page_[want[size_t(k)]].rowid));
        // IN gives no promise about the order of its answers, so each row finds its entry through
        // its rowid.
        std::unordered_map<qint64, size_t> at;
        for (size_t i : want) {
            at.emplace(page_[i].rowid, i);
            // Cleared before the read: an entry whose row does not come back stays unread, and
            // row() reports it as deleted instead of giving old values.
            page_[i].hasRow = false;
        }
        while (st.step()) {
            const auto it = at.find(sqlite3_column_int64(st.get(), 0));
            if (it == at.end()) continue;
            Entry& e = page_[it->second];
            e.row.read(st.get(), 1, sqlite3_column_count(st.get()) - 1);
            e.hasRow = true;
        }
    }

    // Page index and anchor are set together here. Setting pageIdx_ to an entry elsewhere would
    // leave the anchor on another row, and the next fetch would go on from there.
    void setIndex(int idx) {
        pageIdx_ = idx;
        const Entry& e = page_[size_t(idx)];
        anchor_.rowid = e.rowid;
        anchor_.keys = e.keys;
        where = Where::Row;
    }

    // Leaves pos_ as it is; each caller must then set the position, or mark it unknown with -1.
    void setPage(std::vector<Entry> p, int idx, const Generation& g) {
        page_ = std::move(p);
        pageGen_ = g;
        setIndex(idx);
    }

    QString table_, from_, selectRow_, selectKeys_;
    QStringList keys_;
    bool backward_ = false;
    OwnStatements<SqlKey> stmts_;
    Anchor anchor_;
    std::vector<Entry> page_;
    int pageIdx_ = -1;
    Generation pageGen_;
    qint64 pos_ = -1;
    Generation posGen_;
    qint64 count_ = -1;
    Generation countGen_;
    qint64 countData_ = -1;
};

// --- positional cursors: a keyset of rowids, or a temporary copy ---------------

class PositionalCursor : public Cursor {
public:
    using Cursor::Cursor;

    bool next() override {
        backward_ = false;
        switch (where) {
            case Where::Bof:
                i_ = 0;
                break;
            case Where::Row:
                ++i_;
                break;
            // With five rows and the one at index 2 deleted, the old row 3 is now at 2. Going
            // forwards keeps the index, going backwards gives 1.
            case Where::Gap:
                break;  // the next row moved into the deleted one's place
            case Where::Eof:
                return false;
        }
        if (i_ >= count()) {
            i_ = count();
            where = Where::Eof;
            return false;
        }
        where = Where::Row;
        return true;
    }
    bool prev() override {
        backward_ = true;
        switch (where) {
            case Where::Eof:
                i_ = count() - 1;
                break;
            case Where::Row:
            case Where::Gap:
                --i_;
                break;
            case Where::Bof:
                return false;
        }
        if (i_ < 0) {
            i_ = -1;
            where = Where::Bof;
            return false;
        }
        where = Where::Row;
        return true;
    }
    qint64 position() override { return i_; }
    void toPosition(qint64 p) override {
        i_ = p;
        where = Where::Row;
    }

    const StoredRow& row(bool fresh) override {
        const Generation g = s_.core->generation();
        // The window serves again while the generation is the same and the place lies inside it. A
        // fresh read replaces it with a window of one row, so a step afterwards reads a whole
        // window anew.
        if (fresh || winGen_ != g || i_ < w0_ || i_ >= w0_ + qint64(win_.size())) {
            // Rows are read a window at a time, in the direction of travel.
            const qint64 n = count();
            const int page = fresh ? 1 : windowRows();
            qint64 lo = i_, hi = i_ + 1;
            if (!fresh) {
                // From row 100 with a page of 64, the window is 100 to 163 going forwards and 37
                // to 100 going backwards, cut off at the ends of the set.
                lo = backward_ ? std::max<qint64>(0, i_ - page + 1) : i_;
                hi = backward_ ? i_ + 1 : std::min<qint64>(n, i_ + page);
            }
            // The slots keep their buffers from window to window.
            win_.resize(size_t(hi - lo));
            for (Slot& slot : win_) slot.present = false;
            w0_ = lo;
            winGen_ = g;
            fetchWindow(lo, hi, fresh);
        }
        const Slot& slot = win_[size_t(i_ - w0_)];
        if (!slot.present) fail(DbErrorCode::RecordDeleted);
        return slot.values;
    }

protected:
    struct Slot {
        // Stays false when the file no longer has a row for the position. row() turns that into
        // RecordDeleted for the row asked for; missing neighbours matter only when they are
        // reached.
        bool present = false;
        StoredRow values;
    };
    // Fills win_ (positions w0_ ...) for the positions lo..hi-1; `whole`
    // reads every field, else a cursor may read only those it narrowed to.
    virtual void fetchWindow(qint64 lo, qint64 hi, bool whole) = 0;
    virtual int windowRows() const { return kPage; }
    // Gives the window an empty stamp in place of a real one, so that row() reads again. Needed
    // whenever positions shift or the columns read change.
    void forgetWindow() { winGen_ = Generation{}; }

    qint64 i_ = -1;
    bool backward_ = false;
    std::vector<Slot> win_;
    qint64 w0_ = 0;
    Generation winGen_;
};

// Holds the rowids found when the query ran, in its order. Rows added elsewhere do not show up
// until requery, and rows deleted elsewhere keep their position but fail as RecordDeleted when
// read. Values come from the file a window at a time, so they are current as of that read. For
// long forward reads a pass keeps one statement open instead.
class KeysetCursor : public PositionalCursor {
public:
    // `sortedSql`, when given, reads rowid and a whole-number sort key without ORDER BY: the keys are sorted
    // here, which costs far less than SQLite's sorter on a large table without an index on that key.
    KeysetCursor(RsState& s, const QString& keysetSql, const QVariantList& params, const QString& selectList,
                 const QString& fromItem, int fieldCount, const QString& sortedSql = {})
        : PositionalCursor(s), sql_(keysetSql), sortedSql_(sortedSql), params_(params), fromItem_(fromItem),
          fieldCount_(fieldCount) {
        // The rowid gets a name of its own because find() wraps this query in another one, from
        // outside which the table's rowid could not be reached.
        findBase_ = QStringLiteral("SELECT rowid AS bv_rowid, %1 FROM %2").arg(selectList, fromItem);
        rowsSql_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                       .arg(selectList, fromItem, marks(kPage));
        rangeSql_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                        .arg(selectList, fromItem);
        build();
    }

    qint64 count() override { return qint64(ids_.size()); }
    qint64 id() const override { return ids_[size_t(i_)]; }
    Bookmark bookmark() const override { return encodeBookmark(ids_[size_t(i_)], i_); }
    Bookmark bookmarkFor(qint64 id) const override {
        // Searched from the end, since a row just added is the last one. A row that is not in the
        // keyset gets a bookmark without a hint.
        for (qint64 k = qint64(ids_.size()) - 1; k >= 0; --k)
            if (ids_[size_t(k)] == id) return encodeBookmark(id, k);
        return encodeBookmark(id);
    }
    void toBookmark(const Bookmark& bm) override {
        qint64 id = 0, hint = -1;
        if (!decodeBookmark(bm, &id, &hint)) fail(DbErrorCode::InvalidBookmark);
        // The hint saves a search while nothing has moved. If row 42 was at 7 and an earlier row
        // was deleted, position 7 holds another rowid now and the whole keyset is searched, to
        // find it at 6.
        if (hint < 0 || hint >= count() || ids_[size_t(hint)] != id) {
            const auto it = std::find(ids_.begin(), ids_.end(), id);
            if (it == ids_.end()) fail(DbErrorCode::InvalidBookmark);
            hint = it - ids_.begin();
        }
        toPosition(hint);
    }

    bool find(FindKind kind, const QString& criteria, const QVariantList& params) override {
        qint64 start = 0;
        bool forward = true;
        switch (kind) {
            case FindKind::First:
                start = 0;
                break;
            case FindKind::Last:
                start = count() - 1;
                forward = false;
                break;
            case FindKind::Next:
                if (where == Where::Eof) return false;
                // After a deletion the following row already has the index i_, so a search
                // forwards must include it; from a real row it starts one further on.
                start = where == Where::Bof ? 0 : where == Where::Gap ? i_ : i_ + 1;
                break;
            case FindKind::Previous:
                if (where == Where::Bof) return false;
                start = where == Where::Eof ? count() - 1 : i_ - 1;
                forward = false;
                break;
        }
        // The rows of the keyset are tested a chunk at a time, in order.
        auto st = s_.prepare([&] {
            // The recordset's own select list is the inner query, so criteria can name its fields
            // by the names the result gives them.
            QString sql = QStringLiteral("SELECT bv_rowid FROM (%1) WHERE (%2) AND bv_rowid IN (")
                              .arg(findBase_, criteria);
            for (int k = 0; k < kFindChunk; ++k) sql += k ? QStringLiteral(", ?") : QStringLiteral("?");
            return sql + QLatin1Char(')');
        }());
        checkParameters(st.get(), kFindChunk, params.size());
        const qint64 n = count();
        std::unordered_set<qint64> hits;
        // `a` is the end of the chunk nearest to the start. Going backwards from 300, the first
        // chunk is 45 to 300 and the next 0 to 44. On an empty keyset a search for the last row
        // starts at -1 and the loop does not run.
        for (qint64 a = start; forward ? a < n : a >= 0; a += forward ? kFindChunk : -kFindChunk) {
            const qint64 lo = forward ? a : std::max<qint64>(0, a - kFindChunk + 1);
            const qint64 hi = forward ? std::min<qint64>(n, a + kFindChunk) : a + 1;
            {
                Binder b(st.get());
                int idx = 1;
                for (const QVariant& p : params) b.bind(idx++, p);
                // The statement has a fixed number of placeholders. A short chunk repeats its last
                // rowid in those left over, which changes nothing in an IN list.
                for (int k = 0; k < kFindChunk; ++k)
                    b.bind(idx++, QVariant(ids_[size_t(std::min(lo + k, hi - 1))]));
                hits.clear();
                while (st->step()) hits.insert(sqlite3_column_int64(st.get(), 0));
                st->reset();
            }
            if (hits.empty()) continue;
            // The hits come in no set order, so the chunk is walked in the direction of the search
            // and the first rowid among them is the nearest match.
            for (qint64 k = forward ? lo : hi - 1; forward ? k < hi : k >= lo; k += forward ? 1 : -1) {
                if (hits.count(ids_[size_t(k)])) {
                    toPosition(k);
                    return true;
                }
            }
        }
        return false;
    }

    // Goes to the end of the keyset, whatever the query's order or conditions would say; a requery
    // puts it in its place. Positions of the other rows do not change.
    void inserted(qint64 id, const Generation&) override {
        endPass();
        ids_.push_back(id);
        forgetWindow();
    }
    bool holds(qint64 id) const { return std::find(ids_.rbegin(), ids_.rend(), id) != ids_.rend(); }
    void deleted(const Generation&) override {
        endPass();
        // Takes out the current position, so the cursor must still be on the deleted row. i_ then
        // names the row that followed it, as next() from a Gap expects.
        ids_.erase(ids_.begin() + i_);
        where = Where::Gap;
        forgetWindow();
    }
    void reset() override {
        endPass();
        build();
        where = Where::Bof;
        i_ = -1;
        forgetWindow();
    }
    void release() override {
        endPass();
        if (pass_) s_.giveBack(std::move(pass_));
    }

    // The pass statement and the narrowed ones carry the old column list in their SQL, and
    // openPass() prepares one only when it has none. They must go before the new list is used, or
    // the old columns would be read as the new fields.
    void narrow(const std::vector<int>& fields, const QStringList& columns) override {
        endPass();
        if (pass_) s_.giveBack(std::move(pass_));
        narrowed_ = fields;
        narrowList_ = columns.join(QStringLiteral(", "));
        narrowStmts_.clear();
        forgetWindow();
    }

    sqlite3_stmt* passRow() override {
        if (narrowed_.empty() || i_ < 0 || i_ >= count()) return nullptr;
        // The open pass serves while the cursor moves forwards inside its stretch. A step back, a
        // jump out of it or another connection needs a new one, as the statement cannot go back.
        if (!passOpen_ || i_ < passAt_ || i_ >= passEnd_ || pass_->connection() != s_.core->db) {
            if (!openPass()) return nullptr;
        }
        // Rows of the range that the keyset does not hold are passed over.
        const qint64 id = ids_[size_t(i_)];
        // With 10, 12 and 15 in the keyset and 11 in the table, going from 10 to 12 steps over 11.
        // If 12 is gone, the statement stops at 15, which is not the row wanted: deleted. It then
        // stays on 15, so moving on finds it with no further step. Asking twice for one row does
        // not step either.
        while (passId_ < id) {
            if (!pass_->step()) {
                endPass();
                fail(DbErrorCode::RecordDeleted);
            }
            passId_ = sqlite3_column_int64(pass_->get(), 0);
        }
        if (passId_ != id) fail(DbErrorCode::RecordDeleted);
        passAt_ = i_;
        return pass_->get();
    }
    void endPass() override {
        // The statement is reset and kept, which ends its read but saves preparing it again for
        // the next stretch.
        if (passOpen_) pass_->reset();
        passOpen_ = false;
    }

protected:
    int windowRows() const override { return narrowed_.empty() ? kPage : kNarrowPage; }

    void fetchWindow(qint64 lo, qint64 hi, bool whole) override {
        // A whole read uses the full select list even while the cursor is narrowed, which edit()
        // and fields outside the narrowed set depend on.
        const bool narrow = !whole && !narrowed_.empty();
        // The statements: 0 by rowids, 1 by a range of them.
        auto statement = [&](int kind) -> Statement& {
            if (!narrow) return stmts_.get(s_.core, kind, [&] { return kind ? rangeSql_ : rowsSql_; });
            // Kept apart from the whole-row statements because these change with every narrow(),
            // while the others stay good for the cursor's life.
            return narrowStmts_.get(s_.core, kind, [&] {
                if (kind)
                    return QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                        .arg(narrowList_, fromItem_);
                return QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                    .arg(narrowList_, fromItem_, marks(kNarrowPage));
            });
        };
        const int page = narrow ? kNarrowPage : kPage;
        auto store = [&](Slot& slot, sqlite3_stmt* st) {
            if (narrow)
                slot.values.read(st, 1, narrowed_, fieldCount_);
            else
                slot.values.read(st, 1, sqlite3_column_count(st) - 1);
            slot.present = true;
        };
        bool rising = true;
        for (qint64 k = lo + 1; k < hi && rising; ++k) rising = ids_[size_t(k)] > ids_[size_t(k - 1)];
        if (rising) {
            // Keys in rowid order (the usual case: a table read in the order its rows were added) come back
            // in that order; rows with few gaps between them are read as one range.
            const qint64 first = ids_[size_t(lo)], last = ids_[size_t(hi - 1)];
            // Limits the rows read in vain. With a page of 64, rowids 1000 to 1100 span 100, less
            // than 128, and are read as a range; 1000 to 1200 are asked for one by one.
            const bool range = last - first < 2 * page;
            Statement& st = statement(range ? 1 : 0);
            Resetting r{st};
            Binder b(st.get());
            if (range) {
                b.bind(1, QVariant(first));
                b.bind(2, QVariant(last));
            } else {
                for (int k = 0; k < page; ++k)
                    b.bind(k + 1, QVariant(ids_[size_t(std::min(lo + k, hi - 1))]));
            }
            qint64 k = lo;
            // Two rising lists are merged. Keyset rows missing from the file are stepped over and
            // their slots stay absent; rows of the range that the keyset does not hold are
            // dropped.
            while (k < hi && st.step()) {
                const qint64 id = sqlite3_column_int64(st.get(), 0);
                while (k < hi && ids_[size_t(k)] < id) ++k;
                if (k == hi || ids_[size_t(k)] != id) continue;
                store(win_[size_t(k - w0_)], st.get());
                ++k;
            }
            return;
        }
        Statement& st = statement(0);
        Resetting r{st};
        Binder b(st.get());
        for (int k = 0; k < page; ++k) b.bind(k + 1, QVariant(ids_[size_t(std::min(lo + k, hi - 1))]));
        // Here the keyset follows some other order, so the rows cannot be merged in step and are
        // placed by rowid.
        std::unordered_map<qint64, qint64> at;
        for (qint64 k = lo; k < hi; ++k) at.emplace(ids_[size_t(k)], k);
        while (st.step()) {
            const auto it = at.find(sqlite3_column_int64(st.get(), 0));
            if (it == at.end()) continue;
            store(win_[size_t(it->second - w0_)], st.get());
        }
    }

private:
    bool buildSorted() {
        auto st = s_.prepare(sortedSql_);
        Binder b(st.get());
        b.bindAll(params_);
        std::vector<std::pair<qint64, qint64>> keys;  // key, rowid
        qsizetype nulls = 0;
        while (st->step()) {
            const qint64 id = sqlite3_column_int64(st.get(), 0);
            switch (sqlite3_column_type(st.get(), 1)) {
                case SQLITE_NULL:
                    ids_.push_back(id);  // Nulls sort first, in rowid order
                    ++nulls;
                    break;
                case SQLITE_INTEGER:
                    keys.emplace_back(sqlite3_column_int64(st.get(), 1), id);
                    break;
                default:
                    // A single such value is enough to give up. The rowids gathered so far are no
                    // use then, and build() clears them before it runs the query with its ORDER
                    // BY.
                    return false;  // text or real in the column: SQLite's own order
            }
        }
        // Pairs compare by key first and rowid second, so equal keys end up in rowid order.
        std::sort(keys.begin(), keys.end());
        ids_.reserve(size_t(nulls) + keys.size());
        // At this point ids_ holds just the rows with a Null key, in the order they were met. They
        // are sorted by rowid before the others are added behind them.
        std::sort(ids_.begin(), ids_.end());
        for (const auto& k : keys) ids_.push_back(k.second);
        return true;
    }

    void build() {
        ids_.clear();
        if (!sortedSql_.isEmpty()) {
            if (buildSorted()) return;
            ids_.clear();
        }
        auto st = s_.prepare(sql_);
        Binder b(st.get());
        b.bindAll(params_);
        while (st->step()) ids_.push_back(sqlite3_column_int64(st.get(), 0));
    }

    static QString marks(int n) {
        QString m;
        for (int k = 0; k < n; ++k) m += k ? QStringLiteral(", ?") : QStringLiteral("?");
        return m;
    }

    // A statement over the rows from the current one on, while their rowids
    // rise with few gaps between them (else the batches read them as well).
    bool openPass() {
        // Must come first: the statement may be in mid-read from the last stretch and has to be
        // reset before new bounds are bound.
        endPass();
        const qint64 n = count();
        // `hi` is one past the stretch. It grows while rowids rise, then is halved while the span
        // is too wide: 4096 rows over 10000 rowids exceed 2 x 4096, so 2048 are tried next.
        qint64 hi = i_ + 1;
        while (hi < n && hi - i_ < kPassRows && ids_[size_t(hi)] > ids_[size_t(hi - 1)]) ++hi;
        while (hi - i_ > 1 && ids_[size_t(hi - 1)] - ids_[size_t(i_)] >= 2 * (hi - i_)) hi = i_ + (hi - i_) / 2;
        // A short stretch is not worth a statement of its own and is left to the windows, unless
        // it runs to the end of the keyset, where no longer one is to be had.
        if (hi - i_ < kNarrowPage && hi < n) return false;
        if (pass_ && pass_->connection() != s_.core->db) pass_.reset();
        if (!pass_)
            pass_ = s_.own(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                               .arg(narrowList_, fromItem_));
        Binder b(pass_->get());
        b.bind(1, QVariant(ids_[size_t(i_)]));
        b.bind(2, QVariant(ids_[size_t(hi - 1)]));
        passOpen_ = true;
        passAt_ = i_;
        passEnd_ = hi;
        // Lower than any rowid a row will have in practice, so the first passRow() steps onto a
        // row.
        passId_ = std::numeric_limits<qint64>::min();
        return true;
    }

    QString sql_, sortedSql_;
    QVariantList params_;
    QString fromItem_, findBase_, rowsSql_, rangeSql_;
    int fieldCount_;
    OwnStatements<int> stmts_;
    std::vector<qint64> ids_;
    // The fields a narrowed read takes, their columns and statements.
    std::vector<int> narrowed_;
    QString narrowList_;
    OwnStatements<int> narrowStmts_;
    // The pass: its statement, whether it reads, the keyset positions of its
    // stretch (passAt_ the row it stands on) and that row's rowid.
    std::unique_ptr<Statement> pass_;
    bool passOpen_ = false;
    qint64 passAt_ = -1, passEnd_ = -1, passId_ = 0;
};

// A fixed copy of the answer. Its rows are numbered from 1 without gaps, so position i is row i +
// 1, and nothing here changes them; requery makes the copy anew.
class TempCursor : public PositionalCursor {
public:
    TempCursor(RsState& s, const QString& sql, const QVariantList& params)
        : PositionalCursor(s), sql_(sql), params_(params), db_(s.core->db) {
        // Shared by all copies, so that two recordsets open on one connection do not ask for the
        // same temporary table.
        static int serial = 0;
        name_ = QStringLiteral("temp.") + quoted(QStringLiteral("bv_rs_%1").arg(++serial));
        build();
    }

    qint64 count() override { return n_; }
    qint64 id() const override { return i_ + 1; }
    Bookmark bookmark() const override { return encodeBookmark(i_ + 1); }
    Bookmark bookmarkFor(qint64 id) const override { return encodeBookmark(id); }
    void toBookmark(const Bookmark& bm) override {
        qint64 id = 0, hint = 0;
        if (!decodeBookmark(bm, &id, &hint) || id < 1 || id > n_) fail(DbErrorCode::InvalidBookmark);
        toPosition(id - 1);
    }
    bool find(FindKind kind, const QString& criteria, const QVariantList& params) override {
        qint64 start = 0;
        bool forward = true;
        switch (kind) {
            case FindKind::First:
                start = 1;
                break;
            case FindKind::Last:
                start = n_;
                forward = false;
                break;
            case FindKind::Next:
                if (where == Where::Eof) return false;
                // `start` is a row number, one more than a position. On position 4, which is row
                // 5, Next starts at row 6 (i_ + 2) and Previous at row 4 (i_).
                start = where == Where::Bof ? 1 : i_ + 2;
                break;
            case FindKind::Previous:
                if (where == Where::Bof) return false;
                start = where == Where::Eof ? n_ : i_;
                forward = false;
                break;
        }
        auto st =
            own_.get(db_, QStringLiteral("SELECT %5 FROM %1 WHERE (%2) AND %5 %3 ? ORDER BY %5 %4 LIMIT 1")
                              .arg(name_, criteria, forward ? QStringLiteral(">=") : QStringLiteral("<="),
                                   forward ? QString() : QStringLiteral("DESC"), fila_));
        checkParameters(st.get(), 1, params.size());
        Binder b(st.get());
        int idx = 1;
        for (const QVariant& p : params) b.bind(idx++, p);
        b.bind(idx, QVariant(start));
        if (!st->step()) return false;
        toPosition(sqlite3_column_int64(st.get(), 0) - 1);
        return true;
    }
    void deleted(const Generation&) override { fail(DbErrorCode::ReadOnly); }
    void reset() override {
        // The old copy goes first, since the new one is created under the same name and CREATE
        // TABLE would fail on it.
        release();
        build();
        where = Where::Bof;
        i_ = -1;
        forgetWindow();
    }
    void release() override {
        if (s_.core->db && db_)
            sqlite3_exec(db_, QStringLiteral("DROP TABLE IF EXISTS %1").arg(name_).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
    }

protected:
    void fetchWindow(qint64 lo, qint64 hi, bool) override {
        auto st =
            own_.get(db_, QStringLiteral("SELECT %2, * FROM %1 WHERE %2 >= ? AND %2 < ?").arg(name_, fila_));
        Binder b(st.get());
        // Positions lo to hi - 1 are rows lo + 1 to hi: for 0 and 64 the bounds are 1 and 65, the
        // upper one left out.
        b.bind(1, QVariant(lo + 1));
        b.bind(2, QVariant(hi + 1));
        while (st->step()) {
            Slot& slot = win_[size_t(sqlite3_column_int64(st.get(), 0) - 1 - w0_)];
            slot.values.read(st.get(), 1, sqlite3_column_count(st.get()) - 1);
            slot.present = true;
        }
    }

private:
    void build() {
        {
            PreparingFor mine(s_.core);
            Statement st(db_, QStringLiteral("CREATE TABLE %1 AS %2").arg(name_, sql_));
            Binder b(st.get());
            b.bindAll(params_);
            st.step();
        }
        // The copy numbers its rows in the answer's order; a column of the
        // answer named rowid hides that number under its own name.
        {
            // LIMIT 0 reads no row; the statement is prepared for its column names alone.
            Statement cols(db_, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(name_));
            QSet<QString> names;
            for (int k = 0; k < sqlite3_column_count(cols.get()); ++k)
                names.insert(QString::fromUtf8(sqlite3_column_name(cols.get(), k)).toLower());
            fila_.clear();
            // SQLite's three names for the row number. Column names ignore case, hence the
            // lower-case set above. If the answer uses all three, the copy's rows could not be
            // addressed, and the recordset is refused.
            for (const char* alias : {"rowid", "_rowid_", "oid"})
                if (!names.contains(QLatin1String(alias))) {
                    fila_ = QLatin1String(alias);
                    break;
                }
            if (fila_.isEmpty()) fail(DbErrorCode::NotSupported, QStringLiteral("rowid, _rowid_, oid"));
        }
        Statement c(db_, QStringLiteral("SELECT count(*) FROM %1").arg(name_));
        c.step();
        n_ = sqlite3_column_int64(c.get(), 0);
    }

    QString sql_;
    QVariantList params_;
    // A copy made inside a transaction over several databases stays on the
    // connection that made it (its temporary table lives there).
    sqlite3* db_;
    StatementCache own_{8};
    QString name_;
    QString fila_ = QStringLiteral("rowid");  // the copy's own row number
    qint64 n_ = 0;
};

}  // namespace

// --- Recordset ------------------------------------------------------------------

struct Recordset::Impl : RsState, RecordsetHook {
    // Keeps the database alive for as long as the recordset is open, even if the program has
    // dropped its own pointer.
    std::shared_ptr<Database> owner;
    RecordsetType type = RecordsetType::Dynaset;
    bool canWrite = false;
    bool closed = false;
    bool noMatch = false;
    QString indexName;

    QVector<FieldDef> fields;
    QVector<bool> raw;  // no declared type: values as stored
    QHash<QString, int> exactNames, lowerNames;

    // Writing back: the base table and, per field, its column there.
    QString table;
    QVector<FieldDef> baseFields;
    // -1 for a field that is computed or comes from another table; setValue() refuses those.
    QVector<int> baseOf;
    QStringList baseColumn;  // per field, the base column it reads ("" for none)
    quint64 schemaSeen = 0;
    std::shared_ptr<Core::TableShape> shape;  // of the base table

    std::unique_ptr<Cursor> cursor;
    // The same object as `cursor`, seen as a table cursor, and null for the other kinds. Not
    // owned: it has to be changed or cleared together with `cursor`.
    TableCursor* tableCursor = nullptr;

    EditMode mode = EditMode::None;
    // One value per field in the form in which the file stores it; value() turns it into the
    // field's type on the way out.
    QVector<QVariant> buffer;
    QVector<QVariant> editStart;  // the buffer as edit() read it
    QVector<char> dirty;
    bool bufferFromEdit = true;  // else only the dirty slots hold values
    // Taken when edit() starts, and what update() writes to, so the write goes to the row that was
    // read.
    qint64 editId = 0;
    qint64 lastModifiedId = 0;
    bool hasLastModified = false;
    std::map<QByteArray, std::unique_ptr<Statement>> writes;
    sqlite3* writesDb = nullptr;
    QByteArray writeKey;
    // The fields readsOnly() named, which passTexts() reads, and the texts
    // it had to make for them.
    std::vector<int> passFields;
    std::vector<QByteArray> passScratch;
    // Per pass field: whether a stored text is given only after the date
    // check (a Date field with a declared type).
    std::vector<char> passDates;

    ~Impl() override { close(); }

    void databaseClosing() override { close(); }

    void close() {
        if (closed) return;
        // Set first, so that a second call returns at once. The cursor and the statements are
        // given back while the connection is open. The owner goes last: it may be the last pointer
        // to the database, and `core` must not be touched after it.
        closed = true;
        mode = EditMode::None;
        if (cursor && core && core->db) cursor->release();
        cursor.reset();
        tableCursor = nullptr;
        releaseWrites();
        if (core && core->db)
            stmts.clearInto(core->pool, core->db);
        else
            stmts.clear();
        if (core) core->recordsets.erase(this);
        owner.reset();
    }

    void requireOpen() const {
        if (closed || !core || !core->db)
            throw DbError(DbErrorCode::Generic, QStringLiteral("El conjunto de registros está cerrado."));
    }
    void requireWritable() const {
        if (!canWrite) fail(DbErrorCode::ReadOnly);
    }
    // A deleted current row has an error of its own, apart from standing before the first or after
    // the last row.
    void requireRow() const {
        if (cursor->where == Where::Gap) fail(DbErrorCode::RecordDeleted);
        if (cursor->where != Where::Row) fail(DbErrorCode::NoCurrentRecord);
    }
    void cancel() { mode = EditMode::None; }

    void indexNames() {
        exactNames.clear();
        lowerNames.clear();
        // With two fields of one name, the first one answers.
        for (int i = int(fields.size()) - 1; i >= 0; --i) {
            exactNames.insert(fields[i].name, i);
            lowerNames.insert(fields[i].name.toLower(), i);
        }
    }

    int fieldIndex(const QString& name) const {
        // The exact spelling wins over one that differs in case, so two result columns called Name
        // and NAME can both be reached. -1 when there is neither.
        const auto it = exactNames.constFind(name);
        if (it != exactNames.constEnd()) return it.value();
        return lowerNames.value(name.toLower(), -1);
    }

    void setupTable(const QString& actual) {
        shape = core->tableShape(actual);
        table = shape->name;
        baseFields = shape->fields;
        fields = shape->fields;
        raw = QVector<bool>(fields.size(), false);
        baseOf = shape->ordinals;
        baseColumn = shape->columns;
        schemaSeen = core->schemaLocal;
        // Write statements are kept by a pattern of column positions. After a change of layout the
        // same pattern could mean other columns, so the old ones must not be found again.
        releaseWrites();
        exactNames = shape->exactNames;
        lowerNames = shape->lowerNames;
    }

    // Field definitions of a statement's result columns: those read straight
    // from a table column keep that column's definition.
    void describe(sqlite3_stmt* st, const QString& baseTable) {
        fields.clear();
        raw.clear();
        baseOf.clear();
        baseColumn.clear();
        const int n = sqlite3_column_count(st);
        // An empty definition is remembered too, for a table that is not one of ours, so each
        // origin table is looked up once however many columns it gives.
        std::map<QString, std::optional<TableDef>> origins;  // by origin table, for this call
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            const char* originDb = sqlite3_column_database_name(st, i);
            const char* originTable = sqlite3_column_table_name(st, i);
            const char* originColumn = sqlite3_column_origin_name(st, i);
            const char* decl = sqlite3_column_decltype(st, i);
            FieldDef f;
            int base = -1;
            bool isRaw = false;
            bool known = false;
            // A column of one of our tables keeps that column's definition.
            if (originDb && originTable && originColumn &&
                QString::fromUtf8(originDb) == core->schemaName()) {
                const QString ot = QString::fromUtf8(originTable);
                auto it = origins.find(ot);
                if (it == origins.end()) {
                    std::optional<TableDef> def;
                    if (!core->actualTableName(ot).isEmpty()) def = core->tableDef(ot);
                    it = origins.emplace(ot, std::move(def)).first;
                }
                if (it->second) {
                    const TableDef& td = *it->second;
                    const int at = td.fieldIndex(QString::fromUtf8(originColumn));
                    if (at >= 0) {
                        f = td.fields[at];
                        known = true;
                        // Columns of other tables keep their definition but get no base, and so
                        // cannot be written.
                        if (!baseTable.isEmpty() && ot.compare(baseTable, Qt::CaseInsensitive) == 0)
                            base = at;
                    }
                }
            }
            if (!known && decl) {
                f = fieldFromDeclared(name, QString::fromUtf8(decl));
            } else if (!known) {
                // An expression has neither origin nor declared type. Its values are passed on as
                // stored, without conversion.
                f.type = FieldType::Memo;
                isRaw = true;
            }
            f.name = name;
            f.ordinalPosition = i;
            fields << f;
            raw << isRaw;
            baseOf << base;
            baseColumn << (base >= 0 ? QString::fromUtf8(originColumn) : QString());
        }
        indexNames();
    }

    void setupKeyset(const SelectShape& shape, const QString& actual, const QVariantList& params) {
        const TableDef& td = core->tableDef(actual);
        table = td.name;
        baseFields = td.fields;
        this->shape = core->tableShape(actual);
        {
            std::unique_ptr<Statement> meta =
                own(QStringLiteral("SELECT %1 FROM %2").arg(shape.selectList, shape.fromItem));
            describe(meta->get(), table);
            giveBack(std::move(meta));
        }
        QString rest = shape.rest;
        // Anything after the WHERE must keep its place, so the order goes in before a LIMIT:
        // "WHERE a > 1 LIMIT 10", with limitAt 12, becomes "WHERE a > 1  ORDER BY rowid LIMIT 10".
        if (!shape.orderBy) {
            // Without an order of its own: the order rows were added.
            if (shape.limitAt >= 0)
                rest =
                    rest.left(shape.limitAt) + QStringLiteral(" ORDER BY rowid ") + rest.mid(shape.limitAt);
            else
                rest += QStringLiteral(" ORDER BY rowid");
        }
        // The select list is kept behind the rowid when it is not a plain star, so that an ORDER
        // BY can use a name given in it. The cursor reads the first column and ignores the others.
        const QString keyset =
            shape.star
                ? QStringLiteral("SELECT rowid FROM %1 %2").arg(shape.fromItem, rest)
                : QStringLiteral("SELECT rowid, %1 FROM %2 %3").arg(shape.selectList, shape.fromItem, rest);
        QString sorted;
        if (shape.star && !shape.orderColumn.isEmpty()) {
            const FieldDef* f = td.field(shape.orderColumn);
            // Sorting here compares 64-bit numbers, so it is offered for whole-number fields
            // alone; text and dates keep SQLite's order. The query is cut at orderAt, which drops
            // its ORDER BY.
            if (f && (f->type == FieldType::Byte || f->type == FieldType::Integer ||
                      f->type == FieldType::Long || f->type == FieldType::Counter))
                sorted = QStringLiteral("SELECT rowid, %1 FROM %2 %3")
                             .arg(quoted(f->name), shape.fromItem, shape.rest.left(shape.orderAt));
        }
        cursor =
            std::make_unique<KeysetCursor>(*this, keyset, params, shape.selectList, shape.fromItem,
                                           int(fields.size()), sorted);
        schemaSeen = core->schemaLocal;
    }

    void setupTemp(const QString& sql, const QVariantList& params) {
        {
            PreparingFor mine(core);
            // Described from the query itself: the columns of the temporary copy no longer tell
            // which table column they came from.
            Statement meta(core->db, sql);
            describe(meta.get(), QString());
        }
        cursor = std::make_unique<TempCursor>(*this, sql, params);
    }

    // Our own schema changes since the recordset was opened: sizes and rules
    // of the base table as they are now.
    void refreshSchema() {
        // addNew() and edit() call this before they size their buffers, since the number of fields
        // of a table recordset can change here.
        if (schemaSeen == core->schemaLocal || table.isEmpty()) return;
        if (type == RecordsetType::Table) {
            const bool onRow = cursor->where == Where::Row;
            // useIndex() puts a new cursor in place of the old one, so the row is carried over by
            // its bookmark.
            const Bookmark at = onRow ? cursor->bookmark() : Bookmark();
            setupTable(table);
            useIndex(indexName);
            if (onRow) cursor->toBookmark(at);
        } else {
            const TableDef& td = core->tableDef(table);
            baseFields = td.fields;
            shape = core->tableShape(table);
            // The fields stay as they were at opening; only their way to the base table is found
            // again, by name. A column that is gone gives -1, which makes its field read-only.
            for (int i = 0; i < fields.size(); ++i)
                if (!baseColumn[i].isEmpty()) baseOf[i] = td.fieldIndex(baseColumn[i]);
            releaseWrites();
            schemaSeen = core->schemaLocal;
        }
    }

    // A table-type cursor over `index` ("" for the order rows were added),
    // before the first row.
    void useIndex(const QString& index) {
        QVector<int> keys;
        QString physical, name;
        if (!index.isEmpty()) {
            const TableDef& td = core->tableDef(table);
            const IndexDef* idx = td.index(index);
            if (!idx) fail(DbErrorCode::ItemNotFound, index);
            name = idx->name;
            for (const QString& f : idx->fields) {
                const int at = fieldIndex(f);
                if (at < 0) fail(DbErrorCode::ItemNotFound, f);
                keys << at;
            }
            // The file's name for it, looked up once per layout.
            auto known = shape->physicalIndex.find(idx->name);
            if (known == shape->physicalIndex.end()) {
                // For table T, index X is looked for as T.X and a primary one as T!X. If the file
                // has no index of that name, X itself is used.
                physical = td.name + (idx->primary ? QLatin1Char('!') : QLatin1Char('.')) + idx->name;
                if (core->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE type = 'index' AND name = ?")
                                     .arg(core->master()),
                                 {physical})
                        .toLongLong() == 0)
                    physical = idx->name;
                known = shape->physicalIndex.emplace(idx->name, physical).first;
            }
            physical = known->second;
        }
        auto c = std::make_unique<TableCursor>(*this, *shape, keys, physical);
        // The new cursor starts before the first row; the caller moves it. A name that is not
        // found throws further up, with the old cursor still in place.
        tableCursor = c.get();
        cursor = std::move(c);
        indexName = name;
    }

    // The current row with field i read (the whole row when a narrowed
    // read left that field out).
    const StoredRow& rowWith(int i) {
        // A reading of the whole row takes the place of the narrowed one in the cursor, so the
        // first reference must not be used after it. An index beyond the row is passed on for the
        // caller to refuse.
        const StoredRow& r = cursor->row(false);
        return i < r.size() && !r.has(i) ? cursor->row(true) : r;
    }

    void readsOnly(const std::vector<int>& ordinals) {
        requireOpen();
        for (int i : ordinals)
            if (i < 0 || i >= fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
        passFields = ordinals;
        passDates.assign(ordinals.size(), 0);
        for (size_t k = 0; k < ordinals.size(); ++k)
            passDates[k] = !raw[ordinals[k]] && fields[ordinals[k]].type == FieldType::Date;
        QStringList columns;
        for (int i : ordinals) {
            // A computed field has no column to read on its own.
            if (baseColumn[i].isEmpty()) {
                // One such field is enough to read whole rows for all of them. passTexts() still
                // works, field by field from the row.
                cursor->narrow({}, {});
                return;
            }
            columns << quoted(baseColumn[i]);
        }
        cursor->narrow(ordinals, columns);
    }

    QVariant value(int i) {
        requireOpen();
        if (i < 0 || i >= fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
        // During an edit or a new row the answer comes from the buffer, with no current row
        // needed. A field of a new row that was not set yet reads as an invalid QVariant.
        if (mode != EditMode::None) return raw[i] ? buffer[i] : typedValue(buffer[i], fields[i].type);
        requireRow();
        const StoredRow& r = rowWith(i);
        if (i >= r.size()) fail(DbErrorCode::ItemNotFound, fields[i].name);
        const QVariant v = r.at(i);
        return raw[i] ? v : typedValue(v, fields[i].type);
    }

    QString text(int i) {
        if (mode == EditMode::None) {
            requireOpen();
            if (i < 0 || i >= fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
            requireRow();
            const StoredRow& r = rowWith(i);
            if (i >= r.size()) fail(DbErrorCode::ItemNotFound, fields[i].name);
            const int clase = r.storageClass(i);
            if (clase == SQLITE_NULL) return QString();
            if (clase == SQLITE_TEXT) {
                if (raw[i] || fields[i].type != FieldType::Date) return r.textAt(i);
                // As value() reads it, without the local-time round trip.
                const QString t = r.textAt(i);
                QDate d;
                QTime h;
                // A date is written in one form whatever form the file has; a text that is no date
                // is given as it stands.
                return parseIsoDateTime(t, &d, &h) ? isoDateTime(d, h) : t;
            }
        }
        const QVariant v = value(i);
        if (!v.isValid()) return QString();
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            return isoDateTime(dt.date(), dt.time());
        }
        return v.toString();
    }

    void texts(const int* ordinals, QString* into, int count) {
        if (mode != EditMode::None) {
            for (int k = 0; k < count; ++k) text(ordinals[k], into[k]);
            return;
        }
        requireOpen();
        requireRow();
        // One look-up of the row for all of them.
        const StoredRow* row = &cursor->row(false);
        for (int k = 0; k < count; ++k)
            if (ordinals[k] >= 0 && ordinals[k] < row->size() && !row->has(ordinals[k])) {
                // The whole row covers every field asked for, so one such read is enough. It comes
                // before the first value is taken, because it replaces the row the pointer led to.
                row = &cursor->row(true);
                break;
            }
        const StoredRow& r = *row;
        for (int k = 0; k < count; ++k) {
            const int i = ordinals[k];
            if (i < 0 || i >= fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
            if (i >= r.size()) fail(DbErrorCode::ItemNotFound, fields[i].name);
            const int clase = r.storageClass(i);
            if (clase == SQLITE_NULL) {
                into[k].resize(0);
            } else if (clase == SQLITE_TEXT && (raw[i] || fields[i].type != FieldType::Date)) {
                r.textInto(i, into[k]);
            } else if (clase == SQLITE_TEXT) {
                // A date stored as text() writes it reads as it is.
                r.textInto(i, into[k]);
                QDate d;
                QTime h;
                // The form wanted has 19 characters with a T at index 10, as in
                // 2024-01-31T10:20:30. Anything else goes through text(), which rewrites it.
                if (into[k].size() != 19 || into[k][10] != QLatin1Char('T') || !parseIsoDateTime(into[k], &d, &h))
                    into[k] = text(i);
            } else {
                into[k] = text(i);
            }
        }
    }

    // As texts() reads a field, from the bytes SQLite holds: a text as it is
    // stored (a date only in the form text() writes), a whole number in
    // digits; any other value through text().
    Recordset::TextBytes storedText(int i, int storage, const char* bytes, int size, qint64 integer,
                                    QByteArray& scratch) {
        switch (storage) {
            case SQLITE_NULL:
                return {};
            case SQLITE_TEXT:
                if (raw[i] || fields[i].type != FieldType::Date) return {bytes, size, false};
                if (isStoredDateTime(bytes, size)) return {bytes, size, false};
                break;
            case SQLITE_INTEGER:
                switch (fields[i].type) {
                    case FieldType::Boolean:
                    case FieldType::Single:
                    case FieldType::Double:
                    case FieldType::Currency:
                        // A whole number stored in one of these declared types may not read as
                        // bare digits (a Boolean, say), so it goes through the typed value below.
                        // With no declared type the digits are right.
                        if (!raw[i]) break;
                        [[fallthrough]];
                    default:
                        scratch.setNum(integer);
                        return {scratch.constData(), int(scratch.size()), false};
                }
                break;
            default:
                break;
        }
        // Reads the field from the current row again, so this may be called for the current row
        // alone. The bytes returned live in `scratch` and last until it is written again.
        scratch = text(i).toUtf8();
        return {scratch.constData(), int(scratch.size()), false};
    }

    void passTexts(Recordset::TextBytes* into) {
        requireOpen();
        if (passScratch.size() < passFields.size()) passScratch.resize(passFields.size());
        if (mode != EditMode::None) {
            for (size_t k = 0; k < passFields.size(); ++k) {
                const int i = passFields[k];
                if (!value(i).isValid()) {
                    into[k] = {};
                    continue;
                }
                passScratch[k] = text(i).toUtf8();
                into[k] = {passScratch[k].constData(), int(passScratch[k].size()), false};
            }
            return;
        }
        requireRow();
        // Column 0 of the pass is the rowid, hence k + 1. Texts are handed out as pointers into
        // the statement's row and do not outlast its next step or reset, so a caller must use or
        // copy them before moving on.
        if (sqlite3_stmt* st = cursor->passRow()) {
            const size_t n = passFields.size();
            for (size_t k = 0; k < n; ++k) {
                sqlite3_value* v = sqlite3_column_value(st, int(k) + 1);
                const int storage = sqlite3_value_type(v);
                if (storage == SQLITE_NULL) {
                    into[k] = {};
                    continue;
                }
                const char* bytes = nullptr;
                int size = 0;
                qint64 integer = 0;
                if (storage == SQLITE_TEXT) {
                    // The text is asked for before its size, because a conversion to UTF-8 may
                    // happen here and the size must be that of the result.
                    bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    size = sqlite3_value_bytes(v);
                    // The usual case, a text given as it is stored, without a look at the field.
                    if (!passDates[k] || isStoredDateTime(bytes, size)) {
                        into[k] = {bytes, size, false};
                        continue;
                    }
                } else if (storage == SQLITE_INTEGER) {
                    integer = sqlite3_value_int64(v);
                }
                into[k] = storedText(passFields[k], storage, bytes, size, integer, passScratch[k]);
            }
            return;
        }
        // No pass for this row: the stretch was too short or too scattered, or the cursor has
        // none. The batches give the same answers.
        for (size_t k = 0; k < passFields.size(); ++k) {
            const int i = passFields[k];
            const StoredRow& r = rowWith(i);
            if (i >= r.size()) fail(DbErrorCode::ItemNotFound, fields[i].name);
            const int storage = r.storageClass(i);
            int size = 0;
            const char* bytes = storage == SQLITE_TEXT ? r.bytesAt(i, &size) : nullptr;
            const qint64 integer = storage == SQLITE_INTEGER ? r.integerAt(i) : 0;
            into[k] = storedText(i, storage, bytes, size, integer, passScratch[k]);
        }
    }

    void text(int i, QString& into) {
        if (mode == EditMode::None) {
            requireOpen();
            if (i < 0 || i >= fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
            requireRow();
            const StoredRow& r = rowWith(i);
            if (i >= r.size()) fail(DbErrorCode::ItemNotFound, fields[i].name);
            const int clase = r.storageClass(i);
            if (clase == SQLITE_NULL) {
                // Emptied and not replaced, so that the caller's buffer keeps its memory for the
                // next row.
                into.resize(0);
                return;
            }
            if (clase == SQLITE_TEXT && (raw[i] || fields[i].type != FieldType::Date)) {
                r.textInto(i, into);
                return;
            }
        }
        into = text(i);
    }

    void setValue(int i, const QVariant& v) {
        requireOpen();
        if (mode == EditMode::None) fail(DbErrorCode::UpdateWithoutEdit);
        if (i < 0 || i >= fields.size()) fail(DbErrorCode::ItemNotFound, QString::number(i));
        const int b = std::as_const(baseOf)[i];
        if (b < 0) fail(DbErrorCode::ReadOnly, fields[i].name);
        const FieldDef& f = std::as_const(baseFields)[b];
        // A counter can be given a value on a new row, but not changed on an existing one.
        if (f.type == FieldType::Counter && mode == EditMode::Edit) fail(DbErrorCode::ReadOnly, f.name);
        // The conversion comes first: if it throws, the field keeps its old value and is not
        // marked as changed.
        buffer[i] = storageValue(v, f);
        dirty[i] = 1;
    }

    template <typename Build>
    Statement& writeStatement(const QByteArray& key, Build sql) {
        if (writesDb != core->db) {
            releaseWrites();
            writesDb = core->db;
        }
        auto it = writes.find(key);
        if (it == writes.end()) {
            if (writes.size() >= 32) releaseWrites();
            // The text is the same for every recordset of this layout.
            if (!shape) {
                it = writes.emplace(key, own(sql())).first;
            } else {
                auto text = shape->writes.find(key);
                if (text == shape->writes.end()) {
                    // The texts are cheap to make again, so a full store is emptied whole. The
                    // statement is prepared from the text at once, and no reference into the store
                    // is kept.
                    if (shape->writes.size() >= 64) shape->writes.clear();
                    text = shape->writes.emplace(key, sql()).first;
                }
                it = writes.emplace(key, own(text->second)).first;
            }
        }
        return *it->second;
    }
    void releaseWrites() {
        for (auto& [key, st] : writes) giveBack(std::move(st));
        writes.clear();
    }

    void update() {
        requireOpen();
        if (mode == EditMode::None) fail(DbErrorCode::UpdateWithoutEdit);
        core->checkTransaction();
        const int nb = int(baseFields.size());
        // Dirty columns of the base table, in table order.
        QByteArray& key = writeKey;
        key.fill('0', nb + 1);
        key[0] = mode == EditMode::AddNew ? 'I' : 'U';
        QVarLengthArray<int, 64> slot(nb);
        std::fill(slot.begin(), slot.end(), -1);
        int changed = 0;
        for (int i = 0; i < fields.size(); ++i) {
            if (dirty[i] && baseOf[i] >= 0) {
                // Two fields may read the same base column. It is written once, with the value of
                // the later one, and `changed` counts it once.
                if (slot[baseOf[i]] < 0) ++changed;
                slot[baseOf[i]] = i;
                key[baseOf[i] + 1] = '1';
            }
        }
        // The rules of the fields written (every field of a new row), before
        // anything goes to the file; the file's own constraints back them.
        for (int b = 0; b < nb; ++b) {
            const FieldDef& f = baseFields[b];
            // An edit checks what it writes. A new row is checked in full, an unset field as an
            // empty value, so a required one is caught here; Booleans and counters left unset are
            // passed over.
            if (slot[b] < 0 &&
                (mode == EditMode::Edit || f.type == FieldType::Boolean || f.type == FieldType::Counter))
                continue;
            checkFieldRules(f, slot[b] >= 0 ? buffer[slot[b]] : QVariant());
        }
        if (mode == EditMode::AddNew) {
            Statement& st = writeStatement(key, [&] {
                QStringList cols, marks;
                for (int b = 0; b < nb; ++b)
                    if (slot[b] >= 0) {
                        cols << quoted(baseFields[b].name);
                        marks << QStringLiteral("?");
                    }
                // An INSERT with an empty column list is not valid SQL, so a new row with nothing
                // set needs this form.
                if (cols.isEmpty()) return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
                return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(quoted(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            });
            const Generation before = core->generation();
            {
                Binder b(st.get());
                b.reserve(changed);
                int idx = 1;
                // In table order, the same order in which the column list was built from the key;
                // the two loops have to stay alike.
                for (int c = 0; c < nb; ++c)
                    if (slot[c] >= 0) b.bind(idx++, buffer[slot[c]]);
                struct Reset {
                    Statement& s;
                    ~Reset() { s.reset(); }
                } reset{st};
                st.step();
            }
            const qint64 id = sqlite3_last_insert_rowid(core->db);
            cursor->inserted(id, before);
            lastModifiedId = id;
            hasLastModified = true;
            // Reached only when the insert went through. After a failure the recordset is still
            // adding, and the values in the buffer can be corrected and sent again.
            mode = EditMode::None;
            return;
        }
        // Edit
        if (changed == 0) {
            mode = EditMode::None;
            lastModifiedId = editId;
            hasLastModified = true;
            return;
        }
        Statement& st = writeStatement(key, [&] {
            QStringList sets;
            for (int b = 0; b < nb; ++b)
                if (slot[b] >= 0) sets << quoted(baseFields[b].name) + QStringLiteral(" = ?");
            return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(quoted(table), sets.join(QStringLiteral(", ")));
        });
        {
            Binder b(st.get());
            int idx = 1;
            for (int c = 0; c < nb; ++c)
                if (slot[c] >= 0) b.bind(idx++, buffer[slot[c]]);
            b.bind(idx, QVariant(editId));
            struct Reset {
                Statement& s;
                ~Reset() { s.reset(); }
            } reset{st};
            st.step();
        }
        mode = EditMode::None;
        // SQLite counts the rows the WHERE matched, even where the values were the same, so 0
        // means that the row is gone. The edit has been ended by then, as there is nothing left to
        // write it to.
        if (sqlite3_changes(core->db) == 0) fail(DbErrorCode::RecordDeleted);
        cursor->updated(editId);
        lastModifiedId = editId;
        hasLastModified = true;
    }

    void deleteRecord() {
        requireOpen();
        requireWritable();
        cancel();
        requireRow();
        core->checkTransaction();
        const Generation before = core->generation();
        auto st = prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table)));
        Binder b(st.get());
        b.bind(1, QVariant(cursor->id()));
        st->step();
        cursor->deleted(before);
    }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Database::openRecordset(const QString& source, RecordsetType type,
                                                   const QVariantList& params) {
    d->requireOpen();
    std::unique_ptr<Recordset> rs(new Recordset());
    Recordset::Impl& m = *rs->d;
    m.owner = shared_from_this();
    m.core = d.get();
    m.type = type;
    const QString src = source.trimmed();
    const bool sql = looksLikeSql(src);
    const QString actual = sql ? QString() : d->actualTableName(src);
    // A name that is no table is the engine's "item not found", whatever the type.
    if (!sql && actual.isEmpty()) fail(DbErrorCode::ItemNotFound, src);
    bool simple = false;
    if (type == RecordsetType::Table) {
        if (actual.isEmpty()) fail(DbErrorCode::ItemNotFound, src);
        if (!params.isEmpty()) fail(DbErrorCode::TooFewParameters, QStringLiteral("0"));
        m.setupTable(actual);
        m.useIndex(QString());
        simple = true;
    } else {
        SelectShape shape;
        QString baseTable = actual;
        if (!actual.isEmpty()) {
            shape = analyseSelect(QStringLiteral("SELECT * FROM ") + quoted(actual));
        } else {
            shape = analyseSelect(src);
            if (shape.simple) {
                baseTable = d->actualTableName(shape.table);
                // A name the database does not know as a table cannot be read by rowid here, so
                // the query goes the way of the temporary copy.
                shape.simple = !baseTable.isEmpty();
            }
        }
        if (shape.simple) {
            m.setupKeyset(shape, baseTable, params);
            simple = true;
        } else {
            m.setupTemp(src, params);
        }
    }
    // A Snapshot over one table uses the same keyset as a Dynaset and differs in being read-only
    // here.
    m.canWrite = !d->readOnly && simple && type != RecordsetType::Snapshot;
    d->recordsets.insert(&m);
    // An empty answer is no error: the recordset opens with both bof() and eof() true.
    m.cursor->first();
    return rs;
}

// Leaves the recordset half set up: before the first row, not writable, and not in the database's
// list of open ones. Both callers must complete it.
std::unique_ptr<Recordset> Database::tableRecordsetOn(const QString& table, const QString& index) {
    d->requireOpen();
    std::unique_ptr<Recordset> rs(new Recordset());
    Recordset::Impl& m = *rs->d;
    m.owner = shared_from_this();
    m.core = d.get();
    m.type = RecordsetType::Table;
    const QString actual = d->actualTableName(table.trimmed());
    if (actual.isEmpty()) fail(DbErrorCode::ItemNotFound, table.trimmed());
    m.setupTable(actual);
    m.useIndex(index);
    return rs;
}

std::unique_ptr<Recordset> Database::openRecordsetToAdd(const QString& table) {
    std::unique_ptr<Recordset> rs = tableRecordsetOn(table, QString());
    Recordset::Impl& m = *rs->d;
    m.canWrite = !d->readOnly;
    d->recordsets.insert(&m);
    return rs;
}

std::unique_ptr<Recordset> Database::openRecordsetAt(const QString& table, const QString& index,
                                                     const QVariantList& keys) {
    // Straight on the index: the rows it would be on before the seek are
    // never read.
    std::unique_ptr<Recordset> rs = tableRecordsetOn(table, index);
    Recordset::Impl& m = *rs->d;
    if (m.indexName.isEmpty()) fail(DbErrorCode::NotSupported);
    if (keys.isEmpty() || keys.size() > m.tableCursor->keyCount()) fail(DbErrorCode::InvalidArgument);
    m.canWrite = !d->readOnly;
    d->recordsets.insert(&m);
    // When no row has these keys, the recordset stays before the first row with noMatch() true.
    m.noMatch = !m.tableCursor->seek(QStringLiteral("="), QVector<QVariant>(keys.begin(), keys.end()));
    return rs;
}

RecordsetType Recordset::type() const {
    return d->type;
}
bool Recordset::updatable() const {
    return !d->closed && d->canWrite;
}
void Recordset::close() {
    d->close();
}

void Recordset::requery() {
    d->requireOpen();
    d->cancel();
    d->cursor->reset();
    d->noMatch = false;
    d->cursor->first();
}

void Recordset::appendRow(qint64 rowid) {
    d->requireOpen();
    auto* keyset = dynamic_cast<KeysetCursor*>(d->cursor.get());
    if (!keyset || d->table.isEmpty()) fail(DbErrorCode::NotSupported);
    d->cancel();
    // A row that is already there is left where it is, not added twice. The check and the end of
    // the keyset are reached without moving the current row.
    if (keyset->holds(rowid)) return;
    {
        auto st = d->core->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(d->table)));
        Binder b(st.get());
        b.bind(1, QVariant(rowid));
        if (!st->step()) fail(DbErrorCode::RecordDeleted);
    }
    keyset->inserted(rowid, d->core->generation());
}

bool Recordset::bof() const {
    d->requireOpen();
    const Where w = d->cursor->where;
    // On an empty set both ends are the same place, so both questions answer true. The count is
    // asked for only when the cursor is at the other end, as it may cost a query.
    return w == Where::Bof || (w == Where::Eof && d->cursor->count() == 0);
}

bool Recordset::eof() const {
    d->requireOpen();
    const Where w = d->cursor->where;
    return w == Where::Eof || (w == Where::Bof && d->cursor->count() == 0);
}

void Recordset::moveFirst() {
    d->requireOpen();
    d->cancel();
    if (!d->cursor->first()) fail(DbErrorCode::NoCurrentRecord);
}

void Recordset::moveLast() {
    d->requireOpen();
    d->cancel();
    if (!d->cursor->last()) fail(DbErrorCode::NoCurrentRecord);
}

void Recordset::moveNext() {
    d->requireOpen();
    d->cancel();
    // Stepping off the last row is allowed and leads to eof(); a further step from there is the
    // error.
    if (eof()) fail(DbErrorCode::NoCurrentRecord);
    d->cursor->next();
}

void Recordset::movePrevious() {
    d->requireOpen();
    d->cancel();
    if (bof()) fail(DbErrorCode::NoCurrentRecord);
    d->cursor->prev();
}

void Recordset::move(qint64 rows) {
    d->requireOpen();
    d->cancel();
    Cursor& c = *d->cursor;
    if (rows == 0) {
        d->requireRow();
        // Moving by 0 rows reads the current row from the file again and fails if it has been
        // deleted.
        c.row(true);
        return;
    }
    if ((rows > 0 && c.where == Where::Eof) || (rows < 0 && c.where == Where::Bof) || c.count() == 0)
        fail(DbErrorCode::NoCurrentRecord);
    const qint64 steps = rows > 0 ? rows : -rows;
    // Up to 128 rows are taken step by step, as they are mostly in pages already read. From a
    // deleted row every move is made so, because such a place has no position to reckon from.
    if (steps <= 2 * kPage || c.where == Where::Gap) {
        for (qint64 k = 0; k < steps; ++k)
            if (!(rows > 0 ? c.next() : c.prev())) break;
        return;
    }
    const qint64 n = c.count();
    // The ends count as -1 and n, so that one row forwards from before the first is position 0. On
    // row 10 of 1000, a move of 300 lands on 310, and one of -300 gives -290 and stops at Bof.
    const qint64 base = c.where == Where::Row ? c.position() : c.where == Where::Bof ? -1 : n;
    const qint64 target = base + rows;
    if (target < 0)
        c.where = Where::Bof;
    else if (target >= n)
        c.where = Where::Eof;
    else
        c.toPosition(target);
}

qint64 Recordset::recordCount() const {
    d->requireOpen();
    return d->cursor->count();
}

qint64 Recordset::absolutePosition() const {
    d->requireOpen();
    return d->cursor->where == Where::Row ? d->cursor->position() : -1;
}

void Recordset::setAbsolutePosition(qint64 position) {
    d->requireOpen();
    d->cancel();
    if (position < 0 || position >= d->cursor->count()) fail(DbErrorCode::InvalidArgument);
    d->cursor->toPosition(position);
}

Bookmark Recordset::bookmark() const {
    d->requireOpen();
    d->requireRow();
    return d->cursor->bookmark();
}

void Recordset::setBookmark(const Bookmark& bookmark) {
    d->requireOpen();
    d->cancel();
    d->cursor->toBookmark(bookmark);
}

void Recordset::setIndex(const QString& indexName) {
    d->requireOpen();
    if (!d->tableCursor) fail(DbErrorCode::NotSupported);
    d->cancel();
    // An unknown index throws here and leaves the old order and the old cursor, though a pending
    // edit is already dropped.
    d->useIndex(indexName);
    d->cursor->first();
}

QString Recordset::index() const {
    return d->indexName;
}

void Recordset::seek(const QString& op, const QVariantList& keys) {
    d->requireOpen();
    if (!d->tableCursor || d->indexName.isEmpty()) fail(DbErrorCode::NotSupported);
    d->cancel();
    if (keys.isEmpty() || keys.size() > d->tableCursor->keyCount()) fail(DbErrorCode::InvalidArgument);
    // After a miss the current row is still the one from before, so a caller has to ask noMatch()
    // before it reads.
    d->noMatch = !d->tableCursor->seek(op.trimmed(), QVector<QVariant>(keys.begin(), keys.end()));
}

bool Recordset::noMatch() const {
    return d->noMatch;
}

void Recordset::findFirst(const QString& criteria, const QVariantList& params) {
    d->requireOpen();
    d->cancel();
    d->noMatch = !d->cursor->find(FindKind::First, criteria, params);
}

void Recordset::findLast(const QString& criteria, const QVariantList& params) {
    d->requireOpen();
    d->cancel();
    d->noMatch = !d->cursor->find(FindKind::Last, criteria, params);
}

void Recordset::findNext(const QString& criteria, const QVariantList& params) {
    d->requireOpen();
    d->cancel();
    d->noMatch = !d->cursor->find(FindKind::Next, criteria, params);
}

void Recordset::findPrevious(const QString& criteria, const QVariantList& params) {
    d->requireOpen();
    d->cancel();
    d->noMatch = !d->cursor->find(FindKind::Previous, criteria, params);
}

int Recordset::fieldCount() const {
    return int(d->fields.size());
}
const QVector<FieldDef>& Recordset::fields() const {
    return d->fields;
}
int Recordset::fieldIndex(const QString& name) const {
    return d->fieldIndex(name);
}

QVariant Recordset::value(int ordinal) const {
    return d->value(ordinal);
}

QVariant Recordset::value(const QString& name) const {
    const int i = d->fieldIndex(name);
    if (i < 0) fail(DbErrorCode::ItemNotFound, name);
    return d->value(i);
}

QString Recordset::text(const QString& name) const {
    const int i = d->fieldIndex(name);
    if (i < 0) fail(DbErrorCode::ItemNotFound, name);
    return d->text(i);
}

QString Recordset::text(int ordinal) const {
    return d->text(ordinal);
}

void Recordset::texts(const int* ordinals, QString* into, int count) const {
    d->texts(ordinals, into, count);
}

void Recordset::readsOnly(const std::vector<int>& ordinals) {
    d->readsOnly(ordinals);
}

void Recordset::passTexts(TextBytes* into) const {
    d->passTexts(into);
}

void Recordset::endPass() const {
    if (d->cursor) d->cursor->endPass();
}

void Recordset::setValue(int ordinal, const QVariant& v) {
    d->setValue(ordinal, v);
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    const int i = d->fieldIndex(name);
    if (i < 0) fail(DbErrorCode::ItemNotFound, name);
    d->setValue(i, v);
}

void Recordset::addNew() {
    d->requireOpen();
    d->requireWritable();
    // Ends the open read first, so that its read lock does not stand in the way of the write to
    // come.
    d->cursor->endPass();
    d->refreshSchema();
    d->mode = EditMode::AddNew;
    const int n = int(d->fields.size());
    // After an earlier addNew() only the fields marked as changed hold values, so clearing those
    // is enough. After an edit the buffer holds a full row and is refilled whole. The marks are
    // read here and must not be cleared sooner.
    if (d->buffer.size() != n || d->dirty.size() != n || d->bufferFromEdit) {
        d->buffer.fill(QVariant(), n);
    } else {
        for (int i = 0; i < n; ++i)
            if (d->dirty[i]) d->buffer[i] = QVariant();
    }
    d->dirty.fill(0, n);
    d->bufferFromEdit = false;
}

void Recordset::edit() {
    d->requireOpen();
    d->requireWritable();
    d->cursor->endPass();
    d->cancel();
    d->requireRow();
    d->refreshSchema();
    // Reads the file again, and every field even on a narrowed cursor, since the whole row is
    // taken into the buffer.
    d->buffer = d->cursor->row(true).all();  // as it is in the file now
    d->editStart = d->buffer;                 // shared until the first setValue
    d->bufferFromEdit = true;
    d->dirty.fill(0, d->fields.size());
    d->editId = d->cursor->id();
    // Set last: if the row is gone or cannot be read, the recordset is left with no edit in
    // progress.
    d->mode = EditMode::Edit;
}

void Recordset::update() {
    d->update();
}
void Recordset::cancelUpdate() {
    d->cancel();
}
bool Recordset::editLeavesRowAsIs() const {
    if (d->mode != EditMode::Edit) return false;
    const qsizetype n = d->dirty.size();
    if (d->buffer.size() < n || d->editStart.size() < n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (!d->dirty[i]) continue;
        const QVariant &now = d->buffer[i], &before = d->editStart[i];
        // A change of stored type counts as a change even where the values look alike, such as the
        // number 1 and the text 1.
        if (now.typeId() != before.typeId()) return false;
        // Numbers by their bits: -0.0 is stored apart from 0.0, and NaN is never equal.
        if (now.typeId() == QMetaType::Double) {
            if (std::bit_cast<quint64>(now.toDouble()) != std::bit_cast<quint64>(before.toDouble())) return false;
        } else if (now != before) {
            return false;
        }
    }
    return true;
}
void Recordset::deleteRecord() {
    if (d->cursor) d->cursor->endPass();
    d->deleteRecord();
}
Recordset::EditMode Recordset::editMode() const {
    return d->mode;
}
Bookmark Recordset::lastModified() const {
    // Empty until something was written through this recordset. In a keyset the bookmark is made
    // by searching for the row, so it carries the position the row has now.
    return d->hasLastModified && d->cursor ? d->cursor->bookmarkFor(d->lastModifiedId) : Bookmark();
}

}  // namespace bv::db
