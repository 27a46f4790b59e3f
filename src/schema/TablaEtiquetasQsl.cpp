#include "schema/TablaEtiquetasQsl.h"

#include "schema/Pasos.h"
#include "schema/PasosInternos.h"

namespace bv::schema {

using db::FieldDef;
using db::FieldType;

QVector<FieldDef> CamposDatosEtiquetasQsl() {
    const struct {
        const char* nombre;
        FieldType tipo;
        int tamano;
    } columnas[] = {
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
    QVector<FieldDef> campos;
    for (const auto& c : columnas) {
        const QString nombre = QString::fromLatin1(c.nombre);
        campos.append(
            ConLongitudCero(c.tipo == FieldType::Text ? CampoTexto(nombre, c.tamano) : Campo(nombre, c.tipo)));
    }
    return campos;
}

void CreaTablaDatosEtiquetasQsl(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    if (ExisteTabla(*base, QStringLiteral("DatosEtiquetasQsl"))) return;
    EnUnaTransaccion(*base,
                     [&] { CreaTabla(*base, QStringLiteral("DatosEtiquetasQsl"), CamposDatosEtiquetasQsl()); });
}

}  // namespace bv::schema
