// The award list window's Automatica: the list or endorsement shown built
// from the award's entities, latest QSO first, with the bands and QSOs per
// entity the award asks for. The district awards have builders of their own
// (ListLogDistritos.cpp).

#include "awards/lista/ListLogAutomatica.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>

#include "awards/nucleo/Diplomas.h"
#include "awards/lista/EntidadLista.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

// Rows scanned between two turns for pending events.
constexpr int kFilasPorTurno = 256;

// Descending QSO numbers mean the first row that fits is the latest one, so the picking loops can
// stop as soon as they have enough.
const QString kOrden = QStringLiteral(" Order By NumeroQso DESC");

// The award's QSO table in the awards database has no index; the entity
// queries of one run go through one on the entity's column, made for the run
// and dropped after it. Districts and squares read the logbook, by pattern.
class IndiceEntidad {
public:
    // The column indexed follows the award's criterion. A criterion outside these five leaves
    // base_ null, and then neither the constructor nor the destructor touches the database.
    explicit IndiceEntidad(const DiplomaCargado& d) {
        const char* columna = nullptr;
        if (d.Criterio == QLatin1String("Paises"))
            columna = "Dxcc";
        else if (d.Criterio == QLatin1String("Provincias"))
            columna = "Provincia";
        else if (d.Criterio == QLatin1String("Estaciones"))
            columna = "Indicativo";
        else if (d.Criterio == QLatin1String("Referencias"))
            columna = "LiteralRecibido";
        else if (d.Criterio == QLatin1String("Municipios"))
            columna = d.CodigoMunActivo ? "CodigoMunicipio" : "Poblacion";
        base_ = columna ? Diplomas().BaseDiplomasAbierta.get() : nullptr;
        if (!base_) return;
        // NumeroQso comes second in the index so that the rows of one entity can be read already
        // in number order. The column name is one of the literals above, never operator input, so
        // it can go into the text.
        base_->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON LibroRidedir (%2, NumeroQso)")
                           .arg(kNombre, QLatin1String(columna)));
    }
    // Also runs while an exception from a builder unwinds, so nothing may escape from here. The
    // builder's recordsets are locals of its methods and are gone by the time the index is
    // dropped.
    ~IndiceEntidad() {
        if (!base_) return;
        try {
            base_->execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(kNombre));
        } catch (const db::DbError&) {
            // left for the next start, which makes the table anew
        }
    }
    // A copy would drop the index while the original's run still reads through it.
    IndiceEntidad(const IndiceEntidad&) = delete;
    IndiceEntidad& operator=(const IndiceEntidad&) = delete;

private:
    static constexpr QLatin1StringView kNombre{"LibroRidedirAutomatica"};
    // Not owned; null when this run made no index.
    db::Database* base_ = nullptr;
};

}  // namespace

// One builder serves one run: the answers kept in usadas_ and the line count lineas_ must not
// carry over to the next list.
ConstructorLista::ConstructorLista(ListLog& v) : v_(v) {}

// Asks the window once per key and remembers the answer, since an entity comes up again for each
// of its bands and for its extra QSOs. The answers hold because the stored lists are cleared
// before the builder exists and are not changed while it works.
bool ConstructorLista::Usada(const QString& clave) {
    auto it = usadas_.find(clave);
    if (it == usadas_.end()) it = usadas_.insert(clave, v_.ExisteEntidadEnOtroEndoso(clave));
    return *it;
}

// Null when the criterion yields no database to read; callers take that as an entity that cannot
// be met. The values travel apart from the SQL text.
std::unique_ptr<db::Recordset> ConstructorLista::Consulta(const Condicion& entidad, const Condicion& extra) {
    const ConsultaEntidad c =
        ConsultaQsosEntidad(entidad, extra, kOrden, v_.SoloConfirmados(), v_.BaseQsos());
    if (!c.Base) return nullptr;
    return c.Base->openRecordset(c.Sql, db::RecordsetType::Snapshot, c.Valores);
}

// The key is padded to the 17 characters of the entity column. For squares the real entity is the
// locator received in this QSO, not the name on the entity line.
QString ConstructorLista::LineaDeQso(const QString& clave, const QString& nombre, const db::Recordset& q) {
    RegistroLista r = RegistroListaVacio();
    r.Entidad = Ancho(clave, 17);
    r.EntidadReal = Diplomas().Diploma.Criterio == QStringLiteral("Cuadrículas")
                        ? q.text(QStringLiteral("QraLocatorRecibido"))
                        : nombre;
    RellenaDelQso(r, q);
    return LineaLista(r);
}

// Zero counts as a multiple, so a caller passing the rows already seen gives a turn on its first
// row, while one passing ++vistas gives the first at row 256.
void ConstructorLista::Turno(int hechas) {
    if (hechas % kFilasPorTurno == 0) v_.Eventos();
}

// Appends to destino the latest QSOs of the entity on the line's band, and returns true only when
// the full number was found. On false, the lines picked so far stay in destino, and the caller has
// to remove them.
bool ConstructorLista::EligeQsosEntidadBanda(RegistroEntidadLista& e, QStringList& destino) {
    const QString clave = e.Entidad.trimmed(), nombre = e.EntidadReal.trimmed(), banda = e.Banda.trimmed();
    Condicion c;
    if (!ConstruyeCondicionEntidad(c, clave, nombre) || Usada(clave)) return false;
    auto q = Consulta(c, {});
    if (!q) return false;
    const qint64 total = q->recordCount();
    v_.LabelProceso()->setText(QStringLiteral("Procesando ") + e.Entidad);
    int anadidas = 0, vistas = 0;
    for (; !q->eof(); q->moveNext()) {
        Turno(vistas);
        // A dash means the line asks for no particular band: the latest QSO is enough and
        // QsosPorBandaEntidad is not consulted.
        if (banda == QLatin1String("-")) {
            destino << LineaDeQso(clave, nombre, *q);
            return true;
        }
        if (q->text(QStringLiteral("Banda")) == banda) {
            destino << LineaDeQso(clave, nombre, *q);
            // With QsosPorBandaEntidad at 3 the count goes 1, 2, 3 and the third match ends the
            // search. With 0 or 1 the first match ends it and the counter is not touched.
            if (v_.Valores.QsosPorBandaEntidad < 2 || ++anadidas == v_.Valores.QsosPorBandaEntidad)
                return true;
        }
        ++vistas;
        // 50 rows seen of 200 show 25. The product is made in 64 bits so that a large log cannot
        // overflow it, and the divisor is kept at 1 or more.
        v_.PanelProceso()->setValue(int(qint64(vistas) * 100 / std::max<qint64>(total, 1)));
    }
    return false;
}

// Adds deseadas more QSOs of the entity on any band. It reads ListaTemp to know which are already
// picked, so it must run after the band picks and before Mueve empties the list. A false return
// may leave some extra lines there for the caller to clear.
bool ConstructorLista::EligeQsosAdicionales(RegistroEntidadLista& e, int deseadas) {
    const QString clave = e.Entidad.trimmed(), nombre = e.EntidadReal.trimmed();
    Condicion c;
    if (!ConstruyeCondicionEntidad(c, clave, nombre)) return false;
    // The QSOs already picked for the entity; numbers read back from our
    // own lines as integers, so they go into the text as they stand.
    Condicion fuera;
    RegistroLista r;
    for (const QString& t : v_.ListaTemp) {
        LeeLineaLista(r, t);
        fuera.Fija(QStringLiteral(" and NumeroQso <> %1")
                       .arg(r.NumeroQso.trimmed().toLongLong())
                       .toLatin1()
                       .constData());
    }
    fuera.Fija(" ");
    if (Usada(clave)) return false;
    auto q = Consulta(c, fuera);
    if (!q) return false;
    int anadidas = 0, vistas = 0;
    for (; !q->eof(); q->moveNext()) {
        Turno(++vistas);
        v_.ListaTemp << LineaDeQso(clave, nombre, *q);
        if (++anadidas == deseadas) return true;
    }
    return false;
}

// Fills up with further QSOs of stations already listed, one for each band not yet listed for that
// station. It counts on a station's lines being adjacent in the list, and writes to ListaTemp so
// that the positions in log stay valid during the scan.
void ConstructorLista::EligeQsosEstacionRepetida(int deseadas) {
    const LineasOrdenadas& log = *v_.ListaLog();
    int anadidas = 0;
    RegistroLista r;
    // There is no step in this header: the inner loop moves i past the station's lines, at least
    // one, before any continue can be reached.
    for (int i = 0; i < log.Cuenta() && anadidas < deseadas;) {
        LeeLineaLista(r, log.Texto(i));
        const QString estacion = r.IndicativoBase.trimmed();
        const QString clave = r.Entidad.trimmed(), nombre = r.EntidadReal.trimmed();
        // Any number of bands per station, not only fifteen.
        QSet<QString> bandas;
        for (; i < log.Cuenta(); ++i) {
            LeeLineaLista(r, log.Texto(i));
            if (r.IndicativoBase.trimmed() != estacion) break;
            bandas.insert(r.Banda.trimmed());
        }
        Condicion c;
        if (!ConstruyeCondicionEntidad(c, estacion, nombre) || Usada(clave)) continue;
        auto q = Consulta(c, {});
        if (!q) continue;
        int vistas = 0;
        for (; !q->eof() && anadidas < deseadas; q->moveNext()) {
            Turno(++vistas);
            const QString banda = q->text(QStringLiteral("Banda"));
            // Inserting each band taken keeps it to one QSO per band: with A listed and QSOs on B,
            // A, B, C, the first B and the C are added.
            if (bandas.contains(banda)) continue;
            bandas.insert(banda);
            v_.ListaTemp << LineaDeQso(clave, nombre, *q);
            ++anadidas;
        }
    }
}

// Undoes the partial picks of a band that fell short, so ListaTemp holds complete bands only. If
// two QSOs per band are needed and one was found, that one goes, while the entity's other bands
// stay.
void ConstructorLista::QuitaLineasEntidadBanda(RegistroEntidadLista& e, QStringList& lista) {
    const QString clave = e.Entidad.trimmed(), banda = e.Banda.trimmed();
    RegistroLista r;
    lista.removeIf([&](const QString& t) {
        LeeLineaLista(r, t);
        return r.Entidad.trimmed() == clave && r.Banda.trimmed() == banda;
    });
}

// Moves the picked lines into the list shown; a negative hasta sets no limit. With hasta 100 and
// 98 lines already in, five picked lines give two moved and three discarded, as ListaTemp is
// emptied either way.
void ConstructorLista::Mueve(int hasta) {
    RegistroLista r;
    for (const QString& t : std::as_const(v_.ListaTemp)) {
        if (hasta >= 0 && lineas_ >= hasta) break;
        LeeLineaLista(r, t);
        v_.AnadeLineaLista(r, *v_.ListaLog());
        v_.NumeroQsos()->setText(QString::number(++lineas_));
    }
    v_.ListaTemp.clear();
}

// Runs after the main pass, because it needs the bands already listed. Here the requirement is
// measured in lines: 100 needed with 90 in the list asks for 10 more.
void ConstructorLista::RellenaRepetidas() {
    const qint32 necesarias = v_.Valores.EntidadesNecesarias;
    // Only a station award selects a station's QSOs by its callsign.
    if (!Diplomas().Diploma.RepetirEstacion || Diplomas().Diploma.Criterio != QLatin1String("Estaciones") ||
        lineas_ >= necesarias)
        return;
    v_.ListaTemp.clear();
    EligeQsosEstacionRepetida(necesarias - lineas_);
    Mueve(necesarias);
}

// Takes the entities in list order until enough are listed. Each is all or nothing: its QSOs
// gather in ListaTemp and move only if complete. With QsosPorEntidad at 3, the first pick is
// followed by a request for two more.
void ConstructorLista::GeneraListaAutomatica() {
    v_.ListaLog()->Vacia();
    v_.PanelProceso()->setValue(0);
    const LineasOrdenadas& entidades = *v_.ListaEntidades();
    const QString& criterio = Diplomas().Diploma.Criterio;
    // A set of keys, so an entity found on two lines counts once towards EntidadesNecesarias.
    QSet<QString> listadas;
    RegistroEntidadLista e;
    const int n = entidades.Cuenta();
    for (int i = 0; i < n && listadas.size() < v_.Valores.EntidadesNecesarias; ++i) {
        LeeLineaListaEntidades(e, entidades.Texto(i), criterio);
        // EligeQsosAdicionales excludes whatever is in ListaTemp as this entity's own picks, so it
        // has to start empty.
        v_.ListaTemp.clear();
        v_.LabelProceso()->setText(QStringLiteral("Procesando ") + e.Entidad);
        // An entity's lines go to the list together, and the entities are
        // what is counted.
        if (EligeQsosEntidadBanda(e, v_.ListaTemp) &&
            (v_.Valores.QsosPorEntidad < 2 || EligeQsosAdicionales(e, v_.Valores.QsosPorEntidad - 1))) {
            Mueve();
            listadas.insert(e.Entidad.trimmed());
        }
        v_.ListaTemp.clear();
        v_.PanelProceso()->setValue(int(qint64(i + 1) * 100 / n));
        v_.Eventos();
    }
    RellenaRepetidas();
    v_.NumeroQsos()->setText(QString::number(lineas_));
}

// Lines sharing their first 17 characters, the entity column, form a group with one line per band
// to try. This needs the entity list sorted so that a group is contiguous.
void ConstructorLista::GeneraListaAutomaticaBandas() {
    v_.ListaLog()->Vacia();
    v_.PanelProceso()->setValue(0);
    const LineasOrdenadas& entidades = *v_.ListaEntidades();
    const QString& criterio = Diplomas().Diploma.Criterio;
    const ValoresCriterio& val = v_.Valores;
    int listadas = 0;
    RegistroEntidadLista e;
    const int n = entidades.Cuenta();
    for (int i = 0; i < n && listadas < val.EntidadesNecesarias;) {
        const QString grupo = entidades.Texto(i).left(17);
        int fin = i + 1;
        while (fin < n && entidades.Texto(fin).left(17) == grupo) ++fin;
        v_.LabelProceso()->setText(QStringLiteral("Procesando ") + grupo.leftJustified(17));
        v_.Eventos();
        // A group with fewer lines than the bands required cannot succeed, so it is passed over
        // without a query.
        if (fin - i >= val.BandasPorEntidad) {
            v_.ListaTemp.clear();
            int bandas = 0;
            for (int j = i; j < fin; ++j) {
                LeeLineaListaEntidades(e, entidades.Texto(j), criterio);
                if (EligeQsosEntidadBanda(e, v_.ListaTemp)) {
                    if (++bandas == val.BandasPorEntidad) break;
                } else {
                    QuitaLineasEntidadBanda(e, v_.ListaTemp);
                }
            }
            if (bandas == val.BandasPorEntidad) {
                // Three bands of two QSOs make 6: if the entity needs 8, two more are sought on
                // any band, and if it needs 6 or fewer, none.
                const qint64 porBandas = qint64(val.BandasPorEntidad) * val.QsosPorBandaEntidad;
                // An entity counts only when its lines go to the list.
                if (porBandas >= val.QsosPorEntidad ||
                    EligeQsosAdicionales(e, int(val.QsosPorEntidad - porBandas))) {
                    Mueve();
                    ++listadas;
                }
            }
            v_.ListaTemp.clear();
        }
        v_.PanelProceso()->setValue(int(qint64(fin) * 100 / n));
        v_.Eventos();
        // fin is at least i + 1, so the loop always advances, also past a group that was skipped.
        i = fin;
    }
    RellenaRepetidas();
    v_.NumeroQsos()->setText(QString::number(listadas));
}

void Automatica(ListLog& v) {
    v.ActivaBotonesLista(false);
    // Gives the buttons back on every way out, including the early returns below.
    auto fin = qScopeGuard([&v] { v.ActivaBotonesLista(true); });
    ProgramaDiplomas& p = Diplomas();
    qint32 necesarias = 0, k = 0;
    // A count that is not a whole number is refused before anything goes.
    if (!v.NumeroDe(v.NumEntidadesEndoso(), necesarias) || !v.NumeroDe(v.NumeroDeEndoso(), k)) return;
    v.Valores.EntidadesNecesarias = necesarias;
    if (v.ListaLog()->Cuenta() > 0) {
        const QString aviso =
            v.ModoEndoso
                ? QStringLiteral(
                      "Si vuelve a crear este ENDOSO se borrarán todos los ENDOSOS superiores creados")
                : QStringLiteral(
                      "Si vuelve a crear esta lista se borrarán todas las LISTAS de ENDOSOS creadas");
        if (ui::msgBox(aviso, ui::Buttons::OkCancel, ui::Icon::Critical, QStringLiteral("!Advertencia¡"),
                       &v) != ui::Answer::Ok)
            return;
        // The stored lists go first; if that fails, the list shown is left as it was. It must also
        // precede the builder, whose Usada remembers what the other endorsements contain.
        if (!BorraListasDesde(v, k)) return;
        v.ListaLog()->Vacia();
    }
    v.NumeroQsos()->setText(QStringLiteral("0"));
    v.ColorNumeroQsos(false);
    if (necesarias == 0) {
        ui::msgBox(
            QStringLiteral("El número de entidades es 0. Deberá configurar el número que se necesita para el "
                           "endoso"),
            ui::Buttons::Ok, ui::Icon::Question, QStringLiteral("Configure número de Entidades"), &v);
        return;
    }
    ConstructorLista c(v);
    const bool distritos = p.Diploma.Criterio == QLatin1String("Distritos");
    // The file named in an error has to be the one the criterion reads, the logbook or the awards
    // database. A failed step returns false, and the status is then not evaluated.
    const bool hecha = v.paso(QsosDelLibro(p.Diploma.Criterio) ? p.BaseLibro : p.BaseDiplomas, [&] {
        if (distritos && v.Valores.QsosPorEntidad >= 2) {
            GeneraListaQsosDistrito(v);
        } else if (!distritos) {
            // Lives for this branch only, so the index covers whichever builder runs and is
            // dropped before paso returns.
            IndiceEntidad indice(p.Diploma);
            if (v.Valores.BandasPorEntidad >= 2)
                c.GeneraListaAutomaticaBandas();
            else
                c.GeneraListaAutomatica();
        } else if (v.Valores.NecesariosPorCriterio[2] > 0) {
            GeneraListaEstacionesProvincias(v);
        } else {
            if (v.ModoEndoso) {
                // For a district endorsement the number in the box goes to
                // NecesariosPorCriterio[6], while EntidadesNecesarias lends itself to the award's
                // own district count. With 50 in the box and DistNecesarios 10, the builder sees
                // 50 and 10, and EntidadesNecesarias returns to 50 afterwards.
                v.Valores.EntidadesNecesarias = p.Diploma.DistNecesarios;
                v.Valores.NecesariosPorCriterio[6] = necesarias;
            }
            GeneraListaEstacionesDistritos(v);
            if (v.ModoEndoso) v.Valores.EntidadesNecesarias = necesarias;
        }
    });
    if (!hecha) return;
    // The builders stop once enough entities are listed, often well before the end of the entity
    // list, so the bar is completed here.
    v.PanelProceso()->setValue(100);
    v.LabelProceso()->setText(QStringLiteral("Fin de Proceso"));
    v.EvaluaEstadoDiploma();
}

}  // namespace bv::diplomas
