#include "qso/libro/ConsultaQso.h"

#include "qso/nucleo/VerificaCampos.h"

namespace bv::qso {

bool ConstruyeConsultaFiltro(const db::TableDef& definicion, const ValoresQso& valores,
                             comun::ConsultaFiltro& consulta, int& campoErroneo) {
    QVector<QString> filtros;
    filtros.reserve(kRanurasValores);
    for (const QVariant& v : valores) filtros.append(TextoValor(v));
    return comun::ConstruyeConsultaFiltro(definicion, filtros, consulta, campoErroneo,
                                          [](QString& fecha) { return VerificaFecha(fecha); });
}

}  // namespace bv::qso
