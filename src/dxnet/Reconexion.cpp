/*
 * Keeps one single-shot timer, one clock and one try counter, and answers each drop or failed try
 * with a pause worked out from the counter.
 */
#include "dxnet/Reconexion.h"
#include "platform/ui/Manejador.h"

#include <algorithm>

namespace bv::clientedx {

namespace {
constexpr int kPrimeraPausa = 5;
constexpr int kPausaMaxima = 60;
}  // namespace

Reconexion::Reconexion(QObject* parent, int segundosEstable)
    : QObject(parent), estableMs_(qint64(segundosEstable) * 1000) {
    temporizador_.setSingleShot(true);
    ui::Conecta(&temporizador_, &QTimer::timeout, this, &Reconexion::Reintenta);
}

int Reconexion::Pausa(int n) {
    int pausa = kPrimeraPausa;
    for (int i = 1; i < n && pausa < kPausaMaxima; ++i) pausa *= 2;
    return std::min(pausa, kPausaMaxima);
}

int Reconexion::Cae() {
    // The clock is invalid when the try never connected, so failed tries keep adding up; only a
    // connection that stood for estableMs_ clears the count.
    if (conectada_.isValid() && conectada_.elapsed() >= estableMs_) intento_ = 0;
    conectada_.invalidate();
    ++intento_;
    const int pausa = Pausa(intento_);
    temporizador_.start(pausa * 1000);
    return pausa;
}

void Reconexion::Conectada() {
    temporizador_.stop();
    conectada_.start();
}

void Reconexion::Detiene() {
    temporizador_.stop();
    conectada_.invalidate();
    intento_ = 0;
}

}  // namespace bv::clientedx
