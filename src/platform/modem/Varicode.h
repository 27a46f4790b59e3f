#pragma once

// The PSK31 character code: a variable-length word per byte, each beginning
// and ending with 1 and holding no two 0s in a row, so that "00" can separate
// characters. Bytes 0 to 127 have the published words; 128 to 255 take the
// next unused words in order of length and value, so Windows-1252 letters
// such as "ñ" are one character each as well.

#include <QByteArray>
#include <cstdint>

namespace bv::modem {

struct VaricodeWord {
    std::uint16_t bits = 0;  // the word, first bit sent as the most significant
    int length = 0;
};

// The word of a byte.
VaricodeWord varicode(std::uint8_t byte);
// The word as text of "0" and "1", first bit first.
QByteArray varicodeText(std::uint8_t byte);
// The byte of a word; -1 when no byte has it.
int varicodeByte(std::uint16_t bits, int length);

// Turns received bits into bytes: a word ends at the second 0 of a row.
class VaricodeDecoder {
public:
    // The byte completed by this bit, or -1.
    int push(bool bit);
    void reset();

private:
    std::uint32_t bits_ = 0;
    int length_ = 0;
    int zeros_ = 2;  // idle until the first 1
};

}  // namespace bv::modem
