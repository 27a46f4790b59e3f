#pragma once

// What every fuzz target shares: the application object the readers run
// under, a program folder of its own, a quiet log, and the check that stops
// the run on a broken promise.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace bv::fuzz {

// Stops the run with the broken promise (and what was seen), so that
// libFuzzer keeps the input as a crash.
[[noreturn]] void Falla(const char* promesa, const char* fichero, int linea, const QString& detalle = {});

// The application the readers run under (QApplication when `ventanas`, on the
// offscreen platform; QCoreApplication otherwise), temporary files in memory
// when the machine has it, Qt's warnings dropped (hostile input makes many).
void Inicia(int* argc, char*** argv, bool ventanas);

// A program folder of this process (BRIVANTE_HOME), removed at exit; the
// shipped templates named are copied into it from the build tree.
QString CarpetaPrograma(std::initializer_list<const char*> plantillas = {});

// The input's bytes as a QByteArray (no copy kept beyond the call).
inline QByteArray Bytes(const uint8_t* datos, size_t largo) {
    return QByteArray(reinterpret_cast<const char*>(datos), qsizetype(largo));
}

// The SHA-256 of a file's bytes (empty when it cannot be read): a file that
// a reader must never write keeps it.
QByteArray Huella(const QString& ruta);

// Reads the input from the front: a byte (0 once it is used up), a choice
// (its low bit), and a piece of `n` bytes (fewer at the end).
class Lector {
public:
    Lector(const uint8_t* datos, size_t largo) : d_(datos), n_(largo) {}
    uint8_t Byte() { return n_ ? (--n_, *d_++) : 0; }
    bool Bool() { return (Byte() & 1) != 0; }
    QByteArray Trozo(size_t n) {
        if (n > n_) n = n_;
        QByteArray t(reinterpret_cast<const char*>(d_), qsizetype(n));
        d_ += n;
        n_ -= n;
        return t;
    }
    QByteArray Resto() { return Trozo(n_); }
    bool Vacio() const { return n_ == 0; }

private:
    const uint8_t* d_;
    size_t n_;
};

}  // namespace bv::fuzz

#define BV_FUZZ_CHECK(condicion) ((condicion) ? void(0) : ::bv::fuzz::Falla(#condicion, __FILE__, __LINE__))
// The same with what was seen, for the report.
#define BV_FUZZ_CHECK_DETALLE(condicion, detalle) \
    ((condicion) ? void(0) : ::bv::fuzz::Falla(#condicion, __FILE__, __LINE__, (detalle)))
