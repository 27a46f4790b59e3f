#pragma once

// Printing a window's image: the window, at its size, painted as one page
// onto the default printer. Tests (and a machine without a printer) send it
// to a PDF file instead.

#include <QString>

class QWidget;

namespace bv::report {

// Paints `window` (hidden or shown) as one page of its own size. Returns
// false when the printer or the file cannot be opened.
bool printWindow(QWidget* window);
bool writeWindowPdf(QWidget* window, const QString& path);

// While set, printWindow writes to this PDF file instead of the printer
// (each print replaces the file); empty restores the printer.
void setWindowPrintFile(const QString& path);

}  // namespace bv::report
