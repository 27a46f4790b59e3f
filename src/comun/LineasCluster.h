#pragma once

// The cluster lines that the spot client hands to the main program during the
// run, kept so that a QSO window opened later starts with all of them, and
// the names under which the main program serves its channel.

#include <QString>
#include <QStringList>

namespace bv::comun {

// Application, topic and items of the main program on the channel. The spot
// client pokes each line into ItemLineasBv40; the audio player and the spot
// client link to ItemSondeoBv40 to learn that Bv40 still runs.
inline constexpr char kAplicacionBv40[] = "Bv40";
inline constexpr char kTopicBv40[] = "FBv40";
inline constexpr char kItemLineasBv40[] = "BvItemFrBv40";
inline constexpr char kItemSondeoBv40[] = "FrBv40";

// The QSO windows copied the backlog with a 16-bit count: only this many of
// the newest lines are kept.
inline constexpr int MaximoLineasRecibidas = 32767;

// A QSO window as the backlog sees it: its form name and its two lists. A
// window without one of the lists ignores the lines meant for it.
class VentanaCluster {
public:
    virtual ~VentanaCluster();

    // Form name: "FQsos", "FLibroG", "FLogConcurso", "FLogConcurso1" ...
    virtual QString NombreFormulario() const = 0;
    // Adds the line at the end of ListaCluster (the DX spots; every line on a
    // contest window).
    virtual void AnadeListaCluster(const QString& linea);
    // Adds the line at the end of ListaAnuncios (announcements and talk).
    virtual void AnadeListaAnuncios(const QString& linea);
};

// A form name that matches "FLogConcurs*": a contest logging window.
bool EsFormularioConcurso(const QString& nombre);

// Every cluster line received during the run, oldest first (at most
// MaximoLineasRecibidas, the newest).
const QStringList& LineasRecibidas();
// Empties the backlog: a run starts without lines.
void VaciaLineasRecibidas();

// The line joins the backlog, the oldest going once the backlog is full.
void AnadeLineaRecibida(const QString& linea);

// The whole backlog into the window's lists, oldest first: a line that
// starts with "DX" (upper case) to ListaCluster, any other to ListaAnuncios;
// on a contest window every line to ListaCluster. The backlog stays as it is.
void CopiaLineasCluster(VentanaCluster& ventana);

}  // namespace bv::comun
