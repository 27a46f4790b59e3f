// Modify (F3) and delete (F4) of a stored contest QSO, and Cancel (Esc).

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "contest/ventana/DiplomasConcurso.h"
#include "comun/Valores.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/ventana/ServiciosLogConcurso.h"
#include "contest/linea/TablasLogConcurso.h"
#include "contest/linea/VerificaQsoConcurso.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/db/Database.h"
#include "platform/modem/Mmvari.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/nucleo/GrabaQso.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/entrada/MuestraQso.h"
#include "qso/entrada/SalidaCajas.h"
#include "radio/paneles/ConsultaConcurso.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"
#include "stations/Estaciones.h"

namespace bv::concursos {

namespace flogconcurso_modifica {

using C = ColumnaLinea;

// EstadoConcurso holds one of these while an operation is open. CancelarClick chooses what to undo
// by it, and the modify and delete paths clear it when they finish.
const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kBorrar = QStringLiteral("BORRAR");
// The contest result columns, by position in LibroRidedir.
constexpr int kPrimeraColumnaConcurso = 38;
// Both ends are included, so the update covers the six columns 38 to 43, or fewer when the
// recordset has under 44 fields.
constexpr int kUltimaColumnaConcurso = 43;
constexpr int kColorRojoClaro = 12;

}  // namespace flogconcurso_modifica

using namespace flogconcurso_modifica;

// Hands out the one context kept in contexto_.Grabacion, so what a save opens in it is still there
// for the next. Book, parent and the band and mode indexes are refreshed on each call because they
// can change between saves. The base callsign, the book path and the countries are filled in just
// while they are empty, so a value set earlier wins.
qso::ContextoQso& FLogConcurso::ContextoGrabacion() {
    qso::ContextoQso& g = contexto_.Grabacion;
    g.Libro = contexto_.Libro;
    g.Padre = this;
    g.IndiceBandaActual = IndiceBandaActual;
    g.IndiceModoActual = IndiceModoActual;
    if (g.Entorno.IndicativoEstacionBase.isEmpty()) g.Entorno.IndicativoEstacionBase = contexto_.IndicativoEstacionBase;
    if (g.Entorno.BaseLibro.isEmpty() && contexto_.Libro) g.Entorno.BaseLibro = contexto_.Libro->path();
    if (!g.Paises) g.Paises = &Contexto().PaisesEnUso();
    return g;
}

// Keeps the satellite data of the QSO being stored for the lines that follow. A line that is not
// SAT keeps the satellite output alone. A SAT line fills the four Satelite boxes in the order
// satellite, band, mode, output, and PreparaLineaNuevoQso reads them back by the same indexes, so
// the two must change together.
void FLogConcurso::ConservaSatelite() {
    if (ViaQsoLinea != QLatin1String("SAT")) {
        SalidaSatConservada = TextoCaja(qso::CajaDeColumna(qso::col::SalidaSat));
    } else {
        Satelite(0)->setText(TextoCaja(qso::CajaDeColumna(qso::col::Satelite)));
        Satelite(1)->setText(TextoCaja(qso::col::Banda));
        Satelite(2)->setText(TextoCaja(qso::col::Modo));
        Satelite(3)->setText(TextoCaja(qso::CajaDeColumna(qso::col::SalidaSat)));
    }
}

// Swaps the QSO form for the list of lines. It returns at once when the list already stands alone,
// so the other methods call it without testing which view is open. ZonaEntrada is set in the same
// step as the swap to keep it in agreement with the view.
void FLogConcurso::MuestraLineasQso() {
    if (!DatosQsos->isVisible() && FrameLista->isVisible()) return;
    qso::Qso().ZonaEntrada = QStringLiteral("LINEAQSOS");
    Libro->setText(QStringLiteral("F10 Ficha QSO"));
    DatosQsos->hide();
    FrameLista->show();
}

// Opens the current line for editing and leaves the write to ModificaQsoConcurso. Whatever is
// switched here (navigation, box modes, callbook sources, side panels, buttons) is switched back
// both there after the commit and in the MODIFICAR branch of CancelarClick, so a change here needs
// its counterpart in both.
void FLogConcurso::ModificarRegClick() {
    if (!QsosConcurso || TotalQsosConcurso <= 0 || PosicionUltimaLinea > TotalQsosConcurso) return;
    const int l = lineaActual_;
    // 1.
    const QString antes = Caja(C::Indicativo, l)->text();
    // Captured by value, since the function object is kept after this call ends and must go on
    // giving the callsign as it was before the operator types over it.
    qso::Qso().IndicativoAnterior = [antes] { return antes; };
    // 2.
    EstadoConcurso = kModificar;
    HabilitaFuentesCallbook(true);
    HabilitaPanelesLaterales(false);
    // 3, 4.
    MuestraLineasQso();
    DeshabilitaBotonesConcurso();
    // 5.
    BloqueaCamposLinea(qso::kArrastreManual);
    qso::ActivaArrastreCajasEstacion(qso::kArrastreManual, *this);
    qso::ActivaArrastreCajasQso(qso::kArrastreManual, *this);
    // These two exceptions come after the calls for whole groups of boxes. Station box 0 and the
    // QSO number take the automatic mode, the one the other boxes return to when the edit ends.
    PonArrastreEstacion(0, qso::kArrastreAutomatico);
    PonArrastreCaja(qso::col::NumeroQso, qso::kArrastreAutomatico);
    // 6, 7.
    qso::MuestraRegistroEnCajasConcurso(Caja(C::NumeroQso, l)->text(), antes, *this, *QsosConcurso);
    CopiaLineaARegistroQso(l);
    // 8.
    IndicativoLinea.clear();
    // Navigation stays off until the edit is stored or cancelled, because lineaActual_ must still
    // point at the line being edited when ModificaQsoConcurso reads it.
    NavegacionLineas = false;
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Caja(C::HoraQso, l)->setFocus();
}

// Stores the line opened by ModificarRegClick. The order is checks, one transaction, then the
// return to browsing. A return before the commit skips the code that clears EstadoConcurso and
// locks the boxes, so the edit stays open to be corrected and accepted again, or cancelled.
void FLogConcurso::ModificaQsoConcurso() {
    if (!QsosConcurso || QsosConcurso->eof() || QsosConcurso->bof()) return;
    const int l = lineaActual_;
    // 1.
    if (TablasValidaConcurso::TieneRegla(Slot(1), ReglaNombre::ControlMunicipio) &&
        CumplePatron(Prefijo->text(), QStringLiteral("EA*"))) {
        // Under the ControlMunicipio rule with a prefix such as EA4, the literal received is the
        // municipality code. It is copied to the QSO box and the station box before the validation
        // below reads the first of them.
        const QString codigo = Caja(C::LiteralRecibido, l)->text();
        PonTextoCaja(qso::col::CodigoMunicipio, codigo);
        PonTextoEstacion(estaciones::campo::CodigoMunicipio, codigo);
    }
    // 2.
    if (!CompruebaDiplomaAlGrabar(*this, true)) return;
    // 3.
    // An empty municipality code would empty the province of the QSO.
    QString codigoMunicipio = TextoCaja(qso::col::CodigoMunicipio);
    if (!comun::EstaEnBlanco(codigoMunicipio)) {
        // The box is validated as if in a new QSO, and the state is emptied right after so that it
        // covers this one call. EstadoEntrada belongs to the shared QSO state; EstadoConcurso
        // remains MODIFICAR.
        qso::Qso().EstadoEntrada = kAlta;
        qso::ValidaCajaQsoAlSalir(qso::col::CodigoMunicipio, *this);
        qso::Qso().EstadoEntrada.clear();
    }
    // 4.
    CopiaLineaARegistroQso(l);
    CopiaRegistroQsoALinea(l);
    // 5. The lines are shown first so the refused box can take the focus.
    MuestraLineasQso();
    if (!VerificaDatosQsoConcurso()) return;

    // The window's own context: the awards database it keeps open is the one
    // the update writes through.
    qso::ContextoQso& c = ContextoGrabacion();
    // Done before the transaction is built because c.Diplomas is handed to its constructor: a
    // database opened later would not be part of it. The returned value itself is not needed.
    try {
        if (!c.Entorno.BaseDiplomas.isEmpty()) qso::DiplomasDe(c);
    } catch (const db::DbError&) {
        // The update reports an awards database it cannot read.
    }
    const paises::EstadoPaises& p = c.Paises ? *c.Paises : paises::Paises();
    try {
        // 6 to 8 are one write: a refused or failing update leaves the row as it was.
        db::Transaction t(contexto_.Libro, {p.BasePaisesAbierta(), c.Estaciones, c.Diplomas});
        // 6.
        QsosConcurso->edit();
        // The same index i picks the field definition, the value and the column to write, so the
        // values must follow the column order of the recordset.
        const QVector<db::FieldDef>& campos = QsosConcurso->fields();
        const qso::ValoresQso& valores = ValoresCampos();
        for (int i = kPrimeraColumnaConcurso; i <= kUltimaColumnaConcurso && i < campos.size(); ++i)
            QsosConcurso->setValue(i, qso::ValorColumnaPosicional(campos[i], valores[size_t(i)]));
        QsosConcurso->update();
        // 7.
        ConservaSatelite();
        // 8.
        if (!qso::GrabaQsoModificado(*this, *QsosConcurso, c)) return;
        // Reached after both the contest columns and the rest of the QSO are written. On the
        // return above, or on an exception, t is destroyed without a commit, and that undoes the
        // columns already updated.
        t.commit();
    } catch (const db::DbError& error) {
        c.Diplomas.reset();  // opened again by the next save
        ui::msgBox(QStringLiteral("No se ha podido modificar el QSO.\r\n\r\n") + error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    // 9.
    EstadoConcurso.clear();
    // From here on the QSO is stored, so the window goes back to browsing: this block reverses,
    // item by item, what ModificarRegClick set up.
    MuestraLineasQso();
    NavegacionLineas = true;
    BloqueaCamposLinea(qso::kArrastreAutomatico);
    qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
    qso::ActivaArrastreCajasQso(qso::kArrastreAutomatico, *this);
    HabilitaBotonesConcurso();
    Timer2->stop();
    ColoreaFechaLinea(true, lineaActual_);
    HabilitaFuentesCallbook(false);
    HabilitaPanelesLaterales(true);
    // 10.
    ActMultClick();
    // 11.
    ActualizaDiplomaPendiente(*this);
    // 12.
    CalculaTotalesConcurso();
    CajaActual(C::FechaQso)->setFocus();
}

// Marks the line for deletion and touches no data. The callsign turns light red and Accept and
// Cancel are enabled; BorraQsoConcurso then asks and deletes, while the BORRAR branch of
// CancelarClick takes the mark away.
void FLogConcurso::BorrarRegClick() {
    if (!QsosConcurso || TotalQsosConcurso <= 0 || PosicionUltimaLinea > TotalQsosConcurso) return;
    HabilitaPanelesLaterales(false);
    NavegacionLineas = false;
    EstadoConcurso = kBorrar;
    DeshabilitaBotonesConcurso();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    ColoreaIndicativoLinea(kColorRojoClaro);
    CajaActual(C::FechaQso)->setFocus();
}

// Asks for confirmation, deletes the current QSO and reads the contest again from its first row.
// Whether the answer is no, the deletion is refused or the reading fails with a database error,
// control reaches the closing steps, which clear EstadoConcurso and turn navigation on. An early
// return added in the middle would leave the window stuck in the delete state.
void FLogConcurso::BorraQsoConcurso() {
    if (!QsosConcurso || QsosConcurso->eof() || QsosConcurso->bof()) return;
    // 1, 2.
    const bool si = ui::msgBox(QStringLiteral("De verdad quiere BORRAR este Contacto"), ui::Buttons::YesNo,
                               ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE CONTACTO"), this,
                               ui::Answer::No) == ui::Answer::Yes;
    // The mark goes before the answer is looked at, so it is removed for yes and no alike.
    ColoreaIndicativoLinea(qso::kColorBlanco);
    if (si) {
        // 3.1, 3.2: the award-list warning, then the row with its marks.
        qso::ContextoQso& c = ContextoGrabacion();
        // A refused deletion repaints the date and nothing else: the total, the line position and
        // the recordset still describe the same QSOs.
        if (!qso::BorraQsoLibro(*QsosConcurso, c)) {
            ColoreaFechaLinea(true, lineaActual_);
        } else {
            // 3.3.
            RecorreLineasQso();
            PosicionUltimaLinea = 0;
            // The total is adjusted by hand, before any reading. From 5 QSOs it goes to 4 and the
            // recordset is read again; from 1 it goes to 0 and the empty contest is loaded
            // instead.
            --TotalQsosConcurso;
            lineaActual_ = 0;
            try {
                if (TotalQsosConcurso <= 0) {
                    // 3.4.
                    TotalQsosConcurso = 0;
                    CargaLineasQsoConcurso();
                    if (!ModoCluster) MuestraMarcosSeleccion();
                } else {
                    // 3.5. The recordset drops the deleted row when read again.
                    QsosConcurso->requery();
                    QsosConcurso->moveFirst();
                    RellenaLineasQso();
                    ColoreaFechaLinea(true, lineaActual_);
                    MuestraQsoActivo();
                    ActualizaContadorQsos();
                }
            } catch (const db::DbError& error) {
                // The row is already deleted at this point, so the message speaks of reading alone
                // and the method carries on with the totals.
                ui::msgBox(
                    QStringLiteral("No se han podido leer los QSO del concurso.\r\n\r\n") + error.message(),
                    ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
            }
            // 3.6.
            if (TotalQsosConcurso > 0) ActMultClick();
            // Runs with no QSO left as well, unlike the step above, so the totals of an emptied
            // contest are worked out again.
            CalculaTotalesConcurso();
        }
    } else {
        // 4.
        ColoreaFechaLinea(true, lineaActual_);
    }
    // 5.
    ActualizaDiplomaPendiente(*this);
    MuestraLineasQso();
    // 6.
    EstadoConcurso.clear();
    HabilitaBotonesConcurso();
    HabilitaPanelesLaterales(true);
    CajaActual(C::FechaQso)->setFocus();
    NavegacionLineas = true;
}

// Undoes one thing at a time. A voice call, a CW sending or a digital macro under way is stopped
// first, and each of them returns, so the open QSO survives and it takes another press to cancel
// it. With nothing being sent, EstadoConcurso decides what is undone; when it is empty the method
// ends after hiding the panels.
void FLogConcurso::CancelarClick() {
    // 1.
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("ComentarioSpot"))) w->hide();
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("Label38(25)"))) w->hide();
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("InfFrecuencia"))) w->show();
    // Closing this panel does not return: the same press goes on to the steps below.
    if (PanelRepeticion->isVisible()) {
        PanelRepeticion->hide();
        PanelDxcc->show();
        MuestraFrameMenuActivo(true);
        if (QWidget* w = findChild<QWidget*>(QStringLiteral("ListaRepeticion"))) w->hide();
    }
    // 2. A transmission under way first.
    if (CqFoniaEnCurso()) {
        LlamadasVoz->Cancela();
        ColocaFocoIndicativoConcurso();
        return;
    }
    if (CwEnviando()) {
        Manipulador->ParaEnvio();
        return;
    }
    if (MacroDigitalEnCurso()) {
        radio::FinalizaTransmision(*PanelRadio);
        // Without a modem object the radio side is still ended and the repetition still reset.
        if (modem::MMVARI* m = ModemCw()) m->setBTX(false);
        radio::Digital().RepeticionCqDigital[0] = 0;
        radio::Transmision().FinTxAutomatico = false;
        ColocaFoco();
        return;
    }
    const int l = lineaActual_;
    // Gives the path of the open countries database, or an empty text when none is open.
    auto basePaises = [this] {
        const auto& base = Contexto().PaisesEnUso().BasePaisesAbierta();
        return base ? base->path() : QString();
    };
    if (EstadoConcurso == kAlta) {
        paises::BorraPrefijoProvisional(basePaises());
        MuestraLineasQso();
        // A new line is left as if the up arrow had been pressed. This branch does not clear
        // EstadoConcurso, so NavegaLineasQso is entered with the state still at ALTA.
        qint16 arriba = qso::kTeclaArriba;
        NavegaLineasQso(arriba);
    } else if (EstadoConcurso == kModificar) {
        paises::BorraPrefijoProvisional(basePaises());
        HabilitaFuentesCallbook(false);
        EstadoConcurso.clear();
        NavegacionLineas = true;
        MuestraLineasQso();
        ColoreaFechaLinea(true, l);
        // What was typed is dropped by showing the stored row over the line again. Without a
        // current row there is nothing to reload and the line keeps its text.
        if (QsosConcurso && !QsosConcurso->eof() && !QsosConcurso->bof()) {
            qint32 fila = l;
            qso::MuestraQsoEnListaConcurso(fila, *this, *QsosConcurso);
            if (ConControlRecibido) {
                const QString literal = Caja(C::LiteralRecibido, l)->text();
                // The literal received has priority over the serial: a literal "M" shows "M",
                // while an empty literal with serial 0012 shows "0012".
                PonCaja(C::ControlRec, l, literal.isEmpty() ? Caja(C::NumeralRecibido, l)->text() : literal);
            }
            MuestraQsoActivo();
        }
        BloqueaCamposLinea(qso::kArrastreAutomatico);
        qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
        qso::ActivaArrastreCajasQso(qso::kArrastreAutomatico, *this);
        HabilitaBotonesConcurso();
        HabilitaPanelesLaterales(true);
        Caja(C::FechaQso, l)->setFocus();
    } else if (EstadoConcurso == kBorrar) {
        // No box was opened for editing, so there are no box modes to restore and no row to
        // reload, unlike in the modify branch.
        EstadoConcurso.clear();
        NavegacionLineas = true;
        HabilitaBotonesConcurso();
        MuestraLineasQso();
        ColoreaFechaLinea(true, l);
        HabilitaPanelesLaterales(true);
        ColoreaIndicativoLinea(qso::kColorBlanco);
        Caja(C::FechaQso, l)->setFocus();
    } else if (EstadoConcurso == QLatin1String("QrzCom1") || EstadoConcurso == QLatin1String("QrzCom2")) {
        // The look-up gives back the buttons it kept and the state it left.
        const bool alta = EstadoConcurso == QLatin1String("QrzCom1");
        if (Consulta) {
            Consulta->Cancela();
        } else {
            HabilitaFuentesCallbook(true);
        }
        // Cancelling a look-up goes back to the QSO it was started from: QrzCom1 returns to ALTA
        // and QrzCom2 to MODIFICAR. Another press then cancels that QSO.
        EstadoConcurso = alta ? kAlta : kModificar;
        Mapas->setEnabled(true);
        (CadaCqActivo ? Caja(C::ZonaRecibida, l) : Caja(C::RsRecibido, l))->setFocus();
    }
}

}  // namespace bv::concursos
