#pragma once

// A key pair of the tests' own, signing as the release key would: the tests
// name its public half in the setting ClavePublicaVersiones.

#include <sodium.h>

#include <QByteArray>
#include <QString>

namespace bv::test {

struct ClavesPrueba {
    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    ClavesPrueba() {
        if (sodium_init() >= 0) crypto_sign_keypair(publica, secreta);
    }
    QString publicaHex() const {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publica), sizeof publica).toHex());
    }
    QByteArray firma(const QByteArray& datos) const {
        QByteArray f(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(f.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(datos.constData()), datos.size(), secreta);
        return f;
    }
};

}  // namespace bv::test
