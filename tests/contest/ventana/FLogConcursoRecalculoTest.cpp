// The rescoring of a contest edition through the logging window (F9): every
// multiplier with the first QSO in number order, the values written into the
// logbook, the lines rebuilt on the last page, and a failing write that
// leaves the logbook and the window as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "radio/paneles/PanelManipuladorCw.h"

namespace prueba_flogconcursorecalculo {

using bv::concursos::FLogConcurso;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;

const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"}};

struct Qso {
    int numero;
    const char* indicativo;
    const char* dxcc = "DL";
    const char* banda = "14";
    QVariant barra = {};
    QVariant waz = {};
    QVariant multiplicador = {};
    QVariant multPais = {};
};

class RecalculoVentana : public bv::concursostest::VentanaLogConcurso {
public:
    void Guarda(const Qso& q, const QString& concurso = QStringLiteral("RECALCULO")) {
        bv::db::Database::open(RutaLibro())
            ->execute(
                QStringLiteral(
                    "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                    "Barra, Concurso, Edicion, Dxcc, Waz, RsRecibido, RsEnviado, Multiplicador, "
                    "MultPais) VALUES (?, ?, '10:00', ?, 'SSB', ?, ?, ?, '2024', ?, ?, '59', '59', "
                    "?, ?)"),
                {q.numero, QDate(2024, 5, 1), QString::fromLatin1(q.banda), QString::fromLatin1(q.indicativo),
                 q.barra, concurso, QString::fromLatin1(q.dxcc), q.waz, q.multiplicador, q.multPais});
    }
    QVariant Valor(int numero, const QString& columna) {
        return bv::db::Database::open(RutaLibro())
            ->scalar(
                QStringLiteral("SELECT %1 FROM LibroRidedir WHERE Concurso = 'RECALCULO' AND NumeroQso = ?")
                    .arg(columna),
                {numero});
    }
    FLogConcurso* Activa(const Fila& opciones) {
        Fila fila = kListo;
        for (auto& [k, val] : opciones) fila[k] = val;
        AnadeConcurso(1, QStringLiteral("RECALCULO"), QStringLiteral("2024"), fila);
        FLogConcurso* f = ActivaLog(1, QStringLiteral("RECALCULO"));
        if (f) Reposa(f);
        return f;
    }
    static void F9(FLogConcurso* f) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f, Qt::Key_F9);
    }
    // The window given back: buttons, CW panel, progress frame.
    static void Libre(FLogConcurso* f) {
        EXPECT_TRUE(f->ActMult->isEnabled());
        EXPECT_TRUE(f->Listar->isEnabled());
        EXPECT_TRUE(f->ProcesoMult->isHidden());
        if (f->Manipulador) EXPECT_TRUE(f->Manipulador->Configurar->isEnabled());
    }
};

// Entered in the order 3, 2, 1 with the multipliers where the entry put
// them; the pass gives each to the lowest number.
TEST_F(RecalculoVentana, ElMultiplicadorEsDelPrimerQsoEnNumero) {
    Guarda({3, "DL1AA", "DL", "14", {}, {}, 1, "DL"});
    Guarda({2, "DL2BB", "DL", "14", {}, {}, {}, {}});
    Guarda({1, "F1AA", "F", "14", {}, {}, 1, "F"});
    Guarda({4, "DL3CC", "DL", "14", {}, {}, {}, {}});
    Guarda({1, "DL9ZZ", "DL", "14"}, QStringLiteral("OTRO"));
    FLogConcurso* f = Activa({{"CadaPais", true}});
    ASSERT_NE(f, nullptr);
    Guarda({5, "DL4DD", "DL", "7", {}, {}, {}, {}});
    Guarda({6, "DL5EE", "DL", "7", {}, {}, {}, {}});
    // The data panel in front.
    f->DatosQsos->show();
    f->FrameLista->hide();
    F9(f);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
    const struct {
        int numero;
        qint64 mult;
        const char* pais;
    } esperados[] = {{1, 1, "F"}, {2, 1, "DL"}, {3, 0, ""}, {4, 0, ""}, {5, 0, ""}, {6, 0, ""}};
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.numero);
        const QVariant m = Valor(e.numero, QStringLiteral("Multiplicador"));
        EXPECT_FALSE(m.isNull());
        EXPECT_EQ(m.toLongLong(), e.mult);
        EXPECT_EQ(Valor(e.numero, QStringLiteral("coalesce(MultPais, '')")).toString(), QString(e.pais));
        EXPECT_FALSE(Valor(e.numero, QStringLiteral("PuntosRecibidos")).isNull());
        EXPECT_FALSE(Valor(e.numero, QStringLiteral("PuntosEnviados")).isNull());
    }
    EXPECT_EQ(bv::db::Database::open(RutaLibro())
                  ->scalar(QStringLiteral("SELECT Multiplicador FROM LibroRidedir WHERE Concurso = 'OTRO'"))
                  .isNull(),
              true);
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("2"));
    EXPECT_EQ(f->TotalQsosConcurso, 6);
    EXPECT_EQ(f->Libro->text(), QStringLiteral("F7 Líneas QSO"));
    EXPECT_TRUE(f->DatosQsos->isHidden());
    EXPECT_EQ(f->TextoEstacion(0), QStringLiteral("DL5EE"));
    Libre(f);
}

// The call as logged with its portable part; a zone pair as its first zone.
TEST_F(RecalculoVentana, IndicativoPortatilYZonaDoble) {
    Guarda({1, "EA3XX", "EA", "14", "/P", "5-6", {}, {}});
    Guarda({2, "EA3XX", "EA", "14", {}, "14", {}, {}});
    FLogConcurso* f = Activa({{"CadaEstacion", true}, {"CadaCq", true}});
    ASSERT_NE(f, nullptr);
    Ejecuta(
        QStringLiteral("INSERT INTO ListaMultEspeciales (NumeroOrden, MultEstacion) VALUES (1, 'EA3XX/P')"));
    F9(f);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
    // Station and zone for the first; the zone 14 for the second.
    EXPECT_EQ(Valor(1, QStringLiteral("Multiplicador")).toLongLong(), 2);
    EXPECT_EQ(Valor(1, QStringLiteral("MultZona")).toString(), QStringLiteral("05"));
    EXPECT_EQ(Valor(1, QStringLiteral("RsRecibido")).toString(), QStringLiteral("5905"));
    EXPECT_EQ(Valor(1, QStringLiteral("MarcaMultNuevo")).toString(), QStringLiteral("x"));
    EXPECT_EQ(Valor(2, QStringLiteral("Multiplicador")).toLongLong(), 1);
    EXPECT_EQ(Valor(2, QStringLiteral("MultZona")).toString(), QStringLiteral("14"));
    Libre(f);
}

// A write of the awards file on the window's logbook leaves that file kept
// on the connection; the pass then reads the contest's own country list,
// not the awards file's list of the same name.
TEST_F(RecalculoVentana, TrasEscribirEnLosDiplomasLeeLaListaDePaisesDelConcurso) {
    Guarda({1, "F1AA", "F", "14"});
    Guarda({2, "DL1AA", "DL", "14"});
    FLogConcurso* f = Activa({{"CadaPais", true}});
    ASSERT_NE(f, nullptr);
    Ejecuta(QStringLiteral("INSERT INTO ListaPaises (NumeroOrden, DxccExcluido) VALUES (1, 'F')"));
    const QString rutaDiplomas = carpeta.file(QStringLiteral("Zudevivo.Mdb"));
    ASSERT_TRUE(bv::db::Database::open(rutaDiplomas)->hasTable(QStringLiteral("ListaPaises")));
    auto diplomas = bv::db::Database::open(rutaDiplomas);
    {
        bv::db::Transaction t(*f->BaseLibroAbierta(), {diplomas.get()});
        t.commit();
    }
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        F9(f);
        EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(1, QStringLiteral("Multiplicador")).toLongLong(), 0);
        EXPECT_EQ(Valor(2, QStringLiteral("Multiplicador")).toLongLong(), 1);
        EXPECT_EQ(Valor(2, QStringLiteral("MultPais")).toString(), QStringLiteral("DL"));
        EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("1"));
        Libre(f);
    }
}

// The window still shows a QSO that another program has deleted since.
TEST_F(RecalculoVentana, UnaEdicionSinQsos) {
    Guarda({1, "DL1AA"}, QStringLiteral("OTRO"));
    Guarda({1, "DL2AA"});
    FLogConcurso* f = Activa({{"CadaPais", true}});
    ASSERT_NE(f, nullptr);
    bv::db::Database::open(RutaLibro())
        ->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE Concurso = 'RECALCULO'"));
    f->LTotalMul->setText(QStringLiteral("sin tocar"));
    F9(f);
    EXPECT_TRUE(script.boxes().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("sin tocar"));
    EXPECT_TRUE(bv::db::Database::open(RutaLibro())
                    ->scalar(QStringLiteral("SELECT Multiplicador FROM LibroRidedir"))
                    .isNull());
    Libre(f);
}

// The last page with the last QSO's line active, full pages included; the
// QSOs that another program adds meanwhile join at the next pass.
TEST_F(RecalculoVentana, LasLineasQuedanEnLaUltimaPagina) {
    Guarda({1, "DL1AA", "DL", "14"});
    FLogConcurso* f = Activa({{"CadaPais", true}});
    ASSERT_NE(f, nullptr);
    int n = 1;
    for (int total : {7, 10, 14}) {
        SCOPED_TRACE(total);
        while (n < total) {
            ++n;
            Guarda({n, "DL1AA", "DL", "14"});
        }
        F9(f);
        EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->TotalQsosConcurso, total);
        EXPECT_EQ(f->PosicionUltimaLinea, total);
        EXPECT_EQ(f->LineaActual(), (total - 1) % 7);
        EXPECT_EQ(f->CajaActual(C::NumeroQso)->text().toInt(), total);
        EXPECT_EQ(f->Caja(C::NumeroQso, 0)->text().toInt(), (total - 1) / 7 * 7 + 1);
        EXPECT_EQ(f->NumQsos->text(), QStringLiteral(" %1 QSO").arg(total));
        Libre(f);
    }
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(QLatin1Char('|')).toStdString();
}

// A row that refuses its write half-way: nothing is rescored, the window
// says so and is given back.
TEST_F(RecalculoVentana, UnFalloAMitadNoDejaNadaAMedias) {
    for (int n = 1; n <= 5; ++n)
        Guarda({n, n == 1 ? "F1AA" : "DL1AA", n == 1 ? "F" : "DL", "14", {}, {}, 7, {}});
    FLogConcurso* f = Activa({{"CadaPais", true}});
    ASSERT_NE(f, nullptr);
    bv::db::Database::open(RutaLibro())
        ->execute(
            QStringLiteral("CREATE TRIGGER FalloPrueba BEFORE UPDATE ON LibroRidedir WHEN OLD.NumeroQso = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END"));
    script.answer(bv::ui::Answer::Ok);
    F9(f);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Critical);
    EXPECT_TRUE(script.boxes()[0].text.startsWith(QStringLiteral("No se ha podido recalcular el concurso")));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Valor(n, QStringLiteral("Multiplicador")).toLongLong(), 7) << n;
        EXPECT_TRUE(Valor(n, QStringLiteral("MultPais")).isNull()) << n;
    }
    EXPECT_EQ(f->TotalQsosConcurso, 5);
    EXPECT_EQ(f->PosicionUltimaLinea, 5);
    Libre(f);

    // Once the row is free again, the pass goes through.
    bv::db::Database::open(RutaLibro())->execute(QStringLiteral("DROP TRIGGER FalloPrueba"));
    F9(f);
    EXPECT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(Valor(1, QStringLiteral("Multiplicador")).toLongLong(), 1);
    EXPECT_EQ(Valor(2, QStringLiteral("Multiplicador")).toLongLong(), 1);
    EXPECT_EQ(Valor(3, QStringLiteral("Multiplicador")).toLongLong(), 0);
}

}  // namespace prueba_flogconcursorecalculo
