// Recordsets: table type (pages through an index by key, never the whole
// table), dynasets over one table (a keyset of rowids, written back by
// rowid) and read-only results (copied into a temporary table).

#include "platform/db/DbInternal.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_set>

namespace bv::db {

using namespace detail;

namespace detail {

// What the cursors share with their recordset.
struct RsState {
    Core* core = nullptr;
    StatementCache stmts{64};
    StatementCache::Lease prepare(const QString& sql) { return stmts.get(core->db, sql); }
};

}  // namespace detail

namespace {

constexpr int kPage = 64;        // rows fetched by key at a time
constexpr int kFindChunk = 256;  // keyset rows tested by one find query

enum class Where { Bof, Eof, Row, Gap };  // Gap: the current row was deleted
enum class Dir { Forward, Backward };
enum class FindKind { First, Last, Next, Previous };

Bookmark encodeBookmark(qint64 id, qint64 hint = -1) {
    Bookmark b(16, Qt::Uninitialized);
    std::memcpy(b.data(), &id, 8);
    std::memcpy(b.data() + 8, &hint, 8);
    return b;
}

bool decodeBookmark(const Bookmark& b, qint64* id, qint64* hint) {
    if (b.size() != 16)
        return false;
    std::memcpy(id, b.constData(), 8);
    std::memcpy(hint, b.constData() + 8, 8);
    return true;
}

class Cursor {
public:
    explicit Cursor(RsState& s) : s_(s) {}
    virtual ~Cursor() = default;

    Where where = Where::Bof;
    // next() starts from Bof, Row or Gap, prev() from Eof, Row or Gap; both
    // answer false at the end (where is then Eof or Bof).
    virtual bool next() = 0;
    virtual bool prev() = 0;
    bool first() {
        where = Where::Bof;
        return next();
    }
    bool last() {
        where = Where::Eof;
        return prev();
    }
    virtual qint64 count() = 0;
    virtual qint64 position() = 0;           // with a current row
    virtual void toPosition(qint64 p) = 0;   // 0 <= p < count()
    virtual qint64 id() const = 0;           // rowid of the current (or deleted) row
    virtual Bookmark bookmark() const = 0;
    virtual Bookmark bookmarkFor(qint64 id) const = 0;
    virtual void toBookmark(const Bookmark& b) = 0;
    virtual bool find(FindKind kind, const QString& criteria, const QVariantList& params) = 0;
    virtual void inserted(qint64 /*id*/, const Generation& /*before*/) {}
    virtual void updated(qint64 /*id*/) {}
    virtual void deleted(const Generation& before) = 0;
    virtual void reset() = 0;
    virtual void release() {}

protected:
    RsState& s_;
};

// --- table type ---------------------------------------------------------------

struct Entry {
    QVector<QVariant> keys;  // stored values of the index fields
    qint64 rowid = 0;
};

class TableCursor : public Cursor {
public:
    TableCursor(RsState& s, const QString& table, const QStringList& keyFields, const QString& physicalIndex)
        : Cursor(s), table_(quoted(table)) {
        from_ = table_;
        if (!physicalIndex.isEmpty())
            from_ += QLatin1String(" INDEXED BY ") + quoted(physicalIndex);
        for (const QString& k : keyFields)
            keys_ << quoted(k);
        selectKeys_ = (keys_.isEmpty() ? QString() : keys_.join(QStringLiteral(", ")) + QStringLiteral(", ")) +
                      QStringLiteral("rowid");
    }

    bool next() override {
        const Generation g = s_.core->generation();
        if (where == Where::Bof) {
            auto p = fetch(Dir::Forward, {Seg{0, Op::None, -1}}, {}, 0, kPage);
            if (p.empty()) {
                where = Where::Eof;
                return false;
            }
            setPage(std::move(p), 0, g);
            pos_ = 0;
            posGen_ = g;
            return true;
        }
        const bool posOk = where == Where::Row && pos_ >= 0 && posGen_ == g;
        if (where == Where::Row && pageGen_ == g && pageIdx_ + 1 < int(page_.size())) {
            ++pageIdx_;
            anchor_ = page_[size_t(pageIdx_)];
            if (posOk)
                ++pos_;
            return true;
        }
        auto p = fetch(Dir::Forward, after(Dir::Forward, anchor_.keys, true, false), anchor_.keys, anchor_.rowid, kPage);
        if (p.empty()) {
            where = Where::Eof;
            return false;
        }
        setPage(std::move(p), 0, g);
        if (posOk)
            ++pos_;
        else
            pos_ = -1;
        return true;
    }

    bool prev() override {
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
            pos_ = -1;
            return true;
        }
        const bool posOk = where == Where::Row && pos_ >= 0 && posGen_ == g;
        if (where == Where::Row && pageGen_ == g && pageIdx_ > 0) {
            --pageIdx_;
            anchor_ = page_[size_t(pageIdx_)];
            if (posOk)
                --pos_;
            return true;
        }
        auto p =
            fetch(Dir::Backward, after(Dir::Backward, anchor_.keys, true, false), anchor_.keys, anchor_.rowid, kPage);
        if (p.empty()) {
            where = Where::Bof;
            return false;
        }
        std::reverse(p.begin(), p.end());
        const int last = int(p.size()) - 1;
        setPage(std::move(p), last, g);
        if (posOk)
            --pos_;
        else
            pos_ = -1;
        return true;
    }

    qint64 count() override {
        const Generation g = s_.core->generation();
        const qint64 dv = s_.core->dataVersion();
        if (count_ >= 0 && countGen_ == g && countData_ == dv)
            return count_;
        auto st = s_.prepare(QStringLiteral("SELECT count(*) FROM ") + table_);
        st->step();
        count_ = sqlite3_column_int64(st.get(), 0);
        countGen_ = g;
        countData_ = dv;
        return count_;
    }

    qint64 position() override {
        const Generation g = s_.core->generation();
        if (pos_ >= 0 && posGen_ == g)
            return pos_;
        // Rows before the current one, counted by key ranges of the index.
        qint64 n = 0;
        for (const Seg& seg : after(Dir::Backward, anchor_.keys, true, false)) {
            QString sql = QStringLiteral("SELECT count(*) FROM ") + from_;
            const QString w = segWhere(seg, {});
            if (!w.isEmpty())
                sql += QStringLiteral(" WHERE ") + w;
            auto st = s_.prepare(sql);
            Binder b(st.get());
            int idx = 1;
            bindSeg(b, idx, seg, anchor_.keys, anchor_.rowid);
            st->step();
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
        auto st = s_.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1 OFFSET ?")
                                 .arg(selectKeys_, from_, orderBy(fromEnd ? Dir::Backward : Dir::Forward)));
        Binder b(st.get());
        b.bind(1, fromEnd ? c - 1 - p : p);
        if (!st->step())
            fail(DbErrorCode::InvalidArgument);
        Entry e = readEntry(st.get());
        st->reset();
        const Generation g = s_.core->generation();
        setPage({std::move(e)}, 0, g);
        pos_ = p;
        posGen_ = g;
    }

    qint64 id() const override { return anchor_.rowid; }
    Bookmark bookmark() const override { return encodeBookmark(anchor_.rowid); }
    Bookmark bookmarkFor(qint64 id) const override { return encodeBookmark(id); }

    void toBookmark(const Bookmark& bm) override {
        qint64 id = 0, hint = 0;
        if (!decodeBookmark(bm, &id, &hint))
            fail(DbErrorCode::InvalidBookmark);
        Entry e;
        if (!readById(id, &e))
            fail(DbErrorCode::InvalidBookmark);
        setPage({std::move(e)}, 0, s_.core->generation());
        pos_ = -1;
    }

    bool find(FindKind kind, const QString& criteria, const QVariantList& params) override {
        std::vector<Entry> r;
        const Seg all{0, Op::None, -1};
        if (kind == FindKind::Next && where == Where::Bof)
            kind = FindKind::First;
        if (kind == FindKind::Previous && where == Where::Eof)
            kind = FindKind::Last;
        switch (kind) {
        case FindKind::First:
            r = fetch(Dir::Forward, {all}, {}, 0, 1, criteria, params);
            break;
        case FindKind::Last:
            r = fetch(Dir::Backward, {all}, {}, 0, 1, criteria, params);
            break;
        case FindKind::Next:
            if (where == Where::Eof)
                return false;
            r = fetch(Dir::Forward, after(Dir::Forward, anchor_.keys, true, false), anchor_.keys, anchor_.rowid, 1,
                      criteria, params);
            break;
        case FindKind::Previous:
            if (where == Where::Bof)
                return false;
            r = fetch(Dir::Backward, after(Dir::Backward, anchor_.keys, true, false), anchor_.keys, anchor_.rowid, 1,
                      criteria, params);
            break;
        }
        if (r.empty())
            return false;
        setPage(std::move(r), 0, s_.core->generation());
        pos_ = -1;
        return true;
    }

    // op: "=", ">=", ">", "<=", "<"; keys: a prefix of the index fields.
    bool seek(const QString& op, const QVector<QVariant>& keys) {
        const int m = int(keys.size());
        std::vector<Entry> r;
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
        if (r.empty())
            return false;
        setPage(std::move(r), 0, s_.core->generation());
        pos_ = -1;
        return true;
    }

    int keyCount() const { return int(keys_.size()); }

    void inserted(qint64, const Generation& before) override {
        if (count_ >= 0 && countGen_ == before) {
            ++count_;
            countGen_ = s_.core->generation();
        }
    }
    void updated(qint64 id) override {
        Entry e;
        if (id == anchor_.rowid && readById(id, &e))
            anchor_ = e;  // its keys may have changed: it moved in the order
        pageGen_ = Generation{};
    }
    void deleted(const Generation& before) override {
        if (count_ >= 0 && countGen_ == before) {
            --count_;
            countGen_ = s_.core->generation();
        }
        where = Where::Gap;
        pageGen_ = Generation{};
    }
    void reset() override {
        where = Where::Bof;
        page_.clear();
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
        int col;
    };

    static bool isNull(const QVariant& v) { return !v.isValid(); }

    // The ranges that follow (or precede) the key `vals` (a prefix of the
    // keys; with the rowid when `withRowid`), in index order. Null keys sort
    // first, as in the index.
    std::vector<Seg> after(Dir dir, const QVector<QVariant>& vals, bool withRowid, bool includeEqual) const {
        std::vector<Seg> segs;
        const int n = int(keys_.size());
        const int m = withRowid ? n : int(vals.size());
        if (includeEqual)
            segs.push_back({m, Op::None, -1});
        if (dir == Dir::Forward) {
            if (withRowid)
                segs.push_back({n, Op::Gt, n});
            for (int i = m - 1; i >= 0; --i)
                segs.push_back({i, isNull(vals[i]) ? Op::NotNull : Op::Gt, i});
        } else {
            if (withRowid)
                segs.push_back({n, Op::Lt, n});
            for (int i = m - 1; i >= 0; --i) {
                if (isNull(vals[i]))
                    continue;  // nothing sorts before Null
                segs.push_back({i, Op::Lt, i});
                segs.push_back({i, Op::IsNull, i});
            }
        }
        return segs;
    }

    QString column(int col) const { return col == keys_.size() ? QStringLiteral("rowid") : keys_[col]; }

    QString segWhere(const Seg& seg, const QString& criteria) const {
        QStringList parts;
        if (!criteria.isEmpty())
            parts << QLatin1Char('(') + criteria + QLatin1Char(')');
        for (int j = 0; j < seg.eq; ++j)
            parts << keys_[j] + QStringLiteral(" IS ?");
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

    void bindSeg(Binder& b, int& idx, const Seg& seg, const QVector<QVariant>& vals, qint64 rowid) const {
        for (int j = 0; j < seg.eq; ++j)
            b.bind(idx++, vals[j]);
        if (seg.op == Op::Gt || seg.op == Op::Lt) {
            if (seg.col == keys_.size())
                b.bind(idx++, QVariant(rowid));
            else
                b.bind(idx++, vals[seg.col]);
        }
    }

    QString orderBy(Dir dir) const {
        const QString desc = dir == Dir::Backward ? QStringLiteral(" DESC") : QString();
        QString s;
        for (const QString& k : keys_)
            s += k + desc + QStringLiteral(", ");
        return s + QStringLiteral("rowid") + desc;
    }

    std::vector<Entry> fetch(Dir dir, const std::vector<Seg>& segs, const QVector<QVariant>& vals, qint64 rowid,
                             int limit, const QString& criteria = {}, const QVariantList& cparams = {}) {
        std::vector<Entry> out;
        for (const Seg& seg : segs) {
            if (int(out.size()) >= limit)
                break;
            QString sql = QStringLiteral("SELECT ") + selectKeys_ + QStringLiteral(" FROM ") + from_;
            const QString w = segWhere(seg, criteria);
            if (!w.isEmpty())
                sql += QStringLiteral(" WHERE ") + w;
            sql += QStringLiteral(" ORDER BY ") + orderBy(dir) + QStringLiteral(" LIMIT ?");
            auto st = s_.prepare(sql);
            int mine = seg.eq + (seg.op == Op::Gt || seg.op == Op::Lt ? 1 : 0) + 1;
            const int wanted = sqlite3_bind_parameter_count(st.get()) - mine;
            if (wanted != cparams.size())
                throw DbError(DbErrorCode::TooFewParameters,
                              messageFor(DbErrorCode::TooFewParameters, QString::number(wanted)));
            Binder b(st.get());
            int idx = 1;
            for (const QVariant& p : cparams)
                b.bind(idx++, p);
            bindSeg(b, idx, seg, vals, rowid);
            b.bind(idx, QVariant(qlonglong(limit - int(out.size()))));
            while (st->step())
                out.push_back(readEntry(st.get()));
        }
        return out;
    }

    Entry readEntry(sqlite3_stmt* st) const {
        Entry e;
        const int n = int(keys_.size());
        e.keys.resize(n);
        for (int i = 0; i < n; ++i)
            e.keys[i] = readRaw(st, i);
        e.rowid = sqlite3_column_int64(st, n);
        return e;
    }

    bool readById(qint64 id, Entry* e) {
        auto st = s_.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectKeys_, table_));
        Binder b(st.get());
        b.bind(1, QVariant(id));
        if (!st->step())
            return false;
        *e = readEntry(st.get());
        return true;
    }

    void setPage(std::vector<Entry> p, int idx, const Generation& g) {
        page_ = std::move(p);
        pageIdx_ = idx;
        pageGen_ = g;
        anchor_ = page_[size_t(idx)];
        where = Where::Row;
    }

    QString table_, from_, selectKeys_;
    QStringList keys_;
    Entry anchor_;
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
        switch (where) {
        case Where::Bof: i_ = 0; break;
        case Where::Row: ++i_; break;
        case Where::Gap: break;  // the next row moved into the deleted one's place
        case Where::Eof: return false;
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
        switch (where) {
        case Where::Eof: i_ = count() - 1; break;
        case Where::Row:
        case Where::Gap: --i_; break;
        case Where::Bof: return false;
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

protected:
    qint64 i_ = -1;
};

class KeysetCursor : public PositionalCursor {
public:
    KeysetCursor(RsState& s, const QString& keysetSql, const QVariantList& params, const QString& findBase)
        : PositionalCursor(s), sql_(keysetSql), params_(params), findBase_(findBase) {
        build();
    }

    qint64 count() override { return qint64(ids_.size()); }
    qint64 id() const override { return ids_[size_t(i_)]; }
    Bookmark bookmark() const override { return encodeBookmark(ids_[size_t(i_)], i_); }
    Bookmark bookmarkFor(qint64 id) const override {
        for (qint64 k = qint64(ids_.size()) - 1; k >= 0; --k)
            if (ids_[size_t(k)] == id)
                return encodeBookmark(id, k);
        return encodeBookmark(id);
    }
    void toBookmark(const Bookmark& bm) override {
        qint64 id = 0, hint = -1;
        if (!decodeBookmark(bm, &id, &hint))
            fail(DbErrorCode::InvalidBookmark);
        if (hint < 0 || hint >= count() || ids_[size_t(hint)] != id) {
            const auto it = std::find(ids_.begin(), ids_.end(), id);
            if (it == ids_.end())
                fail(DbErrorCode::InvalidBookmark);
            hint = it - ids_.begin();
        }
        toPosition(hint);
    }

    bool find(FindKind kind, const QString& criteria, const QVariantList& params) override {
        qint64 start = 0;
        bool forward = true;
        switch (kind) {
        case FindKind::First: start = 0; break;
        case FindKind::Last: start = count() - 1; forward = false; break;
        case FindKind::Next:
            if (where == Where::Eof)
                return false;
            start = where == Where::Bof ? 0 : where == Where::Gap ? i_ : i_ + 1;
            break;
        case FindKind::Previous:
            if (where == Where::Bof)
                return false;
            start = where == Where::Eof ? count() - 1 : i_ - 1;
            forward = false;
            break;
        }
        // The rows of the keyset are tested a chunk at a time, in order.
        QString sql = QStringLiteral("SELECT bv_rowid FROM (%1) WHERE (%2) AND bv_rowid IN (").arg(findBase_, criteria);
        for (int k = 0; k < kFindChunk; ++k)
            sql += k ? QStringLiteral(", ?") : QStringLiteral("?");
        sql += QLatin1Char(')');
        auto st = s_.prepare(sql);
        const int wanted = sqlite3_bind_parameter_count(st.get()) - kFindChunk;
        if (wanted != params.size())
            throw DbError(DbErrorCode::TooFewParameters,
                          messageFor(DbErrorCode::TooFewParameters, QString::number(wanted)));
        const qint64 n = count();
        std::unordered_set<qint64> hits;
        for (qint64 a = start; forward ? a < n : a >= 0; a += forward ? kFindChunk : -kFindChunk) {
            const qint64 lo = forward ? a : std::max<qint64>(0, a - kFindChunk + 1);
            const qint64 hi = forward ? std::min<qint64>(n, a + kFindChunk) : a + 1;
            Binder b(st.get());
            int idx = 1;
            for (const QVariant& p : params)
                b.bind(idx++, p);
            for (int k = 0; k < kFindChunk; ++k)
                b.bind(idx++, QVariant(ids_[size_t(std::min(lo + k, hi - 1))]));
            hits.clear();
            while (st->step())
                hits.insert(sqlite3_column_int64(st.get(), 0));
            st->reset();
            if (hits.empty())
                continue;
            for (qint64 k = forward ? lo : hi - 1; forward ? k < hi : k >= lo; k += forward ? 1 : -1) {
                if (hits.count(ids_[size_t(k)])) {
                    toPosition(k);
                    return true;
                }
            }
        }
        return false;
    }

    void inserted(qint64 id, const Generation&) override { ids_.push_back(id); }
    void deleted(const Generation&) override {
        ids_.erase(ids_.begin() + i_);
        where = Where::Gap;
    }
    void reset() override {
        build();
        where = Where::Bof;
        i_ = -1;
    }

private:
    void build() {
        ids_.clear();
        auto st = s_.prepare(sql_);
        Binder b(st.get());
        b.bindAll(params_);
        while (st->step())
            ids_.push_back(sqlite3_column_int64(st.get(), 0));
    }

    QString sql_;
    QVariantList params_;
    QString findBase_;
    std::vector<qint64> ids_;
};

class TempCursor : public PositionalCursor {
public:
    TempCursor(RsState& s, const QString& sql, const QVariantList& params) : PositionalCursor(s), sql_(sql), params_(params) {
        static int serial = 0;
        name_ = QStringLiteral("temp.") + quoted(QStringLiteral("bv_rs_%1").arg(++serial));
        build();
    }

    QString table() const { return name_; }
    qint64 count() override { return n_; }
    qint64 id() const override { return i_ + 1; }
    Bookmark bookmark() const override { return encodeBookmark(i_ + 1); }
    Bookmark bookmarkFor(qint64 id) const override { return encodeBookmark(id); }
    void toBookmark(const Bookmark& bm) override {
        qint64 id = 0, hint = 0;
        if (!decodeBookmark(bm, &id, &hint) || id < 1 || id > n_)
            fail(DbErrorCode::InvalidBookmark);
        toPosition(id - 1);
    }
    bool find(FindKind kind, const QString& criteria, const QVariantList& params) override {
        qint64 start = 0;
        bool forward = true;
        switch (kind) {
        case FindKind::First: start = 1; break;
        case FindKind::Last: start = n_; forward = false; break;
        case FindKind::Next:
            if (where == Where::Eof)
                return false;
            start = where == Where::Bof ? 1 : i_ + 2;
            break;
        case FindKind::Previous:
            if (where == Where::Bof)
                return false;
            start = where == Where::Eof ? n_ : i_;
            forward = false;
            break;
        }
        auto st = s_.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE (%2) AND rowid %3 ? ORDER BY rowid %4 LIMIT 1")
                                 .arg(name_, criteria, forward ? QStringLiteral(">=") : QStringLiteral("<="),
                                      forward ? QString() : QStringLiteral("DESC")));
        const int wanted = sqlite3_bind_parameter_count(st.get()) - 1;
        if (wanted != params.size())
            throw DbError(DbErrorCode::TooFewParameters,
                          messageFor(DbErrorCode::TooFewParameters, QString::number(wanted)));
        Binder b(st.get());
        int idx = 1;
        for (const QVariant& p : params)
            b.bind(idx++, p);
        b.bind(idx, QVariant(start));
        if (!st->step())
            return false;
        toPosition(sqlite3_column_int64(st.get(), 0) - 1);
        return true;
    }
    void deleted(const Generation&) override { fail(DbErrorCode::ReadOnly); }
    void reset() override {
        release();
        build();
        where = Where::Bof;
        i_ = -1;
    }
    void release() override {
        if (s_.core->db)
            sqlite3_exec(s_.core->db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(name_).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
    }

private:
    void build() {
        {
            Statement st(s_.core->db, QStringLiteral("CREATE TABLE %1 AS %2").arg(name_, sql_));
            Binder b(st.get());
            b.bindAll(params_);
            st.step();
        }
        Statement c(s_.core->db, QStringLiteral("SELECT count(*) FROM %1").arg(name_));
        c.step();
        n_ = sqlite3_column_int64(c.get(), 0);
    }

    QString sql_;
    QVariantList params_;
    QString name_;
    qint64 n_ = 0;
};

}  // namespace

// --- Recordset ------------------------------------------------------------------

struct Recordset::Impl : RsState, RecordsetHook {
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
    QVector<int> baseOf;
    quint64 schemaSeen = 0;
    QString rowSql;

    std::unique_ptr<Cursor> cursor;
    TableCursor* tableCursor = nullptr;

    QVector<QVariant> row;
    qint64 rowId = 0;
    Generation rowGen;
    bool rowLoaded = false;

    EditMode mode = EditMode::None;
    QVector<QVariant> buffer;
    QVector<char> dirty;
    qint64 editId = 0;
    Bookmark lastModified;
    std::map<QByteArray, std::unique_ptr<Statement>> writes;

    ~Impl() override { close(); }

    void databaseClosing() override { close(); }

    void close() {
        if (closed)
            return;
        closed = true;
        mode = EditMode::None;
        if (cursor && core && core->db)
            cursor->release();
        cursor.reset();
        tableCursor = nullptr;
        writes.clear();
        stmts.clear();
        if (core)
            core->recordsets.erase(this);
        owner.reset();
    }

    void requireOpen() const {
        if (closed || !core || !core->db)
            throw DbError(DbErrorCode::Generic, QStringLiteral("El conjunto de registros está cerrado."));
    }
    void requireWritable() const {
        if (!canWrite)
            fail(DbErrorCode::ReadOnly);
    }
    void requireRow() const {
        if (cursor->where == Where::Gap)
            fail(DbErrorCode::RecordDeleted);
        if (cursor->where != Where::Row)
            fail(DbErrorCode::NoCurrentRecord);
    }
    void cancel() { mode = EditMode::None; }

    void indexNames() {
        exactNames.clear();
        lowerNames.clear();
        for (int i = 0; i < fields.size(); ++i) {
            exactNames.insert(fields[i].name, i);
            lowerNames.insert(fields[i].name.toLower(), i);
        }
    }

    int fieldIndex(const QString& name) const {
        const auto it = exactNames.constFind(name);
        if (it != exactNames.constEnd())
            return it.value();
        return lowerNames.value(name.toLower(), -1);
    }

    void setupTable(const QString& actual) {
        const TableDef& td = core->tableDef(actual);
        table = td.name;
        baseFields = td.fields;
        fields = td.fields;
        raw = QVector<bool>(fields.size(), false);
        baseOf.resize(fields.size());
        QStringList cols;
        for (int i = 0; i < fields.size(); ++i) {
            baseOf[i] = i;
            cols << quoted(fields[i].name);
        }
        rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QStringLiteral(", ")), quoted(table));
        schemaSeen = core->schemaLocal;
        writes.clear();
        indexNames();
    }

    // Field definitions of a statement's result columns: those read straight
    // from a table column keep that column's definition.
    void describe(sqlite3_stmt* st, const QString& baseTable) {
        fields.clear();
        raw.clear();
        baseOf.clear();
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            const char* originTable = sqlite3_column_table_name(st, i);
            const char* originColumn = sqlite3_column_origin_name(st, i);
            const char* decl = sqlite3_column_decltype(st, i);
            FieldDef f;
            int base = -1;
            bool isRaw = false;
            if (originTable && originColumn) {
                const QString ot = QString::fromUtf8(originTable);
                const TableDef& td = core->tableDef(ot);
                const int at = td.fieldIndex(QString::fromUtf8(originColumn));
                if (at >= 0) {
                    f = td.fields[at];
                    if (!baseTable.isEmpty() && ot.compare(baseTable, Qt::CaseInsensitive) == 0)
                        base = at;
                }
            } else if (decl) {
                f = fieldFromDeclared(name, QString::fromUtf8(decl));
            } else {
                f.type = FieldType::Memo;
                isRaw = true;
            }
            f.name = name;
            f.ordinalPosition = i;
            fields << f;
            raw << isRaw;
            baseOf << base;
        }
        indexNames();
    }

    void setupKeyset(const SelectShape& shape, const QString& actual, const QVariantList& params) {
        const TableDef& td = core->tableDef(actual);
        table = td.name;
        baseFields = td.fields;
        {
            Statement meta(core->db, QStringLiteral("SELECT %1 FROM %2").arg(shape.selectList, shape.fromItem));
            describe(meta.get(), table);
        }
        rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(shape.selectList, shape.fromItem);
        QString rest = shape.rest;
        if (!shape.orderBy) {
            // Without an order of its own: the order rows were added.
            if (shape.limitAt >= 0)
                rest = rest.left(shape.limitAt) + QStringLiteral(" ORDER BY rowid ") + rest.mid(shape.limitAt);
            else
                rest += QStringLiteral(" ORDER BY rowid");
        }
        const QString keyset = shape.star
                                   ? QStringLiteral("SELECT rowid FROM %1 %2").arg(shape.fromItem, rest)
                                   : QStringLiteral("SELECT rowid, %1 FROM %2 %3").arg(shape.selectList, shape.fromItem, rest);
        const QString findBase = QStringLiteral("SELECT rowid AS bv_rowid, %1 FROM %2").arg(shape.selectList, shape.fromItem);
        cursor = std::make_unique<KeysetCursor>(*this, keyset, params, findBase);
        schemaSeen = core->schemaLocal;
    }

    void setupTemp(const QString& sql, const QVariantList& params) {
        {
            Statement meta(core->db, sql);
            describe(meta.get(), QString());
        }
        auto c = std::make_unique<TempCursor>(*this, sql, params);
        rowSql = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(c->table());
        cursor = std::move(c);
    }

    // Our own schema changes since the recordset was opened: sizes and rules
    // of the base table as they are now.
    void refreshSchema() {
        if (schemaSeen == core->schemaLocal || table.isEmpty())
            return;
        if (type == RecordsetType::Table) {
            setupTable(table);
        } else {
            const TableDef& td = core->tableDef(table);
            baseFields = td.fields;
            for (int i = 0; i < fields.size(); ++i) {
                if (baseOf[i] < 0)
                    continue;
                const QString name = fields[i].name;
                baseOf[i] = td.fieldIndex(name) >= 0 ? td.fieldIndex(name) : -1;
            }
            writes.clear();
            schemaSeen = core->schemaLocal;
        }
    }

    void loadRow() {
        const qint64 id = cursor->id();
        const Generation g = core->generation();
        if (rowLoaded && rowId == id && rowGen == g)
            return;
        auto st = prepare(rowSql);
        Binder b(st.get());
        b.bind(1, QVariant(id));
        if (!st->step()) {
            rowLoaded = false;
            fail(DbErrorCode::RecordDeleted);
        }
        const int n = int(fields.size());
        row.resize(n);
        for (int i = 0; i < n; ++i)
            row[i] = readRaw(st.get(), i);
        rowLoaded = true;
        rowId = id;
        rowGen = g;
    }

    QVariant value(int i) {
        requireOpen();
        if (i < 0 || i >= fields.size())
            fail(DbErrorCode::ItemNotFound, QString::number(i));
        if (mode != EditMode::None)
            return raw[i] ? buffer[i] : typedValue(buffer[i], fields[i].type);
        requireRow();
        loadRow();
        return raw[i] ? row[i] : typedValue(row[i], fields[i].type);
    }

    void setValue(int i, const QVariant& v) {
        requireOpen();
        if (mode == EditMode::None)
            fail(DbErrorCode::UpdateWithoutEdit);
        if (i < 0 || i >= fields.size())
            fail(DbErrorCode::ItemNotFound, QString::number(i));
        const int b = baseOf[i];
        if (b < 0)
            fail(DbErrorCode::ReadOnly, fields[i].name);
        const FieldDef& f = baseFields[b];
        if (f.type == FieldType::Counter && mode == EditMode::Edit)
            fail(DbErrorCode::ReadOnly, f.name);
        buffer[i] = storageValue(v, f);
        dirty[i] = 1;
    }

    Statement& writeStatement(const QByteArray& key, const std::function<QString()>& sql) {
        auto it = writes.find(key);
        if (it == writes.end()) {
            if (writes.size() >= 32)
                writes.clear();
            it = writes.emplace(key, std::make_unique<Statement>(core->db, sql())).first;
        }
        return *it->second;
    }

    void update() {
        requireOpen();
        if (mode == EditMode::None)
            fail(DbErrorCode::UpdateWithoutEdit);
        core->checkTransaction();
        const int nb = int(baseFields.size());
        // Dirty columns of the base table, in table order.
        QByteArray key(nb + 1, '0');
        key[0] = mode == EditMode::AddNew ? 'I' : 'U';
        QVarLengthArray<int, 64> slot(nb);
        std::fill(slot.begin(), slot.end(), -1);
        int changed = 0;
        for (int i = 0; i < fields.size(); ++i) {
            if (dirty[i] && baseOf[i] >= 0) {
                if (slot[baseOf[i]] < 0)
                    ++changed;
                slot[baseOf[i]] = i;
                key[baseOf[i] + 1] = '1';
            }
        }
        if (mode == EditMode::AddNew) {
            Statement& st = writeStatement(key, [&] {
                QStringList cols, marks;
                for (int b = 0; b < nb; ++b)
                    if (slot[b] >= 0) {
                        cols << quoted(baseFields[b].name);
                        marks << QStringLiteral("?");
                    }
                if (cols.isEmpty())
                    return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
                return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(quoted(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            });
            const Generation before = core->generation();
            {
                Binder b(st.get());
                int idx = 1;
                for (int c = 0; c < nb; ++c)
                    if (slot[c] >= 0)
                        b.bind(idx++, buffer[slot[c]]);
                struct Reset {
                    Statement& s;
                    ~Reset() { s.reset(); }
                } reset{st};
                st.step();
            }
            const qint64 id = sqlite3_last_insert_rowid(core->db);
            cursor->inserted(id, before);
            lastModified = cursor->bookmarkFor(id);
            mode = EditMode::None;
            return;
        }
        // Edit
        if (changed == 0) {
            mode = EditMode::None;
            lastModified = cursor->bookmark();
            return;
        }
        Statement& st = writeStatement(key, [&] {
            QStringList sets;
            for (int b = 0; b < nb; ++b)
                if (slot[b] >= 0)
                    sets << quoted(baseFields[b].name) + QStringLiteral(" = ?");
            return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(table), sets.join(QStringLiteral(", ")));
        });
        {
            Binder b(st.get());
            int idx = 1;
            for (int c = 0; c < nb; ++c)
                if (slot[c] >= 0)
                    b.bind(idx++, buffer[slot[c]]);
            b.bind(idx, QVariant(editId));
            struct Reset {
                Statement& s;
                ~Reset() { s.reset(); }
            } reset{st};
            st.step();
        }
        mode = EditMode::None;
        rowLoaded = false;
        if (sqlite3_changes(core->db) == 0)
            fail(DbErrorCode::RecordDeleted);
        cursor->updated(editId);
        lastModified = cursor->bookmark();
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
        rowLoaded = false;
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
    const QString actual = looksLikeSql(src) ? QString() : d->actualTableName(src);
    bool simple = false;
    if (type == RecordsetType::Table) {
        if (actual.isEmpty())
            fail(DbErrorCode::ItemNotFound, src);
        if (!params.isEmpty())
            fail(DbErrorCode::TooFewParameters, QStringLiteral("0"));
        m.setupTable(actual);
        auto c = std::make_unique<TableCursor>(m, m.table, QStringList(), QString());
        m.tableCursor = c.get();
        m.cursor = std::move(c);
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
    m.canWrite = !d->readOnly && simple && type != RecordsetType::Snapshot;
    d->recordsets.insert(&m);
    m.cursor->first();
    return rs;
}

RecordsetType Recordset::type() const { return d->type; }
bool Recordset::updatable() const { return !d->closed && d->canWrite; }
void Recordset::close() { d->close(); }

void Recordset::requery() {
    d->requireOpen();
    d->cancel();
    d->cursor->reset();
    d->rowLoaded = false;
    d->noMatch = false;
    d->cursor->first();
}

bool Recordset::bof() const {
    d->requireOpen();
    const Where w = d->cursor->where;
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
    if (!d->cursor->first())
        fail(DbErrorCode::NoCurrentRecord);
}

void Recordset::moveLast() {
    d->requireOpen();
    d->cancel();
    if (!d->cursor->last())
        fail(DbErrorCode::NoCurrentRecord);
}

void Recordset::moveNext() {
    d->requireOpen();
    d->cancel();
    if (eof())
        fail(DbErrorCode::NoCurrentRecord);
    d->cursor->next();
}

void Recordset::movePrevious() {
    d->requireOpen();
    d->cancel();
    if (bof())
        fail(DbErrorCode::NoCurrentRecord);
    d->cursor->prev();
}

void Recordset::move(qint64 rows) {
    d->requireOpen();
    d->cancel();
    Cursor& c = *d->cursor;
    if (rows == 0) {
        d->requireRow();
        d->rowLoaded = false;
        return;
    }
    if ((rows > 0 && c.where == Where::Eof) || (rows < 0 && c.where == Where::Bof) || c.count() == 0)
        fail(DbErrorCode::NoCurrentRecord);
    const qint64 steps = rows > 0 ? rows : -rows;
    if (steps <= 2 * kPage || c.where == Where::Gap) {
        for (qint64 k = 0; k < steps; ++k)
            if (!(rows > 0 ? c.next() : c.prev()))
                break;
        return;
    }
    const qint64 n = c.count();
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
    if (position < 0 || position >= d->cursor->count())
        fail(DbErrorCode::InvalidArgument);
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
    if (!d->tableCursor)
        fail(DbErrorCode::NotSupported);
    d->cancel();
    QStringList keys;
    QString physical, name;
    if (!indexName.isEmpty()) {
        const TableDef& td = d->core->tableDef(d->table);
        const IndexDef* idx = td.index(indexName);
        if (!idx)
            fail(DbErrorCode::ItemNotFound, indexName);
        name = idx->name;
        keys = idx->fields;
        physical = td.name + (idx->primary ? QLatin1Char('!') : QLatin1Char('.')) + idx->name;
        if (d->core->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                            {physical})
                .toLongLong() == 0)
            physical = idx->name;
    }
    auto c = std::make_unique<TableCursor>(*d, d->table, keys, physical);
    d->tableCursor = c.get();
    d->cursor = std::move(c);
    d->indexName = name;
    d->rowLoaded = false;
    d->cursor->first();
}

QString Recordset::index() const { return d->indexName; }

void Recordset::seek(const QString& op, const QVariantList& keys) {
    d->requireOpen();
    if (!d->tableCursor || d->indexName.isEmpty())
        fail(DbErrorCode::NotSupported);
    d->cancel();
    if (keys.isEmpty() || keys.size() > d->tableCursor->keyCount())
        fail(DbErrorCode::InvalidArgument);
    d->noMatch = !d->tableCursor->seek(op.trimmed(), QVector<QVariant>(keys.begin(), keys.end()));
}

bool Recordset::noMatch() const { return d->noMatch; }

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

int Recordset::fieldCount() const { return int(d->fields.size()); }
const QVector<FieldDef>& Recordset::fields() const { return d->fields; }
int Recordset::fieldIndex(const QString& name) const { return d->fieldIndex(name); }

QVariant Recordset::value(int ordinal) const { return d->value(ordinal); }

QVariant Recordset::value(const QString& name) const {
    const int i = d->fieldIndex(name);
    if (i < 0)
        fail(DbErrorCode::ItemNotFound, name);
    return d->value(i);
}

QString Recordset::text(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return isoDateTime(dt.date(), dt.time());
    }
    return v.toString();
}

void Recordset::setValue(int ordinal, const QVariant& v) { d->setValue(ordinal, v); }

void Recordset::setValue(const QString& name, const QVariant& v) {
    const int i = d->fieldIndex(name);
    if (i < 0)
        fail(DbErrorCode::ItemNotFound, name);
    d->setValue(i, v);
}

void Recordset::addNew() {
    d->requireOpen();
    d->requireWritable();
    d->refreshSchema();
    d->mode = EditMode::AddNew;
    const int n = int(d->fields.size());
    if (d->buffer.size() != n)
        d->buffer.resize(n);
    std::fill(d->buffer.begin(), d->buffer.end(), QVariant());
    d->dirty.fill(0, n);
}

void Recordset::edit() {
    d->requireOpen();
    d->requireWritable();
    d->cancel();
    d->requireRow();
    d->refreshSchema();
    d->loadRow();
    d->buffer = d->row;
    d->dirty.fill(0, d->fields.size());
    d->editId = d->cursor->id();
    d->mode = EditMode::Edit;
}

void Recordset::update() { d->update(); }
void Recordset::cancelUpdate() { d->cancel(); }
void Recordset::deleteRecord() { d->deleteRecord(); }
Recordset::EditMode Recordset::editMode() const { return d->mode; }
Bookmark Recordset::lastModified() const { return d->lastModified; }

}  // namespace bv::db
