#pragma once

#include <QDateTime>

namespace bv::platform {

// The PC clock. Every reading of the date and time goes through here so that
// tests can put the clock at any moment (the last Sunday of March at 01:59:59,
// the last second of a minute) and move it on by hand.
class Clock {
public:
    // Local date and time of the PC, in its time zone.
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }
    // UTC from the system clock, whatever time zone the PC is set to.
    static QDateTime nowUtc();

    // Tests: freeze the clock at a local date and time of the PC's time zone
    // (setFixed) or at an instant given in UTC (setFixedUtc); it stays there
    // until advanced or released.
    static void setFixed(const QDateTime& localTime);
    static void setFixedUtc(const QDateTime& utc);
    static void advance(qint64 milliseconds);
    static void release();
    static bool isFixed();
};

}  // namespace bv::platform
