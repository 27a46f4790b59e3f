#include "countries/Paises.h"

#include <QFileInfo>
#include <optional>

#include "countries/Indicativo.h"
#include "countries/LecturaFilas.h"
#include "countries/ResolucionComun.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

namespace bv::paises {

using detalle::EsDigito;

// ---------------------------------------------------------------------------
// Resolution over the database handles

ResolucionEnBase::ResolucionEnBase(db::Database& base) : base_(base) {
    tablaDxcc_ = base_.openRecordset(QStringLiteral("Dxcc"), db::RecordsetType::Table);
    tablaDxcc_->setIndex(QStringLiteral("ClaveDxcc"));
    tablaPrefijos_ = base_.openRecordset(QStringLiteral("Prefijos"), db::RecordsetType::Table);
    tablaPrefijos_->setIndex(QStringLiteral("ClavePrefijo"));
}

ResolucionEnBase::~ResolucionEnBase() = default;

std::optional<FilaPrefijo> ResolucionEnBase::BuscaPrefijo(QStringView prefijo) {
    tablaPrefijos_->seek(QStringLiteral("="), {prefijo.toString()});
    if (tablaPrefijos_->noMatch()) return std::nullopt;
    return detalle::CamposPrefijo(*tablaPrefijos_).lee(*tablaPrefijos_);
}

std::optional<FilaPrefijo> ResolucionEnBase::BuscaEntero(QStringView indicativo) {
    return BuscaPrefijo(QString(detalle::kMarcaEntero) + indicativo.toString());
}

std::optional<PaisDxcc> ResolucionEnBase::BuscaDxcc(QStringView clave) {
    tablaDxcc_->seek(QStringLiteral("="), {clave.toString()});
    if (tablaDxcc_->noMatch()) return std::nullopt;
    return detalle::CamposDxcc(*tablaDxcc_).lee(*tablaDxcc_);
}

std::optional<FilaPrefijo> ResolucionEnBase::Decide(std::optional<FilaPrefijo> fila,
                                                    const FechaResolucion& fecha) {
    if (fila && EsEntidadBorrada(fila->Dxcc) && !fecha.AdmiteBorradas()) return std::nullopt;
    return fila;
}

std::optional<PaisDxcc> ResolucionEnBase::Decide(std::optional<PaisDxcc> pais, const FechaResolucion& fecha) {
    if (pais && EsEntidadBorrada(pais->Dxcc) && !fecha.AdmiteBorradas()) return std::nullopt;
    return pais;
}

ResolucionEnBase::Resultado ResolucionEnBase::Resuelve(QStringView c, bool conDistritos,
                                                       const FechaResolucion& fecha) {
    if (c.isEmpty()) return {};
    return detalle::ResuelveDondeOpera(
        c, [&](QStringView v) { return ResuelveForma(v, conDistritos, fecha); },
        [&](QStringView v) {
            detalle::Trabajo w;
            detalle::PreparaCopiaTrabajo(v, w, false);
            return Decide(BuscaPrefijo(QStringView(w.constData(), w.size())), fecha).has_value() ||
                   Decide(BuscaEntero(v), fecha).has_value();
        });
}

bool ResolucionEnBase::TieneRegiones(const QString& clave) {
    if (!hayRegiones_)
        hayRegiones_ = std::make_unique<db::PreparedQuery>(
            base_.shared_from_this(), QStringLiteral("SELECT 1 FROM Regiones WHERE Dxcc = ?1 LIMIT 1"));
    hayRegiones_->run({clave});
    return hayRegiones_->next();
}

ResolucionEnBase::Resultado ResolucionEnBase::ResuelveForma(QStringView c, bool conDistritos,
                                                            const FechaResolucion& fecha) {
    Resultado r;
    detalle::Trabajo w;
    detalle::PreparaCopiaTrabajo(c, w, false);
    const QStringView vw(w.constData(), w.size());
    // A callsign that a row binds as a whole is compared as typed.
    std::optional<FilaPrefijo> decide =
        detalle::IndicativoEntero(c, [&](QStringView v) { return Decide(BuscaEntero(v), fecha); });
    if (!decide)
        decide = detalle::PrefijoMasLargo(vw, [&](QStringView v) { return Decide(BuscaPrefijo(v), fecha); });
    r.pais = detalle::ResuelvePais(
        vw, std::move(decide),
        [this](const std::optional<FilaPrefijo>& fila) { return BuscaDxcc(fila->Dxcc); },
        [&](QStringView v) { return Decide(BuscaDxcc(v), fecha); }, r.prefijo);
    if (r.pais)
        if (const QString antigua = ClaveAntesDelCambio(r.pais->Dxcc); !antigua.isEmpty() && fecha.AdmiteBorradas())
            if (std::optional<PaisDxcc> p = BuscaDxcc(antigua)) r.pais = std::move(p);
    if (!r.pais || !conDistritos) return r;
    if (base_.hasTable(QStringLiteral("Regiones")) && TieneRegiones(r.pais->Dxcc)) {
        auto rs = base_.openRecordset(QStringLiteral("SELECT * FROM Regiones WHERE Dxcc = ?"),
                                      db::RecordsetType::Snapshot, {r.pais->Dxcc});
        const detalle::CamposRegion campos(*rs);
        for (; !rs->eof(); rs->moveNext()) r.distritos.filas.append(campos.lee(*rs));
    }
    const detalle::DigitoIndicativo digito(c);
    r.distritos.actual = r.distritos.filas.size();
    for (qsizetype i = 0; i < r.distritos.filas.size(); ++i) {
        const QString& patron = r.distritos.filas[i].Prefijo;
        if (detalle::CumpleRegion(c, digito, patron, PatronRegion(patron))) {
            r.distritos.actual = i;
            break;
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// The country state

EstadoPaises::EstadoPaises() = default;
EstadoPaises::~EstadoPaises() = default;

EstadoPaises& Paises() {
    static EstadoPaises estado;
    return estado;
}

void EstadoPaises::AbreBasePaises(const QString& ruta) {
    AbreBasePaises(db::Database::open(ruta));
}

void EstadoPaises::AbreBasePaises(std::shared_ptr<db::Database> base) {
    base_ = std::move(base);
    indice_.reset();
    huella_.clear();
    contadorVisto_.reset();
}

void EstadoPaises::CierraBasePaises() {
    base_.reset();
    indice_.reset();
    huella_.clear();
    contadorVisto_.reset();
}

// Changes by other connections show in the data version; changes by this
// connection are counted by temporary triggers on the three tables (only the country fields of `Dxcc`, so
// that status marks cost no rebuild). The triggers and their counter are created together: a rollback that
// undoes them undoes the counter too, and the failing read of the counter then asks for a rebuild; a table
// rebuilt through this connection loses its triggers, which their count shows.
void EstadoPaises::Vigila() {
    vigilaPropios_ = false;
    try {
        base_->execute(QStringLiteral("DROP TABLE IF EXISTS temp.BvCambiosPaises"));
        base_->execute(QStringLiteral("CREATE TEMP TABLE BvCambiosPaises(n INTEGER)"));
        base_->execute(QStringLiteral("INSERT INTO temp.BvCambiosPaises VALUES (0)"));
        auto crea = [&](const QString& tabla, const char* suceso, const QString& condicion) {
            const QString nombre = QStringLiteral("BvPaises_%1_%2").arg(tabla, QLatin1String(suceso));
            base_->execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(nombre));
            if (!base_->hasTable(tabla)) return;
            // random(): a rolled-back change must not leave a count that a later change repeats.
            base_->execute(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.%3 %4BEGIN "
                                          "UPDATE BvCambiosPaises SET n = random(); END")
                               .arg(nombre, QLatin1String(suceso), tabla, condicion));
        };
        for (const QString& tabla :
             {QStringLiteral("Prefijos"), QStringLiteral("Regiones"), QStringLiteral("Dxcc")}) {
            crea(tabla, "INSERT", {});
            crea(tabla, "DELETE", {});
            QString condicion;
            if (tabla == QLatin1String("Dxcc")) {
                QStringList cambios;
                for (const char* campo : {"Dxcc", "Pais", "Latitud", "Longitud", "Waz", "Itu", "Continente",
                                          "Usuario", "NumeroDxcc", "PaisSinBureau"})
                    if (base_->hasField(tabla, QLatin1String(campo)))
                        cambios << QStringLiteral("OLD.%1 IS NOT NEW.%1 COLLATE BINARY")
                                       .arg(QLatin1String(campo));
                if (!cambios.isEmpty())
                    condicion =
                        QStringLiteral("WHEN ") + cambios.join(QStringLiteral(" OR ")) + QLatin1Char(' ');
            }
            crea(tabla, "UPDATE", condicion);
        }
        vigilaPropios_ = true;
    } catch (const db::DbError&) {
        // A read-only file cannot be changed through this connection.
    }
}

QString EstadoPaises::Huella() {
    try {
        QString huella = base_->scalar(QStringLiteral("PRAGMA data_version")).toString();
        if (vigilaPropios_)
            huella +=
                QLatin1Char('/') +
                base_
                    ->scalar(QStringLiteral("SELECT n || '/' || (SELECT count(*) FROM sqlite_temp_master "
                                            "WHERE type = 'trigger' AND name LIKE 'BvPaises%') "
                                            "FROM temp.BvCambiosPaises"))
                    .toString();
        return huella;
    } catch (const db::DbError&) {
        return {};
    }
}

namespace {

// The last index built, by file and commit count: a window that opens the
// countries database again takes it instead of building its own (it takes a
// good part of a second on the full country file).
struct IndiceCompartido {
    QString ruta;
    quint32 contador = 0;
    std::shared_ptr<const IndicePaises> indice;
};
IndiceCompartido& Compartido() {
    static IndiceCompartido c;
    return c;
}

}  // namespace

std::shared_ptr<const IndicePaises> EstadoPaises::Indice() {
    return IndiceVigente();
}

// While nothing commits, a call costs one read of the file's commit count;
// the fingerprint's queries (a read lock each) run only after a commit, and
// inside a transaction, where the count is unknown and this connection sees
// rows not yet committed.
const std::shared_ptr<const IndicePaises>& EstadoPaises::IndiceVigente() {
    static const std::shared_ptr<const IndicePaises> ninguno;
    if (!base_) return ninguno;
    if (indice_ && !huella_.isNull()) {
        // Read before the fingerprint: a commit between the two is seen at the next call.
        const std::optional<quint32> contador = base_->commitCount();
        if (contador && contador == contadorVisto_) return indice_;
        if (Huella() == huella_) {
            contadorVisto_ = contador;
            return indice_;
        }
    }
    const std::optional<quint32> visto = base_->commitCount();
    Vigila();
    huella_ = Huella();
    contadorVisto_ = huella_.isNull() ? std::nullopt : visto;
    const QString ruta = QFileInfo(base_->path()).canonicalFilePath();
    IndiceCompartido& c = Compartido();
    if (c.indice && c.ruta == ruta && c.contador == base_->commitCount()) {
        indice_ = c.indice;
        return indice_;
    }
    const std::optional<quint32> contador =
        base_->readInSnapshot([&] { indice_ = IndicePaises::Construye(*base_); });
    if (contador && !ruta.isEmpty()) c = {ruta, *contador, indice_};
    return indice_;
}

void EstadoPaises::BuscaPaisIndicativo(QStringView indicativo, std::optional<QDate> fecha) {
    if (indicativo.isEmpty()) {
        pais_ = nullptr;
        return;
    }
    PaisEncontrado = false;
    const std::shared_ptr<const IndicePaises>& indice = IndiceVigente();
    if (!indice) {
        pais_ = nullptr;
        return;
    }
    const ResultadoPais r = indice->Resuelve(indicativo, FechaResolucion(fecha));
    if (indiceDelPais_ != indice) indiceDelPais_ = indice;
    pais_ = r.pais;
    prefijo_ = r.prefijo;
    if (!r.pais) return;
    PaisEncontrado = true;
    ConsultaRegiones.filas = *r.regiones;
    ConsultaRegiones.actual = r.region >= 0 ? r.region : r.regiones->size();
}

// ---------------------------------------------------------------------------

void ConstruyeIndicativoPropio(QString& indicativo, const QString& s, EstadoPaises& estado) {
    static const QString sufijos[] = {"/P",     "/M",     "/MM",     "/MA",    "/QRP",
                                      "/P/QRP", "/M/QRP", "/MM/QRP", "/MA/QRP"};
    if (s.isEmpty() || s == QLatin1String("FIJA")) return;
    for (const QString& sufijo : sufijos) {
        if (s == sufijo) {
            indicativo += s;
            return;
        }
    }
    if (s.size() == 2 && s[0] == u'/' && EsDigito(s[1].unicode())) {
        indicativo += s;
        return;
    }
    // A prefix comes with its slash before ("/EA8") or after it ("F/").
    const QString prefijo = s.endsWith(QLatin1Char('/')) ? s.chopped(1) : s.mid(1);
    estado.BuscaPaisIndicativo(prefijo);
    if (estado.PaisEncontrado && estado.TablaDxcc() && estado.TablaDxcc()->Dxcc == QLatin1String("EA"))
        indicativo = indicativo + QLatin1Char('/') + prefijo;
    else
        indicativo = prefijo + QLatin1Char('/') + indicativo;
}

void ObtieneNombrePaisIndicativo(const QString& basePaises, const QString& indicativo, QString& nombre) {
    if (indicativo.isEmpty()) return;
    auto base = db::Database::open(basePaises, db::Database::Mode::ReadOnly);
    std::optional<PaisDxcc> pais;
    {
        ResolucionEnBase resolucion(*base);
        pais = resolucion.Resuelve(indicativo, false).pais;
    }
    base->close();
    if (pais) nombre = pais->Pais;
}

void ObtieneNumeroDxcc(const QString& basePaises, const QString& clave, QString& numero) {
    numero.clear();
    auto base = db::Database::open(basePaises, db::Database::Mode::ReadOnly);
    {
        auto rs = base->openRecordset(QStringLiteral("SELECT Dxcc, NumeroDxcc FROM Dxcc WHERE Dxcc = ?"),
                                      db::RecordsetType::Snapshot, {clave});
        if (!rs->eof()) {
            const QVariant v = rs->value(1);
            if (!v.isNull()) numero = v.toString();
        }
    }
    base->close();
}

// ---------------------------------------------------------------------------
// Contest prefix

void ObtienePrefijoConcurso(const IndicePaises& indice, const QString& llamada, QString& p, QString& k) {
    // Built in the callers' texts, which keep their buffers from call to
    // call: a pass over many callsigns makes no text.
    const QString copia = &llamada == &p || &llamada == &k ? llamada : QString();
    const QString& c = copia.isNull() ? llamada : copia;
    QString t;
    if (c.contains(QLatin1Char('/'))) {
        QString base = c;
        SeparaIndicativoBarra(base, t);
    }
    const qsizetype n = c.size();
    // p = c.left(x), as QString::left reads x.
    auto izquierda = [&](qsizetype x) {
        p.resize(0);
        p.append(QStringView(c).left(x));
    };
    // p = p.left(x) + letra.
    auto corta = [&](qsizetype x, QChar letra) {
        if (size_t(x) < size_t(p.size())) p.truncate(x);
        p.append(letra);
    };

    // Longest leading part of the whole text (portable part included).
    qsizetype i = n;
    if (const FilaPrefijo* fila = indice.PrefijoMasLargoDe(c)) {
        k.resize(0);
        k.append(fila->Dxcc);
        i = n - fila->Prefijo.size();
    }
    izquierda(n - i);

    if (p.size() < 3) {
        // Extend up to the district digit; past the end when there is none.
        qsizetype l = n + 1;
        for (qsizetype ii = i - 1; ii >= 0; --ii) {
            if (ii == 0 || EsDigito(c[n - ii - 1].unicode())) {
                izquierda(n - ii);
                if (EsDigito(c[n - ii - 1].unicode())) l = n - ii;
                break;
            }
        }
        const qsizetype m = k.size();
        if (p.size() > 3) {
            izquierda(m);
            p.append(QLatin1Char('0'));
        }
        if (!p.isEmpty() && !EsDigito(p.back().unicode())) p.back() = QLatin1Char('0');
        const bool barraDetras = t.startsWith(QLatin1Char('/'));
        if (barraDetras && EsDigito(t.back().unicode())) {
            corta(m, t.back());
            k.append(t.back());
        } else if (barraDetras || t.isEmpty()) {
            if (l <= n) k.append(c[l - 1]);
        }
    } else if (t.size() == 2 && t[0] == u'/' && EsDigito(t[1].unicode())) {
        p[p.size() - 1] = t[1];
        if (!k.isEmpty()) k[k.size() - 1] = t[1];
    }

    if (k == QLatin1String("ANT")) {
        for (qsizetype q = 1; q < p.size(); ++q) {
            if (EsDigito(p[q].unicode())) {
                p.truncate(q + 1);
                break;
            }
        }
    }
}

void ObtienePrefijoConcurso(const QString& indicativo, QString& prefijo, QString& clave,
                            EstadoPaises& estado) {
    auto indice = estado.Indice();
    if (!indice) {
        prefijo.clear();
        return;
    }
    ObtienePrefijoConcurso(*indice, indicativo, prefijo, clave);
}

}  // namespace bv::paises
