// The label listing: sheet order with its blank positions, the text lines of
// one-QSO and several-QSO labels, and the listing tables written from the
// stored labels of a real logbook.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "qsl/ListadoEtiquetas.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace prueba_listadoetiquetas {

using bv::db::Database;
using namespace bv::qsl;

// Fields 0 to 5 are station, date, time, RST, band and mode; 6 to 11 stay empty. The order is
// positional, so it must match what the formatter reads. Tests that need a contest, a reference or
// a manager write over the empty fields by index.
FilaEtiqueta Qso(const QString& estacion, const QString& fecha = QStringLiteral("2024-03-05"),
                 const QString& banda = QStringLiteral("14.195")) {
    return {estacion, fecha, QStringLiteral("10:15"), QStringLiteral("59"), banda, QStringLiteral("SSB"),
            QString(), QString(), QString(), QString(), QString(), QString()};
}

// One letter per listing row: '.' a blank position, else the first letter of
// the station of the label.
QString Disposicion(const QVector<FilaEtiqueta>& listado) {
    QString r;
    for (const FilaEtiqueta& f : listado) r += f.isEmpty() ? QLatin1Char('.') : f[0].toString().at(0);
    return r;
}

// Blanks before the first label number (row - 1) * columns + (column - 1): starting at row 2,
// column 2 of a two-column sheet gives 2 + 1 = 3 dots. A barred first or last row adds a full row
// of dots where the listing passes it. Nothing follows the last label, as the exact-fit case
// shows, and a sheet without rows gives an empty listing.
TEST(ListadoEtiquetas, OrdenDeHojaConSusPosicionesEnBlanco) {
    const struct {
        const char* caso;
        // In the order the cases use it: rows, columns, starting row, starting column, whether the
        // first row may be used, whether the last row may be used. Starting row and column count
        // from 1.
        HojaEtiquetas hoja;
        int etiquetas;
        // With 3 rows of 2 and the last row barred, five labels give ABCD on rows 1 and 2, two
        // dots for row 3 and E on the next sheet. Starting on that barred row gives 4 + 2 = 6
        // dots, so the labels move to the second sheet.
        QString esperado;
    } casos[] = {
        {"formato 1 desde fila 2 columna 2", {10, 2, 2, 2, true, true}, 2, "...AB"},
        {"sin primera fila", {3, 2, 2, 1, false, true}, 5, "..ABCD..E"},
        {"sin última fila", {3, 2, 1, 1, true, false}, 5, "ABCD..E"},
        {"formato 7 desde fila 11 columna 2", {11, 3, 11, 2, true, true}, 3, QString(31, '.') + "ABC"},
        {"hoja justa", {2, 2, 1, 1, true, true}, 4, "ABCD"},
        {"sin etiquetas desde la fila 2", {2, 2, 2, 1, true, true}, 0, ".."},
        {"sin etiquetas desde el principio", {2, 2, 1, 1, true, true}, 0, ""},
        {"inicio en la última fila sin última fila", {3, 2, 3, 1, true, false}, 3, "......ABC"},
        {"hoja sin filas", {0, 2, 1, 1, true, true}, 3, ""},
    };
    for (const auto& c : casos) {
        QVector<FilaEtiqueta> almacenadas;
        for (int i = 0; i < c.etiquetas; ++i) almacenadas.append(Qso(QString(QChar('A' + i)) + "A1AA"));
        EXPECT_EQ(Disposicion(LlenaListadoEtiquetas(almacenadas, c.hoja, {})), c.esperado) << c.caso;
    }
}

// Elements 11 to 17 of a formatted row are its seven text lines. Element 11 has two uses: before
// formatting it carries the manager, afterwards the first text line, so this helper only makes
// sense on rows that went through the formatter.
QStringList Lineas(const FilaEtiqueta& f) {
    QStringList r;
    for (int i = 11; i < 18; ++i) r << f[i].toString();
    return r;
}

TEST(ListadoEtiquetas, LineasDeUnaEtiquetaDeUnQso) {
    const struct {
        const char* caso;
        const char* manager;
        const char* concurso;
        const char* numeral;
        const char* referencia;
        const char* puntos;
        QStringList lineas4y5;
    } casos[] = {
        {"sin concurso", "", "", "", "", "", {"", ""}},
        {"activación sin referencia", "", "ACT-EA1 VG", "", "", "", {"ACTIVADO:EA1 VG", ""}},
        {"activación con referencia", "", "ACT-DME", "", "28079", "", {"ACTIVADO:DME", "REF: 28079"}},
        {"concurso completo", "", "CQ WW", "7", "EA4", "12", {"CONCURSO:CQ WW", "Núm.:0007-Puntos:0012-Control:EA4"}},
        {"numeral cero y sin puntos", "", "CQ WW", "0000", "EA4", "", {"CONCURSO:CQ WW", "Control:EA4"}},
        {"con manager", "EA7XX", "", "", "", "", {"", ""}},
    };
    for (const auto& c : casos) {
        FilaEtiqueta f = Qso(QStringLiteral("EA1AA"));
        f[6] = QString::fromUtf8(c.concurso);
        f[7] = QString::fromUtf8(c.numeral);
        f[9] = QString::fromUtf8(c.referencia);
        f[10] = QString::fromUtf8(c.puntos);
        f[11] = QString::fromUtf8(c.manager);
        const QStringList l = Lineas(FormateaLineasEtiquetaQsl(f, QStringLiteral("TNX QSO")));
        EXPECT_EQ(l[0], *c.manager ? QStringLiteral("To Radio: EA1AA vía EA7XX") : QStringLiteral("To Radio: EA1AA"))
            << c.caso;
        EXPECT_EQ(l[1], "DATE:05-03-2024  UTC:10:15") << c.caso;
        EXPECT_EQ(l[2], "RST:59  MHZ:14.195  2x:SSB") << c.caso;
        EXPECT_EQ(l.mid(3, 2), c.lineas4y5) << c.caso;
        EXPECT_EQ(l[5], "TNX QSO") << c.caso;
        EXPECT_EQ(l[6], "") << c.caso;
    }
    FilaEtiqueta larga = Qso(QStringLiteral("EA1AA"));
    EXPECT_EQ(Lineas(FormateaLineasEtiquetaQsl(larga, QString(70, 'x')))[5].size(), 60);
}

// Rows are grouped while the station stays the same, up to five per label, so six QSOs of one
// station make two labels. The QSOs take the lines after the heading and the note goes straight
// after the last of them, not at a fixed line.
TEST(ListadoEtiquetas, VariosQsoPorEtiquetaHastaCincoDeUnaEstacion) {
    OpcionesListado varios{TipoEtiquetas::Qsl, true, QStringLiteral("NOTA")};
    QVector<FilaEtiqueta> seis;
    for (int i = 1; i <= 6; ++i) seis.append(Qso(QStringLiteral("EA1AA"), QStringLiteral("2024-03-0%1").arg(i)));
    const auto listado = LlenaListadoEtiquetas(seis, {10, 2, 1, 1, true, true}, varios);
    ASSERT_EQ(listado.size(), 2);
    const QStringList primera = Lineas(listado[0]);
    EXPECT_EQ(primera[1], "DATE:01-03-2024 UTC:10:15 RST:59 MHZ:14.195 SSB");
    // Index 0 is the heading, so index 5 is the fifth QSO and the note takes the last line, index
    // 6. A QSO line here has single spaces and no 2x: before the mode, unlike the one-QSO layout.
    EXPECT_EQ(primera[5], "DATE:05-03-2024 UTC:10:15 RST:59 MHZ:14.195 SSB");
    EXPECT_EQ(primera[6], "NOTA");
    EXPECT_EQ(Lineas(listado[1]).mid(1), (QStringList{"DATE:06-03-2024 UTC:10:15 RST:59 MHZ:14.195 SSB", "NOTA",
                                                      "", "", "", ""}));

    // A change of station closes a label before it is full: these four rows give two labels, each
    // with QSOs at indexes 1 and 2 and the note at 3.
    const QVector<FilaEtiqueta> dos{Qso("EA1AA", "2024-01-01"), Qso("EA1AA", "2024-01-02"),
                                    Qso("EA2BB", "2024-02-01"), Qso("EA2BB", "2024-02-02")};
    const auto otra = LlenaListadoEtiquetas(dos, {10, 2, 1, 1, true, true}, varios);
    ASSERT_EQ(otra.size(), 2);
    for (const auto& etiqueta : otra) {
        EXPECT_EQ(Lineas(etiqueta)[3], "NOTA");
        EXPECT_EQ(Lineas(etiqueta)[4], "");
    }
    EXPECT_EQ(Lineas(otra[1])[0], "To Radio: EA2BB");
    // The data fields hold the label's own last QSO, not the next station's.
    EXPECT_EQ(otra[0][0].toString(), "EA1AA");
    EXPECT_EQ(otra[0][1].toString(), "2024-01-02");
}

// Each test works on its own copy of the template logbook in a temporary folder, so the rows it
// adds and the fields it alters do not reach the template or the other tests.
class ListadoEnLibro : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZ.Mdb"));
        ASSERT_TRUE(
            QFile::copy(QDir(bv::schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01")), ruta));
        // QFile::copy carries over the permissions of the source, so a read-only template would
        // give a copy that cannot be written.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        libro = Database::open(ruta);
    }
    // Station, date and band are set and the time is left out, which is why an expected second
    // line further down ends at UTC: with nothing after it.
    void Etiqueta(const char* estacion, const char* fecha, const char* banda) {
        libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoBanda) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(estacion), QString::fromLatin1(fecha), QString::fromLatin1(banda)});
    }
    QStringList Columna(const QString& sql) {
        QStringList r;
        auto rs = libro->openRecordset(sql, bv::db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) r << rs->text(0);
        return r;
    }
    // Declared before libro, because members are destroyed in reverse order: the fixture lets go
    // of the database before the folder object that holds its file.
    bv::test::TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<Database> libro;
};

// Station comes first in the sort and the chosen column orders within a station: by band, EA1AA
// gives 10, 14, 21 and the 7 of EA2BB still comes last. The sheet starts at column 2, so a blank
// row precedes them and the count is 5.
TEST_F(ListadoEnLibro, QslPorEstacionYLaColumnaElegidaDosVecesIgual) {
    Etiqueta("EA2BB", "2024-01-01", "7");
    Etiqueta("EA1AA", "2024-01-03", "14");
    Etiqueta("EA1AA", "2024-01-02", "21");
    Etiqueta("EA1AA", "2024-01-01", "10");
    const HojaEtiquetas hoja{2, 2, 1, 2, true, true};
    // The second pass must give the same five rows: the listing table is replaced on each call,
    // not added to.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(PreparaListadoEtiquetas(*libro, hoja, {}, ColumnaOrdenQsos(2)), 5);
        EXPECT_EQ(Columna(QStringLiteral("SELECT DatoBanda FROM ListadoEtiquetasQsl ORDER BY rowid")),
                  (QStringList{"", "10", "14", "21", "7"}));
    }
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(), 4);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Linea2Etiqueta FROM ListadoEtiquetasQsl ORDER BY rowid")).at(1),
              "DATE:01-01-2024  UTC:");
    // A column name from outside the fixed list orders by date.
    PreparaListadoEtiquetas(*libro, hoja, {}, QStringLiteral("DatoBanda; DROP TABLE Control"));
    // By date the EA1AA rows come as 1, 2 and 3 January, which are bands 10, 21 and 14; that
    // differs from the band order above, so the fallback shows.
    EXPECT_EQ(Columna(QStringLiteral("SELECT DatoBanda FROM ListadoEtiquetasQsl ORDER BY rowid")),
              (QStringList{"", "10", "21", "14", "7"}));
    EXPECT_TRUE(libro->hasTable(QStringLiteral("Control")));
}

// An older logbook's work table narrower than its stored labels: the label
// is listed, its value cut to the narrower field.
TEST_F(ListadoEnLibro, UnaHojaMasEstrechaQueLasEtiquetasLasRecorta) {
    libro->recreateField(QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoBanda"),
                         bv::db::FieldDef::text(QStringLiteral("DatoBanda"), 22), false);
    Etiqueta("EA1AA", "2024-01-01", "1296.100 (EME) 23cm JT65");  // 24 characters
    EXPECT_EQ(PreparaListadoEtiquetas(*libro, {2, 2, 1, 1, true, true}, {}, ColumnaOrdenQsos(0)), 1);
    EXPECT_EQ(Columna(QStringLiteral("SELECT DatoBanda FROM ListadoEtiquetasQsl")),
              QStringList{QStringLiteral("1296.100 (EME) 23cm JT65").left(22)});
}

TEST_F(ListadoEnLibro, DireccionesPorNombreConSusCuatroLineas) {
    // Inserted with EA2BB first, so the names come out in order only if the listing sorts them.
    // VALUES without a column list needs a value for each column of the table, here five.
    libro->execute(QStringLiteral("INSERT INTO DatosDirecciones VALUES ('EA2BB-Luis', 'Calle 2', '2 Bilbao', "
                                  "'Vizcaya', ''), ('EA1AA-Ana', 'Calle 1', '1 Lugo', 'Lugo', '')"));
    // Stands for a row left from an earlier listing. It must be gone afterwards: the four rows
    // expected are two blanks and two names.
    libro->execute(QStringLiteral("INSERT INTO ListadoDirecciones (Nombre) VALUES ('resto')"));
    OpcionesListado direcciones{TipoEtiquetas::Direcciones, false, {}};
    EXPECT_EQ(PreparaListadoEtiquetas(*libro, {10, 2, 2, 1, true, true}, direcciones, {}), 4);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM ListadoDirecciones ORDER BY rowid")),
              (QStringList{"", "", "EA1AA-Ana", "EA2BB-Luis"}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Poblacion FROM ListadoDirecciones ORDER BY rowid")).at(3), "2 Bilbao");
}

// Format 10 is written as the digit 0, so each name has one digit before .rpt. Several QSOs per
// label change the name only for QSL labels; address labels ignore that flag.
TEST(ListadoEtiquetas, PlantillaPorModoFormatoYTipo) {
    const struct {
        TipoEtiquetas tipo;
        int formato;
        bool varios;
        const char* nombre;
    } casos[] = {
        {TipoEtiquetas::Qsl, 10, true, "EQslV0.rpt"},   {TipoEtiquetas::Qsl, 10, false, "EtiqQsl0.rpt"},
        {TipoEtiquetas::Direcciones, 10, true, "EtiqDir0.rpt"}, {TipoEtiquetas::Qsl, 7, false, "EtiqQsl7.rpt"},
        {TipoEtiquetas::Direcciones, 1, false, "EtiqDir1.rpt"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombrePlantillaEtiquetas(c.tipo, c.formato, c.varios), QLatin1String(c.nombre)) << c.nombre;
}

// The thirty sheet templates in the shipped report store, each with its
// format's grid, A4 without side margins and centred top to bottom.
TEST(ListadoEtiquetas, LasTreintaPlantillasDeHojaEstanEnElAlmacen) {
    auto almacen = Database::open(QDir(bv::schema::CarpetaPlantillas()).filePath(QStringLiteral("AdmRpt.Mdb")),
                                  Database::Mode::ReadOnly);
    // Width times columns makes 210 mm, the A4 width. The top margin is (297 - rows * height) / 2:
    // format 7 has 11 * 25.4 = 279.4, which leaves 8.8 mm, and format 1 has 10 * 29 = 290, which
    // leaves 3.5 mm. The print tests use these two values.
    const struct {
        int filas, columnas;
        double ancho, alto;
    } formatos[] = {{10, 2, 105, 29},   {8, 2, 105, 35},  {8, 2, 105, 37}, {7, 2, 105, 40},  {7, 2, 105, 42.4},
                    {6, 2, 105, 48},    {11, 3, 70, 25.4}, {9, 3, 70, 30},  {8, 3, 70, 35},   {11, 2, 105, 25.4}};
    // Ten formats, two types and two flag values make forty lookups for thirty templates, since an
    // address name is the same for both flag values.
    for (int formato = 1; formato <= 10; ++formato) {
        const auto& f = formatos[formato - 1];
        for (const TipoEtiquetas tipo : {TipoEtiquetas::Qsl, TipoEtiquetas::Direcciones})
            for (const bool varios : {false, true}) {
                const QString nombre = NombrePlantillaEtiquetas(tipo, formato, varios);
                const QVariant texto = almacen->scalar(QStringLiteral("SELECT Fichero FROM Report WHERE Report = ?"),
                                                       {nombre.chopped(4)});
                ASSERT_FALSE(texto.isNull()) << nombre.toStdString();
                const auto t = bv::report::parseTemplate(texto.toString().toUtf8());
                EXPECT_EQ(t.labels.rows, f.filas) << nombre.toStdString();
                EXPECT_EQ(t.labels.columns, f.columnas);
                EXPECT_DOUBLE_EQ(t.labels.widthMm, f.ancho);
                EXPECT_DOUBLE_EQ(t.labels.heightMm, f.alto);
                EXPECT_NEAR(t.labels.topMm, (297 - f.filas * f.alto) / 2, 1e-9);
                EXPECT_EQ(t.table, tipo == TipoEtiquetas::Qsl ? "ListadoEtiquetasQsl" : "ListadoDirecciones");
                EXPECT_EQ(t.labels.lines.first(), tipo == TipoEtiquetas::Qsl ? "Linea1Etiqueta" : "Nombre");
                EXPECT_EQ(t.labels.lines.size(), tipo == TipoEtiquetas::Qsl ? 7 : 4);
            }
    }
}

struct Palabra {
    int pagina;
    double x, y;
    QString texto;
};

// Runs the external pdftotext, which must be on the path, with -bbox to get a tag per page and per
// word with its coordinates in points. Page tags come before their words in the output, so
// counting them as they pass gives each word its page, from 1. HTML entities in a word stay
// undecoded.
QVector<Palabra> Palabras(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marca(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QVector<Palabra> r;
    int pagina = 0;
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) ++pagina;
        else r.append({pagina, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return r;
}

constexpr double kPuntosMm = 72.0 / 25.4;

TEST_F(ListadoEnLibro, FormatoSieteConTreintaYCuatroEtiquetasEnDosHojas) {
    // The two-digit padding keeps text order equal to number order, so label k of the listing,
    // from 0, is EA1A followed by k + 1.
    for (int i = 1; i <= 34; ++i)
        libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha) VALUES (?, '2024-05-01')"),
                       {QStringLiteral("EA1A%1").arg(i, 2, 10, QLatin1Char('0'))});
    PreparaListadoEtiquetas(*libro, {11, 3, 1, 1, true, true}, {}, ColumnaOrdenQsos(0));
    const QString pdf = carpeta.file(QStringLiteral("etiquetas.pdf"));
    ImprimeListadoEtiquetas(libro, QStringLiteral("EtiqQsl7.rpt"), pdf);
    EXPECT_TRUE(QFile::exists(bv::files::resolve(QStringLiteral("EtiqQsl7.rpt"))));
    QVector<Palabra> indicativos;
    for (const Palabra& p : Palabras(pdf))
        if (p.texto.startsWith(QLatin1String("EA1A"))) indicativos.append(p);
    ASSERT_EQ(indicativos.size(), 34);
    const double arriba = 8.8 * kPuntosMm;
    for (int k = 0; k < 34; ++k) {
        const Palabra& p = indicativos[k];
        EXPECT_EQ(p.texto, QStringLiteral("EA1A%1").arg(k + 1, 2, 10, QLatin1Char('0')));
        // The cell on its own sheet, from 0, filled row by row: k = 16 is column 16 % 3 = 1 and
        // row 16 / 3 = 5, while k = 33 wraps to cell 0 of page 2.
        const int celda = k % 33;
        EXPECT_EQ(p.pagina, k < 33 ? 1 : 2) << k;
        EXPECT_EQ(int(p.x / (70 * kPuntosMm)), celda % 3) << k;
        EXPECT_EQ(int((p.y - arriba) / (25.4 * kPuntosMm)), celda / 3) << k;
    }
}

// On a machine without a printer the labels are not lost: the operator is
// told so and names a PDF file, which holds the page; cancelling writes nothing.
TEST_F(ListadoEnLibro, SinImpresoraSeOfreceElPdf) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha) VALUES ('EA7QSL', '2024-05-01')"));
    PreparaListadoEtiquetas(*libro, {11, 3, 1, 1, true, true}, {}, ColumnaOrdenQsos(0));
    const QString pdf = carpeta.file(QStringLiteral("elegido"));
    {
        bv::ui::BoxScript guion;
        // Answers are used in the order queued: Ok for the message, then the path for the file
        // picker. That path has no extension, and the PDF is found below with .pdf added.
        guion.answer(bv::ui::Answer::Ok).answerText(pdf);
        ImprimeListadoEtiquetas(libro, QStringLiteral("EtiqQsl7.rpt"), QString());
        ASSERT_EQ(guion.boxes().size(), 2);
        EXPECT_TRUE(guion.boxes()[0].text.startsWith("No hay ninguna impresora instalada en este equipo."));
        EXPECT_EQ(guion.boxes()[1].kind, bv::ui::RecordedBox::Kind::SaveFile);
        EXPECT_EQ(guion.unexpected(), 0);
    }
    QStringList textos;
    for (const Palabra& p : Palabras(pdf + QStringLiteral(".pdf"))) textos << p.texto;
    EXPECT_TRUE(textos.contains("EA7QSL")) << textos.join(' ').toStdString();
    EXPECT_TRUE(textos.join(' ').contains("01-05-2024")) << textos.join(' ').toStdString();

    // Cancelled at the message or at the file picker: nothing printed, nothing thrown.
    for (const bool alFichero : {false, true}) {
        bv::ui::BoxScript guion;
        guion.answer(alFichero ? bv::ui::Answer::Ok : bv::ui::Answer::Cancel);
        if (alFichero) guion.answerText(QString());
        EXPECT_NO_THROW(ImprimeListadoEtiquetas(libro, QStringLiteral("EtiqQsl7.rpt"), QString()));
        EXPECT_EQ(guion.boxes().size(), alFichero ? 2 : 1);
        EXPECT_EQ(guion.unexpected(), 0);
    }
    // The one file is from the first run, so neither cancelled run left a PDF in the folder.
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{"elegido.pdf"});
}

TEST_F(ListadoEnLibro, DireccionesFormatoUnoDesdeFilaDosColumnaDos) {
    libro->execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia) VALUES "
                                  "('EA1AA-Ana', 'Rua Nova 1', '27001 Lugo', ''), "
                                  "('EA2BB-Luis', 'Gran Via 2', '48001 Bilbao', 'Vizcaya')"));
    PreparaListadoEtiquetas(*libro, {10, 2, 2, 2, true, true}, {TipoEtiquetas::Direcciones, false, {}}, {});
    const QString pdf = carpeta.file(QStringLiteral("direcciones.pdf"));
    ImprimeListadoEtiquetas(libro, QStringLiteral("EtiqDir1.rpt"), pdf);
    const double arriba = 3.5 * kPuntosMm, alto = 29 * kPuntosMm, ancho = 105 * kPuntosMm;
    QHash<QString, Palabra> vistas;
    for (const Palabra& p : Palabras(pdf)) vistas.insert(p.texto, p);
    // Checked first because operator[] on a missing key would insert an empty word, and the
    // position checks would then judge that.
    ASSERT_TRUE(vistas.contains("EA1AA-Ana") && vistas.contains("EA2BB-Luis") && vistas.contains("Vizcaya"));
    // Cells 1 to 3 stay empty: the first label is row 2, column 2.
    EXPECT_EQ(int(vistas["EA1AA-Ana"].x / ancho), 1);
    // The blanks number (2 - 1) * 2 + 1 = 3, so the first label is in cell 3 counting from 0, row
    // index 1, and the second in cell 4, row index 2, column 0.
    EXPECT_EQ(int((vistas["EA1AA-Ana"].y - arriba) / alto), 1);
    EXPECT_EQ(int(vistas["EA2BB-Luis"].x / ancho), 0);
    EXPECT_EQ(int((vistas["EA2BB-Luis"].y - arriba) / alto), 2);
    EXPECT_GT(vistas["Vizcaya"].y, vistas["48001"].y);
    for (const Palabra& p : Palabras(pdf)) EXPECT_GT(p.y, arriba + alto) << p.texto.toStdString();
}

}  // namespace prueba_listadoetiquetas
