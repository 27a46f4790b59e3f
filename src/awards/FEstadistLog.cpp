// The statistics window's Log: the hand-off to the award's list window.

#include <QLineEdit>
#include <QRadioButton>

#include "awards/Diplomas.h"
#include "awards/FEstadist.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

// Pointers to members let one table serve whichever award is loaded: a row names the two fields,
// and Log reads them from the current award.
struct PorEntidad {
    const char* criterio;
    qint32 DiplomaCargado::*bandas;
    qint32 DiplomaCargado::*modos;
};

using D = DiplomaCargado;
const PorEntidad kPorEntidad[] = {
    {"Cuadrículas", &D::BandasPorCua, &D::ModosPorCua},  {"Distritos", &D::BandasPorDist, &D::ModosPorDist},
    {"Estaciones", &D::BandasPorEst, &D::ModosPorEst},   {"Municipios", &D::BandasPorMun, &D::ModosPorMun},
    {"Paises", &D::BandasPorPais, &D::ModosPorPais},     {"Provincias", &D::BandasPorProv, &D::ModosPorProv},
    {"Referencias", &D::BandasPorRef, &D::ModosPorRef},
};

}  // namespace

QString FEstadist::TextoEntidadesConfirmadas() const {
    return entidadesConfirmadas_->text();
}

bool FEstadist::SoloConfirmados() const {
    return ssCheck2_->isChecked();
}

void FEstadist::Log() {
    DesactivarMenu();
    const DiplomaCargado& d = Diplomas().Diploma;
    // A criterion outside the table keeps the values of the last use.
    static qint32 bandas = 0, modos = 0;
    for (const PorEntidad& k : kPorEntidad) {
        if (d.Criterio != QString::fromUtf8(k.criterio)) continue;
        bandas = d.*(k.bandas);
        modos = d.*(k.modos);
    }
    // Both numbers positive give 4, bands alone 2, modes alone 3 and neither 1; bandas 3 with
    // modos 0 gives 2.
    const int requerida = bandas > 0 && modos > 0 ? 4 : bandas > 0 ? 2 : modos > 0 ? 3 : 1;

    bool cambiado = false;
    if (d.Nombre != kDiplomaCantabria) {
        const bool confirmados = ui::msgBox(QStringLiteral("¿ Este Diploma requiere contactos confirmados ?"),
                                            ui::Buttons::YesNo, ui::Icon::Question,
                                            QStringLiteral("DIPLOMA ") + d.Caja, this) == ui::Answer::Yes;
        // The box is touched only when the view differs from the answer; cambiado then forces a
        // regrouping even if the grouping number already fits.
        if (confirmados && tipoVista_ != 2) {
            ssCheck2_->setChecked(true);
            cambiado = true;
        } else if (!confirmados && tipoVista_ != 1) {
            ssCheck1_->setChecked(true);
            cambiado = true;
        }
    } else if (tipoVista_ != 1) {
        // This award is never asked about: it goes straight to view 1.
        ssCheck1_->setChecked(true);
        cambiado = true;
    }
    bool agrupada = true;
    // With grouping and view both unchanged, the existing lists are kept and agrupada stays true.
    if (requerida != agrupacion_ || cambiado) {
        lineas_->Vacia();
        ListaEntidad.clear();
        ListaBanda.clear();
        agrupada = Agrupar(requerida);
    }
    // Comes before the early return, so a failed grouping does not leave the menu off.
    ActivarMenu();
    // A grouping that failed has said why; its list would be wrong.
    if (!agrupada) return;
    // The opener is optional; with none set, Log ends after the grouping.
    if (LugaresEstadist().AbreLog) LugaresEstadist().AbreLog(*this);
}

}  // namespace bv::diplomas
