#pragma once

// The operator's spot filter: which DX spots reach the main program's
// windows. A rule left empty asks nothing; a spot passes when it meets every
// rule that is set. Announcements and talk lines are never filtered.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "countries/MarcasEstado.h"

namespace bv::paises {
class EstadoPaises;
}
namespace bv::db {
class Database;
}

namespace bv::clientedx {

// What the current logbook says of the spotted entity on the spot's band and
// mode class.
enum class EstadoSpot { Desconocido, NoTrabajado, Trabajado, Confirmado };
enum class ReglaEstado { Todos, NoTrabajados, NoConfirmados };

struct FiltroSpots {
    QStringList Bandas;             // "14", "1.8", "144"... as the QSO windows name them
    QList<paises::ClaseModo> Modos;
    QStringList ContinentesDx;      // "EU", "NA"...
    QStringList ContinentesEmisor;
    ReglaEstado Estado = ReglaEstado::Todos;

    bool operator==(const FiltroSpots&) const = default;
    bool Vacio() const { return *this == FiltroSpots{}; }
};

// A spot as the filter sees it; empty texts are not known.
struct DatosSpot {
    QString Banda;
    std::optional<paises::ClaseModo> Clase;  // none: the band plan has no mode there
    QString ContinenteDx;
    QString ContinenteEmisor;
    EstadoSpot Estado = EstadoSpot::Desconocido;
};

inline const QStringList& Continentes() {
    static const QStringList c{"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
    return c;
}
// The bands of the QSO windows, lowest first.
const QStringList& BandasFiltro();

// A rule that is set stops a spot it cannot tell about (no band, no mode in
// the plan, an entity or spotter not found), except the logbook rule: an
// entity the logbook cannot place counts as not worked, as the windows show
// it without marks.
bool PasaFiltro(const FiltroSpots& filtro, const DatosSpot& spot);

// The stored form of the rules ("14,7", "CW,FONIA", "NOTRABAJADOS") and back.
QString TextoModos(const QList<paises::ClaseModo>& modos);
QList<paises::ClaseModo> ModosDeTexto(const QString& texto);
QString TextoEstado(ReglaEstado estado);
ReglaEstado EstadoDeTexto(const QString& texto);

// The facts of a rebuilt spot line from the current logbook (named in
// LibrosRidedir.mdb): its countries database and its band labels. Opened
// when first needed and again when the current logbook changes; without a
// logbook only band and mode are known.
class LibroSpots {
public:
    LibroSpots();
    ~LibroSpots();
    DatosSpot Datos(const QString& lineaSpot);

private:
    void Abre();

    QString clave_;
    bool abierto_ = false;
    std::unique_ptr<paises::EstadoPaises> paises_;
    paises::BandasLibro bandas_;
};

}  // namespace bv::clientedx
