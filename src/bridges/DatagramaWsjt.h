#pragma once

// What a WSJT-X datagram holds for the bridge. WSJT-X speaks its own
// NetworkMessage format: big-endian, a magic number, a schema number, a
// message type and the sender's id, then the fields of that type; a string
// is a 32-bit byte count (0xffffffff for none) and its UTF-8 bytes. Of all
// the types only "Logged ADIF" (12) carries a QSO: one more string, the ADIF
// text of it. A datagram without the magic number is ADIF text itself, as
// its mode for other loggers sends it.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace bv::puentes {

inline constexpr std::uint32_t kMagicoWsjt = 0xadbccbda;
inline constexpr std::uint32_t kTipoAdifRegistrado = 12;

struct DatagramaWsjt {
    enum class Clase {
        Adif,      // `texto` is the ADIF text of one logged QSO
        Otro,      // a well-formed message of another type: nothing to log
        Invalido,  // a length past the end, an unknown schema: dropped
    };
    Clase clase = Clase::Invalido;
    QString texto;
};

DatagramaWsjt LeeDatagramaWsjt(const QByteArray& datos);

// Bytes from outside as text: UTF-8 when they are valid UTF-8, else
// Windows-1252.
QString TextoRecibido(const QByteArray& bytes);

}  // namespace bv::puentes
