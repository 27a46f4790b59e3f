#include "contest/definiciones/BorraConcurso.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include "contest/definiciones/FConcursos.h"
#include "contest/salida/Trazas.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::concursos {

namespace {

// Removes the contest's rows from every per-contest table present; the caller
// holds the transaction.
void BorraFilasConcurso(db::Database& base, qint64 numero) {
    for (const QString& tabla : TablasDeConcurso()) {
        if (!base.hasTable(tabla)) continue;
        base.execute(QStringLiteral("DELETE FROM [%1] WHERE NumeroOrden = ?").arg(tabla), {numero});
    }
    base.execute(QStringLiteral("DELETE FROM Concursos WHERE NumeroOrden = ?"), {numero});
}

bool EsActivacion(const QString& nombre) {
    return nombre.startsWith(QStringLiteral("ACT-"), Qt::CaseSensitive);
}

}  // namespace

QStringList TablasDeConcurso() {
    return {QStringLiteral("ListaProv"),       QStringLiteral("ListaDistritos"),
            QStringLiteral("ListaPaises"),     QStringLiteral("ListaPrefijos"),
            QStringLiteral("ListaEspeciales"), QStringLiteral("ListaMultEspeciales"),
            QStringLiteral("ListaCq"),         QStringLiteral("ResumenCabrillo"),
            QStringLiteral("ConfiguracionCw")};
}

void BorraConcurso(FConcursos& v) {
    QString& estado = qso::Qso().EstadoEntrada;
    const ui::Answer respuesta =
        ui::msgBox(QStringLiteral("De verdad quiere BORRAR este CONCURSO"), ui::Buttons::YesNo,
                   ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE QSO"), &v, ui::Answer::No);
    if (respuesta != ui::Answer::Yes) {
        estado = QStringLiteral("CONSULTA");
    } else {
        bool ok = false;
        const qint64 numero = v.Text3(0)->text().trimmed().toLongLong(&ok);
        db::Database* base = v.BaseConcursos();
        try {
            if (!ok || !base) throw db::DbError(db::DbErrorCode::NoCurrentRecord, QStringLiteral("sin concurso"));
            db::Transaction t(*base);
            BorraFilasConcurso(*base, numero);
            base->execute(QStringLiteral("UPDATE ControlConcursos SET ConcursoActivo = 0"));
            t.commit();
        } catch (const db::DbError& error) {
            qCWarning(bvConcursos) << "BorraConcurso:" << error.message();
            ui::msgBox(QStringLiteral("No se ha podido BORRAR el CONCURSO: %1").arg(error.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
            estado = QStringLiteral("CONSULTA");
            v.HabilitaBotonesConcursos();
            v.AltaReg->setFocus();
            return;
        }
        const int i = v.Combo1->findData(QVariant(qint32(numero)));
        if (i >= 0) v.Combo1->removeItem(i);
        for (db::Recordset* rs : {v.ConsultaConcursos(), v.ConsultaControlConcursos()}) {
            if (!rs) continue;
            try {
                rs->requery();
                if (rs->recordCount() > 0) rs->moveLast();
            } catch (const db::DbError&) {
            }
        }
        v.LimpiaFormularioConcurso();
        estado.clear();
        Concursos().ConcursoCargado = false;
    }
    v.HabilitaBotonesConcursos();
    v.AltaReg->setFocus();
}

bool TieneQsosConcurso(db::Database& libro, const QString& nombre, const QString& edicion) {
    try {
        return libro
            .scalar(QStringLiteral("SELECT 1 FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? LIMIT 1"),
                    {nombre, edicion})
            .isValid();
    } catch (const db::DbError& error) {
        qCWarning(bvConcursos) << "TieneQsosConcurso:" << error.message();
        return true;
    }
}

void PurgaConcursosSinQsos(FConcursos& v, db::Database* libro) {
    db::Database* base = v.BaseConcursos();
    auto& estado = Concursos();
    if (!base) return;
    const QString fin = v.DefinicionConcursos().fields.size() > 7 ? v.DefinicionConcursos().fields[7].name
                                                                   : QStringLiteral("FechaFinal");
    try {
        qint64 ultimo = -2;
        if (db::Recordset* control = v.ConsultaControlConcursos()) {
            const QVariant u = control->value(QStringLiteral("UltimoConcurso"));
            if (!u.isNull()) ultimo = u.toLongLong();
        }
        const bool marca = ultimo == qint64(estado.UltimoConcursoAntesCatalogo) + 1;
        const QString año = QString::number(QDate::currentDate().year());
        const QDate hoy = QDate::currentDate();

        struct Fila {
            qint64 numero;
            QString nombre, edicion;
            QVariant version, final;
        };
        QVector<Fila> filas;
        {
            auto rs = base->openRecordset(
                QStringLiteral("SELECT NumeroOrden, Concurso, Edicion, Version, [%1] FROM Concursos").arg(fin),
                db::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->moveNext())
                filas.append({rs->value(0).toLongLong(), rs->text(1), rs->text(2), rs->value(3), rs->value(4)});
        }
        for (Fila& f : filas) {
            if (EsActivacion(f.nombre)) continue;
            if (marca && f.version.isNull()) {
                base->execute(QStringLiteral("UPDATE Concursos SET Version = 1 WHERE NumeroOrden = ?"), {f.numero});
                f.version = 1;
            }
            const bool version1 = !f.version.isNull() && f.version.toLongLong() == 1;
            if (version1 && f.edicion == año) continue;
            // A new contest of the catalogue or the operator's own, still to come.
            if (version1 && f.final.isValid() && !f.final.isNull() && f.final.toDate() >= hoy) continue;
            if (!libro || TieneQsosConcurso(*libro, f.nombre, f.edicion)) continue;
            db::Transaction t(*base);
            BorraFilasConcurso(*base, f.numero);
            t.commit();
        }
    } catch (const db::DbError& error) {
        qCWarning(bvConcursos) << "PurgaConcursosSinQsos:" << error.message();
    }
    estado.UltimoConcursoAntesCatalogo = -1;
}

void RegistraBorrado(std::function<db::Database*()> libro) {
    Ordenes().BorraConcurso = [](FConcursos& v) { BorraConcurso(v); };
    Ordenes().PurgaConcursosSinQsos = [libro](FConcursos& v) { PurgaConcursosSinQsos(v, libro ? libro() : nullptr); };
}

}  // namespace bv::concursos
