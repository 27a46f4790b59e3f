#pragma once

// Damage done to a database file the way a failing disk or a careless copy
// does it, for the tests of what the suite makes of such a file.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace bv::test {

enum class Damage {
    NoiseAfterFirstPage,  // 48 KB of random bytes right after the first page, its header intact
    CutInHalf,            // the file cut at half its size
    Empty,                // zero bytes
    Png,                  // a picture under the database's name
};

// The four kinds, for tables of cases.
QVector<Damage> allDamages();
const char* damageName(Damage d);

void damage(const QString& path, Damage kind, quint32 seed = 1);
// Random bytes over whole pages (numbered from 1, as the engine numbers them).
void noisePages(const QString& path, const QVector<int>& pages, int pageSize = 4096, quint32 seed = 1);

// Random bytes over the first page after its 100-byte file header: the list
// of tables is gone from its start, the header stays.
void noiseFirstPageBody(const QString& path, int pageSize = 4096, quint32 seed = 1);

// `count` bytes at random places of the cell area of a page (from the start
// of its cell content to its end), each changed to another value: the page
// header and its cell pointers stay.
void changeCells(const QString& path, int page, int count, int pageSize = 4096, quint32 seed = 1);
// The whole page `from` written over the page `to`, as a careless copy does.
void copyPage(const QString& path, int from, int to, int pageSize = 4096);
// The file rewritten with pages of `pageSize` bytes, through the engine.
void setPageSize(const QString& path, int pageSize);

// The leaf pages of a table of a sound file in tree order, each with the
// rowids it holds.
struct LeafPage {
    int page = 0;
    QVector<qint64> rowids;
};
QVector<LeafPage> leafPages(const QString& path, const QString& table);
// Every page of a table's tree (its root, inner, leaf and overflow pages) in
// a sound file, in page order; "sqlite_schema" names the list of tables.
QVector<int> treePages(const QString& path, const QString& table);

QByteArray fileBytes(const QString& path);

}  // namespace bv::test
