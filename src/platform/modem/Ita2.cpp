#include "platform/modem/Ita2.h"

namespace bv::modem {

namespace {

// By code; 0 where the shift has no character. Codes 2, 4 and 8 (line feed,
// blank, carriage return) are the same in both.
constexpr char kLetters[32] = {0,   'E', '\n', 'A', ' ', 'S', 'I', 'U', '\r', 'D', 'R',
                               'J', 'N', 'F',  'C', 'K', 'T', 'Z', 'L', 'W',  'H', 'Y',
                               'P', 'Q', 'O',  'B', 'G', 0,   'M', 'X', 'V',  0};
constexpr char kFigures[32] = {0,    '3', '\n', '-', ' ', '\'', '8', '7', '\r', 0x05, '4',
                               0x07, ',', 0,    ':', '(', '5',  '+', ')', '2',  0,    '6',
                               '0',  '1', '9',  '?', 0,   0,    '.', '/', '=',  0};

int find(const char (&table)[32], char c) {
    for (int i = 0; i < 32; ++i)
        if (table[i] == c && c != 0) return i;
    return -1;
}

char upper(std::uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? char(byte - 'a' + 'A') : char(byte);
}

}  // namespace

bool ita2CanSend(std::uint8_t byte) {
    const char c = upper(byte);
    return find(kLetters, c) >= 0 || find(kFigures, c) >= 0;
}

std::vector<std::uint8_t> Ita2Encoder::encode(std::uint8_t byte) {
    const char c = upper(byte);
    const int letter = find(kLetters, c);
    if (letter == 2 || letter == 4 || letter == 8) {  // in both shifts
        afterBlank_ = letter == 4;
        return {std::uint8_t(letter)};
    }
    if (letter >= 0) {
        afterBlank_ = false;
        if (!figures_) return {std::uint8_t(letter)};
        figures_ = false;
        return {kIta2Letters, std::uint8_t(letter)};
    }
    const int figure = find(kFigures, c);
    if (figure < 0) return {};
    const bool shift = !figures_ || afterBlank_;
    figures_ = true;
    afterBlank_ = false;
    if (!shift) return {std::uint8_t(figure)};
    return {kIta2Figures, std::uint8_t(figure)};
}

int Ita2Decoder::push(std::uint8_t code) {
    code &= 0x1F;
    if (code == kIta2Letters) {
        figures_ = false;
        return -1;
    }
    if (code == kIta2Figures) {
        figures_ = true;
        return -1;
    }
    const char c = figures_ ? kFigures[code] : kLetters[code];
    if (code == 4) figures_ = false;  // unshift on a blank, as senders that count on it expect
    return c ? int(std::uint8_t(c)) : -1;
}

}  // namespace bv::modem
