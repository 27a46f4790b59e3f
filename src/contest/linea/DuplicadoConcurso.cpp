/*
 * Finds the earlier QSOs that share a new line's key and picks the one that makes the line a
 * repeat. Candidates come in ascending NumeroQso, from a plain recordset or from the finder, which
 * answers out of an indexed copy as long as the database's commit count equals the copy's. Without
 * a commit count the finder runs a prepared query instead. After the caller's own save, QsoGrabado
 * patches the copy so that the next search need not read the edition again. EligeDuplicado then
 * applies the repetition window and the band preference to the candidates.
 */
#include "contest/linea/DuplicadoConcurso.h"

#include <QHash>
#include <QTimeZone>
#include <algorithm>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

namespace bv::concursos {

namespace {

// "hh:mm" in minutes; each part that is no number reads as 0.
qint64 Minutos(const QString& texto) {
    // Without a colon the whole text is hours: "2" gives 120, "01:30" gives 90. No range is
    // checked, so "25:00" gives 1500.
    const qsizetype dos = texto.indexOf(u':');
    const QString horas = (dos < 0 ? texto : texto.left(dos)).trimmed();
    const QString minutos = dos < 0 ? QString() : texto.mid(dos + 1).trimmed();
    return horas.toLongLong() * 60 + minutos.toLongLong();
}

// UTC has no daylight-saving jumps, so 1440 minutes are exactly the next day's 00:00. secsTo
// compares absolute instants, so a line time in another zone shifts the difference by its offset.
QDateTime Momento(const QDate& fecha, qint64 minutos) {
    return QDateTime(fecha, QTime(0, 0), Qt::UTC).addSecs(minutos * 60);
}

}  // namespace

std::vector<QsoAnterior> CandidatosDuplicado(db::Database& libro, const ClaveDuplicado& clave,
                                             QString* sentencia) {
    QString sql = QStringLiteral(
        "SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroRidedir WHERE Concurso = ? AND Edicion = "
        "? AND ");
    // Values bind by position: a condition appended below must append its values in the same order
    // as its question marks.
    QVariantList valores{clave.Concurso, clave.Edicion};
    if (clave.PorReferencia) {
        sql += QStringLiteral("Modo = ? AND LiteralRecibido = ?");
        valores << clave.Modo << clave.Literal;
    } else {
        sql += QStringLiteral("Indicativo = ?");
        valores << clave.Indicativo;
    }
    sql += QStringLiteral(" ORDER BY NumeroQso");
    // Handed out before the recordset opens, so the caller has the text even when opening throws.
    if (sentencia) *sentencia = sql;
    std::vector<QsoAnterior> filas;
    auto rs = libro.openRecordset(sql, db::RecordsetType::Dynaset, valores);
    for (; !rs->eof(); rs->moveNext()) {
        QsoAnterior q;
        q.NumeroQso = qint32(rs->value(0).toLongLong());
        q.Fecha = rs->value(1).toDate();
        q.Hora = rs->text(2);
        q.Banda = rs->text(3);
        q.Modo = rs->text(4);
        filas.push_back(std::move(q));
    }
    return filas;
}

namespace {

// LeeCandidato reads these columns by position, so their order must match it; the trailing space
// lets a WHERE clause follow directly.
const char* const kColumnasCandidato = "SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroRidedir ";
// The edition as the copy keeps it: the candidate's columns, then what the
// candidates are selected by.
const char* const kColumnasCopia =
    "SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, LiteralRecibido FROM LibroRidedir "
    "WHERE Concurso = ?1 AND Edicion = ?2";

// The stored date: ISO text from its first ten characters on.
QDate FechaColumna(const db::PreparedQuery& q, int i) {
    // The cut drops a time part: "2024-05-01 00:00:00" gives 1 May 2024. Text that is no ISO date
    // gives an invalid date, which CuentaComoRepeticion treats as counting.
    return QDate::fromString(q.text(i).left(10), Qt::ISODate);
}

QsoAnterior LeeCandidato(const db::PreparedQuery& q) {
    QsoAnterior a;
    a.NumeroQso = qint32(q.integer(0));
    a.Fecha = FechaColumna(q, 1);
    a.Hora = q.text(2);
    a.Banda = q.text(3);
    a.Modo = q.text(4);
    return a;
}

// The text as the database compares it: ASCII letters without case, every
// other character as it is.
QString Pliega(const QString& texto) {
    // Index keys and the key searched for must both pass through here, or the hash lookup misses.
    // "ea1Ñ" and "EA1Ñ" meet, "EA1ñ" stays apart.
    QString r = texto;
    for (QChar& c : r)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

// The null character keeps the parts distinct: without it "CW" with "1A" and "CW1" with "A" would
// share one key.
QString ClaveReferencia(const QString& modo, const QString& literal) {
    return Pliega(modo) + QChar(0) + Pliega(literal);
}

}  // namespace

// The edition at commit count `cuenta`: its QSOs in ascending NumeroQso (in
// the order of the rows where numbers repeat), found by base callsign and by
// mode and reference. A Null column selects nothing, as in the query.
struct BuscadorDuplicados::Copia {
    QString Concurso, Edicion;
    quint32 cuenta = 0;
    struct Fila {
        QsoAnterior qso;
        qint64 fila = 0;
        // Kept apart from the texts because an empty text can match an empty key, while a Null
        // must not.
        bool conIndicativo = false, conReferencia = false;
        QString indicativo, referencia;  // folded
    };
    // The indexes hold positions in this vector, so inserting or removing before its end makes
    // them stale until Indexa runs.
    std::vector<Fila> filas;  // in order
    QHash<QString, std::vector<int>> porIndicativo, porReferencia;

    // Walking the rows in order leaves each position list ascending, so a search needs no sort of
    // its own.
    void Indexa() {
        porIndicativo.clear();
        porReferencia.clear();
        for (int i = 0; i < int(filas.size()); ++i) {
            const Fila& f = filas[size_t(i)];
            if (f.conIndicativo) porIndicativo[f.indicativo].push_back(i);
            if (f.conReferencia) porReferencia[f.referencia].push_back(i);
        }
    }
    // Expects the rowid as column 7, which Carga and QsoGrabado splice into the SELECT list.
    static Fila LeeFila(const db::PreparedQuery& q) {
        Fila f;
        f.qso = LeeCandidato(q);
        f.conIndicativo = !q.isNull(5);
        if (f.conIndicativo) f.indicativo = Pliega(q.text(5));
        // The query compares both columns, and in SQL a comparison with Null is not true, so one
        // Null is enough to leave the row out.
        f.conReferencia = !q.isNull(4) && !q.isNull(6);
        if (f.conReferencia) f.referencia = ClaveReferencia(q.text(4), q.text(6));
        f.fila = q.integer(7);
        return f;
    }
    // The same order as ORDER BY in Consulta, so copy and query give candidates alike. The sort
    // and upper_bound both rely on it.
    static bool Antes(const Fila& a, const Fila& b) {
        return a.qso.NumeroQso != b.qso.NumeroQso ? a.qso.NumeroQso < b.qso.NumeroQso : a.fila < b.fila;
    }
};

BuscadorDuplicados::BuscadorDuplicados(std::shared_ptr<db::Database> libro) : libro_(std::move(libro)) {}

BuscadorDuplicados::~BuscadorDuplicados() = default;

std::vector<QsoAnterior> BuscadorDuplicados::Consulta(const ClaveDuplicado& clave, QString* sentencia) {
    // A reference to the member, so the statement prepared on first use is kept for later searches
    // with the same kind of key.
    std::unique_ptr<db::PreparedQuery>& q = clave.PorReferencia ? porReferencia_ : porIndicativo_;
    if (!q) {
        q = std::make_unique<db::PreparedQuery>(
            libro_,
            QString::fromLatin1(kColumnasCandidato) +
                (clave.PorReferencia
                     ? QStringLiteral(
                           "WHERE Concurso = ?1 AND Edicion = ?2 AND Modo = ?3 AND LiteralRecibido = ?4")
                     : QStringLiteral("WHERE Concurso = ?1 AND Edicion = ?2 AND Indicativo = ?3")) +
                QStringLiteral(" ORDER BY NumeroQso, rowid"));
    }
    if (sentencia) *sentencia = q->sql();
    if (clave.PorReferencia)
        q->run({clave.Concurso, clave.Edicion, clave.Modo, clave.Literal});
    else
        q->run({clave.Concurso, clave.Edicion, clave.Indicativo});
    std::vector<QsoAnterior> filas;
    while (q->next()) filas.push_back(LeeCandidato(*q));
    return filas;
}

// Reads the edition in one snapshot; false when no commit count goes with
// it (the copy is then dropped).
bool BuscadorDuplicados::Carga(const ClaveDuplicado& clave) {
    // Dropped first, so that an exception during the read leaves no outdated copy behind.
    copia_.reset();
    if (!edicion_)
        edicion_ = std::make_unique<db::PreparedQuery>(
            libro_, QString::fromLatin1(kColumnasCopia)
                        .replace(QLatin1String(" FROM"), QLatin1String(", rowid FROM")));
    auto copia = std::make_unique<Copia>();
    copia->Concurso = clave.Concurso;
    copia->Edicion = clave.Edicion;
    // Rows and count come from one snapshot. Read separately, a commit in between could mark old
    // rows with a new count, and the change would go unnoticed.
    const std::optional<quint32> cuenta = libro_->readInSnapshot([&] {
        edicion_->run({clave.Concurso, clave.Edicion});
        while (edicion_->next()) copia->filas.push_back(Copia::LeeFila(*edicion_));
    });
    ++lecturas_;
    if (!cuenta) return false;
    std::sort(copia->filas.begin(), copia->filas.end(), Copia::Antes);
    copia->Indexa();
    copia->cuenta = *cuenta;
    // Installed only once sorted, indexed and stamped with its count, so a search cannot meet a
    // half-built copy.
    copia_ = std::move(copia);
    return true;
}

std::vector<QsoAnterior> BuscadorDuplicados::Candidatos(const ClaveDuplicado& clave, QString* sentencia) {
    if (!libro_ || !libro_->isOpen()) {
        // Statements and copy belong to the earlier opening of the database, so they go before the
        // throw and are built afresh after a reopening.
        porIndicativo_.reset();
        porReferencia_.reset();
        edicion_.reset();
        unQso_.reset();
        copia_.reset();
        throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("El libro no está abierto"));
    }
    const std::optional<quint32> cuenta = libro_->commitCount();
    if (!cuenta) {
        // With no count to compare, commits by others could not be noticed, so the copy is given
        // up.
        copia_.reset();
        return Consulta(clave, sentencia);
    }
    // Set before the read, so it is there if Carga throws; Consulta replaces it when it takes
    // over.
    if (sentencia) *sentencia = QString::fromLatin1(kColumnasCopia);
    // A single edition is held at a time: searching another one replaces the copy.
    if (!copia_ || copia_->cuenta != *cuenta || copia_->Concurso != clave.Concurso ||
        copia_->Edicion != clave.Edicion) {
        if (!Carga(clave)) return Consulta(clave, sentencia);
    }
    const auto& indice = clave.PorReferencia ? copia_->porReferencia : copia_->porIndicativo;
    const auto it = indice.constFind(clave.PorReferencia ? ClaveReferencia(clave.Modo, clave.Literal)
                                                         : Pliega(clave.Indicativo));
    std::vector<QsoAnterior> filas;
    if (it == indice.cend()) return filas;
    filas.reserve(it->size());
    // The QSOs are copied out, so the result stays valid when the copy is later patched or
    // dropped.
    for (int i : *it) filas.push_back(copia_->filas[size_t(i)].qso);
    return filas;
}

void BuscadorDuplicados::QsoGrabado(qint32 numero) {
    if (!copia_ || !libro_ || !libro_->isOpen()) return;
    // With the copy at 41, the snapshot below must report 42; 43 means that another commit came in
    // as well.
    const quint32 antes = copia_->cuenta;
    if (!unQso_)
        unQso_ = std::make_unique<db::PreparedQuery>(
            libro_, QString::fromLatin1(kColumnasCopia)
                            .replace(QLatin1String(" FROM"), QLatin1String(", rowid FROM")) +
                        QStringLiteral(" AND NumeroQso = ?3"));
    std::vector<Copia::Fila> nuevas;
    std::optional<quint32> cuenta;
    try {
        cuenta = libro_->readInSnapshot([&] {
            unQso_->run({copia_->Concurso, copia_->Edicion, QString::number(numero)});
            while (unQso_->next()) nuevas.push_back(Copia::LeeFila(*unQso_));
        });
    } catch (const db::DbError&) {
        // The error is not passed on: the copy can be rebuilt, so an empty count just leads to
        // dropping it.
        cuenta.reset();
    }
    // Only the caller's commit since the copy was made: anything else, and
    // the edition is read again at the next search.
    if (!cuenta || *cuenta != antes + 1) {
        copia_.reset();
        return;
    }
    auto& filas = copia_->filas;
    // Old rows with this number go first, so a QSO saved again is replaced. If the read found
    // none, it simply disappears from the copy.
    const auto fuera = std::remove_if(filas.begin(), filas.end(),
                                      [numero](const Copia::Fila& f) { return f.qso.NumeroQso == numero; });
    // Worked out before the erase, while `fuera` is valid. When nothing was removed, the last row
    // is untouched and can be compared with the new ones.
    const bool soloAlFinal = fuera == filas.end() && std::all_of(nuevas.begin(), nuevas.end(), [&](auto& f) {
                                 return filas.empty() || Copia::Antes(filas.back(), f);
                             });
    filas.erase(fuera, filas.end());
    if (soloAlFinal) {
        // A new QSO numbered after the others, as a save makes it: the
        // indexes grow by it alone.
        std::sort(nuevas.begin(), nuevas.end(), Copia::Antes);
        for (Copia::Fila& f : nuevas) {
            // The position is the size before the row is added, and the keys are read before the
            // row is moved away.
            const int i = int(filas.size());
            if (f.conIndicativo) copia_->porIndicativo[f.indicativo].push_back(i);
            if (f.conReferencia) copia_->porReferencia[f.referencia].push_back(i);
            filas.push_back(std::move(f));
        }
    } else {
        for (Copia::Fila& f : nuevas)
            filas.insert(std::upper_bound(filas.begin(), filas.end(), f, Copia::Antes), f);
        // Saving 7 among 5, 6 and 8 shifts the position of 8, so the old indexes no longer fit.
        copia_->Indexa();
    }
    // Advanced last: if a step above throws, the old count makes the next search read the edition
    // again.
    copia_->cuenta = *cuenta;
}

VentanaRepeticion LeeVentanaRepeticion(const QString& slot44) {
    // Matched as text before any parsing, so "23:59" gives 1440 rather than 1439, while "24:00" is
    // 1440 minutes from the QSO itself.
    if (slot44 == QLatin1String("23:59")) return {VentanaRepeticion::Base::Dia, 1440};
    if (slot44 == QLatin1String("12:00")) return {VentanaRepeticion::Base::Mediodia, 720};
    return {VentanaRepeticion::Base::Qso, Minutos(slot44)};
}

bool CuentaComoRepeticion(const VentanaRepeticion& ventana, const QsoAnterior& anterior,
                          const QDateTime& linea) {
    qint64 base = 0;
    switch (ventana.base) {
        case VentanaRepeticion::Base::Dia:
            base = 0;
            break;
        case VentanaRepeticion::Base::Mediodia:
            base = 12 * 60;
            break;
        case VentanaRepeticion::Base::Qso:
            base = Minutos(anterior.Hora);
            break;
    }
    // A stored row without a date cannot be placed in time: it counts, as
    // one lying after the line would.
    if (!anterior.Fecha.isValid()) return true;
    // The limit is exclusive: with "02:00" and a QSO at 10:00, a line at 11:59 gives 119 and
    // counts, one at 12:00 gives 120 and does not. A line minutes before the base gives a negative
    // difference and counts when the window is not negative.
    const qint64 diferencia = Momento(anterior.Fecha, base).secsTo(linea) / 60;
    return diferencia < ventana.minutos;
}

qint32 EligeDuplicado(const std::vector<QsoAnterior>& candidatos, bool repite, const QString& slot44,
                      const QDateTime& linea, const QString& banda) {
    const VentanaRepeticion ventana = LeeVentanaRepeticion(slot44);
    qint32 resultado = 0;
    for (const QsoAnterior& q : candidatos) {
        if (repite && !CuentaComoRepeticion(ventana, q, linea)) continue;
        // Kept as the fallback while the loop looks for the band. With 5 on "20m" and 9 on "40m",
        // a line on "40m" gets 9, one on "15m" gets 5.
        if (resultado == 0) resultado = q.NumeroQso;
        if (q.Banda == banda) return q.NumeroQso;
    }
    return resultado;
}

QString EntradaListaRepeticion(const QsoAnterior& q) {
    QString fecha;
    const int y = q.Fecha.year();
    // The digit arithmetic needs a year of exactly four digits; others take the slower formatting,
    // where an invalid date gives an empty text.
    if (q.Fecha.isValid() && y >= 1000 && y <= 9999) {
        // The format written out: the check compares the list at every call.
        const int d = q.Fecha.day(), m = q.Fecha.month();
        const char16_t texto[10] = {
            char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'-',
            char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'-',
            char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
            char16_t(u'0' + y % 10)};
        fecha = QString::fromUtf16(texto, 10);
    } else {
        fecha = q.Fecha.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return fecha + u' ' + q.Hora + u' ' + q.Banda + u' ' + q.Modo;
}

}  // namespace bv::concursos
