/*
 * Checks the look-up and upkeep of award references against a small award database rebuilt for
 * each test. A reference such as DME-28079 is split at its first hyphen: the part up to it picks
 * the award in Diploma, and the rest is sought in RefValidas under that award's number. The tests
 * call the functions with the file's path or an open connection, then read the tables back to see
 * what was stored.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/db/Database.h"
#include "qso/nucleo/ReferenciasDiploma.h"
#include "qso/nucleo/RegistroQso.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::qso;

namespace {

// Sets up two awards that differ in what they ask: DME needs an entity, DIE does not. The fixture
// keeps just the path, so whoever needs the data opens a connection of their own.
class Referencias : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("DiplomasDeEA4ZZZ.Mdb"));
        auto diplomas = db::Database::create(ruta);
        diplomas->createTable(
            {QStringLiteral("Diploma"),
             {db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long),
              db::FieldDef::text(QStringLiteral("Diploma"), 50),
              db::FieldDef::text(QStringLiteral("ReferenciaTipo"), 16),
              db::FieldDef::of(QStringLiteral("NoRequiereEntidad"), db::FieldType::Boolean)},
             {}});
        diplomas->createTable({QStringLiteral("RefValidas"),
                               {db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long),
                                db::FieldDef::text(QStringLiteral("Referencia"), 32),
                                db::FieldDef::text(QStringLiteral("Entidad"), 12)},
                               {}});
        diplomas->execute(
            QStringLiteral("INSERT INTO Diploma VALUES (1, 'DME', 'DME-', 0), (2, 'DIE', 'DIE-', 1)"));
        // 28001 is listed with a Null entity, which the look-up must tell apart from a reference
        // that is not listed at all.
        diplomas->execute(
            QStringLiteral("INSERT INTO RefValidas VALUES (1, '28079', 'Madrid'), (1, '28001', NULL)"));
    }

    QVariant Entidad(qint32 numero, const char* referencia) {
        auto base = db::Database::open(ruta);
        return base->scalar(
            QStringLiteral("SELECT Entidad FROM RefValidas WHERE NumeroDiploma = ? AND Referencia = ?"),
            {numero, QString::fromLatin1(referencia)});
    }

    test::TempFolder carpeta;
    QString ruta;
};

}  // namespace

// The number says what was found: 0 for no award, -1 for a listed reference, otherwise the award
// that does not list it. So DME-99999 gives 1, and is correct once an entity such as Getafe comes
// with it.
TEST_F(Referencias, NumeroDeDiplomaYEntidad) {
    const struct {
        const char* referencia;
        const char* entidad;
        bool correcta;
        qint32 numero;
        const char* entidadFinal;
        const char* nombre;
    } casos[] = {
        {"", "x", true, 0, "x", "antes"},
        {"28079", "x", true, 0, "x", "antes"},               // no "-": no reference
        {"VGE-1", "", true, 0, "", "antes"},                 // a type of no award
        {"DME-28079", "madrid", true, -1, "Madrid", "DME"},  // listed: its entity
        {"DME-99999", "", false, 1, "", "DME"},              // not listed, entity needed
        {"DME-99999", "Getafe", true, 1, "Getafe", "DME"},
        {"DIE-5", "", true, 2, "", "DIE"},              // the award needs no entity
        {"DME-28001", "Alcalá", false, -1, "", "DME"},  // listed with no entity
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.referencia);
        QVariant entidad = QString::fromUtf8(c.entidad);
        // No case expects 77, so the number must be set even when no award is found. The name
        // works the other way round: it has to stay "antes" then.
        qint32 numero = 77;
        QString nombre = QStringLiteral("antes");
        EXPECT_EQ(ValidaReferenciaDiploma(ruta, QString::fromLatin1(c.referencia), entidad, numero, nombre),
                  c.correcta);
        EXPECT_EQ(numero, c.numero);
        EXPECT_EQ(entidad.toString(), QString::fromUtf8(c.entidadFinal));
        EXPECT_EQ(nombre, QLatin1String(c.nombre));
    }
    // The type includes the first hyphen; later ones belong to the reference.
    EXPECT_EQ(TipoReferencia(QStringLiteral("DME-28-079")), "DME-");
    EXPECT_EQ(TipoReferencia(QStringLiteral("DME")), "");
}

// The prefix is dropped before storing, leaving 28005, and the 17 characters of the entity are cut
// to the 12 of RefValidas. The look-up then succeeds from an empty entity because the list
// supplies one.
TEST_F(Referencias, AltaConLaEntidadRecortada) {
    AltaReferenciaValida(ruta, QStringLiteral("DME-28005"), QStringLiteral("Alcalá de Henares"), 1);
    EXPECT_EQ(Entidad(1, "28005").toString(), "Alcalá de He");
    QVariant entidad = QString();
    qint32 numero = 0;
    QString nombre;
    EXPECT_TRUE(ValidaReferenciaDiploma(ruta, QStringLiteral("DME-28005"), entidad, numero, nombre));
    EXPECT_EQ(numero, -1);
}

// One change reaches two databases: the award list and the log, where a reference column is paired
// with the one for its entity, such as LiteralRecibido3 with NombreRef3. QSO 3 carries another
// reference and must keep its text.
TEST_F(Referencias, CambiaLaEntidadEnLaListaYEnLosQsos) {
    auto libro = db::Database::create(carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb")));
    libro->createTable(DefinicionLibroRidedir());
    libro->execute(QStringLiteral(
        "INSERT INTO LibroRidedir (NumeroQso, LiteralRecibido, Notas) VALUES (1, 'DME-28079', 'x')"));
    libro->execute(QStringLiteral(
        "INSERT INTO LibroRidedir (NumeroQso, LiteralRecibido3, NombreRef3) VALUES (2, 'DME-28079', 'y')"));
    libro->execute(QStringLiteral(
        "INSERT INTO LibroRidedir (NumeroQso, LiteralRecibido2, NombreRef2) VALUES (3, 'DME-28080', 'z')"));

    const QString nueva = QStringLiteral("Madrid, capital del Reino de España");  // 35 characters
    CambiaEntidadReferencia(ruta, *libro, QStringLiteral("DME-28079"), nueva, 1);

    EXPECT_EQ(Entidad(1, "28079").toString(), nueva.left(12));
    auto notas = [&](int qso, const char* campo) {
        return libro
            ->scalar(
                QStringLiteral("SELECT %1 FROM LibroRidedir WHERE NumeroQso = ?").arg(QLatin1String(campo)),
                {qso})
            .toString();
    };
    EXPECT_EQ(notas(1, "Notas"), nueva);                // Text 255
    EXPECT_EQ(notas(2, "NombreRef3"), nueva.left(32));  // Text 32
    EXPECT_EQ(notas(3, "NombreRef2"), "z");

    // A reference that is not listed adds nothing to the list.
    CambiaEntidadReferencia(ruta, *libro, QStringLiteral("DME-99999"), QStringLiteral("Nada"), 1);
    EXPECT_TRUE(Entidad(1, "99999").isNull());
    // A blank reference does nothing at all.
    CambiaEntidadReferencia(ruta, *libro, QStringLiteral("  "), QStringLiteral("Nada"), 1);
    EXPECT_EQ(notas(1, "Notas"), nueva);
}

// The look-up's index where the file can take it, none where it cannot (read
// only, another program writing), and the same answers with it as without:
// the first listed row, the text compared without regard to case.
TEST_F(Referencias, ElIndiceDeLasReferenciasDaLasMismasRespuestas) {
    {
        auto base = db::Database::open(ruta);
        // The second 28079 is a duplicate key, so an index on these columns cannot be unique, and
        // Madrid, inserted first, must still win over Otra.
        base->execute(QStringLiteral("INSERT INTO RefValidas VALUES (1, '28079', 'Otra'), (1, 'ab12', 'Ab')"));
    }
    // Packs an answer as result, number and entity, so that two runs compare as lists: "1 -1
    // Madrid" is correct, listed, with its entity.
    const auto respuestas = [&](db::Database& base) {
        QStringList r;
        for (const char* referencia : {"DME-28079", "DME-AB12", "dme-ab12", "DME-28001", "DME-99999"}) {
            QVariant entidad = QString();
            qint32 numero = 0;
            QString nombre;
            const bool correcta =
                ValidaReferenciaDiploma(base, QString::fromLatin1(referencia), entidad, numero, nombre);
            r << QStringLiteral("%1 %2 %3").arg(correcta).arg(numero).arg(entidad.toString());
        }
        return r;
    };
    const auto indexada = [&] {
        // A new connection looks for the index in the stored file. The pointer from index() is
        // compared before the temporaries it depends on are gone.
        return db::Database::open(ruta)
            ->tableDef(QStringLiteral("RefValidas"))
            .index(QStringLiteral("ClaveReferencia")) != nullptr;
    };
    const QStringList sinIndice = respuestas(*db::Database::open(ruta));
    EXPECT_EQ(sinIndice, (QStringList{"1 -1 Madrid", "1 -1 Ab", "1 -1 Ab", "0 -1 ", "0 1 "}));

    {
        auto lectura = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        IndexaReferenciasValidas(*lectura);
        EXPECT_EQ(respuestas(*lectura), sinIndice);
    }
    EXPECT_FALSE(indexada());
    {
        // Another program holds the write lock: no wait for it, no index.
        auto otra = db::Database::open(ruta);
        // The transaction stays open until the rollback below, so both the call and the look-ups
        // run while the lock is held.
        otra->beginTrans();
        auto base = db::Database::open(ruta);
        QElapsedTimer reloj;
        reloj.start();
        IndexaReferenciasValidas(*base);
        // Half the busy timeout tells a prompt return from a wait without demanding an exact time.
        EXPECT_LT(reloj.elapsed(), db::Database::kBusyTimeoutMs / 2);
        EXPECT_EQ(respuestas(*base), sinIndice);
        otra->rollback();
    }
    EXPECT_FALSE(indexada());

    auto base = db::Database::open(ruta);
    IndexaReferenciasValidas(*base);
    IndexaReferenciasValidas(*base);  // once is enough
    ASSERT_TRUE(indexada());
    EXPECT_EQ(respuestas(*base), sinIndice);
    // In SQLite a row of this plan has four columns with the text in the last, hence the size
    // check before plan[3]. The text must name both columns: a match on NumeroDiploma alone would
    // still walk through the award's references.
    const QVariantList plan = base->firstRow(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT Entidad FROM RefValidas WHERE NumeroDiploma = ? AND Referencia = ? "
                       "ORDER BY rowid LIMIT 1"),
        {1, QStringLiteral("28079")});
    ASSERT_EQ(plan.size(), 4);
    EXPECT_TRUE(plan[3].toString().contains(QLatin1String("ClaveReferencia (NumeroDiploma=? AND Referencia=?)")))
        << plan[3].toString().toStdString();
}
