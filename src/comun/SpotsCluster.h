#pragma once

// What the QSO windows do with the lines of the spot client: the check a
// line passes before it acts, the fields of a DX spot, the start of the spot
// client, and the receive queue of the nets and logbook windows.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace bv::comun {

// Any local process can poke a line: it acts only when printable, without
// control characters and at most this long; a "DX" line must also carry a
// kHz number in its frequency columns and a callsign in its call columns.
inline constexpr int LongitudMaximaLineaCluster = 256;
bool LineaClusterValida(const QString& linea);

// A line that starts with "DX" (upper case) is a spot; any other an
// announcement or talk line.
bool EsLineaSpot(const QString& linea);

// The fields of a spot line, trimmed (1-based columns 16+9, 26+12, 40+30); a
// short line gives the rest or an empty text.
QString FrecuenciaLineaSpot(const QString& linea);
QString IndicativoLineaSpot(const QString& linea);
QString ComentarioLineaSpot(const QString& linea);

// The frequency a QSO takes from a spot's field: cut before the first ","
// (14025,5 gives 14025); a "." stays (14025.5).
QString FrecuenciaQsoDeSpot(const QString& campo);

// This run has started the spot client and not yet told it "OFF". Shared by
// every window, so the client is started once.
bool& ClienteDxArrancado();

// Starts the spot client "BvDxNet.exe" beside the running program with the
// scrambled launch token of the own callsign, maximised, without waiting,
// unless this run has already started it. A missing program starts nothing
// and says nothing, so a later call tries again. The flag is the result.
bool ArrancaClienteDx(const QString& indicativoEstacionBase);

// The receive queue of the nets and logbook windows: lines that pass the
// check wait their turn and are filed one a tick (500 ms) in arrival order.
// An arrival does not postpone a running wait; when more than a few lines
// wait at a tick, the older ones are filed listed only (not shown), so a
// busy cluster never makes the queue grow.
class ColaCluster : public QObject {
public:
    static constexpr int IntervaloMs = 500;
    static constexpr int EsperaMaxima = 3;
    static constexpr int TopeCola = 32767;

    // `archiva(linea, mostrar)`: files one line; `mostrar` false when the
    // line is only to be listed.
    explicit ColaCluster(std::function<void(const QString&, bool)> archiva, QObject* parent = nullptr);

    // A change of the receive item.
    void Recibe(const QString& linea);
    int Pendientes() const { return int(cola_.size()); }
    QTimer& Temporizador() { return timer_; }

private:
    void Tic();

    std::function<void(const QString&, bool)> archiva_;
    QStringList cola_;
    QTimer timer_;
};

}  // namespace bv::comun
