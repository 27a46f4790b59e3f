/*
 * Moves text between the window's boxes and the modem, one character at a time when sending.
 * TransmiteSiguienteCaracter feeds the transmit box to the modem, with PosicionEnviadaTx marking
 * how much of it has gone; TeclaTxDigital keeps typing consistent with that mark, and
 * CambiaEstadoTxDigital resets it when transmission ends. Received characters enter through
 * RecibeCaracterDigital, which appends to or erases from the box of their channel.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "radio/digital/CanalDigital.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio {

// A line end in the boxes is one break of the document; on the air and in
// what the modem delivers it is a carriage return and a line feed.

namespace {

void PonCaret(QTextEdit* caja, int posicion) {
    // The document's character count includes its closing paragraph mark, so the last valid caret
    // position is one less. The clamp matters because the text may have shrunk since the position
    // was taken.
    QTextCursor c = caja->textCursor();
    const int fin = caja->document()->characterCount() - 1;
    c.setPosition(std::clamp(posicion, 0, std::max(0, fin)));
    caja->setTextCursor(c);
}

void TituloTx(VentanaDigital& v, const QString& titulo) {
    if (QPushButton* b = v.Botones().CatBoton(35)) b->setText(titulo);
}

}  // namespace

void PonColorRecepcion(QTextEdit* caja, const QColor& color) {
    if (!caja) return;
    caja->setTextColor(color);
    // Kept as a property too because the box's current text colour can follow the caret;
    // AnadeTextoRecibido prefers this one.
    caja->setProperty("ColorRecepcion", color);
}

void TransmiteSiguienteCaracter(VentanaDigital& v) {
    GlobalesEnlaceDigital& e = EnlaceDigital();
    modem::MMVARI* m = v.Digitales().MMVARI;
    QTextEdit* tx = v.Digitales().TxDigital;
    // The owed return does not use up the call: the next character of the box can follow at once.
    if (Digital().RetornoPendienteTx) {
        m->SendText(QStringLiteral("\r"));
        Digital().RetornoPendienteTx = false;
    }
    if (e.SaltoPendienteTx) {
        // The line feed of the line end whose carriage return went out last.
        e.SaltoPendienteTx = false;
        m->SendText(QStringLiteral("\n"));
        return;
    }
    int caret = tx->textCursor().position();
    const QString texto = tx->toPlainText();
    if (e.PosicionEnviadaTx < texto.size()) {
        const QChar ch = texto.at(e.PosicionEnviadaTx);
        // With "CQ\nDE", two characters sent and the caret at 5, the return goes out, three
        // characters are removed, "DE" stays, the caret becomes 2 and the count 0. The line feed
        // waits for the next call.
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            m->SendText(QStringLiteral("\r"));
            e.SaltoPendienteTx = true;
            // The sent line leaves the box.
            const int fuera = e.PosicionEnviadaTx + 1;
            QTextCursor c(tx->document());
            c.setPosition(0);
            c.setPosition(fuera, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            caret = std::max(0, caret - fuera);
            e.PosicionEnviadaTx = 0;
        } else {
            m->SendText(QString(ch));
            ++e.PosicionEnviadaTx;
        }
    } else if (Transmision().FinTxAutomatico) {
        // Reached only when the whole box has been sent. Without the automatic end the modem stays
        // in transmission, waiting for more typing.
        m->setBReqRX(true);
    }
    PonCaret(tx, caret);
}

void TeclaTxDigital(VentanaDigital& v, int codigo) {
    GlobalesEnlaceDigital& e = EnlaceDigital();
    modem::MMVARI* m = v.Digitales().MMVARI;
    QTextEdit* tx = v.Digitales().TxDigital;
    int caret = tx->textCursor().position();
    if (m->bTX() && caret < e.PosicionEnviadaTx) {
        // Text already handed over is not edited.
        tx->moveCursor(QTextCursor::End);
        caret = tx->textCursor().position();
    }
    // A backspace at the edge of the sent text must also be passed to the modem, as that character
    // has already gone out. The mark steps back with it: caret 5 gives 4, and 0 stays 0.
    if (codigo == 8 && caret <= e.PosicionEnviadaTx) {
        m->SendText(QString(QChar(8)));
        e.PosicionEnviadaTx = std::max(0, caret - 1);
    }
}

void CambiaEstadoTxDigital(VentanaDigital& v, int estado) {
    GlobalesEnlaceDigital& e = EnlaceDigital();
    GlobalesTransmision& t = Transmision();
    switch (estado) {
    case 0: {
        // The mark and the pending line feed belong to the cleared text; left over, they would
        // skip or add characters in the next transmission.
        e.PosicionEnviadaTx = 0;
        e.SaltoPendienteTx = false;
        v.Digitales().TxDigital->clear();
        TituloTx(v, QStringLiteral("&T TX"));
        const auto& repeticion = Digital().RepeticionCqDigital;
        if (repeticion[0] == 2 && repeticion[1] > 0) {
            // A zero interval would tick at once: no pause, no repeat.
            QTimer* timer5 = v.Digitales().Timer5;
            // The interval is capped at one minute: 90 seconds stored gives 60000 ms.
            timer5->setInterval(std::min(repeticion[1], 60) * 1000);
            timer5->start();
        }
        if (e.MemoriaCwEnCurso) {
            e.FinTxAudioCw = true;
            // While the keyer still has elements to send, the transmission is not closed here;
            // otherwise the Morse is stopped and the normal ending follows.
            if (!e.FinElementosCw) {
                // The keyer ends the memory with its last element.
                t.FinTxAutomatico = false;
                return;
            }
            v.DetenerMorse();
        }
        FinalizaTransmision(v.CatDeDigital());
        t.FinTxAutomatico = false;
        break;
    }
    case 1:
    case 2:
        TituloTx(v, QStringLiteral("&T TX"));
        break;
    case 3:
        TituloTx(v, QStringLiteral("Wait"));
        break;
    default:
        TituloTx(v, QStringLiteral("Tone"));
        break;
    }
}

void RecibeCaracterDigital(VentanaDigital& v, int canal, const QString& texto) {
    // A line end arrives as return and line feed; the return alone makes the break, so keeping the
    // line feed would double it. Channels from 4 up have no box.
    if (canal >= 4 || texto == QLatin1String("\n")) return;
    if (texto == QString(QChar(8)))
        BorraCaracterRecibido(v, canal);
    else
        AnadeTextoRecibido(v, texto, canal);
}

QTextEdit* CajaRecepcion(VentanaDigital& v, int canal) {
    if (canal == 0) return v.Digitales().RxDigital;
    if (canal >= 1 && canal <= 3) return VentanaCanalDigital(canal).RxDigital;
    // Also covers negative channels, which RecibeCaracterDigital lets through; both users of this
    // result check for null.
    return nullptr;
}

void AnadeTextoRecibido(VentanaDigital& v, const QString& texto, int canal) {
    QString nuevo = texto == QLatin1String("\r") ? QStringLiteral("\r\n") : texto;
    QTextEdit* caja = CajaRecepcion(v, canal);
    if (!caja) return;
    // Pairs are replaced before single returns, or each pair would leave two breaks.
    nuevo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    nuevo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCharFormat formato;
    const QVariant color = caja->property("ColorRecepcion");
    formato.setForeground(color.isValid() ? color.value<QColor>() : caja->textColor());
    if (Transmision().FijarTextoDigital) {
        // The text keeps its place: the caret and the view stay where they are.
        const int caret = caja->textCursor().position();
        const int desplazamiento = caja->verticalScrollBar()->value();
        QTextCursor c(caja->document());
        c.movePosition(QTextCursor::End);
        c.insertText(nuevo, formato);
        PonCaret(caja, caret);
        caja->verticalScrollBar()->setValue(desplazamiento);
        return;
    }
    // With the text not held in place, the caret goes to the end and the view follows what
    // arrives.
    QTextCursor c = caja->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(nuevo, formato);
    caja->setTextCursor(c);
    caja->ensureCursorVisible();
}

void BorraCaracterRecibido(VentanaDigital& v, int canal) {
    QTextEdit* caja = CajaRecepcion(v, canal);
    // An empty box has no character to take back, so the backspace is ignored.
    if (!caja || caja->document()->isEmpty()) return;
    QTextCursor c = caja->textCursor();
    // The erased character is the last one in the box, wherever the caret was, and the caret ends
    // up there.
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    caja->setTextCursor(c);
}

}  // namespace bv::radio
