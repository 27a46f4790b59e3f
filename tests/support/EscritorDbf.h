#pragma once

// A dBase table written byte by byte for the tests: header, field
// descriptors, fixed-width records with their deletion mark, end mark.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace bv::test {

struct CampoEscrito {
    QByteArray nombre;
    char tipo = 'C';
    int longitud = 10;
    int decimales = 0;
};

class EscritorDbf {
public:
    explicit EscritorDbf(QList<CampoEscrito> campos, quint8 version = 0x03, quint8 idioma = 0x02)
        : campos_(std::move(campos)), version_(version), idioma_(idioma) {}

    // Values as the bytes the file holds (already in the table's code page),
    // each padded: text on the right, numbers on the left.
    void Anade(const QList<QByteArray>& valores, bool borrado = false) {
        QByteArray r(1, borrado ? '*' : ' ');
        for (int i = 0; i < campos_.size(); ++i) {
            QByteArray v = i < valores.size() ? valores[i] : QByteArray();
            v.truncate(campos_[i].longitud);
            const QByteArray relleno(campos_[i].longitud - v.size(), ' ');
            const char t = campos_[i].tipo;
            r += (t == 'N' || t == 'F') ? relleno + v : v + relleno;
        }
        registros_.append(r);
    }

    QByteArray Bytes() const {
        int longitud = 1;
        for (const auto& c : campos_) longitud += c.longitud;
        const int cabecera = 32 + 32 * int(campos_.size()) + 1;
        QByteArray b(32, '\0');
        b[0] = char(version_);
        b[1] = char(124);
        b[2] = 5;
        b[3] = 17;
        const quint32 n = quint32(registros_.size());
        for (int i = 0; i < 4; ++i) b[4 + i] = char((n >> (8 * i)) & 0xFF);
        b[8] = char(cabecera & 0xFF);
        b[9] = char(cabecera >> 8);
        b[10] = char(longitud & 0xFF);
        b[11] = char(longitud >> 8);
        b[29] = char(idioma_);
        for (const auto& c : campos_) {
            QByteArray d(32, '\0');
            for (int i = 0; i < c.nombre.size() && i < 10; ++i) d[i] = c.nombre[i];
            d[11] = c.tipo;
            d[16] = char(c.longitud);
            d[17] = char(c.decimales);
            b += d;
        }
        b += '\x0D';
        for (const auto& r : registros_) b += r;
        b += '\x1A';
        return b;
    }

private:
    QList<CampoEscrito> campos_;
    quint8 version_, idioma_;
    QList<QByteArray> registros_;
};

}  // namespace bv::test
