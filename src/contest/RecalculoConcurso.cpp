#include "contest/RecalculoConcurso.h"

#include <QDate>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "contest/IndiceEdicion.h"
#include "contest/LecturaPuntuacion.h"
#include "contest/Puntuacion.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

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
enum { kColRowid, kColNumero, kColNulos, kColPrimerTexto };
enum { kColPuntosRecibidos = kColPrimerTexto + kTextos, kColPuntosEnviados, kColMultiplicador, kColKm };
// The Null bits of the selection: those of the index's rows, the number and
// the three whole numbers.
constexpr int kNuloNumero = 1;
constexpr int kNuloPuntosRecibidos = 1 << 12, kNuloPuntosEnviados = 1 << 13, kNuloMultiplicador = 1 << 14;

const QString kColumnasSeleccion = QStringLiteral(
    "rowid, NumeroQso, (NumeroQso IS NULL) + 2 * (Banda IS NULL) + 4 * (Modo IS NULL) + 8 * "
    "(Continente IS NULL) + 16 * (Dxcc IS NULL) + 32 * (Waz IS NULL) + 256 * (QraLocatorRecibido IS NULL) "
    "+ 512 * (HoraQso IS NULL) + 4096 * (PuntosRecibidos IS NULL) + 8192 * (PuntosEnviados IS NULL) + 16384 "
    "* (Multiplicador IS NULL), Indicativo, Barra, Banda, Modo, Dxcc, Continente, RsRecibido, RsEnviado, "
    "substr(FechaQso, 1, 10), Waz, QraLocatorRecibido, LiteralRecibido, LiteralEnviado, QraLocatorEnviado, "
    "Duplicado, HoraQso, PuntosRecibidos, PuntosEnviados, Multiplicador, KmDistancia");
const QString kCondicion = QStringLiteral(" FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?");
const QString kSeleccion =
    QStringLiteral("SELECT ") + kColumnasSeleccion + kCondicion + QStringLiteral(" ORDER BY NumeroQso");
// The fast reading sorts the rows itself.
const QString kSeleccionRapida = QStringLiteral("SELECT ") + kColumnasSeleccion + kCondicion;
// The text fields of the selection, for the fast reading.
const char* const kCamposTexto[] = {"Indicativo", "Barra",  "Banda",           "Modo",
                                    "Dxcc",       "Continente", "RsRecibido",   "RsEnviado",
                                    "Waz",        "QraLocatorRecibido", "LiteralRecibido", "LiteralEnviado",
                                    "QraLocatorEnviado", "Duplicado", "HoraQso"};

// The result columns at positions 38 to 43 of the logbook.
constexpr int kPrimeraResultado = 38;
constexpr int kResultados = 6;

// A QSO as read: its texts one after the other in one string (a pass holds
// every QSO of the edition at once).
struct Fila {
    qint64 rowid = 0, numero = 0;
    qint64 puntosRecibidos = 0, puntosEnviados = 0, multiplicador = 0;
    int nulos = 0;
    qint32 km = 0;
    QString textos;
    quint16 fin[kTextos] = {};
    // Set only when a field was read as the recordset types it.
    std::unique_ptr<QString[]> enteros;

    QStringView Campo(int i) const {
        const qsizetype desde = i == 0 ? 0 : fin[i - 1];
        return QStringView(textos).mid(desde, fin[i] - desde);
    }
    QString Texto(int i) const { return Campo(i).toString(); }
    void Anade(int i, QStringView t) {
        textos += t;
        fin[i] = quint16(textos.size());
    }
    // Points and multipliers as their text.
    QString Entero(int columna) const {
        const int i = columna - kColPuntosRecibidos;
        if (enteros) return enteros[i];
        if (nulos & (kNuloPuntosRecibidos << i)) return {};
        return QString::number(i == 0 ? puntosRecibidos : i == 1 ? puntosEnviados : multiplicador);
    }
};

QString ComoTexto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

bool CabeEnFila(const Fila& f) {
    return f.textos.size() <= std::numeric_limits<quint16>::max();
}

// The plain reading, through a recordset.
void LeeRecordset(db::Database& libro, const QString& concurso, const QString& edicion, bool manualPuntos,
                  std::deque<Fila>& filas) {
    filas.clear();
    auto rs = libro.openRecordset(kSeleccion, db::RecordsetType::Snapshot, {concurso, edicion});
    int columnas[kTextos];
    for (int i = 0; i < kTextos; ++i) columnas[i] = kColPrimerTexto + i;
    QString t[kTextos];
    for (; !rs->eof(); rs->moveNext()) {
        Fila& f = filas.emplace_back();
        f.rowid = rs->value(kColRowid).toLongLong();
        f.nulos = int(rs->value(kColNulos).toLongLong());
        if (!(f.nulos & kNuloNumero)) f.numero = rs->value(kColNumero).toLongLong();
        rs->texts(columnas, t, kTextos);
        for (int i = 0; i < kTextos; ++i) f.Anade(i, t[i]);
        if (!CabeEnFila(f))
            throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("Un QSO tiene textos demasiado largos"));
        f.enteros.reset(new QString[3]);
        for (int i = 0; i < 3; ++i) f.enteros[i] = ComoTexto(rs->value(kColPuntosRecibidos + i));
        if (manualPuntos) f.km = qint32(rs->value(kColKm).toDouble());
    }
}

// The fast reading, forward through a prepared query, takes each text as
// SQLite gives it and the whole numbers as SQLite counts them. That is what
// the recordset reads when the text fields are declared as texts (SQLite
// then keeps no number in them; bytes read alike) and a whole-number field
// holds a whole number or its text: anything else (a fraction, a text that
// is no plain number) sends the pass to the plain reading.
bool LeeRapido(db::Database& libro, const QString& concurso, const QString& edicion, std::deque<Fila>& filas) {
    const db::TableDef def = libro.tableDef(QStringLiteral("LibroRidedir"));
    for (const char* campo : kCamposTexto) {
        const db::FieldDef* f = def.field(QLatin1String(campo));
        if (!f || f->type != db::FieldType::Text) return false;
    }
    db::PreparedQuery q(libro.shared_from_this(), kSeleccionRapida);
    q.run({concurso, edicion});
    auto entero = [&q](int columna, int nulo, int nulos, qint64& valor) {
        if (nulos & nulo) return true;
        valor = q.integer(columna);
        return q.text(columna) == QString::number(valor);
    };
    while (q.next()) {
        Fila& f = filas.emplace_back();
        f.rowid = q.integer(kColRowid);
        f.nulos = int(q.integer(kColNulos));
        if (!entero(kColNumero, kNuloNumero, f.nulos, f.numero) ||
            !entero(kColPuntosRecibidos, kNuloPuntosRecibidos, f.nulos, f.puntosRecibidos) ||
            !entero(kColPuntosEnviados, kNuloPuntosEnviados, f.nulos, f.puntosEnviados) ||
            !entero(kColMultiplicador, kNuloMultiplicador, f.nulos, f.multiplicador))
            return false;
        f.textos.reserve(96);
        for (int i = 0; i < kTextos; ++i) f.Anade(i, q.text(kColPrimerTexto + i));
        if (!CabeEnFila(f)) return false;
    }
    // In NumeroQso order as SQLite sorts it, those without a number first;
    // QSOs of one number never see each other, so their order makes no
    // difference.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        const bool sinA = a.nulos & kNuloNumero, sinB = b.nulos & kNuloNumero;
        if (sinA || sinB) return sinA && !sinB;
        return a.numero < b.numero;
    });
    return true;
}

// An empty text is stored as Null, a longer one cut to its column.
QVariant Guardado(const QString& t, int tamano) {
    if (t.isEmpty()) return {};
    return tamano > 0 ? t.left(tamano) : t;
}

// Points and multipliers travel as decimal text; an empty or unreadable one
// is stored as 0.
qint64 Numero(const QString& t) {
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

struct Actualizacion {
    QString sql;
    int tamanoLiteral = 0, tamanoRs = 0, tamanoRsEnv = 0;
    int tamanos[kResultados] = {};
};

Actualizacion PreparaActualizacion(db::Database& libro, bool conMultiplicador) {
    const db::TableDef def = libro.tableDef(QStringLiteral("LibroRidedir"));
    if (def.fields.size() < kPrimeraResultado + kResultados)
        throw db::DbError(
            db::DbErrorCode::Generic,
            QStringLiteral("La tabla LibroRidedir no tiene las columnas de resultados del concurso"));
    auto tamano = [&def](const char* nombre) {
        const db::FieldDef* f = def.field(QLatin1String(nombre));
        return f && f->type == db::FieldType::Text ? f->size : 0;
    };
    Actualizacion a;
    a.tamanoLiteral = tamano("LiteralRecibido");
    a.tamanoRs = tamano("RsRecibido");
    a.tamanoRsEnv = tamano("RsEnviado");
    a.sql = QStringLiteral("UPDATE LibroRidedir SET LiteralRecibido = ?, RsEnviado = ?, RsRecibido = ?");
    if (conMultiplicador) a.sql += QStringLiteral(", Multiplicador = ?");
    for (int i = 0; i < kResultados; ++i) {
        const db::FieldDef& f = def.fields[kPrimeraResultado + i];
        a.tamanos[i] = f.type == db::FieldType::Text ? f.size : 0;
        a.sql += QStringLiteral(", \"%1\" = ?")
                     .arg(QString(f.name).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    }
    a.sql += QStringLiteral(", PuntosRecibidos = ?, PuntosEnviados = ?, KmDistancia = ? WHERE rowid = ?");
    return a;
}

void Empaqueta(const Fila& f, const QDate& fecha, BloqueQsoConcurso& b, bool manualPuntos) {
    b = BloqueQsoConcurso{};
    b.Indicativo = f.Texto(kIndicativo);
    if (!f.Campo(kBarra).isEmpty()) paises::UneIndicativoBarra(b.Indicativo, f.Texto(kBarra));
    b.Banda = f.Texto(kBanda);
    b.Modo = f.Texto(kModo);
    b.Dxcc = f.Texto(kDxcc);
    b.Continente = f.Texto(kContinente);
    b.RsRecibido = f.Texto(kRsRecibido);
    b.RsEnviado = f.Texto(kRsEnviado);
    b.FechaQso = lectura::TextoFechaDia(fecha);
    QStringView waz = f.Campo(kWaz);
    if (!waz.isEmpty()) {
        const qsizetype guion = waz.indexOf(QLatin1Char('-'));
        if (guion >= 0) waz.truncate(guion);
        b.Waz = FormatoDosCifras(waz.toString());
    }
    b.QraLocatorRecibido = f.Texto(kLocatorRecibido);
    b.LiteralRecibido = f.Texto(kLiteralRecibido);
    b.LiteralEnviado = f.Texto(kLiteralEnviado);
    b.QraLocatorEnviado = f.Texto(kLocatorEnviado);
    b.PuntosRecibidos = f.Entero(kColPuntosRecibidos);
    b.PuntosEnviados = f.Entero(kColPuntosEnviados);
    b.Duplicado = f.Texto(kDuplicado);
    // With manual multipliers the engine keeps what is stored.
    b.Multiplicador = f.Entero(kColMultiplicador);
    b.HoraQso = f.Texto(kHora);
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
    std::deque<Fila> filas;
    // The distance of manual points is read as the recordset types it.
    if (manualPuntos || !LeeRapido(libro, concurso, edicion, filas))
        LeeRecordset(libro, concurso, edicion, manualPuntos, filas);
    const qint64 total = qint64(filas.size());
    if (total == 0) return 0;

    // The contests database joins the pass: its list look-ups are read on
    // the same connection, without a lock taken for each one.
    db::Transaction t(libro, {concursos});
    const Actualizacion a = PreparaActualizacion(libro, true);
    const Actualizacion sinMult = PreparaActualizacion(libro, false);
    Serie serie(indice, concurso, edicion, qsizetype(total));
    Retencion retencion(p);
    BloqueQsoConcurso b;
    QVariantList valores;
    qint64 hechos = 0;
    for (const Fila& f : filas) {
        const QDate fecha = lectura::LeeFechaIso(f.Texto(kFecha));
        Empaqueta(f, fecha, b, manualPuntos);
        // A QSO without a number is below none: every other one is earlier.
        const qint64 numero = (f.nulos & kNuloNumero) ? kTodasLasFilas : f.numero;
        p.CalculaMultiplicadorQso(b, numero);
        const bool mantieneMult = manualMult && b.Duplicado != QLatin1String("D");
        p.CalculaPuntosQso(b, numero);

        const Actualizacion& u = mantieneMult ? sinMult : a;
        const QVariant literal = Guardado(b.LiteralRecibido, u.tamanoLiteral);
        const QVariant rs = Guardado(b.RsRecibido, u.tamanoRs);
        valores.clear();
        valores << literal << Guardado(b.RsEnviado, u.tamanoRsEnv) << rs;
        if (!mantieneMult) valores << Numero(b.Multiplicador);
        const QString resultados[kResultados] = {b.MultDxcc,      b.MultPrefijo,    b.MultZona,
                                                 b.MultProvincia, b.MarcaMultBanda, QString()};
        for (int i = 0; i < kResultados; ++i) valores << Guardado(resultados[i], u.tamanos[i]);
        valores << Numero(b.PuntosRecibidos) << Numero(b.PuntosEnviados) << double(b.KmDistancia) << f.rowid;
        if (sentencia) *sentencia = u.sql;
        libro.executeRows(u.sql, valores);

        FilaSerie s;
        s.numero = numero;
        s.nulos = f.nulos & ~(kNuloNumero | kNuloPuntosRecibidos | kNuloPuntosEnviados | kNuloMultiplicador);
        if (rs.isNull()) s.nulos |= FilaSerie::NuloRs;
        if (literal.isNull()) s.nulos |= FilaSerie::NuloLiteral;
        s.fecha = lectura::TextoFechaIso(fecha);
        s.banda = f.Texto(kBanda);
        s.modo = f.Texto(kModo);
        s.duplicado = f.Texto(kDuplicado);
        s.continente = f.Texto(kContinente);
        s.dxcc = f.Texto(kDxcc);
        s.waz = f.Texto(kWaz);
        s.rs = rs.toString();
        s.literal = literal.toString();
        s.locator = f.Texto(kLocatorRecibido);
        s.hora = f.Texto(kHora);
        s.indicativo = f.Texto(kIndicativo);
        s.barra = f.Texto(kBarra);
        indice.AnadeSerie(std::move(s));

        ++hechos;
        if (avance) avance(hechos, total);
    }
    t.commit();
    return total;
}

}  // namespace bv::concursos
