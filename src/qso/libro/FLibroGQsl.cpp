// The logbook window's QSL commands: `Qsl` (F5) hands QSOs to the QSL type
// dialog, straight after a QSO was added or through the list of selections
// that takes the station panel's place; `RecibirQsl` (F6) records the card of
// the highlighted QSO through the QSL-received dialog.

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "countries/Indicativo.h"
#include "countries/FAltaPais.h"
#include "countries/MarcasEstado.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Manejador.h"
#include "qsl/Imetidir.h"
#include "qsl/FTipoQsl.h"
#include "qso/nucleo/ConfirmaPais.h"
#include "qso/libro/FLibroG.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/entrada/QslEntrada.h"

namespace bv::qso {

namespace {

// The selections of List1: text, condition on `LibroRidedir` (letters bound
// and compared exactly), letters, route preset.
struct SeleccionEnvio {
    const char* texto;
    // When set, this is the whole condition. When null, the condition is built from letras, except
    // for the entry at kSeleccionLista.
    const char* condicion;
    // Every letter must occur in PideQsl, in whatever order.
    const char* letras;
    const char* via;
};

// The position is the link to the screen: row n of List1 is entry n. Entry 0 is also the one that
// gets bound values and entry 13 the one that reuses the list's own query, so a new or moved entry
// also means adjusting those tests and the upper bound of 14 in SeleccionaQslImprimir.
const SeleccionEnvio kSelecciones[15] = {
    {"QSL del QSO seleccionado", "Indicativo = ? AND NumeroQso = ?", "", ""},
    {"QSL de los QSO con QSL solicitada (Marcados con 'S')", nullptr, "S", ""},
    {"QSL de los QSO vía DIRECTA (Marcados con 'D')", nullptr, "D", "D"},
    {"QSL de los QSO vía BUREAU (Marcados con 'B')", nullptr, "B", "B"},
    {"QSL de los QSO vía LOTW (Marcados con 'L')", nullptr, "L", "L"},
    {"QSL de los QSO vía eQSL (Marcados con 'E')", nullptr, "E", "E"},
    {"QSL de los QSO vía QDure (Marcados con 'Q')", nullptr, "Q", "Q"},
    {"QSL de los QSO con QSL solicitada vía DIRECTA (Marcados con 'SD')", nullptr, "DS", "D"},
    {"QSL de los QSO con QSL solicitada vía BUREAU (Marcados con 'SB')", nullptr, "BS", "B"},
    {"QSL de los QSO con QSL solicitada vía LOTW (Marcados con 'SL')", nullptr, "LS", "L"},
    {"QSL de los QSO con QSL solicitada vía eQSL (Marcados con 'SE')", nullptr, "ES", "E"},
    // Both "Q" and "S": "X" leaves the QSL form's options as they are loaded.
    {"QSL de los QSO con QSL solicitada vía QDure (Marcados con 'SQ')", nullptr, "QS", "X"},
    {"QSL de los QSO con QSL recibida y no enviada", "FechaReciboQsl IS NOT NULL AND FechaEnvioQsl IS NULL", "",
     ""},
    {"QSL de todos los QSO de la Lista seleccionada", nullptr, "", ""},
    {"QSL de todos los QSO sin QSL enviada", "FechaEnvioQsl IS NULL", "", ""},
};

// This entry has neither condition nor letters, so it has to be tested first; the letters branch
// would produce a WHERE with nothing after it.
constexpr int kSeleccionLista = 13;

// What the QSL rules and files take from the logbook window.
qsl::EntornoQsl EntornoQslLibro(const ContextoLibro& c) {
    return EntornoQslEntrada(c.Grabacion, c.BasePaises, c.BaseDiplomas, c.EsSocioAsociacion);
}

}  // namespace

// Builds the hidden selection list and connects the three QSL commands. FrameEstaciones must
// already sit in its parent's layout, because the position is taken from it.
void FLibroG::CreaSeleccionQsl() {
    SelTipoQsl = new QGroupBox(this);
    SelTipoQsl->setObjectName(QStringLiteral("SelTipoQsl"));
    auto* capa = new QVBoxLayout(SelTipoQsl);
    List1 = new QListWidget(SelTipoQsl);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFocusPolicy(Qt::ClickFocus);
    capa->addWidget(List1);
    SelTipoQsl->hide();
    // In the station panel's place.
    if (auto* raiz = qobject_cast<QBoxLayout*>(FrameEstaciones->parentWidget()->layout())) {
        const int i = raiz->indexOf(FrameEstaciones);
        // With the station panel at index 2 the list goes in at 3. If the panel is not directly in
        // this layout, indexOf gives -1 and the list is appended at the end.
        raiz->insertWidget(i < 0 ? raiz->count() : i + 1, SelTipoQsl);
    }
    ui::Conecta(Qsl, &QPushButton::clicked, this, [this] { QslClick(); });
    ui::Conecta(RecibirQsl, &QPushButton::clicked, this, [this] { RecibirQslClick(); });
    ui::Conecta(Direccion, &QPushButton::clicked, this,
            [this] { qsl::AbreImetidir(libro_.Grabacion.Libro, libro_.Estaciones, this); });
    CargaListaSeleccionQsl();
}

void FLibroG::CargaListaSeleccionQsl() {
    // The texts hold accented letters in UTF-8, which a Latin-1 conversion would garble.
    for (const SeleccionEnvio& s : kSelecciones) List1->addItem(QString::fromUtf8(s.texto));
}

// Works in two ways. In state "QSL" the QSO shown in the boxes goes straight to the dialog; in any
// other state the selection list opens, and the sending waits for SeleccionaQslImprimir.
void FLibroG::QslClick() {
    EstadoQso& q = Qso();
    const std::shared_ptr<db::Database>& libro = libro_.Grabacion.Libro;
    if (q.EstadoEntrada == QLatin1String("QSL")) {
        QString indicativo = TextoCaja(col::Indicativo);
        QString barra;
        // The search below uses what this call leaves in indicativo, not the text of the box.
        paises::SeparaIndicativoBarra(indicativo, barra);
        // toLongLong() turns an empty or non-numeric number into 0 instead of failing.
        const QVariantList claves{indicativo, TextoCaja(col::NumeroQso).trimmed().toLongLong()};
        const QString sql = QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ? AND NumeroQso = ?");
        try {
            MuestraQslDeQso(libro, indicativo, claves[1].toLongLong(), EntornoQslLibro(libro_));
            // A QSO no longer found keeps the boxes as they are.
            auto otra = libro->openRecordset(sql, db::RecordsetType::Snapshot, claves);
            if (!otra->eof()) {
                const QVariant enviada = otra->value(QStringLiteral("FechaEnvioQsl"));
                // A null date empties the box; 5 March 2024 would show as 05-03-2024.
                PonTextoCaja(CajaDeColumna(col::FechaEnvioQsl),
                             enviada.isNull() ? QString() : enviada.toDate().toString(QStringLiteral("dd-MM-yyyy")));
                PonTextoCaja(CajaDeColumna(col::PideQsl), otra->text(QStringLiteral("PideQsl")));
            }
        } catch (const db::DbError&) {
            // The shared selection must not keep a pointer to a recordset that the exception has
            // already destroyed.
            qsl::Seleccion().ConsultaQsl = nullptr;
        }
        AltaReg->setFocus(Qt::OtherFocusReason);
        return;
    }
    q.EstadoEntrada = QStringLiteral("ENVIAR QSL");
    Mapas->setEnabled(false);
    DeshabilitaBotones();
    List1->setCurrentRow(0);
    MuestraFrameEstaciones(false);
    SelTipoQsl->show();
    List1->setFocus(Qt::OtherFocusReason);
    // Off while the selection list is open; both SeleccionaQslImprimir and CancelaEnvioQsl turn it
    // on again.
    navegacion_ = false;
    // These two follow DeshabilitaBotones, which would otherwise leave the operator no way to
    // confirm or leave the list.
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
}

// Turns the chosen row into a query, lends the open recordset to the QSL type dialog and then
// redraws the visible page. An empty result, a cancelled dialog and a database error all end in
// the same restoring steps.
void FLibroG::SeleccionaQslImprimir() {
    EstadoEntradaQso& e = EntradaQso();
    const qint32 fila = e.FilaListaQsos;
    QString indicativo = TextoCelda(CeldaLista::Indicativo, fila);
    QString barra;
    paises::SeparaIndicativoBarra(indicativo, barra);
    // With no current row currentRow() is -1, which becomes 0, the highlighted QSO.
    const int indice = qBound(0, List1->currentRow(), 14);
    const SeleccionEnvio& s = kSelecciones[indice];
    const std::shared_ptr<db::Database>& libro = libro_.Grabacion.Libro;

    QString sql;
    QVariantList valores;
    if (indice == kSeleccionLista) {
        // The order is appended as text, so Sentencia must not carry an ORDER BY of its own.
        sql = sentencia_.Sentencia + QStringLiteral(" Order By NumeroQso");
        valores = sentencia_.Valores;
    } else if (s.condicion) {
        sql = QStringLiteral("SELECT * FROM LibroRidedir WHERE ") + QLatin1String(s.condicion);
        if (indice == 0)
            valores = {indicativo, TextoCelda(CeldaLista::NumeroQso, fila).trimmed().toLongLong()};
    } else {
        // For "DS" this gives two instr tests joined by AND, bound to "D" and "S", so PideQsl "SD"
        // and "DS" both match. The single-letter entry "D" also takes in a QSO marked "SD".
        QStringList condiciones;
        for (const char* l = s.letras; *l; ++l) {
            condiciones << QStringLiteral("instr(PideQsl, ?) > 0");
            valores << QString(QLatin1Char(*l));
        }
        sql = QStringLiteral("SELECT * FROM LibroRidedir WHERE ") + condiciones.join(QStringLiteral(" AND "));
    }

    qsl::SeleccionQsl& seleccion = qsl::Seleccion();
    seleccion.ViaQslSeleccionada = QString::fromLatin1(s.via);
    try {
        auto consulta = libro->openRecordset(sql, db::RecordsetType::Dynaset, valores);
        if (!consulta->eof()) {
            // Assumes cancelled until told otherwise, so closing the dialog without a choice skips
            // the redraw below.
            seleccion.TipoQslCancelado = true;
            // Lent, not handed over: consulta keeps ownership and dies with this block, so the
            // pointer is withdrawn as soon as the dialog returns.
            seleccion.ConsultaQsl = consulta.get();
            seleccion.Entorno = EntornoQslLibro(libro_);
            qsl::MuestraTipoQsl(libro);
            seleccion.ConsultaQsl = nullptr;
            seleccion.Entorno = {};
            QApplication::processEvents();
            if (!seleccion.TipoQslCancelado && consulta_ && !consulta_->eof()) {
                // The page again, with the marks the output left.
                const qint64 marcada = consulta_->absolutePosition();
                // Goes from the highlighted record back to the first one on the page: position 27
                // on row 7 gives 20. A negative result is raised to 0.
                consulta_->setAbsolutePosition(qMax<qint64>(0, marcada - fila));
                for (qint32 r = 0; r < e.FilasListaQsos && !consulta_->eof(); ++r) {
                    // The function gets a copy, so the loop counter cannot be changed through its
                    // argument.
                    qint32 linea = r;
                    MuestraQsoEnLista(linea, *this);
                    consulta_->moveNext();
                }
                // The loop has moved the cursor past the page; without this, the highlighted row
                // and the current record would no longer agree.
                consulta_->setAbsolutePosition(marcada);
            }
        }
    } catch (const db::DbError&) {
        seleccion.ConsultaQsl = nullptr;
    }
    SelTipoQsl->hide();
    MuestraFrameEstaciones(true);
    HabilitaBotones();
    navegacion_ = true;
    EnfocaCelda(fila);
}

// Closes the selection without sending anything: state, station panel, commands and navigation
// come back, and the focus returns to the highlighted row.
void FLibroG::CancelaEnvioQsl() {
    Qso().EstadoEntrada.clear();
    SelTipoQsl->hide();
    MuestraFrameEstaciones(true);
    HabilitaBotones();
    navegacion_ = true;
    EnfocaCelda(EntradaQso().FilaListaQsos);
}

// Handles the record under the cursor of consulta_ and the highlighted row together, so the two
// must refer to the same QSO. Without a current record it does nothing.
void FLibroG::RecibirQslClick() {
    if (!consulta_ || consulta_->eof() || consulta_->bof()) return;
    EstadoEntradaQso& e = EntradaQso();
    qint32 fila = e.FilaListaQsos;
    ContextoEntrada& c = Contexto();
    const ContextoConfirmacion confirmacion{libro_.Grabacion.Libro, c.PaisesEnUso().BasePaisesAbierta(),
                                            libro_.BaseDiplomas, this};
    // The country of the callsign as the line shows it (its portable part
    // included) is confirmed on the line's band and mode before the dialog,
    // whatever the operator does in it; an unknown one is offered first.
    paises::EstadoPaises& p = c.PaisesEnUso();
    const QString indicativo = TextoCelda(CeldaLista::Indicativo, fila);
    // Marking the country needs both databases open; if either is missing, this step is skipped
    // and the dialog still appears.
    if (const std::shared_ptr<db::Database>& paises = p.BasePaisesAbierta(); paises && libro_.Grabacion.Libro) {
        try {
            p.BuscaPaisIndicativo(indicativo);
            // The operator is asked about a new country only when the search failed. TablaDxcc()
            // is checked last because its Dxcc is read just below.
            if ((p.PaisEncontrado || paises::VerificaPaisNuevo(indicativo, p, this)) && p.TablaDxcc()) {
                db::Transaction t(paises);
                paises::MarcaEstadoPais(*paises, p.TablaDxcc()->Dxcc, paises::LeeBandasLibro(*libro_.Grabacion.Libro),
                                        QStringLiteral("C"), TextoCelda(CeldaLista::Banda, fila),
                                        TextoCelda(CeldaLista::Modo, fila));
                // Reached only if the marking did not throw.
                t.commit();
            }
        } catch (const db::DbError& error) {
            // The failure is reported, and the card can still be recorded in the dialog that
            // follows.
            ui::msgBox(QStringLiteral("No se ha podido marcar el país como confirmado: ") + error.message(),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        }
    }
    {
        // The block destroys the dialog before its answer is used; the answer is read from
        // DatosConfirmacionQsl() instead.
        ConfirmaPais dialogo(c.DefinicionLibroEnUso(), libro_.BaseDiplomas,
                             consulta_->value(QStringLiteral("FechaEnvioQsl")),
                             consulta_->text(QStringLiteral("PideQsl")), this);
        dialogo.PonValores(ValoresConfirmacion(*consulta_));
        dialogo.exec();
    }
    const RespuestaConfirmacionQsl& r = DatosConfirmacionQsl();
    // A cancelled dialog writes nothing to the QSO, yet the row and the statistics are refreshed
    // either way, since the country may have been marked above.
    if (!r.Anulada) AplicaConfirmacionQsl(*consulta_, r, confirmacion);
    MuestraQsoEnLista(fila, *this);
    MuestraEstadistica(TextoCelda(CeldaLista::Indicativo, fila));
    EnfocaCelda(fila);
}

}  // namespace bv::qso
