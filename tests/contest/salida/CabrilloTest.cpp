// The Cabrillo settings window through its widgets, over the shipped
// contests and logbook databases.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "Prueba.h"
#include "contest/salida/Cabrillo.h"
#include "platform/db/Database.h"
#include "support/Rotulos.h"

namespace prueba_cabrillo {

using bv::concursos::ActivoCabrillo;
using bv::concursos::Cabrillo;

// Texts of a list in display order, so that a comparison covers content, order and count at once.
QStringList Entradas(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// Fixture that drives the real window against two open databases, the contests and the logbook. A
// test prepares activo and the stored row, calls Abre, acts on the widgets and then reads
// ResumenCabrillo with Campo or Filas.
class VentanaCabrillo : public bv::concursostest::VentanaConcursos {
public:
    void SetUp() override {
        VentanaConcursos::SetUp();
        concursos = bv::db::Database::open(Ruta());
        libro = bv::db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
        // With no stored row the window opens as for the first time, and Campo can later read its
        // column without naming the contest.
        concursos->execute(QStringLiteral("DELETE FROM ResumenCabrillo"));
        // The order number ties together the contest added below, the row that Accept stores and
        // the UPDATE statements of several tests.
        activo.NumeroOrden = 7;
        activo.Nombre = QStringLiteral("PRUEBA HF");
        activo.Edicion = QStringLiteral("2024");
        // The settings are read by position, so the list needs its full length before a test
        // assigns entries such as 35 or 41. Empty means not set.
        for (int i = 0; i < 157; ++i) activo.Ajustes << QString();
        AnadeConcurso(7, activo.Nombre, activo.Edicion);
    }
    void TearDown() override {
        // The window was built on references to the databases and to activo, so it goes before the
        // base class takes its environment down.
        w.reset();
        VentanaConcursos::TearDown();
    }
    // Opens a new window on the current state of the tables and of activo. The previous one is
    // destroyed first, so references returned by earlier calls are dangling from here on.
    Cabrillo& Abre() {
        w.reset();
        w = std::make_unique<Cabrillo>(*concursos, *libro, activo);
        w->show();
        w->activateWindow();
        // Many tests ask for the focus widget, which needs an active window. If activation does
        // not arrive in time, pending events are handled and the test goes on.
        if (!QTest::qWaitForWindowActive(w.get())) QCoreApplication::processEvents();
        return *w;
    }
    // An unknown text gives index -1 and clears the selection. Choosing the type already shown is
    // no change of index, so tests that want the lists rebuilt pass through another type first.
    void Tipo(const QString& t) { w->CatConcurso->setCurrentIndex(w->CatConcurso->findText(t)); }
    int Filas() const { return concursos->scalar(QStringLiteral("SELECT COUNT(*) FROM ResumenCabrillo")).toInt(); }
    // The column name is put into the statement as text because a bound parameter cannot stand for
    // a name. There is no WHERE clause, so the result is only definite while the table holds one
    // row.
    QVariant Campo(const char* campo) const {
        return concursos->scalar(QStringLiteral("SELECT %1 FROM ResumenCabrillo").arg(QLatin1String(campo)));
    }
    // The ten column boxes, sent then received.
    QStringList Columnas() const {
        QStringList l;
        // The order matches the column list of the SQL in the stored-layout test and the expected
        // lists: callsign, RST, serial, letters and locator for each side.
        for (QLineEdit* c : {w->CMiIndicativo, w->CMiRst, w->CMiNumero, w->CMisLetras, w->CMiLocator,
                             w->CSuIndicativo, w->CSuRst, w->CSuNumero, w->CSusLetras, w->CSuLocator})
            l << c->text();
        return l;
    }
    // Goes through the button, so that checking, saving and closing run together as they do for
    // the operator.
    void Acepta() { QTest::mouseClick(w->AceptarCabrillo, Qt::LeftButton); }
    // Name and edition are taken from activo, which makes the row count as a QSO of the contest on
    // screen.
    void Qso(int n, const QString& enviado, const QString& recibido) {
        libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Indicativo, Concurso, Edicion, "
                                      "LiteralEnviado, LiteralRecibido) VALUES (?, 'EA1A', ?, ?, ?, ?)"),
                       {n, activo.Nombre, activo.Edicion, enviado, recibido});
    }

    std::shared_ptr<bv::db::Database> concursos, libro;
    ActivoCabrillo activo;
    // Declared after the databases and activo, so it is also destroyed before them if TearDown has
    // not already emptied it.
    std::unique_ptr<Cabrillo> w;
};

TEST_F(VentanaCabrillo, LaPrimeraVezAbreComoOtroConElIntercambioDelConcursoYAceptarAnadeUnaFila) {
    // Settings have to be in place before Abre, because the first opening ticks its boxes from
    // them.
    activo.Ajustes[35] = QStringLiteral("SI");  // sent serial
    activo.Ajustes[41] = QStringLiteral("SI");  // received letters
    activo.Ajustes[36] = QStringLiteral("si");  // only "SI" counts
    Cabrillo& c = Abre();
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Formato Cabrillo"));
    EXPECT_EQ(c.PanelCabrillo->title(), QStringLiteral("Configurar FORMATO CABRILLO para PRUEBA HF"));
    // The flag must be down once the window is open; while it is up, a change of type leaves most
    // lists alone.
    EXPECT_FALSE(c.CargandoCabrillo);
    EXPECT_EQ(c.CatConcurso->currentText(), QStringLiteral("OTRO"));
    EXPECT_EQ(c.CatConcurso->count(), 33);
    EXPECT_TRUE(c.OtroCategoria->isVisible());
    EXPECT_FALSE(c.Categoria->isVisible());
    EXPECT_TRUE(c.PlantillaCabrillo->isVisible());
    EXPECT_FALSE(c.PanelOpciones->isVisible());
    // RST is ticked on both sides although no setting asks for it.
    EXPECT_TRUE(c.CabrilloRstEnv->isChecked());
    EXPECT_TRUE(c.CabrilloNumSerieEnv->isChecked());
    EXPECT_FALSE(c.CabrilloLocatorEnv->isChecked());
    EXPECT_TRUE(c.CabrilloRstRec->isChecked());
    EXPECT_TRUE(c.CabrilloLiteralRec->isChecked());
    EXPECT_FALSE(c.CabrilloNumSerieRec->isChecked());
    // Each column is the previous one plus its width: callsign 14, RST 4, serial 7. Sent: 31, 45,
    // 49; the other callsign starts at 49 + 7 = 56, its RST at 70 and its letters at 74. Items
    // that are not ticked take no room and stay blank.
    EXPECT_EQ(Columnas(), (QStringList{"31", "45", "49", "", "", "56", "70", "", "74", ""}));
    EXPECT_FALSE(c.CMiLocator->isEnabled());

    c.OtroCategoria->setText(QStringLiteral("SO-LP"));
    c.EMAIL->setText(QStringLiteral("ea4zz@example.org"));
    // Only the second pair is filled. The check stops at the empty first pair, so this is accepted
    // and stored as it stands; index 1 here is column OffTimeFinal2.
    c.CatOffTimeFinal[1]->setText(QStringLiteral("2024-05-10 1400"));
    c.CatOffTimeInicio[1]->setText(QStringLiteral("2024-05-10 1200"));
    Acepta();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(c.result(), QDialog::Accepted);
    // The name survives an Accept; only Cancel empties it.
    EXPECT_EQ(activo.Nombre, QStringLiteral("PRUEBA HF"));
    ASSERT_EQ(Filas(), 1);
    EXPECT_EQ(Campo("NumeroOrden").toInt(), 7);
    EXPECT_EQ(Campo("Concurso").toString(), QStringLiteral("OTRO"));
    EXPECT_EQ(Campo("Categoria").toString(), QStringLiteral("SO-LP"));
    EXPECT_EQ(Campo("Email").toString(), QStringLiteral("ea4zz@example.org"));
    EXPECT_EQ(Campo("OffTimeFinal2").toString(), QStringLiteral("2024-05-10 1400"));
    EXPECT_EQ(Campo("OffTimeFinal3").toString(), QString());
    // Empty boxes are stored in two ways: an off-time as an empty text, a column position as Null.
    EXPECT_FALSE(Campo("OffTimeFinal3").isNull());
    EXPECT_EQ(Campo("SusLetras").toInt(), 74);
    EXPECT_TRUE(Campo("MisLetras").isNull());
    EXPECT_EQ(Campo("LocatorEnv").toInt(), 0);
    EXPECT_NE(Campo("NumeralEnv").toInt(), 0);

    // The second Accept edits that row.
    Cabrillo& d = Abre();
    EXPECT_EQ(d.OtroCategoria->text(), QStringLiteral("SO-LP"));
    EXPECT_EQ(Columnas(), (QStringList{"31", "45", "49", "", "", "56", "70", "", "74", ""}));
    d.CabrilloLocatorRec->setChecked(true);
    // A typed zero must stay apart from an empty box: it is stored as 0, not as Null, and shown
    // again as 0.
    d.CSuLocator->setText(QStringLiteral("0"));
    Acepta();
    ASSERT_EQ(Filas(), 1);
    // A ticked box is stored as -1, so code reading these fields should test for nonzero and not
    // for 1.
    EXPECT_EQ(Campo("LocatorRec").toInt(), -1);
    EXPECT_EQ(Campo("SuLocator").toInt(), 0);
    EXPECT_FALSE(Campo("SuLocator").isNull());
    Abre();
    EXPECT_EQ(w->CSuLocator->text(), QStringLiteral("0"));
    EXPECT_EQ(w->CMiLocator->text(), QString());
}

TEST_F(VentanaCabrillo, LasCargasDeUnaFilaGuardada) {
    // Replaces the stored row with one that varies in type, assistance and locator. The locator
    // value goes to both the sent and the received mark, and the columns not named in the INSERT
    // stay Null.
    auto fila = [&](const QString& tipo, const QVariant& asistido, const QVariant& locator) {
        concursos->execute(QStringLiteral("DELETE FROM ResumenCabrillo"));
        concursos->execute(
            QStringLiteral("INSERT INTO ResumenCabrillo (NumeroOrden, Concurso, Categoria, Overlay, Banda, Potencia, "
                           "Modo, Asistido, Estacion, Tx, Time, RstEnv, NumeralEnv, LetrasEnv, LocatorEnv, RstRec, "
                           "NumeralRec, LetrasRec, LocatorRec, OffTimeInicio1, OffTimeFinal1, MiIndicativo, MiRst) "
                           "VALUES (7, ?, 'MULTI-OP', 'XX', '40M', 'QRP', 'CW', ?, '', '', 'TIEMPO', 1, 0, 0, ?, 1, "
                           "0, 0, ?, '2024-05-10 1200', '2024-05-10 1300', 31, 45)"),
            {tipo, asistido, locator, locator});
    };
    fila(QStringLiteral("CABRILLO 3.0"), QString(), QVariant());
    Cabrillo& c = Abre();
    EXPECT_EQ(c.CatConcurso->currentText(), QStringLiteral("CABRILLO 3.0"));
    EXPECT_EQ(c.Categoria->currentText(), QStringLiteral("MULTI-OP"));
    EXPECT_EQ(c.CatOverlay->currentText(), QStringLiteral("No Aplicable"));  // unknown: entry 0
    EXPECT_EQ(c.CatBanda->currentText(), QStringLiteral("40M"));
    // Empty values show their defaults; "NO ASSISTED" is no entry of the list.
    EXPECT_EQ(c.CatAsistido->currentIndex(), 0);
    EXPECT_EQ(c.CatEstacion->currentText(), QStringLiteral("FIXED"));
    EXPECT_EQ(c.CatTx->currentText(), QStringLiteral("No Aplicable"));
    // The stored TIEMPO is no entry of the list, and an unknown text falls back to the first one.
    EXPECT_EQ(c.CatTime->currentIndex(), 0);
    EXPECT_TRUE(c.CatAsistido->isVisible());
    EXPECT_EQ(c.CatOffTimeFinal[0]->text(), QStringLiteral("2024-05-10 1300"));
    EXPECT_FALSE(c.CatOffTimeFinal[0]->isVisible());  // not a WAEDC contest
    EXPECT_FALSE(c.CabrilloLocatorEnv->isChecked());  // Null
    // Stored positions are shown as they are, without recalculating: the received RST is ticked in
    // the row, yet its column opens blank because the row has none.
    EXPECT_EQ(Columnas(), (QStringList{"31", "45", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), c.CatConcurso);
    // Loading changes nothing in the row.
    EXPECT_EQ(Campo("Estacion").toString(), QString());

    fila(QStringLiteral("CQ-WW-CW"), QStringLiteral("ASSISTED"), -1);
    Cabrillo& d = Abre();
    EXPECT_EQ(d.CatConcurso->currentText(), QStringLiteral("CQ-WW-CW"));
    EXPECT_EQ(d.CatModo->currentText(), QStringLiteral("CW"));
    EXPECT_EQ(d.CatPotencia->currentText(), QStringLiteral("QRP"));
    EXPECT_EQ(d.Categoria->currentIndex(), 0);  // MULTI-OP is no 2.0 entry
    // The row does hold a first off-time, but with this type it is not loaded into the box.
    EXPECT_TRUE(d.CatOffTimeInicio[0]->text().isEmpty());
    // -1 counts as ticked, whereas the Null of the previous row counted as not ticked; the column
    // box opens accordingly.
    EXPECT_TRUE(d.CabrilloLocatorEnv->isChecked());
    EXPECT_TRUE(d.CMiLocator->isEnabled());
    EXPECT_FALSE(d.CatAsistido->isVisible());

    fila(QStringLiteral("NO-EXISTE"), QString(), 0);
    Cabrillo& e = Abre();
    // A type that is not in the list leaves no selection instead of falling back to entry 0 as the
    // other lists do.
    EXPECT_EQ(e.CatConcurso->currentIndex(), -1);
    Acepta();
    // The type is checked before the rest, so exactly one message appears and the window stays
    // open with the focus on the list.
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0],
              QStringLiteral(" Este dato no se puede dejar en blanco. Si no consta en las Bases utilice 'No aplicable'"));
    EXPECT_EQ(QApplication::focusWidget(), e.CatConcurso);
    EXPECT_TRUE(e.isVisible());
}

// Each type brings its own overlay list and default mode, while category, band and power return to
// the same defaults.
TEST_F(VentanaCabrillo, ElTipoElegidoRehaceLasListas) {
    Cabrillo& c = Abre();
    struct Caso {
        const char* tipo;
        QStringList overlay;
        const char* modo;
    };
    // The texts are compared exactly, including the two spellings of the not-applicable entry.
    // CQ-WPX-CW is the one case here whose mode opens on not applicable instead of SSB.
    const Caso casos[] = {
        {"CABRILLO 2.0", {"No Aplicable"}, "SSB"},
        {"CQ-WPX-CW", {"ROOKIE", "BAND-LIMITED", "TB-WIRES", "No aplicable"}, "No Aplicable"},
        {"CQ-WPX-SSB", {"ROOKIE", "BAND-LIMITED", "TB-WIRES", "No aplicable"}, "SSB"},
        {"STEW-PERRY", {"OVER-50", "No aplicable"}, "SSB"},
        {"IARU-HF", {"HQ", "No aplicable"}, "SSB"},
        {"BARTG-SPRINT", {"No aplicable"}, "SSB"},
        {"ARRL-10", {"No Aplicable"}, "SSB"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        // Passing through OTRO makes the next choice a real change, so every case starts from the
        // same state and not from the lists of the previous one.
        Tipo(QStringLiteral("OTRO"));
        Tipo(QString::fromLatin1(k.tipo));
        EXPECT_EQ(Entradas(c.CatOverlay), k.overlay);
        EXPECT_EQ(c.CatOverlay->currentIndex(), 0);
        EXPECT_EQ(c.CatModo->currentText(), QString::fromLatin1(k.modo));
        EXPECT_EQ(c.Categoria->currentText(), QStringLiteral("SINGLE-OP"));
        EXPECT_EQ(c.CatBanda->currentText(), QStringLiteral("ALL"));
        EXPECT_EQ(c.CatPotencia->currentText(), QStringLiteral("LOW"));
        EXPECT_TRUE(c.Categoria->isVisible());
        EXPECT_TRUE(c.OtroCategoria->isVisible());  // both side by side
        EXPECT_FALSE(c.CatAsistido->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.CatConcurso);
    }

    Tipo(QStringLiteral("CABRILLO 3.0"));
    // CABRILLO 3.0 has its own short category list of three entries, against the fourteen left by
    // ARRL-10 further down.
    EXPECT_EQ(Entradas(c.Categoria), (QStringList{"SINGLE-OP", "MULTI-OP", "CHECKLOG"}));
    EXPECT_EQ(Entradas(c.CatModo).mid(1, 2), (QStringList{"SSB", "CW"}));
    EXPECT_EQ(c.CatBanda->count(), 14);
    EXPECT_EQ(c.CatEstacion->currentText(), QStringLiteral("FIXED"));
    EXPECT_TRUE(c.CatTime->isVisible());
    // The type alone does not show the off-times; the contest must be a WAEDC one too, and this
    // one is PRUEBA HF.
    EXPECT_FALSE(c.CatOffTimeInicio[0]->isVisible());

    // OTRO empties a free category that reads "no aplicable" in any case.
    for (const auto& [texto, queda] : {std::pair{"No APLICABLE", ""}, std::pair{"SO", "SO"}}) {
        c.OtroCategoria->setText(QString::fromLatin1(texto));
        Tipo(QStringLiteral("OTRO"));
        EXPECT_EQ(c.OtroCategoria->text(), QString::fromLatin1(queda));
        EXPECT_FALSE(c.CatBanda->isVisible());
        EXPECT_EQ(c.CatBanda->currentIndex(), 0);
        // Leaves OTRO again, so that the second pass also triggers its change.
        Tipo(QStringLiteral("ARRL-10"));
    }

    // While the window is being filled a type rebuilds only the overlay and
    // the visibility.
    c.CargandoCabrillo = true;
    // An entry other than the default, so that a rebuild of the mode list would show as a lost
    // selection.
    c.CatModo->setCurrentIndex(3);
    Tipo(QStringLiteral("CABRILLO 3.0"));
    // Still the fourteen entries of the earlier type; a full rebuild for CABRILLO 3.0 would have
    // left three.
    EXPECT_EQ(c.Categoria->count(), 14);
    Tipo(QStringLiteral("IARU-HF"));
    EXPECT_EQ(Entradas(c.CatOverlay), (QStringList{"HQ", "No aplicable"}));
    EXPECT_EQ(c.CatModo->currentIndex(), 3);
}

TEST_F(VentanaCabrillo, LosDiasSinServicioSoloEnLosWaedc) {
    // The match depends on case: the same name in small letters keeps the off-times hidden.
    for (const auto& [nombre, visibles] : {std::pair{"WAEDC CW", true}, std::pair{"waedc cw", false}}) {
        SCOPED_TRACE(nombre);
        // The name is changed in the table and not in activo, so the window must look it up there
        // by order number.
        concursos->execute(QStringLiteral("UPDATE Concursos SET Concurso = ? WHERE NumeroOrden = 7"),
                           {QString::fromLatin1(nombre)});
        Cabrillo& c = Abre();
        Tipo(QStringLiteral("CABRILLO 3.0"));
        EXPECT_EQ(c.CatOffTimeInicio[2]->isVisible(), visibles);
        EXPECT_EQ(c.Etiqueta(c.CatOffTimeFinal[0])->isVisible(), visibles);
    }
}

// Sets marks, contest name and letter length directly, runs the calculation and compares both the
// columns and the marks that remain, since the calculation may untick a box itself.
TEST_F(VentanaCabrillo, LasColumnasCalculadas) {
    Cabrillo& c = Abre();
    struct Caso {
        const char* nombre;
        const char* contest;
        // Marks left out are false, so an empty brace means that nothing is ticked.
        std::array<bool, 8> marcas;  // sent RST, serial, letters, locator, then received
        int letrasEnviadas;
        QStringList columnas;
        // Marks after the calculation. They differ from marcas where a serial gives way to the
        // letters.
        std::array<bool, 8> quedan;
    };
    // With everything ticked the sent side runs 31, 45, 49, 56, 63 and the received one 70, 84,
    // 88, 95, 102: 14 for a callsign, 4 for RST, 7 for the rest. Received serial and letters
    // together keep only the letters, at 74. DIE drops the serial on both sides and gives its sent
    // letters 9, so 49 leads to 58. VGE gives them 8, 49 to 57, and places received letters at 75
    // although their mark stays off.
    const Caso casos[] = {
        {"nada", "", {}, 6, {"31", "", "", "", "", "45", "", "", "", ""}, {}},
        {"rst y numero",
         "",
         {1, 1, 0, 0, 1, 1, 0, 0},
         6,
         {"31", "45", "49", "", "", "56", "70", "74", "", ""},
         {1, 1, 0, 0, 1, 1, 0, 0}},
        {"rst y letras",
         "",
         {1, 0, 1, 0, 1, 0, 1, 0},
         6,
         {"31", "45", "", "49", "", "56", "70", "", "74", ""},
         {1, 0, 1, 0, 1, 0, 1, 0}},
        // Longer letters in the log move no column of the template.
        {"letras de 9",
         "",
         {1, 0, 1, 0, 1, 0, 1, 0},
         9,
         {"31", "45", "", "49", "", "56", "70", "", "74", ""},
         {1, 0, 1, 0, 1, 0, 1, 0}},
        {"todo",
         "",
         {1, 1, 1, 1, 1, 1, 1, 1},
         6,
         {"31", "45", "49", "56", "63", "70", "84", "88", "95", "102"},
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"numero enviado, numero y letras recibidos",
         "",
         {1, 1, 0, 0, 1, 1, 1, 0},
         6,
         {"31", "45", "49", "", "", "56", "70", "", "74", ""},
         {1, 1, 0, 0, 1, 0, 1, 0}},
        {"die",
         "CONCURSO DIE",
         {1, 1, 1, 0, 1, 1, 1, 0},
         6,
         {"31", "45", "", "49", "", "58", "72", "", "76", ""},
         {1, 0, 1, 0, 1, 0, 1, 0}},
        {"vge", "VGE SPRINT", {1, 0, 1, 0, 1, 1, 0, 0}, 6, {"31", "45", "", "49", "", "57", "71", "", "75", ""},
         {1, 0, 1, 0, 1, 0, 0, 0}},
    };
    // Must follow the order of marcas and quedan, because the loops pair them by index.
    QCheckBox* const marcas[] = {c.CabrilloRstEnv,      c.CabrilloNumSerieEnv, c.CabrilloLiteralEnv,
                                 c.CabrilloLocatorEnv,  c.CabrilloRstRec,      c.CabrilloNumSerieRec,
                                 c.CabrilloLiteralRec,  c.CabrilloLocatorRec};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The calculation takes the name and the letter length from these members, so a case can
        // replace them without storing a contest or opening a new window.
        c.NombreConcursoCabrillo = QString::fromLatin1(k.contest);
        c.LongitudLiteralEnviado = k.letrasEnviadas;
        // Ticking only opens a column box and leaves it blank, so the numbers compared below come
        // from the calculation.
        for (int i = 0; i < 8; ++i) marcas[i]->setChecked(k.marcas[i]);
        c.CalculaColumnasCabrillo();
        EXPECT_EQ(Columnas(), k.columnas);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(marcas[i]->isChecked(), k.quedan[i]) << i;
    }
    // An item switched off has its column closed.
    EXPECT_FALSE(c.CMiNumero->isEnabled());

    // Cleared, an item empties its column; ticked again, the box is empty but open.
    c.CabrilloRstRec->setChecked(false);
    EXPECT_TRUE(c.CSuRst->text().isEmpty());
    // The label is switched off together with its box.
    EXPECT_FALSE(c.Etiqueta(c.CSuRst)->isEnabled());
    c.CabrilloRstRec->setChecked(true);
    // The old number does not come back with the tick; the operator types it or recalculates.
    EXPECT_TRUE(c.CSuRst->text().isEmpty());
    EXPECT_TRUE(c.CSuRst->isEnabled());

    // A column is trimmed when it loses the focus, and cyan while it holds it.
    c.activateWindow();
    c.CSuRst->setFocus();
    // The spaces stay while the box has the focus and are removed only when it leaves.
    QTest::keyClicks(c.CSuRst, QStringLiteral("  70 "));
    EXPECT_TRUE(c.CSuRst->styleSheet().contains(QStringLiteral("cyan")));
    c.CMiRst->setFocus();
    EXPECT_EQ(c.CSuRst->text(), QStringLiteral("70"));
    EXPECT_TRUE(c.CSuRst->styleSheet().contains(QStringLiteral("white")));
    // The free category is typed in capitals.
    Tipo(QStringLiteral("OTRO"));
    c.OtroCategoria->setFocus();
    QTest::keyClicks(c.OtroCategoria, QStringLiteral("so lp"));
    // Checked with the focus still in the box: capitals are applied while typing, not on leaving.
    EXPECT_EQ(c.OtroCategoria->text(), QStringLiteral("SO LP"));
}

// A row that the earlier automatic configuration stored (a serial 5 wide,
// letters as wide as the log's longest plus one) opens on the templates'
// columns, and Accept keeps them; a layout the operator typed stays.
TEST_F(VentanaCabrillo, LasColumnasAntiguasTomanLasDeLaPlantilla) {
    // Each case pairs a stored layout with the one the window must show, and Accept must then
    // store what was shown.
    struct Caso {
        const char* nombre;
        const char* contest;
        std::array<int, 8> marcas;  // sent RST, serial, letters, locator, then received
        std::array<QVariant, 10> guardadas;
        QStringList abiertas;
    };
    // Null stands for an item without a column, which the window shows as a blank box.
    const QVariant n;
    // The earlier widths can be traced in the rows: serial 49 + 5 = 54, then 68 and 72, now 56, 70
    // and 74; letters of 9 gave 49 + 10 = 59, now 56. DIE has sent letters at 54, after a serial
    // that is not ticked, and they return to 49. In VGE the other callsign follows the letters by
    // 8: 54 to 62 then, 56 to 64 now. A layout matching neither calculation, such as 50 and 60, is
    // kept whole.
    const Caso casos[] = {
        {"rst y numero",
         "",
         {1, 1, 0, 0, 1, 1, 0, 0},
         {31, 45, 49, n, n, 54, 68, 72, n, n},
         {"31", "45", "49", "", "", "56", "70", "74", "", ""}},
        {"letras de 9 en el libro de entonces",
         "",
         {1, 0, 1, 0, 1, 0, 1, 0},
         {31, 45, n, 49, n, 59, 73, n, 77, n},
         {"31", "45", "", "49", "", "56", "70", "", "74", ""}},
        {"todo",
         "",
         {1, 1, 1, 1, 1, 1, 1, 1},
         {31, 45, 49, 54, 61, 68, 82, 86, 91, 98},
         {"31", "45", "49", "56", "63", "70", "84", "88", "95", "102"}},
        {"die, con el numero enviado de entonces",
         "CONCURSO DIE",
         {1, 0, 1, 0, 1, 0, 1, 0},
         {31, 45, n, 54, n, 58, 72, n, 76, n},
         {"31", "45", "", "49", "", "58", "72", "", "76", ""}},
        // Its received side is fixed from the sent letters, then as now.
        {"vge",
         "VGE SPRINT",
         {1, 1, 1, 0, 1, 0, 0, 0},
         {31, 45, 49, 54, n, 62, 76, n, 80, n},
         {"31", "45", "49", "56", "", "64", "78", "", "82", ""}},
        {"tecleadas por el operador",
         "",
         {1, 1, 0, 0, 1, 1, 0, 0},
         {31, 45, 50, n, n, 60, 74, 78, n, n},
         {"31", "45", "50", "", "", "60", "74", "78", "", ""}},
        {"ya en la plantilla",
         "",
         {1, 1, 0, 0, 1, 1, 0, 0},
         {31, 45, 49, n, n, 56, 70, 74, n, n},
         {"31", "45", "49", "", "", "56", "70", "74", "", ""}},
    };
    // Same order as Columnas(), so one list serves for the INSERT, for reading back and for both
    // comparisons.
    const QString columnas = QStringLiteral(
        "MiIndicativo, MiRst, MiNumero, MisLetras, MiLocator, SuIndicativo, SuRst, SuNumero, SusLetras, "
        "SuLocator");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Runs for every case, because otherwise the name set by the DIE or VGE case would carry
        // over to the next one.
        concursos->execute(QStringLiteral("UPDATE Concursos SET Concurso = ? WHERE NumeroOrden = 7"),
                           {QString::fromLatin1(*k.contest ? k.contest : "PRUEBA HF")});
        concursos->execute(QStringLiteral("DELETE FROM ResumenCabrillo"));
        // The two locator marks are stored as -1 and the other six as 1, and both forms have to be
        // read as ticked.
        QVariantList valores{k.marcas[0], k.marcas[1], k.marcas[2], -k.marcas[3],
                             k.marcas[4], k.marcas[5], k.marcas[6], -k.marcas[7]};
        // The positions follow the eight marks, in the order of the placeholders in the statement.
        for (const QVariant& v : k.guardadas) valores << v;
        concursos->execute(
            QStringLiteral(
                "INSERT INTO ResumenCabrillo (NumeroOrden, Concurso, Categoria, Overlay, Banda, Potencia, "
                "Modo, RstEnv, NumeralEnv, LetrasEnv, LocatorEnv, RstRec, NumeralRec, LetrasRec, "
                "LocatorRec, %1) VALUES (7, 'CQ-WW-CW', 'SINGLE-OP', 'No Aplicable', 'ALL', 'HIGH', "
                "'CW', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(columnas),
            valores);
        Abre();
        EXPECT_EQ(Columnas(), k.abiertas);
        Acepta();
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
        QStringList guardadas;
        auto rs = concursos->openRecordset(QStringLiteral("SELECT %1 FROM ResumenCabrillo").arg(columnas),
                                           bv::db::RecordsetType::Snapshot);
        // Read as text, a Null gives an empty string and so matches the blank boxes in abiertas.
        for (int i = 0; i < rs->fieldCount(); ++i) guardadas << rs->text(i);
        EXPECT_EQ(guardadas, k.abiertas);
    }
}

TEST_F(VentanaCabrillo, LaLongitudDeLasLetrasSaleDelLibro) {
    // The longest text of each side decides, whatever its row: MADRID gives 6 for the sent
    // letters, BARCELONA 9 for the received ones.
    Qso(1, QStringLiteral("MADRID"), QStringLiteral("TOLEDO"));
    Qso(2, QStringLiteral("M"), QStringLiteral("BARCELONA"));
    Cabrillo& c = Abre();
    EXPECT_EQ(c.LongitudLiteralEnviado, 6);
    EXPECT_EQ(c.LongitudLiteralRecibido, 9);
}

// Each case starts from a window that would be accepted and breaks one thing, or two where the
// order of the checks matters. The message and the focus then tell which check stopped it.
TEST_F(VentanaCabrillo, LasComprobacionesEnSuOrden) {
    struct Caso {
        const char* nombre;
        std::function<void(Cabrillo&)> prepara;
        QString mensaje;
        // A function and not a pointer, because each case opens a new window and its widgets do
        // not exist when the table is built.
        std::function<QWidget*(Cabrillo&)> foco;
    };
    const QString blanco = QStringLiteral("Este Dato no se puede dejar en blanco");
    const QString numero = QStringLiteral("Error en FORMATO NUMERICO");
    const QString hora = QStringLiteral("Hora incorrecta. El formato debe ser hhmm");
    const QString fecha = QStringLiteral("Fecha incorrecta. El formato debe ser yyyy-mm-dd");
    auto offTime = [](const char* inicio, const char* final) {
        // The texts are captured by value, since the returned function runs long after this call
        // has ended.
        return [=](Cabrillo& c) {
            c.CatOffTimeInicio[0]->setText(QString::fromLatin1(inicio));
            c.CatOffTimeFinal[0]->setText(QString::fromLatin1(final));
        };
    };
    const Caso casos[] = {
        {"sin categoria", [](Cabrillo& c) { c.OtroCategoria->clear(); },
         QStringLiteral("Deberá indicar alguna categoría"), [](Cabrillo& c) { return c.OtroCategoria; }},
        {"nada enviado",
         [](Cabrillo& c) {
             for (QCheckBox* m : {c.CabrilloRstEnv, c.CabrilloNumSerieEnv, c.CabrilloLiteralEnv, c.CabrilloLocatorEnv})
                 m->setChecked(false);
         },
         QStringLiteral("Deberá indicar algún control a pasar o recibir"), [](Cabrillo& c) { return c.CabrilloRstEnv; }},
        {"nada recibido", [](Cabrillo& c) { c.CabrilloRstRec->setChecked(false); },
         QStringLiteral("Deberá indicar algún control a pasar o recibir"), [](Cabrillo& c) { return c.CabrilloRstRec; }},
        {"rst vacio", [](Cabrillo& c) { c.CMiRst->clear(); }, blanco, [](Cabrillo& c) { return c.CMiRst; }},
        {"rst con letra", [](Cabrillo& c) { c.CMiRst->setText(QStringLiteral("A")); }, numero,
         [](Cabrillo& c) { return c.CMiRst; }},
        {"su indicativo antes que el mio",
         [](Cabrillo& c) {
             // Both callsign columns are cleared, and the focus on the received one shows that it
             // is checked first.
             c.CSuIndicativo->clear();
             c.CMiIndicativo->clear();
         },
         blanco, [](Cabrillo& c) { return c.CSuIndicativo; }},
        {"columna fuera de 16 bits", [](Cabrillo& c) { c.CSuRst->setText(QStringLiteral("70000")); }, numero,
         [](Cabrillo& c) { return c.CSuRst; }},
        {"columna con decimales en otro tipo",
         [](Cabrillo& c) {
             // Numeric checks apply to the other types too, not only to OTRO. A position must be a
             // whole number, so 3.5 is refused.
             c.CatConcurso->setCurrentIndex(c.CatConcurso->findText(QStringLiteral("ARRL-10")));
             c.CMiIndicativo->setText(QStringLiteral("3.5"));
         },
         numero, [](Cabrillo& c) { return c.CMiIndicativo; }},
        {"sin final", offTime("2024-05-10 1200", ""), QStringLiteral("Falta el OffTime final"),
         [](Cabrillo& c) { return c.CatOffTimeFinal[0]; }},
        {"sin inicio", offTime("", "2024-05-10 1200"), QStringLiteral("Falta el OffTime inicial"),
         [](Cabrillo& c) { return c.CatOffTimeInicio[0]; }},
        {"sin blanco", offTime("2024-05-101200", "2024-05-10 1400"),
         QStringLiteral("Hay que dejar un espacio en blanco entre la fecha y la Hora"),
         [](Cabrillo& c) { return c.CatOffTimeInicio[0]; }},
        {"fecha corta", offTime("2024-05-10 1200", "2024-5-10 1200"), fecha,
         [](Cabrillo& c) { return c.CatOffTimeFinal[0]; }},
        {"dia que no existe", offTime("2024-02-30 1200", "2024-05-10 1400"), fecha,
         [](Cabrillo& c) { return c.CatOffTimeInicio[0]; }},
        {"hora corta", offTime("2024-05-10 120", "2024-05-10 1400"), hora,
         [](Cabrillo& c) { return c.CatOffTimeInicio[0]; }},
        {"segundo periodo sin final",
         [](Cabrillo& c) {
             c.CatOffTimeInicio[0]->setText(QStringLiteral("2024-05-10 1200"));
             // An hour of 9999 passes, which lets the check go on to the second period and find
             // its missing end.
             c.CatOffTimeFinal[0]->setText(QStringLiteral("2024-05-10 9999"));
             c.CatOffTimeInicio[1]->setText(QStringLiteral("2024-05-11 1200"));
         },
         QStringLiteral("Falta el OffTime final"), [](Cabrillo& c) { return c.CatOffTimeFinal[1]; }},
        {"oculto y fallido: el foco a la lista de tipos",
         [](Cabrillo& c) {
             // With this type the off-time boxes are hidden and cannot take the focus, so after
             // the message it goes to the type list.
             c.CatConcurso->setCurrentIndex(c.CatConcurso->findText(QStringLiteral("ARRL-10")));
             c.CatOffTimeInicio[0]->setText(QStringLiteral("x"));
             c.CatOffTimeFinal[0]->setText(QStringLiteral("y"));
         },
         QStringLiteral("Hay que dejar un espacio en blanco entre la fecha y la Hora"),
         [](Cabrillo& c) { return c.CatConcurso; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Cabrillo& c = Abre();
        // OTRO needs a category of its own, and without one every later case would stop at the
        // first check.
        c.OtroCategoria->setText(QStringLiteral("SO"));
        c.activateWindow();
        // Shown so that a failing box can take the focus.
        for (QLineEdit* o : {c.CatOffTimeInicio[0], c.CatOffTimeFinal[0], c.CatOffTimeInicio[1], c.CatOffTimeFinal[1]})
            o->setVisible(!QString::fromLatin1(k.nombre).startsWith(QLatin1String("oculto")));
        k.prepara(c);
        // Created after the preparation, so it gathers only the messages that Accept raises.
        bv::ui::BoxScript guion;
        Acepta();
        // Exactly one box: the checks stop at the first failure and do not pile up messages.
        ASSERT_EQ(guion.texts().size(), 1) << guion.texts().join('|').toStdString();
        EXPECT_EQ(guion.texts()[0], k.mensaje);
        if (k.mensaje == numero) EXPECT_EQ(guion.boxes()[0].title, QStringLiteral("VERIFICAR NUMERO "));
        EXPECT_EQ(QApplication::focusWidget(), k.foco(c));
        // A refused Accept writes nothing; the table was emptied in SetUp and must remain so.
        EXPECT_EQ(Filas(), 0);
        EXPECT_TRUE(c.isVisible());
    }

    // Longer than the boxes take, as the check itself sees it.
    {
        Cabrillo& c = Abre();
        bv::ui::BoxScript guion;
        // Both leave five characters after the first blank, 12:00 in one and a blank plus 1200 in
        // the other, so both fail as a wrong hour and not as a missing space.
        for (const char* t : {"2024-05-10 12:00", "2024-05-10  1200"})
            EXPECT_FALSE(c.VerificaFechasOffTime(QString::fromLatin1(t), QStringLiteral("2024-05-10 1400"), 1));
        EXPECT_EQ(guion.texts(), QStringList(2, hora));
    }

    // Accepted: a time is not looked at beyond its length, and nothing is
    // tested past an empty first period.
    for (const auto& [inicio, final, inicio2] :
         {std::tuple{"2024-05-10 1200", "2024-05-10 9999", ""}, std::tuple{"", "", "abc"}}) {
        // The second tuple has abc as the start of period 2, which would fail if it were examined;
        // with period 1 empty it never is.
        Cabrillo& c = Abre();
        c.OtroCategoria->setText(QStringLiteral("SO"));
        c.CatOffTimeInicio[0]->setText(QString::fromLatin1(inicio));
        c.CatOffTimeFinal[0]->setText(QString::fromLatin1(final));
        c.CatOffTimeInicio[1]->setText(QString::fromLatin1(inicio2));
        bv::ui::BoxScript guion;
        // Calls the check alone, so nothing is stored and the window stays open.
        EXPECT_TRUE(c.VerificaDatosCabrillo()) << guion.texts().join('|').toStdString();
    }
}

TEST_F(VentanaCabrillo, CancelarNoGuardaYSoloLosBotonesCierran) {
    Cabrillo& c = Abre();
    c.OtroCategoria->setText(QStringLiteral("SO"));
    // Escape and the close request must both leave the window standing, since either would bypass
    // the two buttons.
    QTest::keyClick(&c, Qt::Key_Escape);
    c.close();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(activo.Nombre, QStringLiteral("PRUEBA HF"));
    QTest::mouseClick(c.CancelarCabrillo, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
    // The emptied name in the shared activo is how the code that opened the window can tell a
    // Cancel from an Accept.
    EXPECT_TRUE(activo.Nombre.isEmpty());
    EXPECT_EQ(Filas(), 0);
    EXPECT_TRUE(script.texts().isEmpty());
}

// Each command has its own access letter and Tab goes through the controls
// in the order they stand, with the template frame shown.
TEST_F(VentanaCabrillo, LosBotonesTienenTeclaYElTabuladorRecorreLaVentana) {
    Cabrillo& c = Abre();
    Tipo(QStringLiteral("OTRO"));
    ASSERT_TRUE(c.PlantillaCabrillo->isVisible());
    for (QPushButton* b : {c.Configuracion, c.CancelarCabrillo, c.AceptarCabrillo})
        EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->objectName().toStdString();
    // Looks for access letters used twice in the window; an empty result means that each is
    // unique.
    EXPECT_EQ(bv::test::LetrasRepetidas(&c).join(QLatin1Char('\n')).toStdString(), "");
    c.CatConcurso->setFocus();
    QStringList recorrido;
    // The limit ends the walk if Tab gets caught among a few controls and never comes back to the
    // type list.
    for (int i = 0; i < 60 && recorrido.size() < 2 * 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        // Back at the starting control: the round is complete.
        if (f == c.CatConcurso) break;
        recorrido << f->objectName();
    }
    // Landmarks, not the full route: other controls may come between them, but these must keep
    // this relative order.
    const QStringList esperado{QStringLiteral("OtroCategoria"), QStringLiteral("EMAIL"), QStringLiteral("Operadores"),
                               QStringLiteral("CabrilloRstEnv"), QStringLiteral("CabrilloLocatorRec"),
                               QStringLiteral("CMiIndicativo"), QStringLiteral("CSuIndicativo"),
                               QStringLiteral("Configuracion"), QStringLiteral("CancelarCabrillo"),
                               QStringLiteral("AceptarCabrillo")};
    // Starting at -1 lets the first landmark be at index 0, while one that is not on the route
    // also gives -1 and therefore fails.
    qsizetype antes = -1;
    for (const QString& n : esperado) {
        const qsizetype en = recorrido.indexOf(n);
        EXPECT_GT(en, antes) << n.toStdString() << " en " << recorrido.join(QLatin1Char(' ')).toStdString();
        // Keeps the furthest position reached, so a misplaced control does not lower the bar for
        // those after it.
        antes = std::max(antes, en);
    }
}

// Received serial and letters are both ticked, and the two options of the panel decide between
// them. The direct calculation, by contrast, drops the serial by itself.
TEST_F(VentanaCabrillo, ElPanelDeOpcionesRecalculaSinResolverElCaso) {
    Cabrillo& c = Abre();
    for (QCheckBox* m : {c.CabrilloNumSerieEnv, c.CabrilloNumSerieRec, c.CabrilloLiteralRec}) m->setChecked(true);
    c.OpcionNumero->setChecked(true);
    QTest::mouseClick(c.AceptarOpcion, Qt::LeftButton);
    // With this option both items stay: the serial at 74 and the letters after it, at 74 + 7 = 81.
    EXPECT_TRUE(c.CabrilloNumSerieRec->isChecked());
    EXPECT_EQ(Columnas(), (QStringList{"31", "45", "49", "", "", "56", "70", "74", "81", ""}));
    c.OpcionLetras->setChecked(true);
    QTest::mouseClick(c.AceptarOpcion, Qt::LeftButton);
    // Here the serial is unticked and the letters move up into its place at 74.
    EXPECT_FALSE(c.CabrilloNumSerieRec->isChecked());
    EXPECT_EQ(Columnas(), (QStringList{"31", "45", "49", "", "", "56", "70", "", "74", ""}));
    EXPECT_FALSE(c.PanelOpciones->isVisible());
}

// The button starts again from the contest settings and discards whatever the operator ticked or
// typed.
TEST_F(VentanaCabrillo, ElBotonDeConfiguracionAutomaticaRehaceLasMarcasYLasColumnas) {
    activo.Ajustes[37] = QStringLiteral("SI");  // sent letters
    activo.Ajustes[39] = QStringLiteral("SI");  // received serial
    Cabrillo& c = Abre();
    // The operator's own layout: RST off, a locator and typed columns.
    c.CabrilloRstEnv->setChecked(false);
    c.CabrilloLocatorRec->setChecked(true);
    c.CSuLocator->setText(QStringLiteral("90"));
    c.CMiIndicativo->setText(QStringLiteral("33"));
    QTest::mouseClick(c.Configuracion, Qt::LeftButton);
    for (QCheckBox* m : {c.CabrilloRstEnv, c.CabrilloLiteralEnv, c.CabrilloRstRec, c.CabrilloNumSerieRec})
        EXPECT_TRUE(m->isChecked()) << m->objectName().toStdString();
    for (QCheckBox* m : {c.CabrilloNumSerieEnv, c.CabrilloLocatorEnv, c.CabrilloLiteralRec, c.CabrilloLocatorRec})
        EXPECT_FALSE(m->isChecked()) << m->objectName().toStdString();
    // The typed 33 and 90 are gone. The sent letters take 49 because no serial precedes them, and
    // the received serial takes 74.
    EXPECT_EQ(Columnas(), (QStringList{"31", "45", "", "49", "", "56", "70", "74", "", ""}));
    EXPECT_FALSE(c.CSuLocator->isEnabled());
}

TEST_F(VentanaCabrillo, LasCajasDeOffTimeYDeCategoriaAlPerderElFoco) {
    // A WAEDC contest is needed for the off-time boxes to be visible, and a hidden box could not
    // take the focus.
    concursos->execute(QStringLiteral("UPDATE Concursos SET Concurso = 'WAEDC CW' WHERE NumeroOrden = 7"));
    Cabrillo& c = Abre();
    Tipo(QStringLiteral("CABRILLO 3.0"));
    QLineEdit* inicio = c.CatOffTimeInicio[0];
    ASSERT_TRUE(inicio->isVisible());
    inicio->setFocus();
    // A leading blank and an incomplete hour, so that trimming or any correction on leaving the
    // box would show.
    QTest::keyClicks(inicio, QStringLiteral(" 2024-05-10 12"));
    EXPECT_TRUE(inicio->styleSheet().contains(QStringLiteral("cyan")));
    c.EMAIL->setFocus();
    // The off-times keep their text as typed; the checks on Accept judge it.
    EXPECT_EQ(inicio->text(), QStringLiteral(" 2024-05-10 12"));
    EXPECT_TRUE(inicio->styleSheet().contains(QStringLiteral("white")));
    Tipo(QStringLiteral("OTRO"));
    c.OtroCategoria->setFocus();
    // Typed with blanks on both sides and in small letters: leaving the box trims it, unlike the
    // off-times, and the capitals are kept.
    QTest::keyClicks(c.OtroCategoria, QStringLiteral("  so "));
    c.EMAIL->setFocus();
    EXPECT_EQ(c.OtroCategoria->text(), QStringLiteral("SO"));
    EXPECT_TRUE(c.OtroCategoria->styleSheet().contains(QStringLiteral("white")));
}

}  // namespace prueba_cabrillo
