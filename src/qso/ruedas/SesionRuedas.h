#pragma once

// The running list of the nets window: up to 1000 QSOs of this run of the
// program, 13 texts each, kept in memory only, so that closing and opening
// the window again shows the same QSOs. Slot n (1 to 1000) is entry n;
// slot 0 is never used.

#include <QDate>
#include <QString>
#include <array>

namespace bv::qso {

inline constexpr int kLimiteSesion = 1000;

enum class ColumnaSesion {
    NumeroQso,
    FechaQso,
    HoraQso,
    Indicativo,
    IndicativoPropio,
    Operador,
    Provincia,
    QraLocatorRecibido,
    RsEnviado,
    RsRecibido,
    EnvioQsl,
    Banda,
    Modo,
};
inline constexpr int kColumnasSesion = 13;

using EntradaSesion = std::array<QString, kColumnasSesion>;

struct SesionRuedas {
    qint16 TotalQsosSesion = 0;
    // The entry on the current line (0: none) and that line.
    qint32 QsoSesionActual = 0;
    qint32 LineaQsoActual = 0;
    std::array<EntradaSesion, kLimiteSesion + 1> ListaSesion{};

    // The text of slot n; empty outside 1 to 1000.
    QString Texto(int n, ColumnaSesion columna) const;
    // Entry p leaves the list: the ones after it move up a slot.
    void Quita(int p);
};

SesionRuedas& Sesion();

// The earlier QSOs with a station, as the nets window lists them: 140
// characters, each value written over the blanks from its column on.
struct QsoAnterior {
    QString NumeroQso, Indicativo, Barra, Hora, Banda, Modo, Concurso;
    QDate Fecha, FechaReciboQsl, FechaEnvioQsl;
};
QString CabeceraQsosAnteriores();
QString LineaQsoAnterior(const QsoAnterior& qso);

}  // namespace bv::qso
