/*
 * Runs the choice of a municipality or a town for two sets of boxes, those of the station card and
 * those of the QSO, through the modal list window. The request and the answer travel in one shared
 * hand-over, while a second shared object remembers what each side last chose. One routine serves
 * both sides: a constant table per side gives it the box numbers and the remembered fields. When
 * the callsign bar is empty, the choice also goes to the other side. A separate helper splits a
 * postal code off the front of a town text.
 */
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
// The two sides number their boxes separately: 8 is the province here but the code among the QSO
// boxes, so a number must travel with its own side.
enum : int { Locator = 2, Municipio = 3, Poblacion = 4, Provincia = 8, Codigo = 11 };
}

const QString kSinCodigo = QStringLiteral("00000");

// Steps 1 and 2 of every chooser: the hand-over emptied, the list shown.
void AbreLista(bool municipios, const QString& provincia, QWidget* padre) {
    // The texts are emptied before the window opens, so an empty text afterwards means that
    // nothing was chosen and an earlier answer can't be taken for a new one.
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

// Blocks until the window closes. The result of exec() is not used; the choice comes back through
// EntregaLista().
void MuestraListaMunicipios(QWidget* padre) {
    FListMun lista(padre);
    ui::PreparaFormulario(&lista);
    lista.exec();
}

// "NAME (28079) ===>IN80DK" gives "NAME" and "IN80DK"; the 4 skips the arrow itself. A line
// without a parenthesis gives an empty name, one without an arrow an empty locator.
void LeeLineaLista(const QString& linea, QString& nombre, QString& locator) {
    const qsizetype parentesis = linea.indexOf(QLatin1Char('('));
    nombre = parentesis < 0 ? QString() : linea.left(parentesis).trimmed();
    const qsizetype flecha = linea.indexOf(QStringLiteral("===>"));
    locator = flecha < 0 ? QString() : linea.mid(flecha + 4);
}

namespace {

// One side of the choosers: the station card or the QSO boxes, with its boxes
// and the chosen values it keeps. The other side gets the choice too when the
// callsign has no portable part.
struct Lado {
    bool estacion;
    int provincia, municipio, codigo, poblacion, locator;
    // Pointers to members, so that the constant tables can name fields of the one Elegidas()
    // object, reached as e.*lado.field.
    QString LocalidadesElegidas::*municipioElegido;
    QString LocalidadesElegidas::*poblacionElegida;
    QString LocalidadesElegidas::*locatorMunicipio;
    QString LocalidadesElegidas::*locatorPoblacion;
    QString LocalidadesElegidas::*locatorColocado;
};

// The values go by position. The five box numbers share one type, and so do the five member
// pointers, so a swapped pair would still compile.
const Lado kEstacion{true,
                     estacion::Provincia,
                     estacion::Municipio,
                     estacion::Codigo,
                     estacion::Poblacion,
                     estacion::Locator,
                     &LocalidadesElegidas::MunicipioElegido,
                     &LocalidadesElegidas::PoblacionElegida,
                     &LocalidadesElegidas::LocatorMunicipioElegido,
                     &LocalidadesElegidas::LocatorPoblacionElegida,
                     &LocalidadesElegidas::LocatorColocado};
const Lado kQso{false,
                caja::Provincia,
                caja::Municipio,
                caja::Codigo,
                caja::Pueblo,
                caja::Locator,
                &LocalidadesElegidas::MunicipioElegidoQso,
                &LocalidadesElegidas::PoblacionElegidaQso,
                &LocalidadesElegidas::LocatorMunicipioElegidoQso,
                &LocalidadesElegidas::LocatorPoblacionElegidaQso,
                &LocalidadesElegidas::LocatorColocadoQso};

const Lado& Otro(const Lado& lado) {
    return lado.estacion ? kQso : kEstacion;
}

QString Texto(const VentanaLocalidades& v, const Lado& lado, int caja) {
    return lado.estacion ? v.TextoEstacion(caja) : v.TextoCaja(caja);
}

void Pon(VentanaLocalidades& v, const Lado& lado, int caja, const QString& texto) {
    if (lado.estacion)
        v.PonTextoEstacion(caja, texto);
    else
        v.PonTextoCaja(caja, texto);
}

void Enfoca(VentanaLocalidades& v, const Lado& lado, int caja) {
    if (lado.estacion)
        v.EnfocaEstacion(caja);
    else
        v.EnfocaCaja(caja);
}

// A town's locator goes before the municipality's. Each side is tested against the locator last
// written to its own box, so one may be emptied while the other keeps a typed value.
void ColocaLocatorMunicipio(VentanaLocalidades& v, const Lado& lado, const QString& barra) {
    LocalidadesElegidas& e = Elegidas();
    const QString l =
        (e.*lado.locatorPoblacion).isEmpty() ? e.*lado.locatorMunicipio : e.*lado.locatorPoblacion;
    // Most municipalities have no position: finding none keeps a locator the
    // operator typed or the directory gave, and empties only one that an
    // earlier choice wrote.
    const auto coloca = [&](const Lado& s) {
        QString& colocado = e.*s.locatorColocado;
        if (l.isEmpty() && Texto(v, s, s.locator) != colocado) return;
        Pon(v, s, s.locator, l);
        colocado = l;
    };
    coloca(lado);
    if (barra.isEmpty()) coloca(Otro(lado));
}

// The town chooser also sets the town's municipality, when the town has a code.
void Elige(VentanaLocalidades& v, const Lado& lado, bool municipios) {
    AbreLista(municipios, Texto(v, lado, lado.provincia), v.PadreDialogos());
    const QString barra = v.BarraIndicativo();
    const EntregaListaMunicipios& entrega = EntregaLista();
    LocalidadesElegidas& e = Elegidas();
    const int caja = municipios ? lado.municipio : lado.poblacion;
    if (!entrega.TextoElegidoLista.isEmpty()) {
        QString nombre, locator;
        LeeLineaLista(entrega.TextoElegidoLista, nombre, locator);
        QString& elegido = e.*(municipios ? lado.municipioElegido : lado.poblacionElegida);
        // Compared with the remembered choice, not with the box: picking the same name again
        // rewrites none of this side's boxes.
        if (nombre != elegido) {
            Pon(v, lado, caja, nombre);
            elegido = nombre;
            e.*(municipios ? lado.locatorMunicipio : lado.locatorPoblacion) = locator;
            if (municipios) {
                Pon(v, lado, lado.codigo, entrega.CodigoElegidoLista);
            } else if (entrega.CodigoElegidoLista != kSinCodigo) {
                QString municipio;
                AjustaMunicipioConCodigo(municipio, entrega.CodigoElegidoLista);
                Pon(v, lado, lado.municipio, municipio);
                Pon(v, lado, lado.codigo, entrega.CodigoElegidoLista);
                // The municipality found through the town counts as chosen too, so picking it next
                // is no change.
                e.*lado.municipioElegido = municipio;
                e.*lado.locatorMunicipio = e.*lado.locatorPoblacion;
            }
            ColocaLocatorMunicipio(v, lado, barra);
        }
    }
    // Also runs after a cancelled list or a repeated choice, so the other side then takes this
    // side's present texts. The locator is not copied here.
    if (barra.isEmpty()) {
        const Lado& otro = Otro(lado);
        Pon(v, otro, otro.municipio, Texto(v, lado, lado.municipio));
        Pon(v, otro, otro.codigo, Texto(v, lado, lado.codigo));
        if (!municipios) Pon(v, otro, otro.poblacion, Texto(v, lado, lado.poblacion));
    }
    Enfoca(v, lado, caja);
}

}  // namespace

void ColocaLocatorMunicipioEstacion(VentanaLocalidades& v, const QString& barra) {
    ColocaLocatorMunicipio(v, kEstacion, barra);
}

void ColocaLocatorMunicipioQso(VentanaLocalidades& v, const QString& barra) {
    ColocaLocatorMunicipio(v, kQso, barra);
}

void EligeMunicipioEstacion(VentanaLocalidades& v) {
    Elige(v, kEstacion, true);
}
void EligeMunicipioQso(VentanaLocalidades& v) {
    Elige(v, kQso, true);
}
void EligePoblacionEstacion(VentanaLocalidades& v) {
    Elige(v, kEstacion, false);
}
void EligePoblacionQso(VentanaLocalidades& v) {
    Elige(v, kQso, false);
}

// "28013 Madrid" becomes "28013" and "Madrid". Only the first character is tested for a digit, and
// a text without a blank, such as "28013", stays whole in poblacion with codigoPostal empty. The
// isEmpty() test must come before at(0).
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
