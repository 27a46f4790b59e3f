#include "qso/entrada/SalidaCajas.h"

#include "countries/Indicativo.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "qso/nucleo/ReferenciasDiploma.h"

namespace bv::qso {

namespace {

using paises::CajaPanel;
namespace campo = estaciones::campo;

const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kConsulta = QStringLiteral("CONSULTA");
const QString kSatelite = QStringLiteral("SAT");
const QString kEspana = QStringLiteral("EA");

// The QSO boxes named here.
namespace caja {
enum : int {
    Indicativo = 4,
    Operador = 5,
    Provincia = 6,
    Municipio = 7,
    Codigo = 8,
    Banda = 9,
    PideQsl = 13,
    Via = 14,
    Concurso = 16,
    Referencia1 = 18,
    Locator = 19,
    LocatorEnviado = 22,
    QslManager = 30,
    Notas = 31,
    Pueblo = 34,
    Satelite = 35,
    Subida = 36,
    Bajada = 37,
    Diploma2 = 40,
    Referencia2 = 41,
    Entidad2 = 42,
    Diploma3 = 43,
    Referencia3 = 44,
    Entidad3 = 45,
};
}  // namespace caja

// The window's boxes as the choosers of the municipalities subsystem see them.
class Localidades : public geo::VentanaLocalidades {
public:
    explicit Localidades(VentanaEntrada& v) : v_(v) {}
    QString TextoCaja(int c) const override { return v_.TextoCaja(c); }
    void PonTextoCaja(int c, const QString& t) override { v_.PonTextoCaja(c, t); }
    QString TextoEstacion(int c) const override { return v_.TextoEstacion(c); }
    void PonTextoEstacion(int c, const QString& t) override { v_.PonTextoEstacion(c, t); }
    QString BarraIndicativo() const override {
        QString base = v_.TextoCaja(caja::Indicativo), barra;
        paises::SeparaIndicativoBarra(base, barra);
        return barra;
    }
    void EnfocaCaja(int c) override { v_.EnfocaCaja(c); }
    void EnfocaEstacion(int c) override { v_.EnfocaEstacion(c); }
    QWidget* PadreDialogos() const override { return v_.PadreDialogos(); }

private:
    VentanaEntrada& v_;
};

bool EsEspana(const VentanaEntrada& v) {
    return v.TextoPanel(CajaPanel::Prefijo) == kEspana;
}

// The province of the code's municipality; a code that names none (empty,
// or not in the database) keeps the province the operator typed.
QString ProvinciaDeCodigo(const QString& codigo, const QString& escrita) {
    QString provincia;
    geo::ObtieneProvinciaDeCodigo(provincia, codigo);
    return provincia.isEmpty() ? escrita : provincia;
}

// Municipality completion of the QSO row (box 7).
void CompletaMunicipioQso(VentanaEntrada& v, const QString& barra) {
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString texto = v.TextoCaja(caja::Municipio);
    if (texto.isEmpty()) e.LocatorMunicipioElegidoQso.clear();
    if (texto != e.MunicipioElegidoQso) {
        const QString prefijo = v.TextoPanel(CajaPanel::Prefijo);
        const QString provinciaCaja = v.TextoCaja(caja::Provincia);
        QString nombre = texto, codigo = v.TextoCaja(caja::Codigo), locator = e.LocatorMunicipioElegidoQso;
        geo::ObtieneCodigoMunicipio(nombre, codigo, provinciaCaja);
        QString paraLocator = nombre;
        geo::ObtieneLocatorMunicipio(prefijo, paraLocator, locator, provinciaCaja, true);
        const QString provincia = ProvinciaDeCodigo(codigo, provinciaCaja);
        e.LocatorMunicipioElegidoQso = locator;
        // Outside Spain nothing was found: no locator of an earlier QSO goes into box 19.
        if (EsEspana(v)) {
            Localidades l(v);
            geo::ColocaLocatorMunicipioQso(l, barra);
        }
        v.PonTextoCaja(caja::Codigo, codigo);
        v.PonTextoCaja(caja::Provincia, provincia);
        e.MunicipioElegidoQso = nombre;
    }
    if (barra.isEmpty()) {
        v.PonTextoEstacion(campo::Poblacion, v.TextoCaja(caja::Municipio));
        v.PonTextoEstacion(campo::CodigoMunicipio, v.TextoCaja(caja::Codigo));
        v.PonTextoEstacion(campo::Provincia, v.TextoCaja(caja::Provincia));
    }
}

// Code completion of the QSO row (box 8): the name follows the code.
void CompletaCodigoQso(VentanaEntrada& v, const QString& barra) {
    QString nombre = v.TextoCaja(caja::Municipio);
    const QString codigo = v.TextoCaja(caja::Codigo);
    geo::AjustaMunicipioConCodigo(nombre, codigo);
    const QString provincia = ProvinciaDeCodigo(codigo, v.TextoCaja(caja::Provincia));
    v.PonTextoCaja(caja::Codigo, codigo);
    v.PonTextoCaja(caja::Municipio, nombre);
    v.PonTextoCaja(caja::Provincia, provincia);
    if (barra.isEmpty()) {
        v.PonTextoEstacion(campo::CodigoMunicipio, v.TextoCaja(caja::Codigo));
        v.PonTextoEstacion(campo::Poblacion, v.TextoCaja(caja::Municipio));
        v.PonTextoEstacion(campo::Provincia, v.TextoCaja(caja::Provincia));
    }
}

// Town completion of the QSO row (box 34).
void CompletaPuebloQso(VentanaEntrada& v, const QString& barra) {
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString texto = v.TextoCaja(caja::Pueblo);
    if (texto.isEmpty()) e.LocatorPoblacionElegidaQso.clear();
    if (texto != e.PoblacionElegidaQso) {
        const QString prefijo = v.TextoPanel(CajaPanel::Prefijo);
        const QString provinciaCaja = v.TextoCaja(caja::Provincia);
        QString locator = e.LocatorPoblacionElegidaQso, codigo, municipio;
        QString paraLocator = texto, paraCodigo = texto;
        geo::ObtieneLocatorMunicipio(prefijo, paraLocator, locator, provinciaCaja, false);
        geo::ObtieneCodigoPoblacion(prefijo, paraCodigo, codigo, provinciaCaja);
        if (!codigo.isEmpty()) geo::AjustaMunicipioConCodigo(municipio, codigo);
        e.PoblacionElegidaQso = texto;
        e.LocatorPoblacionElegidaQso = locator;
        if (!codigo.isEmpty()) {
            v.PonTextoCaja(caja::Municipio, municipio);
            v.PonTextoCaja(caja::Codigo, codigo);
            e.MunicipioElegidoQso = municipio;
        }
        e.LocatorMunicipioElegidoQso = e.LocatorPoblacionElegidaQso.isEmpty() ? v.TextoCaja(caja::Locator)
                                                                              : e.LocatorPoblacionElegidaQso;
        if (EsEspana(v)) {
            Localidades l(v);
            geo::ColocaLocatorMunicipioQso(l, barra);
        }
    }
    if (barra.isEmpty()) {
        v.PonTextoEstacion(campo::Poblacion, v.TextoCaja(caja::Municipio));
        v.PonTextoEstacion(campo::CodigoMunicipio, v.TextoCaja(caja::Codigo));
        v.PonTextoEstacion(campo::Codigo_Postal, v.TextoCaja(caja::Pueblo));
    }
}

// A QSL manager in box 30 goes into the card's notes, once.
void NotaManager(VentanaEntrada& v) {
    const QString manager = v.TextoCaja(caja::QslManager);
    if (manager.isEmpty()) return;
    const QString notas = v.TextoEstacion(campo::Notas);
    if (notas.isEmpty()) {
        v.PonTextoEstacion(campo::Notas, QStringLiteral("QslManager ") + manager);
        return;
    }
    if (notas.left(10).toUpper() == QLatin1String("QSLMANAGER")) return;
    v.PonTextoEstacion(campo::Notas, (QStringLiteral("QslManager ") + manager + QStringLiteral(".-") + notas)
                                         .left(v.LongitudMaximaEstacion(campo::Notas)));
}

// The award of a reference and its listed entity. `primera`: award 1, whose
// name box is the contest box and is written only for a known award.
void CompletaDiploma(VentanaEntrada& v, int referencia, int entidad, int diploma, qint32& numero,
                     bool primera) {
    numero = 0;
    if (!v.TextoCaja(entidad).isEmpty()) return;
    QVariant nombreEntidad;
    QString nombreDiploma;
    const QString& baseDiplomas = v.Contexto().BaseDiplomas;
    if (!baseDiplomas.isEmpty()) {
        try {
            ValidaReferenciaDiploma(baseDiplomas, v.TextoCaja(referencia), nombreEntidad, numero,
                                    nombreDiploma);
        } catch (const db::DbError&) {
            // No awards database to read: the reference names no award.
            numero = 0;
            nombreEntidad = QVariant();
            nombreDiploma.clear();
        }
    }
    if (primera && nombreDiploma.isEmpty()) return;
    v.PonTextoCaja(entidad, TextoValor(nombreEntidad));
    v.PonTextoCaja(diploma, nombreDiploma);
}

void VaciaSatelite(VentanaEntrada& v, bool conBajada) {
    v.PonTextoCaja(caja::Satelite, QString());
    v.PonTextoCaja(caja::Subida, QString());
    if (conBajada) v.PonTextoCaja(caja::Bajada, QString());
}

void CompletaCajaQso(int i, VentanaEntrada& v, const QString& barra) {
    EstadoQso& e = Qso();
    const bool satelite = e.ViaQsoActual == kSatelite;
    switch (i) {
        case caja::Operador:
            v.PonTextoEstacion(campo::Operador, v.TextoCaja(caja::Operador));
            break;
        case caja::Provincia:
            if (barra.isEmpty()) v.PonTextoEstacion(campo::Provincia, v.TextoCaja(caja::Provincia));
            break;
        case caja::Municipio:
            CompletaMunicipioQso(v, barra);
            break;
        case caja::Codigo:
            CompletaCodigoQso(v, barra);
            break;
        case caja::Banda:
            if (!satelite)
                VaciaSatelite(v, true);
            else
                v.PonTextoCaja(caja::Subida, v.TextoCaja(caja::Banda));
            break;
        case caja::PideQsl:
            NotaManager(v);
            break;
        case caja::Via:
            e.ViaQsoActual = v.TextoCaja(caja::Via);
            if (e.ViaQsoActual != kSatelite) VaciaSatelite(v, true);
            break;
        case caja::Referencia1:
            CompletaDiploma(v, caja::Referencia1, caja::Notas, caja::Concurso, e.NumeroDiplomaRef[0], true);
            break;
        case caja::Locator:
            if (barra.isEmpty()) v.PonTextoEstacion(campo::QraLocator, v.TextoCaja(caja::Locator));
            break;
        case caja::Pueblo:
            CompletaPuebloQso(v, barra);
            break;
        case caja::Subida:
        case caja::Bajada:
            // Outside a satellite QSO the bands the operator gave stay as given.
            if (satelite) v.PonTextoCaja(caja::Banda, v.TextoCaja(caja::Subida));
            break;
        case caja::Referencia2:
            CompletaDiploma(v, caja::Referencia2, caja::Entidad2, caja::Diploma2, e.NumeroDiplomaRef[1],
                            false);
            break;
        case caja::Referencia3:
            CompletaDiploma(v, caja::Referencia3, caja::Entidad3, caja::Diploma3, e.NumeroDiplomaRef[2],
                            false);
            break;
        default:
            break;
    }
}

// Station municipality completion (station box 3).
void CompletaMunicipioEstacion(VentanaEntrada& v, const QString& barra) {
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString texto = v.TextoEstacion(campo::Poblacion);
    if (texto.isEmpty()) e.LocatorMunicipioElegido.clear();
    if (texto != e.MunicipioElegido) {
        const QString prefijo = v.TextoPanel(CajaPanel::Prefijo);
        const QString provinciaCaja = v.TextoEstacion(campo::Provincia);
        QString nombre = texto, codigo = v.TextoEstacion(campo::CodigoMunicipio),
                locator = e.LocatorMunicipioElegido;
        geo::ObtieneCodigoMunicipio(nombre, codigo, provinciaCaja);
        QString paraLocator = nombre;
        geo::ObtieneLocatorMunicipio(prefijo, paraLocator, locator, provinciaCaja, true);
        const QString provincia = ProvinciaDeCodigo(codigo, provinciaCaja);
        e.LocatorMunicipioElegido = locator;
        if (EsEspana(v)) {
            Localidades l(v);
            geo::ColocaLocatorMunicipioEstacion(l, barra);
        }
        v.PonTextoEstacion(campo::Provincia, provincia);
        v.PonTextoEstacion(campo::CodigoMunicipio, codigo);
        e.MunicipioElegido = nombre;
    }
    if (barra.isEmpty()) {
        v.PonTextoCaja(caja::Municipio, v.TextoEstacion(campo::Poblacion));
        v.PonTextoCaja(caja::Codigo, v.TextoEstacion(campo::CodigoMunicipio));
        v.PonTextoCaja(caja::Provincia, v.TextoEstacion(campo::Provincia));
    }
}

// Station code completion (station box 11).
void CompletaCodigoEstacion(VentanaEntrada& v, const QString& barra) {
    geo::LocalidadesElegidas& e = geo::Elegidas();
    QString nombre = v.TextoEstacion(campo::Poblacion);
    const QString codigo = v.TextoEstacion(campo::CodigoMunicipio);
    geo::AjustaMunicipioConCodigo(nombre, codigo);
    if (nombre != e.MunicipioElegido) {
        const QString prefijo = v.TextoPanel(CajaPanel::Prefijo);
        const QString provinciaCaja = v.TextoEstacion(campo::Provincia);
        QString locator = e.LocatorMunicipioElegido, paraLocator = nombre;
        geo::ObtieneLocatorMunicipio(prefijo, paraLocator, locator, provinciaCaja, true);
        const QString provincia = ProvinciaDeCodigo(codigo, provinciaCaja);
        e.MunicipioElegido = nombre;
        e.LocatorMunicipioElegido = locator;
        if (EsEspana(v)) {
            Localidades l(v);
            geo::ColocaLocatorMunicipioEstacion(l, barra);
        }
        v.PonTextoEstacion(campo::Poblacion, nombre);
        v.PonTextoEstacion(campo::CodigoMunicipio, codigo);
        v.PonTextoEstacion(campo::Provincia, provincia);
    }
    if (barra.isEmpty()) {
        v.PonTextoCaja(caja::Municipio, v.TextoEstacion(campo::Poblacion));
        v.PonTextoCaja(caja::Codigo, v.TextoEstacion(campo::CodigoMunicipio));
        v.PonTextoCaja(caja::Provincia, v.TextoEstacion(campo::Provincia));
    }
}

// Station town completion (station box 4).
void CompletaPoblacionEstacion(VentanaEntrada& v, const QString& barra) {
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString texto = v.TextoEstacion(campo::Codigo_Postal);
    if (texto.isEmpty()) e.LocatorPoblacionElegida.clear();
    if (texto != e.PoblacionElegida) {
        const QString prefijo = v.TextoPanel(CajaPanel::Prefijo);
        const QString provinciaCaja = v.TextoEstacion(campo::Provincia);
        QString locator = e.LocatorPoblacionElegida, codigo, municipio;
        QString paraLocator = texto, paraCodigo = texto;
        geo::ObtieneLocatorMunicipio(prefijo, paraLocator, locator, provinciaCaja, false);
        geo::ObtieneCodigoPoblacion(prefijo, paraCodigo, codigo, provinciaCaja);
        if (!codigo.isEmpty()) geo::AjustaMunicipioConCodigo(municipio, codigo);
        e.PoblacionElegida = texto;
        e.LocatorPoblacionElegida = locator;
        if (!codigo.isEmpty()) {
            v.PonTextoEstacion(campo::Poblacion, municipio);
            v.PonTextoEstacion(campo::CodigoMunicipio, codigo);
            e.MunicipioElegido = municipio;
            e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
        }
        if (EsEspana(v)) {
            Localidades l(v);
            geo::ColocaLocatorMunicipioEstacion(l, barra);
        }
    }
    if (barra.isEmpty()) {
        v.PonTextoCaja(caja::Municipio, v.TextoEstacion(campo::Poblacion));
        v.PonTextoCaja(caja::Codigo, v.TextoEstacion(campo::CodigoMunicipio));
        v.PonTextoCaja(caja::Pueblo, v.TextoEstacion(campo::Codigo_Postal));
    }
}

void CompletaCajaEstacion(int i, VentanaEntrada& v, const QString& barra) {
    switch (i) {
        case campo::Operador:
            v.PonTextoCaja(caja::Operador, v.TextoEstacion(campo::Operador));
            break;
        case campo::QraLocator:
            if (barra.isEmpty()) v.PonTextoCaja(caja::Locator, v.TextoEstacion(campo::QraLocator));
            break;
        case campo::Poblacion:
            CompletaMunicipioEstacion(v, barra);
            break;
        case campo::Codigo_Postal:
            CompletaPoblacionEstacion(v, barra);
            break;
        case campo::Provincia:
            if (barra.isEmpty()) v.PonTextoCaja(caja::Provincia, v.TextoEstacion(campo::Provincia));
            break;
        case campo::CodigoMunicipio:
            CompletaCodigoEstacion(v, barra);
            break;
        default:
            break;
    }
}

// The portable part of the callsign in box 4, and the callsign without it.
void SeparaCajaIndicativo(const VentanaEntrada& v, QString& base, QString& barra) {
    base = v.TextoCaja(caja::Indicativo);
    paises::SeparaIndicativoBarra(base, barra);
}

}  // namespace

void ValidaCajaQsoAlSalir(qint16 i, VentanaEntrada& v) {
    const QString& estado = Qso().EstadoEntrada;
    const bool consulta = estado == kConsulta;
    if (!consulta) v.PonTextoCaja(i, v.TextoCaja(i).trimmed());
    QString base, barra;
    SeparaCajaIndicativo(v, base, barra);
    if (estado == kAlta || estado == kModificar) {
        try {
            CompletaCajaQso(i, v, barra);
        } catch (const db::DbError&) {
            // Without the municipalities database there is nothing to complete.
        }
    }
    if (!consulta) {
        if (i == caja::Indicativo) v.PonTextoEstacion(campo::Indicativo, base);
        if (i == caja::Provincia || i == caja::Locator || i == caja::LocatorEnviado)
            v.CalculaDistanciaCorresponsal(barra);
    }
    v.PonColorCaja(i, kColorBlanco);
}

void ValidaCajaEstacionAlSalir(qint16 i, VentanaEntrada& v) {
    QString base, barra;
    SeparaCajaIndicativo(v, base, barra);
    if (Qso().EstadoEntrada != kConsulta) v.PonTextoEstacion(i, v.TextoEstacion(i).trimmed());
    v.PonColorEstacion(i, kColorBlanco);
    try {
        CompletaCajaEstacion(i, v, barra);
    } catch (const db::DbError&) {
        // Without the municipalities database there is nothing to complete.
    }
}

void EligeMunicipioEstacion(VentanaEntrada& v) {
    Localidades l(v);
    geo::EligeMunicipioEstacion(l);
}

void EligePoblacionEstacion(VentanaEntrada& v) {
    Localidades l(v);
    geo::EligePoblacionEstacion(l);
}

void EligeMunicipioQso(VentanaEntrada& v) {
    Localidades l(v);
    geo::EligeMunicipioQso(l);
}

void EligePoblacionQso(VentanaEntrada& v) {
    Localidades l(v);
    geo::EligePoblacionQso(l);
}

}  // namespace bv::qso
