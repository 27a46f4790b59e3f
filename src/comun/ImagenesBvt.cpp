#include "comun/ImagenesBvt.h"

#include <QFile>
#include <QFileInfo>

#include "comun/Ajustes.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

namespace bv::comun {

namespace {

QString junto(const QString& nombre) {
    return files::resolveIn(files::programsFolder(), nombre);
}

// A new program runs for whoever could run the one it replaces (0755 when
// there was none); its owner always reads, writes and runs it.
QFileDevice::Permissions permisosDe(const QString& anterior) {
    constexpr auto dueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (QFileInfo(anterior).isFile()) return QFile(anterior).permissions() | dueno;
    return dueno | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
}

// The programs an image may replace, the installer last.
const char* const ProgramasSuite[] = {"Bv40",   "Zudevivo", "BvDxNet", "ClubBv", "Tolvex",   "Urdimex",
                                      "Sarmex", "Pelmex",   "Garzil",  "BvAudio", "InstBvVer"};

}  // namespace

bool EsProgramaSuite(const QString& fichero, bool conInstalador) {
    for (const char* programa : ProgramasSuite) {
        const bool instalador = qstrcmp(programa, "InstBvVer") == 0;
        if (instalador && !conInstalador) continue;
        if (fichero.compare(QLatin1String(programa) + QLatin1String(".exe"), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool CopiaProgramaImagen(const QString& imagen, const QString& destino) {
    QFile origen(files::resolve(imagen));
    if (!QFileInfo(origen.fileName()).isFile() || !origen.open(QIODevice::ReadOnly)) return false;
    const qint64 n = origen.size() - CabeceraImagenBvt;
    if (n < 0) return false;
    QFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool bien = origen.read(CabeceraImagenBvt).size() == CabeceraImagenBvt;
    const qint64 bloques = n / BloqueImagenBvt;
    const qint64 resto = n % BloqueImagenBvt;
    for (qint64 b = 0; bien && b < bloques; ++b) {
        const QByteArray bloque = origen.read(BloqueImagenBvt);
        bien = bloque.size() == BloqueImagenBvt && salida.write(bloque) == bloque.size();
    }
    if (bien && resto > 0) {
        const QByteArray ultimo = origen.read(resto);
        bien = ultimo.size() == resto && salida.write(ultimo) == ultimo.size();
    }
    bien = salida.flush() && bien;
    salida.close();
    if (!bien) QFile::remove(destino);
    return bien;
}

ResultadoImagen ExtraeEjecutableBvt(const QString& nombre, const QString& archivo) {
    const QString base = nombre.section(QLatin1Char('.'), 0, 0);
    if (base.isEmpty()) return ResultadoImagen::SinImagen;
    const QString imagen = junto(base + QStringLiteral(".BVT"));
    if (!QFileInfo(imagen).isFile()) return ResultadoImagen::SinImagen;

    // The program is written aside and only takes its name once it has
    // passed the signature check: nothing unverified is ever executable.
    const QString nuevo = junto(base + QStringLiteral(".nuevo"));
    files::removeFile(nuevo);
    if (!CopiaProgramaImagen(imagen, nuevo)) return ResultadoImagen::Ilegible;
    if (!files::verifySignature(nuevo, junto(base + QStringLiteral(".BVT.sig")), ClavePublicaVersiones())) {
        files::removeFile(nuevo);
        return ResultadoImagen::FirmaNoValida;
    }
    const QString programa = junto(base);
    const QFileDevice::Permissions permisos = permisosDe(programa);
    if (!archivo.isEmpty() && files::exists(programa) && !files::copyFile(programa, archivo, true)) {
        files::removeFile(nuevo);
        return ResultadoImagen::NoSeInstala;
    }
    if (!files::renameFile(nuevo, programa, true)) {
        files::removeFile(nuevo);
        return ResultadoImagen::NoSeInstala;
    }
    QFile(programa).setPermissions(permisos);
    return ResultadoImagen::Instalado;
}

bool ImagenBvtFirmada(const QString& imagen) {
    QFile fichero(files::resolve(imagen));
    if (!fichero.open(QIODevice::ReadOnly) || fichero.size() < CabeceraImagenBvt) return false;
    fichero.seek(CabeceraImagenBvt);
    const QByteArray programa = fichero.readAll();
    QFile firma(files::resolve(imagen + QStringLiteral(".sig")));
    if (!firma.open(QIODevice::ReadOnly)) return false;
    return files::verifyBytesSignature(programa, firma.read(4096), ClavePublicaVersiones());
}

}  // namespace bv::comun
