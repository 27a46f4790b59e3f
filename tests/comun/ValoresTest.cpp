#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

using namespace bv::comun;
using bv::ui::Answer;
using bv::ui::BoxScript;
using bv::ui::Icon;

TEST(ValoresTest, EstaEnBlancoSoloCuentaEspacios) {
    struct Caso {
        QString texto;
        bool blanco;
        QString despues;
    };
    const Caso casos[] = {
        {QString(), true, QString()},
        {QStringLiteral("   "), true, QString()},
        {QStringLiteral("\t"), false, QStringLiteral("\t")},
        {QStringLiteral(" \n"), false, QStringLiteral(" \n")},
        {QStringLiteral(" a "), false, QStringLiteral(" a ")},
    };
    for (const Caso& c : casos) {
        QString t = c.texto;
        EXPECT_EQ(EstaEnBlanco(t), c.blanco) << c.texto.toStdString();
        EXPECT_EQ(t, c.despues);
    }
}

TEST(ValoresTest, VerificaNumeroAvisaSoloDeLoQueNoEsNumero) {
    BoxScript script;
    QString blancos = QStringLiteral("  ");
    EXPECT_TRUE(VerificaNumero(blancos));
    EXPECT_EQ(blancos, QStringLiteral("0"));
    for (const char* valido : {"-", "12", "12,5", "-0.25", "7,", ",5"}) {
        QString t = QString::fromLatin1(valido);
        EXPECT_TRUE(VerificaNumero(t)) << valido;
        EXPECT_EQ(t, QString::fromLatin1(valido));
    }
    EXPECT_TRUE(script.boxes().isEmpty());

    script.answer(Answer::Ok);
    QString malo = QStringLiteral("12a");
    EXPECT_FALSE(VerificaNumero(malo));
    EXPECT_EQ(malo, QStringLiteral("12a"));
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral("Error en FORMATO NUMERICO"));
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("VERIFICAR NUMERO "));
    EXPECT_EQ(script.boxes()[0].icon, Icon::Question);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST(ValoresTest, AvisaDatoEnBlancoPitaYMuestraElCampo) {
    BoxScript script;
    script.answer(Answer::Ok);
    AvisaDatoEnBlanco(QStringLiteral("INDICATIVO"));
    ASSERT_FALSE(script.boxes().isEmpty());
    EXPECT_EQ(script.boxes().front().kind, bv::ui::RecordedBox::Kind::Beep);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Este dato no se puede dejar en blanco")});
    EXPECT_EQ(script.boxes().back().title, QStringLiteral("INDICATIVO"));
    EXPECT_EQ(script.boxes().back().icon, Icon::Question);
}

TEST(ValoresTest, ConvierteTextoEnNumeroConComaOPunto) {
    struct Caso {
        const char* texto;
        float numero;
    };
    const Caso casos[] = {
        {"", 0.0f},           {"-", 0.0f},          {"12,5", 12.5f}, {"12.5", 12.5f},
        {"-0,25", -0.25f},    {"7,", 7.0f},         {",5", 0.5f},    {"3,1234567", 3.123456f},
        {"1,5.25", 15.25f},  // the integer part is kept
        {"1.234,5", 1234.5f}, {"1,234.5", 1234.5f}, {" 42 ", 42.0f}, {"14025.5", 14025.5f},
    };
    for (const Caso& c : casos) {
        float n = -99;
        EXPECT_TRUE(ConvierteTextoEnNumero(QString::fromUtf8(c.texto), n)) << c.texto;
        EXPECT_FLOAT_EQ(n, c.numero) << c.texto;
    }
    for (const char* malo : {"12a", "--3", "1,2,3", "abc", "1.2.3"}) {
        float n = -99;
        EXPECT_FALSE(ConvierteTextoEnNumero(QString::fromLatin1(malo), n)) << malo;
    }
    // More digits than a float holds: its infinity, of the text's sign.
    const QString enorme = QStringLiteral("1") + QString(60, u'0');
    float n = 0;
    EXPECT_TRUE(ConvierteTextoEnNumero(enorme, n));
    EXPECT_TRUE(std::isinf(n) && n > 0);
    EXPECT_TRUE(ConvierteTextoEnNumero(QStringLiteral("-") + enorme + QStringLiteral(",5"), n));
    EXPECT_TRUE(std::isinf(n) && n < 0);
}

TEST(ValoresTest, ConvierteTextoEnNumeroNoDependeDelIdioma) {
    const QLocale anterior;
    for (const char* idioma : {"es_ES", "en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(idioma)));
        float n = 0;
        ASSERT_TRUE(ConvierteTextoEnNumero(QStringLiteral("1.234,5"), n));
        EXPECT_FLOAT_EQ(n, 1234.5f) << idioma;
        ASSERT_TRUE(ConvierteTextoEnNumero(QStringLiteral("12.5"), n));
        EXPECT_FLOAT_EQ(n, 12.5f) << idioma;
    }
    QLocale::setDefault(anterior);
}

TEST(ValoresTest, BandaDeUnaFrecuencia) {
    struct Caso {
        const char* frecuencia;
        const char* banda;
    };
    const Caso casos[] = {
        {"7050", "7"},     {"14025.5", "14"},  {"14025,5", "14"},   {"1840", "1.8"},      {"3790", "3.5"},
        {"29600", "28"},   {"28400", "28"},    {"145500", "144"},   {"146000", "146"},    {"432150", "432"},
        {"433000", "432"}, {"1199999", "432"}, {"1200000", "1296"}, {"10368000", "1296"}, {"999", "0"},
        {"", "0"},         {"abc", "0"},       {"50100", "50"},     {"2000", "2"},
    };
    for (const Caso& c : casos) {
        QString t = QString::fromLatin1(c.frecuencia);
        ObtieneBandaDeFrecuencia(t);
        EXPECT_EQ(t, QString::fromLatin1(c.banda)) << c.frecuencia;
    }
}

TEST(ValoresTest, NormalizaYSeparaFechas) {
    struct Caso {
        const char* texto;
        bool fecha;
        const char* despues;
    };
    const Caso casos[] = {
        {"05/07/2024", true, "5/7/2024"},
        {"5-7-2024", true, "5/7/2024"},
        {"05.07.24", true, "5/7/2024"},
        {"2024-07-05", true, "5/7/2024"},
        {"01/01/1905", true, "1/1/2005"},
        {"2024 07 05", true, "05-07-2024"},  // through SeparaFecha with the blank
        {"20240705", false, "20240705"},
        {"31/02/2024", false, "31/02/2024"},
        {"", false, ""},
    };
    for (const Caso& c : casos) {
        QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(NormalizaFecha(t), c.fecha) << c.texto;
        EXPECT_EQ(t, QString::fromLatin1(c.despues)) << c.texto;
    }
    QString t = QStringLiteral("2024/07/05");
    EXPECT_TRUE(SeparaFecha(t, QStringLiteral("/")));
    EXPECT_EQ(t, QStringLiteral("05-07-2024"));
    t = QStringLiteral("05/07");
    EXPECT_FALSE(SeparaFecha(t, QStringLiteral("/")));
    EXPECT_EQ(t, QStringLiteral("05/07"));
}

// Ten characters, as the importers pass them, read as any other form: the
// same text after a blank (which takes the general road) gives the same date.
TEST(ValoresTest, LeeFechaDeDiezCaracteresComoLasDemas) {
    const std::pair<const char*, QDate> casos[] = {
        {"05-07-2024", QDate(2024, 7, 5)}, {"2024-07-05", QDate(2024, 7, 5)}, {"05/07.2024", QDate(2024, 7, 5)},
        {"2024.07/05", QDate(2024, 7, 5)}, {"29-02-2024", QDate(2024, 2, 29)}, {"05-07-0024", QDate(24, 7, 5)},
        {"29-02-2023", QDate()},           {"05-13-2024", QDate()},           {"00-07-2024", QDate()},
        {"05-07-0000", QDate()},           {"05 07 2024", QDate()},           {"5-07-20245", QDate()},
        {"05-07-2O24", QDate()},           {"2024-07-5x", QDate()},
    };
    for (const auto& [texto, fecha] : casos) {
        const QString t = QString::fromLatin1(texto);
        EXPECT_EQ(LeeFecha(t), fecha) << texto;
        EXPECT_EQ(LeeFecha(QLatin1Char(' ') + t), fecha) << texto;
    }
    // Digits of another script are left to the expression.
    const QString arabes = QStringLiteral("\u0660\u0665-07-2024");
    EXPECT_EQ(LeeFecha(arabes), LeeFecha(QLatin1Char(' ') + arabes));
}

TEST(ValoresTest, QuitaSaltosLineaSoloQuitaLosSaltos) {
    QString t = QStringLiteral("\nab\r\ncd\n");
    QuitaSaltosLinea(t);
    EXPECT_EQ(t, QStringLiteral("ab\rcd"));
}

TEST(ValoresTest, CamposDeUnaTablaDeVerdad) {
    bv::test::TempFolder carpeta;
    auto base = bv::db::Database::create(carpeta.file(QStringLiteral("prueba.mdb")));
    bv::db::TableDef tabla;
    tabla.name = QStringLiteral("Libro");
    tabla.fields = {bv::db::FieldDef::of(QStringLiteral("Numero"), bv::db::FieldType::Integer),
                    bv::db::FieldDef::of(QStringLiteral("Total"), bv::db::FieldType::Long),
                    bv::db::FieldDef::of(QStringLiteral("Fecha"), bv::db::FieldType::Date),
                    bv::db::FieldDef::text(QStringLiteral("Indicativo"), 10)};
    base->createTable(tabla);

    auto registros = base->openRecordset(QStringLiteral("Libro"), bv::db::RecordsetType::Table);
    int indice = -1;
    EXPECT_TRUE(BuscaCampoPorNombre(*registros, QStringLiteral("Fecha"), 4, indice));
    EXPECT_EQ(indice, 2);
    EXPECT_FALSE(BuscaCampoPorNombre(*registros, QStringLiteral("fecha"), 4, indice));
    EXPECT_EQ(indice, 4);
    EXPECT_FALSE(BuscaCampoPorNombre(*registros, QStringLiteral("Indicativo"), 3, indice));
    EXPECT_EQ(indice, 3);
    EXPECT_FALSE(BuscaCampoPorNombre(*registros, QStringLiteral("Otro"), 9, indice));
    EXPECT_EQ(indice, 9);

    QVector<QVariant> valores = {QVariant(qint64(0)), QVariant(qint64(123456789)),
                                 QVariant(QDateTime(QDate(2024, 7, 5), QTime(0, 0))),
                                 QStringLiteral("EA4XX")};
    FormateaValoresCampos(base->tableDef(QStringLiteral("Libro")), valores);
    EXPECT_EQ(valores[0].toString(), QString());
    EXPECT_EQ(valores[1].toString(), QStringLiteral("123456789"));
    EXPECT_EQ(valores[2].toString(), QStringLiteral("05-07-2024"));
    EXPECT_EQ(valores[3].toString(), QStringLiteral("EA4XX"));

    QVector<QVariant> conNulos = {QVariant(), QStringLiteral("007")};  // shorter than the table
    FormateaValoresCampos(base->tableDef(QStringLiteral("Libro")), conNulos);
    EXPECT_EQ(conNulos[0].toString(), QString());
    EXPECT_EQ(conNulos[1].toString(), QStringLiteral("7"));
}
