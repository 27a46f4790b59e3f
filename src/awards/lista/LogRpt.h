#pragma once

// The print panel of the award list window: the generic and ADIF formats
// (one group), the sort choice of the generic list, the print command, the
// application sheet, Cancelar and the progress of a report run. The reports
// are written into the awards database and shown through their templates.

#include <QRect>
#include <QString>
#include <functional>

namespace bv::report {
class Report;
}

namespace bv::diplomas {

class ListLog;

// The award whose list prints as a register.
inline constexpr char kRegistroDxcc[] = "REGISTRO DXCC";

// The panel's controls inside the window's LogRpt frame.
void ConstruyeLogRpt(ListLog& v);

// A control of the panel by name.
QWidget* ControlLogRpt(ListLog& v, const char* nombre);
// LabelProcesoLog's text; ProcesoLog's percentage (kept whole in its
// property "porcentaje").
void ProcesoLog(ListLog& v, const QString& texto);
void ProgresoLog(ListLog& v, double porcentaje);
// "DIPLOMA " and the award's name as the main window shows it.
QString TituloMensajeDiploma();

// The handlers of the panel.
void ImprimirLog(ListLog& v);
void ImprimirHojaSolicitud(ListLog& v);
void SalirRpt(ListLog& v);
void FormatoGenericoElegido(ListLog& v);

// The three producers of the print command.
void ListarGenerico(ListLog& v);
void ListarRegistroDxcc(ListLog& v);

// Where a list, register or sheet goes: the preview window, titled `titulo`
// at `geometria` (the list window's size), unless the program or a test sets
// another (a printer, a PDF file).
std::function<void(report::Report&, const QString& titulo, const QRect& geometria)>& DestinoListadosLista();

}  // namespace bv::diplomas
