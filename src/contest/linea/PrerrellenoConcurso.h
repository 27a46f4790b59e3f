#pragma once

// The received exchange that a new callsign pre-fills, by the contest's own
// rule: plate codes of Spanish provinces, the Catalan county logged before,
// zones, grid squares, the continent, "DX", "HQ" for the national society's
// headquarters station, or the country prefix; and the two rules that run
// whenever the callsign box is left. The rules are kept as one table, in
// their order, that the code walks and the tests enumerate.

#include <QString>
#include <functional>
#include <vector>

namespace bv::concursos {

// The rules, by their number in the table of rules.
enum class ReglaPrerrelleno {
    ComarcasCatalanas = 1,
    SprintAndalucia,
    Aragon,
    AniversarioVud,
    Naranja,
    Smr,
    UrsRtty,
    Anarts,
    TtLoc,
    EaRtty,
    SmrRey,
    IslaConPrefijo,
    Matricula,
    MatriculaOHq,
    CqWwRtty,
    IaruHf,
    CqVhf,
    Dme,
    Kcj,
    YoDx,
    // Rule 21 (every CQ zone a multiplier) takes no name.
    // Run when the callsign box is left.
    SalidaCq160 = 101,
    SalidaVolta,
};

struct FilaPrerrelleno {
    enum class Grupo {
        EnTurno,    // each tested by itself, in order
        PorNombre,  // at most one, by the exact name
        AlSalir,    // when the callsign box is left
    };
    Grupo grupo;
    bool like;  // the name is a pattern ("*" any text)
    const char* nombre;
    ReglaPrerrelleno regla;
};
const std::vector<FilaPrerrelleno>& TablaPrerrelleno();

// What the rules read: the callsign as typed, whether it is new in this
// Enter, the country panel and the station card.
struct DatosPrerrelleno {
    QString Indicativo;
    bool Nuevo = false;
    QString Prefijo, Waz, Itu, Continente;
    QString Locator, Provincia, Municipio;  // Text2(2), Text2(8), Text2(11)
    bool CadaCq = false;
    QString EstacionHq;  // empty: no station is the headquarters
    // The plate code of a province (ObtieneMatriculaProvincia) and the county
    // logged before with a callsign (VerComarcaCatalana).
    std::function<QString(const QString&)> Matricula;
    std::function<QString(const QString&)> Comarca;
};

// The boxes the rules write.
struct IntercambioRecibido {
    QString Literal, Numeral, Zona;
};

// False when the contest refuses the station (the "NARANJA" contests: only
// Spain, Portugal and Andorra); the exchange is then as the rules before
// the refusal left it.
bool Prerrellena(const QString& concurso, const DatosPrerrelleno& d, IntercambioRecibido& x);

// The rules of the leave of the callsign box, on the received literal.
void ReglasSalidaIndicativo(const QString& concurso, const QString& prefijo, const QString& waz,
                            QString& literal);

inline constexpr const char* kMensajeSoloIbericas =
    "Solo se permiten contactos con estaciones españolas, portuguesas o de Andorra";
inline constexpr const char* kTituloVerificarIndicativo = "VERIFICAR INDICATIVO";

}  // namespace bv::concursos
