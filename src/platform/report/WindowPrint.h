#pragma once

// Printing a window's image: the window, at its size, painted as one page
// onto the default printer. Tests (and a machine without a printer) send it
// to a PDF file instead.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPrinter>
#include <QString>
#include <memory>
#include <vector>

class QImage;

class QWidget;

namespace bv::report {

// Where a print goes, chosen with the operator. On a machine without any
// printer the operator is told so at once and offered a PDF file (the file
// picker); with one, Qt's print dialog, whose "Imprimir a archivo (PDF)"
// saves the same pages. Null when the operator cancels (printCancelled() is
// then true). While a print file is set (tests), a PDF printer on it.
std::unique_ptr<QPrinter> choosePrinter(QWidget* window, QPrinter::PrinterMode mode);
// Whether the last choice of a printer was cancelled by the operator: a
// print that did not happen for that reason is no failure to report.
bool printCancelled();

// Paints `window` (hidden or shown) as one page of its own size. Returns
// false when the printer or the file cannot be opened.
bool printWindow(QWidget* window);
bool writeWindowPdf(QWidget* window, const QString& path);

// A text painted on an image, at its baseline in the image's pixels.
struct ImageText {
    QPointF baseline;
    QString text;
    QFont font;
    QColor color;
};
using ImageTexts = std::vector<ImageText>;

// Prints `image` stretched over the whole of one landscape A4 page (the print
// file below in tests), with `texts` written again as text over their pixels.
// False when the printer or the file cannot be opened, or the operator
// cancelled.
bool printImageLandscapeA4(const QImage& image, QWidget* window = nullptr, const ImageTexts& texts = {});

// While set, printWindow writes to this PDF file instead of the printer
// (each print replaces the file); empty restores the printer.
void setWindowPrintFile(const QString& path);

// The pages of a print run: each of the window's size, or the printer's own
// page with the window at its actual size at the top left of the printable
// area.
enum class PageSize : int { Window, Printer };

// One printer job of several pages (the print file above in tests), each
// page a window's image.
class WindowPrintRun {
public:
    WindowPrintRun();
    ~WindowPrintRun();  // ends the job when end() was not called
    WindowPrintRun(const WindowPrintRun&) = delete;
    WindowPrintRun& operator=(const WindowPrintRun&) = delete;

    // Opens the job; false when the printer or the file cannot be opened.
    bool begin(QWidget* window, PageSize size = PageSize::Window);
    // Paints `window` on a page of its own; false when the page cannot be
    // started (nothing of it is painted).
    bool page(QWidget* window);
    // Ends the job; false when it cannot be finished.
    bool end();
    int pages() const;

private:
    struct Impl;
    Impl* d;
};

namespace testing {
// The page `n` (from 1) of the next print runs fails to start; 0 switches
// it off.
void failPrintRunPage(int n);
}  // namespace testing

}  // namespace bv::report
