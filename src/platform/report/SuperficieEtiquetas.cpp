/*
 * Draws label pages with one QPainter on an in-memory picture, a PDF or a printer. Vista, Pdf and
 * Impresora each fix the target and its resolution before starting the painter, and Escala() turns
 * the callers' twips into that target's dots. Text, images and page breaks go through Ejecuta,
 * which on the paged targets repeats a failing step or cancels the job. Font, colour and position
 * are held in the object and read by Escribe, so a setter affects only later text. After Fin the
 * drawing calls do nothing.
 */
#include "platform/report/SuperficieEtiquetas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/report/WindowPrint.h"

namespace bv::report {

namespace {

// A point is 20 twips, so a sheet 11906 twips wide becomes 595.3 points. ExactMatch keeps that
// size instead of snapping to a nearby standard one.
QPageSize TamanoHoja(double anchoTwips, double altoTwips) {
    return QPageSize(QSizeF(anchoTwips / 20.0, altoTwips / 20.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

// The hook is tested before the call because calling an empty std::function throws; an empty hook
// means no failure.
bool Averiado(SuperficieEtiquetas::Paso paso) {
    const auto& averia = SuperficieEtiquetas::Averia();
    return averia && averia(paso);
}

}  // namespace

// One hook shared by all surfaces, returned by reference so that a caller can assign or clear it.
std::function<bool(SuperficieEtiquetas::Paso)>& SuperficieEtiquetas::Averia() {
    static std::function<bool(Paso)> f;
    return f;
}

std::unique_ptr<SuperficieEtiquetas> SuperficieEtiquetas::Vista(double anchoTwips, double altoTwips,
                                                                 double pixelesPorPulgada) {
    std::unique_ptr<SuperficieEtiquetas> s(new SuperficieEtiquetas);
    s->dpi_ = pixelesPorPulgada;
    // At 96 dpi a twip is 96 / 1440 = 1/15 pixel, so 11906 twips give 794 pixels. The lower bound
    // of 1 avoids a null image, on which no painter can start.
    const int ancho = qMax(1, qRound(anchoTwips * s->Escala()));
    const int alto = qMax(1, qRound(altoTwips * s->Escala()));
    s->imagen_ = QImage(ancho, alto, QImage::Format_RGB32);
    s->imagen_.fill(Qt::white);
    // Dots per metre, 3780 for 96 dpi. It must be set before text is measured or drawn, because Qt
    // converts point sizes to pixels with the image's own resolution.
    const int puntosPorMetro = qRound(pixelesPorPulgada / 0.0254);
    s->imagen_.setDotsPerMeterX(puntosPorMetro);
    s->imagen_.setDotsPerMeterY(puntosPorMetro);
    s->Empieza(&s->imagen_);
    return s;
}

std::unique_ptr<SuperficieEtiquetas> SuperficieEtiquetas::Pdf(const QString& ruta, double anchoTwips,
                                                               double altoTwips) {
    if (Averiado(Paso::Apertura)) return nullptr;
    std::unique_ptr<SuperficieEtiquetas> s(new SuperficieEtiquetas);
    auto pdf = std::make_unique<QPdfWriter>(ruta);
    // With 1440 dots per inch one twip is exactly one dot, so Escala() is 1 here.
    pdf->setResolution(1440);
    pdf->setPageSize(TamanoHoja(anchoTwips, altoTwips));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    s->dpi_ = 1440;
    s->paginado_ = std::move(pdf);
    s->Empieza(s->paginado_.get());
    // The painter does not become active when the file cannot be opened; this is where that shows.
    if (!s->pintor_->isActive()) return nullptr;
    return s;
}

std::unique_ptr<SuperficieEtiquetas> SuperficieEtiquetas::Impresora(double anchoTwips, double altoTwips,
                                                                     QWidget* ventana) {
    if (Averiado(Paso::Apertura)) return nullptr;
    std::unique_ptr<SuperficieEtiquetas> s(new SuperficieEtiquetas);
    auto impresora = choosePrinter(ventana, QPrinter::HighResolution);
    if (!impresora) return nullptr;
    // Set after the dialog, so the label sheet's size replaces the paper size chosen there.
    impresora->setPageSize(TamanoHoja(anchoTwips, altoTwips));
    // Positions count from the paper's corner, as on the preview.
    impresora->setFullPage(true);
    // Read from the chosen printer: at 600 dpi, 1440 twips become 600 dots.
    s->dpi_ = impresora->resolution();
    s->paginado_ = std::move(impresora);
    s->Empieza(s->paginado_.get());
    if (!s->pintor_->isActive()) return nullptr;
    return s;
}

SuperficieEtiquetas::~SuperficieEtiquetas() {
    if (pintor_ && pintor_->isActive()) pintor_->end();
}

// The preview runs the step once, with no hook and no question. On a paged target a failure asks
// AlFallar: true goes round again, while false, or no handler set, cancels the job for good. A
// step that the hook makes fail is not run at all, so a repeat does not draw it twice.
bool SuperficieEtiquetas::Ejecuta(Paso cual, const std::function<bool()>& paso) {
    if (cancelada_ || !pintor_) return false;
    if (!paginado_) return paso();
    for (;;) {
        if (!Averiado(cual) && pintor_->isActive() && paso()) return true;
        if (!AlFallar || !AlFallar()) {
            cancelada_ = true;
            return false;
        }
    }
}

void SuperficieEtiquetas::Empieza(QPaintDevice* destino) {
    pintor_ = std::make_unique<QPainter>(destino);
    fuente_ = QFont(QStringLiteral("Arial"), 8);
}

void SuperficieEtiquetas::TamanoFuente(const QString& puntos) {
    bool ok = false;
    const double p = puntos.toDouble(&ok);
    fuente_.setPointSizeF(ok && p > 0 ? p : 8);
}

bool SuperficieEtiquetas::NombreFuente(const QString& nombre) {
    const bool instalada = !nombre.isEmpty() && QFontDatabase::families().contains(nombre, Qt::CaseInsensitive);
    // Only the family changes; size, bold and italic stay as they were set.
    fuente_.setFamily(instalada ? nombre : QStringLiteral("Arial"));
    return instalada;
}

void SuperficieEtiquetas::Color(const QColor& color) { color_ = color; }
void SuperficieEtiquetas::Cursiva(bool si) { fuente_.setItalic(si); }
void SuperficieEtiquetas::Negrita(bool si) { fuente_.setBold(si); }

void SuperficieEtiquetas::Posicion(double xTwips, double yTwips) {
    x_ = xTwips;
    y_ = yTwips;
}

double SuperficieEtiquetas::AltoTexto(const QString& texto) const {
    Q_UNUSED(texto);
    if (!pintor_) return 0;
    // The height comes from the font alone, so it is the same for every text. Measuring against
    // the painter's device and dividing by Escala() gives twips that match what Escribe draws
    // there.
    return QFontMetricsF(fuente_, pintor_->device()).height() / Escala();
}

double SuperficieEtiquetas::AnchoTexto(const QString& texto) const {
    if (!pintor_) return 0;
    return QFontMetricsF(fuente_, pintor_->device()).horizontalAdvance(texto) / Escala();
}

void SuperficieEtiquetas::Escribe(const QString& texto) {
    if (!pintor_ || texto.isEmpty()) return;
    Ejecuta(Paso::Texto, [&] {
        pintor_->setFont(fuente_);
        pintor_->setPen(color_);
        pintor_->setBackgroundMode(Qt::TransparentMode);
        const QFontMetricsF m(fuente_, pintor_->device());
        // drawText takes the baseline, so the ascent is added to make y_ the top of the line.
        pintor_->drawText(QPointF(x_ * Escala(), y_ * Escala() + m.ascent()), texto);
        // Moves the position to the end of the text, so a second Escribe continues on the same
        // line. An advance of 30 pixels at 96 dpi adds 450 twips. A cancelled step leaves x_
        // alone.
        x_ += m.horizontalAdvance(texto) / Escala();
        return true;
    });
}

void SuperficieEtiquetas::Imagen(const QImage& imagen, double xTwips, double yTwips, double anchoTwips,
                                 double altoTwips) {
    if (!pintor_ || imagen.isNull()) return;
    Ejecuta(Paso::Dibujo, [&] {
        // The image is stretched to fill the rectangle; its proportions are not kept.
        pintor_->drawImage(
            QRectF(xTwips * Escala(), yTwips * Escala(), anchoTwips * Escala(), altoTwips * Escala()), imagen);
        return true;
    });
}

void SuperficieEtiquetas::NuevaPagina() {
    if (paginado_ && pintor_) Ejecuta(Paso::NuevaPagina, [&] { return paginado_->newPage(); });
}

void SuperficieEtiquetas::Fin() {
    if (!pintor_) return;
    // A cancelled job still ends, with what it had printed.
    if (cancelada_ || !paginado_) {
        // Ended directly, since Ejecuta refuses every step once the job is cancelled.
        if (pintor_->isActive()) pintor_->end();
    } else if (!Ejecuta(Paso::Fin, [&] { return pintor_->end(); }) && pintor_->isActive()) {
        pintor_->end();
    }
    // A null painter is what makes later calls return early; the preview picture stays available
    // in imagen_.
    pintor_.reset();
}

}  // namespace bv::report
