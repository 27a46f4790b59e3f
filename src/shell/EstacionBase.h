#pragma once

// The databases of the current logbook as the windows share them: loading the
// base station into the shared globals, the Spanish summer-time rule, the
// shared recordsets of the QSO windows and the current-logbook key.

#include <QDateTime>
#include <QString>

namespace bv::shell {

// Hours to add to Spanish local time (peninsula) to obtain UTC at that local
// moment: -2 in summer time, -1 otherwise.
int HoraVeranoEn(const QDateTime& local);
// The same on the PC clock.
void CalculaHoraVerano(int& diferencia);

// Hours to add to the PC clock to obtain UTC from HoraUtc and Minutos.
float DiferenciaDeHoraUtc(const QVariant& horaUtc, const QVariant& minutos);
// The CQ zone as the base station keeps it: the text before "-", two digits.
QString ZonaWaz(const QString& waz);

// Whether the caller works with the base station's locator: only then is an
// invalid one told and a refusal.
enum class UsoLocator { Necesario, NoSeUsa };

// Loads the base station of the current logbook; false without a station, with
// an invalid locator (unless the caller does not use it), or when the own
// callsign resolves to no country. A damaged logbook or countries database is
// told in the damaged-database message; with `danada` it is told nothing and
// *danada is set instead.
bool CargaEstacionBase(bool* danada = nullptr, UsoLocator locator = UsoLocator::Necesario);

// What AbreTablaControl shows on the calling window.
class VentanaTablaControl {
public:
    virtual ~VentanaTablaControl() = default;
    // FrameModoDos (modes above 17) or FrameModo.
    virtual void MuestraPaginaModos(bool segundaPagina) = 0;
    // CatBoton(24) UTC and CatBoton(25) local time: the one in force green.
    virtual void MarcaBotonesHora(bool enHoraLocal) = 0;
    // The stations window leaves the mode frames alone.
    virtual bool EsVentanaEstaciones() const { return false; }
};

inline constexpr unsigned ColorBotonHoraActivo = 65280;      // green
inline constexpr unsigned ColorBotonHoraInactivo = 8421504;  // grey

void AbreTablaControl(VentanaTablaControl* ventana);
void AbreTablaBandas();
void CierraTablasLibro();
void GuardaLibroActual(const QString& clave);
void GuardaHoraLocal(bool enHoraLocal);

}  // namespace bv::shell
