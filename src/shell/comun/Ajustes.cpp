#include "shell/comun/Ajustes.h"

#include <QSettings>

#include "platform/files/ProgramFolder.h"

namespace bv::shell {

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
}

}  // namespace bv::shell
