/*
 * Extends the CAT database in two steps that depend on each other. AnadeMemoriasCat appends twelve
 * memories to Control, and CreaTablaConfiguracionesCat then builds ConfiguracionesCAT and copies
 * Control's first row into slot 1 by column position. Run the other way round on an old file, the
 * second step fails for lack of columns and leaves no table behind.
 */
#include "schema/PasosCat.h"

#include "schema/PasosInternos.h"
#include "schema/Plantillas.h"

namespace bv::schema {

using db::Database;
using db::FieldDef;
using db::FieldType;
using interno::Serie;

namespace {

const QString kControl = QStringLiteral("Control");
const QString kConfiguraciones = QStringLiteral("ConfiguracionesCAT");

// Both steps take the name from here, so the shipped file is in place whichever runs first.
QString BaseCat() {
    InstalaFicheroDistribuido(QString::fromLatin1(kBaseCat));
    return QString::fromLatin1(kBaseCat);
}

// Slot 1 is the active configuration, copied position by position (1 to
// 17); guardadas 2 to 4 are empty "Sin CAT" configurations.
void RellenaConfiguracionesCat(Database& base) {
    auto control = base.openRecordset(kControl, db::RecordsetType::Table);
    if (control->eof())
        throw db::DbError(db::DbErrorCode::NoCurrentRecord,
                          QStringLiteral("La tabla Control no tiene filas"));
    // The copy reads positions 1 to 17, so Control needs 18 columns: its six original ones and the
    // twelve memories. Throwing here makes the caller's transaction drop the new table.
    if (control->fieldCount() < 18)
        throw db::DbError(db::DbErrorCode::ItemNotFound, QStringLiteral("Faltan las memorias de Control"));
    auto guardadas = base.openRecordset(kConfiguraciones, db::RecordsetType::Table);
    guardadas->addNew();
    // Position 0 is IdControl, which takes the slot number 1; Control's own first column is not
    // copied.
    guardadas->setValue(0, 1);
    // Copied by position since the names differ: MemCat1 of Control, position 6, goes to MenCat1,
    // and MemCat12, position 17, to MenCat12.
    for (int i = 1; i <= 17; ++i) {
        QVariant valor = control->value(i);
        // The lines' Yes/No of Control are stored here as the engine's -1 and 0.
        if (valor.typeId() == QMetaType::Bool) valor = valor.toBool() ? -1 : 0;
        guardadas->setValue(i, valor);
    }
    guardadas->update();
    for (int slot = 2; slot <= 4; ++slot) {
        guardadas->addNew();
        guardadas->setValue(QStringLiteral("IdControl"), slot);
        guardadas->setValue(QStringLiteral("MarcaActual"), QStringLiteral("Sin CAT"));
        guardadas->setValue(QStringLiteral("Puerto"), 0);
        guardadas->setValue(QStringLiteral("RTS"), -1);
        guardadas->update();
    }
}

}  // namespace

void AnadeMemoriasCat() {
    interno::AnadeConValores(BaseCat(), true, kControl,
                             Serie(QStringLiteral("MemCat"), 1, 12, FieldType::Text, 10));
}

void CreaTablaConfiguracionesCat() {
    BaseDeUnPaso base(BaseCat(), true);
    // Presence alone is enough to tell that the step is done, because table and rows are committed
    // together.
    if (ExisteTabla(*base, kConfiguraciones)) return;
    QVector<FieldDef> campos{Campo(QStringLiteral("IdControl"), FieldType::Integer),
                             CampoTexto(QStringLiteral("MarcaActual"), 32),
                             CampoTexto(QStringLiteral("ModeloActual"), 32),
                             Campo(QStringLiteral("Puerto"), FieldType::Integer),
                             Campo(QStringLiteral("RTS"), FieldType::Integer),
                             Campo(QStringLiteral("DTR"), FieldType::Integer)};
    // Takes positions 6 to 17 after the six fields above. RellenaConfiguracionesCat relies on this
    // order matching Control's.
    campos += Serie(QStringLiteral("MenCat"), 1, 12, FieldType::Text, 10);
    EnUnaTransaccion(*base, [&] {
        CreaTabla(*base, kConfiguraciones, campos);
        RellenaConfiguracionesCat(*base);
    });
}

}  // namespace bv::schema
