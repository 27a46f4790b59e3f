#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <csignal>
#include <functional>
#include <limits>
#include <optional>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QProcess>
#include <QSet>

#include "../geo/MunicipiosPrueba.h"
#include "PruebaImportacion.h"
#include "importers/ConversionesAdif.h"
#include "importers/ImportacionAdif.h"
#include "importers/InsercionAdif.h"
#include "importers/InsercionImportados.h"
#include "importers/TablaImportaciones.h"
#include "countries/Indicativo.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/PasosVfs.h"

using namespace bv::importadorestest;
using namespace bv::importadores;
using bv::db::Database;
using bv::ui::Answer;
using bv::ui::BoxScript;

namespace {

// A folder with a logbook whose staging table is ready, a few countries, and
// what a run left: the QSOs and the station cards, Null and "" alike.
class Libro {
public:
    Libro() {
        PreparaTablaImportacionesAdif(carpeta.Libro());
        auto paises = Database::open(carpeta.Paises());
        paises->execute(QStringLiteral("DELETE FROM Prefijos"));
        paises->execute(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc <> '***'"));
        struct Pais {
            const char *dxcc, *nombre, *waz, *itu, *continente;
        };
        for (const Pais& p : {Pais{"EA", "ESPAÑA", "14", "37", "EU"}, Pais{"EA8", "CANARIAS", "33", "36", "AF"},
                              Pais{"K", "ESTADOS UNIDOS", "5", "8", "NA"}, Pais{"ON", "BELGICA", "14", "27", "EU"},
                              Pais{"DL", "ALEMANIA", "14", "28", "EU"}}) {
            paises->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Waz, Itu, Continente) VALUES (?, ?, ?, ?, ?)"),
                            {p.dxcc, p.nombre, p.waz, p.itu, p.continente});
            paises->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {p.dxcc, p.dxcc});
        }
        paises->close();
    }

    void Estaciona(const Fila& fila) const { Inserta(carpeta.Libro(), QStringLiteral("Importaciones"), fila); }
    void Anota(const Fila& qso) const { Inserta(carpeta.Libro(), QStringLiteral("LibroRidedir"), qso); }
    void Tarjeta(const Fila& ficha) const {
        Inserta(carpeta.Ruta(QStringLiteral("Estacion.Mdb")), QStringLiteral("Estaciones"), ficha);
    }

    qint64 Corre(Importador programa, const DatosConcurso& datos = {}, CuentasInsercion* cuentas = nullptr,
                 const AvanceImportacion& avance = {}) const {
        BasesInsercion b;
        b.libro = Database::open(carpeta.Libro());
        b.estaciones = Database::open(carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
        b.paises = Database::open(carpeta.Paises(), Database::Mode::ReadOnly);
        b.indicativoBase = QStringLiteral("EA4XYZ");
        return InsertaFilasImportadas(programa, b, datos, avance, cuentas);
    }

    qint64 Acredita(QChar letra, const AvanceImportacion& avance = {}) const {
        auto libro = Database::open(carpeta.Libro());
        return AcreditaFilasImportadas(Importador::Urdimex, *libro, letra, avance);
    }

    QList<Fila> Qsos() const { return Lee(carpeta.Libro(), QStringLiteral("LibroRidedir")); }
    QList<Fila> Fichas() const { return Lee(carpeta.Ruta(QStringLiteral("Estacion.Mdb")), QStringLiteral("Estaciones")); }
    void VaciaImportaciones() const {
        carpeta.AbreLibro()->execute(QStringLiteral("DELETE FROM Importaciones"));
    }

    CarpetaUrdimex carpeta;

private:
    static void Inserta(const QString& fichero, const QString& tabla, const Fila& fila) {
        auto base = Database::open(fichero);
        QStringList marcas;
        QVariantList valores;
        for (auto i = fila.begin(); i != fila.end(); ++i) {
            marcas << QStringLiteral("?");
            valores << (i.key().startsWith(QLatin1String("Fecha")) && !i.value().isEmpty()
                            ? QVariant(QDate::fromString(i.value(), QStringLiteral("dd-MM-yyyy"))
                                           .startOfDay()
                                           .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                            : QVariant(i.value()));
        }
        base->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabla, QStringList(fila.keys()).join(u','), marcas.join(u',')),
                      valores);
        base->close();
    }
    static QList<Fila> Lee(const QString& fichero, const QString& tabla) {
        QList<Fila> filas;
        auto base = Database::open(fichero, Database::Mode::ReadOnly);
        auto rs = base->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla),
                                      bv::db::RecordsetType::Snapshot);
        while (!rs->eof()) {
            Fila f;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                if (v.isNull() || v.toString().isEmpty()) continue;
                if (rs->fields()[i].type == bv::db::FieldType::Boolean) continue;
                f.insert(rs->fields()[i].name, rs->fields()[i].type == bv::db::FieldType::Date
                                                   ? v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"))
                                                   : v.toString());
            }
            filas.append(f);
            rs->moveNext();
        }
        return filas;
    }
};

// Each expected field must read so ("" for empty or Null).
void Compara(const Fila& real, const Fila& esperado, const char* que) {
    for (auto i = esperado.begin(); i != esperado.end(); ++i)
        EXPECT_EQ(real.value(i.key()), i.value()) << que << " " << i.key().toStdString();
}

struct Caso {
    const char* nombre;
    Importador programa;
    DatosConcurso datos;
    Fila tarjetaAntes;  // empty: no card
    Fila staged;
    int qsos;           // QSOs stored
    Fila qso;           // expected fields of the first
    int fichas;         // cards after the run
    Fila ficha;         // expected fields of the first card
};

const Importador U = Importador::Urdimex;
const Importador T = Importador::Tolvex;
const DatosConcurso kConcursoTxt{TipoImportacionTexto::ImportaConcursoTxt, QStringLiteral("CQ WPX"),
                                 QStringLiteral("2025"), QStringLiteral("SSB")};
const DatosConcurso kCabrillo{TipoImportacionTexto::ImportaCabrillo, QStringLiteral("CQ WW"), QStringLiteral("2024"),
                              QStringLiteral("CW")};
const DatosConcurso kLibroTxt{TipoImportacionTexto::ImportaLibro, QStringLiteral("NADA"), QStringLiteral("NADA"),
                              QStringLiteral("RTTY")};

Fila Qso(std::initializer_list<std::pair<QString, QString>> extra) {
    Fila f{{"Indicativo", "EA4ABC"}, {"FechaQso", "01-03-2026"}, {"HoraQso", "10:15"}, {"Banda", "20M"},
           {"Modo", "SSB"}};
    for (const auto& [k, v] : extra) f.insert(k, v);
    return f;
}

}  // namespace

TEST(InsercionImportados, LaTablaDeDiferenciasEntreLosDosProgramas) {
    const std::vector<Caso> casos = {
        {"adif: edicion del anio con concurso", U, {}, {}, Qso({{"Concurso", "CQWW"}, {"Edicion", "1999"}, {"Modo", ""}}),
         1, {{"Concurso", "CQWW"}, {"Edicion", "2026"}, {"Modo", ""}}, 1, {}},
        {"adif: sin concurso la edicion se queda", U, {}, {}, Qso({{"Edicion", "7"}}), 1, {{"Edicion", "7"}}, 1, {}},
        {"texto, concurso: las cajas mandan", T, kConcursoTxt, {}, Qso({{"Concurso", "OTRO"}, {"Edicion", "1"}, {"Modo", ""}}),
         1, {{"Concurso", "CQ WPX"}, {"Edicion", "2025"}, {"Modo", "SSB"}}, 1, {}},
        {"texto, cabrillo: el modo propio se queda", T, kCabrillo, {}, Qso({{"Modo", "FM"}}), 1,
         {{"Concurso", "CQ WW"}, {"Edicion", "2024"}, {"Modo", "FM"}}, 1, {}},
        {"texto, libro con concurso", T, kLibroTxt, {}, Qso({{"Concurso", "LOCAL"}, {"Edicion", "3"}, {"Modo", ""}}), 1,
         {{"Concurso", "LOCAL"}, {"Edicion", "2026"}, {"Modo", "RTTY"}}, 1, {}},
        {"texto, libro sin concurso", T, kLibroTxt, {}, Qso({{"Edicion", "3"}, {"Modo", ""}}), 1,
         {{"Concurso", ""}, {"Edicion", "3"}, {"Modo", ""}}, 1, {}},
        {"adif: prefijo delante", U, {}, {}, Qso({{"Indicativo", "EA8/ON4ABC"}}), 1,
         {{"Indicativo", "ON4ABC"}, {"Barra", "EA8/"}, {"Dxcc", "EA8"}, {"Waz", "33"}}, 0, {}},
        {"adif: sufijo", U, {}, {}, Qso({{"Indicativo", "ON4ABC/P"}}), 1,
         {{"Indicativo", "ON4ABC"}, {"Barra", "/P"}, {"Dxcc", "ON"}}, 0, {}},
        // The logbook's resolution: where the station operates.
        {"adif: lugar detras", U, {}, {}, Qso({{"Indicativo", "ON4ABC/EA8"}}), 1,
         {{"Indicativo", "ON4ABC"}, {"Barra", "/EA8"}, {"Dxcc", "EA8"}, {"Waz", "33"}}, 0, {}},
        {"adif: QRP/ delante se guarda detras", U, {}, {}, Qso({{"Indicativo", "QRP/EA4ABC"}}), 1,
         {{"Indicativo", "EA4ABC"}, {"Barra", "/QRP"}, {"Dxcc", "EA"}}, 0, {}},
        {"texto: indicativo y barra como vienen", T, kLibroTxt, {}, Qso({{"Indicativo", "K1ABC"}, {"Barra", "P/"}}), 1,
         {{"Indicativo", "K1ABC"}, {"Barra", "P/"}, {"Dxcc", "K"}}, 1, {{"Indicativo", "K1ABC"}, {"Pais", "ESTADOS UNIDOS"}}},
        {"adif: banda en minusculas", U, {}, {}, Qso({{"Banda", "20m"}}), 1, {{"Banda", "14"}}, 1, {}},
        {"adif: 3CM", U, {}, {}, Qso({{"Banda", "3cm"}}), 1, {{"Banda", "10000"}}, 1, {}},
        {"adif: banda desconocida", U, {}, {}, Qso({{"Banda", "xyz"}}), 1, {{"Banda", "xyz"}}, 1, {}},
        {"texto: banda como viene", T, kLibroTxt, {}, Qso({{"Banda", "20M"}}), 1, {{"Banda", "20M"}}, 1, {}},
        {"adif: Base FIJA, QsoVia N, indicativo propio", U, {}, {},
         Qso({{"Base", "MOVIL"}, {"IndicativoPropio", "EA1OTRO"}}), 1,
         {{"Base", "FIJA"}, {"QsoVia", "N"}, {"IndicativoPropio", "EA4XYZ"}}, 1, {}},
        {"texto: Base como viene, QsoVia propia", T, kLibroTxt, {}, Qso({{"Base", "MOVIL"}, {"QsoVia", "SAT"}}), 1,
         {{"Base", "MOVIL"}, {"QsoVia", "SAT"}, {"IndicativoPropio", "EA4XYZ"}}, 1, {}},
        {"adif: sin indicativo se guarda sin ficha ni pais", U, {}, {}, Qso({{"Indicativo", ""}, {"Dxcc", "X1"}}), 1,
         {{"Indicativo", ""}, {"Dxcc", "X1"}, {"Continente", ""}}, 0, {}},
        {"texto: sin indicativo no se guarda", T, kLibroTxt, {}, Qso({{"Indicativo", ""}}), 0, {}, 0, {}},
        {"adif: ficha hallada, gana el QSO", U, {},
         {{"Indicativo", "EA4ABC"}, {"Provincia", "MADRID"}, {"Operador", "ANA"}, {"QraLocator", "IN80DH"},
          {"Notas", "se queda"}},
         Qso({{"Provincia", "TOLEDO"}, {"Poblacion", "GETAFE"}}), 1,
         {{"Provincia", "TOLEDO"}, {"Operador", "ANA"}, {"Poblacion", "GETAFE"}, {"QraLocatorRecibido", "IN80DH"}}, 1,
         {{"Provincia", "TOLEDO"}, {"Operador", "ANA"}, {"Poblacion", "GETAFE"}, {"QraLocator", "IN80DH"},
          {"Pais", "ESPAÑA"}, {"Notas", "se queda"}}},
        {"texto: ficha hallada, gana la ficha", T, kLibroTxt,
         {{"Indicativo", "EA4ABC"}, {"Provincia", "MADRID"}, {"Operador", "ANA"}, {"QraLocator", "IN80DH"}},
         Qso({{"Provincia", "TOLEDO"}, {"Poblacion", "GETAFE"}}), 1,
         {{"Provincia", "MADRID"}, {"Operador", "ANA"}, {"Poblacion", "GETAFE"}, {"QraLocatorRecibido", ""}}, 1,
         {{"Provincia", "MADRID"}, {"Operador", "ANA"}, {"Poblacion", "GETAFE"}, {"QraLocator", "IN80DH"}}},
        {"texto: el locator del QSO pasa a la ficha", T, kLibroTxt, {{"Indicativo", "EA4ABC"}, {"QraLocator", "IN80DH"}},
         Qso({{"QraLocatorRecibido", "IM68AB"}}), 1, {{"QraLocatorRecibido", "IM68AB"}}, 1, {{"QraLocator", "IM68AB"}}},
        {"adif: ficha nueva con cinco campos y el locator", U, {},
         {}, Qso({{"Provincia", "TOLEDO"}, {"Operador", "LUIS"}, {"Poblacion", "TALAVERA"}, {"CodigoMunicipio", "45165"},
                  {"QraLocatorRecibido", "IN70AA"}}),
         1, {}, 1,
         {{"Indicativo", "EA4ABC"}, {"Provincia", "TOLEDO"}, {"Operador", "LUIS"}, {"Poblacion", "TALAVERA"},
          {"CodigoMunicipio", "45165"}, {"QraLocator", "IN70AA"}, {"Pais", "ESPAÑA"}}},
        {"texto: ficha nueva con cuatro campos", T, kLibroTxt,
         {}, Qso({{"Provincia", "TOLEDO"}, {"Operador", "LUIS"}, {"Poblacion", "TALAVERA"}, {"CodigoMunicipio", "45165"},
                  {"QraLocatorRecibido", "IN70AA"}}),
         1, {}, 1,
         {{"Indicativo", "EA4ABC"}, {"Provincia", "TOLEDO"}, {"Operador", "LUIS"}, {"Poblacion", "TALAVERA"},
          {"CodigoMunicipio", ""}, {"QraLocator", ""}, {"Pais", "ESPAÑA"}}},
        {"adif: Waz e Itu del pais", U, {}, {}, Qso({{"Waz", "99"}, {"Itu", "99"}}), 1,
         {{"Dxcc", "EA"}, {"Waz", "14"}, {"Itu", "37"}, {"Continente", "EU"}}, 1, {}},
        {"texto: Waz propio se queda, Itu no", T, kLibroTxt, {}, Qso({{"Waz", "99"}, {"Itu", "99"}}), 1,
         {{"Dxcc", "EA"}, {"Waz", "99"}, {"Itu", "37"}}, 1, {}},
        {"sin pais: los datos quedan y la ficha no cambia de pais", U, {}, {{"Indicativo", "ZZ9ZZ"}, {"Pais", "ATLANTIDA"}},
         Qso({{"Indicativo", "ZZ9ZZ"}, {"Dxcc", "X1"}, {"Waz", "40"}}), 1, {{"Dxcc", "X1"}, {"Waz", "40"}}, 1,
         {{"Pais", "ATLANTIDA"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Libro libro;
        if (!c.tarjetaAntes.isEmpty()) libro.Tarjeta(c.tarjetaAntes);
        libro.Estaciona(c.staged);
        EXPECT_EQ(libro.Corre(c.programa, c.datos), c.qsos);
        const QList<Fila> qsos = libro.Qsos();
        ASSERT_EQ(qsos.size(), c.qsos);
        if (c.qsos > 0) Compara(qsos[0], c.qso, "QSO");
        const QList<Fila> fichas = libro.Fichas();
        ASSERT_EQ(fichas.size(), c.fichas);
        if (c.fichas > 0) Compara(fichas[0], c.ficha, "ficha");
    }
}

// Into an empty directory, the QSOs of one station (its callsign in either
// case) meet the card that the first of them made, in both programs.
TEST(InsercionImportados, EnUnDirectorioVacioLaFichaDeLaRunSeEncuentra) {
    for (const Importador programa : {U, T}) {
        SCOPED_TRACE(programa == U ? "adif" : "texto");
        Libro libro;
        libro.Estaciona(Qso({{"Indicativo", "ea4abc"}, {"Operador", "ANA"}}));
        libro.Estaciona(Qso({{"Indicativo", "EA1ZZ"}, {"HoraQso", "10:30"}, {"Operador", "LUIS"}}));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABC"}, {"HoraQso", "11:00"}, {"Poblacion", "GETAFE"}}));
        EXPECT_EQ(libro.Corre(programa, kLibroTxt), 3);
        const QList<Fila> qsos = libro.Qsos();
        ASSERT_EQ(qsos.size(), 3);
        // The third QSO takes the operator of the card the first one made.
        EXPECT_EQ(qsos[2].value("Operador"), "ANA");
        EXPECT_EQ(qsos[2].value("Poblacion"), "GETAFE");
        const QList<Fila> fichas = libro.Fichas();
        ASSERT_EQ(fichas.size(), 2);
        EXPECT_EQ(fichas[0].value("Operador"), "ANA");
        EXPECT_EQ(fichas[0].value("Poblacion"), "GETAFE");
        EXPECT_EQ(fichas[1].value("Operador"), "LUIS");
    }
}

// Both programs: a row without a valid date is left out and counted with
// its callsign, an ADIF QSO already in the logbook is counted as such; a new
// card keeps its empty fields as zero-length text, a stored Null is read as
// empty and written back as zero-length text.
TEST(InsercionImportados, CuentaLoQueDejaYLasFichasNoGuardanNull) {
    for (const Importador programa : {U, T}) {
        SCOPED_TRACE(programa == U ? "adif" : "texto");
        Libro libro;
        libro.Anota(Qso({{"Indicativo", "EA4ABC"}}));
        libro.carpeta.AbreLibro()->execute(QStringLiteral("UPDATE LibroRidedir SET Banda = '14'"));
        bv::db::Database::open(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")))
            ->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Provincia) VALUES ('DL1ZZ', NULL, 'X')"));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABC"}}));
        libro.Estaciona(Qso({{"Indicativo", "K1ABC"}, {"FechaQso", ""}}));
        libro.Estaciona(Qso({{"Indicativo", "DL1ZZ"}, {"HoraQso", "11:00"}}));
        libro.Estaciona(Qso({{"Indicativo", "ON4ABC"}, {"HoraQso", "12:00"}}));
        CuentasInsercion c;
        libro.Corre(programa, kLibroTxt, &c);
        EXPECT_EQ(c.sinFecha, 1);
        EXPECT_EQ(c.indicativosSinFecha, QStringList{"K1ABC"});
        EXPECT_EQ(c.repetidos, programa == U ? 1 : 0);
        EXPECT_EQ(c.escritos, programa == U ? 2 : 3);
        EXPECT_EQ(TextoOmitidos(c, QLatin1Char('|')), "- QSO sin fecha válida que no se han insertado: 1 (K1ABC).");
        auto est = bv::db::Database::open(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
        for (const char* indicativo : {"DL1ZZ", "ON4ABC"}) {
            SCOPED_TRACE(indicativo);
            EXPECT_EQ(est->scalar(QStringLiteral("SELECT (Operador IS NULL) + (Poblacion IS NULL) + "
                                                 "(CodigoMunicipio IS NULL) + (QraLocator IS NULL) FROM Estaciones "
                                                 "WHERE Indicativo = ?"),
                                  {QString::fromLatin1(indicativo)})
                          .toInt(),
                      0);
        }
        EXPECT_EQ(est->scalar(QStringLiteral("SELECT count(*) FROM Estaciones WHERE Indicativo = 'K1ABC'")).toInt(), 0);
    }
}

TEST(InsercionImportados, UnaTablaVaciaNoEscribeNada) {
    Libro libro;
    int avisos = 0;
    BasesInsercion b;
    b.libro = Database::open(libro.carpeta.Libro());
    b.estaciones = Database::open(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
    EXPECT_EQ(InsertaFilasImportadas(T, b, kLibroTxt, [&](double) { ++avisos; }), 0);
    EXPECT_EQ(avisos, 0);
    EXPECT_TRUE(libro.Qsos().isEmpty());
}

TEST(InsercionImportados, ElAvanceDeCadaPrograma) {
    for (Importador p : {U, T}) {
        Libro libro;
        libro.Estaciona(Qso({}));
        libro.Estaciona(Qso({{"Indicativo", ""}}));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}}));
        BasesInsercion b;
        b.libro = Database::open(libro.carpeta.Libro());
        b.estaciones = Database::open(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
        QList<double> vistos;
        InsertaFilasImportadas(p, b, kLibroTxt, [&](double v) { vistos.append(v); });
        // Tolvex shows nothing for the row it drops, which still counts,
        // and ends at 100; Urdimex ends on its last row's value.
        if (p == U)
            EXPECT_EQ(vistos, (QList<double>{0, 100.0 / 3, 200.0 / 3, 100}));
        else
            EXPECT_EQ(vistos, (QList<double>{0, 100.0 / 3, 100, 100}));
        EXPECT_EQ(libro.Qsos().size(), p == U ? 3 : 2);
    }
}

TEST(InsercionImportados, LaPruebaDeDuplicadosConLosSeisValores) {
    const Fila guardado{{"Indicativo", "EA4ABC"}, {"FechaQso", "01-03-2026"}, {"HoraQso", "10:15"},
                        {"Banda", "14"},         {"Modo", "SSB"},          {"Operador", "VIEJO"}};
    struct Variante {
        const char* nombre;
        Fila staged;
        bool guardado;
    };
    const std::vector<Variante> variantes = {
        {"el mismo, con otra letra y Barra Null frente a vacia", Qso({{"Indicativo", "ea4abc"}, {"Modo", "ssb"}}), false},
        {"otra fecha", Qso({{"FechaQso", "02-03-2026"}}), true},
        {"otra hora", Qso({{"HoraQso", "10:16"}}), true},
        {"otra banda", Qso({{"Banda", "40M"}}), true},
        {"otro indicativo", Qso({{"Indicativo", "EA4ABD"}}), true},
        {"otro modo", Qso({{"Modo", "CW"}}), true},
        {"otra barra", Qso({{"Indicativo", "EA4ABC/P"}}), true},
    };
    for (const Variante& v : variantes) {
        SCOPED_TRACE(v.nombre);
        Libro libro;
        libro.Anota(guardado);
        libro.Tarjeta({{"Indicativo", "EA4ABC"}, {"Operador", "VIEJO"}});
        Fila staged = v.staged;
        staged.insert(QStringLiteral("Operador"), QStringLiteral("NUEVO"));
        libro.Estaciona(staged);
        libro.Corre(U);
        EXPECT_EQ(libro.Qsos().size(), v.guardado ? 2 : 1);
        const bool fichaCambia = v.guardado && !staged.value("Indicativo").contains('/') &&
                                 staged.value("Indicativo").compare("EA4ABC", Qt::CaseInsensitive) == 0;
        EXPECT_EQ(libro.Fichas().value(0).value("Operador"), fichaCambia ? "NUEVO" : "VIEJO");
    }
    // Two equal QSOs of one file: the first is stored, the second refused.
    Libro libro;
    libro.Estaciona(Qso({}));
    libro.Estaciona(Qso({{"Banda", "20m"}, {"Indicativo", "Ea4Abc"}}));
    EXPECT_EQ(libro.Corre(U), 1);
    EXPECT_EQ(libro.Qsos().size(), 1);
    // Null and "" of a stored QSO are the same in every column.
    Libro vacios;
    vacios.Anota({{"Indicativo", "EA4ABC"}, {"FechaQso", "01-03-2026"}, {"Banda", ""}});
    vacios.Estaciona({{"Indicativo", "EA4ABC"}, {"FechaQso", "01-03-2026"}});
    EXPECT_EQ(vacios.Corre(U), 0);
}

// The QSOs and the new cards go in a block at a time: a repeat in the file
// is refused, and a later QSO of a station meets its card, whether the QSO
// or card it meets is already written or still held, in a new logbook and
// directory and in ones that hold rows; the stored ones keep the order of
// the file.
TEST(InsercionImportados, LosRepetidosDelFicheroSeRechazanAunqueLosSepareUnBloque) {
    constexpr int kDistintos = 1200;
    for (const bool conQsos : {false, true}) {
        SCOPED_TRACE(conQsos ? "libro con QSO" : "libro nuevo");
        Libro libro;
        const Fila viejo = Qso({{"Indicativo", "EA1OLD"}, {"Banda", "14"}});
        if (conQsos) {
            libro.Anota(viejo);
            libro.Tarjeta({{"Indicativo", "EA1OLD"}, {"Operador", "VIEJO"}});
        }
        {
            auto base = libro.carpeta.AbreLibro();
            base->beginTrans();
            auto estaciona = [&](const QString& indicativo, const QString& banda,
                                 const QString& operador = {}) {
                base->execute(
                    QStringLiteral("INSERT INTO Importaciones (Indicativo, FechaQso, HoraQso, Banda, Modo, "
                                   "Operador) VALUES (?, '2026-03-01T00:00:00', '10:15', ?, 'SSB', ?)"),
                    {indicativo, banda, operador.isEmpty() ? QVariant() : QVariant(operador)});
            };
            for (int i = 0; i < kDistintos; ++i)
                estaciona(QStringLiteral("EA4A%1").arg(i), QStringLiteral("20M"));
            estaciona(QStringLiteral("ea4a0"), QStringLiteral("20m"));     // written a block before
            estaciona(QStringLiteral("Ea4A1100"), QStringLiteral("20M"));  // still held
            estaciona(QStringLiteral("ea1old"), QStringLiteral("20M"));    // the logbook's
            // Another band: new QSOs that meet the cards.
            estaciona(QStringLiteral("EA4A5"), QStringLiteral("40M"), QStringLiteral("ANTES"));
            estaciona(QStringLiteral("ea4a1150"), QStringLiteral("40M"), QStringLiteral("RETENIDA"));
            estaciona(QStringLiteral("EA1OLD"), QStringLiteral("40M"), QStringLiteral("NUEVO"));
            base->commitTrans();
        }
        CuentasInsercion cuentas;
        EXPECT_EQ(libro.Corre(U, {}, &cuentas), kDistintos + 3 + (conQsos ? 0 : 1));
        EXPECT_EQ(cuentas.repetidos, conQsos ? 3 : 2);
        QStringList esperados;
        if (conQsos) esperados << QStringLiteral("EA1OLD");
        for (int i = 0; i < kDistintos; ++i) esperados << QStringLiteral("EA4A%1").arg(i);
        if (!conQsos) esperados << QStringLiteral("ea1old");
        esperados << QStringLiteral("EA4A5") << QStringLiteral("ea4a1150") << QStringLiteral("EA1OLD");
        QStringList guardados;
        for (const Fila& q : libro.Qsos()) guardados << q.value(QStringLiteral("Indicativo"));
        EXPECT_EQ(guardados, esperados);

        // One card a station, in the order they came, each with its last name.
        QStringList fichas;
        for (const Fila& f : libro.Fichas())
            fichas << f.value(QStringLiteral("Indicativo")) + u'=' + f.value(QStringLiteral("Operador"));
        QStringList esperadas;
        if (conQsos) esperadas << QStringLiteral("EA1OLD=NUEVO");
        for (int i = 0; i < kDistintos; ++i)
            esperadas << QStringLiteral("EA4A%1=%2")
                             .arg(i)
                             .arg(i == 5      ? QStringLiteral("ANTES")
                                  : i == 1150 ? QStringLiteral("RETENIDA")
                                              : QString());
        if (!conQsos) esperadas << QStringLiteral("ea1old=NUEVO");
        EXPECT_EQ(fichas, esperadas);
    }
}

// Another program's write, which waits for no lock: SQLITE_OK when the file
// took it at once.
int EscribeSinEsperar(const QString& fichero, const char* sql) {
    sqlite3* otro = nullptr;
    sqlite3_open(fichero.toUtf8().constData(), &otro);
    sqlite3_busy_timeout(otro, 0);
    const int rc = sqlite3_exec(otro, sql, nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    return rc;
}

TEST(InsercionImportados, LosFicherosQuedanLibresMientrasSeCompletanLasFilas) {
    for (Importador p : {U, T}) {
        SCOPED_TRACE(p == U ? "Urdimex" : "Tolvex");
        Libro libro;
        libro.Tarjeta({{"Indicativo", "EA4ABC"}, {"Operador", "VIEJO"}});
        libro.Estaciona(Qso({{"Poblacion", "GETAFE"}}));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}, {"HoraQso", "11:00"}}));
        const QString estaciones = libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"));
        // Halfway through the rows the main program saves the file's second
        // QSO itself and changes a field of a card that the run also writes.
        int escrituras = 0;
        const qint64 escritos = libro.Corre(p, kLibroTxt, nullptr, [&](double avance) {
            if (avance <= 0 || escrituras > 0) return;
            ++escrituras;
            EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(),
                                        "INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo) "
                                        "VALUES ('EA4ABD', '2026-03-01T00:00:00', '11:00', '14', 'SSB')"),
                      SQLITE_OK);
            EXPECT_EQ(EscribeSinEsperar(estaciones, "UPDATE Estaciones SET Provincia = 'MADRID' "
                                                    "WHERE Indicativo = 'EA4ABC'"),
                      SQLITE_OK);
        });
        EXPECT_EQ(escrituras, 1);
        // The ADIF importer does not store the QSO twice; the text importer,
        // which has no duplicate test, does.
        EXPECT_EQ(escritos, p == U ? 1 : 2);
        const QList<Fila> qsos = libro.Qsos();
        ASSERT_EQ(qsos.size(), p == U ? 2 : 3);
        EXPECT_EQ(qsos[0].value("Indicativo"), "EA4ABD");
        EXPECT_EQ(qsos[1].value("Indicativo"), "EA4ABC");
        EXPECT_EQ(qsos[1].value("Poblacion"), "GETAFE");
        // The card keeps the other program's change beside the run's own.
        const QList<Fila> fichas = libro.Fichas();
        ASSERT_EQ(fichas.size(), p == U ? 1 : 2);
        EXPECT_EQ(fichas[0].value("Provincia"), "MADRID");
        EXPECT_EQ(fichas[0].value("Poblacion"), "GETAFE");
        EXPECT_EQ(fichas[0].value("Operador"), "VIEJO");
    }
}

// A QSO of another station saved meanwhile is no reason to start again:
// one try, and all three QSOs there.
TEST(InsercionImportados, UnQsoAjenoGuardadoEntretantoNoRepiteLaImportacion) {
    Libro libro;
    libro.Anota(Qso({{"Indicativo", "DL1ABC"}}));
    libro.Estaciona(Qso({}));
    libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}, {"HoraQso", "11:00"}}));
    int intentos = 0;
    double anterior = 101;
    const qint64 escritos = libro.Corre(U, {}, nullptr, [&](double avance) {
        if (avance <= 0) return;
        if (avance < anterior) ++intentos;
        anterior = avance;
        if (intentos == 1 && avance < 100)
            EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(),
                                        "INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo) "
                                        "VALUES ('K1ABC', '2026-03-01T00:00:00', '10:15', '14', 'SSB')"),
                      SQLITE_OK);
    });
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(escritos, 2);
    EXPECT_EQ(libro.Qsos().size(), 4u);
}

// Into a new logbook and an empty directory the tables go across whole;
// a card that another program adds meanwhile (one of a station of the
// file, one of another) makes the run merge the cards instead, and both
// stay.
TEST(InsercionImportados, UnaFichaNuevaDeOtroProgramaQuedaJuntoALasDelFichero) {
    for (bool otroPrograma : {false, true}) {
        SCOPED_TRACE(otroPrograma ? "con otro programa" : "solo");
        Libro libro;
        libro.Estaciona(Qso({{"Operador", "JUAN"}}));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}, {"HoraQso", "11:00"}, {"Operador", "PEDRO"}}));
        const QString estaciones = libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"));
        bool hecho = !otroPrograma;
        const qint64 escritos = libro.Corre(U, {}, nullptr, [&](double avance) {
            if (avance <= 0 || hecho) return;
            hecho = true;
            EXPECT_EQ(EscribeSinEsperar(estaciones, "INSERT INTO Estaciones (Indicativo, Operador, Poblacion) VALUES "
                                                    "('EA4ABD', 'OTRO', 'LEGANES'), ('DL1ZZZ', 'HANS', '')"),
                      SQLITE_OK);
        });
        EXPECT_EQ(escritos, 2);
        const QList<Fila> qsos = libro.Qsos();
        ASSERT_EQ(qsos.size(), 2);
        EXPECT_EQ(qsos[0].value("Indicativo"), "EA4ABC");
        EXPECT_EQ(qsos[1].value("Indicativo"), "EA4ABD");
        QMap<QString, Fila> fichas;
        for (const Fila& f : libro.Fichas()) fichas.insert(f.value("Indicativo"), f);
        ASSERT_EQ(fichas.size(), otroPrograma ? 3 : 2);
        EXPECT_EQ(fichas["EA4ABC"].value("Operador"), "JUAN");
        EXPECT_EQ(fichas["EA4ABC"].value("Pais"), "ESPAÑA");
        // The QSO's operator replaces the card's (Urdimex); the town the
        // other program wrote, which the QSO did not bring, stays.
        EXPECT_EQ(fichas["EA4ABD"].value("Operador"), "PEDRO");
        EXPECT_EQ(fichas["EA4ABD"].value("Poblacion"), otroPrograma ? "LEGANES" : "");
        if (otroPrograma) EXPECT_EQ(fichas["DL1ZZZ"].value("Operador"), "HANS");
    }
}

// While the rows are completed another program saves QSOs and cards of
// its own and changes them and those it had, into a new logbook or one
// with QSOs (one, fewer than the file brings, more), numbered after the
// last or (past the room an import leaves) far above. Either way its QSOs
// and cards keep their rowids and every field, the run's follow them, and
// the card of a station of both takes the QSO's operator beside the other
// program's town.
TEST(InsercionImportados, LoQueOtroProgramaGuardaEntretantoQuedaEntero) {
    struct Caso {
        const char* nombre;
        int viejos;      // the logbook's QSOs before the run, EA1OLD (whose card the directory holds) first
        qint64 primera;  // rowid of the other program's first new QSO and card
    } casos[] = {{"libro nuevo", 0, 1},
                 {"libro con un QSO", 1, 2},
                 {"libro con menos QSO que el fichero", 8, 9},
                 {"libro con más QSO que el fichero", 30, 31},
                 {"numerados muy arriba", 0, 5000000}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Libro libro;
        QStringList viejos;
        if (caso.viejos > 0) {
            libro.Anota(Qso({{"Indicativo", "EA1OLD"}, {"HoraQso", "08:00"}}));
            libro.Tarjeta({{"Indicativo", "EA1OLD"}, {"Operador", "VIEJO"}});
            viejos << "|EA1OLD|cambiada|SSB";
        }
        for (int i = 1; i < caso.viejos; ++i) {
            const QString llamada = QStringLiteral("EA1OL%1").arg(i);
            libro.Anota(Qso({{"Indicativo", llamada}, {"HoraQso", QStringLiteral("07:%1").arg(i, 2, 10, QChar('0'))}}));
            viejos << QStringLiteral("|%1||SSB").arg(llamada);
        }
        for (const char* llamada : {"EA4ABC", "EA4ABD", "EA4ABE"})
            libro.Estaciona(Qso({{"Indicativo", llamada}, {"Operador", "DEL FICHERO"}}));
        // Enough of the file's own for the other program's to be few beside them.
        QStringList qsos{"1|DL1ABC|uno|CW", "2|K1ABC|cambiada|CW", "|EA4ABC||SSB", "|EA4ABD||SSB", "|EA4ABE||SSB"};
        QStringList fichas{"DL1ABC|HANS|BONN|vista", "EA4ABD|DEL FICHERO|LEGANES|", "EA4ABC|DEL FICHERO||",
                           "EA4ABE|DEL FICHERO||"};
        for (int i = 0; i < 10; ++i) {
            const QString llamada = QStringLiteral("EA5A%1").arg(i);
            libro.Estaciona(Qso({{"Indicativo", llamada}, {"HoraQso", QStringLiteral("12:0%1").arg(i)}}));
            qsos << QStringLiteral("|%1||SSB").arg(llamada);
            fichas << llamada + QStringLiteral("|||");
        }
        const QString estaciones = libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"));
        bool hecho = false;
        const qint64 escritos = libro.Corre(U, {}, nullptr, [&](double avance) {
            if (avance <= 0 || hecho) return;
            hecho = true;
            const QByteArray qsos =
                QStringLiteral("INSERT INTO LibroRidedir (rowid, NumeroQso, Indicativo, FechaQso, HoraQso, Banda, "
                               "Modo, Notas) VALUES (%1, 1, 'DL1ABC', '2026-03-02T00:00:00', '09:00', '14', 'CW', "
                               "'uno'), (%2, 2, 'K1ABC', '2026-03-02T00:00:00', '09:05', '14', 'CW', 'dos'); "
                               "UPDATE LibroRidedir SET Notas = 'cambiada' WHERE NumeroQso = 2 OR Indicativo = "
                               "'EA1OLD'")
                    .arg(caso.primera)
                    .arg(caso.primera + 1)
                    .toUtf8();
            EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(), qsos.constData()), SQLITE_OK);
            const QByteArray fichas = QStringLiteral("INSERT INTO Estaciones (rowid, Indicativo, Operador, Poblacion) "
                                                     "VALUES (%1, 'DL1ABC', 'HANS', 'BONN'), (%2, 'EA4ABD', 'OTRO', "
                                                     "'LEGANES'); UPDATE Estaciones SET Notas = 'vista' WHERE "
                                                     "Indicativo IN ('DL1ABC', 'EA1OLD')")
                                          .arg(caso.primera)
                                          .arg(caso.primera + 1)
                                          .toUtf8();
            EXPECT_EQ(EscribeSinEsperar(estaciones, fichas.constData()), SQLITE_OK);
        });
        EXPECT_TRUE(hecho);
        EXPECT_EQ(escritos, 13);
        // Rows in rowid order, the other program's first at their rowids.
        // Of the QSOs, the old ones first; of the cards, EA1OLD's.
        QVector<qint64> suyasQsos, suyasFichas;
        for (int i = 1; i <= caso.viejos; ++i) suyasQsos << i;
        if (caso.viejos > 0) suyasFichas << 1;
        for (QVector<qint64>* suyas : {&suyasQsos, &suyasFichas}) *suyas << caso.primera << caso.primera + 1;
        const auto lee = [&](const QString& fichero, const char* sql, const QVector<qint64>& suyas) {
            auto base = Database::open(fichero, Database::Mode::ReadOnly);
            auto rs = base->openRecordset(QString::fromLatin1(sql), bv::db::RecordsetType::Snapshot);
            QStringList filas;
            for (; !rs->eof(); rs->moveNext()) {
                if (filas.size() < suyas.size()) EXPECT_EQ(rs->value(0).toLongLong(), suyas[filas.size()]);
                QStringList campos;
                for (int i = 1; i < rs->fieldCount(); ++i) campos << rs->text(i);
                filas << campos.join(u'|');
            }
            return filas;
        };
        qsos = viejos + qsos;
        if (caso.viejos > 0) fichas.prepend("EA1OLD|VIEJO||vista");
        EXPECT_EQ(lee(libro.carpeta.Libro(),
                      "SELECT rowid, NumeroQso, Indicativo, Notas, Modo FROM LibroRidedir ORDER BY rowid", suyasQsos),
                  qsos);
        EXPECT_EQ(lee(estaciones, "SELECT rowid, Indicativo, Operador, Poblacion, Notas FROM Estaciones ORDER BY rowid",
                      suyasFichas),
                  fichas);
    }
}

namespace {

// Every row of the table below `hasta`, each field as the engine quotes
// it: kind and bytes, so that 'EA1ol1' differs from 'EA1OL1' and '' from Null.
QStringList TalCual(const QString& fichero, qint64 hasta, const char* tabla = "LibroRidedir") {
    sqlite3* base = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &base, SQLITE_OPEN_READONLY, nullptr);
    QStringList campos;
    sqlite3_stmt* st = nullptr;
    const QByteArray columnas = QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabla).toUtf8();
    sqlite3_prepare_v2(base, columnas.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        campos << QStringLiteral("quote(\"%1\")")
                      .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    const QByteArray sql = (QStringLiteral("SELECT rowid || ':' || ") + campos.join(QStringLiteral(" || '|' || ")) +
                            QStringLiteral(" FROM %1 WHERE rowid < %2 ORDER BY rowid").arg(tabla).arg(hasta))
                               .toUtf8();
    QStringList filas;
    sqlite3_prepare_v2(base, sql.constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        filas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(base);
    return filas;
}

}  // namespace

// What another program does meanwhile to the QSOs the logbook held before the
// run reaches the logbook as it did it, however small: after the import the
// old rows are those of the logbook before it with the same write alone.
TEST(InsercionImportados, LosCambiosDeOtroProgramaEnLosQsoViejosQuedanTalCual) {
    const struct {
        const char* nombre;
        const char* sql;
    } casos[] = {
        {"un QSO borrado", "DELETE FROM LibroRidedir WHERE rowid = 2"},
        {"solo mayúsculas", "UPDATE LibroRidedir SET Indicativo = 'EA1ol1' WHERE rowid = 2"},
        {"vacío en lugar de nulo", "UPDATE LibroRidedir SET Notas = '' WHERE rowid = 3"},
        {"otro QSO con el número de uno borrado",
         "DELETE FROM LibroRidedir WHERE rowid = 4; INSERT INTO LibroRidedir (rowid, Indicativo, FechaQso, HoraQso, "
         "Banda, Modo) VALUES (4, 'EA1NEW', '2026-02-01T00:00:00', '09:00', '40M', 'CW')"},
        {"el último QSO viejo cambiado", "UPDATE LibroRidedir SET Modo = 'CW' WHERE rowid = 4"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Libro libro;
        for (int i = 0; i < 4; ++i)
            libro.Anota(Qso({{"Indicativo", QStringLiteral("EA1OL%1").arg(i)},
                             {"HoraQso", QStringLiteral("07:%1").arg(i, 2, 10, QChar('0'))}}));
        // Far more of the file's own than the logbook holds.
        for (int i = 0; i < 10; ++i)
            libro.Estaciona(Qso({{"Indicativo", QStringLiteral("EA5A%1").arg(i)},
                                 {"HoraQso", QStringLiteral("12:0%1").arg(i)}}));
        bv::test::TempFolder otra;
        const QString esperado = otra.file(QStringLiteral("Esperado.Mdb"));
        ASSERT_TRUE(QFile::copy(libro.carpeta.Libro(), esperado));
        ASSERT_EQ(EscribeSinEsperar(esperado, caso.sql), SQLITE_OK);
        bool hecho = false;
        const qint64 escritos = libro.Corre(U, {}, nullptr, [&](double avance) {
            if (avance <= 0 || hecho) return;
            hecho = true;
            EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(), caso.sql), SQLITE_OK);
        });
        EXPECT_TRUE(hecho);
        EXPECT_EQ(escritos, 10);
        const QStringList viejos = TalCual(esperado, 1000);
        ASSERT_FALSE(viejos.isEmpty());
        EXPECT_EQ(TalCual(libro.carpeta.Libro(), 1000), viejos);
        EXPECT_EQ(libro.Qsos().size(), viejos.size() + 10);
    }
}

// While each of the three tries completes its rows, the main program saves
// one more QSO of the file: the first two tries start again, the last one
// leaves that QSO out of the final commit. The counts are those of what
// that commit wrote, once: the QSOs another program saved meanwhile are
// counted as already in the logbook, the undated row once.
TEST(InsercionImportados, LasCuentasSonLasDelUltimoIntento) {
    Libro libro;
    const char* const horas[] = {"11:00", "12:00", "13:00", "14:00"};
    for (const char* hora : horas) libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}, {"HoraQso", hora}}));
    libro.Estaciona(Qso({{"Indicativo", "K1ABC"}, {"FechaQso", ""}}));
    int intentos = 0;
    double anterior = 101;
    CuentasInsercion c;
    const qint64 escritos = libro.Corre(U, {}, &c, [&](double avance) {
        if (avance <= 0) return;
        // The progress starts again with each try.
        const bool nuevo = avance < anterior;
        anterior = avance;
        if (!nuevo || intentos == 3) return;
        const QByteArray sql = QStringLiteral("INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo) "
                                              "VALUES ('EA4ABD', '2026-03-01T00:00:00', '%1', '14', 'SSB')")
                                   .arg(QString::fromLatin1(horas[intentos]))
                                   .toUtf8();
        ++intentos;
        EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(), sql.constData()), SQLITE_OK);
    });
    EXPECT_EQ(intentos, 3);
    EXPECT_EQ(escritos, 1);
    EXPECT_EQ(c.escritos, 1);
    EXPECT_EQ(c.repetidos, 3);
    EXPECT_EQ(c.sinFecha, 1);
    EXPECT_EQ(c.indicativosSinFecha, QStringList{"K1ABC"});
    const QList<Fila> qsos = libro.Qsos();
    ASSERT_EQ(qsos.size(), 4);
    QStringList vistas;
    for (const Fila& q : qsos) vistas << q.value("HoraQso");
    vistas.sort();
    EXPECT_EQ(vistas, (QStringList{"11:00", "12:00", "13:00", "14:00"}));
}

TEST(InsercionImportados, ElMunicipioCambiaPoblacionYProvincia) {
    {
        Libro libro;
        ASSERT_TRUE(bv::test::CopiaPlantillaMunicipios(libro.carpeta.Ruta(QStringLiteral("Municip.mdb"))));
        auto municipios = Database::open(libro.carpeta.Ruta(QStringLiteral("Municip.mdb")));
        bv::test::AnadeMunicipio(*municipios, QStringLiteral("GETAFE"), QStringLiteral("28065"), QStringLiteral("28"));
        bv::test::AnadeMunicipio(*municipios, QStringLiteral("RARO"), QStringLiteral("99001"), QStringLiteral("77"));
        municipios->close();
        libro.Estaciona(Qso({{"CodigoMunicipio", "28065"}, {"Poblacion", "X"}, {"Provincia", "Y"}}));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}, {"CodigoMunicipio", "99001"}, {"Provincia", "Y"}}));
        libro.Estaciona(Qso({{"Indicativo", "EA4ABE"}, {"CodigoMunicipio", "11111"}, {"Poblacion", "X"}}));
        libro.Corre(U);
        const QList<Fila> qsos = libro.Qsos();
        ASSERT_EQ(qsos.size(), 3);
        Compara(qsos[0], {{"Poblacion", "GETAFE"}, {"Provincia", "MADRID"}}, "hallado");
        Compara(qsos[1], {{"Poblacion", "RARO"}, {"Provincia", "Y"}}, "provincia fuera de la tabla");
        Compara(qsos[2], {{"Poblacion", "X"}}, "no hallado");
        Compara(libro.Fichas().value(0), {{"Poblacion", "GETAFE"}, {"Provincia", "MADRID"}}, "ficha");
    }
    Libro sinBase;
    sinBase.Estaciona(Qso({{"CodigoMunicipio", "28065"}, {"Poblacion", "X"}, {"Provincia", "Y"}}));
    sinBase.Corre(U);
    Compara(sinBase.Qsos().value(0), {{"Poblacion", "X"}, {"Provincia", "Y"}}, "sin Municip.mdb");
}

TEST(InsercionImportados, LasConfirmaciones) {
    bv::platform::Clock::setFixed(QDateTime(QDate(2026, 4, 10), QTime(12, 0)));
    Libro libro;
    libro.Anota({{"Indicativo", "DL1ABC"}, {"FechaQso", "05-01-2026"}, {"HoraQso", "18:12"}, {"Banda", "14"}, {"Modo", "FT8"}});
    libro.Anota({{"Indicativo", "F5ABC"}, {"FechaQso", "06-01-2026"}, {"HoraQso", "07:30"}, {"Banda", "7"}, {"Modo", "SSB"},
                 {"QSLViaRecibida", "B"}});
    libro.Anota({{"Indicativo", "K1ABC"}, {"FechaQso", "07-01-2026"}, {"HoraQso", "10:00"}, {"Banda", "7"}, {"Modo", "CW"},
                 {"QSLViaRecibida", "x"}});
    // eQSL: with a received date, a prefixed call, another band that matches nothing.
    libro.Estaciona({{"Indicativo", "DL1ABC"}, {"FechaQso", "05-01-2026"}, {"Banda", "14"}, {"Modo", "FT8"},
                     {"FechaReciboQsl", "20-01-2026"}});
    libro.Estaciona({{"Indicativo", "EA8/F5ABC"}, {"FechaQso", "06-01-2026"}, {"Banda", "7"}, {"Modo", "ssb"}});
    libro.Estaciona({{"Indicativo", "K1ABC"}, {"FechaQso", "07-01-2026"}, {"Banda", "14"}, {"Modo", "CW"}});
    libro.Estaciona({{"Indicativo", "K1ABC"}, {"FechaQso", "07-01-2026"}, {"Banda", "7"}, {"Modo", "SSB"}});
    libro.Estaciona({{"FechaQso", "07-01-2026"}, {"Banda", "7"}, {"Modo", "CW"}});
    libro.Estaciona({{"Indicativo", "K1ABC"}, {"Banda", "7"}, {"Modo", "CW"}});
    EXPECT_EQ(libro.Acredita(QLatin1Char('E')), 2);
    QList<Fila> qsos = libro.Qsos();
    Compara(qsos[0], {{"QSLViaRecibida", "E"}, {"FechaReciboQsl", "20-01-2026"}}, "eQSL con fecha");
    Compara(qsos[1], {{"QSLViaRecibida", "BE"}, {"FechaReciboQsl", "10-04-2026"}}, "sin fecha: el dia de hoy");
    Compara(qsos[2], {{"QSLViaRecibida", "x"}, {"FechaReciboQsl", ""}}, "otra banda u otro modo");

    // LoTW after eQSL, the same file twice, "X" after a small "x".
    libro.VaciaImportaciones();
    libro.Estaciona({{"Indicativo", "DL1ABC/P"}, {"FechaQso", "05-01-2026"}, {"Banda", "14"}, {"Modo", "FT8"},
                     {"FechaReciboQsl", "01-02-2026"}});
    libro.Estaciona({{"Indicativo", "K1ABC"}, {"FechaQso", "07-01-2026"}, {"Banda", "7"}, {"Modo", "CW"}});
    for (int vez = 0; vez < 2; ++vez) libro.Acredita(QLatin1Char('L'));
    libro.Acredita(QLatin1Char('X'));
    libro.Acredita(QLatin1Char('X'));
    qsos = libro.Qsos();
    Compara(qsos[0], {{"QSLViaRecibida", "ELX"}, {"FechaReciboQsl", "01-02-2026"}}, "eQSL y luego LoTW");
    Compara(qsos[2], {{"QSLViaRecibida", "xLX"}}, "x pequeña");
    bv::platform::Clock::release();
}

// The confirmations are sought by reading alone: another program saves
// while they are, and the QSO it saved is credited too when it matches.
TEST(InsercionImportados, ElLibroQuedaLibreMientrasSeBuscanLasConfirmaciones) {
    Libro libro;
    libro.Anota({{"Indicativo", "DL1ABC"}, {"FechaQso", "05-01-2026"}, {"HoraQso", "18:12"}, {"Banda", "14"},
                 {"Modo", "FT8"}});
    // More than one block of staged rows.
    ASSERT_EQ(EscribeSinEsperar(libro.carpeta.Libro(),
                                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2499) "
                                "INSERT INTO Importaciones (Indicativo, FechaQso, Banda, Modo) SELECT 'K' || i || "
                                "'ABC', '2026-01-05T00:00:00', '14', 'FT8' FROM n"),
              SQLITE_OK);
    libro.Estaciona({{"Indicativo", "DL1ABC"}, {"FechaQso", "05-01-2026"}, {"Banda", "14"}, {"Modo", "FT8"}});
    libro.Estaciona({{"Indicativo", "K2500ABC"}, {"FechaQso", "05-01-2026"}, {"Banda", "14"}, {"Modo", "FT8"}});
    int escrituras = 0;
    const qint64 acreditados = libro.Acredita(QLatin1Char('L'), [&](double avance) {
        if (avance < 50 || escrituras > 0) return;
        ++escrituras;
        EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(),
                                    "INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo) "
                                    "VALUES ('K2500ABC', '2026-01-05T00:00:00', '09:00', '14', 'FT8')"),
                  SQLITE_OK);
    });
    EXPECT_EQ(escrituras, 1);
    EXPECT_EQ(acreditados, 2);
    const QList<Fila> qsos = libro.Qsos();
    ASSERT_EQ(qsos.size(), 2);
    EXPECT_EQ(qsos[0].value("QSLViaRecibida"), "L");
    EXPECT_EQ(qsos[1].value("QSLViaRecibida"), "L");
}

TEST(InsercionImportados, UnaConfirmacionDeVariosQsosEligeElMasCercanoEnHora) {
    struct Caso {
        const char* hora;  // of the staged row
        int acreditado;    // 0-based QSO
    };
    for (const Caso& c : {Caso{"10:40", 1}, Caso{"10:00", 0}, Caso{"12:00", 2}, Caso{"", 0}, Caso{"11:00", 1}}) {
        SCOPED_TRACE(c.hora);
        Libro libro;
        for (const char* hora : {"10:00", "10:45", "11:30"})
            libro.Anota({{"Indicativo", "DL1ABC"}, {"FechaQso", "05-01-2026"}, {"HoraQso", hora}, {"Banda", "14"},
                         {"Modo", "FT8"}});
        Fila f{{"Indicativo", "DL1ABC"}, {"FechaQso", "05-01-2026"}, {"Banda", "14"}, {"Modo", "FT8"}};
        if (*c.hora) f.insert("HoraQso", c.hora);
        libro.Estaciona(f);
        libro.Acredita(QLatin1Char('E'));
        const QList<Fila> qsos = libro.Qsos();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(qsos[i].value("QSLViaRecibida"), i == c.acreditado ? "E" : "") << i;
    }
}

TEST(InsercionImportados, LaBandaAdifYLaUnionDelIndicativo) {
    // The ADIF band names, with the scanner's blanks.
    struct Caso {
        const char *entra, *sale;
    };
    for (const Caso& c : {Caso{"20M", "14"}, Caso{"23cm", "1296"}, Caso{"1.25CM", "24000"}, Caso{"3CM", "10000"},
                          Caso{"1.25m", "220"}, Caso{"9CM", "3300"}, Caso{"6mm", "47 GHz"}, Caso{"abc", "abc"}}) {
        QString b = QString::fromLatin1(c.entra);
        ConvierteBandaAdif(b);
        EXPECT_EQ(b, QString::fromLatin1(c.sale)) << c.entra;
    }
    QString t = QStringLiteral(" 40m ");
    TraduceBandaAdif(t);
    EXPECT_EQ(t, QStringLiteral("7"));
    struct Union {
        const char *indicativo, *barra, *completo, *barraFinal;
    };
    for (const Union& u : {Union{"EA4ABC", "QRP/", "EA4ABC/QRP", "/QRP"}, Union{"EA4ABC", "P/", "EA4ABC/P", "/P"},
                           Union{"ON4ABC", "EA8/", "EA8/ON4ABC", "EA8/"}, Union{"EA4ABC", "", "EA4ABC", ""},
                           Union{"EA4ABC", "/MM", "EA4ABC/MM", "/MM"}}) {
        QString i = QString::fromLatin1(u.indicativo), b = QString::fromLatin1(u.barra);
        bv::paises::ComponeIndicativoBarra(i, b);
        EXPECT_EQ(i, QString::fromLatin1(u.completo));
        EXPECT_EQ(b, QString::fromLatin1(u.barraFinal));
    }
}

// --- whole or nothing ---

namespace {

int Cuenta(const CarpetaUrdimex& carpeta) {
    return carpeta.AbreLibro()->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir")).toInt();
}

// The ADIF importer's insertion on the program folder's current logbook.
bool CorreSesion() {
    SesionUrdimex s;
    if (!LeeLibroActual(s, nullptr) || !AbreBasesAdif(s, nullptr)) return false;
    return InsertaQsosAdif(s, nullptr);
}

}  // namespace

TEST(InsercionImportados, UnaEscrituraRechazadaDejaElLibroComoEstaba) {
    Libro libro;
    libro.Anota(Qso({{"Indicativo", "EA1AAA"}}));
    libro.Estaciona(Qso({}));
    libro.Estaciona(Qso({{"Indicativo", "MALO"}}));
    libro.Estaciona(Qso({{"Indicativo", "EA4ABD"}}));
    libro.carpeta.AbreLibro()->execute(
        QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON LibroRidedir WHEN NEW.Indicativo = 'MALO' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    BoxScript script;
    script.answer(Answer::Ok);
    EXPECT_FALSE(CorreSesion());
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(Cuenta(libro.carpeta), 1);
    EXPECT_TRUE(libro.Fichas().isEmpty());

    // A failing commit alike.
    libro.carpeta.AbreLibro()->execute(QStringLiteral("DROP TRIGGER rechaza"));
    bv::db::testing::failNextCommit();
    script.answer(Answer::Ok);
    EXPECT_FALSE(CorreSesion());
    EXPECT_EQ(Cuenta(libro.carpeta), 1);
    EXPECT_TRUE(libro.Fichas().isEmpty());
    // And then it goes through.
    EXPECT_TRUE(CorreSesion());
    EXPECT_EQ(Cuenta(libro.carpeta), 4);
    EXPECT_EQ(libro.Fichas().size(), 3);
}

namespace {

// Every write, sync, truncation and removal of a file under `carpeta`, once
// armed, counted from 1: at the step `mata` the process kills itself before
// the engine takes it.
namespace pasos {

QByteArray gCarpeta;
int gMata = 0, gPaso = 0;
bool gArmado = false;

void AlPaso(bv::test::PasoDisco, const char* nombre, bool) {
    if (nombre && QByteArray(nombre).startsWith(gCarpeta) && gArmado && ++gPaso == gMata) {
        std::fflush(nullptr);
        ::raise(SIGKILL);
    }
}

void Instala(const QString& carpeta, int mata) {
    gCarpeta = QFile::encodeName(QDir(carpeta).absolutePath()) + '/';
    gMata = mata;
    bv::test::InstalaPasosDisco(AlPaso);
}

}  // namespace pasos

// What another program writes in the logbook while the next test's child
// completes its rows: an old QSO changed and a new one saved.
const char* const kOtroPrograma =
    "UPDATE LibroRidedir SET Notas = 'cambiada' WHERE rowid = 2; INSERT INTO LibroRidedir (Indicativo, FechaQso, "
    "HoraQso, Banda, Modo) VALUES ('EA1NEW', '2026-02-01T00:00:00', '09:00', '40M', 'CW')";

}  // namespace

TEST(InsercionImportados, HijoQueSustituye) {
    // Run by the next test in a child process, killed at a step of its commit.
    const QString libro = qEnvironmentVariable("BV_PRUEBA_LIBRO_SUSTITUYE");
    if (libro.isEmpty()) GTEST_SKIP();
    pasos::Instala(QFileInfo(libro).path(), qEnvironmentVariableIntValue("BV_PRUEBA_PASO"));
    // Nobody waits behind its writes, and the pause writes nothing: the steps are the same without it.
    bv::importadores::testing::SinPausaTrasRelevos();
    bv::importadores::testing::FilasPorTramo(qEnvironmentVariableIntValue("BV_PRUEBA_FILAS_TRAMO"));
    BasesInsercion b;
    b.libro = Database::open(libro);
    b.estaciones = Database::open(QFileInfo(libro).dir().filePath(QStringLiteral("Estacion.Mdb")));
    b.paises = Database::open(qEnvironmentVariable("BV_PRUEBA_PAISES"), Database::Mode::ReadOnly);
    b.indicativoBase = QStringLiteral("EA4XYZ");
    bool hecho = false;
    EXPECT_EQ(InsertaFilasImportadas(U, b, {}, [&](double avance) {
        if (avance <= 0 || hecho) return;
        hecho = true;
        EXPECT_EQ(EscribeSinEsperar(libro, kOtroPrograma), SQLITE_OK);
        pasos::gArmado = true;
    }), 10);
}

namespace {

// The pauses of the imports left out, and the rows of each staged write set,
// while it lives.
struct SinPausas {
    explicit SinPausas(int filasPorTramo = 0) {
        bv::importadores::testing::SinPausaTrasRelevos();
        bv::importadores::testing::FilasPorTramo(filasPorTramo);
    }
    ~SinPausas() {
        bv::importadores::testing::SinPausaTrasRelevos(false);
        bv::importadores::testing::FilasPorTramo(0);
        bv::importadores::testing::EnCadaPausa({});
    }
};

// The layout of a file, but for a writer's work in progress ("~").
QStringList Esquema(const QString& fichero) {
    auto base = Database::open(fichero, Database::Mode::ReadOnly);
    auto rs = base->openRecordset(QStringLiteral("SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM "
                                                 "sqlite_master WHERE name NOT LIKE '~%' ORDER BY type, name"),
                                  bv::db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->moveNext()) filas << rs->text(0);
    return filas;
}

qint64 Relevos(const QString& fichero) {
    return Database::open(fichero, Database::Mode::ReadOnly)
        ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '~%'"))
        .toLongLong();
}

// The rows of each writer's table in progress of a file ("~"), by name.
QStringList FilasDeRelevos(const QString& fichero) {
    auto base = Database::open(fichero, Database::Mode::ReadOnly);
    auto rs = base->openRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE "
                                                 "'~%' ORDER BY name"),
                                  bv::db::RecordsetType::Snapshot);
    QStringList tablas;
    for (; !rs->eof(); rs->moveNext()) tablas << rs->text(0);
    rs->close();
    QStringList filas;
    for (const QString& t : tablas)
        filas << QStringLiteral("%1=%2").arg(t).arg(
                     base->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toLongLong());
    return filas;
}

}  // namespace

namespace {

// A logbook that holds four QSOs and a card, and ten QSOs staged for import.
void ConViejosYEstacionados(Libro& libro) {
    for (int i = 0; i < 4; ++i)
        libro.Anota(Qso({{"Indicativo", QStringLiteral("EA1OL%1").arg(i)},
                         {"HoraQso", QStringLiteral("07:%1").arg(i, 2, 10, QChar('0'))}}));
    libro.Tarjeta({{"Indicativo", "EA1OL0"}, {"Operador", "VIEJO"}});
    for (int i = 0; i < 10; ++i)
        libro.Estaciona(Qso({{"Indicativo", QStringLiteral("EA5A%1").arg(i)},
                             {"HoraQso", QStringLiteral("12:0%1").arg(i)}}));
}

}  // namespace

// An import into a logbook that holds QSOs, which another program changed
// meanwhile, killed at each step of its writes in turn (the staged tables'
// and the final commit), its staged tables written whole or five rows at a
// time: the logbook, its layout and the directory are then both as they
// were before it or both as after. A staged table a kill left, whole or
// partly written, is listed by no reader, and the next import drops it.
TEST(InsercionImportados, MatadaEnCualquierPasoDejaLibroYFichasComoAntesODespues) {
    // The next imports here have nobody waiting behind their writes.
    const SinPausas sinPausas;
    for (const int filasPorTramo : {0, 5}) {
        SCOPED_TRACE(filasPorTramo == 0 ? "tramos por ritmo" : "tramos de 5 filas");
        const auto estado = [](const Libro& libro) {
            constexpr qint64 kTodas = std::numeric_limits<qint64>::max();
            return Esquema(libro.carpeta.Libro()) + TalCual(libro.carpeta.Libro(), kTodas) + QStringList{"--"} +
                   Esquema(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"))) +
                   TalCual(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")), kTodas, "Estaciones");
        };
        bv::test::TempFolder temporal;
        const auto corre = [&](const Libro& libro, int paso) {
            QProcess hijo;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("BV_PRUEBA_LIBRO_SUSTITUYE"), libro.carpeta.Libro());
            env.insert(QStringLiteral("BV_PRUEBA_PAISES"), libro.carpeta.Paises());
            env.insert(QStringLiteral("BV_PRUEBA_PASO"), QString::number(paso));
            env.insert(QStringLiteral("BV_PRUEBA_FILAS_TRAMO"), QString::number(filasPorTramo));
            env.insert(QStringLiteral("BV_TEST_TMPDIR"), temporal.path());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            hijo.setProcessEnvironment(env);
            hijo.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=InsercionImportados.HijoQueSustituye")});
            EXPECT_TRUE(hijo.waitForStarted(30000));
            EXPECT_TRUE(hijo.waitForFinished(120000));
            return hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0;
        };

        QStringList antes, despues, esquema;
        {
            Libro libro;
            ConViejosYEstacionados(libro);
            ASSERT_EQ(EscribeSinEsperar(libro.carpeta.Libro(), kOtroPrograma), SQLITE_OK);
            antes = estado(libro);
            esquema = Esquema(libro.carpeta.Libro()) + Esquema(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
        }
        {
            Libro libro;
            ConViejosYEstacionados(libro);
            ASSERT_TRUE(corre(libro, 0));
            despues = estado(libro);
        }
        ASSERT_NE(antes, despues);
        int comoAntes = 0, comoDespues = 0, conRelevo[2] = {0, 0};
        QSet<QString> vistos;
        for (int paso = 1;; ++paso) {
            ASSERT_LE(paso, 500) << "el commit no acaba";
            SCOPED_TRACE(paso);
            Libro libro;
            ConViejosYEstacionados(libro);
            if (corre(libro, paso)) break;
            QString informe;
            for (const QString& fichero : {libro.carpeta.Libro(), libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"))})
                EXPECT_TRUE(Database::open(fichero)->integrityCheck(&informe)) << informe.toStdString();
            const QStringList ahora = estado(libro);
            if (ahora == antes)
                ++comoAntes;
            else if (ahora == despues)
                ++comoDespues;
            else
                ADD_FAILURE() << "ni antes ni después:\n" << ahora.join('\n').toStdString();
            const QStringList ficheros{libro.carpeta.Libro(), libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"))};
            if (Relevos(ficheros[0]) + Relevos(ficheros[1]) == 0) continue;
            for (const QString& fichero : ficheros)
                for (const QString& t : Database::open(fichero)->tableNames())
                    EXPECT_FALSE(t.startsWith(u'~')) << t.toStdString();
            // The first of each side and of each number of staged rows: the
            // staged tables before the swap, whole or partly written, the
            // replaced tables after it.
            const bool despuesDelCambio = ahora == despues;
            ++conRelevo[despuesDelCambio];
            const QStringList relevos = QStringList{despuesDelCambio ? "después" : "antes"} +
                                        FilasDeRelevos(ficheros[0]) + FilasDeRelevos(ficheros[1]);
            if (vistos.contains(relevos.join(u'|'))) continue;
            vistos.insert(relevos.join(u'|'));
            EXPECT_EQ(libro.Corre(U), despuesDelCambio ? 0 : 10);
            for (const QString& fichero : ficheros) EXPECT_EQ(Relevos(fichero), 0) << fichero.toStdString();
            EXPECT_EQ(Esquema(ficheros[0]) + Esquema(ficheros[1]), esquema);
        }
        // The kills fell on both sides of the commit, and between it and the
        // writes before and after it; in steps of 5 rows, also between the
        // staged writes of each table.
        EXPECT_GT(comoAntes, 0);
        EXPECT_GT(comoDespues, 0);
        EXPECT_GT(conRelevo[0], 0);
        EXPECT_GT(conRelevo[1], 0);
        if (filasPorTramo > 0) EXPECT_GT(vistos.size(), 6);
    }
}

// Another program saves at one of the points where an import into a logbook
// that holds QSOs leaves the files free (before its copies, between the
// staged writes of the logbook and of the directory, before and after the
// final commit), each point in turn: it changes an old QSO and card and adds
// a QSO and a card, and the files take it at once. After the import all of
// it is there as written, beside the import's QSOs and cards, and no staged
// table is left.
TEST(InsercionImportados, LoQueOtroProgramaGuardaEnCadaPausaQueda) {
    const SinPausas sinPausas(3);
    int pausas = 0;
    {
        Libro libro;
        ConViejosYEstacionados(libro);
        bv::importadores::testing::EnCadaPausa([&] { ++pausas; });
        ASSERT_EQ(libro.Corre(U), 10);
    }
    // Before the copies, the logbook's staging (its table, five writes of
    // rows), the directory's (its table, four writes), the final commit,
    // the drop.
    ASSERT_GE(pausas, 12);
    for (int cual = 0; cual < pausas; ++cual) {
        SCOPED_TRACE(cual);
        Libro libro;
        ConViejosYEstacionados(libro);
        const QString estaciones = libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb"));
        int pausa = 0;
        bool escrito = false;
        bv::importadores::testing::EnCadaPausa([&] {
            if (pausa++ != cual) return;
            escrito = true;
            EXPECT_EQ(EscribeSinEsperar(libro.carpeta.Libro(),
                                        "UPDATE LibroRidedir SET Notas = 'cambiada' WHERE rowid = 2; INSERT INTO "
                                        "LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo, Notas) VALUES "
                                        "('EA1NEW', '2026-02-01T00:00:00', '09:00', '40M', 'CW', 'nuevo')"),
                      SQLITE_OK);
            EXPECT_EQ(EscribeSinEsperar(estaciones, "UPDATE Estaciones SET Notas = 'vista' WHERE Indicativo = "
                                                    "'EA1OL0'; INSERT INTO Estaciones (Indicativo, Operador) VALUES "
                                                    "('DL1ZZZ', 'HANS')"),
                      SQLITE_OK);
        });
        EXPECT_EQ(libro.Corre(U), 10);
        EXPECT_TRUE(escrito);
        QMap<QString, Fila> qsos;
        for (const Fila& f : libro.Qsos()) qsos.insert(f.value("Indicativo"), f);
        ASSERT_EQ(qsos.size(), 15);
        EXPECT_EQ(qsos["EA1OL1"].value("Notas"), "cambiada");
        EXPECT_EQ(qsos["EA1OL2"].value("Notas"), "");
        Compara(qsos["EA1NEW"], {{"FechaQso", "01-02-2026"}, {"HoraQso", "09:00"}, {"Banda", "40M"}, {"Modo", "CW"},
                                 {"Notas", "nuevo"}},
                "QSO del otro programa");
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(qsos[QStringLiteral("EA5A%1").arg(i)].value("Modo"), "SSB") << i;
        QMap<QString, Fila> fichas;
        for (const Fila& f : libro.Fichas()) fichas.insert(f.value("Indicativo"), f);
        ASSERT_EQ(fichas.size(), 12);
        Compara(fichas["EA1OL0"], {{"Operador", "VIEJO"}, {"Notas", "vista"}}, "ficha vieja");
        Compara(fichas["DL1ZZZ"], {{"Operador", "HANS"}}, "ficha del otro programa");
        for (const QString& fichero : {libro.carpeta.Libro(), estaciones}) EXPECT_EQ(Relevos(fichero), 0);
    }
}

TEST(InsercionImportados, HijoQueInserta) {
    // Run by the next test in a child process, killed at its commit.
    if (qEnvironmentVariableIsEmpty("BV_PRUEBA_HIJO_INSERCION")) GTEST_SKIP();
    CorreSesion();
}

TEST(InsercionImportados, UnProcesoMatadoNoDejaNingunQso) {
    Libro libro;
    {
        auto base = libro.carpeta.AbreLibro();
        base->beginTrans();
        for (int i = 0; i < 5000; ++i)
            base->execute(QStringLiteral("INSERT INTO Importaciones (Indicativo, FechaQso, HoraQso, Banda, Modo) "
                                         "VALUES (?, '2026-03-01T00:00:00', '10:00', '20M', 'SSB')"),
                          {QStringLiteral("EA%1ZZ").arg(i)});
        base->commitTrans();
    }
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BV_PRUEBA_HIJO_INSERCION"), QStringLiteral("1"));
    env.insert(QStringLiteral("BRIVANTE_HOME"), libro.carpeta.Ruta(QString()));
    env.insert(QStringLiteral("BV_DB_KILL_AT"), QStringLiteral("before:1"));
    // A temporary folder of its own: another test's import would remove the
    // killed one's scratch copy before this one looks.
    bv::test::TempFolder temporal;
    env.insert(QStringLiteral("BV_TEST_TMPDIR"), temporal.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hijo.setProcessEnvironment(env);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=InsercionImportados.HijoQueInserta")});
    ASSERT_TRUE(hijo.waitForStarted(30000));
    const qint64 pidHijo = hijo.processId();
    ASSERT_TRUE(hijo.waitForFinished(120000));
    EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit);
    auto base = libro.carpeta.AbreLibro();
    QString informe;
    EXPECT_TRUE(base->integrityCheck(&informe)) << informe.toStdString();
    EXPECT_EQ(Cuenta(libro.carpeta), 0);
    auto estaciones = Database::open(libro.carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
    EXPECT_TRUE(estaciones->integrityCheck(&informe)) << informe.toStdString();
    EXPECT_EQ(estaciones->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones")).toInt(), 0);
    base.reset();
    estaciones.reset();

    // The killed import's scratch copy is left; the next import removes it,
    // and not the folder of a process that still runs, nor leaves its own.
    struct Restaura {
        QByteArray antes = qgetenv("TMPDIR");
        ~Restaura() { qputenv("TMPDIR", antes); }
    } restaura;
    qputenv("TMPDIR", QFile::encodeName(temporal.path()));
    const QDir tmp(QDir::tempPath());
    auto copias = [&](qint64 pid) {
        return tmp.entryList({QStringLiteral("brivante-importacion-%1-*").arg(pid)}, QDir::Dirs);
    };
    ASSERT_EQ(copias(pidHijo).size(), 1);
    const qint64 vivo = qint64(::getppid());
    const QString deVivo = tmp.filePath(QStringLiteral("brivante-importacion-%1-abcdef").arg(vivo));
    ASSERT_TRUE(QDir().mkpath(deVivo));
    BoxScript script;
    EXPECT_TRUE(CorreSesion()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(Cuenta(libro.carpeta), 5000);
    EXPECT_TRUE(copias(pidHijo).isEmpty());
    EXPECT_TRUE(copias(::getpid()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(deVivo));
}

namespace {

// Every row of a table as the file holds it: rowid, and each field's kind
// and bytes.
QStringList Volcado(const QString& fichero, const QString& tabla) {
    auto base = Database::open(fichero, Database::Mode::ReadOnly);
    QStringList campos;
    for (const bv::db::FieldDef& f : base->tableDef(tabla).fields)
        campos << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(f.name);
    QStringList filas;
    auto rs = base->openRecordset(QStringLiteral("SELECT rowid || ' ' || %1 FROM \"%2\" ORDER BY rowid")
                                      .arg(campos.join(QStringLiteral(" || ' ' || ")), tabla),
                                  bv::db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) filas << rs->text(0);
    return filas;
}

struct CasoCamino {
    const char* nombre;
    QByteArray adif;
    // Before the staging table is made: what the logbook holds or declares.
    std::function<void(Database&)> libro;
    // After the scan: a row staged by another writer.
    std::function<void(Database&)> despues;
};

// The import of `caso` in a folder of its own, by the run's way (`ahora`:
// in date order from a sorted copy, only the columns the scan set) or by
// the staged rows themselves, every column copied.
QStringList Importa(const CasoCamino& caso, bool ahora, CuentasInsercion& cuentas) {
    Libro l;
    auto base = l.carpeta.AbreLibro();
    if (caso.libro) caso.libro(*base);
    PreparaTablaImportacionesAdif(l.carpeta.Libro());
    if (!ahora) {
        // The same layout under a statement the sorted copy does not take.
        const QString sql =
            base->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Importaciones'")).toString();
        EXPECT_TRUE(sql.startsWith(QLatin1String("CREATE TABLE \"Importaciones\" (")));
        base->execute(QStringLiteral("DROP TABLE Importaciones"));
        base->execute(QString(sql).replace(0, 30, QStringLiteral("CREATE TABLE Importaciones (")));
    }
    std::optional<ColumnasPuestas> puestas;
    {
        FilasImportacion filas(*base);
        AnfitrionPrueba anfitrion;
        anfitrion.respuestas.insert(QStringLiteral("<MI_NOTA:"), QStringLiteral("Notas"));
        base->beginTrans();
        filas.Vacia();
        QBuffer fichero;
        fichero.setData(caso.adif);
        fichero.open(QIODevice::ReadOnly);
        EscaneoAdif escaneo(filas, TipoImportacion::Log, anfitrion);
        EXPECT_EQ(escaneo.Escanea(fichero).fin, ResultadoEscaneo::Fin::Correcto) << caso.nombre;
        base->commitTrans();
        puestas = filas.Puestas();
    }
    if (caso.despues) caso.despues(*base);
    base->close();
    BasesInsercion b;
    b.libro = Database::open(l.carpeta.Libro());
    b.estaciones = Database::open(l.carpeta.Ruta(QStringLiteral("Estacion.Mdb")));
    b.paises = Database::open(l.carpeta.Paises(), Database::Mode::ReadOnly);
    b.indicativoBase = QStringLiteral("EA4XYZ");
    if (ahora) b.puestas = puestas;
    InsertaFilasImportadas(Importador::Urdimex, b, {}, {}, &cuentas);
    b = {};
    return Volcado(l.carpeta.Libro(), QStringLiteral("LibroRidedir")) +
           Volcado(l.carpeta.Ruta(QStringLiteral("Estacion.Mdb")), QStringLiteral("Estaciones"));
}

QByteArray Registro(const char* indicativo, const char* fecha, const char* hora, const QByteArray& resto = {}) {
    QByteArray r = Campo("CALL", indicativo) + Campo("TIME_ON", hora) + Campo("BAND", "20M") + Campo("MODE", "SSB");
    if (*fecha) r += Campo("QSO_DATE", fecha);
    return r + resto + "<EOR>\r\n";
}

}  // namespace

// The run's way through the staged rows (a sorted copy, the columns no row
// set left to their default) gives the logbook and the directory, row for
// row, kind and bytes, what copying every staged column in date order gives.
TEST(InsercionImportados, ElCaminoPorFechaYSoloLoPuestoDaLasMismasFilas) {
    const QByteArray mezcla =
        "cabecera<EOH>\r\n" + Registro("EA1AAA", "20260305", "1000", Campo("NAME", "Núñez") + Campo("FREQ", "14.2")) +
        Registro("EA2BBB", "20260301", "0900", Campo("QTH", QByteArray(60, 'Q')) + Campo("RST_SENT", "59")) +
        Registro("EA1AAA", "20260305", "0800", Campo("MI_NOTA", "una nota") + Campo("GRIDSQUARE", "IN80dh")) +
        Registro("EA3CCC", "", "1100", Campo("NAME", "Sin fecha")) +
        Registro("EA4DDD/P", "20260301", "0900", Campo("STATE", "M") + Campo("DXCC", "281")) +
        Registro("K1XX", "20260228", "2359", Campo("SRX", "12") + Campo("TX_PWR", "100")) +
        Registro("EA2BBB", "20260301", "0900", Campo("QTH", "repetido")) +
        Registro("ON4ZZ", "20260310", "1200", Campo("QSL_SENT_VIA", "B") + Campo("COMMENT", ""));
    const CasoCamino casos[] = {
        {"fechas desordenadas, repetidos, sin fecha, portable, nota propia", mezcla, {}, {}},
        {"columnas con su propio valor por omisión", mezcla,
         [](Database& libro) {
             libro.execute(QStringLiteral(
                 "ALTER TABLE LibroRidedir ADD COLUMN \"ConDefecto\" TEXT(10) COLLATE NOCASE DEFAULT 'X'"));
             libro.appendField(QStringLiteral("LibroRidedir"),
                               bv::db::FieldDef::of(QStringLiteral("Marcado"), bv::db::FieldType::Boolean));
         },
         {}},
        {"una fila de otro escritor con una columna que el fichero no trae", mezcla, {},
         [](Database& libro) {
             libro.execute(QStringLiteral("INSERT INTO Importaciones (Indicativo, FechaQso, HoraQso, Banda, Modo, "
                                          "Satelite) VALUES ('DL1AB', '2026-03-02T00:00:00', '10:00', '20M', "
                                          "'CW', 'AO-7')"));
         }},
        {"un libro con QSO, uno de ellos en el fichero", mezcla,
         [](Database& libro) {
             for (int i = 0; i < 3; ++i)
                 libro.execute(QStringLiteral("INSERT INTO LibroRidedir (Indicativo, FechaQso, HoraQso, Banda, Modo, "
                                              "Operador) VALUES (?1, '2026-03-01T00:00:00', '09:00', '14', 'SSB', "
                                              "'Ya estaba')"),
                               {i == 0 ? QStringLiteral("EA2BBB") : QStringLiteral("EA9X%1").arg(i)});
         },
         {}},
    };
    for (const CasoCamino& caso : casos) {
        CuentasInsercion antes, ahora;
        const QStringList esperadas = Importa(caso, false, antes);
        const QStringList filas = Importa(caso, true, ahora);
        EXPECT_GT(esperadas.size(), 4) << caso.nombre;
        EXPECT_EQ(filas, esperadas) << caso.nombre;
        EXPECT_EQ(ahora.escritos, antes.escritos) << caso.nombre;
        EXPECT_EQ(ahora.repetidos, antes.repetidos) << caso.nombre;
        EXPECT_EQ(ahora.sinFecha, antes.sinFecha) << caso.nombre;
    }
}

// A logbook field with a rule of its own beyond its size (no empty text):
// the copies keep the tables' checks, and a staged empty text there still
// fails the run with nothing written.
TEST(InsercionImportados, UnaReglaPropiaDelLibroSigueComprobandose) {
    Libro l;
    {
        auto base = l.carpeta.AbreLibro();
        base->execute(QStringLiteral("ALTER TABLE LibroRidedir ADD COLUMN \"Exigido\" TEXT(5) COLLATE NOCASE "
                                     "CONSTRAINT \"nozerolength:Exigido\" CHECK (\"Exigido\" <> '')"));
    }
    PreparaTablaImportacionesAdif(l.carpeta.Libro());
    l.Estaciona(Qso({{"Exigido", ""}}));
    EXPECT_THROW(l.Corre(U), bv::db::DbError);
    EXPECT_TRUE(l.Qsos().isEmpty());
    EXPECT_TRUE(l.Fichas().isEmpty());
}
