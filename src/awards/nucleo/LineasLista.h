#pragma once

// The callsign routines the award lists and the statistics share: a logged
// callsign split at its first slash into the callsign and its portable part,
// and joined again (suffix parts behind, prefix parts in front).

#include <QString>

namespace bv::diplomas {

// "EA4ABC/P" gives "EA4ABC" and "/P"; "EA8/EA4ABC" gives "EA4ABC" and
// "EA8/": a part before the slash of four characters or more is the call.
void DivideIndicativoBarra(QString& indicativo, QString& barra);
// "P/", "M/", "MM/", "MA/", "QRP/" become "/P" ... first; a part beginning
// with "/" goes behind the call, any other in front.
void ComponeIndicativoBarra(QString& indicativo, QString& barra);

// The district prefix of a QSO from its DXCC code and callsign: a code of
// three characters or more as it is; of two, followed by the call's third
// character; shorter, by its second when a digit, else its third. Cut to 4.
QString ObtienePrefijoDistrito(const QString& dxcc, const QString& indicativo);

}  // namespace bv::diplomas
