/*
 * Checks a typed date and rewrites it in one form, and gives the edit length that suits a field's
 * type. The date is cut by position, with each separator optional, rebuilt with dashes, tested for
 * digits and lastly handed to the calendar; the length comes from the type alone except for text,
 * where the table definition is asked.
 */
#include "awards/nucleo/VerificaDiploma.h"

#include <QDate>

namespace bv::diplomas {

namespace {

bool SoloCifras(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool Separador(const QString& t, int i) {
    return i < t.size() && (t[i] == QLatin1Char('/') || t[i] == QLatin1Char('-'));
}

}  // namespace

bool VerificaFormatoFecha(QString& t) {
    if (t.isEmpty()) return true;
    const QString dia = t.mid(0, 2);
    // Each offset follows from the separator before it: "010224" is cut at 2 and 4, "01/02/24" at
    // 3 and 6.
    const int mes0 = Separador(t, 2) ? 3 : 2;
    const QString mes = t.mid(mes0, 2);
    const int ano0 = Separador(t, mes0 + 2) ? mes0 + 3 : mes0 + 2;
    const QString ano = t.mid(ano0, 4);
    t = dia + QLatin1Char('-') + mes + QLatin1Char('-') + ano;
    if (!SoloCifras(dia) || dia.size() != 2 || !SoloCifras(mes) || mes.size() != 2 || !SoloCifras(ano) ||
        (ano.size() != 2 && ano.size() != 4))
        return false;
    int y = ano.toInt();
    if (ano.size() == 2) y += y < 30 ? 2000 : 1900;
    const QDate fecha(y, mes.toInt(), dia.toInt());
    if (!fecha.isValid()) return false;
    t = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    return true;
}

void LongitudPorTipoCampo(db::FieldType tipo, const QString& campo, int& longitud, const db::TableDef& tabla) {
    switch (tipo) {
        case db::FieldType::Integer:
            longitud = 5;
            break;
        case db::FieldType::Long:
        case db::FieldType::Double:
            longitud = 11;
            break;
        case db::FieldType::Date:
            longitud = 10;
            break;
        case db::FieldType::Text:
            // A column the table lacks leaves `longitud` as it was.
            if (const db::FieldDef* f = tabla.field(campo)) longitud = f->size;
            break;
        default:
            break;
    }
}

}  // namespace bv::diplomas
