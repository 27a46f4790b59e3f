#pragma once

// The printed contest log and its summary sheet: the listing run of the
// contest window's formats "Formato Imp. VUD" and "Formato Texto", the
// choice of report templates by listing category, their check in the
// report-template database and the summary sheet of `ListarHoja`.

#include <QRect>
#include <QString>
#include <functional>

namespace bv::report {
class Report;
}

namespace bv::concursos {

class FLogConcurso;
struct SalidaConcurso;

// The contest log template for a listing category ("HF", "MAF", "MAF1");
// empty for any other category.
QString InformeListadoConcurso(const QString& categoria, const QString& concurso, bool numerales, bool letras);
// The summary sheet template; empty for any other category.
QString InformeResumenConcurso(const QString& categoria, bool puntuacionPorBanda);

// True when the report-template database holds `informe` ("Loghf1.rpt");
// otherwise tells the operator and answers false.
bool CompruebaFormularioListas(FLogConcurso& v, const QString& informe);

// Steps of a printed listing run after the hand-over: the work tables
// filled, the page total written, the template checked and the report run.
void ImprimeListadosConcurso(FLogConcurso& v, SalidaConcurso& s);

// Where a printed listing or summary sheet goes: the preview window, titled
// `titulo` at `geometria`, unless the program or a test sets another (a
// printer, a PDF file).
std::function<void(report::Report&, const QString& titulo, const QRect& geometria)>& DestinoListadosConcurso();

}  // namespace bv::concursos
