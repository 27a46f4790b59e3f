/*
 * Converts times, dates, numbers and callsigns from imported text in place, and prepares file text
 * for display. The time and date routines cut the text by position and put it together again in
 * one fixed form, "hh:mm" or "dd-MM-yyyy". Dates are then checked by comun::LeeFecha, while times
 * are only cut and padded. The bool results report whether the value was accepted, and a false one
 * can still come with a changed text in the Adif date variant.
 */
#include "importers/RutinasImportacion.h"

#include <QDate>
#include <algorithm>

#include "comun/Valores.h"
#include "countries/Indicativo.h"

namespace bv::importadores {

namespace {

// Accepts ASCII digits only, whereas QChar::isDigit also takes the decimal digits of other
// scripts.
bool EsCifra(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EsSeparadorFecha(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-');
}

QString DosCifras(QString parte) {
    // Truncating comes first, so "3045" gives "30"; "5" gives "05" and an empty part "00".
    parte.truncate(2);
    if (parte.isEmpty()) return QStringLiteral("00");
    if (parte.size() == 1) parte.prepend(QLatin1Char('0'));
    return parte;
}

}  // namespace

void ConvierteHoraImportada(QString& hora) {
    if (hora.isEmpty()) {
        hora = QStringLiteral("00:00");
        return;
    }
    qsizetype cifras = 0;
    while (cifras < hora.size() && EsCifra(hora[cifras])) ++cifras;
    QString horas, minutos;
    qsizetype desde = 0;
    if (cifras == 3) {
        // h mm: a three-digit hour would be no time at all.
        horas = hora.left(1);
        minutos = hora.mid(1, 2);
    } else {
        // With no leading digit the hours stay empty and become "00": ":30" starts its minutes at
        // index 1 and gives "00:30".
        horas = hora.left(std::min<qsizetype>(cifras, 2));
        // After two digits, or one that ends the text, the minutes start at
        // the third character; otherwise right after the first non-digit.
        desde = (horas.size() == 2 || hora.size() == horas.size()) ? 2 : horas.size() + 1;
        while (desde < hora.size() && !EsCifra(hora[desde])) ++desde;
        qsizetype fin = desde;
        while (fin < hora.size() && EsCifra(hora[fin])) ++fin;
        // For a lone "9" the start is 2, past the end; mid() then returns an empty text and the
        // result is "09:00".
        minutos = hora.mid(desde, fin - desde);
    }
    hora = DosCifras(horas) + QLatin1Char(':') + DosCifras(minutos);
}

namespace {

// As QDate::toString("dd-MM-yyyy") writes a date of the years 1 to 9999.
QString DiaMesAnio(const QDate& f) {
    // The buffer starts uninitialized, so the writes below must cover all ten positions. dos()
    // yields two digits only for 0 to 99, which is why the year must not exceed 9999.
    QString t(10, Qt::Uninitialized);
    QChar* c = t.data();
    const auto dos = [&](int n, int en) {
        c[en] = QChar(u'0' + n / 10);
        c[en + 1] = QChar(u'0' + n % 10);
    };
    dos(f.day(), 0);
    c[2] = u'-';
    dos(f.month(), 3);
    c[5] = u'-';
    dos(f.year() / 100, 6);
    dos(f.year() % 100, 8);
    return t;
}

}  // namespace

bool ConvierteFechaImportada(QString& fecha, VarianteFecha variante) {
    if (fecha.isEmpty()) return true;
    const QString dia = fecha.left(2);
    // The separators are optional, so "31/01/2024" and "31012024" are both cut into "31", "01" and
    // "2024".
    qsizetype p = fecha.size() > 2 && EsSeparadorFecha(fecha[2]) ? 3 : 2;
    const QString mes = fecha.mid(p, 2);
    p += 2;
    if (p < fecha.size() && EsSeparadorFecha(fecha[p])) ++p;
    const QString anio = fecha.mid(p, 4);
    const QString reordenada = dia + QLatin1Char('-') + mes + QLatin1Char('-') + anio;

    const auto escrita = [](const QDate& f) {
        // Years outside 1 to 9999 do not fit the fixed layout of DiaMesAnio and go through QDate's
        // own formatting.
        return f.year() >= 1 && f.year() <= 9999 ? DiaMesAnio(f) : f.toString(QStringLiteral("dd-MM-yyyy"));
    };
    if (const QDate f = comun::LeeFecha(reordenada); f.isValid()) {
        fecha = escrita(f);
        return true;
    }
    // Adif hands back the recut text even on failure. The other variant tries the source text as
    // it came and leaves it untouched if that fails too.
    if (variante == VarianteFecha::Adif) {
        fecha = reordenada;
        return false;
    }
    if (const QDate f = comun::LeeFecha(fecha); f.isValid()) {
        fecha = escrita(f);
        return true;
    }
    return false;
}

bool VerificaNumeroImportado(QString& valor) {
    if (valor.isEmpty()) {
        valor = QStringLiteral("0");
        return true;
    }
    // A lone dash is accepted and kept as it is, without reaching the number test.
    if (valor == QLatin1String("-")) return true;
    return comun::EsNumero(valor);
}

void SeparaBarraImportada(QString& indicativo, QString& barra) {
    barra.clear();
    const qsizetype raya = indicativo.indexOf(QLatin1Char('/'));
    if (raya < 0) return;
    const QString izquierda = indicativo.left(raya);
    const QString derecha = indicativo.mid(raya + 1);
    // The same split as the Pelmex case of SeparaBarraOrigen: the left piece is the callsign only
    // if it has more than three characters and the right one at most three. "QA1/QB2" therefore
    // gives "QB2" and "QA1/".
    if (derecha.size() > 3 || izquierda.size() <= 3) {
        indicativo = derecha;
        barra = izquierda + QLatin1Char('/');
    } else {
        indicativo = izquierda;
        barra = QLatin1Char('/') + derecha;
    }
}

QString TextoCitado(const QString& texto) {
    QString cita = texto.left(200);
    // The cut at 200 UTF-16 units can fall inside a surrogate pair; the orphaned first half is
    // dropped instead of showing as a blank.
    if (!cita.isEmpty() && cita.back().isHighSurrogate()) cita.chop(1);
    // Nothing of the file may steer the box: controls, format marks, line
    // and paragraph separators and broken surrogates become blanks.
    for (qsizetype i = 0; i < cita.size(); ++i) {
        QChar& c = cita[i];
        const QChar::Category k = c.category();
        // A complete pair is one character outside the basic plane. Both halves are skipped
        // together, since the isSurrogate() test below would blank each of them.
        const bool par = c.isHighSurrogate() && i + 1 < cita.size() && cita[i + 1].isLowSurrogate();
        if (par) {
            ++i;
            continue;
        }
        if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
            k == QChar::Separator_Paragraph || c.isSurrogate() || c == QChar::ReplacementCharacter ||
            c.isNonCharacter())
            c = QLatin1Char(' ');
    }
    return cita;
}

}  // namespace bv::importadores
