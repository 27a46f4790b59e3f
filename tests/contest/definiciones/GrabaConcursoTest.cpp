// Creating, checking and modifying a contest through the window: the stored
// row and lists, each refusal with its box and focus, the rename of the
// contest's QSOs and the new edition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "Prueba.h"
#include "contest/definiciones/ListProv.h"
#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "support/Ventana.h"

namespace prueba_grabaconcurso {

using bv::concursos::Concursos;
using bv::concursos::FConcursos;
using bv::db::Database;
using bv::ui::Icon;

// Columna and the column check read values through this, so expected strings use its form: a
// ticked flag reads "-1", an unticked one "0" and a date "01-03-2025". Volcado uses plain toString
// instead, so its output must not be compared with theirs.
QString Texto(const QVariant& v) {
    return bv::concursos::TextoCampoConcurso(v);
}

// Every row of every table of a database, as text.
QStringList Volcado(const QString& ruta) {
    // Reading through a read-only connection of its own means the dump shows what was stored in
    // the file and cannot alter it. Tests take one dump before an action and one after, and equal
    // lists mean that no row changed.
    auto base = Database::open(ruta, Database::Mode::ReadOnly);
    QStringList r;
    for (const QString& tabla : base->tableNames()) {
        auto rs = base->openRecordset(QStringLiteral("Select * From %1").arg(tabla), bv::db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            // The table name leads the row, so the same values in two tables give different lines.
            // A table without rows adds nothing to the dump.
            QStringList fila{tabla};
            // Null and empty text both come out as an empty string, so two dumps cannot tell them
            // apart. Where that matters, a test has to ask isNull itself.
            for (int i = 0; i < rs->fieldCount(); ++i) fila << rs->value(i).toString();
            r << fila.join(u'|');
        }
    }
    return r;
}

// What a stored contest needs to pass the checks.
const bv::concursostest::Fila kCompleto{
    {"ModoConcurso", "SSB"},     {"FechaInicio", QDate(2024, 5, 1)}, {"HoraInicio", "08:00"},
    {"FechaFinal", QDate(2024, 5, 2)}, {"HoraFinal", "20:00"},       {"RepiteEstacion", "NO"},
    {"MonoOperador", "SI"},      {"UnaBanda", "NO"},                 {"TodaBanda", "SI"},
    {"MultiOperador", "NO"},     {"UnTransmisor", "SI"},             {"MultiTransmisor", "NO"},
    {"LocatorConcurso", "IN80DO"}, {"Categoria", "QRP"}};

// Fixture for the tests below. Completo puts finished contests in the database before the window
// opens, while Crea and Pon fill the window's boxes and Acepta submits them. Campo and Columna
// then read the file directly, so a test compares what the window shows with what was really
// stored.
class GrabaConcursoTest : public bv::concursostest::VentanaConcursos {
public:
    // The base fixture finishes first and the contest state is reset after it, so the reset comes
    // last and the next test does not start with this one's contest loaded.
    void TearDown() override {
        VentanaConcursos::TearDown();
        bv::concursos::ReiniciaConcursos();
    }
    // Starts from a copy of kCompleto and lays cambios over it: a key already there is replaced
    // and a new one is added. With {"CadaProv", true} the row keeps the 14 base values and gains a
    // fifteenth. Call it before Abre when the window must load the contest.
    int Completo(int numero, const QString& nombre, const QString& edicion, bv::concursostest::Fila cambios = {}) {
        bv::concursostest::Fila f = kCompleto;
        for (auto& [k, val] : cambios) f[k] = val;
        return AnadeConcurso(numero, nombre, edicion, f);
    }
    // A new contest with everything the checks ask for.
    void Crea(const QString& nombre = QStringLiteral("PRUEBA")) {
        // The click comes first because it puts the window in the "ALTA" state, and the boxes are
        // filled after it. The edition is left alone, so the window's own value, the current year,
        // stands. Dates and hours are typed in mixed forms on purpose: "01/03/2025" and "0800"
        // must be stored as 01-03-2025 and 08:00. Aceptar is not pressed, so the caller can still
        // spoil or change a box.
        QTest::mouseClick(v->AltaReg, Qt::LeftButton);
        Pon(1, nombre);
        Pon(3, QStringLiteral("SSB"));
        Pon(5, QStringLiteral("01/03/2025"));
        Pon(6, QStringLiteral("0800"));
        Pon(7, QStringLiteral("02-03-2025"));
        Pon(8, QStringLiteral("2359"));
    }
    // Sets the text directly, without key presses or a double click. Tests that depend on what
    // those gestures trigger use Tecla or DobleClick instead.
    void Pon(int caja, const QString& texto) { v->Text3(caja)->setText(texto); }
    void Acepta() { QTest::mouseClick(v->Aceptar, Qt::LeftButton); }
    QVariant Campo(const QString& sql, const QVariantList& valores = {}) {
        return Database::open(Ruta(), Database::Mode::ReadOnly)->scalar(sql, valores);
    }
    // Gives one string per row, with the fields joined by "|", in the order the query returns
    // them, so a test that relies on the order needs an Order By. An empty ruta means the contest
    // database; pass Libro() to read the logbook.
    QStringList Columna(const QString& sql, const QVariantList& valores = {}, const QString& ruta = {}) {
        auto rs = Database::open(ruta.isEmpty() ? Ruta() : ruta, Database::Mode::ReadOnly)
                      ->openRecordset(sql, bv::db::RecordsetType::Snapshot, valores);
        QStringList r;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fila;
            for (int i = 0; i < rs->fieldCount(); ++i) fila << Texto(rs->value(i));
            r << fila.join(u'|');
        }
        return r;
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // The QSOs live in this second file, apart from the contest database at Ruta(). A rename
    // therefore has to change two files, and the rename test checks both.
    QString Libro() const { return carpeta.file(QStringLiteral("Vortana.Mdb")); }
    void AnadeQso(const QString& concurso, const QString& edicion) {
        Database::open(Libro())->execute(
            QStringLiteral("INSERT INTO LibroRidedir (Indicativo, Concurso, Edicion) VALUES ('EA1AA', ?, ?)"),
            {concurso, edicion});
    }
};

TEST_F(GrabaConcursoTest, ElAltaGuardaLaFilaEsperadaColumnaAColumna) {
    // Answers are queued before the window opens, because a box takes its answer from the script
    // at the moment it is shown.
    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    ASSERT_NE(Abre(), nullptr);
    Crea();
    Pon(4, {});
    // A lone dash is accepted as a number here: it is stored as -1, the last value expected below,
    // while the box goes on showing "-".
    Pon(80, QStringLiteral("-"));
    Pon(61, {});
    Pon(45, QStringLiteral("NADA"));  // box 37 "NO": not stored
    // Box indexes and user column numbers differ by a fixed step: band box 15 is stored in
    // BandaUsuario7 (15 - 8) and mode box 20 in ModoUsuario13 (20 - 7). The loops further down
    // check that the neighbouring columns stay unticked.
    v->SSCheck2(15)->setChecked(true);
    v->SSCheck1(20)->setChecked(true);
    Acepta();
    ASSERT_EQ(script.boxes().size(), 2) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(script.boxes()[1].text, QStringLiteral("Alta de Concurso efectuada"));
    EXPECT_EQ(script.boxes()[1].title, QStringLiteral("ALTA"));
    EXPECT_EQ(script.boxes()[1].icon, Icon::Information);

    // The test never sets the edition, so the current year is what the window must have put there
    // by itself.
    const QString ano = QString::number(QDate::currentDate().year());
    // The list follows the column order of the table, so its index is the column position: 0 to 8
    // here, then 14 bands (9 to 22), 12 modes (23 to 34), and the rest up to 80. Adding or moving
    // a column shifts everything after it.
    QStringList esperado{"1", "PRUEBA", ano, "SSB", "", "01-03-2025", "08:00", "02-03-2025", "23:59"};
    // These bands are the ones ticked in a new contest without the test touching them, and the
    // same goes for mode 4 in the next loop.
    for (int b = 0; b <= 13; ++b) esperado << (QList<int>{1, 2, 4, 6, 8}.contains(b) ? "SI" : "NO");
    for (int m = 0; m <= 11; ++m) esperado << (m == 4 ? "SI" : "NO");
    esperado << "SI" << "NO" << "NO" << "SI" << "SI" << "NO" << "NO" << "SI" << "NO" << "" << ""  // 35..45
             << "0" << "NO" << "IN80DO" << "BAJA POTENCIA (100 W)" << "SI" << "NO" << "" << "NO"  // 46..53
             << "SI" << "NO" << "SI" << "NO" << "SI" << "NO" << "";                               // 54..60
    esperado << "0";  // blanked
    for (int i = 62; i <= 79; ++i) esperado << "1";
    // The "-" typed in box 80.
    esperado << "-1";
    auto base = Database::open(Ruta(), Database::Mode::ReadOnly);
    auto fila = base->openRecordset(QStringLiteral("Select * From Concursos"), bv::db::RecordsetType::Snapshot);
    ASSERT_EQ(fila->recordCount(), 1);
    for (int i = 0; i <= 80; ++i) EXPECT_EQ(Texto(fila->value(i)).toStdString(), esperado[i].toStdString()) << "posición " << i;
    EXPECT_FALSE(fila->value(4).isNull());  // the empty text, not Null
    for (int i = 126; i <= 131; ++i) EXPECT_EQ(fila->text(i), QStringLiteral("NO")) << i;
    for (int b = 6; b <= 11; ++b)
        EXPECT_EQ(fila->value(QStringLiteral("BandaUsuario%1").arg(b)).toBool(), b == 7) << b;
    for (int m = 11; m <= 25; ++m)
        EXPECT_EQ(fila->value(QStringLiteral("ModoUsuario%1").arg(m)).toBool(), m == 13) << m;
    EXPECT_EQ(fila->value(QStringLiteral("Version")).toInt(), 1);
    for (const QString& opcion : v->NombresOpciones()) {
        // One option is stored under a column name that differs from its own: CadaSubfijo goes to
        // PorCadaSubfijo. The others use the option's name as it is.
        const QString campo = opcion == QStringLiteral("CadaSubfijo") ? QStringLiteral("PorCadaSubfijo")
                                                                      : opcion;
        EXPECT_EQ(fila->value(campo).toBool(), v->Opcion(opcion)->isChecked()) << opcion.toStdString();
    }

    // The creation takes number 1, records it as the last one used and makes the new contest the
    // active one, both in the same control row.
    EXPECT_EQ(Columna(QStringLiteral("Select UltimoConcurso, ConcursoActivo From ControlConcursos")),
              QStringList{QStringLiteral("1|1")});
    ASSERT_EQ(v->Combo1->count(), 1);
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("PRUEBA .- Edición: ") + ano);
    EXPECT_EQ(v->Combo1->currentData().toInt(), 1);
    // An empty state means the window has left "ALTA" and is no longer editing. The lines after it
    // check that the new contest is loaded and shown as stored.
    EXPECT_TRUE(bv::qso::Qso().EstadoEntrada.isEmpty());
    EXPECT_TRUE(Concursos().ConcursoCargado);
    EXPECT_EQ(Caja(8), QStringLiteral("23:59"));
    EXPECT_EQ(Caja(80), QStringLiteral("-"));
    EXPECT_TRUE(v->Amplia->isEnabled());
}

TEST_F(GrabaConcursoTest, LosValoresQueLasComprobacionesCorrigenSeGuardanCorregidos) {
    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    ASSERT_NE(Abre(), nullptr);
    Crea();
    Pon(43, QStringLiteral("SI"));
    // 24 hours is beyond what an hh:mm value can hold, so the check turns it into 23:59 instead of
    // refusing it. Both the row and the box must end up with the corrected value.
    Pon(44, QStringLiteral("24"));
    Pon(36, QStringLiteral("SI"));  // points are sent: the locators are not
    Pon(40, QStringLiteral("SI"));
    // Leaves a single mode ticked, box 25, stored as ModoUsuario18 (25 - 7). The creation must
    // accept it, which proves that the check for at least one mode looks beyond the first panel.
    for (int m = 0; m < v->SSCheck1.size(); ++m) v->SSCheck1(m)->setChecked(m == 25);  // second panel only
    Acepta();
    ASSERT_EQ(script.texts().last(), QStringLiteral("Alta de Concurso efectuada"));
    EXPECT_EQ(Columna(QStringLiteral("Select HorasRepeticion, EnviaLocator, RecibeLocator, ModoUsuario18 "
                                     "From Concursos")),
              QStringList{QStringLiteral("23:59|NO|NO|-1")});
    EXPECT_EQ(Caja(44), QStringLiteral("23:59"));
}

// A locator contest with multipliers: the locators on after the multipliers,
// a multiplier family ticked, and Aceptar clicked while the focus sits in a
// box the operator did not change (the multipliers box, where the ticked
// family puts it, or the received-points box reached with Enter): the row
// stored is the one the window showed.
TEST_F(GrabaConcursoTest, LoQueLaVentanaMuestraAlAceptarEsLoQueSeGuarda) {
    ASSERT_NE(Abre(), nullptr);
    const struct {
        const char* nombre;
        int foco;  // 47: left there by the family ticked last; 42: Enter from box 41
    } casos[] = {{"PRUEBA VHF", 47}, {"PRUEBA UHF", 42}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
        Crea(QString::fromLatin1(c.nombre));
        DobleClick(47);
        // Points received are still "SI" after the multipliers go on. They turn to "NO" later,
        // when the locators are switched on, and that change is what the stored row must not miss.
        ASSERT_EQ(Caja(42), QStringLiteral("SI"));
        QCheckBox* pais = v->Opcion(QStringLiteral("CadaPais"));
        ASSERT_TRUE(pais->isEnabled());
        auto marcaPais = [&] {
            // The click lands four pixels from the left edge, on the tick mark, because the middle
            // of a wide check box can fall outside the area that reacts.
            QTest::mouseClick(pais, Qt::LeftButton, {}, QPoint(4, pais->height() / 2));
            // A failed ASSERT inside a lambda leaves the lambda but not the test, so the focus is
            // asserted again after the branches.
            ASSERT_TRUE(pais->isChecked());
            ASSERT_EQ(Foco(), v->Text3(47));
        };
        // The family is ticked before the locators in one case and after them in the other,
        // because ticking it moves the focus to box 47. Ticked last, it leaves the focus there;
        // ticked first, the later gestures can take the focus to box 42.
        if (c.foco == 42) marcaPais();
        DobleClick(36);
        DobleClick(40);
        if (c.foco == 47) {
            marcaPais();
        } else {
            QTest::mouseClick(v->Text3(41), Qt::LeftButton);
            Tecla(Qt::Key_Return);
        }
        ASSERT_EQ(Foco(), v->Text3(c.foco));
        const QString mostrado = QStringList{Caja(36), Caja(40), Caja(42), Caja(47)}.join(u'|');
        // Fixes the starting point before Aceptar: both locators on, points received off,
        // multipliers on. Without it, the comparison between row and window could pass on a wrong
        // but equal state.
        ASSERT_EQ(mostrado.toStdString(), "SI|SI|NO|SI");
        Acepta();
        ASSERT_EQ(script.texts().last(), QStringLiteral("Alta de Concurso efectuada"))
            << script.texts().join(u'|').toStdString();
        // Filtered by name because the contest from the first round is still in the table during
        // the second.
        EXPECT_EQ(Columna(QStringLiteral(
                              "Select EnviaLocator, RecibeLocator, RecibePuntos, Multiplicador, CadaPais "
                              "From Concursos Where Concurso = ?"),
                          {QString::fromLatin1(c.nombre)})
                      .join(u';')
                      .toStdString(),
                  (mostrado + QStringLiteral("|-1")).toStdString());
        EXPECT_EQ(QStringList({Caja(36), Caja(40), Caja(42), Caja(47)}).join(u'|').toStdString(),
                  mostrado.toStdString());
    }
}

// "Prov." turns the letters received to "SI"; the operator who then takes the
// country multiplier instead gets the box back as it was, and the row keeps
// what the window shows. Letters the operator asked for himself stay.
TEST_F(GrabaConcursoTest, LasLetrasQuePusoLaProvinciaSeVanConEllaYSeGuardaLoQueSeVe) {
    ASSERT_NE(Abre(), nullptr);
    const struct {
        const char* nombre;
        bool pedidas;  // box 41 set to "SI" by the operator first
    } casos[] = {{"PRUEBA PAIS", false}, {"PRUEBA LETRAS", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
        Crea(QString::fromLatin1(c.nombre));
        DobleClick(47);
        // The operator's own request has to come before the province is ticked. Afterwards the box
        // would already be at "SI" and the double click would no longer express the same thing.
        if (c.pedidas) DobleClick(41);
        const QString antes = Caja(41);
        EXPECT_EQ(antes, c.pedidas ? QStringLiteral("SI") : QStringLiteral("NO"));
        auto clic = [&](const char* nombre) {
            QCheckBox* caja = v->Opcion(QString::fromLatin1(nombre));
            QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(4, caja->height() / 2));
        };
        // The four clicks take box 41 from "NO" to "SI" and back to "NO" in the first case, and
        // leave it at "SI" throughout in the second. Unticking CadaProv must also clear
        // ProvPorBanda, which no click here unticks.
        clic("CadaProv");
        clic("ProvPorBanda");
        EXPECT_EQ(Caja(41), QStringLiteral("SI"));
        clic("CadaProv");
        clic("CadaPais");
        ASSERT_FALSE(v->Opcion(QStringLiteral("CadaProv"))->isChecked());
        ASSERT_FALSE(v->Opcion(QStringLiteral("ProvPorBanda"))->isChecked());
        ASSERT_TRUE(v->Opcion(QStringLiteral("CadaPais"))->isChecked());
        EXPECT_EQ(Caja(41), antes);
        Acepta();
        ASSERT_EQ(script.texts().last(), QStringLiteral("Alta de Concurso efectuada"))
            << script.texts().join(u'|').toStdString();
        EXPECT_EQ(Columna(QStringLiteral(
                              "Select RecibeLetras, CadaProv, CadaPais From Concursos Where Concurso = ?"),
                          {QString::fromLatin1(c.nombre)})
                      .join(u';'),
                  antes + QStringLiteral("|0|-1"));
        EXPECT_EQ(Caja(41), antes);
    }
}

// One refusal to provoke. prepara spoils a single thing in a contest that Crea has just filled
// correctly, so the message that appears can be put down to that one change.
struct Rechazo {
    const char* caso;
    std::function<void(GrabaConcursoTest&)> prepara;
    const char* texto;  // the start of the message
    const char* titulo;
    Icon icono;
    std::function<QWidget*(FConcursos&)> foco;  // null: not looked at
    // Runs after the refusal and before Cancelar, while the boxes still hold the rejected values.
    // Most cases leave it out.
    std::function<void(GrabaConcursoTest&)> despues = nullptr;
};

QWidget* CajaN(FConcursos& v, int i) {
    return v.Text3(i);
}

// The cases share one window and one database. Each round starts a creation, spoils it, expects
// exactly one message and an unchanged file, and cancels, so the next round starts from the same
// place.
TEST_F(GrabaConcursoTest, CadaComprobacionRechazaConSuMensajeYFocoSinEscribirNada) {
    const char* enBlanco = "Este dato no se puede dejar en blanco";
    const char* hora = "Error en formato de la hora.- Formato admitido: hh:mm.";
    // Builds a function that finds the box when the focus is checked, so the table of cases needs
    // no pointer to the window's widgets.
    auto caja = [](int i) { return [i](FConcursos& v) { return CajaN(v, i); }; };
    // A per-band box counts only with its family's box ticked first.
    auto marca = [](const char* familia, const char* porBanda = nullptr) {
        // Turns the multipliers on, then the family, then its per-band box, and leaves the
        // matching list empty. That empty list, or the missing format for the suffix, is what the
        // creation refuses.
        return [familia, porBanda](GrabaConcursoTest& t) {
            t.Pon(47, QStringLiteral("SI"));
            t.v->Opcion(QString::fromLatin1(familia))->setChecked(true);
            if (porBanda) t.v->Opcion(QString::fromLatin1(porBanda))->setChecked(true);
        };
    };
    const Rechazo casos[] = {
        {"ya existe", [](GrabaConcursoTest& t) { t.Pon(1, QStringLiteral("CQ WW")); t.Pon(2, QStringLiteral("2024")); },
         "Ya hay un concurso con el MISMO NOMBRE y EDICIÓN", "CONCURSO", Icon::Critical, caja(1)},
        {"sin nombre", [](GrabaConcursoTest& t) { t.Pon(1, QStringLiteral("   ")); }, enBlanco, "Concurso",
         Icon::Question, caja(1)},
        {"sin edición", [](GrabaConcursoTest& t) { t.Pon(2, {}); }, enBlanco, "Edicion", Icon::Question, caja(2)},
        {"sin modo", [](GrabaConcursoTest& t) { t.Pon(3, {}); }, enBlanco, "Modo", Icon::Question, caja(3)},
        {"sin fecha de inicio", [](GrabaConcursoTest& t) { t.Pon(5, {}); }, enBlanco, "FECHA DEL CONCURSO",
         Icon::Question, caja(5)},
        {"fecha imposible", [](GrabaConcursoTest& t) { t.Pon(5, QStringLiteral("31/02/2025")); },
         "Error en FORMATO fecha", "VERIFICAR FORMATO FECHA ", Icon::Question, caja(5)},
        {"sin hora de inicio", [](GrabaConcursoTest& t) { t.Pon(6, {}); }, enBlanco, "HORA DEL COMIENZO CONCURSO",
         Icon::Question, caja(6)},
        {"hora de inicio mala", [](GrabaConcursoTest& t) { t.Pon(6, QStringLiteral("2460")); }, hora,
         "VERIFICAR HORA", Icon::Information, caja(6)},
        {"sin fecha final", [](GrabaConcursoTest& t) { t.Pon(7, {}); }, enBlanco, "FECHA DEL CONCURSO",
         Icon::Question, caja(7)},
        {"sin hora final", [](GrabaConcursoTest& t) { t.Pon(8, {}); }, enBlanco, "HORA DEL FINAL CONCURSO",
         Icon::Question, caja(8)},
        {"mismo comienzo y final",
         [](GrabaConcursoTest& t) {
             // The start is 01/03/2025 at 0800 and the end is now 01032025 at 08:00: the same
             // moment written in another way. It must be refused, so the values are compared after
             // conversion, and an equal start and end counts as an error.
             t.Pon(7, QStringLiteral("01032025"));
             t.Pon(8, QStringLiteral("08:00"));
         },
         "Fecha y Hora de comienzo del CONCURSO mayor o igual que la fecha final", "ERROR EN FECHAS",
         Icon::Question, caja(5),
         [](GrabaConcursoTest& t) {  // the boxes show the rewritten values
             EXPECT_EQ(t.Caja(5), QStringLiteral("01-03-2025"));
             EXPECT_EQ(t.Caja(6), QStringLiteral("08:00"));
             EXPECT_EQ(t.Caja(7), QStringLiteral("01-03-2025"));
         }},
        {"sin banda",
         [](GrabaConcursoTest& t) {
             for (int b = 0; b < t.v->SSCheck2.size(); ++b) t.v->SSCheck2(b)->setChecked(false);
         },
         "No hay ninguna BANDA configurada", "VERIFICAR BANDA", Icon::Critical,
         [](FConcursos& v) -> QWidget* { return v.SSCheck2(0); }},
        {"sin modo marcado",
         [](GrabaConcursoTest& t) {
             for (int m = 0; m < t.v->SSCheck1.size(); ++m) t.v->SSCheck1(m)->setChecked(false);
             // The focus is then expected on box 4, so the refusal has to work whichever panel the
             // operator was looking at.
             QTest::mouseClick(t.v->MasModos(0), Qt::LeftButton);  // the second panel in front
         },
         "No hay ningún MODO configurado", "VERIFICAR MODO", Icon::Critical,
         [](FConcursos& v) -> QWidget* { return v.SSCheck1(4); }},
        {"S en un SI/NO", [](GrabaConcursoTest& t) { t.Pon(39, QStringLiteral("S")); },
         "Es OBLIGATORIO poner 'SI' ó 'NO'", "VERIFICAR CAMPO", Icon::Critical, caja(39)},
        {"SI/NO en blanco", [](GrabaConcursoTest& t) { t.Pon(57, {}); }, "Es OBLIGATORIO poner 'SI' ó 'NO'",
         "VERIFICAR CAMPO", Icon::Critical, caja(57)},
        {"repetir sin horas", [](GrabaConcursoTest& t) { t.Pon(43, QStringLiteral("SI")); t.Pon(44, QStringLiteral(" ")); },
         "Falta el número de horas en que se puede REPETIR ESTACIÓN", "VERIFICAR HORAS DE REPETICION",
         Icon::Critical, caja(44)},
        {"repetir a las 12", [](GrabaConcursoTest& t) { t.Pon(43, QStringLiteral("SI")); t.Pon(44, QStringLiteral("12")); },
         hora, "VERIFICAR HORA", Icon::Information, caja(44),
         [](GrabaConcursoTest& t) { EXPECT_EQ(t.Caja(44), QStringLiteral("12")); }},
        {"estaciones especiales sin lista", marca("CadaEstacion"),
         ".- Se ha activado 'multiplicador por Esaciones Especiales'",
         "ERROR MULTIPLICADORES POR ESTACIONES ESPECIALES", Icon::Critical, nullptr},
        {"provincias sin lista", marca("CadaProv", "ProvPorBanda"), ".- Se ha activado 'multiplicador por Provincia'",
         "ERROR MULTIPLICADORES POR PROVINCIAS", Icon::Critical, nullptr},
        {"distritos sin lista", marca("CadaDistrito"), ".- Se ha activado 'multiplicador por Distrito'",
         "ERROR MULTIPLICADORES POR DISTRITOS", Icon::Critical, nullptr},
        {"sufijo sin formato", marca("CadaSubfijo", "SubfijoPorBanda"), ".- Se ha activado 'multiplicador por Subfijo'",
         "ERROR MULTIPLICADORES POR SUBFIJOS", Icon::Critical, nullptr,
         [](GrabaConcursoTest& t) {
             // The table compares just the start of the message. This case also checks its ending,
             // which asks for a format.
             EXPECT_TRUE(t.script.boxes().last().text.endsWith(QStringLiteral("y configure el Formato")));
         }},
    };
    // The first case needs this contest, since it types the same name and edition. The later cases
    // ignore it, but it gives the dump a stored row that must survive.
    Completo(1, QStringLiteral("CQ WW"), QStringLiteral("2024"));
    ConcursoActivo(1);
    ASSERT_NE(Abre(), nullptr);
    // Taken once and compared after every case, so a write made by any refusal is noticed in the
    // round that caused it.
    const QStringList antes = Volcado(Ruta());
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.caso);
        Crea();
        c.prepara(*this);
        // The script keeps the boxes from earlier rounds, so counting starts from the number
        // present just before Aceptar. Boxes of other kinds are skipped, as one message is what
        // the case is about.
        const int cajas = int(script.boxes().size());
        Acepta();
        QVector<bv::ui::RecordedBox> mensajes;
        for (int i = cajas; i < script.boxes().size(); ++i)
            if (script.boxes()[i].kind == bv::ui::RecordedBox::Kind::Message) mensajes << script.boxes()[i];
        ASSERT_EQ(mensajes.size(), 1) << script.texts().join(u'|').toStdString();
        EXPECT_TRUE(mensajes[0].text.startsWith(QString::fromUtf8(c.texto))) << mensajes[0].text.toStdString();
        EXPECT_EQ(mensajes[0].title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(mensajes[0].icon, c.icono);
        if (c.foco) EXPECT_EQ(Foco(), c.foco(*v)) << (Foco() ? Foco()->objectName().toStdString() : "nada");
        if (c.despues) c.despues(*this);
        // A refusal leaves the window in the creation, with the typed values in place, so the
        // operator can correct them.
        EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        EXPECT_EQ(Volcado(Ruta()), antes);
        // Leaves the creation so that the next round can start a new one.
        QTest::mouseClick(v->Cancelar, Qt::LeftButton);
    }
}

TEST_F(GrabaConcursoTest, ElAltaEscribeSoloLasListasQueSusOpcionesUsan) {
    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    ASSERT_NE(Abre(), nullptr);
    Crea();
    Pon(47, QStringLiteral("SI"));
    v->Opcion(QStringLiteral("Otros"))->setChecked(true);  // alone: no province list
    v->Opcion(QStringLiteral("CadaDistrito"))->setChecked(true);
    auto& l = v->Listas;
    l.ListaProv = QStringList{"M", "B"};
    l.ListaExProv = QStringList{"SI", ""};
    l.ListaDistritos = QStringList{"D1", "D2"};
    l.ListaExDistritos = QStringList{"SI", " "};  // ExcluirDistrito not ticked: not excluded
    l.ListaExPaises = QStringList{"EA8"};  // ExcluirPais off
    // These seven lists run in parallel: position 0 in all of them describes EA4URE and position 1
    // describes EA1RCS, so they must keep the same length. The stations are stored because points
    // received stay at "SI", the value a new contest starts with.
    l.ListaEstEsp = QStringList{"EA4URE", "EA1RCS"};
    l.ListaPreEsp = QStringList{"EA4", "EA1"};
    l.ListaDistEsp = QStringList{"", ""};
    l.ListaProvEsp = QStringList{"M", "SA"};
    l.ListaBandaEsp = QStringList{"*", "20"};
    // An empty points entry is stored as 0, as the expected row for EA4URE shows, while "5" is
    // stored as 5.
    l.ListaPuntosEsp = QStringList{"", "5"};
    l.ListaPuntosRefEsp = QStringList{"*", "*"};
    Acepta();
    ASSERT_EQ(script.texts().last(), QStringLiteral("Alta de Concurso efectuada"));
    EXPECT_TRUE(Columna(QStringLiteral("Select * From ListaProv")).isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("Select NumeroOrden, CodigoDistrito, DistritoExcluido From ListaDistritos")),
              (QStringList{"1|D1|0", "1|D2|0"}));
    EXPECT_TRUE(Columna(QStringLiteral("Select * From ListaPaises")).isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("Select Estacion, Provincia, Banda, Puntos From ListaEspeciales")),
              (QStringList{"EA4URE|M|*|0", "EA1RCS|SA|20|5"}));
    // Nobody set the letters received in this test: ticking the district multiplier turned them
    // on, and the row must carry that.
    EXPECT_EQ(Campo(QStringLiteral("Select RecibeLetras From Concursos")).toString(), QStringLiteral("SI"));
    // The window shows what was stored.
    EXPECT_TRUE(v->Listas.ListaProv.isEmpty());
    EXPECT_EQ(v->Listas.ListaDistritos, (QStringList{"D1", "D2"}));
    EXPECT_TRUE(v->Listas.ListaExPaises.isEmpty());
}

TEST_F(GrabaConcursoTest, UnFalloAlEscribirNoDejaNadaEscrito) {
    script.answer(bv::ui::Answer::Ok);
    ASSERT_NE(Abre(), nullptr);
    const QStringList antes = Volcado(Ruta());
    Crea();
    // Set right before Aceptar so that the commit that fails is the one of the creation. The rows
    // have been written inside the transaction by then, so an unchanged dump shows that they were
    // rolled back.
    bv::db::testing::failNextCommit();
    Acepta();
    ASSERT_EQ(script.boxes().last().title, QStringLiteral("ERROR"));
    EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("No se ha podido grabar el CONCURSO.")));
    EXPECT_EQ(Volcado(Ruta()), antes);
    EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    // The contest that failed to be stored must not appear in the list either.
    EXPECT_EQ(v->Combo1->count(), 0);
}

TEST_F(GrabaConcursoTest, LaModificacionPoneLasListasAlDiaConSusOpciones) {
    Completo(1, QStringLiteral("LISTAS"), QStringLiteral("2024"),
             {{"Multiplicador", "SI"}, {"CadaProv", true}, {"CadaDistrito", true}, {"RecibePuntos", "SI"}});
    // The row of contest 2 repeats code 'B', which contest 1 is about to lose. It must survive,
    // which shows that the removal looks at the contest number as well as the code.
    Ejecuta(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES "
                           "(1, 'M', 1), (1, 'B', 0), (2, 'B', 0)"));
    Ejecuta(QStringLiteral("INSERT INTO ListaDistritos (NumeroOrden, CodigoDistrito, DistritoExcluido) "
                           "VALUES (1, 'D1', 0)"));
    Ejecuta(QStringLiteral("INSERT INTO ListaEspeciales (NumeroOrden, Estacion, Puntos) VALUES (1, 'EA4URE', 3)"));
    ConcursoActivo(1);
    ASSERT_NE(Abre(), nullptr);
    // Kept to tell an update from a delete followed by an insert: the province that stays in the
    // list must keep its own row.
    const QString rowidM = Columna(QStringLiteral("Select rowid From ListaProv Where CodigoProv = 'M'")).join(u',');
    QTest::mouseClick(v->ModificarReg, Qt::LeftButton);
    auto& l = v->Listas;
    ASSERT_EQ(l.ListaProv, (QStringList{"M", "B"}));
    l.ListaProv = QStringList{"M", "TO"};  // M kept, B removed, TO new
    // M is marked as excluded here and in the stored row, but the contest does not have province
    // exclusion turned on. It is therefore saved as not excluded, and the window's list comes back
    // with the mark blank.
    l.ListaExProv = QStringList{"SI", ""};
    // The district codes stay loaded in the window; unticking the option is enough for their rows
    // to be deleted and the list emptied.
    v->Opcion(QStringLiteral("CadaDistrito"))->setChecked(false);
    v->Opcion(QStringLiteral("DistritoPorBanda"))->setChecked(false);
    l.ListaEstEsp = QStringList{"EA1RCS"};
    l.ListaPreEsp = QStringList{"EA1"};
    l.ListaDistEsp = QStringList{""};
    l.ListaProvEsp = QStringList{"SA"};
    l.ListaBandaEsp = QStringList{"*"};
    l.ListaPuntosEsp = QStringList{""};
    l.ListaPuntosRefEsp = QStringList{"*"};
    Acepta();
    // Unlike a creation, a modification that goes well shows no box.
    EXPECT_EQ(script.boxes().size(), 0) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(Columna(QStringLiteral("Select NumeroOrden, CodigoProv, ProvExcluida From ListaProv Order By "
                                     "NumeroOrden, CodigoProv")),
              (QStringList{"1|M|0", "1|TO|0", "2|B|0"}));
    EXPECT_EQ(Columna(QStringLiteral("Select rowid From ListaProv Where CodigoProv = 'M'")).join(u','), rowidM);
    EXPECT_EQ(l.ListaExProv, (QStringList{"", ""}));
    EXPECT_TRUE(Columna(QStringLiteral("Select * From ListaDistritos")).isEmpty());
    EXPECT_TRUE(l.ListaDistritos.isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("Select NumeroOrden, Estacion, Provincia, Puntos From ListaEspeciales")),
              QStringList{QStringLiteral("1|EA1RCS|SA|0")});
    EXPECT_TRUE(bv::qso::Qso().EstadoEntrada.isEmpty());
    EXPECT_EQ(Foco(), v->AltaReg);
    EXPECT_TRUE(v->ModificarReg->isEnabled());

    // Points no longer received: every special station goes.
    QTest::mouseClick(v->ModificarReg, Qt::LeftButton);
    Pon(42, QStringLiteral("NO"));
    Acepta();
    EXPECT_TRUE(Columna(QStringLiteral("Select * From ListaEspeciales")).isEmpty());
    EXPECT_TRUE(l.ListaEstEsp.isEmpty() && l.ListaPuntosEsp.isEmpty());
}

// A stored district, not excluded, opened with F3 and accepted as it stands
// in the list editor: no complaint, and stored again unchanged.
TEST_F(GrabaConcursoTest, UnDistritoGuardadoSeModificaSinCambiosYQuedaIgual) {
    Completo(1, QStringLiteral("DISTRITOS"), QStringLiteral("2024"),
             {{"Multiplicador", "SI"}, {"CadaDistrito", true}, {"ExcluirDistrito", true}, {"RecibePuntos", "SI"}});
    Ejecuta(QStringLiteral("INSERT INTO ListaDistritos (NumeroOrden, CodigoDistrito, DistritoExcluido) "
                           "VALUES (1, 'EA1', 0), (1, 'EA8', -1)"));
    ConcursoActivo(1);
    ASSERT_NE(Abre(), nullptr);
    // Ordered by rowid so that the final comparison also notices rows stored again in another
    // order.
    const QString filas = QStringLiteral("Select NumeroOrden, CodigoDistrito, DistritoExcluido From ListaDistritos "
                                         "Order By rowid");
    const QStringList antes = Columna(filas);
    ASSERT_EQ(antes, (QStringList{"1|EA1|0", "1|EA8|-1"}));
    QTest::mouseClick(v->ModificarReg, Qt::LeftButton);
    ASSERT_TRUE(v->ConfMult->isEnabled());
    QStringList mensajes;
    // Registered before ConfMult is clicked, because these steps have to run while the editor is
    // open. espera then confirms that the editor did appear; without that check, a dialog that
    // never opened would pass unnoticed.
    auto editor = bv::test::AlAbrirse<bv::concursos::ListProv>([&](bv::concursos::ListProv& e) {
        // Sends the key to the widget that has the focus if it belongs to the editor, and to the
        // editor itself otherwise, so a key never reaches the main window behind it.
        const auto tecla = [&e](Qt::Key k) {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClick(w && e.isAncestorOf(w) ? w : &e, k);
        };
        QTest::mouseClick(e.Conf[bv::concursos::ListProv::Distritos], Qt::LeftButton);
        for (int fila = 1; fila <= 2; ++fila) {
            // F3 opens the row for changes and F12 accepts it untouched. Only boxes shown by F12
            // are collected, and an empty EstadoFila means the row was accepted.
            tecla(Qt::Key_F3);
            EXPECT_EQ(e.EstadoFila, QStringLiteral("MODIFICAR")) << fila;
            const int cajas = int(script.boxes().size());
            tecla(Qt::Key_F12);
            for (int i = cajas; i < script.boxes().size(); ++i) mensajes << script.boxes()[i].text;
            EXPECT_TRUE(e.EstadoFila.isEmpty()) << fila;
            // If the row was refused, Escape leaves it, so the second row is still tried and the
            // test can reach its end.
            if (!e.EstadoFila.isEmpty()) tecla(Qt::Key_Escape);
            if (fila == 1) tecla(Qt::Key_Down);
        }
        tecla(Qt::Key_F10);
        e.Aceptar->click();
    });
    QTest::mouseClick(v->ConfMult, Qt::LeftButton);
    ASSERT_TRUE(editor.espera());
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'|').toStdString();
    Acepta();
    EXPECT_EQ(script.boxes().size(), 0) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(Columna(filas), antes);
}

TEST_F(GrabaConcursoTest, ElCambioDeNombreRenombraSoloLosQsosDeSuEdicion) {
    // Three contests that overlap on purpose: 1 and 2 share the name, 1 and 3 share the edition.
    // Together with two QSOs of VIEJO 2023 and one of VIEJO 2024, they show whether a rename
    // matches on both values or on the name alone.
    Completo(1, QStringLiteral("VIEJO"), QStringLiteral("2023"));
    Completo(2, QStringLiteral("VIEJO"), QStringLiteral("2024"));
    Completo(3, QStringLiteral("OTRO"), QStringLiteral("2023"));
    for (int i = 0; i < 2; ++i) AnadeQso(QStringLiteral("VIEJO"), QStringLiteral("2023"));
    AnadeQso(QStringLiteral("VIEJO"), QStringLiteral("2024"));
    ConcursoActivo(1);
    ASSERT_NE(Abre(), nullptr);
    const QString qsos = QStringLiteral("Select Concurso, Edicion From LibroRidedir Order By Edicion, Concurso");

    // Changes a single box of the active contest and accepts. After a refusal the window stays in
    // "MODIFICAR", so the caller has to press Cancelar before calling this again.
    auto modifica = [&](int caja, const QString& texto) {
        QTest::mouseClick(v->ModificarReg, Qt::LeftButton);
        Pon(caja, texto);
        Acepta();
    };
    // Refused: a taken name and edition, and an edition-only change onto a taken edition.
    const QStringList antesC = Volcado(Ruta()), antesL = Volcado(Libro());
    // Contest 1 is VIEJO 2023. Renaming it to OTRO would repeat contest 3, and moving it to 2024
    // would repeat contest 2. In both cases the focus goes to the name box, even when the edition
    // was the value changed.
    for (auto [caja, texto] : {std::pair{1, QStringLiteral("OTRO")}, std::pair{2, QStringLiteral("2024")}}) {
        script.answer(bv::ui::Answer::Ok);
        modifica(caja, texto);
        ASSERT_FALSE(script.boxes().isEmpty());
        EXPECT_EQ(script.boxes().last().text, QStringLiteral("Ya hay un concurso con el MISMO NOMBRE y EDICIÓN"));
        EXPECT_EQ(script.boxes().last().title, QStringLiteral("CONCURSO"));
        EXPECT_EQ(script.boxes().last().icon, Icon::Critical);
        EXPECT_EQ(Foco(), v->Text3(1));
        EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("MODIFICAR"));
        EXPECT_EQ(Volcado(Ruta()), antesC);
        EXPECT_EQ(Volcado(Libro()), antesL);
        QTest::mouseClick(v->Cancelar, Qt::LeftButton);
    }
    // A failure in the logbook leaves both files as they were.
    Database::open(Libro())->execute(QStringLiteral(
        "CREATE TRIGGER Niega BEFORE UPDATE ON LibroRidedir BEGIN SELECT RAISE(ABORT, 'negado'); END"));
    // Taken again once the trigger exists, so the comparison after the failure measures what the
    // attempted rename did and nothing else.
    const QStringList conDisparador = Volcado(Libro());
    script.answer(bv::ui::Answer::Ok);
    // The name is free, so the checks pass and the failure comes from the trigger, which aborts
    // the update of the QSOs. The contest row must then keep its old name too, or it would no
    // longer match its QSOs.
    modifica(1, QStringLiteral("NUEVO"));
    ASSERT_FALSE(script.boxes().isEmpty());
    EXPECT_EQ(script.boxes().last().title, QStringLiteral("ERROR"));
    EXPECT_EQ(Volcado(Ruta()), antesC);
    EXPECT_EQ(Volcado(Libro()), conDisparador);
    QTest::mouseClick(v->Cancelar, Qt::LeftButton);
    // Without this the next rename, which has to succeed, would be aborted as well.
    Database::open(Libro())->execute(QStringLiteral("DROP TRIGGER Niega"));

    const int cajas = int(script.boxes().size());
    // The apostrophe would end a text literal if the name were pasted into the SQL, so this rename
    // also checks that names reach both files as plain values.
    modifica(1, QStringLiteral("D'ARTAGNAN"));
    EXPECT_EQ(script.boxes().size(), cajas) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(Columna(qsos, {}, Libro()), (QStringList{"D'ARTAGNAN|2023", "D'ARTAGNAN|2023", "VIEJO|2024"}));
    EXPECT_EQ(Columna(QStringLiteral("Select Concurso From Concursos Order By NumeroOrden")),
              (QStringList{"D'ARTAGNAN", "VIEJO", "OTRO"}));
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("D'ARTAGNAN .- Edición: 2023"));
    EXPECT_EQ(v->Combo1->currentData().toInt(), 1);

    // An edition change leaves the QSOs' edition alone.
    modifica(2, QStringLiteral("2022"));
    // Contest 1 is now edition 2022 while its two QSOs still say 2023: the name is carried over to
    // the logbook, the edition is not.
    EXPECT_EQ(Columna(qsos, {}, Libro()), (QStringList{"D'ARTAGNAN|2023", "D'ARTAGNAN|2023", "VIEJO|2024"}));
    EXPECT_EQ(Campo(QStringLiteral("Select Edicion From Concursos Where NumeroOrden = 1")).toString(),
              QStringLiteral("2022"));
}

TEST_F(GrabaConcursoTest, LaNuevaEdicionCopiaElConcursoYSusListasConElNumeroSiguiente) {
    Completo(1, QStringLiteral("CQ WW"), QStringLiteral("2024"),
             {{"Multiplicador", "SI"}, {"CadaProv", true}, {"Numeral", 25}, {"Manager", "EA4QSL"}});
    Ejecuta(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (1, 'M', 0), "
                           "(1, 'B', 0)"));
    // The counter says 4 although contest 1 is the only one stored. The new number must come from
    // the counter, giving 5, and not from the highest stored number, which would give 2.
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = 4"));
    ConcursoActivo(1);
    ASSERT_NE(Abre(), nullptr);
    ASSERT_TRUE(v->NuevaEdicion->isVisible());
    Tecla(Qt::Key_F8);
    EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_TRUE(v->NuevaEdicionEnCurso);
    EXPECT_EQ(Caja(0), QStringLiteral("5"));
    // What belongs to one edition starts empty: the edition, the dates, the hours and box 46. The
    // rest, such as the name and the manager, is copied.
    for (int i : {2, 5, 6, 7, 8, 46}) EXPECT_TRUE(Caja(i).isEmpty()) << i;
    EXPECT_EQ(Caja(1), QStringLiteral("CQ WW"));
    EXPECT_EQ(Caja(4), QStringLiteral("EA4QSL"));
    // A new edition keeps the name of its contest, so that box is locked and the focus starts at
    // the edition.
    EXPECT_TRUE(v->CajaBloqueada(1));
    EXPECT_EQ(Foco(), v->Text3(2));
    // With the name locked, the edition is the first box that can be reached, so Up wraps round to
    // the last one, 80, and Down returns from there to 2.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Foco(), v->Text3(80));
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Foco(), v->Text3(2));

    // The edition the same name already has is refused by the creation.
    Pon(2, QStringLiteral("2024"));
    for (auto [i, t] : {std::pair{5, "01-05-2025"}, {6, "08:00"}, {7, "02-05-2025"}, {8, "20:00"}})
        Pon(i, QString::fromLatin1(t));
    script.answer(bv::ui::Answer::Ok);
    Acepta();
    EXPECT_EQ(script.texts().last(), QStringLiteral("Ya hay un concurso con el MISMO NOMBRE y EDICIÓN"));

    // After the refusal only the edition is typed again. The dates and hours entered before must
    // still be there, or this second attempt would be refused too.
    Pon(2, QStringLiteral("2025"));
    script.answer(bv::ui::Answer::Ok);
    Acepta();
    ASSERT_EQ(script.texts().last(), QStringLiteral("Alta de Concurso efectuada"));
    EXPECT_FALSE(v->NuevaEdicionEnCurso);
    // The copied provinces follow the originals in the same order, and contest 1 keeps its own
    // rows.
    EXPECT_EQ(Columna(QStringLiteral("Select NumeroOrden, CodigoProv From ListaProv Order By NumeroOrden, rowid")),
              (QStringList{"1|M", "1|B", "5|M", "5|B"}));
    // Numeral was 25 in the original and is 0 here, as its box was cleared and left empty. The
    // manager is carried over.
    EXPECT_EQ(Columna(QStringLiteral("Select Concurso, Edicion, Manager, Numeral, Version From Concursos Where "
                                     "NumeroOrden = 5")),
              QStringList{QStringLiteral("CQ WW|2025|EA4QSL|0|1")});
    EXPECT_EQ(Columna(QStringLiteral("Select UltimoConcurso, ConcursoActivo From ControlConcursos")),
              QStringList{QStringLiteral("5|5")});
}

}  // namespace prueba_grabaconcurso
