#pragma once

// The station card of the own station window: its checks, the values it
// shares with the stations window, the station directory record it shows for
// a callsign, and what it asks of the maps and municipalities subsystem.

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "geo/Localidades.h"
#include "schema/LibrosRidedir.h"

class QWidget;

namespace bv::shell {

// The callsign characters and the logbook key rule live with the logbook
// index, where the awards program reaches them too.
using schema::ClaveLibroValida;
using schema::VerificaCaracteresIndicativo;
// The key of the logbook of an own callsign: the callsign without its
// portable prefix or suffix.
QString ClaveDeIndicativo(const QString& indicativo);

// Checks callsign (box 0), last QSO number (10), UTC hours (15) and minutes
// (22) of the card values, one text per box; blank 10, 15 and 22 become "0".
// Shows its own message; false with `indice` on the failing box.
bool VerificaHoraUtc(int& indice, QVector<QString>& valores);

// The municipality and town last shown or chosen for the station being
// edited, and their locators: the values of the municipality choosers, which
// the stations and QSO windows share; they outlive the windows.
using LocalidadesElegidas = geo::LocalidadesElegidas;
LocalidadesElegidas& Elegidas();

// Fields 0 to 9 of the station directory record of a callsign, each cut to
// its declared size: callsign, operator, locator, municipality, town (with
// the postal code in front, as callbook data keep it), ..., province. A
// callsign not in the directory gives a new record with only the callsign.
QVector<QString> BuscaEstacionCorresponsal(const QString& indicativo);

// What the maps window is given when the own station window opens it.
struct DatosMapa {
    QString FormularioOrigen;
    float LongitudPropia = 700000.0f;
    float LatitudPropia = 700000.0f;
    QString IndicativoPropioMapa;
    QString IndicativoCorresponsalMapa;
    QString LocatorEstacionMapa;
    QString LocatorQsoMapa;
    QString ProvinciaEstacionMapa;
    QString ProvinciaQsoMapa;
    float LatitudPaisMapa = 700000.0f;
    float LongitudPaisMapa = 700000.0f;
};

// The municipalities database, its list window and the maps window, as the
// card uses them. Unless another is installed, the municipalities database
// of the program folder answers (a database that cannot be read finds
// nothing) and the general maps window opens on the maps folder; the base
// class alone has no maps window. The look-ups that only answer for
// Spanish stations are called only while the country panel shows "EA".
class ServiciosLocalidades {
public:
    virtual ~ServiciosLocalidades() = default;
    // Locator of a municipality (`municipios`) or town of the province; ""
    // when it is not found.
    virtual void ObtieneLocatorMunicipio(const QString& nombre, QString& locator, const QString& provincia,
                                         bool municipios);
    virtual void ObtieneCodigoPoblacion(const QString& poblacion, QString& codigo, const QString& provincia);
    // The name is turned into capitals.
    virtual void ObtieneCodigoMunicipio(QString& nombre, QString& codigo, const QString& provincia);
    virtual void AjustaMunicipioConCodigo(QString& nombre, const QString& codigo);
    virtual bool ObtieneLocatorProvincia(const QString& provincia, QString& locator);
    // The list window FListMun, modal: true with the chosen entry ("name (code)===>locator")
    // and its code as five digits.
    virtual bool EligeLocalidad(bool municipios, const QString& provincia, QString& entrada, QString& codigo,
                                QWidget* padre);
    // The maps window GeoMapas; `alCerrar` runs when it closes. False when
    // there is no maps window.
    virtual bool AbreMapas(const DatosMapa& datos, std::function<void()> alCerrar);
};

ServiciosLocalidades& Localidades();
// Installs `servicios` (not owned; null returns to the municipalities database).
void EstableceServiciosLocalidades(ServiciosLocalidades* servicios);

}  // namespace bv::shell
