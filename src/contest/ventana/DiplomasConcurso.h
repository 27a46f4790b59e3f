#pragma once

// Award activities logged in a contest window: the activities known by their
// contest name, their reference lists, the reference checks, and the combo of
// references a participant has still to receive. The granting station logs
// under a name ending in "OTORGANTE" (the neighbourhood award marks its
// activating station in the category instead): it sends the references, so
// nothing counts as repeated for it and its combo always offers them all.
//
// The checks take the window: they read its settings copy (name, edition,
// category), the line `LineaActual` and the logbook it has open. The Boolean
// ones show their own message when they refuse; the caller puts the focus
// on the box it checked.

#include <QString>
#include <QStringList>
#include <vector>

#include "contest/ventana/FLogConcurso.h"

namespace bv::concursos {

namespace TablasDiplomas {

// What the references of an activity are.
enum class Referencias {
    Variedades,   // the peach varieties
    Actividades,  // "A1" to "A50"
    Letras,       // the letters of the trophy's phrase
    Barrios,      // "B1" to "B33"
    Parques,      // the park references
    Camino,       // the way references
    Comparsas,    // the festival troupes, by number (exchange fields)
    Municipio,    // a municipality code (save)
    Wlota,        // a reference with its own duplicate rule (duplicate check)
};

// How the window tells the station that sends the references.
enum class Otorgante {
    NombreOtorgante,      // the contest name ends in "OTORGANTE"
    CategoriaActivadora,  // slot 49 holds "ACTIVADORA"
    NoDistingue,          // both literals are checked alike
    VentanaOtorgante,     // the activity's name is the granting station's log
    VentanaParticipante,  // the activity's name is a participant's log
};

struct Diploma {
    const char* nombre;  // UTF-8
    bool patron;         // compared with `Like`, else exactly
    Referencias referencias;
    Otorgante otorgante;
};

// The award activities, in their order; the first row the name meets holds.
const std::vector<Diploma>& Diplomas();
// The row of a contest name; null when it is no award activity.
const Diploma* DiplomaDe(const QString& concurso);

inline constexpr const char* kPatronOtorgante = "*OTORGANTE";
inline constexpr const char* kPatronActivadora = "*ACTIVADORA*";

// The list-based awards: their loader patterns, the exact names whose
// pending list is refreshed on the way (callsign box, save, modification,
// deletion), and the captions of Label38(17).
struct DiplomaLista {
    const char* patron;  // first activation
    const char* nombre;  // refreshes afterwards
    Referencias referencias;
    const char* tituloOtorgante;
    const char* tituloParticipante;
};
const std::vector<DiplomaLista>& DiplomasLista();

// The reference lists as stored (the combo shows them upper-cased).
const QStringList& Variedades();         // 51
const QStringList& Actividades();        // 50
const QStringList& Letras();             // 29, a repeated letter each time
const QStringList& ReferenciasCamino();  // 29
const QStringList& ReferenciasParque();  // 26

// The messages of the checks: text, title ("" none), critical icon or none.
struct Mensaje {
    const char* texto;
    const char* titulo;
    bool critico;
};
struct MensajesLista {
    Mensaje repetida;
    Mensaje invalida;
};
const MensajesLista& MensajesDe(Referencias referencias);  // Variedades, Actividades, Letras

}  // namespace TablasDiplomas

// Whether the window is the granting station's log of its activity (slot 1
// Like "*OTORGANTE").
bool EsOtorgante(const FLogConcurso& v);

// --- the reference checks ---
bool CompruebaReferenciaBarrio(FLogConcurso& v, const QString& referencia);
bool CompruebaReferenciaParque(FLogConcurso& v, const QString& referencia, qint32 qsoModificado = 0);
bool CompruebaReferenciaCamino(FLogConcurso& v, const QString& referencia);
// The district of a Portuguese station: with prefix "CT" the literal must be
// "CT" and the callsign's third character; any other prefix passes. No message.
bool CompruebaDistritoPortugal(const QString& literal, const QString& prefijo, const QString& indicativo);

// --- the calls of the window's other steps ---
// First activation: the activity's list, its pending combo shown with its
// caption, and Formato(0); nothing for other contests.
void PreparaDiplomasPrimeraActivacion(FLogConcurso& v);
// The pending list again, for the three exact activity names only: when the
// focus enters a callsign box, after a save, a modification or a deletion.
void ActualizaDiplomaPendiente(FLogConcurso& v);
// Enter in the line's LiteralEnviado or LiteralRecibido box: the way, park or
// neighbourhood check on that box's text. False: the focus stays in the box.
// While the line's QSO is modified, it does not count against its own park.
bool CompruebaReferenciaLiteral(FLogConcurso& v, ColumnaLinea caja);
// Before a new QSO (`modificacion` false) or a modified one is written: the
// check of the activity on the box it sends or receives in. False: the
// message has been shown and the focus is on that box; nothing may be written.
// A modified QSO is left out of its own repeat test.
bool CompruebaDiplomaAlGrabar(FLogConcurso& v, bool modificacion);

}  // namespace bv::concursos
