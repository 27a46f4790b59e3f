#pragma once

// The one writer of the QSO records of every ADIF file of the program (the
// logbook export, the eQSL, LoTW and bureau files, the contest file). The
// caller opens the file, writes its header up to "<EOH>", hands the writer
// the QSOs and the file, and afterwards closes the file and reports the
// count. The writer knows nothing of the export it serves: every caller gets
// the same record layout.
//
// A record is "<TAG:n>value" fields on up to six CR LF lines, then "<EOR>"
// and an empty line; n counts the value's bytes in Windows-1252, one a
// character. Values are written as the conversions leave them, unescaped.

#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>

#include "qsl/ModosAdif.h"

namespace bv::db {
class Recordset;
}
namespace bv::paises {
class IndicePaises;
}

namespace bv::qsl {

// The own station as each record carries it (MY_ fields); empty texts are
// left out.
struct EstacionAdif {
    QString Nombre, Calle, CodigoPostal, Ciudad;
    QString Provincia;  // a Spanish province's name, written as ADIF's code
    QString Pais;       // "SPAIN"
    QString Iota;       // the own IOTA reference, for the contests that give it
};

// The own station of the program, which is in Spain.
EstacionAdif EstacionAdifEspana(const QString& nombre, const QString& calle, const QString& codigoPostal,
                                const QString& ciudad, const QString& provincia);

// What the records take from outside the rows.
struct DatosAdif {
    EstacionAdif Estacion;
    QString IndicativoEstacionBase;  // OPERATOR when the QSO has no own callsign
    QString BasePaises;              // countries database file, for DXCC
    // The countries index, for PFX; without it no PFX is written.
    std::shared_ptr<const paises::IndicePaises> Indice;
    // For an export that leaves the logbook as it is: rows marked "-" in
    // `PideQsl` are written like the others and keep their mark.
    bool ConservaMarcas = false;
};

// The caller's window while the writer runs: it lets the window's events run
// (so its Cancel is seen), answers the stop request and, for the logbook
// window, shows the progress. Every call may be left as it is.
class SeguimientoAdif {
public:
    virtual ~SeguimientoAdif() = default;
    virtual void ProcesaEventos() {}
    // Whether the next ProcesaEventos lets the window's events run: the
    // writer first closes its read of the rows, so that nothing the window
    // does (a dialog left open) keeps the file's read lock from the other
    // programs.
    virtual bool TocanEventos() const { return true; }
    virtual bool Cancelado() const { return false; }
    // Whether the window shows the progress (only the logbook window does).
    virtual bool MuestraProgreso() const { return false; }
    virtual void Progreso(int porcentaje) { (void)porcentaje; }
};

// Writes the rows of `qsos` from its first to its end into `fichero`, which
// is open and holds the header. `escritos` is set to 0 and counts each
// record written. A row with an empty `Indicativo`, or with the skip mark
// "-" in `PideQsl` (which is removed on the way, LimpiaGuionPideQsl), is not
// written; with `ConservaMarcas` a marked row is written and left as it is. A stop request seen before a row closes the file and ends the
// run; what was written stays. A failing read or write is thrown (DbError,
// or std::runtime_error for the file) with what was written left in place.
void EscribeRegistroAdif(db::Recordset& qsos, QIODevice& fichero, qint32& escritos, const DatosAdif& datos,
                         SeguimientoAdif* ventana = nullptr);

// The current row's skip mark: true (write it) when `PideQsl` holds no "-";
// otherwise the first "-" is cut out and stored, and the answer is false.
bool LimpiaGuionPideQsl(db::Recordset& qsos);

// The header of every ADIF file of the program: the free text (one line
// per entry, folded to ASCII; what ADIF has no field for goes here), then
// ADIF_VER, PROGRAMID and PROGRAMVERSION, and "<EOH>". No QSO field stands
// in a header.
QByteArray CabeceraAdif(const QStringList& texto = {});

// The pieces of a record, for the callers and the tests.
QString NombreBandaAdif(const QString& etiqueta);  // "14" gives "20M"; "" when not in the table
// The other way, for the files read back: "20M" gives "14"; "" when not in the table.
QString EtiquetaBandaAdif(const QString& nombre);
// "14195" gives "14.195000", "14074.5" "14.074500"; "" when shorter than 3.
QString FrecuenciaAdif(const QString& kHz);
QString NombreSateliteAdif(const QString& satelite);

// `Base` of the QSO (Null: `nula`) reduced by the situation patterns.
QString SufijoSituacion(const QString& base);

}  // namespace bv::qsl
