#include "dxnet/EntregaBv40.h"

#include "comun/LineasCluster.h"
#include "platform/channel/Channel.h"

namespace bv::clientedx {

bool EntregaLinea(const QString& linea, int plazoMs) {
    using channel::ChannelLink;
    const QString aplicacion = QString::fromLatin1(comun::kAplicacionBv40);
    const QString topicBv40 = QString::fromLatin1(comun::kTopicBv40);
    if (!ChannelLink::open(aplicacion, topicBv40, QString::fromLatin1(comun::kItemSondeoBv40), plazoMs)) return false;
    const struct {
        QString topic, item;
    } destinos[] = {
        {QStringLiteral("BvTopic"), QStringLiteral("BvItem")},
        {QStringLiteral("TopicConcurso"), QStringLiteral("BvItemConcurso")},
        {QStringLiteral("TopicRuedas"), QStringLiteral("BvItemRuedas")},
        {topicBv40, QString::fromLatin1(comun::kItemLineasBv40)},
    };
    for (const auto& d : destinos)
        if (auto enlace = ChannelLink::open(aplicacion, d.topic, d.item, plazoMs)) enlace->poke(linea);
    return true;
}

}  // namespace bv::clientedx
