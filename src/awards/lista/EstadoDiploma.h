#pragma once

// The rules of the open award's criterion as the award list window carries
// them, and the status of a list against them: one line per rule that
// applies, each ending in its verdict, all shown together. The count of
// entities is judged here, the further rules in EstadoDiplomaReglas.cpp.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <QHash>
#include <QList>

namespace bv::diplomas {

struct DiplomaCargado;

struct ValoresCriterio {
    qint32 EntidadesNecesarias = 0;
    qint32 QsosPorEntidad = 0;
    qint32 QsosPorBandaEntidad = 0;
    qint32 BandasPorEntidad = 0;
    // Countries, districts, provinces, municipalities, squares, references,
    // stations.
    std::array<qint32, 7> NecesariosPorCriterio{};
    QString NombreEntidad;
    QString TextoVerificados;
    QString TextoNecesarios;
};

// The counts and texts of the award's criterion; a criterion none of the
// seven leaves them as they were. Last, each of the four counts that is 0
// becomes 1.
void AsignaValoresCriterio(ValoresCriterio& v, const DiplomaCargado& d);

struct EstadoLista {
    // The rule lines, each ending in its verdict and a line feed.
    QStringList Lineas;
    // No line shown says ":NO Conforme" (or ": NO Conforme").
    bool Conforme = true;
    // Two line feeds, then every rule line.
    QString Texto() const;
};

// The award's obligatory items as the main window lists them.
struct ObligatoriosDiploma {
    QStringList Paises, Provincias, Estaciones, Referencias, Cuadriculas, Municipios, Distritos;
};

// What the status reads beyond the lines and the award.
struct EntradaEstado {
    ObligatoriosDiploma Obligatorios;
    // The text of NumEntidadesEndoso (the contacts line of a station award).
    QString NumEntidadesEndoso;
    // The towns stored with these QSOs; a QSO that is not there is left out.
    std::function<QHash<qint64, QString>(const QList<qint64>&)> PoblacionesQsos;
};

// The status of the list lines (sorted, as the list box keeps them).
EstadoLista EvaluaEstadoLista(const QStringList& lineas, const ValoresCriterio& v, const DiplomaCargado& d,
                              const EntradaEstado& entrada = {});

// Rules 2 on, after the entities line (EstadoDiplomaReglas.cpp).
void AnadeReglasDiploma(QStringList& salida, const QStringList& lineas, const ValoresCriterio& v,
                        const DiplomaCargado& d, const EntradaEstado& entrada);

}  // namespace bv::diplomas
