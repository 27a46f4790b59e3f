#pragma once

// The CAT engine as a QSO window drives it, for the reply fuzz targets: a
// window of real widgets whose radio is connected through the shipped CAT
// database on a pseudo-terminal, a command sent as the queue sends it, and
// the received bytes handed over as the port's receive event hands them.
//
// An input: a byte choosing the model, a byte choosing the command at the
// head of the queue (0: none, the radio speaks on its own), a byte for the
// panel's state (an operator's change under way or the poll), then the
// arrivals, each a length byte and its bytes.

#include <QStringList>
#include <memory>

#include "radio/cat/EstadoCat.h"
#include "support/Fuzz.h"

namespace bv::test {
class Pty;
class VentanaCatPrueba;
}  // namespace bv::test

namespace bv::fuzz {

class BancoCat {
public:
    // `modelos`: "MARCA|Modelo" of the family, as BvCat.Mdb has them.
    explicit BancoCat(QStringList modelos);
    ~BancoCat();

    // One input through the engine, and the checks of the panel after it.
    void Ejecuta(const uint8_t* datos, size_t largo);

private:
    void Conecta(int modelo);
    void Prepara(int comando, bool operador);
    void Comprueba();
    void Vacia();
    QStringList comandosEnCola() const;

    QStringList modelos_;
    int conectado_ = -1;
    QStringList comandos_;
    QStringList modos_;
    radio::GlobalesCat conexion_;
    std::unique_ptr<test::Pty> pty_;
    std::unique_ptr<test::VentanaCatPrueba> v_;
};

}  // namespace bv::fuzz
