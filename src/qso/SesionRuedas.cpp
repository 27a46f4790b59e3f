/*
 * Keeps the session's QSO list in one shared object, with positions counted from 1; positions out
 * of range read as empty text and are ignored on removal.
 */
#include "qso/SesionRuedas.h"

namespace bv::qso {

QString SesionRuedas::Texto(int n, ColumnaSesion columna) const {
    if (n < 1 || n > kLimiteSesion) return {};
    return ListaSesion[size_t(n)][size_t(columna)];
}

void SesionRuedas::Quita(int p) {
    const int n = TotalQsosSesion;
    if (p < 1 || p > n) return;
    // Removing 2 of 5 moves 3, 4 and 5 down; slot 5 is then emptied.
    for (int i = p; i < n && i < kLimiteSesion; ++i) ListaSesion[size_t(i)] = ListaSesion[size_t(i) + 1];
    ListaSesion[size_t(n)] = {};
    TotalQsosSesion = qint16(n - 1);
}

SesionRuedas& Sesion() {
    static SesionRuedas sesion;
    return sesion;
}

}  // namespace bv::qso
