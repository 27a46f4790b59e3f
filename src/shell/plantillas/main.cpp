// Brings the shipped templates to the layout the start-up steps give them, at
// build time, so that a new installation's first start finds every step done:
//   CompletaPlantillas <carpeta de plantillas generadas> <carpeta de salida>
// The generated templates must sit in Plantillas beside this program: a step
// copies a table from the logbook template it finds there.
// The logbook, countries, awards and contests templates come out as the load
// steps and the three batches leave them on a new installation; every other
// file of the first folder is copied as it is. Each file takes its final name
// only when complete; a step that fails stops the build with its message.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

#include "platform/db/Database.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"

namespace {

using namespace bv;

bool SinFallos(const char* lote) {
    for (const auto& fallo : shell::FallosUltimoLote())
        std::fprintf(stderr, "CompletaPlantillas: %s, %s: %s\n", lote, qPrintable(fallo.paso),
                     qPrintable(fallo.error));
    return shell::FallosUltimoLote().isEmpty();
}

bool Escribe(const QString& desde, const QString& hasta) {
    const QString temporal = hasta + QStringLiteral(".nueva");
    QFile::remove(temporal);
    if (!QFile::copy(desde, temporal)) return false;
    QFile::remove(hasta);
    return QFile::rename(temporal, hasta);
}

int Completa(const QString& generadas, const QString& salida) {
    QTemporaryDir casa;
    if (!casa.isValid() || !QDir().mkpath(salida)) {
        std::fprintf(stderr, "CompletaPlantillas: no se puede crear la carpeta de trabajo\n");
        return 1;
    }
    qputenv("BRIVANTE_HOME", QFile::encodeName(casa.path()));
    const QStringList faltan = schema::InstalaBasesDistribuidas(generadas);
    if (!faltan.isEmpty()) {
        std::fprintf(stderr, "CompletaPlantillas: faltan %s\n", qPrintable(faltan.join(QLatin1Char(' '))));
        return 1;
    }
    for (const auto& f : schema::FicherosDistribuidos())
        schema::InstalaFicheroDistribuido(QString::fromLatin1(f.fichero), generadas);

    // The start of a new installation: the load steps, the marker read and
    // reset, the three batches.
    const auto& bases = schema::BasesDistribuidas();
    auto& g = shell::Shell();
    g.BaseLibro = QString::fromLatin1(bases[0].distribuida);
    g.BasePaises = QString::fromLatin1(bases[1].distribuida);
    g.BaseDiplomas = QString::fromLatin1(bases[2].distribuida);
    g.BaseConcursos = QString::fromLatin1(bases[3].distribuida);
    shell::PasosDeCarga();
    bool bien = SinFallos("carga");
    shell::CompruebaCampoVersion2012();
    bien = SinFallos("marca") && bien;
    g.MarcaVersion2012 = 0;
    shell::PrimerLote();
    bien = SinFallos("primer lote") && bien;
    shell::SegundoLote();
    bien = SinFallos("segundo lote") && bien;
    shell::TercerLote();
    bien = SinFallos("tercer lote") && bien;
    if (!bien) return 1;

    QStringList completadas;
    for (const auto& base : bases) {
        const QString instalada = QDir(casa.path()).filePath(QString::fromLatin1(base.distribuida));
        auto db = db::Database::open(instalada);
        db->compact();
        db->close();
        completadas << QString::fromLatin1(base.plantilla);
        if (!Escribe(instalada, QDir(salida).filePath(completadas.last()))) {
            std::fprintf(stderr, "CompletaPlantillas: no se puede escribir %s\n", qPrintable(completadas.last()));
            return 1;
        }
    }
    for (const QString& fichero : QDir(generadas).entryList(QDir::Files)) {
        if (completadas.contains(fichero)) continue;
        if (!Escribe(QDir(generadas).filePath(fichero), QDir(salida).filePath(fichero))) {
            std::fprintf(stderr, "CompletaPlantillas: no se puede escribir %s\n", qPrintable(fichero));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Uso: CompletaPlantillas <carpeta de plantillas generadas> <carpeta de salida>\n");
        return 2;
    }
    try {
        return Completa(args[1], args[2]);
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "CompletaPlantillas: %s\n", qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "CompletaPlantillas: %s\n", error.what());
    }
    return 1;
}
