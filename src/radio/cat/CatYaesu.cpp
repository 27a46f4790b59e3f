// YAESU: sending the head of the queue, handling a reply, and the parsers of
// the text models' replies and of the status flags.

#include "radio/cat/CatYaesu.h"

#include <QLineEdit>
#include <QTimer>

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

const QString kMarcaFrecuencia = QStringLiteral("????????");
const QString kFt767 = QStringLiteral("FT-767GX");

// Compares whole names, case included: "FT-1000" in a list does not take in "FT-1000 MP".
bool Es(const QString& texto, std::initializer_list<const char*> valores) {
    for (const char* v : valores)
        if (texto == QLatin1String(v)) return true;
    return false;
}

// The byte order of the binary models: those named here take the frequency in reading order, while
// FormateaFrecuenciaYaesu gives every other binary model the reversed pairs.
bool PrimeroMasSignificativo(const QString& modelo) {
    return Es(modelo, {"FT-817", "FT-847", "FT-857", "FT-897"});
}

// Units of 10 Hz as eight digits, or nothing when the frequency does not fit.
QString DiezHercios(const QString& frecuencia) {
    QString d = frecuencia;
    d.remove(u'.');
    if (!SoloDigitos(d)) return {};
    // Drops the units of Hz without rounding, so "14.195.000" becomes 1419500 and then "01419500".
    // The length is tested after this step, which lets nine-digit frequencies through: 430.000.000
    // gives "43000000".
    d.chop(1);
    if (d.size() > 8) return {};
    return d.rightJustified(8, u'0');
}

// The field over the template's first placeholder; false without one.
bool Escribe(QString& plantilla, const QString& campo) {
    const qsizetype p = plantilla.indexOf(kMarcaFrecuencia);
    if (p < 0) return false;
    // Replaces as many characters as the field has. The template keeps its length because the
    // callers pass exactly eight.
    plantilla.replace(p, campo.size(), campo);
    return true;
}

// Displays 7 and 11 carry the same label and must change together; the tests for the VFO in use
// read display 7.
void Etiqueta(VentanaCat& v, const QString& vfo) {
    PonDisplay(v, 7, vfo);
    PonDisplay(v, 11, vfo);
}

}  // namespace

bool ModeloTextoYaesu(const QString& modelo) {
    return Es(modelo, {"FT-950", "FT-DX9000", "FT-2000", "FT-991", "FT-450"});
}

int LongitudPlantillaYaesu(const QString& plantilla) {
    // Two hex characters make one byte, so 10 characters give 5. With an odd size the division has
    // dropped a half: 11 characters leave 5, which is odd and goes up to 6, while 9 leave 4, which
    // stays.
    const int mitad = int(plantilla.size() / 2);
    if (plantilla.size() % 2 == 0) return mitad;
    return mitad % 2 == 0 ? mitad : mitad + 1;
}

bool FormateaFrecuenciaBcdInversa(QString& plantilla, QByteArray& bytes, const QString& frecuencia) {
    bytes.clear();
    const QString d = DiezHercios(frecuencia);
    if (d.isEmpty()) return false;
    // The work is done on a copy, so a failure at any later step leaves the caller's template as
    // it was.
    QString lleno = plantilla;
    // Takes the digit pairs from last to first: "01419500" splits into 01, 41, 95, 00 and is
    // written as "00954101".
    if (!Escribe(lleno, d.mid(6, 2) + d.mid(4, 2) + d.mid(2, 2) + d.mid(0, 2))) return false;
    bytes = ConvierteHexBytes(lleno);
    if (bytes.isEmpty()) return false;
    plantilla = lleno;
    return true;
}

bool FormateaFrecuenciaBcd(const QString& plantilla, QByteArray& bytes, const QString& frecuencia) {
    bytes.clear();
    const QString d = DiezHercios(frecuencia);
    if (d.isEmpty()) return false;
    QString lleno = plantilla;
    if (!Escribe(lleno, d)) return false;
    bytes = ConvierteHexBytes(lleno);
    return !bytes.isEmpty();
}

bool FormateaFrecuenciaDecimal(QString& plantilla, const QString& frecuencia) {
    QString d = frecuencia;
    d.remove(u'.');
    // Outside the range the radios take the command would be damaged: it is not written.
    if (!SoloDigitos(d) || d.size() > 8) return false;
    const qint64 hz = d.toLongLong();
    // Both limits are accepted. The size test above has already kept the number to eight digits,
    // so the conversion cannot overflow. A 7 MHz frequency is padded when written: 7100000 becomes
    // "07100000".
    if (hz < 30000 || hz > 60000000) return false;
    QString lleno = plantilla;
    if (!Escribe(lleno, d.rightJustified(8, u'0'))) return false;
    plantilla = lleno;
    return true;
}

// The result comes back in different places. For a text model it is the filled template and bytes
// stays empty; for a binary model it is bytes, and the template may be unchanged. The caller has
// to pick the right one.
bool FormateaFrecuenciaYaesu(QString& plantilla, QByteArray& bytes, const QString& frecuencia) {
    const QString& modelo = Cat().ModeloEquipoCat;
    if (ModeloTextoYaesu(modelo)) {
        bytes.clear();
        return FormateaFrecuenciaDecimal(plantilla, frecuencia);
    }
    if (PrimeroMasSignificativo(modelo)) return FormateaFrecuenciaBcd(plantilla, bytes, frecuencia);
    return FormateaFrecuenciaBcdInversa(plantilla, bytes, frecuencia);
}

// Each branch sets the polling state, the wait and the bytes for its kind of command. The common
// tail then handles text models, an empty command, a closed port and the FT-767GX echo before the
// write.
void EnviaComandoCatYaesu(VentanaCat& v) {
    GlobalesCat& c = Cat();
    QString cmd;
    const std::optional<FilaComando> fila = ComandoParaEnviar(v, cmd);
    if (!fila) return;
    const QString& modelo = c.ModeloEquipoCat;
    const bool texto = ModeloTextoYaesu(modelo);
    QString comando = fila->CmdTx;
    // A row without a reply template leaves the length of the previous command in place.
    if (!fila->CmdRx.isEmpty()) c.LongitudRespuestaYaesu = LongitudPlantillaYaesu(fila->CmdRx);
    // For these two models a numeric control type replaces the length taken from the template:
    // "75" gives 75. A type that is not a number keeps the template's length.
    if (Es(modelo, {"FT-1000", "FT-757GXII"})) {
        bool numero = false;
        const int largo = c.TipoControlCat.trimmed().toInt(&numero);
        if (numero) c.LongitudRespuestaYaesu = largo;
    }

    // Milliseconds. This short pause suits commands that expect no answer; the reads raise it to
    // 1000.
    int espera = 200;
    QByteArray bytes;
    if (cmd == QStringLiteral("SET_VFOA") || cmd == QStringLiteral("SET_VFOB")) {
        c.EstadoSondeoCat = SondeoSinRespuesta;
        // Clearing matters for the text models: their bytes are taken from comando further down,
        // and an unfilled template would go out with its "?" characters.
        if (!FormateaFrecuenciaYaesu(comando, bytes, Display(v, 0))) comando.clear();
    } else if (Es(cmd, {"GET_STATUS", "GET_INFO", "GET_VFOA", "GET_VFOB"})) {
        c.EstadoSondeoCat = SondeoEsperando;
        espera = 1000;
        bytes = ConvierteHexBytes(comando);
    } else if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB")) {
        c.EstadoSondeoCat = SondeoSinRespuesta;
        const QString nuevo = cmd == QStringLiteral("SEL_VFOA") ? kVfoA : kVfoB;
        const QString otro = cmd == QStringLiteral("SEL_VFOA") ? kVfoB : kVfoA;
        // The panel switches before the radio answers. The frequencies come from the saved values,
        // which the reply handler also uses to switch back after a refusal.
        if (Display(v, 7) == otro) {
            PonDisplay(v, 0, c.FrecuenciaOtroVfoGuardadaCat);
            PonDisplay(v, 6, c.FrecuenciaOtroVfoGuardadaCat);
            PonDisplay(v, 1, c.FrecuenciaGuardadaCat);
        }
        Etiqueta(v, nuevo);
        // The FT-920 has no VFO select: the panel switches alone.
        if (modelo == QStringLiteral("FT-920"))
            comando.clear();
        else
            bytes = ConvierteHexBytes(comando);
    } else {
        c.EstadoSondeoCat = SondeoSinRespuesta;
        // The third character of the mode command selects the VFO: "MD02;" with VFO B shown goes
        // out as "MD12;". A label other than VFO A counts as B here, and the FT-450 is given 0 in
        // both cases. The size test protects the write at index 2.
        if (comando.startsWith(QStringLiteral("MD")) && comando.size() >= 3) {
            if (Es(modelo, {"FT-950", "FT-DX9000", "FT-2000", "FT-991"}))
                comando[2] = Display(v, 7) == kVfoA ? u'0' : u'1';
            else if (modelo == QStringLiteral("FT-450"))
                comando[2] = u'0';
        }
        if (modelo == kFt767 && cmd == QStringLiteral("CAT_ON")) c.CatOnPendienteYaesu = true;
        bytes = ConvierteHexBytes(comando);
    }
    // Text models send the characters themselves, replacing whatever a branch above converted from
    // hex.
    if (texto) bytes = comando.toLatin1();

    // Reached when the frequency was refused, when the FT-920 switches VFO on the panel alone, or
    // when the command gave no bytes. The state is set again because a read may have left it
    // waiting for a reply that will not come.
    if (bytes.isEmpty()) {
        c.EstadoSondeoCat = SondeoSinRespuesta;
        ArmaTimer(v, 200);
        return;
    }
    serial::SerialPort* puerto = v.Panel().ComCat;
    if (!puerto->isOpen()) {
        VaciaCola(v);
        c.EstadoSondeoCat = SondeoColaVacia;
        ArmaTimer(v, 1000);
        return;
    }
    QString hex;
    ConvierteBytesHex(hex, bytes);
    // A non-empty value makes the reply handler treat the next bytes as an echo, so it is emptied
    // before every write and filled again only for an FT-767GX command other than "ACK".
    c.UltimoComandoYaesu.clear();
    if (modelo == kFt767) {
        // Every command is echoed before its ACK brings the reply.
        c.EstadoSondeoCat = SondeoEsperando;
        espera = 1000;
        if (cmd != QStringLiteral("ACK")) {
            // The echo is five bytes long, so the length of the real reply is put aside until
            // "ACK" is sent. If 86 was expected, 86 is saved, 5 is used for the echo, and the
            // "ACK" branch brings 86 back, overriding any length its own row set above.
            c.LongitudRespuestaGuardadaYaesu = c.LongitudRespuestaYaesu;
            c.LongitudRespuestaYaesu = 5;
            c.UltimoComandoYaesu = hex;
        } else {
            c.LongitudRespuestaYaesu = c.LongitudRespuestaGuardadaYaesu;
        }
    }
    // Emptied before the write so that leftovers of an earlier reply do not end up in front of the
    // new one.
    c.BufferCat.clear();
    puerto->write(bytes);
    RegistraTraficoCat(false, hex, bytes, true);
    ArmaTimer(v, espera);
}

void ProcesaRespuestaCatYaesu(VentanaCat& v, const QByteArray& respuesta) {
    GlobalesCat& c = Cat();
    QString hex;
    ConvierteBytesHex(hex, respuesta);
    RegistraTraficoCat(false, hex, respuesta, false);
    ParaTimer(v);

    // Echoes are dealt with before anything else. A matching one removes the command and sends the
    // next in the queue; the controls are not enabled until a real reply arrives.
    if (!c.UltimoComandoYaesu.isEmpty()) {
        if (hex == c.UltimoComandoYaesu) {
            QuitaCabeza(v);
            EnviaSiguienteComandoCat(v);
        } else {
            // A wrong echo drops the command; the poll tick finds the radio lost.
            QuitaCabeza(v);
            c.EstadoSondeoCat = SondeoEsperando;
            ArmaTimer(v, 1000);
        }
        return;
    }

    if (!c.PuertosAbiertos[0]) {
        ActivaControlesCat(v);
        c.PuertosAbiertos[0] = true;
        PonDisplay(v, 9, c.ModeloEquipoCat);
    }
    if (CuentaCola(v) == 0) {
        // Nothing asked for it: the poll goes on as it was.
        ReanudaSondeoTrasRespuesta(v);
        return;
    }
    const QString cmd = Cabeza(v);
    std::optional<FilaComando> fila;
    // On a database error the head stays in the queue, and polling restarts only if the port is
    // open.
    try {
        fila = LeeComandoCat(c.IdEquipoCat, cmd);
    } catch (const db::DbError&) {
        // Without the command table the reply cannot be read: the poll goes on.
        if (v.Panel().ComCat->isOpen()) v.Panel().TimerPolling->start();
        return;
    }
    // A command the model does not have is dropped, otherwise it would block the queue.
    if (!fila) {
        QuitaCabeza(v);
        EnviaSiguienteComandoCat(v);
        return;
    }
    const QString plantilla = fila->CmdRx;
    const QString texto = QString::fromLatin1(respuesta);
    // Only a row with a reply template can be refused. A single zero byte means accepted and any
    // other answer a refusal: the text "?;" is 3F3B in hex, so it counts as one. The branches for
    // reads do not use this value.
    const bool rechazado = !plantilla.isEmpty() && hex != QStringLiteral("00");

    bool seguir = true;
    if (cmd == QStringLiteral("ACK")) {
        ProcesaAckYaesu(v, hex, plantilla);
    } else if (cmd == QStringLiteral("GET_STATUS")) {
        ProcesaEstadoYaesu(v, hex, plantilla);
    } else if (cmd == QStringLiteral("VFO_INFO")) {
        ProcesaVfoActivoYaesu(v, texto, plantilla);
    } else if (cmd == QStringLiteral("GET_VFOA")) {
        seguir = ProcesaVfoAYaesu(v, texto, plantilla);
    } else if (cmd == QStringLiteral("GET_VFOB")) {
        seguir = ProcesaVfoBYaesu(v, texto, plantilla);
    } else if (cmd == QStringLiteral("GET_INFO")) {
        seguir = ProcesaInfoYaesu(v, hex, plantilla);
    } else if (cmd == QStringLiteral("SET_VFOA") || cmd == QStringLiteral("SET_VFOB")) {
        if (rechazado) {
            PonDisplay(v, 0, c.FrecuenciaAnteriorCat);
            PonDisplay(v, 6, c.FrecuenciaAnteriorCat);
            ui::beep();
        }
    } else if (cmd == QStringLiteral("SEL_VFOA") || cmd == QStringLiteral("SEL_VFOB")) {
        if (rechazado) {
            Etiqueta(v, c.EtiquetaVfoGuardadaCat);
            PonDisplay(v, 0, c.FrecuenciaGuardadaCat);
            PonDisplay(v, 6, c.FrecuenciaGuardadaCat);
            PonDisplay(v, 1, c.FrecuenciaOtroVfoGuardadaCat);
            ui::beep();
        }
    } else if (rechazado) {
        PonDisplay(v, 2, c.ModoGuardadoCat);
        PonDisplay(v, 10, c.ModoGuardadoCat);
        ui::beep();
    }
    // After a reconnection the head is already the first start-up command.
    if (!seguir) return;
    // The head has to go before the next send, or the same command would be sent again. The band
    // and mode are matched last, once the displays hold the new values.
    QuitaCabeza(v);
    EnviaSiguienteComandoCat(v);
    SincronizaBandaCat(v);
    SincronizaModoCat(v);
}

// The control type chooses the decoder. Type "32" is shared by models with different blocks, so
// there the model decides too. A combination not listed decodes nothing and still returns true,
// which lets the queue move on.
bool ProcesaInfoYaesu(VentanaCat& v, const QString& hex, const QString& plantilla) {
    const GlobalesCat& c = Cat();
    const QString& tipo = c.TipoControlCat;
    const QString& modelo = c.ModeloEquipoCat;
    bool seguir = true;
    if (tipo == QStringLiteral("32")) {
        if (Es(modelo, {"FT-1000MP MARK V", "FT-1000 MP"}))
            seguir = ProcesaInfoFt1000Mp(v, hex, plantilla);
        else if (modelo == QStringLiteral("FT-990"))
            seguir = ProcesaInfoFt990(v, hex, plantilla);
        else if (modelo == QStringLiteral("FT-100"))
            seguir = ProcesaInfoFt100(v, hex, plantilla);
    } else if (tipo == QStringLiteral("5")) {
        seguir = ProcesaInfoYaesuTipo5(v, hex, plantilla);
    } else if (tipo == QStringLiteral("18") || tipo == QStringLiteral("1636")) {
        seguir = ProcesaInfoFt990(v, hex, plantilla);
    } else if (tipo == QStringLiteral("28")) {
        seguir = ProcesaInfoYaesuTipo28(v, hex, plantilla);
    } else if (tipo == QStringLiteral("75")) {
        seguir = ProcesaInfoYaesuTipo75(v, hex, plantilla);
    }
    // After a reconnection the displays hold nothing from this reply, so band and mode are not
    // matched to them.
    if (!seguir) return false;
    SincronizaBandaCat(v);
    SincronizaModoCat(v);
    return true;
}

// Other combinations of type and model leave the VFO label as it is.
void ProcesaEstadoYaesu(VentanaCat& v, const QString& hex, const QString& plantilla) {
    const GlobalesCat& c = Cat();
    if (c.TipoControlCat == QStringLiteral("32") && c.ModeloEquipoCat == QStringLiteral("FT-990"))
        ProcesaEstadoFt990(v, hex, plantilla);
    else if (c.TipoControlCat == QStringLiteral("18"))
        ProcesaEstadoYaesuTipo18(v, hex, plantilla);
}

void ProcesaAckYaesu(VentanaCat& v, const QString& hex, const QString&) {
    // The sender restored the expected length when it sent "ACK", and 86 tells that the status
    // block was asked for. With another length the reply only confirms the command.
    if (Cat().LongitudRespuestaYaesu == 86) ProcesaEstadoFt767(v, hex);
}

bool ProcesaVfoAYaesu(VentanaCat& v, const QString& texto, const QString& plantilla) {
    const qsizetype p = plantilla.indexOf(kMarcaFrecuencia);
    const qsizetype m = plantilla.indexOf(u'#');
    if (p < 0 || m < 0) return yaesu::ReconectaPorPlantilla(v);
    // A reply too short for its field has no frequency to show.
    if (texto.size() < p + 8) return true;
    const QString frecuencia = yaesu::FrecuenciaPantalla(texto.mid(p, 8));
    const QString codigo = texto.mid(m, 1);
    const QString nombre = yaesu::ModoDeCodigo(codigo);
    // An unreadable frequency discards the whole reply, mode included.
    if (frecuencia.isEmpty()) return true;
    PonDisplay(v, 0, frecuencia);
    PonDisplay(v, 6, frecuencia);
    // A reply that ends before the mode's place leaves the mode shown.
    if (codigo.isEmpty()) return true;
    // A code the model's table lacks is shown as received instead of leaving the mode blank.
    const QString modo = nombre.isEmpty() ? codigo : nombre;
    PonDisplay(v, 2, modo);
    PonDisplay(v, 10, modo);
    return true;
}

// Fills display 1 only and reads no mode, so the template needs no "#" here.
bool ProcesaVfoBYaesu(VentanaCat& v, const QString& texto, const QString& plantilla) {
    const qsizetype p = plantilla.indexOf(kMarcaFrecuencia);
    if (p < 0) return yaesu::ReconectaPorPlantilla(v);
    if (texto.size() < p + 8) return true;
    const QString frecuencia = yaesu::FrecuenciaPantalla(texto.mid(p, 8));
    if (!frecuencia.isEmpty()) PonDisplay(v, 1, frecuencia);
    return true;
}

void ProcesaVfoActivoYaesu(VentanaCat& v, const QString& texto, const QString& plantilla) {
    const qsizetype m = plantilla.indexOf(u'#');
    if (m < 0 || m >= texto.size()) return;
    const QChar digito = texto.at(m);
    // A character that is no digit says nothing of the VFO: the labels stay.
    if (digito < u'0' || digito > u'9') return;
    // Only "0" means VFO A; the digits "1" to "9" all select B.
    Etiqueta(v, digito == u'0' ? kVfoA : kVfoB);
}

namespace {

void EstadoPorBit(VentanaCat& v, const QString& hex, const QString& plantilla, int bit) {
    const qsizetype p = plantilla.indexOf(QStringLiteral("##"));
    int valor = 0;
    // The reply is hex text, so the template position counts characters, two per byte. A missing
    // placeholder or a pair that is not hex leaves the labels alone. With bit 64, "40" (64) shows
    // VFO B and "3F" (63) shows VFO A.
    if (p < 0 || !ConvierteHexByte(hex.mid(p, 2), valor)) return;
    Etiqueta(v, (valor & bit) != 0 ? kVfoB : kVfoA);
}

}  // namespace

void ProcesaEstadoYaesuTipo18(VentanaCat& v, const QString& hex, const QString& plantilla) {
    EstadoPorBit(v, hex, plantilla, 64);
}

void ProcesaEstadoFt990(VentanaCat& v, const QString& hex, const QString& plantilla) {
    EstadoPorBit(v, hex, plantilla, 2);
}

namespace yaesu {

bool ReconectaPorPlantilla(VentanaCat& v) {
    ParaTimer(v);
    // Cleared so that the first reply after reconnecting enables the controls again. Callers must
    // pass the false on: the queue then starts with a new command that must not be removed as if
    // it had been answered.
    Cat().PuertosAbiertos[0] = false;
    DesconectaCat(v);
    ConectaCat(v);
    return false;
}

QString ModoDeCodigo(const QString& codigo) {
    // Without this test an empty code would match any empty entry of the table.
    if (codigo.isEmpty()) return {};
    const GlobalesCat& c = Cat();
    for (int i = 0; i < kModosCat; ++i)
        if (c.CodigosModoCat[i] == codigo) return c.ModosEquipoCat[i];
    return {};
}

QString FrecuenciaPantalla(const QString& hz) {
    if (!SoloDigitos(hz) || hz.size() > 10) return {};
    // The formatter works in place on ten digits, so "14195000" is first padded to "0014195000".
    QString texto = hz.rightJustified(10, u'0');
    FormateaFrecuenciaPantalla(texto);
    return texto;
}

}  // namespace yaesu

}  // namespace bv::radio
