// The QSO record card (F10), QSL output (F2) and the marking of the QSL way
// of the whole edition, the QRP mark, the maps and leaving the window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "contest/ventana/FLogConcurso.h"
#include "contest/ventana/ServiciosLogConcurso.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "qso/entrada/MapasEntrada.h"
#include "qso/entrada/MuestraQso.h"
#include "qso/nucleo/Satelites.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/paneles/PanelEstacion.h"

namespace bv::concursos {

// The single instance is a function-local static, built on the first call and handed out by
// reference, so a hook stored through one call is seen by QslClick and MapasClick later.
ServiciosLogConcurso& ServiciosConcurso() {
    static ServiciosLogConcurso servicios;
    return servicios;
}

namespace flogconcurso_ficha {

using C = ColumnaLinea;

// Order and first character both matter. Row 0 is the blank choice, and for the other rows
// ListaViaEnvioQslClick takes the first character as the code, so row 3, "B -->Se envían vía
// BUREAU", gives "B". A new entry must start with its own letter and must not go in front of row
// 0.
const char* const kViasEnvioQsl[] = {
    "En BLANCO -->Vía NO MARCADA", "N -->NO se envían QSL",    "D -->Se envían vía DIRECTA",
    "B -->Se envían vía BUREAU",   "E -->Se envían vía E-QSL", "L -->Se envían vía LOTW",
    "Q -->Se envían vía QDure",
};

// The two placeholders are bound by position: Slot(1) for Concurso, then Slot(2) for Edicion.
const QString kSeleccionEdicion =
    QStringLiteral("SELECT * FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso");

// Sets both text roles because push buttons paint their caption with ButtonText and check boxes
// with WindowText, and this helper serves both kinds.
void ColorTexto(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

// The satellite boxes and the satellite pick list as the last-satellite
// file reads and restores them.
class SatelitesVentana : public qso::VentanaSelectores {
public:
    // Keeps only a reference to the window, so an adapter must not outlive it. The callers below
    // build one for the length of a call.
    explicit SatelitesVentana(FLogConcurso& v) : v_(v) {}
    QString TituloBanda(int boton) const override { return v_.TituloBanda(boton); }
    // A box the window does not have reads as empty text instead of being dereferenced.
    QString TextoSatelite(int caja) const override {
        const QLineEdit* s = v_.Satelite(caja);
        return s ? s->text() : QString();
    }
    void PonTextoSatelite(int caja, const QString& texto) override {
        if (QLineEdit* s = v_.Satelite(caja)) s->setText(texto);
    }
    // Each band goes into both combo boxes in the same step, so an index added here means the same
    // band in either of them.
    void AnadeTransverter(const QString& banda) override {
        v_.PanelRadio->TransverterDe->addItem(banda);
        v_.PanelRadio->TransverterA->addItem(banda);
    }
    void SeleccionaTransverter(int de, int a) override {
        v_.PanelRadio->TransverterDe->setCurrentIndex(de);
        v_.PanelRadio->TransverterA->setCurrentIndex(a);
    }
    // List 10 is the satellite pick list and may be null, which is why the two methods that follow
    // test it again.
    bool TieneListaSatelites() const override { return v_.ListaBandasModos(10) != nullptr; }
    // Names come out in row order, so a position in the result is also the row to give to
    // SeleccionaListaSatelites. Without the list the result is empty.
    QStringList ElementosListaSatelites() const override {
        QStringList nombres;
        if (const QListWidget* l = v_.ListaBandasModos(10))
            for (int i = 0; i < l->count(); ++i) nombres << l->item(i)->text();
        return nombres;
    }
    void SeleccionaListaSatelites(int fila) override {
        if (QListWidget* l = v_.ListaBandasModos(10)) l->setCurrentRow(fila);
    }

private:
    FLogConcurso& v_;
};

}  // namespace flogconcurso_ficha

using namespace flogconcurso_ficha;

// The frames and command buttons must exist before this runs, because the new widgets are parented
// to them and their signals are connected here. It is meant for one call per window: a second
// would add another set of widgets and connections.
void FLogConcurso::ConstruyeFicha() {
    // The QSL-way frame.
    auto* via = new QGridLayout(TipoViaEnvioQSL);
    via->addWidget(new QLabel(QStringLiteral("QSL VÍA"), TipoViaEnvioQSL), 0, 0);
    ViaEnvioQsl = new QLineEdit(TipoViaEnvioQSL);
    ViaEnvioQsl->setObjectName(QStringLiteral("ViaEnvioQsl"));
    // Read-only and out of the focus chain, so the operator cannot type a code here. The text is
    // set from the list in ListaViaEnvioQslClick and read back by MarcaViaQslTodos.
    ViaEnvioQsl->setReadOnly(true);
    ViaEnvioQsl->setFocusPolicy(Qt::NoFocus);
    // The code is at most one letter, so room for two wide characters plus a small margin is
    // enough.
    ViaEnvioQsl->setMaximumWidth(ViaEnvioQsl->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8);
    via->addWidget(ViaEnvioQsl, 0, 1);
    VerTipoQSL = new QPushButton(QStringLiteral("..."), TipoViaEnvioQSL);
    VerTipoQSL->setObjectName(QStringLiteral("VerTipoQSL"));
    // In a dialog an auto-default button can be pressed by Enter, which is also a key for entering
    // data. Click focus keeps the button out of the Tab order as well.
    VerTipoQSL->setAutoDefault(false);
    VerTipoQSL->setFocusPolicy(Qt::ClickFocus);
    via->addWidget(VerTipoQSL, 0, 2);
    AyudaViaQsl = new QPushButton(QStringLiteral("Ayuda"), TipoViaEnvioQSL);
    AyudaViaQsl->setObjectName(QStringLiteral("Ayuda"));
    AyudaViaQsl->setFlat(true);
    AyudaViaQsl->setAutoDefault(false);
    AyudaViaQsl->setFocusPolicy(Qt::ClickFocus);
    via->addWidget(AyudaViaQsl, 0, 3);
    ListaViaEnvioQsl = new QListWidget(TipoViaEnvioQSL);
    ListaViaEnvioQsl->setObjectName(QStringLiteral("ListaViaEnvioQsl"));
    // Hidden until the "..." button shows it, and hidden again once a row is clicked. It spans all
    // four columns under the row above.
    ListaViaEnvioQsl->hide();
    via->addWidget(ListaViaEnvioQsl, 1, 0, 1, 4);
    CargaListaViaEnvioQsl();

    // The QRP mark, grey while off.
    SSCheck1 = new QCheckBox(QStringLiteral("QRP"), FrameBase);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    ColorTexto(SSCheck1, QColor(128, 128, 128));
    // The cast gives null when the frame has no grid layout. The check box is then still a child
    // of the frame, but no layout places it.
    if (auto* base = qobject_cast<QGridLayout*>(FrameBase->layout())) base->addWidget(SSCheck1, 0, 1);

    ui::Conecta(ModificarReg, &QPushButton::clicked, this, &FLogConcurso::ModificarRegClick);
    ui::Conecta(BorrarReg, &QPushButton::clicked, this, &FLogConcurso::BorrarRegClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &FLogConcurso::CancelarClick);
    ui::Conecta(Libro, &QPushButton::clicked, this, &FLogConcurso::LibroClick);
    ui::Conecta(Qsl, &QPushButton::clicked, this, &FLogConcurso::QslClick);
    // The two boxes act as a pair: after a click on either, exactly one is checked. Unchecking
    // QslQso, for example, checks QslTodos. The signal is clicked and not toggled because
    // setChecked does not emit clicked, so the two handlers do not set each other off.
    ui::Conecta(QslQso, &QCheckBox::clicked, this, [this] {
        QslTodos->setChecked(!QslQso->isChecked());
        CajaActual(C::FechaQso)->setFocus();
    });
    ui::Conecta(QslTodos, &QCheckBox::clicked, this, [this] {
        QslQso->setChecked(!QslTodos->isChecked());
        CajaActual(C::FechaQso)->setFocus();
    });
    ui::Conecta(VerTipoQSL, &QPushButton::clicked, this, [this] { ListaViaEnvioQsl->show(); });
    // The signal brings the item, but the handler works with its position, since row 0 has a
    // meaning of its own.
    ui::Conecta(ListaViaEnvioQsl, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListaViaEnvioQslClick(ListaViaEnvioQsl->row(item)); });
    ui::Conecta(AyudaViaQsl, &QPushButton::clicked, this, &FLogConcurso::AyudaViaQslClick);
    ui::Conecta(SSCheck1, &QCheckBox::clicked, this, &FLogConcurso::SSCheck1Click);
    ui::Conecta(Mapas, &QPushButton::clicked, this, &FLogConcurso::MapasClick);
    ui::Conecta(Volver, &QPushButton::clicked, this, &FLogConcurso::VolverClick);
}

// --- the record card ---

void FLogConcurso::LibroClick() {
    // Shared entry state: ZonaEntrada, written in both directions below, is what ColocaFoco reads
    // to decide where the focus belongs.
    qso::EstadoQso& q = qso::Qso();
    // One button goes both ways, and the visibility of the card tells which. This first branch
    // closes the card and returns to the lines.
    if (DatosQsos->isVisible()) {
        FrameLista->show();
        ActivaTodo();
        // Must be set before ColocaFoco runs at the end of this branch; with "QSO" still in place
        // the focus would be sent by the rules of the card.
        q.ZonaEntrada = QStringLiteral("LINEAQSOS");
        Libro->setText(QStringLiteral("F10 Ficha QSO"));
        DatosQsos->hide();
        Estadisticas->setEnabled(true);
        ColorTexto(Estadisticas, QColor(255, 0, 255));
        NavegacionLineas = true;
        ColocaFoco();
        return;
    }
    FrameLista->hide();
    DesactivaTodo();
    q.ZonaEntrada = QStringLiteral("QSO");
    Libro->setText(QStringLiteral("F10 Líneas QSO"));
    DatosQsos->show();
    // DesactivaTodo has just disabled this button along with the rest, yet it is the way back to
    // the lines, so it is enabled again afterwards.
    Libro->setEnabled(true);
    Estadisticas->setEnabled(false);
    // While a QSO is being added, the card is filled from the current line instead of from the
    // recordset, and the operator goes on typing in it.
    if (EstadoConcurso == QLatin1String("ALTA")) {
        CopiaLineaARegistroQso(lineaActual_);
        Text1(5)->setFocus();
        return;
    }
    // The card is filled from the recordset only when it stands on a real row, so an empty edition
    // or a cursor past either end skips this step.
    if (QsosConcurso && TotalQsosConcurso > 0 && !QsosConcurso->eof() && !QsosConcurso->bof())
        qso::MuestraRegistroEnCajasConcurso(CajaActual(C::NumeroQso)->text(),
                                            CajaActual(C::Indicativo)->text(), *this, *QsosConcurso);
    Libro->setFocus();
}

// --- QSL output ---

void FLogConcurso::QslClick() {
    QString indicativo = CajaActual(C::Indicativo)->text();
    QString barra;
    paises::SeparaIndicativoBarra(indicativo, barra);
    // The selection object is shared with the QSL window. Clearing the way first keeps a choice
    // from an earlier run from carrying over.
    qsl::SeleccionQsl& s = qsl::Seleccion();
    s.ViaQslSeleccionada.clear();
    const std::shared_ptr<db::Database>& libro = contexto_.Libro;
    try {
        // With QslQso checked the query asks for one QSO by callsign and number; otherwise for the
        // whole edition in number order. A number box that is empty or not numeric converts to 0.
        std::unique_ptr<db::Recordset> consulta =
            QslQso->isChecked()
                ? libro->openRecordset(
                      QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ? AND NumeroQso = ?"),
                      db::RecordsetType::Dynaset,
                      {indicativo, CajaActual(C::NumeroQso)->text().trimmed().toLongLong()})
                : libro->openRecordset(kSeleccionEdicion, db::RecordsetType::Dynaset, {Slot(1), Slot(2)});
        if (!consulta->eof()) {
            // Starts out as cancelled, so it stays that way unless something changes it once the
            // window is shown.
            s.TipoQslCancelado = true;
            // A borrowed pointer: consulta keeps ownership and has to live until MuestraTipoQsl
            // returns.
            s.ConsultaQsl = consulta.get();
            // The hook is optional; without it a default-built environment is used.
            s.Entorno = ServiciosConcurso().EntornoQsl ? ServiciosConcurso().EntornoQsl() : qsl::EntornoQsl{};
            qsl::MuestraTipoQsl(libro);
            QApplication::processEvents();
        }
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se han podido leer los QSO para las QSL.\r\n\r\n") + error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // Reached after success, an empty result or a database error alike. The recordset ended with
    // the try block, so the shared selection must not keep pointing to it.
    s.ConsultaQsl = nullptr;
    s.Entorno = {};
    HabilitaBotonesConcurso();
    NavegacionLineas = true;
    CajaActual(C::FechaQso)->setFocus();
}

// --- the QSL way of every QSO ---

void FLogConcurso::CargaListaViaEnvioQsl() {
    // Cleared first so that a repeated call does not double the rows.
    ListaViaEnvioQsl->clear();
    for (const char* via : kViasEnvioQsl) ListaViaEnvioQsl->addItem(QString::fromUtf8(via));
}

void FLogConcurso::ListaViaEnvioQslClick(int elemento) {
    // Guards against -1, which row() gives for an item that is not in the list.
    if (elemento < 0 || elemento >= ListaViaEnvioQsl->count()) return;
    // Row 0 leaves the text empty, which MarcaViaQslTodos stores as NULL; row 4, "E -->...",
    // leaves "E". The text must be set before that call, since it is where the code is read from.
    ViaEnvioQsl->setText(elemento == 0 ? QString() : ListaViaEnvioQsl->item(elemento)->text().left(1));
    ListaViaEnvioQsl->hide();
    MarcaViaQslTodos();
}

// Writes the code shown in ViaEnvioQsl to every QSO of the edition, replacing whatever way each
// one had. Commands and the CW panel stay disabled meanwhile, and every way out has to enable them
// again.
void FLogConcurso::MarcaViaQslTodos() {
    // 1.
    HabilitaPanelCw(false);
    DeshabilitaBotonesConcurso();
    // Undoes the two steps above for the early exits. The normal path does the same at the end,
    // after hiding the progress panel.
    auto deshaz = [this] {
        HabilitaBotonesConcurso();
        HabilitaPanelCw(true);
    };
    if (!contexto_.Libro) return deshaz();
    const QVariantList edicion{Slot(1), Slot(2)};
    const QString codigo = ViaEnvioQsl->text();
    // An edition without QSOs leaves here, before the progress panel appears.
    try {
        // 2.
        if (contexto_.Libro
                ->scalar(
                    QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?"),
                    edicion)
                .toLongLong() == 0)
            return deshaz();
        // 3.
        ProcesoMult->show();
        TipoViaEnvioQSL->hide();
        // Lets the progress panel paint before the update occupies the thread. Pending clicks are
        // handled here too, which is why the commands were disabled first.
        QApplication::processEvents();
        // 4. Every QSO of the edition in one write: all of them or none.
        {
            // The inner block ends the transaction before the lines are reloaded. An exception in
            // the update skips the commit and goes to the catch below.
            db::Transaction t(contexto_.Libro);
            // An empty code is bound as a null value, so the blank choice clears the column
            // instead of storing an empty string.
            contexto_.Libro->execute(
                QStringLiteral("UPDATE LibroRidedir SET PideQsl = ? WHERE Concurso = ? AND Edicion = ?"),
                {codigo.isEmpty() ? QVariant() : QVariant(codigo), Slot(1), Slot(2)});
            t.commit();
        }
        // 5.
        ColoreaFechaLinea(false, lineaActual_);
        // Reads the lines again so that they reflect what was just written.
        CargaLineasQsoConcurso();
    } catch (const db::DbError& error) {
        ui::msgBox(
            QStringLiteral("No se ha podido marcar la vía de envío de las QSL.\r\n\r\n") + error.message(),
            ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // 6.
    ProcesoMult->hide();
    // Also runs after a caught error, so a failed update still gives the operator the window back.
    TipoViaEnvioQSL->show();
    HabilitaBotonesConcurso();
    QApplication::processEvents();
    HabilitaPanelCw(true);
    CalculaTotalesConcurso();
    CajaActual(C::FechaQso)->setFocus();
}

void FLogConcurso::AyudaViaQslClick() {
    // The warning about later contacts follows from MarcaViaQslTodos: its UPDATE touches only the
    // rows that exist at that moment. The text has to change if that does.
    const QStringList parrafos{
        QStringLiteral("PROCEDIMIENTO PARA MARCAR TODOS LOS CONTACTOS CON UN TIPO DE ENVÍO DE QSL."),
        QStringLiteral(
            ".- Se marca el tipo de envío de QSL a TODOS los contactos realizados hasta el momento."),
        QStringLiteral(".- Los contactos realizados posteriormente NO SON MARCADOS."),
        QStringLiteral(".- Por lo tanto, es ACONSEJABLE utilizar esta opción cuando SE HAYA FINALIZADO LA "
                       "ACTIVACIÓN o el CONCURSO."),
        QStringLiteral(
            ".- Esta opción solo se activa cuando no se está en modo de introducción de un contacto."),
    };
    QString texto;
    for (const QString& p : parrafos) texto += p + QStringLiteral("\r\n\r\n");
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("AYUDA"), this);
}

// --- QRP ---

void FLogConcurso::SSCheck1Click() {
    const QString qrp = QStringLiteral("/QRP");
    if (SSCheck1->isChecked()) {
        ColorTexto(SSCheck1, QColor(0, 255, 0));
        // The test avoids a double mark: "/P" becomes "/P/QRP", and a suffix that already ends in
        // "/QRP" stays as it is. Unchecking cuts those four characters, back to "/P".
        if (!SufijoBase.endsWith(qrp)) SufijoBase += qrp;
    } else {
        ColorTexto(SSCheck1, QColor(128, 128, 128));
        // Only the mark this box added goes.
        if (SufijoBase.endsWith(qrp)) SufijoBase.chop(qrp.size());
    }
    // Both entry states refresh box 14 from ViaQsoLinea and differ in the focus: callsign when
    // adding, band when modifying. Outside entry only the focus moves, to the date.
    if (EstadoConcurso == QLatin1String("ALTA")) {
        PonTextoCaja(14, ViaQsoLinea);
        CajaActual(C::Indicativo)->setFocus();
    } else if (EstadoConcurso == QLatin1String("MODIFICAR")) {
        PonTextoCaja(14, ViaQsoLinea);
        CajaActual(C::Banda)->setFocus();
    } else {
        CajaActual(C::FechaQso)->setFocus();
    }
}

// --- maps ---

void FLogConcurso::MapasClick() {
    // True only when the recordset stands on a real row, so the read of Provincia below is never
    // tried past either end.
    const bool fila = TotalQsosConcurso > 0 && QsosConcurso && !QsosConcurso->eof() && !QsosConcurso->bof();
    const QString provincia = fila ? QsosConcurso->text(QStringLiteral("Provincia")) : QString();
    // The line shows the same province that is handed to the maps; without a current row the box
    // is emptied.
    PonCaja(C::Provincia, lineaActual_, provincia);
    DatosMapaConcurso d;
    d.FormularioOrigen = QStringLiteral("FLogConcurso");
    d.NombreInstancia = NombreInstancia;
    d.LongitudPropia = Contexto().LongitudPropiaEnUso();
    d.LatitudPropia = Contexto().LatitudPropiaEnUso();
    d.IndicativoPropio = contexto_.IndicativoEstacionBase;
    // The line's callsign when it has one, else the station panel's.
    const QString llamada = CajaActual(C::Indicativo)->text();
    d.IndicativoCorresponsal = llamada.isEmpty() ? TextoEstacion(0) : llamada;
    d.LocatorEstacion = TextoEstacion(2);
    d.ProvinciaEstacion = TextoEstacion(8);
    // The line's locator only in a contest that asks for it.
    if (Slot(40) == QLatin1String("SI")) d.LocatorQso = CajaActual(C::QraLocatorRecibido)->text();
    d.ProvinciaQso = provincia;
    // Both coordinates are needed; with one missing, the two fields keep their defaults.
    if (!Latitud->text().isEmpty() && !Longitud->text().isEmpty()) {
        // toFloat expects a decimal point whatever the system locale, so "40,5" is turned into
        // "40.5" first. text() returns a copy, so the box itself keeps its comma.
        d.LatitudPais = Latitud->text().replace(QLatin1Char(','), QLatin1Char('.')).toFloat();
        d.LongitudPais = Longitud->text().replace(QLatin1Char(','), QLatin1Char('.')).toFloat();
    }
    // When the handover is refused the focus is placed at once; otherwise the callback is there to
    // place it.
    if (!qso::EntregaAMapas(*this, ServiciosConcurso().AbreMapas, d, [this] { ColocaFoco(); })) ColocaFoco();
}

// --- leaving ---

// The serials and letters the operator typed as "none" ("0000", "-") are
// stored empty. Only the rows that change are written; all of them or none.
bool FLogConcurso::LimpiaQsosAlSalir() {
    // Without a database there is nothing to clean, and that counts as success.
    if (!contexto_.Libro) return true;
    try {
        db::Transaction t(contexto_.Libro);
        // Each column has its own CASE because the WHERE picks a row when any one of the four
        // matches. A row with NumeralEnviado 0 and LiteralRecibido 'A' gets NULL in the first and
        // keeps 'A' in the second.
        contexto_.Libro->execute(
            QStringLiteral(
                "UPDATE LibroRidedir SET "
                "NumeralEnviado = CASE WHEN NumeralEnviado = 0 THEN NULL ELSE NumeralEnviado END, "
                "LiteralEnviado = CASE WHEN LiteralEnviado = '-' THEN NULL ELSE LiteralEnviado END, "
                "NumeralRecibido = CASE WHEN NumeralRecibido = 0 THEN NULL ELSE NumeralRecibido END, "
                "LiteralRecibido = CASE WHEN LiteralRecibido = '-' THEN NULL ELSE LiteralRecibido END "
                "WHERE Concurso = ? AND Edicion = ? AND (NumeralEnviado = 0 OR LiteralEnviado = '-' OR "
                "NumeralRecibido = 0 OR LiteralRecibido = '-')"),
            {Slot(1), Slot(2)});
        t.commit();
    } catch (const db::DbError& error) {
        ui::msgBox(
            QStringLiteral("No se han podido vaciar los números \"0000\" y las letras \"-\" de los QSO "
                           "del concurso.\r\n\r\n") +
                error.message(),
            ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    return true;
}

void FLogConcurso::VolverClick() {
    // 1.
    if (radio::EnlaceDigital().ConexionDigitalAbierta) {
        DesconectaDigitales();
        radio::EnlaceDigital().ConexionDigitalAbierta = false;
    }
    // 2, 3.
    LimpiaQsosAlSalir();
    // Done before close() because the adapter reads the satellite boxes of this window.
    qso::GuardaSatelite(SatelitesVentana(*this));
    // 4.
    close();
}

void FLogConcurso::CargaTransverters() {
    SatelitesVentana ventana(*this);
    qso::CargaListasTransverter(ventana);
}

// Without an open database the choice is simply not stored.
void FLogConcurso::EligeTransverter(bool de, int indice) {
    if (contexto_.Libro) qso::GuardaTransverterElegido(de, indice, *contexto_.Libro);
}

void FLogConcurso::RestauraSatelites() {
    // One adapter serves both calls. The contest step runs second, on top of what the general one
    // restored.
    SatelitesVentana satelites(*this);
    qso::RestauraSatelite(satelites);
    qso::RestauraSateliteConcurso(satelites);
}

}  // namespace bv::concursos
