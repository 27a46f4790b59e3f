/*
 * Decides whether an award can be shown on a map, and reads the entries of a list box that such a
 * decision can be based on.
 */
#include "awards/mapa/MapasDiploma.h"

#include <QListWidget>

namespace bv::diplomas {

QStringList Entradas(QWidget* principal, const char* lista) {
    QStringList entradas;
    auto* l = principal ? principal->findChild<QListWidget*>(QString::fromLatin1(lista)) : nullptr;
    // A missing window or list box ends the loop before its first turn.
    for (int i = 0; l && i < l->count(); ++i) entradas << l->item(i)->text();
    return entradas;
}

bool HayMapaDiploma(const QString& criterio, const QStringList& listaPaises) {
    // The accented name needs a UTF-16 literal, since QLatin1String would misread its UTF-8 bytes.
    if (criterio == QStringLiteral("Cuadrículas") || criterio == QLatin1String("Paises")) return true;
    if (criterio != QLatin1String("Provincias")) return false;
    for (const QString& p : listaPaises)
        if (!p.startsWith(QLatin1String("EA"))) return false;
    return true;
}

}  // namespace bv::diplomas
