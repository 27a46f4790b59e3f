#pragma once

// A staged bridge QSO into the logbook: its country, municipality and
// province, the station directory, the duplicate test and the QSO number.
// The directory row, the QSO row and the advanced `UltimoQso` are one commit
// over the logbook and `Estacion.Mdb`; the line in the log box is written
// after it and tells what happened.

#include <QString>

class QPlainTextEdit;

namespace bv::db {
class Database;
}

namespace bv::importadores {
class FilasImportacion;
}

namespace bv::puentes {

// The country of a callsign (portable part included) as the QSO takes it:
// the entity's `Pais` and `Dxcc`, and the zones of the district the
// callsign falls in when it has its own, else the entity's.
struct PaisJTDX {
    bool hallado = false;
    QString Pais, Dxcc, Continente, Waz, Itu;
};

// Resolves on the countries file `basePaises` as it is now, opened for this
// call. A file or table that cannot be read gives no country.
PaisJTDX ObtienePaisJTDX(const QString& basePaises, const QString& indicativo);

// What the insertion needs from outside the logbook.
struct DatosInsercionJTDX {
    QString basePaises;        // countries file of the logbook, resolved
    QString baseEstaciones;    // the station directory, resolved
    QString indicativoPropio;  // the own callsign shown on the main window
};

// The staged rows (the bridge stages one per message) into `LibroRidedir`.
// `registro` is the bridge's log box: one line per row, "Insertado: ",
// "Duplicado: " or the reason nothing was written.
void InsertaQsoJTDX(db::Database& libro, importadores::FilasImportacion& filas, QPlainTextEdit* registro,
                    const DatosInsercionJTDX& datos);

// A line at the end of the log box, kept in view.
void AñadeLineaRegistro(QPlainTextEdit* registro, const QString& linea);

}  // namespace bv::puentes
