/*
 * Files incoming cluster lines into two capped lists and shows a spot in the window's station,
 * country and distance panels. Lines go from Recibe through the queue to CompruebaSpotDx, which
 * files them and, when the mode is on and no spot is selected, follows the newest one. Clicks
 * reach ClicLista, which selects or releases a spot; both paths show it through
 * MuestraLineaCluster. SpotSeleccionado and IndiceSpotSeleccionado hold the selection and must
 * change together, while ClicListaHabilitado shuts out clicks during an update.
 */
#include "qso/entrada/ModoCluster.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "comun/SpotsCluster.h"
#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/estadistica/Estadistica.h"
#include "qso/entrada/FormularioEntrada.h"
#include "comun/PlanBandas.h"
#include "radio/cat/Cat.h"
#include "radio/voz/Sonidos.h"
#include "radio/digital/Transmision.h"
#include "stations/FuentesCallbook.h"

namespace bv::qso {

namespace campo = estaciones::campo;

// Lines leave from the top: with `maximo` 3, a fourth line drops row 0. takeItem hands the item
// over to the caller, hence the delete. `maximo` must not be negative, or the loop would go on
// with an empty list.
void AnadeLineaConTope(QListWidget& lista, const QString& linea, int maximo) {
    lista.addItem(linea);
    // Removing rows moves the current row with its line; a removed current
    // row leaves no selection.
    while (lista.count() > maximo) delete lista.takeItem(0);
}

ClusterQso::ClusterQso(Anfitrion anfitrion)
    : a_(std::move(anfitrion)),
      cola_(std::make_unique<comun::ColaCluster>(
          [this](const QString& linea, bool mostrar) { CompruebaSpotDx(linea, mostrar); })) {
    QWidget* v = a_.Ventana;
    // The controls made here have the window as their parent, so Qt deletes them with it and this
    // class must not.
    FijarDx = new QCheckBox(QStringLiteral("Fijar Lista Spot"), v);
    FijarDx->setObjectName(QStringLiteral("FijarDx"));
    FijarDx->setFocusPolicy(Qt::ClickFocus);
    ComentarioSpot = new QLineEdit(v);
    ComentarioSpot->setObjectName(QStringLiteral("ComentarioSpot"));
    ComentarioSpot->setReadOnly(true);
    ComentarioSpot->hide();
    EtiquetaComentario = new QLabel(QStringLiteral("Comentario SPOT"), v);
    EtiquetaComentario->setObjectName(a_.Ruedas ? QStringLiteral("Label65(23)") : QStringLiteral("Label38(25)"));
    EtiquetaComentario->hide();
    a_.ListaCluster->setFont(ui::LetraFija());
    ui::Conecta(a_.ListaCluster, &QListWidget::itemClicked, v,
                     [this](QListWidgetItem* item) { ClicLista(a_.ListaCluster->row(item)); });
    // The list is tracked through removals of its oldest lines.
    ui::Conecta(a_.ListaCluster->model(), &QAbstractItemModel::rowsAboutToBeRemoved, v,
                     [this](const QModelIndex&, int primera, int ultima) {
                         // The signal comes before the rows go, so the numbers are still the old
                         // ones. Rows after the selected one do not shift it.
                         if (IndiceSpotSeleccionado < 0 || IndiceSpotSeleccionado < primera) return;
                         if (IndiceSpotSeleccionado <= ultima) {
                             IndiceSpotSeleccionado = -1;
                             SpotSeleccionado = false;
                         } else {
                             // With row 5 selected and rows 0 to 1 leaving, the index becomes 5 -
                             // 2 = 3, which is the same line.
                             IndiceSpotSeleccionado -= ultima - primera + 1;
                         }
                     });
}

// Defined here and not in the header because unique_ptr needs the full ColaCluster type to delete
// it.
ClusterQso::~ClusterQso() = default;

void ClusterQso::Recibe(const QString& linea) {
    cola_->Recibe(linea);
}

void ClusterQso::PonTituloVerQsos() {
    if (a_.VerQsos) a_.VerQsos->setText(QStringLiteral("QSO con ") + a_.Ventana->TextoEstacion(campo::Indicativo));
}

// Each line is filed whatever the state of the window; only the showing depends on the mode, the
// selection and FijarDx.
void ClusterQso::CompruebaSpotDx(const QString& linea, bool mostrar) {
    if (!comun::EsLineaSpot(linea)) {
        AnadeLineaConTope(*a_.ListaAnuncios, linea, TopeLista);
        if (!FijarDx->isChecked()) {
            a_.ListaAnuncios->setCurrentRow(a_.ListaAnuncios->count() - 1);
            a_.ListaAnuncios->scrollToBottom();
        }
        a_.ListaAnuncios->setCurrentRow(-1);
        return;
    }
    const QString frecuencia = comun::FrecuenciaLineaSpot(linea);
    const QString indicativo = comun::IndicativoLineaSpot(linea);
    AnadeLineaConTope(*a_.ListaCluster, linea, TopeLista);
    // Tested after the filing on purpose: trimming the list may have dropped the selected line and
    // cleared SpotSeleccionado, and then this spot can be shown.
    if (SpotSeleccionado || !ModoClusterActivo) return;
    if (a_.Ruedas) {
        estaciones::BotonesFuentePorNombre botones(a_.Ventana);
        estaciones::HabilitaFuentesCallbook(botones, true);
    }
    if (FijarDx->isChecked()) return;
    // ClicLista returns at once while this is off. The early returns all stand above this line, so
    // none of them can leave the list deaf to clicks.
    ClicListaHabilitado = false;
    a_.ListaCluster->setCurrentRow(a_.ListaCluster->count() - 1);
    a_.ListaCluster->scrollToBottom();
    // The nets window drops the current row before the spot is shown and the logbook window after
    // it, so in the logbook window LineaSeleccionada still gives the new line while the spot is
    // being shown.
    if (a_.Ruedas) a_.ListaCluster->setCurrentRow(-1);
    if (mostrar) {
        MuestraLineaCluster(frecuencia, indicativo);
        PonTituloVerQsos();
        // IndicativoSpot was set by MuestraLineaCluster just above, so the voice spells the
        // normalised callsign.
        if (VozSpots) radio::DeletreaIndicativoVoz(IndicativoSpot, frecuencia);
    }
    if (!a_.Ruedas) a_.ListaCluster->setCurrentRow(-1);
    ClicListaHabilitado = true;
}

// Band and mode come from the frequency alone. The old card and country are cleared before the
// searches, so a callsign that is not found does not leave the previous station's data on show.
void ClusterQso::MuestraLineaCluster(const QString& frecuencia, QString indicativo) {
    FormularioEntrada& v = *a_.Ventana;
    ContextoEntrada& c = v.Contexto();
    paises::NormalizaIndicativoBarra(indicativo);
    IndicativoSpot = indicativo;
    // The conversion works in place: `banda` goes in as the frequency and comes out as the band,
    // which the mode search below needs.
    QString banda = frecuencia;
    comun::ObtieneBandaDeFrecuencia(banda);
    BandaSpot = banda;
    QString copia = frecuencia;
    ModoSpot.clear();
    RstSpot.clear();
    comun::ObtieneModoPorFrecuencia(banda, copia, ModoSpot, RstSpot);
    LimpiaCajasEstacion(v);
    paises::LimpiaDatosPais(v);
    if (a_.LimpiaCuadroBandas) a_.LimpiaCuadroBandas();
    paises::EstadoPaises& paises = c.PaisesEnUso();
    // The station is looked up by the bare callsign, but the country by the whole one, since a
    // portable part can change the country.
    QString base = indicativo, barra;
    paises::SeparaIndicativoBarra(base, barra);
    if (c.Estaciones) c.Estaciones->BuscaEstacionCorresponsal(base, paises, c.HamCall, c.CallBook);
    MuestraDatosEstacion(v);
    c.RestablecePosicionPropia();
    paises.BuscaPaisIndicativo(indicativo);
    paises::MuestraDatosPais(v, paises, c.LongitudPropiaEnUso(), c.LatitudPropiaEnUso());
    // Read from the card, so it must come after MuestraDatosEstacion has filled it.
    const QString locator = v.TextoEstacion(campo::QraLocator);
    if (a_.Estadistica) a_.Estadistica(indicativo);
    v.MuestraDistanciaRumbo(locator, barra);
    if (a_.Ruedas && a_.VerQsos) {
        a_.VerQsos->setEnabled(true);
        PonTituloVerQsos();
    }
    // The band alert by the grid just shown: new, worked, or silence when confirmed.
    if (NotaSpots) {
        const BandasEstadistica& marcas = ListasBandas();
        radio::AvisaSonidoEstacion(BandaSpot, marcas.BandasTrabajadas, marcas.BandasConfirmadas);
    }
}

// With an empty list `ultima` is -1: no row becomes current and nothing is shown. The selection
// fields are left to the caller.
void ClusterQso::SeleccionaUltima(bool mostrar) {
    const int ultima = a_.ListaCluster->count() - 1;
    a_.ListaCluster->setCurrentRow(ultima);
    a_.ListaCluster->scrollToBottom();
    const QString linea = ultima >= 0 ? a_.ListaCluster->item(ultima)->text() : QString();
    if (mostrar && !linea.isEmpty())
        MuestraLineaCluster(comun::FrecuenciaLineaSpot(linea), comun::IndicativoLineaSpot(linea));
}

// With VolverAlCluster the selection is kept and its line shown again. Otherwise the newest spot
// is shown and the selection cleared, so that CompruebaSpotDx goes on following new spots.
void ClusterQso::MuestraAlEntrar(bool habilitaFuentes) {
    ClicListaHabilitado = false;
    if (VolverAlCluster) {
        const QString linea = LineaSeleccionada();
        if (!linea.isEmpty())
            MuestraLineaCluster(comun::FrecuenciaLineaSpot(linea), comun::IndicativoLineaSpot(linea));
    } else {
        if (habilitaFuentes) {
            estaciones::BotonesFuentePorNombre botones(a_.Ventana);
            estaciones::HabilitaFuentesCallbook(botones, true);
        }
        SeleccionaUltima(true);
        a_.ListaCluster->setCurrentRow(-1);
        SpotSeleccionado = false;
        IndiceSpotSeleccionado = -1;
    }
    ClicListaHabilitado = true;
}

// The tracked index goes before the list's current row, which serves only while no spot is
// selected. A row outside the list gives an empty text.
QString ClusterQso::LineaSeleccionada() const {
    const int fila = SpotSeleccionado ? IndiceSpotSeleccionado : a_.ListaCluster->currentRow();
    QListWidgetItem* item = fila >= 0 ? a_.ListaCluster->item(fila) : nullptr;
    return item ? item->text() : QString();
}

// A click on the selected spot releases it: with row 4 selected, a click on 4 clears the selection
// and a click on 6 moves it there.
void ClusterQso::ClicLista(int fila) {
    if (!ClicListaHabilitado || fila < 0) return;
    if (SpotSeleccionado && fila == IndiceSpotSeleccionado) {
        ClicListaHabilitado = false;
        // With FijarDx checked the released spot's data stay on show; otherwise the newest spot
        // takes their place.
        if (!FijarDx->isChecked()) SeleccionaUltima(true);
        if (a_.Ruedas && a_.VerQsos) {
            a_.VerQsos->setEnabled(true);
            PonTituloVerQsos();
        }
        a_.ListaCluster->setCurrentRow(-1);
        SpotSeleccionado = false;
        IndiceSpotSeleccionado = -1;
        ClicListaHabilitado = true;
        return;
    }
    IndiceSpotSeleccionado = fila;
    const QString linea = a_.ListaCluster->item(fila)->text();
    TextoComentarioSpot = comun::ComentarioLineaSpot(linea);
    const QString frecuencia = comun::FrecuenciaLineaSpot(linea);
    MuestraLineaCluster(frecuencia, comun::IndicativoLineaSpot(linea));
    // ModoSpot is the mode MuestraLineaCluster has just worked out, so the tuning must follow it.
    if (a_.Cat) radio::SintonizaFrecuenciaCluster(linea, *a_.Cat, ModoSpot);
    if (!a_.Ruedas) {
        QString khz;
        // The radio's frequency is preferred, read after the tuning. Without CAT, or when nothing
        // is read, `khz` stays empty and the spot's own frequency is used.
        if (a_.Cat) radio::CopiaFrecuenciaCatQso(*a_.Cat, khz);
        FrecuenciaSpot = khz.isEmpty() ? comun::FrecuenciaQsoDeSpot(frecuencia) : khz;
    }
    // Set last, once the spot is shown; from here on CompruebaSpotDx files new spots without
    // showing them.
    SpotSeleccionado = true;
}

}  // namespace bv::qso
