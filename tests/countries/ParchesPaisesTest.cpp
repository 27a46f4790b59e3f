// The reference-data patches on real countries and logbook files made here:
// the ADIF numbers and new entities of an older database, the Antilles
// change from its older states to the final one, the QSOs before 1 October
// 2010 moved with their callsigns' rows and marks, the QSL letter and the
// two prefix fixes; a second run writes nothing, a failing step nothing.

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "BasePaisesPrueba.h"
#include "countries/MarcasEstado.h"
#include "countries/ParchesPaises.h"
#include "platform/db/Database.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

// Readable texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& t, std::ostream* os) {
    *os << '"' << t.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using bv::db::Database;
using bv::test::TempFolder;
using namespace bv::paises;

// Keeps NULL and the empty string apart in comparisons. Several patches must leave a NULL as it
// is, and a plain toString would show both as empty text.
QString Texto(const QVariant& v) {
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// One row of Dxcc as "Pais|Lat|Lon|Waz|Itu|Cont|Num", "" when missing.
QString Pais(Database& base, const QString& clave) {
    // The order of the columns is the order of the joined text, and tests cut it by position:
    // section 0 is the name, sections from 1 on are the position, zones, continent and number, and
    // section 6 is the number alone.
    auto rs = base.openRecordset(
        QStringLiteral("SELECT Pais, Latitud, Longitud, Waz, Itu, Continente, NumeroDxcc FROM Dxcc WHERE Dxcc = ?"),
        bv::db::RecordsetType::Snapshot, {clave});
    if (rs->eof()) return {};
    QStringList v;
    for (int i = 0; i < 7; ++i) v << Texto(rs->value(i));
    return v.join(QLatin1Char('|'));
}

// Builds the expected text in the same layout as Pais, from the reference entity ref but with the
// name given by the caller. With numero false the last part is "<null>", and a given continente
// replaces that of the reference. The final PJ8 needs both: it has PJ7's position and zones, no
// number, and continent NA.
QString DeReferencia(const QString& pais, const char* ref, bool numero = true, const char* continente = nullptr) {
    const EntidadReferencia& e = EntidadDeReferencia(ref);
    return QStringList{pais,
                       QString::fromUtf8(e.latitud),
                       QString::fromUtf8(e.longitud),
                       QString::fromUtf8(e.waz),
                       QString::fromUtf8(e.itu),
                       QString::fromUtf8(continente ? continente : e.continente),
                       numero ? QString::number(e.numero) : QStringLiteral("<null>")}
        .join(QLatin1Char('|'));
}

// The prefix rows of an entity, "Prefijo" sorted.
QStringList Prefijos(Database& base, const QString& clave) {
    QStringList p;
    auto rs = base.openRecordset(QStringLiteral("SELECT Prefijo FROM Prefijos WHERE Dxcc = ? ORDER BY Prefijo"),
                                 bv::db::RecordsetType::Snapshot, {clave});
    for (; !rs->eof(); rs->moveNext()) p << rs->value(0).toString();
    return p;
}

// A missing prefix row and a row with a NULL Dxcc both give "<null>", so the tests use that text
// for "nobody owns this prefix".
QString DuenoDe(Database& base, const QString& prefijo) {
    return Texto(base.scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = ?"), {prefijo}));
}

// Every write on the tables, counted by triggers.
void Vigila(Database& base, const QStringList& tablas) {
    // The triggers fire once for each row touched, so a statement that matches no row adds
    // nothing, while an UPDATE that stores the same value again is counted. IF NOT EXISTS lets a
    // test call this twice on one base.
    base.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Escrituras (Tabla TEXT)"));
    for (const QString& t : tablas)
        for (const char* que : {"INSERT", "UPDATE", "DELETE"})
            base.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS Vigila%1%2 AFTER %2 ON %1 BEGIN "
                                        "INSERT INTO Escrituras VALUES ('%1'); END")
                             .arg(t, QLatin1String(que)));
}

qint64 Escrituras(Database& base) {
    const qint64 n = base.scalar(QStringLiteral("SELECT COUNT(*) FROM Escrituras")).toLongLong();
    // Reading the count also empties it, so each call reports the writes since the previous one.
    base.execute(QStringLiteral("DELETE FROM Escrituras"));
    return n;
}

// Holds the paths of one pair of files in a temporary folder, not open connections, because the
// patches take a path and open the file themselves. carpeta must stay the first member: the two
// paths are initialised from it, in order of declaration. The folder has to outlive every use of
// the files.
struct Bases {
    TempFolder carpeta;
    QString paises = carpeta.file(QStringLiteral("Paises.mdb"));
    QString libro = carpeta.file(QStringLiteral("Libro.mdb"));

    std::shared_ptr<Database> AbrePaises() const { return Database::open(paises); }
    std::shared_ptr<Database> AbreLibro() const { return Database::open(libro); }

    // A logbook made from the shipped template.
    void CreaLibro() const {
        const QString plantilla = QDir(bv::schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01"));
        // The assertion leaves only this method when the copy fails; the calling test goes on and
        // fails later at its own checks.
        ASSERT_TRUE(QFile::copy(plantilla, libro));
        // A copied file takes over the permissions of its source, and an installed template may be
        // read-only, so writing is allowed explicitly before the patches need it.
        QFile::setPermissions(libro, QFile::ReadOwner | QFile::WriteOwner);
    }
};

void AnadeQso(Database& libro, const QString& indicativo, const QVariant& barra, const QDate& fecha,
              const QString& dxcc, const QString& banda = QStringLiteral("14"),
              const QString& modo = QStringLiteral("CW"), const QVariant& recibo = {}) {
    // A null QString is stored as NULL, while an empty one would be stored as empty text. That is
    // how a test makes a QSO without a callsign. barra and recibo are passed as they come, so
    // their default is NULL too.
    libro.execute(QStringLiteral("INSERT INTO LibroRidedir (Indicativo, Barra, FechaQso, Dxcc, Banda, Modo, "
                                 "FechaReciboQsl) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {indicativo.isNull() ? QVariant() : QVariant(indicativo), barra, fecha, dxcc, banda, modo, recibo});
}

// Gives what the group's look saw of the QSL letters, for the letter step.
std::optional<quint32> CorreGrupo(const Bases& b) {
    // One object goes through all nine steps because it carries state between them: what it saw in
    // the logbook, and whether a step failed, after which the later ones do nothing. The order
    // matters: the entities for old QSOs are added before QSOs are moved to them, and the result
    // is read at the end.
    CambioAntillas g(b.paises, b.libro);
    g.AplicaCambiosAntillasHolandesas();
    g.AnadeEntidadesAntillasAntiguas();
    g.ReasignaQsosPJ2Antiguos();
    g.CorrigeEntidadPJ8();
    g.ReasignaQsosPJ7Antiguos();
    g.CorrigePrefijosPJM();
    g.CorrigeEntidadPJ7();
    g.CorrigeContinentePJ();
    g.CorrigeEntidadPJ7M();
    return g.LibroSinLetraA();
}

// The whole start-up share of these patches, in the batches' order.
void CorreTodo(const Bases& b, const QString& especial = {}) {
    // The numbers from the list are filled in only when the column has just been added. On a base
    // that already has it the call returns false and the existing numbers stay as they are.
    if (bv::schema::AnadeCampoNumeroDxcc(b.paises)) RellenaNumeroDxccAdif(b.paises);
    AnadeEntidadesDxcc(b.paises);
    const std::optional<quint32> sinLetraA = CorreGrupo(b);
    // The group's answer about the letter is handed straight to the letter step, so both have to
    // run in this order and on the same logbook.
    CambiaCodigoQslAaB(b.libro, sinLetraA);
    AnadeEntidadCb27(b.paises);
    AnadeEntidadesDxcc(b.paises);
    CorrigePrefijoEspecial(b.paises, especial);
    CorrigePrefijoU1(b.paises);
}

const QStringList kTablas{QStringLiteral("Dxcc"), QStringLiteral("Prefijos"), QStringLiteral("Regiones")};

// The final state of the group (the keys' rows and prefix rows).
void EsperaEstadoFinal(Database& p) {
    // The row with key '***' holds no country but the mark of the finished change. EstadoA starts
    // with it empty, and every starting state tested with this function must end with this text.
    EXPECT_EQ(Texto(p.scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = '***'"))), QStringLiteral("Versión 2.0"));
    EXPECT_EQ(Pais(p, QStringLiteral("PJ2")), DeReferencia(QStringLiteral("CURAÇAO"), "PJ2"));
    EXPECT_EQ(Pais(p, QStringLiteral("PJ7")), DeReferencia(QStringLiteral("ST. Maarten"), "PJ7"));
    EXPECT_EQ(Pais(p, QStringLiteral("PJ8")), DeReferencia(QStringLiteral("ST. Maarten y Saba"), "PJ7", false, "NA"));
    // The former PJ2 lives on under PJ2-A with its own literal position and without a number, so
    // that old QSOs have an entity to point to.
    EXPECT_EQ(Pais(p, QStringLiteral("PJ2-A")), QStringLiteral("Antillas Holandesas|11,536|-68,15|9|11|SA|<null>"));
    EXPECT_EQ(Pais(p, QStringLiteral("PJ7-M")), QString());
    EXPECT_EQ(EntidadDeReferencia("PJ2").numero, 517);
    EXPECT_EQ(EntidadDeReferencia("PJ7").numero, 518);
    EXPECT_EQ(Prefijos(p, QStringLiteral("PJ2")), QStringList{QStringLiteral("PJ2")});
    // The old prefixes carry the suffix "-A" as well. PJ2 itself therefore stays free for the new
    // entity, which owns that single row.
    EXPECT_EQ(Prefijos(p, QStringLiteral("PJ2-A")),
              (QStringList{"PJ0-A", "PJ1-A", "PJ2-A", "PJ3-A", "PJ4-A", "PJ9-A"}));
    EXPECT_TRUE(Prefijos(p, QStringLiteral("PJ8")).contains(QStringLiteral("PJ5-M")));
    EXPECT_TRUE(Prefijos(p, QStringLiteral("PJ8")).contains(QStringLiteral("PJ6-M")));
    EXPECT_EQ(DuenoDe(p, QStringLiteral("PJ8")), QStringLiteral("PJ8"));
    EXPECT_EQ(DuenoDe(p, QStringLiteral("PJ7")), QStringLiteral("PJ7"));
    // The keys with "-M" are only a stage on the way: PJ7-M has neither a country row nor a prefix
    // row at the end.
    EXPECT_EQ(DuenoDe(p, QStringLiteral("PJ7-M")), QStringLiteral("<null>"));
    EXPECT_EQ(DuenoDe(p, QStringLiteral("PJ8-M")), QStringLiteral("<null>"));
    EXPECT_EQ(p.scalar(QStringLiteral("SELECT COUNT(*) FROM Regiones WHERE Dxcc LIKE 'PJ%'")).toInt(), 0);
}

TEST(ParchesPaises, ListaAdifDeLaUnion) {
    const auto lista = ListaDxccAdif();
    // Fatal, since the checks below rely on the whole list. Together with the 341 distinct keys
    // counted after the loop it proves that no key appears twice; a repeated key would make the
    // set smaller than the list.
    ASSERT_EQ(lista.size(), 341u);
    QSet<QString> claves;
    QHash<QString, int> numero;
    for (const FilaListaAdif& f : lista) {
        claves.insert(QString::fromUtf8(f.clave));
        numero.insert(QString::fromUtf8(f.clave), f.numero);
        EXPECT_GE(f.numero, 1);
        EXPECT_LE(f.numero, 520);
    }
    EXPECT_EQ(claves.size(), 341);
    // The numbers here are those from before the Antilles change: PJ2 is 85 and PJ8 is 255,
    // whereas the final state has PJ2 with 517. PJ5 and PJ6 share 519, so a number does not
    // identify one key.
    const std::pair<const char*, int> casos[] = {{"3B6", 4},   {"PJ5", 519}, {"PJ6", 519},  {"PJ2", 85},
                                                 {"PJ8", 255}, {"4UITU", 117}, {"4UUN", 289}, {"PJ7-M", 518},
                                                 {"1S", 247},  {"3D2-C", 489}};
    for (const auto& [clave, n] : casos) EXPECT_EQ(numero.value(QString::fromLatin1(clave)), n) << clave;
    // Z6 and Z8 are absent from the list, so filling the numbers cannot supply theirs. They arrive
    // as new entities with a number of their own, 521 for Z8, which is also above the list's upper
    // bound of 520.
    EXPECT_FALSE(claves.contains(QStringLiteral("Z6")));
    EXPECT_FALSE(claves.contains(QStringLiteral("Z8")));
}

TEST(ParchesPaises, BaseSinNumerosRecibeListaYEntidades) {
    Bases b;
    {
        auto p = bv::test::CreaBasePaisesVacia(b.paises);
        // Turns the freshly made base into an older one by taking the column away. The enclosing
        // block ends before the patches run, so this connection is released before they open the
        // file.
        p->execute(QStringLiteral("ALTER TABLE Dxcc DROP COLUMN NumeroDxcc"));
        // Each row is a case: 3B6 is a plain match, PJ5 and PJ6 share a number, XX0 is not in the
        // list and must stay NULL, FJ is to be renamed, and YU lends its prefix Z6 to the new
        // entity.
        p->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Latitud) VALUES ('3B6', 'Agalega', '-10'), "
                                  "('PJ5', 'Saba', '17'), ('PJ6', 'Saba', '17'), ('XX0', 'Ninguna', '0'), "
                                  "('FJ', 'San Martin', '18,07'), ('YU', 'Serbia', '44')"));
        bv::test::AnadePrefijo(*p, QStringLiteral("FJ"), QStringLiteral("FJ"));
        bv::test::AnadePrefijo(*p, QStringLiteral("FJ5"), QStringLiteral("FJ"));
        bv::test::AnadePrefijo(*p, QStringLiteral("Z6"), QStringLiteral("YU"));
        bv::test::AnadePrefijo(*p, QStringLiteral("YU"), QStringLiteral("YU"));
    }
    ASSERT_TRUE(bv::schema::AnadeCampoNumeroDxcc(b.paises));
    RellenaNumeroDxccAdif(b.paises);
    AnadeEntidadesDxcc(b.paises);
    auto p = b.AbrePaises();
    auto numero = [&](const char* c) {
        return Texto(p->scalar(QStringLiteral("SELECT NumeroDxcc FROM Dxcc WHERE Dxcc = ?"), {QString::fromLatin1(c)}));
    };
    EXPECT_EQ(numero("3B6"), QStringLiteral("4"));
    EXPECT_EQ(numero("PJ5"), QStringLiteral("519"));
    EXPECT_EQ(numero("PJ6"), QStringLiteral("519"));
    EXPECT_EQ(numero("XX0"), QStringLiteral("<null>"));
    // The new rows carry the country file's values, 4W and E7 their numbers too.
    EXPECT_EQ(Pais(*p, QStringLiteral("Z6")), DeReferencia(QStringLiteral("KOSOVO"), "Z6"));
    EXPECT_EQ(Pais(*p, QStringLiteral("4W")), DeReferencia(QStringLiteral("TIMOR EAST"), "4W"));
    EXPECT_EQ(Pais(*p, QStringLiteral("E7")), DeReferencia(QStringLiteral("BOSNIA-HERZEGOVINA"), "E7"));
    EXPECT_EQ(Pais(*p, QStringLiteral("Z8")), DeReferencia(QStringLiteral("SUDAN DEL SUR"), "Z8"));
    EXPECT_EQ(numero("Z8"), QStringLiteral("521"));
    EXPECT_EQ(numero("4W"), QStringLiteral("511"));
    // FJ became FS keeping its name and position; a new FJ for St. Barthelemy.
    EXPECT_EQ(Pais(*p, QStringLiteral("FS")), QStringLiteral("San Martin|18,07|<null>|<null>|<null>|<null>|213"));
    EXPECT_EQ(Pais(*p, QStringLiteral("FJ")), DeReferencia(QStringLiteral("St. Barthelemy"), "FJ"));
    EXPECT_EQ(Prefijos(*p, QStringLiteral("FS")), QStringList{QStringLiteral("FS")});
    // The former FJ5 row belongs to neither entity now: FS has just its own key as prefix, and the
    // new FJ has its key and two full callsigns, marked by "=".
    EXPECT_EQ(Prefijos(*p, QStringLiteral("FJ")), (QStringList{"=TO0Z", "=TO2D", "FJ"}));
    // Z6 over another entity's prefix: that row is Z6's now, the entity's others stay.
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("Z6")), QStringLiteral("Z6"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("YU")), QStringLiteral("YU"));

    // A second run, and one on a base with everything (a key without its prefix row): nothing.
    p->execute(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = 'E7'"));
    // The E7 country row stays while its prefix row goes. The step looks for the key in Dxcc, so
    // it must not put the prefix back; a row the user deleted would otherwise return at each
    // start.
    Vigila(*p, kTablas);
    AnadeEntidadesDxcc(b.paises);
    EXPECT_FALSE(bv::schema::AnadeCampoNumeroDxcc(b.paises));
    EXPECT_EQ(Escrituras(*p), 0);
}

TEST(ParchesPaises, FsSinFsNiFjVieneDeLosDatosDistribuidos) {
    Bases b;
    bv::test::CreaBasePaisesVacia(b.paises);
    AnadeEntidadesDxcc(b.paises);
    auto p = b.AbrePaises();
    // The comparison starts at section 1, leaving out the name, which is why the expected text can
    // be built with an empty one. That the name is not empty is checked separately below.
    EXPECT_EQ(Pais(*p, QStringLiteral("FS")).section(QLatin1Char('|'), 1),
              DeReferencia(QString(), "FS").section(QLatin1Char('|'), 1));
    EXPECT_EQ(EntidadDeReferencia("FS").numero, 213);
    EXPECT_FALSE(Pais(*p, QStringLiteral("FS")).startsWith(QLatin1Char('|')));
    EXPECT_EQ(Pais(*p, QStringLiteral("FJ")).section(QLatin1Char('|'), 6), QStringLiteral("516"));
}

TEST(ParchesPaises, Cb27UnaVez) {
    Bases b;
    auto p = bv::test::CreaBasePaisesVacia(b.paises);
    AnadeEntidadCb27(b.paises);
    EXPECT_EQ(Pais(*p, QStringLiteral("30")), QStringLiteral("España-27Mhz|40,77|-3,7|14|37|EU|<null>"));
    EXPECT_EQ(Prefijos(*p, QStringLiteral("30")), QStringList{QStringLiteral("30")});
    // With every prefix row gone but the country row still there, a second call has to write
    // nothing: the key 30 in Dxcc decides whether the entity exists.
    p->execute(QStringLiteral("DELETE FROM Prefijos"));
    Vigila(*p, kTablas);
    AnadeEntidadCb27(b.paises);
    EXPECT_EQ(Escrituras(*p), 0);
}

// State A: the former list, with its regions and a prefix of PJ5 under PJ8.
void EstadoA(Database& p) {
    // The '***' row is present but blank, so the change has not been made yet. PJ2 still stands
    // for the whole former entity and PJ8 also owns PJ5 and PJ7, which the patches have to split
    // up.
    p.execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Latitud, Longitud, Waz, Itu, Continente, NumeroDxcc) "
                             "VALUES ('***', '', '', '', '', '', '', NULL), "
                             "('PJ2', 'Antillas Holandesas', '12', '-69', '9', '11', 'SA', 85), "
                             "('PJ8', 'San Martin', '18', '-63', '8', '11', 'NA', 255)"));
    for (const char* pre : {"PJ2", "PJ4", "PJ9"}) bv::test::AnadePrefijo(p, QString::fromLatin1(pre), QStringLiteral("PJ2"));
    for (const char* pre : {"PJ8", "PJ5", "PJ7"}) bv::test::AnadePrefijo(p, QString::fromLatin1(pre), QStringLiteral("PJ8"));
    bv::test::AnadeRegion(p, QStringLiteral("PJ2*"), QStringLiteral("PJ2"), QStringLiteral("Curazao"));
    bv::test::AnadeRegion(p, QStringLiteral("PJ7*"), QStringLiteral("PJ7-M"), QStringLiteral("Otra"));
    // A region outside the group, there as a control. The patches remove the PJ regions and must
    // leave this one, so exactly one row of Regiones remains afterwards.
    bv::test::AnadeRegion(p, QStringLiteral("EA4*"), QStringLiteral("EA"), QStringLiteral("Madrid"));
}

TEST(ParchesPaises, EstadoAaEstadoBYSegundaVueltaSinEscrituras) {
    Bases b;
    b.CreaLibro();
    EstadoA(*bv::test::CreaBasePaisesVacia(b.paises));
    CorreGrupo(b);
    auto p = b.AbrePaises();
    EsperaEstadoFinal(*p);
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ4")), DeReferencia(QStringLiteral("BONAIRE"), "PJ4"));
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ5")), DeReferencia(QStringLiteral("ST. EUSTATIUS"), "PJ5"));
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ6")), DeReferencia(QStringLiteral("SABA"), "PJ6"));
    for (const char* k : {"PJ4", "PJ5", "PJ6"})
        EXPECT_EQ(Prefijos(*p, QString::fromLatin1(k)), QStringList{QString::fromLatin1(k)});
    // PJ9 belonged to the former PJ2 and has no owner now, because its replacement is the row
    // PJ9-A under PJ2-A.
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("PJ9")), QStringLiteral("<null>"));
    EXPECT_EQ(p->scalar(QStringLiteral("SELECT COUNT(*) FROM Regiones")).toInt(), 1);

    Vigila(*p, kTablas);
    auto l = b.AbreLibro();
    Vigila(*l, {QStringLiteral("LibroRidedir")});
    // The group has already run on both files, so not even the first of these two runs may touch
    // the logbook. The country base is different: this first run still adds the entities of the
    // other patches, which is why its count is cleared before the run that is measured.
    CorreTodo(b);
    CorreTodo(b);
    EXPECT_EQ(Escrituras(*l), 0);
    // Only the first run of CorreTodo adds the entities of the other patches.
    p->execute(QStringLiteral("DELETE FROM Escrituras"));
    CorreTodo(b);
    EXPECT_EQ(Escrituras(*p), 0);
    EsperaEstadoFinal(*p);
}

TEST(ParchesPaises, OtrosEstadosDePartida) {
    // PJ4, PJ5, PJ6 and PJ7 there before the change.
    Bases b;
    b.CreaLibro();
    {
        auto p = bv::test::CreaBasePaisesVacia(b.paises);
        EstadoA(*p);
        // PJ7 leaves PJ8 here so that the row added further down makes it a prefix of an existing
        // PJ7 entity.
        p->execute(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = 'PJ7'"));
        // The odd values show which fields are corrected in an entity that already exists. PJ4
        // goes from number 1 to 520 but keeps continent XX; PJ5 goes from 2 to 519 and from SA to
        // NA; PJ6 gets NA but its NULL number stays NULL. The names stay in all three.
        p->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Continente, NumeroDxcc) VALUES "
                                  "('PJ4', 'Bonaire viejo', 'XX', 1), ('PJ5', 'Eustaquio', 'SA', 2), "
                                  "('PJ6', 'Saba vieja', 'SA', NULL), ('PJ7', 'San Martin viejo', 'NA', 3)"));
        bv::test::AnadePrefijo(*p, QStringLiteral("PJ7"), QStringLiteral("PJ7"));
        bv::test::AnadePrefijo(*p, QStringLiteral("PJ0"), QStringLiteral("PJ7"));
    }
    CorreGrupo(b);
    auto p = b.AbrePaises();
    EsperaEstadoFinal(*p);
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ4")), QStringLiteral("Bonaire viejo|<null>|<null>|<null>|<null>|XX|520"));
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ5")), QStringLiteral("Eustaquio|<null>|<null>|<null>|<null>|NA|519"));
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ6")), QStringLiteral("Saba vieja|<null>|<null>|<null>|<null>|NA|<null>"));
    // The former PJ7's further prefix rows point to the new one.
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("PJ0")), QStringLiteral("PJ7"));
}

TEST(ParchesPaises, PlantillaDistribuidaLlegaAlEstadoFinal) {
    Bases b;
    b.CreaLibro();
    ASSERT_FALSE(bv::test::CopiaPlantillaPaises(b.paises).isEmpty());
    CorreTodo(b);
    auto p = b.AbrePaises();
    EsperaEstadoFinal(*p);
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ5")).section(QLatin1Char('|'), 1),
              DeReferencia(QString(), "PJ5").section(QLatin1Char('|'), 1));
    // Sint Maarten's other prefixes and callsigns are PJ7's; no row names a missing key.
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("PJ0")), QStringLiteral("PJ7"));
    // Counts prefix rows whose entity has no country row. Moving a key without moving its prefixes
    // would leave such orphans behind.
    EXPECT_EQ(p->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos WHERE Dxcc NOT IN (SELECT Dxcc FROM Dxcc)"))
                  .toInt(),
              0);
    EXPECT_EQ(Pais(*p, QStringLiteral("30")).section(QLatin1Char('|'), 0, 0), QStringLiteral("España-27Mhz"));
    Vigila(*p, kTablas);
    CorreTodo(b);
    EXPECT_EQ(Escrituras(*p), 0);
}

TEST(ParchesPaises, QsosAntiguosCambianDeEntidad) {
    Bases b;
    b.CreaLibro();
    EstadoA(*bv::test::CreaBasePaisesVacia(b.paises));
    // The limit is 1 October 2010 and that day already belongs to the new entities: a QSO on dia
    // stays in PJ2, one on antes moves to PJ2-A.
    const QDate antes(2009, 5, 1), dia(2010, 10, 1), despues(2024, 3, 3);
    {
        auto l = b.AbreLibro();
        AnadeQso(*l, QStringLiteral("PJ2ABC"), {}, antes, QStringLiteral("PJ2"));
        // The same callsign on a second date and band. Both QSOs move, yet they must produce a
        // single prefix row, and this band gives PJ2-A a mark on 7 CW that PJ2 must lose.
        AnadeQso(*l, QStringLiteral("PJ2ABC"), {}, antes.addDays(3), QStringLiteral("PJ2"), QStringLiteral("7"));
        AnadeQso(*l, QStringLiteral("PJ2ABC"), {}, despues, QStringLiteral("PJ2"), QStringLiteral("14"),
                 QStringLiteral("CW"), QDate(2024, 5, 5));
        AnadeQso(*l, QStringLiteral("PJ2DIA"), {}, dia, QStringLiteral("PJ2"));
        // The bar becomes part of the callsign in the prefix row, on the side its slash shows:
        // "/P" gives =PJ2XX/P, while "EA8/" in the next QSO gives =EA8/PJ7AA. An empty bar counts
        // as none, so PJ7BB gives =PJ7BB.
        AnadeQso(*l, QStringLiteral("PJ2XX"), QStringLiteral("/P"), antes, QStringLiteral("PJ2"));
        AnadeQso(*l, QStringLiteral("PJ7AA"), QStringLiteral("EA8/"), antes, QStringLiteral("PJ7"));
        AnadeQso(*l, QStringLiteral("PJ7BB"), QStringLiteral(""), antes, QStringLiteral("PJ7"));
        AnadeQso(*l, QStringLiteral("PJ7NEW"), {}, despues, QStringLiteral("PJ7"));
        AnadeQso(*l, QStringLiteral("PJ8OLD"), {}, antes, QStringLiteral("PJ8"), QStringLiteral("21"),
                 QStringLiteral("USB"), antes);
        AnadeQso(*l, QStringLiteral("PJ8NEW"), {}, despues, QStringLiteral("PJ8"));
        // Without a callsign there is nothing to write a prefix row for, but the QSO itself still
        // has to change entity.
        AnadeQso(*l, QString(), {}, antes, QStringLiteral("PJ2"));
        // Seventeen characters. This QSO moves like the others but gets no prefix row, which the
        // count of rows beginning with =PJ2ABC shows further down.
        AnadeQso(*l, QStringLiteral("PJ2ABCDEFGHIJKLMN"), {}, antes, QStringLiteral("PJ2"));
        auto p = b.AbrePaises();
        // Callsigns that had a row of another entity.
        bv::test::AnadePrefijo(*p, QStringLiteral("=PJ2XX/P"), QStringLiteral("EA"));
        bv::test::AnadePrefijo(*p, QStringLiteral("=PJ7BB"), QStringLiteral("EA"));
    }
    CorreGrupo(b);
    auto l = b.AbreLibro();
    auto p = b.AbrePaises();
    auto dxcc = [&](const char* indicativo, const QDate& fecha) {
        // group_concat with DISTINCT shows every entity found for the callsign on that date. If
        // some of its rows had stayed behind, the text would hold two keys and the comparison
        // would fail.
        return Texto(l->scalar(QStringLiteral("SELECT group_concat(DISTINCT Dxcc) FROM LibroRidedir WHERE Indicativo = ? "
                                              "AND FechaQso = ?"),
                               {QString::fromLatin1(indicativo), fecha}));
    };
    EXPECT_EQ(dxcc("PJ2ABC", antes), QStringLiteral("PJ2-A"));
    EXPECT_EQ(dxcc("PJ2ABC", despues), QStringLiteral("PJ2"));
    EXPECT_EQ(dxcc("PJ2DIA", dia), QStringLiteral("PJ2"));
    EXPECT_EQ(dxcc("PJ7AA", antes), QStringLiteral("PJ8"));
    EXPECT_EQ(dxcc("PJ7NEW", despues), QStringLiteral("PJ7"));
    EXPECT_EQ(dxcc("PJ8OLD", antes), QStringLiteral("PJ8"));
    EXPECT_EQ(dxcc("PJ8NEW", despues), QStringLiteral("PJ8"));
    EXPECT_EQ(Texto(l->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE Indicativo IS NULL"))),
              QStringLiteral("PJ2-A"));
    EXPECT_EQ(dxcc("PJ2ABCDEFGHIJKLMN", antes), QStringLiteral("PJ2-A"));

    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=PJ2ABC")), QStringLiteral("PJ2-A"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=PJ2DIA")), QStringLiteral("<null>"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=PJ2XX/P")), QStringLiteral("EA"));  // kept through the PJ2 pass
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=EA8/PJ7AA")), QStringLiteral("PJ8"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=PJ7BB")), QStringLiteral("PJ8"));  // overwritten
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=PJ8OLD")), QStringLiteral("PJ8"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=PJ7NEW")), QStringLiteral("<null>"));
    // The pattern matches both =PJ2ABC and the seventeen-character callsign. One row therefore
    // proves two things: the two QSOs of PJ2ABC did not duplicate it, and the long callsign was
    // left out.
    EXPECT_EQ(p->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos WHERE Prefijo LIKE '=PJ2ABC%'")).toInt(), 1);
    EXPECT_EQ(p->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos WHERE Dxcc NOT IN (SELECT Dxcc FROM Dxcc)"))
                  .toInt(),
              1);  // only EA's own row, whose entity this base lacks

    // The marks are those of a full rebuild: PJ2 worked and confirmed on 14 CW
    // after 2010, PJ2-A on 14 and 7 CW, PJ8 confirmed on 21 phone.
    auto marca = [&](const char* clave, const char* campo) {
        // The column name is put into the text because SQL parameters can stand for values but not
        // for names. The key is a value and is bound.
        return Texto(p->scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(QLatin1String(campo)),
                               {QString::fromLatin1(clave)}));
    };
    const BandasLibro bandas = LeeBandasLibro(*l);
    const QString b14 = CampoMarca(NumeroBanda(bandas, QStringLiteral("14")), ClaseModo::Cw);
    const QString b7 = CampoMarca(NumeroBanda(bandas, QStringLiteral("7")), ClaseModo::Cw);
    const QString b21 = CampoMarca(NumeroBanda(bandas, QStringLiteral("21")), ClaseModo::Fonia);
    // PJ2 has two QSOs left on 14 CW, and the one of 2024 has a QSL date, so confirmed wins over
    // worked. On 7 CW it has none left, since that QSO went to PJ2-A, and its mark must be empty
    // and not the old "T".
    EXPECT_EQ(marca("PJ2", b14.toLatin1()), QStringLiteral("C"));
    EXPECT_EQ(marca("PJ2", b7.toLatin1()), QStringLiteral(""));
    EXPECT_EQ(marca("PJ2-A", b14.toLatin1()), QStringLiteral("T"));
    EXPECT_EQ(marca("PJ2-A", b7.toLatin1()), QStringLiteral("T"));
    EXPECT_EQ(marca("PJ8", b21.toLatin1()), QStringLiteral("C"));
    EXPECT_EQ(marca("PJ7", b14.toLatin1()), QStringLiteral("T"));

    // A second run moves nothing and writes nothing.
    Vigila(*p, kTablas);
    Vigila(*l, {QStringLiteral("LibroRidedir")});
    CorreGrupo(b);
    EXPECT_EQ(Escrituras(*p), 0);
    EXPECT_EQ(Escrituras(*l), 0);
}

// The group looks over the logbook once for both reassignment steps: an old
// QSO of any one of the keys, found in a patched logbook, still moves.
TEST(ParchesPaises, UnaClaveAntiguaSolaSeMueveEnLibroParcheado) {
    // Each key is tried alone, so that a look that misses one of them cannot hide behind the
    // others. The lower-case pj2 checks that the key is matched regardless of case.
    const struct {
        const char* clave;
        const char* despues;
        const char* fila;  // its callsign's prefix row; PJ8's are written only in a run that changes the group
    } casos[] = {{"PJ7-M", "PJ8", "PJ8"},
                 {"PJ7", "PJ8", "PJ8"},
                 {"PJ2", "PJ2-A", "PJ2-A"},
                 {"pj2", "PJ2-A", "PJ2-A"},
                 {"PJ8", "PJ8", "<null>"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.clave);
        Bases b;
        b.CreaLibro();
        EstadoA(*bv::test::CreaBasePaisesVacia(b.paises));
        // Brings both files to the final state first. The old QSO is added after that, as an
        // import could do, and the second run has to find it although the country base needs no
        // change any more.
        CorreGrupo(b);
        AnadeQso(*b.AbreLibro(), QStringLiteral("PJ7QQ"), {}, QDate(2009, 5, 1), QLatin1String(caso.clave));
        // A control dated on the limit day. Its key PJ7-M has no country row by now, yet the date
        // keeps it out of the move.
        AnadeQso(*b.AbreLibro(), QStringLiteral("PJ7RR"), {}, QDate(2010, 10, 1), QStringLiteral("PJ7-M"));
        CorreGrupo(b);
        auto l = b.AbreLibro();
        EXPECT_EQ(Texto(l->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE Indicativo = 'PJ7QQ'"))),
                  QLatin1String(caso.despues));
        EXPECT_EQ(Texto(l->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE Indicativo = 'PJ7RR'"))),
                  QStringLiteral("PJ7-M"));
        EXPECT_EQ(DuenoDe(*b.AbrePaises(), QStringLiteral("=PJ7QQ")), QLatin1String(caso.fila));
    }
}

TEST(ParchesPaises, CodigoQslAaB) {
    Bases b;
    b.CreaLibro();
    struct Caso {
        QVariant pide, recibida;
        const char* pide1;
        const char* recibida1;
        const char* pide2;
        const char* recibida2;
    };
    // One run changes the first "A" of each field and no more: "AA" becomes "BA" and then "BB",
    // and "DAA" becomes "DBA" and then "DBB". A lower-case "a" is not the code, and NULL and empty
    // text stay as they are.
    const Caso casos[] = {
        {QStringLiteral("A"), {}, "B", "<null>", "B", "<null>"},
        {QStringLiteral("AA"), QStringLiteral("EA"), "BA", "EB", "BB", "EB"},
        {QStringLiteral("a"), QStringLiteral(""), "a", "", "a", ""},
        {QStringLiteral("E"), QStringLiteral("DAA"), "E", "DBA", "E", "DBB"},
    };
    {
        auto l = b.AbreLibro();
        for (const Caso& c : casos)
            l->execute(QStringLiteral("INSERT INTO LibroRidedir (PideQsl, QSLViaRecibida) VALUES (?, ?)"),
                       {c.pide, c.recibida});
    }
    auto valores = [&] {
        auto l = b.AbreLibro();
        QStringList v;
        // The order of rowid is the order of insertion, so the rows line up with casos when the
        // lists are compared.
        auto rs = l->openRecordset(QStringLiteral("SELECT PideQsl, QSLViaRecibida FROM LibroRidedir ORDER BY rowid"),
                                   bv::db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) v << Texto(rs->value(0)) + QLatin1Char('/') + Texto(rs->value(1));
        return v;
    };
    CambiaCodigoQslAaB(b.libro);
    QStringList primera, segunda;
    for (const Caso& c : casos) {
        primera << QString::fromUtf8(c.pide1) + QLatin1Char('/') + QString::fromUtf8(c.recibida1);
        segunda << QString::fromUtf8(c.pide2) + QLatin1Char('/') + QString::fromUtf8(c.recibida2);
    }
    EXPECT_EQ(valores(), primera);
    CambiaCodigoQslAaB(b.libro);
    EXPECT_EQ(valores(), segunda);
    // After two runs no field holds an "A" any longer, since no case has more than two in one
    // field. The third run must therefore not write at all, which the triggers confirm.
    auto l = b.AbreLibro();
    Vigila(*l, {QStringLiteral("LibroRidedir")});
    CambiaCodigoQslAaB(b.libro);
    EXPECT_EQ(Escrituras(*l), 0);
}

// The group's look tells the letter step that the logbook holds no "A";
// a letter written after the look is changed all the same.
TEST(ParchesPaises, CodigoQslTrasLaMiradaDelGrupo) {
    struct Caso {
        const char* antes;    // PideQsl of the QSO there before the group's look
        const char* despues;  // of the QSO added after it, nullptr: none
        bool sinLetraA;
        const char* final1;
        const char* final2;
    };
    // The second case is the important one: the look found no "A" and said so, but one was written
    // before the letter step ran. Having a value therefore cannot by itself mean that the step may
    // be skipped.
    const Caso casos[] = {
        {"B", nullptr, true, "B", nullptr},
        {"B", "A", true, "B", "B"},
        {"A", nullptr, false, "B", nullptr},
        {"AE", "EA", false, "BE", "EB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        Bases b;
        b.CreaLibro();
        EstadoA(*bv::test::CreaBasePaisesVacia(b.paises));
        b.AbreLibro()->execute(
            QStringLiteral("INSERT INTO LibroRidedir (Indicativo, PideQsl) VALUES ('EA1', ?)"),
            {QString::fromLatin1(c.antes)});
        const std::optional<quint32> sinLetraA = CorreGrupo(b);
        // The optional has a value when the look found no "A", and is empty when it found one; the
        // two last cases have it in the field from the start.
        EXPECT_EQ(sinLetraA.has_value(), c.sinLetraA);
        if (c.despues)
            b.AbreLibro()->execute(
                QStringLiteral("INSERT INTO LibroRidedir (Indicativo, PideQsl) VALUES ('EA2', ?)"),
                {QString::fromLatin1(c.despues)});
        CambiaCodigoQslAaB(b.libro, sinLetraA);
        auto l = b.AbreLibro();
        EXPECT_EQ(
            Texto(l->scalar(QStringLiteral("SELECT PideQsl FROM LibroRidedir WHERE Indicativo = 'EA1'"))),
            QLatin1String(c.final1));
        if (c.despues)
            EXPECT_EQ(
                Texto(l->scalar(QStringLiteral("SELECT PideQsl FROM LibroRidedir WHERE Indicativo = 'EA2'"))),
                QLatin1String(c.final2));
    }
}

QString IndicePendientes(Database& libro) {
    // Gives the statement that created the index, condition included, or "<null>" when the logbook
    // has no such index. Comparing this text shows that two indexes have the same definition.
    return Texto(libro.scalar(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'LibroRidedir.PendientesParches'")));
}

// The rows of the logbook that the index of what the look finds holds, read through it.
int EnElIndice(Database& libro, const QString& indice) {
    // INDEXED BY makes SQLite fail instead of falling back to a full scan when the index does not
    // fit the query. Repeating the index's own condition, the text after its first WHERE, is what
    // lets a partial index serve, and so the count is the number of rows it holds.
    return libro
        .scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir INDEXED BY \"LibroRidedir.PendientesParches\" "
                               "WHERE ") +
                indice.section(QStringLiteral(" WHERE "), 1))
        .toInt();
}

// The index of what the group's look finds: a logbook without it gets the
// shipped template's, once, holding the QSOs of old keys before the change
// and the letters "A", and nothing once the patches have run; without a QSL
// code field there is none.
TEST(ParchesPaises, IndiceDeLoQueBuscaLaMirada) {
    Bases b;
    b.CreaLibro();
    EstadoA(*bv::test::CreaBasePaisesVacia(b.paises));
    const QString distribuido = IndicePendientes(*b.AbreLibro());
    // Fatal because EnElIndice cuts the condition out of this text; without a WHERE it would build
    // a broken query.
    ASSERT_TRUE(distribuido.contains(QStringLiteral(" WHERE "))) << distribuido.toStdString();
    {
        auto l = b.AbreLibro();
        l->execute(QStringLiteral("DROP INDEX \"LibroRidedir.PendientesParches\""));
        AnadeQso(*l, QStringLiteral("PJ2AA"), {}, QDate(2009, 5, 1), QStringLiteral("PJ2"));
        AnadeQso(*l, QStringLiteral("PJ2BB"), {}, QDate(2011, 5, 1), QStringLiteral("PJ2"));
        AnadeQso(*l, QStringLiteral("PJ4CC"), {}, QDate(2009, 5, 1), QStringLiteral("PJ4"));
        // EA1 and EA2 have a capital "A" in one of the two fields, EA3 just a lower-case one. Of
        // the QSOs above, PJ2BB is too recent and PJ4 is not one of the old keys, so the index has
        // to hold three rows.
        l->execute(QStringLiteral("INSERT INTO LibroRidedir (Indicativo, PideQsl, QSLViaRecibida) VALUES "
                                  "('EA1', 'EA', 'E'), ('EA2', 'B', 'DA'), ('EA3', 'a', 'B')"));
    }
    CreaIndicePendientes(b.libro);
    {
        auto l = b.AbreLibro();
        EXPECT_EQ(IndicePendientes(*l), distribuido);
        EXPECT_EQ(EnElIndice(*l, distribuido), 3);  // PJ2AA, EA1, EA2
    }
    CorreTodo(b);
    {
        auto l = b.AbreLibro();
        EXPECT_EQ(Texto(l->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE Indicativo = 'PJ2AA'"))),
                  QStringLiteral("PJ2-A"));
        EXPECT_EQ(Texto(l->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE Indicativo = 'PJ2BB'"))),
                  QStringLiteral("PJ2"));
        EXPECT_EQ(Texto(l->scalar(QStringLiteral("SELECT QSLViaRecibida FROM LibroRidedir WHERE Indicativo = 'EA2'"))),
                  QStringLiteral("DB"));
        // The index holds only what is still to be done, so it is empty once the QSO has moved and
        // both letters are changed.
        EXPECT_EQ(EnElIndice(*l, distribuido), 0);
    }
    // Taken before a call that finds the index already there. An equal count afterwards shows that
    // the call committed nothing to the logbook, not even a rewrite of the same index.
    const std::optional<quint32> antes = b.AbreLibro()->commitCount();
    ASSERT_TRUE(antes.has_value());
    CreaIndicePendientes(b.libro);
    EXPECT_EQ(b.AbreLibro()->commitCount(), antes);

    // A logbook without QSLViaRecibida: the field takes the index with it,
    // which comes back only with the field.
    b.AbreLibro()->dropField(QStringLiteral("LibroRidedir"), QStringLiteral("QSLViaRecibida"));
    EXPECT_EQ(IndicePendientes(*b.AbreLibro()), QStringLiteral("<null>"));
    CreaIndicePendientes(b.libro);
    EXPECT_EQ(IndicePendientes(*b.AbreLibro()), QStringLiteral("<null>"));
    AnadeQso(*b.AbreLibro(), QStringLiteral("PJ2DD"), {}, QDate(2009, 5, 1), QStringLiteral("PJ2"));
    // Without the field and the index the group still has to do its work: it must not throw, and
    // the QSO of 2009 moves all the same.
    EXPECT_NO_THROW(CorreGrupo(b));
    EXPECT_EQ(Texto(b.AbreLibro()->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE Indicativo = 'PJ2DD'"))),
              QStringLiteral("PJ2-A"));
}

// A logbook that cannot be written starts without the index, and its look
// still answers.
TEST(ParchesPaises, LibroDeSoloLecturaSinIndiceDeLoPendiente) {
    Bases b;
    b.CreaLibro();
    EstadoA(*bv::test::CreaBasePaisesVacia(b.paises));
    {
        auto l = b.AbreLibro();
        l->execute(QStringLiteral("DROP INDEX \"LibroRidedir.PendientesParches\""));
        l->execute(QStringLiteral("INSERT INTO LibroRidedir (Indicativo, PideQsl) VALUES ('EA1', 'B')"));
    }
    // Write permission is taken away after the connection of the block above is released, so that
    // the index can no longer be created.
    QFile::setPermissions(b.libro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // A user such as root can write whatever the permissions say, and then the case cannot be set
    // up. The test is skipped there instead of giving a false failure.
    if (QFileInfo(b.libro).isWritable()) GTEST_SKIP() << "el sistema de ficheros deja escribir en él (root)";
    EXPECT_NO_THROW(CreaIndicePendientes(b.libro));
    EXPECT_EQ(IndicePendientes(*b.AbreLibro()), QStringLiteral("<null>"));
    // The steps are called on the object itself and not through CorreGrupo, so that fallido can be
    // asked afterwards. The only letter in the logbook is "B", hence the look must report that
    // there is no "A".
    CambioAntillas g(b.paises, b.libro);
    g.AplicaCambiosAntillasHolandesas();
    g.AnadeEntidadesAntillasAntiguas();
    g.ReasignaQsosPJ2Antiguos();
    EXPECT_FALSE(g.fallido());
    EXPECT_TRUE(g.LibroSinLetraA().has_value());
}

TEST(ParchesPaises, PrefijosU1YEspecial) {
    struct Caso {
        const char* antes;  // Dxcc of the U1 row, nullptr: no row
        const char* despues;
    };
    // A missing U1 row is not created, a right one stays, and only the wrong owner UA9 is replaced
    // by UA.
    for (const Caso& c : {Caso{nullptr, "<null>"}, Caso{"UA", "UA"}, Caso{"UA9", "UA"}}) {
        Bases b;
        auto p = bv::test::CreaBasePaisesVacia(b.paises);
        if (c.antes) bv::test::AnadePrefijo(*p, QStringLiteral("U1"), QString::fromLatin1(c.antes));
        CorrigePrefijoU1(b.paises);
        EXPECT_EQ(DuenoDe(*p, QStringLiteral("U1")), QString::fromLatin1(c.despues));
    }
    Bases b;
    auto p = bv::test::CreaBasePaisesVacia(b.paises);
    CorrigePrefijoEspecial(b.paises, QString());
    EXPECT_EQ(p->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos")).toInt(), 0);
    CorrigePrefijoEspecial(b.paises, QStringLiteral("CU0ABC"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=CU0ABC")), QStringLiteral("CU"));
    // Gives the row another owner before the second call. The patch adds the callsign when it is
    // missing but respects an existing row, so CT must survive.
    p->execute(QStringLiteral("UPDATE Prefijos SET Dxcc = 'CT' WHERE Prefijo = '=CU0ABC'"));
    CorrigePrefijoEspecial(b.paises, QStringLiteral("CU0ABC"));
    EXPECT_EQ(DuenoDe(*p, QStringLiteral("=CU0ABC")), QStringLiteral("CT"));
}

TEST(ParchesPaises, PasoQueFallaNoTocaNadaYElGrupoEspera) {
    Bases b;
    b.CreaLibro();
    {
        auto p = bv::test::CreaBasePaisesVacia(b.paises);
        EstadoA(*p);
        // Rejects one single row among those the step adds. Whatever the step wrote before
        // reaching it has to be undone, which would go unnoticed if its first write failed.
        p->execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON Prefijos WHEN NEW.Prefijo = 'PJ9-A' "
                                  "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    }
    CambioAntillas g(b.paises, b.libro);
    g.AplicaCambiosAntillasHolandesas();
    auto p = b.AbrePaises();
    // A picture of the base after the first step: the PJ2 row and the prefixes of PJ7. The failing
    // step and the waiting ones are measured against it, as is the number of prefix rows taken
    // next.
    const QString tras1 = Pais(*p, QStringLiteral("PJ2")) + Prefijos(*p, QStringLiteral("PJ7")).join(QLatin1Char(','));
    const int prefijos = p->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos")).toInt();
    EXPECT_ANY_THROW(g.AnadeEntidadesAntillasAntiguas());
    EXPECT_TRUE(g.fallido());
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ2-A")), QString());
    // The name in capitals is the one the first step gives; the final state has "ST. Maarten". The
    // work of the first step is thus kept, and only the failed step is undone.
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ7")).section(QLatin1Char('|'), 0, 0), QStringLiteral("ST. MAARTEN"));
    EXPECT_EQ(p->scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos")).toInt(), prefijos);
    // The later steps of the group wait.
    g.ReasignaQsosPJ2Antiguos();
    g.CorrigeEntidadPJ8();
    g.CorrigeEntidadPJ7();
    g.CorrigeEntidadPJ7M();
    // At this point PJ8 has no row, and creating it is the work of CorrigeEntidadPJ8. That it is
    // still missing shows that the call did nothing.
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ8")), QString());
    EXPECT_EQ(Pais(*p, QStringLiteral("PJ2")) + Prefijos(*p, QStringLiteral("PJ7")).join(QLatin1Char(',')), tras1);
    // The next start completes it.
    p->execute(QStringLiteral("DROP TRIGGER Rechaza"));
    // CorreGrupo makes a new object, so the failure noted in g does not hold it back. It starts
    // from the half-changed base and still has to reach the same final state.
    CorreGrupo(b);
    EsperaEstadoFinal(*p);
}

}  // namespace
