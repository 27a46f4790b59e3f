/*
 * Turns a list of QSO numbers into an ADIF text in memory and then puts that text on disk under
 * the fixed file name. The overload for a stored list reads its numbers from the awards database
 * and hands them to the one that does the work. There the country index is built first, then the
 * logbook is queried and the records are written into the buffer. The earlier file is touched
 * after all reading has succeeded: it is copied to a dated name, removed, and then the new one is
 * written. Each failure handled here shows a message and returns -1.
 */
#include "awards/lista/ExportaListaAdif.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include "countries/IndicePaises.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "qsl/EscribeRegistroAdif.h"
#include "qso/libro/ListadoLibro.h"

namespace bv::diplomas {

namespace {

// The lines in their order, each with the first logbook row of its number
// (all columns Null for a number the logbook lacks: the writer passes over
// a row without a callsign), so that the writer's total is the list's.
constexpr char kQsosDeLaLista[] =
    "WITH lista(pos, num) AS (SELECT key, value FROM json_each(?)), "
    "primera(num, fila) AS (SELECT NumeroQso, min(rowid) FROM LibroRidedir "
    "WHERE NumeroQso IN (SELECT num FROM lista) GROUP BY NumeroQso) "
    "SELECT L.* FROM lista LEFT JOIN primera P ON P.num = lista.num "
    "LEFT JOIN LibroRidedir L ON L.rowid = P.fila ORDER BY lista.pos";

// Passes the record writer's progress and event calls on to the caller's two callbacks. Either may
// be left unset, hence the tests: calling an empty std::function throws.
class SeguimientoLista : public qsl::SeguimientoAdif {
public:
    explicit SeguimientoLista(const ExportacionAdif& x) : x_(x) {}
    void ProcesaEventos() override {
        if (x_.Eventos) x_.Eventos();
    }
    bool MuestraProgreso() const override { return true; }
    void Progreso(int porcentaje) override {
        if (x_.ProcesoLog) x_.ProcesoLog(porcentaje);
    }

private:
    // Held by reference, so the ExportacionAdif must outlive this object; here both last for the
    // whole call.
    const ExportacionAdif& x_;
};

void Error(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
}

}  // namespace

QList<qint64> QsosListaGuardada(db::Database& diplomas, qint32 numeroDiploma, int endoso) {
    QList<qint64> qsos;
    // The order by rowid gives back the order of insertion, which is the order the ADIF records
    // will follow.
    auto filas = diplomas.openRecordset(
        QStringLiteral("SELECT NumeroQso FROM ListaLog WHERE NumeroDiploma = ? AND Endoso = ? ORDER BY rowid"),
        db::RecordsetType::Snapshot, {numeroDiploma, endoso});
    for (; !filas->eof(); filas->moveNext()) qsos << filas->value(0).toLongLong();
    return qsos;
}

QString NombreCopiaDiplomaAdif(const QString& carpeta, const QDateTime& ahora) {
    // The stamp goes down to the minute: an export at 14:07 gives a name ending in "_1407.ADI".
    const QString minuto = QStringLiteral("Diploma") + ahora.toString(QStringLiteral("_ddMMyy_hhmm"));
    QString nombre = minuto + QStringLiteral(".ADI");
    // Numbering starts at 2 because the plain name counts as the first: the second copy of 14:07
    // ends in "_1407_2.ADI".
    for (int n = 2; files::exists(files::resolveIn(carpeta, nombre)); ++n)
        nombre = minuto + QStringLiteral("_%1.ADI").arg(n);
    return nombre;
}

qint32 ExportaListaAdif(const QList<qint64>& qsos, const ExportacionAdif& x) {
    if (x.ProcesoLog) x.ProcesoLog(0);

    // The whole file first: what fails here touches no file.
    QByteArray texto;
    qint32 escritos = 0;
    // Follows the database in use, so that the single catch below can name the one that failed.
    const QString* base = &x.BaseLibro;
    try {
        qsl::DatosAdif datos;
        datos.IndicativoEstacionBase = x.Estacion.IndicativoEstacionBase;
        datos.BasePaises = files::resolveIn(x.Carpeta, x.BasePaises);
        datos.ConservaMarcas = true;
        // From here to the end of the block a DbError belongs to the country database; afterwards
        // the pointer goes back to the logbook.
        base = &x.BasePaises;
        {
            auto paises = db::Database::open(datos.BasePaises, db::Database::Mode::ReadOnly);
            datos.Indice = paises::IndicePaises::Construye(*paises);
        }
        base = &x.BaseLibro;
        auto libro = db::Database::open(files::resolveIn(x.Carpeta, x.BaseLibro), db::Database::Mode::ReadOnly);
        // The numbers travel as one JSON parameter, whatever the length of the list. For 7, 3, 7
        // it is "[7,3,7]", which json_each turns into positions 0, 1 and 2, so the repeated 7
        // yields two rows.
        QJsonArray numeros;
        for (qint64 n : qsos) numeros.append(n);
        auto filas = libro->openRecordset(QString::fromLatin1(kQsosDeLaLista), db::RecordsetType::Snapshot,
                                          {QString::fromUtf8(QJsonDocument(numeros).toJson(QJsonDocument::Compact))});
        const qso::EstacionBaseAdif estacion{x.Estacion.IndicativoEstacionBase, x.Estacion.OperadorEstacionBase,
                                             x.Estacion.DireccionEstacionBase, x.Estacion.CodigoPostalEstacionBase,
                                             x.Estacion.PoblacionEstacionBase, x.Estacion.ProvinciaEstacionBase};
        texto = qsl::CabeceraAdif();
        datos.Estacion = qso::EstacionAdifDe(estacion);
        QBuffer memoria(&texto);
        // Append keeps the header already in the text; without it writing would begin at position
        // 0, over the header.
        memoria.open(QIODevice::WriteOnly | QIODevice::Append);
        SeguimientoLista seguimiento(x);
        qsl::EscribeRegistroAdif(*filas, memoria, escritos, datos, &seguimiento);
    } catch (const db::DbError& error) {
        Error(QStringLiteral("No se ha podido leer la base de datos %1:\r\n%2. No se ha generado el fichero %3.")
                  .arg(*base, error.message(), QString::fromLatin1(kFicheroDiplomaAdif)));
        return -1;
    }

    const QString nombre = QString::fromLatin1(kFicheroDiplomaAdif);
    const QString anterior = files::resolveIn(x.Carpeta, nombre);
    if (files::exists(anterior)) {
        const QString copia = NombreCopiaDiplomaAdif(x.Carpeta, platform::Clock::now());
        // Copying comes before removing, so the earlier contents exist under at least one name at
        // every moment.
        if (!files::copyFile(anterior, files::resolveIn(x.Carpeta, copia))) {
            Error(QStringLiteral("No se ha podido guardar el fichero %1 anterior como %2. No se ha generado un "
                                 "fichero nuevo.")
                      .arg(nombre, copia));
            return -1;
        }
        if (!files::removeFile(anterior)) {
            // The earlier file is still in place, so its copy would be a needless duplicate.
            files::removeFile(files::resolveIn(x.Carpeta, copia));
            Error(QStringLiteral("No se ha podido borrar el fichero %1 anterior. No se ha generado un fichero nuevo.")
                      .arg(nombre));
            return -1;
        }
    }
    // QSaveFile writes to a temporary file and gives it the final name in commit, so a failed
    // write leaves no half-written file under that name.
    QSaveFile fichero(files::resolveIn(x.Carpeta, nombre));
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(texto) != texto.size() || !fichero.commit()) {
        Error(QStringLiteral("No se ha podido escribir el fichero %1 en la carpeta %2.")
                  .arg(nombre, files::folderText(x.Carpeta)));
        return -1;
    }
    ui::msgBox(QStringLiteral("Se ha generado el fichero Diploma.ADI en la carpeta ") + files::folderText(x.Carpeta) +
                   QStringLiteral(" con ") + QString::number(escritos) +
                   QStringLiteral(" contactos. El proceso de Exportacion ha finalizado"),
               ui::Buttons::Ok, ui::Icon::Information);
    // May be lower than the number of lines asked for, as numbers missing from the logbook produce
    // no record.
    return escritos;
}

qint32 ExportaListaAdif(db::Database& diplomas, qint32 numeroDiploma, int endoso, const ExportacionAdif& x) {
    QList<qint64> qsos;
    try {
        // Read in full before the export starts: if this fails, neither the logbook nor the
        // earlier file has been touched.
        qsos = QsosListaGuardada(diplomas, numeroDiploma, endoso);
    } catch (const db::DbError& error) {
        Error(QStringLiteral("No se ha podido leer la base de datos %1:\r\n%2. No se ha generado el fichero %3.")
                  .arg(diplomas.path(), error.message(), QString::fromLatin1(kFicheroDiplomaAdif)));
        return -1;
    }
    return ExportaListaAdif(qsos, x);
}

}  // namespace bv::diplomas
