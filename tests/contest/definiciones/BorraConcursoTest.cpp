// Deleting the contest on display and purging, at the window's load, the
// contests without QSOs, on the real contests database and logbook.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Prueba.h"
#include "contest/definiciones/BorraConcurso.h"
#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "shell/Globales.h"

namespace prueba_borraconcurso {

using bv::concursos::Concursos;
using bv::db::Database;
using bv::ui::Answer;

class BorraConcursoTest : public bv::concursostest::VentanaConcursos {
public:
    QString Libro() const { return carpeta.file(QStringLiteral("Vortana.Mdb")); }
    void Qso(const QString& concurso, const QString& edicion) {
        Database::open(Libro())->execute(
            QStringLiteral("INSERT INTO LibroRidedir (Indicativo, Concurso, Edicion) VALUES ('EA1AA', ?, ?)"),
            {concurso, edicion});
    }
    qint64 Cuenta(const QString& sql, const QVariantList& valores = {}) {
        return Database::open(Ruta(), Database::Mode::ReadOnly)->scalar(sql, valores).toLongLong();
    }
    // One row in every per-contest table for contest n.
    void FilasDe(int n) {
        auto base = Database::open(Ruta());
        for (const QString& tabla : bv::concursos::TablasDeConcurso()) {
            // The CW settings table comes with a later upgrade of the library.
            if (!base->hasTable(tabla))
                base->createTable({tabla, {bv::db::FieldDef::of(QStringLiteral("NumeroOrden"), bv::db::FieldType::Long)}, {}});
            base->execute(QStringLiteral("INSERT INTO [%1] (NumeroOrden) VALUES (?)").arg(tabla), {n});
        }
    }
    qint64 FilasDeConcurso(int n) {
        qint64 total = 0;
        for (const QString& tabla : bv::concursos::TablasDeConcurso())
            total += Cuenta(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE NumeroOrden = ?").arg(tabla), {n});
        return total;
    }
    bool Existe(int n) { return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Concursos WHERE NumeroOrden = ?"), {n}) == 1; }
    void ConPurga() {
        bv::concursos::RegistraBorrado([] { return bv::shell::Shell().BaseLibroAbierta.get(); });
    }
    QString Año(int mas = 0) const { return QString::number(QDate::currentDate().year() + mas); }
};

TEST_F(BorraConcursoTest, NoNoBorraNadaYSiBorraSusNueveTablasSinTocarLosQsos) {
    ConPurga();
    AnadeConcurso(1, QStringLiteral("CQ WW"), QStringLiteral("2023"));
    AnadeConcurso(2, QStringLiteral("IBEROAMERICANO"), QStringLiteral("2023"));
    FilasDe(1);
    FilasDe(2);
    Qso(QStringLiteral("CQ WW"), QStringLiteral("2023"));
    Qso(QStringLiteral("IBEROAMERICANO"), QStringLiteral("2023"));
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = 2"));
    ConcursoActivo(1);
    ASSERT_NE(Abre(), nullptr);
    ASSERT_EQ(Caja(0), QStringLiteral("1"));

    script.answer(Answer::No);
    QTest::mouseClick(v->BorrarReg, Qt::LeftButton);
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral("De verdad quiere BORRAR este CONCURSO"));
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("VERIFICAR BORRADO DE QSO"));
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_EQ(script.boxes()[0].buttons, bv::ui::Buttons::YesNo);
    EXPECT_EQ(script.boxes()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("CONSULTA"));
    EXPECT_TRUE(Existe(1));
    EXPECT_EQ(FilasDeConcurso(1), 9);
    EXPECT_EQ(Caja(0), QStringLiteral("1"));
    EXPECT_EQ(v->Combo1->count(), 2);

    // A contest open in a logging window may be deleted too.
    Concursos().VentanaConcursoAbierta[0] = true;
    script.answer(Answer::Yes);
    QTest::mouseClick(v->BorrarReg, Qt::LeftButton);
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    Concursos().VentanaConcursoAbierta[0] = false;
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_FALSE(Existe(1));
    EXPECT_EQ(FilasDeConcurso(1), 0);
    EXPECT_TRUE(Existe(2));
    EXPECT_EQ(FilasDeConcurso(2), 9);
    EXPECT_EQ(Database::open(Libro(), Database::Mode::ReadOnly)
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir"))
                  .toInt(),
              2);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ConcursoActivo FROM ControlConcursos")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT UltimoConcurso FROM ControlConcursos")), 2);
    EXPECT_EQ(bv::qso::Qso().EstadoEntrada, QString());
    EXPECT_FALSE(Concursos().ConcursoCargado);
    EXPECT_EQ(v->Combo1->count(), 1);
    EXPECT_EQ(v->Combo1->findData(1), -1);
    EXPECT_TRUE(Caja(0).isEmpty());
    for (QPushButton* b : {v->Amplia, v->ModificarReg, v->BorrarReg, v->Aceptar}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v->AltaReg);

    // The next contest takes a new number, never the deleted one.
    QTest::mouseClick(v->AltaReg, Qt::LeftButton);
    EXPECT_EQ(Caja(0), QStringLiteral("3"));
}

TEST_F(BorraConcursoTest, LaPurgaDejaActivacionesConcursosConQsosYLosDelAño) {
    ConPurga();
    const QString año = Año();
    struct Caso {
        const char* nombre;
        QString edicion;
        QVariant version;
        QVariant final;
        bool qso;
        bool queda;
    };
    const QDate hoy = QDate::currentDate();
    const Caso casos[] = {
        {"ACT-Ermita", QStringLiteral("2001"), {}, {}, false, true},
        {"act-ermita", QStringLiteral("2001"), {}, {}, false, false},
        {"PASADO", QStringLiteral("2020"), 1, {}, false, false},
        {"PASADO CON QSO", QStringLiteral("2020"), {}, {}, true, true},
        {"DEL AÑO", año, 1, {}, false, true},
        {"DEL AÑO SIN VERSION", año, {}, {}, false, false},
        {"AÑO CON BLANCO", QStringLiteral(" ") + año, 1, {}, false, false},
        {"AÑO CON MAS", año + QStringLiteral("B"), 1, {}, false, false},
        {"ENERO PROXIMO", Año(1), 1, hoy.addMonths(1), false, true},
        {"EDICION XV", QStringLiteral("XV"), 1, hoy, false, true},
        {"XV ACABADO", QStringLiteral("XV"), 1, hoy.addDays(-1), false, false},
        {"XV SIN VERSION", QStringLiteral("XV"), {}, hoy.addDays(3), false, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        bv::concursostest::Fila cambios{{"Version", c.version}};
        if (c.final.isValid()) cambios[QStringLiteral("FechaFinal")] = c.final;
        AnadeConcurso(n, QString::fromUtf8(c.nombre), c.edicion, cambios);
        FilasDe(n);
        if (c.qso) Qso(QString::fromUtf8(c.nombre), c.edicion);
    }
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = ?"), {n});
    Concursos().UltimoConcursoAntesCatalogo = 0;  // as at the program's start: no marking
    ASSERT_NE(Abre(), nullptr);
    n = 0;
    for (const Caso& c : casos) {
        ++n;
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Existe(n), c.queda);
        EXPECT_EQ(FilasDeConcurso(n), c.queda ? 9 : 0);
        EXPECT_EQ(v->Combo1->findData(n) >= 0, c.queda);
    }
    EXPECT_EQ(Concursos().UltimoConcursoAntesCatalogo, -1);
}

TEST_F(BorraConcursoTest, LaMarcaDelCatalogoSalvaAlQueAcabaDeLlegar) {
    ConPurga();
    AnadeConcurso(1, QStringLiteral("VIEJO"), Año(), {{"Version", 1}});
    AnadeConcurso(2, QStringLiteral("NUEVO"), Año());
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = 2"));
    Concursos().UltimoConcursoAntesCatalogo = 1;
    ASSERT_NE(Abre(), nullptr);
    EXPECT_TRUE(Existe(1));
    EXPECT_TRUE(Existe(2));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT Version FROM Concursos WHERE NumeroOrden = 2")), 1);
    ASSERT_TRUE(Cierra());
    // Without a configurator run the next contest without a version goes.
    AnadeConcurso(3, QStringLiteral("SUELTO"), Año());
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = 3"));
    ASSERT_NE(Abre(), nullptr);
    EXPECT_FALSE(Existe(3));
    EXPECT_TRUE(Existe(2));
}

}  // namespace prueba_borraconcurso
