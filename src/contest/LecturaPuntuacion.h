#pragma once

// Readings of texts shared by the scoring steps and the named-contest rules.

#include <QDate>
#include <QString>
#include <cmath>

namespace bv::concursos::lectura {

// The band marks of the lists ("x" in a band's column).
inline const QString& MarcaBanda() {
    static const QString marca = QStringLiteral("x");
    return marca;
}

// A contest date as the settings keep it ("dd-MM-yyyy", leading zeros optional).
inline QDate LeeFecha(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d-M-yyyy"));
    return d;
}

// A text as a number, as the engine's numeric test reads it: blanks around
// it allowed, a point for the decimals.
inline bool EsNumero(const QString& texto, double* valor = nullptr) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) {
        if (valor) *valor = v;
        return true;
    }
    return false;
}

}  // namespace bv::concursos::lectura
