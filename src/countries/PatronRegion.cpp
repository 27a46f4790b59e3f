#include "countries/PatronRegion.h"

namespace bv::paises {

PatronRegion::PatronRegion(QStringView p) {
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        switch (c) {
            case u'*':
                // Runs of stars are one star.
                if (elementos_.isEmpty() || elementos_.last().tipo != Tipo::Asterisco)
                    elementos_.append({Tipo::Asterisco});
                break;
            case u'?':
                elementos_.append({Tipo::Cualquiera});
                break;
            case u'#':
                elementos_.append({Tipo::Digito});
                break;
            case u'[': {
                const qsizetype cierre = p.indexOf(u']', i + 1);
                if (cierre < 0) return;  // unclosed bracket: invalid
                QStringView lista = p.mid(i + 1, cierre - i - 1);
                i = cierre;
                if (lista.isEmpty()) break;  // "[]" stands for the empty text
                Elemento e{Tipo::Lista};
                if (lista[0] == u'!') {
                    e.niega = true;
                    lista = lista.mid(1);
                }
                e.primerRango = int(rangos_.size());
                for (qsizetype k = 0; k < lista.size(); ++k) {
                    char16_t bajo = lista[k].unicode();
                    char16_t alto = bajo;
                    if (k + 2 < lista.size() && lista[k + 1] == u'-') {
                        alto = lista[k + 2].unicode();
                        if (alto < bajo) return;  // descending range: invalid
                        k += 2;
                    }
                    rangos_.append(bajo);
                    rangos_.append(alto);
                    ++e.numRangos;
                }
                elementos_.append(e);
                break;
            }
            default: {
                Elemento e{Tipo::Literal};
                e.caracter = c;
                elementos_.append(e);
            }
        }
    }
    valido_ = true;
}

bool PatronRegion::cumpleElemento(const Elemento& e, char16_t c) const {
    switch (e.tipo) {
        case Tipo::Literal:
            return c == e.caracter;
        case Tipo::Cualquiera:
            return true;
        case Tipo::Digito:
            return c >= u'0' && c <= u'9';
        case Tipo::Lista: {
            bool dentro = false;
            for (int r = 0; r < e.numRangos && !dentro; ++r) {
                const int k = 2 * (e.primerRango + r);
                dentro = c >= rangos_[k] && c <= rangos_[k + 1];
            }
            return dentro != e.niega;
        }
        case Tipo::Asterisco:
            break;
    }
    return false;
}

bool PatronRegion::cumple(QStringView t) const {
    if (!valido_) return false;
    // Every element but the star takes exactly one character, so going back
    // to the last star is enough.
    const qsizetype ne = elementos_.size();
    const qsizetype nt = t.size();
    qsizetype pe = 0, pt = 0;
    qsizetype estrella = -1, tras = 0;
    while (pt < nt) {
        if (pe < ne && elementos_[pe].tipo == Tipo::Asterisco) {
            estrella = pe++;
            tras = pt;
        } else if (pe < ne && cumpleElemento(elementos_[pe], t[pt].unicode())) {
            ++pe;
            ++pt;
        } else if (estrella >= 0) {
            pe = estrella + 1;
            pt = ++tras;
        } else {
            return false;
        }
    }
    while (pe < ne && elementos_[pe].tipo == Tipo::Asterisco) ++pe;
    return pe == ne;
}

bool CumplePatronRegion(QStringView texto, QStringView patron) {
    return PatronRegion(patron).cumple(texto);
}

}  // namespace bv::paises
