#pragma once

// Small shoreline files in the compressed cell format, built for the tests
// and the fuzz corpus: a header for a few cells, the cell bit map, and per
// cell a stream of two-byte words cut into chained records.

#include <QByteArray>
#include <QVector>
#include <utility>

namespace bv::test {

struct PuntoCosta {
    int dLat, dLon;  // arc-seconds
};

// Words of one segment: a first record (from the cell's corner) or a
// continuation (from the previous point), then its deltas.
QVector<std::pair<int, int>> SegmentoCosta(bool continuacion, PuntoCosta inicio, const QVector<PuntoCosta>& pasos);

class FicheroCostas {
public:
    // Cells from `latSur` (-90..89) and `lonOeste` (-180..179), whole degrees.
    FicheroCostas(int latSur, int latNorte, int lonOeste, int lonEste);
    // The cell's words, thirty to a record, the last record marked as such.
    void Celda(int lat, int lon, const QVector<std::pair<int, int>>& palabras);
    QByteArray Bytes() const;
    // The logical record index of a cell's first record.
    int RegistroDe(int lat, int lon) const;
    QByteArray& Datos() { return datos_; }

private:
    int latSur_, latNorte_, lonOeste_, lonEste_;
    int siguiente_;  // next free record for chains
    QByteArray datos_;
};

}  // namespace bv::test
