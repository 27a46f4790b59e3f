/*
 * Formats the texts of the exchange boxes, checks locators and tells which special rules a contest
 * name brings. Two fixed tables hold the rules and the troupes, and short linear searches answer
 * from them. The formatting of serials and literals relies on the shared numeric test and on
 * Numero, and passes text that fails the test through. The locator check alone talks to the user.
 */
#include "contest/linea/Intercambio.h"

#include <cmath>

#include "comun/Valores.h"
#include "contest/linea/TablasLogConcurso.h"
#include "geo/Locator.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace intercambio {

// The number of a text the numeric test accepts ("1,5" and "1.5" alike).
double Numero(const QString& texto) {
    QString t = texto.trimmed();
    bool bien = false;
    const double d = t.replace(u',', u'.').toDouble(&bien);
    if (bien) return d;
    float f = 0;
    comun::ConvierteTextoEnNumero(texto, f);
    return f;
}

}  // namespace intercambio

using namespace intercambio;

namespace TablasIntercambio {

const std::vector<ReglaPorNombre>& Reglas() {
    using R = ReglaIntercambio;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ReglaPorNombre> tabla = {
        {"COMARCAS CATALANAS", false, R::OrdenComarcas},
        {"DIP M. Y C.CAMPELLO(CONCURSANTE)", false, R::ComparsaRecibida},
        {"DIP. M. Y C. CAMPELLO(OTORGANTE)", false, R::ComparsaEnviada},
        {"WLOTA", false, R::DuplicadoPorReferencia},
        {"*A1A CLUB*", true, R::LiteralSinCeros},
    };
    return tabla;
}

bool Aplica(const QString& concurso, ReglaIntercambio regla) {
    for (const ReglaPorNombre& r : Reglas()) {
        // Rows of other rules are passed over, and a name that does not match lets the search go
        // on, so one rule may have several rows.
        if (r.regla != regla) continue;
        const QString nombre = QString::fromUtf8(r.nombre);
        if (r.patron ? CumplePatron(concurso, nombre) : concurso == nombre) return true;
    }
    return false;
}

const std::vector<Comparsa>& Comparsas() {
    static const std::vector<Comparsa> tabla = {
        {1, "AIN KARIN", "1 AIN KARIN"},
        {2, "ELS PACOS", "2 ELS PACOS"},
        {3, "KORDOFAN", "3 KORDOFAN"},
        {4, "MARROCS", "4 MARROCS"},
        {5, "MEIXEMET", "5 MEIXEMET"},
        {6, "NON BEBEC", "6 NON BEBEC"},
        {7, "POLLOSOS", "7 POLLOSOS"},
        {8, "VETERANS", "8 VETERANS"},
        {9, "ZAIDIES", "9 ZAIDIES"},
        {10, "CAVALLERS DE CONQUESTA", "10 CAVALLERS DE CONQUESTA"},
        {11, "JAUME I", "11 JAUME I"},
        {12, "CAVALLERS DEL TEMPLE", "12 CAVALLERS DEL TEMPLE"},
        {13, "MARINOS", "13 MARINOS"},
        {14, "MASEROS", "14 MASEROS"},
        {15, "CRISTIANS DEL CAMPELLO", "15 CRISTIANS DEL CAMPELLO"},
        {16, "TERCIO DE FLANDES", "16 TERCIO DE FLANDES"},
        {17, "2015", "17 2015"},
    };
    return tabla;
}

const Comparsa* ComparsaDe(const QString& texto) {
    if (!comun::EsNumero(texto)) return nullptr;
    // Compared without rounding: "03" finds troupe 3, "3,5" finds none.
    const double n = Numero(texto);
    for (const Comparsa& c : Comparsas())
        if (n == c.numero) return &c;
    return nullptr;
}

}  // namespace TablasIntercambio

bool VerificaQraLocator(const QString& locator, float& longitud, float& latitud, QWidget* padre) {
    // Returns before the conversion, so both outputs keep the values the caller gave them.
    if (locator.isEmpty()) return true;
    if (geo::ConvierteLocatorEnCoordenadas(locator, longitud, latitud)) return true;
    ui::msgBox(QStringLiteral("ERROR en QRA LOCATOR "), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("VERIFICAR QRA LOCATOR"), padre);
    return false;
}

QString ConCeros(const QString& texto, int cifras) {
    if (!comun::EsNumero(texto)) return texto;
    const qint64 n = qRound64(Numero(texto));
    // Padding is applied to the absolute value and the sign put in front afterwards: "-5" with 2
    // gives "-05".
    const QString cifrasTexto = QString::number(std::llabs(n)).rightJustified(cifras, u'0');
    return n < 0 ? QStringLiteral("-") + cifrasTexto : cifrasTexto;
}

QString NumeralRecibidoFormateado(const QString& texto) {
    QString t = texto.trimmed();
    // Dropped before padding, so "-7" gives "0007".
    if (t.startsWith(u'-')) t.remove(0, 1);
    return ConCeros(t, 4);
}

QString NumeralEnviadoFormateado(const QString& texto) {
    if (!comun::EsNumero(texto)) return texto;
    const double n = std::fabs(Numero(texto));
    // QString::number keeps six significant digits of a double, so 1234567 would become
    // "1.23457e+06"; whole numbers go through an integer instead.
    if (n == std::floor(n) && n < 1e15) return QString::number(qint64(n));
    return QString::number(n);
}

QString ReporteConZona(const QString& reporte, const QString& zona) {
    const QString r = reporte.trimmed();
    // The length tells whether a zone is there: with zone "15", "59914" and "599" both give
    // "59915", and "5914" gives "5915".
    if (r.size() > 4) return r.left(3) + zona;
    if (r.size() == 4) return r.left(2) + zona;
    return r + zona;
}

QString SinCeros(const QString& texto) {
    if (!comun::EsNumero(texto)) return texto;
    // "0" stays: the literal is not lost.
    return ConCeros(texto, 1);
}

}  // namespace bv::concursos
