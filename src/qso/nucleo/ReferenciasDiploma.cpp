/*
 * Splits an award reference at its first hyphen into a type, which finds the award in `Diploma`,
 * and the rest, which is the key in `RefValidas`. On that split it checks references, adds them to
 * the award's list and changes their entity both there and in the logbook. The check, the addition
 * and the change each come in two forms: one takes a path and opens and closes its own connection,
 * the other works on a database the caller holds open. The path forms only wrap the others, so the
 * rules live in one place.
 */
#include "qso/nucleo/ReferenciasDiploma.h"

#include "platform/db/Database.h"

namespace bv::qso {

namespace {

// Without a hyphen indexOf gives -1, so mid(0) returns the whole text. Only the first hyphen
// splits: "AB-C-12" gives "C-12".
QString ReferenciaPropia(const QString& referencia) {
    return referencia.mid(referencia.indexOf(QLatin1Char('-')) + 1);
}

// An unknown field or a size of 0 means no limit, and the text passes uncut.
QString Recorta(const QString& texto, const db::FieldDef* campo) {
    return campo && campo->size > 0 && texto.size() > campo->size ? texto.left(campo->size) : texto;
}

}  // namespace

// The hyphen stays in the type, as `ReferenciaTipo` is compared with it: "AB-C-12" gives "AB-". An
// empty result means the text names no award.
QString TipoReferencia(const QString& referencia) {
    const qsizetype guion = referencia.indexOf(QLatin1Char('-'));
    return guion < 0 ? QString() : referencia.left(guion + 1);
}

bool ValidaReferenciaDiploma(const QString& baseDiplomas, const QString& referencia, QVariant& entidad,
                             qint32& numeroDiploma, QString& nombreDiploma) {
    numeroDiploma = 0;
    // A text without a type is accepted before the file is opened, so it passes even where the
    // awards database cannot be read.
    if (TipoReferencia(referencia).isEmpty()) return true;
    auto base = db::Database::open(baseDiplomas, db::Database::Mode::ReadOnly);
    const bool correcta = ValidaReferenciaDiploma(*base, referencia, entidad, numeroDiploma, nombreDiploma);
    base->close();
    return correcta;
}

// The sign of `numeroDiploma` carries the outcome: 0 for no known award, 12 when award 12 exists
// but does not list the reference, -12 when it does. With 0, `entidad` and `nombreDiploma` keep
// what the caller put in them.
bool ValidaReferenciaDiploma(db::Database& base, const QString& referencia, QVariant& entidad,
                             qint32& numeroDiploma, QString& nombreDiploma) {
    numeroDiploma = 0;
    const QString tipo = TipoReferencia(referencia);
    if (tipo.isEmpty()) return true;

    // Both look-ups run at every save with a reference: kept statements, the
    // first row in the order the rows were added, in one read of the file
    // (one lock taken, not two).
    QVariantList diploma, listada;
    base.readInSnapshot([&] {
        diploma = base.firstRow(QStringLiteral("SELECT NumeroDiploma, Diploma, NoRequiereEntidad FROM Diploma "
                                               "WHERE ReferenciaTipo = ? ORDER BY rowid LIMIT 1"),
                                {tipo});
        // Leaves only the lambda; the test after the snapshot ends the function.
        if (diploma.isEmpty()) return;
        listada = base.firstRow(
            QStringLiteral("SELECT Entidad FROM RefValidas WHERE NumeroDiploma = ? AND Referencia = ? "
                           "ORDER BY rowid LIMIT 1"),
            {qint32(diploma[0].toLongLong()), ReferenciaPropia(referencia)});
    });
    if (diploma.isEmpty()) return true;
    numeroDiploma = qint32(diploma[0].toLongLong());
    nombreDiploma = diploma[1].isNull() ? QString() : diploma[1].toString();
    const bool noRequiereEntidad = diploma[2].toBool();
    if (!listada.isEmpty()) {
        // The listed entity replaces the caller's. A null one becomes empty text, so the test
        // below still applies to it.
        entidad = listada[0].isNull() ? QString() : listada[0].toString();
        numeroDiploma = -numeroDiploma;
    }
    // False means that the award demands an entity and there is none; the number and name are
    // already set for the caller.
    if (entidad.isNull() || entidad.toString().isEmpty()) return noRequiereEntidad;
    return true;
}

void IndexaReferenciasValidas(db::Database& diplomas) {
    const QString tabla = QStringLiteral("RefValidas");
    try {
        if (diplomas.readOnly() || !diplomas.hasTable(tabla)) return;
        const db::TableDef def = diplomas.tableDef(tabla);
        // An index with further columns also serves, provided these two come first and in this
        // order.
        for (const db::IndexDef& indice : def.indexes)
            if (indice.fields.size() >= 2 &&
                indice.fields[0].compare(QLatin1String("NumeroDiploma"), Qt::CaseInsensitive) == 0 &&
                indice.fields[1].compare(QLatin1String("Referencia"), Qt::CaseInsensitive) == 0)
                return;
        // The name the template gives it; the columns' own collation.
        diplomas.executeNoWait(QStringLiteral("CREATE INDEX IF NOT EXISTS \"RefValidas.ClaveReferencia\" "
                                              "ON RefValidas (NumeroDiploma, Referencia)"));
    } catch (const db::DbError&) {
        // Read-only, locked or without those fields: the look-up scans.
    }
}

void AltaReferenciaValida(const QString& baseDiplomas, const QString& referencia, const QString& entidad,
                          qint32 numeroDiploma) {
    auto base = db::Database::open(baseDiplomas);
    AltaReferenciaValida(*base, referencia, entidad, numeroDiploma);
    base->close();
}

void AltaReferenciaValida(db::Database& diplomas, const QString& referencia, const QString& entidad,
                          qint32 numeroDiploma) {
    // Only a row added: none of the table is read for it.
    auto tabla = diplomas.openRecordsetToAdd(QStringLiteral("RefValidas"));
    // Stays null when the table has no such field, and Recorta then leaves the text whole.
    const db::FieldDef* campoEntidad = nullptr;
    const int fEntidad = tabla->fieldIndex(QStringLiteral("Entidad"));
    if (fEntidad >= 0) campoEntidad = &tabla->fields()[fEntidad];
    tabla->addNew();
    tabla->setValue(QStringLiteral("NumeroDiploma"), numeroDiploma);
    tabla->setValue(QStringLiteral("Referencia"), ReferenciaPropia(referencia));
    tabla->setValue(QStringLiteral("Entidad"), Recorta(entidad, campoEntidad));
    tabla->update();
}

void CambiaEntidadReferencia(const QString& baseDiplomas, db::Database& baseLibro, const QString& referencia,
                             const QString& entidad, qint32 numeroDiploma) {
    if (referencia.trimmed().isEmpty()) return;
    auto base = db::Database::open(baseDiplomas);
    CambiaEntidadReferencia(*base, baseLibro, referencia, entidad, numeroDiploma);
    base->close();
}

// `referencia` comes with its type: the logbook is matched on the full "AB-C-12", the award's list
// on "C-12" plus the number.
void CambiaEntidadReferencia(db::Database& diplomas, db::Database& baseLibro, const QString& referencia,
                             const QString& entidad, qint32 numeroDiploma) {
    if (referencia.trimmed().isEmpty()) return;
    const db::TableDef libro = baseLibro.tableDef(QStringLiteral("LibroRidedir"));
    // The award's list and the QSOs change together.
    db::Transaction t(baseLibro, {&diplomas});
    {
        // The block releases the recordset before the logbook updates and the commit. A reference
        // that is not listed adds no row, but the QSOs are still changed.
        auto fila = diplomas.openRecordset(
            QStringLiteral("SELECT * FROM RefValidas WHERE NumeroDiploma = ? AND Referencia = ?"),
            db::RecordsetType::Dynaset, {numeroDiploma, ReferenciaPropia(referencia)});
        if (!fila->eof()) {
            const int f = fila->fieldIndex(QStringLiteral("Entidad"));
            fila->edit();
            fila->setValue(f, Recorta(entidad, &fila->fields()[f]));
            fila->update();
        }
    }
    // Each pair is an entity column and the reference column that decides whether it changes, so a
    // QSO is updated only in the slots holding this reference.
    static const struct {
        const char* entidad;
        const char* referencia;
    } pases[] = {
        {"Notas", "LiteralRecibido"}, {"NombreRef2", "LiteralRecibido2"}, {"NombreRef3", "LiteralRecibido3"}};
    for (const auto& pase : pases) {
        const QString campo = QString::fromLatin1(pase.entidad);
        // Column names cannot be bound as parameters, so they come from the fixed table above; the
        // values are bound. The entity is cut anew for each column, as sizes may differ.
        baseLibro.execute(QStringLiteral("UPDATE LibroRidedir SET %1 = ? WHERE %2 = ?")
                              .arg(campo, QLatin1String(pase.referencia)),
                          {Recorta(entidad, libro.field(campo)), referencia});
    }
    t.commit();
}

}  // namespace bv::qso
