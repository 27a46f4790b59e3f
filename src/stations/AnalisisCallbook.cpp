#include "stations/AnalisisCallbook.h"

#include "comun/Valores.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "stations/Estaciones.h"

namespace bv::estaciones {

namespace {

// The text between the first opening tag and the first closing tag after
// it; false (target untouched) without both.
bool Elemento(const QString& texto, const QString& nombre, QString& valor) {
    const QString abre = QLatin1Char('<') + nombre + QLatin1Char('>');
    const qsizetype a = texto.indexOf(abre);
    if (a < 0) return false;
    const qsizetype inicio = a + abre.size();
    const qsizetype b = texto.indexOf(QStringLiteral("</") + nombre + QLatin1Char('>'), inicio);
    if (b < 0) return false;
    valor = texto.mid(inicio, b - inicio);
    return true;
}

bool Recortado(const QString& texto, const char* nombre, QString& valor) {
    QString v;
    if (!Elemento(texto, QString::fromLatin1(nombre), v)) return false;
    valor = v.trimmed();
    return true;
}

// The text from `desde` up to the next "<" (or the end), without line feeds.
QString Segmento(const QString& texto, qsizetype desde) {
    if (desde < 0 || desde > texto.size()) return {};
    const qsizetype fin = texto.indexOf(QLatin1Char('<'), desde);
    QString s = texto.mid(desde, fin < 0 ? -1 : fin - desde);
    comun::QuitaSaltosLinea(s);
    return s;
}

void AnadeQsl(QString& qsl, const QString& separado, const QString& primero) {
    qsl = qsl.isEmpty() ? primero : qsl + separado;
}

// A coordinate "var cs_lat = 'x';": its number, and where the next search starts.
float Coordenada(const QString& pagina, const QString& clave, qsizetype& desde) {
    const qsizetype k = pagina.indexOf(clave, desde);
    if (k < 0) {
        desde = 0;
        return 0.0f;
    }
    desde = k;
    const qsizetype inicio = k + clave.size() + 1;
    const qsizetype pc = pagina.indexOf(QLatin1Char(';'), inicio);
    // Cut short: the number runs to the end of what arrived.
    const QString texto =
        pc < 0 ? pagina.mid(inicio) : pagina.mid(inicio, qMax<qsizetype>(0, pc - 1 - inicio));
    float numero = 0.0f;
    comun::ConvierteTextoEnNumero(texto.trimmed(), numero);
    return numero;
}

}  // namespace

bool BuscaCodigoPostal(const QString& texto, QString& codigo, QString& poblacion) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!(texto[i] >= u'0' && texto[i] <= u'9')) continue;
        qsizetype j = i;
        while (j < texto.size() && texto[j] >= u'0' && texto[j] <= u'9') ++j;
        if (j - i != 5) continue;
        codigo = texto.mid(i, 5);
        QString resto = texto;
        resto.replace(i, 5, QStringLiteral("     "));
        poblacion = resto.trimmed();
        return true;
    }
    return false;
}

bool AnalizaXmlQrz(const QString& respuesta, ResultadoCallbook& r) {
    r = {};
    if (respuesta.contains(QLatin1String("<Error>Invalid session key</Error>")) ||
        respuesta.contains(QLatin1String("<Error>Not found")))
        return false;
    // An error without a record has nothing to give; written, it would wipe the card.
    if (respuesta.contains(QLatin1String("<Error>")) && !respuesta.contains(QLatin1String("<Callsign>")))
        return false;
    Recortado(respuesta, "fname", r.Operador);
    QString nombre;
    if (Recortado(respuesta, "name", nombre)) r.Operador += QLatin1Char(' ') + nombre;
    Recortado(respuesta, "addr1", r.Direccion);
    Recortado(respuesta, "addr2", r.Poblacion);
    Recortado(respuesta, "zip", r.CodigoPostal);
    QString v;
    if (Elemento(respuesta, QStringLiteral("lotw"), v) && v.trimmed() == QLatin1String("1"))
        AnadeQsl(r.Qsl, {}, QStringLiteral("QSL:por LOTW"));
    if (Elemento(respuesta, QStringLiteral("eqsl"), v) && v.trimmed() == QLatin1String("1"))
        AnadeQsl(r.Qsl, QStringLiteral(";por eQSL"), QStringLiteral("QSL:por eQSL"));
    if (Elemento(respuesta, QStringLiteral("mqsl"), v) && v.trimmed() == QLatin1String("1"))
        AnadeQsl(r.Qsl, QStringLiteral(";por EMail"), QStringLiteral("QSL:por EMail"));
    if (Elemento(respuesta, QStringLiteral("qslmgr"), v))
        AnadeQsl(r.Qsl, QStringLiteral("-QSLMgr:") + v, QStringLiteral("QSLMgr:") + v);
    if (Elemento(respuesta, QStringLiteral("email"), v))
        AnadeQsl(r.Qsl, QStringLiteral("-EMail:") + v, QStringLiteral("EMail:") + v);
    if (Recortado(respuesta, "grid", v)) r.Locator = v.toUpper();
    if (Recortado(respuesta, "state", v)) r.Provincia = v.toUpper();
    return true;
}

bool AnalizaXmlHamQth(const QString& respuesta, ResultadoCallbook& r) {
    r = {};
    if (respuesta.contains(QLatin1String("<error>"))) return false;
    Recortado(respuesta, "nick", r.Operador);
    Recortado(respuesta, "adr_name", r.Operador);
    Recortado(respuesta, "adr_street1", r.Direccion);
    Recortado(respuesta, "adr_city", r.Poblacion);
    Recortado(respuesta, "adr_zip", r.CodigoPostal);
    QString v;
    if (Elemento(respuesta, QStringLiteral("qslmgr"), v)) r.Qsl = QStringLiteral("QSL:") + v.toUpper();
    r.CodigoPostal = (r.CodigoPostal + QLatin1Char(' ') + r.Poblacion).trimmed();
    if (Recortado(respuesta, "grid", v)) r.Locator = v.toUpper();
    QString codigo, poblacion;
    if (BuscaCodigoPostal(r.CodigoPostal, codigo, poblacion)) {
        r.CodigoPostal = codigo;
        r.Poblacion = poblacion;
    }
    return true;
}

bool AnalizaPaginaQrz(const QString& pagina, ResultadoCallbook& r) {
    r = {};
    for (const char* frase :
         {"produced no results", "Not listed by QRZ", "Login is required for addtional detail"})
        if (pagina.contains(QLatin1String(frase))) return false;
    qsizetype p = pagina.indexOf(QLatin1String("csign"));
    if (p < 0) return false;
    const QString finNombre = QStringLiteral("<br /></span>");
    p = pagina.indexOf(finNombre, p);
    if (p < 0) return false;
    r.Operador = Segmento(pagina, p + finNombre.size());

    QString poblacionLinea, pais;
    const auto siguiente = [&](const QString& marca, QString& destino) {
        if (p < 0) return;
        p = pagina.indexOf(marca, p + 1);
        if (p >= 0) destino = Segmento(pagina, p + marca.size());
    };
    siguiente(QStringLiteral("</span><br />"), r.Direccion);
    siguiente(QStringLiteral("<br/>"), poblacionLinea);
    poblacionLinea = poblacionLinea.trimmed();
    siguiente(QStringLiteral("<br/>"), pais);
    pais = pais.toUpper();

    qsizetype desde = 0;
    const qsizetype qsl = pagina.indexOf(QLatin1String("QSL:"));
    if (qsl >= 0) {
        r.Qsl = QStringLiteral("QSL:") + Segmento(pagina, qsl + 8).toUpper();
        desde = qsl;
    }
    float latitud = Coordenada(pagina, QStringLiteral("var cs_lat = "), desde);
    float longitud = Coordenada(pagina, QStringLiteral("var cs_lon = "), desde);
    // A point off the globe (or no number at all) has no locator.
    const bool enElGlobo = latitud >= -90.0f && latitud < 90.0f && longitud >= -180.0f && longitud < 180.0f;
    if (enElGlobo && (latitud != 0.0f || longitud != 0.0f))
        geo::ConvierteCoordenadasEnLocator(r.Locator, longitud * 3600, latitud * 3600);

    r.Poblacion = poblacionLinea;
    r.CodigoPostal = poblacionLinea;
    if (pais == QLatin1String("USA")) {
        const qsizetype coma = poblacionLinea.indexOf(QLatin1String(", "));
        if (coma >= 0) {
            r.Poblacion = poblacionLinea.left(coma);
            const qsizetype inicio = coma + 2;
            const qsizetype blanco = poblacionLinea.indexOf(QLatin1Char(' '), inicio);
            r.Provincia = poblacionLinea.mid(inicio, blanco < 0 ? -1 : blanco - inicio);
            r.CodigoPostal = blanco < 0 ? QString() : poblacionLinea.mid(blanco).trimmed();
        }
        return true;
    }
    QString codigo, poblacion;
    if (BuscaCodigoPostal(poblacionLinea, codigo, poblacion)) {
        r.CodigoPostal = codigo;
        r.Poblacion = poblacion;
    }
    return true;
}

void RellenaRegistroCallbook(db::Recordset& t, const db::TableDef& def, const QString& indicativo,
                             ResultadoCallbook r, const QString& pais, bool hamQth) {
    const auto corta = [&](int c, const QString& texto) {
        const int tam = c < def.fields.size() ? def.fields[c].size : 0;
        return tam > 0 && texto.size() > tam ? texto.left(tam) : texto;
    };
    const int n = int(def.fields.size());
    for (int c = 0; c < n - 1; ++c) t.setValue(c, QString());
    const auto pon = [&](int c, const QString& texto) {
        if (!texto.isEmpty() && c < n - 1) t.setValue(c, corta(c, texto));
    };
    pon(campo::Indicativo, indicativo);
    pon(campo::Operador, r.Operador.toUpper());
    pon(campo::Direccion, r.Direccion.toUpper());
    pon(campo::Provincia, r.Provincia.toUpper());
    QString codigo = r.CodigoPostal + QLatin1Char('-') + r.Poblacion;
    if (hamQth) codigo = codigo.trimmed();
    pon(campo::Codigo_Postal, codigo.toUpper());
    pon(campo::QraLocator, r.Locator);
    pon(campo::Notas, r.Qsl);
    pon(campo::Pais, pais);
}

}  // namespace bv::estaciones
