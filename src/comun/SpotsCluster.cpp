#include "comun/SpotsCluster.h"

#include <QRegularExpression>

#include "comun/Cifrado.h"
#include "platform/files/Programs.h"

namespace bv::comun {

namespace {

QString Campo(const QString& linea, int primero, int largo) {
    return linea.mid(primero - 1, largo).trimmed();
}

}  // namespace

bool LineaClusterValida(const QString& linea) {
    if (linea.isEmpty() || linea.size() > LongitudMaximaLineaCluster) return false;
    for (const QChar c : linea)
        if (!c.isPrint() || c.category() == QChar::Other_Control) return false;
    if (!EsLineaSpot(linea)) return true;
    static const QRegularExpression khz(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    static const QRegularExpression indicativo(QStringLiteral("^[A-Za-z0-9/]+$"));
    return khz.match(FrecuenciaLineaSpot(linea)).hasMatch() &&
           indicativo.match(IndicativoLineaSpot(linea)).hasMatch();
}

bool EsLineaSpot(const QString& linea) {
    return linea.startsWith(QLatin1String("DX"));
}

QString FrecuenciaLineaSpot(const QString& linea) {
    return Campo(linea, 16, 9);
}

QString IndicativoLineaSpot(const QString& linea) {
    return Campo(linea, 26, 12);
}

QString ComentarioLineaSpot(const QString& linea) {
    return Campo(linea, 40, 30);
}

QString FrecuenciaQsoDeSpot(const QString& campo) {
    const int coma = campo.indexOf(QLatin1Char(','));
    return coma < 0 ? campo : campo.left(coma);
}

bool& ClienteDxArrancado() {
    static bool arrancado = false;
    return arrancado;
}

bool ArrancaClienteDx(const QString& indicativoEstacionBase) {
    bool& arrancado = ClienteDxArrancado();
    if (arrancado) return true;
    const QString programa = QStringLiteral("BvDxNet.exe");
    if (files::programExecutable(programa).isEmpty()) return false;
    QString token;
    GeneraTokenArranque(token, indicativoEstacionBase);
    arrancado = files::startProgram(programa, token, files::WindowState::Maximized);
    return arrancado;
}

ColaCluster::ColaCluster(std::function<void(const QString&, bool)> archiva, QObject* parent)
    : QObject(parent), archiva_(std::move(archiva)) {
    timer_.setInterval(IntervaloMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tic(); });
}

void ColaCluster::Recibe(const QString& linea) {
    if (!LineaClusterValida(linea)) return;
    cola_.append(linea);
    while (cola_.size() > TopeCola) cola_.removeFirst();
    if (!timer_.isActive()) timer_.start();
}

void ColaCluster::Tic() {
    // The filing may run a nested event loop (a message box): the queue is
    // taken line by line, never held across the call.
    while (cola_.size() > EsperaMaxima) archiva_(cola_.takeFirst(), false);
    if (!cola_.isEmpty()) archiva_(cola_.takeFirst(), true);
    if (cola_.isEmpty()) timer_.stop();
}

}  // namespace bv::comun
