#pragma once

// The pages of a database file read by the suite itself, for when the engine
// cannot reach them because the pages above them are lost: a table's leaf
// pages found by their own header, their cells decoded into rowid and record.
// The file is only read; every length and page number in it is checked
// before it is followed, and whatever does not decode is skipped.

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QVector>

namespace bv::db {

enum class StoredKind : quint8 { Null, Integer, Real, Text, Blob };

struct StoredValue {
    StoredKind kind = StoredKind::Null;
    qint64 integer = 0;
    double real = 0;
    int offset = 0;  // text or blob: its bytes in the row's payload
    int size = 0;
};

struct LooseRow {
    qint64 rowid = 0;
    QByteArray payload;  // the record as stored (its own copy when it spans overflow pages)
    QVector<StoredValue> values;
};

class PageFile {
public:
    explicit PageFile(const QString& path);
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // A header with a sane page size, and at least one whole page.
    bool ok() const { return data_ != nullptr; }
    quint32 pageCount() const { return pages_; }
    // 1 UTF-8, 2 UTF-16 little-endian, 3 UTF-16 big-endian.
    int textEncoding() const { return encoding_; }

    // The pages of the table tree under `root`, as far as its interior pages
    // decode, into `pages`; its leaves in tree order into `leaves`.
    void walkTableTree(quint32 root, QSet<quint32>& pages, QVector<quint32>& leaves) const;
    // The trunk and leaf pages of the freelist, as far as its chain is sound.
    QSet<quint32> freePages() const;
    bool isTableLeaf(quint32 page) const;
    // The rows of a table leaf page into `out`, in place of what it held
    // (its rows' buffers reused); cells that do not decode, and records
    // whose overflow chain is broken, are counted in `skipped`.
    void leafRows(quint32 page, QVector<LooseRow>& out, int* skipped = nullptr) const;
    bool isIndexPage(quint32 page) const;
    // The entries of an index page (leaf or interior), each a record of the
    // indexed fields and the rowid last, into `out` as leafRows() does;
    // entries that do not decode are left out.
    void indexEntries(quint32 page, QVector<LooseRow>& out) const;
    // A text value as UTF-8, whatever the file's encoding.
    QByteArray utf8(const LooseRow& row, const StoredValue& v) const;

private:
    const uchar* page(quint32 n) const;
    int headerAt(quint32 n) const { return n == 1 ? 100 : 0; }
    enum class CellKind { TableLeaf, IndexLeaf, IndexInterior };
    bool readCell(quint32 page, int at, LooseRow& row, CellKind kind) const;
    bool decodeRecord(LooseRow& row) const;

    QFile file_;
    const uchar* data_ = nullptr;
    qint64 size_ = 0;
    int pageSize_ = 0;
    int usable_ = 0;
    quint32 pages_ = 0;
    int encoding_ = 1;
};

}  // namespace bv::db
