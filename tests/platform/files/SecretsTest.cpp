/*
 * Seals short texts and opens them again, with XDG_CONFIG_HOME pointed at a temporary folder so
 * that the key file is looked for there. The fixture sets that variable before each test and puts
 * the former value back afterwards. Sealing and opening take no key argument, so this variable is
 * how a test chooses the key.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/files/Secrets.h"
#include "support/TempFolder.h"

namespace prueba_secrets {

// Each test with its own configuration folder, so its own key.
class SecretsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous_); }
    QTemporaryDir config_{bv::test::PlantillaTemporal()};
    QByteArray previous_;
};

TEST_F(SecretsTest, SealedTextOpensAndHidesThePlainText) {
    const QString plain = QStringLiteral("contraseña;&\r\n secreta");
    const QString sealed = bv::files::sealSecret(plain);
    ASSERT_TRUE(sealed.startsWith("sb1:"));
    EXPECT_FALSE(sealed.contains("secreta"));
    EXPECT_EQ(bv::files::openSecret(sealed), plain);
    // A fresh nonce each time.
    EXPECT_NE(bv::files::sealSecret(plain), sealed);
    EXPECT_TRUE(bv::files::sealSecret(QString()).isEmpty());

    const QFileInfo key(bv::files::secretKeyFile());
    ASSERT_TRUE(key.exists());
    EXPECT_TRUE(key.absoluteFilePath().startsWith(config_.path()));
    // The mask keeps just the read and write bits of group and others; what the owner may do is
    // not compared.
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(SecretsTest, WhatDoesNotOpenCountsAsEmpty) {
    const QString sealed = bv::files::sealSecret(QStringLiteral("clave"));
    QString damaged = sealed;
    // Changes one character near the end, A to B or anything else to A, so that prefix and length
    // stay right.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == u'A' ? u'B' : u'A';
    for (const QString& text : {QStringLiteral("clave"), QStringLiteral("sb1:"), QStringLiteral("sb1:***"),
                                sealed.left(12), damaged})
        EXPECT_TRUE(bv::files::openSecret(text).isEmpty()) << text.toStdString();
    // Another user's key (a new folder) does not open it.
    QTemporaryDir other{bv::test::PlantillaTemporal()};
    qputenv("XDG_CONFIG_HOME", other.path().toLocal8Bit());
    EXPECT_TRUE(bv::files::openSecret(sealed).isEmpty());
    // The failed attempt must not have created a key in the new folder.
    EXPECT_FALSE(QFile::exists(bv::files::secretKeyFile()));
}

}  // namespace prueba_secrets
