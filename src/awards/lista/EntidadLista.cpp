/*
 * Builds the query that fetches one entity's QSOs, and fills the entity columns of a list record
 * from a QSO row. ConstruyeCondicionEntidad turns a key or name into a condition according to the
 * open award's criterion; ConsultaQsosEntidad takes such a condition, adds the remaining filters
 * and picks the database to run it on. Both read shared state through Diplomas() or Filtros(), so
 * the award and its filter must be set before they are called.
 */
#include "awards/lista/EntidadLista.h"

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineasLista.h"
#include "awards/lista/RegistroLista.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

// The accented name needs QStringLiteral: QLatin1String would take its UTF-8 bytes for separate
// Latin-1 characters and never match.
bool QsosDelLibro(const QString& criterio) {
    return criterio == QLatin1String("Distritos") || criterio == QStringLiteral("Cuadrículas");
}

bool ConstruyeCondicionEntidad(Condicion& condicion, const QString& clave, const QString& nombre,
                               bool codigoEntero) {
    const DiplomaCargado& d = Diplomas().Diploma;
    const QString& k = d.Criterio;
    Condicion c;
    if (k == QStringLiteral("Cuadrículas")) {
        c.Como("QraLocatorRecibido", "Like", PatronLiteral(clave) + u'*');
    } else if (k == QLatin1String("Distritos")) {
        const QString ultimo = PatronLiteral(clave.right(1));
        if (clave.size() >= 3) {
            c.Como("Indicativo", "Like", QStringLiteral("??") + ultimo + u'*');
        } else {
            // The brackets hold the two alternatives together. And binds tighter than Or, so
            // conditions appended later would otherwise apply to the second alternative alone.
            c.Fija("(")
                .Como("Indicativo", "Like", u'?' + ultimo + u'*')
                .Fija(" or ")
                .Como("Indicativo", "Like", QStringLiteral("??") + ultimo + u'*')
                .Fija(")");
        }
    } else if (k == QLatin1String("Estaciones")) {
        c.Compara("Indicativo", "=", clave);
    } else if (k == QLatin1String("Municipios")) {
        if (d.CodigoMunActivo)
            c.Compara("CodigoMunicipio", "=", codigoEntero ? clave : clave.left(5));
        else
            c.Compara("Poblacion", "=", nombre);
    } else if (k == QLatin1String("Paises")) {
        c.Compara("Dxcc", "=", clave);
    } else if (k == QLatin1String("Provincias")) {
        c.Compara("Provincia", "=", nombre);
    } else if (k == QLatin1String("Referencias")) {
        c.Compara("LiteralRecibido", "=", d.ReferenciaTipo + clave);
    } else {
        return false;
    }
    // The condition is built in a local and copied out only here, which is what keeps the caller's
    // object intact on the false return.
    condicion = c;
    return true;
}

ConsultaEntidad ConsultaQsosEntidad(const Condicion& entidad, const Condicion& extra, const QString& orden,
                                    bool soloConfirmados, db::Database* libro) {
    FiltrosDiploma& f = Filtros();
    Condicion c = entidad;
    c.Anade(extra).Anade(f.FiltroDiplomaSinEntidad);
    c.Fija(soloConfirmados ? " And FechaReciboQsl <> Null" : " ");
    const QString cabeza = f.SelectCriterio.isEmpty() ? QStringLiteral("Select * ") : f.SelectCriterio;
    f.SentenciaSql = cabeza + QStringLiteral("From LibroRidedir Where ") + c.Jet() + orden;
    ConsultaEntidad q;
    // Both statements come from the same `c`, one as Jet text for display and one to run with its
    // bound values. A piece added to `c` between them would make the two disagree.
    q.Sql = cabeza + QStringLiteral("From LibroRidedir Where ") + c.Sql() + orden;
    q.Valores = c.Valores();
    // `Base` is a borrowed pointer, so the database must outlive the result. `libro` is passed on
    // as given, and is ignored unless the criterion is districts or squares.
    q.Base = QsosDelLibro(Diplomas().Diploma.Criterio) ? libro : Diplomas().BaseDiplomasAbierta.get();
    return q;
}

void RellenaEntidadesQso(RegistroLista& r, const db::Recordset& qso) {
    const QString dxcc = qso.text(QStringLiteral("Dxcc"));
    const QString indicativo = qso.text(QStringLiteral("Indicativo"));
    const QString locator = qso.text(QStringLiteral("QraLocatorRecibido"));
    r.Dxcc = Ancho(dxcc, 4);
    r.Prefijo = Ancho(ObtienePrefijoDistrito(dxcc, indicativo), 4);
    r.Provincia = Ancho(qso.text(QStringLiteral("Provincia")), 22);
    r.Poblacion = Ancho(qso.text(QStringLiteral("Poblacion")), 48);
    // A square is the first four characters of the locator: "IN80DK" gives "IN80".
    r.Cuadricula = Ancho(locator.left(4), 4);
    r.LiteralRecibido = Ancho(qso.text(QStringLiteral("LiteralRecibido")), 10);
    r.IndicativoBase = Ancho(indicativo, 10);
}

}  // namespace bv::diplomas
