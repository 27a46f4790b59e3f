/*
 * Exports the due QSOs of a recordset to one service's ADIF file in two passes over the same rows.
 * The first pass asks the sending rules about each QSO and notes the answer in `PideQsl`: the
 * service's letter when due, a '-' at the end when not. The second hands the recordset to the
 * shared record writer, which holds back the rows marked '-'. The file is built in a QSaveFile
 * while the logbook transaction is open and goes in place just before the logbook commits, so a
 * late failure can still undo both.
 */
#include "qsl/ExportaQslAdif.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "qsl/Windows1252.h"

namespace bv::qsl {

namespace {

// The most characters a mark in `PideQsl` may reach. A sent letter that does not fit is left out;
// a skip mark that does not fit ends the run.
constexpr int kLargoPideQsl = 8;

// Indexed by the numeric value of ServicioQsl, so the rows must keep the order of that enum: EQsl,
// Lotw, QDure. The letters must differ, as one `PideQsl` can hold those of several services.
const FicheroServicio kFicheros[3] = {
    {"eQSL.ADI", "eQSL.Adi", "eQSL.old", "eQSL", QLatin1Char('E')},
    {"LOTW.ADI", "LOTW.Adi", "LOTW.old", "LOTW", QLatin1Char('L')},
    {"QDure.ADI", "QDure.adi", "QDure.old", "QDure", QLatin1Char('Q')},
};

// The writer's view of the run: events between records, never stopped (a
// stop left by a cancelled listing must not cut the export short).
class SeguimientoRun : public SeguimientoAdif {
public:
    // Keeps a reference, so the SeguimientoExportacion has to outlive this object.
    explicit SeguimientoRun(const SeguimientoExportacion& s) : s_(s) {}
    void ProcesaEventos() override {
        if (s_.Eventos) s_.Eventos();
    }

private:
    const SeguimientoExportacion& s_;
};

// The lines of an old file, each ended by CR LF (CR, LF or CR LF end a line).
QByteArray LineasCrLf(const QByteArray& texto) {
    QByteArray r;
    r.reserve(texto.size() + texto.size() / 32);
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        qsizetype j = i;
        while (j < n && texto[j] != '\r' && texto[j] != '\n') ++j;
        r.append(texto.constData() + i, j - i);
        // Added even when the text stops without a line end, so that a record appended later
        // starts on a line of its own. An empty text stays empty.
        r += "\r\n";
        if (j < n && texto[j] == '\r') {
            ++j;
            if (j < n && texto[j] == '\n') ++j;
        } else if (j < n) {
            ++j;  // LF
        }
        i = j;
    }
    return r;
}

ResultadoExportacion Falla(const QString& error) {
    ResultadoExportacion r;
    r.Error = error;
    return r;
}

}  // namespace

const FicheroServicio& Fichero(ServicioQsl servicio) {
    return kFicheros[int(servicio)];
}

QString FicheroExistente(ServicioQsl servicio, const QString& carpeta) {
    const QString ruta = files::resolveIn(carpeta, QString::fromLatin1(Fichero(servicio).nombre));
    return QFileInfo(ruta).isFile() ? ruta : QString();
}

QString NombreFechado(ServicioQsl servicio, const QString& carpeta, const QDateTime& ahora) {
    const QString raiz = QString::fromLatin1(Fichero(servicio).base) + ahora.toString(QStringLiteral("_ddMMyy_")) +
                         ahora.toString(QStringLiteral("hhmm"));
    QString nombre = raiz + QStringLiteral(".ADI");
    // Numbering begins at 2 because the bare name stands for the first copy. The name is only
    // found to be free here; the caller makes the file.
    for (int n = 2; files::exists(files::resolveIn(carpeta, nombre)); ++n)
        nombre = raiz + QStringLiteral("_%1.ADI").arg(n);
    return nombre;
}

int CuentaRegistrosAdif(const QByteArray& texto) {
    int n = 0;
    qsizetype i = 0;
    while (i < texto.size()) {
        qsizetype j = i;
        while (j < texto.size() && texto[j] != '\r' && texto[j] != '\n') ++j;
        // The length is compared first, so only five-character lines are copied out. The match is
        // exact: "<eor>", or "<EOR>" with a space after it, is not counted.
        if (j - i == 5 && texto.mid(i, 5) == "<EOR>") ++n;
        if (j < texto.size() && texto[j] == '\r') ++j;
        if (j < texto.size() && texto[j] == '\n') ++j;
        i = j;
    }
    return n;
}

QByteArray CabeceraQslAdif() {
    return CabeceraAdif();
}

// Failures before the transaction return at once through Falla. Those inside it are thrown, so
// that `t` is unwound without a commit before the handlers drop the unfinished file and build the
// message.
ResultadoExportacion ExportaQslAdif(ServicioQsl servicio, bool nuevo, db::Database& libro, db::Recordset& consulta,
                                    ReglasEnvioQsl& reglas, const EntornoQsl& entorno,
                                    const SeguimientoExportacion& seguimiento, const QDateTime& ahora) {
    const FicheroServicio& f = Fichero(servicio);
    const QString nombre = QString::fromLatin1(f.nombre);
    const QString carpeta = entorno.Carpeta.isEmpty() ? files::programFolder() : entorno.Carpeta;
    const QString existente = FicheroExistente(servicio, carpeta);
    if (existente.isEmpty()) nuevo = true;

    // The old content is set aside before anything is written.
    QByteArray contenido;
    int actuales = 0;
    QString destino, apartado;
    if (!nuevo) {
        QFile viejo(existente);
        if (!viejo.open(QIODevice::ReadOnly))
            return Falla(QStringLiteral("No se puede leer el fichero %1: %2").arg(nombre, viejo.errorString()));
        const QByteArray texto = viejo.readAll();
        viejo.close();
        apartado = files::resolveIn(carpeta, QString::fromLatin1(f.copia));
        if (!files::copyFile(existente, apartado, true))
            return Falla(QStringLiteral("No se puede copiar el fichero %1 a %2. No se ha exportado ningún "
                                        "contacto y el fichero queda como estaba.")
                             .arg(nombre, QString::fromLatin1(f.copia)));
        contenido = LineasCrLf(texto);
        if (servicio == ServicioQsl::QDure) actuales = CuentaRegistrosAdif(contenido);
        destino = existente;
    } else {
        if (!existente.isEmpty()) {
            const QString fechado = NombreFechado(servicio, carpeta, ahora);
            apartado = files::resolveIn(carpeta, fechado);
            if (!files::copyFile(existente, apartado, false))
                return Falla(QStringLiteral("No se puede copiar el fichero %1 a %2. No se ha exportado ningún "
                                            "contacto y el fichero queda como estaba.")
                                 .arg(nombre, fechado));
        }
        contenido = CabeceraQslAdif();
        destino = QDir(carpeta).filePath(QString::fromLatin1(f.nuevo));
    }
    if (seguimiento.Actuales && servicio == ServicioQsl::QDure) seguimiento.Actuales(actuales);

    QSaveFile salida(destino);
    // QSaveFile writes to a temporary file and renames it over the target on commit. With the
    // fallback off, open fails when that file cannot be made, instead of writing straight over the
    // old one.
    salida.setDirectWriteFallback(false);
    if (!salida.open(QIODevice::WriteOnly))
        return Falla(QStringLiteral("No se puede crear el fichero %1: %2. No se ha exportado ningún contacto.")
                         .arg(nombre, salida.errorString()));

    ResultadoExportacion r;
    try {
        db::Transaction t(libro);
        if (salida.write(contenido) != contenido.size())
            throw std::runtime_error(salida.errorString().toStdString());

        // Taken from `ahora`, like the dated name, so a run that crosses midnight gives all its
        // QSOs the same date.
        const QDate hoy = ahora.date();
        int examinados = 0;
        // An empty selection has no first row to go to; the loop below then marks nothing.
        if (!(consulta.bof() && consulta.eof())) consulta.moveFirst();
        while (!consulta.eof()) {
            const QString indicativo = consulta.text(QStringLiteral("Indicativo"));
            const QString pide = consulta.text(QStringLiteral("PideQsl"));
            bool debida;
            if (servicio == ServicioQsl::QDure) {
                const QString dxcc = consulta.text(QStringLiteral("Dxcc"));
                debida = reglas.VerificaEnvioQsl(consulta, indicativo, consulta.text(QStringLiteral("Banda")),
                                                 consulta.text(QStringLiteral("Modo")),
                                                 pide.isEmpty() ? QStringLiteral(" ") : pide,
                                                 dxcc.isEmpty() ? QStringLiteral(" ") : dxcc,
                                                 consulta.text(QStringLiteral("QslManager")));
            } else {
                debida = reglas.VerificaEnvioQsl(consulta, indicativo, consulta.text(QStringLiteral("Banda")),
                                                 consulta.text(QStringLiteral("Modo")), {}, {}, {});
            }
            QString marca = pide;
            if (debida) {
                // The S gives way to the service's letter: for LoTW a due "SE" becomes "EL", and a
                // due "EL" stays as it is. Taking the S out first also frees a place, so a field
                // of eight letters with an S still gets its letter.
                const qsizetype s = marca.indexOf(QLatin1Char('S'));
                if (s >= 0) marca.remove(s, 1);
                // A full field keeps its letters: the date says the QSL went.
                if (!marca.contains(f.letra) && marca.size() < kLargoPideQsl) marca += f.letra;
            } else {
                // Without room for the skip mark the writer could not hold it back.
                if (marca.size() >= kLargoPideQsl)
                    throw std::runtime_error(
                        QStringLiteral("El QSO %1 de %2 tiene el campo PideQsl lleno (\"%3\")")
                            .arg(consulta.text(QStringLiteral("NumeroQso")), indicativo, pide)
                            .toStdString());
                marca += QLatin1Char('-');
            }
            consulta.edit();
            if (debida) consulta.setValue(QStringLiteral("FechaEnvioQsl"), hoy);
            consulta.setValue(QStringLiteral("PideQsl"), marca);
            consulta.update();
            consulta.moveNext();
            ++examinados;
            if (seguimiento.Examinados) seguimiento.Examinados(examinados);
            if (seguimiento.Eventos) seguimiento.Eventos();
        }

        SeguimientoRun run(seguimiento);
        // Must follow the marking of all rows, since the '-' is how the writer knows which ones to
        // leave out.
        EscribeRegistroAdif(consulta, salida, r.Escritos, entorno.Adif, &run);
        // The file goes in place before the logbook commits because it can be put back from its
        // copy, while committed marks cannot be rolled back. The other order could leave QSOs
        // marked sent with no file.
        if (!salida.commit()) throw std::runtime_error(salida.errorString().toStdString());
        try {
            t.commit();
        } catch (...) {
            // The file went in place: put the old one back.
            if (!nuevo)
                files::copyFile(apartado, destino, true);
            else if (existente.isEmpty() || existente != destino)
                files::removeFile(destino);
            else
                files::copyFile(apartado, destino, true);
            // Passed on so that the outer handlers report the failure and `Hecho` stays false.
            throw;
        }
    } catch (const db::DbError& e) {
        salida.cancelWriting();
        return Falla(QStringLiteral("Error al exportar al fichero %1: %2. No se ha marcado ningún QSL como "
                                    "enviado y el fichero queda como estaba.")
                         .arg(nombre, e.message()));
    } catch (const std::exception& e) {
        salida.cancelWriting();
        return Falla(QStringLiteral("Error al exportar al fichero %1: %2. No se ha marcado ningún QSL como "
                                    "enviado y el fichero queda como estaba.")
                         .arg(nombre, QString::fromStdString(e.what())));
    }
    // A new file under a name of other letter case takes the old one's place.
    if (nuevo && !existente.isEmpty() && existente != destino) files::removeFile(existente);
    r.Hecho = true;
    return r;
}

}  // namespace bv::qsl
