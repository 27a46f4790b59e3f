#pragma once

#include <QDateTime>

namespace bv::platform {

// The PC clock. Every reading of the date and time goes through here so that
// tests can put the clock at any moment (the last Sunday of March at 01:59:59,
// the last second of a minute) and move it on by hand.
class Clock {
public:
    // Local date and time of the PC.
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }
    // UTC from the system clock (or the fixed clock, taken as local time).
    static QDateTime nowUtc();

    // Tests: freeze the clock at a local date and time; it stays there until
    // advanced or released.
    static void setFixed(const QDateTime& localTime);
    static void advance(qint64 milliseconds);
    static void release();
    static bool isFixed();
};

}  // namespace bv::platform
