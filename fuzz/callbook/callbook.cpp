// The online callbooks' replies, status line and headers included, as the
// look-up gathers them from the socket: parsed by the service's parser and,
// when it finds a station, written into the station record being edited.

#include "platform/db/Database.h"
#include "stations/AnalisisCallbook.h"
#include "stations/Estaciones.h"
#include "support/Fuzz.h"

using namespace bv;

namespace {

estaciones::RegistroEstacion* registro = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    const QString carpeta = fuzz::CarpetaPrograma({"Estacion.Mdb"});
    registro = new estaciones::RegistroEstacion(db::Database::open(carpeta + QStringLiteral("/Estacion.Mdb")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::Lector l(datos, largo);
    const int servicio = l.Byte() % 3;
    const QString respuesta = QString::fromLatin1(l.Resto());
    estaciones::ResultadoCallbook r;
    bool (*const analiza[])(const QString&, estaciones::ResultadoCallbook&) = {
        estaciones::AnalizaXmlQrz, estaciones::AnalizaXmlHamQth, estaciones::AnalizaPaginaQrz};
    if (!analiza[servicio](respuesta, r)) return 0;

    // The record takes every text cut to its field: no value is refused.
    db::Recordset& t = registro->Tabla();
    const db::TableDef& def = registro->Definicion();
    t.addNew();
    estaciones::RellenaRegistroCallbook(t, def, QStringLiteral("EA4XX"), r, QStringLiteral("Spain"),
                                        servicio == 1);
    for (int c = 0; c < int(def.fields.size()); ++c)
        if (def.fields[c].type == db::FieldType::Text && def.fields[c].size > 0)
            BV_FUZZ_CHECK(t.text(c).size() <= def.fields[c].size);
    BV_FUZZ_CHECK(t.text(estaciones::campo::Indicativo) == QStringLiteral("EA4XX"));
    t.cancelUpdate();
    return 0;
}
