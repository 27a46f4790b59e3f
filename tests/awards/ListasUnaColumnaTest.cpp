// The one-column rules lists of an award on real files, opened from the main
// window's commands: districts, stations, municipalities and grid squares,
// their every-entity first row, their own options and what goes back to the
// main window and the file.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "DialogoApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/ListCua.h"
#include "awards/diploma/ListDist.h"
#include "awards/diploma/ListEst.h"
#include "awards/diploma/ListMun.h"

using namespace bv::diplomas;
using namespace bv::diplomas::listas;
using bv::test::Carpeta;
using bv::ui::Answer;
namespace db = bv::db;

namespace {

// Builds the rules file that the tests share: eight awards, one list kind per award, with their
// valid and obligatory rows. The tests pick awards by name and expect these exact rows and counts,
// so a row added to TRES, for instance, changes which number of needed stations is refused.
struct Reglas : Carpeta {
    Reglas() {
        Diploma(1, QStringLiteral("DISTRITOS"), QStringLiteral("Distritos"), QStringLiteral("DistNecesarios"), {2});
        Filas("DistValidos", 1, {{QStringLiteral("EA1")}, {QStringLiteral("EA3")}});
        Filas("DistObligados", 1, {{QStringLiteral("EA1")}});
        // Its criterion is provinces, yet it stores one district and the counts 1, 3, 2, 2. That
        // mix lets the districts dialog show what it does with counts that belong to another
        // criterion.
        Diploma(2, QStringLiteral("PROVINCIAS"), QStringLiteral("Provincias"),
                QStringLiteral("DistNecesarios, QsosPorDist, BandasPorDist, ModosPorDist"), {1, 3, 2, 2});
        Filas("DistValidos", 2, {{QStringLiteral("EA5")}});
        Diploma(3, QStringLiteral("TODAS"), QStringLiteral("Estaciones"), QStringLiteral("EstNecesarias"), {50});
        Filas("EstValidas", 3, {{QStringLiteral("*")}});
        Diploma(4, QStringLiteral("TRES"), QStringLiteral("Estaciones"), QStringLiteral("EstNecesarias"), {3});
        Filas("EstValidas", 4, {{QStringLiteral("EA1AA")}, {QStringLiteral("EA2BB")}, {QStringLiteral("EA3CC")}});
        Filas("EstObligadas", 4, {{QStringLiteral("EA2BB")}});
        // Only the repeat option is stored and no count, so the dialog must open with SiRepetir
        // chosen and an empty number of stations.
        Diploma(5, QStringLiteral("REPITE"), QStringLiteral("Estaciones"), QStringLiteral("RepetirEstacion"), {true});
        Filas("EstValidas", 5, {{QStringLiteral("EA1AA")}});
        Diploma(6, QStringLiteral("DME"), QStringLiteral("Municipios"),
                QStringLiteral("MunNecesarios, CodigoMunActivo"), {300, true});
        Filas("MunValidos", 6, {{QStringLiteral("*")}});
        Diploma(7, QStringLiteral("POR NOMBRE"), QStringLiteral("Municipios"), QStringLiteral("CodigoMunActivo"),
                {false});
        Filas("MunValidos", 7, {{QStringLiteral("ALCALA")}, {QStringLiteral("GETAFE")}});
        Diploma(8, QStringLiteral("CUADRICULAS"), QStringLiteral("Cuadrículas"), QStringLiteral("CuaNecesarias"),
                {10});
        // "*" comes first and IN80 second, and IN80 is also obligatory. The cancel test relies on
        // both lists having something to lose.
        Filas("CuaValidas", 8, {{QStringLiteral("*")}, {QStringLiteral("IN80")}});
        Filas("CuaObligadas", 8, {{QStringLiteral("IN80")}});
        // The bound is the highest award number used above. An award added there gets its band and
        // mode rows only if this bound is raised too.
        for (qint32 n = 1; n <= 8; ++n) {
            Filas("BandasValidas", n, {{QStringLiteral("20M")}});
            Filas("ModosValidos", n, {{QStringLiteral("SSB")}});
        }
        bv::test::Contador(*this, 8);
    }
};

// Ties the dialog harness to one dialog class D and passes on the panel, the command and the
// object name used to open and find it. Members of the base need "this->" because the base depends
// on D.
template <typename D>
struct Prueba : bv::test::PruebaDialogo<D> {
    Prueba(const char* panel, const char* comando, const char* nombre)
        : bv::test::PruebaDialogo<D>{panel, comando, nombre} {}
    // Selects an award in the main window by looking up its row from the displayed name. The name
    // must match the whole row; indexOf returns -1 for a text that is not in the list.
    void Muestra(const QString& diploma) {
        this->z.v.SeleccionaDiploma(this->z.Lineas("ListaDiplomas").indexOf(diploma));
    }
};

struct Distritos : Prueba<ListDist> {
    Distritos() : Prueba("PanelDistritos", "ActualizaDistritos", "ListDist") {}
};
struct Estaciones : Prueba<ListEst> {
    Estaciones() : Prueba("PanelEstaciones", "ActualizaEstaciones", "ListEst") {}
};
struct Municipios : Prueba<ListMun> {
    Municipios() : Prueba("PanelMunicipios", "ActualizaMunicipios", "ListMun") {}
};
struct Cuadriculas : Prueba<ListCua> {
    Cuadriculas() : Prueba("PanelCuadriculas", "ActualizaCuadriculas", "ListCua") {}
};

// Names the controls a user could operate: buttons, the six count boxes and group boxes. Objects
// without a name and the containers whose names begin with SS or Frame are left out. isEnabled()
// is also false when a parent is disabled, so switching off a whole frame counts. The result is
// sorted so that it does not depend on the order of findChildren.
QStringList Habilitados(EditorLista* d) {
    QStringList l;
    for (QWidget* w : d->findChildren<QWidget*>())
        if ((qobject_cast<QPushButton*>(w) || w == d->NumEntidades || w == d->NumQsos || w == d->Bandas ||
             w == d->QsosPorBanda || w == d->Modos || w == d->QsosPorModo || qobject_cast<QGroupBox*>(w)) &&
            w->isEnabled() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("SS")) &&
            !w->objectName().startsWith(QLatin1String("Frame")))
            l << w->objectName();
    l.sort();
    return l;
}

// Opened with Abre alone, the dialog is for viewing. The main window hides meanwhile and comes
// back on closing, and the keys may move through the rows but not open a line.
TEST(ListDist, VerSoloDejaCancelarYLaRejillaSeRecorre) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Distritos p;
    ASSERT_TRUE(p.Arranca(QStringLiteral("DISTRITOS")));
    ListDist* d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_FALSE(p.z.v.isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Distritos válidos"));
    EXPECT_EQ(Habilitados(d), QStringList{"Cancelar"});
    EXPECT_EQ(p.Foco(), QStringLiteral("Serie0"));
    EXPECT_EQ(d->NumEntidades->text(), QStringLiteral("2"));
    // End goes to the last of the two districts. In an editable list the following Down would open
    // a new line in state ALTA; here the state must stay empty and the line must stay at 2.
    p.Pulsa(Qt::Key_End);
    p.Pulsa(Qt::Key_Down);
    EXPECT_EQ(d->EstadoLista, QString());
    EXPECT_EQ(d->Linea, 2);
    EXPECT_EQ(d->Celdas[0][0]->maxLength(), 10);
    EXPECT_EQ(d->Celdas[0][13]->maxLength(), 10);
    p.Cierra();
    EXPECT_TRUE(p.z.v.isVisible());
    // No answer was queued in this test, so zero means that viewing brought up no message box.
    EXPECT_EQ(cajas.unexpected(), 0);
}

// Follows one new award all the way: rows typed, refused lines, obligatory marks, counts,
// acceptance, saving and reopening. Inside the dialog the rows keep the order in which they were
// typed; the sorted order appears only on reopening.
TEST(ListDist, UnDiplomaNuevoPorDistritos) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Distritos p;
    ASSERT_TRUE(p.Arranca());
    bv::test::Nuevo(p.z, QStringLiteral("EA NUEVO"), QStringLiteral("Distritos"));
    ListDist* d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_EQ(p.Foco(), QStringLiteral("NumEntidades"));
    // Enter in the entry cell neither stores nor moves.
    d->Serie[0]->setFocus();
    p.Pulsa(Qt::Key_Down);
    // Lower case and a trailing space on purpose: the row has to end up in the list as "EA4".
    // Return leaves the line open in state ALTA, and it is F12 that stores it.
    p.Escribe(QStringLiteral("ea4 "));
    p.Pulsa(Qt::Key_Return);
    EXPECT_EQ(p.Foco(), QStringLiteral("Distrito0"));
    EXPECT_EQ(d->EstadoLista, QStringLiteral("ALTA"));
    p.Pulsa(Qt::Key_F12);
    p.Alta({QStringLiteral("EA1")});
    p.Alta({QStringLiteral("EA3")});
    p.Alta({QStringLiteral("*")});
    EXPECT_EQ(d->Listas[0], (QStringList{"EA4", "EA1", "EA3", "*"}));
    // The refusals of a line, each leaving it open on the cell.
    for (const auto& [texto, mensaje] : {std::pair{"", "Falta el Distrito"}, {"ea1", "El Distrito ya está registrado"}}) {
        // Four rows are stored, so the open line is the fifth and its cell is Distrito4. "ea1" is
        // refused as a duplicate of EA1 although it was typed in lower case.
        p.Alta({QString::fromLatin1(texto)}, &cajas, 1);
        EXPECT_EQ(cajas.texts().last(), QString::fromUtf8(mensaje));
        EXPECT_EQ(cajas.boxes().last().title, QStringLiteral("VERIFICAR Distrito"));
        EXPECT_EQ(p.Foco(), QStringLiteral("Distrito4"));
        EXPECT_EQ(d->EstadoLista, QStringLiteral("ALTA"));
        // Up drops the refused line. Without it the next text would not start from a fresh fifth
        // line, and the F5 further down would not act on the stored "*".
        p.Pulsa(Qt::Key_Up);
    }
    // "*" never becomes obligatory, and says nothing.
    const int antes = cajas.boxes().size();
    p.Pulsa(Qt::Key_F5);
    EXPECT_TRUE(p.Obligadas().isEmpty());
    EXPECT_EQ(cajas.boxes().size(), antes);
    // The rows are EA4, EA1, EA3 and "*", so record 2 is EA1 and record 1 is EA4. F5 makes the
    // current record obligatory.
    p.Va(2);
    p.Pulsa(Qt::Key_F5);
    p.Va(1);
    p.Pulsa(Qt::Key_F5);
    EXPECT_EQ(p.Obligadas(), (QStringList{"EA1", "EA4"}));
    d->NumEntidades->setText(QStringLiteral("3"));
    d->Bandas->setText(QStringLiteral("2"));
    d->Modos->setText(QStringLiteral("5"));
    p.Acepta();
    // Accepting only reaches the loaded award in memory, which is what is read here. Writing it to
    // the file is the separate step done by Guarda.
    const DiplomaCargado& a = Diplomas().Diploma;
    EXPECT_EQ(a.DistNecesarios, 3);
    EXPECT_EQ(a.BandasPorDist, 2);
    EXPECT_EQ(a.ModosPorDist, 5);
    p.Guarda(cajas);
    EXPECT_EQ(Diplomas().EstadoDiplomas, 1);
    // Reopened: sorted by the main window.
    d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Listas[0], (QStringList{"*", "EA1", "EA3", "EA4"}));
    EXPECT_EQ(p.Obligadas(), (QStringList{"EA1", "EA4"}));
    // A count that was not filled in comes back as an empty box, not as a 0.
    EXPECT_TRUE(d->QsosPorBanda->text().isEmpty());
    p.Cierra();
    EXPECT_EQ(cajas.unexpected(), 0);
}

// Opening for modification is enough to clear the five secondary counts, because the focus lands
// on NumEntidades. Accepting then stores the empty boxes as 0, so the award's 1, 3, 2, 2 becomes 1
// followed by zeros.
TEST(ListDist, EnUnDiplomaDeOtroCriterioSoloLasNecesarias) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Distritos p;
    ASSERT_TRUE(p.Arranca(QStringLiteral("PROVINCIAS")));
    ListDist* d = p.Modifica();
    ASSERT_TRUE(d);
    // NumEntidades took the focus and emptied the other five.
    EXPECT_EQ(d->NumEntidades->text(), QStringLiteral("1"));
    for (QLineEdit* k : {d->NumQsos, d->Bandas, d->QsosPorBanda, d->Modos, d->QsosPorModo})
        EXPECT_TRUE(k->text().isEmpty()) << k->objectName().toStdString();
    // The others send the focus back.
    d->Bandas->setFocus();
    EXPECT_EQ(p.Foco(), QStringLiteral("NumEntidades"));
    d->NumEntidades->setText(QStringLiteral("3x"));
    // The answer is queued before the click because the message box comes up while the click is
    // being handled.
    cajas.answer(Answer::Ok);
    d->Aceptar->click();
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("Solo se admiten datos númericos"));
    // The pointer is still set, so the refusal left the dialog open and the text can be corrected.
    // With one district in the list, 1 is the highest number that fits.
    EXPECT_FALSE(p.d.isNull());
    d->NumEntidades->setText(QStringLiteral("1"));
    p.Acepta();
    const DiplomaCargado& a = Diplomas().Diploma;
    EXPECT_EQ((std::vector<qint32>{a.DistNecesarios, a.QsosPorDist, a.BandasPorDist, a.QsosPorBandaDist,
                                   a.ModosPorDist, a.QsosPorModoDist}),
              (std::vector<qint32>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cajas.unexpected(), 0);
}

// Compares the controls with their designed places and sizes, then checks that a larger window
// setting stretches the frames along with the window.
TEST(ListDist, LaGeometriaDelDiseno) {
    Reglas c;
    Distritos p;
    ASSERT_TRUE(p.Arranca(QStringLiteral("DISTRITOS")));
    // The table below holds only at this setting; at any other the controls are scaled and every
    // row would fail.
    ASSERT_EQ(Diplomas().TantoPorCienVentana, 1);
    ListDist* d = p.Abre();
    ASSERT_TRUE(d);
    // The control table in twips; 15 twips a pixel at size 1.
    const struct {
        const char* nombre;
        // Positions are relative to the parent widget, as geometry() reports them. That is why
        // Serie0 and ListaDistObligados both have small x values although they sit in different
        // frames.
        int x, y, w, h;
    } tabla[] = {
        {"SSPanel1", 36, 0, 11988, 2208},       {"Mensaje", 60, 60, 9435, 1275},
        {"Label6", 150, 1440, 1815, 225},
        {"NumEntidades", 2040, 1380, 780, 330}, {"Label5", 120, 1830, 1695, 225},
        {"NumQsos", 2040, 1770, 780, 330},      {"Label2", 2970, 1440, 1755, 225},
        {"Bandas", 4800, 1380, 540, 330},       {"Label4", 2970, 1830, 1725, 225},
        {"QsosPorBanda", 4800, 1770, 540, 330}, {"Label7", 5430, 1440, 1695, 225},
        {"Modos", 7320, 1380, 540, 330},        {"Label8", 5430, 1830, 1665, 225},
        {"QsosPorModo", 7320, 1770, 540, 330},  {"Aceptar", 9510, 60, 2355, 615},
        {"Cancelar", 9516, 672, 2352, 612},     {"Frame3D1", 36, 2220, 6012, 6792},
        {"Modificar", 90, 435, 1140, 870},      {"Borra", 1200, 435, 1170, 870},
        {"Anular", 2376, 432, 1068, 876},       {"Añadir", 3432, 432, 1068, 876},
        {"Label1", 90, 1410, 660, 330},         {"Label3", 750, 1410, 4005, 330},
        {"Serie0", 90, 1740, 660, 330},         {"Distrito0", 750, 1740, 4005, 330},
        {"Serie13", 90, 1740 + 13 * 330, 660, 330}, {"Distrito13", 750, 1740 + 13 * 330, 4005, 330},
        {"Frame3D2", 6072, 2184, 3048, 6816},   {"AltaObligado", 30, 432, 1185, 870},
        {"BorrarObligado", 1848, 432, 1140, 876}, {"ListaDistObligados", 45, 1410, 2940, 5364},
        {"SSFrame1", 9120, 2220, 2928, 6792},   {"Informacion", 60, 156, 2820, 6600},
    };
    for (const auto& t : tabla) {
        SCOPED_TRACE(t.nombre);
        // The names are read as UTF-8 because "Añadir" is not plain ASCII; read as Latin-1 it
        // would not be found.
        auto* w = d->findChild<QWidget*>(QString::fromUtf8(t.nombre));
        ASSERT_TRUE(w);
        // Integer division drops the remainder. NumEntidades, at 2040, 1380 and sized 780 by 330,
        // gives 136, 92, 52 and 22 pixels, while the 2208 height of SSPanel1 gives 147, not 147.2.
        EXPECT_EQ(w->geometry(), QRect(t.x / 15, t.y / 15, t.w / 15, t.h / 15));
    }
    // The designed size, inside the screen with its frame.
    const QSize pantalla = d->screen()->availableGeometry().size() - (d->frameGeometry().size() - d->size());
    // The design is 804 by 604 pixels. boundedTo cuts width and height separately to the available
    // screen less the window frame, so the check also holds on a screen smaller than the design.
    EXPECT_EQ(d->size(), QSize(12060 / 15, 9060 / 15).boundedTo(pantalla));
    // The name label keeps its place and sizes itself to the name.
    EXPECT_EQ(d->LabelDiploma->pos(), QPoint(48 / 15, 168 / 15));
    EXPECT_EQ(d->LabelDiploma->text(), QStringLiteral("DISTRITOS"));
    EXPECT_GE(d->LabelDiploma->width(), d->LabelDiploma->fontMetrics().horizontalAdvance(QStringLiteral("DISTRITOS")));
    // Captions as designed.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("Distritos necesarios"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("DISTRITO"));
    EXPECT_EQ(d->findChild<QGroupBox*>(QStringLiteral("Frame3D2"))->title(), QStringLiteral("Distritos Obligatorios"));
    EXPECT_TRUE(d->Informacion->text().endsWith(QStringLiteral("pulse 'Agregar.")));
    p.Cierra();

    // A larger window setting grows the window with its controls (the
    // height: this screen is narrower than the setting's 4:3 width).
    Diplomas().TantoPorCienVentana = 70;
    d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_GT(d->height(), 9060 / 15);
    EXPECT_LE(d->height(), pantalla.height());
    for (const char* marco : {"Frame3D1", "Frame3D2", "SSFrame1"}) {
        SCOPED_TRACE(marco);
        const QRect r = d->findChild<QWidget*>(QString::fromLatin1(marco))->geometry();
        // The frames must end inside the window and yet reach below nine tenths of its height. At
        // the designed size Frame3D1 runs from 148 to 600 of 604; if only the window grew, the
        // frames would be left behind in its upper part.
        EXPECT_LE(r.bottom(), d->height());
        EXPECT_GT(r.bottom(), d->height() * 9 / 10);
    }
    p.Cierra();
    // Diplomas() gives access to state shared with the main window, so the setting goes back to
    // the value this test asserted at its start.
    Diplomas().TantoPorCienVentana = 1;
}

// The number of needed stations is normally limited by the rows in the list. Two things lift that
// limit: a "*" in the first row, and SiRepetir, under which the number counts contacts. The test
// crosses both with acceptance, refusal and cancelling.
TEST(ListEst, LaPrimeraTodasYLaOpcionDeRepetir) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Estaciones p;
    ASSERT_TRUE(p.Arranca(QStringLiteral("TODAS")));
    ASSERT_EQ(p.z.Lineas("ListaEst"), QStringList{"*Todas"});
    ListEst* d = p.Modifica();
    ASSERT_TRUE(d);
    EXPECT_EQ(p.Celda(QStringLiteral("Estacion"), 1), QStringLiteral("*"));
    EXPECT_TRUE(d->NoRepetir->isChecked());
    EXPECT_TRUE(d->RepetirEstacion->isEnabled());
    p.Alta({QStringLiteral("EA9ZZ")});
    // While a line is open the option is off.
    p.Pulsa(Qt::Key_Down);
    EXPECT_FALSE(d->RepetirEstacion->isEnabled());
    p.Pulsa(Qt::Key_Up);
    EXPECT_TRUE(d->RepetirEstacion->isEnabled());
    p.Acepta();  // 50 needed, two rows: no comparison
    EXPECT_EQ(p.z.Lineas("ListaEst"), (QStringList{"*Todas", "EA9ZZ"}));
    EXPECT_EQ(Diplomas().Diploma.EstNecesarias, 50);
    // Deleting the first "*" brings the comparison back.
    d = p.Abre();
    ASSERT_TRUE(d);
    p.Va(1);
    // Two boxes in sequence: Yes confirms the deletion of "*", and the Ok queued after it closes
    // the refusal. Only EA9ZZ is left by then, so 50 needed stations exceed one row.
    cajas.answer(Answer::Yes);
    p.Pulsa(Qt::Key_F4);
    cajas.answer(Answer::Ok);
    d->Aceptar->click();
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("El número de Entidades necesarias es mayor que los seleccionados"));
    // Cancelar: everything as it was.
    d->SiRepetir->click();
    // Three things are now pending: the deleted row, the changed option and this count. Closing
    // must undo all three, in the main window's list as well as in the loaded award.
    d->NumQsos->setText(QStringLiteral("4"));
    p.Cierra();
    EXPECT_EQ(p.z.Lineas("ListaEst"), (QStringList{"*Todas", "EA9ZZ"}));
    EXPECT_FALSE(Diplomas().Diploma.RepetirEstacion);
    EXPECT_EQ(Diplomas().Diploma.QsosPorEst, 0);
    p.z.Pulsa(Qt::Key_Escape);

    // Three stations: NoRepetir refuses 4, SiRepetir takes it and stores it.
    p.Muestra(QStringLiteral("TRES"));
    d = p.Modifica();
    ASSERT_TRUE(d);
    auto* rotulo = d->RotulosCuentas[0];
    // The exact text matters. The caption opens with a small "n" in "necesarias", and a click on
    // either option rewrites it with a capital, so returning to NoRepetir does not bring back the
    // opening text.
    EXPECT_EQ(rotulo->text(), QStringLiteral("Estaciones necesarias"));
    d->NumEntidades->setText(QStringLiteral("4"));
    cajas.answer(Answer::Ok);
    d->Aceptar->click();
    EXPECT_FALSE(p.d.isNull());
    EXPECT_EQ(p.Foco(), QStringLiteral("NumEntidades"));
    d->SiRepetir->click();
    EXPECT_EQ(rotulo->text(), QStringLiteral("Contactos Necesarios"));
    d->NoRepetir->click();
    EXPECT_EQ(rotulo->text(), QStringLiteral("Estaciones Necesarias"));
    // A "*" on a later line is an ordinary station: 5 against four rows.
    p.Alta({QStringLiteral("*")});
    d->NumEntidades->setText(QStringLiteral("5"));
    cajas.answer(Answer::Ok);
    d->Aceptar->click();
    EXPECT_FALSE(p.d.isNull());
    d->SiRepetir->click();
    p.Acepta();
    EXPECT_TRUE(p.d.isNull());
    // The "*" in fourth place keeps its plain form; only a "*" in the first row is shown as
    // "*Todas".
    EXPECT_EQ(p.z.Lineas("ListaEst"), (QStringList{"EA1AA", "EA2BB", "EA3CC", "*"}));
    EXPECT_TRUE(Diplomas().Diploma.RepetirEstacion);
    EXPECT_EQ(Diplomas().Diploma.EstNecesarias, 5);
    p.Guarda(cajas);
    // Award 4 is TRES. Reading the table directly shows that the option and the count reached the
    // file and not just the loaded award.
    auto rs = Diplomas().BaseDiplomasAbierta->openRecordset(
        QStringLiteral("SELECT RepetirEstacion, EstNecesarias FROM Diploma WHERE NumeroDiploma = 4"),
        db::RecordsetType::Snapshot);
    EXPECT_TRUE(rs->value(0).toBool());
    EXPECT_EQ(rs->value(1).toInt(), 5);

    // A stored option opens chosen, with its caption.
    p.Muestra(QStringLiteral("REPITE"));
    d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->SiRepetir->isChecked());
    EXPECT_EQ(d->RotulosCuentas[0]->text(), QStringLiteral("Contactos Necesarios"));
    EXPECT_FALSE(d->RepetirEstacion->isEnabled());  // viewing
    p.Cierra();
    EXPECT_EQ(cajas.unexpected(), 0);
}

// With no stations listed, accepting sets the first four counts to 0 without any message. The last
// two, modes and contacts per mode, are kept: 5, 6, 7, 8, 9, 10 becomes 0, 0, 0, 0, 9, 10.
TEST(ListEst, UnaListaVaciaConNecesariasVaciaCuatroCajas) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Estaciones p;
    ASSERT_TRUE(p.Arranca());
    bv::test::Nuevo(p.z, QStringLiteral("SIN ESTACIONES"), QStringLiteral("Estaciones"));
    ListEst* d = p.Abre();
    ASSERT_TRUE(d);
    p.Cuentas({"5", "6", "7", "8", "9", "10"});
    p.Acepta();
    const DiplomaCargado& a = Diplomas().Diploma;
    EXPECT_EQ((std::vector<qint32>{a.EstNecesarias, a.QsosPorEst, a.BandasPorEst, a.QsosPorBandaEst, a.ModosPorEst,
                                   a.QsosPorModoEst}),
              (std::vector<qint32>{0, 0, 0, 0, 9, 10}));
    EXPECT_EQ(cajas.unexpected(), 0);
}

TEST(ListMun, LaPrimeraTodosElCodigoYLaUltimaPagina) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Municipios p;
    ASSERT_TRUE(p.Arranca(QStringLiteral("DME")));
    ASSERT_EQ(p.z.Lineas("ListaMunicipios"), QStringList{"*Todos"});
    ListMun* d = p.Modifica();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->LineasVisibles, 13);
    EXPECT_EQ(d->Serie.size(), 13);
    EXPECT_EQ(d->Celdas[0][12]->maxLength(), 50);
    // The main window's own first row is "*" while the dialog is open.
    EXPECT_EQ(p.z.Lineas("ListaMunicipios"), QStringList{"*"});
    EXPECT_TRUE(d->PorCodigos->isChecked());
    EXPECT_TRUE(d->PanelSelMun->isEnabled());
    EXPECT_EQ(d->NumEntidades->text(), QStringLiteral("300"));
    p.Cierra();
    EXPECT_EQ(p.z.Lineas("ListaMunicipios"), QStringList{"*Todos"});
    // 300 needed with the single "*": accepted; the option handed back.
    d = p.Abre();
    ASSERT_TRUE(d);
    // Closing ended the dialog but not the modification of the award, so Abre alone gives an
    // editable dialog here, without Modifica.
    d->PorNombre->click();
    p.Acepta();
    EXPECT_EQ(p.z.Lineas("ListaMunicipios"), QStringList{"*Todos"});
    EXPECT_EQ(Diplomas().Diploma.MunNecesarios, 300);
    EXPECT_FALSE(Diplomas().Diploma.CodigoMunActivo);
    // Fifteen municipalities: a modification on page 1 ends on the last page.
    d = p.Abre();
    ASSERT_TRUE(d);
    // The number is padded to three digits, giving 28001 to 28015. With the "*" already there the
    // list has 16 records.
    for (int i = 1; i <= 15; ++i) p.Alta({QStringLiteral("28%1").arg(i, 3, 10, QLatin1Char('0'))});
    ASSERT_EQ(d->NumReg, 16);
    p.Va(3);
    EXPECT_EQ(d->RegistroActual, 3);
    p.Pulsa(Qt::Key_F3);
    p.Rellena({QStringLiteral("28999")});
    p.Pulsa(Qt::Key_F12);
    EXPECT_EQ(d->Listas[0][2], QStringLiteral("28999"));
    EXPECT_EQ(d->RegistroActual, 16);
    EXPECT_EQ(d->Linea, 3);
    EXPECT_TRUE(d->LineaMarcada(3));
    p.Cierra();
    p.z.Pulsa(Qt::Key_Escape);
    // The option follows the stored value the other way.
    p.Muestra(QStringLiteral("POR NOMBRE"));
    d = p.Modifica();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->PorNombre->isChecked());
    // A later "*" is refused: the sorted main window would make it the first row.
    p.Alta({QStringLiteral("*")}, &cajas, 1);
    // The list holds ALCALA and GETAFE, so the refused "*" would have been the third record.
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("El * sólo puede ser el primer Municipio de la lista"));
    EXPECT_EQ(cajas.boxes().last().title, QStringLiteral("VERIFICAR Municipio"));
    EXPECT_EQ(d->EstadoLista, QStringLiteral("ALTA"));
    p.Pulsa(Qt::Key_Up);
    // Modified, record 2 may not be "*"; record 1 may.
    p.Va(2);
    p.Pulsa(Qt::Key_F3);
    p.Rellena({QStringLiteral("*")});
    cajas.answer(Answer::Ok);
    p.Pulsa(Qt::Key_F12);
    EXPECT_EQ(d->EstadoLista, QStringLiteral("MODIFICAR"));
    // The refused change leaves the line open in MODIFICAR. Escape gives it up, so GETAFE is kept
    // and record 1 can be reached.
    p.Pulsa(Qt::Key_Escape);
    p.Va(1);
    p.Pulsa(Qt::Key_F3);
    p.Rellena({QStringLiteral("*")});
    p.Pulsa(Qt::Key_F12);
    EXPECT_EQ(d->EstadoLista, QString());
    // Forty against two rows is accepted because record 1 is now "*". It replaced ALCALA, so
    // GETAFE is the only name left beside it.
    d->NumEntidades->setText(QStringLiteral("40"));
    p.Acepta();
    EXPECT_EQ(p.z.Lineas("ListaMunicipios"), (QStringList{"*Todos", "GETAFE"}));
    p.z.Pulsa(Qt::Key_Escape);
    d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->PanelSelMun->isEnabled());
    // The help of the option on pointer movement.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The award is only being viewed and the option's panel is disabled, yet the help must still
    // appear. sendEvent delivers the event before returning, so the message can be checked at
    // once.
    QApplication::sendEvent(d->PorCodigos, &mueve);
    EXPECT_TRUE(d->Mensaje->isVisible());
    EXPECT_EQ(d->Mensaje->text(), QStringLiteral(".- Si el criterio de Selección de QSOS es por Municipios, determine "
                                                 "si la selección de Municipios se hará por Código (DME) o por Nombre "));
    p.Cierra();
    EXPECT_EQ(cajas.unexpected(), 0);
}

// Checks which texts a grid square cell accepts and where "*" may stand: in record 1, whether
// typed into an empty list or put there by a modification, and nowhere else.
TEST(ListCua, LaFormaDeUnaCuadriculaYElAsteriscoPrimero) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Cuadriculas p;
    ASSERT_TRUE(p.Arranca());
    bv::test::Nuevo(p.z, QStringLiteral("LOCATORS"), QStringLiteral("Cuadrículas"));
    ListCua* d = p.Abre();
    ASSERT_TRUE(d);
    // The cell takes six characters, so "IN800" fits in it and has to be refused by the check on
    // storing.
    EXPECT_EQ(d->Celdas[0][13]->maxLength(), 6);
    // "*" first in an empty list.
    p.Alta({QStringLiteral("*")});
    ASSERT_EQ(d->Listas[0], QStringList{"*"});
    cajas.answer(Answer::Yes);
    p.Pulsa(Qt::Key_F4);
    ASSERT_EQ(d->NumReg, 0);
    struct {
        const char* texto;
        // Typed letters end up in capitals, so "in80" is stored as IN80. Pasted text keeps its
        // case, so "jn11" fails on its form. The pasted "in80" is likewise called invalid and not
        // a duplicate, which shows that the form is checked before the repetition.
        bool tecleado;  // false: pasted
        const char* mensaje;
    } casos[] = {
        {"in80", true, nullptr},           {"SS99", true, nullptr},
        {"AA00", true, nullptr},           {"TA00", true, "La Cuadrícula no es válida"},
        {"AT00", true, "La Cuadrícula no es válida"}, {"I880", true, "La Cuadrícula no es válida"},
        {"INA0", true, "La Cuadrícula no es válida"}, {"IN8", true, "La Cuadrícula no es válida"},
        {"IN800", true, "La Cuadrícula no es válida"}, {"jn11", false, "La Cuadrícula no es válida"},
        {"*", true, "La Cuadrícula no es válida"},     {"IN80", true, "La Cuadrícula ya está registrada"},
        {"in80", false, "La Cuadrícula no es válida"},
        {"", true, "Falta la Cuadrícula"},
    };
    // The order of the cases matters: "IN80" is a duplicate only because the first case stored it.
    // The accepted and refused texts fix the form as two letters, with S accepted and T refused in
    // either place, followed by exactly two digits.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        d->Serie[0]->setFocus();
        p.Pulsa(Qt::Key_End);
        p.Pulsa(Qt::Key_Down);
        ASSERT_EQ(d->EstadoLista, QStringLiteral("ALTA"));
        // Linea counts from 1 and the cells from 0. The line changes as rows are stored, so the
        // cell is looked up again for every case.
        QLineEdit* celda = d->Celdas[0][d->Linea - 1];
        celda->setFocus();
        if (k.tecleado) {
            p.Escribe(QString::fromLatin1(k.texto));
        } else {
            QApplication::clipboard()->setText(QString::fromLatin1(k.texto));
            celda->paste();
        }
        const int antes = cajas.boxes().size();
        if (k.mensaje) cajas.answer(Answer::Ok);
        p.Pulsa(Qt::Key_F12);
        if (k.mensaje) {
            // Exactly one box per refusal; a second message for the same text would fail here.
            ASSERT_EQ(cajas.boxes().size(), antes + 1);
            EXPECT_EQ(cajas.texts().last(), QString::fromUtf8(k.mensaje));
            EXPECT_EQ(cajas.boxes().last().title, QStringLiteral("VERIFICAR Cuadrícula"));
            EXPECT_EQ(p.Foco(), celda->objectName());
            // Drops the refused line, so the next case can open its own.
            p.Pulsa(Qt::Key_Up);
        } else {
            EXPECT_EQ(d->EstadoLista, QString());
        }
    }
    EXPECT_EQ(d->Listas[0], (QStringList{"IN80", "SS99", "AA00"}));
    // A 15th square "*", on line 1 of a fresh page: refused.
    for (int i = 0; i < 11; ++i) p.Alta({QStringLiteral("JN%1").arg(i, 2, 10, QLatin1Char('0'))});
    ASSERT_EQ(d->NumReg, 14);
    p.Alta({QStringLiteral("*")}, &cajas, 1);
    EXPECT_EQ(d->Linea, 1);
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("La Cuadrícula no es válida"));
    p.Pulsa(Qt::Key_Up);
    // Record 1 replaced by "*": the list now stands for every square.
    d->NumEntidades->setText(QStringLiteral("500"));
    p.Va(1);
    p.Pulsa(Qt::Key_F3);
    p.Rellena({QStringLiteral("*")});
    p.Pulsa(Qt::Key_F12);
    EXPECT_EQ(d->RegistroActual, 14);  // the last page after a modification
    // 500 needed squares against 14 rows is accepted because record 1 is now "*". The row was
    // replaced and not added, hence the size of 14 checked below.
    p.Acepta();
    EXPECT_EQ(p.z.Lineas("ListaCua").value(0), QStringLiteral("*Todas"));
    EXPECT_EQ(p.z.Lineas("ListaCua").size(), 14);
    EXPECT_EQ(cajas.unexpected(), 0);
}

// Opening the dialog turns the main window's "*Todas" into "*". Cancelling has to bring back the
// original rows whatever happened to the first one in the dialog, and also when the award was only
// viewed.
TEST(ListCua, CancelarDevuelveLaPrimeraTodas) {
    Reglas c;
    bv::ui::BoxScript cajas;
    Cuadriculas p;
    ASSERT_TRUE(p.Arranca(QStringLiteral("CUADRICULAS")));
    const QStringList antes = p.z.Lineas("ListaCua");
    ASSERT_EQ(antes, (QStringList{"*Todas", "IN80"}));
    // Deleted, replaced, or the list emptied and "*" typed again.
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso);
        ListCua* d = p.Modifica();
        ASSERT_TRUE(d);
        EXPECT_EQ(p.z.Lineas("ListaCua").value(0), QStringLiteral("*"));
        p.Va(1);
        if (caso == 1) {
            p.Pulsa(Qt::Key_F3);
            p.Rellena({QStringLiteral("JN11")});
            p.Pulsa(Qt::Key_F12);
            EXPECT_EQ(d->Listas[0], (QStringList{"JN11", "IN80"}));
        } else {
            // Case 0 deletes "*" and leaves IN80. Case 2 deletes both rows and types "*" again, so
            // the first row looks the same as at the start while IN80 is gone.
            for (int i = 0; i < (caso == 0 ? 1 : 2); ++i) {
                cajas.answer(Answer::Yes);
                p.Pulsa(Qt::Key_F4);
            }
            if (caso == 2) p.Alta({QStringLiteral("*")});
        }
        p.Cierra();
        EXPECT_EQ(p.z.Lineas("ListaCua"), antes);
        EXPECT_EQ(p.z.Lineas("ListaCuaObligadas"), QStringList{"IN80"});
        p.z.Pulsa(Qt::Key_Escape);
    }
    // Viewing: Cancelar still restores it.
    ListCua* d = p.Abre();
    ASSERT_TRUE(d);
    EXPECT_EQ(p.z.Lineas("ListaCua").value(0), QStringLiteral("*"));
    p.Cierra();
    EXPECT_EQ(p.z.Lineas("ListaCua"), antes);
    EXPECT_EQ(cajas.unexpected(), 0);
}

// Each one-column dialog, in mode 3, accepted unchanged and saved: the
// award's rows as they were.
TEST(ListasUnaColumna, AceptarSinCambiosYGuardarDejaLasFilas) {
    Reglas c;
    bv::ui::BoxScript cajas;
    const struct {
        const char* diploma;
        const char* panel;
        const char* comando;
        const char* dialogo;
        const char* valida;
        const char* obligada;
        const char* necesarias;
        const char* clase;
        // Column that holds the dialog's option. Districts and squares have none and give "0",
        // which turns the last expression of the query into a constant.
        const char* marca;
    } casos[] = {
        {"DISTRITOS", "PanelDistritos", "ActualizaDistritos", "ListDist", "DistValidos", "DistObligados",
         "DistNecesarios", "Dist", "0"},
        {"REPITE", "PanelEstaciones", "ActualizaEstaciones", "ListEst", "EstValidas", "EstObligadas",
         "EstNecesarias", "Est", "RepetirEstacion"},
        {"DME", "PanelMunicipios", "ActualizaMunicipios", "ListMun", "MunValidos", "MunObligados", "MunNecesarios",
         "Mun", "CodigoMunActivo"},
        {"CUADRICULAS", "PanelCuadriculas", "ActualizaCuadriculas", "ListCua", "CuaValidas", "CuaObligadas",
         "CuaNecesarias", "Cua", "0"},
    };
    // EditorLista is the common base of the four dialogs, so one harness serves them all. Its
    // panel, command and name are null until the loop sets them, and no dialog may be opened
    // before that.
    bv::test::PruebaDialogo<EditorLista> p{nullptr, nullptr, nullptr};
    ASSERT_TRUE(p.Arranca());
    db::Database& b = *Diplomas().BaseDiplomasAbierta;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.dialogo);
        auto volcado = [&] {
            // Takes the valid rows, the obligatory rows and the award's counts. "Dist" as %3 gives
            // QsosPorDist, BandasPorDist and so on. ifnull makes a missing count equal to 0, so an
            // empty box stored as 0 does not count as a change.
            return bv::test::Volcado(
                b, {QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(k.valida)),
                    QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(k.obligada)),
                    QStringLiteral("SELECT ifnull(%2, 0), ifnull(QsosPor%3, 0), ifnull(BandasPor%3, 0), "
                                   "ifnull(QsosPorBanda%3, 0), ifnull(ModosPor%3, 0), ifnull(QsosPorModo%3, 0), "
                                   "ifnull(%4, 0) <> 0 FROM Diploma WHERE Diploma = '%1'")
                        .arg(QLatin1String(k.diploma), QLatin1String(k.necesarias), QLatin1String(k.clase),
                             QLatin1String(k.marca))});
        };
        p.panel = k.panel;
        p.comando = k.comando;
        p.nombre = k.dialogo;
        p.z.v.SeleccionaDiploma(p.z.Lineas("ListaDiplomas").indexOf(QString::fromLatin1(k.diploma)));
        const QStringList antes = volcado();
        // An empty dump would make the final comparison succeed without having read a row.
        ASSERT_FALSE(antes.isEmpty());
        // Cancelar after a deletion and a count: the main window as it was.
        const DiplomaCargado valores = Diplomas().Diploma;
        // Both are copies, not references, so they keep the state from before the dialog while the
        // loaded award and the window change.
        const ReglasDiploma reglas = p.z.v.LeeReglas();
        EditorLista* d = p.Modifica();
        ASSERT_TRUE(d);
        p.Va(1);
        cajas.answer(Answer::Yes);
        p.Pulsa(Qt::Key_F4);
        d->NumQsos->setText(QStringLiteral("77"));
        p.Cierra();
        const ReglasDiploma tras = p.z.v.LeeReglas();
        // All eight lists are compared, not just the two of the dialog in use, and the four counts
        // after them likewise. A cancel that wrote into another kind's list or count would show up
        // here.
        for (auto lista : {&ReglasDiploma::ListaDist, &ReglasDiploma::ListaDistObligados, &ReglasDiploma::ListaEst,
                           &ReglasDiploma::ListaEstObligadas, &ReglasDiploma::ListaMunicipios,
                           &ReglasDiploma::ListaMunObligados, &ReglasDiploma::ListaCua, &ReglasDiploma::ListaCuaObligadas})
            EXPECT_EQ(tras.*lista, reglas.*lista);
        EXPECT_EQ(Diplomas().Diploma.QsosPorDist, valores.QsosPorDist);
        EXPECT_EQ(Diplomas().Diploma.QsosPorEst, valores.QsosPorEst);
        EXPECT_EQ(Diplomas().Diploma.QsosPorMun, valores.QsosPorMun);
        EXPECT_EQ(Diplomas().Diploma.QsosPorCua, valores.QsosPorCua);
        // Accepted unchanged and saved: the rows as they were.
        ASSERT_TRUE(p.Abre());
        p.Acepta();
        p.Guarda(cajas);
        EXPECT_EQ(Diplomas().EstadoDiplomas, 1);
        EXPECT_EQ(volcado(), antes);
    }
    EXPECT_EQ(cajas.unexpected(), 0);
}

}  // namespace
