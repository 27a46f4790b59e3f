#include "comun/Versiones.h"

#include <QStringList>
#include <algorithm>

namespace bv::comun {

namespace {

bool esNumero(QStringView parte) {
    if (parte.isEmpty()) return false;
    for (QChar c : parte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The digits without their leading zeros ("" for zero).
QStringView sinCeros(QStringView parte) {
    qsizetype i = 0;
    while (i < parte.size() && parte[i] == QLatin1Char('0')) ++i;
    return parte.mid(i);
}

// -1, 0 or 1, as numbers of any length.
int comparaNumeros(QStringView a, QStringView b) {
    a = sinCeros(a);
    b = sinCeros(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

qint64 ValorVersion(const QString& version) {
    static constexpr qint64 pesos[4] = {65536, 256, 16, 1};
    // A longer part counts as this much, so that the sum stays in range.
    static constexpr qint64 maximo = 1000000000000;
    const QStringList partes = version.trimmed().split(QLatin1Char('.'));
    qint64 valor = 0;
    for (int i = 0; i < 4 && i < partes.size(); ++i) {
        const QString parte = partes[i].trimmed();
        if (!esNumero(parte)) continue;
        const QStringView cifras = sinCeros(parte);
        const qint64 numero = cifras.size() > 12 ? maximo : std::min(cifras.toLongLong(), maximo);
        valor += numero * pesos[i];
    }
    return valor;
}

bool VersionAnterior(const QString& local, const QString& remota) {
    const QStringList nuestras = local.trimmed().split(QLatin1Char('.'));
    const QStringList suyas = remota.trimmed().split(QLatin1Char('.'));
    for (const QString& parte : suyas)
        if (!esNumero(parte)) return false;
    const qsizetype partes = std::max(nuestras.size(), suyas.size());
    for (qsizetype i = 0; i < partes; ++i) {
        const QString nuestra =
            i < nuestras.size() && esNumero(nuestras[i]) ? nuestras[i] : QStringLiteral("0");
        const QString suya = i < suyas.size() ? suyas[i] : QStringLiteral("0");
        if (const int c = comparaNumeros(nuestra, suya); c != 0) return c < 0;
    }
    return false;
}

}  // namespace bv::comun
