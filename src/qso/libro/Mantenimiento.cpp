#include "qso/libro/Mantenimiento.h"

#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <optional>

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "countries/IndicePaises.h"
#include "countries/MarcasEstado.h"
#include "platform/db/Database.h"
#include "platform/db/Salvage.h"
#include "platform/db/SuperJournal.h"
#include "platform/files/ProgramFolder.h"
#include "schema/Plantillas.h"

namespace bv::qso {

namespace {

// The status columns by position; 49 is the mark of a country the operator added.
bool EsColumnaEstado(int posicion) {
    return (posicion >= 7 && posicion <= 48) || (posicion >= 52 && posicion <= 69);
}

// The QSO's date, as a deleted entity's prefixes decide only for older QSOs.
std::optional<QDate> FechaDeQso(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDate       ? v.toDate()
                    : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                         : comun::LeeFecha(v.toString());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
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
    // Each QSO counts for the country its callsign resolves to now, the
    // portable part joined, on the countries as they stand.
    const std::shared_ptr<const paises::IndicePaises> indice = paises::IndicePaises::Construye(paises);
    auto qsos = libro.openRecordset(
        QStringLiteral("SELECT Indicativo, Barra, FechaQso, Banda, Modo, FechaReciboQsl FROM LibroRidedir"),
        db::RecordsetType::Snapshot);
    const qint64 total = qsos->eof() ? 0 : qsos->recordCount();
    qint64 n = 0;
    for (; !qsos->eof(); qsos->moveNext()) {
        QString indicativo = qsos->text(QStringLiteral("Indicativo"));
        const QString barra = qsos->text(QStringLiteral("Barra"));
        if (!barra.isEmpty()) paises::UneIndicativoBarra(indicativo, barra);
        const paises::ResultadoPais pais = indicativo.isEmpty()
                                               ? paises::ResultadoPais{}
                                               : indice->Resuelve(indicativo, FechaDeQso(qsos->value(2)));
        if (pais.encontrado()) {
            const QString letra = qsos->value(5).isNull() ? QStringLiteral("T") : QStringLiteral("C");
            paises::MarcaEstadoPais(paises, pais.pais->Dxcc, bandas, letra, qsos->text(QStringLiteral("Banda")),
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

namespace {

const QString kSalto = QStringLiteral("\r\n");

// A database's header with a page size, and at least that first page.
bool EsBaseDatos(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray cabecera = f.read(100);
    if (cabecera.size() < 100 || !cabecera.startsWith(QByteArray("SQLite format 3\0", 16))) return false;
    const int campo = uchar(cabecera[16]) << 8 | uchar(cabecera[17]);
    const int pagina = campo == 1 ? 65536 : campo;
    return pagina >= 512 && (pagina & (pagina - 1)) == 0 && f.size() >= pagina;
}

// The name the damaged file is kept under, beside it: its own name and the
// time (UTC) of the repair; never one that exists.
QString NombreGuardada(const QString& ruta) {
    const QString base = ruta + QStringLiteral(".Danada-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nombre = base;
    for (int n = 2; QFileInfo::exists(nombre); ++n) nombre = base + QStringLiteral("-%1").arg(n);
    return nombre;
}

const char* const kRestos[] = {"-journal", "-wal", "-shm"};

bool SincronizaFichero(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0;
}

void BorraConRestos(const QString& ruta) {
    files::removeFile(ruta);
    for (const char* resto : kRestos) files::removeFile(ruta + QString::fromLatin1(resto));
}

QString Cuenta(qint64 n) {
    return n < 0 ? QStringLiteral("?") : QString::number(n);
}

}  // namespace

QString Reparacion::Informe() const {
    if (!danada) return {};
    QStringList lineas;
    lineas << QStringLiteral("La base de datos dañada se ha guardado sin cambios como") << guardada
           << QString();
    lineas << QStringLiteral("Filas de cada tabla (antes / después de la reparación):");
    QStringList perdidas, dudosas, sinFilas;
    for (const TablaReparada& t : tablas) {
        if (t.antes == 0 && t.despues == 0 && !t.perdidas && !t.dudosa) continue;
        // Without the list of tables most tables may show nothing: one line
        // for them keeps the message on the screen.
        if (listaDanada && !t.leida) {
            sinFilas << t.tabla;
            continue;
        }
        QString nota;
        if (!t.leida)
            nota = QStringLiteral(" (no se pudo leer)");
        else if (t.sueltas > 0)
            nota = QStringLiteral(" (%1 de páginas sueltas)").arg(t.sueltas);
        lineas << QStringLiteral("   %1: %2 / %3%4").arg(t.tabla, Cuenta(t.antes), Cuenta(t.despues), nota);
        if (t.perdidas)
            perdidas << t.tabla;
        else if (t.dudosa)
            dudosas << t.tabla;
    }
    if (!sinFilas.isEmpty())
        lineas << QStringLiteral("   Sin ninguna fila hallada (quedan como en una base nueva): %1.")
                      .arg(sinFilas.join(QStringLiteral(", ")));
    lineas << QString();
    // Only a count before that is higher than after says rows were lost;
    // without a count, a damaged table may miss some; without the whole list
    // of tables nobody can say that nothing was lost.
    if (!perdidas.isEmpty())
        lineas << QStringLiteral("Han perdido filas: %1.").arg(perdidas.join(QStringLiteral(", ")));
    if (!dudosas.isEmpty())
        lineas << QStringLiteral("No se pudieron contar sus filas antes de la reparación y en estas tablas "
                                 "pueden faltar filas: %1.")
                      .arg(dudosas.join(QStringLiteral(", ")));
    if (perdidas.isEmpty() && dudosas.isEmpty() && !listaDanada)
        lineas << QStringLiteral("No se ha perdido ninguna fila.");
    if (recuperadas == 0)
        lineas << QStringLiteral("No se ha podido recuperar ninguna fila de la base dañada.");
    if (listaDanada)
        lineas << (paginasLeidas
                       ? QStringLiteral("La lista de tablas de la base dañada no se pudo leer entera: sus "
                                        "páginas se han leído una a una.")
                       : QStringLiteral("La lista de tablas de la base dañada no se pudo leer entera: las "
                                        "tablas que no se encontraron quedan como en una base nueva."));
    if (paginasLeidas)
        lineas << QStringLiteral(
                      "Filas halladas en páginas sueltas: %1. Devueltas a su tabla: %2; ya "
                      "recuperadas o no admitidas por su tabla: %3; no encajan en ninguna "
                      "tabla: %4; encajan en más de una tabla: %5.")
                      .arg(filasSueltas)
                      .arg(sueltasDevueltas)
                      .arg(sueltasYaEstaban)
                      .arg(sueltasSinTabla)
                      .arg(sueltasVariasTablas);
    if (!completadas.isEmpty()) {
        lineas << QString() << QStringLiteral("Datos que la base dañada no devolvió, tomados de otro sitio:");
        for (const QString& c : completadas) lineas << QStringLiteral("   ") + c;
    }
    return lineas.join(kSalto);
}

bool ReparaBaseDatos(const QString& ruta, const QString& carpeta, QString* error, Reparacion* reparacion,
                     const PreparaBaseNueva& prepara, const std::function<void(int)>& fase,
                     const CompletaBaseNueva& completa) {
    const QString temporal = files::resolveIn(carpeta, QStringLiteral("Novale.mdb"));
    BorraConRestos(temporal);
    auto falla = [&](const QString& motivo) {
        BorraConRestos(temporal);
        if (error) *error = motivo;
        return false;
    };
    if (!QFileInfo(ruta).isFile()) return falla(QStringLiteral("No se encuentra el fichero %1").arg(ruta));
    if (!EsBaseDatos(ruta))
        return falla(
            QStringLiteral("El fichero %1 no es una base de datos de Brivante: está vacío, cortado o es "
                           "otro tipo de fichero. No se ha modificado.")
                .arg(ruta));

    bool sana = false;
    try {
        auto base = db::Database::open(ruta);
        sana = base->integrityCheck();
    } catch (const db::DbError& e) {
        if (!e.damaged()) return falla(e.message());
    }
    // Opening it played back any journal left beside it; a super-journal of
    // a killed commit that no journal names is what is left.
    db::removeOrphanSuperJournals(ruta);

    if (sana) {
        if (fase) fase(2);
        try {
            db::copyDatabase(ruta, temporal);
            auto copia = db::Database::open(temporal);
            copia->compact();
            if (!copia->integrityCheck()) return falla(QStringLiteral("La copia compactada no es válida"));
        } catch (const db::DbError& e) {
            return falla(e.message());
        }
        if (!files::renameFile(temporal, ruta, true))
            return falla(QStringLiteral("No se puede sustituir el fichero %1").arg(ruta));
        if (reparacion) *reparacion = {};
        return true;
    }

    // Damaged: a new file with every row that can still be read.
    if (fase) fase(1);
    Reparacion hecha;
    hecha.danada = true;
    try {
        (prepara ? prepara : schema::CreaDesdePlantilla)(ruta, temporal);
        auto nueva = db::Database::open(temporal);
        const db::SalvageReport informe = db::salvageRows(ruta, *nueva);
        hecha.listaDanada = informe.listDamaged;
        hecha.paginasLeidas = informe.pagesRead;
        hecha.filasSueltas = informe.looseRows;
        hecha.sueltasDevueltas = informe.looseTaken;
        hecha.sueltasYaEstaban = informe.looseKnown;
        hecha.sueltasSinTabla = informe.looseUnfit;
        hecha.sueltasVariasTablas = informe.looseAmbiguous;
        QString problemas;
        QStringList vistas;
        QSet<QString> vueltas;
        for (const db::SalvagedTable& t : informe.tables) {
            vistas << t.name;
            if (t.copied > 0) vueltas.insert(t.name.toLower());
            TablaReparada fila;
            fila.tabla = t.name;
            fila.antes = t.before;
            fila.leida = !t.unreadable;
            fila.sueltas = t.loose;
            fila.copiadas = t.copied;
            hecha.recuperadas += t.copied;
            fila.despues =
                nueva->hasTable(t.name)
                    ? nueva->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name)).toLongLong()
                    : 0;
            // Every row copied is in the new file, and only those.
            if (fila.leida && fila.despues != t.copied)
                return falla(
                    QStringLiteral("La tabla %1 de la base reparada tiene %2 filas de las %3 copiadas")
                        .arg(t.name)
                        .arg(fila.despues)
                        .arg(t.copied));
            fila.perdidas = t.before >= 0 && t.copied < t.before;
            fila.dudosa = t.before < 0 && (t.damaged || t.unreadable);
            hecha.tablas.append(fila);
        }
        // Tables of the new file that a damaged list of tables did not name
        // may have been lost with it.
        if (informe.listDamaged)
            for (const QString& t : nueva->tableNames())
                if (!vistas.contains(t, Qt::CaseInsensitive)) {
                    TablaReparada fila;
                    fila.tabla = t;
                    fila.despues =
                        nueva->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toLongLong();
                    fila.dudosa = true;
                    fila.leida = false;
                    hecha.tablas.append(fila);
                }
        if (completa) hecha.completadas = completa(ruta, *nueva, vueltas);
        if (fase) fase(2);
        // The new file was written in one pass: free pages are left only by
        // what the template held. Its compaction, when there is anything to
        // compact, commits for the disk; else the file is synced below.
        if (nueva->scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() > 0) nueva->compact();
        // Its trees and records checked; each row met the table's checks on
        // its way in, so they are not judged again.
        nueva->execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        problemas = nueva->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        nueva->execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        if (problemas != QLatin1String("ok"))
            return falla(QStringLiteral("La base de datos reparada no es válida: ") + problemas);
        nueva->close();
    } catch (const db::DbError& e) {
        return falla(e.message());
    }
    // The salvage's commit did not wait for the disk: the new file is whole
    // on the disk before it replaces anything.
    if (!SincronizaFichero(temporal))
        return falla(QStringLiteral("No se puede escribir en el disco el fichero %1").arg(temporal));

    // The damaged file goes aside as it is, with what it left beside it (a
    // journal would otherwise be played into the new file).
    hecha.guardada = NombreGuardada(ruta);
    if (!files::renameFile(ruta, hecha.guardada))
        return falla(QStringLiteral("No se puede apartar el fichero dañado %1").arg(ruta));
    for (const char* resto : kRestos) {
        const QString cola = QString::fromLatin1(resto);
        if (QFileInfo::exists(ruta + cola)) files::renameFile(ruta + cola, hecha.guardada + cola);
    }
    if (!files::renameFile(temporal, ruta)) {
        files::renameFile(hecha.guardada, ruta);
        for (const char* resto : kRestos) {
            const QString cola = QString::fromLatin1(resto);
            if (QFileInfo::exists(hecha.guardada + cola))
                files::renameFile(hecha.guardada + cola, ruta + cola);
        }
        return falla(QStringLiteral("No se puede sustituir el fichero %1").arg(ruta));
    }
    if (reparacion) *reparacion = hecha;
    return true;
}

}  // namespace bv::qso
