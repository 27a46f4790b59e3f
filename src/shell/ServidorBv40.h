#pragma once

// Bv40's own end of the channel, served from the main window's Load until the
// program ends: application Bv40 with the topic FBv40, whose item
// BvItemFrBv40 takes the spot client's lines into the backlog, one per poke,
// and whose item FrBv40 the companion programs link to while they run beside
// Bv40 (any link to the topic succeeds while it is served, and fails once the
// program has ended). The QSO windows add their own topics to the same server
// (ServidorCanalBv40 in shell/GlobalesComun).

#include <memory>

namespace bv::channel {
class ChannelServer;
}

namespace bv::shell {

class ServidorBv40 {
public:
    // Starts serving with an empty backlog, as every run starts.
    ServidorBv40();
    ~ServidorBv40();
    ServidorBv40(const ServidorBv40&) = delete;
    ServidorBv40& operator=(const ServidorBv40&) = delete;

    // False when the name could not be served (another Bv40 serves it).
    bool Sirve() const;
    channel::ChannelServer& Servidor();

private:
    std::unique_ptr<channel::ChannelServer> servidor_;
};

}  // namespace bv::shell
