/*
 * Reads the update server, user and password from the settings, and writes the password back
 * sealed.
 */
#include "update/AjustesActualizacion.h"

#include "comun/Ajustes.h"
#include "platform/files/Secrets.h"

namespace bv::actualizacion {

QString ServidorActualizaciones() {
    return comun::Ajuste(QString::fromLatin1(AjusteServidorActualizaciones), QString()).trimmed();
}

QString UsuarioActualizaciones() {
    return comun::Ajuste(QString::fromLatin1(AjusteUsuarioActualizaciones), QString());
}

QString ClaveActualizaciones() {
    const QString guardada = comun::Ajuste(QString::fromLatin1(AjusteClaveActualizaciones), QString());
    if (guardada.isEmpty() || guardada.startsWith(QLatin1String("sb1:"))) return files::openSecret(guardada);
    // A value without the "sb1:" mark is in clear: it is stored sealed at once, and the caller
    // gets the text just read.
    GuardaClaveActualizaciones(guardada);
    return guardada;
}

void GuardaClaveActualizaciones(const QString& clave) {
    comun::GuardaAjuste(QString::fromLatin1(AjusteClaveActualizaciones), files::sealSecret(clave));
}

}  // namespace bv::actualizacion
