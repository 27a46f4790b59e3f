/*
 * Builds and takes down the folder that the awards tests run in. The constructor copies the
 * templates, creates the logbook index and then adds the key and the station; the destructor puts
 * the shared program state and the programs folder back. Because that state is global, two of
 * these folders should not live at the same time.
 */
#include "ApoyoDiplomas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "awards/nucleo/Diplomas.h"
#include "platform/db/Database.h"
#include "platform/files/Programs.h"
#include "schema/LibrosRidedir.h"

namespace bv::test {

CarpetaDiplomas::CarpetaDiplomas(const QVariant& clave, bool conEstacion) : carpeta_(true) {
    diplomas::ReiniciaDiplomas();
    files::setProgramsFolder(binDir());
    Copia(QStringLiteral("BvLXX01"), QStringLiteral("Vortana.Mdb"));
    Copia(QStringLiteral("BvDXX03"), QStringLiteral("Zudevivo.Mdb"));
    schema::CreaBaseLibrosRidedir(QStringLiteral("Vortana.Mdb"));
    auto indice = Abre(QStringLiteral("LibrosRidedir.mdb"));
    // A Null QVariant passes the first test and inserts Null. A QVariant holding a null QString
    // passes neither and inserts nothing, while an empty but not null string passes the second and
    // inserts "".
    if (clave.isNull() || !clave.toString().isNull())
        indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES (?)"), {clave});
    indice->close();
    if (conEstacion) {
        auto libro = Abre(QStringLiteral("Vortana.Mdb"));
        libro->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Operador, Provincia) VALUES (?, ?, ?)"),
                       {QStringLiteral("EA4XX"), QStringLiteral("Ana"), QStringLiteral("MADRID")});
        libro->close();
    }
}

CarpetaDiplomas::~CarpetaDiplomas() {
    diplomas::ReiniciaDiplomas();
    files::setProgramsFolder({});
}

void CarpetaDiplomas::Copia(const QString& plantilla, const QString& nombre) const {
    const QString origen = QDir(binDir()).filePath(QStringLiteral("Plantillas/") + plantilla);
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(file(nombre));
    ASSERT_TRUE(QFile::copy(origen, file(nombre))) << origen.toStdString();
    // The copy takes over the template's permissions, and a read-only one could not be written to
    // by the tests.
    QFile(file(nombre)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

std::shared_ptr<db::Database> CarpetaDiplomas::Abre(const QString& nombre) const {
    return db::Database::open(file(nombre));
}

QStringList CarpetaDiplomas::Campos(const QString& base, const QString& tabla) const {
    auto b = db::Database::open(file(base), db::Database::Mode::ReadOnly);
    QStringList nombres;
    // A missing table gives an empty list, so a test can ask for it without an exception.
    if (!b->hasTable(tabla)) return nombres;
    for (const db::FieldDef& f : b->tableDef(tabla).fields) nombres << f.name;
    return nombres;
}

}  // namespace bv::test
