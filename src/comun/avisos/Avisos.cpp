#include "comun/avisos/Avisos.h"

#include "comun/Valores.h"
#include "platform/ui/MessageBox.h"

namespace bv::comun {

bool VerificaNumero(QString& texto) {
    if (EstaEnBlanco(texto)) {
        texto = QStringLiteral("0");
        return true;
    }
    if (texto == QLatin1String("-") || EsNumero(texto)) return true;
    ui::msgBox(QStringLiteral("Error en FORMATO NUMERICO"), ui::Buttons::Ok, ui::Icon::Question,
               QStringLiteral("VERIFICAR NUMERO "));
    return false;
}

void AvisaDatoEnBlanco(const QString& titulo) {
    ui::beep();
    ui::msgBox(QStringLiteral("Este dato no se puede dejar en blanco"), ui::Buttons::Ok, ui::Icon::Question,
               titulo);
}

}  // namespace bv::comun
