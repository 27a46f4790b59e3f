// A record of the downloaded contest catalogue: the configurator program and
// its detached signature, checked before anything is written, and checked
// again by the main window on the files written before it starts them.
//
// An input: a byte with the signature's length, the signature, the program.

#include <QFile>
#include <sodium.h>

#include "platform/files/Programs.h"
#include "support/Fuzz.h"

using namespace bv;

namespace {

QString clave;  // the catalogue's key: a fixed pair, so that signed seeds verify
QString programa, firma;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    if (sodium_init() < 0) return 1;
    unsigned char semilla[crypto_sign_SEEDBYTES];
    memset(semilla, 0x42, sizeof semilla);
    unsigned char publica[crypto_sign_PUBLICKEYBYTES], secreta[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(publica, secreta, semilla);
    clave = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publica), sizeof publica).toHex());
    const QString carpeta = fuzz::CarpetaPrograma();
    programa = carpeta + QStringLiteral("/BvConfConcurso.exe");
    firma = programa + QStringLiteral(".sig");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::Lector l(datos, largo);
    const QByteArray f = l.Trozo(l.Byte());
    const QByteArray p = l.Resto();
    const bool firmado = files::verifyBytesSignature(p, f, clave);
    // Nobody without the release key's secret half signs for it.
    BV_FUZZ_CHECK(!files::verifyBytesSignature(p, f, files::releasePublicKey()));
    if (firmado) {
        BV_FUZZ_CHECK(f.size() == crypto_sign_BYTES);
        // Any byte changed, of the program or the signature, is refused.
        QByteArray otro = p;
        if (otro.isEmpty())
            otro.append('\0');
        else
            otro[qsizetype(uchar(f.at(0))) % otro.size()] ^= 1;
        BV_FUZZ_CHECK(!files::verifyBytesSignature(otro, f, clave));
        QByteArray otra = f;
        otra[qsizetype(uchar(p.isEmpty() ? 0 : p.at(0))) % otra.size()] ^= 0x80;
        BV_FUZZ_CHECK(!files::verifyBytesSignature(p, otra, clave));
    }
    // The main window's check of the files gives the same answer.
    for (const auto& [ruta, contenido] : {std::pair{programa, p}, std::pair{firma, f}}) {
        QFile salida(ruta);
        BV_FUZZ_CHECK(salida.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                      salida.write(contenido) == contenido.size());
    }
    BV_FUZZ_CHECK(files::verifySignature(programa, firma, clave) == firmado);
    return 0;
}
