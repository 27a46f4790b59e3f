#pragma once

// Whether a QSL is due for a QSO of the QSL type dialog's selection, under
// the options set in the dialog: the one question that cards, labels and the
// eQSL, LoTW and QDure files ask of every QSO before they mark it sent.

#include <QString>
#include <functional>
#include <memory>

#include "qsl/EscribeRegistroAdif.h"

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db
namespace bv::paises {
class ResolucionEnBase;
}

namespace bv::qsl {

// The dialog's controls that the rules read.
struct OpcionesEnvioQsl {
    int Tipo = 0;                 // the QSL type option chosen, 0 to 8
    bool ViaAsociacion = false;   // QslViaAsociacion
    bool NoSociosQDure = false;   // NoQSLNoSocioURE
    bool NoMismaBanda = false;    // NoQslMismaBanda

    // eQSL (5), LoTW (7) and QDure (8) write files; the rest print or store.
    bool Fichero() const { return Tipo == 5 || Tipo == 7 || Tipo == 8; }
};

// What the dialog takes from its opener besides the selection.
struct EntornoQsl {
    std::shared_ptr<db::Database> Estaciones;  // the station directory, open; null: no station is known
    QString BasePaises;                        // countries database file
    QString BaseDiplomas;                      // awards database file
    // The member test; empty: the association's list (estaciones::EsSocioAsociacion).
    std::function<bool(const QString&)> EsSocio;
    DatosAdif Adif;   // what the records take from outside the rows
    QString Carpeta;  // where the files go; empty: the program folder
};

// The rules over one run: the countries and awards databases are opened at
// the first question that needs them and kept for the run; every answer is
// a look-up made at the moment of the question, so the same-band test sees
// the QSOs marked earlier in the same run (through `libro`, the logbook
// connection the run writes through). A database that cannot be opened or
// read throws DbError.
class ReglasEnvioQsl {
public:
    ReglasEnvioQsl(const OpcionesEnvioQsl& opciones, db::Database& libro, const EntornoQsl& entorno);
    ~ReglasEnvioQsl();
    ReglasEnvioQsl(const ReglasEnvioQsl&) = delete;
    ReglasEnvioQsl& operator=(const ReglasEnvioQsl&) = delete;

    // `qso` is positioned on the QSO in question: its `Barra` and
    // `LiteralRecibido` are read there. The file exports pass an empty
    // `pideQsl`, `dxcc` and `manager`; the others pass the QSO's values
    // (a single space for an empty `PideQsl` or `Dxcc`).
    bool VerificaEnvioQsl(const db::Recordset& qso, const QString& indicativo, const QString& banda,
                          const QString& modo, const QString& pideQsl, const QString& dxcc,
                          const QString& manager);

    // Whether the QSL would go to a country without bureau: the manager's
    // country when there is a manager, else the country key `dxcc`.
    bool EsPaisSinBureau(const QString& dxcc, const QString& manager);

    const OpcionesEnvioQsl& Opciones() const { return opciones_; }

private:
    bool EsSocio(const QString& indicativo) const;
    bool NingunoSocio(const QString& manager, const QString& indicativo) const;
    db::Database& Paises();
    db::Database* Diplomas();

    OpcionesEnvioQsl opciones_;
    db::Database& libro_;
    const EntornoQsl& entorno_;
    std::shared_ptr<db::Database> paises_;
    std::unique_ptr<paises::ResolucionEnBase> resolucion_;
    std::shared_ptr<db::Database> diplomas_;
    bool diplomasAbiertos_ = false;
};

// A `PideQsl` that asks for no QSL: "N" alone, or followed only by the
// letters the file exports leave ("NE", "NLQ").
bool NoQuiereQsl(const QString& pideQsl);

}  // namespace bv::qsl
