/*
 * Builds small municipalities databases for the tests to search. A copy of the template is emptied
 * of rows, and the row helpers then fill it, scrambling names and codes with the program's own
 * routines while provinces and positions go in as plain text. UsaMunicipiosJuntoAlLibro runs the
 * whole sequence and then points the look-ups at the result through a path shared by the whole
 * program.
 */
#include "MunicipiosPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comun/Cifrado.h"
#include "geo/Municipios.h"
#include "support/TempFolder.h"

namespace bv::test {

namespace {

// An absent position is stored as NULL, not as empty text.
QVariant Posicion(const QString& valor) {
    return valor.isEmpty() ? QVariant() : QVariant(valor);
}

// Takes a copy because the scrambler is handed the name itself; whatever it does to it stays here.
QString Nombre(QString nombre) {
    QString cifrado;
    comun::CodificaTextoMunicipios(nombre, cifrado);
    return cifrado;
}

QString Codigo(const QString& codigo) {
    QString cifrado;
    comun::CodificaCodigoMunicipio(codigo, cifrado);
    return cifrado;
}

}  // namespace

// QFile::copy does not overwrite, so this also fails when `ruta` already exists.
bool CopiaPlantillaMunicipios(const QString& ruta) {
    const QString origen = QDir(binDir()).filePath(QStringLiteral("Plantillas/Municip.mdb"));
    if (!QFile::exists(origen) || !QFile::copy(origen, ruta)) return false;
    // QFile::copy carries the permissions over, and the rows could not be deleted from a copy of a
    // read-only template.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    // The shipped rows out: each test knows every row it looks up.
    auto base = db::Database::open(ruta);
    base->execute(QStringLiteral("DELETE FROM Municipios"));
    base->execute(QStringLiteral("DELETE FROM Poblaciones"));
    base->close();
    return true;
}

// The town row carries the municipality's code, which is how a town search can find it.
void AnadeMunicipio(db::Database& base, const QString& nombre, const QString& codigo,
                    const QString& provincia, const QString& latitud, const QString& longitud) {
    base.execute(QStringLiteral("INSERT INTO Municipios VALUES (?, ?, ?, ?, ?)"),
                 {Nombre(nombre), Codigo(codigo), provincia, Posicion(latitud), Posicion(longitud)});
    base.execute(QStringLiteral("INSERT INTO Poblaciones VALUES (?, ?, ?, ?, ?)"),
                 {Nombre(nombre), Codigo(codigo), provincia, Posicion(latitud), Posicion(longitud)});
}

// Goes into Poblaciones alone and without a code; the list window shows such a town as (-----).
void AnadePoblacion(db::Database& base, const QString& nombre, const QString& provincia,
                    const QString& latitud, const QString& longitud) {
    base.execute(QStringLiteral("INSERT INTO Poblaciones VALUES (?, '', ?, ?, ?)"),
                 {Nombre(nombre), provincia, Posicion(latitud), Posicion(longitud)});
}

void AnadeFilasComunes(db::Database& base) {
    AnadeMunicipio(base, QStringLiteral("MADRID"), QStringLiteral("28079"), QStringLiteral("28"),
                   QStringLiteral("40,4168"), QStringLiteral("-3,7038"));
    // The one position with a decimal point; the others use a comma, so both spellings get read.
    AnadeMunicipio(base, QStringLiteral("ALCALA DE HENARES"), QStringLiteral("28005"), QStringLiteral("28"),
                   QStringLiteral("40.4819"), QStringLiteral("-3.3636"));
    // Must stay before the MOSTOLES of Sevilla: a search without a province is expected to give
    // the first row, 28092.
    AnadeMunicipio(base, QStringLiteral("MOSTOLES"), QStringLiteral("28092"), QStringLiteral("28"));
    AnadeMunicipio(base, QStringLiteral("BARCELONA"), QStringLiteral("08019"), QStringLiteral("08"),
                   QStringLiteral("41,3851"), QStringLiteral("2,1734"));
    AnadeMunicipio(base, QStringLiteral("BADALONA"), QStringLiteral("08015"), QStringLiteral("08"),
                   QStringLiteral("41,4500"), QStringLiteral("2,2474"));
    AnadeMunicipio(base, QStringLiteral("SEVILLA"), QStringLiteral("41091"), QStringLiteral("41"),
                   QStringLiteral("37,3891"), QStringLiteral("-5,9845"));
    AnadeMunicipio(base, QStringLiteral("MOSTOLES"), QStringLiteral("41999"), QStringLiteral("41"),
                   QStringLiteral("37,0"), QStringLiteral("-5,0"));
    AnadePoblacion(base, QStringLiteral("ARAVACA"), QStringLiteral("28"), QStringLiteral("40,4560"),
                   QStringLiteral("-3,7840"));
    AnadePoblacion(base, QStringLiteral("EL SOTO"), QStringLiteral("28"));
}

// A file already there is used as it is, so calling this again for the same logbook does not
// double the rows. The path stays set afterwards, until something sets another.
bool UsaMunicipiosJuntoAlLibro(const QString& rutaLibro) {
    const QString ruta = QFileInfo(rutaLibro).absolutePath() + QStringLiteral("/Municip.mdb");
    if (!QFile::exists(ruta)) {
        if (!CopiaPlantillaMunicipios(ruta)) return false;
        auto base = db::Database::open(ruta);
        AnadeFilasComunes(*base);
        base->close();
    }
    geo::EstableceRutaBaseMunicipios(ruta);
    return true;
}

}  // namespace bv::test
