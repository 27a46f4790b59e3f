#pragma once

// The callbook CD-ROMs: where the start-up scan found them, the look-ups
// through their libraries (platform/callbookcd), the reading of the replies
// into a DatosCallbook, and the routines that copy a reply into the shared
// station record. A disc that was not found is never asked.

#include <QString>

#include "stations/Estaciones.h"

namespace bv::estaciones {

// Set by the start-up scan of the volumes (BuscaUnidadesCd). The folders end
// in "/" and stay empty while their disc was not found.
struct EstadoCdRom {
    bool CallBookEncontrado = false;  // cleared for the run when the disc goes away
    QString UnidadCallBook;           // root of the volume, as the CallBook library handed it back
    bool HamCallEncontrado = false;
    QString CarpetaHamCall;  // the HamCall data folder
};
EstadoCdRom& CdRom();
void ReiniciaCdRom();

// The HamCall disc: true when it knows the callsign. The reply fills `datos`
// (callsign upper-cased; `CodigoPostal` as postal code, "-" and town).
bool ConsultaHamCallCd(const QString& indicativo, DatosCallbook& datos);

// The CallBook disc: true when it knows the callsign; the QSL manager comes
// from the disc's manager file. When the library reports the disc removed,
// the operator is told once and the disc stays off until the next start.
bool ConsultaCallBookCd(const QString& indicativo, DatosCallbook& datos);

// Record `numero` (counted from 0, a whole number in text) of the disc's
// QSL-manager file "data/Qslmgr.dat" under `raizCd`: 53-byte records whose
// byte 14 is the length of the manager's callsign that follows it. False,
// and an empty manager, for a number that is not whole, a record beyond the
// end, a length above 13 or a file that cannot be read.
bool LeeQslManagerCd(const QString& raizCd, const QString& numero, QString& manager);

// The source buttons: the reply replaces the content of the shared record,
// which the caller has in edit or add. True when found; the record is left
// as it was otherwise. The CallBook manager is not written here.
bool CopiaDatosHamCallCd(const QString& indicativo, RegistroEstacion& registro, paises::EstadoPaises& paises);
bool CopiaDatosCallBookCd(const QString& indicativo, RegistroEstacion& registro,
                          paises::EstadoPaises& paises);

// The queries: the base callsign looked up and, when found, a new row of the
// shared record filled from the reply, for the caller to store
// (GuardaEstacionNueva). True when found.
bool ActualizaEstacionDesdeCallBook(const QString& indicativo, RegistroEstacion& registro,
                                    paises::EstadoPaises& paises);
bool ActualizaEstacionDesdeHamCall(const QString& indicativo, RegistroEstacion& registro,
                                   paises::EstadoPaises& paises);

// Stores the pending new row; a row that cannot be stored (the callsign is
// already in the directory) is dropped without a message. True when stored.
bool GuardaEstacionNueva(RegistroEstacion& registro);

}  // namespace bv::estaciones
