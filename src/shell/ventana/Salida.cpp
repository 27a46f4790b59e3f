#include "shell/ventana/Salida.h"

#include <QFile>
#include <QFileInfo>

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

}  // namespace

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
