#include "comun/LineasCluster.h"

namespace bv::comun {

namespace {

QStringList& backlog() {
    static QStringList lineas;
    return lineas;
}

}  // namespace

VentanaCluster::~VentanaCluster() = default;
void VentanaCluster::AnadeListaCluster(const QString&) {}
void VentanaCluster::AnadeListaAnuncios(const QString&) {}

bool EsFormularioConcurso(const QString& nombre) {
    return nombre.startsWith(QLatin1String("FLogConcurs"));
}

const QStringList& LineasRecibidas() {
    return backlog();
}

void VaciaLineasRecibidas() {
    backlog().clear();
}

void AnadeLineaRecibida(const QString& linea) {
    QStringList& lineas = backlog();
    lineas.append(linea);
    while (lineas.size() > MaximoLineasRecibidas) lineas.removeFirst();
}

void CopiaLineasCluster(VentanaCluster& ventana) {
    const bool concurso = EsFormularioConcurso(ventana.NombreFormulario());
    // A copy, so that a line arriving meanwhile cannot disturb the walk.
    const QStringList lineas = backlog();
    for (const QString& linea : lineas) {
        if (concurso || linea.startsWith(QLatin1String("DX")))
            ventana.AnadeListaCluster(linea);
        else
            ventana.AnadeListaAnuncios(linea);
    }
}

}  // namespace bv::comun
