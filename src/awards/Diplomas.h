#pragma once

// The state of the awards program's run: its three working databases, the
// window-size setting, the own station, the province tables and the open
// awards database. One instance, behind Diplomas().

#include <QString>
#include <QStringList>
#include <memory>

namespace bv::db {
class Database;
}

namespace bv::diplomas {

struct EstacionBaseDiplomas {
    QString CodigoMunicipioEstacionBase;
    QString IndicativoEstacionBase;
    QString OperadorEstacionBase;
    QString PoblacionEstacionBase;
    QString CodigoPostalEstacionBase;
    QString DireccionEstacionBase;
    QString ProvinciaEstacionBase;
    QString PaisEstacionBase;
};

struct EstadoDiplomas {
    // File names in the program folder, set once per run.
    QString BaseLibro = QStringLiteral("Vortana.Mdb");
    QString BaseDiplomas = QStringLiteral("Zudevivo.Mdb");
    QString BasePaises = QStringLiteral("Terbalo.Mdb");
    int TantoPorCienVentana = 1;
    EstacionBaseDiplomas Estacion;
    // Entries 1 to 52 at indexes 0 to 51, empty until the first activation.
    QStringList NombreProvincia;
    QStringList LocatorProvincia;
    QStringList DistritoProvincia;
    // From the first activation until the program ends.
    std::shared_ptr<db::Database> BaseDiplomasAbierta;
};

EstadoDiplomas& Diplomas();
// Back to a new run's values (tests).
void ReiniciaDiplomas();

}  // namespace bv::diplomas
