// TEN-TEC: CR-terminated text commands, frequency and mode per VFO.

#include "radio/cat/CatTenTec.h"

#include <QLineEdit>
#include <QTimer>

#include "platform/serial/SerialPort.h"
#include "radio/cat/Cat.h"
#include "radio/cat/CatTexto.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"
#include "radio/cat/TrazaCat.h"

namespace bv::radio {

using namespace interno;

namespace cat_tentec {

const QString kCampoFrecuencia = QStringLiteral("????????");
const QString kCampoFrecuenciaB = QStringLiteral("???????????");

bool EsLectura(const QString& cmd) {
    static const QStringList lecturas{"GET_INFO", "GET_QRGA", "GET_QRGB", "GET_MODO_A", "GET_MODO_B"};
    return lecturas.contains(cmd);
}

bool EsModoConPitido(const QString& cmd) {
    static const QStringList modos{"SET_LSB_A", "SET_AM_A",  "SET_UCW_A", "SET_LCW_A",
                                   "SET_FSK_A", "SET_FM_A",  "SET_LSB_B", "SET_AM_B",
                                   "SET_UCW_B", "SET_LCW_B", "SET_FSK_B", "SET_FM_B"};
    return modos.contains(cmd);
}

// From the field's start to the CR, when that is a frequency the display can show.
QString Frecuencia(const QString& respuesta, qsizetype p) {
    if (p < 0 || respuesta.size() <= p) return {};
    QString f = respuesta.mid(p, respuesta.size() - p - 1);
    if (!SoloDigitos(f) || f.size() > 10) return {};
    FormateaFrecuenciaPantalla(f);
    return f;
}

void MuestraFrecuencia(VentanaCat& v, const QString& frecuencia, const QString& vfo) {
    if (frecuencia.isEmpty()) return;
    if (Display(v, 7) == vfo) {
        PonDisplay(v, 0, frecuencia);
        PonDisplay(v, 6, frecuencia);
    } else {
        PonDisplay(v, 1, frecuencia);
    }
}

void MuestraModo(VentanaCat& v, const QString& respuesta, const QString& plantilla, const QString& vfo) {
    const qsizetype p = plantilla.indexOf(u'#');
    if (p < 0 || p >= respuesta.size() || Display(v, 7) != vfo) return;
    const QString modo = texto::ModoDeCodigo(respuesta.mid(p, 1));
    if (modo.isEmpty()) return;
    PonDisplay(v, 2, modo);
    PonDisplay(v, 10, modo);
}

}  // namespace cat_tentec

QString PoneFrecuenciaTenTec(const QString& plantilla, const QString& frecuencia) {
    const qsizetype p = plantilla.indexOf(u'?');
    if (p < 0 || plantilla.mid(p, 8) != cat_tentec::kCampoFrecuencia) return {};
    return texto::EscribeFrecuencia(plantilla, p, 8, frecuencia);
}

void EnviaComandoCatTenTec(VentanaCat& v) {
    static const texto::EnvioTexto familia{PoneFrecuenciaTenTec, cat_tentec::EsLectura, [] { return 1000; },
                                           200, "\r"};
    texto::EnviaComando(v, familia);
}

void ProcesaRespuestaCatTenTec(VentanaCat& v, const QByteArray& respuesta) {
    QString mensaje, cmd;
    const std::optional<FilaComando> fila =
        texto::IniciaRespuesta(v, respuesta, mensaje, cmd);
    if (!fila) return;
    QTimer* timer = v.Panel().TimerPolling;
    const QString& plantilla = fila->CmdRx;
    const bool rechazo = texto::EsRechazo(mensaje, *fila);
    if (cmd == QStringLiteral("GET_INFO")) {
        ProcesaVfoTenTec(v, mensaje);
        QuitaCabeza(v);
    } else if (cmd == QStringLiteral("GET_QRGA") || cmd == QStringLiteral("GET_QRGB") ||
               cmd == QStringLiteral("GET_MODO_A") || cmd == QStringLiteral("GET_MODO_B")) {
        QuitaCabeza(v);
        if (!rechazo) {
            if (cmd == QStringLiteral("GET_QRGA"))
                ProcesaFrecuenciaATenTec(v, mensaje, plantilla);
            else if (cmd == QStringLiteral("GET_QRGB"))
                ProcesaFrecuenciaBTenTec(v, mensaje, plantilla);
            else if (cmd == QStringLiteral("GET_MODO_A"))
                ProcesaModoATenTec(v, mensaje, plantilla);
            else
                ProcesaModoBTenTec(v, mensaje, plantilla);
        }
    } else if (cat_tentec::EsModoConPitido(cmd) || cmd == QStringLiteral("SET_USB_A") ||
               cmd == QStringLiteral("SET_USB_B")) {
        QuitaCabeza(v);
        // A refused USB is undone without the beep.
        if (rechazo) texto::RestauraModo(v, cat_tentec::EsModoConPitido(cmd));
    } else if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB")) {
        QuitaCabeza(v);
        if (rechazo) texto::RestauraVfo(v);
    } else {
        // A command that waits for no reply stays at the head; the next tick drops it.
        timer->start();
        SincronizaBandaCat(v);
        SincronizaModoCat(v);
        return;
    }
    EnviaSiguienteComandoCat(v);
    SincronizaBandaCat(v);
    SincronizaModoCat(v);
}

void ProcesaVfoTenTec(VentanaCat& v, const QString& respuesta) {
    if (respuesta.size() < 4) return;
    const QChar vfo = respuesta.at(3);
    if (vfo == u'A' || vfo == u'B') texto::SigueVfoDelEquipo(v, vfo == u'A');
}

void ProcesaFrecuenciaATenTec(VentanaCat& v, const QString& respuesta, const QString& plantilla) {
    cat_tentec::MuestraFrecuencia(v, cat_tentec::Frecuencia(respuesta, plantilla.indexOf(u'?')), kVfoA);
}

void ProcesaFrecuenciaBTenTec(VentanaCat& v, const QString& respuesta, const QString& plantilla) {
    cat_tentec::MuestraFrecuencia(
        v, cat_tentec::Frecuencia(respuesta, plantilla.indexOf(cat_tentec::kCampoFrecuenciaB)), kVfoB);
}

void ProcesaModoATenTec(VentanaCat& v, const QString& respuesta, const QString& plantilla) {
    cat_tentec::MuestraModo(v, respuesta, plantilla, kVfoA);
}

void ProcesaModoBTenTec(VentanaCat& v, const QString& respuesta, const QString& plantilla) {
    cat_tentec::MuestraModo(v, respuesta, plantilla, kVfoB);
}

}  // namespace bv::radio
