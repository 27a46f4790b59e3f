// What the status of the award list reads beyond its lines: the main
// window's obligatory lists and the town stored with a QSO.

#include "awards/nucleo/OrigenLista.h"
#include "awards/lista/ListLog.h"
#include "awards/mapa/MapasDiploma.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

QHash<qint64, QString> LeePoblacionQso(db::Database& base, const QList<qint64>& numeros) {
    // The award's table has no index: each query scans it once, so as many
    // numbers a query as the engine takes.
    constexpr qsizetype kPorConsulta = 30000;
    QHash<qint64, QString> poblaciones;
    for (qsizetype desde = 0; desde < numeros.size(); desde += kPorConsulta) {
        QVariantList v;
        for (qsizetype i = desde; i < std::min(numeros.size(), desde + kPorConsulta); ++i) v << numeros[i];
        const QStringList marcas(v.size(), QStringLiteral("?"));
        auto q =
            base.openRecordset(QStringLiteral("Select NumeroQso,Poblacion,CodigoMunicipio from LibroRidedir "
                                              "Where NumeroQso IN (") +
                                   marcas.join(u',') + u')',
                               db::RecordsetType::Snapshot, v);
        for (; !q->eof(); q->moveNext()) {
            const qint64 n = q->value(0).toLongLong();
            if (!poblaciones.contains(n)) poblaciones.insert(n, q->text(1));
        }
    }
    return poblaciones;
}

EntradaEstado ListLog::EntradaEvaluacion() {
    EntradaEstado e;
    QWidget* principal = origen_.VentanaPrincipal();
    ObligatoriosDiploma& o = e.Obligatorios;
    o.Paises = Entradas(principal, "ListaPaisesObligados");
    o.Provincias = Entradas(principal, "ListaProvObligadas");
    o.Estaciones = Entradas(principal, "ListaEstObligadas");
    o.Referencias = Entradas(principal, "ListaRefObligadas");
    o.Cuadriculas = Entradas(principal, "ListaCuaObligadas");
    o.Municipios = Entradas(principal, "ListaMunObligados");
    o.Distritos = Entradas(principal, "ListaDistObligados");
    e.NumEntidadesEndoso = NumEntidadesEndoso()->text();
    if (db::Database* base = BaseQsos())
        e.PoblacionesQsos = [base](const QList<qint64>& numeros) { return LeePoblacionQso(*base, numeros); };
    return e;
}

}  // namespace bv::diplomas
