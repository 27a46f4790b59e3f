// The contest logging window through its widgets: its lifecycle, the grid
// each contest gets, focus and button states, paging over the edition and
// the new line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Prueba.h"
#include "contest/Concursos.h"
#include "contest/FLogConcurso.h"
#include "contest/TablasLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qso/RegistroQso.h"
#include "shell/Globales.h"

namespace prueba_flogconcurso {

using bv::concursos::ColumnaLinea;
using bv::concursos::Concursos;
using bv::concursos::FLogConcurso;
using C = ColumnaLinea;
using Fila = bv::concursostest::Fila;

const Fila kListo{{"ModoConcurso", "SSB"},         {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"},         {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},          {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"}};

struct Qso {
    int numero;
    QString banda = QStringLiteral("14");
    QString modo = QStringLiteral("SSB");
    QVariant numeral = QVariant();
    QString literal = QString();
    QString propio = QStringLiteral("EA4ZZ");
};

class FLogConcursoTest : public bv::concursostest::VentanaConcursos {
public:
    void SetUp() override {
        VentanaConcursos::SetUp();
        bv::platform::Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 15, 0)));
    }
    void TearDown() override {
        QList<QPointer<QWidget>> ventanas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FLogConcurso*>(w)) ventanas << w;
        for (const QPointer<QWidget>& w : ventanas) delete w.data();
        VentanaConcursos::TearDown();
        bv::concursos::ReiniciaConcursos();
        bv::platform::Clock::release();
    }
    std::shared_ptr<bv::db::Database> Libro() { return bv::db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb"))); }
    // QSOs of edition 2024 of a contest, numbered in order.
    void AnadeQsos(const QString& concurso, const QList<Qso>& qsos) {
        auto libro = Libro();
        for (const Qso& q : qsos)
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                                          "Indicativo, Concurso, Edicion, NumeralEnviado, LiteralRecibido, "
                                          "IndicativoPropio) VALUES (?, ?, '10:00', ?, ?, ?, ?, '2024', ?, ?, ?)"),
                           {q.numero, QDate(2024, 5, 1), q.banda, q.modo, QStringLiteral("EA1A%1").arg(q.numero),
                            concurso, q.numeral, q.literal.isNull() ? QVariant() : QVariant(q.literal), q.propio});
    }
    void AnadeQsos(const QString& concurso, int n) {
        QList<Qso> qsos;
        for (int i = 1; i <= n; ++i) qsos << Qso{i};
        AnadeQsos(concurso, qsos);
    }
    // Activates contest `numero` and runs the window's first activation.
    FLogConcurso* Activa(int numero) {
        if (!v) v = Abre();
        if (!v) return nullptr;
        QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
        v->Combo1->setCurrentIndex(v->Combo1->findData(numero));
        QTest::mouseClick(v->Aceptar, Qt::LeftButton);
        QTest::mouseClick(v->Amplia, Qt::LeftButton);
        FLogConcurso* f = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<FLogConcurso*>(w); c && c->windowTitle() == v->Text3(1)->text()) f = c;
        if (f) {
            f->activateWindow();
            if (!QTest::qWaitForWindowActive(f)) {
                QEvent activa(QEvent::WindowActivate);
                QApplication::sendEvent(f, &activa);
            }
        }
        return f;
    }
    FLogConcurso* Nuevo(const QString& nombre, Fila cambios = {}, int numero = 1) {
        Fila fila = kListo;
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
        return Activa(numero);
    }
    int Pitidos() const {
        int n = 0;
        for (const auto& b : script.boxes()) n += b.kind == bv::ui::RecordedBox::Kind::Beep;
        return n;
    }
    int Mensajes() const { return int(script.boxes().size()) - Pitidos(); }
    static QString T(FLogConcurso* f, C c, int linea) { return f->Caja(c, linea)->text(); }
    static bool Amarilla(FLogConcurso* f, int linea) {
        return f->Caja(C::FechaQso, linea)->palette().color(QPalette::Base) == QColor(255, 255, 0);
    }
    static void Pulsa(FLogConcurso* f, int tecla) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f->CajaActual(C::FechaQso), Qt::Key(tecla));
    }
    QVariant Numeral(int numero = 1) {
        return bv::db::Database::open(Ruta())->scalar(QStringLiteral("SELECT Numeral FROM Concursos WHERE NumeroOrden = ?"),
                                                      {numero});
    }
};

TEST_F(FLogConcursoTest, LaVentanaAbreUnaLineaNuevaTrasElUltimoQso) {
    FLogConcurso* f = Nuevo(QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Mensajes(), 0) << script.texts().join(u'|').toStdString().c_str();
    // Down on an edition without QSOs beeps and opens the new line on line 0.
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_TRUE(Amarilla(f, 0));
    EXPECT_FALSE(f->PrimeraActivacion);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    EXPECT_EQ(f->LineaActual(), 0);
    EXPECT_EQ(f->PosicionUltimaLinea, 1);
    EXPECT_EQ(T(f, C::NumeroQso, 0), QStringLiteral("1"));
    EXPECT_EQ(T(f, C::NumeralEnviado, 0), QStringLiteral("0001"));
    EXPECT_EQ(T(f, C::FechaQso, 0), QStringLiteral("01-05-2024"));
    EXPECT_EQ(T(f, C::IndicativoPropio, 0), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(Numeral(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->Caja(C::Indicativo, 0));
}

}  // namespace prueba_flogconcurso
