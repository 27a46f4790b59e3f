// The other process of the channel tests: serves an application and reports
// on standard output what reaches it, one line per event. Pokes into
// Control/Command steer it:
//   quit                                      ends the program
//   remove <topic>                            stops serving a topic
//   pokeback <application> <topic> <item> <n> pokes "1".."n" into that item
//   throw <text>                              the handler fails with that text
// It runs under the programs' application object; each box it shows is
// answered at once and reported as "box<TAB>title<TAB>text".

#include <QStringList>
#include <cstdio>
#include <stdexcept>

#include "platform/channel/Channel.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bv::ui::Aplicacion app(argc, argv);
    bv::ui::BoxScript boxes;
    boxes.onBox(
        [](const bv::ui::RecordedBox& box) { say(QStringLiteral("box\t%1\t%2").arg(box.title, box.text)); });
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
                         } else if (words[0] == QLatin1String("throw")) {
                             throw std::runtime_error(text.mid(6).toStdString());
                         }
                     });
    say(QStringLiteral("ready"));
    return app.exec();
}
