// Award activities and province plates in the contest logging window: the
// activity and plate tables, the reference checks against the edition's
// stored QSOs, the combo of references still to receive and its click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/DiplomasConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/ventana/PlacasProvincias.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"

namespace prueba_diplomasconcurso {

using bv::concursos::FLogConcurso;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;
namespace TD = bv::concursos::TablasDiplomas;
using R = TD::Referencias;

const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"}};

struct Qso {
    QString recibido;
    QString enviado = QString();
};

class Diplomas : public bv::concursostest::VentanaLogConcurso {
public:
    // QSOs 1, 2 ... of edition 2024 of `concurso`, saved before the window opens.
    void Guarda(const QString& concurso, const QList<Qso>& qsos) {
        auto libro = Libro();
        const int primero = libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toInt() + 1;
        for (int i = 0; i < qsos.size(); ++i) {
            const Qso& q = qsos[i];
            libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                               "Indicativo, Concurso, Edicion, LiteralRecibido, LiteralEnviado, "
                               "IndicativoPropio) VALUES (?, ?, '10:00', '14', 'SSB', ?, ?, '2024', ?, "
                               "?, 'EA4ZZ')"),
                {primero + i, QDate(2024, 5, 1), QStringLiteral("EA1A%1").arg(primero + i), concurso,
                 q.recibido.isEmpty() ? QVariant() : QVariant(q.recibido),
                 q.enviado.isEmpty() ? QVariant() : QVariant(q.enviado)});
        }
    }
    // Adds the contest and runs the first activation of its window.
    FLogConcurso* Activa(const QString& nombre, Fila cambios = {}) {
        Fila fila = kListo;
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(1, nombre, QStringLiteral("2024"), fila);
        return ActivaLog(1, nombre);
    }
    QStringList Combo(FLogConcurso* f) const {
        QStringList l;
        for (int i = 0; i < f->VariedadesNoContactadas->count(); ++i)
            l << f->VariedadesNoContactadas->itemText(i);
        return l;
    }
    // Titles (or texts, for boxes without a title of their own) of the boxes
    // shown since `desde`, beeps left out.
    QStringList Cajas(int desde = 0) const {
        QStringList l;
        const auto& cajas = script.boxes();
        for (int i = desde; i < cajas.size(); ++i)
            if (cajas[i].kind == bv::ui::RecordedBox::Kind::Message) l << cajas[i].text;
        return l;
    }
    int Vistas() const { return int(script.boxes().size()); }
};

// Each activity row is found from its own name, and only by the comparison it
// asks for; the lists hold what the awards hand out.
TEST(TablasDiplomas, CadaActividadPorSuNombreYSusListas) {
    for (const TD::Diploma& d : TD::Diplomas()) {
        const QString nombre = QString::fromUtf8(d.nombre);
        SCOPED_TRACE(d.nombre);
        EXPECT_EQ(TD::DiplomaDe(QString(nombre).remove(u'*')), &d);
        if (d.patron) {
            EXPECT_EQ(TD::DiplomaDe(QString(nombre).replace(u'*', QStringLiteral(" 2024 OTORGANTE"))), &d);
        } else {
            EXPECT_EQ(TD::DiplomaDe(nombre + QStringLiteral(" 2024")), nullptr);
        }
        EXPECT_EQ(TD::DiplomaDe(nombre.toLower().remove(u'*')), nullptr);
    }
    EXPECT_EQ(TD::DiplomaDe(QStringLiteral("DIPLOMA OlmaCB VHF"))->referencias, R::Letras);
    EXPECT_EQ(TD::DiplomaDe(QStringLiteral("PRUEBA")), nullptr);

    EXPECT_EQ(TD::Variedades().size(), 51);
    EXPECT_EQ(TD::Variedades().constLast(), QStringLiteral("2011"));
    EXPECT_EQ(TD::Actividades().size(), 50);
    EXPECT_EQ(TD::Actividades().constLast(), QStringLiteral("A50"));
    EXPECT_EQ(TD::Letras().size(), 29);
    EXPECT_EQ(TD::Letras().join(QString()), QStringLiteral("TROFEODECIMOANIVERSARIOOLMACB"));
    EXPECT_EQ(TD::Letras().count(QStringLiteral("O")), 5);
    EXPECT_EQ(TD::ReferenciasCamino().size(), 29);
    EXPECT_TRUE(TD::ReferenciasCamino().contains(QStringLiteral("LE-08")));
    EXPECT_TRUE(TD::ReferenciasCamino().contains(QStringLiteral("C-04")));
    EXPECT_EQ(TD::ReferenciasParque().size(), 26);
    EXPECT_FALSE(TD::ReferenciasParque().contains(QStringLiteral("P9")));
}

TEST(TablasDiplomas, DistritoPortugues) {
    struct Caso {
        const char *literal, *prefijo, *indicativo;
        bool bien;
    };
    const Caso casos[] = {
        {"CT1", "CT", "CT1ABC", true}, {"CT2", "CT", "CT1ABC", false}, {"", "CT", "CT1ABC", false},
        {"XX", "CT3", "CT3AB", true},  {"XX", "EA", "EA4ZZ", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(bv::concursos::CompruebaDistritoPortugal(QString::fromLatin1(c.literal),
                                                           QString::fromLatin1(c.prefijo),
                                                           QString::fromLatin1(c.indicativo)),
                  c.bien)
            << c.literal << " " << c.prefijo;
}

// A participant sees what the edition has not received yet, and the save
// refuses a variety already received, any case of a listed one passing.
TEST_F(Diplomas, VariedadesDelParticipante) {
    Guarda(QStringLiteral("MELOCOTON DE CIEZA"), {{"EGEA"}, {""}, {"NO ES VARIEDAD"}, {"UFO"}});
    Guarda(QStringLiteral("OTRO"), {{"ROMEA"}});
    FLogConcurso* f = Activa(QStringLiteral("MELOCOTON DE CIEZA"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->VariedadesNoContactadas->isVisibleTo(f));
    EXPECT_TRUE(f->Label38(17)->isVisibleTo(f));
    EXPECT_EQ(f->Label38(17)->text(), QStringLiteral("Variedades Contactadas"));
    EXPECT_TRUE(f->Formato(0)->isChecked());
    EXPECT_EQ(f->VariedadesMelocoton.size(), 51);
    const QStringList combo = Combo(f);
    EXPECT_EQ(combo.size(), 49);
    EXPECT_EQ(combo.constFirst(), QStringLiteral("ALEXANDRA"));
    EXPECT_FALSE(combo.contains(QStringLiteral("EGEA")));
    EXPECT_FALSE(combo.contains(QStringLiteral("UFO")));
    EXPECT_TRUE(combo.contains(QStringLiteral("ROMEA")));

    struct Caso {
        const char* literal;
        const char* caja;  // "" accepted
    };
    const Caso casos[] = {
        {"EGEA", "Variedad ya CONTACTADA"},
        {"egea", "Variedad ya CONTACTADA"},
        {"big top", ""},
        {"BIG TOP", ""},
        {"2011", ""},
        {"PERA", "Variedad inválida"},
        {"ROMEA", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.literal);
        f->CajaActual(C::LiteralEnviado)->setText(QStringLiteral("EGEA"));
        f->CajaActual(C::LiteralRecibido)->setText(QString::fromUtf8(c.literal));
        f->CajaActual(C::Indicativo)->setFocus();
        const int antes = Vistas();
        const bool aceptada = bv::concursos::CompruebaDiplomaAlGrabar(*f, false);
        EXPECT_EQ(aceptada, !*c.caja);
        if (*c.caja) {
            ASSERT_EQ(Cajas(antes).size(), 1);
            const auto& caja = script.boxes().constLast();
            EXPECT_EQ(caja.text, QString::fromUtf8(c.caja));
            EXPECT_EQ(caja.icon, bv::ui::Icon::Critical);
            EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::LiteralRecibido));
        } else {
            EXPECT_EQ(Vistas(), antes);
        }
    }
    const auto titulo = [&](const char* literal) {
        f->CajaActual(C::LiteralRecibido)->setText(QString::fromUtf8(literal));
        bv::concursos::CompruebaDiplomaAlGrabar(*f, false);
        return script.boxes().constLast().title;
    };
    EXPECT_EQ(titulo("EGEA"), QStringLiteral("VARIEDAD REPETIDA"));
    EXPECT_EQ(titulo("PERA"), QStringLiteral("ERROR EN VARIDAD"));
}

// A modified QSO is not counted against itself: its unchanged variety saves,
// another QSO's variety is still refused.
TEST_F(Diplomas, LaModificacionNoSeCuentaASiMisma) {
    Guarda(QStringLiteral("MELOCOTON DE CIEZA"), {{"EGEA"}, {"UFO"}});
    FLogConcurso* f = Activa(QStringLiteral("MELOCOTON DE CIEZA"));
    ASSERT_NE(f, nullptr);
    f->CajaActual(C::NumeroQso)->setText(QStringLiteral("1"));
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("EGEA"));
    EXPECT_TRUE(bv::concursos::CompruebaDiplomaAlGrabar(*f, true));
    // A new QSO counts every stored one.
    EXPECT_FALSE(bv::concursos::CompruebaDiplomaAlGrabar(*f, false));
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("UFO"));
    EXPECT_FALSE(bv::concursos::CompruebaDiplomaAlGrabar(*f, true));
    EXPECT_EQ(Cajas(), QStringList({QStringLiteral("Variedad ya CONTACTADA"),
                                    QStringLiteral("Variedad ya CONTACTADA")}));
}

// The granting station sends the references: its sent literal is checked for
// validity only, and its combo always offers every variety.
TEST_F(Diplomas, LaEstacionOtorganteEnviaCualquierVariedad) {
    Guarda(QStringLiteral("MELOCOTON DE CIEZA OTORGANTE"), {{"EGEA", "EGEA"}, {"UFO", "EGEA"}});
    FLogConcurso* f = Activa(QStringLiteral("MELOCOTON DE CIEZA OTORGANTE"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Label38(17)->text(), QStringLiteral("VARIEDADES"));
    EXPECT_EQ(Combo(f).size(), 51);
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("EGEA"));
    f->CajaActual(C::LiteralEnviado)->setText(QStringLiteral("EGEA"));
    EXPECT_TRUE(bv::concursos::CompruebaDiplomaAlGrabar(*f, false));
    f->CajaActual(C::LiteralEnviado)->setText(QStringLiteral("PERA"));
    EXPECT_FALSE(bv::concursos::CompruebaDiplomaAlGrabar(*f, false));
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Variedad inválida")});
    EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(C::LiteralEnviado));
    // A refresh on the way runs for the exact names only.
    bv::concursos::ActualizaDiplomaPendiente(*f);
    EXPECT_EQ(Combo(f).size(), 51);
}

TEST_F(Diplomas, ActividadesDelDiplomaHf) {
    Guarda(QStringLiteral("DIPLOMA OlmaCB HF"), {{"A1"}, {"A50"}});
    FLogConcurso* f = Activa(QStringLiteral("DIPLOMA OlmaCB HF"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Label38(17)->text(), QStringLiteral("Actividad NO Contactada"));
    EXPECT_EQ(Combo(f).size(), 48);
    struct Caso {
        const char* literal;
        const char* caja;
    };
    const Caso casos[] = {
        {"A2", ""},
        {"a49", ""},
        {"A1", "ACTIVIDAD REPETIDA"},
        {"A05", "ERROR EN ACTIVIDAD"},
        {"A51", "ERROR EN ACTIVIDAD"},
        {"A0", "ERROR EN ACTIVIDAD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.literal);
        f->CajaActual(C::LiteralRecibido)->setText(QString::fromUtf8(c.literal));
        const int antes = Vistas();
        EXPECT_EQ(bv::concursos::CompruebaDiplomaAlGrabar(*f, false), !*c.caja);
        if (*c.caja) {
            ASSERT_EQ(Vistas(), antes + 1);
            EXPECT_EQ(script.boxes().constLast().title, QString::fromUtf8(c.caja));
        }
    }
}

// A letter is received as often as the phrase holds it; the refresh takes one
// entry out per QSO, and an empty combo completes the award at every refresh.
TEST_F(Diplomas, LetrasHastaDiplomaCompletado) {
    QList<Qso> qsos;
    for (int i = 0; i < 4; ++i) qsos << Qso{QStringLiteral("O")};
    qsos << Qso{QStringLiteral("B")};
    Guarda(QStringLiteral("DIPLOMA OlmaCB VHF"), qsos);
    FLogConcurso* f = Activa(QStringLiteral("DIPLOMA OlmaCB VHF"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Label38(17)->text(), QStringLiteral("Letra NO Contactada"));
    EXPECT_EQ(Combo(f).size(), 24);
    EXPECT_EQ(Combo(f).count(QStringLiteral("O")), 1);
    EXPECT_FALSE(Combo(f).contains(QStringLiteral("B")));

    const auto comprueba = [&](const char* letra) {
        f->CajaActual(C::LiteralRecibido)->setText(QString::fromLatin1(letra));
        const int antes = Vistas();
        const bool bien = bv::concursos::CompruebaDiplomaAlGrabar(*f, false);
        return bien ? QString() : Vistas() > antes ? script.boxes().constLast().title : QStringLiteral("?");
    };
    EXPECT_EQ(comprueba("O"), QString());  // the fifth O
    EXPECT_EQ(comprueba("B"), QStringLiteral("LETRA REPETIDA"));
    EXPECT_EQ(comprueba("X"), QStringLiteral("ERROR EN LETRA"));
    EXPECT_EQ(comprueba("t"), QString());
    Guarda(QStringLiteral("DIPLOMA OlmaCB VHF"), {{"O"}});
    EXPECT_EQ(comprueba("O"), QStringLiteral("LETRA REPETIDA"));

    // Every letter still missing received: the award is complete.
    QList<Qso> resto;
    for (const QString& l : Combo(f))
        if (l != QLatin1String("O")) resto << Qso{l};
    Guarda(QStringLiteral("DIPLOMA OlmaCB VHF"), resto);
    const int antes = Vistas();
    bv::concursos::ActualizaDiplomaPendiente(*f);
    EXPECT_EQ(Combo(f), QStringList());
    ASSERT_EQ(Vistas(), antes + 1);
    const auto& caja = script.boxes().constLast();
    EXPECT_EQ(caja.text, QStringLiteral("DIPLOMA COMPLETADO"));
    EXPECT_EQ(caja.icon, bv::ui::Icon::None);
    bv::concursos::ActualizaDiplomaPendiente(*f);
    EXPECT_EQ(Cajas(antes), QStringList(2, QStringLiteral("DIPLOMA COMPLETADO")));
}

// The neighbourhood, park and way references on Enter in either literal box.
TEST_F(Diplomas, ReferenciasDeBarriosParquesYCamino) {
    struct Caso {
        const char* concurso;
        C caja;
        const char* texto;
        const char* mensaje;  // "" accepted
    };
    const char* prefijoBarrio =
        "Falta el prefijo del BARRIO o es incorrecto, debe empezar por B seguida del número de BARRIO";
    const char* parque =
        "Falta la referencia o no es correcta. Solo es necesario introducir el prefijo de la activación, por "
        "ejemplo: P1";
    const Caso casos[] = {
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralRecibido, "B33", ""},
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralEnviado, "B1", ""},
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralRecibido, "B34",
         "El NÚMERO de BARRIO debe ser desde 1 a 33"},
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralRecibido, "B0",
         "El NÚMERO de BARRIO debe ser desde 1 a 33"},
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralRecibido, "BX", "El NÚMERO de BARRIO no es correcto"},
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralRecibido, "33", prefijoBarrio},
        {"DIPLOMA BARRIOS DE ALICANTE 2024", C::LiteralRecibido, "B", prefijoBarrio},
        {"TROFEO PARQUES DE ALICANTE", C::LiteralRecibido, "P8", ""},
        {"TROFEO PARQUES DE ALICANTE", C::LiteralRecibido, "P9", parque},
        {"TROFEO PARQUES DE ALICANTE", C::LiteralRecibido, "M1", "Parque ya CONTACTADO"},
        {"TROFEO PARQUES DE ALICANTE", C::LiteralEnviado, "M1", "Parque ya CONTACTADO"},
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralRecibido, "LE-08", ""},
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralEnviado, "LE-09", "Falta la referencia o no es correcta"},
        {"DIPLOMA CAMINO DE SANTIAGO", C::LiteralRecibido, "LE-8", "Falta la referencia o no es correcta"},
        // Other contests check nothing.
        {"DIPLOMA CAMINO DE SANTIAGO 2024", C::LiteralRecibido, "LE-8", ""},
    };
    Guarda(QStringLiteral("TROFEO PARQUES DE ALICANTE"), {{"M1"}});
    QString abierto;
    FLogConcurso* f = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.concurso) + " " + c.texto);
        if (abierto != QString::fromUtf8(c.concurso)) {
            if (f) {
                delete f;
                bv::concursos::ReiniciaConcursos();
            }
            if (v && Cierra()) v = nullptr;
            Ejecuta(QStringLiteral("DELETE FROM Concursos"));
            abierto = QString::fromUtf8(c.concurso);
            f = Activa(abierto);
            ASSERT_NE(f, nullptr);
        }
        f->CajaActual(c.caja)->setText(QString::fromUtf8(c.texto));
        const int antes = Vistas();
        EXPECT_EQ(bv::concursos::CompruebaReferenciaLiteral(*f, c.caja), !*c.mensaje);
        EXPECT_EQ(Cajas(antes), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
}

// The QSO being modified does not count against its own park.
TEST_F(Diplomas, ElParqueDelQsoQueSeModifica) {
    Guarda(QStringLiteral("TROFEO PARQUES DE ALICANTE"), {{"M1"}, {"T2"}});
    FLogConcurso* f = Activa(QStringLiteral("TROFEO PARQUES DE ALICANTE"));
    ASSERT_NE(f, nullptr);
    f->EstadoConcurso = QStringLiteral("MODIFICAR");
    f->CajaActual(C::NumeroQso)->setText(QStringLiteral("1"));
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("M1"));
    EXPECT_TRUE(bv::concursos::CompruebaReferenciaLiteral(*f, C::LiteralRecibido));
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("T2"));
    EXPECT_FALSE(bv::concursos::CompruebaReferenciaLiteral(*f, C::LiteralRecibido));
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Parque ya CONTACTADO")});
}

// At the save the neighbourhood award checks the sent reference of the
// activating station and the received one of the others; a modification
// checks neither.
TEST_F(Diplomas, BarrioAlGrabarSegunLaCategoria) {
    for (const bool activadora : {false, true}) {
        SCOPED_TRACE(activadora);
        if (v && Cierra()) v = nullptr;
        Ejecuta(QStringLiteral("DELETE FROM Concursos"));
        FLogConcurso* f = Activa(QStringLiteral("DIPLOMA BARRIOS DE ALICANTE"),
                                 {{"Categoria", activadora ? "ESTACION ACTIVADORA" : "QRP"}});
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->VariedadesNoContactadas->isVisibleTo(f));
        const C mala = activadora ? C::LiteralEnviado : C::LiteralRecibido;
        const C buena = activadora ? C::LiteralRecibido : C::LiteralEnviado;
        f->CajaActual(mala)->setText(QStringLiteral("B40"));
        f->CajaActual(buena)->setText(QStringLiteral("B4"));
        EXPECT_FALSE(bv::concursos::CompruebaDiplomaAlGrabar(*f, false));
        EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(mala));
        EXPECT_TRUE(bv::concursos::CompruebaDiplomaAlGrabar(*f, true));
        f->CajaActual(mala)->setText(QStringLiteral("B4"));
        f->CajaActual(buena)->setText(QStringLiteral("B40"));
        EXPECT_TRUE(bv::concursos::CompruebaDiplomaAlGrabar(*f, false));
        delete f;
        bv::concursos::ReiniciaConcursos();
    }
}

// A click on the combo copies the reference once the callsign is taken,
// into the box this station receives (or, granting, sends) it in.
TEST_F(Diplomas, ClickEnElComboDePendientes) {
    struct Caso {
        const char* concurso;
        bool tecleado;
        const char* estado;
        C destino;
        bool copia;
    };
    const Caso casos[] = {
        {"DIPLOMA OlmaCB HF", true, "ALTA", C::LiteralRecibido, true},
        {"DIPLOMA OlmaCB HF OTORGANTE", true, "ALTA", C::LiteralEnviado, true},
        {"DIPLOMA OlmaCB HF", false, "ALTA", C::Indicativo, false},
        {"DIPLOMA OlmaCB HF", false, "MODIFICAR", C::Indicativo, false},
        {"DIPLOMA OlmaCB HF", false, "", C::FechaQso, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.concurso) + " " + c.estado);
        if (v && Cierra()) v = nullptr;
        Ejecuta(QStringLiteral("DELETE FROM Concursos"));
        FLogConcurso* f = Activa(QString::fromUtf8(c.concurso));
        ASSERT_NE(f, nullptr);
        f->IndicativoTecleado = c.tecleado;
        f->EstadoConcurso = QString::fromLatin1(c.estado);
        f->CajaActual(C::LiteralRecibido)->clear();
        f->CajaActual(C::LiteralEnviado)->clear();
        f->VariedadesNoContactadas->setFocus();
        // Down on the closed combo picks the next entry, as a click on it does.
        QTest::keyClick(f->VariedadesNoContactadas, Qt::Key_Down);
        // The callsign box refills the pending list when it takes the focus.
        if (c.destino != C::Indicativo)
            EXPECT_EQ(f->VariedadesNoContactadas->currentText(), QStringLiteral("A2"));
        EXPECT_EQ(QApplication::focusWidget(), f->CajaActual(c.destino));
        if (c.copia) {
            EXPECT_EQ(f->CajaActual(c.destino)->text(), QStringLiteral("A2"));
        } else {
            EXPECT_TRUE(f->CajaActual(C::LiteralRecibido)->text().isEmpty());
            EXPECT_TRUE(f->CajaActual(C::LiteralEnviado)->text().isEmpty());
        }
        delete f;
        bv::concursos::ReiniciaConcursos();
    }
}

// The plate lists after the first activation, every province of the table
// found by its name, the renamed and bilingual names, and names of nowhere.
TEST_F(Diplomas, MatriculasDeLasProvincias) {
    FLogConcurso* f = Activa(QStringLiteral("CONCURSO ARAGON"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListaMatricula->count(), 52);
    ASSERT_EQ(f->ListaProvMatricula->count(), 52);
    EXPECT_EQ(f->ListaMatricula->item(32)->text(), QStringLiteral("M"));
    EXPECT_EQ(f->ListaProvMatricula->item(32)->text(), QStringLiteral("MADRID"));
    EXPECT_FALSE(f->ListaMatricula->isVisibleTo(f));

    const auto& placas = bv::concursos::TablasPlacas::Placas();
    for (size_t i = 0; i < placas.size(); ++i) {
        QString provincia = QString::fromUtf8(placas[i].provincia), matricula = QStringLiteral("X");
        bv::concursos::ObtieneMatriculaProvincia(*f, matricula, provincia);
        EXPECT_EQ(matricula, QString::fromUtf8(placas[i].codigo)) << placas[i].provincia;
    }
    struct Caso {
        const char* provincia;
        const char* matricula;
        const char* nombre;  // the name as the look-up leaves it
    };
    const Caso casos[] = {
        {"TERUEL", "TE", "TERUEL"},
        {"Tenerife", "TF", "Tenerife"},
        {"LAS PALMAS", "GC", "LAS PALMAS"},
        {"La Coruña", "C", "A CORUÑA"},
        {"ORENSE", "OU", "OURENSE"},
        {"lerida", "L", "LLEIDA"},
        {"LA RIOJA", "LO", "LOGROÑO"},
        {"ISLAS BALEARES", "IB", "BALEARES"},
        {"ILLES BALEARS", "IB", "BALEARES"},
        {"GERONA", "GI", "GERONA"},
        {"Girona", "GI", "GERONA"},
        {"BRETAGNE", "", "BRETAGNE"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        QString provincia = QString::fromUtf8(c.provincia), matricula = QStringLiteral("X");
        bv::concursos::ObtieneMatriculaProvincia(*f, matricula, provincia);
        EXPECT_EQ(matricula, QString::fromUtf8(c.matricula)) << c.provincia;
        EXPECT_EQ(provincia, QString::fromUtf8(c.nombre)) << c.provincia;
    }
}

}  // namespace prueba_diplomasconcurso
