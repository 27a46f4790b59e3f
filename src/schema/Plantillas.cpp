#include "schema/Plantillas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/files/ProgramFolder.h"

namespace bv::schema {

const std::array<BaseDistribuida, 4>& BasesDistribuidas() {
    static const std::array<BaseDistribuida, 4> bases = {{
        {"BvLXX01", "Vortana.Mdb"},
        {"BvPXX02", "Terbalo.Mdb"},
        {"BvDXX03", "Zudevivo.Mdb"},
        {"BvCXX04", "Concurso.Mdb"},
    }};
    return bases;
}

const std::array<FicheroDistribuido, 8>& FicherosDistribuidos() {
    static const std::array<FicheroDistribuido, 8> ficheros = {{
        {"BvCat", kBaseCat},
        {"Estacion", kBaseEstaciones},
        {"ZodevaVUZ", kBaseSocios},
        {"Municip", kBaseMunicipios},
        {"AdmRpt", kBaseInformes},
        {"BvConfConcursos", kCatalogoConcursos},
        {"VazIvOro", kBaseSonidos},
        {"BvVXX05", kPlantillaComarcas},
    }};
    return ficheros;
}

QString CarpetaPlantillas() {
    const QString programas = QCoreApplication::applicationDirPath();
    const QString junto = QDir(programas).filePath(QStringLiteral("Plantillas"));
    if (QFileInfo(junto).isDir()) return junto;
    const QString arbol = QDir::cleanPath(programas + QStringLiteral("/../bin/Plantillas"));
    if (QFileInfo(arbol).isDir()) return arbol;
    return junto;
}

namespace {

// Copies `plantilla` to `destino` unless a file of that name (any case) is
// there. copyFile never leaves a half-written target.
bool InstalaSiFalta(const QString& plantilla, const QString& destino) {
    const QString ruta = files::resolve(destino);
    if (files::exists(ruta)) return true;
    return files::exists(plantilla) && files::copyFile(plantilla, ruta, false);
}

}  // namespace

QStringList InstalaBasesDistribuidas(const QString& carpetaPlantillas) {
    files::programFolder();  // created when missing
    QStringList faltan;
    for (const BaseDistribuida& base : BasesDistribuidas()) {
        const QString plantilla = files::resolveIn(carpetaPlantillas, QString::fromLatin1(base.plantilla));
        for (const char* nombre : {base.plantilla, base.distribuida}) {
            if (!InstalaSiFalta(plantilla, QString::fromLatin1(nombre)))
                faltan.append(QString::fromLatin1(nombre));
        }
    }
    return faltan;
}

bool InstalaFicheroDistribuido(const QString& fichero, const QString& carpetaPlantillas) {
    for (const FicheroDistribuido& f : FicherosDistribuidos()) {
        const QString nombre = QString::fromLatin1(f.fichero);
        if (nombre.compare(fichero, Qt::CaseInsensitive) != 0) continue;
        files::programFolder();
        return InstalaSiFalta(files::resolveIn(carpetaPlantillas, nombre), nombre);
    }
    return files::exists(files::resolve(fichero));
}

bool InstalaFicheroDatos(const QString& fichero, const QString& carpetaPlantillas) {
    files::programFolder();
    return InstalaSiFalta(files::resolveIn(carpetaPlantillas, fichero), fichero);
}

}  // namespace bv::schema
