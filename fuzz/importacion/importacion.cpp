// The importers' routines on the values a file brings: time, date, number,
// callsign, band and frequency, the quoted text of a message, and the
// country of a callsign through the shipped countries database, as the
// logbook's resolution gives it to every importer.

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "countries/IndicePaises.h"
#include "importers/ConversionesAdif.h"
#include "importers/RutinasImportacion.h"
#include "platform/db/Database.h"
#include "qsl/Windows1252.h"
#include "support/Fuzz.h"

using namespace bv;
using namespace bv::importadores;

namespace {

std::shared_ptr<const paises::IndicePaises> indice;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    const QString carpeta = fuzz::CarpetaPrograma({"BvPXX02"});
    auto paises = db::Database::open(carpeta + QStringLiteral("/BvPXX02"), db::Database::Mode::ReadOnly);
    indice = paises::IndicePaises::Construye(*paises);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::Lector l(datos, largo);
    const QByteArray bytes = l.Resto();
    const QString texto = QString::fromUtf8(bytes);

    QString hora = texto;
    ConvierteHoraImportada(hora);
    static const QRegularExpression kHora(QStringLiteral("^[0-9]{2}:[0-9]{2}$"));
    BV_FUZZ_CHECK_DETALLE(kHora.match(hora).hasMatch(), hora);

    for (VarianteFecha v : {VarianteFecha::Texto, VarianteFecha::Adif}) {
        QString fecha = texto;
        const bool buena = ConvierteFechaImportada(fecha, v);
        if (buena && !texto.isEmpty())
            BV_FUZZ_CHECK_DETALLE(QDate::fromString(fecha, QStringLiteral("dd-MM-yyyy")).isValid(), fecha);
        if (buena && texto.isEmpty()) BV_FUZZ_CHECK(fecha.isEmpty());
        if (!buena && v == VarianteFecha::Adif) BV_FUZZ_CHECK(fecha.size() <= 10);
    }

    QString numero = texto;
    if (VerificaNumeroImportado(numero) && texto.isEmpty()) BV_FUZZ_CHECK(numero == QStringLiteral("0"));

    QString indicativo = texto, barra;
    SeparaBarraImportada(indicativo, barra);
    // A "/" with nothing after it marks nothing.
    QString marcado = texto;
    while (marcado.endsWith(QLatin1Char('/'))) marcado.chop(1);
    if (!marcado.contains(QLatin1Char('/'))) {
        BV_FUZZ_CHECK(indicativo == marcado && barra.isEmpty());
    } else {
        // A prefix with its "/" before the callsign, or a suffix after it.
        BV_FUZZ_CHECK(barra + indicativo == marcado || indicativo + barra == marcado);
        BV_FUZZ_CHECK(barra.startsWith(QLatin1Char('/')) || barra.endsWith(QLatin1Char('/')));
    }

    QString banda = texto;
    TraduceBandaAdif(banda);
    QString frecuencia = texto;
    TraduceFrecuenciaAdif(frecuencia);
    qsizetype signo = texto.indexOf(QLatin1Char('.'));
    if (signo < 0) signo = texto.indexOf(QLatin1Char(','));
    if (signo < 0) BV_FUZZ_CHECK(frecuencia == texto);
    // Megahertz in plain digits come back as the same number of kilohertz,
    // every decimal kept and none added past the hertz the file gives.
    static const QRegularExpression kMegahercios(QStringLiteral("^([0-9]{1,5})[.,]([0-9]{0,9})$"));
    if (const auto m = kMegahercios.match(texto); m.hasMatch()) {
        static const QRegularExpression kKilohercios(QStringLiteral("^(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
        BV_FUZZ_CHECK_DETALLE(kKilohercios.match(frecuencia).hasMatch(), frecuencia);
        const double mhz = (m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble();
        BV_FUZZ_CHECK_DETALLE(std::abs(frecuencia.toDouble() - mhz * 1000) <= 1e-9 * std::max(1.0, mhz * 1000), frecuencia);
        const qsizetype decimales = frecuencia.contains(QLatin1Char('.'))
                                        ? frecuencia.size() - frecuencia.indexOf(QLatin1Char('.')) - 1
                                        : 0;
        BV_FUZZ_CHECK_DETALLE(decimales <= std::max<qsizetype>(0, m.captured(2).size() - 3), frecuencia);
    }

    for (const QString& t : {texto, qsl::De1252(bytes)}) {
        const QString cita = TextoCitado(t);
        BV_FUZZ_CHECK(cita.size() <= 200);
        for (QChar c : cita) BV_FUZZ_CHECK(c.category() != QChar::Other_Control);
    }

    // A callsign of a log's length, on any date: a country found is one of the database.
    const QString llamada = texto.left(24).toUpper();
    const paises::ResultadoPais r = indice->Resuelve(llamada, std::optional<QDate>(QDate(2009, 5, 1)));
    if (r.pais) BV_FUZZ_CHECK(indice->BuscaDxcc(r.pais->Dxcc) != nullptr);
    return 0;
}
