#include "contest/DuplicadoConcurso.h"


#include <QTimeZone>

#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

namespace bv::concursos {

namespace {

// "hh:mm" in minutes; each part that is no number reads as 0.
qint64 Minutos(const QString& texto) {
    const qsizetype dos = texto.indexOf(u':');
    const QString horas = (dos < 0 ? texto : texto.left(dos)).trimmed();
    const QString minutos = dos < 0 ? QString() : texto.mid(dos + 1).trimmed();
    return horas.toLongLong() * 60 + minutos.toLongLong();
}

QDateTime Momento(const QDate& fecha, qint64 minutos) {
    return QDateTime(fecha, QTime(0, 0), Qt::UTC).addSecs(minutos * 60);
}

}  // namespace

std::vector<QsoAnterior> CandidatosDuplicado(db::Database& libro, const ClaveDuplicado& clave,
                                             QString* sentencia) {
    QString sql = QStringLiteral(
        "SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroRidedir WHERE Concurso = ? AND Edicion = "
        "? AND ");
    QVariantList valores{clave.Concurso, clave.Edicion};
    if (clave.PorReferencia) {
        sql += QStringLiteral("Modo = ? AND LiteralRecibido = ?");
        valores << clave.Modo << clave.Literal;
    } else {
        sql += QStringLiteral("Indicativo = ?");
        valores << clave.Indicativo;
    }
    sql += QStringLiteral(" ORDER BY NumeroQso");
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

const char* const kColumnasCandidato = "SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroRidedir ";

// The stored date: ISO text from its first ten characters on.
QDate FechaColumna(const db::PreparedQuery& q, int i) {
    return QDate::fromString(q.text(i).left(10), Qt::ISODate);
}

}  // namespace

BuscadorDuplicados::BuscadorDuplicados(std::shared_ptr<db::Database> libro) : libro_(std::move(libro)) {}

BuscadorDuplicados::~BuscadorDuplicados() = default;

std::vector<QsoAnterior> BuscadorDuplicados::Candidatos(const ClaveDuplicado& clave, QString* sentencia) {
    if (!libro_ || !libro_->isOpen()) {
        porIndicativo_.reset();
        porReferencia_.reset();
        throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("El libro no está abierto"));
    }
    std::unique_ptr<db::PreparedQuery>& q = clave.PorReferencia ? porReferencia_ : porIndicativo_;
    if (!q) {
        q = std::make_unique<db::PreparedQuery>(
            libro_, QString::fromLatin1(kColumnasCandidato) +
                        (clave.PorReferencia
                             ? QStringLiteral(
                                   "WHERE Concurso = ?1 AND Edicion = ?2 AND Modo = ?3 AND LiteralRecibido = ?4")
                             : QStringLiteral("WHERE Concurso = ?1 AND Edicion = ?2 AND Indicativo = ?3")) +
                        QStringLiteral(" ORDER BY NumeroQso"));
    }
    if (sentencia) *sentencia = q->sql();
    if (clave.PorReferencia)
        q->run({clave.Concurso, clave.Edicion, clave.Modo, clave.Literal});
    else
        q->run({clave.Concurso, clave.Edicion, clave.Indicativo});
    std::vector<QsoAnterior> filas;
    while (q->next()) {
        QsoAnterior a;
        a.NumeroQso = qint32(q->integer(0));
        a.Fecha = FechaColumna(*q, 1);
        a.Hora = q->text(2);
        a.Banda = q->text(3);
        a.Modo = q->text(4);
        filas.push_back(std::move(a));
    }
    return filas;
}

VentanaRepeticion LeeVentanaRepeticion(const QString& slot44) {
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
    const qint64 diferencia = Momento(anterior.Fecha, base).secsTo(linea) / 60;
    return diferencia < ventana.minutos;
}

qint32 EligeDuplicado(const std::vector<QsoAnterior>& candidatos, bool repite, const QString& slot44,
                      const QDateTime& linea, const QString& banda) {
    const VentanaRepeticion ventana = LeeVentanaRepeticion(slot44);
    qint32 resultado = 0;
    for (const QsoAnterior& q : candidatos) {
        if (repite && !CuentaComoRepeticion(ventana, q, linea)) continue;
        if (resultado == 0) resultado = q.NumeroQso;
        if (q.Banda == banda) return q.NumeroQso;
    }
    return resultado;
}

QString EntradaListaRepeticion(const QsoAnterior& q) {
    return q.Fecha.toString(QStringLiteral("dd-MM-yyyy")) + u' ' + q.Hora + u' ' + q.Banda + u' ' + q.Modo;
}

}  // namespace bv::concursos
