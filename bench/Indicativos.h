#pragma once

// Made-up stations for the benchmarks' logbooks: ten prefixes with their
// countries' keys, and four letters counting up from AAAA.

#include <QByteArray>

namespace bv::bench {

inline const char* const kPrefijos[] = {"EA4", "F5", "DL1", "G4", "I2", "W1", "JA1", "EA8", "VK2", "PY1"};
inline const char* const kClaves[] = {"EA", "F", "DL", "G", "I", "K", "JA", "EA8", "VK", "PY"};

inline QByteArray Letras(qint64 n) {
    QByteArray t;
    for (int i = 0; i < 4; ++i) {
        t.prepend(char('A' + int(n % 26)));
        n /= 26;
    }
    return t;
}

}  // namespace bv::bench
