/*
 * Builds an installation on disk and clones it for individual runs. PreparaInstalacion has to run
 * first, because CopiaInstalacion copies its folder and, with conClave, reads the station row it
 * wrote. Both direct the schema functions to a folder by swapping the BRIVANTE_HOME environment
 * variable around the calls, which affects the whole process. A failed file copy or a missing
 * template ends in a runtime_error.
 */
#include "InstalacionPrueba.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

#include "platform/db/Database.h"
#include "schema/LibrosRidedir.h"
#include "schema/Plantillas.h"

namespace bv::shelltest {

namespace {

// QFile::copy does not overwrite, so an existing target also throws.
void Copia(const QString& de, const QString& a) {
    if (!QFile::copy(de, a)) throw std::runtime_error(("no se puede copiar " + de).toStdString());
}

void LlenaLibro(const QString& ruta, int qsos) {
    auto libro = db::Database::open(ruta);
    db::Transaction t(*libro);
    // Leaves the station inserted next as the sole row, which CopiaInstalacion later reads without
    // searching for it.
    libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
    libro->execute(QStringLiteral(
        "INSERT INTO EstacionBase (Indicativo, Operador, QraLocator, Poblacion, Dxcc, HoraUtc) "
        "VALUES ('EA4XX', 'Ana', 'IN80DO', 'Madrid', 'EA', 0)"));
    // Values follow from i, so every run gives the same logbook: 40 QSOs share a date and the time
    // advances a minute each, wrapping after 24 hours. For i = 125 the date is 4 January 2024 (125
    // / 40 = 3 days on), the time 02:05 and the callsign EA5ABC125.
    for (int i = 1; i <= qsos; ++i)
        libro->executeRows(
            QStringLiteral(
                "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, "
                "Modo, RsEnviado, RsRecibido, IndicativoPropio, Notas) VALUES (?, 'FIJA', ?, ?, ?, "
                "'14', 'SSB', '59', '59', 'EA4XX', ?)"),
            {i, QDateTime(QDate(2024, 1, 1).addDays(i / 40), QTime(0, 0)),
             QStringLiteral("%1:%2")
                 .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0')),
             QStringLiteral("EA%1ABC%2").arg(i % 10).arg(i), QStringLiteral("QSO %1 de la prueba").arg(i)});
    // Equals the highest NumeroQso inserted, or 0 when no QSOs are asked for.
    libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {qsos});
    t.commit();
    libro->close();
}

}  // namespace

void PreparaInstalacion(const QString& carpeta, int qsos) {
    const QByteArray previa = qgetenv("BRIVANTE_HOME");
    qputenv("BRIVANTE_HOME", QFile::encodeName(carpeta));
    const QString plantillas = schema::CarpetaPlantillas();
    const QStringList faltan = schema::InstalaBasesDistribuidas(plantillas);
    for (const auto& f : schema::FicherosDistribuidos())
        schema::InstalaFicheroDistribuido(QString::fromLatin1(f.fichero), plantillas);
    qputenv("BRIVANTE_HOME", previa);
    // Thrown after the variable has been put back, so a caller that catches it does not go on with
    // this folder as home.
    if (!faltan.isEmpty()) throw std::runtime_error(("faltan plantillas: " + faltan.join(' ')).toStdString());
    const QDir dir(carpeta);
    // Filled before the copies below, so a copy taken from this file carries the station and the
    // QSOs.
    LlenaLibro(dir.filePath(QStringLiteral("Vortana.Mdb")), qsos);
    // Paired by position with BasesDistribuidas(), so order matters and that list may hold at most
    // four entries.
    const char* const roles[] = {"LibroDe", "PaisesDe", "DiplomasDe", "ConcursosDe"};
    for (size_t i = 0; i < schema::BasesDistribuidas().size(); ++i)
        Copia(dir.filePath(QString::fromLatin1(schema::BasesDistribuidas()[i].distribuida)),
              dir.filePath(QString::fromLatin1(roles[i]) + QStringLiteral("EA4XX.Mdb")));
}

void CopiaInstalacion(const QString& origen, const QString& destino, bool conClave) {
    // Takes the files directly in the folder, not those in subfolders. The destination must exist
    // and hold none of the same names.
    QDirIterator it(origen, QDir::Files);
    while (it.hasNext()) {
        const QString ruta = it.next();
        Copia(ruta, QDir(destino).filePath(QFileInfo(ruta).fileName()));
    }
    // The index as the program makes it, from the logbook in use; the
    // logbook of EA4XX gets its row as its creation writes it: the station
    // card but its last field.
    const QString libro = conClave ? QStringLiteral("LibroDeEA4XX.Mdb") : QStringLiteral("Vortana.Mdb");
    const QByteArray previa = qgetenv("BRIVANTE_HOME");
    qputenv("BRIVANTE_HOME", QFile::encodeName(destino));
    schema::CreaBaseLibrosRidedir(libro);
    qputenv("BRIVANTE_HOME", previa);
    if (!conClave) return;
    auto base = db::Database::open(QDir(destino).filePath(libro), db::Database::Mode::ReadOnly);
    auto estacion = base->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Snapshot);
    auto indice = db::Database::open(QDir(destino).filePath(QString::fromLatin1(schema::kBaseLibrosRidedir)));
    {
        // The logbook row and the current-logbook entry are committed together. The block ends the
        // transaction before the index is closed.
        db::Transaction t(*indice);
        auto filas = indice->openRecordset(QStringLiteral("LibrosRidedir"), db::RecordsetType::Table);
        filas->addNew();
        // Stops one short of the end: with five fields, 0 to 3 are copied. Values are matched by
        // name, so the field order in EstacionBase may differ, but each name must exist there.
        for (int c = 0; c + 1 < filas->fieldCount(); ++c)
            filas->setValue(c, estacion->value(filas->fields()[c].name));
        filas->setValue(QStringLiteral("Indicativo"), QStringLiteral("EA4XX"));
        filas->update();
        filas->close();
        indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES ('EA4XX')"));
        t.commit();
    }
    estacion->close();
    base->close();
    indice->close();
}

}  // namespace bv::shelltest
