// The printed contest log and its summary sheet through the contest window:
// the template choice, the flow of Listar, F8 and Hoja Resumen, and the
// PDF text of the listings and summary sheets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "PruebaLog.h"
#include "comun/Ajustes.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/ventana/ListadosImpresos.h"
#include "contest/linea/TablasLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"

namespace prueba_listadosimpresos {

using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

// HF, bands 14 and 21, serial numbers sent and received.
const Fila kHf{{"ModoConcurso", "SSB"},       {"FechaInicio", QDate(2024, 5, 4)}, {"HoraInicio", "00:00"},
               {"FechaFinal", QDate(2024, 5, 5)}, {"HoraFinal", "23:59"},       {"Categoria", "SO"},
               {"LocatorConcurso", "IN80DO"}, {"Banda1", "NO"},                 {"Banda4", "SI"},
               {"Banda6", "SI"}};

// Runs the external pdftotext and returns what it writes to standard output. Its pages are
// separated by form feeds, which callers split on to check one page at a time. When the program
// cannot be started the result is empty, so the text checks fail rather than pass.
QString TextoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts whole words only: EA1Q04 inside a longer run of letters or digits is not counted. The
// word is escaped, so it is matched literally and not as a pattern.
int Veces(const QString& texto, const QString& palabra) {
    return int(texto.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(palabra)))));
}

// Fixture that diverts printing. Each report the window sends to the listing destination is
// written as a PDF in the test folder and noted in `impresos`, so a test can check how many were
// printed, in which order, and with what title, geometry and text.
class Impresos : public bv::concursostest::VentanaLogConcurso {
public:
    struct Impreso {
        QString titulo, pdf;
        QRect geometria;
    };
    // In printing order. Its size before the append also numbers the next file: impreso0.pdf,
    // impreso1.pdf and so on.
    QList<Impreso> impresos;

    // The moment handed to the base lies inside the contest period of kHf, which runs from 4 May
    // 00:00 to 5 May 23:59.
    Impresos() : VentanaLogConcurso(QDateTime(QDate(2024, 5, 5), QTime(15, 0, 0))) {}
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        auto& g = bv::shell::Shell();
        g.OperadorEstacionBase = QStringLiteral("Ana");
        // The destination is shared by the whole program and this lambda keeps `this`, so it must
        // not outlive the fixture; TearDown clears it.
        bv::concursos::DestinoListadosConcurso() = [this](bv::report::Report& r, const QString& titulo,
                                                          const QRect& geometria) {
            const QString pdf = carpeta.file(QStringLiteral("impreso%1.pdf").arg(impresos.size()));
            r.writePdf(pdf);
            impresos << Impreso{titulo, pdf, geometria};
        };
    }
    void TearDown() override {
        // The logs close first, while the destination still points to a live fixture. The
        // destination is cleared next, and the base is torn down last.
        CierraLogs();
        bv::concursos::DestinoListadosConcurso() = nullptr;
        VentanaLogConcurso::TearDown();
    }
    // Adds one QSO of edition 2024, worth 2 points. The number fixes the rest: it is also the
    // serial sent, the serial received is 100 higher, and it is a multiplier when it ends in 1.
    // Number 11 sends 11, receives 111 and is a multiplier; number 16 is not.
    void AnadeQso(const QString& concurso, int numero, const QString& banda, const QString& indicativo) {
        Libro()->execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                           "Concurso, Edicion, NumeralEnviado, NumeralRecibido, RsEnviado, RsRecibido, "
                           "Multiplicador, PuntosRecibidos, Dxcc) VALUES (?, ?, '12:00', ?, 'SSB', ?, ?, '2024', "
                           "?, ?, '59', '59', ?, 2, 'EA')"),
            {numero, QDate(2024, 5, 4), banda, indicativo, concurso, numero, numero + 100, numero % 10 == 1 ? 1 : 0});
    }
    // Opens the log window on contest 1, edition 2024, the same edition AnadeQso writes. If the
    // window does not open, the texts of the message boxes go into the failure and the result is
    // null. ASSERT macros cannot be used in a function that returns a value, so callers must check
    // the pointer themselves.
    FLogConcurso* Activa(const QString& nombre, const Fila& cambios = {}) {
        // The scores as logged: the listings rescore the edition first.
        Fila fila = kHf;
        fila[QStringLiteral("GestionManualMult")] = true;
        fila[QStringLiteral("GestionManualPuntos")] = true;
        // Applied last, so a test can replace any value of kHf, and even the two manual settings
        // above.
        for (const auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(1, nombre, QStringLiteral("2024"), fila);
        FLogConcurso* f = ActivaLog(1, nombre);
        if (!f) {
            ADD_FAILURE() << script.texts().join(QStringLiteral(" | ")).toStdString();
            return nullptr;
        }
        Reposa(f);
        return f;
    }
    // Finds a child by object name at any depth. Both the type and the name must match, index in
    // brackets included, or the result is null.
    template <typename W>
    static W* Control(FLogConcurso* f, const char* nombre) {
        return f->findChild<W*>(QString::fromLatin1(nombre));
    }
    // Sends the key to the focused widget if it belongs to this window, as real typing would, and
    // otherwise to the window itself.
    void PulsaF8(FLogConcurso* f) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f, Qt::Key_F8);
    }
    // Listar, the listing panel with `porBanda`, Aceptar.
    void Lista(FLogConcurso* f, bool porBanda) {
        // F8 means Listar only while that is the next step. Right after a listing the same key
        // prints the summary sheet, so that sheet has to come out before this helper is used again
        // on the same window.
        PulsaF8(f);
        Control<QCheckBox>(f, porBanda ? "ListasPorBanda(0)" : "ListaPorOrden(0)")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>(f, "AceptarListas(0)"), Qt::LeftButton);
    }
    // Takes the name without its extension, "Loghf1", whereas the template choice and the messages
    // use "Loghf1.rpt". The distributed database is installed first so that there is a table to
    // delete from.
    void QuitaPlantilla(const QString& nombre) {
        bv::schema::InstalaFicheroDistribuido(QString::fromLatin1(bv::schema::kBaseInformes));
        bv::db::Database::open(bv::files::resolve(QString::fromLatin1(bv::schema::kBaseInformes)))
            ->execute(QStringLiteral("DELETE FROM Report WHERE Report = ?"), {nombre});
    }
    // 45 QSOs on 14 and 3 on 21, in QSO order across the bands.
    void Edicion(const QString& concurso) {
        // Numbers 16, 32 and 48 go to band 21 and the other 45 to band 14. The multipliers are 1,
        // 11, 21, 31 and 41, all on band 14. Two-digit padding gives every call sign the same
        // length, which the page counts rely on.
        for (int i = 1; i <= 48; ++i)
            AnadeQso(concurso, i, i % 16 == 0 ? QStringLiteral("21") : QStringLiteral("14"),
                     QStringLiteral("EA1Q%1").arg(i, 2, 10, QLatin1Char('0')));
    }
};

TEST(PlantillasListados, PorCategoriaYCondiciones) {
    using bv::concursos::InformeListadoConcurso;
    using bv::concursos::InformeResumenConcurso;
    struct Caso {
        const char* categoria;
        const char* concurso;
        bool numerales, letras;
        const char* listado;
    };
    // With HF, both flags or neither give Loghf1, numerals alone Loghf2 and letters alone Loghf3.
    // With MAF the whole contest name decides: "COMARCAS" by itself does not get the template of
    // "COMARCAS CATALANAS". An empty category yields no template name.
    const Caso casos[] = {{"HF", "X", true, true, "Loghf1.rpt"},      {"HF", "X", false, false, "Loghf1.rpt"},
                          {"HF", "X", true, false, "Loghf2.rpt"},     {"HF", "X", false, true, "Loghf3.rpt"},
                          {"MAF", "COMARCAS CATALANAS", true, true, "LogMaf2.rpt"},
                          {"MAF", "COMARCAS", true, true, "LogMaf.rpt"}, {"MAF1", "X", false, true, "LogMaf1.rpt"},
                          {"", "X", true, true, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.categoria) + "/" + c.concurso);
        EXPECT_EQ(InformeListadoConcurso(QString::fromLatin1(c.categoria), QString::fromLatin1(c.concurso),
                                         c.numerales, c.letras),
                  QString::fromLatin1(c.listado));
    }
    EXPECT_EQ(InformeResumenConcurso(QStringLiteral("HF"), true), QStringLiteral("ResumHf.rpt"));
    // For HF the flag changes the sheet. MAF1 shares ResumHf with HF, even with the flag off.
    EXPECT_EQ(InformeResumenConcurso(QStringLiteral("HF"), false), QStringLiteral("Resumhfm.rpt"));
    EXPECT_EQ(InformeResumenConcurso(QStringLiteral("MAF1"), false), QStringLiteral("ResumHf.rpt"));
    EXPECT_EQ(InformeResumenConcurso(QStringLiteral("MAF"), true), QStringLiteral("ResumMaf.rpt"));
    // An unknown category gives an empty name. QString compares null and empty as equal, so either
    // would pass.
    EXPECT_EQ(InformeResumenConcurso(QStringLiteral("OTRA"), true), QString());
}

TEST_F(Impresos, ListadoPorBandaYHojaResumenConF8) {
    const QString c = QStringLiteral("HF PRUEBA");
    Edicion(c);
    // Serial numbers only: settings 35 and 39 from the contest row.
    FLogConcurso* f = Activa(c, {{"EnviaNumeral", "SI"}, {"RecibeNumeral", "SI"}});
    ASSERT_NE(f, nullptr);
    // A click on a format gives the focus back to the line.
    f->PanelLateralClick(2);
    // Clicks near the left edge, on the button's indicator. The default position is the centre of
    // the widget, which can fall outside the part that reacts when the button is wider than its
    // text.
    QTest::mouseClick(f->Formato(0), Qt::LeftButton, {}, QPoint(4, f->Formato(0)->height() / 2));
    EXPECT_TRUE(f->Formato(0)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(bv::concursos::ColumnaLinea::FechaQso, f->LineaActual()));
    Lista(f, true);

    ASSERT_EQ(impresos.size(), 1) << script.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(impresos[0].titulo, QStringLiteral("LOG CONCURSO"));
    // The window as the listing began: the listing's panel, among the rows kept
    // in sight on a low screen, may have made it a little taller meanwhile.
    EXPECT_EQ(impresos[0].geometria.topLeft(), QPoint(0, 0));
    EXPECT_EQ(impresos[0].geometria.width(), f->width());
    EXPECT_NEAR(impresos[0].geometria.height(), f->height(), 32);
    // State between the listing and the sheet: Listar is off, ListarHoja is on and line navigation
    // is suspended. The checks after the summary sheet expect these three reversed.
    EXPECT_FALSE(f->Listar->isEnabled());
    EXPECT_TRUE(f->ListarHoja->isEnabled());
    EXPECT_TRUE(f->TipoDeHoja->isVisible());
    EXPECT_EQ(f->TipoDeHoja->title(), QStringLiteral("Tipo de Hoja resumen"));
    EXPECT_FALSE(f->TipoViaEnvioQSL->isVisible());
    EXPECT_TRUE(f->Volver->isEnabled());
    EXPECT_FALSE(f->NavegacionLineas);

    // Band 14 on pages 1 and 2, band 21 on page 3, every QSO once.
    const QStringList paginas = TextoPdf(impresos[0].pdf).split(u'\f', Qt::SkipEmptyParts);
    // Stops here if pages are missing, because the loop below indexes the first three.
    ASSERT_GE(paginas.size(), 3);
    // A page holds 40 QSOs, so the 45 of band 14 take 40 and 5. Band 21 starts a new page with its
    // 3, while the page numbering runs on across both bands.
    const int enPagina[] = {40, 5, 3};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1)));
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("HF PRUEBA")));
        EXPECT_EQ(int(paginas[p].count(QRegularExpression(QStringLiteral("\\bEA1Q\\d\\d\\b")))), enPagina[p]);
        for (const char* columna : {"Núm. env.", "Núm. rec.", "Subtotal"})
            EXPECT_TRUE(paginas[p].contains(QString::fromUtf8(columna))) << columna;
        // The two number columns without the letters column show that the listing follows the
        // contest's numerals-only setting.
        EXPECT_FALSE(paginas[p].contains(QStringLiteral("Letras rec.")));
    }
    const QString todo = paginas.join(QString());
    // The counts per page would also add up if one QSO were printed twice and another left out, so
    // each call sign is looked for by itself.
    for (int i = 1; i <= 48; ++i)
        EXPECT_EQ(Veces(todo, QStringLiteral("EA1Q%1").arg(i, 2, 10, QLatin1Char('0'))), 1) << i;
    // The running subtotal of points: 45 QSOs of 2 points at the last QSO of band 14.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("EA1Q42\\s.*\\s80\\n"))));
    // EA1Q42 is the 40th QSO of band 14, as 16 and 32 are on band 21, hence 80 points at the end
    // of page 1. EA1Q47 is the 45th, hence 90: the subtotal carries on over the page break.
    EXPECT_TRUE(paginas[1].contains(QRegularExpression(QStringLiteral("EA1Q47\\s.*\\s90\\n"))))
        << paginas[1].toStdString();

    // F8 right after the listing: the summary sheet.
    PulsaF8(f);
    ASSERT_EQ(impresos.size(), 2);
    EXPECT_EQ(impresos[1].titulo, QStringLiteral("HOJA RESUMEN"));
    EXPECT_EQ(impresos[1].geometria, impresos[0].geometria);
    const QString hoja = TextoPdf(impresos[1].pdf);
    // Band 14 has 45 QSOs, 90 points and the 5 multipliers. Band 21, checked next, has 3 QSOs, 6
    // points and no multiplier, since 16, 32 and 48 do not end in 1. Together they make the 96
    // points of the score.
    EXPECT_TRUE(hoja.contains(QRegularExpression(QStringLiteral("\\n\\s*14\\s+45\\s+0\\s+90\\s+5\\b")))) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(QRegularExpression(QStringLiteral("\\n\\s*21\\s+3\\s+0\\s+6\\s+0\\b"))));
    // The contest's one score, as the window shows it: 96 x 5.
    EXPECT_EQ(f->LTotalPuntos->text(), QStringLiteral("480"));
    EXPECT_TRUE(hoja.contains(QStringLiteral("Puntuación declarada: 480"))) << hoja.toStdString();
    // The sheet ends the cycle: Listar is available again, which lets the second listing below
    // start with F8, and the chosen format is still ticked.
    EXPECT_TRUE(f->Listar->isEnabled());
    EXPECT_FALSE(f->ListarHoja->isEnabled());
    EXPECT_TRUE(f->NavegacionLineas);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("LISTAR"));
    EXPECT_TRUE(f->Formato(0)->isChecked());
    EXPECT_FALSE(f->TipoDeHoja->isVisible());

    // In QSO order: one run of two pages; the summary with the multipliers
    // per band scores the totals, 96 x 5.
    f->Formato(3)->setChecked(true);
    Lista(f, false);
    ASSERT_EQ(impresos.size(), 3);
    const QStringList orden = TextoPdf(impresos[2].pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(orden.size(), 2);
    EXPECT_TRUE(orden[1].contains(QStringLiteral("Página 2 de 2")));
    // Without a break between bands the 48 QSOs fill one page of 40 and a second of 8, instead of
    // three pages.
    EXPECT_EQ(int(orden[0].count(QRegularExpression(QStringLiteral("\\bEA1Q\\d\\d\\b")))), 40);
    EXPECT_EQ(int(orden[1].count(QRegularExpression(QStringLiteral("\\bEA1Q\\d\\d\\b")))), 8);
    // Ticked before the sheet is asked for. All 5 multipliers are on band 14, so counting them per
    // band still gives 5 and the score stays at 480.
    Control<QCheckBox>(f, "MultPorBanda")->setChecked(true);
    QTest::mouseClick(f->ListarHoja, Qt::LeftButton);
    ASSERT_EQ(impresos.size(), 4);
    EXPECT_TRUE(TextoPdf(impresos[3].pdf).contains(QStringLiteral("Puntuación declarada: 480")));
}

// A contest whose bands have their own multipliers: the summary sheet with
// the points per band (ticked as the window opens) claims the score the
// window shows, not the per-band products added; every page of the log
// carries the entry's section in its header and a duplicate its "D".
TEST_F(Impresos, LaHojaPorBandasDeclaraLaPuntuacionDelConcursoYElLogLaSeccionYElDuplicado) {
    const QString c = QStringLiteral("HF PRUEBA");
    // 14: four QSOs of 2 points, one multiplier, and a duplicate of the
    // first; 21: three QSOs of 2 points, one multiplier. 14 x 2 = 28 where
    // the bands added give 8 x 1 + 6 x 1 = 14.
    struct Q {
        int numero;
        const char* banda;
        const char* indicativo;
        int multi;
    };
    // Number 5 repeats the call sign of number 1 on the same band and is stored with 2 points like
    // the others. The expected 28 leaves those out: 8 points on band 14 plus 6 on 21, times 2.
    // Counting the duplicate would give 16 x 2 = 32.
    const Q qsos[] = {{1, "14", "EA1AAA", 1}, {2, "14", "EA1BBB", 0}, {3, "14", "EA1CCC", 0},
                      {4, "14", "EA1DDD", 0}, {5, "14", "EA1AAA", 0}, {6, "21", "EA2AAA", 1},
                      {7, "21", "EA2BBB", 0}, {8, "21", "EA2CCC", 0}};
    // Inserted directly because AnadeQso does not fill Duplicado and derives the multiplier from
    // the number, which would leave number 6 without one.
    for (const Q& q : qsos)
        Libro()->execute(
            QStringLiteral(
                "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                "Concurso, Edicion, NumeralEnviado, NumeralRecibido, RsEnviado, RsRecibido, "
                "Multiplicador, PuntosRecibidos, Dxcc, Duplicado) VALUES (?, ?, '12:00', ?, 'SSB', ?, "
                "?, '2024', ?, ?, '59', '59', ?, 2, 'EA', ?)"),
            {q.numero, QDate(2024, 5, 4), QString::fromLatin1(q.banda), QString::fromLatin1(q.indicativo), c,
             q.numero, q.numero + 100, q.multi, q.numero == 5 ? QStringLiteral("D") : QString()});
    FLogConcurso* f =
        Activa(c, {{"EnviaNumeral", "SI"}, {"RecibeNumeral", "SI"}, {"Categoria", "SECCION A"}});
    ASSERT_NE(f, nullptr);
    f->Formato(0)->setChecked(true);
    Lista(f, true);
    ASSERT_EQ(impresos.size(), 1) << script.texts().join(QStringLiteral(" | ")).toStdString();
    const QStringList paginas = TextoPdf(impresos[0].pdf).split(u'\f', Qt::SkipEmptyParts);
    // Exactly two pages, one for each band.
    ASSERT_EQ(paginas.size(), 2);
    for (const QString& pagina : paginas)
        EXPECT_TRUE(pagina.contains(QRegularExpression(QStringLiteral("Sección: SECCION A\\b"))))
            << pagina.toStdString();
    // The pattern cannot cross a line end, so the "D" has to stand in the same row as the call
    // sign. Both EA1AAA rows are printed, but just one carries the mark.
    const QRegularExpression duplicado(QStringLiteral("\\bEA1AAA\\b[^\\n]*\\sD\\s"));
    EXPECT_EQ(int(paginas[0].count(duplicado)), 1) << paginas[0].toStdString();
    EXPECT_EQ(Veces(paginas[0], QStringLiteral("EA1AAA")), 2);

    // The test never ticks this box; it must already be on when the sheet is requested.
    EXPECT_TRUE(Control<QCheckBox>(f, "PuntuacionPorBanda")->isChecked());
    QTest::mouseClick(f->ListarHoja, Qt::LeftButton);
    ASSERT_EQ(impresos.size(), 2);
    const QString hoja = TextoPdf(impresos[1].pdf);
    EXPECT_EQ(f->LTotalPuntos->text(), QStringLiteral("28"));
    EXPECT_TRUE(hoja.contains(QStringLiteral("Puntuación declarada: 28"))) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(QStringLiteral("Sección: SECCION A")));
}

TEST_F(Impresos, SinPlantillaAvisaYDejaPedirLaHoja) {
    const QString c = QStringLiteral("HF PRUEBA");
    AnadeQso(c, 1, QStringLiteral("14"), QStringLiteral("EA1AAA"));
    QuitaPlantilla(QStringLiteral("Loghf1"));
    // With neither numerals nor letters the choice falls on Loghf1.rpt, the template just removed.
    FLogConcurso* f = Activa(c, {{"EnviaNumeral", "NO"}, {"RecibeNumeral", "NO"}});
    ASSERT_NE(f, nullptr);
    f->Formato(0)->setChecked(true);
    // Set beforehand, because the message appears while Lista is still running.
    script.answer(bv::ui::Answer::Ok);
    Lista(f, false);
    EXPECT_TRUE(impresos.isEmpty());
    ASSERT_FALSE(script.boxes().isEmpty());
    EXPECT_EQ(script.boxes().last().title, QStringLiteral("ERROR EN FORMULARIO PARA LAS LISTAS"));
    EXPECT_TRUE(script.boxes().last().text.contains(QStringLiteral("Loghf1.rpt")));
    // The failed listing still moves the flow on to the summary sheet, just as a printed one does.
    EXPECT_TRUE(f->ListarHoja->isEnabled());
    EXPECT_FALSE(f->Listar->isEnabled());
    // The summary sheet still prints.
    QTest::mouseClick(f->ListarHoja, Qt::LeftButton);
    // The sheet uses a template of its own, so it prints, and it is the first report to reach the
    // destination.
    ASSERT_EQ(impresos.size(), 1);
    EXPECT_EQ(impresos[0].titulo, QStringLiteral("HOJA RESUMEN"));
}

TEST_F(Impresos, ComarcasSinPlantillaDaLaDireccionDeDescarga) {
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteServidorBasesBv40),
                            QStringLiteral("https://bases.example.org"));
    AnadeQso(QStringLiteral("COMARCAS CATALANAS"), 1, QStringLiteral("14"), QStringLiteral("EA3AAA"));
    QuitaPlantilla(QStringLiteral("LogMaf2"));
    FLogConcurso* f = Activa(QStringLiteral("COMARCAS CATALANAS"));
    ASSERT_NE(f, nullptr);
    script.answer(bv::ui::Answer::Ok);
    // Calls the check directly, without going through the panel. It returns false and shows the
    // message itself.
    EXPECT_FALSE(bv::concursos::CompruebaFormularioListas(*f, QStringLiteral("LogMaf2.rpt")));
    ASSERT_FALSE(script.boxes().isEmpty());
    EXPECT_EQ(script.boxes().last().title, QStringLiteral("ERROR EN FORMULARIO PARA LAS LISTAS"));
    // The whole text is compared, line ends included. The download address is the saved server
    // followed by the page name, and the folder named is the program's own.
    EXPECT_EQ(script.boxes().last().text,
              QStringLiteral("Se requiere una versión más reciente de la base AdmRpt.MDB. \r\n\r\n"
                             "La versión más reciente se puede descargar desde:\r\n\r\n"
                             "https://bases.example.org/BasesBv40.htm\r\n\r\n"
                             "Una vez descargada hay que copiarla a la carpeta ") +
                  bv::files::folderText(bv::files::programFolder()) + QStringLiteral(".\r\n\r\n"));
    // LogMaf is still in the database, so the check passes: it concerns the template asked for and
    // not the database as a whole.
    EXPECT_TRUE(bv::concursos::CompruebaFormularioListas(*f, QStringLiteral("LogMaf.rpt")));
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteServidorBasesBv40), QString());
}

TEST_F(Impresos, UnaEdicionSinQsosNoImprimeNada) {
    const QString c = QStringLiteral("HF PRUEBA");
    // A QSO of another edition only.
    AnadeQso(QStringLiteral("OTRO"), 1, QStringLiteral("14"), QStringLiteral("EA1AAA"));
    FLogConcurso* f = Activa(c);
    ASSERT_NE(f, nullptr);
    f->Formato(0)->setChecked(true);
    f->ListarClick();
    QTest::mouseClick(Control<QPushButton>(f, "AceptarListas(0)"), Qt::LeftButton);
    EXPECT_TRUE(impresos.isEmpty());
    // Any message shown may only say that something is not available. The loop also passes when no
    // message appeared at all.
    for (const QString& t : script.texts())
        EXPECT_TRUE(t.contains(QStringLiteral("no está disponible"))) << t.toStdString();
    EXPECT_EQ(Control<QLineEdit>(f, "TotalPaginas")->text(), QStringLiteral("0"));
    // An empty edition prints nothing and shows 0 pages, yet the flow goes on to the summary sheet
    // as after a normal listing.
    EXPECT_TRUE(f->ListarHoja->isEnabled());
    EXPECT_FALSE(f->Listar->isEnabled());
}

// Every shipped template renders the work tables of a run with its columns.
TEST_F(Impresos, CadaPlantillaImprimeSusColumnas) {
    const QString c = QStringLiteral("HF PRUEBA");
    Edicion(c);
    FLogConcurso* f = Activa(c);
    ASSERT_NE(f, nullptr);
    f->Formato(0)->setChecked(true);
    // Run for the data it leaves behind: the reports built in the loop read the log database
    // directly, after this listing has filled the work tables.
    Lista(f, true);
    ASSERT_EQ(impresos.size(), 1);
    const QString almacen = bv::files::resolve(QString::fromLatin1(bv::schema::kBaseInformes));
    const char* const plantillas[] = {"Loghf1.rpt",  "Loghf2.rpt", "Loghf3.rpt",   "LogMaf.rpt",  "LogMaf1.rpt",
                                      "LogMaf2.rpt", "ResumHf.rpt", "Resumhfm.rpt", "ResumMaf.rpt"};
    for (const char* nombre : plantillas) {
        SCOPED_TRACE(nombre);
        const QString informe = QString::fromLatin1(nombre);
        // Copies the template out of the database into the test folder, where loadTemplate then
        // reads it, so the order matters.
        ASSERT_NO_THROW(bv::report::extractTemplate(almacen, informe, carpeta.path()));
        // Declared outside the macro, whose braces would otherwise end its life before it is used
        // below.
        bv::report::Template t;
        ASSERT_NO_THROW(t = bv::report::loadTemplate(carpeta.file(informe)));
        const QString pdf = carpeta.file(informe + QStringLiteral(".pdf"));
        bv::report::Report(t, Libro()).writePdf(pdf);
        const QString texto = TextoPdf(pdf);
        // The headings come from the loaded template itself, so each one is checked against its
        // own columns.
        for (const bv::report::Column& col : t.columns)
            EXPECT_TRUE(texto.contains(col.heading)) << col.heading.toStdString();
        // The table a template reads tells the two kinds apart. Those on Listados must print a
        // given QSO exactly once; the rest are summary sheets and must show the totals and the
        // claimed score.
        if (t.table == QLatin1String("Listados")) {
            EXPECT_EQ(Veces(texto, QStringLiteral("EA1Q07")), 1);
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("TOTALES")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Puntuación declarada")));
        }
    }
}

}  // namespace prueba_listadosimpresos
