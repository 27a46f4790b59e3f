/*
 * Three plain text functions that keep no state: two edit the caller's strings in place, the third
 * returns a new one.
 */
#include "awards/nucleo/LineasLista.h"

#include <QStringList>

namespace bv::diplomas {

void DivideIndicativoBarra(QString& indicativo, QString& barra) {
    barra.clear();
    const qsizetype barraEn = indicativo.indexOf(u'/');
    if (barraEn < 0) return;
    const QString antes = indicativo.left(barraEn);
    // Only the first slash divides: "EA8/EA4ABC/P" leaves "EA4ABC/P" and "EA8/".
    const QString despues = indicativo.mid(barraEn + 1);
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
    if (kDelante.contains(barra)) barra = u'/' + barra.chopped(1);
    // An empty `barra` leaves the call as it was.
    indicativo = barra.startsWith(u'/') ? indicativo + barra : barra + indicativo;
}

QString ObtienePrefijoDistrito(const QString& dxcc, const QString& indicativo) {
    QString p = dxcc;
    if (dxcc.size() == 2) {
        p += indicativo.mid(2, 1);
    } else if (dxcc.size() < 2) {
        // "F" with "F5ABC" gives "F5"; "I" with "IK2ABC" skips the K and gives "I2". A call too
        // short adds nothing.
        const qsizetype i = indicativo.size() > 1 && indicativo[1].isDigit() ? 1 : 2;
        p += indicativo.mid(i, 1);
    }
    return p.left(4);
}

}  // namespace bv::diplomas
