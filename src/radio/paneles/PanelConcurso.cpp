/*
 * Runs the band and mode buttons of a contest window and its DX-cluster list, reaching the window
 * through AnfitrionConcurso. PanelBandasModosConcurso loads the captions, enables what the
 * contest's slots allow, and turns a press into texts of the active line according to the entry
 * state. ClusterConcurso appends received lines to the list and, on a click, walks to the new line
 * and fills it from the spot. The two meet at the band buttons: a spot is accepted only on a
 * permitted band, and that band's button is clicked before the spot's values are written. Captions
 * therefore have to be loaded before spots can be matched.
 */
#include "radio/paneles/PanelConcurso.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QVariant>

#include "comun/SpotsCluster.h"
#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/Transmision.h"

namespace bv::radio {

namespace panel_concurso {

const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kCluster = QStringLiteral("CLUSTER");

QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// "True" as the settings array stores a Boolean; "-1" and "1" as well.
bool EsVerdadero(const QString& valor) {
    const QString v = valor.trimmed();
    return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           v.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0 || v == QLatin1String("-1") ||
           v == QLatin1String("1");
}

// The slot of the contest's flag for a band or mode button, and whether the
// slot holds "SI" (true) or a Boolean (false).
int SlotBanda(int b, bool& siNo) {
    // Bands 0 to 13 use slots 9 to 22 with SI/NO, bands 14 to 19 use slots 151 to 156 with a
    // Boolean: button 14 gives 137 + 14 = 151.
    siNo = b <= 13;
    return b <= 13 ? 9 + b : 137 + b;
}
int SlotModo(int m, bool& siNo) {
    // Three ranges: modes 0 to 11 in slots 23 to 34, modes 12 to 17 in 126 to 131, both SI/NO, and
    // modes 18 to 32 in 136 to 150 as Booleans. The Boolean slots of modes and bands together fill
    // 136 to 156 without overlap.
    siNo = m <= 17;
    return m <= 11 ? 23 + m : m <= 17 ? 114 + m : 118 + m;
}

bool Permitido(AnfitrionConcurso& a, int slot, bool siNo) {
    const QString v = a.ValorConcurso(slot);
    // "SI" is compared exactly, with no trimming or change of case, unlike the Boolean form. An
    // empty slot means not allowed.
    return siNo ? v == QLatin1String("SI") : EsVerdadero(v);
}

}  // namespace panel_concurso

AnfitrionConcurso::~AnfitrionConcurso() = default;

void PanelBandasModosConcurso::CargaModosUsuarioConcurso(db::Recordset& banda) {
    using panel_concurso::Texto;
    // Fields are read by position, so the column order of the row matters: bands 0 to 13 from
    // columns 0 to 13, bands 14 to 19 from columns 74 to 79. A null caption becomes empty text,
    // and a button the window lacks is skipped.
    for (int b = 0; b < kBotonesBandaConcurso; ++b)
        if (QAbstractButton* boton = a_.BotonBanda(b)) boton->setText(Texto(banda.value(b <= 13 ? b : 60 + b)));
    for (int m = 0; m < kBotonesModoConcurso; ++m) {
        QAbstractButton* boton = a_.BotonModo(m);
        if (!boton) continue;
        // Modes 0 to 7 come from columns 14 to 21; from 8 on they are read by name, so button 8
        // takes ModoUsuario1 and button 32 ModoUsuario25.
        boton->setText(m <= 7 ? Texto(banda.value(14 + m))
                              : Texto(banda.value(QStringLiteral("ModoUsuario%1").arg(m - 7))));
    }
    for (int u = 0; u < 25; ++u) {
        const QVariant v = banda.value(QStringLiteral("RstUser%1").arg(u + 1));
        // Only a stored False gives "59".
        RstUsuario[size_t(u)] = v.isNull() || v.toBool();
    }
    // A null field reads as 0.
    IndiceBandaTransverterDe = banda.value(QStringLiteral("IndiceTransverterDe")).toInt();
    IndiceBandaTransverterA = banda.value(QStringLiteral("IndiceTransverterA")).toInt();
}

void PanelBandasModosConcurso::AplicaBandasModosConcurso() {
    using namespace panel_concurso;
    // Covers exactly the Boolean slots of SlotBanda and SlotModo. The "False" is written back into
    // the window's array, not just assumed here.
    for (int slot = 136; slot <= 156; ++slot)
        if (a_.ValorConcurso(slot).isEmpty()) a_.PonValorConcurso(slot, QStringLiteral("False"));
    // Shared by bands and modes. It returns true when the current index had to move, and the
    // caller then presses the new button. With no button allowed it returns false and the index
    // stays as it was.
    auto aplica = [&](int n, auto slotDe, auto boton, int& indice) {
        int ultimo = -1;
        for (int i = 0; i < n; ++i) {
            QAbstractButton* b = boton(i);
            if (!b) continue;
            bool siNo = false;
            // The slot first: it tells whether its value is SI/NO or True/False.
            const int slot = slotDe(i, siNo);
            const bool permitido = Permitido(a_, slot, siNo);
            b->setEnabled(permitido);
            if (permitido) {
                ultimo = i;
            } else if (b->isChecked()) {
                // A released radio button of an exclusive group needs the group off a moment.
                const bool exclusivo = b->autoExclusive();
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(exclusivo);
            }
        }
        QAbstractButton* actual = indice >= 0 && indice < n ? boton(indice) : nullptr;
        if ((!actual || !actual->isEnabled()) && ultimo >= 0) {
            // The index is a reference into the window and changes before the press, so PulsaBanda
            // sees no change of band and leaves the frequencies alone.
            indice = ultimo;
            return true;
        }
        return false;
    };
    if (aplica(kBotonesBandaConcurso, SlotBanda, [this](int i) { return a_.BotonBanda(i); }, a_.IndiceBanda()))
        PulsaBanda(a_.IndiceBanda());
    if (aplica(kBotonesModoConcurso, SlotModo, [this](int i) { return a_.BotonModo(i); }, a_.IndiceModo()))
        PulsaModo(a_.IndiceModo());
}

QString PanelBandasModosConcurso::Serie(int ultimo) {
    // The next serial, padded to four digits: 0 gives "0001", 41 gives "0042". Above 9999 it
    // simply grows longer.
    return QStringLiteral("%1").arg(ultimo + 1, 4, 10, QLatin1Char('0'));
}

void PanelBandasModosConcurso::FocoPorEstado(CajaLineaConcurso caja) {
    using namespace panel_concurso;
    // The box passed in counts only while a QSO is corrected, where the focus goes back to the
    // field just changed; a new QSO goes on at the callsign.
    const QString estado = a_.EstadoConcurso();
    if (estado == kAlta)
        a_.EnfocaLinea(CajaLineaConcurso::Indicativo);
    else if (estado == kModificar)
        a_.EnfocaLinea(caja);
    else if (estado == kCluster)
        a_.EnfocaCancelar();
    else if (a_.FrameListaVisible())
        a_.EnfocaLinea(CajaLineaConcurso::FechaQso);
}

void PanelBandasModosConcurso::PulsaBanda(int b) {
    using namespace panel_concurso;
    QAbstractButton* boton = a_.BotonBanda(b);
    if (!boton) return;
    boton->setChecked(true);
    // Compared before the index is updated. A frequency from the old band would contradict the new
    // one, so both copies are emptied; pressing the same band again keeps them.
    if (b != a_.IndiceBanda()) {
        a_.PonFrecuenciaQso({});
        a_.PonFrecuenciaActual({});
    }
    a_.IndiceBanda() = b;
    BandaVentanaConcurso = boton->text();
    const QString estado = a_.EstadoConcurso();
    if (estado == kAlta) {
        a_.PonTextoLinea(CajaLineaConcurso::Banda, BandaVentanaConcurso);
        a_.PonTextoLinea(CajaLineaConcurso::Modo, ModoVentanaConcurso);
        // With numbering by band the serial depends on the button: if the last one sent on this
        // band was 17, the box gets "0018".
        if (NumeracionPorBanda)
            a_.PonTextoLinea(CajaLineaConcurso::NumeralEnviado, Serie(a_.UltimoNumeral(true, BandaVentanaConcurso)));
    } else if (estado == kModificar) {
        // Only the band: the stored mode and reports stay.
        a_.PonTextoLinea(CajaLineaConcurso::Banda, BandaVentanaConcurso);
    }
    FocoPorEstado(CajaLineaConcurso::Banda);
}

void PanelBandasModosConcurso::PulsaModo(int m) {
    using namespace panel_concurso;
    QAbstractButton* boton = a_.BotonModo(m);
    if (!boton) return;
    boton->setChecked(true);
    ModoVentanaConcurso = boton->text();
    a_.IndiceModo() = m;
    // The two panels are apart: the other one is released by hand.
    const int desde = m >= kPrimerModoDos ? 0 : kPrimerModoDos;
    // Pressing mode 20 releases 0 to 17, pressing mode 5 releases 18 to 32. Auto-exclusive is
    // switched off meanwhile because Qt won't let the checked button of such a group be unchecked.
    const int hasta = m >= kPrimerModoDos ? kPrimerModoDos : kBotonesModoConcurso;
    for (int i = desde; i < hasta; ++i)
        if (QAbstractButton* otro = a_.BotonModo(i); otro && otro->isChecked()) {
            const bool exclusivo = otro->autoExclusive();
            otro->setAutoExclusive(false);
            otro->setChecked(false);
            otro->setAutoExclusive(exclusivo);
        }
    const QString titulo = ModoVentanaConcurso;
    // The caption is tested first, so a user button named "CW" gives "599" whatever its own flag
    // says. Other user modes 8 to 32 use flags 0 to 24 of RstUsuario, which is why 8 is
    // subtracted; the remaining fixed modes give "59".
    if (titulo == QLatin1String("CW") || titulo == QLatin1String("RTTY") || titulo == QLatin1String("PACKET"))
        RstVentanaConcurso = QStringLiteral("599");
    else if (m >= 8)
        RstVentanaConcurso = RstUsuario[size_t(m - 8)] ? QStringLiteral("599") : QStringLiteral("59");
    else
        RstVentanaConcurso = QStringLiteral("59");
    const QString estado = a_.EstadoConcurso();
    if (estado == kAlta) {
        a_.PonTextoLinea(CajaLineaConcurso::RsEnviado, RstVentanaConcurso);
        a_.PonTextoLinea(CajaLineaConcurso::RsRecibido, RstVentanaConcurso);
        a_.PonTextoLinea(CajaLineaConcurso::Modo, ModoVentanaConcurso);
        if (NumeracionPorModo)
            a_.PonTextoLinea(CajaLineaConcurso::NumeralEnviado, Serie(a_.UltimoNumeral(false, ModoVentanaConcurso)));
    } else if (estado == kModificar) {
        // Only the mode: the stored reports stay.
        a_.PonTextoLinea(CajaLineaConcurso::Modo, ModoVentanaConcurso);
    }
    FocoPorEstado(CajaLineaConcurso::Modo);
}

bool EsBandaPermitidaConcurso(AnfitrionConcurso& a, const QString& banda) {
    using namespace panel_concurso;
    for (int b = 0; b < kBotonesBandaConcurso; ++b) {
        QAbstractButton* boton = a.BotonBanda(b);
        // The first button with this caption decides. The button's caption is trimmed but `banda`
        // is not, so callers pass it without blanks.
        if (!boton || boton->text().trimmed() != banda) continue;
        bool siNo = false;
        const int slot = SlotBanda(b, siNo);
        return Permitido(a, slot, siNo);
    }
    return false;
}

ClusterConcurso::ClusterConcurso(AnfitrionConcurso& anfitrion, QListWidget& lista, QCheckBox& fijarDx)
    : a_(anfitrion), lista_(lista), fijarDx_(fijarDx) {
    // Both handlers hold a bare `this`, with the list as their context, so this object has to stay
    // in place for as long as the list can emit.
    ui::Conecta(&lista_, &QListWidget::itemClicked, &lista_,
                     [this](QListWidgetItem* item) { ClicLista(lista_.row(item)); });
    ui::Conecta(lista_.model(), &QAbstractItemModel::rowsAboutToBeRemoved, &lista_,
                     [this](const QModelIndex&, int primera, int ultima) {
                         // Keeps the selected row pointing at the same spot when rows go. With row
                         // 10 selected, removing row 0 makes it 9; if the selected row itself is
                         // removed, the selection is dropped.
                         if (!SpotSeleccionado || IndiceSpotSeleccionado < primera) return;
                         if (IndiceSpotSeleccionado <= ultima) {
                             SpotSeleccionado = false;
                             IndiceSpotSeleccionado = 0;
                         } else {
                             IndiceSpotSeleccionado -= ultima - primera + 1;
                         }
                     });
}

void ClusterConcurso::SeleccionaUltimaYLimpia() {
    // Makes the last row current to bring the view to the end, then clears the current row so that
    // nothing looks chosen.
    lista_.setCurrentRow(lista_.count() - 1);
    lista_.scrollToBottom();
    lista_.setCurrentRow(-1);
}

void ClusterConcurso::Recibe(const QString& linea) {
    if (!comun::LineaClusterValida(linea)) return;
    // The list ends with one empty entry, which the line takes.
    if (lista_.count() == 0 || !lista_.item(lista_.count() - 1)->text().isEmpty())
        lista_.addItem(linea);
    else
        lista_.item(lista_.count() - 1)->setText(linea);
    // Restores the rule that the list ends with an empty entry, on which the next call relies.
    lista_.addItem(QString());
    // The newest lines and the empty entry stay.
    while (lista_.count() > TopeLista + 1) delete lista_.takeItem(0);
    // A chosen spot or the ticked box holds the view still while lines keep arriving.
    if (SpotSeleccionado || fijarDx_.isChecked()) return;
    MoviendoListaCluster = true;
    SeleccionaUltimaYLimpia();
    MoviendoListaCluster = false;
}

void ClusterConcurso::ClicLista(int fila) {
    using namespace panel_concurso;
    const QString estado = a_.EstadoConcurso();
    // The entry state is checked before the row, so a click during a correction or deletion beeps
    // and leaves both the line and the selected spot untouched.
    if (estado == kModificar || estado == QLatin1String("BORRAR")) {
        ui::beep();
        a_.EnfocaLinea(CajaLineaConcurso::FechaQso);
        return;
    }
    if (a_.ZonaEntradaConcurso() == QLatin1String("QSO")) {
        ui::beep();
        return;
    }
    // MoviendoListaCluster marks moves made by this class itself, which must not count as a choice
    // of the operator.
    if (fila < 0 || MoviendoListaCluster || fila >= lista_.count()) return;
    const QString linea = lista_.item(fila)->text();
    // The empty last entry and lines that aren't spots end here. The earlier selection is shown
    // again, so the highlight and IndiceSpotSeleccionado stay in step.
    if (!comun::EsLineaSpot(linea)) {
        MoviendoListaCluster = true;
        if (SpotSeleccionado)
            lista_.setCurrentRow(IndiceSpotSeleccionado);
        else
            SeleccionaUltimaYLimpia();
        MoviendoListaCluster = false;
        ui::beep();
        a_.ColocaFocoConcurso();
        return;
    }
    // A second click on the chosen spot undoes the choice, and on a new QSO it also clears the
    // callsign. The view follows new lines again unless the box is ticked.
    if (SpotSeleccionado && fila == IndiceSpotSeleccionado) {
        SpotSeleccionado = false;
        MoviendoListaCluster = true;
        SeleccionaUltimaYLimpia();
        IndiceSpotSeleccionado = 0;
        if (estado == kAlta) {
            a_.PonTextoLinea(CajaLineaConcurso::Indicativo, {});
            a_.EnfocaLinea(CajaLineaConcurso::Indicativo);
        } else {
            a_.EnfocaLinea(CajaLineaConcurso::FechaQso);
        }
        MoviendoListaCluster = false;
        return;
    }
    SpotSeleccionado = true;
    IndiceSpotSeleccionado = fila;
    if (estado != kAlta) {
        // Down until the new line after the last QSO; a line that does not
        // move ends the walk without filling anything.
        while (a_.QsosConcurso() >= a_.PosicionLineaActiva()) {
            const int antes = a_.PosicionLineaActiva();
            const QString estadoAntes = a_.EstadoConcurso();
            a_.NavegaAbajo();
            if (a_.PosicionLineaActiva() == antes && a_.EstadoConcurso() == estadoAntes) return;
        }
    }
    AplicaSpotClusterConcurso(linea);
}

void ClusterConcurso::AplicaSpotClusterConcurso(const QString& linea) {
    const QString frecuencia = comun::FrecuenciaLineaSpot(linea);
    // ObtieneBandaDeFrecuencia works in place: `banda` goes in as the frequency and comes out as
    // the band.
    QString banda = frecuencia;
    comun::ObtieneBandaDeFrecuencia(banda);
    // Checked before anything is written, so a refused spot changes none of the line's texts.
    if (!EsBandaPermitidaConcurso(a_, banda)) {
        ui::msgBox(QStringLiteral("La banda no es válida según la configuración del concurso"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"));
        a_.EnfocaLinea(CajaLineaConcurso::Indicativo);
        return;
    }
    // The save takes the line's band only while it is the chosen one: the
    // spot's band is chosen as its button would choose it.
    for (int i = 0; i < 20; ++i) {
        QAbstractButton* boton = a_.BotonBanda(i);
        if (!boton || boton->text() != banda) continue;
        // This has to come before the spot's values: PulsaBanda empties the frequencies on a
        // change of band and writes the previous mode into a new line.
        if (!boton->isChecked()) boton->click();
        break;
    }
    QString modo, reporte;
    a_.ModoPorFrecuencia(banda, frecuencia, modo, reporte);
    // The radio side gets the mode as the band plan gave it, USB or LSB, while the line further
    // down stores both as "SSB".
    if (VentanaCat* cat = a_.CatConcurso()) SintonizaFrecuenciaCluster(linea, *cat, modo);
    // The spot's frequency is a fallback for when the radio display shows none.
    if (a_.FrecuenciaRadio().isEmpty()) a_.PonFrecuenciaSpot(comun::FrecuenciaQsoDeSpot(frecuencia));
    QString indicativo = comun::IndicativoLineaSpot(linea);
    TextoComentarioSpot = comun::ComentarioLineaSpot(linea);
    paises::NormalizaIndicativoBarra(indicativo);
    a_.PonTextoLinea(CajaLineaConcurso::Banda, banda);
    a_.PonTextoLinea(CajaLineaConcurso::Modo,
                     modo == QLatin1String("USB") || modo == QLatin1String("LSB") ? QStringLiteral("SSB") : modo);
    // A copy is split for the country display; the line itself receives the whole normalized
    // callsign.
    QString base = indicativo, barra;
    paises::SeparaIndicativoBarra(base, barra);
    a_.MuestraPaisSpot(base, barra);
    a_.MuestraComentarioSpot(TextoComentarioSpot);
    a_.MuestraInfFrecuencia(false);
    // These reports come from the band plan for the spot's frequency and replace what a button
    // press may have put there.
    a_.PonTextoLinea(CajaLineaConcurso::RsEnviado, reporte);
    a_.PonTextoLinea(CajaLineaConcurso::RsRecibido, reporte);
    a_.PonTextoLinea(CajaLineaConcurso::Indicativo, indicativo);
    a_.EnfocaLinea(CajaLineaConcurso::Indicativo);
}

}  // namespace bv::radio
