#include "comun/Valores.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/Database.h"

namespace bv::comun {

namespace {

bool soloCifras(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The value of a text of digits alone, as toDouble gives it: up to 15 digits
// the number is whole in a double, and is counted without the conversion.
double valorCifras(const QString& t) {
    if (t.size() > 15) return t.toDouble();
    qint64 n = 0;
    for (QChar c : t) n = n * 10 + (c.unicode() - u'0');
    return double(n);
}

// The number in double precision; see ConvierteTextoEnNumero.
bool leeNumero(const QString& texto, double& numero, bool* conCifras = nullptr) {
    numero = 0;
    if (conCifras) *conCifras = false;
    QString cuerpo = texto.trimmed();
    bool negativo = false;
    if (cuerpo.startsWith(QLatin1Char('-')) || cuerpo.startsWith(QLatin1Char('+'))) {
        negativo = cuerpo.front() == QLatin1Char('-');
        cuerpo.remove(0, 1);
    }
    QString entera = cuerpo;
    QString decimales;
    const qsizetype coma = cuerpo.lastIndexOf(QLatin1Char(','));
    const qsizetype punto = cuerpo.lastIndexOf(QLatin1Char('.'));
    if (coma >= 0 && punto >= 0) {
        // Both separators: the last one is the decimal separator.
        const qsizetype separador = std::max(coma, punto);
        entera = cuerpo.left(separador);
        entera.remove(QLatin1Char(','));
        entera.remove(QLatin1Char('.'));
        decimales = cuerpo.mid(separador + 1);
    } else if (coma >= 0 || punto >= 0) {
        const qsizetype separador = cuerpo.indexOf(coma >= 0 ? QLatin1Char(',') : QLatin1Char('.'));
        entera = cuerpo.left(separador);
        decimales = cuerpo.mid(separador + 1);
    }
    entera = entera.trimmed();
    decimales = decimales.left(6);
    if (!soloCifras(entera) || !soloCifras(decimales)) return false;
    double valor = entera.isEmpty() ? 0.0 : valorCifras(entera);
    if (!decimales.isEmpty()) valor += valorCifras(decimales) / std::pow(10.0, double(decimales.size()));
    numero = negativo ? -valor : valor;
    if (conCifras) *conCifras = !entera.isEmpty() || !decimales.isEmpty();
    return true;
}

QString fechaDeValor(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    const QDate leida = LeeFecha(v.toString());
    return leida.isValid() ? leida.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
}

}  // namespace

bool EstaEnBlanco(QString& texto) {
    for (QChar c : texto)
        if (c != QLatin1Char(' ')) return false;
    texto.clear();
    return true;
}

bool ConvierteTextoEnNumero(const QString& texto, float& numero) {
    double valor = 0;
    const bool bien = leeNumero(texto, valor);
    // Digits beyond the range of a float give its infinity, as the
    // conversion of a hardware float does, never an undefined value.
    constexpr float infinito = std::numeric_limits<float>::infinity();
    if (valor > double(std::numeric_limits<float>::max()))
        numero = infinito;
    else if (valor < -double(std::numeric_limits<float>::max()))
        numero = -infinito;
    else
        numero = float(valor);
    return bien;
}

bool ConvierteTextoEnDoble(const QString& texto, double& numero) {
    return leeNumero(texto, numero);
}

bool EsNumero(const QString& texto) {
    double valor = 0;
    bool conCifras = false;
    return leeNumero(texto, valor, &conCifras) && conCifras;
}

void ObtieneBandaDeFrecuencia(QString& texto) {
    double valor = 0;
    bool conCifras = false;
    qint64 k = 0;
    if (leeNumero(texto, valor, &conCifras) && conCifras) k = qint64(std::trunc(valor));
    const qint64 m = k / 1000;
    if (m == 3)
        texto = QStringLiteral("3.5");
    else if (m == 1)
        texto = QStringLiteral("1.8");
    else if (m == 28 || m == 29)
        texto = QStringLiteral("28");
    else if (m == 145)
        texto = QStringLiteral("144");
    else if (m >= 433 && m <= 1199)
        texto = QStringLiteral("432");
    else if (m >= 1200)
        texto = QStringLiteral("1296");
    else
        texto = QString::number(m);
}

QDate LeeFecha(const QString& texto) {
    // "dd-mm-yyyy" and "yyyy-mm-dd" in ASCII digits, as the importers pass
    // them row after row, read as the expression below reads them.
    if (texto.size() == 10) {
        const char16_t* t = reinterpret_cast<const char16_t*>(texto.constData());
        const auto separa = [t](int i) { return t[i] == u'/' || t[i] == u'.' || t[i] == u'-'; };
        const auto cifras = [t](int desde, int cuantas) {
            int n = 0;
            for (int i = desde; i < desde + cuantas; ++i) {
                if (t[i] < u'0' || t[i] > u'9') return -1;
                n = n * 10 + (t[i] - u'0');
            }
            return n;
        };
        int dia = -1, mes = -1, anio = -1;
        if (separa(2) && separa(5)) {
            dia = cifras(0, 2), mes = cifras(3, 2), anio = cifras(6, 4);
        } else if (separa(4) && separa(7)) {
            anio = cifras(0, 4), mes = cifras(5, 2), dia = cifras(8, 2);
        }
        if (dia >= 0 && mes >= 0 && anio >= 0) {
            const QDate fecha(anio, mes, dia);
            return fecha.isValid() ? fecha : QDate();
        }
    }
    static const QRegularExpression forma(
        QStringLiteral("^\\s*(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,4})\\s*$"));
    const auto encaje = forma.match(texto);
    if (!encaje.hasMatch()) return {};
    const QString a = encaje.captured(1);
    const QString c = encaje.captured(3);
    int dia, mes = encaje.captured(2).toInt(), anio;
    if (a.size() == 4) {
        if (c.size() > 2) return {};
        anio = a.toInt();
        dia = c.toInt();
    } else {
        if (a.size() > 2 || c.size() == 3) return {};
        dia = a.toInt();
        anio = c.toInt();
        if (c.size() <= 2) anio += anio < 30 ? 2000 : 1900;
    }
    const QDate fecha(anio, mes, dia);
    return fecha.isValid() ? fecha : QDate();
}

bool NormalizaFecha(QString& texto) {
    const QDate fecha = LeeFecha(texto);
    if (fecha.isValid()) {
        int anio = fecha.year();
        if (anio <= 1914) anio += 100;
        texto = QStringLiteral("%1/%2/%3").arg(fecha.day()).arg(fecha.month()).arg(anio);
        return true;
    }
    for (const char* separador : {"-", "/", "\\", " "})
        if (SeparaFecha(texto, QString::fromLatin1(separador))) return true;
    return false;
}

bool SeparaFecha(QString& texto, const QString& separador) {
    QString a, b, c;
    const qsizetype primero = texto.indexOf(separador);
    if (primero >= 0) {
        a = texto.left(primero);
        const qsizetype segundo = texto.indexOf(separador, primero + separador.size());
        if (segundo >= 0) {
            b = texto.mid(primero + separador.size(), segundo - primero - separador.size());
            c = texto.mid(segundo + separador.size());
        }
    }
    const QString candidato = c + QLatin1Char('-') + b + QLatin1Char('-') + a;
    if (!LeeFecha(candidato).isValid()) return false;
    texto = candidato;
    return true;
}

void QuitaSaltosLinea(QString& texto) {
    texto.remove(QLatin1Char('\n'));
}

bool BuscaCampoPorNombre(const db::Recordset& registros, const QString& nombre, int cuenta, int& indice) {
    const auto& campos = registros.fields();
    const int limite = std::min<int>(cuenta, int(campos.size()));
    for (int i = 0; i < limite; ++i) {
        if (campos[i].name == nombre) {
            indice = i;
            return true;
        }
    }
    indice = cuenta;
    return false;
}

void FormateaValoresCampos(const db::TableDef& definicion, QVector<QVariant>& valores) {
    const int n = std::min<int>(int(definicion.fields.size()), int(valores.size()));
    for (int i = 0; i < n; ++i) {
        QVariant& v = valores[i];
        switch (definicion.fields[i].type) {
            case db::FieldType::Integer:
            case db::FieldType::Long: {
                if (v.isNull()) {
                    v = QString();
                    break;
                }
                double numero = 0;
                bool conCifras = false;
                if (v.metaType().id() == QMetaType::QString) {
                    if (!leeNumero(v.toString(), numero, &conCifras) || !conCifras)
                        break;  // not a number: shown as it is
                } else {
                    bool bien = false;
                    numero = v.toDouble(&bien);
                    if (!bien) break;
                }
                const qint64 entero = qRound64(numero);
                v = entero == 0 ? QString() : QString::number(entero);
                break;
            }
            case db::FieldType::Date:
                v = v.isNull() ? QString() : fechaDeValor(v);
                break;
            default:
                break;
        }
    }
}

QVariant ValorFicha(const QString& texto, const db::FieldDef& campo) {
    if (!texto.isEmpty()) return texto;
    const bool esTexto = campo.type == db::FieldType::Text || campo.type == db::FieldType::Memo;
    return esTexto ? QVariant(QStringLiteral("")) : QVariant();
}

}  // namespace bv::comun
