/*
 * Carries the queue work that both text families share, from building a command to opening its
 * reply. EnviaComando turns the queue's head into bytes, and IniciaRespuesta finds that head again
 * when an answer arrives. What differs between families comes in through EnvioTexto. The panel is
 * changed at sending time, before the radio has agreed, so the saved values in Cat() are what the
 * Restaura functions need to undo a refusal.
 */
#include "radio/cat/CatTexto.h"

#include <QLineEdit>

#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"
#include "radio/cat/TrazaCat.h"

namespace bv::radio::texto {

std::optional<FilaComando> IniciaRespuesta(VentanaCat& v, const QByteArray& respuesta, QString& mensaje,
                                           QString& cmd, bool* recibida) {
    using namespace interno;
    GlobalesCat& c = Cat();
    mensaje = QString::fromLatin1(respuesta);
    RegistraTraficoCat(false, mensaje, respuesta, false);
    ParaTimer(v);
    if (recibida) *recibida = true;
    // The flag lets the controls and the model name be set once per connection, on the first
    // reply.
    if (!c.PuertosAbiertos[0]) {
        ActivaControlesCat(v);
        c.PuertosAbiertos[0] = true;
        PonDisplay(v, 9, c.ModeloEquipoCat);
    }
    if (CuentaCola(v) == 0) {
        // A reply to nothing asked: the poll goes on as it was.
        ReanudaSondeoTrasRespuesta(v);
        return std::nullopt;
    }
    return FilaDeCabeza(v, cmd);
}

using namespace interno;

bool EsRechazo(const QString& mensaje, const FilaComando& fila) {
    // Empty patterns are skipped, so a row with all three empty never counts as a refusal.
    for (const QString* ng : {&fila.CmdRxNG1, &fila.CmdRxNG2, &fila.CmdRxNG3})
        if (!ng->isEmpty() && CoincideRespuesta(mensaje, *ng)) return true;
    return false;
}

void CambiaVfoAlEnviar(VentanaCat& v, const QString& cmd) {
    const GlobalesCat& c = Cat();
    const bool a = cmd == QStringLiteral("SEL_VFOA");
    // The frequencies swap only when the panel shows the opposite VFO; selecting the one already
    // shown just rewrites the labels.
    if (Display(v, 7) == (a ? kVfoB : kVfoA)) {
        PonDisplay(v, 0, c.FrecuenciaOtroVfoGuardadaCat);
        PonDisplay(v, 6, c.FrecuenciaOtroVfoGuardadaCat);
        PonDisplay(v, 1, c.FrecuenciaGuardadaCat);
    }
    PonDisplay(v, 7, a ? kVfoA : kVfoB);
    PonDisplay(v, 11, a ? kVfoA : kVfoB);
}

// Reads the same saved fields as CambiaVfoAlEnviar but sends the two frequencies to the opposite
// displays, which undoes its swap.
void RestauraVfo(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    PonDisplay(v, 7, c.EtiquetaVfoGuardadaCat);
    PonDisplay(v, 11, c.EtiquetaVfoGuardadaCat);
    PonDisplay(v, 0, c.FrecuenciaGuardadaCat);
    PonDisplay(v, 6, c.FrecuenciaGuardadaCat);
    PonDisplay(v, 1, c.FrecuenciaOtroVfoGuardadaCat);
    ui::beep();
}

void RestauraModo(VentanaCat& v, bool pita) {
    PonDisplay(v, 2, Cat().ModoGuardadoCat);
    PonDisplay(v, 10, Cat().ModoGuardadoCat);
    if (pita) ui::beep();
}

QString ModoDeCodigo(const QString& codigo) {
    const GlobalesCat& c = Cat();
    // The two tables run in parallel by index; the first match wins.
    for (int i = 0; i < kModosCat; ++i)
        if (c.CodigosModoCat[i] == codigo) return c.ModosEquipoCat[i];
    return {};
}

void SigueVfoDelEquipo(VentanaCat& v, bool a) {
    const QString etiqueta = Display(v, 7);
    const QString nueva = a ? kVfoA : kVfoB;
    if (etiqueta == nueva) return;
    // Only a change between the two moves the other VFO's frequency.
    if (etiqueta == (a ? kVfoB : kVfoA)) PonDisplay(v, 1, Display(v, 0));
    PonDisplay(v, 7, nueva);
    PonDisplay(v, 11, nueva);
}

QString EscribeFrecuencia(const QString& plantilla, qsizetype p, qsizetype longitud,
                          const QString& frecuencia) {
    QString digitos = frecuencia;
    digitos.remove(u'.');
    // A negative p covers a placeholder that was not found. Too many digits are refused rather
    // than cut: "14.195.000" over 11 characters gives "00014195000", over 7 it gives nothing.
    if (p < 0 || p + longitud > plantilla.size() || !SoloDigitos(digitos) || digitos.size() > longitud)
        return {};
    QString texto = plantilla;
    texto.replace(p, longitud, digitos.rightJustified(longitud, u'0'));
    return texto;
}

void EnviaComando(VentanaCat& v, const EnvioTexto& familia) {
    GlobalesCat& c = Cat();
    QString cmd;
    const std::optional<FilaComando> fila = ComandoParaEnviar(v, cmd);
    if (!fila) return;
    QString comando;
    if (cmd == QStringLiteral("SET_VFOA") || cmd == QStringLiteral("SET_VFOB")) {
        comando = familia.PoneFrecuencia(fila->CmdTx, Display(v, 0));
    } else {
        if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB"))
            texto::CambiaVfoAlEnviar(v, cmd);
        comando = fila->CmdTx;
    }
    serial::SerialPort* puerto = v.Panel().ComCat;
    // Empty when the frequency did not fit or the row has no command. Nothing is written, but the
    // timer is armed as after a command without a reply.
    if (comando.isEmpty()) {
        c.EstadoSondeoCat = SondeoSinRespuesta;
        ArmaTimer(v, familia.EsperaSinRespuesta);
    } else if (puerto->isOpen()) {
        const QByteArray bytes = comando.toLatin1();
        RegistraTraficoCat(false, fila->CmdTx, bytes, true);
        puerto->write(bytes + familia.Fin);
        // A read waits for its answer with the family's own time limit; a setting only gets the
        // fixed pause.
        const bool lectura = familia.EsLectura(cmd);
        c.EstadoSondeoCat = lectura ? SondeoEsperando : SondeoSinRespuesta;
        ArmaTimer(v, lectura ? familia.EsperaLectura() : familia.EsperaSinRespuesta);
    } else {
        VaciaCola(v);
        c.EstadoSondeoCat = SondeoColaVacia;
        ArmaTimer(v, 1000);
    }
}

}  // namespace bv::radio::texto
