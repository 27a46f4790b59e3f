// The award list lines read back from any text (a stored entity key or name
// comes from the awards database file): every field has its width, and a
// record read from a line whose key does not begin with a blank is written
// and read back to the same record.

#include "awards/lista/RegistroLista.h"
#include "support/Fuzz.h"

using namespace bv;
using diplomas::RegistroLista;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString linea = QString::fromUtf8(fuzz::Bytes(datos, largo));
    RegistroLista r;
    diplomas::LeeLineaLista(r, linea);
    BV_FUZZ_CHECK(r.Entidad.size() == 17 && r.EntidadReal.size() == 48 && r.IndicativoBase.size() == 10);
    if (!r.Entidad.startsWith(u' ')) {
        RegistroLista copia = r;
        const QString escrita = diplomas::LineaLista(copia);
        BV_FUZZ_CHECK(!escrita.startsWith(u' ') && !escrita.endsWith(u' '));
        RegistroLista vuelta;
        diplomas::LeeLineaLista(vuelta, escrita);
        BV_FUZZ_CHECK(vuelta.Entidad == r.Entidad && vuelta.NumeroQso == r.NumeroQso && vuelta.Banda == r.Banda);
        BV_FUZZ_CHECK(vuelta.EntidadReal == copia.EntidadReal);
    }
    diplomas::RegistroQsoLista q;
    diplomas::LeeLineaQso(q, linea);
    BV_FUZZ_CHECK(q.Entidad.size() == 17 && q.NumeroQso.size() == 6);
    for (const char* criterio : {"Paises", "Distritos", "Otro"}) {
        diplomas::RegistroEntidadLista e;
        diplomas::LeeLineaListaEntidades(e, linea, QString::fromUtf8(criterio));
        BV_FUZZ_CHECK(e.EntidadReal.size() == 48 && e.NumEstaciones.size() == 6);
        BV_FUZZ_CHECK(QString::fromUtf8(criterio) == QLatin1String("Otro") || e.Entidad.size() == 17);
    }
    diplomas::LeeLineaRegistroDxcc(r, linea);
    BV_FUZZ_CHECK(r.Entidad == QString(17, u' '));
    diplomas::RegistroDistrito d;
    diplomas::LeeLineaDistrito(d, linea);
    BV_FUZZ_CHECK(d.NumEstaciones.size() == 6);
    return 0;
}
