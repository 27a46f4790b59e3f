#pragma once

// The listing tables that the sheet templates print, one row per label
// position in sheet order (across, then down), and the text lines of a QSL
// label. The fill works on rows read into memory, so the layout can be
// checked without a database; PreparaListadoEtiquetas writes it.

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class QWidget;

namespace bv::db {
class Database;
}

namespace bv::qsl {

enum class TipoEtiquetas { Qsl, Direcciones };

// The sheet as the printing window holds it.
struct HojaEtiquetas {
    int filas = 0;     // NumFilas
    int columnas = 0;  // ColumnasFormato
    int filaInicial = 1;
    int colInicial = 1;
    bool primeraFila = true;  // PrimeraFila "SI"
    bool ultimaFila = true;   // UltimaFila "SI"
};

struct OpcionesListado {
    TipoEtiquetas tipo = TipoEtiquetas::Qsl;
    bool variosQso = false;  // VariosQsoEtiqueta
    QString nota;            // NotaQsl
};

// A stored label: QSL mode the eleven data fields of DatosEtiquetasQsl in
// their order, then DatoManager; address mode the four printed fields.
using FilaEtiqueta = QVector<QVariant>;

// The eleven data fields, in the order both QSL tables share.
const QStringList& CamposDatoEtiqueta();
// "Dato" + the sort entry, by the entry's index (Fecha, Hora, Banda, Modo,
// Rst); an index out of range gives DatoFecha.
QString ColumnaOrdenQsos(int indice);

// The three contest texts of a stored QSL label: points, serial, reference.
struct DatosConcursoEtiqueta {
    QString puntos;
    QString numeral;
    QString referencia;
};
DatosConcursoEtiqueta ObtieneDatosConcursoEtiqueta(const FilaEtiqueta& almacenada);

// One-QSO label: the data fields and the lines; the listing row holds the
// eleven data fields and then Linea1Etiqueta .. Linea7Etiqueta.
FilaEtiqueta FormateaLineasEtiquetaQsl(const FilaEtiqueta& almacenada, const QString& nota);
// Up to five QSOs of the station at `actual`; leaves `actual` on the last row
// it used.
FilaEtiqueta FormateaLineasEtiquetaVariosQso(const QVector<FilaEtiqueta>& almacenadas, qsizetype& actual,
                                             const QString& nota);
FilaEtiqueta CopiaDatosEtiqueta(const QVector<FilaEtiqueta>& almacenadas, qsizetype& actual,
                                const OpcionesListado& opciones);

// The listing rows of every sheet; an empty row is a blank position.
QVector<FilaEtiqueta> LlenaListadoEtiquetas(const QVector<FilaEtiqueta>& almacenadas, const HojaEtiquetas& hoja,
                                            const OpcionesListado& opciones);

// Empties the mode's listing table and writes it from the stored labels
// (QSL: by DatoQso and `ordenQsos`; addresses: by Nombre), in one
// transaction. Returns the number of listing rows written.
qsizetype PreparaListadoEtiquetas(db::Database& libro, const HojaEtiquetas& hoja, const OpcionesListado& opciones,
                                  const QString& ordenQsos);

// The sheet template of a built-in format (1 to 10): "EtiqQsl<n>.rpt",
// "EQslV<n>.rpt" or "EtiqDir<n>.rpt", n the format's last digit.
QString NombrePlantillaEtiquetas(TipoEtiquetas tipo, int formato, bool variosQso);

// Takes the template out of the report store into the program folder and
// prints the mode's listing table of `libro` with it: into `pdf` when one is
// given, else on the printer the operator chooses (on a machine without one,
// a PDF file; nothing when the operator cancels). Throws report::ReportError with a
// message for the operator.
void ImprimeListadoEtiquetas(const std::shared_ptr<db::Database>& libro, const QString& plantilla,
                             const QString& pdf, QWidget* ventana = nullptr);

}  // namespace bv::qsl
