#include "shell/ServidorBv40.h"

#include "comun/LineasCluster.h"
#include "platform/channel/Channel.h"
#include "platform/ui/Manejador.h"
#include "radio/voz/LlamadasFonia.h"
#include "shell/GlobalesComun.h"

namespace bv::shell {

ServidorBv40::ServidorBv40()
    : servidor_(std::make_unique<channel::ChannelServer>(QString::fromLatin1(comun::kAplicacionBv40))) {
    auto& g = Comun();
    comun::VaciaLineasRecibidas();
    const QString topic = QString::fromLatin1(comun::kTopicBv40);
    servidor_->addTopic(topic);
    servidor_->setItem(topic, QString::fromLatin1(comun::kItemLineasBv40), QString());
    servidor_->setItem(topic, QString::fromLatin1(comun::kItemSondeoBv40), QString());
    ui::Conecta(
        servidor_.get(), &channel::ChannelServer::itemChanged, servidor_.get(),
        [](const QString& topicCambiado, const QString& item, const QString& texto) {
            if (topicCambiado.compare(QLatin1String(comun::kTopicBv40), Qt::CaseInsensitive) == 0 &&
                item.compare(QLatin1String(comun::kItemLineasBv40), Qt::CaseInsensitive) == 0)
                comun::AnadeLineaRecibida(texto);
        });
    // The audio player's end reports for the contest windows' voice calls.
    radio::ServirAvisosConcurso(*servidor_);
    g.ServidorCanal = servidor_.get();
}

ServidorBv40::~ServidorBv40() {
    auto& g = Comun();
    if (g.ServidorCanal == servidor_.get()) g.ServidorCanal = nullptr;
}

bool ServidorBv40::Sirve() const {
    return servidor_->isListening();
}

channel::ChannelServer& ServidorBv40::Servidor() {
    return *servidor_;
}

}  // namespace bv::shell
