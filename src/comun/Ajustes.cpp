#include "comun/Ajustes.h"

#include <QSettings>
#include <QStringList>

#include "comun/Trazas.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/files/Secrets.h"

namespace bv::comun {

namespace {
QString ficheroAjustes() {
    return files::resolve(QStringLiteral("Brivante.ini"));
}
}  // namespace

QString Ajuste(const QString& clave, const QString& porDefecto) {
    QSettings ajustes(ficheroAjustes(), QSettings::IniFormat);
    const QString valor = ajustes.value(clave).toString();
    return valor.isEmpty() ? porDefecto : valor;
}

void GuardaAjuste(const QString& clave, const QString& valor) {
    QSettings ajustes(ficheroAjustes(), QSettings::IniFormat);
    ajustes.setValue(clave, valor);
    ajustes.sync();
    if (ajustes.status() != QSettings::NoError)
        qCWarning(lcComun).noquote() << "No se pudo guardar el ajuste" << clave << "en" << ficheroAjustes();
}

QString ClavePublicaVersiones() {
    return Ajuste(QString::fromLatin1(AjusteClavePublicaVersiones), files::releasePublicKey());
}

void InicioCifraSocios(int& cadena, int& clave) {
    cadena = InicioCadenaSociosPorDefecto;
    clave = InicioClaveSociosPorDefecto;
    const QStringList partes = Ajuste(QString::fromLatin1(AjusteInicioCifraSocios), QString()).split(u',');
    if (partes.size() != 2) return;
    bool bienCadena = false, bienClave = false;
    const int c = partes[0].trimmed().toInt(&bienCadena);
    const int k = partes[1].trimmed().toInt(&bienClave);
    if (!bienCadena || !bienClave || c < 1 || c > 255 || k < 1 || k > 255) {
        qCWarning(lcComun).noquote() << "Ajuste" << AjusteInicioCifraSocios
                                     << "no válido; se usa el de fábrica";
        return;
    }
    cadena = c;
    clave = k;
}

Servidor LeeServidor(const QString& texto, quint16 puertoPorDefecto) {
    Servidor s;
    // Nothing that could end the Host line of a request.
    for (const QChar c : texto)
        if (!c.isSpace() && c.unicode() >= 32) s.Host += c;
    s.Nombre = s.Host;
    s.Puerto = puertoPorDefecto;
    const qsizetype dos = s.Host.lastIndexOf(QLatin1Char(':'));
    if (dos > 0 && !s.Host.contains(QLatin1Char(']')) && s.Host.count(QLatin1Char(':')) == 1) {
        bool bien = false;
        const uint puerto = s.Host.mid(dos + 1).toUInt(&bien);
        s.Nombre = s.Host.left(dos);
        if (bien && puerto > 0 && puerto < 65536) s.Puerto = quint16(puerto);
    }
    return s;
}

namespace {
Servidor servidor(const char* clave, const char* porDefecto, quint16 puerto) {
    return LeeServidor(Ajuste(QString::fromLatin1(clave), QString::fromLatin1(porDefecto)), puerto);
}
}  // namespace

Servidor ServidorXmlQrz() {
    return servidor(AjusteServidorXmlQrz, "xmldata.qrz.com", PuertoTls);
}
Servidor ServidorWebQrz() {
    return servidor(AjusteServidorWebQrz, "www.qrz.com", PuertoWeb);
}
Servidor ServidorHamQth() {
    return servidor(AjusteServidorHamQth, "www.hamqth.com", PuertoTls);
}
Servidor ServidorServicioDatos() {
    return servidor(AjusteServidorServicioDatos, "", PuertoServicioDatos);
}
Servidor ServidorClub() {
    return servidor(AjusteServidorClub, "", PuertoClub);
}
QString UsuarioHamQth() {
    return Ajuste(QString::fromLatin1(AjusteUsuarioHamQth), QString());
}
QString ClaveHamQth() {
    const QString guardada = Ajuste(QString::fromLatin1(AjusteClaveHamQth), QString());
    if (guardada.isEmpty() || guardada.startsWith(QLatin1String("sb1:"))) return files::openSecret(guardada);
    // Typed into the file by hand: sealed in its place at once.
    GuardaClaveHamQth(guardada);
    return guardada;
}
void GuardaClaveHamQth(const QString& clave) {
    GuardaAjuste(QString::fromLatin1(AjusteClaveHamQth), files::sealSecret(clave));
}
int EsperaCallbook() {
    bool bien = false;
    const int segundos = Ajuste(QString::fromLatin1(AjusteEsperaCallbook), QString()).toInt(&bien);
    return (bien && segundos > 0 ? segundos : EsperaCallbookPorDefecto) * 1000;
}

}  // namespace bv::comun
