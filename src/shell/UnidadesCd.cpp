#include "shell/UnidadesCd.h"

#include <QFileInfo>

#include "platform/callbookcd/CallBook.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Volumes.h"
#include "platform/ui/MessageBox.h"
#include "shell/GlobalesComun.h"
#include "stations/CallbookCd.h"

namespace bv::shell {

namespace {

QString conBarra(const QString& carpeta) {
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

// The mount point as the operator knows it: without the final "/".
QString puntoMontaje(const QString& raiz) {
    return raiz.size() > 1 && raiz.endsWith(QLatin1Char('/')) ? raiz.chopped(1) : raiz;
}

}  // namespace

QStringList RaicesMontaje() {
    return files::mountRoots();
}

QStringList UnidadesMontadas() {
    return files::mountedVolumes();
}

bool ExisteDirectorioHamCall(const QString& raiz) {
    return files::exists(files::resolveIn(raiz, QStringLiteral("HAM0")));
}

bool ExisteBaseMapas(const QString& raiz) {
    const QString ruta = files::resolveIn(raiz, QStringLiteral("BvMapas/GeoMapas.mdb"));
    if (!QFileInfo(ruta).isFile()) return false;
    try {
        // Read-only: a disc cannot be written, and nothing here should be.
        db::Database::open(ruta, db::Database::Mode::ReadOnly)->close();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void BuscaUnidadesCd(QWidget* padre) {
    auto& g = Comun();
    auto& cd = estaciones::CdRom();
    cd.CallBookEncontrado = false;
    g.MapasEncontrados = false;
    QString lineaCallBook, lineaHamCall, lineaMapas;
    // Without its library a HamCall folder could not be read: no disc.
    const bool hayHamCall = callbookcd::hamCall().installed();

    for (const QString& unidad : UnidadesMontadas()) {
        if (cd.CallBookEncontrado && (cd.HamCallEncontrado || !hayHamCall) && g.MapasEncontrados) break;
        if (!cd.CallBookEncontrado) {
            QString raiz = unidad;
            qint16 primero = 0, segundo = 0;
            callbookcd::callBook().sCheckDatabaseFormat(raiz, primero, segundo);
            if (primero == 0 && segundo == 0) {
                cd.CallBookEncontrado = true;
                cd.UnidadCallBook = raiz;
                lineaCallBook = QStringLiteral("CallBook instalado en Unidad ") + puntoMontaje(raiz);
            }
        }
        if (hayHamCall && !cd.HamCallEncontrado && ExisteDirectorioHamCall(unidad)) {
            cd.HamCallEncontrado = true;
            cd.CarpetaHamCall = conBarra(files::resolveIn(unidad, QStringLiteral("HAM0")));
            lineaHamCall = QStringLiteral("Hamcall instalado en Unidad ") + puntoMontaje(unidad);
        }
        if (!g.MapasEncontrados && ExisteBaseMapas(unidad)) {
            g.MapasEncontrados = true;
            g.CarpetaMapas = conBarra(files::resolveIn(unidad, QStringLiteral("BvMapas")));
            lineaMapas = QStringLiteral("Mapas de Brivante instalados en Unidad ") + puntoMontaje(unidad);
        }
    }

    if (!cd.CallBookEncontrado && !cd.HamCallEncontrado && !g.MapasEncontrados) return;
    const QString dosSaltos = QStringLiteral("\n\n");
    ui::msgBox(lineaMapas + dosSaltos + lineaHamCall + dosSaltos + lineaCallBook, ui::Buttons::Ok,
               ui::Icon::Information, QString(), padre);
}

}  // namespace bv::shell
