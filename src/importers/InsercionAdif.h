#pragma once

// What the ADIF importer does with the staged rows once the operator says
// yes: a log's QSOs go into the logbook and the station directory, an eQSL
// or LoTW file marks the QSL received of the logbook's QSOs. Both work on the
// open databases and tables of the session; the rows stay in
// `Importaciones`.

class QWidget;

namespace bv::importadores {

struct SesionUrdimex;

// Each returns false when it did not run; the run then has no final box to
// show, for the box said why.
bool InsertaQsosAdif(SesionUrdimex& sesion, QWidget* ventana);
bool ActualizaQslRecibidasAdif(SesionUrdimex& sesion, QWidget* ventana);

}  // namespace bv::importadores
