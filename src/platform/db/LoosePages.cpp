/*
 * Reads a SQLite database file through a read-only memory map, without the engine. The constructor
 * checks the file header and publishes the map only at its end; page() then gives a page by
 * number, or null. The tree and freelist walks use it to gather page numbers, while leafRows() and
 * indexEntries() pass a page's cells through readCell(), which finds the payload, and
 * decodeRecord(), which splits it into values. A payload that fits on its page points into the
 * map, so rows must not be used once the PageFile that filled them is gone.
 */
#include "platform/db/LoosePages.h"

#include <QString>
#include <cstring>

namespace bv::db {

namespace {

constexpr uchar kInteriorTable = 0x05;
constexpr uchar kLeafTable = 0x0d;
constexpr uchar kInteriorIndex = 0x02;
constexpr uchar kLeafIndex = 0x0a;

quint32 be32(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

int be16(const uchar* p) {
    return int(p[0]) << 8 | int(p[1]);
}

// A variable-length integer from [p, end): its bytes, 0 when it runs past end.
int varint(const uchar* p, const uchar* end, quint64& v) {
    // Seven bits a byte, high bit meaning more follow: 0x81 0x01 gives 1, then 1 << 7 | 1 = 129.
    // Eight such bytes make 56 bits, so a ninth gives all its eight to reach 64.
    v = 0;
    for (int i = 0; i < 8; ++i) {
        if (p + i >= end) return 0;
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) return i + 1;
    }
    if (p + 8 >= end) return 0;
    v = (v << 8) | p[8];
    return 9;
}

// A big-endian two's complement integer of `n` bytes.
qint64 signedBe(const uchar* p, int n) {
    // Seeded with the sign, so short integers extend correctly: 0xff 0xfe gives -2. With eight
    // bytes the seed is shifted out whole, which lets decodeRecord() use this for the raw bits of
    // a double too.
    quint64 v = (p[0] & 0x80) ? ~quint64(0) : 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return qint64(v);
}

}  // namespace

PageFile::PageFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) return;
    size_ = file_.size();
    if (size_ < 512) return;
    const uchar* map = file_.map(0, size_);
    if (!map) return;
    if (std::memcmp(map, "SQLite format 3\0", 16) != 0) return;
    const int field = be16(map + 16);
    // 65536 does not fit in the two-byte field, so the format writes it as 1.
    pageSize_ = field == 1 ? 65536 : field;
    if (pageSize_ < 512 || (pageSize_ & (pageSize_ - 1)) != 0) return;
    usable_ = pageSize_ - map[20];
    // This floor also keeps the local payload sizes worked out in readCell() positive.
    if (usable_ < 480) return;
    const quint32 enc = be32(map + 56);
    encoding_ = enc >= 1 && enc <= 3 ? int(enc) : 1;
    const qint64 whole = size_ / pageSize_;
    if (whole < 1) return;
    pages_ = quint32(qMin<qint64>(whole, 0x7ffffffe));
    // Pages past the size the header gives, when it can be trusted, are no
    // longer part of the file.
    const quint32 counted = be32(map + 28);
    // The header's count holds only if the change counter at 24 matches the one noted at 92 when
    // the count was written. It can lower the number of pages, never raise it past what the file
    // holds.
    if (counted != 0 && be32(map + 24) == be32(map + 92) && counted < pages_) pages_ = counted;
    // Set last: each earlier return leaves it null, so ok() is false and page() gives null for any
    // number.
    data_ = map;
}

const uchar* PageFile::page(quint32 n) const {
    // Pages count from 1, so page 3 starts at twice the page size. The null for 0 or a number past
    // the end is what lets callers pass on numbers read from the file.
    if (!data_ || n < 1 || n > pages_) return nullptr;
    return data_ + qint64(n - 1) * pageSize_;
}

bool PageFile::isTableLeaf(quint32 n) const {
    const uchar* p = page(n);
    return p && p[headerAt(n)] == kLeafTable;
}

void PageFile::walkTableTree(quint32 root, QSet<quint32>& pages, QVector<quint32>& leaves) const {
    QVector<quint32> stack{root};
    QSet<quint32> seen;
    while (!stack.isEmpty()) {
        const quint32 n = stack.takeLast();
        const uchar* p = page(n);
        // A damaged tree may point back to a page already visited; without `seen` the walk would
        // not end.
        if (!p || seen.contains(n)) continue;
        seen.insert(n);
        const int h = headerAt(n);
        if (p[h] == kLeafTable) {
            pages.insert(n);
            leaves.append(n);
            continue;
        }
        if (p[h] != kInteriorTable) continue;
        pages.insert(n);
        const int cells = be16(p + h + 3);
        // The page itself is kept, but with a cell count its pointer array cannot hold, none of
        // its children are followed.
        if (h + 12 + 2 * cells > usable_) continue;
        // Children pushed right to left, so that leaves come out in rowid order.
        stack.append(be32(p + h + 8));
        for (int i = cells - 1; i >= 0; --i) {
            const int at = be16(p + h + 12 + 2 * i);
            if (at < h + 12 || at + 4 > usable_) continue;
            stack.append(be32(p + at));
        }
    }
}

QSet<quint32> PageFile::freePages() const {
    QSet<quint32> out;
    const uchar* first = page(1);
    if (!first) return out;
    quint32 trunk = be32(first + 32);
    // A trunk page starts with the next trunk and its leaf count, four bytes each; the rest are
    // leaf numbers. 4096 usable bytes leave room for 1022.
    const int perTrunk = usable_ / 4 - 2;
    // Stops at the end of the chain, and also when it returns to a page already listed.
    while (trunk != 0 && !out.contains(trunk)) {
        const uchar* p = page(trunk);
        if (!p) break;
        out.insert(trunk);
        const quint32 count = be32(p + 4);
        if (count > quint32(perTrunk)) break;
        for (quint32 i = 0; i < count; ++i) {
            const quint32 leaf = be32(p + 8 + 4 * i);
            if (leaf >= 2 && leaf <= pages_) out.insert(leaf);
        }
        trunk = be32(p);
    }
    return out;
}

void PageFile::leafRows(quint32 n, QVector<LooseRow>& out, int* skipped) const {
    qsizetype kept = 0;
    const uchar* p = page(n);
    const int h = headerAt(n);
    const int cells = p && p[h] == kLeafTable ? be16(p + h + 3) : 0;
    const int pointers = h + 8;
    if (pointers + 2 * cells > usable_) {
        if (skipped) *skipped += cells;
    } else {
        if (out.size() < cells) out.resize(cells);
        for (int i = 0; i < cells; ++i) {
            const int at = be16(p + pointers + 2 * i);
            // The slot moves on only when a cell decodes, so a failed one is overwritten by the
            // next and the final resize cuts off what is left.
            LooseRow& row = out[kept];
            if (at >= pointers + 2 * cells && at < usable_ && readCell(n, at, row, CellKind::TableLeaf) &&
                decodeRecord(row))
                ++kept;
            else if (skipped)
                ++*skipped;
        }
    }
    out.resize(kept);
}

bool PageFile::isIndexPage(quint32 n) const {
    const uchar* p = page(n);
    return p && (p[headerAt(n)] == kLeafIndex || p[headerAt(n)] == kInteriorIndex);
}

void PageFile::indexEntries(quint32 n, QVector<LooseRow>& out) const {
    qsizetype kept = 0;
    const uchar* p = page(n);
    const int h = headerAt(n);
    const bool leaf = p && p[h] == kLeafIndex;
    const int cells = p && (leaf || p[h] == kInteriorIndex) ? be16(p + h + 3) : 0;
    // An interior page's header has four more bytes, for its rightmost child.
    const int pointers = h + (leaf ? 8 : 12);
    if (pointers + 2 * cells <= usable_) {
        if (out.size() < cells) out.resize(cells);
        for (int i = 0; i < cells; ++i) {
            const int at = be16(p + pointers + 2 * i);
            LooseRow& entry = out[kept];
            if (at >= pointers + 2 * cells && at < usable_ &&
                readCell(n, at, entry, leaf ? CellKind::IndexLeaf : CellKind::IndexInterior) &&
                decodeRecord(entry))
                ++kept;
        }
    }
    out.resize(kept);
}

bool PageFile::readCell(quint32 n, int at, LooseRow& row, CellKind kind) const {
    const uchar* p = page(n);
    const uchar* end = p + usable_;
    const uchar* c = p + at;
    if (kind == CellKind::IndexInterior) {
        if (c + 4 > end) return false;
        c += 4;  // the left child
    }
    quint64 total = 0, rowid = 0;
    const int a = varint(c, end, total);
    if (!a) return false;
    c += a;
    // Only table leaf cells carry a rowid here; for index entries row.rowid keeps whatever the
    // reused slot held.
    if (kind == CellKind::TableLeaf) {
        const int b = varint(c, end, rowid);
        if (!b) return false;
        c += b;
        row.rowid = qint64(rowid);
    }
    // No record is larger than the file that holds it.
    if (total > quint64(size_) || total > quint64(1) << 30) return false;
    const qint64 payload = qint64(total);
    const qint64 maxLocal =
        kind == CellKind::TableLeaf ? usable_ - 35 : (qint64(usable_ - 12) * 64 / 255) - 23;
    if (payload <= maxLocal) {
        if (c + payload > end) return false;
        row.payload = QByteArray::fromRawData(reinterpret_cast<const char*>(c), int(payload));
        return true;
    }
    // Spilled to overflow pages: the part kept on the page, then the chain.
    const qint64 minLocal = (qint64(usable_ - 12) * 32 / 255) - 23;
    // Sized so that the last overflow page is full when possible. With 4096 usable bytes and a
    // payload of 5000, minLocal is 489 and k is 489 + 4511 % 4092 = 908; the other 4092 bytes fill
    // one page. If k is over maxLocal, only minLocal bytes stay.
    const qint64 k = minLocal + (payload - minLocal) % (usable_ - 4);
    const qint64 local = k <= maxLocal ? k : minLocal;
    if (c + local + 4 > end) return false;
    QByteArray whole;
    whole.reserve(int(payload));
    whole.append(reinterpret_cast<const char*>(c), int(local));
    quint32 next = be32(c + local);
    QSet<quint32> chain;
    while (whole.size() < payload) {
        const uchar* o = page(next);
        // A chain that ends early gives page 0, and one that loops repeats a page; both make the
        // cell fail.
        if (!o || next < 2 || chain.contains(next)) return false;
        chain.insert(next);
        const int take = int(qMin<qint64>(usable_ - 4, payload - whole.size()));
        whole.append(reinterpret_cast<const char*>(o + 4), take);
        next = be32(o);
    }
    row.payload = whole;
    return true;
}

bool PageFile::decodeRecord(LooseRow& row) const {
    const uchar* start = reinterpret_cast<const uchar*>(row.payload.constData());
    const uchar* end = start + row.payload.size();
    quint64 headerSize = 0;
    const int used = varint(start, end, headerSize);
    // The header size counts its own varint, so it cannot be less than the bytes just read.
    if (!used || headerSize < quint64(used) || headerSize > quint64(row.payload.size())) return false;
    const uchar* type = start + used;
    const uchar* typesEnd = start + headerSize;
    qint64 body = qint64(headerSize);
    // A type takes a byte at least: room for them all, filled in place.
    row.values.resize(qsizetype(headerSize - quint64(used)));
    StoredValue* out = row.values.data();
    qsizetype count = 0;
    while (type < typesEnd) {
        quint64 serial = 0;
        const int t = varint(type, typesEnd, serial);
        if (!t) return false;
        type += t;
        StoredValue& v = out[count++];
        // Slots are reused between rows, so what an earlier value left is cleared first.
        v = StoredValue();
        qint64 size = 0;
        switch (serial) {
            case 0:
                v.kind = StoredKind::Null;
                break;
            case 1:
            case 2:
            case 3:
            case 4:
                size = qint64(serial);
                v.kind = StoredKind::Integer;
                break;
            case 5:
                size = 6;
                v.kind = StoredKind::Integer;
                break;
            case 6:
                size = 8;
                v.kind = StoredKind::Integer;
                break;
            case 7:
                size = 8;
                v.kind = StoredKind::Real;
                break;
            case 8:
            case 9:
                // The constants 0 and 1, held in the type itself with no bytes in the body.
                v.kind = StoredKind::Integer;
                v.integer = qint64(serial - 8);
                break;
            case 10:
            case 11:
                return false;  // reserved: not a record
            default:
                // Bounds the type before the size is used: from 12 up, even is a blob and odd a
                // text, so 16 is a blob of 2 bytes and 17 a text of 2.
                if (serial > quint64(row.payload.size()) * 2 + 13) return false;
                size = qint64((serial - 12) / 2);
                v.kind = serial % 2 ? StoredKind::Text : StoredKind::Blob;
                break;
        }
        if (body + size > row.payload.size()) return false;
        const uchar* at = start + body;
        if (v.kind == StoredKind::Integer && size > 0) {
            v.integer = signedBe(at, int(size));
        } else if (v.kind == StoredKind::Real) {
            const quint64 bits = quint64(signedBe(at, 8));
            std::memcpy(&v.real, &bits, sizeof bits);
        } else if (v.kind == StoredKind::Text || v.kind == StoredKind::Blob) {
            // An offset and not a pointer; utf8() adds it to the row's payload, so the two must be
            // kept together.
            v.offset = int(body);
            v.size = int(size);
        }
        body += size;
    }
    row.values.resize(count);
    // A record fills its payload exactly; anything else is not one.
    return body == row.payload.size() && !row.values.isEmpty();
}

QByteArray PageFile::utf8(const LooseRow& row, const StoredValue& v) const {
    const char* at = row.payload.constData() + v.offset;
    if (encoding_ == 1) return QByteArray(at, v.size);
    QString s(v.size / 2, Qt::Uninitialized);
    for (int i = 0; i < v.size / 2; ++i) {
        // Units are put together byte by byte, so neither the machine's byte order nor the
        // alignment of the payload matters.
        const uchar lo = uchar(at[2 * i + (encoding_ == 2 ? 0 : 1)]);
        const uchar hi = uchar(at[2 * i + (encoding_ == 2 ? 1 : 0)]);
        s[i] = QChar(char16_t(hi << 8 | lo));
    }
    return s.toUtf8();
}

}  // namespace bv::db
