#pragma once

// The logbook window's two outputs of its current query (`ConsultaQsos`, an
// updatable recordset over every column of `LibroRidedir`): the listing,
// written to the work table `Listados` in pages of 45 lines and printed
// through the report "Lridedir.rpt", and the ADIF file "LRidedir.Adi" of the
// program folder. The window hands over its query and its progress panel.

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "qsl/EscribeRegistroAdif.h"

class QWidget;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::qso {

inline constexpr int kLineasPagina = 45;

// The logbook window's side of a listing or an export: its events run
// between rows (at most every 10 ms, so that a long run costs little and
// Cancel is still seen at once), its Cancel is the stop request, and its
// progress panel shows the fill.
class SeguimientoLibro : public qsl::SeguimientoAdif {
public:
    std::function<bool()> Parada;            // ListadoInterrumpido
    std::function<void(int)> PanelListados;  // the fill percentage
    void ProcesaEventos() override;
    // The answer holds for the ProcesaEventos that follows: the events never
    // run where this said they would not.
    bool TocanEventos() const override;
    bool Cancelado() const override { return Parada && Parada(); }
    bool MuestraProgreso() const override { return bool(PanelListados); }
    void Progreso(int porcentaje) override {
        if (PanelListados) PanelListados(porcentaje);
    }

private:
    // Whether the events run before this row; the clock is read every 16th
    // row only (a row takes microseconds).
    bool Toca() const;
    QElapsedTimer reloj_;
    mutable unsigned filas_ = 0;
    mutable int dicho_ = -1;  // TocanEventos' answer not yet used, or -1
};

// The base station record as the ADIF file takes it.
struct EstacionBaseAdif {
    QString Indicativo, Operador, Direccion, CodigoPostal, Poblacion, Provincia;
};

struct ResultadoListado {
    int Paginas = 0;            // shown in NumeroPaginas
    bool Interrumpido = false;  // the stop request was seen: no report
};

// Empties `Listados` and writes one row per QSO of `consulta`, from its first,
// with pages numbered from `ultimaPagina` + 1 and lines 1 to 45, then the
// fill rows that complete the last page (only `Pagina` and `Linea`).
// `consulta` is left on the QSO it stood on. A stop request ends the run at
// the next line, keeping the rows written. A last page past 32767 is
// refused with a message box before anything is written (Paginas 0).
ResultadoListado RellenaListadoLibro(db::Database& libro, db::Recordset& consulta, int ultimaPagina,
                                     const QString& nombreLibroPrincipal, const QString& operadorBase,
                                     qsl::SeguimientoAdif* ventana = nullptr);

// Prints the rows of `Listados` of `libro` through "Lridedir.rpt", taken out
// of the report-template database of the program folder: to the preview
// window titled "Libro de Ridedir" at `geometria`, or, with `pdf`, to that
// file. A template that cannot be had is said in a message box. `vista`,
// when given, receives the preview window.
bool ImprimeListadoLibro(const std::shared_ptr<db::Database>& libro, const QRect& geometria,
                         const QString& pdf = {}, QWidget** vista = nullptr);

inline constexpr char kFicheroAdifLibro[] = "LRidedir.Adi";

// The name the earlier export gets in `carpeta`: the first of the names
// above that no file there has (letter case aside).
QString NombreCopiaAdifLibro(const QString& carpeta, const QDateTime& ahora);

// Writes the QSOs of `consulta` to "LRidedir.Adi" in `carpeta`, after
// moving an earlier file to "LRidedir_ddmmyy_hhmm.ADI" (`ahora`); when a
// copy of that minute is there already, to "LRidedir_ddmmyy_hhmmss.ADI",
// and then "LRidedir_ddmmyy_hhmmss_2.ADI" and on: no copy is replaced.
// Ends with the count message. One export at a time: while one writes,
// another call returns -1 at once and touches nothing. Returns the records
// written.
qint32 ExportaAdifLibro(const QString& carpeta, db::Recordset& consulta, const EstacionBaseAdif& estacion,
                        const qsl::DatosAdif& datos, qsl::SeguimientoAdif* ventana = nullptr,
                        const QDateTime& ahora = QDateTime::currentDateTime());

// The base station as every record of the file carries it.
qsl::EstacionAdif EstacionAdifDe(const EstacionBaseAdif& estacion);

}  // namespace bv::qso
