#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "../geo/MunicipiosPrueba.h"
#include "ApoyoPuente.h"
#include "bridges/InsercionJTDX.h"
#include "bridges/LecturaJTDX.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "schema/Plantillas.h"

using namespace bv;
using puentes::ObtienePaisJTDX;
using puentestest::Fila;

namespace {

QString Adif(const QList<std::pair<const char*, QString>>& campos) {
    QString m;
    for (const auto& [nombre, valor] : campos)
        m += QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(nombre)).arg(valor.toUtf8().size()).arg(valor);
    return m + QStringLiteral("<EOR>");
}

// The countries of the tests: EA with a district of its own zones for EA8,
// LU with the Argentine rewrites, a prefix whose country is missing.
void LlenaPaises(const QString& ruta) {
    auto p = db::Database::open(ruta);
    p->execute(QStringLiteral("DELETE FROM Prefijos"));
    p->execute(QStringLiteral("DELETE FROM Dxcc"));
    p->execute(QStringLiteral("DELETE FROM Regiones"));
    struct Pais {
        const char *dxcc, *nombre, *waz, *itu, *cont;
    };
    for (const Pais& x : {Pais{"EA", "ESPAÑA", "14", "37", "EU"}, Pais{"F", "FRANCIA", "14", "27", "EU"},
                          Pais{"LU", "ARGENTINA", "13", "14", "SA"}, Pais{"LUA", "ARG-A", "13", "14", "SA"},
                          Pais{"K", "ESTADOS UNIDOS", "5", "8", "NA"}, Pais{"JA", "JAPON", "25", "45", "AS"}})
        p->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Waz, Itu, Continente) VALUES (?, ?, ?, ?, ?)"),
                   {x.dxcc, x.nombre, x.waz, x.itu, x.cont});
    for (const auto& [pre, dx] : QList<std::pair<const char*, const char*>>{
             {"EA", "EA"}, {"EA8", "EA"}, {"F", "F"}, {"LU", "LU"}, {"LU1A", "LUA"}, {"LU1GP", "LUA"},
             {"K", "K"}, {"XX9", "ZZZ"}})
        p->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {pre, dx});
    p->execute(QStringLiteral("INSERT INTO Regiones (Dxcc, Prefijo, Region, Waz, Itu, Continente) "
                              "VALUES ('EA', 'EA8*', 'CANARIAS', '33', '36', 'AF')"));
    p->close();
}

class InsercionJTDXTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir plantillas(schema::CarpetaPlantillas());
        ASSERT_TRUE(QFile::copy(plantillas.filePath(QStringLiteral("BvPXX02")), Ruta("Paises.Mdb")));
        ASSERT_TRUE(QFile::copy(plantillas.filePath(QStringLiteral("Estacion.Mdb")), Ruta("Estacion.Mdb")));
        for (const char* f : {"Paises.Mdb", "Estacion.Mdb"})
            QFile::setPermissions(Ruta(f), QFile::ReadOwner | QFile::WriteOwner);
        LlenaPaises(Ruta("Paises.Mdb"));
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(Ruta("Municip.mdb")));
        auto m = db::Database::open(Ruta("Municip.mdb"));
        test::AnadeFilasComunes(*m);
        m->close();
        datos.basePaises = Ruta("Paises.Mdb");
        datos.baseEstaciones = Ruta("Estacion.Mdb");
        datos.indicativoPropio = QStringLiteral("EA4XYZ");
        Sql(carpeta.Libro(), "UPDATE Control SET UltimoQso = 41");
    }

    QString Ruta(const char* nombre) const { return QDir(carpeta.Ruta()).filePath(QString::fromLatin1(nombre)); }

    static void Sql(const QString& fichero, const char* sql, const QVariantList& v = {}) {
        auto b = db::Database::open(fichero);
        b->execute(QString::fromUtf8(sql), v);
        b->close();
    }
    static QVariant Valor(const QString& fichero, const char* sql) {
        auto b = db::Database::open(fichero, db::Database::Mode::ReadOnly);
        const QVariant v = b->scalar(QString::fromUtf8(sql));
        b->close();
        return v;
    }

    // One message as the panel hands it on; the lines it added to the box.
    QString Envia(const QString& mensaje) {
        const qsizetype antes = registro.toPlainText().size();
        auto libro = db::Database::open(carpeta.Libro());
        {
            importadores::FilasImportacion filas(*libro);
            const puentes::ResultadoLecturaJTDX r = puentes::LeeMensajeJTDX(filas, mensaje, nullptr);
            EXPECT_FALSE(r.fallido);
            puentes::InsertaQsoJTDX(*libro, filas, &registro, datos);
        }
        libro->close();
        return registro.toPlainText().mid(antes);
    }

    QList<Fila> Tabla(const QString& fichero, const char* tabla) const {
        QList<Fila> filas;
        auto b = db::Database::open(fichero, db::Database::Mode::ReadOnly);
        auto rs = b->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabla)),
                                   db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            Fila f;
            for (int i = 0; i < rs->fieldCount(); ++i)
                if (!rs->value(i).isNull() && !rs->value(i).toString().isEmpty())
                    f.insert(rs->fields()[i].name, rs->value(i).toString());
            filas.append(f);
        }
        rs->close();
        b->close();
        return filas;
    }
    QList<Fila> Qsos() const { return Tabla(carpeta.Libro(), "LibroRidedir"); }
    QList<Fila> Fichas() const { return Tabla(Ruta("Estacion.Mdb"), "Estaciones"); }
    qint64 Ultimo() const { return Valor(carpeta.Libro(), "SELECT UltimoQso FROM Control").toLongLong(); }

    static QString Qso(const QString& call, const QString& hora = QStringLiteral("1200"),
                       const QList<std::pair<const char*, QString>>& mas = {}) {
        QList<std::pair<const char*, QString>> c{{"CALL", call},       {"QSO_DATE", QStringLiteral("20260301")},
                                                 {"TIME_ON", hora},    {"BAND", QStringLiteral("20m")},
                                                 {"MODE", QStringLiteral("FT8")}};
        return Adif(c + mas);
    }

    puentestest::CarpetaPuente carpeta;
    QPlainTextEdit registro;
    puentes::DatosInsercionJTDX datos;
};

TEST_F(InsercionJTDXTest, ElPaisDeUnIndicativo) {
    struct Caso {
        const char* indicativo;
        bool hallado;
        const char *dxcc, *waz, *continente;
    };
    const Caso casos[] = {
        {"EA4ABC", true, "EA", "14", "EU"},   // a prefix
        {"EA8ABC", true, "EA", "33", "AF"},   // longest prefix, its district's zones
        {"LU1BAB", true, "LUA", "13", "SA"},  // LU?B as LU?A
        {"LU1EAB", true, "LU", "13", "SA"},   // LU?E as LU?B: no LU1B, the LU prefix
        {"LU1GQB", true, "LUA", "13", "SA"},  // LU?G and Q..Z fifth: P
        {"LU1GAB", true, "LU", "13", "SA"},   // outside Q..Z: unchanged
        {"JA1ABC", true, "JA", "25", "AS"},   // no prefix: the entity key
        {"XX9ABC", false, "", "", ""},        // a prefix whose country is missing
        {"F/EA4ABC", true, "F", "14", "EU"},  // a prefix before the slash decides
        {"KABC", true, "K", "5", "NA"},       // no digit
        {"QQ1ZZ", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Caso& c : casos) {
        const puentes::PaisJTDX p = ObtienePaisJTDX(datos.basePaises, QString::fromLatin1(c.indicativo));
        EXPECT_EQ(p.hallado, c.hallado) << c.indicativo;
        EXPECT_EQ(p.Dxcc, QString::fromLatin1(c.dxcc)) << c.indicativo;
        EXPECT_EQ(p.Waz, QString::fromLatin1(c.waz)) << c.indicativo;
        EXPECT_EQ(p.Continente, QString::fromLatin1(c.continente)) << c.indicativo;
    }
    // The file as it is at the call: changed, gone, or not a database.
    Sql(datos.basePaises, "UPDATE Dxcc SET Waz = '99' WHERE Dxcc = 'EA'");
    EXPECT_EQ(ObtienePaisJTDX(datos.basePaises, QStringLiteral("EA4ABC")).Waz, QStringLiteral("99"));
    EXPECT_FALSE(ObtienePaisJTDX(Ruta("NoEsta.Mdb"), QStringLiteral("EA4ABC")).hallado);
    QFile basura(Ruta("Basura.Mdb"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("esto no es una base de datos");
    basura.close();
    EXPECT_FALSE(ObtienePaisJTDX(Ruta("Basura.Mdb"), QStringLiteral("EA4ABC")).hallado);
}

TEST_F(InsercionJTDXTest, UnQsoNuevoSuFichaYSuNumero) {
    const QString m = Qso(QStringLiteral("ea8abc"), QStringLiteral("1200"),
                          {{"NAME", QStringLiteral("Juan")}, {"GRIDSQUARE", QStringLiteral("IL18")},
                           {"BAND", QStringLiteral("13cm")}});
    EXPECT_EQ(Envia(m), QStringLiteral("Insertado: EA8ABC Banda: 2300 Modo: FT8\n"));
    ASSERT_EQ(Qsos().size(), 1);
    const Fila q = Qsos()[0];
    EXPECT_EQ(q.value(QStringLiteral("NumeroQso")), QStringLiteral("42"));
    EXPECT_EQ(q.value(QStringLiteral("Base")), QStringLiteral("FIJA"));
    EXPECT_EQ(q.value(QStringLiteral("QsoVia")), QStringLiteral("N"));
    EXPECT_EQ(q.value(QStringLiteral("IndicativoPropio")), QStringLiteral("EA4XYZ"));
    EXPECT_EQ(q.value(QStringLiteral("Dxcc")), QStringLiteral("EA"));
    EXPECT_EQ(q.value(QStringLiteral("Waz")), QStringLiteral("33"));
    EXPECT_EQ(q.value(QStringLiteral("Continente")), QStringLiteral("AF"));
    EXPECT_EQ(q.value(QStringLiteral("Itu")), QStringLiteral("36"));
    EXPECT_FALSE(q.contains(QStringLiteral("Barra")));
    EXPECT_EQ(Ultimo(), 42);
    ASSERT_EQ(Fichas().size(), 1);
    EXPECT_EQ(Fichas()[0], (Fila{{"Indicativo", "EA8ABC"}, {"Operador", "JUAN"}, {"QraLocator", "IL18"},
                                 {"Pais", "ESPAÑA"}, {"NoEnviarQslActivacion", "false"}}));

    // Again: refused, nothing written; a minute later: the next number.
    EXPECT_EQ(Envia(m), QStringLiteral("Duplicado: EA8ABC Banda: 2300 Modo: FT8\n"));
    EXPECT_EQ(Qsos().size(), 1);
    EXPECT_EQ(Ultimo(), 42);
    EXPECT_EQ(Envia(Qso(QStringLiteral("EA8ABC"), QStringLiteral("1201"))),
              QStringLiteral("Insertado: EA8ABC Banda: 14 Modo: FT8\n"));
    EXPECT_EQ(Qsos().value(1).value(QStringLiteral("NumeroQso")), QStringLiteral("43"));
    // The station's own callsign when sent; a duplicate adds no card.
    EXPECT_EQ(Envia(Qso(QStringLiteral("K1AB"), QStringLiteral("1300"),
                        {{"STATION_CALLSIGN", QStringLiteral("EA4QQQ")}})).left(9),
              QStringLiteral("Insertado"));
    EXPECT_EQ(Qsos().value(2).value(QStringLiteral("IndicativoPropio")), QStringLiteral("EA4QQQ"));
    EXPECT_EQ(Fichas().size(), 2);
    // No end of record: nothing at all.
    EXPECT_EQ(Envia(QStringLiteral("<CALL:5>AA1AA ")), QString());
    EXPECT_EQ(Ultimo(), 44);
}

TEST_F(InsercionJTDXTest, BarraFichaYMunicipio) {
    Sql(Ruta("Estacion.Mdb"),
        "INSERT INTO Estaciones (Indicativo, Operador, Provincia, Direccion) VALUES ('EA4ABC', 'PEPE', 'TOLEDO', 'C/ X')");
    // A portable part: its own QSO for the test, the card not touched, the
    // country from the full callsign.
    EXPECT_EQ(Envia(Qso(QStringLiteral("F/EA4ABC"))), QStringLiteral("Insertado: EA4ABC Banda: 14 Modo: FT8\n"));
    Fila q = Qsos().value(0);
    EXPECT_EQ(q.value(QStringLiteral("Barra")), QStringLiteral("F/"));
    EXPECT_EQ(q.value(QStringLiteral("Dxcc")), QStringLiteral("F"));
    EXPECT_FALSE(q.contains(QStringLiteral("Operador")));
    EXPECT_EQ(Fichas().value(0).value(QStringLiteral("Pais")), QString());
    // Without it, the card fills the empty fields and takes the new ones.
    EXPECT_EQ(Envia(Qso(QStringLiteral("EA4ABC"), QStringLiteral("1200"), {{"QTH", QStringLiteral("Ocana")}})),
              QStringLiteral("Insertado: EA4ABC Banda: 14 Modo: FT8\n"));
    q = Qsos().value(1);
    EXPECT_EQ(q.value(QStringLiteral("Operador")), QStringLiteral("PEPE"));
    EXPECT_EQ(q.value(QStringLiteral("Provincia")), QStringLiteral("TOLEDO"));
    EXPECT_EQ(Fichas().value(0), (Fila{{"Indicativo", "EA4ABC"}, {"Operador", "PEPE"}, {"Provincia", "TOLEDO"},
                                       {"Poblacion", "OCANA"}, {"Direccion", "C/ X"}, {"Pais", "ESPAÑA"},
                                       {"NoEnviarQslActivacion", "false"}}));
    // A name replaces the card's; a known municipality code sets town and province.
    Envia(Qso(QStringLiteral("EA4ABC"), QStringLiteral("1400"),
              {{"NAME", QStringLiteral("Luis")}, {"DME", QStringLiteral("28005")}, {"STATE", QStringLiteral("X")}}));
    q = Qsos().value(2);
    EXPECT_EQ(q.value(QStringLiteral("Poblacion")), QStringLiteral("ALCALA DE HENARES"));
    EXPECT_EQ(q.value(QStringLiteral("Provincia")), QStringLiteral("MADRID"));
    EXPECT_EQ(Fichas().value(0).value(QStringLiteral("Operador")), QStringLiteral("LUIS"));
    EXPECT_EQ(Fichas().value(0).value(QStringLiteral("CodigoMunicipio")), QStringLiteral("28005"));
    // An unknown code changes nothing; no country: the zones stay empty.
    Envia(Qso(QStringLiteral("QQ1ZZ"), QStringLiteral("1500"),
              {{"DME", QStringLiteral("99999")}, {"QTH", QStringLiteral("Aqui")}}));
    q = Qsos().value(3);
    EXPECT_EQ(q.value(QStringLiteral("Poblacion")), QStringLiteral("AQUI"));
    for (const char* c : {"Dxcc", "Waz", "Itu", "Continente"}) EXPECT_FALSE(q.contains(QLatin1String(c))) << c;
    // No callsign: the QSO, no card.
    const qsizetype fichas = Fichas().size();
    Envia(Adif({{"QSO_DATE", QStringLiteral("20260301")}, {"TIME_ON", QStringLiteral("1600")}}));
    EXPECT_EQ(Fichas().size(), fichas);
    EXPECT_EQ(Ultimo(), 46);
}

TEST_F(InsercionJTDXTest, UnQsoDeVentanaSinBarraEsDuplicado) {
    // The QSO windows store no value in Barra; the bridge's test sees it.
    Sql(carpeta.Libro(),
        "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, Barra) "
        "VALUES (1, '2026-03-01T00:00:00', '12:00', 'EA4ABC', '14', 'FT8', NULL)");
    EXPECT_EQ(Envia(Qso(QStringLiteral("EA4ABC"))), QStringLiteral("Duplicado: EA4ABC Banda: 14 Modo: FT8\n"));
    EXPECT_EQ(Envia(Qso(QStringLiteral("EA4ABC/P"))), QStringLiteral("Insertado: EA4ABC Banda: 14 Modo: FT8\n"));
}

TEST_F(InsercionJTDXTest, UnFalloNoDejaNada) {
    const QString libro = carpeta.Libro(), estaciones = Ruta("Estacion.Mdb");
    for (const auto& [fichero, trigger] :
         {std::pair{libro, "CREATE TRIGGER f BEFORE INSERT ON LibroRidedir BEGIN SELECT RAISE(ABORT, 'disco'); END"},
          std::pair{estaciones,
                    "CREATE TRIGGER f BEFORE INSERT ON Estaciones BEGIN SELECT RAISE(ABORT, 'disco'); END"}}) {
        Sql(fichero, trigger);
        const QString l = Envia(Qso(QStringLiteral("EA4ABC")));
        EXPECT_TRUE(l.startsWith(QStringLiteral("Error: el QSO recibido no se ha guardado"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("Insertado")));
        EXPECT_TRUE(Qsos().isEmpty());
        EXPECT_TRUE(Fichas().isEmpty());
        EXPECT_EQ(Ultimo(), 41);
        Sql(fichero, "DROP TRIGGER f");
    }
    // A commit that fails in the engine.
    db::testing::failNextCommit();
    const QString l = Envia(Qso(QStringLiteral("EA4ABC")));
    EXPECT_TRUE(l.startsWith(QStringLiteral("Error: "))) << l.toStdString();
    EXPECT_TRUE(Qsos().isEmpty());
    EXPECT_TRUE(Fichas().isEmpty());
    EXPECT_EQ(Ultimo(), 41);
    EXPECT_EQ(Envia(Qso(QStringLiteral("EA4ABC"))), QStringLiteral("Insertado: EA4ABC Banda: 14 Modo: FT8\n"));
}

}  // namespace
