#pragma once

// Readings of texts shared by the scoring steps and the named-contest rules.

#include <QDate>
#include <QString>
#include <QStringView>
#include <cmath>

namespace bv::concursos::lectura {

// The band marks of the lists ("x" in a band's column).
inline const QString& MarcaBanda() {
    static const QString marca = QStringLiteral("x");
    return marca;
}

namespace detalle {

// `n` ASCII digits of `t` from `desde`; false when any other character is there.
inline bool Digitos(QStringView t, qsizetype desde, int n, int& valor) {
    valor = 0;
    for (qsizetype i = desde; i < desde + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return false;
        valor = valor * 10 + (c - u'0');
    }
    return true;
}

// A date written with its fields at these places and two "-" between them,
// for years of four digits; an invalid date when the text is of another form
// (the caller then parses it the slow way).
inline QDate FechaDigitos(QStringView t, qsizetype dia, qsizetype mes, qsizetype ano, qsizetype guion1,
                          qsizetype guion2) {
    int d = 0, m = 0, a = 0;
    if (t.size() != 10 || t[guion1] != u'-' || t[guion2] != u'-' || !Digitos(t, dia, 2, d) ||
        !Digitos(t, mes, 2, m) || !Digitos(t, ano, 4, a) || a < 1000)
        return {};
    return QDate(a, m, d);
}

inline void DosCifras(char16_t* s, int v) {
    s[0] = char16_t(u'0' + v / 10);
    s[1] = char16_t(u'0' + v % 10);
}

}  // namespace detalle

// A date as "yyyy-MM-dd" or as "dd-MM-yyyy", as QDate::toString writes them;
// empty for an invalid date. A recalculation writes two of them per QSO.
inline QString TextoFechaIso(const QDate& d) {
    // One calendar conversion for the three fields: each of year(), month()
    // and day() makes its own.
    int a = 0, m = 0, dia = 0;
    d.getDate(&a, &m, &dia);
    if (!d.isValid()) return {};
    if (a < 1000 || a > 9999) return d.toString(QStringLiteral("yyyy-MM-dd"));
    QString t(10, Qt::Uninitialized);
    char16_t* s = reinterpret_cast<char16_t*>(t.data());
    detalle::DosCifras(s, a / 100);
    detalle::DosCifras(s + 2, a % 100);
    s[4] = s[7] = u'-';
    detalle::DosCifras(s + 5, m);
    detalle::DosCifras(s + 8, dia);
    return t;
}

inline QString TextoFechaDia(const QDate& d) {
    int a = 0, m = 0, dia = 0;
    d.getDate(&a, &m, &dia);
    if (!d.isValid()) return {};
    if (a < 1000 || a > 9999) return d.toString(QStringLiteral("dd-MM-yyyy"));
    QString t(10, Qt::Uninitialized);
    char16_t* s = reinterpret_cast<char16_t*>(t.data());
    detalle::DosCifras(s, dia);
    s[2] = s[5] = u'-';
    detalle::DosCifras(s + 3, m);
    detalle::DosCifras(s + 6, a / 100);
    detalle::DosCifras(s + 8, a % 100);
    return t;
}

// A stored date ("yyyy-MM-dd") as Qt::ISODate reads it.
inline QDate LeeFechaIso(const QString& texto) {
    const QDate d = detalle::FechaDigitos(texto, 8, 5, 0, 4, 7);
    return d.isValid() ? d : QDate::fromString(texto, Qt::ISODate);
}

// A contest date as the settings keep it ("dd-MM-yyyy", leading zeros optional).
inline QDate LeeFecha(const QString& texto) {
    // The usual form without the parser: the engines read it several times
    // per QSO.
    if (const QDate d = detalle::FechaDigitos(texto, 0, 3, 6, 2, 5); d.isValid()) return d;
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
