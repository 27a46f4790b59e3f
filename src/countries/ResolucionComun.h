#pragma once

// The steps of the callsign-to-country resolution shared by the in-memory
// index and the resolution over the database handles, so that both give
// the same answers by construction; only the look-ups differ.

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include "countries/Indicativo.h"
#include "countries/PatronRegion.h"

namespace bv::paises::detalle {

inline bool EsDigito(char16_t c) {
    return c >= u'0' && c <= u'9';
}

using Trabajo = QVarLengthArray<char16_t, 32>;

// The working copy of the prefix searches, with the Argentine districts
// rewritten to the prefix that the countries database knows.
inline void PreparaCopiaTrabajo(QStringView c, Trabajo& w, bool plegar) {
    w.resize(c.size());
    for (qsizetype i = 0; i < c.size(); ++i) w[i] = c[i].unicode();
    if (c.size() >= 4 && w[0] == u'L' && w[1] == u'U') {
        const char16_t cuarto = w[3];
        if (cuarto == u'B' || cuarto == u'C')
            w[3] = u'A';
        else if (cuarto == u'E')
            w[3] = u'B';
        else if ((cuarto == u'G' || cuarto == u'X') && c.size() >= 5 && w[4] >= u'Q' && w[4] <= u'Z')
            w[4] = u'P';
    }
    if (plegar) {
        // Keys compare without regard to case, as the engine's seek does.
        for (auto& ch : w)
            if (ch >= u'a' && ch <= u'z') ch = char16_t(ch - u'a' + u'A');
    }
}

// The mark of a `Prefijos` row that binds one whole callsign ("=EF6"): such a
// row decides for that callsign only and is never a leading part of another.
inline constexpr char16_t kMarcaEntero = u'=';

inline bool EsFilaEntera(QStringView prefijo) {
    return !prefijo.isEmpty() && prefijo[0] == kMarcaEntero;
}

// The whole-callsign row of C: the one of C itself, else, when a suffix
// follows the base callsign ("KH6AB/P"), the one of the base. A prefix before
// the base ("W6/KH6AB") puts the station there, so the base's row does not
// decide. `entero(view)` gives a pointer-like to the row of "=" and the view.
template <typename BuscaEntero>
auto IndicativoEntero(QStringView c, BuscaEntero&& entero) -> decltype(entero(c)) {
    if (auto fila = entero(c)) return fila;
    if (!c.contains(u'/')) return {};
    QString base = c.toString(), barra;
    SeparaIndicativoBarra(base, barra);
    if (barra.startsWith(u'/') && !base.isEmpty() && base != c) return entero(QStringView(base));
    return {};
}

// Longest leading part of W that is a `Prefijos` row, one look-up per length;
// `prefijo(view)` gives a pointer-like to the row or a null one. A text that
// starts with the whole-callsign mark is no callsign: it has no prefix.
template <typename BuscaPrefijo>
auto PrefijoMasLargo(QStringView w, BuscaPrefijo&& prefijo) -> decltype(prefijo(w)) {
    if (EsFilaEntera(w)) return {};
    for (qsizetype i = 0; i < w.size(); ++i)
        if (auto fila = prefijo(w.first(w.size() - i))) return fila;
    return {};
}

// The country of W: the one of `fila`, its longest `Prefijos` row, when there
// is one (none when the row's country is missing); without a row, the longest
// leading part of W that is a country key. `paisDeFila(fila)` and
// `dxcc(view)` give a pointer-like to the country or a null one.
template <typename Fila, typename PaisDeFila, typename BuscaDxcc, typename Decisivo>
auto ResuelvePais(QStringView w, Fila fila, PaisDeFila&& paisDeFila, BuscaDxcc&& dxcc, Decisivo& decisivo)
    -> decltype(dxcc(QStringView{})) {
    if (fila) {
        auto pais = paisDeFila(fila);
        decisivo = std::move(fila);
        return pais;
    }
    for (qsizetype j = 0; j < w.size(); ++j)
        if (auto pais = dxcc(w.first(w.size() - j))) return pais;
    return {};
}

// A callsign with a location after the slash is resolved where it operates:
// in the usual order, which puts the shorter part first as a prefix
// ("DK1RI/EA8" is "EA8/DK1RI"). Gives false, with `forma` untouched, when the
// callsign is resolved as typed: no slash, a known suffix after it, or the
// same text in the usual order.
inline bool FormaDondeOpera(QStringView c, QString& forma) {
    const qsizetype barra = c.indexOf(u'/');
    if (barra < 0) return false;
    if (EsSufijoConocido(c.mid(barra + 1).toString())) return false;
    QString n = c.toString();
    NormalizaIndicativoBarra(n);
    if (n == c) return false;
    forma = std::move(n);
    return true;
}

// The resolution of a callsign as the operator means it. `resuelve(view)`
// runs the steps on one form; `filaEntera(view)` tells whether the typed
// callsign is itself a `Prefijos` row, which then decides as typed. A form
// whose location belongs to no country falls back to the callsign as typed
// ("DL1ABC/A": the "A" is no prefix).
template <typename Resuelve, typename FilaEntera>
auto ResuelveDondeOpera(QStringView c, Resuelve&& resuelve, FilaEntera&& filaEntera)
    -> decltype(resuelve(QStringView{})) {
    QString forma;
    if (FormaDondeOpera(c, forma) && !filaEntera(c)) {
        auto r = resuelve(QStringView(forma));
        if (r.pais) return r;
    }
    return resuelve(c);
}

// Where the district match looks in the callsign: its first digit and the
// character after it.
struct DigitoIndicativo {
    qsizetype posicion;  // of the first digit; size() when there is none
    char16_t siguiente;  // 0 when there is none
    explicit DigitoIndicativo(QStringView c) {
        posicion = c.size();
        for (qsizetype i = 0; i < c.size(); ++i) {
            if (EsDigito(c[i].unicode())) {
                posicion = i;
                break;
            }
        }
        siguiente = posicion + 1 < c.size() ? c[posicion + 1].unicode() : 0;
    }
};

// Does district pattern `p` (compiled as `patron`) hold callsign `c`? The
// letters before the callsign's digit are replaced by the pattern's own
// leading part, so a pattern written with the main prefix also holds the
// callsigns of other prefixes of the country; "#" and a letter ties the
// pattern to the letter after the digit.
inline bool CumpleRegion(QStringView c, const DigitoIndicativo& d, QStringView p,
                         const PatronRegion& patron) {
    if (!patron.valido()) return false;
    qsizetype k = p.size();
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (EsDigito(p[i].unicode())) {
            k = i;
            break;
        }
    }
    for (qsizetype l = 0; l < p.size(); ++l) {
        if (p[l] != u'#') continue;
        // The two characters at l are "#" and X; with no X, a "#" that ends the pattern.
        const bool esPar = d.siguiente ? (l + 1 < p.size() && p[l + 1] == d.siguiente) : (l + 1 == p.size());
        if (esPar) {
            k = l;
            break;
        }
    }
    QVarLengthArray<char16_t, 48> q;
    q.reserve(k + c.size() - d.posicion);
    for (qsizetype i = 0; i < k; ++i) q.append(p[i].unicode());
    for (qsizetype i = d.posicion; i < c.size(); ++i) q.append(c[i].unicode());
    return patron.cumple(QStringView(q.constData(), q.size()));
}

}  // namespace bv::paises::detalle
