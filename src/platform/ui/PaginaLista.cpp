/*
 * Moves a cursor through a paged list by changing pos_ (the item) and fila_ (its grid row), which
 * step together except when a new row is opened. MuestraPagina draws the items after pos_, so a
 * page move first puts pos_ just before the page it wants. MarcaFila is told no row, so the
 * navigation takes the mark off before the cursor moves and puts it back afterwards.
 */
#include "platform/ui/PaginaLista.h"

#include <Qt>

#include "platform/ui/MessageBox.h"

namespace bv::ui {

std::optional<TeclaLista> TeclaDeNavegacion(int tecla) {
    switch (tecla) {
        case Qt::Key_Down:
            return TeclaLista::Abajo;
        case Qt::Key_Up:
            return TeclaLista::Arriba;
        case Qt::Key_PageUp:
            return TeclaLista::RePag;
        case Qt::Key_PageDown:
            return TeclaLista::AvPag;
        case Qt::Key_Home:
            return TeclaLista::Inicio;
        case Qt::Key_End:
            return TeclaLista::Fin;
        default:
            return std::nullopt;
    }
}

void VistaPagina::Pita() {
    beep();
}

// Item 14 on row 4 ends as item 11 on row 1; on row 0 or 1 nothing moves.
void PaginaLista::SubeAPrimeraFila() {
    for (int k = fila_ - 1; k > 0; --k) {
        --fila_;
        --pos_;
    }
}

void PaginaLista::BajaHastaUltimaFila(int pasos) {
    for (int k = 0; k < pasos && pos_ < num_; ++k) {
        ++fila_;
        ++pos_;
    }
}

void PaginaLista::LimpiaFilas() {
    for (int i = 0; i < filas_; ++i) v_.LimpiaFila(i);
}

// With 12 items, 5 rows and pos_ at 10, items 11 and 12 fill rows 1 and 2, rows 3 to 5 are
// emptied, and the cursor goes back to item 11 on row 1.
void PaginaLista::MuestraPagina() {
    for (int i = 1; i <= filas_; ++i) {
        if (pos_ >= num_) break;
        ++pos_;
        fila_ = qint16(i);
        v_.MuestraFila(i);
    }
    for (int i = fila_; i < filas_; ++i) v_.LimpiaFila(i);
    SubeAPrimeraFila();
}

void PaginaLista::PaginaAnterior() {
    SubeAPrimeraFila();
    if (pos_ <= 1) {
        v_.Pita();
        pos_ = 0;
        MuestraPagina();
        return;
    }
    // The extra 1 is there because drawing begins after pos_: with 5 rows and a page starting at
    // item 6, 6 - 6 = 0 shows items 1 to 5. A page starting at item 4 gives -2, raised to 0.
    pos_ -= filas_ + 1;
    if (pos_ < 0) pos_ = 0;
    MuestraPagina();
    BajaHastaUltimaFila(filas_ - 1);
}

void PaginaLista::PaginaSiguiente() {
    if (pos_ >= num_) {
        v_.Pita();
        return;
    }
    // From item 3 on row 3 of 5, two steps reach item 5, so the next page starts at item 6.
    BajaHastaUltimaFila(filas_ - fila_);
    MuestraPagina();
}

void PaginaLista::VaAlFinal() {
    v_.MarcaFila(false);
    pos_ = 0;
    fila_ = 0;
    // Twelve items in pages of 5 take three passes and end on items 11 and 12. An empty list still
    // passes once, to empty the rows.
    do {
        MuestraPagina();
        BajaHastaUltimaFila(filas_ - 1);
    } while (pos_ < num_);
    if (num_ >= 1) v_.MarcaFila(true);
}

bool PaginaLista::Navega(TeclaLista tecla) {
    const bool alta = EnAlta();
    switch (tecla) {
        case TeclaLista::Abajo:
            if (alta) {
                v_.Pita();
            } else if (fila_ == 0 || pos_ == num_) {
                if (!v_.PuedeAbrirFila()) return true;
                // Only the row moves for a new row; pos_ stays where it was. After a full page the
                // new row starts on row 1 of an emptied grid.
                if (fila_ == 0) {
                    fila_ = 1;
                } else if (fila_ == filas_) {
                    v_.MarcaFila(false);
                    LimpiaFilas();
                    fila_ = 1;
                } else {
                    v_.MarcaFila(false);
                    ++fila_;
                }
                v_.AbreFilaNueva();
                v_.MarcaFila(true);
                v_.FocoPrimeraCaja();
            } else if (fila_ == filas_) {
                v_.MarcaFila(false);
                LimpiaFilas();
                PaginaSiguiente();
                v_.MarcaFila(true);
                v_.FocoFila();
            } else {
                v_.MarcaFila(false);
                ++fila_;
                ++pos_;
                v_.MarcaFila(true);
                v_.FocoFila();
            }
            return true;
        case TeclaLista::Arriba:
            if (fila_ == 0) {
                v_.Pita();
                v_.FocoFila();
            } else if (alta) {
                v_.CancelaFilaNueva();
            } else if (fila_ == 1 && pos_ == 1) {
                v_.Pita();
                v_.FocoFila();
            } else if (fila_ == 1) {
                v_.MarcaFila(false);
                LimpiaFilas();
                PaginaAnterior();
                v_.MarcaFila(true);
                v_.FocoFila();
            } else {
                v_.MarcaFila(false);
                --fila_;
                --pos_;
                v_.MarcaFila(true);
                v_.FocoFila();
            }
            return true;
        case TeclaLista::RePag:
        case TeclaLista::AvPag:
        case TeclaLista::Inicio:
        case TeclaLista::Fin:
            if (alta) {
                v_.Pita();
                return true;
            }
            if (num_ == 0) {
                v_.Pita();
                v_.FocoFila();
                return true;
            }
            // VaAlFinal handles the mark itself, so this returns before the mark is taken off
            // below.
            if (tecla == TeclaLista::Fin) {
                VaAlFinal();
                v_.FocoFila();
                return true;
            }
            v_.MarcaFila(false);
            if (tecla == TeclaLista::RePag) {
                PaginaAnterior();
            } else if (tecla == TeclaLista::AvPag) {
                PaginaSiguiente();
            } else {
                pos_ = 0;
                fila_ = 0;
                MuestraPagina();
            }
            v_.MarcaFila(true);
            v_.FocoFila();
            return true;
    }
    return false;
}

bool PaginaLista::NoRepetida(const QString& texto, const QStringList& lista) const {
    for (int i = 0; i < num_ && i < lista.size(); ++i) {
        // pos_ counts from 1 and i from 0: when item 3 is edited, index 2 is skipped, or its own
        // text would count as a repeat.
        if (!EnAlta() && i == pos_ - 1) continue;
        if (lista[i] == texto) return false;
    }
    return true;
}

}  // namespace bv::ui
