#pragma once

// User settings shared by every program of the suite: the file Brivante.ini of
// the program folder, one "clave=valor" line per setting. A setting that is
// missing or empty takes its default value.

#include <QString>

namespace bv::comun {

QString Ajuste(const QString& clave, const QString& porDefecto);
void GuardaAjuste(const QString& clave, const QString& valor);

// The settings that the shell reads.
inline constexpr const char* AjusteClaveCifrado = "ClaveCifrado";
inline constexpr const char* AjustePaginaKitActualizacion = "PaginaKitActualizacion";
inline constexpr const char* AjusteClavePublicaVersiones = "ClavePublicaVersiones";

// The public key that downloaded programs and images must be signed for: the
// setting ClavePublicaVersiones, else the suite's release key.
QString ClavePublicaVersiones();

}  // namespace bv::comun
