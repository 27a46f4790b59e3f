#pragma once

// The five-unit teleprinter code (ITA2) with its letters and figures shifts.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace bv::modem {

inline constexpr std::uint8_t kIta2Letters = 0x1F;
inline constexpr std::uint8_t kIta2Figures = 0x1B;

// Turns bytes into codes, adding the shifts they need. A figure after a blank
// gets its shift again, so that a receiver that unshifts on a blank prints it
// right too. Small letters go as capitals; a byte with no code is dropped.
class Ita2Encoder {
public:
    // The codes of one byte (none, one, or a shift and one).
    std::vector<std::uint8_t> encode(std::uint8_t byte);
    // The next character starts from letters, as after an idle shift.
    void assumeLetters() {
        figures_ = false;
        afterBlank_ = false;
    }

private:
    bool figures_ = false;
    bool afterBlank_ = false;
};

// Turns codes into bytes; -1 for a shift or a code with no character. A
// blank returns to letters (senders such as minimodem send no letters shift
// after one).
class Ita2Decoder {
public:
    int push(std::uint8_t code);
    void reset() { figures_ = false; }

private:
    bool figures_ = false;
};

// Whether a byte can be sent (after upper-casing).
bool ita2CanSend(std::uint8_t byte);

}  // namespace bv::modem
