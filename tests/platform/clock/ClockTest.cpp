/*
 * Pins the clock to a chosen instant through static calls, moves it on by hand, then releases it
 * and expects the real time within two seconds. The pinned instant is shared by the whole process,
 * so both tests release it before they end.
 */
#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include "support/ZonaHoraria.h"

using bv::platform::Clock;

TEST(Clock, FixedClockStaysAndAdvancesByHand) {
    const QDateTime t(QDate(2024, 3, 31), QTime(1, 59, 59));
    Clock::setFixed(t);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), t);
    EXPECT_EQ(Clock::today(), QDate(2024, 3, 31));
    // The step is in milliseconds: 1000 takes 01:59:59 to 02:00:00.
    Clock::advance(1000);
    EXPECT_EQ(Clock::time(), QTime(2, 0, 0));
    Clock::release();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 2);
}

// The UTC reading does not depend on the zone the PC is set to; the local
// reading of one fixed instant does.
TEST(Clock, UtcFijoYLocalSegunLaZonaDelPc) {
    const QDateTime utc(QDate(2024, 7, 1), QTime(10, 0), Qt::UTC);
    struct Caso {
        const char* zona;
        QTime local;
    };
    for (const Caso& c : {Caso{"UTC", QTime(10, 0)}, Caso{"Europe/Madrid", QTime(12, 0)},
                          Caso{"Atlantic/Canary", QTime(11, 0)}}) {
        SCOPED_TRACE(c.zona);
        // The zone holds for one turn of the loop; in July, 10:00 UTC reads 12:00 in Madrid.
        const bv::test::ZonaHoraria zona(c.zona);
        Clock::setFixedUtc(utc);
        EXPECT_EQ(Clock::nowUtc(), utc);
        EXPECT_EQ(Clock::now().time(), c.local);
        Clock::advance(60 * 1000);
        EXPECT_EQ(Clock::nowUtc().time(), QTime(10, 1));
        Clock::release();
        EXPECT_LE(qAbs(Clock::nowUtc().secsTo(QDateTime::currentDateTimeUtc())), 2);
        EXPECT_EQ(Clock::nowUtc().timeSpec(), Qt::UTC);
    }
}
