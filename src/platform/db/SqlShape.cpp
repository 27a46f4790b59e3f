// Recognises the SELECTs that a dynaset can write back: one table, no
// grouping. Anything it does not understand is read-only, which is safe.

#include "platform/db/DbInternal.h"

namespace bv::db::detail {

namespace {

enum class Tok { Word, Quoted, String, Number, Param, Punct };

struct Token {
    Tok kind;
    int start;
    int end;  // one past
    int depth;
    QStringView text;
};

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

std::vector<Token> tokenize(QStringView s) {
    std::vector<Token> out;
    int depth = 0;
    int i = 0;
    const int n = int(s.size());
    auto push = [&](Tok k, int a, int b) { out.push_back({k, a, b, depth, s.mid(a, b - a)}); };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(s[i] == QLatin1Char('*') && s[i + 1] == QLatin1Char('/'))) ++i;
            i = qMin(n, i + 2);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const int a = i++;
            while (i < n) {
                if (s[i] == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            i = qMin(n, i + 1);
            push(c == QLatin1Char('\'') ? Tok::String : Tok::Quoted, a, i);
        } else if (isWordStart(c)) {
            const int a = i;
            while (i < n && isWordChar(s[i])) ++i;
            push(Tok::Word, a, i);
        } else if (c.isDigit()) {
            const int a = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.'))) ++i;
            push(Tok::Number, a, i);
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') ||
                   c == QLatin1Char('$')) {
            const int a = i++;
            while (i < n && isWordChar(s[i])) ++i;
            push(Tok::Param, a, i);
        } else {
            if (c == QLatin1Char(')')) --depth;
            push(Tok::Punct, i, i + 1);
            if (c == QLatin1Char('(')) ++depth;
            ++i;
        }
    }
    return out;
}

bool isWord(const Token& t, const char* w) {
    return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isAnyWord(const Token& t, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (isWord(t, w)) return true;
    return false;
}

QString unquote(QStringView t) {
    if (t.size() >= 2) {
        const QChar a = t.front();
        if (a == QLatin1Char('"') || a == QLatin1Char('`')) {
            QString s = t.mid(1, t.size() - 2).toString();
            s.replace(QString(2, a), QString(a));
            return s;
        }
        if (a == QLatin1Char('[')) return t.mid(1, t.size() - 2).toString();
    }
    return t.toString();
}

}  // namespace

bool looksLikeSql(const QString& source) {
    const auto toks = tokenize(source);
    return !toks.empty() && isAnyWord(toks.front(), {"SELECT", "WITH", "VALUES"});
}

SelectShape analyseSelect(const QString& sqlIn) {
    SelectShape shape;
    QString sql = sqlIn.trimmed();
    while (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
    const auto toks = tokenize(sql);
    if (toks.size() < 4 || !isWord(toks[0], "SELECT")) return shape;
    size_t i = 1;
    if (isWord(toks[i], "ALL")) ++i;
    if (isWord(toks[i], "DISTINCT")) return shape;
    const size_t listStart = i;
    size_t from = 0;
    for (size_t k = listStart; k < toks.size(); ++k) {
        const Token& t = toks[k];
        if (t.depth == 0 && isWord(t, "FROM")) {
            from = k;
            break;
        }
        if (t.kind == Tok::Param) return shape;  // values in the select list: read-only
        if (t.kind == Tok::Word && k + 1 < toks.size() && toks[k + 1].text == QLatin1String("(") &&
            isAnyWord(t, {"count", "sum", "avg", "min", "max", "total", "group_concat", "string_agg"}))
            return shape;
        if (isWord(t, "OVER")) return shape;
    }
    if (from == 0 || from == listStart || from + 1 >= toks.size()) return shape;
    shape.selectList = sql.mid(toks[listStart].start, toks[from - 1].end - toks[listStart].start).trimmed();
    shape.star = shape.selectList == QLatin1String("*");

    size_t k = from + 1;
    const Token& table = toks[k];
    if (table.kind != Tok::Word && table.kind != Tok::Quoted) return shape;
    shape.table = unquote(table.text);
    int itemEnd = table.end;
    ++k;
    static const std::initializer_list<const char*> clauseWords = {
        "WHERE",     "ORDER",  "LIMIT",   "GROUP", "HAVING",  "JOIN",  "INNER",
        "LEFT",      "RIGHT",  "FULL",    "CROSS", "NATURAL", "UNION", "EXCEPT",
        "INTERSECT", "WINDOW", "INDEXED", "NOT",   "ON",      "USING", "OFFSET"};
    if (k < toks.size() && toks[k].text == QLatin1String("."))
        return shape;  // schema-qualified or odd: read-only
    if (k < toks.size() && isWord(toks[k], "AS")) {
        if (k + 1 >= toks.size()) return shape;
        itemEnd = toks[k + 1].end;
        k += 2;
    } else if (k < toks.size() && (toks[k].kind == Tok::Quoted ||
                                   (toks[k].kind == Tok::Word && !isAnyWord(toks[k], clauseWords)))) {
        itemEnd = toks[k].end;
        ++k;
    }
    shape.fromItem = sql.mid(table.start, itemEnd - table.start);
    const int restStart = k < toks.size() ? toks[k].start : int(sql.size());
    size_t order = 0;
    for (size_t j = k; j < toks.size(); ++j) {
        const Token& t = toks[j];
        if (t.depth != 0) continue;
        // A comma joins tables before the ORDER BY, and is LIMIT's offset after it.
        if (t.text == QLatin1String(",") && (order == 0 || shape.limitAt >= 0)) return shape;
        if (isAnyWord(t, {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "GROUP", "HAVING",
                          "UNION", "EXCEPT", "INTERSECT", "WINDOW", "VALUES", "INDEXED"}))
            return shape;
        if (isWord(t, "ORDER")) {
            shape.orderBy = true;
            order = j;
        }
        if (isWord(t, "LIMIT") && shape.limitAt < 0) shape.limitAt = t.start - restStart;
    }
    shape.rest = sql.mid(restStart);
    // ORDER BY <column> [ASC], and nothing after it.
    if (order && shape.limitAt < 0 && order + 2 < toks.size() && isWord(toks[order + 1], "BY") &&
        (toks[order + 2].kind == Tok::Word || toks[order + 2].kind == Tok::Quoted) &&
        (order + 3 == toks.size() || (order + 4 == toks.size() && isWord(toks[order + 3], "ASC")))) {
        shape.orderColumn = unquote(toks[order + 2].text);
        shape.orderAt = toks[order].start - restStart;
    }
    shape.simple = true;
    return shape;
}

}  // namespace bv::db::detail
