#include "qso/nucleo/Avisos.h"

#include "comun/Valores.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::qso {

void Avisa(const QString& mensaje, ui::Icon icono, const QString& titulo, AvisoQso* aviso) {
    if (aviso) *aviso = {titulo, mensaje, icono};
    ui::msgBox(mensaje, ui::Buttons::Ok, icono, titulo);
}

QString LineasEspaciadas(std::initializer_list<const char*> lineas) {
    QString texto;
    for (const char* linea : lineas) texto += QString::fromUtf8(linea) + QStringLiteral("\r\n\r\n");
    return texto;
}

bool EstaEnBlanco(QVariant& valor) {
    QString t = TextoValor(valor);
    if (!comun::EstaEnBlanco(t)) return false;
    valor = t;
    return true;
}

bool VerificaNumero(QString& texto, AvisoQso* aviso) {
    if (comun::EstaEnBlanco(texto)) {
        texto = QStringLiteral("0");
        return true;
    }
    if (texto == QLatin1String("-") || comun::EsNumero(texto)) return true;
    Avisa(QStringLiteral("Error en FORMATO NUMERICO"), ui::Icon::Question,
          QStringLiteral("VERIFICAR NUMERO "), aviso);
    return false;
}

void AvisaDatoEnBlanco(const QString& titulo, AvisoQso* aviso) {
    ui::beep();
    Avisa(QStringLiteral("Este dato no se puede dejar en blanco"), ui::Icon::Question, titulo, aviso);
}

}  // namespace bv::qso
