#pragma once

// The lines of the award list window as fixed-column texts and their
// records: the award-list line (the list or an endorsement, also what the
// stored rows are read back into), the QSO line of one entity's view, the
// entity line copied from a statistics line, the DXCC-register line and the
// district summary line. A writer builds its line in a buffer of blanks, each
// field at its column with its whole width, and trims the whole line; a
// reader cuts the same columns back, a short line giving blanks. Fields are
// kept at their width, padded with blanks, a longer text cut.

#include <QString>

namespace bv::diplomas {

struct RegistroEstadistica;

struct RegistroLista {
    QString Entidad;          // 17
    QString Banda;            // 5
    QString Modo;             // 6
    QString NumeroQso;        // 6
    QString Indicativo;       // 10, with its portable part
    QString Fecha;            // 8, "dd-mm-yy"
    QString EntidadReal;      // 48
    QString Dxcc;             // 4
    QString Prefijo;          // 4
    QString Provincia;        // 22
    QString Poblacion;        // 48
    QString LiteralRecibido;  // 10
    QString Cuadricula;       // 4
    QString IndicativoBase;   // 10, as logged
};

struct RegistroQsoLista {
    QString Indicativo;   // 10
    QString Banda;        // 5
    QString Modo;         // 6
    QString Fecha;        // 8
    QString NumeroQso;    // 6
    QString EntidadReal;  // 48
    QString Entidad;      // 17
};

struct RegistroEntidadLista {
    QString Entidad;        // 17
    QString Banda;          // 5
    QString Modo;           // 6
    QString EntidadReal;    // 48
    QString NumProvincias;  // 2
    QString NumEstaciones;  // 6
};

struct RegistroDistrito {
    QString Entidad;        // 4
    QString NumProvincias;  // 2
    QString NumEstaciones;  // 6
};

// A text at the width: padded with blanks, or cut.
QString Ancho(const QString& texto, int ancho);
// Every field of the record blanked at its width.
RegistroLista RegistroListaVacio();

// The award-list line; the entity name goes in trimmed and the record keeps
// it so.
QString LineaLista(RegistroLista& r);
void LeeLineaLista(RegistroLista& r, const QString& linea);
// The header over the list: the criterion after five blanks (trailing
// blanks kept).
QString CabeceraLista(const QString& criterio);

// The entity line (key and name only): the reader blanks those two fields
// and leaves the others.
QString LineaEntidad(const RegistroLista& r);
void LeeLineaEntidad(RegistroLista& r, const QString& linea);

// The DXCC-register line: band, mode class (in LiteralRecibido), name,
// callsign, date. Its reader blanks Entidad and EntidadReal first.
QString LineaRegistroDxcc(const RegistroLista& r);
void LeeLineaRegistroDxcc(RegistroLista& r, const QString& linea);

// The QSO line of an entity's view; number, name and key go in trimmed.
QString LineaQso(RegistroQsoLista& r);
void LeeLineaQso(RegistroQsoLista& r, const QString& linea);
QString CabeceraQsos();

// The entity-list line built from a statistics line: the key up to its
// first ":", band, mode, confirmed QSOs (six digits, as the statistics
// count them), the description trimmed and the two district counts.
QString LineaEntidadLista(const RegistroEstadistica& e);
// The reader: the key without blanks, then by the award's criterion cut at
// its first ":" (countries, provinces, municipalities), whole (squares,
// districts, stations, references) or, for any other criterion, the key
// the record held before.
void LeeLineaListaEntidades(RegistroEntidadLista& r, const QString& linea, const QString& criterio);
QString CabeceraEntidades(const QString& criterio);

QString LineaDistrito(const RegistroDistrito& r);
void LeeLineaDistrito(RegistroDistrito& r, const QString& linea);

}  // namespace bv::diplomas
