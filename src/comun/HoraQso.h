#pragma once

// The date and time a QSO window writes. UTC comes from the system's UTC
// clock, whatever time zone the PC is set to; the station's local time is
// that UTC less `DiferenciaHoraUtc`, the hours (with their minutes as a
// fraction) that take the station's local time to UTC. The PC's own time
// zone plays no part: a machine kept in UTC logs the same times as one set
// to the station's zone.

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <type_traits>

namespace bv::comun {

// The present UTC date and time.
QDateTime AhoraUtc();
// The present local date and time of the station.
QDateTime AhoraLocalEstacion(float diferenciaHoraUtc);
// The present moment in the reference the operator chose: the station's
// local time when `enHoraLocal`, else UTC.
QDateTime AhoraQso(bool enHoraLocal, float diferenciaHoraUtc);

// Both results carry the wall-clock reading in a time-zone-free form
// (Qt::UTC), to be formatted as they are.

// A stored QSO time as the files' four digits "hhmm": "14:05" gives "1405",
// and an hour or minute stored without its zero ("9:5") gets it back. A time
// of any other shape gives its first two and last two characters. Into
// `cifras`, on a text or on its stored bytes; the count written.
template <class C>
qsizetype HoraCuatroCifras(const C* hora, qsizetype n, C (&cifras)[4]) {
    auto codigo = [](C c) -> unsigned {
        if constexpr (std::is_same_v<C, QChar>)
            return c.unicode();
        else
            return static_cast<unsigned char>(c);
    };
    auto digito = [&](C c) { return codigo(c) >= '0' && codigo(c) <= '9'; };
    qsizetype colon = 0;
    while (colon < n && codigo(hora[colon]) != ':') ++colon;
    const qsizetype minutos = n - colon - 1;
    if (colon >= 1 && colon <= 2 && minutos >= 1 && minutos <= 2 && digito(hora[0]) &&
        digito(hora[colon - 1]) && digito(hora[colon + 1]) && digito(hora[n - 1])) {
        cifras[0] = colon == 2 ? hora[0] : C(u'0');
        cifras[1] = hora[colon - 1];
        cifras[2] = minutos == 2 ? hora[colon + 1] : C(u'0');
        cifras[3] = hora[n - 1];
        return 4;
    }
    const qsizetype dos = std::min<qsizetype>(2, n);
    for (qsizetype k = 0; k < dos; ++k) {
        cifras[k] = hora[k];
        cifras[dos + k] = hora[n - dos + k];
    }
    return 2 * dos;
}
// The same as a new text.
QString HoraCuatroCifras(QStringView hora);

}  // namespace bv::comun
