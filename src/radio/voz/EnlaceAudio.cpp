#include "radio/voz/EnlaceAudio.h"

#include "platform/channel/Channel.h"
#include "platform/ui/MessageBox.h"
#include "platform/files/Programs.h"
#include "platform/files/ProgramFolder.h"

namespace bv::radio {

namespace {

int contador = 0;
int plazoMs = kPlazoAudioMs;

std::unique_ptr<channel::ChannelLink> Enlaza(const char* item) {
    return channel::ChannelLink::open(QLatin1String(kAplicacionAudio), QLatin1String(kTopicAudio),
                                      QLatin1String(item), plazoMs);
}

bool SinReproductor(QWidget* ventana) {
    ui::msgBox(MensajeSinBvAudio(), ui::Buttons::Ok, ui::Icon::None, {}, ventana);
    return false;
}

}  // namespace

QString MensajeSinBvAudio() {
    return QStringLiteral("No se ejecuta el programa BvAudio, acceda a la carpeta ") +
           files::folderText(files::programsFolder()) + QStringLiteral(" y ejecútelo");
}

bool EnviaAudioReproductor(QWidget* ventana, const QString& carga) {
    auto enlace = Enlaza(kItemAudio);
    if (!enlace) return SinReproductor(ventana);
    // The player only needs a text unlike the previous one: after the largest
    // 16-bit count the numbering starts again at 1.
    contador = contador >= 32767 ? 1 : contador + 1;
    if (!enlace->poke(QString::number(contador) + QLatin1Char('-') + carga)) return SinReproductor(ventana);
    return true;
}

bool EnviaTarjetaSonidoAudio(QWidget* ventana, const QString& dispositivo) {
    auto enlace = Enlaza(kItemTarjetaSonido);
    if (!enlace || !enlace->poke(dispositivo)) return SinReproductor(ventana);
    return true;
}

int ContadorEnviosAudio() { return contador; }

void PonPlazoAudio(int ms) { plazoMs = ms; }

void PonContadorEnviosAudio(int n) { contador = n; }

void ReiniciaEnlaceAudio() {
    contador = 0;
    plazoMs = kPlazoAudioMs;
}

}  // namespace bv::radio
