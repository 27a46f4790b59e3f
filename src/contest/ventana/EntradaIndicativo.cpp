/*
 * Chooses the line box that takes the focus once a callsign has been entered. A static table holds
 * the rows in order of priority, and CajaFocoTrasIndicativo walks it: it skips rows of the other
 * state, tests the row's condition against the values in CondicionesFoco and stops at the first
 * match. Some rows carry two boxes, and the country prefix decides between them. Neither function
 * touches a control; slots are read through the callback in the argument.
 */
#include "contest/ventana/EntradaIndicativo.h"

#include "contest/linea/TablasLogConcurso.h"

namespace bv::concursos {

namespace {

using F = FilaFocoIndicativo;
using C = ColumnaLinea;
using E = F::Estado;
using K = F::Condicion;
using P = F::Prefijo;

}  // namespace

// Order is the rule here. Rows for a contest name stand before the general slot rows, so "CONCURSO
// ARAGON" goes by its own row even when slot 39 is "SI". A row placed after the Siempre row of its
// state would not be reached.
const std::vector<FilaFocoIndicativo>& TablaFocoIndicativo() {
    static const std::vector<FilaFocoIndicativo> tabla = {
        {E::Modificar, K::CadaCq, "", 0, C::ZonaRecibida},
        {E::Modificar, K::Siempre, "", 0, C::RsRecibido},
        {E::Otro, K::ControlRecibido, "", 0, C::ControlRec},
        {E::Otro, K::Nombre, "COMARCAS CATALANAS", 0, C::LiteralRecibido, P::Ea, C::QraLocatorRecibido},
        {E::Otro, K::Nombre, "CONCURSO ARAGON", 0, C::LiteralRecibido, P::Ea, C::NumeralRecibido},
        {E::Otro, K::NombreLike, "*ANIVERSARIO VUD*", 0, C::LiteralRecibido, P::Espanol, C::NumeralRecibido},
        {E::Otro, K::NombreLike, "*NARANJA*", 0, C::LiteralRecibido},
        {E::Otro, K::NombreLike, "SMR-*", 0, C::LiteralRecibido, P::Espanol, C::NumeralRecibido},
        {E::Otro, K::Nombre, "URS RTTY", 0, C::LiteralRecibido, P::Ea, C::NumeralRecibido},
        {E::Otro, K::Nombre, "EA-RTTY", 0, C::LiteralRecibido, P::Espanol, C::NumeralRecibido},
        {E::Otro, K::CadaCq, "", 0, C::ZonaRecibida},
        {E::Otro, K::Slot, "", 39, C::NumeralRecibido},
        {E::Otro, K::Slot, "", 41, C::LiteralRecibido},
        {E::Otro, K::SlotYPuntosManuales, "", 42, C::PuntosRecibidos},
        {E::Otro, K::Slot, "", 40, C::QraLocatorRecibido},
        {E::Otro, K::SlotYMultiplicadorManual, "", 47, C::Multiplicador},
        {E::Otro, K::SlotYLiteralVariable, "", 37, C::LiteralEnviado},
        {E::Otro, K::Siempre, "", 0, C::Duplicado},
    };
    return tabla;
}

ColumnaLinea CajaFocoTrasIndicativo(const CondicionesFoco& c) {
    const bool modificar = c.Estado == QLatin1String("MODIFICAR");
    // An empty SlotSi counts as "not SI"; calling an empty std::function would throw.
    const auto slot = [&](int n) { return c.SlotSi && c.SlotSi(n); };
    for (const F& f : TablaFocoIndicativo()) {
        if ((f.estado == E::Modificar) != modificar) continue;
        const QString nombre = QString::fromUtf8(f.nombre);
        bool cumple = false;
        switch (f.condicion) {
            case K::CadaCq:
                cumple = c.CadaCq;
                break;
            case K::ControlRecibido:
                cumple = c.ControlRecibido;
                break;
            case K::Nombre:
                cumple = c.Concurso == nombre;
                break;
            case K::NombreLike:
                cumple = CumplePatron(c.Concurso, nombre);
                break;
            case K::Slot:
                cumple = slot(f.slot);
                break;
            case K::SlotYPuntosManuales:
                cumple = slot(f.slot) && c.PuntosManuales;
                break;
            case K::SlotYMultiplicadorManual:
                cumple = slot(f.slot) && c.MultiplicadorManual;
                break;
            case K::SlotYLiteralVariable:
                cumple = slot(f.slot) && c.LiteralVariable;
                break;
            case K::Siempre:
                cumple = true;
                break;
        }
        if (!cumple) continue;
        switch (f.prefijo) {
            case P::Ninguno:
                return f.caja;
            case P::Ea:
                // A prefix test by its start: "EA6" passes as well as "EA", while "F" takes the
                // other box.
                return c.Prefijo.startsWith(QLatin1String("EA")) ? f.caja : f.otra;
            case P::Espanol: {
                // Whole prefixes are compared here, so "EA5" takes the other box although the Ea
                // case above would accept it.
                const QString& p = c.Prefijo;
                const bool es = p == QLatin1String("EA") || p == QLatin1String("EA6") ||
                                p == QLatin1String("EA8") || p == QLatin1String("EA9");
                return es ? f.caja : f.otra;
            }
        }
    }
    // Both states end in a Siempre row without a prefix, so the walk returns before this; it
    // covers a table changed to lack one.
    return C::Duplicado;
}

}  // namespace bv::concursos
