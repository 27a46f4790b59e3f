#include "comun/Versiones.h"

#include <QStringList>

namespace bv::comun {

qint64 ValorVersion(const QString& version) {
    static constexpr qint64 pesos[4] = {65536, 256, 16, 1};
    const QStringList partes = version.trimmed().split(QLatin1Char('.'));
    qint64 valor = 0;
    for (int i = 0; i < 4 && i < partes.size(); ++i) valor += partes[i].trimmed().toLongLong() * pesos[i];
    return valor;
}

bool VersionAnterior(const QString& local, const QString& remota) {
    return ValorVersion(local) < ValorVersion(remota);
}

}  // namespace bv::comun
