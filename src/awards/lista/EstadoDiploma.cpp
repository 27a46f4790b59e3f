/*
 * Judges a list of QSO lines against the needs of the open award. AsignaValoresCriterio first
 * picks the counts and wording for the award's criterion from a table; EvaluaEstadoLista then
 * writes the entities line, lets AnadeReglasDiploma add the other rules, and reads the overall
 * verdict back from the finished texts. The verdict wording is therefore part of the logic, and
 * the list must arrive sorted because entities are counted as runs of equal keys.
 */
#include "awards/lista/EstadoDiploma.h"

#include "awards/nucleo/DiplomaCargado.h"
#include "awards/lista/RegistroLista.h"

namespace bv::diplomas {

namespace {

// One row per criterion. The pointers to members say which fields of the award hold its four
// counts, so one piece of code serves all the criteria; `femenino` chooses the Spanish endings.
struct Criterio {
    const char* nombre;
    const char* entidad;
    bool femenino;
    qint32 DiplomaCargado::*necesarias;
    qint32 DiplomaCargado::*qsos;
    qint32 DiplomaCargado::*qsosBanda;
    qint32 DiplomaCargado::*bandas;
};

using C = DiplomaCargado;
const Criterio kCriterios[] = {
    {"Cuadrículas", "Cuadrícula", true, &C::CuaNecesarias, &C::QsosPorCua, &C::QsosPorBandaCua, &C::BandasPorCua},
    {"Distritos", "Distrito", false, &C::DistNecesarios, &C::QsosPorDist, &C::QsosPorBandaDist, &C::BandasPorDist},
    {"Estaciones", "Estación", true, &C::EstNecesarias, &C::QsosPorEst, &C::QsosPorBandaEst, &C::BandasPorEst},
    {"Paises", "País", false, &C::PaisesNecesarios, &C::QsosPorPais, &C::QsosPorBandaPais, &C::BandasPorPais},
    {"Provincias", "Provincia", true, &C::ProvNecesarias, &C::QsosPorProv, &C::QsosPorBandaProv, &C::BandasPorProv},
    {"Referencias", "Referencia", true, &C::RefNecesarias, &C::QsosPorRef, &C::QsosPorBandaRef, &C::BandasPorRef},
    {"Municipios", "Municipio", false, &C::MunNecesarios, &C::QsosPorMun, &C::QsosPorBandaMun, &C::BandasPorMun},
};

// EvaluaEstadoLista searches for the negative text at the end of each line, so a change of wording
// here must be made there too.
QString Veredicto(bool conforme) {
    return conforme ? QStringLiteral(":Conforme") : QStringLiteral(":NO Conforme");
}

// Rule 1: the runs of equal keys of the sorted list are its entities.
QString ReglaEntidades(const QStringList& lineas, const ValoresCriterio& v, const DiplomaCargado& d) {
    qint64 cuenta = 0;
    QString actual;
    RegistroLista r;
    for (const QString& linea : lineas) {
        LeeLineaLista(r, linea);
        const QString clave = r.Entidad.trimmed();
        // EA1, EA1, EA2 counts 2, but EA1, EA2, EA1 would count 3. `actual` starts empty, so blank
        // keys at the head of the list are not counted.
        if (clave != actual) {
            ++cuenta;
            actual = clave;
        }
    }
    return v.TextoVerificados + QString::number(cuenta) + u' ' + d.Criterio + QStringLiteral(" de ") +
           QString::number(v.EntidadesNecesarias) + v.TextoNecesarios + Veredicto(cuenta >= v.EntidadesNecesarias) +
           u'\n';
}

}  // namespace

void AsignaValoresCriterio(ValoresCriterio& v, const DiplomaCargado& d) {
    for (const Criterio& k : kCriterios) {
        if (d.Criterio != QString::fromUtf8(k.nombre)) continue;
        v.NombreEntidad = QString::fromUtf8(k.entidad);
        v.TextoVerificados = k.femenino ? QStringLiteral(".- Verificadas ") : QStringLiteral(".- Verificados ");
        v.TextoNecesarios = k.femenino ? QStringLiteral(" necesarias ") : QStringLiteral(" necesarios ");
        v.EntidadesNecesarias = d.*(k.necesarias);
        v.QsosPorEntidad = d.*(k.qsos);
        v.QsosPorBandaEntidad = d.*(k.qsosBanda);
        v.BandasPorEntidad = d.*(k.bandas);
        // The order is fixed: the later rules pick their count by position, for example 6 for
        // stations.
        v.NecesariosPorCriterio = {d.PaisesNecesarios, d.DistNecesarios, d.ProvNecesarias, d.MunNecesarios,
                                   d.CuaNecesarias,    d.RefNecesarias,  d.EstNecesarias};
        break;
    }
    // A minimum of 1 means an empty list fails the entities rule, and the rules that start at 2
    // stay out when the award sets no such need.
    for (qint32* n : {&v.EntidadesNecesarias, &v.QsosPorEntidad, &v.QsosPorBandaEntidad, &v.BandasPorEntidad})
        if (*n == 0) *n = 1;
}

QString EstadoLista::Texto() const {
    return QStringLiteral("\n\n") + Lineas.join(QString());
}

EstadoLista EvaluaEstadoLista(const QStringList& lineas, const ValoresCriterio& v, const DiplomaCargado& d,
                              const EntradaEstado& entrada) {
    EstadoLista e;
    // The entities line must come first, because the station rule may replace the line at index 0.
    e.Lineas << ReglaEntidades(lineas, v, d);
    AnadeReglasDiploma(e.Lineas, lineas, v, d, entrada);
    // This runs after all rules have written, so a replaced first line is judged by its new text.
    // Lines without a verdict do not affect the result. The second spelling, with a space, comes
    // from the station rule.
    for (const QString& l : e.Lineas)
        if (l.endsWith(QStringLiteral(":NO Conforme\n")) || l.endsWith(QStringLiteral(": NO Conforme\n")))
            e.Conforme = false;
    return e;
}

}  // namespace bv::diplomas
