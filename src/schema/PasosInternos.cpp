/*
 * Builds numbered runs of fields and makes additions to a database that skip whatever is already
 * there. The overload taking a base name only opens the base and hands over to the one taking an
 * open base, which holds the transaction.
 */
#include "schema/PasosInternos.h"

namespace bv::schema::interno {

using db::FieldDef;

// Both ends are included, so 5 to 10 gives six fields; `desde` above `hasta` gives none.
QVector<FieldDef> Serie(const QString& prefijo, int desde, int hasta, db::FieldType tipo, int tamano) {
    QVector<FieldDef> campos;
    for (int i = desde; i <= hasta; ++i) {
        FieldDef campo = Campo(prefijo + QString::number(i), tipo);
        campo.size = tamano;
        campos.append(campo);
    }
    return campos;
}

QStringList AnadeConValores(db::Database& base, const QString& tabla, const QVector<FieldDef>& campos,
                            const QHash<QString, QVariant>& valores) {
    return EnUnaTransaccion(base, [&] {
        const QStringList anadidos = AnadeCamposQueFalten(base, tabla, campos);
        QVector<QPair<QString, QVariant>> primeros;
        // Only names just appended are looked up, so a field that was already there keeps its data
        // even when `valores` names it.
        for (const QString& campo : anadidos) {
            const auto valor = valores.find(campo);
            if (valor != valores.end()) primeros.append({campo, *valor});
        }
        if (!primeros.isEmpty()) EscribeEnPrimeraFilaSiHay(base, tabla, primeros);
        return anadidos;
    });
}

QStringList AnadeConValores(const QString& nombreBase, bool conReintento, const QString& tabla,
                            const QVector<FieldDef>& campos, const QHash<QString, QVariant>& valores) {
    BaseDeUnPaso base(nombreBase, conReintento);
    return AnadeConValores(*base, tabla, campos, valores);
}

bool CreaTablaSiFalta(db::Database& base, const QString& tabla, const QVector<FieldDef>& campos) {
    if (ExisteTabla(base, tabla)) return false;
    CreaTabla(base, tabla, campos);
    return true;
}

}  // namespace bv::schema::interno
