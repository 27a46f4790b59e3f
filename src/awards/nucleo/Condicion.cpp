/*
 * Builds a condition piece by piece, adding each piece to the displayed text and to the SQLite
 * text at the same time. Values leave the SQLite text as "?" and join the value list in the same
 * order, so placeholders and values must always be appended together. Patterns go through
 * Elementos and Patron, which translate the Access wildcards to LIKE or GLOB.
 */
#include "awards/nucleo/Condicion.h"

#include <QRegularExpression>

namespace bv::diplomas {

namespace {

// Used for the displayed text only; the SQLite side binds the value without quotes or doubling.
QString Comillas(const QString& valor) {
    QString t = valor;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// One element of a pattern: a wildcard ('*', '?', '#') or a literal character.
struct Elemento {
    bool comodin;
    QChar c;
};

QVector<Elemento> Elementos(const QString& patron) {
    QVector<Elemento> e;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == u'[') {
            // The search starts two places on, so exactly one character between the brackets makes
            // a literal, even when it is itself a bracket: "[*]" is a plain "*" and "[[]" a plain
            // "[". A longer group such as "[ab]" is taken character by character.
            const qsizetype cierre = patron.indexOf(u']', i + 2);
            if (cierre == i + 2) {
                e.push_back({false, patron[i + 1]});
                i = cierre;
                continue;
            }
        }
        e.push_back({c == u'*' || c == u'?' || c == u'#', c});
    }
    return e;
}

}  // namespace

QString PatronLiteral(const QString& valor) {
    QString t;
    t.reserve(valor.size());
    for (const QChar c : valor) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            t += u'[' + QString(c) + u']';
        else
            t += c;
    }
    return t;
}

// Extends only the SQLite text and the values; the caller has to add the displayed text itself.
// "EA*" binds "EA%", while "EA#*" binds "[Ee][Aa][0-9]*".
void Condicion::Patron(const QString& patron) {
    const QVector<Elemento> e = Elementos(patron);
    bool digito = false;
    for (const Elemento& x : e) digito = digito || (x.comodin && x.c == u'#');
    QString valor;
    if (!digito) {
        // LIKE ignores letter case as the engine's text comparison does.
        for (const Elemento& x : e) {
            if (x.comodin) {
                valor += x.c == u'*' ? u'%' : u'_';
            } else {
                // LIKE would treat these as wildcards or as the escape character, although the
                // Access pattern means them literally.
                if (x.c == u'\\' || x.c == u'%' || x.c == u'_') valor += u'\\';
                valor += x.c;
            }
        }
        sql_ += QStringLiteral("LIKE ? ESCAPE '\\'");
    } else {
        // One digit needs GLOB, which knows letter case: each letter both ways.
        for (const Elemento& x : e) {
            if (x.comodin) {
                valor += x.c == u'#' ? QStringLiteral("[0-9]") : QString(x.c);
            } else if (x.c.toLower() != x.c.toUpper()) {
                valor += u'[' + QString(x.c.toUpper()) + QString(x.c.toLower()) + u']';
            } else if (x.c == u'*' || x.c == u'?' || x.c == u'[') {
                // A literal "#" needs no brackets here because GLOB gives it no meaning.
                valor += u'[' + QString(x.c) + u']';
            } else {
                valor += x.c;
            }
        }
        sql_ += QStringLiteral("GLOB ?");
    }
    valores_ << valor;
}

// "Pais = 'EA' And Modo <> Null" becomes "Pais = ? And Modo IS NOT NULL" with "EA" bound. Text
// between matches is copied unchanged, so it must not contain a "?" outside quotes, which would be
// a placeholder without a value.
Condicion& Condicion::Fija(const char* jet) {
    // The match starts at the opening quote of a literal, so "= Null" inside quotes is left alone.
    // The like branch takes in the keyword, since Patron writes its own operator.
    static const QRegularExpression trozo(
        QStringLiteral(R"((=|<>)\s*Null\b|\blike\s*'((?:[^']|'')*)'|'((?:[^']|'')*)')"),
        QRegularExpression::CaseInsensitiveOption);
    const QString texto = QString::fromUtf8(jet);
    jet_ += texto;
    qsizetype desde = 0;
    auto it = trozo.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        sql_ += texto.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        if (m.capturedLength(1) > 0) {
            // An SQL comparison with NULL is never true, so the tests need their own operators.
            sql_ += m.captured(1) == QLatin1String("=") ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL");
        } else if (m.capturedStart(2) >= 0) {
            Patron(m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")));
        } else {
            sql_ += u'?';
            valores_ << m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
        }
    }
    sql_ += texto.mid(desde);
    return *this;
}

// Field and operator go into the SQL unbound, so they must be program constants; they are read as
// Latin-1, unlike the UTF-8 text of Fija.
Condicion& Condicion::Compara(const char* campo, const char* op, const QString& valor) {
    const QString c = QString::fromLatin1(campo) + u' ' + QString::fromLatin1(op) + u' ';
    jet_ += c + Comillas(valor);
    sql_ += c + u'?';
    valores_ << valor;
    return *this;
}

Condicion& Condicion::Como(const char* campo, const char* palabra, const QString& patron) {
    jet_ += QString::fromLatin1(campo) + u' ' + QString::fromLatin1(palabra) + u' ' + Comillas(patron);
    sql_ += QString::fromLatin1(campo) + u' ';
    Patron(patron);
    return *this;
}

Condicion& Condicion::Fecha(const char* campo, const char* op, const QDate& dia) {
    const QString c = QString::fromLatin1(campo) + u' ' + QString::fromLatin1(op) + u' ';
    jet_ += c + QStringLiteral("CVDate('") + dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("')");
    sql_ += c + u'?';
    valores_ << QVariant(dia);
    return *this;
}

// Adds no connector or parentheses; the caller supplies them around the joined parts.
Condicion& Condicion::Anade(const Condicion& otra) {
    jet_ += otra.jet_;
    sql_ += otra.sql_;
    valores_ += otra.valores_;
    return *this;
}

}  // namespace bv::diplomas
