// The logbook window's local card sources: the station directory and the
// two callbook CD-ROMs fill the card; the focus then goes where the
// window's state and zone want it.

#include <QListWidget>
#include <QPushButton>

#include "platform/ui/Manejador.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/libro/FLibroG.h"

namespace bv::qso {

void FLibroG::PreparaFuentesLocales() {
    using estaciones::FuenteDatos;
    ui::Conecta(BaseLocal, &QPushButton::clicked, this, [this] { FuenteLocalClick(FuenteDatos::BaseLocal); });
    ui::Conecta(HamCall, &QPushButton::clicked, this, [this] { FuenteLocalClick(FuenteDatos::HamCall); });
    ui::Conecta(CallBook, &QPushButton::clicked, this, [this] { FuenteLocalClick(FuenteDatos::CallBook); });
}

void FLibroG::FuenteLocalClick(estaciones::FuenteDatos fuente) {
    using estaciones::FuenteDatos;
    QPushButton* boton = fuente == FuenteDatos::BaseLocal ? BaseLocal : fuente == FuenteDatos::HamCall ? HamCall
                                                                                                      : CallBook;
    // The box left behind runs its leave handling before the card is filled.
    boton->setFocus(Qt::OtherFocusReason);
    // Not found: the card stays as it was.
    if (fuente == FuenteDatos::BaseLocal)
        BuscaFichaBaseLocal(*this);
    else
        CompletaFichaDesdeCd(fuente, *this);
    const EstadoQso& q = Qso();
    if (q.EstadoEntrada == QLatin1String("CLUSTER"))
        ListaCluster->setFocus(Qt::OtherFocusReason);
    else if (q.ZonaEntrada == QLatin1String("CONTACTOS"))
        EnfocaCelda(EntradaQso().FilaListaQsos);
    else if (q.ZonaEntrada == QLatin1String("QSO"))
        EnfocaCaja(q.CajaActual);
}

}  // namespace bv::qso
