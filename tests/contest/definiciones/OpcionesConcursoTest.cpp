// Multiplier and points options: the switches of boxes 38, 42 and 47, the
// rules between the option boxes, loading and saving, the list buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Prueba.h"
#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"

namespace prueba_opcionesconcurso {

using bv::concursos::Concursos;

// Forty option names, handed as they stand to Opcion, so uneven spellings such as CQPorDia beside
// CqPorBanda, or SufijoPorDia beside SubfijoPorBanda, have to stay. GestionManualMult and
// GestionManualPuntos aren't in the list.
const char* const kMultiplicadores[] = {
    "CadaEstacion",     "EstacionPorBanda", "EstacionPorDia",  "EstacionPorModo", "CadaPais",
    "PaisPorBanda",     "PaisPorDia",       "PaisPorModo",     "ExcluirPais",     "CadaPrefijo",
    "PrefijoPorBanda",  "PrefijoPorDia",    "PrefijoPorModo",  "ExcluirPrefijo",  "CadaProv",
    "ProvPorBanda",     "ProvPorDia",       "ProvPorModo",     "ExcluirProv",     "CadaDistrito",
    "DistritoPorBanda", "DistritoPorDia",   "DistritoPorModo", "ExcluirDistrito", "CadaCq",
    "CqPorBanda",       "CQPorDia",         "CqPorModo",       "ExcluirCq",       "CadaSubfijo",
    "SubfijoPorBanda",  "SufijoPorDia",     "SufijoPorModo",   "Otros",           "OtrosPorBanda",
    "OtrosPorDia",      "OtrosPorModo",     "CadaBanda",       "CadaDia",         "CadaModo"};
// A subset of kMultiplicadores: these five stay disabled when multipliers are switched on, until
// the box of their family is checked. That is why the tests expect 40 - 5 = 35 enabled boxes after
// the switch.
const char* const kExclusiones[] = {"ExcluirPais", "ExcluirPrefijo", "ExcluirProv", "ExcluirDistrito",
                                    "ExcluirCq"};

// The shortcuts reach the option boxes through v, the open window, so Abre() has to succeed before
// one of them is called.
class OpcionesConcurso : public bv::concursostest::VentanaConcursos {
public:
    QCheckBox* O(const char* nombre) const { return v->Opcion(QString::fromLatin1(nombre)); }
    bool M(const char* nombre) const { return O(nombre)->isChecked(); }
    // click() toggles the box and sends the signals of a user's click, but Qt ignores it on a
    // disabled box. So the order of calls matters: ExcluirPais can be pressed only after CadaPais
    // has enabled it. setChecked(), used elsewhere, changes disabled boxes too.
    void Pulsa(const char* nombre) { O(nombre)->click(); }
    // A new contest with multipliers switched on.
    void CreaConMultiplicadores() {
        ASSERT_NE(Abre(), nullptr);
        Tecla(Qt::Key_F1);
        DobleClick(47);
        ASSERT_EQ(Caja(47), QStringLiteral("SI"));
    }
    int Habilitadas() const {
        int n = 0;
        for (const char* m : kMultiplicadores) n += O(m)->isEnabled();
        return n;
    }
};

TEST_F(OpcionesConcurso, ElInterruptorDeMultiplicadoresAbreYCierraLasCasillas) {
    ASSERT_NE(Abre(), nullptr);
    Tecla(Qt::Key_F1);
    EXPECT_EQ(Habilitadas(), 0);
    DobleClick(42);  // received points off: the points go
    EXPECT_EQ(Caja(61), QString());
    // Box 42 is off at this point, so this one double click has to switch on two things: the
    // multipliers, and the received points they depend on, whose boxes go from empty to 1.
    DobleClick(47);
    EXPECT_EQ(Habilitadas(), 35);  // all but the five exclusions
    EXPECT_TRUE(O("GestionManualMult")->isEnabled());
    EXPECT_EQ(Caja(42), QStringLiteral("SI"));
    for (int i : {61, 70, 78, 80}) EXPECT_EQ(Caja(i), QStringLiteral("1")) << i;
    for (const char* e : kExclusiones) EXPECT_FALSE(O(e)->isEnabled()) << e;
    Pulsa("CadaPais");
    EXPECT_TRUE(O("ExcluirPais")->isEnabled());

    // Everything on, then multipliers off.
    for (const char* m : kMultiplicadores) O(m)->setChecked(true);
    DobleClick(47);
    EXPECT_EQ(Habilitadas(), 0);
    // Switching off both disables and clears the boxes, with two exceptions: CadaDia and CadaModo
    // keep their mark, while CadaBanda, the third whole-contest box, loses it.
    for (const char* m : kMultiplicadores) {
        const QString n = QString::fromLatin1(m);
        EXPECT_EQ(M(m), n == QStringLiteral("CadaDia") || n == QStringLiteral("CadaModo")) << m;
    }
    EXPECT_FALSE(O("GestionManualMult")->isEnabled());
    EXPECT_FALSE(M("GestionManualMult"));

    // And on again: open, all clear but the whole-contest day and mode.
    DobleClick(47);
    EXPECT_EQ(Habilitadas(), 35);
    EXPECT_TRUE(M("CadaDia"));
    EXPECT_FALSE(M("CadaPais"));
    for (const char* e : kExclusiones) EXPECT_FALSE(O(e)->isEnabled()) << e;
}

TEST_F(OpcionesConcurso, LosPuntosRecibidosSeVaciaYVuelvenAUno) {
    CreaConMultiplicadores();
    Teclea(65, QStringLiteral("5"));
    DobleClick(42);
    for (int i = 61; i <= 78; ++i) {
        EXPECT_EQ(Caja(i), QString()) << i;
        EXPECT_TRUE(v->CajaBloqueada(i)) << i;
    }
    EXPECT_FALSE(v->Especiales->isEnabled());
    EXPECT_EQ(Caja(47), QStringLiteral("NO"));
    DobleClick(42);
    // Box 65 held 5 before the two double clicks and comes back as 1: typed points aren't
    // remembered.
    for (int i : {61, 65, 78, 80}) {
        EXPECT_EQ(Caja(i), QStringLiteral("1")) << i;
        EXPECT_FALSE(v->CajaBloqueada(i)) << i;
    }
    EXPECT_TRUE(v->Especiales->isEnabled());
}

TEST_F(OpcionesConcurso, UnaModificacionConservaLosPuntosGuardados) {
    // The stored nulls must show as empty boxes. Turning box 42 on by hand fills the points with
    // 1, so loading a row with RecibePuntos at SI must not do the same, or ones would replace what
    // the row holds.
    AnadeConcurso(1, QStringLiteral("MANUAL"), QStringLiteral("2024"),
                  {{"RecibePuntos", "SI"},
                   {"EnviaPuntos", "NO"},
                   {"Multiplicador", "SI"},
                   {"GestionManualPuntos", true},
                   {"PuntosMismo160", QVariant()},
                   {"PuntosDistinto40", QVariant()},
                   {"PuntosEnviados", QVariant()},
                   {"PuntosMismoPais", QVariant()}});
    ASSERT_NE(Abre(), nullptr);
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Caja(61), QString());
    EXPECT_EQ(Caja(66), QString());
    // Empty doesn't mean locked here: box 66 stays open for typing because the row has
    // RecibePuntos at SI, while box 79 below is empty and locked with EnviaPuntos at NO.
    EXPECT_FALSE(v->CajaBloqueada(66));
    EXPECT_EQ(Caja(80), QString());
    EXPECT_TRUE(M("GestionManualPuntos"));
    EXPECT_TRUE(O("GestionManualPuntos")->isEnabled());
    EXPECT_EQ(Caja(79), QString());
    EXPECT_TRUE(v->CajaBloqueada(79));
}

TEST_F(OpcionesConcurso, LasReglasEntreCasillas) {
    // The presses below build on each other, so a step moved or removed changes what the later
    // checks see. Where two boxes exclude each other, the one pressed last wins.
    CreaConMultiplicadores();
    // The whole-contest band box and the per-band boxes.
    Pulsa("CadaPais");
    Pulsa("CadaEstacion");
    Pulsa("PaisPorBanda");
    Pulsa("EstacionPorBanda");
    // CadaBanda clears PaisPorBanda but leaves EstacionPorBanda. For the station box the rule
    // works in one direction only: it may stay when CadaBanda is pressed, yet checking it anew
    // clears CadaBanda.
    Pulsa("CadaBanda");
    EXPECT_FALSE(M("PaisPorBanda"));
    EXPECT_TRUE(M("EstacionPorBanda"));
    Pulsa("EstacionPorBanda");
    Pulsa("EstacionPorBanda");
    EXPECT_FALSE(M("CadaBanda"));
    // A family box cleared takes its own boxes and its exclusion.
    Pulsa("PaisPorDia");
    Pulsa("PaisPorModo");
    Pulsa("ExcluirPais");
    Pulsa("CadaPais");
    for (const char* n : {"PaisPorBanda", "PaisPorDia", "PaisPorModo", "ExcluirPais"})
        EXPECT_FALSE(M(n)) << n;
    EXPECT_FALSE(O("ExcluirPais")->isEnabled());
    // Pairs that exclude each other.
    Pulsa("CadaDistrito");
    Pulsa("CadaCq");
    EXPECT_FALSE(M("CadaDistrito"));
    Pulsa("CadaDistrito");
    EXPECT_FALSE(M("CadaCq"));
    Pulsa("CadaPrefijo");
    Pulsa("CadaSubfijo");
    EXPECT_FALSE(M("CadaPrefijo"));
    Pulsa("CadaPrefijo");
    EXPECT_FALSE(M("CadaSubfijo"));
    // Provinces and others.
    v->Text3(41)->setText(QStringLiteral("NO"));
    Pulsa("Otros");
    EXPECT_EQ(Caja(41), QStringLiteral("SI"));
    Pulsa("CadaProv");
    EXPECT_FALSE(M("Otros"));
    // With this contest name in box 1 the exclusion just tested no longer applies: CadaProv is
    // still checked from the press before, and pressing Otros leaves it so.
    v->Text3(1)->setText(QStringLiteral("VGE SPRINT"));
    Pulsa("Otros");
    EXPECT_TRUE(M("CadaProv"));
    EXPECT_TRUE(M("Otros"));
}

TEST_F(OpcionesConcurso, LosRotulosDeTodoElConcursoYLaConfiguracionAvanzada) {
    CreaConMultiplicadores();
    EXPECT_EQ(O("CadaBanda")->text(), QStringLiteral("x Banda"));
    EXPECT_EQ(O("CadaDia")->text(), QStringLiteral("x Dia"));
    EXPECT_EQ(O("CadaModo")->text(), QStringLiteral("x Modo"));
    EXPECT_FALSE(v->ConfMult->isEnabled());
    // Otros turns the three labels from x to +, and they go back once Otros and CadaCq are
    // cleared. It doesn't enable ConfMult; that takes a box such as CadaCq.
    Pulsa("Otros");
    EXPECT_EQ(O("CadaBanda")->text(), QStringLiteral("+ Banda"));
    EXPECT_EQ(O("CadaDia")->text(), QStringLiteral("+ Dia"));
    EXPECT_EQ(O("CadaModo")->text(), QStringLiteral("+ Modo"));
    EXPECT_FALSE(v->ConfMult->isEnabled());
    Pulsa("CadaCq");
    EXPECT_TRUE(v->ConfMult->isEnabled());
    Pulsa("Otros");
    Pulsa("CadaCq");
    EXPECT_EQ(O("CadaBanda")->text(), QStringLiteral("x Banda"));
}

TEST_F(OpcionesConcurso, LosMultiplicadoresManualesExcluyenLosAutomaticos) {
    CreaConMultiplicadores();
    for (const char* n : {"CadaPais", "PaisPorBanda", "ExcluirPais", "CadaProv", "ProvPorDia", "CadaEstacion",
                          "EstacionPorModo", "CadaDia", "CadaModo"})
        Pulsa(n);
    EXPECT_TRUE(M("CadaDia"));
    Pulsa("GestionManualMult");
    for (const char* m : kMultiplicadores) {
        const QString n = QString::fromLatin1(m);
        EXPECT_EQ(M(m), n == QStringLiteral("CadaDia") || n == QStringLiteral("CadaModo")) << m;
    }
    Pulsa("CadaPrefijo");
    EXPECT_FALSE(M("GestionManualMult"));
}

TEST_F(OpcionesConcurso, LosPuntosManuales) {
    CreaConMultiplicadores();
    // Box 79 isn't among the boxes that the manual switch empties: the 3 is still there after
    // switching on. Switching off writes 1 into it as into the others, so the 3 is lost.
    v->Text3(79)->setText(QStringLiteral("3"));
    Pulsa("GestionManualPuntos");
    for (int i : {61, 70, 78, 80}) EXPECT_EQ(Caja(i), QString()) << i;
    EXPECT_EQ(Caja(79), QStringLiteral("3"));
    EXPECT_FALSE(v->Especiales->isEnabled());
    Pulsa("GestionManualPuntos");
    for (int i : {61, 70, 78, 80}) EXPECT_EQ(Caja(i), QStringLiteral("1")) << i;
    EXPECT_EQ(Caja(79), QStringLiteral("1"));
    EXPECT_TRUE(v->Especiales->isEnabled());

    // While a contest is being chosen the box changes nothing.
    Tecla(Qt::Key_Escape);
    AnadeConcurso(5, QStringLiteral("X"), QStringLiteral("1"));
    // In this state the change of the box must leave the points alone: 4 stays in box 61, where
    // the same change in a new contest emptied it.
    bv::qso::Qso().EstadoEntrada = QStringLiteral("CONSULTA");
    v->Text3(61)->setText(QStringLiteral("4"));
    v->Opcion(QStringLiteral("GestionManualPuntos"))->setChecked(true);
    EXPECT_EQ(Caja(61), QStringLiteral("4"));
}

TEST_F(OpcionesConcurso, LasLetrasFijasOVariables) {
    AnadeConcurso(1, QStringLiteral("LETRAS"), QStringLiteral("2024"),
                  {{"LiteralFijo", false}, {"LiteralVariable", false}, {"LetrasEnviar", "ABC"}});
    ASSERT_NE(Abre(), nullptr);
    // A row with neither mark set shows as fixed: the window falls back on LiteralFijo, so one of
    // the two buttons is selected even then.
    EXPECT_TRUE(v->LiteralFijo->isChecked());
    EXPECT_FALSE(v->LiteralVariable->isChecked());
    Tecla(Qt::Key_F3);
    EXPECT_EQ(Caja(45), QStringLiteral("ABC"));
    v->LiteralVariable->click();
    EXPECT_TRUE(v->LiteralVariable->isChecked());
    EXPECT_FALSE(v->LiteralFijo->isChecked());
    EXPECT_EQ(Caja(45), QString());
    v->LiteralVariable->click();  // an option button stays selected
    EXPECT_TRUE(v->LiteralVariable->isChecked());
    v->LiteralFijo->click();
    EXPECT_EQ(QApplication::focusWidget(), v->Text3(45));
}

// Box 45 holds the letters of the contest shown, whichever was shown before.
TEST_F(OpcionesConcurso, AlMostrarOtroConcursoLasLetrasSonLasSuyas) {
    AnadeConcurso(1, QStringLiteral("FIJAS"), QStringLiteral("2024"),
                  {{"LiteralFijo", true}, {"LiteralVariable", false}, {"LetrasEnviar", "ABC"}});
    AnadeConcurso(2, QStringLiteral("SIN MARCA"), QStringLiteral("2024"),
                  {{"LiteralFijo", false}, {"LiteralVariable", false}, {"LetrasEnviar", "XYZ"}});
    ASSERT_NE(Abre(), nullptr);
    // The middle contest has neither mark, so LiteralFijo is already selected when it is shown and
    // the button doesn't change; the letters must still go from ABC to XYZ.
    for (auto [numero, letras] : {std::pair{1, "ABC"}, {2, "XYZ"}, {1, "ABC"}}) {
        QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
        v->Combo1->setCurrentIndex(v->Combo1->findData(numero));
        QTest::mouseClick(v->Aceptar, Qt::LeftButton);
        EXPECT_EQ(Caja(45), QString::fromLatin1(letras)) << numero;
        EXPECT_TRUE(v->LiteralFijo->isChecked()) << numero;
    }
}

TEST_F(OpcionesConcurso, SeGuardanYSeMuestranLasCuarentaYCuatro) {
    AnadeConcurso(1, QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_NE(Abre(), nullptr);
    const QStringList nombres = v->NombresOpciones();
    EXPECT_EQ(nombres.size(), 42);
    // Each field alone through a row written by the window and shown again.
    for (const QString& control : nombres + QStringList{"LiteralVariable"}) {
        SCOPED_TRACE(control.toStdString());
        bv::qso::Qso().EstadoEntrada.clear();
        for (const QString& n : nombres) {
            // Signals are blocked so that the rules between boxes don't run: they would check or
            // clear others, and exactly one option has to be set for the count below.
            v->Opcion(n)->blockSignals(true);
            v->Opcion(n)->setChecked(n == control);
            v->Opcion(n)->blockSignals(false);
        }
        v->LiteralFijo->setChecked(control != QStringLiteral("LiteralVariable"));
        v->LiteralVariable->setChecked(control == QStringLiteral("LiteralVariable"));
        bv::db::Recordset* rs = v->ConsultaConcursos();
        rs->edit();
        v->GrabaOpcionesMult(*rs);
        rs->update();
        rs->findFirst(QStringLiteral("NumeroOrden = ?"), {1});
        // Two boxes have a name that differs from their field: CadaSubfijo is stored in
        // PorCadaSubfijo and CQPorDia in CqPorDia.
        const QString campo = control == QStringLiteral("CadaSubfijo") ? QStringLiteral("PorCadaSubfijo")
                              : control == QStringLiteral("CQPorDia")  ? QStringLiteral("CqPorDia")
                                                                       : control;
        EXPECT_TRUE(rs->value(campo).toBool());
        int verdaderos = 0;
        // The flags lie in fields 81 to 125 and 132 to 135. Fields 126 to 131 between them are
        // texts, ModoNuevoUser5 to ModoNuevoUser10, and have to be skipped: QVariant turns a text
        // such as NO into true. The sum shows that the window wrote the wanted flag and no
        // neighbour: for CadaPais it is 2, itself and LiteralFijo.
        for (int i = 81; i <= 135; ++i) verdaderos += i < 126 || i > 131 ? rs->value(i).toBool() : 0;
        EXPECT_EQ(verdaderos, control == QStringLiteral("LiteralVariable") ? 1 : 2);  // with LiteralFijo
        v->MuestraOpcionesMult();
        if (control == QStringLiteral("LiteralVariable")) {
            EXPECT_TRUE(v->LiteralVariable->isChecked());
        } else {
            EXPECT_TRUE(v->LiteralFijo->isChecked());
        }
    }
}

TEST_F(OpcionesConcurso, UnPorBandaGuardadoMarcaSuFamiliaYElFormatoSeLimpia) {
    AnadeConcurso(1, QStringLiteral("A"), QStringLiteral("1"),
                  {{"Multiplicador", "SI"},
                   {"ProvPorBanda", true},
                   {"CadaProv", false},
                   {"PrimerNumero", true},
                   {"UltimaLetra", true}});
    ASSERT_NE(Abre(), nullptr);
    // The row holds CadaProv as false; loading checks it because ProvPorBanda is true, so the
    // per-band mark isn't shown without its family.
    EXPECT_TRUE(M("CadaProv"));
    EXPECT_TRUE(M("ProvPorBanda"));
    EXPECT_TRUE(v->Formato.PrimerNumero);
    v->LimpiaFormatoSubfijo();
    EXPECT_TRUE(v->Formato == bv::concursos::FormatoSubfijo{});
}

TEST_F(OpcionesConcurso, LosBotonesDeListasAbrenSoloParaVerFueraDeEdicion) {
    AnadeConcurso(1, QStringLiteral("A"), QStringLiteral("1"),
                  {{"Multiplicador", "SI"}, {"CadaPais", true}, {"RecibePuntos", "SI"}});
    QVector<qint16> vistas;
    QVector<bool> ocultas;
    // The callback takes the place of the list editor and notes, at the moment it is called, the
    // view-only mark and whether the window is hidden.
    bv::concursos::Ordenes().EditorListas = [&](bv::concursos::FConcursos& f) {
        vistas << Concursos().SoloConsultaListas;
        ocultas << f.isHidden();
    };
    bv::concursos::Ordenes().EditorEspeciales = bv::concursos::Ordenes().EditorListas;
    ASSERT_NE(Abre(), nullptr);
    ASSERT_TRUE(v->ConfMult->isEnabled());
    ASSERT_TRUE(v->Especiales->isEnabled());
    QTest::mouseClick(v->ConfMult, Qt::LeftButton);
    Tecla(Qt::Key_F3);
    QTest::mouseClick(v->Especiales, Qt::LeftButton);
    // ConfMult was clicked before F3, hence 1, view only; Especiales was clicked while modifying,
    // hence 0. The window is hidden during both calls and visible again once they return.
    EXPECT_EQ(vistas, (QVector<qint16>{1, 0}));
    EXPECT_EQ(ocultas, (QVector<bool>{true, true}));
    EXPECT_TRUE(v->isVisible());
    // Coming back does not show the contest again from the start.
    EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("MODIFICAR"));
}

}  // namespace prueba_opcionesconcurso
