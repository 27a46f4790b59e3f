#pragma once

// The callsign patterns of the districts (`Regiones.Prefijo`): "*" any run
// of characters, "?" any one character, "#" any one digit, "[...]" one
// character of a list or range ("[!...]" one outside it), anything else
// itself; case-sensitive. The editor stores any text, so a pattern may be
// malformed (an unclosed bracket, a descending range): such a pattern
// matches nothing.

#include <QString>
#include <QStringView>
#include <QVector>

namespace bv::paises {

class PatronRegion {
public:
    PatronRegion() = default;
    explicit PatronRegion(QStringView patron);

    bool valido() const { return valido_; }
    bool cumple(QStringView texto) const;

private:
    enum class Tipo : unsigned char { Literal, Cualquiera, Digito, Asterisco, Lista };
    struct Elemento {
        Tipo tipo;
        bool niega = false;
        char16_t caracter = 0;
        int primerRango = 0;  // into rangos_
        int numRangos = 0;
    };
    bool cumpleElemento(const Elemento& e, char16_t c) const;

    QVector<Elemento> elementos_;
    QVector<char16_t> rangos_;  // pairs low, high
    bool valido_ = false;
};

// One-off match, for callers that do not keep the compiled pattern.
bool CumplePatronRegion(QStringView texto, QStringView patron);

}  // namespace bv::paises
