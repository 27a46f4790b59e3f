#pragma once

#include "qso/entrada/MapasEntrada.h"

class QWidget;

namespace bv::bv40 {

// The general maps for the logbook and nets windows, through the shell's
// services, with the base station's callsign.
qso::AbreMapasEntrada MapasDeEntrada();

// The nets entry of the main menu: the shared databases and rows opened,
// the window loaded in place of the main window.
void AbreRuedas(QWidget* principal);

}  // namespace bv::bv40
