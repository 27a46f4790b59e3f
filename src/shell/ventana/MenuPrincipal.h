#pragma once

// The texts of the main menu: three frames of nine entries, each with its
// caption and the help line shown while the pointer is on it, the messages of
// the importer hand-overs and the label printing, and the confirmation before
// an import.

#include <QString>

namespace bv::shell {

enum class MarcoMenu { Programas = 0, Utilidades = 1, Importaciones = 2 };

inline constexpr int EntradasPorMarco = 9;
// "SALIR": the entry without a help line.
inline constexpr int EntradaSalir = 8;

QString TituloMarco(MarcoMenu marco);
// Caption and help text of an entry; "" outside 0 to 8.
QString TituloEntrada(MarcoMenu marco, int indice);
QString AyudaEntrada(MarcoMenu marco, int indice);

// The information message before an importer starts (Importaciones 2 to 8).
QString MensajeImportacion(int indice);
// The note before the label printing: "QSL" (Utilidades 7) or "DIRECCIONES" (8).
QString MensajeImpresionEtiquetas(const QString& tipo);

// The option buttons and the note of the design panel.
QString TituloOpcionDiseno(int indice);  // 0 TarjetaQSL .. 4 EtiquetaDirec
QString NotaDiseno();

// Asks whether to import into the logbook `nombreLibro` with the callsign
// `indicativo`; false when the operator cancels.
bool ConfirmaImportacion(const QString& nombreLibro, const QString& indicativo);

}  // namespace bv::shell
