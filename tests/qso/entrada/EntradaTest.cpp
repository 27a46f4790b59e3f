/*
 * Drives the entry form as an operator would, with key presses, clicks, hovering and focus
 * changes, and checks what the boxes, the station card and the window title hold afterwards. Much
 * of the form's work happens when a box loses the focus, so a test fills a box and then moves the
 * focus away before it looks at the result. The entry state and the current box live in a shared
 * QSO state, which the tests set directly. The second fixture adds two stations to the directory
 * for the tests that complete one box from another.
 */
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "EntradaPrueba.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/SalidaCajas.h"
#include "support/Ventana.h"

using namespace bv;
using namespace bv::qso;
using test::EntradaPrueba;
using test::VentanaEntradaPrueba;

namespace {

const QString kAlta = QStringLiteral("ALTA");
const QString kConsulta = QStringLiteral("CONSULTA");

// The form shows the focused box through the Base colour of its palette, so this reads what the
// user would see without painting anything.
QColor Fondo(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// A key that types `c`, for characters outside ASCII.
void Teclea(QWidget* w, QChar c, Qt::Key tecla) {
    // sendEvent delivers the event before it returns, so both events can live on the stack and the
    // box has handled the key when the function ends.
    QKeyEvent pulsa(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &suelta);
}

// Sends a move with no button held straight to the widget, so the real pointer plays no part. The
// title can be read as soon as it returns.
void Pasa(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class EntradaTest : public EntradaPrueba {
protected:
    int CajaActual() const { return Qso().CajaActual; }
    // Sets the state and the zone together. It moves no focus, so what the form did on entering
    // the current box is not repeated for the new state.
    void Estado(const QString& estado) {
        Qso().EstadoEntrada = estado;
        Qso().ZonaEntrada = QStringLiteral("QSO");
    }
    // The boxes the focus visits from `desde`, pressing `tecla` `veces` times.
    QVector<int> Recorre(int desde, Qt::Key tecla, int veces) {
        // The result starts with the box where the focus landed, before any key, so it holds veces
        // + 1 numbers: 45 presses give 46.
        Caja(desde)->setFocus(Qt::OtherFocusReason);
        QVector<int> r{Foco()};
        for (int k = 0; k < veces; ++k) {
            Tecla(tecla);
            r << Foco();
        }
        return r;
    }
};

// Enter and the up arrow follow separate chains, not one chain read both ways. The 45 presses of
// Enter pass through boxes 1 to 46 except 34 and come back to 1. The up arrow does visit 34,
// between 7 and 6, but its loop leaves out 39 to 45.
TEST_F(EntradaTest, CiclosDeEnterYDeFlechaArriba) {
    Abre();
    Estado(kAlta);
    EXPECT_EQ(Recorre(1, Qt::Key_Return, 45),
              (QVector<int>{1,  2,  3,  4,  38, 5,  6,  7,  8,  9,  46, 10, 11, 12, 14, 15,
                            16, 17, 18, 21, 40, 41, 42, 43, 44, 45, 28, 13, 29, 39, 30, 35,
                            36, 37, 19, 20, 22, 24, 25, 23, 26, 27, 32, 33, 31, 1}));
    // Up from 31 takes the side chain 15, 14, 33, 32, 37, 36, 35 into 30.
    EXPECT_EQ(Recorre(46, Qt::Key_Up, 39),
              (QVector<int>{46, 9,  8,  7,  34, 6,  5,  38, 4,  3,  2,  1,  31, 15, 14, 33, 32, 37, 36, 35,
                            30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 13, 12, 11, 10, 46}));
    // Boxes 39 to 45 lie outside the upward loop: going up from 45 walks down to 39 and joins the
    // loop at 38.
    EXPECT_EQ(Recorre(45, Qt::Key_Up, 8), (QVector<int>{45, 44, 43, 42, 41, 40, 39, 38, 4}));
    EXPECT_EQ(Recorre(14, Qt::Key_Up, 2), (QVector<int>{14, 33, 32}));
    // The down arrow takes the same steps here as Enter does after 45.
    EXPECT_EQ(Recorre(45, Qt::Key_Down, 2), (QVector<int>{45, 28, 13}));
    EXPECT_EQ(CajaActual(), 13);
    // A query puts box 0 between 31 and 1.
    Estado(kConsulta);
    EXPECT_EQ(Recorre(33, Qt::Key_Return, 3), (QVector<int>{33, 31, 0, 1}));
    EXPECT_EQ(Recorre(1, Qt::Key_Up, 2), (QVector<int>{1, 0, 31}));
    // Tab is dropped: no box takes part in Tab navigation.
    EXPECT_EQ(Recorre(10, Qt::Key_Tab, 1), (QVector<int>{10, 10}));
}

// Box 0 is an entrance to the card's loop and not part of it: after box 10 Enter returns to 1. Box
// 13 is outside the loop and keeps the focus.
TEST_F(EntradaTest, LaTarjetaSeRecorreYSuUltimaCajaSeQueda) {
    Abre();
    Estado(kAlta);
    Estacion(0)->setFocus(Qt::OtherFocusReason);
    QVector<int> r{FocoEstacion()};
    for (int k = 0; k < 13; ++k) {
        Tecla(Qt::Key_Return);
        r << FocoEstacion();
    }
    EXPECT_EQ(r, (QVector<int>{0, 1, 2, 6, 5, 8, 7, 9, 4, 12, 3, 11, 10, 1}));
    Estacion(13)->setFocus(Qt::OtherFocusReason);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(FocoEstacion(), 13);
}

// The margin widens the boxes so that a query can hold more than a plain value. How much it adds
// depends on the field type: a Long or a Date takes it six times, so the date box goes from 10 to
// 10 + 6 * 2 = 22, while a Text field takes it once, so 5 becomes 7.
TEST_F(EntradaTest, LongitudesMaximasConMargenCeroYDos) {
    VentanaEntradaPrueba& v = Abre();
    struct Caso {
        int caja;
        int entrada;
        int consulta;
    };
    // Each row gives the box, its length with margin 0 and its length with margin 2. Box 4 is the
    // one that shrinks, from 34 to 26, and boxes 39 and 46 ignore the margin.
    const Caso casos[] = {
        {0, 11, 23},  // Long
        {2, 10, 22},  // Date
        {3, 5, 7},    // Text(5)
        {4, 34, 26},  // the callsign and its portable part only for entry
        {20, 4, 6},   {26, 2, 4},   {34, 48, 50}, {35, 12, 14}, {36, 6, 8},
        {38, 10, 12}, {40, 32, 34}, {45, 32, 34}, {39, 8, 8},   {46, 10, 10},  // design lengths
    };
    for (int margen : {0, 2}) {
        AjustaLongitudCamposLibro(qint16(margen), v);
        AjustaLongitudCamposEstacion(qint16(margen), v);
        for (const Caso& c : casos)
            EXPECT_EQ(Caja(c.caja)->maxLength(), margen == 0 ? c.entrada : c.consulta)
                << "caja " << c.caja << " margen " << margen;
        EXPECT_EQ(Estacion(0)->maxLength(), 24 + margen);
        EXPECT_EQ(Estacion(10)->maxLength(), 255 + margen);
    }
    // An Integer field: six times the margin plus five; the station boxes take the margin once.
    db::TableDef def = DefinicionLibroRidedir();
    // Changing the type in a copy of the definition alters nothing until the copy is put in the
    // context and the lengths are set again. Field 5 belongs to box 5 in both rows: the QSO box
    // gets 5 + 6 * 2 = 17 and the station box 5 + 2 = 7.
    def.fields[5].type = db::FieldType::Integer;
    v.Contexto().DefinicionLibro = def;
    db::TableDef est = estaciones::DefinicionEstacionesPlantilla();
    est.fields[5].type = db::FieldType::Integer;
    v.Contexto().DefinicionEstaciones = est;
    AjustaLongitudCamposLibro(2, v);
    AjustaLongitudCamposEstacion(2, v);
    EXPECT_EQ(Caja(5)->maxLength(), 17);
    EXPECT_EQ(Estacion(5)->maxLength(), 7);
}

// Leaving a box must restore its white background even when the focus crosses between the QSO
// boxes and the card, otherwise two boxes would look active at once.
TEST_F(EntradaTest, LaCajaConElFocoEnAmarilloYLasDemasEnBlanco) {
    Abre();
    Estado(kAlta);
    const QColor amarillo(255, 255, 0), blanco(255, 255, 255);
    Caja(5)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Fondo(Caja(5)), amarillo);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Fondo(Caja(5)), blanco);
    EXPECT_EQ(Fondo(Caja(6)), amarillo);
    EXPECT_EQ(CajaActual(), 6);
    Estacion(1)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Fondo(Caja(6)), blanco);
    EXPECT_EQ(Fondo(Estacion(1)), amarillo);
    EXPECT_EQ(CajaActual(), 1);  // one variable for both rows
    Caja(7)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Fondo(Estacion(1)), blanco);
}

// The title is the window's own name, followed by a hyphen and the help when the box under the
// mouse has one. Hovering over a box without help must remove the previous help, so such boxes are
// visited after one that has it. The same box can have help in one window and none in another.
TEST_F(EntradaTest, AyudasEnElTituloDeCadaVentana) {
    VentanaEntradaPrueba& ruedas = Abre();
    Pasa(Caja(9));
    EXPECT_EQ(ruedas.windowTitle(), "Ruedas-Banda en Mz. en la que realiza el QSO");
    Pasa(Caja(40));
    EXPECT_EQ(ruedas.windowTitle(), "Ruedas");  // no help: the name once
    Pasa(Caja(5));
    EXPECT_EQ(ruedas.windowTitle(), "Ruedas-Nombre del CORRESPONSAL ");
    Pasa(Estacion(3));
    EXPECT_EQ(ruedas.windowTitle(),
              "Ruedas-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");

    VentanaEntradaPrueba& libroG = Abre(QStringLiteral("FLibroG"));
    Pasa(Caja(0));
    EXPECT_EQ(
        libroG.windowTitle(),
        "Libro de Ridedir-Núm. correlativo del QSO.-Es automático y no se puede modificar.- Se renumeran en "
        "UTILES ");
    Pasa(Caja(40));
    EXPECT_EQ(libroG.windowTitle(), "Libro de Ridedir");
    Pasa(Caja(44));
    EXPECT_EQ(libroG.windowTitle(), "Libro de Ridedir");
    Pasa(Estacion(0));
    EXPECT_EQ(libroG.windowTitle(),
              "Libro de Ridedir-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");

    VentanaEntradaPrueba& concurso = Abre(QStringLiteral("FLogConcurso3"));
    // A contest window takes its name from this box, so the text has to be there before the mouse
    // moves over the boxes.
    concurso.CajasConcursoActivo(1)->setText(QStringLiteral("CQ WW DX"));
    Pasa(Caja(33));
    EXPECT_EQ(concurso.windowTitle(), "CQ WW DX-Prefijo DXCC del Pais de la Estación del Corresponsal");
    Pasa(Caja(46));
    EXPECT_EQ(concurso.windowTitle(), "CQ WW DX");
    Pasa(Estacion(2));
    EXPECT_EQ(concurso.windowTitle(),
              "CQ WW DX-Para Actualizar los datos de la ESTACION hacer Clik sobre el dato");
}

// Capitals are made while typing, not on leaving the box, so the text is checked with the focus
// still in it.
TEST_F(EntradaTest, TeclasEnMayusculasViaFechaYHora) {
    VentanaEntradaPrueba& v = Abre();
    Estado(kAlta);
    Escribe(5, QStringLiteral("pe"));
    Teclea(Caja(5), QChar(0x00F1), Qt::Key_Ntilde);  // ñ
    QTest::keyClicks(Caja(5), QStringLiteral("a"));
    EXPECT_EQ(Caja(5)->text(), "PEÑA");
    EscribeEstacion(1, QStringLiteral("juan"));
    EXPECT_EQ(Estacion(1)->text(), "JUAN");
    // Box 14 takes nothing outside a query; the focus goes on to 15.
    Escribe(14, QStringLiteral("s"));
    EXPECT_EQ(Caja(14)->text(), "");
    EXPECT_EQ(Foco(), 15);
    Estado(kConsulta);
    Escribe(14, QStringLiteral("s"));
    EXPECT_EQ(Caja(14)->text(), "S");
    // A typed date needs a typed time and stops the clock; a typed time keeps the date.
    Estado(kAlta);
    EntradaQso().RelojEnMarcha = true;
    Caja(2)->setText(QStringLiteral("01-01-2024"));
    Caja(3)->setText(QStringLiteral("12:00"));
    // The timer and the flag are both switched on by hand, so that the later checks prove that the
    // key press switched both off.
    v.Timer2->start(1000);
    Caja(2)->setFocus(Qt::OtherFocusReason);
    Caja(2)->end(false);
    // Deleting is an edit like any other: it leaves 01-01-202 in the date box, which is the text
    // the last check of this test finds untouched after the time is typed.
    QTest::keyClick(Caja(2), Qt::Key_Backspace);
    EXPECT_EQ(Caja(3)->text(), "");
    EXPECT_FALSE(v.Timer2->isActive());
    EXPECT_FALSE(EntradaQso().RelojEnMarcha);
    EntradaQso().RelojEnMarcha = true;
    v.Timer2->start(1000);
    Escribe(3, QStringLiteral("1"));
    EXPECT_FALSE(v.Timer2->isActive());
    EXPECT_FALSE(EntradaQso().RelojEnMarcha);
    EXPECT_EQ(Caja(2)->text(), "01-01-202");
}

// Automatic drag mode is how a box refuses the mouse: a click does not bring the focus to it.
// Entering the callsign box puts the others in that mode, and leaving it gives them back to the
// mouse and enables Aceptar.
TEST_F(EntradaTest, ElRatonNoEntraMientrasSeTecleaElIndicativo) {
    VentanaEntradaPrueba& v = Abre();
    Estado(kAlta);
    v.Aceptar->setEnabled(false);
    Caja(4)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(FormularioEntrada::Arrastre(Caja(9)), kArrastreAutomatico);
    EXPECT_EQ(FormularioEntrada::Arrastre(v.OperadorDig), kArrastreAutomatico);
    EXPECT_EQ(FormularioEntrada::Arrastre(v.MarcaNoEnviaQsl), kArrastreAutomatico);
    QTest::mouseClick(Caja(9), Qt::LeftButton);
    EXPECT_EQ(Foco(), 4);
    QTest::mouseClick(Estacion(3), Qt::LeftButton);
    EXPECT_EQ(Foco(), 4);
    QTest::keyClicks(Caja(4), QStringLiteral("ea4xx"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), 38);
    EXPECT_TRUE(v.Aceptar->isEnabled());
    EXPECT_EQ(FormularioEntrada::Arrastre(Caja(9)), kArrastreManual);
    // The number box and the card's callsign stay closed to the mouse even after the callsign has
    // been left.
    EXPECT_EQ(FormularioEntrada::Arrastre(Caja(0)), kArrastreAutomatico);
    EXPECT_EQ(FormularioEntrada::Arrastre(Estacion(0)), kArrastreAutomatico);
    EXPECT_EQ(FormularioEntrada::Arrastre(Estacion(3)), kArrastreManual);
    EXPECT_EQ(FormularioEntrada::Arrastre(v.OperadorDig), kArrastreManual);
    QTest::mouseClick(Caja(9), Qt::LeftButton);
    EXPECT_EQ(Foco(), 9);
    QTest::mouseClick(Caja(0), Qt::LeftButton);
    EXPECT_EQ(Foco(), 9);
    // In a modification OperadorDig stays closed to the mouse.
    Estado(QStringLiteral("MODIFICAR"));
    // The state is read when this runs, so it must be set first. Manual mode is requested for the
    // whole window and OperadorDig still ends up automatic.
    ActivaArrastreCajasQso(kArrastreManual, v);
    EXPECT_EQ(FormularioEntrada::Arrastre(v.OperadorDig), kArrastreAutomatico);
}

// Runs `accion` on the next modal dialog of type D once it is shown.
template <class D>
void AlAbrir(std::function<void(D&)> accion) {
    // This has to be called before the step that opens the dialog, because a modal dialog holds up
    // the test until the action closes it.
    bv::test::AlAbrirse<D>(std::move(accion));
}

// Starts each test with an open window in the ALTA state and two known stations: EA4XYZ with a
// locator, a municipality code and a QSL manager in its notes, and EA4SIN with none of these.
class CorresponsalTest : public EntradaTest {
protected:
    void SetUp() override {
        EntradaTest::SetUp();
        // A skip in the base fixture returns from the base SetUp alone, so without this check the
        // lines below would still run on a fixture that is not ready.
        if (IsSkipped()) return;
        // Some values are not shown as stored: 28001-MADRID is split between card boxes 12 and 4,
        // and 2807999 appears in box 11 as 28079.
        AnadeEstacion({QStringLiteral("EA4XYZ"), QStringLiteral("PEPE"), QStringLiteral("IN80DO"),
                       QStringLiteral("MADRID"), QStringLiteral("28001-MADRID"), QVariant(),
                       QStringLiteral("CALLE 1"), QVariant(), QStringLiteral("MADRID"), QVariant(),
                       QStringLiteral("QslManager EA4QSL. viejas"), QStringLiteral("2807999"), false});
        AnadeEstacion({QStringLiteral("EA4SIN"), QStringLiteral("ANA"), QVariant(), QStringLiteral("MADRID"),
                       QStringLiteral("ARAVACA"), QVariant(), QVariant(), QVariant(),
                       QStringLiteral("MADRID"), QVariant(), QStringLiteral("otras notas"), QVariant(),
                       true});
        Abre();
        Estado(kAlta);
    }
    // Enter matters here: the look-up runs when box 4 is left, not when its text changes.
    void Indicativo(const QString& indicativo) {
        Escribe(4, indicativo);
        Tecla(Qt::Key_Return);
    }
};

// Follows one callsign through the look-up: the directory record fills the card, and parts of the
// card are then copied to the QSO. Later steps reuse the same window, so the texts and the
// recorded calls of earlier steps are still there.
TEST_F(CorresponsalTest, SalirDelIndicativoTraeLaFichaYLaCopiaAlQso) {
    VentanaEntradaPrueba& v = *ventana;
    Indicativo(QStringLiteral("EA4XYZ"));
    EXPECT_EQ(Foco(), 38);
    EXPECT_EQ(v.Prefijo->text(), "EA");
    EXPECT_FALSE(v.Pais->text().isEmpty());
    // The position in this list is the number of the card box.
    const QStringList ficha = {"EA4XYZ",
                               "PEPE",
                               "IN80DO",
                               "MADRID",
                               "MADRID",
                               "",
                               "CALLE 1",
                               "",
                               "MADRID",
                               "",
                               "QslManager EA4QSL. viejas",
                               "28079",
                               "28001",
                               "NO"};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(Estacion(i)->text(), ficha[i]) << "Text2(" << i << ")";
    EXPECT_EQ(v.Text2(13)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(v.BaseLocal->font().bold());
    EXPECT_FALSE(v.HamCall->font().bold());
    struct Copia {
        int caja;
        const char* texto;
    };
    // The copy does not keep the box numbers: the code goes from card box 11 to QSO box 8 and the
    // locator from 2 to 19. Box 30 gets just EA4QSL, the part of the notes between QslManager and
    // the full stop.
    for (const Copia& c : {Copia{5, "PEPE"}, Copia{33, "EA"}, Copia{6, "MADRID"}, Copia{7, "MADRID"},
                           Copia{8, "28079"}, Copia{34, "MADRID"}, Copia{19, "IN80DO"}, Copia{30, "EA4QSL"}})
        EXPECT_EQ(Caja(c.caja)->text(), QString::fromLatin1(c.texto)) << "Text1(" << c.caja << ")";
    EXPECT_EQ(v.estadisticas, QStringList{"EA4XYZ"});
    EXPECT_EQ(v.distancias, QStringList{""});

    // The same station working portable: only the operator crosses over.
    LimpiaCajasQso(v);
    Indicativo(QStringLiteral("EA4XYZ/P"));
    EXPECT_EQ(Caja(5)->text(), "PEPE");
    // A portable station is not at its home address, so the place and the locator must stay blank
    // although the card shows them.
    for (int c : {6, 7, 8, 19, 34}) EXPECT_EQ(Caja(c)->text(), "") << "Text1(" << c << ")";
    EXPECT_EQ(Caja(30)->text(), "EA4QSL");
    // The record is found under the callsign without /P, and the suffix goes separately to the
    // distance calculation.
    EXPECT_EQ(Estacion(0)->text(), "EA4XYZ");
    EXPECT_EQ(v.distancias.last(), "/P");

    // The same callsign again redoes nothing but showing the station frame.
    v.FrameEstaciones->hide();
    // Box 5 is emptied so that a second copy from the card would show. The count of statistics
    // stays at 2, one for each callsign looked up so far.
    Caja(5)->clear();
    Caja(4)->setFocus(Qt::OtherFocusReason);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.estadisticas.size(), 2);
    EXPECT_EQ(Caja(5)->text(), "");
    EXPECT_TRUE(v.FrameEstaciones->isVisible());

    // A card whose notes hold no manager empties the manager box; no locator: the town's.
    Indicativo(QStringLiteral("EA4SIN"));
    // Box 30 still held EA4QSL from the previous station, so an empty box proves that it was
    // cleared and not just left alone.
    EXPECT_EQ(Caja(30)->text(), "");
    EXPECT_EQ(Estacion(2)->text(), "IN80CK");
    EXPECT_EQ(Caja(19)->text(), "IN80CK");
    EXPECT_TRUE(v.MarcaNoEnviaQsl->isChecked());
    // An empty callsign clears the card.
    Indicativo(QString());
    // The loop stops before box 13, which goes back to NO instead of becoming empty.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Estacion(i)->text(), "") << "Text2(" << i << ")";
    EXPECT_FALSE(v.MarcaNoEnviaQsl->isChecked());
    EXPECT_EQ(Estacion(13)->text(), "NO");
}

TEST_F(CorresponsalTest, UnPrefijoAmbiguoPideElPais) {
    // The two rows share XQ9 before the hyphen but point to different entities, so a callsign
    // beginning with XQ9 fits both and the form has to ask.
    auto paises = libro.paises.BasePaisesAbierta();
    paises->execute(
        QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('XQ9-A', 'EA'), ('XQ9-B', 'F')"));
    QStringList nombres;
    AlAbrir<paises::SelPaisMismoPrefijo>([&](paises::SelPaisMismoPrefijo& d) {
        for (int i = 0; i < d.ListaPrefijos->count(); ++i) nombres << d.ListaPrefijos->item(i)->text();
        // The two lists of the dialog run in parallel: the row found by prefix in one is the row
        // to click in the other.
        const int fila = int(nombres.indexOf(QStringLiteral("F")));
        ASSERT_GE(fila, 0);
        QListWidgetItem* item = d.ListaPaisesMismoPrefijo->item(fila);
        QTest::mouseClick(d.ListaPaisesMismoPrefijo->viewport(), Qt::LeftButton, {},
                          d.ListaPaisesMismoPrefijo->visualItemRect(item).center());
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    });
    Indicativo(QStringLiteral("XQ9ABC"));
    // The window is active again once the dialog has gone (the offscreen platform needs telling).
    ventana->activateWindow();
    // The checks of the focus and the colours below mean nothing while the window is inactive, so
    // the test stops here if it cannot be activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    EXPECT_EQ(nombres, (QStringList{"EA", "F"}));
    EXPECT_EQ(ventana->Prefijo->text(), "F");
    EXPECT_EQ(Caja(33)->text(), "F");
    EXPECT_EQ(Estacion(0)->text(), "XQ9ABC");
    EXPECT_EQ(Foco(), 38);
    // Box 4 was left and box 38 entered, although the dialog had the focus between them.
    EXPECT_EQ(Fondo(Caja(4)), QColor(255, 255, 255));
    EXPECT_EQ(Fondo(Caja(38)), QColor(255, 255, 0));
}

// Municipality, code, province, town and locator complete one another when a box is left, and the
// card receives the same values. The steps build on each other: what one leaves in the boxes is
// the starting point of the next, so their order matters.
TEST_F(CorresponsalTest, CompletarMunicipioCodigoYPueblo) {
    VentanaEntradaPrueba& v = *ventana;
    Indicativo(QStringLiteral("EA4AAA"));  // not in the directory
    ASSERT_EQ(v.Prefijo->text(), "EA");
    Escribe(7, QStringLiteral("madrid"));
    Sale();
    struct Valor {
        QLineEdit* caja;
        const char* texto;
    };
    // The caller passes its own line because a failure inside the lambda would otherwise report
    // the lambda's line for every call.
    auto comprueba = [&](std::initializer_list<Valor> valores, int linea) {
        for (const Valor& x : valores)
            EXPECT_EQ(x.caja->text(), QString::fromLatin1(x.texto))
                << x.caja->objectName().toStdString() << " línea " << linea;
    };
    comprueba({{Caja(8), "28079"},
               {Caja(6), "MADRID"},
               {Caja(19), "IN80DK"},
               {Estacion(3), "MADRID"},
               {Estacion(11), "28079"},
               {Estacion(8), "MADRID"},
               {Estacion(2), "IN80DK"}},
              __LINE__);
    // The same text again is not looked up.
    Caja(8)->setText(QStringLiteral("99"));
    Caja(7)->setFocus(Qt::OtherFocusReason);
    Sale();
    // The code stays at 99 instead of going back to 28079, which shows that no look-up took place,
    // yet it is still copied to the card.
    comprueba({{Caja(8), "99"}, {Estacion(11), "99"}}, __LINE__);
    // A name the database does not hold: a code of none stays, another municipality's goes; a code
    // that names no province leaves the one the box had.
    Escribe(7, QStringLiteral("GETAFE"));
    Sale();
    comprueba({{Caja(8), "99"}, {Caja(6), "MADRID"}, {Estacion(8), "MADRID"}}, __LINE__);
    // 08019 is the code of BARCELONA, so it cannot stay beside LEGANES. The 99 above belonged to
    // no municipality and was kept.
    Caja(8)->setText(QStringLiteral("08019"));
    Escribe(7, QStringLiteral("LEGANES"));
    Sale();
    comprueba({{Caja(8), ""}}, __LINE__);
    // The code decides the name and the province.
    Escribe(8, QStringLiteral("08019"));
    Sale();
    comprueba({{Caja(7), "BARCELONA"}, {Caja(6), "BARCELONA"}, {Estacion(3), "BARCELONA"}}, __LINE__);
    // An emptied code is not taken as a request to empty the name and the province.
    Escribe(8, QString());
    Sale();
    comprueba({{Caja(7), "BARCELONA"}, {Caja(6), "BARCELONA"}}, __LINE__);
    // A town: its locator first; a town that is a municipality brings its code.
    Escribe(6, QStringLiteral("MADRID"));
    Escribe(34, QStringLiteral("aravaca"));
    Sale();
    comprueba({{Caja(19), "IN80CK"}, {Estacion(2), "IN80CK"}, {Estacion(4), "ARAVACA"}}, __LINE__);
    // The province is emptied so that MADRID does not stand beside a town of another province.
    Caja(6)->clear();
    Escribe(34, QStringLiteral("BADALONA"));
    Sale();
    comprueba({{Caja(7), "BADALONA"}, {Caja(8), "08015"}, {Caja(19), "JN11CK"}}, __LINE__);

    // Outside Spain the locator left from the last Spanish QSO is not written.
    LimpiaCajasQso(v);
    Indicativo(QStringLiteral("F5XYZ"));
    // The case depends on the callsign being resolved to a country other than Spain, so the test
    // stops if it was not.
    ASSERT_EQ(v.Prefijo->text(), "F");
    Escribe(19, QStringLiteral("JN18DU"));
    Escribe(7, QStringLiteral("SEVILLA"));
    // The code and the province are completed even here. The locator alone is protected, as JN18DU
    // was typed for this QSO.
    Sale();
    comprueba({{Caja(19), "JN18DU"}, {Estacion(2), "JN18DU"}, {Caja(8), "41091"}, {Caja(6), "SEVILLA"}},
              __LINE__);
    Escribe(34, QStringLiteral("ARAVACA"));
    Escribe(6, QStringLiteral("MADRID"));
    Sale();
    comprueba({{Caja(19), "JN18DU"}, {Caja(8), "41091"}}, __LINE__);
}

// The completion also works in the other direction: a card box that is left fills the rest of the
// card and then the QSO boxes. Moving the focus to box 27 serves here just to leave the card.
TEST_F(CorresponsalTest, CompletarDesdeLaTarjetaEnCualquierEstado) {
    VentanaEntradaPrueba& v = *ventana;
    Indicativo(QStringLiteral("EA7AAA"));
    EscribeEstacion(3, QStringLiteral("sevilla"));
    Caja(27)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Estacion(11)->text(), "41091");
    EXPECT_EQ(Estacion(8)->text(), "SEVILLA");
    EXPECT_EQ(Estacion(2)->text(), "IM77AJ");
    EXPECT_EQ(Caja(7)->text(), "SEVILLA");
    EXPECT_EQ(Caja(8)->text(), "41091");
    EXPECT_EQ(Caja(6)->text(), "SEVILLA");
    EXPECT_EQ(Caja(19)->text(), "IM77AJ");
    Estacion(8)->clear();  // the locator is sought within the province the card holds
    EscribeEstacion(11, QStringLiteral("28005"));
    Caja(27)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Estacion(3)->text(), "ALCALA DE HENARES");
    EXPECT_EQ(Estacion(8)->text(), "MADRID");
    EXPECT_EQ(Estacion(2)->text(), "IN80HL");
    EXPECT_EQ(Caja(6)->text(), "MADRID");
    // Station box 3 again unchanged: no look-up, but the province still crosses over.
    Caja(6)->clear();
    // The focus enters and leaves box 3 with no typing, so the text is the one already looked up.
    // The copy of the province must not depend on a new look-up.
    Estacion(3)->setFocus(Qt::OtherFocusReason);
    Caja(27)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Caja(6)->text(), "MADRID");
    // In a query the card's completions still run.
    Estado(kConsulta);
    EscribeEstacion(1, QStringLiteral("luis"));
    Caja(27)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Caja(5)->text(), "LUIS");
    // Portable: the locator stays on the card.
    Estado(kAlta);
    // setText moves no focus, so box 4 is not left and no new station is fetched. The /P alone is
    // enough to hold back the locator.
    Caja(4)->setText(QStringLiteral("EA7AAA/P"));
    Caja(19)->clear();
    EscribeEstacion(2, QStringLiteral("IM67AA"));
    Caja(27)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Caja(19)->text(), "");
    EXPECT_EQ(v.Text2(2)->text(), "IM67AA");
}

TEST_F(CorresponsalTest, SateliteNotaDeManagerYDiplomas) {
    EstadoQso& e = Qso();
    // The satellite boxes follow the via.
    e.ViaQsoActual = QStringLiteral("SAT");
    // In a satellite QSO the band typed in box 9 is repeated in box 36.
    Escribe(9, QStringLiteral("144"));
    Sale();
    EXPECT_EQ(Caja(36)->text(), "144");
    Escribe(37, QStringLiteral("432"));
    Caja(36)->setText(QStringLiteral("50"));
    // It is box 37 that is left here, but the value that reaches box 9 is the 50 of box 36, not
    // the 432 just typed.
    Sale();
    EXPECT_EQ(Caja(9)->text(), "50");
    e.ViaQsoActual = QStringLiteral("N");
    for (int c : {35, 36, 37}) Caja(c)->setText(QStringLiteral("X"));
    // Outside a satellite QSO leaving a satellite box keeps what was given.
    for (int c : {36, 37}) {
        Caja(c)->setFocus(Qt::OtherFocusReason);
        Sale();
        EXPECT_EQ(Caja(35)->text(), "X");
        EXPECT_EQ(Caja(36)->text(), "X");
        EXPECT_EQ(Caja(37)->text(), "X");
    }
    // Leaving the band box outside a satellite QSO does clear box 37, unlike leaving the satellite
    // boxes themselves.
    Caja(9)->setFocus(Qt::OtherFocusReason);
    Sale();
    EXPECT_EQ(Caja(37)->text(), "");

    // The QSL manager into the card's notes, once, cut to the box.
    Caja(30)->setText(QStringLiteral("EA4QSL"));
    struct Nota {
        const char* antes;
        const char* despues;
    };
    // The three cases are empty notes, notes that already name a manager, and other notes. An
    // existing manager is recognised whatever its capitals and is not replaced by the one in box
    // 30; other notes are kept after the new text.
    for (const Nota& n :
         {Nota{"", "QslManager EA4QSL"}, Nota{"qslmanager F5XX. sigue", "qslmanager F5XX. sigue"},
          Nota{"otras notas", "QslManager EA4QSL.-otras notas"}}) {
        Estacion(10)->setText(QString::fromLatin1(n.antes));
        Caja(13)->setFocus(Qt::OtherFocusReason);
        Sale();
        EXPECT_EQ(Estacion(10)->text(), QString::fromLatin1(n.despues));
    }
    // The inserted part with its separator takes 19 characters, so with a limit of 20 just the
    // first letter of the old notes remains.
    Estacion(10)->setMaxLength(20);
    Estacion(10)->setText(QStringLiteral("otras notas"));
    Caja(13)->setFocus(Qt::OtherFocusReason);
    Sale();
    EXPECT_EQ(Estacion(10)->text(), "QslManager EA4QSL.-o");

    // Award references: the listed entity and the award's name.
    Escribe(18, QStringLiteral("DME-28079"));
    Sale();
    EXPECT_EQ(Caja(31)->text(), "MADRID");
    EXPECT_EQ(Caja(16)->text(), "DME");
    EXPECT_EQ(e.NumeroDiplomaRef[0], -1);
    Caja(16)->setText(QStringLiteral("CONCURSO"));
    Caja(31)->clear();
    Escribe(18, QStringLiteral("XX-1"));
    Sale();
    EXPECT_EQ(Caja(16)->text(), "CONCURSO");  // award 1 names no award: its boxes stay
    Caja(40)->setText(QStringLiteral("ANTES"));
    // With no hyphen there is no award to find. The old text in box 40 is there to show that it
    // gets removed.
    Escribe(41, QStringLiteral("SINGUION"));
    Sale();
    EXPECT_EQ(Caja(40)->text(), "");  // award 2 empties its name box
    Caja(45)->setText(QStringLiteral("ENTIDAD"));
    Caja(43)->setText(QStringLiteral("ANTES"));
    // A starting value other than 0 makes the last check meaningful: the number is updated even
    // though the entity in box 45 keeps the name box from being filled.
    e.NumeroDiplomaRef[2] = 7;
    Escribe(44, QStringLiteral("DME-28079"));
    Sale();
    EXPECT_EQ(Caja(43)->text(), "ANTES");  // a filled entity prevents the completion
    EXPECT_EQ(e.NumeroDiplomaRef[2], 0);
}

}  // namespace
