#pragma once

// The exchange columns of the contest logging window: the contest-name rules
// they follow, kept whole as data, the troupe table of the two Campello
// activities, the texts the boxes are formatted to and the locator check.
// Names compare exactly and case-sensitively; a pattern's "*" stands for any
// text.

#include <QString>
#include <vector>

class QWidget;

namespace bv::concursos {

enum class ReglaIntercambio {
    // The letters and locators come in their own order, without serials.
    OrdenComarcas,
    // A received serial 1 to 17 names the troupe in the received literal.
    ComparsaRecibida,
    // A sent literal 1 to 17 becomes the number and the troupe's name.
    ComparsaEnviada,
    // Leaving the received literal checks it against earlier QSOs.
    DuplicadoPorReferencia,
    // A numeric received literal loses its leading zeros.
    LiteralSinCeros,
};

struct ReglaPorNombre {
    const char* nombre;  // the name, or a pattern when `patron`
    bool patron;
    ReglaIntercambio regla;
};

struct Comparsa {
    int numero;
    const char* recibido;  // the received literal of the participant's log
    const char* enviado;   // the sent literal of the granting station's log
};

namespace TablasIntercambio {

// Every contest-name rule of the exchange columns but the award activities'
// reference checks, which keep their names with their reference lists.
const std::vector<ReglaPorNombre>& Reglas();
bool Aplica(const QString& concurso, ReglaIntercambio regla);
// Rows 1 to 17.
const std::vector<Comparsa>& Comparsas();
// The troupe of a numeric text whose number is 1 to 17; null otherwise.
const Comparsa* ComparsaDe(const QString& texto);

}  // namespace TablasIntercambio

// An empty locator, or one that converts (the outputs then hold the centre
// of its subsquare); any other text shows "ERROR en QRA LOCATOR " and gives
// false.
bool VerificaQraLocator(const QString& locator, float& longitud, float& latitud, QWidget* padre = nullptr);

// A numeric text as a whole number with at least `cifras` digits ("5" with 2
// gives "05"); any other text unchanged.
QString ConCeros(const QString& texto, int cifras);
// The received serial: trimmed, one leading "-" dropped, four digits.
QString NumeralRecibidoFormateado(const QString& texto);
// The sent serial: the absolute value of its number, plain ("007" gives "7").
QString NumeralEnviadoFormateado(const QString& texto);
// The received report with the two-digit zone after it, replacing a zone
// it already carries.
QString ReporteConZona(const QString& reporte, const QString& zona);
// A numeric text without leading zeros ("007" gives "7"); other text unchanged.
QString SinCeros(const QString& texto);

}  // namespace bv::concursos
