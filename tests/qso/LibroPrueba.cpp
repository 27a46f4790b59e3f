#include "LibroPrueba.h"

#include <QDir>
#include <QFile>

#include "qso/nucleo/Satelites.h"
#include "schema/Plantillas.h"
#include "stations/Estaciones.h"

namespace bv::test {

using db::FieldDef;
using db::FieldType;

namespace {

bool CopiaPlantilla(const QString& carpeta, const char* plantilla, const QString& destino) {
    const QString origen = QDir(carpeta).filePath(QLatin1String(plantilla));
    if (!QFile::exists(origen) || !QFile::copy(origen, destino)) return false;
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// The shipped band row, with "2.4G" as user band 8 (the 17th button).
void PreparaBanda(db::Database& libro) {
    libro.execute(QStringLiteral("UPDATE Banda SET BandaUsuario8 = '2.4G'"));
}

void CreaDiplomas(const QString& ruta) {
    auto d = db::Database::create(ruta);
    d->createTable(
        {QStringLiteral("Diploma"),
         {FieldDef::of(QStringLiteral("NumeroDiploma"), FieldType::Long),
          FieldDef::text(QStringLiteral("Diploma"), 50), FieldDef::text(QStringLiteral("ReferenciaTipo"), 16),
          FieldDef::of(QStringLiteral("NoRequiereEntidad"), FieldType::Boolean)},
         {}});
    d->createTable(
        {QStringLiteral("RefValidas"),
         {FieldDef::of(QStringLiteral("NumeroDiploma"), FieldType::Long),
          FieldDef::text(QStringLiteral("Referencia"), 32), FieldDef::text(QStringLiteral("Entidad"), 32)},
         {}});
    d->createTable(
        {QStringLiteral("ListaLog"), {FieldDef::of(QStringLiteral("NumeroQso"), FieldType::Long)}, {}});
    d->execute(QStringLiteral("INSERT INTO Diploma VALUES (1, 'DME', 'DME-', 0)"));
    d->execute(QStringLiteral("INSERT INTO RefValidas VALUES (1, '28079', 'MADRID')"));
}

}  // namespace

LibroPrueba::LibroPrueba(const QString& carpeta) {
    QString dir = carpeta;
    if (dir.isEmpty()) {
        temporal_ = std::make_unique<TempFolder>(true);
        dir = temporal_->path();
    }
    const QDir d(dir);
    rutaLibro = d.filePath(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
    rutaPaises = d.filePath(QStringLiteral("PaisesDeEA4ZZZ.Mdb"));
    rutaDiplomas = d.filePath(QStringLiteral("DiplomasDeEA4ZZZ.Mdb"));
    rutaEstaciones = d.filePath(QStringLiteral("Estacion.Mdb"));
    Prepara({});
}

bool LibroPrueba::RehazDesde(const QString& plantillas) {
    Cierra();
    for (const QString& f : {rutaEstaciones, rutaLibro, rutaPaises, rutaDiplomas})
        if (QFile::exists(f) && !QFile::remove(f)) return false;
    Prepara(plantillas);
    return listo_;
}

void LibroPrueba::Prepara(const QString& plantillas) {
    const QString origen = plantillas.isEmpty() ? schema::CarpetaPlantillas() : plantillas;
    listo_ = false;
    qso::CargaSatelitesPredefinidos();
    qso::CargaModosPropagacionPredefinidos();
    if (QFile::exists(rutaEstaciones)) {
        libro = db::Database::open(rutaLibro);
        estaciones = db::Database::open(rutaEstaciones);
    } else {
        if (!CopiaPlantilla(origen, "BvLXX01", rutaLibro) || !CopiaPlantilla(origen, "BvPXX02", rutaPaises))
            return;
        libro = db::Database::open(rutaLibro);
        PreparaBanda(*libro);
        qso::CreaTablaSatelites(*libro);
        qso::CreaTablaModosPropagacion(*libro);
        CreaDiplomas(rutaDiplomas);
        // Last: its presence tells that the others are complete.
        estaciones = db::Database::create(rutaEstaciones);
        estaciones->createTable(estaciones::DefinicionEstacionesPlantilla());
    }
    qso::CargaListaSatelites(*libro);
    qso::CargaListaModosPropagacion(*libro);
    paises.AbreBasePaises(rutaPaises);

    contexto.Libro = libro;
    contexto.Estaciones = estaciones;
    contexto.Paises = &paises;
    contexto.Entorno.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
    contexto.Entorno.BaseLibro = rutaLibro;
    contexto.Entorno.BaseDiplomas = rutaDiplomas;
    contexto.IndiceBandaActual = 4;
    contexto.IndiceModoActual = 1;
    listo_ = true;
}

void LibroPrueba::Cierra() {
    paises.CierraBasePaises();
    contexto = {};
    libro.reset();
    estaciones.reset();
}

LibroPrueba::~LibroPrueba() {
    // Closed before the temporary folder goes.
    Cierra();
}

QString LibroPrueba::Volcado() {
    QString t;
    auto vuelca = [&](db::Database& base) {
        for (const QString& tabla : base.tableNames()) {
            t += QStringLiteral("== ") + tabla + QLatin1Char('\n');
            auto rs = base.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla),
                                         db::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->moveNext()) {
                for (int i = 0; i < rs->fieldCount(); ++i) {
                    const QVariant v = rs->value(i);
                    t += v.isNull() ? QStringLiteral("<null>") : v.toString();
                    t += QLatin1Char('|');
                }
                t += QLatin1Char('\n');
            }
        }
    };
    vuelca(*libro);
    vuelca(*paises.BasePaisesAbierta());
    vuelca(*estaciones);
    auto diplomas = db::Database::open(rutaDiplomas);
    vuelca(*diplomas);
    return t;
}

QString LibroPrueba::Marca(const QString& clave, const QString& campo) {
    return paises.BasePaisesAbierta()
        ->scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(campo), {clave})
        .toString();
}

}  // namespace bv::test
