// Distance and bearing to the correspondent, shown on an entry window and on
// its compass.

#include <QLineEdit>
#include <cmath>

#include "comun/Valores.h"
#include "countries/PanelPais.h"
#include "geo/Locator.h"
#include "geo/Provincias.h"
#include "qso/nucleo/RegistroQso.h"
#include "stations/Estaciones.h"
#include "qso/entrada/FormularioEntrada.h"
#include "radio/rotor/Rotor.h"

namespace bv::qso {

namespace {

// The mark of an own longitude or latitude not yet known. It lies far outside the range of
// degrees, and a float holds it exactly, so comparing with == works.
constexpr float kSinPosicion = 700000.0f;

}  // namespace

void FormularioEntrada::MuestraDistanciaRumbo(const QString& locator, const QString& barra) {
    ContextoEntrada& c = Contexto();
    QString destino = locator;
    const float longitudPropia = c.LongitudPropiaEnUso();
    const float latitudPropia = c.LatitudPropiaEnUso();
    float longitud = 0.0f, latitud = 0.0f;
    double brujula = 0.0;
    // A portable station is placed by its country; so is one without a usable
    // locator, and every station while the own position is unknown.
    if (comun::EstaEnBlanco(destino) || !barra.isEmpty() ||
        !geo::ConvierteLocatorEnCoordenadas(destino, longitud, latitud) || longitudPropia == kSinPosicion ||
        latitudPropia == kSinPosicion) {
        KmDistancia->setText(DistanciaPais->text());
        Rumbo->setText(RumboPais->text());
        bool numero = false;
        // The first three characters are read as the bearing, so a text that begins with "045"
        // gives 45. An empty or non-numeric one leaves the compass at 0.
        const int rumboPais = RumboPais->text().left(3).toInt(&numero);
        if (numero) brujula = rumboPais;
    } else {
        if (auto* titulo = findChild<QLineEdit*>(QStringLiteral("CatDisplay(3)")))
            titulo->setText(QStringLiteral("ESTACIÓN A"));
        float km = 0.0f, rumbo = 0.0f;
        geo::CalculaDistanciaRumbo(longitudPropia, latitudPropia, longitud, latitud, km, rumbo);
        // Kilometres are cut, not rounded: 812.9 shows as 812. The compass bearing below is cut
        // the same way, while the text of the bearing gets the full value.
        KmDistancia->setText(QString::number(qint64(km)));
        Rumbo->setText(paises::TextoRumbos(rumbo));
        brujula = std::floor(rumbo);
    }
    // The compass is optional: a window without one still shows distance and bearing in its boxes.
    if (auto* compas = findChild<radio::Brujula*>(QStringLiteral("Brujula"))) radio::IndicaRumboBrujula(*compas, brujula);
}

// Gathers the best known locator, each later source replacing the earlier: the card's province,
// the card's locator, a different province in the QSO, the locator received. The last two describe
// where this contact was made, so they also cancel the portable part, and the station is no longer
// placed by its country.
void FormularioEntrada::CalculaDistanciaCorresponsal(const QString& barra) {
    QString locator;
    QString portable = barra;
    const QString provinciaFicha = TextoEstacion(estaciones::campo::Provincia);
    if (!provinciaFicha.isEmpty()) geo::ObtieneLocatorProvincia(provinciaFicha, locator);
    const QString locatorFicha = TextoEstacion(estaciones::campo::QraLocator);
    if (!locatorFicha.isEmpty()) locator = locatorFicha;
    const QString provinciaQso = TextoCaja(col::Provincia);
    // An equal province is skipped, since it would replace the card's locator with the coarser one
    // of the province.
    if (provinciaQso != provinciaFicha && !provinciaQso.isEmpty()) {
        portable.clear();
        geo::ObtieneLocatorProvincia(provinciaQso, locator);
    }
    const QString recibido = TextoCaja(col::QraLocatorRecibido);
    if (!recibido.isEmpty()) {
        portable.clear();
        locator = recibido;
    }
    ContextoEntrada& c = Contexto();
    // The own position is settled before MuestraDistanciaRumbo, which takes it from the context.
    // Starting from the base station stops a locator sent in an earlier QSO from lingering.
    c.RestablecePosicionPropia();
    const QString enviado = TextoCaja(col::QraLocatorEnviado);
    float longitud = 0.0f, latitud = 0.0f;
    // A sent locator that does not convert leaves the base station's position.
    if (!enviado.isEmpty() && geo::ConvierteLocatorEnCoordenadas(enviado, longitud, latitud)) {
        c.LongitudPropiaEnUso() = longitud;
        c.LatitudPropiaEnUso() = latitud;
    }
    MuestraDistanciaRumbo(locator, portable);
}

}  // namespace bv::qso
