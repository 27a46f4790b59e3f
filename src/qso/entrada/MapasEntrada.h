#pragma once

// What the logbook and nets windows hand to the maps when their Mapas button
// is pressed: the own position, the correspondent's callsign, the station
// panel's locator and province, the QSO's received locator and province, and
// the country's position as the country panel shows it (degrees, 700000
// when not known). The program opens the maps through AbreMapasEntrada.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace bv::db {
class Recordset;
}

namespace bv::qso {

class FormularioEntrada;

struct DatosMapaEntrada {
    QString FormularioOrigen;
    float LongitudPropia = 700000.0f, LatitudPropia = 700000.0f;
    QString IndicativoCorresponsal;
    QString LocatorEstacion, ProvinciaEstacion;  // the station panel's
    QString LocatorQso, ProvinciaQso;            // the QSO's or the list line's
    float LatitudPais = 700000.0f, LongitudPais = 700000.0f;
};

// True when the maps opened; `alCerrar` runs when they close.
using AbreMapasEntrada = std::function<bool(const DatosMapaEntrada&, std::function<void()> alCerrar)>;

// The filling of the hand-off from the window `v` ("FLibroG" or "FQsos" by
// its object name), its current list line `fila`, the lines its list holds
// and, for the logbook window, the record set behind the list (its current
// record). A box that is empty leaves the value it would replace.
DatosMapaEntrada PreparaDatosMapa(const FormularioEntrada& v, int fila, int lineasLista, db::Recordset* consulta);

// The box that says there are no maps, over `ventana`.
void AvisaMapasNoDisponibles(QWidget* ventana);

// What every Mapas button does with its filling `d`: `abre` opens the maps
// and `ventana` hides until they close, when it shows again and `alVolver`
// puts the focus back where the operator types (not on the Mapas button
// the click left it on); without maps the box says so, `ventana` stays and
// the result is false.
template <class Abre, class Datos>
bool EntregaAMapas(QWidget& ventana, const Abre& abre, const Datos& d, std::function<void()> alVolver = {}) {
    QPointer<QWidget> w(&ventana);
    if (!abre || !abre(d, [w, alVolver] {
            if (!w) return;
            w->show();
            if (alVolver) alVolver();
        })) {
        AvisaMapasNoDisponibles(&ventana);
        return false;
    }
    ventana.hide();
    return true;
}

}  // namespace bv::qso
