/*
 * Brings the awards database up to the structure the program needs, by adding fields, cloning the
 * logbook's table structure and widening the mode fields. The public steps are thin: the field
 * steps go through anadeGrupo, the scratch tables through CreaTablaLibro, and the changes run
 * inside enTransaccion, which undoes them and passes the exception on when one fails. Steps share
 * no open connection, and each can be run again on a database that already has its change.
 */
#include "awards/nucleo/PasosDiplomas.h"

#include <initializer_list>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"

namespace bv::diplomas {

namespace {

using db::FieldDef;
using db::FieldType;

std::shared_ptr<db::Database> abre(const QString& nombre) {
    return db::Database::open(files::resolve(nombre));
}

// Runs `cambio` in one write transaction of `base`, taken before the test.
template <typename F>
void enTransaccion(db::Database& base, F&& cambio) {
    base.beginTrans();
    try {
        cambio();
        // The commit is inside the try, so a commit that throws is rolled back as well.
        base.commitTrans();
    } catch (...) {
        base.rollback();
        throw;
    }
}

// Only the group's first field is tested, by its exact name.
void anadeGrupo(const QString& baseDiplomas, FieldType tipo, std::initializer_list<const char*> campos) {
    // `campos` must not be empty, as its first name is read unconditionally. Since a group is
    // added whole or not at all, that first name stands for the rest; a field added later to an
    // existing list would not reach databases that already have the first one, so it needs a group
    // of its own.
    auto base = abre(baseDiplomas);
    const QString tabla = QStringLiteral("Diploma");
    enTransaccion(*base, [&] {
        // This leaves only the lambda: the transaction, with nothing in it, is still committed and
        // the base closed.
        if (base->hasField(tabla, QString::fromLatin1(*campos.begin()), Qt::CaseSensitive)) return;
        for (const char* campo : campos) base->appendField(tabla, FieldDef::of(QString::fromLatin1(campo), tipo));
    });
    base->close();
}

void anadeSiNo(const QString& baseDiplomas, std::initializer_list<const char*> campos) {
    anadeGrupo(baseDiplomas, FieldType::Boolean, campos);
}

int tamanoModo(db::Database& base, const QString& tabla) {
    const db::TableDef def = base.tableDef(tabla);
    const FieldDef* modo = def.field(QStringLiteral("Modo"));
    // A table without the field is an error, not a width of 0, which AmpliaCampoModoDiplomas would
    // take as a field to widen.
    if (!modo) throw db::DbError(db::DbErrorCode::ItemNotFound, tabla + QStringLiteral(".Modo"));
    return modo->size;
}

}  // namespace

void AnadeCamposMiEstacion(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"MiEstacionFija", "MiEstacionPortable", "MiEstacionMovil", "MiEstacionMovilMaritima",
                             "MiEstacionMovilAerea"});
}

void AnadeCamposQRP(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"QRP", "MiEstacionQRP"});
}

void AnadeCamposPortableQRP(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"PortableQRP", "MiEstacionPortableQRP"});
}

void AnadeCamposMovilQRP(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"MovilQRP", "MovilAereaQRP", "MovilMaritimaQRP", "MiEstacionMovilQRP",
                             "MiEstacionMovilAereaQRP", "MiEstacionMovilMaritimaQRP"});
}

void AnadeCampoFechaHasta(const QString& baseDiplomas) {
    anadeGrupo(baseDiplomas, FieldType::Date, {"FechaHasta"});
}

void AnadeCamposConfirmadoPor(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"ConfirmadoPorLOTW", "ConfirmadoPorEQSL", "ConfirmadoPorOTROS"});
}

void AnadeCampoConfirmadoPorQDure(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"ConfirmadoPorQDure"});
}

void AnadeCampoNoRequiereEntidad(const QString& baseDiplomas) {
    anadeSiNo(baseDiplomas, {"NoRequiereEntidad"});
}

void CreaTablaLibro(const QString& baseDiplomas, const QString& baseLibro, const QString& tabla) {
    db::TableDef nueva;
    nueva.name = tabla;
    {
        // The logbook is only read, and it is closed before the awards database is opened;
        // `origen` keeps the definition.
        auto libro = db::Database::open(files::resolve(baseLibro), db::Database::Mode::ReadOnly);
        const db::TableDef origen = libro->tableDef(QStringLiteral("LibroRidedir"));
        libro->close();
        for (const FieldDef& f : origen.fields) {
            FieldDef campo;
            campo.name = f.name;
            campo.type = f.type == FieldType::Counter ? FieldType::Long : f.type;
            // Width is carried over for Text only, and the zero-length permission for Text and
            // Memo; other types keep what a new FieldDef has.
            if (campo.type == FieldType::Text) campo.size = f.size;
            if (campo.type == FieldType::Text || campo.type == FieldType::Memo)
                campo.allowZeroLength = f.allowZeroLength;
            nueva.fields.append(campo);
        }
    }
    auto base = abre(baseDiplomas);
    enTransaccion(*base, [&] {
        for (const QString& nombre : base->tableNames()) {
            // The names are compared with letter case. The loop ends at the drop, since one table
            // at most can have the name.
            if (nombre == tabla) {
                base->dropTable(nombre);
                break;
            }
        }
        // Drop and creation share the transaction, so if the creation fails the old table comes
        // back with its rows.
        base->createTable(nueva);
    });
    base->close();
}

void CreaTablaLibroTemporal(const QString& baseDiplomas, const QString& baseLibro) {
    CreaTablaLibro(baseDiplomas, baseLibro, QStringLiteral("LibroRidedir"));
}

void CreaTablaLibroPaises(const QString& baseDiplomas, const QString& baseLibro) {
    CreaTablaLibro(baseDiplomas, baseLibro, QStringLiteral("LibroPaises"));
}

void CreaTablaLibroProvincias(const QString& baseDiplomas, const QString& baseLibro) {
    CreaTablaLibro(baseDiplomas, baseLibro, QStringLiteral("LibroProvincias"));
}

void AmpliaCampoModoDiplomas(const QString& baseDiplomas) {
    constexpr int kModo = 12;
    const QString validos = QStringLiteral("ModosValidos");
    const QString obligados = QStringLiteral("ModosObligados");
    {
        auto base = abre(baseDiplomas);
        const int tamano = tamanoModo(*base, validos);
        base->close();
        // This first look decides whether a copy is made at all, so a database already widened is
        // not copied at each start.
        if (tamano >= kModo) return;
    }
    // "Copia" is put before the name as passed, so `baseDiplomas` has to be a bare file name, with
    // no folder in front.
    const QString copia = files::resolve(QStringLiteral("Copia") + baseDiplomas);
    files::removeFile(copia);  // there may be none
    // The copy is taken with this function's connection closed and before the first change, so it
    // holds the narrow fields.
    db::copyDatabase(files::resolve(baseDiplomas), copia);

    auto base = abre(baseDiplomas);
    FieldDef modo = FieldDef::text(QStringLiteral("Modo"), kModo);
    modo.allowZeroLength = true;
    enTransaccion(*base, [&] {
        for (const QString& tabla : {validos, obligados}) {
            // Widths are measured again inside the transaction, as another program may have
            // changed them since the first look. A field of 6 becomes 12; one of 20 stays.
            if (tamanoModo(*base, tabla) < kModo) base->recreateField(tabla, QStringLiteral("Modo"), modo, true);
        }
    });
    base->close();
}

}  // namespace bv::diplomas
