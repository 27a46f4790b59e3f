#pragma once

// What the paper outputs of the QSL type dialog (the cards and the stored
// labels) share: the sent mark a QSO gets when its card or label goes, and
// the texts they build from a QSO row (the worked and own callsigns, the
// band text, the report and its two-character tail); and the stored label
// row itself (`DatosEtiquetasQsl`).

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <utility>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::qsl {

// The route letter of the dialog's route options, tested in this order:
// 'D' direct, 'B' bureau, 'X' other routes; a null QChar when none is set.
QChar LetraRutaQsl(bool directa, bool asociacion, bool otras);

// `PideQsl` after its QSL went by `ruta` (null: no route chosen): the first
// "S" removed and the route letter appended unless it is there already or
// the field (8 letters) is full; every other letter stays. An empty result
// means Null.
QString MarcaPideQslEnviada(const QString& pideQsl, QChar ruta);

// Marks the current QSO of `qso` as sent on `hoy` by `ruta`: edit, the sent
// date and `PideQsl`, update.
void MarcaQslEnviada(db::Recordset& qso, QChar ruta, const QDate& hoy);

// kHz as text to MHz: "14195" -> "14.195", "7050" -> "7.050"; fewer than
// three digits get leading zeros ("5" -> "0.005").
QString FrecuenciaEnMHz(const QString& kHz);

// How a satellite QSO shows its band: the label "145/435-AO7", the card
// "145/435 (SAT)".
enum class FormaSatelite { Etiqueta, Tarjeta };
// The band text of the current QSO: empty without a band; else the
// frequency in MHz, or the band when there is no frequency; then the
// satellite or the propagation mode ("14.195 (EME)").
QString TextoBandaQsl(const db::Recordset& qso, FormaSatelite forma);

// The worked callsign as printed: with its portable part, and the first "-"
// and the character after it taken out.
QString IndicativoCorresponsalQsl(const db::Recordset& qso);
// The own callsign of the QSO (`IndicativoPropio`, or `principal` when it
// has none) with the station's situation `Base` applied.
QString IndicativoPropioSinBase(const db::Recordset& qso, const QString& principal);
QString IndicativoPropioQsl(const db::Recordset& qso, const QString& principal);

// The report as printed ("5914" -> "59", "59914" -> "599", else whole) and
// the two characters after it ("14"; empty for any other length).
QString RsImpreso(const QString& rsEnviado);
QString ColaRs(const QString& rsEnviado);
// The exchange sent after the report's tail: "14 M", "14", "M".
QString IntercambioConCola(const QString& rsEnviado, const QString& literalEnviado);
// On the cards: the same, with a lone "-" printed "----".
QString IntercambioImpreso(const QString& rsEnviado, const QString& literalEnviado);
// A serial number or points on the cards: four digits at least ("0007"),
// "----" for none or zero.
QString NumeroImpreso(const QString& numero);
// The QSO date "dd-mm-yyyy"; empty without a date.
QString FechaQsoImpresa(const db::Recordset& qso);

// The stored label row of the current QSO, field by field, in the table's
// order; `principal` is the logbook's main callsign.
using FilaEtiquetaQsl = QVector<std::pair<QString, QVariant>>;
FilaEtiquetaQsl DatosEtiquetaQsl(const db::Recordset& qso, const QString& principal);
// Appends it to `DatosEtiquetasQsl` of `libro`.
void GuardaEtiquetaQsl(db::Database& libro, const FilaEtiquetaQsl& fila);

// What the runs take from the logbook: the main own callsign
// (`Control.LibroPrincipal`) and the base station's locator.
QString LibroPrincipalDe(db::Database& libro);
QString LocatorEstacionBaseDe(db::Database& libro);

}  // namespace bv::qsl
