/*
 * Fills the work table Listados with the LibroRidedir rows of one contest edition, numbered into
 * pages of kLineasPaginaConcurso lines, and can add one totals row to Resumen.
 * RellenaListadosResumen first builds a copy plan from the two table layouts. If asked, it then
 * tries the set as one INSERT ... SELECT, and where that cannot give the loop's result it goes row
 * by row. Both ways must write the same values, so a rule changed in the loop has to change in
 * Sentencia too. Everything runs in one transaction, and SalidaConcurso carries the page count
 * from one call to the next.
 */
#include "contest/salida/ListadosConcurso.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/db/PlainValues.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowCopy.h"
#include "platform/db/RunningValues.h"

namespace bv::concursos {

namespace {

constexpr int kColumnasCopiadas = 44;  // LibroRidedir's 0 to 43, by position
// Positions, not names: in the positional copy these two columns go through Numeral instead of
// being copied as stored.
constexpr int kNumeralRecibido = 20;
constexpr int kNumeralEnviado = 23;

// Settings are compared with this exact text, case included, so "si" or "S" counts as no.
const QString kSiTexto = QStringLiteral("SI");

// Fits a value to a text field: with size 4, "ABCDEF" becomes "ABCD". Null and values for other
// field types pass unchanged, and a size of 0 or less sets no limit. A number bound for a text
// field becomes text here.
QVariant Cortado(const QVariant& v, const db::FieldDef& destino) {
    if (v.isNull() || destino.type != db::FieldType::Text) return v;
    const QString t = v.toString();
    return destino.size > 0 && t.size() > destino.size ? QVariant(t.left(destino.size)) : QVariant(t);
}

// True for null and for empty text. The type is tested before the cast, which lets the common text
// case be checked in place without making a copy.
bool Vacio(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString*>(v.constData())->isEmpty();
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return false;  // a number always has digits
        default:
            return v.toString().isEmpty();
    }
}

// A serial as the listings show it: none for 0 or none at all, otherwise its
// absolute value with at least four digits.
QVariant Numeral(const QVariant& v) {
    if (Vacio(v)) return QString();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // Text that is no whole number, such as "12A", is shown as it stands.
    if (!ok) return v.toString();
    if (n == 0) return QString();
    char cifras[24];
    char* fin = cifras + sizeof cifras;
    char* p = fin;
    // Writes digits from the right until the number is used up and at least four stand: 7 gives
    // "0007", -12345 gives "12345". Negating as unsigned also covers the lowest 64-bit value,
    // whose absolute value has no signed form.
    for (quint64 a = n < 0 ? -quint64(n) : quint64(n); a != 0 || fin - p < 4; a /= 10)
        *--p = char('0' + a % 10);
    return QString::fromLatin1(p, fin - p);
}

// A prefix test, so any text after the name still selects the sprint rules.
bool EmpiezaSprintDce(const QString& concurso) {
    return concurso.startsWith(QLatin1String("SPRINT DCE 1.0"));
}

// Three rules: RSGB-IOTA blanks a lone "-" and keeps "EU-005" whole; CONCURSO DIE and the sprint
// keep the text; the others drop each hyphen, "EU-005" becoming "EU005". Sentencia writes the same
// rules in SQL, so the two must change together.
QString LiteralListado(const QString& concurso, const QString& literal) {
    if (literal.isEmpty()) return literal;
    if (concurso == QLatin1String("RSGB-IOTA")) return literal == QLatin1String("-") ? QString() : literal;
    if (concurso == QLatin1String("CONCURSO DIE") || EmpiezaSprintDce(concurso)) return literal;
    QString sin = literal;
    sin.remove(QLatin1Char('-'));
    return sin;
}

// ASCII digits only, where QChar::isDigit would accept the digits of other scripts as well.
bool EsDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The band caption read as MHz, "3.5" counting as 2; nullopt for a caption
// that is no number.
std::optional<double> MegaherciosBanda(const QString& banda) {
    if (banda == QLatin1String("3.5")) return 2.0;
    bool ok = false;
    const double mhz = banda.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return mhz;
}

// Empty counts as 0, and a fraction is rounded half away from zero: 2.5 gives 3 and -2.5 gives -3.
// Distances are therefore rounded one QSO at a time before they are added.
qint32 Entero(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong) return qint32(*static_cast<const qlonglong*>(v.constData()));
    if (Vacio(v)) return 0;
    return qint32(std::lround(v.toDouble()));
}

// The station's base call with the suffix worked into it, the call being changed in place. Without
// a suffix it comes back untouched, and without a country table an empty one is used.
QString PropioConSufijo(const SalidaConcurso& s, const QString& sufijo) {
    QString propio = s.IndicativoEstacionBase;
    if (sufijo.isEmpty()) return propio;
    paises::ConstruyeIndicativoPropio(propio, sufijo, s.Paises ? *s.Paises : paises::Paises());
    return propio;
}

// Quotes a field or table name for SQL, doubling inner quotes: a"b becomes "a""b". Names come from
// the table layout, so they may hold spaces or reserved words.
QString Comillas(const QString& nombre) {
    QString q = nombre;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool EsEntero(db::FieldType t) {
    return t == db::FieldType::Byte || t == db::FieldType::Integer || t == db::FieldType::Long;
}

// The fill of a whole set in one INSERT ... SELECT, where SQL gives every
// written value as the row loop gives it. `llana` holds for a row whose
// values it takes: plain types, texts that no cut shortens, numbers in the
// range the loop keeps them in. A set with any other row goes row by row.
struct UnaSentencia {
    // The two lists run in parallel: entry k of one belongs to entry k of the other.
    QStringList columnas, valores;  // the destination fields and their values over q (the row) and o (n, st)
    // One entry for each "?" in the values, in the same order, because SQLite binds them by
    // position.
    QVariantList parametros;        // of `valores`, in order
    QStringList llana;              // the kinds of a plain row's fields, each "kind, field" of plain_values
    QString duplicado, puntos;      // a row's duplicate mark and points, over the source's fields
    // The copies in the work table that the last band and mode are read back from.
    QString bandaListado, modoListado;
};

// The statement for this layout, or none when some written field is one SQL
// cannot give as the loop does (a field converted by position other than
// the serials, a text field that refuses an empty text, another type).
std::optional<UnaSentencia> Sentencia(const SalidaConcurso& s, const db::TableDef& origen,
                                      const db::TableDef& tabla, const db::RowCopy::Plan& copia, int primera,
                                      bool sprintDce, const QString& sufijo, const QString& propioQso) {
    // The row's own key and the names of the numbered set, unshadowed.
    for (const char* nombre : {"rowid", "r", "n", "st", "d", "e"})
        if (origen.fieldIndex(QString::fromLatin1(nombre)) >= 0) return std::nullopt;
    const QVector<db::FieldDef>& origenes = origen.fields;
    const QVector<db::FieldDef>& destino = tabla.fields;
    const QString concurso = s.Ajuste(1);
    // The same limit as in RellenaListadosResumen; below it the loop carries columns by position.
    const int copiadas = std::min({kColumnasCopiadas, int(origenes.size()), int(destino.size())});
    auto campo = [&](const char* nombre) { return origen.fieldIndex(QString::fromLatin1(nombre)); };
    auto columna = [&](const char* nombre) { return tabla.fieldIndex(QString::fromLatin1(nombre)); };
    auto nombre = [&](int f) { return Comillas(origenes[f].name); };
    auto esTexto = [&](int f) { return f >= 0 && origenes[f].type == db::FieldType::Text; };
    auto esEntero = [&](int f) { return f >= 0 && EsEntero(origenes[f].type); };

    UnaSentencia u;
    // Adds one "kind, field" pair; joined by commas, the pairs become the arguments of
    // plain_values in the final WHERE.
    auto llano = [&](int clase, int f) { u.llana << QStringLiteral("%1, %2").arg(clase).arg(nombre(f)); };
    auto deTexto = [&](int f) { llano(0, f); };
    // No cut: at most `tamano` UTF-16 units, as the loop counts them.
    auto cabe = [&](int f, int tamano) { llano(std::max(tamano, 0), f); };
    auto entero32 = [&](int f) { llano(db::kPlainInteger32, f); };

    const int fDuplicado = campo("Duplicado"), fPuntos = campo("PuntosRecibidos"),
              fMulti = campo("Multiplicador"), fBanda = campo("Banda"), fModo = campo("Modo"),
              fLiteral = campo("LiteralRecibido"), fKm = campo("KmDistancia"),
              fPropio = campo("IndicativoPropio"), fPuntosEnv = campo("PuntosEnviados");
    // Band and mode must exist as text, since the last ones are read back afterwards. The other
    // three may be missing, but a field of an unexpected type leaves the set to the loop.
    if (!esTexto(fBanda) || !esTexto(fModo) || (fDuplicado >= 0 && !esTexto(fDuplicado)) ||
        (fPuntos >= 0 && !esEntero(fPuntos)) || (fMulti >= 0 && !esEntero(fMulti)))
        return std::nullopt;
    deTexto(fBanda);
    deTexto(fModo);
    if (fDuplicado >= 0) deTexto(fDuplicado);
    if (fPuntos >= 0) entero32(fPuntos);
    if (fMulti >= 0) entero32(fMulti);
    // Null and empty text both mean no duplicate, as in the loop; a logbook without the field has
    // none.
    u.duplicado = fDuplicado < 0 ? QStringLiteral("0")
                                 : QStringLiteral("(coalesce(%1, '') <> '')").arg(nombre(fDuplicado));
    const QString puntosQso = fPuntos < 0 ? QStringLiteral("0") : nombre(fPuntos);
    // What the row adds to the running total. It spells the duplicate test out because it is
    // evaluated in the innermost SELECT, where o.d does not exist yet.
    u.puntos = QStringLiteral("(CASE WHEN %1 THEN 0 ELSE coalesce(%2, 0) END)").arg(u.duplicado, puntosQso);
    // The row's duplicate mark as the numbered set carries it, worked out once.
    const QString duplicada = QStringLiteral("o.d");

    const int cLiteral = columna("LiteralRecibido"), cPuntosRec = columna("PuntosRecibidos"),
              cPuntosEnv = columna("PuntosEnviados"), cKm = columna("KmDistancia"),
              cPropio = columna("IndicativoPropio"), cFrecuencia = columna("Frecuencia"),
              cPagina = columna("Pagina"), cLinea = columna("Linea"), cSubTotal = columna("SubTotal"),
              cMulti = columna("Multi"), cEdicion = columna("EdicionConcurso"),
              cFecha = columna("FechaConcurso"), cModo = columna("ModoConcurso"),
              cSeccion = columna("Seccion");
    // Cuts the text as Cortado would and queues it as a parameter. Each call must yield exactly
    // one "?" in the values, in call order, or later parameters would shift to the wrong field.
    auto constante = [&](const QString& texto, const db::FieldDef& f) {
        u.parametros << (f.size > 0 && texto.size() > f.size ? texto.left(f.size) : texto);
        return QStringLiteral("?");
    };
    for (int c : copia.set) {
        const db::FieldDef& f = destino[c];
        const bool texto = f.type == db::FieldType::Text;
        // A required field, or a text field that refuses empty text, may reject a value or need
        // other handling, so the loop takes the set.
        if (f.required || (texto && !f.allowZeroLength)) return std::nullopt;
        QString v;
        if (c == cLiteral) {
            // The source field must sit at the same position as the destination: for an empty
            // literal the loop keeps the value read by position, which would otherwise be another
            // field's.
            if (fLiteral != c || !esTexto(fLiteral) || !texto) return std::nullopt;
            cabe(fLiteral, f.size);
            const QString l = nombre(fLiteral);
            QString regla;
            if (concurso == QLatin1String("RSGB-IOTA"))
                regla = QStringLiteral("CASE WHEN %1 = '-' THEN '' ELSE %1 END").arg(l);
            else if (concurso == QLatin1String("CONCURSO DIE") || EmpiezaSprintDce(concurso))
                regla = l;
            else
                regla = QStringLiteral("replace(%1, '-', '')").arg(l);
            // Each rule keeps Null and an empty text as they are.
            v = regla;
        } else if (c == cPuntosRec) {
            // On rows that are no duplicate the loop keeps the value read by position, so here too
            // the position must match. The sprint shows a duplicate's received points, while the
            // totals still leave them out.
            if (fPuntos != c || !EsEntero(f.type)) return std::nullopt;
            v = sprintDce
                    ? nombre(fPuntos)
                    : QStringLiteral("CASE WHEN %1 THEN 0 ELSE %2 END").arg(duplicada, nombre(fPuntos));
        } else if (c == cKm) {
            if (fKm != c || origenes[fKm].type != db::FieldType::Single || f.type != db::FieldType::Single)
                return std::nullopt;
            // Whole kilometres: single precision keeps them as stored.
            llano(db::kPlainWholeSingle, fKm);
            v = QStringLiteral("CASE WHEN %1 THEN 0.0 ELSE %2 END").arg(duplicada, nombre(fKm));
        } else if (c == cMulti) {
            if (fMulti < 0 || !EsEntero(f.type)) return std::nullopt;
            // Added up as the rows are written.
            v = QStringLiteral("run_sum(CASE WHEN %1 THEN 0 ELSE %2 END)").arg(duplicada, nombre(fMulti));
        } else if (c == cPropio) {
            if (!texto) return std::nullopt;
            // Without a suffix the call logged with the QSO is kept; otherwise all rows of the set
            // share the one built from the base call.
            if (sufijo.isEmpty() && fPropio >= 0) {
                if (!esTexto(fPropio)) return std::nullopt;
                cabe(fPropio, f.size);
                v = nombre(fPropio);
            } else {
                v = constante(propioQso, f);
            }
        } else if (c == cPagina || c == cLinea || c == cSubTotal) {
            if (!EsEntero(f.type)) return std::nullopt;
            v = c == cPagina ? QStringLiteral("((o.n - 1) / %1 + %2)").arg(kLineasPaginaConcurso).arg(primera)
                : c == cLinea ? QStringLiteral("((o.n - 1) % %1 + 1)").arg(kLineasPaginaConcurso)
                              : QStringLiteral("o.st");
        } else if (c == cEdicion || c == cFecha || c == cModo) {
            // Slots 2, 5 and 3 are the same ones that preparaFilas sets for the loop.
            if (!texto) return std::nullopt;
            v = constante(s.Ajuste(c == cEdicion ? 2 : c == cFecha ? 5 : 3), f);
        } else if (c == cSeccion) {
            // Within the positional range the loop carries the QSO's own value, which this
            // statement does not do. Beyond that range the QSO lines have no section.
            if (c < copiadas) return std::nullopt;
            v = QStringLiteral("NULL");
        } else if (sprintDce && c == cPuntosEnv) {
            if (!esEntero(fPuntosEnv) || !EsEntero(f.type)) return std::nullopt;
            entero32(fPuntosEnv);
            v = nombre(fPuntosEnv);
        } else if ((c == kNumeralRecibido || c == kNumeralEnviado) && c < copiadas && c != cFrecuencia) {
            if (!esEntero(c) || !texto) return std::nullopt;
            const QString x = nombre(c);
            llano(db::kPlainSerial, c);
            // At least four digits, without the sign; none for 0.
            v = QStringLiteral("plain_serial(%1, %2)").arg(x).arg(std::max(f.size, 0));
        } else {
            return std::nullopt;
        }
        u.columnas << Comillas(f.name);
        u.valores << v;
    }
    // Pairs of source and destination positions that go across as stored. Band and mode must be
    // among them, because their last values are read back from Listados.
    for (const auto& [de, a] : copia.copied) {
        u.columnas << Comillas(destino[a].name);
        u.valores << nombre(de);
        if (de == fBanda) u.bandaListado = Comillas(destino[a].name);
        if (de == fModo) u.modoListado = Comillas(destino[a].name);
    }
    // Without a written Multi column run_sum would not run and the multipliers would have no sum;
    // SubTotal is required alongside it.
    if (u.bandaListado.isEmpty() || u.modoListado.isEmpty() || cMulti < 0 || cSubTotal < 0 ||
        !copia.set.contains(cMulti) || !copia.set.contains(cSubTotal))
        return std::nullopt;
    return u;
}

}  // namespace

// A hook shared by the whole program: callers assign to or call the returned reference. It starts
// empty, so it must be tested before it is called. Being a local static, it is ready even if used
// while other statics are being built.
std::function<void(SalidaConcurso&)>& CompletaSalidaConcurso() {
    static std::function<void(SalidaConcurso&)> completa;
    return completa;
}

// Strictly above 28: "50" and "144" are high, "28" is not. A caption that is no number counts as
// low.
bool EsLineaAltaBanda(const QString& banda) {
    const auto mhz = MegaherciosBanda(banda);
    return mhz && *mhz > 28.0;
}

// Works only when slot 51 says yes, and takes the text of slot 52. Examples: empty gives "/P", "P"
// gives "/P", "EA5/P" stays, "5" gives "/5", "EA/5" stays, "M" gives "/M". The tests depend on
// their order, as the first match returns.
QString SufijoLineaQso(const SalidaConcurso& s) {
    if (s.Ajuste(51) != kSiTexto) return {};
    const QString p = s.Ajuste(52);
    if (p.isEmpty()) return QStringLiteral("/P");
    if (p.endsWith(QLatin1String("/P"))) return p;
    if (p.endsWith(QLatin1Char('P'))) return QLatin1Char('/') + p;
    const bool terminaEnDigito = EsDigito(p.back());
    if (terminaEnDigito && p.size() >= 2 && p[p.size() - 2] == u'/') return p;
    if (terminaEnDigito) return QLatin1Char('/') + p;
    if (p.startsWith(QLatin1Char('/'))) return p;
    return QLatin1Char('/') + p;
}

// Used for the blank lines that fill the last page. It looks only at the end of the text: "P/"
// stays as it is and "M" becomes "/M".
QString SufijoLineaRelleno(const SalidaConcurso& s) {
    if (s.Ajuste(51) != kSiTexto) return {};
    const QString p = s.Ajuste(52);
    if (p.isEmpty()) return QStringLiteral("/P");
    if (p.endsWith(QLatin1Char('/'))) return p;
    return QLatin1Char('/') + p;
}

namespace {

// The work tables hold copies rebuilt on every run: their freed pages are left
// as they are, where overwriting them would journal and write the whole table
// once more. The connection's own setting comes back afterwards.
void VaciaTablas(db::Database& libro, std::initializer_list<const char*> tablas) {
    // SQLite answers 0, 1 or 2 here, 2 standing for FAST; that is why the restoring code turns 2
    // back into the word.
    const qint64 antes = libro.scalar(QStringLiteral("PRAGMA secure_delete")).toLongLong();
    libro.execute(QStringLiteral("PRAGMA secure_delete = FAST"));
    // Puts the setting back when the scope ends, also when a DELETE throws. It is declared before
    // the transaction and so destroyed after it, which means the setting returns once the
    // transaction is over.
    struct Repone {
        db::Database& libro;
        qint64 antes;
        ~Repone() {
            try {
                libro.execute(QStringLiteral("PRAGMA secure_delete = ") +
                              (antes == 2 ? QStringLiteral("FAST") : QString::number(antes)));
            } catch (const db::DbError&) {
            }
        }
    } repone{libro, antes};
    db::Transaction t(libro);
    // The names go into the SQL as they are, so pass only literal table names.
    for (const char* tabla : tablas) libro.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    t.commit();
}

}  // namespace

void VaciaListadosResumen(db::Database& libro) {
    VaciaTablas(libro, {"Listados", "Resumen"});
}

void VaciaListados(db::Database& libro) {
    VaciaTablas(libro, {"Listados"});
}

// The list ends at its first empty entry: "a", "", "b" gives just "a".
QStringList FicherosDe(const SalidaConcurso& s) {
    QStringList nombres;
    for (const QString& f : s.FicherosGenerados) {
        if (f.isEmpty()) break;
        nombres << f;
    }
    return nombres;
}

// Returns false for a set without rows, before any commit and with TotalPaginas and *hecho
// untouched. s.Libro must point to an open database, while the callbacks and hecho may be empty.
// Steps: plan the copy, write the QSO lines, pad the last page, add the summary, commit, and then
// advance the page count.
bool RellenaListadosResumen(SalidaConcurso& s, const QString& banda, bool porBanda, bool conResumen,
                            Relleno pedido, Relleno* hecho) {
    db::Database& libro = *s.Libro;
    const QString concurso = s.Ajuste(1);
    const QString edicion = s.Ajuste(2);

    // Used as the ORDER BY and also as the column list given to run_number, so it must stay a
    // plain list of fields. NumeroQso comes last to settle equal serials or literals.
    QString orden;
    switch (s.Orden) {
        case OrdenListado::Qso:
            orden = QStringLiteral("NumeroQso");
            break;
        case OrdenListado::NumeralRecibido:
            orden = QStringLiteral("NumeralRecibido, NumeroQso");
            break;
        case OrdenListado::LiteralRecibido:
            orden = QStringLiteral("LiteralRecibido, NumeroQso");
            break;
    }

    if (s.TituloProceso) s.TituloProceso(QStringLiteral("PROCESANDO LOG DE BANDA ") + banda);
    if (s.Progreso) s.Progreso(0);
    if (s.ProcesaEventos) s.ProcesaEventos();

    // The filter is reused by several queries; its "?" marks and `valores` must grow together.
    QString donde = QStringLiteral("WHERE Concurso = ? AND Edicion = ?");
    QVariantList valores{concurso, edicion};
    if (porBanda) {
        donde += QStringLiteral(" AND Banda = ?");
        valores << banda;
    }

    db::Transaction t(libro);
    const bool porKm = s.PuntuacionKm == QLatin1String("KM");
    const bool sprintDce = EmpiezaSprintDce(concurso);
    const QString sufijo = SufijoLineaQso(s);
    const QString propioQso = PropioConSufijo(s, sufijo);

    const db::TableDef origen = libro.tableDef(QStringLiteral("LibroRidedir"));
    const db::TableDef tabla = libro.tableDef(QStringLiteral("Listados"));
    const QVector<db::FieldDef>& destino = tabla.fields;
    auto columna = [&](const char* nombre) { return tabla.fieldIndex(QString::fromLatin1(nombre)); };
    const int cLiteral = columna("LiteralRecibido");
    const int cPuntosRec = columna("PuntosRecibidos");
    const int cPuntosEnv = columna("PuntosEnviados");
    const int cKm = columna("KmDistancia");
    const int cPropio = columna("IndicativoPropio");
    const int cFrecuencia = columna("Frecuencia");
    const int cPagina = columna("Pagina");
    const int cLinea = columna("Linea");
    const int cSubTotal = columna("SubTotal");
    const int cMulti = columna("Multi");
    const int cEdicion = columna("EdicionConcurso");
    const int cFecha = columna("FechaConcurso");
    const int cModo = columna("ModoConcurso");
    const int cSeccion = columna("Seccion");

    // Columns 0 to 43 go across by position; a field of the same kind and
    // size is copied as stored, any other is converted here as the listing
    // shows it. The columns that the fill works out are set on every row.
    db::RowCopy::Plan copia;
    copia.from = origen.name;
    copia.criteria = donde + QStringLiteral(" ORDER BY ") + orden;
    copia.params = valores;
    copia.into = tabla.name;
    QVector<int> puesto(destino.size(), -1);  // set index of a destination field
    // Reserves a column that the fill sets itself. Missing columns and repeats are ignored, so a
    // column gets one set index at most.
    auto pone = [&](int c) {
        if (c < 0 || puesto[c] >= 0) return;
        puesto[c] = int(copia.set.size());
        copia.set.append(c);
    };
    // Returns the read index of a source field, adding the field the first time, so that two users
    // of one field share a single read.
    auto lee = [&](int c) {
        if (const qsizetype ya = copia.read.indexOf(c); ya >= 0) return int(ya);
        copia.read.append(c);
        return int(copia.read.size()) - 1;
    };
    // These must be reserved before the positional pass below, which would otherwise copy them as
    // stored and give them a second source.
    for (int c : {cLiteral, cPuntosRec, cKm, cPropio, cPagina, cLinea, cSubTotal, cMulti, cEdicion, cFecha,
                  cModo, cSeccion})
        pone(c);
    if (sprintDce) pone(cPuntosEnv);
    const int fFrecuencia = origen.fieldIndex(QStringLiteral("Frecuencia"));
    // Frequency is matched by name, not by position. It is copied as stored if the types agree and
    // a text fits: a size 10 field into size 12 does, the reverse does not.
    const bool frecuenciaCopiada = fFrecuencia >= 0 && cFrecuencia >= 0 &&
                                   origen.fields[fFrecuencia].type == destino[cFrecuencia].type &&
                                   (destino[cFrecuencia].type != db::FieldType::Text ||
                                    origen.fields[fFrecuencia].size <= destino[cFrecuencia].size);
    if (fFrecuencia >= 0 && !frecuenciaCopiada) pone(cFrecuencia);

    // Where a converted field is written (index in copia.set), where it is read (index in leidos)
    // and whether it is shown as a serial.
    struct Convertido {
        int set, leido;
        bool numeral;
    };
    QVector<Convertido> convertidos;              // positional fields worked out here
    QVector<int> posicional(destino.size(), -1);  // read index of a positional field
    const int copiadas = std::min({kColumnasCopiadas, int(origen.fields.size()), int(destino.size())});
    for (int i = 0; i < copiadas; ++i) {
        const bool numeral = i == kNumeralRecibido || i == kNumeralEnviado;
        const db::FieldDef& a = origen.fields[i];
        const db::FieldDef& b = destino[i];
        if (i == cFrecuencia && frecuenciaCopiada) continue;  // copied by name below
        // A text counts as equal only if the source size is no larger than the destination's;
        // otherwise it may need the cut made by Cortado.
        const bool igual = a.type == b.type && (b.type != db::FieldType::Text || a.size <= b.size);
        if (puesto[i] < 0 && !numeral && igual) {
            copia.copied.append({i, i});
            continue;
        }
        // Reserved columns get a read index as well: delQso uses it to give back the QSO's own
        // value on lines where the fill changes nothing.
        posicional[i] = lee(i);
        if (puesto[i] < 0) {
            pone(i);
            convertidos.append({puesto[i], posicional[i], numeral});
        }
    }
    if (frecuenciaCopiada) copia.copied.append({fFrecuencia, cFrecuencia});
    // The named fields the fill reads; -1 when the logbook lacks one.
    auto leeNombre = [&](const char* nombre) {
        const int c = origen.fieldIndex(QString::fromLatin1(nombre));
        return c < 0 ? -1 : lee(c);
    };
    const int lFrecuencia = frecuenciaCopiada ? -1 : leeNombre("Frecuencia");
    const int lPropio = leeNombre("IndicativoPropio");
    const int lLiteral = leeNombre("LiteralRecibido");
    const int lBanda = leeNombre("Banda");
    const int lMulti = leeNombre("Multiplicador");
    const int lPuntosRec = leeNombre("PuntosRecibidos");
    const int lKm = leeNombre("KmDistancia");
    const int lDuplicado = leeNombre("Duplicado");
    const int lPuntosEnv = sprintDce ? leeNombre("PuntosEnviados") : -1;
    const int lModo = leeNombre("Modo");

    // Pages continue from earlier calls: after 3 pages this band starts on page 4.
    const int primera = s.TotalPaginas + 1;
    std::optional<UnaSentencia> una;
    if (pedido == Relleno::UnaSentencia)
        una = Sentencia(s, origen, tabla, copia, primera, sprintDce, sufijo, propioQso);
    // The rows of the set: counted by the one statement as it numbers them,
    // by the engine for the row loop.
    qint64 n = 0;
    qint32 puntos = 0, multis = 0, duplicados = 0, maxima = 0;
    // The statement adds up PuntosRecibidos alone, so high bands scored by distance need the loop.
    // BINARY collation keeps captions that differ only in case apart, so each is tested.
    if (una && porKm) {
        // A band scored by its kilometres goes row by row.
        db::PreparedQuery bandas(
            s.Libro, QStringLiteral("SELECT DISTINCT Banda COLLATE BINARY FROM LibroRidedir ") + donde);
        QStringList textos;
        for (const QVariant& v : valores) textos << v.toString();
        bandas.run(textos);
        while (una && bandas.next())
            if (EsLineaAltaBanda(bandas.text(0))) una.reset();
    }

    // The row copy, prepared only for the row loop and the page's blank lines.
    std::optional<db::RowCopy> filas;
    // Each field of the row read once.
    QVector<QVariant> leidos(copia.read.size());
    // Index -1, a field the logbook lacks, yields a shared null. The reference points into leidos
    // and changes with the next row read.
    auto valor = [&](int leido) -> const QVariant& {
        static const QVariant nulo;
        return leido < 0 ? nulo : leidos[leido];
    };
    auto texto = [&](int leido) {
        const QVariant& v = valor(leido);
        if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
        return v.isValid() ? v.toString() : QString();
    };
    // Sets a destination column by position, skipping those missing or not reserved. `filas` must
    // have been prepared first.
    auto pon = [&](int c, const QVariant& v) {
        if (c < 0 || puesto[c] < 0) return;
        if (destino[c].type == db::FieldType::Text)
            filas->set(puesto[c], Cortado(v, destino[c]));
        else
            filas->set(puesto[c], v);
    };
    // A column that the fill changes only on some lines keeps the QSO's value
    // on the others, as copied by position.
    auto delQso = [&](int c) -> const QVariant& { return valor(c >= 0 ? posicional[c] : -1); };

    QString modoResumen, bandaUltima;
    qint64 hechas = 0;
    // Remembers the answer for each caption, so that the text is not parsed again for every QSO.
    QVector<std::pair<QString, bool>> altas;  // by band: a log has a few
    auto actualizaMaxima = [&](const QVariant& km) {
        if (!Vacio(km) && km.toDouble() > maxima) maxima = Entero(km);
    };

    // Edition, date and mode are the same on all lines. They are set once here, since a set value
    // stays in `filas` until it is set again.
    auto preparaFilas = [&] {
        filas.emplace(libro, copia);
        pon(cEdicion, s.Ajuste(2));
        pon(cFecha, s.Ajuste(5));
        pon(cModo, s.Ajuste(3));
    };
    if (una) {
        // The row's number, running totals and a tie with the row before
        // worked out as the rows of a narrow sort of the set come; the rows
        // themselves are read by rowid in that order, so that no wide row is
        // sorted and the rowids follow the listing. A row that is not plain
        // is left out; that, a possible tie (whose order the two sorts need
        // not share) or a total beyond the loop's range sends the whole set
        // row by row.
        const qint64 antes =
            libro.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM ") + Comillas(tabla.name))
                .toLongLong();
        // The values of the outer SELECT stand before the filter in the SQL text, so their
        // parameters come first.
        QVariantList parametros = una->parametros;
        parametros << valores;
        // Must be alive while the statement runs; its counts and totals are read afterwards.
        db::RunningValues corrida;
        const QString llana = una->llana.isEmpty() ? QString()
                                                   : QStringLiteral(" WHERE plain_values(%1)")
                                                         .arg(una->llana.join(QLatin1String(", ")));
        // LIMIT -1 sets no limit, but keeps SQLite from merging the ordered subqueries into the
        // outer query, and CROSS JOIN keeps `o` as the outer loop; the rows are thus numbered and
        // inserted in listing order. All pieces go in through one arg call, so a "%" inside a
        // field name is not taken for a marker.
        const int escritas = libro.executeRows(
            QStringLiteral(
                "INSERT INTO %1 (%2) SELECT %3 FROM (SELECT r, run_number(%4) AS n, run_total(p, d) "
                "AS st, d FROM (SELECT rowid AS r, %4, %5 AS p, %6 AS d FROM LibroRidedir %7 ORDER BY "
                "%4 LIMIT -1) LIMIT -1) AS o CROSS JOIN LibroRidedir AS q ON q.rowid = o.r%8")
                .arg(Comillas(tabla.name), una->columnas.join(u','), una->valores.join(u','), orden,
                     una->puntos, una->duplicado, donde, llana),
            parametros);
        constexpr qint64 kMenor = std::numeric_limits<qint32>::min(),
                         kMayor = std::numeric_limits<qint32>::max();
        // Counts the numbered rows, including any that plain_values then leaves out; escritas is
        // smaller in that case and the result is discarded.
        n = corrida.rows;
        if (n == 0) return false;
        // The multipliers add up within the loop's range when their sizes do.
        if (escritas == n && !corrida.mayTie && !corrida.notInteger &&
            !corrida.overflow && corrida.lowestTotal >= kMenor && corrida.highestTotal <= kMayor &&
            corrida.absSum <= kMayor) {
            const QString despues = QStringLiteral(" FROM %1 WHERE rowid > ?").arg(Comillas(tabla.name));
            multis = qint32(corrida.sum);
            duplicados = qint32(corrida.counted);
            puntos = qint32(corrida.total);
            // Rowids follow the listing, so the highest one is the last QSO.
            bandaUltima =
                libro.scalar(QStringLiteral("SELECT %1").arg(una->bandaListado) + despues +
                                 QStringLiteral(" ORDER BY rowid DESC LIMIT 1"),
                             {antes})
                    .toString();
            // Rows without a mode are passed over, as the loop also keeps the last mode that was
            // not empty.
            modoResumen =
                libro
                    .scalar(
                        QStringLiteral("SELECT %1").arg(una->modoListado) + despues +
                            QStringLiteral(" AND %1 <> '' ORDER BY rowid DESC LIMIT 1").arg(una->modoListado),
                        {antes})
                    .toString();
            if (s.Progreso) s.Progreso(100);
        } else {
            // Removes just the rows added by this attempt; lines of earlier bands have rowids up
            // to `antes` and stay.
            libro.executeRows(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(Comillas(tabla.name)),
                              {antes});
            una.reset();
        }
    }
    if (!una) {
        // The loop needs the count beforehand, for the page numbers and the progress percentage.
        n = libro.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir ") + donde, valores).toLongLong();
        if (n == 0) return false;
        preparaFilas();
    }
    // With 25 lines to a page, 60 rows give a remainder of 10 and 3 pages; 50 rows give 0 and 2.
    const int resto = int(n % kLineasPaginaConcurso);
    const int paginas = int(n / kLineasPaginaConcurso) + (resto ? 1 : 0);
    // After a successful single statement this is false and the loop below is skipped.
    bool hay = !una && filas->next();
    for (int pagina = primera; hay; ++pagina) {
        for (int linea = 1; linea <= kLineasPaginaConcurso && hay; ++linea) {
            for (int k = 0; k < leidos.size(); ++k) filas->value(k, leidos[k]);
            for (const Convertido& c : convertidos) {
                const QVariant& v = leidos[c.leido];
                filas->set(c.set, Cortado(c.numeral ? Numeral(v) : v, destino[copia.set[c.set]]));
            }
            if (lFrecuencia >= 0) pon(cFrecuencia, valor(lFrecuencia));
            if (cSeccion >= 0 && cSeccion < copiadas) pon(cSeccion, delQso(cSeccion));

            const QString literal = texto(lLiteral);
            // An empty literal keeps the value read by position, so a null is not turned into an
            // empty text.
            pon(cLiteral, literal.isEmpty() ? delQso(cLiteral) : QVariant(LiteralListado(concurso, literal)));

            const QString bandaQso = texto(lBanda);
            bool alta = false, vista = false;
            for (const auto& [b, a] : altas)
                if (b == bandaQso) {
                    alta = a;
                    vista = true;
                    break;
                }
            if (!vista) altas.append({bandaQso, alta = EsLineaAltaBanda(bandaQso)});
            const QVariant& multiplicador = valor(lMulti);
            const QVariant& puntosRec = valor(lPuntosRec);
            const QVariant& km = valor(lKm);

            // Any text in Duplicado marks the row. It is still listed and numbered, but shows
            // zeros and adds nothing to points or multipliers.
            if (!texto(lDuplicado).isEmpty()) {
                pon(cPuntosRec, 0);
                pon(cKm, 0);
                pon(cMulti, 0);
                ++duplicados;
            } else {
                const qint32 m = Entero(multiplicador);
                if (!Vacio(multiplicador) && m != 0) multis += m;
                // High bands scored by distance have three cases. This contest adds the received
                // points and ends with no multipliers; COMARCAS CATALANAS adds the points and
                // keeps its multipliers; the others add the rounded kilometres, so 100.4 and 250.6
                // make 351. The longest distance is tracked in these cases alone and stays 0
                // elsewhere.
                if (porKm && alta && concurso == QLatin1String("PZK SUMMER V-U-SHF")) {
                    puntos += Entero(puntosRec);
                    multis = 0;
                    actualizaMaxima(km);
                } else if (porKm && alta && concurso == QLatin1String("COMARCAS CATALANAS")) {
                    actualizaMaxima(km);
                    puntos += Entero(puntosRec);
                } else if (porKm && alta) {
                    if (!Vacio(km)) {
                        actualizaMaxima(km);
                        puntos += Entero(km);
                    }
                } else {
                    puntos += Entero(puntosRec);
                }
                // Needed on each normal row, because the zeros of a preceding duplicate would
                // otherwise remain set.
                pon(cPuntosRec, delQso(cPuntosRec));
                pon(cKm, delQso(cKm));
                pon(cMulti, multiplicador);
            }
            // Has to follow the duplicate branch: it puts a duplicate's received points back in
            // place of the 0, without touching the total.
            if (sprintDce) {
                pon(cPuntosRec, puntosRec);
                pon(cPuntosEnv, valor(lPuntosEnv));
            }
            const QString modo = texto(lModo);
            // A copy, so that the next row writes over the read text in place.
            if (!modo.isEmpty() && modoResumen != modo) modoResumen = QString(modo.constData(), modo.size());
            pon(cPagina, pagina);
            pon(cLinea, linea);
            pon(cPropio, sufijo.isEmpty() && lPropio >= 0 ? valor(lPropio) : QVariant(propioQso));
            // The total after this QSO, not the points of the QSO itself.
            pon(cSubTotal, puntos);
            filas->insert();

            ++hechas;
            if (s.Progreso) s.Progreso(int(std::lround(double(hechas) * 100.0 / double(n))));
            hay = filas->next();
        }
    }
    const int ultima = s.TotalPaginas + paginas;
    if (!una) bandaUltima = texto(lBanda);  // the last row's, still read

    const bool altaUltima = EsLineaAltaBanda(bandaUltima);
    // The band of the last row decides for the whole listing: "144" gives MAF when scored by
    // kilometres and MAF1 when not, and "14" gives HF.
    s.CategoriaListado = altaUltima && porKm ? QStringLiteral("MAF")
                         : altaUltima        ? QStringLiteral("MAF1")
                                             : QStringLiteral("HF");

    if (resto) {
        // After the single statement no row copy exists yet.
        if (!filas) preparaFilas();
        // Clears what the last QSO left set, so that its literal, points or call do not show on
        // blank lines. The constants are cleared as well and have to be set again below.
        for (int k = 0; k < copia.set.size(); ++k) filas->set(k, QVariant());
        pon(cPagina, ultima);
        pon(cPropio, PropioConSufijo(s, SufijoLineaRelleno(s)));
        // Blank lines carry the final total, so the last line of a page shows it whether or not it
        // holds a QSO.
        pon(cSubTotal, puntos);
        pon(cEdicion, s.Ajuste(2));
        pon(cFecha, s.Ajuste(5));
        pon(cModo, s.Ajuste(3));
        pon(cSeccion, s.Ajuste(49));
        for (int linea = resto + 1; linea <= kLineasPaginaConcurso; ++linea) {
            pon(cLinea, linea);
            filas->insertWithoutSource();
        }
    }

    if (conResumen) {
        // Opened inside the same transaction, so listing and summary are committed together.
        auto resumen = libro.openRecordset(QStringLiteral("Resumen"), db::RecordsetType::Table);
        const QVector<db::FieldDef>& campos = resumen->fields();
        // Hides the outer `pon`: this one finds the field by name, skips it if the table lacks it,
        // and cuts texts to size.
        auto pon = [&](const char* nombre, const QVariant& v) {
            const int c = resumen->fieldIndex(QString::fromLatin1(nombre));
            if (c >= 0) resumen->setValue(c, Cortado(v, campos[c]));
        };
        auto marca = [&](int slot) { return s.Ajuste(slot) == kSiTexto ? QStringLiteral("X") : QString(); };
        resumen->addNew();
        pon("Concurso", concurso);
        pon("Banda", banda);
        // Duplicates are listed but not counted here: 60 rows with 4 duplicates give 56.
        pon("NumeroQsos", qint32(n - duplicados));
        pon("FechaDesde", s.Ajuste(5));
        pon("HoraDesde", s.Ajuste(6));
        pon("FechaHasta", s.Ajuste(7));
        pon("HoraHasta", s.Ajuste(8));
        pon("Puntos", puntos);
        pon("Multi", multis);
        pon("Duplicados", duplicados);
        pon("QthLocator", s.Ajuste(48));
        pon("Qth", QString());
        pon("MaximaDistancia", maxima);
        pon("EdicionConcurso", edicion);
        pon("ModoConcurso", s.Ajuste(3));
        pon("Seccion", s.Ajuste(49));
        pon("MsgHojaResumen", s.Ajuste(60));
        // Judged by the last mode that was not empty. Anything other than CW or RTTY, including no
        // mode at all, is marked as phone.
        const bool cw = modoResumen == QLatin1String("CW");
        const bool rtty = modoResumen == QLatin1String("RTTY");
        pon("ModoCw", cw ? QStringLiteral("X") : QString());
        pon("ModoRtty", rtty ? QStringLiteral("X") : QString());
        pon("ModoFonia", !cw && !rtty ? QStringLiteral("X") : QString());
        QString tipo;
        // The later test wins when several slots say yes: slot 51 overrides 50, and slot 53
        // overrides both.
        if (s.Ajuste(50) == kSiTexto) tipo = QStringLiteral("Fija");
        if (s.Ajuste(51) == kSiTexto) tipo = QStringLiteral("Portable");
        if (s.Ajuste(53) == kSiTexto) tipo = QStringLiteral("Movil");
        pon("TipoEstacion", tipo);
        pon("Base", QStringLiteral(" "));
        pon("MonoOperador", marca(54));
        pon("UnaBanda", marca(55));
        pon("TodaBanda", marca(56));
        pon("MultiOperador", marca(57));
        pon("Untransmisor", marca(58));
        pon("Multitransmisor", marca(59));
        resumen->update();
        resumen->close();
    }
    t.commit();
    // Advanced only after the commit, so a failure before it leaves the page numbering as it was.
    s.TotalPaginas += paginas;
    // Reports the way actually taken, which is row by row if the single statement was refused or
    // undone.
    if (hecho) *hecho = una ? Relleno::UnaSentencia : Relleno::FilaAFila;
    return true;
}

}  // namespace bv::concursos
