#include "importers/TablaImportaciones.h"

#include <optional>

#include "platform/files/ProgramFolder.h"

namespace bv::importadores {

namespace {

const QString kTabla = QString::fromLatin1(kTablaImportaciones);
const QString kPideQsl = QStringLiteral("PideQsl");
const QString kViaRecibida = QStringLiteral("QSLViaRecibida");

bool AdmiteVacio(db::FieldType t) {
    return t == db::FieldType::Text || t == db::FieldType::Memo;
}

db::FieldDef Copia(const db::FieldDef& f) {
    db::FieldDef c;
    c.name = f.name;
    // A counter arrives as the plain number it holds.
    c.type = f.type == db::FieldType::Counter ? db::FieldType::Long : f.type;
    c.size = f.type == db::FieldType::Text ? f.size : 0;
    c.allowZeroLength = AdmiteVacio(c.type);
    c.required = false;
    c.ordinalPosition = -1;
    return c;
}

db::FieldDef TextoVacioPermitido(const QString& nombre, int tamano) {
    db::FieldDef f = db::FieldDef::text(nombre, tamano);
    f.allowZeroLength = true;
    return f;
}

}  // namespace

void CreaTablaImportaciones(db::Database& libro, int capacidad) {
    const db::TableDef origen = libro.tableDef(QStringLiteral("LibroRidedir"));
    if (origen.fields.size() > capacidad)
        throw db::DbError(db::DbErrorCode::Generic,
                          QStringLiteral("La tabla LibroRidedir tiene %1 campos y la tabla Importaciones "
                                         "no puede tener más de %2.")
                              .arg(origen.fields.size())
                              .arg(capacidad));
    db::TableDef copia;
    copia.name = kTabla;
    for (const db::FieldDef& f : origen.fields) copia.fields.append(Copia(f));

    libro.beginTrans();
    try {
        // The engine knows table names without regard to case, so one under
        // another case is the same table.
        for (const QString& tabla : libro.tableNames())
            if (tabla.compare(kTabla, Qt::CaseInsensitive) == 0) libro.dropTable(tabla);
        libro.createTable(copia);
        libro.commitTrans();
    } catch (...) {
        libro.rollback();
        throw;
    }
}

void AñadeViaRecibidaImportaciones(db::Database& libro) {
    if (libro.hasField(kTabla, kViaRecibida)) return;
    libro.appendField(kTabla, TextoVacioPermitido(kViaRecibida, 1));
}

void AmpliaCamposImportaciones(db::Database& libro) {
    const db::TableDef tabla = libro.tableDef(kTabla);
    const db::FieldDef* pide = tabla.field(kPideQsl);
    if (!pide) throw db::DbError(db::DbErrorCode::ItemNotFound, QStringLiteral("Falta el campo PideQsl en ") + kTabla);
    if (pide->size == 8) return;
    // The table is empty here: nothing to keep.
    libro.recreateField(kTabla, kPideQsl, TextoVacioPermitido(kPideQsl, 8), false);
    if (tabla.field(kViaRecibida))
        libro.recreateField(kTabla, kViaRecibida, TextoVacioPermitido(kViaRecibida, 8), false);
    else
        libro.appendField(kTabla, TextoVacioPermitido(kViaRecibida, 8));
}

void PreparaTablaImportacionesAdif(const QString& baseLibro) {
    auto libro = db::Database::open(files::resolve(baseLibro));
    CreaTablaImportaciones(*libro, kCamposUrdimex);
    AñadeViaRecibidaImportaciones(*libro);
    AmpliaCamposImportaciones(*libro);
    libro->close();
}

// --- FilasImportacion ---

FilasImportacion::FilasImportacion(db::Database& libro)
    : libro_(libro), tabla_(libro.openRecordset(kTabla, db::RecordsetType::Table)) {}

FilasImportacion::~FilasImportacion() {
    if (tabla_) {
        if (FilaAbierta()) tabla_->cancelUpdate();
        tabla_->close();
    }
}

void FilasImportacion::Vacia() {
    retenidas_.clear();
    if (FilaAbierta()) tabla_->cancelUpdate();
    libro_.executeRows(QStringLiteral("DELETE FROM Importaciones"));
    tabla_->requery();
}

void FilasImportacion::NuevaFila() {
    if (FilaAbierta()) tabla_->cancelUpdate();
    tabla_->addNew();
}

void FilasImportacion::GuardaFila() {
    if (retiene_) {
        retenidas_.append(Captura());
        tabla_->cancelUpdate();
    } else {
        tabla_->update();
    }
    ++guardadas_;
}

QVector<QVariant> FilasImportacion::Captura() const {
    QVector<QVariant> valores(tabla_->fieldCount());
    for (int i = 0; i < valores.size(); ++i) valores[i] = tabla_->value(i);
    return valores;
}

void FilasImportacion::Repone(const QVector<QVariant>& valores) {
    tabla_->addNew();
    for (int i = 0; i < valores.size(); ++i)
        if (!valores[i].isNull()) tabla_->setValue(i, valores[i]);
}

void FilasImportacion::Suelta() {
    if (retenidas_.isEmpty()) return;
    std::optional<QVector<QVariant>> abierta;
    if (FilaAbierta()) {
        abierta = Captura();
        tabla_->cancelUpdate();
    }
    for (const QVector<QVariant>& fila : std::as_const(retenidas_)) {
        Repone(fila);
        tabla_->update();
    }
    retenidas_.clear();
    if (abierta) Repone(*abierta);
}

void FilasImportacion::DescartaFila() {
    if (FilaAbierta()) tabla_->cancelUpdate();
}

bool FilasImportacion::FilaAbierta() const {
    return tabla_->editMode() == db::Recordset::EditMode::AddNew;
}

const db::FieldDef* FilasImportacion::Columna(const QString& nombre) const {
    const int i = IndiceColumna(nombre);
    return i < 0 ? nullptr : &ColumnaEn(i);
}

int FilasImportacion::IndiceColumna(const QString& nombre) const {
    return tabla_->fieldIndex(nombre);
}

const db::FieldDef& FilasImportacion::ColumnaEn(int indice) const {
    return tabla_->fields()[indice];
}

QVariant FilasImportacion::Valor(const QString& columna) const {
    return ValorEn(IndiceColumna(columna));
}

QVariant FilasImportacion::ValorEn(int indice) const {
    return indice < 0 || !FilaAbierta() ? QVariant() : tabla_->value(indice);
}

bool FilasImportacion::Pon(const QString& columna, const QVariant& valor) {
    return PonEn(IndiceColumna(columna), valor);
}

bool FilasImportacion::PonEn(int indice, const QVariant& valor) {
    if (indice < 0 || !FilaAbierta()) return false;
    try {
        tabla_->setValue(indice, valor);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool FilasImportacion::PonTexto(const QString& columna, const QString& texto) {
    return PonTextoEn(IndiceColumna(columna), texto);
}

bool FilasImportacion::PonTextoEn(int indice, const QString& texto) {
    if (indice < 0) return false;
    const db::FieldDef& f = ColumnaEn(indice);
    QString t = texto;
    if (f.type == db::FieldType::Text && f.size > 0 && t.size() > f.size) {
        t.truncate(f.size);
        if (t.back().isHighSurrogate()) t.chop(1);
    }
    t = t.trimmed();
    return PonEn(indice, t.isEmpty() ? QVariant() : QVariant(t));
}

}  // namespace bv::importadores
