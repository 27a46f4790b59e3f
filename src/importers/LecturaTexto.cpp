/*
 * Turns the bytes of a text log into staged rows, one for each accepted line. A reader settles the
 * encoding once and then hands out lines; a first pass over them yields the sample line and its
 * numbered fields, which can be resized. The conversion is another pass, with a new reader since a
 * reader does not rewind: it cuts each line by those same fields, finds the logbook field in the
 * equivalences and converts the value for its column. Band and mode texts pass through a
 * normalizer whose remembered answers last from line to line. A refused value ends the pass with a
 * message naming line and field.
 */
#include "importers/LecturaTexto.h"

#include <QDate>
#include <cmath>

#include "comun/Valores.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qsl/Windows1252.h"

namespace bv::importadores {

namespace {

// Bytes taken per read. A character may be split between two blocks: the decoders for UTF-8 and
// UTF-16 keep state from one call to the next, so the halves are joined.
constexpr qint64 kBloque = 64 * 1024;

bool EsBlanco(QChar c) {
    return c == QLatin1Char(' ');
}

// One character is replaced by one blank, nothing is removed: the columns counted on the sample
// line must stay true for the other lines.
void Limpia(QString& linea) {
    for (QChar& c : linea)
        if ((c.unicode() < 32 && c != QLatin1Char('\t')) || c.unicode() == 0x7F) c = QLatin1Char(' ');
}

}  // namespace

LectorLineasTexto::LectorLineasTexto(const QByteArray& bytes) : memoria_(bytes), enMemoria_(true), abierto_(true) {
    Prepara();
}

LectorLineasTexto::LectorLineasTexto(const QString& ruta) : fichero_(ruta) {
    abierto_ = fichero_.open(QIODevice::ReadOnly);
    // Without an open file Prepara is not run; abierto_ stays false, so Rellena refuses and
    // Siguiente reports the end at the first call.
    if (!abierto_) {
        error_ = fichero_.errorString();
        return;
    }
    Prepara();
}

// Must run before the first Rellena: it sets codigo_ and the decoder, and leaves the reading
// position at the first byte of text, past the mark in UTF-16 and at the start otherwise.
void LectorLineasTexto::Prepara() {
    // The file is peeked, not read, so that the two bytes are still there for the UTF-8 trial when
    // they are no mark.
    const QByteArray cabeza = enMemoria_ ? memoria_.left(2) : fichero_.peek(2);
    if (cabeza == QByteArray("\xFF\xFE", 2) || cabeza == QByteArray("\xFE\xFF", 2)) {
        codigo_ = Codigo::Utf16;
        decodificador_ = QStringDecoder(cabeza.at(0) == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        if (enMemoria_)
            leidoMemoria_ = 2;
        else
            fichero_.read(2);
        return;
    }
    // Valid UTF-8 over the whole file, or else the old code page.
    QStringDecoder prueba(QStringDecoder::Utf8);
    if (enMemoria_) {
        const QString todo = prueba.decode(memoria_);
    } else {
        // The trial goes block by block through one decoder, so a sequence split at a block's end
        // is not taken for an error. The first real error ends it, as the file is then read as
        // Windows-1252.
        while (!fichero_.atEnd()) {
            const QByteArray bloque = fichero_.read(kBloque);
            if (bloque.isEmpty()) break;
            const QString parte = prueba.decode(bloque);
            if (prueba.hasError()) break;
        }
        // The trial has moved the file position; without this the lines would begin where it
        // stopped.
        fichero_.seek(0);
    }
    const bool utf8 = !prueba.hasError();
    codigo_ = utf8 ? Codigo::Utf8 : Codigo::W1252;
    if (utf8) decodificador_ = QStringDecoder(QStringDecoder::Utf8);
}

// Adds one decoded block to pendiente_. True means that bytes were read, not that there is new
// text: a block may hold only the start of a character, and Siguiente then simply asks again. Once
// fin_ is set it stays so.
bool LectorLineasTexto::Rellena() {
    if (fin_ || !abierto_) return false;
    QByteArray bloque;
    if (enMemoria_) {
        bloque = memoria_.mid(leidoMemoria_, kBloque);
        leidoMemoria_ += bloque.size();
    } else {
        bloque = fichero_.read(kBloque);
    }
    if (bloque.isEmpty()) {
        fin_ = true;
        return false;
    }
    if (codigo_ == Codigo::W1252)
        pendiente_.append(qsl::De1252(bloque));
    else
        pendiente_.append(decodificador_.decode(bloque));
    return true;
}

// A line is gathered from as many blocks as it spans, and pendiente_ is emptied before each
// refill, so memory holds about one block plus the bounded line. "A", CR LF, CR LF, "B" gives "A",
// "", "B" and then false.
bool LectorLineasTexto::Siguiente(QString& linea) {
    linea.clear();
    bool algo = false;
    for (;;) {
        if (pos_ >= pendiente_.size()) {
            pendiente_.clear();
            pos_ = 0;
            if (!Rellena()) break;
            continue;
        }
        // The LF of a CR LF may come in the next block or the next call, hence a member and not a
        // local. It is skipped before algo is set: a file that ends in CR LF yields no extra empty
        // line.
        if (trasCr_) {
            trasCr_ = false;
            if (pendiente_.at(pos_) == QLatin1Char('\n')) {
                ++pos_;
                continue;
            }
        }
        const qsizetype n = pendiente_.size();
        qsizetype i = pos_;
        while (i < n && pendiente_.at(i) != QLatin1Char('\r') && pendiente_.at(i) != QLatin1Char('\n')) ++i;
        // Past the limit nothing more is appended, but the scan goes on to the line's real end, so
        // the dropped rest is not returned as another line.
        const qsizetype cabe = kLargoMaximoLinea - linea.size();
        if (cabe > 0) linea.append(QStringView(pendiente_).mid(pos_, qMin(i - pos_, cabe)));
        // Set even when the piece is empty: this tells an empty line, which is returned, from the
        // end of the file.
        algo = true;
        if (i < n) {
            trasCr_ = pendiente_.at(i) == QLatin1Char('\r');
            pos_ = i + 1;
            break;
        }
        pos_ = n;
    }
    if (!algo) return false;
    // The cut at the limit can fall between the two halves of a surrogate pair; a lone first half
    // is no character and is dropped.
    if (!linea.isEmpty() && linea.back().isHighSurrogate()) linea.chop(1);
    Limpia(linea);
    return true;
}

// These names are the keys of the equivalences, so the sample and its pairs must be numbered
// alike. Two digits at least: 7 gives "Dato07", 100 gives "Dato100".
QString NombreCampoTexto(int ordinal) {
    return QStringLiteral("Dato%1").arg(ordinal, 2, 10, QLatin1Char('0'));
}

QString RecortaBlancos(const QString& texto) {
    qsizetype a = 0, b = texto.size();
    while (a < b && EsBlanco(texto.at(a))) ++a;
    while (b > a && EsBlanco(texto.at(b - 1))) --b;
    return texto.mid(a, b - a);
}

namespace {

// The range is 0-based with `fin` excluded, while posicion is 1-based. The length comes from the
// range and not from contenido, since upper case can lengthen a text ("ß" becomes "SS") and the
// lengths must fit the lines as read.
void AnadeCampo(std::vector<CampoTexto>& campos, const QString& linea, qsizetype inicio, qsizetype fin) {
    CampoTexto c;
    c.nombre = NombreCampoTexto(int(campos.size()) + 1);
    c.longitud = int(fin - inicio);
    c.contenido = linea.mid(inicio, fin - inicio).toUpper();
    c.posicion = int(inicio) + 1;
    campos.push_back(std::move(c));
}

// From column c (0-based): its word and the blanks after it.
qsizetype FinPorBlancos(const QString& linea, qsizetype c) {
    const qsizetype n = linea.size();
    // From column 0 of "14025 CW" the result is 6: the blank belongs to the word before it, so the
    // fields join without gaps. Starting on a blank, the field is just that run of blanks.
    qsizetype b = c;
    while (b < n && !EsBlanco(linea.at(b))) ++b;
    while (b < n && EsBlanco(linea.at(b))) ++b;
    // Beyond the line's end neither loop moves; the result still advances, and the callers bring
    // it back to the line's length.
    return qMax(b, c + 1);
}

}  // namespace

// For "QSO:  7005 CW " the second field starts at column 5 and has 6 characters, blanks included;
// "QSO: 14025 CW " gives the same 5 and 6. A sample with a four-digit frequency thus serves lines
// with a five-digit one.
std::vector<CampoTexto> SeparaCamposBlancos(const QString& linea) {
    std::vector<CampoTexto> campos;
    const qsizetype n = linea.size();
    qsizetype c = 0;
    if (linea.startsWith(QLatin1String("QSO:"))) {
        qsizetype p = linea.indexOf(QLatin1Char(' '));
        if (p < 0) p = n;
        AnadeCampo(campos, linea, 0, p);
        if (p < n) {
            qsizetype q = p + 1;
            while (q < n && EsBlanco(linea.at(q))) ++q;
            qsizetype r = q;
            while (r < n && !EsBlanco(linea.at(r))) ++r;
            AnadeCampo(campos, linea, p, r);
            // The blank that ends the frequency belongs to no field: in both lines above, "CW"
            // starts at index 11.
            c = r + 1;
        } else {
            c = n;
        }
    }
    while (c < n) {
        const qsizetype fin = qMin(FinPorBlancos(linea, c), n);
        AnadeCampo(campos, linea, c, fin);
        c = fin;
    }
    return campos;
}

// Here posicion is the ordinal of the part. Empty parts in the middle are kept, so that "A", tab,
// tab, "B" gives three fields and "B" is the third.
std::vector<CampoTexto> SeparaCamposTabulador(const QString& linea) {
    std::vector<CampoTexto> campos;
    QStringList partes = linea.split(QLatin1Char('\t'));
    if (partes.size() > 1 && partes.last().isEmpty()) partes.removeLast();
    for (const QString& p : partes) {
        CampoTexto c;
        c.nombre = NombreCampoTexto(int(campos.size()) + 1);
        c.longitud = int(p.size());
        c.contenido = p.toUpper();
        c.posicion = int(campos.size()) + 1;
        campos.push_back(std::move(c));
    }
    return campos;
}

// Walks the line with c as the column reached and f as the field number. Fields before k keep
// their length and content; one that is absent from `campos` or has no length is cut at the
// blanks, like those after k.
std::vector<CampoTexto> ReajustaCampos(const QString& linea, const std::vector<CampoTexto>& campos, int k,
                                       double longitud) {
    std::vector<CampoTexto> nuevos;
    const qsizetype n = linea.size();
    // A length beyond the line only reaches its end.
    longitud = std::isfinite(longitud) ? qBound(0.0, longitud, double(kLargoMaximoLinea)) : 0.0;
    qsizetype c = 0;
    for (int f = 1; c < n; ++f) {
        if (f < k && size_t(f - 1) < campos.size() && campos[size_t(f - 1)].longitud > 0) {
            CampoTexto campo = campos[size_t(f - 1)];
            campo.nombre = NombreCampoTexto(f);
            campo.posicion = int(c) + 1;
            c += campo.longitud;
            nuevos.push_back(std::move(campo));
        } else if (f == k) {
            // Rounds to whole characters, halves up: with c at 4, a length of 2.5 gives 8 - 5 = 3.
            // A length of 0 leaves c in place and the next field starts at the same column; the
            // loop still ends because f moves past k.
            const qsizetype largo = qMax<qsizetype>(0, qsizetype(std::llround(longitud + double(c + 1))) - (c + 1));
            CampoTexto campo;
            campo.nombre = NombreCampoTexto(f);
            campo.longitud = int(largo);
            campo.contenido = linea.mid(c, largo).toUpper();
            campo.posicion = int(c) + 1;
            nuevos.push_back(std::move(campo));
            c += largo;
        } else {
            const qsizetype fin = qMin(FinPorBlancos(linea, c), n);
            AnadeCampo(nuevos, linea, c, fin);
            nuevos.back().nombre = NombreCampoTexto(f);
            c = fin;
        }
    }
    return nuevos;
}

// The first line that is not blank decides between tabs and blanks for the whole file. With tabs
// it is the sample itself, Cabrillo or not. With blanks, a Cabrillo file is searched on to its
// first "QSO:" line, noting the contest on the way. When no line serves, the sample and its fields
// stay empty.
MuestraTexto CargaLineaMuestra(LectorLineasTexto& lector, bool cabrillo) {
    MuestraTexto m;
    QString linea;
    bool decidido = false;
    while (lector.Siguiente(linea)) {
        const QString recortada = RecortaBlancos(linea);
        if (recortada.isEmpty()) continue;
        if (!decidido) {
            decidido = true;
            m.separadoTabulador = recortada.contains(QLatin1Char('\t'));
            if (m.separadoTabulador) {
                m.lineaMuestra = recortada;
                m.campos = SeparaCamposTabulador(recortada);
                return m;
            }
        }
        // The added blank closes the last word like the others, so its field is one character
        // wider than the word: a final "73" has length 3.
        const QString muestra = recortada + QLatin1Char(' ');
        if (cabrillo) {
            if (muestra.startsWith(QLatin1String("CONTEST:"))) {
                m.hayConcurso = true;
                m.concurso = RecortaBlancos(muestra.mid(8));
            }
            if (!muestra.startsWith(QLatin1String("QSO:"))) continue;
        }
        m.lineaMuestra = muestra;
        m.campos = SeparaCamposBlancos(muestra);
        return m;
    }
    return m;
}

// Compares in upper case, so "Contest:" is found too. Reading stops at the first QSO line; when
// there is none, the edition stays empty.
CabeceraCabrillo LeeCabeceraCabrillo(LectorLineasTexto& lector) {
    CabeceraCabrillo c;
    QString linea;
    while (lector.Siguiente(linea)) {
        const QString mayus = linea.toUpper();
        if (mayus.startsWith(QLatin1String("CONTEST:"))) c.concurso = mayus.mid(mayus.indexOf(QLatin1Char(':')) + 1);
        if (mayus.startsWith(QLatin1String("QSO:"))) {
            const qsizetype guion = linea.indexOf(QLatin1Char('-'));
            // The four characters before the first dash are the year: in "QSO: 14025 CW
            // 2024-03-10" the dash is at 18, and 14 to 17 hold "2024". With a dash nearer the
            // start, only the characters before it are taken.
            if (guion >= 0) c.edicion = mayus.mid(qMax<qsizetype>(0, guion - 4), qMin<qsizetype>(4, guion));
            break;
        }
    }
    c.concurso = RecortaBlancos(c.concurso);
    return c;
}

// List positions are the numbers that the host answers with, so a field the table lacks becomes ""
// instead of shifting the others. The modes come from two ranges, 12 labels and then 6: mode 12 is
// table field 30. A table without rows gives empty lists.
EtiquetasBanda EtiquetasBanda::Lee(db::Recordset& banda) {
    EtiquetasBanda e;
    if (banda.bof() && banda.eof()) return e;
    banda.moveFirst();
    const auto texto = [&](int i) { return i < banda.fieldCount() ? banda.value(i).toString().trimmed() : QString(); };
    for (int i = 0; i <= 13; ++i) e.bandas.append(texto(i));
    for (int i = 14; i <= 25; ++i) e.modos.append(texto(i));
    for (int i = 30; i <= 35; ++i) e.modos.append(texto(i));
    return e;
}

NormalizadorTexto::NormalizadorTexto(EtiquetasBanda etiquetas, Pregunta banda, Pregunta modo)
    : etiquetas_(std::move(etiquetas)), preguntaBanda_(std::move(banda)), preguntaModo_(std::move(modo)) {}

namespace {

struct Par {
    const char* de;
    const char* a;
};

// Only a whole match counts, and `t` is left untouched when there is none, so the lookups can be
// tried one after another.
bool Busca(std::initializer_list<Par> tabla, const QString& x, QString& t) {
    for (const Par& p : tabla)
        if (x == QLatin1String(p.de)) {
            t = QLatin1String(p.a);
            return true;
        }
    return false;
}

// The leading number of a text, "." as its decimal sign.
double NumeroInicial(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t.at(i) == QLatin1Char(' ')) ++i;
    const qsizetype inicio = i;
    if (i < n && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) ++i;
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) ++i;
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) ++i;
    }
    // A text without digits gives 0. Reading stops at the first character that does not fit:
    // "14.2MHZ" gives 14.2 and "14,2" gives 14.
    bool ok = false;
    const double v = t.mid(inicio, i - inicio).toDouble(&ok);
    return ok ? v : 0.0;
}

bool SoloCifras(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

// The slot number is the band's place in the labels, and the slot holds the text that was answered
// with it. On a match `t` becomes the label; otherwise it is unchanged.
bool NormalizadorTexto::Recordada(QString& t) const {
    for (int i = 0; i <= 13 && i < etiquetas_.bandas.size(); ++i)
        if (!respuestasBanda_[size_t(i)].isEmpty() && respuestasBanda_[size_t(i)] == t) {
            t = etiquetas_.bandas.at(i);
            return true;
        }
    return false;
}

// Tries the readings from the surest to the loosest: a label as it stands, metres, kHz or MHz, the
// part before the decimal sign, a remembered answer, and last the host. The order matters because
// one number can mean two things: "10" is the 10 m band (28) when it is no label, but "10120" in
// kHz becomes "10" and is the 10 MHz band.
void NormalizadorTexto::NormalizaBandaTexto(QString& t) {
    if (t.isEmpty()) return;
    const QStringList& bandas = etiquetas_.bandas;
    QString x = t.toUpper();
    QString y;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const QChar c = x.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('\'')) x[i] = QLatin1Char('.');
        // `y` ends as what comes before the last separator: "14,025" leaves x as "14.025" and y as
        // "14".
        if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('\'')) y = x.left(i);
    }
    if (bandas.contains(x)) {
        t = x;
        return;
    }
    // Without a separator, five or more characters are taken as kHz and lose the last three:
    // "14025" gives "14".
    if (y.isEmpty()) y = t.size() < 5 ? t : t.left(t.size() - 3);
    if (Busca({{"160", "1.8"}, {"80", "3.5"}, {"40", "7"}, {"20", "14"}, {"15", "21"}, {"10", "28"}, {"6", "50"},
               {"2", "144"}, {"0.70", "432"}, {"0.23", "1296"}},
              x, t))
        return;
    if (Busca({{"160M", "1.8"}, {"80M", "3.5"}, {"40M", "7"}, {"20M", "14"}, {"15M", "21"}, {"10M", "28"},
               {"6M", "50"}, {"2M", "144"}, {"70CM", "432"}, {"23CM", "1296"}},
              x, t))
        return;
    // A whole MHz of 23 cm would read as kHz of 160 m.
    if (SoloCifras(x) && x.size() == 4 && x.toInt() >= 1240 && x.toInt() <= 1300) {
        t = QStringLiteral("1296");
        return;
    }
    // Above 1000 the number is read as kHz and x loses its last three digits: "7005" becomes "7",
    // "1830" becomes "1" and then 1.8. It comes after the metres tables, or a shortened "10" would
    // be taken there for 10 m.
    if (NumeroInicial(t) >= 1000.5) x.chop(3);
    if (Busca({{"1", "1.8"}, {"3", "3.5"}, {"7", "7"}, {"10", "10"}, {"14", "14"}, {"17", "18"}, {"18", "18"},
               {"21", "21"}, {"24", "24"}, {"25", "24"}, {"28", "28"}, {"29", "28"}, {"50", "50"}, {"144", "144"},
               {"432", "432"}, {"433", "432"}, {"1296", "1296"}},
              x, t))
        return;
    if (!y.isEmpty()) {
        // A longer whole part keeps its first two digits: "14025.5" has y "14025" and gives "14".
        // In the same way "1296.1" is reduced to "12", which is why "12" stands for 1296 below.
        if (y.size() > 3) y = y.left(2);
        if ((y == QLatin1String("1") && t.size() >= 2))
            y = QStringLiteral("1.8");
        else if (y == QLatin1String("3") && t.size() >= 2)
            y = QStringLiteral("3.5");
        else if (y == QLatin1String("145"))
            y = QStringLiteral("144");
        else if (y == QLatin1String("28") || y == QLatin1String("29"))
            y = QStringLiteral("28");
        else if (y.size() == 3 && y >= QLatin1String("432") && y <= QLatin1String("439") && SoloCifras(y))
            y = QStringLiteral("432");
        else if (y == QLatin1String("12") && t.size() >= 3)
            y = QStringLiteral("1296");
        // Unlike the tables, this looser reading counts only when the logbook has that label; if
        // not, the text goes on to the questions.
        if (bandas.contains(y)) {
            t = y;
            return;
        }
    }
    // Remembered answers come before the question, so that a text repeated on following lines does
    // not ask again. The second call turns the new answer into its label. With -1 nothing is kept:
    // the text stays as read and is asked about when it returns.
    if (Recordada(t)) return;
    if (!preguntaBanda_) return;
    const int i = preguntaBanda_(t, bandas);
    if (i >= 0 && i <= 13) respuestasBanda_[size_t(i)] = t;
    Recordada(t);
}

// True means that the text was answered before, even if the slot has no label, in which case `t`
// is left as it was.
bool NormalizadorTexto::ModoRecordado(QString& t, const QString& x) const {
    for (int c = 0; c <= 20; ++c)
        if (!respuestasModo_[size_t(c)].isEmpty() && respuestasModo_[size_t(c)] == x) {
            if (c < etiquetas_.modos.size()) t = etiquetas_.modos.at(c);
            return true;
        }
    return false;
}

// The question and the memory both use the upper-case text, so "psk" and "PSK" share one answer.
void NormalizadorTexto::NormalizaModoTexto(QString& t) {
    if (t.isEmpty()) return;
    const QString x = t.toUpper();
    if (etiquetas_.modos.contains(x)) {
        t = x;
        return;
    }
    if (ModoRecordado(t, x)) return;
    if (!preguntaModo_) return;
    const int c = preguntaModo_(x, etiquetas_.modos);
    if (c >= 0 && c <= 17) respuestasModo_[size_t(c)] = x;
    ModoRecordado(t, x);
}

// The rows, the normalizer and the sample are held by reference: they must outlive this object.
// The equivalences and the callsign are its own.
LecturaTexto::LecturaTexto(FilasImportacion& filas, NormalizadorTexto& normalizador, const MuestraTexto& muestra,
                           ParesTexto equivalencias, TipoImportacionTexto tipo, QString indicativoBase)
    : filas_(filas),
      normalizador_(normalizador),
      muestra_(muestra),
      equivalencias_(std::move(equivalencias)),
      tipo_(tipo),
      indicativoBase_(std::move(indicativoBase)) {}

// One staged row is open at the top of each turn. A skipped line leaves it open for the next, an
// accepted one stores it and opens another, and the one left over is discarded at the end. On an
// error only the open row is discarded here: those stored before it remain, and r.filas counts
// them.
ResultadoLecturaTexto LecturaTexto::Lee(LectorLineasTexto& lector) {
    ResultadoLecturaTexto r;
    QString linea, error, campo;
    filas_.NuevaFila();
    const bool cabrillo = tipo_ == TipoImportacionTexto::ImportaCabrillo;
    while (lector.Siguiente(linea)) {
        // Counted before the line can be skipped, so the number is the one a text editor shows.
        ++r.linea;
        const QString recortada = RecortaBlancos(linea);
        bool bien = true;
        if (muestra_.separadoTabulador) {
            bool soloTabuladores = true;
            for (QChar c : recortada)
                if (c != QLatin1Char('\t')) soloTabuladores = false;
            if (soloTabuladores) continue;
            if (avance) avance(r.linea, recortada);
            bien = LineaTabulador(recortada, error, campo);
        } else {
            if (cabrillo && !linea.startsWith(QLatin1String("QSO:"))) continue;
            if (recortada.isEmpty()) continue;
            if (avance) avance(r.linea, recortada);
            // The trimmed line is passed because the sample's columns were counted on a trimmed
            // line: indented lines are still cut at the right places.
            bien = LineaBlancos(recortada, error, campo);
        }
        if (!bien) {
            filas_.DescartaFila();
            r.correcto = false;
            // The pieces make one sentence, such as "Error en la línea 12. Falta el indicativo en
            // Dato03"; that is why the error texts begin with a period and end in "en ".
            r.mensaje = QStringLiteral("Error en la línea ") + QString::number(r.linea) + error + campo;
            return r;
        }
        filas_.GuardaFila();
        ++r.filas;
        filas_.NuevaFila();
    }
    filas_.DescartaFila();
    return r;
}

// Cuts by fixed columns, not by words: a field at position 5 with length 6 takes indexes 4 to 9 of
// each line. A line too short for a field gives it an empty value.
bool LecturaTexto::LineaBlancos(const QString& linea, QString& error, QString& campo) {
    for (const CampoTexto& c : muestra_.campos) {
        const QString valor = linea.mid(c.posicion - 1, c.longitud).toUpper();
        if (!AñadeCampoBV(c.nombre, valor, error)) {
            campo = c.nombre;
            return false;
        }
    }
    // After the fields, so that a value from the file wins; the defaults also serve when the field
    // is mapped but empty on this line.
    if (filas_.Valor(QStringLiteral("IndicativoPropio")).toString().isEmpty())
        filas_.PonTexto(QStringLiteral("IndicativoPropio"), indicativoBase_);
    if (filas_.Valor(QStringLiteral("Base")).toString().isEmpty())
        filas_.PonTexto(QStringLiteral("Base"), QStringLiteral("FIJA"));
    return true;
}

// The part is chosen by its ordinal. Trimming has removed blanks but not tabs, so a line whose
// first values are empty keeps the others in their places.
bool LecturaTexto::LineaTabulador(const QString& linea, QString& error, QString& campo) {
    const QStringList partes = linea.split(QLatin1Char('\t'));
    for (const CampoTexto& c : muestra_.campos) {
        const qsizetype n = c.posicion;
        const QString valor = (n >= 1 && n <= partes.size() ? partes.at(n - 1) : partes.last()).toUpper();
        if (!AñadeCampoBV(c.nombre, valor, error)) {
            campo = c.nombre;
            return false;
        }
    }
    return true;
}

namespace {

const QString kErrorFecha = QStringLiteral(". Hay un fecha que no es correcta en ");
const QString kErrorNumero = QStringLiteral(". El dato no es numérico en ");

bool Es(const QString& campo, const char* nombre) {
    return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

QString SinBlancos(QString t) {
    t.remove(QLatin1Char(' '));
    return t;
}

}  // namespace

// Last step for a value: the type of the staging column decides the conversion. A column that the
// staging table lacks is ignored and does not stop the line.
bool LecturaTexto::Guarda(const QString& columna, const QString& texto, QString& error) {
    const db::FieldDef* f = filas_.Columna(columna);
    if (!f) return true;
    QString t = texto;
    switch (f->type) {
        case db::FieldType::Date: {
            if (!ConvierteFechaImportada(t, VarianteFecha::Texto)) {
                error = kErrorFecha;
                return false;
            }
            // An empty date is stored as null.
            filas_.Pon(columna, t.isEmpty() ? QVariant() : QVariant(comun::LeeFecha(t)));
            return true;
        }
        case db::FieldType::Integer:
        case db::FieldType::Long:
        case db::FieldType::Double: {
            if (!VerificaNumeroImportado(t) || t.trimmed() == QLatin1String("-")) {
                error = kErrorNumero;
                return false;
            }
            bool ok = false;
            const double v = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok || !std::isfinite(v)) {
                error = kErrorNumero;
                return false;
            }
            if (f->type == db::FieldType::Double) {
                filas_.Pon(columna, v);
                return true;
            }
            // Whole columns round to the nearest integer, halves to the even one in the default
            // rounding mode: 2,5 is stored as 2 and 3,5 as 4.
            const double entero = std::nearbyint(v);
            // The lower limit is one further from zero, hence -tope - 1: an Integer column takes
            // -32768 to 32767, and 40000 stops the line.
            const double tope = f->type == db::FieldType::Integer ? 32767.0 : 2147483647.0;
            // Beyond the column the value would be lost: the line stops.
            if (entero > tope || entero < -tope - 1) {
                error = kErrorNumero;
                return false;
            }
            filas_.Pon(columna, qint64(entero));
            return true;
        }
        default:
            filas_.PonTexto(columna, t);
            return true;
    }
}

// Finds the logbook field of a numbered text field, adapts the value to it and leaves the storing
// to Guarda. The comparisons with fixed words expect upper case, which both line readers give.
// Each return of false has set `error`.
bool LecturaTexto::AñadeCampoBV(const QString& campoTxt, QString dato, QString& error) {
    // The blank reading brings the blanks after the value: the quotes are
    // looked for around the value itself.
    dato = RecortaBlancos(dato);
    // A quote becomes a blank for the second trim to remove, along with any blanks inside the
    // quotes: "\" 59 \"" ends as 59.
    if (!dato.isEmpty() && dato.front() == QLatin1Char('"')) dato.front() = QLatin1Char(' ');
    if (!dato.isEmpty() && dato.back() == QLatin1Char('"')) dato.back() = QLatin1Char(' ');
    dato = RecortaBlancos(dato);

    QString campo;
    // The first pair with this name wins. A text field without a pair is skipped without error.
    for (const auto& e : equivalencias_)
        if (e.first == campoTxt) {
            campo = e.second;
            break;
        }
    if (campo.isEmpty()) return true;

    if (Es(campo, "Indicativo")) {
        if (dato.isEmpty()) {
            error = QStringLiteral(". Falta el indicativo en ");
            return false;
        }
        QString barra;
        SeparaBarraImportada(dato, barra);
        // Stored here because Guarda, at the end, writes only the column the field is mapped to.
        filas_.PonTexto(QStringLiteral("Barra"), barra);
    } else if (Es(campo, "Banda")) {
        normalizador_.NormalizaBandaTexto(dato);
    } else if (Es(campo, "Modo")) {
        // A Cabrillo log writes phone as "PH" (stored as SSB, as the
        // sidebands are below) and teletype as "RY".
        const QString cabrillo = tipo_ == TipoImportacionTexto::ImportaCabrillo ? dato.trimmed() : QString();
        if (cabrillo == QLatin1String("PH"))
            dato = QStringLiteral("SSB");
        else if (cabrillo == QLatin1String("RY"))
            dato = QStringLiteral("RTTY");
        // "PH" is already settled as SSB and must not raise a question when the labels lack it;
        // "RY", now RTTY, still goes through the labels.
        if (cabrillo != QLatin1String("PH")) normalizador_.NormalizaModoTexto(dato);
        // After the normalizer, so that a sideband label chosen by the host is stored as SSB too.
        if (dato == QLatin1String("LSB") || dato == QLatin1String("USB")) dato = QStringLiteral("SSB");
    } else if (Es(campo, "FechaQso")) {
        if (!ConvierteFechaImportada(dato, VarianteFecha::Texto)) {
            error = kErrorFecha;
            return false;
        }
    } else if (Es(campo, "HoraQso")) {
        ConvierteHoraImportada(dato);
    } else if (Es(campo, "FechaReciboQsl") || Es(campo, "FechaEnvioQsl")) {
        // These fields may hold a yes or no instead of a date: yes becomes today's date, no an
        // empty one. Today is written as text because Guarda converts it again like any other
        // date.
        if (dato == QLatin1String("S") || dato == QLatin1String("Y")) {
            dato = platform::Clock::today().toString(QStringLiteral("dd-MM-yyyy"));
        } else if (dato == QLatin1String("N")) {
            dato.clear();
        } else if (!dato.isEmpty() && !ConvierteFechaImportada(dato, VarianteFecha::Texto)) {
            error = kErrorFecha;
            return false;
        }
    } else if (Es(campo, "RsEnviado") || Es(campo, "RsRecibido")) {
        dato = SinBlancos(dato);
    } else if (Es(campo, "IndicativoPropio")) {
        QString base;
        SeparaBarraImportada(dato, base);
        filas_.PonTexto(QStringLiteral("IndicativoPropio"), dato);
        filas_.PonTexto(QStringLiteral("Base"), base);
        // Both columns are already stored, so Guarda is not needed and the method ends here.
        return true;
    } else if (const db::FieldDef* f = filas_.Columna(campo)) {
        // Only fields without a case above are cut to a width: a text column of size 20 keeps the
        // first 20 characters, and one that declares no size keeps 255.
        int ancho = 0;
        switch (f->type) {
            case db::FieldType::Integer: ancho = 5; break;
            case db::FieldType::Long:
            case db::FieldType::Double: ancho = 11; break;
            case db::FieldType::Date: ancho = 10; break;
            case db::FieldType::Text: ancho = f->size > 0 ? f->size : 255; break;
            default: ancho = 0; break;
        }
        if (!dato.isEmpty()) dato = RecortaBlancos(dato.left(ancho));
    }
    return Guarda(campo, dato, error);
}

}  // namespace bv::importadores
