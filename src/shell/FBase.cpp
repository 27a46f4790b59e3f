#include "shell/FBase.h"

#include <QString>

#include "platform/ui/MessageBox.h"

namespace bv::shell {

// Until the window is built the entry says so instead of doing nothing.
void AbreFBase(QWidget* principal) {
    ui::msgBox(QStringLiteral("La ventana Estación Base aún no está disponible en esta versión."),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), principal);
}

}  // namespace bv::shell
