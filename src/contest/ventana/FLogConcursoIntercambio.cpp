// The exchange boxes of a QSO line: what entering, typing Enter in and
// leaving each of them does, and where Enter takes the focus next.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

#include "comun/Valores.h"
#include "contest/ventana/DiplomasConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/Intercambio.h"
#include "countries/Indicativo.h"
#include "geo/Locator.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace flogconcurso_intercambio {

using C = ColumnaLinea;
using R = ReglaIntercambio;

// What a row of a settings chain asks besides its slot.
enum class Variable { Ninguna, PuntosManuales, MultiplicadorManual, LiteralVariable };

// One step of a focus chain: the slot must be on and the variable, if one is named, must be true
// for destino to be taken.
struct Paso {
    int slot;
    Variable variable;
    C destino;
};

// The first step that holds wins, so the order is the priority. With slots 41 and 42 on and
// PuntosManuales true, Enter goes to PuntosRecibidos; with PuntosManuales false it goes to
// LiteralRecibido.
const Paso kCadenaReporte[] = {
    {39, Variable::Ninguna, C::NumeralRecibido},           {40, Variable::Ninguna, C::QraLocatorRecibido},
    {42, Variable::PuntosManuales, C::PuntosRecibidos},    {41, Variable::Ninguna, C::LiteralRecibido},
    {47, Variable::MultiplicadorManual, C::Multiplicador}, {37, Variable::LiteralVariable, C::LiteralEnviado},
};
// Here the literal comes before the points: with slots 41 and 42 on, Enter goes to LiteralRecibido
// whatever PuntosManuales says.
const Paso kCadenaNumeral[] = {
    {40, Variable::Ninguna, C::QraLocatorRecibido},     {41, Variable::Ninguna, C::LiteralRecibido},
    {42, Variable::PuntosManuales, C::PuntosRecibidos}, {47, Variable::MultiplicadorManual, C::Multiplicador},
    {37, Variable::LiteralVariable, C::LiteralEnviado},
};
// LiteralEnviado comes before Multiplicador in this chain and the next, the reverse of the two
// above. If both steps hold, Enter in the numeral goes to the multiplier, but Enter in the literal
// goes to the sent literal.
const Paso kCadenaLiteral[] = {
    {42, Variable::PuntosManuales, C::PuntosRecibidos},
    {37, Variable::LiteralVariable, C::LiteralEnviado},
    {47, Variable::MultiplicadorManual, C::Multiplicador},
};
const Paso kCadenaPuntos[] = {
    {37, Variable::LiteralVariable, C::LiteralEnviado},
    {47, Variable::MultiplicadorManual, C::Multiplicador},
};

// Where Enter sends the focus: a chain, one box, or nowhere.
struct Destino {
    // A chain, when set, takes precedence and columna is ignored. The arrays live for the whole
    // program, so keeping a bare pointer to them is sound.
    const Paso* cadena = nullptr;
    int pasos = 0;
    C columna = C::Duplicado;
    // Looks the box up on the window's active line instead of the line the event came from.
    bool lineaActiva = false;
    // Keeps the focus where it is; Siguiente then returns null and AlSiguiente does nothing.
    bool queda = false;
};

// The array is taken by reference so that N is deduced from the table; adding a step to a chain
// needs no count changed elsewhere.
template <int N>
Destino Cadena(const Paso (&c)[N]) {
    Destino d;
    d.cadena = c;
    d.pasos = N;
    return d;
}

Destino Caja(C columna, bool lineaActiva = false) {
    Destino d;
    d.columna = columna;
    d.lineaActiva = lineaActiva;
    return d;
}

// Decides which columns EventoIntercambio handles. The callsign and the duplicate box are not
// among them, so their events pass through untouched. A new exchange column must be added here
// before its cases below can run.
bool EsIntercambio(C c) {
    switch (c) {
        case C::RsRecibido:
        case C::ZonaRecibida:
        case C::NumeralRecibido:
        case C::QraLocatorRecibido:
        case C::PuntosRecibidos:
        case C::LiteralRecibido:
        case C::ControlRec:
        case C::RsEnviado:
        case C::NumeralEnviado:
        case C::LiteralEnviado:
        case C::QraLocatorEnviado:
        case C::PuntosEnviados:
        case C::Multiplicador:
            return true;
        default:
            return false;
    }
}

// The box whose leaving steps are not to run: it was about to take the
// focus when a leaving step gave it back to the box being left.
QPointer<QWidget>& SinSalida() {
    // The QPointer clears itself if the box is destroyed, so a stale address can't match a later
    // widget.
    static QPointer<QWidget> caja;
    return caja;
}

// Holds the steps for one event on one box. It is built anew for each event, so whatever must last
// between events lives in the window or in the boxes.
class Intercambio {
public:
    Intercambio(FLogConcurso& v, C columna, int linea) : v(v), columna(columna), linea(linea) {}

    void Entra();
    void Sale();
    void Enter();

private:
    bool Alta() const { return v.EstadoConcurso == QLatin1String("ALTA"); }
    bool Modificar() const { return v.EstadoConcurso == QLatin1String("MODIFICAR"); }
    bool Comarcas() const { return TablasIntercambio::Aplica(v.NombreConcurso(), R::OrdenComarcas); }
    // Boxes are read on the line the event came from, while v.CajaActual reads the active line.
    QLineEdit* Caja(C c) const { return v.Caja(c, linea); }
    QLineEdit* Propia() const { return Caja(columna); }
    QString Texto(C c) const { return Caja(c)->text(); }
    void Pon(C c, const QString& t) const { Caja(c)->setText(t); }
    void Recorta() const { Propia()->setText(Propia()->text().trimmed()); }
    bool Cumple(const Paso& p) const;
    Destino Regla(C c) const;
    QLineEdit* Siguiente(C desde, int lineaDesde, int profundidad = 0) const;
    void AlSiguiente() const;
    void EnfocaAlSalir(QLineEdit* caja) const;
    // The zone into the report; false when the zone is refused.
    bool PasoZona();
    bool DistanciaValida() const;

    FLogConcurso& v;
    const C columna;
    const int linea;
};

bool Intercambio::Cumple(const Paso& p) const {
    // A step naming a variable needs both conditions: slot 47 on with MultiplicadorManual false is
    // passed over.
    if (!v.SlotSi(p.slot)) return false;
    switch (p.variable) {
        case Variable::PuntosManuales:
            return v.PuntosManuales;
        case Variable::MultiplicadorManual:
            return v.MultiplicadorManual;
        case Variable::LiteralVariable:
            return v.LiteralVariableActivo;
        case Variable::Ninguna:
            break;
    }
    return true;
}

// Gives the next box by state and settings without looking at visibility, which is left to
// Siguiente. When modifying, the walk crosses the received boxes first and then the sent ones:
// with no county order, no combined control and slots 36 and 40 off, it runs RsRecibido,
// NumeralRecibido, LiteralRecibido, PuntosRecibidos, RsEnviado, NumeralEnviado, LiteralEnviado,
// PuntosEnviados, Multiplicador, Duplicado.
Destino Intercambio::Regla(C c) const {
    const bool m = Modificar();
    switch (c) {
        case C::RsEnviado:
            if (!m) {
                Destino d;
                d.queda = true;
                return d;
            }
            // The namespace must be spelled out: inside the class a plain Caja finds the member
            // that returns a line edit, not the function that builds a Destino.
            return flogconcurso_intercambio::Caja(Comarcas() ? C::LiteralEnviado : C::NumeralEnviado);
        case C::RsRecibido:
            // The combined control outranks both the modification order and the settings chain,
            // since it stands for the numeral and the literal together.
            if (v.ConControlRecibido) return flogconcurso_intercambio::Caja(C::ControlRec);
            if (m)
                return flogconcurso_intercambio::Caja(Comarcas() ? C::LiteralRecibido : C::NumeralRecibido);
            return Cadena(kCadenaReporte);
        case C::ZonaRecibida:
            return m ? flogconcurso_intercambio::Caja(C::NumeralRecibido) : Cadena(kCadenaReporte);
        case C::NumeralEnviado:
            return flogconcurso_intercambio::Caja(v.SlotSi(36) ? C::QraLocatorEnviado : C::LiteralEnviado);
        case C::NumeralRecibido:
            if (m)
                return flogconcurso_intercambio::Caja(v.SlotSi(40) ? C::QraLocatorRecibido
                                                                   : C::LiteralRecibido);
            return Cadena(kCadenaNumeral);
        case C::LiteralEnviado:
            return flogconcurso_intercambio::Caja(m ? C::PuntosEnviados : C::Duplicado);
        case C::LiteralRecibido:
            // This is tested before the state, so the county order sends the focus to the locator
            // of the active line when adding as well as when modifying.
            if (Comarcas()) return flogconcurso_intercambio::Caja(C::QraLocatorRecibido, true);
            return m ? flogconcurso_intercambio::Caja(C::PuntosRecibidos) : Cadena(kCadenaLiteral);
        case C::QraLocatorEnviado:
            return flogconcurso_intercambio::Caja(C::PuntosEnviados);
        case C::QraLocatorRecibido:
            return flogconcurso_intercambio::Caja(m ? C::PuntosRecibidos : C::Duplicado);
        case C::PuntosEnviados:
            return flogconcurso_intercambio::Caja(m || v.SlotSi(47) ? C::Multiplicador : C::Duplicado);
        case C::PuntosRecibidos:
            return m ? flogconcurso_intercambio::Caja(C::RsEnviado) : Cadena(kCadenaPuntos);
        default:
            return flogconcurso_intercambio::Caja(C::Duplicado);
    }
}

// A box the layout hides hands the focus on along the same walk to the next
// shown one; the walk ends at the duplicate box.
QLineEdit* Intercambio::Siguiente(C desde, int lineaDesde, int profundidad) const {
    // A chain skips steps whose box is hidden and settles on the duplicate box if none is left. A
    // single destination that is hidden is followed through its own rule: when modifying with
    // NumeralRecibido hidden and slot 40 off, Enter in RsRecibido lands on LiteralRecibido.
    const Destino d = Regla(desde);
    if (d.queda) return nullptr;
    QLineEdit* const duplicado = v.Caja(C::Duplicado, lineaDesde);
    if (d.cadena) {
        for (int i = 0; i < d.pasos; ++i)
            if (Cumple(d.cadena[i]) && !v.Caja(d.cadena[i].destino, lineaDesde)->isHidden())
                return v.Caja(d.cadena[i].destino, lineaDesde);
        return duplicado;
    }
    const int l = d.lineaActiva ? v.LineaActual() : lineaDesde;
    QLineEdit* caja = v.Caja(d.columna, l);
    // The duplicate box is returned even when hidden, which is what ends the walk.
    if (!caja->isHidden() || d.columna == C::Duplicado) return caja;
    // Bounds the recursion by the number of columns, so a rule changed into a loop would still end
    // at the duplicate box.
    if (profundidad >= kColumnasLinea) return v.Caja(C::Duplicado, l);
    QLineEdit* luego = Siguiente(d.columna, l, profundidad + 1);
    return luego ? luego : v.Caja(C::Duplicado, l);
}

void Intercambio::AlSiguiente() const {
    // Moving the focus makes the box being left run Sale, so on Enter the leaving steps follow the
    // Enter steps. Work done in both, such as PasoZona, runs twice and must bear being repeated.
    if (QLineEdit* caja = Siguiente(columna, linea)) caja->setFocus(Qt::OtherFocusReason);
}

// A leaving step moves the focus while it is already on its way elsewhere.
void Intercambio::EnfocaAlSalir(QLineEdit* caja) const {
    // By the time Qt delivers FocusOut, focusWidget() is already the box about to receive the
    // focus. Marking it makes EventoIntercambio ignore its FocusOut when the focus is pulled back.
    // Without that, its own leaving steps would run although the user never worked in it, and two
    // refusing boxes could fight over the focus. The former mark is restored in case these calls
    // nest.
    QPointer<QWidget> antes = SinSalida();
    SinSalida() = QApplication::focusWidget();
    caja->setFocus(Qt::OtherFocusReason);
    SinSalida() = antes;
}

bool Intercambio::PasoZona() {
    // The zone is written back to its box before its length is tested, so a refused one stays
    // visible for correction. Three characters or more, such as 123, are refused and the report is
    // left alone.
    const QString zona = ConCeros(Propia()->text(), 2);
    Propia()->setText(zona);
    if (zona.size() >= 3) return false;
    Pon(C::RsRecibido, ReporteConZona(Texto(C::RsRecibido), zona));
    return true;
}

bool Intercambio::DistanciaValida() const {
    // Contests with neither locator slot on have nothing to measure, so any text passes. Otherwise
    // both locators of the line must give a distance, whose value is not used here.
    if (!v.SlotSi(36) && !v.SlotSi(40)) return true;
    float distancia = 0;
    qint16 campo = 0;
    return geo::CalculaQrbLocators(Texto(C::QraLocatorEnviado), Texto(C::QraLocatorRecibido), distancia,
                                   campo);
}

void Intercambio::Entra() {
    switch (columna) {
        case C::ZonaRecibida:
            // Accept is off while the zone is being typed, so the QSO can't be saved from the
            // button with a zone not yet checked. Leaving with an accepted zone turns it on again.
            v.Aceptar->setEnabled(false);
            break;
        case C::LiteralRecibido:
            if (Alta()) v.Libro->setEnabled(false);
            break;
        case C::QraLocatorRecibido:
            if (Alta()) {
                // While adding, Libro is off in this box and comes back on leaving, but only after
                // the distance check passes.
                v.Libro->setEnabled(false);
                FLogConcurso::PonArrastre(v.CajaActual(C::QraLocatorRecibido), 0);
            }
            break;
        case C::ControlRec: {
            // Refills the combined box from the line, literal first and numeral if the literal is
            // empty. This is the inverse of the split made on Enter.
            const QString literal = v.CajaActual(C::LiteralRecibido)->text();
            v.CajaActual(C::ControlRec)
                ->setText(literal.isEmpty() ? v.CajaActual(C::NumeralRecibido)->text() : literal);
            break;
        }
        default:
            break;
    }
}

void Intercambio::Sale() {
    switch (columna) {
        case C::ControlRec:
            // Leaving the combined box changes nothing; its text is split by Enter here or by
            // AceptarClick.
            return;
        case C::ZonaRecibida:
            Recorta();
            if (!PasoZona()) {
                // A refused zone keeps the focus in the box and returns before Accept is enabled.
                EnfocaAlSalir(Propia());
                return;
            }
            v.Aceptar->setEnabled(true);
            return;
        case C::NumeralEnviado:
            Propia()->setText(NumeralEnviadoFormateado(Propia()->text().trimmed()));
            return;
        case C::NumeralRecibido:
            Propia()->setText(NumeralRecibidoFormateado(Propia()->text()));
            return;
        case C::LiteralRecibido: {
            Recorta();
            if (Alta()) v.Libro->setEnabled(true);
            if (TablasIntercambio::Aplica(v.NombreConcurso(), R::DuplicadoPorReferencia)) {
                // Zero means no duplicate. In these contests the reference is part of what makes a
                // duplicate, so the check is made again once the literal is known, not only after
                // the callsign.
                if (const qint32 repetido = v.CompruebaDuplicadoConcurso(v.CajaActual(C::Indicativo))) {
                    ui::beep();
                    v.MuestraQsosRepetidos(repetido, v.NumeroQsoActualConcurso());
                    EnfocaAlSalir(Caja(C::Duplicado));
                }
            }
            if (TablasIntercambio::Aplica(v.NombreConcurso(), R::LiteralSinCeros))
                Propia()->setText(SinCeros(Propia()->text()));
            return;
        }
        case C::QraLocatorEnviado:
            Recorta();
            if (!DistanciaValida()) EnfocaAlSalir(Propia());
            return;
        case C::QraLocatorRecibido: {
            Recorta();
            if (!DistanciaValida()) {
                EnfocaAlSalir(Propia());
                return;
            }
            QString indicativo = Texto(C::Indicativo), barra;
            paises::SeparaIndicativoBarra(indicativo, barra);
            // The typed locator goes to the station's box only for a callsign without a slash
            // part, the same rule EnterIndicativo follows in the other direction. A temporary
            // location thus doesn't replace the station's own.
            if (barra.isEmpty()) v.Text2(2)->setText(Propia()->text());
            if (Alta()) v.Libro->setEnabled(true);
            return;
        }
        default:
            Recorta();
            return;
    }
}

void Intercambio::Enter() {
    // Enter in one of these boxes closes the repeated-QSO panel; in the others it stays open.
    switch (columna) {
        case C::RsRecibido:
        case C::ZonaRecibida:
        case C::NumeralRecibido:
        case C::LiteralEnviado:
        case C::LiteralRecibido:
        case C::QraLocatorRecibido:
        case C::PuntosRecibidos:
        case C::Multiplicador:
            if (columna == C::ZonaRecibida) v.Aceptar->setEnabled(true);
            v.CierraPanelRepeticion();
            break;
        default:
            break;
    }
    const QString nombre = v.NombreConcurso();
    switch (columna) {
        case C::RsEnviado:
            // Outside modification Enter in the sent report does nothing, yet the key still counts
            // as handled.
            if (!Modificar()) return;
            break;
        case C::ZonaRecibida:
            // The zone must be in the report before the multiplier is worked out, which is why
            // this case runs first and falls into the report's.
            if (!PasoZona()) {
                ui::beep();
                return;
            }
            [[fallthrough]];
        case C::RsRecibido:
            if (Alta() && (v.OpcionConcurso(QStringLiteral("CadaCq")) ||
                           v.OpcionConcurso(QStringLiteral("CqPorBanda"))))
                v.GestionarMult();
            break;
        case C::NumeralEnviado:
            Propia()->setText(NumeralEnviadoFormateado(Propia()->text()));
            break;
        case C::NumeralRecibido:
            // A numeral found in the table fills in the received literal; one not found leaves the
            // literal as typed.
            if (TablasIntercambio::Aplica(nombre, R::ComparsaRecibida))
                if (const Comparsa* c = TablasIntercambio::ComparsaDe(Propia()->text()))
                    Pon(C::LiteralRecibido, QString::fromUtf8(c->recibido));
            break;
        case C::LiteralEnviado:
            // The reference is checked as typed, before the table may replace it with the text to
            // send. A refused one keeps the focus here.
            if (!CompruebaReferenciaLiteral(v, columna)) return;
            if (TablasIntercambio::Aplica(nombre, R::ComparsaEnviada))
                if (const Comparsa* c = TablasIntercambio::ComparsaDe(Propia()->text()))
                    Propia()->setText(QString::fromUtf8(c->enviado));
            break;
        case C::LiteralRecibido:
            if (Alta()) {
                // Scoring is run before the reference check, so a refusal below only holds back
                // the focus.
                v.GestionarMult();
                v.GestionarPuntos();
                v.Libro->setEnabled(true);
            }
            if (!CompruebaReferenciaLiteral(v, columna)) return;
            break;
        case C::QraLocatorEnviado: {
            if (Propia()->text().trimmed().isEmpty()) {
                ui::msgBox(QStringLiteral("El QraLocator de la Estacion Base no se puede dejar en blanco"),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICAR QRA LOCATOR"), &v);
                return;
            }
            // A locator that fails leaves the own position as it was.
            float longitud = 0, latitud = 0;
            if (!VerificaQraLocator(Propia()->text(), longitud, latitud, &v)) return;
            // The window's own position changes only once the locator has been verified, and
            // before the distance and bearing are shown, which must start from the new position.
            v.Contexto().LongitudPropiaEnUso() = longitud;
            v.Contexto().LatitudPropiaEnUso() = latitud;
            v.MuestraDistanciaRumbo(Texto(C::QraLocatorRecibido), QString());
            break;
        }
        case C::QraLocatorRecibido: {
            float longitud = 0, latitud = 0;
            // The coordinates are not used here; the call serves only to refuse a bad locator and
            // keep the focus in the box.
            if (!VerificaQraLocator(Propia()->text(), longitud, latitud, &v)) return;
            v.MuestraDistanciaRumbo(Propia()->text(), QString());
            if (Alta()) {
                v.GestionarMult();
                v.Libro->setEnabled(true);
            }
            break;
        }
        case C::ControlRec: {
            const QString control = Propia()->text();
            if (control.isEmpty()) {
                ui::beep();
                return;
            }
            // One of the two boxes is filled and the other emptied, so a corrected control leaves
            // no trace of the first. 123 gives numeral 123 and no literal; ABC gives literal ABC
            // and no numeral. The focus then goes straight to the duplicate box, outside the usual
            // walk.
            const bool numero = comun::EsNumero(control);
            Pon(C::NumeralRecibido, numero ? control : QString());
            Pon(C::LiteralRecibido, numero ? QString() : control);
            Caja(C::Duplicado)->setFocus(Qt::OtherFocusReason);
            return;
        }
        case C::PuntosEnviados:
        case C::PuntosRecibidos:
            if (Alta()) v.GestionarPuntos();
            break;
        default:
            break;
    }
    // Reached only if no step above refused the box; each early return leaves the focus where it
    // was.
    AlSiguiente();
}

}  // namespace flogconcurso_intercambio

using namespace flogconcurso_intercambio;

bool FLogConcurso::EventoIntercambio(QLineEdit* caja, QEvent* evento) {
    // Every event of every line box passes here: look the box up only for those handled.
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return false;
    C columna = C::NumeroQso;
    int linea = -1;
    for (int c = 0; c < kColumnasLinea && linea < 0; ++c) {
        // The position in the column is the line number; the search stops at the first column that
        // holds the box.
        const int i = Columna(ColumnaLinea(c)).indexOf(caja);
        if (i >= 0) {
            columna = ColumnaLinea(c);
            linea = i;
        }
    }
    // A box that is in no column, or in one without exchange steps, is left to its normal
    // handling.
    if (linea < 0 || !EsIntercambio(columna)) return false;
    Intercambio intercambio(*this, columna, linea);
    switch (tipo) {
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
            intercambio.Enter();
            // Returning true consumes Enter. The focus events below return false even after their
            // steps have run, because the box still needs them for its cursor and selection.
            return true;
        }
        case QEvent::FocusIn: {
            // Coming back from a message box or another window is no entry.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) intercambio.Entra();
            return false;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            // These are the same reasons as on entry, so switching windows or opening a popup
            // neither formats nor checks a half-typed box. The last condition skips the box marked
            // by EnfocaAlSalir.
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason || caja == SinSalida())
                return false;
            intercambio.Sale();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace bv::concursos
