/*
 * Expands a CW memory text into one string of "1" and "0" units before any keying. BufferMemoriaCw
 * walks the padded line: plain characters go through the table, while a "$" hands the position to
 * CaracterDolarABuffer, which resolves the word and moves the position on. Both append to the same
 * buffer, so the order of calls is the order of sending. CargaTablaMorseConcurso must have filled
 * the table first, since an empty entry yields only a character space.
 */
#include "radio/cw/Morse.h"

#include "countries/Paises.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/VentanaMacro.h"

namespace bv::radio {

namespace {

// Slots of TextoConcursoActivo.
constexpr int kSlotNombreConcurso = 1;
constexpr int kSlotPortable = 51;
constexpr int kSlotLugarPortable = 52;
// VariablesMacro 16 and 17 ($FECHAGMT, $NUMQSO) are not CW words.
constexpr int kVariablesCw = 16;

// Sets a blank between symbols, so ".-" becomes ". -"; that blank later yields the one unit up
// that parts them. Without it A would key as 1111 instead of 10111.
QString Patron(const char* simbolos) {
    QString p;
    for (const char* c = simbolos; *c; ++c) {
        if (!p.isEmpty()) p += u' ';
        p += QLatin1Char(*c);
    }
    return p;
}

QString MiIndicativoCw(const VentanaMacro& v) {
    const auto& fuente = Digital().EstacionPropia;
    QString indicativo = fuente ? fuente().Indicativo : QString();
    if (v.ValorConcursoActivo(kSlotPortable) != QLatin1String("SI")) return indicativo;
    const QString lugar = v.ValorConcursoActivo(kSlotLugarPortable);
    // An empty place gives "/P", "EA5/" stays as it is, and "EA5" becomes "/EA5".
    const QString sufijo = lugar.isEmpty()            ? QStringLiteral("/P")
                           : lugar.endsWith(u'/')     ? lugar
                                                      : QLatin1Char('/') + lugar;
    paises::EstadoPaises estado;
    if (const auto& abierta = paises::Paises().BasePaisesAbierta()) estado.AbreBasePaises(abierta);
    paises::ConstruyeIndicativoPropio(indicativo, sufijo, estado);
    return indicativo;
}

// Upper case comes first because the table stops at code 90, below the small letters. A "$" inside
// a value is not expanded again.
void TextoABuffer(const TablaMorse& tabla, const QString& texto, bool fw, QByteArray& buffer) {
    for (const QChar c : texto.toUpper()) CaracterAElementosMorse(tabla, c.unicode(), fw, buffer);
}

}  // namespace

void CargaTablaMorseConcurso(TablaMorse& tabla) {
    tabla.fill(QString());
    static const char* const kLetras[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                            ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                            "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
    static const char* const kCifras[10] = {"-----", ".----", "..---", "...--", "....-",
                                            ".....", "-....", "--...", "---..", "----."};
    for (int i = 0; i < 26; ++i) tabla[std::size_t('A' + i)] = Patron(kLetras[i]);
    for (int i = 0; i < 10; ++i) tabla[std::size_t('0' + i)] = Patron(kCifras[i]);
    tabla[' '] = QStringLiteral(" ");
    tabla['"'] = Patron(".-..-.");
    tabla['('] = Patron("-.--.-");
    tabla[','] = Patron("--..--");
    tabla['-'] = Patron("-...-");
    tabla['.'] = Patron(".-.-.-");
    tabla['/'] = Patron("-..-.");
    tabla[':'] = Patron("---...");
    tabla[';'] = Patron("-.-.-.");
    tabla['?'] = Patron("..--..");
}

void CaracterAElementosMorse(const TablaMorse& tabla, int codigo, bool fw, QByteArray& buffer) {
    if (codigo < 32 || codigo >= kCodigosMorse) return;
    const QString& p = tabla[std::size_t(codigo)];
    // The character before has already left 3 units up, so 4 more make the 7 of a word space; with
    // FW it is 6 + 8 = 14.
    if (p == QLatin1String(" ")) {
        buffer += fw ? "00000000" : "0000";
        return;
    }
    // For A, ". -" gives 1, 0, 111 and then the character space: 10111000.
    for (const QChar c : p) {
        if (c == u'.')
            buffer += '1';
        else if (c == u'-')
            buffer += "111";
        else if (c == u' ')
            buffer += '0';
    }
    buffer += fw ? "000000" : "000";
}

void CaracterDolarABuffer(const TablaMorse& tabla, const ContextoCw& contexto, int& posicion, const QString& linea,
                          QByteArray& buffer) {
    const QString resto = linea.mid(posicion - 1).toUpper();
    QString variable;
    for (int i = 0; i < kVariablesCw; ++i) {
        const QString& nombre = Digital().VariablesMacro[std::size_t(i)];
        // An empty name would match anywhere, since any text starts with it. The first name that
        // fits wins, so where one name begins another, the longer must stand earlier in
        // VariablesMacro.
        if (!nombre.isEmpty() && resto.startsWith(nombre)) {
            variable = nombre;
            break;
        }
    }
    if (variable.isEmpty()) return;
    // "$MIQRA" at position 4 leaves 9, its last character; the caller's loop then steps to 10.
    posicion += int(variable.size()) - 1;

    // Signs keyed as one unbroken run, which the table cannot spell. Their closing 000 is fixed:
    // FW does not widen it.
    static const struct {
        const char* nombre;
        const char* elementos;
    } kProsignos[] = {{"$AS", "10111010101000"},
                      {"$AR", "1011101011101000"},
                      {"$SK", "101010111010111000"},
                      {"$SOS", "10101011101110111010101000"},
                      {"$ERROR", "101010101010101000"}};
    for (const auto& p : kProsignos)
        if (variable == QLatin1String(p.nombre)) {
            buffer += p.elementos;
            return;
        }

    VentanaMacro* v = contexto.ventana;
    // Without a window the boxes read as empty and the word adds nothing.
    const auto caja = [&](CajaLinea c) { return v ? v->TextoLineaMacro(c, contexto.linea) : QString(); };
    QString valor;
    if (variable == QLatin1String("$MIQRA")) {
        if (v) valor = MiIndicativoCw(*v);
    } else if (variable == QLatin1String("$SUQRA")) {
        valor = caja(CajaLinea::Indicativo);
    } else if (variable == QLatin1String("$MIRST")) {
        valor = caja(CajaLinea::RsEnviado);
        if (contexto.numerosAbreviados) valor.replace(u'9', u'N');
    } else if (variable == QLatin1String("$MINUM")) {
        const QString numeral = caja(CajaLinea::NumeralEnviado).trimmed();
        if (!numeral.isEmpty()) {
            bool ok = false;
            const qlonglong n = numeral.toLongLong(&ok);
            // 7 becomes 007, then TT7 when abbreviated. Text that is not a number goes as typed,
            // with only its zeros replaced in that case.
            valor = ok ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : numeral;
            if (contexto.numerosAbreviados) valor.replace(u'0', u'T');
        }
    } else if (variable == QLatin1String("$MICONTROL")) {
        valor = caja(CajaLinea::LiteralEnviado);
    } else if (variable == QLatin1String("$MILOCATOR")) {
        valor = caja(CajaLinea::QraLocatorEnviado);
    } else if (variable == QLatin1String("$CONCURSO")) {
        if (v) valor = v->ValorConcursoActivo(kSlotNombreConcurso);
    }
    // $MINOMBRE, $MIQTH, $MIEQUIPO and $SUNOMBRE have no CW value.
    TextoABuffer(tabla, valor, contexto.fw, buffer);
}

QString LineaMemoriaCw(const QString& texto) { return QStringLiteral("   ") + texto.trimmed() + QStringLiteral("  "); }

QByteArray BufferMemoriaCw(const TablaMorse& tabla, const ContextoCw& contexto, const QString& texto) {
    // Even an empty text leaves five blanks, which is 20 units of silence, or 40 with FW.
    const QString linea = LineaMemoriaCw(texto);
    QByteArray buffer;
    const int largo = int(linea.size());
    for (int pos = 1; pos <= largo; ++pos) {
        const int codigo = linea.at(pos - 1).toUpper().unicode();
        if (codigo == '$')
            CaracterDolarABuffer(tabla, contexto, pos, linea, buffer);
        else
            CaracterAElementosMorse(tabla, codigo, contexto.fw, buffer);
    }
    return buffer;
}

}  // namespace bv::radio
