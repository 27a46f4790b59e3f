// The countries reference data of the countries template, checked against
// the installed country file: every entity with its ADIF number and zones,
// every prefix and whole callsign as a prefix row of its key, the keys whose
// number the file's own entity prefix does not give, named one by one, and
// the Spanish names.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include "platform/db/Database.h"
#include "schema/Apoyo.h"
#include "schema/Csv.h"
#include "schema/generador/FicheroPaises.h"
#include "schema/generador/Paises.h"
#include "support/TempFolder.h"

namespace {

using bv::db::Database;
using bv::schema::generador::CoordenadaPaises;
using bv::schema::generador::EntidadPaises;
using bv::schema::generador::LeeFicheroPaises;
using namespace bv::test::esquema;

// The suite's list of country keys with ADIF numbers, in its own order.
const char kClavesLista[] =
    "1A, 3A, 3B6, 3B8, 3B9, 3C, 3C0, 3D2-F, 3D2-C, 3D2-R, 3DA, 3V, 3W, 3X, 3Y-B, 3Y-P, 4J, 4L, 4O, 4S, "
    "4UITU, "
    "4UUN, 4W, 4X, 5A, 5B, 5H, 5N, 5R, 5T, 5U, 5V, 5W, 5X, 5Z, 6W, 6Y, 7O, 7P, 7Q, 7X, 8P, 8Q, 8R, 9A, 9G, "
    "9H, "
    "9J, 9K, 9L, 9M2, 9M6, 9N, 9Q, 9U, 9V, 9X, 9Y, A2, A3, A4, A5, A6, A7, A9, AP, BY, BS7, BV, BV9, C2, C3, "
    "C5, "
    "C6, C9, CE, CE0Y, CE0Z, CE0X, CO, CN, CP, CT, CT3, CU, CX, CY0, CY9, D2, D4, D6, DL, DU, E3, E4, ZK1-N, "
    "ZK1-S, E7, EA, EA6, EA8, EA9, EI, EK, EL, EP, ER, ES, ET, EU, EX, EY, EZ, F, FG, FH, FJ, FK, FK-C, FM, "
    "FO-A, "
    "FO-C, FO-P, FO-M, FP, FR-G, FR-E, FR, FR-T, FS, FT5W, FT5X, FT5Z, FW, FY, G, GD, GI, GJ, GM, GU, GW, "
    "H4, "
    "H40, HA, HB, HB0, HC, HC8, HH, HI, HK, HK0-M, HK0-S, HL, HP, HR, HS, HV, HZ, I, IS, J2, J3, J5, J6, J7, "
    "J8, "
    "JA, JD1-M, JD1-O, JT, JW-S, JX, JY, K, KG4, KH0, KH1, KH2, KH3, KH4, KH5, KH5K, KH6, KH7K, KH8, KH8-S, "
    "KH9, "
    "KL7, KP1, KP2, KP4, KP5, LA, LU, LX, LY, LZ, OA, OD, OE, OH, OH0, OJ0, OK, OM, ON, OZ, OX, OY, P2, P4, "
    "P5, "
    "PA, PJ2, PJ8, PY, PY0F, PY0S, PY0T, PZ, R1FJ, R1MV, S0, S2, S5, S7, S9, SM, SP, ST, SU, SV, SVA, SV5, "
    "SV9, "
    "T2, T30, T31, T32, T33, T5, T7, T8, TA, TF, TG, TI, TI9, TJ, TK, TL, TN, TR, TT, TU, TY, TZ, UA, UA2, "
    "UA9, "
    "UJ, UN, UR, V2, V3, V4, V5, V6, V7, V8, VE, VK, VK0-H, VK0-M, VK9C, VK9L, VK9M, VK9N, VK9W, VK9X, VP2E, "
    "VP2M, VP2V, VP5, VP6, VP6-D, VP8, VP8-G, VP8-O, VP8-S, VP8-T, VP9, VQ9, VR2, VU, VU4, VU7, XE, XF4, XT, "
    "XU, "
    "XW, XX9, XZ, YA, YB, YI, YJ, YK, YL, YN, YO, YS, YU, YV, YV0, Z2, Z3, ZA, ZB2, ZC4, ZD7, ZD8, ZD9, ZF, "
    "ZK2, "
    "ZK3, ZL, ZL7, ZL8, ZL9, ZP, ZS, ZS8, 1S, PJ4, PJ5, PJ6, PJ7-M";

// The keys whose number the list itself gives.
const QHash<QString, int> kNumerosDeLaLista = {
    {"3D2-F", 176}, {"3D2-C", 489}, {"3D2-R", 460}, {"3Y-B", 24},   {"3Y-P", 199},  {"4UITU", 117},
    {"4UUN", 289},  {"BV9", 505},   {"CE0Y", 47},   {"CE0Z", 125},  {"CE0X", 217},  {"ZK1-N", 191},
    {"ZK1-S", 234}, {"FK-C", 512},  {"FO-A", 508},  {"FO-C", 36},   {"FO-P", 175},  {"FO-M", 509},
    {"FR-G", 99},   {"FR-E", 124},  {"FR-T", 276},  {"FT5W", 41},   {"FT5X", 131},  {"FT5Z", 10},
    {"HK0-M", 161}, {"HK0-S", 216}, {"JD1-M", 177}, {"JD1-O", 192}, {"JW-S", 259},  {"KH8-S", 515},
    {"PJ2", 85},    {"PJ8", 255},   {"PY0F", 56},   {"PY0S", 253},  {"PY0T", 273},  {"SVA", 180},
    {"UJ", 292},    {"VK0-H", 111}, {"VK0-M", 153}, {"VP6-D", 513}, {"VP8-G", 235}, {"VP8-O", 238},
    {"VP8-S", 240}, {"VP8-T", 241}, {"PJ4", 520},   {"PJ5", 519},   {"PJ6", 519},   {"PJ7-M", 518},
};

// Every key whose number does not come straight from an entity of the
// country file with that same prefix, and the number it carries.
const QHash<QString, int> kNumerosNoDelPrefijo = [] {
    // Starts as a copy of kNumerosDeLaLista, so that constant must stay defined above this one:
    // both are initialised at start-up, in the order they stand in the file.
    QHash<QString, int> numeros = kNumerosDeLaLista;
    // These the list names, and the file has them under the same prefix.
    for (const char* mismo : {"CE0Y", "CE0Z", "CE0X", "PY0F", "PY0S", "PY0T", "PJ4", "PJ5"})
        numeros.remove(QString::fromLatin1(mismo));
    // Each key here has a number that no entity of the file gives under that same prefix. For KL7
    // the file's entity is KL, so a lookup of KL7 finds nothing and the 6 has to be named here.
    numeros.insert({
        {"CO", 70},     // the file's CM, Cuba
        {"KL7", 6},     // KL, Alaska
        {"VR2", 321},   // VR, Hong Kong
        {"ZB2", 233},   // ZB, Gibraltar
        {"ZK2", 188},   // E6, Niue
        {"R1MV", 151},  // deleted, not in the file
        {"KH5K", 134},  // deleted, not in the file
        {"ANT", 13},    // CE9, Antarctica, the suite's key for it
    });
    return numeros;
}();

// Entities of the file that no row carries by number: Curaçao (517), whose
// prefix PJ2 the list still uses for the Netherlands Antilles deleted in 2010.
const QSet<int> kEntidadesSinFila = {517};

// One row of the Dxcc table, held in memory. SetUpTestSuite fills it with a braced list, so the
// order of the members is part of the contract: seven texts, then the number, then the flag. Two
// texts swapped here would still compile and would mix up columns.
struct Pais {
    QString clave, nombre, latitud, longitud, waz, itu, continente;
    // Kept as a variant so that a row without a number stays distinct from the number 0. The "***"
    // row has none, and isValid() tells them apart.
    QVariant numero;
    bool sinBureau = false;
};

// Loads the country file, nombres.csv and the generated database once for the suite and shares
// them through static pointers. The tests only read this data; a test that changed it would alter
// what the later ones see. Busca, ConNumero and Resuelve are the lookups over it.
class DatosPaises : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The rows are copied out of the database into
    // plain containers, so the recordsets and the connection can close at the end of this
    // function.
    static void SetUpTestSuite() {
        entidades_ = new QVector<EntidadPaises>(LeeFicheroPaises(FicheroPaises()));
        nombres_ = new QHash<QString, QString>;
        const auto nombres = bv::schema::LeeCsv(
            QDir(CarpetaDatos()).filePath(QStringLiteral("paises/nombres.csv")));
        // Row 0 is the header, so the names start at 1. value() gives an empty text instead of
        // failing when a row has too few cells.
        for (qsizetype i = 1; i < nombres.size(); ++i)
            nombres_->insert(nombres[i].celdas.value(0), nombres[i].celdas.value(1));
        paises_ = new QVector<Pais>;
        prefijos_ = new QHash<QString, QString>;
        // Read-only, since the generated template is shared with other tests and must not change
        // here.
        auto base = Database::open(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvPXX02")),
                                   Database::Mode::ReadOnly);
        auto dxcc = base->openRecordset(QStringLiteral("Dxcc"), bv::db::RecordsetType::Snapshot);
        // The rows are appended in recordset order and that order matters: the first test expects
        // the "***" marker at the front and the remaining keys in the order of the list.
        for (; !dxcc->eof(); dxcc->moveNext()) {
            // The values follow the declaration order of Pais, from clave to sinBureau. NumeroDxcc
            // is read with value() and not as text, which keeps a missing number recognisable.
            paises_->append({dxcc->text(QStringLiteral("Dxcc")), dxcc->text(QStringLiteral("Pais")),
                             dxcc->text(QStringLiteral("Latitud")), dxcc->text(QStringLiteral("Longitud")),
                             dxcc->text(QStringLiteral("Waz")), dxcc->text(QStringLiteral("Itu")),
                             dxcc->text(QStringLiteral("Continente")),
                             dxcc->value(QStringLiteral("NumeroDxcc")),
                             dxcc->value(QStringLiteral("PaisSinBureau")).toBool()});
        }
        // Whole callsigns and prefixes share this one hash. A callsign's key begins with "=", so
        // "EF6" and "=EF6" are two entries that can lead to different countries.
        auto prefijos = base->openRecordset(QStringLiteral("Prefijos"), bv::db::RecordsetType::Snapshot);
        for (; !prefijos->eof(); prefijos->moveNext())
            prefijos_->insert(prefijos->text(QStringLiteral("Prefijo")),
                              prefijos->text(QStringLiteral("Dxcc")));
    }
    // The containers belong to the suite, so pointers returned by Busca and ConNumero end their
    // life here.
    static void TearDownTestSuite() {
        delete entidades_;
        delete nombres_;
        delete paises_;
        delete prefijos_;
    }

    // Finds a row by key with a linear scan and returns null when there is none. The pointer goes
    // into paises_, which stays valid because nothing is appended after SetUpTestSuite.
    static const Pais* Busca(const QString& clave) {
        for (const Pais& p : *paises_) {
            if (p.clave == clave) return &p;
        }
        return nullptr;
    }
    // Collects every row with this number, since keys can share one: 519 belongs to both PJ5 and
    // PJ6. The result is empty when no row has it.
    static QVector<const Pais*> ConNumero(int numero) {
        QVector<const Pais*> encontrados;
        for (const Pais& p : *paises_) {
            // The validity check comes first because toInt() on a missing value gives 0, which
            // would make the "***" row count as number 0.
            if (p.numero.isValid() && p.numero.toInt() == numero) encontrados.append(&p);
        }
        return encontrados;
    }
    // The country of a callsign: its own whole-callsign row, else the longest
    // prefix row that it begins with.
    static const Pais* Resuelve(const QString& indicativo) {
        // The whole-callsign row has to be tried before any prefix. KH6AB has a row "=KH6AB" that
        // leads to K, while its prefix KH6 would give Hawaii.
        const auto entero = prefijos_->constFind(QStringLiteral("=") + indicativo);
        if (entero != prefijos_->constEnd()) return Busca(*entero);
        // Shortens the callsign from the right, so the first hit is the longest prefix. EF6QQQ is
        // tried as EF6QQQ, EF6QQ, EF6Q and then EF6, which leads to EA6. The loop ends at one
        // character, so an empty text is never looked up.
        for (qsizetype n = indicativo.size(); n > 0; --n) {
            const auto fila = prefijos_->constFind(indicativo.left(n));
            if (fila != prefijos_->constEnd()) return Busca(*fila);
        }
        return nullptr;
    }

    // Entities in the order in which LeeFicheroPaises returns them, including those marked noDxcc.
    static QVector<EntidadPaises>* entidades_;
    static QHash<QString, QString>* nombres_;  // nombres.csv
    // Rows of Dxcc in table order, the "***" marker among them; tests that need a real country
    // skip it by key.
    static QVector<Pais>* paises_;
    // Prefix, or "=" plus a whole callsign, to the country key.
    static QHash<QString, QString>* prefijos_;
};

// The static members need a definition outside the class; they stay null until SetUpTestSuite
// assigns them.
QVector<EntidadPaises>* DatosPaises::entidades_ = nullptr;
QHash<QString, QString>* DatosPaises::nombres_ = nullptr;
QVector<Pais>* DatosPaises::paises_ = nullptr;
QHash<QString, QString>* DatosPaises::prefijos_ = nullptr;

TEST_F(DatosPaises, EstanLasClavesDeLaListaLasQueLeFaltanYLaMarcaDeVersion) {
    // The literals of the list join into one text, and each piece but the last ends in ", ". A
    // separator lost at a line end would fuse two keys, which the count of 341 below shows at
    // once.
    QStringList esperadas = QString::fromLatin1(kClavesLista).split(QStringLiteral(", "));
    ASSERT_EQ(esperadas.size(), 341);
    // Keys that the list lacks come after it, in exactly this order, because the comparison below
    // is by position.
    esperadas << "Z6"
              << "Z8"
              << "ANT";
    QStringList claves;
    for (const Pais& p : *paises_) claves << p.clave;
    // Stops the test here on an empty table, because takeFirst() needs at least one element.
    ASSERT_FALSE(claves.isEmpty());
    // The version marker of the reference-data patches, with no version yet.
    EXPECT_EQ(claves.takeFirst(), QStringLiteral("***"));
    EXPECT_TRUE(Busca(QStringLiteral("***"))->nombre.isEmpty());
    EXPECT_FALSE(Busca(QStringLiteral("***"))->numero.isValid());
    // Comparing the two lists whole covers missing, extra, repeated and misplaced keys together.
    EXPECT_EQ(claves, esperadas);
}

// Checks the exceptions in both directions: a key whose number comes from its own prefix must not
// be named in kNumerosNoDelPrefijo, and one whose number does not must be there with the right
// number.
TEST_F(DatosPaises, NumerosQueNoVienenDelPrefijoDeLaEntidadSonLosNombrados) {
    QHash<QString, int> porPrefijo;
    for (const EntidadPaises& e : *entidades_) {
        // Entities marked noDxcc are left out: they carry the number of the DXCC entity they
        // belong to, so their prefix is no source for a key's number.
        if (!e.noDxcc) porPrefijo.insert(e.prefijo, e.numero);
    }
    for (const Pais& p : *paises_) {
        if (p.clave == QStringLiteral("***")) continue;
        SCOPED_TRACE(p.clave.toStdString());
        ASSERT_TRUE(p.numero.isValid());
        const int numero = p.numero.toInt();
        // The default -1 stands for a prefix that the file lacks and never equals a DXCC number.
        // CE0Y gives 47 on both sides and takes this branch, which is why it is removed from the
        // exceptions above; KL7 gives -1 against 6 and takes the other.
        if (porPrefijo.value(p.clave, -1) == numero) {
            EXPECT_FALSE(kNumerosNoDelPrefijo.contains(p.clave));
        } else {
            EXPECT_EQ(kNumerosNoDelPrefijo.value(p.clave, -1), numero);
        }
        // Needed besides the check above, because the keys removed from the exceptions, such as
        // PJ4 with 520, are compared with the list's own number only here.
        if (kNumerosDeLaLista.contains(p.clave)) {
            EXPECT_EQ(numero, kNumerosDeLaLista.value(p.clave));
        }
    }
}

// Goes from the file to the table, the opposite way to the number test above, so an entity without
// any row is noticed.
TEST_F(DatosPaises, CadaEntidadDelFicheroEstaConSuNumeroYSusZonas) {
    for (const EntidadPaises& e : *entidades_) {
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(e.prefijo).arg(e.numero).toStdString());
        // Looked up by number and not by prefix, since the key can differ from the file's prefix:
        // Cuba is CM in the file and CO in the table.
        const QVector<const Pais*> filas = ConNumero(e.numero);
        // These numbers must have no row at all. If a key for 517 is added one day, this fails
        // until the number is taken out of kEntidadesSinFila.
        if (kEntidadesSinFila.contains(e.numero)) {
            EXPECT_TRUE(filas.isEmpty());
            continue;
        }
        ASSERT_FALSE(filas.isEmpty());
        if (e.noDxcc) continue;  // counted as the DXCC entity of its number, whose data the row has
        for (const Pais* p : filas) {
            // The Spanish name is searched by the row's key, not the entity's prefix, and the
            // file's own name is the fallback. PJ5 and PJ6 are thus looked up separately although
            // one entity serves both.
            EXPECT_EQ(p->nombre, nombres_->value(p->clave, e.nombre)) << qPrintable(p->clave);
            EXPECT_EQ(p->waz, e.zonaCq);
            EXPECT_EQ(p->itu, e.zonaItu);
            EXPECT_EQ(p->continente, e.continente);
            // Latitude keeps its sign and longitude changes it: the file counts west as positive,
            // the table east.
            EXPECT_EQ(p->latitud, CoordenadaPaises(e.latitud, false));
            EXPECT_EQ(p->longitud, CoordenadaPaises(e.longitud, true));
        }
    }
}

// Deleted entities have no data in the country file, so their rows carry just key, number and
// name, and the position and zones stay empty.
TEST_F(DatosPaises, EntidadesSuprimidasLlevanClaveNumeroYNombreSinPrefijos) {
    const struct {
        const char* clave;
        int numero;
        const char* nombre;
    } suprimidas[] = {
        {"R1MV", 151, "Malyj Vysotskij"},  // no Spanish name: its own of claves.csv
        {"KH5K", 134, "Arrecife Kingman"},
        {"PJ8", 255, "San Martín, Saba y San Eustaquio"},
        {"PJ2", 85, "Bonaire y Curazao"},
    };
    for (const auto& s : suprimidas) {
        SCOPED_TRACE(s.clave);
        const Pais* p = Busca(QString::fromLatin1(s.clave));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->numero.toInt(), s.numero);
        // The names hold accented letters and need UTF-8 decoding; the keys are plain ASCII, so
        // Latin-1 is enough for them.
        EXPECT_EQ(p->nombre, QString::fromUtf8(s.nombre));
        EXPECT_TRUE(p->latitud.isEmpty() && p->longitud.isEmpty() && p->waz.isEmpty() && p->itu.isEmpty());
    }
    // PJ2 is not in this loop because it does have prefix rows: those of entity 517 lead to it, as
    // the next test requires.
    for (const QString& sinPrefijos : {QStringLiteral("R1MV"), QStringLiteral("KH5K")})
        EXPECT_FALSE(prefijos_->values().contains(sinPrefijos)) << qPrintable(sinPrefijos);
}

TEST_F(DatosPaises, CadaPrefijoEIndicativoDelFicheroEsUnaFilaDeSuClave) {
    // A whole callsign is a row of its own, "=" and the callsign, even when
    // the same text is a prefix of another entity.
    qsizetype total = 0;
    for (const EntidadPaises& e : *entidades_) {
        for (const auto& p : e.prefijos) {
            SCOPED_TRACE(QStringLiteral("%1 de %2").arg(p.texto, e.prefijo).toStdString());
            // The reader strips the "=" and sets indicativo instead, so the key of the table has
            // to be built again here.
            const auto fila = prefijos_->constFind(p.indicativo ? QStringLiteral("=") + p.texto : p.texto);
            ASSERT_NE(fila, prefijos_->constEnd());
            ++total;
            const Pais* pais = Busca(*fila);
            ASSERT_NE(pais, nullptr);
            // Number 517 has no row of its own; its prefixes go to PJ2, which carries 85, so the
            // numbers cannot be compared and the key is checked instead.
            if (kEntidadesSinFila.contains(e.numero)) {
                EXPECT_EQ(pais->clave, QStringLiteral("PJ2"));
            } else {
                EXPECT_EQ(pais->numero.toInt(), e.numero);
            }
        }
    }
    // Without a lower bound the loops would also pass on an empty or badly cut file, as they would
    // have nothing to compare.
    EXPECT_GT(total, 20000);
    // Two texts that exist both as prefix and as callsign, with a different country for each. They
    // show that neither row has overwritten the other.
    EXPECT_EQ(prefijos_->value(QStringLiteral("EF6")), QStringLiteral("EA6"));
    EXPECT_EQ(prefijos_->value(QStringLiteral("=EF6")), QStringLiteral("EA"));
    EXPECT_EQ(prefijos_->value(QStringLiteral("WH7K")), QStringLiteral("KH7K"));
    EXPECT_EQ(prefijos_->value(QStringLiteral("=WH7K")), QStringLiteral("KH6"));
}

// Follows complete callsigns through Resuelve down to key and name. The cases pair up around its
// two rules: KH6AB against KH6ABC for the whole-callsign row, and EF6 against EF6QQQ for the order
// in which rows are tried.
TEST_F(DatosPaises, IndicativosQueSeResuelvenAlPaisDebido) {
    const struct {
        const char* indicativo;
        const char* clave;
        const char* nombre;
    } casos[] = {
        {"EA8XYZ", "EA8", "Islas Canarias"},
        {"KH6XYZ", "KH6", "Hawái"},
        {"VP2EXYZ", "VP2E", "Anguila"},
        {"3B8XYZ", "3B8", "Mauricio"},
        {"EA4QQQ", "EA", "España"},
        {"NH6QQ", "KH6", "Hawái"},         // another prefix of the entity
        {"KH6AB", "K", "Estados Unidos"},  // a whole callsign over the entity's prefix
        {"KH6ABC", "KH6", "Hawái"},        // which binds that callsign only
        {"EF6", "EA", "España"},
        {"3D2CR", "3D2-C", "Arrecife Conway"},
        {"3D2QQ", "3D2-F", "Fiyi"},
        {"PJ6QQ", "PJ6", "Saba y San Eustaquio"},  // two keys share one number
        {"PJ5QQ", "PJ5", "Saba y San Eustaquio"},
        {"CO2QQ", "CO", "Cuba"},
        {"E6QQ", "ZK2", "Niue"},
        {"IT9QQQ", "I", "Italia"},  // a region of other lists counts as its DXCC entity
        {"4U1VIC", "OE", "Austria"},
        {"EF6QQQ", "EA6", "Islas Baleares"},  // prefix of one entity, whole callsign of another
        {"LU2ZQQ", "ANT", "Antártida"},
        {"KC4/W3ASA", "ANT", "Antártida"},
        {"DL1QQ", "DL", "Alemania"},
        {"JA1QQ", "JA", "Japón"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        const Pais* p = Resuelve(QString::fromLatin1(c.indicativo));
        // Null means that no row matched or that the matched row names a key absent from Dxcc; the
        // reads below need a country.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->clave, QString::fromLatin1(c.clave));
        EXPECT_EQ(p->nombre, QString::fromUtf8(c.nombre));
    }
}

TEST_F(DatosPaises, CadaClaveTieneNombreQueCabeEnPais) {
    // Opened again because the suite keeps rows only, and this test needs the width of the column
    // from the table definition.
    auto base = Database::open(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvPXX02")),
                               Database::Mode::ReadOnly);
    // The size is copied out within one expression, so no pointer into the table definition has to
    // outlive it.
    const int tamano = base->tableDef(QStringLiteral("Dxcc")).field(QStringLiteral("Pais"))->size;
    for (const Pais& p : *paises_) {
        if (p.clave == QStringLiteral("***")) continue;
        EXPECT_FALSE(p.nombre.trimmed().isEmpty()) << qPrintable(p.clave);
        EXPECT_LE(p.nombre.size(), tamano) << qPrintable(p.clave);
    }
}

// The expected texts are written out by hand. The entity test passes the file's values through
// CoordenadaPaises, the function under test, so an error of sign or decimal mark in it shows up
// here and not there.
TEST_F(DatosPaises, PosicionesConNorteYEsteSitivosYComaDecimal) {
    const struct {
        const char* clave;
        const char* latitud;
        const char* longitud;
        const char* waz;
        const char* itu;
        const char* continente;
    } casos[] = {
        {"EA8", "28,32", "-15,85", "33", "36", "AF"},
        {"KH6", "21,12", "-157,48", "31", "61", "OC"},
        {"VP2E", "18,23", "-63", "8", "11", "NA"},
        {"3B8", "-20,35", "57,5", "39", "53", "AF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        const Pais* p = Busca(QString::fromLatin1(c.clave));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->latitud, QString::fromLatin1(c.latitud));
        EXPECT_EQ(p->longitud, QString::fromLatin1(c.longitud));
        EXPECT_EQ(p->waz, QString::fromLatin1(c.waz));
        EXPECT_EQ(p->itu, QString::fromLatin1(c.itu));
        EXPECT_EQ(p->continente, QString::fromLatin1(c.continente));
    }
}

TEST_F(DatosPaises, PaisesSinBureauMarcados) {
    const QStringList sinBureau =
        bv::schema::LeeLista(QDir(CarpetaDatos()).filePath("paises/sin-bureau.txt"));
    // A fixed count guards the comparison below, which a list read as empty would pass if no row
    // were marked.
    EXPECT_EQ(sinBureau.size(), 72);
    // Checked for each row both ways: marked when the list has the key, unmarked when it does not.
    // The "***" row takes part too.
    for (const Pais& p : *paises_) EXPECT_EQ(p.sinBureau, sinBureau.contains(p.clave)) << qPrintable(p.clave);
    EXPECT_TRUE(Busca(QStringLiteral("3B8"))->sinBureau);
    EXPECT_FALSE(Busca(QStringLiteral("EA8"))->sinBureau);
}

// --- reading the file formats ---

TEST(CoordenadaPaises, ComaDecimalSinCerosSobrantesYSignoCambiado) {
    const struct {
        const char* texto;
        bool cambia;
        const char* esperada;
    } casos[] = {
        {"41.90", false, "41,9"}, {"-12.43", true, "12,43"},     {"3.43", true, "-3,43"}, {"0.00", true, "0"},
        {"-90.00", false, "-90"}, {"-177.92", false, "-177,92"}, {"05.50", false, "5,5"}, {"10", true, "-10"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CoordenadaPaises(QString::fromLatin1(c.texto), c.cambia), QString::fromLatin1(c.esperada))
            << c.texto;
    // Input must have a decimal point. A comma or a null text throws instead of turning into 0,
    // which would be a valid position.
    EXPECT_THROW(CoordenadaPaises(QStringLiteral("12,5"), false), std::invalid_argument);
    EXPECT_THROW(CoordenadaPaises(QString(), false), std::invalid_argument);
}

// The first row wraps entries in each kind of adjustment, in round, square, angle and curly
// brackets and between tildes. Only the bare text may remain, so "=R9ABC[31]<55.0/-80.0>" becomes
// R9ABC with indicativo set.
TEST(LeeFicheroPaises, QuitaAjustesDeZonaYSeparaIndicativos) {
    bv::test::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("cty.csv"));
    {
        // The inner block closes the file, which puts the buffered text on disk before the reader
        // opens it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "UA9,Asiatic Russia,15,AS,17,30,55.88,-84.08,-7.0,R8T(18)[32] =R9ABC[31]<55.0/-80.0> "
            "UA0{AS}~-9.0~;\n"
            "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9 =IT9/K1ABC;\n");
    }
    const auto entidades = LeeFicheroPaises(ruta);
    ASSERT_EQ(entidades.size(), 2);
    EXPECT_EQ(entidades[0].prefijo, QStringLiteral("UA9"));
    EXPECT_FALSE(entidades[0].noDxcc);
    ASSERT_EQ(entidades[0].prefijos.size(), 3);
    EXPECT_EQ(entidades[0].prefijos[0].texto, QStringLiteral("R8T"));
    EXPECT_FALSE(entidades[0].prefijos[0].indicativo);
    EXPECT_EQ(entidades[0].prefijos[1].texto, QStringLiteral("R9ABC"));
    EXPECT_TRUE(entidades[0].prefijos[1].indicativo);
    EXPECT_EQ(entidades[0].prefijos[2].texto, QStringLiteral("UA0"));
    EXPECT_EQ(entidades[1].prefijo, QStringLiteral("IT9"));
    // The asterisk before IT9 turns into noDxcc and is not part of the prefix checked above.
    EXPECT_TRUE(entidades[1].noDxcc);
    EXPECT_EQ(entidades[1].prefijos[1].texto, QStringLiteral("IT9/K1ABC"));

    QFile f(ruta);
    // Opening for writing truncates the file, so the unfinished row is all that the next read
    // finds.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("EA,Spain,281,EU,14,37,40.32,3.43,-1.0,EA EB\n");  // no closing ';'
    f.close();
    EXPECT_THROW(LeeFicheroPaises(ruta), std::runtime_error);
}

TEST(LeeCsv, ComillasComentariosYCeldasSinValor) {
    bv::test::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("a.csv"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# comentario\nA,B,C\r\n\n1,,\"\"\n\"x, \"\"y\"\"\",ñ,\"dos\nlíneas\"\n");
    }
    const auto filas = bv::schema::LeeCsv(ruta);
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].linea, 2);
    EXPECT_EQ(filas[0].celdas, (QStringList{"A", "B", "C"}));
    // A cell with nothing in it is null, while a quoted empty cell is an empty text that is not
    // null. Callers can tell "no value" from "empty value" by this.
    EXPECT_TRUE(filas[1].celdas[1].isNull());
    EXPECT_FALSE(filas[1].celdas[2].isNull());
    EXPECT_TRUE(filas[1].celdas[2].isEmpty());
    EXPECT_EQ(filas[2].celdas[0], QStringLiteral("x, \"y\""));
    EXPECT_EQ(filas[2].celdas[1], QStringLiteral("ñ"));
    EXPECT_EQ(filas[2].celdas[2], QStringLiteral("dos\nlíneas"));
    EXPECT_EQ(filas[2].linea, 5);
}

// --- the Spanish names on a small country file ---

// Fills a new countries database from a two-entity file, these keys and this
// nombres.csv; returns Pais by key, or the error's text.
struct ResultadoNombres {
    QHash<QString, QString> pais;
    QString error;
};

ResultadoNombres RellenaConNombres(const QByteArray& nombres) {
    // Declared first so that it is destroyed last, after the databases whose files lie in it.
    bv::test::TempFolder carpeta;
    const auto escribe = [&](const QString& nombre, const QByteArray& texto) {
        QFile f(carpeta.file(nombre));
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
            ADD_FAILURE() << qPrintable(nombre);
    };
    escribe(QStringLiteral("cty.csv"),
            "EA,Spain,281,EU,14,37,40.32,3.43,-1.0,EA EB;\n"
            "EA8,Canary Islands,29,AF,33,36,28.32,15.85,0.0,EA8 EB8;\n");
    // EA and EA8 leave number and name blank and take them from the country file; KH5K has no
    // entity there and brings its own number and name.
    escribe(QStringLiteral("claves.csv"),
            "Clave,Numero,Entidad,Nombre\nEA,,,\nEA8,,,\nKH5K,134,,Kingman Reef\n");
    escribe(QStringLiteral("sin-bureau.txt"), "");
    escribe(QStringLiteral("nombres.csv"), nombres);

    auto plantilla = Database::open(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvPXX02")),
                                    Database::Mode::ReadOnly);
    // The table definitions come from the generated template, so column widths and types are the
    // real ones, while the tables start without rows.
    auto base = CreaBase(
        carpeta.file(QStringLiteral("BvPXX02")),
        {plantilla->tableDef(QStringLiteral("Dxcc")), plantilla->tableDef(QStringLiteral("Prefijos"))});
    ResultadoNombres resultado;
    // A runtime_error becomes text for the caller to compare. Other exceptions pass through and
    // fail the test; std::invalid_argument, thrown for a bad coordinate, is a logic_error and is
    // one of those.
    try {
        bv::schema::generador::RellenaPaises(*base, LeeFicheroPaises(carpeta.file(QStringLiteral("cty.csv"))),
                                             carpeta.path());
    } catch (const std::runtime_error& error) {
        resultado.error = QString::fromUtf8(error.what());
    }
    // Read after a failure as well, so that callers can check that a rejected nombres.csv left no
    // rows.
    auto dxcc = base->openRecordset(QStringLiteral("Dxcc"), bv::db::RecordsetType::Snapshot);
    for (; !dxcc->eof(); dxcc->moveNext())
        resultado.pais.insert(dxcc->text(QStringLiteral("Dxcc")), dxcc->text(QStringLiteral("Pais")));
    return resultado;
}

// Shows where each name comes from: EA8 from nombres.csv with the blanks round it trimmed, EA from
// the country file, KH5K from claves.csv.
TEST(NombresDePaises, ClaveSinNombreSeQuedaConElDelFichero) {
    const ResultadoNombres r = RellenaConNombres("# comentario\nClave,Nombre\nEA8, Islas Canarias \n");
    EXPECT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
    EXPECT_EQ(r.pais, (QHash<QString, QString>{
                          {"EA", "Spain"}, {"EA8", "Islas Canarias"}, {"KH5K", "Kingman Reef"}}));

    // Fifty letters that take two bytes each in UTF-8, 100 bytes in all. They must be accepted, so
    // the limit of 50 counts characters and not bytes.
    const QByteArray cincuenta = QString(50, QChar(u'ñ')).toUtf8();
    const ResultadoNombres justo = RellenaConNombres("Clave,Nombre\nKH5K," + cincuenta + "\n");
    EXPECT_TRUE(justo.error.isEmpty()) << qPrintable(justo.error);
    EXPECT_EQ(justo.pais.value(QStringLiteral("KH5K")), QString::fromUtf8(cincuenta));
}

TEST(NombresDePaises, FilaQueNoValeParaLaGeneracionSinEscribirNada) {
    const struct {
        const char* nombres;
        const char* mensaje;
    } casos[] = {
        {"Clave,Nombre\nEA,España\nXX,Nada\n", "nombres.csv:3: XX no es una clave"},
        {"Clave,Nombre\nEA,España\nEA,Otra\n", "nombres.csv:3: clave repetida: EA"},
        {"Clave,Nombre\nEA,\n", "nombres.csv:2: falta el nombre de EA"},
        {"Clave,Nombre\nEA,España,Madrid\n", "nombres.csv:2: se esperaban 2 columnas"},
        {"Clave,Pais\nEA,España\n", "nombres.csv:1: se esperaba la cabecera"},
        {"", "nombres.csv:1: se esperaba la cabecera"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombres);
        const ResultadoNombres r = RellenaConNombres(c.nombres);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.mensaje))) << qPrintable(r.error);
        // Several cases have a valid row for EA before the bad one. The table must be empty all
        // the same, so nothing may be written until the whole file is accepted.
        EXPECT_TRUE(r.pais.isEmpty());
    }
    // One character over the limit that the previous test fills exactly.
    const ResultadoNombres largo = RellenaConNombres("Clave,Nombre\nEA8," + QByteArray(51, 'x') + "\n");
    EXPECT_TRUE(largo.error.contains(QStringLiteral("nombres.csv:2: el nombre de EA8 pasa de 50 caracteres")))
        << qPrintable(largo.error);
    EXPECT_TRUE(largo.pais.isEmpty());
}

}  // namespace
