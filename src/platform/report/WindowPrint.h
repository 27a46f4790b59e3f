#pragma once

// Printing a window's image: the window, at its size, painted as one page
// onto the default printer. Tests (and a machine without a printer) send it
// to a PDF file instead.

#include <QString>

class QImage;

class QWidget;

namespace bv::report {

// Paints `window` (hidden or shown) as one page of its own size. Returns
// false when the printer or the file cannot be opened.
bool printWindow(QWidget* window);
bool writeWindowPdf(QWidget* window, const QString& path);

// Prints `image` stretched over the whole of one landscape A4 page (the print
// file below in tests). False when the printer or the file cannot be opened.
bool printImageLandscapeA4(const QImage& image);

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
