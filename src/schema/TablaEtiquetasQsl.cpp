/*
 * Describes the tables and settings of label printing as column lists and adds to a logbook the
 * ones it lacks. The work tables take their leading fields from the stored tables by position, so
 * reordering a stored list changes its work table too. Both creating functions check what exists
 * first and make their changes inside a transaction.
 */
#include "schema/TablaEtiquetasQsl.h"

#include "schema/Pasos.h"
#include "schema/PasosInternos.h"

namespace bv::schema {

using db::FieldDef;
using db::FieldType;

namespace {

// `tamano` counts only for Text columns; Campos ignores it for the other types, which carry 0
// here.
struct Columna {
    const char* nombre;
    FieldType tipo;
    int tamano;
};

// The array length is deduced from the argument, so a column added to a list needs no count
// changed elsewhere.
template <size_t N>
QVector<FieldDef> Campos(const Columna (&columnas)[N]) {
    QVector<FieldDef> campos;
    for (const auto& c : columnas) {
        const QString nombre = QString::fromLatin1(c.nombre);
        campos.append(
            ConLongitudCero(c.tipo == FieldType::Text ? CampoTexto(nombre, c.tamano) : Campo(nombre, c.tipo)));
    }
    return campos;
}

}  // namespace

// CamposListadoEtiquetasQsl takes the first 11 entries, up to DatoLiteralRecibido. A column
// inserted before that point would enter the work table and push DatoLiteralRecibido out of it.
QVector<FieldDef> CamposDatosEtiquetasQsl() {
    static const Columna columnas[] = {
        {"DatoQso", FieldType::Text, 20},
        {"DatoFecha", FieldType::Date, 0},
        {"DatoHora", FieldType::Text, 5},
        {"DatoRst", FieldType::Text, 10},
        {"DatoBanda", FieldType::Text, 24},
        {"DatoModo", FieldType::Text, 12},
        {"DatoConcurso", FieldType::Text, 64},
        {"DatoNumeralEnviado", FieldType::Text, 12},
        {"DatoNumeralRecibido", FieldType::Text, 12},
        {"DatoLiteralEnviado", FieldType::Text, 40},
        {"DatoLiteralRecibido", FieldType::Text, 12},
        {"DatoManager", FieldType::Text, 24},
        {"EstacionBase", FieldType::Text, 34},
        {"DatoNumQso", FieldType::Long, 0},
        {"DatoDME", FieldType::Text, 10},
        {"Pagina", FieldType::Long, 0},
    };
    return Campos(columnas);
}

void CreaTablaDatosEtiquetasQsl(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    if (ExisteTabla(*base, QStringLiteral("DatosEtiquetasQsl"))) return;
    EnUnaTransaccion(*base,
                     [&] { CreaTabla(*base, QStringLiteral("DatosEtiquetasQsl"), CamposDatosEtiquetasQsl()); });
}

QVector<FieldDef> CamposListadoEtiquetasQsl() {
    QVector<FieldDef> campos = CamposDatosEtiquetasQsl().mid(0, 11);
    // Replaces the copied entry at index 0, so DatoQso must stay first in the stored list. The
    // result has 11 + 7 + 1 = 19 fields.
    campos[0] = ConLongitudCero(CampoTexto(QStringLiteral("DatoQso"), 25));
    for (int i = 1; i <= 7; ++i)
        campos.append(ConLongitudCero(CampoTexto(QStringLiteral("Linea%1Etiqueta").arg(i), 60)));
    campos.append(ConLongitudCero(Campo(QStringLiteral("DatoNumQso"), FieldType::Long)));
    return campos;
}

QVector<FieldDef> CamposDatosDirecciones() {
    // Wide enough for the station directory's street, province and country.
    static const Columna columnas[] = {
        {"Nombre", FieldType::Text, 32},    {"Direccion", FieldType::Text, 60},
        {"Poblacion", FieldType::Text, 32}, {"Provincia", FieldType::Text, 50},
        {"Pais", FieldType::Text, 20},
    };
    return Campos(columnas);
}

QVector<FieldDef> CamposListadoDirecciones() {
    // Leaves out the fifth field, Pais.
    return CamposDatosDirecciones().mid(0, 4);
}

// Two sets of the same six settings, the second with the ending Dir. Text fields here are yes/no
// settings: CreaTablasEtiquetas fills every new one with 'SI', which takes the full width of 2, so
// a Text column of another meaning would be filled as well.
QVector<FieldDef> CamposControlEtiquetas() {
    static const Columna columnas[] = {
        {"NumFilas", FieldType::Integer, 0},      {"NumCol", FieldType::Integer, 0},
        {"FilaInicial", FieldType::Integer, 0},   {"ColInicial", FieldType::Integer, 0},
        {"PrimeraFila", FieldType::Text, 2},      {"UltimaFila", FieldType::Text, 2},
        {"NumFilasDir", FieldType::Integer, 0},   {"NumColDir", FieldType::Integer, 0},
        {"FilaInicialDir", FieldType::Integer, 0}, {"ColInicialDir", FieldType::Integer, 0},
        {"PrimeraFilaDir", FieldType::Text, 2},   {"UltimaFilaDir", FieldType::Text, 2},
    };
    return Campos(columnas);
}

void CreaTablasEtiquetas(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    EnUnaTransaccion(*base, [&] {
        const struct {
            const char* tabla;
            QVector<FieldDef> campos;
        } tablas[] = {{"ListadoEtiquetasQsl", CamposListadoEtiquetasQsl()},
                      {"DatosDirecciones", CamposDatosDirecciones()},
                      {"ListadoDirecciones", CamposListadoDirecciones()}};
        // Each table is checked by itself, so a logbook that has some of them gets just the
        // others.
        for (const auto& t : tablas)
            if (!ExisteTabla(*base, QString::fromLatin1(t.tabla)))
                CreaTabla(*base, QString::fromLatin1(t.tabla), t.campos);
        // Leaves only the lambda: the tables made above stay part of the transaction, and Control
        // is not created here.
        if (!ExisteTabla(*base, QStringLiteral("Control"))) return;
        // The missing fields are listed before any is appended, as afterwards hasField could no
        // longer tell new from old. A Control that has the first six gets the six ending in Dir,
        // and the update then touches PrimeraFilaDir and UltimaFilaDir alone, so stored settings
        // keep their values.
        QVector<FieldDef> faltan;
        for (const FieldDef& f : CamposControlEtiquetas())
            if (!base->hasField(QStringLiteral("Control"), f.name)) faltan.append(f);
        for (const FieldDef& f : faltan) base->appendField(QStringLiteral("Control"), f);
        // Both yes/no settings start used, so that a first print from row 1 passes.
        for (const FieldDef& f : faltan)
            if (f.type == FieldType::Text)
                base->execute(QStringLiteral("UPDATE Control SET %1 = 'SI'").arg(f.name));
    });
}

}  // namespace bv::schema
