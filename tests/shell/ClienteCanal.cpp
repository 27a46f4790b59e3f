// A companion program of the shell tests, in a process of its own, on the
// channel's client side:
//   envia <aplicacion> <topic> <item> <fichero> [pausaMs]
//       pokes every line of the UTF-8 file into the item, in order, over one
//       link, pausaMs apart when given; prints "enviadas <n>" (n the pokes
//       accepted).
//   sondea <aplicacion> <topic> <item> <plazoMs>
//       links to the item again and again, as the audio player does, printing
//       "enlace" after each link that opens; when one fails it prints
//       "fallo <ms>" (how long the failing attempt took) and ends.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <cstdio>

#include "platform/channel/Channel.h"

using bv::channel::ChannelLink;

namespace {

void di(const QString& linea) {
    std::fputs(qPrintable(linea + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int envia(const QStringList& a) {
    QFile fichero(a[4]);
    if (!fichero.open(QIODevice::ReadOnly)) return 2;
    QStringList lineas = QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    int enviadas = 0;
    const int pausa = a.size() > 5 ? a[5].toInt() : 0;
    if (auto enlace = ChannelLink::open(a[1], a[2], a[3], 20000)) {
        for (const QString& linea : lineas) {
            if (enviadas > 0 && pausa > 0) QThread::msleep(pausa);
            if (!enlace->poke(linea)) break;
            ++enviadas;
        }
    }
    di(QStringLiteral("enviadas %1").arg(enviadas));
    return enviadas == lineas.size() ? 0 : 1;
}

int sondea(const QStringList& a) {
    const int plazo = a[4].toInt();
    for (;;) {
        QElapsedTimer reloj;
        reloj.start();
        auto enlace = ChannelLink::open(a[1], a[2], a[3], plazo);
        if (!enlace) {
            di(QStringLiteral("fallo %1").arg(reloj.elapsed()));
            return 0;
        }
        di(QStringLiteral("enlace"));
        enlace.reset();
        // The player probes every 2 s; a test need not wait that long.
        QThread::msleep(20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if ((a.size() == 5 || a.size() == 6) && a[0] == QLatin1String("envia")) return envia(a);
    if (a.size() == 5 && a[0] == QLatin1String("sondea")) return sondea(a);
    di(QStringLiteral("uso: envia|sondea <aplicacion> <topic> <item> <fichero|plazoMs>"));
    return 2;
}
