#include "dxnet/FlujoTelnet.h"

#include <utility>

namespace bv::clientedx {

namespace {

constexpr unsigned char kIac = 255;
constexpr unsigned char kDont = 254;
constexpr unsigned char kDo = 253;
constexpr unsigned char kWont = 252;
constexpr unsigned char kWill = 251;
constexpr unsigned char kSb = 250;
constexpr unsigned char kSe = 240;

}  // namespace

void FlujoTelnet::Recibe(const QByteArray& datos) {
    for (const char byte : datos) {
        const auto c = static_cast<unsigned char>(byte);
        switch (estado_) {
            case Estado::Texto:
                if (c == kIac && telnet_)
                    estado_ = Estado::Orden;
                else
                    Caracter(byte);
                break;
            case Estado::Orden:
                Orden(c);
                break;
            case Estado::Opcion:
                // Nothing is ever switched on: what the node would do is
                // declined, what it asks of us refused.
                if (verbo_ == kDo)
                    respuestas_.append(char(kIac)).append(char(kWont)).append(byte);
                else if (verbo_ == kWill)
                    respuestas_.append(char(kIac)).append(char(kDont)).append(byte);
                estado_ = Estado::Texto;
                break;
            case Estado::Subopcion:
                if (c == kIac) estado_ = Estado::SubopcionOrden;
                break;
            case Estado::SubopcionOrden:
                if (c == kSe)
                    estado_ = Estado::Texto;
                else if (c == kIac)
                    estado_ = Estado::Subopcion;
                else
                    Orden(c);  // a subnegotiation left open ends at the next command
                break;
        }
    }
}

void FlujoTelnet::Orden(unsigned char c) {
    estado_ = Estado::Texto;
    if (c == kIac) {
        Caracter(char(kIac));
    } else if (c == kDo || c == kDont || c == kWill || c == kWont) {
        verbo_ = c;
        estado_ = Estado::Opcion;
    } else if (c == kSb) {
        estado_ = Estado::Subopcion;
    }
    // Any other command (NOP, GA, a stray SE ...) carries no text.
}

void FlujoTelnet::Caracter(char c) {
    if (c == '\0') return;  // padding
    if (c == '\r') {
        CierraLinea();
        trasCr_ = true;
        return;
    }
    if (c == '\n') {
        if (!trasCr_) CierraLinea();
        trasCr_ = false;
        return;
    }
    trasCr_ = false;
    if (pendiente_.size() < LongitudMaximaLinea)
        pendiente_.append(c);
    else
        cortada_ = true;
}

void FlujoTelnet::CierraLinea() {
    if (!pendiente_.isEmpty() || cortada_) lineas_.append({pendiente_, cortada_});
    pendiente_.clear();
    cortada_ = false;
}

QList<FlujoTelnet::Linea> FlujoTelnet::TomaLineas() {
    return std::exchange(lineas_, {});
}

FlujoTelnet::Linea FlujoTelnet::TomaPendiente() {
    return {std::exchange(pendiente_, {}), std::exchange(cortada_, false)};
}

QByteArray FlujoTelnet::TomaRespuestas() {
    return std::exchange(respuestas_, {});
}

void FlujoTelnet::Reinicia(bool telnet) {
    *this = FlujoTelnet();
    telnet_ = telnet;
}

QByteArray FlujoTelnet::LineaSaliente(const QByteArray& texto) {
    QByteArray salida;
    salida.reserve(texto.size() + 2);
    for (const char c : texto) {
        salida.append(c);
        if (static_cast<unsigned char>(c) == kIac) salida.append(c);
    }
    return salida.append("\r\n");
}

}  // namespace bv::clientedx
