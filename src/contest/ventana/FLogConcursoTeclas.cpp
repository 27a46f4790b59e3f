// The contest window's key preview: every key of the window goes through
// the keyboard map (TeclasConcurso) before the control with the focus.

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "contest/linea/TeclasConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/modem/Mmvari.h"
#include "qso/entrada/CajasEntrada.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/paneles/ConsultaConcurso.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/voz/LlamadasFonia.h"

namespace bv::concursos {

namespace flogconcurso_teclas {

void Pulsa(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // The control's own state decides, not that of the frame around it.
        if (b->isEnabled())
            b->click();
        else
            Q_EMIT b->clicked(false);
    } else if (auto* e = qobject_cast<radio::EtiquetaPulsable*>(w)) {
        Q_EMIT e->clicked();
    }
}

bool EsTexto(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

}  // namespace flogconcurso_teclas

using namespace flogconcurso_teclas;

bool FLogConcurso::CwEnviando() const {
    return Manipulador && Manipulador->EnvioCwActivo;
}

bool FLogConcurso::CqFoniaEnCurso() const {
    return LlamadasVoz && LlamadasVoz->LlamadaCqActiva;
}

bool FLogConcurso::MacroDigitalEnCurso() const {
    return radio::Transmision().FinTxAutomatico;
}

bool FLogConcurso::TeclaVentana(QWidget* destino, QKeyEvent* tecla) {
    // The preview is off while the current date is edited and while a look-up waits.
    if (destino == FechaActual || FechaActual->hasFocus() || !VistaPreviaTeclas) return false;
    if (auto* consulta = findChild<radio::ConsultaConcurso*>(); consulta && consulta->EnCurso()) return false;

    const Qt::KeyboardModifiers m = tecla->modifiers();
    const int mascara =
        MascaraModificadores(m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
    EstadoTeclado e;
    e.CqFoniaEnCurso = CqFoniaEnCurso();
    e.CwEnviando = CwEnviando();
    e.MacroDigitalEnCurso = MacroDigitalEnCurso();
    e.Habilitado = [this](const QString& nombre) {
        const QWidget* w = findChild<QWidget*>(nombre);
        return w && !w->testAttribute(Qt::WA_ForceDisabled);
    };
    for (int i = 0; i < radio::kLlamadasPorTecla; ++i)
        e.Grabaciones[size_t(i)] = !radio::Llamadas().GrabacionesLlamada[size_t(i)].isEmpty();
    const DecisionTecla d = DecideTecla(CodigoVirtual(tecla->key()), mascara, e);

    // A shortcut or mnemonic of the window never takes a key the map acts on,
    // but the underlined letter of the very button the map would click, shown,
    // presses it as the map would; the other Alt keys keep their mnemonics.
    if (tecla->type() == QEvent::ShortcutOverride) {
        if (d.Paro == ParoTecla::Ninguno && d.Llamada == 0 && (m & Qt::AltModifier)) {
            auto* b = findChild<QAbstractButton*>(d.Control);
            if (b && b->isVisible() && QKeySequence::mnemonic(b->text()) == QKeySequence(tecla->keyCombination()))
                return false;
        }
        if (d.Paro != ParoTecla::Ninguno || !d.Control.isEmpty()) tecla->accept();
        return false;
    }

    switch (d.Paro) {
        case ParoTecla::LlamadaVoz:
            LlamadasVoz->Cancela();
            return true;
        case ParoTecla::Cw:
            Manipulador->TeclaEnvioCw(tecla);
            return true;
        case ParoTecla::MacroDigital:
            radio::FinalizaTransmision(*PanelRadio);
            if (modem::MMVARI* modem = ModemCw()) modem->setBTX(false);
            radio::Digital().RepeticionCqDigital[0] = 0;
            ColocaFoco();
            return true;
        case ParoTecla::Ninguno:
            break;
    }

    // A listing panel that waits for its Aceptar is the window's dialog:
    // Enter presses it wherever the focus is, the lines take no key.
    QPushButton* aceptar = AceptarPanelSalida();
    if (aceptar && d.Control.isEmpty() &&
        (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        aceptar->setFocus(Qt::OtherFocusReason);
        aceptar->click();
        return true;
    }
    if (!d.Control.isEmpty()) {
        QWidget* w = findChild<QWidget*>(d.Control);
        if (d.Llamada > 0) {
            LlamadasVoz->TeclaLlamada(Qt::Key_F1 + d.Llamada - 1, Qt::AltModifier);
        } else {
            if (d.Enfoca) w->setFocus(Qt::ShortcutFocusReason);
            Pulsa(w);
        }
    }
    if (!d.Navega || !NavegacionLineas || descargada_ || aceptar) return d.Tragada;
    // Text boxes outside the lines and the record card keep their keys.
    const bool linea = qobject_cast<QLineEdit*>(destino) && destino->parent() == FrameLista;
    const bool ficha = Text1.indexOf(destino) >= 0;
    if (EsTexto(destino) && !linea && !ficha) return d.Tragada;

    qint16 codigo = d.Tragada ? 0 : qint16(CodigoVirtual(tecla->key()));
    const QString zona = qso::Qso().ZonaEntrada;
    if (zona == QLatin1String("LINEAQSOS")) {
        NavegaLineasQso(codigo);
    } else if (zona == QLatin1String("QSO")) {
        qso::Qso().EstadoEntrada = EstadoConcurso;
        qso::MueveCampoQsoFlechas(codigo, *this, qso::Qso().CajaActual);
    }
    return d.Tragada || codigo == 0;
}

}  // namespace bv::concursos
