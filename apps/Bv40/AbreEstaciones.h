#pragma once

class QWidget;

namespace bv::bv40 {

// The stations entry of the main menu: the logbook, countries and stations
// databases and the shared rows opened, the window loaded in place of the
// main window. A database or table that cannot be opened is told and the
// menu stays.
void AbreEstaciones(QWidget* principal);

}  // namespace bv::bv40
