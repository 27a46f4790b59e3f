#include <gtest/gtest.h>

#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "platform/clock/Clock.h"
#include "support/TempFolder.h"

using namespace bv::comun;
using bv::platform::Clock;

namespace {

QString cifra(QString texto) {
    QString cifrado;
    CodificaTextoMunicipios(texto, cifrado);
    return cifrado;
}

QString descifra(const QString& cifrado) {
    QString plano;
    DecodificaTextoMunicipios(plano, cifrado);
    return plano;
}

class CifradoTest : public ::testing::Test {
protected:
    bv::test::TempFolder home{true};
    void TearDown() override { Clock::release(); }
};

}  // namespace

TEST_F(CifradoTest, IdaYVueltaDevuelveElTextoEnMayusculas) {
    const QStringList textos = {
        QStringLiteral("SANTANDER"),
        QStringLiteral("l'hospitalet de llobregat"),
        QStringLiteral("Castellón-Castelló"),
        QStringLiteral("ñandú güeña çedilla"),
        QStringLiteral("EA4XX/P 12:34:56"),
        QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAA"),
        QStringLiteral("0123456789:/.,ÁÉÍÓÚÀ"),
    };
    for (const QString& texto : textos) {
        QString entrada = texto;
        QString cifrado;
        CodificaTextoMunicipios(entrada, cifrado);
        EXPECT_EQ(entrada, texto.toUpper()) << "el texto queda en mayúsculas";
        EXPECT_EQ(cifrado.size(), entrada.size());
        EXPECT_FALSE(cifrado.contains(QLatin1Char(' '))) << "un token pasa como una sola palabra";
        EXPECT_NE(cifrado, entrada);
        EXPECT_EQ(descifra(cifrado), texto.toUpper()) << texto.toStdString();
    }
}

TEST_F(CifradoTest, CaracteresFueraDelAlfabetoVuelvenComoBlancos) {
    EXPECT_EQ(descifra(cifra(QStringLiteral("A*B\tC"))), QStringLiteral("A B C"));
    EXPECT_EQ(descifra(cifra(QStringLiteral("ñ"))), QStringLiteral("Ñ"));
    EXPECT_EQ(descifra(cifra(QStringLiteral("a"))), QStringLiteral("A"));
    EXPECT_EQ(cifra(QString()), QString());
    // Reserve characters in a plain text come back as the specials they stand for.
    EXPECT_EQ(descifra(cifra(QStringLiteral("_^=%+@"))), QStringLiteral(" '-ÑÇÜ"));
}

TEST_F(CifradoTest, LaClaveAvanzaConCadaCaracter) {
    const QString cifrado = cifra(QStringLiteral("AAAAAAAAA"));
    // BRIVANTE: every letter a different shift, then the key starts again.
    for (int i = 1; i < 8; ++i) EXPECT_NE(cifrado.at(i), cifrado.at(i - 1)) << i;
    EXPECT_EQ(cifrado.at(8), cifrado.at(0));
    EXPECT_EQ(cifra(QStringLiteral("Texto fijo")), cifra(QStringLiteral("Texto fijo")));
}

TEST_F(CifradoTest, LaClaveEsUnAjusteConElValorDeSiempre) {
    const QString conClaveFija = cifra(QStringLiteral("MUNICIPIO"));
    QString plano = QStringLiteral("MUNICIPIO"), cifrado;
    CodificaTextoMunicipios(plano, cifrado, QString::fromLatin1(ClaveCifradoPorDefecto));
    EXPECT_EQ(conClaveFija, cifrado);

    GuardaAjuste(QString::fromLatin1(AjusteClaveCifrado), QStringLiteral("QWERTYUI"));
    EXPECT_EQ(ClaveCifrado(), QStringLiteral("QWERTYUI"));
    EXPECT_NE(cifra(QStringLiteral("MUNICIPIO")), conClaveFija);
    EXPECT_EQ(descifra(cifra(QStringLiteral("MUNICIPIO"))), QStringLiteral("MUNICIPIO"));

    // A key that is not 8 letters is not used.
    GuardaAjuste(QString::fromLatin1(AjusteClaveCifrado), QStringLiteral("CORTA"));
    EXPECT_EQ(cifra(QStringLiteral("MUNICIPIO")), conClaveFija);
}

TEST_F(CifradoTest, CodigosDeMunicipioSeGuardanInvertidos) {
    QString cifrado, codigo;
    CodificaCodigoMunicipio(QStringLiteral("39075"), cifrado);
    EXPECT_EQ(cifrado, cifra(QStringLiteral("57093")));
    DecodificaCodigoMunicipio(codigo, cifrado);
    EXPECT_EQ(codigo, QStringLiteral("39075"));
}

TEST_F(CifradoTest, TokenDeArranqueLlevaCifrasHoraEIndicativo) {
    Clock::setFixed(QDateTime(QDate(2024, 7, 5), QTime(9, 41, 7)));
    for (int vez = 0; vez < 50; ++vez) {
        QString token;
        GeneraTokenArranque(token);
        ASSERT_EQ(token.size(), 10);
        const QString plano = descifra(token);
        ASSERT_GE(plano.at(0), QLatin1Char('0'));
        ASSERT_LE(plano.at(0), QLatin1Char('8'));
        ASSERT_GE(plano.at(1), QLatin1Char('0'));
        ASSERT_LE(plano.at(1), QLatin1Char('8'));
        ASSERT_EQ(plano.mid(2), QStringLiteral("09:41:07"));
    }
    QString token;
    GeneraTokenArranque(token, QStringLiteral("EA4XX"));
    EXPECT_EQ(token.size(), 15);
    EXPECT_EQ(descifra(token).mid(10), QStringLiteral("EA4XX"));
}

TEST_F(CifradoTest, ElTokenSeAceptaConUnMinutoDeMargen) {
    struct Caso {
        QTime hecho;
        QTime comprobado;
        bool aceptado;
    };
    const Caso casos[] = {
        {QTime(10, 15, 30), QTime(10, 15, 31), true},
        {QTime(10, 15, 59), QTime(10, 16, 0), true},  // last second of a minute
        {QTime(10, 15, 59), QTime(10, 16, 59), true},
        {QTime(10, 16, 0), QTime(10, 15, 58), true},  // clocks a little apart
        {QTime(10, 15, 0), QTime(10, 17, 0), false},
        {QTime(10, 15, 0), QTime(10, 13, 59), false},
        {QTime(23, 59, 59), QTime(0, 0, 1), true},  // across midnight
        {QTime(23, 58, 0), QTime(0, 0, 1), false},
    };
    for (const Caso& c : casos) {
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), c.hecho));
        QString token;
        GeneraTokenArranque(token);
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), c.comprobado));
        EXPECT_EQ(TokenArranqueValido(token), c.aceptado)
            << c.hecho.toString().toStdString() << " -> " << c.comprobado.toString().toStdString();
    }
}

TEST_F(CifradoTest, ElClienteDeSpotsExigeIndicativo) {
    Clock::setFixed(QDateTime(QDate(2024, 3, 1), QTime(18, 0, 0)));
    QString conIndicativo, sinIndicativo, indicativo;
    GeneraTokenArranque(conIndicativo, QStringLiteral("EA1ABC"));
    GeneraTokenArranque(sinIndicativo);
    EXPECT_TRUE(TokenArranqueValido(conIndicativo, true, &indicativo));
    EXPECT_EQ(indicativo, QStringLiteral("EA1ABC"));
    EXPECT_FALSE(TokenArranqueValido(sinIndicativo, true, &indicativo));
    EXPECT_TRUE(TokenArranqueValido(sinIndicativo));
    EXPECT_FALSE(TokenArranqueValido(QStringLiteral("Comando")));
    EXPECT_FALSE(TokenArranqueValido(QString()));
}
