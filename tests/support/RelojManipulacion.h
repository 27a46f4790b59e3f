#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/serial/Keying.h"

namespace bv::test {

// A keying clock whose time jumps to each deadline at once, late by what the
// test scripts for that wake-up (by its number, from 0): the keyer's changes
// land on its schedule however busy the machine is. Used from the keying
// thread only; read it once the keyer has ended.
class RelojManipulacion : public serial::KeyingClock {
public:
    qint64 nowNs() override { return ahora; }
    void waitUntil(qint64 deadlineNs, std::mutex&, std::condition_variable&, const bool&) override {
        plazos.push_back(deadlineNs);
        const auto r = retrasos.find(int(plazos.size()) - 1);
        ahora = std::max(ahora, deadlineNs) + (r == retrasos.end() ? 0 : r->second);
    }
    qint64 ahora = 5000 * 1000000LL;
    std::map<int, qint64> retrasos;
    std::vector<qint64> plazos;
};

}  // namespace bv::test
