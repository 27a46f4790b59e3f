#pragma once

#include <functional>

namespace bv::test {

// Runs the event loop until the condition holds or the deadline passes. It
// looks again every few milliseconds and at every event, so a poke or a
// socket's bytes are seen at once (QTest::qWait sleeps between events).
bool EsperaCondicion(const std::function<bool()>& hecho, int plazoMs = 20000);

}  // namespace bv::test
