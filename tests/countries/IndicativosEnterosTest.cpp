// The whole callsigns of the country file on the shipped countries database:
// each binds its own station only, through the database handles, the index
// and the name look-up alike.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "BasePaisesPrueba.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

namespace prueba_indicativos_enteros {

using namespace bv;
using namespace bv::paises;

struct Entero {
    QString indicativo;  // without the "="
    QString clave;
};

class IndicativosEnteros : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = test::CopiaPlantillaPaises(carpeta.file(QStringLiteral("PaisesDeXX.Mdb")));
        if (ruta.isEmpty()) GTEST_SKIP() << "la plantilla de países no está construida";
        base = db::Database::open(ruta);
        auto rs = base->openRecordset(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos WHERE Prefijo LIKE '=%'"),
                                      db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext())
            enteros.append({rs->text(QStringLiteral("Prefijo")).mid(1), rs->text(QStringLiteral("Dxcc"))});
        indice = IndicePaises::Construye(*base);
    }

    // The same database without its whole-callsign rows: what the prefixes
    // alone give a callsign.
    std::shared_ptr<const IndicePaises> SoloPrefijos() {
        const QString copia = carpeta.file(QStringLiteral("SoloPrefijos.Mdb"));
        db::copyDatabase(ruta, copia);
        auto otra = db::Database::open(copia);
        otra->execute(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo LIKE '=%'"));
        return IndicePaises::Construye(*otra);
    }

    static QString Clave(const PaisDxcc* p) { return p ? p->Dxcc : QStringLiteral("(ninguno)"); }

    test::TempFolder carpeta;
    QString ruta;
    std::shared_ptr<db::Database> base;
    std::shared_ptr<const IndicePaises> indice;
    QVector<Entero> enteros;
};

TEST_F(IndicativosEnteros, CadaIndicativoDelFicheroEsDeSuEntidad) {
    ASSERT_GT(enteros.size(), 15000);
    ResolucionEnBase enBase(*base);
    int fallos = 0;
    for (const Entero& e : enteros) {
        const QString porIndice = Clave(indice->Resuelve(e.indicativo).pais);
        const auto r = enBase.Resuelve(e.indicativo);
        const QString porBase = r.pais ? r.pais->Dxcc : QStringLiteral("(ninguno)");
        if (porIndice != e.clave || porBase != e.clave) {
            if (++fallos <= 10)
                ADD_FAILURE() << qPrintable(e.indicativo) << " es de " << qPrintable(e.clave) << ", el índice da "
                              << qPrintable(porIndice) << " y la base " << qPrintable(porBase);
        }
    }
    EXPECT_EQ(fallos, 0);
}

// A letter more makes another station, which the prefixes decide as the file
// says; the whole-callsign row stays out of it.
TEST_F(IndicativosEnteros, UnaLetraMasEsOtraEstacionQueDecidenLosPrefijos) {
    const auto prefijos = SoloPrefijos();
    QSet<QString> todos;
    for (const Entero& e : enteros) todos.insert(e.indicativo);
    ResolucionEnBase enBase(*base);
    int fallos = 0, probados = 0;
    for (const Entero& e : enteros) {
        if (e.indicativo.contains(QLatin1Char('/'))) continue;
        QString otro;
        for (char16_t letra = u'A'; letra <= u'Z' && otro.isEmpty(); ++letra)
            if (!todos.contains(e.indicativo + QChar(letra))) otro = e.indicativo + QChar(letra);
        ++probados;
        const QString esperado = Clave(prefijos->Resuelve(otro).pais);
        const QString porIndice = Clave(indice->Resuelve(otro).pais);
        const auto r = enBase.Resuelve(otro);
        const QString porBase = r.pais ? r.pais->Dxcc : QStringLiteral("(ninguno)");
        if (porIndice != esperado || porBase != esperado) {
            if (++fallos <= 10)
                ADD_FAILURE() << qPrintable(otro) << ": los prefijos dan " << qPrintable(esperado)
                              << ", el índice " << qPrintable(porIndice) << " y la base " << qPrintable(porBase);
        }
    }
    EXPECT_GT(probados, 10000);
    EXPECT_EQ(fallos, 0);
}

TEST_F(IndicativosEnteros, SufijosYPrefijosAlrededorDeUnIndicativoEntero) {
    const struct {
        const char* indicativo;
        const char* clave;
    } casos[] = {
        {"KH6AB", "K"},       // the file binds it to the United States
        {"KH6ABC", "KH6"},    // another station of Hawaii
        {"KH6AB/P", "K"},     // the same station, portable
        {"KH6AB/QRP", "K"},
        {"W6/KH6AB", "K"},    // operating in W6
        {"KH6/KH6AB", "KH6"}, // operating in Hawaii: the prefix before it decides
        {"EF6", "EA"},        // a whole callsign of Spain that is also a prefix of the Balearics
        {"EF6ABC", "EA6"},
        {"WH7K", "KH6"},      // a whole callsign of Hawaii that is also a prefix of Kure Island
        {"WH7KA", "KH7K"},
    };
    ResolucionEnBase enBase(*base);
    EstadoPaises estado;
    estado.AbreBasePaises(base);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        const QString indicativo = QString::fromLatin1(c.indicativo);
        EXPECT_EQ(Clave(indice->Resuelve(indicativo).pais), QLatin1String(c.clave));
        const auto r = enBase.Resuelve(indicativo);
        ASSERT_TRUE(r.pais.has_value());
        EXPECT_EQ(r.pais->Dxcc, QLatin1String(c.clave));
        estado.BuscaPaisIndicativo(indicativo);
        ASSERT_TRUE(estado.PaisEncontrado);
        EXPECT_EQ(estado.TablaDxcc()->Dxcc, QLatin1String(c.clave));
        QString nombre = QStringLiteral("sin cambiar");
        ObtieneNombrePaisIndicativo(ruta, indicativo, nombre);
        EXPECT_EQ(nombre, r.pais->Pais);
    }
    // Both rows of the two clashes are there.
    for (const char* texto : {"EF6", "=EF6", "WH7K", "=WH7K"})
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT count(*) FROM Prefijos WHERE Prefijo = ?"),
                               {QString::fromLatin1(texto)})
                      .toInt(),
                  1)
            << texto;
}

TEST_F(IndicativosEnteros, UnIndicativoEnteroNoEsPrefijoDeConcurso) {
    QString prefijo, clave;
    ObtienePrefijoConcurso(*indice, QStringLiteral("KH6AB"), prefijo, clave);
    EXPECT_EQ(prefijo, QStringLiteral("KH6"));
    EXPECT_EQ(clave, QStringLiteral("KH6"));
    // A typed "=" is no callsign: the row does not match as a prefix either.
    EXPECT_EQ(indice->BuscaPrefijo(u"=KH6AB"), nullptr);
    ASSERT_NE(indice->BuscaEntero(u"KH6AB"), nullptr);
    EXPECT_EQ(indice->BuscaEntero(u"KH6AB")->Dxcc, QStringLiteral("K"));
}

// The ambiguous-prefix check asks nothing for a station that the file binds.
TEST(PrefijoAmbiguoEntero, NoPreguntaPorUnIndicativoQueElFicheroLiga) {
    test::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("Paises.Mdb"));
    {
        auto base = test::CreaBasePaisesVacia(ruta);
        test::AnadePais(*base, QStringLiteral("PJ7"), QStringLiteral("San Martín"));
        test::AnadePais(*base, QStringLiteral("PJ7-M"), QStringLiteral("Sint Maarten"));
        test::AnadePrefijo(*base, QStringLiteral("PJ7"), QStringLiteral("PJ7"));
        test::AnadePrefijo(*base, QStringLiteral("PJ7-M"), QStringLiteral("PJ7-M"));
        test::AnadePrefijo(*base, QStringLiteral("=PJ7AB"), QStringLiteral("PJ7-M"));
    }
    ui::BoxScript guion;
    int dialogos = 0;
    for (const char* indicativo : {"PJ7AB", "PJ7AB/P", "PJ7ABC"}) {
        LimpiaCachePrefijo();
        // Only PJ7ABC is not bound by the file; a window for the others
        // would fail the test unanswered.
        if (indicativo == std::string_view("PJ7ABC")) test::AlAbrirse<SelPaisMismoPrefijo>([&](SelPaisMismoPrefijo& d) {
            ++dialogos;
            d.Cancelar->click();
        });
        CompruebaPrefijoAmbiguo(ruta, QString::fromLatin1(indicativo));
        SCOPED_TRACE(indicativo);
        EXPECT_TRUE(PrefijoAmbiguo().IndicativoPendiente.isEmpty());
    }
    // Only the station the file does not bind was asked about.
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_indicativos_enteros
