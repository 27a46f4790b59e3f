/*
 * Takes a callsign apart at its first slash and puts it together again, both functions working in
 * place on the same pair of texts.
 */
#include "awards/LineasLista.h"

#include <QStringList>

namespace bv::diplomas {

void DivideIndicativoBarra(QString& indicativo, QString& barra) {
    barra.clear();
    const qsizetype barraEn = indicativo.indexOf(u'/');
    if (barraEn < 0) return;
    const QString antes = indicativo.left(barraEn);
    const QString despues = indicativo.mid(barraEn + 1);
    // Four characters or more before the slash make it the callsign: "EA1ABC/P" gives "EA1ABC" and
    // "/P", while "EA8/EA1ABC" gives "EA1ABC" and "EA8/".
    if (antes.size() >= 4) {
        indicativo = antes;
        barra = u'/' + despues;
    } else {
        indicativo = despues;
        barra = antes + u'/';
    }
}

void ComponeIndicativoBarra(QString& indicativo, QString& barra) {
    static const QStringList kDelante = {QStringLiteral("P/"), QStringLiteral("M/"), QStringLiteral("MM/"),
                                         QStringLiteral("MA/"), QStringLiteral("QRP/")};
    // These go behind the callsign: "P/" becomes "/P", in the caller's barra too.
    if (kDelante.contains(barra)) barra = u'/' + barra.chopped(1);
    indicativo = barra.startsWith(u'/') ? indicativo + barra : barra + indicativo;
}

}  // namespace bv::diplomas
