#pragma once

// The countries of an award: the countries database's countries on offer,
// the valid ones and the obligatory ones among them, in the order of their
// code or of their name, or every country at once through the all entry;
// and the six per-country counts.

#include "awards/diploma/SelectorLista.h"

namespace bv::diplomas::listas {

class ListPais : public SelectorLista {
public:
    explicit ListPais(FZudevivo& principal);

    QPushButton *OrdDxcc = nullptr, *OrdNombre = nullptr;
    QListWidget *ListDispo = nullptr, *ListSel = nullptr, *ListObligados = nullptr;
    QString OrdenActual;

    static const QString kTodos;  // "*--->*Todos"

    // "Dxcc" or "Nombre": every entry rewritten, the marker and the all entry kept.
    void Ordena(const QString& orden);
    void ActivarMenu();

    QWidget* FocoSinCuentas() const override;

protected:
    void Activacion() override;
    LadoSelector* Lado() override { return &lado_; }
    QString Clave(const QString& entrada) const override;
    bool EsMarcador(const QString& entrada) const override;
    bool EsTodos(const QString& entrada) const override { return entrada == kTodos; }
    bool Ordenada() const override { return true; }
    QString EntradaTodos() const override { return kTodos; }
    bool TeclaPropia(QKeyEvent* tecla) override;

private:
    void AceptarClick();
    LadoSelector lado_;
};

}  // namespace bv::diplomas::listas
