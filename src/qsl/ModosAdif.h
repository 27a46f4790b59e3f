#pragma once

// The one table between the modes a logbook names and ADIF's MODE and
// SUBMODE enumerations, looked up both ways: the writers ask for the ADIF
// pair of a logged mode, the readers for the logged mode of a pair.
// "USB" is SSB with the submode USB, "Q65" MFSK with Q65, "DSTAR"
// DIGITALVOICE with DSTAR; the logbook's "PACKET" is ADIF's PKT and comes
// back as "PACKET". Logged names are compared without regard to case.

#include <QString>

namespace bv::qsl {

struct ModoAdif {
    QString modo;     // empty when ADIF has no mode for the logged one
    QString submodo;  // empty when the mode stands alone
};

// The ADIF pair of a logged mode.
ModoAdif ModoAdifDe(const QString& modoLibro);
// The logged mode of an ADIF pair as a file gives it (any case): the
// submode when it belongs to the mode, else the mode; a mode that is no
// ADIF mode (an older file's "PSK31") is read as the mode it names.
QString ModoLibroDe(const QString& modo, const QString& submodo);
// The ADIF mode of a logged mode that ADIF names only as a submode ("USB"
// gives "SSB", "Q65" "MFSK", "BPSK63" "PSK"); null for the others.
const char* ModoDeSubmodo(const QString& modoLibro);
// Whether `modo` is a MODE of ADIF's enumeration (the writable ones), and
// `submodo` one of its submodes; in capitals.
bool EsModoAdif(const QString& modo);
bool EsSubmodoAdif(const QString& modo, const QString& submodo);

}  // namespace bv::qsl
