/*
 * Tells whether a text is a number by moving one index from left to right and asking that it end
 * exactly at the end.
 */
#include "countries/AyudasProvisionales.h"

namespace bv::paises::provisional {

bool EsNumero(QStringView t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digito = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    while (i < n && t[i] == u' ') ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    int cifras = 0;
    while (digito(i)) {
        ++i;
        ++cifras;
    }
    if (i < n && (t[i] == u',' || t[i] == u'.')) {
        ++i;
        while (digito(i)) {
            ++i;
            ++cifras;
        }
    }
    // Digits on either side will do: "5," and ",5" pass, "-" and "," fail.
    if (cifras == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        // An exponent needs digits: "1e" fails, "1e-3" passes.
        if (!digito(i)) return false;
        while (digito(i)) ++i;
    }
    while (i < n && t[i] == u' ') ++i;
    return i == n;
}

}  // namespace bv::paises::provisional
