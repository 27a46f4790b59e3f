// Saving, modifying and deleting awards through the real window on real
// files: the counter, the rule rows and the award row, the progress, the
// question of a modification, a failure half-way, and Bv40 adding and
// renaming references in another process meanwhile.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>

#include "VentanaApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/GrabaDiploma.h"
#include "platform/ui/MessageBox.h"

using namespace bv::diplomas;
using bv::test::Carpeta;
using bv::test::Nuevo;
using bv::test::Pon;
using bv::test::Ventana;
namespace db = bv::db;

namespace {

// The eighteen rule tables, a valid and an obligatory one for each of nine kinds, then the
// award-list lines, the award rows and the counter. Tests that dump, check or create tables walk
// this list, so a table left out of it would go unchecked.
const char* const kTablas[] = {"PaisesValidos", "PaisesObligados", "ProvValidas",   "ProvObligadas", "RefValidas",
                               "RefObligadas",  "CuaValidas",      "CuaObligadas",  "DistValidos",   "DistObligados",
                               "EstValidas",    "EstObligadas",    "BandasValidas", "BandasObligadas", "ModosValidos",
                               "ModosObligados", "MunValidos",     "MunObligados",  "ListaLog",      "Diploma",
                               "AdmDiplomas"};

// Turns the tables into one text, so that a single comparison shows whether anything was written.
// The filter is a whole WHERE clause, applied to every table but the counter's. With "WHERE 0" the
// result is the table names alone, the form that an award without rows must have.
QString Volcado(db::Database& b, const QString& donde = {}) {
    QString t;
    for (const char* tabla : kTablas) {
        // The counter is no award's row.
        if (!donde.isEmpty() && QLatin1String(tabla) == QLatin1String("AdmDiplomas")) continue;
        auto rs = b.openRecordset(QStringLiteral("SELECT * FROM %1 %2 ORDER BY rowid").arg(QLatin1String(tabla), donde),
                                  db::RecordsetType::Snapshot);
        t += QLatin1String(tabla) + QLatin1Char(':');
        for (; !rs->eof(); rs->moveNext()) {
            // Null is written as ~ to keep it apart from an empty text, which a save could
            // otherwise swap for it unnoticed.
            for (int i = 0; i < rs->fieldCount(); ++i)
                t += (rs->value(i).isNull() ? QStringLiteral("~") : rs->value(i).toString()) + QLatin1Char('|');
            t += QLatin1Char(';');
        }
        t += QLatin1Char('\n');
    }
    return t;
}

// Reads the first column of each row, with the same ~ for Null. Rows come in the query's own
// order, so a test that depends on the order must either ask for it or rely on insertion order.
QStringList Columna(db::Database& b, const QString& sql) {
    QStringList l;
    auto rs = b.openRecordset(sql, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) l << (rs->value(0).isNull() ? QStringLiteral("~") : rs->value(0).toString());
    return l;
}

// Every row written on the window's connection: table and the progress shown then.
struct Cambios {
    // The three lists run in parallel: one entry in each for every row change, holding the table,
    // the bar's value and the label at that moment.
    QStringList tablas;
    QList<int> porcentajes;
    QStringList rotulos;
    QProgressBar* barra = nullptr;
    QLabel* rotulo = nullptr;
    // SQLite calls this during the write itself, so it samples the bar before the window can move
    // it for that row. It must not use the connection, which SQLite forbids inside an update hook;
    // it just reads widgets.
    static void Gancho(void* yo, int, const char*, const char* tabla, sqlite3_int64) {
        auto* c = static_cast<Cambios*>(yo);
        c->tablas << QString::fromUtf8(tabla);
        c->porcentajes << (c->barra ? c->barra->value() : -1);
        c->rotulos << (c->rotulo ? c->rotulo->text() : QString());
    }
    // The hook keeps the address of this object, so it must stay where it was built. A connection
    // holds one update hook at a time, and the awards file has to be open already.
    explicit Cambios(Ventana& z) {
        barra = z.w<QProgressBar>("PanelProceso");
        rotulo = z.w<QLabel>("LabelProceso");
        sqlite3_update_hook(Diplomas().BaseDiplomasAbierta->handle(), &Gancho, this);
    }
    // Removed before the object goes, since a later write on the same connection would call the
    // hook with a dangling pointer.
    ~Cambios() { sqlite3_update_hook(Diplomas().BaseDiplomasAbierta->handle(), nullptr, nullptr); }
    QList<int> De(const QString& tabla) const {
        QList<int> p;
        for (int i = 0; i < tablas.size(); ++i)
            if (tablas[i] == tabla) p << porcentajes[i];
        return p;
    }
};


TEST(GrabaDiploma, UnDiplomaNuevoTomaElContadorMasUnoConSusListasYValores) {
    Carpeta c;
    c.Diploma(2, QStringLiteral("MEDIO"), QStringLiteral("Paises"), QStringLiteral("Usuario"), {false});
    // The counter stands at 4 although the highest award is 2, so the number 5 expected below can
    // come from the counter alone.
    c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("UPDATE AdmDiplomas SET NumeroDiploma = 4"));
    // Declared before the window and therefore destroyed after it, so the scripted answers are
    // still there for any box shown while the window closes.
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    ProgramaDiplomas& e = Diplomas();
    // A failed check touches no table.
    const QString antes = Volcado(*e.BaseDiplomasAbierta);
    z.Pulsa(Qt::Key_F1);
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("SIN CRITERIO"));
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(cajas.boxes().size(), 1);
    // State 2 is an award being created, 3 one being modified, 1 an award shown read-only and 0 no
    // award at all. A failed check stays in 2 with the entry still open.
    EXPECT_EQ(e.EstadoDiplomas, 2);
    EXPECT_EQ(z.Habilitados(), (QStringList{"Aceptar", "Cancelar"}));
    EXPECT_EQ(Volcado(*e.BaseDiplomasAbierta), antes);
    z.Pulsa(Qt::Key_Escape);

    Nuevo(z, QStringLiteral("ZZ Nuevo"));
    Pon(z, "ListaBandas", {"10M", "15M", "20M", "40M"});
    Pon(z, "ListaBandasObligadas", {"20M"});
    // Lines keep the form the window shows, code and name joined by an arrow. Codes without a
    // known name are included, as the code before the arrow is what must be stored.
    Pon(z, "ListaPaises", {"*--->*Todos", "227--->FRANCIA", "999--->?"});
    Pon(z, "ListaPaisesObligados", {"149---> ?"});
    Pon(z, "ListaCua", {"*Todas", "IN80"});
    Pon(z, "ListaEst", {"*"});
    Pon(z, "ListaMunicipios", {"*Todos"});
    Pon(z, "ListaProv", {"MADRID", "ALAVA"});
    Pon(z, "ListaAliasProv", {" ", "ARABA"});
    Pon(z, "ListaRef", {"28079"});
    Pon(z, "ListaEntidades", {""});
    e.Diploma.QsosPorPais = 3;
    e.Diploma.ViaSatelite = true;
    {
        Cambios cambios(z);
        z.Pulsa(Qt::Key_F12);
        // The bar moves after each row, so a write sees the figure left by the row before it. With
        // four bands the rows leave 0, 25, 50 and 75: the writes see 0, 0, 25, 50, and the
        // obligatory band that follows sees 75.
        EXPECT_EQ(cambios.De(QStringLiteral("BandasValidas")), (QList<int>{0, 0, 25, 50}));
        EXPECT_EQ(cambios.De(QStringLiteral("BandasObligadas")), (QList<int>{75}));
        EXPECT_EQ(cambios.rotulos[cambios.tablas.indexOf(QStringLiteral("BandasValidas"))],
                  QStringLiteral("Procesando Bandas Válidas"));
        EXPECT_EQ(cambios.De(QStringLiteral("PaisesObligados")), (QList<int>{0}));
        // The counter after every row of the award.
        EXPECT_EQ(cambios.tablas.last(), QStringLiteral("AdmDiplomas"));
    }
    EXPECT_EQ(cajas.boxes().size(), 1) << cajas.texts().join(QLatin1Char('|')).toStdString();
    db::Database& b = *e.BaseDiplomasAbierta;
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT NumeroDiploma FROM AdmDiplomas")).toInt(), 5);
    for (const char* t : kTablas) {
        if (QLatin1String(t) == QLatin1String("AdmDiplomas") || QLatin1String(t) == QLatin1String("ListaLog")) continue;
        // Every rule row and award row must carry one of the two known numbers, so a row written
        // under 0 or under the old counter value would be counted.
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NumeroDiploma NOT IN (2, 5)")
                               .arg(QLatin1String(t)))
                      .toInt(),
                  0)
            << t;
    }
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Dxcc FROM PaisesValidos WHERE NumeroDiploma = 5")),
              (QStringList{"*", "227", "999"}));
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Dxcc FROM PaisesObligados")), QStringList{"149"});
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Cuadricula FROM CuaValidas")), (QStringList{"*", "IN80"}));
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Estacion FROM EstValidas")), QStringList{"*"});
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Municipio FROM MunValidos")), QStringList{"*"});
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Alias FROM ProvValidas")), (QStringList{" ", "ARABA"}));
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Entidad FROM RefValidas")), QStringList{""});
    // quote() keeps Null and empty text apart and stops a Null from making the whole concatenation
    // Null. The dates are stored as Null and the two texts as '', then come user 1, 3 QSOs per
    // country, satellite 1 and four confirmations at 0.
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT quote(FechaDesde) || quote(FechaHasta) || quote(Modo) || "
                                        "quote(ReferenciaTipo) || Usuario || QsosPorPais || ViaSatelite || "
                                        "ConfirmadoPorLOTW || ConfirmadoPorEQSL || ConfirmadoPorOTROS || "
                                        "ConfirmadoPorQDure FROM Diploma WHERE NumeroDiploma = 5")),
              QStringList{"NULLNULL''''1310000"});
    // Shown as read back, in its sorted place, with its number, read-only.
    EXPECT_EQ(z.Lineas("ListaDiplomas"), (QStringList{"MEDIO", "ZZ Nuevo"}));
    EXPECT_EQ(z.w<QListWidget>("ListaDiplomas")->currentItem()->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(e.DiplomaNumero, 5);
    EXPECT_EQ(e.EstadoDiplomas, 1);
    EXPECT_TRUE(e.Diploma.Usuario);
    EXPECT_EQ(z.Lineas("ListaCua").value(0), QStringLiteral("*Todas"));
    // The line entered was a bare "*", so the longer text shows that the lists on screen were read
    // again from the file after saving.
    EXPECT_EQ(z.Lineas("ListaEst"), QStringList{"*Todas"});
    EXPECT_EQ(z.Lineas("ListaPaises").value(0), QStringLiteral("*--->*Todos"));
    EXPECT_EQ(z.Habilitados(), (QStringList{"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}));
    EXPECT_FALSE(z.w<QLineEdit>("Diploma")->isEnabled());
    EXPECT_FALSE(z.w<QProgressBar>("PanelProceso")->isVisible());
    EXPECT_FALSE(z.w("PanelMensaje")->isVisible());

    // Deleting the newest award does not lower the counter.
    cajas.answer(bv::ui::Answer::Yes);
    z.w<QPushButton>("BorraReg")->click();
    EXPECT_EQ(z.Lineas("ListaDiplomas"), QStringList{"MEDIO"});
    // Nothing of award 5 may remain in any table with its number, so its dump must equal the dump
    // of no rows.
    EXPECT_EQ(Volcado(b, QStringLiteral("WHERE NumeroDiploma = 5")), Volcado(b, QStringLiteral("WHERE 0")));
    Nuevo(z, QStringLiteral("OTRO"));
    z.Pulsa(Qt::Key_F12);
    // The counter still holds 5 after the deletion, so the next award is 6 and the number of a
    // deleted award is not used again.
    EXPECT_EQ(e.DiplomaNumero, 6);
}

TEST(GrabaDiploma, UnContadorSinFilaCuentaDesdeCeroYLeDaSuFila) {
    Carpeta c;
    c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("DELETE FROM AdmDiplomas"));
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    Nuevo(z, QStringLiteral("PRIMERO"));
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(Diplomas().DiplomaNumero, 1);
    // The list must hold exactly one value: the save has to insert the missing counter row, since
    // an UPDATE on the empty table would change nothing and raise no error.
    EXPECT_EQ(Columna(*Diplomas().BaseDiplomasAbierta, QStringLiteral("SELECT NumeroDiploma FROM AdmDiplomas")),
              QStringList{"1"});
}

// A counter behind the awards already numbered (a copied or mended file):
// the new award takes the number after both, where it took a used one.
TEST(GrabaDiploma, UnContadorPorDebajoDelMayorNumeroNoRepiteNumero) {
    // Both forms of a counter that lags behind: a value below the highest award and no row at all.
    // With award 7 stored, the new number is one more than the larger of the two, 8, and the
    // counter is brought up to it.
    for (const char* contador : {"UPDATE AdmDiplomas SET NumeroDiploma = 2", "DELETE FROM AdmDiplomas"}) {
        SCOPED_TRACE(contador);
        // A new folder for each case, because the save changes the counter and adds an award that
        // would spoil the next one.
        Carpeta c;
        c.Diploma(7, QStringLiteral("SIETE"), QStringLiteral("Paises"), QStringLiteral("Usuario"), {true});
        c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QString::fromLatin1(contador));
        bv::ui::BoxScript cajas;
        Ventana z;
        ASSERT_TRUE(z.Arranca());
        Nuevo(z, QStringLiteral("NUEVO"));
        z.Pulsa(Qt::Key_F12);
        EXPECT_EQ(Diplomas().DiplomaNumero, 8);
        EXPECT_EQ(Columna(*Diplomas().BaseDiplomasAbierta, QStringLiteral("SELECT NumeroDiploma FROM AdmDiplomas")),
                  QStringList{"8"});
        EXPECT_EQ(Columna(*Diplomas().BaseDiplomasAbierta,
                          QStringLiteral("SELECT Diploma FROM Diploma WHERE NumeroDiploma = 8")),
                  QStringList{"NUEVO"});
    }
}

// Two awards with lists and award-list lines, the first one shown.
struct DosDiplomas : Carpeta {
    // Awards 3 and 8 get the same rule rows and lines, so a statement that forgets to filter by
    // award number damages the other one and is noticed. The counter ends at 8, in step with the
    // highest number.
    DosDiplomas() {
        Diploma(3, QStringLiteral("ALFA"), QStringLiteral("Paises"),
                QStringLiteral("Usuario, ConfirmadoPorLOTW, ConfirmadoPorQDure, Modo"), {true, true, true, "CW"});
        Diploma(8, QStringLiteral("BETA"), QStringLiteral("Paises"), QStringLiteral("Usuario"), {true});
        for (qint32 n : {3, 8}) {
            Filas("BandasValidas", n, {{"20M"}, {"40M"}});
            Filas("ModosValidos", n, {{"SSB"}});
            Filas("PaisesValidos", n, {{"281"}});
            Filas("MunValidos", n, {{"*"}, {"MADRID"}});
            Filas("ProvValidas", n, {{"MADRID", "M"}});
            Filas("RefValidas", n, {{"R1", "Uno"}});
            Filas("ListaLog", n, {{1}, {2}});
        }
        Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("UPDATE AdmDiplomas SET NumeroDiploma = 8"));
    }
};

TEST(GrabaDiploma, ModificarPreguntaYNoBorraSoloLasListasDeEsteDiploma) {
    DosDiplomas c;
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    ProgramaDiplomas& e = Diplomas();
    db::Database& b = *e.BaseDiplomasAbierta;
    ASSERT_EQ(e.DiplomaNumero, 3);
    // Taken after the start-up, so that whatever the window writes on opening is not blamed on the
    // save.
    const QString antes = Volcado(b);
    // Cancel writes nothing and stays in mode 3 with the entries.
    z.Pulsa(Qt::Key_F2);
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("BETA"));  // another award's name is accepted
    // Award 3 was stored with CW; the emptied field must end up as an empty text in the row, not
    // as Null or the old value.
    z.w<QLineEdit>("Modo")->clear();
    cajas.answer(bv::ui::Answer::Cancel);
    z.Pulsa(Qt::Key_F12);
    ASSERT_EQ(cajas.boxes().size(), 1);
    const bv::ui::RecordedBox& pregunta = cajas.boxes()[0];
    EXPECT_EQ(pregunta.buttons, bv::ui::Buttons::YesNoCancel);
    EXPECT_EQ(pregunta.icon, bv::ui::Icon::Critical);
    // A box that names no default counts as Yes, so both ways of asking for that button pass.
    EXPECT_EQ(pregunta.defaultAnswer.value_or(bv::ui::Answer::Yes), bv::ui::Answer::Yes);
    EXPECT_TRUE(pregunta.text.startsWith(QStringLiteral("La modificación de los parámetros")));
    EXPECT_TRUE(pregunta.text.endsWith(QStringLiteral("pantalla inicial.\r\n\r\n")));
    EXPECT_EQ(e.EstadoDiplomas, 3);
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("BETA"));
    EXPECT_EQ(Volcado(b), antes);
    // No: this award's ListaLog rows go, the other award's stay.
    cajas.answer(bv::ui::Answer::No);
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(cajas.boxes().size(), 2);
    // The two lines that remain both belong to award 8. The answer No discards the award-list
    // lines of the award being modified, since its rules may no longer fit them.
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT NumeroDiploma FROM ListaLog")), (QStringList{"8", "8"}));
    EXPECT_EQ(Volcado(b, QStringLiteral("WHERE NumeroDiploma = 8")),
              Volcado(*c.Abre(QStringLiteral("Zudevivo.Mdb")), QStringLiteral("WHERE NumeroDiploma = 8")));
    // The name changes to BETA and Modo becomes empty, while the three flags loaded as true and
    // the one loaded as false come back as they were: a save must carry over values the user did
    // not touch.
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT Diploma || quote(Modo) || Usuario || ConfirmadoPorLOTW || "
                                        "ConfirmadoPorQDure || ConfirmadoPorEQSL FROM Diploma WHERE NumeroDiploma = 3")),
              QStringList{"BETA''1110"});
    EXPECT_EQ(z.Lineas("ListaDiplomas"), (QStringList{"BETA", "BETA"}));
    // Two awards now share a name, so the name cannot tell which one is selected; the modified
    // award has to remain the current row.
    EXPECT_EQ(z.w<QListWidget>("ListaDiplomas")->currentRow(), 0);
    EXPECT_EQ(e.EstadoDiplomas, 1);
    EXPECT_EQ(z.Habilitados(), (QStringList{"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}));
    EXPECT_FALSE(z.w<QLineEdit>("Diploma")->isEnabled());
    // Yes keeps them; unchanged lists write nothing for the seven kinds
    // without a companion, nor for the companions.
    c.Filas("ListaLog", 3, {{9}});
    {
        Cambios cambios(z);
        z.Pulsa(Qt::Key_F2);
        cajas.answer(bv::ui::Answer::Yes);
        z.Pulsa(Qt::Key_F12);
        // The award's own row is written even when nothing changed, and that is the single write
        // allowed. A rewrite that deleted and inserted whole lists would show every rule table
        // here.
        EXPECT_EQ(cambios.tablas, QStringList{"Diploma"});
    }
    EXPECT_EQ(Columna(b, QStringLiteral("SELECT NumeroQso FROM ListaLog WHERE NumeroDiploma = 3")), QStringList{"9"});
    EXPECT_FALSE(z.w<QLineEdit>("FechaDesde")->isEnabled());
    EXPECT_EQ(z.Lineas("ListaMunicipios").value(0), QStringLiteral("*Todos"));
}

TEST(GrabaDiploma, ModificarUnDiplomaQueOtroProgramaBorroLoDiceYNoEscribe) {
    DosDiplomas c;
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    db::Database& b = *Diplomas().BaseDiplomasAbierta;
    z.Pulsa(Qt::Key_F2);
    // A changed list makes sure there is a rule row to write, so a save that touched the rules
    // before noticing the missing award would alter the dump.
    Pon(z, "ListaBandas", {"80M"});
    c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("DELETE FROM Diploma WHERE NumeroDiploma = 3"));
    // Taken after the other program's deletion. The rule rows and lines of award 3 are still there
    // without their award, and the save must leave even those alone.
    const QString antes = Volcado(b);
    // Answers are used in order: No to the question about the list lines, then Ok to the message
    // that the award is gone. No is the harder choice, because it asks for a deletion that must
    // not take effect.
    cajas.answer(bv::ui::Answer::No).answer(bv::ui::Answer::Ok);
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(cajas.texts().value(1), QStringLiteral("El diploma \"ALFA\" ya no existe: otro programa lo ha borrado. "
                                                      "No se ha guardado la modificación."));
    EXPECT_EQ(Volcado(b), antes);
    EXPECT_EQ(z.Lineas("ListaDiplomas"), QStringList{"BETA"});
    // The list is read again, the lost award leaves it, and the window settles on the one that
    // remains.
    EXPECT_EQ(Diplomas().DiplomaNumero, 8);
    EXPECT_EQ(Diplomas().EstadoDiplomas, 1);
}

TEST(GrabaDiploma, BorrarQuitaSoloLasFilasDeEsteDiploma) {
    DosDiplomas c;
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    db::Database& b = *Diplomas().BaseDiplomasAbierta;
    const QString otro = Volcado(b, QStringLiteral("WHERE NumeroDiploma = 8"));
    cajas.answer(bv::ui::Answer::No);
    z.w<QPushButton>("BorraReg")->click();
    // scalar() gives an invalid value when no row matches, so a valid one means that No left the
    // award in place.
    EXPECT_TRUE(b.scalar(QStringLiteral("SELECT 1 FROM Diploma WHERE NumeroDiploma = 3")).isValid());
    cajas.answer(bv::ui::Answer::Yes);
    z.w<QPushButton>("BorraReg")->click();
    EXPECT_EQ(Volcado(b, QStringLiteral("WHERE NumeroDiploma = 3")), Volcado(b, QStringLiteral("WHERE 0")));
    // Compared with the dump taken before any deletion, so award 8 must be intact in every table
    // and not merely present.
    EXPECT_EQ(Volcado(b, QStringLiteral("WHERE NumeroDiploma = 8")), otro);
    EXPECT_EQ(z.Lineas("ListaDiplomas"), QStringList{"BETA"});
    EXPECT_EQ(Diplomas().DiplomaNumero, 8);
    EXPECT_EQ(z.Habilitados(), (QStringList{"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}));
    cajas.answer(bv::ui::Answer::Yes);
    z.w<QPushButton>("BorraReg")->click();
    // With the last award gone there is nothing to modify, delete or count, so just creating and
    // leaving stay enabled, and the focus moves to a button that can still be used.
    EXPECT_EQ(Diplomas().EstadoDiplomas, 0);
    EXPECT_EQ(z.Habilitados(), (QStringList{"Alta", "Salir"}));
    EXPECT_EQ(z.v.focusWidget(), z.w("Alta"));
    EXPECT_EQ(cajas.unexpected(), 0);
}

TEST(GrabaDiploma, UnFalloAMitadNoDejaNadaEscritoAlCrearModificarYBorrar) {
    DosDiplomas c;
    {
        auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
        // RAISE(ABORT) undoes the failing statement but leaves the transaction and its earlier
        // changes standing, so taking those back is up to the saving code. The trigger is stored
        // in the file and thus acts on the window's connection too.
        b->execute(QStringLiteral("CREATE TRIGGER Rehusa BEFORE INSERT ON BandasValidas WHEN NEW.Banda = '6M' "
                                  "BEGIN SELECT RAISE(ABORT, 'banda rehusada'); END"));
        // Limited to award 8, so that deleting fails for BETA while ALFA can still have its
        // municipality rows rewritten.
        b->execute(QStringLiteral("CREATE TRIGGER NoBorra BEFORE DELETE ON MunValidos WHEN OLD.NumeroDiploma = 8 "
                                  "BEGIN SELECT RAISE(ABORT, 'municipio rehusado'); END"));
    }
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    ProgramaDiplomas& e = Diplomas();
    db::Database& b = *e.BaseDiplomasAbierta;
    const QString antes = Volcado(b);
    // Create.
    Nuevo(z, QStringLiteral("NUEVO"));
    // 20M goes in before 6M is refused, so at the failure there is already a row to be taken back.
    Pon(z, "ListaBandas", {"20M", "6M"});
    cajas.answer(bv::ui::Answer::Ok);
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(Volcado(b), antes);
    // The text of the database error has to reach the user inside the message box.
    EXPECT_TRUE(cajas.texts().value(0).contains(QStringLiteral("banda rehusada")));
    EXPECT_EQ(e.EstadoDiplomas, 2);
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("NUEVO"));
    EXPECT_EQ(z.Habilitados(), (QStringList{"Aceptar", "Cancelar"}));
    // After the failure the entry stays open with its text, so the user can correct it and save
    // again, or leave with Escape.
    EXPECT_TRUE(z.w<QLineEdit>("Diploma")->isEnabled());
    z.Pulsa(Qt::Key_Escape);
    // Modify: the ListaLog delete and the first rewriters before the refusal.
    z.Pulsa(Qt::Key_F2);
    Pon(z, "ListaPaises", {"227--->FRANCIA"});
    Pon(z, "ListaBandas", {"6M"});
    // No comes first so that the list lines are deleted before the refused band; the comparison
    // with the first dump then proves that this deletion was undone as well.
    cajas.answer(bv::ui::Answer::No).answer(bv::ui::Answer::Ok);
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(Volcado(b), antes);
    EXPECT_EQ(e.EstadoDiplomas, 3);
    EXPECT_EQ(z.Habilitados(), (QStringList{"Aceptar", "Cancelar"}));
    z.Pulsa(Qt::Key_Escape);
    // Delete: BETA's municipalities refuse.
    z.v.SeleccionaDiploma(1);
    ASSERT_EQ(e.DiplomaNumero, 8);
    cajas.answer(bv::ui::Answer::Yes).answer(bv::ui::Answer::Ok);
    z.w<QPushButton>("BorraReg")->click();
    EXPECT_EQ(Volcado(b), antes);
    // A failed deletion returns to the plain view of the award, with both awards listed and the
    // usual buttons enabled, not to an editing state.
    EXPECT_EQ(e.EstadoDiplomas, 1);
    EXPECT_EQ(z.Lineas("ListaDiplomas"), (QStringList{"ALFA", "BETA"}));
    EXPECT_EQ(z.Habilitados(), (QStringList{"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}));
    EXPECT_EQ(cajas.unexpected(), 0);
}

// The rewrite against its invariant over random lists: lines stand for rows
// case ignored, rows of the loading kept only when a line equals them,
// rows written since the loading kept, one row per line added, companions
// of kept rows written only where the window changed them.
TEST(GrabaDiploma, LaReescrituraCumpleSuInvarianteConListasAlAzar) {
    bv::test::TempFolder carpeta;
    // A fixed seed makes every run draw the same lists, so a failure can be repeated and the
    // traced round number identifies it.
    QRandomGenerator azar(79);
    // Case pairs with and without accents: SQLite's own NOCASE folds just the ASCII letters, so a
    // comparison left to it would treat ñ and Ñ as different. So few letters and such short values
    // make repeats and case variants frequent.
    const QStringList letras{"a", "A", "ñ", "Ñ", "é", "É", "b", "*"};
    const auto valor = [&] {
        QString v;
        const int n = 1 + azar.bounded(2);
        for (int i = 0; i < n; ++i) v += letras[azar.bounded(letras.size())];
        return v;
    };
    for (int vuelta = 0; vuelta < 60; ++vuelta) {
        SCOPED_TRACE(vuelta);
        auto base = db::Database::create(carpeta.file(QStringLiteral("p%1.Mdb").arg(vuelta)));
        for (const char* t : kTablas) {
            const QString tabla = QLatin1String(t);
            // Keeps the eighteen rule tables by their endings and leaves out the award, line and
            // counter tables, which this test does not need.
            if (!tabla.endsWith(QLatin1String("Validas")) && !tabla.endsWith(QLatin1String("Validos")) &&
                !tabla.endsWith(QLatin1String("Obligadas")) && !tabla.endsWith(QLatin1String("Obligados")))
                continue;
            QVector<db::FieldDef> campos{db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long)};
            // The value column depends on the kind, and the nine prefixes do not overlap, so one
            // match decides it. The valid tables of two kinds get a companion column besides.
            const char* col = nullptr;
            for (const auto& [p, c] : {std::pair{"Paises", "Dxcc"}, {"Prov", "Provincia"}, {"Ref", "Referencia"},
                                       {"Cua", "Cuadricula"}, {"Dist", "Distrito"}, {"Est", "Estacion"},
                                       {"Bandas", "Banda"}, {"Modos", "Modo"}, {"Mun", "Municipio"}})
                if (tabla.startsWith(QLatin1String(p))) col = c;
            campos << db::FieldDef::text(QLatin1String(col), 50);
            if (tabla == QLatin1String("ProvValidas")) campos << db::FieldDef::text(QStringLiteral("Alias"), 50);
            if (tabla == QLatin1String("RefValidas")) campos << db::FieldDef::text(QStringLiteral("Entidad"), 50);
            base->createTable({tabla, campos, {}});
        }
        // Stored rows of award 1 (repeats, case variants, Null), and award 2's.
        struct Fila { QVariant v, c; };
        QVector<Fila> guardadas;
        const int nGuardadas = azar.bounded(6);
        // About one value in six and one companion in three is Null, so both the removal of Null
        // rows and the keeping of Null companions come up often.
        for (int i = 0; i < nGuardadas; ++i)
            guardadas.append({azar.bounded(6) == 0 ? QVariant() : QVariant(valor()),
                              azar.bounded(3) == 0 ? QVariant() : QVariant(valor())});
        for (const Fila& f : guardadas)
            for (const char* t : {"ProvValidas", "BandasValidas"})
                base->execute(QLatin1String(t) == QLatin1String("ProvValidas")
                                  ? QStringLiteral("INSERT INTO ProvValidas VALUES (1, ?, ?)")
                                  : QStringLiteral("INSERT INTO BandasValidas VALUES (1, ?)"),
                              QLatin1String(t) == QLatin1String("ProvValidas") ? QVariantList{f.v, f.c}
                                                                               : QVariantList{f.v});
        // Another award's row, which must survive. As the last one inserted here it holds the
        // highest rowid, so rows added by the rewrite get fresh ids and are not taken for loaded
        // rows when looked up further down.
        base->execute(QStringLiteral("INSERT INTO ProvValidas VALUES (2, 'a', 'otro')"));
        // The picture of the table as the window loaded it. It is read before the next insertion
        // on purpose: a row missing from it is one the rewrite must recognise as somebody else's
        // and leave alone.
        const ReglasCargadas cargadas = LeeReglasCargadas(*base, 1);
        // Written by Bv40 since the loading.
        const QString tarde = valor();
        base->execute(QStringLiteral("INSERT INTO BandasValidas VALUES (1, ?)"), {tarde});
        ReglasDiploma r;
        const int nLineas = azar.bounded(6);
        for (int i = 0; i < nLineas; ++i) {
            const QVariant g = guardadas.isEmpty() ? QVariant() : guardadas[azar.bounded(guardadas.size())].v;
            // About half the lines repeat a stored value exactly, so some rows are kept; the
            // others are drawn at random and may match one by case alone or not at all.
            const QString v = azar.bounded(2) && g.isValid() ? g.toString() : valor();
            r.ListaProv << v;
            // A blank is what the window shows for a missing alias, so it stands for "unchanged"
            // when the stored one is Null.
            r.ListaAliasProv << (azar.bounded(2) ? QStringLiteral(" ") : valor());
            r.ListaBandas << v;
        }
        ModReglas(base, 1, r, cargadas, {});
        for (const auto& [tabla, col] : {std::pair{"ProvValidas", "Provincia"}, {"BandasValidas", "Banda"}}) {
            SCOPED_TRACE(tabla);
            const QStringList filas = Columna(*base, QStringLiteral("SELECT %1 FROM %2 WHERE NumeroDiploma = 1")
                                                         .arg(QLatin1String(col), QLatin1String(tabla)));
            // Provinces and bands were filled with the same lines, so this list serves for both
            // tables. Each line needs a row equal to it apart from case.
            for (const QString& l : r.ListaProv) {
                bool hay = false;
                for (const QString& f : filas) hay = hay || QString::compare(f, l, Qt::CaseInsensitive) == 0;
                EXPECT_TRUE(hay) << l.toStdString();
            }
            for (const QString& f : filas) EXPECT_NE(f, QStringLiteral("~")) << "a Null row stayed";
            // The late row must be found exactly as written, whether or not any line of the window
            // mentions it.
            if (QLatin1String(tabla) == QLatin1String("BandasValidas")) EXPECT_TRUE(filas.contains(tarde));
            // No line gives two new rows: every value appears no more often than stored plus one.
            for (const QString& f : filas) {
                // The most copies a value may have: as many as were there before, counting the
                // late band, and one if there were none. A value stored twice may stay twice, but
                // three equal new lines give one row.
                int antes = QLatin1String(tabla) == QLatin1String("BandasValidas") && f == tarde ? 1 : 0;
                for (const Fila& g : guardadas) antes += g.v.toString() == f && g.v.isValid();
                EXPECT_LE(filas.count(f), std::max(antes, 1)) << f.toStdString();
            }
            // Here the comparison respects case: a loaded row "a" goes when the lines hold just
            // "A", which then gets a row of its own. The late value is exempt, because an equal
            // row may be the late one.
            for (const Fila& g : guardadas)
                if (g.v.isValid() && !r.ListaProv.contains(g.v.toString()) &&
                    !(QLatin1String(tabla) == QLatin1String("BandasValidas") && g.v.toString() == tarde))
                    EXPECT_FALSE(filas.contains(g.v.toString())) << g.v.toString().toStdString();
        }
        // Companions: a kept row takes the first equal line's alias unless the window shows the loaded one.
        auto rs = base->openRecordset(QStringLiteral("SELECT rowid, Provincia, Alias FROM ProvValidas WHERE NumeroDiploma = 1"),
                                      db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            const qint64 fila = rs->value(0).toLongLong();
            const QString v = rs->text(1);
            const qsizetype i = r.ListaProv.indexOf(v);
            
            // Looks for the row in what was loaded by rowid, not by value, since several rows may
            // hold the same text with different companions.
            const FilaCargada* c = nullptr;
            for (const FilaCargada& f : cargadas.tablas[1][0])
                if (f.fila == fila) c = &f;
            const QString alias = rs->value(2).isNull() ? QStringLiteral("~") : rs->text(2);
            // A row not loaded was added by the rewrite, and of the lines equal to it apart from
            // case, the first one gives the alias.
            if (!c) {
                const qsizetype j = [&] {
                    for (qsizetype k = 0; k < r.ListaProv.size(); ++k)
                        if (QString::compare(r.ListaProv[k], v, Qt::CaseInsensitive) == 0) return k;
                    // The cast matches the type of the other return, which a lambda with a deduced
                    // type requires; value() then yields an empty text for -1.
                    return qsizetype(-1);
                }();
                EXPECT_EQ(alias, r.ListaAliasProv.value(j));
            } else {
                // A loaded row that is still there must have an exactly equal line, otherwise the
                // rewrite should have removed it.
                ASSERT_GE(i, 0) << v.toStdString();
                const QString mostrado = c->companero.toString().isEmpty() ? QStringLiteral(" ") : c->companero.toString();
                const QString cargado = c->companero.isNull() ? QStringLiteral("~") : c->companero.toString();
                // A stored Null is shown as a blank. If the line still has the blank, the Null
                // must remain and not become " "; if it has "b", then "b" is written. Writing what
                // the window shows would change rows the user never touched.
                EXPECT_EQ(alias, r.ListaAliasProv[i] == mostrado ? cargado : r.ListaAliasProv[i]);
            }
        }
        EXPECT_EQ(Columna(*base, QStringLiteral("SELECT Alias FROM ProvValidas WHERE NumeroDiploma = 2")),
                  QStringList{"otro"});
        base->close();
    }
}

TEST(GrabaDiploma, CasosDeLaReescritura) {
    bv::test::TempFolder carpeta;
    auto base = db::Database::create(carpeta.file(QStringLiteral("c.Mdb")));
    base->createTable({QStringLiteral("CuaValidas"),
                       {db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long),
                        db::FieldDef::text(QStringLiteral("Cuadricula"), 6)},
                       {}});
    // The remaining seventeen rule tables are created as well, though just one of them is filled,
    // because the reading and the rewrite go through all the kinds.
    for (const char* t : {"PaisesValidos", "PaisesObligados", "ProvValidas", "ProvObligadas", "RefValidas",
                          "RefObligadas", "CuaObligadas", "DistValidos", "DistObligados", "EstValidas", "EstObligadas",
                          "BandasValidas", "BandasObligadas", "ModosValidos", "ModosObligados", "MunValidos",
                          "MunObligados"}) {
        const QString tabla = QLatin1String(t);
        const QString col = tabla.startsWith(QLatin1String("Paises"))   ? QStringLiteral("Dxcc")
                            : tabla.startsWith(QLatin1String("Prov"))   ? QStringLiteral("Provincia")
                            : tabla.startsWith(QLatin1String("Ref"))    ? QStringLiteral("Referencia")
                            : tabla.startsWith(QLatin1String("Cua"))    ? QStringLiteral("Cuadricula")
                            : tabla.startsWith(QLatin1String("Dist"))   ? QStringLiteral("Distrito")
                            : tabla.startsWith(QLatin1String("Est"))    ? QStringLiteral("Estacion")
                            : tabla.startsWith(QLatin1String("Bandas")) ? QStringLiteral("Banda")
                            : tabla.startsWith(QLatin1String("Modos"))  ? QStringLiteral("Modo")
                                                                        : QStringLiteral("Municipio");
        QVector<db::FieldDef> campos{db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long),
                                     db::FieldDef::text(col, 20)};
        if (tabla == QLatin1String("ProvValidas")) campos << db::FieldDef::text(QStringLiteral("Alias"), 20);
        if (tabla == QLatin1String("RefValidas")) campos << db::FieldDef::text(QStringLiteral("Entidad"), 20);
        base->createTable({tabla, campos, {}});
    }
    // The first two rows differ only in case, the third is Null, and the fourth is matched by one
    // line exactly and by another apart from case.
    base->execute(QStringLiteral("INSERT INTO CuaValidas VALUES (1, 'in80'), (1, 'IN80'), (1, NULL), (1, 'JN11')"));
    base->execute(QStringLiteral("INSERT INTO PaisesValidos VALUES (1, '281')"));
    const ReglasCargadas cargadas = LeeReglasCargadas(*base, 1);
    ReglasDiploma r;
    r.ListaCua = {"*Todas", "IN80", "in80", "Jn11", "JN11", "KN22", "kn22"};
    // A code known to the file, the line for all countries and a code with no arrow; the last is
    // stored whole.
    r.ListaPaises = {"*--->*Todos", "281--->ESPAÑA", "999"};
    QList<int> avance;
    // Just the middle member, which receives the percentages, is given; the others stay empty and
    // the rewrite has to cope with that.
    AvanceGrabacion a{{}, [&](int p) { avance << p; }, {}};
    ModReglas(base, 1, r, cargadas, a);
    // Both stored case variants stay; JN11 stays, Jn11 is not added again;
    // the Null row goes; KN22 once; the first line "*Todas" is "*".
    EXPECT_EQ(Columna(*base, QStringLiteral("SELECT Cuadricula FROM CuaValidas ORDER BY rowid")),
              (QStringList{"in80", "IN80", "JN11", "*", "KN22"}));
    EXPECT_EQ(Columna(*base, QStringLiteral("SELECT Dxcc FROM PaisesValidos ORDER BY rowid")),
              (QStringList{"281", "*", "999"}));
    EXPECT_EQ(avance.mid(0, 2), (QList<int>{0, 0}));  // countries: one row
    // The share is row * 100 / total, with rows counted from zero and the fraction cut: 3 of 4 is
    // 75, and 2 of 3 is 66, not 67.
    EXPECT_EQ(PorcentajeFila(3, 4), 75);
    EXPECT_EQ(PorcentajeFila(2, 3), 66);
    EXPECT_EQ(ValorPais(QStringLiteral("EA8")), QStringLiteral("EA8"));
    // Unchanged again: nothing written at all.
    const ReglasCargadas otra = LeeReglasCargadas(*base, 1);
    int cambios = 0;
    // A lambda without captures converts to the plain function pointer SQLite expects, so the
    // count travels through the void pointer.
    sqlite3_update_hook(base->handle(), [](void* n, int, const char*, const char*, sqlite3_int64) { ++*static_cast<int*>(n); },
                        &cambios);
    // The rules are read again for this pass, as the earlier picture lacks the rows just added and
    // would make them look like another program's. The case variants among the lines must find
    // their existing row and add nothing.
    ModReglas(base, 1, r, otra, {});
    EXPECT_EQ(cambios, 0);
    // Deleting leaves nothing of the award.
    BorraReglas(*base, 1);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT count(*) FROM CuaValidas")).toInt(), 0);
    // The counter is destroyed before the database, which was declared earlier, so the hook must
    // not outlive it.
    sqlite3_update_hook(base->handle(), nullptr, nullptr);
}

// Bv40 adds and renames references of the shown award in a loop while the
// window modifies it and creates and deletes others.
TEST(GrabaDiploma, OtroProgramaAnadeYRenombraReferenciasMientrasSeGuarda) {
    DosDiplomas c;
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    ProgramaDiplomas& e = Diplomas();
    ASSERT_EQ(e.DiplomaNumero, 3);
    const int filas = 400;
    // QSOs of the logbook that carry some of the references renamed.
    for (int i = 0; i < filas; i += 40)
        c.Abre(QStringLiteral("Vortana.Mdb"))
            ->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, LiteralRecibido) VALUES (?, ?)"),
                      {i + 1, QStringLiteral("TST-%1").arg(i)});
    // The start-up made the awards file's copy of the logbook table.
    ASSERT_TRUE(e.BaseDiplomasAbierta->hasTable(QStringLiteral("LibroRidedir")));
    QProcess otro;
    // The other process gets the awards file, the number of references, the award shown, the word
    // that turns renaming on, and the logbook whose notes follow the new names.
    otro.start(QStringLiteral(BV_ALTA_REFERENCIAS),
               {c.file(QStringLiteral("Zudevivo.Mdb")), QString::number(filas), QStringLiteral("3"),
                QStringLiteral("renombra"), c.file(QStringLiteral("Vortana.Mdb"))});
    ASSERT_TRUE(otro.waitForStarted());
    // Waits for its first output, so that it is already at work when the window starts saving and
    // the two really overlap.
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    int vueltas = 0;
    // Runs as long as the other process does, with a limit of 200 rounds so that the test ends
    // even if that process hangs.
    for (int vez = 0; vez < 200 && otro.state() == QProcess::Running; ++vez) {
        // Each round ends by creating and deleting another award, so ALFA has to be selected
        // again. This also loads the references that have arrived meanwhile.
        z.v.SeleccionaDiploma(0);  // ALFA, shown since before the round
        z.Pulsa(Qt::Key_F2);
        // As the dialog adds a line to what was loaded.
        z.w<QListWidget>("ListaRef")->addItem(QStringLiteral("V%1").arg(vez));
        // References and entities are matched by position, so both lists must grow together or
        // every later name would belong to the wrong reference.
        z.w<QListWidget>("ListaEntidades")->addItem(QStringLiteral("Mia"));
        cajas.answer(bv::ui::Answer::Yes);
        z.Pulsa(Qt::Key_F12);
        Nuevo(z, QStringLiteral("TEMP %1").arg(vez));
        z.Pulsa(Qt::Key_F12);
        cajas.answer(bv::ui::Answer::Yes);
        z.w<QPushButton>("BorraReg")->click();
        ++vueltas;
        // Lets the event loop run, without which QProcess would not report that the other program
        // has ended, and gives that program a moment with the file free.
        QTest::qWait(5);
    }
    // Fewer than three rounds would mean the two programs hardly met, and the checks below would
    // prove little.
    EXPECT_GT(vueltas, 2);
    // waitForFinished() returns false for a process that has already ended, so that case is tested
    // first.
    ASSERT_TRUE(otro.state() == QProcess::NotRunning || otro.waitForFinished(60000));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    EXPECT_TRUE(cajas.texts().filter(QStringLiteral("No se ha podido")).isEmpty())
        << cajas.texts().join(QLatin1Char('|')).toStdString();
    db::Database& b = *e.BaseDiplomasAbierta;
    for (int i = 0; i < filas; ++i) {
        const QVariant entidad = b.scalar(
            QStringLiteral("SELECT Entidad FROM RefValidas WHERE NumeroDiploma = 3 AND Referencia = ?"),
            {QString::number(i)});
        // Every reference added by the other program must exist with its new name, save for number
        // 399, the last, which is not renamed. A save that put back the list as the window had
        // loaded it would lose rows or restore old names.
        EXPECT_EQ(entidad.toString(), i + 1 < filas ? QStringLiteral("Nueva %1").arg(i) : QStringLiteral("Entidad"))
            << i;
    }
    auto libro = c.Abre(QStringLiteral("Vortana.Mdb"));
    // QSO i + 1 carries reference i, so its notes must show that reference's new name: QSO 41 ends
    // with "Nueva 40".
    for (int i = 0; i + 1 < filas; i += 40)
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT Notas FROM LibroRidedir WHERE NumeroQso = ?"), {i + 1})
                      .toString(),
                  QStringLiteral("Nueva %1").arg(i))
            << i;
    // The awards file has a table of the same name, which must stay empty: the QSO notes belong in
    // the logbook file.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toInt(), 0);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM Diploma")).toInt(), 2);
    // The other program's references are plain numbers, so those beginning with V are the window's
    // own. One was added in each round, and an equal count shows that none was lost or written
    // twice.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM RefValidas WHERE NumeroDiploma = 3 AND Referencia LIKE 'V%'"))
                  .toInt(),
              vueltas);
}

}  // namespace
