/*
 * Works out what part a database file plays in the current run, and uses that to name the features
 * it affects or to prepare its replacement. RolEnUso decides the part, asking the names held in
 * Shell() before the general rule of the schema library. PreparaBaseReparada reuses the ordinary
 * start-up batches, which work on those shared names, by pointing one of them at the new file for
 * a while. NombresGuardados puts the names back afterwards, so the session goes on with its own
 * files.
 */
#include "shell/BasesDanadas.h"

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/LibrosRidedir.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"

namespace bv::shell {

namespace {

bool MismoFichero(const QString& ruta, const QString& nombre) {
    // Only the file names are compared, without folders or case, so "C:/a/Libro.mdb" matches
    // "libro.MDB". An empty name matches nothing.
    return !nombre.isEmpty() &&
           QFileInfo(ruta).fileName().compare(QFileInfo(nombre).fileName(), Qt::CaseInsensitive) == 0;
}

// The kind of the file for this run: the current logbook's names first.
schema::RolBase RolEnUso(const QString& ruta, bool* actual) {
    const auto& g = Shell();
    // Holds pointers to the names, so the comparison sees their values at the time of the call.
    // The first match wins.
    const std::pair<const QString*, schema::RolBase> actuales[] = {
        {&g.BaseLibro, schema::RolBase::Libro},
        {&g.BasePaises, schema::RolBase::Paises},
        {&g.BaseDiplomas, schema::RolBase::Diplomas},
        {&g.BaseConcursos, schema::RolBase::Concursos},
    };
    for (const auto& [nombre, rol] : actuales) {
        if (MismoFichero(ruta, *nombre)) {
            if (actual) *actual = true;
            return rol;
        }
    }
    if (actual) *actual = false;
    // Not one of the current four: the kind comes from the file itself, and `actual` tells the
    // caller that it is not in use now.
    return schema::RolDeBase(ruta);
}

// The working names as they were, on every way out.
class NombresGuardados {
public:
    NombresGuardados() : g_(Shell()) {
        libro_ = g_.BaseLibro;
        paises_ = g_.BasePaises;
        diplomas_ = g_.BaseDiplomas;
        concursos_ = g_.BaseConcursos;
        marca_ = g_.MarcaVersion2012;
    }
    // Runs when an exception leaves the scope too, so a batch that throws does not leave the
    // session on the new file.
    ~NombresGuardados() {
        g_.BaseLibro = libro_;
        g_.BasePaises = paises_;
        g_.BaseDiplomas = diplomas_;
        g_.BaseConcursos = concursos_;
        g_.MarcaVersion2012 = marca_;
    }
    // A copy would write the names back a second time, perhaps over later changes, so copying is
    // ruled out.
    NombresGuardados(const NombresGuardados&) = delete;
    NombresGuardados& operator=(const NombresGuardados&) = delete;

private:
    GlobalesShell& g_;
    QString libro_, paises_, diplomas_, concursos_;
    int marca_ = 0;
};

}  // namespace

QString UsosDeBaseDanada(const QString& ruta) {
    bool actual = false;
    switch (RolEnUso(ruta, &actual)) {
        case schema::RolBase::Libro:
            return actual ? QStringLiteral(
                                "el Libro de Ridedir: las ventanas de Libro, Ruedas y Concursos, las "
                                "estadísticas, las QSL y las etiquetas")
                          : QStringLiteral("ese Libro de Ridedir, cuando se elija como libro actual");
        case schema::RolBase::Paises:
            return actual ? QStringLiteral(
                                "los países y prefijos: la ventana de Países, las estadísticas y el "
                                "registro de QSO en Libro, Ruedas y Concursos")
                          : QStringLiteral(
                                "los países de ese Libro de Ridedir, cuando se elija como libro actual");
        case schema::RolBase::Diplomas:
            return actual ? QStringLiteral("los diplomas (Zudevivo) y la renumeración del libro")
                          : QStringLiteral(
                                "los diplomas de ese Libro de Ridedir, cuando se elija como libro actual");
        case schema::RolBase::Concursos:
            return actual
                       ? QStringLiteral("los concursos: la ventana de Concursos y sus ventanas de registro")
                       : QStringLiteral(
                             "los concursos de ese Libro de Ridedir, cuando se elija como libro actual");
        case schema::RolBase::Otra:
            break;
    }
    // Reached only for files that are not of a logbook's four kinds. The texts have accents and
    // are decoded as UTF-8.
    static const std::pair<const char*, const char*> comunes[] = {
        {schema::kBaseLibrosRidedir, "la lista de Libros de Ridedir: elegir, crear o borrar un libro"},
        {schema::kBaseEstaciones,
         "el directorio de estaciones: la ventana de Estaciones y las fichas de corresponsal de Libro, "
         "Ruedas y "
         "Concursos"},
        {schema::kBaseCat, "el control del equipo por CAT"},
        {schema::kBaseSocios, "la consulta de socios de la asociación"},
        {schema::kBaseMunicipios, "los municipios y localidades"},
        {schema::kBaseInformes, "los listados e impresos"},
        {schema::kBaseSonidos, "los sonidos y las llamadas de voz"},
        {schema::kCatalogoConcursos, "el catálogo de concursos"},
    };
    for (const auto& [nombre, usos] : comunes)
        if (MismoFichero(ruta, QString::fromLatin1(nombre))) return QString::fromUtf8(usos);
    return {};
}

void PreparaBaseReparada(const QString& original, const QString& nueva) {
    schema::CreaDesdePlantilla(original, nueva);
    // The kind is taken from the original, whose name is the one the program knows, and before any
    // working name changes.
    const schema::RolBase rol = RolEnUso(original, nullptr);
    if (rol == schema::RolBase::Otra) return;

    // The batches run on the working names: the new file takes its kind's
    // name for as long as they run.
    NombresGuardados guardados;
    auto& g = Shell();
    const QString ruta = QFileInfo(nueva).absoluteFilePath();
    switch (rol) {
        case schema::RolBase::Libro:
            g.BaseLibro = ruta;
            // Only a logbook goes through these steps, after BaseLibro points at the new file and
            // before the batches.
            PasosDeCarga();
            break;
        case schema::RolBase::Paises:
            g.BasePaises = ruta;
            break;
        case schema::RolBase::Diplomas:
            g.BaseDiplomas = ruta;
            break;
        case schema::RolBase::Concursos:
            g.BaseConcursos = ruta;
            break;
        case schema::RolBase::Otra:
            break;
    }
    // The mark starts from 0 for these batches, whatever the session had; `guardados` restores it.
    // Only the name of the file's own kind was changed, so the other three still point at the
    // session's files while the batches run.
    g.MarcaVersion2012 = 0;
    PrimerLote();
    SegundoLote();
    TercerLote();
}

}  // namespace bv::shell
