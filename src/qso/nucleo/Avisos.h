#pragma once

// Every check of a typed value shows its own message box when it refuses
// the value; the box shown last can also be handed back to the caller.

#include <QString>

#include "platform/ui/MessageBox.h"

namespace bv::qso {

struct AvisoQso {
    QString Titulo;
    QString Mensaje;
    ui::Icon Icono = ui::Icon::None;
};

// Shows `mensaje` with an OK button and records it in `aviso` when given.
void Avisa(const QString& mensaje, ui::Icon icono, const QString& titulo, AvisoQso* aviso);

// Lines each followed by an empty line (CR LF CR LF), as the long messages are built.
QString LineasEspaciadas(std::initializer_list<const char*> lineas);

// The shared value checks (comun/avisos/Avisos.h) for the QSO record: they
// also hand back the box they showed, so validation can report it.

// A value that is Null or only spaces, which is then emptied.
bool EstaEnBlanco(QVariant& valor);
// A blank text becomes "0"; "-" and numbers pass; anything else is refused
// with the numeric-format message.
bool VerificaNumero(QString& texto, AvisoQso* aviso = nullptr);
// A beep and "Este dato no se puede dejar en blanco" under the field's title.
void AvisaDatoEnBlanco(const QString& titulo, AvisoQso* aviso = nullptr);

}  // namespace bv::qso
