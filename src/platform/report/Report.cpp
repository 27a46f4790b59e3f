/*
 * Takes a text template out of a database, parses it and draws the report it describes on a PDF, a
 * printer or a preview. The parser settles which of three kinds a template is: a sheet of labels,
 * a form of one record or a listing in columns. Drawing chooses by the same order of tests, so
 * both places must change together. Table and field names go into the SQL text itself, and the
 * parser admits plain identifiers alone for them. Failures of the template are thrown as
 * ReportError with a message for the user.
 */
#include "platform/report/Report.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"

namespace bv::report {

namespace {

constexpr char kTable[] = "Report";

// Null gives an empty text. A date that can't be read is shown as it was stored rather than lost.
// Doubles are cut to 10 significant digits, which hides binary rounding: 0.1 + 0.2 prints as 0.3.
QString cellText(const QVariant& v, bool date) {
    if (v.isNull()) return {};
    if (date) {
        const QDateTime t = v.toDateTime();
        return t.isValid() ? t.date().toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
    }
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 10);
    return v.toString();
}

// "{Field}" places filled from a row.
QString fill(const QString& pattern, const std::function<QVariant(const QString&)>& value) {
    // Braces around anything but letters, digits and underscores don't match and are printed as
    // they are. The text put in isn't searched again, so a value that holds braces stays literal.
    // "No. {Num}" with 7 in Num gives "No. 7".
    static const QRegularExpression place(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString out;
    qsizetype last = 0;
    for (auto it = place.globalMatch(pattern); it.hasNext();) {
        const auto m = it.next();
        out += pattern.mid(last, m.capturedStart() - last);
        out += cellText(value(m.captured(1)), false);
        last = m.capturedEnd();
    }
    return out + pattern.mid(last);
}

// The body, its bold and the title's font of a report.
struct Fonts {
    QFont plain{QStringLiteral("DejaVu Sans")}, bold, big;
    explicit Fonts(double pt) {
        plain.setPointSizeF(pt);
        bold = plain;
        bold.setBold(true);
        big = bold;
        big.setPointSizeF(pt * 1.6);
    }
};

// Names can't be bound as SQL parameters, so this test decides what may be joined into a
// statement. It has no room for a blank, so an order such as "Fecha DESC" is refused as well.
bool validName(const QString& name) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return ok.match(name).hasMatch();
}

}  // namespace

// Leaves the folder with the requested template as its one .rpt file. An empty name does nothing,
// and the older files stay.
void extractTemplate(const QString& store, const QString& fileName, const QString& folder) {
    if (fileName.isEmpty()) return;
    // Drops the four characters of the extension, as the table stores names without it: "Log.rpt"
    // is looked up as "Log".
    const QString name = fileName.left(fileName.size() - 4);
    QByteArray bytes;
    try {
        auto base = db::Database::open(store, db::Database::Mode::ReadOnly);
        const QVariant text = base->scalar(
            QStringLiteral("SELECT Fichero FROM %1 WHERE Report = ?").arg(QLatin1String(kTable)), {name});
        if (text.isNull())
            throw ReportError(QStringLiteral("La plantilla de informe %1 no existe").arg(fileName));
        bytes = text.toString().toUtf8();
    } catch (const db::DbError& e) {
        throw ReportError(QStringLiteral("No se puede leer la plantilla %1: %2").arg(fileName, e.message()));
    }
    // Old templates go only after the new text has been read, so a missing template or a database
    // error leaves the folder as it was.
    for (const QString& old : files::list(folder, QStringLiteral("*.rpt")))
        files::removeFile(files::resolveIn(folder, old));
    QFile out(files::resolveIn(folder, fileName));
    // A short write counts as a failure too, so a full disk doesn't pass for a good template.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("No se puede escribir la plantilla %1").arg(out.fileName()));
}

// Reads "key = value" lines; blank lines and those starting with "#" are passed over. The keys
// order, column, total, item, text and line add to a list each time they appear, while for the
// others the last one wins. An unknown key is an error. What the keys must hold together is tested
// after the last line, so they can come in any order.
Template parseTemplate(const QByteArray& text) {
    Template t;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Splits at the first "=", so the value may contain more of them.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Builds the error and leaves the throw to the caller. Lines are counted from 1 for the
        // user.
        auto bad = [&](const QString& why) {
            return ReportError(QStringLiteral("Plantilla de informe, línea %1: %2").arg(n + 1).arg(why));
        };
        if (eq < 0) throw bad(QStringLiteral("falta «=»"));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("title")) {
            t.title = value;
        } else if (key == QLatin1String("table")) {
            if (!validName(value)) throw bad(QStringLiteral("tabla no válida"));
            t.table = value;
        } else if (key == QLatin1String("order")) {
            // An empty value splits into one empty name, so "order =" with nothing after it is an
            // error, not an empty order.
            for (const QString& f : value.split(QLatin1Char(','))) {
                if (!validName(f.trimmed())) throw bad(QStringLiteral("campo no válido"));
                t.order << f.trimmed();
            }
        } else if (key == QLatin1String("page")) {
            if (!validName(value)) throw bad(QStringLiteral("campo no válido"));
            t.pageField = value;
        } else if (key == QLatin1String("orientation")) {
            if (value == QLatin1String("landscape"))
                t.orientation = QPageLayout::Landscape;
            else if (value == QLatin1String("portrait"))
                t.orientation = QPageLayout::Portrait;
            else
                throw bad(QStringLiteral("orientación no válida"));
        } else if (key == QLatin1String("font")) {
            bool ok = false;
            t.fontPt = value.toDouble(&ok);
            if (!ok || t.fontPt < 4 || t.fontPt > 48) throw bad(QStringLiteral("tamaño de letra no válido"));
        } else if (key == QLatin1String("header")) {
            t.header = value;
        } else if (key == QLatin1String("footer")) {
            t.footer = value;
        } else if (key == QLatin1String("column")) {
            // "Fecha | Date | 22 | date" is a column 22 mm wide whose values print as dates. The
            // fourth part may be left out, but no other word is taken there.
            const QStringList parts = value.split(QLatin1Char('|'));
            if (parts.size() < 3 || parts.size() > 4) throw bad(QStringLiteral("columna mal formada"));
            Column c;
            c.field = parts[0].trimmed();
            c.heading = parts[1].trimmed();
            bool ok = false;
            c.widthMm = parts[2].trimmed().toDouble(&ok);
            if (!validName(c.field) || !ok || c.widthMm <= 0)
                throw bad(QStringLiteral("columna mal formada"));
            if (parts.size() == 4) {
                if (parts[3].trimmed() != QLatin1String("date"))
                    throw bad(QStringLiteral("formato no válido"));
                c.date = true;
            }
            t.columns.append(c);
        } else if (key == QLatin1String("total")) {
            for (const QString& f : value.split(QLatin1Char(','))) {
                if (!validName(f.trimmed())) throw bad(QStringLiteral("campo no válido"));
                t.totals << f.trimmed();
            }
        } else if (key == QLatin1String("score") || key == QLatin1String("rowscore")) {
            // "score = Title | FieldA x FieldB"
            const QStringList parts = value.split(QLatin1Char('|'));
            // value(1) gives an empty text when there is no "|", and the sizes are tested before
            // fields[1] is read, so a malformed line ends in the error and not in an index out of
            // range.
            const QStringList fields = parts.value(1).split(QLatin1Char('x'));
            if (parts.size() != 2 || fields.size() != 2 || !validName(fields[0].trimmed()) ||
                !validName(fields[1].trimmed()))
                throw bad(QStringLiteral("puntuación mal formada"));
            t.scoreTitle = parts[0].trimmed();
            t.scoreA = fields[0].trimmed();
            t.scoreB = fields[1].trimmed();
            // The two keys differ just in this flag, which chooses between adding up the product
            // of each row and multiplying the two totals.
            t.scorePerRow = key == QLatin1String("rowscore");
        } else if (key == QLatin1String("labels") || key == QLatin1String("label")) {
            // "labels = rows x columns", "label = width x height" (mm)
            const QStringList parts = value.split(QLatin1Char('x'));
            bool ok1 = false, ok2 = false;
            const double a = parts.value(0).trimmed().toDouble(&ok1);
            const double b = parts.value(1).trimmed().toDouble(&ok2);
            if (parts.size() != 2 || !ok1 || !ok2 || !std::isfinite(a) || !std::isfinite(b) || a <= 0 ||
                b <= 0)
                throw bad(QStringLiteral("tamaño de etiqueta mal formado"));
            if (key == QLatin1String("labels")) {
                // Rows and columns are counts, so they must be whole, and the limits are checked
                // before the conversion to int.
                if (a > 100 || b > 20 || a != std::floor(a) || b != std::floor(b))
                    throw bad(QStringLiteral("filas o columnas no válidas"));
                t.labels.rows = int(a);
                t.labels.columns = int(b);
            } else {
                t.labels.widthMm = a;
                t.labels.heightMm = b;
            }
        } else if (key == QLatin1String("top")) {
            bool ok = false;
            // An error throws away the whole template, so the value can be stored before it is
            // tested.
            t.labels.topMm = value.toDouble(&ok);
            if (!ok || !std::isfinite(t.labels.topMm) || t.labels.topMm < 0)
                throw bad(QStringLiteral("margen no válido"));
        } else if (key == QLatin1String("item")) {
            const QStringList parts = value.split(QLatin1Char('|'));
            if (parts.size() != 2 || !validName(parts[1].trimmed()))
                throw bad(QStringLiteral("dato mal formado"));
            t.items.append({parts[0].trimmed(), parts[1].trimmed()});
        } else if (key == QLatin1String("text")) {
            t.texts << value;
        } else if (key == QLatin1String("line")) {
            if (!validName(value)) throw bad(QStringLiteral("campo no válido"));
            t.labels.lines << value;
        } else {
            throw bad(QStringLiteral("clave desconocida %1").arg(key));
        }
    }
    const LabelGrid& g = t.labels;
    // Any one of these keys makes it a label template, and then all the parts are required.
    // "labels = 8 x 3" with "label = 70 x 37" takes 210 x 296 mm and fits, with up to 1.5 mm left
    // for "top". The limits are those of an upright sheet, which renderLabels sets.
    if (g.rows > 0 || !g.lines.isEmpty() || g.widthMm > 0) {
        // A4 is 210 x 297 mm; a little slack for the decimals of the sizes.
        if (g.rows <= 0 || g.widthMm <= 0 || g.lines.isEmpty() || t.table.isEmpty() ||
            g.columns * g.widthMm > 210.5 || g.topMm + g.rows * g.heightMm > 297.5)
            throw ReportError(QStringLiteral("Plantilla de etiquetas incompleta o mayor que la hoja A4"));
        return t;
    }
    // One "item" makes the template a form, and a form can't have columns.
    if (!t.items.isEmpty()) {
        if (t.table.isEmpty() || !t.columns.isEmpty())
            throw ReportError(QStringLiteral("Plantilla de impreso sin tabla o con columnas"));
        return t;
    }
    if (t.table.isEmpty() || t.columns.isEmpty())
        throw ReportError(QStringLiteral("Plantilla de informe sin tabla o sin columnas"));
    return t;
}

Template loadTemplate(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw ReportError(QStringLiteral("No se puede leer %1").arg(file));
    return parseTemplate(f.readAll());
}

Report::Report(Template layout, std::shared_ptr<db::Database> data)
    : layout_(std::move(layout)), data_(std::move(data)) {}

// Fills the sheet from left to right and then down, one row of the table to a label, and returns
// the number of sheets. An empty table still gives one blank sheet.
int Report::renderLabels(QPagedPaintDevice& device) {
    const LabelGrid& g = layout_.labels;
    // The page is set up before the painter starts, since the first page takes its layout at that
    // moment. Without margins, positions count from the edge of the paper.
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY ").arg(layout_.table);
    // Without an order of its own the table is read by rowid, so the labels come out in a fixed
    // order.
    sql += layout_.order.isEmpty() ? QStringLiteral("rowid") : layout_.order.join(QStringLiteral(", "));
    auto rows = data_->openRecordset(sql, db::RecordsetType::Snapshot);
    QVector<int> fields;
    // A field the table doesn't have gets a negative index and prints as an empty line.
    for (const QString& f : g.lines) fields.append(rows->fieldIndex(f));

    QPainter p(&device);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(layout_.fontPt);
    p.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineH = metrics.height();
    const double pad = 3 * dotsPerMm;
    const int perSheet = g.rows * g.columns;
    int pages = 1;
    int cell = 0;
    for (; !rows->eof(); rows->moveNext(), ++cell) {
        // Tested when another row is at hand, so a number of rows that exactly fills a sheet
        // doesn't add a blank one.
        if (cell == perSheet) {
            device.newPage();
            ++pages;
            cell = 0;
        }
        QStringList texts;
        bool blank = true;
        for (int i : fields) {
            texts << (i < 0 ? QString() : cellText(rows->value(i), false));
            blank = blank && texts.last().trimmed().isEmpty();
        }
        // A row with nothing to print still uses up its position, because the loop advances cell
        // as well. Such rows leave a label empty on the sheet.
        if (blank) continue;
        // With 3 columns of 70 x 37 mm and no top margin, cell 7 is column 1 of row 2, so its
        // corner is 70 mm across and 74 mm down.
        const QRectF box((cell % g.columns) * g.widthMm * dotsPerMm,
                         (g.topMm + (cell / g.columns) * g.heightMm) * dotsPerMm, g.widthMm * dotsPerMm,
                         g.heightMm * dotsPerMm);
        double y = box.top() + pad / 2;
        for (const QString& text : texts) {
            // Lines that would cross the lower edge of the label are left out, so they don't run
            // into the next one.
            if (y + lineH > box.bottom()) break;
            p.drawText(QRectF(box.left() + pad, y, box.width() - 2 * pad, lineH),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(text, Qt::ElideRight, box.width() - 2 * pad));
            y += lineH;
        }
    }
    p.end();
    return pages;
}

// Prints one record as headings with their values, then the free texts, with the footer at the
// bottom of the page. It takes the first row by rowid and doesn't use the template's order. The
// result is always one page.
int Report::renderForm(QPagedPaintDevice& device) {
    device.setPageOrientation(layout_.orientation);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    auto rows =
        data_->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(layout_.table),
                             db::RecordsetType::Snapshot);
    // An unknown field or an empty table gives a null value, which prints as nothing, so the form
    // comes out with its blanks.
    auto value = [&](const QString& f) {
        const int i = rows->fieldIndex(f);
        return i < 0 || rows->eof() ? QVariant() : rows->value(i);
    };
    QPainter p(&device);
    const double width = device.width();
    const Fonts fonts(layout_.fontPt);
    const QFont &font = fonts.plain, &bold = fonts.bold, &big = fonts.big;
    const double lineH = QFontMetricsF(font, &device).height() * 1.5;
    const QFontMetricsF boldMetrics(bold, &device);
    // The values start at one common position, after the widest heading plus four blanks. Widths
    // are measured in bold, the font the headings are drawn with.
    double headingW = 0;
    for (const auto& item : layout_.items)
        headingW = std::max(headingW, boldMetrics.horizontalAdvance(item.heading));
    headingW += boldMetrics.horizontalAdvance(QStringLiteral("    "));

    double y = 0;
    // A long title wraps rather than run off the page.
    p.setFont(big);
    const QRectF titleBox =
        QFontMetricsF(big, &device)
            .boundingRect(QRectF(0, 0, width, device.height()), Qt::TextWordWrap, layout_.title);
    p.drawText(QRectF(0, y, width, titleBox.height()), Qt::AlignLeft | Qt::TextWordWrap, layout_.title);
    y += titleBox.height() + lineH / 2;
    p.setFont(font);
    if (!layout_.header.isEmpty()) {
        p.drawText(QRectF(0, y, width, lineH), Qt::AlignLeft | Qt::AlignVCenter, fill(layout_.header, value));
        y += lineH;
    }
    y += lineH;
    for (const auto& item : layout_.items) {
        p.setFont(bold);
        p.drawText(QRectF(0, y, headingW, lineH), Qt::AlignLeft | Qt::AlignVCenter, item.heading);
        p.setFont(font);
        p.drawText(QRectF(headingW, y, width - headingW, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                   cellText(value(item.field), false));
        y += lineH;
    }
    for (const QString& text : layout_.texts) {
        // Each text gets an empty line before it.
        y += lineH;
        p.drawText(QRectF(0, y, width, lineH), Qt::AlignLeft | Qt::AlignVCenter, fill(text, value));
        y += lineH;
    }
    if (!layout_.footer.isEmpty())
        p.drawText(QRectF(0, device.height() - lineH, width, lineH), Qt::AlignCenter,
                   fill(layout_.footer, value));
    p.end();
    return 1;
}

// Draws on a device that is not yet being painted on and returns the number of pages. For a
// listing it goes through the rows once, opening pages as they are needed and adding up totals on
// the way; these cover the whole report, not a page.
int Report::render(QPagedPaintDevice& device) {
    if (layout_.labels.rows > 0) return renderLabels(device);
    if (!layout_.items.isEmpty()) return renderForm(device);
    device.setPageOrientation(layout_.orientation);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);

    // Names come from our own template and were checked when it was read.
    QString sql = QStringLiteral("SELECT * FROM %1").arg(layout_.table);
    if (!layout_.order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + layout_.order.join(QStringLiteral(", "));
    auto rows = data_->openRecordset(sql, db::RecordsetType::Dynaset);

    QPainter p(&device);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const Fonts fonts(layout_.fontPt);
    const QFont &font = fonts.plain, &bold = fonts.bold, &big = fonts.big;
    // The line height comes from the device's own metrics, so the same layout holds on a printer
    // and on a PDF of another resolution.
    const double lineH = QFontMetricsF(font, &device).height() * 1.15;

    QVector<int> columns;
    // Column positions are looked up once, before the rows. A negative one is a field the table
    // lacks, and its cells stay empty.
    for (const Column& c : layout_.columns) columns.append(rows->fieldIndex(c.field));
    const int pageIndex = layout_.pageField.isEmpty() ? -1 : rows->fieldIndex(layout_.pageField);

    int pages = 0;
    double y = 0;
    QVariant currentPage;
    // Reads the row the recordset stands on, so what it gives changes with moveNext and is null
    // after the last row.
    auto value = [&](const QString& f) {
        const int i = rows->fieldIndex(f);
        return i < 0 || rows->eof() ? QVariant() : rows->value(i);
    };
    // A place of the header, a heading or the footer: the page's first row,
    // else the table's first value of the field (a listing whose lines leave
    // a field to the filler rows of its last page).
    QHash<QString, QVariant> firstValues;
    auto placeValue = [&](const QString& f) {
        QVariant v = value(f);
        // A field with text is used as it is. The name is tested here because places in braces
        // skip the parser's test and may begin with a digit, and the name goes into the query
        // below.
        if (!cellText(v, false).isEmpty() || !validName(f) || rows->fieldIndex(f) < 0) return v;
        const auto known = firstValues.constFind(f);
        if (known != firstValues.constEnd()) return *known;
        QString first =
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''").arg(f, layout_.table);
        if (!layout_.order.isEmpty())
            first += QStringLiteral(" ORDER BY ") + layout_.order.join(QStringLiteral(", "));
        v = data_->scalar(first + QStringLiteral(" LIMIT 1"));
        // A null result is kept too, so each field is searched for at most once per report.
        firstValues.insert(f, v);
        return v;
    };
    auto footer = [&](const QString& text) {
        p.setFont(font);
        p.drawText(QRectF(0, page.height() - lineH, page.width(), lineH), Qt::AlignCenter, text);
    };
    // The footer is filled when its page starts and drawn when it ends. By then the recordset is
    // on the next page's first row, or past the end, and would give the wrong values.
    QString pendingFooter;
    // Closes the page before, if there is one, and draws title, header and column headings. It
    // leaves y at the first free line and the body font set, and the row loop relies on both.
    auto startPage = [&] {
        if (pages > 0) {
            // Must come before newPage, or the old footer would land on the new page.
            footer(pendingFooter);
            device.newPage();
        }
        ++pages;
        pendingFooter = fill(layout_.footer, placeValue);
        y = 0;
        p.setFont(big);
        const double titleH = QFontMetricsF(big, &device).height() * 1.2;
        p.drawText(QRectF(0, y, page.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter, layout_.title);
        y += titleH;
        if (!layout_.header.isEmpty()) {
            p.setFont(font);
            p.drawText(QRectF(0, y, page.width(), lineH), Qt::AlignLeft | Qt::AlignVCenter,
                       fill(layout_.header, placeValue));
            y += lineH;
        }
        p.setFont(bold);
        double x = 0;
        for (const Column& c : layout_.columns) {
            const double w = c.widthMm * dotsPerMm;
            p.drawText(QRectF(x, y, w, lineH), Qt::AlignLeft | Qt::AlignVCenter, fill(c.heading, placeValue));
            x += w;
        }
        y += lineH;
        p.drawLine(QPointF(0, y), QPointF(x, y));
        p.setFont(font);
    };

    QVector<qint64> sums(layout_.totals.size(), 0);
    qint64 sumA = 0, sumB = 0, rowScore = 0;
    // Null and text that isn't a number count as 0.
    auto number = [&](const QString& f) { return value(f).toLongLong(); };

    while (!rows->eof()) {
        for (int i = 0; i < sums.size(); ++i) sums[i] += number(layout_.totals[i]);
        if (!layout_.scoreA.isEmpty()) {
            const qint64 a = number(layout_.scoreA), b = number(layout_.scoreB);
            // Both kinds of score are gathered. Rows of 2 x 3 and 4 x 5 give 6 + 20 = 26 by row,
            // but 6 * 8 = 48 from the totals.
            sumA += a;
            sumB += b;
            rowScore += a * b;
        }
        const QVariant thisPage = pageIndex >= 0 ? rows->value(pageIndex) : QVariant();
        // The first row always opens a page. After that a new value in the page field does, or a
        // row that would reach the last line, which is kept for the footer. With a height of 1000
        // and lines of 20, a row at 960 still fits and one at 980 moves on.
        if (pages == 0 || (pageIndex >= 0 && thisPage != currentPage) || y + lineH > page.height() - lineH)
            startPage();
        // Set after the comparison, for the next row to be held against.
        currentPage = thisPage;
        double x = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const Column& c = layout_.columns[i];
            const double w = c.widthMm * dotsPerMm;
            const QString text = columns[i] < 0 ? QString() : cellText(rows->value(columns[i]), c.date);
            const QString shown =
                QFontMetricsF(font, &device).elidedText(text, Qt::ElideRight, w - dotsPerMm);
            p.drawText(QRectF(x, y, w, lineH), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += w;
        }
        y += lineH;
        rows->moveNext();
    }
    // An empty table still gives a page with the title and headings.
    if (pages == 0) startPage();
    if (!sums.isEmpty() || !layout_.scoreA.isEmpty()) {
        // Room for the totals, an empty line and the score, so the block isn't split between two
        // pages. On a page opened here there is no current row, and the places in its header take
        // the table's first values.
        if (y + 3 * lineH > page.height() - lineH) startPage();
        p.setFont(bold);
        double x = 0;
        for (int i = 0; i < layout_.columns.size(); ++i) {
            const Column& c = layout_.columns[i];
            const double w = c.widthMm * dotsPerMm;
            // sums runs parallel to layout_.totals, so the position of the field there is also
            // that of its sum. The label goes in the first column unless that column has a total
            // of its own.
            const qsizetype t = layout_.totals.indexOf(c.field);
            const QString text = t >= 0   ? QString::number(sums[t])
                                 : i == 0 ? QStringLiteral("TOTALES")
                                          : QString();
            if (!sums.isEmpty()) p.drawText(QRectF(x, y, w, lineH), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += w;
        }
        if (!sums.isEmpty()) {
            // y is still the top of the totals here, so the line separates them from the rows.
            p.drawLine(QPointF(0, y), QPointF(x, y));
            y += lineH;
        }
        if (!layout_.scoreA.isEmpty()) {
            y += lineH;
            // A score set on the report comes before either calculated one.
            const qint64 score = score_ ? *score_ : layout_.scorePerRow ? rowScore : sumA * sumB;
            p.drawText(QRectF(0, y, page.width(), lineH), Qt::AlignLeft | Qt::AlignVCenter,
                       layout_.scoreTitle + QStringLiteral(": ") + QString::number(score));
            y += lineH;
        }
        p.setFont(font);
    }
    // startPage draws the footers of the earlier pages; the last page has no successor to do it.
    footer(pendingFooter);
    p.end();
    return pages;
}

void Report::writePdf(const QString& path) {
    QPdfWriter pdf(path);
    pdf.setTitle(layout_.title);
    // Set before render, which turns millimetres into dots: 300 per inch is about 11.8 per mm.
    pdf.setResolution(300);
    render(pdf);
}

void Report::print(QPrinter& printer) {
    // Label sheets are placed from the paper's edge.
    if (layout_.labels.rows > 0) printer.setFullPage(true);
    render(printer);
}

// Opens the dialog and returns without waiting for it. The dialog deletes itself when closed, so
// the pointer returned is good only until then. An empty geometry leaves Qt's own size.
QWidget* Report::preview(const QString& windowTitle, const QRect& geometry, QWidget* parent) {
    auto* dialog = new QPrintPreviewDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(windowTitle);
    if (!geometry.isEmpty()) dialog->setGeometry(geometry);
    ui::Conecta(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                [layout = layout_, data = data_, score = score_](QPrinter* printer) {
                    Report report(layout, data);
                    report.score_ = score;
                    report.render(*printer);
                });
    dialog->show();
    return dialog;
}

// The report may be destroyed after this returns, as the preview keeps what it needs.
void showPreview(Report& report, const QString& windowTitle, const QRect& geometry) {
    QWidget* window = report.preview(windowTitle, geometry);
    window->raise();
    window->activateWindow();
}

}  // namespace bv::report
