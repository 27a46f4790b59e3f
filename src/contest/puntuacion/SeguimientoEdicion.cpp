/*
 * Takes a contest window's own save into its open recordset and its totals without reading the
 * edition again. Each full reading keeps the commit count it was made at, and AntesDeGrabar and
 * TrasGrabar bracket the save to learn which commit it made. AnadeGrabado and TotalesConGrabado
 * then bring their own reading forward, in either order, since neither uses up the saved row. When
 * one declines, the caller has to make the full reading again.
 */
#include "contest/puntuacion/SeguimientoEdicion.h"

#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

const QString kNombre = QStringLiteral("SeguimientoEdicionConcurso");

class SeguimientoVentana : public QObject {
public:
    explicit SeguimientoVentana(QObject& v) : QObject(&v) { setObjectName(kNombre); }
    SeguimientoEdicion seguimiento;
};

}  // namespace

SeguimientoEdicion& SeguimientoDe(QObject& ventana) {
    // Direct children only, so a window nested in this one keeps its own tracker.
    auto* s =
        dynamic_cast<SeguimientoVentana*>(ventana.findChild<QObject*>(kNombre, Qt::FindDirectChildrenOnly));
    if (!s) s = new SeguimientoVentana(ventana);
    return s->seguimiento;
}

std::unique_ptr<db::Recordset> SeguimientoEdicion::AbreQsos(db::Database& libro, const QString& sql,
                                                            const QString& concurso, const QString& edicion) {
    // Forgotten first: if the opening throws, no earlier reading still passes for current.
    qsos_ = {};
    recordset_ = nullptr;
    std::unique_ptr<db::Recordset> rs;
    const std::optional<quint32> commit = libro.readInSnapshot([&] {
        rs = libro.openRecordset(sql, db::RecordsetType::Dynaset, {concurso, edicion});
    });
    qsos_ = {commit, concurso, edicion};
    // Kept only to compare addresses in AnadeGrabado; the caller owns the recordset.
    recordset_ = rs.get();
    return rs;
}

TotalesConcurso SeguimientoEdicion::CalculaTotales(PuntuacionConcurso& p, const QString& rutaLibro) {
    totales_ = {};
    auto libro = db::Database::open(rutaLibro, db::Database::Mode::ReadOnly);
    SumasTotales sumas;
    const std::optional<quint32> commit = libro->readInSnapshot([&] { sumas = p.LeeSumasTotales(*libro); });
    libro.reset();
    sumas_ = sumas;
    totales_ = {commit, p.Nombre(), p.Edicion()};
    return p.TotalesDeSumas(sumas_);
}

void SeguimientoEdicion::AntesDeGrabar(db::Database& libro) {
    grabado_.reset();
    despues_.reset();
    antes_ = libro.commitCount();
}

void SeguimientoEdicion::TrasGrabar(db::Database& libro, const QString& concurso, const QString& edicion,
                                    const QVariant& numero, const QVariant& indicativo) {
    grabado_.reset();
    despues_ = libro.commitCount();
    // With 41 before the save, only 42 after it will do: 43 means another commit came in between,
    // and 41 that the save is not committed yet.
    if (!antes_ || !despues_ || *despues_ != *antes_ + 1) return;
    if (!qsos_.commit && !totales_.commit) return;
    bool entero = false;
    const qint64 n = numero.toLongLong(&entero);
    if (!entero) return;
    try {
        // Found through the edition's callsign index; the band compared as
        // the per-band totals compare it.
        auto rs = libro.openRecordset(
            QStringLiteral(
                "SELECT rowid AS Fila, NumeroQso, PuntosRecibidos, Multiplicador, KmDistancia, "
                "Duplicado, CASE WHEN Banda = '50' THEN 0 WHEN Banda = '144' THEN 1 WHEN Banda = "
                "'432' THEN 2 WHEN Banda = '1296' THEN 3 ELSE -1 END AS PuestoBanda FROM "
                "LibroRidedir WHERE Concurso = ? AND Edicion = ? AND Indicativo = ? AND NumeroQso = ?"),
            db::RecordsetType::Snapshot, {concurso, edicion, indicativo, n});
        // Two rows with the same number and callsign would leave it unclear which one was saved.
        if (rs->recordCount() != 1) return;
        if (rs->value(1).typeId() != QMetaType::LongLong) return;
        Grabado g;
        g.rowid = rs->value(0).toLongLong();
        g.numero = rs->value(1).toLongLong();
        g.puntos = rs->value(2);
        g.multiplicador = rs->value(3);
        g.km = rs->value(4);
        g.duplicado = rs->value(5);
        g.banda = int(rs->value(6).toLongLong());
        grabado_ = g;
        concursoGrabado_ = concurso;
        edicionGrabado_ = edicion;
    } catch (const db::DbError&) {
        // Read again in full.
    }
}

bool SeguimientoEdicion::Vigente(const Lectura& l) const {
    // The reading must date from the very commit the save started from; one made earlier could
    // lack other changes.
    return grabado_ && l.commit && antes_ && *l.commit == *antes_ && l.concurso == concursoGrabado_ &&
           l.edicion == edicionGrabado_;
}

bool SeguimientoEdicion::AnadeGrabado(db::Recordset& qsos) {
    if (!Vigente(qsos_) || &qsos != recordset_) return false;
    // Cleared before the recordset is touched, so a failure halfway, or a second call for the same
    // save, leads to a full reading.
    qsos_.commit.reset();
    try {
        const qint64 filas = qsos.recordCount();
        qsos.appendRow(grabado_->rowid);
        if (qsos.recordCount() != filas + 1) return false;
        // It belongs last only when every other row of the edition has a
        // lower number; read from the end, where the page of the new QSO is
        // read next. Otherwise the caller opens the edition again.
        qsos.moveLast();
        // At position 0 the new row is alone and has nothing to be compared with. Otherwise,
        // saving 18 after 17 passes, while 18 after 18 or 20 does not.
        if (qsos.absolutePosition() > 0) {
            qsos.movePrevious();
            const QVariant anterior = qsos.value(QStringLiteral("NumeroQso"));
            if (!anterior.isNull() &&
                (anterior.typeId() != QMetaType::LongLong || anterior.toLongLong() >= grabado_->numero))
                return false;
        }
    } catch (const db::DbError&) {
        return false;
    }
    // The reading now stands at the save's own commit, so the next save can be added on top of it.
    qsos_.commit = despues_;
    ++qsosAnadidos_;
    return true;
}

std::optional<TotalesConcurso> SeguimientoEdicion::TotalesConGrabado(PuntuacionConcurso& p) {
    if (!Vigente(totales_) || totales_.concurso != p.Nombre() || totales_.edicion != p.Edicion())
        return std::nullopt;
    totales_.commit.reset();
    // The sums can only be extended by a number above the last one: with 20 as the last, 21 is
    // added and 20 is not. A change of the per-band setting also needs new sums.
    if (!sumas_.NumerosEnteros || (sumas_.UltimoNumero && *sumas_.UltimoNumero >= grabado_->numero) ||
        sumas_.PorBanda != p.EsPorBanda())
        return std::nullopt;
    SumasTotales sumas = sumas_;
    PuntuacionConcurso::SumaQsoTotales(sumas, QVariant(grabado_->numero), grabado_->puntos,
                                       grabado_->multiplicador, grabado_->km, grabado_->duplicado,
                                       grabado_->banda);
    sumas_ = sumas;
    totales_.commit = despues_;
    ++totalesAnadidos_;
    return p.TotalesDeSumas(sumas_);
}

}  // namespace bv::concursos
