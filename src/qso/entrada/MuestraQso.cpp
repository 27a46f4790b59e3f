/*
 * Copies the current record into the shared Qso().ValoresCampos, formats the array and writes it
 * to the boxes through ColumnaDeCaja. Both entry points run Muestra and differ only in the
 * recordset they use and in whether boxes 39 to 45 are skipped. The array keeps the formatted
 * values, not the raw ones.
 */
#include "qso/entrada/MuestraQso.h"

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"

namespace bv::qso {

namespace {

bool Presente(const QVariant& v) {
    return !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

void Muestra(VentanaEntrada& v, db::Recordset& fila, bool concurso) {
    const db::TableDef& def = v.Contexto().DefinicionLibroEnUso();
    ValoresQso& valores = Qso().ValoresCampos;
    const int columnas = std::min<int>(int(def.fields.size()), kRanurasValores);
    // Stops at the shortest of the table's fields, the value slots and the recordset's columns.
    for (int i = 0; i < columnas && i < fila.fieldCount(); ++i) {
        const QVariant valor = fila.value(i);
        valores[i] = Presente(valor) ? valor : QVariant(QString());
    }
    // Joined before the formatting, and only in the array: the record keeps the callsign and its
    // portable part apart.
    const QVariant barra = fila.value(col::Barra);
    if (Presente(barra)) {
        QString indicativo = TextoValor(fila.value(col::Indicativo));
        paises::UneIndicativoBarra(indicativo, barra.toString());
        valores[col::Indicativo] = indicativo;
    }
    // The formatter takes a QVector, so the array is copied out and back; the vector must keep its
    // kRanurasValores entries.
    QVector<QVariant> formateados(valores.begin(), valores.end());
    comun::FormateaValoresCampos(def, formateados);
    for (int i = 0; i < kRanurasValores; ++i) valores[i] = formateados[i];
    for (int caja = 0; caja < kCajasQso; ++caja) {
        if (concurso && caja >= 39 && caja <= 45) continue;
        v.PonTextoCaja(caja, TextoValor(valores[ColumnaDeCaja(caja)]));
    }
}

}  // namespace

void MuestraRegistroEnCajas(const QVariant&, const QVariant&, VentanaEntrada& v) {
    db::Recordset* consulta = v.Contexto().ConsultaQsos;
    if (!consulta) return;
    Muestra(v, *consulta, false);
}

void MuestraRegistroEnCajasConcurso(const QVariant&, const QVariant&, VentanaEntrada& v,
                                    db::Recordset& consulta) {
    Muestra(v, consulta, true);
}

}  // namespace bv::qso
