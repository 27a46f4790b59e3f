/*
 * Finds out which logbook is current and reads the settings the awards program takes from it.
 * EligeBasesDatosLibro stores the database names in the shared ProgramaDiplomas; CargaTantoPorCien
 * and CargaEstacionBase then open whatever BaseLibro names there, so it has to run before them.
 * The databases are opened read-only and closed again within each call.
 */
#include "awards/nucleo/BasesDiplomas.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/LibrosRidedir.h"

namespace bv::diplomas {

NombresBasesDiplomas NombresDeClave(const QString& clave) {
    if (clave.isEmpty()) return {QStringLiteral("Vortana.Mdb"), QStringLiteral("Zudevivo.Mdb"), QStringLiteral("Terbalo.Mdb")};
    QString k = clave;
    // A name never leaves the program folder.
    k.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString ext = QStringLiteral(".Mdb");
    return {QStringLiteral("LibroDe") + k + ext, QStringLiteral("DiplomasDe") + k + ext,
            QStringLiteral("PaisesDe") + k + ext};
}

// The three names change together or not at all: a refused key returns before the first
// assignment.
ResultadoBases EligeBasesDatosLibro(ProgramaDiplomas& e, QString* claveLeida) {
    QString clave;
    {
        auto indice = db::Database::open(files::resolve(QString::fromLatin1(schema::kBaseLibrosRidedir)),
                                         db::Database::Mode::ReadOnly);
        auto tabla = indice->openRecordset(QStringLiteral("LibroActual"), db::RecordsetType::Table);
        if (!tabla->eof()) clave = tabla->text(QStringLiteral("LibroActual"));
        tabla->close();
        indice->close();
    }
    // Handed out before the check, so the caller can show the key that was refused.
    if (claveLeida) *claveLeida = clave;
    // An empty key skips the rule because it stands for the default names.
    if (!clave.isEmpty() && !schema::ClaveLibroValida(clave)) return ResultadoBases::ClaveRechazada;
    const NombresBasesDiplomas n = NombresDeClave(clave);
    e.BaseLibro = n.libro;
    e.BaseDiplomas = n.diplomas;
    e.BasePaises = n.paises;
    return ResultadoBases::Elegidas;
}

void CargaTantoPorCien(ProgramaDiplomas& e) {
    auto libro = db::Database::open(files::resolve(e.BaseLibro), db::Database::Mode::ReadOnly);
    const QVariant valor = libro->scalar(QStringLiteral("Select TantoPorCien From control"));
    libro->close();
    bool numero = false;
    // The conversion flag, not the number, decides the fallback: a stored 0 stays 0, while Null or
    // a text such as "abc" leaves the flag false and gives 1.
    const int p = valor.isNull() ? 0 : valor.toString().toInt(&numero);
    e.TantoPorCienVentana = numero ? p : 1;
}

bool CargaEstacionBase(ProgramaDiplomas& e) {
    auto libro = db::Database::open(files::resolve(e.BaseLibro), db::Database::Mode::ReadOnly);
    auto tabla = libro->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
    // Checked before the station is touched, so an empty table leaves the earlier values in place.
    if (tabla->eof()) {
        tabla->close();
        libro->close();
        return false;
    }
    auto campo = [&](const char* nombre) { return tabla->text(QString::fromLatin1(nombre)); };
    // A reference, so the assignments below write straight into the program's state.
    EstacionBaseDiplomas& s = e.Estacion;
    s.CodigoMunicipioEstacionBase = campo("codigoMunicipio");
    s.IndicativoEstacionBase = campo("Indicativo");
    s.OperadorEstacionBase = campo("Operador");
    s.PoblacionEstacionBase = campo("Poblacion");
    s.CodigoPostalEstacionBase = campo("Codigo_Postal");
    s.DireccionEstacionBase = campo("Direccion");
    s.ProvinciaEstacionBase = campo("Provincia");
    s.PaisEstacionBase = campo("Pais");
    tabla->close();
    libro->close();
    return true;
}

}  // namespace bv::diplomas
