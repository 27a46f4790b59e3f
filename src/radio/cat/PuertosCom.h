#pragma once

// The lists of the configuration windows: the COM ports as probed, and the
// sound outputs. A port is stored as its position in the port list (0 the
// first entry, n = COMn); a sound output as its position in the output list.

#include <QString>

class QComboBox;

namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

// The first entry of each window's port list.
inline constexpr char kPrimeraEntradaConfigCw[] = "NINGUNO";   // ConfigCw, ConfigCq
inline constexpr char kPrimeraEntradaConfCqN[] = "Ninguno";
inline constexpr char kPrimeraEntradaConfDig[] = "NinGuno";

// Clears `lista`, adds `primera` and one entry per COM1..COM16, probed with
// `com`: " Libre" (opened and closed again), " En Uso por CAT" (held, and it
// is the CAT link's port), " En Uso" (held by another), " No Hay".
void CargaPuertosCom(QComboBox* lista, serial::SerialPort& com, const QString& primera);

// Appends the sound outputs, in the order every program lists them
// ("Altavoces" alone when the system has none). Neither clears nor selects.
void CargaTarjetasSonido(QComboBox* lista);

// The sound outputs and the COM ports of a set-up window, both listed with
// nothing chosen: the stored choices are put after.
void CargaSalidasYPuertos(QComboBox* tarjetas, QComboBox* puertos, serial::SerialPort& com,
                          const QString& primera);

}  // namespace bv::radio
