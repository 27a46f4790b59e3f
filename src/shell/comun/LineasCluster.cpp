#include "shell/comun/LineasCluster.h"

#include "shell/comun/GlobalesComun.h"

namespace bv::shell {

VentanaCluster::~VentanaCluster() = default;
void VentanaCluster::AnadeListaCluster(const QString&) {}
void VentanaCluster::AnadeListaAnuncios(const QString&) {}

bool EsFormularioConcurso(const QString& nombre) {
    return nombre.startsWith(QLatin1String("FLogConcurs"));
}

void AnadeLineaRecibida(const QString& linea) {
    QStringList& lineas = Comun().LineasRecibidas;
    lineas.append(linea);
    while (lineas.size() > MaximoLineasRecibidas) lineas.removeFirst();
}

void CopiaLineasCluster(VentanaCluster& ventana) {
    const bool concurso = EsFormularioConcurso(ventana.NombreFormulario());
    // A copy, so that a line arriving meanwhile cannot disturb the walk.
    const QStringList lineas = Comun().LineasRecibidas;
    for (const QString& linea : lineas) {
        if (concurso || linea.startsWith(QLatin1String("DX")))
            ventana.AnadeListaCluster(linea);
        else
            ventana.AnadeListaAnuncios(linea);
    }
}

channel::ChannelServer* ServidorCanalBv40() {
    return Comun().ServidorCanal;
}

}  // namespace bv::shell
