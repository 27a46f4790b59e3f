// What a peer writes on the channel's socket, arriving in pieces: the frames
// cut by the reader and their fields.

#include <QIODevice>

#include "platform/channel/Wire.h"
#include "support/Fuzz.h"

using namespace bv;
namespace wire = bv::channel::wire;

namespace {

// A socket of which only what has arrived can be read.
class Llegadas : public QIODevice {
public:
    // Unbuffered: what the reader asks for is what it takes.
    Llegadas() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return pendientes.size(); }
    void Llega(const QByteArray& trozo) { pendientes += trozo; }
    qint64 leidos = 0;
    QByteArray pendientes;

protected:
    qint64 readData(char* datos, qint64 maximo) override {
        const qint64 n = qMin<qint64>(maximo, pendientes.size());
        memcpy(datos, pendientes.constData(), size_t(n));
        pendientes.remove(0, qsizetype(n));
        leidos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::Lector l(datos, largo);
    Llegadas socket;
    wire::FrameReader lector;
    qint64 tramas = 0;  // bytes of the frames read whole
    while (!l.Vacio()) {
        // Each arrival: a length byte and that many bytes.
        socket.Llega(l.Trozo(l.Byte()));
        for (;;) {
            QByteArray cuerpo;
            const wire::FrameReader::Result r = lector.next(socket, &cuerpo);
            if (r == wire::FrameReader::Result::Malformed) return 0;  // the connection is closed
            if (r == wire::FrameReader::Result::NeedMore) break;
            BV_FUZZ_CHECK(cuerpo.size() <= wire::kMaxBody);
            tramas += 4 + cuerpo.size();
            // Never a byte of the next frame.
            BV_FUZZ_CHECK(socket.leidos == tramas);
            for (int campos : {wire::kRequestFields, wire::kReplyFields}) {
                const std::optional<QStringList> f = wire::decode(cuerpo, campos);
                if (!f) continue;
                BV_FUZZ_CHECK(f->size() == campos);
                // What was read is what a peer of ours would have written.
                const std::optional<QByteArray> otra = wire::encode(*f);
                BV_FUZZ_CHECK(otra && otra->mid(4) == cuerpo);
            }
        }
    }
    return 0;
}
