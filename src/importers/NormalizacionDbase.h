#pragma once

// The texts of a dBase log in the logbook's terms: callsigns split at their
// slash, free times, band and mode names (with the operator's answers,
// remembered for the whole run of the program) and the vehicle-plate codes
// of Spanish provinces.

#include <QString>
#include <QStringList>
#include <functional>

namespace bv::importadores {

// Upper-cases the callsign and splits it into the base callsign and the
// portable part ("/P", "/MM", "/QRP" or a prefix "EA8/"); "" without "/".
void AdaptaIndicativo(QString& indicativo, QString& barra);

// A time of free digits as "hh:mm": "1230", "12:30", "9:05", "12.3" (12:03),
// "930" (09:30); empty or without digits "00:00".
void NormalizaHoraDbase(QString& hora);

// The operator's answers: position k of the band list (0..19) or of the mode
// list (0..32) holds the dBase text declared equal to it; "" for none.
struct EquivalenciasDbase {
    QString EquivalenciasBanda[20];
    QString EquivalenciasModo[41];
};
EquivalenciasDbase& Equivalencias();

// The labels of the two question lists, read from the `Banda` row of a
// logbook: bands 0..13 and 74..79, modes 14..25, 30..35 and 44..58.
struct EtiquetasDbase {
    QStringList bandas;  // 20
    QStringList modos;   // 33
};
EtiquetasDbase LeeEtiquetasBanda(const QString& baseLibro);

// Shows the question about `texto` and writes the answer (if any) into
// Equivalencias().
using PreguntaNormalizacion = std::function<void(const QString& texto)>;

// The band label for the text, or the text unchanged. An empty text stays
// empty and is not asked.
void NormalizaBandaDbase(QString& banda, const QStringList& etiquetas, const PreguntaNormalizacion& pregunta);
// The same for a mode; the answers are kept in upper case.
void NormalizaModoDbase(QString& modo, const QStringList& etiquetas, const PreguntaNormalizacion& pregunta);

// The 52 plate codes, each "code-NAME" (three with an older code between).
const QStringList& CreaTablaMatriculas();
// True, with the province name in place, when the text is the first code of
// an entry (case-sensitive, untrimmed).
bool AjustaMatriculaConProvincia(QString& provincia);

}  // namespace bv::importadores
