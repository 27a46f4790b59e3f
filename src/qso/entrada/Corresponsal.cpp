/*
 * Fills an entry window from a callsign, typed or taken from a row of the QSO list. Either way the
 * country is sought with the whole callsign and the station with its base part; the result lands
 * in the shared station record of the context, and MuestraDatosEstacion copies that record to the
 * card. For a typed callsign the QSO boxes are then filled from the card, so record, card and QSO
 * boxes must follow in that order. The own position in the context is shared state too, reset
 * before a QSO's sent locator may replace it.
 */
#include "qso/entrada/Corresponsal.h"

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "geo/Localidades.h"
#include "geo/Locator.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "platform/db/Database.h"
#include "qso/entrada/CajasEntrada.h"
#include "stations/CallbookCd.h"

namespace bv::qso {

namespace {

using estaciones::FuenteDatos;
using paises::CajaPanel;
namespace campo = estaciones::campo;

const QString kEspana = QStringLiteral("EA");

// Fields of the station record's table.
int CamposEstaciones(const ContextoEntrada& c) {
    // An existing record answers with its own definition; without one, the definition in use of
    // the context does.
    if (c.Estaciones) return int(c.Estaciones->Definicion().fields.size());
    return int(c.DefinicionEstacionesEnUso().fields.size());
}

// Cuts the text to the field's size: 12 characters for a field of size 10 keep their first 10. A
// size of 0 means no limit.
QString Recorta(const QString& texto, const db::FieldDef& campo) {
    return campo.size > 0 && texto.size() > campo.size ? texto.left(campo.size) : texto;
}

// The card has no locator: the town's, else the municipality's, from the
// municipalities database (Spanish stations only), with the municipality
// code that goes with it.
void CompletaLocatorYCodigo(VentanaEntrada& v) {
    // The look-ups work on local copies that are written back after the last of them has
    // succeeded. An error halfway therefore cannot leave the card with the code of one place and
    // the locator of another.
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString prefijo = v.TextoPanel(CajaPanel::Prefijo);
    const QString provincia = v.TextoEstacion(campo::Provincia);
    QString locatorPoblacion, locatorMunicipio, municipio = e.MunicipioElegido, codigo;
    QString municipioCaja = v.TextoEstacion(campo::Poblacion),
            codigoCaja = v.TextoEstacion(campo::CodigoMunicipio);
    try {
        QString poblacion = e.PoblacionElegida;
        geo::ObtieneLocatorMunicipio(prefijo, poblacion, locatorPoblacion, provincia, false);
        // Taken afresh, so that whatever the locator look-up left in the variable does not reach
        // the code look-up.
        poblacion = e.PoblacionElegida;
        geo::ObtieneCodigoPoblacion(prefijo, poblacion, codigo, provincia);
        // A code found for the town settles its municipality too, and the town's locator then
        // serves for both. Without one, the municipality's name is looked up instead, and the code
        // that gives replaces the one of the box even when it is empty.
        if (!codigo.isEmpty()) {
            geo::AjustaMunicipioConCodigo(municipioCaja, codigo);
            municipio = municipioCaja;
            codigoCaja = codigo;
            locatorMunicipio = locatorPoblacion;
        } else {
            QString nombre = municipio;
            geo::ObtieneLocatorMunicipio(prefijo, nombre, locatorMunicipio, provincia, true);
            geo::ObtieneCodigoMunicipio(municipio, codigo, provincia);
            codigoCaja = codigo;
        }
    } catch (const db::DbError&) {
        // Without the municipalities database the card stays as it was read.
        return;
    }
    e.LocatorPoblacionElegida = locatorPoblacion;
    e.LocatorMunicipioElegido = locatorMunicipio;
    e.MunicipioElegido = municipio;
    v.PonTextoEstacion(campo::Poblacion, municipioCaja);
    v.PonTextoEstacion(campo::CodigoMunicipio, codigoCaja);
    v.PonTextoEstacion(campo::QraLocator, locatorPoblacion.isEmpty() ? locatorMunicipio : locatorPoblacion);
}

}  // namespace

void LimpiaFuentesCallbook(VentanaEntrada& v) {
    for (FuenteDatos f : {FuenteDatos::BaseLocal, FuenteDatos::CallBook, FuenteDatos::HamCall,
                          FuenteDatos::DatosBrivante, FuenteDatos::QrzCom})
        v.MarcaBotonFuente(f, false);
}

void MuestraDatosEstacion(VentanaEntrada& v) {
    LimpiaFuentesCallbook(v);
    ContextoEntrada& c = v.Contexto();
    estaciones::RegistroEstacion* r = c.Estaciones;
    if (!r) return;
    const FuenteDatos fuente = r->Fuente();
    if (fuente != FuenteDatos::Nueva) v.MarcaBotonFuente(fuente, true);
    const estaciones::FichaEstacion ficha = r->Ficha();
    // The last field of the table is left out: 13 fields give 11. The loop also stops at the
    // municipality code, however long the table is, and box 12 is written apart from it.
    const int ultima = CamposEstaciones(c) - 2;
    for (int i = 0; i <= ultima && i <= campo::CodigoMunicipio; ++i) v.PonTextoEstacion(i, ficha[i]);
    v.PonTextoEstacion(12, ficha[12]);
    geo::LocalidadesElegidas& e = geo::Elegidas();
    // CompletaLocatorYCodigo reads both names, so they are set before it is called. The town comes
    // from the field Codigo_Postal and the municipality from Poblacion.
    e.PoblacionElegida = ficha[campo::Codigo_Postal];
    e.MunicipioElegido = ficha[campo::Poblacion];
    if (ficha[campo::QraLocator].isEmpty()) {
        // Cleared first, because the completion writes nothing when the database fails and the
        // former station's locators would stay.
        e.LocatorPoblacionElegida.clear();
        e.LocatorMunicipioElegido.clear();
        CompletaLocatorYCodigo(v);
    }
    // The callsign is read from its box, so this comes after the boxes are filled. A context
    // without the membership check shows "NO".
    const bool socio = c.EsSocioAsociacion && c.EsSocioAsociacion(v.TextoEstacion(campo::Indicativo));
    v.PonMarcaSocio(socio ? QStringLiteral("SI") : QStringLiteral("NO"), socio);
    v.PonNoEnviaQslActivacion(r->NoEnviarQslActivacion());
}

bool CompletaFichaDesdeCd(FuenteDatos fuente, VentanaEntrada& v) {
    ContextoEntrada& c = v.Contexto();
    estaciones::RegistroEstacion* r = c.Estaciones;
    // Only a record that the look-up left pending takes the disc's data.
    if (!r || r->Tabla().editMode() == db::Recordset::EditMode::None) return false;
    const QString indicativo = v.TextoEstacion(campo::Indicativo);
    if (indicativo.isEmpty()) return false;
    paises::EstadoPaises& paises = c.PaisesEnUso();
    // A source other than HamCall is sought on the CallBook disc.
    const bool hallado = fuente == FuenteDatos::HamCall
                             ? estaciones::CopiaDatosHamCallCd(indicativo, *r, paises)
                             : estaciones::CopiaDatosCallBookCd(indicativo, *r, paises);
    if (!hallado) return false;
    // The source is set before the card is shown, because MuestraDatosEstacion reads it to choose
    // the button to mark.
    r->PonFuente(fuente);
    MuestraDatosEstacion(v);
    return true;
}

bool BuscaFichaBaseLocal(VentanaEntrada& v) {
    ContextoEntrada& c = v.Contexto();
    estaciones::RegistroEstacion* r = c.Estaciones;
    if (!r) return false;
    QString base = v.TextoEstacion(campo::Indicativo), barra;
    paises::SeparaIndicativoBarra(base, barra);
    // No CD-ROM here: an absent callsign only leaves a new pending record.
    if (!r->ExisteEstacion(base, c.PaisesEnUso())) return false;
    r->PonFuente(FuenteDatos::BaseLocal);
    MuestraDatosEstacion(v);
    const int ultima = CamposEstaciones(c) - 2;
    for (int i = 0; i <= ultima; ++i) v.EnfocaEstacion(i);
    return true;
}

void ProcesaIndicativoCorresponsal(const QString& indicativo, VentanaEntrada& v) {
    EstadoEntradaQso& e = EntradaQso();
    ContextoEntrada& c = v.Contexto();
    if (indicativo.isEmpty()) {
        // Forgetting the callsign makes the same one, typed again after the box was emptied, go
        // through the whole look-up instead of only showing the frame.
        e.UltimoIndicativoProcesado.clear();
        LimpiaCajasEstacion(v);
        if (c.Estaciones) {
            db::Recordset& t = c.Estaciones->Tabla();
            // A record still pending from the former callsign is dropped before the empty one is
            // started.
            t.cancelUpdate();
            t.addNew();
            c.Estaciones->PonFuente(FuenteDatos::Nueva);
        }
        return;
    }
    if (indicativo != e.UltimoIndicativoProcesado) {
        // From here on, a call with the same callsign skips to the frame at the end.
        e.UltimoIndicativoProcesado = indicativo;
        QString base = indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        paises::EstadoPaises& paises = c.PaisesEnUso();
        // The portable part decides the country: "F/EA4ABC" works from France.
        // A station moved to a deleted entity keeps it only for its older QSOs.
        const QDate fecha = comun::LeeFecha(v.TextoCaja(col::FechaQso));
        paises.BuscaPaisIndicativo(indicativo, fecha.isValid() ? std::optional<QDate>(fecha) : std::nullopt);
        // The panel goes before the card: when the card has no locator, its completion takes the
        // prefix from this panel.
        paises::MuestraDatosPais(v, paises, c.LongitudPropiaEnUso(), c.LatitudPropiaEnUso());
        if (c.Estaciones) c.Estaciones->BuscaEstacionCorresponsal(base, paises, c.HamCall, c.CallBook);
        MuestraDatosEstacion(v);
        v.PonTextoCaja(col::Operador, v.TextoEstacion(campo::Operador));
        v.PonTextoCaja(col::Dxcc, v.TextoPanel(CajaPanel::Prefijo));
        if (barra.isEmpty()) {
            // Only a station at home brings its home places and locator.
            v.PonTextoCaja(col::Provincia, v.TextoEstacion(campo::Provincia));
            v.PonTextoCaja(col::Poblacion, v.TextoEstacion(campo::Poblacion));
            v.PonTextoCaja(col::CodigoMunicipio, v.TextoEstacion(campo::CodigoMunicipio));
            // The box of Pueblo is asked of CajaDeColumna, while the other columns here serve
            // directly as box numbers. The town lies in the card's Codigo_Postal, as in
            // MuestraDatosEstacion.
            v.PonTextoCaja(CajaDeColumna(col::Pueblo), v.TextoEstacion(campo::Codigo_Postal));
            v.PonTextoCaja(col::QraLocatorRecibido, v.TextoEstacion(campo::QraLocator));
        }
        QString manager;
        estaciones::ManagerDeNota(v.TextoEstacion(campo::Notas), manager);
        // Written also when the notes name no manager, so that the former correspondent's does not
        // stay in the box.
        v.PonTextoCaja(col::QslManager, manager);
        // Comes after the copies, because the distance is worked out from the QSO boxes as well as
        // from the card.
        v.CalculaDistanciaCorresponsal(barra);
        if (!EsVentanaConcurso(v)) v.MuestraEstadistica(indicativo);
    }
    if (!v.FrameEstacionesVisible()) v.MuestraFrameEstaciones(true);
}

// Lends the window's own callsign to the shared variable for the length of the call. With "A"
// shared and "B" in indicativoFicha, a call for "B" counts as already processed and only shows the
// frame, and the shared variable is "A" again afterwards.
void DatosDeEstacionConcurso(const QString& indicativo, QString& indicativoFicha, VentanaEntrada& v) {
    QString& ultimo = EntradaQso().UltimoIndicativoProcesado;
    const QString previo = ultimo;
    ultimo = indicativoFicha;
    ProcesaIndicativoCorresponsal(indicativo, v);
    indicativoFicha = ultimo;
    ultimo = previo;
}

void TomaPosicionDeQso(qint32 fila, VentanaEntrada& v) {
    ContextoEntrada& c = v.Contexto();
    // Reset before anything else, so that each early return below leaves the base station's
    // position in use and not that of the QSO chosen before.
    c.RestablecePosicionPropia();
    bool numerico = false;
    const qint64 numero = v.TextoCelda(CeldaLista::NumeroQso, fila).trimmed().toLongLong(&numerico);
    // An empty row ends here too, as an empty text is no number.
    if (!numerico) return;
    QVariant locator;
    db::Recordset* consulta = c.ConsultaQsos;
    if (consulta && consulta->absolutePosition() >= 0 &&
        consulta->value(col::NumeroQso).toLongLong() == numero) {
        // The list's marked QSO is the current record: no search over the whole logbook.
        locator = consulta->value(col::QraLocatorEnviado);
    } else {
        if (!c.Libro) return;
        locator = c.Libro->scalar(
            QStringLiteral("SELECT QraLocatorEnviado FROM LibroRidedir WHERE NumeroQso = ?"), {numero});
    }
    if (TextoValor(locator).isEmpty()) return;
    // A sent locator that does not convert leaves the base station's position.
    float longitud = 0, latitud = 0;
    if (!geo::ConvierteLocatorEnCoordenadas(locator, longitud, latitud)) return;
    c.LongitudPropiaEnUso() = longitud;
    c.LatitudPropiaEnUso() = latitud;
}

void MuestraDatosQsoSeleccionado(qint32& fila, const QString& locator, VentanaEntrada& v) {
    ContextoEntrada& c = v.Contexto();
    const QString indicativoFila = v.TextoCelda(CeldaLista::Indicativo, fila);
    QString base = indicativoFila, barra;
    paises::SeparaIndicativoBarra(base, barra);
    TomaPosicionDeQso(fila, v);
    paises::EstadoPaises& paises = c.PaisesEnUso();
    estaciones::RegistroEstacion* r = c.Estaciones;
    if (r && !r->ExisteEstacion(base, paises, c.HamCall, c.CallBook)) {
        // A station not in the directory: the row's own data, over what a CD-ROM gave.
        LimpiaCajasEstacion(v);
        // The row's data go into the record and not into the boxes, because MuestraDatosEstacion
        // fills the card from the record. An empty operator or province in the row leaves the
        // field as it is.
        db::Recordset& t = r->Tabla();
        const QVector<db::FieldDef>& campos = r->Definicion().fields;
        t.setValue(campo::Indicativo, Recorta(base, campos[campo::Indicativo]));
        const QString operador = v.TextoCelda(CeldaLista::Operador, fila);
        if (!operador.isEmpty()) t.setValue(campo::Operador, Recorta(operador, campos[campo::Operador]));
        const QString provincia = v.TextoCelda(CeldaLista::Provincia, fila);
        if (!provincia.isEmpty()) t.setValue(campo::Provincia, Recorta(provincia, campos[campo::Provincia]));
    }
    MuestraDatosEstacion(v);
    paises.BuscaPaisIndicativo(indicativoFila);
    paises::MuestraDatosPais(v, paises, c.LongitudPropiaEnUso(), c.LatitudPropiaEnUso());

    // The correspondent's position, each later source overriding the earlier.
    QString destino;
    // Province and locator are read from the record, so a locator that was only completed on the
    // card does not count here.
    const QString provinciaFicha = r ? r->Tabla().text(QStringLiteral("Provincia")) : QString();
    if (!provinciaFicha.isEmpty()) geo::ObtieneLocatorProvincia(provinciaFicha, destino);
    const QString locatorFicha = r ? r->Tabla().text(QStringLiteral("QraLocator")) : QString();
    if (!locatorFicha.isEmpty()) destino = locatorFicha;
    const QString provinciaFila = v.TextoCelda(CeldaLista::Provincia, fila);
    // A row province equal to the card's adds nothing and must not displace the card's more exact
    // locator. With province A and locator X on the card, a row with A keeps X, while a row with B
    // takes the locator of B.
    if (provinciaFila != provinciaFicha && !provinciaFila.isEmpty())
        geo::ObtieneLocatorProvincia(provinciaFila, destino);
    if (!locator.isEmpty()) {
        destino = locator;
        // A given locator places the station by itself. With the portable part still set,
        // MuestraDistanciaRumbo would fall back to the country's distance.
        barra.clear();
    }
    v.MuestraDistanciaRumbo(destino, barra);

    // The station frame gives way while the cluster panel is on. A contest window also switches
    // its cluster frame here, so that one of the two shows.
    const bool cluster = EntradaQso().PanelClusterVisible;
    if (!EsVentanaConcurso(v)) {
        v.MuestraEstadistica(indicativoFila);
        v.MuestraFrameEstaciones(!cluster);
    } else {
        v.MuestraFrameEstaciones(!cluster);
        v.MuestraFrameCluster(cluster);
    }
}

}  // namespace bv::qso
