#pragma once

// User-designed labels: the active design loaded for drawing, the contest
// lines of a stored QSL label and the drawing of one label (one QSO, or an
// address) at its sheet cell on a label surface.

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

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

}  // namespace bv::qsl
