#pragma once

// The printed forms of an award list, as rows of the awards database's
// report table ListaGenerico: the generic list (every line through the work
// table ListaGenericoTemp, then in the order chosen, 45 rows a page) and the
// DXCC register (by band, mode class and country, 30 rows a page); the
// application sheet of a known award; the text rules the printed columns
// share; and the award's valid countries as entity lines.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace bv::db {
class Database;
}

namespace bv::diplomas {

class LineasOrdenadas;
struct RegistroLista;

inline constexpr int kFilasPaginaGenerico = 45;
inline constexpr int kFilasPaginaRegistro = 30;

// An entity key as printed: trimmed; "ZZZ-" gives ""; the first "-" and the
// character after it dropped ("EA-A" gives "EA"); a "-" that ends the text
// is dropped alone.
QString ClaveImpresa(const QString& clave);
// A callsign as printed: trimmed; "ZZZ-" and a callsign gives the callsign;
// otherwise as the key.
QString IndicativoImpreso(const QString& indicativo);
// A list line's "dd-mm-yy" as a date (years 00-29 are 20yy, 30-99 19yy);
// Null for an empty text or one that is no date.
QVariant FechaLineaLista(const QString& fecha);

// Which valid-entity lists of the award have entries.
struct ListasValidas {
    bool Municipios = false, Paises = false, Referencias = false, Cuadriculas = false, Distritos = false,
         Provincias = false;
};

struct EntradaGenerico {
    QStringList Lineas;  // the list lines, in the list's order
    QString Criterio;
    ListasValidas Validas;
    QString Orden = QStringLiteral("Entidad");  // "Entidad", "Fecha", "Banda", "Modo", "Indicativo"
};

// The progress of a run, 0 to 100.
using AvanceListado = std::function<void(double)>;

// Creates ListaGenericoTemp in the awards database file `fichero` (opened
// on its own) unless a table of that name is there, which is used as found.
void CreaTablaListaGenericoTemp(const QString& fichero);

// Both passes of the generic list on the open awards database: the work
// table rewritten, then ListaGenerico. A failing statement throws DbError;
// the rows written before it stay.
void EscribeListaGenerico(db::Database& base, const EntradaGenerico& entrada, const AvanceListado& avance);

// ListaGenerico rewritten as the DXCC register of the lines; `modoDiploma`
// is the award's mode ("SAT": every row a satellite one). `imprimir` is the
// sorted work list of the register lines.
void EscribeRegistroDxcc(db::Database& base, const QStringList& lineas, const QString& modoDiploma,
                         LineasOrdenadas& imprimir, const AvanceListado& avance);
// The band and mode class codes of the register (a band outside its table:
// the text as given).
QString CodigoBandaRegistro(const QString& banda);
QString CodigoModoRegistro(const QString& modo, const QString& modoDiploma);

// The sheet of the award `nombre` (its short name), with an endorsement shown
// or not; empty for an award without one.
QString HojaSolicitud(const QString& nombre, bool endoso);

// The award's valid countries (lines "code--->name") as entity lines into
// `imprimir`; when the last of them is the all-countries line, every
// country of the countries database `basePaises` instead (but the "***"
// rows). `r` ends holding the last line written.
void CargaPaisesImprimir(LineasOrdenadas& imprimir, const QStringList& listaPaises, const QString& basePaises,
                         RegistroLista& r);

}  // namespace bv::diplomas
