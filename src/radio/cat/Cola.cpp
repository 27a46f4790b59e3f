// The command queue: sending the head, the poll tick and the received bytes.

#include <QLineEdit>
#include <QPushButton>

#include "platform/serial/SerialPort.h"
#include "radio/cat/BaseCat.h"
#include "radio/cat/Cat.h"
#include "radio/cat/CatKenwood.h"
#include "radio/cat/CatTenTec.h"
#include "radio/cat/CatYaesu.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"

namespace bv::radio {

using namespace interno;

namespace {

bool FamiliaKenwood(const QString& marca) {
    return marca == QStringLiteral("KENWOOD") || marca == QStringLiteral("ELECRAFT") ||
           marca == QStringLiteral("FLEX RADIO");
}

// The periodic reads queued when the queue has run empty.
void EncolaLecturasPeriodicas(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    const QString& marca = c.MarcaEquipoCat;
    const QString& tipo = c.TipoControlCat;
    if (marca == QStringLiteral("ICOM")) {
        Encola(v, {"GET_LIM_QRG"});
    } else if (marca == QStringLiteral("YAESU")) {
        if (tipo == QStringLiteral("18"))
            Encola(v, {"GET_STATUS", "GET_INFO"});
        else if (tipo == QStringLiteral("32") && c.ModeloEquipoCat == QStringLiteral("FT-990"))
            Encola(v, {"GET_STATUS", "GET_INFO"});
        else if (tipo == QStringLiteral("32"))
            Encola(v, {"GET_INFO"});
        else if (tipo == QStringLiteral("86"))
            Encola(v, {"CAT_ON", "ACK", "GET_STATUS", "ACK", "CAT_OFF", "ACK"});
        else if (tipo == QStringLiteral("1"))
            Encola(v, {"VFO_INFO", "GET_VFOA", "GET_VFOB"});
        else
            Encola(v, {"GET_INFO"});
    } else if (FamiliaKenwood(marca)) {
        Encola(v, {"GET_INFO"});
    } else if (marca == QStringLiteral("TEN-TEC")) {
        Encola(v, {"GET_INFO", "GET_QRGA", "GET_QRGB", "GET_MODO_A", "GET_MODO_B"});
    }
}

// The YAESU reply at the start of BufferCat, or nothing while it is incomplete.
QString CortaRespuestaYaesu(VentanaCat& v) {
    GlobalesCat& c = Cat();
    QString& buffer = c.BufferCat;
    const QString& modelo = c.ModeloEquipoCat;
    const bool estado = Cabeza(v) == QStringLiteral("GET_STATUS");
    if (estado && modelo == QStringLiteral("FT-890")) {
        const QString par = QStringLiteral("\x08\x50");
        const qsizetype p = buffer.indexOf(par);
        if (p < 0) return {};
        if (p < 3) {
            // Too few bytes before the pair for a frame: they go with it.
            buffer.remove(0, p + 2);
            return {};
        }
        const QString trama = buffer.mid(p - 3, 5);
        buffer.remove(0, p + 2);
        return trama;
    }
    static const QStringList conPuntoYComa{QStringLiteral("FT-950"), QStringLiteral("FT-DX9000"),
                                           QStringLiteral("FT-2000"), QStringLiteral("FT-991"),
                                           QStringLiteral("FT-450")};
    if (!estado && conPuntoYComa.contains(modelo)) {
        const qsizetype fin = buffer.indexOf(u';');
        if (fin < 0) return {};
        const QString trama = buffer.left(fin + 1);
        buffer.remove(0, fin + 1);
        return trama;
    }
    const int largo = c.LongitudRespuestaYaesu;
    if (largo <= 0 || buffer.size() < largo) return {};
    const QString trama = buffer.left(largo);
    buffer.remove(0, largo);
    return trama;
}

}  // namespace

namespace interno {

std::optional<FilaComando> FilaDeCabeza(VentanaCat& v, QString& cmd) {
    cmd = Cabeza(v);
    std::optional<FilaComando> fila = ComandoDelEquipo(cmd);
    if (!fila) {
        QuitaCabeza(v);
        EnviaSiguienteComandoCat(v);
    }
    return fila;
}

std::optional<FilaComando> ComandoParaEnviar(VentanaCat& v, QString& cmd) {
    if (CuentaCola(v) == 0) {
        Cat().EstadoSondeoCat = SondeoColaVacia;
        ArmaTimer(v, 1000);
        return std::nullopt;
    }
    return FilaDeCabeza(v, cmd);
}

}  // namespace interno

void EnviaSiguienteComandoCat(VentanaCat& v) {
    GlobalesCat& c = Cat();
    ParaTimer(v);
    if (!v.Panel().ComCat->isOpen()) {
        VaciaCola(v);
        return;
    }
    if (c.EstadoPanelCat == 0) {
        c.EtiquetaVfoGuardadaCat = Display(v, 7);
        c.FrecuenciaGuardadaCat = Display(v, 0);
        c.FrecuenciaAnteriorCat = Display(v, 0);
        c.FrecuenciaOtroVfoGuardadaCat = Display(v, 1);
        c.ModoGuardadoCat = Display(v, 2);
    }
    const QString& marca = c.MarcaEquipoCat;
    if (marca == QStringLiteral("ICOM"))
        EnviaComandoCatIcom(v);
    else if (FamiliaKenwood(marca))
        EnviaComandoCatKenwood(v);
    else if (marca == QStringLiteral("TEN-TEC"))
        EnviaComandoCatTenTec(v);
    else if (marca == QStringLiteral("YAESU"))
        EnviaComandoCatYaesu(v);
}

void SondeaEquipoCat(VentanaCat& v) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    ParaTimer(v);
    switch (c.EstadoSondeoCat) {
        case SondeoColaVacia:
            EncolaLecturasPeriodicas(v);
            break;
        case SondeoSinRespuesta:
            QuitaCabeza(v);
            break;
        case SondeoEsperando: {
            const QString modelo = Display(v, 9);
            const QString titulo = p.CatBoton(20)->text();
            DesactivaControlesCat(v);
            c.PuertosAbiertos[0] = false;
            PonDisplay(v, 9, modelo);
            PonColorBotonCat(p.CatBoton(20), kColorRojo);
            p.CatBoton(20)->setText(titulo);
            PonDisplay(v, 9, modelo == QStringLiteral("Conectando") ? c.ModeloEquipoCat : QStringLiteral("Conectando"));
            CargaComandosInicioCat(v);
            c.EstadoSondeoCat = SondeoArranque;
            c.RespuestaKenwoodRecibida = false;
            ArmaTimer(v, 300);
            break;
        }
        case SondeoArranque:
            c.RespuestaKenwoodRecibida = false;
            break;
        default:
            return;
    }
    EnviaSiguienteComandoCat(v);
}

void RecibeDatosCat(VentanaCat& v) {
    serial::SerialPort* puerto = v.Panel().ComCat;
    if (!puerto->isOpen()) return;
    RecibeBytesCat(v, puerto->readAll());
}

void RecibeBytesCat(VentanaCat& v, const QByteArray& bytes) {
    GlobalesCat& c = Cat();
    c.BufferCat += QString::fromLatin1(bytes);
    const QString& marca = c.MarcaEquipoCat;
    if (marca == QStringLiteral("ICOM")) {
        SeparaTramasCiv(v);
        return;
    }
    QString trama;
    if (marca == QStringLiteral("YAESU")) {
        trama = CortaRespuestaYaesu(v);
    } else if (FamiliaKenwood(marca) || marca == QStringLiteral("TEN-TEC")) {
        const QChar fin = marca == QStringLiteral("TEN-TEC") ? QChar(13) : QChar(u';');
        const qsizetype p = c.BufferCat.indexOf(fin);
        if (p >= 0) {
            trama = c.BufferCat.left(p + 1);
            c.BufferCat.remove(0, p + 1);
        }
    }
    if (!trama.isEmpty()) ProcesaRespuestaCat(v, trama.toLatin1());
}

void SeparaTramasCiv(VentanaCat& v) {
    GlobalesCat& c = Cat();
    const QChar fin(0xFD);
    for (qsizetype p = c.BufferCat.indexOf(fin); !c.BufferCat.isEmpty() && p >= 0; p = c.BufferCat.indexOf(fin)) {
        const QByteArray trama = c.BufferCat.left(p + 1).toLatin1();
        c.BufferCat.remove(0, p + 1);
        ProcesaRespuestaCat(v, trama);
    }
}

void ProcesaRespuestaCat(VentanaCat& v, const QByteArray& respuesta) {
    const QString& marca = Cat().MarcaEquipoCat;
    if (marca == QStringLiteral("ICOM"))
        ProcesaRespuestaCatIcom(v, respuesta);
    else if (FamiliaKenwood(marca))
        ProcesaRespuestaCatKenwood(v, respuesta);
    else if (marca == QStringLiteral("TEN-TEC"))
        ProcesaRespuestaCatTenTec(v, respuesta);
    else if (marca == QStringLiteral("YAESU"))
        ProcesaRespuestaCatYaesu(v, respuesta);
}

}  // namespace bv::radio
