#include "stations/LoginQrz.h"

#include <QUrl>

namespace bv::estaciones {

EstadoLoginQrz& LoginQrz() {
    static EstadoLoginQrz estado;
    return estado;
}

void ReiniciaLoginQrz() {
    LoginQrz() = {};
}

QByteArray CodificaValorPeticion(const QString& valor) {
    return QUrl::toPercentEncoding(valor, QByteArrayLiteral("/"));
}

QByteArray PeticionLoginQrz(const QString& usuario, const QString& clave, const QString& host) {
    return QByteArrayLiteral("GET /xml/current/?username=") + CodificaValorPeticion(usuario) +
           QByteArrayLiteral(";password=") + CodificaValorPeticion(clave) +
           QByteArrayLiteral(";agent=q5.0 HTTP/1.1 \r\nHost: ") + host.toLatin1() +
           QByteArrayLiteral("\r\n\r\n");
}

bool RespuestaLoginQrzCompleta(const QString& respuesta) {
    return respuesta.contains(QLatin1String("</QRZDatabase>"));
}

namespace {
QString Entre(const QString& texto, const QString& abre, const QString& cierra, bool& hay) {
    const qsizetype a = texto.indexOf(abre);
    hay = a >= 0;
    if (!hay) return {};
    const qsizetype inicio = a + abre.size();
    const qsizetype b = texto.indexOf(cierra, inicio);
    return texto.mid(inicio, b < 0 ? -1 : b - inicio);
}
}  // namespace

void LeeRespuestaLoginQrz(const QString& respuesta, EstadoLoginQrz& estado) {
    bool hay = false;
    estado.ClaveSesionQrz = Entre(respuesta, QStringLiteral("<Key>"), QStringLiteral("</Key>"), hay);
    estado.ModoXmlQrz = true;
    const QString sub = Entre(respuesta, QStringLiteral("<SubExp>"), QStringLiteral("</SubExp>"), hay);
    if (hay) estado.SuscripcionQrz = sub.toUpper() != QLatin1String("NON-SUBSCRIBER");
}

}  // namespace bv::estaciones
