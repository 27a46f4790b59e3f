// The contest window's side panels: the CW keyer in PanelManipuladorCw, the
// voice calls in PanelLLamadasFonia, the word picking of the modem's receive
// boxes, and what the keyer and the digital macros read of the window.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "contest/ventana/FLogConcurso.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Manejador.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/paneles/PalabraDigital.h"
#include "radio/paneles/PanelDigital.h"
#include "qso/entrada/CajasEntrada.h"
#include "stations/FuentesCallbook.h"

namespace bv::concursos {

namespace flogconcurso_paneles {

// The window's key preview: every key of one of its widgets goes to the
// keyer before the widget sees it.
class FiltroTeclas : public QObject {
public:
    // The window is the parent, so Qt deletes the filter with it. Installed on the application, it
    // sees the events of every object, not just this window's, which is why TeclaPanelesLaterales
    // first narrows them down.
    FiltroTeclas(FLogConcurso& ventana, std::function<bool(QObject*, QEvent*)> tecla)
        : QObject(&ventana), tecla_(std::move(tecla)) {
        qApp->installEventFilter(this);
    }
    ~FiltroTeclas() override { qApp->removeEventFilter(this); }

protected:
    // No exception may leave an event handler and run through Qt's event loop. One thrown by a key
    // is reported here, and the key is swallowed so that no widget acts on it half handled.
    bool eventFilter(QObject* objeto, QEvent* evento) override try {
        return tecla_(objeto, evento);
    } catch (...) {
        ui::InformaDelError();
        return true;
    }

private:
    std::function<bool(QObject*, QEvent*)> tecla_;
};

// The active line as the word picking sees it.
class LineaDigital : public radio::LineaConcursoDigital {
public:
    explicit LineaDigital(FLogConcurso& v) : v_(v) {}
    QString EstadoLinea() const override { return v_.EstadoConcurso; }
    int PosicionLineaActiva() const override { return v_.PosicionUltimaLinea; }
    int QsosConcurso() const override { return v_.TotalQsosConcurso; }
    // The code goes in through a variable because NavegaLineasQso can change it: TeclaVentana
    // reads its own copy back and takes zero as a key already used.
    void BajaLinea() override {
        qint16 abajo = qso::kTeclaAbajo;
        v_.NavegaLineasQso(abajo);
    }
    // A column without a box on the active line reads as empty text, and writing to it below does
    // nothing.
    QString TextoLinea(Caja caja) const override {
        const QLineEdit* c = v_.CajaActual(Columna(caja));
        return c ? c->text() : QString();
    }
    void PonTextoLinea(Caja caja, const QString& texto) override {
        if (QLineEdit* c = v_.CajaActual(Columna(caja))) c->setText(texto);
    }

private:
    static ColumnaLinea Columna(Caja caja) {
        switch (caja) {
            case Caja::Indicativo: return ColumnaLinea::Indicativo;
            case Caja::RsEnviado: return ColumnaLinea::RsEnviado;
            case Caja::NumeralRecibido: return ColumnaLinea::NumeralRecibido;
            case Caja::LiteralRecibido: return ColumnaLinea::LiteralRecibido;
        }
        // Reached only by a value outside the enumeration; the switch has no default, so the
        // compiler can point out a new Caja left without a column.
        return ColumnaLinea::Indicativo;
    }
    FLogConcurso& v_;
};

}  // namespace flogconcurso_paneles

// Picks a word from a receive box into the active line. The adapter lives on the stack for this
// one call, so the picking must not keep a reference to it.
void FLogConcurso::PalabraDigital(QTextEdit& caja) {
    if (descargada_ || !PanelRadio) return;
    flogconcurso_paneles::LineaDigital linea(*this);
    radio::RxDigitalConcurso(*PanelRadio, caja, linea);
}

// PanelRadio must exist already: the voice panel takes a timer of its modem. The two panels fill
// the placeholders PanelLLamadasFonia and PanelManipuladorCw, with no margins so that they cover
// them whole.
void FLogConcurso::ConstruyePanelesLaterales() {
    ComMorse_ = new serial::SerialPort(this);
    ComMorse_->setObjectName(QStringLiteral("ComMorse"));
    // Before the keyer: its loader captions the call keys.
    LlamadasVoz = new radio::PanelLlamadasFonia(*this, *PanelRadio->ModemDigital().Digitales().Timer5,
                                                PanelLLamadasFonia);
    auto* voz = new QVBoxLayout(PanelLLamadasFonia);
    voz->setContentsMargins(0, 0, 0, 0);
    voz->addWidget(LlamadasVoz);
    // After the station panel: the keyer follows its modem's transmit state.
    Manipulador = new radio::PanelManipuladorCw(*this, PanelManipuladorCw);
    auto* cw = new QVBoxLayout(PanelManipuladorCw);
    cw->setContentsMargins(0, 0, 0, 0);
    cw->addWidget(Manipulador);
    // Installed last, since a key can arrive as soon as the filter is in place and its handling
    // relies on both panels.
    filtroTeclas_ = new flogconcurso_paneles::FiltroTeclas(
        *this, [this](QObject* o, QEvent* e) { return TeclaPanelesLaterales(o, e); });
}

// Returning true swallows the event, false lets it go on to its widget. Qt sends ShortcutOverride
// ahead of the KeyPress of the same stroke, so TeclaVentana gets both and tells them apart by
// type.
bool FLogConcurso::TeclaPanelesLaterales(QObject* objeto, QEvent* evento) {
    if ((evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride) || descargada_ ||
        !Manipulador)
        return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    // Dialogs and popups are windows of their own, so their keys pass untouched.
    if (!w || w->window() != this) return false;
    // A key passed up to the parents comes by once per widget: handled once.
    static QEvent* visto = nullptr;
    // A QPointer turns null if the widget is destroyed between two events, so the ancestor test
    // below never runs on a dead one.
    static QPointer<QWidget> primero;
    // A line box that ignores a key hands the same event to FrameLista and then to the window;
    // both are ancestors of the first receiver and are skipped. The address alone would not do, as
    // a later event can reuse it: one reaching the first widget again counts as new.
    if (evento == visto && primero && w != primero && w->isAncestorOf(primero)) return false;
    visto = evento;
    primero = w;
    return TeclaVentana(w, static_cast<QKeyEvent*>(evento));
}

void FLogConcurso::HabilitaPanelCw(bool si) {
    if (Manipulador) Manipulador->HabilitaPanelCw(si);
}

// Testing the keyer covers both panels, because the voice panel is built before it. The captions
// are shown after the load, so that they follow the new settings.
void FLogConcurso::CargaConfiguracionCwConcurso() {
    if (!Manipulador) return;
    Manipulador->CargaConfiguracionCwConcurso();
    LlamadasVoz->MuestraLlamadas();
}

void FLogConcurso::DetenerMorse() {
    if (Manipulador) Manipulador->DetenerMorse();
}

bool FLogConcurso::ConfiguraDigital() {
    // The contest's own settings window in its digital layout.
    if (Manipulador) Manipulador->ConfiguraDigitalConcurso(radio::EnlaceDigital().ConexionDigitalAbierta);
    return true;
}

// --- VentanaMacro ---

QString FLogConcurso::TextoLineaMacro(radio::CajaLinea caja, int linea) const {
    ColumnaLinea columna = ColumnaLinea::Indicativo;
    switch (caja) {
        case radio::CajaLinea::Indicativo: columna = ColumnaLinea::Indicativo; break;
        case radio::CajaLinea::RsEnviado: columna = ColumnaLinea::RsEnviado; break;
        case radio::CajaLinea::NumeroQso: columna = ColumnaLinea::NumeroQso; break;
        case radio::CajaLinea::NumeralEnviado: columna = ColumnaLinea::NumeralEnviado; break;
        case radio::CajaLinea::LiteralEnviado: columna = ColumnaLinea::LiteralEnviado; break;
        case radio::CajaLinea::QraLocatorEnviado: columna = ColumnaLinea::QraLocatorEnviado; break;
    }
    // Lines count from 0 to kLineasConcurso - 1; outside that range, or with no box there, the
    // macro gets empty text instead of an index out of bounds.
    const QLineEdit* c = linea >= 0 && linea < kLineasConcurso ? Caja(columna, linea) : nullptr;
    return c ? c->text() : QString();
}

bool FLogConcurso::EntradaEnLineas() const { return qso::Qso().ZonaEntrada == QLatin1String("LINEAQSOS"); }

QString FLogConcurso::SituacionEstacion() const {
    // The buttons form one group, so the first checked one is the answer; with none checked the
    // text is empty.
    for (int i = 0; i < Option3D3.size(); ++i)
        if (const QRadioButton* b = Option3D3(i); b && b->isChecked()) return b->text();
    return {};
}

QString FLogConcurso::TextoBasePortable() const { return TextBase->text(); }

QString FLogConcurso::TextoOperadorDig() const { return OperadorDig->text(); }

QString FLogConcurso::RutaBaseLibro() const { return contexto_.Libro ? contexto_.Libro->path() : QString(); }

void FLogConcurso::BloqueaVentanaMacro() {
    HabilitaPanelesLaterales(false);
    Mapas->setEnabled(false);
}

void FLogConcurso::PonTituloBotonDigital(int boton, const QString& titulo) {
    // A number without a button is ignored, here and for the colour below.
    if (QPushButton* b = PanelRadio->Panel().CatBoton(boton)) b->setText(titulo);
}

void FLogConcurso::PonColorBotonDigital(int boton, int color) {
    if (QPushButton* b = PanelRadio->Panel().CatBoton(boton)) radio::PonColorBotonCat(b, color);
}

// The transmitter belongs to PanelRadio and must not be deleted by the caller; it is null while
// there is no panel.
radio::TransmisorDigital* FLogConcurso::Transmisor() { return PanelRadio ? &PanelRadio->ModemDigital() : nullptr; }

// --- AnfitrionManipuladorCw ---

modem::MMVARI* FLogConcurso::ModemCw() {
    // Null without a station panel, so callers test it before use, as TeclaVentana does when it
    // stops a macro.
    return PanelRadio ? PanelRadio->ModemDigital().Digitales().MMVARI : nullptr;
}

void FLogConcurso::ConectaDigitales() {
    // The radio:: qualifier is needed: the bare name would find this member function and not the
    // free one.
    if (PanelRadio) radio::ConectaDigitales(PanelRadio->ModemDigital());
}

void FLogConcurso::DesconectaDigitales() {
    if (PanelRadio) radio::DesconectaDigitales(PanelRadio->ModemDigital());
}

QString FLogConcurso::RutaBaseConcursos() const {
    return contexto_.Concursos ? contexto_.Concursos->path() : QString();
}

void FLogConcurso::HabilitaFuentesCallbook(bool habilitar) {
    estaciones::BotonesFuentePorNombre botones(this);
    estaciones::HabilitaFuentesCallbook(botones, habilitar);
}

void FLogConcurso::FocoIndicativo() {
    // CajaActual follows the active line, so the focus lands on the line being worked, whichever
    // it is.
    if (QLineEdit* c = CajaActual(ColumnaLinea::Indicativo)) c->setFocus();
}

void FLogConcurso::FocoFechaQso() {
    if (QLineEdit* c = CajaActual(ColumnaLinea::FechaQso)) c->setFocus();
}

}  // namespace bv::concursos
