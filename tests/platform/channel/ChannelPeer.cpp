// The other process of the channel tests: serves an application and reports
// on standard output what reaches it, one line per event. Pokes into
// Control/Command steer it:
//   quit                                      ends the program
//   remove <topic>                            stops serving a topic
//   pokeback <application> <topic> <item> <n> pokes "1".."n" into that item

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/channel/Channel.h"

using bv::channel::ChannelLink;
using bv::channel::ChannelServer;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void pokeBack(const QStringList& words) {
    int done = 0;
    if (auto link = ChannelLink::open(words.value(1), words.value(2), words.value(3), 20000)) {
        const int count = words.value(4).toInt();
        for (int i = 1; i <= count && link->poke(QString::number(i)); ++i) ++done;
    }
    say(QStringLiteral("pokeback %1").arg(done));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        say(QStringLiteral("usage: %1 <application> <topic> <item> <text>").arg(args.value(0)));
        return 1;
    }
    ChannelServer server(args[1]);
    if (!server.isListening()) {
        say(QStringLiteral("busy"));
        return 3;
    }
    server.addTopic(args[2]);
    server.setItem(args[2], args[3], args[4]);
    server.addTopic(QStringLiteral("Control"));
    QObject::connect(&server, &ChannelServer::itemChanged, &server,
                     [&server](const QString& topic, const QString& item, const QString& text) {
                         if (topic != QLatin1String("Control")) {
                             say(QStringLiteral("changed\t%1\t%2\t%3").arg(topic, item, text));
                             return;
                         }
                         const QStringList words = text.split(QLatin1Char(' '));
                         if (words[0] == QLatin1String("quit")) {
                             QCoreApplication::quit();
                         } else if (words[0] == QLatin1String("remove")) {
                             server.removeTopic(words.value(1));
                             say(QStringLiteral("removed"));
                         } else if (words[0] == QLatin1String("pokeback")) {
                             pokeBack(words);
                         }
                     });
    say(QStringLiteral("ready"));
    return app.exec();
}
