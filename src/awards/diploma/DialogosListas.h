#pragma once

// The rules-list dialogs that the main window's list commands open.

#include <QString>

class QWidget;

namespace bv::diplomas {
class FZudevivo;
}

namespace bv::diplomas::listas {

// Opens `dialogo` ("ListRef" ...) over the hidden main window; a dialog not
// built gives the main window back at once. Returns the dialog shown.
QWidget* AbreDialogoLista(FZudevivo& principal, const QString& dialogo);
// The main window's list commands wired to the dialogs.
void ConectaDialogosListas(FZudevivo& principal);

}  // namespace bv::diplomas::listas
