#pragma once

// When a connection to a node is tried again after it dropped: a pause that
// grows at every failed try (5, 10, 20, 40 seconds, then a minute each) and
// starts over once a connection stands. Any connection of the client (the
// node of the settings, a cluster definition's) drives one of these: it calls
// Cae() when its connection drops or a try fails, Conectada() when one
// stands, and Detiene() when the operator disconnects or connects by hand.

#include <QObject>
#include <QTimer>

namespace bv::clientedx {

class Reconexion : public QObject {
    Q_OBJECT
public:
    explicit Reconexion(QObject* parent = nullptr);

    // The connection dropped or a try failed: schedules the next try and
    // returns its pause in seconds.
    int Cae();
    // A connection stands: the next drop starts from the shortest pause.
    void Conectada();
    // No more tries until the next Cae().
    void Detiene();
    bool Pendiente() const { return temporizador_.isActive(); }
    // The try about to be made or under way since the drop: 1, 2, …
    int Intento() const { return intento_; }

    // The pause before try `n` (1 the first after the drop), in seconds.
    static int Pausa(int n);

Q_SIGNALS:
    // Time to connect again.
    void Reintenta();

private:
    QTimer temporizador_;
    int intento_ = 0;
};

}  // namespace bv::clientedx
