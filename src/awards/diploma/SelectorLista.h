#pragma once

// The pickers of an award's rules: entries moved from an available list to
// a selected list, and from the selected list to an obligatory one, by six
// buttons on F1 to F6, a question before every deletion. A picker may have
// more than one side (bands and modes); the buttons act on the active one.

#include <QStringList>

#include "awards/diploma/RutinasListas.h"

class QListWidget;

namespace bv::diplomas::listas {

// The messages and questions of one side.
struct TextosLado {
    QString sinDispo, yaSel, sinSel, borrarSel, borrarTodos, sinSelObligado, yaObligado, noAnadible, sinObligado,
        borrarObligado;
};

struct LadoSelector {
    QListWidget* Dispo = nullptr;
    QListWidget* Sel = nullptr;
    QListWidget* Obligados = nullptr;
    TextosLado textos;
};

class SelectorLista : public VentanaLista {
public:
    SelectorLista(FZudevivo& principal, const QString& nombre, const QString& titulo);

    QPushButton *AltaSel = nullptr, *TodosSel = nullptr, *BorrarSel = nullptr, *BorrarTodosSel = nullptr;

    static QStringList Lineas(const QListWidget* lista);
    // Whether the list has a chosen (highlighted) entry.
    static bool Elegida(const QListWidget* lista);
    static void SinEleccion(QListWidget* lista);

    void AltaSelClick();
    void TodosSelClick();
    void BorrarSelClick();
    void BorrarTodosSelClick();
    void AltaObligadoClick();
    void BorrarObligadoClick();

protected:
    // The side the buttons act on; none makes them do nothing.
    virtual LadoSelector* Lado() = 0;
    // What an entry is compared by.
    virtual QString Clave(const QString& entrada) const { return entrada; }
    virtual bool EsMarcador(const QString&) const { return false; }
    virtual bool EsTodos(const QString&) const { return false; }
    virtual bool Ordenada() const { return false; }
    // The entry that stands for every one; none when empty.
    virtual QString EntradaTodos() const { return {}; }
    // The window's own keys beyond F1 to F6; true when taken.
    virtual bool TeclaPropia(QKeyEvent*) { return false; }

    // The pickers' grey window; a disabled caption stays readable on it.
    void FondoGris();
    static QListWidget* CreaLista(const char* nombre, const QColor& fondo, const QColor& letra, QWidget* padre);
    // The six buttons with their captions, in this order.
    void CreaBotones(QWidget* padre, const QStringList& textos);
    // A click in an available list clears the selected list's choice, and back.
    void EnlazaListas(LadoSelector& lado);
    void Anade(QListWidget* lista, const QString& texto) const;
    bool TieneClave(const QListWidget* lista, const QString& clave) const;
    void Informa(const QString& texto);
    bool Pregunta(const QString& texto);

    bool TeclaVentana(QKeyEvent* tecla);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace bv::diplomas::listas
