#include <gtest/gtest.h>

#include <QFile>

#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"
#include "stations/Socios.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::estaciones;

namespace {

QString Codigos(std::initializer_list<int> codigos) {
    QString s;
    for (int c : codigos) s.append(QChar(char16_t(c)));
    return s;
}

TEST(ClaveSocios, CadaCadenaTieneLos255CodigosDesdeSuInicio) {
    PreparaTablasClaveSocios(250, 1);
    const TablasClaveSocios& t = TablasSocios();
    ASSERT_EQ(t.CadenaCifraSocios.size(), 255);
    ASSERT_EQ(t.ClaveCifraSocios.size(), 255);
    EXPECT_EQ(t.CadenaCifraSocios.left(7), Codigos({250, 251, 252, 253, 254, 255, 1}));
    EXPECT_EQ(t.CadenaCifraSocios.back().unicode(), 249);
    EXPECT_EQ(t.ClaveCifraSocios.front().unicode(), 1);
    EXPECT_EQ(t.ClaveCifraSocios.back().unicode(), 255);
    QSet<char16_t> vistos;
    for (QChar c : t.CadenaCifraSocios) vistos.insert(c.unicode());
    EXPECT_EQ(vistos.size(), 255);
    EXPECT_FALSE(vistos.contains(0));
}

TEST(ClaveSocios, CifraSustituyeConLaClaveYDaLaVuelta) {
    // Both strings from code 1: position n holds code n, so each character
    // moves on by its position and wraps past 255.
    PreparaTablasClaveSocios(1, 1);
    const struct {
        QString texto, clave;
    } casos[] = {
        {"A", "B"},
        {"AB", "DB"},  // "B" then "D", reversed
        {Codigos({255}), Codigos({1})},
        {Codigos({254, 254}), Codigos({1, 255})},
        {QString(), QString()},
        {QStringLiteral("€"), QStringLiteral("@")},  // outside single-byte text: "?"
    };
    for (const auto& c : casos) {
        QString clave = QStringLiteral("x");
        CifraIndicativoSocio(c.texto, clave);
        EXPECT_EQ(clave, c.clave) << c.texto.toStdString();
    }
    // The position in the key string wraps after 255 characters.
    QString largo(256, QLatin1Char('A')), clave;
    CifraIndicativoSocio(largo, clave);
    EXPECT_EQ(clave.front(), clave.back());
}

TEST(ClaveSocios, LosCodigosDeInicioSonUnAjuste) {
    test::TempFolder home{true};
    const auto inicio = [] {
        int cadena = 0, clave = 0;
        comun::InicioCifraSocios(cadena, clave);
        return std::pair{cadena, clave};
    };
    EXPECT_EQ(inicio(), std::pair(comun::InicioCadenaSociosPorDefecto, comun::InicioClaveSociosPorDefecto));
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteInicioCifraSocios), QStringLiteral(" 10 , 20 "));
    EXPECT_EQ(inicio(), std::pair(10, 20));
    PreparaTablasClaveSocios();
    EXPECT_EQ(TablasSocios().CadenaCifraSocios.front().unicode(), 10);
    EXPECT_EQ(TablasSocios().ClaveCifraSocios.front().unicode(), 20);
    for (const char* malo : {"0,20", "10,256", "10", "a,b", "10,20,30"}) {
        comun::GuardaAjuste(QString::fromLatin1(comun::AjusteInicioCifraSocios), QString::fromLatin1(malo));
        EXPECT_EQ(inicio(),
                  std::pair(comun::InicioCadenaSociosPorDefecto, comun::InicioClaveSociosPorDefecto))
            << malo;
    }
}

// The shipped (empty) member list in a program folder, filled here with the
// keys of the test's members.
class ListaSocios : public ::testing::Test {
protected:
    void SetUp() override {
        PreparaTablasClaveSocios();
        ASSERT_TRUE(schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseSocios)));
        ruta = home.file(QString::fromLatin1(schema::kBaseSocios));
    }
    static QString Clave(const QString& indicativo) {
        QString clave;
        CifraIndicativoSocio(indicativo, clave);
        return clave;
    }
    void Anade(const QString& clave) {
        auto base = db::Database::open(ruta);
        base->execute(QStringLiteral("INSERT INTO ZodevaVUZ (ZodevaVUZ) VALUES (?)"), {clave});
        base->close();
    }

    test::TempFolder home{true};
    QString ruta;
    ui::BoxScript script;
};

TEST_F(ListaSocios, LaListaDistribuidaVaVacia) {
    auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    EXPECT_TRUE(base->hasField(QStringLiteral("ZodevaVUZ"), QStringLiteral("ZodevaVUZ")));
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM ZodevaVUZ")).toInt(), 0);
    base->close();
    QString ind = QStringLiteral("EA4ABC");
    EXPECT_FALSE(EsSocioAsociacion(ind));
}

TEST_F(ListaSocios, BuscaLaClaveDelIndicativoEnMayusculas) {
    Anade(Clave(QStringLiteral("EA4ABC")));
    QString ind = QStringLiteral("ea4abc");
    EXPECT_TRUE(EsSocioAsociacion(ind));
    EXPECT_EQ(ind, "EA4ABC");
    ind = QStringLiteral("EA4ABD");
    EXPECT_FALSE(EsSocioAsociacion(ind));
    // An empty callsign has an empty key: no member while the list has none.
    ind.clear();
    EXPECT_FALSE(EsSocioAsociacion(ind));
    Anade(QString());
    EXPECT_TRUE(EsSocioAsociacion(ind));

    const MarcaSocio si = MarcaSocioAsociacion(QStringLiteral("ea4abc"));
    EXPECT_TRUE(si.socio);
    EXPECT_EQ(si.texto, "SI");
    EXPECT_EQ(si.color, QColor(0, 255, 0));
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(ListaSocios, UnaClaveQueSoloCambiaEnMayusculasNoEsLaMisma) {
    // A callsign whose key holds a letter, that letter's case changed.
    QString indicativo, otra;
    for (const char* candidato : {"EA4ABC", "EA1XYZ", "EB3QQ", "EC7ZZZ", "EA5RTK", "EA2LU"}) {
        const QString clave = Clave(QString::fromLatin1(candidato));
        for (qsizetype i = 0; i < clave.size() && otra.isEmpty(); ++i) {
            const QChar c = clave.at(i);
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
                otra = clave;
                otra[i] = c.isUpper() ? c.toLower() : c.toUpper();
            }
        }
        if (!otra.isEmpty()) {
            indicativo = QString::fromLatin1(candidato);
            break;
        }
    }
    ASSERT_FALSE(otra.isEmpty());
    Anade(otra);
    QString ind = indicativo;
    EXPECT_FALSE(EsSocioAsociacion(ind));
    Anade(Clave(indicativo));
    EXPECT_TRUE(EsSocioAsociacion(ind));
}

TEST_F(ListaSocios, UnaListaQueNoSeLeeDaNoSinAviso) {
    const auto esNo = [&](const char* por) {
        QString ind = QStringLiteral("EA4ABC");
        EXPECT_FALSE(EsSocioAsociacion(ind)) << por;
        const MarcaSocio m = MarcaSocioAsociacion(QStringLiteral("EA4ABC"));
        EXPECT_EQ(m.texto, "NO") << por;
        EXPECT_EQ(m.color, QColor(255, 0, 0)) << por;
    };
    Anade(Clave(QStringLiteral("EA4ABC")));
    {
        auto base = db::Database::open(ruta);
        base->execute(QStringLiteral("ALTER TABLE ZodevaVUZ RENAME COLUMN ZodevaVUZ TO Otra"));
        base->close();
    }
    esNo("sin campo");
    {
        auto base = db::Database::open(ruta);
        base->dropTable(QStringLiteral("ZodevaVUZ"));
        base->close();
    }
    esNo("sin tabla");
    ASSERT_TRUE(QFile::remove(ruta));
    esNo("sin fichero");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una base de datos");
    }
    esNo("no es una base");
    EXPECT_TRUE(script.boxes().isEmpty());
}

}  // namespace
