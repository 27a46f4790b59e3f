/*
 * Prepares one contest's row of ConfiguracionCw in two stages: columns first, then data. The two
 * Amplia functions append missing columns inside a transaction, each testing a single marker
 * column to decide whether there is work to do. The Inserta functions write defaults through a
 * dynaset that kSqlFila limits to one NumeroOrden. InsertaDatosMemoriasCw also fills the
 * voice-call columns, so AmpliaConfiguracionCwLlamadas has to have run before it on an older
 * table.
 */
#include "radio/cw/ConfiguracionCwConcurso.h"

#include "platform/db/Database.h"

namespace bv::radio {

namespace {

const QString kTabla = QStringLiteral("ConfiguracionCw");
const QString kSqlFila = QStringLiteral("Select * From ConfiguracionCw Where NumeroOrden = ?");

db::FieldDef Texto(const QString& nombre, int largo) {
    db::FieldDef f = db::FieldDef::text(nombre, largo);
    // The WavCq default is an empty QString, so these text columns must accept zero length.
    f.allowZeroLength = true;
    return f;
}

}  // namespace

// The position is the column suffix: entry 1 fills Nombre1 with "QSL", Mem1 with "TU $MiQRA" and
// Info1 with its help line. Reordering entries moves them to other memories in new rows only.
const MemoriaCwInicial kMemoriasCwIniciales[9] = {
    {"CQ CQ", "CQ TEST $MiQra $MiQra k", ""},
    {"QSL", "TU $MiQRA", "TX acuse de recibo"},
    {"MiQra", "$MiQra $MiQra $MiQra", "Repite mi indicativo"},
    {"Rep.", "$MiRst $MiNum $MiControl $MiRst $MiNum $MiControl", "Repite controles RST, NUM., LETRAS"},
    {"SuCtrl?", "RST?? NUM?? LETRA??", "Solicita la repetición de los controles"},
    {"SuQra?", "CALL??", "Pide el QRA del corresponsal"},
    {"Su Rst?", "RST??", "Pide el RST y Nr"},
    {"Su Prov?", "Prov?", "Pide la matrícula,estado, etc. "},
    {"Repetido", "B4", "Informa de QSO repetido"},
};

void AmpliaConfiguracionCwLlamadas(const QString& baseConcursos, int numero) {
    {
        auto base = db::Database::open(baseConcursos);
        // Returning here also skips the defaults below, so voice-call settings already saved are
        // not overwritten on later calls.
        if (base->hasField(kTabla, QStringLiteral("PuertoCq"))) return;
        // All six columns go in together; if PuertoCq stayed alone after a failure, the test above
        // would take the table as complete.
        base->beginTrans();
        try {
            base->appendField(kTabla, db::FieldDef::of(QStringLiteral("PuertoCq"), db::FieldType::Integer));
            base->appendField(kTabla, db::FieldDef::of(QStringLiteral("RtsCq"), db::FieldType::Boolean));
            base->appendField(kTabla, Texto(QStringLiteral("WavCq"), 64));
            base->appendField(kTabla, db::FieldDef::of(QStringLiteral("RepetirCq"), db::FieldType::Boolean));
            base->appendField(kTabla, db::FieldDef::of(QStringLiteral("SegundosCq"), db::FieldType::Integer));
            base->appendField(kTabla, db::FieldDef::of(QStringLiteral("NumAbreviada"), db::FieldType::Boolean));
            base->commitTrans();
        } catch (...) {
            base->rollback();
            throw;
        }
    }
    // Runs after the commit, since the row update needs the new columns to exist.
    InsertaDatosLLamadaCq(baseConcursos, numero);
}

void InsertaDatosLLamadaCq(const QString& baseConcursos, int numero) {
    auto base = db::Database::open(baseConcursos);
    auto fila = base->openRecordset(kSqlFila, db::RecordsetType::Dynaset, {numero});
    // A contest without a row is left without one; this function only edits.
    if (fila->eof()) return;
    fila->edit();
    fila->setValue(QStringLiteral("NumAbreviada"), true);
    fila->setValue(QStringLiteral("PuertoCq"), 0);
    fila->setValue(QStringLiteral("RtsCq"), true);
    fila->setValue(QStringLiteral("WavCq"), QString());
    fila->setValue(QStringLiteral("RepetirCq"), false);
    fila->setValue(QStringLiteral("SegundosCq"), 0);
    fila->update();
}

void AmpliaConfiguracionCwWav(const QString& baseConcursos) {
    auto base = db::Database::open(baseConcursos);
    if (base->hasField(kTabla, QStringLiteral("WavCq1"))) return;
    base->beginTrans();
    try {
        // Appends WavCq1 to WavCq5, 64 characters each; WavCq without a number belongs to the
        // other upgrade.
        for (int i = 1; i <= 5; ++i) base->appendField(kTabla, Texto(QStringLiteral("WavCq%1").arg(i), 64));
        base->commitTrans();
    } catch (...) {
        base->rollback();
        throw;
    }
}

void InsertaDatosMemoriasCw(const QString& baseConcursos, int numero) {
    auto base = db::Database::open(baseConcursos);
    auto fila = base->openRecordset(kSqlFila, db::RecordsetType::Dynaset, {numero});
    // An existing row is kept whole, so calling this again neither duplicates it nor resets edited
    // memories.
    if (!fila->eof()) return;
    fila->addNew();
    fila->setValue(QStringLiteral("NumeroOrden"), numero);
    fila->setValue(QStringLiteral("Puerto"), 0);
    fila->setValue(QStringLiteral("DtrCw"), true);
    fila->setValue(QStringLiteral("RtsCw"), false);
    fila->setValue(QStringLiteral("Ppm"), 24);
    fila->setValue(QStringLiteral("Fw"), false);
    fila->setValue(QStringLiteral("NumAbreviada"), true);
    for (int k = 0; k < 9; ++k) {
        const MemoriaCwInicial& m = kMemoriasCwIniciales[k];
        fila->setValue(QStringLiteral("Nombre%1").arg(k), QString::fromUtf8(m.nombre));
        fila->setValue(QStringLiteral("Mem%1").arg(k), QString::fromUtf8(m.texto));
        // Memory 0 has no Info column, so its empty info text is never written.
        if (k > 0) fila->setValue(QStringLiteral("Info%1").arg(k), QString::fromUtf8(m.info));
    }
    fila->setValue(QStringLiteral("Repetir"), false);
    fila->setValue(QStringLiteral("Segundos"), 3);
    fila->setValue(QStringLiteral("PuertoCq"), 0);
    fila->setValue(QStringLiteral("RtsCq"), true);
    fila->setValue(QStringLiteral("WavCq"), QString());
    fila->setValue(QStringLiteral("RepetirCq"), false);
    fila->setValue(QStringLiteral("SegundosCq"), 0);
    fila->update();
}

}  // namespace bv::radio
