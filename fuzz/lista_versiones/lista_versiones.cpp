// The version list the update server sends: each version the reader keeps is
// one trimmed line's tail, reading it again changes nothing, and an item is
// offered only when its server version is newer than the installed one.

#include "comun/Versiones.h"
#include "support/Fuzz.h"
#include "update/ElementosActualizables.h"

using namespace bv;
using namespace bv::actualizacion;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // Up to the first NUL, the installed versions (read as a list of their
    // own); after it, the server's list.
    const QByteArray todo = fuzz::Bytes(datos, largo);
    const qsizetype corte = todo.indexOf('\0');
    const QByteArray locales = corte >= 0 ? todo.left(corte) : QByteArray();
    const QByteArray lista = corte >= 0 ? todo.mid(corte + 1) : todo;

    Elementos13 instalados;
    LeeListaVersiones(locales, instalados);
    Elementos13 e;
    for (int i = 0; i < NumeroElementos; ++i)
        if (!instalados[i].VersionServidor.isEmpty()) e[i].VersionLocal = instalados[i].VersionServidor;

    LeeListaVersiones(lista, e);
    for (int i = 0; i < NumeroElementos; ++i) {
        const QString& v = e[i].VersionServidor;
        BV_FUZZ_CHECK_DETALLE(!v.contains(QLatin1Char('\n')), v);
        BV_FUZZ_CHECK_DETALLE(v == v.trimmed(), v);
        BV_FUZZ_CHECK(!e[i].VersionLocal.isEmpty());
    }

    // Read again, or with CR LF line ends, the list gives the same versions.
    Elementos13 otra = e;
    LeeListaVersiones(lista, otra);
    QByteArray crlf = lista;
    crlf.replace("\n", "\r\n");
    Elementos13 tercera;
    LeeListaVersiones(crlf, tercera);
    for (int i = 0; i < NumeroElementos; ++i) {
        BV_FUZZ_CHECK(otra[i].VersionServidor == e[i].VersionServidor);
        if (crlf.size() <= LongitudMaximaLista)
            BV_FUZZ_CHECK_DETALLE(tercera[i].VersionServidor == e[i].VersionServidor,
                                  tercera[i].VersionServidor);
    }

    const bool alguna = ComparaVersiones(e);
    bool vista = false;
    for (int i = 0; i < NumeroElementos; ++i) {
        const ElementoActualizable& x = e[i];
        vista = vista || x.Nueva;
        if (x.Nueva) {
            BV_FUZZ_CHECK(!x.VersionServidor.isEmpty());
            BV_FUZZ_CHECK(comun::VersionAnterior(x.VersionLocal, x.VersionServidor));
            // Never newer both ways.
            BV_FUZZ_CHECK(!comun::VersionAnterior(x.VersionServidor, x.VersionLocal));
        } else {
            BV_FUZZ_CHECK(x.NumeroServidor == 0);
        }
        BV_FUZZ_CHECK(x.NumeroLocal >= 0);
        // A version is never newer than itself.
        BV_FUZZ_CHECK(!comun::VersionAnterior(x.VersionServidor, x.VersionServidor));
    }
    BV_FUZZ_CHECK(alguna == vista);

    // Once installed, nothing is offered again.
    for (ElementoActualizable& x : e)
        if (x.Nueva) x.VersionLocal = x.VersionServidor;
    BV_FUZZ_CHECK(!ComparaVersiones(e));
    return 0;
}
