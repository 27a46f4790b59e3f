/*
 * Describes the columns of Listados and Resumen as short literal rows, turns them into field
 * definitions, creates whichever of the two tables a logbook lacks and switches off the engine's
 * size checks on them. The functions that take a path open the database themselves, look first at
 * what is needed and start a transaction only when there is work. The overload that takes an open
 * database starts none of its own, so it can run inside a caller's larger transaction.
 */
#include "schema/TablasListados.h"

#include "platform/db/SizeChecks.h"
#include "schema/Pasos.h"
#include "schema/PasosInternos.h"

namespace bv::schema {

using db::FieldDef;
using db::FieldType;

namespace {

// One column as a literal. `tamano` counts only for Text; the other types carry 0 and it is never
// read.
struct Columna {
    const char* nombre;
    FieldType tipo;
    int tamano;
};

// Keeps the order of the list, which becomes the order of the table's columns. Both branches pass
// through ConLongitudCero, so no column misses it.
QVector<FieldDef> Campos(std::initializer_list<Columna> columnas) {
    QVector<FieldDef> campos;
    for (const Columna& c : columnas) {
        // Read as Latin-1: an accented name in a UTF-8 source would turn into two wrong
        // characters, so the names stay plain ASCII.
        const QString nombre = QString::fromLatin1(c.nombre);
        campos.append(ConLongitudCero(c.tipo == FieldType::Text ? CampoTexto(nombre, c.tamano)
                                                                : Campo(nombre, c.tipo)));
    }
    return campos;
}

}  // namespace

// The order is part of the contract: NumeroQso is column 0 and MultAdicional column 43, the last
// one tied to its position. A new column goes after those, where IndicativoPropio begins the ones
// read by name.
QVector<FieldDef> CamposTablaListados() {
    return Campos({
        {"NumeroQso", FieldType::Long, 0},
        {"Base", FieldType::Text, 10},
        {"FechaQso", FieldType::Date, 0},
        {"HoraQso", FieldType::Text, 5},
        {"Indicativo", FieldType::Text, 24},
        {"Operador", FieldType::Text, 50},
        {"Provincia", FieldType::Text, 50},
        {"Poblacion", FieldType::Text, 50},
        {"CodigoMunicipio", FieldType::Text, 10},
        {"Banda", FieldType::Text, 10},
        {"Modo", FieldType::Text, 12},
        {"RsEnviado", FieldType::Text, 10},
        {"RsRecibido", FieldType::Text, 10},
        {"PideQsl", FieldType::Text, 8},
        {"QsoVia", FieldType::Text, 10},
        {"Potencia", FieldType::Text, 10},
        {"Concurso", FieldType::Text, 64},
        {"Edicion", FieldType::Text, 10},
        {"LiteralRecibido", FieldType::Text, 32},
        {"QraLocatorRecibido", FieldType::Text, 6},
        {"NumeralRecibido", FieldType::Text, 10},
        {"LiteralEnviado", FieldType::Text, 32},
        {"QraLocatorEnviado", FieldType::Text, 6},
        {"NumeralEnviado", FieldType::Text, 10},
        {"PuntosEnviados", FieldType::Long, 0},
        {"PuntosRecibidos", FieldType::Long, 0},
        {"Multiplicador", FieldType::Long, 0},
        {"Duplicado", FieldType::Text, 1},
        {"FechaEnvioQsl", FieldType::Date, 0},
        {"FechaReciboQsl", FieldType::Date, 0},
        {"QslManager", FieldType::Text, 24},
        {"Notas", FieldType::Text, 255},
        {"KmDistancia", FieldType::Single, 0},
        {"Dxcc", FieldType::Text, 16},
        {"Barra", FieldType::Text, 10},
        {"Continente", FieldType::Text, 16},
        {"Waz", FieldType::Text, 16},
        {"Itu", FieldType::Text, 16},
        {"MultPais", FieldType::Text, 16},
        {"MultPrefijo", FieldType::Text, 16},
        {"MultZona", FieldType::Text, 16},
        {"MultProvincia", FieldType::Text, 50},
        {"MarcaMultNuevo", FieldType::Text, 1},
        {"MultAdicional", FieldType::Text, 16},
        {"IndicativoPropio", FieldType::Text, 24},
        {"Frecuencia", FieldType::Text, 10},
        {"Satelite", FieldType::Text, 10},
        {"SalidaSat", FieldType::Text, 6},
        {"Pagina", FieldType::Long, 0},
        {"Linea", FieldType::Long, 0},
        {"SubTotal", FieldType::Long, 0},
        {"Multi", FieldType::Long, 0},
        {"EdicionConcurso", FieldType::Text, 10},
        {"FechaConcurso", FieldType::Text, 10},
        {"ModoConcurso", FieldType::Text, 12},
        {"Seccion", FieldType::Text, 64},
        {"TotalPaginas", FieldType::Long, 0},
        {"OperadorBase", FieldType::Text, 50},
    });
}

// Dates are kept as text here: FechaDesde and FechaHasta are Text of 10, whereas FechaQso in
// Listados is a Date. The mark columns, such as ModoCw or UnaBanda, hold a single character.
QVector<FieldDef> CamposTablaResumen() {
    return Campos({
        {"Concurso", FieldType::Text, 64},       {"Banda", FieldType::Text, 10},
        {"NumeroQsos", FieldType::Long, 0},      {"FechaDesde", FieldType::Text, 10},
        {"HoraDesde", FieldType::Text, 5},       {"FechaHasta", FieldType::Text, 10},
        {"HoraHasta", FieldType::Text, 5},       {"Puntos", FieldType::Long, 0},
        {"Multi", FieldType::Long, 0},           {"Duplicados", FieldType::Long, 0},
        {"QthLocator", FieldType::Text, 6},      {"Qth", FieldType::Text, 50},
        {"MaximaDistancia", FieldType::Long, 0}, {"EdicionConcurso", FieldType::Text, 10},
        {"Seccion", FieldType::Text, 64},        {"MsgHojaResumen", FieldType::Text, 255},
        {"ModoCw", FieldType::Text, 1},          {"ModoRtty", FieldType::Text, 1},
        {"ModoFonia", FieldType::Text, 1},       {"TipoEstacion", FieldType::Text, 10},
        {"Base", FieldType::Text, 10},           {"MonoOperador", FieldType::Text, 1},
        {"UnaBanda", FieldType::Text, 1},        {"TodaBanda", FieldType::Text, 1},
        {"MultiOperador", FieldType::Text, 1},   {"ModoConcurso", FieldType::Text, 12},
        {"Untransmisor", FieldType::Text, 1},    {"Multitransmisor", FieldType::Text, 1},
    });
}

void CreaTablasListados(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    // Both answers are taken before anything is created, and the transaction below acts on them
    // without asking again.
    const bool faltaListados = !ExisteTabla(*base, QStringLiteral("Listados"));
    const bool faltaResumen = !ExisteTabla(*base, QStringLiteral("Resumen"));
    if (!faltaListados && !faltaResumen) return;
    // One transaction for both tables, so that a failure on Resumen does not leave a logbook with
    // only a new Listados.
    EnUnaTransaccion(*base, [&] {
        if (faltaListados) CreaTabla(*base, QStringLiteral("Listados"), CamposTablaListados());
        if (faltaResumen) CreaTabla(*base, QStringLiteral("Resumen"), CamposTablaResumen());
    });
}

// A table that is missing is passed over, which lets the template generator call this for every
// template, whatever tables it has. It does not ask whether the checks are already off; the
// overload below does that.
void TablasListadosSinComprobarTamanos(db::Database& base) {
    for (const QString& tabla : {QStringLiteral("Listados"), QStringLiteral("Resumen")})
        if (ExisteTabla(base, tabla)) db::setChecksSizes(base, tabla, false);
}

void TablasListadosSinComprobarTamanos(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    // Becomes true at the first table that exists and still has its checks. A missing table is
    // never asked about its checks, because `&&` stops before that call.
    bool falta = false;
    for (const QString& tabla : {QStringLiteral("Listados"), QStringLiteral("Resumen")})
        falta = falta || (ExisteTabla(*base, tabla) && db::checksSizes(*base, tabla));
    // One table with checks is enough to process both: with Listados already done and Resumen not,
    // the call still goes over the two.
    if (falta) EnUnaTransaccion(*base, [&] { TablasListadosSinComprobarTamanos(*base); });
}

}  // namespace bv::schema
