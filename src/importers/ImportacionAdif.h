#pragma once

// One run of the ADIF importer: the current logbook's databases, the scan of
// the chosen file into `Importaciones`, the question whether to go on and
// the closing boxes. The window (Urdimex.h) holds the session and starts the
// run once.

#include <QString>
#include <QStringList>
#include <memory>

#include "importers/EscaneoAdif.h"
#include "importers/InsercionImportados.h"

class QWidget;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::importadores {

class FilasImportacion;

// What the program keeps for its one run. File names are in the program
// folder.
struct SesionUrdimex {
    QString BaseLibro = QStringLiteral("Vortana.Mdb");
    QString BasePaises = QStringLiteral("Terbalo.Mdb");
    QString ClaveLibroActual;        // empty: the logbook has no key
    QString IndicativoEstacionBase;  // empty: no base station yet
    QString FicheroImportacion;      // full path of the chosen file
    QString LetraViaQsl;             // "E" (eQSL) or "L" (LoTW), for the confirmations
    TipoImportacion Tipo = TipoImportacion::Log;
    // What the last insertion did, for the closing box.
    CuentasInsercion Cuentas;

    // Open while a run works on them (AbreBasesAdif), for the insertion and
    // the confirmations too; closed before the closing box.
    std::shared_ptr<db::Database> BaseLibroAbierta, BasePaisesAbierta, BaseEstacionesAbierta;
    std::unique_ptr<db::Recordset> TablaLibro, TablaDxcc, TablaPrefijos, TablaEstaciones;
    std::unique_ptr<FilasImportacion> TablaImportaciones;

    SesionUrdimex();
    ~SesionUrdimex();
    SesionUrdimex(const SesionUrdimex&) = delete;
    SesionUrdimex& operator=(const SesionUrdimex&) = delete;

    // Closes the tables and the databases.
    void Cierra();
};

// The logbook of `LibroActual` in LibrosRidedir.mdb ("LibroDe" + key +
// ".Mdb" and "PaisesDe" + key + ".Mdb"; the shipped Vortana.Mdb and
// Terbalo.Mdb without a key) and the own callsign of its `EstacionBase`.
// A logbook without a base station gets its warning box and the run may go
// on; false, after an "ERROR" box, when a database cannot be read: the
// program then ends.
bool LeeLibroActual(SesionUrdimex& sesion, QWidget* ventana);

// Opens the logbook, countries and station databases of the session and
// their tables; false, with everything closed, after an "ERROR" box.
bool AbreBasesAdif(SesionUrdimex& sesion, QWidget* ventana);

// The import run on `FicheroImportacion`. Returns in every case after its
// closing box, with everything closed. The problems the scan found are named
// in the question; the closing box of a log counts what went in, what was
// already in the logbook and what was left out, and why.
void VerificaFicheroAdif(SesionUrdimex& sesion, AnfitrionEscaneo& anfitrion, QWidget* ventana);

}  // namespace bv::importadores
