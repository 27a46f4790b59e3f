#include "comun/Ajustes.h"

#include <QSettings>
#include <QStringList>

#include "comun/Trazas.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"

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

}  // namespace bv::comun
