#pragma once

// The update server, as settings of Brivante.ini: empty by default, and
// without a host the update client starts the main program at once.

#include <QString>

namespace bv::actualizacion {

// "host" or "host:port" (port 21 by default).
inline constexpr const char* AjusteServidorActualizaciones = "ServidorActualizaciones";
inline constexpr const char* AjusteUsuarioActualizaciones = "UsuarioActualizaciones";
// Sealed (files::sealSecret); one typed into the file in clear is sealed at
// its first reading.
inline constexpr const char* AjusteClaveActualizaciones = "ClaveActualizaciones";

QString ServidorActualizaciones();
QString UsuarioActualizaciones();
QString ClaveActualizaciones();  // "" when the sealed value does not open
void GuardaClaveActualizaciones(const QString& clave);

}  // namespace bv::actualizacion
