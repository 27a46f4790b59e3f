/*
 * Checks how the staging table Importaciones is rebuilt from the columns of LibroRidedir, and how
 * rows are buffered on their way into it. Layouts are reduced to ordered lists of name, type and
 * width, so a single comparison covers the order of the columns too. The tests work on a logbook
 * in a folder of their own, which they open again to read results back. The calls follow one
 * order: lay out the table, build the row writer on it, then open, fill and save rows.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "PruebaImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"

using namespace bv::importadores;
using bv::db::Database;
using bv::db::DbError;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::db::TableDef;

namespace {

// Equality is memberwise, so two columns match only if name, type and width all do. The required
// and zero-length flags are not part of it and need checks of their own.
struct Forma {
    QString nombre;
    FieldType tipo;
    int tamano;
    bool operator==(const Forma&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Forma;
// elsewhere a failed comparison would not use it.
void PrintTo(const Forma& f, std::ostream* os) {
    *os << f.nombre.toStdString() << ":" << int(f.tipo) << ":" << f.tamano;
}

QList<Forma> Formas(const TableDef& t) {
    QList<Forma> formas;
    for (const FieldDef& f : t.fields) formas.append({f.name, f.type, f.size});
    return formas;
}

class TablaImportacionesTest : public ::testing::Test {
protected:
    std::shared_ptr<Database> Libro() { return carpeta.AbreLibro(); }
    QList<Forma> FormasDe(const char* tabla) { return Formas(Libro()->tableDef(QString::fromLatin1(tabla))); }
    // The table name is spliced into the SQL, since a bound value cannot stand for an identifier;
    // pass plain table names.
    int Filas(const char* tabla) {
        return Libro()->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }

    // GoogleTest builds a new fixture for each test, so columns added or dropped in one test do
    // not reach the next.
    bv::importadorestest::CarpetaUrdimex carpeta;
};

// On the shipped logbook, with an older staging table of another layout,
// rows and an index in its way.
TEST_F(TablaImportacionesTest, LaTablaCopiaElLibroCampoACampoSinIndicesNiFilas) {
    {
        auto libro = Libro();
        // The template's own staging table, replaced by an older one of another case.
        libro->dropTable(QStringLiteral("Importaciones"));
        // The old table differs in the case of its name, its columns, its index and its row, so
        // whatever survived the rebuild would trip one of the checks below.
        libro->createTable({QStringLiteral("IMPORTACIONES"),
                            {FieldDef::text(QStringLiteral("Viejo"), 5), FieldDef::of(QStringLiteral("N"), FieldType::Long)},
                            {{QStringLiteral("Clave"), {QStringLiteral("Viejo")}, false, true}}});
        libro->execute(QStringLiteral("INSERT INTO Importaciones (Viejo, N) VALUES ('a', 1)"));
        CreaTablaImportaciones(*libro, kCamposUrdimex);
        // The filter ignores case but the comparison does not: a leftover IMPORTACIONES, alone or
        // beside the new table, fails here.
        EXPECT_EQ(libro->tableNames().filter(QStringLiteral("importaciones"), Qt::CaseInsensitive),
                  QStringList{"Importaciones"});
    }
    const QList<Forma> libro = FormasDe("LibroRidedir");
    EXPECT_EQ(libro.size(), 58);
    EXPECT_EQ(FormasDe("Importaciones"), libro);
    const TableDef tabla = Libro()->tableDef(QStringLiteral("Importaciones"));
    EXPECT_TRUE(tabla.indexes.isEmpty());
    // The source does have indexes, which gives the empty list on the copy its meaning.
    EXPECT_FALSE(Libro()->tableDef(QStringLiteral("LibroRidedir")).indexes.isEmpty());
    for (const FieldDef& f : tabla.fields) {
        // With no column required, an importer can save a row that fills just a few of them.
        EXPECT_FALSE(f.required) << f.name.toStdString();
        EXPECT_EQ(f.allowZeroLength, f.type == FieldType::Text || f.type == FieldType::Memo) << f.name.toStdString();
    }
    EXPECT_EQ(Filas("Importaciones"), 0);

    // A text column takes the empty text.
    auto base = Libro();
    FilasImportacion filas(*base);
    filas.NuevaFila();
    EXPECT_TRUE(filas.Pon(QStringLiteral("Indicativo"), QString(QLatin1String(""))));
    filas.GuardaFila();
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT Indicativo FROM Importaciones")), QVariant(QString()));
}

// Rows saved while held wait in memory and reach the table, in their order
// and as they were, when let go; the row being filled then stays open with
// what it held, and the logbook takes other writes meanwhile.
TEST_F(TablaImportacionesTest, FilasRetenidasLleganEnOrdenYLaAbiertaSigue) {
    PreparaTablaImportacionesAdif(carpeta.Libro());
    auto base = Libro();
    FilasImportacion filas(*base);
    // Holding starts before the first row, so neither of the two saved below goes straight to the
    // table.
    filas.Retiene(true);
    for (const char* indicativo : {"EA1A", "EA2B"}) {
        filas.NuevaFila();
        filas.PonTexto(QStringLiteral("Indicativo"), QString::fromLatin1(indicativo));
        filas.Pon(QStringLiteral("FechaQso"), QDate(2024, 5, 6).startOfDay());
        filas.GuardaFila();
    }
    // This row is left without GuardaFila on purpose: it must count neither in the table nor in
    // Guardadas, which stays at 2.
    filas.NuevaFila();
    filas.PonTexto(QStringLiteral("Indicativo"), QStringLiteral("EA3C"));
    EXPECT_EQ(Filas("Importaciones"), 0);
    EXPECT_EQ(filas.Guardadas(), 2);
    Libro()->execute(QStringLiteral("INSERT INTO LibroRidedir (Indicativo) VALUES ('OTRO')"));
    filas.Retiene(false);
    // Ending the hold comes first, then the flush. The two saved rows go out and the open one must
    // survive, because Banda is added to it afterwards.
    filas.Suelta();
    ASSERT_TRUE(filas.FilaAbierta());
    EXPECT_EQ(filas.Valor(QStringLiteral("Indicativo")).toString(), QStringLiteral("EA3C"));
    filas.PonTexto(QStringLiteral("Banda"), QStringLiteral("20M"));
    filas.GuardaFila();
    const QList<bv::importadorestest::Fila> guardadas = bv::importadorestest::FilasImportadas(carpeta.Libro());
    // Two held rows plus the one finished after the flush make three; OTRO went into LibroRidedir
    // and does not count here.
    ASSERT_EQ(guardadas.size(), 3);
    EXPECT_EQ(guardadas[0].value("Indicativo"), "EA1A");
    EXPECT_EQ(guardadas[0].value("FechaQso"), "06-05-2024");
    EXPECT_EQ(guardadas[1].value("Indicativo"), "EA2B");
    EXPECT_EQ(guardadas[2].value("Indicativo"), "EA3C");
    EXPECT_EQ(guardadas[2].value("Banda"), "20M");
}

// The ADIF importer's adjustments: the received-route field when the
// logbook lacks it, and both QSL fields 8 wide where they stood, while the
// logbook keeps its own sizes; the text importer keeps them too.
TEST_F(TablaImportacionesTest, LosAjustesDelImportadorAdif) {
    // An anchoPide of 8 means PideQsl is left as it is; any other width recreates the column
    // before the import table is prepared.
    struct Caso {
        const char* nombre;
        bool sinVia;
        int anchoPide;
    };
    const QList<Forma> original = FormasDe("LibroRidedir");
    // The search compares whole shapes, so it gives -1 if the column is missing or is not text of
    // width 8. The guards below keep -1 from being used as an index.
    const int pide = int(original.indexOf(Forma{"PideQsl", FieldType::Text, 8}));
    const int via = int(original.indexOf(Forma{"QSLViaRecibida", FieldType::Text, 8}));
    ASSERT_GE(pide, 0);
    ASSERT_GE(via, 0);
    for (const Caso& c : {Caso{"el libro de esta versión", false, 8}, Caso{"sin QSLViaRecibida", true, 8},
                          Caso{"PideQsl más estrecho", false, 4}, Caso{"PideQsl más ancho", false, 12},
                          Caso{"estrecho y sin QSLViaRecibida", true, 2}}) {
        SCOPED_TRACE(c.nombre);
        bv::importadorestest::CarpetaUrdimex otra;
        {
            auto libro = otra.AbreLibro();
            if (c.sinVia) libro->dropField(QStringLiteral("LibroRidedir"), QStringLiteral("QSLViaRecibida"));
            if (c.anchoPide != 8)
                libro->recreateField(QStringLiteral("LibroRidedir"), QStringLiteral("PideQsl"),
                                     FieldDef::text(QStringLiteral("PideQsl"), c.anchoPide), true);
        }
        const QList<Forma> delLibro = Formas(otra.AbreLibro()->tableDef(QStringLiteral("LibroRidedir")));
        QList<Forma> esperada = delLibro;
        if (c.sinVia) esperada.append({"QSLViaRecibida", FieldType::Text, 1});
        // The width of PideQsl decides for both columns. With width 8 and no QSLViaRecibida, the
        // appended column stays at 1; with width 2 and no QSLViaRecibida, PideQsl and the appended
        // column both become 8.
        if (c.anchoPide != 8) {
            esperada[pide].tamano = 8;
            esperada[c.sinVia ? esperada.size() - 1 : via].tamano = 8;
        }
        PreparaTablaImportacionesAdif(otra.Libro());
        EXPECT_EQ(Formas(otra.AbreLibro()->tableDef(QStringLiteral("Importaciones"))), esperada);
        EXPECT_EQ(Formas(otra.AbreLibro()->tableDef(QStringLiteral("LibroRidedir"))), delLibro);

        // Called directly, the table builder makes no adjustment: the copy replaces the adjusted
        // table and has the logbook's own columns and widths again.
        CreaTablaImportaciones(*otra.AbreLibro(), kCamposTolvex);
        EXPECT_EQ(Formas(otra.AbreLibro()->tableDef(QStringLiteral("Importaciones"))), delLibro);
    }
}

// A counter arrives as the number it holds; a logbook wider than the
// importer's field table leaves the staging table as it was.
TEST_F(TablaImportacionesTest, ContadoresYLibrosDemasiadoAnchos) {
    auto libro = Libro();
    FieldDef contador = FieldDef::of(QStringLiteral("Orden"), FieldType::Counter);
    libro->appendField(QStringLiteral("LibroRidedir"), contador);
    CreaTablaImportaciones(*libro, kCamposUrdimex);
    const TableDef tabla = libro->tableDef(QStringLiteral("Importaciones"));
    ASSERT_NE(tabla.field(QStringLiteral("Orden")), nullptr);
    EXPECT_EQ(tabla.field(QStringLiteral("Orden"))->type, FieldType::Long);

    // The 58 shipped columns and Orden make 59, so starting at 59 adds Extra59 to Extra100 and
    // stops at exactly 101, the most this importer takes.
    for (int i = 59; i < kCamposUrdimex; ++i)
        libro->appendField(QStringLiteral("LibroRidedir"), FieldDef::text(QStringLiteral("Extra%1").arg(i), 4));
    EXPECT_EQ(libro->tableDef(QStringLiteral("LibroRidedir")).fields.size(), kCamposUrdimex);
    CreaTablaImportaciones(*libro, kCamposUrdimex);
    libro->appendField(QStringLiteral("LibroRidedir"), FieldDef::text(QStringLiteral("UnoMas"), 4));
    // This row is the witness: if the old table were dropped before the columns are counted, it
    // would be gone after the error.
    libro->execute(QStringLiteral("INSERT INTO Importaciones (Indicativo) VALUES ('EA4A')"));
    try {
        CreaTablaImportaciones(*libro, kCamposUrdimex);
        ADD_FAILURE() << "sin error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(),
                  "La tabla LibroRidedir tiene 102 campos y la tabla Importaciones no puede tener más de 101.");
    }
    EXPECT_EQ(libro->tableDef(QStringLiteral("Importaciones")).fields.size(), kCamposUrdimex);
    EXPECT_EQ(Filas("Importaciones"), 1);
    // The limit belongs to the caller, not to the table: the same 102 columns pass with the text
    // importer's constant.
    CreaTablaImportaciones(*libro, kCamposTolvex);
    EXPECT_EQ(libro->tableDef(QStringLiteral("Importaciones")).fields.size(), 102);
}

}  // namespace
