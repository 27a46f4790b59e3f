#pragma once

// Printed reports from our own templates. A template is a short text
// (key = value lines, see data/informes) that names a table, the order of
// its rows, the field that starts a new page, a page header and footer with
// {Field} places, and the columns. The templates live in the report-template
// database (table `Report`: `Report` the name without ".rpt", `Fichero` the
// text); before a run the one wanted is written out of it into the folder
// and read from there. Nothing but that database is a source of templates.
//
// A report renders the rows onto any paged device: the print preview, a
// printer or a PDF file.

#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <stdexcept>

class QPagedPaintDevice;
class QPrinter;
class QWidget;
class QPainter;

namespace bv::db {
class Database;
}

namespace bv::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Writes template `fileName` ("Lridedir.rpt") out of the store `store` into
// `folder`, byte for byte, after deleting every other "*.rpt" file there
// (a file that cannot be deleted is left). An empty name does nothing.
// A store that cannot be opened, or without the template, throws
// ReportError and changes nothing in the folder.
void extractTemplate(const QString& store, const QString& fileName, const QString& folder);

struct Column {
    QString field;
    QString heading;  // may hold {Field} places, filled from a page's first row
    double widthMm = 20;
    bool date = false;  // shown as dd-mm-yyyy
};

// A sheet of self-adhesive labels on A4 portrait without side margins:
// `rows` x `columns` cells of `widthMm` x `heightMm` below `topMm`. Each
// table row fills one cell, across then down, with one text line per field
// of `lines`; a row whose fields are all empty leaves its cell unprinted.
struct LabelGrid {
    int rows = 0;
    int columns = 0;
    double widthMm = 0;
    double heightMm = 0;
    double topMm = 0;
    QStringList lines;
};

struct Template {
    QString title;
    QString table;
    QStringList order;
    QString pageField;  // a change of its value starts a page; empty: pages as they fill
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double fontPt = 8;
    // {Field} places are filled from the page's first row; a place that row
    // leaves empty takes the first value of the field that the table holds.
    QString header, footer;
    QVector<Column> columns;
    // After the last row: a totals line with the sums of these fields under
    // their columns, and a score line `scoreTitle` with the product of two
    // fields' totals, or with `scorePerRow` the sum of their products per row.
    QStringList totals;
    QString scoreTitle, scoreA, scoreB;
    bool scorePerRow = false;
    LabelGrid labels;  // rows > 0: a label sheet instead of columns
    // A form instead of columns: one line "heading  value" per item from the
    // table's first row ("item = Heading | Field"), then the free lines
    // ("text = ..."), each after a blank line.
    struct Item {
        QString heading, field;
    };
    QVector<Item> items;
    QStringList texts;
};

// Throws ReportError naming the line that is wrong.
Template parseTemplate(const QByteArray& text);
Template loadTemplate(const QString& file);

class Report {
public:
    Report(Template layout, std::shared_ptr<db::Database> data);

    const Template& layout() const { return layout_; }
    // The score line prints `score` instead of the product of its fields:
    // the figure the caller has already worked out (a contest's score).
    void setScore(qint64 score) { score_ = score; }
    // Lays the rows onto the device's pages; the number of pages.
    int render(QPagedPaintDevice& device);
    void writePdf(const QString& path);
    void print(QPrinter& printer);
    // The preview window, titled `windowTitle`, at `geometry` (empty: its
    // own size); it stays open, non-modal, and deletes itself when closed.
    QWidget* preview(const QString& windowTitle, const QRect& geometry, QWidget* parent = nullptr);

private:
    int renderLabels(QPagedPaintDevice& device);
    int renderForm(QPagedPaintDevice& device);
    Template layout_;
    std::shared_ptr<db::Database> data_;
    std::optional<qint64> score_;
};

// The usual destination of a listing: its preview, raised and active.
void showPreview(Report& report, const QString& windowTitle, const QRect& geometry);

}  // namespace bv::report
