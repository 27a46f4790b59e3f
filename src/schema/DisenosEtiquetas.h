#pragma once

// The default label designs that a logbook receives when the item table of
// a design family is created (data/etiquetas/disenos.csv, compiled in), as
// the item-table steps of PasosEtiquetas.h write them.

#include <QString>
#include <QStringList>
#include <QVector>

namespace bv::schema {

// One item row of a design. Positions are the list's decimal twips; the row
// stores the nearest whole twip (`TwipEntero`). A null `TextoItem` is no
// value, an empty one the empty text.
struct ItemDisenoEtiqueta {
    QString Item;  // "Titulo", "Dato", "Nota"
    int Indice = 0;
    QString TextoItem;
    QString FontItem;
    int SizeItem = 0;
    int ColorItem = 0;
    bool VisibleItem = false;
    bool BoldItem = false;
    bool ItalicItem = false;
    QString LeftItem;
    QString TopItem;
};

struct DisenoEtiqueta {
    QString tablaItems;  // the family, by its item table
    QString Etiqueta;
    // AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior,
    // MargenInferior, MargenIzquierdo, MargenDerecho: millimetres as texts.
    QStringList medidas;
    int Filas = 0;
    int Columnas = 0;
    QString PrimeraFila;
    QString UltimaFila;
    QVector<ItemDisenoEtiqueta> items;  // in the order written
};

// The seven designs of the list, in the order written. Throws
// std::runtime_error, naming the line, when the list is malformed.
const QVector<DisenoEtiqueta>& DisenosEtiquetaPorDefecto();

// Parses a list in the format of data/etiquetas/disenos.csv.
QVector<DisenoEtiqueta> LeeDisenosEtiqueta(const QString& texto, const QString& nombre);

// The nearest whole twip of a decimal text ("201.6" gives 202). Throws
// std::runtime_error when the text is not a number.
int TwipEntero(const QString& decimal);

}  // namespace bv::schema
