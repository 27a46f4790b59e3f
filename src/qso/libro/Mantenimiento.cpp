#include "qso/libro/Mantenimiento.h"

#include <QFile>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>

#include "countries/MarcasEstado.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"

namespace bv::qso {

namespace {

// The status columns by position; 49 is the mark of a country the operator added.
bool EsColumnaEstado(int posicion) {
    return (posicion >= 7 && posicion <= 48) || (posicion >= 52 && posicion <= 69);
}

int Porcentaje(qint64 n, qint64 total) {
    return total > 0 ? int(qMin(n, total) * 100 / total) : 100;
}

}  // namespace

void ReconstruyeEstadisticas(db::Database& libro, db::Database& paises, const std::function<void(int)>& fase,
                             const AvisoProgreso& progreso) {
    const paises::BandasLibro bandas = paises::LeeBandasLibro(libro);
    db::Transaction escritura(paises);
    if (fase) fase(1);
    QStringList asignaciones;
    const db::TableDef dxcc = paises.tableDef(QStringLiteral("Dxcc"));
    for (int i = 0; i < dxcc.fields.size(); ++i)
        if (EsColumnaEstado(i)) asignaciones << QStringLiteral("\"%1\" = ''").arg(dxcc.fields[i].name);
    if (!asignaciones.isEmpty())
        paises.execute(QStringLiteral("UPDATE Dxcc SET ") + asignaciones.join(QStringLiteral(", ")));
    if (progreso) progreso(100);

    if (fase) fase(2);
    if (progreso) progreso(0);
    auto qsos =
        libro.openRecordset(QStringLiteral("SELECT Dxcc, Banda, Modo, FechaReciboQsl FROM LibroRidedir"),
                            db::RecordsetType::Snapshot);
    const qint64 total = qsos->eof() ? 0 : qsos->recordCount();
    qint64 n = 0;
    for (; !qsos->eof(); qsos->moveNext()) {
        const QString clave = qsos->text(QStringLiteral("Dxcc"));
        if (!clave.isEmpty()) {
            const QString letra = qsos->value(3).isNull() ? QStringLiteral("T") : QStringLiteral("C");
            paises::MarcaEstadoPais(paises, clave, bandas, letra, qsos->text(QStringLiteral("Banda")),
                                    qsos->text(QStringLiteral("Modo")));
        }
        if (progreso && (++n % 500 == 0 || n == total)) progreso(Porcentaje(n, total));
    }
    escritura.commit();
}

qint64 RenumeraLibro(db::Database& libro, db::Database& diplomas, qint64 inicio,
                     const AvisoProgreso& progreso) {
    db::Transaction escritura(libro, {&diplomas});
    // The order first, a row's key and old number each (no QSO's other data).
    QVector<QPair<qint64, qint64>> orden;
    {
        auto qsos = libro.openRecordset(QStringLiteral("SELECT rowid AS Fila, NumeroQso FROM LibroRidedir "
                                                       "ORDER BY FechaQso, HoraQso, NumeralEnviado"),
                                        db::RecordsetType::Dynaset);
        for (; !qsos->eof(); qsos->moveNext())
            orden.append(
                {qsos->value(0).toLongLong(), qsos->value(1).isNull() ? 0 : qsos->value(1).toLongLong()});
    }
    const qint64 total = orden.size();
    QHash<qint64, qint64> nuevos;  // old number -> new number of the first QSO with it
    qint64 actual = inicio, n = 0;
    // The new numbers go in negated, so that none meets an old (positive)
    // number while the loop runs; their sign is turned afterwards.
    for (const auto& [fila, antiguo] : orden) {
        ++actual;
        if (!nuevos.contains(antiguo)) nuevos.insert(antiguo, actual);
        libro.execute(QStringLiteral("UPDATE LibroRidedir SET NumeroQso = ? WHERE rowid = ?"),
                      {-actual, fila});
        if (progreso && (++n % 200 == 0 || n == total)) progreso(Porcentaje(n, total) * 9 / 10);
    }
    libro.execute(QStringLiteral("UPDATE LibroRidedir SET NumeroQso = -NumeroQso WHERE NumeroQso < 0"));

    QVector<QPair<qint64, qint64>> lista;
    {
        auto rs = diplomas.openRecordset(QStringLiteral("SELECT rowid AS Fila, NumeroQso FROM ListaLog"),
                                         db::RecordsetType::Dynaset);
        for (; !rs->eof(); rs->moveNext())
            lista.append({rs->value(0).toLongLong(), rs->value(1).isNull() ? 0 : rs->value(1).toLongLong()});
    }
    for (const auto& [fila, viejo] : lista)
        diplomas.execute(QStringLiteral("UPDATE ListaLog SET NumeroQso = ? WHERE rowid = ?"),
                         {nuevos.value(viejo, 0), fila});
    libro.execute(
        QStringLiteral("UPDATE Control SET UltimoQso = ? WHERE rowid = (SELECT MIN(rowid) FROM Control)"),
        {actual});
    escritura.commit();
    if (progreso) progreso(100);
    return total;
}

bool ReparaBaseDatos(const QString& ruta, const QString& carpeta, QString* error) {
    const QString temporal = files::resolveIn(carpeta, QStringLiteral("Novale.mdb"));
    files::removeFile(temporal);
    auto falla = [&](const QString& motivo) {
        files::removeFile(temporal);
        if (error) *error = motivo;
        return false;
    };
    try {
        {
            auto base = db::Database::open(ruta);
            QString informe;
            if (!base->integrityCheck(&informe))
                return falla(QStringLiteral("La base de datos está dañada y no se puede reparar: ") +
                             informe);
        }
        db::copyDatabase(ruta, temporal);
        {
            auto copia = db::Database::open(temporal);
            copia->compact();
            if (!copia->integrityCheck()) return falla(QStringLiteral("La copia compactada no es válida"));
        }
    } catch (const db::DbError& e) {
        return falla(e.message());
    }
    if (!files::renameFile(temporal, ruta, true))
        return falla(QStringLiteral("No se puede sustituir el fichero %1").arg(ruta));
    return true;
}

}  // namespace bv::qso
