#pragma once

// A WHERE condition of the awards program carried twice: the text shown to
// the operator (SentenciaSql), written in the Access dialect the awards were
// designed in ("*" "?" "#" patterns, "= Null", CVDate), and the SQLite text
// actually run, in which every value is a bound parameter. Field names,
// operators and connectors come from the program; values from tables, lists
// or the operator only ever go in as bound values, and a wildcard inside a
// value stands for itself.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace bv::diplomas {

// A value put into a pattern as it stands: its wildcard characters
// bracketed, as the Access dialect writes a literal "*", "?", "#" or "[".
QString PatronLiteral(const QString& valor);

class Condicion {
public:
    bool Vacia() const { return jet_.isEmpty(); }
    const QString& Jet() const { return jet_; }
    const QString& Sql() const { return sql_; }
    const QVariantList& Valores() const { return valores_; }

    // A text of the program in the Access dialect: its quoted literals become
    // bound values, "= Null" and "<> Null" the null tests, "like '...'" a
    // pattern with its wildcards active.
    Condicion& Fija(const char* jet);
    // `campo op 'valor'`, the value bound; op is "=", "<>", ">=" or "<=".
    Condicion& Compara(const char* campo, const char* op, const QString& valor);
    // `campo palabra 'patron'`: the pattern in the Access dialect, values in
    // it put through PatronLiteral by the caller.
    Condicion& Como(const char* campo, const char* palabra, const QString& patron);
    // `campo op CVDate('dd/mm/yyyy')`, bound as the day at midnight.
    Condicion& Fecha(const char* campo, const char* op, const QDate& dia);
    Condicion& Anade(const Condicion& otra);

    bool operator==(const Condicion& o) const {
        return jet_ == o.jet_ && sql_ == o.sql_ && valores_ == o.valores_;
    }

private:
    void Patron(const QString& patron);
    QString jet_;
    QString sql_;
    QVariantList valores_;
};

}  // namespace bv::diplomas
