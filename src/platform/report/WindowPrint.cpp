/*
 * Prints widgets or a picture, sending them to a preset PDF path when there is one and otherwise
 * to a printer or PDF file chosen by the operator. printWindow and printImageLandscapeA4 each do a
 * whole job in one call, while WindowPrintRun keeps a painter open over several pages: begin, page
 * for each window, then end. The preset path, the cancelled flag and the test page number are
 * function-local statics, shared by every print in the process.
 */
#include "platform/report/WindowPrint.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <memory>

#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/MessageBox.h"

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
    // A window of 960 x 720 pixels at 96 dpi gives 720 x 540 points, which at 96 dpi is 960 x 720
    // dots again. The target therefore has to use the same resolution.
    const QSizeF points(window->width() * 72.0 / dpi, window->height() * 72.0 / dpi);
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Set only in choosePrinter, and cleared at the start of each print that may call it, so a false
// result with this flag still false means a failure and not a refusal.
bool& cancelled() {
    static bool c = false;
    return c;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& path, QPrinter::PrinterMode mode) {
    auto printer = std::make_unique<QPrinter>(mode);
    // The format is set explicitly so that a path without the ".pdf" suffix still produces a PDF.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// Without a printer: the PDF file, named by the operator.
QString askPdfFile(QWidget* window) {
    if (ui::msgBox(QStringLiteral("No hay ninguna impresora instalada en este equipo.\n\n"
                                  "Puede guardar las mismas páginas en un fichero PDF: elija a continuación "
                                  "su nombre y carpeta."),
                   ui::Buttons::OkCancel, ui::Icon::Information, QStringLiteral("IMPRIMIR"), window) !=
        ui::Answer::Ok)
        return {};
    QString path = ui::saveFileName(QStringLiteral("Guardar como PDF"), QDir::homePath(),
                                    QStringLiteral("Documentos PDF (*.pdf)"), window);
    // "hoja" becomes "hoja.pdf" and "hoja.v2" becomes "hoja.v2.pdf", while "HOJA.PDF" is kept. An
    // empty path means the picker was cancelled and must stay empty, since the caller tests for
    // that.
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    return path;
}

bool paint(QWidget* window, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // render does not scale: one widget pixel becomes one painter unit, so the size on paper
    // depends on the resolution the caller gave the device.
    window->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    painter.end();
    return true;
}

}  // namespace

std::unique_ptr<QPrinter> choosePrinter(QWidget* window, QPrinter::PrinterMode mode) {
    cancelled() = false;
    // A hidden page being printed owns no box: the window in use does.
    if (!window || !window->window()->isVisible()) window = QApplication::activeWindow();
    // Comes before any box or dialog, so a preset file prints without asking the operator.
    if (!printFile().isEmpty()) return pdfPrinter(printFile(), mode);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const QString path = askPdfFile(window);
        if (path.isEmpty()) {
            cancelled() = true;
            return nullptr;
        }
        return pdfPrinter(path, mode);
    }
    // The dialog writes the operator's choices into this printer, so it is created first and
    // outlives the dialog.
    auto printer = std::make_unique<QPrinter>(mode);
    QPrintDialog dialog(printer.get(), window ? window->window() : nullptr);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    ui::ActivacionAlMostrar(&dialog);
    if (dialog.exec() != QDialog::Accepted) {
        cancelled() = true;
        return nullptr;
    }
    return printer;
}

bool printCancelled() {
    return cancelled();
}

bool writeWindowPdf(QWidget* window, const QString& path) {
    if (!window) return false;
    QPdfWriter pdf(path);
    // The same dpi that pageOf divides by; with another value the window would no longer fill the
    // page exactly.
    pdf.setResolution(window->logicalDpiX());
    pdf.setPageLayout(pageOf(window));
    return paint(window, pdf);
}

bool printWindow(QWidget* window) {
    if (!window) return false;
    // Cleared here as well, because the preset file path below does not go through choosePrinter
    // and would leave an older cancellation standing.
    cancelled() = false;
    if (!printFile().isEmpty()) return writeWindowPdf(window, printFile());
    // Screen resolution keeps the window near its real size. At 1200 dots per inch, a window 960
    // pixels wide would print only 0.8 inches wide.
    const auto printer = choosePrinter(window, QPrinter::ScreenResolution);
    if (!printer) return false;
    printer->setFullPage(true);
    printer->setPageLayout(pageOf(window));
    return paint(window, *printer);
}

bool printImageLandscapeA4(const QImage& image, QWidget* window, const ImageTexts& texts) {
    cancelled() = false;
    const QPageLayout hoja(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    // Declared before the painter, so that on every return the painter is destroyed while its
    // device still exists.
    std::unique_ptr<QPagedPaintDevice> device;
    if (!printFile().isEmpty()) {
        auto pdf = std::make_unique<QPdfWriter>(printFile());
        // At 150 dpi the landscape A4 sheet is about 1754 x 1240 dots.
        pdf->setResolution(150);
        pdf->setPageLayout(hoja);
        device = std::move(pdf);
    } else {
        auto printer = choosePrinter(window, QPrinter::HighResolution);
        if (!printer) return false;
        printer->setFullPage(true);
        printer->setPageLayout(hoja);
        device = std::move(printer);
    }
    QPainter painter;
    if (!painter.begin(device.get())) return false;
    // The whole sheet in device dots. The image is stretched to it on each axis separately, so one
    // with other proportions is distorted.
    const QRect pagina(QPoint(0, 0), QSize(painter.device()->width(), painter.device()->height()));
    painter.drawImage(pagina, image);
    // A null image has zero width and height, and the scale below would divide by them.
    if (!texts.empty() && !image.isNull()) {
        // The texts again as text, over their own pixels, so that the file can
        // be searched and read back.
        painter.save();
        // From here on coordinates are image pixels. With an image of 877 x 620 on a page of 1754
        // x 1240 both factors are 2, and a baseline at (100, 50) lands on dot (200, 100).
        painter.scale(double(pagina.width()) / image.width(), double(pagina.height()) / image.height());
        for (const ImageText& t : texts) {
            // In the image's pixels, as it was drawn there.
            QFont letra = t.font;
            // A size in points would be converted with the device's resolution and then scaled
            // again. Pixels are scaled only once: 8 points at 96 dpi are about 11 image pixels.
            // The minimum is 1 because Qt rejects a pixel size of zero or less.
            letra.setPixelSize(qMax(1, QFontInfo(t.font).pixelSize()));
            painter.setFont(letra);
            painter.setPen(t.color);
            painter.drawText(t.baseline, t.text);
        }
        painter.restore();
    }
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

// The painter is the last data member and so is destroyed first, before the device it paints on.
struct WindowPrintRun::Impl {
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    int pages = 0;
    QPagedPaintDevice* device() { return pdf ? static_cast<QPagedPaintDevice*>(pdf.get()) : printer.get(); }
};

WindowPrintRun::WindowPrintRun() : d(new Impl) {}

WindowPrintRun::~WindowPrintRun() {
    // Harmless after an explicit end(), which leaves the painter inactive.
    end();
    delete d;
}

// Refuses to start while a run is active, since replacing the device would destroy it under its
// painter. With PageSize::Window the sheet is taken once from this window; page() does not change
// it for windows of another size.
bool WindowPrintRun::begin(QWidget* window, PageSize size) {
    cancelled() = false;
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
        d->printer = choosePrinter(window, QPrinter::ScreenResolution);
        if (!d->printer) return false;
        // With PageSize::Printer this is false, so the origin is the corner of the printable area
        // and not of the paper.
        d->printer->setFullPage(own);
        if (own) d->printer->setPageLayout(pageOf(window));
    }
    d->pages = 0;
    return d->painter.begin(d->device());
}

bool WindowPrintRun::page(QWidget* window) {
    if (!window || !d->painter.isActive()) return false;
    // pages + 1 is the number of the page about to start. With 2 set, the first page prints and
    // the second fails before newPage, and the count stays at 1, so trying again fails too.
    if (failingPage() > 0 && d->pages + 1 == failingPage()) return false;
    // Starting the painter already opened the first page, so three windows need only two calls of
    // newPage; one more would leave a blank sheet.
    if (d->pages > 0 && !d->device()->newPage()) return false;
    window->render(&d->painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    // Counted only once the window is painted, so a page that could not be started is not
    // included.
    ++d->pages;
    return true;
}

bool WindowPrintRun::end() {
    if (!d->painter.isActive()) return false;
    return d->painter.end();
}

// Keeps its value after end(), until the next begin() that gets a device resets it.
int WindowPrintRun::pages() const {
    return d->pages;
}

// Stays in force for later runs until it is changed; any value below 1 switches it off.
void testing::failPrintRunPage(int n) {
    failingPage() = n;
}

}  // namespace bv::report
