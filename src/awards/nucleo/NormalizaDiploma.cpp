/*
 * Rewrites two columns of the logbook, province and municipality code, in two separate passes of
 * the same shape. Each pass reads the rows of its condition into memory, works out the new values
 * there, and hands Escribe only the rows that differ. No write starts until the whole pass is
 * worked out, so the write transactions hold no look-ups and no progress display.
 */
#include "awards/nucleo/NormalizaDiploma.h"

#include <QHash>
#include <QVector>

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "geo/Municipios.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

namespace {

// 450 changes go as 200, 200 and 50, each batch committed on its own.
constexpr int kFilasPorTransaccion = 200;

struct Cambio {
    qint64 fila;
    QString valor;
};

// Writes the changed rows of the logbook, a few at a time.
void Escribe(db::Database& libro, const char* campo, const QVector<Cambio>& cambios) {
    // A column name cannot be a bound value, so it goes into the text; `campo` has to be a column
    // name fixed in the code, as both callers pass it.
    const QString sql = QStringLiteral("UPDATE LibroRidedir SET %1 = ? WHERE rowid = ?").arg(QLatin1String(campo));
    for (qsizetype i = 0; i < cambios.size(); i += kFilasPorTransaccion) {
        libro.beginTrans();
        try {
            const qsizetype fin = std::min(cambios.size(), i + kFilasPorTransaccion);
            for (qsizetype j = i; j < fin; ++j) libro.executeRows(sql, {cambios[j].valor, cambios[j].fila});
            libro.commitTrans();
        } catch (...) {
            // Only the open batch is undone. Batches already committed stay, and running the pass
            // again picks up the remaining rows.
            libro.rollback();
            throw;
        }
    }
}

// Shows (k + 1) * 100 / n, the window's bar moving by whole percents.
class Avance {
public:
    Avance(VentanaCriterio& v, qsizetype n) : v_(v), n_(n) {}
    void Fila(qsizetype k) {
        // `n_` must not be zero: both passes return on an empty list before they build an Avance.
        // With 300 rows, row 0 shows 0 and row 2 shows 1; the start value of -1 lets that first 0
        // through.
        const int p = int((k + 1) * 100 / n_);
        if (p != ultimo_) v_.Progreso(ultimo_ = p);
    }

private:
    VentanaCriterio& v_;
    qsizetype n_;
    int ultimo_ = -1;
};

}  // namespace

void NormalizaAliasProvincias(VentanaCriterio& v, const Condicion& alias) {
    v.Proceso(QStringLiteral("Obteniendo Alias"));
    db::Database& libro = v.Libro();
    QVector<Cambio> filas;
    {
        auto r = libro.openRecordset(
            QStringLiteral("SELECT rowid, Provincia FROM LibroRidedir WHERE ") + alias.Sql(),
            db::RecordsetType::Snapshot, alias.Valores());
        for (; !r->eof(); r->moveNext()) filas.push_back({r->value(0).toLongLong(), r->text(1)});
    }
    if (filas.isEmpty()) return;
    v.Proceso(QStringLiteral("Procesando Alias"));
    v.Eventos();
    ProgramaDiplomas& e = Diplomas();
    QVector<std::pair<QString, QString>> provincias;  // trimmed alias, trimmed name
    {
        auto p = e.BaseDiplomasAbierta->openRecordset(
            QStringLiteral("SELECT * FROM ProvValidas WHERE NumeroDiploma = ?"), db::RecordsetType::Snapshot,
            {e.DiplomaNumero});
        for (; !p->eof(); p->moveNext()) {
            const QString a = p->text(QStringLiteral("Alias"));
            // Provinces without an alias are left out, or a blank logbook province would match
            // them.
            if (!a.isEmpty()) provincias.push_back({a.trimmed(), p->text(QStringLiteral("Provincia")).trimmed()});
        }
    }
    QVector<Cambio> cambios;
    Avance avance(v, filas.size());
    for (qsizetype k = 0; k < filas.size(); ++k) {
        const QString actual = filas[k].valor.trimmed();
        for (const auto& [a, nombre] : provincias) {
            if (a != actual) continue;
            // Compared with the stored text, not the trimmed one, so blanks around a value that is
            // already the right name are removed too. The first alias that matches decides, even
            // when it changes nothing.
            if (nombre != filas[k].valor) cambios.push_back({filas[k].fila, nombre});
            break;
        }
        avance.Fila(k);
    }
    Escribe(libro, "Provincia", cambios);
}

void RellenaCodigosMunicipio(VentanaCriterio& v, Condicion& condicion) {
    ProgramaDiplomas& e = Diplomas();
    if (e.Diploma.Nombre != kDiplomaCantabria) {
        if (!e.Diploma.CodigoMunActivo) return;
        // This changes the caller's own condition, before the query below uses it.
        condicion.Fija(" and (CodigoMunicipio <> '') ");
    }
    v.Proceso(QStringLiteral("Obteniendo Poblaciones"));
    db::Database& libro = v.Libro();
    struct Fila {
        qint64 fila;
        QString poblacion, codigo, provincia;
    };
    QVector<Fila> filas;
    {
        auto r = libro.openRecordset(
            QStringLiteral("SELECT rowid, Poblacion, CodigoMunicipio, Provincia FROM LibroRidedir WHERE ") +
                condicion.Sql(),
            db::RecordsetType::Snapshot, condicion.Valores());
        for (; !r->eof(); r->moveNext())
            filas.push_back({r->value(0).toLongLong(), r->text(1), r->text(2), r->text(3)});
    }
    if (filas.isEmpty()) return;
    v.Proceso(QStringLiteral("Procesando Codigos"));
    v.Eventos();
    geo::CodigosMunicipio municipios(e.NombreProvincia);
    // A logbook names the same municipality again and again: one look-up each.
    QHash<QString, QString> vistos;
    QVector<Cambio> cambios;
    Avance avance(v, filas.size());
    for (qsizetype k = 0; k < filas.size(); ++k) {
        const Fila& f = filas[k];
        // The separator keeps the three parts apart: without it "AB" + "C" and "A" + "BC" would
        // share one entry and one code.
        const QString clave = f.poblacion + u'\x1f' + f.provincia + u'\x1f' + f.codigo;
        auto it = vistos.constFind(clave);
        if (it == vistos.constEnd()) {
            QString nombre = f.poblacion;
            QString codigo = f.codigo;
            // The look-up works on copies, so `f.codigo` still holds the stored code for the
            // comparison below.
            municipios.Obtiene(nombre, codigo, f.provincia);
            it = vistos.insert(clave, codigo);
        }
        // An empty result never erases a code the row already has.
        if (!it->isEmpty() && *it != f.codigo) cambios.push_back({f.fila, *it});
        avance.Fila(k);
        v.Eventos();
    }
    Escribe(libro, "CodigoMunicipio", cambios);
}

}  // namespace bv::diplomas
