#include "shell/BasesTrabajo.h"

#include <QFile>
#include <array>
#include <optional>

#include "geo/Mapas.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchFiles.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "schema/FichasEstaciones.h"
#include "schema/Plantillas.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

std::array<QString, 4> lista(const NombresBases& n) {
    return {n.libro, n.paises, n.diplomas, n.concursos};
}

void asigna(const NombresBases& n) {
    auto& g = Shell();
    g.BaseLibro = n.libro;
    g.BasePaises = n.paises;
    g.BaseDiplomas = n.diplomas;
    g.BaseConcursos = n.concursos;
}

void avisaFaltaPlantilla(const QString& nombre) {
    ui::msgBox(
        QStringLiteral("No se puede preparar la base de datos %1 en la carpeta de Brivante:\r\n%2\r\n\r\n"
                       "Vuelva a instalar Brivante.")
            .arg(nombre, files::programFolder()),
        ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
}

// The key of the current logbook from the index; nullopt when the index cannot
// be read. An index without a row gives an empty optional string (isNull).
std::optional<QString> claveDelIndice() {
    try {
        auto indice = db::Database::open(files::resolve(QStringLiteral("LibrosRidedir.mdb")),
                                         db::Database::Mode::ReadOnly);
        auto tabla = indice->openRecordset(QStringLiteral("LibroActual"), db::RecordsetType::Table);
        QString clave;  // null: no row
        if (!tabla->eof()) {
            clave = tabla->text(QStringLiteral("LibroActual"));
            if (clave.isNull()) clave = QLatin1String("");
        }
        tabla->close();
        indice->close();
        return clave;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// The own station kept in the shipped logbook file by an older installation.
QString claveDeVortana() {
    try {
        auto vortana =
            db::Database::open(files::resolve(QStringLiteral("Vortana.Mdb")), db::Database::Mode::ReadOnly);
        auto tabla = vortana->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
        QString clave;
        if (!tabla->eof() && tabla->fieldCount() > 0) clave = tabla->value(0).toString();
        tabla->close();
        vortana->close();
        return clave;
    } catch (const db::DbError&) {
        return {};
    }
}

// Per-logbook files that do not exist yet are made from the fresh copies; an
// existing logbook is never overwritten.
bool completaBasesDeLibro(const NombresBases& destino) {
    const auto nuevas = lista(BasesCopiaNueva());
    const auto destinos = lista(destino);
    for (size_t i = 0; i < destinos.size(); ++i) {
        const QString ruta = files::resolve(destinos[i]);
        if (files::exists(ruta)) continue;
        if (!files::copyFile(files::resolve(nuevas[i]), ruta)) {
            avisaFaltaPlantilla(destinos[i]);
            return false;
        }
    }
    return true;
}

// The fresh copy of a template, made again at every start: no flush to disk.
bool copiaNueva(const QString& origen, const QString& nueva) {
    QFile entrada(origen);
    QFile salida(nueva);
    if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray bloque(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = entrada.read(bloque.data(), bloque.size());
        if (n == 0) return salida.flush();
        if (n < 0 || salida.write(bloque.constData(), n) != n) {
            salida.remove();
            return false;
        }
    }
}

}  // namespace

NombresBases BasesPlantilla() {
    return {QStringLiteral("Vortana.Mdb"), QStringLiteral("Terbalo.Mdb"), QStringLiteral("Zudevivo.Mdb"),
            QStringLiteral("Concurso.Mdb")};
}

NombresBases BasesCopiaNueva() {
    return {QStringLiteral("VortanaNew.Mdb"), QStringLiteral("TerbaloNew.Mdb"),
            QStringLiteral("DiplomasNew.Mdb"), QStringLiteral("ConcursoNew.Mdb")};
}

bool SeleccionaBasesLibroActual(const QString& carpetaPlantillas) {
    const auto plantillas = lista(BasesPlantilla());
    const auto nuevas = lista(BasesCopiaNueva());

    const QString carpeta = carpetaPlantillas.isEmpty() ? schema::CarpetaPlantillas() : carpetaPlantillas;
    // Every shipped file that the start goes on to read, installed in one go
    // when missing: the municipalities database (the look-ups open it by
    // name), the maps drawn at build time, the importers' manuals that the
    // import menu sends the operator to, the member list, the contest
    // catalogue, the CAT and station databases and the station record lists
    // of the start-up steps.
    const QStringList faltan = schema::InstalaBasesDistribuidas(
        carpeta,
        {QString::fromLatin1(schema::kBaseMunicipios), QString::fromLatin1(geo::kBaseMapas),
         QString::fromLatin1(geo::kBaseGeoMapas), QString::fromLatin1(schema::kManualUrdimex),
         QString::fromLatin1(schema::kManualTolvex), QString::fromLatin1(schema::kManualSwislog),
         QString::fromLatin1(schema::kManualSarmex), QString::fromLatin1(schema::kManualPelmex),
         QString::fromLatin1(schema::kManualKingwin), QString::fromLatin1(schema::kBaseSocios),
         QString::fromLatin1(schema::kCatalogoConcursos), QString::fromLatin1(schema::kBaseCat),
         QString::fromLatin1(schema::kBaseEstaciones), QString::fromLatin1(schema::kFichasSuprimidas),
         QString::fromLatin1(schema::kFichasIncorporadas)});
    if (!faltan.isEmpty()) {
        avisaFaltaPlantilla(faltan.first());
        return false;
    }
    // Newer maps replace older ones.
    schema::InstalaFicheroDatosActual(QString::fromLatin1(geo::kBaseMapas), carpeta);
    schema::InstalaFicheroDatosActual(QString::fromLatin1(geo::kBaseGeoMapas), carpeta);

    // The fresh copies are made again at every start: neither the copy nor
    // the start-up steps run on them are flushed to disk.
    for (const QString& nueva : nuevas) files::removeFile(files::resolve(nueva));
    for (size_t i = 0; i < plantillas.size(); ++i) {
        const QString origen = files::resolve(plantillas[i]);
        const QString nueva = files::resolve(nuevas[i]);
        if (!files::exists(origen) || !copiaNueva(origen, nueva)) {
            avisaFaltaPlantilla(plantillas[i]);
            return false;
        }
        db::markScratchFile(nueva);
    }

    if (const auto clave = claveDelIndice()) {
        if (clave->isNull()) {
            asigna(BasesPlantilla());
            return true;
        }
        // A key becomes file names: one that is no callsign names none.
        if (clave->trimmed().isEmpty() || !ClaveLibroValida(*clave)) {
            asigna(BasesCopiaNueva());
            return true;
        }
        const NombresBases deLibro = BasesDeLibro(*clave);
        asigna(deLibro);
        return completaBasesDeLibro(deLibro);
    }

    // No index yet: an installation that kept its one logbook in the shipped
    // files moves to the per-logbook names of its own station.
    const QString clave = claveDeVortana();
    if (clave.trimmed().isEmpty() || !ClaveLibroValida(clave)) {
        asigna(BasesCopiaNueva());
        return true;
    }
    const NombresBases deLibro = BasesDeLibro(clave);
    asigna(deLibro);
    return completaBasesDeLibro(deLibro);
}

}  // namespace bv::shell
