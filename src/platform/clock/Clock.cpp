#include "platform/clock/Clock.h"

#include <optional>

namespace bv::platform {
namespace {
std::optional<QDateTime>& fixedTime() {
    static std::optional<QDateTime> value;
    return value;
}
}  // namespace

QDateTime Clock::now() {
    if (auto& fixed = fixedTime())
        return fixed->timeSpec() == Qt::LocalTime ? *fixed : fixed->toLocalTime();
    return QDateTime::currentDateTime();
}

QDateTime Clock::nowUtc() {
    if (auto& fixed = fixedTime())
        return fixed->toUTC();
    return QDateTime::currentDateTimeUtc();
}

void Clock::setFixed(const QDateTime& localTime) {
    // Keep the wall-clock reading as given, whatever time zone setting it came with.
    fixedTime() = QDateTime(localTime.date(), localTime.time(), Qt::LocalTime);
}

void Clock::setFixedUtc(const QDateTime& utc) {
    fixedTime() = QDateTime(utc.date(), utc.time(), Qt::UTC);
}

void Clock::advance(qint64 milliseconds) {
    if (auto& fixed = fixedTime())
        *fixed = fixed->addMSecs(milliseconds);
}

void Clock::release() {
    fixedTime().reset();
}

bool Clock::isFixed() {
    return fixedTime().has_value();
}

}  // namespace bv::platform
