#pragma once

// The conversion of a logbook kept by an earlier version of the suite: every
// row of its `LibroRidedir` (an Access or SQLite file, opened read-only) is
// appended to the current logbook, fields matched by name, then normalised.
// The whole run is one commit: a failure appends nothing.

#include <QString>

namespace bv::importadores {

class AnfitrionConversionVersion {
public:
    virtual ~AnfitrionConversionVersion() = default;
    virtual void Proceso(const QString& titulo) = 0;  // rows to convert: the caption, 0 %
    virtual void Avance(double porcentaje) = 0;
};

struct RutasConversionVersion {
    QString origen, libro, paises;
    QString indicativoBase;  // `IndicativoEstacionBase`
};

struct ResultadoConversionVersion {
    qint64 qsos = 0;  // rows appended
    QString error;    // empty on success; then nothing was appended
};

ResultadoConversionVersion ConvierteVersionAnterior(const RutasConversionVersion& rutas,
                                                    AnfitrionConversionVersion& anfitrion);

}  // namespace bv::importadores
