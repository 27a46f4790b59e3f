/*
 * Turns announcements into sound names and plays them one at a time without blocking the caller.
 * Encola posts Siguiente to the event loop; Siguiente copies a sound out of the database, loads it
 * and starts the output. The buffer's end comes back through event to FinSonido, which closes the
 * output and calls Siguiente again. The flags sonando and pendiente keep a second chain from
 * starting beside the first.
 */
#include "radio/voz/Sonidos.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <deque>
#include <exception>

#include "platform/audio/RiffFile.h"
#include "platform/audio/WaveOut.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"

namespace bv::radio {

namespace {

QString RutaSonido() {
    return files::resolve(QLatin1String(kSonidoWav));
}

}  // namespace

bool ExtraeSonidoWav(const QString& nombre, QString* error) {
    // Deleting first means that an unknown name or a failure cannot leave the previous sound to be
    // played under the new name.
    QFile::remove(RutaSonido());
    if (nombre.isEmpty()) return true;
    try {
        const QString fichero = QLatin1String(schema::kBaseSonidos);
        schema::InstalaFicheroDistribuido(fichero);
        auto base = db::Database::open(files::resolve(fichero), db::Database::Mode::ReadOnly);
        const QVariant fila = base->scalar(
            QStringLiteral("SELECT rowid FROM Sonidos WHERE Sonido = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
            {nombre});
        // True without a file: the caller learns that there is no recording when it fails to open
        // "Sonido.wav".
        if (fila.isNull()) return true;
        const qint64 tamano =
            base->scalar(QStringLiteral("SELECT length(Fichero) FROM Sonidos WHERE rowid = ?"), {fila}).toLongLong();
        QSaveFile salida(RutaSonido());
        if (!salida.open(QIODevice::WriteOnly)) throw std::runtime_error("No se puede crear Sonido.wav");
        // Whole chunks first, then the rest, each written as it is read.
        for (qint64 desde = 0; desde < tamano; desde += kTrozoSonido) {
            // The last piece is the remainder. A sound of 70000 bytes is read as 30000, 30000 and
            // 10000, from SQL positions 1, 30001 and 60001, since substr counts from 1.
            const qint64 trozo = std::min(kTrozoSonido, tamano - desde);
            const QByteArray bytes =
                base->scalar(QStringLiteral("SELECT substr(Fichero, ?, ?) FROM Sonidos WHERE rowid = ?"),
                             {desde + 1, trozo, fila})
                    .toByteArray();
            // A short read or write throws before the commit, and QSaveFile then discards what was
            // written, so no partial "Sonido.wav" appears.
            if (bytes.size() != trozo || salida.write(bytes) != trozo)
                throw std::runtime_error("No se puede escribir Sonido.wav");
        }
        if (!salida.commit()) throw std::runtime_error("No se puede escribir Sonido.wav");
        base->close();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

// "EA1/P" gives E, A, 1, Barra, P, and "14.2" with numero gives 1, 4, Punto, 2. Without numero a
// point stays a sound name of its own.
QStringList NombresDeletreo(const QString& texto, bool numero) {
    QStringList nombres;
    for (const QChar c : texto) {
        if (c == u'/')
            nombres << QStringLiteral("Barra");
        else if (numero && (c == u'.' || c == u','))
            nombres << QStringLiteral("Punto");
        else
            nombres << QString(c);
    }
    return nombres;
}

void DeletreaIndicativoVoz(const QString& indicativo, const QString& numero) {
    // Both parts go in as one list, so the number directly follows its callsign in the queue.
    ColaSonidos::instancia().Encola(NombresDeletreo(indicativo, false) << QStringLiteral("Espacio")
                                                                        << NombresDeletreo(numero, true));
}

void AvisaSonidoEstacion(const QString& banda, const std::array<QString, 21>& trabajadas,
                         const std::array<QString, 21>& confirmadas) {
    const bool trabajada = std::find(trabajadas.begin(), trabajadas.end(), banda) != trabajadas.end();
    const bool confirmada = std::find(confirmadas.begin(), confirmadas.end(), banda) != confirmadas.end();
    // Confirmed is tested first, so a band found in both lists stays silent.
    if (confirmada) {
        // Nothing to say; the working file goes all the same.
        ColaSonidos::instancia().Encola({});
        return;
    }
    ColaSonidos::instancia().Encola({trabajada ? QStringLiteral("Trabaja") : QStringLiteral("Nuevo")});
}

// ---- the queue ----

struct ColaSonidos::Impl {
    struct Paso {
        QString nombre;  // empty: delete "Sonido.wav"
    };
    std::deque<Paso> pasos;
    audio::WaveOut salida;
    // The header points into these bytes while the output plays, so they live here and not in
    // Siguiente, which returns as soon as the sound has started. They must not change until the
    // header is unprepared.
    QByteArray datos;
    audio::WaveHeader cabecera;
    bool sonando = false;
    bool pendiente = false;  // a step is due from the event loop
};

ColaSonidos& ColaSonidos::instancia() {
    static ColaSonidos* cola = new ColaSonidos;  // lives as long as the program
    return *cola;
}

ColaSonidos::ColaSonidos() : d(std::make_unique<Impl>()) {}

ColaSonidos::~ColaSonidos() = default;

// One name makes two steps, the sound and the nameless one that deletes the file. When a sound is
// playing or a call is already due, the steps are only appended and the running chain reaches
// them.
void ColaSonidos::Encola(const QStringList& nombres) {
    for (const QString& n : nombres) d->pasos.push_back({n});
    d->pasos.push_back({});
    if (!d->sonando && !d->pendiente) {
        d->pendiente = true;
        QMetaObject::invokeMethod(this, ui::Protegido([this] { Siguiente(); }), Qt::QueuedConnection);
    }
}

bool ColaSonidos::Ocupada() const {
    return d->sonando || !d->pasos.empty();
}

// The output is reset before the header is unprepared and the output closed. A call already posted
// is not withdrawn: it finds the queue as it is then, and emits Terminada if that is empty. This
// method emits nothing itself.
void ColaSonidos::Vacia() {
    d->pasos.clear();
    if (d->sonando) {
        d->salida.reset();
        d->salida.unprepareHeader(&d->cabecera);
        d->salida.close();
        d->sonando = false;
    }
}

namespace {

// The format chunk and the data of a wave file; false for anything else.
bool LeeOnda(const QByteArray& fichero, QByteArray* formato, QByteArray* datos) {
    auto riff = audio::RiffFile::fromBytes(fichero);
    audio::RiffChunk forma, fmt, data;
    if (!riff || !riff->descendRiff(audio::fourCc("WAVE"), &forma)) return false;
    // A declared size is checked against what the file holds before anything is allocated.
    auto cabe = [&](const audio::RiffChunk& c) { return c.end() <= fichero.size(); };
    // The format needs at least the 16 bytes of the basic wave layout; a longer chunk is kept
    // whole and handed to the output as it is.
    if (!riff->descendChunk(audio::fourCc("fmt "), forma, &fmt) || fmt.size < 16 || !cabe(fmt)) return false;
    formato->resize(qsizetype(fmt.size));
    if (riff->read(formato->data(), fmt.size) != qint64(fmt.size) || !riff->ascend(fmt)) return false;
    if (!riff->descendChunk(audio::fourCc("data"), forma, &data)) return false;
    // A recording cut short plays what it holds.
    datos->resize(qsizetype(std::clamp<qint64>(fichero.size() - data.dataOffset, 0, data.size)));
    // If the chunk declares 50000 bytes but only 20000 follow in the file, 20000 are asked for.
    // The size is then trimmed to what was really read, and an empty result counts as failure.
    const qint64 leidos = riff->read(datos->data(), datos->size());
    if (leidos < 0) return false;
    datos->resize(qsizetype(leidos));
    return !datos->isEmpty();
}

}  // namespace

void ColaSonidos::Siguiente() {
    d->pendiente = false;
    // Goes round until a sound has started or no steps remain, so a sound that cannot be played is
    // skipped at once, with no buffer event to wait for.
    while (!d->sonando && !d->pasos.empty()) {
        const Impl::Paso paso = d->pasos.front();
        d->pasos.pop_front();
        if (paso.nombre.isEmpty()) {
            QFile::remove(RutaSonido());
            continue;
        }
        // Every sound is read anew; a failing database leaves that sound out.
        ExtraeSonidoWav(paso.nombre);
        // Emitted before the file is opened, so listeners hear of a name even when the beep
        // replaces it.
        Q_EMIT Suena(paso.nombre);
        QFile fichero(RutaSonido());
        if (!fichero.open(QIODevice::ReadOnly)) {
            // No recording of that name: the alert sound in its place.
            ui::beep();
            continue;
        }
        QByteArray formato;
        if (!LeeOnda(fichero.readAll(), &formato, &d->datos)) continue;
        if (d->salida.open(0, formato, this) != audio::WaveResult::Ok) continue;
        d->cabecera = audio::WaveHeader{};
        d->cabecera.data = d->datos.data();
        d->cabecera.bufferLength = d->datos.size();
        if (d->salida.prepareHeader(&d->cabecera) != audio::WaveResult::Ok ||
            d->salida.write(&d->cabecera) != audio::WaveResult::Ok) {
            d->salida.reset();
            d->salida.close();
            continue;
        }
        d->sonando = true;
    }
    // Also reached when the last sounds all failed, so whoever waits for the end is told in that
    // case too.
    if (!d->sonando && d->pasos.empty()) Q_EMIT Terminada();
}

// The handler catches everything itself, because an exception must not travel through Qt's event
// dispatch.
bool ColaSonidos::event(QEvent* evento) try {
    if (evento->type() != audio::BufferDoneEvent::eventType()) return QObject::event(evento);
    auto* hecho = static_cast<audio::BufferDoneEvent*>(evento);
    // A buffer event may arrive after its output was stopped or reopened; only the one for the
    // current session and header ends the sound.
    if (d->sonando && hecho->session() == d->salida.session() && hecho->header() == &d->cabecera) FinSonido();
    return true;
} catch (...) {
    ui::InformaDelError();
    return true;
}

void ColaSonidos::FinSonido() {
    d->salida.unprepareHeader(&d->cabecera);
    d->salida.close();
    // Must be cleared before the call below, whose loop does not run while a sound is marked as
    // playing.
    d->sonando = false;
    Siguiente();
}

}  // namespace bv::radio
