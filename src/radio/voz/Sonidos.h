#pragma once

// The recorded sounds of VazIvOro.Mdb and the spoken announcements. Sounds
// are copied out of table Sonidos into "Sonido.wav" and played one after
// another on the default sound output, from a queue on the UI thread: a
// callsign being spelled leaves the window free, and a later announcement
// waits behind the current one.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace bv::radio {

inline constexpr char kSonidoWav[] = "Sonido.wav";
inline constexpr qint64 kTrozoSonido = 30000;

// Copies sound `nombre` (any letter case; the first row of that name) into
// "Sonido.wav" of the program folder, deleting the old file first. False
// with the reason in `error` when the database, the table or the file
// fails; a name without a row (or an empty name) leaves no file and is true.
bool ExtraeSonidoWav(const QString& nombre, QString* error = nullptr);

// The sound names that spell `texto`: each character, "Barra" for "/" and,
// with `numero`, "Punto" for "." and ",".
QStringList NombresDeletreo(const QString& texto, bool numero);

// The callsign, "Espacio", then the number, one sound per character.
void DeletreaIndicativoVoz(const QString& indicativo, const QString& numero);
// "Nuevo" for a band in neither list, "Trabaja" for one worked only, nothing
// for a confirmed band.
void AvisaSonidoEstacion(const QString& banda, const std::array<QString, 21>& trabajadas,
                         const std::array<QString, 21>& confirmadas);

// The queue of the announcements.
class ColaSonidos : public QObject {
    Q_OBJECT
public:
    static ColaSonidos& instancia();
    ~ColaSonidos() override;

    // The sounds join the end of the queue; "Sonido.wav" is deleted once the
    // last of them has played.
    void Encola(const QStringList& nombres);
    bool Ocupada() const;
    // Drops what has not played and stops the sound (tests, closing).
    void Vacia();

Q_SIGNALS:
    // A sound is about to play (its name), and the queue has run empty.
    void Suena(const QString& nombre);
    void Terminada();

protected:
    bool event(QEvent* evento) override;

private:
    ColaSonidos();
    void Siguiente();
    void FinSonido();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::radio
