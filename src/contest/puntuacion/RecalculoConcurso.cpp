#include "contest/puntuacion/RecalculoConcurso.h"

#include <QDate>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/LecturaPuntuacion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowChanges.h"

namespace bv::concursos {

namespace {

using FilaSerie = IndiceEdicion::FilaSerie;

// The texts read of each QSO, in the order of the selection after its first
// columns.
enum Texto {
    kIndicativo,
    kBarra,
    kBanda,
    kModo,
    kDxcc,
    kContinente,
    kRsRecibido,
    kRsEnviado,
    kFecha,
    kWaz,
    kLocatorRecibido,
    kLiteralRecibido,
    kLiteralEnviado,
    kLocatorEnviado,
    kDuplicado,
    kHora,
    kTextos
};
// The columns before them, and those after.
constexpr int kColRowid = 0, kColNumero = 1, kColNulos = 2, kColPrimerTexto = 3;
constexpr int kColPuntosRecibidos = kColPrimerTexto + kTextos, kColPuntosEnviados = kColPuntosRecibidos + 1,
              kColMultiplicador = kColPuntosRecibidos + 2, kColKm = kColPuntosRecibidos + 3,
              kColPrimerResultado = kColKm + 1;
// The Null bits of the selection: those of the index's rows, the number and
// the three whole numbers.
constexpr int kNuloNumero = 1;
constexpr int kNuloPuntosRecibidos = 1 << 12, kNuloPuntosEnviados = 1 << 13, kNuloMultiplicador = 1 << 14;

const QString kNulos = QStringLiteral(
    "(NumeroQso IS NULL) + 2 * (Banda IS NULL) + 4 * (Modo IS NULL) + 8 * (Continente IS NULL) + 16 * (Dxcc "
    "IS NULL) + 32 * (Waz IS NULL) + 256 * (QraLocatorRecibido IS NULL) + 512 * (HoraQso IS NULL) + 4096 * "
    "(PuntosRecibidos IS NULL) + 8192 * (PuntosEnviados IS NULL) + 16384 * (Multiplicador IS NULL)");
const QString kColumnasTextos = QStringLiteral(
    "Indicativo, Barra, Banda, Modo, Dxcc, Continente, RsRecibido, RsEnviado, substr(FechaQso, 1, 10), Waz, "
    "QraLocatorRecibido, LiteralRecibido, LiteralEnviado, QraLocatorEnviado, Duplicado, HoraQso, "
    "PuntosRecibidos, PuntosEnviados, Multiplicador, KmDistancia");
const QString kCondicion = QStringLiteral(" FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?");
const QString kSeleccion = QStringLiteral("SELECT rowid, NumeroQso, ") + kNulos + QStringLiteral(", ") +
                           kColumnasTextos + kCondicion + QStringLiteral(" ORDER BY NumeroQso");
// The fast reading sorts the rows itself and takes the Null marks from the
// columns it reads; the result columns, named by their place, follow.
const QString kSeleccionRapida = QStringLiteral("SELECT rowid, NumeroQso, 0, ") + kColumnasTextos;
// The columns whose Null bit the fast reading sets.
constexpr struct {
    int columna, nulo;
} kColumnasNulo[] = {{kColNumero, kNuloNumero},
                     {kColPrimerTexto + kBanda, 2},
                     {kColPrimerTexto + kModo, 4},
                     {kColPrimerTexto + kContinente, 8},
                     {kColPrimerTexto + kDxcc, 16},
                     {kColPrimerTexto + kWaz, 32},
                     {kColPrimerTexto + kLocatorRecibido, 256},
                     {kColPrimerTexto + kHora, 512},
                     {kColPuntosRecibidos, kNuloPuntosRecibidos},
                     {kColPuntosEnviados, kNuloPuntosEnviados},
                     {kColMultiplicador, kNuloMultiplicador}};
// The text fields of the selection, for the fast reading.
const char* const kCamposTexto[] = {"Indicativo",
                                    "Barra",
                                    "Banda",
                                    "Modo",
                                    "Dxcc",
                                    "Continente",
                                    "RsRecibido",
                                    "RsEnviado",
                                    "Waz",
                                    "QraLocatorRecibido",
                                    "LiteralRecibido",
                                    "LiteralEnviado",
                                    "QraLocatorEnviado",
                                    "Duplicado",
                                    "HoraQso"};

// The result columns at positions 38 to 43 of the logbook.
constexpr int kPrimeraResultado = 38;
constexpr int kResultados = 6;

// The columns a pass writes, in the order of its UPDATE.
enum Escrita {
    eLiteral,
    eRsEnviado,
    eRsRecibido,
    eMultiplicador,
    ePrimerResultado,
    ePuntosRecibidos = ePrimerResultado + kResultados,
    ePuntosEnviados,
    eKm,
    kEscritas
};
// The texts of the first five result columns, kept after the QSO's texts.
constexpr int kTextosFila = kTextos + kResultados - 1;

// A QSO as read: its texts one after the other in one string (a pass holds
// every QSO of the edition at once).
struct Fila {
    qint64 rowid = 0, numero = 0;
    qint64 puntosRecibidos = 0, puntosEnviados = 0, multiplicador = 0;
    int nulos = 0;
    qint32 km = 0;
    // The written columns whose stored value the fast reading knows: Null
    // (`nulas`) or of the kind the pass stores there, its value read.
    quint16 conocidas = 0, nulas = 0;
    double kmGuardado = 0;
    // The row's texts, in the pass's run of texts (one for every row, rather
    // than an allocation each): from `desde`, each field ending at `fin`.
    QString* textos = nullptr;
    qsizetype desde = 0;
    quint16 fin[kTextosFila] = {};
    // Set only when a field was read as the recordset types it.
    std::unique_ptr<QString[]> enteros;

    QStringView Campo(int i) const {
        const qsizetype a = i == 0 ? 0 : fin[i - 1];
        return QStringView(*textos).mid(desde + a, fin[i] - a);
    }
    QString Texto(int i) const { return Campo(i).toString(); }
    void Empieza(QString& t) {
        textos = &t;
        desde = t.size();
    }
    void Fin(int i) { fin[i] = quint16(textos->size() - desde); }
    void Anade(int i, QStringView t) {
        *textos += t;
        Fin(i);
    }
    // Points and multipliers as their text.
    QString Entero(int columna) const {
        const int i = columna - kColPuntosRecibidos;
        if (enteros) return enteros[i];
        if (nulos & (kNuloPuntosRecibidos << i)) return {};
        return TextoEntero(i == 0 ? puntosRecibidos : i == 1 ? puntosEnviados : multiplicador);
    }
    // Points and multipliers are small numbers: their texts are made once.
    static QString TextoEntero(qint64 n) {
        static const std::vector<QString> pequenos = [] {
            std::vector<QString> v;
            for (int k = 0; k < 256; ++k) v.push_back(QString::number(k));
            return v;
        }();
        return n >= 0 && n < qint64(pequenos.size()) ? pequenos[size_t(n)] : QString::number(n);
    }
};

QString ComoTexto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

bool CabeEnFila(const Fila& f) {
    return f.textos->size() - f.desde <= std::numeric_limits<quint16>::max();
}

// The plain reading, through a recordset.
void LeeRecordset(db::Database& libro, const QString& concurso, const QString& edicion, bool manualPuntos,
                  std::deque<Fila>& filas, QString& textos, std::vector<const Fila*>& orden) {
    filas.clear();
    textos.clear();
    orden.clear();
    auto rs = libro.openRecordset(kSeleccion, db::RecordsetType::Snapshot, {concurso, edicion});
    int columnas[kTextos];
    for (int i = 0; i < kTextos; ++i) columnas[i] = kColPrimerTexto + i;
    QString t[kTextos];
    for (; !rs->eof(); rs->moveNext()) {
        Fila& f = filas.emplace_back();
        f.Empieza(textos);
        f.rowid = rs->value(kColRowid).toLongLong();
        f.nulos = int(rs->value(kColNulos).toLongLong());
        if (!(f.nulos & kNuloNumero)) f.numero = rs->value(kColNumero).toLongLong();
        rs->texts(columnas, t, kTextos);
        for (int i = 0; i < kTextos; ++i) f.Anade(i, t[i]);
        if (!CabeEnFila(f))
            throw db::DbError(db::DbErrorCode::Generic,
                              QStringLiteral("Un QSO tiene textos demasiado largos"));
        f.enteros.reset(new QString[3]);
        for (int i = 0; i < 3; ++i) f.enteros[i] = ComoTexto(rs->value(kColPuntosRecibidos + i));
        if (manualPuntos) f.km = qint32(rs->value(kColKm).toDouble());
        orden.push_back(&f);
    }
}

using Clase = db::PreparedQuery::Stored;

// The written columns as the logbook declares them: their names, the sizes
// texts are cut to, and the kind SQLite stores a value of the pass in each
// by the column's affinity (Blob where that is not known for sure: the
// column is then always written).
struct Disposicion {
    bool completa = false;  // with every result column
    QString nombres[kEscritas];
    int tamanos[kEscritas] = {};
    Clase clase[kEscritas] = {};
};

Disposicion LeeDisposicion(db::Database& libro) {
    const db::TableDef def = libro.tableDef(QStringLiteral("LibroRidedir"));
    Disposicion d;
    d.completa = def.fields.size() >= kPrimeraResultado + kResultados;
    if (!d.completa) return d;
    const db::FieldDef* campos[kEscritas] = {};
    campos[eLiteral] = def.field(QStringLiteral("LiteralRecibido"));
    campos[eRsEnviado] = def.field(QStringLiteral("RsEnviado"));
    campos[eRsRecibido] = def.field(QStringLiteral("RsRecibido"));
    campos[eMultiplicador] = def.field(QStringLiteral("Multiplicador"));
    for (int i = 0; i < kResultados; ++i) campos[ePrimerResultado + i] = &def.fields[kPrimeraResultado + i];
    campos[ePuntosRecibidos] = def.field(QStringLiteral("PuntosRecibidos"));
    campos[ePuntosEnviados] = def.field(QStringLiteral("PuntosEnviados"));
    campos[eKm] = def.field(QStringLiteral("KmDistancia"));
    static const char* const kNombres[] = {"LiteralRecibido", "RsEnviado", "RsRecibido", "Multiplicador"};
    for (int w = 0; w < kEscritas; ++w) {
        const db::FieldDef* f = campos[w];
        // A column missing from the definition is named all the same: the
        // engine then refuses the write, as it did before.
        d.nombres[w] = f                        ? f->name
                       : w < ePrimerResultado   ? QString::fromLatin1(kNombres[w])
                       : w == ePuntosRecibidos  ? QStringLiteral("PuntosRecibidos")
                       : w == ePuntosEnviados   ? QStringLiteral("PuntosEnviados")
                                                : QStringLiteral("KmDistancia");
        const db::FieldType t = f ? f->type : db::FieldType::Memo;
        d.tamanos[w] = f && t == db::FieldType::Text ? f->size : 0;
        const bool entero = t == db::FieldType::Long || t == db::FieldType::Integer ||
                            t == db::FieldType::Byte || t == db::FieldType::Counter ||
                            t == db::FieldType::Boolean;
        const bool real =
            t == db::FieldType::Single || t == db::FieldType::Double || t == db::FieldType::Currency;
        d.clase[w] = Clase::Blob;
        if (!f) continue;
        if (w == eMultiplicador || w == ePuntosRecibidos || w == ePuntosEnviados) {
            // A whole number is kept as one with integer, numeric or no affinity.
            if (entero || t == db::FieldType::LongBinary) d.clase[w] = Clase::Integer;
        } else if (w == eKm) {
            if (real) d.clase[w] = Clase::Real;
            // A fraction with no decimals becomes a whole number there.
            else if (entero) d.clase[w] = Clase::Integer;
        } else if (t == db::FieldType::Text) {
            d.clase[w] = Clase::Text;
        }
    }
    return d;
}

// The fast reading, forward through a prepared query, takes each text as
// SQLite gives it and the whole numbers as SQLite counts them. That is what
// the recordset reads when the text fields are declared as texts (SQLite
// then keeps no number in them; bytes read alike) and a whole-number field
// holds a whole number or its text: anything else (a fraction, a text that
// is no plain number) sends the pass to the plain reading. It also notes
// how each written column is stored, so that a row the pass would write
// back as it is stays untouched.
//
// With `tramo` the edition's rows, mostly side by side in the file (a
// contest is logged in one sitting), are read in rowid order over the
// stretch of the table they span rather than each looked up from the index.
// Rows spread wide or a QSO without a number (those see each other in the
// index's order) answer kOtraVez: they are read again through the index.
// The caller reads in one snapshot of the file, so the stretch holds every
// row of the edition; how many there are (`estimadas`, 0 when unknown:
// then they are counted) only decides whether it is worth walking.
enum Lectura { kLlana, kRapida, kOtraVez };
Lectura LeeRapido(db::Database& libro, const Disposicion& d, const QString& concurso, const QString& edicion,
                  bool tramo, qint64 estimadas, std::deque<Fila>& filas, QString& textos,
                  std::vector<const Fila*>& orden) {
    filas.clear();
    textos.clear();
    const db::TableDef def = libro.tableDef(QStringLiteral("LibroRidedir"));
    for (const char* campo : kCamposTexto) {
        const db::FieldDef* f = def.field(QLatin1String(campo));
        if (!f || f->type != db::FieldType::Text) return kLlana;
    }
    QString condicion = kCondicion;
    if (tramo) {
        // The ends from the contest's index, in rowid order there; the
        // count, when not known, reads every row of the edition.
        const QVariant desde = libro.scalar(QStringLiteral("SELECT rowid") + kCondicion +
                                                QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                            {concurso, edicion});
        if (desde.isNull()) return kOtraVez;
        const qint64 primera = desde.toLongLong();
        const qint64 ultima = libro
                                  .scalar(QStringLiteral("SELECT rowid") + kCondicion +
                                              QStringLiteral(" ORDER BY rowid DESC LIMIT 1"),
                                          {concurso, edicion})
                                  .toLongLong();
        const qint64 cuantas =
            estimadas > 0 ? estimadas
                          : libro.scalar(QStringLiteral("SELECT count(*)") + kCondicion, {concurso, edicion})
                                .toLongLong();
        if (cuantas <= 0 || quint64(ultima - primera) >= 2 * quint64(cuantas)) return kOtraVez;
        // Whole numbers of the file's own, not outside input.
        condicion = QStringLiteral(
                        " FROM LibroRidedir NOT INDEXED WHERE rowid BETWEEN %1 AND %2 AND Concurso = ? "
                        "AND Edicion = ?")
                        .arg(primera)
                        .arg(ultima);
    }
    // Texts are compared as UTF-8: in a file of another encoding every row
    // is written.
    const bool compara = libro.scalar(QStringLiteral("PRAGMA encoding")).toString() == QLatin1String("UTF-8");
    QString sql = kSeleccionRapida;
    // The day is cut here in a UTF-8 file, as substr cuts it, without the
    // function's copy of every value.
    if (compara) sql.replace(QStringLiteral("substr(FechaQso, 1, 10)"), QStringLiteral("FechaQso"));
    for (int i = 0; i < kResultados; ++i)
        sql += QStringLiteral(", \"%1\"").arg(QString(d.nombres[ePrimerResultado + i]).replace(
            QLatin1Char('"'), QStringLiteral("\"\"")));
    db::PreparedQuery q(libro.shared_from_this(), sql + condicion);
    q.run({concurso, edicion});
    // Some hundred characters a QSO.
    if (estimadas > 0) textos.reserve(qsizetype(estimadas) * 112);
    // The kind of each column read, each value looked at once.
    Clase clases[kColPrimerResultado + kResultados];
    auto entero = [&q, &clases](int columna, int nulo, int nulos, qint64& valor) {
        if (nulos & nulo) return true;
        valor = q.integer(columna);
        return clases[columna] == Clase::Integer || q.text(columna) == QString::number(valor);
    };
    // Where each written column is read.
    int columnas[kEscritas];
    columnas[eLiteral] = kColPrimerTexto + kLiteralRecibido;
    columnas[eRsEnviado] = kColPrimerTexto + kRsEnviado;
    columnas[eRsRecibido] = kColPrimerTexto + kRsRecibido;
    columnas[eMultiplicador] = kColMultiplicador;
    for (int i = 0; i < kResultados; ++i) columnas[ePrimerResultado + i] = kColPrimerResultado + i;
    columnas[ePuntosRecibidos] = kColPuntosRecibidos;
    columnas[ePuntosEnviados] = kColPuntosEnviados;
    columnas[eKm] = kColKm;
    while (q.next()) {
        Fila& f = filas.emplace_back();
        f.Empieza(textos);
        f.rowid = q.integer(kColRowid);
        // The kinds as read before any text: reading a value as text
        // converts it in place.
        for (const int c : {kColNumero, kColPuntosRecibidos, kColPuntosEnviados, kColMultiplicador, kColKm,
                            kColPrimerResultado + kResultados - 1})
            clases[c] = q.stored(c);
        for (int i = 0; i < kTextos; ++i) {
            clases[kColPrimerTexto + i] = i == kFecha && compara
                                              ? q.appendStoredLeft(kColPrimerTexto + i, 10, textos)
                                              : q.appendStored(kColPrimerTexto + i, textos);
            f.Fin(i);
        }
        for (int i = 0; i < kResultados - 1; ++i) {
            clases[kColPrimerResultado + i] = q.appendStored(kColPrimerResultado + i, textos);
            f.Fin(kTextos + i);
        }
        if (compara) {
            for (int w = 0; w < kEscritas; ++w) {
                const Clase g = clases[columnas[w]];
                if (g == Clase::Null) {
                    f.nulas |= quint16(1u << w);
                    f.conocidas |= quint16(1u << w);
                } else if (g == d.clase[w] && g != Clase::Blob && w != ePrimerResultado + kResultados - 1) {
                    f.conocidas |= quint16(1u << w);
                }
            }
            if (f.conocidas & ~f.nulas & (1u << eKm)) {
                if (d.clase[eKm] == Clase::Real)
                    f.kmGuardado = q.real(kColKm);
                else if (const qint64 k = q.integer(kColKm); k >= std::numeric_limits<qint32>::min() &&
                                                             k <= std::numeric_limits<qint32>::max())
                    f.kmGuardado = double(k);
                else  // larger than any distance the pass writes
                    f.conocidas &= quint16(~(1u << eKm));
            }
        }
        for (const auto& c : kColumnasNulo)
            if (clases[c.columna] == Clase::Null) f.nulos |= c.nulo;
        if (!entero(kColNumero, kNuloNumero, f.nulos, f.numero) ||
            !entero(kColPuntosRecibidos, kNuloPuntosRecibidos, f.nulos, f.puntosRecibidos) ||
            !entero(kColPuntosEnviados, kNuloPuntosEnviados, f.nulos, f.puntosEnviados) ||
            !entero(kColMultiplicador, kNuloMultiplicador, f.nulos, f.multiplicador))
            return kLlana;
        if (tramo && (f.nulos & kNuloNumero)) return kOtraVez;
        // Too long for the row's ends: the plain reading says so.
        if (!CabeEnFila(f)) return kLlana;
    }
    // In NumeroQso order as SQLite sorts it, those without a number first;
    // QSOs of one number never see each other, so their order makes no
    // difference.
    orden.clear();
    orden.reserve(filas.size());
    for (const Fila& f : filas) orden.push_back(&f);
    const auto antes = [](const Fila* a, const Fila* b) {
        const bool sinA = a->nulos & kNuloNumero, sinB = b->nulos & kNuloNumero;
        if (sinA || sinB) return sinA && !sinB;
        return a->numero < b->numero;
    };
    // A contest logged in one sitting is mostly in number order already.
    if (!std::is_sorted(orden.begin(), orden.end(), antes))
        std::stable_sort(orden.begin(), orden.end(), antes);
    return kRapida;
}

// A text as stored: cut to its column (an empty one is stored as Null).
QString Guardado(const QString& t, int tamano) {
    return tamano > 0 && t.size() > tamano ? t.left(tamano) : t;
}
QStringView VistaGuardada(const QString& t, int tamano) {
    return tamano > 0 && t.size() > tamano ? QStringView(t).left(tamano) : QStringView(t);
}

// Points and multipliers travel as decimal text; an empty or unreadable one
// is stored as 0.
qint64 Numero(const QString& t) {
    // Mostly empty (no multiplier): no number, without the parser.
    if (t.isEmpty()) return 0;
    // Plain digits, as the engines write them, without the number parser.
    if (!t.isEmpty() && t.size() <= 15) {
        qint64 n = 0;
        qsizetype i = t.front() == u'-' ? 1 : 0;
        bool cifras = i < t.size();
        for (; cifras && i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            cifras = c >= u'0' && c <= u'9';
            n = n * 10 + (c - u'0');
        }
        if (cifras) return t.front() == u'-' ? -n : n;
    }
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? qint64(std::llround(d)) : 0;
}

// A value the pass writes into one column: Null, a text, a whole number or
// the distance. The text is a view of the QSO's block or of the pass's own
// texts, which outlive the QSO's values.
struct Valor {
    Clase clase = Clase::Null;
    QStringView texto;
    qint64 entero = 0;
    double real = 0;
};

Valor TextoONulo(QStringView t) {
    Valor v;
    if (!t.isEmpty()) {
        v.clase = Clase::Text;
        v.texto = t;
    }
    return v;
}

Valor Entero(qint64 n) {
    Valor v;
    v.clase = Clase::Integer;
    v.entero = n;
    return v;
}

// True when column `w` of the row already holds `v` as the write would
// store it: same kind, same bytes.
bool Igual(const Fila& f, int w, const Valor& v) {
    const quint16 bit = quint16(1u << w);
    if (!(f.conocidas & bit)) return false;
    if (v.clase == Clase::Null || (f.nulas & bit)) return v.clase == Clase::Null && (f.nulas & bit);
    switch (w) {
        case eLiteral:
            return f.Campo(kLiteralRecibido) == v.texto;
        case eRsEnviado:
            return f.Campo(kRsEnviado) == v.texto;
        case eRsRecibido:
            return f.Campo(kRsRecibido) == v.texto;
        case eMultiplicador:
            return f.multiplicador == v.entero;
        case ePuntosRecibidos:
            return f.puntosRecibidos == v.entero;
        case ePuntosEnviados:
            return f.puntosEnviados == v.entero;
        case eKm:
            return std::memcmp(&f.kmGuardado, &v.real, sizeof(double)) == 0;
        default:
            return f.Campo(kTextos + w - ePrimerResultado) == v.texto;
    }
}

// The new values of a changed row, kept for the write at the end of the pass.
void Anota(db::RowChanges& cambios, qint64 rowid, quint16 cambian, const Valor* valores) {
    cambios.beginRow(rowid);
    for (int w = 0; w < kEscritas; ++w) {
        if (!(cambian & (1u << w))) continue;
        const Valor& v = valores[w];
        switch (v.clase) {
            case Clase::Text:
                cambios.setText(w, v.texto);
                break;
            case Clase::Integer:
                cambios.setInteger(w, v.entero);
                break;
            case Clase::Real:
                cambios.setReal(w, v.real);
                break;
            default:
                cambios.setNull(w);
                break;
        }
    }
}

// The texts that mostly repeat from one QSO to the next (band, mode,
// country, zone, reports, the day...): each field keeps the few values it
// took lately, and a QSO shares the copy of a value already seen.
struct Recientes {
    static constexpr int kMax = 16;
    QString textos[kMax];
    int n = 0, ultimo = 0, proximo = 0;
    // The place of `v`; `nuevo` when it was not among them.
    int Busca(QStringView v, bool& nuevo) {
        nuevo = false;
        // Short texts: compared in line, without a call.
        auto igual = [&v](const QString& t) {
            if (v.size() != t.size() || v.isNull() != t.isNull()) return false;
            const QChar *a = v.data(), *b = t.constData();
            for (qsizetype k = 0; k < v.size(); ++k)
                if (a[k] != b[k]) return false;
            return true;
        };
        if (n && igual(textos[ultimo])) return ultimo;
        for (int i = 0; i < n; ++i)
            if (igual(textos[i])) return ultimo = i;
        nuevo = true;
        ultimo = n < kMax ? n++ : proximo++ % kMax;
        textos[ultimo] = v.toString();
        return ultimo;
    }
};

struct Anteriores {
    Recientes campos[kTextos];
    // Derived from the day and the zone, by their places.
    QString dias[Recientes::kMax], isos[Recientes::kMax];  // the day as the engines and the index take it
    QString wazes[Recientes::kMax];                        // the zone as the engines take it
    // The current QSO's value of field `i`, read by Texto or LeeDerivados.
    const QString& Actual(int i) const { return campos[i].textos[campos[i].ultimo]; }
    const QString& Dia() const { return dias[campos[kFecha].ultimo]; }
    const QString& Iso() const { return isos[campos[kFecha].ultimo]; }
    const QString& Waz() const { return wazes[campos[kWaz].ultimo]; }
    const QString& Texto(const Fila& f, int i) {
        bool nuevo;
        return campos[i].textos[campos[i].Busca(f.Campo(i), nuevo)];
    }
    void LeeDerivados(const Fila& f) {
        bool nuevo;
        int k = campos[kFecha].Busca(f.Campo(kFecha), nuevo);
        if (nuevo) {
            const QDate fecha = lectura::LeeFechaIso(campos[kFecha].textos[k]);
            dias[k] = lectura::TextoFechaDia(fecha);
            isos[k] = lectura::TextoFechaIso(fecha);
        }
        k = campos[kWaz].Busca(f.Campo(kWaz), nuevo);
        if (nuevo) {
            QString& waz = wazes[k];
            waz.clear();
            QStringView z = campos[kWaz].textos[k];
            if (!z.isEmpty()) {
                const qsizetype guion = z.indexOf(QLatin1Char('-'));
                if (guion >= 0) z.truncate(guion);
                waz = FormatoDosCifras(z.toString());
            }
        }
    }
};

// A text written into the field's own buffer when it has one large enough
// (most QSOs' call and exchange): no allocation a QSO.
void Asigna(QString& campo, QStringView v) {
    if (!campo.isDetached() || campo.capacity() < v.size()) {
        campo = v.toString();
        return;
    }
    campo.resize(v.size());
    if (!v.isEmpty()) std::memcpy(campo.data(), v.data(), size_t(v.size()) * sizeof(QChar));
}

void Empaqueta(const Fila& f, Anteriores& a, BloqueQsoConcurso& b, bool manualPuntos) {
    // Every other field is set below: the block is not built anew.
    static_assert(sizeof(BloqueQsoConcurso) == 23 * sizeof(QString) + 8, "a new field is set or cleared here");
    for (QString* r : {&b.MultDxcc, &b.MultPrefijo, &b.MultZona, &b.MultProvincia, &b.MarcaMultBanda})
        r->clear();
    b.KmDistancia = 0;
    a.LeeDerivados(f);
    // A field that already shares the text (the last QSO's, unchanged by the
    // engines) is left as it is: a copy costs two atomic counts.
    auto pon = [](QString& campo, const QString& t) {
        if (!campo.isSharedWith(t) || campo.constData() != t.constData() || campo.size() != t.size())
            campo = t;
    };
    Asigna(b.Indicativo, f.Campo(kIndicativo));
    const QString& barra = a.Texto(f, kBarra);
    if (!barra.isEmpty()) paises::UneIndicativoBarra(b.Indicativo, barra);
    pon(b.Banda, a.Texto(f, kBanda));
    pon(b.Modo, a.Texto(f, kModo));
    pon(b.Dxcc, a.Texto(f, kDxcc));
    pon(b.Continente, a.Texto(f, kContinente));
    pon(b.RsRecibido, a.Texto(f, kRsRecibido));
    pon(b.RsEnviado, a.Texto(f, kRsEnviado));
    pon(b.FechaQso, a.Dia());
    pon(b.Waz, a.Waz());
    Asigna(b.QraLocatorRecibido, f.Campo(kLocatorRecibido));
    Asigna(b.LiteralRecibido, f.Campo(kLiteralRecibido));
    pon(b.LiteralEnviado, a.Texto(f, kLiteralEnviado));
    pon(b.QraLocatorEnviado, a.Texto(f, kLocatorEnviado));
    b.PuntosRecibidos = f.Entero(kColPuntosRecibidos);
    b.PuntosEnviados = f.Entero(kColPuntosEnviados);
    pon(b.Duplicado, a.Texto(f, kDuplicado));
    // With manual multipliers the engine keeps what is stored.
    b.Multiplicador = f.Entero(kColMultiplicador);
    pon(b.HoraQso, a.Texto(f, kHora));
    // With manual points the engine decides nothing: the distance stays too.
    if (manualPuntos) b.KmDistancia = f.km;
}

// The special-stations entries read once while the pass holds their file.
struct Retencion {
    PuntuacionConcurso& p;
    explicit Retencion(PuntuacionConcurso& x) : p(x) { p.RetieneListaEspeciales(true); }
    ~Retencion() { p.RetieneListaEspeciales(false); }
};

// A scope that gives the index back to the file however the pass ends.
struct Serie {
    IndiceEdicion& indice;
    Serie(IndiceEdicion& i, const QString& concurso, const QString& edicion, qsizetype filas) : indice(i) {
        indice.EmpiezaSerie(concurso, edicion, filas);
    }
    ~Serie() { indice.TerminaSerie(); }
};

}  // namespace

qint64 RecalculaEdicion(PuntuacionConcurso& p, IndiceEdicion& indice, db::Database& libro,
                        db::Database* concursos, const AvanceRecalculo& avance, QString* sentencia) {
    const QString concurso = p.Nombre(), edicion = p.Edicion();
    const bool manualMult = p.Opcion("GestionManualMult"), manualPuntos = p.Opcion("GestionManualPuntos");
    if (sentencia) *sentencia = kSeleccion;
    QString textos;  // before the rows, which view it
    std::deque<Fila> filas;
    std::vector<const Fila*> orden;
    // The write lock is taken before the edition is read: another program's
    // change committed in between would otherwise be overwritten with results
    // scored from the rows it changed.
    db::Transaction t(libro);
    // The distance of manual points is read as the recordset types it.
    const Disposicion d = LeeDisposicion(libro);
    Lectura lectura = kLlana;
    if (!manualPuntos && d.completa) {
        // How many rows of the edition the index saw last, if it saw them.
        const qint64 estimadas = indice.FilasDe(concurso, edicion);
        // Both readings see one snapshot: the transaction's.
        lectura = LeeRapido(libro, d, concurso, edicion, true, estimadas, filas, textos, orden);
        if (lectura == kOtraVez)
            lectura = LeeRapido(libro, d, concurso, edicion, false, 0, filas, textos, orden);
    }
    if (lectura != kRapida) LeeRecordset(libro, concurso, edicion, manualPuntos, filas, textos, orden);
    const qint64 total = qint64(filas.size());
    if (total == 0) return 0;
    if (!d.completa)
        throw db::DbError(
            db::DbErrorCode::Generic,
            QStringLiteral("La tabla LibroRidedir no tiene las columnas de resultados del concurso"));

    Serie serie(indice, concurso, edicion, qsizetype(total));
    // The rows that change are written together once every QSO is scored:
    // the engines read the edition through the index alone.
    db::RowChanges cambios(QStringList(std::begin(d.nombres), std::end(d.nombres)));
    cambios.reserve(total);
    quint16 escritas = 0;  // the columns any row sets
    Retencion retencion(p);
    BloqueQsoConcurso b;
    Anteriores anteriores;
    qint64 hechos = 0;
    // The contests lists are only read: in one snapshot of their file, with
    // no lock taken for each look-up, and outside the logbook's commit
    // (which would otherwise span two files for nothing).
    auto puntua = [&] {
        for (const Fila* fila : orden) {
            const Fila& f = *fila;
            Empaqueta(f, anteriores, b, manualPuntos);
            // The index takes the QSO's texts as read, before the engines write
            // into the block: views of the row's own texts and of those seen lately.
            FilaSerie s;
            s.banda = anteriores.Actual(kBanda);
            s.modo = anteriores.Actual(kModo);
            s.duplicado = anteriores.Actual(kDuplicado);
            s.continente = anteriores.Actual(kContinente);
            s.dxcc = anteriores.Actual(kDxcc);
            s.locator = f.Campo(kLocatorRecibido);
            s.hora = anteriores.Actual(kHora);
            s.barra = anteriores.Actual(kBarra);
            s.indicativo = f.Campo(kIndicativo);
            s.waz = anteriores.Actual(kWaz);
            // A QSO without a number is below none: every other one is earlier.
            const qint64 numero = (f.nulos & kNuloNumero) ? kTodasLasFilas : f.numero;
            p.CalculaMultiplicadorQso(b, numero);
            const bool mantieneMult = manualMult && b.Duplicado != QLatin1String("D");
            p.CalculaPuntosQso(b, numero);

            // Each column cut to its size; an empty text is stored as Null, the
            // sixth result column emptied.
            Valor v[kEscritas];
            const QString literal = Guardado(b.LiteralRecibido, d.tamanos[eLiteral]);
            const QString rs = Guardado(b.RsRecibido, d.tamanos[eRsRecibido]);
            v[eLiteral] = TextoONulo(literal);
            v[eRsEnviado] = TextoONulo(VistaGuardada(b.RsEnviado, d.tamanos[eRsEnviado]));
            v[eRsRecibido] = TextoONulo(rs);
            v[eMultiplicador] = Entero(Numero(b.Multiplicador));
            const QString* resultados[kResultados - 1] = {&b.MultDxcc, &b.MultPrefijo, &b.MultZona,
                                                          &b.MultProvincia, &b.MarcaMultBanda};
            for (int i = 0; i < kResultados - 1; ++i)
                v[ePrimerResultado + i] =
                    TextoONulo(VistaGuardada(*resultados[i], d.tamanos[ePrimerResultado + i]));
            v[ePuntosRecibidos] = Entero(Numero(b.PuntosRecibidos));
            v[ePuntosEnviados] = Entero(Numero(b.PuntosEnviados));
            v[eKm].clase = Clase::Real;
            v[eKm].real = double(b.KmDistancia);
            // Only what would change is written: a row stored as the pass would
            // store it is left alone.
            quint16 cambian = 0;
            for (int w = 0; w < kEscritas; ++w)
                if (!(w == eMultiplicador && mantieneMult) && !Igual(f, w, v[w])) cambian |= quint16(1u << w);
            if (cambian) Anota(cambios, f.rowid, cambian, v);
            escritas |= cambian;

            s.numero = numero;
            s.nulos =
                f.nulos & ~(kNuloNumero | kNuloPuntosRecibidos | kNuloPuntosEnviados | kNuloMultiplicador);
            if (rs.isEmpty()) s.nulos |= FilaSerie::NuloRs;
            if (literal.isEmpty()) s.nulos |= FilaSerie::NuloLiteral;
            s.fecha = anteriores.Iso();
            s.rs = rs;
            s.literal = literal;
            indice.AnadeSerie(s);

            ++hechos;
            if (avance) avance(hechos, total);
        }
    };
    if (concursos)
        concursos->readInSnapshot(puntua);
    else
        puntua();
    // The index reads the edition again after the pass: the rows it writes
    // need not be counted one by one.
    QStringList columnas;
    for (int w = 0; w < kEscritas; ++w)
        if (escritas & (1u << w)) columnas << d.nombres[w];
    indice.SuspendeVigilancia(libro, columnas);
    cambios.write(libro, QStringLiteral("LibroRidedir"), QStringLiteral("Concurso = ?2 AND Edicion = ?3"),
                  {concurso, edicion}, sentencia);
    indice.ReanudaVigilancia();
    t.commit();
    return total;
}

}  // namespace bv::concursos
