/*
 * Drives the paging logic of PaginaLista without any widget. Rejilla plays the view: key letters
 * go through Navega, which moves posicion and fila and calls back to draw, clear or mark rows, and
 * the callbacks leave their effects in plain members. A table of cases then compares those members
 * with the expected state for pages of 15 and 14 rows. Further tests cover the jump to the end,
 * the check for repeated texts and the mapping of Qt keys.
 */
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/ui/PaginaLista.h"

namespace {

using bv::ui::PaginaLista;
using bv::ui::TeclaLista;

// A grid of `filas` rows on a list of `elementos` items, with no widget: what
// each row shows (the item number, 0 empty), the marked row, the beeps. A
// new row is opened and cancelled as both list editors do it.
struct Rejilla : bv::ui::VistaPagina {
    // posicion is the current item and fila its row on the page, both counted from 1; fila 0 means
    // no row is current, as in an empty list.
    qint32 elementos = 0, posicion = 0;
    qint16 fila = 0, filas = 15;
    QString estado;
    bool editable = true;
    std::vector<qint32> pantalla;
    int marcada = 0, pitidos = 0;
    // Works on the members of this object, so tests read its moves in posicion and fila and steer
    // it by setting estado. It is declared after them because members are initialised in order of
    // declaration.
    PaginaLista pagina{*this, elementos, posicion, fila, filas, estado};

    Rejilla(qint32 n, qint16 paginas, bool edita) : elementos(n), filas(paginas), editable(edita) {
        // The rows must exist before MuestraPagina draws into them.
        pantalla.assign(size_t(filas), 0);
        pagina.MuestraPagina();
    }
    // Rows count from 1 here but from 0 in LimpiaFila. The row shows posicion, so it must already
    // hold the item being drawn.
    void MuestraFila(int f) override { pantalla[size_t(f - 1)] = posicion; }
    void LimpiaFila(int i) override { pantalla[size_t(i)] = 0; }
    // Acts on the current fila, so a row has to be unmarked before fila moves: with row 3 marked
    // and fila already 4, MarcaFila(false) leaves the mark where it was.
    void MarcaFila(bool m) override {
        if (fila == 0) return;
        if (m)
            marcada = fila;
        else if (marcada == fila)
            marcada = 0;
    }
    bool PuedeAbrirFila() const override { return editable; }
    // fila must already point at the new row. elementos does not grow: with 3 items, row 4 shows 4
    // while the list still has 3.
    void AbreFilaNueva() override {
        pantalla[size_t(fila - 1)] = elementos + 1;
        estado = QStringLiteral("ALTA");
    }
    void CancelaFilaNueva() override {
        estado.clear();
        LimpiaFila(fila - 1);
        MarcaFila(false);
        // The new row was the only one, so no row remains current.
        if (fila == 1 && elementos == 0) {
            fila = 0;
        } else if (fila == 1) {
            // The new row stood alone on a fresh page while posicion stayed on the last item. With
            // 15 items in pages of 15, posicion goes from 15 to 16, as if on that page, and
            // PaginaAnterior brings it back to item 15 in row 15.
            ++posicion;
            pagina.PaginaAnterior();
            MarcaFila(true);
        } else {
            // posicion already is the last item, so moving up one row is enough.
            --fila;
            MarcaFila(true);
        }
        Pita();
    }
    void FocoFila() override {}
    void FocoPrimeraCaja() override {}
    void Pita() override { ++pitidos; }

    void Teclas(const char* teclas) {
        for (const char* c = teclas; *c; ++c) {
            if (*c == 'n') {  // down to the page's last row
                // From row 1 this takes filas - 1 presses, 14 on a page of 15.
                for (int i = 1; i < filas; ++i) EXPECT_TRUE(pagina.Navega(TeclaLista::Abajo));
                continue;
            }
            TeclaLista t{};
            switch (*c) {
                case 'D': t = TeclaLista::Abajo; break;
                case 'U': t = TeclaLista::Arriba; break;
                case 'R': t = TeclaLista::RePag; break;
                case 'A': t = TeclaLista::AvPag; break;
                case 'I': t = TeclaLista::Inicio; break;
                case 'F': t = TeclaLista::Fin; break;
                // Continues the outer loop, so an unknown letter sends no key.
                default: continue;
            }
            // Navega returns true for a key it answers with a beep as well.
            EXPECT_TRUE(pagina.Navega(t)) << *c;
        }
    }
};

// Sizes as multiples of the page: n = paginas * P + mas.
struct Caso {
    const char* nombre;
    int paginas, mas;  // items
    bool editable;
    const char* teclas;  // D U R(e-Pág) A(v-Pág) I(nicio) F(in); n: D to the page's last row
    // Expected, items again as multiples of P plus a rest (-1: 0 whatever P).
    int posP, pos, fila;  // fila: -1 for the page's last row (P)
    int primeraP, primera;  // what row 1 shows
    int pitidos;
    bool alta;
};

// Example, "FUA" with 2 pages and 3 more: at 15 rows there are 33 items. Fin goes to item 33 in
// row 3, Arriba to 32, and AvPag to 31 in row 1, which is 2 * 15 + 1. At 14 rows the same keys end
// on item 29.
const Caso kCasos[] = {
    {"vacia: Abajo abre la fila 1 al editar", 0, 0, true, "D", 0, 0, 1, 0, 1, 0, true},
    {"vacia: Abajo nada al consultar", 0, 0, false, "D", 0, 0, 0, 0, 0, 0, false},
    {"vacia: Abajo y Arriba la cierran con un pitido", 0, 0, true, "DU", 0, 0, 0, 0, 0, 1, false},
    {"vacia: Arriba pita", 0, 0, true, "U", 0, 0, 0, 0, 0, 1, false},
    {"vacia: paginar, Inicio y Fin pitan", 0, 0, true, "RAIF", 0, 0, 0, 0, 0, 4, false},
    {"una pagina llena: Abajo en la ultima abre la fila 1 de una pagina nueva", 1, 0, true, "FD", 1, 0, 1, 1, 1, 0,
     true},
    {"una pagina llena: Abajo y Arriba vuelven a la ultima fila", 1, 0, true, "FDU", 1, 0, -1, 0, 1, 1, false},
    {"una pagina llena al consultar: Abajo en la ultima no cambia", 1, 0, false, "FD", 1, 0, -1, 0, 1, 0, false},
    {"Abajo en la ultima fila pasa de pagina", 2, 0, true, "nD", 1, 1, 1, 1, 1, 0, false},
    {"Arriba en la fila 1 de la segunda pagina vuelve a la ultima de la primera", 2, 0, true, "nDU", 1, 0, -1, 0, 1,
     0, false},
    {"Arriba en el primer elemento pita", 2, 0, true, "U", 0, 1, 1, 0, 1, 1, false},
    {"Av-Pag en la ultima pagina lleva a su fila 1", 2, 3, true, "FUA", 2, 1, 1, 2, 1, 0, false},
    {"Av-Pag en el ultimo elemento pita", 2, 3, true, "FA", 2, 3, 3, 2, 1, 1, false},
    {"Re-Pag en la primera pagina pita y vuelve a la fila 1", 0, 5, true, "DDR", 0, 1, 1, 0, 1, 1, false},
    {"Re-Pag desde la ultima pagina: la anterior, en su ultima fila", 2, 3, true, "FR", 2, 0, -1, 1, 1, 0, false},
    {"Re-Pag hasta el principio y una vez mas", 2, 3, true, "FRRR", 0, 1, 1, 0, 1, 1, false},
    {"Inicio desde la ultima pagina", 2, 3, true, "FI", 0, 1, 1, 0, 1, 0, false},
    {"Fin: la pagina del ultimo con el cursor en el", 2, 3, true, "F", 2, 3, 3, 2, 1, 0, false},
    {"Abajo en el ultimo de una fila alta abre la siguiente", 0, 3, true, "FD", 0, 3, 4, 0, 1, 0, true},
    {"con la fila nueva abierta Abajo, paginar, Inicio y Fin pitan", 0, 3, true, "FDDRAIF", 0, 3, 4, 0, 1, 5,
     true},
    {"Arriba cierra la fila nueva en una fila baja", 0, 3, true, "FDU", 0, 3, 3, 0, 1, 1, false},
    {"Abajo a mitad de pagina baja una fila", 0, 5, true, "DD", 0, 3, 3, 0, 1, 0, false},
};

TEST(PaginaLista, LosCasosDeLaRejillaEnLosDosTamanosDePagina) {
    for (qint16 p : {qint16(15), qint16(14)}) {
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(QStringLiteral("%1 filas: %2").arg(p).arg(QString::fromUtf8(c.nombre)).toStdString());
            Rejilla r(c.paginas * p + c.mas, p, c.editable);
            r.Teclas(c.teclas);
            EXPECT_EQ(r.posicion, c.posP * p + c.pos);
            EXPECT_EQ(r.fila, c.fila < 0 ? p : c.fila);
            EXPECT_EQ(r.pantalla[0], c.primeraP * p + c.primera);
            EXPECT_EQ(r.pitidos, c.pitidos);
            EXPECT_EQ(r.estado == QStringLiteral("ALTA"), c.alta);
            // A page shows consecutive items from its first row; a new row
            // stands alone below them.
            if (!c.alta)
                for (int f = 1; f < p && r.pantalla[size_t(f)] != 0; ++f)
                    EXPECT_EQ(r.pantalla[size_t(f)], r.pantalla[size_t(f - 1)] + 1);
            // An open new row is left out because it shows elementos + 1 while posicion stays on
            // the last item. Row 0 has no entry in pantalla.
            if (!c.alta && r.fila > 0) {
                EXPECT_EQ(r.pantalla[size_t(r.fila - 1)], r.posicion) << "the cursor row shows its item";
                EXPECT_EQ((r.pantalla[0] - 1) % p, 0) << "pages begin at 1 + k * rows";
            }
        }
    }
}

TEST(PaginaLista, VaAlFinalMarcaElUltimoYUnaListaVaciaNoMarcaNada) {
    // Two full pages of 15 and one item over, so the last page holds item 31 alone and its second
    // row is empty.
    Rejilla llena(31, 15, true);
    llena.pagina.VaAlFinal();
    EXPECT_EQ(llena.posicion, 31);
    EXPECT_EQ(llena.fila, 1);
    EXPECT_EQ(llena.marcada, 1);
    EXPECT_EQ(llena.pantalla[0], 31);
    EXPECT_EQ(llena.pantalla[1], 0);
    Rejilla vacia(0, 14, true);
    vacia.pagina.VaAlFinal();
    EXPECT_EQ(vacia.fila, 0);
    EXPECT_EQ(vacia.marcada, 0);
    // VaAlFinal is silent on an empty list, whereas the Fin key beeps there.
    EXPECT_EQ(vacia.pitidos, 0);
}

TEST(PaginaLista, NoRepetidaSaltaElElementoQueSeModificaSalvoEnAlta) {
    Rejilla r(3, 14, true);
    // The list has four texts but the grid counts three items, so the last one must not be
    // compared.
    const QStringList lista{QStringLiteral("EA-1"), QStringLiteral("EA-2"), QStringLiteral("EA-3"),
                            QStringLiteral("FUERA")};
    // Item 2 is lista[1], "EA-2".
    r.Teclas("D");  // cursor on item 2
    // The text of the current item is accepted while that item is modified. In "ALTA" a new item
    // is being written, so the same text is a repeat.
    struct {
        const char* texto;
        const char* estado;
        bool esperado;
    } casos[] = {
        {"EA-2", "", true},            // the item being modified
        {"EA-2", "MODIFICAR", true},
        {"EA-2", "ALTA", false},
        {"EA-1", "", false},
        {"ea-1", "", true},            // letter case counts
        {"FUERA", "ALTA", true},       // beyond the list's items
        {"", "ALTA", true},
    };
    for (const auto& c : casos) {
        r.estado = QString::fromLatin1(c.estado);
        EXPECT_EQ(r.pagina.NoRepetida(QString::fromLatin1(c.texto), lista), c.esperado)
            << c.texto << " / " << c.estado;
    }
}

TEST(PaginaLista, LasTeclasDeNavegacionYLasDemas) {
    EXPECT_EQ(bv::ui::TeclaDeNavegacion(Qt::Key_Down), TeclaLista::Abajo);
    EXPECT_EQ(bv::ui::TeclaDeNavegacion(Qt::Key_PageUp), TeclaLista::RePag);
    EXPECT_EQ(bv::ui::TeclaDeNavegacion(Qt::Key_End), TeclaLista::Fin);
    // A key that does not move through the list gives an empty optional.
    EXPECT_FALSE(bv::ui::TeclaDeNavegacion(Qt::Key_Left).has_value());
    EXPECT_FALSE(bv::ui::TeclaDeNavegacion(Qt::Key_F5).has_value());
}

}  // namespace
