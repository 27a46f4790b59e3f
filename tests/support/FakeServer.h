#pragma once

// A scripted server on 127.0.0.1 and a free port, plain TCP or TLS with the
// test certificate of tests/fixtures: it records what each connection sends
// and, once a request has ended (an empty line), answers it with the next
// scripted reply, piece by piece with a pause between pieces, then closes
// (or keeps the connection open without a word, for a stalled peer).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace bv::test {

class FakeServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        QList<QByteArray> pieces;
        int pauseMs = 0;
        bool close = true;
    };

    explicit FakeServer(bool tls, QObject* parent = nullptr);
    ~FakeServer() override;

    quint16 port() const;
    // "127.0.0.1:port", as a host setting.
    QString host() const;
    void addReply(Reply reply);
    void addReply(const QByteArray& whole) { addReply(Reply{{whole}}); }
    // What each connection sent, in the order of the connections.
    const QList<QByteArray>& received() const { return received_; }
    int connections() const { return int(received_.size()); }
    // Waits (events running) until `n` connections have sent a whole request.
    bool waitForRequests(int n, int ms = 10000);

    // The test certificate trusted by every TLS client of the process.
    static void trustTestCertificate();

private:
    void accept(QTcpSocket* socket);
    void send(QPointer<QTcpSocket> socket, Reply reply, int piece);

    bool tls_;
    QTcpServer* server_;
    QList<Reply> replies_;
    QList<QByteArray> received_;
    int requests_ = 0;
};

}  // namespace bv::test
