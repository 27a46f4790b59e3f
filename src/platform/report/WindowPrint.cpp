#include "platform/report/WindowPrint.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

namespace bv::report {

namespace {

QString& printFile() {
    static QString path;
    return path;
}

// The page as big as the window, at the window's own resolution, so that one
// pixel of the window is one dot of the page and fonts keep their size.
QPageLayout pageOf(const QWidget* window) {
    const double dpi = window->logicalDpiX();
    const QSizeF points(window->width() * 72.0 / dpi, window->height() * 72.0 / dpi);
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

bool paint(QWidget* window, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    window->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    painter.end();
    return true;
}

}  // namespace

bool writeWindowPdf(QWidget* window, const QString& path) {
    if (!window) return false;
    QPdfWriter pdf(path);
    pdf.setResolution(window->logicalDpiX());
    pdf.setPageLayout(pageOf(window));
    return paint(window, pdf);
}

bool printWindow(QWidget* window) {
    if (!window) return false;
    if (!printFile().isEmpty()) return writeWindowPdf(window, printFile());
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageOf(window));
    return paint(window, printer);
}

void setWindowPrintFile(const QString& path) {
    printFile() = path;
}

}  // namespace bv::report
