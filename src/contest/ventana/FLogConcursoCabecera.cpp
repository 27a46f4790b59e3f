// The boxes that open a QSO line (date, time, band, mode), the current date
// above the lines and the satellite boxes; and the dispatch of the line
// boxes' focus and key events to their handlers.

#include <QBoxLayout>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/VentanaEntrada.h"
#include "qso/nucleo/VerificaCampos.h"

namespace bv::concursos {

namespace flogconcurso_cabecera {

using C = ColumnaLinea;

const QColor kCian(0, 255, 255);

void Fondo(QLineEdit* caja, const QColor& color) {
    if (!caja) return;
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

void Blanca(QLineEdit* caja) {
    Fondo(caja, qso::FormularioEntrada::ColorPaleta(qso::kColorBlanco));
}

void Recorta(QLineEdit* caja) {
    if (caja && caja->text() != caja->text().trimmed()) caja->setText(caja->text().trimmed());
}

// The key as a character code, the way a box receives typed keys: Enter is
// 13, a printable character or Backspace its code; 0 for keys that type
// nothing (arrows, function keys), which go to the keyboard map.
qint16 Codigo(const QKeyEvent* tecla) {
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) return 13;
    const QString t = tecla->text();
    if (t.size() != 1) return 0;
    const QChar c = t.at(0);
    return c.isPrint() || c == u'\b' ? qint16(c.unicode()) : 0;
}

// A leave that a message box or another window causes is no leave.
bool SalidaReal(const QEvent* evento) {
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// The focus moved from inside a focus handler, once that handler is over.
void Enfoca(QWidget* w) {
    if (!w) return;
    QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

// After a handler: swallowed, the new character typed in its place, or the
// key left to the box.
bool Resuelve(QLineEdit* caja, qint16 antes, qint16 despues) {
    if (despues == 0) return true;
    if (despues == antes) return false;
    caja->insert(QString(QChar(char16_t(despues))));
    return true;
}

qint16 Mayuscula(qint16 codigo) {
    const QString t = QString(QChar(char16_t(codigo))).toUpper();
    return t.size() == 1 ? qint16(t.at(0).unicode()) : codigo;
}

}  // namespace flogconcurso_cabecera

using namespace flogconcurso_cabecera;

void FLogConcurso::ConstruyeEntradaLinea() {
    FechaActual->installEventFilter(this);
    for (int k = 0; k < 4; ++k)
        if (QLineEdit* s = Satelite(k)) s->installEventFilter(this);
    auto* panel = new QGridLayout(PanelRepeticion);
    struct Caja {
        QLineEdit** caja;
        const char* nombre;
        const char* titulo;
    };
    const Caja cajas[] = {
        {&FechaQsoRep, "FechaQsoRep", "Fecha"},
        {&HoraQsoRep, "HoraQsoRep", "Hora"},
        {&BandaRep, "BandaRep", "Banda"},
        {&ModoRep, "ModoRep", "Modo"},
        {&IndicativoRep, "IndicativoRep", "Indicativo"},
        {&RsRecibidoRep, "RsRecibidoRep", "RST Rec."},
        {&NumeralRecibidoRep, "NumeralRecibidoRep", "Num. Rec."},
        {&QraLocatorRecibidoRep, "QraLocatorRecibidoRep", "Locator Rec."},
        {&LiteralRecibidoRep, "LiteralRecibidoRep", "Literal Rec."},
        {&RsEnviadoRep, "RsEnviadoRep", "RST Env."},
        {&NumeralEnviadoRep, "NumeralEnviadoRep", "Num. Env."},
        {&QraLocatorEnviadoRep, "QraLocatorEnviadoRep", "Locator Env."},
        {&LiteralEnviadoRep, "LiteralEnviadoRep", "Literal Env."},
    };
    int columna = 0;
    for (const Caja& c : cajas) {
        auto* e = new QLineEdit(PanelRepeticion);
        e->setObjectName(QString::fromLatin1(c.nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        *c.caja = e;
        panel->addWidget(new QLabel(QString::fromUtf8(c.titulo), PanelRepeticion), 0, columna);
        panel->addWidget(e, 1, columna++);
    }
    ListaRepeticion = new QListWidget(this);
    ListaRepeticion->setObjectName(QStringLiteral("ListaRepeticion"));
    ListaRepeticion->setMaximumHeight(90);
    ListaRepeticion->setFocusPolicy(Qt::NoFocus);
    ListaRepeticion->hide();
    // In the place of the station-panel frame hidden while it shows.
    if (PanelRadio) PanelRadio->AnadeAFilaDeMarcos(ListaRepeticion);
    ui::Conecta(ListaRepeticion, &QListWidget::itemClicked, this, [this] { ListaRepeticionClick(); });
}

bool FLogConcurso::TeclaEntradaLinea(QLineEdit* caja, QKeyEvent* tecla) {
    const qint16 antes = Codigo(tecla);
    if (antes == 0) return false;
    qint16 codigo = antes;
    for (C c : {C::FechaQso, C::HoraQso, C::Banda, C::Modo, C::Indicativo, C::Duplicado}) {
        const int linea = Columna(c).indexOf(caja);
        if (linea < 0) continue;
        if (c == C::Indicativo)
            IndicativoKeyPress(linea, codigo);
        else if (c == C::Duplicado)
            DuplicadoKeyPress(linea, codigo);
        else
            CabeceraKeyPress(c, linea, codigo);
        return Resuelve(caja, antes, codigo);
    }
    return false;
}

void FLogConcurso::FocoEntradaLinea(QLineEdit* caja, QEvent* evento) {
    const bool entra = evento->type() == QEvent::FocusIn;
    if (!entra && !SalidaReal(evento)) return;
    if (entra && PrimeraActivacion) return;
    for (C c : {C::FechaQso, C::HoraQso, C::Banda, C::Modo, C::Indicativo, C::Duplicado}) {
        const int linea = Columna(c).indexOf(caja);
        if (linea < 0) continue;
        if (c == C::Indicativo)
            entra ? IndicativoGotFocus(linea) : IndicativoLostFocus(linea);
        else if (c == C::Duplicado)
            entra ? DuplicadoGotFocus(linea) : DuplicadoLostFocus(linea);
        else
            entra ? CabeceraGotFocus(c, linea) : CabeceraLostFocus(c, linea);
        return;
    }
}

bool FLogConcurso::EventoCabecera(QObject* objeto, QEvent* evento) {
    const int satelite = Satelite.indexOf(objeto);
    if (objeto != FechaActual && satelite < 0) return false;
    auto* caja = static_cast<QLineEdit*>(objeto);
    switch (evento->type()) {
        case QEvent::FocusIn:
            if (objeto == FechaActual) FechaActualGotFocus();
            return false;
        case QEvent::FocusOut:
            if (!SalidaReal(evento)) return false;
            objeto == FechaActual ? FechaActualLostFocus() : SateliteLostFocus(satelite);
            return false;
        case QEvent::MouseButtonPress:
            if (satelite >= 0) SateliteClick(satelite);
            return false;
        case QEvent::KeyPress: {
            const qint16 antes = Codigo(static_cast<QKeyEvent*>(evento));
            if (antes == 0) return false;
            qint16 codigo = antes;
            objeto == FechaActual ? FechaActualKeyPress(codigo) : SateliteKeyPress(satelite, codigo);
            return Resuelve(caja, antes, codigo);
        }
        default:
            return false;
    }
}

// --- the current date ---

void FLogConcurso::FechaActualGotFocus() {
    VistaPreviaTeclas = false;
    EstadoConcurso = QStringLiteral("CAMBIOFECHA");
}

void FLogConcurso::FechaActualKeyPress(qint16& tecla) {
    if (tecla == 13) {
        tecla = 0;
        CajaActual(C::FechaQso)->setFocus(Qt::OtherFocusReason);
        return;
    }
    tecla = Mayuscula(tecla);
}

void FLogConcurso::FechaActualLostFocus() {
    EstadoConcurso.clear();
    QString texto = FechaActual->text();
    bool valida = qso::VerificaFecha(texto);
    // New lines copy this date: a blank one is refused like a wrong one.
    if (valida && texto.isEmpty()) {
        ui::msgBox(QStringLiteral("Error en FORMATO fecha"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("VERIFICAR FORMATO FECHA "), this);
        valida = false;
    }
    if (!valida) {
        // Back into the box, whose focus handling takes the state again.
        FechaActualGotFocus();
        Enfoca(FechaActual);
        return;
    }
    FechaActual->setText(texto);
    FechaEsHoy = QDate::fromString(texto, QStringLiteral("dd-MM-yyyy")) == platform::Clock::today();
    VistaPreviaTeclas = true;
}

// --- date, time, band and mode of a line ---

void FLogConcurso::CabeceraGotFocus(ColumnaLinea columna, int linea) {
    if (columna == C::FechaQso) {
        if (EstadoConcurso.isEmpty())
            ColoreaFechaLinea(true, lineaActual_);
        else
            Fondo(Caja(C::FechaQso, linea), kCian);
        return;
    }
    Fondo(Caja(columna, linea), kCian);
    if (columna == C::HoraQso && EstadoConcurso.isEmpty()) EstadoConcurso = QStringLiteral("ALTA");
}

void FLogConcurso::CabeceraKeyPress(ColumnaLinea columna, int linea, qint16& tecla) {
    const bool enter = tecla == 13;
    switch (columna) {
        case C::FechaQso:
            // A browsed line's date cannot be typed over.
            if (EstadoConcurso.isEmpty()) {
                tecla = 0;
                return;
            }
            if (enter) break;
            Caja(C::HoraQso, linea)->clear();
            return;
        case C::HoraQso:
            // The time typed or confirmed is kept.
            Timer2->stop();
            break;
        default:
            break;
    }
    // Typed keys are upper-cased by the line's key handling.
    if (!enter) return;
    tecla = 0;
    const C siguiente = columna == C::FechaQso  ? C::HoraQso
                        : columna == C::HoraQso ? C::Banda
                        : columna == C::Banda   ? C::Modo
                                                : C::Indicativo;
    Caja(siguiente, linea)->setFocus(Qt::OtherFocusReason);
}

void FLogConcurso::CabeceraLostFocus(ColumnaLinea columna, int linea) {
    QLineEdit* caja = Caja(columna, linea);
    Recorta(caja);
    // The active line's date stays marked while browsing.
    if (columna != C::FechaQso || !EstadoConcurso.isEmpty() || linea != lineaActual_) Blanca(caja);
}

// --- satellite boxes ---

void FLogConcurso::SateliteClick(int k) {
    Fondo(Satelite(k), kCian);
}

void FLogConcurso::SateliteKeyPress(int, qint16& tecla) {
    if (tecla != 13) {
        tecla = Mayuscula(tecla);
        return;
    }
    tecla = 0;
    const bool alta = EstadoConcurso == QLatin1String("ALTA");
    const bool modificar = EstadoConcurso == QLatin1String("MODIFICAR");
    if (alta || modificar) {
        PonTextoCaja(35, Satelite(0)->text());
        PonTextoCaja(9, Satelite(1)->text());
        PonTextoCaja(36, TextoCaja(9));
        PonTextoCaja(10, Satelite(2)->text());
        PonTextoCaja(37, Satelite(3)->text());
    }
    const C destino = alta ? C::Indicativo : modificar ? C::Banda : C::FechaQso;
    CajaActual(destino)->setFocus(Qt::OtherFocusReason);
}

void FLogConcurso::SateliteLostFocus(int k) {
    Blanca(Satelite(k));
    Recorta(Satelite(k));
}

}  // namespace bv::concursos
