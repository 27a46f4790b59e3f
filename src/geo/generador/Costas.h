#pragma once

// The shoreline file of the World Vector Shoreline in its compressed
// one-degree-cell form (wvs1.dat of the xtide-coastline package): physical
// records of 3072 bytes holding logical records, a header, a bit map of the
// cells that hold data and, per cell, a chain of records with its segments,
// delta-coded from the cell's south-west corner.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QVector>

namespace bv::geo::generador {

// One line of the shore: points in arc-seconds (x longitude, y latitude,
// east and north positive).
using LineaCosta = QVector<QPointF>;

class CostasWvs {
public:
    // Takes the whole file. valido() is false (and every cell empty) when the
    // header does not describe a file of this kind.
    explicit CostasWvs(QByteArray fichero);
    bool valido() const { return valido_; }
    // The lines of the one-degree cell whose south-west corner is at the
    // given whole degrees (latitude -90..89, longitude any, taken modulo 360).
    // A cell outside the file, without data, or whose records run out of the
    // file or in a loop gives what was read before the fault.
    QVector<LineaCosta> Celda(int latitud, int longitud) const;

private:
    int Registro(qint64 indice) const;  // byte offset of a logical record, -1 outside the file
    QByteArray datos_;
    bool valido_ = false;
    int largoRegistro_ = 0;  // logical record length
    int divisor_ = 1;        // units of the deltas per arc-second
    int latSur_ = 0, latNorte_ = 0, lonOeste_ = 0, lonEste_ = 0;
    qint64 desplazamiento_ = 0;  // logical records before the first cell's
};

}  // namespace bv::geo::generador
