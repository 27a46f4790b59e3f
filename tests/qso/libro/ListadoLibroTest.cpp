// The logbook listing into `Listados` and its printed report, and the ADIF
// export of a query, on a logbook made from the shipped templates.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "LibroPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/ListadoLibro.h"
#include "support/Espera.h"
#include "support/LectorAdif.h"
#include "support/ValidaAdif.h"
#include "support/TempFolder.h"
#include "platform/files/ProgramFolder.h"

namespace {

using namespace bv;
using bv::test::LeeAdif;
using bv::test::Valor;

// gtest builds a new fixture for each test, so libro_ starts fresh every time and no test sees
// rows left by another.
class Listado : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so a logbook that could not be
    // prepared is reported once and not as a string of unrelated failures.
    void SetUp() override { ASSERT_TRUE(libro_.listo()); }

    // Adds n contacts numbered from 1 inside one transaction. The numbering restarts on each call,
    // so a test that calls this twice has to empty LibroRidedir in between or the numbers repeat.
    // Contact 2 gets the "/P" suffix, which Esperadas counts on.
    void Qsos(int n) {
        libro_.libro->beginTrans();
        for (int i = 1; i <= n; ++i)
            Qso({{"NumeroQso", i},
                 {"Indicativo", QStringLiteral("EA%1AB").arg(i)},
                 {"Barra", i == 2 ? "/P" : ""}});
        libro_.libro->commitTrans();
    }
    // Writes one contact from a set of ordinary values with those of the caller laid over them, so
    // a test names only the fields it cares about.
    void Qso(const QVariantMap& valores) {
        QVariantMap v{{"Base", "FIJA"},     {"FechaQso", QDate(2026, 3, 1)},
                      {"HoraQso", "10:00"}, {"Banda", "14"},
                      {"Modo", "SSB"},      {"RsEnviado", "59"},
                      {"RsRecibido", "59"}};
        // The overlay replaces by key. An empty QVariant therefore overwrites the default instead
        // of falling back to it, and a field name must be spelled in the same letter case as above
        // or both entries stay in the map.
        for (auto it = valores.begin(); it != valores.end(); ++it) v[it.key()] = it.value();
        auto rs = libro_.libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        rs->addNew();
        for (auto it = v.begin(); it != v.end(); ++it) rs->setValue(it.key(), it.value());
        rs->update();
    }
    // The order by NumeroQso fixes which contact lands on which line and which record comes first
    // in an export, so the expected rows and the reference files depend on it.
    std::unique_ptr<db::Recordset> Consulta() {
        return libro_.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY NumeroQso"));
    }
    // "pagina/linea/qso/indicativo/barra/propio/operador" per row.
    QStringList Filas() {
        // Reads the whole table without a filter, so rows surviving from an earlier listing would
        // show up as extra entries in the comparison.
        auto rs = libro_.libro->openRecordset(
            QStringLiteral(
                "SELECT Pagina, Linea, NumeroQso, Indicativo, Barra, IndicativoPropio, OperadorBase "
                "FROM Listados ORDER BY Pagina, Linea"),
            db::RecordsetType::Snapshot);
        QStringList filas;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList f;
            // The bound must match the seven columns of the SELECT above. Null becomes "~" so that
            // a column left unset can be told from one holding empty text, which leaves nothing
            // between two slashes.
            for (int i = 0; i < 7; ++i)
                f << (rs->value(i).isNull() ? QStringLiteral("~") : rs->value(i).toString());
            filas << f.join(QLatin1Char('/'));
        }
        return filas;
    }

    test::LibroPrueba libro_;
};

// Builds the rows Filas should return for contacts made by Qsos, listed for EA4ZZZ and Pepe after
// page `anterior`.
QStringList Esperadas(int qsos, int anterior) {
    QStringList filas;
    // Rounds up to whole pages: 45 contacts give 89 / 45 = 1 page and 46 give 90 / 45 = 2.
    const int paginas = (qsos + 44) / 45;
    for (int i = 0; i < paginas * 45; ++i) {
        const int p = anterior + 1 + i / 45, l = i % 45 + 1;
        if (i < qsos) {
            // Index 1 is contact 2, whose suffix is joined to the callsign in the listing. The
            // Barra column itself is expected empty, hence the two slashes in a row in the text
            // below.
            const QString call =
                QStringLiteral("EA%1AB").arg(i + 1) + (i == 1 ? QStringLiteral("/P") : QString());
            filas << QStringLiteral("%1/%2/%3/%4//EA4ZZZ/Pepe").arg(p).arg(l).arg(i + 1).arg(call);
        } else {
            filas << QStringLiteral("%1/%2/~/~/~/~/~").arg(p).arg(l);
        }
    }
    return filas;
}

TEST_F(Listado, PaginasDe45LineasQueSiguenALaAnterior) {
    struct Caso {
        int qsos, anterior, paginas;
    };
    // A part-filled page, an exactly full one that must not bring on a blank second page, and one
    // contact over, which starts at page 13.
    for (const Caso c : {Caso{10, 0, 1}, Caso{45, 0, 1}, Caso{46, 12, 2}}) {
        SCOPED_TRACE(c.qsos);
        // Only the contacts are deleted. Listados keeps the rows of the previous case, so the
        // comparison below also proves that filling it replaces the old listing.
        libro_.libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        Qsos(c.qsos);
        auto consulta = Consulta();
        // The query is left standing on contact 3 to check two things: the listing still begins at
        // the first contact, and the query is back on contact 3 afterwards.
        consulta->findFirst(QStringLiteral("NumeroQso = ?"), {3});
        const auto r = qso::RellenaListadoLibro(*libro_.libro, *consulta, c.anterior,
                                                QStringLiteral("EA4ZZZ"), QStringLiteral("Pepe"));
        EXPECT_EQ(r.Paginas, c.paginas);
        EXPECT_FALSE(r.Interrumpido);
        EXPECT_EQ(Filas(), Esperadas(c.qsos, c.anterior));
        EXPECT_EQ(consulta->value(QStringLiteral("NumeroQso")).toInt(), 3);
    }
}

// Stands in for the progress window. It counts the calls to ProcesaEventos and asks for a stop
// once the count passes paraEn; with paraEn at 0 it does not ask for one.
class Parada : public qsl::SeguimientoAdif {
public:
    int lineas = 0, paraEn = 0;
    // Runs inside ProcesaEventos after the count has gone up, so it sees the number of the current
    // call. A test can use it to act in the middle of an export.
    std::function<void()> alProcesar;
    void ProcesaEventos() override {
        ++lineas;
        if (alProcesar) alProcesar();
    }
    // The comparison is strict: with paraEn 20 the stop shows from call 21 on, and the tests
    // expect exactly 20 rows written.
    bool Cancelado() const override { return paraEn > 0 && lineas > paraEn; }
};

// The writer closes its read of the rows only where TocanEventos says the
// window's events run: they never run where it said no, however long the
// row took, and they run again within a few rows once 10 ms have passed.
TEST(SeguimientoDelLibro, LosEventosCorrenSoloDondeSeDijo) {
    qso::SeguimientoLibro seguimiento;
    int corridos = 0;
    // A queued call waits in the event loop even when posted from the same thread, so corridos
    // goes up only when events are really processed.
    auto encola = [&] { QMetaObject::invokeMethod(qApp, [&] { ++corridos; }, Qt::QueuedConnection); };
    encola();
    EXPECT_TRUE(seguimiento.TocanEventos());
    seguimiento.ProcesaEventos();
    EXPECT_EQ(corridos, 1);

    // Asked again straight after events ran, so the answer has to be no. That answer must also
    // hold for the next ProcesaEventos, whatever the clock says by then.
    EXPECT_FALSE(seguimiento.TocanEventos());
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(test::EsperaCondicion([&] { return reloj.elapsed() >= 20; }));
    // Queued after the wait, so the wait itself cannot deliver it. More than 10 ms have gone by,
    // yet the last answer was no and the call has to stay pending.
    encola();
    seguimiento.ProcesaEventos();
    EXPECT_EQ(corridos, 1);

    // The loop ends as soon as the queued call has run, and 64 rows is the most it may take.
    for (int fila = 0; fila < 64 && corridos == 1; ++fila) {
        const bool toca = seguimiento.TocanEventos();
        seguimiento.ProcesaEventos();
        // Ties both methods together on each row: the call runs on the row where TocanEventos said
        // yes, and on the rows before it the answer was no.
        EXPECT_EQ(corridos == 2, toca) << fila;
    }
    EXPECT_EQ(corridos, 2);
}

TEST_F(Listado, UnaParadaDejaLasFilasEscritasYUnaPaginaDemasiadoAltaSeRechaza) {
    Qsos(50);
    auto consulta = Consulta();
    consulta->findFirst(QStringLiteral("NumeroQso = ?"), {7});
    Parada parada;
    // The stop comes at the 21st call, in the middle of the first page of 45.
    parada.paraEn = 20;
    const auto r =
        qso::RellenaListadoLibro(*libro_.libro, *consulta, 0, QStringLiteral("EA4ZZZ"), {}, &parada);
    EXPECT_TRUE(r.Interrumpido);
    // A stopped listing is not filled up to the end of its page: 20 rows, not 45.
    EXPECT_EQ(Filas().size(), 20);
    EXPECT_EQ(consulta->value(QStringLiteral("NumeroQso")).toInt(), 7);

    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    // Fifty contacts need two pages, so the last would be 32766 + 2 = 32768, one above the largest
    // signed 16-bit number. Starting after 32765 ends exactly at 32767 and is accepted below.
    const auto rechazo =
        qso::RellenaListadoLibro(*libro_.libro, *consulta, 32766, QStringLiteral("EA4ZZZ"), {});
    // The refusal comes before the old listing is cleared, which is why the 20 rows of the stopped
    // run are still counted afterwards.
    EXPECT_EQ(rechazo.Paginas, 0);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(Filas().size(), 20);  // nothing written
    EXPECT_EQ(qso::RellenaListadoLibro(*libro_.libro, *consulta, 32765, QStringLiteral("EA4ZZZ"), {}).Paginas,
              2);
}

TEST_F(Listado, ElInformeImpresoMuestraLosQsos) {
    // One contact more than a page holds, so the report has to break onto a second page.
    Qsos(46);
    auto consulta = Consulta();
    qso::RellenaListadoLibro(*libro_.libro, *consulta, 0, QStringLiteral("EA4ZZZ"), QStringLiteral("Pepe"));
    test::TempFolder salida;
    const QString pdf = salida.file(QStringLiteral("listado.pdf"));
    ui::BoxScript guion;
    // The script has no answers prepared, and the count after it confirms that printing to a file
    // raised no box.
    ASSERT_TRUE(qso::ImprimeListadoLibro(libro_.libro, {}, pdf));
    EXPECT_EQ(guion.boxes().size(), 0);
    // The template was taken out of the store into the program folder.
    EXPECT_TRUE(QFile::exists(
        QDir(QString::fromUtf8(qgetenv("BRIVANTE_HOME"))).filePath(QStringLiteral("Lridedir.rpt"))));
    // Needs pdftotext on the path. The final "-" sends the text to standard output, where it is
    // read below.
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program cannot be started, so a missing tool fails the test here.
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    // The heading is expected once on each of the two pages.
    EXPECT_EQ(t.count(QStringLiteral("Libro de Ridedir")), 2);
    // EA45AB is the last contact of page 1 and EA46AB the first of page 2, so a line lost at the
    // page break would be noticed.
    for (const char* esperado : {"EA1AB", "EA2AB/P", "EA45AB", "EA46AB", "Página 1", "Página 2", "Pepe"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
}

// The fixture of the exported file: every kind of field once.
void QsosDeLaExportacion(Listado& t, const std::function<void(const QVariantMap&)>& qso) {
    (void)t;
    // The rows go in through a callback because Qso is protected in the fixture and a free
    // function cannot call it.
    qso({{"NumeroQso", 1},
         {"Indicativo", "EA4ABC"},
         {"Frecuencia", "14195"},
         {"Operador", QStringLiteral("José")},
         {"Dxcc", "EA"},
         {"Continente", "EU"},
         {"Waz", "14"},
         {"Itu", "37"},
         {"QraLocatorRecibido", "IN80DK"}});
    qso({{"NumeroQso", 2},
         {"Indicativo", "K1ABC"},
         {"Dxcc", "K"},
         {"Provincia", "MA"},
         {"Modo", "CW"},
         {"RsEnviado", "5991"},
         {"RsRecibido", "59914"},
         {"LiteralRecibido", "MD"},
         {"Concurso", "CQ WW"},
         {"NumeralEnviado", 15},
         {"FechaEnvioQsl", QDate(2026, 4, 2)},
         {"FechaReciboQsl", QDate(2026, 5, 3)}});
    // The dash at the end of PideQsl is the mark that keeps this contact out of the export, so
    // four rows give three records.
    qso({{"NumeroQso", 3}, {"Indicativo", "F5XYZ"}, {"PideQsl", "B-"}});
    qso({{"NumeroQso", 4},
         {"Indicativo", "EA8AA"},
         {"Barra", "/P"},
         {"Base", "/QRP"},
         {"QsoVia", "SAT"},
         {"Satelite", "AO7"},
         {"Banda", "432"},
         {"SalidaSat", "144"},
         {"Notas", "Muy bien"}});
}

// The file against tests/fixtures/`nombre`; on a difference the file written
// is left in the temporary folder to compare.
void ComoReferencia(const QByteArray& texto, const char* nombre) {
    QFile referencia(test::sourceDir() + QStringLiteral("/tests/fixtures/") + QString::fromLatin1(nombre));
    // A reference that cannot be opened reads as empty, so an export with content is then reported
    // as different and its text is kept for inspection.
    const QByteArray esperado = referencia.open(QIODevice::ReadOnly) ? referencia.readAll() : QByteArray();
    if (texto == esperado) return;
    QFile escrito(QDir::temp().filePath(QStringLiteral("adif-") + QString::fromLatin1(nombre)));
    if (escrito.open(QIODevice::WriteOnly)) escrito.write(texto);
    // The failure is not fatal: the checks that follow in the calling test still run.
    ADD_FAILURE() << nombre << " differs; written: " << escrito.fileName().toStdString();
}

// Adds to the logbook fixture a folder of its own for the exported files, a base station that
// tests may alter before exporting, and the texts of the boxes shown by the last export.
class Exportacion : public Listado {
protected:
    // Runs one export over all contacts and returns its result, the number of records or -1 when
    // it was turned away. The fixed default time makes the names of dated copies predictable;
    // `respuestas` is how many boxes get an OK.
    qint32 Exporta(qsl::SeguimientoAdif* ventana = nullptr, int respuestas = 1,
                   const QDateTime& ahora = QDateTime(QDate(2026, 12, 14), QTime(23, 59))) {
        auto consulta = Consulta();
        qsl::DatosAdif datos;
        datos.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        datos.BasePaises = libro_.rutaPaises;
        datos.Indice = libro_.paises.Indice();
        ui::BoxScript guion;
        for (int i = 0; i < respuestas; ++i) guion.answer(ui::Answer::Ok);
        const qint32 n = qso::ExportaAdifLibro(carpeta_.path(), *consulta, estacion_, datos, ventana, ahora);
        // Replaced on each call. When one export is started from inside another, the outer one
        // finishes last and its texts are the ones that remain.
        mensajes_ = guion.texts();
        return n;
    }
    // A missing file gives an empty array, the same as an empty file. The name must match in
    // letter case where the file system tells case apart.
    QByteArray Fichero(const QString& nombre = QStringLiteral("LRidedir.Adi")) {
        QFile f(carpeta_.file(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempFolder carpeta_;
    qso::EstacionBaseAdif estacion_{QStringLiteral("EA4ZZZ"),        QStringLiteral("Pepe Gómez"),
                                    QStringLiteral("Calle Mayor 1"), QStringLiteral("28001"),
                                    QStringLiteral("Madrid"),        QStringLiteral("MADRID")};
    QStringList mensajes_;
};

TEST_F(Exportacion, ElFicheroEsADIFValidoEIgualAlDeReferencia) {
    QsosDeLaExportacion(*this, [this](const QVariantMap& v) { Qso(v); });
    EXPECT_EQ(Exporta(), 3);
    EXPECT_EQ(mensajes_,
              QStringList{QStringLiteral("Se ha generado el fichero LRidedir.ADI en la carpeta ") + files::folderText(files::programFolder()) +
                          QStringLiteral(" con 3 contactos. El proceso de Exportacion ha finalizado")});
    const QByteArray texto = Fichero();
    const auto adif = LeeAdif(texto);
    ASSERT_EQ(adif.registros.size(), 3);
    // The base station goes with every record; the header holds the program's fields only.
    EXPECT_EQ(test::ValidaAdif(adif), QStringList());
    for (const auto& r : adif.registros) {
        ASSERT_NE(Valor(r, "MY_NAME"), nullptr);
        // The accented letter is the single byte F3, so the file is written in a one-byte code
        // page and not in UTF-8.
        EXPECT_EQ(*Valor(r, "MY_NAME"), QByteArray("Pepe G\xF3mez"));
        EXPECT_NE(Valor(r, "OPERATOR"), nullptr);
    }
    ComoReferencia(texto, "LRidedir.adi");
    // The skipped QSO lost its mark and goes out next time.
    EXPECT_EQ(libro_.libro->scalar(QStringLiteral("SELECT PideQsl FROM LibroRidedir WHERE NumeroQso = 3"))
                  .toString(),
              QStringLiteral("B"));
}

// Every field of the logbook filled (letters outside ASCII, one outside the
// code page, in every text), then the values of the cases the record writer
// tells apart; the file must stay byte for byte the one kept in the fixtures.
TEST_F(Exportacion, UnLibroConTodosLosCamposDaElFicheroDeReferencia) {
    // The file was kept from a logbook of the generator's templates: each
    // text as long as its field was before the first start widened some.
    ASSERT_TRUE(libro_.RehazDesde(test::plantillasGeneradas()));
    // Held by value because the recordset is a temporary that is destroyed at the end of this
    // statement.
    const QVector<db::FieldDef> campos =
        libro_.libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table)->fields();
    int numero = 0;
    auto qso = [&](const QVariantMap& caso) {
        ++numero;
        QVariantMap v;
        for (const db::FieldDef& f : campos) {
            switch (f.type) {
                case db::FieldType::Text:
                case db::FieldType::Memo:
                    // The six special letters come first so that they survive in short fields, and
                    // the name after them shows which field a text came from. A field called Notas
                    // of size 8 would hold "ÁéÑü€ΩNo"; a size of 0 is taken as 255.
                    v[f.name] = (QStringLiteral("ÁéÑü€Ω") + f.name).left(f.size > 0 ? f.size : 255);
                    break;
                case db::FieldType::Boolean:
                    v[f.name] = true;
                    break;
                case db::FieldType::Date:
                    // Gives each contact a different date that is valid in any month: contact 1
                    // gets 2 February, contact 12 gets 13 January, and with twenty contacts the
                    // day does not pass 21.
                    v[f.name] = QDate(2025, 1 + numero % 12, 1 + numero);
                    break;
                case db::FieldType::LongBinary:
                    v[f.name] = QByteArray("\x01\xFF", 2);
                    break;
                case db::FieldType::Counter:
                    // Counter fields are left out of the map, so Qso sets no value on them.
                    break;
                default:
                    v[f.name] = numero + 1;
                    break;
            }
        }
        // Set after the loop, which has put generic values in these two fields, and before the
        // case, which may still change the time.
        v[QStringLiteral("NumeroQso")] = numero;
        v[QStringLiteral("HoraQso")] = QStringLiteral("10:05");
        for (auto it = caso.begin(); it != caso.end(); ++it) v[it.key()] = it.value();
        Qso(v);
    };
    const QVariantMap comun{{"Banda", "14"},   {"SalidaSat", "144"}, {"Frecuencia", "14195"},
                            {"Modo", "SSB"},   {"RsEnviado", "59"},  {"RsRecibido", "5914"},
                            {"Waz", "14"},     {"Itu", "37"},        {"Continente", "EU"},
                            {"Dxcc", "EA"},    {"QsoVia", "N"},      {"Base", "FIJA"},
                            {"PideQsl", "SB"}, {"Barra", ""},        {"Indicativo", "EA4ABC"}};
    // Layers a case over the common values, and those over the generic filling, so each row below
    // differs from an ordinary contact only in what it names. QVariant() stores no value at all,
    // while "" stores empty text; both are tried.
    auto con = [&](const QVariantMap& caso) {
        QVariantMap v = comun;
        for (auto it = caso.begin(); it != caso.end(); ++it) v[it.key()] = it.value();
        qso(v);
    };
    con({{"Barra", "/P"},
         {"Operador", QStringLiteral("José Ñúñez – “el de Ávila”")},
         {"Notas", QStringLiteral("Señal débil… 73 € y Ω")},
         {"IndicativoPropio", QStringLiteral("AM4Ñ")}});
    con({});  // the same callsign again
    con({{"Indicativo", "k1abc"},
         {"Dxcc", "K"},
         {"Provincia", QStringLiteral("MÁ")},
         {"Modo", "usb"},
         {"Base", "/EA8"},
         {"RsEnviado", "5991"},
         {"RsRecibido", "59914"},
         {"QsoVia", "REP"},
         {"HoraQso", "7"},
         {"Frecuencia", "50"},
         {"Waz", "14-15"},
         {"Itu", "3 7"},
         {"NumeralRecibido", 0}});
    con({{"Indicativo", "F5XYZ"}, {"PideQsl", "B-"}});
    con({{"Indicativo", QVariant()}});
    con({{"Indicativo", "ZZZ-/EA8AA"},
         {"Dxcc", "VE"},
         {"Provincia", "ON"},
         {"QsoVia", "SAT"},
         {"Satelite", "SO50"},
         {"Banda", "432"},
         {"Modo", "BPSK63"},
         {"Base", QVariant()},
         {"IndicativoPropio", ""}});
    con({{"Indicativo", "DL1ABC/EA8"},
         {"Modo", "FT4"},
         {"QsoVia", "NET"},
         {"Base", "/P/QRP"},
         {"Dxcc", "XX"}});
    con({{"Indicativo", "EA8/DL1ABC"}, {"Modo", ""}, {"HoraQso", "2359"}, {"Dxcc", "XX"}});
    con({{"Indicativo", "EA4-XABC"}, {"QsoVia", "SAT"}, {"Satelite", "AO-51"}, {"Modo", QVariant()}});
    con({{"Indicativo", "VP2E/W1ABC"}, {"Dxcc", "K"}, {"Concurso", ""}, {"CodigoMunicipio", ""}});
    con({{"Indicativo", "KC4AAA"}, {"Dxcc", QVariant()}});
    con({{"Indicativo", "VK0ABC"}, {"PideQsl", "-"}});
    con({{"Indicativo", "EA4ABC"}, {"Barra", "/3"}, {"Base", "/3"}});
    con({{"Indicativo", "EA4ABC"}, {"Barra", "/MM"}, {"Modo", "PSK31"}});
    con({{"Indicativo", "3DA0XYZ"}, {"Modo", "JT65B"}, {"SalidaSat", ""}, {"Banda", "2400"}});
    con({{"Indicativo", "EA4ABCDEFGHIJKLMNOPQRS"}, {"Modo", "CW"}});
    con({{"Indicativo", "eb9abc"}, {"Barra", "/qrp"}, {"Modo", "ft8"}});
    con({{"Indicativo", "LU3GQA"}, {"Dxcc", "LU"}, {"RsRecibido", ""}, {"RsEnviado", ""}});
    con({{"Indicativo", "ZZZ-EA4ABC"}, {"Base", QStringLiteral("Móvil")}});
    con({{"Indicativo", "ZZZ-"}});

    // Twenty contacts were added. Two have a dash in PideQsl and are skipped this once, and one
    // more is left out of both runs, so the counts are 17 now and 19 later.
    EXPECT_EQ(Exporta(), 17);
    const QByteArray texto = Fichero();
    EXPECT_EQ(LeeAdif(texto).registros.size(), 17);
    ComoReferencia(texto, "LRidedirCompleto.adi");
    // With the skip marks gone, both skipped QSOs go out the next time.
    EXPECT_EQ(Exporta(), 19);
}

// Exports within one minute keep every earlier file: the copy of the minute
// is there, so the next takes the seconds, and then a counter.
TEST_F(Exportacion, VariasExportacionesEnUnMinutoGuardanTodasLasAnteriores) {
    QList<QByteArray> exportados;
    for (int i = 1; i <= 4; ++i) {
        Qso({{"NumeroQso", i}, {"Indicativo", QStringLiteral("EA%1ZZ").arg(i)}});
        // The first three exports share second 00 and the fourth is at 07. Each covers one contact
        // more than the last, so the files all differ and a copy can be matched to the export it
        // came from.
        ASSERT_EQ(Exporta(nullptr, 1, QDateTime(QDate(2026, 12, 14), QTime(23, 59, i == 4 ? 7 : 0))), i);
        exportados << Fichero();
    }
    // An export sets aside the file it finds before writing its own. The second takes the name
    // with the minute, the third adds 00 because that is taken, and the fourth adds 07.
    EXPECT_EQ(Fichero(QStringLiteral("LRidedir_141226_2359.ADI")), exportados[0]);
    EXPECT_EQ(Fichero(QStringLiteral("LRidedir_141226_235900.ADI")), exportados[1]);
    EXPECT_EQ(Fichero(QStringLiteral("LRidedir_141226_235907.ADI")), exportados[2]);
    EXPECT_EQ(LeeAdif(Fichero()).registros.size(), 4);
    // The current file and three copies, with nothing else left in the folder.
    EXPECT_EQ(QDir(carpeta_.path()).entryList(QDir::Files).size(), 4);
    // A fifth in the same second counts on; a name taken in another letter
    // case counts as taken.
    QFile otro(carpeta_.file(QStringLiteral("lridedir_141226_235907_2.adi")));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    // Content that no export would write, so the last check can tell that this file was not
    // overwritten.
    otro.write("ajeno");
    otro.close();
    Qso({{"NumeroQso", 5}, {"Indicativo", "EA5ZZ"}});
    EXPECT_EQ(Exporta(nullptr, 1, QDateTime(QDate(2026, 12, 14), QTime(23, 59, 7))), 5);
    // The names with the minute, with the second and with _2 are all taken, so the fourth export
    // is kept under _3.
    EXPECT_EQ(Fichero(QStringLiteral("LRidedir_141226_235907_3.ADI")), exportados[3]);
    EXPECT_EQ(Fichero(QStringLiteral("lridedir_141226_235907_2.adi")), QByteArray("ajeno"));
}

TEST_F(Exportacion, LaCabeceraConProvinciaVaciaYLaCopiaFechadaDelAnterior) {
    Qsos(2);
    estacion_.Provincia.clear();
    estacion_.Operador.clear();
    EXPECT_EQ(Exporta(), 2);
    // There was no earlier file to keep, so the first export makes no dated copy.
    EXPECT_FALSE(QFile::exists(carpeta_.file(QStringLiteral("LRidedir_141226_2359.ADI"))));
    const QByteArray primero = Fichero();
    // The number after the field name is the length of its value, 3 for "4.0". The header ends
    // there and the first record follows after a blank line.
    EXPECT_TRUE(primero.contains("<PROGRAMVERSION:3>4.0\r\n<EOH>\r\n\r\n<CALL:"));
    // An empty value leaves its whole field out instead of writing it with length 0, while the
    // country is still written.
    EXPECT_FALSE(primero.contains("<MY_NAME:"));
    EXPECT_FALSE(primero.contains("<MY_STATE:"));
    EXPECT_TRUE(primero.contains("<MY_COUNTRY:5>SPAIN"));
    // An earlier file under another letter case is the same file.
    ASSERT_TRUE(QFile::rename(carpeta_.file(QStringLiteral("LRidedir.Adi")),
                              carpeta_.file(QStringLiteral("LRIDEDIR.ADI"))));
    Qso({{"NumeroQso", 3}, {"Indicativo", "EA3ZZ"}});
    EXPECT_EQ(Exporta(), 3);
    EXPECT_EQ(Fichero(QStringLiteral("LRidedir_141226_2359.ADI")), primero);
    // The old spelling has to be gone, or a file system that tells letter case apart would hold
    // two current files.
    EXPECT_FALSE(QFile::exists(carpeta_.file(QStringLiteral("LRIDEDIR.ADI"))));
    EXPECT_EQ(LeeAdif(Fichero()).registros.size(), 3);
}

TEST_F(Exportacion, UnaParadaDejaLaCabeceraYLosRegistrosYNoEmpiezaOtraMientrasEscribe) {
    Qsos(10);
    Parada parada;
    parada.paraEn = 4;
    qint32 segunda = 0;
    // Starts a second export from inside the first, at its second row. It is given no window, so
    // it does not add to the count or come back in here, and no answers, because it should return
    // without showing a box.
    parada.alProcesar = [&] {
        // Cancel pressed after a second OK: that one does nothing.
        if (parada.lineas == 2) segunda = Exporta(nullptr, 0);
    };
    // The fifth call asks for the stop, so four of the ten contacts are written. The inner export
    // works on the same folder and must leave this result untouched.
    EXPECT_EQ(Exporta(&parada), 4);
    EXPECT_EQ(segunda, -1);
    const auto adif = LeeAdif(Fichero());
    EXPECT_EQ(adif.registros.size(), 4);
    // The header is already in place when the stop comes, so the shortened file can still be read
    // as ADIF.
    EXPECT_TRUE(adif.textoCabecera.startsWith("Exportacion a ADIF por Brivante Version 4.0 Plus-BvDxNet\r\n"));
    // The closing message gives the records really written, not the ten contacts of the query.
    EXPECT_TRUE(mensajes_.first().contains(QStringLiteral(" con 4 contactos")));
}

}  // namespace
