#include "geo/Localidades.h"

#include "geo/FListMun.h"
#include "geo/Municipios.h"
#include "platform/ui/FormScaling.h"

namespace bv::geo {

namespace {

// The QSO boxes and station boxes that the choosers name.
namespace caja {
enum : int { Provincia = 6, Municipio = 7, Codigo = 8, Locator = 19, Pueblo = 34 };
}
namespace estacion {
enum : int { Locator = 2, Municipio = 3, Poblacion = 4, Provincia = 8, Codigo = 11 };
}

const QString kSinCodigo = QStringLiteral("00000");

// Steps 1 and 2 of every chooser: the hand-over emptied, the list shown.
void AbreLista(bool municipios, const QString& provincia, QWidget* padre) {
    EntregaListaMunicipios& e = EntregaLista();
    e.ListaDeMunicipios = municipios;
    e.ProvinciaLista = provincia;
    e.TextoElegidoLista.clear();
    e.CodigoElegidoLista.clear();
    MuestraListaMunicipios(padre);
}

}  // namespace

VentanaLocalidades::~VentanaLocalidades() = default;

LocalidadesElegidas& Elegidas() {
    static LocalidadesElegidas elegidas;
    return elegidas;
}

EntregaListaMunicipios& EntregaLista() {
    static EntregaListaMunicipios entrega;
    return entrega;
}

void MuestraListaMunicipios(QWidget* padre) {
    FListMun lista(padre);
    ui::PreparaFormulario(&lista);
    lista.exec();
}

void LeeLineaLista(const QString& linea, QString& nombre, QString& locator) {
    const qsizetype parentesis = linea.indexOf(QLatin1Char('('));
    nombre = parentesis < 0 ? QString() : linea.left(parentesis).trimmed();
    const qsizetype flecha = linea.indexOf(QStringLiteral("===>"));
    locator = flecha < 0 ? QString() : linea.mid(flecha + 4);
}

void ColocaLocatorMunicipioEstacion(VentanaLocalidades& v, const QString& barra) {
    const LocalidadesElegidas& e = Elegidas();
    const QString l =
        e.LocatorPoblacionElegida.isEmpty() ? e.LocatorMunicipioElegido : e.LocatorPoblacionElegida;
    v.PonTextoEstacion(estacion::Locator, l);
    if (barra.isEmpty()) v.PonTextoCaja(caja::Locator, l);
}

void ColocaLocatorMunicipioQso(VentanaLocalidades& v, const QString& barra) {
    const LocalidadesElegidas& e = Elegidas();
    const QString l =
        e.LocatorPoblacionElegidaQso.isEmpty() ? e.LocatorMunicipioElegidoQso : e.LocatorPoblacionElegidaQso;
    v.PonTextoCaja(caja::Locator, l);
    if (barra.isEmpty()) v.PonTextoEstacion(estacion::Locator, l);
}

void EligeMunicipioEstacion(VentanaLocalidades& v) {
    AbreLista(true, v.TextoEstacion(estacion::Provincia), v.PadreDialogos());
    const QString barra = v.BarraIndicativo();
    const EntregaListaMunicipios& entrega = EntregaLista();
    LocalidadesElegidas& e = Elegidas();
    if (!entrega.TextoElegidoLista.isEmpty()) {
        QString nombre, locator;
        LeeLineaLista(entrega.TextoElegidoLista, nombre, locator);
        if (nombre != e.MunicipioElegido) {
            v.PonTextoEstacion(estacion::Municipio, nombre);
            e.MunicipioElegido = nombre;
            e.LocatorMunicipioElegido = locator;
            v.PonTextoEstacion(estacion::Codigo, entrega.CodigoElegidoLista);
            ColocaLocatorMunicipioEstacion(v, barra);
        }
    }
    if (barra.isEmpty()) {
        v.PonTextoCaja(caja::Municipio, v.TextoEstacion(estacion::Municipio));
        v.PonTextoCaja(caja::Codigo, v.TextoEstacion(estacion::Codigo));
    }
    v.EnfocaEstacion(estacion::Municipio);
}

void EligeMunicipioQso(VentanaLocalidades& v) {
    AbreLista(true, v.TextoCaja(caja::Provincia), v.PadreDialogos());
    const QString barra = v.BarraIndicativo();
    const EntregaListaMunicipios& entrega = EntregaLista();
    LocalidadesElegidas& e = Elegidas();
    if (!entrega.TextoElegidoLista.isEmpty()) {
        QString nombre, locator;
        LeeLineaLista(entrega.TextoElegidoLista, nombre, locator);
        if (nombre != e.MunicipioElegidoQso) {
            v.PonTextoCaja(caja::Municipio, nombre);
            e.MunicipioElegidoQso = nombre;
            e.LocatorMunicipioElegidoQso = locator;
            v.PonTextoCaja(caja::Codigo, entrega.CodigoElegidoLista);
            ColocaLocatorMunicipioQso(v, barra);
        }
    }
    if (barra.isEmpty()) {
        v.PonTextoEstacion(estacion::Municipio, v.TextoCaja(caja::Municipio));
        v.PonTextoEstacion(estacion::Codigo, v.TextoCaja(caja::Codigo));
    }
    v.EnfocaCaja(caja::Municipio);
}

void EligePoblacionEstacion(VentanaLocalidades& v) {
    AbreLista(false, v.TextoEstacion(estacion::Provincia), v.PadreDialogos());
    const QString barra = v.BarraIndicativo();
    const EntregaListaMunicipios& entrega = EntregaLista();
    LocalidadesElegidas& e = Elegidas();
    if (!entrega.TextoElegidoLista.isEmpty()) {
        QString nombre, locator;
        LeeLineaLista(entrega.TextoElegidoLista, nombre, locator);
        if (nombre != e.PoblacionElegida) {
            v.PonTextoEstacion(estacion::Poblacion, nombre);
            e.PoblacionElegida = nombre;
            e.LocatorPoblacionElegida = locator;
            if (entrega.CodigoElegidoLista != kSinCodigo) {
                QString municipio;
                AjustaMunicipioConCodigo(municipio, entrega.CodigoElegidoLista);
                v.PonTextoEstacion(estacion::Municipio, municipio);
                v.PonTextoEstacion(estacion::Codigo, entrega.CodigoElegidoLista);
                e.MunicipioElegido = municipio;
                e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
            }
            ColocaLocatorMunicipioEstacion(v, barra);
        }
    }
    if (barra.isEmpty()) {
        v.PonTextoCaja(caja::Municipio, v.TextoEstacion(estacion::Municipio));
        v.PonTextoCaja(caja::Codigo, v.TextoEstacion(estacion::Codigo));
        v.PonTextoCaja(caja::Pueblo, v.TextoEstacion(estacion::Poblacion));
    }
    v.EnfocaEstacion(estacion::Poblacion);
}

void EligePoblacionQso(VentanaLocalidades& v) {
    AbreLista(false, v.TextoCaja(caja::Provincia), v.PadreDialogos());
    const QString barra = v.BarraIndicativo();
    const EntregaListaMunicipios& entrega = EntregaLista();
    LocalidadesElegidas& e = Elegidas();
    if (!entrega.TextoElegidoLista.isEmpty()) {
        QString nombre, locator;
        LeeLineaLista(entrega.TextoElegidoLista, nombre, locator);
        if (nombre != e.PoblacionElegidaQso) {
            v.PonTextoCaja(caja::Pueblo, nombre);
            e.PoblacionElegidaQso = nombre;
            e.LocatorPoblacionElegidaQso = locator;
            if (entrega.CodigoElegidoLista != kSinCodigo) {
                QString municipio;
                AjustaMunicipioConCodigo(municipio, entrega.CodigoElegidoLista);
                v.PonTextoCaja(caja::Municipio, municipio);
                v.PonTextoCaja(caja::Codigo, entrega.CodigoElegidoLista);
                e.MunicipioElegidoQso = municipio;
                e.LocatorMunicipioElegidoQso = e.LocatorPoblacionElegidaQso;
            }
            ColocaLocatorMunicipioQso(v, barra);
        }
    }
    if (barra.isEmpty()) {
        v.PonTextoEstacion(estacion::Municipio, v.TextoCaja(caja::Municipio));
        v.PonTextoEstacion(estacion::Codigo, v.TextoCaja(caja::Codigo));
        v.PonTextoEstacion(estacion::Poblacion, v.TextoCaja(caja::Pueblo));
    }
    v.EnfocaCaja(caja::Pueblo);
}

void SeparaCodigoPostalPoblacion(QString& poblacion, QString& provincia, QString& codigoPostal) {
    codigoPostal.clear();
    provincia = provincia.trimmed();
    poblacion = poblacion.trimmed();
    if (poblacion.isEmpty() || poblacion.at(0) < u'0' || poblacion.at(0) > u'9') return;
    const qsizetype blanco = poblacion.indexOf(QLatin1Char(' '));
    if (blanco < 0) return;
    codigoPostal = poblacion.left(blanco);
    poblacion = poblacion.mid(blanco + 1);
}

}  // namespace bv::geo
