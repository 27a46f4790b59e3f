#pragma once

// Choosing a municipality or town from the list window for the station card
// or for the QSO boxes of a window, and the values the choice leaves behind.
// A correspondent at home (a callsign without a portable part) gets the
// result on both sides.

#include <QString>

class QWidget;

namespace bv::geo {

// The municipality and town last put into the station card and into the QSO
// boxes, and their locators (empty when there is none). The typed-entry
// completions, the station look-up and the own-station window read and write
// the same values; a town's locator is written before its municipality's.
struct LocalidadesElegidas {
    QString MunicipioElegido;
    QString PoblacionElegida;
    QString LocatorMunicipioElegido;
    QString LocatorPoblacionElegida;
    QString MunicipioElegidoQso;
    QString PoblacionElegidaQso;
    QString LocatorMunicipioElegidoQso;
    QString LocatorPoblacionElegidaQso;
    // The locator a choice last wrote into each side's box: only that one is
    // emptied by a later choice that has no position.
    QString LocatorColocado;
    QString LocatorColocadoQso;
};
LocalidadesElegidas& Elegidas();

// What the opener hands to the list window FListMun and gets back.
struct EntregaListaMunicipios {
    bool ListaDeMunicipios = true;  // false: towns
    QString ProvinciaLista;
    QString TextoElegidoLista;   // the chosen line; "" when nothing was chosen
    QString CodigoElegidoLista;  // five digits, "00000" for an entry without code
};
EntregaListaMunicipios& EntregaLista();

// Shows FListMun modally with the values of EntregaLista().
void MuestraListaMunicipios(QWidget* padre);

// The boxes of a window that the choosers fill: the QSO boxes Text1(i) and
// the station card Text2(i), and the portable part of the callsign in
// Text1(4).
class VentanaLocalidades {
public:
    virtual ~VentanaLocalidades();
    virtual QString TextoCaja(int caja) const = 0;
    virtual void PonTextoCaja(int caja, const QString& texto) = 0;
    virtual QString TextoEstacion(int caja) const = 0;
    virtual void PonTextoEstacion(int caja, const QString& texto) = 0;
    virtual QString BarraIndicativo() const = 0;
    virtual void EnfocaCaja(int caja) = 0;
    virtual void EnfocaEstacion(int caja) = 0;
    virtual QWidget* PadreDialogos() const = 0;
};

// The buttons VerMunEst, VerPobEst, VerMunLibro and VerPobLibro.
void EligeMunicipioEstacion(VentanaLocalidades& ventana);
void EligePoblacionEstacion(VentanaLocalidades& ventana);
void EligeMunicipioQso(VentanaLocalidades& ventana);
void EligePoblacionQso(VentanaLocalidades& ventana);

// The chosen locator of one side (the town's, else the municipality's) into
// its locator box, and into the other side's too when `barra` is empty.
void ColocaLocatorMunicipioEstacion(VentanaLocalidades& ventana, const QString& barra);
void ColocaLocatorMunicipioQso(VentanaLocalidades& ventana, const QString& barra);

// Name and locator of a list line "NAME (code) ===>LOCATOR": the text before
// the first "(" trimmed ("" without one), the text after the first "===>".
void LeeLineaLista(const QString& linea, QString& nombre, QString& locator);

// "28001 MADRID" gives the town MADRID and the postal code 28001; a town
// that does not start with a digit, or has no blank, gives no postal code.
// Town and province come back trimmed.
void SeparaCodigoPostalPoblacion(QString& poblacion, QString& provincia, QString& codigoPostal);

}  // namespace bv::geo
