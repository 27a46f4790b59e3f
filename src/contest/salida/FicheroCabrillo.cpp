/*
 * Turns the rows of `Listados` into one Cabrillo log: the header from the contest's stored
 * settings and the station data, the claimed score, the QSO lines and the end mark. The first row
 * is read before the header, since an empty table means no file and one header line takes a value
 * from it. The exchange layout is then chosen once, and the reader is narrowed to the fields that
 * layout needs. Each row is laid out as bytes when it is printable ASCII and as texts otherwise,
 * by the same template code. The whole log grows in memory and goes to disk at the end, after the
 * reader has been let go.
 */
#include "contest/salida/FicheroCabrillo.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>

#include "comun/Ascii.h"
#include "comun/HoraQso.h"
#include "contest/salida/FicherosSalida.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "qsl/Windows1252.h"

namespace bv::concursos {

namespace {

// The case of the letters does not matter here, unlike in the comparisons made by En.
bool NoAplicable(const QString& valor) {
    return valor.toUpper() == QLatin1String("NO APLICABLE");
}

// A setting marked as not applicable becomes empty, which the header code takes as "write no
// line".
QString Aplicable(const QString& valor) {
    return NoAplicable(valor) ? QString() : valor;
}

bool En(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* v : lista)
        if (valor == QLatin1String(v)) return true;
    return false;
}

// Null and empty values count as 0, and so does text that is no number. Fractions are rounded to
// the nearest integer, halves away from zero: 2.5 gives 3.
qint64 Entero(const QVariant& v) {
    if (v.isNull() || v.toString().isEmpty()) return 0;
    return std::llround(v.toDouble());
}

// Appends blanks until the text after the line's last blank is `ancho` long.
void CompletaUltimaPalabra(QString& linea, int ancho) {
    // Without a blank lastIndexOf gives -1, so the whole line counts as the last word. "A 12" with
    // `ancho` 4 has a word of 2 and gets two blanks.
    const qsizetype blanco = linea.lastIndexOf(QLatin1Char(' '));
    const qsizetype largo = linea.size() - blanco - 1;
    if (largo < ancho) linea += QString(ancho - largo, QLatin1Char(' '));
}

// Printable ASCII only: the bytes of such a text are its characters, and
// a line of them goes to the file as it is.
bool Imprimible(QStringView t) {
    for (const QChar c : t)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    return true;
}

// The bytes of a text of printable ASCII; any other character becomes a
// byte that no line of bytes takes (DEL), so that its row goes as texts.
std::string Bytes(const QString& t) {
    // The string starts out full of DEL and only printable characters overwrite it, so the length
    // always equals that of the text and a DEL marks each character that did not fit.
    std::string b(size_t(t.size()), '\x7f');
    for (qsizetype k = 0; k < t.size(); ++k)
        if (const char16_t u = t[k].unicode(); u >= 32 && u <= 126) b[size_t(k)] = char(u);
    return b;
}

QString Texto(const std::string& t) {
    return QString::fromLatin1(t.data(), qsizetype(t.size()));
}

// The rows of `Listados` in their stored order, read forward once, with the
// fields of the QSO lines (those the table has) into kept buffers: as their
// bytes, and as texts only for a row that is not all printable ASCII (or
// when asked).
class CamposLinea {
public:
    // The first twelve are the formatters' row, in its order.
    enum Campo {
        // The order is shared with `nombres`, `fila` and `bytes` in the constructor, which are
        // indexed by these values. A field added among the first twelve needs an entry in all
        // three; one added later needs its name only, and its buffers come from `otros_` and
        // `otrosBytes_`.
        Indicativo,
        Barra,
        RsEnviado,
        RsRecibido,
        NumeralEnviado,
        NumeralRecibido,
        LiteralEnviado,
        LiteralRecibido,
        QraLocatorEnviado,
        QraLocatorRecibido,
        PuntosEnviados,
        PuntosRecibidos,
        Duplicado,
        Banda,
        Frecuencia,
        Modo,
        FechaQso,
        HoraQso,
        Base,
        Dxcc,
        NumeroQso,
        kCampos
    };
    explicit CamposLinea(const std::shared_ptr<db::Database>& libro) {
        static const char* const nombres[kCampos] = {"Indicativo",
                                                     "Barra",
                                                     "RsEnviado",
                                                     "RsRecibido",
                                                     "NumeralEnviado",
                                                     "NumeralRecibido",
                                                     "LiteralEnviado",
                                                     "LiteralRecibido",
                                                     "QraLocatorEnviado",
                                                     "QraLocatorRecibido",
                                                     "PuntosEnviados",
                                                     "PuntosRecibidos",
                                                     "Duplicado",
                                                     "Banda",
                                                     "Frecuencia",
                                                     "Modo",
                                                     "FechaQso",
                                                     "HoraQso",
                                                     "Base",
                                                     "Dxcc",
                                                     "NumeroQso"};
        QString* const fila[] = {&fila_.Indicativo,         &fila_.Barra,           &fila_.RsEnviado,
                                 &fila_.RsRecibido,         &fila_.NumeralEnviado,  &fila_.NumeralRecibido,
                                 &fila_.LiteralEnviado,     &fila_.LiteralRecibido, &fila_.QraLocatorEnviado,
                                 &fila_.QraLocatorRecibido, &fila_.PuntosEnviados,  &fila_.PuntosRecibidos};
        std::string* const bytes[] = {&bytes_.Indicativo,         &bytes_.Barra,           &bytes_.RsEnviado,
                                      &bytes_.RsRecibido,         &bytes_.NumeralEnviado,  &bytes_.NumeralRecibido,
                                      &bytes_.LiteralEnviado,     &bytes_.LiteralRecibido, &bytes_.QraLocatorEnviado,
                                      &bytes_.QraLocatorRecibido, &bytes_.PuntosEnviados,  &bytes_.PuntosRecibidos};
        static_assert(std::size(fila) == std::size(bytes));
        const db::TableDef def = libro->tableDef(QStringLiteral("Listados"));
        tabla_ = def.name;
        for (int k = 0; k < kCampos; ++k) {
            const bool deFila = k < int(std::size(fila));
            // The first twelve fields are read straight into the row structures that the
            // formatters take, the rest into the spare arrays: Duplicado, number 12, lands in
            // `otros_[0]`.
            campos_[k] = deFila ? fila[k] : &otros_[k - std::size(fila)];
            bytesDe_[k] = deFila ? bytes[k] : &otrosBytes_[k - std::size(fila)];
            // A column the table lacks leaves its name empty. The field then stays out of the
            // SELECT and reads as empty instead of making the statement fail.
            const int c = def.fieldIndex(QString::fromLatin1(nombres[k]));
            if (c >= 0) nombres_[k] = QLatin1Char('"') + def.fields[c].name + QLatin1Char('"');
        }
        prepara(libro, false);
    }
    // The next row; false after the last one.
    bool lee() {
        if (!filas_->next()) return false;
        // Reached once next() has given a row, so the statement kept by estrecha can go now. When
        // no further row exists it stays until the reader itself is destroyed.
        antes_.reset();
        rowid_ = filas_->integer(0);
        textos_ = false;
        unsigned fuera = 0;  // a byte that is not printable ASCII
        for (int k = 0; k < kCampos; ++k) {
            std::string& b = *bytesDe_[k];
            // The field is not in the statement; clearing it keeps a value from an earlier row
            // from showing up here.
            if (columna_[k] < 0) {
                b.clear();
                continue;
            }
            // A few bytes each: copied and checked in one plain loop.
            const QByteArrayView v = filas_->bytes(columna_[k]);
            const qsizetype n = v.size();
            b.resize(size_t(n));
            char* d = b.data();
            const char* o = v.data();
            for (qsizetype i = 0; i < n; ++i) {
                d[i] = o[i];
                // One unsigned comparison tests both ends of the range 32 to 126. A blank gives 0
                // and "~" gives 94, both accepted; 127 gives 95, and a line feed (10) wraps round
                // to a huge number, both refused. The results are gathered with OR, so the loop
                // needs no branch.
                fuera |= unsigned(static_cast<unsigned char>(o[i]) - 32u > 94u);
            }
        }
        imprimible_ = fuera == 0;
        return true;
    }
    // Every field of the row is printable ASCII.
    bool imprimible() const { return imprimible_; }
    // The fields of the row as texts, for operator[] and fila().
    void textos() {
        // The texts are made at most once per row and only on demand; lee() clears the flag for
        // the next row. A row that goes out as bytes never pays for them.
        if (textos_) return;
        textos_ = true;
        for (int k = 0; k < kCampos; ++k) {
            if (columna_[k] >= 0)
                filas_->text(columna_[k], *campos_[k]);
            else
                campos_[k]->clear();
        }
    }
    // From the next row on, field `k` is no longer read and stays empty:
    // the layout of the log prints nothing from it.
    void deja(Campo k) {
        // The column leaves the SELECT when prepara composes the next statement, so estrecha has
        // to follow the calls to deja; until then lee() would go on filling the field. Both
        // buffers are cleared so that the current row, too, shows the field as empty.
        nombres_[k].clear();
        campos_[k]->clear();
        bytesDe_[k]->clear();
    }
    // The rows after the current one, through a statement of only the
    // fields still read. The earlier statement is kept until the new one
    // has its first row, so that both read the same state of the table;
    // the current row's texts are read before.
    void estrecha(const std::shared_ptr<db::Database>& libro) {
        // This has to come before `filas_` is moved away, because the texts are read from it. It
        // also sets `textos_`, so a later textos() for this same row does not turn to the new
        // statement, which stands on no row yet.
        textos();
        antes_ = std::move(filas_);
        prepara(libro, true);
    }
    const QString& operator[](Campo k) const { return *campos_[k]; }
    const std::string& bytes(Campo k) const { return *bytesDe_[k]; }
    const FilaCabrillo& fila() const { return fila_; }
    const FilaBytes& filaBytes() const { return bytes_; }

private:
    void prepara(const std::shared_ptr<db::Database>& libro, bool despues) {
        QStringList columnas{QStringLiteral("rowid")};
        for (int k = 0; k < kCampos; ++k) {
            // The size before the append is the column's index. The rowid holds index 0, so the
            // first field kept gets 1; with the third field dropped the fields run 1, 2, -1, 3.
            columna_[k] = nombres_[k].isEmpty() ? -1 : int(columnas.size());
            if (!nombres_[k].isEmpty()) columnas << nombres_[k];
        }
        // Ordering by rowid is what lets the narrowed statement go on exactly where the first one
        // stopped: the rows with a greater rowid are the ones not read yet.
        filas_ = std::make_unique<db::PreparedQuery>(
            libro, QStringLiteral("SELECT %1 FROM \"%2\"%3 ORDER BY rowid")
                       .arg(columnas.join(u','), tabla_,
                            despues ? QStringLiteral(" WHERE rowid > CAST(?1 AS INTEGER)") : QString()));
        // The parameters travel as texts, hence the CAST to INTEGER in the statement, which makes
        // the comparison with the rowid a numeric one.
        filas_->run(despues ? QStringList{QString::number(rowid_)} : QStringList{});
    }

    std::unique_ptr<db::PreparedQuery> filas_, antes_;
    QString tabla_;
    QString nombres_[kCampos];  // the quoted column of each field read; empty for none
    qint64 rowid_ = 0;
    bool imprimible_ = false, textos_ = false;
    FilaCabrillo fila_;
    // 12 is the number of fields held in `fila_` and `bytes_`; it must change together with the
    // arrays in the constructor.
    QString otros_[kCampos - 12];
    // These pointers, like those of `bytesDe_`, lead into this very object. A reader must
    // therefore stay where it was built: a moved one would still point into its source.
    QString* campos_[kCampos];
    FilaBytes bytes_;
    std::string otrosBytes_[kCampos - 12];
    std::string* bytesDe_[kCampos];
    // The index of each field in the present statement, or -1 when it is not read; prepara sets it
    // anew for each statement.
    int columna_[kCampos];
};

// Each layout on texts and on bytes, chosen by the row's kind (the
// layout by columns is called by its own name: its worked country differs).
namespace formatos {
using ascii::FormateaCabrilloDie;
using ascii::FormateaCabrilloIota;
using ascii::FormateaCabrilloNumLetrasPartidas;
using ascii::FormateaCabrilloRstLetras;
using ascii::FormateaCabrilloRstLetrasONum;
using ascii::FormateaCabrilloRstLetrasPartidas;
using ascii::FormateaCabrilloRstLetrasPuntos;
using ascii::FormateaCabrilloRstNumeralLetras;
using ascii::FormateaCabrilloRstNumOLetras;
using ascii::FormateaCabrilloRstZona;
using ascii::FormateaCabrilloRstZonaLetras;
using concursos::FormateaCabrilloDie;
using concursos::FormateaCabrilloIota;
using concursos::FormateaCabrilloNumLetrasPartidas;
using concursos::FormateaCabrilloRstLetras;
using concursos::FormateaCabrilloRstLetrasONum;
using concursos::FormateaCabrilloRstLetrasPartidas;
using concursos::FormateaCabrilloRstLetrasPuntos;
using concursos::FormateaCabrilloRstNumeralLetras;
using concursos::FormateaCabrilloRstNumOLetras;
using concursos::FormateaCabrilloRstZona;
using concursos::FormateaCabrilloRstZonaLetras;

// The worked station's call, with its portable part joined when the row has one. The byte version
// comes from `ascii`, so a layout can call the same name for both kinds of row.
QString Trabajado(const FilaCabrillo& f) {
    QString trabajado = f.Indicativo;
    if (!f.Barra.isEmpty()) paises::UneIndicativoBarra(trabajado, f.Barra);
    return trabajado;
}
using ascii::Trabajado;

bool Vacio(const QString& t) {
    return t.isEmpty();
}
bool Vacio(const std::string& t) {
    return t.empty();
}
// Gives a view, not a copy, so it holds only while the row's buffer is unchanged. A text shorter
// than `n` comes back whole.
QStringView Izquierda(const QString& t, qsizetype n) {
    return QStringView(t).left(n);
}
std::string_view Izquierda(const std::string& t, qsizetype n) {
    return std::string_view(t).substr(0, size_t(n));
}
}  // namespace formatos


// The layout of the exchange, chosen once for the log.
enum class Disposicion {
    // Two values share the formatter of another one: Psk is the layout by columns with a "0" added
    // at column 81, and DrcgRtty goes through the same case as RstZona.
    Partidas, RstNumeralLetras, RstNumOLetras, RstLetras, RstZona, StewPerry, RstLetrasONum,
    RstLetrasPartidas, Psk, Die, DrcgRtty, RstLetrasPuntos, Columnas, Iota, CqWwRtty
};

// Picks the line type that fits the row: QChar cells for texts, char cells for bytes.
template <class T>
using LineaPara = LineaDe<std::conditional_t<std::is_same_v<T, QString>, QChar, char>>;

const QString& ComoTexto(const QString& t) {
    return t;
}
QString ComoTexto(const std::string& t) {
    return Texto(t);
}
template <class T>
T DeTexto(const QString& t) {
    if constexpr (std::is_same_v<T, QString>)
        return QString(t.constData(), t.size());  // a copy: the row's buffers are read over in place
    else
        return Bytes(t);
}

// The log's own texts of its QSO lines and the fields worked out from a
// few values of its rows (a log has a few bands, frequencies, modes and
// bases), as texts or as bytes.
template <class T>
struct DelLog {
    T qso, propio, transmisor, locator, cero, fija;
    struct Frecuencia {
        T banda, frecuencia, campo;
    };
    std::vector<Frecuencia> frecuencias;
    struct Modo {
        T modo, codigo;
    };
    std::vector<Modo> modos;
    T base, propioConBase;  // the last base other than the fixed one, and the own call with it
    // Tells "nothing worked out yet" from "worked out for an empty base". Without it a first row
    // with an empty base would match the empty `base` and get an empty own call.
    bool conBase = false;

    DelLog(const QString& propioBase, const QString& tx, const QString& locatorPropio)
        : qso(DeTexto<T>(QStringLiteral("QSO:"))),
          propio(DeTexto<T>(propioBase)),
          transmisor(DeTexto<T>(tx)),
          locator(DeTexto<T>(locatorPropio)),
          cero(DeTexto<T>(QStringLiteral("0"))),
          fija(DeTexto<T>(QStringLiteral("FIJA"))) {}
    // The pair of band and frequency is the key, because the field depends on both. The reference
    // points into the vector and holds until the next call, which may add an entry or empty the
    // list.
    const T& frecuencia(const T& banda, const T& kHz) {
        for (const Frecuencia& f : frecuencias)
            if (f.banda == banda && f.frecuencia == kHz) return f.campo;
        // A cap for logs with many different frequencies: when a 65th pair arrives the list starts
        // afresh, which costs some repeated work but does not change a result.
        if (frecuencias.size() == 64) frecuencias.clear();
        frecuencias.push_back({DeTexto<T>(ComoTexto(banda)), DeTexto<T>(ComoTexto(kHz)),
                               DeTexto<T>(FrecuenciaCabrillo(ComoTexto(banda), ComoTexto(kHz)))});
        return frecuencias.back().campo;
    }
    // The version is not part of the key, so one object may serve a single version only. That
    // holds here, as `v3` is fixed for the whole file.
    const T& modo(const T& m, bool v3) {
        for (const Modo& x : modos)
            if (x.modo == m) return x.codigo;
        if (modos.size() == 64) modos.clear();
        modos.push_back({DeTexto<T>(ComoTexto(m)), DeTexto<T>(ModoCabrillo(ComoTexto(m), v3))});
        return modos.back().codigo;
    }
    // The own call of a QSO made from `b`.
    const T& propioDe(const T& b) {
        // A QSO from the fixed station carries the plain own call. For another base the call is
        // worked out once and kept while the following rows have the same base.
        if (b == fija) return propio;
        if (!conBase || base != b) {
            // Begins from the plain call each time, so the portable parts of successive bases do
            // not pile up.
            QString p = ComoTexto(propio);
            paises::UneIndicativoBarra(p, ComoTexto(b));
            base = DeTexto<T>(ComoTexto(b));
            propioConBase = DeTexto<T>(p);
            conBase = true;
        }
        return propioConBase;
    }
};
}  // namespace

// The frequency field of a QSO line. A band in MHz becomes kHz or a band name: "7" gives " 7000"
// and "1296" gives " 1.2G". On the bands up to 50 listed below, a logged frequency takes its place
// without its decimals: "14" with "14025.5" gives "14025", and a decimal comma is cut the same
// way. On higher bands the logged frequency is ignored.
QString FrecuenciaCabrillo(const QString& banda, const QString& frecuencia) {
    QString campo;
    bool ok = false;
    // `ok` guards the range tests below; a band that is no number falls through to the last branch
    // and goes out as it stands.
    const double mhz = banda.toDouble(&ok);
    if (En(banda, {"144", "432", "50", "222", "902"}))
        campo = banda;
    else if (banda == QLatin1String("1.8"))
        campo = QStringLiteral("1800");
    else if (banda == QLatin1String("3.5"))
        campo = QStringLiteral("3500");
    else if (ok && mhz >= 1240 && mhz < 1300)
        campo = QStringLiteral("1.2G");
    else if (ok && mhz >= 2300 && mhz < 2450)
        campo = QStringLiteral("2.3G");
    else if (ok && mhz >= 3300 && mhz < 3500)
        campo = QStringLiteral("3.4G");
    else if (ok && mhz >= 5650 && mhz < 5925)
        campo = QStringLiteral("5.7G");
    else if (ok && mhz >= 10000 && mhz < 10500)
        campo = QStringLiteral("10G");
    else if (ok && mhz >= 24000 && mhz < 24250)
        campo = QStringLiteral("24G");
    else if (ok && mhz * 1000 < 100000)
        campo = QString::number(qint64(std::llround(mhz * 1000)));
    else
        campo = banda;
    // Whole kilohertz: a frequency imported to the hertz keeps its decimals.
    if (!frecuencia.isEmpty() && En(banda, {"1.8", "3.5", "7", "14", "21", "28", "50"}))
        campo = frecuencia.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(','), 0, 0);
    // Five places, columns 6 to 10 of the line, filled from the left. A longer text is not cut, so
    // it would reach past its field.
    return campo.rightJustified(5, QLatin1Char(' '));
}

// The names are compared exactly as stored, with their case. "PSK31" gives "DG" in 3.0 and "PS" in
// 2.0, while a mode not listed, such as "FT8", gives "DG" and "RY".
QString ModoCabrillo(const QString& modo, bool version3) {
    if (modo == QLatin1String("CW")) return QStringLiteral("CW");
    if (modo == QLatin1String("RTTY")) return QStringLiteral("RY");
    if (modo == QLatin1String("FM")) return QStringLiteral("FM");
    if (En(modo, {"AM", "SSB", "USB", "LSB"})) return QStringLiteral("PH");
    if (modo.contains(QLatin1String("PSK"))) return version3 ? QStringLiteral("DG") : QStringLiteral("PS");
    // Any other mode is a data mode; 2.0 names data only as RTTY.
    return version3 ? QStringLiteral("DG") : QStringLiteral("RY");
}

QString NombreFicheroCabrillo(const SalidaConcurso& s) {
    QString base = s.IndicativoEstacionBase;
    QString barra;
    paises::SeparaIndicativoBarra(base, barra);
    // Any slash still in the call would be read as a folder separator when the file is created;
    // the band gets the same treatment. Per band the name is the call, "-", the band and ".LOG".
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString banda = s.BandaListado;
    banda.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return base + (s.ListasPorBanda ? QLatin1Char('-') + banda : QString()) + QStringLiteral(".LOG");
}

// Expects `Listados` to be filled already for the whole log or for `BandaListado`. Without rows it
// returns at once, leaving no file and no recorded name.
void EscribeFicheroCabrillo(SalidaConcurso& s) {
    db::Database& libro = *s.Libro;
    // Held in an optional so that it can be destroyed before the file is written, and built in
    // place because its pointers lead into itself.
    std::optional<CamposLinea> lector(std::in_place, s.Libro);
    CamposLinea& campos = *lector;
    using C = CamposLinea;
    // This row is not lost: it stays current through the header and is the first one the QSO loop
    // handles. Its texts are needed at once, as the header may print its LiteralEnviado.
    if (!campos.lee()) return;
    campos.textos();

    DatosCabrillo d;
    // Without a contest database `d` keeps its defaults, and the log is written from those.
    if (!s.BaseConcursos.isEmpty()) LeeResumenCabrillo(s.BaseConcursos, s.Ajuste(0), d);
    const QString concurso = s.Ajuste(1);
    QString contest = concurso;
    // The name without a remark in brackets: "NAME (X)" becomes "NAME". The short form goes into
    // the header and most header tests; `concurso` keeps the full name, which the score and some
    // layouts compare with.
    if (const qsizetype p = contest.indexOf(QLatin1Char('(')); p >= 0) contest = contest.left(p);
    contest = contest.trimmed();
    const QString& tag = d.Concurso;
    const bool v3 = tag == QLatin1String("CABRILLO 3.0");

    // 4, 5. Category values.
    QString categoria = d.Categoria;
    // Version 2.0 has a single CATEGORY line, so band, power and mode are joined to it:
    // "SINGLE-OP" with "ALL", "HIGH" and "CW" gives "SINGLE-OP ALL HIGH CW". For the type "OTRO"
    // the category stays as entered.
    if (tag != QLatin1String("OTRO"))
        for (const QString& v : {d.Banda, d.Potencia, d.Modo})
            if (!NoAplicable(v)) categoria += QLatin1Char(' ') + v;
    QString bandaCat = Aplicable(d.Banda);
    // In this contest the band category follows the band being listed rather than the stored
    // setting, but only when a band category applies at all. Other bands keep the stored value.
    if (concurso == QLatin1String("CNFM") && !bandaCat.isEmpty()) {
        if (s.BandaListado == QLatin1String("144")) bandaCat = QStringLiteral("2M");
        if (s.BandaListado == QLatin1String("432")) bandaCat = QStringLiteral("432");
        if (s.BandaListado == QLatin1String("1296")) bandaCat = QStringLiteral("1.2G");
    }
    const QString tx = Aplicable(d.Tx), overlay = Aplicable(d.Overlay);

    // 6, 7. Claimed score.
    qint64 puntos = 0, multis = 0;
    {
        auto resumen = libro.openRecordset(QStringLiteral("SELECT Puntos, Multi FROM Resumen"),
                                           db::RecordsetType::Snapshot);
        for (; !resumen->eof(); resumen->moveNext()) {
            puntos += Entero(resumen->value(0));
            multis += Entero(resumen->value(1));
        }
    }
    // A multiplier sum of 0 counts as 1, so that 120 points without multipliers claim 120 and not
    // 0; with 5 multipliers they claim 600.
    qint64 total = puntos * (multis == 0 ? 1 : multis);
    // For these contests the total shown in the window takes precedence. A text that is not a
    // plain whole number, such as an empty one or "1.250", fails to convert and the computed total
    // stands.
    if (En(concurso, {"SPDX-RTTY", "VOLTA-RTTY", "COMBINADO DE MARZO", "NACIONAL DE V-U-SHF"})) {
        bool ok = false;
        const qint64 ventana = s.TotalVentana.trimmed().toLongLong(&ok);
        if (ok) total = ventana;
    } else if (concurso == QLatin1String("CNFM")) {
        // The claim is weighted by band: 300 becomes 600 on 432 and 1500 on 1296, and stays 300
        // elsewhere.
        if (s.BandaListado == QLatin1String("432")) total *= 2;
        if (s.BandaListado == QLatin1String("1296")) total *= 5;
    }

    QByteArray texto;
    // Cabrillo is ASCII: names and addresses lose their accents.
    auto linea = [&](const QString& l) {
        // A line already printable ASCII (every QSO line of a plain log) goes
        // in as its bytes, in one pass.
        const qsizetype inicio = texto.size();
        // Room for the characters and the line end. The start is kept as an offset because
        // resizing may move the buffer, so the pointer is taken afterwards.
        texto.resize(inicio + l.size() + 2);
        char* p = texto.data() + inicio;
        for (const QChar c : l) {
            const char16_t u = c.unicode();
            // The part already copied is cut off first; otherwise the beginning of the line would
            // stand in the file twice once the converted line is appended.
            if (u < 32 || u > 126) {
                texto.truncate(inicio);
                qsl::Anade1252(texto, comun::TextoAscii(l));
                texto += "\r\n";
                return;
            }
            *p++ = char(u);
        }
        p[0] = '\r';
        p[1] = '\n';
    };
    const QString localizacion = v3 ? QStringLiteral("LOCATION: DX") : QStringLiteral("ARRL-SECTION: DX");

    linea(v3 ? QStringLiteral("START-OF-LOG: 3.0") : QStringLiteral("START-OF-LOG: 2.0"));
    // This test and the three that follow exclude one another, so a log gets at most one location
    // line, and none for the remaining contests.
    if (contest.startsWith(QLatin1String("ARRL"))) linea(localizacion);
    // In 3.0 the location is the literal sent in the first row of the listing, so it is taken to
    // be the same for the whole log.
    if (contest == QLatin1String("CQ-WW-RTTY"))
        linea(v3 ? QStringLiteral("LOCATION: ") + campos[C::LiteralEnviado] : localizacion);
    if (En(contest, {"IARU-HF", "CQ-VHF", "SCC-RTTY"})) linea(localizacion);
    if (contest.startsWith(QLatin1String("REF-")))
        linea(v3 ? localizacion : QStringLiteral("REF-SETION: DX"));
    linea(QStringLiteral("CONTEST: ") + contest);
    linea(QStringLiteral("CALLSIGN: ") + s.IndicativoEstacionBase);
    // 2.0 packs the category into one line, 3.0 spreads it over one line per aspect.
    if (!v3) {
        linea(QStringLiteral("CATEGORY: ") + categoria);
    } else {
        const std::pair<const char*, QString> lineas[] = {{"CATEGORY-OPERATOR: ", d.Categoria},
                                                          {"CATEGORY-ASSISTED: ", Aplicable(d.Asistido)},
                                                          {"CATEGORY-BAND: ", bandaCat},
                                                          {"CATEGORY-MODE: ", Aplicable(d.Modo)},
                                                          {"CATEGORY-POWER: ", Aplicable(d.Potencia)},
                                                          {"CATEGORY-STATION: ", Aplicable(d.Estacion)},
                                                          {"CATEGORY-TIME: ", Aplicable(d.Time)},
                                                          {"CATEGORY-TRANSMITTER: ", tx}};
        // Values that do not apply were turned into empty ones above, and their lines are left out
        // altogether.
        for (const auto& [clave, valor] : lineas)
            if (!valor.isEmpty()) linea(QString::fromLatin1(clave) + valor);
    }
    if (!overlay.isEmpty()) linea(QStringLiteral("CATEGORY-OVERLAY: ") + overlay);
    linea(QStringLiteral("EMAIL: ") + d.Email);
    linea(QStringLiteral("OPERATORS: ") + d.Operators);
    linea(QStringLiteral("CLAIMED-SCORE: ") + QString::number(total));
    linea(QStringLiteral("CLUB: "));
    linea(QStringLiteral("CREATED-BY: Brivante Versión 4.00"));
    linea(QStringLiteral("NAME: ") + s.OperadorEstacionBase);
    linea(QStringLiteral("ADDRESS: ") + s.DireccionEstacionBase);
    linea(QStringLiteral("ADDRESS: ") + s.CodigoPostalEstacionBase + QLatin1Char(' ') +
          s.PoblacionEstacionBase + QStringLiteral(" (") + s.ProvinciaEstacionBase + QLatin1Char(')'));
    linea(s.PaisEstacionBase.startsWith(QLatin1String("EA"))
              ? QStringLiteral("ADDRESS: SPAIN")
              : QStringLiteral("ADDRESS: ") + s.PaisEstacionBase);
    const std::pair<QString, QString> pausas[] = {{d.OffTimeInicio1, d.OffTimeFinal1},
                                                  {d.OffTimeInicio2, d.OffTimeFinal2},
                                                  {d.OffTimeInicio3, d.OffTimeFinal3}};
    // The start decides: a pause without one is skipped, even if it has an end.
    for (const auto& [inicio, final] : pausas)
        if (!inicio.isEmpty()) linea(QStringLiteral("OFFTIME: ") + inicio + QLatin1Char(' ') + final);
    linea(QStringLiteral("SOAPBOX: ") + s.Ajuste(60));

    // QSO lines.
    const bool tablaA =
        En(tag, {"NAQP-CW",      "NAQP-RTTY",  "NAQP-SSB",  "NA-SPRINT-CW", "NA-SPRINT-SSB", "NA-SPRINT-RTTY",
                 "BARTG-RTTY",   "TARA-RTTY",  "NEQP",      "CQ-WW-CW",     "CQ-WW-SSB",     "CQ-160-CW",
                 "CQ-160-SSB",   "CQ-WPX-SSB", "CQ-WPX-CW", "CQ-WPX-RTTY",  "CQ-VHF",        "ARRL-10",
                 "ARRL-DX-SSB",  "ARRL-DX-CW", "ARRL-160",  "ARRL-VHF-JAN", "ARRL-VHF-JUN",  "ARRL-VHF-SEP",
                 "ARRL-UHF-AUG", "ARRL-RTTY",  "IARU-HF",   "STEW-PERRY"});
    const bool sprintDce = concurso.startsWith(QLatin1String("SPRINT DCE 1.0"));
    std::optional<db::PreparedQuery> literalLogueado;
    // Gives back the received literal with the dashes it was logged with. If the listing has
    // "ANNTX" and the log "ANN-TX", removing the dash makes them equal and "ANN-TX" is used; had
    // the log "ANN-MA", "ANNTX" would stay. A row without a QSO number, or one not found, keeps
    // the listing's text. The statement is prepared on the first call, so other layouts never open
    // it.
    auto LiteralRecibidoLogueado = [&](const QString& numero, const QString& listado) {
        if (!literalLogueado)
            literalLogueado.emplace(s.Libro, QStringLiteral("SELECT LiteralRecibido FROM LibroRidedir WHERE "
                                                            "Concurso = ? AND Edicion = ? AND NumeroQso = ?"));
        if (numero.isEmpty()) return listado;
        literalLogueado->run({s.Ajuste(1), s.Ajuste(2), numero});
        QString logueado;
        if (literalLogueado->next()) literalLogueado->text(0, logueado);
        // Only the same letters: a literal the listing changed otherwise is the listing's.
        QString sin = logueado;
        sin.remove(QLatin1Char('-'));
        return sin == listado ? logueado : listado;
    };
    // The layout by columns is the fallback for whatever the tests below do not match.
    Disposicion disposicion = Disposicion::Columnas;
    // `propioAntes` says that the own call is put at column 31 before the layout runs; otherwise
    // the layout itself receives the call as an argument.
    bool naqp = false, propioAntes = false;
    // The order matters: the listed types come first, then "OTRO" by the short contest name, and
    // only for the remaining types do the full names decide.
    if (tablaA) {
        propioAntes = true;
        naqp = En(tag, {"NAQP-CW", "NAQP-RTTY", "NAQP-SSB"});
        if (naqp || En(tag, {"NA-SPRINT-CW", "NA-SPRINT-SSB", "NA-SPRINT-RTTY"}))
            disposicion = Disposicion::Partidas;
        else if (tag == QLatin1String("BARTG-RTTY"))
            disposicion = Disposicion::RstNumeralLetras;
        else if (tag == QLatin1String("TARA-RTTY"))
            disposicion = Disposicion::RstNumOLetras;
        else if (tag == QLatin1String("NEQP"))
            disposicion = Disposicion::RstLetras;
        else if (En(tag, {"CQ-WW-CW", "CQ-WW-SSB"}))
            disposicion = Disposicion::RstZona;
        else if (tag == QLatin1String("STEW-PERRY"))
            disposicion = Disposicion::StewPerry;
        else
            disposicion = Disposicion::RstLetrasONum;
    } else if (tag == QLatin1String("OTRO")) {
        if (contest == QLatin1String("ANARTS-RTTY")) {
            propioAntes = true;
            disposicion = Disposicion::RstLetrasPartidas;
        } else if (En(contest, {"EA-PSK31", "EA-PSK63"})) {
            disposicion = Disposicion::Psk;
        } else if (contest == QLatin1String("CONCURSO DIE")) {
            disposicion = Disposicion::Die;
        } else if (contest == QLatin1String("DRCG-RTTY")) {
            propioAntes = true;
            disposicion = Disposicion::DrcgRtty;
        } else if (contest != QLatin1String("BARTG-SPRINT") && sprintDce) {
            disposicion = Disposicion::RstLetrasPuntos;
        }
    } else if (concurso == QLatin1String("RSGB-IOTA")) {
        disposicion = Disposicion::Iota;
    } else if (concurso == QLatin1String("CQ-WW-RTTY")) {
        propioAntes = true;
        disposicion = Disposicion::CqWwRtty;
    } else if (sprintDce) {
        disposicion = Disposicion::RstLetrasPuntos;
    }
    const QString transmisor = tx == QLatin1String("ONE")         ? QStringLiteral("0")
                               : tx == QLatin1String("TWO")       ? QStringLiteral("2")
                               : tx == QLatin1String("UNLIMITED") ? QStringLiteral("3")
                                                                  : QString();
    // Only the fields the layout prints are read from here on.
    if (disposicion != Disposicion::Partidas) campos.deja(C::NumeroQso);
    // The worked country is read for a single contest under the layout by columns; in the other
    // logs it stays empty.
    if (disposicion != Disposicion::Columnas || contest != QLatin1String("070 CLUB PSKFEST"))
        campos.deja(C::Dxcc);
    if (disposicion != Disposicion::RstLetrasPuntos) {
        campos.deja(C::PuntosEnviados);
        campos.deja(C::PuntosRecibidos);
    }
    // Psk is laid out by columns as well, so the item settings of the window hold for it too.
    const bool columnas = disposicion == Disposicion::Columnas || disposicion == Disposicion::Psk;
    if (disposicion != Disposicion::StewPerry && !(columnas && d.LocatorEnv)) campos.deja(C::QraLocatorEnviado);
    if (disposicion != Disposicion::StewPerry && !(columnas && d.LocatorRec)) campos.deja(C::QraLocatorRecibido);
    if (columnas) {
        // The exchange's items the contest's settings leave out.
        if (!d.RstEnv) campos.deja(C::RsEnviado);
        if (!d.RstRec) campos.deja(C::RsRecibido);
        if (!d.LetrasEnv) campos.deja(C::LiteralEnviado);
        if (!d.LetrasRec) campos.deja(C::LiteralRecibido);
        // The number is dropped only when neither number nor letters are wanted; the letters
        // setting alone is enough to keep it at hand for the layout.
        if (!d.NumeralEnv && !d.LetrasEnv) campos.deja(C::NumeralEnviado);
        if (!d.NumeralRec && !d.LetrasRec) campos.deja(C::NumeralRecibido);
    }
    // Must follow the last deja, since the new statement is composed from the names still left.
    // The current row stays readable through its stored texts and bytes.
    campos.estrecha(s.Libro);
    const bool ceroFinal = concurso == QLatin1String("CQ SA SSB");
    // The width to which the last word of a QSO line is filled up: 6 when a locator or letters are
    // received, 4 for a number alone, and 0 for no filling. With 4, a closing "12" gets two
    // blanks.
    const int anchoUltima = d.LocatorRec || d.LetrasRec ? 6 : d.NumeralRec ? 4 : 0;
    // Worked out once for the byte version of the layout by columns; the text version gets the two
    // contest names instead.
    const ReglasColumnas reglas = ReglasDe(concurso, contest);
    LineaCabrillo l;
    LineaBytes lb;
    QString escrita;  // one buffer for every line written
    // Two sets, because rows of both kinds may alternate in one log and each needs the shared
    // texts in its own form.
    DelLog<QString> delTextos(s.IndicativoEstacionBase, transmisor, s.Ajuste(48));
    DelLog<std::string> delBytes(s.IndicativoEstacionBase, transmisor, s.Ajuste(48));
    // The rows of printable ASCII go as their bytes when the log's own texts
    // are too.
    const bool bytesDelLog = Imprimible(QStringView(s.IndicativoEstacionBase)) &&
                             Imprimible(QStringView(transmisor)) && Imprimible(QStringView(s.Ajuste(48))) &&
                             Imprimible(QStringView(contest));
    // The line of the current row, from its texts or from its bytes; false
    // when a line of bytes cannot be made (a text it takes from elsewhere is
    // not printable ASCII).
    auto ponLinea = [&]<class T>(LineaPara<T>& l, DelLog<T>& del) -> bool {
        constexpr bool bytes = std::is_same_v<T, std::string>;
        auto campo = [&](C::Campo k) -> const T& {
            if constexpr (bytes)
                return campos.bytes(k);
            else
                return campos[k];
        };
        const FilaDe<T>* fila;
        if constexpr (bytes)
            fila = &campos.filaBytes();
        else
            fila = &campos.fila();
        const FilaDe<T>& f = *fila;
        // The reference points into the list kept by `del`. It stays good for the whole line
        // because modo() is called once per line.
        const T& modo = del.modo(campo(C::Modo), v3);
        const T& hora = campo(C::HoraQso);
        // Column numbers start at 1: "QSO:" fills 1 to 4, the frequency begins at 6, the mode at
        // 12, the date fills 15 to 24, the time begins at 26 and the own call at 31.
        l.Coloca(1, del.qso);
        l.Coloca(6, del.frecuencia(campo(C::Banda), campo(C::Frecuencia)));
        l.Coloca(12, modo);
        l.Coloca(15, formatos::Izquierda(campo(C::FechaQso), 10));  // the date of "yyyy-MM-ddTHH:mm:ss"
        // A row without a time leaves the columns from 26 blank instead of printing an invented
        // hour.
        if (!formatos::Vacio(hora)) {
            typename T::value_type cifras[4];
            const qsizetype n = comun::HoraCuatroCifras(hora.data(), qsizetype(hora.size()), cifras);
            l.Coloca(26, typename LineaPara<T>::Vista(cifras, n));
        }
        const T& propio = del.propioDe(campo(C::Base));
        // The text layout finds the worked country in `d`; the byte layout gets it as an argument,
        // so `d` stays untouched on that path.
        if constexpr (!bytes) {
            // A copy, so that the next row reads over the field's buffer in place.
            if (d.Dxcc != campos[C::Dxcc]) d.Dxcc = QString(campos[C::Dxcc].constData(), campos[C::Dxcc].size());
        }
        auto porColumnas = [&] {
            if constexpr (bytes)
                ascii::FormateaCabrilloColumnas(l, f, propio, d, campos.bytes(C::Dxcc), reglas);
            else
                FormateaCabrilloColumnas(l, f, propio, d, concurso, contest);
        };
        if (propioAntes) l.Coloca(31, propio);

        switch (disposicion) {
            // Works on a copy of the row, so the reader's own buffers are not altered by the
            // replaced literal. The logged literal comes from another table and may hold
            // characters the listing does not, so it is checked on its own; a false answer makes
            // the caller do the row again as texts.
            case Disposicion::Partidas: {
                // The name and the location received, as logged: the listing
                // drops the "-" between them.
                FilaDe<T> partida = f;
                const QString logueado =
                    LiteralRecibidoLogueado(ComoTexto(campo(C::NumeroQso)), ComoTexto(f.LiteralRecibido));
                if constexpr (bytes)
                    if (!Imprimible(QStringView(logueado))) return false;
                partida.LiteralRecibido = DeTexto<T>(logueado);
                formatos::FormateaCabrilloNumLetrasPartidas(l, partida, !naqp);
                break;
            }
            case Disposicion::RstNumeralLetras:
                formatos::FormateaCabrilloRstNumeralLetras(l, f);
                break;
            case Disposicion::RstNumOLetras:
                formatos::FormateaCabrilloRstNumOLetras(l, f);
                break;
            case Disposicion::RstLetras:
                formatos::FormateaCabrilloRstLetras(l, f);
                break;
            case Disposicion::RstZona:
            case Disposicion::DrcgRtty:
                formatos::FormateaCabrilloRstZona(l, f, modo);
                break;
            // The QSO's own locator comes first, and settings slot 48 stands in when it is empty.
            // Both sides are cut to four characters: "IN80dk" gives "IN80".
            case Disposicion::StewPerry:
                // The contest's exchange: the 4-character locators of each side.
                l.Coloca(45, formatos::Izquierda(formatos::Vacio(f.QraLocatorEnviado) ? del.locator : f.QraLocatorEnviado, 4));
                l.Coloca(50, formatos::Trabajado(f));
                l.Coloca(64, formatos::Izquierda(f.QraLocatorRecibido, 4));
                break;
            case Disposicion::RstLetrasONum:
                formatos::FormateaCabrilloRstLetrasONum(l, f);
                break;
            case Disposicion::RstLetrasPartidas:
                formatos::FormateaCabrilloRstLetrasPartidas(l, f);
                break;
            case Disposicion::Psk:
                porColumnas();
                l.Coloca(81, del.cero);
                break;
            case Disposicion::Die:
                formatos::FormateaCabrilloDie(l, f, propio, d);
                break;
            case Disposicion::RstLetrasPuntos:
                formatos::FormateaCabrilloRstLetrasPuntos(l, f, propio, d);
                break;
            case Disposicion::Columnas:
                porColumnas();
                break;
            case Disposicion::Iota:
                formatos::FormateaCabrilloIota(l, f, propio, d);
                break;
            case Disposicion::CqWwRtty:
                formatos::FormateaCabrilloRstZonaLetras(l, f, modo);
                l.Coloca(81, del.transmisor);
                break;
        }
        return true;
    };
    // A line of printable ASCII (every line of a plain log) goes straight
    // into the file's bytes; false, and nothing written, for any other.
    auto escribeAscii = [&](const auto& linea) {
        // The line, its last word's blanks, " 0" and the line's end, in the
        // file's buffer at once.
        const qsizetype inicio = texto.size();
        // Beyond the composed line at most 6 blanks, 2 bytes for " 0" and 2 for the line end are
        // added, 10 in all, so the 12 spare bytes suffice.
        texto.resize(inicio + kAnchoLineaCabrillo + 12);
        char* const hecha = texto.data() + inicio;
        qsizetype largo = linea.ComponeAsciiEn(hecha);
        // A negative length means the line holds something other than printable ASCII; the
        // reserved room is given back so that the caller can write the line another way.
        if (largo < 0) {
            texto.truncate(inicio);
            return false;
        }
        // The same filling as in CompletaUltimaPalabra, done on the bytes in place. The search
        // stops at -1 when there is no blank, and the whole line then counts as one word.
        if (anchoUltima) {
            qsizetype blanco = largo - 1;
            while (blanco >= 0 && hecha[blanco] != ' ') --blanco;
            for (qsizetype palabra = largo - blanco - 1; palabra < anchoUltima; ++palabra) hecha[largo++] = ' ';
        }
        if (ceroFinal) {
            hecha[largo++] = ' ';
            hecha[largo++] = '0';
        }
        hecha[largo++] = '\r';
        hecha[largo++] = '\n';
        // Gives back the room that was reserved but not used.
        texto.truncate(inicio + largo);
        return true;
    };
    // Begins with the row read before the header; lee() is called only from the second round on,
    // `continue` included.
    for (bool hay = true; hay; hay = campos.lee()) {
        // A row without a call ends the list, and rows after it are not written. A row with
        // anything at all in Duplicado is merely passed over.
        if (campos.bytes(C::Indicativo).empty()) break;
        if (!campos.bytes(C::Duplicado).empty()) continue;
        // The quick path for plain rows. If either step answers false nothing has been added to
        // `texto`, and the row falls through to be laid out again as texts.
        if (bytesDelLog && campos.imprimible()) {
            lb.Vacia();
            if (ponLinea(lb, delBytes) && escribeAscii(lb)) continue;
        }
        campos.textos();
        l.Vacia();
        // The answer can be ignored: the text version has no way to return false.
        ponLinea(l, delTextos);
        // A row may come here because of an accent in a field that its layout does not print; the
        // finished line is then plain after all and can still go in as bytes.
        if (escribeAscii(l)) continue;
        l.Compone(escrita);  // the buffer keeps its room from line to line
        qsizetype fin = escrita.size();
        // The trailing blanks must go before the last word is filled up. With a blank at the end
        // the last word would count as empty, and the full width would be added after it.
        for (const QChar* p = escrita.constData(); fin > 0 && p[fin - 1] == u' ';) --fin;
        escrita.truncate(fin);
        if (anchoUltima) CompletaUltimaPalabra(escrita, anchoUltima);
        if (ceroFinal) escrita += QStringLiteral(" 0");
        // Such a line holds characters beyond ASCII, which `linea` replaces on its way into the
        // file.
        linea(escrita);
    }
    // This statement also runs on the logbook, so it is let go together with the reader.
    literalLogueado.reset();
    lector.reset();  // the logbook is not held while the file is written
    linea(QStringLiteral("END-OF-LOG:"));

    const QString nombre = NombreFicheroCabrillo(s);
    // On failure the name is not recorded, so the list of generated files holds only files that
    // were written.
    if (!EscribeFicheroSalida(s, nombre, texto)) return;
    if (!s.ListasPorBanda) {
        s.FicherosGenerados[0] = nombre;
        return;
    }
    AnotaFicheroGenerado(s, nombre);
}

}  // namespace bv::concursos
