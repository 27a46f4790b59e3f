#pragma once

// The award shown in the main window, as loaded from its row of table
// Diploma: the figures, settings and flags the rule dialogs, the statistics
// and the lists read. The four boxes of the window (name, mode, dates) are
// carried here as the texts the loading gives them.

#include <QString>
#include <QVariant>

namespace bv::db {
class Database;
}

namespace bv::diplomas {

// Number fields (Long), in the order the loading reads them.
#define BV_DIPLOMA_CIFRAS(X)                                                                                   \
    X(PaisesNecesarios) X(QsosPorPais) X(BandasPorPais) X(QsosPorBandaPais) X(ModosPorPais) X(QsosPorModoPais) \
    X(ProvNecesarias) X(QsosPorProv) X(BandasPorProv) X(QsosPorBandaProv) X(ModosPorProv) X(QsosPorModoProv)   \
    X(RefNecesarias) X(QsosPorRef) X(BandasPorRef) X(QsosPorBandaRef) X(ModosPorRef) X(QsosPorModoRef)         \
    X(CuaNecesarias) X(QsosPorCua) X(BandasPorCua) X(QsosPorBandaCua) X(ModosPorCua) X(QsosPorModoCua)         \
    X(EstNecesarias) X(QsosPorEst) X(BandasPorEst) X(QsosPorBandaEst) X(ModosPorEst) X(QsosPorModoEst)         \
    X(DistNecesarios) X(QsosPorDist) X(BandasPorDist) X(QsosPorBandaDist) X(ModosPorDist) X(QsosPorModoDist)   \
    X(MunNecesarios) X(QsosPorMun) X(BandasPorMun) X(QsosPorBandaMun) X(ModosPorMun) X(QsosPorModoMun)         \
    X(BandasNecesarias) X(ModosNecesarios)

// Yes/No fields that the loading reads and a new award clears.
#define BV_DIPLOMA_MARCAS(X)                                                                                   \
    X(NoRequiereEntidad) X(CodigoMunActivo) X(ViaNormal) X(ViaSatelite) X(ViaDispMeteorica) X(ViaReboteLunar)  \
    X(ViaRepetidor) X(Fija) X(Movil) X(MovilMaritima) X(MovilAerea) X(Portable) X(QRP) X(PortableQRP)          \
    X(MovilQRP) X(MovilAereaQRP) X(MovilMaritimaQRP) X(RepetirEstacion) X(MiEstacionFija) X(MiEstacionMovil)   \
    X(MiEstacionMovilMaritima) X(MiEstacionMovilAerea) X(MiEstacionPortable) X(MiEstacionQRP)                  \
    X(MiEstacionPortableQRP) X(MiEstacionMovilQRP) X(MiEstacionMovilMaritimaQRP) X(MiEstacionMovilAereaQRP)

// The award whose statistics and list go by comarcas, known by its name.
inline constexpr QLatin1String kDiplomaCantabria("DIPLOMA COMARCAS DE CANTABRIA");

struct DiplomaCargado {
    // The boxes Diploma, Modo, FechaDesde, FechaHasta (dates as dd-mm-yyyy).
    QString Caja;
    QString Modo;
    QString FechaDesde;
    QString FechaHasta;
    // The stored name, and the title: the name up to its first "(", trimmed.
    QString Nombre;
    QString Titulo;
    QString Criterio;
    QString ReferenciaTipo;
    bool Usuario = false;
#define BV_X(c) qint32 c = 0;
    BV_DIPLOMA_CIFRAS(BV_X)
#undef BV_X
#define BV_X(c) bool c = false;
    BV_DIPLOMA_MARCAS(BV_X)
#undef BV_X
};

QString TituloDiploma(const QString& nombre);
// A stored date as the box shows it; Null gives "".
QString FechaDiploma(const QVariant& fecha);
// The own-station default: no situation but the QRP combinations given
// means a fixed own station.
void AjustaMiEstacionFija(DiplomaCargado& d);
// Seeks the award by number; false (d untouched) when no row has it.
bool AbreDiploma(db::Database& base, qint32 numero, DiplomaCargado& d);
// The values of an empty definition: boxes, figures, reference type and
// flags; the criterion, Usuario and the lists stay.
void BorraDatos(DiplomaCargado& d);

}  // namespace bv::diplomas
