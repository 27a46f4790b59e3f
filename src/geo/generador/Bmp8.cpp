#include "geo/generador/Bmp8.h"

#include <QHash>
#include <QtEndian>

namespace bv::geo::generador {

namespace {

void Pon16(QByteArray& b, quint16 v) {
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

void Pon32(QByteArray& b, quint32 v) {
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

// One row: runs of a repeated index as (count, index); stretches without
// repeats of three or more pixels as an absolute run (0, count, pixels,
// padded to an even length).
void Fila(QByteArray& sal, const uchar* p, int ancho) {
    int i = 0;
    while (i < ancho) {
        int r = 1;
        while (i + r < ancho && r < 255 && p[i + r] == p[i]) ++r;
        if (r >= 2) {
            sal.append(char(r));
            sal.append(char(p[i]));
            i += r;
            continue;
        }
        // Literal pixels until the next run of two.
        int n = 1;
        while (i + n < ancho && n < 255 && !(i + n + 1 < ancho && p[i + n] == p[i + n + 1])) ++n;
        if (n < 3) {
            for (int k = 0; k < n; ++k) {
                sal.append(char(1));
                sal.append(char(p[i + k]));
            }
        } else {
            sal.append(char(0));
            sal.append(char(n));
            sal.append(reinterpret_cast<const char*>(p + i), n);
            if (n & 1) sal.append(char(0));
        }
        i += n;
    }
}

}  // namespace

QByteArray BmpRle8(const QImage& imagen) {
    const int ancho = imagen.width(), alto = imagen.height();
    const QVector<QRgb> tabla = imagen.colorTable();
    QByteArray datos;
    for (int y = alto - 1; y >= 0; --y) {
        Fila(datos, imagen.constScanLine(y), ancho);
        datos.append(char(0));
        datos.append(char(y == 0 ? 1 : 0));  // end of line, end of picture after the top row
    }
    const quint32 cabeceras = 14 + 40 + quint32(tabla.size()) * 4;
    QByteArray b;
    b.reserve(int(cabeceras) + datos.size());
    b.append("BM", 2);
    Pon32(b, cabeceras + quint32(datos.size()));
    Pon16(b, 0);
    Pon16(b, 0);
    Pon32(b, cabeceras);
    Pon32(b, 40);
    Pon32(b, quint32(ancho));
    Pon32(b, quint32(alto));
    Pon16(b, 1);
    Pon16(b, 8);
    Pon32(b, 1);  // BI_RLE8
    Pon32(b, quint32(datos.size()));
    Pon32(b, 2835);  // 72 dots an inch
    Pon32(b, 2835);
    Pon32(b, quint32(tabla.size()));
    Pon32(b, 0);
    for (QRgb c : tabla) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append(char(0));
    }
    b.append(datos);
    return b;
}

QImage Indexada(const QImage& pintada, const QVector<QRgb>& paleta) {
    const QImage rgb = pintada.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> indice;
    for (int i = 0; i < paleta.size(); ++i) indice.insert(paleta[i] | 0xff000000u, i);
    QImage sal(rgb.size(), QImage::Format_Indexed8);
    sal.setColorTable(paleta);
    // A map is mostly long runs of one colour: the look-up runs only where it changes.
    QRgb anterior = 0;
    uchar indiceAnterior = uchar(indice.value(anterior | 0xff000000u, 0));
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* de = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* a = sal.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            if (de[x] != anterior) {
                anterior = de[x];
                indiceAnterior = uchar(indice.value(anterior | 0xff000000u, 0));
            }
            a[x] = indiceAnterior;
        }
    }
    return sal;
}

}  // namespace bv::geo::generador
