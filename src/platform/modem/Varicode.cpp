/*
 * Maps bytes to PSK31 code words and back, and picks words out of a received stream of bits. One
 * table, built on first use, holds both directions: an array from byte to word, and a map from
 * length and bits to byte. Encoding reads the array. The decoder gathers bits until two 0s come in
 * a row and then looks its word up in the map.
 */
#include "platform/modem/Varicode.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace bv::modem {

namespace {

// Bytes 0 to 127, in byte order.
constexpr const char* kPublished[128] = {
    "1010101011", "1011011011", "1011101101", "1101110111", "1011101011", "1101011111", "1011101111",
    "1011111101", "1011111111", "11101111", "11101", "1101101111", "1011011101", "11111", "1101110101",
    "1110101011", "1011110111", "1011110101", "1110101101", "1110101111", "1101011011", "1101101011",
    "1101101101", "1101010111", "1101111011", "1101111101", "1110110111", "1101010101", "1101011101",
    "1110111011", "1011111011", "1101111111",
    // 32: blank and punctuation
    "1", "111111111", "101011111", "111110101", "111011011", "1011010101", "1010111011", "101111111",
    "11111011", "11110111", "101101111", "111011111", "1110101", "110101", "1010111", "110101111",
    // 48: digits
    "10110111", "10111101", "11101101", "11111111", "101110111", "101011011", "101101011", "110101101",
    "110101011", "110110111",
    // 58
    "11110101", "110111101", "111101101", "1010101", "111010111", "1010101111", "1010111101",
    // 65: capitals
    "1111101", "11101011", "10101101", "10110101", "1110111", "11011011", "11111101", "101010101", "1111111",
    "111111101", "101111101", "11010111", "10111011", "11011101", "10101011", "11010101", "111011101",
    "10101111", "1101111", "1101101", "101010111", "110110101", "101011101", "101110101", "101111011",
    "1010101101",
    // 91
    "111110111", "111101111", "111111011", "1010111111", "101101101", "1011011111",
    // 97: small letters
    "1011", "1011111", "101111", "101101", "11", "111101", "1011011", "101011", "1101", "111101011",
    "10111111", "11011", "111011", "1111", "111", "111111", "110111111", "10101", "10111", "101", "110111",
    "1111011", "1101011", "11011111", "1011101", "111010101",
    // 123
    "1010110111", "110111011", "1010110101", "1011010111", "1110110101"};

struct Table {
    std::array<VaricodeWord, 256> words{};
    std::unordered_map<std::uint32_t, int> bytes;  // (length << 16 | bits) -> byte

    // The length is part of the key, above the 16 bits of the word, so that equal values of
    // different length stay apart. "11" gives 2 << 16 | 3.
    static std::uint32_t key(std::uint16_t bits, int length) { return std::uint32_t(length) << 16 | bits; }

    Table() {
        for (int b = 0; b < 128; ++b) {
            VaricodeWord w;
            for (const char* c = kPublished[b]; *c; ++c) w.bits = std::uint16_t(w.bits << 1 | (*c == '1'));
            w.length = int(std::strlen(kPublished[b]));
            words[b] = w;
            bytes[key(w.bits, w.length)] = b;
        }
        // The rest: every valid word by length, then value, that is still free.
        int next = 128;
        // There are 376 valid words of up to 12 bits, so the array is full well before length 16
        // and no byte is left without a word.
        for (int length = 1; next < 256 && length <= 16; ++length) {
            for (std::uint32_t v = 1u << (length - 1); next < 256 && v < (1u << length); ++v) {
                if (!(v & 1)) continue;
                // Bit i of the test is set when bits i and i + 1 of v are both 0. The mask keeps
                // the length - 1 pairs inside the word, since the 0s above it would count too.
                // 1001 leaves 0010 and is skipped; 1011 leaves 0 and passes.
                if (((~v) & (~v >> 1)) & ((1u << (length - 1)) - 1)) continue;  // two 0s in a row
                if (bytes.count(key(std::uint16_t(v), length))) continue;
                words[next] = {std::uint16_t(v), length};
                bytes[key(std::uint16_t(v), length)] = next;
                ++next;
            }
        }
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

VaricodeWord varicode(std::uint8_t byte) {
    return table().words[byte];
}

QByteArray varicodeText(std::uint8_t byte) {
    const VaricodeWord w = varicode(byte);
    QByteArray text;
    for (int i = w.length - 1; i >= 0; --i) text.append((w.bits >> i) & 1 ? '1' : '0');
    return text;
}

int varicodeByte(std::uint16_t bits, int length) {
    const auto& bytes = table().bytes;
    const auto it = bytes.find(Table::key(bits, length));
    return it == bytes.end() ? -1 : it->second;
}

// A 0 is not stored when it comes, because it may be the first half of a separator; the next 1
// adds it. For 1 0 1 1 0 0 the word grows 1, 101, 1011, and the last 0 returns 97, the letter "a".
int VaricodeDecoder::push(bool bit) {
    if (bit) {
        if (zeros_ == 1) {  // the single 0 belongs to the word
            bits_ <<= 1;
            ++length_;
        }
        bits_ = bits_ << 1 | 1;
        ++length_;
        zeros_ = 0;
        if (length_ > 16) reset();  // no word is this long: noise
        return -1;
    }
    // zeros_ stops at 3, so a long idle run neither overflows it nor ends another word.
    if (zeros_ > 2) return -1;  // idle
    if (++zeros_ != 2) return -1;
    const int byte = length_ > 0 ? varicodeByte(std::uint16_t(bits_), length_) : -1;
    bits_ = 0;
    length_ = 0;
    return byte;
}

// With zeros_ at 2 the next 1 starts a fresh word, with no 0 put before it.
void VaricodeDecoder::reset() {
    bits_ = 0;
    length_ = 0;
    zeros_ = 2;
}

}  // namespace bv::modem
