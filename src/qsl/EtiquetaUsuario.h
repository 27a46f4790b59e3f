#pragma once

// User-designed labels: the active design loaded for drawing, the contest
// lines of a stored QSL label and the drawing of one label (one QSO, or an
// address) at its sheet cell on a label surface.

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

#include "qsl/ListadoEtiquetas.h"

namespace bv::db {
class Database;
}
namespace bv::report {
class SuperficieEtiquetas;
}

namespace bv::qsl {

enum class FamiliaEtiqueta { UnQso, VariosQso, QslVariosQso, Direcciones };

struct ItemEtiqueta {
    int Indice = 0;
    QString Item, TextoItem, FontItem;
    int SizeItem = 0, ColorItem = 0;
    bool VisibleItem = false, BoldItem = false, ItalicItem = false;
    int LeftItem = 0, TopItem = 0;
};

struct DisenoCargado {
    float AnchoHojaMm = 0, AltoHojaMm = 0, AnchoEtiquetaMm = 0, AltoEtiquetaMm = 0;
    float MargenSuperiorMm = 0, MargenInferiorMm = 0, MargenIzquierdoMm = 0, MargenDerechoMm = 0;
    float AnchoHojaTwips = 0, AltoHojaTwips = 0, AnchoEtiquetaTwips = 0, AltoEtiquetaTwips = 0;
    float MargenSuperiorTwips = 0, MargenInferiorTwips = 0, MargenIzquierdoTwips = 0, MargenDerechoTwips = 0;
    QVector<ItemEtiqueta> ItemsTitulo, ItemsDato, ItemsReferencia, ItemsNota;
};

// Loads design `nombre` of the family into `diseno`. False, with `diseno`
// untouched, when the design has no header row.
bool CargaPropiedadesEtiqueta(db::Database& libro, FamiliaEtiqueta familia, const QString& nombre,
                              DisenoCargado& diseno);

// A field of the label's data row by name; Null or missing gives "".
using CampoEtiqueta = std::function<QString(const QString& campo)>;

struct PartesConcurso {
    QString puntos, numero, enviado;
};
// "Activado:" for an activation ("ACT-..."), else `titulo` unchanged.
void TituloConcurso(const CampoEtiqueta& fila, QString& titulo);
PartesConcurso ReferenciasConcurso(const CampoEtiqueta& fila);
void LineasConcurso(const CampoEtiqueta& fila, QString& primera, QString& segunda, const PartesConcurso& partes);

// What a label takes from outside its data row.
struct EntornoEtiqueta {
    QString nota;          // note 0 of the QSL label
    QImage dibujo;         // drawn behind a QSL label when not null
    QString operador, direccion, codigoPostal, poblacion, provincia, pais;  // own station
    bool vista = true;     // the preview's rules (gap rule, case-blind province test)
};

// Draws the one-QSO QSL label or the address label at sheet cell
// (fila, columna), both from 1. With `dibuja` false every step runs but
// nothing is drawn.
void DibujaEtiquetaUsuario(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                           FamiliaEtiqueta familia, const CampoEtiqueta& datos, int fila, int columna, bool dibuja,
                           const EntornoEtiqueta& entorno);

// Walks the sheet layout for `etiquetas` stored labels: calls `visita`
// with (page, sheet row, sheet column, label index) for every occupied
// position and returns the number of pages (1 when there is none).
int RecorreHojasEtiquetas(const HojaEtiquetas& hoja, int etiquetas,
                          const std::function<void(int pagina, int fila, int columna, int indice)>& visita);

// Lays the stored labels of the family out on sheets of `diseno` and draws
// page `pagina` (0: every page, each its own page of `destino`). QSL rows
// come ordered by DatoQso, `ordenQsos`, DatoNumQso; addresses by Nombre. With
// `estampa` every one-QSO QSL row gets its page number in `Pagina`, all in
// one transaction (a failure throws and leaves none). Returns the pages.
int DibujaPaginasEtiquetas(db::Database& libro, FamiliaEtiqueta familia, const DisenoCargado& diseno,
                           const HojaEtiquetas& hoja, const QString& ordenQsos, int pagina,
                           report::SuperficieEtiquetas& destino, const EntornoEtiqueta& entorno, bool estampa);

class Imetiqsl;
// The window's user-design print: every page of its family's active design
// on the printer (or its `SalidaPdf`), the QSL pages stamped. False, after
// a message, when nothing could be printed.
bool ImprimeEtiquetasDisenoUsuario(Imetiqsl& ventana, const EntornoEtiqueta& entorno);

}  // namespace bv::qsl
