#include "platform/files/Secrets.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace bv::files {

namespace {

constexpr char kPrefix[] = "sb1:";

// The key of this user, made when missing; empty when it cannot be had.
QByteArray secretKey(bool create) {
    if (sodium_init() < 0) return {};
    const QString file = secretKeyFile();
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        QByteArray key = in.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() == int(crypto_secretbox_KEYBYTES)) return key;
        // A damaged key file is not replaced: what it sealed would be lost.
        return {};
    }
    if (!create || QFile::exists(file)) return {};
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) return {};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray key(int(crypto_secretbox_KEYBYTES), '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return {};
    // Owner-only before a byte is written.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(key) != key.size() || !out.commit()) return {};
    return key;
}

}  // namespace

QString secretKeyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brivante/secretos.key");
}

QString sealSecret(const QString& plain) {
    if (plain.isEmpty()) return {};
    const QByteArray key = secretKey(true);
    if (key.isEmpty()) return {};
    const QByteArray message = plain.toUtf8();
    QByteArray out(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()),
                          nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(kPrefix) + QString::fromLatin1(out.toBase64());
}

QString openSecret(const QString& sealed) {
    if (!sealed.startsWith(QLatin1String(kPrefix))) return {};
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(int(sizeof kPrefix) - 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    const QByteArray& box = *decoded;
    const qsizetype minimum = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (box.size() < minimum) return {};
    const QByteArray key = secretKey(false);
    if (key.isEmpty()) return {};
    QByteArray message(box.size() - minimum, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return {};
    return QString::fromUtf8(message);
}

}  // namespace bv::files
