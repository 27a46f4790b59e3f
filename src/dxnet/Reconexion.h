#pragma once

// When a connection to a node is tried again after it dropped: a pause that
// grows at every try (5, 10, 20, 40 seconds, then a minute each) and starts
// over once a connection has stood for a while, so that a node which closes
// at once is not called every few seconds. Any connection of the client (the
// node of the settings, a cluster definition's) drives one of these: it calls
// Cae() when its connection drops or a try fails, Conectada() when one
// stands, and Detiene() when the operator disconnects or connects by hand.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace bv::clientedx {

class Reconexion : public QObject {
    Q_OBJECT
public:
    // A connection counts as standing after `segundosEstable` seconds.
    explicit Reconexion(QObject* parent = nullptr, int segundosEstable = 60);

    // The connection dropped or a try failed: schedules the next try and
    // returns its pause in seconds.
    int Cae();
    // A connection stands.
    void Conectada();
    // No more tries, and the next drop starts from the shortest pause.
    void Detiene();
    bool Pendiente() const { return temporizador_.isActive(); }
    // The try about to be made or under way since the first drop: 1, 2, …
    int Intento() const { return intento_; }

    // The pause before try `n` (1 the first after the drop), in seconds.
    static int Pausa(int n);

Q_SIGNALS:
    // Time to connect again.
    void Reintenta();

private:
    QTimer temporizador_;
    QElapsedTimer conectada_;
    qint64 estableMs_;
    int intento_ = 0;
};

}  // namespace bv::clientedx
