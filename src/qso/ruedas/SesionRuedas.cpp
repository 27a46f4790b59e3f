#include "qso/ruedas/SesionRuedas.h"

#include <algorithm>

namespace bv::qso {

QString SesionRuedas::Texto(int n, ColumnaSesion columna) const {
    if (n < 1 || n > kLimiteSesion) return {};
    return ListaSesion[size_t(n)][size_t(columna)];
}

void SesionRuedas::Quita(int p) {
    const int n = TotalQsosSesion;
    if (p < 1 || p > n) return;
    for (int i = p; i < n && i < kLimiteSesion; ++i) ListaSesion[size_t(i)] = ListaSesion[size_t(i) + 1];
    ListaSesion[size_t(n)] = {};
    TotalQsosSesion = qint16(n - 1);
}

namespace {

constexpr int kAnchoLinea = 140;

// Writes `valor` over the text from column `columna` (from 1), never past its end.
void Escribe(QString& linea, int columna, const QString& valor) {
    const int desde = columna - 1;
    const int cuantos = std::min<int>(int(valor.size()), kAnchoLinea - desde);
    if (cuantos > 0) linea.replace(desde, cuantos, valor.left(cuantos));
}

QString Fecha(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("-");
}

}  // namespace

QString CabeceraQsosAnteriores() {
    QString l(kAnchoLinea, QLatin1Char(' '));
    Escribe(l, 1, QStringLiteral("Núm.QSO"));
    Escribe(l, 10, QStringLiteral("Contacto"));
    Escribe(l, 22, QStringLiteral("Fecha"));
    Escribe(l, 34, QStringLiteral("Hora"));
    Escribe(l, 41, QStringLiteral("Banda"));
    Escribe(l, 49, QStringLiteral("Modo"));
    Escribe(l, 59, QStringLiteral("QSL Rec."));
    Escribe(l, 71, QStringLiteral("QSL Env."));
    Escribe(l, 83, QStringLiteral("Concurso"));
    return l;
}

QString LineaQsoAnterior(const QsoAnterior& q) {
    QString l(kAnchoLinea, QLatin1Char(' '));
    Escribe(l, 1, q.NumeroQso);
    Escribe(l, 10, q.Indicativo + q.Barra);
    Escribe(l, 22, (q.Fecha.isValid() ? q.Fecha.toString(QStringLiteral("dd-MM-yyyy")) : QString()) +
                       QStringLiteral("  "));
    Escribe(l, 34, q.Hora);
    Escribe(l, 41, q.Banda);
    Escribe(l, 49, q.Modo);
    Escribe(l, 59, Fecha(q.FechaReciboQsl));
    Escribe(l, 71, Fecha(q.FechaEnvioQsl));
    Escribe(l, 83, q.Concurso);
    return l;
}

SesionRuedas& Sesion() {
    static SesionRuedas sesion;
    return sesion;
}

}  // namespace bv::qso
