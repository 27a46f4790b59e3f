// The scoring through the contest logging window: the totals it shows, the
// line it scores, two windows on two contests, and QSOs that another
// program saves on the same logbook file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"

namespace prueba_flogconcursopuntuacion {

using bv::concursos::FLogConcurso;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;

const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)}, {"HoraInicio", "08:00"},
                  {"FechaFinal", QDate(2024, 5, 2)}, {"HoraFinal", "20:00"},     {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"}};

class PuntuacionVentana : public bv::concursostest::VentanaLogConcurso {
public:
    // A QSO of edition 2024 saved by another connection on the logbook.
    void Guarda(const QString& concurso, int numero, const QString& banda, QVariant puntos = {},
                QVariant mult = {}) {
        bv::db::Database::open(RutaLibro())
            ->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                                     "Indicativo, Concurso, Edicion, PuntosRecibidos, Multiplicador) VALUES (?, ?, "
                                     "'10:00', ?, 'SSB', ?, ?, '2024', ?, ?)"),
                      {numero, QDate(2024, 5, 1), banda, QStringLiteral("EA1A%1").arg(numero), concurso, puntos,
                       mult});
    }
    void Concurso(int numero, const QString& nombre, Fila cambios = {}) {
        Fila fila = kListo;
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
    }
    // Contests are added before the first activation opens the contests window.
    FLogConcurso* Activa(int numero, const QString& nombre) { return ActivaLog(numero, nombre); }
    // Types a callsign on the window's new line and runs both steps.
    static void Puntua(FLogConcurso* f, const QString& indicativo) {
        QLineEdit* caja = f->CajaActual(C::Indicativo);
        caja->clear();
        QTest::keyClicks(caja, indicativo);
        f->GestionarMult();
        f->GestionarPuntos();
    }
    static QString T(FLogConcurso* f, C c) { return f->CajaActual(c)->text(); }
    // A line as the operator fills it once the callsign is resolved (the
    // country panel) and its exchange typed, scored by both steps.
    static void Linea(FLogConcurso* f, const QString& indicativo, const QString& banda, const QString& rs,
                      const QString& literal, const QString& dxcc) {
        f->CajaActual(C::Banda)->setText(banda);
        f->CajaActual(C::RsRecibido)->setText(rs);
        f->CajaActual(C::LiteralRecibido)->setText(literal);
        f->Prefijo->setText(dxcc);
        f->CajaActual(C::Multiplicador)->clear();
        Puntua(f, indicativo);
    }
    // The line saved as the save writes a new contest QSO.
    void GuardaLinea(FLogConcurso* f, int numero) {
        const auto& v = f->ValoresCampos();
        bv::db::Database::open(RutaLibro())
            ->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, Banda, Modo, Indicativo, "
                                     "Concurso, Edicion, RsRecibido, LiteralRecibido, Dxcc, PuntosRecibidos, "
                                     "Multiplicador, MultPais, MultZona, MultProvincia, MarcaMultNuevo) VALUES (?, "
                                     "?, ?, 'SSB', ?, ?, '2024', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {numero, QDate(2024, 5, 1), T(f, C::Banda), T(f, C::Indicativo), f->NombreConcurso(),
                       T(f, C::RsRecibido), T(f, C::LiteralRecibido), f->Prefijo->text(), T(f, C::PuntosRecibidos),
                       T(f, C::Multiplicador).isEmpty() ? QVariant() : QVariant(T(f, C::Multiplicador)), v[38], v[40],
                       v[41], v[42]});
    }
};

TEST_F(PuntuacionVentana, LosTotalesDeLaEdicionAlActivar) {
    Guarda(QStringLiteral("PRUEBA"), 1, QStringLiteral("14"), 3, 1);
    Guarda(QStringLiteral("PRUEBA"), 2, QStringLiteral("7"), 2, 1);
    Guarda(QStringLiteral("OTRO"), 1, QStringLiteral("7"), 50, 5);
    Concurso(1, QStringLiteral("PRUEBA"));
    FLogConcurso* f = Activa(1, QStringLiteral("PRUEBA"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("2"));
    EXPECT_EQ(f->LTotalPuntos->text(), QStringLiteral("10"));
}

// Each window scores its own edition from its own settings; a QSO that the
// other window's edition gets, or that a second program saves in this
// window's edition, counts at the next scoring.
TEST_F(PuntuacionVentana, DosVentanasPuntuanAparte) {
    Concurso(1, QStringLiteral("PRUEBA"), {{"CadaBanda", true}, {"PuntosEnviados", 2}});
    Concurso(2, QStringLiteral("OTRO"), {{"CadaModo", true}, {"PuntosEnviados", 5}});
    FLogConcurso* a = Activa(1, QStringLiteral("PRUEBA"));
    ASSERT_NE(a, nullptr);
    FLogConcurso* b = Activa(2, QStringLiteral("OTRO"));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->EstadoConcurso, QStringLiteral("ALTA"));
    ASSERT_EQ(b->EstadoConcurso, QStringLiteral("ALTA"));
    const QString banda = T(a, C::Banda);
    ASSERT_FALSE(banda.isEmpty());

    Puntua(a, QStringLiteral("EA3XX"));
    EXPECT_EQ(T(a, C::Multiplicador), QStringLiteral("1"));
    EXPECT_EQ(a->CajaActual(C::Multiplicador)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(a->ValoresCampos()[42].toString(), QStringLiteral("x"));
    EXPECT_EQ(a->ValoresCampos()[43].toString(), QString());
    EXPECT_EQ(T(a, C::PuntosEnviados), QStringLiteral("2"));

    Puntua(b, QStringLiteral("EA3XX"));
    EXPECT_EQ(T(b, C::Multiplicador), QStringLiteral("1"));
    EXPECT_EQ(b->ValoresCampos()[42].toString(), QString());
    EXPECT_EQ(T(b, C::PuntosEnviados), QStringLiteral("5"));

    // The other window's edition is no part of this one's.
    Guarda(QStringLiteral("OTRO"), 1, banda);
    Puntua(a, QStringLiteral("EA3XX"));
    EXPECT_EQ(T(a, C::Multiplicador), QStringLiteral("1"));
    Puntua(b, QStringLiteral("EA3XX"));
    EXPECT_EQ(T(b, C::Multiplicador), QString());

    // Saved by another program on the same file.
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        Guarda(QStringLiteral("PRUEBA"), 1, banda);
    } else {
        QProcess p;
        p.start(sqlite, {RutaLibro(), QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Banda, Modo, Concurso, "
                                                     "Edicion) VALUES (1, '%1', 'SSB', 'PRUEBA', '2024')")
                                          .arg(banda)});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    Puntua(a, QStringLiteral("EA3XX"));
    EXPECT_EQ(T(a, C::Multiplicador), QString());
    EXPECT_EQ(a->ValoresCampos()[42].toString(), QString());

    a->CalculaTotalesConcurso();
    b->CalculaTotalesConcurso();
    EXPECT_EQ(a->LTotalMul->text(), QStringLiteral("0"));
    EXPECT_EQ(b->LTotalMul->text(), QStringLiteral("0"));
}

// Country and zone per band, as a CQ-WW-like contest counts them by hand.
TEST_F(PuntuacionVentana, UnLogDePaisYZonaPorBanda) {
    Concurso(1, QStringLiteral("MUNDIAL"),
             {{"CadaPais", true}, {"PaisPorBanda", true}, {"CadaCq", true}, {"CqPorBanda", true},
              {"PuntosMismo20", 1}, {"PuntosMismo40", 1}});
    FLogConcurso* f = Activa(1, QStringLiteral("MUNDIAL"));
    ASSERT_NE(f, nullptr);
    const struct {
        const char *indicativo, *banda, *rs, *dxcc, *mult, *pais, *zona, *marca;
    } lineas[] = {
        {"DL1AA", "14", "59914", "DL", "2", "DL", "14", "x"}, {"DL2BB", "14", "59914", "DL", "", "", "", ""},
        {"DL3CC", "7", "59914", "DL", "2", "DL", "14", "x"},  {"W1AW", "14", "59905", "K", "2", "K", "05", "x"},
        {"K2XX", "14", "59905", "K", "", "", "", ""},         {"OH1AA", "14", "59915", "OH", "2", "OH", "15", "x"},
    };
    int numero = 0;
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.indicativo);
        Linea(f, l.indicativo, l.banda, l.rs, QString(), l.dxcc);
        EXPECT_EQ(T(f, C::Multiplicador), QString(l.mult));
        EXPECT_EQ(f->ValoresCampos()[38].toString(), QString(l.pais));
        EXPECT_EQ(f->ValoresCampos()[40].toString(), QString(l.zona));
        EXPECT_EQ(f->ValoresCampos()[42].toString(), QString(l.marca));
        EXPECT_EQ(T(f, C::PuntosRecibidos), QStringLiteral("1"));
        GuardaLinea(f, ++numero);
    }
    f->CalculaTotalesConcurso();
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("8"));
    EXPECT_EQ(f->LTotalPuntos->text(), QStringLiteral("48"));
}

// A province contest with its list: listed provinces count once, an
// excluded one and one not listed never.
TEST_F(PuntuacionVentana, UnConcursoDeProvinciasConSuLista) {
    Concurso(1, QStringLiteral("PROVINCIAS"), {{"CadaProv", true}});
    Ejecuta(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (1, 'M', 0), "
                           "(1, 'B', 0), (1, 'BI', -1), (2, 'Z', 0)"));
    FLogConcurso* f = Activa(1, QStringLiteral("PROVINCIAS"));
    ASSERT_NE(f, nullptr);
    const struct {
        const char *literal, *mult, *provincia;
    } lineas[] = {{"M-001", "1", "M"}, {"M-002", "", ""}, {"B-5", "1", "B"}, {"BI-1", "", ""}, {"Z-1", "", ""}};
    int numero = 0;
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.literal);
        Linea(f, QStringLiteral("EA%1XX").arg(numero + 1), QStringLiteral("14"), QStringLiteral("59"), l.literal,
              QStringLiteral("EA"));
        EXPECT_EQ(T(f, C::Multiplicador), QString(l.mult));
        EXPECT_EQ(f->ValoresCampos()[41].toString(), QString(l.provincia));
        GuardaLinea(f, ++numero);
    }
    f->CalculaTotalesConcurso();
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("2"));
}

}  // namespace prueba_flogconcursopuntuacion
