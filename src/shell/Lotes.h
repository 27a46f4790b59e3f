#pragma once

// The schema work of the main window's Load and Activate: the steps that Load
// runs on the logbook database and the three upgrade batches of Activate.
// A failing step is passed over: the start goes on with what is there.

#include <QString>

namespace bv::shell {

// Load: the fields of Control that the main window reads.
void AnadeCampoTantoPorCien(const QString& baseLibro);
void AnadeCampoHoraLocal();
void PasosDeCarga();
// MarcaVersion2012 from Control.Version2012 of the logbook database (0 without it).
void CompruebaCampoVersion2012();

void PrimerLote();
void SegundoLote();
void TercerLote();

}  // namespace bv::shell
