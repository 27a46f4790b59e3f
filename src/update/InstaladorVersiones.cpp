/*
 * Reads the installation list, checks the set it names and puts the programs in place. The usual
 * path is LeeListaInstalacion, CompruebaDescargasCompletas, InstalaProgramas and last
 * BorraDescargas. InstalaProgramas does not repeat the check, so it must be given only lines that
 * have passed it. Nothing is kept in memory between calls: the state is the list and the images in
 * the programs folder.
 */
#include "update/InstaladorVersiones.h"

#include <QFile>
#include <QFileInfo>

#include "comun/ImagenesBvt.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

namespace bv::actualizacion {

namespace {

QString junto(const QString& nombre) {
    return files::resolveIn(files::programsFolder(), nombre);
}

// "Bv40.exe Rev. 4.0.0.12" -> "Bv40.BVT": the line up to its first "." and "BVT".
QString ImagenDeLinea(const QString& linea) {
    const qsizetype punto = linea.indexOf(QLatin1Char('.'));
    if (punto < 0) return {};
    return junto(linea.left(punto + 1) + QStringLiteral("BVT"));
}

}  // namespace

Lista LeeLista(const QByteArray& texto) {
    Lista lista;
    lista.existe = true;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    while (inicio < n) {
        qsizetype fin = inicio;
        while (fin < n && texto[fin] != '\r' && texto[fin] != '\n') ++fin;
        const QString linea = QString::fromLatin1(texto.constData() + inicio, fin - inicio);
        // Only the exact text counts: "FIN " or "fin" is kept as an ordinary line.
        if (linea == QLatin1String("FIN"))
            lista.completa = true;
        else
            lista.lineas.append(linea);
        // CR LF counts as one ending; without this step the LF would add an empty line, and an
        // empty line makes CompruebaDescargasCompletas refuse the whole set.
        if (fin + 1 < n && texto[fin] == '\r' && texto[fin + 1] == '\n') ++fin;
        inicio = fin + 1;
    }
    return lista;
}

QString ProgramaDeLinea(const QString& linea) {
    const qsizetype blanco = linea.indexOf(QLatin1Char(' '));
    if (blanco < 0) return {};
    const QString nombre = linea.left(blanco);
    // The installer is rebuilt by the main program's exit from its own image.
    return comun::EsProgramaSuite(nombre, false) ? nombre : QString();
}

bool CabeceraCompleta(const QByteArray& cabecera) {
    return cabecera.left(comun::CabeceraImagenBvt).contains(MarcaImagenCompleta);
}

Lista LeeListaInstalacion() {
    QFile fichero(junto(QString::fromLatin1(ListaInstalacion)));
    if (!fichero.open(QIODevice::ReadOnly)) {
        for (const QString& imagen : files::list(files::programsFolder(), QStringLiteral("*.BVT")))
            files::removeFile(junto(imagen));
        return {};
    }
    return LeeLista(fichero.readAll());
}

// One bad line refuses the whole set, since InstalaProgramas works through the list without
// undoing earlier programs.
bool CompruebaDescargasCompletas(const QStringList& lineas) {
    for (const QString& linea : lineas) {
        // The list comes from the club server: its name becomes a file that is
        // archived, deleted and written, so only the suite's programs pass.
        if (ProgramaDeLinea(linea).isEmpty()) return false;
        const QString imagen = ImagenDeLinea(linea);
        QFile fichero(imagen);
        if (imagen.isEmpty() || !QFileInfo(imagen).isFile() || !fichero.open(QIODevice::ReadOnly)) return false;
        if (!CabeceraCompleta(fichero.read(comun::CabeceraImagenBvt))) return false;
        if (!comun::ImagenBvtFirmada(imagen)) return false;
    }
    return true;
}

void BorraDescargas() {
    const QString carpeta = files::programsFolder();
    // The signatures need a pattern of their own: "Bv40.BVT.sig" does not end in ".BVT".
    for (const QString& patron : {QStringLiteral("*.BVT"), QStringLiteral("*.BVT.sig")})
        for (const QString& nombre : files::list(carpeta, patron)) files::removeFile(junto(nombre));
    files::removeFile(junto(QString::fromLatin1(ListaInstalacion)));
}

QString InstalaProgramas(const QStringList& lineas) {
    const QString anteriores = junto(QString::fromLatin1(CarpetaVersionesAnteriores));
    // The second test catches a plain file that already has the folder's name.
    if (!files::makeFolder(anteriores) || !QFileInfo(anteriores).isDir())
        return QStringLiteral("No se ha podido crear la carpeta %1, donde se archivan los programas sustituidos.")
            .arg(anteriores);
    for (const QString& linea : lineas) {
        const QString nombre = ProgramaDeLinea(linea);
        // The program is installed without its extension: "Bv40.exe" in the list is the file
        // "Bv40" on disk.
        const QString actual = junto(nombre.section(QLatin1Char('.'), 0, 0));
        QString archivo;
        if (files::exists(actual))
            archivo = files::resolveIn(anteriores, nombre + QStringLiteral("_Rev_") + files::fileVersion(actual));
        if (comun::ExtraeEjecutableBvt(nombre, archivo) != comun::ResultadoImagen::Instalado)
            return QStringLiteral("No se ha podido instalar la nueva versión de %1; se mantiene la versión "
                                  "actual y la actualización se ofrecerá de nuevo al salir de Brivante.")
                .arg(nombre);
    }
    return {};
}

}  // namespace bv::actualizacion
