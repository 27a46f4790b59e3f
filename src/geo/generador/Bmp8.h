#pragma once

// BMP files of 8-bit palette pictures, run-length compressed (BI_RLE8), as
// the map table keeps them.

#include <QByteArray>
#include <QImage>

namespace bv::geo::generador {

// `imagen` in Format_Indexed8; its colour table becomes the palette.
QByteArray BmpRle8(const QImage& imagen);

// A picture painted in colours of `paleta` only, as its indexed form; a
// pixel of any other colour takes index 0.
QImage Indexada(const QImage& pintada, const QVector<QRgb>& paleta);

}  // namespace bv::geo::generador
