#include "Fuzz.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "schema/Plantillas.h"

namespace bv::fuzz {

namespace {

// Made once and never destroyed, like what the targets keep between
// inputs: everything stays reachable at exit, so the leak check there sees
// only what an input lost.
QCoreApplication* aplicacion = nullptr;

QTemporaryDir& Sesion() {
    static QTemporaryDir d;
    return d;
}

void Silencio(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        std::abort();
    }
}

}  // namespace

QByteArray Huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void Falla(const char* promesa, const char* fichero, int linea, const QString& detalle) {
    std::fprintf(stderr, "\n*** promesa rota en %s:%d: %s\n", fichero, linea, promesa);
    if (!detalle.isEmpty()) std::fprintf(stderr, "*** %s\n", detalle.toUtf8().constData());
    std::abort();
}

void Inicia(int* argc, char*** argv, bool ventanas) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
    // The channel's sockets in a folder of this process, away from any
    // program of the suite running beside it.
    if (Sesion().isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Sesion().path()));
    if (qEnvironmentVariableIsEmpty("BV_FUZZ_TRAZAS")) qInstallMessageHandler(Silencio);
    if (ventanas)
        aplicacion = new QApplication(*argc, *argv);
    else
        aplicacion = new QCoreApplication(*argc, *argv);
}

QString CarpetaPrograma(std::initializer_list<const char*> plantillas) {
    static QTemporaryDir carpeta;
    if (!carpeta.isValid()) Falla("carpeta temporal", __FILE__, __LINE__);
    qputenv("BRIVANTE_HOME", QFile::encodeName(carpeta.path()));
    for (const char* nombre : plantillas) {
        const QString origen = QDir(schema::CarpetaPlantillas()).filePath(QString::fromLatin1(nombre));
        const QString destino = carpeta.filePath(QString::fromLatin1(nombre));
        QFile::remove(destino);
        if (!QFile::copy(origen, destino)) Falla("copia de la plantilla", __FILE__, __LINE__);
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    }
    return carpeta.path();
}

}  // namespace bv::fuzz
