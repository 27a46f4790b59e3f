#pragma once

// User settings shared by every program of the suite: the file Brivante.ini of
// the program folder, one "clave=valor" line per setting. A setting that is
// missing or empty takes its default value.

#include <QString>
#include <QtGlobal>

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

// The online callbooks. A host may carry a port ("host:port"); without one
// the XML services take 443 (they are asked over TLS), the QRZ web page 80
// and the own data service 41044.
inline constexpr const char* AjusteServidorXmlQrz = "ServidorXmlQrz";
inline constexpr const char* AjusteServidorWebQrz = "ServidorWebQrz";
inline constexpr const char* AjusteServidorHamQth = "ServidorHamQth";
inline constexpr const char* AjusteUsuarioHamQth = "UsuarioHamQth";
inline constexpr const char* AjusteClaveHamQth = "ClaveHamQth";  // sealed (files::sealSecret)
inline constexpr const char* AjusteServidorServicioDatos = "ServidorServicioDatos";
// The host of the page where newer report-template databases are offered; empty by default.
inline constexpr const char* AjusteServidorBasesBv40 = "ServidorBasesBv40";
// Seconds a look-up or login may take before it ends as on a close.
inline constexpr const char* AjusteEsperaCallbook = "EsperaCallbook";

// The two contests that count their sent serials per band and whose names
// carry a callsign (a provincial club's regional contest, a memorial
// contest): their exact names, empty for none.
inline constexpr const char* AjusteConcursoRegionalPorBanda = "ConcursoRegionalPorBanda";
inline constexpr const char* AjusteConcursoMemorialPorBanda = "ConcursoMemorialPorBanda";
// The national society's headquarters station, which some contests log as
// "HQ" in place of its province; empty by default: no station is.
inline constexpr const char* AjusteEstacionHq = "EstacionHq";

// The users' club server, "host" or "host:port" (41042 without one); empty
// by default: the club client is not started.
inline constexpr const char* AjusteServidorClub = "ServidorClub";
inline constexpr quint16 PuertoClub = 41042;

inline constexpr quint16 PuertoTls = 443;
inline constexpr quint16 PuertoWeb = 80;
inline constexpr quint16 PuertoServicioDatos = 41044;
inline constexpr int EsperaCallbookPorDefecto = 30;

struct Servidor {
    QString Host;    // the setting as written, for the Host line
    QString Nombre;  // the host name alone, to connect to
    quint16 Puerto = 0;
};
// "host" or "host:port" (a bad port keeps the default); "" gives an empty host.
Servidor LeeServidor(const QString& texto, quint16 puertoPorDefecto);
Servidor ServidorXmlQrz();
Servidor ServidorWebQrz();
Servidor ServidorHamQth();
Servidor ServidorServicioDatos();  // empty host: no data service
Servidor ServidorClub();           // empty host: no club client
QString UsuarioHamQth();
// The HamQTH password, opened from its sealed setting ("" when it does not
// open); one typed into the file by hand is replaced by its sealed form.
QString ClaveHamQth();
void GuardaClaveHamQth(const QString& clave);
// Milliseconds.
int EsperaCallbook();

}  // namespace bv::comun
