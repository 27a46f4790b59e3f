#include "shell/Salida.h"

#include <QFile>
#include <QFileInfo>

#include "comun/Ajustes.h"
#include "comun/SpotsCluster.h"
#include "platform/channel/Channel.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

QString junto(const QString& nombre) {
    return files::resolveIn(files::programsFolder(), nombre);
}

void hazEjecutable(const QString& ruta) {
    QFile fichero(ruta);
    fichero.setPermissions(fichero.permissions() | QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                           QFileDevice::ExeUser);
}

}  // namespace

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
    if (!files::verifySignature(nuevo, junto(base + QStringLiteral(".BVT.sig")),
                                comun::ClavePublicaVersiones())) {
        files::removeFile(nuevo);
        return ResultadoImagen::FirmaNoValida;
    }
    const QString programa = junto(base);
    if (!archivo.isEmpty() && files::exists(programa) && !files::copyFile(programa, archivo, true)) {
        files::removeFile(nuevo);
        return ResultadoImagen::NoSeInstala;
    }
    if (!files::renameFile(nuevo, programa, true)) {
        files::removeFile(nuevo);
        return ResultadoImagen::NoSeInstala;
    }
    hazEjecutable(programa);
    return ResultadoImagen::Instalado;
}

void ActualizaInstaladorVersiones(QWidget* padre) {
    const QString anteriores = junto(QStringLiteral("VersionesAnteriores"));
    files::makeFolder(anteriores);
    const QString instalador = junto(QStringLiteral("InstBvVer"));
    QString archivo;
    if (QFileInfo(instalador).isFile())
        archivo = files::resolveIn(anteriores,
                                   QStringLiteral("InstBvVer.exe_Rev_") + files::fileVersion(instalador));

    QString motivo;
    switch (ExtraeEjecutableBvt(QStringLiteral("InstBvVer.exe"), archivo)) {
        case ResultadoImagen::Instalado:
        case ResultadoImagen::SinImagen:
            return;
        case ResultadoImagen::Ilegible:
            motivo = QStringLiteral(
                "La nueva versión del instalador InstBvVer recibida está incompleta o no se puede leer y no "
                "se ha instalado.");
            break;
        case ResultadoImagen::FirmaNoValida:
            motivo = QStringLiteral(
                "La nueva versión del instalador InstBvVer recibida no lleva una firma válida de Brivante y "
                "no se ha instalado.");
            break;
        case ResultadoImagen::NoSeInstala:
            motivo = QStringLiteral("No se ha podido instalar la nueva versión del instalador InstBvVer.");
            break;
    }
    ui::msgBox(motivo + QStringLiteral("\r\n\r\nSe mantiene el instalador actual."), ui::Buttons::Ok,
               ui::Icon::Critical, QStringLiteral("ERROR"), padre);
}

void BorraFicherosTrabajo() {
    const QString carpeta = files::programFolder();
    for (const QString& nombre : files::list(carpeta, QStringLiteral("*.rpt")))
        files::removeFile(files::resolveIn(carpeta, nombre));
    files::removeFile(files::resolveIn(carpeta, QStringLiteral("Mapa.bmp")));
}

void DesconectaClienteDx() {
    auto& g = Shell();
    // The QSO windows mark their start in comun::ClienteDxArrancado.
    if (!g.ClienteDxEnMarcha && !comun::ClienteDxArrancado()) return;
    if (auto enlace = channel::ChannelLink::open(QStringLiteral("BvDxNet"), QStringLiteral("DxTopic"),
                                                 QStringLiteral("DxItem"), EsperaClienteDxMs))
        enlace->poke(QStringLiteral("OFF"));
    g.ClienteDxEnMarcha = false;
    comun::ClienteDxArrancado() = false;
}

}  // namespace bv::shell
