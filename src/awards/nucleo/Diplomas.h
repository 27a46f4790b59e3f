#pragma once

// The state of the awards program's run: its three working databases, the
// window-size setting, the own station, the province tables and the open
// awards database, the mode word and the award shown. One instance, behind Diplomas().

#include <QString>
#include <QStringList>
#include <memory>

#include "awards/nucleo/DiplomaCargado.h"
#include "platform/db/Database.h"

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

struct ProgramaDiplomas {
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
    // The mode word of the main window: 0 no award, 1 an award shown, 2 a
    // new award entered, 3 the shown award modified; the dialogs read it.
    int EstadoDiplomas = 0;
    // NumeroDiploma of the award shown.
    qint32 DiplomaNumero = 0;
    // False asks the statistics window to count again at its activation.
    bool EstadisticaCargada = false;
    DiplomaCargado Diploma;
    // The table definition last read for edit lengths.
    db::TableDef DefinicionTablaActual;
};

ProgramaDiplomas& Diplomas();
// Back to a new run's values (tests).
void ReiniciaDiplomas();

}  // namespace bv::diplomas
