// The logbook window through its widgets, on the shipped logbook template
// with a fixture of QSOs: states and keys, paging, adding with the clock,
// modifying, deleting, query by example and sort, and the menu's opener.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <cstdio>
#include <memory>

#include "Bv40/RegistraVentanas.h"
#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "comun/HoraQso.h"
#include "countries/ParchesPaises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "MunicipiosPrueba.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "platform/clock/Clock.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/nucleo/Satelites.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/digital/Macros.h"
#include "schema/PasosDigitales.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"
#include "qsl/EscribeRegistroAdif.h"
#include "support/LectorAdif.h"
#include "support/ZonaHoraria.h"
#include <QBuffer>
#include "stations/Estaciones.h"
#include "support/CountingVfs.h"
#include "support/Rotulos.h"
#include "support/TempFolder.h"

// googletest finds PrintTo through the namespace of its argument, so the overload has to stand
// where QString is declared. These macros open Qt's namespace when Qt was built with one and
// expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using namespace bv;
using qso::CeldaLista;
using qso::FLibroG;

// The list shows eight lines, so twenty QSOs make pages that start at 1, 9 and 17, the last one
// with four lines filled.
constexpr int kQsos = 20;

// SetUp fills the logbook; a test sets the time options if it needs them, opens the window with
// Abre() and drives it with Tecla(), Escribe() and Consulta(). Results are read from the widgets,
// from the shared state in qso::Qso() and qso::EntradaQso(), and from the database with Filas().
// The parameterised tests derive from this class.
class LibroGTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        // Process-wide state, cleared so that no state word or list position of an earlier test is
        // taken over.
        qso::Qso() = {};
        qso::EntradaQso() = {};
        paises::LimpiaCachePrefijo();
        qso::Selectores().IndiceBandaActual = 4;  // 14
        qso::Selectores().IndiceModoActual = 1;   // CW
        // QSOs 1..20: even ones on 14 MHz, odd ones on 7; QSO 5 is F5ABC.
        for (int i = 1; i <= kQsos; ++i) {
            // The hour equals the QSO number, which makes time criteria easy to count. The
            // callsigns end in the letter 'A' + i: QSO 1 is EA4AB, QSO 10 is EA4AK. The tests
            // below rely on these values.
            libro.libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, "
                               "Modo, QsoVia, RsEnviado, RsRecibido, IndicativoPropio) VALUES (?, 'FIJA', ?, ?, ?, "
                               "?, 'USB', 'N', '59', '59', 'EA4ZZZ')"),
                {i, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QStringLiteral("%1:00").arg(i, 2, 10, QLatin1Char('0')),
                 i == 5 ? QStringLiteral("F5ABC") : QStringLiteral("EA4A%1").arg(QChar(u'A' + i)),
                 i % 2 ? QStringLiteral("7") : QStringLiteral("14")});
        }
        // The counter must agree with the rows: a new QSO takes the number after it, 21.
        libro.libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {kQsos});
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        if (!bandas->eof()) bandas->edit();
    }
    void TearDown() override {
        // The window uses registro and bandas through raw pointers and has to go before them.
        ventana.reset();
        bandas.reset();
        registro.reset();
        // A test may have fixed the clock, which is shared by the process; releasing it here keeps
        // that time out of the tests that follow.
        platform::Clock::release();
    }

    // The options are read at the moment of the call, so a test sets enHoraLocal and diferenciaUtc
    // before opening the window. AlCerrar counts the closings in `cierres`.
    qso::ContextoLibro Contexto() {
        qso::ContextoLibro c = test::ContextoLibroPrueba(libro, registro.get(), bandas.get(), &lon, &lat);
        c.LocatorEstacionBase = QStringLiteral("IN80DO");
        c.EnHoraLocal = enHoraLocal;
        c.DiferenciaHoraUtc = diferenciaUtc;
        c.AlCerrar = [this] { ++cierres; };
        return c;
    }
    FLibroG& Abre() {
        // The new window is built before the assignment destroys one that is still open. A
        // reference returned by an earlier call is dead after this line.
        ventana = std::make_unique<FLibroG>(Contexto());
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    QString Estado() const { return qso::Qso().EstadoEntrada; }
    QString Zona() const { return qso::Qso().ZonaEntrada; }
    QLineEdit* Caja(int i) const { return ventana->Text1(i); }
    QString Celda(CeldaLista c, int fila) const { return ventana->TextoCelda(c, fila); }
    QStringList Numeros() const {
        // Lines beyond the end of the answer come back as empty strings, so the result has kFilas
        // entries whatever the page holds.
        QStringList r;
        for (int f = 0; f < FLibroG::kFilas; ++f) r << Celda(CeldaLista::NumeroQso, f);
        return r;
    }
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Sent to the focused widget, as the keyboard would; the window takes the key when nothing
        // has the focus.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k, m);
    }
    void Escribe(int i, const QString& texto) {
        // Typing goes through the key handlers of the box, which setText() would bypass. The box
        // keeps the focus afterwards, so what happens on leaving it has not happened yet.
        Caja(i)->setFocus(Qt::OtherFocusReason);
        Caja(i)->selectAll();
        // keyClicks() with an empty text sends no key and would leave the old contents, so an
        // empty value is entered by deleting the selection.
        if (texto.isEmpty())
            QTest::keyClick(Caja(i), Qt::Key_Delete);
        else
            QTest::keyClicks(Caja(i), texto);
    }
    // F2, the criteria, F12.
    void Consulta(const std::vector<std::pair<int, QString>>& criterios = {}) {
        Tecla(Qt::Key_F2);
        // Each pair is a box number and the text typed into it. Without pairs the query has no
        // criteria and answers with the whole logbook.
        for (const auto& [caja, texto] : criterios) Escribe(caja, texto);
        Tecla(Qt::Key_F12);
    }
    int Filas(const QString& where = QStringLiteral("1 = 1")) {
        // The condition is pasted into the SQL as it stands; without an argument it counts all the
        // QSOs.
        return libro.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir WHERE ") + where).toInt();
    }

    test::LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<FLibroG> ventana;
    ui::BoxScript guion;
    bool enHoraLocal = true;
    float diferenciaUtc = 0.0f;
    float lon = 700000.0f, lat = 700000.0f;
    int cierres = 0;
};

TEST_F(LibroGTest, AlAbrirQuedaInactivaConLosDatosDelQsoDelante) {
    FLibroG& v = Abre();
    EXPECT_EQ(v.windowTitle(), "Libro de Ridedir");
    EXPECT_EQ(Estado(), "");
    EXPECT_EQ(Zona(), "QSO");
    EXPECT_FALSE(v.NavegacionActiva());
    EXPECT_TRUE(v.DatosQsos->isVisible());
    EXPECT_EQ(v.Label5->text(), "EA4ZZZ");
    // Idle and without a list, the window offers what can start something; the buttons that need a
    // QSO in entry or a list are off.
    for (QPushButton* b : {v.AltaReg, v.ConsultaReg, v.FinClientes, v.ClusterON}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {v.Cancelar, v.Estadistica, v.Aceptar, v.ModificarReg, v.BorrarReg, v.Amplia, v.Ordenar,
                           v.Qsl, v.RecibirQsl, v.Listar, v.Direccion})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), v.AltaReg);
    EXPECT_EQ(v.ComboOrdenar->itemText(0), "NumeroQso");
    // The pick lists of the award references and QSL codes.
    EXPECT_EQ(v.Sel->ListaBandasModos(2)->item(0)->text(), "");
    EXPECT_EQ(v.Sel->ListaBandasModos(2)->item(1)->text(), "DME- ==>DME");
    EXPECT_EQ(v.Sel->ListaBandasModos(3)->count(), 8);
    EXPECT_EQ(v.Sel->ListaBandasModos(4)->item(1)->text(), "D -->(CONFIRMADA vía DIRECTA)");
    // Index 4 is the one set in SetUp, and it leads to the band "14" checked next.
    EXPECT_EQ(v.Sel->Option3D1(4)->isChecked(), true);
    EXPECT_EQ(qso::Selectores().BandaActual, "14");
    // The help line of a button in the caption.
    QTest::mouseMove(v.AltaReg);
    EXPECT_EQ(v.windowTitle(), "Libro de Ridedir-Pulsar para introducir un nuevo QSO en el LIBRO DE RIDEDIR");
    // Closing and then destroying the window must report to AlCerrar once, not twice.
    v.close();
    ventana.reset();
    EXPECT_EQ(cierres, 1);
}

// The list's headings over their columns, the captions over the boxes the
// selectors fill, and the help lines of frames, cells and the window.
TEST_F(LibroGTest, CabecerasRotulosYLineasDeAyuda) {
    FLibroG& v = Abre();
    QApplication::processEvents();
    // Finds a label by its exact text, or gives null, so that a heading is looked up by what the
    // operator reads.
    auto rotulo = [](QWidget* padre, const QString& texto) -> QLabel* {
        for (QLabel* l : padre->findChildren<QLabel*>())
            if (l->text() == texto) return l;
        return nullptr;
    };
    // Tells whether two widgets share part of their horizontal extent. The positions are taken in
    // window coordinates, because widgets with different parents cannot be compared by their own.
    auto solapa = [](QWidget* a, QWidget* b) {
        const QRect ra(a->mapTo(a->window(), QPoint()), a->size()), rb(b->mapTo(b->window(), QPoint()), b->size());
        return ra.left() < rb.right() && rb.left() < ra.right();
    };
    const struct {
        CeldaLista celda;
        const char* texto;
    } cabeceras[] = {{CeldaLista::NumeroQso, "N.QSO"},      {CeldaLista::FechaQso, "FECHA"},
                     {CeldaLista::HoraQso, "QTR"},          {CeldaLista::Indicativo, "INDICATIVO"},
                     {CeldaLista::Operador, "OPERADOR"},    {CeldaLista::Provincia, "PROVINCIA"},
                     {CeldaLista::RsEnviado, "RST"},        {CeldaLista::RsEnviado, "E"},
                     {CeldaLista::RsRecibido, "R"},         {CeldaLista::Banda, "BANDA"},
                     {CeldaLista::Modo, "MODO"},            {CeldaLista::FechaEnvioQsl, "  Q  S  L"},
                     {CeldaLista::FechaReciboQsl, "  Q  S  L"}, {CeldaLista::EnvioQsl, "V"},
                     {CeldaLista::IndicativoPropio, "USADO"}, {CeldaLista::ViaQso, "VÍA QSO"}};
    for (const auto& c : cabeceras) {
        SCOPED_TRACE(c.texto);
        QLineEdit* celda = v.Celdas(c.celda)->at(0);
        // "E" and "R" stand under both groups: the one over this column.
        QLabel* encima = nullptr;
        // The text alone is not enough, as a heading may occur twice; the label must also overlap
        // the column of the cell.
        for (QLabel* l : v.FrameLista->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(c.texto) && solapa(l, celda)) encima = l;
        ASSERT_NE(encima, nullptr);
        EXPECT_LE(encima->geometry().bottom(), celda->geometry().top());
    }
    // The column is headed "N.QSO"; the field's own name must not show up as a caption.
    EXPECT_EQ(rotulo(v.FrameLista, QStringLiteral("NumeroQso")), nullptr);
    EXPECT_EQ(v.BaseLocal->text(), QStringLiteral("Base local"));
    EXPECT_EQ(v.HamCall->text(), QStringLiteral("HamCall"));
    EXPECT_EQ(v.CallBook->text(), QStringLiteral("Callbook"));
    EXPECT_EQ(v.MarcaNoEnviaQsl->text(), QStringLiteral("NO enviar QSL si la estación activa una REFERENCIA"));
    const struct {
        int caja;
        const char* texto;
    } rotulos[] = {{16, "Concurso o Diploma 1"}, {18, "Letras o Ref. R.1"}, {21, "Letras o Ref.Env"},
                   {36, "Banda Subida"},         {37, "Banda Bajada-Split"}};
    for (const auto& r : rotulos) {
        SCOPED_TRACE(r.texto);
        QLabel* l = rotulo(v.DatosQsos, QString::fromUtf8(r.texto));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(solapa(l, Caja(r.caja)));
        EXPECT_LE(l->geometry().bottom(), Caja(r.caja)->geometry().top());
    }

    // The help lines are checked with a QSO in entry, when the boxes and selectors are in use.
    Tecla(Qt::Key_F1);
    // The frames and the window itself share this one line.
    const QString linea = QStringLiteral("Libro de Ridedir-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");
    const struct {
        QWidget* control;
        QString titulo;
    } ayudas[] = {
        {v.Sel->FrameBanda, QStringLiteral("Libro de Ridedir-Para indicar la BANDA de trabajo.- Haciendo doble CLICK "
                                           "en USER se puede añadir una nueva")},
        {v.Sel->FrameModo, QStringLiteral("Libro de Ridedir-Para indicar el MODO de trabajo.- Haciendo doble CLICK en "
                                          "USER se puede añadir uno nuevo")},
        {v.Sel->FrameBase, QStringLiteral("Libro de Ridedir-Para indicar la SITUACIÓN de la ESTACIÓN BASE")},
        {v.Mapas, QStringLiteral("Libro de Ridedir-Pulsar para acceder al sistema de MAPAS")},
        {v.Celdas(CeldaLista::EnvioQsl)->at(3),
         QStringLiteral("Libro de Ridedir-Teclear 'S' si el corresponsal SOLICITA QSL")},
        {v.DatosQsos, linea},
        {v.FrameLista, linea},
        {v.PanelDxcc, linea},
        {&v, linea},
        // A box without help: the name once, however often the mouse passes.
        {Caja(40), QStringLiteral("Libro de Ridedir")},
        {Caja(5), QStringLiteral("Libro de Ridedir-Nombre del CORRESPONSAL ")},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        // A neutral title before each turn: otherwise a control that sets nothing would pass on
        // the title left by the one before it.
        v.setWindowTitle(QStringLiteral("-"));
        // The move is built by hand with no button pressed and sent straight to the control, so
        // the check does not depend on where the pointer is or on what covers the control.
        QMouseEvent movimiento(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(a.control, &movimiento);
        EXPECT_EQ(v.windowTitle(), a.titulo);
    }
}

TEST_F(LibroGTest, LosMapasRecibenLaLineaDeLaListaOLasCajasDelQso) {
    // Every record gets a province and a locator, so that the list line chosen later has both to
    // hand over.
    libro.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Provincia = 'MADRID', QraLocatorRecibido = 'IN80DO'"));
    QVector<qso::DatosMapaEntrada> pedidos;
    // The window passes in what is to be done when the maps close; the test keeps it and calls it,
    // playing the part of the maps.
    std::function<void()> alCerrar;
    {
        // Without maps the operator is told so.
        FLibroG& v = Abre();
        // Answers are queued before the action, because a message box is answered while the click
        // is still being handled.
        guion.answer(ui::Answer::Ok);
        v.Mapas->click();
        EXPECT_EQ(guion.texts().last(), "El sistema de MAPAS no está disponible en esta versión.");
        EXPECT_TRUE(v.isVisible());
        v.close();
        ventana.reset();
    }
    // The fixture passes the addresses of these two to the window, so the values set here are the
    // ones that reach the maps.
    lon = -13000;
    lat = 145000;
    auto c = Contexto();
    // Returning true says that the maps did open; the window then hides until the callback is
    // called.
    c.AbreMapas = [&](const qso::DatosMapaEntrada& d, std::function<void()> cerrar) {
        pedidos << d;
        alCerrar = std::move(cerrar);
        return true;
    };
    ventana = std::make_unique<FLibroG>(std::move(c));
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    FLibroG& v = *ventana;
    ventana->Text2(0)->setText(QStringLiteral("EA7FICHA"));

    // An empty list: the station panel only.
    v.Mapas->click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].FormularioOrigen, "FLibroG");
    EXPECT_EQ(pedidos[0].IndicativoCorresponsal, "EA7FICHA");
    EXPECT_TRUE(pedidos[0].LocatorQso.isEmpty());
    EXPECT_TRUE(pedidos[0].ProvinciaQso.isEmpty());
    EXPECT_EQ(pedidos[0].LongitudPropia, -13000.0f);
    EXPECT_EQ(pedidos[0].LatitudPais, 700000.0f);
    EXPECT_FALSE(v.isVisible());
    // The closing callback brings the window back on screen. It still has to be made the active
    // one by hand, for the keys and focus checks that follow.
    alCerrar();
    EXPECT_TRUE(v.isVisible());
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));

    // A list: its current line and its record's locator.
    Consulta();
    ASSERT_GT(qso::EntradaQso().TotalRegistrosLista, 0);
    Tecla(Qt::Key_Down);  // the next line, shown in the boxes
    // The line is noted before the click, so the request is compared with what the list showed at
    // that moment.
    const int fila = qso::EntradaQso().FilaListaQsos;
    v.Mapas->click();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].IndicativoCorresponsal, Celda(CeldaLista::Indicativo, fila));
    EXPECT_FALSE(pedidos[1].IndicativoCorresponsal.isEmpty());
    EXPECT_EQ(pedidos[1].ProvinciaQso, "MADRID");
    // The record's locator, though the boxes do not show it while browsing.
    EXPECT_TRUE(Caja(19)->text().isEmpty());
    EXPECT_EQ(pedidos[1].LocatorQso, "IN80DO");
    alCerrar();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));

    // A new QSO: the entry boxes.
    Tecla(Qt::Key_Escape);
    Tecla(Qt::Key_F1);
    ASSERT_EQ(Estado(), "ALTA");
    // Set directly, without leaving the boxes: the maps take what stands in them at the time of
    // the click.
    Caja(4)->setText(QStringLiteral("EA1NUEVO"));
    Caja(6)->setText(QStringLiteral("LUGO"));
    Caja(19)->setText(QStringLiteral("IN72AB"));
    v.Mapas->click();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[2].IndicativoCorresponsal, "EA1NUEVO");
    EXPECT_EQ(pedidos[2].ProvinciaQso, "LUGO");
    EXPECT_EQ(pedidos[2].LocatorQso, "IN72AB");
    alCerrar();

    // In the cluster mode the spot list stops following new spots while the
    // maps are open, and follows them again once the window is active.
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    Tecla(Qt::Key_Escape);
    ASSERT_TRUE(v.ClusterON->isEnabled());
    v.ClusterON->click();
    ASSERT_TRUE(v.Cluster->ModoClusterActivo);
    // Opening the maps switches the mode off and activation of the window switches it on again.
    // That is why the check for it comes after the window has been made active, not right after
    // the callback.
    v.Mapas->click();
    EXPECT_FALSE(v.Cluster->ModoClusterActivo);
    alCerrar();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    EXPECT_TRUE(v.Cluster->ModoClusterActivo);
}

// From a starting situation, one key: the state and zone it leads to.
struct Transicion {
    const char* nombre;
    const char* desde;  // "", "lista", "ALTA", "CONSULTA", "MODIFICAR", "BORRAR", "VER MAS DATOS"
    Qt::Key tecla;
    const char* estado;
    const char* zona;
};

// Runs one row of the table per test: Prepara() brings the window to the starting situation, then
// a single key is pressed and both state and zone are compared.
class TransicionTest : public LibroGTest, public ::testing::WithParamInterface<Transicion> {
protected:
    void Prepara(const QString& desde) {
        // An empty name leaves the window idle without a list. "ALTA" and "CONSULTA" are one key
        // away from there, while the remaining situations start from a list.
        if (desde.isEmpty()) return;
        if (desde == "ALTA") return Tecla(Qt::Key_F1);
        if (desde == "CONSULTA") return Tecla(Qt::Key_F2);
        // "lista" ends here, with the answer on screen and none of the keys below pressed.
        Consulta();
        ASSERT_EQ(Estado(), "");
        if (desde == "MODIFICAR") Tecla(Qt::Key_F3);
        if (desde == "BORRAR") Tecla(Qt::Key_F4);
        if (desde == "VER MAS DATOS") Tecla(Qt::Key_F7);
    }
};

TEST_P(TransicionTest, LaTeclaLlevaAlEstado) {
    const Transicion& t = GetParam();
    Abre();
    Prepara(QString::fromLatin1(t.desde));
    // "lista" is a situation and no state word: the window is idle with an answer shown, so the
    // expected state is empty.
    ASSERT_EQ(Estado(), QString::fromLatin1(t.desde) == "lista" ? QString() : QString::fromLatin1(t.desde));
    Tecla(t.tecla);
    EXPECT_EQ(Estado(), QString::fromLatin1(t.estado));
    EXPECT_EQ(Zona(), QString::fromLatin1(t.zona));
    EXPECT_EQ(guion.unexpected(), 0);
}

// Cancelling leads back to where the operation began: Esc in a modification returns to the list,
// zone CONTACTOS, while Esc in a new QSO ends in zone QSO. The last function names the tests after
// `nombre`, which googletest wants unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Estados, TransicionTest,
    ::testing::Values(Transicion{"AltaDesdeInactiva", "", Qt::Key_F1, "ALTA", "QSO"},
                      Transicion{"ConsultaDesdeInactiva", "", Qt::Key_F2, "CONSULTA", "QSO"},
                      Transicion{"ModificarSinListaNoHaceNada", "", Qt::Key_F3, "", "QSO"},
                      Transicion{"EscInactivaSinListaNoHaceNada", "", Qt::Key_Escape, "", "QSO"},
                      Transicion{"ModificarDesdeLista", "lista", Qt::Key_F3, "MODIFICAR", "QSO"},
                      Transicion{"BorrarDesdeLista", "lista", Qt::Key_F4, "BORRAR", "CONTACTOS"},
                      Transicion{"MasDatosDesdeLista", "lista", Qt::Key_F7, "VER MAS DATOS", "CONTACTOS"},
                      Transicion{"OrdenarSeQuedaInactiva", "lista", Qt::Key_F9, "", "CONTACTOS"},
                      Transicion{"EscConListaLaVacia", "lista", Qt::Key_Escape, "", "QSO"},
                      Transicion{"EscEnAlta", "ALTA", Qt::Key_Escape, "", "QSO"},
                      Transicion{"EscEnConsulta", "CONSULTA", Qt::Key_Escape, "", "QSO"},
                      Transicion{"EscEnModificar", "MODIFICAR", Qt::Key_Escape, "", "CONTACTOS"},
                      Transicion{"EscEnBorrar", "BORRAR", Qt::Key_Escape, "", "CONTACTOS"},
                      Transicion{"EscEnMasDatosNoHaceNada", "VER MAS DATOS", Qt::Key_Escape, "VER MAS DATOS",
                                 "CONTACTOS"},
                      Transicion{"AceptarEnMasDatos", "VER MAS DATOS", Qt::Key_F12, "CONSULTA", "CONTACTOS"},
                      Transicion{"AltaEnAltaNoHaceNada", "ALTA", Qt::Key_F1, "ALTA", "QSO"}),
    [](const ::testing::TestParamInfo<Transicion>& i) { return std::string(i.param.nombre); });

TEST_F(LibroGTest, LasPaginasDeUnaRespuestaDeVeinte) {
    FLibroG& v = Abre();
    Consulta();
    ASSERT_EQ(Zona(), "CONTACTOS");
    EXPECT_EQ(v.NumEstaciones->text(), " 20 Qso");
    EXPECT_EQ(Numeros(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(QApplication::focusWidget(), v.Celdas(CeldaLista::NumeroQso)->at(0));
    // Positions count from 1 over the whole answer, while FilaListaQsos counts the lines of a page
    // from 0.
    auto posicion = [] { return qso::EntradaQso().PosicionListaQsos; };

    Tecla(Qt::Key_End);
    EXPECT_EQ(Numeros(), QStringList({"17", "18", "19", "20", "", "", "", ""}));
    EXPECT_EQ(posicion(), 17);
    Tecla(Qt::Key_PageDown);  // refused: the last page
    EXPECT_EQ(posicion(), 17);
    // Position 17 is the first line of the last page; three steps reach 20, the last QSO, and a
    // fourth must change nothing.
    for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Down);
    EXPECT_EQ(posicion(), 20);
    Tecla(Qt::Key_Down);  // refused
    EXPECT_EQ(posicion(), 20);
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Numeros().first(), "9");
    EXPECT_EQ(qso::EntradaQso().FilaListaQsos, 7);
    EXPECT_EQ(posicion(), 16);
    Tecla(Qt::Key_Down);  // from line 7 to the next page
    EXPECT_EQ(Numeros().first(), "17");
    EXPECT_EQ(posicion(), 17);
    Tecla(Qt::Key_Home);
    EXPECT_EQ(posicion(), 1);
    Tecla(Qt::Key_Up);  // refused at the first QSO
    EXPECT_EQ(posicion(), 1);
    EXPECT_EQ(Numeros().first(), "1");
    // Esc drops the answer.
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(Numeros(), QStringList(8, QString()));
    EXPECT_EQ(v.NumEstaciones->text(), "");
    EXPECT_FALSE(v.ModificarReg->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v.AltaReg);
}

TEST_F(LibroGTest, UnQsoNuevoTomaLaFechaUtcCercaDeMedianocheYSeGraba) {
    // The difference is UTC minus local time, in hours: 00:30 local with -1 gives 23:30 UTC. The
    // day changes with it, which is what this test is about.
    enHoraLocal = false;
    diferenciaUtc = -1.0f;  // local 00:30 is 23:30 UTC of the day before
    platform::Clock::setFixedUtc(QDateTime(QDate(2026, 3, 9), QTime(23, 30), Qt::UTC));
    FLibroG& v = Abre();
    Tecla(Qt::Key_F1);
    ASSERT_EQ(Estado(), "ALTA");
    EXPECT_EQ(Caja(0)->text(), "21");
    EXPECT_EQ(Caja(2)->text(), "09-03-2026");
    EXPECT_EQ(Caja(3)->text(), "23:30");
    EXPECT_EQ(Caja(9)->text(), "14");
    EXPECT_EQ(Caja(10)->text(), "CW");
    EXPECT_EQ(Caja(11)->text(), "599");
    EXPECT_EQ(Caja(22)->text(), "IN80DO");
    EXPECT_EQ(Caja(38)->text(), "EA4ZZZ");
    EXPECT_EQ(QApplication::focusWidget(), Caja(4));
    // The timer keeps date and time running while a QSO is in entry, and it must have stopped once
    // the QSO is saved.
    EXPECT_TRUE(v.Timer2->isActive());
    // A tick later the clock has gone past midnight UTC.
    platform::Clock::advance(60 * 60 * 1000);
    v.TicReloj();
    EXPECT_EQ(Caja(2)->text(), "10-03-2026");
    EXPECT_EQ(Caja(3)->text(), "00:30");

    QTest::keyClicks(Caja(4), QStringLiteral("ea4bcd"));
    Tecla(Qt::Key_Return);  // OK waits for the callsign to be left
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    // A saved QSO leaves the window in its own state "QSL", from which F1 starts the next QSO.
    EXPECT_EQ(Estado(), "QSL");
    EXPECT_FALSE(v.Timer2->isActive());
    EXPECT_TRUE(v.Qsl->isEnabled());
    EXPECT_FALSE(v.ModificarReg->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v.AltaReg);
    EXPECT_EQ(Filas(QStringLiteral("NumeroQso = 21 AND Indicativo = 'EA4BCD' AND Banda = '14' AND HoraQso = "
                                   "'00:30' AND date(FechaQso) = '2026-03-10'")),
              1);
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(), 21);
    // Saving also stores the selectors: 401 goes with band index 4 and mode index 1 set in SetUp,
    // as 905 leads to the indexes 9 and 5 in the menu test.
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT UltimaQsl FROM Control")).toInt(), 401);
    // The next QSO is numbered from it.
    Tecla(Qt::Key_F1);
    EXPECT_EQ(Caja(0)->text(), "22");
}

// One instant, the PC set to three zones, in summer and in winter: a new QSO
// in UTC carries the system's UTC date and time into its boxes, its row and
// its ADIF record; in local time it shows the station's own time.
TEST_F(LibroGTest, UnQsoNuevoTomaLaHoraUtcDelSistemaSeaCualSeaLaZonaDelPc) {
    struct Caso {
        QDateTime utc;
        float diferencia;
        const char* fecha;
        const char* hora;
        const char* fechaLocal;
        const char* horaLocal;
        const char* adifFecha;
    };
    // Both instants lie close to midnight, so local time falls on the next day: 22:45 UTC with -2
    // is 00:45 on 2 July. A mix-up of zones would therefore show in the date as well as in the
    // hour.
    const Caso casos[] = {
        {QDateTime(QDate(2024, 7, 1), QTime(22, 45), Qt::UTC), -2.0f, "01-07-2024", "22:45", "02-07-2024", "00:45",
         "20240701"},
        {QDateTime(QDate(2024, 1, 15), QTime(23, 5), Qt::UTC), -1.0f, "15-01-2024", "23:05", "16-01-2024", "00:05",
         "20240115"},
    };
    for (const char* zona : {"UTC", "Europe/Madrid", "Atlantic/Canary"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << zona << " " << c.fecha);
            // Lives to the end of the loop's turn, so both windows opened below run under this
            // zone.
            const test::ZonaHoraria z(zona);
            platform::Clock::setFixedUtc(c.utc);
            diferenciaUtc = c.diferencia;
            // The local turn comes first and saves nothing; its window is dropped while the QSO is
            // still in entry. Only the UTC turn below writes a row.
            enHoraLocal = true;
            Abre();
            Tecla(Qt::Key_F1);
            ASSERT_EQ(Estado(), "ALTA");
            EXPECT_EQ(Caja(2)->text(), QString::fromLatin1(c.fechaLocal));
            EXPECT_EQ(Caja(3)->text(), QString::fromLatin1(c.horaLocal));
            ventana.reset();

            enHoraLocal = false;
            Abre();
            Tecla(Qt::Key_F1);
            ASSERT_EQ(Estado(), "ALTA");
            EXPECT_EQ(Caja(2)->text(), QString::fromLatin1(c.fecha));
            EXPECT_EQ(Caja(3)->text(), QString::fromLatin1(c.hora));
            // Read from the box, because each of the six turns saves a QSO and the number goes up
            // by one every time.
            const QString numero = Caja(0)->text();
            QTest::keyClicks(Caja(4), QStringLiteral("ea4bcd"));
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_F12);
            EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
            auto fila = libro.libro->openRecordset(
                QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = %1").arg(numero),
                db::RecordsetType::Snapshot);
            ASSERT_FALSE(fila->eof());
            EXPECT_EQ(fila->value(QStringLiteral("FechaQso")).toDate().toString(QStringLiteral("dd-MM-yyyy")),
                      QString::fromLatin1(c.fecha));
            EXPECT_EQ(fila->value(QStringLiteral("HoraQso")).toString(), QString::fromLatin1(c.hora));
            QBuffer adif;
            adif.open(QIODevice::WriteOnly);
            qint32 escritos = 0;
            qsl::DatosAdif datos;
            datos.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
            datos.BasePaises = libro.rutaPaises;
            qsl::EscribeRegistroAdif(*fila, adif, escritos, datos);
            ASSERT_EQ(escritos, 1);
            // A single record was written into the buffer. The text in front supplies the header
            // up to EOH, after which the reader looks for records.
            const test::FicheroAdif leido = test::LeeAdif("Brivante\r\n<EOH>\r\n" + adif.data());
            ASSERT_EQ(leido.registros.size(), 1);
            EXPECT_EQ(*test::Valor(leido.registros[0], "QSO_DATE"), QByteArray(c.adifFecha));
            // ADIF times have no colon: removing the character at index 2 turns "22:45" into
            // "2245".
            EXPECT_EQ(*test::Valor(leido.registros[0], "TIME_ON"), QByteArray(c.hora).remove(2, 1));
            ventana.reset();
        }
    }
}

// A station moved to the deleted Netherlands Antilles (its own callsign row)
// keeps that entity only for QSOs made before 1 October 2010: the QSO is
// stored with the country of its own date, also when the date box is
// changed after the callsign was typed.
// Leaving the date box with today's date brings the clock's time, but for a
// QSO changed in UTC, which keeps its own; a callsign ending in /QRP marks
// the QRP box when a box is left in a new QSO, not in a query.
TEST_F(LibroGTest, AlSalirDeLaFechaLaHoraDeHoyYElIndicativoQrp) {
    platform::Clock::setFixedUtc(QDateTime(QDate(2026, 3, 9), QTime(10, 45), Qt::UTC));
    const struct {
        bool local, modificar, horaDelReloj;
    } casos[] = {{true, false, true}, {false, false, true}, {true, true, true}, {false, true, false}};
    // Four combinations of clock and operation, each in a fresh window. The last one, a change in
    // UTC, is the exception that keeps the time of the QSO.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.local ? "local " : "UTC ") + (c.modificar ? "MODIFICAR" : "ALTA"));
        enHoraLocal = c.local;
        Abre();
        // Taken through the same function as the QSO's clock, with the clock fixed, so the text
        // typed as today's date is certain to be today's.
        const QDateTime ahora = comun::AhoraQso(c.local, 0.0f);
        if (c.modificar) {
            Consulta({{0, QStringLiteral("5")}});
            Tecla(Qt::Key_F3);
        } else {
            Tecla(Qt::Key_F1);
            // Five o'clock differs from the fixed clock, so it can be seen whether the time was
            // replaced.
            Escribe(3, QStringLiteral("0500"));
        }
        ASSERT_EQ(Estado(), c.modificar ? "MODIFICAR" : "ALTA");
        Escribe(2, ahora.toString(QStringLiteral("dd-MM-yyyy")));
        const QString antes = Caja(3)->text();
        // Moving the focus is what makes the window treat the date as entered; until then the time
        // box has to be read as the value before.
        Caja(5)->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(Caja(3)->text(), c.horaDelReloj ? ahora.toString(QStringLiteral("hh:mm")) : antes);
    }
    // The last turn ended in a modification: the first Esc returns to the list, the second drops
    // the list, and the window is idle for F1 and F2.
    Tecla(Qt::Key_Escape);
    Tecla(Qt::Key_Escape);
    for (const char* estado : {"ALTA", "CONSULTA"}) {
        SCOPED_TRACE(estado);
        Tecla(QLatin1String(estado) == QLatin1String("ALTA") ? Qt::Key_F1 : Qt::Key_F2);
        ASSERT_EQ(Estado(), estado);
        Escribe(4, QStringLiteral("EA1ABC/QRP"));
        Tecla(Qt::Key_Return);
        // The mark is made when a box is left, so the test passes over one more box after the
        // callsign.
        Caja(6)->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(Caja(15)->text(), QLatin1String(estado) == QLatin1String("ALTA") ? "QRP" : "");
        Tecla(Qt::Key_Escape);
    }
}

TEST_F(LibroGTest, ElPaisDelQsoEsElDeSuFechaAunqueLaFechaSeCambieDespues) {
    {
        // The countries file is prepared before the window opens, inside a block that closes these
        // connections again.
        paises::CambioAntillas g(libro.rutaPaises, libro.rutaLibro);
        g.AplicaCambiosAntillasHolandesas();
        g.AnadeEntidadesAntillasAntiguas();
        auto p = db::Database::open(libro.rutaPaises);
        // The row with "=" is for this one callsign. It names the deleted entity, so the expected
        // country for a later date cannot come from this row alone.
        p->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('=PJ2ABC', 'PJ2-A')"));
    }
    platform::Clock::setFixedUtc(QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC));
    // The date at the time of saving decides. In the last two cases it differs from the date under
    // which the callsign was typed, once in either direction.
    struct Caso {
        const char* alEscribir;  // the date box when the callsign is typed
        const char* alGrabar;    // and when the QSO is saved
        const char* dxcc;
    };
    // The border is tried on both sides: 30 September 2010 still gives PJ2-A, 1 October 2010 gives
    // PJ2.
    const Caso casos[] = {
        {"01-05-2009", "01-05-2009", "PJ2-A"},
        {"05-03-2024", "05-03-2024", "PJ2"},
        {"30-09-2010", "30-09-2010", "PJ2-A"},
        {"01-10-2010", "01-10-2010", "PJ2"},
        {"05-03-2024", "01-05-2009", "PJ2-A"},
        {"01-05-2009", "05-03-2024", "PJ2"},
    };
    FLibroG& v = Abre();
    int numero = kQsos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.alEscribir) + " -> " + c.alGrabar);
        Tecla(Qt::Key_F1);
        ASSERT_EQ(Estado(), "ALTA");
        // The date is entered ahead of the callsign, because the country is looked up when the
        // callsign is left.
        Escribe(2, QString::fromLatin1(c.alEscribir));
        Escribe(3, QStringLiteral("1200"));  // a typed date needs a typed time
        Escribe(4, QStringLiteral("pj2abc"));
        Tecla(Qt::Key_Return);  // the callsign is taken: the panel shows its country
        // Now the date changes without the callsign being touched, so the country has to be worked
        // out again by the save.
        Escribe(2, QString::fromLatin1(c.alGrabar));
        Escribe(3, QStringLiteral("1200"));
        Tecla(Qt::Key_F12);
        ASSERT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
        ++numero;
        EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE NumeroQso = ?"), {numero})
                      .toString(),
                  QLatin1String(c.dxcc));
        // The panel must agree with the stored row and not keep the country found at first.
        EXPECT_EQ(v.TextoPanelPais(qso::VentanaQso::CajaPais::Prefijo), QLatin1String(c.dxcc));
    }
}

TEST_F(LibroGTest, UnQsoRechazadoSeQuedaEnAltaComoSeEscribio) {
    Abre();
    Tecla(Qt::Key_F1);
    Escribe(5, QStringLiteral("PEPE"));
    // A dump of the logbook before the attempt; comparing it afterwards shows that a refused QSO
    // writes nothing, the counters in the logbook included.
    const QString antes = libro.Volcado();
    guion.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    Tecla(Qt::Key_F12);  // no callsign
    EXPECT_FALSE(guion.boxes().isEmpty());
    EXPECT_EQ(Estado(), "ALTA");
    EXPECT_EQ(Caja(5)->text(), "PEPE");
    EXPECT_EQ(Caja(0)->text(), "21");
    EXPECT_EQ(libro.Volcado(), antes);
}

// Saves with an award reference read and write the awards file through the
// one connection the window keeps: opened with the window, with the index of
// its look-up, and not again by the saves; a reference that another program
// lists between two saves is found; a file put in the place of the kept one
// is the one written; after a failed save the file is opened again.
TEST_F(LibroGTest, LasReferenciasVanPorLaBaseDeDiplomasQueGuardaLaVentana) {
    // Set up before the window, so that its connection to the awards file is counted from the
    // start.
    test::CountingVfs vfs;
    Abre();
    EXPECT_NE(db::Database::open(libro.rutaDiplomas)
                  ->tableDef(QStringLiteral("RefValidas"))
                  .index(QStringLiteral("ClaveReferencia")),
              nullptr);
    // A separate connection for each look, as another program would have. These opens count too,
    // which is why the counter is cleared right before the save it measures.
    const auto otra = [&] { return db::Database::open(libro.rutaDiplomas); };
    const auto listada = [&](const char* referencia) {
        return otra()
            ->scalar(QStringLiteral("SELECT count(*) FROM RefValidas WHERE NumeroDiploma = 1 AND Referencia = ?"),
                     {QString::fromLatin1(referencia)})
            .toInt();
    };
    int numero = kQsos;
    // The boxes of a new QSO; the opens of the awards file by its save.
    const auto graba = [&](const QString& referencia, const QString& entidad) {
        Tecla(Qt::Key_F1);
        Escribe(4, QStringLiteral("EA4B%1").arg(QChar(u'A' + (numero - kQsos))));
        Caja(16)->setText(QStringLiteral("DME"));
        Caja(18)->setText(referencia);
        Caja(31)->setText(entidad);
        Caja(4)->setFocus(Qt::OtherFocusReason);
        Tecla(Qt::Key_Return);
        vfs.reset();
        Tecla(Qt::Key_F12);
        return vfs.opens(libro.rutaDiplomas);
    };
    // Checks a save that worked and moves `numero` on. After the failed save it is not called
    // until the repetition succeeds, so the number stays in step with the logbook.
    const auto grabado = [&] {
        EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Estado(), "QSL");
        ++numero;
    };

    EXPECT_EQ(graba(QStringLiteral("DME-28001"), QStringLiteral("ALCOBENDAS")), 0);
    grabado();
    EXPECT_EQ(listada("28001"), 1);

    // Written from outside between two saves. The QSO brings no name of its own, and the name
    // GUADALAJARA in its notes can come from nowhere but this row.
    otra()->execute(QStringLiteral("INSERT INTO RefValidas VALUES (1, '19130', 'GUADALAJARA')"));
    EXPECT_EQ(graba(QStringLiteral("DME-19130"), QString()), 0);
    grabado();
    EXPECT_EQ(Filas(QStringLiteral("NumeroQso = %1 AND Notas = 'GUADALAJARA'").arg(numero)), 1);
    EXPECT_EQ(listada("19130"), 1);

    // Another file in its place: the next save writes there.
    const QString nueva = libro.rutaDiplomas + QStringLiteral(".nueva");
    db::copyDatabase(libro.rutaDiplomas, nueva);
    // The new file takes the name of the old one while the window still holds the old one open.
    // Writing on through that connection would not reach the file now under that name, hence the
    // one open expected below.
    ASSERT_EQ(std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(libro.rutaDiplomas).constData()), 0);
    EXPECT_EQ(graba(QStringLiteral("DME-19001"), QStringLiteral("AZUQUECA")), 1);
    grabado();
    EXPECT_EQ(listada("19001"), 1);

    // A failed save lets it go; the next one opens it again.
    guion.answer(ui::Answer::Ok);
    // Makes the next commit fail, and that one alone. The save before the failure still used the
    // kept connection, so it counts no open.
    db::testing::failNextCommit();
    EXPECT_EQ(graba(QStringLiteral("DME-19002"), QStringLiteral("ALOVERA")), 0);
    EXPECT_EQ(Estado(), "ALTA");
    EXPECT_EQ(listada("19002"), 0);
    // The refused QSO is still in its boxes; leaving the callsign once more and pressing F12 is
    // enough to repeat the save.
    Caja(4)->setFocus(Qt::OtherFocusReason);
    Tecla(Qt::Key_Return);
    vfs.reset();
    Tecla(Qt::Key_F12);
    EXPECT_EQ(vfs.opens(libro.rutaDiplomas), 1);
    grabado();
    EXPECT_EQ(listada("19002"), 1);
}

TEST_F(LibroGTest, ModificarGuardaLaFilaYConservaLaPagina) {
    FLibroG& v = Abre();
    Consulta();
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_Down);  // QSO 10
    ASSERT_EQ(qso::EntradaQso().PosicionListaQsos, 10);
    Tecla(Qt::Key_F3);
    ASSERT_EQ(Estado(), "MODIFICAR");
    EXPECT_EQ(Caja(4)->text(), "EA4AK");
    // The boxes carry a mark of how their contents came in; in a modification the callsign counts
    // as automatic, the operator as typed by hand.
    EXPECT_EQ(qso::FormularioEntrada::Arrastre(Caja(4)), qso::kArrastreAutomatico);
    EXPECT_EQ(qso::FormularioEntrada::Arrastre(Caja(5)), qso::kArrastreManual);
    Escribe(5, QStringLiteral("JUAN"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Estado(), "");
    EXPECT_EQ(Zona(), "CONTACTOS");
    EXPECT_EQ(Filas(QStringLiteral("NumeroQso = 10 AND Operador = 'JUAN'")), 1);
    // The page is read again after the save, yet still starts at QSO 9 and keeps the highlight on
    // QSO 10.
    EXPECT_EQ(Numeros().first(), "9");
    EXPECT_EQ(Celda(CeldaLista::Operador, 1), "JUAN");
    EXPECT_EQ(qso::EntradaQso().PosicionListaQsos, 10);
    EXPECT_FALSE(v.DatosQsos->isVisible());
    // Esc in a modification keeps the stored values.
    Tecla(Qt::Key_F3);
    Escribe(5, QStringLiteral("OTRO"));
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(Celda(CeldaLista::Operador, 1), "JUAN");
    EXPECT_EQ(Filas(QStringLiteral("Operador = 'OTRO'")), 0);
    EXPECT_EQ(QApplication::focusWidget(), v.Celdas(CeldaLista::NumeroQso)->at(1));
}

TEST_F(LibroGTest, BorrarPreguntaYQuitaLasFilasDeLaListaDeDiplomas) {
    auto diplomas = db::Database::open(libro.rutaDiplomas);
    // QSO 5 is put on the awards list, so that deleting the QSO has a row to take away in the
    // second file too.
    diplomas->execute(QStringLiteral("INSERT INTO ListaLog VALUES (5)"));
    FLibroG& v = Abre();
    // No to the first question: nothing deleted, back to the list.
    Consulta({{0, QStringLiteral("5")}});
    Tecla(Qt::Key_F4);
    ASSERT_EQ(Estado(), "BORRAR");
    // While deletion is pending, the counter shows which QSO would go; after a refusal it shows
    // the size of the answer again.
    EXPECT_EQ(v.NumEstaciones->text(), "QSO Nº 5");
    guion.answer(ui::Answer::No);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Estado(), "");
    EXPECT_EQ(Zona(), "CONTACTOS");
    EXPECT_EQ(v.NumEstaciones->text(), " 1 Qso");
    EXPECT_EQ(Filas(QStringLiteral("NumeroQso = 5")), 1);
    // Yes twice: the QSO and its award-list row go.
    Tecla(Qt::Key_F4);
    // Deleting asks twice, and both questions have to be answered with yes.
    guion.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    // One box from the refused attempt and two from this one; index 1 is therefore the first
    // question of the second attempt.
    EXPECT_EQ(guion.boxes().size(), 3);
    EXPECT_EQ(guion.boxes()[1].title, "VERIFICAR BORRADO DE QSO");
    EXPECT_EQ(Filas(QStringLiteral("NumeroQso = 5")), 0);
    EXPECT_EQ(diplomas->scalar(QStringLiteral("SELECT COUNT(*) FROM ListaLog")).toInt(), 0);
    EXPECT_EQ(Estado(), "");
    // The answer held one QSO and is now empty, so the window goes back to the entry zone with the
    // boxes shown, as if no query had been made.
    EXPECT_EQ(Zona(), "QSO");
    EXPECT_EQ(qso::EntradaQso().TotalRegistrosLista, 0);
    EXPECT_TRUE(v.DatosQsos->isVisible());
    EXPECT_FALSE(v.ModificarReg->isEnabled());
    EXPECT_TRUE(v.AltaReg->isEnabled());
}

struct CasoConsulta {
    const char* nombre;
    int caja;
    const char* criterio;
    // Zero stands for a valid criterion that finds nothing. The window stays in "CONSULTA" then as
    // well, so the test treats both alike.
    int respuestas;    // -1: refused, the window stays in "CONSULTA"
    const char* primero;
};

class ConsultaTest : public LibroGTest, public ::testing::WithParamInterface<CasoConsulta> {};

TEST_P(ConsultaTest, ElCriterioDaSuRespuesta) {
    const CasoConsulta& c = GetParam();
    FLibroG& v = Abre();
    // Two answers are queued, enough for a message and a possible second one; that both get used
    // is not checked.
    if (c.respuestas <= 0) guion.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    Consulta({{c.caja, QString::fromUtf8(c.criterio)}});
    if (c.respuestas <= 0) {
        EXPECT_EQ(Estado(), "CONSULTA");
        EXPECT_EQ(Zona(), "QSO");
        // What was typed stays in the box, so that the operator can correct it.
        EXPECT_EQ(Caja(c.caja)->text(), QString::fromUtf8(c.criterio));
        EXPECT_FALSE(guion.texts().isEmpty());
        return;
    }
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Estado(), "");
    EXPECT_EQ(qso::EntradaQso().TotalRegistrosLista, c.respuestas);
    EXPECT_EQ(Celda(CeldaLista::NumeroQso, 0), QString::fromLatin1(c.primero));
    EXPECT_TRUE(v.Ordenar->isEnabled());
}

// The counts follow from the fixture. "<1200" finds the hours 01:00 to 11:00, eleven QSOs, and
// shows that a time may lack its colon; ">12:00" finds 13:00 to 20:00, eight. "*5" in the number
// box finds QSO 5 and not 15, so the asterisk is no wildcard there.
INSTANTIATE_TEST_SUITE_P(
    Criterios, ConsultaTest,
    ::testing::Values(CasoConsulta{"Rango", 0, "1|100", 20, "1"}, CasoConsulta{"Rango2", 0, "3|4", 2, "3"},
                      CasoConsulta{"Comodin", 4, "EA*", 19, "1"}, CasoConsulta{"AsteriscoEnNumero", 0, "*5", 1, "5"},
                      CasoConsulta{"HoraMenor", 3, "<1200", 11, "1"},
                      CasoConsulta{"HoraMayor", 3, ">12:00", 8, "13"}, CasoConsulta{"Banda", 9, "7", 10, "1"},
                      CasoConsulta{"Ninguno", 4, "K1ABC", 0, ""},
                      CasoConsulta{"HoraConIgual", 3, "=12:00", -1, ""},
                      CasoConsulta{"NumeroNoNumerico", 0, "ABC", -1, ""},
                      CasoConsulta{"RangoIncompleto", 0, "1|", -1, ""}),
    [](const ::testing::TestParamInfo<CasoConsulta>& i) { return std::string(i.param.nombre); });

TEST_F(LibroGTest, OrdenarPorBandaYDentroPorNumero) {
    FLibroG& v = Abre();
    Consulta({{0, QStringLiteral("1|6")}});
    Tecla(Qt::Key_F9);
    ASSERT_TRUE(v.PanelOrdenar->isVisible());
    EXPECT_FALSE(v.Cancelar->isEnabled());
    EXPECT_FALSE(v.Mapas->isEnabled());
    // The sort panel takes over the window: Cancel and the maps are off, and the focus is on the
    // button that goes on.
    EXPECT_EQ(QApplication::focusWidget(), v.Continuar);
    v.ComboOrdenar->setCurrentIndex(v.ComboOrdenar->findText(QStringLiteral("Banda")));
    Tecla(Qt::Key_F12);  // Aceptar is off: F12 continues
    EXPECT_FALSE(v.PanelOrdenar->isVisible());
    EXPECT_TRUE(v.Mapas->isEnabled());
    // Bands are ordered as text, in which "14" comes before "7": first the even QSOs, then the odd
    // ones, by number within a band. The two lines left over are empty.
    EXPECT_EQ(Numeros(), QStringList({"2", "4", "6", "1", "3", "5", "", ""}));
    EXPECT_TRUE(v.ModificarReg->isEnabled());
    // The sorted answer is changed as any other.
    Tecla(Qt::Key_Down);  // QSO 4
    Tecla(Qt::Key_F3);
    ASSERT_EQ(Estado(), "MODIFICAR");
    Escribe(5, QStringLiteral("JUAN"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Estado(), "");
    EXPECT_EQ(Filas(QStringLiteral("NumeroQso = 4 AND Operador = 'JUAN'")), 1);
    EXPECT_EQ(Celda(CeldaLista::Operador, 1), "JUAN");
    // The combo opens on NumeroQso again.
    Tecla(Qt::Key_F9);
    EXPECT_EQ(v.ComboOrdenar->currentText(), "NumeroQso");
    v.Continuar->click();
    EXPECT_EQ(Numeros().first(), "1");
}

TEST_F(LibroGTest, LaEntradaDelMenuAbreLaVentanaYAlCerrarVuelveElMenu) {
    auto& g = shell::Shell();
    // Clears the program's shared state before the names are set; doing it afterwards would lose
    // them.
    shell::ReiniciaShell();
    g.BaseLibro = QStringLiteral("LibroDeEA4ZZZ.Mdb");
    g.BasePaises = QStringLiteral("PaisesDeEA4ZZZ.Mdb");
    g.BaseDiplomas = QStringLiteral("DiplomasDeEA4ZZZ.Mdb");
    g.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
    // The window takes its starting band and mode from this counter: 905 gives the indexes 9 and 5
    // checked below, in place of the 4 and 1 from SetUp.
    libro.libro->execute(QStringLiteral("UPDATE Control SET UltimaQsl = 905"));
    bv40::RegistraVentanas();
    QWidget principal;
    principal.show();
    shell::AbreEntrada(QString::fromLatin1(shell::entrada::FLibroG), &principal);
    FLibroG* v = nullptr;
    // The menu owns the window it opens, so the test has to look for it among the top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FLibroG*>(w)) v = f;
    ASSERT_NE(v, nullptr);
    QApplication::setActiveWindow(v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(principal.isVisible());
    EXPECT_EQ(qso::Selectores().IndiceBandaActual, 9);
    EXPECT_EQ(qso::Selectores().IndiceModoActual, 5);
    EXPECT_NE(g.BaseLibroAbierta, nullptr);
    // The window opens the countries and awards files itself later on, from
    // whatever the working folder is by then.
    {
        // The files were named without a folder. From another working folder a relative path would
        // no longer lead to them, so the context must carry full ones.
        QTemporaryDir otra{bv::test::PlantillaTemporal()};
        const QString antes = QDir::currentPath();
        QDir::setCurrent(otra.path());
        EXPECT_TRUE(QFileInfo::exists(v->Contexto().BasePaises)) << v->Contexto().BasePaises.toStdString();
        EXPECT_TRUE(QFileInfo::exists(v->Contexto().BaseDiplomas)) << v->Contexto().BaseDiplomas.toStdString();
        // Goes back before the temporary folder is deleted at the end of the block.
        QDir::setCurrent(antes);
    }
    // Closing deletes the window, possibly later from the event loop. The guarded pointer turns
    // null then, while `v` must not be used any more.
    QPointer<FLibroG> sigue(v);
    v->FinClientes->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull(); }, 5000));
    EXPECT_TRUE(principal.isVisible());
    // Closing the window also lets go of the logbook and the bands table that its opening had left
    // in the shared state.
    EXPECT_EQ(g.BaseLibroAbierta, nullptr);
    EXPECT_EQ(g.TablaBandas(), nullptr);
    shell::BorraVentanas();
}

// TxDigital and the modem's bTX as a macro leaves them.
class TransmisorLibroPrueba : public radio::TransmisorDigital {
public:
    QString TextoTx() const override { return texto; }
    void PonTextoTx(const QString& t) override { texto = t; }
    void PonTransmision(bool tx) override { transmitiendo = tx; }
    void TeclaTx(int) override {}
    QString texto;
    bool transmitiendo = false;
};

TEST_F(LibroGTest, LeeLasMemoriasDigitalesAlAbrirYEnviaConSuRegistro) {
    // The table comes first and the other steps extend it. They all run before the window opens,
    // because it reads the memories on opening.
    schema::CreaTablaMemoriasDigitales(libro.rutaLibro);
    schema::AnadeMemoriasDigitales12a22(libro.rutaLibro);
    schema::AnadeCampoTarjetaSonidoDigital(libro.rutaLibro);
    schema::AnadeCampoCatDigital(libro.rutaLibro);
    radio::ReiniciaDigital();
    radio::CargaVariablesMacro();
    radio::Digital().EstacionPropia = [] {
        radio::EstacionMacro e;
        e.Indicativo = QStringLiteral("EA4ZZZ");
        return e;
    };
    // Set against the expected value, so that the true found after opening must come from the
    // window.
    radio::Digital().PrimerJuegoMemorias = false;
    FLibroG& v = Abre();
    EXPECT_TRUE(radio::Digital().PrimerJuegoMemorias);
    EXPECT_EQ(radio::Digital().MemoriasMacro[4], QStringLiteral("TU $MiQra"));
    TransmisorLibroPrueba tx;
    v.PonTransmisorDigital(&tx);
    v.Text1(4)->setText(QStringLiteral("EA3CCC"));
    // Replaces the memory read from the file with one that uses both calls: $SuQra is taken from
    // box 4 and $MiQra from EstacionPropia, and a line break is added to the text sent.
    radio::Digital().MemoriasMacro[4] = QStringLiteral("$SuQra TU $MiQra");
    int fila = 0;
    radio::IniciaMacroDigital(v, 4, fila);
    EXPECT_EQ(tx.texto, QStringLiteral("EA3CCC TU EA4ZZZ\r\n"));
    EXPECT_TRUE(tx.transmitiendo);
    EXPECT_FALSE(v.Estadistica->isEnabled());
    radio::ReiniciaDigital();
}

// A macro on the air: Cancel and any key end the transmission and leave the
// QSO as it is; the key types nothing.
TEST_F(LibroGTest, CancelarOUnaTeclaTerminanLaTransmisionDigital) {
    radio::ReiniciaDigital();
    radio::ReiniciaTransmision();
    radio::CargaVariablesMacro();
    radio::Digital().EstacionPropia = [] {
        radio::EstacionMacro e;
        e.Indicativo = QStringLiteral("EA4ZZZ");
        return e;
    };
    FLibroG& v = Abre();
    TransmisorLibroPrueba tx;
    v.PonTransmisorDigital(&tx);
    Tecla(Qt::Key_F1);
    Escribe(4, QStringLiteral("EA3CCC"));
    radio::Digital().MemoriasMacro[4] = QStringLiteral("$SuQra TU");
    int fila = 0;
    radio::IniciaMacroDigital(v, 4, fila);
    ASSERT_TRUE(tx.transmitiendo);
    // Set by hand to see that Cancel also ends a pending repetition and does not just switch the
    // transmitter off.
    radio::Digital().RepeticionCqDigital[0] = 2;
    v.Cancelar->click();
    EXPECT_FALSE(tx.transmitiendo);
    EXPECT_FALSE(radio::Transmision().FinTxAutomatico);
    EXPECT_EQ(radio::Digital().RepeticionCqDigital[0], 0);
    // While a macro is on the air, Cancel stops the transmission and goes no further; the QSO
    // stays in entry with its callsign.
    EXPECT_EQ(Estado(), "ALTA");
    EXPECT_EQ(Caja(4)->text(), "EA3CCC");

    radio::IniciaMacroDigital(v, 4, fila);
    ASSERT_TRUE(tx.transmitiendo);
    Caja(4)->setFocus(Qt::OtherFocusReason);
    // Moves the cursor to the end without selecting. If the key were typed after all, the box
    // would read EA3CCCX.
    Caja(4)->end(false);
    QTest::keyClick(Caja(4), Qt::Key_X);
    EXPECT_FALSE(tx.transmitiendo);
    EXPECT_EQ(Caja(4)->text(), "EA3CCC");
    EXPECT_EQ(Estado(), "ALTA");
    // The flag waits for the modem's end of transmission; Esc then cancels the QSO.
    EXPECT_TRUE(radio::Transmision().FinTxAutomatico);
    // The test does here what the end of transmission would do. With the flag down, Esc means what
    // it usually does and cancels the QSO.
    radio::Transmision().FinTxAutomatico = false;
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(Estado(), "");
    radio::ReiniciaDigital();
}

// The town chosen for one QSO is looked up again for the next one, which
// then gets its municipality and code too.
TEST_F(LibroGTest, ElPuebloDeUnQsoSeBuscaDeNuevoEnElSiguiente) {
    ASSERT_TRUE(test::UsaMunicipiosJuntoAlLibro(libro.rutaLibro));
    // The chosen town is kept outside the window, so it is cleared at the start. It is left alone
    // between the two turns: the second QSO meets what the first one chose.
    geo::Elegidas() = {};
    Abre();
    for (const char* indicativo : {"EA4AAA", "EA4BBB"}) {
        SCOPED_TRACE(indicativo);
        Tecla(Qt::Key_F1);
        Escribe(4, QString::fromLatin1(indicativo));
        Tecla(Qt::Key_Return);
        // The town goes into box 34. Leaving that box starts the look-up, which fills the
        // municipality in box 7 and its code in box 8.
        Escribe(34, QStringLiteral("BADALONA"));
        Caja(27)->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(Caja(7)->text(), "BADALONA");
        EXPECT_EQ(Caja(8)->text(), "08015");
        Tecla(Qt::Key_F12);
        ASSERT_EQ(Estado(), "QSL") << guion.texts().join(u'|').toStdString();
    }
    // The path is shared by the process and is emptied again, so that later tests do not look for
    // this test's file.
    geo::EstableceRutaBaseMunicipios({});
}

// The province typed stays unless the municipality code names one: an
// unknown municipality, an empty code passed with Enter or a code that is no
// municipality's keep it, on the QSO and on the station card; a known code
// writes its own.
TEST_F(LibroGTest, LaProvinciaTecleadaSeQuedaSalvoQueElCodigoDigaOtra) {
    ASSERT_TRUE(test::UsaMunicipiosJuntoAlLibro(libro.rutaLibro));
    // The first row has a municipality that is not found, the second passes both boxes empty, the
    // third has a code that belongs to none, and in the fourth 28079 brings Madrid as province and
    // municipality.
    const struct {
        const char* indicativo;
        const char* municipio;
        const char* codigo;
        const char* provincia;
        const char* municipioGrabado;
    } casos[] = {
        {"EA4AAA", "VILLA INVENTADA", "", "TOLEDO", "VILLA INVENTADA"},
        {"EA4BBB", "", "", "TOLEDO", ""},
        {"EA4CCC", "", "99999", "TOLEDO", ""},
        {"EA4DDD", "", "28079", "MADRID", "MADRID"},
    };
    Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        geo::Elegidas() = {};
        Tecla(Qt::Key_F1);
        Escribe(4, QString::fromLatin1(c.indicativo));
        Tecla(Qt::Key_Return);
        // Typed in small letters and expected back as TOLEDO, so the value checked has been
        // through the box's own treatment.
        Escribe(6, QStringLiteral("toledo"));
        Escribe(7, QString::fromLatin1(c.municipio));
        Tecla(Qt::Key_Return);  // leaves box 7
        EXPECT_EQ(QApplication::focusWidget(), Caja(8));
        // With no code the box is passed with Enter alone, which must not wipe the province.
        if (*c.codigo) QTest::keyClicks(Caja(8), QString::fromLatin1(c.codigo));
        Tecla(Qt::Key_Return);  // leaves box 8
        EXPECT_EQ(Caja(6)->text(), QString::fromLatin1(c.provincia));
        EXPECT_EQ(Caja(7)->text(), QString::fromLatin1(c.municipioGrabado));
        Tecla(Qt::Key_F12);
        ASSERT_EQ(Estado(), "QSL") << guion.texts().join(u'|').toStdString();
        // The province is stored twice, with the QSO and on the card of the station; both have to
        // hold the same value.
        EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Provincia FROM LibroRidedir WHERE Indicativo = ?"),
                                      {QString::fromLatin1(c.indicativo)})
                      .toString(),
                  QString::fromLatin1(c.provincia));
        EXPECT_EQ(libro.estaciones->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo = ?"),
                                           {QString::fromLatin1(c.indicativo)})
                      .toString(),
                  QString::fromLatin1(c.provincia));
    }
    geo::EstableceRutaBaseMunicipios({});
}

TEST_F(LibroGTest, ElLocatorTecleadoSeQuedaSalvoQueElMunicipioTengaPosicion) {
    ASSERT_TRUE(test::UsaMunicipiosJuntoAlLibro(libro.rutaLibro));
    const struct {
        const char* indicativo;
        const char* municipio;
        const char* locator;
    } casos[] = {
        {"EA4EEE", "VILLA INVENTADA", "IN70AA"},  // not in the database
        {"EA4FFF", "MOSTOLES", "IN70AA"},         // a municipality without a position
        {"EA4GGG", "MADRID", "IN80DK"},           // its position gives the locator
    };
    Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        geo::Elegidas() = {};
        Tecla(Qt::Key_F1);
        Escribe(4, QString::fromLatin1(c.indicativo));
        Tecla(Qt::Key_Return);
        // The locator goes in before the municipality, so that leaving box 7 has something it
        // could overwrite.
        Escribe(19, QStringLiteral("IN70AA"));
        Escribe(6, QStringLiteral("madrid"));
        Escribe(7, QString::fromLatin1(c.municipio));
        Tecla(Qt::Key_Return);  // leaves box 7
        EXPECT_EQ(Caja(19)->text(), QString::fromLatin1(c.locator));
        Tecla(Qt::Key_F12);
        ASSERT_EQ(Estado(), "QSL") << guion.texts().join(u'|').toStdString();
        EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT QraLocatorRecibido FROM LibroRidedir WHERE Indicativo = ?"),
                                      {QString::fromLatin1(c.indicativo)})
                      .toString(),
                  QString::fromLatin1(c.locator));
    }
    geo::EstableceRutaBaseMunicipios({});
}

TEST_F(LibroGTest, UnaPalabraDelTextoRecibidoEntraEnElQso) {
    radio::ReiniciaEnlaceDigital();
    radio::ReiniciaTransmision();
    radio::CargaTablaImdPorSn();
    FLibroG& v = Abre();
    radio::ControlesDigitales& d = v.PanelRadio->ModemDigital().Digitales();
    // These labels hold the measured values from which the report of a new QSO is made; with this
    // pair it comes out as 577.
    d.Label38(34)->setText(QStringLiteral("25"));
    d.Label38(37)->setText(QStringLiteral("-22"));
    QTextEdit& rx = *d.RxDigital;
    rx.setPlainText(QStringLiteral("de ea3xyz juan 599 IN80 tu"));
    // Puts the caret at a position of the text and calls the handler as a click there would.
    // Positions count from 0: 4 lies in ea3xyz, 11 in juan, 16 in 599 and 20 in IN80.
    const auto clic = [&rx, &v](int caret) {
        QTextCursor c = rx.textCursor();
        c.setPosition(caret);
        rx.setTextCursor(c);
        v.RxDigitalFLibroG(rx);
    };
    // Browsing: a word without a digit, or a blank, opens nothing.
    const QString fuera = Estado();
    // Position 10 is the start of "juan" and 2 the blank after "de". With no QSO in entry neither
    // may start one.
    clic(10);
    clic(2);
    EXPECT_EQ(Estado(), fuera);
    // A callsign opens a new QSO with the measured report.
    clic(4);
    EXPECT_EQ(Estado(), QStringLiteral("ALTA"));
    EXPECT_EQ(Caja(4)->text(), QStringLiteral("EA3XYZ"));
    EXPECT_EQ(Caja(11)->text(), QStringLiteral("577"));
    // In "ALTA": the number, the locator and the name.
    const struct {
        int caret, caja;
        const char* texto;
    } casos[] = {{16, 20, "599"}, {20, 19, "IN80"}, {11, 5, "JUAN"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        clic(caso.caret);
        EXPECT_EQ(Caja(caso.caja)->text(), QString::fromLatin1(caso.texto));
    }
    EXPECT_EQ(v.OperadorDig->text(), QStringLiteral("JUAN"));
    EXPECT_EQ(Caja(4)->text(), QStringLiteral("EA3XYZ"));
    // Modifying a QSO takes no word.
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    Caja(20)->clear();
    clic(16);
    EXPECT_TRUE(Caja(20)->text().isEmpty());
    radio::ReiniciaEnlaceDigital();
}

}  // namespace

// One box at a time is painted as the current one: the list's highlighted line
// shows it while its number cell has the focus, a QSO box while it has it.
TEST_F(LibroGTest, SoloLaCajaConElFocoEsLaActual) {
    FLibroG& v = Abre();
    // Checks the rule at a given step: at most one box is marked, and it is the one with the
    // focus. The marked names are returned for steps where the exact box is known.
    auto actual = [&](const char* paso) {
        // Lets pending repaints and focus changes finish before the boxes are looked at.
        QApplication::processEvents();
        QWidget* foco = v.focusWidget();
        const QStringList marcadas = test::CajasMarcadas(&v);
        EXPECT_LE(marcadas.size(), 1) << paso << ": " << marcadas.join(QLatin1Char(' ')).toStdString();
        for (const QString& m : marcadas) EXPECT_EQ(m, foco ? foco->objectName() : QString()) << paso;
        return marcadas;
    };
    actual("al abrir");
    Tecla(Qt::Key_F1);
    EXPECT_EQ(actual("alta"), QStringList{"Text1(4)"});
    Tecla(Qt::Key_Return);
    actual("alta, la caja siguiente");
    Tecla(Qt::Key_Escape);
    actual("tras Esc");
    Consulta();
    EXPECT_EQ(actual("lista"), QStringList{"NumeroQso(0)"});
    Tecla(Qt::Key_Down);
    EXPECT_EQ(actual("lista, abajo"), QStringList{"NumeroQso(1)"});
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Estado(), "MODIFICAR");
    // Just the count is compared here, so the test does not fix which box a modification starts
    // in.
    EXPECT_EQ(actual("modificar").size(), 1);
    Tecla(Qt::Key_Return);
    actual("modificar, la caja siguiente");
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(actual("de vuelta en la lista"), QStringList{"NumeroQso(1)"});
    Tecla(Qt::Key_F7);
    actual("mas datos");
    Tecla(Qt::Key_F12);
    EXPECT_EQ(actual("de vuelta otra vez"), QStringList{"NumeroQso(1)"});
}

namespace {

// The operator's path through a new QSO with an award reference, by mouse
// and keyboard only, three times over: the QSO after a save takes the clicks
// and the typing as the first one did.
TEST_F(LibroGTest, CadaQsoNuevoTomaLaReferenciaConRatonYTeclado) {
    FLibroG& v = Abre();
    // Clicks as a person could: the widget must be visible and enabled. A failed ASSERT leaves
    // this function, not the test.
    const auto clic = [](QWidget* w) {
        ASSERT_TRUE(w && w->isVisible() && w->isEnabled()) << (w ? w->objectName().toStdString() : "(nada)");
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    };
    const auto foco = [] { return QApplication::focusWidget(); };
    const auto marcadas = [&] {
        QApplication::processEvents();
        return test::CajasMarcadas(&v);
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const QString indicativo = QStringLiteral("EA4B%1").arg(QChar(u'A' + n));
        Tecla(Qt::Key_F1);
        ASSERT_EQ(Estado(), "ALTA");
        ASSERT_EQ(foco(), Caja(4));
        EXPECT_EQ(marcadas(), QStringList{"Text1(4)"});
        QTest::keyClicks(foco(), indicativo.toLower());
        // The callsign is left with Enter: neither Tab nor the mouse leaves it,
        // and its pick-list buttons stay shut meanwhile.
        Tecla(Qt::Key_Tab);
        QTest::mouseClick(Caja(16), Qt::LeftButton, {}, Caja(16)->rect().center());
        EXPECT_EQ(foco(), Caja(4));
        EXPECT_EQ(marcadas(), QStringList{"Text1(4)"});
        // The button for the references is off until the callsign has been left, so no list can
        // open over an unfinished callsign.
        EXPECT_FALSE(v.Sel->VerBandasModos(2)->isEnabled());
        Tecla(Qt::Key_Return);
        ASSERT_NE(foco(), Caja(4));
        clic(v.Sel->Option3D1(4));  // 14
        clic(v.Sel->Option3D2(2));  // USB
        clic(Caja(16));
        EXPECT_EQ(foco(), Caja(16));
        EXPECT_EQ(marcadas(), QStringList{"Text1(16)"});
        clic(Caja(18));
        ASSERT_EQ(foco(), Caja(18));
        EXPECT_EQ(marcadas(), QStringList{"Text1(18)"});
        clic(v.Sel->VerBandasModos(2));
        QListWidget* lista = v.Sel->ListaBandasModos(2);
        ASSERT_TRUE(lista->isVisible());
        const auto items = lista->findItems(QStringLiteral("DME- ==>DME"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // The click goes to the viewport, because the rectangles of the rows are given in its
        // coordinates and not in those of the list.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(items[0]).center());
        QApplication::processEvents();
        EXPECT_EQ(foco(), Caja(18));
        // Of the row "DME- ==>DME" the part before the arrow lands in the box that had the focus.
        // The cursor stands after it, so the typed digits complete the reference.
        EXPECT_EQ(Caja(18)->text(), "DME-");
        QTest::keyClicks(foco(), QStringLiteral("28079"));
        EXPECT_EQ(Caja(18)->text(), "DME-28079");
        Tecla(Qt::Key_F12);
        EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Estado(), "QSL");
        // Box 16 was clicked but not typed into: the stored "DME" in Concurso came with the
        // reference picked from the list.
        EXPECT_EQ(Filas(QStringLiteral("NumeroQso = %1 AND Indicativo = '%2' AND Banda = '14' AND Modo = 'USB' AND "
                                       "Concurso = 'DME' AND LiteralRecibido = 'DME-28079'")
                            .arg(kQsos + 1 + n)
                            .arg(indicativo)),
                  1);
    }
}

// Every pick list opens with its rows whole: as wide as its longest row, as
// tall as its rows (a long list: a dozen of them), inside the panel.
TEST_F(LibroGTest, CadaListaMuestraSusFilasEnteras) {
    FLibroG& v = Abre();
    Tecla(Qt::Key_F1);
    QTest::keyClicks(Caja(4), QStringLiteral("ea4bcd"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Estado(), "ALTA");
    // Buttons that are hidden or off in this state are passed over, as the operator cannot open
    // their lists either.
    for (int boton = 0; boton < 12; ++boton) {
        SCOPED_TRACE(boton);
        QPushButton* b = v.Sel->VerBandasModos(boton);
        ASSERT_NE(b, nullptr);
        if (!b->isVisible() || !b->isEnabled()) continue;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QListWidget* lista = nullptr;
        // Buttons and lists are numbered differently, button 10 for instance opens list 9, so the
        // list is found by being visible.
        for (int i = 0; i <= 10; ++i)
            if (v.Sel->ListaBandasModos(i)->isVisible()) lista = v.Sel->ListaBandasModos(i);
        ASSERT_NE(lista, nullptr);
        const QRect dentro = lista->viewport()->rect();
        const int filas = std::min(lista->count(), 12);
        for (int r = 0; r < filas; ++r) {
            // The height is that of the row, the width that of the longest row of the list.
            // Testing the bare row rectangle would not show that a text is cut off.
            const QRect fila = lista->visualItemRect(lista->item(r));
            EXPECT_TRUE(dentro.contains(QRect(fila.topLeft(), QSize(lista->sizeHintForColumn(0), fila.height()))))
                << lista->objectName().toStdString() << " row " << r << " "
                << lista->item(r)->text().toStdString();
        }
        EXPECT_TRUE(lista->parentWidget()->rect().contains(lista->geometry())) << lista->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());  // closed again
        EXPECT_FALSE(lista->isVisible());
    }
}

// Picks a row of an open pick list with the mouse.
void EligeFila(QListWidget* lista, const QString& texto) {
    ASSERT_TRUE(lista->isVisible()) << lista->objectName().toStdString();
    const auto items = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << texto.toStdString();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(items[0]).center());
    QApplication::processEvents();
}

void PulsaBoton(QPushButton* b) {
    // The click is sent to the widget directly, so visibility and state are checked first, as the
    // operator could not press it otherwise.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
}

// Esc on an open pick list closes the list only: the QSO stays in entry with
// all that was typed, and is stored.
TEST_F(LibroGTest, EscEnUnaListaAbiertaSoloLaCierra) {
    FLibroG& v = Abre();
    Tecla(Qt::Key_F1);
    QTest::keyClicks(Caja(4), QStringLiteral("ea4bcd"));
    Tecla(Qt::Key_Return);
    Escribe(5, QStringLiteral("PEPE"));
    Escribe(6, QStringLiteral("MADRID"));
    Escribe(34, QStringLiteral("ARAVACA"));
    // Esc where the click of the list button left the focus.
    PulsaBoton(v.Sel->VerBandasModos(10));
    QListWidget* lista = v.Sel->ListaBandasModos(9);
    ASSERT_TRUE(lista->isVisible());
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    ASSERT_EQ(Estado(), "ALTA");
    EXPECT_EQ(Caja(4)->text(), "EA4BCD");
    EXPECT_EQ(Caja(5)->text(), "PEPE");
    // Esc in the list itself: the focus goes back to the list's box.
    PulsaBoton(v.Sel->VerBandasModos(10));
    // Depending on the click before, one press may leave the list shut; a second one opens it. The
    // test needs the open list, however many clicks it takes.
    if (!lista->isVisible()) PulsaBoton(v.Sel->VerBandasModos(10));
    ASSERT_TRUE(lista->isVisible());
    // Now the list has the focus itself, so Esc takes another path than above but must have the
    // same result.
    lista->setFocus(Qt::TabFocusReason);
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    ASSERT_EQ(Estado(), "ALTA");
    EXPECT_EQ(QApplication::focusWidget(), Caja(14));
    EXPECT_EQ(Caja(6)->text(), "MADRID");
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(u'|').toStdString();
    EXPECT_EQ(Filas(QStringLiteral("Indicativo = 'EA4BCD' AND Operador = 'PEPE' AND Provincia = 'MADRID' AND "
                                   "Pueblo = 'ARAVACA'")),
              1);
}

// A satellite taken from its list lands in its box, by mouse and by keys,
// and is stored.
TEST_F(LibroGTest, ElSateliteElegidoEnSuListaQuedaEnSuCaja) {
    FLibroG& v = Abre();
    // The first turn picks the satellite with the mouse, the second with the keys; both aim at the
    // same row.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const QString indicativo = QStringLiteral("EA4B%1").arg(QChar(u'A' + n));
        Tecla(Qt::Key_F1);
        QTest::keyClicks(Caja(4), indicativo);
        Tecla(Qt::Key_Return);
        ASSERT_EQ(Estado(), "ALTA");
        PulsaBoton(v.Sel->VerBandasModos(11));
        QListWidget* lista = v.Sel->ListaBandasModos(10);
        ASSERT_TRUE(lista->isVisible());
        ASSERT_GE(lista->count(), 3);
        // The name is read from the list, so the test does not depend on which satellites it
        // contains.
        const QString nombre = lista->item(2)->text();
        ASSERT_FALSE(nombre.isEmpty());
        if (n == 0) {
            EligeFila(lista, nombre);
        } else {
            lista->setFocus(Qt::OtherFocusReason);
            // From row 0 two presses of Down lead to row 2, the row whose name was noted.
            lista->setCurrentRow(0);
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Return);
            QApplication::processEvents();
        }
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(Caja(35)->text(), nombre);
        EXPECT_EQ(QApplication::focusWidget(), Caja(35));
        Tecla(Qt::Key_F12);
        EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(u'|').toStdString();
        EXPECT_EQ(Filas(QStringLiteral("Indicativo = '%1' AND Satelite = '%2'").arg(indicativo, nombre)), 1);
    }
}

// The up and down bands chosen from their lists stay when their boxes are
// left, and are stored; so does a satellite typed before.
TEST_F(LibroGTest, LasBandasDeSubidaYBajadaElegidasSeGuardan) {
    FLibroG& v = Abre();
    Tecla(Qt::Key_F1);
    QTest::keyClicks(Caja(4), QStringLiteral("ea4bcd"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Estado(), "ALTA");
    // Typed before the bands are chosen, to see that opening and using their lists leaves the
    // satellite in place.
    Escribe(35, QStringLiteral("AO-27"));
    Caja(36)->setFocus(Qt::OtherFocusReason);
    PulsaBoton(v.Sel->VerBandasModos(8));
    EXPECT_EQ(Caja(35)->text(), "AO-27");
    EligeFila(v.Sel->ListaBandasModos(7), QStringLiteral("144"));
    EXPECT_EQ(Caja(36)->text(), "144");
    PulsaBoton(v.Sel->VerBandasModos(9));
    // The list is opened by a second click if the first did not do it.
    if (!v.Sel->ListaBandasModos(8)->isVisible()) PulsaBoton(v.Sel->VerBandasModos(9));
    EXPECT_EQ(Caja(36)->text(), "144");
    EligeFila(v.Sel->ListaBandasModos(8), QStringLiteral("432"));
    EXPECT_EQ(Caja(37)->text(), "432");
    // Leaving the box could check or replace its contents; the values must be the same afterwards.
    Tecla(Qt::Key_Return);  // on to the next box
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), Caja(37));
    EXPECT_EQ(Caja(35)->text(), "AO-27");
    EXPECT_EQ(Caja(36)->text(), "144");
    EXPECT_EQ(Caja(37)->text(), "432");
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(u'|').toStdString();
    // The QSO began on band 14 and is stored on 144, the band chosen for the way up. If the row is
    // not found, the message prints what was stored; IFNULL is there because joining a NULL would
    // make the whole text NULL.
    EXPECT_EQ(Filas(QStringLiteral("Indicativo = 'EA4BCD' AND Banda = '144' AND Satelite = 'AO-27' AND "
                                   "EntradaSat = '144' AND SalidaSat = '432'")),
              1)
        << libro.libro->scalar(QStringLiteral("SELECT IFNULL(Satelite,'-') || '|' || IFNULL(EntradaSat,'-') || '|' || "
                                              "IFNULL(SalidaSat,'-') || '|' || Banda FROM LibroRidedir WHERE "
                                              "Indicativo = 'EA4BCD'"))
               .toString()
               .toStdString();
}

// The via "SAT" picked for a new QSO: the satellite's bands come in, and the
// frequency carried from a QSO on another band goes (it would refuse the QSO).
TEST_F(LibroGTest, UnQsoPorSateliteNoLlevaLaFrecuenciaDeOtraBanda) {
    FLibroG& v = Abre();
    Tecla(Qt::Key_F1);
    QTest::keyClicks(Caja(4), QStringLiteral("ea4bcd"));
    Tecla(Qt::Key_Return);
    // A frequency in the 14 band, where the QSO is. It is saved, and so offered again in the next
    // QSO on the same band.
    Escribe(46, QStringLiteral("14025"));
    Tecla(Qt::Key_F12);
    ASSERT_EQ(Filas(QStringLiteral("Indicativo = 'EA4BCD' AND Frecuencia = '14025'")), 1)
        << guion.texts().join(u'|').toStdString();
    Tecla(Qt::Key_F1);
    EXPECT_EQ(Caja(46)->text(), "14025");  // the same band: offered
    QTest::keyClicks(Caja(4), QStringLiteral("ea4bce"));
    Tecla(Qt::Key_Return);
    QPushButton* via = v.Sel->VerBandasModos(10);
    QTest::mouseClick(via, Qt::LeftButton, {}, via->rect().center());
    QListWidget* lista = v.Sel->ListaBandasModos(9);
    ASSERT_TRUE(lista->isVisible());
    const auto sat = lista->findItems(QStringLiteral("SAT"), Qt::MatchExactly);
    ASSERT_EQ(sat.size(), 1);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(sat[0]).center());
    ASSERT_EQ(Caja(14)->text(), "SAT");
    // Read rather than fixed: the test asks that "SAT" leaves band 14, not which band it brings,
    // and then looks for that same band in the stored row.
    const QString banda = Caja(9)->text();
    EXPECT_NE(banda, "14");
    EXPECT_EQ(Caja(46)->text(), "");
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(u'|').toStdString();
    // An empty frequency may be stored as NULL or as an empty text; IFNULL accepts either.
    EXPECT_EQ(Filas(QStringLiteral("Indicativo = 'EA4BCE' AND QsoVia = 'SAT' AND Banda = '%1' AND "
                                   "IFNULL(Frecuencia, '') = ''")
                        .arg(banda)),
              1);
}

}  // namespace
