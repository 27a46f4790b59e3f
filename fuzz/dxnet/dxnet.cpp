// What a cluster node sends the spot client: the telnet stream cut into lines
// and refusals (and a TNC's stream, without telnet), and each line as the client shows it and hands it to the
// main program's windows. The first byte chooses where the stream is cut in
// two packets, which must change nothing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include "comun/SpotsCluster.h"
#include "dxnet/FlujoTelnet.h"
#include "dxnet/LineasNodo.h"

using namespace bv;
using clientedx::FlujoTelnet;

namespace {

void Comprueba(bool promesa, const char* texto) {
    if (promesa) return;
    std::fprintf(stderr, "\n*** promesa rota: %s\n", texto);
    std::abort();
}
#define COMPRUEBA(c) Comprueba((c), #c)

struct Resultado {
    QList<FlujoTelnet::Linea> lineas;
    QByteArray respuestas;
    QByteArray pendiente;
};

Resultado Pasa(const QByteArray& flujo, qsizetype corte) {
    FlujoTelnet f;
    Resultado r;
    f.Recibe(flujo.left(corte));
    r.lineas += f.TomaLineas();
    r.respuestas += f.TomaRespuestas();
    f.Recibe(flujo.mid(corte));
    r.lineas += f.TomaLineas();
    r.respuestas += f.TomaRespuestas();
    r.pendiente = f.Pendiente();
    return r;
}

bool MismasLineas(const QList<FlujoTelnet::Linea>& a, const QList<FlujoTelnet::Linea>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].bytes != b[i].bytes || a[i].cortada != b[i].cortada) return false;
    return true;
}

void CompruebaLinea(const QString& texto) {
    for (const QChar c : texto) COMPRUEBA(c.isPrint());
    const clientedx::LineaNodo linea = clientedx::AnalizaLineaNodo(texto);
    if (linea.entrega.isEmpty()) return;
    COMPRUEBA(comun::LineaClusterValida(linea.entrega));
    if (linea.clase != clientedx::ClaseLinea::Spot) {
        COMPRUEBA(linea.entrega == texto);
        return;
    }
    // The columns the windows read.
    static const QRegularExpression khz(QStringLiteral("^[0-9]{1,9}(\\.[0-9])?$"));
    static const QRegularExpression indicativo(QStringLiteral("^[A-Za-z0-9/]{1,12}$"));
    COMPRUEBA(linea.entrega.startsWith(QLatin1String("DX de ")));
    COMPRUEBA(linea.entrega.size() <= 75);
    COMPRUEBA(linea.entrega.indexOf(u':') <= 14);
    COMPRUEBA(khz.match(comun::FrecuenciaLineaSpot(linea.entrega)).hasMatch());
    COMPRUEBA(linea.entrega.mid(24, 1) == QLatin1String(" "));
    COMPRUEBA(indicativo.match(comun::IndicativoLineaSpot(linea.entrega)).hasMatch());
    COMPRUEBA(linea.entrega.mid(37, 2).trimmed().isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const QByteArray flujo(reinterpret_cast<const char*>(datos) + 1, qsizetype(largo - 1));
    const qsizetype corte = flujo.isEmpty() ? 0 : datos[0] % (flujo.size() + 1);

    const Resultado entero = Pasa(flujo, flujo.size());
    const Resultado partido = Pasa(flujo, corte);
    COMPRUEBA(MismasLineas(entero.lineas, partido.lineas));
    COMPRUEBA(entero.respuestas == partido.respuestas);
    COMPRUEBA(entero.pendiente == partido.pendiente);

    // Only refusals go back, three bytes each.
    COMPRUEBA(entero.respuestas.size() % 3 == 0);
    for (qsizetype i = 0; i < entero.respuestas.size(); i += 3) {
        const auto orden = static_cast<unsigned char>(entero.respuestas[i + 1]);
        COMPRUEBA(static_cast<unsigned char>(entero.respuestas[i]) == 255 && (orden == 252 || orden == 254));
    }
    for (const FlujoTelnet::Linea& l : entero.lineas) {
        COMPRUEBA(!l.bytes.isEmpty() || l.cortada);
        COMPRUEBA(l.bytes.size() <= FlujoTelnet::LongitudMaximaLinea);
        COMPRUEBA(!l.bytes.contains('\r') && !l.bytes.contains('\n') && !l.bytes.contains('\0'));
        CompruebaLinea(clientedx::TextoLineaNodo(l.bytes));
    }
    CompruebaLinea(clientedx::TextoLineaNodo(flujo.left(FlujoTelnet::LongitudMaximaLinea)));

    // A TNC's stream has no telnet: nothing is answered and, while no line
    // is cut, every byte but the line ends and padding is kept, 255 included.
    FlujoTelnet tnc;
    tnc.Reinicia(false);
    tnc.Recibe(flujo);
    COMPRUEBA(tnc.TomaRespuestas().isEmpty());
    QByteArray juntas;
    bool cortada = false;
    for (const FlujoTelnet::Linea& l : tnc.TomaLineas()) {
        juntas += l.bytes;
        cortada = cortada || l.cortada;
    }
    if (!cortada && tnc.Pendiente().size() < FlujoTelnet::LongitudMaximaLinea) {
        QByteArray texto = flujo;
        texto.replace('\r', QByteArray()).replace('\n', QByteArray()).replace('\0', QByteArray());
        COMPRUEBA(juntas + tnc.Pendiente() == texto);
    }

    // What the client sends is one line that the node reads back whole.
    const QByteArray orden = clientedx::OrdenSpot(QString::fromUtf8(flujo));
    COMPRUEBA(!orden.contains('\r') && !orden.contains('\n'));
    FlujoTelnet eco;
    eco.Recibe(FlujoTelnet::LineaSaliente(orden));
    const QList<FlujoTelnet::Linea> vuelta = eco.TomaLineas();
    const QByteArray sinNul = QByteArray(orden).replace('\0', QByteArray());
    COMPRUEBA(eco.TomaRespuestas().isEmpty());
    COMPRUEBA(vuelta.size() == 1 && vuelta[0].bytes == sinNul.left(FlujoTelnet::LongitudMaximaLinea));
    return 0;
}
