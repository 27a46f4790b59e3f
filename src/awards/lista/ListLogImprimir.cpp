// The award list window's Imprimir: the print panel opened over the two top
// panels, on the generic format unless the award is the operator's own DXCC
// register.

#include <QButtonGroup>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "awards/lista/LogRpt.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

bool HayListaParaImprimir(ListLog& v) {
    if (v.ListaLog()->Cuenta() > 0) return true;
    ui::msgBox(QStringLiteral("No hay lista para imprimir"), ui::Buttons::Ok, ui::Icon::Question,
               TituloMensajeDiploma(), &v);
    return false;
}

void Imprimir(ListLog& v) {
    const ProgramaDiplomas& e = Diplomas();
    if (!HayListaParaImprimir(v)) return;
    v.ActivaBotonesLista(false);
    v.PanelEntidades()->hide();
    v.PanelQsos()->hide();
    ProgresoLog(v, 0);
    static_cast<QProgressBar*>(ControlLogRpt(v, "ProcesoLog"))->setFormat(QStringLiteral("%p%"));
    ProcesoLog(v, QStringLiteral("Procesando Listado"));
    v.Eventos();
    auto* generico = static_cast<QRadioButton*>(ControlLogRpt(v, "FormatoGenerico"));
    // Stays off until the window is closed.
    if (e.Diploma.Usuario && e.Diploma.Titulo == QLatin1String(kRegistroDxcc)) generico->setEnabled(false);
    static_cast<QPushButton*>(ControlLogRpt(v, "ImprimirLog"))->setText(QStringLiteral("Imprimir &Páginas"));
    v.LogRpt()->show();
    if (generico->isEnabled()) {
        if (generico->isChecked())
            FormatoGenericoElegido(v);
        else
            generico->setChecked(true);
    } else {
        auto* grupo = v.LogRpt()->findChild<QButtonGroup*>(QStringLiteral("Formatos"));
        grupo->setExclusive(false);
        generico->setChecked(false);
        grupo->setExclusive(true);
    }
    v.ActivaBotonesLista(true);
}

}  // namespace bv::diplomas
