// The selector panel on a host window over a logbook made from the shipped
// template: captions from the `Banda` row, the band, mode and base buttons in
// the states of both windows, user modes and bands, the pick lists, the
// satellite boxes and the two editor buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "AnfitrionPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/selectores/FGestionSAT.h"
#include "qso/selectores/FGestionViaQSO.h"
#include "qso/nucleo/Satelites.h"
#include "qso/selectores/Selectores.h"
#include "support/Ventana.h"

// The printer has to live in the namespace of QString, because gtest finds PrintTo by
// argument-dependent lookup. With it a failed comparison shows the quoted text instead of a dump
// of the object's bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using bv::qso::Qso;
using bv::qso::Selectores;
using bv::qso::VarianteSelectores;
using bv::test::AnfitrionPrueba;
using bv::test::LibroSelectores;
using bv::ui::Answer;
using bv::ui::BoxScript;
using bv::ui::RecordedBox;
using CampoLinea = bv::qso::AnfitrionSelectores::CampoLinea;

// The nets window. Libro is the logbook window; both hold the same panel but differ in where
// values are written, where the focus goes and what a base or satellite choice does.
constexpr auto Ruedas = VarianteSelectores::Ruedas;
constexpr auto Libro = VarianteSelectores::Libro;

// Puts the shared selection and QSO state back to a known start. That state is reached through
// Selectores() and Qso() and outlives a window, so a case that opens a second window has to call
// this first or it would begin with the choices of the one before.
void ReiniciaSeleccion() {
    auto& s = Selectores();
    s.BandaActual.clear();
    s.ModoActual.clear();
    s.BandaCqActual.clear();
    s.IndiceBandaActual = 0;
    s.IndiceModoActual = 0;
    s.RstActual = QStringLiteral("59");
    s.SituacionBaseActual = QStringLiteral("FIJA");
    s.PrimeraPaginaModos = true;
    // -1 stands for no satellite chosen; leaving the satellite editor without a pick gives the
    // same value.
    s.IndiceSateliteElegido = -1;
    // The whole QSO state is replaced first and the via set afterwards; in the other order the
    // assignment would wipe the "N".
    Qso() = bv::qso::EstadoQso{};
    Qso().ViaQsoActual = QStringLiteral("N");
}

// A double click as the operator makes it: a click, then the second press.
void DobleClick(QWidget* w) {
    // The first click is a normal press, so the button is already the chosen one when the
    // definition opens. Several checks rely on this, such as the report and the band index left
    // behind by a double click.
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// Gives the row texts in list order, so one comparison with a QStringList checks the number of
// rows, their order and their captions together.
QStringList Elementos(const QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

// Fixture shared by the panel tests. A test prepares the row with Escribe if it needs to, opens a
// window with Abre, sets the entry state with Estado, presses buttons or picks rows, and then
// reads boxes, focus, shared state and file.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // logbook.
        ASSERT_TRUE(libro.listo()) << "sin plantillas";
        ReiniciaSeleccion();
    }
    // Destroys the window while the logbook and the box script still exist. From here on sel
    // points to nothing usable.
    void TearDown() override { ventana.reset(); }

    // May be called several times in one test. The new window is built before the assignment
    // destroys the old one, and sel then points into the new one, so widget pointers kept from an
    // earlier call must not be used again.
    void Abre(VarianteSelectores variante) {
        ventana = std::make_unique<AnfitrionPrueba>(variante, libro);
        sel = ventana->sel;
        // Captions are loaded before the window is shown. Tests that change the row beforehand
        // call libro.AbreTablaBandas() first, so that this load starts from the changed row.
        sel->CargaModosBandasUsuario();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        // QApplication::focusWidget() needs an active window, and many checks look at the focus.
        // The ASSERT leaves just this helper: the failure is recorded but the calling test goes
        // on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    // The row as another program writes it.
    void Escribe(const QString& sql, const QVariantList& p = {}) {
        // A separate connection to the same file, so the change does not pass through the
        // recordset the panel holds. This is how a test makes the row differ from what the window
        // has already loaded.
        auto otra = bv::db::Database::open(libro.ruta);
        otra->execute(sql, p);
    }
    QVariant DelFichero(const QString& campo) {
        // Reads through a fresh read-only connection, so the value compared is what reached the
        // file and not what the panel still has in memory.
        auto otra = bv::db::Database::open(libro.ruta, bv::db::Database::Mode::ReadOnly);
        // The column name is put into the text because SQL cannot bind an identifier as a
        // parameter. There is no WHERE, as the table is used as a single row.
        return otra->scalar(QStringLiteral("SELECT %1 FROM Banda").arg(campo));
    }
    // Text of a QSO box by number. The ones used most: 9 band, 10 mode, 11 and 12 report sent and
    // received, 14 via, 35 satellite, 36 and 37 uplink and downlink band, 46 frequency.
    QString Caja(int i) const { return ventana->Text1(i)->text(); }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // Writes the entry state directly, without the window's own buttons. A zone left out becomes
    // empty; the previous one is not kept.
    void Estado(const char* estado, const char* zona = "") {
        Qso().EstadoEntrada = QString::fromLatin1(estado);
        Qso().ZonaEntrada = QString::fromLatin1(zona);
    }
    // A button on a page that is not shown is pressed as from code.
    void Pulsa(QAbstractButton* b) {
        // Both ways emit the button's clicked signal, and a disabled button ignores both. Unlike a
        // real mouse press, click() does not give the button the focus.
        if (b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
        else
            b->click();
    }
    // Picks a row with a real mouse click. The list is shown directly, without its button, so a
    // test whose result depends on which button opened the list has to press that button first.
    void Elige(int lista, int fila) {
        QListWidget* l = sel->ListaBandasModos(lista);
        // Catches the -1 that Fila returns for a text that is not in the list, before item() is
        // asked for it.
        ASSERT_GE(fila, 0);
        ASSERT_LT(fila, l->count());
        l->show();
        // The row must be scrolled into view first, or the centre of its rectangle could lie
        // outside the viewport. The click goes to the viewport because that is the widget of an
        // item view that receives the mouse.
        l->scrollToItem(l->item(fila));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(fila)).center());
    }
    // Row of the first item whose whole text matches, or -1 if there is none. The lookup is exact,
    // so the arrows and accents of the QSL texts have to be given in full.
    int Fila(int lista, const QString& texto) const {
        const auto items = sel->ListaBandasModos(lista)->findItems(texto, Qt::MatchExactly);
        return items.isEmpty() ? -1 : sel->ListaBandasModos(lista)->row(items.first());
    }

    // Declared before the window, so it is destroyed after it.
    LibroSelectores libro;
    // Records the message boxes and beeps raised during the test, in order; an empty boxes()
    // proves that an action was silent.
    BoxScript script;
    std::unique_ptr<AnfitrionPrueba> ventana;
    // Borrowed from ventana; valid until the next Abre or TearDown.
    bv::qso::SelectoresQso* sel = nullptr;
};

// --- captions from the row ---

TEST_F(PanelTest, LosTitulosSalenDeLaFilaEnElOrdenDeLosBotones) {
    Abre(Libro);
    // The position here is the button index. User bands are mixed with fixed ones: 13 and 15 are
    // User1 and User5, 14 and 16 are the fixed "5" and "70", and 17 to 19 are User2 to User4.
    const QStringList bandas{"1.8", "3.5", "7",    "10",    "14", "18",    "21", "24",    "28",    "50",
                             "144", "432", "1296", "User1", "5",  "User5", "70", "User2", "User3", "User4"};
    QStringList titulos;
    for (int i = 0; i < 20; ++i) titulos << sel->Option3D1(i)->text();
    EXPECT_EQ(titulos, bandas);
    // Three lists carry the same bands: a pick from 0 goes to box 9, from 7 to box 36 and from 8
    // to box 37.
    for (int l : {0, 7, 8}) EXPECT_EQ(Elementos(sel->ListaBandasModos(l)), bandas) << l;
    QStringList modos{"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSTV"};
    // Eight fixed modes come first, so user mode n sits on button n + 7: User1 is 8, User20 is 27
    // and User25 is 32, which makes 33 buttons.
    for (int n = 1; n <= 25; ++n) modos << QStringLiteral("User%1").arg(n);
    QStringList titulosModo;
    for (int i = 0; i < 33; ++i) titulosModo << sel->Option3D2(i)->text();
    EXPECT_EQ(titulosModo, modos);
    EXPECT_EQ(Elementos(sel->ListaBandasModos(1)), modos);
    EXPECT_EQ(QStringList(ventana->cabeceras.begin(), ventana->cabeceras.end()), bandas);
    EXPECT_EQ(Selectores().IndiceBandaTransverterDe, 0);  // no value in the row
    EXPECT_EQ(Selectores().IndiceBandaTransverterA, 0);

    // Changed meanwhile: the next press of a list button shows the row as it is now.
    Escribe(
        QStringLiteral("UPDATE Banda SET BandaUsuario9 = '2.4G', ModoUsuario3 = '', IndiceTransverterDe = 5, "
                       "IndiceTransverterA = 0"));
    // Button 3 opens an award list, not a band list, and still its press reloads captions, band
    // lists, host headers and transverter indices.
    Pulsa(sel->VerBandasModos(3));
    EXPECT_EQ(sel->Option3D1(17)->text(), QStringLiteral("2.4G"));
    for (int l : {0, 7, 8}) EXPECT_EQ(sel->ListaBandasModos(l)->item(17)->text(), QStringLiteral("2.4G"));
    EXPECT_EQ(ventana->cabeceras[17], QStringLiteral("2.4G"));
    // An empty name is a valid caption: user mode 3, on button 3 + 7 = 10, goes blank but stays
    // enabled, so it can still be pressed.
    EXPECT_EQ(sel->Option3D2(10)->text(), QString());
    EXPECT_EQ(sel->ListaBandasModos(1)->item(10)->text(), QString());
    EXPECT_TRUE(sel->Option3D2(10)->isEnabled());
    EXPECT_EQ(Selectores().IndiceBandaTransverterDe, 5);
    EXPECT_EQ(Selectores().IndiceBandaTransverterA, 0);
    // The window's recordset stays in edit mode, ready for a definition.
    EXPECT_EQ(libro.tablaBandas()->editMode(), bv::db::Recordset::EditMode::Edit);
}

TEST_F(PanelTest, SinFilaOConTitulosNulosLosBotonesQuedanSinTitulo) {
    // A NULL affects just its own button. Banda3 belongs to button 2 and ModoUsuario1 to button 8,
    // while button 3 beside them keeps its "10".
    Escribe(QStringLiteral("UPDATE Banda SET Banda3 = NULL, ModoUsuario1 = NULL"));
    libro.AbreTablaBandas();
    Abre(Ruedas);
    EXPECT_EQ(sel->Option3D1(2)->text(), QString());
    EXPECT_EQ(sel->Option3D1(3)->text(), QStringLiteral("10"));
    EXPECT_EQ(sel->Option3D2(8)->text(), QString());

    // With no row at all, loading the captions must blank the buttons that were filled a moment
    // ago, not leave the old texts standing.
    Escribe(QStringLiteral("DELETE FROM Banda"));
    libro.AbreTablaBandas();
    sel->CargaModosBandasUsuario();
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(sel->Option3D1(i)->text().isEmpty()) << i;
    for (int i = 0; i < 33; ++i) EXPECT_TRUE(sel->Option3D2(i)->text().isEmpty()) << i;
    // The lists keep one row per button even with blank texts. Picks depend on this, since a row
    // number is used as the button index.
    EXPECT_EQ(sel->ListaBandasModos(0)->count(), 20);
    EXPECT_EQ(sel->ListaBandasModos(1)->count(), 33);
    EXPECT_TRUE(script.boxes().isEmpty());
}

// --- band and mode buttons ---

TEST_F(PanelTest, ElReporteDelModoSaleDeSuTituloYDeSuTipo) {
    struct Caso {
        int boton;
        const char* titulo;
        bool rst599;
        const char* reporte;
    } casos[] = {
        {1, "CW", false, "599"},     {5, "RTTY", false, "599"},   {6, "PACKET", false, "599"},
        {2, "USB", false, "59"},     {0, "AM", true, "59"},       {8, "PACKET", false, "599"},
        {8, "CW", false, "599"},     {28, "User21", true, "599"}, {28, "User21", false, "59"},
        {32, "User25", false, "59"}, {20, "User13", true, "599"},
    };
    // The caption is looked at before the flag: CW, RTTY and PACKET give 599 even on user button 8
    // with the flag off. Otherwise the flag counts for user modes alone: "User21" on 28 with it
    // set gives 599, while the fixed "AM" with it set stays at 59.
    for (const Caso& c : casos)
        EXPECT_EQ(bv::qso::RstDeModo(c.boton, QString::fromLatin1(c.titulo), c.rst599),
                  QString::fromLatin1(c.reporte))
            << c.boton << " " << c.titulo;

    // Through the buttons: the report type comes from the row.
    Escribe(QStringLiteral("UPDATE Banda SET RstUser21 = 1, ModoUsuario1 = 'PACKET'"));
    libro.AbreTablaBandas();
    Abre(Libro);
    Estado("ALTA");
    const struct {
        int boton;
        const char* reporte;
    } pulsados[] = {{28, "599"}, {27, "59"}, {8, "599"}, {2, "59"}};
    for (const auto& [boton, reporte] : pulsados) {
        Pulsa(sel->Option3D2(boton));
        EXPECT_EQ(Selectores().RstActual, QString::fromLatin1(reporte)) << boton;
        EXPECT_EQ(Caja(11), QString::fromLatin1(reporte)) << boton;
        EXPECT_EQ(Caja(12), QString::fromLatin1(reporte)) << boton;
        EXPECT_EQ(Caja(10), sel->Option3D2(boton)->text());
    }
}

TEST_F(PanelTest, ElModoEscribeLosReportesSoloEnUnQsoNuevo) {
    struct Caso {
        VarianteSelectores variante;
        const char* estado;
        const char* zona;
        bool modo;      // box 10 (or the line's mode) written
        bool reportes;  // boxes 11 and 12 (or the line's reports)
    } casos[] = {
        {Libro, "ALTA", "QSO", true, true},         {Libro, "MODIFICAR", "QSO", true, false},
        {Libro, "CONSULTA", "QSO", true, false},    {Libro, "", "QSO", false, false},
        {Libro, "ALTA", "CONTACTOS", false, false}, {Ruedas, "ALTA", "QSO", true, true},
        {Ruedas, "MODIFICAR", "QSO", true, false},  {Ruedas, "CONSULTA", "QSO", false, false},
        {Ruedas, "ALTA", "LINEAQSOS", true, true},  {Ruedas, "MODIFICAR", "LINEAQSOS", true, false},
    };
    // Runs through state, zone and window. Two cases differ between the windows: with the QSO zone
    // in CONSULTA the logbook window writes the mode and the nets window does not. Reports are
    // written in ALTA alone, so changing the mode of a stored QSO keeps the reports it has.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + "/" + c.zona + (c.variante == Ruedas ? " ruedas" : " libro"));
        ReiniciaSeleccion();
        Abre(c.variante);
        // The mark tells an untouched box from one that was emptied; a blank box would look the
        // same in both cases.
        for (int i : {10, 11, 12}) ventana->Text1(i)->setText(QStringLiteral("x"));
        Estado(c.estado, c.zona);
        Pulsa(sel->Option3D2(1));  // CW
        // In the LINEAQSOS zone the values go to the line being entered instead of the QSO boxes.
        // The line starts without values, so there "not written" reads as an empty string and not
        // as "x".
        const bool lineas = QString::fromLatin1(c.zona) == QLatin1String("LINEAQSOS");
        const QString modo = lineas ? ventana->linea[CampoLinea::Modo] : Caja(10);
        const QString enviado = lineas ? ventana->linea[CampoLinea::RsEnviado] : Caja(11);
        const QString recibido = lineas ? ventana->linea[CampoLinea::RsRecibido] : Caja(12);
        EXPECT_EQ(modo, c.modo ? QStringLiteral("CW") : lineas ? QString() : QStringLiteral("x"));
        const QString sinCambio = lineas ? QString() : QStringLiteral("x");
        EXPECT_EQ(enviado, c.reportes ? QStringLiteral("599") : sinCambio);
        EXPECT_EQ(recibido, c.reportes ? QStringLiteral("599") : sinCambio);
        // The shared selection follows the button in all the cases, including those where nothing
        // is written to the record.
        EXPECT_EQ(Selectores().ModoActual, QStringLiteral("CW"));
        EXPECT_EQ(Selectores().IndiceModoActual, 1);
    }
}

TEST_F(PanelTest, OtraBandaVaciaLaFrecuenciaYEnAltaLaTomaDeLaRadio) {
    Abre(Libro);
    // Makes band 4 the current one before its button is pressed, so that the first press is a
    // repeat of the same band. The frequency then has to survive.
    Selectores().IndiceBandaActual = 4;
    ventana->Text1(46)->setText(QStringLiteral("14200"));
    Estado("CONSULTA");
    Pulsa(sel->Option3D1(4));
    EXPECT_EQ(Caja(46), QStringLiteral("14200"));
    EXPECT_EQ(ventana->frecuenciaVaciada, 0);
    EXPECT_EQ(Caja(9), QStringLiteral("14"));
    // Going from index 4 to 2 is a real change of band: a frequency of 14200 no longer fits band
    // 7, so the box is emptied and the host is told once.
    Pulsa(sel->Option3D1(2));
    EXPECT_EQ(Caja(46), QString());
    EXPECT_EQ(ventana->frecuenciaVaciada, 1);
    EXPECT_EQ(Selectores().BandaActual, QStringLiteral("7"));
    EXPECT_EQ(Selectores().BandaCqActual, QStringLiteral("7"));
    EXPECT_EQ(Selectores().IndiceBandaActual, 2);

    Estado("ALTA");
    ventana->frecuenciaCat = QStringLiteral("7050");
    // The band is already 2, so this press changes nothing but the frequency: in ALTA the radio's
    // reading is taken on a repeated press too.
    Pulsa(sel->Option3D1(2));
    EXPECT_EQ(Caja(46), QStringLiteral("7050"));
    ventana->frecuenciaCat.clear();
    // With no reading from the radio the box ends up empty even though the band is the same; the
    // 7050 of the press before does not stay.
    Pulsa(sel->Option3D1(2));
    EXPECT_EQ(Caja(46), QString());
    // Only the nets window keeps voice-CQ memories per band.
    EXPECT_TRUE(ventana->memoriasCq.isEmpty());
}

TEST_F(PanelTest, LaBandaDeLasRuedasPreparaSuMemoriaCqYSoloLeeLaRadioEnAlta) {
    // A logbook from before the voice-CQ memories: the band makes their table.
    libro.libro->execute(QStringLiteral("DROP TABLE BandaCq"));
    Abre(Ruedas);
    // Opening the window does not create the table. It is the band press below that does, and it
    // does so in MODIFICAR as well as in ALTA.
    EXPECT_FALSE(libro.libro->hasTable(QStringLiteral("BandaCq")));
    ventana->frecuenciaCat = QStringLiteral("14195");
    Estado("MODIFICAR", "QSO");
    Pulsa(sel->Option3D1(4));
    EXPECT_EQ(Caja(9), QStringLiteral("14"));
    // The radio has a frequency to offer, but outside ALTA it is not taken, so the QSO being
    // modified does not receive what the radio happens to be tuned to.
    EXPECT_EQ(Caja(46), QString());
    EXPECT_TRUE(libro.libro->hasTable(QStringLiteral("BandaCq")));
    EXPECT_EQ(ventana->memoriasCq, QStringList{"14"});
    Estado("ALTA", "QSO");
    Pulsa(sel->Option3D1(4));
    EXPECT_EQ(Caja(46), QStringLiteral("14195"));
    Estado("ALTA", "LINEAQSOS");
    Pulsa(sel->Option3D1(6));
    EXPECT_EQ(ventana->linea[CampoLinea::Banda], QStringLiteral("21"));
    // Box 9 keeps the "14" of the earlier press: with a line being entered the band goes to the
    // line and not to the QSO box as well.
    EXPECT_EQ(Caja(9), QStringLiteral("14"));
}

TEST_F(PanelTest, ElFocoTrasUnaBandaOUnModoSegunElEstado) {
    struct Caso {
        VarianteSelectores variante;
        const char* estado;
        const char* zona;
        const char* destino;
    } casos[] = {
        {Ruedas, "ALTA", "LINEAQSOS", "Indicativo(0)"},
        {Ruedas, "MODIFICAR", "QSO", "Text1(4)"},
        {Ruedas, "CLUSTER", "QSO", "Cancelar"},
        {Ruedas, "", "LINEAQSOS", "NumeroQso(0)"},
        {Libro, "ALTA", "QSO", "Text1(7)"},
        {Libro, "CONSULTA", "QSO", "Text1(7)"},
        {Libro, "ALTA", "CONTACTOS", "CeldaLista"},
        {Libro, "CLUSTER", "CLUSTER", "Aceptar"},
        {Libro, "", "QSO", "Alta"},
    };
    // Both a band and a mode button have to send the focus to the same place, chosen from the
    // window, the entry state and the zone. Names such as "Alta" are captions, the others are
    // object names.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + "/" + c.zona + (c.variante == Ruedas ? " ruedas" : " libro"));
        ReiniciaSeleccion();
        Abre(c.variante);
        // A disabled widget cannot take the focus, and two of the CLUSTER cases expect it on one
        // of these buttons.
        ventana->Cancelar->setEnabled(true);
        ventana->Aceptar->setEnabled(true);
        for (QPushButton* b : {sel->Option3D1(5), sel->Option3D2(3)}) {
            // The focus starts from the same box for both buttons, so the second press cannot pass
            // on the focus that the first one left. The state is written afterwards, so anything
            // the box does on gaining the focus has already happened.
            ventana->Text1(7)->setFocus();
            Estado(c.estado, c.zona);
            Pulsa(b);
            // Checked before use, since the next line dereferences the focus widget.
            ASSERT_NE(Foco(), nullptr);
            // A widget without an object name is identified by its caption, which means that an
            // unnamed one has to be a QPushButton.
            const QString nombre = Foco()->objectName().isEmpty() ? qobject_cast<QPushButton*>(Foco())->text()
                                                                  : Foco()->objectName();
            EXPECT_EQ(nombre, QString::fromLatin1(c.destino)) << b->objectName().toStdString();
        }
    }
}

// The mode buttons are spread over two frames, of which one is shown. Qt's automatic exclusion
// works among siblings of one parent, so a choice on one page has to uncheck the other page
// explicitly.
TEST_F(PanelTest, UnModoDeUnaPaginaDesmarcaLosDeLaOtra) {
    Abre(Libro);
    Pulsa(sel->Option3D2(3));
    Pulsa(sel->MasModos(0));
    EXPECT_FALSE(Selectores().PrimeraPaginaModos);
    EXPECT_TRUE(sel->FrameModoDos->isVisible());
    EXPECT_FALSE(sel->FrameModo->isVisible());
    EXPECT_TRUE(sel->Option3D2(3)->isChecked());  // the page changes, the choice does not
    Pulsa(sel->Option3D2(20));
    EXPECT_TRUE(sel->Option3D2(20)->isChecked());
    EXPECT_FALSE(sel->Option3D2(3)->isChecked());
    Pulsa(sel->MasModos(1));
    EXPECT_TRUE(Selectores().PrimeraPaginaModos);
    EXPECT_TRUE(sel->FrameModo->isVisible());
    Pulsa(sel->Option3D2(5));
    EXPECT_FALSE(sel->Option3D2(20)->isChecked());
    // While the QSO list has the input the other page keeps its choice.
    sel->Option3D2(20)->setChecked(true);
    Estado("", "CONTACTOS");
    Pulsa(sel->Option3D2(4));
    EXPECT_TRUE(sel->Option3D2(20)->isChecked());
    EXPECT_EQ(Selectores().ModoActual, QStringLiteral("FM"));
}

// --- base situation ---

TEST_F(PanelTest, LosBotonesDeBaseDanElSufijoDeLaEstacion) {
    const char* sufijos[8] = {"FIJA", "/M", "/MA", "/MM", "/QRP", "/M/QRP", "/MM/QRP", "/MA/QRP"};
    Abre(Ruedas);
    Estado("ALTA", "LINEAQSOS");
    // Stops at 7 because buttons 8 and 9 are the portable ones, which ask for a place instead of
    // taking effect at once.
    for (int i = 0; i < 8; ++i) {
        Pulsa(sel->Option3D3(i));
        EXPECT_EQ(Selectores().SituacionBaseActual, QString::fromLatin1(sufijos[i])) << i;
        EXPECT_EQ(Caja(1), QString::fromLatin1(sufijos[i])) << i;
        EXPECT_EQ(Foco(), ventana->Indicativo);
    }
    // With the entry boxes active they only move the focus.
    ventana->Text1(1)->clear();
    Estado("ALTA", "QSO");
    Pulsa(sel->Option3D3(1));
    EXPECT_EQ(Caja(1), QString());
    EXPECT_EQ(Foco(), ventana->NumeroQso);
    EXPECT_EQ(Selectores().SituacionBaseActual, QStringLiteral("/M"));
}

TEST_F(PanelTest, PortableEnElLibroPideElLugarYCancelarVuelveAFija) {
    Abre(Libro);
    // Opens the CAMBIAR BASE state. The situation is already "/P/QRP" at this point, before the
    // place is accepted, so cancelling has to put it back.
    Pulsa(sel->Option3D3(9));
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("CAMBIAR BASE"));
    EXPECT_EQ(Selectores().SituacionBaseActual, QStringLiteral("/P/QRP"));
    // The non-portable buttons are locked and unmarked while the place is being typed, so the base
    // cannot change under an open entry.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(sel->Option3D3(i)->isEnabled());
        EXPECT_FALSE(sel->Option3D3(i)->isChecked());
    }
    EXPECT_FALSE(sel->FrameBanda->isEnabled());
    EXPECT_FALSE(sel->FrameModoDos->isEnabled());
    EXPECT_FALSE(ventana->panelesLaterales);
    EXPECT_FALSE(ventana->navegacion);
    EXPECT_FALSE(ventana->FinClientes->isEnabled());
    EXPECT_TRUE(ventana->Aceptar->isEnabled());
    EXPECT_EQ(Foco(), sel->TextBase);

    // An empty place is refused with a beep only.
    ventana->PulsaAceptar();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].kind, RecordedBox::Kind::Beep);
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("CAMBIAR BASE"));
    EXPECT_EQ(Foco(), sel->TextBase);

    // Typed in lower case on purpose: both the place and the locator have to come out in capitals.
    // Return in the place box leads to the locator box.
    QTest::keyClicks(sel->TextBase, QStringLiteral("ea8"));
    QTest::keyClick(sel->TextBase, Qt::Key_Return);
    EXPECT_EQ(Foco(), sel->MiLocatorPortable);
    QTest::keyClicks(sel->MiLocatorPortable, QStringLiteral("il18"));
    EXPECT_EQ(sel->TextBase->text(), QStringLiteral("EA8"));
    EXPECT_EQ(sel->MiLocatorPortable->text(), QStringLiteral("IL18"));
    ventana->PulsaAceptar();
    EXPECT_EQ(Qso().EstadoEntrada, QString());
    EXPECT_TRUE(ventana->navegacion);
    EXPECT_TRUE(ventana->panelesLaterales);
    EXPECT_TRUE(sel->FrameModoDos->isEnabled());
    // Once accepted, the place stays readable but locked; another press of a portable button is
    // needed to enter a new one.
    EXPECT_FALSE(sel->TextBase->isEnabled());
    EXPECT_EQ(sel->TextBase->text(), QStringLiteral("EA8"));
    EXPECT_TRUE(sel->Option3D3(9)->isChecked());
    EXPECT_EQ(Foco(), ventana->AltaReg);

    // A second change, started after one was accepted. Cancelling does not return to the accepted
    // "/P/QRP": it goes to FIJA, clears place and locator and enables all ten buttons again.
    Pulsa(sel->Option3D3(8));
    ventana->PulsaCancelar();
    EXPECT_EQ(Qso().EstadoEntrada, QString());
    EXPECT_TRUE(sel->Option3D3(0)->isChecked());
    EXPECT_EQ(Selectores().SituacionBaseActual, QStringLiteral("FIJA"));
    EXPECT_EQ(sel->TextBase->text(), QString());
    EXPECT_EQ(sel->MiLocatorPortable->text(), QString());
    EXPECT_FALSE(sel->TextBase->isEnabled());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(sel->Option3D3(i)->isEnabled());
    EXPECT_EQ(Foco(), ventana->AltaReg);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(PanelTest, PortableEnLasRuedasTerminaConLasCajasVaciasYVuelveAAlta) {
    Abre(Ruedas);
    Estado("ALTA", "LINEAQSOS");
    Pulsa(sel->Option3D3(8));
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("CAMBIAR BASE"));
    EXPECT_TRUE(sel->FrameModoDos->isEnabled());  // the nets window leaves the second page alone
    EXPECT_TRUE(ventana->panelesLaterales);
    // Accepting with both boxes empty is allowed here and raises no beep, whereas the logbook
    // window refuses it. The state then goes back to ALTA and not to empty, so the entry that was
    // interrupted can go on.
    ventana->PulsaAceptar();
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(Foco(), ventana->Indicativo);
    EXPECT_TRUE(script.boxes().isEmpty());
}

// --- user modes and bands ---

TEST_F(PanelTest, DefinirUnModoGuardaNombreYTipoEnLaFila) {
    Escribe(QStringLiteral("UPDATE Banda SET RstUser20 = 1"));
    libro.AbreTablaBandas();
    Abre(Libro);
    // Button 27 is on the second page; turning the page first makes the double click land on a
    // visible button.
    Pulsa(sel->MasModos(0));
    DobleClick(sel->Option3D2(27));
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("DEFINIR MODO"));
    // The type offered comes from the row: RstUser20 is set, and user mode 20 is button 20 + 7 =
    // 27.
    EXPECT_TRUE(sel->Rts599->isChecked());
    EXPECT_EQ(Selectores().RstActual, QStringLiteral("599"));  // as the click left it
    EXPECT_EQ(sel->TextModo->text(), QStringLiteral("User20"));
    EXPECT_TRUE(sel->FrameDefModo->isVisible());
    EXPECT_FALSE(sel->FrameModoDos->isVisible());
    EXPECT_FALSE(sel->FrameBanda->isEnabled());
    EXPECT_FALSE(ventana->FinClientes->isEnabled());
    // The host is asked once to disable its buttons, although a double click is two presses.
    EXPECT_EQ(ventana->deshabilitaBotones, 1);
    EXPECT_EQ(Foco(), sel->TextModo);

    // Blanks only: refused, the definition stays open.
    sel->TextModo->setText(QStringLiteral("   "));
    ventana->PulsaAceptar();
    ASSERT_EQ(script.texts(), QStringList{"Este dato no se puede dejar en blanco"});
    EXPECT_EQ(script.boxes().last().title, QStringLiteral("Modo"));
    EXPECT_EQ(sel->TextModo->text(), QString());
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("DEFINIR MODO"));

    QTest::keyClicks(sel->TextModo, QStringLiteral("jt65"));
    QTest::keyClick(sel->TextModo, Qt::Key_Return);
    EXPECT_EQ(Foco(), sel->TextModo);
    EXPECT_EQ(sel->TextModo->text(), QStringLiteral("JT65"));
    // Reverses the type that the row had, so the checks below can tell a saved flag from one that
    // was just left as it was.
    sel->Rts59->setChecked(true);
    ventana->PulsaAceptar();
    EXPECT_EQ(Qso().EstadoEntrada, QString());
    // Name and type are both read back from the file, then compared with the button and the shared
    // selection: the defined mode becomes the current one under its new name and report.
    EXPECT_EQ(DelFichero(QStringLiteral("ModoUsuario20")).toString(), QStringLiteral("JT65"));
    EXPECT_EQ(DelFichero(QStringLiteral("RstUser20")).toBool(), false);
    EXPECT_EQ(sel->Option3D2(27)->text(), QStringLiteral("JT65"));
    EXPECT_EQ(Selectores().ModoActual, QStringLiteral("JT65"));
    EXPECT_EQ(Selectores().RstActual, QStringLiteral("59"));
    EXPECT_TRUE(sel->FrameModoDos->isVisible());  // the page in use
    EXPECT_FALSE(sel->FrameDefModo->isVisible());
    EXPECT_TRUE(sel->FrameBanda->isEnabled());
    EXPECT_TRUE(ventana->FinClientes->isEnabled());
    EXPECT_TRUE(ventana->navegacion);
    EXPECT_EQ(Foco(), ventana->AltaReg);
    // The mode list shows the new name once it is filled again.
    EXPECT_EQ(sel->ListaBandasModos(1)->item(27)->text(), QStringLiteral("User20"));
    Pulsa(sel->VerBandasModos(1));
    EXPECT_EQ(sel->ListaBandasModos(1)->item(27)->text(), QStringLiteral("JT65"));

    // From now on the button proposes the stored type.
    Estado("ALTA");
    Pulsa(sel->Option3D2(27));
    EXPECT_EQ(Caja(11), QStringLiteral("59"));
}

TEST_F(PanelTest, CancelarUnaDefinicionNoGuardaNiCambiaNada) {
    Abre(Ruedas);
    Pulsa(sel->MasModos(0));
    DobleClick(sel->Option3D2(30));
    EXPECT_TRUE(sel->Rts59->isChecked());
    // Name and type are both changed before cancelling, so a value saved too early would show in
    // the row, the caption or the current report. User mode 23 is button 30.
    sel->TextModo->setText(QStringLiteral("FT8"));
    sel->Rts599->setChecked(true);
    ventana->PulsaCancelar();
    EXPECT_EQ(Qso().EstadoEntrada, QString());
    EXPECT_EQ(sel->Option3D2(30)->text(), QStringLiteral("User23"));
    EXPECT_EQ(DelFichero(QStringLiteral("ModoUsuario23")).toString(), QStringLiteral("User23"));
    EXPECT_EQ(Selectores().RstActual, QStringLiteral("59"));
    EXPECT_TRUE(sel->FrameModoDos->isVisible());  // the page in use
    EXPECT_FALSE(sel->FrameDefModo->isVisible());
    EXPECT_EQ(Foco(), ventana->NumeroQso);
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(PanelTest, UnaBandaDeUsuarioTieneComoMuchoCincoCaracteres) {
    Abre(Libro);
    // Button 17 is the one captioned "User2", and its name is stored in BandaUsuario9.
    DobleClick(sel->Option3D1(17));
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("DEFINIR BANDA"));
    EXPECT_FALSE(sel->FrameBanda->isVisible());
    EXPECT_TRUE(sel->FrameDefBanda->isVisible());
    EXPECT_FALSE(sel->FrameModoDos->isEnabled());
    EXPECT_FALSE(sel->FrameBase->isEnabled());
    EXPECT_EQ(sel->TextBanda->text(), QStringLiteral("User2"));

    sel->TextBanda->setFocus();
    // Selecting everything makes the typing replace "User2" instead of adding to it.
    sel->TextBanda->selectAll();
    // Seven characters are typed and the box keeps six, one more than the limit of five. The
    // length can therefore still be exceeded, and it is the accept step that refuses it.
    QTest::keyClicks(sel->TextBanda, QStringLiteral("10GHzXY"));
    EXPECT_EQ(sel->TextBanda->text(), QStringLiteral("10GHzX"));  // the box takes six
    ventana->PulsaAceptar();
    ASSERT_EQ(script.texts(), QStringList{"El nombre no puede ser mayor de 5 caracteres"});
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("DEFINIR BANDA"));
    EXPECT_EQ(DelFichero(QStringLiteral("BandaUsuario9")).toString(), QStringLiteral("User2"));
    EXPECT_EQ(Foco(), sel->TextBanda);

    // Exactly five characters, the longest name that is accepted. Its lower-case "h" is kept: a
    // band name is not put in capitals as a mode name is.
    sel->TextBanda->setText(QStringLiteral("2.4Gh"));
    ventana->PulsaAceptar();
    EXPECT_EQ(Qso().EstadoEntrada, QString());
    EXPECT_EQ(DelFichero(QStringLiteral("BandaUsuario9")).toString(), QStringLiteral("2.4Gh"));
    EXPECT_EQ(sel->Option3D1(17)->text(), QStringLiteral("2.4Gh"));
    EXPECT_EQ(Selectores().BandaActual, QStringLiteral("2.4Gh"));
    EXPECT_TRUE(sel->FrameBanda->isVisible());
    EXPECT_TRUE(sel->FrameModoDos->isEnabled());
    EXPECT_TRUE(sel->FrameBase->isEnabled());
    EXPECT_TRUE(sel->FrameModo->isEnabled());
    EXPECT_EQ(Foco(), ventana->AltaReg);

    // Button 13 is user band 5.
    DobleClick(sel->Option3D1(13));
    sel->TextBanda->setText(QStringLiteral("220"));
    ventana->PulsaAceptar();
    EXPECT_EQ(DelFichero(QStringLiteral("BandaUsuario5")).toString(), QStringLiteral("220"));
    // Still just the refusal from before; the two accepted definitions raised no box.
    EXPECT_EQ(script.boxes().size(), 1);
}

TEST_F(PanelTest, LosBotonesFijosYLosEstadosAbiertosNoSeDefinen) {
    Abre(Libro);
    // Fixed bands, two of them (14 and 16) lying between user bands, so the check cannot be a
    // simple "from 13 upwards".
    for (int b : {0, 12, 14, 16}) {
        DobleClick(sel->Option3D1(b));
        EXPECT_EQ(Qso().EstadoEntrada, QString()) << b;
        EXPECT_TRUE(sel->FrameBanda->isVisible());
    }
    // First and last of the fixed modes; 8 is the first that can be defined.
    for (int m : {0, 7}) {
        DobleClick(sel->Option3D2(m));
        EXPECT_EQ(Qso().EstadoEntrada, QString()) << m;
    }
    // With an entry open even user buttons cannot be defined, since the definition would replace
    // the state of the QSO in progress. Buttons 12 and 15 are both user ones.
    Estado("ALTA");
    DobleClick(sel->Option3D2(12));
    DobleClick(sel->Option3D1(15));
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_FALSE(sel->FrameDefModo->isVisible());
    EXPECT_FALSE(sel->FrameDefBanda->isVisible());
    EXPECT_EQ(ventana->deshabilitaBotones, 0);
    // The double click is also a click: the button is chosen.
    EXPECT_EQ(Selectores().IndiceBandaActual, 15);
}

TEST_F(PanelTest, UnaFilaQueNoSePuedeEscribirDejaLaDefinicionAbierta) {
    Abre(Ruedas);
    DobleClick(sel->Option3D2(9));
    // The row disappears after the definition was opened, so the failure comes when the name is
    // written and not when it is read.
    Escribe(QStringLiteral("DELETE FROM Banda"));
    sel->TextModo->setText(QStringLiteral("OLIVIA"));
    ventana->PulsaAceptar();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("No se ha podido guardar el nombre")));
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(Qso().EstadoEntrada, QStringLiteral("DEFINIR MODO"));
    EXPECT_TRUE(sel->FrameDefModo->isVisible());
    // A failed save leaves caption and current mode with the old name, so the panel does not show
    // a name that the file lacks. Cancelling is still a way out.
    EXPECT_EQ(sel->Option3D2(9)->text(), QStringLiteral("User2"));
    EXPECT_EQ(Selectores().ModoActual, QStringLiteral("User2"));
    ventana->PulsaCancelar();
    EXPECT_EQ(Qso().EstadoEntrada, QString());
}

// --- pick lists ---

TEST_F(PanelTest, LosBotonesDeLasListasLasAbrenYLasCierran) {
    Abre(Ruedas);
    Pulsa(sel->VerBandasModos(0));
    EXPECT_TRUE(sel->ListaBandasModos(0)->isVisible());
    EXPECT_TRUE(sel->ListasAbiertas());
    EXPECT_EQ(Foco(), sel->VerBandasModos(0));
    Pulsa(sel->VerBandasModos(0));
    EXPECT_FALSE(sel->ListaBandasModos(0)->isVisible());
    EXPECT_FALSE(sel->ListasAbiertas());
    EXPECT_EQ(Foco(), ventana->Text1(9));

    Pulsa(sel->VerBandasModos(3));
    // Buttons 2 and 3 open the same list 2. ReferenciaRecibida remembers which one it was, and a
    // later pick uses it to decide whether the reference is written too.
    EXPECT_TRUE(sel->ListaBandasModos(2)->isVisible());
    EXPECT_FALSE(sel->ReferenciaRecibida());
    Pulsa(sel->VerBandasModos(3));
    Pulsa(sel->VerBandasModos(2));
    EXPECT_TRUE(sel->ListaBandasModos(2)->isVisible());
    EXPECT_TRUE(sel->ReferenciaRecibida());
    Pulsa(sel->VerBandasModos(2));

    // Another button while a list is open closes every list and goes to its own box.
    Pulsa(sel->VerBandasModos(0));
    // While a list is open a press counts as closing, whichever button it comes from: list 0
    // closes and nothing new opens.
    Pulsa(sel->VerBandasModos(11));
    for (int i = 0; i <= 10; ++i) EXPECT_FALSE(sel->ListaBandasModos(i)->isVisible()) << i;
    EXPECT_EQ(Foco(), ventana->Text1(35));

    // A list hidden by someone else while the mark stays: the next press only moves the focus.
    Pulsa(sel->VerBandasModos(4));
    sel->OcultaListas();
    Pulsa(sel->VerBandasModos(5));
    EXPECT_FALSE(sel->ListaBandasModos(4)->isVisible());
    EXPECT_EQ(Foco(), ventana->Text1(39));
    // The mark was cleared by the press before, so this one opens the list normally. Button and
    // list numbers do not match here: button 5 opens list 4.
    Pulsa(sel->VerBandasModos(5));
    EXPECT_TRUE(sel->ListaBandasModos(4)->isVisible());
}

TEST_F(PanelTest, LosCodigosQslSeAnadenUnaVezCadaUno) {
    Abre(Libro);
    sel->CargaListaEnvioQsl();
    sel->CargaListaReciboQsl();
    EXPECT_EQ(sel->ListaBandasModos(3)->count(), 8);
    EXPECT_EQ(sel->ListaBandasModos(4)->count(), 6);
    // The box holds one letter per way of sending. Picking D with "SD" present beeps and leaves
    // it; picking B, which is missing, appends it and gives "SDB".
    ventana->Text1(13)->setText(QStringLiteral("SD"));
    Elige(3, Fila(3, QStringLiteral("D -->(QSL enviada vía DIRECTA)")));
    EXPECT_EQ(Caja(13), QStringLiteral("SD"));
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].kind, RecordedBox::Kind::Beep);
    EXPECT_FALSE(sel->ListaBandasModos(3)->isVisible());
    EXPECT_EQ(Foco(), ventana->Text1(13));
    Elige(3, Fila(3, QStringLiteral("B -->(QSL enviada vía BUREAU-ASOCIACIÓN)")));
    EXPECT_EQ(Caja(13), QStringLiteral("SDB"));
    // The first row empties the box instead of adding a code.
    Elige(3, 0);
    EXPECT_EQ(Caja(13), QString());
    // The received list does the same with box 39: L and then E give "LE", in the order of the
    // picks.
    Elige(4, Fila(4, QStringLiteral("L -->(CONFIRMADA vía LOTW)")));
    Elige(4, Fila(4, QStringLiteral("E -->(CONFIRMADA vía E-QSL)")));
    EXPECT_EQ(Caja(39), QStringLiteral("LE"));
    EXPECT_EQ(Foco(), ventana->Text1(39));
}

TEST_F(PanelTest, LasListasDeDiplomasSeparanTipoYNombre) {
    const QString diplomas = libro.carpeta.file(QStringLiteral("DiplomasDeEA4ZZZ.Mdb"));
    {
        // The block closes this connection before the panel reads the file.
        auto d = bv::db::Database::create(diplomas);
        d->createTable({QStringLiteral("Diploma"),
                        {bv::db::FieldDef::text(QStringLiteral("Diploma"), 50),
                         bv::db::FieldDef::text(QStringLiteral("ReferenciaTipo"), 16)},
                        {}});
        d->execute(
            QStringLiteral("INSERT INTO Diploma VALUES ('Municipios', 'DME-'), ('Vértices', 'VGE-A-'), "
                           "('Sin referencias', ''), ('Islas', 'DIE')"));
    }
    Abre(Libro);
    sel->CargaListaDiplomas(diplomas);
    // Rows come ordered by reference type, not in the order inserted, with an empty one on top.
    // The award that has no reference type does not appear by name.
    const QStringList filas{"", "DIE ==>Islas", "DME- ==>Municipios", "VGE-A- ==>Vértices"};
    for (int l : {2, 5, 6}) EXPECT_EQ(Elementos(sel->ListaBandasModos(l)), filas) << l;

    ventana->Text1(31)->setText(QStringLiteral("MADRID"));
    Pulsa(sel->VerBandasModos(2));
    // In "DME- ==>Municipios" the dash is at position 3: the reference is the text up to and
    // including it, "DME-", and the name starts five further on, at 8. The old reference name in
    // box 31 is cleared because it belonged to the previous reference.
    Elige(2, 2);
    EXPECT_EQ(Caja(18), QStringLiteral("DME-"));
    EXPECT_EQ(Caja(16), QStringLiteral("Municipios"));
    EXPECT_EQ(Caja(31), QString());
    EXPECT_EQ(Foco(), ventana->Text1(18));
    // Right after "DME-", so the number of the reference can be typed straight away.
    EXPECT_EQ(ventana->Text1(18)->cursorPosition(), 4);
    // The first dash ends the reference type, and the name is taken five
    // characters after it.
    Pulsa(sel->VerBandasModos(2));
    Elige(2, 3);
    EXPECT_EQ(Caja(18), QStringLiteral("VGE-"));
    EXPECT_EQ(Caja(16), QStringLiteral("=>Vértices"));
    // No dash: reference and its name emptied, the award stays.
    ventana->Text1(31)->setText(QStringLiteral("X"));
    Elige(2, 1);
    EXPECT_EQ(Caja(18), QString());
    EXPECT_EQ(Caja(31), QString());
    EXPECT_EQ(Caja(16), QStringLiteral("=>Vértices"));

    // From the sent reference's button: the award name only.
    Pulsa(sel->VerBandasModos(3));
    ventana->Text1(21)->setText(QStringLiteral("ABCDEFGHIJKL"));
    Elige(2, 2);
    EXPECT_EQ(Caja(16), QStringLiteral("Municipios"));
    EXPECT_EQ(Caja(18), QString());
    EXPECT_EQ(Foco(), ventana->Text1(21));
    EXPECT_EQ(ventana->Text1(21)->cursorPosition(), 8);

    // Award 2 from its reference button.
    Pulsa(sel->VerBandasModos(6));
    // List 5 has the same rows as list 2 but fills the second award: name in box 40, reference in
    // 41.
    Elige(5, 2);
    EXPECT_EQ(Caja(40), QStringLiteral("Municipios"));
    EXPECT_EQ(Caja(41), QStringLiteral("DME-"));
    EXPECT_EQ(Foco(), ventana->Text1(41));
}

TEST_F(PanelTest, ViaYSateliteDesdeSusListas) {
    Abre(Ruedas);
    bv::qso::LlenaListaModosPropagacion(*ventana);
    bv::qso::LlenaListaSatelites(*ventana);
    EXPECT_EQ(sel->ListaBandasModos(9)->item(0)->text(), QStringLiteral("Normal"));
    // The band and mode to come back to. SAT writes the satellite's values to the record but
    // leaves these alone, and Normal takes them from here for the line.
    Selectores().BandaActual = QStringLiteral("14");
    Selectores().ModoActual = QStringLiteral("USB");
    // The satellite boxes are name, uplink band, mode and downlink band, in that order.
    for (int i = 0; i < 4; ++i) sel->PonTextoSatelite(i, QStringList{"AO-7", "432", "SSB", "144"}[i]);
    for (int caja : {35, 36, 37}) ventana->Text1(caja)->setText(QStringLiteral("x"));

    Elige(9, Fila(9, QStringLiteral("SAT")));
    EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("SAT"));
    EXPECT_EQ(Caja(14), QStringLiteral("SAT"));
    // The uplink band goes to both the QSO band and box 36, since it is the band transmitted on;
    // the downlink goes to box 37.
    EXPECT_EQ((QStringList{Caja(35), Caja(9), Caja(36), Caja(10), Caja(37)}),
              (QStringList{"AO-7", "432", "432", "SSB", "144"}));
    EXPECT_EQ(ventana->linea[CampoLinea::Banda], QStringLiteral("432"));
    EXPECT_EQ(ventana->linea[CampoLinea::Modo], QStringLiteral("SSB"));
    EXPECT_EQ(Foco(), ventana->Text1(14));

    // A satellite from the list fills the satellite boxes and the record.
    const int fo29 = Fila(10, QStringLiteral("FO-29"));
    ASSERT_GE(fo29, 0);
    Elige(10, fo29);
    EXPECT_EQ(sel->TextoSatelite(0), QStringLiteral("FO-29"));
    // With the via at SAT a pick from the satellite list updates the panel's boxes and the record
    // in one step, band and mode included.
    EXPECT_EQ((QStringList{Caja(35), Caja(9), Caja(36), Caja(10), Caja(37)}),
              (QStringList{"FO-29", "144", "144", "SSB", "432"}));

    Elige(9, Fila(9, QStringLiteral("Normal")));
    EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("N"));
    EXPECT_EQ(Caja(14), QStringLiteral("N"));
    EXPECT_EQ((QStringList{Caja(35), Caja(36), Caja(37)}), (QStringList{"", "", ""}));
    EXPECT_EQ(ventana->linea[CampoLinea::Banda], QStringLiteral("14"));
    EXPECT_EQ(ventana->linea[CampoLinea::Modo], QStringLiteral("USB"));

    // A satellite while the via is not SAT: its name in the satellite box, the
    // bands given kept.
    for (int caja : {35, 36, 37}) ventana->Text1(caja)->setText(QStringLiteral("x"));
    Elige(10, 0);
    EXPECT_EQ((QStringList{Caja(35), Caja(36), Caja(37)}),
              (QStringList{sel->ListaBandasModos(10)->item(0)->text(), "x", "x"}));
    // The panel's own box still has the satellite picked before; with another via the pick reaches
    // the record alone.
    EXPECT_EQ(sel->TextoSatelite(0), QStringLiteral("FO-29"));

    Elige(9, Fila(9, QStringLiteral("EME")));
    EXPECT_EQ(Caja(14), QStringLiteral("EME"));
    // Box 37 held an "x": choosing another via than SAT empties the downlink band.
    EXPECT_EQ(Caja(37), QString());
}

TEST_F(PanelTest, BandasYModosDesdeSusListas) {
    Abre(Libro);
    Estado("ALTA");
    // Row 10 is button 10, "144". The pick fills box 36 and also selects that band, unlike the
    // pick from list 8 below, which fills box 37 and nothing else.
    Elige(7, 10);
    EXPECT_EQ(Caja(36), QStringLiteral("144"));
    EXPECT_TRUE(sel->Option3D1(10)->isChecked());
    EXPECT_EQ(Selectores().BandaActual, QStringLiteral("144"));
    EXPECT_EQ(Foco(), ventana->Text1(36));
    Elige(8, 11);
    EXPECT_EQ(Caja(37), QStringLiteral("432"));
    EXPECT_TRUE(sel->Option3D1(10)->isChecked());  // no band button pressed
    // A mode picked from the list acts as a press of its button, so in ALTA the RTTY report is
    // written too.
    Elige(1, 5);
    EXPECT_EQ(Caja(10), QStringLiteral("RTTY"));
    EXPECT_EQ(Caja(11), QStringLiteral("599"));
    EXPECT_TRUE(sel->Option3D2(5)->isChecked());
    EXPECT_EQ(Foco(), ventana->Text1(10));
    Elige(0, 3);
    EXPECT_EQ(Caja(9), QStringLiteral("10"));
    EXPECT_EQ(Foco(), ventana->Text1(9));
    EXPECT_FALSE(sel->ListaBandasModos(0)->isVisible());
    // The logbook window keeps a list shown when it loses the focus.
    sel->ListaBandasModos(1)->show();
    sel->ListaBandasModos(1)->setFocus();
    ventana->Text1(2)->setFocus();
    EXPECT_FALSE(sel->ListaBandasModos(1)->isVisible());  // a QSO box hides them all
    sel->ListaBandasModos(1)->show();
    sel->ListaBandasModos(1)->setFocus();
    ventana->AltaReg->setFocus();
    EXPECT_TRUE(sel->ListaBandasModos(1)->isVisible());

    // While the window is still opening a pick changes nothing.
    ventana->abriendose = true;
    Elige(0, 6);
    EXPECT_EQ(Caja(9), QStringLiteral("10"));
}

TEST_F(PanelTest, EnLasRuedasUnaListaSeCierraAlPerderElFoco) {
    Abre(Ruedas);
    Pulsa(sel->VerBandasModos(1));
    sel->ListaBandasModos(1)->setFocus();
    ventana->AltaReg->setFocus();
    EXPECT_FALSE(sel->ListaBandasModos(1)->isVisible());
    // Losing the focus hides the list but leaves the mark set, the same situation as a list hidden
    // with OcultaListas: the next list button press counts as the closing one.
    EXPECT_TRUE(sel->ListasAbiertas());
}

// --- satellite boxes ---

TEST_F(PanelTest, LasCajasDeSateliteEnMayusculasYEnterSegunElEstado) {
    struct Caso {
        VarianteSelectores variante;
        const char* estado;
        bool copia;
        const char* foco;
    } casos[] = {
        {Ruedas, "ALTA", true, "Indicativo(0)"}, {Ruedas, "MODIFICAR", false, "Text1(6)"},
        {Ruedas, "CONSULTA", false, "Text1(6)"}, {Ruedas, "", false, "NumeroQso(0)"},
        {Libro, "ALTA", true, "Text1(6)"},       {Libro, "MODIFICAR", false, "Text1(6)"},
        {Libro, "BORRAR", false, "Alta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + (c.variante == Ruedas ? " ruedas" : " libro"));
        ReiniciaSeleccion();
        Abre(c.variante);
        ventana->Text1(6)->setFocus();
        // Marks the record boxes, so that a copy from the satellite boxes can be told from no
        // copy.
        for (int caja : {9, 10, 35, 36, 37}) ventana->Text1(caja)->setText(QStringLiteral("x"));
        Estado(c.estado);
        for (int i = 1; i < 3; ++i) sel->PonTextoSatelite(i, QStringList{"", "432", "SSB"}[i]);
        // Leaving a box trims it.
        sel->Satelite(3)->setFocus();
        sel->Satelite(3)->setText(QStringLiteral(" 144 "));
        QLineEdit* nombre = sel->Satelite(0);
        nombre->setFocus();
        EXPECT_EQ(sel->TextoSatelite(3), QStringLiteral("144"));
        nombre->clear();
        QTest::keyClicks(nombre, QStringLiteral("ao-7"));
        EXPECT_EQ(nombre->text(), QStringLiteral("AO-7"));
        // Return copies the satellite into the record in ALTA alone; in the other states it just
        // moves the focus, so a stored QSO is not overwritten from the panel.
        QTest::keyClick(nombre, Qt::Key_Return);
        const QStringList registro{Caja(35), Caja(9), Caja(36), Caja(10), Caja(37)};
        EXPECT_EQ(registro, c.copia ? (QStringList{"AO-7", "432", "432", "SSB", "144"})
                                    : (QStringList{"x", "x", "x", "x", "x"}));
        ASSERT_NE(Foco(), nullptr);
        const QString nombreFoco = Foco() == ventana->AltaReg ? QStringLiteral("Alta") : Foco()->objectName();
        EXPECT_EQ(nombreFoco, QString::fromLatin1(c.foco));
    }
}

TEST_F(PanelTest, ElUltimoSateliteYElTransverterPorElPanel) {
    Abre(Ruedas);
    {
        QFile f(libro.carpeta.file(QStringLiteral("BvSat01")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds just the name and a line end. The bands and mode expected below are
        // therefore looked up from the satellite's name, and saving writes the name alone again.
        f.write("FO-29\r\n");
    }
    bv::qso::RestauraSatelite(*sel);
    EXPECT_EQ((QStringList{sel->TextoSatelite(0), sel->TextoSatelite(1), sel->TextoSatelite(2),
                           sel->TextoSatelite(3)}),
              (QStringList{"FO-29", "144", "SSB", "432"}));
    sel->PonTextoSatelite(0, QStringLiteral("AO-7"));
    bv::qso::GuardaSatelite(*sel);
    QFile f(libro.carpeta.file(QStringLiteral("BvSat01")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("AO-7\r\n"));

    Escribe(QStringLiteral("UPDATE Banda SET IndiceTransverterDe = 3, IndiceTransverterA = 7"));
    // Pressing a list button rereads the row, which brings the new transverter indices into the
    // shared state before the transverter lists are loaded from it.
    Pulsa(sel->VerBandasModos(0));
    bv::qso::CargaListasTransverter(*sel);
    // The lists start at the third band: 20 bands less "1.8" and "3.5" make 18, with "7" first.
    // The chosen indices are handed to the host as stored, 3 and 7.
    EXPECT_EQ(ventana->transverter.size(), 18);
    EXPECT_EQ(ventana->transverter.first(), QStringLiteral("7"));
    EXPECT_EQ(ventana->transverterElegido, (std::pair{3, 7}));
}

// --- the two editors from the panel ---

// Runs `accion` on the editor once it is shown modally.
template <typename Editor, typename F>
void AlAbrir(F accion) {
    // The press that opens a modal editor does not return until the editor closes. The action must
    // be registered before that press and has to close the editor itself, or the test would hang.
    bv::test::AlAbrirse<Editor>(std::move(accion));
}

void ClickEnFila(QListWidget* lista, int fila) {
    // Unlike Elige this neither shows nor scrolls the list, so the row has to be in view already.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(fila)).center());
}

TEST_F(PanelTest, ElSateliteElegidoPasaALasCajasYEnUnaAltaDelLibroAlRegistro) {
    Abre(Ruedas);
    // The click on the row makes the choice; the exit button then keeps it and does not undo it.
    AlAbrir<bv::qso::FGestionSAT>([](bv::qso::FGestionSAT& e) {
        ClickEnFila(e.ListaSatelites, 3);
        e.CancelarSalir->click();
    });
    Pulsa(sel->GestionSAT);
    const auto& s = Selectores().SatelitesDisponibles[3];
    EXPECT_EQ(Selectores().IndiceSateliteElegido, 3);
    EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("SAT"));
    EXPECT_EQ((QStringList{sel->TextoSatelite(0), sel->TextoSatelite(1), sel->TextoSatelite(2),
                           sel->TextoSatelite(3)}),
              (QStringList{s.Nombre, s.BandaSubida, s.Modo, s.BandaBajada}));
    EXPECT_EQ(sel->GestionSAT->text(), QStringLiteral("Gestión Satélites ") + s.Nombre);
    EXPECT_EQ(sel->GestionVia->text(), QStringLiteral("Gestión VÍA QSO (SAT)"));
    EXPECT_EQ(sel->ListaBandasModos(10)->count(), 16);
    EXPECT_TRUE(Caja(35).isEmpty());  // the nets window leaves the record alone

    // Left without a satellite: boxes and captions stay.
    AlAbrir<bv::qso::FGestionSAT>([](bv::qso::FGestionSAT& e) { e.CancelarSalir->click(); });
    // Opening the editor again without a pick resets the chosen index to -1, yet the satellite
    // already in the boxes and in the caption stays.
    Pulsa(sel->GestionSAT);
    EXPECT_EQ(Selectores().IndiceSateliteElegido, -1);
    EXPECT_EQ(sel->TextoSatelite(0), s.Nombre);
    EXPECT_EQ(sel->GestionSAT->text(), QStringLiteral("Gestión Satélites ") + s.Nombre);

    // The logbook window in ALTA copies it into the QSO; in MODIFICAR it does not.
    for (const char* estado : {"ALTA", "MODIFICAR"}) {
        ReiniciaSeleccion();
        Abre(Libro);
        Estado(estado);
        AlAbrir<bv::qso::FGestionSAT>([](bv::qso::FGestionSAT& e) {
            ClickEnFila(e.ListaSatelites, 3);
            e.CancelarSalir->click();
        });
        Pulsa(sel->GestionSAT);
        const QStringList registro{Caja(35), Caja(36), Caja(10), Caja(37), Caja(9), Caja(14)};
        // In ALTA the uplink band appears twice, in box 36 and as the QSO band in box 9, and the
        // via becomes SAT. In MODIFICAR the record stays empty while the panel's boxes and caption
        // are still updated.
        if (QString::fromLatin1(estado) == QLatin1String("ALTA"))
            EXPECT_EQ(registro,
                      (QStringList{s.Nombre, s.BandaSubida, s.Modo, s.BandaBajada, s.BandaSubida, "SAT"}));
        else
            EXPECT_EQ(registro, (QStringList{"", "", "", "", "", ""}));
        EXPECT_EQ(sel->TextoSatelite(0), s.Nombre);
        EXPECT_EQ(sel->GestionSAT->text(), QStringLiteral("Gestión Satélites ") + s.Nombre);
    }
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(PanelTest, LaViaNormalVaciaElSateliteDelRegistroDelLibro) {
    Abre(Libro);
    for (int caja : {35, 36, 37}) ventana->Text1(caja)->setText(QStringLiteral("x"));
    // The via starts at SAT with the satellite boxes filled, so that choosing the first row, which
    // is Normal, has something to undo.
    Qso().ViaQsoActual = QStringLiteral("SAT");
    AlAbrir<bv::qso::FGestionViaQSO>([](bv::qso::FGestionViaQSO& e) {
        ClickEnFila(e.ListaViaQso, 0);
        e.CancelarSalir->click();
    });
    Pulsa(sel->GestionVia);
    EXPECT_EQ(Qso().ViaQsoActual, QStringLiteral("N"));
    // Returning to "N" empties the satellite name and both its bands in the record, so no
    // satellite data stays on a QSO that was not made through one.
    EXPECT_EQ((QStringList{Caja(35), Caja(36), Caja(37), Caja(14)}), (QStringList{"", "", "", "N"}));
    EXPECT_EQ(sel->GestionVia->text(), QStringLiteral("Gestión VÍA QSO (N)"));
    EXPECT_EQ(sel->GestionSAT->text(), QStringLiteral("Gestión Satélites "));
    EXPECT_EQ(sel->ListaBandasModos(9)->count(), 10);
}

}  // namespace
