#include "comun/avisos/ConsultaFiltro.h"

#include <QDate>
#include <cmath>

#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"

namespace bv::comun {

namespace {

using db::FieldType;

bool EsTexto(FieldType t) {
    return t == FieldType::Text;
}

bool EsEntero(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Long;
}

bool EsDecimal(FieldType t) {
    return t == FieldType::Single || t == FieldType::Double || t == FieldType::Currency ||
           t == FieldType::Byte || t == FieldType::Counter;
}

// A number the numeric check let pass ("-" alone, a decimal comma).
QVariant Numero(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return qint64(0);
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) return qint64(v);
    return v;
}

// "EA*" as SQLite's LIKE reads it: the stars become "%", the engine's own
// wildcards and the escape character stand for themselves.
QString PatronLike(const QString& valor) {
    QString t;
    t.reserve(valor.size() + 4);
    for (const QChar c : valor) {
        if (c == u'*')
            t += u'%';
        else {
            if (c == u'\\' || c == u'%' || c == u'_') t += u'\\';
            t += c;
        }
    }
    return t;
}

// A typed Yes/No value; unreadable texts are refused.
bool LeeSiNo(const QString& texto, bool& valor) {
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("SI") || t == QLatin1String("SÍ") || t == QLatin1String("S") ||
        t == QLatin1String("-1") || t == QLatin1String("1") || t == QLatin1String("TRUE") ||
        t == QLatin1String("VERDADERO")) {
        valor = true;
        return true;
    }
    if (t == QLatin1String("NO") || t == QLatin1String("N") || t == QLatin1String("0") ||
        t == QLatin1String("FALSE") || t == QLatin1String("FALSO")) {
        valor = false;
        return true;
    }
    return false;
}

// The bound value of one filter value, by the field's type; false when the
// field's check refuses it.
bool ValorDeCampo(const db::FieldDef& campo, QString valor, bool like,
                  const VerificaFechaFiltro& verificaFecha, QVariant& resultado) {
    const FieldType t = campo.type;
    if (EsEntero(t)) {
        if (!VerificaNumero(valor)) return false;
        resultado = Numero(valor);
        return true;
    }
    if (t == FieldType::Date) {
        if (verificaFecha) {
            if (!verificaFecha(valor)) return false;
            if (valor.isEmpty()) {
                resultado = QVariant();
                return true;
            }
            const QDate fecha = QDate::fromString(valor, QStringLiteral("dd-MM-yyyy"));
            resultado = fecha.isValid() ? QVariant(fecha) : QVariant(valor);
            return true;
        }
        if (valor.isEmpty()) {
            resultado = QVariant();
            return true;
        }
        const QDate fecha = LeeFecha(valor);
        resultado = fecha.isValid() ? QVariant(fecha) : QVariant(valor);
        return true;
    }
    if (EsTexto(t)) {
        if (valor.isEmpty())
            resultado = QVariant();
        else
            resultado = like ? PatronLike(valor) : valor;
        return true;
    }
    if (t == FieldType::Boolean) {
        bool b = false;
        if (!LeeSiNo(valor, b)) return false;
        resultado = b;
        return true;
    }
    if (EsDecimal(t)) {
        QString n = valor.trimmed();
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = n.toDouble(&ok);
        resultado = ok ? QVariant(v) : QVariant(valor);
        return true;
    }
    resultado = valor;
    return true;
}

}  // namespace

bool ObtieneOperadorFiltro(QString& filtro, db::FieldType tipo, QString& operador) {
    operador = QStringLiteral(" = ");
    if (filtro.startsWith(QLatin1Char('>'))) {
        operador = QStringLiteral(" > ");
        filtro.remove(0, 1);
        return true;
    }
    if (filtro.startsWith(QLatin1String("<>"))) {
        operador = QStringLiteral(" <> ");
        filtro.remove(0, 2);
        return true;
    }
    if (filtro.startsWith(QLatin1Char('<'))) {
        operador = QStringLiteral(" < ");
        filtro.remove(0, 1);
        return true;
    }
    if (filtro.startsWith(QLatin1Char('='))) {
        filtro.remove(0, 1);
        return true;
    }
    if (filtro.startsWith(QLatin1Char('*')) || filtro.endsWith(QLatin1Char('*'))) {
        if (EsTexto(tipo)) {
            operador = QStringLiteral(" LIKE ");
        } else {
            if (filtro.startsWith(QLatin1Char('*'))) filtro.remove(0, 1);
            if (filtro.endsWith(QLatin1Char('*'))) filtro.chop(1);
        }
    }
    return !EstaEnBlanco(filtro);
}

bool ConstruyeConsultaFiltro(const db::TableDef& definicion, const QVector<QString>& filtros,
                             ConsultaFiltro& consulta, int& campoErroneo,
                             const VerificaFechaFiltro& verificaFecha) {
    consulta.Sentencia = QStringLiteral("Select * From ") + definicion.name;
    consulta.Valores.clear();
    campoErroneo = 0;
    bool hayCondicion = false;
    auto introduce = [&] {
        consulta.Sentencia += hayCondicion ? QStringLiteral(" And ") : QStringLiteral(" Where ");
        hayCondicion = true;
    };
    const int campos = int(definicion.fields.size());
    for (int k = 0; k < campos; ++k) {
        const db::FieldDef& campo = definicion.fields[k];
        QString filtro = k < filtros.size() ? filtros[k] : QString();
        const qsizetype barra = filtro.indexOf(QLatin1Char('|'));
        if (barra >= 0) {
            // A range: both halves must give a value, or the field is refused.
            QString inferior = filtro.left(barra), superior = filtro.mid(barra + 1), operador;
            QVariant desde, hasta;
            if (!ObtieneOperadorFiltro(inferior, campo.type, operador) ||
                !ValorDeCampo(campo, inferior, false, verificaFecha, desde) ||
                !ObtieneOperadorFiltro(superior, campo.type, operador) ||
                !ValorDeCampo(campo, superior, false, verificaFecha, hasta)) {
                campoErroneo = k;
                return false;
            }
            introduce();
            consulta.Sentencia += campo.name + QStringLiteral(" Between ? And ?");
            consulta.Valores << desde << hasta;
            continue;
        }
        QString operador;
        if (!ObtieneOperadorFiltro(filtro, campo.type, operador)) continue;
        const bool like = operador == QLatin1String(" LIKE ");
        QVariant valor;
        if (!ValorDeCampo(campo, filtro, like, verificaFecha, valor)) {
            campoErroneo = k;
            return false;
        }
        introduce();
        consulta.Sentencia +=
            campo.name + operador + (like ? QStringLiteral("? ESCAPE '\\'") : QStringLiteral("?"));
        consulta.Valores << valor;
    }
    campoErroneo = campos;
    return true;
}

}  // namespace bv::comun
