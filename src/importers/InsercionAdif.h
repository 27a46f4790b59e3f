#pragma once

// What the importers do with the staged rows once the operator says yes: a
// log's QSOs go into the logbook and the station directory, a confirmation
// file (eQSL, LoTW, other routes) marks the QSL received of the logbook's
// QSOs. They work on the open databases of the run and show the run on the
// window's `Label4` and `PanelCuentas`; the rows stay in `Importaciones`.

#include <QString>

#include "importers/InsercionImportados.h"

class QWidget;

namespace bv::importadores {

struct SesionUrdimex;

// The ADIF importer's. True when the run was written whole; false, after
// an "ERROR" box with the engine's reason, when nothing of it was written:
// the caller then shows its failure box instead of its closing text.
bool InsertaQsosAdif(SesionUrdimex& sesion, QWidget* ventana);
bool ActualizaQslRecibidasAdif(SesionUrdimex& sesion, QWidget* ventana);

// The text importer's, on its window `EquivTxt`, with the kind of import and
// the window's contest boxes; the same answer.
bool InsertaQsosImportados(const BasesInsercion& bases, const DatosConcurso& concurso, QWidget* ventana,
                           CuentasInsercion* cuentas = nullptr);
bool AcreditaQslOtrasVias(const BasesInsercion& bases, QWidget* ventana);

}  // namespace bv::importadores
