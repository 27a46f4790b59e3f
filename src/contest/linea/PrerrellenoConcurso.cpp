/*
 * Fills the received boxes of a contest contact from what is known about a callsign, choosing the
 * rules by contest name from one table. Prerrellena walks that table twice, first applying each
 * matching EnTurno row in order and then the first matching PorNombre row, so a named rule can
 * overwrite what an earlier rule wrote. Each rule is a case of Reglas::Aplica, which reads
 * DatosPrerrelleno and writes through a reference into the caller's IntercambioRecibido.
 * ReglasSalidaIndicativo handles the AlSalir rows by itself and changes a single literal.
 */
#include "contest/linea/PrerrellenoConcurso.h"

#include "contest/puntuacion/Puntuacion.h"
#include "contest/linea/TablasLogConcurso.h"

namespace bv::concursos {

namespace {

using R = ReglaPrerrelleno;
using G = FilaPrerrelleno::Grupo;

// Exact match on four prefixes, where Ea takes whatever begins with EA; swapping one for the other
// in a rule changes which stations it covers.
bool Espanol(const QString& prefijo) {
    return prefijo == QLatin1String("EA") || prefijo == QLatin1String("EA6") ||
           prefijo == QLatin1String("EA8") || prefijo == QLatin1String("EA9");
}

bool Ea(const QString& prefijo) {
    return prefijo.startsWith(QLatin1String("EA"));
}

// Takes its text by value because NormalizaZonaIaru works on its argument in place; the zone in
// DatosPrerrelleno stays as it was.
QString Zona(QString texto) {
    NormalizaZonaIaru(texto);
    return texto;
}

// The names are decoded as UTF-8 because some hold an Ñ, and read as Latin-1 those would no longer
// equal the contest's name.
bool Cumple(const FilaPrerrelleno& f, const QString& concurso) {
    const QString nombre = QString::fromUtf8(f.nombre);
    return f.like ? CumplePatron(concurso, nombre) : concurso == nombre;
}

// Holds only references, so the data and the exchange must outlive it; Prerrellena keeps it on the
// stack for one call.
class Reglas {
public:
    Reglas(const DatosPrerrelleno& d, IntercambioRecibido& x) : d(d), x(x) {}

    // The plate of the card's province; an empty province leaves the literal.
    void Placa() {
        // The lookup is tested before use because calling an empty std::function throws.
        if (!d.Provincia.isEmpty() && d.Matricula) x.Literal = d.Matricula(d.Provincia);
    }
    void PlacaOHq() {
        // The province is tested before the headquarters, so without a province even that station
        // keeps the literal it had.
        if (d.Provincia.isEmpty()) return;
        if (EsHq())
            x.Literal = QStringLiteral("HQ");
        else
            Placa();
    }
    // The empty test keeps a blank callsign from equalling a blank headquarters name.
    bool EsHq() const { return !d.EstacionHq.isEmpty() && d.Indicativo == d.EstacionHq; }
    // Plate and numeral cleared for the stations `si` takes, literal cleared for the others.
    void PlacaSinNumeral(bool si) {
        if (si) {
            Placa();
            x.Numeral.clear();
        } else {
            x.Literal.clear();
        }
    }

    // False: refused.
    bool Aplica(R regla) {
        // With Nuevo false only Dme, Kcj and YoDx still clear boxes; the other rules leave them
        // alone, so what was typed there survives.
        const bool nuevo = d.Nuevo;
        const QString& p = d.Prefijo;
        switch (regla) {
            case R::ComarcasCatalanas:
                if (!nuevo) break;
                // Outside EA the literal is a dash. Inside it, a callsign beginning EA3 takes the
                // county logged before and one beginning EA5 takes its plate; with no province
                // neither changes the literal.
                if (!Ea(p))
                    x.Literal = QStringLiteral("-");
                else if (!d.Indicativo.contains(u'3'))
                    Placa();
                else if (!d.Provincia.isEmpty())
                    x.Literal = d.Comarca ? d.Comarca(d.Indicativo) : QString();
                break;
            case R::SprintAndalucia:
                if (nuevo) PlacaSinNumeral(d.Indicativo.contains(u'7'));
                break;
            case R::Aragon:
            case R::UrsRtty:
                if (nuevo) PlacaSinNumeral(Ea(p));
                break;
            case R::AniversarioVud:
            case R::Smr:
                if (nuevo) PlacaSinNumeral(Espanol(p));
                break;
            case R::Naranja:
                if (!nuevo) break;
                // For a CT prefix the third character of the callsign completes the literal, so
                // one that begins CT1 gives "CT1". A prefix outside these three branches is
                // refused with the literal untouched, and this is the only case that returns
                // false.
                if (Ea(p))
                    Placa();
                else if (p.startsWith(QLatin1String("CT")))
                    x.Literal = QStringLiteral("CT") + d.Indicativo.mid(2, 1);
                else if (p == QLatin1String("C3"))
                    x.Literal = QStringLiteral("C3");
                else
                    return false;
                break;
            case R::Anarts:
                // A zone normalised to 14 gives "14-", the first half of the zz-hhmm text that
                // CompruebaZonaHora accepts; the hour is left to be typed.
                if (nuevo) x.Literal = Zona(d.Waz) + u'-';
                break;
            case R::TtLoc:
                // JN11CK gives JN11; a locator of four characters or fewer is taken whole.
                if (nuevo) x.Literal = d.Locator.left(4);
                break;
            case R::EaRtty:
                if (!nuevo) break;
                if (Espanol(p)) {
                    PlacaOHq();
                    x.Numeral.clear();
                } else {
                    x.Literal.clear();
                }
                break;
            case R::SmrRey:
                if (!nuevo) break;
                if (Espanol(p)) {
                    // The Smr row has already run for these names, since "SMR-*" matches them too;
                    // here its plate gives way to "SMR" for a callsign beginning EA0.
                    if (!d.Provincia.isEmpty()) {
                        if (d.Indicativo.startsWith(QLatin1String("EA0")))
                            x.Literal = QStringLiteral("SMR");
                        else
                            Placa();
                    }
                    x.Numeral.clear();
                } else {
                    x.Literal.clear();
                }
                break;
            case R::IslaConPrefijo:
                if (!nuevo) break;
                if (Espanol(p))
                    Placa();
                else
                    x.Literal = p;
                break;
            case R::Matricula:
                if (nuevo) Placa();
                break;
            case R::MatriculaOHq:
                if (nuevo) PlacaOHq();
                break;
            case R::CqWwRtty:
                if (nuevo && p != QLatin1String("K") && p != QLatin1String("VE"))
                    x.Literal = QStringLiteral("DX");
                break;
            case R::IaruHf:
                if (nuevo) x.Literal = Zona(d.Itu);
                break;
            case R::CqVhf:
                if (nuevo) x.Literal = d.Locator.left(4);
                break;
            case R::Dme:
                // Nuevo guards only the municipality, so a later Enter clears the numeral again
                // but keeps the typed literal. ReparteControlRecibido divides the control the same
                // way: letters for EA, numeral for the rest.
                if (Ea(p)) {
                    if (nuevo) x.Literal = EsHq() ? QStringLiteral("HQ") : d.Municipio;
                    x.Numeral.clear();
                } else {
                    x.Literal.clear();
                }
                break;
            case R::Kcj:
                if (p == QLatin1String("JA"))
                    x.Literal.clear();
                else if (nuevo)
                    x.Literal = d.Continente;
                break;
            case R::YoDx:
                if (p != QLatin1String("YO"))
                    x.Literal.clear();
                else if (nuevo)
                    x.Numeral.clear();
                break;
            // Nothing to do here: these rows belong to AlSalir, which Prerrellena passes over, and
            // ReglasSalidaIndicativo does their work.
            case R::SalidaCq160:
            case R::SalidaVolta:
                break;
        }
        return true;
    }

    const DatosPrerrelleno& d;
    IntercambioRecibido& x;
};

}  // namespace

// Built on the first call and shared afterwards. Order counts within a group: EnTurno rows run one
// after another, and PorNombre stops at its first match.
const std::vector<FilaPrerrelleno>& TablaPrerrelleno() {
    static const std::vector<FilaPrerrelleno> tabla = {
        {G::EnTurno, false, "COMARCAS CATALANAS", R::ComarcasCatalanas},
        {G::EnTurno, false, "SPRINT DIA DE ANDALUCIA", R::SprintAndalucia},
        {G::EnTurno, false, "CONCURSO ARAGON", R::Aragon},
        {G::EnTurno, true, "*ANIVERSARIO VUD*", R::AniversarioVud},
        {G::EnTurno, true, "*NARANJA*", R::Naranja},
        {G::EnTurno, true, "SMR-*", R::Smr},
        {G::EnTurno, false, "URS RTTY", R::UrsRtty},
        {G::PorNombre, false, "ANARTS-RTTY", R::Anarts},
        {G::PorNombre, false, "EA-TTLOC HF", R::TtLoc},
        {G::PorNombre, false, "EA-RTTY", R::EaRtty},
        {G::PorNombre, false, "SMR-SBB (SU M. EL REY DE ESPAÑA)", R::SmrRey},
        {G::PorNombre, false, "SMR-CW (SU M. EL REY DE ESPAÑA)", R::SmrRey},
        {G::PorNombre, false, "LA PALMA ISLA BONITA HF", R::IslaConPrefijo},
        {G::PorNombre, false, "CEUTA CUNA DE LA LEGION", R::IslaConPrefijo},
        {G::PorNombre, false, "NACIONAL DE SUFIJOS", R::Matricula},
        {G::PorNombre, false, "NACIONAL DE FONIA", R::Matricula},
        {G::PorNombre, false, "NACIONAL DE RTTY", R::Matricula},
        {G::PorNombre, false, "CONCURSO CW A1A CLUB", R::Matricula},
        {G::PorNombre, false, "PARLA CW", R::Matricula},
        {G::PorNombre, false, "X ANIVERSARIO OlmaCB", R::Matricula},
        {G::PorNombre, false, "CNCW", R::MatriculaOHq},
        {G::PorNombre, false, "EA-PSK63", R::MatriculaOHq},
        {G::PorNombre, false, "CQ-WW-RTTY", R::CqWwRtty},
        {G::PorNombre, false, "IARU-HF", R::IaruHf},
        {G::PorNombre, false, "CQ-VHF", R::CqVhf},
        {G::PorNombre, false, "DME (MUNICIPIOS ESPAÑOLES)", R::Dme},
        {G::PorNombre, false, "KCJ CW", R::Kcj},
        {G::PorNombre, false, "YO-DX-SSB", R::YoDx},
        {G::PorNombre, false, "YO-DX-CW", R::YoDx},
        {G::AlSalir, true, "CQ-160-*", R::SalidaCq160},
        {G::AlSalir, false, "VOLTA-RTTY", R::SalidaVolta},
    };
    return tabla;
}

bool Prerrellena(const QString& concurso, const DatosPrerrelleno& d, IntercambioRecibido& x) {
    // A refusal ends the call at once, before the named rules and the zone are reached.
    Reglas r(d, x);
    for (const FilaPrerrelleno& f : TablaPrerrelleno())
        if (f.grupo == G::EnTurno && Cumple(f, concurso) && !r.Aplica(f.regla)) return false;
    for (const FilaPrerrelleno& f : TablaPrerrelleno()) {
        if (f.grupo == G::PorNombre && Cumple(f, concurso)) {
            // The result can be dropped because Naranja, the one rule that refuses, is an EnTurno
            // row.
            r.Aplica(f.regla);
            break;
        }
    }
    // Stands outside the table, so it also serves contests that match no row.
    if (d.CadaCq && d.Nuevo) x.Zona = Zona(d.Waz);
    return true;
}

// No Nuevo is passed in, so a matching rule writes the literal again on each call and replaces
// what was there.
void ReglasSalidaIndicativo(const QString& concurso, const QString& prefijo, const QString& waz,
                            QString& literal) {
    for (const FilaPrerrelleno& f : TablaPrerrelleno()) {
        if (f.grupo != G::AlSalir || !Cumple(f, concurso)) continue;
        if (f.regla == R::SalidaCq160) {
            if (prefijo != QLatin1String("VE") && prefijo != QLatin1String("K")) literal = prefijo;
        } else if (f.regla == R::SalidaVolta) {
            // A zone text that holds a dash empties the literal instead of being formatted.
            literal = waz.contains(u'-') ? QString() : FormatoDosCifras(waz);
        }
    }
}

}  // namespace bv::concursos
