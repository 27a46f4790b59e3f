// The earlier-QSO finder's copy of the edition against the plain query: the
// same candidates in the same order after writes by another connection, by
// the window's own connection with and without telling the finder, and
// inside a transaction.

#include <gtest/gtest.h>

#include <QDate>

#include "contest/linea/DuplicadoConcurso.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "support/TempFolder.h"

namespace prueba_copia_duplicados {

using namespace bv::concursos;
namespace db = bv::db;

class CopiaDuplicados : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("Libro.mdb"));
        libro = db::Database::create(ruta);
        libro->createTable(bv::qso::DefinicionLibroRidedir());
        db::Transaction t(*libro);
        for (int n = 1; n <= 300; ++n) {
            const QString concurso = n % 3 == 0 ? QStringLiteral("OTRO") : QStringLiteral("PRUEBA");
            Inserta(*libro, n, QStringLiteral("EA%1AB").arg(n % 7), concurso,
                    n % 4 ? QStringLiteral("SSB") : QStringLiteral("CW"), QStringLiteral("EU-%1").arg(n % 5));
        }
        // What the columns may hold besides plain callsigns: Null, empty,
        // other case, letters outside ASCII (compared exactly).
        Inserta(*libro, 301, QVariant(), QStringLiteral("PRUEBA"), QStringLiteral("SSB"), QVariant());
        Inserta(*libro, 302, QString(""), QStringLiteral("PRUEBA"), QVariant(), QStringLiteral("EU-1"));
        Inserta(*libro, 303, QStringLiteral("ea3ab"), QStringLiteral("prueba"), QStringLiteral("ssb"),
                QStringLiteral("eu-2"));
        Inserta(*libro, 304, QStringLiteral("EAÑ1"), QStringLiteral("PRUEBA"), QStringLiteral("SSB"),
                QStringLiteral("EU-Ñ"));
        t.commit();
        for (const char* c :
             {"EA0AB", "ea1ab", "EA2AB", "EA3AB", "EA4AB", "EA5AB", "EA6AB", "EA9ZZ", "", "EAÑ1", "eañ1"})
            claves.push_back({"PRUEBA", "2024", false, QString::fromUtf8(c), {}, {}});
        otras.push_back({"OTRO", "2024", false, "EA2AB", {}, {}});
        otras.push_back({"PRUEBA", "2023", false, "EA2AB", {}, {}});
        for (const char* m : {"SSB", "cw"})
            for (const char* r : {"EU-0", "eu-1", "EU-2", "EU-9", "EU-Ñ", "EU-ñ"})
                claves.push_back({"PRUEBA", "2024", true, {}, QString::fromLatin1(m), QString::fromUtf8(r)});
    }

    static void Inserta(db::Database& base, int n, const QVariant& indicativo, const QString& concurso,
                        const QVariant& modo, const QVariant& literal) {
        base.execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                           "Indicativo, LiteralRecibido, Concurso, Edicion) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?, '2024')"),
            {n, QDate(2024, 5, 1 + n % 2), QStringLiteral("%1:00").arg(n % 24, 2, 10, QChar(u'0')),
             n % 2 ? QStringLiteral("14") : QStringLiteral("7"), modo, indicativo, literal, concurso});
    }

    // Every key through the finder and through the plain query.
    void Compara(BuscadorDuplicados& buscador, const char* cuando) {
        SCOPED_TRACE(cuando);
        for (const ClaveDuplicado& c : claves) {
            SCOPED_TRACE((c.Indicativo + u' ' + c.Modo + u' ' + c.Literal).toStdString());
            std::vector<QString> rapido, llano;
            for (const QsoAnterior& q : buscador.Candidatos(c))
                rapido.push_back(QString::number(q.NumeroQso) + u' ' + EntradaListaRepeticion(q));
            for (const QsoAnterior& q : CandidatosDuplicado(*libro, c))
                llano.push_back(QString::number(q.NumeroQso) + u' ' + EntradaListaRepeticion(q));
            EXPECT_EQ(rapido, llano);
        }
        // Other editions, each through a finder of its own.
        for (const ClaveDuplicado& c : otras) {
            BuscadorDuplicados otro(libro);
            std::vector<qint32> rapido, llano;
            for (const QsoAnterior& q : otro.Candidatos(c)) rapido.push_back(q.NumeroQso);
            for (const QsoAnterior& q : CandidatosDuplicado(*libro, c)) llano.push_back(q.NumeroQso);
            EXPECT_EQ(rapido, llano);
        }
    }

    bv::test::TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<db::Database> libro;
    std::vector<ClaveDuplicado> claves, otras;
};

TEST_F(CopiaDuplicados, AnotherConnectionsCommitsAreSeenAtTheNextSearch) {
    BuscadorDuplicados buscador(libro);
    Compara(buscador, "al empezar");
    EXPECT_FALSE(buscador.Candidatos(claves[1]).empty());
    EXPECT_TRUE(buscador.Candidatos(claves[10]).empty());  // "eañ1": no case outside ASCII
    EXPECT_EQ(buscador.Candidatos(claves[9]).size(), 1u);
    EXPECT_FALSE(CandidatosDuplicado(*libro, otras[0]).empty());
    const int lecturas = buscador.Lecturas();
    Compara(buscador, "sin cambios");
    EXPECT_EQ(buscador.Lecturas(), lecturas);

    auto otra = db::Database::open(ruta);
    Inserta(*otra, 305, QStringLiteral("EA9ZZ"), QStringLiteral("PRUEBA"), QStringLiteral("CW"),
            QStringLiteral("EU-9"));
    Compara(buscador, "alta de otra conexión");
    EXPECT_EQ(buscador.Candidatos(claves[7]).size(), 1u);
    otra->execute(
        QStringLiteral("UPDATE LibroRidedir SET Indicativo = 'EA9ZZ', Banda = '10' WHERE NumeroQso = 4"));
    Compara(buscador, "cambio de otra conexión");
    otra->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE NumeroQso IN (1, 305)"));
    Compara(buscador, "baja de otra conexión");
    otra->execute(
        QStringLiteral("UPDATE LibroRidedir SET NumeroQso = 1000 - NumeroQso WHERE NumeroQso < 50"));
    Compara(buscador, "renumeración de otra conexión");
    // The finder's own connection, without telling it.
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET Modo = 'CW' WHERE NumeroQso = 2"));
    libro->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE NumeroQso = 5"));
    Compara(buscador, "cambios de la propia conexión");
}

TEST_F(CopiaDuplicados, AnOwnSaveIsAddedAndAnyOtherCommitMakesItReadAgain) {
    BuscadorDuplicados buscador(libro);
    Compara(buscador, "al empezar");
    const int lecturas = buscador.Lecturas();
    // A save of the window: one commit, then the finder is told.
    Inserta(*libro, 400, QStringLiteral("EA9ZZ"), QStringLiteral("PRUEBA"), QStringLiteral("SSB"),
            QStringLiteral("EU-0"));
    buscador.QsoGrabado(400);
    Compara(buscador, "alta propia");
    EXPECT_EQ(buscador.Candidatos(claves[7]).size(), 1u);
    // A number below others goes to its place.
    Inserta(*libro, 0, QStringLiteral("EA2AB"), QStringLiteral("PRUEBA"), QStringLiteral("SSB"),
            QStringLiteral("EU-2"));
    buscador.QsoGrabado(0);
    Compara(buscador, "alta propia con número bajo");
    EXPECT_EQ(buscador.Candidatos(claves[2]).front().NumeroQso, 0);
    // A change of its own, told: the QSO as it is now.
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET Indicativo = 'EA6AB' WHERE NumeroQso = 400"));
    buscador.QsoGrabado(400);
    Compara(buscador, "cambio propio");
    EXPECT_EQ(buscador.Lecturas(), lecturas);

    // Another program commits before the window's save: the save alone
    // cannot account for the count, so the edition is read again.
    auto otra = db::Database::open(ruta);
    otra->execute(QStringLiteral("UPDATE LibroRidedir SET Indicativo = 'EA9ZZ' WHERE NumeroQso = 10"));
    Inserta(*libro, 401, QStringLiteral("EA9ZZ"), QStringLiteral("PRUEBA"), QStringLiteral("SSB"),
            QStringLiteral("EU-0"));
    buscador.QsoGrabado(401);
    Compara(buscador, "otra conexión antes del alta propia");
    EXPECT_EQ(buscador.Candidatos(claves[7]).size(), 2u);
    EXPECT_GT(buscador.Lecturas(), lecturas);
}

TEST_F(CopiaDuplicados, InsideATransactionTheUncommittedRowsAreSeen) {
    BuscadorDuplicados buscador(libro);
    auto otra = db::Database::create(carpeta.file(QStringLiteral("Paises.mdb")));
    otra->createTable(
        db::TableDef{QStringLiteral("Uno"), {db::FieldDef::of("Numero", db::FieldType::Long)}, {}});
    EXPECT_TRUE(buscador.Candidatos(claves[7]).empty());
    {
        // The logbook alone, and as a guest of another file's write.
        db::Transaction t(*libro);
        Inserta(*libro, 500, QStringLiteral("EA9ZZ"), QStringLiteral("PRUEBA"), QStringLiteral("SSB"),
                QStringLiteral("EU-0"));
        EXPECT_EQ(buscador.Candidatos(claves[7]).size(), 1u);
        t.rollback();
    }
    EXPECT_TRUE(buscador.Candidatos(claves[7]).empty());
    {
        db::Transaction t(otra, {libro});
        Inserta(*libro, 500, QStringLiteral("EA9ZZ"), QStringLiteral("PRUEBA"), QStringLiteral("SSB"),
                QStringLiteral("EU-0"));
        Compara(buscador, "dentro de la transacción");
        EXPECT_EQ(buscador.Candidatos(claves[7]).size(), 1u);
        t.commit();
    }
    Compara(buscador, "tras confirmarla");
    EXPECT_EQ(buscador.Candidatos(claves[7]).size(), 1u);
}

}  // namespace prueba_copia_duplicados
