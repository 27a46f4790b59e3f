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
// The start codes of the association member keys, "cadena,clave" (two codes
// 1 to 255); they must be those the installed member list was made with.
inline constexpr const char* AjusteInicioCifraSocios = "InicioCifraSocios";

// The public key that downloaded programs and images must be signed for: the
// setting ClavePublicaVersiones, else the suite's release key.
QString ClavePublicaVersiones();

// The start codes of the member keys: the setting InicioCifraSocios, else
// the pair the shipped member list is made with.
inline constexpr int InicioCadenaSociosPorDefecto = 97;
inline constexpr int InicioClaveSociosPorDefecto = 203;
void InicioCifraSocios(int& cadena, int& clave);

}  // namespace bv::comun
