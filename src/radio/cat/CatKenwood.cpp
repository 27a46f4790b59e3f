// KENWOOD, ELECRAFT and FLEX RADIO: one ";"-terminated command set.

#include "radio/cat/CatKenwood.h"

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

namespace cat_kenwood {

const QString kCampoFrecuencia = QStringLiteral("???????????");

bool EsLectura(const QString& cmd) {
    return cmd == QStringLiteral("GET_INFO") || cmd == QStringLiteral("GET_QRGA") ||
           cmd == QStringLiteral("GET_QRGB");
}

bool EsModoConPitido(const QString& cmd) {
    static const QStringList modos{"SET_LSB",  "SET_AM", "SET_CW", "SET_CW-R",
                                   "SET_RTTY", "SET_FM", "SET_WFM"};
    return modos.contains(cmd);
}

// The ten characters after the first of the template's eleven-character field.
QString CampoFrecuencia(const QString& respuesta, const QString& plantilla) {
    const qsizetype p = plantilla.indexOf(kCampoFrecuencia);
    if (p < 0) return {};
    return respuesta.mid(p + 1, 10);
}

// A radio of the family that has answered gets longer for its reads, but an
// ELECRAFT never does.
int EsperaLectura() {
    const GlobalesCat& c = Cat();
    return c.MarcaEquipoCat != QStringLiteral("ELECRAFT") && c.RespuestaKenwoodRecibida ? 10000 : 1000;
}

}  // namespace cat_kenwood

QString PoneFrecuenciaKenwood(const QString& plantilla, const QString& frecuencia) {
    return texto::EscribeFrecuencia(plantilla, plantilla.indexOf(cat_kenwood::kCampoFrecuencia), 11,
                                    frecuencia);
}

void EnviaComandoCatKenwood(VentanaCat& v) {
    static const texto::EnvioTexto familia{PoneFrecuenciaKenwood, cat_kenwood::EsLectura,
                                           cat_kenwood::EsperaLectura, 500, ""};
    texto::EnviaComando(v, familia);
}

void ProcesaRespuestaCatKenwood(VentanaCat& v, const QByteArray& respuesta) {
    GlobalesCat& c = Cat();
    QString mensaje, cmd;
    const std::optional<FilaComando> fila =
        texto::IniciaRespuesta(v, respuesta, mensaje, cmd, &c.RespuestaKenwoodRecibida);
    if (!fila) return;
    QTimer* timer = v.Panel().TimerPolling;
    const QString& plantilla = fila->CmdRx;
    const bool rechazo = texto::EsRechazo(mensaje, *fila);
    if (cmd == QStringLiteral("GET_INFO")) {
        ProcesaInfoKenwood(v, mensaje, plantilla);
        QuitaCabeza(v);
    } else if (cmd == QStringLiteral("GET_QRGA") || cmd == QStringLiteral("GET_QRGB")) {
        QuitaCabeza(v);
        if (!rechazo) ProcesaFrecuenciaKenwood(v, mensaje, plantilla);
    } else if (cat_kenwood::EsModoConPitido(cmd) || cmd == QStringLiteral("SET_USB")) {
        QuitaCabeza(v);
        // A refused USB is undone without the beep.
        if (rechazo) texto::RestauraModo(v, cmd != QStringLiteral("SET_USB"));
    } else if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB")) {
        QuitaCabeza(v);
        if (rechazo) texto::RestauraVfo(v);
    } else if (cmd == QStringLiteral("AUTO_INFO_OFF")) {
        QuitaCabeza(v);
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

void ProcesaInfoKenwood(VentanaCat& v, const QString& respuesta, const QString& plantilla) {
    QString frecuencia = cat_kenwood::CampoFrecuencia(respuesta, plantilla);
    const bool hayFrecuencia = frecuencia.size() == 10 && SoloDigitos(frecuencia);
    if (hayFrecuencia) FormateaFrecuenciaPantalla(frecuencia);

    const qsizetype pModo = plantilla.indexOf(u'#');
    if (pModo >= 0 && pModo < respuesta.size()) {
        const QString modo = texto::ModoDeCodigo(respuesta.mid(pModo, 1));
        if (!modo.isEmpty()) {
            PonDisplay(v, 2, modo);
            PonDisplay(v, 10, modo);
        }
    }

    const qsizetype pVfo = pModo < 0 ? -1 : plantilla.indexOf(u'#', pModo + 1);
    if (pVfo >= 0 && pVfo < respuesta.size()) {
        // A character that is no digit counts as VFO A; 2 and up are memories.
        const QChar digito = respuesta.at(pVfo);
        const int vfo = digito.isDigit() ? digito.digitValue() : 0;
        if (vfo == 0 || vfo == 1) texto::SigueVfoDelEquipo(v, vfo == 0);
    }

    if (hayFrecuencia) {
        PonDisplay(v, 0, frecuencia);
        PonDisplay(v, 6, frecuencia);
    }
}

void ProcesaFrecuenciaKenwood(VentanaCat& v, const QString& respuesta, const QString& plantilla) {
    QString frecuencia = cat_kenwood::CampoFrecuencia(respuesta, plantilla);
    if (frecuencia.size() != 10 || !SoloDigitos(frecuencia)) return;
    FormateaFrecuenciaPantalla(frecuencia);
    if (plantilla.startsWith(QStringLiteral("FA"))) {
        PonDisplay(v, 0, frecuencia);
        PonDisplay(v, 6, frecuencia);
    } else if (plantilla.startsWith(QStringLiteral("FB"))) {
        PonDisplay(v, 1, frecuencia);
    }
}

}  // namespace bv::radio
