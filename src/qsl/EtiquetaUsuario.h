#pragma once

// User-designed labels: the active design loaded for drawing, the contest
// lines of a stored QSL label and the drawing of one label (one QSO, or an
// address) at its sheet cell on a label surface.

#include <QHash>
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
    bool vista = true;     // the preview's rules (gap rule, case-blind province test, page stamps)
    bool sinReferencia = false, sinDme = false;  // NoImprimirReferencia, NoImprimirDME
};

// The stored labels of one walk, in the one order of every layout, with the
// cursor that the renderers move and what the walk leaves on each row: the
// preview's page stamp and the page on which the row was placed.
class FilasEtiquetas {
public:
    void Agrega(qint64 clave, QHash<QString, QString> campos, bool qsoNulo = false);
    int Cuenta() const { return int(filas_.size()); }
    bool Fin() const { return actual_ < 0 || actual_ >= filas_.size(); }
    int Actual() const { return actual_; }
    void Primera() { actual_ = 0; }
    void Siguiente() { ++actual_; }
    void Anterior() { --actual_; }
    void Situa(int fila) { actual_ = fila; }
    // A field of the current row; "" past the end.
    QString Campo(const QString& nombre) const;
    // The current row's DatoQso is Null: it never starts another station.
    bool QsoNulo() const;
    CampoEtiqueta CampoActual() const;
    qint64 Clave(int fila) const { return filas_.at(fila).clave; }
    // The preview's page stamp of the current row (0: none).
    void Estampa(int pagina);
    int Estampada(int fila) const { return filas_.at(fila).estampa; }
    void Coloca(int fila, int pagina) { filas_[fila].colocada = pagina; }
    int Colocada(int fila) const { return filas_.at(fila).colocada; }
    void BorraMarcas();

private:
    struct Fila {
        qint64 clave = 0;
        QHash<QString, QString> campos;
        bool qsoNulo = false;
        int estampa = 0, colocada = 0;
    };
    QVector<Fila> filas_;
    int actual_ = 0;
};

// The stored labels of the mode: QSL rows ordered by DatoQso, `ordenQsos`
// (one of the label's Dato columns, else DatoNumQso), DatoNumQso; addresses
// by Nombre. Dates read as dd-mm-yyyy.
FilasEtiquetas LeeFilasEtiquetas(db::Database& libro, bool direcciones, const QString& ordenQsos);

// Draws the one-QSO QSL label or the address label at sheet cell
// (fila, columna), both from 1. With `dibuja` false every step runs but
// nothing is drawn.
void DibujaEtiquetaUsuario(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                           FamiliaEtiqueta familia, const CampoEtiqueta& datos, int fila, int columna, bool dibuja,
                           const EntornoEtiqueta& entorno);
// One label of any family at its cell on the preview (`entorno.vista`,
// stamping page `pagina`) or on the printer: the several-QSO families take
// the rows of their station from the cursor and leave it on the last row
// placed; the others use the current row.
void DibujaEtiquetaUsuario(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                           FamiliaEtiqueta familia, FilasEtiquetas& datos, int fila, int columna, bool dibuja,
                           int pagina, const EntornoEtiqueta& entorno);

// Labels with up to five QSOs of one station: the To Radio line, the QSO
// lines and the note moving up into the first free visible line.
void PresentaEtiquetaUsuarioVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                                      FilasEtiquetas& datos, int fila, int columna, bool dibuja, int pagina,
                                      const EntornoEtiqueta& entorno);
void ImprimeEtiquetaVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                              FilasEtiquetas& datos, int fila, int columna, bool dibuja,
                              const EntornoEtiqueta& entorno);
// QSL cards with up to five QSOs of one station: header, QSO lines with
// their reference lines, notes. Neither writes anything back.
void PresentaQslVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno, FilasEtiquetas& datos,
                          int fila, int columna, bool dibuja, const EntornoEtiqueta& entorno);
void ImprimeQslVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno, FilasEtiquetas& datos,
                         int fila, int columna, bool dibuja, const EntornoEtiqueta& entorno);

// The refusal of a design that could place no row on a label: one of the
// several-QSO families with all five QSO lines hidden. Empty when it can
// be walked.
QString DisenoSinLineasQso(FamiliaEtiqueta familia, const DisenoCargado& diseno, const QString& nombre);

// Walks the sheet layout while `quedan` holds: calls `visita` with
// (page, sheet row, sheet column) for every occupied position and returns
// the number of pages (1 when there is none).
int RecorreHojasEtiquetas(const HojaEtiquetas& hoja, const std::function<bool()>& quedan,
                          const std::function<void(int pagina, int fila, int columna)>& visita);
// The same for `etiquetas` labels of one row each, `indice` counting them.
int RecorreHojasEtiquetas(const HojaEtiquetas& hoja, int etiquetas,
                          const std::function<void(int pagina, int fila, int columna, int indice)>& visita);

// Lays `filas` out on sheets of `diseno` from their first row and draws
// page `pagina` (0: every page, each its own page of `destino`); every row
// placed records its page (`Colocada`), and the preview's renderers stamp
// theirs. `trasEtiqueta` runs after each label; a cancelled print job ends
// the walk. Returns the pages.
int DibujaPaginasEtiquetas(FamiliaEtiqueta familia, const DisenoCargado& diseno, const HojaEtiquetas& hoja,
                           FilasEtiquetas& filas, int pagina, report::SuperficieEtiquetas& destino,
                           const EntornoEtiqueta& entorno, const std::function<void()>& trasEtiqueta = {});

// Writes the preview's page stamps into `Pagina`, all in one transaction
// (a failure throws and leaves none).
void GrabaEstampasEtiquetas(db::Database& libro, const FilasEtiquetas& filas);

}  // namespace bv::qsl
