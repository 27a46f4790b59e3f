#pragma once

// The paging of a list shown one page at a time in a grid of rows, with a
// cursor row: the page moves, the navigation keys and the duplicate test of
// the list editors. No widget here: the model works on its window's own
// variables (bound at construction) and asks the window, through
// VistaPagina, to show, empty and mark rows and to open or cancel a new row.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace bv::ui {

class VistaPagina {
public:
    virtual ~VistaPagina() = default;
    // Shows the item at the cursor position on grid row `fila` (1-based).
    virtual void MuestraFila(int fila) = 0;
    // Empties grid row `indice` (0-based).
    virtual void LimpiaFila(int indice) = 0;
    virtual void MarcaFila(bool marca) = 0;
    // --- the navigation keys only ---
    // Whether a new row may be opened (the list is not only viewed).
    virtual bool PuedeAbrirFila() const = 0;
    // Opens a new row at the cursor row.
    virtual void AbreFilaNueva() = 0;
    // Cancels the open new row (the window's own steps).
    virtual void CancelaFilaNueva() = 0;
    // The focus to the number box of the cursor row (row 1 when none).
    virtual void FocoFila() = 0;
    // The focus to the first entry box of the cursor row.
    virtual void FocoPrimeraCaja() = 0;
    virtual void Pita();
};

enum class TeclaLista { Abajo, Arriba, RePag, AvPag, Inicio, Fin };
// The navigation key of a Qt key code; none for the others.
std::optional<TeclaLista> TeclaDeNavegacion(int tecla);

class PaginaLista {
public:
    // `elementos` items in the list, `posicion` 1-based item under the cursor
    // (0 none), `fila` 1-based cursor row (0 none), `filas` rows of a page,
    // `estado` "ALTA" while a new row is open.
    PaginaLista(VistaPagina& vista, qint32& elementos, qint32& posicion, qint16& fila, const qint16& filas,
                const QString& estado)
        : v_(vista), num_(elementos), pos_(posicion), fila_(fila), filas_(filas), estado_(estado) {}

    // The page that begins after the cursor's item, the cursor on its row 1.
    void MuestraPagina();
    // The page before, the cursor on its last row; on the first page a beep
    // and the first page again.
    void PaginaAnterior();
    // The page after, the cursor on its row 1; on the last item a beep.
    void PaginaSiguiente();
    // The page of the last item, the cursor and the mark on it.
    void VaAlFinal();
    // Cursor moves of rows and items together.
    void SubeAPrimeraFila();
    void BajaHastaUltimaFila(int pasos);
    // Every row emptied.
    void LimpiaFilas();

    // The navigation keys of the grid; true when the key was taken.
    bool Navega(TeclaLista tecla);

    // None of the list's first `elementos` entries equals `texto` (exact,
    // case included); outside "ALTA" the cursor's item does not count.
    bool NoRepetida(const QString& texto, const QStringList& lista) const;

    bool EnAlta() const { return estado_ == QLatin1String("ALTA"); }

private:
    VistaPagina& v_;
    qint32& num_;
    qint32& pos_;
    qint16& fila_;
    const qint16& filas_;
    const QString& estado_;
};

}  // namespace bv::ui
