#include "qso/entrada/VentanaEntrada.h"

#include "countries/Paises.h"

namespace bv::qso {

namespace {

paises::CajaPanel CajaDelPanel(VentanaQso::CajaPais caja) {
    switch (caja) {
        case VentanaQso::CajaPais::Prefijo:
            return paises::CajaPanel::Prefijo;
        case VentanaQso::CajaPais::Continente:
            return paises::CajaPanel::Continente;
        case VentanaQso::CajaPais::Waz:
            return paises::CajaPanel::Waz;
        case VentanaQso::CajaPais::Itu:
            return paises::CajaPanel::Itu;
    }
    return paises::CajaPanel::Prefijo;
}

}  // namespace

const db::TableDef& ContextoEntrada::DefinicionLibroEnUso() const {
    static const db::TableDef propia = DefinicionLibroRidedir();
    return DefinicionLibro.fields.isEmpty() ? propia : DefinicionLibro;
}

const db::TableDef& ContextoEntrada::DefinicionEstacionesEnUso() const {
    static const db::TableDef propia = estaciones::DefinicionEstacionesPlantilla();
    return DefinicionEstaciones.fields.isEmpty() ? propia : DefinicionEstaciones;
}

paises::EstadoPaises& ContextoEntrada::PaisesEnUso() const {
    return Paises ? *Paises : paises::Paises();
}

float& ContextoEntrada::LongitudPropiaEnUso() {
    return LongitudPropia ? *LongitudPropia : longitudPropia_;
}

float& ContextoEntrada::LatitudPropiaEnUso() {
    return LatitudPropia ? *LatitudPropia : latitudPropia_;
}

void ContextoEntrada::RestablecePosicionPropia() {
    LongitudPropiaEnUso() = LongitudEstacionBase;
    LatitudPropiaEnUso() = LatitudEstacionBase;
}

VentanaEntrada::~VentanaEntrada() = default;

QString VentanaEntrada::TextoPanelPais(CajaPais caja) const {
    return TextoPanel(CajaDelPanel(caja));
}

void VentanaEntrada::PonTextoPanelPais(CajaPais caja, const QString& texto) {
    PonTextoPanel(CajaDelPanel(caja), texto);
}

QString VentanaEntrada::TextoConcursoActivo() const {
    return {};
}
void VentanaEntrada::DetieneReloj() {}
void VentanaEntrada::HabilitaAceptar(bool) {}
QWidget* VentanaEntrada::PadreDialogos() const {
    return nullptr;
}
bool VentanaEntrada::FrameEstacionesVisible() const {
    return true;
}
void VentanaEntrada::MuestraFrameEstaciones(bool) {}
void VentanaEntrada::MuestraFrameCluster(bool) {}
void VentanaEntrada::MarcaBotonFuente(estaciones::FuenteDatos, bool) {}
void VentanaEntrada::PonMarcaSocio(const QString&, bool) {}
void VentanaEntrada::MuestraDistanciaRumbo(const QString&, const QString&) {}
QString VentanaEntrada::TextoCelda(CeldaLista, int) const {
    return {};
}
void VentanaEntrada::PonTextoCelda(CeldaLista, int, const QString&) {}
void VentanaEntrada::PonColorCelda(int, int) {}
void VentanaEntrada::EnfocaCelda(int) {}

EstadoEntradaQso& EntradaQso() {
    static EstadoEntradaQso estado;
    return estado;
}

}  // namespace bv::qso
