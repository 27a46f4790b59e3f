/*
 * Encodes shoreline segments as byte pairs and lays them out in a file image of 64-byte records
 * numbered from 1. Record 1 is the header, the bit map follows, then one first record per cell,
 * and after those the chain records. The constructor fixes this layout; Celda then fills cells and
 * takes chain records from siguiente_ as needed.
 */
#include "CostasPrueba.h"

namespace bv::test {

namespace {
constexpr int kRegistro = 64;
}

QVector<std::pair<int, int>> SegmentoCosta(bool continuacion, PuntoCosta inicio, const QVector<PuntoCosta>& pasos) {
    const int n = int(pasos.size());  // points after the first
    int lat = inicio.dLat, lon = inicio.dLon;
    int altoLat = 0, altoLon = 0;
    // A continuation may move either way, so 2^18 is added to keep the value positive, and its
    // bits above 16 go into the header word. For 70000 the sum is 332144: high part 5, low part
    // 4464.
    if (continuacion) {
        lat += 262144;
        lon += 262144;
        altoLat = lat >> 16;
        altoLon = lon >> 16;
    }
    QVector<std::pair<int, int>> w;
    // The count is split 7 + 2 bits across the two bytes, so it must not exceed 511; 40 steps give
    // 0x0A and 0x00.
    w.push_back({(continuacion ? 0x80 : 0) | ((n >> 2) & 0x7f), ((n & 3) << 6) | (altoLat << 3) | altoLon});
    w.push_back({(lat >> 8) & 0xff, lat & 0xff});
    w.push_back({(lon >> 8) & 0xff, lon & 0xff});
    // Each delta is stored with 128 added and must lie in -128..127: {10, -5} becomes 138, 123.
    for (const PuntoCosta& p : pasos) w.push_back({p.dLat + 128, p.dLon + 128});
    return w;
}

FicheroCostas::FicheroCostas(int latSur, int latNorte, int lonOeste, int lonEste)
    : latSur_(latSur + 90), latNorte_(latNorte + 90), lonOeste_(lonOeste + 180), lonEste_(lonEste + 180) {
    const int celdas = (latNorte_ - latSur_) * (lonEste_ - lonOeste_);
    // One header record plus the bit map at 512 cells a record. Four cells give 2, so their
    // records are 3 to 6 and chains start at 7.
    const int desplazamiento = (celdas - 1) / (kRegistro * 8) + 2;
    siguiente_ = celdas + desplazamiento + 1;
    datos_ = QByteArray(3072, '\0');
    datos_[3] = char(kRegistro);
    datos_[4] = 5;
    datos_[5] = 1;
    auto pon = [&](int at, int v) {
        datos_[at] = char(v >> 8);
        datos_[at + 1] = char(v & 0xff);
    };
    pon(6, latSur_);
    pon(8, latNorte_);
    pon(10, lonOeste_);
    pon(12, lonEste_);
}

int FicheroCostas::RegistroDe(int lat, int lon) const {
    const int celdas = (latNorte_ - latSur_) * (lonEste_ - lonOeste_);
    const int desplazamiento = (celdas - 1) / (kRegistro * 8) + 2;
    const int celda = (lat + 90 - latSur_) * (lonEste_ - lonOeste_) + (lon + 180 - lonOeste_);
    return celda + 1 + desplazamiento;
}

void FicheroCostas::Celda(int lat, int lon, const QVector<std::pair<int, int>>& palabras) {
    constexpr int porRegistro = 30;
    const int celda = (lat + 90 - latSur_) * (lonEste_ - lonOeste_) + (lon + 180 - lonOeste_);
    // The highest bit comes first: cell 3 sets 0x10 in the map's first byte.
    datos_[kRegistro + celda / 8] = char(uchar(datos_[kRegistro + celda / 8]) | (0x80 >> (celda % 8)));
    int registro = RegistroDe(lat, lon);
    int k = 0;
    do {
        const int inicio = (registro - 1) * kRegistro;
        if (datos_.size() < inicio + kRegistro) datos_.resize(((inicio + kRegistro + 3071) / 3072) * 3072, '\0');
        int pos = 0;
        for (; pos < porRegistro && k < palabras.size(); ++pos, ++k) {
            datos_[inicio + 2 * pos] = char(palabras[k].first);
            datos_[inicio + 2 * pos + 1] = char(palabras[k].second);
        }
        if (k >= palabras.size()) {
            datos_[inicio + 60] = char(2 * pos + 1);  // the end mark: bytes used plus one
            break;
        }
        // A full record: the chain goes on.
        const int sigue = siguiente_++;
        datos_[inicio + 60] = 0;
        datos_[inicio + 61] = char(sigue >> 16);
        datos_[inicio + 62] = char((sigue >> 8) & 0xff);
        datos_[inicio + 63] = char(sigue & 0xff);
        registro = sigue;
    } while (true);
}

QByteArray FicheroCostas::Bytes() const {
    return datos_;
}

}  // namespace bv::test
