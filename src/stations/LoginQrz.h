#pragma once

// The state of the QRZ login, one for the program: the session key, whether
// a login reply was read in this run, the subscription, the web cookie and
// the two options of the main window's login panel. The online look-ups
// read it; the login panel sets it. Key and cookie are secrets: never
// traced or shown.

#include <QByteArray>
#include <QString>

namespace bv::estaciones {

struct EstadoLoginQrz {
    QString ClaveSesionQrz;
    bool ModoXmlQrz = false;
    bool SuscripcionQrz = false;
    QString CookieQrz;
    // The panel's options LoginCanon and LoginLibre.
    bool LoginCanon = false;
    bool LoginLibre = false;
};

EstadoLoginQrz& LoginQrz();
// Back to a program that has just started (tests).
void ReiniciaLoginQrz();

// A value percent-encoded for a request line: everything but the
// unreserved characters and "/".
QByteArray CodificaValorPeticion(const QString& valor);

// The login request of the XML service, for `host` as its Host line.
QByteArray PeticionLoginQrz(const QString& usuario, const QString& clave, const QString& host);
// A complete login reply ("</QRZDatabase>" received).
bool RespuestaLoginQrzCompleta(const QString& respuesta);
// Reads a login reply into the state: the key, ModoXmlQrz, the subscription
// when "<SubExp>" is present.
void LeeRespuestaLoginQrz(const QString& respuesta, EstadoLoginQrz& estado);

}  // namespace bv::estaciones
