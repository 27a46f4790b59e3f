// The Access-database importer: its source routines on tables of cases, and
// its windows through their widgets on Access files of the Jet writer and on
// the suite's own databases.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PruebaImportacion.h"
#include "importers/NormalizacionMdb.h"
#include "importers/Sarmex.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/Espera.h"
#include "support/EscritorJet4.h"
#include "support/Ventana.h"

using namespace bv::importadorestest;
using namespace bv::importadores;
using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;
using bv::test::TipoJet;
using bv::ui::BoxScript;
using bv::ui::Icon;
using bv::ui::RecordedBox;

namespace {

// Both directions of the slash handling, on tables of cases. The separated part keeps its slash,
// and the side the slash is on tells where the part stood: "/P" came behind the call, "QB8/" in
// front of it.
TEST(RutinasOrigen, BarraSeparadaYUnida) {
    struct Caso {
        const char *entrada, *indicativo, *barra;
    };
    // With two slashes the cut is at the first: "QB8/QA1BCD/P" gives "QB8/" and leaves "QA1BCD/P"
    // as the call. In "QA1BCD/QB8CD", where both parts could be calls, the first one is kept.
    for (const Caso& c : {Caso{"QA1BCD/P", "QA1BCD", "/P"}, Caso{"QB8/QA1BCD", "QA1BCD", "QB8/"},
                          Caso{"QA1BCD/QB8CD", "QA1BCD", "/QB8CD"}, Caso{"QA1BCD", "QA1BCD", ""},
                          Caso{"QB8/QA1BCD/P", "QA1BCD/P", "QB8/"}, Caso{"", "", ""}}) {
        // barra goes in holding "resto", so the cases without a slash prove that the routine
        // clears it and does not just leave it alone.
        QString indicativo = QString::fromLatin1(c.entrada), barra = QStringLiteral("resto");
        SeparaBarraOrigen(indicativo, barra);
        EXPECT_EQ(indicativo, c.indicativo) << c.entrada;
        EXPECT_EQ(barra, c.barra) << c.entrada;
    }
    // Joining rewrites both arguments. "P/" goes in and comes out as "/P", with the call as
    // "QA1BCD/P": a suffix kept in front is moved behind. "QB8/" stays in front, and an empty part
    // leaves the call as it was.
    for (const Caso& c : {Caso{"P/", "QA1BCD/P", "/P"}, Caso{"QB8/", "QB8/QA1BCD", "QB8/"},
                          Caso{"QRP/", "QA1BCD/QRP", "/QRP"}, Caso{"MM/", "QA1BCD/MM", "/MM"},
                          Caso{"", "QA1BCD", ""}}) {
        QString indicativo = QStringLiteral("QA1BCD"), barra = QString::fromLatin1(c.entrada);
        UneBarraOrigen(indicativo, barra);
        EXPECT_EQ(indicativo, c.indicativo) << c.entrada;
        EXPECT_EQ(barra, c.barra) << c.entrada;
    }
}

// The Pelmex variant differs from the default in which side of the slash it takes as the call:
// "QA1BCD/QB8CD" gives QB8CD here and QA1BCD in the default. A short ending such as "/P" is still
// split off behind.
TEST(RutinasOrigen, VariantesDelOtroPrograma) {
    struct Caso {
        const char *entrada, *indicativo, *barra;
    };
    for (const Caso& c : {Caso{"QA1BCD/P", "QA1BCD", "/P"}, Caso{"QB8/QA1BCD", "QA1BCD", "QB8/"},
                          Caso{"QA1BCD/QB8CD", "QB8CD", "QA1BCD/"}, Caso{"QA1/QB8", "QB8", "QA1/"}}) {
        QString indicativo = QString::fromLatin1(c.entrada), barra;
        SeparaBarraOrigen(indicativo, barra, VarianteMdb::Pelmex);
        EXPECT_EQ(indicativo, c.indicativo) << c.entrada;
        EXPECT_EQ(barra, c.barra) << c.entrada;
    }
    // Year-first digits are no date there; the separated forms are.
    for (const char* fecha : {"20030521", "030521"}) {
        QString v = QString::fromLatin1(fecha);
        EXPECT_FALSE(NormalizaFechaOrigen(v, VarianteMdb::Pelmex)) << fecha;
        EXPECT_EQ(v, fecha);
    }
    // The same date with spaces is accepted by this variant too, and is rewritten day first, as
    // the default variant does.
    QString v = QStringLiteral("2003 05 21");
    EXPECT_TRUE(NormalizaFechaOrigen(v, VarianteMdb::Pelmex));
    EXPECT_EQ(v, "21-05-2003");
}

// Scaling multiplies position and size of the window and its children by one factor. The size
// passed here gives 1.6 both ways: the label at 10,20 of 100x30 goes to 16,32 of 160x48, and the
// window at 100,50 goes to 160,80.
TEST(RutinasOrigen, EscalaFormularioAPantalla) {
    QWidget ventana;
    ventana.setGeometry(100, 50, 600, 400);
    auto* etiqueta = new QLabel(QStringLiteral("a"), &ventana);
    etiqueta->setGeometry(10, 20, 100, 30);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.2);
    etiqueta->setFont(arial);
    // The second label carries the font that scaling must leave alone, so family and size are both
    // checked afterwards. Its geometry is not looked at.
    auto* fija = new QLabel(QStringLiteral("b"), &ventana);
    QFont fixedsys(QStringLiteral("Fixedsys"));
    fixedsys.setPointSizeF(9);
    fija->setFont(fixedsys);
    EscalaFormulario(&ventana, QSizeF(15360, 11520));
    EXPECT_EQ(etiqueta->geometry(), QRect(16, 32, 160, 48));
    EXPECT_DOUBLE_EQ(etiqueta->font().pointSizeF(), 14.4);  // 9.2 rounded to 9, times 1.6
    EXPECT_EQ(fija->font().family(), "Fixedsys");
    EXPECT_DOUBLE_EQ(fija->font().pointSizeF(), 9);
    EXPECT_EQ(ventana.geometry(), QRect(160, 80, 960, 640));
}

// The routine returns whether the text is a date and rewrites it in place. The output depends on
// the input form: slashes stay as they came, backslashes turn into year-first with dashes, and
// bare digits turn into day-first.
TEST(RutinasOrigen, FechasEnSusFormas) {
    struct Caso {
        const char *entrada, *salida;
        bool fecha;
    };
    // "030521" keeps its two-digit year and gives "21-05-03"; the century is not filled in here.
    // "20031399" has the length of a date but month 13, so it is refused and left untouched, like
    // plain text and the empty string.
    for (const Caso& c : {Caso{"21/05/2003", "21/05/2003", true}, Caso{"21\\05\\2003", "2003-05-21", true},
                          Caso{"20030521", "21-05-2003", true}, Caso{"030521", "21-05-03", true},
                          Caso{"2003 05 21", "21-05-2003", true}, Caso{"hola", "hola", false},
                          Caso{"20031399", "20031399", false}, Caso{"", "", false}}) {
        QString v = QString::fromLatin1(c.entrada);
        EXPECT_EQ(NormalizaFechaOrigen(v), c.fecha) << c.entrada;
        EXPECT_EQ(v, c.salida) << c.entrada;
    }
}

// A countries database of its own, so that each rule decides alone.
FilaBandas Etiquetas() {
    // The order of these lists matters to the tests below, because an answer is a row number
    // counted from zero: row 3 is "10" among the bands and "AM" among the modes.
    FilaBandas f;
    f.bandas = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296", "2300"};
    f.modos = {"SSB", "CW", "RTTY", "AM", "FM", "SSTV", "PSK", "LSB", "USB", "FT8", "FT4", "JT65"};
    f.otrosModos = {"PACKET", "MFSK", "", "", "", ""};
    return f;
}

// Answers each question with `linea` and notes the text asked about.
struct Preguntas {
    // -1 stands for a question closed with no line chosen; the value being normalised must then
    // stay as it came.
    int linea = -1;
    QStringList hechas;
    // The function returned keeps a pointer to this object, so the object must outlive it and stay
    // in place. linea is read when the question is asked, so a test can change it between calls.
    PreguntaMdb funcion() {
        return [this](const QString& t) {
            hechas << t;
            return linea;
        };
    }
};

// Each text is normalised under both variants, with the expected band label for each. The cases
// cover frequencies in MHz and kHz, with point or comma, wavelengths such as "20m" and "0,23", and
// texts that are already a label.
TEST(RutinasOrigen, BandasPorReglasRespuestasYPreguntas) {
    const FilaBandas fila = Etiquetas();
    struct Caso {
        // The two columns differ where the rules do: "1830" is 1.8 for Sarmex and 18 for Pelmex,
        // and "3700" is 3.5 for Sarmex while Pelmex has to ask.
        const char *entrada, *sarmex, *pelmex;
    };
    // nullptr: asked about (no answer given) and left as it came.
    for (const Caso& c : {Caso{"14.195", "14", "14"},    Caso{"14,195", "14", "14"},   Caso{"14195", "14", "14"},
                          Caso{"7,050", "7", "7"},       Caso{"144300", "144", "144"}, Caso{"1296200", "1296", "1296"},
                          Caso{"29600", "28", "28"},     Caso{"145.500", "144", "144"}, Caso{"3700", "3.5", nullptr},
                          Caso{"20m", "14", "14"},       Caso{"70cm", "432", "432"},   Caso{"0,23", "1296", "1296"},
                          Caso{"10", "10", "10"},        Caso{"30M", nullptr, nullptr}, Caso{"1", nullptr, nullptr},
                          Caso{"1270", "1296", "1296"},  Caso{"1240", "1296", "1296"}, Caso{"1830", "1.8", "18"},
                          Caso{"", "", ""}}) {
        for (VarianteMdb variante : {VarianteMdb::Sarmex, VarianteMdb::Pelmex}) {
            // A new answer store and question counter for each run, so that the count of 0 or 1
            // checked below speaks of this one text under this one variant.
            RespuestasMdb respuestas;
            Preguntas preguntas;
            QString v = QString::fromLatin1(c.entrada);
            NormalizaBandaMdb(v, fila, respuestas, preguntas.funcion(), variante);
            const char* esperado = variante == VarianteMdb::Sarmex ? c.sarmex : c.pelmex;
            // When a question is expected, the text must come back unchanged, because preguntas
            // has no line to give.
            EXPECT_EQ(v, esperado ? QString::fromLatin1(esperado) : QString::fromLatin1(c.entrada)) << c.entrada;
            EXPECT_EQ(preguntas.hechas.size(), esperado ? 0 : 1) << c.entrada;
        }
    }

    // An answer holds for the run; another value for the same band replaces it.
    RespuestasMdb respuestas;
    Preguntas preguntas;
    // Row 3 of the band list is "10", so "30M", which no rule resolves, becomes "10" by the
    // operator's answer.
    preguntas.linea = 3;
    QString v = QStringLiteral("30M");
    NormalizaBandaMdb(v, fila, respuestas, preguntas.funcion());
    EXPECT_EQ(v, "10");
    v = QStringLiteral("30M");
    NormalizaBandaMdb(v, fila, respuestas, preguntas.funcion());
    EXPECT_EQ(v, "10");
    v = QStringLiteral("30m");  // another case: asked again
    NormalizaBandaMdb(v, fila, respuestas, preguntas.funcion());
    // Three calls but two questions: the second "30M" was served from the store. The store tells
    // upper and lower case apart for bands, so "30m" was a new text.
    EXPECT_EQ(preguntas.hechas, (QStringList{"30M", "30m"}));
    // "30m" was answered with row 3 as well and took the place of "30M" in the store. "30M" is
    // therefore asked a third time, and with no line chosen it now stays as it is.
    preguntas.linea = -1;
    v = QStringLiteral("30M");
    NormalizaBandaMdb(v, fila, respuestas, preguntas.funcion());
    EXPECT_EQ(v, "30M");
    EXPECT_EQ(preguntas.hechas.size(), 3);
}

// Modes are compared without regard to case, and the question shows the text in capitals. The
// steps share one answer store and one list of questions, so their order matters.
TEST(RutinasOrigen, ModosPorEtiquetaRespuestaYPregunta) {
    const FilaBandas fila = Etiquetas();
    RespuestasMdb respuestas;
    Preguntas preguntas;
    // The text is copied into v, normalised in place and returned, so that a check reads as input
    // against output. respuestas and preguntas are shared by all the calls.
    const auto normaliza = [&](const char* texto, VarianteMdb variante = VarianteMdb::Sarmex) {
        QString v = QString::fromLatin1(texto);
        NormalizaModoOrigen(v, fila, respuestas, preguntas.funcion(), variante);
        return v;
    };
    EXPECT_EQ(normaliza("lsb"), "LSB");
    EXPECT_EQ(normaliza("mfsk"), "MFSK");
    EXPECT_EQ(normaliza(""), "");
    // Labels from both lists, in any case, and the empty text are settled without asking: "mfsk"
    // is found in otrosModos for the default variant.
    EXPECT_TRUE(preguntas.hechas.isEmpty());
    // The second list is not taken by the other-program importer.
    EXPECT_EQ(normaliza("mfsk", VarianteMdb::Pelmex), "mfsk");
    EXPECT_EQ(preguntas.hechas, QStringList{"MFSK"});

    preguntas.hechas.clear();
    // The texts below are variants of PACKET, which is a label of the second list. They go through
    // Pelmex because the default variant would recognise the label and ask nothing.
    preguntas.linea = 3;
    EXPECT_EQ(normaliza("Packet", VarianteMdb::Pelmex), "AM");
    EXPECT_EQ(normaliza("PACKET", VarianteMdb::Pelmex), "AM");
    EXPECT_EQ(normaliza("packet", VarianteMdb::Pelmex), "AM");
    // One question for three spellings: for modes the answer is stored under the capitals, unlike
    // for bands, where "30M" and "30m" are two texts.
    EXPECT_EQ(preguntas.hechas, QStringList{"PACKET"});
    // The same line for another text: the first is asked again.
    EXPECT_EQ(normaliza("Pactor"), "AM");
    preguntas.linea = -1;
    // Asked again because "Pactor" took over row 3. With no line chosen the value returned is
    // "Packet" in its own case, although the question showed "PACKET".
    EXPECT_EQ(normaliza("Packet", VarianteMdb::Pelmex), "Packet");
    EXPECT_EQ(preguntas.hechas, (QStringList{"PACKET", "PACTOR", "PACKET"}));
}

// ------------------------------------------------------------- the windows

bv::test::BaseJet Origen() {
    // The one table with data has a column of each kind the writer offers for a log: text, date,
    // floating number, yes/no and memo. Its single row is what the export check compares field by
    // field.
    bv::test::TablaJet qsos{QStringLiteral("Qsos"),
                            {{QStringLiteral("Indicativo"), TipoJet::Texto, 15},
                             {QStringLiteral("Fecha"), TipoJet::Fecha},
                             {QStringLiteral("Frecuencia"), TipoJet::Doble},
                             {QStringLiteral("Modo"), TipoJet::Texto, 8},
                             {QStringLiteral("Qsl"), TipoJet::SiNo},
                             {QStringLiteral("Notas"), TipoJet::Memo}},
                            {{QStringLiteral("EA4ABC"), QDateTime(QDate(2003, 5, 21), QTime(10, 0)), 14.195,
                              QStringLiteral("SSB"), true, QStringLiteral("hola")}}};
    bv::test::TablaJet otra{QStringLiteral("Otra"), {{QStringLiteral("A"), TipoJet::Largo}}, {}};
    // Two system-like names in different case, so the test shows that the prefix is filtered
    // whatever its capitals.
    bv::test::TablaJet sistema{QStringLiteral("msysCosas"), {{QStringLiteral("B"), TipoJet::Largo}}, {}};
    bv::test::TablaJet sistema2{QStringLiteral("MSYSMAS"), {{QStringLiteral("B"), TipoJet::Largo}}, {}};
    // The system names are placed between the ordinary tables, so the filter has to skip them and
    // keep the order of the rest. "Vinculada" has no columns or rows of its own here; it is listed
    // but cannot be imported.
    return {{qsos, sistema, otra, sistema2}, {QStringLiteral("Vinculada")}};
}

// Fixture for the importer's window over a folder with Origen.mdb. A test prepares its files,
// calls Abre, picks file and table with Elige, and goes through Importa to act in the Igualar
// window.
class VentanaSarmex : public ::testing::Test {
protected:
    void SetUp() override {
        // The answers to band and mode questions live in a store shared by the whole process.
        // Without this reset an answer given in one test would silence the question expected in
        // the next.
        Respuestas() = RespuestasMdb();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its source file.
        ASSERT_TRUE(bv::test::escribeJet4(carpeta.Ruta("Origen.mdb"), Origen()));
    }
    // Kept apart from SetUp so that a test can first change the folder, as when it adds damaged
    // files or drops a column, and have Load find the result.
    void Abre() {
        ASSERT_TRUE(ventana.Load());
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    // Choosing an item is enough to make the window react: after a file is chosen its tables are
    // listed, with no click needed. The ASSERT leaves this helper, not the calling test, and
    // guards first() against an empty result.
    void Elige(QListWidget* lista, const QString& nombre) {
        const auto hallados = lista->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << nombre.toStdString();
        lista->setCurrentItem(hallados.first());
    }
    QStringList Lineas(QListWidget* lista) {
        QStringList out;
        for (int i = 0; i < lista->count(); ++i) out << lista->item(i)->text();
        return out;
    }
    // Aceptar (F12); in Igualar `accion` runs, then Esc leaves it.
    void Importa(const std::function<void(Igualar&)>& accion) {
        bool visto = false;
        // The hook gets the Igualar window once it is open. If an ASSERT fails inside accion it
        // returns from accion alone, so Esc is still pressed and the window does not stay open and
        // block the test.
        ventana.AlAbrirIgualar = [&](Igualar& i) {
            visto = true;
            accion(i);
            QTest::keyClick(&i, Qt::Key_Escape);
        };
        QTest::keyClick(&ventana, Qt::Key_F12);
        // Without this check a window that failed to open would let every expectation inside
        // accion go by unrun.
        EXPECT_TRUE(visto);
        // The hook holds references to visto and accion, which end with this call, so it must not
        // stay installed.
        ventana.AlAbrirIgualar = nullptr;
    }

    // Declaration order counts: the folder and the box script exist before the window is built,
    // and the window is destroyed before either of them.
    CarpetaUrdimex carpeta;
    BoxScript script;
    SRlogBv ventana;
};

TEST_F(VentanaSarmex, TablasEnSuOrdenSinLasDelSistema) {
    // The fixture is an Access file that another reader takes as written.
    QProcess exportacion;
    // Needs the mdb-export program on the path; if it cannot be started, waitForFinished returns
    // false and the test stops. The date format is given outright so the output does not hang on
    // the tool's default.
    exportacion.start(QStringLiteral("mdb-export"),
                      {QStringLiteral("-T"), QStringLiteral("%d/%m/%Y %H:%M"), carpeta.Ruta("Origen.mdb"), QStringLiteral("Qsos")});
    ASSERT_TRUE(exportacion.waitForFinished(20000));
    EXPECT_EQ(exportacion.readAllStandardOutput().toStdString(),
              "Indicativo,Fecha,Frecuencia,Modo,Qsl,Notas\n\"EA4ABC\",\"21/05/2003 10:00\",14.195,\"SSB\",1,\"hola\"\n");
    Abre();
    EXPECT_TRUE(ventana.windowTitle().startsWith(QStringLiteral("Importar de ACCESS (MDB) Version ")));
    EXPECT_EQ(ventana.PanelDbf->title(), "SELECCIONE BASE  MDB Y TABLA DE ACCESS");
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    // Qsos and Otra keep the order of the file with the two system tables taken out, and the
    // linked table comes after them.
    EXPECT_EQ(Lineas(ventana.ListaTablas), (QStringList{"Qsos", "Otra", "Vinculada"}));
    // A folder change empties the list.
    QDir(carpeta.Ruta(QString())).mkdir(QStringLiteral("otra"));
    // Setting the path is the only step taken here, so the emptied list is the effect of the
    // folder change itself.
    ventana.Dir1->setPath(carpeta.Ruta(QStringLiteral("otra")));
    EXPECT_EQ(ventana.ListaTablas->count(), 0);
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(VentanaSarmex, MensajesDeFicheroYTablaEnSuOrden) {
    Abre();
    // Opening may leave a row selected, so the selection is removed to reach the message about the
    // missing file.
    ventana.File1->clearSelection();
    QTest::keyClick(&ventana, Qt::Key_F12);
    // Now the file is chosen but no table is, so the second F12 passes the first check and stops
    // at the next one.
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_EQ(script.boxes().size(), 4);  // each message after its beep
    EXPECT_EQ(script.boxes()[0].kind, RecordedBox::Kind::Beep);
    EXPECT_EQ(script.boxes()[1].text, "No se ha seleccionado la Base MDB");
    EXPECT_EQ(script.boxes()[1].title, "ERROR SELECCION BASE MDB");
    EXPECT_EQ(script.boxes()[1].icon, Icon::Critical);
    EXPECT_EQ(script.boxes()[3].text, "No se ha seleccionado la Tabla MDB");
    EXPECT_EQ(script.boxes()[3].title, "ERROR SELECCION TABLA");
    // Both refusals leave the window open for another try.
    EXPECT_TRUE(ventana.isVisible());
}

// Four files that end in .mdb but cannot be read, each broken in a different place. Choosing one
// must give a single error that names the file, and leave the table list empty.
TEST_F(VentanaSarmex, FicherosDanadosOAjenosDanUnMensaje) {
    const QByteArray buena = bv::test::escribeJet4(Origen());
    QByteArray ruido = buena;
    // The first two pages of 4096 bytes stay valid and the rest is overwritten by a fixed pattern:
    // byte 8192 becomes 0, byte 8193 becomes 131. The header is accepted, so the reader must cope
    // with bad pages further on.
    for (qsizetype i = 2 * 4096; i < ruido.size(); ++i) ruido[i] = char((i * 131) & 0xff);
    QByteArray cabecera = buena;
    // Here one byte in the header is changed and all the pages behind it stay good.
    cabecera[5] = 'X';
    // Three whole pages and 17 bytes, 12305 in all, so the file ends inside its fourth page.
    carpeta.Escribe("Cortada.mdb", buena.left(3 * 4096 + 17));
    carpeta.Escribe("Ruido.mdb", ruido);
    carpeta.Escribe("Cabecera.mdb", cabecera);
    // The signature of a PNG image and 5000 filler bytes. The total is above one page, so the file
    // cannot be turned down for its length alone.
    carpeta.Escribe("Foto.mdb", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, '\x42'));
    Abre();
    for (const char* nombre : {"Cortada.mdb", "Ruido.mdb", "Cabecera.mdb", "Foto.mdb"}) {
        const int antes = int(script.boxes().size());
        Elige(ventana.File1, QString::fromLatin1(nombre));
        // Exactly one new record for each file; a beep would be recorded too and would break the
        // count.
        ASSERT_EQ(int(script.boxes().size()), antes + 1) << nombre;
        EXPECT_EQ(script.boxes().back().title, "ERROR") << nombre;
        EXPECT_TRUE(script.boxes().back().text.contains(QString::fromLatin1(nombre))) << nombre;
        EXPECT_EQ(ventana.ListaTablas->count(), 0) << nombre;
    }
    // The window goes on: a good file lists its tables.
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    EXPECT_EQ(ventana.ListaTablas->count(), 3);
}

// The steps in Igualar build on each other: the empty state first, then one pair, then the two
// refusals against that pair, and last its removal.
TEST_F(VentanaSarmex, IgualarParesTeclasYListas) {
    Abre();
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    Elige(ventana.ListaTablas, QStringLiteral("Qsos"));
    Importa([&](Igualar& i) {
        EXPECT_EQ(Lineas(i.ListDbf), (QStringList{"Indicativo", "Fecha", "Frecuencia", "Modo", "Qsl", "Notas"}));
        const QStringList destino = Lineas(i.ListMdb);
        const qsizetype provincia = destino.indexOf(QStringLiteral("Provincia"));
        // The position is checked before mid() steps three back from it; a missing Provincia gives
        // -1 and ends the block here.
        ASSERT_GE(provincia, 3);
        EXPECT_EQ(destino.mid(provincia - 3, 4),
                  (QStringList{"Direccion", "P_O_Box", "Codigo_Postal", "Provincia"}));
        EXPECT_EQ(i.LibroUsado->text(), "Importar al Libro de: EA4XYZ");
        EXPECT_EQ(i.IndicativoUsado->text(), "Con el Indicativo: EA4XYZ");

        // Makes a pair as the operator does: one line in each list, then F1. The pair appears in
        // Equivalencia as "source=target".
        const auto empareja = [&](const char* origen, const char* campo) {
            Elige(i.ListDbf, QString::fromLatin1(origen));
            Elige(i.ListMdb, QString::fromLatin1(campo));
            QTest::keyClick(&i, Qt::Key_F1);
        };
        // Nothing chosen: a beep only.
        const int antes = int(script.boxes().size());
        QTest::keyClick(&i, Qt::Key_F1);
        QTest::keyClick(&i, Qt::Key_F4);
        // F1 and F4 with nothing chosen add one beep each and no message, hence two records more.
        ASSERT_EQ(int(script.boxes().size()), antes + 2);
        EXPECT_EQ(script.boxes().back().kind, RecordedBox::Kind::Beep);
        // Empty list at Aceptar.
        QTest::keyClick(&i, Qt::Key_F12);
        EXPECT_EQ(script.boxes().back().text, "No hay Campos equivalentes");
        EXPECT_EQ(script.boxes().back().title, "ERROR EN EQUIVALENCIAS");
        // The refusal must give back the buttons, or the operator could neither correct the pairs
        // nor leave.
        EXPECT_TRUE(i.Aceptar->isEnabled() && i.Cancelar->isEnabled() && i.Equivaler->isEnabled());

        empareja("Frecuencia", "Banda");
        EXPECT_EQ(Lineas(i.Equivalencia), QStringList{"Frecuencia=Banda"});
        // Making a pair clears the choice in the source list, so another F1 without choosing again
        // cannot repeat it.
        EXPECT_EQ(i.ListDbf->currentRow(), -1);
        // The source already paired names the source; a free source with a
        // paired target names the target.
        empareja("Frecuencia", "Modo");
        EXPECT_EQ(script.boxes().back().text, "Ya existe Equivalencia para este Campo");
        EXPECT_EQ(script.boxes().back().title, "Frecuencia");
        empareja("Modo", "Banda");
        EXPECT_EQ(script.boxes().back().title, "Banda");
        // Neither refused attempt has changed the list: the first pair is still alone in it.
        EXPECT_EQ(Lineas(i.Equivalencia), QStringList{"Frecuencia=Banda"});
        // Removing a pair frees both names.
        i.Equivalencia->setCurrentRow(0);
        QTest::keyClick(&i, Qt::Key_F4);
        EXPECT_EQ(i.Equivalencia->count(), 0);
        // "Banda" was refused for "Modo" a few steps above. That it is accepted now proves that
        // removal frees the target name as well.
        empareja("Modo", "Banda");
        EXPECT_EQ(Lineas(i.Equivalencia), QStringList{"Modo=Banda"});
    });
    // Leaving Igualar must release the source table; the next import opens another one through the
    // same session.
    EXPECT_FALSE(ventana.Sesion().TablaOrigen);
    // A second import in the same run: the pairs start empty again.
    Elige(ventana.ListaTablas, QStringLiteral("Otra"));
    Importa([&](Igualar& i) {
        EXPECT_EQ(Lineas(i.ListDbf), QStringList{"A"});
        EXPECT_EQ(i.Equivalencia->count(), 0);
        EXPECT_EQ(i.LibroUsado->text(), "Importar al Libro de: EA4XYZ");
    });
}

// The questions through their windows: the texts, the chosen line on F12,
// Esc that does not close them, no line that leaves the value.
TEST_F(VentanaSarmex, PreguntasDeBandaYModo) {
    // The question windows are modal, so the call that opens one does not return until it is
    // closed. A timer that ticks in their event loop plays the operator.
    Abre();
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    Elige(ventana.ListaTablas, QStringLiteral("Qsos"));
    QStringList vistas;
    int linea = 3;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        // While Igualar itself is the active modal window the cast gives null and the tick does
        // nothing.
        auto* p = qobject_cast<PreguntaOrigen*>(QApplication::activeModalWidget());
        // The property marks a window already handled. The timer keeps ticking while keys are
        // sent, and without the mark the same question could be noted and answered twice.
        if (!p || !bv::test::TieneElTeclado(p) || p->property("hecha").toBool()) return;
        p->setProperty("hecha", true);
        vistas << p->objectName() + QLatin1Char(':') + p->Text1->text() + QLatin1Char(':') + p->Label2->text() +
                      QLatin1Char(':') + QString::number(p->Lista->count());
        EXPECT_EQ(p->windowTitle(), "EL PROGRAMA MANIFIESTA");
        QTest::keyClick(p, Qt::Key_Escape);
        // Esc was sent just before, so the choice of line works only if the window is still open.
        // A negative linea leaves the list with no line chosen.
        if (linea >= 0) p->Lista->setCurrentRow(linea);
        QTest::keyClick(p, Qt::Key_F12);
    });
    reloj.start(5);
    QString banda = QStringLiteral("30M"), otra = QStringLiteral("30M"), modo = QStringLiteral("Cuac");
    Importa([&](Igualar& i) {
        // The labels come from the folder's own countries data, so the expected values are read
        // from there and not written into the test.
        const FilaBandas fila = AbreFilaBandas(*ventana.Sesion().BaseLibroAbierta);
        i.NormalizaBandaMdb(banda);
        i.NormalizaBandaMdb(otra);  // answered: no second question
        // The timer reads linea by reference, so from here on the questions are accepted without a
        // line.
        linea = -1;
        i.NormalizaModoOrigen(modo);
        EXPECT_EQ(banda, fila.bandas.value(3));
        EXPECT_EQ(otra, fila.bandas.value(3));
        EXPECT_EQ(modo, "Cuac");
        // Two windows for three calls. The band is shown as it came, the mode in capitals, though
        // "Cuac" itself is returned untouched. The mode window offers as many lines as the main
        // list of modes has.
        EXPECT_EQ(vistas, (QStringList{"PBanda:30M:BANDA del LOG de ACCESS:" + QString::number(fila.bandas.size()),
                                       "PModo:CUAC:MODO del LOG de ACCESS:" + QString::number(fila.modos.size())}));
    });
}

// Without a Provincia column the three station-directory targets are not offered.
TEST_F(VentanaSarmex, SinProvinciaNiDireccion) {
    // The column must go before Load. It is the only one dropped, and still all four targets are
    // expected to be missing from the list.
    carpeta.AbreLibro()->dropField(QStringLiteral("LibroRidedir"), QStringLiteral("Provincia"));
    Abre();
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    Elige(ventana.ListaTablas, QStringLiteral("Qsos"));
    Importa([&](Igualar& i) {
        const QStringList destino = Lineas(i.ListMdb);
        // An empty list would pass the checks below without proving anything.
        EXPECT_FALSE(destino.isEmpty());
        for (const char* campo : {"Provincia", "Direccion", "P_O_Box", "Codigo_Postal"})
            EXPECT_FALSE(destino.contains(QString::fromLatin1(campo))) << campo;
    });
}

TEST_F(VentanaSarmex, TablaVinculadaDaUnMensaje) {
    Abre();
    Elige(ventana.File1, QStringLiteral("Origen.mdb"));
    Elige(ventana.ListaTablas, QStringLiteral("Vinculada"));
    // Igualar must not open for this table. If it does, the hook records the failure and closes
    // the window, since nobody else would and the test would hang.
    ventana.AlAbrirIgualar = [](Igualar& i) {
        ADD_FAILURE();
        i.Cancelar->click();
    };
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_FALSE(script.boxes().isEmpty());
    EXPECT_EQ(script.boxes().back().title, "ERROR");
    EXPECT_TRUE(script.boxes().back().text.contains(QStringLiteral("Vinculada")));
}

// One of the suite's own databases named .mdb is a source too.
TEST(VentanaSarmexSinClave, FuenteSqliteYSinClave) {
    CarpetaUrdimex sinClave{QString(), QString()};
    SRlogBv otra;
    BoxScript guion;
    ASSERT_TRUE(otra.Load());
    // The box script is created after the window but before Load, early enough to catch this
    // message.
    EXPECT_EQ(guion.boxes().size(), 1);  // no base station yet
    EXPECT_EQ(otra.Sesion().BaseLibro, "Vortana.Mdb");
    EXPECT_EQ(otra.Sesion().BasePaises, "Terbalo.Mdb");
    // A database of the suite under the extension of Access files: the importer has to tell the
    // two formats apart by something other than the name.
    auto fuente = Database::create(sinClave.Ruta("Propia.mdb"));
    fuente->createTable({QStringLiteral("Contactos"), {FieldDef::text(QStringLiteral("Indicativo"), 12)}, {}});
    // Closed before the importer opens the same file.
    fuente->close();
    // The file was made after Load had filled the list, so the list has to be read again.
    otra.File1->refresh();
    const auto elige = [](QListWidget* lista, const char* nombre) {
        const auto hallados = lista->findItems(QString::fromLatin1(nombre), Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << nombre;
        lista->setCurrentItem(hallados.first());
    };
    elige(otra.File1, "Propia.mdb");
    elige(otra.ListaTablas, "Contactos");
    bool visto = false;
    otra.AlAbrirIgualar = [&](Igualar& i) {
        visto = true;
        EXPECT_EQ(i.ListDbf->count(), 1);
        // The count is tested again because item(0) is null on an empty list and the test would
        // crash instead of failing.
        if (i.ListDbf->count() == 1) EXPECT_EQ(i.ListDbf->item(0)->text(), "Indicativo");
        EXPECT_EQ(i.LibroUsado->text(), "");
        i.Cancelar->click();
    };
    otra.Aceptar->click();
    EXPECT_TRUE(visto);
}

// The rows of a query, fields joined by "|", dates as dd-mm-yyyy.
QStringList FilasDe(const QString& ruta, const QString& sql) {
    // Read-only, so that looking at the result cannot alter it.
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    auto r = base->openRecordset(sql, bv::db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !r->eof(); r->moveNext()) {
        QStringList t;
        for (int i = 0; i < r->fieldCount(); ++i) {
            const QVariant v = r->value(i);
            // Date and date-with-time columns are both cut to the day; a value with no valid date
            // gives an empty text. Everything else goes through the recordset's own text form.
            t << (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime
                      ? v.toDate().toString(QStringLiteral("dd-MM-yyyy"))
                      : r->text(i));
        }
        filas << t.join(u'|');
    }
    return filas;
}

// The conversion behind Igualar's Aceptar, on an Access table of the Jet
// writer, into the folder's real logbook and station directory.
class ConversionSarmex : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas() = RespuestasMdb();
        fila = AbreFilaBandas(*carpeta.AbreLibro());
        // value(5) on a shorter list would return an empty text without warning. A real label is
        // needed so that the converter takes the band as it is and puts no band question in the
        // tests.
        ASSERT_GT(fila.bandas.size(), 5);
        banda = fila.bandas.value(5);
    }
    // The band is the last argument but the fourth column. The list returned must follow the ten
    // columns of Origen below, position by position.
    static QVariantList Registro(const QVariant& ind, const QVariant& fecha, const QVariant& hora, const QString& modo,
                                 const QVariant& qslR, const QVariant& qslE, const QVariant& prov, const QVariant& via,
                                 const QVariant& rs, const QString& banda) {
        return {ind, fecha, hora, banda, modo, qslR, qslE, prov, via, rs};
    }
    // Writes Log.mdb with columns of mixed types: the date is a real date, the time is text and
    // QslE is yes/no, while QslR is text that may hold a mark or a date.
    void Origen(const QVector<QVariantList>& filas) {
        bv::test::TablaJet log{QStringLiteral("Log"),
                               {{QStringLiteral("Call"), TipoJet::Texto, 30},
                                {QStringLiteral("Fecha"), TipoJet::Fecha},
                                {QStringLiteral("Hora"), TipoJet::Texto, 6},
                                {QStringLiteral("Banda"), TipoJet::Texto, 8},
                                {QStringLiteral("Modo"), TipoJet::Texto, 8},
                                {QStringLiteral("QslR"), TipoJet::Texto, 12},
                                {QStringLiteral("QslE"), TipoJet::SiNo},
                                {QStringLiteral("Prov"), TipoJet::Texto, 20},
                                {QStringLiteral("Via"), TipoJet::Texto, 12},
                                {QStringLiteral("Rs"), TipoJet::Texto, 3}},
                               filas};
        ASSERT_TRUE(bv::test::escribeJet4(carpeta.Ruta("Log.mdb"), {{log}, {}}));
    }
    // Chooses Log.mdb and its table, makes the pairs and presses Aceptar;
    // the question windows get no answer. `antes` runs in Igualar first.
    void Convierte(const QStringList& pares, const std::function<void(Igualar&)>& despues = {}) {
        ASSERT_TRUE(ventana.Load());
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        ventana.File1->refresh();
        const auto elige = [](QListWidget* lista, const char* nombre) {
            const auto hallados = lista->findItems(QString::fromLatin1(nombre), Qt::MatchExactly);
            ASSERT_EQ(hallados.size(), 1) << nombre;
            lista->setCurrentItem(hallados.first());
        };
        elige(ventana.File1, "Log.mdb");
        elige(ventana.ListaTablas, "Log");
        QTimer reloj;
        // Stands in for the operator during the conversion. Other modal windows, Igualar among
        // them, fail the cast and are left alone.
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            auto* p = qobject_cast<PreguntaOrigen*>(QApplication::activeModalWidget());
            if (!p || !bv::test::TieneElTeclado(p)) return;
            preguntas << p->Text1->text();
            // Nobody holds the logbook while the operator is asked.
            auto otra = Database::open(carpeta.Libro());
            // Starting a transaction from a second connection is the actual check: it must succeed
            // at the moment the question is on screen. It is rolled back at once, so the
            // conversion finds the logbook unchanged.
            otra->beginTrans();
            otra->rollback();
            // F12 without choosing a line, so the value goes on as it came.
            QTest::keyClick(p, Qt::Key_F12);
        });
        reloj.start(5);
        bool visto = false;
        ventana.AlAbrirIgualar = [&](Igualar& i) {
            visto = true;
            // The pairs are put straight into the list, past F1 and its checks for repeated names;
            // a test can thus give any set it needs.
            i.Equivalencia->addItems(pares);
            QTest::keyClick(&i, Qt::Key_F12);
            // Runs after F12 has returned, when the conversion is over, and before Esc closes the
            // window. What it sees is the final state of Igualar.
            if (despues) despues(i);
            QTest::keyClick(&i, Qt::Key_Escape);
        };
        QTest::keyClick(&ventana, Qt::Key_F12);
        EXPECT_TRUE(visto);
    }
    QStringList Filas(const QString& archivo, const QString& sql) { return FilasDe(carpeta.Ruta(archivo), sql); }
    QStringList Qsos(const char* campos) {
        // Filas adds the folder itself, so only the file name is passed. Rows come in rowid order,
        // the order in which the conversion inserted them.
        return Filas(QFileInfo(carpeta.Libro()).fileName(),
                     QStringLiteral("SELECT %1 FROM LibroRidedir ORDER BY rowid").arg(QLatin1String(campos)));
    }
    QStringList Estaciones(const char* campos) {
        return Filas(QStringLiteral("Estacion.Mdb"),
                     QStringLiteral("SELECT %1 FROM Estaciones ORDER BY Indicativo").arg(QLatin1String(campos)));
    }
    // Every column of Origen paired with its target; tests that need fewer pass their own list.
    const QStringList todos{"Call=Indicativo", "Fecha=FechaQso", "Hora=HoraQso", "Banda=Banda", "Modo=Modo",
                            "QslR=FechaReciboQsl", "QslE=FechaEnvioQsl", "Prov=Provincia", "Via=QsoVia",
                            "Rs=RsRecibido"};

    CarpetaUrdimex carpeta;
    BoxScript script;
    SRlogBv ventana;
    FilaBandas fila;
    QString banda;
    QStringList preguntas;
};

// Four records for the two passes: a full one, one without date, one without call and one with a
// ready QSL date. The directory pass takes every record that has a call, the logbook pass those
// that also have a date.
TEST_F(ConversionSarmex, DirectorioYLibroConSusReglas) {
    const QDateTime d1(QDate(2003, 5, 21), QTime(0, 0)), d2(QDate(2004, 1, 2), QTime(0, 0));
    Origen({Registro("EA-4AB-C/P", d1, "930", "LSB", "s", true, "MADRID", QVariant(), QVariant(), banda),
            Registro(" QRP/QA1BCD ", QVariant(), "12:05", "CW", "N", false, QVariant(), "QA1ZZZ", "57", banda),
            Registro(QVariant(), d2, "1000", "Cuac", QVariant(), QVariant(), "LUGO", QVariant(), QVariant(), banda),
            Registro("EA4ABC", d2, "1230", "USB", "02/01/2004", QVariant(), "TOLEDO", QVariant(), QVariant(),
                     banda)});
    // The directory knows an operator for one call before the run.
    {
        auto est = Database::open(carpeta.Ruta("Estacion.Mdb"));
        // No pair maps the operator in this test, so ANA has to survive the update of that card.
        est->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador) VALUES ('QA1BCD', 'ANA')"));
    }
    // The answers are used in the order the boxes appear: Yes to updating the logbook, Ok to the
    // closing message.
    script.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    Convierte(todos, [&](Igualar& i) {
        EXPECT_EQ(i.Cancelar->text(), "&Salir");
        // After the run the window can only be left: Cancelar is enabled under its new text and
        // Aceptar is not.
        EXPECT_TRUE(i.Cancelar->isEnabled());
        EXPECT_FALSE(i.Aceptar->isEnabled());
        EXPECT_EQ(i.PanelProceso->title(), "GENERANDO LIBRO DE RIDEDIR");
        EXPECT_EQ(i.PanelCuentas->value(), 100);
        EXPECT_FALSE(i.isMaximized());
    });
    const QStringList textos = script.texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos[0], "¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?");
    EXPECT_TRUE(textos[1].startsWith("El proceso de CONVERSION ha finalizado correctamente. \n\n"));
    // The rows left out are named: no date is made up, no row lost in silence.
    EXPECT_TRUE(textos[1].endsWith("\n\n- QSO sin fecha válida que no se han guardado: 1 (QA1BCD/QRP).\n"
                                   "- Registros sin indicativo que no se han guardado: 1 (registro 3)."))
        << textos[1].toStdString();
    EXPECT_EQ(Qsos("NumeroQso"), (QStringList{"", ""}));  // numbered only when mapped
    EXPECT_EQ(script.unexpected(), 0);
    // Record 3 has no call and is not saved, but its mode is normalised before that is decided, so
    // its question appears.
    EXPECT_EQ(preguntas, QStringList{"CUAC"});  // also for a record without a callsign

    // First dash only; the portable part off the key; the last non-empty value kept.
    EXPECT_EQ(Estaciones("Indicativo, Operador, Provincia"),
              (QStringList{"EA4AB-C||MADRID", "EA4ABC||TOLEDO", "QA1BCD|ANA|"}));
    // A mark such as "s", or a true yes/no value, becomes the day of the run. The expected day is
    // taken from the platform's UTC clock.
    const QString hoy = bv::platform::Clock::nowUtc().date().toString(QStringLiteral("dd-MM-yyyy"));
    // Record 1 traced: "EA-4AB-C/P" is stored as EA4AB-C and /P, "930" as 09:30, LSB as SSB, and
    // the missing reports as 59. Record 4 brings its own receipt date and keeps it, and its null
    // QslE stays empty.
    EXPECT_EQ(Qsos("Indicativo, Barra, FechaQso, HoraQso, Modo, RsRecibido, RsEnviado, QsoVia, Base, "
                   "IndicativoPropio, FechaReciboQsl, FechaEnvioQsl, Provincia, Operador, Banda"),
              (QStringList{"EA4AB-C|/P|21-05-2003|09:30|SSB|59|59|N|FIJA|EA4XYZ|" + hoy + "|" + hoy + "|MADRID||" +
                               banda,
                           "EA4ABC||02-01-2004|12:30|SSB|59|59|N|FIJA|EA4XYZ|02-01-2004||TOLEDO||" + banda}));
}

// The question comes between the two passes. Answering No leaves the directory already updated,
// with EA4ABC and TOLEDO, and the logbook as it was.
TEST_F(ConversionSarmex, NoGuardaSoloElDirectorio) {
    Origen({Registro("EA4ABC", QVariant(), "1230", "CW", QVariant(), QVariant(), "TOLEDO", QVariant(), QVariant(),
                     banda)});
    const QStringList antes = Qsos("Indicativo");
    script.answer(bv::ui::Answer::No);
    Convierte({"Call=Indicativo", "Prov=Provincia"}, [](Igualar& i) {
        EXPECT_EQ(i.Cancelar->text(), "&Salir");
        EXPECT_TRUE(i.Cancelar->isEnabled());
        EXPECT_FALSE(i.Aceptar->isEnabled());
    });
    EXPECT_EQ(Estaciones("Indicativo, Provincia"), QStringList{"EA4ABC|TOLEDO"});
    EXPECT_EQ(Qsos("Indicativo"), antes);
}

// A source of these columns, all text but `Num`.
void OrigenDe(const QString& ruta, const QStringList& columnas, const QVector<QVariantList>& filas) {
    // Builds Log.mdb from a list of column names. Each row must give its values in the same order
    // as columnas.
    bv::test::TablaJet log{QStringLiteral("Log"), {}, filas};
    for (const QString& c : columnas)
        log.columnas.append(c == u"Num" ? bv::test::ColumnaJet{c, TipoJet::Largo} : bv::test::ColumnaJet{c, TipoJet::Texto, 40});
    ASSERT_TRUE(bv::test::escribeJet4(ruta, {{log}, {}}));
}

// Countries of their own: EA and EA8, so that the bare call and the full
// callsign can differ.
void PaisesEaYCanarias(const QString& ruta) {
    auto paises = Database::open(ruta);
    // The prefixes and entities of the folder are replaced, all but the "***" entity, so that no
    // other prefix can decide the country in the test.
    paises->execute(QStringLiteral("DELETE FROM Prefijos"));
    paises->execute(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc <> '***'"));
    struct Entidad {
        const char *dxcc, *pais, *continente, *itu;
    };
    // The country name is read as UTF-8 because of its Ñ; the other fields are plain ASCII. Each
    // entity has one prefix equal to its key, so "EA8/EA4ABC" can resolve to EA8 and "EA4ABC" to
    // EA.
    for (const Entidad& e : {Entidad{"EA", "ESPAÑA", "EU", "37"}, Entidad{"EA8", "CANARIAS", "AF", "36"}}) {
        paises->execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Continente, Waz, Itu) VALUES (?, ?, ?, '33', ?)"),
                        {QString::fromLatin1(e.dxcc), QString::fromUtf8(e.pais), QString::fromLatin1(e.continente),
                         QString::fromLatin1(e.itu)});
        paises->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                        {QString::fromLatin1(e.dxcc), QString::fromLatin1(e.dxcc)});
    }
}

// Repeated calls, with and without a slash part, and a call longer than its field. The directory
// pass finishes before the logbook pass reads the cards, so a late value in the source shows in
// earlier QSOs too.
TEST_F(ConversionSarmex, CasosDelLibroYDelDirectorio) {
    PaisesEaYCanarias(carpeta.Paises());
    const int largo = Database::open(carpeta.Ruta("Estacion.Mdb"))
                          ->tableDef(QStringLiteral("Estaciones"))
                          .field(QStringLiteral("Indicativo"))
                          ->size;
    ASSERT_GT(largo, 0);
    // Three characters longer than the field allows, whatever its size. Both long records must
    // land on the one card whose key is the cut text.
    const QString largoEntero = QStringLiteral("EA4") + QString(largo, u'X');
    const QString cortado = largoEntero.left(largo);
    // The operators of EA4ABC come as ANA, empty, LUIS: the empty one does not erase ANA and LUIS
    // replaces it. The first two rows also carry an empty time, which becomes 00:00, and "hola" as
    // a QSL mark, which gives no date.
    OrigenDe(carpeta.Ruta("Log.mdb"), {"Call", "Fecha", "Hora", "QslR", "Base", "Propio", "Num", "Oper", "Modo"},
             {{"QRP/EA4ABC", "01/02/2024", "", "S", "MOVIL", "EA9ZZZ", 17, "ANA", "CW"},
              {"EA4ABC", "01/02/2024", "7:05", "hola", "", QVariant(), QVariant(), "", "USB"},
              {"EA8/EA4ABC", "01/02/2024", "2359", "N", QVariant(), QVariant(), 18, "LUIS", "LSB"},
              {largoEntero, "01/02/2024", "1200", QVariant(), QVariant(), QVariant(), QVariant(), "PEPE", "CW"},
              {largoEntero, "01/02/2024", "12:00", QVariant(), QVariant(), QVariant(), QVariant(), "JUAN", "CW"}});
    script.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    Convierte({"Call=Indicativo", "Fecha=FechaQso", "Hora=HoraQso", "QslR=FechaReciboQsl", "Base=Base",
               "Propio=IndicativoPropio", "Num=NumeroQso", "Oper=Operador", "Modo=Modo"});
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join(u'\n').toStdString();
    EXPECT_TRUE(script.texts()[1].startsWith("El proceso de CONVERSION ha finalizado correctamente."));
    // One card per call, each field the last non-empty value met, the
    // country of the bare call; the long call found again by its stored key.
    EXPECT_EQ(Estaciones("Indicativo, Operador, Pais"),
              (QStringList{"EA4ABC|LUIS|ESPAÑA", cortado + "|JUAN|ESPAÑA"}));
    const QString hoy = bv::platform::Clock::nowUtc().date().toString(QStringLiteral("dd-MM-yyyy"));
    // The card's operator over the mapped one; the country of the full
    // callsign; the own callsign over a mapped one.
    EXPECT_EQ(Qsos("Indicativo, Barra, HoraQso, FechaReciboQsl, Base, IndicativoPropio, NumeroQso, Operador, Modo, "
                   "RsRecibido, Dxcc, Continente, Itu"),
              (QStringList{"EA4ABC|/QRP|00:00|" + hoy + "|MOVIL|EA4XYZ|17|LUIS|CW|599|EA|EU|37",
                           "EA4ABC||07:05||FIJA|EA4XYZ||LUIS|SSB|59|EA|EU|37",
                           "EA4ABC|EA8/|23:59||FIJA|EA4XYZ|18|LUIS|SSB|59|EA8|AF|36",
                           cortado + "||12:00||FIJA|EA4XYZ||JUAN|CW|599|EA|EU|37",
                           cortado + "||12:00||FIJA|EA4XYZ||JUAN|CW|599|EA|EU|37"}));
}

// A real Jet 4 log as other programs write it: the time in a date/time
// column (the day of 30-12-1899) gives its hours and minutes; the country is
// the one of the QSO's date, as the logbook resolves it; a row without its
// date or its callsign is left out and named; a new card keeps empty fields
// as zero-length text.
TEST_F(ConversionSarmex, HoraDeFechaHoraPaisDeSuFechaYFilasOmitidas) {
    AntillasConPj2Abc(carpeta);
    const auto hora = [](int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); };
    // Two QSOs of the same call years apart, then a row without date and a row without call. Both
    // time and date come as date/time columns, as opposed to the text times used above.
    bv::test::TablaJet log{QStringLiteral("Log"),
                           {{QStringLiteral("Call"), TipoJet::Texto, 20},
                            {QStringLiteral("Fecha"), TipoJet::Fecha},
                            {QStringLiteral("Hora"), TipoJet::Fecha},
                            {QStringLiteral("Op"), TipoJet::Texto, 20}},
                           {{"PJ2ABC", QDateTime(QDate(2009, 5, 1), QTime(0, 0)), hora(14, 25), QVariant()},
                            {"PJ2ABC", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), hora(9, 5), "LUIS"},
                            {"EA4ABC", QVariant(), hora(10, 0), "ANA"},
                            {QVariant(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)), hora(11, 0), QVariant()}}};
    ASSERT_TRUE(bv::test::escribeJet4(carpeta.Ruta("Log.mdb"), {{log}, {}}));
    script.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    Convierte({"Call=Indicativo", "Fecha=FechaQso", "Hora=HoraQso", "Op=Operador"});
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join(u'\n').toStdString();
    EXPECT_TRUE(script.texts()[1].endsWith("\n\n- QSO sin fecha válida que no se han guardado: 1 (EA4ABC).\n"
                                           "- Registros sin indicativo que no se han guardado: 1 (registro 4)."))
        << script.texts()[1].toStdString();
    // The same call gets PJ2-A in 2009 and PJ2 in 2024, so the country has to be looked up with
    // the date of each QSO.
    EXPECT_EQ(Qsos("Indicativo, FechaQso, HoraQso, Dxcc"),
              (QStringList{"PJ2ABC|01-05-2009|14:25|PJ2-A", "PJ2ABC|05-03-2024|09:05|PJ2"}));
    // EA4ABC was left out of the logbook for its missing date, yet its card exists with ANA. The
    // zeros say that the unmapped fields of new cards are not null.
    EXPECT_EQ(Estaciones("Indicativo, Operador, Provincia IS NULL, Poblacion IS NULL"),
              (QStringList{"EA4ABC|ANA|0|0", "PJ2ABC|LUIS|0|0"}));
}

// With no records the run still goes through both passes: it asks, reports success and leaves
// logbook and directory without new rows.
TEST_F(ConversionSarmex, FuenteVaciaPreguntaYTermina) {
    OrigenDe(carpeta.Ruta("Log.mdb"), {"Call"}, {});
    const QStringList antes = Qsos("Indicativo");
    script.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    Convierte({"Call=Indicativo"}, [](Igualar& i) { EXPECT_EQ(i.Cancelar->text(), "&Salir"); });
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(script.texts()[0], "¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?");
    EXPECT_TRUE(script.texts()[1].startsWith("El proceso de CONVERSION ha finalizado correctamente."));
    EXPECT_EQ(Qsos("Indicativo"), antes);
    EXPECT_TRUE(Estaciones("Indicativo").isEmpty());
}

// Run by the next test in a child process over that test's folder; it
// kills itself with SIGKILL once the logbook pass has written every row,
// just before that pass commits.
TEST(ConversionMatada, Hijo) {
    // In an ordinary run of the suite this test is skipped; it acts only when the parent test has
    // set the variable for its child process.
    if (qEnvironmentVariableIsEmpty("BV_PRUEBA_HIJO_CONVERSION")) GTEST_SKIP();
    Respuestas() = RespuestasMdb();
    BoxScript guion;
    guion.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    SRlogBv ventana;
    ASSERT_TRUE(ventana.Load());
    ventana.File1->refresh();
    ventana.File1->setCurrentItem(ventana.File1->findItems(QStringLiteral("Log.mdb"), Qt::MatchExactly).value(0));
    ventana.ListaTablas->setCurrentItem(ventana.ListaTablas->findItems(QStringLiteral("Log"), Qt::MatchExactly).value(0));
    ventana.AlAbrirIgualar = [](Igualar& i) {
        // The kill is armed inside the hook, after the window has loaded, so that the commits
        // counted start with those of the conversion.
        i.Equivalencia->addItems({"Call=Indicativo", "Oper=Operador"});
        // The station pass commits first, the logbook pass second.
        bv::db::testing::killAtCommit(bv::db::testing::CommitPoint::Before, 2);
        // The process should die inside this click. The next line is reached only if it does not,
        // and then the child ends normally, which the parent takes as a failure.
        i.Aceptar->click();
        i.Cancelar->click();
    };
    ventana.Aceptar->click();
}

TEST_F(ConversionSarmex, UnProcesoMatadoNoDejaNingunQso) {
    QVector<QVariantList> filas;
    // Calls EA0ZZ to EA299ZZ, all different, so the directory must end with exactly 300 cards.
    for (int k = 0; k < 300; ++k) filas.append({QStringLiteral("EA%1ZZ").arg(k), QStringLiteral("OP")});
    OrigenDe(carpeta.Ruta("Log.mdb"), {"Call", "Oper"}, filas);
    const QStringList antes = Qsos("Indicativo");
    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BV_PRUEBA_HIJO_CONVERSION"), QStringLiteral("1"));
    // Points the child at this test's folder, so both processes work on the same files.
    env.insert(QStringLiteral("BRIVANTE_HOME"), carpeta.Ruta(QString()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hijo.setProcessEnvironment(env);
    // The child is this same executable, limited by the filter to the one test that kills itself.
    hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ConversionMatada.Hijo")});
    ASSERT_TRUE(hijo.waitForFinished(120000));
    // SIGKILL shows as a crash exit. A normal exit means that the kill never came and that the
    // checks below would prove nothing.
    EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit) << hijo.readAllStandardOutput().toStdString();
    QString informe;
    EXPECT_TRUE(carpeta.AbreLibro()->integrityCheck(&informe)) << informe.toStdString();
    // The rows had been written but not committed, so none of the 300 may be visible after
    // reopening.
    EXPECT_EQ(Qsos("Indicativo"), antes);
    // The station pass had committed: the kill came in the logbook pass.
    EXPECT_TRUE(Database::open(carpeta.Ruta("Estacion.Mdb"))->integrityCheck(&informe)) << informe.toStdString();
    EXPECT_EQ(Estaciones("Indicativo").size(), 300);
}

// Refusals before or during a pass leave nothing of that pass.
class ConversionRechazada : public ConversionSarmex, public ::testing::WithParamInterface<int> {};

// Each case is refused at a different point: before any pass, at a bad date in the logbook pass,
// and at a row the database itself rejects. In the last two the first record was good, and it must
// not stay in the logbook either.
TEST_P(ConversionRechazada, SinNadaAMedias) {
    const QDateTime d(QDate(2003, 5, 21), QTime(0, 0));
    const auto reg = [&](const char* ind, const QVariant& prov) {
        return Registro(ind, d, "1200", "CW", {}, {}, prov, {}, {}, banda);
    };
    // estaciones does double duty: it is the expected directory, and when empty it tells that the
    // refusal came at the start, before the directory pass and the question.
    struct Caso {
        QStringList pares;
        QVector<QVariantList> filas;
        bool disparador;
        QString mensaje;
        QStringList estaciones;
    };
    const Caso casos[] = {
        {{"Prov=Provincia"}, {reg("EA4ABC", "X")}, false, "Falta la equivalencia del campo Indicativo", {}},
        {{"Call=Indicativo", "Prov=FechaQso"},
         {reg("EA4ABC", {}), reg("EA4XX", "zz")},
         false,
         "La fecha «zz» del registro 2 no es válida.",
         {"EA4ABC", "EA4XX"}},
        {{"Call=Indicativo", "Fecha=FechaQso"},
         {reg("EA4ABC", {}), reg("K1BAD", {})},
         true,
         "El registro 2 (K1BAD) no se ha podido guardar en el libro",
         {"EA4ABC", "K1BAD"}},
    };
    const Caso& c = casos[GetParam()];
    Origen(c.filas);
    // The trigger makes the insertion of K1BAD fail inside the database, which stands for a
    // failure that the importer cannot foresee from the data.
    if (c.disparador)
        carpeta.AbreLibro()->execute(
            QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON LibroRidedir WHEN NEW.Indicativo = 'K1BAD' "
                           "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    const QStringList antes = Qsos("Indicativo, FechaQso");
    // Yes is queued only when the question will appear; otherwise the first box is the error, and
    // it must get the Ok.
    if (!c.estaciones.isEmpty()) script.answer(bv::ui::Answer::Yes);
    script.answer(bv::ui::Answer::Ok);
    Convierte(c.pares, [&](Igualar& i) {
        // A refusal at the start gives the pairs back; one in a pass leaves only the exit.
        EXPECT_EQ(i.Aceptar->isEnabled(), c.estaciones.isEmpty());
        EXPECT_TRUE(i.Cancelar->isEnabled());
    });
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_TRUE(script.texts().last().startsWith(c.mensaje)) << script.texts().last().toStdString();
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(Qsos("Indicativo, FechaQso"), antes);
    EXPECT_EQ(Estaciones("Indicativo"), c.estaciones);
}
static std::string NombreRechazo(const ::testing::TestParamInfo<int>& info) {
    // The names follow the order of casos, as the parameter is an index into both arrays.
    static const char* const nombres[] = {"SinIndicativo", "FechaNoValida", "RegistroRechazado"};
    return nombres[info.param];
}
// Range(0, 3) gives 0, 1 and 2. A new case needs its name above and a higher end here, or it will
// not run.
INSTANTIATE_TEST_SUITE_P(Casos, ConversionRechazada, ::testing::Range(0, 3), NombreRechazo);

// The other-program importer on a database with two logbooks.
class VentanaPelmex : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas() = RespuestasMdb();
        const QString banda = AbreFilaBandas(*carpeta.AbreLibro()).bandas.value(5);
        // QB8CD appears twice, with identifiers 9 and 11, to show which one is taken when a
        // callsign has several logbooks.
        bv::test::TablaJet libros{QStringLiteral("LibrosRidedir"),
                                  {{QStringLiteral("IDLibro"), TipoJet::Largo}, {QStringLiteral("Desc"), TipoJet::Texto, 20}},
                                  {{7, QStringLiteral("QA1ZZ")}, {9, QStringLiteral("QB8CD")}, {11, QStringLiteral("QB8CD")}}};
        // The QSOs of logbooks 7 and 9 are mixed in one table and told apart by IDLibro. The dates
        // are text, and the first row carries a Base other than the default.
        bv::test::TablaJet qso{QStringLiteral("QSO"),
                               {{QStringLiteral("IDLibro"), TipoJet::Largo},
                                {QStringLiteral("Call"), TipoJet::Texto, 20},
                                {QStringLiteral("Fecha"), TipoJet::Texto, 10},
                                {QStringLiteral("Banda"), TipoJet::Texto, 8},
                                {QStringLiteral("Base"), TipoJet::Texto, 8},
                                {QStringLiteral("Rs"), TipoJet::Texto, 3}},
                               {{9, QStringLiteral("QA1BCD/QB8CD"), QStringLiteral("05/01/2024"), banda,
                                 QStringLiteral("MOVIL"), QVariant()},
                                {7, QStringLiteral("EA-4ABC"), QStringLiteral("05/01/2024"), banda, QVariant(), QVariant()},
                                {9, QStringLiteral("EA-4ABC"), QStringLiteral("06/01/2024"), banda, QVariant(), QStringLiteral("57")}}};
        ASSERT_TRUE(bv::test::escribeJet4(carpeta.Ruta("Otro.mdb"), {{libros, qso}, {}}));
        // The same QSO table without LibrosRidedir, so the file is a readable Access database that
        // does not belong to the other program.
        ASSERT_TRUE(bv::test::escribeJet4(carpeta.Ruta("Ajeno.mdb"), {{qso}, {}}));
        ASSERT_TRUE(ventana.Load());
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    void Elige(const char* nombre) {
        const auto hallados = ventana.File1->findItems(QString::fromLatin1(nombre), Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << nombre;
        ventana.File1->setCurrentItem(hallados.first());
    }
    QStringList Filas(const QString& archivo, const QString& sql) { return FilasDe(carpeta.Ruta(archivo), sql); }

    CarpetaUrdimex carpeta;
    BoxScript script;
    SRlogVortana ventana;
};

// The checks run in a fixed order: callsign, then file, then the logbook inside the file. Each
// case satisfies one step more than the case before it, except that the foreign file gives two
// messages in a row.
TEST_F(VentanaPelmex, MensajesEnSuOrden) {
    EXPECT_TRUE(ventana.windowTitle().startsWith("Importar de Vortana-Versión "));
    EXPECT_FALSE(ventana.ListaTablas->isVisible());
    struct Caso {
        const char* libro;
        const char* fichero;
        QStringList textos;
    };
    const Caso casos[] = {
        {"", nullptr, {"Falta indicativo del Libro de Ridedir que quiere convertir"}},
        {"QB8CD", nullptr, {"No se ha seleccionado el fichero Vortana"}},
        {"QB8CD", "Ajeno.mdb",
         {"La Base de Datos no existe o no pertenece al programa Vortana", "No hay Libro de Ridedir para este indicativo"}},
        {"QX9XX", "Otro.mdb", {"No hay Libro de Ridedir para este indicativo"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.libro);
        // A box script for each case, so that its texts start empty and can be compared as a
        // whole.
        BoxScript guion;
        ventana.Libro->setText(QString::fromLatin1(c.libro));
        if (c.fichero) Elige(c.fichero);
        else ventana.File1->setCurrentRow(-1);
        QTest::keyClick(&ventana, Qt::Key_F12);
        EXPECT_EQ(guion.texts(), c.textos);
    }
}

// The callsign turns to capitals as it is typed, on light cyan while the
// box has the focus.
TEST_F(VentanaPelmex, ElIndicativoSeTecleaEnMayusculas) {
    ventana.activateWindow();
    ventana.Libro->setFocus();
    // Focus changes arrive through the event loop, so the test waits for them before it looks at
    // the colour or types.
    ASSERT_TRUE(bv::test::EsperaCondicion([&] { return ventana.Libro->hasFocus(); }));
    EXPECT_EQ(ventana.Libro->palette().color(QPalette::Base), QColor(192, 255, 255));
    QTest::keyClicks(ventana.Libro, QStringLiteral("qb8cd"));
    EXPECT_EQ(ventana.Libro->text(), QStringLiteral("QB8CD"));
    ventana.File1->setFocus();
    ASSERT_TRUE(bv::test::EsperaCondicion([&] { return !ventana.Libro->hasFocus(); }));
    EXPECT_EQ(ventana.Libro->palette().color(QPalette::Base), QColor(Qt::white));
}

// The other-program importer's questions name its own log.
TEST_F(VentanaPelmex, LasPreguntasNombranSuLog) {
    // Callsign and file must be good for Igualar to open; the import itself is not run in this
    // test.
    ventana.Libro->setText(QStringLiteral("QB8CD"));
    Elige("Otro.mdb");
    QStringList vistas;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* p = qobject_cast<PreguntaOrigen*>(QApplication::activeModalWidget());
        if (!p || !bv::test::TieneElTeclado(p) || p->property("hecha").toBool()) return;
        p->setProperty("hecha", true);
        vistas << p->Label1->text() + QLatin1Char('|') + p->Label2->text();
        QTest::keyClick(p, Qt::Key_F12);
    });
    reloj.start(5);
    bool visto = false;
    ventana.AlAbrirIgualar = [&](Igualar& i) {
        visto = true;
        // Neither text matches a label or a rule, so each call brings up its question. The timer
        // accepts it without a line.
        QString banda = QStringLiteral("Ninguna"), modo = QStringLiteral("Cuac");
        i.NormalizaBandaMdb(banda);
        i.NormalizaModoOrigen(modo);
        QTest::keyClick(&i, Qt::Key_Escape);
    };
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_TRUE(visto);
    EXPECT_EQ(vistas,
              (QStringList{"     No he podido determinar la BANDA de trabajo del LOG de Vortana. Seleccione una banda "
                           "equivalente de la lista adjunta y pulse ACEPTAR|BANDA del LOG de Vortana",
                           "     No he podido determinar el MODO de trabajo del LOG de Vortana. Seleccione un modo "
                           "equivalente de la lista adjunta y pulse ACEPTAR|MODO del LOG de Vortana"}));
}

// Whole path of the second importer: the callsign typed in lower case selects the logbook, its
// QSOs alone go into the folder's logbook, and the directory is filled in the same run.
TEST_F(VentanaPelmex, SoloElLibroElegidoYTodoElDirectorio) {
    ventana.Libro->clear();
    ventana.Libro->setFocus();
    QTest::keyClicks(ventana.Libro, QStringLiteral("qb8cd"));
    EXPECT_EQ(ventana.Libro->text(), "QB8CD");
    Elige("Otro.mdb");
    script.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    bool visto = false;
    ventana.AlAbrirIgualar = [&](Igualar& i) {
        visto = true;
        EXPECT_EQ(i.windowTitle(), ventana.windowTitle());
        EXPECT_TRUE(i.isMaximized());
        EXPECT_EQ(i.geometry().size(), i.screen()->availableGeometry().size());
        QStringList fuentes;
        for (int k = 0; k < i.ListDbf->count(); ++k) fuentes << i.ListDbf->item(k)->text();
        // IDLibro is offered as a source field like the others, although the importer also uses it
        // to pick the rows.
        EXPECT_EQ(fuentes, (QStringList{"IDLibro", "Call", "Fecha", "Banda", "Base", "Rs"}));
        i.Equivalencia->addItems({"Call=Indicativo", "Fecha=FechaQso", "Banda=Banda", "Base=Base", "Rs=RsRecibido"});
        QTest::keyClick(&i, Qt::Key_F12);
        EXPECT_EQ(i.PanelCuentas->value(), 100);
        QTest::keyClick(&i, Qt::Key_Escape);
    };
    QTest::keyClick(&ventana, Qt::Key_F12);
    ASSERT_TRUE(visto);
    EXPECT_EQ(ventana.Sesion().LibroOrigen, 9);  // the first row of that callsign
    const QStringList textos = script.texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos[0], "¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?");
    // Of the three rows, the one of logbook 7 must not appear in the logbook below. "QA1BCD/QB8CD"
    // is stored under QB8CD with "QA1BCD/" as its slash part, its MOVIL becomes FIJA, and its
    // missing report stays empty instead of turning into 59.
    EXPECT_TRUE(textos[1].startsWith("El proceso de CONVERSION ha finalizado correctamente."));
    // Only logbook 9; Base always FIJA; no report defaults.
    EXPECT_EQ(Filas(QFileInfo(carpeta.Libro()).fileName(),
                    QStringLiteral("SELECT Indicativo, Barra, FechaQso, Base, RsRecibido, RsEnviado FROM LibroRidedir "
                                   "ORDER BY rowid")),
              (QStringList{"QB8CD|QA1BCD/|05-01-2024|FIJA||", "EA-4ABC||06-01-2024|FIJA|57|"}));
    // Every row feeds the directory, dashes kept, a long part after the slash taken as the call.
    EXPECT_EQ(Filas(QStringLiteral("Estacion.Mdb"), QStringLiteral("SELECT Indicativo FROM Estaciones ORDER BY Indicativo")),
              (QStringList{"EA-4ABC", "QB8CD"}));
}

}  // namespace
