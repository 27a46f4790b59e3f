#pragma once

// Telnet as the spot client speaks it with a cluster node: every option the
// node offers or asks for is refused, the commands are taken out of the
// text, and the text is cut into lines at LF, CR LF or CR. The bytes may
// arrive in any pieces; a command or a CR LF split over two packets counts
// once.

#include <QByteArray>
#include <QList>

namespace bv::clientedx {

class FlujoTelnet {
public:
    // Bytes kept of one line; the rest of a longer line is dropped and the
    // line marked as cut.
    static constexpr int LongitudMaximaLinea = 1024;

    struct Linea {
        QByteArray bytes;
        bool cortada = false;
    };

    // Takes the bytes of one packet.
    void Recibe(const QByteArray& datos);
    // The lines completed so far (empty lines left out) and the refusals to
    // send to the node, each handed over once.
    QList<Linea> TomaLineas();
    QByteArray TomaRespuestas();
    // The text received after the last line end (a prompt waits there).
    const QByteArray& Pendiente() const { return pendiente_; }
    // That text as a line of its own (an answered prompt), handed over once.
    Linea TomaPendiente();
    // A new connection: nothing of the last one is kept. Without telnet (a
    // TNC on a serial line) a 255 byte is text like any other.
    void Reinicia(bool telnet = true);

    // One line of text for the node: a 255 byte doubled, CR LF after it.
    static QByteArray LineaSaliente(const QByteArray& texto);

private:
    enum class Estado { Texto, Orden, Opcion, Subopcion, SubopcionOrden };

    void Caracter(char c);
    void Orden(unsigned char c);
    void CierraLinea();

    Estado estado_ = Estado::Texto;
    unsigned char verbo_ = 0;
    bool trasCr_ = false;
    bool cortada_ = false;
    bool telnet_ = true;
    QByteArray pendiente_;
    QList<Linea> lineas_;
    QByteArray respuestas_;
};

}  // namespace bv::clientedx
