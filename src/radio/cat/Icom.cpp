// ICOM CI-V: frames from the model's templates, the replies and their echo.

#include <QLineEdit>

#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/BaseCat.h"
#include "radio/cat/Cat.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"
#include "radio/cat/TrazaCat.h"

namespace bv::radio {

using namespace interno;

namespace {

// Placeholders in the command templates, two characters per byte: one byte of address, five of
// frequency, two of mode. The address mark also matches the start of the longer ones, so in a
// template that is filled in, the address has to be the first run of question marks.
const QString kMarcaDireccion = QStringLiteral("??");
const QString kMarcaFrecuencia = QStringLiteral("??????????");
const QString kMarcaModo = QStringLiteral("????");

// The value over the placeholder's first characters, as many as it has.
void Sobrescribe(QString& plantilla, const QString& marca, const QString& valor) {
    // The length replaced is that of the value, not of the mark: a shorter value leaves the
    // remaining question marks in place. A template without the mark is left unchanged.
    const qsizetype p = plantilla.indexOf(marca);
    if (p >= 0) plantilla.replace(p, valor.size(), valor);
}

// Ten digits in Hz from the five BCD bytes at position `p` of the reply text.
QString CampoFrecuencia(const QString& hex, qsizetype p) {
    // A template without the placeholder gives p = -1, and a reply may be cut short; both yield an
    // empty string instead of a partial frequency.
    if (p < 0 || hex.size() < p + 10) return {};
    // The bytes arrive with the lowest digits first, so the pairs are read backwards: "0000251400"
    // becomes "0014250000", that is 14.250.000 Hz.
    return hex.mid(p + 8, 2) + hex.mid(p + 6, 2) + hex.mid(p + 4, 2) + hex.mid(p + 2, 2) + hex.mid(p, 2);
}

// Decides which replies are handled as the answer to a mode change. A SET_ command missing from
// this list would end in the last branch of ProcesaRespuestaCatIcom, which does not take it off
// the queue.
bool EsCambioModo(const QString& cmd) {
    static const QStringList modos{"SET_LSB", "SET_USB", "SET_AM",     "SET_CW", "SET_CW-R",
                                   "SET_RTTY", "SET_RTTY-R", "SET_FM", "SET_WFM"};
    return modos.contains(cmd);
}

bool EsCambioFrecuencia(const QString& cmd) {
    return cmd == QStringLiteral("SET_QRG") || cmd == QStringLiteral("SET_VFOA") || cmd == QStringLiteral("SET_VFOB");
}

// The mode of a reply, by the model's codes; empty when none has that code.
QString ModoDeRespuesta(const QString& hex, const QString& plantilla) {
    // The offset found in the template is applied unchanged to the reply text, which works because
    // both hold two characters per byte with no separators.
    const qsizetype p = plantilla.indexOf(kMarcaModo);
    if (p < 0 || hex.size() < p + 2) return {};
    // Only the first two of the placeholder's four characters are compared with the model's codes.
    // The first table entry with that code gives the mode name.
    const QString codigo = hex.mid(p, 2);
    const GlobalesCat& c = Cat();
    for (int i = 0; i < kModosCat; ++i)
        if (c.CodigosModoCat[i] == codigo) return c.ModosEquipoCat[i];
    return {};
}

}  // namespace

// Fills in the address alone, for commands without a frequency. An empty template gives an empty
// array, which EnviaComandoCatIcom takes as nothing to send.
QByteArray PoneDireccionCiv(const QString& plantilla, const QString& direccion) {
    if (plantilla.isEmpty()) return {};
    QString trama = plantilla;
    Sobrescribe(trama, kMarcaDireccion, direccion);
    return ConvierteHexBytes(trama);
}

// Accepts the frequency as displayed, with dots. Anything but digits, or more than ten of them,
// gives an empty array, so no malformed frame is built.
QByteArray PoneFrecuenciaCiv(const QString& plantilla, const QString& direccion, const QString& frecuencia) {
    if (plantilla.isEmpty()) return {};
    QString digitos = frecuencia;
    digitos.remove(u'.');
    if (!SoloDigitos(digitos) || digitos.size() > 10) return {};
    // Padding to ten digits fixes the position of each pair before they are reversed. "14.250.000"
    // becomes "0014250000" and then "0000251400", the inverse of CampoFrecuencia.
    const QString d = digitos.rightJustified(10, u'0');
    const QString campo = d.mid(8, 2) + d.mid(6, 2) + d.mid(4, 2) + d.mid(2, 2) + d.mid(0, 2);
    QString trama = plantilla;
    Sobrescribe(trama, kMarcaDireccion, direccion);
    Sobrescribe(trama, kMarcaFrecuencia, campo);
    return ConvierteHexBytes(trama);
}

// Sends the next queued command and arms the timer for what follows. The command stays at the head
// of the queue here; ProcesaRespuestaCatIcom removes it when its answer arrives.
void EnviaComandoCatIcom(VentanaCat& v) {
    GlobalesCat& c = Cat();
    QString cmd;
    const std::optional<FilaComando> fila = ComandoParaEnviar(v, cmd);
    if (!fila) return;
    QByteArray bytes;
    if (EsCambioFrecuencia(cmd)) {
        // The frequency is read from display 0 at the moment of sending, not when the command was
        // queued. Code that queues a frequency change must therefore update the display first, as
        // Resintoniza does.
        bytes = PoneFrecuenciaCiv(fila->CmdTx, c.DireccionCivCat, Display(v, 0));
    } else {
        if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB")) {
            const QString nuevo = cmd == QStringLiteral("SEL_VFOA") ? kVfoA : kVfoB;
            const QString otro = cmd == QStringLiteral("SEL_VFOA") ? kVfoB : kVfoA;
            // The frequencies are exchanged only while the label still names the other VFO. If the
            // panel has already switched, as IntercambiaVfoPanelCat does, they are left alone. The
            // panel shows the new VFO before the radio confirms it; a refusal is undone when the
            // reply is processed.
            if (Display(v, 7) == otro) {
                PonDisplay(v, 0, c.FrecuenciaOtroVfoGuardadaCat);
                PonDisplay(v, 6, c.FrecuenciaOtroVfoGuardadaCat);
                PonDisplay(v, 1, c.FrecuenciaGuardadaCat);
            }
            PonDisplay(v, 7, nuevo);
            PonDisplay(v, 11, nuevo);
        }
        bytes = PoneDireccionCiv(fila->CmdTx, c.DireccionCivCat);
    }
    QString hex;
    ConvierteBytesHex(hex, bytes);
    serial::SerialPort* puerto = v.Panel().ComCat;
    // With no frame to send there is no reply to wait for, so the timer is set to 200 ms instead
    // of the 1000 ms given to a real command.
    if (bytes.isEmpty()) {
        c.EstadoSondeoCat = SondeoSinRespuesta;
        RegistraTraficoCat(false, QString(), QByteArray(), true);
        ArmaTimer(v, 200);
    } else if (puerto->isOpen()) {
        // Kept before writing so that the frame can be recognised when the bus echoes it;
        // ProcesaRespuestaCatIcom compares the incoming text with this one.
        c.UltimoComandoCat = hex;
        puerto->write(bytes);
        c.EstadoSondeoCat = SondeoEsperando;
        RegistraTraficoCat(false, hex, bytes, true);
        ArmaTimer(v, 1000);
    } else {
        // On a closed port the pending commands are dropped, so they do not go out later when it
        // opens.
        VaciaCola(v);
        c.EstadoSondeoCat = SondeoColaVacia;
        ArmaTimer(v, 1000);
    }
}

// Handles one received frame: discards the echo, works out which command it belongs to, updates
// the displays or undoes a refused change, and then sends the next command or resumes the poll.
// Acknowledgements carry no command of their own, so they are credited to the head of the queue.
void ProcesaRespuestaCatIcom(VentanaCat& v, const QByteArray& trama) {
    GlobalesCat& c = Cat();
    QString hex;
    ConvierteBytesHex(hex, trama);
    RegistraTraficoCat(false, hex, trama, false);
    // Returns before the timer is stopped, so the wait for the real answer goes on running.
    if (hex == c.UltimoComandoCat) return;  // our own frame, echoed by the bus

    ParaTimer(v);
    // The first frame that is not an echo shows that the radio answers: the controls are enabled
    // and the model is shown once, with this flag preventing a repeat.
    if (!c.PuertosAbiertos[0]) {
        ActivaControlesCat(v);
        c.PuertosAbiertos[0] = true;
        PonDisplay(v, 9, c.ModeloEquipoCat);
    }

    // Both values are taken before any branch removes the head, because the read branch later
    // needs to know whether a command was pending when the frame came in.
    const bool hayCola = CuentaCola(v) > 0;
    const QString cabeza = Cabeza(v);
    QString veredicto;
    QString cmd;
    QString plantilla;
    try {
        if (hayCola) {
            // A queued command without a row for this radio cannot be matched with an answer, so
            // it is dropped and the next one sent.
            const std::optional<FilaComando> fila = LeeComandoCat(c.IdEquipoCat, cabeza);
            if (!fila) {
                QuitaCabeza(v);
                EnviaSiguienteComandoCat(v);
                return;
            }
            plantilla = fila->CmdRx;
            if (!fila->CmdRxOK.isEmpty() && CoincideRespuesta(hex, fila->CmdRxOK)) veredicto = QStringLiteral("OK");
            // Checked after the OK pattern, so NG wins if both match. When neither matches the
            // verdict stays empty, which the branches below do not treat alike.
            if (!fila->CmdRxNG1.isEmpty() && CoincideRespuesta(hex, fila->CmdRxNG1)) veredicto = QStringLiteral("NG");
        }
        // The head is the default. A row whose CmdRx pattern fits the frame overrides it, which is
        // how unsolicited AUTO_ frames and late reads are recognised whatever is queued. The first
        // matching row wins.
        cmd = cabeza;
        for (const FilaComando& fila : LeeComandosCat(c.IdEquipoCat)) {
            if (!fila.CmdRx.isEmpty() && CoincideRespuesta(hex, fila.CmdRx)) {
                cmd = fila.Cmd;
                plantilla = fila.CmdRx;
                break;
            }
        }
    } catch (const db::DbError&) {
        // Without the command table the frame cannot be placed: the poll goes on.
        ReanudaSondeoTrasRespuesta(v);
        return;
    }

    if (cmd == QStringLiteral("AUTO_QRG") || cmd == QStringLiteral("AUTO_MODO")) {
        if (cmd == QStringLiteral("AUTO_QRG"))
            ProcesaFrecuenciaAutoIcom(v, hex, plantilla);
        else
            ProcesaModoAutoIcom(v, hex, plantilla);
        // A frame the radio sent on its own answers nothing: the poll goes on
        // in the state and with the wait it had.
        ReanudaSondeoTrasRespuesta(v);
    } else if (cmd == QStringLiteral("GET_LIM_QRG") || cmd == QStringLiteral("GET_QRG") ||
               cmd == QStringLiteral("GET_MODO")) {
        QuitaCabeza(v);
        // Only an explicit NG blocks a read: a data reply normally carries no OK and arrives here
        // with an empty verdict.
        if (veredicto != QStringLiteral("NG")) {
            if (cmd == QStringLiteral("GET_LIM_QRG"))
                ProcesaLimitesIcom(v, hex, plantilla);
            else if (cmd == QStringLiteral("GET_QRG"))
                ProcesaFrecuenciaIcom(v, hex, plantilla);
            else
                ProcesaModoIcom(v, hex, plantilla);
        }
        // A read answered after the queue was emptied (an entry began) asked
        // for nothing now.
        if (hayCola)
            EnviaSiguienteComandoCat(v);
        else
            ReanudaSondeoTrasRespuesta(v);
    } else if (EsCambioFrecuencia(cmd)) {
        QuitaCabeza(v);
        // The display already shows the requested frequency, so a refusal has to put back the
        // previous one. An empty verdict counts as accepted here, as it does for mode changes.
        if (veredicto == QStringLiteral("NG")) {
            PonDisplay(v, 0, c.FrecuenciaAnteriorCat);
            PonDisplay(v, 6, c.FrecuenciaAnteriorCat);
            ui::beep();
        }
        EnviaSiguienteComandoCat(v);
    } else if (EsCambioModo(cmd)) {
        QuitaCabeza(v);
        if (veredicto == QStringLiteral("NG")) {
            PonDisplay(v, 2, c.ModoGuardadoCat);
            PonDisplay(v, 10, c.ModoGuardadoCat);
            ui::beep();
        }
        EnviaSiguienteComandoCat(v);
    } else if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB")) {
        QuitaCabeza(v);
        // Stricter than the frequency and mode changes: anything but an explicit OK restores the
        // label and both frequencies, undoing what EnviaComandoCatIcom put on the panel before
        // sending.
        if (veredicto != QStringLiteral("OK")) {
            PonDisplay(v, 7, c.EtiquetaVfoGuardadaCat);
            PonDisplay(v, 11, c.EtiquetaVfoGuardadaCat);
            PonDisplay(v, 0, c.FrecuenciaGuardadaCat);
            PonDisplay(v, 6, c.FrecuenciaGuardadaCat);
            PonDisplay(v, 1, c.FrecuenciaOtroVfoGuardadaCat);
            ui::beep();
        }
        EnviaSiguienteComandoCat(v);
    } else if (cmd == QStringLiteral("SET_PTT-ON") || cmd == QStringLiteral("SET_PTT-OFF")) {
        QuitaCabeza(v);
        EnviaSiguienteComandoCat(v);
    } else {
        // The frame matches none of the handled commands; the queue is left untouched and only the
        // timer is restarted.
        ReanudaSondeoTrasRespuesta(v);
    }
    // Runs after every branch that did not return early, so the band and mode buttons follow both
    // new values and restored ones.
    SincronizaBandaCat(v);
    SincronizaModoCat(v);
}

void ProcesaFrecuenciaAutoIcom(VentanaCat& v, const QString& hex, const QString& plantilla) {
    QString frecuencia = CampoFrecuencia(hex, plantilla.indexOf(kMarcaFrecuencia));
    if (!SoloDigitos(frecuencia)) return;
    FormateaFrecuenciaPantalla(frecuencia);
    // A frequency equal to the one shown for the other VFO is taken as a VFO change, not as
    // tuning. With 14.200.000 in display 0 and 7.050.000 in display 1, a frame with 7.050.000
    // swaps them and flips the label. Display 0 has to be copied to display 1 before it is
    // overwritten below.
    if (Display(v, 1) == frecuencia) {
        // The operator switched VFO on the radio.
        PonDisplay(v, 1, Display(v, 0));
        const QString vfo = Display(v, 7) == kVfoA ? kVfoB : kVfoA;
        PonDisplay(v, 7, vfo);
        PonDisplay(v, 11, vfo);
    }
    PonDisplay(v, 0, frecuencia);
    PonDisplay(v, 6, frecuencia);
}

// The answer to a read the program asked for: it only refreshes the active frequency and, unlike
// the unsolicited case, never infers a VFO change.
void ProcesaFrecuenciaIcom(VentanaCat& v, const QString& hex, const QString& plantilla) {
    QString frecuencia = CampoFrecuencia(hex, plantilla.indexOf(kMarcaFrecuencia));
    if (!SoloDigitos(frecuencia)) return;
    FormateaFrecuenciaPantalla(frecuencia);
    PonDisplay(v, 0, frecuencia);
    PonDisplay(v, 6, frecuencia);
}

void ProcesaLimitesIcom(VentanaCat&, const QString& hex, const QString& plantilla) {
    const qsizetype primera = plantilla.indexOf(kMarcaFrecuencia);
    if (primera < 0) return;
    const QString baja = CampoFrecuencia(hex, primera);
    // The second search starts ten characters on, past the whole first placeholder; starting any
    // earlier could match an overlapping run of question marks.
    const QString alta = CampoFrecuencia(hex, plantilla.indexOf(kMarcaFrecuencia, primera + 10));
    if (!SoloDigitos(baja) || !SoloDigitos(alta)) return;
    try {
        auto base = AbreBaseCat();
        auto fila = base->openRecordset(QStringLiteral("SELECT * FROM Equipos WHERE IdEquipo = ?"),
                                        db::RecordsetType::Dynaset, {Cat().IdEquipoCat});
        // The radio repeats its edges every second: an unchanged row is not written again.
        if (fila->eof() || (fila->text(QStringLiteral("MinFrecuencia")) == baja &&
                            fila->text(QStringLiteral("MaxFrecuencia")) == alta))
            return;
        fila->edit();
        fila->setValue(QStringLiteral("MinFrecuencia"), baja);
        fila->setValue(QStringLiteral("MaxFrecuencia"), alta);
        fila->update();
    } catch (const db::DbError&) {
        // The edges are kept for the next connection only; a failed write loses nothing else.
    }
}

// A code the model's table does not have leaves the mode shown as it was.
void ProcesaModoAutoIcom(VentanaCat& v, const QString& hex, const QString& plantilla) {
    const QString modo = ModoDeRespuesta(hex, plantilla);
    if (modo.isEmpty()) return;
    PonDisplay(v, 2, modo);
    PonDisplay(v, 10, modo);
}

// Adds the button update to the unsolicited case. The caller synchronises again afterwards, which
// does no harm because a button already down is not pressed twice.
void ProcesaModoIcom(VentanaCat& v, const QString& hex, const QString& plantilla) {
    if (plantilla.isEmpty()) return;
    ProcesaModoAutoIcom(v, hex, plantilla);
    SincronizaModoCat(v);
}

}  // namespace bv::radio
