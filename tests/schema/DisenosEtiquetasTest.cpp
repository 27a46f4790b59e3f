// The label design families on a real logbook file made from the shipped
// template (which carries none of their tables): the item-table steps with
// the default designs they write, compared row by row with the list of
// data/etiquetas, the reference items of the multi-QSO cards, and what a
// failure half-way leaves.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "schema/Apoyo.h"
#include "schema/Csv.h"
#include "schema/DisenosEtiquetas.h"
#include "schema/Pasos.h"
#include "schema/PasosEtiquetas.h"
#include "support/TempFolder.h"

namespace prueba_disenosetiquetas {

using bv::db::Database;
using bv::db::DbError;
using bv::db::RecordsetType;
using bv::test::TempFolder;
using namespace bv::schema;
using namespace bv::test::esquema;

const QString kTarjeta = QStringLiteral("Ejemplo Impresion QSL hasta 5 QSO");

struct Familia {
    const char* cabecera;
    const char* activo;
    const char* items;
    void (*pasoItems)(const QString&);
};

// In the batches' order.
const Familia kFamilias[] = {
    {"EtiquetasUsuario", "ControlEtiquetas", "PropiedadesEtiquetas", CreaTablaPropiedadesEtiquetas},
    {"EtiquetasDirec", "ControlEtiquetasDirec", "PropiedadesEtiquetasDirec",
     CreaTablaPropiedadesEtiquetasDirec},
    {"EtiquetasVariosQso", "ControlEtiquetasVariosQso", "PropiedadesEtiquetasVariosQso",
     CreaTablaPropiedadesEtiquetasVariosQso},
    {"QSLVariosQso", "ControlQSLVariosQSO", "PropiedadesQSLVariosQSO", CreaTablaPropiedadesQslVariosQso},
};

QString L(const char* texto) {
    return QString::fromUtf8(texto);
}

// The values of one column of `sql`, in order; Null as "<Null>".
QStringList Columna(const QString& ruta, const QString& sql, const QVariantList& parametros = {}) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    auto filas = base->openRecordset(sql, RecordsetType::Snapshot, parametros);
    QStringList valores;
    for (; !filas->eof(); filas->moveNext()) {
        const QVariant v = filas->value(0);
        valores << (v.isValid() ? v.toString() : QStringLiteral("<Null>"));
    }
    return valores;
}

qint64 Cuenta(const QString& ruta, const QString& tabla) {
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    return base->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong();
}

class DisenosEtiquetas : public ::testing::Test {
protected:
    DisenosEtiquetas() : carpeta_(true), libro_(carpeta_.file(QStringLiteral("LibroDeEA4ZZ.Mdb"))) {}

    void SetUp() override {
        if (!QFile::copy(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")), libro_))
            GTEST_SKIP() << "templates not built";
        QFile::setPermissions(libro_, QFile::ReadOwner | QFile::WriteOwner);
    }

    void Cabeceras() {
        CreaTablaEtiquetasUsuario(libro_);
        CreaTablaControlEtiquetas(libro_);
        CreaTablaEtiquetasDirec(libro_);
        CreaTablaControlEtiquetasDirec(libro_);
        CreaTablaEtiquetasVariosQso(libro_);
        CreaTablaControlEtiquetasVariosQso(libro_);
        CreaTablaQslVariosQso(libro_);
        CreaTablaControlQslVariosQso(libro_);
    }

    // The label steps of a start, in the batches' order.
    void Arranque() {
        Cabeceras();
        for (const Familia& f : kFamilias) f.pasoItems(libro_);
        AnadeItemsReferenciaQslVariosQso(libro_);
    }

    void Ejecuta(const QString& sql, const QVariantList& parametros = {}) {
        auto base = Database::open(libro_);
        base->execute(sql, parametros);
    }

    TempFolder carpeta_;
    QString libro_;
};

TEST_F(DisenosEtiquetas, UnLibroSinTablasRecibeLosSieteDisenosComoLosDaLaLista) {
    Arranque();
    const QVector<DisenoEtiqueta>& lista = DisenosEtiquetaPorDefecto();
    ASSERT_EQ(lista.size(), 7);

    auto base = Database::open(libro_, Database::Mode::ReadOnly);
    for (const Familia& f : kFamilias) {
        SCOPED_TRACE(f.items);
        QStringList esperados;
        for (const DisenoEtiqueta& d : lista)
            if (d.tablaItems == QString::fromLatin1(f.items)) esperados << d.Etiqueta;
        // One header row and one active-design row per design, in the order written.
        EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT Etiqueta FROM %1").arg(f.cabecera)), esperados);
        EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT EtiquetaActiva FROM %1").arg(f.activo)), esperados);
        EXPECT_EQ(
            base->tableDef(QString::fromLatin1(f.items)).field(QStringLiteral("TextoItem"))->size,
            QByteArray(f.items).contains("Direc") || QByteArray(f.items).endsWith("VariosQso") ? 55 : 32);
    }
    EXPECT_EQ(Cuenta(libro_, QStringLiteral("PropiedadesEtiquetas")), 69);
    EXPECT_EQ(Cuenta(libro_, QStringLiteral("PropiedadesEtiquetasDirec")), 20);
    EXPECT_EQ(Cuenta(libro_, QStringLiteral("PropiedadesEtiquetasVariosQso")), 7);
    EXPECT_EQ(Cuenta(libro_, QStringLiteral("PropiedadesQSLVariosQSO")), 38 + 5);

    // Every header and item field as the list gives it: texts whole, Null
    // apart from the empty text, positions in whole twips.
    for (const DisenoEtiqueta& d : lista) {
        SCOPED_TRACE(d.Etiqueta.toStdString());
        const char* cabecera = nullptr;
        for (const Familia& f : kFamilias)
            if (d.tablaItems == QString::fromLatin1(f.items)) cabecera = f.cabecera;
        auto h = base->openRecordset(QStringLiteral("SELECT * FROM %1 WHERE Etiqueta = ?").arg(cabecera),
                                     RecordsetType::Snapshot, {d.Etiqueta});
        ASSERT_FALSE(h->eof());
        int c = 1;
        for (const QString& medida : d.medidas) EXPECT_EQ(h->value(c++), QVariant(medida));
        EXPECT_EQ(h->value(QStringLiteral("Filas")).toInt(), d.Filas);
        EXPECT_EQ(h->value(QStringLiteral("Columnas")).toInt(), d.Columnas);
        EXPECT_EQ(h->value(QStringLiteral("PrimeraFila")), QVariant(d.PrimeraFila));
        EXPECT_EQ(h->value(QStringLiteral("UltimaFila")), QVariant(d.UltimaFila));

        auto filas = base->openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE Etiqueta = ? AND Indice < 30").arg(d.tablaItems),
            RecordsetType::Snapshot, {d.Etiqueta});
        int n = 0;
        for (; !filas->eof(); filas->moveNext(), ++n) {
            ASSERT_LT(n, d.items.size());
            const ItemDisenoEtiqueta& e = d.items.at(n);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(e.Item).arg(e.Indice).toStdString());
            EXPECT_EQ(filas->value(QStringLiteral("Etiqueta")).toString(), d.Etiqueta);
            EXPECT_EQ(filas->value(QStringLiteral("Item")).toString(), e.Item);
            EXPECT_EQ(filas->value(QStringLiteral("Indice")).toInt(), e.Indice);
            const QVariant texto = filas->value(QStringLiteral("TextoItem"));
            ASSERT_TRUE(texto.isValid());
            EXPECT_EQ(texto.toString(), e.TextoItem);
            EXPECT_EQ(filas->value(QStringLiteral("FontItem")).toString(), e.FontItem);
            EXPECT_EQ(filas->value(QStringLiteral("SizeItem")).toInt(), e.SizeItem);
            EXPECT_EQ(filas->value(QStringLiteral("ColorItem")).toInt(), e.ColorItem);
            EXPECT_EQ(filas->value(QStringLiteral("VisibleItem")).toBool(), e.VisibleItem);
            EXPECT_EQ(filas->value(QStringLiteral("BoldItem")).toBool(), e.BoldItem);
            EXPECT_EQ(filas->value(QStringLiteral("ItalicItem")).toBool(), e.ItalicItem);
            EXPECT_EQ(filas->value(QStringLiteral("LeftItem")).toInt(), TwipEntero(e.LeftItem));
            EXPECT_EQ(filas->value(QStringLiteral("TopItem")).toInt(), TwipEntero(e.TopItem));
        }
        EXPECT_EQ(n, d.items.size());
    }
}

// Values where a slip of the list or of the writers would show.
TEST_F(DisenosEtiquetas, LosValoresDelBordeQuedanExactos) {
    Arranque();
    struct Caso {
        const char* tabla;
        const char* diseno;
        const char* item;
        int indice;
        const char* campo;
        QString esperado;
    };
    const QString x32(32, u'X');
    const Caso casos[] = {
        {"PropiedadesEtiquetas", "Imprimir en espacio para etiqueta en Tarjeta QSL", "Dato", 1, "TopItem",
         "2412"},
        {"PropiedadesEtiquetas", "Imprimir en espacio para etiqueta en Tarjeta QSL", "Titulo", 1, "TopItem",
         "2412"},
        {"PropiedadesEtiquetas", "Imprimir en espacio para etiqueta en Tarjeta QSL", "Dato", 4, "TopItem",
         "2844"},
        {"PropiedadesEtiquetas", "Ejemplo etiqueta 70 x 25 (33 etiquetas)", "Dato", 7, "TextoItem", x32},
        {"PropiedadesEtiquetas", "Ejemplo etiqueta 70 x 25 (33 etiquetas)", "Dato", 8, "TextoItem", x32},
        {"PropiedadesEtiquetas", "Ejemplo etiqueta 70 x 25 (33 etiquetas)", "Titulo", 9, "TextoItem",
         L("Estación")},
        {"PropiedadesEtiquetas", "Ejemplo impresion en Tarjeta QSL", "Dato", 9, "SizeItem", "7"},
        {"PropiedadesEtiquetas", "Ejemplo impresion en Tarjeta QSL", "Nota", 1, "LeftItem", "6996"},
        {"PropiedadesQSLVariosQSO", "Ejemplo Impresion QSL hasta 5 QSO", "Dato", 27, "LeftItem", "4500"},
        {"PropiedadesQSLVariosQSO", "Ejemplo Impresion QSL hasta 5 QSO", "Dato", 22, "LeftItem", "4500"},
        {"PropiedadesQSLVariosQSO", "Ejemplo Impresion QSL hasta 5 QSO", "Dato", 29, "TextoItem", "MODO "},
        {"PropiedadesQSLVariosQSO", "Ejemplo Impresion QSL hasta 5 QSO", "Dato", 1, "SizeItem", "8"},
        // Decimal sample positions stored as the nearest whole twip.
        {"PropiedadesEtiquetasDirec", "Etiqueta Direcciones 70 x 25 (33 etiquetas)", "Dato", 0, "LeftItem",
         "202"},
        {"PropiedadesEtiquetasDirec", "Etiqueta Direcciones 70 x 25 (33 etiquetas)", "Dato", 3, "TopItem",
         "878"},
        {"PropiedadesEtiquetasVariosQso", "Etiqueta 70 x 25 (33 etiquetas) para varios QSO", "Dato", 0,
         "TopItem", "15"},
        {"PropiedadesEtiquetasDirec", "Sobre de 22,5 x 11,5 con dirección y remite", "Dato", 9, "TopItem",
         "1073"},
        {"PropiedadesEtiquetasDirec", "Sobre de 22,5 x 11,5 con dirección y remite", "Dato", 0, "TopItem",
         "2536"},
        {"PropiedadesEtiquetasDirec", "Sobre de 22,5 x 11,5 con dirección y remite", "Dato", 4, "TopItem",
         "3401"},
        {"PropiedadesEtiquetasDirec", "Sobre de 22,5 x 11,5 con dirección y remite", "Dato", 0, "LeftItem",
         "5156"},
        {"PropiedadesEtiquetasVariosQso", "Etiqueta 70 x 25 (33 etiquetas) para varios QSO", "Dato", 6,
         "TextoItem", QStringLiteral("Nota") + QString(44, u'X')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(L(c.diseno), L(c.item))
                         .arg(c.indice)
                         .arg(c.campo)
                         .toStdString());
        EXPECT_EQ(Columna(libro_,
                          QStringLiteral("SELECT %1 FROM %2 WHERE Etiqueta = ? AND Item = ? AND Indice = ?")
                              .arg(c.campo, c.tabla),
                          {L(c.diseno), L(c.item), c.indice}),
                  QStringList{c.esperado});
    }
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT AltoEtiqueta FROM EtiquetasUsuario")),
              (QStringList{"25", "110", "105"}));
    // The 48-character name fills its fields whole.
    const QString largo = QStringLiteral("Imprimir en espacio para etiqueta en Tarjeta QSL");
    ASSERT_EQ(largo.size(), 48);
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT EtiquetaActiva FROM ControlEtiquetas")).value(2), largo);
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT COUNT(*) FROM PropiedadesEtiquetas WHERE Etiqueta = ?"),
                      {largo}),
              QStringList{"23"});
    // Empty notes are zero-length texts, never Null.
    EXPECT_EQ(
        Columna(libro_, QStringLiteral("SELECT COUNT(*) FROM PropiedadesEtiquetas WHERE TextoItem IS NULL")),
        QStringList{"0"});
    EXPECT_EQ(
        Columna(libro_, QStringLiteral("SELECT COUNT(*) FROM PropiedadesEtiquetas WHERE TextoItem = ''")),
        QStringList{"6"});
    EXPECT_EQ(
        Columna(libro_, QStringLiteral("SELECT COUNT(*) FROM PropiedadesQSLVariosQSO WHERE TextoItem = ''")),
        QStringList{"5"});
    // Hidden items stand at the corner.
    for (const char* tabla : {"PropiedadesEtiquetas", "PropiedadesEtiquetasDirec", "PropiedadesQSLVariosQSO"})
        EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE VisibleItem = 0 AND "
                                                 "(LeftItem <> 0 OR TopItem <> 0)")
                                      .arg(tabla)),
                  QStringList{"0"})
            << tabla;
    // The reference items of the card, from its five mode items.
    const QString ref = QStringLiteral("FROM PropiedadesQSLVariosQSO WHERE Indice > 29 ORDER BY Indice");
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT Indice ") + ref),
              (QStringList{"30", "31", "32", "33", "34"}));
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT TopItem ") + ref),
              (QStringList{"2820", "3072", "3312", "3552", "3792"}));
    EXPECT_EQ(Columna(libro_,
                      QStringLiteral("SELECT DISTINCT LeftItem || '|' || TextoItem || '|' || Item || '|' || "
                                     "FontItem || '|' || SizeItem || '|' || ColorItem || '|' || "
                                     "VisibleItem || BoldItem || ItalicItem ") +
                          ref.left(ref.indexOf(QStringLiteral(" ORDER")))),
              QStringList{"6400|REFERENCIA|Dato|Arial|4|0|100"});
}

TEST_F(DisenosEtiquetas, OtroArranqueNoEscribeNadaTampocoTrasBorrarLosDisenos) {
    Arranque();
    const QStringList antes = VuelcaBase(libro_);
    Arranque();
    EXPECT_EQ(VuelcaBase(libro_), antes);

    for (const Familia& f : kFamilias) {
        Ejecuta(QStringLiteral("DELETE FROM %1").arg(f.cabecera));
        Ejecuta(QStringLiteral("DELETE FROM %1").arg(f.items));
        Ejecuta(QStringLiteral("UPDATE %1 SET EtiquetaActiva = ''").arg(f.activo));
    }
    const QStringList borrados = VuelcaBase(libro_);
    Arranque();
    EXPECT_EQ(VuelcaBase(libro_), borrados);
}

TEST_F(DisenosEtiquetas, UnDisenoActivoPrevioSiguePrimeroYUnNombreRepetidoDaOtraCabecera) {
    Cabeceras();
    const QString mio = QStringLiteral("Mi etiqueta");
    const QString ejemplo = QStringLiteral("Ejemplo etiqueta 70 x 25 (33 etiquetas)");
    Ejecuta(QStringLiteral("INSERT INTO ControlEtiquetas (EtiquetaActiva) VALUES (?)"), {mio});
    Ejecuta(QStringLiteral("INSERT INTO EtiquetasUsuario (Etiqueta, AnchoHoja) VALUES (?, '100')"),
            {ejemplo});
    Arranque();
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT EtiquetaActiva FROM ControlEtiquetas")),
              (QStringList{mio, ejemplo, QStringLiteral("Ejemplo impresion en Tarjeta QSL"),
                           QStringLiteral("Imprimir en espacio para etiqueta en Tarjeta QSL")}));
    EXPECT_EQ(Columna(libro_, QStringLiteral("SELECT AnchoHoja FROM EtiquetasUsuario WHERE Etiqueta = ?"),
                      {ejemplo}),
              (QStringList{"100", "210"}));
}

// A failure half-way through a family: nothing of it stays, not even the
// item table, and the next start writes the whole family.
TEST_F(DisenosEtiquetas, UnFalloAMitadDeFamiliaNoDejaNiLaTablaNiUnDiseno) {
    struct Caso {
        const char* nombre;
        int familia;
        const char* disparador;  // on the real file; empty: the commit fails
    };
    const Caso casos[] = {
        // The second design's header, after the first design's 23 items.
        {"segunda cabecera QSL", 0,
         "CREATE TRIGGER Rechaza BEFORE INSERT ON EtiquetasUsuario WHEN NEW.Etiqueta LIKE 'Ejemplo "
         "impresion%' "
         "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END"},
        // The envelope's active row, after the whole address sheet design.
        {"activo del sobre", 1,
         "CREATE TRIGGER Rechaza BEFORE INSERT ON ControlEtiquetasDirec WHEN NEW.EtiquetaActiva LIKE "
         "'Sobre%' "
         "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END"},
        {"commit de la tarjeta", 3, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TempFolder carpeta(true);
        libro_ = carpeta.file(QStringLiteral("Libro.Mdb"));
        ASSERT_TRUE(QFile::copy(QDir(PlantillasGeneradas()).filePath(QStringLiteral("BvLXX01")), libro_));
        QFile::setPermissions(libro_, QFile::ReadOwner | QFile::WriteOwner);
        Cabeceras();
        const Familia& f = kFamilias[c.familia];
        const QString disparador = QString::fromLatin1(c.disparador);
        if (!disparador.isEmpty()) Ejecuta(disparador);
        const QStringList antes = VuelcaBase(libro_);
        if (disparador.isEmpty()) bv::db::testing::failNextCommit();
        EXPECT_THROW(f.pasoItems(libro_), DbError);
        EXPECT_EQ(VuelcaBase(libro_), antes);
        {
            auto base = Database::open(libro_);
            EXPECT_FALSE(base->hasTable(QString::fromLatin1(f.items)));
            if (!disparador.isEmpty()) base->execute(QStringLiteral("DROP TRIGGER Rechaza"));
        }
        f.pasoItems(libro_);
        EXPECT_EQ(Cuenta(libro_, QString::fromLatin1(f.cabecera)), c.familia == 0   ? 3
                                                                   : c.familia == 1 ? 2
                                                                                    : 1);
        EXPECT_EQ(Cuenta(libro_, QString::fromLatin1(f.activo)), c.familia == 0 ? 3 : c.familia == 1 ? 2 : 1);
        EXPECT_EQ(Cuenta(libro_, QString::fromLatin1(f.items)), c.familia == 0   ? 69
                                                                : c.familia == 1 ? 20
                                                                                 : 38);
    }
}

// The reference items over designs of every shape, stored before and after
// a complete one.
TEST_F(DisenosEtiquetas, LosDatosDeReferenciaLlegaADisenoCompletosYSoloAEllos) {
    CreaTablaQslVariosQso(libro_);
    CreaTablaControlQslVariosQso(libro_);
    CreaTablaPropiedadesQslVariosQso(libro_);
    // Copies of the default design's 30 data rows under other names, less
    // the rows a case removes.
    auto copia = [&](const QString& nombre, const QString& menos) {
        Ejecuta(QStringLiteral("INSERT INTO QSLVariosQso (Etiqueta) VALUES (?)"), {nombre});
        Ejecuta(QStringLiteral(
                    "INSERT INTO PropiedadesQSLVariosQSO (Etiqueta, Indice, Item, TextoItem, FontItem, "
                    "SizeItem, ColorItem, VisibleItem, BoldItem, ItalicItem, LeftItem, TopItem) "
                    "SELECT ?, Indice, Item, TextoItem, FontItem, SizeItem, ColorItem, VisibleItem, "
                    "BoldItem, ItalicItem, LeftItem, TopItem FROM PropiedadesQSLVariosQSO "
                    "WHERE Etiqueta = ? AND Item = 'Dato'") +
                    (menos.isEmpty() ? QString() : QStringLiteral(" AND NOT (") + menos + u')'),
                {nombre, kTarjeta});
    };
    copia(QStringLiteral("Sin nueve"), QStringLiteral("Indice = 9"));
    copia(QStringLiteral("Sin catorce"), QStringLiteral("Indice = 14"));
    copia(QStringLiteral("Muy a la derecha"), QString());
    Ejecuta(QStringLiteral(
                "UPDATE PropiedadesQSLVariosQSO SET LeftItem = 31800 WHERE Etiqueta = ? AND Indice = 24"),
            {QStringLiteral("Muy a la derecha")});
    copia(QStringLiteral("Con 30"), QString());
    Ejecuta(
        QStringLiteral("INSERT INTO PropiedadesQSLVariosQSO (Etiqueta, Indice, Item, TextoItem) "
                       "VALUES ('Con 30', 30, 'Dato', 'MIO')"));
    Ejecuta(
        QStringLiteral("INSERT INTO QSLVariosQso (AnchoHoja) VALUES ('100')"));  // a header without a name
    copia(QStringLiteral("D'Artagnan"), QString());
    copia(QStringLiteral("Nulos"), QString());
    Ejecuta(
        QStringLiteral("UPDATE PropiedadesQSLVariosQSO SET LeftItem = NULL, FontItem = NULL "
                       "WHERE Etiqueta = 'Nulos' AND Indice = 9"));

    AnadeItemsReferenciaQslVariosQso(libro_);
    const QString porDiseno = QStringLiteral(
        "SELECT Etiqueta || ':' || COUNT(*) FROM PropiedadesQSLVariosQSO WHERE Indice > 29 GROUP BY Etiqueta "
        "ORDER BY Etiqueta");
    const QStringList esperado{"Con 30:1", "D'Artagnan:5", L("Ejemplo Impresion QSL hasta 5 QSO:5"),
                               "Nulos:5"};
    EXPECT_EQ(Columna(libro_, porDiseno), esperado);
    EXPECT_EQ(Columna(libro_,
                      QStringLiteral("SELECT LeftItem FROM PropiedadesQSLVariosQSO WHERE Etiqueta = ? AND "
                                     "Indice > 29 ORDER BY Indice"),
                      {QStringLiteral("D'Artagnan")}),
              (QStringList{"6400", "6400", "6400", "6400", "6400"}));
    // An empty template field gives an empty field.
    EXPECT_EQ(Columna(libro_,
                      QStringLiteral("SELECT LeftItem FROM PropiedadesQSLVariosQSO WHERE Etiqueta = 'Nulos' "
                                     "AND Indice = 30")),
              QStringList{"<Null>"});
    EXPECT_EQ(Columna(libro_,
                      QStringLiteral("SELECT FontItem FROM PropiedadesQSLVariosQSO WHERE Etiqueta = 'Nulos' "
                                     "AND Indice = 30")),
              QStringList{"<Null>"});
    EXPECT_EQ(Columna(libro_, QStringLiteral(
                                  "SELECT TextoItem FROM PropiedadesQSLVariosQSO WHERE Etiqueta = 'Con 30' "
                                  "AND Indice > 29")),
              QStringList{"MIO"});

    const QStringList antes = VuelcaBase(libro_);
    AnadeItemsReferenciaQslVariosQso(libro_);
    EXPECT_EQ(VuelcaBase(libro_), antes);
}

// A row refused half-way through a design's five: the design keeps none,
// the designs before it keep theirs, and the next run completes it.
TEST_F(DisenosEtiquetas, UnDatoDeReferenciaRechazadoNoDejaElDisenoAMedias) {
    CreaTablaQslVariosQso(libro_);
    CreaTablaControlQslVariosQso(libro_);
    CreaTablaPropiedadesQslVariosQso(libro_);
    Ejecuta(QStringLiteral("INSERT INTO QSLVariosQso (Etiqueta) VALUES ('Segunda')"));
    Ejecuta(
        QStringLiteral("INSERT INTO PropiedadesQSLVariosQSO (Etiqueta, Indice, Item, LeftItem, TopItem) "
                       "SELECT 'Segunda', Indice, Item, LeftItem, TopItem FROM PropiedadesQSLVariosQSO"));
    Ejecuta(
        QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON PropiedadesQSLVariosQSO WHEN NEW.Indice = 32 "
                       "AND NEW.Etiqueta = 'Segunda' BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END"));
    EXPECT_THROW(AnadeItemsReferenciaQslVariosQso(libro_), DbError);
    const QString cuenta =
        QStringLiteral("SELECT COUNT(*) FROM PropiedadesQSLVariosQSO WHERE Etiqueta = ? AND Indice > 29");
    EXPECT_EQ(Columna(libro_, cuenta, {kTarjeta}), QStringList{"5"});
    EXPECT_EQ(Columna(libro_, cuenta, {QStringLiteral("Segunda")}), QStringList{"0"});
    Ejecuta(QStringLiteral("DROP TRIGGER Rechaza"));
    bv::db::testing::failNextCommit();
    EXPECT_THROW(AnadeItemsReferenciaQslVariosQso(libro_), DbError);
    EXPECT_EQ(Columna(libro_, cuenta, {QStringLiteral("Segunda")}), QStringList{"0"});
    AnadeItemsReferenciaQslVariosQso(libro_);
    EXPECT_EQ(Columna(libro_, cuenta, {QStringLiteral("Segunda")}), QStringList{"5"});
}

TEST(ListaDisenosEtiqueta, UnaListaMalFormadaDiceSuLinea) {
    struct Caso {
        const char* texto;
        const char* linea;
    };
    const Caso casos[] = {
        {"item,\"Dato\",0,\"x\",\"Arial\",4,0,True,False,False,0,0\n", "l.csv:1"},
        {"# c\ndiseno,T,\"n\",\"1\",\"2\",\"3\",\"4\",\"0\",\"0\",\"0\",\"0\",1,1,\"SI\",\"SI\"\n"
         "item,\"Dato\",0,\"x\",\"Arial\",4,0,Si,False,False,0,0\n",
         "l.csv:3"},
        {"diseno,T,\"n\",\"1\",\"2\",\"3\",\"4\",\"0\",\"0\",\"0\",\"0\",1,1,\"SI\"\n", "l.csv:1"},
        {"diseno,T,\"n\",\"1\",\"2\",\"3\",\"4\",\"0\",\"0\",\"0\",\"0\",1,1,\"SI\",\"SI\"\n"
         "item,\"Dato\",0,\"x\",\"Arial\",4,0,True,False,False,1e400,0\n",
         "1e400"},
        {"otro,1\n", "l.csv:1"},
    };
    for (const Caso& c : casos) {
        try {
            LeeDisenosEtiqueta(QString::fromUtf8(c.texto), QStringLiteral("l.csv"));
            ADD_FAILURE() << c.texto;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.linea), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(TwipEntero(QStringLiteral("201.6")), 202);
    EXPECT_EQ(TwipEntero(QStringLiteral("14.976")), 15);
    EXPECT_EQ(TwipEntero(QStringLiteral("3401.28")), 3401);
    EXPECT_EQ(TwipEntero(QStringLiteral("-0.6")), -1);
}

}  // namespace prueba_disenosetiquetas
