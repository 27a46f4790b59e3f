// What the status of the award list reads beyond its lines: the main
// window's obligatory lists and the town stored with a QSO.

#include <QListWidget>

#include "awards/FEstadist.h"
#include "awards/ListLog.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

namespace {

// A null window or an unknown list name gives an empty result, since the loop tests the pointer
// first.
QStringList Entradas(QWidget* principal, const char* lista) {
    QStringList entradas;
    auto* l = principal ? principal->findChild<QListWidget*>(QString::fromLatin1(lista)) : nullptr;
    for (int i = 0; l && i < l->count(); ++i) entradas << l->item(i)->text();
    return entradas;
}

}  // namespace

std::optional<QString> LeePoblacionQso(db::Database& base, qint64 numero) {
    auto q = base.openRecordset(QStringLiteral("Select Poblacion,CodigoMunicipio from LibroRidedir Where NumeroQso = ?"),
                                db::RecordsetType::Snapshot, {numero});
    // No row for the number gives nullopt, which the caller can tell from a QSO whose town is
    // empty.
    if (q->eof()) return std::nullopt;
    return q->text(0);
}

EntradaEstado ListLog::EntradaEvaluacion() {
    EntradaEstado e;
    // An origin other than the statistics window makes the cast null, and then the lists below
    // stay empty.
    auto* estadistica = qobject_cast<FEstadist*>(origen_.VentanaOrigen());
    QWidget* principal = estadistica ? estadistica->Principal() : nullptr;
    ObligatoriosDiploma& o = e.Obligatorios;
    o.Paises = Entradas(principal, "ListaPaisesObligados");
    o.Provincias = Entradas(principal, "ListaProvObligadas");
    o.Estaciones = Entradas(principal, "ListaEstObligadas");
    o.Referencias = Entradas(principal, "ListaRefObligadas");
    o.Cuadriculas = Entradas(principal, "ListaCuaObligadas");
    o.Municipios = Entradas(principal, "ListaMunObligados");
    o.Distritos = Entradas(principal, "ListaDistObligados");
    e.NumEntidadesEndoso = NumEntidadesEndoso()->text();
    // The query is not run here but at the call, once per number asked. The lambda holds the bare
    // pointer, so it must not be called after the database is gone; without a database
    // PoblacionQso is not assigned.
    if (db::Database* base = BaseQsos())
        e.PoblacionQso = [base](qint64 numero) { return LeePoblacionQso(*base, numero); };
    return e;
}

}  // namespace bv::diplomas
