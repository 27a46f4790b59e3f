// The stations window: the commands that add, modify and delete cards, the
// QSL commands, the maps and rotor commands, the callbook buttons and the
// place pickers.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "countries/FAltaPais.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/FilasPaises.h"
#include "countries/PanelPais.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/Avisos.h"
#include "qsl/FTipoQsl.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/nucleo/ConfirmaPais.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/estadistica/Estadistica.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/entrada/MapasEntrada.h"
#include "qso/nucleo/VerificaCampos.h"
#include "stations/CallbookCd.h"
#include "stations/ConsultaInternet.h"
#include "stations/Estaciones.h"
#include "stationswindow/FEstaciones.h"

#include "platform/ui/Manejador.h"
#include "qsl/Imetidir.h"

namespace bv::estaciones {

namespace {

// Takes a station card through its edits and hands its data to the QSL dialogs, maps, rotor and
// callbooks. An edit command puts one of these words in the shared EstadoEntrada, switches the
// other commands off and leaves Aceptar and Cancelar as the ways on. The save and delete routines
// then write inside a transaction and clear the word when they are done; a failed save keeps it,
// so the user can correct the boxes and accept again. Callbook data goes into the current row as
// pending values, and the QSL and look-up commands borrow EstadoEntrada for their own words while
// they run.
const QString kAltaEd = QStringLiteral("ALTA");
const QString kModificarEd = QStringLiteral("MODIFICAR");
const QString kBorrarEd = QStringLiteral("BORRAR");

// A size of zero or less means the field has no limit. With size 5, "MADRID" becomes "MADRI" and
// "LUGO" stays whole.
QString Recorta(const QString& texto, const db::FieldDef& campo) {
    return campo.size > 0 && texto.size() > campo.size ? texto.left(campo.size) : texto;
}

}  // namespace

// --- preparing the edits ---

void FEstaciones::AltaRegClick() {
    // Only prepares an empty card: nothing reaches the database until GrabaNuevaEstacion. The
    // callbook sources go off because there is no stored row yet to receive their data.
    TitulosPlanos();
    estaciones::LimpiaFuentesCallbook(static_cast<BotonesFuenteDatos&>(*this));
    HabilitaFuentesCallbook(*this, false);
    qso::EstadoQso& q = qso::Qso();
    q.EstadoEntrada = kAltaEd;
    zonaFicha_ = QStringLiteral("ESTACIONES");
    // The boxes stay in manual drag while a card is being edited; both saves put them back to
    // automatic.
    qso::ActivaArrastreCajasEstacion(qso::kArrastreManual, *this);
    DeshabilitaBotonesEstaciones();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setVisible(true);
    // The row mark has to come off before filaActual_ returns to 0, or the old row would keep its
    // colour.
    ColoreaFilaQsoEstacion(false, filaActual_);
    numeroFichas_ = 0;
    filaActual_ = 0;
    ordenQsoActual_ = 0;
    numeroQsos_ = 0;
    qso::LimpiaCajasEstacion(*this);
    Text2(13)->clear();
    paises::LimpiaDatosPais(*this);
    qso::LimpiaListaQsos(*this);
    qso::LimpiaCuadroBandas(*Estadisticas);
    fuente_ = FuenteDatos::Nueva;
    // The current box and its length limit are set for box 0 before the focus lands there, so
    // typing starts under the callsign's limit.
    q.CajaActual = 0;
    qso::AjustaLongitudCamposEstacion(0, *this);
    teclasActivas_ = true;
    EnfocaEstacion(0);
}

// Works on the card already shown and its current row, so no box is cleared. Unlike the add and
// delete commands it makes no call to switch the callbook sources off: a look-up can complete the
// card during a modification and come back to it.
void FEstaciones::ModificarRegClick() {
    qso::Qso().EstadoEntrada = kModificarEd;
    zonaFicha_ = QStringLiteral("ESTACIONES");
    DeshabilitaBotonesEstaciones();
    ColoreaFilaQsoEstacion(false, filaActual_);
    qso::ActivaArrastreCajasEstacion(qso::kArrastreManual, *this);
    // A stored card keeps its callsign.
    PonArrastreEstacion(0, qso::kArrastreAutomatico);
    teclasActivas_ = true;
    // Box 0 is locked, so editing starts at the next one.
    EnfocaEstacion(1);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setVisible(true);
}

// Deletes nothing by itself; it sets the state that BorraEstacion ends. The focus goes to
// Cancelar, so a key pressed without thinking falls on the way out and not on the deletion.
void FEstaciones::BorrarRegClick() {
    teclasActivas_ = false;
    qso::Qso().EstadoEntrada = kBorrarEd;
    HabilitaFuentesCallbook(*this, false);
    DeshabilitaBotonesEstaciones();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setVisible(true);
    Cancelar->setFocus(Qt::OtherFocusReason);
}

// --- the saves ---

// The country of the card's callsign on the country row and in box 7, the
// distance and bearing, and the type check of the boxes. False (the focus
// on the box to correct) when a box holds a value of the wrong type.
bool FEstaciones::VerificaFicha(std::vector<QVariant>& valores) {
    // Uses the country state as it stands, so both saves call BuscaPaisIndicativo for the card's
    // callsign before coming here. Otherwise the country of a QSO in the list could be written on
    // the card.
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    paises::MuestraDatosPais(*this, p, entrada_.LongitudPropiaEnUso(), entrada_.LatitudPropiaEnUso());
    // Box 7 must be filled before the boxes are read below, because the value checked and stored
    // comes from the box and not from the label.
    PonTextoEstacion(7, Pais->text());
    QString locator;
    ObtieneLocatorEstaciones(locator);
    MuestraDistanciaRumbo(locator, QString());
    const db::TableDef& def = entrada_.DefinicionEstacionesEnUso();
    // The last field of the table is left out: 20 fields give 19 values, numbered 0 to 18. An
    // empty definition gives -1, which the max turns into an empty list.
    const int cuenta = int(def.fields.size()) - 1;
    valores.assign(size_t(std::max(cuenta, 0)), QVariant());
    // Value i, box i and field i share the same number throughout the save. Values with no box of
    // their own stay null.
    for (int i = 0; i < cuenta && i < kCajasFicha; ++i) valores[size_t(i)] = TextoEstacion(i);
    int campo = -1;
    // The check gets a writable span, so it may change a value in place as well as reject it. On a
    // rejection campo holds the field's number, which is also the box to focus.
    if (!qso::VerificaTiposCampos(def, std::span<QVariant>(valores.data(), valores.size()), campo)) {
        EnfocaEstacion(campo);
        return false;
    }
    // The checked values go back to the boxes, so the card shows what is about to be stored.
    // EscribeFicha also reads some boxes directly.
    for (int i = 0; i < cuenta && i < kCajasFicha; ++i)
        PonTextoEstacion(i, valores[size_t(i)].isNull() ? QString() : valores[size_t(i)].toString());
    return true;
}

// Fields 0 to n-2 from the boxes, the postal code joined to the town and the
// QSL mark, into the row being added or edited.
void FEstaciones::EscribeFicha(db::Recordset& t, const std::vector<QVariant>& valores) {
    // The caller must have called addNew or edit on the row, and must call update afterwards; this
    // method only sets values.
    const QVector<db::FieldDef>& campos = t.fields();
    for (int i = 0; i < int(valores.size()) && i < int(campos.size()) - 1; ++i) {
        const QString texto = Recorta(valores[size_t(i)].toString(), campos[i]);
        // An empty text is stored as null, so clearing a box clears the field.
        t.setValue(i, texto.isEmpty() ? QVariant() : QVariant(texto));
    }
    // Has to follow the loop, since it replaces what the loop put in the postal code field. Box 12
    // with "28001" and box 4 with "MADRID" give "28001-MADRID", cut to the field's size, so a long
    // town loses its end and not the code. With box 12 empty the loop's value stays.
    if (!TextoEstacion(12).isEmpty() && campo::Codigo_Postal < campos.size())
        t.setValue(campo::Codigo_Postal, Recorta(TextoEstacion(12) + QLatin1Char('-') + TextoEstacion(4),
                                                 campos[campo::Codigo_Postal]));
    // The membership test is an optional hook; without it the card is marked "NO".
    const bool socio = entrada_.EsSocioAsociacion && entrada_.EsSocioAsociacion(TextoEstacion(0));
    PonMarcaSocio(socio ? QStringLiteral("SI") : QStringLiteral("NO"), socio);
    // Tables without this column can still be saved: the value is skipped when the field is not
    // found.
    if (t.fieldIndex(QStringLiteral("NoEnviarQslActivacion")) >= 0)
        t.setValue(QStringLiteral("NoEnviarQslActivacion"), NoEnviaQslActivacion());
}

void FEstaciones::GrabaNuevaEstacion() {
    // The directory is keyed by the callsign without its portable part.
    QString indicativo = TextoEstacion(0).trimmed(), barra;
    // The split changes indicativo itself, so "EA1ABC/P" is looked up and stored as EA1ABC. The
    // base callsign also goes back to box 0, because field 0 is written from the box.
    paises::SeparaIndicativoBarra(indicativo, barra);
    PonTextoEstacion(0, indicativo);
    // A blank callsign has no country to look for.
    if (indicativo.isEmpty()) {
        qso::AvisaDatoEnBlanco(QStringLiteral("INDICATIVO"));
        EnfocaEstacion(0);
        return;
    }
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    p.BuscaPaisIndicativo(indicativo);
    // An unknown prefix is dealt with here, before VerificaFicha reads the country state into the
    // card.
    if (!p.PaisEncontrado) paises::VerificaPaisNuevo(indicativo, p, this);
    std::vector<QVariant> valores;
    if (!VerificaFicha(valores)) return;
    try {
        db::Database& base = *contexto_.Estaciones;
        // The search for a duplicate and the insertion share one transaction. The early return for
        // a known callsign leaves it without a commit.
        db::Transaction escritura(base);
        auto t = base.openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
        t->setIndex(QStringLiteral("ClaveIndicativo"));
        t->seek(QStringLiteral("="), {indicativo});
        if (!t->noMatch()) {
            // The table is released before the message box, which can stay open as long as the
            // user likes.
            t.reset();
            ui::msgBox(QStringLiteral("El Indicativo ya esta registrado"), ui::Buttons::Ok,
                       ui::Icon::Information, QStringLiteral("VERIFICAR INDICATIVO"), this);
            EnfocaEstacion(0);
            return;
        }
        t->addNew();
        EscribeFicha(*t, valores);
        t->update();
        t.reset();
        escritura.commit();
    } catch (const db::DbError& e) {
        // EstadoEntrada is still "ALTA" after a failure, and the boxes keep their text, so Aceptar
        // can try the same card again.
        ReportaErrorBase(QStringLiteral("grabar la ficha. No se ha guardado ningún dato"), e.message());
        EnfocaEstacion(0);
        return;
    }
    // The new card does not belong to a found set, as AltaRegClick set the counts to zero. That is
    // why just the add and search commands come back here, instead of the whole set through
    // HabilitaBotonesEstaciones.
    teclasActivas_ = false;
    qso::Qso().EstadoEntrada.clear();
    AltaReg->setEnabled(true);
    ConsultaReg->setEnabled(true);
    FinClientes->setVisible(true);
    Aceptar->setEnabled(false);
    Cancelar->setVisible(false);
    qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
    AltaReg->setFocus(Qt::OtherFocusReason);
}

void FEstaciones::GrabaModificacionEstacion() {
    // The row to store is the current one of the found set. Without a set nothing is touched and
    // the modification stays open.
    db::Recordset* f = FichasEstaciones();
    if (!f) return;
    // The card's own country: the list may have moved the country state to a QSO's.
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    p.BuscaPaisIndicativo(TextoEstacion(0));
    if (!p.PaisEncontrado) paises::VerificaPaisNuevo(TextoEstacion(0), p, this);
    std::vector<QVariant> valores;
    if (!VerificaFicha(valores)) return;
    try {
        db::Transaction escritura(*contexto_.Estaciones);
        // The row may already be in edit, left so by the previous save or by CopiaDesdeCd with
        // callbook values pending. Calling edit again could lose those values, so it is called
        // only when no edit is open.
        if (f->editMode() == db::Recordset::EditMode::None) f->edit();
        EscribeFicha(*f, valores);
        f->update();
        escritura.commit();
    } catch (const db::DbError& e) {
        // The row as stored; the boxes keep what was typed, to store again or cancel.
        try {
            // Undoing the edit can fail too. That second error is swallowed so that the message
            // below reports the one that stopped the save.
            f->cancelUpdate();
        } catch (const db::DbError&) {
        }
        ReportaErrorBase(QStringLiteral("grabar la ficha. No se ha guardado ningún dato"), e.message());
        EnfocaEstacion(1);
        return;
    }
    try {
        // The current row is left ready for editing after the save. A failure here does no harm,
        // because the next save or disc copy opens the edit itself when it finds none.
        f->edit();
    } catch (const db::DbError&) {
    }
    qso::Qso().EstadoEntrada.clear();
    HabilitaBotonesEstaciones();
    MuestraNumeroEstaciones();
    Aceptar->setEnabled(false);
    Cancelar->setVisible(false);
    ColoreaFilaQsoEstacion(true, filaActual_);
    // The boxes are locked again and the active zone moves from the card to the contact list,
    // where the focus ends.
    qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
    zonaFicha_ = QStringLiteral("CONTACTOS");
    teclasActivas_ = true;
    EnfocaCelda(filaActual_);
}

void FEstaciones::BorraEstacion() {
    qso::EstadoQso& q = qso::Qso();
    // "No" is the default answer, so pressing Enter on the question keeps the station.
    const ui::Answer r = ui::msgBox(QStringLiteral("De verdad quiere BORRAR esta ESTACION"), ui::Buttons::YesNo,
                                    ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE COMUNIDAD"), this,
                                    ui::Answer::No);
    db::Recordset* f = FichasEstaciones();
    bool borrada = false;
    if (r == ui::Answer::Yes && f) {
        try {
            db::Transaction escritura(*contexto_.Estaciones);
            // The row often has an edit open, since a save ends by starting one. It is cancelled
            // first, because the deletion has to act on the stored row.
            if (f->editMode() != db::Recordset::EditMode::None) f->cancelUpdate();
            f->deleteRecord();
            escritura.commit();
            // Set after the commit, so an error at any step, the commit included, leads to the
            // branch that keeps the card on screen.
            borrada = true;
        } catch (const db::DbError& e) {
            ReportaErrorBase(QStringLiteral("borrar la ficha"), e.message());
            try {
                // Puts the surviving row back in edit, the state the other commands leave it in.
                if (f->editMode() == db::Recordset::EditMode::None) f->edit();
            } catch (const db::DbError&) {
            }
        }
    }
    // A "No", the lack of a found set and a database error all end here: the card and its list
    // stay as they were and the commands come back.
    if (!borrada) {
        q.EstadoEntrada.clear();
        MuestraNumeroEstaciones();
        teclasActivas_ = true;
        HabilitaFuentesCallbook(*this, true);
        HabilitaBotonesEstaciones();
        ColoreaFilaQsoEstacion(true, filaActual_);
        EnfocaCelda(filaActual_);
        return;
    }
    // As in the add command, the row loses its colour while filaActual_ still points to it. The
    // counts then go to zero even if the search had found more stations, so the user has to search
    // again to go on.
    ColoreaFilaQsoEstacion(false, filaActual_);
    qso::LimpiaCajasEstacion(*this);
    Text2(13)->clear();
    paises::LimpiaDatosPais(*this);
    qso::LimpiaListaQsos(*this);
    numeroFichas_ = 0;
    filaActual_ = 0;
    ordenQsoActual_ = 0;
    numeroQsos_ = 0;
    q.EstadoEntrada.clear();
    HabilitaBotonesEstaciones();
    AltaReg->setFocus(Qt::OtherFocusReason);
}

// --- QSL of the marked QSO ---

void FEstaciones::QslClick() {
    qso::EstadoQso& q = qso::Qso();
    // A list row without a number holds no QSO, so the command just returns the focus to it.
    const QString numero = TextoCelda(qso::CeldaLista::NumeroQso, filaActual_).trimmed();
    if (!contexto_.Libro || numero.isEmpty()) {
        EnfocaCelda(filaActual_);
        return;
    }
    q.EstadoEntrada = QStringLiteral("QSL");
    qsl::SeleccionQsl& s = qsl::Seleccion();
    // Assumed cancelled until the dialog says otherwise. If the QSO is not found, the query fails
    // or the dialog is closed, the row below stays unchanged.
    s.TipoQslCancelado = true;  // `QslSinEmitir`
    try {
        auto consulta = contexto_.Libro->openRecordset(
            QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ? AND NumeroQso = ?"),
            db::RecordsetType::Dynaset, {TextoEstacion(0), numero.toLongLong()});
        if (!consulta->eof()) {
            s.ViaQslSeleccionada.clear();
            // The shared selection only borrows the recordset, which consulta owns and destroys at
            // the end of the try block. The pointer is therefore cleared after the dialog, and in
            // the catch too, so it never outlives the query.
            s.ConsultaQsl = consulta.get();
            qsl::MuestraTipoQsl(contexto_.Libro);
            s.ConsultaQsl = nullptr;
        }
    } catch (const db::DbError& e) {
        s.ConsultaQsl = nullptr;
        ReportaErrorBase(QStringLiteral("leer el QSO"), e.message());
    }
    // Events still waiting from the dialog are handled while EstadoEntrada says "QSL", before the
    // window returns to its idle state.
    QApplication::processEvents();
    q.EstadoEntrada.clear();
    // These two calls refresh only the row on screen: today's date as the sending date, and the
    // pending QSL cell blank.
    if (!s.TipoQslCancelado) {
        PonTextoCelda(qso::CeldaLista::FechaEnvioQsl, filaActual_,
                      platform::Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
        PonTextoCelda(qso::CeldaLista::EnvioQsl, filaActual_, QString());
    }
    EnfocaCelda(filaActual_);
}

// The QSO is the logbook's row of the base callsign and the number; the
// dialog's accept writes the date and the country's confirmed mark (on the
// QSO's own country key) in one go, and only then does the row show it.
void FEstaciones::RecibirQslClick() {
    const QString numero = TextoCelda(qso::CeldaLista::NumeroQso, filaActual_).trimmed();
    // The callsign comes from the list row and not from the card, as a QSO may have been logged
    // under a portable form of it.
    QString indicativo = TextoCelda(qso::CeldaLista::Indicativo, filaActual_), barra;
    if (!contexto_.Libro || numero.isEmpty()) {
        EnfocaCelda(filaActual_);
        return;
    }
    paises::SeparaIndicativoBarra(indicativo, barra);
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    const qso::ContextoConfirmacion confirmacion{contexto_.Libro, p.BasePaisesAbierta(), contexto_.BaseDiplomas,
                                                 this};
    const bool recibida = qso::ConfirmaRecepcionQsl(indicativo, qint32(numero.toLongLong()), confirmacion);
    if (recibida)
        PonTextoCelda(qso::CeldaLista::FechaReciboQsl, filaActual_,
                      platform::Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
    // The shared country record back on the station's own country.
    QString base = TextoEstacion(0), barraFicha;
    paises::SeparaIndicativoBarra(base, barraFicha);
    // Done whether or not the QSL was accepted, since the confirmation may have moved the shared
    // country record. The statistics are redrawn after it, and only if something was confirmed.
    p.BuscaPaisIndicativo(base);
    if (recibida) MuestraEstadistica(TextoEstacion(0));
    EnfocaCelda(filaActual_);
}

// --- the data-source buttons ---

// CallBook and HamCall: the disc's answer for the callsign shown goes into
// the current row of the found set as pending values; it is stored only by
// a modification.
void FEstaciones::CopiaDesdeCd(FuenteDatos fuente) {
    RegistroEstacion* r = contexto_.TablaEstaciones;
    db::Recordset* f = FichasEstaciones();
    const QString indicativo = TextoEstacion(0);
    try {
        if (r && !indicativo.trimmed().isEmpty()) {
            // The shared directory record serves as a scratch row: addNew opens it, the disc
            // routine fills it and its values are copied to the found set. No update is called on
            // it here, so this new row is not added to the directory.
            db::Recordset& t = r->Tabla();
            if (t.editMode() != db::Recordset::EditMode::None) t.cancelUpdate();
            t.addNew();
            paises::EstadoPaises& p = entrada_.PaisesEnUso();
            const bool hallado = fuente == FuenteDatos::HamCall ? CopiaDatosHamCallCd(indicativo, *r, p)
                                                                : CopiaDatosCallBookCd(indicativo, *r, p);
            // The found set must have a current row to receive the data; with none, the disc's
            // answer is dropped.
            if (hallado && f && !f->eof() && !f->bof()) {
                if (f->editMode() == db::Recordset::EditMode::None) f->edit();
                // Copies fields 0 to n-2, leaving out the last one as the saves do, and stops
                // earlier if the found set has fewer fields.
                for (int i = 0; i <= t.fieldCount() - 2 && i < f->fieldCount(); ++i) f->setValue(i, t.value(i));
                fuente_ = fuente;
                qso::LimpiaCajasEstacion(*this);
                MuestraFichaEstacion();
                // The focus passes through each box in turn, as if the user had tabbed across the
                // card, so what the boxes do on entering and leaving is applied to the new text.
                for (int i = 0; i <= f->fieldCount() - 2 && i < kCajasFicha; ++i) EnfocaEstacion(i);
            }
        }
    } catch (const db::DbError& e) {
        ReportaErrorBase(QStringLiteral("completar la ficha"), e.message());
    }
    EnfocaCelda(filaActual_);
}

// The look-up driver's view of the window: the card's callsign, its source
// buttons, the commands it switches off, and the shared record on a new row
// for the reply, which the card then shows.
class FEstaciones::AdaptadorConsulta : public VentanaConsulta {
public:
    // Keeps a reference to the window, so it must not be used after the window is gone.
    explicit AdaptadorConsulta(FEstaciones& v) : v_(v) {}
    QString IndicativoConsulta() const override { return v_.TextoEstacion(0); }
    BotonesFuenteDatos& Fuentes() override { return v_; }
    void DeshabilitaComandos() override { v_.DeshabilitaBotonesEstaciones(); }
    // Empty on purpose: which commands return depends on the state the look-up started from, and
    // FinConsultaInternet decides that.
    void RestauraComandos() override {}
    RegistroEstacion* Registro() override {
        RegistroEstacion* r = v_.contexto_.TablaEstaciones;
        if (!r) return nullptr;
        db::Recordset& t = r->Tabla();
        // Each call throws away a row still pending and opens a blank one, so a reply never mixes
        // with the remains of an earlier one. Without a directory the driver gets null.
        if (t.editMode() != db::Recordset::EditMode::None) t.cancelUpdate();
        t.addNew();
        return r;
    }
    QString NombrePais(const QString& indicativo) override {
        QString base = indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        paises::EstadoPaises& p = v_.entrada_.PaisesEnUso();
        // Asking for the name also moves the shared country state to this callsign. The result is
        // empty when no country is found.
        p.BuscaPaisIndicativo(base);
        return p.PaisEncontrado && p.TablaDxcc() ? p.TablaDxcc()->Pais : QString();
    }
    void MuestraConsulta() override {
        qso::LimpiaCajasEstacion(v_);
        qso::MuestraDatosEstacion(v_);
        for (int i = 0; i < kCajasFicha - 1; ++i) v_.EnfocaEstacion(i);
    }

private:
    FEstaciones& v_;
};

void FEstaciones::PreparaConsultaInternet() {
    // The driver takes the adapter by reference, so the adapter is created first and kept in a
    // member. Until this method has run Consulta is not set, and the look-up buttons do nothing.
    adaptador_ = std::make_shared<AdaptadorConsulta>(*this);
    Consulta = new ConsultaInternet(*adaptador_, this);
    Consulta->IndicativoEstacionBase = contexto_.IndicativoEstacionBase;
    ui::Conecta(Consulta, &ConsultaInternet::terminada, this, [this] { FinConsultaInternet(); });
}

void FEstaciones::IniciaConsultaInternet(bool qrz) {
    // One look-up at a time.
    if (!Consulta || Consulta->EnCurso()) return;
    qso::EstadoQso& q = qso::Qso();
    DeshabilitaBotonesEstaciones();
    // The two words record where to return, and both services use them: "QrzCom1" goes back to a
    // modification in progress, "QrzCom2" to the idle window. Aceptar is off in the first case so
    // the card cannot be stored while a reply is on its way.
    if (q.EstadoEntrada == kModificarEd) {
        Aceptar->setEnabled(false);
        q.EstadoEntrada = QStringLiteral("QrzCom1");
    } else {
        Cancelar->setEnabled(true);
        Cancelar->setVisible(true);
        q.EstadoEntrada = QStringLiteral("QrzCom2");
    }
    const bool iniciada = qrz ? Consulta->IniciaQrz() : Consulta->IniciaHamQth();
    // A look-up that did not start is closed here by hand. A second call would be harmless: the
    // first one has already replaced the word, so just the callbook sources would be enabled
    // again.
    if (!iniciada) FinConsultaInternet();
}

// The end of a look-up (shown, closed, failed or cancelled).
void FEstaciones::FinConsultaInternet() {
    qso::EstadoQso& q = qso::Qso();
    // Any other word means the look-up has already been closed or another command has taken over,
    // and the state is left alone.
    if (q.EstadoEntrada == QLatin1String("QrzCom1")) {
        Aceptar->setEnabled(true);
        Cancelar->setEnabled(true);
        Cancelar->setVisible(true);
        q.EstadoEntrada = kModificarEd;
        EnfocaEstacion(1);
    } else if (q.EstadoEntrada == QLatin1String("QrzCom2")) {
        HabilitaBotonesEstaciones();
        q.EstadoEntrada.clear();
        EnfocaCelda(filaActual_);
    }
    HabilitaFuentesCallbook(*this, true);
}

void FEstaciones::FuenteCallbookClick(FuenteDatos fuente) {
    switch (fuente) {
        case FuenteDatos::CallBook:
        case FuenteDatos::HamCall:
            CopiaDesdeCd(fuente);
            break;
        case FuenteDatos::QrzCom:
            IniciaConsultaInternet(true);
            break;
        // This source's button starts the HamQTH query, the false branch of
        // IniciaConsultaInternet.
        case FuenteDatos::DatosBrivante:
            IniciaConsultaInternet(false);
            break;
        default:
            break;
    }
}

// --- the rotor and the time reference ---

void FEstaciones::CreaControlesRotor() {
    // The panel only gathers pointers to the window's own controls; the port and the timer are
    // created here with the window as parent, which deletes them. It must be filled before any
    // rotor command, since they all work through panelRotor_.
    radio::PanelRotor& p = panelRotor_;
    p.Puerto = Puerto;
    p.Rotor = Rotor;
    p.MoverRotor = MoverRotor;
    p.MoverRotorA = MoverRotorA;
    p.Compas = Brujula;
    p.ComRotor = new serial::SerialPort(this);
    p.ComRotor->setObjectName(QStringLiteral("ComRotor"));
    p.ComRotor->setSettings(QString::fromLatin1(radio::kAjustesRotor));
    // The window asks the controller nothing: its timer has no tick handling.
    p.TimerRotor = new QTimer(this);
    p.TimerRotor->setObjectName(QStringLiteral("TimerRotor"));
    // This signal comes from a choice made by the user, not from a change of index in code, so
    // filling the list does not open a port.
    ui::Conecta(Puerto, &QComboBox::activated, this, [this](int indice) {
        radio::EligePuertoRotor(panelRotor_, indice);
        EnfocaCelda(filaActual_);
    });
    ui::Conecta(p.ComRotor, &serial::SerialPort::received, this, [this] { radio::RecibeDatosRotor(panelRotor_); });
}

void FEstaciones::RotorClick() {
    radio::PulsaRotor(panelRotor_, Rumbo->text());
}

void FEstaciones::PonBotonesHora() {
    const QColor verde(0, 255, 0), gris(128, 128, 128);
    for (QPushButton* b : {HoraUtc, HoraLocal}) {
        QPalette p = b->palette();
        // The button that matches enHoraLocal_ turns green and the other grey: with local time on,
        // HoraLocal is green and HoraUtc grey.
        p.setColor(QPalette::ButtonText, (b == HoraLocal) == enHoraLocal_ ? verde : gris);
        b->setPalette(p);
    }
}

void FEstaciones::CatBotonClick(int indice) {
    // Button 17 moves the rotor, 24 chooses UTC and 25 local time; other numbers are ignored.
    if (indice == 17) {
        radio::PulsaMoverRotor(panelRotor_);
    } else if (indice == 24 || indice == 25) {
        enHoraLocal_ = indice == 25;
        PonBotonesHora();
        try {
            // Storing the choice is optional and may fail. The window keeps the new time reference
            // either way.
            if (contexto_.GuardaHoraLocal) contexto_.GuardaHoraLocal(enHoraLocal_);
        } catch (const db::DbError& e) {
            ReportaErrorBase(QStringLiteral("guardar la hora elegida"), e.message());
        }
    }
}

// --- maps ---

void FEstaciones::MapasClick() {
    DatosMapaEstaciones d;
    d.IndicativoCorresponsal = TextoEstacion(0);
    d.LocatorEstacion = TextoEstacion(2);
    d.ProvinciaEstacion = TextoEstacion(8);
    // toFloat expects a decimal point whatever the system language, so "40,4" is turned into
    // "40.4" first. Left with the comma it would read as 0.
    d.LatitudPais = Latitud->text().replace(QLatin1Char(','), QLatin1Char('.')).toFloat();
    d.LongitudPais = Longitud->text().replace(QLatin1Char(','), QLatin1Char('.')).toFloat();
    // With either label empty both coordinates get 700000, far outside the range of a latitude or
    // longitude, so half a position is never passed on as a real one.
    if (Latitud->text().isEmpty() || Longitud->text().isEmpty()) d.LatitudPais = d.LongitudPais = 700000.0f;
    // The marked QSO adds its own locator and province. Its callsign replaces the card's last,
    // after both reads have worked, so on an error the map keeps the card's callsign.
    if (numeroQsos_ > 0 && consultaQsos_ && consultaQsos_->absolutePosition() >= 0) {
        try {
            d.LocatorQso = consultaQsos_->text(QStringLiteral("QraLocatorRecibido"));
            d.ProvinciaQso = consultaQsos_->text(QStringLiteral("Provincia"));
            d.IndicativoCorresponsal = TextoCelda(qso::CeldaLista::Indicativo, filaActual_);
        } catch (const db::DbError&) {
        }
    }
    qso::EntregaAMapas(*this, contexto_.AbreMapas, d);
}

// --- the municipality and town pickers ---

void FEstaciones::EligeLocalidadClick(bool municipios) {
    const QString provincia = TextoEstacion(8);
    QString linea, codigo;
    // The window's own hook comes first. Without it the picker exchanges its data through a shared
    // structure.
    if (contexto_.EligeLocalidad) {
        contexto_.EligeLocalidad(municipios, provincia, linea, codigo, this);
    } else {
        geo::EntregaListaMunicipios& e = geo::EntregaLista();
        e.ListaDeMunicipios = municipios;
        e.ProvinciaLista = provincia;
        // The results of an earlier choice are cleared so that closing the list without choosing
        // returns empty text, which changes nothing on the card.
        e.TextoElegidoLista.clear();
        e.CodigoElegidoLista.clear();
        try {
            geo::MuestraListaMunicipios(this);
        } catch (const db::DbError&) {
        }
        linea = e.TextoElegidoLista;
        codigo = e.CodigoElegidoLista;
    }
    geo::LocalidadesElegidas& e = geo::Elegidas();
    if (!linea.isEmpty()) {
        // "NAME (code) ===>LOCATOR": the name keeps its blank until the box is left.
        const qsizetype parentesis = linea.indexOf(QLatin1Char('('));
        const QString nombre = parentesis >= 0 ? linea.left(parentesis) : QString();
        // From "ALCOY (03009) ===>IM98" the name is "ALCOY " and the locator "IM98", read after
        // the four characters of the arrow. Without a bracket the name is empty, and without an
        // arrow the locator is.
        const qsizetype flecha = linea.indexOf(QLatin1String("===>"));
        const QString locator = flecha >= 0 ? linea.mid(flecha + 4) : QString();
        // A town's locator is preferred to its municipality's. The lambda reads the shared choice
        // when it is called, so each branch calls it after storing the new locator.
        const auto colocaLocator = [&] {
            PonTextoEstacion(2, !e.LocatorPoblacionElegida.isEmpty() ? e.LocatorPoblacionElegida
                                                                     : e.LocatorMunicipioElegido);
        };
        // Choosing the same name again rewrites nothing, so what the user has since typed in those
        // boxes stays.
        if (municipios && nombre != e.MunicipioElegido) {
            PonTextoEstacion(3, nombre);
            e.MunicipioElegido = nombre;
            e.LocatorMunicipioElegido = locator;
            PonTextoEstacion(11, codigo);
            colocaLocator();
        } else if (!municipios && nombre != e.PoblacionElegida) {
            PonTextoEstacion(4, nombre);
            e.PoblacionElegida = nombre;
            e.LocatorPoblacionElegida = locator;
            // A town with a code also sets its municipality, and both then share the town's
            // locator. With "00000" the municipality's name and code are left as they are.
            if (codigo != QLatin1String("00000")) {
                QString municipio;
                try {
                    geo::AjustaMunicipioConCodigo(municipio, codigo);
                } catch (const db::DbError&) {
                }
                PonTextoEstacion(3, municipio);
                PonTextoEstacion(11, codigo);
                e.MunicipioElegido = municipio;
                e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
            }
            colocaLocator();
        }
    }
    EnfocaEstacion(municipios ? 3 : 4);
}

// The address label of the station on the card, from its directory record.
void FEstaciones::DireccionClick() {
    RegistroEstacion* r = contexto_.TablaEstaciones;
    const QString indicativo = TextoEstacion(0).trimmed();
    try {
        // Loads the station into the shared directory record, which the label dialog then reads.
        if (r && !indicativo.isEmpty())
            r->BuscaEstacionCorresponsal(indicativo, entrada_.PaisesEnUso(), contexto_.HamCall, contexto_.CallBook);
    } catch (const db::DbError&) {
        // After a failed search the record could still hold another station, so the dialog gets
        // none. An empty callsign is treated the same way.
        r = nullptr;
    }
    qsl::AbreImetidir(contexto_.Libro, indicativo.isEmpty() ? nullptr : r, this);
}

}  // namespace bv::estaciones
