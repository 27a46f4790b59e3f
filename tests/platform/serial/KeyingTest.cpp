// The keying schedule and the keying thread on a clock the test moves.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <map>

#include "platform/serial/Keying.h"
#include "support/Espera.h"
#include "support/RelojManipulacion.h"

using namespace bv::serial;

namespace prueba_keying {

constexpr qint64 kMs = 1000000;

using RelojPrueba = bv::test::RelojManipulacion;

// "PARIS " as the keyer's table gives it: 50 units.
const QByteArray kParis = "10111011101000"
                          "10111000"
                          "1011101000"
                          "101000"
                          "10101000"
                          "0000";

TEST(KeyingSchedule, ExactUnitsAndSpeedChanges) {
    qint64 fin = 0;
    const auto cambios = plannedChanges(kParis, 20, {}, &fin);
    EXPECT_EQ(kParis.size(), 50);
    EXPECT_EQ(fin, 3000 * kMs);  // 50 units of exactly 60 ms
    ASSERT_EQ(cambios.size(), 2 * 14);  // 14 dots and dashes
    EXPECT_EQ(cambios.front(), (PlannedChange{0, true}));
    EXPECT_EQ(cambios.back(), (PlannedChange{43 * 60 * kMs, false}));  // the last dot of S ends at unit 43
    for (const PlannedChange& c : cambios) EXPECT_EQ(c.ns % (60 * kMs), 0) << c.ns;

    // 32 words per minute: 37.5 ms, never a whole-millisecond stand-in.
    const auto rapidos = plannedChanges(kParis, 32, {}, &fin);
    EXPECT_EQ(fin, 1875 * kMs);
    for (const PlannedChange& c : rapidos) EXPECT_EQ(c.ns % (37500000LL / 2), 0) << c.ns;
    EXPECT_EQ(rapidos[1].ns, 37500000);

    // From element 20 on at 30 words per minute: earlier changes stay, later
    // ones keep their unit distances at 40 ms from element 20's start.
    const auto cambiado = plannedChanges(kParis, 20, {{20, 30.0}}, &fin);
    ASSERT_EQ(cambiado.size(), cambios.size());
    for (int i = 0; i < cambios.size(); ++i) {
        const qint64 unidad = cambios[i].ns / (60 * kMs);
        const qint64 esperado = unidad < 20 ? cambios[i].ns : 20 * 60 * kMs + (unidad - 20) * 40 * kMs;
        EXPECT_EQ(cambiado[i].ns, esperado) << i;
    }
    EXPECT_EQ(fin, 20 * 60 * kMs + 30 * 40 * kMs);
}

TEST(KeyingSchedule, IncrementalMatchesWholeBuffer) {
    // A late change of speed mid-way, as the thread takes it element by element.
    KeyingSchedule horario(1000, 24);
    EXPECT_EQ(horario.next(24), 1000);
    EXPECT_EQ(horario.next(24), 1000 + 50 * kMs);
    EXPECT_EQ(horario.next(60), 1000 + 100 * kMs);  // this element is the first at 20 ms
    EXPECT_EQ(horario.next(60), 1000 + 120 * kMs);
    EXPECT_EQ(horario.end(), 1000 + 140 * kMs);
}

class KeyerTest : public ::testing::TestWithParam<Line> {};

TEST_P(KeyerTest, ChangesAtDeadlinesOnItsLineOnly) {
    const Line clave = GetParam();
    SerialPort puerto;  // not open: the changes are only recorded
    RelojPrueba reloj;
    reloj.retrasos[2] = 7 * kMs;  // the wake-up for element 2, the dash of P, comes 7 ms late
    Keyer keyer;
    keyer.setClock(&reloj);
    QSignalSpy fin(&keyer, &Keyer::finished);
    QSignalSpy elementos(&keyer, &Keyer::elementStarted);
    const qint64 inicio = reloj.ahora;
    keyer.start(&puerto, clave, kParis, 20);
    ASSERT_TRUE(bv::test::EsperaCondicion([&] { return fin.count() == 1; }));
    EXPECT_FALSE(keyer.running());
    EXPECT_EQ(elementos.count(), kParis.size());

    const auto plan = plannedChanges(kParis, 20);
    const auto hechos = puerto.lineChanges();
    ASSERT_EQ(hechos.size(), plan.size());
    for (int i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(hechos[i].line, clave);
        EXPECT_EQ(hechos[i].on, plan[i].on);
        // That change alone comes late.
        const qint64 tarde = plan[i].ns == 2 * 60 * kMs ? 7 * kMs : 0;
        EXPECT_EQ(hechos[i].ns - inicio, plan[i].ns + tarde) << i;
    }
    // Every deadline is the schedule's, late wake-up or not.
    ASSERT_EQ(reloj.plazos.size(), std::size_t(kParis.size() + 1));
    for (std::size_t k = 0; k < reloj.plazos.size(); ++k)
        EXPECT_EQ(reloj.plazos[k] - inicio, qint64(k) * 60 * kMs) << k;
}

INSTANTIATE_TEST_SUITE_P(Lineas, KeyerTest, ::testing::Values(Line::Dtr, Line::Rts),
                         [](const auto& info) { return info.param == Line::Dtr ? "Dtr" : "Rts"; });

TEST(Keyer, StopLeavesTheKeyUpAndReportsNoEnd) {
    SerialPort puerto;
    Keyer keyer;
    QSignalSpy fin(&keyer, &Keyer::finished);
    keyer.start(&puerto, Line::Dtr, QByteArray(200, '1'), 60);  // four seconds key down
    ASSERT_TRUE(bv::test::EsperaCondicion([&] { return !puerto.lineChanges().isEmpty(); }));
    keyer.stop();
    QCoreApplication::processEvents();
    const auto cambios = puerto.lineChanges();
    ASSERT_EQ(cambios.size(), 2);
    EXPECT_TRUE(cambios[0].on);
    EXPECT_FALSE(cambios[1].on);
    EXPECT_FALSE(puerto.dtr());
    EXPECT_EQ(fin.count(), 0);
}

}  // namespace prueba_keying
