// A line poked by any local process as the spot client's: the check it
// passes before a window acts on it, the spot's fields, the backlog and the
// nets and logbook windows' receive queue.

#include <QRegularExpression>

#include "comun/LineasCluster.h"
#include "comun/SpotsCluster.h"
#include "support/Fuzz.h"

using namespace bv;

namespace {

struct Ventana : comun::VentanaCluster {
    QString NombreFormulario() const override { return nombre; }
    void AnadeListaCluster(const QString& l) override { cluster << l; }
    void AnadeListaAnuncios(const QString& l) override { anuncios << l; }
    QString nombre;
    QStringList cluster, anuncios;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // The channel carries UTF-8 text.
    const QString linea = QString::fromUtf8(fuzz::Bytes(datos, largo));
    const bool valida = comun::LineaClusterValida(linea);
    const QString frecuencia = comun::FrecuenciaLineaSpot(linea);
    const QString indicativo = comun::IndicativoLineaSpot(linea);
    const QString comentario = comun::ComentarioLineaSpot(linea);
    BV_FUZZ_CHECK(frecuencia.size() <= 9 && indicativo.size() <= 12 && comentario.size() <= 30);
    if (valida) {
        BV_FUZZ_CHECK(!linea.isEmpty() && linea.size() <= comun::LongitudMaximaLineaCluster);
        for (const QChar c : linea) BV_FUZZ_CHECK(c.isPrint());
        if (comun::EsLineaSpot(linea)) {
            // What tuning to the spot takes: a number of kHz, a callsign.
            static const QRegularExpression khz(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
            BV_FUZZ_CHECK(khz.match(frecuencia).hasMatch() && !indicativo.isEmpty());
            const QString qso = comun::FrecuenciaQsoDeSpot(frecuencia);
            BV_FUZZ_CHECK(!qso.isEmpty() && !qso.contains(u',') && frecuencia.startsWith(qso));
        }
    }

    // The queue files only what passes the check.
    int archivadas = 0;
    comun::ColaCluster cola([&](const QString& l, bool) {
        BV_FUZZ_CHECK(l == linea);
        ++archivadas;
    });
    cola.Recibe(linea);
    BV_FUZZ_CHECK(cola.Pendientes() == (valida ? 1 : 0));
    BV_FUZZ_CHECK(cola.Temporizador().isActive() == valida);

    // The backlog keeps every line; a window gets each in one list.
    comun::VaciaLineasRecibidas();
    comun::AnadeLineaRecibida(linea);
    BV_FUZZ_CHECK(comun::LineasRecibidas() == QStringList{linea});
    for (const char* nombre : {"FQsos", "FLogConcurso1"}) {
        Ventana v;
        v.nombre = QString::fromLatin1(nombre);
        comun::CopiaLineasCluster(v);
        BV_FUZZ_CHECK(v.cluster.size() + v.anuncios.size() == 1);
        const bool alCluster = comun::EsFormularioConcurso(v.nombre) || comun::EsLineaSpot(linea);
        BV_FUZZ_CHECK(v.cluster.size() == (alCluster ? 1 : 0));
    }
    comun::VaciaLineasRecibidas();
    return 0;
}
