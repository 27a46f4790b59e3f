#include "shell/ServidorBv40.h"

#include "platform/channel/Channel.h"
#include "shell/comun/GlobalesComun.h"
#include "shell/comun/LineasCluster.h"

namespace bv::shell {

ServidorBv40::ServidorBv40()
    : servidor_(std::make_unique<channel::ChannelServer>(QString::fromLatin1(kAplicacionBv40))) {
    auto& g = Comun();
    g.LineasRecibidas.clear();
    const QString topic = QString::fromLatin1(kTopicBv40);
    servidor_->addTopic(topic);
    servidor_->setItem(topic, QString::fromLatin1(kItemLineasBv40), QString());
    servidor_->setItem(topic, QString::fromLatin1(kItemSondeoBv40), QString());
    QObject::connect(servidor_.get(), &channel::ChannelServer::itemChanged, servidor_.get(),
                     [](const QString& topicCambiado, const QString& item, const QString& texto) {
                         if (topicCambiado.compare(QLatin1String(kTopicBv40), Qt::CaseInsensitive) == 0 &&
                             item.compare(QLatin1String(kItemLineasBv40), Qt::CaseInsensitive) == 0)
                             AnadeLineaRecibida(texto);
                     });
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
