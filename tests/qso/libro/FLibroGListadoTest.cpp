// The listing and the ADIF export of the logbook window's answer, through
// its widgets: Listar and its panel, OK and Cancel while the run goes, the
// printed listing's preview and the ADIF file of the program folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "stations/Estaciones.h"
#include "support/LectorAdif.h"
#include "platform/files/ProgramFolder.h"

namespace prueba_flibrog_listado {

using namespace bv;
using qso::CeldaLista;
using qso::FLibroG;

// A printed page takes 45 lines, so 46 is the smallest number that spills onto a second page: 45
// QSOs on the first, one on the next.
constexpr int kQsos = 46;

// Most tests open the window with Abre(), bring up the listing panel with ListaDesde(), fill in
// the page and start the run with F12. That key press returns when the run is over, so whatever
// must happen during the run is queued or scripted before it.
class ListadoVentana : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        qso::Qso() = {};
        qso::EntradaQso() = {};
        paises::LimpiaCachePrefijo();
        qso::Selectores().IndiceBandaActual = 4;
        qso::Selectores().IndiceModoActual = 1;
        // The QSOs and the old listing row go in under one transaction, committed before the
        // recordset and the window read the logbook.
        libro.libro->beginTrans();
        // Two rows differ on purpose. QSO 2 has "/P" in Barra, which the listing must join to the
        // callsign as EA2AB/P; QSO 4 is the one with a dash in PideQsl, and the ADIF test expects
        // 45 records from the 46 QSOs and no dash afterwards.
        for (int i = 1; i <= kQsos; ++i) {
            libro.libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Barra, "
                               "Banda, Modo, QsoVia, RsEnviado, RsRecibido, PideQsl) VALUES (?, 'FIJA', ?, '10:00', "
                               "?, ?, '14', 'SSB', 'N', '59', '59', ?)"),
                {i, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QStringLiteral("EA%1AB").arg(i),
                 i == 2 ? QStringLiteral("/P") : QString(), i == 4 ? QStringLiteral("B-") : QStringLiteral("B")});
        }
        // A listing left from before.
        libro.libro->execute(QStringLiteral("INSERT INTO Listados (Pagina, Linea) VALUES (1, 1)"));
        libro.libro->commitTrans();
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        if (!bandas->eof()) bandas->edit();
    }
    void TearDown() override {
        ventana.reset();
        bandas.reset();
        registro.reset();
        // A preview owns top-level widgets of its own: they go with it.
        QList<QPointer<QPrintPreviewDialog>> vistas;
        // The dialogs are collected first and deleted afterwards, because deleting one changes the
        // set of top-level widgets. A guarded pointer turns null if its dialog went with an
        // earlier one, and deleting null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w)) vistas << d;
        for (const auto& d : vistas) delete d.data();
    }

    FLibroG& Abre() {
        qso::ContextoLibro c = test::ContextoLibroPrueba(libro, registro.get(), bandas.get(), &lon, &lat);
        c.EnHoraLocal = true;
        // The accent in the name is needed by the ADIF test, which looks at the byte it is written
        // as.
        c.EstacionAdif = {QStringLiteral("EA4ZZZ"), QStringLiteral("Pepe Gómez"), QStringLiteral("Calle Mayor 1"),
                          QStringLiteral("28001"),  QStringLiteral("Madrid"),     QStringLiteral("MADRID")};
        ventana = std::make_unique<FLibroG>(std::move(c));
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    void Tecla(Qt::Key k) {
        // The key goes to the widget that has the focus, as from a real keyboard; with no focus at
        // all it goes to the window.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k);
    }
    // The whole logbook as the answer, the highlight on QSO `marcado`, then F8.
    void ListaDesde(int marcado) {
        // F2 opens a query and F12 accepts it without criteria, so the answer is the whole
        // logbook. A failed ASSERT here ends this helper but not the test that called it.
        Tecla(Qt::Key_F2);
        Tecla(Qt::Key_F12);
        ASSERT_EQ(qso::Qso().ZonaEntrada, "CONTACTOS");
        // The highlight starts on QSO 1, so QSO 10 takes nine presses.
        for (int i = 1; i < marcado; ++i) Tecla(Qt::Key_Down);
        ASSERT_EQ(Marcado(), marcado);
        Tecla(Qt::Key_F8);
        ASSERT_EQ(qso::Qso().EstadoEntrada, "LEERPAGINA");
    }
    void EscribePagina(const QString& texto) {
        ventana->UltimaPagina->setFocus(Qt::OtherFocusReason);
        // Selecting first makes the typed text replace what the box held.
        ventana->UltimaPagina->selectAll();
        QTest::keyClicks(ventana->UltimaPagina, texto);
    }
    // Esc as the operator presses it while the run lets the window's events in.
    void EscDuranteLaEjecucion() {
        // The event waits in the queue, which owns it from here on, until the run lets events in.
        // It therefore has to be posted before the F12 that starts the run.
        QCoreApplication::postEvent(ventana.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    int Marcado() const {
        db::Recordset* c = ventana->ConsultaQsos();
        // No answer, or a position off either end, gives -1, which matches no QSO number.
        return c && !c->eof() && !c->bof() ? c->value(QStringLiteral("NumeroQso")).toInt() : -1;
    }
    int Filas(const QString& sql) { return libro.libro->scalar(sql).toInt(); }
    QPrintPreviewDialog* Vista() const {
        // A preview that exists but is hidden does not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) return d;
        return nullptr;
    }
    // The browse buttons are back and the list is where it was.
    void DeVueltaEnLaLista(FLibroG& v, int marcado) {
        EXPECT_EQ(qso::Qso().EstadoEntrada, "");
        EXPECT_FALSE(v.FrameProceso->isVisible());
        EXPECT_TRUE(v.FrameEstaciones->isVisible());
        EXPECT_TRUE(v.NavegacionActiva());
        for (QPushButton* b : {v.Listar, v.ModificarReg, v.AltaReg, v.Cancelar}) EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(v.Aceptar->isEnabled());
        EXPECT_EQ(Marcado(), marcado);
    }
    QString Adif() const {
        // The folder comes from the environment of the test run, and the name ends in "Adi"
        // although the operator's message spells it "ADI".
        return QDir(QString::fromUtf8(qgetenv("BRIVANTE_HOME"))).filePath(QStringLiteral("LRidedir.Adi"));
    }

    test::LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<FLibroG> ventana;
    ui::BoxScript guion;
    float lon = 700000.0f, lat = 700000.0f;
};

TEST_F(ListadoVentana, ListarPideLaUltimaPaginaYEscLoDeja) {
    FLibroG& v = Abre();
    EXPECT_FALSE(v.FrameProceso->isVisible());
    ListaDesde(3);
    EXPECT_TRUE(v.FrameProceso->isVisible());
    EXPECT_FALSE(v.FrameEstaciones->isVisible());
    EXPECT_EQ(v.FrameProceso->title(), "INTRODUCIR ULTIMA PAGINA DEL LISTADO ANTERIOR");
    EXPECT_FALSE(v.NumeroPaginas->isVisible());
    EXPECT_FALSE(v.LabelPaginas->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v.UltimaPagina);
    // The box is painted with palette entry 14 while it has the focus and with 15 once it is left.
    EXPECT_EQ(v.UltimaPagina->palette().color(QPalette::Base), qso::FormularioEntrada::ColorPaleta(14));
    EXPECT_FALSE(v.NavegacionActiva());
    for (QPushButton* b : {v.Aceptar, v.Cancelar}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {v.AltaReg, v.ConsultaReg, v.Listar, v.ModificarReg, v.FinClientes, v.Ordenar, v.Mapas})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // SetUp left a row in Listados, so the old listing is dropped on entering this state, before
    // OK is pressed.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Listados")), 0);
    EXPECT_EQ(guion.boxes().size(), 1);  // the beep
    // Exactly one format at a time, whichever mark is clicked.
    EXPECT_TRUE(v.FormatoOficial->isChecked());
    EXPECT_FALSE(v.FormatoAdif->isChecked());
    // Each mark is clicked twice running, so a click on a mark that has just been set is tried as
    // well; after any of the four clicks the two marks must differ.
    for (QCheckBox* marca : {v.FormatoAdif, v.FormatoAdif, v.FormatoOficial, v.FormatoOficial}) {
        QTest::mouseClick(marca, Qt::LeftButton);
        EXPECT_NE(v.FormatoOficial->isChecked(), v.FormatoAdif->isChecked());
    }
    // Letters are capitals; Enter keeps the focus; leaving trims.
    EscribePagina(QStringLiteral(" 1a "));
    EXPECT_EQ(v.UltimaPagina->text(), " 1A ");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.UltimaPagina);
    v.Cancelar->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(v.UltimaPagina->text(), "1A");
    EXPECT_EQ(v.UltimaPagina->palette().color(QPalette::Base), qso::FormularioEntrada::ColorPaleta(15));

    Tecla(Qt::Key_Escape);
    DeVueltaEnLaLista(v, 3);
    EXPECT_TRUE(v.Mapas->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v.Celdas(CeldaLista::NumeroQso)->at(2));
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(ListadoVentana, UnaPaginaQueNoEsUnNumeroEnteroSeRechazaEnLaCaja) {
    FLibroG& v = Abre();
    ListaDesde(1);
    // The run numbers its pages from the next one, so 32767 would begin at 32768, one more than a
    // signed 16-bit number holds.
    for (const char* texto : {"1A", "-", "2.5", "32767"}) {
        SCOPED_TRACE(texto);
        // The script keeps its texts over all turns of the loop, so each refusal is measured as
        // one text more than before.
        const qsizetype antes = guion.texts().size();
        guion.answer(ui::Answer::Ok);
        EscribePagina(QString::fromLatin1(texto));
        Tecla(Qt::Key_F12);
        EXPECT_EQ(guion.texts().size(), antes + 1);
        EXPECT_EQ(qso::Qso().EstadoEntrada, "LEERPAGINA");
        EXPECT_EQ(QApplication::focusWidget(), v.UltimaPagina);
        EXPECT_TRUE(v.Aceptar->isEnabled());
        EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Listados")), 0);
        EXPECT_EQ(Vista(), nullptr);
    }
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(ListadoVentana, ElListadoLlenaLasPaginasYMuestraLaVistaSobreLaVentana) {
    FLibroG& v = Abre();
    ListaDesde(10);
    EscribePagina(QStringLiteral("12"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    // Pages 13 and 14, the second with one QSO and 44 fill lines.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Listados")), 90);
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Listados WHERE Pagina = 14 AND NumeroQso IS NULL")), 44);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroQso FROM Listados WHERE Pagina = 14 AND Linea = 1")), 46);
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Indicativo FROM Listados WHERE NumeroQso = 2")).toString(),
              "EA2AB/P");
    EXPECT_EQ(v.NumeroPaginas->text(), "2");
    EXPECT_EQ(v.PanelListados->value(), 100);
    DeVueltaEnLaLista(v, 10);
    QPrintPreviewDialog* vista = Vista();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista, v.VistaListado());
    EXPECT_EQ(vista->windowTitle(), "Libro de Ridedir");
    EXPECT_EQ(vista->geometry(), v.geometry());
    auto* paginas = vista->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(paginas, nullptr);
    // The page count is polled with a time limit, as the preview may need the event loop to lay
    // out its pages.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paginas->pageCount() == 2; }, 10000));
    // The preview goes with the window, which closes the logbook it reads.
    QPointer<QPrintPreviewDialog> sigue(vista);
    ventana.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull() || !sigue->isVisible(); }, 5000));
}

TEST_F(ListadoVentana, EscDuranteElListadoLoParaSinInformeEnElMismoQso) {
    FLibroG& v = Abre();
    ListaDesde(5);
    EscribePagina(QStringLiteral("0"));
    EscDuranteLaEjecucion();
    Tecla(Qt::Key_F12);
    EXPECT_TRUE(v.ListadoInterrumpido());
    // A stopped run leaves no half-filled listing behind, and so opens no preview.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Listados")), 0);
    EXPECT_EQ(Vista(), nullptr);
    DeVueltaEnLaLista(v, 5);
    EXPECT_EQ(QApplication::focusWidget(), v.Celdas(CeldaLista::NumeroQso)->at(4));
    EXPECT_EQ(guion.unexpected(), 0);
    // The next Listar starts afresh.
    Tecla(Qt::Key_F8);
    EXPECT_FALSE(v.ListadoInterrumpido());
}

TEST_F(ListadoVentana, CerrarDuranteElListadoLoParaYLaVentanaSigue) {
    FLibroG& v = Abre();
    ListaDesde(1);
    EscribePagina(QStringLiteral("0"));
    // Queued, so that the close arrives inside the run started by the next key. There it is taken
    // as a request to stop and the window stays; a direct call here would close it before the run
    // began.
    QMetaObject::invokeMethod(&v, "close", Qt::QueuedConnection);
    Tecla(Qt::Key_F12);
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.ListadoInterrumpido());
    DeVueltaEnLaLista(v, 1);
    // Closed again once the run is over, it goes.
    v.close();
    EXPECT_FALSE(v.isVisible());
}

TEST_F(ListadoVentana, SinFormatoOficialExportaElAdifConOkApagadoMientrasEscribe) {
    FLibroG& v = Abre();
    ListaDesde(7);
    QTest::mouseClick(v.FormatoAdif, Qt::LeftButton);
    ASSERT_FALSE(v.FormatoOficial->isChecked());
    // Starts as true, so the check after the run fails if the message box never appears and the
    // callback is not called.
    bool aceptarDuranteLaExportacion = true;
    QString estadoAlAvisar;
    // Runs while the box is up, the one moment when the state during the export can be seen from a
    // test.
    guion.onBox([&](const ui::RecordedBox&) {
        aceptarDuranteLaExportacion = v.Aceptar->isEnabled();
        estadoAlAvisar = qso::Qso().EstadoEntrada;
    });
    guion.answer(ui::Answer::Ok);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0);
    EXPECT_EQ(guion.texts(), QStringList{QStringLiteral("Se ha generado el fichero LRidedir.ADI en la carpeta ") +
                                         files::folderText(files::programFolder()) +
                                         QStringLiteral(" con 45 contactos. El proceso de Exportacion ha finalizado")});
    EXPECT_FALSE(aceptarDuranteLaExportacion);
    EXPECT_EQ(estadoAlAvisar, "LISTAR");
    QFile fichero(Adif());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const auto adif = test::LeeAdif(fichero.readAll());
    EXPECT_EQ(adif.registros.size(), 45);
    ASSERT_NE(test::Valor(adif.registros.first(), "MY_NAME"), nullptr);
    // The ó is written as the single Latin-1 byte F3, not as the two bytes of UTF-8.
    EXPECT_EQ(*test::Valor(adif.registros.first(), "MY_NAME"), QByteArray("Pepe G\xF3mez"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE PideQsl LIKE '%-%'")), 0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Listados")), 0);
    EXPECT_EQ(Vista(), nullptr);
    DeVueltaEnLaLista(v, 7);
    EXPECT_EQ(QApplication::focusWidget(), v.Celdas(CeldaLista::NumeroQso)->at(6));
}

TEST_F(ListadoVentana, EscDuranteLaExportacionDejaLaCabeceraYElAviso) {
    FLibroG& v = Abre();
    ListaDesde(2);
    QTest::mouseClick(v.FormatoAdif, Qt::LeftButton);
    guion.answer(ui::Answer::Ok);
    EscDuranteLaEjecucion();
    Tecla(Qt::Key_F12);
    ASSERT_EQ(guion.texts().size(), 1);
    // The Esc is already waiting when the export begins, so it stops before the first contact. The
    // file keeps its header up to the blank line after EOH, and the operator still gets the
    // closing message.
    EXPECT_TRUE(guion.texts().first().contains(QStringLiteral(" con 0 contactos")));
    QFile fichero(Adif());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray bytes = fichero.readAll();
    EXPECT_TRUE(test::LeeAdif(bytes).registros.isEmpty());
    EXPECT_TRUE(bytes.endsWith("<EOH>\r\n\r\n"));
    DeVueltaEnLaLista(v, 2);
}

}  // namespace prueba_flibrog_listado
