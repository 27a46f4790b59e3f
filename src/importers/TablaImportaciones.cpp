/*
 * Builds the staging table from the logbook's field list, then checks and inserts the rows put
 * into it. The free functions change the schema and must run first, since a FilasImportacion
 * copies the table definition in its constructor and does not see later changes. A row goes
 * through NuevaFila, the Pon calls and GuardaFila, which inserts it at once or parks it until
 * Suelta. One byte per column in puestos tells which values were set, and that byte string is also
 * the key of the cached INSERT statements. The row methods open no transaction of their own.
 */
#include "importers/TablaImportaciones.h"

#include <QStringList>

#include "platform/db/StoredValues.h"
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
    // Text alone carries a length over; every other type, Memo included, gets 0.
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
    // The limit is inclusive: with capacidad at 101, 101 fields pass and 102 throw. It is tested
    // before beginTrans, so this refusal has nothing to roll back.
    if (origen.fields.size() > capacidad)
        throw db::DbError(db::DbErrorCode::Generic,
                          QStringLiteral("La tabla LibroRidedir tiene %1 campos y la tabla Importaciones "
                                         "no puede tener más de %2.")
                              .arg(origen.fields.size())
                              .arg(capacidad));
    db::TableDef copia;
    copia.name = kTabla;
    for (const db::FieldDef& f : origen.fields) copia.fields.append(Copia(f));

    // Drop and create share one transaction, so a create that fails brings the previous table back
    // with its rows.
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
    // The width of PideQsl decides for both fields: when it is already 8, QSLViaRecibida is left
    // at the width it has.
    if (pide->size == 8) return;
    // The table is empty here: nothing to keep.
    libro.recreateField(kTabla, kPideQsl, TextoVacioPermitido(kPideQsl, 8), false);
    if (tabla.field(kViaRecibida))
        libro.recreateField(kTabla, kViaRecibida, TextoVacioPermitido(kViaRecibida, 8), false);
    else
        libro.appendField(kTabla, TextoVacioPermitido(kViaRecibida, 8));
}

// The order matters: the first call makes the table that the other two alter, and the second makes
// sure QSLViaRecibida exists before the third widens it. The limit is tested on the logbook's own
// fields, so 101 of them plus the added one give a table of 102.
void PreparaTablaImportacionesAdif(const QString& baseLibro) {
    auto libro = db::Database::open(files::resolve(baseLibro));
    CreaTablaImportaciones(*libro, kCamposUrdimex);
    AñadeViaRecibidaImportaciones(*libro);
    AmpliaCamposImportaciones(*libro);
    libro->close();
}

// --- FilasImportacion ---

FilasImportacion::FilasImportacion(db::Database& libro) : libro_(libro), tabla_(libro.tableDef(kTabla)) {
    // Walked from the last column to the first because insert replaces an equal key: if two names
    // differ in case alone, at 3 and 7, the lower-case look-up ends at 3.
    for (int i = int(tabla_.fields.size()) - 1; i >= 0; --i) {
        exactos_.insert(tabla_.fields[i].name, i);
        minusculas_.insert(tabla_.fields[i].name.toLower(), i);
    }
    fila_.valores.resize(tabla_.fields.size());
    fila_.puestos.fill(0, tabla_.fields.size());
    usadas_.fill(0, tabla_.fields.size());
    exigidas_.fill(0, tabla_.fields.size());
    for (qsizetype i = 0; i < tabla_.fields.size(); ++i) {
        const db::FieldDef& f = tabla_.fields[i];
        // Marks the columns GuardaFila has to check even when nobody set them. A required Boolean
        // or counter left unset is not checked.
        exigidas_[i] = f.required && f.type != db::FieldType::Boolean && f.type != db::FieldType::Counter;
    }
}

FilasImportacion::~FilasImportacion() = default;

// Held rows are dropped unwritten and the open row is abandoned. The tallies restart once the
// DELETE has succeeded, while guardadas_ goes on counting over the whole life of the object.
void FilasImportacion::Vacia() {
    retenidas_.clear();
    abierta_ = false;
    libro_.executeRows(QStringLiteral("DELETE FROM Importaciones"));
    vaciada_ = true;
    usadas_.fill(0);
    desdeVacia_ = 0;
}

// The tallies include rows still held in memory, not yet written by Suelta.
std::optional<ColumnasPuestas> FilasImportacion::Puestas() const {
    if (!vaciada_) return std::nullopt;
    ColumnasPuestas p;
    p.filas = desdeVacia_;
    for (qsizetype i = 0; i < usadas_.size(); ++i)
        if (usadas_[i]) p.columnas.append(tabla_.fields[i].name);
    return p;
}

void FilasImportacion::NuevaFila() {
    // Through the buffers themselves: indexing would check for a detach at
    // every column of every row.
    char* puestos = fila_.puestos.data();
    QVariant* valores = fila_.valores.data();
    // Keeps the rule that an unset column holds a Null value, on which the check of required
    // columns in GuardaFila relies. Clearing just the marked ones is enough for that.
    for (qsizetype i = 0; i < fila_.puestos.size(); ++i)
        if (puestos[i]) {
            valores[i] = QVariant();
            puestos[i] = 0;
        }
    abierta_ = true;
}

void FilasImportacion::GuardaFila() {
    if (!abierta_) throw db::DbError(db::DbErrorCode::UpdateWithoutEdit, QStringLiteral("No hay ninguna fila abierta."));
    // The rules of every column of a new row, before anything is written:
    // an unset one is Null, which only a required one refuses.
    const char* puestos = fila_.puestos.constData();
    const char* exigidas = exigidas_.constData();
    const QVariant* valores = fila_.valores.constData();
    const db::FieldDef* campos = tabla_.fields.constData();
    for (qsizetype i = 0; i < fila_.puestos.size(); ++i)
        if (puestos[i] || exigidas[i]) db::checkStoredRules(campos[i], valores[i]);
    if (retiene_) {
        // Packs the set values together: marks 0,1,0,1 keep two values, those of columns 1 and 3.
        Retenida r{fila_.puestos, {}};
        r.valores.reserve(fila_.puestos.count(char(1)));
        for (qsizetype i = 0; i < fila_.puestos.size(); ++i)
            if (puestos[i]) r.valores.append(valores[i]);
        retenidas_.append(std::move(r));
    } else {
        Inserta(fila_.puestos, fila_.valores.constData(), false);
    }
    // Reached when the row has been written or parked. An exception before this point leaves it
    // open and uncounted.
    abierta_ = false;
    ++guardadas_;
    char* usadas = usadas_.data();
    for (qsizetype i = 0; i < usadas_.size(); ++i) usadas[i] = char(usadas[i] | puestos[i]);
    ++desdeVacia_;
}

void FilasImportacion::Inserta(const QByteArray& puestos, const QVariant* valores, bool soloPuestos) {
    // If preparing the statement throws, the entry stays empty and the next row with the same
    // columns tries again.
    auto& q = inserciones_[puestos];
    if (!q) {
        QStringList columnas, marcas;
        for (int i = 0; i < tabla_.fields.size(); ++i)
            if (puestos[i]) {
                columnas << QLatin1Char('"') + QString(tabla_.fields[i].name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                                QLatin1Char('"');
                marcas << QLatin1Char('?') + QString::number(marcas.size() + 1);
            }
        // Both lists go into one arg call, which replaces them in a single pass, so a percent sign
        // in a column name is not taken for a place marker. A row with no column set needs the
        // DEFAULT VALUES form.
        q = std::make_unique<db::PreparedQuery>(
            libro_.shared_from_this(),
            columnas.isEmpty() ? QStringLiteral("INSERT INTO Importaciones DEFAULT VALUES")
                               : QStringLiteral("INSERT INTO Importaciones (%1) VALUES (%2)")
                                     .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    }
    int n = 0;
    for (int i = 0; i < puestos.size(); ++i) {
        if (!puestos[i]) continue;
        // Before the increment n is the index among the set columns. With marks 0,1,0,1, column 3
        // is read from valores[1] when packed and from valores[3] otherwise, and is bound as
        // parameter 2 either way.
        const QVariant& v = valores[soloPuestos ? n : i];
        ++n;
        switch (v.typeId()) {
            case QMetaType::LongLong:
                q->bindInteger(n, v.toLongLong());
                break;
            case QMetaType::Double:
                q->bindReal(n, v.toDouble());
                break;
            case QMetaType::QString:
                q->bindText(n, *static_cast<const QString*>(v.constData()));
                break;
            case QMetaType::UnknownType:
                q->bindNull(n);
                break;
            default:
                // No staged column holds bytes: the table copies the logbook's.
                throw db::DbError(db::DbErrorCode::TypeConversion,
                                  QStringLiteral("El campo %1 de Importaciones no admite ese valor.")
                                      .arg(tabla_.fields[i].name));
        }
    }
    q->execute();
}

// Writes in the order the rows were saved. Holding is not switched off here: later rows keep
// waiting until Retiene(false).
void FilasImportacion::Suelta() {
    for (const Retenida& fila : std::as_const(retenidas_))
        Inserta(fila.puestos, fila.valores.constData(), true);
    retenidas_.clear();
}

void FilasImportacion::DescartaFila() {
    abierta_ = false;
}

const db::FieldDef* FilasImportacion::Columna(const QString& nombre) const {
    const int i = IndiceColumna(nombre);
    return i < 0 ? nullptr : &ColumnaEn(i);
}

int FilasImportacion::IndiceColumna(const QString& nombre) const {
    // Names without regard to case, as the engine knows them.
    const auto i = exactos_.constFind(nombre);
    if (i != exactos_.cend()) return *i;
    return minusculas_.value(nombre.toLower(), -1);
}

const db::FieldDef& FilasImportacion::ColumnaEn(int indice) const {
    return tabla_.fields[indice];
}

QVariant FilasImportacion::Valor(const QString& columna) const {
    return ValorEn(IndiceColumna(columna));
}

QVariant FilasImportacion::ValorEn(int indice) const {
    if (indice < 0 || !abierta_) return QVariant();
    return db::readValue(fila_.valores[indice], tabla_.fields[indice].type);
}

bool FilasImportacion::Pon(const QString& columna, const QVariant& valor) {
    return PonEn(IndiceColumna(columna), valor);
}

bool FilasImportacion::PonEn(int indice, const QVariant& valor) {
    if (indice < 0 || !abierta_) return false;
    try {
        // A refused value throws before the assignment, so the cell and its mark stay as they
        // were. A Null that is accepted still counts as set and takes part in the INSERT.
        fila_.valores[indice] = db::storedValue(valor, tabla_.fields[indice]);
        fila_.puestos[indice] = 1;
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
    // The cut comes before the trim, so leading blanks use up width: with size 4, a blank followed
    // by ABCD ends as ABC. A character outside the basic plane takes two units, and a cut between
    // them would leave half of it, hence the chop.
    if (f.type == db::FieldType::Text && f.size > 0 && t.size() > f.size) {
        t.truncate(f.size);
        if (t.back().isHighSurrogate()) t.chop(1);
    }
    t = t.trimmed();
    return PonEn(indice, t.isEmpty() ? QVariant() : QVariant(t));
}

}  // namespace bv::importadores
