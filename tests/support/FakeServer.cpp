#include "support/FakeServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QTimer>

#include "support/TempFolder.h"

namespace bv::test {

namespace {
QByteArray fixture(const char* name) {
    QFile f(sourceDir() + QStringLiteral("/tests/fixtures/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

void FakeServer::trustTestCertificate() {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificates(QSslCertificate::fromData(fixture("callbook-prueba.crt")));
    QSslConfiguration::setDefaultConfiguration(conf);
}

FakeServer::FakeServer(bool tls, QObject* parent) : QObject(parent), tls_(tls) {
    if (tls) {
        auto* s = new QSslServer(this);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(fixture("callbook-prueba.crt")));
        conf.setPrivateKey(QSslKey(fixture("callbook-prueba.key"), QSsl::Ec));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        s->setSslConfiguration(conf);
        server_ = s;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* c = server_->nextPendingConnection()) accept(c);
    });
    server_->listen(QHostAddress::LocalHost, 0);
}

FakeServer::~FakeServer() = default;

quint16 FakeServer::port() const {
    return server_->serverPort();
}

QString FakeServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeServer::addReply(Reply reply) {
    replies_.append(std::move(reply));
}

bool FakeServer::waitForRequests(int n, int ms) {
    return QTest::qWaitFor([&] { return requests_ >= n; }, ms);
}

void FakeServer::accept(QTcpSocket* socket) {
    const int index = int(received_.size());
    received_.append(QByteArray());
    QPointer<QTcpSocket> c(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, c, index] {
        if (!c) return;
        const bool had = received_[index].contains("\r\n\r\n");
        received_[index] += c->readAll();
        if (had || !received_[index].contains("\r\n\r\n")) return;
        ++requests_;
        if (replies_.isEmpty()) return;
        send(c, replies_.takeFirst(), 0);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void FakeServer::send(QPointer<QTcpSocket> socket, Reply reply, int piece) {
    if (!socket) return;
    if (piece >= reply.pieces.size()) {
        if (reply.close) socket->disconnectFromHost();
        return;
    }
    socket->write(reply.pieces[piece]);
    socket->flush();
    QTimer::singleShot(reply.pauseMs, this, [this, socket, reply, piece] { send(socket, reply, piece + 1); });
}

}  // namespace bv::test
