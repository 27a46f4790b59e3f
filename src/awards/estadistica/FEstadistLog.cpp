// The statistics window's Log and Ver Mapas: the hand-offs to the award's
// list window and to its map.

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "awards/nucleo/Diplomas.h"
#include "awards/cantabria/ListCantabria.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/lista/ListLog.h"
#include "awards/mapa/DLocator.h"
#include "awards/mapa/MapasDiploma.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

// Pairs a criterion name with two pointers to members of DiplomaCargado, so Log can read that
// criterion's band and mode values from whichever award is loaded at the time.
struct PorEntidad {
    const char* criterio;
    qint32 DiplomaCargado::*bandas;
    qint32 DiplomaCargado::*modos;
};

using D = DiplomaCargado;
// Log compares these names whole with the award's Criterio, decoding them as UTF-8, so accents and
// capitals must match exactly.
const PorEntidad kPorEntidad[] = {
    {"Cuadrículas", &D::BandasPorCua, &D::ModosPorCua},  {"Distritos", &D::BandasPorDist, &D::ModosPorDist},
    {"Estaciones", &D::BandasPorEst, &D::ModosPorEst},   {"Municipios", &D::BandasPorMun, &D::ModosPorMun},
    {"Paises", &D::BandasPorPais, &D::ModosPorPais},     {"Provincias", &D::BandasPorProv, &D::ModosPorProv},
    {"Referencias", &D::BandasPorRef, &D::ModosPorRef},
};

}  // namespace

void AbreVentanaLog(FEstadist& estadistica) {
    // This branch returns before hide(), so for the Cantabria award the statistics window is not
    // hidden here.
    if (Diplomas().Diploma.Nombre == kDiplomaCantabria) {
        ListCantabria(estadistica);
        return;
    }
    estadistica.hide();
    auto* v = new ListLog(estadistica);
    // No pointer to the list window is kept here; this attribute makes Qt delete it when it
    // closes.
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->Load();
}

void VerMapas(FEstadist& estadistica) {
    const ProgramaDiplomas& d = Diplomas();
    if (!HayMapaDiploma(d.Diploma.Criterio, Entradas(estadistica.Principal(), "ListaPaises"))) {
        ui::msgBox(QStringLiteral("No hay datos de Coordenadas para este Diploma"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("DIPLOMA ") + d.Diploma.Caja, &estadistica);
        return;
    }
    // The lambda below can outlive the statistics window. The QPointer turns null when that window
    // is destroyed, and the lambda then returns a default entry instead of following a dangling
    // reference.
    QPointer<FEstadist> f(&estadistica);
    // The data is gathered at each call, not when the map is created, so the map gets the award,
    // lines and lists as they stand at that moment.
    auto entrada = [f] {
        EntradaMapaDiploma e;
        if (!f) return e;
        const ProgramaDiplomas& p = Diplomas();
        e.Criterio = p.Diploma.Criterio;
        if (f->Lineas()) e.Lineas = f->Lineas()->Textos();
        e.ListaPaises = Entradas(f->Principal(), "ListaPaises");
        e.ListaProv = Entradas(f->Principal(), "ListaProv");
        e.ListaCua = Entradas(f->Principal(), "ListaCua");
        e.BasePaises = files::resolve(p.BasePaises);
        return e;
    };
    estadistica.hide();
    auto* mapa = new DLocator(entrada, &estadistica);
    mapa->setAttribute(Qt::WA_DeleteOnClose);
    mapa->Load();
}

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
    // The names in the table are all different, so at most one row matches and the loop needs no
    // break.
    for (const PorEntidad& k : kPorEntidad) {
        if (d.Criterio != QString::fromUtf8(k.criterio)) continue;
        bandas = d.*(k.bandas);
        modos = d.*(k.modos);
    }
    // Only values above zero count: bandas 1 and modos 0 give 2 (by band), 0 and 1 give 3 (by
    // mode), both positive give 4 (the breakdown), and neither gives 1 (by entity).
    const int requerida = bandas > 0 && modos > 0 ? 4 : bandas > 0 ? 2 : modos > 0 ? 3 : 1;

    bool cambiado = false;
    if (d.Nombre != kDiplomaCantabria) {
        const bool confirmados = ui::msgBox(QStringLiteral("¿ Este Diploma requiere contactos confirmados ?"),
                                            ui::Buttons::YesNo, ui::Icon::Question,
                                            QStringLiteral("DIPLOMA ") + d.Caja, this) == ui::Answer::Yes;
        // The button is touched only when the answer differs from the current view: a yes while
        // tipoVista_ is already 2 leaves cambiado false and need not force a new grouping.
        if (confirmados && tipoVista_ != 2) {
            ssCheck2_->setChecked(true);
            cambiado = true;
        } else if (!confirmados && tipoVista_ != 1) {
            ssCheck1_->setChecked(true);
            cambiado = true;
        }
    } else if (tipoVista_ != 1) {
        // Cantabria is never asked about confirmation; it goes back to view 1 whenever another
        // view is active.
        ssCheck1_->setChecked(true);
        cambiado = true;
    }
    bool agrupada = true;
    // With the required grouping already shown and the view unchanged, the existing lines are
    // reused. Otherwise the lines and both work lists are emptied first, so nothing from the
    // previous grouping remains when Agrupar starts.
    if (requerida != agrupacion_ || cambiado) {
        lineas_->Vacia();
        ListaEntidad.clear();
        ListaBanda.clear();
        agrupada = Agrupar(requerida);
    }
    // Comes before the failure return so that the menu disabled at the start is enabled again on
    // both paths.
    ActivarMenu();
    // A grouping that failed has said why; its list would be wrong.
    if (!agrupada) return;
    // The hook can be replaced or emptied, and calling an empty std::function would throw.
    if (LugaresEstadist().AbreLog) LugaresEstadist().AbreLog(*this);
}

}  // namespace bv::diplomas
