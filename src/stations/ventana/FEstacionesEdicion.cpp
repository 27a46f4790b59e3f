// The stations window: the commands that add, modify and delete cards, the
// QSL, address-label, maps and rotor commands, the callbook buttons and the
// place pickers. Each has its one place here; until it is built it tells the
// operator so and leaves the window as it was.

#include "platform/ui/MessageBox.h"
#include "stations/ventana/FEstaciones.h"

namespace bv::estaciones {

void FEstaciones::AccionPendiente(const QString& nombre) {
    ui::msgBox(QStringLiteral("«%1» aún no está disponible en esta versión de Brivante.").arg(nombre),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), this);
}

void FEstaciones::AltaRegClick() {
    AccionPendiente(QStringLiteral("Altas"));
}

void FEstaciones::ModificarRegClick() {
    AccionPendiente(QStringLiteral("Modifica"));
}

void FEstaciones::BorrarRegClick() {
    AccionPendiente(QStringLiteral("Borra"));
}

// Aceptar in "ALTA", "MODIFICAR" and "BORRAR".
void FEstaciones::GrabaNuevaEstacion() {
    AccionPendiente(QStringLiteral("Altas"));
}

void FEstaciones::GrabaModificacionEstacion() {
    AccionPendiente(QStringLiteral("Modifica"));
}

void FEstaciones::BorraEstacion() {
    AccionPendiente(QStringLiteral("Borra"));
}

void FEstaciones::QslClick() {
    AccionPendiente(QStringLiteral("Imp. QSL"));
}

void FEstaciones::RecibirQslClick() {
    AccionPendiente(QStringLiteral("Rec. QSL"));
}

void FEstaciones::DireccionClick() {
    AccionPendiente(QStringLiteral("Etiqueta"));
}

void FEstaciones::MapasClick() {
    AccionPendiente(QStringLiteral("Mapas"));
}

void FEstaciones::RotorClick() {
    AccionPendiente(QStringLiteral("ROTOR"));
}

void FEstaciones::FuenteCallbookClick(FuenteDatos fuente) {
    AccionPendiente(NombreBotonFuente(fuente));
}

void FEstaciones::EligeLocalidadClick(bool municipios) {
    AccionPendiente(municipios ? QStringLiteral("Municipios") : QStringLiteral("Poblaciones"));
}

}  // namespace bv::estaciones
