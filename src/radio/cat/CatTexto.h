#pragma once

// What the senders and reply handlers of the two text families (the
// KENWOOD family, ";"-terminated, and TEN-TEC, CR-terminated) share: the
// command row of the head, the refusal test, the VFO switch at sending time
// and the undo of a refused setting.

#include <QByteArray>
#include <QString>
#include <optional>

#include "radio/cat/BaseCat.h"

namespace bv::radio {
class VentanaCat;
}

namespace bv::radio::texto {

// The start of every reply of the two families: traced, the time-out
// stopped (`recibida`, when given, set then), the controls on at the first
// reply. Gives the head's command and row, or nothing when the reply asked
// for nothing (the poll goes on) or the head is no command of the model
// (dropped, the next one sent): both are handled here.
std::optional<FilaComando> IniciaRespuesta(VentanaCat& v, const QByteArray& respuesta, QString& mensaje,
                                           QString& cmd, bool* recibida = nullptr);
// The message matches one of the row's non-empty refusal patterns.
bool EsRechazo(const QString& mensaje, const FilaComando& fila);
// "SEL_VFOA" / "SEL_VFOB" at sending time: the shown VFO changes at once.
void CambiaVfoAlEnviar(VentanaCat& v, const QString& cmd);
// A refused VFO selection: labels, frequencies and the other VFO as saved, and a beep.
void RestauraVfo(VentanaCat& v);
// A refused mode: the mode as saved, with or without a beep.
void RestauraModo(VentanaCat& v, bool pita);
// The mode name of a code of the model; empty when none has it.
QString ModoDeCodigo(const QString& codigo);
// The radio in use is on VFO A (`a`) or B: the labels follow it. Displays 1
// takes the old frequency of display 0 when the label changes; a panel that
// shows no VFO yet just takes the label.
void SigueVfoDelEquipo(VentanaCat& v, bool a);
// The frequency digits (dots removed) written over `longitud` characters of
// the template from `p`. Empty when the digits are not all digits, do not fit
// or the template has no room there.
QString EscribeFrecuencia(const QString& plantilla, qsizetype p, qsizetype longitud,
                          const QString& frecuencia);

// What a family's sender adds to the shared one: its frequency template, its
// read commands and waits (ms), and what ends a command on the line.
struct EnvioTexto {
    QString (*PoneFrecuencia)(const QString& plantilla, const QString& frecuencia);
    bool (*EsLectura)(const QString& cmd);
    int (*EsperaLectura)();
    int EsperaSinRespuesta;
    const char* Fin;
};
// Sends the head of the queue: its row's command, the frequency of display 0
// for SET_VFOA/B, the VFO switched at once for SEL_VFOA/B; a command without a
// row is dropped and the next one sent; a closed port empties the queue.
void EnviaComando(VentanaCat& v, const EnvioTexto& familia);

}  // namespace bv::radio::texto
