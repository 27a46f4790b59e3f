#include "geo/generador/Costas.h"

#include <utility>

namespace bv::geo::generador {

namespace {

constexpr int kFisico = 3072;

int Byte(const QByteArray& d, qint64 i) {
    return static_cast<unsigned char>(d.at(i));
}

}  // namespace

CostasWvs::CostasWvs(QByteArray fichero) : datos_(std::move(fichero)) {
    if (datos_.size() < kFisico) return;
    largoRegistro_ = Byte(datos_, 3);
    divisor_ = Byte(datos_, 5);
    latSur_ = Byte(datos_, 6) * 256 + Byte(datos_, 7);
    latNorte_ = Byte(datos_, 8) * 256 + Byte(datos_, 9);
    lonOeste_ = Byte(datos_, 10) * 256 + Byte(datos_, 11);
    lonEste_ = Byte(datos_, 12) * 256 + Byte(datos_, 13);
    if (lonEste_ < lonOeste_) lonEste_ += 360;
    if (latSur_ + latNorte_ + lonOeste_ + lonEste_ == 0) {
        latNorte_ = 180;
        lonEste_ = 360;
    }
    // A record needs its four bytes of chain and room for a point's header.
    if (largoRegistro_ < 12 || divisor_ < 1 || latNorte_ <= latSur_ || latNorte_ > 180 || lonEste_ <= lonOeste_ ||
        lonEste_ - lonOeste_ > 360)
        return;
    const qint64 celdas = qint64(latNorte_ - latSur_) * (lonEste_ - lonOeste_);
    desplazamiento_ = (celdas - 1) / (largoRegistro_ * 8) + 2;
    valido_ = largoRegistro_ + (celdas + 7) / 8 <= datos_.size();
}

int CostasWvs::Registro(qint64 indice) const {
    if (indice < 1) return -1;
    const int porFisico = kFisico / largoRegistro_;
    const qint64 inicio = ((indice - 1) / porFisico) * kFisico + ((indice - 1) % porFisico) * largoRegistro_;
    if (inicio + largoRegistro_ > datos_.size() || inicio > 0x7fffffff) return -1;
    return int(inicio);
}

QVector<LineaCosta> CostasWvs::Celda(int latitud, int longitud) const {
    QVector<LineaCosta> lineas;
    if (!valido_) return lineas;
    const int fila = latitud + 90;
    int columna = ((longitud % 360) + 360) % 360;  // 0..359 from 0 degrees
    columna = (columna + 180) % 360;               // from 180 degrees west
    if (columna < lonOeste_) columna += 360;
    if (fila < latSur_ || fila >= latNorte_ || columna < lonOeste_ || columna >= lonEste_) return lineas;
    const qint64 celda = qint64(fila - latSur_) * (lonEste_ - lonOeste_) + (columna - lonOeste_);
    // The bit map starts at the second logical record, first cell in the high bit.
    const qint64 byteMapa = largoRegistro_ + celda / 8;
    if (!(Byte(datos_, byteMapa) & (0x80 >> (celda % 8)))) return lineas;

    const int util = largoRegistro_ - 4;  // data bytes of a record; then its end mark and chain
    qint64 indice = celda + 1 + desplazamiento_;
    int base = Registro(indice);
    if (base < 0) return lineas;
    int pos = 0;
    qint64 saltos = 0;
    const qint64 maxSaltos = datos_.size() / largoRegistro_;
    bool roto = false;
    auto fin = [&]() {
        if (roto) return true;
        const int marca = Byte(datos_, base + util);
        return marca != 0 && pos + 1 >= marca;
    };
    // Two bytes on; at the end of a record's data the chain goes on.
    auto avanza = [&]() {
        pos += 2;
        if (pos + 1 < util) return;
        // A record with an end mark is the chain's last: its data must end here.
        if (Byte(datos_, base + util) != 0) {
            if (pos + 1 < Byte(datos_, base + util)) roto = true;
            return;
        }
        indice = qint64(Byte(datos_, base + util + 1)) * 65536 + Byte(datos_, base + util + 2) * 256 +
                 Byte(datos_, base + util + 3);
        base = Registro(indice);
        pos = 0;
        if (base < 0 || ++saltos > maxSaltos) {
            roto = true;
            base = 0;
        }
    };
    auto palabra = [&](int& alto, int& bajo) {
        alto = Byte(datos_, base + pos);
        bajo = Byte(datos_, base + pos + 1);
    };

    const qint64 unidadGrado = qint64(3600) * divisor_;
    const qint64 origenLat = qint64(fila) * unidadGrado;
    const qint64 origenLon = qint64(columna) * unidadGrado;
    qint64 lat = 0, lon = 0;
    auto punto = [&]() {
        // Arc-seconds from the requested cell's own corner, so that a cell
        // given as 190 degrees lies where 170 west does.
        const double x = double(longitud) * 3600.0 + double(lon - origenLon) / divisor_;
        const double y = double(latitud) * 3600.0 + double(lat - origenLat) / divisor_;
        return QPointF(x, y);
    };
    LineaCosta actual;
    // A finished line moves out at its own size; the next starts empty (a
    // cleared shared list would keep the largest capacity for every line).
    auto cierra = [&]() {
        if (actual.size() > 1) {
            actual.squeeze();
            lineas.push_back(std::move(actual));
        }
        actual = LineaCosta();
    };
    while (!fin()) {
        int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        palabra(a, b);
        avanza();
        if (fin()) break;
        palabra(c, d);
        avanza();
        if (fin()) break;
        palabra(e, f);
        avanza();
        if (roto) break;
        const bool sigue = a & 0x80;
        const int puntos = (a & 0x7f) * 4 + (b >> 6) + 1;
        qint64 dLat = qint64(c) * 256 + d, dLon = qint64(e) * 256 + f;
        if (sigue) {
            dLat += qint64((b & 0x3f) >> 3) * 65536 - 262144;
            dLon += qint64(b & 0x07) * 65536 - 262144;
            lat += dLat;
            lon += dLon;
        } else {
            cierra();
            lat = origenLat + dLat;
            lon = origenLon + dLon;
        }
        actual.push_back(punto());
        for (int k = 2; k <= puntos && !fin(); ++k) {
            int g = 0, h = 0;
            palabra(g, h);
            lat += g - 128;
            lon += h - 128;
            actual.push_back(punto());
            avanza();
        }
    }
    cierra();
    return lineas;
}

}  // namespace bv::geo::generador
