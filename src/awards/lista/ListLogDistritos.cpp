// The district awards' automatic lists: several QSOs per district spread
// over the bands asked for, or one QSO per district with the stations spread
// over the strongest districts. One query of the logbook per run; its rows
// are read once and kept in its order, so that every pass of a district
// meets them latest first.

#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSet>
#include <vector>

#include "awards/nucleo/Diplomas.h"
#include "awards/lista/EntidadLista.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/LineasLista.h"
#include "awards/lista/ListLog.h"
#include "awards/lista/ListLogAutomatica.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

namespace {

// Case is ignored, and an empty key begins every text.
bool EmpiezaPor(const QString& texto, const QString& clave) {
    return texto.startsWith(clave, Qt::CaseInsensitive);
}

// State of one run. Abre must return true before a builder is called, because the passes read
// filas_ and its indexes, and LineaDe goes back to q_. The lines chosen for the district in hand
// sit in the window's ListaTemp, where the clash rules look; ListaLog takes the result.
class ListasDistritos {
public:
    explicit ListasDistritos(ListLog& v) : v_(v) {}

    // The district query; false when the award has no valid district.
    bool Abre() {
        const CondicionDiploma& distritos = Filtros().Distritos;
        if (!distritos.Hay || distritos.Texto.Vacia()) return false;
        const ConsultaEntidad c =
            ConsultaQsosEntidad(distritos.Texto, {}, QStringLiteral(" Order By NumeroQso DESC"),
                                v_.SoloConfirmados(), v_.BaseQsos());
        if (!c.Base) return false;
        q_ = c.Base->openRecordset(c.Sql, db::RecordsetType::Snapshot, c.Valores);
        // A column that the query lacks has a negative index and reads as empty text, which makes
        // a missing NumeroQso 0.
        const int campos[] = {
            q_->fieldIndex(QStringLiteral("Indicativo")), q_->fieldIndex(QStringLiteral("Barra")),
            q_->fieldIndex(QStringLiteral("Provincia")), q_->fieldIndex(QStringLiteral("Banda")),
            q_->fieldIndex(QStringLiteral("NumeroQso"))};
        QString t[5];
        for (qint64 i = 0; !q_->eof(); q_->moveNext(), ++i) {
            for (int k = 0; k < 5; ++k) t[k] = campos[k] >= 0 ? q_->text(campos[k]) : QString();
            const int fila = int(filas_.size());
            filas_.push_back({i, t[0], t[1], t[2], t[3], t[4].toLongLong()});
            const Fila& f = filas_.back();
            // The indexes hold positions in filas_ under the capital form of the character: a
            // callsign beginning EA4 goes under A here and under 4 in porTercera_. Positions are
            // pushed in rising order, which the union in Pase depends on.
            if (f.indicativo.size() > 1) porSegunda_[f.indicativo[1].toUpper()].push_back(fila);
            if (f.indicativo.size() > 2) porTercera_[f.indicativo[2].toUpper()].push_back(fila);
            if (!f.barra.isEmpty()) conBarra_.push_back(fila);
        }
        return true;
    }

    void GeneraListaQsosDistrito();
    void GeneraListaEstacionesDistritos() { GeneraListaEstaciones({{3, true}, {5, false}}); }
    void GeneraListaEstacionesProvincias() {
        v_.ListaTemp.clear();
        GeneraListaEstaciones({{0, false}, {1, false}, {5, false}});
    }

private:
    struct Fila {
        // Where the record stands in q_, so that LineaDe can return to it for the columns not kept
        // here.
        qint64 posicion;
        QString indicativo, barra, provincia, banda;
        qint64 numero;
    };
    // What the clash rules read of a work-list line.
    struct Linea {
        QString llamada, nombre, provincia, banda;
        qint64 numero;
    };

    // Brings a line to the form the rows have, trimmed and with the portable part split from the
    // callsign. nombre is read from EntidadReal, where LineaDe puts the province.
    static Linea LeeLinea(const QString& texto) {
        RegistroLista r;
        LeeLineaLista(r, texto);
        QString llamada = r.Indicativo.trimmed(), barra;
        DivideIndicativoBarra(llamada, barra);
        return {llamada, r.EntidadReal.trimmed(), r.Provincia.trimmed(), r.Banda.trimmed(),
                r.NumeroQso.trimmed().toLongLong()};
    }

    // The rows of a pass in the query's order: pass 1 the district's
    // callsigns (the call-area digit in third place, or for a key of one or
    // two characters in second or third), pass 2 the portable parts that
    // begin with the key.
    const std::vector<int>& Pase(const QString& clave, int pase) {
        // A pass is worked out once per key. The reference returned points into the hash, and a
        // later insertion may move it, so a caller must finish one pass before asking for another.
        auto& cache = pase == 1 ? pase1_ : pase2_;
        auto it = cache.find(clave);
        if (it != cache.end()) return *it;
        std::vector<int> filas;
        if (pase == 2) {
            for (int f : conBarra_)
                if (EmpiezaPor(filas_[size_t(f)].barra, clave)) filas.push_back(f);
        } else if (!clave.isEmpty()) {
            // Only the last character of the key is looked up: EA4 takes the rows with 4 in third
            // place, EB4 callsigns as well as EA4 ones.
            const QChar ultimo = clave.back().toUpper();
            const std::vector<int> tercera = porTercera_.value(ultimo);
            if (clave.size() >= 3) {
                filas = tercera;
            } else {
                const std::vector<int> segunda = porSegunda_.value(ultimo);
                // Both inputs rise, so the union rises too and keeps the query's order; a row
                // found under both positions comes out once.
                std::set_union(segunda.begin(), segunda.end(), tercera.begin(), tercera.end(),
                               std::back_inserter(filas));
            }
        }
        return *cache.insert(clave, filas);
    }

    QString LineaDe(const Fila& f, const QString& clave) {
        // RellenaDelQso reads the record the cursor is on, so the cursor has to be moved to this
        // row first.
        q_->setAbsolutePosition(f.posicion);
        RegistroLista r = RegistroListaVacio();
        r.Entidad = Ancho(clave, 17);
        r.EntidadReal = f.provincia.isEmpty() ? QStringLiteral(" ") : f.provincia;
        RellenaDelQso(r, *q_);
        return LineaLista(r);
    }

    void AnadeALaLista(const QString& linea) {
        RegistroLista r;
        LeeLineaLista(r, linea);
        v_.AnadeLineaLista(r, *v_.ListaLog());
    }

    void EligeQsosDistrito(const QString& clave, int& qsos, int& bandas, int regla);
    bool EligeQsoDistrito(const QString& clave, int regla);
    void PreparaResumenDistritos();
    // A phase is a rule of EligeQsoDistrito and a flag: true works through one district after
    // another, false goes round the districts with one call for each per round.
    void GeneraListaEstaciones(std::initializer_list<std::pair<int, bool>> fases);
    // One phase of cycles; true when the target was reached.
    bool Ciclos(int regla, qint32 objetivo);
    void Muestra(int indice, int total) {
        v_.NumeroQsos()->setText(QString::number(v_.ListaLog()->Cuenta()));
        // The product is taken in 64 bits; index 2 of 8 shows 25, and a total of 0 shows 0 instead
        // of dividing by it.
        v_.PanelProceso()->setValue(total > 0 ? int(qint64(indice) * 100 / total) : 0);
        v_.Eventos();
    }

    ListLog& v_;
    std::unique_ptr<db::Recordset> q_;
    std::vector<Fila> filas_;
    QHash<QChar, std::vector<int>> porSegunda_, porTercera_;
    std::vector<int> conBarra_;
    QHash<QString, std::vector<int>> pase1_, pase2_;
};

// Adds rows to ListaTemp under one rule until a target is met or both passes end. qsos and bandas
// run on from call to call, so a weaker rule continues what a stricter one began. temp is the
// parsed copy of ListaTemp and must match it index for index.
void ListasDistritos::EligeQsosDistrito(const QString& clave, int& qsos, int& bandas, int regla) {
    const ValoresCriterio& val = v_.Valores;
    std::vector<Linea> temp;
    for (const QString& t : std::as_const(v_.ListaTemp)) temp.push_back(LeeLinea(t));
    //                    station province band  qso
    static const bool kChoca[6][4] = {{true, true, true, false},  {true, true, false, true},
                                      {true, false, false, true}, {true, false, true, true},
                                      {true, false, true, false}, {false, false, true, false}};
    // Rule 0 wants station, province and band all new, rule 4 lets the province repeat, and rule 5
    // asks only for a new band. Rules 1, 3 and 2 also refuse the same QSO number; 1 lets the band
    // repeat, 3 the province, and 2 both.
    const bool* choca = kChoca[regla];
    for (int pase = 1; pase <= 2; ++pase) {
        for (int i : Pase(clave, pase)) {
            const Fila& f = filas_[size_t(i)];
            // The portable part decides the district: a callsign with 4 in third place and /EA7
            // behind it is refused for EA4 and met under EA7 in pass 2.
            if (!f.barra.isEmpty() && !EmpiezaPor(f.barra, clave)) continue;
            // A station already listed for another district, also while
            // the district has nothing yet.
            if (pase == 2 && v_.ExisteIndicativoEnLista(f.indicativo)) continue;
            bool refusado = false;
            for (const Linea& l : temp) {
                if ((choca[0] && l.llamada == f.indicativo) ||
                    (choca[1] && !f.provincia.isEmpty() && l.nombre == f.provincia) ||
                    (choca[2] && l.banda == f.banda) || (choca[3] && l.numero == f.numero)) {
                    refusado = true;
                    break;
                }
            }
            if (refusado) continue;
            // Rule 5 swaps: the first line with the last line's callsign leaves both lists, at the
            // same index so that they stay in step, before the new row goes in. With three
            // stations on 7, 14 and 21, a row on 28 takes the place of the one on 21.
            if (regla == 5 && !temp.empty()) {
                const QString ultima = temp.back().llamada;
                for (size_t k = 0; k < temp.size(); ++k) {
                    if (temp[k].llamada != ultima) continue;
                    temp.erase(temp.begin() + qsizetype(k));
                    v_.ListaTemp.removeAt(qsizetype(k));
                    --qsos;
                    --bandas;
                    break;
                }
            }
            const QString linea = LineaDe(f, clave);
            v_.ListaTemp << linea;
            temp.push_back(LeeLinea(linea));
            if (regla == 0 || regla == 4) {
                if (++bandas >= val.BandasPorEntidad) return;
            }
            if (++qsos >= val.QsosPorEntidad) return;
        }
    }
}

void ListasDistritos::GeneraListaQsosDistrito() {
    ValoresCriterio& val = v_.Valores;
    const qint32 estandar = val.QsosPorEntidad;
    // val is the window's own record and the loop changes this figure per district; the guard puts
    // it back on every way out, exceptions included.
    auto fin = qScopeGuard([&] { val.QsosPorEntidad = estandar; });
    v_.ListaLog()->Vacia();
    v_.PanelProceso()->setValue(0);
    const bool espana = Diplomas().Diploma.Titulo == QStringLiteral("ESPAÑA-HF");
    const LineasOrdenadas& entidades = *v_.ListaEntidades();
    const QString& criterio = Diplomas().Diploma.Criterio;
    const int n = entidades.Cuenta();
    int lineas = 0;
    RegistroEntidadLista e;
    // Neighbouring lines with the same Entidad form one district. The inner loop finds the first
    // line past the group and i jumps there, so lines of one district must stand together to be
    // handled once.
    for (int i = 0; i < n;) {
        LeeLineaListaEntidades(e, entidades.Texto(i), criterio);
        const QString grupo = e.Entidad.trimmed();
        int fin = i + 1;
        for (; fin < n; ++fin) {
            RegistroEntidadLista s;
            LeeLineaListaEntidades(s, entidades.Texto(fin), criterio);
            if (s.Entidad.trimmed() != grupo) break;
        }
        LeeLineaListaEntidades(e, entidades.Texto(fin - 1), criterio);
        const QString clave = e.Entidad.trimmed();
        v_.ListaTemp.clear();
        int qsos = 0, bandas = 0;
        v_.LabelProceso()->setText(QStringLiteral("Procesando ") + clave);
        val.QsosPorEntidad = estandar;
        // The figure was reset just above, so the 5 holds for these two districts only and the
        // next one starts from the standard again.
        if (espana && (clave == QLatin1String("EA6") || clave == QLatin1String("EA9")))
            val.QsosPorEntidad = 5;
        const int necesarios = val.QsosPorEntidad;
        auto corta = [&](int hacen) { return v_.ListaTemp.size() < hacen; };
        bool vale = true;
        // The band stage goes from strict to weak: rule 0, rule 4, then rounds in which rule 5
        // swaps a line and rule 4 tries to add more around the new one. The rounds are limited to
        // BandasPorEntidad, so swaps that lead nowhere still end. A district short of bands skips
        // the next stage.
        if (val.BandasPorEntidad >= 2) {
            EligeQsosDistrito(clave, qsos, bandas, 0);
            if (corta(val.BandasPorEntidad)) EligeQsosDistrito(clave, qsos, bandas, 4);
            for (int c = 0; c < val.BandasPorEntidad && corta(val.BandasPorEntidad); ++c) {
                EligeQsosDistrito(clave, qsos, bandas, 5);
                EligeQsosDistrito(clave, qsos, bandas, 4);
            }
            vale = !corta(val.BandasPorEntidad);
        }
        if (vale) {
            // Lines of the band stage stay in ListaTemp and count here; these rules only top it up
            // to necesarios, the weakest last.
            for (int regla : {1, 3, 2})
                if (corta(necesarios)) EligeQsosDistrito(clave, qsos, bandas, regla);
            vale = !corta(necesarios);
        }
        // All or nothing: with 5 needed and 4 found, the district adds no line to the list.
        if (vale) {
            for (int k = 0; k < necesarios; ++k) {
                AnadeALaLista(v_.ListaTemp[k]);
                v_.NumeroQsos()->setText(QString::number(++lineas));
            }
        }
        v_.PanelProceso()->setValue(int(qint64(fin - 1) * 100 / n));
        v_.Eventos();
        i = fin;
    }
    v_.ListaTemp.clear();
    v_.NumeroQsos()->setText(QString::number(lineas));
}

// Each pass can add one row, so a call adds up to two. On entry ListaTemp must hold the district's
// earlier lines. Rule 5 here refuses only the same station on the same band, unlike rule 5 of
// EligeQsosDistrito.
bool ListasDistritos::EligeQsoDistrito(const QString& clave, int regla) {
    std::vector<Linea> temp;
    for (const QString& t : std::as_const(v_.ListaTemp)) temp.push_back(LeeLinea(t));
    // The quota is counted over the whole list, not just this district, and 0 or less means none.
    // A row that passes the rule but meets a full province ends its pass.
    const qint32 cupo = Diplomas().Diploma.QsosPorProv;
    bool anadida = false;
    for (int pase = 1; pase <= 2; ++pase) {
        for (int i : Pase(clave, pase)) {
            const Fila& f = filas_[size_t(i)];
            if (!f.barra.isEmpty() && !EmpiezaPor(f.barra, clave)) continue;
            const bool conProvincia = !f.provincia.isEmpty();
            bool refusado = false;
            for (const Linea& l : temp) {
                const bool estacion = l.llamada == f.indicativo, banda = l.banda == f.banda;
                const bool provincia = conProvincia && l.provincia == f.provincia;
                if ((regla == 0 && (estacion || provincia || banda)) ||
                    (regla == 1 && (estacion || provincia)) || (regla == 3 && (estacion || banda)) ||
                    (regla == 5 && estacion && banda)) {
                    refusado = true;
                    break;
                }
            }
            if (refusado) continue;
            // A QSO without province never clashes on it, nor counts against
            // the quota.
            if (cupo > 0 && conProvincia && ListLog::CuentaQsosProvincia(*v_.ListaLog(), f.provincia) >= cupo)
                break;
            const QString linea = LineaDe(f, clave);
            v_.ListaTemp << linea;
            temp.push_back(LeeLinea(linea));
            // Both lists need the line: ListaTemp makes the next call clash on it, and ListaLog
            // makes it count for the quota and the target.
            AnadeALaLista(linea);
            anadida = true;
            break;
        }
    }
    return anadida;
}

void ListasDistritos::PreparaResumenDistritos() {
    LineasOrdenadas& resumen = *v_.ListaDistritos();
    resumen.Vacia();
    const LineasOrdenadas& entidades = *v_.ListaEntidades();
    const QString& criterio = Diplomas().Diploma.Criterio;
    RegistroEntidadLista e;
    for (int i = 0; i < entidades.Cuenta();) {
        LeeLineaListaEntidades(e, entidades.Texto(i), criterio);
        const QString clave = e.Entidad.trimmed();
        int provincias = 0;
        qint64 estaciones = 0;
        for (; i < entidades.Cuenta(); ++i) {
            LeeLineaListaEntidades(e, entidades.Texto(i), criterio);
            if (e.Entidad.trimmed() != clave) break;
            // Provinces take the highest figure and stations the sum: two lines with 3 and 5
            // provinces and 10 and 7 stations give 5 and 17.
            provincias = std::max(provincias, e.NumProvincias.trimmed().toInt());
            estaciones += e.NumEstaciones.trimmed().toLongLong();
        }
        RegistroDistrito d;
        d.Entidad = Ancho(clave, 4);
        d.NumProvincias = Ancho(QString::number(provincias), 2);
        d.NumEstaciones = Ancho(QString::number(estaciones), 6);
        resumen.Anade(LineaDistrito(d));
    }
    const bool porProvincias = v_.Valores.NecesariosPorCriterio[2] != 0;
    auto cifras = [&](int fila) {
        RegistroDistrito d;
        LeeLineaDistrito(d, resumen.Texto(fila));
        return std::pair{d.NumProvincias.trimmed().toInt(), d.NumEstaciones.trimmed().toLongLong()};
    };
    // A negative need counts as 0, so the loop stops at an empty summary before cifras(0) is asked
    // of it.
    while (resumen.Cuenta() > std::max<qint32>(v_.Valores.NecesariosPorCriterio[1], 0)) {
        int candidato = 0;
        auto [p, e2] = cifras(0);
        for (int k = 0; k < resumen.Cuenta(); ++k) {
            const auto [pk, ek] = cifras(k);
            // With a province criterion fewer provinces is weaker and stations settle ties: of
            // 4/20, 2/50 and 2/30 the last one goes. Without it only stations count, and 4/20
            // goes. Among equals the first one met is removed.
            const bool debil = porProvincias ? (pk < p || (pk == p && ek < e2)) : ek < e2;
            if (!debil) continue;
            candidato = k;
            p = pk;
            e2 = ek;
        }
        resumen.Quita(candidato);
    }
}

bool ListasDistritos::Ciclos(int regla, qint32 objetivo) {
    const LineasOrdenadas& resumen = *v_.ListaDistritos();
    const LineasOrdenadas& log = *v_.ListaLog();
    // A district that yields nothing is not asked again in this phase: the list only grows, so a
    // row refused now would be refused later too. The next phase has a weaker rule and starts with
    // an empty set.
    QSet<QString> agotados;
    RegistroLista r;
    while (log.Cuenta() < objetivo && agotados.size() < resumen.Cuenta()) {
        for (int k = 0; k < resumen.Cuenta(); ++k) {
            const QString distrito = resumen.Texto(k).left(4).leftJustified(4);
            const QString clave = distrito.trimmed();
            // The clash rules work within a district, so ListaTemp is rebuilt from this district's
            // lines in the list before each try.
            v_.ListaTemp.clear();
            for (int j = 0; j < log.Cuenta(); ++j) {
                LeeLineaLista(r, log.Texto(j));
                if (r.Entidad.trimmed() == clave) v_.ListaTemp << log.Texto(j);
            }
            v_.LabelProceso()->setText(QStringLiteral("Procesando ") + distrito);
            if (agotados.contains(clave)) continue;
            if (!EligeQsoDistrito(clave, regla)) agotados.insert(clave);
            if (log.Cuenta() >= objetivo) return true;
            Muestra(k, resumen.Cuenta());
        }
    }
    return log.Cuenta() >= objetivo;
}

void ListasDistritos::GeneraListaEstaciones(std::initializer_list<std::pair<int, bool>> fases) {
    PreparaResumenDistritos();
    v_.ListaLog()->Vacia();
    v_.PanelProceso()->setValue(0);
    const qint32 objetivo = v_.Valores.NecesariosPorCriterio[6];
    const LineasOrdenadas& resumen = *v_.ListaDistritos();
    for (const auto& [regla, porDistrito] : fases) {
        if (porDistrito) {
            // Every district gets its steps, also after the target is met.
            for (int k = 0; k < resumen.Cuenta(); ++k) {
                const QString distrito = resumen.Texto(k).left(4).leftJustified(4);
                v_.ListaTemp.clear();
                v_.LabelProceso()->setText(QStringLiteral("Procesando ") + distrito);
                // The row is tried before the count is read; the other way round, a full list
                // would leave the later districts without a line.
                while (EligeQsoDistrito(distrito.trimmed(), regla) && v_.ListaLog()->Cuenta() < objetivo)
                    Muestra(k, resumen.Cuenta());
            }
        } else if (Ciclos(regla, objetivo)) {
            break;
        }
    }
    v_.ListaTemp.clear();
    v_.NumeroQsos()->setText(QString::number(v_.ListaLog()->Cuenta()));
}

// The snapshot, rows and caches live in d and go when the run ends, so the next run reads the
// logbook afresh.
template <typename F>
void Construye(ListLog& v, F&& constructor) {
    ListasDistritos d(v);
    if (!d.Abre()) {
        // No valid district: nothing to list.
        v.ListaLog()->Vacia();
        v.NumeroQsos()->setText(QStringLiteral("0"));
        return;
    }
    constructor(d);
}

}  // namespace

void GeneraListaQsosDistrito(ListLog& v) {
    Construye(v, [](ListasDistritos& d) { d.GeneraListaQsosDistrito(); });
}

void GeneraListaEstacionesDistritos(ListLog& v) {
    Construye(v, [](ListasDistritos& d) { d.GeneraListaEstacionesDistritos(); });
}

void GeneraListaEstacionesProvincias(ListLog& v) {
    Construye(v, [](ListasDistritos& d) { d.GeneraListaEstacionesProvincias(); });
}

}  // namespace bv::diplomas
