#include "platform/report/WindowPrint.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>
#include <memory>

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

bool printImageLandscapeA4(const QImage& image) {
    const QPageLayout hoja(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    std::unique_ptr<QPagedPaintDevice> device;
    if (!printFile().isEmpty()) {
        auto pdf = std::make_unique<QPdfWriter>(printFile());
        pdf->setResolution(150);
        pdf->setPageLayout(hoja);
        device = std::move(pdf);
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setFullPage(true);
        printer->setPageLayout(hoja);
        device = std::move(printer);
    }
    QPainter painter;
    if (!painter.begin(device.get())) return false;
    painter.drawImage(QRect(QPoint(0, 0), QSize(painter.device()->width(), painter.device()->height())), image);
    return painter.end();
}

void setWindowPrintFile(const QString& path) {
    printFile() = path;
}

namespace {
int& failingPage() {
    static int n = 0;
    return n;
}
}  // namespace

struct WindowPrintRun::Impl {
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    int pages = 0;
    QPagedPaintDevice* device() { return pdf ? static_cast<QPagedPaintDevice*>(pdf.get()) : printer.get(); }
};

WindowPrintRun::WindowPrintRun() : d(new Impl) {}

WindowPrintRun::~WindowPrintRun() {
    end();
    delete d;
}

bool WindowPrintRun::begin(QWidget* window, PageSize size) {
    if (!window || d->painter.isActive()) return false;
    const bool own = size == PageSize::Window;
    if (!printFile().isEmpty()) {
        d->pdf = std::make_unique<QPdfWriter>(printFile());
        d->pdf->setResolution(window->logicalDpiX());
        // A file has no unprintable border: its printable page is the sheet.
        if (own)
            d->pdf->setPageLayout(pageOf(window));
        else
            d->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    } else {
        d->printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        d->printer->setFullPage(own);
        if (own) d->printer->setPageLayout(pageOf(window));
    }
    d->pages = 0;
    return d->painter.begin(d->device());
}

bool WindowPrintRun::page(QWidget* window) {
    if (!window || !d->painter.isActive()) return false;
    if (failingPage() > 0 && d->pages + 1 == failingPage()) return false;
    if (d->pages > 0 && !d->device()->newPage()) return false;
    window->render(&d->painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    ++d->pages;
    return true;
}

bool WindowPrintRun::end() {
    if (!d->painter.isActive()) return false;
    return d->painter.end();
}

int WindowPrintRun::pages() const {
    return d->pages;
}

void testing::failPrintRunPage(int n) {
    failingPage() = n;
}

}  // namespace bv::report
