#pragma once

// The printed statistics: the lines of the statistics window copied into
// the awards database's table ListaEst in pages of 45 (the last page padded
// with filler rows), then the report "ListEst.rpt" run over that database.

#include <QRect>
#include <QString>
#include <functional>

namespace bv::report {
class Report;
}

namespace bv::diplomas {

class FEstadist;

inline constexpr int kLineasPaginaEstadistica = 45;

// Rewrites ListaEst from the window's lines (one write); the rows written.
int EscribeListaEst(FEstadist& v);
// Imprimir and F5: the table written, the template taken out of the report
// store and run to its destination. A template the store lacks or a report
// that cannot start is named in a message; the rows stay.
void ListarEst(FEstadist& v);

// Where the statistics report goes: the preview window, titled `titulo` at
// `geometria`, unless the program or a test sets another (a printer, a PDF).
std::function<void(report::Report&, const QString& titulo, const QRect& geometria)>& DestinoListadoEstadistica();

}  // namespace bv::diplomas
