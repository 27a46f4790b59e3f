#pragma once

// The main program's side of the audio player BvAudio: one request per wave
// file (or "SET-OFF") poked into its AudioItem, each text led by the
// program's request counter so that it always differs from the one before,
// and the output device poked into ItemTarjetaSonido. Every request opens
// the link anew; a player that does not answer shows the one message and
// the request gives false.

#include <QString>

class QWidget;

namespace bv::radio {

inline constexpr char kAplicacionAudio[] = "BvAudio";
inline constexpr char kTopicAudio[] = "AudioTopic";
inline constexpr char kItemAudio[] = "AudioItem";
inline constexpr char kItemTarjetaSonido[] = "ItemTarjetaSonido";
inline constexpr char kPararAudio[] = "SET-OFF";
inline constexpr int kPlazoAudioMs = 50000;
// "No se ejecuta el programa BvAudio, acceda a la carpeta" and the folder of
// the suite's programs, "y ejecútelo".
QString MensajeSinBvAudio();

// `ventana` is the box's parent.
bool EnviaAudioReproductor(QWidget* ventana, const QString& carga);
bool EnviaTarjetaSonidoAudio(QWidget* ventana, const QString& dispositivo);

// The counter of the requests written so far: 0 at the start, 1 to 32767,
// then 1 again.
int ContadorEnviosAudio();
// The link's time-out (tests shorten it) and the counter back to 0.
void PonPlazoAudio(int ms);
void ReiniciaEnlaceAudio();
// The counter as the last request left it, for the tests that start near its end.
void PonContadorEnviosAudio(int n);

}  // namespace bv::radio
