#pragma once

// A drawing surface for label pages, addressed in twips from the paper's
// corner: the preview picture (the sheet at full scale), the printer or a PDF
// file. Fonts are set piece by piece as the label renderers do; a font name
// that is not installed is replaced by "Arial".

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

namespace bv::report {

class SuperficieEtiquetas {
public:
    // The steps of a print job that can fail on the printer or the PDF.
    enum class Paso { Apertura, Texto, Dibujo, NuevaPagina, Fin };
    // Makes a step of every printer or PDF surface fail while it answers
    // true (set by tests; empty in the programs).
    static std::function<bool(Paso)>& Averia();

    // A preview page of `anchoTwips` × `altoTwips` at `pixelesPorPulgada`
    // (white, the image is `Imagen()`).
    static std::unique_ptr<SuperficieEtiquetas> Vista(double anchoTwips, double altoTwips,
                                                       double pixelesPorPulgada = 96);
    // A PDF file of pages of the sheet's size; null when the file cannot be opened.
    static std::unique_ptr<SuperficieEtiquetas> Pdf(const QString& ruta, double anchoTwips, double altoTwips);
    // The printer the operator chooses (WindowPrint.h: on a machine without
    // one, a PDF file), pages of the sheet's size; null when it cannot be
    // opened or the operator cancelled (printCancelled()).
    static std::unique_ptr<SuperficieEtiquetas> Impresora(double anchoTwips, double altoTwips,
                                                           QWidget* ventana = nullptr);
    ~SuperficieEtiquetas();

    // Size in points as a text ("8"); a text that is no size gives 8.
    void TamanoFuente(const QString& puntos);
    // False when the name was refused and "Arial" was set instead.
    bool NombreFuente(const QString& nombre);
    void Color(const QColor& color);
    void Cursiva(bool si);
    void Negrita(bool si);
    void Posicion(double xTwips, double yTwips);
    double X() const { return x_; }
    double Y() const { return y_; }
    const QFont& Fuente() const { return fuente_; }
    const QColor& ColorActual() const { return color_; }
    void PonFuente(const QFont& fuente) { fuente_ = fuente; }
    double AltoTexto(const QString& texto) const;
    double AnchoTexto(const QString& texto) const;
    // One line, its top-left corner at the current position.
    void Escribe(const QString& texto);
    void Imagen(const QImage& imagen, double xTwips, double yTwips, double anchoTwips, double altoTwips);
    // Ignored on the preview picture.
    void NuevaPagina();
    void Fin();
    // Asked when a step of the printer or the PDF fails: true repeats the
    // step, false cancels the job (the later steps do nothing).
    std::function<bool()> AlFallar;
    bool Cancelada() const { return cancelada_; }
    // The preview page (empty on the printer and the PDF).
    const QImage& Imagen() const { return imagen_; }

private:
    SuperficieEtiquetas() = default;
    void Empieza(QPaintDevice* destino);
    // Runs `paso` on a paged surface until it works or the job is cancelled.
    bool Ejecuta(Paso cual, const std::function<bool()>& paso);
    double Escala() const { return dpi_ / 1440.0; }

    std::unique_ptr<QPagedPaintDevice> paginado_;
    QImage imagen_;
    std::unique_ptr<QPainter> pintor_;
    double dpi_ = 96;
    QFont fuente_;
    QColor color_ = Qt::black;
    double x_ = 0, y_ = 0;
    bool cancelada_ = false;
};

}  // namespace bv::report
