// The conversion of an earlier version's logbook through the window
// `ImporLog`: old logbooks written here as SQLite files and as Access files of
// the Jet writer, appended to a logbook copied from the shipped template.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "PruebaImportacion.h"
#include "importers/ImporLog.h"
#include "comun/avisos/BaseDanada.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/EscritorJet4.h"
#include "support/TempFolder.h"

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

// An old logbook's `LibroRidedir` as SQLite: text fields of 30 but those named.
void LibroViejo(const QString& ruta, const QVector<FieldDef>& campos, const QVector<QVariantList>& filas) {
    // The file is SQLite whatever extension `ruta` carries, so the same helper makes sources named
    // `.Mdb` that the window lists like Access ones.
    auto base = Database::create(ruta);
    base->createTable({QStringLiteral("LibroRidedir"), campos, {}});
    auto rs = base->openRecordset(QStringLiteral("LibroRidedir"), bv::db::RecordsetType::Table);
    for (const QVariantList& fila : filas) {
        rs->addNew();
        // A row may be shorter than the field list. Positions past its end, and those given as
        // `{}`, are not set and stay Null, whereas "" is written as an empty text; the tests below
        // rely on that difference, for instance in Barra and Edicion.
        for (int c = 0; c < fila.size(); ++c)
            if (fila[c].isValid()) rs->setValue(c, fila[c]);
        rs->update();
    }
    rs->close();
    base->close();
}

// The name goes through Latin-1, so field names given here must stay within that set.
FieldDef T(const char* nombre, int largo = 30) {
    return FieldDef::text(QString::fromLatin1(nombre), largo);
}

// The logbook's rows, the fields named, each as text ("<null>" for Null).
QList<QStringList> Filas(const QString& libro, const QStringList& campos) {
    auto base = Database::open(libro, Database::Mode::ReadOnly);
    // There is no ORDER BY: callers count the rows before a run and index from that count, so they
    // depend on the appended rows coming after the old ones.
    auto rs = base->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"), bv::db::RecordsetType::Snapshot);
    QList<QStringList> out;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList fila;
        for (const QString& c : campos) {
            const QVariant v = rs->value(c);
            // Null is told apart from the empty text, and a date loses its time:
            // 2001-02-03T00:00:00 reads as "2001-02-03".
            fila << (v.isNull() ? QStringLiteral("<null>")
                                : v.metaType().id() == QMetaType::QDate     ? v.toDate().toString(Qt::ISODate)
                                : v.metaType().id() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate)
                                                                             : v.toString());
        }
        out << fila;
    }
    return out;
}

// What a run leaves is spread over two places. The titles, button states and progress are those of
// the last `Convierte`, while `script` gathers the boxes of the whole test, so a test that
// converts more than once must compare with the number of boxes it had before.
class ConversionVersion : public ::testing::Test {
protected:
    // Opens the window on the test folder, chooses `fichero` and presses F12.
    void Convierte(const QString& fichero) {
        // The source path in `rutas()` is empty; the file to convert comes from the selection made
        // in the window's list, which shows the test folder.
        ImporLog ventana(rutas(), carpeta.Ruta(QString()), nullptr);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        EXPECT_EQ(ventana.PanelProceso()->title(), "PROCESO DE CONVERSION");
        // An ASSERT in this helper ends the helper and not the test that called it. The members
        // below then keep their earlier values, and the test goes on to its own checks.
        const auto hallados = ventana.File1()->findItems(fichero, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << fichero.toStdString();
        ventana.File1()->setCurrentItem(hallados.first());
        // The results are read straight after the key, so the conversion has to be over when
        // `keyClick` returns; one that ran later, from a timer or a thread, would be read too
        // early.
        QTest::keyClick(&ventana, Qt::Key_F12);
        // Copied into the fixture because the window and its widgets are destroyed when this
        // method returns.
        titulo = ventana.PanelProceso()->title();
        salir = ventana.BotonCancelar()->text();
        aceptarActivo = ventana.BotonAceptar()->isEnabled();
        avance = ventana.PanelCuentas()->value();
    }
    RutasConversionVersion rutas() const {
        // The own callsign is 34 characters on purpose, longer than the 24 that the logbook keeps
        // of it.
        return {QString(), carpeta.Libro(), carpeta.Paises(), QStringLiteral("EA4XYZ/P-MUY-LARGO-DE-VEINTICUATRO")};
    }
    qint64 Cuenta() {
        // The logbook is opened anew for each count, so the number is that of the file and not of
        // a connection held since before the run.
        return carpeta.AbreLibro()->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
    }

    CarpetaUrdimex carpeta;
    BoxScript script;
    QString titulo, salir;
    // These start at values that a finished conversion does not leave (it gives false and 100), so
    // a `Convierte` that stopped early cannot pass for a finished one.
    bool aceptarActivo = true;
    int avance = -1;
};

// The order of the columns in each row of `esperadas` in the next test; a field added here needs a
// value at the same place in all six rows.
const QStringList kVista{"Indicativo", "Barra", "Modo", "Provincia", "IndicativoPropio", "QsoVia", "Base",
                         "Dxcc",       "Waz",   "Itu",  "Continente", "Concurso", "Edicion", "FechaQso"};

// Each source row exercises a different mix of rules: QRP/ moved behind the callsign, sidebands
// joined as SSB, defaults for missing fields, and country data looked up from the callsign.
// Sobrante has no counterpart among the fields checked and must not stop the run.
TEST_F(ConversionVersion, NormalizacionFilaPorFila) {
    // The expected rows are found by position after this count, so the test does not need the
    // copied logbook to be empty.
    const qint64 antes = Cuenta();
    LibroViejo(carpeta.Ruta("Vortana.Mdb"),
               {T("Indicativo"), T("Barra"), T("Modo"), T("Qth"), T("Concurso"), T("Edicion"), T("Dxcc"), T("Waz"),
                T("Itu"), T("Continente"), FieldDef::of("FechaQso", FieldType::Date), T("Sobrante"),
                T("QsoVia"), T("Base")},
               {
                   // call, barra, mode, qth, contest, edition, dxcc, waz, itu, cont, date, extra, via, base
                   {"EA4ABC", {}, "USB", "MADRID", {}, {}, "X", "1", "2", "OC", QDate(2001, 2, 3), "fuera", {}, {}},
                   {"QRP/EA4ABC", "", "usb", "", "CQWW", {}, {}, {}, {}, {}, {}, {}, "B", "PORT"},
                   {"QRP/EA4ABC", "P/", "LSB", {}, "CQWW", "2005", {}, {}, {}, {}, {}, {}, {}, {}},
                   {"EA8\\XYZ", "P/", "CW", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
                   {"QRP/EA4\\B", {}, "CW", {}, {}, "", {}, {}, {}, {}, {}, {}, {}, {}},
                   {"QQQ", {}, "FM", {}, {}, {}, "ZZ", "99", "98", "XX", {}, {}, {}, {}},
               });
    Convierte(QStringLiteral("Vortana.Mdb"));
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "El proceso de conversión ha finalizado");
    EXPECT_EQ(script.boxes()[0].icon, Icon::Information);
    EXPECT_EQ(titulo, "CONVIRTIENDO DATOS LIBRO DE RIDEDIR");
    EXPECT_EQ(salir, "&Salir");
    EXPECT_FALSE(aceptarActivo);
    EXPECT_EQ(avance, 100);
    const auto filas = Filas(carpeta.Libro(), kVista);
    ASSERT_EQ(filas.size(), antes + 6);
    const QString nulo = QStringLiteral("<null>");
    // The own callsign is cut to the size of the logbook's field.
    const QString propio = QStringLiteral("EA4XYZ/P-MUY-LARGO-DE-VE");
    // USB and LSB become SSB but "usb" stays, as the comparison minds the case. QRP/ in the
    // callsign replaces the row's own Barra ("P/" gives "/QRP"), and the backslash turns into a
    // hyphen in that same row but not in EA8\XYZ. A contest without an edition gets 2000, while an
    // empty edition without a contest ends as Null. The country found overrides Dxcc, zones and
    // continent (X, 1, 2, OC become EA, 14, 37, EU); QQQ has none and keeps ZZ, 99, 98, XX.
    const QList<QStringList> esperadas{
        {"EA4ABC", "", "SSB", "MADRID", propio, "N", "FIJA", "EA", "14", "37", "EU", nulo, nulo, "2001-02-03"},
        {"EA4ABC", "/QRP", "usb", nulo, propio, "B", "PORT", "EA", "14", "37", "EU", "CQWW", "2000", nulo},
        {"EA4ABC", "/QRP", "SSB", nulo, propio, "N", "FIJA", "EA", "14", "37", "EU", "CQWW", "2005", nulo},
        {"EA8\\XYZ", "P/", "CW", nulo, propio, "N", "FIJA", "EA8", "33", "36", "AF", nulo, nulo, nulo},
        {"EA4-B", "/QRP", "CW", nulo, propio, "N", "FIJA", "EA", "14", "37", "EU", nulo, nulo, nulo},
        {"QQQ", "", "FM", nulo, propio, "N", "FIJA", "ZZ", "99", "98", "XX", nulo, nulo, nulo},
    };
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(filas[antes + i], esperadas[i]) << "fila " << i + 1;
}

// Qth fills Provincia when the source has no Provincia field, and Provincia wins when both exist.
// The name is matched with its case: a source whose field is "provincia" leaves the destination
// Null.
TEST_F(ConversionVersion, ProvinciaSeBuscaPorSuNombreExacto) {
    struct Caso {
        const char* nombre;
        QVector<FieldDef> campos;
        QString esperada;
    };
    const QString nulo = QStringLiteral("<null>");
    const QVector<Caso> casos{
        {"Qth.mdb", {T("Indicativo"), T("Qth")}, "TOLEDO"},
        {"Ambos.mdb", {T("Indicativo"), T("Qth"), T("Provincia")}, "CUENCA"},
        {"Minusculas.mdb", {T("Indicativo"), T("provincia")}, nulo},
    };
    for (const Caso& c : casos) {
        // The prefix matters: the window lists names of this form, and `Convierte` fails on a file
        // that is not in its list.
        const QString nombre = QStringLiteral("LibroDe%1").arg(QString::fromLatin1(c.nombre));
        QVariantList fila{"EA4ABC", "TOLEDO", "CUENCA"};
        // The row is cut to the fields of the case: with Indicativo and Qth it keeps EA4ABC and
        // TOLEDO, with three fields also CUENCA. The lower-case field would receive TOLEDO by its
        // position, so it is given a province of its own.
        fila = fila.mid(0, c.campos.size());
        if (c.campos.size() == 2 && c.campos[1].name == u"provincia") fila[1] = "SORIA";
        LibroViejo(carpeta.Ruta(nombre), c.campos, {fila});
        Convierte(nombre);
        const auto filas = Filas(carpeta.Libro(), {"Provincia"});
        // The cases share one logbook and each adds one row, so the last row is that of the case
        // just run.
        EXPECT_EQ(filas.last().first(), c.esperada) << c.nombre;
    }
}

TEST_F(ConversionVersion, VaciaDosVecesYFalloSinAnadir) {
    const qint64 antes = Cuenta();
    LibroViejo(carpeta.Ruta("LibroDeVacio.mdb"), {T("Indicativo")}, {});
    Convierte(QStringLiteral("LibroDeVacio.mdb"));
    // With no rows to convert the panel keeps its opening title, unlike a run that has some, yet
    // the button still changes to its closing text.
    EXPECT_EQ(titulo, "PROCESO DE CONVERSION");
    EXPECT_EQ(salir, "&Salir");
    EXPECT_EQ(Cuenta(), antes);

    LibroViejo(carpeta.Ruta("LibroDeDos.mdb"), {T("Indicativo"), T("Modo")}, {{"EA4ABC", "CW"}, {"EA4ABD", "CW"}});
    Convierte(QStringLiteral("LibroDeDos.mdb"));
    // The conversion does not look for repeats: converting the same two QSOs twice leaves four
    // rows more.
    Convierte(QStringLiteral("LibroDeDos.mdb"));
    EXPECT_EQ(Cuenta(), antes + 4);

    // A value that does not convert, at the third row: nothing of the run stays.
    LibroViejo(carpeta.Ruta("LibroDeMalo.mdb"), {T("Indicativo"), T("NumeralRecibido")},
               {{"EA4ABC", "1"}, {"EA4ABD", "2"}, {"EA4ABE", "tres"}, {"EA4ABF", "4"}});
    // The boxes of the two runs before are still in `script`, so the new one is recognised by the
    // count growing by one.
    const int cajas = int(script.boxes().size());
    Convierte(QStringLiteral("LibroDeMalo.mdb"));
    ASSERT_EQ(int(script.boxes().size()), cajas + 1);
    const RecordedBox& caja = script.boxes().back();
    EXPECT_EQ(caja.icon, Icon::Critical);
    EXPECT_TRUE(caja.text.contains(QStringLiteral("NumeralRecibido"))) << caja.text.toStdString();
    // The record number in the message counts from 1.
    EXPECT_TRUE(caja.text.contains(QStringLiteral("registro 3"))) << caja.text.toStdString();
    // After a failure the accept button stays enabled, whereas a finished conversion disables it.
    EXPECT_TRUE(aceptarActivo);
    // Still the four rows of the earlier runs: the two good ones that precede the bad value are
    // not kept.
    EXPECT_EQ(Cuenta(), antes + 4);
}

TEST_F(ConversionVersion, SinFicheroOAjenoDaUnMensaje) {
    const qint64 antes = Cuenta();
    carpeta.Escribe("LibroDeTexto.mdb", QByteArray("no es una base de datos\n"));
    carpeta.Escribe("Otro.mdb", QByteArray("x"));
    carpeta.Escribe("VORTANA.MDB.bak", QByteArray("x"));
    // A sound SQLite file with a listed name but without the table LibroRidedir, as opposed to the
    // text file, which is no database at all.
    Database::create(carpeta.Ruta("LibroDeOtra.mdb"))->createTable({QStringLiteral("Otra"), {T("A")}, {}});
    {
        // The window is driven here directly because `Convierte` insists on choosing a file, and
        // this case needs F12 pressed with nothing selected.
        ImporLog ventana(rutas(), carpeta.Ruta(QString()), nullptr);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        ventana.File1()->clearSelection();
        QTest::keyClick(&ventana, Qt::Key_F12);
        // The beep is recorded in the same list as the boxes, so the message is the second entry.
        ASSERT_EQ(script.boxes().size(), 2);
        EXPECT_EQ(script.boxes()[0].kind, RecordedBox::Kind::Beep);
        EXPECT_EQ(script.boxes()[1].text, "No se ha seleccionado Fichero de Vortana");
        EXPECT_EQ(script.boxes()[1].title, "ERROR SELECCION TABLA");
        EXPECT_TRUE(ventana.BotonAceptar()->isEnabled());
        EXPECT_TRUE(ventana.BotonCancelar()->isEnabled());
        // Only the old logbooks' names are listed, in any letter case.
        EXPECT_EQ(ventana.File1()->findItems("LibroDeTexto.mdb", Qt::MatchExactly).size(), 1);
        EXPECT_EQ(ventana.File1()->findItems("Otro.mdb", Qt::MatchExactly).size(), 0);
        EXPECT_EQ(ventana.File1()->findItems("VORTANA.MDB.bak", Qt::MatchExactly).size(), 0);
    }
    // Both files pass the filter by name and fail when converted; the user gets a single message
    // that names the file.
    for (const char* nombre : {"LibroDeTexto.mdb", "LibroDeOtra.mdb"}) {
        const int cajas = int(script.boxes().size());
        Convierte(QString::fromLatin1(nombre));
        ASSERT_EQ(int(script.boxes().size()), cajas + 1) << nombre;
        EXPECT_TRUE(script.boxes().back().text.contains(QString::fromLatin1(nombre))) << nombre;
    }
    EXPECT_EQ(Cuenta(), antes);
    // The source that is no database was the conversion's message: the
    // program's damaged-database box does not name it afterwards.
    EXPECT_TRUE(bv::db::isKnownDamaged(carpeta.Ruta("LibroDeTexto.mdb")));
    const int cajas = int(script.boxes().size());
    // The damaged file is already on record at this point, so the call returning false without a
    // new box shows that the file counts as announced.
    EXPECT_FALSE(bv::comun::AvisaDanadasNuevas(nullptr));
    EXPECT_EQ(int(script.boxes().size()), cajas);
}

// Odd values of every kind the old files hold, and what each row stores:
// the SQLite type and the value of every field that is not Null.
struct SinVentana : AnfitrionConversionVersion {
    // A host that ignores the title and the progress, so that `ConvierteVersionAnterior` can be
    // called on its own, without a window or message boxes; its outcome is then read from the
    // returned structure.
    void Proceso(const QString&) override {}
    void Avance(double) override {}
};

QList<QStringList> FilasGuardadas(const QString& libro, qint64 desde) {
    // SQLite itself describes each field, so nothing is lost in a conversion on the way: 12.5
    // stored as a number reads "real:12.5" and the same digits stored as text would read
    // "text:'12.5'".
    auto base = Database::open(libro, Database::Mode::ReadOnly);
    const QVector<FieldDef> campos = base->tableDef(QStringLiteral("LibroRidedir")).fields;
    QStringList columnas;
    for (const FieldDef& f : campos)
        columnas << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(f.name);
    // `desde` is the highest rowid before the run, which leaves out the rows that the logbook
    // already had.
    const QString sql = QStringLiteral("SELECT %1 FROM LibroRidedir WHERE rowid > %2 ORDER BY rowid")
                            .arg(columnas.join(u','))
                            .arg(desde);
    auto rs = base->openRecordset(sql, bv::db::RecordsetType::Snapshot);
    QList<QStringList> out;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList fila;
        for (int c = 0; c < campos.size(); ++c) {
            const QString v = rs->value(c).toString();
            // A Null reads "null:NULL" and is dropped, while an empty text reads "text:''" and
            // stays, so a field that changes from one to the other changes the result.
            if (v != u"null:NULL") fila << campos[c].name + u'=' + v;
        }
        out << fila;
    }
    return out;
}

TEST_F(ConversionVersion, CadaValorRaroSeGuardaConSuTipo) {
    const QString viejo = carpeta.Ruta("Vortana.Mdb");
    // The table is made without rows; they go in further down by plain SQL with bound values.
    LibroViejo(viejo,
               {T("NumeroQso"), FieldDef::of("FechaQso", FieldType::Date), T("FechaEnvioQsl"), T("Indicativo"),
                T("Barra"), T("Modo"), T("Qth"), T("Concurso"), T("Edicion"),
                FieldDef::of("Notas", FieldType::Memo), T("Minutos"), T("KmDistancia"),
                FieldDef::of("NumeralRecibido", FieldType::Long), FieldDef::of("Potencia", FieldType::Long),
                T("QsoVia"), T("Dxcc"), T("Banda")},
               {});
    // Both are longer than their destination: the note of 300 characters is kept to 255, and the
    // callsign of 29 to 24, ending in U.
    const QString largo(300, QLatin1Char('x'));
    const QString llamada = QStringLiteral("EA4ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // NumeroQso, FechaQso, FechaEnvioQsl, Indicativo, Barra, Modo, Qth, Concurso, Edicion, Notas,
    // Minutos, KmDistancia, NumeralRecibido, Potencia, QsoVia, Dxcc, Banda; stored as bound here.
    const QVector<QVariantList> filas{
        {"12", "2001-02-03T00:00:00", "2001-02-03T10:20:30", "QRP/EA4\\B", {}, "LSB", "MADRID", "CQWW", {},
         largo, "0", "12,5", qlonglong(7), qlonglong(100), {}, "X", "20"},
        {qlonglong(13), "2003-04-05", "05-06-2002", "EA8\\XYZ", "", "USB", "LEÓN", "", "2005", "señal",
         "-32768", "3", 3.0, {}, "B", {}, "40"},
        {"007", "", "", "EA4ÑU", "P/", "usb", {}, "CQWW", "", {}, qlonglong(5), {}, {}, qlonglong(-1), "", "",
         ""},
        {" 14", "2010-10-10T23:59:59", {}, llamada, {}, "CW", "", {}, {}, "", "14.0", "1e3", "8", {}, {}, {},
         "15"},
        {"-3", {}, "2001-02-28 12:00", "", "QRP/", "FM", {}, "TEST", {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {{}, "2012-02-29T00:00:00", "2012-02-29", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}};
    {
        // The block closes this connection before the conversion opens the same file.
        auto base = Database::open(viejo);
        const QString sql = QStringLiteral("INSERT INTO LibroRidedir VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (const QVariantList& fila : filas) base->execute(sql, fila);
    }
    // The highest rowid is needed here and not the count, because `FilasGuardadas` selects by
    // rowid and the two differ once rows have been deleted. In an empty table the Null converts to
    // 0, which selects every row.
    const qint64 antes =
        carpeta.AbreLibro()->scalar(QStringLiteral("SELECT max(rowid) FROM LibroRidedir")).toLongLong();
    const RutasConversionVersion rutas{viejo, carpeta.Libro(), carpeta.Paises(), QStringLiteral("EA4XYZ")};
    SinVentana anfitrion;
    const auto r = ConvierteVersionAnterior(rutas, anfitrion);
    // An empty `error` is the sign of success; a failed run gives its message there.
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.qsos, filas.size());
    const QList<QStringList> guardadas = FilasGuardadas(carpeta.Libro(), antes);
    // As the conversion wrote them when every value went through a QVariant.
    const QString equis(255, QLatin1Char('x'));
    // Numbers take a comma, an exponent or a leading blank: "12,5" is 12.5, "1e3" is 1000.0, " 14"
    // is 14. Dates lose their time, and 05-06-2002 is read day first, as 5 June. Empty texts leave
    // the field Null, as with Concurso in the second row, but Barra is stored as an empty text
    // even when the source has none. The last two rows have no callsign and so get no country
    // data.
    const QList<QStringList> esperadas{
        {"NumeroQso=integer:12", "Base=text:'FIJA'", "FechaQso=text:'2001-02-03T00:00:00'",
         "Indicativo=text:'EA4-B'", "Provincia=text:'MADRID'", "Banda=text:'20'", "Modo=text:'SSB'",
         "QsoVia=text:'N'", "Potencia=text:'100'", "Concurso=text:'CQWW'", "Edicion=text:'2000'",
         "NumeralRecibido=integer:7", "FechaEnvioQsl=text:'2001-02-03T00:00:00'",
         "Notas=text:'" + equis + "'", "KmDistancia=real:12.5", "Dxcc=text:'EA'", "Barra=text:'/QRP'",
         "Continente=text:'EU'", "Waz=text:'14'", "Itu=text:'37'", "IndicativoPropio=text:'EA4XYZ'",
         "Minutos=integer:0"},
        {"NumeroQso=integer:13", "Base=text:'FIJA'", "FechaQso=text:'2003-04-05T00:00:00'",
         "Indicativo=text:'EA8\\XYZ'", "Provincia=text:'LEÓN'", "Banda=text:'40'", "Modo=text:'SSB'",
         "QsoVia=text:'B'", "Edicion=text:'2005'", "NumeralRecibido=integer:3",
         "FechaEnvioQsl=text:'2002-06-05T00:00:00'", "Notas=text:'señal'", "KmDistancia=real:3.0",
         "Dxcc=text:'EA8'", "Barra=text:''", "Continente=text:'AF'", "Waz=text:'33'", "Itu=text:'36'",
         "IndicativoPropio=text:'EA4XYZ'", "Minutos=integer:-32768"},
        {"NumeroQso=integer:7", "Base=text:'FIJA'", "Indicativo=text:'EA4ÑU'", "Modo=text:'usb'",
         "QsoVia=text:'N'", "Potencia=text:'-1'", "Concurso=text:'CQWW'", "Edicion=text:'2000'",
         "Dxcc=text:'EA'", "Barra=text:'P/'", "Continente=text:'EU'", "Waz=text:'14'", "Itu=text:'37'",
         "IndicativoPropio=text:'EA4XYZ'", "Minutos=integer:5"},
        {"NumeroQso=integer:14", "Base=text:'FIJA'", "FechaQso=text:'2010-10-10T00:00:00'",
         "Indicativo=text:'EA4ABCDEFGHIJKLMNOPQRSTU'", "Banda=text:'15'", "Modo=text:'CW'", "QsoVia=text:'N'",
         "NumeralRecibido=integer:8", "KmDistancia=real:1000.0", "Dxcc=text:'EA'", "Barra=text:''",
         "Continente=text:'EU'", "Waz=text:'14'", "Itu=text:'37'", "IndicativoPropio=text:'EA4XYZ'",
         "Minutos=integer:14"},
        {"NumeroQso=integer:-3", "Base=text:'FIJA'", "Modo=text:'FM'", "QsoVia=text:'N'",
         "Concurso=text:'TEST'", "Edicion=text:'2000'", "FechaEnvioQsl=text:'2001-02-28T00:00:00'",
         "Barra=text:'QRP/'", "IndicativoPropio=text:'EA4XYZ'"},
        {"Base=text:'FIJA'", "FechaQso=text:'2012-02-29T00:00:00'", "QsoVia=text:'N'",
         "FechaEnvioQsl=text:'2012-02-29T00:00:00'", "Barra=text:''", "IndicativoPropio=text:'EA4XYZ'"},
    };
    EXPECT_EQ(guardadas, esperadas);

    // A value that does not convert, in the second row: quoted and named, nothing appended.
    struct Malo {
        const char* campo;
        QVariant valor;
        const char* citado;
    };
    // Several lie just past values accepted above: 2012-02-29 exists and 2001-02-29 does not,
    // Minutos takes -32768 but not 32768, and 3.0 is stored as the integer 3 while 2.5 is refused.
    const QVector<Malo> malos{{"FechaEnvioQsl", "2001-02-29", "2001-02-29"}, {"Minutos", "32768", "32768"},
                              {"Minutos", qlonglong(-40000), "-40000"},      {"NumeroQso", "1,5", "1,5"},
                              {"NumeroQso", " ", " "},                       {"NumeralRecibido", 2.5, "2.5"},
                              {"FechaQso", "ayer", "ayer"}};
    for (const Malo& m : malos) {
        RutasConversionVersion otras = rutas;
        otras.origen = carpeta.Ruta(QStringLiteral("LibroDe%1.mdb").arg(QString::fromLatin1(m.campo)));
        // Minutos and NumeroQso appear twice in the list and give the same file name, so the file
        // of the earlier case has to go before the table is created again.
        QFile::remove(otras.origen);
        LibroViejo(otras.origen, {T("Indicativo"), T(m.campo)}, {});
        // The first row holds a Null, which converts, so the failure falls on the second row and
        // the message must say record 2.
        Database::open(otras.origen)
            ->execute(QStringLiteral("INSERT INTO LibroRidedir VALUES ('EA4ABC', NULL), ('EA4ABD', ?)"),
                      {m.valor});
        EXPECT_EQ(ConvierteVersionAnterior(otras, anfitrion).error,
                  QStringLiteral("El valor '%1' del campo %2 no se puede convertir (registro 2). "
                                 "No se ha añadido ningún QSO.")
                      .arg(QString::fromUtf8(m.citado), QString::fromLatin1(m.campo)))
            << m.campo;
    }
    // Checked once after all the failed runs: the rows are still those of the good conversion, in
    // type and value.
    EXPECT_EQ(FilasGuardadas(carpeta.Libro(), antes), guardadas);
}

// ------------------------------------------------------------ Access files

bv::test::BaseJet LibroJet() {
    // The two rows cover accented text, a memo, and Null in several field types. The content is
    // fixed, because the test below builds the file again and compares it byte by byte with the
    // one on disk.
    bv::test::TablaJet libro{
        QStringLiteral("LibroRidedir"),
        {{QStringLiteral("NumeroQso"), TipoJet::Largo},
         {QStringLiteral("FechaQso"), TipoJet::Fecha},
         {QStringLiteral("Indicativo"), TipoJet::Texto, 15},
         {QStringLiteral("Barra"), TipoJet::Texto, 10},
         {QStringLiteral("Modo"), TipoJet::Texto, 8},
         {QStringLiteral("Qth"), TipoJet::Texto, 30},
         {QStringLiteral("Notas"), TipoJet::Memo},
         {QStringLiteral("Minutos"), TipoJet::Entero}},
        {{7, QDateTime(QDate(1998, 7, 4), QTime(0, 0)), QStringLiteral("EA4ÑÜ"), QVariant(),
          QStringLiteral("USB"), QStringLiteral("LEÓN"), QStringLiteral("señal débil"), 12},
         {8, QVariant(), QStringLiteral("QRP/EA8ABC"), QVariant(), QStringLiteral("CW"), QVariant(),
          QVariant(), QVariant()}}};
    return {{libro}, {}};
}

TEST_F(ConversionVersion, LibroAccessRealYDanado) {
    const QString ruta = carpeta.Ruta("Vortana.Mdb");
    ASSERT_TRUE(bv::test::escribeJet4(ruta, LibroJet()));
    // The fixture is an Access file as the system's own tools read it.
    QProcess exporta;
    exporta.start(QStringLiteral("mdb-export"), {ruta, QStringLiteral("LibroRidedir")});
    // Also false when `mdb-export` cannot be started, so the test needs that tool installed.
    ASSERT_TRUE(exporta.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(exporta.readAllStandardOutput()).contains(QStringLiteral("QRP/EA8ABC")));

    const qint64 antes = Cuenta();
    Convierte(QStringLiteral("Vortana.Mdb"));
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "El proceso de conversión ha finalizado");
    const auto filas = Filas(carpeta.Libro(), {"NumeroQso", "FechaQso", "Indicativo", "Barra", "Modo",
                                               "Provincia", "Notas", "Minutos", "Dxcc"});
    ASSERT_EQ(filas.size(), antes + 2);
    // The rules are those of the SQLite sources: USB becomes SSB, Qth goes to Provincia and a
    // missing Barra reads as empty. In the second row QRP/EA8ABC splits into EA8ABC and /QRP, and
    // the country is that of EA8.
    EXPECT_EQ(filas[antes],
              (QStringList{"7", "1998-07-04", "EA4ÑÜ", "", "SSB", "LEÓN", "señal débil", "12", "EA"}));
    EXPECT_EQ(filas[antes + 1],
              (QStringList{"8", "<null>", "EA8ABC", "/QRP", "CW", "<null>", "<null>", "<null>", "EA8"}));
    // The source was opened read-only: its bytes are as written.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bv::test::escribeJet4(LibroJet()));

    // Damaged copies end in a message naming the file, nothing appended.
    const QByteArray buena = bv::test::escribeJet4(LibroJet());
    QByteArray ruido = buena;
    // The first two pages of 4096 bytes stay intact, so the file still begins like a good one and
    // the damage lies further on. The filling is a fixed sequence (0, 131, 6, 137 and so on),
    // which makes a failure repeatable.
    for (qsizetype i = 2 * 4096; i < ruido.size(); ++i) ruido[i] = char((i * 131) & 0xff);
    // Two whole pages and 33 bytes of the third, so the file ends in the middle of a page.
    carpeta.Escribe("LibroDeCortado.mdb", buena.left(2 * 4096 + 33));
    carpeta.Escribe("LibroDeRuido.mdb", ruido);
    for (const char* nombre : {"LibroDeCortado.mdb", "LibroDeRuido.mdb"}) {
        const int cajas = int(script.boxes().size());
        Convierte(QString::fromLatin1(nombre));
        ASSERT_EQ(int(script.boxes().size()), cajas + 1) << nombre;
        EXPECT_EQ(script.boxes().back().icon, Icon::Critical) << nombre;
        EXPECT_TRUE(script.boxes().back().text.contains(QString::fromLatin1(nombre))) << nombre;
    }
    // The two rows are those of the good file converted first.
    EXPECT_EQ(Cuenta(), antes + 2);
}

// The folders are added one by one and none is removed, so each step shows which of those present
// wins. With none, the home folder itself is returned. BV22 under Wine is then found, Bv23 at home
// is preferred to it, and bv30 under Wine to both, so the place does not decide by itself. The
// names differ in letter case, and the path comes back as spelled on disk.
TEST(CarpetaVersionAnterior, PrimeraQueExisteEnCasaOWine) {
    bv::test::TempFolder casa;
    const QString raiz = casa.file(QString());
    const QString wine = QDir(raiz).filePath(QStringLiteral(".wine"));
    EXPECT_EQ(CarpetaVersionAnterior(raiz, wine), raiz);
    QDir(raiz).mkpath(QStringLiteral(".wine/drive_c/BV22"));
    EXPECT_EQ(CarpetaVersionAnterior(raiz, wine), QDir(wine).filePath(QStringLiteral("drive_c/BV22")));
    QDir(raiz).mkpath(QStringLiteral("Bv23"));
    EXPECT_EQ(CarpetaVersionAnterior(raiz, wine), QDir(raiz).filePath(QStringLiteral("Bv23")));
    QDir(raiz).mkpath(QStringLiteral(".wine/drive_c/bv30"));
    EXPECT_EQ(CarpetaVersionAnterior(raiz, wine), QDir(wine).filePath(QStringLiteral("drive_c/bv30")));
}

}  // namespace
