#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

using bv::platform::Clock;

TEST(Clock, FixedClockStaysAndAdvancesByHand) {
    const QDateTime t(QDate(2024, 3, 31), QTime(1, 59, 59));
    Clock::setFixed(t);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), t);
    EXPECT_EQ(Clock::today(), QDate(2024, 3, 31));
    Clock::advance(1000);
    EXPECT_EQ(Clock::time(), QTime(2, 0, 0));
    Clock::release();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 2);
}
