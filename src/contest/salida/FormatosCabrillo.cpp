/*
 * Builds the exchange part of Cabrillo QSO: lines. Each layout is one template over the text type,
 * run on a row of QStrings or on a row of printable ASCII bytes, and small overloads hide the
 * difference between the two. A caller empties a LineaDe with Vacia, lets a layout place texts in
 * it through Coloca, and reads the line with one of the Compone functions, which settle overlaps.
 * LeeResumenCabrillo supplies the flags and columns that Columnas, Die and Iota follow, while the
 * other layouts keep the exchange at fixed columns.
 */
#include "contest/salida/FormatosCabrillo.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "countries/Indicativo.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

// The few text operations of the layouts, on a QString and on the bytes of
// a text of printable ASCII alike, each as the QString one does it.
bool Vacio(const QString& t) {
    return t.isEmpty();
}
bool Vacio(const std::string& t) {
    return t.empty();
}
bool Es(const QString& t, const char* literal) {
    return t == QLatin1String(literal);
}
bool Es(const std::string& t, const char* literal) {
    return t == literal;
}
qsizetype Posicion(const QString& t, char c) {
    return t.indexOf(QLatin1Char(c));
}
// Turns npos into -1, the value QString::indexOf gives, so that the templates can test one result
// for both text types.
qsizetype Posicion(const std::string& t, char c) {
    const size_t p = t.find(c);
    return p == std::string::npos ? -1 : qsizetype(p);
}
bool Empieza(const QString& t, char c) {
    return t.startsWith(QLatin1Char(c));
}
bool Empieza(const std::string& t, char c) {
    return !t.empty() && t.front() == c;
}
QString Izquierda(const QString& t, qsizetype n) {
    return t.left(n);
}
std::string Izquierda(const std::string& t, qsizetype n) {
    return t.substr(0, size_t(n));
}
QString Desde(const QString& t, qsizetype n) {
    return t.mid(n);
}
// The size test is needed because std::string::substr throws when the start lies past the end,
// where QString::mid just gives an empty text. A two-letter literal cut at 2 takes the empty
// branch.
std::string Desde(const std::string& t, qsizetype n) {
    return size_t(n) < t.size() ? t.substr(size_t(n)) : std::string();
}
void Quita(QString& t, qsizetype desde, qsizetype n) {
    t.remove(desde, n);
}
// std::string::erase throws for a start past the end, so `desde` must lie inside the text. The
// callers pass a position just found, or 0 on a text that is not empty. A count running past the
// end is cut short, as QString::remove does.
void Quita(std::string& t, qsizetype desde, qsizetype n) {
    t.erase(size_t(desde), size_t(n));
}
void Anade(QString& t, char c) {
    t += QLatin1Char(c);
}
void Anade(std::string& t, char c) {
    t += c;
}
void Anade(QString& t, const QString& otro) {
    t += otro;
}
void Anade(std::string& t, const std::string& otro) {
    t += otro;
}
void Justifica(QString& t, qsizetype ancho) {
    t = t.rightJustified(ancho, QLatin1Char(' '));
}
// A text already `ancho` long or longer stays whole, as with rightJustified. The test also keeps
// the unsigned subtraction from wrapping.
void Justifica(std::string& t, qsizetype ancho) {
    if (qsizetype(t.size()) < ancho) t.insert(0, size_t(ancho) - t.size(), ' ');
}
template <class T>
T Literal(const char* texto) {
    if constexpr (std::is_same_v<T, QString>)
        return QString::fromLatin1(texto);
    else
        return T(texto);
}
// The second parameter of these overloads carries no value: its type alone picks the target
// character type. This narrowing one is used on codes that ComponeAsciiEn has already found to be
// within 32 to 126.
char Unidad(QChar c, char) {
    return char(c.unicode());
}
QChar Unidad(char c, QChar) {
    return QLatin1Char(c);
}
char Unidad(char c, char) {
    return c;
}
unsigned Codigo(QChar c) {
    return c.unicode();
}
// Goes through unsigned char because plain char may be signed, and a byte above 127 would then
// become a huge number instead of its own code.
unsigned Codigo(char c) {
    return static_cast<unsigned char>(c);
}
QString ComoTexto(const std::string& t) {
    return QString::fromLatin1(t.data(), qsizetype(t.size()));
}
// The text's bytes: the ASCII a text of the byte layouts always is.
std::string ComoBytes(const QString& t) {
    const QByteArray b = t.toLatin1();
    return std::string(b.constData(), size_t(b.size()));
}

// The type of `linea` cannot be deduced from a conditional_t, so T comes from `texto` alone and
// the line must be of the matching character type.
template <class T>
void Coloca(LineaDe<std::conditional_t<std::is_same_v<T, QString>, QChar, char>>& linea, int columna,
            const T& texto) {
    linea.Coloca(columna, texto);
}

// A serial of the listing ("0007") with at least `digitos` digits; empty
// stays empty.
template <class T>
T SerieDe(const T& numeral, int digitos) {
    if (Vacio(numeral)) return {};
    // Plain digits, as the listings store a serial: padded here without
    // going through a number.
    const qsizetype n = qsizetype(numeral.size());
    // Up to 18 digits take the short way, and any such number would also fit a qint64, so both
    // ways agree. With 3 digits asked for, "0007" has three leading zeros and one significant
    // digit and gives "007", while "01234" gives "1234": a long serial is never cut.
    if (n <= 18 && std::all_of(numeral.cbegin(), numeral.cend(), [](auto c) {
            return Codigo(c) >= '0' && Codigo(c) <= '9';
        })) {
        // Stops one short of the end so that a serial of zeros keeps a digit: "0000" counts three
        // leading zeros and comes out as "000" for 3 digits.
        qsizetype cero = 0;
        while (cero < n - 1 && Codigo(numeral[cero]) == '0') ++cero;
        const qsizetype cifras = n - cero;
        if (cifras >= digitos) return cero == 0 ? numeral : Desde(numeral, cero);
        // Starts as all zeros, and the significant digits are then copied over its right end.
        T t(digitos, Unidad('0', typename T::value_type()));
        std::copy_n(numeral.begin() + cero, cifras, t.begin() + (digitos - cifras));
        return t;
    }
    if constexpr (std::is_same_v<T, QString>) {
        // Reached by signed, blank-padded or very long numerals and by text that is no number. The
        // last comes back unchanged, and so does a number too large for qint64.
        bool ok = false;
        const qint64 v = numeral.toLongLong(&ok);
        if (!ok) return numeral;
        // Negating as unsigned keeps the lowest qint64 from overflowing. The sign counts as one of
        // the digits asked for: "-5" with 3 gives "-05".
        QString t = QString::number(v < 0 ? -quint64(v) : quint64(v));
        if (t.size() < digitos - (v < 0 ? 1 : 0)) t.prepend(QString(digitos - (v < 0 ? 1 : 0) - t.size(), u'0'));
        if (v < 0) t.prepend(u'-');
        return t;
    } else {
        // Any other text as the text's own rule reads it: digits or itself.
        return ComoBytes(SerieDe(ComoTexto(numeral), digitos));
    }
}
template <class T>
T Puntos(const T& puntos) {
    return SerieDe(puntos, 2);
}

QString TrabajadoDe(const FilaCabrillo& f) {
    QString indicativo = f.Indicativo;
    if (!f.Barra.isEmpty()) paises::UneIndicativoBarra(indicativo, f.Barra);
    return indicativo;
}
// Without a portable part the bytes are returned directly. Otherwise the join is done on QStrings
// by the same function as the overload above, so both row types give the same call.
std::string TrabajadoDe(const FilaBytes& f) {
    if (f.Barra.empty()) return f.Indicativo;
    QString indicativo = ComoTexto(f.Indicativo);
    paises::UneIndicativoBarra(indicativo, ComoTexto(f.Barra));
    return ComoBytes(indicativo);
}

// The worked call without its first "-" and the character after it.
template <class T>
T TrabajadoSinGuion(const FilaDe<T>& f) {
    // Works on a copy, so the row keeps its call. "XX0XX-7" becomes "XX0XX", and a hyphen at the
    // very end is removed alone.
    T indicativo = TrabajadoDe(f);
    const qsizetype g = Posicion(indicativo, '-');
    if (g >= 0) Quita(indicativo, g, 2);
    return indicativo;
}

template <class T>
struct Partes {
    T antes, despues;
};

// "ANA-MAD" gives "ANA" and "MAD". Without a hyphen the whole literal is the first part and the
// second is empty, which later places nothing. Only the first hyphen cuts, so further ones stay in
// the second part.
template <class T>
Partes<T> PartePorGuion(const T& literal) {
    const qsizetype g = Posicion(literal, '-');
    if (g < 0) return {literal, {}};
    return {Izquierda(literal, g), Desde(literal, g + 1)};
}

// A hyphen decides the cut when there is one; otherwise it falls after two characters. "14-2359"
// and "142359" both give "14" and "2359".
template <class T>
Partes<T> PartePorGuionODos(const T& literal) {
    if (Posicion(literal, '-') >= 0) return PartePorGuion(literal);
    return {Izquierda(literal, 2), Desde(literal, 2)};
}

// Splits the report from what is stored right behind it. The mode sets the report's length: "5914"
// in PH gives "59" and "14", and "59914" in CW gives "599" and "14". A bare report leaves the
// second part empty.
template <class T>
Partes<T> Informe(const T& rs, const T& modo) {
    const int largo = Es(modo, "FM") || Es(modo, "PH") ? 2 : 3;
    return {Izquierda(rs, largo), Desde(rs, largo)};
}

// A lone hyphen in the row stands for no literal, so it is turned into an empty text. Longer
// literals that contain a hyphen pass untouched.
template <class T>
T SinLiteral(const T& literal) {
    return Es(literal, "-") ? T() : literal;
}

// Padding with zeros comes before the alignment: "7" with three digits and `serieEnSeis` gives
// "007" and then "   007". An empty serial returns early so that it does not turn into six blanks.
template <class T>
T SerieDelConcurso(const T& numeral, const ReglasColumnas& r) {
    if (Vacio(numeral)) return {};
    T t = SerieDe(numeral, r.digitosSerie);
    if (r.serieEnSeis) Justifica(t, 6);
    return t;
}

// As a parameter type this takes no part in deduction. T comes from the row and the other texts,
// so all of them must be of the same string type in a call.
template <class T>
using LineaPara = LineaDe<std::conditional_t<std::is_same_v<T, QString>, QChar, char>>;

template <class T>
void NumLetrasPartidas(LineaPara<T>& linea, const FilaDe<T>& f, bool conSerie) {
    const Partes<T> enviado = PartePorGuion(f.LiteralEnviado);
    const Partes<T> recibido = PartePorGuion(f.LiteralRecibido);
    // The sprint's template has the serial before the name; the party's has none.
    const int serie = conSerie ? 5 : 0;
    // Each serial moves what follows it by five columns, hence one shift up to the worked call and
    // two after the received serial. With serials the columns are 45, 50, 61, 65, 79, 84, 95 and
    // 99; without them 45, 56, 60, 74, 85 and 89.
    if (conSerie) Coloca(linea, 45, SerieDe(f.NumeralEnviado, 3));
    Coloca(linea, 45 + serie, enviado.antes);
    Coloca(linea, 56 + serie, enviado.despues);
    Coloca(linea, 60 + serie, TrabajadoSinGuion(f));
    if (conSerie) Coloca(linea, 74 + serie, SerieDe(f.NumeralRecibido, 3));
    Coloca(linea, 74 + 2 * serie, recibido.antes);
    Coloca(linea, 85 + 2 * serie, recibido.despues);
    Coloca(linea, 89 + 2 * serie, Literal<T>("0"));
}

// Only the own call follows the contest's settings; the rest stands at fixed columns. An empty
// literal is written as "-" so that the field does not vanish and shift the count for a program
// that splits the line on blanks. The worked call keeps its hyphen here.
template <class T>
void RstLetrasPuntos(LineaPara<T>& linea, const FilaDe<T>& f, const T& propio, const DatosCabrillo& datos) {
    Coloca(linea, datos.MiIndicativo, propio);
    Coloca(linea, 45, f.RsEnviado);
    Coloca(linea, 49, Vacio(f.LiteralEnviado) ? Literal<T>("-") : f.LiteralEnviado);
    Coloca(linea, 57, Puntos(f.PuntosEnviados));
    Coloca(linea, 60, TrabajadoDe(f));
    Coloca(linea, 74, f.RsRecibido);
    Coloca(linea, 78, Vacio(f.LiteralRecibido) ? Literal<T>("-") : f.LiteralRecibido);
    Coloca(linea, 87, Puntos(f.PuntosRecibidos));
}

template <class T>
void RstLetras(LineaPara<T>& linea, const FilaDe<T>& f) {
    Coloca(linea, 45, f.RsEnviado);
    Coloca(linea, 49, f.LiteralEnviado);
    Coloca(linea, 56, TrabajadoSinGuion(f));
    Coloca(linea, 70, f.RsRecibido);
    Coloca(linea, 74, f.LiteralRecibido);
    Coloca(linea, 81, Literal<T>("0"));
}

template <class T>
void RstZona(LineaPara<T>& linea, const FilaDe<T>& f, const T& modo) {
    const Partes<T> enviado = Informe(f.RsEnviado, modo);
    const Partes<T> recibido = Informe(f.RsRecibido, modo);
    Coloca(linea, 45, enviado.antes);
    Coloca(linea, 49, enviado.despues);
    Coloca(linea, 56, TrabajadoSinGuion(f));
    Coloca(linea, 70, recibido.antes);
    Coloca(linea, 74, recibido.despues);
}

// The second part of the report and the literal go out as one text in one place: in CW "59914"
// with "MA" puts "599" at 45 and "14 MA" at 49. Without a literal the added blank stays at the
// end, where ComponeEn drops it.
template <class T>
void RstZonaLetras(LineaPara<T>& linea, const FilaDe<T>& f, const T& modo) {
    Partes<T> enviado = Informe(f.RsEnviado, modo);
    Partes<T> recibido = Informe(f.RsRecibido, modo);
    Anade(enviado.despues, ' ');
    Anade(enviado.despues, SinLiteral(f.LiteralEnviado));
    Anade(recibido.despues, ' ');
    Anade(recibido.despues, SinLiteral(f.LiteralRecibido));
    Coloca(linea, 45, enviado.antes);
    Coloca(linea, 49, enviado.despues);
    Coloca(linea, 56, TrabajadoSinGuion(f));
    Coloca(linea, 70, recibido.antes);
    Coloca(linea, 74, recibido.despues);
    Coloca(linea, 81, Literal<T>("0"));
}

// Here the literal has priority over the serial, the reverse of RstNumOLetras.
template <class T>
void RstLetrasONum(LineaPara<T>& linea, const FilaDe<T>& f) {
    Coloca(linea, 45, f.RsEnviado);
    Coloca(linea, 49, !Vacio(f.LiteralEnviado) ? f.LiteralEnviado : SerieDe(f.NumeralEnviado, 3));
    Coloca(linea, 56, TrabajadoSinGuion(f));
    Coloca(linea, 70, f.RsRecibido);
    // A received "-" counts as no literal and gives way to the serial. Any other literal loses
    // just a leading hyphen, so "-AB" is written as "AB".
    if (!Vacio(SinLiteral(f.LiteralRecibido))) {
        T literal = f.LiteralRecibido;
        if (Empieza(literal, '-')) Quita(literal, 0, 1);
        Coloca(linea, 74, literal);
    } else {
        Coloca(linea, 74, SerieDe(f.NumeralRecibido, 3));
    }
    Coloca(linea, 81, Literal<T>("0"));
}

template <class T>
void RstLetrasPartidas(LineaPara<T>& linea, const FilaDe<T>& f) {
    const Partes<T> enviado = PartePorGuionODos(f.LiteralEnviado);
    const Partes<T> recibido = PartePorGuionODos(f.LiteralRecibido);
    Coloca(linea, 45, f.RsEnviado);
    Coloca(linea, 49, enviado.antes);
    Coloca(linea, 52, enviado.despues);
    Coloca(linea, 57, TrabajadoSinGuion(f));
    Coloca(linea, 71, f.RsRecibido);
    Coloca(linea, 75, recibido.antes);
    Coloca(linea, 78, recibido.despues);
}

// The serial wins whenever the row has one, and the literal is written only in its absence. Each
// side decides for itself, so one line may carry a serial one way and a literal the other.
template <class T>
void RstNumOLetras(LineaPara<T>& linea, const FilaDe<T>& f) {
    Coloca(linea, 45, f.RsEnviado);
    Coloca(linea, 49, !Vacio(f.NumeralEnviado) ? SerieDe(f.NumeralEnviado, 3) : f.LiteralEnviado);
    Coloca(linea, 56, TrabajadoSinGuion(f));
    Coloca(linea, 70, f.RsRecibido);
    Coloca(linea, 74, !Vacio(f.NumeralRecibido) ? SerieDe(f.NumeralRecibido, 3) : f.LiteralRecibido);
    Coloca(linea, 81, Literal<T>("0"));
}

template <class T>
void RstNumeralLetras(LineaPara<T>& linea, const FilaDe<T>& f) {
    Coloca(linea, 45, f.RsEnviado);
    Coloca(linea, 49, SerieDe(f.NumeralEnviado, 3));
    Coloca(linea, 54, f.LiteralEnviado);
    Coloca(linea, 59, TrabajadoSinGuion(f));
    Coloca(linea, 73, f.RsRecibido);
    Coloca(linea, 77, SerieDe(f.NumeralRecibido, 3));
    Coloca(linea, 82, f.LiteralRecibido);
}

// The flags say which items the contest exchanges and the settings give their columns. An item
// whose column is 0 is not written even with its flag on, because LineaDe::Coloca ignores columns
// below 1.
template <class T>
void Columnas(LineaPara<T>& linea, const FilaDe<T>& f, const T& propio, const DatosCabrillo& d, const T& dxcc,
              const ReglasColumnas& contest) {
    Coloca(linea, d.MiIndicativo, propio);
    if (d.RstEnv) Coloca(linea, d.MiRst, f.RsEnviado);
    if (d.NumeralEnv) Coloca(linea, d.MiNumero, SerieDelConcurso(f.NumeralEnviado, contest));
    if (d.LocatorEnv) Coloca(linea, d.MiLocator, f.QraLocatorEnviado);
    // The letters' column falls back to the serial, but only when the serial has no column of its
    // own; otherwise the number would appear twice on the line.
    if (d.LetrasEnv) {
        if (!Vacio(f.LiteralEnviado))
            Coloca(linea, d.MisLetras, SinLiteral(f.LiteralEnviado));
        else if (!Vacio(f.NumeralEnviado) && !d.NumeralEnv)
            Coloca(linea, d.MisLetras, SerieDe(f.NumeralEnviado, 3));
    }
    Coloca(linea, d.SuIndicativo, TrabajadoDe(f));
    if (d.RstRec) Coloca(linea, d.SuRst, f.RsRecibido);
    if (d.NumeralRec) Coloca(linea, d.SuNumero, SerieDelConcurso(f.NumeralRecibido, contest));
    if (d.LetrasRec) {
        if (!Vacio(f.LiteralRecibido)) {
            T literal = f.LiteralRecibido;
            if (Empieza(literal, '-')) Quita(literal, 0, 1);
            Coloca(linea, d.SusLetras, literal);
        } else {
            // The placeholder must be placed before the serial below. Both use the column
            // `SusLetras`, and the text placed last at a column wins, so a serial replaces the
            // "--" or the country.
            if (contest.guionesSinLetras)
                Coloca(linea, d.SusLetras, Literal<T>("--"));
            else if (contest.paisSinLetras)
                Coloca(linea, d.SusLetras, dxcc);
            if (!Vacio(f.NumeralRecibido) && !d.NumeralRec)
                Coloca(linea, d.SusLetras, SerieDe(f.NumeralRecibido, 3));
        }
    }
    if (d.LocatorRec) Coloca(linea, d.SuLocator, f.QraLocatorRecibido);
}

// The serial and the literal of a side share one column: the literal, when
// there is one, takes the place of the serial.
template <class T>
void SerieOLiteral(LineaPara<T>& linea, int columna, const T& serie, const T& literal) {
    Coloca(linea, columna, Vacio(literal) ? serie : literal);
}

// Serial and literal share `MisLetras` on the sent side and `SusLetras` on the received one. The
// flags for serials and letters are not consulted, so in this layout those two columns alone
// decide whether the exchange is written.
template <class T>
void Die(LineaPara<T>& linea, const FilaDe<T>& f, const T& propio, const DatosCabrillo& d) {
    Coloca(linea, d.MiIndicativo, propio);
    if (d.RstEnv) Coloca(linea, d.MiRst, f.RsEnviado);
    SerieOLiteral(linea, d.MisLetras, SerieDe(f.NumeralEnviado, 3), SinLiteral(f.LiteralEnviado));
    Coloca(linea, d.SuIndicativo, TrabajadoDe(f));
    if (d.RstRec) Coloca(linea, d.SuRst, f.RsRecibido);
    SerieOLiteral(linea, d.SusLetras, f.NumeralRecibido, SinLiteral(f.LiteralRecibido));
}

// Serials take four digits, so "7" becomes "0007". A missing reference is filled with six hyphens
// to keep the number of fields in the line constant.
template <class T>
void Iota(LineaPara<T>& linea, const FilaDe<T>& f, const T& propio, const DatosCabrillo& d) {
    const T sinReferencia = Literal<T>("------");
    Coloca(linea, d.MiIndicativo, propio);
    if (d.RstEnv) Coloca(linea, d.MiRst, f.RsEnviado);
    if (d.NumeralEnv) Coloca(linea, d.MiNumero, SerieDe(f.NumeralEnviado, 4));
    if (d.LetrasEnv) Coloca(linea, d.MisLetras, Vacio(f.LiteralEnviado) ? sinReferencia : f.LiteralEnviado);
    Coloca(linea, d.SuIndicativo, TrabajadoDe(f));
    if (d.RstRec) Coloca(linea, d.SuRst, f.RsRecibido);
    if (d.NumeralRec) Coloca(linea, d.SuNumero, SerieDe(f.NumeralRecibido, 4));
    if (d.LetrasRec) Coloca(linea, d.SusLetras, Vacio(f.LiteralRecibido) ? sinReferencia : f.LiteralRecibido);
}

}  // namespace

// Only the first row found is read. A column missing from the table gives an empty text, a false
// flag or column 0 instead of an error. `Dxcc` is not touched, since it belongs to each QSO.
void LeeResumenCabrillo(const QString& baseConcursos, const QString& numeroOrden, DatosCabrillo& datos) {
    auto base = db::Database::open(baseConcursos, db::Database::Mode::ReadOnly);
    {
        bool ok = false;
        // Text that reads as a number is bound as a number, with the blanks around it ignored;
        // anything else is bound as the text it is.
        const qint64 numero = numeroOrden.trimmed().toLongLong(&ok);
        auto rs =
            base->openRecordset(QStringLiteral("SELECT * FROM ResumenCabrillo WHERE NumeroOrden = ?"),
                                db::RecordsetType::Snapshot, {ok ? QVariant(numero) : QVariant(numeroOrden)});
        if (!rs->eof()) {
            auto texto = [&](const char* nombre) {
                const int c = rs->fieldIndex(QString::fromLatin1(nombre));
                return c >= 0 ? rs->text(c) : QString();
            };
            // Any value other than zero counts as set, so 1 and -1 both do. Null is false.
            auto marca = [&](const char* nombre) {
                const int c = rs->fieldIndex(QString::fromLatin1(nombre));
                if (c < 0) return false;
                const QVariant v = rs->value(c);
                return !v.isNull() && v.toLongLong() != 0;
            };
            // Null, empty or non-numeric settings all become 0, the "not set" column. Each return
            // is spelled as qint16 because the lambda's return type is deduced and has to be the
            // same in every branch.
            auto columna = [&](const char* nombre) {
                const int c = rs->fieldIndex(QString::fromLatin1(nombre));
                if (c < 0) return qint16(0);
                const QVariant v = rs->value(c);
                return v.isNull() || v.toString().isEmpty() ? qint16(0) : qint16(v.toInt());
            };
            datos.Concurso = texto("Concurso");
            datos.Categoria = texto("Categoria");
            datos.Overlay = texto("Overlay");
            datos.Banda = texto("Banda");
            datos.Modo = texto("Modo");
            datos.Potencia = texto("Potencia");
            datos.Asistido = texto("Asistido");
            datos.Estacion = texto("Estacion");
            datos.Tx = texto("Tx");
            datos.Time = texto("Time");
            datos.OffTimeInicio1 = texto("OffTimeInicio1");
            datos.OffTimeInicio2 = texto("OffTimeInicio2");
            datos.OffTimeInicio3 = texto("OffTimeInicio3");
            datos.OffTimeFinal1 = texto("OffTimeFinal1");
            datos.OffTimeFinal2 = texto("OffTimeFinal2");
            datos.OffTimeFinal3 = texto("OffTimeFinal3");
            datos.Email = texto("Email");
            datos.Operators = texto("Operators");
            datos.RstEnv = marca("RstEnv");
            datos.NumeralEnv = marca("NumeralEnv");
            datos.LetrasEnv = marca("LetrasEnv");
            datos.LocatorEnv = marca("LocatorEnv");
            datos.RstRec = marca("RstRec");
            datos.NumeralRec = marca("NumeralRec");
            datos.LetrasRec = marca("LetrasRec");
            datos.LocatorRec = marca("LocatorRec");
            datos.MiIndicativo = columna("MiIndicativo");
            datos.MiRst = columna("MiRst");
            datos.MiNumero = columna("MiNumero");
            datos.MisLetras = columna("MisLetras");
            datos.MiLocator = columna("MiLocator");
            datos.SuIndicativo = columna("SuIndicativo");
            datos.SuRst = columna("SuRst");
            datos.SuNumero = columna("SuNumero");
            datos.SusLetras = columna("SusLetras");
            datos.SuLocator = columna("SuLocator");
        }
    }
    base->close();
}

FilaCabrillo LeeFilaCabrillo(const db::Recordset& listados) {
    auto t = [&](const char* nombre) {
        const int c = listados.fieldIndex(QString::fromLatin1(nombre));
        return c >= 0 ? listados.text(c) : QString();
    };
    // The values are matched to the members of FilaDe by position, and all twelve have the same
    // type. A changed order on either side would still compile and would put fields in the wrong
    // columns.
    return {t("Indicativo"),         t("Barra"),           t("RsEnviado"),
            t("RsRecibido"),         t("NumeralEnviado"),  t("NumeralRecibido"),
            t("LiteralEnviado"),     t("LiteralRecibido"), t("QraLocatorEnviado"),
            t("QraLocatorRecibido"), t("PuntosEnviados"),  t("PuntosRecibidos")};
}

// The size of `datos_` serves as its room, and `usados_` tells how much of it holds text. 512 is
// also the array's inline capacity, so this needs no heap memory.
template <class C>
LineaDe<C>::LineaDe() {
    datos_.resize(512);
}

template <class C>
void LineaDe<C>::Vacia() {
    // Both keep their room for the next line.
    piezas_.clear();
    usados_ = 0;
}

// Since an empty text returns at once, it cannot clear what was placed earlier at the same column.
template <class C>
void LineaDe<C>::Coloca(int columna, Vista texto) {
    if (texto.empty() || columna < 1 || columna > kAnchoLineaCabrillo) return;
    const qsizetype n = qsizetype(texto.size());
    // The room at least doubles: with 500 used, a text of 20 takes it from 512 to 1024. Growing
    // may move the buffer, so the pointer below must be taken afterwards.
    if (usados_ + n > datos_.size()) datos_.resize(std::max(usados_ + n, 2 * datos_.size()));
    // A few characters each: copied by hand, without a call per text.
    C* d = datos_.data() + usados_;
    for (qsizetype k = 0; k < n; ++k) d[k] = texto[size_t(k)];
    // Stores a position and not a pointer, so the pieces stay valid when `datos_` grows.
    const Pieza nueva{columna, usados_, n};
    usados_ += n;
    // Kept in column order, looked for from the end: a line's texts mostly
    // come in that order.
    qsizetype i = piezas_.size();
    while (i > 0 && piezas_[i - 1].columna > columna) --i;
    // The old text is only unlinked: its characters stay in `datos_` until Vacia, and
    // ComponeAsciiEn still checks them.
    if (i > 0 && piezas_[i - 1].columna == columna)
        piezas_[i - 1] = nueva;
    else if (i == piezas_.size())
        piezas_.append(nueva);
    else
        piezas_.insert(i, nueva);
}

template <class C>
template <class D>
qsizetype LineaDe<C>::ComponeEn(D* destino) const {
    // The whole width is filled each time, so `destino` needs room for 200 characters and nothing
    // remains of an earlier line.
    std::fill_n(destino, kAnchoLineaCabrillo, D(' '));
    const C* datos = datos_.constData();
    qsizetype fin = 0;  // past the last character written that is not a blank
    for (const Pieza& p : piezas_) {
        const C* t = datos + p.desde;
        qsizetype primero = 0, ultimo = p.largo;
        while (primero < p.largo && Codigo(t[primero]) == ' ') ++primero;
        while (ultimo > primero && Codigo(t[ultimo - 1]) == ' ') --ultimo;
        if (primero == ultimo) continue;  // blanks only
        // From the 1-based column to an index. For texts without blanks at their ends, five
        // characters at column 45 fill 44 to 48 and leave `fin` at 49. A text for column 49 would
        // start at 48, so it moves to 50 and index 49 stays blank. After a three-character text
        // `fin` is 47, and it stays at 48.
        qsizetype desde = p.columna - 1;
        // Leading blanks are the text's own alignment inside its places.
        if (fin > 0 && desde + primero < fin + 1) desde = fin + 1 - primero;
        // The pieces come in column order and each starts after the one before, so nothing visible
        // of the later ones would fit either.
        if (desde >= kAnchoLineaCabrillo) break;
        const qsizetype cabe = std::min<qsizetype>(ultimo, kAnchoLineaCabrillo - desde);
        // Equal character types are copied as a block; the others are converted one by one through
        // Unidad.
        if constexpr (std::is_same_v<C, D>)
            std::copy_n(t, cabe, destino + desde);
        else
            for (qsizetype k = 0; k < cabe; ++k) destino[desde + k] = Unidad(t[k], D());
        fin = desde + cabe;
    }
    return fin;
}

template <class C>
void LineaDe<C>::Compone(QString& destino) const {
    destino.resize(kAnchoLineaCabrillo);
    ComponeEn(destino.data());
}

template <class C>
qsizetype LineaDe<C>::ComponeAsciiEn(char* destino) const {
    unsigned fuera = 0;  // no early exit: the loop over the line's few texts stays plain
    const C* datos = datos_.constData();
    // One comparison covers both limits: the subtraction is unsigned, so codes below 32 wrap to
    // huge values, and 127 gives 95. The codes 32 to 126 give 0 to 94 and pass.
    for (qsizetype k = 0; k < usados_; ++k) fuera |= unsigned(Codigo(datos[k]) - 32 > 94);
    if (fuera) return -1;
    // Nothing is written past the last text's end.
    qsizetype fin = ComponeEn(destino);
    while (fin > 0 && destino[fin - 1] == ' ') --fin;
    return fin;
}

template <class C>
bool LineaDe<C>::ComponeAscii(QByteArray& texto) const {
    const qsizetype inicio = texto.size();
    // Grows by a full line first, because ComponeAsciiEn writes in place and fills all 200
    // characters. The truncate then keeps the part in use, and a result of -1 counts as 0 and
    // restores the old length.
    texto.resize(inicio + kAnchoLineaCabrillo);
    const qsizetype largo = ComponeAsciiEn(texto.data() + inicio);
    texto.truncate(inicio + std::max<qsizetype>(largo, 0));
    return largo >= 0;
}

template <class C>
QString LineaDe<C>::Texto() const {
    QString t;
    Compone(t);
    return t;
}

// The member templates are defined here and not in the header, so other sources can link only
// against these two instantiations. A further character type would need its own line.
template class LineaDe<QChar>;
template class LineaDe<char>;

void ColocaCabrillo(LineaCabrillo& linea, int columna, const QString& texto) {
    linea.Coloca(columna, texto);
}

void FormateaCabrilloNumLetrasPartidas(LineaCabrillo& linea, const FilaCabrillo& f, bool conSerie) {
    NumLetrasPartidas(linea, f, conSerie);
}

void FormateaCabrilloRstLetrasPuntos(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                                     const DatosCabrillo& datos) {
    RstLetrasPuntos(linea, f, propio, datos);
}

void FormateaCabrilloRstLetras(LineaCabrillo& linea, const FilaCabrillo& f) {
    RstLetras(linea, f);
}

void FormateaCabrilloRstZona(LineaCabrillo& linea, const FilaCabrillo& f, const QString& modo) {
    RstZona(linea, f, modo);
}

void FormateaCabrilloRstZonaLetras(LineaCabrillo& linea, const FilaCabrillo& f, const QString& modo) {
    RstZonaLetras(linea, f, modo);
}

void FormateaCabrilloRstLetrasONum(LineaCabrillo& linea, const FilaCabrillo& f) {
    RstLetrasONum(linea, f);
}

void FormateaCabrilloRstLetrasPartidas(LineaCabrillo& linea, const FilaCabrillo& f) {
    RstLetrasPartidas(linea, f);
}

void FormateaCabrilloRstNumOLetras(LineaCabrillo& linea, const FilaCabrillo& f) {
    RstNumOLetras(linea, f);
}

void FormateaCabrilloRstNumeralLetras(LineaCabrillo& linea, const FilaCabrillo& f) {
    RstNumeralLetras(linea, f);
}

ReglasColumnas ReglasDe(const QString& concurso, const QString& contest) {
    ReglasColumnas r;
    if (concurso == QLatin1String("VOLTA-RTTY")) r.digitosSerie = 4;
    r.serieEnSeis = concurso == QLatin1String("SARTG-RTTY");
    r.guionesSinLetras = contest.startsWith(QLatin1String("UBA-DX"));
    r.paisSinLetras = contest == QLatin1String("070 CLUB PSKFEST");
    return r;
}

// Works the rules out again on every call, whereas the `ascii` version receives them ready made.
void FormateaCabrilloColumnas(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                              const DatosCabrillo& d, const QString& concurso, const QString& contest) {
    Columnas(linea, f, propio, d, d.Dxcc, ReglasDe(concurso, contest));
}

void FormateaCabrilloDie(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                         const DatosCabrillo& d) {
    Die(linea, f, propio, d);
}

void FormateaCabrilloIota(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                          const DatosCabrillo& d) {
    Iota(linea, f, propio, d);
}

namespace ascii {

// The functions of this namespace run the same templates as those above, with T as std::string. A
// column changed in a template therefore changes both outputs together.
void FormateaCabrilloNumLetrasPartidas(LineaBytes& linea, const FilaBytes& f, bool conSerie) {
    NumLetrasPartidas(linea, f, conSerie);
}

void FormateaCabrilloRstLetrasPuntos(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                                     const DatosCabrillo& datos) {
    RstLetrasPuntos(linea, f, propio, datos);
}

void FormateaCabrilloRstLetras(LineaBytes& linea, const FilaBytes& f) {
    RstLetras(linea, f);
}

void FormateaCabrilloRstZona(LineaBytes& linea, const FilaBytes& f, const std::string& modo) {
    RstZona(linea, f, modo);
}

void FormateaCabrilloRstZonaLetras(LineaBytes& linea, const FilaBytes& f, const std::string& modo) {
    RstZonaLetras(linea, f, modo);
}

void FormateaCabrilloRstLetrasONum(LineaBytes& linea, const FilaBytes& f) {
    RstLetrasONum(linea, f);
}

void FormateaCabrilloRstLetrasPartidas(LineaBytes& linea, const FilaBytes& f) {
    RstLetrasPartidas(linea, f);
}

void FormateaCabrilloRstNumOLetras(LineaBytes& linea, const FilaBytes& f) {
    RstNumOLetras(linea, f);
}

void FormateaCabrilloRstNumeralLetras(LineaBytes& linea, const FilaBytes& f) {
    RstNumeralLetras(linea, f);
}

// The country comes in `dxcc` because `d.Dxcc` is a QString and this row type needs bytes.
// `d.Dxcc` is not read here.
void FormateaCabrilloColumnas(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                              const DatosCabrillo& d, const std::string& dxcc, const ReglasColumnas& reglas) {
    Columnas(linea, f, propio, d, dxcc, reglas);
}

void FormateaCabrilloDie(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                         const DatosCabrillo& d) {
    Die(linea, f, propio, d);
}

void FormateaCabrilloIota(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                          const DatosCabrillo& d) {
    Iota(linea, f, propio, d);
}

std::string Trabajado(const FilaBytes& f) {
    return TrabajadoDe(f);
}

}  // namespace ascii

}  // namespace bv::concursos
