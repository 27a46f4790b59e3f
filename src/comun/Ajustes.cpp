#include "comun/Ajustes.h"

#include <QSettings>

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

}  // namespace bv::comun
