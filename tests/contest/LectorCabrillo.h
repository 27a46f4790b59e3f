#pragma once

// A small strict reader of Cabrillo 3.0 and 2.0 logs, written from the
// published descriptions of both versions, not from the writer: the log
// opens with START-OF-LOG and closes with END-OF-LOG, every tag is one of
// its version's, the claimed score is a whole number, and every QSO line
// splits on blanks into frequency (kHz, or a band designator above 30 MHz),
// mode (its version's codes), date, time and own call, then the exchange
// and the worked call. Every line ends in CR LF. Anything else throws.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace bv::salidatest {

struct FicheroCabrilloLeido {
    QString version;                          // "3.0" or "2.0"
    QList<QPair<QString, QString>> cabecera;  // tag, value, header lines in order
    QList<QStringList> qsos;                  // the QSO lines split on blanks
    QStringList lineasQso;                    // as written

    QStringList Valores(const QString& tag) const;
};

FicheroCabrilloLeido LeeFicheroCabrillo(const QByteArray& bytes);
FicheroCabrilloLeido LeeFicheroCabrillo(const QString& ruta);

}  // namespace bv::salidatest
