/*
 * Maps database names to the shipped templates and copies those templates into the program folder
 * or into new databases. RolDeBase sorts a name into a role, PlantillaDeBase turns the role or the
 * name into a template path, and CreaDesdePlantilla copies that template or falls back to an empty
 * database. The Instala functions fill gaps in the program folder from the two shipped lists or
 * from a name given by the caller. InstalaFicheroDatosActual alone replaces a file that is already
 * installed.
 */
#include "schema/Plantillas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"

namespace bv::schema {

// The order must match RolBase, because PlantillaDeBase uses the role's number as the index here:
// RolBase::Diplomas is 2 and picks BvDXX03.
const std::array<BaseDistribuida, 4>& BasesDistribuidas() {
    static const std::array<BaseDistribuida, 4> bases = {{
        {"BvLXX01", "Vortana.Mdb"},
        {"BvPXX02", "Terbalo.Mdb"},
        {"BvDXX03", "Zudevivo.Mdb"},
        {"BvCXX04", "Concurso.Mdb"},
    }};
    return bases;
}

const std::array<FicheroDistribuido, 9>& FicherosDistribuidos() {
    static const std::array<FicheroDistribuido, 9> ficheros = {{
        {"BvCat", kBaseCat},
        {"Estacion", kBaseEstaciones},
        {"ZodevaVUZ", kBaseSocios},
        {"Municip", kBaseMunicipios},
        {"AdmRpt", kBaseInformes},
        {"BvConfConcursos", kCatalogoConcursos},
        {"VazIvOro", kBaseSonidos},
        {"BvVXX05", kPlantillaComarcas},
        {"AdmCluster", kBaseClusters},
    }};
    return ficheros;
}

// Any folder in `nombre` is dropped first, so a full path and a bare file name give the same role.
RolBase RolDeBase(const QString& nombre) {
    const QString fichero = QFileInfo(nombre).fileName();
    static const struct {
        const char* prefijo;  // + key + ".Mdb"
        const char* distribuida;
        const char* nueva;
        RolBase rol;
    } roles[] = {
        {"LibroDe", "Vortana.Mdb", "VortanaNew.Mdb", RolBase::Libro},
        {"PaisesDe", "Terbalo.Mdb", "TerbaloNew.Mdb", RolBase::Paises},
        {"DiplomasDe", "Zudevivo.Mdb", "DiplomasNew.Mdb", RolBase::Diplomas},
        {"ConcursosDe", "Concurso.Mdb", "ConcursoNew.Mdb", RolBase::Concursos},
    };
    for (const auto& r : roles) {
        const QString prefijo = QString::fromLatin1(r.prefijo);
        if (fichero.compare(QString::fromLatin1(r.distribuida), Qt::CaseInsensitive) == 0 ||
            fichero.compare(QString::fromLatin1(r.nueva), Qt::CaseInsensitive) == 0 ||
            (fichero.size() > prefijo.size() + 4 && fichero.startsWith(prefijo, Qt::CaseInsensitive) &&
             fichero.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)))
            return r.rol;
    }
    return RolBase::Otra;
}

QString PlantillaDeBase(const QString& nombre, const QString& carpetaPlantillas) {
    const RolBase rol = RolDeBase(nombre);
    // Otra must not reach the index: its number is 4, one past the last of the four bases.
    if (rol != RolBase::Otra)
        return files::resolveIn(carpetaPlantillas,
                                QString::fromLatin1(BasesDistribuidas()[size_t(rol)].plantilla));
    const QString fichero = QFileInfo(nombre).fileName();
    for (const FicheroDistribuido& f : FicherosDistribuidos())
        if (fichero.compare(QString::fromLatin1(f.fichero), Qt::CaseInsensitive) == 0)
            return files::resolveIn(carpetaPlantillas, QString::fromLatin1(f.fichero));
    return {};
}

// The name of `original` alone chooses the template; its content is not read, and it need not
// exist.
void CreaDesdePlantilla(const QString& original, const QString& nueva) {
    const QString plantilla = PlantillaDeBase(QFileInfo(original).fileName());
    // A name with no template and a template absent from the disk end the same way, with an empty
    // database and no error. Only a copy that fails throws.
    if (plantilla.isEmpty() || !files::exists(plantilla)) {
        db::Database::create(nueva)->close();
        return;
    }
    if (!files::copyFile(plantilla, nueva, true))
        throw db::DbError(db::DbErrorCode::Generic,
                          QStringLiteral("No se puede copiar la plantilla %1 en %2").arg(plantilla, nueva));
}

QString CarpetaPlantillas() {
    const QString programas = QCoreApplication::applicationDirPath();
    const QString junto = QDir(programas).filePath(QStringLiteral("Plantillas"));
    if (QFileInfo(junto).isDir()) return junto;
    const QString arbol = QDir::cleanPath(programas + QStringLiteral("/../bin/Plantillas"));
    if (QFileInfo(arbol).isDir()) return arbol;
    // With neither folder present the path beside the program is still returned, so callers find
    // no templates in it and report the files as missing.
    return junto;
}

namespace {

// Copies `plantilla` to `destino` unless a file of that name (any case) is
// there. copyFile never leaves a half-written target.
bool InstalaSiFalta(const QString& plantilla, const QString& destino) {
    const QString ruta = files::resolve(destino);
    // A file already in place counts as success before the template is looked at, so a missing
    // template matters only when the file is missing too.
    if (files::exists(ruta)) return true;
    return files::exists(plantilla) && files::copyFile(plantilla, ruta, false);
}

}  // namespace

QStringList InstalaBasesDistribuidas(const QString& carpetaPlantillas, const QStringList& otros) {
    files::programFolder();  // created when missing
    QVector<files::FileCopy> copias;
    // `nombres` runs parallel to the start of `copias`: entry i of both is the same file. Each
    // base adds two entries to both lists, its template and its working copy, and the awards
    // template adds a ninth.
    QStringList nombres;
    for (const BaseDistribuida& base : BasesDistribuidas()) {
        const QString plantilla = files::resolveIn(carpetaPlantillas, QString::fromLatin1(base.plantilla));
        for (const char* nombre : {base.plantilla, base.distribuida}) {
            copias.append({plantilla, QString::fromLatin1(nombre)});
            nombres.append(QString::fromLatin1(nombre));
        }
    }
    // The awards template of this version, which the start-up update reads;
    // a new logbook's awards database already has its layout and version.
    copias.append({files::resolveIn(carpetaPlantillas, QStringLiteral("BvDXX03")),
                   QString::fromLatin1(kPlantillaDiplomas)});
    nombres.append(QString::fromLatin1(kPlantillaDiplomas));
    // These go into `copias` alone and after all the named entries, which keeps the indexes
    // aligned and leaves them out of the result.
    for (const QString& otro : otros) copias.append({files::resolveIn(carpetaPlantillas, otro), otro});
    const QVector<bool> estan = files::installMissing(copias);
    QStringList faltan;
    // The bound is the size of `nombres`, not of `estan`, which also covers `otros`.
    for (qsizetype i = 0; i < nombres.size(); ++i)
        if (!estan[i]) faltan.append(nombres[i]);
    return faltan;
}

bool InstalaFicheroDistribuido(const QString& fichero, const QString& carpetaPlantillas) {
    for (const FicheroDistribuido& f : FicherosDistribuidos()) {
        // The spelling of the list is the one used for the copy, whatever letter case the caller
        // passed.
        const QString nombre = QString::fromLatin1(f.fichero);
        if (nombre.compare(fichero, Qt::CaseInsensitive) != 0) continue;
        files::programFolder();
        return InstalaSiFalta(files::resolveIn(carpetaPlantillas, nombre), nombre);
    }
    // A name outside the list is never installed; the answer only tells whether such a file is
    // there.
    return files::exists(files::resolve(fichero));
}

namespace {

// Sizes are compared first, so the reading in blocks of 1 MiB starts only for files of equal
// length. A file that cannot be opened counts as different.
bool MismoContenido(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20)) return false;
    return true;
}

}  // namespace

bool InstalaFicheroDatosActual(const QString& fichero, const QString& carpetaPlantillas) {
    files::programFolder();
    const QString plantilla = files::resolveIn(carpetaPlantillas, fichero);
    const QString ruta = files::resolve(fichero);
    // With either file missing there is nothing to compare: a missing installed file is copied,
    // and a missing template leaves the installed one in use.
    if (!files::exists(ruta) || !files::exists(plantilla)) return InstalaSiFalta(plantilla, fichero);
    // Dates come first because they are cheap; the contents are read only when the template is
    // newer.
    if (QFileInfo(plantilla).lastModified() <= QFileInfo(ruta).lastModified()) return true;
    if (MismoContenido(plantilla, ruta)) {
        // The same data rebuilt: marked as seen, so it is not read again at every start.
        QFile instalada(ruta);
        if (instalada.open(QIODevice::ReadWrite))
            instalada.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        return true;
    }
    // The copy in use stays beside the new one, under a name never taken.
    const QString base = ruta + QStringLiteral(".Anterior-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aparte = base;
    // A second copy within the same second gets "-2" after the time, the next "-3", until a name
    // is free.
    for (int n = 2; QFileInfo::exists(aparte); ++n) aparte = base + QStringLiteral("-%1").arg(n);
    // Without a saved copy the installed file is not replaced; it stays in use, hence true.
    if (!files::copyFile(ruta, aparte, false)) return true;
    files::copyFile(plantilla, ruta, true);
    return true;
}

bool InstalaFicheroDatos(const QString& fichero, const QString& carpetaPlantillas) {
    files::programFolder();
    return InstalaSiFalta(files::resolveIn(carpetaPlantillas, fichero), fichero);
}

}  // namespace bv::schema
