#include "comun/HoraQso.h"

#include <QtMath>

#include "platform/clock/Clock.h"

namespace bv::comun {

QDateTime AhoraUtc() {
    return platform::Clock::nowUtc().toUTC();
}

QDateTime AhoraLocalEstacion(float diferenciaHoraUtc) {
    return AhoraUtc().addSecs(-qRound64(double(diferenciaHoraUtc) * 3600.0));
}

QDateTime AhoraQso(bool enHoraLocal, float diferenciaHoraUtc) {
    return enHoraLocal ? AhoraLocalEstacion(diferenciaHoraUtc) : AhoraUtc();
}

QString HoraCuatroCifras(QStringView hora) {
    QChar cifras[4];
    return QString(cifras, HoraCuatroCifras(hora.data(), hora.size(), cifras));
}

}  // namespace bv::comun
