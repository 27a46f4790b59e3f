#include "schema/Pasos.h"

#include <QFileInfo>

#include "platform/files/ProgramFolder.h"

namespace bv::schema {

using db::Database;
using db::DbError;
using db::DbErrorCode;
using db::FieldDef;
using db::FieldType;

QString RutaBaseDatos(const QString& nombre) {
    QString fichero = nombre;
    if (QFileInfo(fichero).suffix().isEmpty()) fichero += QStringLiteral(".mdb");
    return files::resolve(fichero);
}

BaseDeUnPaso::BaseDeUnPaso(const QString& nombre, bool conReintento) {
    const QString ruta = RutaBaseDatos(nombre);
    try {
        db_ = Database::open(ruta);
    } catch (const DbError& error) {
        // A damaged file says the same at every try.
        if (!conReintento || error.damaged()) throw;
        db_ = Database::open(ruta);
    }
}

BaseDeUnPaso::~BaseDeUnPaso() {
    try {
        db_->close();
    } catch (...) {
        // Closing cannot undo anything the step did; a failure here has
        // nothing left to protect.
    }
}

bool ExisteTabla(const Database& base, const QString& tabla) {
    const QStringList tablas = base.tableNames();
    return std::any_of(tablas.begin(), tablas.end(), [&](const QString& t) { return t == tabla; });
}

bool ExisteCampo(const Database& base, const QString& tabla, const QString& campo) {
    const db::TableDef def = base.tableDef(tabla);
    return std::any_of(def.fields.begin(), def.fields.end(),
                       [&](const FieldDef& f) { return f.name == campo; });
}

namespace {

int IndiceCampo(const db::TableDef& def, const QString& campo) {
    const int i = def.fieldIndex(campo);
    if (i < 0)
        throw DbError(DbErrorCode::ItemNotFound,
                      QStringLiteral("No existe el campo %1 en la tabla %2").arg(campo, def.name));
    return i;
}

}  // namespace

int TamanoCampo(const Database& base, const QString& tabla, const QString& campo) {
    const db::TableDef def = base.tableDef(tabla);
    return def.fields.at(IndiceCampo(def, campo)).size;
}

int PosicionCampo(const Database& base, const QString& tabla, const QString& campo) {
    return IndiceCampo(base.tableDef(tabla), campo);
}

FieldDef CampoTexto(const QString& nombre, int tamano) {
    return ConLongitudCero(FieldDef::text(nombre, tamano));
}

FieldDef Campo(const QString& nombre, FieldType tipo) {
    return ConLongitudCero(FieldDef::of(nombre, tipo));
}

FieldDef ConLongitudCero(FieldDef campo) {
    campo.allowZeroLength = campo.type == FieldType::Text || campo.type == FieldType::Memo;
    return campo;
}

void CreaTabla(Database& base, const QString& tabla, const QVector<FieldDef>& campos,
               const QVector<db::IndexDef>& indices) {
    db::TableDef def;
    def.name = tabla;
    def.fields.reserve(campos.size());
    for (const FieldDef& campo : campos) def.fields.append(ConLongitudCero(campo));
    def.indexes = indices;
    EnUnaTransaccion(base, [&] { base.createTable(def); });
}

QStringList AnadeCamposQueFalten(Database& base, const QVector<CampoNuevo>& campos) {
    return EnUnaTransaccion(base, [&] {
        QStringList anadidos;
        for (const CampoNuevo& nuevo : campos) {
            if (ExisteCampo(base, nuevo.tabla, nuevo.campo.name)) continue;
            base.appendField(nuevo.tabla, nuevo.campo);
            anadidos.append(nuevo.campo.name);
        }
        return anadidos;
    });
}

QStringList AnadeCamposQueFalten(Database& base, const QString& tabla, const QVector<FieldDef>& campos) {
    QVector<CampoNuevo> nuevos;
    nuevos.reserve(campos.size());
    for (const FieldDef& campo : campos) nuevos.append({tabla, campo});
    return AnadeCamposQueFalten(base, nuevos);
}

void RecreaCampo(Database& base, const QString& tabla, const QString& campo, const FieldDef& nuevo) {
    EnUnaTransaccion(base, [&] { base.recreateField(tabla, campo, nuevo, false); });
}

void RecreaCampoConservando(Database& base, const QString& tabla, const QString& campo,
                            const FieldDef& nuevo) {
    EnUnaTransaccion(base, [&] { base.recreateField(tabla, campo, nuevo, true); });
}

void ColocaCampos(Database& base, const QString& tabla, const QVector<FieldDef>& campos, int desde) {
    EnUnaTransaccion(base, [&] {
        const db::TableDef def = base.tableDef(tabla);
        int otros = def.fields.size();
        for (const FieldDef& campo : campos)
            if (def.fieldIndex(campo.name) >= 0) --otros;
        if (otros < desde)
            throw DbError(DbErrorCode::InvalidArgument,
                          QStringLiteral("La tabla %1 tiene %2 campos antes de la posición %3")
                              .arg(def.name)
                              .arg(otros)
                              .arg(desde));
        // First every field to the end, in order: moving one then never shifts
        // another that is already in place.
        constexpr int kAlFinal = 1 << 20;
        for (FieldDef campo : campos) {
            campo.ordinalPosition = kAlFinal;
            if (base.tableDef(tabla).fieldIndex(campo.name) >= 0)
                base.recreateField(tabla, campo.name, campo, true);
            else
                base.appendField(tabla, ConLongitudCero(FieldDef{campo.name, campo.type, campo.size}));
        }
        if (otros == desde) return;
        for (int i = 0; i < campos.size(); ++i) {
            FieldDef campo = campos[i];
            campo.ordinalPosition = desde + i;
            base.recreateField(tabla, campo.name, campo, true);
        }
    });
}

bool EscribeEnPrimeraFilaSiHay(Database& base, const QString& tabla,
                               const QVector<QPair<QString, QVariant>>& valores) {
    auto filas = base.openRecordset(tabla, db::RecordsetType::Table);
    if (filas->eof()) return false;
    filas->edit();
    for (const auto& [campo, valor] : valores) filas->setValue(campo, valor);
    filas->update();
    return true;
}

bool SiembraFila(Database& base, const QString& tabla, const QString& criterio,
                 const QVariantList& parametros, const QVector<QPair<QString, QVariant>>& valores) {
    auto filas = base.openRecordset(tabla, db::RecordsetType::Dynaset);
    filas->findFirst(criterio, parametros);
    if (!filas->noMatch()) return false;
    filas->addNew();
    for (const auto& [campo, valor] : valores) filas->setValue(campo, valor);
    filas->update();
    return true;
}

bool CreaIndiceSiFalta(Database& base, const QString& tabla, const db::IndexDef& indice) {
    if (base.tableDef(tabla).index(indice.name)) return false;
    base.createIndex(tabla, indice);
    return true;
}

void CreaIndiceEdicionIndicativo(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    const QString tabla = QStringLiteral("LibroRidedir");
    const QStringList campos{QStringLiteral("Concurso"), QStringLiteral("Edicion"),
                             QStringLiteral("Indicativo")};
    if (!base->hasTable(tabla)) return;
    for (const QString& campo : campos)
        if (!base->hasField(tabla, campo)) return;
    CreaIndiceSiFalta(*base, tabla, {QStringLiteral("ClaveEdicionIndicativo"), campos});
}

void EscribeEnPrimeraFila(Database& base, const QString& tabla, const QString& campo, const QVariant& valor) {
    // Names chosen by the program; the value is bound by the recordset.
    auto filas =
        base.openRecordset(QStringLiteral("Select %1 from %2").arg(campo, tabla), db::RecordsetType::Dynaset);
    if (filas->eof())
        throw DbError(DbErrorCode::NoCurrentRecord, QStringLiteral("La tabla %1 no tiene filas").arg(tabla));
    filas->edit();
    filas->setValue(0, valor);
    filas->update();
}

void CopiaEstructuraTabla(const Database& origen, const QString& tablaOrigen, Database& destino,
                          const QString& tablaNueva) {
    const db::TableDef def = origen.tableDef(tablaOrigen);
    QVector<FieldDef> campos;
    campos.reserve(def.fields.size());
    for (const FieldDef& f : def.fields) {
        FieldDef copia;
        copia.name = f.name;
        copia.type = f.type;
        copia.size = f.size;
        campos.append(copia);
    }
    CreaTabla(destino, tablaNueva, campos);
}

bool AnadeCamposSiFaltan(const QString& nombreBase, bool conReintento, const QString& campoMarca,
                         const QVector<CampoNuevo>& campos) {
    BaseDeUnPaso base(nombreBase, conReintento);
    const QStringList anadidos = AnadeCamposQueFalten(*base, campos);
    return anadidos.contains(campoMarca, Qt::CaseSensitive);
}

void CopiaDeSeguridad(const QString& nombreBase, const QString& copia) {
    const QString destino = files::resolve(copia);
    // An old copy that cannot be removed is left to the copy below to report.
    if (files::exists(destino)) files::removeFile(destino);
    for (const char* cola : {"-wal", "-shm", "-journal"}) {
        const QString resto = destino + QString::fromLatin1(cola);
        if (files::exists(resto)) files::removeFile(resto);
    }
    BaseDeUnPaso base(nombreBase, false);
    try {
        base->execute(QStringLiteral("VACUUM INTO ?"), {destino});
    } catch (const DbError& error) {
        throw DbError(
            DbErrorCode::Generic,
            QStringLiteral("No se puede copiar %1 en %2: %3").arg(nombreBase, copia, error.message()));
    }
}

namespace {

const QString kControl = QStringLiteral("Control");
const QString kVersion2012 = QStringLiteral("Version2012");

}  // namespace

void CompruebaCampoVersion2012(const QString& baseLibro, int& marcaVersion2012) {
    BaseDeUnPaso base(baseLibro, false);
    const bool existe = ExisteCampo(*base, kControl, kVersion2012);  // a missing Control fails here
    marcaVersion2012 = 0;
    if (!existe) return;
    auto control = base->openRecordset(kControl, db::RecordsetType::Table);
    if (control->eof())
        throw DbError(DbErrorCode::NoCurrentRecord, QStringLiteral("La tabla Control no tiene filas"));
    const QVariant valor = control->value(kVersion2012);
    if (!valor.isValid() || valor.isNull())
        throw DbError(DbErrorCode::TypeConversion, QStringLiteral("Control.Version2012 no tiene valor"));
    marcaVersion2012 = static_cast<qint16>(valor.toLongLong());
}

void AnadeCampoVersion2012(const QString& baseLibro, int& marcaVersion2012) {
    BaseDeUnPaso base(baseLibro, false);
    if (ExisteCampo(*base, kControl, kVersion2012)) return;
    EnUnaTransaccion(*base, [&] {
        FieldDef campo = FieldDef::of(kVersion2012, FieldType::Integer);
        campo.allowZeroLength = false;
        base->appendField(kControl, campo);
        EscribeEnPrimeraFila(*base, kControl, kVersion2012, 1);
    });
    marcaVersion2012 = 1;
}

}  // namespace bv::schema
