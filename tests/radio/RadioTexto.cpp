#include "RadioTexto.h"

namespace bv::test {

RadioTexto::RadioTexto(char fin) : fin_(fin) {
    connect(&pty_, &Pty::received, this, &RadioTexto::recibe);
}

void RadioTexto::recibe(const QByteArray& llegada) {
    bytes += llegada;
    pendiente_ += llegada;
    for (qsizetype p = pendiente_.indexOf(fin_); p >= 0; p = pendiente_.indexOf(fin_)) {
        const QString texto = QString::fromLatin1(pendiente_.left(p));
        pendiente_.remove(0, p + 1);
        recibidas << texto;
        emit orden(texto);
        if (silenciosa) continue;
        const QString respuesta = guion_.contains(texto) ? guion_.take(texto) : contesta(texto);
        if (!respuesta.isEmpty()) pty_.write(respuesta.toLatin1());
    }
}

QString RadioKenwood::info() const {
    // Frequency, five blanks, RIT/XIT offset, RIT, XIT, memory channel, RX/TX,
    // mode, VFO, scan, split, tone, tone number, one more and the ";".
    QString r = QStringLiteral("IF") + QString::number(frecuencia[vfo]).rightJustified(11, u'0') +
                QStringLiteral("     +0000") + QStringLiteral("00") + QStringLiteral("000") +
                QStringLiteral("0");
    r += QLatin1Char(modo[vfo]);
    r += QLatin1Char(char('0' + vfo));
    r += QStringLiteral("000000;");
    return r;
}

QString RadioKenwood::contesta(const QString& o) {
    auto frecuenciaDe = [](int i, qint64 hz) {
        return QStringLiteral("F%1%2;")
            .arg(QLatin1Char(i == 0 ? 'A' : 'B'))
            .arg(hz, 11, 10, QLatin1Char('0'));
    };
    if (o == QStringLiteral("IF")) return info();
    if (o == QStringLiteral("FA") || o == QStringLiteral("FB")) {
        const int i = o == QStringLiteral("FA") ? 0 : 1;
        return frecuenciaDe(i, frecuencia[i]);
    }
    if ((o.startsWith(QStringLiteral("FA")) || o.startsWith(QStringLiteral("FB"))) && o.size() == 13) {
        bool ok = false;
        const qint64 hz = o.mid(2).toLongLong(&ok);
        if (!ok) return QStringLiteral("?;");
        frecuencia[o.at(1) == u'A' ? 0 : 1] = hz;
        return {};
    }
    if (o == QStringLiteral("FR0") || o == QStringLiteral("FR1")) {
        vfo = o.at(2).digitValue();
        return {};
    }
    if (o.startsWith(QStringLiteral("MD")) && o.size() == 3) {
        modo[vfo] = o.at(2).toLatin1();
        return {};
    }
    if (o == QStringLiteral("AI0") || o == QStringLiteral("TX") || o == QStringLiteral("TX0") ||
        o == QStringLiteral("RX"))
        return {};
    return QStringLiteral("?;");
}

RadioOrion::RadioOrion() : RadioTexto('\r') {
    modo[0] = '0';
    modo[1] = '1';
}

QString RadioOrion::contesta(const QString& o) {
    const QString cr = QStringLiteral("\r");
    if (o == QStringLiteral("?AF") || o == QStringLiteral("?BF")) {
        const int i = o.at(1) == u'A' ? 0 : 1;
        return QStringLiteral("@%1F%2").arg(o.at(1)).arg(frecuencia[i], 8, 10, QLatin1Char('0')) + cr;
    }
    if (o == QStringLiteral("?KV")) return vfo == 0 ? QStringLiteral("@KVABA\r") : QStringLiteral("@KVBAB\r");
    if (o == QStringLiteral("?RMM")) return QStringLiteral("@RMM") + QLatin1Char(modo[vfo]) + cr;
    if ((o.startsWith(QStringLiteral("*AF")) || o.startsWith(QStringLiteral("*BF"))) && o.size() == 11) {
        frecuencia[o.at(1) == u'A' ? 0 : 1] = o.mid(3).toLongLong();
        return {};
    }
    if (o == QStringLiteral("*KVABA") || o == QStringLiteral("*KVBAB")) {
        vfo = o.at(3) == u'A' ? 0 : 1;
        return {};
    }
    if (o.startsWith(QStringLiteral("*RMM")) && o.size() == 5) {
        modo[vfo] = o.at(4).toLatin1();
        return {};
    }
    if (o.startsWith(QStringLiteral("*RSM")) && o.size() == 5) {
        modo[1 - vfo] = o.at(4).toLatin1();
        return {};
    }
    if (o == QStringLiteral("*TK") || o == QStringLiteral("*TU")) return {};
    return QStringLiteral("Z!\r");
}

}  // namespace bv::test
