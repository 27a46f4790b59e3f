#pragma once

// The local message channel between the suite's programs (DDE on Windows): a
// program serves its application name with topics holding text items; another
// program links to application/topic/item, reads the item or pokes text into
// it, and the server's handler runs on every poke, in order. Application,
// topic and item names compare without regard to case. Only the user's own
// processes can connect.

#include <QObject>
#include <QString>
#include <memory>

namespace bv::channel {

class ChannelServer : public QObject {
    Q_OBJECT
public:
    // Serves `application` (a program's name, e.g. "Bv40"). Fails (isListening()
    // false) when another running program already serves the name.
    explicit ChannelServer(const QString& application, QObject* parent = nullptr);
    ~ChannelServer() override;

    bool isListening() const;
    QString application() const;

    void addTopic(const QString& topic);
    void removeTopic(const QString& topic);
    bool hasTopic(const QString& topic) const;
    // Sets an item's text (creating it) without raising itemChanged.
    void setItem(const QString& topic, const QString& item, const QString& text);
    QString item(const QString& topic, const QString& item) const;

Q_SIGNALS:
    // A client poked `text` into the item. Runs once per poke, in the order
    // the pokes arrived, never nested inside another run of it: a poke that
    // arrives while a handler runs (from the handler itself or during a
    // nested event loop) is handled after it returns. What a handler throws
    // does not stop the pokes after it: it is raised again from the
    // application's event loop, for the application object to report.
    void itemChanged(const QString& topic, const QString& item, const QString& text);

private:
    friend class ChannelLink;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A client's link to one item of a running program.
class ChannelLink {
public:
    // Opens the link; nullptr at once when the application does not run or does
    // not serve the topic, or when it does not answer within timeoutMs. A link
    // to a server of this same thread calls it directly. Every call blocks for
    // at most timeoutMs; meanwhile this thread's own servers keep answering,
    // so two programs poking each other at once do not wait on each other.
    static std::unique_ptr<ChannelLink> open(const QString& application, const QString& topic,
                                             const QString& item, int timeoutMs = 50000);
    ~ChannelLink();

    // The item's text (empty for an item never set); failure, with an empty
    // text, is reported through ok.
    QString read(bool* ok = nullptr);
    // Pokes text into the item (creating it); false when the peer has gone,
    // no longer serves the topic or did not answer in time. The remote
    // server acknowledges before its handler runs. After a time-out the link
    // stays broken.
    bool poke(const QString& text);

private:
    ChannelLink();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bv::channel
